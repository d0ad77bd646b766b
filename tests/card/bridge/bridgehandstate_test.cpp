// The hand record as the saved game holds it, the checks a restored record
// must pass, the profile block, and illegal calls and cards that must leave
// the record alone.
#include <fstream>
#include <functional>
#include <iterator>

#include "bridgetesting.h"
#include "kivlib/platform/recordstream.h"

namespace bridgetest {
namespace {

// Sync works in both directions on one stream, so the record has to be passed as non-const even
// though nothing in it changes here. The tests compare records through these bytes, which covers
// whatever Sync writes in one comparison.
std::string Bytes(BridgeHandState& h) {
  RecordStream out;
  h.Sync(out);
  return out.Bytes();
}

// Reads four bytes, lowest first, by starting at the highest and shifting down: 04 03 02 01 gives
// 0x01020304. Because at() throws past the end, a short record cannot yield a made-up value.
int32_t Int32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes.at(at + static_cast<size_t>(i)));
  return static_cast<int32_t>(v);
}
// Both bytes go through uint8_t because a plain char may be signed. 3000 is stored as B8 0B, and a
// sign-extended B8 would set all the upper bits and spoil the result.
int16_t Int16At(const std::string& bytes, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes.at(at)) | static_cast<uint8_t>(bytes.at(at + 1)) << 8);
}

class BridgeRecord : public BridgeTable {
 protected:
  // A hand in play: 1S by South, four tricks swept and South's lead to the
  // fifth on the table.
  void HandInPlay() {
    Deal(SOUTH, kSuitHands);
    ASSERT_TRUE(Bid("1S P P P"));
    m_oState.ExposeDummy();
    // Each seat holds a single suit. West, on declarer's left, leads the ace of hearts and South's
    // ace of spades trumps it, so South leads the next three tricks and then the ten. That is 17
    // cards: South has 8 left and the others 9.
    Play("AH AD AC AS KS KH KD KC QS QH QD QC JS JH JD JC 10S");
    ASSERT_EQ(m_oState.GetCurrentPlayer(), WEST);
  }
};

// The values are chosen to differ from field to field, not to form a legal hand, so a field
// written at a neighbour's place shows up. IsValid is not asked here.
TEST_F(BridgeRecord, FieldsLandAtTheirOffsets) {
  BridgeHandState h;
  h.rubbersBegun = 0x01020304;
  h.fourDeal = 1;
  h.dealNumber = 3;
  h.trickNumber = 7;
  h.dealer = 2;
  h.leader = 3;
  h.vulnerable[0] = 0;
  h.vulnerable[1] = 1;
  for (int r = 0; r < BRIDGE_SCORE_ROWS; ++r)
    for (int s = 0; s < 2; ++s) h.score[r][s] = 1000 + 10 * r + s;
  // The array follows the order of the bytes in the record: entry i is expected at 156 + i, from
  // 0x40 at 156 to 0x4C at 168. A new flag has to be added at its place in that order.
  uint8_t* flags[] = {&h.rubberNotStarted, &h.playStarted, &h.humanDeclares, &h.doubleDummy, &h.claimOffered,
                      &h.scoreShown, &h.handScored, &h.rubberRecorded, &h.trickSwept, &h.callPending,
                      &h.callAnnounced, &h.passedOut, &h.playPending};
  for (size_t i = 0; i < std::size(flags); ++i) *flags[i] = static_cast<uint8_t>(0x40 + i);
  h.activeSeat = -1;
  h.auctionFinished = 1;
  for (int p = 0; p < 4; ++p) {
    h.auction[p].callOrder = p;
    for (int i = 0; i < BRIDGE_CALLS_PER_SEAT; ++i) h.auction[p].calls[i] = 100 * p + i;
  }
  h.callCount = 319;
  h.contractDenomination = 5;
  h.contractLevel = 6;
  h.contractDoubles = 2;
  h.declarer = 4;
  h.madeOvertricks = 0x51;
  h.gameInOneHand = 0x52;
  h.shutoutGame = 0x53;
  h.opponentsBlank = 0x54;
  for (int t = 0; t < 13; ++t) {
    h.tricks[t].leader = t % 4;
    for (int s = 0; s < 4; ++s) h.tricks[t].cards[s] = static_cast<CardCode>(2000 + 10 * t + s);
  }
  for (int p = 0; p < 4; ++p) {
    h.seats[p].played = static_cast<CardCode>(3000 + p);
    for (int i = 0; i < 13; ++i) h.seats[p].hand[i] = static_cast<CardCode>(4000 + 20 * p + i);
  }

  const std::string b = Bytes(h);
  // This stops the test on a wrong size, since the plain b[...] reads below do not check their
  // bounds.
  ASSERT_EQ(b.size(), BridgeHandState::SIZE);
  EXPECT_EQ(Int32At(b, 0), 0x01020304);
  EXPECT_EQ(b[4], 1);
  EXPECT_EQ(Int32At(b, 8), 3);
  EXPECT_EQ(Int32At(b, 12), 7);
  EXPECT_EQ(Int32At(b, 16), 2);
  EXPECT_EQ(Int32At(b, 20), 3);
  EXPECT_EQ(b[24], 0);
  EXPECT_EQ(b[25], 1);
  // A score row is two 4-byte numbers, ours and theirs, so row r starts at 28 + 8 * r. Row 2 has
  // its second number at 28 + 16 + 4 = 48, with the value 1021.
  for (int r = 0; r < BRIDGE_SCORE_ROWS; ++r)
    for (int s = 0; s < 2; ++s) EXPECT_EQ(Int32At(b, 28 + 8 * r + 4 * s), 1000 + 10 * r + s);
  for (size_t i = 0; i < std::size(flags); ++i) EXPECT_EQ(b[156 + i], static_cast<char>(0x40 + i));
  EXPECT_EQ(Int32At(b, 172), -1);
  EXPECT_EQ(b[176], 1);
  // A seat's auction takes 324 bytes: the call order, then 80 calls of 4 bytes. Four seats from
  // 180 end at 1476, where callCount follows. The first and last call are enough to pin the
  // stride.
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(Int32At(b, 180 + 324 * p), p);
    EXPECT_EQ(Int32At(b, 180 + 324 * p + 4), 100 * p);
    EXPECT_EQ(Int32At(b, 180 + 324 * p + 4 + 4 * 79), 100 * p + 79);
  }
  EXPECT_EQ(Int32At(b, 1476), 319);
  EXPECT_EQ(Int32At(b, 1480), 5);
  EXPECT_EQ(Int32At(b, 1484), 6);
  EXPECT_EQ(Int32At(b, 1488), 2);
  EXPECT_EQ(Int32At(b, 1492), 4);
  EXPECT_EQ(b.substr(1496, 4), "\x51\x52\x53\x54");
  // A trick is a 4-byte leader and four 2-byte cards, 12 bytes in all. Thirteen of them from 1500
  // end at 1656, where the seats begin with 28 bytes each: the played card and 13 hand cards.
  for (int t = 0; t < 13; ++t) {
    EXPECT_EQ(Int32At(b, 1500 + 12 * t), t % 4);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Int16At(b, 1500 + 12 * t + 4 + 2 * s), 2000 + 10 * t + s);
  }
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(Int16At(b, 1656 + 28 * p), 3000 + p);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(Int16At(b, 1656 + 28 * p + 2 + 2 * i), 4000 + 20 * p + i);
  }
  // These bytes fill the gaps after single-byte fields up to the next multiple of four. They must
  // be zero, or equal records could differ in their bytes.
  for (size_t reserved : {5, 6, 7, 26, 27, 169, 170, 171, 177, 178, 179}) EXPECT_EQ(b[reserved], 0) << reserved;
}

TEST_F(BridgeRecord, WriteReadWriteIsByteIdentical) {
  HandInPlay();
  const std::string written = Bytes(H());
  BridgeHandState read;
  RecordStream in(written);
  read.Sync(in);
  EXPECT_FALSE(in.Failed());
  // Nothing left over means that reading takes exactly as many bytes as writing produced.
  EXPECT_EQ(in.GetRemaining(), 0u);
  EXPECT_EQ(Bytes(read), written);
  EXPECT_TRUE(read.IsValid());
  // A short record fails to read.
  const std::string shortRecord = written.substr(0, BridgeHandState::SIZE - 1);
  RecordStream shortIn(shortRecord);
  BridgeHandState partial;
  partial.Sync(shortIn);
  EXPECT_TRUE(shortIn.Failed());
}

TEST_F(BridgeRecord, DamagedRecordsFailIsValid) {
  HandInPlay();
  ASSERT_TRUE(H().IsValid());
  ASSERT_TRUE(m_oState.GetStartOfHandState().IsValid());
  // Each case breaks one rule of the hand in play, which has four calls, four finished tricks and
  // nine cards with East. Clearing East's slot 8 therefore leaves eight cards without a gap, while
  // clearing slot 0 leaves a gap. Call 39 is one above 7NT.
  const struct {
    const char* name;
    std::function<void(BridgeHandState&)> damage;
  } cases[] = {
      {"callCount above the longest auction", [](BridgeHandState& h) { h.callCount = 320; }},
      {"callCount below zero", [](BridgeHandState& h) { h.callCount = -1; }},
      {"callCount not matching the calls", [](BridgeHandState& h) { h.callCount = 6; }},
      {"a call slot beyond the count", [](BridgeHandState& h) { h.auction[EAST].calls[5] = BRIDGE_CALL_PASS; }},
      {"a call out of range", [](BridgeHandState& h) { h.auction[SOUTH].calls[0] = 39; }},
      {"callOrder out of range", [](BridgeHandState& h) { h.auction[WEST].callOrder = 4; }},
      {"dealer", [](BridgeHandState& h) { h.dealer = 4; }},
      {"leader", [](BridgeHandState& h) { h.leader = -1; }},
      {"activeSeat", [](BridgeHandState& h) { h.activeSeat = 4; }},
      {"declarer", [](BridgeHandState& h) { h.declarer = 5; }},
      {"trickNumber above 14", [](BridgeHandState& h) { h.trickNumber = 15; }},
      {"trickNumber below 0", [](BridgeHandState& h) { h.trickNumber = -1; }},
      {"trickNumber before recorded tricks", [](BridgeHandState& h) { h.trickNumber = 3; }},
      {"trick leader", [](BridgeHandState& h) { h.tricks[0].leader = 7; }},
      {"contract level", [](BridgeHandState& h) { h.contractLevel = 8; }},
      {"contract doubles", [](BridgeHandState& h) { h.contractDoubles = 3; }},
      {"duplicated card across hands", [](BridgeHandState& h) { h.seats[NORTH].hand[0] = h.seats[EAST].hand[0]; }},
      {"card in a hand and a trick", [](BridgeHandState& h) { h.seats[NORTH].hand[0] = h.tricks[0].cards[NORTH]; }},
      {"short hand", [](BridgeHandState& h) { h.seats[EAST].hand[8] = EMPTY_CARD; }},
      {"gap in a hand", [](BridgeHandState& h) { h.seats[EAST].hand[0] = EMPTY_CARD; }},
      {"unknown card code", [](BridgeHandState& h) { h.seats[EAST].hand[0] = MakeCard(15, 1); }},
      {"card of no suit", [](BridgeHandState& h) { h.seats[EAST].hand[0] = MakeCard(5, 0); }},
      {"games won beyond a rubber", [](BridgeHandState& h) { h.score[BRIDGE_ROW_GAMES_WON][0] = 3; }},
      {"negative score line", [](BridgeHandState& h) { h.score[9][1] = -5; }},
      {"four-deal deal number", [](BridgeHandState& h) { h.fourDeal = 1, h.dealNumber = 5; }},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that its one change alone can be what makes the record fail.
    BridgeHandState h = H();
    c.damage(h);
    EXPECT_FALSE(h.IsValid()) << c.name;
  }
  // In range: no declarer yet, no active seat, a fresh deal.
  BridgeHandState fresh = m_oState.GetStartOfHandState();
  // For activeSeat -1 is a legal value, meaning no seat, whereas the leader case above shows -1
  // refused.
  fresh.activeSeat = -1;
  EXPECT_EQ(fresh.declarer, BRIDGE_NO_DECLARER);
  EXPECT_TRUE(fresh.IsValid());
  m_oState.NewHand(false);
  EXPECT_TRUE(H().IsValid());
}

// The seeds must match the current layout byte for byte, so a change to Sync means renewing them.
// A seed that cannot be opened reads as empty and fails the test at Failed().
TEST_F(BridgeRecord, FuzzSeedsAreValidRecords) {
  for (const char* seed : {"dealt-hand", "one-spade-to-play"}) {
    std::ifstream in(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/bridgestate_fuzz/" + seed, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BridgeHandState h;
    RecordStream stream(bytes);
    h.Sync(stream);
    EXPECT_FALSE(stream.Failed()) << seed;
    EXPECT_TRUE(h.IsValid()) << seed;
    EXPECT_EQ(Bytes(h), bytes) << seed;
  }
}

TEST_F(BridgeRecord, IllegalCallOrCardChangesNothing) {
  Deal(SOUTH, kSuitHands);
  ASSERT_TRUE(Bid("1C P"));
  std::string before = Bytes(H());
  m_oState.MakeCall(NORTH, BRIDGE_CALL_DOUBLE);  // own side's bid
  m_oState.MakeCall(EAST, BRIDGE_CALL_PASS);     // out of turn
  // The highest call is 38, 7NT, so 40 is no call at all, though it is North's turn.
  m_oState.MakeCall(NORTH, 40);
  EXPECT_EQ(Bytes(H()), before);
  EXPECT_EQ(Asserts(), 3);

  // Two more passes end the auction at 1C by South, which puts West on lead for the refused cards
  // below.
  ASSERT_TRUE(Bid("P P"));
  before = Bytes(H());
  m_oState.PlayCard(WEST, Card("AS"));   // not held
  m_oState.PlayCard(NORTH, Card("AD"));  // out of turn
  m_oState.PlayCard(9, Card("AH"));      // no seat
  EXPECT_EQ(Bytes(H()), before);
  m_oState.PlayCard(WEST, Card("AH"));
  before = Bytes(H());
  m_oState.PlayCard(WEST, Card("KH"));  // played already
  EXPECT_EQ(Bytes(H()), before);
  // The count runs on from the three refused calls: four refused cards make seven. The legal ace
  // of hearts adds none.
  EXPECT_EQ(Asserts(), 7);
}

TEST_F(BridgeRecord, NoCallBeyondTheEightiethSlot) {
  // A restored auction of 319 calls that has not ended: East makes the
  // 320th, after which every seat's slots are full.
  Deal(SOUTH, kSuitHands);
  // The slots are filled directly, bypassing MakeCall, so the count and the contract have to be
  // set by hand to agree with them.
  for (int seat = 0; seat < 4; ++seat)
    for (int32_t& call : H().auction[seat].calls) call = BRIDGE_CALL_PASS;
  H().auction[EAST].calls[79] = BRIDGE_CALL_NONE;
  // The 7NT is North's 80th call, the last before East's. East's pass is then only the first after
  // a bid, so the auction stays open with all 4 * 80 slots full, and South's next call would land
  // at index 80, past the end.
  H().auction[NORTH].calls[79] = BridgeBid(7, BRIDGE_DENOMINATION_NOTRUMP);
  H().callCount = BRIDGE_MAX_CALLS;
  H().contractLevel = 7;
  H().contractDenomination = BRIDGE_DENOMINATION_NOTRUMP;
  H().declarer = NORTH;
  m_oState.MakeCall(EAST, BRIDGE_CALL_PASS);
  ASSERT_EQ(H().callCount, 320);
  ASSERT_FALSE(m_oState.IsAuctionOver());
  const std::string before = Bytes(H());
  m_oState.MakeCall(SOUTH, BRIDGE_CALL_PASS);
  EXPECT_EQ(Bytes(H()), before);
  EXPECT_EQ(Asserts(), 1);
}

TEST_F(BridgeRecord, SettingsBlockAndSkillLevel) {
  m_oSettings = {1, 1, 1, 2, 3, 11, 12, -13};
  StoreSettings();
  const uint8_t* block = GameSettingsBlockBytes(m_poShell->GetGameSettings(1));
  const std::string b(reinterpret_cast<const char*>(block), BridgeSettings::SIZE);
  // The length is given because the text holds zero bytes, at which a plain literal would be cut.
  // Two flag bytes and two zero bytes come before the six 4-byte numbers.
  EXPECT_EQ(b.substr(0, 4), std::string("\x01\x01\x00\x00", 4));
  const int32_t fields[] = {1, 2, 3, 11, 12, -13};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Int32At(b, 4 + 4 * static_cast<size_t>(i)), fields[i]);

  // Stored levels outside 1 to 3 are read as the nearest end: 0 and -4 as 1, 9 as 3.
  for (auto [stored, read] : {std::pair{0, 1}, {1, 1}, {2, 2}, {3, 3}, {9, 3}, {-4, 1}}) {
    m_oSettings.skillLevel = stored;
    StoreSettings();
    EXPECT_EQ(m_oState.GetSkillLevel(), read) << stored;
  }
  m_oState.SetRubbersWon(5);
  m_oState.SetNetPoints(-700);
  EXPECT_EQ(m_oState.GetRubbersWon(), 5);
  EXPECT_EQ(m_oState.GetNetPoints(), -700);
  // Setting the rubbers won and the points leaves the stored number of rubbers played at 11.
  EXPECT_EQ(m_oState.GetRubbersPlayed(), 11);
}

TEST_F(BridgeRecord, StrengthOfTheComputerPlayers) {
  m_oSettings.skillLevel = 1;
  StoreSettings();
  Deal(WEST, kSuitHands);
  // West moves: its side has no person, but the next seat (North) does.
  EXPECT_EQ(m_oState.GetStrengthOfCurrentSeat(), 1);
  // Seen from West, the opponents are the person's side, which is rated 3 although the skill level
  // is 1.
  EXPECT_EQ(m_oState.GetOpponentStrength(), 3);
  ASSERT_TRUE(Bid("P"));
  // North, the person's partner, plays at least intermediate.
  EXPECT_EQ(m_oState.GetStrengthOfCurrentSeat(), 2);
  EXPECT_EQ(m_oState.GetOpponentStrength(), 1);
}

}  // namespace
}  // namespace bridgetest
