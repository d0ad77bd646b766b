// The winnable-deal search's driver and progress dialog on the test room,
// with scripted search states: the count, the found pause, the deal it
// leaves in the deck, Cancel and Escape between attempts, a game without a
// search state, frames drawn while it searches, and the difficulty line.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "Card/oldcardcode.h"
#include "Card/solitaire/room/solsearchdialog.h"
#include "Card/solitaire/solsearch.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "soltesting.h"
#include "tests/card/solitaire/solsearchtabletesting.h"
#include "tools/common/eventtesting.h"

namespace {

using namespace soltest;

// What a scripted search does: win at an attempt (0: never), and a hook
// run inside each attempt.
struct Script {
  int winAt = 0;
  bool noState = false;
  int tries = 0;
  std::function<void(int)> onTry;
  CardCode deal[SEARCH_DEAL_SIZE] = {};
};

class ScriptedState : public SolitaireSearchState {
 public:
  explicit ScriptedState(Script* s) : script(s) {}
  bool TryDeal() override {
    ++script->tries;
    if (script->onTry) script->onTry(script->tries);
    return script->tries == script->winAt;
  }
  const CardCode* GetDeal() const override { return script->deal; }

 private:
  Script* script;
};

class ScriptedSearchGame : public SolTestGame {
 public:
  explicit ScriptedSearchGame(Script* s) : script(s) {}
  bool IsWinnableSearchOn() override { return true; }
  SolSearchState* CreateSearchState() override { return script->noState ? nullptr : new ScriptedState(script); }
  void ApplySearchDeal(SolSearchState* state) override { DealSearchCodes(state); }
  int GetSearchDifficulty() override { return 3; }

 private:
  Script* script;
};

class SolSearchDriver : public SolTable {
 protected:
  void SetUp() override {
    SolTable::SetUp();
    // One attempt a frame: the attempts can be counted frame by frame.
    SolSearchDialog::SetSliceMilliseconds(0);
    for (int i = 0; i < SEARCH_DEAL_SIZE; ++i) script.deal[i] = MakeCard(13 - i % 13, 4 - i / 13);
  }
  void TearDown() override {
    SolSearchDialog::SetSliceMilliseconds(SolSearchDialog::SLICE_MS);
    SolTable::TearDown();
  }
  // The table with the scripted game, and a new deal asked for.
  void StartSearch() {
    EnterTable(SOL_DEFAULT_VARIANT, 0);
    ASSERT_TRUE(RunDeal());
    mark = Mark();
    delete solGame;
    solGame = new ScriptedSearchGame(&script);
    solGame->RestartDeal();
    Frame();
  }
  static SolSearchDialog* Dialog() {
    return KIVshell ? dynamic_cast<SolSearchDialog*>(KIVshell->GetModalPlane()) : nullptr;
  }
  std::vector<uint8_t> DeckOrder() const {
    std::vector<uint8_t> codes;
    for (int i = 0; i < solGame->deck->Size(); ++i) codes.push_back(solGame->deck->GetCard(i)->GetPackedCode());
    return codes;
  }
  // The test room has no string tables: their lookups assert, and only
  // other assertions count here.
  static std::string AssertsSince(size_t mark) { return AssertsBesidesStrings(mark); }
  static std::string Found(const char* count) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, GetString("SID_SOLITIARE_FOUND_FORMAT"), count);
    return buffer;
  }

  void CancelDuringTheFifthAttempt(bool escape) {
    std::vector<uint8_t> shuffled;
    script.onTry = [&](int attempt) {
      if (attempt == 1) shuffled = DeckOrder();
      if (attempt != 5) return;
      if (escape) {
        SendAtWindowPoint(KIVshell, EVT_KEY_PRESS, 0, 0, 0, 27);
      } else {
        // The test room has no pictures to click on: the button's click.
        Dialog()->ButtonClicked(SolSearchDialog::CANCEL);
      }
    };
    StartSearch();
    ASSERT_TRUE(m_oDriver.RunUntil([] { return !Dialog(); }, 60));
    EXPECT_EQ(script.tries, 5);
    EXPECT_NE(host::Headless().DebugText().find("iterations: 6, ", mark), std::string::npos);
    ASSERT_TRUE(RunDeal());
    EXPECT_EQ(DeckOrder(), shuffled) << "the game keeps its own shuffle";
    EXPECT_EQ(AssertsSince(mark), "");
  }

  Script script;
  size_t mark = 0;
};

TEST_F(SolSearchDriver, ADealWonAtTheFirstAttemptIsShownThenDealt) {
  script.winAt = 1;
  StartSearch();
  SolSearchDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([dialog] { return dialog->IsFound(); }, 10));
  EXPECT_EQ(script.tries, 1);
  EXPECT_EQ(std::string(dialog->GetCountText()->GetText()), Found("1"));
  EXPECT_FALSE(dialog->GetCancelButton()->IsEnabled());
  const std::string log = host::Headless().DebugText().substr(mark);
  EXPECT_NE(log.find("iterations: 1, startTicks = "), std::string::npos) << log;
  EXPECT_EQ(solGame->searchesRun, 1);

  // Two seconds on show, and the room waits meanwhile.
  const uint32_t shown = host::Milliseconds();
  ASSERT_TRUE(m_oDriver.RunUntil([] { return !Dialog(); }, 400));
  EXPECT_GE(host::Milliseconds() - shown, SolSearchDialog::FOUND_PAUSE_MS);
  EXPECT_LE(host::Milliseconds() - shown, SolSearchDialog::FOUND_PAUSE_MS + 100);
  ASSERT_TRUE(RunDeal());
  // Code i was dealt i-th, from the deck's position 51 down, and is the
  // deal "Same Deal" gives again.
  for (int i = 0; i < SEARCH_DEAL_SIZE; ++i) {
    const CardCode code = script.deal[i];
    const uint8_t packed = PackCard(GetRank(code), SuitToOldSuit(GetSuit(code)));
    EXPECT_EQ(solGame->deck->GetCard(51 - i)->GetPackedCode(), packed) << i;
    EXPECT_EQ(solGame->dealCodes[static_cast<size_t>(51 - i)], packed) << i;
  }
  EXPECT_EQ(Game()->GetHand(0)->GetCard(0)->GetPackedCode(), solGame->dealCodes[51]);
  EXPECT_EQ(AssertsSince(mark), "");
}

// Cancel pressed while the fifth attempt runs: that attempt ends, no other
// starts, and the game deals the deck it shuffled.
TEST_F(SolSearchDriver, EscapeDuringTheFifthAttemptStopsAfterIt) { CancelDuringTheFifthAttempt(true); }

TEST_F(SolSearchDriver, CancelDuringTheFifthAttemptStopsAfterIt) { CancelDuringTheFifthAttempt(false); }

TEST_F(SolSearchDriver, AGameWithoutASearchStateDealsItsShuffle) {
  script.noState = true;
  StartSearch();
  EXPECT_EQ(Dialog(), nullptr);
  ASSERT_TRUE(RunDeal());
  EXPECT_EQ(solGame->searchesRun, 1);
  EXPECT_EQ(script.tries, 0);
}

TEST_F(SolSearchDriver, FramesKeepDrawingWhileItSearches) {
  // A first search, so that the new game's piles are laid out.
  script.winAt = 1;
  StartSearch();
  ASSERT_TRUE(m_oDriver.RunUntil([] { return !Dialog(); }, 400));
  ASSERT_TRUE(RunDeal());
  ASSERT_TRUE(Game()->GetHand(0)->outlineView->IsShown());

  script.tries = 0;
  script.winAt = 40;
  solGame->RestartDeal();
  Frame();
  SolSearchDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Game()->GetHand(0)->outlineView->IsHidden()) << "the outlines go while it searches";
  for (int frame = 0; frame < 5; ++frame) {
    const int before = script.tries;
    const int ticks = KIVshell->GetGameTicks();
    Frame();
    EXPECT_GT(KIVshell->GetGameTicks(), ticks);
    EXPECT_EQ(script.tries, before + 1);
    EXPECT_EQ(std::string(dialog->GetCountText()->GetText()), std::to_string(script.tries));
    EXPECT_NE(RoomScript()->GetState(), SOL_ROOM_PLAY);
  }
  ASSERT_TRUE(m_oDriver.RunUntil([] { return !Dialog(); }, 400));
  EXPECT_EQ(script.tries, 40);
  ASSERT_TRUE(RunDeal());
  EXPECT_TRUE(Game()->GetHand(0)->outlineView->IsShown()) << "and come back after it";
}

TEST_F(SolSearchDriver, TheDifficultyLine) {
  StartSearch();
  SolSearchDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  const std::string label = GetString("SID_SOLITAIRE_DIFFICULTY_COLON");
  EXPECT_EQ(std::string(dialog->GetDifficultyText()->GetText()), label + GetString("SID_SOLITAIRE_VERYHARD"));
  dialog->SetDifficulty(4);
  EXPECT_EQ(std::string(dialog->GetDifficultyText()->GetText()), label + GetString("SID_SOLITAIRE_ALMOSTIMPOSSIBLE"));
  const size_t before = Mark();
  dialog->SetDifficulty(5);
  EXPECT_NE(AssertsSince(before), "");
  EXPECT_EQ(std::string(dialog->GetDifficultyText()->GetText()), label);
  script.winAt = script.tries + 1;
  ASSERT_TRUE(m_oDriver.RunUntil([] { return !Dialog(); }, 400));
}

}  // namespace
