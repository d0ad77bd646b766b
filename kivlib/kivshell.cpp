/*
 * Drives the program: Run repeats DoFrame, which turns elapsed timer ticks into one or more doits,
 * and each doit runs the shell's script, the dialog or the room, and the sound manager, then
 * repaints and deletes disposed planes. A room change is recorded in m_nNextRoom and carried out
 * at the start of the following doit, so a room is not torn down in the middle of its own work.
 * Input goes to the capture plane, then the modal plane, then the plane under the pointer. Init
 * makes the main plane, so it has to follow construction before planes or input are used.
 */
#include "kivlib/kivshell.h"
#include "kivlib/platform/soundmanager.h"

#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/sprite.h"
#include "kivlib/platform/window.h"
#include "kivlib/kivservices.h"
#include "kivlib/platform/productnames.h"
#include "kivlib/platform/services.h"
#include "kivlib/windowevents.h"

kivShell* KIVshell = nullptr;
int32_t g_nDoitCount = 0;
int32_t g_nLastFrameRateTick = 0;

kivShell::kivShell(int width, int height) : m_nWidth(width), m_nHeight(height) {
  KIVshell = this;
  g_poCurRoom = nullptr;
  InstallEngineLink();
}

// The room goes first, while the script, the planes and the main plane still exist. Virtual calls
// made from a destructor reach kivShell's own versions, so when a room is open
// StopsMusicOnRoomChange answers true here whatever the program's Shell overrides.
kivShell::~kivShell() {
  SwitchRoomBase(ROOM_NONE);
  // Planes nobody closed go before the main plane, whose window they share.
  while (planes.Size() > 1) {
    // The loop relies on a plane leaving the list when it is deleted; nothing here removes it. The
    // main plane is passed over even if it has ended up last.
    kivPlane* plane = planes.AtAs<kivPlane>(planes.Size() - 1);
    if (plane == pMainPlane) plane = planes.AtAs<kivPlane>(0);
    delete plane;
  }
  delete pMainPlane;
  pMainPlane = nullptr;
  delete m_poScript;
  m_poScript = nullptr;
  planes.Release();
  KIVshell = nullptr;
}

void kivShell::Init() {
  m_nGameTicks = GetRealTicks();
  pMainPlane = new kivPlane(false, nullptr, m_nWidth, m_nHeight);
  if (gApp) gApp->m_poWindow = pMainPlane->GetSurface();
  VIniFile* settings = gApp ? gApp->m_poSettings : nullptr;
  // Without settings the switches keep the defaults of their declarations, all off.
  if (!settings) return;
  m_bRunFullSpeed = settings->GetBool("RunFullSpeed", false);
  m_bShowFrameRate = settings->GetBool("ShowFrameRate", false);
  m_bShowBuildVersion = settings->GetBool("ShowBuildVersion", false);
  m_bShowMousePosition = settings->GetBool("ShowMousePosition", false);
  m_bLogSoundNumbers = settings->GetBool("LogSoundNumbers", false);
  m_bFullScreenRedraw = settings->GetBool("FullScreenRedraw", false);
  m_bShowMemoryStats = settings->GetBool("ShowMemoryStats", false);
  m_nDirectDrawRefreshRate = settings->GetInt("DirectDrawRefreshRate", 0);
}

// Ticks run at 60 a second. Without an application or timer the answer stays 0, so DoFrame sees no
// time pass and runs no doit unless full speed is on.
int kivShell::GetRealTicks() const {
  return gApp && gApp->m_poTimer ? static_cast<int32_t>(gApp->m_poTimer->GetTicks()) : 0;
}

void kivShell::Run() {
  while (!m_bQuit) DoFrame();
}

// ---------------------------------------------------------------------------
void kivShell::DoFrame() {
  m_nLastClockTick = m_nClockTick;
  m_nClockTick = GetRealTicks();
  // A timer that jumps backwards counts as one tick: after 5000, a reading of 40 sets the last
  // tick to 39. A reading of 0 or less sets both to 0, which counts as no time passed.
  if (m_nClockTick < m_nLastClockTick) {
    if (m_nClockTick > 0)
      m_nLastClockTick = m_nClockTick - 1;
    else
      m_nClockTick = m_nLastClockTick = 0;
  }
  // Both tick fields have already moved on, so time spent inactive is not caught up later: the
  // first active frame measures only from the previous call.
  if ((m_nClockTick == m_nLastClockTick && !m_bRunFullSpeed) || !g_bAppActive) {
    if (gApp) gApp->PumpMessages();
    return;
  }
  // One doit per tick, two to catch up a short delay, and no catching up
  // after a stall; after a nap on a still screen, every tick slept over.
  int doits = m_nClockTick - m_nLastClockTick;
  // The nap allowance is used up by the first frame that runs doits. The early return above leaves
  // it standing, so passes without a new tick do not lose it.
  const int napped = m_nNapTicks;
  m_nNapTicks = 0;
  // Five ticks late gives 2 doits without a nap, 5 after a nap of 5 or more, but 2 after a nap of
  // 3, because the delay outran the nap. Ninety ticks late gives 1. Zero occurs at full speed and
  // still runs one doit.
  if (doits <= 0) doits = 1;
  if (doits > 60) doits = 1;
  if (doits > 2 && doits > napped) doits = 2;
  // Set back so that the last doit lands on the real tick: at clock 1000 with 2 doits the game
  // clock starts at 998 and the doits see 999 and 1000. Ticks that were not caught up are skipped
  // by the game clock.
  m_nGameTicks = m_nClockTick - doits;
  for (int i = 0; i < doits; ++i) DoOneDoit();
  ReportFrameRate();
  ShowMousePosition();
  host::Current().FramesDrawn(static_cast<uint32_t>(doits));
  if (gApp) gApp->PumpMessages();
}

int kivShell::TicksToSleep(bool messagesArrived) {
  if (messagesArrived) m_oStillNap.Input();
  constexpr int kNothingDue = host::StillNap::kNothingDue;
  // NoteDueTick stores an absolute game tick, the nap wants a distance: due at 1010 with the game
  // at 1000 gives 10. The marker for nothing due is passed on unchanged, as subtracting from it
  // would make it look like a real distance.
  const int dueIn = m_nDueTick == kNothingDue ? kNothingDue : m_nDueTick - m_nGameTicks;
  // The result is kept as well as returned, because the next frame that runs may do as many doits
  // as the caller was allowed to sleep.
  m_nNapTicks = m_oStillNap.FramesToSleep(dueIn);
  return m_nNapTicks;
}

void kivShell::DoOneDoit() {
  ++g_nDoitCount;
  ++m_nGameTicks;
  // Reset before any work: NoteDueTick keeps the smallest tick, so an old one left standing would
  // win over this doit's reports.
  m_nDueTick = host::StillNap::kNothingDue;
  m_bTimedStep = false;
  const uint32_t drawnBefore = g_nUpdatedArea;
  // Read before NewRoom, which clears m_nNextRoom; the nap logic needs it at the end of the doit.
  const bool roomChange = m_nNextRoom != ROOM_NONE;
  if (m_nNextRoom != ROOM_NONE) NewRoom(m_nNextRoom);
  if (m_poScript) m_poScript->Doit();
  if (g_poCurRoom) {
    // An enabled dialog takes the room's place: the room gets ModalDoit instead of Doit. The room
    // pointer is tested again because the dialog's code has run in between. A disabled modal plane
    // leaves the room running normally.
    if (m_poModalPlane && !m_poModalPlane->IsDisabled()) {
      m_poModalPlane->Doit();
      if (g_poCurRoom) g_poCurRoom->ModalDoit();
    } else {
      g_poCurRoom->Doit();
    }
  }
  if (VSoundManager* sound = SoundManager()) sound->Doit();
  for (int i = 0; i < planes.Size(); ++i) {
    kivPlane* plane = planes.AtAs<kivPlane>(i);
    if (!plane->GetParent() && plane->IsShown() && m_bFullScreenRedraw) plane->InvalidateAll();
    if (plane->GetSurface()) plane->GetSurface()->UpdateDirtyRects();
  }
  // Disposed planes are deleted only now, when this doit's calls into them have returned. The
  // search restarts at 0 after each deletion, since the list has shifted and may have lost more
  // than one entry.
  for (int i = 0; i < planes.Size();) {
    kivPlane* plane = planes.AtAs<kivPlane>(i);
    if (plane->IsDisposed()) {
      delete plane;
      i = 0;
    } else {
      ++i;
    }
  }
  // The area counter is zeroed by ReportFrameRate, which runs after the frame's doits, so the
  // difference covers this doit alone.
  m_oStillNap.Frame(g_nUpdatedArea != drawnBefore, roomChange, g_nUpdatedArea - drawnBefore, m_bTimedStep);
}

void kivShell::ReportFrameRate() {
  // Reports at most once in 60 ticks and averages over the time really elapsed: 60 doits in 90
  // ticks show as 40. Overdraw is drawn area as a percentage of updated area, so 300 over 200
  // shows as 150.
  if (m_nClockTick < g_nLastFrameRateTick + 60) return;
  if (g_poFrameRateText) {
    uint32_t updated = g_nUpdatedArea != 0 ? g_nUpdatedArea : 1;
    uint32_t overdraw = static_cast<uint32_t>(TSprite::GetDrawnArea()) * 100u / updated;
    int rate = static_cast<int>(g_nDoitCount / ((m_nClockTick - g_nLastFrameRateTick) / 60.0));
    char text[64];
    std::snprintf(text, sizeof text, "%d doits.   OD%s %li", rate, m_bFullScreenRedraw ? "FS" : "DR",
                  static_cast<long>(overdraw));
    g_poFrameRateText->SetText(text);
    g_poFrameRateText->SetWidth(g_poFrameRateText->GetTextWidth() + 8);
    g_poFrameRateText->SetHeight(g_poFrameRateText->GetLineHeight() + 2);
    TSprite::ResetDrawnArea();
    g_nUpdatedArea = 0;
  }
  g_nLastFrameRateTick = m_nClockTick;
  g_nDoitCount = 0;
}

// The pointer on the screen, in the window's drawing area and relative to the
// open dialog, for lining up pictures by hand.
void kivShell::ShowMousePosition() {
  if (!g_apoMouseTexts[0] || !g_apoMouseTexts[1] || !g_apoMouseTexts[2]) return;
  kivPoint screen = GetCursorPosition();
  kivPoint client = screen;
  ScreenToClientPoint(client);
  if (VWindow* window = gApp ? gApp->m_poWindow : nullptr) {
    client.x -= window->GetDrawingRect().left;
    client.y -= window->GetDrawingRect().top;
  }
  kivPoint dialog = client;
  // Without a dialog the third line repeats the client coordinates.
  if (m_poModalPlane) {
    dialog.x -= m_poModalPlane->GetX();
    dialog.y -= m_poModalPlane->GetY();
  }
  char text[64];
  std::snprintf(text, sizeof text, " Screen: %i,%i", screen.x, screen.y);
  g_apoMouseTexts[0]->SetText(text);
  std::snprintf(text, sizeof text, " Client: %i,%i", client.x, client.y);
  g_apoMouseTexts[1]->SetText(text);
  std::snprintf(text, sizeof text, " Dialog: %i,%i", dialog.x, dialog.y);
  g_apoMouseTexts[2]->SetText(text);
}

// ---------------------------------------------------------------------------
void kivShell::HandleEvent(kivEvent& event) {
  if (g_poCurRoom) g_poCurRoom->HandleEvent(event);
}

void kivShell::EventHook(const char*) {}

void kivShell::CopyString(int id, char* buffer, int maxChars) {
  if (!buffer || maxChars <= 0) return;
  const char* text = GetString(id);
  if (!text) text = "";
  size_t length = std::strlen(text);
  if (length > static_cast<size_t>(maxChars)) Assert("strlen(pcTemp) <= (unsigned int)iMaxChars", __FILE__, __LINE__);
  // One place is kept for the terminator: a 12-character text with maxChars 10 copies 9 characters
  // and puts the zero at index 9.
  size_t copied = length < static_cast<size_t>(maxChars - 1) ? length : static_cast<size_t>(maxChars - 1);
  std::memcpy(buffer, text, copied);
  buffer[copied] = 0;
}

// Yes normally leads to ROOM_EXIT rather than ending the loop; m_bQuit is set when that room is
// already current, or on an immediate quit. Pause(false) runs on every path, including those that
// never called Pause(true), so an override has to accept that.
bool kivShell::Quit(bool immediate) {
  if (m_bQuit || immediate) {
    m_bQuit = true;
  } else {
    Pause(true);
    char question[128];
    std::snprintf(question, sizeof question, GetQuitQuestion(), g_szAppName.c_str());
    // Closing the window while the question waits is as good as Yes.
    m_bAskingQuit = true;
    // Cleared before asking, so that a close request left from earlier is not taken as Yes.
    m_bCloseRequested = false;
    const int answer = ShowMessageBox(question, GetQuitCaption(), host::MBS_YESNO);
    m_bAskingQuit = false;
    // TakeCloseRequest stands first so that it runs, and clears the request, whatever the answer
    // was.
    if (TakeCloseRequest() || answer == host::IDR_YES) {
      if (m_nCurRoom == ROOM_EXIT)
        m_bQuit = true;
      else
        SetNextRoom(ROOM_EXIT);
    }
  }
  Pause(false);
  return m_bQuit || m_nNextRoom == ROOM_EXIT;
}

void kivShell::Pause(bool) {}
void kivShell::SetNextRoom(int room) { m_nNextRoom = room; }
int kivShell::GetRolloverSound() { return 0; }
int kivShell::GetAltRolloverSound() { return 0; }
int kivShell::GetPressSound() { return 0; }
bool kivShell::MenuBarCreated() { return true; }
bool kivShell::InitMenu(kivMenu*, int) { return true; }
const char* kivShell::LookupString(const char* sid) { return sid ? sid : ""; }
void kivShell::ModalStarted() {}
void kivShell::ModalEnded() {}

// Each modal plane can point to the one before it. Whichever plane points to oldPlane is made to
// point to newPlane, which takes oldPlane out of the chain. The first match ends the search; false
// means no plane pointed to it.
bool kivShell::ReplacePrevModal(kivPlane* oldPlane, kivPlane* newPlane) {
  for (int i = 0; i < planes.Size(); ++i) {
    kivPlane* plane = planes.AtAs<kivPlane>(i);
    if (plane->GetPreviousModal() == oldPlane) {
      plane->SetPreviousModal(newPlane);
      return true;
    }
  }
  return false;
}

void kivShell::ButtonPressed(kivButton*, int) {}

int kivShell::PlayOggSound(int number, kivScript* script, bool compressed, int priority, bool playOnce, float volume,
                           float pan, Resource** resource) {
  return PlayASound(RT_OGG, number, script, compressed, priority, playOnce, volume, pan, resource);
}

int kivShell::PlayMp3Sound(int number, kivScript* script, bool compressed, int priority, bool playOnce, float volume,
                           float pan, Resource** resource) {
  return PlayASound(RT_MP3, number, script, compressed, priority, playOnce, volume, pan, resource);
}

void kivShell::StopAllMusic() {
  if (VSoundManager* sound = SoundManager()) sound->StopAllMusic();
}

bool kivShell::StopsMusicOnRoomChange() { return true; }

// ---------------------------------------------------------------------------
void kivShell::SetWindowTitle(const char* suffix) {
  VWindow* window = gApp ? gApp->m_poWindow : nullptr;
  if (!window) return;
  if (!suffix) {
    window->SetTitle(g_szAppTitle.c_str());
    return;
  }
  char title[512];
  // A title too long for the buffer is cut to 511 characters.
  std::snprintf(title, sizeof title, GetTitleFormat(), g_szAppTitle.c_str(), suffix);
  window->SetTitle(title);
}

void kivShell::NewRoom(int room) {
  m_nPrevRoom = m_nCurRoom;
  m_nCurRoom = room;
  // Cleared before the switch, so a room requested while the switch runs stays pending for the
  // next doit. GetCurRoom already gives the new number while the old room is being deleted.
  m_nNextRoom = ROOM_NONE;
  SwitchRoom(room);
}

// The base switch only tears down and leaves g_poCurRoom null; making the new room is up to the
// override.
void kivShell::SwitchRoom(int room) { SwitchRoomBase(room); }

void kivShell::SwitchRoomBase(int room) {
  if (g_poCurRoom) {
    if (SoundManager()) {
      // Sounds stop while the room still exists, because stopping them cues their scripts, which
      // may belong to it.
      StopAllSounds(true);
      if (StopsMusicOnRoomChange()) StopAllMusic();
    }
    kivRoom* leaving = g_poCurRoom;
    delete leaving;
    g_poCurRoom = nullptr;
    if (room != ROOM_NONE && room != ROOM_EXIT && pMainPlane) pMainPlane->DisposeContents();
    while (!pendingFeatures.IsEmpty()) {
      // Taken off the list before deletion, and the list is read afresh each time, so a destructor
      // that changes the list does no harm to the loop.
      kivObject* feature = pendingFeatures.At(0);
      pendingFeatures.Delete(feature);
      delete feature;
    }
  }
  if (gApp) gApp->PurgeResources(0);
  // Drops the dirty areas the teardown left behind, so they are not repainted on their own
  // account.
  for (int i = 0; i < planes.Size(); ++i) {
    VWindow* surface = planes.AtAs<kivPlane>(i)->GetSurface();
    if (surface) surface->ClearDirtyRects();
  }
}

void kivShell::SetScript(kivScript* script) { ReplaceScript(m_poScript, script, this); }

// The end of the list is the top: FindPlaneAt searches from there downwards.
void kivShell::AddPlane(kivPlane* plane) { planes.AddToEnd(plane); }
void kivShell::RemovePlane(kivPlane* plane) { planes.Delete(plane); }

void kivShell::SetModalPlane(kivPlane* plane) {
  m_poModalPlane = plane;
  if (plane) {
    // GetEventPlane asks the capture plane first, so an old capture would keep input away from the
    // new dialog.
    m_poCapturePlane = nullptr;
    ModalStarted();
    plane->ReleaseButtons();
  } else {
    ModalEnded();
  }
}

void kivShell::SetCapturePlane(kivPlane* plane) {
  // A disabled plane cannot take the capture and leaves the present one in place; null releases
  // it.
  if (plane && plane->IsDisabled()) return;
  m_poCapturePlane = plane;
}

kivPlane* kivShell::GetEventPlane(int x, int y, VWindow* window) const {
  if (m_poCapturePlane && !m_poCapturePlane->IsDisabled()) return m_poCapturePlane;
  if (m_poModalPlane && !m_poModalPlane->IsDisabled()) return m_poModalPlane;
  return FindPlaneAt(x, y, window);
}

kivPlane* kivShell::FindPlaneAt(int x, int y, VWindow* window) const {
  for (int i = planes.Size() - 1; i >= 0; --i) {
    kivPlane* plane = planes.AtAs<kivPlane>(i);
    if (plane->GetSurface() != window || plane->IsDisabled() || !plane->IsShown()) continue;
    if (plane->GetX() <= x && x <= plane->GetX() + plane->GetWidth() && plane->GetY() <= y &&
        y <= plane->GetY() + plane->GetHeight())
      return plane;
  }
  // A point that hits no plane goes to the first one, the main plane.
  return planes.AtAs<kivPlane>(0);
}

// ---------------------------------------------------------------------------
int kivShell::PlayASound(ResourceType kind, int number, kivScript* script, bool compressed, int priority,
                         bool playOnce, float volume, float pan, Resource** resource) {
  if (resource) *resource = nullptr;
  // Priority 11 plays even with sound off. On either failure path the script is cued at once and 0
  // is returned.
  if (!IsSoundOn() && priority != 11) {
    if (script) script->CueAfter(0);
    return 0;
  }
  VSoundManager* sound = SoundManager();
  int index = -1;
  if (sound) {
    index = kind == RT_MP3 ? sound->PlayMp3Sound(number, priority, playOnce, volume, pan, resource)
                           : sound->PlayOggSound(number, priority, playOnce, volume, pan, resource);
  }
  if (m_bLogSoundNumbers) {
    DebugPrintf("Shell PlayASound(): soundIndex = %d, resourceID = %d, bCompressed = %d, priority = %d\n", index,
                number, compressed ? 1 : 0, priority);
    if (index == -1) DebugPrintf(">>> Sound not playing.");
  }
  if (index == -1) {
    if (script) script->CueAfter(0);
    return 0;
  }
  // The manager exists here, since index stays -1 without one.
  sound->SetChannelScript(index, script);
  // Milliseconds become ticks, rounded down: 2000 gives 120, and anything under 17 gives 0
  // although the sound plays.
  int length = sound->GetChannelDuration(index) * 60 / 1000;
  // The sound ends by the real clock, which can be ahead of the game clock in a catch-up doit.
  // With real 1002, game 1000 and length 120 the delay is 122.
  if (script) script->CueAfter(GetRealTicks() + length - GetGameTicks());
  return length;
}

void kivShell::StopSoundChannel(int channel, bool cue) {
  VSoundManager* sound = SoundManager();
  if (channel == -1 || !sound || !sound->IsChannelPlaying(channel)) return;
  // Fetched before the channel is stopped, and cued only afterwards.
  kivScript* script = sound->GetChannelScript(channel);
  sound->StopChannel(channel, true);
  if (cue && script) script->CueAfter(0);
}

void kivShell::StopSound(int number, bool cue) {
  if (VSoundManager* sound = SoundManager()) StopSoundChannel(sound->FindChannelOfNumber(number), cue);
}

void kivShell::StopSoundResource(Resource* resource, bool cue) {
  if (VSoundManager* sound = SoundManager()) StopSoundChannel(sound->FindChannelOfResource(resource), cue);
}

bool kivShell::IsSoundChannelPlaying(int channel) {
  VSoundManager* sound = SoundManager();
  return channel != -1 && sound && sound->IsChannelPlaying(channel);
}

bool kivShell::IsSoundResourcePlaying(Resource* resource) {
  VSoundManager* sound = SoundManager();
  return sound && IsSoundChannelPlaying(sound->FindChannelOfResource(resource));
}

// Every channel that plays is stopped by its own index: looking channels up
// by resource would find only the first channel holding a sound that plays on
// two channels, and never end when that one had already finished.
void kivShell::StopAllSounds(bool cue) {
  VSoundManager* sound = SoundManager();
  if (!sound) return;
  for (int channel = 0; channel < VSoundManager::NUM_CHANNELS; ++channel) StopSoundChannel(channel, cue);
}

namespace {

// Songs played as medleys of their tracks; each row ends with -1, the table
// with a row starting with -1.
const int32_t kMedleys[][21] = {
    {2405500, 2405501, 2405502, 2405503, -1},
    {2405510, 2405511, 2405512, 2405513, 2405514, 2405515, 2405516, 2405517, 2405518, 2405519, 2405520, -1},
    {2405530, 2405531, 2405532, 2405533, 2405534, 2405535, 2405536, 2405536, -1},
    {2405540, 2405541, 2405542, 2405543, -1},
    {2405550, 2405551, 2405552, 2405553, -1},
    {2405560, 2405561, 2405562, 2405563, 2405564, 2405565, -1},
    {2405570, 2405571, 2405572, 2405573, 2405574, 2405575, -1},
    {2405580, 2405581, 2405582, 2405583, 2405584, -1},
    {2405590, 2405591, -1},
    {2405595, 2405596, -1},
    {-1},
};

}  // namespace

void kivShell::PlayMusic(int song, float volume) {
  VSoundManager* sound = SoundManager();
  if (!sound) return;
  const int32_t* medley = nullptr;
  for (const auto& row : kMedleys) {
    if (row[0] == -1) break;
    if (row[0] == song) {
      // The row's first number is both its key and the opening track, so the list handed over
      // starts at the second: song 2405590 gets 2405591 and the closing -1. A song without a row
      // gets null.
      medley = row + 1;
      break;
    }
  }
  sound->StartMusic(song, medley, false, volume);
}

bool kivShell::IsMusicPlaying(int song) {
  VSoundManager* sound = SoundManager();
  return sound && sound->IsSongPlaying(song);
}

int kivShell::GetCurrentMusic() {
  VSoundManager* sound = SoundManager();
  return sound ? sound->GetCurrentSong() : 0;
}

void kivShell::PauseMusic(int song) {
  if (VSoundManager* sound = SoundManager()) sound->PauseSong(song);
}

void kivShell::ResumeMusic(int song) {
  if (VSoundManager* sound = SoundManager()) sound->ResumeSong(song);
}

// Looked up on every call and possibly null, so callers test the result each time.
VSoundManager* kivShell::SoundManager() { return gApp ? gApp->m_poSoundManager : nullptr; }


// A disabled modal plane still counts as up here, unlike in GetEventPlane.
bool IsModalDialogUp() { return KIVshell && KIVshell->GetModalPlane() != nullptr; }

void RequestQuit() {
  if (!KIVshell) return;
  // Under the quit question or a message box the close is kept for them;
  // under another modal dialog it is not taken.
  if (KIVshell->IsAskingQuit() || IsModalDialogUp()) {
    KIVshell->NoteCloseRequest();
    return;
  }
  // The value read last time serves as the default of the next read.
  if (gApp && gApp->m_poSettings) g_bConfirmQuit = gApp->m_poSettings->GetBool("confirmQuit", g_bConfirmQuit);
  int room = KIVshell->GetCurRoom();
  // An immediate quit sets m_bQuit directly and so skips ROOM_EXIT.
  if (room == 1001 || room == ROOM_EXIT || !g_bConfirmQuit) {
    KIVshell->Quit(true);
  } else {
    KIVshell->Quit(false);
  }
}
