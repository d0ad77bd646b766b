// The Skat hand record and settings block as a saved game and a profile hold
// them: the layout byte for byte, the round trip, and damaged records refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "Card/skat/skatstate.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"
#include "tests/support/roundtrip.h"

namespace {

using cardtest::Card;

// The record is taken by value because Sync is one routine for both directions and needs a record
// it may change; the caller's own stays as it was. A stream made without bytes collects what is
// written to it.
std::string Bytes(SkatHandState h) {
  RecordStream out;
  h.Sync(out);
  return out.Bytes();
}

// Puts the number together from its highest byte down, as the record stores the low byte first.
// The cast to uint8_t keeps a negative char from spreading its sign over the other bytes: four FF
// bytes give -1. The caller must know that four bytes follow the offset.
int32_t Int32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return static_cast<int32_t>(v);
}

int16_t Int16At(const std::string& b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// A dealt hand in play: a grand after two tricks.
SkatHandState InPlay() {
  SkatHooks hooks;
  Random random(11);
  SkatState s(hooks, random);
  s.Init();
  s.DealAll();
  // The dealt hands have to be noted before the loop below takes cards out of them.
  s.RecordDealtHands();
  s.SetGameStage(SKAT_GS_PLAYING);
  s.SetDeclarer(2);
  s.SetContract(SKATCT_GRAND);
  s.current.bid = 48;
  s.current.announcements = SKATA_SCHNEIDER;
  s.current.kontraMultiplier = 2;
  s.current.conceder = -1;
  // Each seat gives up the first card it holds, legal or not. Moving it from hand to played keeps
  // every card in exactly one place, which IsValid demands.
  for (int t = 0; t < 2; ++t) {
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
      const CardCode card = s.GetHandCard(p, 0);
      s.current.players[p].played[t] = card;
      RemoveCard(s.current.players[p].hand, SKAT_HAND_SLOTS, card);
    }
    // The winner is simply the trick's index, not worked out from the cards: seat 0 for trick 1,
    // seat 1 for trick 2. Two calls of NextTrick then leave the trick number at 3.
    s.current.trickWinner[t] = t;
    s.NextTrick();
  }
  s.current.voids[1][TRUMPS - 1] = {1, 2};
  s.current.players[1].kontraTrick = 1;
  s.SetScore(0, -96);
  return s.current;
}

// The offsets are written as plain numbers so that a moved or resized field fails here; a round
// trip alone would still pass, since writing and reading would move together.
TEST(SkatRecord, LayoutAtItsOffsets) {
  const SkatHandState h = InPlay();
  const std::string b = Bytes(h);
  // Stops the test on a wrong size, before the fixed offsets below could read past the end.
  ASSERT_EQ(b.size(), static_cast<size_t>(SKAT_RECORD_SIZE));
  EXPECT_EQ(b[12], 3) << "trick number";
  EXPECT_EQ(Int32At(b, 16), -1) << "conceder";
  EXPECT_EQ(b[21], 2) << "declarer";
  EXPECT_EQ(Int32At(b, 36), SKATCT_GRAND);
  EXPECT_EQ(b[40], SKATA_SCHNEIDER);
  EXPECT_EQ(Int32At(b, 44), 2) << "Kontra multiplier";
  EXPECT_EQ(Int32At(b, 52), 48) << "bid";
  // Voids start at 56, five suits to a seat and eight bytes to an entry. Seat 1 in trumps is entry
  // 1 x 5 + 4 = 9, so byte 56 + 72 = 128, with its second number four bytes on.
  EXPECT_EQ(b[56 + (1 * 5 + 4) * 8], 1) << "seat 1 void in trumps";
  EXPECT_EQ(Int32At(b, 56 + (1 * 5 + 4) * 8 + 4), 2);
  EXPECT_EQ(Int32At(b, 176), SKAT_GS_PLAYING);
  EXPECT_EQ(Int16At(b, 184), h.skat[0]);
  // The last of 32 two-byte cards lies at 258, so the deck ends at 260, where the trick winners
  // begin.
  EXPECT_EQ(Int16At(b, 196 + 31 * 2), h.deck[31]);
  EXPECT_EQ(Int32At(b, 260 + 4), 1) << "winner of trick 2";
  // Trick 3 has not been taken yet, and -1 stands for no winner.
  EXPECT_EQ(Int32At(b, 260 + 8), -1);
  const size_t seat1 = 300 + 84;
  EXPECT_EQ(Int16At(b, seat1 + 24), h.players[1].dealtHand[0]);
  EXPECT_EQ(Int16At(b, seat1 + 44 + 2), h.players[1].played[1]);
  // InPlay does not set this flag; the 1 comes from the state's own setup.
  EXPECT_EQ(b[seat1 + 76], 1) << "kept skat";
  EXPECT_EQ(Int32At(b, seat1 + 80), 1) << "Kontra trick";
  EXPECT_EQ(Int32At(b, 300 + 64), -96) << "seat 0's score";
}

TEST(SkatRecord, RoundTripAndEveryCutFails) {
  SkatHandState h = InPlay();
  EXPECT_TRUE(h.IsValid());
  auto sync = [](RecordStream& s, SkatHandState& r) { r.Sync(s); };
  const std::string bytes = roundtrip::Expect(h, sync);
  roundtrip::ExpectEveryCutFails<SkatHandState>(bytes, sync);
  SkatSettings settings;
  settings.statistics[SKATSTAT_DURCHMARSCH_MADE] = 3;
  settings.showLegalAndWinning = 1;
  auto syncSettings = [](RecordStream& s, SkatSettings& r) { r.Sync(s); };
  const std::string block = roundtrip::Expect(settings, syncSettings);
  ASSERT_EQ(block.size(), static_cast<size_t>(SKAT_SETTINGS_SIZE));
  EXPECT_EQ(block[30], 1);
  // The statistics start at 32 with four bytes each, so index 18 lies at 104.
  EXPECT_EQ(Int32At(block, 32 + 18 * 4), 3);
  roundtrip::ExpectEveryCutFails<SkatSettings>(block, syncSettings);
}

TEST(SkatRecord, DamagedRecordsFailIsValid) {
  // Each entry breaks one rule, often by the nearest bad value: dealer 3 where seats run 0 to 2,
  // or trick 12 where a finished hand stands at 11.
  const std::function<void(SkatHandState&)> damages[] = {
      [](SkatHandState& h) { h.gameStage = 11; },
      [](SkatHandState& h) { h.ramschStage = 6; },
      [](SkatHandState& h) { h.dealer = 3; },
      [](SkatHandState& h) { h.currentPlayer = -2; },
      [](SkatHandState& h) { h.trickNumber = 12; },
      [](SkatHandState& h) { h.contract = 8; },
      [](SkatHandState& h) { h.announcements = 2; },
      [](SkatHandState& h) { h.bid = 19; },
      [](SkatHandState& h) { h.bid = 265; },
      [](SkatHandState& h) { h.kontraMultiplier = 3; },
      [](SkatHandState& h) { h.trickWinner[4] = 3; },
      [](SkatHandState& h) { h.voids[0][0].isVoid = 2; },
      [](SkatHandState& h) { h.players[2].kontraTrick = 11; },
      [](SkatHandState& h) { h.deck[5] = h.deck[6]; },
      [](SkatHandState& h) { h.deck[0] = MakeCard(TWO, CLUBS); },
      // A card in two places, and a card lost.
      [](SkatHandState& h) { h.players[0].hand[0] = h.players[1].hand[0]; },
      [](SkatHandState& h) { h.skat[0] = h.players[0].played[0]; },
      [](SkatHandState& h) { h.players[2].hand[0] = EMPTY_CARD; },
      [](SkatHandState& h) { h.players[1].hand[1] = MakeCard(ACEHIGH, 5); },
  };
  for (size_t i = 0; i < std::size(damages); ++i) {
    // A fresh hand each time, so that one damage cannot hide behind an earlier one.
    SkatHandState h = InPlay();
    damages[i](h);
    EXPECT_FALSE(h.IsValid()) << "damage " << i;
    // Read back from its bytes, as a restore does, it is still refused.
    SkatHandState read;
    const std::string bytes = Bytes(h);
    RecordStream in(bytes);
    read.Sync(in);
    EXPECT_FALSE(read.IsValid()) << "damage " << i << " read back";
  }
}

TEST(SkatRecord, BidLadder) {
  int count = 0;
  int last = 0;
  // The scan runs on past 264 to show that no higher value up to 300 is accepted.
  for (int v = 1; v <= 300; ++v)
    if (IsSkatBidValue(v)) {
      ++count;
      last = v;
    }
  EXPECT_EQ(count, 63);
  EXPECT_EQ(last, 264);
  // 23 and 59 are fixed null values, not multiples of a suit's base value; 264 is a grand's 24
  // times 11.
  for (int v : {18, 20, 23, 59, 240, 264}) EXPECT_TRUE(IsSkatBidValue(v)) << v;
  for (int v : {17, 19, 21, 25, 265}) EXPECT_FALSE(IsSkatBidValue(v)) << v;
}

TEST(SkatSettings, DefaultsAndCheckedSetters) {
  SkatHooks hooks;
  EXPECT_EQ(SkatSettings::GetNumHands(hooks), 6);
  EXPECT_EQ(SkatSettings::GetRamschVersion(hooks), SKATR_NONE);
  EXPECT_FALSE(SkatSettings::GetKontraAllowed(hooks));
  EXPECT_TRUE(SkatSettings::GetFinishEarly(hooks));
  SkatSettings::SetKontraAllowed(hooks, true);
  // Read from the settings themselves, not through the getter, so that a setter and getter wrong
  // in the same way would not pass.
  EXPECT_TRUE(hooks.GetSettings().kontraAllowed);
  EXPECT_TRUE(hooks.IsPlayerHuman(0));
  EXPECT_TRUE(hooks.IsPlayerAI(2));
}

}  // namespace

// Declared outside the unnamed namespace, which is closed and reopened around it: inside, the name
// would be local to this file and would not link to the function defined elsewhere.
bool skatRecordCheck(const uint8_t* data, size_t size);

namespace {

// The record fuzzing's seeds: a byte of the game's number, then a hand
// record that reads as valid and writes back as read.
TEST(SkatRecord, CorpusSeedsReadAndWriteBack) {
  for (const char* name : {"skat-auction", "skat-in-play"}) {
    const std::string path = std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/gamerecord_fuzz/" + name;
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f) << path;
    // The buffer has room to spare, so a seed that is too long shows up in the size check instead
    // of being cut to fit.
    std::string bytes(1024, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    ASSERT_EQ(bytes.size(), 1u + SKAT_RECORD_SIZE) << name;
    EXPECT_EQ(bytes[0], 15);
    SkatHandState h;
    const std::string record = bytes.substr(1);
    RecordStream in(record);
    h.Sync(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(h.IsValid()) << name;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data() + 1);
    EXPECT_TRUE(skatRecordCheck(data, SKAT_RECORD_SIZE));
    std::string damaged = bytes.substr(1);
    // Bytes 196 and 198 are the low bytes of the first two deck cards.
    damaged[196] = damaged[198];  // two alike cards in the deck
    // True here means the check found no fault in how the record was handled, not that the record
    // is valid.
    EXPECT_TRUE(skatRecordCheck(reinterpret_cast<const uint8_t*>(damaged.data()), damaged.size()))
        << "refused, which is no fault";
  }
}

}  // namespace
