// The room every card game's room derives from, and the main navigation too.
// On top of the shell's room it chooses the table picture, keeps the shared
// tutorial panel in step with the game and the player's choice, switches the
// table into and out of the look of a replayed hand, marks whose turn it is
// on the plaques and offers the games a few placement helpers.
//
// A game's room follows one shape around it: it stores itself in the game's
// room pointer and builds its rules state, turn controller (which loads the
// game's topics into the tutorial panel), computer player and display after
// CardRoom::Init, in that order; its room script's state 1 steps the turn
// controller (or the tutorial while one runs); its own menu goes right after
// the button of menu 100037; it answers the getting-started text, the saved
// state, the seats, the options page and the chat through the Room hooks,
// and marks the turn with ShowTurnMarker.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Card/card.h"
#include "kivlib/platform/geometry.h"
#include "kivlib/platform/random.h"
#include "kivlib/kivscript.h"
#include "shell/room.h"
#include "shell/settingspage.h"

class CardDisplay;
struct CardLesson;
struct CardLessonSeat;

// A card game's room script: TURN_STATE is the cue on which the room it
// runs for takes its next step (CardRoom::OnTurnCue); a room that offers its
// getting-started page first cues GETTING_STARTED_STATE, which opens the
// page and takes the first step 10 ticks later.
class CardTurnScript : public kivScript {
 public:
  static constexpr int GETTING_STARTED_STATE = 0;
  static constexpr int TURN_STATE = 1;
  void DoState() override;
};

// The text inside a card game's options-page help box: the help of the
// control under the pointer, with a warning when the current room says a
// change of that row's option restarts the game.
class CardOptionsHelpText : public OptionsHelpText {
 public:
  using OptionsHelpText::OptionsHelpText;
  bool OptionRestartsGame(int row) override;
};

class CardRoom : public Room {
 public:
  // The default table (also the shell's default background), the replayed
  // hand's table, the turn marker and the two table buttons' pictures.
  static constexpr int32_t DEFAULT_TABLE_PICTURE = 2300107;
  static constexpr int32_t REPLAY_TABLE_PICTURE = 3100110;
  static constexpr int32_t TURN_MARKER_VIEW = 3100011;
  static constexpr int32_t TABLE_BUTTON_VIEW = 3100120;
  static constexpr int32_t TABLE_BUTTON_SMALL_VIEW = 3100121;
  static constexpr int32_t PLAQUE_VIEW = 2300620;
  static constexpr int32_t FLAGGED_PLAQUE_VIEW = 2300621;
  static constexpr int COMMAND_END_REPLAY = 100056;

  // A game room shows the user's background, any other room the default
  // table.
  CardRoom();
  // Deletes the tutorial panel with the room.
  ~CardRoom() override;

  void Init() override;
  // Remembers where the mouse is for the tutorial panel's hover.
  void HandleEvent(kivEvent& event) override;
  bool MenuBarCreated() override;
  // A card table is never idle: a new game or a tutorial asks first.
  bool IsIdle() override;
  int32_t GetPlaqueView(bool flagged) override;
  void PlacePlaque(Plaque* plaque, Character* character) override;
  // On: the replayed hand's table, End Replay enabled and Backgrounds
  // disabled. Off: the table from before the look came on comes back
  // (unless the room draws its own) and the two items swap back.
  void SetShowingStandings(bool on) override;

  // Brings the tutorial panel in line with the shell's panel-open flag: in a
  // game room whose game uses the panel and that was not entered for a
  // tutorial it is made when missing, then shown and refreshed or hidden;
  // elsewhere in a game room its menu item is disabled.
  void UpdateTutorialDialog() override;
  // The panel's top-left corner.
  virtual kivPoint GetTutorialDialogOffset();

  // The game's lesson (Card/cardlesson.h), or none. A room with one has a
  // tutorial, and its teacher, step table and topic names are the lesson's.
  virtual const CardLesson* GetLesson();
  bool HasTutorial() override;
  Character* GetTutorialCharacter() override;
  const int32_t* GetTutorialTable() override;
  const char* GetTutorialTopicName(int topic) override;
  // Seats the lesson's characters; loads its topics into the tutorial panel.
  // The first seating of a running lesson remembers the opponents the
  // player had in those seats.
  void SeatLessonCharacters();
  void LoadLessonPanel();
  // However the lesson ends (Exit, Escape, the end of its last topic) the
  // player's own opponents sit down again before the real game is dealt;
  // then the shell's end of the tutorial. A game's own end of the lesson
  // calls this one.
  void EndTutorial() override;

  // The turn marker on the seat's plaque only (none when the seat has no
  // figure), or on no plaque.
  void ShowTurnMarker(int seat);
  void HideTurnMarker();

  // The places of a table's two standard buttons: Last Trick just above the
  // menu bar along the window's foot (the bar is drawn over what lies under
  // it), End Replay one button higher.
  static kivPoint GetTableSize() { return {650, 520}; }
  static kivPoint GetTableSizeSmall() { return {650, 490}; }
  // The first display of the card among the displays, up to the first
  // missing or hidden one; null when the card is not shown.
  static CardDisplay* FindCardDisplay(CardDisplay* const* displays, int count, CardCode card);
  // Where the tutorial's pointer goes on a card picture.
  static kivPoint GetPointerPosition(CardDisplay* display);

  // The last mouse position the room saw, in window coordinates.
  kivPoint GetMousePosition() const { return m_oMouse; }
  int32_t GetTablePicture() const { return m_nTablePicture; }

  // The room script's turn cue: the lesson's next step while a lesson runs,
  // else the game's (TakeTurnStep).
  virtual void OnTurnCue();
  // The turn cue after the ticks (below 0: at an outside cue); nothing
  // without a room script.
  void CueTurn(int ticks) { CueRoomScript(CardTurnScript::TURN_STATE, ticks); }
  // A move's animation runs in the room script's place, the room script
  // waiting for its turn cue; without a room script the script is deleted.
  void RunTurnScript(kivScript* script) { RunAsRoomScriptChild(script, CardTurnScript::TURN_STATE); }
  // The last act of a script run by RunTurnScript: the turn cue after the
  // ticks, and the script dropped, which deletes it; nothing may touch the
  // script after.
  void EndTurnScript(int ticks);
  // Whether changing the option of the options page's help row now restarts
  // the game; never in the base.
  virtual bool OptionRestartsGame(int /*row*/) { return false; }

 protected:
  // Puts the game's menu after the in-game options button, dx wide (below
  // 0: as wide as the Games menu's title), then what every card room does
  // once the menu bar is made.
  bool InsertGameMenu(int32_t menuId, int dx = -1);
  // The game's next step on the room script's turn cue.
  virtual void TakeTurnStep() {}
  // The program's one generator; a room made without the application (the
  // tests' rooms) keeps one of its own.
  Random& GetRandom();
  // Sets a new turn script as the room script, its first cue cancelled
  // until the game cues it.
  kivScript* StartTurnScript();
  // The room script's next state after the ticks (below 0: at an outside
  // cue); nothing without a room script.
  void CueRoomScript(int state, int ticks);
  // The script runs as the room script's child, the room script waiting in
  // the state until the child cues it at its end; without a room script the
  // script is deleted.
  void RunAsRoomScriptChild(kivScript* script, int state);

  int32_t m_nTablePicture = DEFAULT_TABLE_PICTURE;
  kivPoint m_oMouse{-1, -1};

 private:
  std::unique_ptr<Random> m_pOwnRandom;
  // The player's opponents in the lesson's seats from before the running
  // lesson seated its own; kept only while a lesson runs.
  std::vector<CardLessonSeat> m_aSeatsBeforeLesson;
  bool m_bSeatsBeforeLessonKept = false;
};

// The current room when a game's descriptor made it and it is a card room;
// null in every other room (the card-games shell's room factory sets it).
extern CardRoom* cardRoom;

// The current room when it is a card room (the main navigation and the
// development rooms too), else null.
CardRoom* CurrentCardRoom();
