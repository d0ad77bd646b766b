/*
 * Plays search attempts in short slices from the dialog's per-frame doit and hands a won deal to
 * the game. SearchWinnableDeal builds the search state and the dialog, and Start passes both the
 * state and its ownership over; from then on Doit leads through RunSlice and EndSearch to Finish.
 * Cancel and Escape just raise the game's searchCancelled flag, which RunSlice reads, so no input
 * handler tears anything down. Finish frees the state and restores the table, whether the search
 * was won, cancelled or lost its game.
 */
#include "Card/solitaire/room/solsearchdialog.h"

#include <chrono>
#include <cstdio>

#include "Card/oldcardcode.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/solsearch.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/util.h"

namespace sol {

namespace {

constexpr int kTitleFont = 73;
constexpr int kTextFont = 31;
constexpr int kLabelFont = 72;
constexpr int kPressedFont = 75;
constexpr int kDisabledFont = 74;
constexpr char kEscape = 27;
constexpr int kBufferSize = 256;

constexpr const char* kDifficultyKeys[] = {"SID_SOLITAIRE_EASY", "SID_SOLITAIRE_FAIRLYEASY", "SID_SOLITAIRE_HARD",
                                           "SID_SOLITAIRE_VERYHARD", "SID_SOLITAIRE_ALMOSTIMPOSSIBLE"};

int sliceMilliseconds = SolSearchDialog::SLICE_MS;

}  // namespace

// The value is shared by all dialogs. A negative time becomes 0, which still plays one attempt a
// frame, because RunSlice tests the clock after an attempt and not before it.
void SolSearchDialog::SetSliceMilliseconds(int ms) { sliceMilliseconds = ms < 0 ? 0 : ms; }

SolSearchDialog::SolSearchDialog() : kivDialogBox(true, nullptr) {}

// Covers a dialog destroyed before Finish ran. Finish sets state to null after freeing it, so the
// two deletes cannot meet on one object.
SolSearchDialog::~SolSearchDialog() { delete state; }

void SolSearchDialog::Init() {
  kivDialogBox::Init();
  SetPicture(PICTURE, 0);
  Center(0, 0);
  titleText = AddText(nullptr, 0, GetString("SID_SOLITAIRE_SEARCHING"), kTitleFont, 251, 25, 3, 3, 1, 48, -1);
  labelText =
      AddText(nullptr, -1, GetString("SID_SOLITAIRE_HANDS_CHECKED_COLON"), kTextFont, 150, 16, 40, 39, 1, 17, -1);
  countText = AddText(nullptr, -1, "", kTextFont, 200, 16, 150, 39, 1, 17, -1);
  difficultyText = AddText(nullptr, -1, "", kTextFont, GetWidth() - 10, 47, 0, 58, 1, 48, -1);
  cancelButton = AddButton(nullptr, CANCEL, CANCEL_VIEW, 0, 0, 1, GetString("SID_GENERIC_CANCEL"), kLabelFont,
                           kPressedFont, kDisabledFont, -1, kEscape);
  if (cancelButton) cancelButton->MoveTo((GetWidth() - cancelButton->GetWidth()) / 2 - 5, GetHeight() - 48);
}

// Raises the flag and returns; the search ends in the next RunSlice, outside the button's own
// event handling.
void SolSearchDialog::ButtonClicked(int) {
  if (solGame) solGame->searchCancelled = true;
}

void SolSearchDialog::HandleEvent(kivEvent& event) {
  // Read before the base class sees the event, so the test does not depend on what the base does
  // with it.
  const bool escape = event.m_nType == EVT_KEY_PRESS && event.m_cKey == kEscape;
  kivDialogBox::HandleEvent(event);
  // The button shows its press for a moment before it clicks; the search
  // does not play on meanwhile.
  if (escape && !found && !finished && solGame) solGame->searchCancelled = true;
}

void SolSearchDialog::SetHandsChecked(int n) {
  if (countText) countText->SetNumber(n);
}

void SolSearchDialog::SetDifficulty(int d) {
  char buffer[kBufferSize];
  const char* name = "";
  // The key table has five entries, 0 to 4. Another value must not index it: the name stays empty
  // and, if Assert returns, the label shows its prefix alone.
  if (d >= 0 && d <= 4)
    name = GetString(kDifficultyKeys[d]);
  else
    Assert("false", "solgame", __LINE__);
  std::snprintf(buffer, sizeof buffer, "%s%s", GetString("SID_SOLITAIRE_DIFFICULTY_COLON"), name);
  if (difficultyText) difficultyText->SetText(buffer);
}

void SolSearchDialog::Start(Solitaire_Game* searched, SolitaireSearchState* searchState) {
  game = searched;
  state = searchState;
  attempt = 1;
  startTicks = host::Milliseconds();
  // The table's outlines go while the search runs; the ones that showed
  // come back when it ends, since the deal does not lay them out again.
  hiddenCount = 0;
  // Must run before HideHighlights, which hides these same outlines. Recording just those on show
  // keeps Finish from revealing one that was already hidden; the limit of 100 is the array's size.
  for (int i = 0; game && i < Solitaire_Game::GetHandCount() && hiddenCount < 100; ++i) {
    SolHand* hand = game->GetHand(i);
    if (hand && hand->outlineView && hand->outlineView->IsShown()) hiddenOutlines[hiddenCount++] = hand->outlineView;
  }
  if (game) game->HideHighlights();
}

void SolSearchDialog::Doit() {
  kivDialogBox::Doit();
  if (finished) return;
  // Compares pointers without touching the old game. Clearing game also keeps Finish away from
  // hiddenOutlines, which belong to that game's hands. The test comes before the found pause
  // because the game can go away during the pause too.
  if (!game || solGame != game) {
    // The game went away under the search: nothing is left to deal into.
    game = nullptr;
    Finish();
    return;
  }
  if (found) {
    // With foundTicks at 5000, the first doit at 7000 or later deals and closes; until then the
    // count stays readable.
    if (host::Milliseconds() - foundTicks >= FOUND_PAUSE_MS) Finish();
    return;
  }
  RunSlice();
}

// The count is shown before the attempt is played and raised after a failure, so it names the
// attempt in progress: if the third deal wins, the text and the log both say 3. The budget is
// checked between attempts, so a long attempt can overrun the slice.
void SolSearchDialog::RunSlice() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const auto budget = std::chrono::milliseconds(sliceMilliseconds);
  while (!game->searchCancelled) {
    SetHandsChecked(attempt);
    if (state && state->TryDeal()) {
      EndSearch(true);
      return;
    }
    ++attempt;
    if (!state || Clock::now() - start >= budget) break;
  }
  // Neither holds when the budget merely ran out; the search then goes on at the next doit with
  // the next attempt number. A cancel raised between frames skips the loop and lands here at once.
  if (game->searchCancelled || !state) EndSearch(false);
}

void SolSearchDialog::EndSearch(bool won) {
  const uint32_t endTicks = host::Milliseconds();
  DebugPrintf("iterations: %d, startTicks = %d, endTicks = %d\ntime = %d\n\n", attempt, static_cast<int>(startTicks),
              static_cast<int>(endTicks), static_cast<int>(endTicks - startTicks));
  if (!won) {
    Finish();
    return;
  }
  found = true;
  char buffer[kBufferSize];
  const char* shown = countText ? countText->GetText() : "";
  // Formats into a separate buffer, since the text being read is the one SetText replaces next.
  std::snprintf(buffer, sizeof buffer, GetString("SID_SOLITIARE_FOUND_FORMAT"), shown ? shown : "");
  if (countText) countText->SetText(buffer);
  // The deal is already won, so cancelling stops here; HandleEvent ignores Escape by the same rule
  // once found is set.
  if (cancelButton) cancelButton->SetEnabled(false);
  foundTicks = host::Milliseconds();
}

void SolSearchDialog::Finish() {
  finished = true;
  if (game) {
    // A cancelled search skips this and leaves the deck as it was shuffled. The deal is read from
    // state, so this must come before the delete below, and SaveDealOrder must follow the deal it
    // is to store.
    if (found && state) {
      game->ApplySearchDeal(state);
      game->SaveDealOrder();
    }
    for (int i = 0; i < hiddenCount; ++i) hiddenOutlines[i]->Show();
  }
  hiddenCount = 0;
  delete state;
  state = nullptr;
  // The shell deletes the dialog after this doit; leaving the modal plane
  // lets the room's script go on to the deal.
  Dispose();
}

// ---------------------------------------------------------------------------
void Solitaire_Game::SearchWinnableDeal() {
  ++searchesRun;
  if (!IsWinnableSearchOn()) return;
  // A cancelled search leaves the flag raised; without this reset the next search would end before
  // its first attempt.
  searchCancelled = false;
  SolitaireSearchState* state = CreateSearchState();
  // A game without a search of its own deals the deck it shuffled.
  if (!state) return;
  auto* dialog = new SolSearchDialog;
  dialog->Init();
  dialog->Show();
  dialog->SetHandsChecked(0);
  dialog->SetDifficulty(GetSearchDifficulty());
  // Returns with no attempt played yet. The caller must not use state after this, as the dialog
  // frees it.
  dialog->Start(this, state);
}

void Solitaire_Game::HideHighlights() {
  for (kivView* mark : cardMarks)
    if (mark) mark->Hide();
  if (stock) stock->Hide();
  for (int i = 0; i < GetHandCount(); ++i)
    if (SolHand* hand = GetHand(i); hand && hand->outlineView) hand->outlineView->Hide();
}

void Solitaire_Game::DealSearchCodes(SolitaireSearchState* state) {
  const CardCode* deal = state ? state->GetDeal() : nullptr;
  // The loop below writes positions 0 to SEARCH_DEAL_SIZE - 1, so a smaller deck is refused before
  // it is shuffled or changed.
  if (!deal || deck->Size() < SEARCH_DEAL_SIZE) {
    Assert("false", "solgame", __LINE__);
    return;
  }
  deck->Shuffle();
  // The deal takes its cards from position 51 down: code i is dealt i-th.
  for (int i = 0; i < SEARCH_DEAL_SIZE; ++i)
    deck->GetCard(SEARCH_DEAL_SIZE - 1 - i)->SetPackedCode(PackCard(GetRank(deal[i]), SuitToOldSuit(GetSuit(deal[i]))));
}

}  // namespace sol
