#include "Card/poker/room/pkrshellhooks.h"

#include "kivlib/kivfont.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/window.h"
#include "shell/character.h"
#include "shell/player.h"
#include "shell/shell.h"

namespace {

// The seat's character, or null (no shell, a seat outside its seats, nobody
// there).
Character* SeatCharacter(int seat) {
  Shell* shell = GetShell();
  if (!shell || seat < 0 || seat >= shell->GetMaxPlayersInAnyGame()) return nullptr;
  return shell->GetCharacter(seat);
}

// A text beside a seat on the main plane: font 31 at its own size in the
// default colour, centred both ways.
class ShellPokerLabel : public PokerLabel {
 public:
  ShellPokerLabel() : m_poText(MakeWidgetPart(new kivText)) {}
  ~ShellPokerLabel() override { delete m_poText; }
  ShellPokerLabel(const ShellPokerLabel&) = delete;
  ShellPokerLabel& operator=(const ShellPokerLabel&) = delete;

  void Place(int x, int y, int width, int height, int priority) override {
    PokerLabel::Place(x, y, width, height, priority);
    m_poText->SetFont(31, -1, KIV_DEFAULT_TEXT_COLOR);
    m_poText->SetWidth(width);
    m_poText->SetHeight(height);
    m_poText->SetJustification(0x30);
    m_poText->MoveTo(x, y);
    m_poText->SetPriority(priority);
    if (!m_bInitialised) {
      m_poText->Init();
      m_bInitialised = true;
      if (!IsShown()) m_poText->Hide();
    }
  }
  void SetText(const std::string& text) override {
    PokerLabel::SetText(text);
    m_poText->SetText(text.c_str());
  }
  void Show() override {
    PokerLabel::Show();
    if (m_bInitialised) m_poText->Show();
  }
  void Hide() override {
    PokerLabel::Hide();
    if (m_bInitialised) m_poText->Hide();
  }

 private:
  kivText* m_poText;
  bool m_bInitialised = false;
};

class ShellPokerPicture : public PokerPicture {
 public:
  ShellPokerPicture() : m_poView(MakeWidgetPart(new kivView)) {}
  ~ShellPokerPicture() override { delete m_poView; }
  ShellPokerPicture(const ShellPokerPicture&) = delete;
  ShellPokerPicture& operator=(const ShellPokerPicture&) = delete;

  void Place(int view, int x, int y, int priority) override {
    PokerPicture::Place(view, x, y, priority);
    m_poView->SetView(view);
    m_poView->MoveTo(x, y);
    m_poView->SetPriority(priority);
    if (!m_bInitialised) {
      m_poView->Init();
      m_bInitialised = true;
      if (!IsShown()) m_poView->Hide();
    }
  }
  void Show() override {
    PokerPicture::Show();
    if (m_bInitialised) m_poView->Show();
  }
  void Hide() override {
    PokerPicture::Hide();
    if (m_bInitialised) m_poView->Hide();
  }

 private:
  kivView* m_poView;
  bool m_bInitialised = false;
};

}  // namespace

int ShellPokerHooks::GetSeatCount() {
  Shell* shell = GetShell();
  return shell ? shell->GetMaxPlayersInAnyGame() : 0;
}

int ShellPokerHooks::GetSeatPlayerType(int seat) {
  Shell* shell = GetShell();
  Player* player = shell && seat >= 0 && seat < shell->GetMaxPlayersInAnyGame() ? shell->GetPlayer(seat) : nullptr;
  return player ? player->GetSettings().m_nPlayerType : 0;
}

bool ShellPokerHooks::HasCharacter(int seat) { return SeatCharacter(seat) != nullptr; }

void ShellPokerHooks::MoveCharacter(int seat, int x, int y) {
  if (Character* character = SeatCharacter(seat)) character->MoveTo(x, y);
}

void ShellPokerHooks::ShowCharacter(int seat) {
  if (Character* character = SeatCharacter(seat)) character->Show(false, 0);
}

void ShellPokerHooks::HideCharacter(int seat) {
  if (Character* character = SeatCharacter(seat)) character->Hide(true);
}

void ShellPokerHooks::SetPlaqueScore(int seat, const std::string& text) {
  Character* character = SeatCharacter(seat);
  kivText* score = character ? character->GetPlaque()->GetScoreText() : nullptr;
  if (score) score->SetText(text.c_str());
}

void ShellPokerHooks::Speak(const PokerLipSync& line, kivScript* cue) {
  Shell* shell = GetShell();
  if (!shell) {
    CueScript(cue);
    return;
  }
  LipSyncRequest request;
  request.seat = line.seat;
  request.situation = line.situation;
  request.alternativeSituation = line.alternativeSituation;
  request.alternativeChance = line.alternativeChance;
  request.importance = line.importance;
  shell->DoLipSyncComplete(request, cue, 0, true);
}

void ShellPokerHooks::CueScript(kivScript* cue) {
  if (cue) cue->CueAfter(0);
}

void ShellPokerHooks::RedrawAll() {
  if (gApp && gApp->m_poWindow) gApp->m_poWindow->RedrawAll();
}

PokerLabel* ShellPokerHooks::MakeLabel() { return new ShellPokerLabel; }

PokerPicture* ShellPokerHooks::MakePicture() { return new ShellPokerPicture; }
