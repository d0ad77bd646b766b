/*
 * Lets a user browse a character's speech lines, gestures and blinks and play them one by one. The
 * radio buttons decide what the left list offers, a selection there fills the right list with line
 * or variant numbers, and a selection in the right list plays that entry. A change of character or
 * mode therefore runs through FillSituationList and FillInstanceList, and playing waits for a new
 * selection. The mode and the check boxes are not stored but read from their controls when needed.
 * StepLine moves by selecting rows in the same lists, so its steps play in the same way.
 */
#include "shell/syncviewer.h"

#include <cstdio>
#include <string>

#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "shell/character.h"
#include "shell/characterlines.h"
#include "shell/dialogparts.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/shell.h"

namespace {


// The shell's list-box look: a frame of 300 by 232 with its scroll track on
// the right and thirteen rows. The frame is the card games' in every
// product; the other pictures are the product's own (ProductView).
constexpr int LIST_FRAME = 3300237;
constexpr int LIST_ARROW_DOWN = 3300204;
constexpr int LIST_ARROW_UP = 3300203;
constexpr int LIST_THUMB = 3300207;
constexpr int LIST_TRACK_X = 281;
constexpr int LIST_TRACK_TOP = 20;
// The track ends at 20 + 192 = 212, where the down arrow begins. AddList takes the thumb's height
// off that, so the thumb's top runs from 20 to 182.
constexpr int LIST_TRACK_HEIGHT = 192;
constexpr int LIST_ARROW_DOWN_Y = 212;
constexpr int LIST_ARROW_UP_Y = 2;
constexpr int LIST_THUMB_HEIGHT = 30;
constexpr int LIST_ROW_X = 6;
constexpr int LIST_ROW_Y = 6;
constexpr int LIST_ROW_WIDTH = 270;
constexpr int LIST_ROW_HEIGHT = 16;
// Thirteen rows of 16 take 208, from y 6 to 214, which stays inside the frame's height of 232.
constexpr int LIST_ROWS = 13;
constexpr int LIST_FONT = 31;
constexpr int LIST_MARKED_FONT = 69;
constexpr int LIST_DISABLED_FONT = 66;
constexpr int LIST_PRIORITY = 5;
constexpr int LIST_VERTICAL = 0;

constexpr int BUTTON_VIEW = 3300222;
constexpr int RADIO_VIEW = 3300202;
constexpr int CHECK_VIEW = 3300201;
constexpr int CONTROL_FONT = 4;
constexpr int LABEL_DX = 22;
constexpr int LABEL_DY = 1;

constexpr kivPoint CHARACTER_AT{100, 77};
constexpr int GREY = 200;

// Gives the list back in its own type, so the caller can store it in a typed member without a
// cast.
template <class List>
List* AddList(kivPlane* plane, List* list, int id, int x, int y) {
  plane->AddListBox(list, id, LIST_FRAME, x, y, LIST_PRIORITY, LIST_VERTICAL, dialogparts::ProductView(LIST_ARROW_DOWN),
                    LIST_TRACK_X, LIST_ARROW_DOWN_Y, dialogparts::ProductView(LIST_ARROW_UP), LIST_TRACK_X,
                    LIST_ARROW_UP_Y, dialogparts::ProductView(LIST_THUMB), LIST_TRACK_X, LIST_TRACK_TOP,
                    LIST_TRACK_TOP + LIST_TRACK_HEIGHT - LIST_THUMB_HEIGHT, LIST_TRACK_X, LIST_TRACK_TOP, 18,
                    LIST_TRACK_HEIGHT, LIST_ROW_X, LIST_ROW_Y, LIST_ROW_WIDTH, LIST_ROW_HEIGHT, LIST_ROWS, LIST_FONT,
                    LIST_MARKED_FONT, LIST_DISABLED_FONT, 233, 213, 150, -1);
  return list;
}

kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }

}  // namespace

// The scan does not stop at a match, so if a character had two rows the later one would win. A
// number without a row, such as the -1 that GetCharacterNumber gives without a player, returns the
// habits as they were constructed.
CharacterHabits GetCharacterHabits(int32_t character) {
  CharacterHabits habits;
  for (const CharacterRow& row : g_aCharacterRows) {
    if (row.character != character) continue;
    habits.blinks = row.idles;
    for (int i = 0; i < CharacterHabits::MAX_GESTURES; ++i) habits.gestures[i] = row.gestures[i];
  }
  return habits;
}

// ---------------------------------------------------------------------------
int SituationListBox::GetNumVisibleItems() { return LIST_ROWS; }
// FillInstanceList reads the selection back from this list, so nothing is passed to it.
void SituationListBox::OnSelectionChanged() {
  kivListBox::OnSelectionChanged();
  m_poRoom->FillInstanceList();
}

int SituationInstanceListBox::GetNumVisibleItems() { return LIST_ROWS; }
// Selecting a row is what plays it; code that selects one, as StepLine does, must not call
// PlayInstance as well or the entry would be started twice.
void SituationInstanceListBox::OnSelectionChanged() {
  kivListBox::OnSelectionChanged();
  m_poRoom->PlayInstance();
}

// ---------------------------------------------------------------------------
SyncViewerRoom::SyncViewerRoom() {
  Shell* shell = GetShell();
  if (shell) SetPicture(shell->GetSyncViewerPicture());
}

// Only the player is the room's to delete; the lists and buttons were handed to the main plane.
SyncViewerRoom::~SyncViewerRoom() {
  delete m_poPlayer;
  m_poPlayer = nullptr;
}

void SyncViewerRoom::Init() {
  Room::Init();
  kivPlane* plane = MainPlane();
  Shell* shell = GetShell();
  // After this return the room has no player, lists or mode group. The other methods test those
  // pointers and then do nothing or give a default.
  if (!plane || !shell) return;

  // ShowCharacter returns at once without a player, so this must come first. The player serves
  // only to hold the character on show.
  m_poPlayer = new Player;
  m_poPlayer->Init(0, PLAYER_EMPTY);
  VIniFile* settings = gApp ? gApp->m_poSettings : nullptr;
  // A hand-edited number outside the characters takes the first one.
  const int chosen = settings ? settings->GetInt("RoomChar", 0) : 0;
  ShowCharacter(chosen >= 0 && chosen < shell->GetNumCharacters() ? chosen : 0);

  m_poSituations = AddList(plane, new SituationListBox(this), ID_SITUATIONS, 10, 240);
  m_poInstances = AddList(plane, new SituationInstanceListBox(this), ID_INSTANCES, 325, 240);

  const struct {
    int id;
    const char* label;
    int x, y, priority;
  } buttons[] = {{ID_EXIT, "Exit", 5, 4, 1},         {ID_PREVIOUS_CHARACTER, "Prev", 18, 160, 1},
                 {ID_NEXT_CHARACTER, "Next", 183, 160, 1}, {ID_PREVIOUS_LINE, "Prev", 350, 235, 10},
                 {ID_PLAY, "Play", 437, 235, 10},   {ID_NEXT_LINE, "Next", 523, 235, 10}};
  for (const auto& b : buttons)
    plane->AddButton(nullptr, b.id, dialogparts::ProductView(BUTTON_VIEW), b.x, b.y, b.priority, b.label, CONTROL_FONT, -1, -1, -1, 0);

  plane->AddRect(nullptr, -1, 70, 70, 20, 60, 0, GREY, GREY, GREY, GREY, GREY, GREY);
  plane->AddRect(nullptr, -1, 125, 84, 195, 40, 0, GREY, GREY, GREY, GREY, GREY, GREY);

  const struct {
    int id;
    const char* label;
    int y;
  } modes[] = {{ID_SPEECH, "speech", 64}, {ID_HABITS, "habits", 84}, {ID_BLINKS, "blinks", 104}};
  // The three buttons share the group ID_MODES. The pointer kept from the last call is that group,
  // which GetMode asks for the checked button.
  for (const auto& mode : modes)
    m_poModes = plane->AddRadioButton(nullptr, nullptr, mode.id, ID_MODES, dialogparts::ProductView(RADIO_VIEW), 25, mode.y, 1, mode.label,
                                      CONTROL_FONT, -1, -1, -1, LABEL_DX, LABEL_DY);
  if (m_poModes) m_poModes->CheckId(ID_SPEECH);

  const struct {
    int id;
    const char* label;
    int y;
  } checks[] = {{ID_REVERSE, "reverse East/West", 49},
                {ID_LOCK_SITUATION, "lock situation", 77},
                {ID_LOCK_CHARACTER, "lock character", 105}};
  for (const auto& check : checks)
    plane->AddCheckBox(nullptr, check.id, dialogparts::ProductView(CHECK_VIEW), 200, check.y, 1, check.label, CONTROL_FONT, -1, -1, -1,
                       LABEL_DX, LABEL_DY);
  // Ticked from the start, so StepLine stays with the shown character until the user unticks it.
  if (kivCheckBox* lock = plane->GetCheckBox(ID_LOCK_CHARACTER)) lock->Check();

  m_poReport = AddList(plane, new kivListBox, ID_REPORT, 325, 0);
  // Comes last because it reads the character and the mode and fills both lists, which must all
  // exist by now.
  FillSituationList();
}

// Speech is the mode as long as the radio group does not exist.
int SyncViewerRoom::GetMode() const { return m_poModes ? m_poModes->GetCheckedId() : ID_SPEECH; }

// A missing plane or check box counts as unchecked.
bool SyncViewerRoom::IsChecked(int id) const {
  kivPlane* plane = MainPlane();
  kivCheckBox* box = plane ? plane->GetCheckBox(id) : nullptr;
  return box && box->IsChecked();
}

int32_t SyncViewerRoom::GetCharacterNumber() const { return m_poPlayer ? m_poPlayer->GetCharacterNumber() : -1; }

void SyncViewerRoom::ShowCharacter(int index) {
  Shell* shell = GetShell();
  if (!shell || !m_poPlayer) return;
  const int count = shell->GetNumAICharacters();
  if (count <= 0) return;
  // C++ keeps the sign in a remainder, so count is added before the second one. With 12
  // characters, index -1 becomes 11 and index 12 becomes 0, which lets callers simply add or
  // subtract one.
  m_nCharacterIndex = ((index % count) + count) % count;
  m_poPlayer->CreateCharacter(shell->GetCharacterId(m_nCharacterIndex), MainPlane(), true, true, true);
  // Place, priority and display are set on each call because they belong to the character object,
  // not to the player that holds it.
  if (Character* character = m_poPlayer->GetCharacter()) {
    character->MoveTo(CHARACTER_AT.x, CHARACTER_AT.y);
    character->SetPriority(1);
    character->Show(false, 0);
  }
}

// ---------------------------------------------------------------------------
void SyncViewerRoom::FillSituationList() {
  if (!m_poSituations) return;
  // The selection goes before the items, so it never refers to a row that has been removed.
  m_poSituations->ClearSelection();
  m_poSituations->RemoveAllItems();
  switch (GetMode()) {
    case ID_SPEECH:
      for (int i = 0; i < CharacterLines::GetSituationCount(); ++i)
        m_poSituations->AddItem(nullptr, CharacterLines::GetSituationByIndex(i).name, -1, i);
      // After the sort a row no longer equals the situation's index, which is why the other
      // methods look a situation up by its name.
      m_poSituations->SortItems();
      break;
    case ID_HABITS: {
      const CharacterHabits habits = GetCharacterHabits(GetCharacterNumber());
      // The first gesture with view 0 ends the list, so a character's gestures must stand without
      // gaps. The value i is the index into habits.gestures that FillInstanceList and PlayInstance
      // use later.
      for (int i = 0; i < CharacterHabits::MAX_GESTURES && habits.gestures[i].view != 0; ++i)
        m_poSituations->AddItem(nullptr, habits.gestures[i].name, -1, i);
      break;
    }
    case ID_BLINKS:
      // Blinks have no situations; this single row is there to be selected, so that the right list
      // can fill.
      m_poSituations->AddItem(nullptr, "<blinks>", -1, 0);
      break;
    default:
      break;
  }
  // Nothing is selected at this point, so this call empties the right list of the old entries.
  FillInstanceList();
}

void SyncViewerRoom::FillInstanceList() {
  if (!m_poInstances) return;
  m_poInstances->ClearSelection();
  m_poInstances->RemoveAllItems();
  kivListBoxItem* situation = m_poSituations ? m_poSituations->GetSelectedItem() : nullptr;
  Shell* shell = GetShell();
  // The list has already been emptied, so without a selected situation it stays empty.
  if (!situation || !shell) return;
  const int32_t character = GetCharacterNumber();
  char text[64];
  int count = 0;
  switch (GetMode()) {
    case ID_SPEECH: {
      CharacterLines& lines = shell->GetCharacterLines();
      const int32_t id = CharacterLines::FindSituationByName(situation->GetText()).id;
      // A name that is not found gives a negative id and counts as having no lines.
      count = id < 0 ? 0 : lines.GetLineCount(character, id);
      for (int line = 0; line < count && line < CharacterLines::MAX_LINES; ++line) {
        // A line whose resource does not exist is still listed, as in "3 [missing line]", so the
        // row numbers keep matching the line numbers.
        const bool missing = !lines.LineExists(CharacterLines::GetLineResource(character, id, line));
        std::snprintf(text, sizeof text, "%d%s", line, missing ? " [missing line]" : "");
        m_poInstances->AddItem(nullptr, text, -1, line);
      }
      // Returns instead of breaking, because count is set and the loop below would add every line
      // a second time.
      return;
    }
    case ID_HABITS: {
      const CharacterHabits habits = GetCharacterHabits(character);
      const int gesture = situation->GetValue();
      // The row's value is checked against the array's size before it is used as an index; outside
      // it, count stays 0 and nothing is listed.
      if (gesture >= 0 && gesture < CharacterHabits::MAX_GESTURES) count = habits.gestures[gesture].variants;
      break;
    }
    case ID_BLINKS:
      count = GetCharacterHabits(character).blinks;
      break;
    default:
      break;
  }
  // Shared by gestures and blinks: a count of 3 gives the rows 0, 1 and 2, whose values
  // PlayInstance passes on as the variant.
  for (int variant = 0; variant < count; ++variant) {
    std::snprintf(text, sizeof text, "%d", variant);
    m_poInstances->AddItem(nullptr, text, -1, variant);
  }
}

void SyncViewerRoom::PlayInstance() {
  kivListBoxItem* situation = m_poSituations ? m_poSituations->GetSelectedItem() : nullptr;
  kivListBoxItem* instance = m_poInstances ? m_poInstances->GetSelectedItem() : nullptr;
  Character* character = m_poPlayer ? m_poPlayer->GetCharacter() : nullptr;
  // Both lists need a selection. Pressing Play before a line is chosen therefore does nothing.
  if (!situation || !instance || !character) return;
  switch (GetMode()) {
    case ID_SPEECH: {
      // The id needs no test here: FillInstanceList adds no rows for a situation it cannot find,
      // so there would be no instance to play.
      const int32_t id = CharacterLines::FindSituationByName(situation->GetText()).id;
      character->SayLine(CharacterLines::GetLineResource(GetCharacterNumber(), id, instance->GetValue()), -1,
                         nullptr, 0, true);
      break;
    }
    case ID_HABITS: {
      const CharacterHabits habits = GetCharacterHabits(GetCharacterNumber());
      const int gesture = situation->GetValue();
      if (gesture >= 0 && gesture < CharacterHabits::MAX_GESTURES)
        character->PlayGesture(habits.gestures[gesture].view, instance->GetValue(), nullptr);
      break;
    }
    case ID_BLINKS:
      character->PlayBlink(instance->GetValue(), nullptr);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
void SyncViewerRoom::ButtonClicked(int id) {
  Shell* shell = GetShell();
  switch (id) {
    case ID_EXIT:
      if (!shell) break;
      if (shell->SyncViewerExitsAtOnce())
        shell->SetNextRoom(shell->GetStartRoom());
      else
        shell->GoToRoom(shell->GetStartRoom(), false);
      break;
    case ID_PREVIOUS_CHARACTER:
    case ID_NEXT_CHARACTER:
      // The index may step outside the range here, since ShowCharacter wraps it round.
      ShowCharacter(m_nCharacterIndex + (id == ID_NEXT_CHARACTER ? 1 : -1));
      // Gestures, blinks and line counts depend on the character, so the lists are filled again
      // and lose their selection.
      FillSituationList();
      break;
    case ID_PREVIOUS_LINE:
    case ID_NEXT_LINE:
      StepLine(id == ID_NEXT_LINE ? 1 : -1);
      break;
    case ID_PLAY:
      PlayInstance();
      break;
    case ID_SPEECH:
    case ID_HABITS:
    case ID_BLINKS:
      FillSituationList();
      break;
    default:
      break;
  }
  // Runs after each button, whichever it was. A character newly made by ShowCharacter has not been
  // given the mirror setting yet, and this is where it gets it.
  if (Character* character = m_poPlayer ? m_poPlayer->GetCharacter() : nullptr) {
    character->m_bMirrored = IsChecked(ID_REVERSE);
    character->Show(false, 0);
  }
}

// With no line chosen, the step counts as one past the end, so the walk goes
// on through situations that have no lines.
void SyncViewerRoom::StepLine(int direction) {
  if (!m_poInstances || !m_poSituations) return;
  const int lines = m_poInstances->GetNumItems();
  const int chosen = m_poInstances->GetSelection();
  const bool atEnd = direction < 0 ? chosen <= 0 : chosen >= lines - 1;
  if (!atEnd) {
    m_poInstances->Select(chosen + direction, true);
    return;
  }
  if (!IsChecked(ID_LOCK_SITUATION)) {
    const int situations = m_poSituations->GetNumItems();
    if (situations > 0) {
      const int at = m_poSituations->GetSelection();
      // With 10 situations, a step forward from 9 gives 0 and a step back from 0 gives 9. With
      // none selected, the walk enters at the first row going forward and at the last going back.
      const int next = at < 0 ? (direction > 0 ? 0 : situations - 1) : ((at + direction) % situations + situations) % situations;
      // This selection fills the right list for the new situation, which the end of the method
      // relies on.
      m_poSituations->Select(next, true);
    }
  }
  if (!IsChecked(ID_LOCK_CHARACTER)) {
    kivListBoxItem* situation = m_poSituations->GetSelectedItem();
    // The name is copied into a string because FillSituationList removes the item it comes from.
    const std::string name = situation ? situation->GetText() : "";
    ShowCharacter(m_nCharacterIndex + direction);
    FillSituationList();
    // The refill dropped the selection, so the situation is chosen again by name, and the right
    // list then shows the new character's lines.
    if (!name.empty()) m_poSituations->SelectText(name.c_str(), true);
  }
  // Chosen afresh, so that a line chosen again is said again.
  m_poInstances->ClearSelection();
  const int count = m_poInstances->GetNumItems();
  // Going back enters at the last line and going forward at the first. With both locks ticked the
  // lists have not changed, so the walk goes round within the same situation.
  if (count > 0) m_poInstances->Select(direction < 0 ? count - 1 : 0, true);
}
