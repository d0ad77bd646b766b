// Feeds arbitrary bytes to the Spades record as a saved game restores it. A
// record that reads and passes IsValid must write back to the bytes it reads
// as, and the rules must work on it without reaching outside their arrays:
// the turn, the legality of every card in the hand, the tricks taken, the
// claim, a replay from each trick and the scoring of both sides.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Card/spades/spadesstate.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"

namespace {

class FuzzHooks : public SpadesHooks {
 public:
  SpadesSettings& GetSettings() override { return m_oSettings; }
  bool IsTutorialActive() override { return false; }
  bool IsReplayMode() override { return false; }
  void ClearRewardsBlocked() override {}
  bool IsPlayerHuman(int seat) override { return seat == 0; }
  bool IsPlayerAI(int seat) override { return seat > 0 && seat < SPADES_NUM_PLAYERS; }
  const char* GetPlayerName(int) override { return "Player"; }
  const char* GetString(const char*) override { return "%s %s"; }

 private:
  SpadesSettings m_oSettings;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < SpadesStateData::SIZE) return 0;
  static FuzzHooks hooks;
  static Random random(1);
  static SpadesState* state = new SpadesState(hooks, random);
  SpadesStateData record;
  RecordStream in(data, SpadesStateData::SIZE);
  record.Sync(in);
  if (in.Failed() || !record.IsValid()) return 0;

  RecordStream once;
  record.Sync(once);
  SpadesStateData again;
  RecordStream reread(once.Bytes());
  again.Sync(reread);
  RecordStream twice;
  again.Sync(twice);
  if (reread.Failed() || !again.IsValid() || twice.Bytes() != once.Bytes()) std::abort();

  state->live = record;
  state->handStart = record;
  const int seat = state->GetCurrentPlayer();
  if (seat >= 0) {
    int reason = 0;
    for (int i = 0; i < SPADES_HAND_SIZE; ++i) {
      const CardCode card = state->GetPlayerCard(seat, i);
      if (card != EMPTY_CARD) state->IsLegalPlay(seat, card, &reason, true);
    }
  }
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) {
    state->GetTricksTaken(s);
    state->HasShownOut(s, SPADES);
    state->HoldsAllWinners(s);
  }
  state->GetCurrentTrickWinner();
  for (int t = 1; t <= SPADES_NUM_TRICKS; ++t) {
    state->StartReplay(t, t == 1);
    state->GetCurrentPlayer();
    state->EndReplay();
  }
  SpadesStateData& live = state->live;
  state->ScoreHand(0, 2, live.scoreLines[0], live.scoreValues[0]);
  state->ScoreHand(3, 1, live.scoreLines[1], live.scoreValues[1]);
  state->live = record;
  if (state->GetTrickNumber() >= 1 && state->GetTrickNumber() <= SPADES_NUM_TRICKS)
    state->ClaimRemainingTricks(state->GetLeader());
  state->GetTricksTaken(0);
  return 0;
}
