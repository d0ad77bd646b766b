// The 5556-byte record: the round trip, the fields at their offsets, and the
// checks a restored record must pass.
#include <cstring>
#include <fstream>
#include <iterator>

#include "kivlib/platform/recordstream.h"
#include "tests/card/canasta/canastatesting.h"
#include "tests/support/roundtrip.h"

namespace canastatest {
namespace {

// Deals a shuffled double pack into a record, then tests how the record is written, read and
// judged. SyncRecord is the adapter the round-trip helpers call. The offset test only writes, and
// looks at the output at literal positions. The validity test starts from a sound deal and spoils
// copies of it one way at a time, and the last test reads a stored file into the fixture's record
// and has the computer player plan from it.
void SyncRecord(RecordStream& stream, CanastaStateRecord& record) { record.Sync(stream); }

// The whole pack dealt as a hand begins: eleven each, the rest in the stock.
void DealAll(CanastaStateRecord& r, uint32_t seed) {
  Random random(seed);
  LogicalDeck deck;
  deck.Build(DECK_CANASTA);
  deck.Shuffle(true, &random);
  // Card i goes to seat i % 4, so 44 cards make eleven each; the next 64 bring the total to 108.
  // AddCard adds to what is there, so r must start empty.
  for (int i = 0; i < 44; ++i) AddCard(r.seats[i % 4].hand, CANASTA_MAX_CARDS, deck.DealCard());
  for (int i = 0; i < 64; ++i) AddCard(r.drawPile, CANASTA_MAX_CARDS, deck.DealCard());
}

class CanastaRecord : public CanastaTest {};

TEST_F(CanastaRecord, RoundTripsAtItsSize) {
  DealAll(Rec(), 3);
  Rec().score[1] = -120;
  Rec().pendingEvent = CANASTA_EVENT_CANASTA;
  Rec().seats[2].goOutAnswer = 1;
  const std::string bytes = roundtrip::Expect(Rec(), SyncRecord);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(CanastaStateRecord::SIZE));
  roundtrip::ExpectEveryCutFails<CanastaStateRecord>(bytes, SyncRecord, 61);
}

TEST_F(CanastaRecord, FieldsSitAtTheirOffsets) {
  CanastaStateRecord r;
  r.drawPile[0] = MakeCard(KING, SPADES);
  // The four different bytes expose a swapped order or a shifted field. IsValid is not asked here,
  // so the value need not be a real answer.
  r.seats[1].goOutAnswer = 0x01020304;
  r.seats[3].frozenNaturals = 2;
  r.score[0] = 0x11223344;
  r.melds[1][14][10] = MakeCard(ACEHIGH, HEARTS);
  r.hasMelded[1] = 1;
  r.currentPlayer = 3;
  r.frozenTakeRank = 9;
  r.largeHandGiven = 1;
  r.pendingSeat = 2;
  RecordStream out;
  r.Sync(out);
  const std::string b = out.Bytes();
  auto i16 = [&](size_t at) { return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8); };
  auto i32 = [&](size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
  };
  EXPECT_EQ(std::string(b.data(), 16), std::string(16, '\0'));
  EXPECT_EQ(i16(16), MakeCard(KING, SPADES));
  // The seats start at 448, after 16 bytes and two piles of 216, and take 1096 bytes each: 448 +
  // 1096 + 1092 = 2636.
  EXPECT_EQ(i32(448 + 1096 + 1092), 0x01020304);
  EXPECT_EQ(i32(448 + 3 * 1096 + 1084), 2);
  EXPECT_EQ(i32(4832), 0x11223344);
  // A row is 11 slots of 2 bytes and a team 15 rows, so this last slot of all lies at 5506, just
  // before the hasMelded flags.
  EXPECT_EQ(i16(4848 + 330 + 14 * 22 + 20), MakeCard(ACEHIGH, HEARTS));
  EXPECT_EQ(b[5509], 1);
  EXPECT_EQ(b[5510], 3);
  EXPECT_EQ(i32(5524), 9);
  EXPECT_EQ(b[5546], 1);
  EXPECT_EQ(i32(5552), 2);
}

TEST_F(CanastaRecord, RestoredRecordsAreChecked) {
  EXPECT_TRUE(CanastaStateRecord().IsValid()) << "before the deal";
  DealAll(Rec(), 5);
  ASSERT_TRUE(Rec().IsValid());
  // A meld moved from a hand to its row stays valid.
  CanastaStateRecord melded = Rec();
  const CardCode card = melded.seats[0].hand[0];
  RemoveCard(melded.seats[0].hand, CANASTA_MAX_CARDS, card);
  // Black threes lie in row 2 and red threes in row 3. The single card passes, so IsValid does not
  // ask for complete melds.
  const int row = CanastaState::IsWildCard(card) ? 9 : (GetRank(card) == THREE ? (IsRed(card) ? 3 : 2) : GetRank(card));
  AddCard(melded.melds[0][row], CANASTA_ROW_SLOTS, card);
  EXPECT_TRUE(melded.IsValid());

  struct Damage {
    const char* what;
    void (*apply)(CanastaStateRecord&);
  };
  // Each entry should break one rule. The gap, for instance, swaps slot 3 with the empty slot 50,
  // so no card is lost and only the hole is wrong.
  const Damage damages[] = {
      {"a card twice", [](CanastaStateRecord& r) { r.drawPile[0] = r.drawPile[1]; }},
      {"a card lost", [](CanastaStateRecord& r) { r.drawPile[63] = EMPTY_CARD; }},
      {"a gap in a hand", [](CanastaStateRecord& r) { std::swap(r.seats[1].hand[3], r.seats[1].hand[50]); }},
      {"a card of no pack", [](CanastaStateRecord& r) { r.seats[0].hand[0] = MakeCard(JOKER, SPADES); }},
      {"a natural in another rank's row", [](CanastaStateRecord& r) {
         // Moved, not copied: the pack stays complete and only the row is wrong.
         CardCode c = EMPTY_CARD;
         for (CardCode h : r.seats[0].hand)
           if (GetRank(h) >= FOUR && GetRank(h) <= KING) c = h;
         RemoveCard(r.seats[0].hand, CANASTA_MAX_CARDS, c);
         AddCard(r.melds[1][ACEHIGH], CANASTA_ROW_SLOTS, c);
       }},
      {"a current player 4", [](CanastaStateRecord& r) { r.currentPlayer = 4; }},
      {"a dealer -1", [](CanastaStateRecord& r) { r.dealer = -1; }},
      {"an event 12", [](CanastaStateRecord& r) { r.pendingEvent = 12; }},
      {"an event seat 5", [](CanastaStateRecord& r) { r.pendingSeat = 5; }},
      {"a go-out answer 2", [](CanastaStateRecord& r) { r.seats[2].goOutAnswer = 2; }},
      {"a go-out question 3", [](CanastaStateRecord& r) { r.goOutQuestion = 3; }},
      {"a flag 2", [](CanastaStateRecord& r) { r.undoAvailable = 2; }},
      {"a frozen-take rank 3", [](CanastaStateRecord& r) { r.frozenTakeRank = 3; }},
      {"a minimum 60", [](CanastaStateRecord& r) { r.meldMinimum[1] = 60; }},
      {"a score beyond any game", [](CanastaStateRecord& r) { r.score[0] = 2000000000; }},
  };
  for (const Damage& d : damages) {
    CanastaStateRecord damaged = Rec();
    d.apply(damaged);
    EXPECT_FALSE(damaged.IsValid()) << d.what;
  }
}

// The fuzz target's seed is a record a game could restore.
TEST_F(CanastaRecord, TheFuzzSeedIsAPlayableRecord) {
  std::ifstream file(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/canastastate_fuzz/west-to-meld", std::ios::binary);
  // The extra parentheses stop this being parsed as a function declaration. A missing file gives
  // an empty string, which the size check catches.
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), static_cast<size_t>(CanastaStateRecord::SIZE));
  RecordStream in(bytes);
  Rec().Sync(in);
  ASSERT_FALSE(in.Failed());
  EXPECT_TRUE(Rec().IsValid());
  CanastaMeldPlan plan;
  m_oAI.PlanTurn(m_oState.GetCurrentPlayer(), plan, 3);
  EXPECT_FALSE(Asserted()) << Log();
}

}  // namespace
}  // namespace canastatest
