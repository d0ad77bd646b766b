// The top scores: the story's records (player, level, score) or the quick
// play records (game, player, score), chosen by two check boxes; the records
// can be cleared after the clear prompt.
#pragma once

#include <cstdint>
#include <string>

#include "bonus/ui/dialog.h"

class CRuleset;
struct ScoreRecord;

class CTopScoresDialog : public CDialog {
 public:
  int32_t Load(CGameContext* context);
  // Shows the list of the kind (1 quick play, 0 the story) with its records.
  void FillList(int32_t quick);
  int32_t OnCommand(CControl* control) override;
  void Redraw(CDialog* child) override;

  // A record's row: the quick play record at its position, naming the game
  // by the ruleset, and the story record.
  static std::string QuickRow(CRuleset& ruleset, const ScoreRecord& record, int32_t position, int32_t bonusPassed);
  static std::string StoryRow(const ScoreRecord& record);

 private:
  int32_t m_quick = 0;
};
