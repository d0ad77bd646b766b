// Crazy Eights in the simulator: the Crazy Eights tool's table, four computer
// players through the real turn flow at game speed 0. A move is one step of
// the flow; a game ends when a seat reaches the target (the first hand won).
#include <memory>

#include "Card/card.h"
#include "kivlib/platform/osutil.h"
#include "tools/cardsim/cardsimgames.h"
#include "tools/crazy/crazysim.h"

namespace {

class CrazyCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Crazy Eights"; }

  void NewGame(Random& random) override {
    CrazySimOptions options;
    options.seed = random.Range(0xFFFFFFFFu);
    options.games = 1;
    m_pTable = std::make_unique<CrazySim>(options);
    // A broken rule (an invalid block, an assertion, an illegal move) is
    // reported as an assertion, which the simulator counts.
    if (!m_pTable->Start()) ASSERT(m_pTable->Failure().empty());
  }

  bool PlayMove(Random&) override {
    if (m_pTable->GamesPlayed() >= 1) return false;
    if (!m_pTable->Step()) {
      ASSERT(m_pTable->Failure().empty());
      return false;
    }
    return m_pTable->GamesPlayed() < 1;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_ACES_LOW); }

  // The pack while no hand is dealt; then the two piles and the hands.
  std::vector<int> GetCardsInPlay() const override {
    CrazyState& state = m_pTable->State();
    if (state.IsDealPending()) return GetDeck();
    const CrazyStateBlock& b = state.block;
    std::vector<int> cards;
    CardSimAddCards(cards, b.drawPile, b.drawPileTop + 1);
    CardSimAddCards(cards, b.discardPile, b.discardPileTop + 1);
    for (const CrazySeatRecord& seat : b.seats) CardSimAddCards(cards, seat.hand, 52);
    return cards;
  }

  // The table counts a game once the next one starts (the block is new by
  // then), so the winner is the seat it credited.
  int GetWinner() const override {
    for (int seat = 0; seat < CRAZY_SEATS; ++seat)
      if (m_pTable->GamesWon(seat) > 0) return seat;
    return -1;
  }

  void SyncState(RecordStream& stream) override { m_pTable->State().Sync(stream); }

 private:
  std::unique_ptr<CrazySim> m_pTable;
};

}  // namespace

std::unique_ptr<CardSimGame> crazyCardSim() { return std::make_unique<CrazyCardSim>(); }
