/*
 * Checks the scoring, clock, bonuses, events and statistics that CLevelState keeps during a level.
 * TestLevelGame plays the game behind it: it answers the state's questions from its own piles,
 * buttons and analyser, and notes calls the state makes back. Tests that need parameters call Load
 * first to set them from a tune; events then wait until PopEvent takes one and applies it. The
 * headless host's clock is moved by hand, so times come out exact.
 */
#include "bonus/game/levelstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/engine/cfg.h"
#include "bonus/game/card.h"
#include "bonus/game/gamebuttons.h"
#include "bonus/game/gamecontrols.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/ganalyser.h"
#include "bonus/game/pilebase.h"
#include "host/host.h"

namespace {

// A game of a few piles of the given kinds that records what the level
// state asks of it; TakeFromPack puts a joker or remover on the pile.
class TestLevelGame : public CLevelGame {
 public:
  // The piles are all made here and the vector is not grown later, so pointers into it stay valid.
  // The state is attached last, when the buttons it can ask for are set up.
  explicit TestLevelGame(std::vector<int32_t> kinds, const std::string& typeName = "Klondike type")
      : typeName(typeName.c_str()) {
    for (int32_t kind : kinds) {
      piles.emplace_back();
      piles.back().SetKind(kind);
    }
    for (const char* name : {"btnUndo", "btnHint", "btnTakeScore"}) screen.Add(name);
    settings.tune.Parse("HintButton = 1\n", 15);
    buttons.Setup(&screen, &settings, nullptr, nullptr);
    state.SetGame(this);
  }
  GAnalyser* GetLevelAnalyser() override { return &analyser; }
  CGameButtons* GetLevelButtons() override { return &buttons; }
  int32_t GetPileCount() const override { return static_cast<int32_t>(piles.size()); }
  CPileBase* GetPileRecord(int32_t index) override { return &piles[static_cast<size_t>(index)]; }
  void AddJokerCard() override { ++jokersMade; }
  void AddRemoverCard() override { ++removersMade; }
  int32_t TakeFromPack(int32_t pile, int32_t kind) override {
    if (refuseTake) return 0;
    piles[static_cast<size_t>(pile)].AddCard(CCard(SUIT_SPECIAL, kind == 1 ? CARD_JOKER : CARD_REMOVER, 60, 1), 1);
    return 1;
  }
  void RecordLevelBonus(int32_t what, int32_t amount) override { bonuses.push_back({what, amount}); }
  void HideStockCounter() override { ++stockHidden; }
  int32_t GetStepCount() const override { return 7; }
  CString GetTypeName() const override { return typeName; }

  // A count of -1 leaves the number to the tune; 5 replaces the tune's 2 in the parameter test.
  void Load(const std::string& tune, int32_t jokers = -1, int32_t removers = -1) {
    CCfg cfg;
    ASSERT_EQ(cfg.Parse(tune.c_str(), static_cast<int32_t>(tune.size())), 1);
    state.LoadParameters(cfg, jokers, removers);
  }
  int32_t ButtonState(const char* name) { return screen.Find(name)->state; }

  std::vector<CPileBase> piles;
  CString typeName;
  GAnalyser analyser;
  CPlainControls screen;
  CGameSettings settings;
  CGameButtons buttons;
  CLevelState state;
  int32_t jokersMade = 0, removersMade = 0, stockHidden = 0;
  bool refuseTake = false;
  std::vector<std::pair<int32_t, int32_t>> bonuses;
};

TEST(SelvoLevelState, MultiplierFollowsTheBar) {
  CLevelState state;
  // The bar has steps of 20: 59.9 / 20 gives 2, plus 1 makes 3. A full bar would reach 6 but is
  // held at 5, and a negative one still gives 1.
  const std::pair<float, int32_t> cases[] = {{0, 1}, {19.99f, 1}, {20, 2}, {59.9f, 3}, {79, 4}, {99.5f, 5}, {100, 5}, {-3, 1}};
  for (auto [bar, multiplier] : cases) {
    state.SetBar(bar);
    EXPECT_EQ(state.GetMultiplier(), multiplier) << bar;
  }
  state.SetBar(40);
  EXPECT_EQ(state.AddScore(10), 30);
  EXPECT_EQ(state.AddScore(-4), 26);  // losses are not multiplied
  // Bonus points skip the multiplier and are added to the score only in the total: 26 + 5 = 31.
  EXPECT_EQ(state.AddBonusScore(5), 5);
  EXPECT_EQ(state.GetTotalScore(), 31);
  state.SetBar(-3);
  state.Update();
  EXPECT_EQ(state.GetBar(), 0.0f);
}

TEST(SelvoLevelState, ParametersComeFromTheTuneAndTheArguments) {
  TestLevelGame game({PILE_TABLEAU, PILE_STOCK});
  game.Load("JokerCardsNumber = 2\nRemoverCardsNumber = 1\nTimeLimit = 90\nRedealsNumber = 0\nTargetPoints = 21\n", 5, -1);
  EXPECT_EQ(game.state.GetJokers(), 5);
  EXPECT_EQ(game.state.GetJokersInPile(), 5);
  EXPECT_EQ(game.state.GetRemovers(), 1);
  EXPECT_EQ(game.analyser.GetValue("Gj"), 5);
  EXPECT_EQ(game.analyser.GetValue("Gf"), 1);
  EXPECT_EQ(game.analyser.GetValue("Gt"), 21);
  EXPECT_EQ(game.analyser.GetValue("Gd"), 0);
  // With no redeals the stock gets no clicks and its counter is hidden as well; without the key,
  // as in the second game below, the stock has 1 click and the counter stays.
  EXPECT_EQ(game.piles[1].GetClickCount(), 0);
  EXPECT_EQ(game.stockHidden, 1);
  EXPECT_EQ(game.state.GetRedealsAllowed(), 0);
  EXPECT_EQ(game.state.GetTimeLimit(), 90000);
  EXPECT_EQ(game.state.GetHints(), 3);
  EXPECT_EQ(game.ButtonState("btnTakeScore"), CGameControl::kDisabled);
  EXPECT_EQ(game.ButtonState("btnHint"), CGameControl::kNormal);

  TestLevelGame keeps({PILE_STOCK});
  keeps.Load("JokerCardsNumber = 2\nTimeLimit = -5\n", -1, 0);
  EXPECT_EQ(keeps.state.GetJokers(), 2);
  EXPECT_EQ(keeps.state.GetRemovers(), 0);
  EXPECT_EQ(keeps.state.GetTimeLimit(), 0);
  EXPECT_EQ(keeps.piles[0].GetClickCount(), 1);
  EXPECT_EQ(keeps.stockHidden, 0);
}

TEST(SelvoLevelState, ClockSkipsLongGapsAndCountsDown) {
  host::Headless().SetMilliseconds(50000);
  TestLevelGame game({PILE_TABLEAU});
  game.Load("TimeLimit = 60\nTimeBonusExists = 1\n");
  game.state.ResetClock();
  game.state.Update();
  EXPECT_EQ(game.state.GetTime(), 60000);
  game.state.SetClockRunning(1);
  for (int i = 0; i < 10; ++i) {
    host::Headless().AdvanceMilliseconds(100);
    game.state.Update();
  }
  EXPECT_EQ(game.state.GetTime(), 59000);
  // 59000 of 60000 is 98.3 percent, cut to 98.
  EXPECT_EQ(game.state.GetTimeLeftPercent(), 98);
  // Update drops a gap of this length, so a stall costs the player no time.
  host::Headless().AdvanceMilliseconds(2000);  // the program was held up
  game.state.Update();
  EXPECT_TRUE(game.state.IsRunning());
  EXPECT_EQ(game.state.GetTime(), 59000);
  host::Headless().AdvanceMilliseconds(500);
  // Stopping the clock counts the 500 ms since the last Update; the 5000 after it do not count.
  game.state.SetClockRunning(0);
  host::Headless().AdvanceMilliseconds(5000);
  EXPECT_EQ(game.state.GetTime(), 58500);
  game.state.SetClockRunning(1);
  // No Update runs in this stretch, so GetTime counts all 70000 ms and stops at 0 rather than
  // going negative.
  host::Headless().AdvanceMilliseconds(70000);
  EXPECT_EQ(game.state.GetTime(), 0);

  TestLevelGame untimed({PILE_TABLEAU});
  untimed.Load("TimeLimit = 0\nTimeBonusExists = 1\n");
  untimed.state.ResetClock();
  untimed.state.SetClockRunning(1);
  host::Headless().AdvanceMilliseconds(300);
  EXPECT_EQ(untimed.state.GetTime(), 300);
  EXPECT_EQ(untimed.state.GetTimeLeftPercent(), 0);
}

TEST(SelvoLevelState, BonusesCycleThroughWhatCanBeGranted) {
  TestLevelGame game({PILE_JOKERS, PILE_REMOVERS});
  game.Load("MaxJokerCardsNumber = 3\nMaxRemoverCardsNumber = 3\nTimeLimit = 60\nTimeBonusExists = 1\n");
  std::vector<int32_t> kinds;
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(game.state.SelectBonus(), 1);
    kinds.push_back(game.state.GetBonusCursor());
  }
  // Kinds 4 and 5 are passed over, and after 6 the cursor returns to 1.
  EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2, 3, 6, 1}));

  TestLevelGame nothing({PILE_TABLEAU});
  nothing.Load("TimeBonusExists = 1\nTimeBonusIncrease = 100\n");
  // 3 hints at the start and 9 more reach the limit of 12; with no joker or remover pile and no
  // time limit, that leaves nothing to grant.
  nothing.state.PushHints(9);
  nothing.state.PopEvent();
  ASSERT_EQ(nothing.state.GetHints(), 12);
  nothing.state.SetBar(50);
  nothing.state.AddMarkProgress();  // a full bar with nothing to grant
  EXPECT_EQ(nothing.state.GetBar(), 0.0f);
  EXPECT_FALSE(nothing.state.HasEvents());

  TestLevelGame noBonus({PILE_TABLEAU});
  noBonus.Load("TimeBonusIncrease = 100\n");
  noBonus.state.AddMarkProgress();
  noBonus.state.AddMarkProgress();
  // Without TimeBonusExists a full bar is not traded for a bonus, and the second mark does not
  // raise it past 100.
  EXPECT_EQ(noBonus.state.GetBar(), 100.0f);
  // Moves made by the advisor must not earn progress.
  noBonus.state.SetAdvisorMoving(1);
  noBonus.state.SetBar(0);
  noBonus.state.AddMarkProgress();
  EXPECT_EQ(noBonus.state.GetBar(), 0.0f);
}

TEST(SelvoLevelState, EventsAreTakenNewestFirstAndApplied) {
  TestLevelGame game({PILE_TABLEAU, PILE_JOKERS});
  game.Load("MaxJokerCardsNumber = 2\nAddJokersByTime = 2\nTimeLimit = 60\nTimeBonusTimeBonus = 30\n");
  // Code 0 is what PopEvent answers when no event waits, so such an event is not kept.
  game.state.PushEvent(0, 1, 1);
  EXPECT_FALSE(game.state.HasEvents());
  game.state.PushPileEffect(4, 2);
  game.state.PushScoreMark();
  EXPECT_EQ(game.state.PeekEventCode(), EVENT_SCORE_MARK);
  EXPECT_EQ(game.state.PopEvent(), EVENT_SCORE_MARK);
  EXPECT_EQ(game.state.PopEvent(), EVENT_PILE_EFFECT);
  EXPECT_EQ(game.state.GetLastEventValues()[0], 4);
  EXPECT_EQ(game.state.GetLastEventValues()[1], 2);
  EXPECT_EQ(game.state.PopEvent(), 0);

  game.state.PushEvent(EVENT_JOKERS, 0, 0);
  // Popping also applies the event: two jokers are made, put on the joker pile and counted, and a
  // sound event is pushed, which the next pop finds.
  EXPECT_EQ(game.state.PopEvent(), EVENT_JOKERS);
  EXPECT_EQ(game.jokersMade, 2);
  EXPECT_EQ(game.piles[1].GetCount(), 2);
  EXPECT_EQ(game.state.GetJokers(), 2);
  EXPECT_EQ(game.analyser.GetValue("Gj"), 2);
  EXPECT_EQ(game.state.PopEvent(), EVENT_SOUND);
  EXPECT_EQ(game.state.GetLastEventValues()[0], 17);

  game.state.PushEvent(EVENT_TIME, 0, 0);
  game.state.PopEvent();
  EXPECT_EQ(game.state.GetTimeLimit(), 90000);
  game.state.PushHints(3);
  game.state.PushHints(8);
  game.state.PopEvent();  // the newest first: 3 + 8
  game.state.PopEvent();  // 11 + 3 stops at 12
  EXPECT_EQ(game.state.GetHints(), 12);
  // The log takes the real gain, not the amount asked for: the last grant of 3 hints went from 11
  // to 12 and is noted as 1.
  EXPECT_EQ(game.bonuses, (std::vector<std::pair<int32_t, int32_t>>{{0, 30}, {1, 8}, {1, 1}}));
  game.state.PushHints(3);
  game.state.PopEvent();  // already 12: no gain recorded
  EXPECT_EQ(game.bonuses.size(), 3u);

  game.state.PushHints(-1);
  game.state.PopEvent();
  EXPECT_EQ(game.state.GetHints(), 11);
  game.state.PushHints(3);
  game.state.PopEvent();
  EXPECT_EQ(game.state.GetHints(), 12);
}

TEST(SelvoLevelState, MovedCardsKeepTheJokerCountsAndTheTarget) {
  TestLevelGame game({PILE_JOKERS, PILE_REMOVERS, PILE_FOUNDATION, PILE_TABLEAU}, "Best 21");
  game.Load("JokerCardsNumber = 2\nRemoverCardsNumber = 1\nTargetPoints = 21\nTakeScoreButton = 1\nTimeLimit = 60\n");
  const CCard joker(SUIT_SPECIAL, CARD_JOKER, 52, 1), remover(SUIT_SPECIAL, CARD_REMOVER, 53, 1);
  const CCard seven(SUIT_HEART, 7, 10, 1);
  CPileBase* const jokers = &game.piles[0];
  CPileBase* const removers = &game.piles[1];
  CPileBase* const foundation = &game.piles[2];
  CPileBase* const tableau = &game.piles[3];

  game.state.OnCardMoved(jokers, tableau, &joker);
  // A joker on the tableau still belongs to the player, so only the pile's count falls; a null
  // target then lowers both counts.
  EXPECT_EQ(game.state.GetJokersInPile(), 1);
  game.state.OnCardMoved(tableau, nullptr, &joker);  // used up in play
  EXPECT_EQ(game.state.GetJokersInPile(), 0);
  EXPECT_EQ(game.state.GetJokers(), 1);
  EXPECT_EQ(game.analyser.GetValue("Gj"), 1);
  game.state.OnCardMoved(removers, foundation, &remover);
  EXPECT_EQ(game.state.GetRemoversInPile(), 0);
  game.state.OnCardMoved(foundation, removers, &remover);
  EXPECT_EQ(game.state.GetRemoversInPile(), 1);

  // No script runs here, so the test sets the global itself. The card's own value does not matter:
  // the same seven enables the button once the global reaches TargetPoints.
  game.analyser.SetGlobal("Gy", 20);
  game.state.OnCardMoved(tableau, foundation, &seven);
  EXPECT_EQ(game.ButtonState("btnTakeScore"), CGameControl::kDisabled);
  game.analyser.SetGlobal("Gy", 21);
  game.state.OnCardMoved(tableau, foundation, &seven);
  EXPECT_EQ(game.ButtonState("btnTakeScore"), CGameControl::kNormal);
  EXPECT_EQ(game.state.GetTargetReached(), 1);
}

TEST(SelvoLevelState, StatisticsAreFilledAndFolded) {
  host::Headless().SetMilliseconds(1000);
  TestLevelGame game({PILE_JOKERS, PILE_TABLEAU});
  game.Load("JokerCardsNumber = 2\nMaxJokerCardsNumber = 4\nTimeLimit = 100\n");
  game.state.ResetClock();
  game.state.SetClockRunning(1);
  const CCard joker(SUIT_SPECIAL, CARD_JOKER, 52, 1), card(SUIT_CLUBS, 3, 5, 1), late(SUIT_CLUBS, 4, 300, 1);
  game.state.OnCardMoved(&game.piles[0], &game.piles[1], &joker);
  game.state.OnCardMoved(&game.piles[1], &game.piles[1], &card);
  game.state.OnCardMoved(&game.piles[1], &game.piles[1], &card);
  game.state.OnCardMoved(&game.piles[1], &game.piles[1], &late);  // beyond the flags
  game.state.AddScore(40);
  game.state.AddBonusScore(5);
  // A single jump, again without Update, so Finish counts all of it: 25500 ms gives entry 2 as 25
  // whole seconds.
  host::Headless().AdvanceMilliseconds(25500);
  game.state.Finish();
  EXPECT_EQ(game.state.GetClockState(), CLevelState::CLOCK_FINISHED);
  const LevelStatistics level = game.state.GetStatistics();
  // Entry 1 is the score and the bonus score together, 40 + 5, and entry 11 the game's step count.
  const int32_t expected[] = {0, 45, 25, 1, 0, 4, 0, 1, 0, 0, 2, 7, 255};
  for (int i = 0; i < LevelStatistics::kCount; ++i) EXPECT_EQ(level.values[i], expected[i]) << i;

  LevelStatistics total;
  for (int i = 0; i < LevelStatistics::kCount; ++i) total.values[i] = 100 + i;
  FoldLevelStatistics(total, level);
  // The total starts as 100 + i, so each rule shows: entry 0 takes the level's 45, entries 1 and 2
  // add (101 + 45, 102 + 25), entries 5 to 8 keep the total's value here, and the others are
  // replaced by the level's.
  const int32_t folded[] = {45, 146, 127, 1, 0, 105, 106, 107, 108, 0, 2, 7, 255};
  for (int i = 0; i < LevelStatistics::kCount; ++i) EXPECT_EQ(total.values[i], folded[i]) << i;
}

}  // namespace
