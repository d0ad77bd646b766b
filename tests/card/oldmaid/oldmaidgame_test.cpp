// The Old Maid turn flow on the base table: computers' pairs one a step,
// passing seats, the person's waits and clicks, the lines, the statistics,
// the rewards, the tutorial's hints on the test clock, the development deal
// and the checked restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/card/oldmaid/oldmaidtesting.h"

namespace {

using namespace oldmaidtest;

class OldMaidGameTest : public OldMaidFlowTest {
 protected:
  std::vector<int> Rewards(int seat) {
    std::vector<int> out;
    for (const auto& [s, trigger] : hooks.rewards)
      if (s == seat) out.push_back(trigger);
    return out;
  }
};

TEST_F(OldMaidGameTest, AComputerRemovesOnePairAStepAndPassesWhenNoneIsLeft) {
  Lay(1, 1, {"Pig1", "Cat1 Dog1 Cat2 Dog2 Troll1", "Cow1", "Cow2 Pig2"});
  ASSERT_TRUE(Step());
  EXPECT_EQ(HandText(1), "Dog1 Dog2 Troll1");
  EXPECT_EQ(hooks.lastCue, 30);
  ASSERT_TRUE(Step());
  EXPECT_EQ(HandText(1), "Troll1");
  ASSERT_TRUE(Step());
  EXPECT_EQ(HandText(1), "Troll1");
  EXPECT_EQ(state.GetCurrentPlayer(), 2);
  EXPECT_EQ(state.GetTurnCount(), 2);
  // No line in the pair-matching turns.
  EXPECT_TRUE(hooks.lines.empty());
}

TEST_F(OldMaidGameTest, ASeatWhoseNeighbourHasNoCardsPasses) {
  // A computer: nothing to take, nothing to pair.
  Lay(7, 2, {"Cat1 Troll1", "", "Dog1", "Cat2 Dog2"});
  ASSERT_TRUE(Step());
  EXPECT_EQ(state.GetCurrentPlayer(), 3);
  EXPECT_EQ(HandText(2), "Dog1");
  // The person the same: nothing to click, and the turn passes by itself.
  Lay(7, 0, {"Cat1 Troll1", "Dog1", "Dog2", ""});
  ASSERT_TRUE(Step());
  EXPECT_EQ(state.GetCurrentPlayer(), 1);
  EXPECT_EQ(HandText(0), "Cat1 Troll1");
}

TEST_F(OldMaidGameTest, ThePersonIsWaitedOnOnlyWhileThereIsSomethingToClick) {
  Lay(7, 0, {"Cat1 Troll1", "Dog1", "Dog2 Cow1", "Cat2 Cow2 Pig1 Pig2"});
  hooks.settings.tutorialMode = 0;
  ASSERT_TRUE(Step());
  EXPECT_FALSE(hooks.cued) << "a card to take from the neighbour";
  // A click on the neighbour's card takes one of them at random.
  EXPECT_FALSE(table.ClickCard(1, 0)) << "not the neighbour";
  EXPECT_TRUE(table.ClickCard(3, 2));
  EXPECT_EQ(state.GetHandSize(0), 3);
  EXPECT_EQ(state.GetHandSize(3), 3);
  EXPECT_FALSE(state.IsGameUntouched());
  ASSERT_TRUE(Step());
  // With a pair after the draw the person must remove it; else the turn
  // passes by itself.
  int first = -1, second = -1;
  if (state.FindPair(first, second)) {
    EXPECT_FALSE(hooks.cued);
    EXPECT_EQ(state.GetCurrentPlayer(), 0);
    EXPECT_TRUE(table.ClickCard(0, second));
    EXPECT_TRUE(table.ClickCard(0, first));
    EXPECT_EQ(state.GetHandSize(0), 1);
    ASSERT_TRUE(Step());
  }
  EXPECT_EQ(state.GetCurrentPlayer(), 1);
}

TEST_F(OldMaidGameTest, ThePersonsClicksSelectMoveAndRemovePairs) {
  Lay(1, 0, {"Cat1 Dog1 Cat2 Pig1 Dog2", "Troll1"});
  hooks.settings.tutorialMode = 0;
  ASSERT_TRUE(Step());
  ASSERT_FALSE(hooks.cued);
  EXPECT_TRUE(table.ClickCard(0, 0));
  EXPECT_TRUE(table.IsHighlighted(0, 0));
  // Another animal moves the selection; the selected card again clears it.
  EXPECT_TRUE(table.ClickCard(0, 1));
  EXPECT_EQ(state.GetSelected(), 1);
  EXPECT_FALSE(table.IsHighlighted(0, 0));
  EXPECT_TRUE(table.ClickCard(0, 1));
  EXPECT_EQ(state.GetSelected(), -1);
  // A card of another seat is refused with its sound.
  EXPECT_FALSE(table.ClickCard(1, 0));
  EXPECT_EQ(hooks.sounds.back(), OLDMAID_SOUND_REFUSED);
  // The second of a pair removes it, whichever came first.
  EXPECT_TRUE(table.ClickCard(0, 4));
  EXPECT_TRUE(table.ClickCard(0, 1));
  EXPECT_EQ(HandText(0), "Cat1 Cat2 Pig1");
  // In the tutorial a card without a partner does nothing at all.
  hooks.settings.tutorialMode = 1;
  const size_t sounds = hooks.sounds.size();
  EXPECT_FALSE(table.ClickCard(0, 2));
  EXPECT_EQ(state.GetSelected(), -1);
  EXPECT_EQ(hooks.sounds.size(), sounds);
}

TEST_F(OldMaidGameTest, TheNoChoiceLineOnlyForANeighbourWithOneCard) {
  hooks.settings.tutorialMode = 0;
  Lay(7, 0, {"Cat1 Dog1", "Dog2", "Pig1 Pig2", "Cat2"});
  size_t mark = DebugMark();
  ASSERT_TRUE(Step());
  ASSERT_EQ(hooks.lines.size(), 1u);
  EXPECT_EQ(hooks.lines[0].seat, 3);
  EXPECT_EQ(hooks.lines[0].situation, 4100);
  EXPECT_NE(DebugSince(mark).find("Player 3 has only one card to choose from"), std::string::npos);
  hooks.lines.clear();
  Lay(7, 0, {"Cat1 Dog1", "Dog2", "Troll1", "Cat2 Pig1 Pig2"});
  mark = DebugMark();
  ASSERT_TRUE(Step());
  EXPECT_TRUE(hooks.lines.empty());
  EXPECT_NE(DebugSince(mark).find("Player 3 has only 3 cards to choose from"), std::string::npos);
  // A computer taking a neighbour's last card says so itself.
  Lay(7, 2, {"Troll1", "Dog2", "Cat1 Dog1", "Cat2"});
  ASSERT_TRUE(Step());
  ASSERT_EQ(hooks.lines.size(), 1u);
  EXPECT_EQ(hooks.lines[0].seat, 2);
  EXPECT_EQ(hooks.lines[0].situation, 4096);
}

TEST_F(OldMaidGameTest, ChatLinesByEvent) {
  struct Case {
    int event, seat, situation, alternative;
    double chance, importance;
  };
  Lay(7, 0, {"Cat1 Dog1", "Dog2 Troll1", "Pig1 Pig2", "Cat2"});
  const Case cases[] = {
      {OLDMAID_CHAT_PAIR_FOUND, 2, 4095, 1063, 0.5, 0.5},
      {OLDMAID_CHAT_PAIR_FOUND, 0, 4099, 1064, 0.5, 0.5},
      {OLDMAID_CHAT_OUT_OF_CARDS, 1, 4093, 1060, 0.25, 0.75},
      {OLDMAID_CHAT_OUT_OF_CARDS, 0, 4097, 1061, 0.25, 0.75},
      {OLDMAID_CHAT_BECAME_TROLL, 3, 4094, 1046, 0.5, 1.0},
      {OLDMAID_CHAT_BECAME_TROLL, 0, 4098, -1, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    CardRemark chat;
    ASSERT_TRUE(ai.ChooseChatLine(c.event, chat, c.seat)) << c.event;
    EXPECT_EQ(chat.situation, c.situation);
    EXPECT_EQ(chat.alternativeSituation, c.alternative);
    EXPECT_EQ(chat.alternativeChance, c.chance);
    EXPECT_EQ(chat.importance, c.importance);
    // A person's line is voiced by a computer opponent.
    EXPECT_TRUE(c.seat != 0 ? chat.seat == c.seat : chat.seat >= 1 && chat.seat <= 3);
  }
  CardRemark chat;
  EXPECT_FALSE(ai.ChooseChatLine(7, chat, 1));
  // Four cards at the neighbour: an assertion and no line.
  Lay(7, 0, {"Cat1", "Dog2", "Pig1 Pig2", "Cat2 Dog1 Cow1 Troll1"});
  const size_t mark = DebugMark();
  EXPECT_FALSE(ai.ChooseChatLine(OLDMAID_CHAT_NO_CHOICE, chat, 0));
  EXPECT_TRUE(AssertRaised(mark));
}

TEST_F(OldMaidGameTest, PairsFoundWhileDrawingAreRemarkedButNotTheLast) {
  Lay(7, 2, {"Cow1", "Cow2 Troll1", "Cat1 Pig1 Pig2", "Cat2"});
  state.SetDrawnThisTurn();
  ASSERT_TRUE(Step());
  ASSERT_EQ(hooks.lines.size(), 1u);
  EXPECT_EQ(hooks.lines[0].situation, 4095);
  // The last two cards of a hand.
  Lay(7, 2, {"Cow1", "Cow2 Troll1", "Pig1 Pig2", "Cat2 Cat1"});
  hooks.lines.clear();
  state.SetDrawnThisTurn();
  ASSERT_TRUE(Step());
  ASSERT_EQ(hooks.lines.size(), 1u);
  EXPECT_EQ(hooks.lines[0].situation, 4093);
  // Three cards left in all: this pair ends the game, without a word.
  Lay(7, 2, {"", "", "Pig1 Pig2 Troll1", ""});
  hooks.lines.clear();
  state.SetDrawnThisTurn();
  ASSERT_TRUE(Step());
  EXPECT_TRUE(hooks.lines.empty());
  EXPECT_TRUE(state.IsGameOver());
}

TEST_F(OldMaidGameTest, StatisticsCountPlayedAndTrolledGames) {
  for (int loser : {0, 2, 0}) {
    std::vector<std::string> hands(4);
    hands[loser] = "Troll1";
    Lay(12, 1, hands);
    ASSERT_TRUE(Step());  // the end of the game: statistics and the troll
    EXPECT_TRUE(game.IsHandDoneStarted());
    ASSERT_TRUE(Step());  // the standings
    EXPECT_TRUE(game.WereStandingsShown());
    ASSERT_TRUE(Step());  // the next game
    EXPECT_TRUE(state.IsDealing());
    EXPECT_FALSE(game.WereStandingsShown());
  }
  EXPECT_EQ(hooks.settings.gamesPlayed, 3);
  EXPECT_EQ(hooks.settings.gamesTrolled, 2);
  EXPECT_EQ(hooks.saves, 3);
}

TEST_F(OldMaidGameTest, TheRewardsOfThePairMatchingTurn) {
  struct Case {
    const char* hand;
    std::vector<int> rewards;
  };
  const Case cases[] = {
      {"", {124}},
      {"Cat1", {124}},
      {"Cat1 Dog1", {123}},
      {"Cat1 Dog1 Pig1", {123}},
      {"Cat1 Dog1 Pig1 Cow1", {122}},
      {"Cat1 Dog1 Pig1 Cow1 Goat1", {122}},
      {"Cat1 Dog1 Pig1 Cow1 Goat1 Duck1", {}},
  };
  for (const Case& c : cases) {
    hooks.rewards.clear();
    Lay(4, 0, {c.hand, "Troll1 Pig1", "Pig2"});
    ASSERT_TRUE(Step());
    EXPECT_EQ(Rewards(0), c.rewards) << c.hand;
    EXPECT_EQ(state.GetCurrentPlayer(), 1);
  }
  // A computer's turn earns nothing; nor does anything with rewards off.
  hooks.rewards.clear();
  Lay(4, 1, {"Cat1", "Troll1 Dog1"});
  ASSERT_TRUE(Step());
  hooks.rewardsOn = false;
  Lay(4, 0, {"Cat1", "Troll1"});
  ASSERT_TRUE(Step());
  EXPECT_TRUE(hooks.rewards.empty());
}

TEST_F(OldMaidGameTest, FourOfOneAnimalAmongTheFirstTenCards) {
  Lay(1, 0, {"Cat1 Cat2 Cat3 Cat4 Dog1 Dog2 Dog3 Dog4 Pig1 Cow1 Troll1", "Pig2"});
  ASSERT_TRUE(Step());
  EXPECT_EQ(Rewards(0), (std::vector<int>{125, 125}));
  hooks.rewards.clear();
  // The fourth cat in the eleventh slot is not counted.
  Lay(1, 0, {"Cat1 Cat2 Cat3 Dog4 Dog1 Dog2 Pig1 Cow1 Goat1 Troll1 Cat4", "Pig2"});
  ASSERT_TRUE(Step());
  EXPECT_TRUE(Rewards(0).empty());
}

TEST_F(OldMaidGameTest, TakingFromATwoCardHandWithThreeCardsLeft) {
  // The person takes the cat, not the troll.
  Lay(7, 0, {"Cat1", "", "", "Troll1 Cat2"});
  table.RunPickCard(0, 1);
  EXPECT_EQ(Rewards(0), std::vector<int>{126});
  // A computer takes the troll from the person's two cards.
  hooks.rewards.clear();
  Lay(7, 1, {"Troll1 Cat1", "Cat2", "", ""});
  table.RunPickCard(0, 0);
  EXPECT_EQ(Rewards(0), std::vector<int>{127});
  EXPECT_TRUE(state.HasHeldTroll(1));
  // The person taking the troll earns nothing.
  hooks.rewards.clear();
  Lay(7, 0, {"Cat1", "", "", "Troll1 Cat2"});
  table.RunPickCard(0, 0);
  EXPECT_TRUE(hooks.rewards.empty());
}

TEST_F(OldMaidGameTest, NeverHoldingTheTrollIsRewardedAtTheEnd) {
  Lay(12, 1, {"", "", "Troll1", ""});
  ASSERT_TRUE(Step());
  ASSERT_TRUE(Step());
  EXPECT_EQ(Rewards(0), std::vector<int>{121});
  hooks.rewards.clear();
  Lay(12, 1, {"", "", "Troll1", ""});
  state.SetHeldTroll(0, true);
  ASSERT_TRUE(Step());
  ASSERT_TRUE(Step());
  EXPECT_TRUE(hooks.rewards.empty());
}

TEST_F(OldMaidGameTest, TheTutorialPromptsOncePerVisit) {
  hooks.settings.tutorialMode = 1;
  for (int round = 0; round < 2; ++round) {
    Lay(1, 0, {"Cat1 Cat2 Dog1", "Troll1 Dog2"});
    ASSERT_TRUE(Step());
    Lay(5, 0, {"Cat1 Dog1", "Troll1 Dog2"});
    ASSERT_TRUE(Step());
  }
  EXPECT_EQ(std::count(hooks.sounds.begin(), hooks.sounds.end(), OLDMAID_SOUND_PAIR_PROMPT), 1);
  EXPECT_EQ(std::count(hooks.sounds.begin(), hooks.sounds.end(), OLDMAID_SOUND_DRAW_PROMPT), 1);
}

TEST_F(OldMaidGameTest, ThePairBlinksOnceASecond) {
  hooks.settings.tutorialMode = 1;
  Lay(1, 0, {"Pig1 Cat1 Dog1 Cat2", "Troll1 Dog2"});
  struct Sample {
    int tick;
    bool first, second;
    int cel;
  };
  auto run = [this](const std::vector<Sample>& samples) {
    int at = game.GetTickCounter();
    for (const Sample& s : samples) {
      while (at < s.tick) {
        game.Tick();
        ++at;
      }
      EXPECT_EQ(table.IsHighlighted(0, 1), s.first) << s.tick;
      EXPECT_EQ(table.IsHighlighted(0, 3), s.second) << s.tick;
      EXPECT_EQ(table.GetTutorialSwitchCel(), s.cel) << s.tick;
    }
  };
  run({{29, false, false, 0}, {30, false, false, 3}, {59, false, false, 3}, {60, true, true, 0}, {90, false, false, 3},
       {120, true, true, 0}});
  // With the cat selected it stays lit and its partner blinks.
  table.ClickCard(0, 3);
  run({{150, false, true, 3}, {180, true, true, 0}, {210, false, true, 3}});
  // Nothing while a move runs.
  game.SetBusy(true);
  run({{240, false, true, 3}});
}

TEST_F(OldMaidGameTest, TheHighlightWalksTheNeighboursHandEvery15Ticks) {
  hooks.settings.tutorialMode = 1;
  Lay(7, 0, {"Cat1", "Dog1", "Pig1 Pig2", "Cat2 Dog2 Troll1"});
  state.SetDrawPromptGiven();
  std::vector<int> lit;
  for (int tick = 1; tick <= 75; ++tick) {
    game.Tick();
    if (tick % 15 != 0) continue;
    int at = -1;
    for (int slot = 0; slot < 3; ++slot)
      if (table.IsHighlighted(3, slot)) at = at == -1 ? slot : 99;
    lit.push_back(at);
  }
  EXPECT_EQ(lit, (std::vector<int>{0, 1, 2, 0, 1}));
  // Off without the tutorial.
  hooks.settings.tutorialMode = 0;
  for (int tick = 0; tick < 15; ++tick) game.Tick();
  EXPECT_TRUE(table.IsHighlighted(3, 1));
}

TEST_F(OldMaidGameTest, TheDevelopmentDealsTokens) {
  hooks.ini = {{"OldMaidSouthHand", "Cat1 Cat2 Troll1"}, {"OldMaidWestHand", "Cat3  Dog2"}, {"OldMaidDealer", "2"}};
  game.Start();
  size_t mark = DebugMark();
  table.RunDeal();
  EXPECT_EQ(HandText(0), "Cat1 Cat2 Troll1");
  EXPECT_EQ(state.GetCard(1, 0), MakeCard(1, 3));
  EXPECT_EQ(state.GetCard(1, 1), EMPTY_CARD);
  EXPECT_EQ(state.GetCard(1, 2), MakeCard(3, 2));
  EXPECT_EQ(state.GetCard(1, 3), EMPTY_CARD);
  EXPECT_TRUE(AssertRaised(mark));
  EXPECT_EQ(state.GetDealer(), 2);
  EXPECT_EQ(state.GetCurrentPlayer(), 3);
  const std::string log = DebugSince(mark);
  EXPECT_NE(log.find("\nSUMMARY: HANDS:\nOldMaidSouthHand=Cat1 Cat2 Troll1 \nOldMaidWestHand=Cat3 Dog2 \n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("OldMaidDealer=2\n"), std::string::npos);
  // A dealer the table does not have keeps the one there is.
  hooks.ini = {{"OldMaidDealer", "9"}};
  game.Start();
  const int dealer = state.GetDealer();
  table.RunDeal();
  EXPECT_EQ(state.GetDealer(), dealer);
}

TEST_F(OldMaidGameTest, CardTokens) {
  struct Case {
    const char* line;
    int k;
    CardCode card;
    bool asserts;
  };
  const Case cases[] = {
      {"Dog3", 0, MakeCard(3, 3), false},    {"Troll1", 0, OLDMAID_TROLL, false},
      {"Sheep4 Rooster2", 1, MakeCard(9, 2), false}, {"Cat1", 1, EMPTY_CARD, false},
      {"Cat5", 0, EMPTY_CARD, true},         {"Lion1", 0, EMPTY_CARD, true},
      {"cat1", 0, EMPTY_CARD, true},         {"", 0, EMPTY_CARD, true},
  };
  for (const Case& c : cases) {
    const size_t mark = DebugMark();
    EXPECT_EQ(OldMaidGame::ReadCardToken(c.line, c.k), c.card) << c.line;
    EXPECT_EQ(AssertRaised(mark), c.asserts) << c.line;
  }
  char text[32];
  OldMaidGame::FormatCard(text, sizeof text, MakeCard(3, 3));
  EXPECT_STREQ(text, "Dog3");
  const size_t mark = DebugMark();
  OldMaidGame::FormatCard(text, sizeof text, MakeCard(JACK, 1));
  EXPECT_TRUE(AssertRaised(mark));
}

TEST_F(OldMaidGameTest, ARestoreTakesOnlyASoundRecordAndLeavesTheGameAsItWas) {
  game.Start();
  StepUntilWaiting(40);
  OldMaidStateData saved;
  game.SaveState(saved);
  ASSERT_TRUE(saved.IsValid());
  OldMaidStateData damaged = saved;
  damaged.seats[0].cards[0] = damaged.seats[1].cards[0];  // one card twice
  RecordStream before;
  state.Sync(before);
  EXPECT_FALSE(game.RestoreState(damaged));
  RecordStream after;
  state.Sync(after);
  EXPECT_EQ(after.Bytes(), before.Bytes());
  hooks.cued = false;
  EXPECT_TRUE(game.RestoreState(saved));
  EXPECT_TRUE(hooks.cued);
  RecordStream restored, expected;
  state.Sync(restored);
  saved.Sync(expected);
  EXPECT_EQ(restored.Bytes(), expected.Bytes());
}

TEST_F(OldMaidGameTest, WholeGamesWithThePersonClicking) {
  hooks.settings.tutorialMode = 0;
  game.Start();
  const size_t mark = DebugMark();
  for (int moves = 0; hooks.settings.gamesPlayed < 3; ++moves) {
    ASSERT_LT(moves, 5000);
    StepUntilWaiting();
    ASSERT_FALSE(hooks.cued) << "the flow runs on";
    ASSERT_TRUE(state.IsCurrentPlayerHuman());
    ASSERT_TRUE(state.IsValid());
    int first = -1, second = -1;
    if ((state.IsPairMatchingPhase() || state.HasDrawnThisTurn()) && state.FindPair(first, second)) {
      ASSERT_TRUE(table.ClickCard(0, first));
      ASSERT_TRUE(table.ClickCard(0, second));
    } else {
      ASSERT_TRUE(table.ClickCard(state.GetNeighbour(), 0));
    }
  }
  EXPECT_FALSE(AssertRaised(mark)) << DebugSince(mark);
  EXPECT_EQ(state.GetGameCount(), 4);
}

}  // namespace
