// The cribbage table as the turn flow meets it, until the table, its scripts
// and its dialogs are drawn: each part acts as it would at game speed 0. The
// table draws nothing; the card scripts apply their moves at once; the scoring
// dialogs go on as their OK button would (a muggins dialog with the claim the
// person gives); the peg move speaks the seat's queued comments, ends the deal
// on a win and steps the flow. The person's input comes in through the same
// calls the card pictures and buttons make.
#pragma once

#include "Card/card.h"

class CribbageGame;
class CribbageState;

class CribbageDisplay {
 public:
  explicit CribbageDisplay(CribbageGame& game);

  void Refresh() {}
  void ShowGoButton(bool show, bool enable);
  void HideHands();
  void ClearTable();
  void RefreshCrib() {}
  void ShowPegPoints(bool, bool, int) {}
  void HidePegPoints() {}
  void ResetPegs();
  void DimAll() {}
  void DimSeat(int) {}
  void ClearDimming() {}
  void ShowStandings();
  void OpenHandScoreDialog(bool isCrib);
  void OpenMugginsDialog(int points, bool isCrib);
  void OpenQuickCountsDialog();
  void OpenQuickMugginsDialog(int points, bool isCrib);
  void FinishQuickScore();

  // The person's input: a card clicked (chosen for the tray or played), the
  // tray's OK, the Go button. False when the click was not taken.
  bool ClickCard(CardCode card);
  bool ClickTrayOk();
  bool ClickGo();
  bool IsGoButtonEnabled() const { return m_bGoShown && m_bGoEnabled; }

  // Which scoring peg of the seat moves next (the board keeps it).
  int nextPeg[2] = {0, 0};

 private:
  void ZeroHandComment();

  CribbageGame& m_rGame;
  bool m_bGoShown = false;
  bool m_bGoEnabled = false;
};

// The card scripts and the peg move, each done at once.
class CribbageDealScript {
 public:
  static void Run(CribbageGame& game);
};

class CribbageMoveCardsToCribScript {
 public:
  static void Run(CribbageGame& game, int seat, CardCode card1, CardCode card2);
};

class CribbagePlayCardScript {
 public:
  static void Run(CribbageGame& game, int seat, CardCode card);
};

class CribbageMovePegScript {
 public:
  static void Run(CribbageGame& game, bool advanceSeatAfter, bool pegOtherSeat);
};
