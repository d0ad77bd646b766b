// The turn flow on a table whose room does everything at once: the up-card
// offer, the human's moves, the computer's pauses, the rewards of a hand, a
// game and a match, and the statistics of the player's profile.
#include <gtest/gtest.h>

#include <vector>

#include "host/host.h"
#include "tests/card/gin/gintesting.h"

namespace {

using gintest::Card;
using gintest::Fill;

class GinFlowTest : public ::testing::Test {
 protected:
  GinFlowTest() : m_oTable(7) {}

  void SetUp() override {
    Hooks().humanSeat = 0;
    // Seat 1 deals, so the human acts first.
    m_oTable.Room().ini["GinDealer"] = "1";
    m_nLogStart = host::Headless().DebugText().size();
  }

  GinStateRecord& Rec() { return m_oTable.State().m_oRecord; }
  TableGinHooks& Hooks() { return m_oTable.Hooks(); }
  TableGinRoom& Room() { return m_oTable.Room(); }
  GinGame& Game() { return m_oTable.Game(); }
  GinState& State() { return m_oTable.State(); }
  bool Asserted() const { return host::Headless().DebugText().find("Assert:", m_nLogStart) != std::string::npos; }

  // A hand as it ends: both hands of ten, the knocker, the stock and pile.
  void EndedHand(const char* south, const char* north, int knocker, int southDiscards) {
    State().NewHand();
    Fill(Rec().seats[0].hand, GIN_HAND_SIZE, south);
    Fill(Rec().seats[1].hand, GIN_HAND_SIZE, north);
    Fill(Rec().stock, GIN_DECK_SIZE, "KH QH JH");
    Rec().knockValue = 10;
    Rec().knocker = knocker;
    ClearCards(Rec().seats[0].ownDiscards, GIN_DECK_SIZE);
    for (int i = 0; i < southDiscards; ++i) Rec().seats[0].ownDiscards[i] = MakeCard(2 + i, HEARTS);
    State().ScoreHand();
    Room().rewards.clear();
  }
  std::vector<int> HandRewards() {
    Room().rewards.clear();
    Game().GiveRewards(GIN_REWARDS_HAND);
    return Room().rewards;
  }

  GinTable m_oTable;
  size_t m_nLogStart = 0;
};

TEST_F(GinFlowTest, OfferTurnsAndTheHumansMoves) {
  Game().StartMatch();
  m_oTable.Run();
  ASSERT_EQ(Rec().turn, 1);
  ASSERT_EQ(Rec().currentSeat, 0);
  EXPECT_TRUE(Rec().awaitingUpCard);
  EXPECT_EQ(State().CountHand(0), 10);
  EXPECT_EQ(State().CountDiscards(), 1);
  EXPECT_EQ(State().CountStock(), 31);
  EXPECT_NE(host::Headless().DebugText().find("SUMMARY dealer = 1", m_nLogStart), std::string::npos);

  // The stock is closed during the offer: the draw asserts and changes nothing.
  const GinStateRecord before = Rec();
  Game().DrawFromStock(0);
  EXPECT_TRUE(Asserted());
  EXPECT_EQ(State().CountHand(0), 10);
  EXPECT_EQ(State().CountStock(), 31);
  EXPECT_EQ(Rec().turn, before.turn);

  // Taking the up-card on turn 1 jumps to turn 3; the human must discard.
  const CardCode up = Rec().upCard;
  Game().DrawFromDiscards(0);
  m_oTable.Run();
  EXPECT_EQ(Rec().turn, 3);
  EXPECT_EQ(State().CountHand(0), 11);
  EXPECT_TRUE(Rec().awaitingDiscard);
  EXPECT_EQ(Rec().seats[0].lastDrawn, up);

  // A knock the hand does not allow is refused with the message, and the
  // human keeps the turn.
  int deadwood = 0;
  const CardCode first = Rec().seats[0].hand[0];
  if (!State().CanKnock(0, first, &deadwood)) {
    Game().Discard(0, first, true);
    ASSERT_EQ(Room().messages.size(), 1u);
    EXPECT_EQ(Room().messages[0],
              "SID_GIN_INVALIDKNOCK: deadwood " + std::to_string(deadwood) + ", knock value " +
                  std::to_string(Rec().knockValue));
    EXPECT_EQ(State().CountHand(0), 11);
  }
  // The discard hands the turn to the computer, which pauses before it draws
  // and again before it discards; then the human draws.
  Room().pauseTicks = 1;
  const int pauses = Room().pauses;
  Game().Discard(0, Rec().seats[0].hand[0], false);
  m_oTable.Run();
  EXPECT_EQ(Room().pauses - pauses, 2);
  EXPECT_EQ(Rec().turn, 5);
  EXPECT_EQ(Rec().currentSeat, 0);
  EXPECT_EQ(State().CountHand(1), 10);
  EXPECT_FALSE(Rec().awaitingUpCard);
  EXPECT_TRUE(Rec().IsValid());
}

TEST_F(GinFlowTest, PassingGivesTheDealerTheOffer) {
  Game().StartMatch();
  m_oTable.Run();
  ASSERT_TRUE(Rec().awaitingUpCard);
  Game().Pass(0);
  m_oTable.Run();
  // The dealer took the card (then discarded) or passed as well; either way
  // the human now draws on turn 3 or later with the stock open.
  EXPECT_GE(Rec().turn, 3);
  EXPECT_EQ(Rec().currentSeat, 0);
  EXPECT_EQ(State().CountHand(0), 10);
  ASSERT_FALSE(Room().lines.empty());
  EXPECT_EQ(Room().lines[0].situation, 1084);  // the pass remarked on
  const CardCode top = State().GetTopStock();
  Game().DrawFromStock(0);
  m_oTable.Run();
  EXPECT_EQ(Rec().seats[0].lastDrawn, top);
  EXPECT_FALSE(Asserted());
}

TEST_F(GinFlowTest, HandRewards) {
  struct Case {
    const char* south;
    const char* north;
    int knocker;
    int southDiscards;
    std::vector<int> rewards;
  };
  const Case cases[] = {
      // Gin with three melds on the first discard.
      {"AC 2C 3C 4D 5D 6D 7S 8S 9S 10S", "KH KD QS QC JD 9H 9C 2H 5H 4H", 0, 1, {77, 82, 83}},
      // Gin with two melds, later.
      {"AC 2C 3C 4C 5C 6S 7S 8S 9S 10S", "KH KD QS QC JD 9H 9C 2H 5H 4H", 0, 4, {77, 84}},
      // A knock with a single meld.
      // Gin with a run of seven.
      {"AC 2C 3C 4C 5C 6C 7C AD 2D 3D", "KH KD QS QC JD 9H 9C 2H 5H 4H", 0, 3, {77, 84, 79}},
      // A knock with a single meld.
      {"AC 2C 3C 4C 5C 6C 2D 3S AD 4D", "KH KD QS QC JD 9H 9C 2H 5H 4H", 0, 3, {77, 81}},
      // Knocked on the first discard but undercut: no hand won.
      {"KH KD KS QH QD QS 2H 2S 3D 3C", "AD 2D AC 4D 5D 6D 7S 8S 9S 3H", 0, 1, {80}},
      // The computer knocks and the human undercuts it, laying off four.
      {"4C 4D 7S JS KH KD KS QH QD QC", "AC 2C 3C AD 2D 3D 8S 9S 10S 2H", 1, 5, {77, 87}},
      {"KC KH KD QH QD QS 2H AS 3D 10S", "AC 2C 3C 4D 5D 6D 7S 8S 9S 4H", 1, 5, {77, 86}},
      // The computer wins with gin: only the grouping triggers.
      {"8C 8D 8H 8S 5C 5D 5H 5S 2D KD", "AC 2C 3C 9D 10D JD 7S 8S 9S 10S", 1, 5, {78}},
  };
  Game().StartMatch();
  m_oTable.Run();
  for (const Case& c : cases) {
    EndedHand(c.south, c.north, c.knocker, c.southDiscards);
    EXPECT_EQ(HandRewards(), c.rewards) << c.south << " / " << c.north;
  }
  // Nothing without rewards, or against another person.
  Room().rewardsEnabled = false;
  EXPECT_TRUE(HandRewards().empty());
  Room().rewardsEnabled = true;
  Hooks().humanSeat = 1;
  EXPECT_TRUE(HandRewards().empty());
}

TEST_F(GinFlowTest, GameAndMatchRewards) {
  Game().StartMatch();
  m_oTable.Run();
  auto rewards = [&](int kind) {
    Room().rewards.clear();
    Game().GiveRewards(kind);
    return Room().rewards;
  };
  GinSeat& human = Rec().seats[0];
  GinSeat& computer = Rec().seats[1];
  human.handScore = 30;
  human.boxes = 6;
  computer.gameTotal = 0;
  EXPECT_EQ(rewards(GIN_REWARDS_GAME), (std::vector<int>{75, 76}));
  computer.gameTotal = 50;
  human.boxes = 3;
  EXPECT_EQ(rewards(GIN_REWARDS_GAME), (std::vector<int>{74}));
  human.handScore = 0;
  computer.handScore = 20;
  human.boxes = 6;
  EXPECT_EQ(rewards(GIN_REWARDS_GAME), (std::vector<int>{76}));

  human.matchScore = 600;
  computer.matchScore = 100;
  computer.boxes = 0;
  EXPECT_EQ(rewards(GIN_REWARDS_MATCH), (std::vector<int>{72, 73}));
  computer.boxes = 2;
  EXPECT_EQ(rewards(GIN_REWARDS_MATCH), (std::vector<int>{72}));
  State().SetGinMatchKind(GIN_MATCH_GAMES);
  State().SetGinMatchGames(1);
  human.gamesWon = 1;
  computer.boxes = 0;
  EXPECT_EQ(rewards(GIN_REWARDS_MATCH), (std::vector<int>{72}));
  // A lost match gives nothing.
  computer.matchScore = 700;
  EXPECT_TRUE(rewards(GIN_REWARDS_MATCH).empty());
  EXPECT_FALSE(Asserted());
}

TEST_F(GinFlowTest, StatisticsAreTrueAveragesCountedOncePerMatch) {
  Game().StartMatch();
  m_oTable.Run();
  const struct {
    int hand, game;
  } matches[] = {{30, 300}, {0, 150}, {60, 0}};
  for (const auto& m : matches) {
    Rec().seats[0].handScore = m.hand;
    Rec().seats[0].gameTotal = m.game;
    Rec().seats[0].matchScore = 500;
    Game().RecordStatistics();
  }
  EXPECT_EQ(State().GetGinHandsPlayed(), 3);
  EXPECT_EQ(State().GetGinGamesPlayed(), 3);
  EXPECT_EQ(State().GetGinMatchesPlayed(), 3);
  EXPECT_EQ(State().GetGinMatchesWon(), 3);
  EXPECT_EQ(State().GetGinBestHandScore(), 60);
  EXPECT_EQ(State().GetGinBestGameScore(), 300);
  EXPECT_EQ(State().GetGinAverageHandScore(), 30);   // (30 + 0 + 60) / 3
  EXPECT_EQ(State().GetGinAverageGameScore(), 150);  // (300 + 150 + 0) / 3
  EXPECT_EQ(Room().saves, 3);
}

TEST(GinComputerMatches, WholeMatchesAddUp) {
  GinTable table(3);
  table.Room().pauseTicks = 1;
  const size_t start = host::Headless().DebugText().size();
  for (int m = 0; m < 3; ++m) ASSERT_TRUE(table.PlayMatch());
  const GinPlayTally& tally = table.Tally();
  EXPECT_EQ(tally.matches, 3);
  EXPECT_GT(tally.hands, 20);
  EXPECT_EQ(tally.badSteps, 0);
  EXPECT_EQ(tally.badScores, 0);
  EXPECT_EQ(table.Room().winAnimations, 0);
  EXPECT_EQ(host::Headless().DebugText().find("Assert:", start), std::string::npos);
  // Every computer move waited its pause.
  EXPECT_GT(table.Room().pauses, tally.hands * 2);
}

}  // namespace

namespace {

TEST(GinDebugDeal, KeysSetTheDealerHandsAndStockAndTheSummaryIsWritten) {
  GinTable table(9);
  table.Hooks().humanSeat = 0;
  TableGinRoom& room = table.Room();
  room.ini["GinDealer"] = "0";
  room.ini["GinSouthHand"] = "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS";
  room.ini["GinDrawPile"] = "KH QH";
  const size_t start = host::Headless().DebugText().size();
  // The first step deals. (A stock this short ends the hand at once, void,
  // and the next step would deal again.)
  table.Game().StartMatch();
  const GinStateRecord& r = table.State().m_oRecord;
  EXPECT_EQ(r.dealer, 0);
  // Ten cards only, the written ace as Gin's low ace.
  EXPECT_EQ(r.seats[0].hand[0], MakeCard(ACELOW, SPADES));
  EXPECT_EQ(r.seats[0].hand[9], MakeCard(TEN, SPADES));
  EXPECT_EQ(r.seats[0].hand[10], EMPTY_CARD);
  // The stock was replaced; its top became the up-card.
  EXPECT_EQ(r.upCard, MakeCard(QUEEN, HEARTS));
  const std::string log = host::Headless().DebugText().substr(start);
  EXPECT_NE(log.find("SUMMARY player 0 hand: AS 2S 3S 4S 5S 6S 7S 8S 9S 10S\n"), std::string::npos);
  EXPECT_NE(log.find("GROUPED HAND FOR PLAYER\n     Group 0:  AS 2S 3S 4S 5S 6S 7S 8S 9S 10S\n     best deadwood: 0\n"),
            std::string::npos);
  EXPECT_NE(log.find("SUMMARY stock = KH QH\n"), std::string::npos);
  EXPECT_NE(log.find("SUMMARY dealer = 0\n"), std::string::npos);
}

}  // namespace
