// The pond: fish that cross the screen and are fished with, shying away
// from the pointer while the person must fish; the crab walking the sea
// floor and digging in while he fishes; the starfish; the characters'
// bubbles.
#include <cstdlib>

#include "Card/gofish/gofishgame.h"
#include "Card/gofish/gofishstate.h"
#include "Card/gofish/room/gofishdisplay.h"
#include "Card/gofish/room/gofishroom.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/services.h"
#include "shell/shell.h"

namespace {

// Pixels the crab is raised when it changes to its digging view. Every rise must be matched by an
// equal drop, or the crab would drift off the sea floor.
constexpr int CRAB_DIG_RISE = 42;

const GoFishFishType kTypes[GOFISH_FISH_TYPES] = {
    {3402011, 0, 3, 4, 6, 6, 9, 10, 0, 8},  {3402012, 0, 3, 4, 6, 6, 9, 10, 0, 7},
    {3402013, 0, 3, 4, 6, 6, 9, 10, 0, 7},  {3402014, 0, 3, 4, 6, 6, 9, 10, 0, 4},
    {3402015, 0, 3, 4, 6, 6, 9, 10, 0, 3},  {3402016, 0, 3, 4, 6, 6, 9, 10, 0, 3},
    {3402017, 0, 3, 4, 6, 6, 9, 10, 0, 9},  {3402018, 0, 3, 4, 6, 6, 9, 10, 0, 10},
    {3402019, 0, 3, 4, 6, 6, 9, 10, 0, 10}, {3402020, 0, 4, 5, 7, 7, 11, 12, 0, 9},
    {3402021, 0, 3, 4, 6, 6, 9, 10, 0, 9},  {3402022, 0, 3, 4, 6, 6, 9, 10, 0, 10},
    {3402023, 0, 3, 4, 6, 6, 9, 10, 0, 10}, {3402024, 0, 3, 4, 6, 6, 9, 10, 0, 1},
    {3402025, 0, 3, 4, 6, 6, 9, 10, 0, 1},  {3402026, 0, 3, 4, 6, 6, 9, 10, 0, 2},
    {3402027, 0, 3, 4, 6, 6, 9, 10, 0, 5},
};
// These row numbers must agree with GoFishSpeedClass. The delay is the last figure of a row: 9 or
// 10 in the slow rows, 5 to 8 in the medium ones, 1 to 4 in the fast ones. A row whose delay
// crosses one of these limits has to change lists as well.
constexpr int kSlow[7] = {6, 7, 8, 9, 10, 11, 12};
constexpr int kMedium[4] = {0, 1, 2, 16};
constexpr int kFast[6] = {3, 4, 5, 13, 14, 15};

// Null while there is no display. The helpers below then report no stock, no fishing and a roll of
// 0.
GoFishState* TheState() { return goFishDisplay ? &goFishDisplay->Game().State() : nullptr; }

// The scenery draws from the game state's own random numbers, the same source the deal uses.
int Roll(int limit) {
  GoFishState* state = TheState();
  return state ? state->RandomNumber(limit) : 0;
}

bool HasStock() {
  GoFishState* state = TheState();
  return state && state->HasStockCards();
}

// The person must pick a fish now.
bool PersonMustFish() {
  GoFishState* state = TheState();
  return state && state->GetGoFishGameStage() == GOFISH_GS_GO_FISH && state->IsCurrentPlayerHuman();
}

bool AnimationsOn() {
  Shell* shell = GetShell();
  return shell && shell->IsWinAnimationOn();
}

}  // namespace

// The double remainder wraps negative rows too: -1 becomes 16 and 17 becomes 0.
const GoFishFishType& GoFishFishTypeRow(int row) { return kTypes[(row % GOFISH_FISH_TYPES + GOFISH_FISH_TYPES) % GOFISH_FISH_TYPES]; }

// The delay is the number of ticks between moves, so a larger one means a slower fish. The result,
// 0 for slow to 2 for fast, is also the index into the counts that GoFishChooseFishRow takes.
int GoFishSpeedClass(int delay) { return delay >= 9 ? 0 : delay >= 5 ? 1 : 2; }

// Keeps the pond mixed by choosing from a class only when it is strictly the rarest. Counts of 1,
// 2, 2 give a slow fish; counts of 0, 0, 3 are a tie for fewest, so any of the seventeen rows may
// come.
int GoFishChooseFishRow(const int counts[3], const GoFishState& state) {
  const int slow = counts[0], medium = counts[1], fast = counts[2];
  if (slow < medium && slow < fast) {
    DebugPrintf("Generating Slow Fish...\n");
    return kSlow[state.RandomNumber(7)];
  }
  if (medium < slow && medium < fast) {
    DebugPrintf("Generating Medium Fish...\n");
    return kMedium[state.RandomNumber(4)];
  }
  if (fast < slow && fast < medium) {
    DebugPrintf("Generating Fast Fish...\n");
    return kFast[state.RandomNumber(6)];
  }
  DebugPrintf("Generating Random Fish...\n");
  return state.RandomNumber(GOFISH_FISH_TYPES);
}

// ---------------------------------------------------------------------------
// The fish.

GoFishFish::GoFishFish() : m_poFishScript(new GoFishFishScript(*this)) {}

bool GoFishFish::WantsEvent(kivEvent& event) {
  // With the stock empty a press on a fish is left for others to handle, since there is no card to
  // draw.
  if (IsHidden() || event.m_bClaimed || event.m_nType != EVT_MOUSE_DOWN || !HasStock()) return false;
  if (!event.HasModifier(MOD_LEFT_BUTTON) && !event.HasModifier(MOD_RIGHT_BUTTON)) return false;
  return ContainsEvent(event);
}

void GoFishFish::LeftMouseDown(kivEvent& event) {
  // Claimed at once, so that other fish and the starfish, which refuse claimed events, ignore the
  // same press.
  event.m_bClaimed = true;
  if (goFishDisplay) goFishDisplay->PressFish(*this);
}

// One step of a fish's life. CROSSING picks a kind and puts it at one side, SWIM plays the
// swimming cels, GLIDE decides whether to swim on, turn or leave, and TURN plays the turn. The
// fish lives on only because each step cues the next one; a path that returns without a cue leaves
// it resting until something else cues it.
void GoFishFishScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  GoFishFish& fish = m_rFish;
  if (state == IDLE) return;
  // A fish being pulled up by the fishing move is inactive. It tries the same state again every 30
  // ticks until it is released.
  if (!fish.active) {
    CueIn(state, 30);
    return;
  }
  if (state == CROSSING) {
    // No cue is set here, so once the stock is empty no new fish enters the pond.
    if (!HasStock() || !goFishDisplay || !TheState()) return;
    int counts[3] = {0, 0, 0};
    // Counts the other swimming fish by speed class. This one is left out because it is about to
    // get a new kind.
    for (int i = 0; i < GOFISH_FISH_COUNT; ++i) {
      GoFishFish* other = goFishDisplay->GetFish(i);
      if (other && other != &fish && other->swimming && other->FishScript())
        ++counts[GoFishSpeedClass(other->FishScript()->Type().delay)];
    }
    m_oType = GoFishFishTypeRow(GoFishChooseFishRow(counts, *TheState()));
    m_nDirection = Roll(2) == 1 ? 1 : -1;
    fish.MoveTo(m_nDirection > 0 ? 25 : 760, fish.GetY());
    fish.SetView(m_oType.view);
    fish.SetCel(m_nDirection > 0 ? m_oType.rightFirst : m_oType.leftFirst);
    fish.swimming = true;
    fish.leaving = false;
    m_bFleeing = false;
    m_nSteps = 0;
    fish.SetAlpha(255);
    fish.Show();
    CueIn(SWIM, m_oType.delay);
    return;
  }
  if (!fish.swimming) return;
  ++m_nSteps;
  // Fleeing: only while the person must fish, from a pointer just ahead of
  // the fish or close to it.
  if (PersonMustFish() && KIVshell && KIVshell->pMainPlane) {
    const int mx = KIVshell->pMainPlane->GetMouseX(), my = KIVshell->pMainPlane->GetMouseY();
    const int w = fish.GetWidth() / 2, h = fish.GetHeight() / 2;
    const int x = fish.GetX(), y = fish.GetY();
    // For a fish at x 200 that is 60 wide, w is 30: swimming right, the pointer is ahead between
    // 230 and 305; swimming left, between 125 and 230. Both limits are excluded.
    const bool ahead = m_nDirection > 0 ? (x + w < mx && mx < x + w + 75) : (x - 75 < mx && mx < x + w);
    if (state != TURN && ahead && y + h - 100 <= my && my <= y + h + 100) {
      // One cel before the turn's first, because the TURN case runs in this same call. Fleeing
      // makes every call a step, so it moves on to the first cel at once.
      fish.SetCel(m_nDirection > 0 ? m_oType.turnLeftFirst - 1 : m_oType.turnRightFirst - 1);
      m_bFleeing = true;
      state = TURN;
      // The base class is told as well, so that the recorded state matches the turn now being
      // played.
      kivScript::ChangeState(TURN);
    } else {
      // A pointer that is near but not ahead only speeds the fish up, without turning it.
      m_bFleeing = !(std::abs(mx - x) > 100 || std::abs(my - y) > 100);
    }
  }
  int ticks = m_oType.delay, every = 1, pixels = 2;
  if (!HasStock() || m_bFleeing) {
    // Hurrying halves the wait and lengthens the move: a fish with delay 8 normally goes 2 pixels
    // every 8 ticks, and now 5 pixels every 4. An empty stock hurries the fish too, which clears
    // the pond sooner.
    ticks = m_oType.delay / 2;
    pixels = m_oType.view == 3402024 ? 6 : m_oType.view == 3402025 ? 7 : m_oType.view == 3402026 ? 8 : 5;
  } else {
    // Quick fish move so often that their cels change only on some moves: every fourth with delay
    // 2, every second with delay 5, each one with delay 8.
    every = m_oType.delay <= 2 ? 4 : m_oType.delay <= 6 ? 2 : 1;
  }
  const bool step = m_nSteps % every == 0;
  const int right = m_nDirection > 0;
  switch (state) {
    case SWIM: {
      int next = SWIM;
      if (step) {
        fish.SetCel(fish.GetCel() + 1);
        if (fish.GetCel() >= (right ? m_oType.rightLast : m_oType.leftLast)) next = GLIDE;
      }
      const bool wide = m_oType.view >= 3402017 && m_oType.view <= 3402020;
      fish.MoveTo(fish.GetX() + m_nDirection * (wide ? 2 * pixels : pixels), fish.GetY());
      CueIn(next, ticks);
      return;
    }
    case GLIDE: {
      if (m_oType.view >= 3402021 && m_oType.view <= 3402023)
        fish.SetCel(right ? m_oType.rightFirst : m_oType.leftFirst);
      int next = GLIDE;
      // Most kinds choose what to do next on every eighth step only, and glide straight on
      // between; three views choose on every step.
      const bool look = m_nSteps % 8 == 0 || (m_oType.view >= 3402014 && m_oType.view <= 3402016);
      if (look) {
        const int x = fish.GetX();
        if (fish.leaving && (x > 810 || x < -100)) {
          fish.swimming = false;
          fish.Hide();
          // The next fish comes after 60 to 459 ticks.
          CueIn(CROSSING, 60 + Roll(400));
          return;
        }
        if ((right && x > 560) || (!right && x < 100)) {
          // Near the far side a fish leaves with a chance of 7 in 50, or surely when the stock is
          // empty. Once leaving it neither turns nor swims: it keeps gliding until the test above
          // finds it off the screen.
          if (!fish.leaving && (Roll(50) < 7 || !HasStock())) fish.leaving = true;
          if (!fish.leaving) {
            next = TURN;
            fish.SetCel(right ? m_oType.turnLeftFirst : m_oType.turnRightFirst);
          }
        } else {
          next = SWIM;
          fish.SetCel(right ? m_oType.rightFirst : m_oType.leftFirst);
        }
      }
      fish.MoveTo(fish.GetX() + m_nDirection * pixels, fish.GetY());
      CueIn(next, ticks);
      return;
    }
    case TURN: {
      if (step) fish.SetCel(fish.GetCel() + 1);
      const int end = right ? m_oType.turnLeftLast : m_oType.turnRightLast;
      if (fish.GetCel() > end) {
        // The fish stays in place while it turns. The direction flips only after the last turning
        // cel, because until then it selects which turn is played.
        m_nDirection = -m_nDirection;
        fish.SetCel(m_nDirection > 0 ? m_oType.rightFirst : m_oType.leftFirst);
        CueIn(SWIM, ticks);
      } else {
        CueIn(TURN, ticks);
      }
      return;
    }
    default: return;
  }
}

void GoFishDisplay::StartFish() {
  for (GoFishFish* fish : m_apFish) {
    // Set before the cue, since an inactive fish would only wait another 30 ticks.
    fish->active = true;
    if (fish->FishScript()) fish->FishScript()->CueIn(GoFishFishScript::CROSSING, 0);
  }
}

void GoFishDisplay::StopFish() {
  for (GoFishFish* fish : m_apFish) {
    if (!fish) continue;
    if (fish->FishScript()) {
      fish->FishScript()->CueIn(GoFishFishScript::IDLE, -1);
      fish->FishScript()->CancelCue();
    }
    // Should a swimming step still come for an active fish, it returns without moving or cueing.
    fish->swimming = false;
    fish->Hide();
  }
}

bool GoFishDisplay::IsFishSwimming(int i) const {
  const GoFishFish* fish = GetFish(i);
  return fish && fish->swimming;
}

bool GoFishDisplay::IsFishHidden(int i) const {
  GoFishFish* fish = GetFish(i);
  return !fish || fish->IsHidden();
}

int GoFishDisplay::GetFishX(int i) const {
  GoFishFish* fish = GetFish(i);
  return fish ? fish->GetX() : 0;
}

// ---------------------------------------------------------------------------
// The crab.

void GoFishCrab::Reset() {
  // A digging crab sits 42 pixels high, so it is lowered before the walking view returns.
  if (IsDigging()) MoveTo(GetX(), GetY() + CRAB_DIG_RISE);
  SetView(GOFISH_CRAB_VIEW);
  m_nCelStep = 1;
  m_nTarget = 0;
  m_nWait = 0;
  SetCel(0);
  Show();
}

void GoFishCrab::Doit() {
  kivActor::Doit();
  GoFishState* state = TheState();
  if (!state) return;
  const int stage = state->GetGoFishGameStage();
  // Outside these stages the crab stands still.
  if (stage < GOFISH_GS_CHECKING_BOOKS || stage > GOFISH_GS_HAND_REFILLED) return;
  if (PersonMustFish() && HasStock()) {
    // Digging begins only from cel 0, so the crab finishes its walking cels first.
    if (!IsDigging() && GetCel() == 0) {
      SetView(GOFISH_CRAB_DIG_VIEW);
      MoveTo(GetX(), GetY() - CRAB_DIG_RISE);
      m_nSteps = 0;
      m_nCelStep = 1;
      m_nTarget = 12;
      m_nWait = 0;
    }
  } else if (IsDigging()) {
    m_nWait = 0;
    // Getting up takes two parts. The cels run on until they reach 12, then play backwards to 0,
    // and only there does the crab drop to the floor and walk again.
    if (m_nCelStep == -1 && GetCel() == 0) {
      SetView(GOFISH_CRAB_VIEW);
      MoveTo(GetX(), GetY() + CRAB_DIG_RISE);
      m_nCelStep = 1;
      SetCel(0);
      m_nTarget = 0;
    } else if (GetCel() == m_nTarget) {
      m_nCelStep = -1;
    }
  }
  if (m_nWait > 0) {
    --m_nWait;
    return;
  }
  ++m_nSteps;
  // Acts on every fifth call when digging and every tenth when walking.
  if (m_nSteps % (IsDigging() ? 5 : 10) != 0) return;
  if (!IsDigging()) {
    // Turns back past 500 on the way right and below 275 on the way left; elsewhere with a chance
    // of 2 in 100 each time.
    if ((GetX() > 500 && m_nDirection > 0) || (GetX() < 275 && m_nDirection < 0) || Roll(100) < 2)
      m_nDirection = -m_nDirection;
    MoveTo(GetX() + 2 * m_nDirection, GetY());
  }
  int cel = GetCel() + m_nCelStep;
  // Past the last cel a walking crab restarts at 0, but a digging one returns to 12 and so stays
  // dug in.
  if (cel > GetLastCel()) cel = m_nTarget;
  if (cel < 0) cel = 0;
  SetCel(cel);
  Show();
  // At the target cel the crab rests, with a chance of 35 in 100, for 180 to 419 calls.
  if (GetCel() == m_nTarget && Roll(100) < 35) m_nWait = 180 + Roll(240);
}

// ---------------------------------------------------------------------------
// The starfish and the bubbles.

bool GoFishStarfish::WantsEvent(kivEvent& event) {
  // A press is refused while a cycle is attached, so the animation cannot be restarted halfway.
  return !IsHidden() && GetCycle() == nullptr && !event.m_bClaimed && event.m_nType == EVT_MOUSE_DOWN &&
         event.HasModifier(MOD_LEFT_BUTTON) && ContainsEvent(event);
}

void GoFishStarfish::LeftMouseDown(kivEvent& event) {
  event.m_bClaimed = true;
  if (AnimationsOn()) SetCycle(new kivCycleForwardToEnd(GetScript()));
}

void GoFishStarfishScript::DoState() {
  if (GetState() != 0) return;
  if (auto* prop = dynamic_cast<kivProp*>(GetClient())) {
    // Removing the finished cycle is what lets the starfish be pressed again.
    prop->SetCycle(nullptr);
    prop->SetCel(0);
  }
}

// Loops for as long as the player has a bubble: state 0 places it with one of two views, state 1
// shows a cel every 15 ticks, and the last state hides it for 300 to 600 ticks.
void GoFishBubbleScript::DoState() {
  kivProp* bubble = m_rPlayer.GetBubble();
  if (!bubble) return;
  switch (GetState()) {
    case 0:
      m_rPlayer.PlaceBubble();
      bubble->SetView(GOFISH_BUBBLE_VIEW + Roll(2));
      bubble->SetCel(0);
      bubble->Show();
      CueIn(1, 15);
      break;
    case 1:
      if (bubble->GetCel() < bubble->GetLastCel()) {
        bubble->SetCel(bubble->GetCel() + 1);
        bubble->Show();
        CueIn(1, 15);
      } else {
        CueIn(2, 15);
      }
      break;
    default:
      bubble->Hide();
      CueIn(0, 300 + 60 * Roll(6));
      break;
  }
}
