// Spades in the simulator: the real turn controller with all four seats the
// computer player, its steps run at once (tools/spades/spadessteptable.h);
// game k of a run plays at skill k mod 3 + 1, so every tier is played. A
// move is one whole hand, from the deal to its standings; a game ends when
// the standings of its last hand show.
#include <memory>

#include "Card/card.h"
#include "kivlib/platform/osutil.h"
#include "tools/cardsim/cardsimgames.h"
#include "tools/spades/spadessteptable.h"

namespace {

class SpadesCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Spades"; }

  void NewGame(Random&) override {
    // A table of its own per game, going on with the run's sequence.
    m_pTable = std::make_unique<SpadesStepTable>(std::nullopt);
    m_pTable->GetSettings().skill = m_iGames % 3 + 1;
    m_pTable->keepStandings = true;
    ++m_iGames;
    m_oTally = SpadesPlayTally();
    m_pTable->Game().NewGame();
  }

  bool PlayMove(Random&) override {
    SpadesStepTable& table = *m_pTable;
    if (table.gamesEnded > 0) return false;
    table.CloseStandings();
    const bool ran = table.Run();
    // The table reads the assertions itself, so that the computer player's
    // named fallbacks are told from faults; a fault or another assertion is
    // reported again for the simulator to count.
    DrainSpadesAsserts(m_oTally);
    if (m_oTally.asserts) {
      Assert(m_oTally.firstAsserts.c_str(), __FILE__, __LINE__);
      return false;
    }
    if (!ran || !table.standingsOpen) {
      Assert("a hand ends at its standings", __FILE__, __LINE__);
      return false;
    }
    return table.gamesEnded == 0;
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
  std::unique_ptr<SpadesStepTable> m_pTable;
  SpadesPlayTally m_oTally;
  int m_iGames = 0;
};

}  // namespace

std::unique_ptr<CardSimGame> spadesCardSim() { return std::make_unique<SpadesCardSim>(); }
