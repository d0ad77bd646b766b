// The trick history and saved game on the rules side: checkpoints where the
// hand stores them and refused outside 0..25, a save rebuilt into the same
// table, the review's card points, the development deal and dealer with
// their refusals, and a damaged settings block read as the defaults.
#include <gtest/gtest.h>

#include <string>

#include "Card/pinochle/pinochlescript.h"
#include "kivlib/platform/recordstream.h"
#include "tests/card/pinochle/pinochletesting.h"
#include "tools/pinochle/pinochlesim.h"

namespace {

std::string RecordBytes(PinochleStateRecord record) {
  RecordStream out;
  record.Sync(out);
  return out.Bytes();
}

// The first byte where the two differ; -1 when they are equal.
long FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return -1;
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return static_cast<long>(i);
}

// A pack of the type written out in deck order.
std::string PackText(PinochleGame& g) {
  std::string text;
  for (int i = 0; i < g.deck->Size(); ++i) text += PinochleCardText(g.deck->At(i)) + " ";
  return text;
}

}  // namespace

// A hand between computers stores checkpoint 0 at the deal, one after every
// trick and 25 at its end; a number outside 0..25 is refused.
TEST(PinochleHistoryTest, CheckpointsAreStoredWhereTheHandIsAndRefusedOutsideTheRange) {
  for (int type = PGT_TEAMAUCTION; type <= PGT_TWOHANDPINOCHLE; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    PinochleFlowSim sim(type, 5);
    ASSERT_TRUE(sim.PlayHand());
    PinochleGame& g = sim.Game();
    const int tricks = g.GetNumberOfTricks();
    for (int t = 0; t < PINOCHLE_HISTORY_CHECKPOINTS; ++t) {
      // After the last trick the counter has moved on once more.
      const bool stored = t <= tricks + 1 || t == 25;
      EXPECT_EQ(!g.history[t].IsBlank(), stored) << "checkpoint " << t;
      if (stored) {
        EXPECT_TRUE(g.history[t].IsValid()) << "checkpoint " << t;
      }
    }
    EXPECT_EQ(g.history[1].trickNumber, 1);
    EXPECT_EQ(g.history[25].deckTop, -1) << "the hand's end: the pack dealt out";
    EXPECT_TRUE(g.saved.IsValid());
  }
  PinochleHooks hooks;
  PinochleGame game(hooks);
  game.SetUp();
  game.NewGame();
  host::Headless().ClearRecords();
  EXPECT_FALSE(game.SaveCheckpoint(26));
  EXPECT_FALSE(game.SaveCheckpoint(-1));
  EXPECT_FALSE(game.RestoreCheckpoint(26));
  EXPECT_EQ(TakeReportedAsserts(), 3);
}

// Written, rebuilt and written again, a snapshot gives the same bytes, at
// points all through hands of every type.
TEST(PinochleHistoryTest, ASnapshotRebuildsTheSameTable) {
  for (int type = PGT_TEAMAUCTION; type <= PGT_TWOHANDPINOCHLE; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    PinochleFlowSim sim(type, 9);
    PinochleGame& g = sim.Game();
    for (int step = 0; step < 3000 && sim.GamesFinished() == 0; ++step) {
      ASSERT_TRUE(sim.Step());
      // Where a save can be made: a turn about to be taken (not mid-meld or
      // mid-draw, where a drawn card is its drawer's and the trick's).
      const int next = sim.Hooks().nextState;
      if (step % 7 != 0 || g.trickNumber < 1 || (next != 7 && next != 12 && next != 13)) continue;
      PinochleStateRecord before;
      g.GetCurrentState(before);
      PinochleHooks hooks;
      hooks.GetSettings().gameType = type;
      PinochleGame copy(hooks);
      copy.SetUp();
      copy.NewGame();
      // The turned trump card may lie on the trick, played by its owner.
      ASSERT_TRUE(copy.ApplyState(before)) << "step " << step;
      PinochleStateRecord after;
      copy.GetCurrentState(after);
      ASSERT_EQ(FirstDifference(RecordBytes(after), RecordBytes(before)), -1) << "step " << step;
    }
  }
}

// Where each card of the pack lies after a rebuild: in a hand, on the
// trick, in the played pile, or the turned trump on the table. A card in
// two places, or in none, is a fault.
int PlacesOf(const PinochleGame& g, const PinochleCard* card) {
  int places = 0;
  bool held = false;
  for (int s = 0; s < g.GetNumberOfPlayers(); ++s) {
    const PinochlePlayer& p = *g.GetPlayer(s);
    const bool inHand = p.hand->IndexOf(card) >= 0;
    held = held || inHand;
    places += (inHand ? 1 : 0) + (p.cardPlayed == card ? 1 : 0);
  }
  places += g.playedPile->IndexOf(card) >= 0 ? 1 : 0;
  if (card == g.trumpCard && !held && g.playedPile->IndexOf(card) < 0) ++places;
  return places;
}

// Just after a four-hand deal the turned trump is the dealer's but lies on
// the table until his turn at the dix, and his hand may hold its twin: the
// rebuilt table has the card on the table, the twin in the hand, nothing
// in the played pile.
TEST_F(PinochleTest, TheTurnedTrumpRebuildsOnTheTableBesideItsTwin) {
  struct Case {
    const char* why;
    const char* south;
    const char* north;  // the dealer's eleven
  } cases[] = {
      {"the twin in the dealer's hand", "9C 9C 10C 10C JC JC QC QC KC KC AC AC",
       "9S 9S 10S 10S JS JS QS QS KS KS AS"},
      {"the twin elsewhere", "9C 9C 10C 10C JC JC QC QC KC KC AC AS", "9S 9S 10S 10S JS JS QS QS KS KS AC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Start(PGT_FOURHANDPINOCHLE, SPADES);
    Give(0, c.south);
    Give(1, "9D 9D 10D 10D JD JD QD QD KD KD AD AD");
    Give(2, c.north);
    Give(3, "9H 9H 10H 10H JH JH QH QH KH KH AH AH");
    PinochleCard* turned = game.deck->FindUnownedCard(ACEHIGH, SPADES);
    ASSERT_NE(turned, nullptr);
    turned->owner = game.players[2].get();
    game.trumpCard = turned;
    game.dealer = 2;
    game.leader = 3;
    game.trickNumber = 0;
    game.deck->SetTopCard(-1);
    PinochleStateRecord dealt;
    game.GetCurrentState(dealt);

    PinochleGame copy(hooks);
    copy.SetUp();
    copy.NewGame();
    ASSERT_TRUE(copy.ApplyState(dealt));
    ASSERT_NE(copy.trumpCard, nullptr);
    EXPECT_EQ(copy.trumpCard->owner, copy.players[2].get());
    EXPECT_LT(copy.players[2]->hand->IndexOf(copy.trumpCard), 0) << "the turned card is not yet in the hand";
    EXPECT_EQ(copy.players[2]->hand->Count(), 11);
    EXPECT_EQ(copy.playedPile->Count(), 0) << "nothing is played yet";
    for (int i = 0; i < copy.deck->Size(); ++i)
      EXPECT_EQ(PlacesOf(copy, copy.deck->At(i)), 1) << PinochleCardText(copy.deck->At(i));
  }
}

// The review shows the points a card scores: the two-hand game's king,
// queen and jack count 4, 3 and 2.
TEST_F(PinochleTest, TheReviewShowsTheScoringPointsOfACard) {
  struct Case {
    int type;
    const char* card;
    int points;
  } cases[] = {
      {PGT_TWOHANDPINOCHLE, "AH", 11}, {PGT_TWOHANDPINOCHLE, "10H", 10}, {PGT_TWOHANDPINOCHLE, "KH", 4},
      {PGT_TWOHANDPINOCHLE, "QH", 3},  {PGT_TWOHANDPINOCHLE, "JH", 2},   {PGT_TWOHANDPINOCHLE, "9H", 0},
      {PGT_TEAMAUCTION, "AS", 10},     {PGT_TEAMAUCTION, "KS", 10},      {PGT_TEAMAUCTION, "QS", 0},
      {PGT_DOUBLEPACK, "10C", 10},     {PGT_FOURHANDPINOCHLE, "JD", 0},
  };
  for (const Case& c : cases) {
    hooks.GetSettings().gameType = c.type;
    EXPECT_EQ(game.GetCardPoints(cardtest::Card(c.card)), c.points) << c.card << " in type " << c.type;
  }
}

// "PinochleDeck" lays the pack out in its order and "PinochleDealer" deals
// every hand, the first one too; a deck that is not a whole pack of the type
// and a dealer not seated are left out.
TEST_F(PinochleTest, TheDevelopmentDealFixesThePackAndTheDealerOrIsLeftOut) {
  Start(PGT_TWOHANDPINOCHLE);
  Random generator(3);
  game.deck->Shuffle(generator);
  const std::string pack = PackText(game);
  Start(PGT_TWOHANDPINOCHLE);
  hooks.debugDeck = pack;
  hooks.debugDealer = 1;
  game.deck->Shuffle(generator);
  EXPECT_EQ(PackText(game), pack);
  EXPECT_EQ(game.dealer, 1);
  EXPECT_EQ(game.leader, 0);
  EXPECT_TRUE(game.dealerFixed);

  struct Case {
    const char* why;
    std::string deck;
    int dealer;
  } bad[] = {
      {"a card short", pack.substr(0, pack.rfind(' ', pack.size() - 2)), 2},
      {"a third ace of hearts", "AH AH AH " + pack.substr(pack.find(' ', pack.find(' ', pack.find(' ') + 1) + 1) + 1),
       7},
      {"no cards at all", "XX YY", -5},
  };
  for (const Case& c : bad) {
    Start(PGT_TWOHANDPINOCHLE);
    hooks.debugDeck = c.deck;
    hooks.debugDealer = c.dealer;
    // The generator is the engine's one: each is seeded just before its use.
    Random same(8);
    game.deck->Shuffle(same);
    const std::string shuffled = PackText(game);
    hooks.debugDeck.clear();
    hooks.debugDealer = -1;
    Start(PGT_TWOHANDPINOCHLE);
    Random again(8);
    game.deck->Shuffle(again);
    EXPECT_EQ(shuffled, PackText(game)) << c.why << ": the shuffle stands";
    EXPECT_FALSE(game.dealerFixed) << c.why;
  }
}

TEST(PinochleSettingsTest, AStoredTypeOrSkillOutOfRangeReadsAsTheDefault) {
  struct Case {
    int type, skill;
    bool twoPlayers;
    int readType, readSkill;
    bool repaired;
  } cases[] = {
      {3, 3, false, 3, 3, false}, {0, 2, false, 1, 2, true}, {6, 1, true, 5, 1, true},
      {-4, 0, false, 1, 2, true}, {5, 9, true, 5, 2, true},
  };
  for (const Case& c : cases) {
    PinochleSettings s;
    s.gameType = c.type;
    s.skillLevel = c.skill;
    EXPECT_EQ(s.Repair(c.twoPlayers), c.repaired) << c.type << "/" << c.skill;
    EXPECT_EQ(s.gameType, c.readType);
    EXPECT_EQ(s.skillLevel, c.readSkill);
  }
}
