// The match record: its layout, a damaged record refused; and the turn rules
// the record carries (the up-card offer, draws, discards, knocks).
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>

#include "kivlib/platform/recordstream.h"
#include "tests/card/gin/gintesting.h"

namespace {

using gintest::Card;
using gintest::GinTest;

// Sync serves for reading as well as writing, so it needs a record it may change. Taking a copy
// lets callers pass a const one and leaves theirs untouched.
std::string Bytes(GinStateRecord record) {
  RecordStream out;
  record.Sync(out);
  return out.Bytes();
}

// Joins the bytes lowest first. Each goes through uint8_t because a negative char would spread its
// sign over the higher bytes, and the top one is widened to uint32_t so that its shift can reach
// the sign bit. FD FF FF FF comes back as -3.
int32_t Int32At(const std::string& b, size_t at) {
  return static_cast<int32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                              static_cast<uint8_t>(b[at + 2]) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}
// The two bytes are joined as an int, so the cast to 16 bits is what restores a negative value: FF
// FF is 65535 before it and -1 after.
int16_t Int16At(const std::string& b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

TEST_F(GinTest, RecordFieldsStandAtTheirOffsets) {
  Deal("AC 2C 3C 4D 5D 6D 7S 8S 9S 10S", "KH KD QH QC JD 9H 9C 2H 5H 4H", "6C");
  GinStateRecord& r = Rec();
  r.matchesStarted = 7;
  r.knocker = 1;
  r.awaitingUpCard = true;
  r.chatEvent = GIN_CHAT_KNOCK;
  r.pauseDone = true;
  r.seats[1].spadeDoubling = -3;
  r.seats[1].takenFromDiscards[0] = Card("QC");
  r.seats[1].ownDiscards[0] = Card("6C");
  r.seats[1].lastDrawn = Card("QC");
  r.seats[1].knockTarget = 4;
  const std::string b = Bytes(r);
  ASSERT_EQ(b.size(), GinStateRecord::SIZE);
  EXPECT_EQ(Int32At(b, 0), 7);
  EXPECT_EQ(Int32At(b, 12), 3);    // turn
  EXPECT_EQ(Int32At(b, 28), 10);   // knock value
  EXPECT_EQ(Int32At(b, 32), 1);    // knocker
  EXPECT_EQ(b[38], 1);
  EXPECT_EQ(Int32At(b, 40), GIN_CHAT_KNOCK);
  // A card takes two bytes, so the 52 slots of the stock fill 48 to 151 and the next array starts
  // at 152.
  EXPECT_EQ(Int16At(b, 48), Card("4C"));  // the stock's first card
  EXPECT_EQ(Int16At(b, 152), Card("6C"));
  EXPECT_EQ(Int16At(b, 256), Card("6C"));
  EXPECT_EQ(b[261], 1);
  // The block of seat 1 starts here, and the offsets below count from it. The 11 slots of the hand
  // take bytes 60 to 81; the 52 of ownDiscards take 104 to 207, which puts lastDrawn at 208.
  const size_t seat = 480;
  EXPECT_EQ(Int32At(b, seat + 56), -3);
  EXPECT_EQ(Int16At(b, seat + 60), Card("KH"));
  EXPECT_EQ(Int16At(b, seat + 82), Card("QC"));
  EXPECT_EQ(Int16At(b, seat + 104), Card("6C"));
  EXPECT_EQ(Int16At(b, seat + 208), Card("QC"));
  EXPECT_EQ(Int32At(b, seat + 212), 4);

  // Reading the bytes and writing them again must give the same string, which also covers the
  // fields that have no offset check above.
  GinStateRecord back;
  RecordStream in(b);
  back.Sync(in);
  ASSERT_FALSE(in.Failed());
  EXPECT_EQ(Bytes(back), b);
}

TEST_F(GinTest, DamagedRecordsAreRefused) {
  Deal("AC 2C 3C 4D 5D 6D 7S 8S 9S 10S", "KH KD QH QC JD 9H 9C 2H 5H 4H", "6C");
  const GinStateRecord good = Rec();
  ASSERT_TRUE(good.IsValid());
  // Before the deal nothing is anywhere.
  EXPECT_TRUE(GinStateRecord().IsValid());
  const std::function<void(GinStateRecord&)> damages[] = {
      [](GinStateRecord& r) { r.seats[0].hand[0] = r.seats[1].hand[0]; },     // a card twice
      [](GinStateRecord& r) { r.stock[CountGinCards(r.stock, 52) - 1] = 0; },  // a card missing
      [](GinStateRecord& r) { r.seats[0].hand[3] = EMPTY_CARD; },              // a gap in the hand
      [](GinStateRecord& r) { r.seats[0].hand[0] = MakeCard(ACEHIGH, CLUBS); },
      [](GinStateRecord& r) { r.dealer = 2; },
      [](GinStateRecord& r) { r.currentSeat = -1; },
      [](GinStateRecord& r) { r.knocker = 5; },
      [](GinStateRecord& r) { r.knockValue = 11; },
      [](GinStateRecord& r) { r.chatEvent = 1; },
      [](GinStateRecord& r) { r.chatSeat = 2; },
      [](GinStateRecord& r) { r.turn = -4; },
      [](GinStateRecord& r) { r.seats[1].takenFromDiscards[0] = MakeCard(3, 9); },
  };
  // Each damage goes alone into a fresh copy of the valid record, so a refusal has one cause. It
  // must be noticed twice: by IsValid in memory, and by Sync, which fails the stream on reading
  // the bytes.
  for (size_t i = 0; i < std::size(damages); ++i) {
    GinStateRecord bad = good;
    damages[i](bad);
    EXPECT_FALSE(bad.IsValid()) << "damage " << i;
    GinStateRecord back;
    const std::string bytes = Bytes(bad);  // the stream reads it in place
    RecordStream in(bytes);
    back.Sync(in);
    EXPECT_TRUE(in.Failed()) << "damage " << i;
  }
  GinStateRecord back;
  // The block of seat 1 starts at 480, so 600 bytes end 120 into it, in the middle of ownDiscards.
  // All that is left is good data; only the length is wrong.
  const std::string cut = Bytes(good).substr(0, 600);
  RecordStream shortRecord(cut);
  back.Sync(shortRecord);
  EXPECT_TRUE(shortRecord.Failed());
}

TEST_F(GinTest, UpCardOfferAndTurns) {
  // Dealer 1: seat 0 acts first.
  Deal("AC 2C 3C 4D 5D 6D 7S 8S 9S 10S", "KH KD QH QC JD 9H 9C 2H 5H 4H", "6C", 1);
  Rec().currentSeat = 0;
  const GinStateRecord before = Rec();
  // A refused draw returns EMPTY_CARD and asserts. Comparing the whole record as bytes shows that
  // neither a card nor the turn moved.
  EXPECT_EQ(m_oState.DrawFromStock(0), EMPTY_CARD);
  EXPECT_TRUE(Asserted());
  EXPECT_EQ(Bytes(Rec()), Bytes(before));

  m_oState.Pass(0);
  EXPECT_EQ(Rec().turn, 2);
  EXPECT_EQ(Rec().currentSeat, 1);
  // The second pass closes the offer: the turn goes from 2 to 3 and seat 0 acts again, now with
  // the stock open.
  m_oState.Pass(1);
  EXPECT_EQ(Rec().turn, 3);
  EXPECT_EQ(Rec().currentSeat, 0);
  const GinStateRecord third = Rec();
  m_oState.Pass(0);  // no more passing
  EXPECT_EQ(Bytes(Rec()), Bytes(third));
  const CardCode top = m_oState.GetTopStock();
  EXPECT_EQ(m_oState.DrawFromStock(0), top);
  // Slots 0 to 9 hold the ten dealt cards; the drawn one waits in the eleventh, slot 10.
  EXPECT_EQ(Rec().seats[0].hand[10], top);
  EXPECT_EQ(Rec().seats[0].lastDrawn, top);
}

TEST_F(GinTest, TakingTheUpCardAtOnceSkipsTheDealersOffer) {
  Deal("AC 2C 3C 4D 5D 6D 7S 8S 9S 10S", "KH KD QH QC JD 9H 9C 2H 5H 4H", "6C", 1);
  Rec().currentSeat = 0;
  EXPECT_EQ(m_oState.DrawFromDiscards(0), Card("6C"));
  // The turn goes from 1 straight to 3, because turn 2 would offer the dealer a card that is
  // already gone. Seat 0 still has to discard, and that discard starts turn 4.
  EXPECT_EQ(Rec().turn, 3);
  EXPECT_EQ(Rec().seats[0].takenFromDiscards[0], Card("6C"));
  m_oState.Discard(0, Card("10S"), false);
  EXPECT_EQ(Rec().turn, 4);
  EXPECT_EQ(Rec().currentSeat, 1);
  EXPECT_EQ(m_oState.GetTopDiscard(), Card("10S"));
  EXPECT_EQ(Rec().seats[0].ownDiscards[0], Card("10S"));
  EXPECT_FALSE(Asserted());
}

TEST_F(GinTest, KnockNeedsDeadwoodWithinTheKnockValue) {
  Deal("AC 2C 3C 4D 5D 6D 7S 8S 9S QH", "KD 3H QC JD 9H 9C 2H 5H 4H JC", "6C");
  Rec().currentSeat = 0;
  ASSERT_EQ(m_oState.DrawFromStock(0), Card("KS"));
  // Thirty-seven left after throwing the seven: refused, and nothing changes.
  int deadwood = 0;
  // CanKnock counts the ten cards that stay. Without the seven the spade run breaks up, leaving 8
  // + 9 + 10 + 10 = 37; without the king only the queen is left, for 10.
  EXPECT_FALSE(m_oState.CanKnock(0, Card("7S"), &deadwood));
  EXPECT_EQ(deadwood, 37);
  m_oState.Discard(0, Card("7S"), true);
  EXPECT_TRUE(Asserted());
  EXPECT_EQ(Rec().knocker, -1);
  // The refused knock does not throw the card either, so the same turn can go on with another
  // discard.
  EXPECT_EQ(m_oState.CountHand(0), 11);
  // Ten after throwing the king: exactly the knock value.
  EXPECT_TRUE(m_oState.CanKnock(0, Card("KS"), &deadwood));
  EXPECT_EQ(deadwood, 10);
  m_oState.Discard(0, Card("KS"), true);
  EXPECT_EQ(Rec().knocker, 0);
  EXPECT_TRUE(m_oState.IsHandOver());
}

TEST_F(GinTest, SortDrawnCardPutsItInRankOrder) {
  Deal("AC 2C 3C 4D 5D 6D 7S 8S QH KH", "KD 3H QC JD 9H 9C 2H 5H 4H JC", "6C");
  Rec().currentSeat = 0;
  // Put the five of spades on top of the stock.
  const int n = m_oState.CountStock();
  const int at = FindCard(Rec().stock, GIN_DECK_SIZE, FIVE, SPADES);
  // The top of the stock is its last filled slot. Swapping, rather than overwriting, keeps each
  // card in the deck exactly once.
  std::swap(Rec().stock[at], Rec().stock[n - 1]);
  ASSERT_EQ(m_oState.DrawFromStock(0), Card("5S"));
  EXPECT_EQ(Rec().seats[0].hand[10], Card("5S"));
  m_oState.SortDrawnCard(0);
  // The drawn five goes behind the five already held and before the six; the cards above it move
  // up one slot, the king of hearts from 9 to 10.
  EXPECT_EQ(Rec().seats[0].hand[5], Card("5S"));
  EXPECT_EQ(Rec().seats[0].hand[4], Card("5D"));
  EXPECT_EQ(Rec().seats[0].hand[6], Card("6D"));
  EXPECT_EQ(Rec().seats[0].hand[10], Card("KH"));
}

TEST_F(GinTest, MatchStartAsTheRoomSeesIt) {
  m_oHooks.humanSeat = 0;
  // Dealer 1: seat 0, the human, acts on turn 1.
  EXPECT_TRUE(m_oState.IsAtMatchStart());
  m_oState.Pass(0);
  EXPECT_FALSE(m_oState.IsAtMatchStart());
  m_oHooks.humanSeat = -1;
  // With no human seat the start lasts through both offers, so turn 2 still counts; with seat 0 as
  // the human it ended at that seat's pass.
  EXPECT_TRUE(m_oState.IsAtMatchStart());
  m_oState.Pass(1);
  EXPECT_FALSE(m_oState.IsAtMatchStart());
  EXPECT_EQ(m_oHooks.rewardsUnblocked, 1);
}

}  // namespace
