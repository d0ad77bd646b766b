/*
 * Turns key presses and mouse clicks into edits of one string with a caret. KeyPress builds the
 * edited string and hands it to SetText, which also reports to the plane; a click goes through
 * SetCaretFromEvent instead. The box owns its picture or frame and its caret prop, and the picture
 * or frame is moved, shown and hidden with the text. Typed characters are taken only after
 * SetMaxLength has set a positive limit.
 */
#include "kivlib/kiveditbox.h"

#include <cstring>
#include <string>

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"

kivEditBox::kivEditBox() { m_nPriority = 1000; }

kivEditBox::~kivEditBox() {
  delete m_poCaretProp;
  m_poCaretProp = nullptr;
  delete m_poBackground;
  m_poBackground = nullptr;
  delete m_poFrame;
  m_poFrame = nullptr;
}

// The text stands at (x + dx, y + dy), one priority above its backing. The offset from text to
// backing is kept for MoveTo: with x 100 and dx 8 the text is at 108, a picture at 100 (offset -8)
// and a frame at 103 (offset -5).
void kivEditBox::Init(int backgroundView, int x, int y, int font, const char* text, int width, int height, int dx,
                      int dy, int priority, int justification, int id) {
  kivText::Init(text, font, width, height, x + dx, y + dy, priority + 1, justification, id);
  if (backgroundView != 0) {
    if (!m_poBackground) m_poBackground = new kivView;
    m_poBackground->SetPlane(m_poPlane);
    m_poBackground->SetViewAndInit(backgroundView, x, y, priority, -1);
    m_nPartDX = -dx;
    m_nPartDY = -dy;
  } else {
    if (!m_poFrame) m_poFrame = new kivRect;
    m_poFrame->SetPlane(m_poPlane);
    m_poFrame->InitRect(width + 10, height + 6, x + dx - 5, y + dy - 3, priority, -1);
    m_poFrame->SetFrameColor(0, 0, 0);
    m_nPartDX = -5;
    m_nPartDY = -3;
  }
}

void kivEditBox::Init() {
  kivText::Init();
  // A second Init reuses the prop, so the pointer the destructor deletes stays the only one.
  if (!m_poCaretProp) m_poCaretProp = new kivProp;
  m_poCaretProp->SetPlane(m_poPlane);
  m_poCaretProp->Init();
  m_poCaretProp->Show();
}

void kivEditBox::MoveTo(int x, int y) {
  kivText::MoveTo(x, y);
  if (m_poBackground) m_poBackground->MoveTo(x + m_nPartDX, y + m_nPartDY);
  if (m_poFrame) m_poFrame->MoveTo(x + m_nPartDX, y + m_nPartDY);
}

// Limits typing only; SetText does not check it.
void kivEditBox::SetMaxLength(int length) { m_nMaxLength = length < EDIT_BOX_MAX_LENGTH ? length : EDIT_BOX_MAX_LENGTH; }

// "  a   b " becomes "a b". Assigning m_szText directly bypasses SetText and its report. The caret
// returns to 0 because its old index may lie past the shortened text; unchanged text keeps its
// caret.
void kivEditBox::TidyText() {
  std::string tidy;
  for (char c : m_szText) {
    if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) continue;
    tidy += c;
  }
  if (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  if (tidy == m_szText) return;
  m_szText = tidy;
  m_nCaretIndex = 0;
  Invalidate();
}

void kivEditBox::Show() {
  kivRect::Show();
  if (m_poBackground) m_poBackground->Show();
  if (m_poFrame) m_poFrame->Show();
  // Without a caret prop the box shows as plain text and takes no focus. An existing script is
  // kept, so showing twice does not start a second one; Hide clears it, so the next Show makes a
  // new one.
  if (m_poCaretProp) {
    if (m_poPlane) m_poPlane->SetFocus(this);
    if (!m_poCaretProp->GetScript()) m_poCaretProp->SetScript(new CaretScript(this));
    EnableCaret();
  }
}

void kivEditBox::Hide() {
  kivRect::Hide();
  if (m_poBackground) m_poBackground->Hide();
  if (m_poFrame) m_poFrame->Hide();
  if (m_poCaretProp) {
    if (m_poPlane) m_poPlane->SetFocus(nullptr);
    m_poCaretProp->SetScript(nullptr);
    DisableCaret();
  }
}

void kivEditBox::SetText(const char* text) {
  kivText::SetText(text);
  // Comes after the text is stored, so that the plane can already read the new text.
  if (m_poPlane) m_poPlane->EditBoxChanged(GetID());
}

void kivEditBox::SetCaretFromEvent(kivEvent& event) {
  // Records the pressed button, which lets WantsEvent pass the later release to this box even when
  // it happens outside.
  MouseDown(event);
  event.m_bClaimed = true;
  SetCaretFromPoint(event.m_nX - GetX(), event.m_nY - GetY());
  Invalidate();
}

void kivEditBox::LeftMouseDown(kivEvent& event) { SetCaretFromEvent(event); }
void kivEditBox::RightMouseDown(kivEvent& event) { SetCaretFromEvent(event); }

// Ctrl combinations are refused before KeyPress runs and stay unclaimed; Backspace is taken with
// or without Ctrl.
bool kivEditBox::AcceptsKeyPress(kivEvent& event) {
  return static_cast<uint8_t>(event.m_cKey) == KEY_BACKSPACE || !event.HasModifier(MOD_CTRL);
}

void kivEditBox::KeyPress(kivEvent& event) {
  // Unsigned, so that characters above 127 reach GetCharWidth as positive codes.
  const uint8_t c = static_cast<uint8_t>(event.m_cKey);
  const int length = Length();
  switch (c) {
    case KEY_UP:
    case KEY_DOWN:
      break;
    case KEY_LEFT:
      if (m_nCaretIndex > 0) --m_nCaretIndex;
      Invalidate();
      break;
    case KEY_RIGHT:
      if (m_nCaretIndex < length) ++m_nCaretIndex;
      Invalidate();
      break;
    case KEY_HOME:
      m_nCaretIndex = 0;
      Invalidate();
      break;
    case KEY_END:
      m_nCaretIndex = length;
      Invalidate();
      break;
    case KEY_PAGE_UP:
    case KEY_PAGE_DOWN:
    case 13:
    case 27:
      return;  // left to the dialog's buttons
    case KEY_BACKSPACE:
      if (length > 0 && m_nCaretIndex > 0 && m_nCaretIndex <= length) {
        std::string edited = m_szText;
        edited.erase(static_cast<size_t>(m_nCaretIndex - 1), 1);
        // With "abcd" and the caret at 2, index 1 goes, leaving "acd" and the caret at 1. Delete
        // would remove index 2 and leave the caret where it is.
        --m_nCaretIndex;
        SetText(edited.c_str());
      }
      break;
    case KEY_DELETE:
      if (length > 0 && m_nCaretIndex >= 0 && m_nCaretIndex < length) {
        std::string edited = m_szText;
        edited.erase(static_cast<size_t>(m_nCaretIndex), 1);
        SetText(edited.c_str());
      }
      break;
    case 0:
      break;  // a zero byte would end the string: never inserted
    default: {
      if (m_nMaxLength <= 0) {
        Assert("m_iMaxLength > 0", __FILE__, __LINE__);
        break;
      }
      // A limit of 2048 still stops typing at 2047 characters. A refused character leaves the
      // switch by break, so its event is claimed all the same.
      if (length >= EDIT_BOX_MAX_LENGTH - 1 || length >= m_nMaxLength) break;
      if (m_nMaxWidth > 0 && GetTextWidth() + GetCharWidth(c) > m_nMaxWidth) break;
      // SetText may have shortened the text behind the caret, and insert throws for a position
      // past the end. Caret 9 in a text of 4 inserts at 4 and moves to 5.
      const int at = m_nCaretIndex < 0 ? 0 : (m_nCaretIndex > length ? length : m_nCaretIndex);
      std::string edited = m_szText;
      edited.insert(static_cast<size_t>(at), 1, static_cast<char>(c));
      m_nCaretIndex = at + 1;
      SetText(edited.c_str());
      break;
    }
  }
  event.m_bClaimed = true;
}
