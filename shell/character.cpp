#include "shell/character.h"

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "shell/gamesettings.h"
#include "shell/plaquetag.h"
#include "shell/player.h"
#include "shell/shell.h"

Plaque::Plaque()
    : m_poNameText(MakeWidgetPart(new kivText)), m_poScoreText(MakeWidgetPart(new kivText)),
      m_poScore2Text(MakeWidgetPart(new kivText)) {}

Plaque::~Plaque() {
  RemoveAllTags();
  delete m_poNameText;
  delete m_poScoreText;
  delete m_poScore2Text;
}

void Plaque::SetText(const char* text) {
  m_szName = text ? text : "";
  m_poNameText->SetText(m_szName.c_str());
}

int Plaque::GetPriority() const { return m_poCharacter ? m_poCharacter->GetPriority() : 0; }

bool Plaque::AddTag(int32_t view) {
  for (PlaqueTag*& tag : m_apoTags) {
    if (!tag) {
      tag = new PlaqueTag(this);
      tag->Setup(view, nullptr);
      return true;
    }
  }
  return false;
}

void Plaque::RemoveTag(int32_t view) {
  for (PlaqueTag*& tag : m_apoTags) {
    if (tag && tag->GetView() == view) {
      delete tag;
      tag = nullptr;
      return;
    }
  }
}

void Plaque::RemoveAllTags() {
  for (PlaqueTag*& tag : m_apoTags) {
    delete tag;
    tag = nullptr;
  }
}

bool Plaque::HasTag(int32_t view) const {
  for (PlaqueTag* tag : m_apoTags)
    if (tag && tag->GetView() == view) return true;
  return false;
}

// ---------------------------------------------------------------------------
Character::Character() { m_oPlaque.SetCharacter(this); }

Character::~Character() { StopTalking(false); }

void Character::Init(Player* player, kivPlane* plane, bool, bool, bool) {
  m_poPlayer = player;
  m_poPlane = plane;
}

bool Character::HitTest(const kivEvent& event) const {
  return m_bShown && event.m_nX >= m_nX && event.m_nX < m_nX + WIDTH && event.m_nY >= m_nY &&
         event.m_nY < m_nY + HEIGHT;
}

bool Character::IsOnLeftSide() const {
  int middle = KIVshell && KIVshell->pMainPlane ? KIVshell->pMainPlane->GetWidth() / 2 : 400;
  bool left = m_nX + WIDTH / 2 < middle;
  return m_bMirrored ? !left : left;
}

void Character::MoveTo(int x, int y) {
  m_nX = x;
  m_nY = y;
  m_oPlaque.MoveTo(x, y + HEIGHT);
}

void Character::Show(bool, int32_t) { m_bShown = true; }

void Character::Hide(bool stopTalking) {
  if (stopTalking) StopTalking(false);
  m_bShown = false;
}

bool Character::CanSpeak() const {
  Shell* shell = GetShell();
  if (!shell || !shell->IsCharacterSpeechOn()) return false;
  if (m_poPlayer && m_poPlayer->GetType() == PLAYER_COMPUTER) return shell->GetActiveHumanSeat() >= 0;
  return true;
}

void Character::DoLipSyncComplete(const LipSyncRequest& request, kivScript* cueScript, int, int, bool) {
  ++m_nRequests;
  m_oLastRequest = request;
  // Nothing is spoken yet: whoever waits on the line goes on at once.
  if (cueScript) cueScript->Cue();
}

void Character::StopTalking(bool cue) {
  kivScript* waiting = m_poCueScript;
  m_poCueScript = nullptr;
  m_bTalking = false;
  if (cue && waiting) waiting->Cue();
}

void Character::SayLine(int32_t line, int, kivScript* cueScript, int, bool) {
  m_nLastLine = line;
  if (cueScript) cueScript->Cue();
}

void Character::PlayGesture(int32_t gesture, int variant, kivScript* cueScript) {
  m_nLastGesture = gesture;
  m_nLastGestureVariant = variant;
  if (cueScript) cueScript->Cue();
}

void Character::PlayBlink(int variant, kivScript* cueScript) {
  m_nLastBlink = variant;
  if (cueScript) cueScript->Cue();
}
