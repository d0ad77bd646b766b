// Spades in the simulator: the Spades tool's table with all four seats the
// computer player, driven through the rules alone (no room flow is built
// yet); game k of a run plays at skill k mod 3 + 1, so every tier is played.
// A move is one whole hand, from the deal to its scoring; a game ends when
// the rules say it is over.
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
    m_pTable->SetComputerSeats(0xF);
    m_pTable->SetSkill(m_iGames % 3 + 1);
    ++m_iGames;
    // The table reads the assertions itself, so that the computer player's
    // named fallbacks are told from faults; a fault or another assertion is
    // reported again below for the simulator to count.
    m_pTable->SetDrainLog(true);
    m_pTable->State().NewGame();
  }

  bool PlayMove(Random&) override {
    SpadesState& state = m_pTable->State();
    if (state.GetTrickNumber() != 0) return false;
    m_pTable->PlayHand();
    // A broken invariant of the table (an illegal card among them) or an
    // assertion is reported as an assertion, which the simulator counts.
    const SpadesPlayTally& tally = m_pTable->Tally();
    if (tally.faults || tally.asserts) {
      Assert((tally.firstFaults + tally.firstAsserts).c_str(), __FILE__, __LINE__);
      return false;
    }
    if (state.IsGameOver()) return false;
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
  int m_iGames = 0;
};

}  // namespace

std::unique_ptr<CardSimGame> spadesCardSim() { return std::make_unique<SpadesCardSim>(); }
