// The engine-drawn question box: a modal dialog with a title, a text and one
// to three buttons (OK; OK and Cancel; Yes and No; Yes, No and Cancel) that
// runs its own message loop until one of them is chosen. The answers are the
// message-box results of the host (1 OK, 2 Cancel, 6 Yes, 7 No).
#pragma once

#include "kivlib/kivdialogbox.h"

class kivMessageBox : public kivDialogBox {
 public:
  // No parent plane means the shell's main plane.
  kivMessageBox(bool modal, kivPlane* parentPlane);
  ~kivMessageBox() override;

  // type: 0 OK, 1 OK and Cancel, 4 Yes and No, 8 Yes, No and Cancel.
  // backgroundView -1 means the box's own picture. Returns 0; the answer is
  // GetResult.
  virtual int DoModal(const char* title, const char* text, unsigned type, int backgroundView);
  void ButtonClicked(int id) override;
  void HandleEvent(kivEvent& event) override;

  int GetResult() const { return m_nResult; }
  bool IsDone() const { return m_bDone; }

 private:
  bool m_bDone = false;
  int m_nResult = 0;
  int m_aButtonResults[3] = {0, 0, 0};
  // Per button: its return and escape roles, and its letter hot key.
  bool m_aOnEnter[3] = {false, false, false};
  bool m_aOnEscape[3] = {false, false, false};
  bool m_aOnSpace[3] = {false, false, false};
  char m_aLetters[3] = {0, 0, 0};
  int m_nButtons = 0;
};
