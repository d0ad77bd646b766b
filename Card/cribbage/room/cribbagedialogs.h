// The small dialogs of the cribbage table: the standings at the end of a
// game, the count of a hand or crib item by item, the person's own count
// under muggins, and the quick count's list of counts and its claim. Each
// opens while the room script waits; its OK sets the flow going again,
// directly or through the peg move it starts.
#pragma once

#include <string>
#include <vector>

#include "Card/cribbage/cribbagestate.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kiveditbox.h"

class kivText;
class kivView;

// One line of a hand's count: its text id and the running total it shows.
struct CribbageScoreLine {
  const char* sid;
  int total;
};
// The lines of a count in the order they are read out: fifteens, then a
// double run (of three or four) as one line or the pairs and the runs, then
// the flush and nobs.
std::vector<CribbageScoreLine> CribbageHandScoreLines(const CribbageHandScore& score);
// The dialog's size for that many lines: 0 up to 4, 1 up to 7, else 2.
int CribbageHandScoreSize(int lines);

class CribbageStandingsDialog : public kivDialogBox {
 public:
  CribbageStandingsDialog() : kivDialogBox(false, nullptr) {}
  void Init() override;
  void ShowResult();
  void Hide();
  void ButtonClicked(int id) override;
  kivText* GetText(int id) const;
  kivButton* GetOkButton() const { return m_poOk; }
  kivView* GetMarker() const { return m_poMarker; }

 private:
  kivText* m_apTexts[5] = {};  // title, name 0, score 0, name 1, score 1
  kivButton* m_poOk = nullptr;
  kivView* m_poMarker = nullptr;
};

class CribbageScoreOkayButton : public kivButton {
 public:
  void Click() override;
};

class CribbageHandScoreDialog : public kivDialogBox {
 public:
  CribbageHandScoreDialog() : kivDialogBox(false, nullptr) {}
  void Build(bool isCrib);
  void Show();
  void Ok();
  int GetNumLines() const { return m_nLines; }
  int GetSize() const { return m_nSize; }
  kivText* GetLine(int i) const { return i >= 0 && i < 15 ? m_apLines[i] : nullptr; }
  CribbageScoreOkayButton* GetOkButton() const { return m_poOk; }

 private:
  CribbageScoreOkayButton* m_poOk = nullptr;
  kivText* m_apLines[15] = {};
  int m_nLines = 0;
  int m_nX = 0;
  int m_nY = 0;
  int m_nSize = 0;
};

// Takes digits and backspace only; every other key press is dropped.
class CribbageMugginsEditBox : public kivEditBox {
 public:
  void HandleEvent(kivEvent& event) override;
};

class CribbageMugginsOkayButton : public kivButton {
 public:
  void Click() override;
};

class CribbageQuickMugginsOkayButton : public kivButton {
 public:
  void Click() override;
};

// The person's own count: the muggins dialog and the quick count's claim
// share the entry; only their OK differs.
class CribbageClaimDialog : public kivDialogBox {
 public:
  CribbageClaimDialog() : kivDialogBox(false, nullptr) {}
  void Show();
  // -1 while the box is empty, else its number (also kept).
  int GetEnteredPoints();
  int GetActualPoints() const { return m_nActual; }
  bool IsCrib() const { return m_bIsCrib; }
  CribbageMugginsEditBox* GetEditBox() const { return m_poEdit; }
  kivButton* GetOkButton() const { return m_poOk; }
  kivText* GetLabel() const { return m_poLabel; }

 protected:
  void Build(int points, bool isCrib, const std::string& title, kivButton* ok, const char* okLabel, int labelX,
             int labelY, int labelHeight, int editX);

  bool m_bIsCrib = false;
  int m_nEntered = -1;
  int m_nActual = 0;
  kivButton* m_poOk = nullptr;
  kivText* m_poLabel = nullptr;
  CribbageMugginsEditBox* m_poEdit = nullptr;
};

class CribbageMugginsScoreDialog : public CribbageClaimDialog {
 public:
  void Build(int points, bool isCrib);
  void Ok();
};

class CribbageQuickMugginsScoreDialog : public CribbageClaimDialog {
 public:
  void Build(int points, bool isCrib);
  void Ok();
};

class CribbageQuickCountsDialogOkayButton : public kivButton {
 public:
  void Click() override;
};

class CribbageQuickCountsDialog : public kivDialogBox {
 public:
  CribbageQuickCountsDialog() : kivDialogBox(false, nullptr) {}
  void Init() override;
  void Show();
  void Ok();
  kivText* GetLabel(int row) const { return row >= 0 && row < 3 ? m_apLabels[row] : nullptr; }
  kivText* GetValue(int row) const { return row >= 0 && row < 3 ? m_apValues[row] : nullptr; }
  kivButton* GetOkButton() const { return m_poOk; }

 private:
  CribbageQuickCountsDialogOkayButton* m_poOk = nullptr;
  kivText* m_apLabels[3] = {};
  kivText* m_apValues[3] = {};
};
