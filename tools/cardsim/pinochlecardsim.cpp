// Pinochle in the simulator: the Pinochle tool's table of computer seats run
// through the room script's steps at speed 0; game k of a run plays type
// k mod 5 + 1 with its computer seats at skill k mod 3 + 1, so every type is
// played at every skill. A move is one step of the flow (a
// state of the room script or of the deal); a game ends when its standings
// close on a total past the game's target.
#include <algorithm>
#include <memory>

#include "Card/card.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "tools/cardsim/cardsimgames.h"
#include "tools/pinochle/pinochlesim.h"

namespace {

class PinochleCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Pinochle"; }

  void NewGame(Random&) override {
    const int type = m_iGames % 5 + 1;
    const int skill = m_iGames % 3 + 1;
    ++m_iGames;
    m_pSim = std::make_unique<PinochleFlowSim>(type, std::nullopt, nullptr, skill);
  }

  bool PlayMove(Random&) override {
    if (!m_pSim->Step()) return false;
    return m_pSim->GamesFinished() == 0;
  }

  // The pack of the game's type: 48 cards, or 80 in the double-pack game.
  std::vector<int> GetDeck() const override {
    std::vector<int> cards;
    const PinochleDeck& deck = *m_pSim->Game().deck;
    for (int i = 0; i < deck.Size(); ++i) cards.push_back(deck.At(i)->GetCardValue());
    return cards;
  }

  // Every card where it lies: the hands, the trick (a drawn card flying to its
  // drawer is already its hand's), the played pile, the stock up to the
  // deck's top and the trump card. Between hands the pile is cleared and
  // the pack is whole again.
  std::vector<int> GetCardsInPlay() const override {
    PinochleGame& g = m_pSim->Game();
    if (g.trickNumber <= 0 || g.trickNumber > g.GetNumberOfTricks()) return GetDeck();
    std::vector<const PinochleCard*> cards;
    auto has = [&](const PinochleCard* c) { return std::find(cards.begin(), cards.end(), c) != cards.end(); };
    for (int s = 0; s < g.GetNumberOfPlayers(); ++s) {
      const PinochlePlayer* p = g.GetPlayer(s);
      for (const PinochleCard* c : p->hand->Cards()) cards.push_back(c);
      if (p->cardPlayed && !has(p->cardPlayed)) cards.push_back(p->cardPlayed);
    }
    for (const PinochleCard* c : g.playedPile->Cards()) cards.push_back(c);
    for (int i = 0; i <= g.deck->GetTopCard(); ++i) cards.push_back(g.deck->At(i));
    if (g.trumpCard && !has(g.trumpCard)) cards.push_back(g.trumpCard);
    std::vector<int> values;
    for (const PinochleCard* c : cards) values.push_back(c->GetCardValue());
    return values;
  }

  // The seat with the best total when the game ended; nobody on a tie.
  int GetWinner() const override {
    const std::vector<int>& totals = m_pSim->lastHand.totals;
    int winner = -1, best = -1000000;
    for (size_t s = 0; s < totals.size(); ++s) {
      if (totals[s] > best) {
        best = totals[s];
        winner = static_cast<int>(s);
      } else if (totals[s] == best && winner >= 0 &&
                 !(m_pSim->Game().IsPartnershipGame() && s == static_cast<size_t>(winner) + 2)) {
        winner = -1;
      }
    }
    return winner;
  }

  // The table's snapshot, as a saved game holds it.
  void SyncState(RecordStream& stream) override {
    PinochleStateRecord record;
    m_pSim->Game().GetCurrentState(record);
    record.Sync(stream);
  }

 private:
  std::unique_ptr<PinochleFlowSim> m_pSim;
  int m_iGames = 0;
};

}  // namespace

std::unique_ptr<CardSimGame> pinochleCardSim() { return std::make_unique<PinochleCardSim>(); }
