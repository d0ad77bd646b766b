// The game record: its layout, a damaged record refused, the hand-start copy
// and the replay of a hand; and whole random games through the rules.
#include <gtest/gtest.h>

#include <sstream>

#include "kivlib/platform/recordstream.h"
#include "tests/card/hearts/heartstesting.h"

namespace {

using heartstest::Card;
using heartstest::HeartsTest;

// Pins the byte layout of the game record and checks that replays and whole games keep to the
// rules. The same Sync call writes and reads a record, so the tests turn records into strings,
// look at single bytes and compare whole strings. A replay overwrites the live record, and ending
// it must bring back the same bytes. The random games run the rules in bulk and watch the tally
// and the debug log, searching only the part written since they began.
std::string Bytes(HeartsStateRecord record) {
  RecordStream out;
  record.Sync(out);
  return out.Bytes();
}

// Puts the bytes together lowest first. Each goes through uint8_t so that a byte such as F6 is not
// sign-extended, and the top one through uint32_t so that the shift by 24 cannot overflow an int:
// F6 FF FF FF gives -10.
int32_t Int32At(const std::string& b, size_t at) {
  return static_cast<int32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                              static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}
int16_t Int16At(const std::string& b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// Array entries are set at indexes other than 0, so a wrong offset or entry size shows up. Fields
// left alone keep their defaults, such as a leader of -1 for a trick not played.
HeartsStateRecord Distinctive() {
  HeartsStateRecord r;
  r.gamesStarted = 7;
  r.handNumber = 3;
  r.trickNumber = 9;
  r.dealer = 1;
  r.leader = 2;
  r.passDirection = HEARTS_PASS_ACROSS;
  r.standingsShown = true;
  r.firstHandPending = true;
  r.passedCards[1][2] = MakeCard(QUEEN, SPADES);
  r.tricks[4].leader = 3;
  r.tricks[4].cards[2] = MakeCard(TEN, HEARTS);
  r.seats[2].score = -10;
  r.seats[2].passSelection[1] = MakeCard(ACEHIGH, CLUBS);
  r.seats[2].passDone = true;
  r.seats[2].cardPlayed = MakeCard(JACK, DIAMONDS);
  r.seats[2].hand[12] = MakeCard(TWO, CLUBS);
  r.seats[2].moonShooter = 1;
  r.seats[2].queensTaken = 4;
  return r;
}

TEST(HeartsRecord, FieldsStandAtTheirOffsets) {
  const std::string b = Bytes(Distinctive());
  ASSERT_EQ(b.size(), HeartsStateRecord::SIZE);
  EXPECT_EQ(Int32At(b, 0), 7);
  EXPECT_EQ(Int32At(b, 4), 3);
  EXPECT_EQ(b[8], 9);
  EXPECT_EQ(b[9], 1);
  EXPECT_EQ(b[10], 2);
  EXPECT_EQ(b[11], HEARTS_PASS_ACROSS);
  EXPECT_EQ(b[15], 1);  // standingsShown
  EXPECT_EQ(b[21], 1);  // firstHandPending
  // Each seat has three cards of two bytes, so entry [1][2] is the sixth, at 24 + 5 * 2 = 34.
  EXPECT_EQ(Int16At(b, 24 + (1 * 3 + 2) * 2), MakeCard(QUEEN, SPADES));
  EXPECT_EQ(Int32At(b, 48 + 12 * 4), 3);                        // trick 5's leader
  EXPECT_EQ(Int16At(b, 48 + 12 * 4 + 4 + 2 * 2), MakeCard(TEN, HEARTS));
  EXPECT_EQ(Int32At(b, 48 + 12 * 12), -1);                      // trick 13, not played
  // The 13 tricks take 12 bytes each from 48 and end at 48 + 156 = 204, where the seats begin; at
  // 48 bytes a seat, seat 2 starts at 300.
  const size_t seat = 204 + 48 * 2;
  EXPECT_EQ(Int32At(b, seat), -10);
  EXPECT_EQ(Int16At(b, seat + 4 + 2), MakeCard(ACEHIGH, CLUBS));
  EXPECT_EQ(b[seat + 10], 1);
  EXPECT_EQ(Int16At(b, seat + 12), MakeCard(JACK, DIAMONDS));
  EXPECT_EQ(Int16At(b, seat + 14 + 24), MakeCard(TWO, CLUBS));
  EXPECT_EQ(Int32At(b, seat + 40), 1);
  EXPECT_EQ(Int32At(b, seat + 44), 4);
  EXPECT_EQ(Int32At(b, 204 + 48 * 3 + 40), -1);  // a seat with no suspect

  HeartsStateRecord back;
  RecordStream in(b);
  back.Sync(in);
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(in.GetPosition(), HeartsStateRecord::SIZE);
  EXPECT_EQ(Bytes(back), b);
}

TEST(HeartsRecord, ShortOrDamagedRecordsFail) {
  const std::string good = Bytes(Distinctive());
  struct Case {
    const char* name;
    size_t at;  // the byte changed, or the length kept
    int value;  // -1: cut the record at `at`
  } cases[] = {
      {"truncated", HeartsStateRecord::SIZE - 1, -1},
      {"empty", 0, -1},
      {"trick number", 8, 15},
      {"leader", 10, 4},
      {"pass direction", 11, 4},
      {"trick leader", 48, 9},
      {"card in a hand", 204 + 14 + 1, 9},  // suit 9
      {"moon suspect", 204 + 40, 7},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    if (c.value < 0) {
      bytes.resize(c.at);
    } else {
      // Only one byte changes. The leader of trick 1 was -1, all bytes FF, so 9 in its lowest byte
      // makes it -247: the check has to admit -1 and still refuse other negative numbers.
      bytes[c.at] = static_cast<char>(c.value);
    }
    HeartsStateRecord r;
    RecordStream in(bytes);
    r.Sync(in);
    EXPECT_TRUE(in.Failed()) << c.name;
  }
}

class HeartsReplay : public HeartsTest {};

TEST_F(HeartsReplay, StartThenEndRestoresTheSameBytes) {
  HeartsRandomTable table(2024);
  HeartsState& state = table.State();
  table.Hooks().block[9] = 0;  // no claims: every trick is played
  state.NewGame();
  table.Deal();
  ASSERT_EQ(state.m_oRecord.passDirection, HEARTS_PASS_LEFT);
  table.Pass();
  while (state.m_oRecord.trickNumber <= 8) table.PlayTrick();
  const std::string live = Bytes(state.m_oRecord);
  // A copy, since StartReplay rewrites the record in place.
  const HeartsStateRecord before = state.m_oRecord;

  // Trick 9 is in play with 5 cards in each hand; going back to trick 5 returns the cards of
  // tricks 5 to 8, which makes 9. With false the pass already made stands.
  state.StartReplay(5, false);
  const HeartsStateRecord& r = state.m_oRecord;
  EXPECT_EQ(r.trickNumber, 5);
  EXPECT_EQ(r.leader, before.tricks[4].leader);
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) {
    EXPECT_EQ(CountCardsOfSuit(r.seats[p].hand, HEARTS_HAND_SIZE, ANY_SUIT), 9) << p;
    // What the seat held at trick 5: its cards of tricks 5 to 8 and its hand now.
    for (int t = 5; t <= 8; ++t)
      EXPECT_TRUE(HeartsState::Holds(r.seats[p].hand, HEARTS_HAND_SIZE, before.tricks[t - 1].cards[p])) << p;
    for (CardCode card : before.seats[p].hand) {
      if (card == EMPTY_CARD) continue;
      EXPECT_TRUE(HeartsState::Holds(r.seats[p].hand, HEARTS_HAND_SIZE, card)) << p;
    }
    EXPECT_TRUE(r.seats[p].passDone);
    for (int k = 0; k < HEARTS_PASS_SIZE; ++k) EXPECT_EQ(r.passedCards[p][k], before.passedCards[p][k]);
  }
  EXPECT_EQ(r.tricks[4].leader, -1);  // tricks from 5 on are to be played again
  state.EndReplay();
  EXPECT_EQ(Bytes(state.m_oRecord), live);

  // From the first trick with a new pass: the hands as dealt, nobody passed.
  state.StartReplay(1, true);
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) {
    for (int i = 0; i < HEARTS_HAND_SIZE; ++i)
      EXPECT_EQ(state.m_oRecord.seats[p].hand[i], state.m_oHandStart.seats[p].hand[i]) << p;
    EXPECT_EQ(CountCardsOfSuit(state.m_oRecord.seats[p].hand, HEARTS_HAND_SIZE, ANY_SUIT), 13);
    EXPECT_FALSE(state.m_oRecord.seats[p].passDone);
  }
  // -1 would mean that no seat has a pass to make.
  EXPECT_NE(state.GetNextToPass(), -1);
  state.EndReplay();
  EXPECT_EQ(Bytes(state.m_oRecord), live);
  EXPECT_EQ(host::Headless().DebugText().substr(m_nLogStart).find("Assert:"), std::string::npos);
}

TEST(HeartsRandomGames, EveryHandScoresItsPointsWithoutAnAssertion) {
  const size_t logStart = host::Headless().DebugText().size();
  HeartsRandomTable table(99);
  for (int g = 0; g < 40; ++g) table.PlayGame();
  EXPECT_EQ(table.Tally().games, 40);
  EXPECT_GT(table.Tally().hands, 40 * 5);
  EXPECT_EQ(table.Tally().badHands, 0);
  // Proves that claims were made during these games, so the zero above covers claimed hands as
  // well.
  EXPECT_GT(table.Tally().claims, 0);

  table.Hooks().block[8] = 1;  // the jack of diamonds bonus
  for (int g = 0; g < 20; ++g) table.PlayGame();
  EXPECT_EQ(table.Tally().badHands, 0);
  EXPECT_EQ(host::Headless().DebugText().find("Assert:", logStart), std::string::npos);
}

TEST(HeartsRandomGames, OneSeedPlaysTheSameGame) {
  // Builds a fresh table on each call, so the seed is what decides the output. The second game
  // shows that the sequence stays in step past the first.
  auto play = [](uint32_t seed) {
    std::ostringstream out;
    HeartsRandomTable table(seed);
    table.SetOutput(&out);
    table.PlayGame();
    table.PlayGame();
    return out.str();
  };
  const std::string first = play(7);
  EXPECT_EQ(play(7), first);
  EXPECT_NE(play(8), first);
  // Guards against two outputs that match only because they are empty or cut short.
  EXPECT_NE(first.find("Trick 13:"), std::string::npos);
  EXPECT_NE(first.find("Totals:"), std::string::npos);
}

}  // namespace
