// The environment dialog: the signed-in player's presentation settings
// (animations, sound effects, background noise, the intro movie, reward
// warnings, the characters' speech and chattiness, the game speed, and the
// music: on or off, and which song or what volume). Which controls exist
// follows what the product offers. Nothing is written until OK or Apply.
#pragma once

#include <cstdint>

#include "shell/dialogparts.h"
#include "kivlib/kivlistbox.h"
#include "shell/messagebox.h"

class kivEvent;

// One row of the music list; -1 is the random choice.
class MusicListText : public kivListBoxItem {
 public:
  explicit MusicListText(int32_t songId) : m_nSongId(songId) {}
  int32_t GetSongId() const { return m_nSongId; }

 private:
  int32_t m_nSongId;
};

// Shows the help of the control under the pointer while the dialog is open.
class EnvironmentDialogHelpGroupBox : public HelpGroupBox {
 public:
  void HandleEvent(kivEvent& event) override;
};

class EnvironmentDialog : public dialogparts::ApplyDialog {
 public:
  // The card games' numbers; ControlId gives this product's.
  static constexpr int ID_OK = 0;
  static constexpr int ID_CANCEL = 1;
  static constexpr int ID_APPLY = 2;
  static constexpr int ID_SPEECH = 3;
  static constexpr int ID_ANIMATIONS = 4;
  static constexpr int ID_NOISE = 5;
  static constexpr int ID_SOUNDS = 6;
  static constexpr int ID_MOVIE = 7;
  static constexpr int ID_WARNINGS = 8;
  static constexpr int ID_ATTITUDE = 10;
  static constexpr int ID_SPEED = 11;
  static constexpr int ID_SONGS = 12;
  static constexpr int ID_MUSIC = 13;
  static constexpr int ID_VOLUME = 14;

  // The number this product's dialog gives the control the card games
  // number cardGamesId (the ids above); -1 for a control it never has.
  int ControlId(int cardGamesId) const;

  EnvironmentDialog();
  ~EnvironmentDialog() override;

  void Init() override;

  virtual int GetSpeedGroupY();
  // The player's values into the controls, and back.
  virtual void LoadSettings();
  virtual void SaveSettings();
  // After the values are written, before the profile is saved.
  virtual void AfterSave();
  // Shows the help of the control under the event; false when none is.
  virtual bool UpdateRolloverHelp(kivEvent& event);

  // The product has more than one song to choose from.
  bool HasMusicList();
  EnvironmentDialogHelpGroupBox* GetHelpBox() const { return m_poHelpBox; }

 private:
  void AddGeneralGroup();
  void AddCharacterGroup();
  void AddSpeedGroup();
  void AddMusicGroup();
  void AddSliderGroup(int id, int y, const char* titleSid, const char* lowSid, const char* highSid, int boxTop,
                      int boxHeight);
  void FillMusicList();
  void ApplyChoice(bool applyButton) override;
  void Close() override;

  // Owned by the plane, among its group boxes.
  EnvironmentDialogHelpGroupBox* m_poHelpBox = nullptr;
};
