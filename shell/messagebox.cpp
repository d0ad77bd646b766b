#include "shell/messagebox.h"

#include <cctype>

#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivservices.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/soundmanager.h"
#include "kivlib/platform/window.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int DEFAULT_PICTURE = 3100224;
constexpr int BUTTON_VIEW = 3300200;
constexpr int TITLE_FONT = 73;
constexpr int BODY_FONT = 31;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;
// The size the box takes when its picture cannot be measured.
constexpr int FALLBACK_WIDTH = 400;
constexpr int FALLBACK_HEIGHT = 180;
// The longest the loop waits for the next message: one tick.
constexpr uint32_t TICK_MS = 17;

struct Role {
  const char* sid;
  int result;
  bool enter, escape, space;
  char letter;
};

constexpr Role kYes{"SID_GENERIC_YES", host::IDR_YES, true, false, false, 'y'};
constexpr Role kOk{"SID_GENERIC_OK", host::IDR_OK, true, false, true, 0};
constexpr Role kCancel{"SID_GENERIC_CANCEL", host::IDR_CANCEL, false, true, false, 0};

// The product's own picture for the card games' one (the casino numbers
// its pictures apart).
int ProductView(int view) {
  Shell* shell = GetShell();
  return shell ? shell->GetSettingsDialogView(view) : view;
}

}  // namespace

kivMessageBox::kivMessageBox(bool modal, kivPlane* parentPlane) : kivDialogBox(modal, parentPlane) {}

kivMessageBox::~kivMessageBox() = default;

int kivMessageBox::DoModal(const char* title, const char* text, unsigned type, int backgroundView) {
  m_bDone = false;
  m_nType = type;
  SetPicture(backgroundView == -1 ? ProductView(DEFAULT_PICTURE) : backgroundView, 0);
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

  AddText(nullptr, 0, title ? title : "", TITLE_FONT, width - 7, 25, 3, 3, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddText(nullptr, 1, text ? text : "", BODY_FONT, width - 30, height - 60, 15, 30 - m_nTextOffsetY, 1,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  SetUpButtons(type, width, height);

  // A close request left from before the box is not the box's to answer.
  if (KIVshell) KIVshell->TakeCloseRequest();
  RunModalLoop();
  Hide();
  // A window close ended the box; now it is handled as any close is.
  if (KIVshell && KIVshell->TakeCloseRequest()) RequestQuit();
  return 0;
}

void kivMessageBox::SetUpButtons(unsigned type, int width, int height) {
  Role roles[3];
  if (type & 8) {
    m_nButtons = 3;
    roles[0] = kYes;
    roles[1] = {"SID_GENERIC_NO", host::IDR_NO, false, false, false, 'n'};
    roles[2] = kCancel;
  } else if (type & 4) {
    m_nButtons = 2;
    roles[0] = kYes;
    roles[1] = {"SID_GENERIC_NO", host::IDR_NO, false, true, false, 'n'};
  } else if (type & 1) {
    m_nButtons = 2;
    roles[0] = kOk;
    roles[1] = kCancel;
  } else {
    m_nButtons = 1;
    roles[0] = kOk;
  }
  // A close answers as Escape does; a box with only OK answers OK.
  m_nCloseResult = host::IDR_OK;
  kivButton* buttons[3];
  for (int i = 0; i < 3; ++i) {
    const bool used = i < m_nButtons;
    buttons[i] = AddButton(nullptr, i, ProductView(BUTTON_VIEW), 0, 0, 1, used ? GetString(roles[i].sid) : "", BUTTON_FONT,
                           BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
    if (!used) {
      buttons[i]->Hide();
      continue;
    }
    m_aButtonResults[i] = roles[i].result;
    m_aOnEnter[i] = roles[i].enter;
    m_aOnEscape[i] = roles[i].escape;
    m_aOnSpace[i] = roles[i].space;
    m_aLetters[i] = roles[i].letter;
    if (roles[i].escape) m_nCloseResult = roles[i].result;
  }
  // One line of buttons: three in thirds from x 17, two either side of the
  // middle, one centred.
  const int line = width - 20;
  const int y = height - 13 - buttons[0]->GetHeight();
  if (m_nButtons == 3) {
    for (int i = 0; i < 3; ++i) buttons[i]->MoveTo(i * (line / 3) + 17, y);
  } else if (m_nButtons == 2) {
    buttons[0]->MoveTo((line - buttons[0]->GetWidth() - buttons[1]->GetWidth() - 10) / 2, y);
    buttons[1]->MoveTo(line / 2 + 5, y);
  } else {
    buttons[0]->MoveTo((line - buttons[0]->GetWidth()) / 2, y);
  }
}

// Only the window's messages, its drawing and the music run while the box
// waits; the loop sleeps until the next message or tick. Without a screen
// (the tests' host) the box answers from the queued messages and, when they
// run out unanswered, with the host's scripted answer.
void kivMessageBox::RunModalLoop() {
  VWindow* window = GetSurface();
  const bool scripted = &host::Current() == &host::Headless();
  auto answerFromHost = [this] {
    m_nResult = host::Current().ShowMessageBox(GetText(1) ? GetText(1)->GetText() : "",
                                               GetText(0) ? GetText(0)->GetText() : "", m_nType);
    m_bDone = true;
  };
  if (!gApp || !window) return answerFromHost();
  while (!m_bDone) {
    if (scripted && host::Headless().PendingMessages() == 0) return answerFromHost();
    gApp->PumpMessages();
    if (!m_bDone && KIVshell && KIVshell->TakeCloseRequest()) {
      m_nResult = m_nCloseResult;
      m_bDone = true;
      // Kept for DoModal, which hands the close on once the box is down.
      KIVshell->NoteCloseRequest();
    }
    window->UpdateDirtyRects();
    host::Current().FramesDrawn(1);
    if (VSoundManager* sound = kivShell::SoundManager()) sound->Doit();
    if (!m_bDone && !scripted) host::Current().WaitForMessage(TICK_MS);
  }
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

// ---------------------------------------------------------------------------
HelpGroupBox::HelpGroupBox() : m_poHelpText(MakeWidgetPart(new kivText)) {}

HelpGroupBox::~HelpGroupBox() { delete m_poHelpText; }

void HelpGroupBox::Create(int x, int y, int priority, int width, int height, int lightRed, int lightGreen,
                          int lightBlue, int darkRed, int darkGreen, int darkBlue, const char* title, int titleFont,
                          int textDx, int textDy, int textWidth, int textHeight, int textFont, bool filled, int id) {
  kivGroupBox::Init(title, titleFont, width, height, x, y, priority, lightRed, lightGreen, lightBlue, darkRed,
                    darkGreen, darkBlue, filled, id);
  m_poHelpText->SetPlane(GetPlane());
  m_poHelpText->Init("", textFont, textWidth, textHeight, x + textDx, y + textDy, priority + 1,
                     JUSTIFY_LEFT | JUSTIFY_TOP, -1);
}

void HelpGroupBox::Show() {
  kivGroupBox::Show();
  m_poHelpText->Show();
}

void HelpGroupBox::Hide() {
  kivGroupBox::Hide();
  m_poHelpText->Hide();
}
