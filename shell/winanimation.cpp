/*
 * Plays the celebration shown when somebody wins: a table row gives the view, place, pace and
 * sound, and Play sets the animation up from it and starts a fresh WinAnimationScript. From then
 * on the script is driven by cues, and DoState passes each one to the method for the animation's
 * view, which does one step and arranges the next. The steps reach their pictures by index in the
 * animation's part list, so the order in which parts are added matters. The final state asks the
 * animation to end, through the current room if that room owns it, and Stop then clears up and
 * cues the script that was waiting for the celebration.
 */
#include "shell/winanimation.h"

#include <algorithm>

#include "kivlib/kivcycle.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/services.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"

namespace {

// The main view's priority: the overlay goes one below or one above it and the winner's name one
// above, while parts added by the script bring priorities of their own.
constexpr int kPriority = 2000;
constexpr int kNameFont = 70;

// Each row holds view, x, y, ticks per cel and sound. The view number, not the row's position,
// decides which states run, and a sound of 0 is for animations whose states name their sounds
// themselves.
const WinAnimationVariant kVariants[WIN_ANIMATION_VARIANTS] = {
    {2400015, 200, 163, 15, 8001}, {2400010, 224, 100, 8, 8004}, {2400013, 261, 87, 8, 8004},
    {2400004, 80, 60, 4, 8007},    {2400098, 0, 0, 8, 8012},     {2400032, 80, 60, 8, 8005},
    {2400042, 80, 60, 15, 0},      {2400094, 80, 60, 8, 8023},   {2400048, 80, 60, 8, 8022},
    {2400100, 80, 60, 8, 0},       {2400054, 80, 60, 8, 0},      {2400058, 80, 60, 8, 0},
    {2400060, 80, 60, 8, 0},       {2400069, 80, 60, 8, 8041}};

// The pictures and sounds an animation with steps of its own loads before
// every state, so that nothing stalls in the middle of a beat.
// The slides' rings are the program's own frames (the card games' are
// numbered apart from the casino's), so they are ranges of their own.
struct Preload {
  // Both ends of a range are loaded, so equal ends mean a single resource. The default of 0 to -1
  // is an empty range: the loading loop ends before its first pass.
  int firstView, lastView, firstSound, lastSound;
  int moreViews[2][2] = {{0, -1}, {0, -1}};
};
// Views that come from the set move with it, so their ranges are worked out from the set: a stage
// view of 2400094 gives 2400094 to 2400097. False means the view runs the standard states and
// loads nothing ahead.
bool PreloadFor(const WinAnimationSet& set, int view, Preload& out) {
  if (view == 2400032) out = {2400032, 2400033, 8019, 8021};
  else if (view == 2400042)
    out = {2400034, 2400037, 8014, 8018, {{2400042, 2400043}, {set.firstRingView, set.firstRingView + 3}}};
  else if (view == set.stageView) out = {view, view + 3, 8023, 8024};
  else if (view == 2400048) out = {2400048, 2400048, 8022, 8022};
  else if (view == set.bloomView) out = {view, view + 4, 8025, 8028};
  else if (view == 2400054) out = {2400054, 2400057, 8029, 8033};
  else if (view == 2400058) out = {2400058, 2400059, 8037, 8040};
  else if (view == 2400060) out = {2400060, 2400068, 8034, 8036};
  else if (view == 2400069) out = {2400069, 2400093, 8041, 8041};
  else return false;
  return true;
}

// The values are matched to the fields by position, so a field added or moved in WinAnimationSet
// has to be added or moved here too.
const WinAnimationSet kCardGames = {kVariants,
                                    WIN_ANIMATION_VARIANTS,
                                    0,
                                    0,
                                    kNameFont,
                                    338,
                                    412,
                                    340,
                                    280,
                                    80,
                                    60,
                                    2400098,
                                    2400099,
                                    2400094,
                                    2400100,
                                    2400105,
                                    {0, 0, -103, 103},
                                    {209, -103, 0, 0},
                                    6,
                                    true,
                                    600,
                                    200,
                                    160};

// The program's own set; none: the card games'.
const WinAnimationSet* g_poProductSet = nullptr;

// Moves to a place on the stage.
void MoveTo(const WinAnimation& a, kivActor* actor, kivScript* cue, int x, int y) {
  // The cue script, if given, is woken on arrival. Without an actor no motion is made and no cue
  // comes, so a state that waits for the arrival must go on by time when its actor is missing.
  if (actor) actor->SetMotion(new kivMotionTo(cue, a.X(x), a.Y(y), false));
}

void Pace(kivActor* actor, int ticksPerStep, int stepSize) {
  if (!actor) return;
  actor->SetTicksPerStep(ticksPerStep);
  actor->SetStepSize(stepSize);
}

// Takes over the cycle in either case: callers make it in the call itself, so it is deleted here
// when there is no prop to give it to.
void ShowCycling(kivProp* prop, kivCycle* cycle) {
  if (!prop) {
    delete cycle;
    return;
  }
  prop->Show();
  prop->SetCycle(cycle);
}

// Parts are kept as props. The result is null both for a missing part and for one that is a plain
// prop, so callers test it once for both.
kivActor* Actor(kivProp* prop) { return dynamic_cast<kivActor*>(prop); }

// The last state of the variants that stop their own sounds.
void EndSilently(WinAnimation& a) {
  // The sounds stop before End, since ending hands control on to the room or the owner.
  if (KIVshell) KIVshell->StopAllSounds(false);
  a.End();
}

}  // namespace

const WinAnimationSet& WinAnimationSet::CardGames() { return kCardGames; }

const WinAnimationSet& WinAnimationSet::Product() { return g_poProductSet ? *g_poProductSet : kCardGames; }

// Only the pointer is kept, so the set must live as long as it may be used. Null goes back to the
// card games' set.
void WinAnimationSet::SetProduct(const WinAnimationSet* set) { g_poProductSet = set; }

// An index out of range is moved to the nearest row: in a set of 14, -1 gives row 0 and 14 gives
// row 13. Play treats such an index differently and draws a random row.
const WinAnimationVariant& GetWinAnimationVariant(int variant) {
  const WinAnimationSet& set = WinAnimationSet::Product();
  return set.variants[std::clamp(variant, 0, set.count - 1)];
}

// ---------------------------------------------------------------------------
// The room owns the animation: a room change must not delete it as a
// feature nobody set up.
WinAnimation::WinAnimation() { pendingFeatures.Delete(this); }

// Frees the running script, the parts and the script kept back by Stop. The owner is not cued from
// here; that happens in Stop.
WinAnimation::~WinAnimation() {
  SetScript(nullptr);
  SetCycle(nullptr);
  DeleteParts();
  delete m_poEndedScript;
  m_poEndedScript = nullptr;
  if (KIVshell && kivShell::SoundManager()) KIVshell->StopAllSounds(false);
}

void WinAnimation::CelChanged() {}

// Begins a celebration for the player in the seat; the owner is cued when it stops. It frees the
// script kept back by the last Stop, so it must not be called from inside that script.
void WinAnimation::Play(kivScript* owner, int seat, int variant) {
  delete m_poEndedScript;
  m_poEndedScript = nullptr;
  DeleteParts();
  m_bPlaying = true;
  // The set is taken once for the whole run, so the row, the parts and the later states agree with
  // each other.
  m_poSet = &WinAnimationSet::Product();
  const WinAnimationSet& set = *m_poSet;
  // Any number outside the table, such as -1, asks for a random variant.
  if (variant < 0 || variant >= set.count) variant = RandomNumber(set.count);
  m_nVariant = variant;
  const WinAnimationVariant& row = set.variants[variant];
  m_nSound = row.sound;
  SetTicksPerCel(row.ticksPerCel);
  m_poOwner = owner;
  // Cleared first, so that a seat without a player shows an empty name and not the last winner's.
  m_szWinner.clear();
  if (Shell* shell = GetShell())
    if (Player* player = shell->GetPlayer(seat)) m_szWinner = player->GetName();

  // The main view starts hidden, and animations built from parts leave it so. Its view number is
  // still needed, because DoState chooses the states by it.
  SetViewAndInit(row.view, row.x, row.y, kPriority, -1);
  Hide();
  SetCel(0);
  // An earlier run may have faded this view down to 5, so full opacity has to be restored.
  SetAlpha(255);
  // Without its picture there is nothing to celebrate with: the game goes
  // on at once rather than wait over an unchanged table.
  if (!GetImage()) {
    DebugPrintf("The win animation's picture %d is missing\n", row.view);
    Stop();
    return;
  }

  // Two variants need a second picture: the dusk one gets a still picture behind the main view, at
  // priority 1999, and the once view gets a companion in front, at 2001, that runs through once.
  const bool dusk = row.view == 2400004;
  if (dusk || row.view == set.onceView) {
    m_poOverlay = MakeWidgetPart(new kivProp);
    m_poOverlay->SetPlane(m_poPlane);
    m_poOverlay->SetViewAndInit(dusk ? 2400003 : set.onceCompanion, dusk ? set.duskX : 0, dusk ? set.duskY : 0,
                                kPriority - 1, -1);
    m_poOverlay->Show();
    if (!dusk) {
      m_poOverlay->SetPriority(kPriority + 1);
      m_poOverlay->SetCycle(new kivCycleForwardToEnd);
    }
  }
  // View 2400013 shows the winner's name from the start. For 2400010 the text is made now but
  // stays hidden until the standard states reach state 1.
  if (row.view == 2400010 || row.view == 2400013) {
    m_poNameText = MakeWidgetPart(new kivText);
    m_poNameText->SetPlane(m_poPlane);
    const bool atOnce = row.view == 2400013;
    m_poNameText->Init("", set.nameFont, 130, 15, atOnce ? set.nameAtOnceX : set.nameLaterX,
                       atOnce ? set.nameAtOnceY : set.nameLaterY, kPriority + 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
    m_poNameText->SetTextFit(m_szWinner.c_str());
    if (atOnce)
      m_poNameText->Show();
    else
      m_poNameText->Hide();
    Show();
  }
  // The script comes last, so that its first state finds the view, sound, overlay and name ready.
  SetScript(new WinAnimationScript);
}

// Ends the run whether the script finished, the game cut it short or the picture was missing. A
// second call is harmless to the owner and the music, as both are forgotten once served.
void WinAnimation::Stop() {
  Hide();
  // Without this the cycle could still cue the script that is about to be set aside.
  SetCycle(nullptr);
  // The script may be the one asking to stop: it lives until the next play.
  if (m_poScript) {
    // At most one ended script is kept, so the one before it is freed here. The running one is
    // detached, not deleted, because its DoState may be further up the call stack.
    delete m_poEndedScript;
    m_poEndedScript = m_poScript;
    m_poScript = nullptr;
  }
  Shell* shell = GetShell();
  // -1 stands for no song to resume. It is set again afterwards so that the song is resumed once
  // only.
  if (m_nResumeSong != -1 && shell && shell->IsMusicOn()) shell->ResumeMusic(m_nResumeSong);
  m_nResumeSong = -1;
  DeleteParts();
  // The owner is cleared before it is cued, so that one Play gives it one cue however often Stop
  // is called.
  if (kivScript* owner = m_poOwner) {
    m_poOwner = nullptr;
    owner->CueAfter(0);
  }
  m_bPlaying = false;
}

// Adds at the end of the part list, so the number a state passes to GetPart is the order of these
// calls. The animation owns the actor and deletes it in DeleteParts; callers must not keep the
// pointer beyond that. The place is used as given, so stage places go through X and Y first.
kivActor* WinAnimation::AddActor(int view, int x, int y, int priority, bool shown) {
  auto* actor = MakeWidgetPart(new kivActor);
  actor->SetPlane(m_poPlane);
  actor->SetViewAndInit(view, x, y, priority, -1);
  if (shown)
    actor->Show();
  else
    actor->Hide();
  m_aParts.push_back(actor);
  return actor;
}

// The same for a picture that stays where it is. It shares the list and its numbering with the
// actors.
kivProp* WinAnimation::AddProp(int view, int x, int y, int priority, bool shown) {
  auto* prop = MakeWidgetPart(new kivProp);
  prop->SetPlane(m_poPlane);
  prop->SetViewAndInit(view, x, y, priority, -1);
  if (shown)
    prop->Show();
  else
    prop->Hide();
  m_aParts.push_back(prop);
  return prop;
}

void WinAnimation::PlaySound(int sound) {
  // Numbers of 0 or less play nothing, so a row without a sound needs no test in the states.
  if (sound > 0 && KIVshell) KIVshell->PlayOggSound(sound, nullptr, true, 5, true, 1.0f, 0.5f, nullptr);
}

// A room that owns this animation is told, so that it can do its own part of the ending; otherwise
// the animation stops itself. The script's parts may be gone afterwards, so states call this as
// their last act.
void WinAnimation::End() {
  if (Room* room = GetCurrentRoom(); room && room->GetWinAnimation() == this)
    room->EndWinAnimation(false);
  else
    Stop();
}

// The pointers and the list are emptied too, because Play, Stop and the destructor each call this
// and one may follow another.
void WinAnimation::DeleteParts() {
  delete m_poOverlay;
  m_poOverlay = nullptr;
  delete m_poNameText;
  m_poNameText = nullptr;
  for (kivProp* part : m_aParts) delete part;
  m_aParts.clear();
}

// ---------------------------------------------------------------------------
WinAnimation* WinAnimationScript::Animation() const { return dynamic_cast<WinAnimation*>(GetClient()); }

// Runs once per cue. A cue that arrives when the animation is no longer playing is dropped here,
// before any part is touched.
void WinAnimationScript::DoState() {
  WinAnimation* a = Animation();
  if (!a || !a->IsPlaying()) return;
  const WinAnimationSet& set = a->Set();
  if (Preload load{}; PreloadFor(set, a->GetView(), load)) {
    if (gApp && gApp->m_poResourceManager) {
      for (int view = load.firstView; view <= load.lastView; ++view)
        gApp->m_poResourceManager->PreloadResource(RT_TEX, view);
      for (const auto& range : load.moreViews)
        for (int view = range[0]; view <= range[1]; ++view)
          gApp->m_poResourceManager->PreloadResource(RT_TEX, view);
      for (int sound = load.firstSound; sound <= load.lastSound; ++sound)
        gApp->m_poResourceManager->PreloadResource(RT_OGG, sound);
    }
  }
  const int view = a->GetView();
  // The set's own views are known only at run time and cannot be case labels, so they are compared
  // before the switch.
  if (view == set.stageView)
    Stage(*a);
  else if (view == set.bloomView)
    Bloom(*a);
  else
    switch (view) {
      case 2400032: Rocket(*a); break;
      case 2400042: Slides(*a); break;
      case 2400048: Walker(*a); break;
      case 2400054: Parade(*a); break;
      case 2400058: Spotlight(*a); break;
      case 2400060: Cascade(*a); break;
      case 2400069: Balloons(*a); break;
      default: StandardStates(*a); break;
    }
}

// Shows a part, runs its cycle to the end and then goes to the next state. A wait of -1 leaves the
// step to the cycle's cue; a missing part would never cue, so the step then follows at once.
void WinAnimationScript::RunToEnd(WinAnimation& a, size_t part, int sound, int next) {
  ShowCycling(a.GetPart(part), new kivCycleForwardToEnd(this));
  a.PlaySound(sound);
  CueIn(next, a.GetPart(part) ? -1 : 0);
}

// Takes one step off the opacity of the main view and every part, and tells whether all have
// reached the floor of 5. From 255, a step of 25 needs ten calls and a step of 50 needs five. The
// overlay and the name are not in the part list and keep their opacity.
bool WinAnimationScript::FadeAll(WinAnimation& a, int step) {
  bool done = true;
  auto fade = [&](kivView* view) {
    const int alpha = std::max(5, view->GetAlpha() - step);
    view->SetAlpha(alpha);
    if (alpha > 5) done = false;
  };
  fade(&a);
  for (kivProp* part : a.GetParts()) fade(part);
  return done;
}

// The shared course: play the picture, hold it, fade it out, end. Views differ in how long they
// hold and in whether they fade.
void WinAnimationScript::StandardStates(WinAnimation& a) {
  const int view = a.GetView();
  switch (GetState()) {
    case 0:
      a.Show();
      SetNextState(1);
      // This view's cycle is given no script to cue, so the state changes after 200 ticks. The
      // other views move on when their cycle reaches its end.
      if (view == 2400013) {
        a.SetCycle(new kivCycleForward);
        CueIn(1, 200);
      } else {
        a.SetCycle(new kivCycleForwardToEnd(this));
      }
      a.PlaySound(a.GetSound());
      break;
    case 1:
      // The name appears once the picture has run through and is held for 200 ticks before the
      // fade. The dusk and once views go straight to state 3 and end without fading.
      if (view == 2400010) {
        if (a.GetNameText()) a.GetNameText()->Show();
        CueIn(2, 200);
      } else if (view == 2400004) {
        CueIn(3, 60);
      } else if (view == a.Set().onceView) {
        CueIn(3, 0);
      } else {
        CueIn(2, 2);
      }
      break;
    case 2: {
      // Opacity goes 255, 205, 155, 105, 55, 5, with the name kept in step; the fifth pass reaches
      // the floor and chooses state 3.
      const int alpha = std::max(5, a.GetAlpha() - 50);
      a.SetAlpha(alpha);
      if (a.GetNameText()) a.GetNameText()->SetAlpha(alpha);
      CueIn(alpha <= 5 ? 3 : 2, 2);
      break;
    }
    default: a.End(); break;
  }
}

// A rocket climbs from the foot of the table and bursts; the burst blinks
// between its two brightest pictures, then the rocket's stick falls away.
void WinAnimationScript::Rocket(WinAnimation& a) {
  // Locals do not last from one cue to the next, so each state looks its parts up again: the
  // rocket is part 0 and the burst, added in state 2, is part 1.
  kivActor* rocket = Actor(a.GetPart(0));
  kivActor* burst = Actor(a.GetPart(1));
  switch (GetState()) {
    case 0:
      rocket = a.AddActor(2400032, a.X(80), a.Y(449), 59000, true);
      Pace(rocket, 2, 10);
      a.PlaySound(8019);
      m_nCount = 0;
      CueIn(1, 30);
      break;
    case 1:
      MoveTo(a, rocket, nullptr, 80, 120);
      CueIn(2, 90);
      break;
    case 2:
      burst = a.AddActor(2400033, a.X(80), a.Y(120), 60000, true);
      a.PlaySound(8020);
      burst->SetCycle(new kivCycleForwardWithCue(this));
      CueIn(3, -1);
      break;
    case 3:
      // The cycle is taken off so that it does not move the burst on from the cel set here.
      if (burst) {
        burst->SetCycle(nullptr);
        burst->SetCel(44);
      }
      a.PlaySound(8021);
      CueIn(4, 30);
      break;
    case 4:
      // States 3 and 4 take turns until the count is 4, so cel 44 is shown four times and cel 25
      // three times between them, 30 ticks each.
      if (++m_nCount >= 4) {
        CueIn(5, 0);
        break;
      }
      if (burst) burst->SetCel(25);
      CueIn(3, 30);
      break;
    case 5:
      if (burst) burst->Hide();
      // Passing the script makes the rocket's arrival below the table the cue for the end.
      MoveTo(a, rocket, this, 80, 460);
      CueIn(6, rocket ? -1 : 0);
      break;
    default: EndSilently(a); break;
  }
}

// A little slide show: four pictures, each brought in by its own transition.
void WinAnimationScript::Slides(WinAnimation& a) {
  // Parts 0 to 3 are the pictures, 4 to 7 the transitions in the same order, 8 the frame view
  // 2400042 and 9 the view 2400043 beneath it, which goes when the first picture lands.
  auto picture = [&](int i) { return a.GetPart(static_cast<size_t>(i)); };
  auto transition = [&](int i) { return a.GetPart(static_cast<size_t>(4 + i)); };
  auto next = [&](int i, int sound) {
    ShowCycling(transition(i), new kivCycleForwardWithCue(this));
    a.PlaySound(sound);
  };
  // Ends a transition: its cycle is removed so that it cues no more, it is hidden, and of the four
  // pictures just the one it brought in stays visible.
  auto land = [&](int i) {
    if (kivProp* t = transition(i)) {
      t->SetCycle(nullptr);
      t->Hide();
    }
    for (int p = 0; p < 4; ++p)
      if (kivProp* shown = picture(p)) shown->SetShown(p == i);
  };
  switch (GetState()) {
    case 0:
      for (int i = 0; i < 4; ++i) a.AddActor(2400034 + i, a.X(80), a.Y(60), 60000, false);
      // One priority above the pictures, so a transition plays over the picture it is replacing.
      for (int i = 0; i < 4; ++i) a.AddActor(a.Set().firstRingView + i, a.X(80), a.Y(60), 60001, false);
      a.AddActor(2400042, a.X(80), a.Y(60), 59001, true);
      a.AddActor(2400043, a.X(80), a.Y(60), 59000, true);
      CueIn(1, 30);
      break;
    case 1:
      a.PlaySound(8015);
      next(0, 8014);
      CueIn(2, -1);
      break;
    case 2:
      if (KIVshell) KIVshell->StopSound(8014, false);
      if (kivProp* cover = a.GetPart(9)) cover->Hide();
      land(0);
      CueIn(3, 120);
      break;
    case 3:
      next(1, 8016);
      CueIn(4, -1);
      break;
    case 4:
      if (KIVshell) KIVshell->StopSound(8016, false);
      a.PlaySound(8017);
      land(1);
      // The second and third pictures wait one tick before the next transition starts over them;
      // the first is held for 120 ticks and the last for 210.
      CueIn(5, 1);
      break;
    case 5:
      next(2, 8016);
      CueIn(6, -1);
      break;
    case 6:
      if (KIVshell) KIVshell->StopSound(8016, false);
      land(2);
      CueIn(7, 1);
      break;
    case 7:
      next(3, 8018);
      CueIn(8, -1);
      break;
    case 8:
      land(3);
      CueIn(9, 210);
      break;
    default: EndSilently(a); break;
  }
}

// The stage: a valance and two curtains close in around a trophy that rises
// from below, shines, and sinks again as the curtains open.
// The pieces' places are the window's: they meet at its corner.
void WinAnimationScript::Stage(WinAnimation& a) {
  const WinAnimationSet& set = a.Set();
  kivActor* trophy = Actor(a.GetPart(0));
  // Sends the four pieces to the window's corner, or back to their starting places. The places are
  // not passed through X and Y.
  auto all = [&](bool back) {
    for (int i = 0; i < 4; ++i)
      if (kivActor* piece = Actor(a.GetPart(static_cast<size_t>(i))))
        piece->SetMotion(new kivMotionTo(nullptr, back ? set.stageStartX[i] : 0, back ? set.stageStartY[i] : 0, false));
  };
  switch (GetState()) {
    case 0:
      for (int i = 0; i < 4; ++i) {
        // The first two pieces lie in front of the last two, which are the set's third and fourth
        // views.
        kivActor* piece =
            a.AddActor(set.stageView + i, set.stageStartX[i], set.stageStartY[i], i < 2 ? 60000 : 59000, true);
        Pace(piece, 3, i == 0 ? 10 : set.curtainStep);
      }
      a.PlaySound(a.GetSound());
      m_nCount = 0;
      CueIn(1, 30);
      break;
    case 1:
      all(false);
      CueIn(2, 90);
      break;
    case 2:
      a.PlaySound(8024);
      if (trophy) trophy->SetCycle(new kivCycleForwardTo(3, this));
      CueIn(3, trophy ? -1 : 0);
      break;
    case 3:
    // States 3 and 4 alternate cels 4 and 5 for five rounds, and states 6 and 7 alternate cels 7
    // and 8 for nine. Each cel holds for 10 ticks, so the two shines last 100 and 180.
    case 6:
      if (trophy) trophy->SetCel(GetState() == 3 ? 4 : 7);
      ++m_nCount;
      CueIn(GetState() + 1, 10);
      break;
    case 4:
      if (trophy) trophy->SetCel(5);
      CueIn(m_nCount < 5 ? 3 : 5, 10);
      break;
    case 5:
      // The second shine counts from zero; left at 5, it would stop after four rounds instead of
      // nine.
      m_nCount = 0;
      if (trophy) trophy->SetCycle(new kivCycleForwardTo(6, this));
      CueIn(6, trophy ? -1 : 0);
      break;
    case 7:
      if (trophy) trophy->SetCel(8);
      CueIn(m_nCount < 9 ? 6 : 8, 10);
      break;
    case 8:
      if (trophy) trophy->SetCycle(new kivCycleReverseToZero(this));
      CueIn(9, 30);
      break;
    case 9:
      // Whichever came first, the cycle's end or the time, the other is
      // forgotten.
      if (trophy) trophy->SetCycle(nullptr);
      CancelCue();
      all(true);
      CueIn(10, 6);
      break;
    case 10: CueIn(11, 60); break;
    default: a.End(); break;
  }
}

// A playing card strolls in between the curtains, bows, somersaults and
// walks off to the left in little steps.
void WinAnimationScript::Walker(WinAnimation& a) {
  // The three drapes are added even when the set keeps them hidden, so the walker is part 3 in
  // both cases.
  kivActor* w = Actor(a.GetPart(3));
  switch (GetState()) {
    case 0:
      // Without the drapes the walker is the first part all the same.
      for (int i = 0; i < 3; ++i) a.AddActor(2400095 + i, 0, 0, 60000, a.Set().drapes);
      w = a.AddActor(2400048, a.X(129), a.Y(60), 60000, true);
      Pace(w, 5, 7);
      MoveTo(a, w, nullptr, 90, 60);
      m_nCount = 0;
      CueIn(1, 60);
      break;
    case 1:
      if (w) w->SetCel(1);
      Pace(w, 2, 8);
      CueIn(2, 30);
      break;
    case 2:
      MoveTo(a, w, nullptr, 111, 60);
      a.PlaySound(a.GetSound());
      CueIn(3, 30);
      break;
    case 3:
      if (w) {
        // The walk begun in state 2 is dropped first, or it could go on pulling the walker away
        // from its new place.
        w->SetMotion(nullptr);
        w->MoveTo(a.X(166), a.Y(60));
        w->SetCel(22);
        w->SetCycle(new kivCycleForwardTo(28, this));
      }
      CueIn(4, w ? -1 : 0);
      break;
    case 4:
      if (w) {
        w->MoveTo(a.X(-18), a.Y(60));
        w->SetCel(5);
        w->SetTicksPerStep(6);
      }
      MoveTo(a, w, this, -54, 60);
      CueIn(5, w ? -1 : 0);
      break;
    case 5:
      // States 5 and 6 make little steps of 8 to the left. Counted in stage places from -54, they
      // go to -62, -70 and on to -150; the next would be -158, beyond -156, so state 7 sets the
      // walker at -156 exactly.
      if (!w || w->GetX() - 8 < a.X(-156)) {
        CueIn(7, 0);
        break;
      }
      w->MoveTo(w->GetX() - 8, a.Y(60));
      w->SetCel(2);
      CueIn(6, 6);
      break;
    case 6:
      if (w) w->SetCel(3);
      CueIn(5, 4);
      break;
    case 7:
      if (w) {
        w->MoveTo(a.X(-156), a.Y(60));
        w->SetCel(4);
      }
      CueIn(8, 6);
      break;
    case 8:
      if (w) w->SetCel(6);
      CueIn(9, 6);
      break;
    case 9:
      if (w) w->SetCel(7);
      CueIn(10, 15);
      break;
    case 10:
      if (w) {
        // The same cels, 22 to 28, run three times, each 137 further left: at -156, where state 7
        // left the walker, then at -293 and -430.
        if (m_nCount > 0) w->MoveTo(a.X(m_nCount == 1 ? -293 : -430), a.Y(60));
        w->SetCel(22);
        w->SetCycle(new kivCycleForwardTo(28, this));
      }
      ++m_nCount;
      CueIn(m_nCount < 3 ? 10 : 11, w ? -1 : 0);
      break;
    case 11:
      if (w) w->Hide();
      CueIn(12, 15);
      break;
    default: a.End(); break;
  }
}

// A flower of light opens in three phases while its glow, petals and
// sparkles come in one after another; then everything fades.
void WinAnimationScript::Bloom(WinAnimation& a) {
  kivActor* flower = Actor(a.GetPart(0));
  // Opens the flower as far as the given cel and goes to the following state when it gets there,
  // so the flower's progress sets the time for the other parts.
  auto grow = [&](int target) {
    if (flower) flower->SetCycle(new kivCycleForwardTo(target, this));
    CueIn(GetState() + 1, flower ? -1 : 0);
  };
  switch (GetState()) {
    case 0:
      // The flower and its glow stand at the window's corner, the others
      // on the stage.
      flower = a.AddActor(a.Set().bloomView, 0, 0, 60000, true);
      // These four wait hidden until a later state shows them. Their cycles have no script to cue,
      // so they run on without disturbing the states.
      a.AddActor(a.Set().bloomView + 1, 0, 0, 55000, false);
      a.AddActor(a.Set().bloomView + 2, a.X(110), a.Y(60), 50000, false);
      a.AddActor(a.Set().bloomView + 3, a.X(110), a.Y(60), 50000, false);
      a.AddActor(a.Set().bloomView + 4, a.X(80), a.Y(60), 50000, false);
      a.PlaySound(8025);
      grow(13);
      break;
    case 1:
      ShowCycling(a.GetPart(1), new kivCycleForward);
      a.PlaySound(8026);
      grow(18);
      break;
    case 2:
      ShowCycling(a.GetPart(2), new kivCycleForward);
      a.PlaySound(8027);
      grow(48);
      break;
    case 3:
      ShowCycling(a.GetPart(3), new kivCycleForward);
      ShowCycling(a.GetPart(4), new kivCycleForward);
      a.PlaySound(8028);
      CueIn(4, 30);
      break;
    case 4: CueIn(FadeAll(a, 25) ? 5 : 4, 7); break;
    default: EndSilently(a); break;
  }
}

// A parade between the curtains: a drum, a banner that unrolls, a marching
// band that crosses the stage and a burst of streamers.
void WinAnimationScript::Parade(WinAnimation& a) {
  switch (GetState()) {
    case 0:
      for (int i = 0; i < 3; ++i) a.AddActor(2400095 + i, 0, 0, 60000, a.Set().drapes);
      // After the three drapes this is part 3, followed by 4, 5 and 6. It is visible from the
      // start but runs its cycle last, in state 4.
      a.AddActor(2400054, a.X(70), a.Y(60), 50000, true);
      a.AddActor(2400055, a.X(50), a.Y(58), 55000, false);
      Pace(a.AddActor(2400056, a.X(250), a.Y(60), 59000, false), 4, 36);
      a.AddActor(2400057, a.X(40), a.Y(60), 60000, false);
      a.PlaySound(8029);
      CueIn(1, 30);
      break;
    case 1:
      RunToEnd(a, 4, 8030, 2);
      break;
    case 2:
      // The marching cycle repeats and cues nobody; the arrival at -250 brings the next state.
      if (kivActor* band = Actor(a.GetPart(5))) {
        band->Show();
        band->SetCycle(new kivCycleForward);
        MoveTo(a, band, this, -250, 60);
      }
      a.PlaySound(8031);
      CueIn(3, a.GetPart(5) ? -1 : 0);
      break;
    case 3:
      if (kivProp* band = a.GetPart(5)) band->Hide();
      RunToEnd(a, 6, 8032, 4);
      break;
    case 4:
      RunToEnd(a, 3, 8033, 5);
      break;
    case 5: CueIn(6, 60); break;
    default: EndSilently(a); break;
  }
}

// A spotlight fades in over the table, sweeps, lights a star and fades out.
void WinAnimationScript::Spotlight(WinAnimation& a) {
  // The light is part 1, added second; part 0 is the star, which stands still until state 3.
  kivProp* light = a.GetPart(1);
  switch (GetState()) {
    case 0:
      a.AddActor(2400058, a.X(80), a.Y(60), 55000, true);
      light = a.AddActor(2400059, a.X(80), a.Y(60), 60000, true);
      light->SetAlpha(0);
      a.PlaySound(8037);
      CueIn(1, 10);
      break;
    case 1:
      // Opacity rises from 0 in steps of 51, so five passes, 3 ticks apart, reach exactly 255.
      // State 4 goes down the same way.
      if (light) light->SetAlpha(std::min(255, light->GetAlpha() + 51));
      CueIn(!light || light->GetAlpha() >= 255 ? 2 : 1, 3);
      break;
    case 2:
      a.PlaySound(8038);
      if (light) light->SetCycle(new kivCycleForwardToEnd(this));
      CueIn(3, light ? -1 : 0);
      break;
    case 3:
      a.PlaySound(8039);
      if (kivProp* star = a.GetPart(0)) star->SetCycle(new kivCycleForwardToEnd(this));
      CueIn(4, a.GetPart(0) ? -1 : 0);
      break;
    case 4:
      // The fade returns to this state several times; the count lets just the pass that finds it
      // at 0 play the sound.
      if (m_nCount++ == 0) a.PlaySound(8040);
      if (light) light->SetAlpha(std::max(0, light->GetAlpha() - 51));
      CueIn(!light || light->GetAlpha() <= 0 ? 5 : 4, 3);
      break;
    case 5: CueIn(6, 60); break;
    default: EndSilently(a); break;
  }
}

// A house of cards builds itself storey by storey, crowned by a star.
void WinAnimationScript::Cascade(WinAnimation& a) {
  // The two tables go together by index, and their order is the order of appearance: views 2400066
  // and 2400067 come fourth and fifth, ahead of 2400063, and share one priority.
  static const int kViews[9] = {2400060, 2400061, 2400062, 2400066, 2400067, 2400063, 2400064, 2400065, 2400068};
  static const int kPriorities[9] = {50000, 51000, 52000, 53000, 53000, 54000, 55000, 56000, 60000};
  switch (GetState()) {
    case 0:
      for (int i = 0; i < 9; ++i) a.AddActor(kViews[i], a.X(80), a.Y(60), kPriorities[i], false);
      m_nIndex = 0;
      a.PlaySound(8034);
      CueIn(1, 10);
      break;
    case 1:
      // Each part starts when the one before it has run to its end. The fifth and the ninth bring
      // a sound of their own.
      ShowCycling(a.GetPart(static_cast<size_t>(m_nIndex)), new kivCycleForwardToEnd(this));
      if (m_nIndex == 4) a.PlaySound(8035);
      if (m_nIndex == 8) a.PlaySound(8036);
      ++m_nIndex;
      // The index has already moved on, so the part just started is one less. If it is missing,
      // the next follows at once.
      CueIn(m_nIndex < 9 ? 1 : 2, a.GetPart(static_cast<size_t>(m_nIndex - 1)) ? -1 : 0);
      break;
    case 2: CueIn(3, 60); break;
    default: a.End(); break;
  }
}

// Streamers wave at the foot of the table and twelve balloons float up and
// away; when the last has gone everything fades.
void WinAnimationScript::Balloons(WinAnimation& a) {
  // The twelve streamers are parts 0 to 11, the balloons 12 to 23 and the last picture 24, so the
  // streamers must be added first.
  constexpr size_t kFirstBalloon = 12;
  switch (GetState()) {
    case 0: {
      const WinAnimationSet& set = a.Set();
      for (int i = 0; i < 12; ++i) {
        kivProp* streamer = a.AddProp(2400069 + i, a.X(400 + RandomBetween(-set.streamerSpread, set.streamerSpread)),
                                      a.Y(set.balloonY), 1980 + i, true);
        streamer->SetTicksPerCel(3 + RandomNumber(5));
        streamer->SetCycle(new kivCycleOscillate);
      }
      for (int i = 0; i < 12; ++i) {
        kivActor* balloon =
            a.AddActor(2400081 + i, a.X(400 + RandomBetween(-set.balloonSpread, set.balloonSpread)),
                       a.Y(set.balloonY + RandomNumber(80)), 1990 + RandomNumber(20), true);
        // Chance gives each balloon its own speed, so they spread out and reach the top at
        // different times.
        Pace(balloon, 1 + RandomNumber(3), 3 + RandomNumber(6));
      }
      a.AddProp(2400093, a.X(80), a.Y(60), 2010, true);
      CueIn(1, 2);
      break;
    }
    case 1:
      a.PlaySound(a.GetSound());
      // Each balloon keeps its own x and so rises straight up. All of them cue this one script,
      // which is why state 2 is entered again for every arrival.
      for (size_t i = kFirstBalloon; i < kFirstBalloon + 12; ++i)
        if (kivActor* balloon = Actor(a.GetPart(i)))
          balloon->SetMotion(new kivMotionTo(this, balloon->GetX(), a.Y(-100), false));
      CueIn(2, -1);
      break;
    case 2: {
      // A balloon that still has a motion is on its way, so the state waits for another cue; when
      // none has one left, the fade begins.
      bool rising = false;
      for (size_t i = kFirstBalloon; i < kFirstBalloon + 12; ++i)
        if (kivActor* balloon = Actor(a.GetPart(i)); balloon && balloon->GetMotion()) rising = true;
      CueIn(rising ? 2 : 3, rising ? -1 : 0);
      break;
    }
    // Five passes of 50, 5 ticks apart, bring the parts from 255 down to 5, and then the animation
    // ends.
    case 3: CueIn(FadeAll(a, 50) ? 4 : 3, 5); break;
    default: a.End(); break;
  }
}
