// Room 1001, the intro movie: up to three movies one after the other (the
// publisher's, the company's and the product's own), each skippable with a
// click or a key, then the start room. This system has no movie player, so
// each movie is passed over at once, as a movie whose file is missing is;
// the room goes on to the start room within a few doits. Until the room
// ends the program has no sound manager, which the movies would need the
// sound device for; the room's end makes it.
#pragma once

#include "kivlib/kivscript.h"
#include "shell/room.h"

class IntroMovieRoom : public Room {
 public:
  // The bottom plane turns black and the window stops drawing while the
  // movies play.
  IntroMovieRoom();
  // Closes the last movie, makes the sound manager and lets the window draw.
  ~IntroMovieRoom() override;

  void Init() override;
  // A click or a key ends the movie that is playing; no event goes further.
  void HandleEvent(kivEvent& event) override;
  bool HasMenuBar() override;
  bool HasGameMenus() override;

  bool IsSkipping() const { return m_bSkip; }
  void SetSkipping(bool skip) { m_bSkip = skip; }

 private:
  bool m_bSkip = false;
};

class IntroMovieRoomScript : public kivScript {
 public:
  void DoState() override;

 private:
  IntroMovieRoom* Room() const;
  // Opens a movie and plays it; on failure the movie counts as skipped.
  // The next state follows after 120 ticks, at once when skipped.
  void StartMovie(const char* file, int nextState, bool openDevice);
  // While a movie plays, looks again every 30 ticks; when it is over (or
  // skipped) closes it and goes to the next state.
  void WaitForMovie(int state, int nextState);
};

// The movie operations of the main window. There is no movie player: a
// missing file is written to the debug log, and every movie fails to open.
bool OpenMovieDevice();
bool OpenMovie(const char* file);
void CentreMovie();
bool PlayMovie();
bool IsMovieFinished();
void CloseMovie();
