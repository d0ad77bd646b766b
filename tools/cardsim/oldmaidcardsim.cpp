// Old Maid in the simulator: four computer seats through the game's own turn
// flow (OldMaidGame::NextStep) on the base table, which does every move at
// once as the table does at game speed 0. A small sequencer stands in for
// the room script: a cued step runs at the next move. The removed pairs are
// kept aside, so the hands and the pairs together are always the deck; a
// game ends when its standings close, with the troll alone in its loser's
// hand.
#include <cstdio>
#include <memory>

#include "Card/card.h"
#include "Card/oldmaid/oldmaidgame.h"
#include "Card/oldmaid/oldmaidtable.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

// Far more turns than any game takes: the draws pass cards round until
// pairs meet, and a game that does not end is stuck.
constexpr int TURN_CAP = 2000;

class SimHooks : public OldMaidGameHooks {
 public:
  bool IsPlayerHuman(int) override { return false; }
  bool IsPlayerAI(int seat) override { return seat >= 0 && seat < OLDMAID_NUM_PLAYERS; }
  OldMaidSettings& GetSettings() override { return settings; }
  void CueNextStep(int) override { cued = true; }

  OldMaidSettings settings;
  bool cued = false;
};

void PrintCard(std::FILE* out, CardCode card) {
  char text[32];
  OldMaidGame::FormatCard(text, sizeof text, card);
  std::fprintf(out, " %s", text);
}

// The base table, telling the deal, every pair and draw when a log is given,
// and keeping the removed pairs.
class SimTable : public OldMaidTable {
 public:
  explicit SimTable(OldMaidGame& game) : OldMaidTable(game) {}

  void RunDeal() override {
    OldMaidTable::RunDeal();
    OldMaidState& state = m_rGame.State();
    if (!log) return;
    std::fprintf(log, "game %d, dealer seat %d\n", state.GetGameCount(), state.GetDealer());
    for (int seat = 0; seat < OLDMAID_NUM_PLAYERS; ++seat) {
      std::fprintf(log, "  seat %d:", seat);
      for (int slot = 0; slot < state.GetHandSize(seat); ++slot) PrintCard(log, state.GetCard(seat, slot));
      std::fprintf(log, "\n");
    }
  }
  void RunRemovePair(int first, int second) override {
    OldMaidState& state = m_rGame.State();
    const int seat = state.GetCurrentPlayer();
    const CardCode a = state.GetCard(seat, first), b = state.GetCard(seat, second);
    removed.push_back(a);
    removed.push_back(b);
    if (log) {
      std::fprintf(log, "  turn %d: seat %d pairs", state.GetTurnCount(), seat);
      PrintCard(log, a);
      PrintCard(log, b);
      std::fprintf(log, "\n");
    }
    OldMaidTable::RunRemovePair(first, second);
  }
  void RunPickCard(int displaySlot, int cardSlot) override {
    OldMaidState& state = m_rGame.State();
    if (log) {
      std::fprintf(log, "  turn %d: seat %d takes", state.GetTurnCount(), state.GetCurrentPlayer());
      PrintCard(log, state.GetCard(state.GetNeighbour(), cardSlot));
      std::fprintf(log, " from seat %d\n", state.GetNeighbour());
    }
    OldMaidTable::RunPickCard(displaySlot, cardSlot);
  }
  void RunHandDone() override {
    if (log) std::fprintf(log, "  seat %d is left with the troll and loses\n", m_rGame.State().GetLoser());
    OldMaidTable::RunHandDone();
  }

  std::vector<int> removed;
  std::FILE* log = nullptr;
};

class OldMaidCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Old Maid"; }
  const char* GetResultWord() const override { return "lost"; }
  void SetLog(std::FILE* out) override { m_pLog = out; }

  void NewGame(Random& random) override {
    // The run's generator deals and draws, going on from game to game.
    m_oHooks = SimHooks();
    m_pGame = std::make_unique<OldMaidGame>(m_oHooks);
    m_pState = std::make_unique<OldMaidState>(*m_pGame, random);
    m_pAI = std::make_unique<OldMaidAI>(*m_pState);
    m_pTable = std::make_unique<SimTable>(*m_pGame);
    m_pTable->log = m_pLog;
    m_pGame->Attach(m_pState.get(), m_pAI.get(), m_pTable.get());
    m_pState->Reset();
    m_pGame->Init();
    m_pGame->Start();
    m_nLoser = -1;
  }

  // One step of the flow; false once the game's standings have closed.
  bool PlayMove(Random&) override {
    OldMaidState& state = *m_pState;
    if (!m_oHooks.cued) {
      ASSERT(false);  // the flow stopped without waiting for anything
      return false;
    }
    m_oHooks.cued = false;
    const bool wasOver = m_pGame->WereStandingsShown();
    m_pGame->NextStep();
    if (!state.IsDealing()) CheckHands();
    if (state.GetTurnCount() > TURN_CAP) {
      ASSERT(state.GetTurnCount() <= TURN_CAP);
      return false;
    }
    if (!m_pGame->WereStandingsShown()) return true;
    if (!wasOver) {
      // The game is over: the troll alone, its holder the loser.
      ASSERT(state.GetTotalCards() == 1 && state.GetLoser() == state.FindTrollHolder());
      m_nLoser = state.GetLoser();
      m_nTurns += state.GetTurnCount();
      ++m_nGames;
    }
    return false;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_OLD_MAID); }

  // The pack while dealing; then the hands and the pairs put aside.
  std::vector<int> GetCardsInPlay() const override {
    if (!m_pState || m_pState->IsDealing()) return GetDeck();
    std::vector<int> cards = m_pTable->removed;
    for (const OldMaidSeat& seat : m_pState->data.seats) CardSimAddCards(cards, seat.cards, OLDMAID_HAND_SLOTS);
    return cards;
  }

  int GetWinner() const override { return m_nLoser; }

  void PrintSummary(std::FILE* out, long long) const override {
    if (m_nGames > 0)
      std::fprintf(out, "  average turns %.1f\n", static_cast<double>(m_nTurns) / static_cast<double>(m_nGames));
  }

  void SyncState(RecordStream& stream) override { m_pState->Sync(stream); }

 private:
  // Every hand compact and the record sound; the troll in a hand.
  void CheckHands() const {
    ASSERT(m_pState->IsValid());
    ASSERT(m_pState->FindTrollHolder() >= 0);
  }

  SimHooks m_oHooks;
  std::unique_ptr<OldMaidGame> m_pGame;
  std::unique_ptr<OldMaidState> m_pState;
  std::unique_ptr<OldMaidAI> m_pAI;
  std::unique_ptr<SimTable> m_pTable;
  std::FILE* m_pLog = nullptr;
  int m_nLoser = -1;
  long long m_nTurns = 0;
  long long m_nGames = 0;
};

}  // namespace

std::unique_ptr<CardSimGame> oldmaidCardSim() { return std::make_unique<OldMaidCardSim>(); }
