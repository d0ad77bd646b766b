// Room 1000, the main menu: every game as a picture button in a carousel.
// For now it shows the main plane's background and a panel where the
// carousel will stand.
#pragma once

#include "Card/cardroom.h"

class MainNavigation : public CardRoom {
 public:
  MainNavigation();
  ~MainNavigation() override;

  void Init() override;
  // The main menu has no game menus and no game to lose.
  bool HasGameMenus() override;
  bool IsGameOver() override;
};
