/*
 * Writes, lists, restores and deletes the saved games of the current room. A game is one byte
 * stream of header, seat records, settings block and state block, and SyncSavedGame runs through
 * it in the same order for reading and writing. The dialog handlers ask the player, then SaveGame
 * gathers the data from shell, user and room and replaces the file in one call. RestoreGame goes
 * the other way: it reads and checks the whole game before it changes a seat or an option, then
 * fills the seats, the options and the room's state in that order.
 */
#include "shell/gamesaver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/codepage.h"
#include "host/host.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/window.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "kivlib/platform/recordstream.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/savedialog.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// A saved game is a few hundred kilobytes; anything far larger is not one.
constexpr size_t MAX_SAVED_GAME_BYTES = 64u << 20;

bool AskYesNo(const char* textSid, const char* captionSid) {
  return ShowMessageBox(GetString(textSid), GetString(captionSid), host::MBS_YESNO) == host::IDR_YES;
}

void Tell(const char* textSid, const char* captionSid) {
  ShowMessageBox(GetString(textSid), GetString(captionSid), host::MBS_OK);
}

// The file does not store how many seat records it has, so a reader must be given the number used
// for writing, or all that follows the seats is read at the wrong place. Without a shell it is 0,
// so FillSavedGamePlayers never reaches its shell calls.
int SeatRecords(Shell* shell) {
  int seats = shell ? shell->GetMaxPlayersInAnyGame() : 0;
  return seats < 0 ? 0 : seats;
}

}  // namespace

// ---------------------------------------------------------------------------
// The file.

void SavedGamePlayer::Sync(RecordStream& s) {
  s.Sync(type);
  s.Sync(character);
  s.SyncText(name, sizeof name);
  s.SyncText(profile, sizeof profile);
}

SavedGameHeader::SavedGameHeader() : thumbnail(SAVED_GAME_THUMB_BYTES, 0) {}

void SavedGameHeader::Sync(RecordStream& s) {
  s.Sync(whichGame);
  s.SyncText(name, sizeof name);
  // The picture has no length in the file, so the buffer must have exactly this size both ways; a
  // shorter one would shift everything after it.
  thumbnail.resize(SAVED_GAME_THUMB_BYTES);
  s.SyncBytes(thumbnail.data(), thumbnail.size());
}

// Scans the number out of the name, builds the one accepted spelling from it and compares the two.
// So user7.log passes, while user07.log, user7.lox and user7.log.bak all differ from user7.log and
// are refused; user100.log is out of range.
bool IsProfileFileName(const char* name) {
  if (!name) return false;
  int number = -1;
  char tail = 0;
  if (std::sscanf(name, "user%d.lo%c", &number, &tail) != 2 || number < 0 || number >= 100) return false;
  char expected[SAVED_GAME_PROFILE_SIZE];
  std::snprintf(expected, sizeof expected, "user%d.log", number);
  return std::strcmp(name, expected) == 0;
}

namespace {

// The header and the seat records; reading makes room for the given seats.
bool SyncStart(RecordStream& s, int seats, SavedGameHeader& header, std::vector<SavedGamePlayer>& players) {
  header.Sync(s);
  if (s.IsReading()) players.assign(static_cast<size_t>(seats > 0 ? seats : 0), SavedGamePlayer());
  for (SavedGamePlayer& player : players) player.Sync(s);
  return !s.Failed();
}

// A block of bytes after its size. On reading, a size the file cannot hold is
// damage; one it holds but the game does not take (taken() false) is a saved
// game of another version.
template <class Taken>
SavedGameProblem SyncSizedBlock(RecordStream& s, std::vector<uint8_t>& block, Taken taken) {
  int32_t size = static_cast<int32_t>(block.size());
  s.Sync(size);
  if (s.IsReading()) {
    // Checked before the block is allocated, so a damaged size cannot ask for more memory than the
    // file has bytes left: a size of 5000 with 200 bytes remaining is damage.
    if (s.Failed() || size < 0 || static_cast<size_t>(size) > s.GetRemaining()) return SavedGameProblem::DAMAGED;
    if (!taken(size)) return SavedGameProblem::CHANGED_SIZE;
    block.assign(static_cast<size_t>(size), 0);
  }
  s.SyncBytes(block.data(), block.size());
  return SavedGameProblem::NONE;
}

}  // namespace

// Settings must have exactly the size in limits, but the state may be shorter when exactState is
// false: with a stateSize of 900, a block of 600 passes then and is CHANGED_SIZE otherwise. Limits
// decide nothing when writing. After a failed read the game may be partly filled, so callers must
// use it only after NONE.
SavedGameProblem SyncSavedGame(RecordStream& s, const SavedGameLimits& limits, SavedGame& game) {
  if (!SyncStart(s, limits.seats, game.header, game.players)) return SavedGameProblem::DAMAGED;
  if (s.IsReading()) {
    for (const SavedGamePlayer& player : game.players) {
      // RestorePlayers loads a profile for every kind that is neither empty nor computer, so a
      // kind above PLAYER_FACE must not get past this point.
      if (player.Kind() > PLAYER_FACE) return SavedGameProblem::DAMAGED;
      // Only one of the players' own profiles may be loaded for a seat.
      if (player.IsPerson() && !IsProfileFileName(player.profile)) return SavedGameProblem::DAMAGED;
    }
  }
  SavedGameProblem problem =
      SyncSizedBlock(s, game.settings, [&](int32_t size) { return size == limits.settingsSize; });
  if (problem != SavedGameProblem::NONE) return problem;
  problem = SyncSizedBlock(s, game.state, [&](int32_t size) {
    return limits.exactState ? size == limits.stateSize : size <= limits.stateSize;
  });
  if (problem != SavedGameProblem::NONE) return problem;
  return s.Failed() ? SavedGameProblem::DAMAGED : SavedGameProblem::NONE;
}

std::string WriteSavedGame(SavedGame game) {
  RecordStream out;
  SyncSavedGame(out, SavedGameLimits(), game);
  return out.Bytes();
}

bool ReadSavedGameStart(const uint8_t* data, size_t size, int seats, SavedGameHeader& header,
                        std::vector<SavedGamePlayer>& players) {
  RecordStream in(data, size);
  return SyncStart(in, seats, header, players);
}

SavedGameProblem ReadSavedGame(const uint8_t* data, size_t size, const SavedGameLimits& limits, SavedGame& out) {
  RecordStream in(data, size);
  return SyncSavedGame(in, limits, out);
}

// ---------------------------------------------------------------------------
// The saver.

GameSaver::GameSaver() = default;
GameSaver::~GameSaver() = default;

std::string GameSaver::MakeSaveFileName(int number) {
  Shell* shell = GetShell();
  RoomInterface* game = shell ? shell->GetCurrentRoomInterface() : nullptr;
  const char* key = game && game->GetShortName() ? game->GetShortName() : "";
  char name[64];
  std::snprintf(name, sizeof name, "%s%d%s", key, number, ".sav");
  return name;
}

// Turns a bare file name into a path in place; on false the name is unchanged. The folder is the
// user's profile path up to its first dot, so user3.log puts the files in user3, and the folder is
// made before the name is joined to it.
bool GameSaver::MakeSaveFilePath(std::string& name) {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  std::string folder = user ? user->GetProfilePath() : "";
  folder = folder.substr(0, folder.find('.'));
  if (folder.empty()) return false;
  host::MakeFolder(folder);
  name = folder + "\\" + name;
  return true;
}

// Sorts one file into three cases: NOT_LISTED if it is missing or belongs to another player,
// DAMAGED if it cannot be read as a game of this room, LISTED otherwise. fileName comes back as
// the full path once MakeSaveFilePath has succeeded, even if the result is not LISTED.
GameSaver::Listing GameSaver::ListSavedGame(std::string& fileName, std::string& displayName) {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  Player* user = shell ? shell->GetUser() : nullptr;
  const std::string bare = fileName;
  if (!shell || !room || !user || !MakeSaveFilePath(fileName)) return Listing::NOT_LISTED;
  std::string native = fileName;
  NormalizePath(native);
  if (!host::PathExists(native)) return Listing::NOT_LISTED;
  // Named as one of this game's saved games, in the player's own folder:
  // what cannot be read as one is shown as damaged, not hidden.
  char damaged[96];
  // The bare file name serves in the row until the header is known to be readable; the early
  // DAMAGED returns rely on this text being set first.
  std::snprintf(damaged, sizeof damaged, GetString("SID_SHELL_SAVEDGAMEDAMAGED_ROW"), bare.c_str());
  displayName = damaged;
  std::string bytes;
  if (!ReadWholeFileBytes(fileName.c_str(), bytes, MAX_SAVED_GAME_BYTES) || bytes.empty() ||
      static_cast<uint8_t>(bytes[0]) != static_cast<uint8_t>(shell->GetCurRoom()))
    return Listing::DAMAGED;
  SavedGameHeader header;
  std::vector<SavedGamePlayer> players;
  if (!ReadSavedGameStart(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), SeatRecords(shell), header,
                          players) ||
      players.empty() || !players[0].IsPerson() || !host::IsPrintable1252(header.name))
    return Listing::DAMAGED;
  if (std::strcmp(players[0].name, user->GetName()) != 0) return Listing::NOT_LISTED;
  // CHANGED_SIZE is not treated as damage here: the row stays listed under its own name, and
  // RestoreGame has a separate message for that case.
  if (room->CheckSavedGame(bytes) == SavedGameProblem::DAMAGED) {
    if (header.name[0]) {
      std::snprintf(damaged, sizeof damaged, GetString("SID_SHELL_SAVEDGAMEDAMAGED_ROW"), header.name);
      displayName = damaged;
    }
    return Listing::DAMAGED;
  }
  displayName = header.name;
  return Listing::LISTED;
}

bool GameSaver::ReadSavedGameName(std::string& fileName, std::string& displayName) {
  return ListSavedGame(fileName, displayName) == Listing::LISTED;
}

// Moves the selected damaged file to a free name after asking, so its content is kept. False
// covers no selection, a refusal and a failed move, and only the last shows a further message.
bool GameSaver::OfferToSetAside(SaveRestoreDialog& dialog) {
  if (!dialog.HasSelection()) return false;
  std::string path = dialog.GetSelectedPath();
  NormalizePath(path);
  const std::string aside = FreeAsideName(path);
  auto bare = [](const std::string& file) { return file.substr(file.find_last_of('/') + 1); };
  char text[512];
  std::snprintf(text, sizeof text, GetString("SID_SHELL_SAVEDGAMEDAMAGED_FORMAT"), bare(path).c_str(),
                bare(aside).c_str());
  if (ShowMessageBox(text, GetString("SID_SHELL_SAVEDGAMEDAMAGED_TITLE"), host::MBS_YESNO) != host::IDR_YES)
    return false;
  if (!host::ReplaceFile(path, aside)) {
    Tell("SID_SHELL_SAVEDGAMESETASIDEFAILED", "SID_SHELL_SAVEDGAMEDAMAGED_TITLE");
    return false;
  }
  DebugPrintf("GameSaver: the damaged saved game %s is kept as %s\n", path.c_str(), aside.c_str());
  return true;
}

bool GameSaver::ReadSavedGameHeader(SaveRestoreDialog& dialog, SavedGameHeader& header) {
  Shell* shell = GetShell();
  std::string bytes;
  if (!dialog.HasSelection() || !ReadWholeFileBytes(dialog.GetSelectedPath(), bytes, MAX_SAVED_GAME_BYTES))
    return false;
  RecordStream in(bytes);
  header.Sync(in);
  if (in.Failed()) return false;
  if (shell && header.whichGame != static_cast<uint8_t>(shell->GetCurRoom()))
    Assert("header->whichGame == shell->GetCurrentRoomNum()", "savegame", 293);
  return true;
}

bool GameSaver::DeleteSavedGame(SaveRestoreDialog& dialog) {
  std::string path = dialog.GetSelectedPath();
  NormalizePath(path);
  host::RemoveFile(path);
  return true;
}

// ---------------------------------------------------------------------------
// Saving.

bool GameSaver::OnSaveButton(SaveRestoreDialog& dialog) {
  const std::string name = dialog.GetTypedName();
  bool overwrite = false;
  // The name is looked up before the count is tested, so a full list still lets the player
  // overwrite a game. Selecting the found row matters, since SaveGame takes the path to overwrite
  // from the selection.
  const int row = dialog.FindSavedGame(name.c_str());
  if (row != -1) {
    if (!AskYesNo("SID_SHELL_SAVEDGAMEEXISTS", "SID_SHELL_DUPLICATEGAMENAME")) return false;
    dialog.SelectRow(row);
    overwrite = true;
  } else if (dialog.GetSavedGameCount() >= MAX_SAVED_GAMES) {
    Tell("SID_SHELL_TOOMANYSAVEDGAMES", "SID_SHELL_SAVEGAME");
    return false;
  } else if (name.empty()) {
    Tell("SID_SHELL_MUSTNAMEGAME", "SID_SHELL_SAVEGAME");
    return false;
  }
  dialog.Hide();
  if (gApp && gApp->m_poWindow) gApp->m_poWindow->RedrawAll();
  return SaveGame(dialog, overwrite);
}

bool GameSaver::SaveGame(SaveRestoreDialog& dialog, bool overwrite) {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  Player* user = shell ? shell->GetUser() : nullptr;
  if (!shell || !room || !user) return false;

  std::string path;
  if (overwrite) {
    path = dialog.GetSelectedPath();
  } else {
    // Takes the lowest number whose file cannot be opened: with 0, 1 and 3 in use the new file
    // gets 2. The candidate starts as a bare name and is a path after MakeSaveFilePath.
    for (int number = 0; number < MAX_SAVED_GAMES && path.empty(); ++number) {
      std::string candidate = MakeSaveFileName(number);
      if (!MakeSaveFilePath(candidate)) return false;
      if (FILE* file = FileOpen(candidate.c_str(), "rb"))
        FileClose(file);
      else
        path = candidate;
    }
    // Every number is taken (by files the list does not show): saving over
    // one of them would lose a game the player never chose to give up.
    if (path.empty()) {
      Tell("SID_SHELL_TOOMANYSAVEDGAMES", "SID_SHELL_SAVEGAME");
      return false;
    }
  }

  SavedGame game;
  game.header.whichGame = static_cast<uint8_t>(shell->GetCurRoom());
  std::snprintf(game.header.name, sizeof game.header.name, "%s", dialog.GetTypedName());
  game.header.thumbnail.assign(dialog.GetThumbnail(), dialog.GetThumbnail() + SAVED_GAME_THUMB_BYTES);
  FillSavedGamePlayers(game.players);

  const int game_number = shell->GetCurRoom();
  const int settingsSize = shell->GetSizeOfGameSettings(game_number);
  // The file gets exactly the game's settings size whatever the user's block holds. With a size of
  // 100 and a block of 80, 80 bytes are copied and 20 stay zero; a block of 120 is cut at 100.
  game.settings.assign(static_cast<size_t>(settingsSize > 0 ? settingsSize : 0), 0);
  if (GameSettingsBlock* block = user->GetGameSettings(game_number)) {
    const size_t have = static_cast<size_t>(user->GetGameSettingsSize(game_number));
    std::memcpy(game.settings.data(), GameSettingsBlockBytes(block), std::min(have, game.settings.size()));
  }
  const int stateSize = room->GetSaveStateSize();
  // GetSaveStateSize must cover what SaveState writes, because the buffer is only that large; a
  // size of 0 or less saves an empty state.
  game.state.assign(static_cast<size_t>(stateSize > 0 ? stateSize : 0), 0);
  if (!game.state.empty()) room->SaveState(game.state.data());

  host::WriteFailure why = host::WriteFailure::NONE;
  if (!WriteFileReplacing(path.c_str(), WriteSavedGame(game), &why)) {
    DebugPrintf("GameSaver::SaveGame(): cannot write %s\n", path.c_str());
    TellNotSaved(GetString("SID_SHELL_SAVEFAILED"), why, "SID_SHELL_SAVEGAME");
    return false;
  }
  return true;
}

// Leaves a default record for an empty or missing seat, so a record's index stays its seat number.
// The profile is filled only for a human, and SyncSavedGame checks it on restore.
void GameSaver::FillSavedGamePlayers(std::vector<SavedGamePlayer>& players) {
  Shell* shell = GetShell();
  players.assign(static_cast<size_t>(SeatRecords(shell)), SavedGamePlayer());
  for (size_t seat = 0; seat < players.size(); ++seat) {
    Player* player = shell->GetPlayer(static_cast<int>(seat));
    if (!player || player->IsEmpty()) continue;
    SavedGamePlayer& record = players[seat];
    record.type = player->GetType();
    record.character = player->GetCharacterNumber();
    std::snprintf(record.name, sizeof record.name, "%s", player->GetName());
    if (player->IsHuman()) std::snprintf(record.profile, sizeof record.profile, "%s", player->GetProfilePath());
  }
}

// ---------------------------------------------------------------------------
// Restoring.

bool GameSaver::OnRestoreButton(SaveRestoreDialog& dialog) {
  if (!dialog.HasSelection()) return false;
  return RestoreGame(dialog);
}

bool GameSaver::RestoreGame(SaveRestoreDialog& dialog) {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  if (!shell || !room || !dialog.HasSelection()) return false;
  if (!room->IsGameOver() && !AskYesNo("SID_SHELL_CONFIRMRESTORE", "SID_SHELL_RESTOREGAME")) return false;

  const std::string path = dialog.GetSelectedPath();
  std::string bytes;
  if (!ReadWholeFileBytes(path.c_str(), bytes, MAX_SAVED_GAME_BYTES)) {
    // A file that went away, or one far too large to be a saved game.
    if (FILE* file = FileOpen(path.c_str(), "rb")) {
      FileClose(file);
      Tell("SID_SHELL_RESTOREDAMAGED", "SID_GENERIC_RESTORE");
    }
    return false;
  }
  const int gameNumber = shell->GetCurRoom();
  if (bytes.size() >= 1 && static_cast<uint8_t>(bytes[0]) != static_cast<uint8_t>(gameNumber)) {
    // Named like a saved game of this game, but made by another: damaged.
    Assert("false", "savegame", 208);
    Tell("SID_SHELL_RESTOREDAMAGED", "SID_GENERIC_RESTORE");
    return false;
  }

  // A room that restores states of several sizes takes any up to its
  // longest; the others only their own size.
  const SavedGameLimits limits = room->GetSavedGameLimits(gameNumber);
  SavedGame game;
  switch (ReadSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), limits, game)) {
    case SavedGameProblem::NONE:
      break;
    case SavedGameProblem::CHANGED_SIZE:
      Tell("SID_SHELL_RESTORECHANGESIZE", "SID_GENERIC_RESTORE");
      return false;
    case SavedGameProblem::DAMAGED:
      DebugPrintf("GameSaver::RestoreGame(): %s is damaged\n", path.c_str());
      Tell("SID_SHELL_RESTOREDAMAGED", "SID_GENERIC_RESTORE");
      return false;
  }

  // The room checks the state (of the variant the file names, where it takes
  // states of several sizes) before any seat, option or card is changed: a
  // refused restore leaves the game under way exactly as it was.
  if (!room->IsSavedGameSound(game)) {
    DebugPrintf("GameSaver::RestoreGame(): the room refuses %s\n", path.c_str());
    Tell("SID_SHELL_RESTOREDAMAGED", "SID_GENERIC_RESTORE");
    return false;
  }

  // A game whose people have changed can go on with opponents in their seats, unless GetSyncInfo
  // is true for its state; then the file is deleted, and no seat or option has been touched yet.
  if (AnyPlayerChanged(game.players)) {
    if (room->GetSyncInfo(game.state.data())) {
      Tell("SID_SHELL_RESTOREDELETEDPLAYER", "SID_SHELL_PLAYERDELETED");
      std::string native = path;
      NormalizePath(native);
      host::RemoveFile(native);
      return false;
    }
    Tell("SID_SHELL_REPLACINGDELETEDPLAYER", "SID_SHELL_PLAYERDELETED");
  }

  dialog.Hide();
  // Refusals must come before this line, because the old seats are overwritten here and no copy is
  // kept. RestorePlayers also counts m_nOccupiedSeats, which the next statement stores in the
  // user's settings.
  RestorePlayers(game.players);
  if (Player* user = shell->GetUser(); user && gameNumber >= 0 && gameNumber < GameSettings::GAME_ROOMS)
    user->GetSettings().m_aNumPlayers[gameNumber] = static_cast<uint8_t>(m_nOccupiedSeats);
  room->EndWinAnimation(false);
  shell->InterruptSpeech();
  shell->StopAllSounds(true);
  shell->StoreGameOptions(gameNumber, AsGameSettingsBlock(game.settings.data()));
  // The room hears the size the state was saved with.
  room->RestoreSizedState(game.state.data(), static_cast<int>(game.state.size()));
  room->SetShowingStandings(false);
  room->NoteGameRestored();
  return true;
}

// Works in passes: drop the old characters, seat the records, replace changed people, then create
// characters for whoever is seated at the end. Records beyond the shell's seats are ignored; with
// 6 records and 4 seats, seats 0 to 3 are filled.
void GameSaver::RestorePlayers(const std::vector<SavedGamePlayer>& players) {
  Shell* shell = GetShell();
  if (!shell) return;
  const int seats = std::min(static_cast<int>(players.size()), shell->GetNumSeats());
  for (int seat = 0; seat < shell->GetNumSeats(); ++seat)
    if (Player* player = shell->GetPlayer(seat)) player->DeleteCharacter();

  m_nOccupiedSeats = 0;
  for (int seat = 0; seat < seats; ++seat) {
    Player* player = shell->GetPlayer(seat);
    const SavedGamePlayer& record = players[static_cast<size_t>(seat)];
    if (!player) continue;
    if (record.Kind() == PLAYER_EMPTY) {
      player->Init(seat, PLAYER_EMPTY);
      continue;
    }
    if (record.Kind() == PLAYER_COMPUTER) {
      player->Init(seat, PLAYER_COMPUTER);
      player->SetCharacter(record.character);
    } else {
      // A profile that fails to load leaves a person without one, replaced
      // below.
      player->Init(seat, record.Kind());
      player->Load(record.profile);
      player->SetSeat(seat);
    }
    std::snprintf(player->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", record.name);
    ++m_nOccupiedSeats;
  }

  // A person whose profile is gone or renamed gives the seat to an opponent.
  for (int seat = 0; seat < seats; ++seat) {
    const SavedGamePlayer& record = players[static_cast<size_t>(seat)];
    if (!PlayerChanged(record)) continue;
    Player* player = shell->GetPlayer(seat);
    if (!player) continue;
    // This pass waits until the recorded opponents have their characters, so a choice made here
    // finds them already seated. The seat was counted above and stays counted if a character is
    // found: three occupied seats remain three, or become two when -1 comes back.
    const int32_t character = shell->ChooseComputerCharacter(1);
    if (character == -1) {
      // No opponent is left to take the seat: it stays empty.
      player->Init(seat, PLAYER_EMPTY);
      --m_nOccupiedSeats;
      continue;
    }
    player->Init(seat, PLAYER_COMPUTER);
    player->SetCharacter(character);
  }

  // Characters are created last, so none is made for a person who is about to be replaced.
  for (int seat = 0; seat < seats; ++seat) {
    Player* player = shell->GetPlayer(seat);
    if (!player || player->IsEmpty()) continue;
    player->CreateCharacter(player->IsHuman() ? -1 : player->GetCharacterNumber(), nullptr, true, true, true);
  }
}

// Loads the profile into a temporary Player rather than a seated one. Empty seats and opponents
// never count as changed; a person does if the profile will not load or its name differs from the
// recorded one.
bool GameSaver::PlayerChanged(const SavedGamePlayer& record) {
  if (!record.IsPerson()) return false;
  Player stored;
  return !stored.Load(record.profile) || std::strcmp(stored.GetName(), record.name) != 0;
}

bool GameSaver::AnyPlayerChanged(const std::vector<SavedGamePlayer>& players) {
  for (const SavedGamePlayer& record : players)
    if (PlayerChanged(record)) return true;
  return false;
}
