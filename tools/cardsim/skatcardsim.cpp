// Skat in the simulator: the Skat tool's table, three computer seats bidding
// and playing through the game flow's DoTurn at game speed 0. A move is one
// step of the flow; game k of a run plays option set k (every
// Ramsch version, the table's options drawn or set both ways, games to a
// number of hands or of points), so every set is played.
#include <memory>
#include <ostream>
#include <sstream>

#include "Card/card.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "tools/cardsim/cardsimgames.h"
#include "tools/skat/skatsim.h"

namespace {

class SkatCardSim : public CardSimGame {
 public:
  const char* GetName() const override { return "Skat"; }

  void NewGame(Random&) override {
    // A table of its own per game, going on with the run's sequence.
    m_pTable = std::make_unique<SkatRandomTable>(std::nullopt);
    m_pTable->SetFlow(true);
    m_pTable->SetOutput(m_pLog ? &m_oText : nullptr);
    int ramsch = SKATR_NONE;
    SkatTableOptions options;
    GetSkatOptionSet(m_iGames, &ramsch, &options);
    m_pTable->SetRamschVersion(ramsch);
    m_pTable->SetOptions(options);
    ++m_iGames;
    m_pTable->NewGame();
    Flush();
  }

  bool PlayMove(Random&) override {
    const bool more = m_pTable->Step();
    Flush();
    // A broken invariant of the table is reported as an assertion, which the
    // simulator counts (the table leaves the rules' own in the log).
    const SkatPlayTally& tally = m_pTable->Tally();
    if (tally.faults) {
      Assert(tally.firstFaults.c_str(), __FILE__, __LINE__);
      return false;
    }
    return more;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_SKAT); }
  std::vector<int> GetCardsInPlay() const override { return m_pTable->CardsInPlay(); }

  // The seat with the most points; nobody on a shared top score.
  int GetWinner() const override { return m_pTable->State().GetGameWinner(); }

  void PrintSummary(std::FILE* out, long long) const override {
    const SkatPlayTally& t = m_oTotal;
    std::fprintf(out,
                 "  %d hands (%d passed out), %d Ramsch (%d Ramsch Grand, %d Durchmarsch), %d resigned, %d claims, "
                 "declarer won %d, %d rule lists named no card\n",
                 t.hands, t.passedOut, t.ramsch, t.ramschGrand, t.durchmarsch, t.resigned, t.claims, t.declarerWon,
                 m_iFellThrough);
  }

  // The live hand record, as the saved game's first record.
  void SyncState(RecordStream& stream) override { m_pTable->State().current.Sync(stream); }

  void SetLog(std::FILE* out) override { m_pLog = out; }

 private:
  // Writes what the table told, and adds a finished game to the totals.
  void Flush() {
    if (m_pLog) {
      std::fputs(m_oText.str().c_str(), m_pLog);
      m_oText.str("");
    }
    const SkatPlayTally& t = m_pTable->Tally();
    if (t.games == 0 || m_iCounted == m_iGames) return;
    m_iCounted = m_iGames;
    m_oTotal.hands += t.hands;
    m_oTotal.passedOut += t.passedOut;
    m_oTotal.ramsch += t.ramsch;
    m_oTotal.ramschGrand += t.ramschGrand;
    m_oTotal.durchmarsch += t.durchmarsch;
    m_oTotal.resigned += t.resigned;
    m_oTotal.claims += t.claims;
    m_oTotal.declarerWon += t.declarerWon;
    for (const auto& kind : t.fallThroughs)
      for (int n : kind) m_iFellThrough += n;
  }

  std::unique_ptr<SkatRandomTable> m_pTable;
  std::FILE* m_pLog = nullptr;
  std::ostringstream m_oText;
  SkatPlayTally m_oTotal;
  int m_iGames = 0;
  int m_iCounted = 0;
  int m_iFellThrough = 0;  // rule lists that named no card, over every kind and skill
};

}  // namespace

std::unique_ptr<CardSimGame> skatCardSim() { return std::make_unique<SkatCardSim>(); }
