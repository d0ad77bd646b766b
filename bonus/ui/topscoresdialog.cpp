/*
 * Fills one of two record lists from the profile and switches between them. Load picks the list
 * that matches the player's current mode, and the check boxes switch it later; both go through
 * FillList, which hides both lists and headers before showing one pair. Clearing takes two steps:
 * the button opens a prompt, and Redraw wipes the records when that prompt comes back with result
 * 0. m_quick remembers the kind on show so that the same list can be refilled afterwards.
 */
#include "bonus/ui/topscoresdialog.h"

#include <cstdio>
#include <cstring>

#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/ruleset.h"
#include "bonus/ui/scrollbar.h"

namespace {

// "12,345" from 12345; a score under 1000 as it is.
std::string Score(int32_t score) {
  char text[32];
  if (score >= 1000) {
    // The last three digits keep their zeros: 12005 reads "12,005", not "12,5".
    std::snprintf(text, sizeof text, "%d,%03d", score / 1000, score % 1000);
  } else {
    std::snprintf(text, sizeof text, "%d", score);
  }
  return text;
}

// A name may fill its whole array with no terminator, so its length is bounded by the array.
std::string NameOf(const ScoreRecord& record) { return std::string(record.name, strnlen(record.name, sizeof record.name)); }

void ShowControl(CControl* control, bool shown, bool disabled = false) {
  if (!control) return;
  if (!shown) {
    control->Hide();
  } else if (disabled) {
    control->SetDisabled();
  } else {
    control->SetNormal();
  }
  control->MarkChanged();
}

}  // namespace

// Every eleventh row is a bonus game, named from rule 100 on; the other rows skip the bonus rows
// already passed. Position 10 with none passed takes rule 100, position 12 with one passed takes
// rule 11, and position 21 takes rule 101.
std::string CTopScoresDialog::QuickRow(CRuleset& ruleset, const ScoreRecord& record, int32_t position,
                                       int32_t bonusPassed) {
  const bool bonus = (position + 1) % 11 == 0;
  const std::string game = bonus ? ruleset.GetRuleName(100 + bonusPassed, 0) : ruleset.GetRuleName(position - bonusPassed, 0);
  return "\t" + game + "\t" + NameOf(record) + "\t" + Score(record.score);
}

std::string CTopScoresDialog::StoryRow(const ScoreRecord& record) {
  return NameOf(record) + "\t" + std::to_string(record.level + 1) + "\t\t" + Score(record.score);
}

int32_t CTopScoresDialog::Load(CGameContext* context) {
  if (!LoadCfg(context, 0, 0, "top_scores.cfg", 1)) return 0;
  const int32_t quick = context->GetProfile()->Current().quickPlay ? 1 : 0;
  if (CControl* box = FindControl(quick ? "cbQuick" : "cbStory")) box->SetChecked(1);
  FillList(quick);
  return 1;
}

void CTopScoresDialog::FillList(int32_t quick) {
  m_quick = quick;
  for (const char* name : {"lstStoryRecords", "lstQuickRecords", "hdStoryRecords", "hdQuickRecords"})
    ShowControl(FindControl(name), false);
  ShowControl(FindControl(quick ? "lstQuickRecords" : "lstStoryRecords"), true);
  ShowControl(FindControl(quick ? "hdQuickRecords" : "hdStoryRecords"), true, true);
  auto* list = dynamic_cast<CListBox*>(FindControl(quick ? "lstQuickRecords" : "lstStoryRecords"));
  if (!list) return;
  list->Reset();
  ProfileBlock& profile = *GetContext()->GetProfile();
  CRuleset* ruleset = GetContext()->GetRuleset();
  if (quick) {
    int32_t bonusPassed = 0;
    for (int32_t i = 0; i < ProfileBlock::kQuickRecords; ++i) {
      const ScoreRecord& record = profile.quickRecords[i];
      const bool bonus = (i + 1) % 11 == 0;
      if (record.score != 0 && ruleset) list->AddItem(QuickRow(*ruleset, record, i, bonusPassed).c_str());
      // Counted even when the bonus row has no score and is left out, and only after its own row
      // is built; otherwise the later games would get the wrong names.
      if (bonus) ++bonusPassed;
    }
  } else {
    for (const ScoreRecord& record : profile.storyRecords) {
      // Story records end at the first empty name, whereas the quick play table can have gaps and
      // is read to its end.
      if (record.name[0] == '\0') break;
      list->AddItem(StoryRow(record).c_str());
    }
  }
  list->MarkChanged();
}

int32_t CTopScoresDialog::OnCommand(CControl* control) {
  if (!control) return 0;
  const std::string name = control->GetName().GetText();
  auto* app = dynamic_cast<GameApplication*>(GetContext()->GetApplication());
  if (name == "btnOK") {
    SetResult(1);
    RequestClose();
  } else if (name == "btnClear") {
    // Nothing is cleared here; that waits for the prompt's result in Redraw.
    if (app) app->ShowScreen(48);
  } else if (name == "cbStory" || name == "cbQuick") {
    FillList(name == "cbQuick" ? 1 : 0);
  } else {
    return 0;
  }
  return 1;
}

void CTopScoresDialog::Redraw(CDialog* child) {
  // OK on the clear prompt clears both tables of records, as a new profile
  // has them.
  if (child && child->GetFileName() == "clear_alert.cfg" && child->GetResult() == 0) {
    ProfileBlock& profile = *GetContext()->GetProfile();
    // Both fields matter: FillList takes an empty name as the end of the story records and a zero
    // score as an unused quick play record.
    for (ScoreRecord& r : profile.storyRecords) r.name[0] = '\0', r.score = 0;
    for (ScoreRecord& r : profile.quickRecords) r.name[0] = '\0', r.score = 0;
    FillList(m_quick);
  }
  CDialog::Redraw(child);
}
