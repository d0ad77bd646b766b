// The Rummy table as the controller and the person meet it. The controller
// asks it to redraw, to deal, to show a draw from the stock, a take from the
// pile, the computer's melds and a discard, and to show the hand's results;
// the room's table draws and animates these, and this base does each at
// once and steps the controller, as the table does at game speed 0 (the
// simulator and the tests play through it), and closes the results at once.
// The person's input comes in through the calls the table's pictures and
// buttons make: a click on the stock, a press on a pile card, a right click
// on a hand card, a dragged hand card let go, and the three buttons; each
// is refused while the hand is over, a move is being shown, or the seat to
// move is not the person's.
#pragma once

#include "Card/card.h"
#include "Card/rummy/rummy.h"

class RummyGame;
class RummyState;

// The table's buttons.
constexpr int RUMMY_BUTTON_UNDO_TURN = 1000;
constexpr int RUMMY_BUTTON_UNDO_MOVE = 1010;
constexpr int RUMMY_BUTTON_PASS = 1020;

// Where a dragged hand card was let go, in the order the table asks.
struct RummyDropPlace {
  bool onPilePicture = false;  // on a card of the discard pile
  bool onNewMeldMarker = false;
  bool inDiscardArea = false;
  int meld = -1;  // the meld under the pointer
  int x = 0, y = 0;  // where the card lies
};

// What a drop came to.
enum class RummyDropResult {
  Ignored,       // on the pile's cards: nothing
  NotDrawn,      // before the draw: refused with its message
  Refused,       // no meld takes it: back to the hand
  NewMeld,       // a new meld started with it
  KeepMustMeld,  // the card taken from the pile may not go back
  Discarded,     // the turn ended with it (or a check kept the turn)
  Melded,        // laid on a meld
  WentOut,       // laid on a meld as the last card: the turn ends
  Elsewhere,     // back to the hand
};

class RummyTable {
 public:
  explicit RummyTable(RummyGame& game) : m_rGame(game) {}
  virtual ~RummyTable() = default;

  virtual void Refresh() {}
  // Stops whatever moves; the base has nothing running.
  virtual void StopAnimations() {}
  // Whether a move is being shown (the person's input waits).
  virtual bool IsBusy() { return false; }

  // Each of these applies its move at its end and steps the controller.
  virtual void RunDeal();
  virtual void RunDrawFromStock(int seat);
  // The pile's card at the index and every card above it.
  virtual void RunTakeDiscards(int seat, int index);
  // The computer's plan, move by move; its melds are then done.
  virtual void RunMelds(int seat, const RummyMove* moves, int count);
  // x and y: where the card was let go (0, 0: it leaves from the hand).
  virtual void RunDiscard(int seat, CardCode card, int x, int y);
  // The hand's results; closing them steps the controller.
  virtual void ShowResults();

  // --- The person's input --------------------------------------------------------
  // Whether the seat to move is the person's and may act now.
  bool IsPersonsTurn();
  bool CanClickStock();
  bool ClickStock();
  // A press on the pile's card at the index: that card and all above it.
  bool PressDiscard(int index);
  // A right click on a hand card: the discard by click.
  bool RightClickCard(CardCode card);
  RummyDropResult DropCard(CardCode card, const RummyDropPlace& place);
  bool PressButton(int id);
  // Whether the pass button shows: not on a hand's first turn, only for the
  // person who may pass.
  bool ShowsPassButton();
  // Whether the undo buttons are enabled.
  bool CanUndo();
  // Whether the card is seat 0's must-meld card while the rule binds it
  // (the table shows it raised).
  bool IsBindingMustMeld(int seat, CardCode card);

 protected:
  RummyState& State();
  // Ends a move: the controller steps after the ticks.
  void EndMove(int ticks = 0);

  RummyGame& m_rGame;
};
