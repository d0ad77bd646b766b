// Go Fish in the simulator: four computer seats through the real turn flow
// (GoFishGame over the base table, which does every move at once) at game
// speed 0, the skill going 1, 2, 3 from game to game. A move is one step of
// the flow; a game ends when its standings are shown. After every step the
// state passes the saved game's check and no seat but the one whose books
// are being checked holds four of a rank; at the end every hand is empty,
// the books make thirteen, and the winner and the tie agree with them. A broken rule is logged as an assertion, which
// the simulator counts.
#include <cstdio>
#include <memory>
#include <string>

#include "host/host.h"
#include "kivlib/platform/osutil.h"
#include "tools/cardsim/cardsimgames.h"
#include "tools/gofish/gofishheadless.h"

namespace {

bool HoldsFourOfARank(const GoFishState& state, int p) {
  int count[ACEHIGH + 1] = {};
  for (int i = 0; i < GOFISH_MAX_HAND_SIZE; ++i) {
    const CardCode card = state.GetPlayerHand(p)[i];
    if (card != EMPTY_CARD && ++count[GetRank(card)] == 4) return true;
  }
  return false;
}

class GoFishCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Go Fish"; }

  // One table for the whole run, its generator going on with the run's
  // sequence from game to game.
  void NewGame(Random&) override {
    if (!m_pTable) m_pTable = std::make_unique<GoFishHeadless>(std::nullopt, 1);
    m_pTable->hooks.settings.skill = 1 + static_cast<int>(m_nGames % 3);
    m_pTable->hooks.cued = false;
    m_pTable->state.Reset();
    m_pTable->game.Init();
    m_pTable->ai.Init();
    ++m_nGames;
    m_pTable->game.NewGame();
    m_nLogFrom = host::Headless().DebugText().size();
  }

  bool PlayMove(Random&) override {
    GoFishState& state = m_pTable->state;
    if (!m_pTable->Step()) {
      ASSERT(false);  // the flow stopped without waiting for anything
      return false;
    }
    CopyLog();
    ASSERT(state.IsValid());  // a save here would restore
    const int stage = state.GetGoFishGameStage();
    if (!state.IsOpeningRound() && stage != GOFISH_GS_DEALING)
      for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p)
        if (p != state.GetCurrentPlayer() || stage == GOFISH_GS_ASKING_FOR_CARDS) ASSERT(!HoldsFourOfARank(state, p));
    if (stage != GOFISH_GS_STANDINGS) return true;
    CheckEnd();
    return false;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_STANDARD); }

  // The pack until the deal; then the hands, the undrawn stock and the four
  // cards of each rank gone as a book (when as many ranks are gone as books
  // were laid down).
  std::vector<int> GetCardsInPlay() const override {
    const GoFishState& state = m_pTable->state;
    if (state.GetGoFishGameStage() == GOFISH_GS_DEALING) return GetDeck();
    std::vector<int> cards;
    for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p)
      CardSimAddCards(cards, state.GetPlayerHand(p), GOFISH_MAX_HAND_SIZE);
    if (state.HasStockCards())
      CardSimAddCards(cards, state.GetStock() + state.GetStockPosition(), state.GetStockLeft());
    bool present[ACEHIGH + 1] = {};
    for (int card : cards) present[GetRank(static_cast<CardCode>(card))] = true;
    int gone = 0, books = 0;
    for (int rank = TWO; rank <= ACEHIGH; ++rank) gone += present[rank] ? 0 : 1;
    for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p) books += state.GetBookCount(p);
    if (gone == books)
      for (int rank = TWO; rank <= ACEHIGH; ++rank)
        if (!present[rank])
          for (int suit = CLUBS; suit <= SPADES; ++suit) cards.push_back(MakeCard(rank, suit));
    return cards;
  }

  // The seat with the most books alone; -1 on a tie.
  int GetWinner() const override { return m_pTable->state.IsTie() ? -1 : m_pTable->state.GetWinner(true); }

  void SyncState(RecordStream& stream) override { m_pTable->state.Sync(stream); }
  void SetLog(std::FILE* out) override { m_pLog = out; }

  void PrintSummary(std::FILE* out, long long) const override {
    std::fprintf(out, "  books");
    for (long long books : m_aBooks) std::fprintf(out, " %lld", books);
    std::fprintf(out, " (seats 0 to 3), ties %lld\n", m_nTies);
  }

 private:
  void CheckEnd() {
    GoFishState& state = m_pTable->state;
    ASSERT(state.GetCardsInHands() == 0);
    int books = 0, most = 0;
    for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p) {
      books += state.GetBookCount(p);
      most = std::max(most, state.GetBookCount(p));
      m_aBooks[p] += state.GetBookCount(p);
    }
    ASSERT(books == 13);
    int leaders = 0;
    for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p) leaders += state.GetBookCount(p) == most ? 1 : 0;
    ASSERT(state.IsTie() == (leaders > 1));
    ASSERT(state.GetBookCount(state.GetWinner(true)) == most);
    if (state.IsTie()) ++m_nTies;
  }

  // The flow's log lines of the last step (asks, answers, draws, books).
  void CopyLog() {
    const std::string& text = host::Headless().DebugText();
    if (m_pLog && text.size() > m_nLogFrom) std::fputs(text.c_str() + m_nLogFrom, m_pLog);
    m_nLogFrom = text.size();
  }

  std::unique_ptr<GoFishHeadless> m_pTable;
  std::FILE* m_pLog = nullptr;
  size_t m_nLogFrom = 0;
  long long m_nGames = 0;
  long long m_aBooks[GOFISH_NUM_PLAYERS] = {};
  long long m_nTies = 0;
};

}  // namespace

std::unique_ptr<CardSimGame> gofishCardSim() { return std::make_unique<GoFishCardSim>(); }
