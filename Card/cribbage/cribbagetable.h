// The cribbage table as the turn flow meets it. The flow asks it to redraw,
// to show the scoring and the standings and to run the deal, the two cards
// laid into the crib, a card played and a peg move; the room's table draws
// and animates these, and this base does each at once, as the table does at
// game speed 0 (the simulator and the tests play through it). The scoring
// dialogs go on as their OK button would (a muggins dialog with the claim the
// person gives); the peg move speaks the seat's queued comments, ends the
// deal on a win and steps the flow. The person's input comes in through the
// same calls the card pictures and buttons make.
#pragma once

#include "Card/card.h"

class CribbageGame;
class CribbageState;

class CribbageTable {
 public:
  explicit CribbageTable(CribbageGame& game);
  virtual ~CribbageTable() = default;

  virtual void Refresh() {}
  virtual void ShowGoButton(bool show, bool enable);
  virtual void HideHands();
  virtual void ClearTable();
  virtual void RefreshCrib() {}
  virtual void ShowPegPoints(bool, bool, int) {}
  virtual void HidePegPoints() {}
  virtual void ResetPegs();
  virtual void DimAll() {}
  virtual void DimSeat(int) {}
  virtual void ClearDimming() {}
  virtual void ShowStandings();
  virtual void OpenHandScoreDialog(bool isCrib);
  virtual void OpenMugginsDialog(int points, bool isCrib);
  virtual void OpenQuickCountsDialog();
  virtual void OpenQuickMugginsDialog(int points, bool isCrib);
  virtual void FinishQuickScore();

  // The deal, the seat's two cards laid into the crib, a card played and a
  // peg move; each ends by stepping the flow.
  virtual void RunDeal();
  virtual void RunMoveCardsToCrib(int seat, CardCode card1, CardCode card2);
  virtual void RunPlayCard(int seat, CardCode card);
  virtual void RunMovePeg(bool advanceSeatAfter, bool pegOtherSeat);

  // The person's input: a card clicked (chosen for the tray or played), the
  // tray's OK, the Go button. False when the click was not taken.
  bool ClickCard(CardCode card);
  bool ClickTrayOk();
  bool ClickGo();
  bool IsGoButtonEnabled() const { return m_bGoShown && m_bGoEnabled; }

  // What the scoring dialogs' OK buttons do: after a count, the peg moves
  // (or the computer remarks on a count of nothing); a person's muggins
  // claim is settled (entered 0 to 99, the true count in points) and the
  // opponent's peg takes any difference; the quick counts put the scores
  // back for the counts to peg; a quick-count claim is kept for its count.
  void FinishHandScore();
  void SettleMuggins(int points, int entered, bool isCrib);
  void FinishQuickCounts();
  void AddQuickClaim(int entered);

  // Which scoring peg of the seat moves next (the board keeps it).
  int nextPeg[2] = {0, 0};

 protected:
  // After a count that shows no points: the computer's comment, or a short
  // pause.
  void ZeroHandComment();

  CribbageGame& m_rGame;
  bool m_bGoShown = false;
  bool m_bGoEnabled = false;
};

