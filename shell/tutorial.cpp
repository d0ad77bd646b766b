/*
 * Walks a private copy of the room's table with one index, and builds, drives and tears down the
 * strip, buttons and pointers that go with it. The constructor fills the table and topic list
 * before the buttons, but runs no row; a caller starts with RunStep or GoToTopic. RunStep shows
 * the current row, stamps its time and performs its action, which may already move the index to
 * the row that comes next. Next, Back and Stop rely on that early move when they choose a row and
 * call RunStep again. Exit hands over to the room, after which the object is gone.
 */
#include "shell/tutorial.h"

#include <algorithm>
#include <cstddef>

#include "host/host.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/room.h"
#include "shell/shell.h"

namespace {

// Topic buttons take 10220 for their rings and 10225 for themselves, controls 10301 to 10306, so
// the gaps between these values must stay wider than the 5 that TutorialButton::SetPriority adds.
constexpr int STRIP_PRIORITY = 10200;
constexpr int PROGRESS_PRIORITY = 10210;
constexpr int TOPIC_PRIORITY = 10220;
constexpr int CONTROL_PRIORITY = 10301;
constexpr int FLASH_PRIORITY = 10310;
constexpr int POINTER_PRIORITY = 10100;
constexpr int FLASH_TICKS_PER_CEL = 30;
constexpr int PROGRESS_X = 5, PROGRESS_Y = 576, PROGRESS_HEIGHT = 19;
constexpr int TOPIC_X = 4, TOPIC_Y = 575, TOPIC_HEIGHT = 21;
// The control buttons sit side by side at the strip's right end, each with
// its flash around it.
constexpr int CONTROL_X = 688, CONTROL_Y = 574, CONTROL_STEP = 28;
// Added to a control's corner: the first flash sits at 681, 567 for the button at 688, 574.
constexpr int FLASH_DX = -7, FLASH_DY = -7;
constexpr int TOPIC_FONT = 174;
// Recent rows that Back steps over.
constexpr uint32_t BACK_SKIP_MS = 2000;

// Entry i of frame belongs to ring i, counted from the outside; fill belongs to the innermost
// ring, number 4.
struct RingColours {
  int frame[4][3];
  int fill[3];
};

// The topic buttons' colour sets: 0 a later topic, 1 the current one, 2
// pressed or highlighted, 3 a topic already done. Black means none.
constexpr RingColours kColourSets[4] = {
    {{{0, 0, 0}, {133, 96, 168}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}},
    {{{0, 0, 0}, {45, 45, 70}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}},
    {{{0, 0, 0}, {242, 101, 34}, {255, 242, 0}, {0, 0, 0}}, {255, 242, 0}},
    {{{0, 0, 0}, {0, 113, 53}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}},
};

bool IsBlack(const int (&c)[3]) { return c[0] == 0 && c[1] == 0 && c[2] == 0; }

kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }

uint32_t Now() { return host::Milliseconds(); }

// Takes the array by reference, so the members themselves become null and later null checks hold;
// slots that were never filled are null already and deleting them does nothing.
template <class T, size_t N>
void DeleteEach(T* (&parts)[N]) {
  for (T*& part : parts) {
    delete part;
    part = nullptr;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The strip.

void TutorialTopicBar::HandleEvent(kivEvent& event) {
  // Set before ContainsEvent below, so the test goes by the picture's pixels. Only an unclaimed
  // mouse press on the visible strip is claimed; other events pass through untouched.
  SetPixelHitTest(true);
  if (event.m_nType == EVT_MOUSE_DOWN && !event.m_bClaimed && !IsHidden() && ContainsEvent(event))
    event.m_bClaimed = true;
}

// Drops frame and fill together, so ApplyColours can start from a blank ring and a colour of the
// former set does not linger.
void TutorialRing::Clear() {
  NoFrame();
  m_bFillOn = false;
  Invalidate();
}

// ---------------------------------------------------------------------------
// The buttons.

TutorialButton::TutorialButton(Tutorial* tutorial, int number) : m_poTutorial(tutorial), m_nNumber(number) {
  // Control buttons get their rings too, but Show leaves those hidden.
  kivPlane* plane = MainPlane();
  for (TutorialRing*& ring : m_apRings) {
    ring = new TutorialRing;
    if (plane) ring->SetPlane(plane);
    ring->InitRect(0, 0, 0, 0, 0, -1);
    ring->Clear();
    ring->Hide();
  }
  if (plane) SetPlane(plane);
}

TutorialButton::~TutorialButton() { DeleteEach(m_apRings); }

// Ring i lies i pixels inside the button's corner, which together with SetSize makes the rings
// concentric.
void TutorialButton::MoveTo(int x, int y) {
  kivButton::MoveTo(x, y);
  for (int i = 0; i < 5; ++i)
    if (m_apRings[i]) m_apRings[i]->MoveTo(x + i, y + i);
}

// The rings take priority to priority + 4 and the button itself priority + 5, so the six parts
// never share a value.
void TutorialButton::SetPriority(int priority) {
  kivButton::SetPriority(priority + 5);
  for (int i = 0; i < 5; ++i)
    if (m_apRings[i]) m_apRings[i]->SetPriority(priority + i);
}

// Each ring loses a pixel on every side against the one outside it: a button of 172 by 21 gets an
// innermost ring of 164 by 13. The lower bound of 0 covers buttons narrower than their rings.
void TutorialButton::SetSize(int width, int height) {
  kivButton::SetSize(width, height);
  for (int i = 0; i < 5; ++i)
    if (m_apRings[i]) m_apRings[i]->SetSize(std::max(0, width - 2 * i), std::max(0, height - 2 * i));
}

void TutorialButton::Hide() {
  kivButton::Hide();
  for (TutorialRing* ring : m_apRings)
    if (ring) ring->Hide();
}

void TutorialButton::Show() {
  // Runs the state again so that font and colours follow the current topic. RunStep depends on
  // this: it calls Show on the topic buttons just to recolour them.
  SetState(GetState());
  kivButton::Show();
  if (IsControl()) return;
  for (TutorialRing* ring : m_apRings)
    if (ring) ring->Show();
}

void TutorialButton::Click() {
  Tutorial* tutorial = m_poTutorial;
  if (!tutorial) return;
  if (!IsControl()) {
    // Without the reset, Back would still treat rows shown shortly before the jump as recent and
    // step over them.
    tutorial->ClearShownTimes();
    tutorial->GoToTopic(m_nNumber);
    return;
  }
  // Comes before the action, because the action may start a flash of its own that has to stay.
  tutorial->StopFlashing();
  // Exit deletes the tutorial and this button: nothing may follow it.
  switch (m_nNumber) {
    case TUTORIAL_NEXT: tutorial->Next(); break;
    case TUTORIAL_BACK: tutorial->Back(); break;
    case TUTORIAL_STOP: tutorial->Stop(); break;
    case TUTORIAL_EXIT: tutorial->Exit(); break;
    default: break;
  }
}

// Control buttons keep the base behaviour. A topic button derives its label font and ring colours
// from the state and, in the normal state, from where its topic stands against the current one.
void TutorialButton::SetState(int state) {
  if (IsControl()) {
    kivButton::SetState(state);
    return;
  }
  int font = m_poTutorial ? m_poTutorial->GetStyle().topicFont : TOPIC_FONT;
  int set = 0;
  switch (state) {
    case BUTTON_PRESSED: set = 2; break;
    case BUTTON_HIGHLIGHTED: font = 173; set = 2; break;
    case BUTTON_DISABLED: break;
    default: {
      // Topics done, the current one and those still to come.
      const int current = m_poTutorial ? m_poTutorial->GetCurrentTopic() : -1;
      // The button's number is a place in the table, while GetCurrentTopic gives a topic key, so
      // the number is translated first. The comparison with "less than" takes keys to rise in
      // table order. At the end the current topic is -1 and set 0 stays.
      const int own = m_poTutorial ? m_poTutorial->GetTopicNumber(m_nNumber) : 0;
      if (current != -1 && own < current) {
        font = 172;
        set = 3;
      } else if (current != -1 && own == current) {
        font = 171;
        set = 1;
      }
      break;
    }
  }
  // The same font goes into every label slot, so the choice made here holds whichever slot the
  // button draws from.
  for (int& labelFont : m_aLabelFonts) labelFont = font;
  m_nState = state;
  ApplyState();
  m_nColourSet = set;
  ApplyColours();
}

void TutorialButton::ApplyColours() {
  const RingColours& colours = kColourSets[m_nColourSet];
  for (int i = 0; i < 5; ++i) {
    TutorialRing* ring = m_apRings[i];
    if (!ring) continue;
    ring->Clear();
    // The innermost ring carries the fill, the four outside it only frames. Set 2 thus gives an
    // orange frame on ring 1, a yellow one on ring 2 and a yellow fill on ring 4.
    if (i == 4) {
      if (!IsBlack(colours.fill)) ring->SetFillColor(colours.fill[0], colours.fill[1], colours.fill[2]);
    } else if (!IsBlack(colours.frame[i])) {
      ring->SetFrameColor(colours.frame[i][0], colours.frame[i][1], colours.frame[i][2]);
    }
  }
}

// ---------------------------------------------------------------------------
// The driver.

Tutorial::Tutorial(Room* room) : m_poRoom(room) {
  if (Shell* shell = GetShell()) shell->GetTutorialStyle(m_oStyle);
  // The count bounds loops over m_apPointers, so it may not exceed the array's size.
  m_oStyle.pointerCount = std::clamp(m_oStyle.pointerCount, 0, TUTORIAL_MAX_POINTERS);
  if (m_poRoom) m_poRoom->ShowTableDisplays();
  // Copies rows up to the end row, which is then added as zeros. A room without a table therefore
  // leaves just the end row, and AtEnd holds from the start.
  if (const int32_t* table = m_poRoom ? m_poRoom->GetTutorialTable() : nullptr)
    for (const int32_t* row = table; row[TUTORIAL_TOPIC] != 0; row += TUTORIAL_ROW_SIZE)
      m_aTable.insert(m_aTable.end(), row, row + TUTORIAL_ROW_SIZE);
  m_aTable.insert(m_aTable.end(), TUTORIAL_ROW_SIZE, 0);
  if (m_poRoom) {
    // Taken before the picture changes; the destructor compares with it and puts it back.
    m_nSavedPicture = m_poRoom->GetPicture();
    if (!m_oStyle.pictureOnlyWhenAllowed || m_poRoom->AllowsTutorial()) m_poRoom->SetPicture(TUTORIAL_TABLE_PICTURE);
  }
  kivPlane* plane = MainPlane();

  m_poTopicBar = m_oStyle.stripClaimsClicks ? new TutorialTopicBar : new kivView;
  if (plane) m_poTopicBar->SetPlane(plane);
  m_poTopicBar->SetViewAndInit(TUTORIAL_STRIP_VIEW, 0, 0, STRIP_PRIORITY, -1);
  m_poTopicBar->Show();

  m_poProgress = new kivRect;
  if (plane) m_poProgress->SetPlane(plane);
  m_poProgress->InitRect(0, PROGRESS_HEIGHT, PROGRESS_X, PROGRESS_Y, PROGRESS_PRIORITY, -1);
  m_poProgress->SetFillColor(116, 174, 168);
  m_poProgress->Show();

  // A new entry starts wherever the key differs from the row before: keys 1, 1, 2, 2, 3 give the
  // list 1, 2, 3. The buttons read this list when shown, so it has to be complete before they are
  // made.
  for (int i = 0; Row(i)[TUTORIAL_TOPIC] != 0; ++i)
    if (i == 0 || Row(i)[TUTORIAL_TOPIC] != Row(i - 1)[TUTORIAL_TOPIC]) m_aTopicNumbers.push_back(Row(i)[TUTORIAL_TOPIC]);
  const int topics = static_cast<int>(m_aTopicNumbers.size());
  if (topics > TUTORIAL_MAX_TOPICS) Assert("iNumTopics <= MAX_TOPICS", __FILE__, __LINE__);
  m_nTopicCount = std::min(topics, TUTORIAL_MAX_TOPICS);
  // Four topics give 170 pixels each, with buttons starting at x 4, 174, 344 and 514. Without
  // topics the width keeps its full default and no division takes place.
  if (topics > 0) m_nTopicWidth = TUTORIAL_BAR_WIDTH / topics;
  for (int i = 0; i < m_nTopicCount; ++i) {
    auto* button = new TutorialButton(this, i);
    button->SetViewAndInit(0, i * m_nTopicWidth + TOPIC_X, TOPIC_Y, TOPIC_PRIORITY, i);
    // Two pixels wider than the step, so neighbouring buttons overlap by two.
    button->SetSize(m_nTopicWidth + 2, TOPIC_HEIGHT);
    const char* name = m_poRoom ? m_poRoom->GetTutorialTopicName(m_aTopicNumbers[static_cast<size_t>(i)]) : nullptr;
    const int font = m_oStyle.topicFont;
    button->SetLabel(name ? name : "", font, font, font, font, 0, 0);
    button->Show();
    m_apTopics[i] = button;
  }

  // The index k runs in the order Next, Back, Stop, Exit for buttons, flashes, views and numbers
  // alike; GetControlButton and Flash rely on it.
  for (int k = 0; k < 4; ++k) {
    const int x = CONTROL_X + k * CONTROL_STEP;
    auto* button = new TutorialButton(this, TUTORIAL_NEXT + k);
    button->SetViewAndInit(TUTORIAL_CONTROL_VIEW + k, x, CONTROL_Y, CONTROL_PRIORITY, TUTORIAL_NEXT + k);
    button->Show();
    m_apControls[k] = button;
    auto* flash = new kivProp;
    if (plane) flash->SetPlane(plane);
    flash->SetViewAndInit(TUTORIAL_FLASH_VIEW + k, x + FLASH_DX, CONTROL_Y + FLASH_DY, FLASH_PRIORITY, -1);
    flash->SetTicksPerCel(FLASH_TICKS_PER_CEL);
    flash->Hide();
    m_apFlashes[k] = flash;
  }
  // Next answers to Enter and Space, Back to backspace as character and as key code, Exit to
  // Escape. Stop has no key.
  m_apControls[0]->SetHotKey('\r');
  m_apControls[0]->SetHotKey2(' ');
  m_apControls[1]->SetHotKey(8);
  m_apControls[1]->SetHotKey2(static_cast<char>(KEY_BACKSPACE));
  m_apControls[3]->SetHotKey(27);

  // Made before the pointers, which are placed on it. Disabled, so that it takes no input although
  // it covers the window.
  if (plane) {
    m_poPointerPlane = new kivPlane(false, plane, plane->GetWidth(), plane->GetHeight());
    m_poPointerPlane->SetDragBarHeight(0);
    m_poPointerPlane->SetDisabled(true);
    m_poPointerPlane->Show();
  }
  for (int i = 0; i < m_oStyle.pointerCount; ++i) {
    kivProp*& pointer = m_apPointers[i];
    pointer = new kivProp;
    if (m_poPointerPlane) pointer->SetPlane(m_poPointerPlane);
    pointer->SetViewAndInit(TUTORIAL_POINTER_VIEW, 0, 0, POINTER_PRIORITY, -1);
    pointer->Hide();
  }

  // The fifth field came along with the copied rows, and a value left in it would count as a shown
  // time.
  ClearShownTimes();
  if (m_oStyle.stopsMusic && KIVshell) KIVshell->StopAllMusic();
}

// Parts go in reverse order of creation, so the pointers are gone before the plane they sit on.
Tutorial::~Tutorial() {
  if (m_poRoom && m_poRoom->GetPicture() != m_nSavedPicture) m_poRoom->SetPicture(m_nSavedPicture);
  DeleteEach(m_apPointers);
  delete m_poPointerPlane;
  m_poPointerPlane = nullptr;
  DeleteEach(m_apFlashes);
  DeleteEach(m_apControls);
  DeleteEach(m_apTopics);
  delete m_poProgress;
  m_poProgress = nullptr;
  delete m_poTopicBar;
  m_poTopicBar = nullptr;
  if (Shell* shell = GetShell(); shell && m_oStyle.stopsMusic) shell->StartRoomMusic();
}

// Clamping lets callers read the row after the current one without a bounds check: with three rows
// and the end row, index 9 gives the end row.
const int32_t* Tutorial::Row(int index) const {
  const int last = static_cast<int>(m_aTable.size()) / TUTORIAL_ROW_SIZE - 1;
  return m_aTable.data() + TUTORIAL_ROW_SIZE * std::clamp(index, 0, last);
}

// True on the last real row as well as on the end row. RunStep therefore never performs the last
// real row's action; that row only closes the tutorial.
bool Tutorial::AtEnd() const {
  return Row(m_nStepIndex)[TUTORIAL_TOPIC] == 0 || Row(m_nStepIndex + 1)[TUTORIAL_TOPIC] == 0;
}

int Tutorial::GetCurrentTopic() const { return AtEnd() ? -1 : Row(m_nStepIndex)[TUTORIAL_TOPIC]; }

int Tutorial::GetCurrentStep() const { return AtEnd() ? -1 : Row(m_nStepIndex)[TUTORIAL_STEP]; }

int Tutorial::GetTopicNumber(int index) const {
  return index >= 0 && index < static_cast<int>(m_aTopicNumbers.size()) ? m_aTopicNumbers[static_cast<size_t>(index)]
                                                                          : 0;
}

// The same lookup as GetTopicNumber, but a bad index asserts instead of quietly giving 0.
int Tutorial::GetNthTopicKey(int n) const {
  if (n >= 0 && n < CountTopics()) return m_aTopicNumbers[static_cast<size_t>(n)];
  Assert("false", "tutorial", __LINE__);
  return 0;
}

// Counts from the top on every call. With keys 1, 1, 2 the index 2 gives topic 1, row 0. The end
// row is never reached by the loop, so its index fails.
bool Tutorial::GetPosition(int index, int& topicNumber, int& rowInTopic) const {
  topicNumber = 0;
  rowInTopic = 0;
  int topic = -1;
  int row = 0;
  for (int i = 0; Row(i)[TUTORIAL_TOPIC] != 0; ++i) {
    if (i == 0 || Row(i)[TUTORIAL_TOPIC] != Row(i - 1)[TUTORIAL_TOPIC]) {
      ++topic;
      row = 0;
    } else {
      ++row;
    }
    if (i == index) {
      topicNumber = topic;
      rowInTopic = row;
      return true;
    }
  }
  Assert("false", "tutorial", __LINE__);
  return false;
}

int Tutorial::FindTopicOfStep(int step) const {
  for (int i = 0; Row(i)[TUTORIAL_TOPIC] != 0; ++i)
    if (Row(i)[TUTORIAL_STEP] == step) return Row(i)[TUTORIAL_TOPIC];
  Assert("false", "tutorial", __LINE__);
  return 0;
}

void Tutorial::SkipRow() {
  if (Row(m_nStepIndex)[TUTORIAL_TOPIC] != 0) ++m_nStepIndex;
}

int Tutorial::CountTopicRows(int key) const {
  int count = 0;
  for (int i = 0; Row(i)[TUTORIAL_TOPIC] != 0; ++i) {
    const int32_t* next = Row(i + 1);
    // The table's last real row is not counted, since AtEnd already treats it as the finish.
    if (Row(i)[TUTORIAL_TOPIC] != key || next[TUTORIAL_TOPIC] == 0) continue;
    // For a topic of a speaking row and a wait row followed by another topic, this leaves 1
    // instead of 2.
    if (m_oStyle.countLeavesOutClosingWait && Row(i)[TUTORIAL_ACTION] == TUTORIAL_ACTION_WAIT &&
        next[TUTORIAL_TOPIC] != key)
      continue;
    ++count;
  }
  return count;
}

void Tutorial::ClearShownTimes() {
  // Starts at the fifth value and strides by whole rows, so only the shown times are touched.
  for (size_t i = TUTORIAL_SHOWN_AT; i < m_aTable.size(); i += TUTORIAL_ROW_SIZE) m_aTable[i] = 0;
}

TutorialButton* Tutorial::GetControlButton(int number) const {
  const int k = number - TUTORIAL_NEXT;
  return k >= 0 && k < 4 ? m_apControls[k] : nullptr;
}

bool Tutorial::IsFlashing(int number) const {
  const int k = number - TUTORIAL_NEXT;
  // A flash counts as running while it has a cycle; StopFlashing removes the cycle for this reason
  // and does not just hide the picture.
  return k >= 0 && k < 4 && m_apFlashes[k] && m_apFlashes[k]->GetCycle() != nullptr;
}

void Tutorial::Flash(int number) {
  const int k = number - TUTORIAL_NEXT;
  if (k < 0 || k >= 4 || !m_apFlashes[k]) return;
  m_apFlashes[k]->Show();
  m_apFlashes[k]->SetCycle(new kivCycleFlash(0, true, true, nullptr, 0));
}

void Tutorial::StopFlashing() {
  for (kivProp* flash : m_apFlashes) {
    if (!flash) continue;
    flash->SetCycle(nullptr);
    flash->Hide();
  }
}

int Tutorial::GetProgressWidth() const { return m_poProgress ? m_poProgress->GetWidth() : 0; }

void Tutorial::UpdateProgress() {
  int t = 0;
  int r = 0;
  if (!GetPosition(m_nStepIndex, t, r)) return;
  // With topics 170 wide, row 1 of the third topic with 3 counted rows gives 340 + 56 = 396. A
  // closing wait row left out of the count has r equal to the count, so the bar fills its topic.
  // The minimum of 1 covers a topic with no counted rows.
  const int counted = CountTopicRows(Row(m_nStepIndex)[TUTORIAL_TOPIC]);
  const int width = m_nTopicWidth * t + m_nTopicWidth * r / std::max(1, counted);
  if (m_poProgress) m_poProgress->SetSize(width, PROGRESS_HEIGHT);
}

void Tutorial::RunStep() {
  if (!m_poRoom) return;
  // Cancelled first, so a cue set for an earlier row cannot fire into the one shown now.
  if (kivScript* script = m_poRoom->GetScript(); script && m_oStyle.cancelsCue) script->CancelCue();
  const int32_t* row = Row(m_nStepIndex);
  m_poRoom->ShowTutorialHighlight(row[TUTORIAL_TOPIC], row[TUTORIAL_STEP]);
  StopFlashing();
  for (TutorialButton* button : m_apTopics)
    if (button) button->Show();
  if (AtEnd()) {
    if (m_poProgress) m_poProgress->SetSize(TUTORIAL_BAR_WIDTH, PROGRESS_HEIGHT);
    Flash(TUTORIAL_EXIT);
    return;
  }
  // Stamped even when paused; Back reads it to tell which rows were shown within its time limit.
  m_aTable[static_cast<size_t>(TUTORIAL_ROW_SIZE * m_nStepIndex + TUTORIAL_SHOWN_AT)] = static_cast<int32_t>(Now());
  UpdateProgress();
  // A paused row still gets its highlight and progress, but neither pointers nor action.
  if (m_bPaused) return;
  ShowPointers();
  PerformAction();
}

// Player and game rows act on the step of the row after them, so that row must exist, belong to
// the same topic and name a different step. Otherwise the action is not performed and the index
// stays.
bool Tutorial::NextStepIsValid() const {
  const int32_t* row = Row(m_nStepIndex);
  const int32_t* next = Row(m_nStepIndex + 1);
  if (next[TUTORIAL_TOPIC] == 0 || next[TUTORIAL_TOPIC] != row[TUTORIAL_TOPIC]) {
    Assert("m_table[m_itemIndex + 1].topic == m_table[m_itemIndex].topic", "tutorial", __LINE__);
    return false;
  }
  if (next[TUTORIAL_STEP] == row[TUTORIAL_STEP]) {
    Assert("m_table[m_itemIndex + 1].step != m_table[m_itemIndex].step", "tutorial", __LINE__);
    return false;
  }
  return true;
}

// Called by RunStep only when not at the end, so a row always follows and moving the index by one
// lands on a real row.
void Tutorial::PerformAction() {
  const int32_t* row = Row(m_nStepIndex);
  const int topic = row[TUTORIAL_TOPIC];
  const int argument = row[TUTORIAL_ARGUMENT];
  switch (row[TUTORIAL_ACTION]) {
    case TUTORIAL_ACTION_NONE:
      break;
    case TUTORIAL_ACTION_DELAY: {
      if (m_oStyle.delayByPasses) {
        StepDelayPass(argument);
        break;
      }
      // Moved on before the cue is set, so a RunStep during the wait takes the following row and
      // does not repeat the delay.
      ++m_nStepIndex;
      // A delay followed by a delay is a fault of the table; the first one
      // still runs.
      if (Row(m_nStepIndex)[TUTORIAL_ACTION] == TUTORIAL_ACTION_DELAY)
        Assert("m_table[m_itemIndex].action != TUTORIAL_ACTION_DELAY", "tutorial", __LINE__);
      if (kivScript* script = m_poRoom->GetScript())
        script->CueIn(m_poRoom->GetTutorialDelay(), std::max(argument, 1));
      break;
    }
    case TUTORIAL_ACTION_SPEAK: {
      Character* tutor = m_poRoom->GetTutorialCharacter();
      if (!tutor) {
        Assert("pCharacter", "tutorial", __LINE__);
        break;
      }
      // Moved on before the line starts, so while the tutor speaks the index already names the
      // following row. Back and Stop undo this by one. A missing tutor leaves the index where it
      // was.
      ++m_nStepIndex;
      tutor->SayLine(argument, -1, m_poRoom->GetScript(), 60, true);
      break;
    }
    case TUTORIAL_ACTION_PLAYER:
      if (!NextStepIsValid()) break;
      // The index stays on this row while the move is awaited, which is how Next recognises that
      // it has to make the move itself.
      m_poRoom->GetTutorialObject(topic, Row(m_nStepIndex + 1)[TUTORIAL_STEP]);
      Flash(TUTORIAL_NEXT);
      break;
    case TUTORIAL_ACTION_WAIT:
      Flash(TUTORIAL_NEXT);
      break;
    case TUTORIAL_ACTION_GAME: {
      if (!NextStepIsValid()) break;
      const int next = Row(m_nStepIndex + 1)[TUTORIAL_STEP];
      // The index moves first: the game may finish its action at once.
      ++m_nStepIndex;
      m_poRoom->HideTutorialHighlight(topic, next);
      break;
    }
    default:
      Assert("false", "tutorial", __LINE__);
      break;
  }
}

// One pass of a delay row counted in passes: the first pass sets the count,
// each later one lowers it, and the pass that finds 1 moves to the next row.
// Every pass has the room's script step again at its next turn.
void Tutorial::StepDelayPass(int argument) {
  // With an argument of 2 the count goes 2, 1, 0 over three passes, and the third moves on. The
  // comparison uses the value before the decrement, so the count is back at 0 for the next delay
  // row.
  if (m_nDelayCounter < 1) {
    m_nDelayCounter = std::max(argument, 1);
  } else if (m_nDelayCounter-- == 1) {
    ++m_nStepIndex;
    if (Row(m_nStepIndex)[TUTORIAL_ACTION] == TUTORIAL_ACTION_DELAY)
      Assert("m_table[m_itemIndex].action != TUTORIAL_ACTION_DELAY", "tutorial", __LINE__);
  }
  if (kivScript* script = m_poRoom->GetScript()) script->CueIn(1, 0);
}

void Tutorial::RaisePointerPlane() {
  if (!m_poPointerPlane || !KIVshell) return;
  kivList& planes = KIVshell->planes;
  // Taken out first, so the index found for the modal plane below is not shifted by this plane's
  // own entry.
  if (planes.Delete(m_poPointerPlane) < 0) return;
  kivPlane* modal = KIVshell->GetModalPlane();
  const int below = modal && modal->IsShown() ? planes.IndexOf(modal) : -1;
  // Put directly before the modal plane: with two planes and then the modal one, the pointers'
  // plane becomes third and the modal plane fourth.
  if (below > 0)
    planes.AddAfter(planes.At(below - 1), m_poPointerPlane);
  else
    planes.AddToEnd(m_poPointerPlane);
}

void Tutorial::ShowPointers() {
  for (kivProp* pointer : m_apPointers)
    if (pointer) {
      pointer->SetCycle(nullptr);
      pointer->Hide();
    }
  RaisePointerPlane();
  if (!m_poRoom || AtEnd()) return;
  // Room for every entry a room may write, whatever the style shows.
  int32_t out[TUTORIAL_MAX_POINTERS * 3] = {};
  const int32_t* row = Row(m_nStepIndex);
  // The room fills triples of x, y and kind. The array starts as zeros, so entries it leaves alone
  // have kind 0 and are skipped below.
  m_poRoom->GetTutorialPointers(row[TUTORIAL_TOPIC], row[TUTORIAL_STEP], Row(m_nStepIndex + 1)[TUTORIAL_STEP], out);
  for (int i = 0; i < m_oStyle.pointerCount; ++i) {
    const int32_t* entry = out + 3 * i;
    kivProp* pointer = m_apPointers[i];
    if (!pointer || entry[2] < 1 || entry[2] > 3) continue;
    // Kind 2 at 300, 200 shows view 3400021 with its corner at 250, 158.
    pointer->SetView(TUTORIAL_POINTER_VIEW + entry[2] - 1);
    pointer->MoveTo(entry[0] - 50, entry[1] - 42);
    pointer->SetCel(0);
    pointer->SetCycle(new kivCycleForward);
    pointer->Show();
  }
}

// The number is a place in table order, not a key. One that matches no topic leaves topicRow at 0,
// so the tutorial starts over.
void Tutorial::GoToTopic(int n) {
  m_bPaused = false;
  m_nDelayCounter = 0;
  int topicRow = 0;
  for (int i = 0, seen = -1; Row(i)[TUTORIAL_TOPIC] != 0; ++i) {
    if (i == 0 || Row(i)[TUTORIAL_TOPIC] != Row(i - 1)[TUTORIAL_TOPIC]) ++seen;
    if (seen == n) {
      topicRow = i;
      break;
    }
  }
  m_nStepIndex = topicRow;
  RunStep();
}

bool Tutorial::IsBusy() const {
  Shell* shell = GetShell();
  return (m_poRoom && m_poRoom->IsScriptBusy()) || (shell && shell->IsAnyCharacterTalking());
}

void Tutorial::Next() {
  if (!m_poRoom) return;
  // Read before the calls below, which could change what is running.
  const bool busy = IsBusy();
  m_poRoom->ShowTableDisplays();
  const bool wasPaused = m_bPaused;
  m_bPaused = false;
  ClearShownTimes();
  m_nDelayCounter = 0;
  // When speech or a tick-counted delay is under way, the index already names the following row,
  // so running it cuts the wait short. After Stop it names the interrupted row, which is now
  // performed again.
  if (busy || wasPaused || AtEnd()) {
    RunStep();
    return;
  }
  const int32_t* row = Row(m_nStepIndex);
  if (row[TUTORIAL_ACTION] == TUTORIAL_ACTION_PLAYER) {
    // Next makes the awaited move for the player.
    const int next = Row(m_nStepIndex + 1)[TUTORIAL_STEP];
    // Same order as for a game row: the index moves before the room acts. RunStep is not called
    // here; the room carries on from the move.
    ++m_nStepIndex;
    m_poRoom->HideTutorialHighlight(row[TUTORIAL_TOPIC], next);
    return;
  }
  ++m_nStepIndex;
  // Next asks for no waiting, so a delay row that would come now is passed over.
  if (Row(m_nStepIndex)[TUTORIAL_ACTION] == TUTORIAL_ACTION_DELAY && Row(m_nStepIndex)[TUTORIAL_TOPIC] != 0)
    ++m_nStepIndex;
  RunStep();
}

void Tutorial::Back() {
  if (!m_poRoom) return;
  m_poRoom->ShowTableDisplays();
  m_bPaused = false;
  // While a line is spoken at row 5 the index is 6, so this returns to row 5.
  if (m_nStepIndex > 0) --m_nStepIndex;
  const uint32_t now = Now();
  while (m_nStepIndex > 0) {
    const int32_t* row = Row(m_nStepIndex);
    const uint32_t shownAt = static_cast<uint32_t>(row[TUTORIAL_SHOWN_AT]);
    // A row shown 1.5 seconds ago is passed over, one shown 3 seconds ago is repeated, so quick
    // presses go further back. Unsigned subtraction stays right when the millisecond counter
    // wraps; 0 means not shown.
    const bool recent = shownAt != 0 && now - shownAt < BACK_SKIP_MS;
    if (row[TUTORIAL_ACTION] != TUTORIAL_ACTION_DELAY && row[TUTORIAL_ACTION] != TUTORIAL_ACTION_WAIT && !recent)
      break;
    --m_nStepIndex;
  }
  m_nDelayCounter = 0;
  RunStep();
}

void Tutorial::Stop() {
  // Does nothing unless something is running that can be interrupted.
  if (!m_poRoom || m_bPaused || !IsBusy()) return;
  m_poRoom->ShowTableDisplays();
  m_bPaused = true;
  // Back to the row whose action was under way, so that Next can perform it again.
  if (m_nStepIndex > 0) --m_nStepIndex;
  m_nDelayCounter = 0;
  RunStep();
  // After RunStep, which stops every flash.
  Flash(TUTORIAL_NEXT);
}

void Tutorial::Exit() {
  if (!m_poRoom) return;
  // Kept in a local, so nothing is read from this object once the room has ended the tutorial.
  // Topic 0 is the end row's key and matches no real row.
  Room* room = m_poRoom;
  room->ShowTutorialHighlight(0, 0);
  // Deletes this tutorial.
  room->EndTutorial();
}
