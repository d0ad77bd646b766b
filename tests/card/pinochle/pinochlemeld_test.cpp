// Pinochle's melds: the values, the finder over whole hands and one meld at
// a time, the meld numbers, the person's selection and the full list.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "tests/card/pinochle/pinochletesting.h"

TEST_F(PinochleTest, EveryMeldValue) {
  const int kinds[] = {mtRun, mtRoyalMarriage, mtAces, mtKings, mtQueens, mtJacks, mtPinochle, mtDix, mtMarriage};
  // Each row gives the values for one to four copies of its kind. The figures do not simply
  // multiply: one pinochle is 40 but two are 300, and two runs are 1500 against 150 for one.
  const int values[][4] = {{150, 1500, 3000, 6000}, {40, 80, 120, 160},   {100, 1000, 2000, 4000},
                           {80, 800, 1600, 3200},   {60, 600, 1200, 2400}, {40, 400, 800, 1600},
                           {40, 300, 900, 2700},    {10, 20, 30, 40},      {20, 40, 60, 80}};
  for (int k = 0; k < 9; ++k)
    for (int count = 1; count <= 4; ++count)
      EXPECT_EQ(GetMeldValue(kinds[k], count, false), values[k][count - 1]) << kinds[k] << " x" << count;
  for (int count = 1; count <= 4; ++count) {
    EXPECT_EQ(GetMeldValue(mtTurnedDix, count, false), 10 * count);
    // With the last argument true, a run on a marriage has a value for one copy alone, and the
    // other counts give 0 without an assert.
    EXPECT_EQ(GetMeldValue(mtRunOnMarriage, count, true), count == 1 ? 150 : 0);
  }
  EXPECT_EQ(GetMeldValue(mtNone, 1, false), 0);
  // Counted before the next two calls, so that the asserts they provoke are told apart from
  // anything raised above.
  EXPECT_EQ(TakeAsserts(), 0);
  // An assert does not stop the call: this one and the next still return a figure, and between
  // them they raise the two asserts counted below.
  EXPECT_EQ(GetMeldValue(mtRunOnMarriage, 1, false), 150);
  EXPECT_EQ(GetMeldValue(mtLast, 2, false), 1500);
  EXPECT_EQ(TakeAsserts(), 2);
}

namespace {

struct MeldCase {
  const char* what;
  int type, trump;
  const char* hand;
  int total;
};

}  // namespace

TEST_F(PinochleTest, TheFinderMeldsWholeHands) {
  // Totals are sums of the kinds found. With hearts trump, all four marriages give 40 + 3 x 20 =
  // 100, kings around 80 and queens around 60, so 240. The king and queen inside a run are not
  // paid again as a marriage: a lone run is 150, and 190 needs a second pair.
  const MeldCase cases[] = {
      {"a run", 1, HEARTS, "AH 10H KH QH JH 9C", 150},
      {"a double run", 1, HEARTS, "AH 10H KH QH JH AH 10H KH QH JH", 1500},
      {"a run and a royal marriage", 1, HEARTS, "AH 10H KH QH JH KH QH", 190},
      {"the trump king in a run and in kings around", 1, HEARTS, "AH 10H KH QH JH KS KD KC", 230},
      {"every marriage, kings and queens: no more", 1, HEARTS, "KC QC KD QD KH QH KS QS", 240},
      {"a double pinochle", 1, SPADES, "QS QS JD JD", 300},
      {"a triple pinochle with 80 cards", 2, SPADES, "QS QS QS JD JD JD", 900},
      {"a quadruple pinochle with 80 cards", 2, CLUBS, "QS QS QS QS JD JD JD JD", 2700},
      {"a pinochle and queens around", 1, CLUBS, "QS JD QC QD QH", 100},
      {"double aces", 1, CLUBS, "AC AD AH AS AC AD AH AS", 1000},
      {"four aces around", 2, CLUBS, "AC AD AH AS AC AD AH AS AC AD AH AS AC AD AH AS", 4000},
      {"two dixes", 1, DIAMONDS, "9D 9D", 20},
      {"jacks around and a pinochle", 3, CLUBS, "JC JD JH JS QS", 80},
      {"nothing", 4, SPADES, "9C 10D AS KH JS", 0},
      {"two-hand: a pinochle twice at once", 5, HEARTS, "QS JD QS JD", 300},
  };
  for (const MeldCase& c : cases) {
    Start(c.type, c.trump);
    // Seat 1 is used because the finder picks its melds itself. For seat 0, the person, MeldNext
    // takes the selected cards instead.
    Give(1, c.hand);
    EXPECT_EQ(game.ai->MeldHand(game.players[1].get()), c.total) << c.what;
    EXPECT_EQ(game.players[1]->meldPoints, c.total) << c.what;
    for (const PinochleCard* card : game.players[1]->hand->Cards()) EXPECT_FALSE(card->selected) << c.what;
  }
}

TEST_F(PinochleTest, TheTurnedDixCountsInTheWholeMeld) {
  Start(PGT_FOURHANDPINOCHLE, HEARTS);
  // The dealer must be set before the card is turned up, since it is the dealer who is credited
  // with the turned nine.
  game.dealer = 1;
  Give(1, "KS QS");
  PinochleCard* nine = game.deck->FindUnownedCard(NINE, DIAMONDS);
  // Turning up the nine of diamonds replaces the hearts that Start was given, so the spade
  // marriage in hand stays a plain one.
  game.TurnUpTrump(nine);
  EXPECT_EQ(game.trumpSuit, DIAMONDS);
  EXPECT_TRUE(game.players[1]->turnedDix);
  // 10 for the turned dix and 20 for the spade marriage. The nine itself was never given to the
  // hand.
  EXPECT_EQ(game.ai->MeldHand(game.players[1].get()), 30);
}

TEST_F(PinochleTest, MeldNumbersRiseBeforeEachRunOrAroundAndEveryOtherCopyOfTheRest) {
  Start(PGT_DOUBLEPACK, CLUBS);
  Give(1, "AC AD AH AS AC AD AH AS KH QH KH QH KH QH");
  EXPECT_EQ(game.ai->MeldHand(game.players[1].get()), 1000 + 60);
  // Indexed by meld number. Slot 0 would collect cards outside any meld, and the slots beyond 4
  // leave room for a number too many.
  int perId[6] = {};
  for (const PinochleCard* c : game.players[1]->hand->Cards()) ++perId[c->meldId];
  EXPECT_EQ(perId[1], 4) << "the first aces";
  EXPECT_EQ(perId[2], 4) << "the second aces";
  // The first two marriages share one number, so four cards carry it, and the third opens a new
  // one. The eight aces, by contrast, take a number for each set of four.
  EXPECT_EQ(perId[3], 4) << "marriages one and two";
  EXPECT_EQ(perId[4], 2) << "the third marriage";
  EXPECT_EQ(game.players[1]->hand->meldGroupCount, 4);
}

TEST_F(PinochleTest, TwoHandMeldsOneTurnAtATime) {
  Start(PGT_TWOHANDPINOCHLE, HEARTS);
  PinochlePlayer* p = game.players[1].get();
  Give(1, "KH QH");
  EXPECT_EQ(game.ai->MeldNext(p), 40);
  // The king and queen already lie in the marriage; these three cards complete the run around
  // them. It pays its full 150 on top of the earlier 40, which makes the 190 below.
  Give(1, "AH 10H JH");
  EXPECT_EQ(game.ai->MeldNext(p), 150) << "a run on the royal marriage";
  EXPECT_EQ(p->GetLastMeldType(), mtRunOnMarriage);
  EXPECT_EQ(game.ScoreMeldListForPlayer(p), 190);

  Give(1, "QS JD");
  EXPECT_EQ(game.ai->MeldNext(p), 40);
  // Read before the second jack arrives, because afterwards the hand holds two cards that answer
  // to this code.
  const int16_t firstId = Card(1, "JD")->meldId;
  Give(1, "QS JD");
  // A double pinochle is worth 300 and 40 of that was paid a turn earlier, so this turn adds 260.
  // The list keeps one row with a count of 2, and the new cards join the first pair's number.
  EXPECT_EQ(game.ai->MeldNext(p), 260) << "the second pinochle makes it double";
  int row = -1;
  EXPECT_EQ(p->FindMeld(mtPinochle, 0, row), 2);
  EXPECT_EQ(Card(1, "JD", 1)->meldId, firstId);
  EXPECT_EQ(game.ai->MeldNext(p), 0);
}

TEST_F(PinochleTest, TwoHandKingsAroundNeedOneFreshKing) {
  Start(PGT_TWOHANDPINOCHLE, HEARTS);
  PinochlePlayer* p = game.players[1].get();
  Give(1, "KC KD KH KS");
  int id = 0;
  // The kings are marked as melded by hand, each with its own number, as though four separate
  // marriages had been made earlier.
  for (PinochleCard* c : p->hand->Cards()) {
    c->meldId = static_cast<int16_t>(++id);
    c->sequenceUsed = true;
  }
  EXPECT_FALSE(p->CanMeldKings());
  // One unmarked king is enough: it can stand for clubs while the other three suits use kings
  // melded before.
  Give(1, "KC");
  EXPECT_TRUE(p->CanMeldKings());
}

TEST_F(PinochleTest, APersonsSelectionMakesExactlyItsMeld) {
  Start(PGT_TEAMAUCTION, HEARTS);
  PinochlePlayer* p = game.players[0].get();
  Give(0, "AH 10H KH QH JH 9H KS");
  // Earlier selections are dropped first, so each call leaves just its own cards selected. The
  // cards are looked up by code, which works because this hand holds no card twice.
  auto select = [&](const char* cards) {
    p->SetSelected(false);
    for (CardCode c : cardtest::Cards(cards)) p->hand->FindCard(GetRank(c), GetSuit(c))->selected = true;
  };
  // The trump nine would be a meld of its own, but one press makes one meld. The finder must
  // refuse the six cards, not take the run and leave the nine.
  select("AH 10H KH QH JH 9H");
  EXPECT_EQ(game.ai->MeldNext(p), 0) << "a run and one card more";
  select("KH QH KS");
  EXPECT_EQ(game.ai->MeldNext(p), 0);
  select("AH 10H KH QH JH");
  EXPECT_EQ(game.ai->MeldNext(p), 150);
  EXPECT_EQ(p->CountSelected(), 0) << "the cards used are lowered";
  select("9H");
  EXPECT_EQ(game.ai->MeldNext(p), 10);
  EXPECT_EQ(game.ScoreMeldListForPlayer(p), 160);
}

TEST_F(PinochleTest, AFullMeldListRefusesAThirteenthRow) {
  Start(PGT_TWOHANDPINOCHLE, HEARTS);
  PinochlePlayer* p = game.players[1].get();
  // Passing false gives every call a fresh row, even though the four suits repeat; with true,
  // equal melds join in one row, as the next test shows.
  for (int i = 0; i < MELD_TILES; ++i) ASSERT_TRUE(p->AddMeld(mtMarriage, 1 + i % 4, false));
  Give(1, "QS JD");
  EXPECT_EQ(game.ai->MeldNext(p), 0);
  EXPECT_EQ(p->iMeldsInList, MELD_TILES);
  // The refusal must come before the cards are marked. Otherwise the pinochle would be used up
  // without a row to show for it.
  EXPECT_EQ(Card(1, "QS")->meldId, 0);
  EXPECT_FALSE(Card(1, "QS")->specialUsed);
  EXPECT_EQ(TakeAsserts(), 1);
}

TEST_F(PinochleTest, TheRowsTextsAndTiles) {
  // Keys without a text here come back as themselves, so a row's text shows which string was
  // picked for each of its parts.
  struct TextHooks : PinochleHooks {
    const char* GetString(const char* sid) override {
      const std::string key = sid;
      if (key == "SID_PINOCHLE_MELDFORMAT3") return "%s pinochle, %s%s";
      if (key == "SID_PINOCHLE_MELDFORMAT8") return "%s marriage in %s, %s%s";
      if (key == "SID_PINOCHLE_MELDCOUNTTEXT2") return "Double";
      if (key == "SID_PINOCHLE_MELDCOUNTTEXT1") return "A";
      if (key == "SID_PINOCHLE_SUITTEXT3") return "hearts";
      if (key == "SID_PINOCHLE_EMPHASISTEXT2") return "!";
      return sid;
    }
  } texts;
  PinochleGame g(texts);
  texts.GetSettings().gameType = PGT_TEAMAUCTION;
  g.SetUp();
  g.NewGame();
  PinochlePlayer* p = g.players[1].get();
  // The same meld added twice with true shares one row with a count of 2. That is why row 0 reads
  // "Double" and 300, and the marriage lands in row 1.
  p->AddMeld(mtPinochle, 0, true);
  p->AddMeld(mtPinochle, 0, true);
  p->AddMeld(mtMarriage, HEARTS, true);
  EXPECT_EQ(g.GetMeldRowText(p, 0), "Double pinochle, 300!");
  EXPECT_EQ(g.GetMeldRowText(p, 1), "A marriage in hearts, 20SID_PINOCHLE_EMPHASISTEXT1");
  EXPECT_EQ(g.GetMeldRowText(p, 2), "SID_PINOCHLE_EMPTYMELD");
  EXPECT_EQ(p->GetMeldTileIndex(0), 0);
  // The tile's picture index is not the row number: row 1 gives 2, and row 2 gives 5.
  EXPECT_EQ(p->GetMeldTileIndex(1), 2);
  p->AddMeld(mtKings, 0, true);
  EXPECT_EQ(p->GetMeldTileIndex(2), 5);
  EXPECT_TRUE(g.HasBigMeld(p));
}

// The meld of a later turn takes the never-melded twin of a melded card, so
// that it shows something new: kings around (80) and a pinochle (40); the
// king of spades drawn goes into the spade marriage (20) beside the queen
// of the pinochle; with the king of the kings played, the queen drawn next
// has no free king to marry (140 in all).
TEST_F(PinochleTest, TwoHandMeldsTakeTheNeverMeldedTwin) {
  Start(PGT_TWOHANDPINOCHLE, DIAMONDS);
  PinochlePlayer* p = game.players[1].get();
  Give(1, "KC KD KH KS QS JD 9C 9H");
  EXPECT_EQ(game.ai->MeldNext(p), 80);
  EXPECT_EQ(game.ai->MeldNext(p), 40);
  PinochleCard* aroundKing = Card(1, "KS");
  Give(1, "KS");
  // The hand may place the new king before or after the old one, so the two are told apart by
  // pointer.
  PinochleCard* drawnKing = Card(1, "KS", 0) == aroundKing ? Card(1, "KS", 1) : Card(1, "KS", 0);
  EXPECT_EQ(game.ai->MeldNext(p), 20);
  EXPECT_TRUE(drawnKing->sequenceUsed) << "the marriage takes the king never melded";
  EXPECT_FALSE(aroundKing->sequenceUsed);
  // Once this king is played, the one left in the hand is the drawn king, already used in the
  // marriage. The queen drawn next finds no partner.
  p->PlayCard(aroundKing);
  p->cardPlayed = nullptr;
  Give(1, "QS");
  EXPECT_EQ(game.ai->MeldNext(p), 0);
  EXPECT_EQ(game.ScoreMeldListForPlayer(p), 140);
}

// Its kin: each two-hand meld of kings, queens, a pinochle or a marriage
// holds a card never melded, taken in place of a melded twin, and is not
// made when every card it could take was melded before.
TEST_F(PinochleTest, TwoHandMeldsOfMeldedCardsNeedOneNew) {
  // In the last case the four earlier melds are the marriages in clubs, hearts and spades and the
  // pinochle. All three queens are then used, and the drawn queen of diamonds is the new card that
  // allows queens around for 60.
  struct Case {
    const char* what;
    const char* hand;
    int earlier;  // melds made before, one a turn
    const char* drawn;
    int points;
  } const cases[] = {
      {"a king of the kings and the queen of the pinochle", "KC KD KH KS QS JD", 2, "9C", 0},
      {"the same with the king's twin drawn", "KC KD KH KS QS JD", 2, "KS", 20},
      {"the same with the queen's twin drawn", "KC KD KH KS QS JD", 2, "QS", 20},
      {"a king of the kings and a queen drawn", "KC KD KH KS", 1, "QS", 20},
      {"the pinochle of the queens' and the jacks' cards", "QC QD QH QS JC JD JH JS", 2, "9C", 0},
      {"the same with the jack's twin drawn", "QC QD QH QS JC JD JH JS", 2, "JD", 40},
      {"queens of the pinochle and the marriages, and one drawn", "KC QC KH QH KS QS JD", 4, "QD", 60},
  };
  for (const Case& c : cases) {
    Start(PGT_TWOHANDPINOCHLE, DIAMONDS);
    PinochlePlayer* p = game.players[1].get();
    Give(1, c.hand);
    for (int i = 0; i < c.earlier; ++i) EXPECT_GT(game.ai->MeldNext(p), 0) << c.what << " " << i;
    Give(1, c.drawn);
    // Numbers are noted by position after the draw, so the check below depends on MeldNext leaving
    // the order of the hand alone.
    std::vector<int16_t> before;
    for (const PinochleCard* card : p->hand->Cards()) before.push_back(card->meldId);
    // Numbers above this one belong to the meld made next. A card that has such a number now and
    // had 0 before is the new card the rule asks for.
    const int group = p->hand->meldGroupCount;
    EXPECT_EQ(game.ai->MeldNext(p), c.points) << c.what;
    if (c.points == 0) continue;
    bool fresh = false;
    for (size_t i = 0; i < before.size(); ++i)
      if (p->hand->Cards()[i]->meldId > group && before[i] == 0) fresh = true;
    EXPECT_TRUE(fresh) << c.what << ": the meld holds a card never melded";
  }
}

// The person's own choice stands: a marriage raised from two melded cards
// is no meld though a new twin lies in the hand; with the twin raised it is.
TEST_F(PinochleTest, APersonsTwoHandMeldOfMeldedCardsIsNone) {
  Start(PGT_TWOHANDPINOCHLE, DIAMONDS);
  PinochlePlayer* p = game.players[0].get();
  Give(0, "KC KD KH KS QS JD");
  // Takes the cards themselves and not their codes, since the test must choose between two kings
  // of spades.
  auto select = [&](std::initializer_list<PinochleCard*> cards) {
    p->SetSelected(false);
    for (PinochleCard* card : cards) card->selected = true;
  };
  select({Card(0, "KC"), Card(0, "KD"), Card(0, "KH"), Card(0, "KS")});
  EXPECT_EQ(game.ai->MeldNext(p), 80);
  select({Card(0, "QS"), Card(0, "JD")});
  EXPECT_EQ(game.ai->MeldNext(p), 40);
  PinochleCard* melded = Card(0, "KS");
  Give(0, "KS");
  PinochleCard* drawn = Card(0, "KS", 0) == melded ? Card(0, "KS", 1) : Card(0, "KS", 0);
  // This king lies in kings around and the queen in the pinochle. The finder may swap in a fresh
  // twin for a computer's seat, but must not do so for cards the person picked.
  select({melded, Card(0, "QS")});
  EXPECT_EQ(game.ai->MeldNext(p), 0);
  select({drawn, Card(0, "QS")});
  EXPECT_EQ(game.ai->MeldNext(p), 20);
  EXPECT_TRUE(drawn->sequenceUsed);
}
