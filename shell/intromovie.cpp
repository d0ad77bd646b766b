/*
 * Steps through three movie slots and then leaves for the start room. The script's states 0, 2 and
 * 4 start a movie and 1, 3 and 5 wait for it. Room and script meet in one flag, m_bSkip: a click,
 * a key or a movie that fails to start sets it, and the wait state ends on it. As each movie fails
 * to open here, the states follow one another with a delay of 0.
 */
#include "shell/intromovie.h"

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/soundmanager.h"
#include "kivlib/platform/window.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int MOVIE_START_TICKS = 120;
constexpr int MOVIE_POLL_TICKS = 30;
constexpr int REPAINTED_BAND_HEIGHT = 5;
constexpr uint32_t OPAQUE_BLACK = 0xff000000;
constexpr int BLEND_MODE = 4;

VWindow* MainWindow() { return gApp ? gApp->m_poWindow : nullptr; }

void RedrawWindow() {
  if (VWindow* window = MainWindow()) {
    window->InvalidateAll();
    window->RedrawAll();
  }
}

}  // namespace

// ---------------------------------------------------------------------------
bool OpenMovieDevice() { return false; }

bool OpenMovie(const char* file) {
  if (!file || !file[0] || !FileExists(file)) {
    DebugPrintf("Could not find movie %s\r\n", file ? file : "");
    return false;
  }
  return false;
}

void CentreMovie() {}
bool PlayMovie() { return false; }
bool IsMovieFinished() { return true; }

void CloseMovie() { RedrawWindow(); }

// ---------------------------------------------------------------------------
IntroMovieRoom::IntroMovieRoom() {
  SetBackgroundColor(0, 0, 0);
  // Redraws while drawing is still on; the next line switches it off until a wait state or the
  // destructor turns it on again.
  RedrawWindow();
  if (VWindow* window = MainWindow()) window->DisableDrawing();
}

IntroMovieRoom::~IntroMovieRoom() {
  CloseMovie();
  // The sound manager the shell left for the movies' end; a second one would
  // open the device twice.
  if (gApp && !gApp->m_poSoundManager) gApp->m_poSoundManager = new VSoundManager;
  if (VWindow* window = MainWindow()) window->EnableDrawing();
}

void IntroMovieRoom::Init() {
  Room::Init();
  if (kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr)
    main->FillRect(0, 0, main->GetWidth() - 1, main->GetHeight() - 1, OPAQUE_BLACK, BLEND_MODE);
  SetScript(new IntroMovieRoomScript);
}

void IntroMovieRoom::HandleEvent(kivEvent& event) {
  if (event.m_nType == EVT_MOUSE_DOWN || event.m_nType == EVT_KEY_PRESS) m_bSkip = true;
}

bool IntroMovieRoom::HasMenuBar() { return false; }
bool IntroMovieRoom::HasGameMenus() { return false; }

// ---------------------------------------------------------------------------
IntroMovieRoom* IntroMovieRoomScript::Room() const { return dynamic_cast<IntroMovieRoom*>(GetClient()); }

void IntroMovieRoomScript::StartMovie(const char* file, int nextState, bool openDevice) {
  // Evaluated left to right and stopped at the first failure, so a movie is played only if it
  // opened; openDevice is true for the first movie alone.
  const bool playing = (!openDevice || OpenMovieDevice()) && OpenMovie(file) && PlayMovie();
  if (playing) {
    CueIn(nextState, MOVIE_START_TICKS);
    return;
  }
  if (IntroMovieRoom* room = Room()) room->SetSkipping(true);
  CueIn(nextState, 0);
}

void IntroMovieRoomScript::WaitForMovie(int state, int nextState) {
  if (VWindow* window = MainWindow()) window->EnableDrawing();
  IntroMovieRoom* room = Room();
  // Without a room the skip flag cannot be read and IsMovieFinished alone decides.
  const bool finished = (room && room->IsSkipping()) || IsMovieFinished();
  if (!finished) {
    CueIn(state, MOVIE_POLL_TICKS);
    return;
  }
  CloseMovie();
  // Cleared so that one click passes over one movie; left set, it would skip the next one too.
  if (room) room->SetSkipping(false);
  CueIn(nextState, 0);
}

void IntroMovieRoomScript::DoState() {
  Shell* shell = GetShell();
  if (!shell) return;
  switch (GetState()) {
    case 0:
      StartMovie(shell->GetPublisherMovieName(), 1, true);
      if (VWindow* window = MainWindow()) {
        const int width = shell->pMainPlane ? shell->pMainPlane->GetWidth() : window->GetClientWidth();
        window->UpdateRect(IntRect{0, 0, width, REPAINTED_BAND_HEIGHT});
      }
      break;
    case 1:
      WaitForMovie(1, 2);
      break;
    case 2:
      StartMovie(shell->GetCompanyMovieName(), 3, false);
      break;
    case 3:
      WaitForMovie(3, 4);
      break;
    case 4:
      RedrawWindow();
      StartMovie(shell->GetAviFileName(), 5, false);
      break;
    case 5: {
      // Does the waiting itself, because the last movie leads to a room and not to another state.
      // CloseMovie is left to the room's destructor.
      if (VWindow* window = MainWindow()) window->EnableDrawing();
      IntroMovieRoom* room = Room();
      if ((room && room->IsSkipping()) || IsMovieFinished()) {
        VIniFile* settings = gApp ? gApp->m_poSettings : nullptr;
        // A "Room" entry in the settings overrides the shell's start room, which is used when the
        // entry or the settings are absent.
        const int start = shell->GetStartRoom();
        shell->GoToRoom(settings ? settings->GetInt("Room", start) : start, false);
      } else {
        CueIn(5, MOVIE_POLL_TICKS);
      }
      break;
    }
    default:
      break;
  }
}
