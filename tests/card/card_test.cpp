// Card codes, their text, card arrays, trick comparisons and the deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Card/card.h"
#include "Card/cardtext.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/stringtable.h"

namespace {

// Assertions logged since the fixture began.
class CardTest : public ::testing::Test {
 protected:
  // Keeping the log's length at the start lets Log() return just the text written since, so an
  // assertion logged by an earlier test can neither satisfy nor spoil this one.
  void SetUp() override { m_nLogStart = host::Headless().DebugText().size(); }
  std::string Log() const { return host::Headless().DebugText().substr(m_nLogStart); }
  // The log is not cleared within a test. A check that nothing asserted must therefore stand
  // before the first step that is meant to assert, and a longer text pins down one particular
  // assertion.
  bool Asserted(const std::string& text = "Assert:") const { return Log().find(text) != std::string::npos; }

  size_t m_nLogStart = 0;
};

// The case of an ace matters: "AS" gives rank 14 and "aS" rank 1, which are different codes, so
// the letter must match the kind of ace the deck under test holds.
CardCode C(const char* text) {
  int rank = 0, suit = 0;
  ParseCardCode(text, 0, rank, suit);
  return MakeCard(rank, suit);
}

// Ranks 1 and 14 both print as A, so comparing texts cannot tell a low ace from a high one; tests
// that care compare codes.
std::string Text(CardCode card) {
  if (card == EMPTY_CARD) return "--";
  char buffer[8];
  FormatCardCode(buffer, GetRank(card), GetSuit(card), false);
  return buffer;
}

// Runs through all count slots and does not stop at an empty one, so the expected strings show
// where the gaps lie.
std::string Texts(const CardCode* cards, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += (i ? " " : "") + Text(cards[i]);
  return out;
}

TEST_F(CardTest, CodesAndShortCodes) {
  // 1036 is 4 * 256 + 12: the suit, 4, stands above the low byte that holds the rank, 12.
  EXPECT_EQ(MakeCard(QUEEN, SPADES), 1036);
  EXPECT_EQ(GetRank(1036), QUEEN);
  EXPECT_EQ(GetSuit(1036), SPADES);
  EXPECT_EQ(ChangeRank(MakeCard(QUEEN, SPADES), TWO), MakeCard(TWO, SPADES));
  EXPECT_TRUE(IsBlack(MakeCard(2, CLUBS)));
  EXPECT_TRUE(IsRed(MakeCard(2, DIAMONDS)));
  // Ranks 1 and 14 share the letter A and rank 15 is Jo. Suits 5 and 6 have letters of their own,
  // T and E, while a suit without a letter, such as 0 or 9, leaves the rank alone.
  struct Case {
    int rank, suit;
    const char* text;
  } cases[] = {{12, 4, "QS"}, {10, 3, "10H"}, {1, 1, "AC"},  {14, 1, "AC"}, {15, 1, "JoC"},
               {11, 2, "JD"}, {13, 6, "KE"},  {7, 5, "7T"},  {2, 0, "2"},   {9, 9, "9"}};
  for (const Case& c : cases) {
    char buffer[8];
    FormatCardCode(buffer, c.rank, c.suit, false);
    EXPECT_STREQ(buffer, c.text) << c.rank << "/" << c.suit;
  }
  // A rank no deck has still fits the five-character buffer.
  char buffer[5];
  // The rank is cut to its first three digits: 123, the suit letter and the closing null fill the
  // five bytes exactly.
  FormatCardCode(buffer, 12345, SPADES, false);
  EXPECT_STREQ(buffer, "123S");
}

TEST(FillTextFields, FillsTheFieldsInOrderAndReadsNothingMore) {
  struct Case {
    const char* format;
    // An initializer_list only refers to its elements. Bracing the rows straight into a local
    // array keeps those elements alive as long as the array; rows copied into a std::vector would
    // be left with dangling lists.
    std::initializer_list<const char*> fields;
    const char* text;
  };
  // In the row with one field for two %s, the second becomes nothing between its two spaces, hence
  // the double space in the expected text.
  const Case cases[] = {
      {"%s and %s win!", {"Ann", "Bo"}, "Ann and Bo win!"},
      {"Playing to %s", {"7"}, "Playing to 7"},
      {"100%% %s", {"sure"}, "100% sure"},
      // A text with more fields than given leaves the rest empty; a %d, a %n
      // or a stray sign is copied as it stands.
      {"%s %s %d", {"one"}, "one  %d"},
      {"%n 50% off", {"x"}, "%n 50% off"},
      {nullptr, {"x"}, ""},
  };
  // The parentheses are needed because << binds tighter than the conditional operator.
  for (const Case& c : cases) EXPECT_EQ(FillTextFields(c.format, c.fields), c.text) << (c.format ? c.format : "null");
}

TEST(FillNumberFields, FillsTheNumbersInOrderAndReadsNothingMore) {
  struct Case {
    const char* format;
    std::initializer_list<int> numbers;
    const char* text;
  };
  // With the single number 1, the second and third %d vanish but the text around them stays, which
  // leaves two spaces after the comma and one at the end.
  const Case cases[] = {
      {"Hand %d of %d", {3, 10}, "Hand 3 of 10"},
      {"%d%% off", {-5}, "-5% off"},
      // A %d past the numbers stays empty; a %s or a stray sign is copied.
      {"%d, %d and %d", {1}, "1,  and "},
      {"%s at 50% %d", {7}, "%s at 50% 7"},
      {nullptr, {1}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FillNumberFields(c.format, c.numbers), c.text) << (c.format ? c.format : "null");
}

TEST_F(CardTest, CardNameIsLookedUpByItsShortCode) {
  // The string manager keeps the pair and frees it.
  StringManager::Instance().AddPair(strdup("SID_CARD_QS"), strdup("Queen of Spades"));
  // The lookup key is SID_CARD_ followed by the card's short code, so rank 12 of suit 4 finds the
  // pair stored under QS.
  EXPECT_STREQ(GetCardName(QUEEN, SPADES), "Queen of Spades");
}

TEST_F(CardTest, ParseCardCodeReadsTheIndexedCard) {
  // The index counts the cards in the text from 0. An index past the last card, or an empty text,
  // gives 0/0 quietly, whereas a card that cannot be read gives 0/0 and asserts. Other letters
  // serve as ranks too: DH reads as 13 of hearts, and RA as 14 without a suit.
  struct Case {
    const char* text;
    int index, rank, suit;
    bool asserts;
  } cases[] = {
      {"AS 10H JoC", 0, 14, 4, false}, {"AS 10H JoC", 1, 10, 3, false}, {"AS 10H JoC", 2, 15, 1, false},
      {"AS 10H JoC", 3, 0, 0, false},  {"aD", 0, 1, 2, false},          {"RA", 0, 14, 0, false},
      {"CT VE DH", 2, 13, 3, false},   {"9S", 0, 9, 4, false},          {"XX", 0, 0, 0, true},
      {"QX", 0, 0, 0, true},           {"", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    // Each row looks only at the log from here on. Otherwise the assertion of the XX row would
    // still be found in the last row, which expects none.
    size_t before = Log().size();
    // No row expects -7, so a parse that left its outputs unset would fail.
    int rank = -7, suit = -7;
    ParseCardCode(c.text, c.index, rank, suit);
    EXPECT_EQ(rank, c.rank) << c.text << " #" << c.index;
    EXPECT_EQ(suit, c.suit) << c.text << " #" << c.index;
    EXPECT_EQ(Log().find("Assert: FALSE", before) != std::string::npos, c.asserts) << c.text;
  }
}

TEST_F(CardTest, TrickComparisons) {
  // The arguments below are the card, the card it must beat, the suit led and, in the longer form,
  // the trump suit.
  const CardCode twoS = C("2S"), aceH = C("AH"), kingH = C("KH"), tenC = C("10C");
  // The same two cards swap places with the trump suit: the two of spades wins as a trump, and in
  // the next line loses because it is neither trump nor of the suit led.
  EXPECT_TRUE(CardBeatsWithTrump(twoS, aceH, HEARTS, SPADES));
  EXPECT_FALSE(CardBeatsWithTrump(twoS, aceH, HEARTS, CLUBS));
  EXPECT_TRUE(CardBeatsWithTrump(tenC, aceH, HEARTS, CLUBS));
  EXPECT_FALSE(CardBeatsWithTrump(aceH, tenC, HEARTS, CLUBS));
  EXPECT_TRUE(CardBeatsWithTrump(aceH, kingH, HEARTS, SPADES));
  // ANY_SUIT as the trump suit means that there are no trumps, so the ace of the suit led holds.
  EXPECT_FALSE(CardBeatsWithTrump(twoS, aceH, HEARTS, ANY_SUIT));
  EXPECT_TRUE(CardBeats(aceH, kingH, HEARTS));
  EXPECT_FALSE(CardBeats(twoS, kingH, HEARTS));  // no trumps: only the led suit wins
  EXPECT_TRUE(CardBeats(kingH, twoS, HEARTS));
  EXPECT_TRUE(CardBeats(twoS, aceH, ANY_SUIT));  // nothing led: by suit, then rank
}

TEST_F(CardTest, SortsPutEmptySlotsWhereTheyBelong) {
  // An empty slot sorts below every rank, so the descending sort brings it to the front. The two
  // sorts after it keep empty slots at the end, where functions that stop at the first gap need
  // them.
  CardCode descending[] = {C("5C"), EMPTY_CARD, C("9D")};
  SortCardsByRankDescending(descending, 3);
  EXPECT_EQ(Texts(descending, 3), "-- 9D 5C");

  CardCode bySuit[] = {EMPTY_CARD, C("3S"), C("KC"), EMPTY_CARD, C("2C")};
  SortCardsBySuit(bySuit, 5);
  EXPECT_EQ(Texts(bySuit, 5), "2C KC 3S -- --");

  CardCode byRank[] = {C("3S"), EMPTY_CARD, C("3C"), C("2H")};
  SortCardsByRank(byRank, 4);
  EXPECT_EQ(Texts(byRank, 4), "2H 3C 3S --");

  // The games' sort orders, lowest suit first.
  const std::map<int, std::string> orders{{1, "2D 2S 2H 2C"}, {2, "2C 2H 2S 2D"}, {3, "2C 2D 2S 2H"},
                                          {4, "2D 2C 2H 2S"}, {5, "2D 2C 2H 2S"}, {0, "2C 2D 2H 2S"}};
  // The four cards share one rank, so the result shows the suit order alone. Order 0 follows the
  // suit numbers: clubs 1, diamonds 2, hearts 3, spades 4.
  for (const auto& [order, expected] : orders) {
    // The array is made anew for each order, so no sort starts from the result of the one before.
    CardCode cards[] = {C("2H"), C("2S"), C("2C"), C("2D")};
    SortCards(cards, 4, order);
    EXPECT_EQ(Texts(cards, 4), expected) << order;
  }
}

TEST_F(CardTest, InsertingAndRemoving) {
  CardCode full[] = {C("2C"), C("3C"), C("4C"), C("5C")};
  InsertCardAt(full, 4, C("AS"), 1);
  EXPECT_EQ(Texts(full, 4), "2C AS 3C 4C");  // the fourth card dropped off

  // The steps from here to the end of the test work on this one array, so each expected text
  // depends on the steps before it.
  CardCode cards[] = {C("2C"), C("9C"), EMPTY_CARD, EMPTY_CARD, EMPTY_CARD};
  EXPECT_EQ(RemoveCard(cards, 5, C("AS")), 5);
  EXPECT_EQ(Texts(cards, 5), "2C 9C -- -- --");
  // The five of hearts goes between the two and the nine by rank alone, whatever the suits; the
  // king inserted next then breaks the rank order on purpose of its given neighbor.
  InsertCardByRank(cards, 5, C("5H"));
  InsertCardAfter(cards, 5, C("KD"), C("2C"));
  EXPECT_EQ(Texts(cards, 5), "2C KD 5H 9C --");
  InsertCardAfter(cards, 5, C("4D"), C("7S"));  // not there: the first empty slot
  EXPECT_EQ(Texts(cards, 5), "2C KD 5H 9C 4D");
  EXPECT_FALSE(Asserted());

  // A full array takes nothing more, sorted or not.
  InsertCardByRank(cards, 5, C("3H"));
  AddCard(cards, 5, C("3H"));
  EXPECT_EQ(Texts(cards, 5), "2C KD 5H 9C 4D");
  EXPECT_TRUE(Asserted("Assert: false"));

  // The king stood at place 1, so the result is not a place: 0 means the card was found and
  // removed, while the absent ace above returned the array's size, 5.
  EXPECT_EQ(RemoveCard(cards, 5, C("KD")), 0);
  // Removal closes the gap, which keeps the cards together at the front and the empty slots behind
  // them.
  EXPECT_EQ(Texts(cards, 5), "2C 5H 9C 4D --");
  EXPECT_EQ(GetLastCard(cards, 5), C("4D"));
  EXPECT_EQ(GetSecondLastCard(cards, 5), C("9C"));
  // Popping also empties the card's slot, so the count below falls from 4 to 3.
  EXPECT_EQ(PopLastCard(cards, 5), C("4D"));
  EXPECT_EQ(CountCards(cards), 3);
}

TEST_F(CardTest, SearchesAndCountsStopAtTheFirstEmptySlot) {
  // The ace of spades behind the gap is there to be missed: finding or counting it would show that
  // a search ran past the empty slot.
  CardCode cards[] = {C("2C"), C("KC"), C("KH"), C("JoC"), EMPTY_CARD, C("AS")};
  EXPECT_EQ(FindCard(cards, 6, KING, ANY_SUIT), 1);
  EXPECT_EQ(FindCard(cards, 6, ACEHIGH, SPADES), -1);
  EXPECT_TRUE(HasCardCode(cards, 6, C("KH")));
  // The joker's code carries the suit clubs, yet it is left out here. The sum of ranks further
  // down does include it, with its rank of 15.
  EXPECT_EQ(CountCardsOfSuit(cards, 6, CLUBS), 2);
  EXPECT_EQ(CountCardsOfSuit(cards, 6, ANY_SUIT), 4);  // the joker counts with any suit
  EXPECT_EQ(CountCardsOfRank(cards, 6, KING), 2);
  EXPECT_EQ(SumRanksOfSuit(cards, 6, CLUBS), 2 + 13 + 15);
  // The range includes the two kings; the joker, at 15, lies just above it.
  EXPECT_EQ(CountCardsInRange(cards, 6, ANY_SUIT, 10, 14), 2);
  EXPECT_FALSE(Asserted());
  // Looking for the empty code fails even though the array holds one, so an empty slot never
  // passes for a card.
  EXPECT_FALSE(HasCardCode(cards, 6, EMPTY_CARD));
  CardCode none[] = {EMPTY_CARD};
  EXPECT_EQ(GetLastCard(none, 1), EMPTY_CARD);
  EXPECT_TRUE(Asserted("Assert: false"));
}

TEST_F(CardTest, RankByPlace) {
  CardCode cards[] = {C("5C"), EMPTY_CARD, C("3C")};
  // Places count from 1. Unlike the searches above, these functions step over a gap: the three
  // behind the empty slot is the lowest, which makes the five the second lowest.
  EXPECT_EQ(GetNthLowestRankOfSuit(2, cards, 3, CLUBS), 5);
  EXPECT_EQ(GetLowestRankOfSuit(cards, 3, CLUBS), 3);
  EXPECT_EQ(GetHighestRankOfSuit(cards, 3, CLUBS), 5);
  EXPECT_EQ(GetNthHighestRankOfSuit(3, cards, 3, CLUBS), 0);
  EXPECT_EQ(GetHighestRankOfSuit(cards, 3, HEARTS), 0);
  EXPECT_FALSE(Asserted());
  // Place 0 breaks the precondition and asserts. Asking for a third card where there are two
  // merely gives 0.
  EXPECT_EQ(GetNthHighestRankOfSuit(0, cards, 3, CLUBS), 0);
  EXPECT_TRUE(Asserted("Assert: n > 0"));
}

TEST_F(CardTest, RankByPlaceReadsNoMoreThanItsScratch) {
  std::vector<CardCode> many(2000, C("2C"));
  many[1500] = C("AC");  // beyond the 1,024 codes that are read
  // Had slot 1500 been read, the answer would be 14; the two shows that the count is cut as well
  // as asserted on.
  EXPECT_EQ(GetHighestRankOfSuit(many.data(), 2000, CLUBS), TWO);
  EXPECT_TRUE(Asserted("Assert: maxCount <= MAX_DECK_SIZE"));
}

TEST_F(CardTest, DeckTypes) {
  // The index probes a seam: 13 is the second suit's first card and 52 the second pack's. Pinochle
  // has six ranks in four suits, 24 codes twice over, and its place 1 repeats 9C because the
  // copies lie side by side.
  struct Case {
    int type, count;
    const char* first;
    const char* last;
    int index;
    const char* atIndex;
    int distinct;  // different codes
  } cases[] = {
      {DECK_STANDARD, 52, "2C", "AS", 13, "2D", 52},     {DECK_ACES_LOW, 52, "aC", "KS", 13, "aD", 52},
      {DECK_DOUBLE_LOW, 104, "aC", "KS", 52, "aC", 52},  {DECK_OLD_MAID, 41, "aC", "JoC", 39, "10S", 41},
      {DECK_CANASTA, 108, "2C", "JoD", 52, "JoC", 54},   {DECK_SKAT, 32, "7C", "AS", 8, "7D", 32},
      {DECK_CROOK, 40, "aC", "10S", 10, "aD", 40},       {DECK_DOUBLE, 104, "2C", "AS", 52, "2C", 52},
      {DECK_FOUR_LOW, 208, "aC", "KS", 156, "aC", 52},   {DECK_SIX_LOW, 312, "aC", "KS", 260, "aC", 52},
      {DECK_EIGHT_LOW, 416, "aC", "KS", 415, "KS", 52},  {DECK_TWO_JOKERS, 54, "2C", "JoD", 52, "JoC", 54},
      {DECK_PIQUET, 32, "7C", "AS", 8, "7D", 32},        {DECK_PINOCHLE, 48, "9C", "AS", 1, "9C", 24},
  };
  for (const Case& c : cases) {
    LogicalDeck deck;
    deck.Build(c.type);
    EXPECT_EQ(deck.GetCount(), c.count) << c.type;
    // The top is the index of the card dealt next, so a fresh deck starts at its last card.
    EXPECT_EQ(deck.GetTop(), c.count - 1) << c.type;
    EXPECT_EQ(deck.GetCard(0), C(c.first)) << c.type;
    EXPECT_EQ(deck.GetCard(c.count - 1), C(c.last)) << c.type;
    EXPECT_EQ(deck.GetCard(c.index), C(c.atIndex)) << c.type;
    std::vector<CardCode> cards;
    for (int i = 0; i < c.count; ++i) cards.push_back(deck.GetCard(i));
    // std::unique drops only neighboring equals, so the codes must be sorted before the different
    // ones can be counted.
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(std::unique(cards.begin(), cards.end()) - cards.begin(), c.distinct) << c.type;
  }
  LogicalDeck canasta;
  canasta.Build(DECK_CANASTA);
  EXPECT_EQ(canasta.GetCard(52), MakeCard(JOKER, CLUBS));  // the 53rd and 54th cards
  EXPECT_EQ(canasta.GetCard(53), MakeCard(JOKER, DIAMONDS));
  LogicalDeck joker;
  joker.Build(DECK_ONE_JOKER);
  EXPECT_EQ(joker.GetCount(), 53);
  EXPECT_EQ(joker.GetCard(52), MakeCard(JOKER, ANY_SUIT));
  LogicalDeck tarot;
  tarot.Build(DECK_TAROT);
  // 78 is four suits of 14, then 21 cards of suit 5 at places 56 to 76, and one card of suit 6 at
  // place 77.
  EXPECT_EQ(tarot.GetCount(), 78);
  EXPECT_EQ(tarot.GetCard(13), MakeCard(ACEHIGH, CLUBS));  // both aces in each suit
  EXPECT_EQ(tarot.GetCard(56), MakeCard(1, 5));
  EXPECT_EQ(tarot.GetCard(76), MakeCard(21, 5));
  EXPECT_EQ(tarot.GetCard(77), MakeCard(1, 6));
  EXPECT_FALSE(Asserted());

  // Numbers that name no deck leave it empty but usable.
  for (int type : {9, 10, 11, 19, -1}) {
    LogicalDeck bad;
    bad.Build(type);
    EXPECT_EQ(bad.GetCount(), 0);
    EXPECT_TRUE(bad.IsEmpty());
  }
  EXPECT_TRUE(Asserted("Assert: false"));
}

// The debug deal moves the cards the settings name to where the deal hands
// them out, from the top down.
TEST_F(CardTest, DebugDealArrangesNamedCards) {
  // The key is the prefix passed to the deal, then Hand and the hand's number from 0.
  const std::map<std::string, std::string> settings = {{"TestHand0", "QS 2D"}, {"TestHand1", "AS"},
                                                       {"TestHand2", "XX 5H"}};
  auto read = [&](const char* key) {
    auto it = settings.find(key);
    return it == settings.end() ? std::string() : it->second;
  };
  LogicalDeck deck;
  deck.Build(DECK_ACES_LOW);
  deck.Shuffle(true);
  // In a round robin, card i of hand h lies at 51 - (3 * i + h): the 2D of hand 0 at 48 and the 5H
  // of hand 2 at 46. The shuffle before it shows that this does not depend on where the cards lay.
  deck.ArrangeFromSettings(3, 2, "Test", true, read);
  // Round robin: hands 0, 1, 2 take places 51, 50, 49, then 48, 47, 46. The
  // high ace of the setting is the deck's low ace; a card not understood
  // leaves its place as it was.
  EXPECT_EQ(deck.GetCard(51), C("QS"));
  EXPECT_EQ(deck.GetCard(50), MakeCard(ACELOW, SPADES));
  EXPECT_EQ(deck.GetCard(48), C("2D"));
  EXPECT_EQ(deck.GetCard(46), C("5H"));
  // Hand by hand the place is 51 - (2 * h + i), so the 2D moves to 50 while the 5H comes to 46
  // again.
  deck.ArrangeFromSettings(3, 2, "Test", false, read);
  // Hand by hand: hand 0 places 51 and 50, hand 1 49 and 48, hand 2 47, 46.
  EXPECT_EQ(deck.GetCard(51), C("QS"));
  EXPECT_EQ(deck.GetCard(50), C("2D"));
  EXPECT_EQ(deck.GetCard(46), C("5H"));
  // Cards are swapped into place, so two arrangements must still leave 52 different codes.
  std::vector<CardCode> cards;
  for (int i = 0; i < 52; ++i) cards.push_back(deck.GetCard(i));
  std::sort(cards.begin(), cards.end());
  EXPECT_EQ(std::unique(cards.begin(), cards.end()) - cards.begin(), 52);
}

TEST_F(CardTest, DebugDealTakesFiveHandsHereAndSixAtTheCasino) {
  auto none = [](const char*) { return std::string(); };
  LogicalDeck deck;
  deck.Build(DECK_ACES_LOW);
  deck.ArrangeFromSettings(5, 2, "Test", true, none);
  // The last argument raises the limit of hands, which is 5 when it is left out; the same six
  // hands assert below without it.
  deck.ArrangeFromSettings(6, 2, "Test", true, none, 6);
  EXPECT_FALSE(Asserted());
  deck.ArrangeFromSettings(6, 2, "Test", true, none);
  EXPECT_TRUE(Asserted("Assert: nHands <= 5"));
  deck.ArrangeFromSettings(7, 2, "Test", true, none, 6);
  EXPECT_TRUE(Asserted("Assert: nHands <= 6"));
}

TEST_F(CardTest, MoveCardToSwapsFromBelowOnly) {
  LogicalDeck deck;
  deck.Build(DECK_ACES_LOW);
  EXPECT_TRUE(deck.MoveCardTo(C("KS"), 0) == false);  // the king of spades lies above place 0
  EXPECT_TRUE(Log().find("problem arranging deck") != std::string::npos);
  // The ace comes from place 0 and the king goes there in exchange, which also shows that the
  // failed move above changed nothing.
  EXPECT_TRUE(deck.MoveCardTo(C("aC"), 51));
  EXPECT_EQ(deck.GetCard(51), C("aC"));
  EXPECT_EQ(deck.GetCard(0), C("KS"));
  EXPECT_FALSE(deck.MoveCardTo(C("aC"), 52));
  EXPECT_TRUE(Asserted("(0<=pos) && (pos<numCards)"));
}

TEST_F(CardTest, DealingGoesFromTheEndAndStopsPastTheStart) {
  LogicalDeck deck;
  deck.Build(DECK_SKAT);
  EXPECT_EQ(deck.DealCard(), C("AS"));
  EXPECT_EQ(deck.DealCard(), C("KS"));
  // Setting the top to 0 leaves one card to deal, the first in the deck, without dealing those
  // between.
  deck.SetTop(0);
  EXPECT_EQ(deck.DealCard(), C("7C"));
  EXPECT_TRUE(deck.IsEmpty());
  EXPECT_FALSE(Asserted());
  EXPECT_EQ(deck.DealCard(), EMPTY_CARD);
  EXPECT_TRUE(Asserted("Assert: FALSE"));
  // Shuffling puts the dealt cards back into play: the top returns to 31, the last of 32 places.
  deck.Shuffle(true, nullptr);
  EXPECT_EQ(deck.GetTop(), 31);
}

// The relative order of four marked cards after a shuffle is one of 24
// orders, each equally likely; a chi-square test over many seeded shuffles
// (23 degrees of freedom, 0.1% critical value 49.73).
TEST_F(CardTest, ShuffleGivesEveryOrderEvenly) {
  // The fixed seed gives the same shuffles in each run, so the result cannot vary by chance.
  Random random(12345);
  LogicalDeck deck;
  deck.Build(DECK_STANDARD);
  // These are high aces, as the standard deck holds; low ones would match no card and leave the
  // order empty.
  const CardCode marked[4] = {C("AC"), C("AD"), C("AH"), C("AS")};
  std::map<std::string, int> counts;
  constexpr int TRIALS = 24000;
  for (int trial = 0; trial < TRIALS; ++trial) {
    deck.Shuffle(true, &random);
    // One digit per marked card in the order met: clubs, spades, diamonds, hearts reads 0312.
    std::string order;
    for (int i = 0; i < deck.GetCount(); ++i)
      for (int m = 0; m < 4; ++m)
        if (deck.GetCard(i) == marked[m]) order += static_cast<char>('0' + m);
    ++counts[order];
  }
  // An order that never came up has no entry and would add nothing to the sum below, so all 24
  // must be present first.
  ASSERT_EQ(counts.size(), 24u);
  // 1,000 shuffles are expected per order; one seen 1,050 times adds 50 * 50 / 1000 = 2.5 to the
  // sum.
  const double expected = TRIALS / 24.0;
  double chiSquare = 0;
  for (const auto& [order, n] : counts) chiSquare += (n - expected) * (n - expected) / expected;
  EXPECT_LT(chiSquare, 49.73);
}

TEST_F(CardTest, ShuffleCardsKeepsTheCards) {
  CardCode cards[] = {C("2C"), C("3C"), C("4C"), C("5C"), C("6C")};
  ShuffleCards(cards, 5);
  // Sorting undoes the shuffle, so the test checks which cards are there and not their order,
  // which may by chance be unchanged.
  std::sort(cards, cards + 5);
  EXPECT_EQ(Texts(cards, 5), "2C 3C 4C 5C 6C");
}

}  // namespace
