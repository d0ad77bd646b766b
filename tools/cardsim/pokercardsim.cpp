// Poker in the simulator: the window-free table with eight computer players
// (the user's seat sits out every hand), games of the 50-hand option. A move
// is one whole hand, its deal and its flow stepped as their scripts would
// be; after each hand no chip may be lost or made.
#include <memory>
#include <set>

#include "Card/poker/pkrgame.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

constexpr int SEATS = 8;
// Steps of a script beyond this are a stuck hand.
constexpr int MAX_STEPS = 5000;

// Nothing is shown: the table's texts are their ids.
const char* SimString(const char* sid) { return sid; }
const ShellServices kSimServices{SimString, nullptr, nullptr};

class PokerCardSim : public CardSimGame {
 public:
  ~PokerCardSim() override { Release(); }

  const char* GetName() const override { return "Poker"; }

  void NewGame(Random&) override {
    Release();
    // The table draws from the application's generator, which seeds
    // nothing: it goes on with the run's sequence.
    SetShellServices(&kSimServices);
    m_poSavedApp = gApp;
    m_pApp = std::make_unique<Application>();
    m_pApp->m_poRandom = new Random();
    gApp = m_pApp.get();
    m_pGame = std::make_unique<PokerGame>();
    auto* hooks = new PokerTableHooks;
    hooks->winOption = POKER_50HANDS;
    hooks->playerCount = SEATS;
    m_pGame->SetHooks(hooks);
    m_pGame->SetUpTable();
    m_pGame->SeatPlayers(SEATS);
    m_pGame->ResetBankrolls();
    m_nChips = Chips();
  }

  bool PlayMove(Random&) override {
    PokerGame& game = *m_pGame;
    game.GetPlayer(HUMAN_POSITION)->SetPlayerStatus(PokerPlayer::NOTPLAYING);
    game.SetHandCount(game.GetHandCount() + 1);
    game.AdjustLimits();
    if (!RunScript([&](int state) { return game.DealStep(state); }) ||
        !RunScript([&](int state) { return game.HandStep(state); }))
      return false;
    // Every chip is in a bankroll again once the hand is paid.
    if (Chips() != m_nChips) ASSERT(Chips() == m_nChips);
    return !game.CheckGameOver();
  }

  std::vector<int> GetDeck() const override {
    std::vector<int> cards;
    for (int i = 0; i < PokerGame::DECK_SIZE; ++i) cards.push_back(i);
    return cards;
  }

  // The deck's 52 cards, each once; a hand holding a card twice, or one
  // from outside the deck, shows as that hand instead.
  std::vector<int> GetCardsInPlay() const override {
    std::vector<int> cards;
    if (!m_pGame) return GetDeck();
    std::set<int> codes;
    for (int i = 0; i < m_pGame->GetDeckSize(); ++i) codes.insert(m_pGame->GetDeckCard(i)->GetSuitAndRank());
    std::set<const PokerCard*> deck;
    for (int i = 0; i < m_pGame->GetDeckSize(); ++i) deck.insert(m_pGame->GetDeckCard(i));
    std::set<const PokerCard*> held;
    bool sound = codes.size() == PokerGame::DECK_SIZE;
    for (int seat = 0; seat < SEATS; ++seat)
      for (const PokerCard* card : m_pGame->GetPlayer(seat)->GetCards()) {
        sound = sound && deck.count(card) && held.insert(card).second;
        cards.push_back(card->GetSuitAndRank());
      }
    return sound ? GetDeck() : cards;
  }

  // Each seat's hand in turn.
  std::vector<int> GetLayout() const override {
    std::vector<int> cards;
    if (!m_pGame) return cards;
    for (int seat = 0; seat < SEATS; ++seat) {
      for (const PokerCard* card : m_pGame->GetPlayer(seat)->GetCards()) cards.push_back(card->GetSuitAndRank());
      cards.push_back(-1);
    }
    return cards;
  }

  // The richest seat at the end.
  int GetWinner() const override {
    int winner = -1;
    for (int seat = 0; seat < SEATS; ++seat)
      if (winner < 0 || m_pGame->GetPlayer(seat)->GetBankroll() > m_pGame->GetPlayer(winner)->GetBankroll())
        winner = seat;
    return winner;
  }

  void SyncState(RecordStream& stream) override {
    int32_t dealer = m_pGame->GetDealer();
    int32_t hands = m_pGame->GetHandCount();
    int32_t stakes = m_pGame->GetMultiplier();
    stream.Sync(dealer);
    stream.Sync(hands);
    stream.Sync(stakes);
    for (int seat = 0; seat < SEATS; ++seat) {
      int32_t bankroll = m_pGame->GetPlayer(seat)->GetBankroll();
      stream.Sync(bankroll);
    }
  }

 private:
  template <class Step>
  bool RunScript(Step step) {
    int state = 0;
    for (int guard = 0; guard < MAX_STEPS; ++guard) {
      const PokerStep next = step(state);
      if (next.end) return true;
      state = next.next;
    }
    ASSERT(false);  // the script never ended
    return false;
  }

  int32_t Chips() const {
    int32_t sum = 0;
    for (int seat = 0; seat < SEATS; ++seat) sum += m_pGame->GetPlayer(seat)->GetBankroll();
    return sum;
  }

  void Release() {
    m_pGame.reset();
    if (m_pApp) {
      m_pApp->Shutdown();
      m_pApp.reset();
      gApp = m_poSavedApp;
      SetShellServices(nullptr);
    }
  }

  VApplication* m_poSavedApp = nullptr;
  std::unique_ptr<Application> m_pApp;
  std::unique_ptr<PokerGame> m_pGame;
  int32_t m_nChips = 0;
};

}  // namespace

std::unique_ptr<CardSimGame> pokerCardSim() { return std::make_unique<PokerCardSim>(); }
