// The computer players' hands: play order, distributions, voids and the
// random redeal of two hands' unplayed cards.
#include <functional>

#include "bridgeaitesting.h"
#include "bridgetesting.h"
#include "shell/util.h"

namespace bridgeaitest {
namespace {

const char* const kHand = "AS KS QS 2H 3H 4H 5D 6D 7D 8C 9C 10C JC";

// A hand of the given suit lengths, spades first.
BridgeAIHand ShapeHand(int spades, int hearts, int diamonds, int clubs) {
  BridgeAIHand hand;
  const int lengths[4] = {spades, hearts, diamonds, clubs};
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 1; rank <= lengths[suit]; ++rank) hand.AddCard(BridgeAICard(*Card::Rank::Find(rank), *Card::SUITS[suit]));
  return hand;
}

std::vector<BridgeAICard> Unplayed(const BridgeAIHand& hand) {
  std::vector<BridgeAICard> cards;
  for (int i = 1; i <= hand.CountUnplayedCards(); ++i) cards.push_back(hand.GetUnplayedCard(i));
  return cards;
}

TEST_F(BridgeAIValues, PlayingKeepsThePlayOrder) {
  BridgeAIHand hand = AIHand(kHand);
  const std::vector<BridgeAICard> cards = AICards(kHand);
  EXPECT_EQ(hand.CountUnplayedCards(), 13);
  hand.PlayCard(cards[4]);
  EXPECT_EQ(hand.GetPlayedCard(1), cards[4]);
  EXPECT_EQ(hand.CountUnplayedCards(), 12);
  EXPECT_EQ(hand.CountPlayedCards(), 1);
  // Only the first unplayed card moved, into the played card's slot.
  std::vector<BridgeAICard> expected = {cards[1], cards[2], cards[3], cards[0]};
  expected.insert(expected.end(), cards.begin() + 5, cards.end());
  EXPECT_EQ(Unplayed(hand), expected);
  // Playing the first unplayed card moves nothing.
  hand.PlayCard(cards[1]);
  EXPECT_EQ(hand.GetPlayedCard(2), cards[1]);
  expected.erase(expected.begin());
  EXPECT_EQ(Unplayed(hand), expected);
  EXPECT_TRUE(hand.ContainsCard(cards[4]));
  EXPECT_EQ(hand.GetPlayedCards().GetCount(), 2);
  EXPECT_EQ(hand.GetUnplayedCards().GetCount(), 11);
  EXPECT_EQ(hand.CountUnplayedCardsInSuit(Card::SpadesSuit), 2);
  EXPECT_EQ(hand.GetUnplayedCardsInSuit(Card::DiamondsSuit).GetHighestRank(), Card::SevenRank);
  EXPECT_EQ(hand.CountCardsOfRank(Card::KingRank), 1);
  EXPECT_EQ(hand.GetDistribution().GetSuitSize(Card::SpadesSuit), 3);
  hand.UnplayAllCards();
  EXPECT_EQ(hand.CountUnplayedCards(), 13);
  EXPECT_EQ(hand.GetUnplayedCard(1), cards[4]);
  EXPECT_EQ(hand.GetUnplayedCard(2), cards[1]);
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIValues, BalancedShapes) {
  struct Row {
    int s, h, d, c;
    bool balanced;
  };
  const Row rows[] = {{4, 4, 3, 2, true},  {3, 4, 3, 3, true},  {2, 3, 5, 3, true},  {5, 4, 2, 2, false},
                      {6, 3, 2, 2, false}, {4, 4, 4, 1, false}, {1, 3, 4, 5, false}, {7, 2, 2, 2, false},
                      {5, 5, 3, 0, false}, {3, 3, 3, 4, true}};
  for (const Row& row : rows)
    EXPECT_EQ(ShapeHand(row.s, row.h, row.d, row.c).GetDistribution().IsBalanced(), row.balanced)
        << row.s << row.h << row.d << row.c;
  const BridgeAIHandDistribution shape = ShapeHand(5, 4, 3, 1).GetDistribution();
  EXPECT_EQ(shape.GetLongestSize(), 5);
  EXPECT_EQ(shape.GetSecondLongestSize(), 4);
  EXPECT_EQ(shape.GetThirdLongestSize(), 3);
  EXPECT_EQ(shape.GetFourthLongestSize(), 1);
  EXPECT_EQ(shape.GetSuitSize(Card::ClubsSuit), 1);
  EXPECT_EQ(shape.GetSuitSize(Card::HeartsSuit), 4);
  EXPECT_EQ(Asserts(), 0);
  // An unset distribution reports every unset member and gives its -1.
  EXPECT_EQ(BridgeAIHandDistribution().GetLongestSize(), -1);
  EXPECT_EQ(Asserts(), 8);
}

TEST_F(BridgeAIValues, HandLimitsChangeNothing) {
  BridgeAIHand hand = AIHand(kHand);
  hand.PlayCard(AICard("QS"));
  const auto before = Bytes(hand);
  struct Row {
    const char* what;
    std::function<void(BridgeAIHand&)> act;
  };
  const Row rows[] = {
      {"a fourteenth card", [](BridgeAIHand& h) { EXPECT_EQ(h.AddCard(AICard("2S")), 12); }},
      {"a card not held", [](BridgeAIHand& h) { h.PlayCard(AICard("2S")); }},
      {"a card played already", [](BridgeAIHand& h) { h.PlayCard(AICard("QS")); }},
      {"trick 2", [](BridgeAIHand& h) { EXPECT_TRUE(h.GetPlayedCard(2).IsEmpty()); }},
      {"trick 0", [](BridgeAIHand& h) { EXPECT_TRUE(h.GetPlayedCard(0).IsEmpty()); }},
      {"trick 400", [](BridgeAIHand& h) { EXPECT_TRUE(h.GetPlayedCard(400).IsEmpty()); }},
      {"unplayed 13", [](BridgeAIHand& h) { EXPECT_TRUE(h.GetUnplayedCard(13).IsEmpty()); }},
      {"unplayed -1", [](BridgeAIHand& h) { EXPECT_TRUE(h.GetUnplayedCard(-1).IsEmpty()); }},
  };
  for (const Row& row : rows) {
    host::Headless().ClearRecords();
    row.act(hand);
    EXPECT_EQ(Bytes(hand), before) << row.what;
    EXPECT_GE(Asserts(), 1) << row.what;
  }
  // A card already held is refused too.
  BridgeAIHand part = AIHand("AS KS");
  const auto two = Bytes(part);
  EXPECT_EQ(part.AddCard(AICard("KS")), 2);
  EXPECT_EQ(Bytes(part), two);
}

TEST_F(BridgeAIValues, VoidFlags) {
  BridgeAIHandWithVoids hand(AIHand(kHand));
  EXPECT_EQ(hand.CountUnplayedCards(), 13);
  for (const Card::Suit* suit : Card::SUITS) {
    EXPECT_FALSE(hand.IsVoid(*suit));
    hand.SetVoid(*suit, true);
    EXPECT_TRUE(hand.IsVoid(*suit));
    for (const Card::Suit* other : Card::SUITS)
      if (other != suit) {
        EXPECT_FALSE(hand.IsVoid(*other));
      }
    hand.SetVoid(*suit, false);
  }
  EXPECT_EQ(Asserts(), 0);
  // Any other suit number is taken as spades.
  hand.SetVoid(Card::Suit(3), true);
  EXPECT_TRUE(hand.IsVoid(Card::SpadesSuit));
  EXPECT_EQ(Asserts(), 1);
}

// The redeal draws through the program's seeded generator.
class BridgeAIRedeal : public bridgetest::BridgeTable {
 protected:
  // Hands of 13 with the first cards of each played.
  static BridgeAIHandWithVoids Played(const std::string& played, const std::string& unplayed) {
    BridgeAIHandWithVoids hand(AIHand(played + " " + unplayed));
    for (const BridgeAICard& card : AICards(played)) hand.PlayCard(card);
    return hand;
  }

  // Both hands keep their played cards and unplayed counts, no card is lost
  // or doubled, and no hand holds a card of a suit it is void in.
  static void CheckRedeal(const BridgeAIHandWithVoids& a0, const BridgeAIHandWithVoids& b0,
                          const BridgeAIHandWithVoids& a, const BridgeAIHandWithVoids& b) {
    for (auto [before, after] : {std::pair{&a0, &a}, std::pair{&b0, &b}}) {
      ASSERT_EQ(after->CountPlayedCards(), before->CountPlayedCards());
      ASSERT_EQ(after->CountUnplayedCards(), before->CountUnplayedCards());
      for (int t = 1; t <= before->CountPlayedCards(); ++t) ASSERT_EQ(after->GetPlayedCard(t), before->GetPlayedCard(t));
      for (const BridgeAICard& card : Unplayed(*after)) ASSERT_FALSE(after->IsVoid(card.GetSuit()));
    }
    BridgeAICardBag was = a0.GetUnplayedCards();
    was += b0.GetUnplayedCards();
    BridgeAICardBag now = a.GetUnplayedCards();
    now += b.GetUnplayedCards();
    ASSERT_EQ(Bytes(now), Bytes(was));
    ASSERT_EQ(now.GetCount(), a.CountUnplayedCards() + b.CountUnplayedCards());
  }
};

TEST_F(BridgeAIRedeal, VoidsForceTheirCardsOnTheOtherHand) {
  struct Row {
    const char* aPlayed;
    const char* aUnplayed;
    const char* bPlayed;
    const char* bUnplayed;
  };
  const Row rows[] = {
      // B's unplayed cards are all spades and hearts: B takes them back and
      // A keeps its own.
      {"AS KS QH JH 2C 3C", "4C 5C 6C 7D 8D 9D 10D", "2S 3S 4H 5H 6D 2D", "7S 8S 9S 6H 7H 8H 9H"},
      // Two free cards go wherever the draw sends them.
      {"AS KS QH JH 2C 3C", "4C 5C 6C 7D 8D 9D 10D", "2S 3S 4H 5H 6D 2D", "7S 8S 9S 6H 7H JC QD"},
  };
  for (const Row& row : rows) {
    for (int run = 0; run < 50; ++run) {
      BridgeAIHandWithVoids a = Played(row.aPlayed, row.aUnplayed);
      BridgeAIHandWithVoids b = Played(row.bPlayed, row.bUnplayed);
      a.SetVoid(Card::SpadesSuit, true);
      a.SetVoid(Card::HeartsSuit, true);
      const BridgeAIHandWithVoids a0 = a;
      const BridgeAIHandWithVoids b0 = b;
      a.RedealUnplayedCards(b);
      CheckRedeal(a0, b0, a, b);
      const BridgeAICardBag majors = b.GetUnplayedCards();
      for (const BridgeAICard& card : AICards(row.bUnplayed))
        if (card.GetSuit() == Card::SpadesSuit || card.GetSuit() == Card::HeartsSuit) {
          EXPECT_TRUE(majors.ContainsCard(card));
        }
    }
  }
  // With B full after its forced cards, A keeps exactly its own seven.
  BridgeAIHandWithVoids a = Played(rows[0].aPlayed, rows[0].aUnplayed);
  BridgeAIHandWithVoids b = Played(rows[0].bPlayed, rows[0].bUnplayed);
  a.SetVoid(Card::SpadesSuit, true);
  a.SetVoid(Card::HeartsSuit, true);
  a.RedealUnplayedCards(b);
  EXPECT_EQ(Bytes(a.GetUnplayedCards()), Bytes(Played(rows[0].aPlayed, rows[0].aUnplayed).GetUnplayedCards()));
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIRedeal, FreeCardsAreSharedInProportion) {
  // A has 7 unplayed cards and B 8, no voids: each of the 15 cards ends in
  // A with chance 7/15.
  const BridgeAIHandWithVoids a0 = Played("AS KS QS JS 10S 9S", "8S 7S 6S 5S 4S 3S 2S");
  const BridgeAIHandWithVoids b0 = Played("AH KH QH JH 10H", "9H 8H 7H 6H 5H 4H 3H 2H");
  const std::vector<BridgeAICard> pool = AICards("8S 7S 6S 5S 4S 3S 2S 9H 8H 7H 6H 5H 4H 3H 2H");
  constexpr int kRuns = 10000;
  std::vector<int> inA(pool.size());
  for (int run = 0; run < kRuns; ++run) {
    BridgeAIHandWithVoids a = a0;
    BridgeAIHandWithVoids b = b0;
    a.RedealUnplayedCards(b);
    if (run < 200) CheckRedeal(a0, b0, a, b);
    const BridgeAICardBag held = a.GetUnplayedCards();
    for (size_t i = 0; i < pool.size(); ++i) inA[i] += held.ContainsCard(pool[i]) ? 1 : 0;
  }
  const double p = 7.0 / 15.0;
  double chiSquare = 0;
  for (int count : inA) chiSquare += (count - kRuns * p) * (count - kRuns * p) / (kRuns * p * (1 - p));
  // 14 degrees of freedom (the counts add up to 7 per run): 36.1 is the 0.1% tail.
  EXPECT_LT(chiSquare, 36.1);
  EXPECT_EQ(Asserts(), 0);
  // The same seed deals the same again.
  BridgeAIHandWithVoids first[2] = {a0, b0}, second[2] = {a0, b0};
  gApp->m_poRandom->Seed(9);
  first[0].RedealUnplayedCards(first[1]);
  gApp->m_poRandom->Seed(9);
  second[0].RedealUnplayedCards(second[1]);
  EXPECT_EQ(Bytes(first), Bytes(second));
}

TEST_F(BridgeAIRedeal, TenThousandSeededRedealsLoseNoCard) {
  for (int run = 0; run < 10000; ++run) {
    LogicalDeck deck;
    deck.Build(DECK_STANDARD);
    deck.Shuffle(true);
    BridgeAIHandWithVoids a, b;
    for (int i = 0; i < 26; ++i) (i < 13 ? a : b).AddCard(ToAI(deck.DealCard()));
    for (BridgeAIHandWithVoids* hand : {&a, &b}) {
      for (int played = RandomNumber(14); played > 0; --played) hand->PlayCard(hand->GetUnplayedCard(1 + RandomNumber(hand->CountUnplayedCards())));
      // Marks that fit the cards: only suits the hand holds no more of.
      for (const Card::Suit* suit : Card::SUITS)
        if (hand->CountUnplayedCardsInSuit(*suit) == 0 && RandomNumber(2)) hand->SetVoid(*suit, true);
    }
    const BridgeAIHandWithVoids a0 = a;
    const BridgeAIHandWithVoids b0 = b;
    a.RedealUnplayedCards(b);
    CheckRedeal(a0, b0, a, b);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(Asserts(), 0);
}

TEST_F(BridgeAIRedeal, VoidMarksThatDoNotFitLoseNoCard) {
  // A is marked void in spades while it holds three; B has room for two.
  BridgeAIHandWithVoids a = Played("2C 3C 4C 5C 6C 7C 8C 9C 10C JC", "AS KS QS");
  BridgeAIHandWithVoids b = Played("2D 3D 4D 5D 6D 7D 8D 9D 10D JD 2S", "2H 3H");
  a.SetVoid(Card::SpadesSuit, true);
  const BridgeAIHandWithVoids a0 = a;
  const BridgeAIHandWithVoids b0 = b;
  a.RedealUnplayedCards(b);
  EXPECT_EQ(a.CountUnplayedCards(), 3);
  EXPECT_EQ(b.CountUnplayedCards(), 2);
  BridgeAICardBag was = a0.GetUnplayedCards();
  was += b0.GetUnplayedCards();
  BridgeAICardBag now = a.GetUnplayedCards();
  now += b.GetUnplayedCards();
  EXPECT_EQ(Bytes(now), Bytes(was));
  EXPECT_EQ(Asserts(), 1);
}

}  // namespace
}  // namespace bridgeaitest
