// Feeds arbitrary bytes to the bridge hand record as a saved game restores
// it. A record that reads and passes IsValid must write back to the same
// bytes it reads as, and the rules must work on it without reaching outside
// their arrays: legal plays, tricks won, claims and the hand's score.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Card/bridge/bridgestate.h"
#include "kivlib/platform/recordstream.h"

namespace {

// A table with nobody at it: no profile, no room, no people.
class NoTable : public BridgeHooks {
 public:
  uint8_t* GetSettingsBlock() override { return nullptr; }
  bool HasRoom() override { return false; }
  bool IsTutorialActive() override { return false; }
  bool IsShowingStandings() override { return false; }
  void ClearRewardsBlocked() override {}
  bool IsPlayerHuman(int) override { return false; }
  const char* GetPlayerName(int) override { return ""; }
  const char* GetString(const char*) override { return "%s %s"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < BridgeHandState::SIZE) return 0;
  static NoTable table;
  static BridgeState* state = new BridgeState(table);
  BridgeHandState record;
  RecordStream in(data, BridgeHandState::SIZE);
  record.Sync(in);
  if (in.Failed() || !record.IsValid()) return 0;

  RecordStream once;
  record.Sync(once);
  BridgeHandState again;
  RecordStream reread(once.Bytes());
  again.Sync(reread);
  RecordStream twice;
  again.Sync(twice);
  if (twice.Bytes() != once.Bytes()) std::abort();

  state->GetHandState() = record;
  const int seat = state->GetCurrentPlayer();
  if (seat >= 0) {
    for (CardCode card : record.seats[seat].hand) {
      int mustFollow = 0;
      if (card != EMPTY_CARD) state->ValidPlay(seat, card, mustFollow);
    }
  }
  for (int p = 0; p < BRIDGE_NUM_PLAYERS; ++p) {
    state->GetTricksWon(p);
    state->HoldsAllWinners(p);
    state->GetTotalScore(p);
  }
  state->IsTrickComplete();
  state->GetCurrentTrickWinner();
  char text[64];
  for (int t = 1; t < record.trickNumber && t <= BRIDGE_NUM_TRICKS; ++t) state->DescribeTrick(t, text, sizeof text);
  state->ScoreHand();
  return 0;
}
