// Bridge's record check of the game table (Card/cardgamelist.h): the bytes as
// a hand record a saved game restores. A record that reads and passes
// IsValid must write back to the same bytes it reads as, and the rules must
// work on it without reaching outside their arrays: legal plays, tricks won,
// claims and the hand's score.
#include <cstddef>
#include <cstdint>

#include "Card/bridge/bridgestate.h"
#include "kivlib/platform/recordcheck.h"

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

bool ReadHand(const uint8_t* data, size_t size, BridgeHandState& record) {
  return ReadRecordPrefix(data, size, BridgeHandState::SIZE, record) && record.IsValid();
}

}  // namespace

bool bridgeRecordCheck(const uint8_t* data, size_t size) {
  static NoTable table;
  static BridgeState* state = new BridgeState(table);
  BridgeHandState record, again;
  if (!ReadHand(data, size, record)) return true;
  if (!WritesBackAsRead(record, again, ReadHand)) return false;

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
  return true;
}
