// Cribbage in the simulator: the cribbage tool's driver, seat 1 the computer
// player and seat 0 the seeded scripted person. The driver checks the record
// after every step of its game; a move here is one whole game.
#include <memory>

#include "Card/card.h"
#include "kivlib/platform/osutil.h"
#include "tools/cardsim/cardsimgames.h"
#include "tools/cribbage/cribbagesim.h"

namespace {

class CribbageCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Cribbage"; }

  // One driver for the whole run, its generator going on with the run's
  // sequence; it plays one more game a move.
  void NewGame(Random&) override {
    if (!m_pSim) {
      CribbageSimOptions options;
      options.seed = std::nullopt;
      options.games = 1;
      m_pSim = std::make_unique<CribbageSim>(options);
    }
    m_nWonBefore = m_pSim->GamesWon(1);
    m_bPlayed = false;
  }

  // The first move plays the game; the second only reports it over, so the
  // run checks the cards of the finished game too.
  bool PlayMove(Random&) override {
    if (m_bPlayed) return false;
    m_bPlayed = true;
    // A broken rule the driver found is logged as an assertion, which the
    // run counts.
    if (!m_pSim->Run()) ASSERT(m_pSim->Failure().empty());
    return true;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_ACES_LOW); }

  // The pack before the first deal; then the hands, the tray, the crib, the
  // cards played and the stock.
  std::vector<int> GetCardsInPlay() const override {
    const CribbageGameState& g = m_pSim->State().gameState;
    std::vector<int> cards;
    for (const CribbagePlayerState& player : g.players) CardSimAddCards(cards, player.hand, 10);
    CardSimAddCards(cards, g.discards, 2);
    CardSimAddCards(cards, g.crib, 5);
    CardSimAddCards(cards, g.playedCards, 8);
    CardSimAddCards(cards, g.stock, 52);
    return cards.empty() ? GetDeck() : cards;
  }

  int GetWinner() const override { return m_pSim->GamesWon(1) > m_nWonBefore ? 1 : 0; }

  void SyncState(RecordStream& stream) override { m_pSim->State().Sync(stream); }

 private:
  std::unique_ptr<CribbageSim> m_pSim;
  int m_nWonBefore = 0;
  bool m_bPlayed = false;
};

}  // namespace

std::unique_ptr<CardSimGame> cribbageCardSim() { return std::make_unique<CribbageCardSim>(); }
