// Euchre in the simulator: the Euchre tool's table, four computer players
// through the room script's states at game speed 0, the dealer stuck so
// every hand is played. A move is one step of the script; a game ends when
// a partnership reaches five points.
#include <memory>

#include "Card/card.h"
#include "kivlib/platform/osutil.h"
#include "tools/cardsim/cardsimgames.h"
#include "tools/euchre/echrsim.h"

namespace {

class EuchreCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Euchre"; }

  void NewGame(Random&) override {
    EuchreSimOptions options;
    options.seed = std::nullopt;  // the table goes on with the run's sequence
    options.stickTheDealer = true;
    m_pTable = std::make_unique<EuchreSim>(options);
    m_pTable->Enter();
  }

  bool PlayMove(Random&) override {
    if (m_pTable->GamesPlayed() >= 1) return false;
    // A broken rule (a card twice, an assertion) is reported as an
    // assertion, which the simulator counts.
    if (!m_pTable->Step()) {
      ASSERT(m_pTable->Failure().empty());
      return false;
    }
    return m_pTable->GamesPlayed() < 1;
  }

  std::vector<int> GetDeck() const override {
    std::vector<int> cards;
    Euchre_Deck deck;
    for (int i = 0; i < deck.Size(); ++i) cards.push_back(deck.At(i)->GetCardCode());
    return cards;
  }

  // The hands, a card on its way to the trick, the open trick, the finished
  // tricks, the undealt cards, the dealer's discard and a turned-up card
  // nobody took.
  std::vector<int> GetCardsInPlay() const override {
    Euchre_Game& game = m_pTable->Game();
    const Euchre_Deck* deck = game.GetDeck();
    if (!deck || !game.GetPlayer(0)) return GetDeck();
    std::vector<int> cards;
    for (int seat = 0; seat < EUCHRE_NUM_PLAYERS; ++seat) {
      const EuchreHand* hand = game.GetPlayer(seat)->GetHand();
      for (int i = 0; i < hand->Size(); ++i) cards.push_back(hand->At(i)->GetCardCode());
    }
    if (game.IsCardInFlight() && game.cardPlayed) cards.push_back(game.cardPlayed->GetCardCode());
    for (int i = 0; i < game.GetTrick()->Size(); ++i) cards.push_back(game.GetTrick()->At(i)->GetCardCode());
    for (const EuchreCard* card : game.PlayedCards()) cards.push_back(card->GetCardCode());
    for (int i = 0; i <= deck->GetTop(); ++i) cards.push_back(deck->At(i)->GetCardCode());
    const EuchreCard* upcard = game.GetUpcard();
    if (game.GetDiscard()) cards.push_back(game.GetDiscard()->GetCardCode());
    // The turned-up card lies in the kitty until the dealer takes it up (and
    // then discards it or plays it).
    const EuchrePlayer* dealer = game.GetDealer();
    if (upcard && !dealer->IsDiscarded() && !dealer->GetHand()->Contains(upcard)) cards.push_back(upcard->GetCardCode());
    return cards;
  }

  // South for North-South, West for East-West.
  int GetWinner() const override {
    if (m_pTable->GamesWon(0) > 0) return 0;
    return m_pTable->GamesWon(1) > 0 ? 1 : -1;
  }

  void SyncState(RecordStream& stream) override {
    Euchre_Game& game = m_pTable->Game();
    game.BuildRecord();
    game.CurrentRecord().Sync(stream);
  }

 private:
  std::unique_ptr<EuchreSim> m_pTable;
};

}  // namespace

std::unique_ptr<CardSimGame> euchreCardSim() { return std::make_unique<EuchreCardSim>(); }
