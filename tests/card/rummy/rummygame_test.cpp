// Rummy's turn controller and the person's input on the base table: the
// deal, the computer's one think delay a turn, the hand's and the game's end
// in their order (a tie without its remark), the statistics and rewards, the
// checks that keep a turn open, and the drops, presses and buttons of the
// table in the order the table decides them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/rummy/rummyai.h"
#include "Card/rummy/rummygame.h"
#include "Card/rummy/rummystate.h"
#include "Card/rummy/rummytable.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace {

// Seven differs from the 0 ticks that Speak, PlayWinAnimation and the other game speeds give, so a
// line "cue 7" in the log can be told apart from those cues and counted as a think delay.
constexpr int THINK_TICKS = 7;

// Stands in for the room around the game. Calls are written to one log in the order they come,
// which lets a test compare sequences across remarks, saves, animations and table steps. Seat 0 is
// the person and any other seat counts as the computer.
class Hooks : public RummyGameHooks {
 public:
  RummySettings& GetSettings() override { return settings; }
  bool IsPlayerHuman(int seat) override { return seat == 0; }
  // Takes note of the cue without running anything. The step happens when Flow::Run finds the flag
  // set, so control is back in the test between two steps of the controller.
  void CueNextStep(int ticks) override {
    cued = true;
    log.push_back("cue " + std::to_string(ticks));
  }
  int GetGameSpeed(int kind) override { return kind == 2 ? THINK_TICKS : 0; }
  // Keeps the title and drops the message text, so tests look for the RUMMY_TITLE_ constants and
  // stay independent of the wording.
  void ShowRuleMessage(const char* title, const char*) override { log.push_back(title); }
  // Cues at once, as if the remark had already been shown. Without this cue Run would stop at the
  // remark and the steps after it would not be reached.
  void Speak(const CardRemark& remark) override {
    log.push_back("speak " + std::to_string(remark.seat));
    CueNextStep(0);
  }
  void PlayWinAnimation(int seat) override {
    log.push_back("win " + std::to_string(seat));
    CueNextStep(0);
  }
  void SaveUser() override { log.push_back("save"); }
  // Rewards go to a list of their own, by trigger alone. Tests compare the whole list, so an extra
  // reward or a changed order fails as well as a missing one.
  void GiveReward(int, int32_t trigger) override { rewards.push_back(trigger); }

  RummySettings settings;
  bool cued = false;
  std::vector<std::string> log;
  std::vector<int> rewards;
};

// Writes its steps into the log of the hooks, so that the deal and the results fall into one
// sequence with the remarks and the saves. It holds a reference to that log and must not outlive
// it.
class LoggedTable : public RummyTable {
 public:
  LoggedTable(RummyGame& game, std::vector<std::string>& log) : RummyTable(game), m_rLog(log) {}
  // The line is written even when the deal is held. A held deal ends the logged sequence with
  // "deal" while no new cards replace the hand under test.
  void RunDeal() override {
    m_rLog.push_back("deal");
    if (!holdDeal) RummyTable::RunDeal();
  }
  // The next deal waits: the test looks at the hand that ended.
  bool holdDeal = false;

  void ShowResults() override {
    m_rLog.push_back("results");
    RummyTable::ShowResults();
  }

 private:
  std::vector<std::string>& m_rLog;
};

class Flow : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Headless().ClearRecords();
    game.Attach(&state, &ai, &table);
    state.Init();
  }

  // Runs the controller while it is cued; the steps it took.
  int Run(int maxSteps = 200) {
    // The flag is cleared before Continue, because a step asks for its successor by setting it
    // again during the call. Clearing it afterwards would lose that cue and stop the flow after
    // one step. The step limit ends a flow that never stops cueing.
    int steps = 0;
    while (hooks.cued && steps < maxSteps) {
      hooks.cued = false;
      game.Continue();
      ++steps;
    }
    return steps;
  }
  // A new game whose first turn is the seat's, dealt and run until the
  // person is to move.
  void StartWithFirstTurn(int seat) {
    // With two seats the first turn belongs to the one that does not deal. For seat 1 the old
    // dealer is set to 1, the new hand moves the deal to seat 0, and seat 1 begins.
    state.block.dealer = seat;  // the new hand passes the deal on
    game.StartGame();
    Run();
  }
  // A position of seat 0's turn, after its draw.
  void Lay(const char* south, const char* north, const char* pile, const char* stock = "2C 3C") {
    state.NewGame();
    RummyBlock& b = state.block;
    // NewGame comes first and the cards are filled in after it. With no deal pending the
    // controller goes on from this position instead of dealing over it.
    b.dealPending = 0;
    cardtest::Fill(b.seat[0].hand, RUMMY_FULL_HAND_SIZE, south);
    cardtest::Fill(b.seat[1].hand, RUMMY_FULL_HAND_SIZE, north);
    cardtest::Fill(b.discards, RUMMY_DECK_SIZE, pile);
    cardtest::Fill(b.stock, RUMMY_DECK_SIZE, stock);
    b.currentSeat = 0;
    // Turn 2 rather than 1, since the person may not pass on a hand's first turn. A test that
    // needs the draw behind it sets hasDrawn itself.
    b.turnNumber = 2;
    // Copied last, so that the turn's starting position holds the cards just laid. Meld repeats
    // the copy for the same reason, and a test that edits the block afterwards leaves the copy as
    // it was.
    state.turnStart = b;
  }
  void Meld(int i, const char* cards) {
    cardtest::Fill(state.block.melds[i], RUMMY_MELD_SIZE, cards);
    state.block.meldPlace[i] = {0, i};
    state.turnStart = state.block;
  }
  CardCode C(const char* text) { return cardtest::Card(text); }
  int Count(const CardCode* cards, int capacity) { return CountRummyCards(cards, capacity); }
  bool Logged(const std::string& line) {
    for (const std::string& one : hooks.log)
      if (one == line) return true;
    return false;
  }

  // The order of these members matters: they are built from top to bottom, and the later ones take
  // references to the earlier ones. The game needs the hooks and the generator, the state needs
  // the game, and the table needs the game and the log.
  Hooks hooks;
  Random random{11};
  RummyGame game{hooks, random};
  RummyState state{game, random};
  RummyAI ai{state, random, 1};
  LoggedTable table{game, hooks.log};
};

TEST_F(Flow, TheDealThenThePersonsTurnWaitsForTheTable) {
  StartWithFirstTurn(0);
  const RummyBlock& b = state.block;
  EXPECT_TRUE(Logged("deal"));
  EXPECT_EQ(Count(b.seat[0].hand, RUMMY_FULL_HAND_SIZE), 13);
  EXPECT_EQ(Count(b.seat[1].hand, RUMMY_FULL_HAND_SIZE), 13);
  // 13 + 13 + 25 + 1 makes the full 52 cards, so none is lost or dealt twice.
  EXPECT_EQ(Count(b.stock, RUMMY_DECK_SIZE), 25);
  EXPECT_EQ(Count(b.discards, RUMMY_DECK_SIZE), 1);
  EXPECT_EQ(b.currentSeat, 0);
  EXPECT_EQ(b.turnCharacter, 0);
  EXPECT_FALSE(hooks.cued) << "the person's turn waits";
}

TEST_F(Flow, TheComputerThinksOnceATurnThenDrawsMeldsAndDiscards) {
  StartWithFirstTurn(1);
  const RummyBlock& b = state.block;
  int thinks = 0;
  for (const std::string& line : hooks.log) thinks += line == "cue " + std::to_string(THINK_TICKS);
  EXPECT_EQ(thinks, 1);
  EXPECT_EQ(b.currentSeat, 0);
  EXPECT_EQ(b.turnNumber, 2);
  ASSERT_EQ(Count(b.seat[1].discarded, RUMMY_FULL_HAND_SIZE), 1) << "its turn ended with a discard";
  // The thrown card appears both in the seat's own record of discards and at the end of the pile.
  // Piles are stored bottom first, so the last filled place is the top.
  EXPECT_EQ(b.discards[Count(b.discards, RUMMY_DECK_SIZE) - 1], b.seat[1].discarded[0]);
  EXPECT_TRUE(b.IsValid());
}

TEST_F(Flow, ThePersonsTurnsPlayThroughTheTable) {
  StartWithFirstTurn(0);
  for (int turn = 0; turn < 5 && !state.IsHandOver(); ++turn) {
    ASSERT_EQ(state.block.currentSeat, 0);
    ASSERT_TRUE(table.ClickStock());
    EXPECT_FALSE(table.ClickStock()) << "one draw a turn";
    const RummySeatState& south = state.block.seat[0];
    // The highest card goes: it is no must-meld card after a draw.
    const CardCode card = south.hand[Count(south.hand, RUMMY_FULL_HAND_SIZE) - 1];
    RummyDropPlace pile;
    pile.inDiscardArea = true;
    EXPECT_EQ(table.DropCard(card, pile), RummyDropResult::Discarded);
    // Checked before Run: the drop passes the turn, but the computer does not move until the
    // controller is run. Afterwards Run plays the computer's whole turn and the loop finds the
    // person to move again.
    EXPECT_EQ(state.block.currentSeat, 1);
    EXPECT_EQ(state.block.discards[Count(state.block.discards, RUMMY_DECK_SIZE) - 1], card);
    Run();
    EXPECT_TRUE(state.block.IsValid());
  }
}

TEST_F(Flow, AHandWonByTheComputerRemarksShowsTheResultsAndDealsTheNext) {
  // Seat 1 holds no cards, so the hand is already over when the controller takes its first step.
  // The bonus is what the person still holds: 10 for the king, 10 for the queen and 9 for the
  // nine, 29 in all.
  Lay("KS QH 9D", "", "4C");
  table.holdDeal = true;
  state.block.seat[1].handMeldPoints = state.block.seat[1].gameTotal = 40;
  // Cleared after the position is laid, so the sequence holds only what the controller does from
  // here on.
  hooks.log.clear();
  hooks.cued = true;
  Run();
  std::vector<std::string> order;
  // The "win" lines are kept although none is expected. A win animation at the end of a mere hand
  // would then break the comparison.
  for (const std::string& line : hooks.log)
    if (line == "speak 1" || line == "results" || line == "deal" || line.rfind("win", 0) == 0) order.push_back(line);
  EXPECT_EQ(order, (std::vector<std::string>{"speak 1", "results", "deal"}));
  EXPECT_EQ(state.block.handNumber, 2);
  EXPECT_EQ(state.block.seat[1].gameTotal, 40 + 29) << "the bonus of the cards left";
  EXPECT_EQ(state.block.gameNumber, 1);
}

TEST_F(Flow, ATiedHandSkipsTheRemarkAndTheRewardsButShowsTheResults) {
  Lay("KS", "KH", "4C", "");
  // A pass with the stock empty ends the hand. Each side has melded nothing and holds one king, so
  // neither comes out ahead.
  state.block.seat[0].hasPassed = 1;
  table.holdDeal = true;
  hooks.log.clear();
  hooks.cued = true;
  Run();
  EXPECT_FALSE(Logged("speak 0"));
  EXPECT_FALSE(Logged("speak 1"));
  EXPECT_TRUE(Logged("results"));
  EXPECT_TRUE(hooks.rewards.empty());
  EXPECT_EQ(state.block.handNumber, 2);
}

TEST_F(Flow, AGameWonByThePersonCountsRewardsAnimatesAndStartsANewGame) {
  Lay("", "KS QH", "4C");
  RummySeatState& south = state.block.seat[0];
  south.previousTotal = 380;
  // The total is written as the earlier 380 plus the 130 melded in this hand, so that the three
  // fields agree with each other. The 130 points earn the reward for 125.
  south.gameTotal = 380 + 130;
  south.handMeldPoints = 130;
  table.holdDeal = true;
  hooks.log.clear();
  hooks.cued = true;
  Run();
  std::vector<std::string> order;
  for (const std::string& line : hooks.log)
    if (line.rfind("speak", 0) == 0 || line == "results" || line == "deal" || line == "save" ||
        line.rfind("win", 0) == 0)
      order.push_back(line);
  // The computer remarks although it lost, and the user is saved before the animation and the
  // results. By the time the held deal is logged the new game has begun, which is why the game
  // number is 2 and the total 0 below.
  EXPECT_EQ(order, (std::vector<std::string>{"speak 1", "save", "win 0", "results", "deal"}));
  EXPECT_EQ(hooks.rewards, (std::vector<int>{RUMMY_REWARD_HAND_125, RUMMY_REWARD_GAME_WON}));
  EXPECT_EQ(hooks.settings.gamesPlayed, 1);
  EXPECT_EQ(hooks.settings.gamesWon, 1);
  EXPECT_EQ(state.block.gameNumber, 2);
  EXPECT_EQ(state.block.seat[0].gameTotal, 0);
}

TEST_F(Flow, AHandOfAHundredAndFiftyEarnsTheBiggerReward) {
  Lay("", "KS", "4C");
  state.block.seat[0].gameTotal = state.block.seat[0].handMeldPoints = 150;
  hooks.cued = true;
  Run();
  // The list holds one entry: 150 points earn the bigger reward in place of the one for 125, not
  // on top of it.
  EXPECT_EQ(hooks.rewards, (std::vector<int>{RUMMY_REWARD_HAND_150}));
}

TEST_F(Flow, TheTurnsRewards) {
  Lay("AC AD AH AS 9D", "4D 9H", "4C", "2C 3C");
  state.block.seat[0].hasDrawn = 1;
  // The ace of spades stands among the computer's past discards and in the person's hand at once.
  // That is how a card taken from the computer looks, and melding it earns the second reward.
  cardtest::Fill(state.block.seat[1].discarded, RUMMY_FULL_HAND_SIZE, "7H AS");
  RummyDropPlace marker;
  marker.onNewMeldMarker = true;
  ASSERT_EQ(table.DropCard(C("AC"), marker), RummyDropResult::NewMeld);
  RummyDropPlace meld;
  meld.meld = 0;
  for (const char* card : {"AD", "AH", "AS"}) ASSERT_EQ(table.DropCard(C(card), meld), RummyDropResult::Melded) << card;
  RummyDropPlace pile;
  pile.inDiscardArea = true;
  ASSERT_EQ(table.DropCard(C("9D"), pile), RummyDropResult::Discarded);
  // The controller is not run after the discard, so nothing that belongs to the end of the hand
  // can join these two rewards.
  EXPECT_EQ(hooks.rewards, (std::vector<int>{RUMMY_REWARD_ACE_SET, RUMMY_REWARD_TOOK_DISCARD}));
}

TEST_F(Flow, RewardsWaitForAPersonAgainstTheComputerAndTheSwitch) {
  Lay("", "KS", "4C");
  state.block.seat[0].gameTotal = state.block.seat[0].handMeldPoints = 150;
  struct NoRewards : Hooks {
    bool AreRewardsEnabled() override { return false; }
  };
  NoRewards off;
  // A second game over the same state, with hooks that differ in the switch alone. The hooks are
  // declared before it because the game refers to them.
  RummyGame quiet(off, random);
  quiet.Attach(&state, &ai, &table);
  // The scores are computed by hand here, since CheckRewards is called directly and no controller
  // step comes before it.
  state.ComputeScores();
  quiet.CheckRewards(RUMMY_CHECK_HAND_OVER);
  EXPECT_TRUE(off.rewards.empty());
  game.CheckRewards(RUMMY_CHECK_HAND_OVER);
  // The same position earns its reward through the first game, which shows that the empty list
  // above comes from the switch and not from the points.
  EXPECT_EQ(hooks.rewards, (std::vector<int>{RUMMY_REWARD_HAND_150}));
}

TEST_F(Flow, TheDiscardChecksKeepThePersonsTurnWithTheirMessages) {
  Lay("5H 6H 9C", "4D 9H", "4C");
  state.block.seat[0].hasDrawn = 1;
  Meld(0, "5H");  // one card alone is no meld
  // The hand is filled again without the five of hearts, which now lies in the meld. Otherwise the
  // card would be in two places.
  cardtest::Fill(state.block.seat[0].hand, RUMMY_FULL_HAND_SIZE, "6H 9C");
  EXPECT_FALSE(game.Discard(0, C("9C"), 0, 0));
  EXPECT_TRUE(Logged(RUMMY_TITLE_INVALID_MELDS));
  EXPECT_EQ(state.block.currentSeat, 0);
  EXPECT_EQ(Count(state.block.seat[0].hand, RUMMY_FULL_HAND_SIZE), 2);

  // The broken meld has to go first, or the discard would again be refused for it and the rule
  // about the card to meld would not be reached.
  ClearCards(state.block.melds[0], RUMMY_MELD_SIZE);
  state.block.meldPlace[0] = RummyMeldPlace();
  state.block.seat[0].mustMeldCard = C("6H");
  state.block.seat[0].discardsTaken = 2;
  EXPECT_FALSE(game.Discard(0, C("9C"), 0, 0));
  EXPECT_TRUE(Logged(RUMMY_TITLE_MUST_MELD));
  EXPECT_EQ(state.block.currentSeat, 0);
}

TEST_F(Flow, DropsAreDecidedInTheirOrder) {
  Lay("5H 6H 7H 8H 9C KD", "4D 9H", "4C 2D");
  Meld(0, "10S JS QS");
  RummyDropPlace onPile;
  onPile.onPilePicture = true;
  onPile.inDiscardArea = true;
  RummyDropPlace marker;
  marker.onNewMeldMarker = true;
  marker.inDiscardArea = true;  // the marker is asked first
  RummyDropPlace pile;
  pile.inDiscardArea = true;
  pile.meld = 0;  // the discard area is asked before the melds
  RummyDropPlace meld;
  meld.meld = 0;
  RummyDropPlace elsewhere;

  EXPECT_EQ(table.DropCard(C("5H"), onPile), RummyDropResult::Ignored);
  EXPECT_EQ(table.DropCard(C("5H"), marker), RummyDropResult::NotDrawn) << "before the draw";
  EXPECT_TRUE(Logged(RUMMY_TITLE_NOT_DRAWN));
  state.block.seat[0].hasDrawn = 1;
  EXPECT_EQ(table.DropCard(C("KD"), marker), RummyDropResult::Refused) << "no meld can grow from it";
  EXPECT_EQ(table.DropCard(C("5H"), marker), RummyDropResult::NewMeld);
  EXPECT_EQ(table.DropCard(C("9C"), meld), RummyDropResult::Refused);
  EXPECT_EQ(table.DropCard(C("KD"), elsewhere), RummyDropResult::Elsewhere);
  EXPECT_EQ(state.GetMeldSize(0), 3);
  EXPECT_EQ(state.GetMeldSize(1), 1);
  EXPECT_EQ(state.block.meldPlace[1].row, 1) << "the row holding fewer cards";
  // The new meld is not whole: the discard keeps the turn.
  EXPECT_EQ(table.DropCard(C("9C"), pile), RummyDropResult::Discarded);
  EXPECT_EQ(state.block.currentSeat, 0);
  RummyDropPlace meld1;
  meld1.meld = 1;
  EXPECT_EQ(table.DropCard(C("6H"), meld1), RummyDropResult::Melded);
  EXPECT_EQ(table.DropCard(C("7H"), meld1), RummyDropResult::Melded);
  EXPECT_EQ(table.DropCard(C("9C"), pile), RummyDropResult::Discarded);
  EXPECT_EQ(state.block.currentSeat, 1) << "the turn ended";
}

TEST_F(Flow, TheLastCardLaidOnAMeldGoesOutWithoutADiscard) {
  Lay("KS", "4D 9H", "4C");
  state.block.seat[0].hasDrawn = 1;
  Meld(0, "10S JS QS");
  RummyDropPlace meld;
  meld.meld = 0;
  // Reset so that the cue seen below can come only from the drop.
  hooks.cued = false;
  EXPECT_EQ(table.DropCard(C("KS"), meld), RummyDropResult::WentOut);
  EXPECT_TRUE(hooks.cued);
  EXPECT_TRUE(state.IsHandOver());
  EXPECT_EQ(Count(state.block.discards, RUMMY_DECK_SIZE), 1);
}

TEST_F(Flow, TheMustMeldCardIsRefusedOnThePileAndByRightClick) {
  Lay("5H 6H 9C", "4D 9H", "2D 7H 3C");
  // Place 1 counts from the bottom of 2D 7H 3C. The seven may be taken because it makes a run with
  // the five and six in hand. The three comes along, so the hand grows from 3 to 5 and the pile
  // keeps one card.
  ASSERT_TRUE(table.PressDiscard(1)) << "the seven with the three above it";
  const RummySeatState& south = state.block.seat[0];
  EXPECT_EQ(south.mustMeldCard, C("7H"));
  EXPECT_EQ(south.discardsTaken, 2);
  EXPECT_EQ(Count(state.block.discards, RUMMY_DECK_SIZE), 1);
  EXPECT_EQ(Count(south.hand, RUMMY_FULL_HAND_SIZE), 5);
  EXPECT_TRUE(table.IsBindingMustMeld(0, C("7H")));
  RummyDropPlace pile;
  pile.inDiscardArea = true;
  EXPECT_EQ(table.DropCard(C("7H"), pile), RummyDropResult::KeepMustMeld);
  // Two different refusals follow. The seven may not be thrown because it is the card to meld,
  // while the nine may not be thrown because the seven is still in hand.
  EXPECT_FALSE(table.RightClickCard(C("7H")));
  EXPECT_TRUE(Logged(RUMMY_TITLE_KEEP_MUST_MELD));
  EXPECT_EQ(state.block.currentSeat, 0);
  EXPECT_TRUE(table.RightClickCard(C("9C")) == false) << "the seven is not melded yet";
  EXPECT_TRUE(Logged(RUMMY_TITLE_MUST_MELD));
}

TEST_F(Flow, APressOnAPileCardThePersonMayNotTakeIsExplained) {
  Lay("KS QH 9D", "4D 9H", "2D 7H 3C");
  EXPECT_FALSE(table.PressDiscard(0));
  EXPECT_TRUE(Logged(RUMMY_TITLE_CANNOT_TAKE));
  EXPECT_EQ(Count(state.block.discards, RUMMY_DECK_SIZE), 3);
  // The switch silences the explanation but not the rule: the press is still refused.
  hooks.settings.showRuleMessages = 0;
  hooks.log.clear();
  EXPECT_FALSE(table.PressDiscard(0));
  EXPECT_TRUE(hooks.log.empty());
}

TEST_F(Flow, ButtonsAndPassOnlyWhenTheyMayAct) {
  Lay("5H 6H 7H 9C", "4D 9H", "4C", "");
  EXPECT_TRUE(table.ShowsPassButton());
  state.block.turnNumber = 1;
  EXPECT_FALSE(table.ShowsPassButton()) << "never on the hand's first turn";
  EXPECT_FALSE(table.PressButton(RUMMY_BUTTON_PASS));
  state.block.turnNumber = 2;
  // One card goes back into the stock so that the draw can succeed. With an empty stock the pass
  // was the choice under test.
  cardtest::Fill(state.block.stock, RUMMY_DECK_SIZE, "2C");
  ASSERT_TRUE(table.ClickStock());
  EXPECT_FALSE(table.CanUndo());
  RummyDropPlace marker;
  marker.onNewMeldMarker = true;
  ASSERT_EQ(table.DropCard(C("5H"), marker), RummyDropResult::NewMeld);
  RummyDropPlace meld;
  meld.meld = 0;
  ASSERT_EQ(table.DropCard(C("6H"), meld), RummyDropResult::Melded);
  EXPECT_TRUE(table.CanUndo());
  EXPECT_TRUE(table.PressButton(RUMMY_BUTTON_UNDO_MOVE));
  EXPECT_EQ(state.GetMeldSize(0), 1);
  EXPECT_TRUE(table.PressButton(RUMMY_BUTTON_UNDO_TURN));
  EXPECT_EQ(state.GetMeldSize(0), 0);
  // Undoing the turn goes back to the position after the draw. The four cards laid at the start
  // and the drawn 2C make five.
  EXPECT_EQ(Count(state.block.seat[0].hand, RUMMY_FULL_HAND_SIZE), 5) << "the drawn card stays";
  EXPECT_FALSE(table.PressButton(12345));

  struct BusyTable : RummyTable {
    using RummyTable::RummyTable;
    bool IsBusy() override { return true; }
  } busy(game);
  // A card is laid first so that there is something to undo. The meld keeping its one card then
  // shows that the busy table ignored the button.
  ASSERT_EQ(table.DropCard(C("5H"), marker), RummyDropResult::NewMeld);
  EXPECT_FALSE(busy.PressButton(RUMMY_BUTTON_UNDO_TURN)) << "ignored while a move is shown";
  EXPECT_FALSE(busy.ClickStock());
  EXPECT_EQ(state.GetMeldSize(0), 1);
}

TEST_F(Flow, AComputerWhoseMustMeldCardStaysInHandStillDiscards) {
  Lay("4D 9H", "5H 6H 9C", "4C");
  state.block.currentSeat = 1;
  state.block.seat[1].hasDrawn = 1;
  state.block.seat[1].mustMeldCard = C("6H");
  state.block.seat[1].discardsTaken = 2;
  // The person's discard is refused in such a position, as the tests above show. The computer's
  // goes through with a warning in the debug text, so its turn ends and play cannot get stuck on
  // it.
  EXPECT_TRUE(game.Discard(1, C("9C"), 0, 0));
  EXPECT_EQ(state.block.currentSeat, 0);
  EXPECT_NE(host::Headless().DebugText().find("warning: discard starter not in melds!"), std::string::npos);
}

}  // namespace
