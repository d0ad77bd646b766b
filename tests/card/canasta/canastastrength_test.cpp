// The computer player's strength: an expert partnership against a beginner
// one, through the real turn flow over seeded games to 5,000, the share of
// games and the average final lead of North and South compared with what
// they get when both sides play alike. 60 games on every run, 600 in the
// canasta_ai_strength row of the long label.
#include <gtest/gtest.h>

#include <cstdio>

#include "Card/canasta/canastagame.h"
#include "Card/canasta/room/canastascripts.h"
#include "tests/card/canasta/canastatesting.h"

namespace {

using namespace canastatest;

class Flow : public CanastaGameHooks {
 public:
  void CueTurn(int) override { cued = true; }
  void RunMove(const CanastaMove& move) override {
    pending = move;
    moved = true;
  }
  bool ReadSettings(CanastaSettings& out) override {
    out = settings;
    return true;
  }
  void WriteSettings(const CanastaSettings& in) override { settings = in; }

  bool cued = false;
  bool moved = false;
  CanastaMove pending;
  CanastaSettings settings;
};

struct Result {
  int games = 0;
  int won = 0;     // by North and South
  long lead = 0;   // North and South's final scores less East and West's, summed
};

class CanastaAIStrength : public CanastaTest {
 protected:
  CanastaAIStrength() : m_oGame(m_oState, m_oAI, m_oFlow, m_oRandom), m_oTable(m_oState, m_oGame) {}

  // `games` games, North and South at `nsSkill`, East and West at `ewSkill`.
  Result Play(int nsSkill, int ewSkill, int games) {
    for (bool& h : m_oHooks.human) h = false;
    m_oRandom.Seed(2026);
    Result result;
    for (int g = 0; g < games; ++g) {
      m_oState.NewGame();
      const int played = m_oFlow.settings.gamesPlayed;
      for (long steps = 0; m_oFlow.settings.gamesPlayed == played; ++steps) {
        // The skill is the table's: each side's own is put in before its turn.
        m_oHooks.skill = Rec().currentPlayer % 2 == 0 ? nsSkill : ewSkill;
        m_oFlow.cued = m_oFlow.moved = false;
        m_oGame.DoTurn();
        if (m_oFlow.moved) m_oFlow.cued = m_oTable.Run(m_oFlow.pending);
        if (!m_oFlow.cued || steps > 200000) {
          ADD_FAILURE() << "game " << g + 1 << " stopped at step " << steps;
          return result;
        }
      }
      ++result.games;
      result.won += m_oState.GetWinningTeam() == 0;
      result.lead += Rec().score[0] - Rec().score[1];
    }
    std::printf("skill %d against skill %d: North and South won %d of %d games, average lead %.0f\n", nsSkill,
                ewSkill, result.won, games, static_cast<double>(result.lead) / games);
    return result;
  }

  Flow m_oFlow;
  CanastaGame m_oGame;
  CanastaHeadlessTable m_oTable;
};

// Measured: 49 of 60 games, an average lead of 1,485. Over 600 games North
// and South win 302 with an average lead of 24 when both sides are
// beginners, 284 (lead -34) when both are experts, and 427 (lead 972) at the
// middle level against beginners; with the experts East and West, North and
// South win only 112 (lead -1,645). The floors sit between like against
// like and the experts' figures.
TEST_F(CanastaAIStrength, ExpertsBeatBeginners) {
  const Result r = Play(3, 1, 60);
  EXPECT_GE(r.won, 40);
  EXPECT_GE(r.lead, 60 * 600L);
  EXPECT_FALSE(Asserted()) << Log();
}

// Measured: 486 of 600 games, an average lead of 1,661.
TEST_F(CanastaAIStrength, DISABLED_ExpertsBeatBeginnersLong) {
  const Result r = Play(3, 1, 600);
  EXPECT_GE(r.won, 450);
  EXPECT_GE(r.lead, 600 * 1200L);
  EXPECT_FALSE(Asserted()) << Log();
}

// Like against like, the middle level, and the experts on either side, for
// the figures above.
TEST_F(CanastaAIStrength, DISABLED_Measure) {
  Play(1, 1, 600);
  Play(3, 3, 600);
  Play(2, 1, 600);
  Play(1, 3, 600);
  Play(3, 1, 600);
}

}  // namespace
