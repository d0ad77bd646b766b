// Canasta's record check of the game table (Card/cardgamelist.h): the bytes
// as the record a saved game restores. A record that reads and passes
// IsValid must write back to the bytes it reads as, and the rules and the
// computer player must work on it without reaching outside their arrays: the
// legality tests, the scores, and a whole turn's plan for the seat to move.
#include <cstddef>
#include <cstdint>

#include "Card/canasta/canastaai.h"
#include "Card/canasta/canastastate.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordcheck.h"

namespace {

bool ReadRecord(const uint8_t* data, size_t size, CanastaStateRecord& record) {
  return ReadRecordPrefix(data, size, CanastaStateRecord::SIZE, record) && record.IsValid();
}

}  // namespace

bool canastaRecordCheck(const uint8_t* data, size_t size) {
  static CanastaHooks hooks;
  static Random random(1);
  static CanastaState* state = new CanastaState(hooks, random);
  static CanastaAI* ai = new CanastaAI(*state, random);
  CanastaStateRecord record, again;
  if (!ReadRecord(data, size, record)) return true;
  if (!WritesBackAsRead(record, again, ReadRecord)) return false;

  state->m_oRecord = record;
  state->m_oUndo = record;
  const int seat = state->GetCurrentPlayer();
  int reason = 0;
  const CardCode top = state->GetDiscardPileTopCard();
  if (top != EMPTY_CARD) state->CanTakeDiscardPile(seat, top, reason);
  const CardCode* hand = state->GetPlayerHand(seat);
  for (int i = 0; i < CANASTA_MAX_CARDS && hand[i] != EMPTY_CARD; ++i) state->CanDiscard(seat, hand[i], reason);
  for (int team = 0; team < 2; ++team) {
    state->AreMeldsLegal(team);
    state->GetHandScore(team, false);
  }
  state->IsHandOver();
  // The searches are bounded by the hand; a huge restored hand is melded
  // down by the player itself, so only sizes a game reaches are planned.
  if (state->GetHandCount(seat) <= 30) {
    CanastaMeldPlan plan;
    ai->PlanTurn(seat, plan, 3);
    ai->ChooseDraw(seat, plan, 3);
  }
  return true;
}
