/*
 * Builds a sorted table of playable levels and bonus games, mirrors it in a list box, and writes
 * the chosen row into the player's profile. Load empties the table, fills it and selects the
 * player's current game. Selecting a row stores mode and number at once, so the OK button only has
 * to start the deal. Rows stay in the table between fills, and a refill adds just the texts that
 * are not there yet.
 */
#include "bonus/ui/quickplay.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "bonus/game/gamelist.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/ruleset.h"
#include "bonus/ui/screenhelpers.h"
#include "bonus/ui/scrollbar.h"

using screens::Named;

namespace {

constexpr int16_t kNewDeal = 5, kMenuGivesWay = 1;
constexpr int32_t kBonusMode = 2;

}  // namespace

bool CQuickPlayDialog::RowBefore(const char* a, const char* b) {
  size_t i = 0, j = 0;
  for (int32_t compared = 0; compared < kTextSize; ++compared) {
    while (a[i] && !IsNotBlank(a[i])) ++i;
    while (b[j] && !IsNotBlank(b[j])) ++j;
    // Signed comparison puts bytes of 128 and above before plain letters.
    const auto ca = static_cast<signed char>(a[i]), cb = static_cast<signed char>(b[j]);
    if (ca != cb) return ca < cb;
    // Equal texts count as being in order. The sort in FillList depends on this: answering false
    // would make it swap two equal rows forever.
    if (!ca) return true;
    ++i, ++j;
  }
  return true;
}

int32_t CQuickPlayDialog::Load(CGameContext* context, CGameList* games) {
  for (int32_t i = 0; i < kRows; ++i) {
    // A lone "-" marks a free row. The rows have no initial values, so this must happen before
    // FillList looks for free ones.
    std::strcpy(m_rows[i].text, "-");
    m_rows[i].number = i;
    m_rows[i].bonus = 0;
  }
  m_games = games;
  if (!LoadCfg(context, 0, 0, "quick_play2.cfg", 1)) return 0;
  FillList();
  const PlayerState& player = context->GetProfile()->Current();
  const bool bonus = player.mode == kBonusMode;
  const int32_t wanted = bonus ? player.bonusGame : player.level;
  auto* list = dynamic_cast<CListBox*>(FindControl("lstGames"));
  for (int32_t i = 0; list && i < kRows && !IsFree(m_rows[i]); ++i) {
    // Levels and bonus games both count from 1, so the number alone is ambiguous; level 3 and
    // bonus game 3 differ only in the flag.
    if ((m_rows[i].bonus != 0) == bonus && m_rows[i].number == wanted) {
      // Row and list positions agree because FillList adds the filled rows from the front without
      // gaps.
      list->Select(i);
      break;
    }
  }
  return 1;
}

void CQuickPlayDialog::AddRow(const char* text, int32_t number, int32_t bonus) {
  int32_t free = -1;
  for (int32_t i = 0; i < kRows; ++i) {
    if (IsFree(m_rows[i])) {
      // Keeps the first free row but goes on looking, since a later row may already hold the text.
      if (free < 0) free = i;
    } else if (std::strcmp(m_rows[i].text, text) == 0) {
      return;
    }
  }
  if (free < 0) return;
  // A name too long for the row is cut to it.
  std::snprintf(m_rows[free].text, sizeof m_rows[free].text, "%s", text);
  m_rows[free].number = number;
  m_rows[free].bonus = bonus;
}

void CQuickPlayDialog::FillList() {
  auto* list = dynamic_cast<CListBox*>(FindControl("lstGames"));
  CGameContext* context = GetContext();
  if (!m_games || !list || !context) return;
  list->Reset();
  const PlayerState& player = context->GetProfile()->Current();
  CRuleset* ruleset = context->GetRuleset();
  for (int32_t i = 0; i < PlayerState::kLevels; ++i) {
    // Index 29 is level 30, which passes even for a player who has finished nothing.
    if (!player.levelDone[i] && !player.storyCompleted && i != kAlwaysListed - 1) continue;
    const std::string name = ruleset ? ruleset->GetRuleName(i, 0) : std::string();
    const std::string row = "\t\t" + name + "\t" + m_games->GetTypeAt(i).GetText() + "\t";
    AddRow(row.c_str(), i + 1, 0);
  }
  for (int32_t k = 0; k < PlayerState::kBonusGames; ++k) {
    if (!player.bonusGameUnlocked[k]) continue;
    char key[32];
    std::snprintf(key, sizeof key, "Title:L_%ld", static_cast<long>(k + 11));
    // If no title is found, the key itself is shown, such as "Title:L_11" for the first bonus
    // game.
    const char* title = screens::Text(context, key);
    const std::string row = std::string("\t\t") + (title ? title : key) + "\t**BONUS**\t";
    AddRow(row.c_str(), k + 1, 1);
  }
  // AddRow takes the lowest free row, so the filled ones form one block at the front and the sort
  // can stop at its end.
  int32_t filled = 0;
  while (filled < kRows && !IsFree(m_rows[filled])) ++filled;
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int32_t i = 1; i < filled; ++i) {
      if (RowBefore(m_rows[i - 1].text, m_rows[i].text)) continue;
      std::swap(m_rows[i - 1], m_rows[i]);
      swapped = true;
    }
  }
  for (int32_t i = 0; i < kRows; ++i)
    if (!IsFree(m_rows[i])) list->AddItem(m_rows[i].text);
}

int32_t CQuickPlayDialog::OnCommand(CControl* control) {
  if (!control || !GetContext()) return 0;
  if (Named(control, "btnOK")) {
    SetResult(0);
    SetNextScreens(kMenuGivesWay, 0);
    // The deal is made here, before the close is requested, from the mode and number stored when
    // the row was selected.
    if (GameApplication* app = screens::AppOf(GetContext())) app->ShowScreen(kNewDeal);
    RequestClose();
    return 1;
  }
  if (Named(control, "btnBack")) {
    SetResult(1);
    RequestClose();
    return 1;
  }
  if (Named(control, "lstGames")) {
    auto* list = dynamic_cast<CListBox*>(control);
    const int32_t r = list ? list->GetSelection() : -1;
    if (r >= 0 && r < kRows && !IsFree(m_rows[r])) {
      ProfileBlock& profile = *GetContext()->GetProfile();
      PlayerState& player = profile.Current();
      const Row& row = m_rows[r];
      player.mode = row.bonus ? kBonusMode : 0;
      m_selectedNumber = row.number;
      profile.selectedLevel = row.number;
      if (row.bonus) {
        player.bonusGame = row.number;
      } else {
        player.level = row.number;
      }
    }
    return 1;
  }
  return 0;
}

void CQuickPlayDialog::Redraw(CDialog* closed) {
  // Picks up games unlocked since the last fill before the dialog is drawn again.
  FillList();
  CDialog::Redraw(closed);
}
