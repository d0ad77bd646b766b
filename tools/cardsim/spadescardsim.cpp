// Spades in the simulator: the Spades tool's table, driven through the rules
// alone (no room flow is built yet). A move is one whole hand, from the deal
// to its scoring; a game ends when the rules say it is over.
#include <memory>

#include "Card/card.h"
#include "kivlib/platform/osutil.h"
#include "tools/cardsim/cardsimgames.h"
#include "tools/spades/spadesrandomplay.h"

namespace {

class SpadesCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Spades"; }

  void NewGame(Random& random) override {
    // A table of its own per game, seeded from the run's generator.
    m_pTable = std::make_unique<SpadesRandomTable>(random.Range(0xFFFFFFFFu));
    m_pTable->SetOutput(nullptr);
    m_pTable->State().NewGame();
  }

  bool PlayMove(Random&) override {
    SpadesState& state = m_pTable->State();
    if (state.GetTrickNumber() != 0) return false;
    m_pTable->PlayHand();
    // A broken invariant of the table is reported as an assertion, which the
    // simulator counts.
    ASSERT(m_pTable->Tally().faults == 0);
    if (state.IsGameOver() || m_pTable->Tally().faults) return false;
    m_pTable->NextHand();
    return true;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_STANDARD); }

  // Before the deal every card is in the pack; during a hand the hands, the
  // table and the tricks hold them; once the hand is over the tricks hold
  // them all (a claim leaves the claimed cards in the hands as well).
  std::vector<int> GetCardsInPlay() const override {
    const SpadesStateData& r = m_pTable->State().live;
    if (r.trickNumber == 0) return GetDeck();
    std::vector<int> cards;
    for (const SpadesTrick& trick : r.tricks) CardSimAddCards(cards, trick.cards, SPADES_NUM_PLAYERS);
    if (r.trickNumber == SPADES_HAND_OVER) return cards;
    for (const SpadesSeat& seat : r.seats) {
      CardSimAddCards(cards, seat.hand, SPADES_HAND_SIZE);
      CardSimAddCards(cards, &seat.cardPlayed, 1);
    }
    return cards;
  }

  // South for North-South, West for East-West; nobody on equal scores.
  int GetWinner() const override {
    if (m_pTable->State().IsAhead(0)) return 0;
    return m_pTable->State().IsAhead(1) ? 1 : -1;
  }

  // The saved game's two records.
  void SyncState(RecordStream& stream) override {
    m_pTable->State().live.Sync(stream);
    m_pTable->State().handStart.Sync(stream);
  }

 private:
  std::unique_ptr<SpadesRandomTable> m_pTable;
};

}  // namespace

std::unique_ptr<CardSimGame> spadesCardSim() { return std::make_unique<SpadesCardSim>(); }
