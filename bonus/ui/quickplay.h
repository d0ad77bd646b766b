// The quick play list: the levels the player has reached (level 30 always,
// every level once the story is done) and the bonus games unlocked, sorted
// by their rules' names; one is chosen and dealt on its own.
#pragma once

#include <cstdint>

#include "bonus/ui/dialog.h"

class CGameList;

class CQuickPlayDialog : public CDialog {
 public:
  static constexpr int32_t kRows = 110;
  static constexpr int32_t kTextSize = 120;
  static constexpr int32_t kAlwaysListed = 30;  // the level a new player may try
  struct Row {
    char text[kTextSize];
    int32_t number;
    int32_t bonus;
  };

  // Loads "quick_play2.cfg" with the in-game screen's game list: the load's
  // result.
  int32_t Load(CGameContext* context, CGameList* games);
  void FillList();
  int32_t OnCommand(CControl* control) override;
  void Redraw(CDialog* closed) override;

  // Whether text a sorts before text b, blanks and tabs not counted.
  static bool RowBefore(const char* a, const char* b);
  static bool IsNotBlank(char c) { return c != ' ' && c != '\t'; }
  static bool IsFree(const Row& row) { return row.text[0] == '-' && row.text[1] == 0; }

  const Row& GetRow(int32_t i) const { return m_rows[i]; }
  int32_t GetSelectedNumber() const { return m_selectedNumber; }

 private:
  // A row of the text unless one has it already; nothing when the table is
  // full.
  void AddRow(const char* text, int32_t number, int32_t bonus);

  CGameList* m_games = nullptr;
  int32_t m_selectedNumber = 0;
  Row m_rows[kRows];
};
