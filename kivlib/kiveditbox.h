// The engine's one-line text entry: a text that takes typed characters at its
// caret, moves the caret with the arrow, Home and End keys and the mouse,
// deletes with Backspace and Delete, and reports every change of its text to
// its plane. It draws over a background picture or, without one, inside a
// thin black frame. No selection, no clipboard.
#pragma once

#include "kivlib/kivtext.h"

class kivProp;
class kivRect;
class kivView;

// The most characters an edit box holds is one less than this.
constexpr int EDIT_BOX_MAX_LENGTH = 2048;

class kivEditBox : public kivText {
 public:
  kivEditBox();
  ~kivEditBox() override;

  void LeftMouseDown(kivEvent& event) override;
  void RightMouseDown(kivEvent& event) override;
  void KeyPress(kivEvent& event) override;
  bool AcceptsKeyPress(kivEvent& event) override;
  void Init() override;
  void MoveTo(int x, int y) override;
  void Show() override;
  void Hide() override;
  void SetText(const char* text) override;

  // backgroundView 0: a black frame 5 pixels wider on each side and 3 higher.
  void Init(int backgroundView, int x, int y, int font, const char* text, int width, int height, int dx, int dy,
            int priority, int justification, int id);
  void SetMaxLength(int length);
  int GetMaxLength() const { return m_nMaxLength; }
  // 0: no width limit.
  void SetMaxWidth(int pixels) { m_nMaxWidth = pixels; }
  int GetMaxWidth() const { return m_nMaxWidth; }
  // Removes leading and trailing blanks and cuts inner runs of blanks to one,
  // without reporting a change.
  void TidyText();
  kivProp* GetCaretProp() const { return m_poCaretProp; }
  kivView* GetBackgroundView() const { return m_poBackground; }
  kivRect* GetFrame() const { return m_poFrame; }

 protected:
  void SetCaretFromEvent(kivEvent& event);

  int m_nMaxLength = 0;
  int m_nMaxWidth = 0;
  kivView* m_poBackground = nullptr;
  kivRect* m_poFrame = nullptr;
  kivProp* m_poCaretProp = nullptr;
  // Where the box's frame or picture stands relative to the text.
  int m_nPartDX = 0;
  int m_nPartDY = 0;
};
