// The map of the story: 100 points along the coast, ten chapters of ten with
// a big point at the start of each, checked when their level is done; a
// marker on the first open level; the house growing with what was bought.
// From here the player starts the next level, opens the house shop, the bonus
// games, the help or the main menu, or clears the map to play the story
// again.
#pragma once

#include <cstdint>

#include "bonus/ui/dialog.h"

struct PlayerState;

class CGameMap : public CDialog {
 public:
  static constexpr int32_t kPoints = 100;
  static constexpr int32_t kLastChapterLevel = 91;  // its points and the bonus panel show once it is done

  // Loads "game_map.cfg"; fromMenu 1 for the menus' command, 0 after a
  // level. The load's result.
  int32_t Load(CGameContext* context, int32_t fromMenu);
  int32_t OnLoaded() override;
  void RefreshMap();

  int Update() override;
  int OnKeyDown(int key) override;
  int32_t OnCommand(CControl* control) override;
  void Redraw(CDialog* closed) override;

  int32_t GetCurrentPoint() const { return m_currentPoint; }
  // The house stage the map shows (0 to 4).
  static int32_t HouseStage(const PlayerState& player);

 private:
  int32_t m_currentPoint = 0;
  int32_t m_openedFromMenu = 0;
  int32_t m_bigOffsetX = 0, m_bigOffsetY = 0, m_smallOffsetX = 0, m_smallOffsetY = 0;
};
