// Pellor Casino's blackjack in the simulator (its game room 0): the
// blackjack tool's headless table of four computer players with fake
// bankrolls. A game is one shoe at a fresh table that goes on with the run's
// generator, a move one round; the shoe's cards are counted over the cards
// still to deal, the table and the discards after every round, and the
// bankrolls and the house must add up to what they started with.
#include <memory>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "tools/blackjack/blackjacktable.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

class BlackjackCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Blackjack"; }

  void NewGame(Random&) override {
    m_pTable = std::make_unique<BlackjackTable>(std::nullopt);
    m_pTable->SetLog(m_pLog);
    m_bShoeStarted = false;
  }

  bool PlayMove(Random&) override {
    // The shoe ends when the next round would shuffle it.
    if (m_bShoeStarted && m_pTable->State().IsReshuffleDue()) return false;
    m_bShoeStarted = true;
    const bool played = m_pTable->PlayRound();
    const BlackjackTally& tally = m_pTable->Tally();
    if (tally.faults) {
      // A broken check of the table counts as an assertion.
      Assert(tally.firstFault.c_str(), __FILE__, __LINE__);
      return false;
    }
    m_iRounds += played;
    return played;
  }

  std::vector<int> GetDeck() const override { return m_pTable ? m_pTable->GetDeck() : CardSimDeck(DECK_FOUR_LOW); }
  std::vector<int> GetCardsInPlay() const override { return m_pTable->GetCardsInPlay(); }
  // The seat with the largest bankroll after the shoe.
  int GetWinner() const override { return m_pTable->GetLeader(); }
  const char* GetResultWord() const override { return "leads after"; }
  void PrintSummary(std::FILE* out, long long games) const override {
    std::fprintf(out, "  %lld rounds in %lld shoes\n", m_iRounds, games);
  }
  void SyncState(RecordStream& stream) override { SyncBlackjackTable(stream, *m_pTable); }
  void SetLog(std::FILE* out) override { m_pLog = out; }

 private:
  std::unique_ptr<BlackjackTable> m_pTable;
  std::FILE* m_pLog = nullptr;
  bool m_bShoeStarted = false;
  long long m_iRounds = 0;
};

}  // namespace

std::unique_ptr<CardSimGame> blackjackCardSim() { return std::make_unique<BlackjackCardSim>(); }
