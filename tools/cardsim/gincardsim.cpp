// Gin Rummy in the simulator: the Gin tool's table, two computer players
// through the real turn flow at game speed 0. A move is one step of the flow;
// a game is a match.
#include <memory>

#include "Card/card.h"
#include "kivlib/platform/osutil.h"
#include "tools/cardsim/cardsimgames.h"
#include "tools/gin/ginplay.h"

namespace {

class GinCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Gin Rummy"; }

  // One table for the whole run, its generator going on with the run's
  // sequence; each match starts anew on it.
  void NewGame(Random&) override {
    if (!m_pTable) m_pTable = std::make_unique<GinTable>(std::nullopt);
    m_pTable->Game().StartMatch();
  }

  bool PlayMove(Random&) override {
    GinState& state = m_pTable->State();
    // With nobody human every step cues the next; a flow that stops cueing
    // is stuck, which is logged as an assertion.
    if (!ASSERT(m_pTable->Room().TakeCue())) return false;
    m_pTable->Game().NextStep();
    return !(state.IsMatchOver() && state.m_oRecord.matchEndHandled);
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_ACES_LOW); }

  // The pack while no hand is dealt; then the stock, the discards and the
  // two hands.
  std::vector<int> GetCardsInPlay() const override {
    GinState& state = m_pTable->State();
    if (state.NeedsDeal()) return GetDeck();
    const GinStateRecord& r = state.m_oRecord;
    std::vector<int> cards;
    CardSimAddCards(cards, r.stock, GIN_DECK_SIZE);
    CardSimAddCards(cards, r.discards, GIN_DECK_SIZE);
    for (const GinSeat& seat : r.seats) CardSimAddCards(cards, seat.hand, GIN_HAND_SIZE);
    return cards;
  }

  int GetWinner() const override { return m_pTable->State().GetMatchWinner(); }

  void SyncState(RecordStream& stream) override { m_pTable->State().m_oRecord.Sync(stream); }

 private:
  std::unique_ptr<GinTable> m_pTable;
};

}  // namespace

std::unique_ptr<CardSimGame> ginCardSim() { return std::make_unique<GinCardSim>(); }
