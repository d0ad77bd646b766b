// The table's stock, buttons, score display, arcade timer and dialogs as
// the game base holds them. They keep their names and the few values the
// deal sets, and do nothing yet: the stock's draws, the buttons' clicks,
// the score and the dialogs come with the table's moves and widgets.
#pragma once

#include "kivlib/kivview.h"

namespace sol {

// The face-down supply beside the piles (not a pile).
class SolStock : public kivView {
 public:
  void SetCardCount(int count) { cardCount = count; }
  int GetCardCount() const { return cardCount; }
  void SetCardsPerDraw(int count) { cardsPerDraw = count; }
  int GetCardsPerDraw() const { return cardsPerDraw; }
  void Refresh() {}

 private:
  int cardCount = 0;
  int cardsPerDraw = 1;
};

// A table button that the deal shows, places and enables.
class SolTableButton : public kivView {
 public:
  void SetEnabled(bool on) { enabled = on; }
  bool IsEnabled() const { return enabled; }

 private:
  bool enabled = true;
};

class SolUndoButton : public SolTableButton {};
class SolNewGameButton : public SolTableButton {};

// The end-of-game score panel; hidden through the deal.
class SolScoreDisplay : public kivView {};

// The arcade rounds' clock.
class SolTimer : public kivObject {};

class SolNewGameDialog : public kivView {};
class SolArcadeStandingsDialog : public kivView {};

}  // namespace sol
