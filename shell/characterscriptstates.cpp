// The states of a seated figure's script: waiting, idling, gesturing, and
// speaking a line in four steps (the queue, a lead-in, the sound with its
// lips, a lead-out). Ticks are 1/60 s; "at once" is the next step.
#include <utility>

#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "kivlib/platform/soundmanager.h"
#include "shell/character.h"
#include "shell/characterpart.h"
#include "shell/characterscript.h"
#include "shell/facecreator.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/shellproducts.h"

namespace {

constexpr int SITUATION_VIEWER_ROOM = 1003;
// Both the shortest pause and the width of the random part: the sum runs from 180 to 359 ticks,
// three to just under six seconds.
constexpr int WAIT_TICKS = 180;
constexpr int HIDDEN_WAIT_TICKS = 500;
constexpr int GESTURE_CHANCE = 30;
constexpr int IDLE_CHANCE = 4;
constexpr int FACE_IDLE_FIGURE = 13;
constexpr int WHAPPED_SITUATION = 1078;
// Figure 30 turns to view 2203102 around its lines; figure 2 plays a lead-in
// view (2200403 + first cel / 32) when its first cel is 32 or more.
constexpr int32_t TURNING_FIGURE = 30;
constexpr int32_t TURNING_VIEW = 2203102;
constexpr int32_t LEAD_IN_FIGURE = 2;
constexpr int32_t LEAD_IN_VIEW = 2200403;
constexpr int LEAD_IN_CEL = 32;
constexpr int LEAD_STEP_TICKS = 3;
constexpr int SPEAK_VIEW_POLL_TICKS = 2;
constexpr int BLOCKED_RETRY_TICKS = 30;

uint32_t NowMs() { return gApp && gApp->m_poTimer ? gApp->m_poTimer->GetMilliseconds() : 0; }

}  // namespace

CharacterScript::CharacterScript(Character* owner) : m_poOwner(owner) {}

CharacterScript::~CharacterScript() = default;

// The frame index goes back to 0 even when loading fails; the frame list is then empty, and the
// states that play frames end at their first step.
bool CharacterScript::LoadFrames(int32_t resource) {
  m_nFrame = 0;
  return LoadCdsFrames(resource, m_oFrames);
}

void CharacterScript::SetFrames(std::vector<CdsFrame> frames) {
  m_oFrames = std::move(frames);
  m_nFrame = 0;
}

// The field is cleared before the cue, so a new waiting script stored as a result of the cue is
// not wiped out.
void CharacterScript::ReleaseCueScript(bool cue) {
  kivScript* waiting = m_poCueScript;
  m_poCueScript = nullptr;
  if (cue && waiting) waiting->CueAfter(0);
}

// False without an owner or player, for an empty seat, and for a figure on the main plane while
// the room shows no figures.
bool CharacterScript::MayRun() const {
  Player* player = m_poOwner ? m_poOwner->GetPlayer() : nullptr;
  if (!player || player->IsEmpty()) return false;
  // A room that shows no figures holds them still, except the previews the
  // settings and face dialogs draw on their own planes.
  Room* room = GetCurrentRoom();
  const bool onTable = KIVshell && m_poOwner->GetPlane() == KIVshell->pMainPlane;
  return !(room && !room->ShowsCharacters() && onTable);
}

void CharacterScript::DoState() {
  if (!MayRun()) {
    Player* player = m_poOwner ? m_poOwner->GetPlayer() : nullptr;
    // The same state is tried again every half second with its frame index untouched, so the
    // figure resumes where it was held. An empty seat gets no cue, and its script rests until
    // something else cues it.
    if (player && !player->IsEmpty()) CueIn(GetState(), BLOCKED_RETRY_TICKS);
    return;
  }
  switch (GetState()) {
    case WAIT: return Wait();
    case IDLE: return Idle();
    case IDLE_FRAMES: return IdleFrames();
    case GESTURE: return Gesture();
    case REACTION_START: return ReactionStart();
    case GESTURE_FRAMES: return GestureFrames();
    case QUEUE: return Queue();
    case BEFORE_SPEECH: return BeforeSpeech();
    case LEAD_IN: return LeadIn();
    case SOUND: return StartSound();
    case LIPS: return Lips();
    case AFTER_SPEECH: return AfterSpeech();
    case LEAD_OUT: return LeadOut();
    case END: return EndSpeech();
    case PORTRAIT_IDLE: return PortraitIdle();
    case PORTRAIT_FRAMES: return PortraitFrames();
    default: return;
  }
}

// A hidden figure only looks again after 500 ticks. Otherwise a computer character gestures about
// once in 30 passes, provided chattiness is above 0, and the remaining passes lead to an idle.
void CharacterScript::Wait() {
  Player* player = m_poOwner->GetPlayer();
  Shell* shell = GetShell();
  if ((KIVshell && KIVshell->GetCurRoom() == SITUATION_VIEWER_ROOM) || m_poOwner->IsHidden())
    return CueIn(WAIT, HIDDEN_WAIT_TICKS);
  if (player->IsComputer() && RandomNumber(GESTURE_CHANCE) == 0 && shell && shell->GetCharacterChattiness() > 0)
    return CueIn(GESTURE, 0);
  CueIn(IDLE, WAIT_TICKS + RandomNumber(WAIT_TICKS));
}

// The created face is tested first because it also counts as a person, and would otherwise be sent
// to the portrait states. It borrows the idles of figure 13.
void CharacterScript::Idle() {
  Player* player = m_poOwner->GetPlayer();
  if (player->GetType() == PLAYER_FACE) {
    const CharacterRow* row = FindCharacterRowById(FACE_IDLE_FIGURE);
    const int index = RandomNumber(IDLE_CHANCE) == 0 && row ? RandomNumber(row->idles) : 0;
    return m_poOwner->PlayFaceIdle(FACE_IDLE_FIGURE, index, nullptr);
  }
  // This pause comes on top of the one in Wait, so a portrait that came from there rests 360 to
  // 718 ticks between idles.
  if (player->IsHuman()) return CueIn(PORTRAIT_IDLE, WAIT_TICKS + RandomNumber(WAIT_TICKS));
  const CharacterRow* row = FindCharacterRowById(player->GetCharacterNumber());
  // Idle 0 is the usual one. The one-in-four draw covers all idles, 0 included: with 5 idles,
  // number 0 comes up 3/4 + 1/20, or 80% of the time.
  const int index = RandomNumber(IDLE_CHANCE) == 0 && row ? RandomNumber(row->idles) : 0;
  m_poOwner->PlayIdle(index, nullptr);
}

void CharacterScript::IdleFrames() {
  Player* player = m_poOwner->GetPlayer();
  if (m_nFrame >= static_cast<int>(m_oFrames.size())) {
    // Show ends what was running, so the next state is cued after it, not before.
    m_poOwner->Show(true, 0);
    return CueIn(WAIT, 0);
  }
  // The index moves on here already, so at the next step it names the frame to show then.
  const CdsFrame frame = m_oFrames[static_cast<size_t>(m_nFrame++)];
  if (player->IsComputer()) {
    const int32_t view = m_poOwner->GetFigureView();
    CharacterPart* head = m_poOwner->GetHead();
    CharacterPart* body = m_poOwner->GetBody();
    head->SetView(view);
    // Head and body share one view: the head holds its last cel while the body runs through the
    // frames.
    head->SetCel(head->GetLastCel());
    body->SetView(view);
    body->SetCel(frame.cel);
    body->Show();
  } else if (player->GetType() != PLAYER_FACE) {
    // Only a created face moves its mouth to an idle; the script stops.
    Assert("false", __FILE__, __LINE__);
    return;
  } else if (FaceCreatorFace* face = m_poOwner->GetFace()) {
    face->SetMouthShape(frame.cel, m_poOwner->GetMouthMood());
  }
  CueIn(IDLE_FRAMES, frame.ticks);
}

// Counts the ordinary gestures at the front of the row and draws one of them. The count stops at
// the first entry of another kind or with view 0, so an ordinary gesture placed after such an
// entry is never drawn.
void CharacterScript::Gesture() {
  const CharacterRow* row = FindCharacterRowById(m_poOwner->GetPlayer()->GetCharacterNumber());
  int ordinary = 0;
  while (row && ordinary < CharacterRow::MAX_GESTURES && row->gestures[ordinary].view != 0 &&
         row->gestures[ordinary].kind == GESTURE_ORDINARY)
    ++ordinary;
  // Also keeps the draw below from being asked for a number under 0 choices.
  if (ordinary == 0) return CueIn(WAIT, 0);
  const CharacterGesture& gesture = row->gestures[RandomNumber(ordinary)];
  m_poOwner->PlayAnimation(gesture.view, RandomNumber(gesture.variants), nullptr, -1, 0);
}

// The follow-up situation is only tested here, not cleared, because GestureFrames still needs it
// to choose the line spoken after the gesture.
void CharacterScript::ReactionStart() {
  Shell* shell = GetShell();
  const int32_t id = m_poOwner->GetPlayer()->GetCharacterNumber();
  // The figure's cry as the gag lands, without lips.
  if (m_nFollowUp != -1 && shell && shell->HasAnyLine(id, WHAPPED_SITUATION)) {
    const int32_t line = shell->ChooseLine(id, WHAPPED_SITUATION);
    if (line >= 0) shell->PlayOggSound(line, nullptr, true, 11, true, 1.0f, m_poOwner->GetPan(), nullptr);
  }
  CueIn(GESTURE_FRAMES, 0);
}

void CharacterScript::GestureFrames() {
  Shell* shell = GetShell();
  Player* player = m_poOwner->GetPlayer();
  if (m_nFrame >= static_cast<int>(m_oFrames.size())) {
    const int situation = m_nFollowUp;
    // Cleared before SayLine starts the script on something new, so that one gesture leads to one
    // follow-up line at most.
    m_nFollowUp = -1;
    const int32_t id = player->GetCharacterNumber();
    if (situation != -1 && shell && shell->HasAnyLine(id, situation))
      return m_poOwner->SayLine(shell->ChooseLine(id, situation), -1, nullptr, 0, true);
    m_poOwner->Show(true, 0);
    return CueIn(IDLE, 0);
  }
  const bool first = m_nFrame == 0;
  const CdsFrame frame = m_oFrames[static_cast<size_t>(m_nFrame++)];
  const CharacterRow* row = FindCharacterRowById(player->GetCharacterNumber());
  // Variant 1 figures have a second view, numbered one higher, for the side that is not drawn as
  // left.
  const bool mirrored = row && row->variant == 1 && !m_poOwner->IsDrawnAsLeftSide();
  CharacterPart* head = m_poOwner->GetHead();
  head->SetView(m_nGestureView + (mirrored ? 1 : 0));
  head->SetCel(frame.cel);
  // The head layer draws the whole gesture, so the body must not show beside it.
  m_poOwner->GetBody()->Hide();
  if (first && m_nEffectSound != 0 && shell && shell->IsSoundOn()) {
    shell->PlayOggSound(m_nEffectSound, nullptr, false, 5, true, 1.0f, 0.5f, nullptr);
    // Zeroed once played, so the effect belongs to this gesture alone.
    m_nEffectSound = 0;
  }
  CueIn(GESTURE_FRAMES, frame.ticks);
}

// Gathers the seated figures, this one included, and asks MustWaitToSpeak, which skips the own
// seat. While the answer is to wait, it asks again every tick.
void CharacterScript::Queue() {
  Shell* shell = GetShell();
  Player* me = m_poOwner->GetPlayer();
  std::vector<QueuedFigure> figures;
  for (int seat = 0; shell && seat < shell->GetNumSeats(); ++seat) {
    Player* player = shell->GetPlayer(seat);
    Character* figure = player && !player->IsEmpty() ? player->GetCharacter() : nullptr;
    CharacterScript* script = figure ? figure->GetScript() : nullptr;
    // The next state is taken so that a figure already cued to BEFORE_SPEECH counts as talking
    // before that state has run; otherwise two could leave the queue together.
    if (script) figures.push_back({seat, player->IsHuman(), script->GetNextState()});
  }
  const QueuedFigure self{me->GetSeat(), me->IsHuman(), QUEUE};
  if (MustWaitToSpeak(self, figures)) return CueIn(QUEUE, 1);
  CueIn(BEFORE_SPEECH, 0);
}

// The division is whole: a first cel of 32 to 63 gives view 2200404, 64 to 95 gives 2200405. It
// reads frame 0 whatever the current index, so the lead-in and the lead-out get the same view.
int32_t CharacterScript::LeadInView() const {
  if (m_poOwner->GetPlayer()->GetCharacterNumber() != LEAD_IN_FIGURE || m_oFrames.empty() ||
      m_oFrames[0].cel < LEAD_IN_CEL)
    return 0;
  return LEAD_IN_VIEW + m_oFrames[0].cel / LEAD_IN_CEL;
}

void CharacterScript::BeforeSpeech() {
  CharacterPart* head = m_poOwner->GetHead();
  if (m_poOwner->GetPlayer()->GetCharacterNumber() == TURNING_FIGURE) {
    head->SetView(TURNING_VIEW);
    m_poOwner->GetBody()->Hide();
    return CueIn(SOUND, LEAD_STEP_TICKS);
  }
  if (const int32_t view = LeadInView()) {
    head->SetView(view);
    head->SetCel(0);
    m_poOwner->GetBody()->Hide();
    return CueIn(LEAD_IN, LEAD_STEP_TICKS);
  }
  CueIn(SOUND, 0);
}

// Steps the head up to the view's last cel, 3 ticks each. BeforeSpeech has already shown cel 0, so
// a view with 5 cels takes 15 ticks, a quarter of a second, before the sound starts.
void CharacterScript::LeadIn() {
  CharacterPart* head = m_poOwner->GetHead();
  if (head->GetCel() < head->GetLastCel()) {
    head->SetCel(head->GetCel() + 1);
    return CueIn(LEAD_IN, LEAD_STEP_TICKS);
  }
  CueIn(SOUND, 0);
}

void CharacterScript::StartSound() {
  Resource* sound = nullptr;
  const int length = KIVshell ? KIVshell->PlayOggSound(m_nLine, nullptr, m_bCompressed, 11, true, 1.0f,
                                                       m_poOwner->GetPan(), &sound)
                              : 0;
  m_poOwner->SetSpeechSound(sound);
  // A line without mouth frames skips the lips and goes to END once the sound's length has passed.
  if (m_oFrames.empty()) return CueIn(END, length);
  // Without a sound device the lips keep their own time, so the line still
  // lasts as long as it would have sounded.
  m_bClockTimed = sound == nullptr;
  m_poOwner->SetSpeechStartMs(NowMs());
  if (const int32_t speakView = m_poOwner->GetSpeakView()) {
    CharacterPart* head = m_poOwner->GetHead();
    head->SetView(speakView + (m_poOwner->IsDrawnAsLeftSide() ? 0 : 1));
    // The head runs its own cycle while Lips moves the body. The cycle cues no script when it
    // ends, so Lips has to look for its end itself. Both sides use the same frame data; only the
    // view differs.
    head->SetCycle(new CharacterAnimationCycle(m_poOwner, speakView, 0, nullptr));
  }
  CueIn(LIPS, 0);
}

// By the clock this stays true, so only running out of frames ends the lips.
bool CharacterScript::SoundGoesOn() const {
  return m_bClockTimed || (KIVshell && KIVshell->IsSoundResourcePlaying(m_poOwner->GetSpeechSound()));
}

uint32_t CharacterScript::SoundElapsedMs() const {
  // Unsigned subtraction gives the right span even when the millisecond counter wraps past zero in
  // the middle of a line.
  if (m_bClockTimed) return NowMs() - m_poOwner->GetSpeechStartMs();
  VSoundManager* sound = kivShell::SoundManager();
  const int channel = sound ? sound->FindChannelOfResource(m_poOwner->GetSpeechSound()) : -1;
  // A sound found on no channel counts as still at its start, so the lips wait rather than run
  // ahead.
  return channel == -1 ? 0 : static_cast<uint32_t>(sound->GetChannelElapsedTime(channel));
}

// Shows one mouth frame per step and cues itself for the next. It ends when the frames run out or
// the sound stops, whichever comes first.
void CharacterScript::Lips() {
  CharacterPart* head = m_poOwner->GetHead();
  CharacterPart* body = m_poOwner->GetBody();
  if (m_nFrame >= static_cast<int>(m_oFrames.size()) || !SoundGoesOn()) {
    // The head's speaking animation may outlast the lips; it is allowed to finish before the
    // figure moves on.
    if (m_poOwner->GetSpeakView() && head->GetCycle()) return CueIn(LIPS, SPEAK_VIEW_POLL_TICKS);
    return CueIn(AFTER_SPEECH, 0);
  }
  Player* player = m_poOwner->GetPlayer();
  const CdsFrame frame = m_oFrames[static_cast<size_t>(m_nFrame)];
  if (player->IsHuman()) {
    // Only a created face speaks; its mouth takes the frame's shape.
    if (!m_poOwner->CanSpeak() || player->GetType() != PLAYER_FACE) {
      Assert("false", __FILE__, __LINE__);
      return;
    }
    if (FaceCreatorFace* face = m_poOwner->GetFace()) face->SetMouthShape(frame.cel, m_poOwner->GetMouthMood());
  } else if (const int32_t speakView = m_poOwner->GetSpeakView()) {
    body->SetView(speakView + (m_poOwner->IsDrawnAsLeftSide() ? 0 : 1));
    body->SetCel(frame.cel);
    body->Show();
  } else {
    const int32_t view = m_poOwner->GetFigureView();
    head->SetView(view);
    head->SetCel(head->GetLastCel());
    body->SetView(view);
    body->SetCel(frame.cel);
    body->Show();
  }
  // Added up from the first frame each time, so a delay at one frame is corrected at the next
  // instead of building up. With durations 5, 7 and 4, the third frame is due at 12 ticks, or 200
  // ms.
  int expected = 0;
  for (int i = 0; i < m_nFrame; ++i) expected += m_oFrames[static_cast<size_t>(i)].ticks;
  const LipSyncTiming timing = LipSyncStep(SoundElapsedMs(), expected, frame.ticks);
  CueIn(LIPS, timing.delay);
  // The index must move before Cue, which asks for the next frame at once; otherwise the late
  // frame would be shown again.
  ++m_nFrame;
  if (timing.late) Cue();
}

void CharacterScript::AfterSpeech() {
  // Cleared so that the next line does not take over this line's speaking view.
  m_poOwner->SetSpeakView(0);
  CharacterPart* head = m_poOwner->GetHead();
  if (m_poOwner->GetPlayer()->GetCharacterNumber() == TURNING_FIGURE) {
    head->SetView(TURNING_VIEW);
    m_poOwner->GetBody()->Hide();
    return CueIn(END, LEAD_STEP_TICKS);
  }
  if (const int32_t view = LeadInView()) {
    head->SetView(view);
    head->SetCel(head->GetLastCel());
    m_poOwner->GetBody()->Hide();
    return CueIn(LEAD_OUT, LEAD_STEP_TICKS);
  }
  CueIn(END, 0);
}

// Plays the lead-in backwards: AfterSpeech has set the last cel, and this steps down to cel 0,
// which also stays 3 ticks.
void CharacterScript::LeadOut() {
  CharacterPart* head = m_poOwner->GetHead();
  if (head->GetCel() > 0) {
    head->SetCel(head->GetCel() - 1);
    return CueIn(LEAD_OUT, LEAD_STEP_TICKS);
  }
  CueIn(END, 0);
}

void CharacterScript::EndSpeech() {
  // The sound may still ring out its last syllable.
  m_poOwner->SetKeepSound(true);
  m_poOwner->Show(true, 0);
  // The flag covers just the Show call above; left on, it would also apply to later ones.
  m_poOwner->SetKeepSound(false);
  CueIn(IDLE, 0);
}

void CharacterScript::PortraitIdle() {
  // The list is empty for portraits that never move; PortraitFrames then finds nothing to play and
  // returns to WAIT at once.
  m_oFrames = PortraitIdleFrames(m_poOwner->GetBody()->GetView(), RandomNumber);
  m_nFrame = 0;
  CueIn(PORTRAIT_FRAMES, 0);
}

void CharacterScript::PortraitFrames() {
  if (m_nFrame >= static_cast<int>(m_oFrames.size())) {
    m_poOwner->Show(true, 0);
    return CueIn(WAIT, 0);
  }
  const CdsFrame frame = m_oFrames[static_cast<size_t>(m_nFrame++)];
  // A portrait is moved through its body layer alone; the head is left as it is.
  m_poOwner->GetBody()->SetCel(frame.cel);
  CueIn(PORTRAIT_FRAMES, frame.ticks);
}
