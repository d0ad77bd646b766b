// Saved games: the ".sav" file of a game in progress and the shell's
// GameSaver, which names and places those files, checks the player's choices
// in the save and restore dialog, writes a saved game and reads it back.
//
// A saved game lives in the signed-in player's folder (the profile's name up
// to its first '.', "user3" for "user3.log") and is named after the game's
// short key and a number from 0 to 99 ("heart0.sav"). All integers are
// little-endian:
//
//   offset 0       1 byte   room number of the game
//   offset 1       21 bytes the saved game's name, zero-terminated
//   offset 22      136320   thumbnail: 213 x 160 pixels of 4 bytes
//   offset 136342  76 x N   one SavedGamePlayer per seat
//   then           4 + S    S, then the saver's settings block of the game
//   then           4 + T    T, then the room's own state
//
// The reader never trusts a size it reads: a file that is cut short, holds a
// size that does not fit what is left of it, or names a profile that is not
// one of the players' own "user%d.log" files is refused as damaged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kivlib/kivobject.h"

class RecordStream;
class SaveRestoreDialog;

constexpr int SAVED_GAME_NAME_SIZE = 21;
// The most characters a saved game's name holds.
constexpr int SAVED_GAME_NAME_MAX = SAVED_GAME_NAME_SIZE - 1;
constexpr int SAVED_GAME_THUMB_WIDTH = 213;
constexpr int SAVED_GAME_THUMB_HEIGHT = 160;
constexpr int SAVED_GAME_THUMB_BYTES = SAVED_GAME_THUMB_WIDTH * SAVED_GAME_THUMB_HEIGHT * 4;
constexpr int SAVED_GAME_HEADER_SIZE = 1 + SAVED_GAME_NAME_SIZE + SAVED_GAME_THUMB_BYTES;
constexpr int SAVED_GAME_PLAYER_SIZE = 76;
constexpr int SAVED_GAME_PLAYER_NAME_SIZE = 52;
constexpr int SAVED_GAME_PROFILE_SIZE = 16;
// Numbers 0 to 99 per game and player.
constexpr int MAX_SAVED_GAMES = 100;

// Who sat at one seat (76 bytes; an empty seat is all zeros).
struct SavedGamePlayer {
  int32_t type = 0;  // 0 empty, 1 computer, 2 or 3 a person
  int32_t character = 0;
  char name[SAVED_GAME_PLAYER_NAME_SIZE] = {};
  char profile[SAVED_GAME_PROFILE_SIZE] = {};  // a person's "user%d.log"

  void Sync(RecordStream& stream);
  // The player type is kept in the low byte.
  int Kind() const { return type & 0xFF; }
  bool IsPerson() const { return Kind() == 2 || Kind() == 3; }
};

// The first 136342 bytes of a saved game.
struct SavedGameHeader {
  SavedGameHeader();
  uint8_t whichGame = 0;
  char name[SAVED_GAME_NAME_SIZE] = {};
  // 160 rows of 213 pixels, 4 bytes each, as the save dialog keeps them.
  std::vector<uint8_t> thumbnail;

  void Sync(RecordStream& stream);
};

// A whole saved game in memory.
struct SavedGame {
  SavedGameHeader header;
  std::vector<SavedGamePlayer> players;
  std::vector<uint8_t> settings;
  std::vector<uint8_t> state;
};

// Why a saved game cannot be restored.
enum class SavedGameProblem {
  NONE,
  // Cut short, a size that does not fit the file, a type that is none of
  // ours, or a person's profile that is not "user%d.log" (0 to 99).
  DAMAGED,
  // The settings block or the room's state was saved with another size than
  // the game has now.
  CHANGED_SIZE,
};

// What the reader expects of a saved game of the current game.
struct SavedGameLimits {
  int seats = 8;              // seat records in the file
  int32_t settingsSize = 0;   // the game's settings block now
  int32_t stateSize = 0;      // the room's state now
  bool exactState = true;     // false: a smaller state is accepted
};

// The whole file, both ways (the limits only matter when reading): the
// header, the seats, then the settings block and the room's state, each after
// its size.
SavedGameProblem SyncSavedGame(RecordStream& stream, const SavedGameLimits& limits, SavedGame& game);
// The file's bytes of a saved game.
std::string WriteSavedGame(SavedGame game);
// Reads a saved game; on any problem out is left half-filled and must not be
// used.
SavedGameProblem ReadSavedGame(const uint8_t* data, size_t size, const SavedGameLimits& limits, SavedGame& out);
// Reads only the header and the seat records (what the list of saved games
// needs); false when the file is too short for them.
bool ReadSavedGameStart(const uint8_t* data, size_t size, int seats, SavedGameHeader& header,
                        std::vector<SavedGamePlayer>& players);
// "user%d.log" with a number from 0 to 99, written without leading zeros.
bool IsProfileFileName(const char* name);

class GameSaver : public kivObject {
 public:
  GameSaver();
  ~GameSaver() override;

  // The file name of save number n of the current game ("heart0.sav").
  std::string MakeSaveFileName(int number);
  // Turns a file name into its path in the signed-in player's folder,
  // creating the folder; false without a signed-in player.
  bool MakeSaveFilePath(std::string& name);

  // The dialog's OK in save mode: checks the typed name and saves. True when
  // the game was saved. The dialog is hidden once the save is under way.
  bool OnSaveButton(SaveRestoreDialog& dialog);
  // The dialog's OK in restore mode: false when nothing is selected.
  bool OnRestoreButton(SaveRestoreDialog& dialog);
  // Deletes the selected saved game's file; true.
  bool DeleteSavedGame(SaveRestoreDialog& dialog);
  // How the saved game of that file name is listed: not at all (there is
  // no such file, or it is another player's), as a saved game the room
  // restores (or one of another version of the game, which the restore
  // explains), or as damaged (it cannot be read, is no saved game of this
  // game, or the room finds its state unsound). The file name becomes its
  // path and displayName the row's text.
  enum class Listing { NOT_LISTED, LISTED, DAMAGED };
  Listing ListSavedGame(std::string& fileName, std::string& displayName);
  // Whether the saved game of that file name is listed as one to restore.
  bool ReadSavedGameName(std::string& fileName, std::string& displayName);
  // Asks whether the selected damaged saved game may be moved aside under a
  // free ".damaged" name, and does so on Yes; true when it was moved.
  bool OfferToSetAside(SaveRestoreDialog& dialog);
  // The header of the selected saved game; false when it cannot be read.
  bool ReadSavedGameHeader(SaveRestoreDialog& dialog, SavedGameHeader& header);

  bool SaveGame(SaveRestoreDialog& dialog, bool overwrite);
  bool RestoreGame(SaveRestoreDialog& dialog);
  void FillSavedGamePlayers(std::vector<SavedGamePlayer>& players);
  void RestorePlayers(const std::vector<SavedGamePlayer>& players);
  bool AnyPlayerChanged(const std::vector<SavedGamePlayer>& players);
  bool PlayerChanged(const SavedGamePlayer& player);

  // Occupied seats found by the last restore.
  int GetOccupiedSeats() const { return m_nOccupiedSeats; }

 private:
  int m_nOccupiedSeats = 1;
};
