/*
 * Shows the board, its overlay and three pegs for each seat, all placed from the game state, and
 * animates a peg move. CribbageMovePegScript hands each of its states to RunPegMove, which names
 * the next state and then starts a cycle, motion, remark or cue that brings the script back. The
 * board remembers between these calls which peg moves, where to, and the skunk level. Init must
 * run before Show, which uses the pegs it creates.
 */
#include "Card/cribbage/room/cribbageboard.h"

#include <algorithm>
#include <cstdlib>

#include "Card/cardroomscript.h"
#include "Card/cribbage/cribbageai.h"
#include "Card/cribbage/cribbagegame.h"
#include "Card/cribbage/cribbagestate.h"
#include "Card/cribbage/room/cribbageboardgeometry.h"
#include "Card/cribbage/room/cribbagedisplay.h"
#include "Card/cribbage/room/cribbageroom.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int PEG_TICKS_PER_STEP = 3;
constexpr int GAME_PEG_TICKS_PER_STEP = 6;
constexpr int GAME_PEG_TICKS_PER_CEL = 5;
constexpr int GAME_PEG_FLYING_PRIORITY = 100;

// A board number out of range becomes board 0, not the nearest one: 7 gives 0, not 4.
int ClampBoard(int board) { return board >= 0 && board <= 4 ? board : 0; }

int SeatIndex(int seat) { return seat == 1 ? 1 : 0; }

// A cycler on a peg, or at once when the picture has no cels to run through
// (a missing picture must not hold the move for ever).
void LiftPeg(kivActor* peg, kivScript* script) {
  if (peg && peg->GetLastCel() > 0 && peg->GetCel() < peg->GetLastCel())
    peg->SetCycle(new kivCycleForwardToEnd(script));
  else
    script->CueAfter(0);
}

// The reverse of LiftPeg: the cels run back to 0, and a peg already at cel 0 cues the script at
// once so that the move goes on.
void SetPegDown(kivActor* peg, kivScript* script) {
  if (peg && peg->GetCel() > 0)
    peg->SetCycle(new kivCycleReverseToZero(script));
  else
    script->CueAfter(0);
}

}  // namespace

int32_t CribbageBoardView(int board) { return CRIBBAGE_BOARD_VIEW + ClampBoard(board); }

int32_t CribbageOverlayView(int board) { return CRIBBAGE_OVERLAY_VIEW + ClampBoard(board); }

// The picture numbers follow no common order of the two colours (board 0 has the lower number for
// c, board 1 the higher), so each board is listed instead of computed.
int32_t CribbagePegView(int board, bool c) {
  switch (board) {
    case 0: return c ? 3102010 : 3102011;
    case 1: return c ? 3102013 : 3102012;
    case 2: return c ? 3102014 : 3102015;
    case 3: return c ? 3102018 : 3102019;
    // Board 4's first colour is brown, as its name and plaque tag say; the
    // orange of board 3 would not match them.
    case 4: return c ? 3102017 : 3102016;
    default: return 3102010;
  }
}

// ---------------------------------------------------------------------------

CribbageBoardDisplay::~CribbageBoardDisplay() {
  // The board owns its pegs and overlay. The loops go by reference so that the stored pointers
  // themselves are cleared.
  for (auto& seat : m_apPegs)
    for (CribbagePegDisplay*& peg : seat) {
      delete peg;
      peg = nullptr;
    }
  delete m_poOverlay;
  m_poOverlay = nullptr;
}

// Null while there is no cribbage display; callers must test for it or fall back to a default.
CribbageState* CribbageBoardDisplay::State() const {
  return cribbageDisplay ? cribbageDisplay->Room().GetState() : nullptr;
}

// Without a state this answers false, so the position lookups then use track B.
bool CribbageBoardDisplay::IsTrackA(int seat) const {
  const CribbageState* state = State();
  return state && state->gameState.players[SeatIndex(seat)].track == CRIBBAGE_TRACK_A;
}

void CribbageBoardDisplay::Init() {
  kivView::Init();
  // Comes after the base Init because the hole tables take in the board's own position.
  BuildHoleTables();
  for (auto& seat : m_apPegs)
    for (CribbagePegDisplay*& peg : seat) {
      peg = new CribbagePegDisplay;
      peg->SetViewAndInit(CribbagePegView(0, false), GetX(), GetY(), 4, -1);
      peg->SetCycle(nullptr);
      peg->SetTicksPerStep(PEG_TICKS_PER_STEP);
      peg->Hide();
    }
  m_poOverlay = new kivView;
  m_poOverlay->SetViewAndInit(CRIBBAGE_OVERLAY_VIEW, 0, 0, CRIBBAGE_BOARD_PRIORITY + 1, -1);
  m_poOverlay->Hide();
}

// Stores finished positions, not offsets: a board at 40, 30 and a hole at 12, 5 give 52, 35. If
// the board is moved later the tables must be built again, or the scoring pegs go to the old
// place.
void CribbageBoardDisplay::BuildHoleTables() {
  for (int t = 0; t < 2; ++t) {
    const int track = t == 0 ? CRIBBAGE_TRACK_A : CRIBBAGE_TRACK_B;
    for (int hole = 0; hole <= CRIBBAGE_GAME_HOLE; ++hole) {
      const kivPoint at = CribbageHolePosition(track, hole);
      m_aTrack[t][hole] = {GetX() + at.x, GetY() + at.y};
    }
  }
}

kivPoint CribbageBoardDisplay::GetHole(int seat, int hole) const {
  // Row 0 holds track A and row 1 track B, as BuildHoleTables fills them. A hole out of range is
  // pulled to the nearest end.
  return m_aTrack[IsTrackA(seat) ? 0 : 1][std::clamp(hole, 0, CRIBBAGE_GAME_HOLE)];
}

// Gives null for a seat or peg out of range, unlike the lookups that turn an odd seat number into
// seat 0.
CribbagePegDisplay* CribbageBoardDisplay::GetPeg(int seat, int peg) const {
  return (seat == 0 || seat == 1) && peg >= 0 && peg < 3 ? m_apPegs[seat][peg] : nullptr;
}

// Positions come from the state each time, so pegs appear where the current scores put them, not
// where they were when hidden.
void CribbageBoardDisplay::Show() {
  kivView::Show();
  UpdateViews();
  for (int seat = 0; seat < 2; ++seat)
    for (int peg = 0; peg < 3; ++peg) {
      const kivPoint at = GetPegPosition(seat, peg);
      m_apPegs[seat][peg]->MoveTo(at.x, at.y);
      m_apPegs[seat][peg]->Show();
    }
  if (m_poOverlay) {
    m_poOverlay->MoveTo(GetX(), GetY());
    m_poOverlay->Show();
  }
}

void CribbageBoardDisplay::Hide() {
  kivView::Hide();
  for (auto& seat : m_apPegs)
    for (CribbagePegDisplay* peg : seat)
      if (peg) peg->Hide();
  if (m_poOverlay) m_poOverlay->Hide();
}

void CribbageBoardDisplay::UpdateViews() {
  const CribbageState* state = State();
  if (!state) return;
  const CribbageGameState& g = state->gameState;
  for (int seat = 0; seat < 2; ++seat)
    for (CribbagePegDisplay* peg : m_apPegs[seat])
      if (peg) peg->SetView(CribbagePegView(g.board, g.players[seat].pegColour == 1));
  SetView(CribbageBoardView(g.board));
  if (m_poOverlay) m_poOverlay->SetView(CribbageOverlayView(g.board));
}

// Puts the pegs where the state has them, so pegHoles must already hold the wanted values when
// this is called.
void CribbageBoardDisplay::ResetPegs() {
  m_aNextPeg[0] = m_aNextPeg[1] = 0;
  for (int seat = 0; seat < 2; ++seat) {
    const int base = IsTrackA(seat) ? 4 : 2;
    for (int peg = 0; peg < 3; ++peg) {
      CribbagePegDisplay* picture = m_apPegs[seat][peg];
      if (!picture) continue;
      // Motion and cycle are dropped first, or a move still under way could carry the peg off
      // again after MoveTo.
      picture->SetMotion(nullptr);
      picture->SetCycle(nullptr);
      picture->SetCel(0);
      const kivPoint at = GetPegPosition(seat, peg);
      picture->MoveTo(at.x, at.y);
      // Track A pegs get priorities 4 to 6 and track B pegs 2 to 4.
      picture->SetPriority(base + peg);
    }
  }
}

void CribbageBoardDisplay::ChooseNextPegs() {
  const CribbageState* state = State();
  if (!state) return;
  for (int seat = 0; seat < 2; ++seat) {
    const int32_t* holes = state->gameState.players[seat].pegHoles;
    // The back peg moves next: holes 12 and 7 choose peg 1, holes 7 and 12 choose peg 0. Equal
    // holes, as when both pegs are still at the start, choose peg 0.
    m_aNextPeg[seat] = holes[1] < holes[0] ? 1 : 0;
  }
}

kivPoint CribbageBoardDisplay::GetGamePegPosition(int seat) {
  const CribbageState* state = State();
  const int track = IsTrackA(seat) ? CRIBBAGE_TRACK_A : CRIBBAGE_TRACK_B;
  const int won = state ? state->gameState.players[SeatIndex(seat)].gamesWon : 0;
  // The game peg leaves its start place only in match play and after at least one game won.
  const kivPoint at = state && state->IsMatchPlay() && won >= 1 ? CribbageGamesWonPosition(track, won)
                                                                 : CribbageStartPosition(track, CRIBBAGE_GAME_PEG);
  return {GetX() + at.x, GetY() + at.y};
}

kivPoint CribbageBoardDisplay::GetPegPosition(int seat, int peg) {
  if (peg == CRIBBAGE_GAME_PEG) return GetGamePegPosition(seat);
  const CribbageState* state = State();
  const int hole = state ? state->gameState.players[SeatIndex(seat)].pegHoles[peg == 1 ? 1 : 0] : -1;
  // A negative hole means the peg has not entered the track and stands in its start place.
  if (hole < 0) {
    const kivPoint at = CribbageStartPosition(IsTrackA(seat) ? CRIBBAGE_TRACK_A : CRIBBAGE_TRACK_B, peg);
    return {GetX() + at.x, GetY() + at.y};
  }
  return GetHole(seat, hole);
}

CribbagePegDisplay* CribbageBoardDisplay::GetMovingPeg(int seat) {
  return m_apPegs[SeatIndex(seat)][m_aNextPeg[SeatIndex(seat)]];
}

// Does more than look up: it writes the new hole into the state before the picture gets there. It
// must run before m_aNextPeg changes, or the wrong peg would be recorded.
kivPoint CribbageBoardDisplay::TakeTargetHole(int seat) {
  CribbageState* state = State();
  if (!state) return GetHole(seat, 0);
  CribbagePlayerState& p = state->gameState.players[SeatIndex(seat)];
  int hole = p.score - 1;
  if (hole < 0) {
    Assert("value>=0", __FILE__, __LINE__);
    hole = 0;
  }
  p.pegHoles[m_aNextPeg[SeatIndex(seat)]] = hole;
  return GetHole(seat, hole);
}

// Reads both holes from the state, so it must follow TakeTargetHole. A negative order for the
// other peg leaves that peg's priority alone.
void CribbageBoardDisplay::OrderPegs(int seat, int peg) {
  const CribbageState* state = State();
  if (!state) return;
  const int s = SeatIndex(seat);
  const int moved = peg == 1 ? 1 : 0;
  const int32_t* holes = state->gameState.players[s].pegHoles;
  const CribbagePegOrder order =
      CribbageOrderPegs(IsTrackA(seat) ? CRIBBAGE_TRACK_A : CRIBBAGE_TRACK_B, holes[moved], holes[1 - moved]);
  m_apPegs[s][moved]->SetPriority(order.moved);
  if (order.other >= 0) m_apPegs[s][1 - moved]->SetPriority(order.other);
}

void CribbageBoardDisplay::SpeakFor(kivScript* script, int event, int seat, int cueTicks) {
  CribbageRoom* room = cribbageDisplay ? &cribbageDisplay->Room() : nullptr;
  CribbageGame* game = room ? room->GetGame() : nullptr;
  Shell* shell = GetShell();
  CardRemark chat;
  // With no remark to make the script is cued at once, otherwise the move would wait for speech
  // that never starts.
  if (!game || !shell || !game->AI().MakeChat(event, seat, chat)) {
    script->CueAfter(0);
    return;
  }
  shell->DoLipSyncComplete(LipSyncRequestOf(chat), script, cueTicks, true);
}

// Runs one state of the move. States 0 to 6 speak the queued remarks and move the scoring peg, 8
// to 11 handle a won game, and 12 hands back to the room. Without a win, state 6 goes straight to
// 12.
void CribbageBoardDisplay::RunPegMove(int seat, int state, kivScript* script, bool advanceSeatAfter) {
  CribbageState* cribbage = State();
  CribbageRoom* room = cribbageDisplay ? &cribbageDisplay->Room() : nullptr;
  if (!cribbage || !room || !script) return;
  CribbageGameState& g = cribbage->gameState;
  const int s = SeatIndex(seat);
  const bool matchPlay = cribbage->IsMatchPlay();
  switch (state) {
    case 0: {
      script->SetNextState(1);
      const int event = cribbage->PopLineEvent(s);
      if (event == -1) {
        script->CueAfter(0);
        break;
      }
      // Every queued comment is spoken in turn; one without a line goes on
      // at once.
      script->SetNextState(0);
      SpeakFor(script, event, s, CribbageGameSpeed(2));
      break;
    }
    case 1: {
      m_poMovingPeg = GetMovingPeg(s);
      // Points that leave the score where a peg already stands (or a seat
      // still at 0) move no peg: the pegs stay in distinct holes.
      const CribbagePlayerState& p = g.players[s];
      // Kept for state 6, which cannot work it out again: by then TakeTargetHole has put score - 1
      // into pegHoles, and the same test would say that nothing moved.
      m_bMoves = p.score >= 1 && p.pegHoles[0] != p.score - 1 && p.pegHoles[1] != p.score - 1;
      script->SetNextState(m_bMoves ? 2 : 6);
      script->CueAfter(0);
      break;
    }
    case 2:
      script->SetNextState(3);
      LiftPeg(m_poMovingPeg, script);
      break;
    case 3: {
      script->SetNextState(4);
      m_oTarget = TakeTargetHole(s);
      if (m_poMovingPeg->GetX() == m_oTarget.x && m_poMovingPeg->GetY() == m_oTarget.y)
        Assert("0", __FILE__, __LINE__);
      m_poMovingPeg->SetMotion(new kivMotionTo(script, m_oTarget.x, m_oTarget.y, false));
      break;
    }
    case 4:
      script->SetNextState(5);
      SetPegDown(m_poMovingPeg, script);
      break;
    case 5:
      // The layering needs the index of the peg that has just moved, so it comes before the switch
      // to the other peg.
      OrderPegs(s, m_aNextPeg[s]);
      m_aNextPeg[s] = 1 - m_aNextPeg[s];
      script->SetNextState(6);
      script->CueAfter(0);
      break;
    case 6:
      if (m_bMoves) cardtable::PlaySound(CRIBBAGE_SOUND_PEG);
      if (cribbage->WonGame(s)) {
        script->SetNextState(8);
        // A plain win gets its remark here, while a skunk's remark waits for state 11, after its
        // sound and any game peg move.
        if (cribbage->GetSkunkLevel() != 0) {
          script->CueAfter(0);
        } else {
          const bool human = room->GetGame()->IsPlayerHuman(s);
          const int margin = std::abs(g.players[0].score - g.players[1].score);
          SpeakFor(script, margin > 9 ? CRIBBAGE_EVENT_WIDE_WIN : CRIBBAGE_EVENT_CLOSE_WIN, human ? 0 : 1, 0);
        }
      } else {
        // The turn may pass here because the rest of the move works with s, not with
        // currentPlayer.
        if (advanceSeatAfter) cribbage->AdvanceSeat();
        script->CueIn(12, 0);
      }
      break;
    case 8: {
      script->SetNextState(9);
      m_nSkunkLevel = cribbage->GetSkunkLevel();
      if (m_nSkunkLevel != 0) cardtable::PlaySound(CRIBBAGE_SOUND_SKUNK);
      CribbagePegDisplay* gamePeg = m_apPegs[s][CRIBBAGE_GAME_PEG];
      // Outside match play no game peg travels, so states 9 and 10 are skipped.
      if (!matchPlay || !gamePeg) {
        script->SetNextState(11);
        script->CueAfter(0);
        break;
      }
      gamePeg->SetCel(0);
      gamePeg->SetTicksPerStep(GAME_PEG_TICKS_PER_STEP);
      gamePeg->SetTicksPerCel(GAME_PEG_TICKS_PER_CEL);
      // In flight the game peg is drawn above the 2 to 6 that ResetPegs gives the pegs; state 10
      // brings it down again.
      gamePeg->SetPriority(GAME_PEG_FLYING_PRIORITY);
      LiftPeg(gamePeg, script);
      break;
    }
    case 9: {
      script->SetNextState(10);
      const kivPoint to = GetGamePegPosition(s);
      m_apPegs[s][CRIBBAGE_GAME_PEG]->SetMotion(new kivMotionTo(script, to.x, to.y, false));
      break;
    }
    case 10:
      script->SetNextState(11);
      m_apPegs[s][CRIBBAGE_GAME_PEG]->SetPriority(IsTrackA(s) ? 5 : 6);
      SetPegDown(m_apPegs[s][CRIBBAGE_GAME_PEG], script);
      break;
    case 11:
      script->SetNextState(12);
      if (matchPlay) cardtable::PlaySound(CRIBBAGE_SOUND_PEG);
      if (m_nSkunkLevel == 1)
        SpeakFor(script, CRIBBAGE_EVENT_SKUNK, 1, 0);
      else if (m_nSkunkLevel == 2)
        SpeakFor(script, CRIBBAGE_EVENT_DOUBLE_SKUNK, 1, 0);
      else
        script->CueAfter(0);
      break;
    case 12:
      // The phase is set before the room's turn is cued, so that the flow finds the deal ended.
      if (cribbage->WonGame(s)) g.phase = CRIBBAGE_PHASE_END_DEAL;
      // The room script goes on and drops this move, which deletes it:
      // nothing may touch the script afterwards.
      room->CueTurn(0);
      if (kivScript* roomScript = room->GetScript()) roomScript->SetChild(nullptr);
      break;
    default:
      Assert("0", __FILE__, __LINE__);
      script->SetNextState(8);
      script->CueAfter(0);
      break;
  }
}

// ---------------------------------------------------------------------------

void CribbageMovePegScript::ChangeState(int state) {
  // Each state the script enters is passed to the board, which holds the steps of the move.
  kivScript::ChangeState(state);
  CribbageState* cribbage = cribbageDisplay ? cribbageDisplay->Room().GetState() : nullptr;
  CribbageBoardDisplay* board = cribbageDisplay ? cribbageDisplay->GetBoard() : nullptr;
  if (!cribbage || !board) return;
  // The seat is fixed when the move starts: advancing the turn on the way
  // does not change whose peg moves.
  if (m_nSeat < 0) {
    const int current = cribbage->gameState.currentPlayer;
    m_nSeat = m_bPegOtherSeat ? CribbageState::Other(current) : current;
  }
  board->RunPegMove(m_nSeat, state, this, m_bAdvanceSeatAfter);
}
