// The engine's top object: the main loop and its frame, the planes with the
// main plane, the current room and the pending room change, the planes that
// steer input, the shell's own script, the game clock and a front end over
// the sound manager. The program's Shell derives from it.
#pragma once

#include <cstdint>

#include "host/stillnap.h"
#include "kivlib/kivlist.h"
#include "kivlib/kivobject.h"
#include "kivlib/platform/resource.h"

class kivButton;
class kivEvent;
class kivMenu;
class kivPlane;
class kivRoom;
class kivScript;
class VSoundManager;
class kivText;
class VWindow;

// Room numbers the engine itself knows.
constexpr int ROOM_NONE = -1;
constexpr int ROOM_EXIT = 1100;

class kivShell : public kivObject {
 public:
  kivShell(int width, int height);
  ~kivShell() override;
  kivShell(const kivShell&) = delete;
  kivShell& operator=(const kivShell&) = delete;

  virtual void Init();
  virtual void DoFrame();
  virtual void HandleEvent(kivEvent& event);
  virtual void EventHook(const char* text);
  virtual const char* GetString(int id) = 0;
  // The text of a string id ("SID_..."); the id itself when there is none.
  virtual const char* LookupString(const char* sid);
  // Copies at most maxChars - 1 characters, always terminated.
  virtual void CopyString(int id, char* buffer, int maxChars);
  virtual const char* GetKeyName(int keyCode) = 0;
  // Two text arguments: program title and suffix.
  virtual const char* GetTitleFormat() = 0;
  // One text argument: the application name.
  virtual const char* GetQuitQuestion() = 0;
  virtual const char* GetQuitCaption() = 0;
  // Returns true when the program is on its way out.
  virtual bool Quit(bool immediate);
  virtual void Pause(bool on);
  virtual void SetNextRoom(int room);
  virtual bool IsSoundOn() = 0;
  virtual int GetRolloverSound();
  virtual int GetAltRolloverSound();
  virtual int GetPressSound();
  virtual bool MenuBarCreated();
  virtual bool InitMenu(kivMenu* menu, int menuId);
  // The index-th background view of a menu style, 0 after the last; the
  // views rise in width.
  virtual int GetMenuView(int style, int index) = 0;
  virtual int GetMenuFont() = 0;
  virtual int GetMenuHighlightFont() = 0;
  virtual int GetMenuDisabledFont() = 0;
  virtual int GetSubmenuArrowView() = 0;
  virtual int GetCheckMarkView() = 0;
  // Packed colours, red in the low byte.
  virtual uint32_t GetEtchDarkColor() = 0;
  virtual uint32_t GetEtchLightColor() = 0;
  virtual void ModalStarted();
  virtual void ModalEnded();
  virtual bool ReplacePrevModal(kivPlane* oldPlane, kivPlane* newPlane);
  virtual void ButtonPressed(kivButton* button, int flag);
  virtual int PlayOggSound(int number, kivScript* script, bool compressed, int priority, bool playOnce,
                           float volume, float pan, Resource** resource);
  virtual int PlayMp3Sound(int number, kivScript* script, bool compressed, int priority, bool playOnce,
                           float volume, float pan, Resource** resource);
  virtual void StopAllMusic();
  virtual bool StopsMusicOnRoomChange();
  virtual void SwitchRoom(int room);

  void Run();
  void SetWindowTitle(const char* suffix);
  bool IsQuitting() const { return m_bQuit; }
  // A window close that arrived while a modal plane was up: a message box
  // takes it to end itself; the quit question takes it to quit.
  void NoteCloseRequest() { m_bCloseRequested = true; }
  bool TakeCloseRequest() {
    const bool requested = m_bCloseRequested;
    m_bCloseRequested = false;
    return requested;
  }
  // True while the quit question waits for its answer.
  bool IsAskingQuit() const { return m_bAskingQuit; }
  bool IsShuttingDown() const { return m_bQuit || m_nNextRoom == ROOM_EXIT; }
  int GetNextRoom() const { return m_nNextRoom; }
  int GetCurRoom() const { return m_nCurRoom; }
  int GetPrevRoom() const { return m_nPrevRoom; }
  void NewRoom(int room);
  void SetScript(kivScript* script);
  kivScript* GetScript() const { return m_poScript; }
  int GetGameTicks() const { return m_nGameTicks; }
  int GetRealTicks() const;
  // How many ticks the frame loop may sleep before its next frame: 1 while
  // anything was drawn lately or the player did something (messagesArrived),
  // more on a screen that has stood still for a while. A screen that changes
  // on a rhythm (a caret's blink) is woken for the tick of its next change,
  // as long as the rhythm holds. The frame after a nap runs the doit of every
  // tick slept over, so the game keeps its speed; only the picture of a
  // change that starts on its own during a nap shows up to a nap late.
  int TicksToSleep(bool messagesArrived);
  // Timed work tells the frame loop when it next acts (a script's cue, a
  // figure's next frame, a plaque's next blink, a motion's next step), so a
  // loop that naps wakes on that tick and shows it on time; the earliest of
  // one doit's reports counts. What such work draws on the tick it named
  // (NoteTimedStep) was foreseen, and does not hold the loop awake tick by
  // tick afterwards, as a change the loop cannot foresee does (it may be the
  // first frame of an animation nobody announced).
  void NoteDueTick(int tick) {
    if (tick < m_nDueTick) m_nDueTick = tick;
  }
  void NoteTimedStep() { m_bTimedStep = true; }
  static constexpr int kStillDoitsBeforeNap = host::StillNap::kStillFramesBeforeNap;
  static constexpr int kMaxNapTicks = host::StillNap::kMaxNapFrames;
  void AddPlane(kivPlane* plane);
  void RemovePlane(kivPlane* plane);
  void SetModalPlane(kivPlane* plane);
  kivPlane* GetModalPlane() const { return m_poModalPlane; }
  void SetCapturePlane(kivPlane* plane);
  kivPlane* GetCapturePlane() const { return m_poCapturePlane; }
  kivPlane* GetEventPlane(int x, int y, VWindow* window) const;
  kivPlane* FindPlaneAt(int x, int y, VWindow* window) const;
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  bool IsDoubleClickEnabled() const { return m_bDoubleClickEnabled; }
  void SetDoubleClickEnabled(bool on) { m_bDoubleClickEnabled = on; }

  // Sound front end. Returns the sound's length in ticks, 0 when it does not
  // play; a script given is cued when the sound ends (at once when it cannot
  // play), so scripts never hang on a missing sound.
  int PlayASound(ResourceType kind, int number, kivScript* script, bool compressed, int priority,
                 bool playOnce, float volume, float pan, Resource** resource);
  void StopSoundChannel(int channel, bool cue);
  void StopSound(int number, bool cue);
  void StopSoundResource(Resource* resource, bool cue);
  bool IsSoundChannelPlaying(int channel);
  bool IsSoundResourcePlaying(Resource* resource);
  void StopAllSounds(bool cue);
  void PlayMusic(int song, float volume);
  bool IsMusicPlaying(int song);
  int GetCurrentMusic();
  void PauseMusic(int song);
  void ResumeMusic(int song);
  // The application's sound manager, or null while there is none.
  static VSoundManager* SoundManager();

  // Engine switches read from the settings by Init.
  bool IsRunFullSpeed() const { return m_bRunFullSpeed; }
  bool IsShowFrameRate() const { return m_bShowFrameRate; }
  bool IsShowBuildVersion() const { return m_bShowBuildVersion; }
  bool IsShowMousePosition() const { return m_bShowMousePosition; }
  bool IsLogSoundNumbers() const { return m_bLogSoundNumbers; }
  bool IsFullScreenRedraw() const { return m_bFullScreenRedraw; }
  bool IsShowMemoryStats() const { return m_bShowMemoryStats; }
  int GetDirectDrawRefreshRate() const { return m_nDirectDrawRefreshRate; }

  // Every plane, bottom first; the first is always the main plane.
  kivList planes;
  kivPlane* pMainPlane = nullptr;

 protected:
  // The engine's own room change, without the program's override.
  void SwitchRoomBase(int room);
  void DoOneDoit();
  void ReportFrameRate();
  void ShowMousePosition();

  int32_t m_nLastClockTick = 0;
  int32_t m_nClockTick = 0;
  int32_t m_nGameTicks = 0;
  // Which doits drew, for how long the loop may sleep; and the ticks the last
  // wait could span.
  host::StillNap m_oStillNap;
  int32_t m_nNapTicks = 0;
  int m_nDueTick = host::StillNap::kNothingDue;
  bool m_bTimedStep = false;
  bool m_bQuit = false;
  bool m_bCloseRequested = false;
  bool m_bAskingQuit = false;
  kivScript* m_poScript = nullptr;
  int m_nNextRoom = ROOM_NONE;
  int m_nPrevRoom = ROOM_NONE;
  int m_nCurRoom = ROOM_NONE;
  kivPlane* m_poModalPlane = nullptr;
  kivPlane* m_poCapturePlane = nullptr;
  int m_nWidth;
  int m_nHeight;
  bool m_bDoubleClickEnabled = true;

  bool m_bRunFullSpeed = false;
  bool m_bShowFrameRate = false;
  bool m_bShowBuildVersion = false;
  bool m_bShowMousePosition = false;
  bool m_bLogSoundNumbers = false;
  bool m_bFullScreenRedraw = false;
  bool m_bShowMemoryStats = false;
  int m_nDirectDrawRefreshRate = 0;
};

// The one engine shell; null before it is made and after it is deleted.
extern kivShell* KIVshell;
// Doits run since the last frame-rate report.
extern int32_t g_nDoitCount;
// The tick of the last frame-rate report.
extern int32_t g_nLastFrameRateTick;
