// The blackjack table's model: totals, the Hi-Lo count, the shoe and its
// reshuffles, the deal order, the rule options and the record.
#include <algorithm>
#include <map>
#include <memory>

#include "casino/blackjack/blackjackstate.h"
#include "host/host.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesettings.h"
#include "support/roundtrip.h"
#include "tests/casino/blackjack/blackjackfixture.h"

namespace {

using BlackjackStateTest = BlackjackFixture;

struct TotalCase {
  std::initializer_list<const char*> cards;
  int soft, hard, total;
  bool hardHand, pair;
};

TEST_F(BlackjackStateTest, TotalsOfHands) {
  const TotalCase cases[] = {
      {{"AS", "AH"}, 12, 2, 12, false, true},
      {{"AS", "AH", "9C"}, 21, 11, 21, false, false},
      {{"AS", "6H", "10C"}, 27, 17, 17, true, false},
      {{"KS", "QH"}, 20, 20, 20, true, true},
      {{"5S", "6H"}, 11, 11, 11, true, false},
      {{"AS", "9H"}, 20, 10, 20, false, false},
  };
  for (const TotalCase& c : cases) {
    state->ResetRound();
    SetHand(0, 0, c.cards);
    EXPECT_EQ(state->GetSoftTotal(0, 0), c.soft);
    EXPECT_EQ(state->GetHardTotal(0, 0), c.hard);
    EXPECT_EQ(state->GetHandTotal(0, 0), c.total);
    EXPECT_EQ(state->IsHardHand(0, 0), c.hardHand);
    EXPECT_EQ(state->IsPair(0, 0), c.pair);
  }
}

TEST_F(BlackjackStateTest, ASplitAceAndTenIsTwentyOneButNoBlackjack) {
  SetHand(0, 0, {"AS", "10H"});
  EXPECT_TRUE(state->HasBlackjack(0));
  SetHand(0, 1, {"AC", "KD"});
  EXPECT_EQ(state->GetHandTotal(0, 0), 21);
  EXPECT_FALSE(state->HasBlackjack(0));
}

struct CountCase {
  int decksOption;  // option byte 1
  int cardsSeen;
  int running;
  int trueCount;
};

// The true count divides by the half-decks left, rounded half away from zero.
TEST_F(BlackjackStateTest, TrueCountByHalfDecksLeft) {
  const CountCase cases[] = {
      {0, 0, 0, 0},     // one deck, nothing counted
      {0, 26, 3, 3},    // one half-deck left
      {0, 26, -3, -3},
      {0, 6, -3, -2},   // 1.77 half-decks: -1.70 gives -2
      {0, 52, 5, 0},    // the whole deck seen
      {0, 50, 1, 4},    // under a quarter half-deck left: divided by 0.25
      {2, 104, 6, 2},   // four decks, four half-decks left: 1.5 gives 2
  };
  for (const CountCase& c : cases) {
    hooks.rules.decks = static_cast<uint8_t>(c.decksOption);
    Rebuild();
    state->ResetRound();
    // Counts low cards (+1) and tens (-1) until the running count and the
    // cards seen are those of the case, the rest sevens (no change).
    int running = 0;
    for (int seen = 0; seen < c.cardsSeen; ++seen) {
      const char* card = running < c.running ? "2C" : running > c.running ? "KC" : "7C";
      running += running < c.running ? 1 : running > c.running ? -1 : 0;
      state->ResetRound();
      SetHand(0, 0, {card});
      state->CountCard(0, 0, 0);
    }
    EXPECT_EQ(state->GetRunningCount(), c.running);
    EXPECT_EQ(state->GetCardsSeen(), c.cardsSeen);
    EXPECT_EQ(state->ComputeTrueCount(), c.trueCount) << c.cardsSeen << " seen, running " << c.running;
  }
}

TEST_F(BlackjackStateTest, AnAceCountsAsATenAndIsSeen) {
  SetHand(0, 0, {"AS"});
  state->CountCard(0, 0, 0);
  EXPECT_EQ(state->GetRunningCount(), -1);
  EXPECT_EQ(state->GetAcesSeen(), 1);
  EXPECT_TRUE(state->IsCardCounted(0, 0, 0));
}

TEST_F(BlackjackStateTest, ReshuffleDueAtFortyOneCardsOfOneDeck) {
  hooks.rules.decks = 0;
  hooks.rules.reshuffle = 80;
  Rebuild();
  EXPECT_EQ(state->GetReshufflePoint(), 41);
  for (int i = 0; i < 40; ++i) state->AddCardToHand(BJ_DEALER, EMPTY_CARD);
  EXPECT_FALSE(state->IsReshuffleDue());
  state->AddCardToHand(BJ_DEALER, EMPTY_CARD);
  EXPECT_TRUE(state->IsReshuffleDue());
}

// Bytes out of their range read as the default, never as a table index.
TEST_F(BlackjackStateTest, OptionBytesOutOfRangeReadAsTheDefault) {
  hooks.rules.decks = 9;
  hooks.rules.splitting = 7;
  hooks.rules.doubleRule = 200;
  hooks.rules.reshuffle = 5;
  Rebuild();
  EXPECT_EQ(state->GetNumDecks(), 4);
  EXPECT_EQ(state->GetShoe().GetCount(), 208);
  EXPECT_EQ(state->GetMaxSplits(), 3);
  EXPECT_EQ(state->GetDoubleDownRule(), 4);
  EXPECT_EQ(state->GetReshufflePercent(), 80);
  EXPECT_EQ(state->GetReshufflePoint(), 166);
  hooks.rules.reshuffle = 81;
  EXPECT_EQ(state->GetReshufflePercent(), 80);
}

TEST_F(BlackjackStateTest, DeckOptionsBuildTheirShoes) {
  const int counts[4] = {52, 104, 208, 312};
  for (int option = 0; option < 4; ++option) {
    hooks.rules.decks = static_cast<uint8_t>(option);
    state->ResetRound();  // the settings page changed: rebuilt at once
    EXPECT_EQ(state->GetShoe().GetCount(), counts[option]);
    EXPECT_EQ(state->GetShoe().GetTop(), counts[option] - 1);
  }
  hooks.tournamentRunning = true;
  hooks.rules.decks = 0;
  state->ResetRound();  // not in a tournament
  EXPECT_EQ(state->GetShoe().GetCount(), 312);
}

TEST_F(BlackjackStateTest, TheTournamentFixesTheRules) {
  hooks.rules.noSurrender = 0;
  hooks.rules.hitSoft17 = 1;
  hooks.rules.splitting = 2;
  hooks.tournamentStarting = true;
  EXPECT_FALSE(state->IsSurrenderAllowed());
  EXPECT_FALSE(state->DealerHitsSoft17());
  EXPECT_EQ(state->GetMaxSplits(), 3);
  EXPECT_EQ(state->GetRulesPreset(), 4);
  // Only a running tournament fixes the reshuffle point.
  hooks.rules.reshuffle = 50;
  EXPECT_EQ(state->GetReshufflePoint(), 208 * 50 / 100);
  hooks.tournamentRunning = true;
  EXPECT_EQ(state->GetReshufflePoint(), 208 * 80 / 100);
}

// The deal gives one card a pass to each seat that bet in the order 3, 0,
// 1, 2, then the dealer.
TEST_F(BlackjackStateTest, DealOrder) {
  struct Case {
    std::vector<int> betting;
    std::vector<int> order;
  };
  const Case cases[] = {
      {{0, 2}, {0, 2, 4, 0, 2, 4}},
      {{0, 1, 2, 3}, {3, 0, 1, 2, 4, 3, 0, 1, 2, 4}},
      {{}, {4, 4}},
  };
  for (const Case& c : cases) {
    state->ResetRound();
    for (int seat : c.betting) hooks.seats[seat].flags.betPlaced = 1;
    std::vector<int> order;
    while (state->GetNumCardsPlayerHasInHand(BJ_DEALER, 0) < 2) {
      const int seat = state->GetNextDealSeat();
      order.push_back(seat);
      state->AddCardToHand(seat, state->DrawCard(), seat == BJ_DEALER ? -1 : 0);
    }
    EXPECT_EQ(order, c.order);
  }
}

// Every card of the shoe's type is in it once, dealt or not; the cards on
// the table stay out of a reshuffle of the emptied shoe.
TEST_F(BlackjackStateTest, AnEmptiedShoeReshufflesOnlyTheDiscards) {
  hooks.rules.decks = 0;
  Rebuild();
  LogicalDeck& shoe = state->GetShoe();
  // The table holds six cards; the rest of the deck has been dealt away.
  for (int i = 0; i < 3; ++i) state->AddCardToHand(0, state->DrawCard(), 0);
  for (int i = 0; i < 3; ++i) state->AddCardToHand(BJ_DEALER, state->DrawCard());
  while (!shoe.IsEmpty()) shoe.DealCard();
  const CardCode next = state->DrawCard();
  EXPECT_EQ(shoe.GetTop(), 52 - 6 - 2);
  std::map<CardCode, int> table;
  for (int i = 0; i < 3; ++i) ++table[state->GetPlayerCard(0, 0, i)], ++table[state->GetPlayerCard(BJ_DEALER, 0, i)];
  EXPECT_EQ(table.count(next), 0u) << "a card on the table was dealt again";
  for (int i = 0; i <= shoe.GetTop(); ++i) EXPECT_EQ(table.count(shoe.GetCard(i)), 0u);
  std::vector<CardCode> cards;
  for (int i = 0; i < shoe.GetCount(); ++i) cards.push_back(shoe.GetCard(i));
  std::sort(cards.begin(), cards.end());
  EXPECT_EQ(std::adjacent_find(cards.begin(), cards.end()), cards.end()) << "a card twice in one deck";
  EXPECT_TRUE(state->IsValid());
}

TEST_F(BlackjackStateTest, AShoeWithNothingButTableCardsStartsAfresh) {
  hooks.rules.decks = 0;
  Rebuild();
  LogicalDeck& shoe = state->GetShoe();
  // 52 cards on the table (no rules reach this): no discard to shuffle.
  for (int hand = 0; hand < 3; ++hand)
    for (int i = 0; i < 13; ++i) state->AddCardToHand(hand, shoe.DealCard(), 0);
  for (int i = 0; i < 13; ++i) state->AddCardToHand(3, shoe.DealCard(), 0);
  EXPECT_TRUE(shoe.IsEmpty());
  EXPECT_NE(state->DrawCard(), EMPTY_CARD);
  EXPECT_EQ(shoe.GetTop(), 50);
}

TEST_F(BlackjackStateTest, TheDebugDealPlacesNamedCardsOnTheirPositions) {
  hooks.settings["BlackjackHand0"] = "AS KD";
  hooks.settings["BlackjackHand4"] = "5C 6H";
  Rebuild();
  // Round robin over five positions from the top of the shoe: position 0
  // takes places 207 and 202, position 4 places 203 and 198.
  const LogicalDeck& shoe = state->GetShoe();
  EXPECT_EQ(shoe.GetCard(207), Card("AS"));
  EXPECT_EQ(shoe.GetCard(202), Card("KD"));
  EXPECT_EQ(shoe.GetCard(203), Card("5C"));
  EXPECT_EQ(shoe.GetCard(198), Card("6H"));
}

// --- The record --------------------------------------------------------------------

// The table as a record the round trip can make afresh: its state and the
// fake players' bankrolls and flags.
struct TableRecord {
  std::shared_ptr<BlackjackTable> table = std::make_shared<BlackjackTable>(99);
};

void SyncTableRecord(RecordStream& stream, TableRecord& record) { SyncBlackjackTable(stream, *record.table); }

TEST(BlackjackRecord, ATableMidShoeRoundTrips) {
  TableRecord record;
  record.table = std::make_shared<BlackjackTable>(11);
  for (int round = 0; round < 5; ++round) record.table->PlayRound();
  TableRecord fresh;
  const std::string bytes = roundtrip::Expect(record, SyncTableRecord, fresh);
  EXPECT_TRUE(fresh.table->State().IsValid());
  EXPECT_EQ(fresh.table->State().GetTrueCount(), record.table->State().GetTrueCount());
  // Every cut copy fails (a step of 7 bytes keeps the test quick).
  roundtrip::ExpectEveryCutFails<TableRecord>(bytes, SyncTableRecord, 7);
}

// The shared card model's PopLastCard clears the last slot, so a shoe of
// several decks keeps its order.
TEST(BlackjackRecord, PopLastCardTakesTheLastSlotOfEqualCards) {
  CardCode cards[4] = {MakeCard(ACELOW, CLUBS), MakeCard(TWO, CLUBS), MakeCard(ACELOW, CLUBS), EMPTY_CARD};
  EXPECT_EQ(PopLastCard(cards, 4), MakeCard(ACELOW, CLUBS));
  EXPECT_EQ(cards[0], MakeCard(ACELOW, CLUBS));
  EXPECT_EQ(cards[1], MakeCard(TWO, CLUBS));
  EXPECT_EQ(cards[2], EMPTY_CARD);
}

// The record's offset of the shoe: four seats of 88 cards, 88 counted flags
// and 4 + 4 + 4 + 4 bytes.
constexpr size_t SHOE_AT = 4 * (88 * 2 + 88 + 16);

TEST(BlackjackRecord, ADamagedShoeOrTableIsRefused) {
  BlackjackTable table(3);
  table.PlayRound();
  RecordStream out;
  table.State().Sync(out);
  const std::string bytes = out.Bytes();
  struct Damage {
    const char* what;
    size_t at;
    uint8_t value;
  };
  const Damage damages[] = {
      {"a deck type that is no shoe", SHOE_AT, 0},
      {"a shoe of more cards than there are", SHOE_AT + 9, 0x40},
      {"a card of the shoe twice", SHOE_AT + 12, 0},
  };
  for (const Damage& d : damages) {
    std::string bad = bytes;
    if (std::string(d.what) == "a card of the shoe twice") {
      bad[SHOE_AT + 12] = bad[SHOE_AT + 14];
      bad[SHOE_AT + 13] = bad[SHOE_AT + 15];
    } else {
      bad[d.at] = static_cast<char>(d.value);
    }
    BlackjackTable other(5);
    RecordStream in(bad);
    other.State().Sync(in);
    EXPECT_TRUE(in.Failed() || !other.State().IsValid()) << d.what;
  }
  // A card on the table that the shoe has not dealt.
  std::string bad = bytes;
  BlackjackTable other(5);
  RecordStream in(bad);
  other.State().Sync(in);
  ASSERT_FALSE(in.Failed());
  EXPECT_TRUE(other.State().IsValid());
  other.State().GetShoe().SetTop(other.State().GetShoe().GetCount() - 1);
  EXPECT_FALSE(other.State().IsValid());
  // An unknown card in a hand.
  other.State().GetShoe().SetTop(table.State().GetShoe().GetTop());
  other.State().SetPlayerCard(0, 3, 0, MakeCard(14, 1));
  EXPECT_FALSE(other.State().IsValid());
}

TEST(BlackjackRules, TheSettingsBlockIsFiftySixBytesMovedFieldByField) {
  EXPECT_EQ(GameSettingsRecordSize<BlackjackRules>(), BlackjackRules::SIZE);
  BlackjackRules rules;
  rules.decks = 3;
  rules.reshuffle = 55;
  rules.continueOn = 0;
  rules.statistics[4] = MakeMoney(-12, -50);
  roundtrip::Expect(rules, [](RecordStream& s, BlackjackRules& r) { r.Sync(s); });
  uint8_t block[BlackjackRules::SIZE] = {};
  ASSERT_TRUE(WriteGameSettingsRecord(rules, AsGameSettingsBlock(block), BlackjackRules::SIZE));
  EXPECT_EQ(block[1], 3);
  EXPECT_EQ(block[2], 55);
  EXPECT_EQ(block[13], 0);
  EXPECT_EQ(block[48], 0xF4);  // -12 dollars at byte 48
  BlackjackRules read;
  ASSERT_TRUE(ReadGameSettingsRecord(AsGameSettingsBlock(block), BlackjackRules::SIZE, read));
  EXPECT_EQ(read.reshuffle, 55);
  EXPECT_EQ(read.statistics[4].cents, -50);
  EXPECT_FALSE(ReadGameSettingsRecord(AsGameSettingsBlock(block), BlackjackRules::SIZE - 1, read));
}

}  // namespace
