// A player's settings record, stored first in the player's profile
// ("user%d.log"): who the player is and how they like the program (sound,
// music, speech, card back and front, background, rewards pages, per-game
// player counts). 924 bytes on disk, written and read field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kivlib/platform/recordstream.h"

// Player types, the first field of the record.
constexpr int32_t PLAYER_EMPTY = 0;
constexpr int32_t PLAYER_COMPUTER = 1;
constexpr int32_t PLAYER_PORTRAIT = 2;  // a person shown with a ready-made portrait
constexpr int32_t PLAYER_FACE = 3;      // a person shown with a face of their own making

inline bool IsHumanType(int32_t type) { return type == PLAYER_PORTRAIT || type == PLAYER_FACE; }

struct GameSettings {
  static constexpr int32_t SIZE = 924;
  static constexpr int NAME_SIZE = 52;
  static constexpr int FACE_FILE_SIZE = 28;
  static constexpr int GAME_ROOMS = 256;  // per-game bytes, by game room number
  static constexpr int CHARACTERS = 259;  // preferred-opponent bytes, by computer character index
  static constexpr int UNUSED_SIZE = 11;
  // ResetSettings clears the record up to this offset; the last unused bytes
  // are kept as they were.
  static constexpr int RESET_END = 916;

  int32_t m_nPlayerType = 0;                       // 0
  char m_szName[NAME_SIZE] = {};                   // 4
  char m_szFaceFile[FACE_FILE_SIZE] = {};          // 56
  int32_t m_nPortraitIndex = 0;                    // 84
  uint8_t m_bWinAnimation = 0;                     // 88
  uint8_t m_bSoundEffects = 0;                     // 89
  uint8_t m_bCharactersSpeak = 0;                  // 90
  uint8_t m_nGameSpeed = 0;                        // 91
  uint8_t m_nChattiness = 0;                       // 92
  uint8_t m_aNumPlayers[GAME_ROOMS] = {};          // 93
  uint8_t m_aPreferredOpponent[CHARACTERS] = {};   // 349
  int32_t m_nRewardsPage = 0;                      // 608
  int32_t m_nCatalogPage = 0;                      // 612
  int32_t m_nChecklistPage = 0;                    // 616
  int32_t m_nChecklistSortColumn = 0;              // 620
  int32_t m_nChecklistSortDirection = 0;           // 624
  uint8_t m_bShowRewardsWarning = 0;               // 628
  uint8_t m_bMusicOn = 0;                          // 629
  int32_t m_nMusicVolume = 0;                      // 632
  int32_t m_nSong = 0;                             // 636
  uint8_t m_aShowGettingStarted[GAME_ROOMS] = {};  // 640
  uint8_t m_bRewardTagOpen = 0;                    // 896
  int32_t m_nCardBack = 0;                         // 900
  int16_t m_nCardFront = 0;                        // 904
  int32_t m_nBackground = 0;                       // 908
  uint8_t m_bBackgroundNoise = 0;                  // 912
  uint8_t m_aUnused[UNUSED_SIZE] = {};             // 913

  // Both directions of the 924-byte layout; padding is written as zeros.
  void Sync(RecordStream& stream);
  // All fields zero (the constructor's state).
  void Clear();
  // Zeroes the record up to RESET_END, keeping the last unused bytes.
  void ClearForReset();
};

// One game's block of options and statistics in a profile. Its layout is the
// game's own (the game's descriptor writes and reads it); the player holds it
// as GetSizeOfGameSettings bytes.
struct GameSettingsBlock;

inline uint8_t* GameSettingsBlockBytes(GameSettingsBlock* block) { return reinterpret_cast<uint8_t*>(block); }
inline GameSettingsBlock* AsGameSettingsBlock(uint8_t* bytes) { return reinterpret_cast<GameSettingsBlock*>(bytes); }

// A game keeps its options and statistics in a record of its own with a
// Sync(RecordStream&) function, and moves it in and out of its block through
// these, field by field, never by a cast over the bytes. The block's size is
// what the record's Sync writes (GameSettingsRecordSize).
template <class Record>
int GameSettingsRecordSize() {
  Record record{};
  RecordStream out;
  record.Sync(out);
  return static_cast<int>(out.GetSize());
}

// False (and the record left as it was) when the block is shorter than the
// record.
template <class Record>
bool ReadGameSettingsRecord(GameSettingsBlock* block, int size, Record& record) {
  if (!block || size < 0) return false;
  Record read = record;
  RecordStream in(GameSettingsBlockBytes(block), static_cast<size_t>(size));
  read.Sync(in);
  if (in.Failed()) return false;
  record = read;
  return true;
}

// Writes the record into the block; false when it does not fit.
template <class Record>
bool WriteGameSettingsRecord(Record record, GameSettingsBlock* block, int size) {
  RecordStream out;
  record.Sync(out);
  if (!block || size < 0 || out.GetSize() > static_cast<size_t>(size)) return false;
  std::memcpy(GameSettingsBlockBytes(block), out.Bytes().data(), out.GetSize());
  return true;
}
