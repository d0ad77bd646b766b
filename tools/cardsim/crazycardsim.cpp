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

  // One table for the whole run, its generator going on with the run's
  // sequence; each game starts anew on it.
  void NewGame(Random&) override {
    if (!m_pTable) {
      CrazySimOptions options;
      options.seed = std::nullopt;
      m_pTable = std::make_unique<CrazySim>(options);
    }
    m_nGamesBefore = m_pTable->GamesPlayed();
    for (int seat = 0; seat < CRAZY_SEATS; ++seat) m_aWinsBefore[seat] = m_pTable->GamesWon(seat);
    // A broken rule (an invalid block, an assertion, an illegal move) is
    // reported as an assertion, which the simulator counts.
    if (!m_pTable->Start()) ASSERT(m_pTable->Failure().empty());
  }

  bool PlayMove(Random&) override {
    if (IsOver()) return false;
    if (!m_pTable->Step()) {
      ASSERT(m_pTable->Failure().empty());
      return false;
    }
    return !IsOver();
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
      if (m_pTable->GamesWon(seat) > m_aWinsBefore[seat]) return seat;
    return -1;
  }

  void SyncState(RecordStream& stream) override { m_pTable->State().Sync(stream); }

 private:
  bool IsOver() const { return m_pTable->GamesPlayed() > m_nGamesBefore; }

  std::unique_ptr<CrazySim> m_pTable;
  int m_nGamesBefore = 0;
  int m_aWinsBefore[CRAZY_SEATS] = {};
};

}  // namespace

std::unique_ptr<CardSimGame> crazyCardSim() { return std::make_unique<CrazyCardSim>(); }
