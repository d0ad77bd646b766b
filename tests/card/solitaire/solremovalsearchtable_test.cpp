// The removal and single-foundation searches against their tables: for each
// game and option set, the running game's own model finds a won deal; the
// game's hook writes it into the deck and "Same Deal" lays it out as the
// model laid it; the model's moves, made as the game's clicks and drops,
// are each accepted and win the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Card/solitaire/room/solsearchdialog.h"
#include "kivlib/kivshell.h"
#include "tests/card/solitaire/solremovalplay.h"
#include "tests/card/solitaire/solremovalsearchtesting.h"
#include "tests/card/solitaire/solsearchtabletesting.h"
#include "tests/card/solitaire/solstepplay.h"

namespace {

using namespace soltest;

uint8_t PackedCode(CardCode code) { return PackCard(GetRank(code), SuitToOldSuit(GetSuit(code))); }

SolCard* TableCard(CardCode code) {
  for (int i = 0; i < solGame->deck->Size(); ++i)
    if (solGame->deck->GetCard(i)->GetPackedCode() == PackedCode(code)) return solGame->deck->GetCard(i);
  return nullptr;
}

std::vector<CardCode> Cards(const SolStack& stack) {
  std::vector<CardCode> cards;
  for (int slot = 0; slot < SolStack::SLOTS; ++slot)
    if (stack.cards[slot] != EMPTY_CARD) cards.push_back(stack.cards[slot]);
  return cards;
}

// The table piles and the model cards they hold, bottom first.
using TableView = std::vector<std::pair<int, std::vector<CardCode>>>;

TableView ModelTable(int id, SolitaireSearchState& model) {
  TableView view;
  switch (id) {
    case 20: {
      auto& m = As<GolfSearchState>(model);
      for (int h = 0; h < 7; ++h) view.push_back({h, Cards(m.state.hands[h])});
      view.push_back({Golf::FOUNDATION, Cards(m.state.foundation)});
      break;
    }
    case 26: {
      auto& m = As<PyramidSearchState>(model);
      view.push_back({Pyramid::PYRAMID, Cards(m.state.pyramid)});
      for (int j = 0; j < PYRAMID_RESERVES; ++j) {
        std::vector<CardCode> cell;
        if (m.state.reserve.cards[j] != EMPTY_CARD) cell.push_back(m.state.reserve.cards[j]);
        view.push_back({Pyramid::FIRST_CELL + j, cell});
      }
      view.push_back({Pyramid::STOCK_PILE, Cards(m.state.flip)});
      view.push_back({Pyramid::WASTE, Cards(m.state.waste)});
      view.push_back({Pyramid::DISCARD, Cards(m.state.foundation)});
      break;
    }
    case 23: {
      auto& m = As<NestorSearchState>(model);
      for (int h = 0; h < 6; ++h) view.push_back({h, Cards(m.state.hands[h])});
      for (int r = 0; r < 10; ++r) view.push_back({Nestor::FIRST_CELL + r, Cards(m.state.reserves[r])});
      view.push_back({Nestor::DISCARD, Cards(m.state.foundation)});
      break;
    }
    case 2: {
      auto& m = As<BaronSearchState>(model);
      for (int h = 0; h < 5; ++h) view.push_back({h, Cards(m.state.hands[h])});
      view.push_back({Baroness::DISCARD, Cards(m.state.foundation)});
      view.push_back({Baroness::FIRST_SIDE, Cards(m.state.hands[5])});
      view.push_back({Baroness::FIRST_SIDE + 1, Cards(m.state.hands[6])});
      break;
    }
    default: {
      auto& m = As<ClockSearchState>(model);
      for (int h = 0; h < 12; ++h) view.push_back({h, Cards(m.state.hands[h])});
      view.push_back({Clock::KINGS, Cards(m.state.waste)});
      view.push_back({Clock::CENTRE, Cards(m.state.flip)});
      break;
    }
  }
  return view;
}

// The discard piles take a pair in either order, and the pyramid keeps no
// order of its own: those compare as sets.
bool Unordered(int id, int pile) {
  return (id == 26 && (pile == Pyramid::PYRAMID || pile == Pyramid::DISCARD)) ||
         (id == 23 && pile == Nestor::DISCARD) || (id == 2 && pile == Baroness::DISCARD);
}

// "" when every table pile holds the model's cards (`cards`: and those
// cards, else only as many).
std::string TableFault(int id, SolitaireSearchState& model, bool cards) {
  for (const auto& [pile, expected] : ModelTable(id, model)) {
    SolHand* hand = solGame->GetHand(pile);
    if (!hand || hand->Size() != static_cast<int>(expected.size()))
      return "pile " + std::to_string(pile) + " holds " + std::to_string(hand ? hand->Size() : -1) + ", the model " +
             std::to_string(expected.size());
    if (!cards) continue;
    std::vector<uint8_t> table;
    std::vector<uint8_t> wanted;
    for (int k = 0; k < hand->Size(); ++k) table.push_back(hand->GetCard(k)->GetPackedCode());
    for (CardCode code : expected) wanted.push_back(PackedCode(code));
    if (Unordered(id, pile)) {
      std::sort(table.begin(), table.end());
      std::sort(wanted.begin(), wanted.end());
    }
    if (table != wanted) return "pile " + std::to_string(pile) + " holds other cards";
  }
  return "";
}

class RemovalSearchTable : public RemovalPlayTest, public ::testing::WithParamInterface<RemovalSearchSet> {
 protected:
  static std::vector<bool> Options(const RemovalSearchSet& set) {
    std::vector<bool> options;
    for (int bit = 0; bit < 4; ++bit) options.push_back((set.bits >> bit & 1) != 0);
    return options;
  }
  static bool Search(SolitaireSearchState& model, int limit) {
    for (int attempt = 0; attempt < limit; ++attempt)
      if (model.TryDeal()) {
        host::Headless().ClearRecords();
        return true;
      }
    host::Headless().ClearRecords();
    return false;
  }
  void Drag(CardCode code, int pile) {
    SolCard* card = TableCard(code);
    ASSERT_NE(card, nullptr);
    OpenDrag(card, pile);
  }
  void Click(CardCode code) {
    SolCard* card = TableCard(code);
    ASSERT_NE(card, nullptr);
    ClickCard(card);
  }
  static CardCode PyramidCard(const PyramidSearchState& m, const PyramidSearchMove& half) {
    switch (half.from) {
      case PS_PYRAMID: return m.state.pyramid.cards[half.index];
      case PS_RESERVE: return m.state.reserve.cards[half.index];
      case PS_FLIP: return m.state.flip.Top();
      case PS_WASTE: return m.state.waste.Top();
      default: return EMPTY_CARD;
    }
  }

  // The won model's log as the game's clicks and drops, the mirror beside
  // the table; the table is checked after every move the player makes.
  void Replay(int id, SolitaireSearchState& won, SolitaireSearchState& mirror);
  // The running game's own model finds a deal; the table deals it and
  // the model's moves win it.
  void FindDealAndReplay(const RemovalSearchSet& set);
};

void RemovalSearchTable::Replay(int id, SolitaireSearchState& won, SolitaireSearchState& mirror) {
  auto check = [&](int i) { ASSERT_EQ(TableFault(id, mirror, false), "") << "move " << i << "\n" << Table(); };
  switch (id) {
    case 20: {
      auto& w = As<GolfSearchState>(won);
      auto& m = As<GolfSearchState>(mirror);
      for (int i = 0; i < w.state.numMoves; ++i) {
        const SolSearchMove move = w.state.moves[i];
        if (solGame->gameOver) {
          // The table ends with its columns cleared; the model turns the
          // rest of the stock onto the foundation.
          ASSERT_EQ(move.from, GS_STOCK) << "move " << i;
          continue;
        }
        if (move.from == GS_STOCK)
          ClickStock();
        else
          Drag(m.Pile(move.from).Top(), Golf::FOUNDATION);
        m.ApplyMove(move);
        if (!solGame->gameOver) check(i);
        if (HasFatalFailure()) return;
      }
      return;
    }
    case 26: {
      auto& w = As<PyramidSearchState>(won);
      auto& m = As<PyramidSearchState>(mirror);
      for (int i = 0; i < w.state.numMoves; ++i) {
        ASSERT_FALSE(solGame->gameOver) << "move " << i;
        const PyramidSearchMove first = w.state.moves[i];
        PyramidSearchMove second;
        if (first.from == PS_STOCK) {
          ClickStock();
        } else {
          const CardCode card = PyramidCard(m, first);
          Click(card);
          if (!IsKingCard(card)) {
            second = w.state.moves[++i];
            Click(PyramidCard(m, second));
          }
        }
        m.ApplyMove(first, second);
        check(i);
        if (HasFatalFailure()) return;
      }
      return;
    }
    case 23: {
      auto& w = As<NestorSearchState>(won);
      auto& m = As<NestorSearchState>(mirror);
      for (int i = 0; i + 1 < w.state.numMoves; i += 2) {
        ASSERT_FALSE(solGame->gameOver) << "move " << i;
        const SolSearchMove first = w.state.moves[i];
        const SolSearchMove second = w.state.moves[i + 1];
        Click(m.Pile(first.from).Top());
        Click(m.Pile(second.from).Top());
        m.ApplyMove(first, second);
        check(i);
        if (HasFatalFailure()) return;
      }
      return;
    }
    case 2: {
      auto& w = As<BaronSearchState>(won);
      auto& m = As<BaronSearchState>(mirror);
      for (int i = 0; i < w.state.numMoves; ++i) {
        ASSERT_FALSE(solGame->gameOver) << "move " << i;
        const SolSearchMove first = w.state.moves[i];
        SolSearchMove second;
        if (first.from == BARONS_STOCK) {
          ClickStock();
        } else {
          const CardCode card = m.Pile(first.from).Top();
          Click(card);
          if (!IsKingCard(card)) {
            second = w.state.moves[++i];
            Click(m.Pile(second.from).Top());
          }
        }
        m.ApplyMove(first, second);
        // The model lays the stock's last two cards with the ninth deal;
        // the table gives them with one more click.
        if (first.from == BARONS_STOCK && m.state.hands[5].Size() == 1 &&
            solGame->GetHand(Baroness::FIRST_SIDE)->Size() == 0)
          ClickStock();
        check(i);
        if (HasFatalFailure()) return;
      }
      return;
    }
    default: {
      auto& w = As<ClockSearchState>(won);
      auto& m = As<ClockSearchState>(mirror);
      for (int i = 0; i < w.state.numMoves; ++i) {
        const SolSearchMove move = w.state.moves[i];
        // The centre card is dealt face up, and a king on the kings pile
        // brings the next; a card turned up on its own pile leaves at once.
        const bool byTheTable = move.from == CLK_STOCK || move.from == move.to;
        if (solGame->gameOver) {
          // The table ends once the 48 cards are placed; the last king
          // goes to its pile in the model only.
          ASSERT_TRUE(move.to == CLK_WASTE || move.from == CLK_STOCK) << "move " << i;
          m.ApplyMove(move);
          continue;
        }
        if (!byTheTable) {
          check(i);
          if (HasFatalFailure()) return;
          ASSERT_FALSE(solGame->gameOver) << "move " << i;
          Drag(m.Pile(move.from).Top(), move.to == CLK_WASTE ? Clock::KINGS : move.to - CLK_HAND1);
        }
        m.ApplyMove(move);
      }
      return;
    }
  }
}

// Pyramid with every rule against the player (all to win, no reserve, no
// waste pile) is next to never won by the greedy player (no win in 180,000
// shuffled deals): no deal of it to replay; the player cancels its search.
bool Rare(const RemovalSearchSet& set) { return set.id == 26 && set.bits == 14; }

std::vector<RemovalSearchSet> ReplayedSets() {
  std::vector<RemovalSearchSet> sets;
  for (const RemovalSearchSet& set : RemovalSearchSets())
    if (!Rare(set)) sets.push_back(set);
  return sets;
}

TEST_P(RemovalSearchTable, AWonDealIsDealtAsFoundAndItsMovesWinTheGame) { FindDealAndReplay(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sets, RemovalSearchTable, ::testing::ValuesIn(ReplayedSets()), RemovalSearchSetName);

void RemovalSearchTable::FindDealAndReplay(const RemovalSearchSet& set) {
  ASSERT_NE(EnterOpen(set.id, Options(set), 60 + static_cast<uint32_t>(set.id + set.bits)), nullptr);
  std::unique_ptr<SolitaireSearchState> model(solGame->CreateSearchState());
  std::unique_ptr<SolitaireSearchState> mirror(solGame->CreateSearchState());
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(Search(*model, 6000));
  set.lay(*mirror, *model);
  if (set.id == 9) As<ClockSearchState>(*mirror).ApplyMove({CLK_STOCK, CLK_FLIP});

  // The round trip: the hook writes the deal into the deck, "Same Deal"
  // lays it out.
  solGame->ApplySearchDeal(model.get());
  solGame->SaveDealOrder();
  DealOpen(solGame->dealCodes);
  ASSERT_EQ(TableFault(set.id, *mirror, true), "") << Table();
  if (set.id == 9) set.lay(*mirror, *model);

  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  const size_t mark = restest::DebugText().size();
  const int played = GetSolitairePlayed(set.id);
  const int won = GetSolitaireWon(set.id);
  Replay(set.id, *model, *mirror);
  if (HasFatalFailure()) return;
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 200);
  EXPECT_TRUE(solGame->IsWon()) << Table();
  // The whole game, from its first card, counts once.
  EXPECT_EQ(GetSolitairePlayed(set.id), played + 1);
  EXPECT_EQ(GetSolitaireWon(set.id), won + 1);
  EXPECT_EQ(AssertsBesidesStrings(mark), "");
}

// With the option on, a new Clock deal searches behind its dialog and deals
// the deal it found.
TEST_F(RemovalPlayTest, TheWinnableOptionSearchesAndDealsTheFoundClockDeal) {
  ASSERT_NE(EnterOpen(9, {true}), nullptr);
  const int searches = solGame->searchesRun;
  const size_t mark = restest::DebugText().size();
  solGame->RestartDeal();
  Frame();
  auto* dialog = dynamic_cast<SolSearchDialog*>(KIVshell->GetModalPlane());
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([dialog] { return dialog->IsFound(); }, 600));
  ASSERT_TRUE(m_oDriver.RunUntil([] { return Idle(); }, 2000));
  EXPECT_EQ(solGame->searchesRun, searches + 1);
  EXPECT_NE(host::Headless().DebugText().substr(mark).find("Found a winning hand after "), std::string::npos);
  EXPECT_EQ(AssertsBesidesStrings(mark), "");
}

}  // namespace
