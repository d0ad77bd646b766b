// The interactive tutorial of a game room. The driver walks the game's
// tutorial table row by row: it lets the tutor speak, waits for the player
// or for the game, shows pointer arrows, and draws a strip along the bottom
// of the window with a button per topic, a progress bar and Next, Back,
// Stop and Exit. What a step shows on the table is the game's business,
// reached through the room's tutorial hooks.
#pragma once

#include <cstdint>
#include <vector>

#include "kivlib/kivbutton.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivview.h"

class kivProp;
class Room;
class Tutorial;

// A tutorial table row: five int32 values, ended by a row whose topic is 0.
enum TutorialField : int { TUTORIAL_TOPIC = 0, TUTORIAL_STEP, TUTORIAL_ACTION, TUTORIAL_ARGUMENT, TUTORIAL_SHOWN_AT };
constexpr int TUTORIAL_ROW_SIZE = 5;

// What the driver does after showing a row.
enum TutorialAction : int {
  TUTORIAL_ACTION_NONE = 0,     // the game moves the tutorial on
  TUTORIAL_ACTION_DELAY = 1,    // the room script is cued after argument ticks
  TUTORIAL_ACTION_SPEAK = 2,    // the tutor says line argument
  TUTORIAL_ACTION_PLAYER = 3,   // the player makes the next step's move, or Next makes it
  TUTORIAL_ACTION_WAIT = 4,     // wait for Next
  TUTORIAL_ACTION_GAME = 5,     // the game performs the next step's action
};

constexpr int TUTORIAL_MAX_TOPICS = 6;
constexpr int TUTORIAL_MAX_POINTERS = 32;
constexpr int TUTORIAL_BAR_WIDTH = 680;

// The control buttons' numbers.
constexpr int TUTORIAL_NEXT = 100;
constexpr int TUTORIAL_BACK = 101;
constexpr int TUTORIAL_STOP = 102;
constexpr int TUTORIAL_EXIT = 103;

// Pictures.
constexpr int32_t TUTORIAL_TABLE_PICTURE = 2300700;
constexpr int32_t TUTORIAL_STRIP_VIEW = 2300701;
constexpr int32_t TUTORIAL_CONTROL_VIEW = 2300710;  // + 0..3: Next, Back, Stop, Exit
constexpr int32_t TUTORIAL_FLASH_VIEW = 2300720;    // + 0..3
constexpr int32_t TUTORIAL_POINTER_VIEW = 3400020;  // + 0..2: pointer kinds 1..3

// How a product's driver looks and paces itself; the defaults are the card
// games' (Shell::GetTutorialStyle).
struct TutorialStyle {
  // The strip keeps clicks from the table (a TutorialTopicBar), else it is
  // a plain picture.
  bool stripClaimsClicks = true;
  // How many pointer arrows a step can show (at most TUTORIAL_MAX_POINTERS).
  int pointerCount = TUTORIAL_MAX_POINTERS;
  // The topic buttons' label font.
  int topicFont = 174;
  // A delay row cues the room's script after its argument in ticks, or
  // (by passes) is stepped once a pass, argument + 1 passes in all.
  bool delayByPasses = false;
  // Whether a topic's rows for the progress bar leave out a wait-for-Next
  // row that ends the topic.
  bool countLeavesOutClosingWait = true;
  // Whether the music stops while the tutorial runs.
  bool stopsMusic = true;
  // Whether each step first cancels the room script's pending cue.
  bool cancelsCue = true;
  // Whether the tutorial's table picture needs Room::AllowsTutorial.
  bool pictureOnlyWhenAllowed = true;
};

// The strip along the bottom: clicks on it never reach the table.
class TutorialTopicBar : public kivView {
 public:
  void HandleEvent(kivEvent& event) override;
};

// One frame (or the inner fill) around a topic button.
class TutorialRing : public kivRect {
 public:
  void Clear();
};

// A topic button (0 to 5) or a control button (100 to 103) with five rings
// round it; the rings show the topic's colours.
class TutorialButton : public kivButton {
 public:
  TutorialButton(Tutorial* tutorial, int number);
  ~TutorialButton() override;
  TutorialButton(const TutorialButton&) = delete;
  TutorialButton& operator=(const TutorialButton&) = delete;

  void MoveTo(int x, int y) override;
  void SetPriority(int priority) override;
  void SetSize(int width, int height) override;
  void Hide() override;
  void Show() override;
  void Click() override;
  void SetState(int state) override;

  int GetNumber() const { return m_nNumber; }
  bool IsControl() const { return m_nNumber >= TUTORIAL_NEXT; }
  TutorialRing* GetRing(int i) const { return i >= 0 && i < 5 ? m_apRings[i] : nullptr; }
  // The colour set the rings show now (0 to 3).
  int GetColourSet() const { return m_nColourSet; }
  // The label's font in the normal state.
  int GetNormalLabelFont() const { return m_aLabelFonts[0]; }

 private:
  void ApplyColours();

  Tutorial* m_poTutorial;
  int m_nNumber;
  int m_nColourSet = 0;
  TutorialRing* m_apRings[5] = {};
};

class Tutorial {
 public:
  explicit Tutorial(Room* room);
  ~Tutorial();
  Tutorial(const Tutorial&) = delete;
  Tutorial& operator=(const Tutorial&) = delete;

  // Shows the current row and performs its action.
  void RunStep();
  // Starts topic n (counted from 0 in table order) from its first row.
  void GoToTopic(int n);
  void Next();
  void Back();
  void Stop();
  void Exit();
  // Shows the pointers the game asks for at the current row.
  void ShowPointers();

  // The current row's topic or step; -1 when the current or the next row is
  // the end.
  int GetCurrentTopic() const;
  int GetCurrentStep() const;
  const int32_t* GetCurrentRow() const { return Row(m_nStepIndex); }
  // The topic of the first row with the step; 0 (and an assertion) when none.
  int FindTopicOfStep(int step) const;
  // Moves past the current row unless it is the end row.
  void SkipRow();
  // The rows of the topic with that key that have a row after them (a
  // closing wait-for-Next row left out where the style says so).
  int CountTopicRows(int key) const;
  // The passes a running delay row still waits (0: none runs).
  int GetDelayCounter() const { return m_nDelayCounter; }
  const TutorialStyle& GetStyle() const { return m_oStyle; }
  int GetStepIndex() const { return m_nStepIndex; }

  // What the strip shows, for the tests and the game.
  int GetTopicWidth() const { return m_nTopicWidth; }
  int GetTopicCount() const { return m_nTopicCount; }
  // The topic number of the table's topic at the index (0 first); 0 when none.
  int GetTopicNumber(int index) const;
  // The topics of the table, every one (also those past the six buttons).
  int CountTopics() const { return static_cast<int>(m_aTopicNumbers.size()); }
  // The key of the table's nth topic (0 first); 0 and an assertion when the
  // table has no such topic.
  int GetNthTopicKey(int n) const;
  // Where the row at the index stands: its topic's number (0 first, topics
  // counted as their keys change) and its place within the topic (0 first).
  // False, with an assertion and both set to 0, for an index past the table.
  bool GetPosition(int index, int& topicNumber, int& rowInTopic) const;
  bool IsPaused() const { return m_bPaused; }
  int GetProgressWidth() const;
  TutorialButton* GetTopicButton(int i) const { return i >= 0 && i < TUTORIAL_MAX_TOPICS ? m_apTopics[i] : nullptr; }
  TutorialButton* GetControlButton(int number) const;
  bool IsFlashing(int number) const;
  kivProp* GetPointer(int i) const { return i >= 0 && i < TUTORIAL_MAX_POINTERS ? m_apPointers[i] : nullptr; }
  // The plane the pointers are drawn on, over the table and its dialogs.
  kivPlane* GetPointerPlane() const { return m_poPointerPlane; }
  kivView* GetTopicBar() const { return m_poTopicBar; }

  void ClearShownTimes();
  void StopFlashing();
  void Flash(int number);

 private:
  const int32_t* Row(int index) const;
  bool AtEnd() const;
  void UpdateProgress();
  void PerformAction();
  void StepDelayPass(int argument);
  // The checks of a row that acts on the next row's step.
  bool NextStepIsValid() const;
  bool IsBusy() const;
  // Puts the pointers' plane over every other but an open modal box: a
  // dialog the player clicks comes to the top over it.
  void RaisePointerPlane();

  Room* m_poRoom;
  int m_nTopicWidth = TUTORIAL_BAR_WIDTH;
  int m_nStepIndex = 0;
  int m_nSavedPicture = 0;
  bool m_bPaused = false;
  int m_nDelayCounter = 0;
  TutorialStyle m_oStyle;
  kivView* m_poTopicBar = nullptr;
  kivRect* m_poProgress = nullptr;
  TutorialButton* m_apTopics[TUTORIAL_MAX_TOPICS] = {};
  TutorialButton* m_apControls[4] = {};
  kivProp* m_apFlashes[4] = {};
  kivProp* m_apPointers[TUTORIAL_MAX_POINTERS] = {};
  // A plane over the whole window, transparent and deaf to input, so the
  // pointers show over the dialogs they point into.
  kivPlane* m_poPointerPlane = nullptr;
  // The room's table, copied with the shown times the driver keeps in it;
  // always ends with the end row.
  std::vector<int32_t> m_aTable;
  std::vector<int32_t> m_aTopicNumbers;
  int m_nTopicCount = 0;
};
