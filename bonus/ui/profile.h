// Everything Selvo Solitaire remembers of its players lives in one block,
// which is also its one profile file ("PROFILES/00050000.bin"): the state of
// whoever plays now (the working copy every screen reads and changes), a
// table of up to 101 players each with a saved state, and the top scores of
// the story and of quick play. Each record is read and written field by
// field at its place in the file, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "bonus/game/levelstate.h"
#include "host/writefailure.h"

class ProfileStream;

// The saved part of one element of the player's house.
struct HouseElementRecord {
  static constexpr size_t kSize = 164;
  static constexpr int32_t kPrerequisites = 30;

  HouseElementRecord() { Reset(); }
  // Not bought, group 0, no name, no prerequisites; the price stays.
  void Reset();
  void Sync(ProfileStream& stream);
  // Every field in the range the shop writes, the name ended in its field.
  bool IsSound() const;
  void Clamp();

  int32_t bought = 0;
  int32_t price = 0;
  int32_t group = 0;
  char name[32] = {};
  int32_t prerequisites[kPrerequisites];
};

struct PlayerState {
  static constexpr size_t kSize = 17028;
  static constexpr int32_t kHouseItems = 100, kLevels = 100, kBonusGames = 10, kCardBacks = 16;
  static constexpr int32_t kDefaultVolume = 4500, kMaxVolume = 10000;

  PlayerState() { ResetSettings(); }
  // The settings to their first values, then ResetProgress.
  void ResetSettings();
  // Everything but the settings (sound, music, volumes, full screen, help
  // and the reserved settings) to its first value.
  void ResetProgress();
  // Every field of the other state except the house shop's mode and
  // category and the two carried counts, which belong to the play going on.
  void Assign(const PlayerState& other);
  void Sync(ProfileStream& stream);
  // Whether every field the program writes lies in its range: flags on or
  // off, money, winnings and the story total not below nothing, the level,
  // bonus game, card back, mode, volumes, shop and house stage within
  // theirs, texts ended in their fields and the house items sound.
  bool IsSound() const;
  // Brings what indexes or counts something into range and ends every text.
  void Clamp();

  int32_t quickPlay = 0;
  int32_t money = 0;
  int32_t lastWin = 0;
  int32_t bonusUnlockedNow = 0;
  int32_t cardBackUnlockedNow = 0;
  int32_t mode = 0;
  int32_t level = 1;
  int32_t bonusGame = 0;
  int32_t cardBack = 0;
  uint8_t soundOn = 1;
  uint8_t musicOn = 1;
  uint8_t bonusGameUnlocked[kBonusGames] = {};
  uint8_t cardBackUnlocked[kCardBacks] = {};
  int32_t musicVolume = kDefaultVolume;
  int32_t soundVolume = kDefaultVolume;
  int32_t storyTotal = 0;
  uint8_t redealPending = 0;
  int32_t storyCompleted = 0;
  uint8_t menuProgress = 1;
  uint8_t storyPending = 1;
  uint8_t reserved86 = 0;
  uint8_t dealPrepared = 0;
  uint8_t fullScreen = 1;
  uint8_t help = 1;
  int32_t reserved92 = 3;
  int32_t removerCount = 3;
  LevelStatistics statistics;
  HouseElementRecord house[kHouseItems];
  uint8_t reservedSettings[3] = {1, 1, 1};
  char reservedText1[20] = {};
  char reservedText2[20] = {};
  int32_t shopMode = 0;
  int32_t shopCategory = 2;
  int32_t carriedJokers = -1;
  int32_t carriedRemovers = -1;
  int32_t levelDone[kLevels] = {};
  int32_t houseStage = 0;
  int32_t jokerPromptShown = 0;
  int32_t removerPromptShown = 0;
};

struct PlayerSlot {
  static constexpr size_t kSize = 17052;
  void Sync(ProfileStream& stream);

  char name[20] = {};
  int32_t fileNumber = -1;
  PlayerState state;
};

struct ScoreRecord {
  static constexpr size_t kSize = 20;
  // A name keeps at most this many characters and its NUL.
  static constexpr size_t kNameLength = 11;
  void Sync(ProfileStream& stream);

  char name[12] = {};
  int32_t score = 0;
  int32_t level = 0;
};

class ProfileBlock {
 public:
  static constexpr size_t kSize = 1743536;
  static constexpr int32_t kMaxPlayers = 101, kStoryRecords = 101, kQuickRecords = 110;
  static constexpr int32_t kFileNumber = 50000;

  ProfileBlock() { Init(); }

  // The states of the current player and every slot to their first values,
  // the player table emptied, then Reset.
  void Init();
  // The current settings to their first values, no players, the records'
  // names and scores cleared.
  void Reset();
  // Enters the current player's score into the records.
  void RecordScore(int32_t score);

  // The whole block as the file holds it, and back. Read fails (false, the
  // block as it was) unless the bytes are exactly one block that IsSound
  // finds sound.
  std::string Write();
  bool Read(const std::string& bytes);

  // The profile file of the folder (normally "PROFILES"). A file that is
  // there but is not one whole, sound block, or a folder in its place, is
  // moved aside as "00050000.bad" (replacing an older file) and the block
  // keeps its defaults; the reason is then in failure (kFolderInPlace for a
  // folder). Save writes through a temporary file.
  static constexpr const char* kFolderInPlace = "is a folder, not a file";
  bool Load(const char* folder, std::string* failure = nullptr);
  // False, with why in failure when given, when the file was not written
  // (the old one stays whole).
  bool Save(const char* folder, host::WriteFailure* failure = nullptr);
  // The current player's full-screen setting in the folder's profile file,
  // read from the file's first record alone and leaving the file as it is:
  // the window is made before the profile loads. Without a whole profile,
  // the setting's first value, as Load would leave it.
  static bool FullScreenSetting(const char* folder);

  PlayerState& Current() { return m_current; }
  const PlayerState& Current() const { return m_current; }

  // The player table.
  int32_t GetCount() const { return m_count; }
  int32_t GetCurrentIndex() const { return m_currentIndex; }
  PlayerSlot* GetSlot(int32_t i);
  PlayerSlot* GetCurrentSlot();
  int SetCurrent(int32_t i);
  // 1 with the new player current, 0 when the table is full.
  int AddPlayer(const char* name, const PlayerState& state);
  // Truncates the player's own numbered file in the folder (if given), then
  // closes the gap; 1, or 0 when i names no player.
  int DeletePlayer(int32_t i, const char* folder = "PROFILES");

  int32_t selectedLevel = -1;
  ScoreRecord storyRecords[kStoryRecords];
  ScoreRecord quickRecords[kQuickRecords];

 private:
  void Sync(ProfileStream& stream);
  // Whether the block holds what the program writes (counts, indexes,
  // names, file numbers and states in range); a block of damage does not.
  bool IsSound() const;
  void Clamp();
  bool NameInUse(const std::string& name) const;

  PlayerState m_current;
  int32_t m_reserved17028 = 0, m_reserved17032 = 0, m_reserved17040 = -1;
  std::unique_ptr<PlayerSlot[]> m_slots;
  int32_t m_count = 0;
  int32_t m_currentIndex = -1;
  uint8_t m_reserved1739304[8] = {};
  int32_t m_reserved1739312 = 1;
};
