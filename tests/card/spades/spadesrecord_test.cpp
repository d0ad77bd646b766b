// The Spades game record and settings block as a saved game and a profile
// hold them: the layout byte for byte, the round trip, and damaged records
// refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "Card/spades/spadesstate.h"
#include "tests/support/cardnotation.h"
#include "tests/support/roundtrip.h"
#include "tools/spades/spadesrandomplay.h"

namespace {

// Takes the record by value because Sync is not const: the same function serves reading and
// writing, and the caller's record stays as it was.
std::string Bytes(SpadesStateData r) {
  RecordStream out;
  r.Sync(out);
  return out.Bytes();
}

// Reads four bytes as a little-endian number, top byte first, so -250 is stored as 06 FF FF FF.
// The cast to uint8_t keeps a byte above 127 from spreading its sign over the bytes already
// gathered.
int32_t Int32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return static_cast<int32_t>(v);
}

// A hand in the middle of its play, from a seeded random table.
SpadesStateData MidHand() {
  // The fixed seed gives the same deal and bids on each call, so the tests below start from the
  // same record.
  SpadesRandomTable table(3);
  table.Hooks().settings.finishEarly = 0;
  SpadesState& s = table.State();
  s.NewGame();
  table.Deal();
  table.Bid();
  // Six cards make one full trick and two cards of the next, so the record holds a finished trick,
  // a trick under way and hands of uneven length.
  for (int i = 0; i < 6; ++i) {
    const int seat = s.GetNextPlayerInTrick();
    for (CardCode card : s.live.seats[seat].hand)
      if (card != EMPTY_CARD && s.IsLegalPlay(seat, card, nullptr, true)) {
        s.PlayCard(seat, card);
        // One card a turn: without the break the loop would go on through a hand that PlayCard has
        // just changed.
        break;
      }
    if (s.IsTrickComplete()) {
      s.CompleteTrick();
      s.ClearTrick();
      // The trick number is moved on here by the caller, once the finished trick is settled and
      // the table cleared.
      ++s.live.trickNumber;
    }
  }
  return s.live;
}

TEST(SpadesRecord, FieldsLieAtTheirOffsets) {
  // Array fields are set mostly at their last index, so a wrong element size or count in an
  // earlier field shifts the bytes checked below.
  SpadesStateData r;
  r.bags[1] = 7;
  r.totalBags[1] = 23;
  r.score[1] = -250;
  std::strcpy(r.scoreLines[1][2], "Nil set:");
  r.scoreValues[0][0] = 480;
  r.scoreValues[1][5] = -32000;
  r.tricks[12].leader = 3;
  r.tricks[12].cards[3] = MakeCard(ACEHIGH, SPADES);
  r.seats[3].bid = 5;
  r.seats[3].cardPlayed = MakeCard(TWO, CLUBS);
  r.seats[3].hand[12] = MakeCard(KING, HEARTS);
  r.seats[3].longSuit = 1;
  r.currentPlayer = 2;
  const std::string b = Bytes(r);
  ASSERT_EQ(b.size(), SpadesStateData::SIZE);
  EXPECT_EQ(b[12], 7);
  EXPECT_EQ(Int32At(b, 20), 23);
  EXPECT_EQ(Int32At(b, 32), -250);
  EXPECT_EQ(Int32At(b, 44), 2);
  // A score line takes 128 bytes and a side has six: side 0 starts at 48, side 1 at 48 + 6 * 128 =
  // 816, and the values follow at 816 + 768 = 1584.
  EXPECT_EQ(std::string(&b[816 + 2 * 128]), "Nil set:");
  EXPECT_EQ(Int32At(b, 1584), 480);
  EXPECT_EQ(Int32At(b, 1608 + 20), -32000);
  // A trick takes 12 bytes, a four-byte leader and four cards of two bytes, rank before suit. Card
  // 3 of a trick therefore lies at 4 + 3 * 2 = 10.
  EXPECT_EQ(Int32At(b, 1632 + 12 * 12), 3);
  EXPECT_EQ(static_cast<uint8_t>(b[1632 + 12 * 12 + 4 + 6]), ACEHIGH);
  EXPECT_EQ(static_cast<uint8_t>(b[1632 + 12 * 12 + 4 + 7]), SPADES);
  // Seats take 32 bytes each, so seat 3 starts 96 bytes in: bid, blind, the card played, 13 hand
  // cards from byte 4 to 29, then the long suit at 30.
  EXPECT_EQ(b[1788 + 96], 5);
  // Blind is not set above, so this 1 is the value a new record starts with.
  EXPECT_EQ(b[1788 + 96 + 1], 1) << "blind";
  EXPECT_EQ(static_cast<uint8_t>(b[1788 + 96 + 2]), TWO);
  EXPECT_EQ(static_cast<uint8_t>(b[1788 + 96 + 4 + 24]), KING);
  EXPECT_EQ(static_cast<uint8_t>(b[1788 + 96 + 4 + 25]), HEARTS);
  EXPECT_EQ(b[1788 + 96 + 30], 1);
  for (size_t pad : {13u, 14u, 15u, 26u, 27u, 1915u}) EXPECT_EQ(b[pad], 0) << pad;
}

TEST(SpadesRecord, RoundTripsAndEveryCutFails) {
  SpadesStateData r = MidHand();
  ASSERT_TRUE(r.IsValid());
  const std::string bytes = roundtrip::Expect(r, [](RecordStream& s, SpadesStateData& d) { d.Sync(s); });
  EXPECT_EQ(bytes.size(), SpadesStateData::SIZE);
  roundtrip::ExpectEveryCutFails<SpadesStateData>(bytes, [](RecordStream& s, SpadesStateData& d) { d.Sync(s); });
}

TEST(SpadesRecord, DamagedRecordsAreNotValid) {
  const SpadesStateData good = MidHand();
  ASSERT_TRUE(good.IsValid());
  // The cases with a doubled card copy from trick 1, which must be complete for them to copy a
  // real card.
  ASSERT_GE(good.trickNumber, 2);
  const struct {
    const char* what;
    std::function<void(SpadesStateData&)> damage;
  } cases[] = {
      {"trick 15", [](SpadesStateData& r) { r.trickNumber = 15; }},
      {"dealer 4", [](SpadesStateData& r) { r.dealer = 4; }},
      {"leader -1", [](SpadesStateData& r) { r.leader = -1; }},
      {"current player 4", [](SpadesStateData& r) { r.currentPlayer = 4; }},
      {"bid 14", [](SpadesStateData& r) { r.seats[1].bid = 14; }},
      {"bid -2", [](SpadesStateData& r) { r.seats[1].bid = -2; }},
      {"blind 2", [](SpadesStateData& r) { r.seats[2].blind = 2; }},
      {"flag 2", [](SpadesStateData& r) { r.trickSwept = 2; }},
      {"bag penalty 2", [](SpadesStateData& r) { r.bagPenalty[0] = 2; }},
      {"bags 10", [](SpadesStateData& r) { r.bags[1] = 10; }},
      {"bags -1", [](SpadesStateData& r) { r.bags[0] = -1; }},
      {"trick leader 4", [](SpadesStateData& r) { r.tricks[0].leader = 4; }},
      {"no such card", [](SpadesStateData& r) { r.seats[0].hand[0] = MakeCard(15, CLUBS); }},
      {"no such suit", [](SpadesStateData& r) { r.tricks[0].cards[0] = MakeCard(TWO, 5); }},
      {"a card in two hands", [](SpadesStateData& r) { r.seats[1].hand[0] = r.seats[0].hand[0]; }},
      {"a card in a hand and a trick",
       [](SpadesStateData& r) { r.seats[0].hand[0] = r.tricks[0].cards[2]; }},
      {"a card in two tricks", [](SpadesStateData& r) { r.tricks[12].cards[0] = r.tricks[0].cards[1]; }},
      {"a score past any game's", [](SpadesStateData& r) { r.score[0] = 1006686304; }},
      {"a score far below any game's", [](SpadesStateData& r) { r.score[1] = -1006686304; }},
      {"a score line without its end",
       [](SpadesStateData& r) { std::memset(r.scoreLines[1][3], 'x', SPADES_SCORE_LINE_SIZE); }},
  };
  // Each case damages a fresh copy of a record known to be valid, so a refusal can come only from
  // that one change.
  for (const auto& c : cases) {
    SpadesStateData r = good;
    c.damage(r);
    EXPECT_FALSE(r.IsValid()) << c.what;
  }
}

TEST(SpadesRecord, AClaimedHandKeepsItsCardsAndIsValid) {
  SpadesRandomTable table(11);
  SpadesState& s = table.State();
  for (int game = 0; game < 20 && table.Tally().claims == 0; ++game) table.PlayGame();
  // Without this check the test could pass on twenty games in which nobody claimed.
  ASSERT_GT(table.Tally().claims, 0);
  EXPECT_EQ(table.Tally().faults, 0) << table.Tally().firstFaults;
  EXPECT_TRUE(s.live.IsValid());
}

TEST(SpadesSettingsBlock, FortyFourBytesAtTheirOffsetsAndTheTutorialsAnswers) {
  SpadesSettings settings;
  settings.winningScore = 750;
  settings.losingScore = -400;
  settings.sortAscending = 1;
  settings.doubleNilBidsMade = 3;
  const std::string b = roundtrip::Expect(settings, [](RecordStream& s, SpadesSettings& d) { d.Sync(s); });
  ASSERT_EQ(b.size(), static_cast<size_t>(SPADES_SETTINGS_SIZE));
  // Bytes 0 and 16 check defaults, since the test sets neither field; the others checked here hold
  // the values set above.
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(Int32At(b, 4), 750);
  EXPECT_EQ(Int32At(b, 8), -400);
  EXPECT_EQ(b[12], 1);
  EXPECT_EQ(Int32At(b, 16), 2);
  EXPECT_EQ(Int32At(b, 40), 3);
  roundtrip::ExpectEveryCutFails<SpadesSettings>(b, [](RecordStream& s, SpadesSettings& d) { d.Sync(s); });

  TableSpadesHooks hooks;
  hooks.settings = settings;
  hooks.tutorial = true;
  // With the tutorial on, the getters give fixed answers whatever is stored: here 750, -400 and an
  // early finish that is switched on.
  EXPECT_FALSE(SpadesSettings::GetFinishEarly(hooks));
  EXPECT_EQ(SpadesSettings::GetWinningScore(hooks), 500);
  EXPECT_EQ(SpadesSettings::GetLosingScore(hooks), -300);
  SpadesSettings::SetWinningScore(hooks, 1000);
  EXPECT_EQ(hooks.settings.winningScore, 1000) << "the setters always write";
  // Only with the tutorial off does the getter show the 1000 written while it was on.
  hooks.tutorial = false;
  EXPECT_EQ(SpadesSettings::GetWinningScore(hooks), 1000);
  EXPECT_TRUE(SpadesSettings::GetFinishEarly(hooks));
}

}  // namespace
