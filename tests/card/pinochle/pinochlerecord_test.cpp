// The Pinochle snapshot: its bytes, its checks, and a table rebuilt from it.
#include <gtest/gtest.h>

#include <functional>

#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "tests/card/pinochle/pinochletesting.h"
#include "tests/support/roundtrip.h"

namespace {

// The same call serves writing and reading, since the stream given to Sync decides the direction;
// the round trip helpers use it for both.
auto SyncRecord = [](RecordStream& s, PinochleStateRecord& r) { r.Sync(s); };

}  // namespace

class PinochleRecordTest : public PinochleTest {
 protected:
  // A hand in the middle of play: dealt, melded, a trick half played.
  void MidHand(int type) {
    Start(type, SPADES);
    // A fixed seed gives the same deal on each run, so the hands and their melds do not vary.
    Random generator(11);
    game.deck->Shuffle(generator);
    const int n = game.GetNumberOfPlayers();
    // The cards go round the table one at a time, with i % n as the receiver. In the double pack
    // that is 20 each for four seats, the whole pack of 80.
    for (int i = 0; i < game.GetHandSize() * n; ++i) game.players[0]->ReceiveCard(game.players[i % n].get());
    // Starts at seat 1 because seat 0 is the person, whose melds come from selected cards.
    for (int s = 1; s < n; ++s) game.ai->MeldHand(game.players[s].get());
    game.players[1]->total = 420;
    game.players[1]->counters = 30;
    game.players[2]->isVoid[HEARTS] = true;
    game.players[2]->cap[CLUBS] = 3;
    game.bidWinner = 1;
    game.highBid = 250;
    game.trumpChosen = true;
    game.leader = 1;
    game.players[1]->PlayCard(game.players[1]->hand->At(0));
  }
};

TEST_F(PinochleRecordTest, ARecordWritesItsBytesAndReadsThemBack) {
  MidHand(PGT_DOUBLEPACK);
  PinochleStateRecord record;
  EXPECT_EQ(game.GetCurrentState(record), 4);
  EXPECT_TRUE(record.IsValid());
  EXPECT_EQ(record.DeckSize(), 80);
  const std::string bytes = roundtrip::Expect(record, SyncRecord);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(PINOCHLE_RECORD_SIZE));
  // Fields at their offsets: the bid winner, the seat block's counters, the
  // first card of the pack.
  EXPECT_EQ(static_cast<uint8_t>(bytes[842]), 1);
  // The seat blocks begin at byte 8 and take 208 bytes each, so seat 1 starts at 216. Its
  // counters, 132 bytes in, are at byte 348 and hold the 30 set by MidHand.
  EXPECT_EQ(static_cast<uint8_t>(bytes[8 + 208 + 132]), 30);
  EXPECT_EQ(static_cast<uint8_t>(bytes[853]), record.deck[0]);
  roundtrip::ExpectEveryCutFails<PinochleStateRecord>(bytes, SyncRecord, 37);

  PinochleSavedGame saved;
  saved.records[0] = record;
  saved.records[3] = record;
  EXPECT_TRUE(saved.IsValid()) << "checkpoints never stored are blank";
  RecordStream out;
  saved.Sync(out);
  EXPECT_EQ(out.Bytes().size(), static_cast<size_t>(PINOCHLE_SAVE_SIZE));
  // One card in a checkpoint that was never stored is enough to spoil the save: a record must be
  // either entirely blank or valid.
  saved.records[5].deck[0] = MakePinochleCode(NINE, CLUBS);
  EXPECT_FALSE(saved.IsValid());
}

TEST_F(PinochleRecordTest, DamagedFieldsAreRefused) {
  MidHand(PGT_TEAMAUCTION);
  PinochleStateRecord good;
  game.GetCurrentState(good);
  ASSERT_TRUE(good.IsValid());
  // Several damages sit just past a limit: dealer 4 with seats 0 to 3, deckTop 48 in a pack of 48,
  // 13 melds in a list of 12 rows. Others put data where none belongs, such as a card at place 50
  // of the pack.
  const std::function<void(PinochleStateRecord&)> damages[] = {
      [](PinochleStateRecord& r) { r.dealer = 4; },
      [](PinochleStateRecord& r) { r.trickNumber = 26; },
      [](PinochleStateRecord& r) { r.deckTop = 48; },
      [](PinochleStateRecord& r) { r.trumpSuit = 5; },
      [](PinochleStateRecord& r) { r.bidWinner = -2; },
      [](PinochleStateRecord& r) { r.deck[3] = MakePinochleCode(EIGHT, HEARTS); },
      [](PinochleStateRecord& r) { r.deck[3] = r.deck[4]; },  // three of a card
      [](PinochleStateRecord& r) { r.deck[50] = MakePinochleCode(TEN, HEARTS); },
      [](PinochleStateRecord& r) { r.seats[2].hand[3] = 0; },  // a gap in the hand
      [](PinochleStateRecord& r) { r.seats[0].cap[1] = 7; },
      [](PinochleStateRecord& r) { r.seats[0].didMeld = 2; },
      [](PinochleStateRecord& r) { r.seats[1].meldsInList = 13; },
      [](PinochleStateRecord& r) { r.seats[1].melds[0].meldType = 12; },
      [](PinochleStateRecord& r) { r.seats[3].melds[11] = MeldEntry{0, 1, 0, mtAces}; },
      [](PinochleStateRecord& r) { r.seats[3].cardPlayed = 0xFF; },
      [](PinochleStateRecord& r) { r.trumpCardOwnerIndex = 4; },
  };
  int i = 0;
  for (const auto& damage : damages) {
    // Each damage goes into a fresh copy, so a refusal can be put down to that one field.
    PinochleStateRecord bad = good;
    damage(bad);
    EXPECT_FALSE(bad.IsValid()) << "damage " << i;
    ++i;
  }
}

TEST_F(PinochleRecordTest, ATableRebuiltFromItsSnapshotIsTheSame) {
  for (int type : {PGT_TEAMAUCTION, PGT_DOUBLEPACK, PGT_FOURHANDPINOCHLE, PGT_TWOHANDPINOCHLE}) {
    MidHand(type);
    PinochleStateRecord before;
    game.GetCurrentState(before);
    // The remainder picks seat 2 at a table of four and seat 0 in the two-hand game, which has no
    // seat 2 in play.
    const std::string hand2 = HandText(*game.players[2 % game.GetNumberOfPlayers()]->hand);
    // The deck and the seats are set up anew, so that what matches afterwards must have come out
    // of the record.
    game.NewDeck();
    game.AssignSeats(false);
    ASSERT_TRUE(game.ApplyState(before)) << type;
    EXPECT_EQ(HandText(*game.players[2 % game.GetNumberOfPlayers()]->hand), hand2);
    ASSERT_NE(game.players[1]->cardPlayed, nullptr);
    // A record holds codes, not pointers, so the link from the played card to its player has to be
    // rebuilt.
    EXPECT_EQ(game.players[1]->cardPlayed->owner, game.players[1].get());
    PinochleStateRecord after;
    game.GetCurrentState(after);
    RecordStream a, b;
    before.Sync(a);
    after.Sync(b);
    // Comparing the written bytes covers whatever Sync stores, beyond the fields looked at one by
    // one above.
    EXPECT_EQ(a.Bytes(), b.Bytes()) << type;
  }
}

TEST_F(PinochleRecordTest, ASnapshotOfAnotherPackIsRefused) {
  MidHand(PGT_DOUBLEPACK);
  PinochleStateRecord record;
  game.GetCurrentState(record);
  // The table now plays with 48 cards while the record describes 80, so its cards could not all be
  // placed.
  Start(PGT_TEAMAUCTION);
  EXPECT_FALSE(game.ApplyState(record));
}
