// The Old Maid state: seats, pairs, selections, removals, the first deal's
// turns, the record's layout and the check a restored record must pass, and
// what a seat, slot or selection out of range does.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/card/oldmaid/oldmaidtesting.h"
#include "tests/support/roundtrip.h"

// Checks the Old Maid state by laying out chosen hands, calling one operation and comparing the
// hands, the answers or the serialised record. Refusals are tested through the debug output: a
// test takes a mark, makes the bad call and asks whether an assertion was raised since that mark.
// The record tests write the state through Sync, compare bytes at fixed offsets, and run the
// validity check on good and damaged copies. The function declared here is the restore check over
// raw bytes; the last test runs it beside IsValid on the same record.
bool oldmaidRecordCheck(const uint8_t* data, size_t size);

namespace {

using namespace oldmaidtest;

// An empty subclass, so that these tests get a suite name of their own on top of the shared
// fixture.
class OldMaidStateTest : public OldMaidFlowTest {};

// Sync works in both directions, so the data is taken by non-const reference; a stream built
// without bytes, as here, collects what Sync writes.
std::string RecordBytes(OldMaidStateData& data) {
  RecordStream out;
  data.Sync(out);
  return out.Bytes();
}

// The ends of the table are the cases that matter: after seat 3 comes 0, and before seat 0 comes
// 3. In C++ (0 - 1) % 4 is -1, so a plain remainder would not pass for PreviousSeat.
TEST_F(OldMaidStateTest, SeatsWrapRoundTheTable) {
  const int next[4] = {1, 2, 3, 0}, previous[4] = {3, 0, 1, 2};
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(OldMaidState::NextSeat(seat), next[seat]);
    EXPECT_EQ(OldMaidState::PreviousSeat(seat), previous[seat]);
    EXPECT_EQ(OldMaidState::GetSeatPosition(seat), seat);
  }
}

TEST_F(OldMaidStateTest, TheLoserIsTheTrollAloneOnceTheGameIsOver) {
  Lay(9, 1, {"Cat1", "Troll1", "Cat2", ""});
  // The cats are still in play, so seat 1 holding the troll is not yet a loser.
  EXPECT_EQ(state.GetLoser(), -1);
  Lay(9, 1, {"", "", "Troll1", ""});
  EXPECT_TRUE(state.IsGameOver());
  EXPECT_EQ(state.GetLoser(), 2);
  EXPECT_EQ(state.FindTrollHolder(), 2);
}

TEST_F(OldMaidStateTest, PairsAreOfOneAnimalAndTheTrollPairsWithNothing) {
  struct Case {
    const char* hand;
    bool pair;
    int first, second;
  };
  const Case cases[] = {
      {"Troll1 Cat1", false, -1, -1},
      {"Dog1 Cat1 Dog2 Dog3", true, 0, 2},  // three dogs: the first two
      {"Cat1 Cow2 Pig3 Cow4", true, 1, 3},
      {"Sheep1 Rooster2 Horse3", false, -1, -1},
  };
  for (const Case& c : cases) {
    Lay(5, 0, {c.hand});
    int first = -1, second = -1;
    EXPECT_EQ(state.FindPair(first, second), c.pair) << c.hand;
    // Without a pair only the result is compared; the -1 values in those rows are never checked.
    if (c.pair) {
      EXPECT_EQ(first, c.first) << c.hand;
      EXPECT_EQ(second, c.second) << c.hand;
    }
  }
  Lay(5, 0, {"Dog1 Cat1 Dog2 Dog3"});
  state.RemoveCards(0, 0, 2);
  EXPECT_EQ(HandText(0), "Cat1 Dog3");
  // Removing slots 0 and 2 closed the hand up, so slot 0 is now the cat, whose partner is missing.
  EXPECT_EQ(state.FindPartner(0), -1);
  Lay(5, 0, {"Dog1 Cat1 Dog2"});
  // The search also looks at slots before the one asked about: from the second dog in slot 2 it
  // finds slot 0.
  EXPECT_EQ(state.FindPartner(2), 0);
}

TEST_F(OldMaidStateTest, SelectionsToggle) {
  struct Case {
    std::vector<int> clicks;
    int first, second, selected;
  };
  // The two selections are separate places. Clicking 2, 5, 2 empties the first and leaves 5 in the
  // second, without moving it up; GetSelected prefers the first and falls back on the second. A
  // slot of -1 clears both.
  const Case cases[] = {
      {{4, 4}, -1, -1, -1},
      {{2, 5, 2}, -1, 5, 5},
      {{2, 5}, 2, 5, 2},
      {{2, 5, -1}, -1, -1, -1},
  };
  for (const Case& c : cases) {
    // Clears what the row before left chosen, as the state is shared by all rows.
    state.ToggleSelection(-1);
    for (int slot : c.clicks) state.ToggleSelection(slot);
    EXPECT_EQ(state.data.firstSelection, c.first);
    EXPECT_EQ(state.data.secondSelection, c.second);
    EXPECT_EQ(state.GetSelected(), c.selected);
  }
  // A third slot while two are chosen asserts and changes nothing.
  const size_t mark = DebugMark();
  // The last row ended with -1, so both places are free and 2 and 5 fill them.
  state.ToggleSelection(2);
  state.ToggleSelection(5);
  state.ToggleSelection(7);
  EXPECT_TRUE(AssertRaised(mark));
  EXPECT_TRUE(state.IsSelected(2) && state.IsSelected(5) && !state.IsSelected(7));
}

TEST_F(OldMaidStateTest, RemovingTwoOfNineCardsKeepsTheRestInOrder) {
  Lay(5, 0, {"Cat1 Cow1 Dog1 Duck1 Goat1 Horse1 Mouse1 Duck2 Pig1"});
  // Slots 3 and 7 are the two ducks. Once slot 3 closes up, the second duck stands in slot 6 and
  // the pig in slot 7, so a removal going upwards with unadjusted slots would take the pig.
  state.RemoveCards(0, 3, 7);
  EXPECT_EQ(HandText(0), "Cat1 Cow1 Dog1 Goat1 Horse1 Mouse1 Pig1");
  // One card alone (a card taken by the next seat).
  state.RemoveCards(0, 0, -1);
  EXPECT_EQ(HandText(0), "Cow1 Dog1 Goat1 Horse1 Mouse1 Pig1");
  // An empty slot asserts and stays empty.
  const size_t mark = DebugMark();
  // Slot 10 is inside the hand's range but past its six cards, unlike the out-of-range slots
  // tested further down.
  state.RemoveCards(0, 10, -1);
  EXPECT_TRUE(AssertRaised(mark));
  EXPECT_EQ(state.GetHandSize(0), 6);
}

TEST_F(OldMaidStateTest, TheFirstGameIsDealtBySouthAndWestMovesFirst) {
  game.Start();
  EXPECT_EQ(state.GetDealer(), 0);
  EXPECT_EQ(state.GetCurrentPlayer(), 1);
  EXPECT_TRUE(state.IsDealing());
  EXPECT_EQ(state.GetTotalCards(), 0);
  table.RunDeal();
  // The deal is 41 cards: ten rounds of four and one over, which goes to West, the seat after the
  // dealer.
  const int sizes[4] = {10, 11, 10, 10};
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(state.GetHandSize(seat), sizes[seat]) << seat;
  EXPECT_FALSE(state.IsDealing());
  EXPECT_TRUE(state.HasHeldTroll(state.FindTrollHolder()));
  EXPECT_TRUE(state.IsValid());
  // The first four turns give each seat one turn of pair matching. Turn 5 comes back to West and
  // is the first outside that phase.
  const int turns[5] = {1, 2, 3, 0, 1};
  for (int turn = 1; turn <= 5; ++turn) {
    EXPECT_EQ(state.GetTurnCount(), turn);
    EXPECT_EQ(state.GetCurrentPlayer(), turns[turn - 1]) << turn;
    EXPECT_EQ(state.IsPairMatchingPhase(), turn <= 4);
    state.NextTurn();
  }
  // The next game moves the deal on, and keeps the prompts given.
  state.SetPairPromptGiven();
  state.NewGame();
  EXPECT_EQ(state.GetDealer(), 1);
  EXPECT_EQ(state.GetCurrentPlayer(), 2);
  EXPECT_TRUE(state.WasPairPromptGiven());
  EXPECT_FALSE(state.WasDrawPromptGiven());
}

// A seat, slot or selection out of range is refused after its assertion:
// nothing changes, and the reads answer EMPTY_CARD or -1.
TEST_F(OldMaidStateTest, OutOfRangeSeatsSlotsAndSelectionsChangeNothing) {
  Lay(5, 0, {"Cat1 Cat2", "Dog1"});
  // Comparing whole records catches a change to any field that Sync writes, not just the one a row
  // aims at.
  const std::string before = RecordBytes(state.data);
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  CardCode read = 1;
  int answer = 0;
  const Case cases[] = {
      {"GetCard seat", [&] { read = state.GetCard(4, 0); }},
      {"GetCard slot", [&] { read = state.GetCard(0, 14); }},
      {"GetCard negative", [&] { read = state.GetCard(-1, -1); }},
      {"SetCard", [&] { state.SetCard(0, 14, OLDMAID_TROLL); }},
      {"SetCard seat", [&] { state.SetCard(7, 0, OLDMAID_TROLL); }},
      {"RemoveCards", [&] { state.RemoveCards(4, 0, 1); }},
      {"RemoveCards slot", [&] { state.RemoveCards(0, 0, 20); }},
      {"ToggleSelection", [&] { state.ToggleSelection(14); }},
      {"SetCurrentPlayer", [&] { state.SetCurrentPlayer(4); }},
      {"SetHeldTroll", [&] { state.SetHeldTroll(-1, true); }},
      {"FindPartner", [&] { answer = state.FindPartner(14); }},
      {"GetHandSize", [&] { answer = state.GetHandSize(9) - 1; }},
      {"GetHand", [&] { AddCard(state.GetHand(4), OLDMAID_HAND_SLOTS, OLDMAID_TROLL); }},
  };
  for (const Case& c : cases) {
    // Starting values that show whether a row wrote its variable: 1 is not EMPTY_CARD, and 0 is
    // not the refusal's -1.
    read = 1;
    answer = 0;
    const size_t mark = DebugMark();
    c.act();
    EXPECT_TRUE(AssertRaised(mark)) << c.what;
    EXPECT_TRUE(read == EMPTY_CARD || read == 1) << c.what;
    // A row that never sets the answer leaves 0. The GetHandSize row subtracts one, so a size of 0
    // for the missing seat becomes -1 like the other refusals.
    EXPECT_EQ(answer == -1 || answer == 0, true) << c.what;
    // The GetHand row writes a troll through the pointer it was given, so for that row this also
    // shows that the pointer does not lead into a real seat's cards.
    EXPECT_EQ(RecordBytes(state.data), before) << c.what;
  }
  // Unlike the reads above, a position out of range falls back to 0, not -1.
  EXPECT_EQ(OldMaidState::GetSeatPosition(7), 0);
}

// --- The record -----------------------------------------------------------------------

TEST_F(OldMaidStateTest, TheRecordIs152BytesFieldByField) {
  Lay(6, 2, {"Cat1 Troll1", "Dog1", "Cat2 Dog2", ""});
  // The second selection stays at -1, so bytes 20 and 24 differ and swapped fields would show.
  state.data.firstSelection = 1;
  state.data.drawPromptGiven = 1;
  const auto sync = [](RecordStream& s, OldMaidStateData& d) { d.Sync(s); };
  const std::string bytes = roundtrip::Expect(state.data, sync);
  // Stops the test on a wrong size, since the lines below index the bytes directly.
  ASSERT_EQ(bytes.size(), 152u);
  roundtrip::ExpectEveryCutFails<OldMaidStateData>(bytes, sync);
  EXPECT_EQ(bytes[8], 6);    // turn count
  EXPECT_EQ(bytes[12], 1);   // untouched
  EXPECT_EQ(bytes[13], 0);   // dealer
  EXPECT_EQ(bytes[14], 2);   // current player
  EXPECT_EQ(bytes[20], 1);   // first selection
  EXPECT_EQ(bytes[24], -1);  // second selection
  EXPECT_EQ(bytes[29], 1);   // draw prompt
  // Seat 0's troll in its second slot, and its held-troll flag.
  EXPECT_EQ(static_cast<uint8_t>(bytes[32]), 15);
  EXPECT_EQ(bytes[33], 1);
  // Seats start at byte 30 and take 30 bytes each. Fourteen slots of two bytes, rank then suit,
  // fill 28, which puts seat 0's flag at 30 + 28 = 58 and seat 2's first card at 30 + 2 * 30 = 90.
  EXPECT_EQ(bytes[58], 1);
  EXPECT_EQ(bytes[90], 1);  // seat 2's first card: the cat of suit 2
  EXPECT_EQ(bytes[91], 2);
}

TEST_F(OldMaidStateTest, RecordsThatCouldNotComeFromAGameFailTheCheck) {
  Lay(6, 2, {"Cat1 Troll1", "Dog1", "Cat2 Dog2", ""});
  // The undamaged record must pass first, or the failures below would prove nothing.
  ASSERT_TRUE(state.IsValid());
  struct Case {
    const char* what;
    std::function<void(OldMaidStateData&)> damage;
  };
  // The rows build on the hands laid above. The gap puts a card in seat 2's slot 3 while slot 2 is
  // empty; the repeated card is seat 1's dog; the odd animal is a single card with no partner
  // anywhere. Setting the dealing flag fails because cards are already held.
  const Case cases[] = {
      {"dealer", [](OldMaidStateData& d) { d.dealer = 4; }},
      {"current player", [](OldMaidStateData& d) { d.currentPlayer = -1; }},
      {"selection", [](OldMaidStateData& d) { d.secondSelection = 14; }},
      {"selection below", [](OldMaidStateData& d) { d.firstSelection = -2; }},
      {"flag", [](OldMaidStateData& d) { d.drawnThisTurn = 2; }},
      {"turn count", [](OldMaidStateData& d) { d.turnCount = -1; }},
      {"gap", [](OldMaidStateData& d) { d.seats[2].cards[3] = MakeCard(1, 3); }},
      {"twice", [](OldMaidStateData& d) { d.seats[3].cards[0] = MakeCard(3, 1); }},
      {"no animal", [](OldMaidStateData& d) { d.seats[3].cards[0] = MakeCard(11, 1); }},
      {"bad suit", [](OldMaidStateData& d) { d.seats[3].cards[0] = MakeCard(1, 5); }},
      {"troll twice", [](OldMaidStateData& d) { d.seats[3].cards[0] = MakeCard(15, 2); }},
      {"no troll", [](OldMaidStateData& d) { d.seats[0].cards[1] = EMPTY_CARD; }},
      {"odd animal", [](OldMaidStateData& d) { d.seats[3].cards[0] = MakeCard(5, 1); }},
      {"cards while dealing", [](OldMaidStateData& d) { d.dealing = 1; }},
  };
  for (const Case& c : cases) {
    // Each row damages a fresh copy, so no damage carries over to the next.
    OldMaidStateData data = state.data;
    c.damage(data);
    EXPECT_FALSE(data.IsValid()) << c.what;
  }
  // Dealing with empty hands is a sound record.
  state.NewGame();
  EXPECT_TRUE(state.IsValid());
}

// The record fuzzing's seeds of the game are records a restore takes.
TEST_F(OldMaidStateTest, TheFuzzSeedsAreSoundRecords) {
  for (const char* name : {"oldmaid-dealt", "oldmaid-drawing"}) {
    // Binary mode keeps the bytes from being changed by newline translation on Windows.
    std::ifstream in(std::string(PELLOR_FIXTURES) + "/../fuzz/corpus/gamerecord_fuzz/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One leading byte and the 152 of the record. A file that cannot be opened gives an empty
    // string and stops here, before bytes[0] is read and before substr(1) would throw.
    ASSERT_EQ(bytes.size(), 153u) << name;
    EXPECT_EQ(bytes[0], 10) << name;
    OldMaidStateData data;
    const std::string record = bytes.substr(1);
    // Built on existing bytes, the stream makes the same Sync read into the data instead of
    // writing from it.
    RecordStream stream(record);
    data.Sync(stream);
    EXPECT_FALSE(stream.Failed()) << name;
    EXPECT_TRUE(data.IsValid()) << name;
    EXPECT_TRUE(oldmaidRecordCheck(reinterpret_cast<const uint8_t*>(bytes.data()) + 1, bytes.size() - 1)) << name;
  }
}

}  // namespace
