// The stock-and-tableau searches (Canfield, Bristol, Eagle Wing, Four
// Seasons) beside their real tables: for each game and option set the
// running game's own model searches a won deal; written into the deck by
// the game's hook and dealt (and dealt again by "Same Deal"), it lies as the
// model laid it; the model's moves, played with the mouse, are each
// accepted and win the game. With the option on, a new Canfield deal
// searches behind the dialog and deals what it found.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Card/solitaire/room/bristol.h"
#include "Card/solitaire/room/canfield.h"
#include "Card/solitaire/room/eagle.h"
#include "Card/solitaire/room/solsearchdialog.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/solstocksearch.h"
#include "kivlib/kivshell.h"
#include "tests/card/solitaire/solfamilyplay.h"
#include "tests/card/solitaire/solsearchtabletesting.h"
#include "tests/card/solitaire/solstepplay.h"

namespace {

using namespace soltest;

using Codes = std::array<uint8_t, Solitaire_Game::MAX_CARDS>;

// The table pile of each model pile (-1: the stock).
int CanfieldTable(int pile) {
  if (pile == sol::CS_RESERVE) return Canfield::RESERVE;
  if (pile == sol::CS_FLIP) return Canfield::WASTE;
  if (pile >= sol::CS_FOUNDATION1) return Canfield::FIRST_FOUNDATION + pile - sol::CS_FOUNDATION1;
  return pile >= sol::CS_HAND1 ? pile - sol::CS_HAND1 : -1;
}
int BristolTable(int pile) {
  if (pile >= sol::BS_FLIP1) return Bristol::FIRST_RESERVE + pile - sol::BS_FLIP1;
  if (pile >= sol::BS_FOUNDATION1) return Bristol::FIRST_FOUNDATION + pile - sol::BS_FOUNDATION1;
  return pile >= sol::BS_HAND1 ? pile - sol::BS_HAND1 : -1;
}
int EagleTable(int pile) {
  if (pile == sol::ES_RESERVE) return Eagle::TRUNK;
  if (pile == sol::ES_FLIP) return Eagle::WASTE;
  if (pile >= sol::ES_FOUNDATION1) return Eagle::FIRST_FOUNDATION + pile - sol::ES_FOUNDATION1;
  return pile >= sol::ES_HAND1 ? pile - sol::ES_HAND1 : -1;
}
int FourSeasonsTable(int pile) {
  if (pile == sol::FS_FLIP) return FourSeasons::WASTE;
  if (pile >= sol::FS_FOUNDATION1) return FourSeasons::FIRST_FOUNDATION + pile - sol::FS_FOUNDATION1;
  return pile >= sol::FS_HAND1 ? pile - sol::FS_HAND1 : -1;
}

// What the replay does on the table.
struct TableHands {
  std::function<void(SolCard*, int)> drag;
  std::function<void()> stock;
  std::function<void()> reset;
  std::function<void(const Codes&)> deal;
  // A second way to move the card, where the first left it in place.
  std::function<void(SolCard*, int)> retry = nullptr;
};

int StockCount() { return solGame->stock ? solGame->stock->GetCardCount() : 0; }

// "" when every table pile holds the model pile's cards (and the stock as
// many); with `cards` off only the counts.
std::string Fault(const sol::StockSearchState& model, int (*table)(int), bool cards) {
  if (StockCount() != model.Pile(1).Size())
    return "the stock holds " + std::to_string(StockCount()) + ", the model " + std::to_string(model.Pile(1).Size());
  for (int pile = 2; pile <= model.PileCount(); ++pile) {
    const sol::SolStack& stack = model.Pile(pile);
    SolHand* hand = solGame->GetHand(table(pile));
    if (!hand || hand->Size() != stack.Size())
      return "pile " + std::to_string(pile) + " holds " + std::to_string(hand ? hand->Size() : -1) + ", the model " +
             std::to_string(stack.Size());
    for (int k = 0; cards && k < stack.Size(); ++k)
      if (hand->GetCard(k)->GetPackedCode() != PackedCode(stack.cards[k]))
        return "pile " + std::to_string(pile) + " card " + std::to_string(k) + " differs";
  }
  return "";
}

// The found deal through the game's hook, dealt twice; then the model's
// moves on the table beside a mirror of the model. `reserve` is the model
// pile the table empties at once into an emptied hand (0: none), so the
// model's next move, that refill, is the table's already. Eagle Wing
// (`offersFinish`) offers to finish once the stock, waste and trunk are
// empty: the replay says no and plays on.
template <class Model>
void PlayFound(Model& model, int (*table)(int), int reserve, const TableHands& hands, bool offersFinish = false) {
  Model mirror;
  LayFromDeal(mirror, model);
  solGame->ApplySearchDeal(&model);
  solGame->SaveDealOrder();
  const Codes codes = solGame->dealCodes;
  hands.deal(codes);
  ASSERT_EQ(Fault(mirror, table, true), "");
  hands.deal(codes);
  ASSERT_EQ(Fault(mirror, table, true), "") << "after Same Deal";

  if (offersFinish) host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  const size_t mark = restest::DebugText().size();
  const int n = model.state.numMoves;
  for (int i = 0; i < n; ++i) {
    const sol::SolSearchMove move = model.state.moves[i];
    ASSERT_FALSE(solGame->gameOver) << "move " << i << " of " << n << " (" << move.from << " to " << move.to << ")";
    if (move.from == 1) {
      hands.stock();
    } else if (move.to == 1) {
      hands.reset();
    } else {
      // A hand-to-hand move may carry a run: its first card is dragged.
      const bool run = mirror.IsHand(move.from) && mirror.IsHand(move.to);
      const CardCode code = run ? mirror.MovableCard(move.from, move.to) : mirror.Pile(move.from).Top();
      SolCard* card = TableCardOf(code);
      ASSERT_NE(card, nullptr) << "move " << i;
      hands.drag(card, table(move.to));
      if (card->pile != solGame->GetHand(table(move.to)) && hands.retry) hands.retry(card, table(move.to));
    }
    mirror.ApplyMove(move);
    if (i + 1 < n && reserve && model.state.moves[i + 1].from == reserve) {
      const int refilled = model.state.moves[i + 1].to;
      if (mirror.IsHand(refilled) && mirror.Pile(refilled).Size() == 0 &&
          solGame->GetHand(table(refilled))->Size() == 1)
        mirror.ApplyMove(model.state.moves[++i]);
    }
    ASSERT_EQ(Fault(mirror, table, false), "") << "move " << i << " (" << move.from << " to " << move.to << ")";
  }
  EXPECT_EQ(AssertsBesidesStrings(mark), "");
}

struct FamilyRow {
  const char* name;
  int id;
  int bits;
};

class StockSearchFamilyTable : public SolFamilyTest, public ::testing::WithParamInterface<FamilyRow> {
 protected:
  TableHands Hands() {
    return {[this](SolCard* card, int pile) { DragOnto(card, pile); }, [this] { ClickStock(); },
            [this] { ClickReset(); }, [this](const Codes& codes) { DealAgain(codes); },
            // Pressed on its top strip: after cards have left a column, a
            // press low on its new top card can miss it.
            [this](SolCard* card, int pile) {
              Pause();
              SolCard* top = solGame->GetHand(pile)->GetTopCard();
              const int gx = card->GetX() + 20;
              const int gy = card->GetY() + 6;
              Send(EVT_MOUSE_MOVE, gx, gy);
              Send(EVT_MOUSE_DOWN, gx, gy, MOD_LEFT_BUTTON);
              Send(EVT_MOUSE_MOVE, top->GetX() + 20, top->GetY() + 6);
              Send(EVT_MOUSE_UP, top->GetX() + 20, top->GetY() + 6, MOD_LEFT_BUTTON);
              Settle();
            }};
  }
  template <class Model>
  void Run(int (*table)(int), int reserve, bool offersFinish = false) {
    std::unique_ptr<Model> model(dynamic_cast<Model*>(solGame->CreateSearchState()));
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(SearchUntilWon(*model));
    PlayFound(*model, table, reserve, Hands(), offersFinish);
    m_oDriver.RunUntil([] { return solGame->gameOver; }, 200);
    EXPECT_TRUE(solGame->IsWon()) << Table();
  }
};

TEST_P(StockSearchFamilyTable, AWonDealIsDealtAsFoundAndItsMovesWinTheGame) {
  const FamilyRow& row = GetParam();
  ASSERT_NE(EnterGameBits(row.id, row.bits, 60 + static_cast<uint32_t>(row.id + row.bits)), nullptr);
  if (row.id == 8) Run<sol::CanfieldSearchState>(CanfieldTable, sol::CS_RESERVE);
  if (row.id == 6) Run<sol::BristolSearchState>(BristolTable, 0);
  if (row.id == 11) Run<sol::EagleSearchState>(EagleTable, sol::ES_RESERVE, true);
}

INSTANTIATE_TEST_SUITE_P(Games, StockSearchFamilyTable,
                         ::testing::Values(FamilyRow{"CanfieldTen", 8, 0}, FamilyRow{"CanfieldThirteen", 8, 1},
                                           FamilyRow{"CanfieldTenFullBuilds", 8, 2},
                                           FamilyRow{"CanfieldThirteenFullBuilds", 8, 3}, FamilyRow{"Bristol", 6, 0},
                                           FamilyRow{"BristolKingsFill", 6, 1}, FamilyRow{"BristolInSuit", 6, 2},
                                           FamilyRow{"BristolKingsFillInSuit", 6, 3}, FamilyRow{"EagleFourteen", 11, 0},
                                           FamilyRow{"EagleSeventeen", 11, 1}),
                         [](const ::testing::TestParamInfo<FamilyRow>& info) { return std::string(info.param.name); });

class StockSearchFourSeasonsTable : public StepPlayTest {};

TEST_F(StockSearchFourSeasonsTable, AWonDealIsDealtAsFoundAndItsMovesWinTheGame) {
  ASSERT_NE(EnterOpen(18, {}, 71), nullptr);
  std::unique_ptr<sol::FourSeasonsSearchState> model(
      dynamic_cast<sol::FourSeasonsSearchState*>(solGame->CreateSearchState()));
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(SearchUntilWon(*model));
  int played = 0;
  int won = 0;
  PlayFound(*model, FourSeasonsTable, 0,
            {[this](SolCard* card, int pile) { OpenDrag(card, pile); }, [this] { ClickStock(); }, [] {},
             [&](const Codes& codes) {
               DealOpen(codes);
               played = GetSolitairePlayed(18);
               won = GetSolitaireWon(18);
             }});
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 200);
  EXPECT_TRUE(solGame->IsWon()) << StepTable();
  // The whole game, from its first card, counts once.
  EXPECT_EQ(GetSolitairePlayed(18), played + 1);
  EXPECT_EQ(GetSolitaireWon(18), won + 1);
}

// With the option on, New Deal searches behind the dialog and deals the
// deal it found, its reserve with it.
TEST_F(SolFamilyTest, CanfieldsWinnableOptionSearchesAndDealsTheFoundDeal) {
  ASSERT_NE(EnterGameBits(8, 1 << 2), nullptr);
  const size_t mark = restest::DebugText().size();
  solGame->RestartDeal();
  Frame();
  auto* dialog = dynamic_cast<SolSearchDialog*>(KIVshell->GetModalPlane());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(std::string(dialog->GetDifficultyText()->GetText()),
            std::string(GetString("SID_SOLITAIRE_DIFFICULTY_COLON")) + GetString("SID_SOLITAIRE_EASY"));
  ASSERT_TRUE(m_oDriver.RunUntil([dialog] { return dialog->IsFound(); }, 600));
  ASSERT_TRUE(SettleDeal());
  const std::string log = host::Headless().DebugText().substr(mark);
  EXPECT_NE(log.find("Found a winning hand after "), std::string::npos);
  EXPECT_EQ(Pile(Canfield::RESERVE)->Size(), 10);
  const Codes codes = solGame->dealCodes;
  // The dealt table is the record's: hands, the first foundation, then the
  // reserve from the bottom.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Pile(i)->GetCard(0)->GetPackedCode(), codes[static_cast<size_t>(51 - i)]);
  EXPECT_EQ(Pile(Canfield::FIRST_FOUNDATION)->GetCard(0)->GetPackedCode(), codes[47]);
  EXPECT_EQ(Pile(Canfield::RESERVE)->GetCard(0)->GetPackedCode(), codes[46]);
  EXPECT_EQ(AssertsBesidesStrings(mark), "");
  EXPECT_EQ(OnePlaceFault(), "");
}

}  // namespace
