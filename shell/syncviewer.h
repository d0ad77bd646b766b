// Room 1003, the situation viewer: a development screen for the opponents'
// spoken lines and animations. It seats one computer character on an empty
// table and lists, for it, every speech situation with its recorded lines,
// or its gestures ("habits") with their variants, or its blinks; choosing an
// entry plays it on the character. It is entered by the menu command 100012
// and left with its Exit button.
#pragma once

#include <cstdint>

#include "kivlib/kivlistbox.h"
#include "shell/room.h"
#include "shell/shellproducts.h"

class SyncViewerRoom;
class kivCheckBox;
class kivRadioButtonGroup;

// The list of situations (or gestures, or the blinks).
class SituationListBox : public kivListBox {
 public:
  explicit SituationListBox(SyncViewerRoom* room) : m_poRoom(room) {}
  int GetNumVisibleItems() override;
  // A new situation refills the list of its lines.
  void OnSelectionChanged() override;

 private:
  SyncViewerRoom* m_poRoom;
};

// The lines (or variants) of the chosen situation.
class SituationInstanceListBox : public kivListBox {
 public:
  explicit SituationInstanceListBox(SyncViewerRoom* room) : m_poRoom(room) {}
  int GetNumVisibleItems() override;
  // A chosen line is played.
  void OnSelectionChanged() override;

 private:
  SyncViewerRoom* m_poRoom;
};

// A character's habits from its row of the character table: its blink
// variants and up to 20 gestures.
struct CharacterHabits {
  static constexpr int MAX_GESTURES = 20;
  int32_t blinks = 0;
  CharacterGesture gestures[MAX_GESTURES];
};

// The habits of a character, from its row of the character table: its
// idle animations (the blinks) and its gestures.
CharacterHabits GetCharacterHabits(int32_t character);

class SyncViewerRoom : public Room {
 public:
  // Buttons and controls.
  static constexpr int ID_EXIT = 0;
  static constexpr int ID_PREVIOUS_CHARACTER = 1;
  static constexpr int ID_NEXT_CHARACTER = 2;
  static constexpr int ID_PREVIOUS_LINE = 3;
  static constexpr int ID_PLAY = 4;
  static constexpr int ID_NEXT_LINE = 5;
  static constexpr int ID_SPEECH = 6;
  static constexpr int ID_HABITS = 7;
  static constexpr int ID_BLINKS = 8;
  static constexpr int ID_REVERSE = 9;
  static constexpr int ID_LOCK_SITUATION = 10;
  static constexpr int ID_LOCK_CHARACTER = 11;
  static constexpr int ID_MODES = 12;
  static constexpr int ID_SITUATIONS = 20;
  static constexpr int ID_INSTANCES = 21;
  static constexpr int ID_REPORT = 22;

  // The room's picture is the empty table.
  SyncViewerRoom();
  // Deletes the viewer's own player.
  ~SyncViewerRoom() override;

  void Init() override;
  void ButtonClicked(int id) override;

  void FillSituationList();
  void FillInstanceList();
  // Plays the chosen line, gesture variant or blink on the character.
  void PlayInstance();

  Player* GetViewerPlayer() const { return m_poPlayer; }
  int GetCharacterIndex() const { return m_nCharacterIndex; }
  // 6 speech, 7 habits, 8 blinks.
  int GetMode() const;
  kivListBox* GetSituationList() const { return m_poSituations; }
  kivListBox* GetInstanceList() const { return m_poInstances; }

 private:
  // Seats the computer character of that index (wrapping) and shows it.
  void ShowCharacter(int index);
  int32_t GetCharacterNumber() const;
  bool IsChecked(int id) const;
  // Steps the instance list by one line (-1 or 1); at its end the next
  // situation or character comes, as the locks allow.
  void StepLine(int direction);

  SituationListBox* m_poSituations = nullptr;
  SituationInstanceListBox* m_poInstances = nullptr;
  kivListBox* m_poReport = nullptr;
  kivRadioButtonGroup* m_poModes = nullptr;
  Player* m_poPlayer = nullptr;
  int m_nCharacterIndex = 0;
};
