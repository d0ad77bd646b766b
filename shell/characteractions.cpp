// What a seated figure is asked to do: an idle, a gesture, a revenge
// reaction or a line. Each starts by showing the figure again, which ends
// whatever ran before and lets the script that waited on it go on; a figure
// that cannot play the request lets its waiting script go on at once.
#include <cstring>

#include "kivlib/kivshell.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/characterpart.h"
#include "shell/characterscript.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/shellproducts.h"

namespace {

// The voice sample of the face creator speaks even with speech off.
constexpr int CHOOSE_VOICE_SITUATION = 6000;

// Without a script the answer is -1, which lies below the speaking range 6 to 13, so such a figure
// counts as silent.
int ScriptState(const Character& character) {
  CharacterScript* script = character.GetScript();
  return script ? script->GetNextState() : -1;
}

}  // namespace

// A null script is ignored here, so the callers pass on an optional cue script unchecked.
void Character::CueLater(kivScript* script, int ticks) {
  if (script) script->CueAfter(ticks);
}

// The range test relies on the order of the script's states. QUEUE comes just before
// BEFORE_SPEECH, so a line that is still queued counts for IsSpeaking but not here.
bool Character::IsTalking() const {
  const int state = ScriptState(*this);
  return state >= CharacterScript::BEFORE_SPEECH && state <= CharacterScript::END;
}

bool Character::IsSpeaking() const {
  const int state = ScriptState(*this);
  return state >= CharacterScript::QUEUE && state <= CharacterScript::END;
}

bool Character::IsGesturing() const { return ScriptState(*this) == CharacterScript::IDLE_FRAMES; }

bool Character::IsReacting() const {
  const int state = ScriptState(*this);
  return state == CharacterScript::REACTION_START || state == CharacterScript::GESTURE_FRAMES;
}

// Also resets the mouth mood, which a caller about to start a new line has to save first, as
// SayLine does.
void Character::StopTalking(bool cue) {
  m_nMouthMood = 0;
  // With m_bKeepSound set the sound plays on, but the figure lets go of its pointer either way, so
  // a later call can't stop it.
  if (m_poSpeechSound && !m_bKeepSound && KIVshell) KIVshell->StopSoundResource(m_poSpeechSound, cue);
  m_poSpeechSound = nullptr;
  CharacterScript* script = GetScript();
  if (!script) return;
  // The waiting script is let go before the figure's own script returns to WAIT. A new cue script
  // must therefore be set after this has run.
  script->ReleaseCueScript(cue);
  script->CueIn(CharacterScript::WAIT, 0);
}

// On false the cue script has already been dealt with, so the caller must simply return and not
// cue it again.
bool Character::CanAnimate(kivScript* cueScript, bool allowed) {
  if (!allowed || !m_poPlayer) {
    CueLater(cueScript, 0);
    return false;
  }
  // A computer shown as a portrait has no figure to move.
  if (!m_poPlayer->IsComputer() || !GetScript()) {
    // A person is refused quietly; a computer without a script gets here too and trips the
    // assertion.
    if (!m_poPlayer->IsHuman()) Assert("false", __FILE__, __LINE__);
    CueLater(cueScript, 0);
    return false;
  }
  return true;
}

void Character::PlayIdle(int index, kivScript* cueScript) {
  if (!CanAnimate(cueScript, m_bCanIdle)) return;
  // Show must come before SetCueScript: it ends the running action and releases the script waiting
  // on that one, which would otherwise be the new one.
  Show(true, 0);
  CharacterScript* script = GetScript();
  const CharacterRow* row = FindCharacterRowById(m_poPlayer->GetCharacterNumber());
  // Idles are numbered on from the figure's base view: with a base of 500, index 3 loads view 503.
  script->LoadFrames((row ? row->baseView : 0) + index);
  script->SetCueScript(cueScript);
  script->CueIn(CharacterScript::IDLE_FRAMES, 0);
}

// CanAnimate would turn a person away, so the checks are made here, and the base view comes from
// characterId instead of the player's own number.
void Character::PlayFaceIdle(int32_t characterId, int index, kivScript* cueScript) {
  CharacterScript* script = GetScript();
  Shell* shell = GetShell();
  if (!m_bCanIdle || !script || !shell) {
    CueLater(cueScript, 0);
    return;
  }
  Show(true, 0);
  script->LoadFrames(shell->GetCharacterViewNumber(characterId, true) + index);
  script->SetCueScript(cueScript);
  script->CueIn(CharacterScript::IDLE_FRAMES, 0);
}

void Character::PlayAnimation(int32_t view, int variant, kivScript* cueScript, int followUpSituation,
                              int32_t effectSound) {
  if (!CanAnimate(cueScript, m_bCanGesture)) return;
  Show(true, 0);
  CharacterScript* script = GetScript();
  // The frames come from the variant's own view (view 700, variant 2 loads 702), while SetGesture
  // gets the plain view.
  script->LoadFrames(view + variant);
  script->SetGesture(view, followUpSituation, effectSound);
  script->SetCueScript(cueScript);
  script->CueIn(CharacterScript::REACTION_START, 0);
}

void Character::SayLine(int32_t line, int situation, kivScript* cueScript, int cueValue, bool compressed) {
  // Noted before any check, so GetLastLine also reports lines that were then refused.
  m_nLastLine = line;
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  if (!shell || !m_poPlayer) return CueLater(cueScript, cueValue);
  // A running tutorial lets lines through with speech off, but only when the shell says it speaks
  // during tutorials.
  const bool tutorial = room && room->IsTutorialActive() && shell->SpeaksDuringTutorial();
  if (!shell->IsCharacterSpeechOn() && situation != CHOOSE_VOICE_SITUATION && !tutorial &&
      !shell->IsCharacterSilenced(m_poPlayer->GetCharacterNumber()))
    return CueLater(cueScript, cueValue);
  CharacterScript* script = GetScript();
  if ((m_poPlayer->IsHuman() && !CanSpeak()) || !script) {
    if (!script) Assert("false", __FILE__, __LINE__);
    return CueLater(cueScript, cueValue);
  }
  // Ending the previous line in Show sets the mood to 0, so the mood chosen for this line is
  // carried across the call.
  const int mood = m_nMouthMood;
  Show(true, 0);
  m_nMouthMood = mood;
  std::vector<CdsFrame> frames;
  // A failed load alone doesn't drop the line, which is then queued with whatever frames holds. It
  // is given up only when the resource also exceeds CDS_MAX_BYTES, and by then Show has already
  // ended the earlier action.
  if (!LoadCdsFrames(line, frames) && CdsResourceSize(line) > CDS_MAX_BYTES) return CueLater(cueScript, cueValue);
  script->SetFrames(std::move(frames));
  script->SetLine(line, compressed);
  script->SetCueScript(cueScript);
  script->CueIn(CharacterScript::QUEUE, 0);
}

void Character::PlayGesture(int32_t gesture, int variant, kivScript* cueScript) {
  m_nLastGesture = gesture;
  m_nLastGestureVariant = variant;
  // The -1 and 0 mean no follow-up line and no effect sound.
  PlayAnimation(gesture, variant, cueScript, -1, 0);
}

void Character::PlayBlink(int variant, kivScript* cueScript) {
  m_nLastBlink = variant;
  PlayIdle(variant, cueScript);
}

int32_t Character::FindGesture(const char* name) const {
  const CharacterRow* row = m_poPlayer && name ? FindCharacterRowById(m_poPlayer->GetCharacterNumber()) : nullptr;
  if (!row) return 0;
  for (const CharacterGesture& gesture : row->gestures) {
    // A view of 0 ends the gesture list; entries behind it are not looked at.
    if (gesture.view == 0) break;
    if (std::strcmp(gesture.name, name) == 0) return gesture.view;
  }
  return 0;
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
  if (!m_poPlayer) return;
  // The reaction is drawn before the figure's gestures are searched. The 3 must match the number
  // of entries in kReactions.
  const Reaction& reaction = kReactions[RandomNumber(3)];
  const CharacterRow* row = FindCharacterRowById(m_poPlayer->GetCharacterNumber());
  if (!row) return;
  for (const CharacterGesture& gesture : row->gestures) {
    if (gesture.view == 0) return;
    // The name alone isn't enough: a gesture of another kind with the same name is passed over.
    if (gesture.kind != GESTURE_REVENGE || std::strcmp(gesture.name, reaction.name) != 0) continue;
    const int variant = RandomNumber(gesture.variants);
    // For the glove this gives 2300608 + 3 + 0 to 4, so 2300611 to 2300615.
    m_nLastEffectSound = FIRST_REACTION_SOUND + reaction.firstSound + RandomNumber(reaction.sounds);
    m_nLastFollowUp = withFollowUp ? FOLLOW_UP_SITUATION : -1;
    m_nLastGesture = gesture.view;
    m_nLastGestureVariant = variant;
    PlayAnimation(gesture.view, variant, cueScript, m_nLastFollowUp, m_nLastEffectSound);
    return;
  }
}
