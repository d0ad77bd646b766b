// The pegging board at the right of the cribbage table: one track of 121
// holes per seat, two scoring pegs per seat that leapfrog to each new score,
// and a third peg counting the games won in a match. The board is part of
// the table display; a peg move runs as the room script's child, speaks the
// seat's queued comments first, lifts the back peg, carries it to the hole of
// the seat's score and sets it down, and on a win moves the match peg and
// lets the characters remark on the skunk or the margin.
#pragma once

#include <cstdint>

#include "kivlib/kivprop.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/geometry.h"

class CribbageState;

constexpr int CRIBBAGE_PEG_VIEW_FIRST = 3102010;
constexpr int CRIBBAGE_OVERLAY_VIEW = 3102030;
constexpr int CRIBBAGE_BOARD_VIEW = 3102035;
constexpr int CRIBBAGE_BOARD_X = 594;
// The board's picture starts 12 rows above its origin: at 12 it stands
// whole between the table's top and the menu bar.
constexpr int CRIBBAGE_BOARD_Y = 12;
constexpr int CRIBBAGE_BOARD_PRIORITY = 0;
constexpr int CRIBBAGE_SOUND_PEG = 4024;
constexpr int CRIBBAGE_SOUND_SKUNK = 4031;
// A peg of each seat: the two scoring pegs, then the match's game peg.
constexpr int CRIBBAGE_GAME_PEG = 2;

// The pictures of a board design (0 to 4; another number is taken as 0) and
// of a seat's pegs by its colour flag.
int32_t CribbageBoardView(int board);
int32_t CribbageOverlayView(int board);
int32_t CribbagePegView(int board, bool colourFlag);

// A peg: cel 0 stands in its hole, the last cel is lifted.
class CribbagePegDisplay : public kivActor {};

class CribbageBoardDisplay : public kivView {
 public:
  ~CribbageBoardDisplay() override;

  // Made in the main plane at the board's place.
  void Init() override;
  void BuildHoleTables();
  void Show() override;
  void Hide() override;
  // Board, overlay and pegs take the pictures of the state's board and the
  // seats' colours; no peg moves.
  void UpdateViews();
  // A new game: every peg at its start, the first scoring peg moves first.
  void ResetPegs();
  // After a restored game: each seat's back peg moves next.
  void ChooseNextPegs();
  kivPoint GetPegPosition(int seat, int peg);
  kivPoint GetGamePegPosition(int seat);
  CribbagePegDisplay* GetMovingPeg(int seat);
  // The hole of the seat's score; the state records it for the moving peg.
  kivPoint TakeTargetHole(int seat);
  void OrderPegs(int seat, int peg);
  // One state of a peg move for the seat.
  void RunPegMove(int seat, int state, kivScript* script, bool advanceSeatAfter);

  CribbagePegDisplay* GetPeg(int seat, int peg) const;
  kivView* GetOverlay() const { return m_poOverlay; }
  int GetNextPeg(int seat) const { return m_aNextPeg[seat == 1 ? 1 : 0]; }
  // A hole of the seat's track, on the table.
  kivPoint GetHole(int seat, int hole) const;

 private:
  CribbageState* State() const;
  bool IsTrackA(int seat) const;
  void SpeakFor(kivScript* script, int event, int seat, int cueTicks);

  kivView* m_poOverlay = nullptr;
  CribbagePegDisplay* m_apPegs[2][3] = {};
  CribbagePegDisplay* m_poMovingPeg = nullptr;
  kivPoint m_oTarget = {};
  kivPoint m_aTrack[2][121] = {};  // track A, track B
  int m_aNextPeg[2] = {0, 0};
  int m_nSkunkLevel = 0;
  bool m_bMoves = true;
};

// A peg move for the current seat's score, or (pegOtherSeat) for points the
// other seat got while the turn stays where it is.
class CribbageMovePegScript : public kivScript {
 public:
  CribbageMovePegScript(bool advanceSeatAfter, bool pegOtherSeat)
      : m_bAdvanceSeatAfter(advanceSeatAfter), m_bPegOtherSeat(pegOtherSeat) {}
  void ChangeState(int state) override;
  int GetSeat() const { return m_nSeat; }

 private:
  bool m_bAdvanceSeatAfter;
  bool m_bPegOtherSeat;
  int m_nSeat = -1;
};
