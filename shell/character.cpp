#include "shell/character.h"

#include <algorithm>
#include <cstring>

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/characterpart.h"
#include "shell/gamesettings.h"
#include "shell/plaquetag.h"
#include "shell/player.h"
#include "shell/shell.h"
#include "shell/shellproducts.h"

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

int Plaque::AddTag(int32_t view, int cel, const char* text) {
  if (HasTag(view)) return -1;
  for (int slot = 0; slot < TAG_SLOTS; ++slot) {
    if (m_apoTags[slot]) continue;
    m_apoTags[slot] = new PlaqueTag(this);
    m_apoTags[slot]->Setup(view, text);
    m_apoTags[slot]->SetCel(cel);
    LayoutTags();
    return slot;
  }
  Assert("false", __FILE__, __LINE__);
  return -1;
}

void Plaque::LayoutTags() {
  static const int kX[TAG_SLOTS][TAG_SLOTS] = {{31}, {22, 40}, {13, 31, 49}};
  constexpr int TAG_Y = 50;
  int count = 0;
  for (PlaqueTag* tag : m_apoTags)
    if (tag) ++count;
  if (count == 0) return;
  int k = 0;
  for (PlaqueTag* tag : m_apoTags) {
    if (!tag) continue;
    tag->MoveTo(m_nX + kX[count - 1][k++], m_nY + TAG_Y);
    tag->Show();
  }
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
namespace {
constexpr int BODY_PRIORITY = 110;
constexpr int PLAQUE_ABOVE_BODY = 300;
// The figure whose body is drawn above its head.
constexpr int32_t BODY_ON_TOP_CHARACTER = 5;
}  // namespace

Character::Character() : m_poBody(new CharacterPart(this, -1)), m_poHead(new CharacterPart(this, -1)) {
  m_oPlaque.SetCharacter(this);
}

Character::~Character() {
  StopTalking(false);
  delete m_poHead;
  delete m_poBody;
}

void Character::Init(Player* player, kivPlane* plane, bool showPlaque, bool revengeAllowed, bool commentsAllowed) {
  m_poPlayer = player;
  m_poPlane = plane;
  m_poBody->Setup(plane, BODY_PRIORITY);
  m_poHead->Setup(plane, BODY_PRIORITY + 1);
  m_bShowPlaque = showPlaque;
  m_bRevengeAllowed = revengeAllowed;
  m_bCommentsAllowed = commentsAllowed;
  m_nPlaqueViewOverride = 0;
}

bool Character::HitTest(kivEvent& event) const {
  return (m_poBody->IsShown() && m_poBody->ContainsEvent(event)) ||
         (m_poHead->IsShown() && m_poHead->ContainsEvent(event));
}

int Character::GetX() const { return m_poHead->GetX(); }
int Character::GetY() const { return m_poHead->GetY(); }

bool Character::IsOnLeftSide() const {
  int middle = KIVshell && KIVshell->pMainPlane ? KIVshell->pMainPlane->GetWidth() / 2 : 400;
  const int width = m_poHead->HasPicture() ? m_poHead->GetWidth() : WIDTH;
  return GetX() + width / 2 < middle;
}

void Character::MoveTo(int x, int y) {
  m_poHead->MoveTo(x, y);
  m_poBody->MoveTo(x, y);
  m_oPlaque.MoveTo(x, y + HEIGHT);
}

void Character::SetPriority(int priority) {
  m_poHead->SetPriority(priority);
  const bool bodyOnTop =
      m_poPlayer && m_poPlayer->IsComputer() && m_poPlayer->GetCharacterNumber() == BODY_ON_TOP_CHARACTER;
  m_poBody->SetPriority(bodyOnTop ? priority + 1 : priority - 1);
}

int Character::GetPriority() const { return m_poBody->GetPriority(); }

void Character::Show(bool force, int32_t plaqueView) {
  Hide(force);
  Shell* shell = GetShell();
  if (!m_poPlayer || !shell || m_poPlayer->IsEmpty()) return;
  // The situation viewer's Reverse box draws the figure as on the other side.
  const bool leftSide = IsOnLeftSide() != m_bMirrored;
  // A person sits as the portrait they chose; a computer as its figure (the
  // portrait index of a computer's settings is never used).
  if (m_poPlayer->IsHuman()) {
    const int32_t portrait = m_poPlayer->GetPortraitIndex();
    const int32_t view = portrait >= 0 ? shell->GetPortraitKey(portrait, false) : 0;
    if (view > 0) {
      if (force || m_poHead->GetView() != view) {
        m_poHead->SetView(view);
        m_poHead->SetCel(std::max(0, m_poHead->GetLastCel()));
      }
      if (force || m_poBody->GetView() != view) {
        m_poBody->SetView(view);
        m_poBody->SetCel(0);
      }
    }
    m_poHead->Show();
    m_poBody->Show();
  } else {
    const int32_t view = shell->GetCharacterViewNumber(m_poPlayer->GetCharacterNumber(), leftSide);
    const int32_t bodyView = shell->GetCharacterResourceNumber(m_poPlayer->GetCharacterNumber(), leftSide);
    // A running line keeps the body's frame; a forced show starts over.
    m_poHead->SetCycle(nullptr);
    m_poHead->SetView(view);
    m_poHead->SetCel(bodyView == view ? std::max(0, m_poHead->GetLastCel()) : 0);
    if (force || !IsTalking()) {
      m_poBody->SetCycle(nullptr);
      m_poBody->SetView(bodyView);
      m_poBody->SetCel(0);
    }
    m_poHead->Show();
    m_poBody->Show();
    SetPriority(m_poHead->GetPriority());
  }
  if (plaqueView != 0) m_nPlaqueViewOverride = plaqueView;
}

void Character::Hide(bool stopTalking) {
  if (stopTalking) StopTalking(false);
  m_poHead->Hide();
  m_poBody->Hide();
}

bool Character::IsHidden() const { return m_poHead->IsHidden(); }

void Character::InterruptLine() { Show(true, 0); }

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

void Character::PlayRevengeReaction(kivScript* cueScript, bool withFollowUp) {
  struct Reaction {
    const char* name;
    int firstSound, sounds;
  };
  // The eleven reaction sounds: the pie's three, the glove's five, the
  // shock's three.
  static const Reaction kReactions[] = {{"PIE_IN_FACE", 0, 3}, {"BOXING_GLOVE", 3, 5}, {"ELECTRIC_SHOCK", 8, 3}};
  constexpr int32_t FIRST_REACTION_SOUND = 2300608;
  constexpr int FOLLOW_UP_SITUATION = 1182;
  Shell* shell = GetShell();
  if (!shell || !m_poPlayer) return;
  const Reaction& reaction = kReactions[RandomNumber(3)];
  const CharacterRow& row = g_aCharacterRows[shell->FindCharacterRow(m_poPlayer->GetCharacterNumber())];
  for (const CharacterGesture& gesture : row.gestures) {
    if (gesture.view == 0) return;
    if (gesture.kind != GESTURE_REVENGE || std::strcmp(gesture.name, reaction.name) != 0) continue;
    const int variant = RandomNumber(gesture.variants);
    m_nLastEffectSound = FIRST_REACTION_SOUND + reaction.firstSound + RandomNumber(reaction.sounds);
    m_nLastFollowUp = withFollowUp ? FOLLOW_UP_SITUATION : -1;
    PlayGesture(gesture.view, variant, cueScript);
    return;
  }
}

void Character::PlayBlink(int variant, kivScript* cueScript) {
  m_nLastBlink = variant;
  if (cueScript) cueScript->Cue();
}
