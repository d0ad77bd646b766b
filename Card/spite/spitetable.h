// The Spite and Malice table as the turn flow meets it. The flow asks it to
// redraw, to run the deal, one move with the refill after it, the refill
// after a dragged card, and to show the standings; the room's table draws
// and animates these, and this base does each at once, as the table does at
// game speed 0 (the simulator and the tests play through it), and closes the
// standings at once. The person's drags and right clicks come in through
// DropCard and ClickCard, as the card pictures give them.
#pragma once

#include "Card/card.h"

class SpiteGame;

class SpiteTable {
 public:
  explicit SpiteTable(SpiteGame& game) : m_rGame(game) {}
  virtual ~SpiteTable() = default;

  virtual void Refresh() {}
  // Whether a move or the deal is running (nothing is played meanwhile).
  virtual bool IsBusy() { return false; }
  // Each of these ends by cueing the flow's next step.
  virtual void RunDeal();
  // The seat's top card of from onto to, then the refill.
  virtual void RunMove(int seat, int from, int to);
  // After a card the person dragged: refill the hand when the turn ended or
  // the hand is empty, and pass the turn when it ended.
  virtual void RunRefill(int seat, bool turnEnded);
  // The last game's standings; closing them steps the flow.
  virtual void ShowStandings();

  // Whether the person may move the top card of the pile now: one of seat
  // 0's piles, seat 0 a person and to move, the game under way, nothing
  // running.
  bool CanPlay(int pile);
  // The person dropped the pile's top card on target (-1: on no pile). A
  // legal move is made (the refill follows); false, and nothing changes,
  // for any other. The table is redrawn either way, which puts an illegal
  // card back.
  bool DropCard(int pile, int target);
  // The person's right press on the pile's top card. Target: the pile the
  // picture overlaps (-1: none, and always none for a hand card), else the
  // first centre stack that takes the card; never a king without a target.
  // The move runs only when it is legal; false when nothing happens.
  bool ClickCard(int pile, int target);

  // The state's part of each move, which an animation applies when it shows
  // it. A move: the card moved; true when the hand must be refilled (the
  // turn ended, or the hand is empty, which the seat remarks on).
  bool ApplyMove(int seat, int from, int to, bool& turnEnded);
  // One card of the refill: the centre tidied, then the stock's top card
  // (EMPTY_CARD when the hand is full or the stock empty).
  CardCode DrawForRefill(int seat);
  // The end of a move: the turn passes when it ended; the flow steps.
  void FinishMove(int seat, bool turnEnded);

 protected:
  SpiteGame& m_rGame;
};
