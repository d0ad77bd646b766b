// The engine-drawn question box: a modal dialog with a title, a text and one
// to three buttons (OK; OK and Cancel; Yes and No; Yes, No and Cancel) that
// runs its own message loop until one of them is chosen. The answers are the
// message-box results of the host (1 OK, 2 Cancel, 6 Yes, 7 No).
//
// Also the framed group box with a help text inside that the shell's dialogs
// use for their rollover help.
#pragma once

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivgroupbox.h"

class kivText;

class kivMessageBox : public kivDialogBox {
 public:
  // No parent plane means the shell's main plane.
  kivMessageBox(bool modal, kivPlane* parentPlane);
  ~kivMessageBox() override;

  // type: 0 OK, 1 OK and Cancel, 4 Yes and No, 8 Yes, No and Cancel.
  // backgroundView -1 means the box's own picture. Returns 0; the answer is
  // GetResult.
  //
  // Closing the window while the box waits answers it as Escape would (OK
  // for a box with only OK), and the close then goes on as any close does:
  // the quit question, or quitting when the box was that question.
  virtual int DoModal(const char* title, const char* text, unsigned type, int backgroundView);
  void ButtonClicked(int id) override;
  void HandleEvent(kivEvent& event) override;

  int GetResult() const { return m_nResult; }
  bool IsDone() const { return m_bDone; }
  // How far the body text is moved up from its place (a derived box that
  // puts a control of its own under the text sets it).
  void SetTextOffsetY(int offset) { m_nTextOffsetY = offset; }
  int GetTextOffsetY() const { return m_nTextOffsetY; }

 private:
  // Lays out the buttons for the type and fills their results and keys.
  void SetUpButtons(unsigned type, int width, int height);
  void RunModalLoop();

  bool m_bDone = false;
  int m_nResult = 0;
  int m_aButtonResults[3] = {0, 0, 0};
  int m_nTextOffsetY = 0;
  // Per button: its return, escape and space roles, and its letter hot key.
  bool m_aOnEnter[3] = {false, false, false};
  bool m_aOnEscape[3] = {false, false, false};
  bool m_aOnSpace[3] = {false, false, false};
  char m_aLetters[3] = {0, 0, 0};
  int m_nButtons = 0;
  unsigned m_nType = 0;
  // The answer a window close gives.
  int m_nCloseResult = 0;
};

// A group box with a help text inside; the owning dialog writes the help of
// the control under the pointer into it.
class HelpGroupBox : public kivGroupBox {
 public:
  HelpGroupBox();
  ~HelpGroupBox() override;

  void Create(int x, int y, int priority, int width, int height, int lightRed, int lightGreen, int lightBlue,
              int darkRed, int darkGreen, int darkBlue, const char* title, int titleFont, int textDx, int textDy,
              int textWidth, int textHeight, int textFont, bool filled, int id);
  void Show() override;
  void Hide() override;

  kivText* GetHelpText() const { return m_poHelpText; }

 private:
  kivText* m_poHelpText;
};
