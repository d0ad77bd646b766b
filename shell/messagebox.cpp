#include "shell/messagebox.h"

#include <cctype>

#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/soundmanager.h"
#include "kivlib/platform/window.h"
#include "shell/util.h"

namespace {

constexpr int DEFAULT_PICTURE = 3100224;
constexpr int BUTTON_VIEW = 3300200;
// The size the box takes when its picture cannot be measured.
constexpr int FALLBACK_WIDTH = 400;
constexpr int FALLBACK_HEIGHT = 180;

}  // namespace

kivMessageBox::kivMessageBox(bool modal, kivPlane* parentPlane) : kivDialogBox(modal, parentPlane) {}

kivMessageBox::~kivMessageBox() = default;

int kivMessageBox::DoModal(const char* title, const char* text, unsigned type, int backgroundView) {
  m_bDone = false;
  SetPicture(backgroundView == -1 ? DEFAULT_PICTURE : backgroundView, 0);
  IntRect content = m_poBackground ? m_poBackground->GetContentRect() : IntRect{};
  int width = content.Width();
  int height = content.Height();
  if (width <= 0 || height <= 0) {
    width = FALLBACK_WIDTH;
    height = FALLBACK_HEIGHT;
    SetSize(width, height);
    SetBackgroundColor(70, 90, 110);
  }
  Center(0, 0);
  Show();

  AddText(nullptr, 0, title ? title : "", 73, width - 7, 25, 3, 3, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddText(nullptr, 1, text ? text : "", 31, width - 30, height - 60, 15, 30, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);

  struct Role {
    const char* sid;
    int result;
    bool enter, escape, space;
    char letter;
  };
  static const Role kYes{"SID_GENERIC_YES", host::IDR_YES, true, false, false, 'y'};
  static const Role kOk{"SID_GENERIC_OK", host::IDR_OK, true, false, true, 0};
  Role roles[3];
  if (type & 8) {
    m_nButtons = 3;
    roles[0] = kYes;
    roles[1] = {"SID_GENERIC_NO", host::IDR_NO, false, false, false, 'n'};
    roles[2] = {"SID_GENERIC_CANCEL", host::IDR_CANCEL, false, true, false, 0};
  } else if (type & 4) {
    m_nButtons = 2;
    roles[0] = kYes;
    roles[1] = {"SID_GENERIC_NO", host::IDR_NO, false, true, false, 'n'};
  } else if (type & 1) {
    m_nButtons = 2;
    roles[0] = kOk;
    roles[1] = {"SID_GENERIC_CANCEL", host::IDR_CANCEL, false, true, false, 0};
  } else {
    m_nButtons = 1;
    roles[0] = kOk;
  }

  kivButton* buttons[3];
  for (int i = 0; i < 3; ++i) {
    const bool used = i < m_nButtons;
    buttons[i] = AddButton(nullptr, i, BUTTON_VIEW, 0, 0, 1, used ? GetString(roles[i].sid) : "", 72, 75, 74, -1, 0);
    if (!used) {
      buttons[i]->Hide();
      continue;
    }
    m_aButtonResults[i] = roles[i].result;
    m_aOnEnter[i] = roles[i].enter;
    m_aOnEscape[i] = roles[i].escape;
    m_aOnSpace[i] = roles[i].space;
    m_aLetters[i] = roles[i].letter;
  }
  // The buttons stand centred under the text: three in equal thirds of the
  // line, two on either side of a 10-pixel gap in the middle, one alone.
  const int margin = 10;
  const int line = width - 2 * margin;
  const int y = height - 13 - buttons[0]->GetHeight();
  if (m_nButtons == 3) {
    for (int i = 0; i < 3; ++i) buttons[i]->MoveTo(margin + line * (2 * i + 1) / 6 - buttons[i]->GetWidth() / 2, y);
  } else if (m_nButtons == 2) {
    buttons[0]->MoveTo(width / 2 - 5 - buttons[0]->GetWidth(), y);
    buttons[1]->MoveTo(width / 2 + 5, y);
  } else {
    buttons[0]->MoveTo((width - buttons[0]->GetWidth()) / 2, y);
  }

  VWindow* window = GetSurface();
  if (!gApp || !window || dynamic_cast<HeadlessWindow*>(window)) {
    // A box on a window without a screen can be neither seen nor answered;
    // the host's message box (the scripted answer in tests) stands in.
    m_nResult = host::Current().ShowMessageBox(text ? text : "", title ? title : "", type);
    m_bDone = true;
  }
  while (!m_bDone) {
    gApp->PumpMessages();
    window->UpdateDirtyRects();
    if (VSoundManager* sound = kivShell::SoundManager()) sound->Doit();
  }
  Hide();
  return 0;
}

void kivMessageBox::ButtonClicked(int id) {
  if (id >= 0 && id < 3) m_nResult = m_aButtonResults[id];
  m_bDone = true;
}

// The keys answer at once: no doit runs while the box waits, so the buttons'
// own hot keys would never deliver their clicks. Clicks reach the buttons.
void kivMessageBox::HandleEvent(kivEvent& event) {
  if (!event.m_bClaimed && event.m_nType == EVT_KEY_PRESS) {
    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(event.m_cKey)));
    for (int i = 0; i < m_nButtons; ++i) {
      if ((key == '\r' && m_aOnEnter[i]) || (key == 27 && m_aOnEscape[i]) || (key == ' ' && m_aOnSpace[i]) ||
          (m_aLetters[i] && key == m_aLetters[i])) {
        ButtonClicked(i);
        event.m_bClaimed = true;
        return;
      }
    }
  }
  kivDialogBox::HandleEvent(event);
}
