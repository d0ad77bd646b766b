/*
 * Runs the reward notice of a room: the balance, a list of the latest rewards, and a button with a
 * swinging tag that opens or closes it. RewardTagDisplay owns these parts, and the button and list
 * ask it whether it is open or being animated. A click starts a script that plays the opening or
 * closing picture while the saved setting is flipped; the script's destructor then shows the
 * notice in its new state. New rewards go into the list through ShowTrigger, and Doit plays
 * waiting swings one after another.
 */
#include "shell/rewardtagdisplay.h"

#include <cstdio>

#include "kivlib/kivcycle.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/shell.h"

namespace {

constexpr int VIEW_NOTICE = 2600000;
constexpr int VIEW_BUTTON_OPEN = 2600001;
constexpr int VIEW_BUTTON_CLOSED = 2600002;
constexpr int VIEW_TAG_OPEN = 2600003;
constexpr int VIEW_TAG_CLOSED = 2600004;
constexpr int VIEW_BODY = 2600005;
constexpr int VIEW_LIST = 2600006;
constexpr int VIEW_HOVER = 2600007;
constexpr int VIEW_OPENING = 2600008;
constexpr int VIEW_CLOSING = 2600009;

constexpr int SOUND_EARNED = 2600000;
constexpr int SOUND_OPENS = 2600001;
constexpr int SOUND_CLOSES = 2600002;
constexpr int SOUND_CLICK = 2600003;

constexpr int PRIORITY_NOTICE = 10013;
constexpr int PRIORITY_BUTTON = 10015;
constexpr int PRIORITY_TAG = 10020;
constexpr int PRIORITY_BODY = 10020;
constexpr int PRIORITY_LIST = 10015;
constexpr int PRIORITY_LINES = 10030;
constexpr int PRIORITY_HOVER = 10060;

constexpr int FONT_NAME = 77;
constexpr int FONT_AMOUNT = 78;
constexpr int BALANCE_X = 473, BALANCE_Y = 576, BALANCE_WIDTH = 96;
// Lines are stacked upward: the newest stands at 578, the one before it at 567, the next at 556.
constexpr int LINE_X = 608, LINE_Y = 578, LINE_STEP = 11, LINE_WIDTH = 180;
constexpr int TEXT_HEIGHT = 17;
constexpr int TAG_TICKS_PER_CEL = 7;

constexpr int JUSTIFY_LEFT_TOP = JUSTIFY_LEFT | JUSTIFY_TOP;
constexpr int JUSTIFY_CENTER_TOP = JUSTIFY_CENTER | JUSTIFY_TOP;
constexpr int JUSTIFY_RIGHT_MIDDLE = JUSTIFY_RIGHT | JUSTIFY_VCENTER;

bool RewardsOn() {
  Shell* shell = GetShell();
  return shell && shell->AreRewardsEnabled();
}

// Being in no game counts as not allowing rewards.
bool CurrentGameAllowsRewards() {
  Shell* shell = GetShell();
  RoomInterface* game = shell ? shell->GetCurrentRoomInterface() : nullptr;
  return game && game->AllowsRewards();
}

bool TutorialRuns() {
  Room* room = GetCurrentRoom();
  return room && room->IsTutorialActive();
}

void PlaySound(int sound, int priority) {
  if (KIVshell) KIVshell->PlayOggSound(sound, nullptr, true, priority, true, 1.0f, 0.5f, nullptr);
}

kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }

// A part at the plane's origin: each picture's cels carry their own place.
void SetUpView(kivView* view, kivPlane* plane, int number, int priority) {
  view->SetPlane(plane);
  view->SetViewAndInit(number, 0, 0, priority, -1);
  view->Hide();
}

}  // namespace

// ---------------------------------------------------------------------------
RewardsTriggerTextBox::RewardsTriggerTextBox(RewardTagDisplay* owner) : m_poOwner(owner) {
  MakeWidgetPart(this);
  for (int i = 0; i < LINES; ++i) {
    m_apoName[i] = MakeWidgetPart(new kivText);
    m_apoAmount[i] = MakeWidgetPart(new kivText);
  }
}

RewardsTriggerTextBox::~RewardsTriggerTextBox() {
  for (int i = 0; i < LINES; ++i) {
    delete m_apoName[i];
    delete m_apoAmount[i];
  }
}

// Asks about the current game on each call, so the answer can change while the list is on screen;
// Layout therefore fetches it again.
const char* RewardsTriggerTextBox::PlaceholderText() const {
  Shell* shell = GetShell();
  if (!shell) return "";
  return shell->GetString(CurrentGameAllowsRewards() ? "SID_SHELL_REWARDS_NORECENTTRIGGER"
                                                     : "SID_SHELL_REWARDS_INACTIVE");
}

void RewardsTriggerTextBox::Build(kivPlane* plane) {
  SetUpView(this, plane, VIEW_LIST, PRIORITY_LIST);
  // Set before Layout runs at the end, which reads it to decide what the first line shows.
  m_bPlaceholder = true;
  for (int i = 0; i < LINES; ++i) {
    const int y = LINE_Y - LINE_STEP * i;
    m_apoName[i]->SetPlane(plane);
    m_apoName[i]->Init(i == 0 ? PlaceholderText() : "", FONT_NAME, LINE_WIDTH, TEXT_HEIGHT, LINE_X, y,
                       PRIORITY_LINES, i == 0 ? JUSTIFY_CENTER : JUSTIFY_LEFT, -1);
    m_apoName[i]->Hide();
    m_apoAmount[i]->SetPlane(plane);
    m_apoAmount[i]->Init("", FONT_AMOUNT, LINE_WIDTH, TEXT_HEIGHT, LINE_X, y, PRIORITY_LINES, JUSTIFY_RIGHT, -1);
    m_apoAmount[i]->Hide();
  }
  Layout(false);
}

bool RewardsTriggerTextBox::HasSecondLine() {
  const char* name = m_apoName[1]->GetText();
  return !m_bPlaceholder && name && name[0];
}

void RewardsTriggerTextBox::AddTrigger(int32_t trigger, bool anyGame) {
  Shell* shell = GetShell();
  if (!shell) return;
  if (m_bPlaceholder) {
    // While rewards are not paid, the list keeps saying so.
    if (!CurrentGameAllowsRewards()) return;
    m_apoName[0]->SetText("");
    m_bPlaceholder = false;
  }
  // Works from the oldest line down, so each text is passed on before it is overwritten. The text
  // in the last line drops out.
  for (int i = LINES - 1; i > 0; --i) {
    m_apoName[i]->SetText(m_apoName[i - 1]->GetText());
    m_apoAmount[i]->SetText(m_apoAmount[i - 1]->GetText());
  }
  char amount[32];
  shell->FormatMoney(amount, sizeof amount, shell->GetRewardValue(trigger, false), true);
  m_apoAmount[0]->SetTextFit(amount);
  const char* name = nullptr;
  // With anyGame the name comes from the shell, otherwise from the game in the current room. If
  // neither knows it, the line shows just the amount.
  if (anyGame) {
    name = shell->GetRewardName(trigger);
  } else if (RoomInterface* game = shell->GetCurrentRoomInterface()) {
    name = game->GetRewardName(trigger);
  }
  char text[160];
  std::snprintf(text, sizeof text, "%s ", name ? name : "");
  m_apoName[0]->SetText(text);
  // The first line may still be centred from the placeholder.
  m_apoName[0]->SetJustification(JUSTIFY_LEFT);
}

// Decides for the whole list what is visible: nothing while the notice is closed, otherwise the
// newest line, or all of them when expanded. Calling it again is harmless, since positions, texts
// and visibility are set anew from the current state.
void RewardsTriggerTextBox::Layout(bool expanded) {
  if (!m_poOwner->IsOpen()) {
    Hide();
    return;
  }
  // Unfolding needs a second reward to show and waits until the opening or closing picture is
  // done.
  const bool full = expanded && HasSecondLine() && !m_poOwner->IsOpening();
  SetCel(full ? 1 : 0);
  const int shown = full ? LINES : 1;
  for (int i = 0; i < LINES; ++i) {
    m_apoName[i]->MoveTo(LINE_X, LINE_Y - LINE_STEP * i);
    m_apoAmount[i]->MoveTo(LINE_X, LINE_Y - LINE_STEP * i);
    if (i >= shown) {
      m_apoName[i]->Hide();
      m_apoAmount[i]->Hide();
      continue;
    }
    // The text is set again here because the current game may have changed since the last layout.
    if (m_bPlaceholder) {
      m_apoName[i]->SetText(PlaceholderText());
      m_apoName[i]->SetJustification(JUSTIFY_CENTER_TOP);
      m_apoAmount[i]->Hide();
    } else {
      m_apoName[i]->SetJustification(JUSTIFY_LEFT_TOP);
      m_apoAmount[i]->Show();
    }
    m_apoName[i]->Show();
  }
  // The base class shows the list's own picture; the lines have been dealt with above.
  kivView::Show();
}

void RewardsTriggerTextBox::Hide() {
  for (int i = 0; i < LINES; ++i) {
    m_apoName[i]->Hide();
    m_apoAmount[i]->Hide();
  }
  kivView::Hide();
}

bool RewardsTriggerTextBox::WantsEvent(kivEvent& event) {
  return event.m_nType == EVT_MOUSE_MOVE && !event.m_bClaimed;
}

void RewardsTriggerTextBox::MouseMove(kivEvent& event) {
  const bool over = IsShown() && ContainsEvent(event);
  // Each move lays the list out again, so leaving it folds it back to one line. It stays folded
  // during a tutorial.
  Layout(over && HasSecondLine() && !TutorialRuns());
}

// Throws the listed rewards away. With the placeholder flag set, the next reward that is accepted
// starts a new list.
void RewardsTriggerTextBox::ShowInactive() {
  for (int i = 0; i < LINES; ++i) {
    m_apoName[i]->SetText("");
    m_apoAmount[i]->SetText("");
  }
  if (Shell* shell = GetShell()) m_apoName[0]->SetText(shell->GetString("SID_SHELL_REWARDS_INACTIVE"));
  m_apoName[0]->SetJustification(JUSTIFY_CENTER_TOP);
  m_bPlaceholder = true;
}

void RewardsTriggerTextBox::ShowActive() {
  // Rewards already listed stay; just the placeholder's wording changes.
  if (!m_bPlaceholder) return;
  if (Shell* shell = GetShell()) m_apoName[0]->SetText(shell->GetString("SID_SHELL_REWARDS_NORECENTTRIGGER"));
  m_apoName[0]->SetJustification(JUSTIFY_CENTER_TOP);
}

// ---------------------------------------------------------------------------
RewardsOpenButton::RewardsOpenButton(RewardTagDisplay* owner)
    : m_poOwner(owner), m_poTag(MakeWidgetPart(new kivProp)) {
  MakeWidgetPart(this);
}

RewardsOpenButton::~RewardsOpenButton() { delete m_poTag; }

void RewardsOpenButton::Build(kivPlane* plane) {
  SetPlane(plane);
  InitAt(0, 0, PRIORITY_BUTTON, -1);
  SetView(VIEW_BUTTON_OPEN);
  kivButton::Hide();
  SetUpView(m_poTag, plane, VIEW_TAG_OPEN, PRIORITY_TAG);
  m_poTag->SetTicksPerCel(TAG_TICKS_PER_CEL);
}

void RewardsOpenButton::Show() {
  const bool open = m_poOwner->IsOpen();
  SetView(open ? VIEW_BUTTON_OPEN : VIEW_BUTTON_CLOSED);
  // Noted before the view changes and set again afterwards if the new picture has a cel of that
  // number.
  const int cel = m_poTag->GetCel();
  m_poTag->SetView(open ? VIEW_TAG_OPEN : VIEW_TAG_CLOSED);
  // A swing in progress goes on in the other picture.
  if (cel <= m_poTag->GetLastCel()) m_poTag->SetCel(cel);
  m_poTag->Show();
  kivButton::Show();
}

void RewardsOpenButton::Hide() {
  m_poTag->Hide();
  kivButton::Hide();
}

void RewardsOpenButton::Click() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  // A click during the animation is ignored, so the setting can't flip again before the notice has
  // settled.
  if (!user || m_poOwner->IsOpening()) return;
  // Must come before the setting is flipped. The script's constructor calls Show, which picks the
  // closing picture while the tag still counts as open and the opening picture otherwise. By the
  // time the script ends, the new setting is in place for the final Show.
  m_poOwner->StartOpenTagScript(!m_poOwner->IsOpen());
  uint8_t& open = user->GetSettings().m_bRewardTagOpen;
  open = open ? 0 : 1;
  // The player's choice holds in later sessions too.
  shell->SaveUser();
}

void RewardsOpenButton::Doit() {
  // Once a swing is over and its cycle gone, the tag goes back to its first cel. While a cycle
  // exists the cel is left alone.
  if (RewardsOn() && !m_poTag->GetCycle() && m_poTag->GetCel() != 0 && !m_poOwner->IsOpening()) m_poTag->SetCel(0);
  kivButton::Doit();
}

// ---------------------------------------------------------------------------
RewardsOpenTagScript::RewardsOpenTagScript(bool opening, RewardTagDisplay* notice)
    : m_bOpening(opening), m_poNotice(notice) {
  // Relies on StartOpenTagScript having set the opening flag, so this Show brings up the animation
  // and hides the other parts.
  m_poNotice->Show();
}

RewardsOpenTagScript::~RewardsOpenTagScript() {
  // Has to precede Show, which would otherwise take the animation branch again and leave the
  // button disabled.
  m_poNotice->SetOpening(false);
  m_poNotice->Show();
}

void RewardsOpenTagScript::DoState() {
  switch (GetState()) {
    case 0:
      m_poNotice->SetCel(0);
      // The cycle is handed this script, so that its end can lead on to state 1.
      m_poNotice->SetCycle(new kivCycleForwardToEnd(this));
      SetNextState(1);
      PlaySound(m_bOpening ? SOUND_OPENS : SOUND_CLOSES, 5);
      break;
    case 1:
      // The script no longer exists after this call, so nothing may use its members from here on.
      m_poNotice->SetScript(nullptr);  // deletes this script
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
RewardTagDisplay::RewardTagDisplay()
    : m_poButton(new RewardsOpenButton(this)), m_poBalance(MakeWidgetPart(new kivText)),
      m_poBody(MakeWidgetPart(new kivView)), m_poList(new RewardsTriggerTextBox(this)),
      m_poHover(MakeWidgetPart(new kivView)) {
  MakeWidgetPart(this);
}

RewardTagDisplay::~RewardTagDisplay() {
  // The script's end shows the notice, which must not happen half deleted.
  m_bOpening = false;
  // The script goes before the parts because its destructor calls Show, which uses the button,
  // body, balance and list. The member is cleared first so that nothing finds a script in the
  // middle of being deleted.
  kivScript* script = m_poScript;
  m_poScript = nullptr;
  delete script;
  delete m_poButton;
  delete m_poBalance;
  delete m_poBody;
  delete m_poList;
  delete m_poHover;
}

bool RewardTagDisplay::IsOpen() const {
  Shell* shell = GetShell();
  return shell && shell->IsRewardTagOpen();
}

void RewardTagDisplay::Build() {
  kivPlane* plane = MainPlane();
  SetUpView(this, plane, VIEW_NOTICE, PRIORITY_NOTICE);
  m_poButton->Build(plane);
  SetUpView(m_poBody, plane, VIEW_BODY, PRIORITY_BODY);
  m_poBalance->SetPlane(plane);
  m_poBalance->Init("", FONT_AMOUNT, BALANCE_WIDTH, TEXT_HEIGHT, BALANCE_X, BALANCE_Y, PRIORITY_BODY + 1,
                    JUSTIFY_RIGHT_MIDDLE, -1);
  m_poBalance->Hide();
  m_poList->Build(plane);
  SetUpView(m_poHover, plane, VIEW_HOVER, PRIORITY_HOVER);
}

// Draws one of three states: the animation, the open notice, or the closed one where just the
// button and its tag remain. While rewards are off it returns at once and changes nothing.
void RewardTagDisplay::Show() {
  Shell* shell = GetShell();
  if (!shell || !shell->AreRewardsEnabled()) return;
  if (m_bOpening) {
    m_poBody->Hide();
    m_poBalance->Hide();
    m_poList->Hide();
    m_poButton->Hide();
    // Stays disabled until the Show at the script's end, which reaches the Enable below whether
    // the notice is then open or closed.
    m_poButton->Disable();
    SetView(shell->IsRewardTagOpen() ? VIEW_CLOSING : VIEW_OPENING);
    kivProp::Show();
    m_poHover->Hide();
    return;
  }
  if (IsOpen()) {
    SetView(VIEW_NOTICE);
    kivProp::Show();
    m_poBody->Show();
    Player* user = shell->GetUser();
    // Without an account the balance is shown as 0.
    Rewards* rewards = user ? user->GetRewards() : nullptr;
    char balance[32];
    shell->FormatMoney(balance, sizeof balance, rewards ? rewards->GetBalance() : 0, true);
    m_poBalance->MoveTo(BALANCE_X, BALANCE_Y);
    m_poBalance->SetTextFit(balance);
    m_poBalance->Show();
    m_poList->Layout(false);
  } else {
    kivProp::Hide();
    m_poBody->Hide();
    m_poBalance->Hide();
    m_poList->Hide();
    m_poHover->Hide();
  }
  m_poButton->Enable();
  m_poButton->Show();
}

void RewardTagDisplay::Hide() {
  kivProp::Hide();
  m_poButton->Hide();
  m_poBody->Hide();
  m_poBalance->Hide();
  m_poList->Hide();
}

bool RewardTagDisplay::WantsEvent(kivEvent& event) {
  // Moves are wanted even when another part has claimed them or the pointer is elsewhere, because
  // MouseMove also has to take the hover picture away.
  if (event.m_nType == EVT_MOUSE_MOVE) return true;
  return event.m_nType == EVT_MOUSE_UP && !event.m_bClaimed && event.HasModifier(MOD_LEFT_BUTTON) &&
         m_poBody->IsShown() && m_poBody->ContainsEvent(event);
}

void RewardTagDisplay::MouseMove(kivEvent& event) {
  if (RewardsOn() && IsOpen() && !m_bOpening && m_poBody->IsShown() && m_poBody->ContainsEvent(event))
    m_poHover->Show();
  else
    m_poHover->Hide();
}

void RewardTagDisplay::LeftMouseUp(kivEvent& event) {
  Room* room = GetCurrentRoom();
  // During a tutorial the click is left unclaimed, and neither sound nor dialog follows.
  if (!room || room->IsTutorialActive()) return;
  event.m_bClaimed = true;
  PlaySound(SOUND_CLICK, 5);
  room->OpenRewardsDialog();
}

void RewardTagDisplay::Doit() {
  // The timer is last in the condition, so it advances just on frames where a swing is waiting and
  // none is running. The gap is thus counted from the end of the previous swing.
  if (m_nPending > 0 && !IsOpenAnimationRunning() && ++m_nPendingTimer >= SWING_GAP_FRAMES) {
    --m_nPending;
    m_nPendingTimer = 0;
    PlayOpen();
  }
  kivProp::Doit();
}

void RewardTagDisplay::ShowTrigger(int32_t trigger, bool anyGame) { m_poList->AddTrigger(trigger, anyGame); }

// Swings the tag once. The tag swings whether the notice is open or closed, but the sound is kept
// for the open one.
void RewardTagDisplay::PlayOpen() {
  kivProp* tag = m_poButton->GetTag();
  tag->SetTicksPerCel(TAG_TICKS_PER_CEL);
  tag->SetCycle(new kivCycleForwardToEnd());
  if (IsOpen()) PlaySound(SOUND_EARNED, 11);
}

// The tag holds a cycle while it swings, so the cycle itself serves as the running mark.
bool RewardTagDisplay::IsOpenAnimationRunning() const { return m_poButton->GetTag()->GetCycle() != nullptr; }

void RewardTagDisplay::StartOpenTagScript(bool opening) {
  // True for closing as well as opening: it marks that an animation is under way. It is set before
  // the script is made because the script's constructor calls Show.
  m_bOpening = true;
  SetScript(new RewardsOpenTagScript(opening, this));
}

// Switching back on changes the placeholder and the flag, but doesn't take back the mark that
// switching off set on the room.
void RewardTagDisplay::SetActive(bool active) {
  if (!active) {
    m_poList->ShowInactive();
    // Rewards stay off for the rest of this game.
    if (Room* room = GetCurrentRoom()) room->SetRestoredGame(true);
  } else {
    m_poList->ShowActive();
  }
  m_bActive = active;
}
