/*
 * Runs a card table's room on top of the shell's room: its picture, tutorial panel, lesson
 * seating, turn marker and turn script. Control comes in through the room script: StartTurnScript
 * installs a CardTurnScript, its turn state calls OnTurnCue, and that steps either the lesson or
 * the game. A move's animation takes over as the script's child until EndTurnScript cues the next
 * turn. Lesson methods ask GetLesson first, and where there is none they do nothing or fall back
 * on Room. The tutorial panel is a global that the room creates on demand and deletes in its
 * destructor.
 */
#include "Card/cardroom.h"

#include <utility>

#include "Card/carddisplay.h"
#include "Card/cardlesson.h"
#include "Card/cardtutorial.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/roominterface.h"
#include "shell/roommenus.h"
#include "shell/shell.h"

CardRoom* cardRoom = nullptr;

CardRoom* CurrentCardRoom() { return dynamic_cast<CardRoom*>(g_poCurRoom); }

CardRoom::CardRoom() {
  Shell* shell = GetShell();
  // The member is set along with the picture, so it holds a valid table to return to before any
  // replay has begun.
  if (shell && shell->IsGameRoom(-1)) m_nTablePicture = shell->GetBackground();
  SetPicture(m_nTablePicture);
}

CardRoom::~CardRoom() {
  delete cardTutorialDialog;
  cardTutorialDialog = nullptr;
  // A newer room may already have stored itself in the pointer, so it is cleared only while it
  // still names this one.
  if (cardRoom == this) cardRoom = nullptr;
}

void CardRoom::Init() {
  Room::Init();
  UpdateTutorialDialog();
}

void CardRoom::HandleEvent(kivEvent& event) {
  // Mouse events carry coordinates relative to their plane, so the plane's origin is added: (12,
  // 8) on a plane at (100, 50) is kept as (112, 58). Events without a plane leave the last
  // position as it was.
  if (event.m_poPlane && (event.m_nType == EVT_MOUSE_MOVE || event.m_nType == EVT_MOUSE_DOWN ||
                          event.m_nType == EVT_MOUSE_UP))
    m_oMouse = {event.m_nX + event.m_poPlane->GetX(), event.m_nY + event.m_poPlane->GetY()};
  Room::HandleEvent(event);
}

bool CardRoom::MenuBarCreated() { return Room::MenuBarCreated(); }

bool CardRoom::InsertGameMenu(int32_t menuId, int dx) {
  if (dx < 0) {
    Shell* shell = GetShell();
    dx = shell ? shell->GetMenuTitleWidth(shell->GetGameMenuView()) : 54;
  }
  InsertMenuBarButton(menuId, dx, MENU_OPTIONS_IN_GAME);
  // The qualified call bypasses a derived override, so a game can call InsertGameMenu from its own
  // MenuBarCreated without recursing.
  return CardRoom::MenuBarCreated();
}

bool CardRoom::IsIdle() { return false; }

int32_t CardRoom::GetPlaqueView(bool flagged) { return flagged ? FLAGGED_PLAQUE_VIEW : PLAQUE_VIEW; }

void CardRoom::PlacePlaque(Plaque* plaque, Character* character) {
  if (plaque && character) plaque->MoveTo(character->GetX() - 8, character->GetY() + 75);
}

void CardRoom::SetShowingStandings(bool on) {
  // Read before the base call, which changes the state this answers from.
  const bool wasOn = IsShowingStandings();
  Room::SetShowingStandings(on);
  if (on) {
    // Switched on again while on, the table to come back to is still the
    // one from before the first switch-on.
    if (!wasOn) m_nTablePicture = GetPicture();
    SetPicture(REPLAY_TABLE_PICTURE);
    EnableMenuItem(COMMAND_END_REPLAY, true);
    DisableMenuItem(COMMAND_BACKGROUNDS);
    return;
  }
  // Switching off while already off leaves the picture alone, but the two menu items are still
  // set.
  if (!UsesOwnBackground() && wasOn) SetPicture(m_nTablePicture);
  EnableMenuItem(COMMAND_BACKGROUNDS, true);
  DisableMenuItem(COMMAND_END_REPLAY);
}

void CardRoom::UpdateTutorialDialog() {
  Shell* shell = GetShell();
  if (!shell || !shell->IsGameRoom(-1)) return;
  RoomInterface* game = shell->GetCurrentRoomInterface();
  // A panel that already exists is neither hidden nor deleted on this path; only its menu item
  // changes.
  if (shell->GetTutorialRequest() || !game || !game->UsesCardTutorialPanel()) {
    DisableMenuItem(COMMAND_TUTORIAL_OPTION);
    return;
  }
  if (!cardTutorialDialog) {
    cardTutorialDialog = new CardTutorialDialog;
    cardTutorialDialog->Init();
    // The offset is asked for once, when the panel is made, so a later change in an override's
    // answer does not move it.
    cardTutorialDialog->SetHome(GetTutorialDialogOffset());
  }
  if (shell->IsTutorialPanelOpen()) {
    CheckMenuItem(COMMAND_TUTORIAL_OPTION);
    cardTutorialDialog->Show();
    cardTutorialDialog->Refresh();
  } else {
    UncheckMenuItem(COMMAND_TUTORIAL_OPTION);
    cardTutorialDialog->HideTopics();
  }
}

kivPoint CardRoom::GetTutorialDialogOffset() { return {0, 0}; }

const CardLesson* CardRoom::GetLesson() { return nullptr; }

bool CardRoom::HasTutorial() { return HasCardLesson(GetLesson()) || Room::HasTutorial(); }

Character* CardRoom::GetTutorialCharacter() {
  const CardLesson* lesson = GetLesson();
  return lesson ? GetCardLessonTutor(*lesson) : Room::GetTutorialCharacter();
}

const int32_t* CardRoom::GetTutorialTable() {
  const CardLesson* lesson = GetLesson();
  // A lesson may come without a step table, and then the room's own is used; its teacher and topic
  // names need no such check.
  return lesson && lesson->table ? lesson->table() : Room::GetTutorialTable();
}

const char* CardRoom::GetTutorialTopicName(int topic) {
  const CardLesson* lesson = GetLesson();
  return lesson ? GetCardLessonTopicName(*lesson, topic) : Room::GetTutorialTopicName(topic);
}

void CardRoom::SeatLessonCharacters() {
  const CardLesson* lesson = GetLesson();
  if (!lesson) return;
  // Later topics seat characters again. Without the flag, the second seating would record the
  // lesson's own characters as the player's opponents.
  if (IsTutorialActive() && !m_bSeatsBeforeLessonKept) {
    m_aSeatsBeforeLesson = GetCardLessonSeatsNow(*lesson);
    m_bSeatsBeforeLessonKept = true;
  }
  SeatCardLessonCharacters(*this, *lesson);
}

void CardRoom::EndTutorial() {
  // Seated while the lesson still runs, so no seat change starts a turn;
  // the new game that ends the lesson is then dealt to these players.
  if (m_bSeatsBeforeLessonKept) {
    m_bSeatsBeforeLessonKept = false;
    // Flag and list are both emptied before the seats change, so a second call finds nothing to
    // restore and goes straight to the base.
    RestoreCardLessonSeats(*this, std::exchange(m_aSeatsBeforeLesson, {}));
  }
  Room::EndTutorial();
}

void CardRoom::LoadLessonPanel() {
  if (const CardLesson* lesson = GetLesson()) LoadCardLessonPanel(*lesson);
}

void CardRoom::ShowTurnMarker(int seat) {
  Shell* shell = GetShell();
  if (!shell) return;
  Character* character = shell->GetCharacter(seat);
  if (!character) {
    Assert("c", "cardroom", 104);
    return;
  }
  shell->RemoveTagEverywhere(TURN_MARKER_VIEW, seat);
  character->GetPlaque()->AddTag(TURN_MARKER_VIEW, 0, nullptr);
}

void CardRoom::HideTurnMarker() {
  if (Shell* shell = GetShell()) shell->RemoveTagEverywhere(TURN_MARKER_VIEW, -1);
}

CardDisplay* CardRoom::FindCardDisplay(CardDisplay* const* displays, int count, CardCode card) {
  for (int i = 0; displays && i < count; ++i) {
    CardDisplay* display = displays[i];
    // Displays are filled from the front, so a gap ends the search: with 5, a hidden display and
    // 9, looking for 9 gives null.
    if (!display || display->IsHidden()) return nullptr;
    if (display->GetCard() == card) return display;
  }
  return nullptr;
}

kivPoint CardRoom::GetPointerPosition(CardDisplay* display) {
  if (!display) return {0, 0};
  return {display->GetX() + 10, display->GetY() + 12};
}

Random& CardRoom::GetRandom() {
  if (gApp && gApp->m_poRandom) return *gApp->m_poRandom;
  // Made on first use and then kept, so successive calls continue one sequence instead of starting
  // it over.
  if (!m_pOwnRandom) m_pOwnRandom = std::make_unique<Random>(1);
  return *m_pOwnRandom;
}

kivScript* CardRoom::StartTurnScript() {
  auto* script = new CardTurnScript;
  SetScript(script);
  script->CancelCue();
  return script;
}

void CardRoom::CueRoomScript(int state, int ticks) {
  if (kivScript* script = GetScript()) script->CueIn(state, ticks);
}

void CardRoom::RunAsRoomScriptChild(kivScript* script, int state) {
  kivScript* room = GetScript();
  if (!room) {
    // The caller gives up the script in either case, so it must not use the pointer afterwards
    // unless a room script exists.
    delete script;
    return;
  }
  // The state to resume in is set first and its countdown then cancelled, so the room script stays
  // put until the child cues it.
  room->CueIn(state, -1);
  room->CancelCue();
  room->SetChild(script);
}

void CardRoom::EndTurnScript(int ticks) {
  if (kivScript* script = GetScript()) {
    // The cue is placed before the child is dropped, because dropping it deletes the script that
    // may be making this call.
    script->CueIn(CardTurnScript::TURN_STATE, ticks);
    script->SetChild(nullptr);
  }
}

void CardTurnScript::DoState() {
  auto* room = dynamic_cast<CardRoom*>(GetClient());
  switch (GetState()) {
    case GETTING_STARTED_STATE:
      if (room) room->OpenGettingStartedDialog(false, true);
      // The turn state follows even when the client is not a card room; there it does nothing.
      CueIn(TURN_STATE, 10);
      return;
    case TURN_STATE:
      if (room) room->OnTurnCue();
      return;
    default: Assert("false", __FILE__, __LINE__); return;
  }
}

void CardRoom::OnTurnCue() {
  if (IsTutorialActive())
    AdvanceTutorial();
  else
    TakeTurnStep();
}

bool CardOptionsHelpText::OptionRestartsGame(int row) {
  auto* room = dynamic_cast<CardRoom*>(g_poCurRoom);
  return room && room->OptionRestartsGame(row);
}
