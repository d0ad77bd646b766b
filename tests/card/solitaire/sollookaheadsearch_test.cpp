// The lookahead models of FreeCell, Penguin, Eight Off and Sea Haven Towers
// without a table: their deals, the lookahead's choices on tables laid by
// hand, the end tests, and attempts that repeat for a fixed seed and whose
// won move logs replay.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Card/solitaire/sollookahead.h"
#include "kivlib/platform/random.h"
#include "tests/support/resourcetesting.h"

namespace {

using namespace sol;

int AssertsSince(size_t mark) { return restest::CountOf(restest::DebugText().substr(mark), "Assert:"); }

// "TS" is the ten of spades.
CardCode Card(const std::string& name) {
  static const std::string kRanks = "A23456789TJQK";
  static const std::string kSuits = "CDHS";
  return MakeCard(static_cast<int>(kRanks.find(name[0])) + 1, static_cast<int>(kSuits.find(name[1])) + 1);
}

// Every pile of the model emptied, the log too.
void Clear(LookaheadSearchState& model, int baseRank = ACELOW) {
  for (SolStack& pile : model.state.reserves) pile.Clear(true);
  for (SolStack& pile : model.state.hands) pile.Clear(true);
  for (SolStack& pile : model.state.foundations) pile.Clear(true);
  model.state.numMoves = 0;
  model.state.baseRank = baseRank;
}

// Lays the cards, bottom first, onto the pile.
void Lay(LookaheadSearchState& model, int pile, const std::string& cards) {
  std::istringstream words(cards);
  std::string name;
  while (words >> name) model.Pile(pile).Push(Card(name));
}

// A foundation of the suit built from the ace up to the rank.
void Build(LookaheadSearchState& model, int pile, char suit, int rank) {
  static const std::string kRanks = "A23456789TJQK";
  for (int r = 0; r < rank; ++r) Lay(model, pile, std::string(1, kRanks[static_cast<size_t>(r)]) + suit);
}

SolSearchMove Chosen(LookaheadSearchState& model) {
  SolSearchMove move;
  model.ChooseMove(move);
  return move;
}

// Exposes the attempt frame's play-out.
template <typename Model>
class Probe : public Model {
 public:
  using Model::Model;
  using SolitaireSearchState::PlayOut;
};

// ---------------------------------------------------------------------------
TEST(LookaheadModel, DealsLayTheGamesTables) {
  struct Case {
    const char* name;
    std::function<LookaheadSearchState*()> make;
    bool option0, option1;
    std::vector<int> reserves, hands, foundations;
  };
  const Case cases[] = {
      {"FreeCell", [] { return new FourFreeSearchState; }, false, false, {0, 0, 0, 0},
       {7, 7, 7, 7, 6, 6, 6, 6}, {0, 0, 0, 0}},
      {"Seahaven", [] { return new SeahavenSearchState; }, false, false, {1, 1, 0, 0},
       {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {0, 0, 0, 0}},
      {"EightOff", [] { return new EightSearchState; }, false, false, {0, 0, 0, 0, 0, 0, 0, 0},
       {7, 7, 7, 7, 6, 6, 6, 6}, {0, 0, 0, 0}},
      {"EightOffFourToReserves", [] { return new EightSearchState; }, false, true, {1, 1, 1, 1, 0, 0, 0, 0},
       {6, 6, 6, 6, 6, 6, 6, 6}, {0, 0, 0, 0}},
      {"Penguin", [] { return new PenguinSearchState; }, false, false, {0, 0, 0, 0, 0, 0, 0},
       {7, 7, 7, 7, 7, 7, 7}, {1, 1, 1, 0}},
  };
  Random seed(3);
  for (const Case& c : cases)
    for (int attempt = 0; attempt < 20; ++attempt) {
      std::unique_ptr<LookaheadSearchState> model(c.make());
      model->Deal(c.option0, c.option1);
      model->RecordDeal();
      std::vector<int> reserves, hands, foundations;
      for (int i = 0; i < model->Rules().reserves; ++i) reserves.push_back(model->state.reserves[i].Size());
      for (int i = 0; i < model->Rules().hands; ++i) hands.push_back(model->state.hands[i].Size());
      for (const SolStack& f : model->state.foundations) foundations.push_back(f.Size());
      ASSERT_EQ(reserves, c.reserves) << c.name;
      ASSERT_EQ(hands, c.hands) << c.name;
      ASSERT_EQ(foundations, c.foundations) << c.name;
      // The record holds the 52 cards once each.
      std::vector<int> seen(5 * 256);
      for (CardCode card : model->state.deal) ++seen[static_cast<size_t>(card)];
      for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) ASSERT_EQ(seen[static_cast<size_t>(MakeCard(rank, suit))], 1) << c.name;
    }
}

TEST(LookaheadModel, RecordsListTheRowsThenTheDealtCells) {
  Random seed(4);
  SeahavenSearchState sea;
  sea.Deal(false, false);
  sea.RecordDeal();
  EXPECT_EQ(sea.state.deal[0], sea.state.hands[0].cards[0]);
  EXPECT_EQ(sea.state.deal[9], sea.state.hands[9].cards[0]);
  EXPECT_EQ(sea.state.deal[10], sea.state.hands[0].cards[1]);
  EXPECT_EQ(sea.state.deal[49], sea.state.hands[9].cards[4]);
  EXPECT_EQ(sea.state.deal[50], sea.state.reserves[0].cards[0]);
  EXPECT_EQ(sea.state.deal[51], sea.state.reserves[1].cards[0]);

  EightSearchState eight;
  eight.Deal(false, true);
  eight.RecordDeal();
  EXPECT_EQ(eight.state.deal[47], eight.state.hands[7].cards[5]);
  EXPECT_EQ(eight.state.deal[48], eight.state.reserves[0].cards[0]);
  EXPECT_EQ(eight.state.deal[51], eight.state.reserves[3].cards[0]);

  FourFreeSearchState freeCell;
  freeCell.Deal(false, false);
  freeCell.RecordDeal();
  EXPECT_EQ(freeCell.state.deal[48], freeCell.state.hands[0].cards[6]);
  EXPECT_EQ(freeCell.state.deal[51], freeCell.state.hands[3].cards[6]);
}

TEST(LookaheadModel, PenguinsBeakStartsThreeFoundationsAndTheFourthCanGoFirst) {
  Random seed(8);
  for (bool fourthFirst : {false, true})
    for (int attempt = 0; attempt < 60; ++attempt) {
      PenguinSearchState model;
      model.Deal(false, fourthFirst);
      model.RecordDeal();
      const int beak = model.state.baseRank;
      ASSERT_EQ(GetRank(model.state.foundations[0].cards[0]), beak);
      ASSERT_EQ(GetRank(model.state.foundations[1].cards[0]), beak);
      ASSERT_EQ(GetRank(model.state.foundations[2].cards[0]), beak);
      ASSERT_EQ(model.state.foundations[3].Size(), 0);
      if (fourthFirst) {
        ASSERT_EQ(GetRank(model.state.hands[0].cards[0]), beak) << attempt;
      }
      EXPECT_EQ(model.state.deal[49], model.state.foundations[0].cards[0]);
      EXPECT_EQ(model.state.deal[51], model.state.foundations[2].cards[0]);
      EXPECT_EQ(model.state.deal[0], model.state.hands[0].cards[0]);
    }
}

// ---------------------------------------------------------------------------
// FreeCell: piles 1-4 cells, 5-12 columns, 13-16 foundations.
TEST(LookaheadModel, AOneCardColumnNeverMovesButToAFoundation) {
  FourFreeSearchState model;
  Clear(model);
  Lay(model, 5, "9S");
  EXPECT_FALSE(model.FreesFoundationCard(5, 6, nullptr));
  EXPECT_FALSE(model.FreesFoundationCardViaReserve(5, 1, nullptr));
  EXPECT_TRUE(model.IsLost()) << "into an empty column or a cell is no move";
  // A cell card still comes back, to the first column that takes it, the
  // empty one included.
  Lay(model, 2, "TH");
  EXPECT_FALSE(model.IsLost());
  const SolSearchMove move = Chosen(model);
  EXPECT_EQ(move.from, 2);
  EXPECT_EQ(move.to, 6);
}

// A table where a column move and a cell move each free a foundation card
// at depth 1 (columns 9 and 8), and a column move at depth 2 (column 7).
void LayDigs(FourFreeSearchState& model, const char* column5) {
  Clear(model);
  Build(model, 13, 'H', 4);
  Build(model, 14, 'S', 2);
  Build(model, 15, 'C', 2);
  Lay(model, 5, column5);
  Lay(model, 6, "7C");
  Lay(model, 7, "5H 8C 6D");
  Lay(model, 8, "3S KS");
  Lay(model, 9, "3C QC");
  Lay(model, 10, "4D");
  Lay(model, 11, "JD");
  Lay(model, 12, "TS");
}

TEST(LookaheadModel, TheShallowestDigWinsAndAColumnMoveBeatsACellMove) {
  FourFreeSearchState model;
  LayDigs(model, "KH");
  int depth = 0;
  ASSERT_TRUE(model.FreesFoundationCard(7, 6, &depth));
  EXPECT_EQ(depth, 2);
  ASSERT_TRUE(model.FreesFoundationCard(9, 5, &depth));
  EXPECT_EQ(depth, 1);
  ASSERT_TRUE(model.FreesFoundationCardViaReserve(8, 1, &depth));
  EXPECT_EQ(depth, 1);
  SolSearchMove move = Chosen(model);
  EXPECT_EQ(move.from, 9) << "the column move of depth 1";
  EXPECT_EQ(move.to, 5);

  // Without the king to go on, the cell move of depth 1 beats the column
  // move of depth 2; the highest source goes first, into the first cell.
  LayDigs(model, "9H");
  move = Chosen(model);
  EXPECT_EQ(move.from, 9);
  EXPECT_EQ(move.to, 1);
}

TEST(LookaheadModel, WithTheCellsFullADeepDigNeedsPlacesForTheCardsAbove) {
  FourFreeSearchState model;
  LayDigs(model, "9S");
  for (int r = 1; r <= 4; ++r) Lay(model, r, std::string(1, "69TJ"[r - 1]) + "C");
  // 6D onto 7C uncovers 8C, which has no place: no dig of depth 2.
  EXPECT_FALSE(model.FreesFoundationCard(7, 6, nullptr));
  // An empty column is a place for any card.
  model.Pile(10).Pop();
  int depth = 0;
  EXPECT_TRUE(model.FreesFoundationCard(7, 6, &depth));
  EXPECT_EQ(depth, 2);
}

TEST(LookaheadModel, AColumnTakesNoCardPastItsCapacity) {
  EightSearchState model;
  Clear(model);
  Lay(model, 9, "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S");
  Lay(model, 10, "AD 2S");
  EXPECT_FALSE(model.CanMoveToHand(Card("2S"), 9));
  EXPECT_EQ(model.MovableCard(10, 9), EMPTY_CARD);
  model.Pile(9).Pop();
  EXPECT_TRUE(model.CanMoveToHand(Card("3S"), 9));
}

// ---------------------------------------------------------------------------
// Penguin: piles 1-7 cells, 8-14 columns, 15-18 foundations.
TEST(LookaheadModel, PenguinTurnsFromKingToAceAndFillsRestricted) {
  PenguinSearchState model;
  Clear(model, FIVE);
  EXPECT_TRUE(model.CanStackOn(Card("KS"), Card("AS")));
  EXPECT_FALSE(model.CanStackOn(Card("KS"), Card("AH")));
  Lay(model, 15, "5D 6D 7D 8D 9D TD JD QD KD");
  EXPECT_TRUE(model.CanMoveToFoundation(Card("AD"), 15));
  EXPECT_TRUE(model.CanMoveToFoundation(Card("5C"), 16));
  EXPECT_FALSE(model.CanMoveToFoundation(Card("AC"), 16));

  struct Case {
    bool restricted;
    int base;
    const char* card;
    bool takes;
  } cases[] = {{false, FIVE, "9H", true},  {true, FIVE, "4H", true},   {true, FIVE, "9H", false},
               {true, FIVE, "KH", false},  {true, ACELOW, "KH", true}, {true, ACELOW, "QH", false}};
  for (const Case& c : cases) {
    model.Deal(c.restricted, false);
    Clear(model, c.base);
    EXPECT_EQ(model.CanMoveToHand(Card(c.card), 8), c.takes) << c.restricted << " " << c.base << " " << c.card;
  }
}

TEST(LookaheadModel, PenguinLiftsOnlyWholeRunsAsTheTableDoes) {
  PenguinSearchState model;
  Clear(model, TWO);
  Lay(model, 9, "JS");
  // 10-9 then 5-4 of one suit: the walk passes the 5 (out of sequence) but
  // the table lifts 10-9-5-4 nowhere, only the run 5-4 or the 4.
  Lay(model, 8, "7H TS 9S 5S 4S");
  EXPECT_EQ(model.MovableCard(8, 9), EMPTY_CARD);
  // A whole run of three goes on the jack.
  model.Pile(8).Clear(true);
  Lay(model, 8, "7H TS 9S 8S");
  EXPECT_EQ(model.MovableCard(8, 9), Card("TS"));
  // Into an empty column the whole run goes, not its top part.
  EXPECT_EQ(model.MovableCard(8, 10), Card("TS"));
  // A one-card column may not be dug, a longer one may move whole.
  EXPECT_FALSE(model.IsLost());
  model.Pile(8).Clear(true);
  Lay(model, 8, "TS");
  EXPECT_EQ(model.MovableCard(8, 9), Card("TS"));
  EXPECT_TRUE(model.IsLost()) << "a one-card column's move is none of the player's";
}

TEST(LookaheadModel, AttemptsStillOpenAtTwoHundredMovesAreLost) {
  // Penguin's plain column moves carry one run from empty column to empty
  // column without end.
  Probe<PenguinSearchState> penguin;
  Clear(penguin, TEN);
  Lay(penguin, 15, "TH");
  Lay(penguin, 8, "7S 6S 5S");
  const size_t mark = restest::DebugText().size();
  EXPECT_FALSE(penguin.PlayOut());
  EXPECT_EQ(penguin.state.numMoves, SEARCH_MOVES_PER_DEAL);
  EXPECT_NE(restest::DebugText().find("Game lost after 200 moves.\n", mark), std::string::npos);
  EXPECT_EQ(AssertsSince(mark), 0);

  // The others: a foundation move left does not keep the attempt open.
  std::unique_ptr<LookaheadSearchState> models[] = {std::make_unique<FourFreeSearchState>(),
                                                    std::make_unique<EightSearchState>(),
                                                    std::make_unique<SeahavenSearchState>()};
  for (auto& model : models) {
    Clear(*model);
    Lay(*model, model->FirstHand(), "2C AC");
    EXPECT_FALSE(model->IsLost());
    model->state.numMoves = SEARCH_MOVES_PER_DEAL;
    EXPECT_TRUE(model->IsLost());
  }
}

// ---------------------------------------------------------------------------
// Eight Off: piles 1-8 cells, 9-16 columns, 17-20 foundations; Sea Haven
// Towers: 1-4 cells, 5-14 columns, 15-18 foundations.
TEST(LookaheadModel, OnlyKingsFillEmptyColumns) {
  SeahavenSearchState sea;
  Clear(sea);
  Lay(sea, 1, "QH");
  Lay(sea, 5, "2D QS");
  Lay(sea, 6, "3D KS");
  EXPECT_FALSE(sea.CanMoveToHand(Card("QH"), 7));
  EXPECT_EQ(sea.MovableCard(5, 7), EMPTY_CARD);
  EXPECT_EQ(sea.MovableCard(6, 7), Card("KS"));
  EXPECT_TRUE(sea.CanMoveToHand(Card("KH"), 7));

  EightSearchState eight;
  for (bool onlyKings : {false, true}) {
    eight.Deal(onlyKings, false);
    Clear(eight);
    Lay(eight, 9, "2D QS");
    EXPECT_EQ(eight.MovableCard(9, 10) != EMPTY_CARD, !onlyKings);
    EXPECT_EQ(eight.CanMoveToHand(Card("QH"), 10), !onlyKings);
    EXPECT_TRUE(eight.CanMoveToHand(Card("KH"), 10));
  }
}

TEST(LookaheadModel, ACellCardGoesBackOnlyWhenNothingElseMoves) {
  EightSearchState model;
  Clear(model);
  Lay(model, 3, "8H");
  Lay(model, 9, "9H");
  Lay(model, 10, "AS");
  EXPECT_EQ(Chosen(model).from, 10) << "the foundation play first";
  model.Pile(10).Pop();
  const SolSearchMove move = Chosen(model);
  EXPECT_EQ(move.from, 3);
  EXPECT_EQ(move.to, 9);
}

// The same seed gives the same attempts; a won attempt's log, played again
// on its recorded deal, wins; Eight Off and Sea Haven Towers flip no coin.
TEST(LookaheadSearch, AFixedSeedRepeatsTheAttemptsAndAWinReplays) {
  static int bits = 0;
  struct Game {
    const char* name;
    std::function<LookaheadSearchState*()> make;
    int optionSets;
    bool flips;
  };
  const Game games[] = {
      {"FreeCell", [] { return new FourFreeSearchState; }, 1, true},
      {"Seahaven", [] { return new SeahavenSearchState; }, 1, false},
      {"EightOff", [] { return new EightSearchState([](int o) { return (bits >> o & 1) != 0; }); }, 4, false},
      {"Penguin", [] { return new PenguinSearchState([](int o) { return (bits >> o & 1) != 0; }); }, 4, true},
  };
  constexpr int kAttempts = 25;
  for (const Game& game : games)
    for (bits = 0; bits < game.optionSets; ++bits) {
      auto run = [&game] {
        Random seed(11);
        SolCoinFlip::Restart();
        std::unique_ptr<LookaheadSearchState> model(game.make());
        std::string trace;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
          const bool won = model->TryDeal();
          trace += std::to_string(won) + ":" + std::to_string(model->state.numMoves) + ":";
          for (int i = 0; i < model->state.numMoves; ++i)
            trace += std::to_string(model->state.moves[i].from) + ">" + std::to_string(model->state.moves[i].to) + " ";
          if (!won) continue;
          std::unique_ptr<LookaheadSearchState> again(game.make());
          again->state = model->state;
          // The deal record rebuilds the table (the cells' cards last).
          for (SolStack& p : again->state.reserves) p.Clear(true);
          for (SolStack& p : again->state.hands) p.Clear(true);
          for (SolStack& p : again->state.foundations) p.Clear(true);
          int n = 0;
          const int hands = again->Rules().hands;
          const int handCards = game.name == std::string("Penguin") ? 49
                                : game.name == std::string("Seahaven") ? 50
                                : game.name == std::string("EightOff") && (bits & 2) ? 48
                                                                                     : 52;
          for (; n < handCards; ++n) again->state.hands[n % hands].Push(model->state.deal[n]);
          for (int c = 0; n < 52; ++n, ++c)
            (handCards == 49 ? again->state.foundations[c] : again->state.reserves[c]).Push(model->state.deal[n]);
          again->state.numMoves = 0;
          for (int i = 0; i < model->state.numMoves; ++i) again->ApplyMove(model->state.moves[i]);
          EXPECT_TRUE(again->IsWon()) << game.name << " " << bits << " attempt " << attempt;
        }
        return trace;
      };
      const size_t mark = restest::DebugText().size();
      const std::string first = run();
      EXPECT_EQ(run(), first) << game.name << " " << bits;
      if (!game.flips) {
        // No flip was drawn: the coin goes on from where Restart put it.
        std::string after, fresh;
        for (int i = 0; i < 16; ++i) after += SolCoinFlip::Heads() ? 'H' : 'T';
        SolCoinFlip::Restart();
        for (int i = 0; i < 16; ++i) fresh += SolCoinFlip::Heads() ? 'H' : 'T';
        EXPECT_EQ(after, fresh) << game.name;
      }
      EXPECT_EQ(AssertsSince(mark), 0) << game.name;
      const std::string log = restest::DebugText().substr(mark);
      EXPECT_EQ(restest::CountOf(log, "Found a winning hand after ") + restest::CountOf(log, "Game lost after "),
                2 * kAttempts)
          << game.name;
    }
}

}  // namespace
