/*
 * Carries the poker table's requests to the shell's seats and characters and builds the label and
 * picture that stand beside a seat. A seat without a character, or a missing shell, turns a
 * request into a quiet no-op, a zero or a false, so callers need no checks of their own. Labels
 * and pictures keep their state in the base class and mirror it to a text or view on the plane.
 * That feature is initialised at its first placing, and until then a show or hide reaches the base
 * class alone.
 */
#include "Card/poker/room/pkrshellhooks.h"

#include "Card/cardtutorial.h"
#include "Card/poker/room/pkrroominterface.h"

#include "kivlib/kivfont.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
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

// A feature beside a seat on the main plane, owned here: attached to the
// plane when first placed, shown or hidden as its owner is.
template <class Feature>
class SeatFeature {
 public:
  SeatFeature() : m_poFeature(MakeWidgetPart(new Feature)) {}
  // The feature is deleted here, so copying is barred: two copies would delete the same one.
  ~SeatFeature() { delete m_poFeature; }
  SeatFeature(const SeatFeature&) = delete;
  SeatFeature& operator=(const SeatFeature&) = delete;

  Feature* operator->() const { return m_poFeature; }
  // The shown argument counts only on the first call, which initialises the feature. Later calls
  // just move it and set its priority, since Show and Hide have kept its visibility up to date
  // from then on.
  void Place(int x, int y, int priority, bool shown) {
    m_poFeature->MoveTo(x, y);
    m_poFeature->SetPriority(priority);
    if (m_bInitialised) return;
    m_poFeature->Init();
    m_bInitialised = true;
    SetShown(shown);
  }
  void SetShown(bool shown) {
    // Nothing is lost by returning here: the first Place is given the owner's IsShown and applies
    // it.
    if (!m_bInitialised) return;
    if (shown)
      m_poFeature->Show();
    else
      m_poFeature->Hide();
  }

 private:
  Feature* m_poFeature;
  bool m_bInitialised = false;
};

// Font 31 at its own size in the default colour, centred both ways.
class ShellPokerLabel : public PokerLabel {
 public:
  void Place(int x, int y, int width, int height, int priority) override {
    PokerLabel::Place(x, y, width, height, priority);
    // Font, size and justification are set before the feature is placed, so that its first Init
    // already finds them.
    m_oText->SetFont(31, -1, KIV_DEFAULT_TEXT_COLOR);
    m_oText->SetWidth(width);
    m_oText->SetHeight(height);
    m_oText->SetJustification(0x30);
    m_oText.Place(x, y, priority, IsShown());
  }
  void SetText(const std::string& text) override {
    PokerLabel::SetText(text);
    m_oText->SetText(text.c_str());
  }
  void Show() override {
    PokerLabel::Show();
    m_oText.SetShown(true);
  }
  void Hide() override {
    PokerLabel::Hide();
    m_oText.SetShown(false);
  }

 private:
  SeatFeature<kivText> m_oText;
};

class ShellPokerPicture : public PokerPicture {
 public:
  void Place(int view, int x, int y, int priority) override {
    PokerPicture::Place(view, x, y, priority);
    // Set on each call, so placing the picture again can also change what it shows.
    m_oView->SetView(view);
    m_oView.Place(x, y, priority, IsShown());
  }
  void Show() override {
    PokerPicture::Show();
    m_oView.SetShown(true);
  }
  void Hide() override {
    PokerPicture::Hide();
    m_oView.SetShown(false);
  }
  int GetWidth() const override { return m_oView->GetWidth(); }
  int GetHeight() const override { return m_oView->GetHeight(); }

 private:
  SeatFeature<kivView> m_oView;
};

}  // namespace

ShellPokerHooks::ShellPokerHooks() : CardShellHooks(POKER_GAME_NUMBER) {}

int ShellPokerHooks::GetSeatCount() {
  Shell* shell = GetShell();
  return shell ? shell->GetMaxPlayersInAnyGame() : 0;
}

int ShellPokerHooks::GetSeatPlayerType(int seat) {
  Shell* shell = GetShell();
  // The whole condition guards GetPlayer. An empty seat and a player of type 0 both answer 0.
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

void ShellPokerHooks::Speak(const CardRemark& line, kivScript* cue) {
  Shell* shell = GetShell();
  // With no shell there is no speech whose end could cue the script, so it is cued at once and
  // doesn't wait for ever.
  if (!shell) {
    CueScript(cue);
    return;
  }
  shell->DoLipSyncComplete(LipSyncRequestOf(line), cue, 0, true);
}

void ShellPokerHooks::CueScript(kivScript* cue) {
  // A null cue is allowed and means that no script waits for the line.
  if (cue) cue->CueAfter(0);
}

PokerLabel* ShellPokerHooks::MakeLabel() { return new ShellPokerLabel; }

PokerPicture* ShellPokerHooks::MakePicture() { return new ShellPokerPicture; }

void ShellPokerHooks::LoadTutorialTopics() { LoadCardTutorialTopics(0, "SID_POKER_POKER", "SID_POKER"); }
