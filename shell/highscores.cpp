/*
 * Keeps each game's high scores in a file of fixed-size tables laid end to end, so a table's
 * number gives its place in the file. Reading goes through CurrentTable, which finds the file and
 * table of the current game, and ReadTable, which reads that table alone; Shell::ReadHighScores
 * also writes default rows when this fails. RecordHighScores reads the current table, inserts the
 * seats' scores in seat order, and puts the table back among the others. It also keeps
 * m_aLastHighScoreRows in step, the row each seat reached.
 */
#include "shell/highscores.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/host.h"
#include "kivlib/platform/osutil.h"
#include "shell/facecreator.h"
#include "shell/highscorestag.h"
#include "shell/notsaved.h"
#include "shell/player.h"
#include "kivlib/platform/recordstream.h"
#include "shell/roominterface.h"
#include "shell/roomqueries.h"
#include "shell/shell.h"
#include "shell/shellproducts.h"
#include "shell/util.h"

// Serves both reading and writing, so the order of these calls is the layout of a row; changing it
// makes existing files unreadable.
void HighScoreEntry::Sync(RecordStream& s) {
  s.SyncText(m_szName, sizeof m_szName);
  s.Sync(m_nScore);
  s.Sync(m_nKind);
  s.Sync(m_nCharacter);
  for (int32_t& key : m_aPortrait) s.Sync(key);
  s.SyncBytes(m_aFace, sizeof m_aFace);
}

void SyncHighScoreTable(RecordStream& s, HighScoreEntry* rows, int count) {
  for (int i = 0; i < count; ++i) rows[i].Sync(s);
}

namespace {

struct DefaultEntry {
  const char* name;
  int32_t character;  // -1: a person with the portrait below
  int portrait;
};

// The constant fixes the array's length. If it were larger than the list, the extra rows would be
// all zeros: no name and character 0, which counts as a computer player because only -1 marks a
// person.
const DefaultEntry kDefaults[DEFAULT_HIGH_SCORE_ENTRIES] = {
    {"Alice", -1, 0},  {"Ben", -1, 1},    {"Carla", -1, 2},  {"Dev", -1, 3},    {"Edith", -1, 4},  {"Felix", -1, 5},
    {"Greta", -1, 6},  {"Hugo", -1, 7},   {"Iris", -1, 8},   {"Jonas", -1, 9},  {"Kira", -1, 10},  {"Leo", -1, 11},
    {"Mira", -1, 12},  {"Nils", -1, 13},  {"Olive", -1, 14}, {"Pablo", -1, 15}, {"Quinn", -1, 16}, {"Rosa", -1, 17},
    {"Sami", -1, 18},  {"Tilda", -1, 19}, {"Umar", -1, 20},  {"Vera", -1, 21},  {"Walt", -1, 22},  {"Xenia", -1, 23},
    {"Yusuf", -1, 24}, {"Zoe", -1, 25},   {"Arlo", -1, 26},  {"Bea", -1, 27},   {"Cyrus", -1, 28}, {"Dora", -1, 29},
    {"Emil", -1, 30},  {"Fern", -1, 31},  {"Gus", -1, 32},   {"Hazel", -1, 33}, {"Ivan", -1, 34},  {"June", -1, 35},
    {"Kurt", -1, 36},  {"Lena", -1, 37},  {"Milo", -1, 38},  {"Nora", -1, 39},  {"Otto", -1, 40},  {"Chloe", 13, 0},
    {"Elayne", 1, 0},  {"Harley", 3, 0},  {"Hedda", 14, 0},  {"Jack", 15, 0},   {"Jasper", 4, 0},  {"Marvin", 7, 0},
    {"Rhett", 16, 0}};

// The current game's file name and table in use (a number of 0 or less
// means the first), or false.
bool CurrentTable(Shell& shell, std::string& path, int& table) {
  RoomInterface* game = shell.GetCurrentRoomInterface();
  if (!game || !game->GetHighScoresFileName()) return false;
  char name[MAX_PATH_LENGTH];
  FormatHighScoresPath(name, sizeof name, game->GetHighScoresFileName());
  path = name;
  // A negative number such as -1 becomes table 0, while a number at or past the game's count is
  // refused.
  table = std::max(0, static_cast<int>(game->GetHighScoreTable()));
  if (table >= game->GetNumHighScoreTables()) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  return true;
}

// The table's rows when the file holds the whole table.
bool ReadTable(const std::string& path, int table, HighScoreEntry* rows, int count) {
  std::string bytes;
  // The file must reach the end of the wanted table: table 2 needs three tables' worth of bytes.
  // Checking this first keeps the pointer below inside the data, and a longer file is fine.
  const size_t end = static_cast<size_t>(table + 1) * HIGH_SCORE_TABLE_SIZE;
  if (!ReadWholeFileBytes(path.c_str(), bytes) || bytes.size() < end) return false;
  // The stream covers this one table, so reading cannot run on into the next. A count below the
  // full number takes the top rows.
  RecordStream in(reinterpret_cast<const uint8_t*>(bytes.data()) + static_cast<size_t>(table) * HIGH_SCORE_TABLE_SIZE,
                  HIGH_SCORE_TABLE_SIZE);
  SyncHighScoreTable(in, rows, count);
  return !in.Failed();
}

}  // namespace

// Leaves the score for the caller to set. A name too long for the field is cut, and a null one
// becomes empty. Only a person gets a portrait key, and without a shell that key keeps its initial
// values.
HighScoreEntry MakeHighScoreEntry(const char* name, int32_t character, int portrait) {
  HighScoreEntry entry;
  std::snprintf(entry.m_szName, sizeof entry.m_szName, "%s", name ? name : "");
  entry.m_nCharacter = character;
  entry.m_nKind = character == -1 ? HIGH_SCORE_PORTRAIT : HIGH_SCORE_COMPUTER;
  if (character == -1) {
    PortraitKey key;
    if (Shell* shell = GetShell()) shell->GetPortrait(key, portrait);
    entry.m_aPortrait[0] = key.type;
    entry.m_aPortrait[1] = key.key;
    entry.m_aPortrait[2] = key.key2;
  }
  return entry;
}

HighScoreEntry GetDefaultHighScoreEntry(int index) {
  // An index outside the list gives a fresh entry without a name.
  if (index < 0 || index >= DEFAULT_HIGH_SCORE_ENTRIES) return HighScoreEntry();
  const DefaultEntry& row = kDefaults[index];
  return MakeHighScoreEntry(row.name, row.character, row.portrait);
}

int Shell::GetNumDefaultHighScoreNames() { return DEFAULT_HIGH_SCORE_ENTRIES; }
HighScoreEntry Shell::MakeDefaultHighScoreEntry(int index) { return GetDefaultHighScoreEntry(index); }

// The name "heart" becomes "data\heart.hs".
void FormatHighScoresPath(char* out, int outSize, const char* name) {
  std::snprintf(out, static_cast<size_t>(outSize), "data\\%s.hs", name ? name : "");
}

// ---------------------------------------------------------------------------
void Shell::WriteDefaultHighScores(int game) {
  // With -1 the walk covers all game rooms from 0 up and ends with a message. Any other negative
  // number fails the loop's condition at once and writes nothing.
  for (int g = game == -1 ? 0 : game; g >= 0 && g < GetNumberOfGameRooms(); ++g) {
    RoomInterface* descriptor = GetRoomInterface(g);
    if (!descriptor || !descriptor->HasHighScores()) continue;
    // One stream collects all tables of the game in order, which puts table t at t times
    // HIGH_SCORE_TABLE_SIZE, where ReadTable looks for it.
    RecordStream out;
    for (int table = 0; table < descriptor->GetNumHighScoreTables(); ++table) {
      HighScoreEntry rows[HIGH_SCORE_ROWS];
      for (int row = 0; row < HIGH_SCORE_ROWS; ++row) {
        // Each row draws on its own, so a name can turn up more than once in a table. The score
        // comes from the game, not from the drawn entry.
        rows[row] = MakeDefaultHighScoreEntry(RandomNumber(GetNumDefaultHighScoreNames()));
        rows[row].m_nScore = descriptor->GetDefaultHighScore(table, row);
      }
      SyncHighScoreTable(out, rows);
    }
    char path[MAX_PATH_LENGTH];
    FormatHighScoresPath(path, sizeof path, descriptor->GetHighScoresFileName());
    // The tables live in the folder "data" of the user's folder.
    host::MakeFolder("data");
    if (!WriteFileReplacing(path, out.Bytes())) {
      Assert("false", __FILE__, __LINE__);
      return;
    }
    if (game != -1) break;
  }
  if (game == -1) ShowMessageBox("High Score files generated!", "Message", 0);
}

// Only reads: unlike Shell::ReadHighScores, it returns false for a missing or short file and
// leaves the file as it is.
bool ReadCurrentHighScoreTable(HighScoreEntry* rows, int count) {
  Shell* shell = GetShell();
  std::string path;
  int table = 0;
  if (!shell || !rows || count < 0 || count > HIGH_SCORE_ROWS || !CurrentTable(*shell, path, table)) return false;
  return ReadTable(path, table, rows, count);
}

bool CurrentHighScoreFileExists() {
  Shell* shell = GetShell();
  std::string path;
  int table = 0;
  // Tells only that the file is there, not that it holds the whole table.
  return shell && CurrentTable(*shell, path, table) && FileExists(path.c_str());
}

// A file too short for the current table is damaged: it is written again
// with the default rows, as a missing one is.
bool Shell::ReadHighScores(HighScoreEntry* rows, int count) {
  std::string path;
  int table = 0;
  if (!rows || count < 0 || count > HIGH_SCORE_ROWS || !CurrentTable(*this, path, table)) return false;
  if (ReadTable(path, table, rows, count)) return true;
  if (FileExists(path.c_str())) DebugPrintf("High scores %s are damaged; writing them anew\n", path.c_str());
  // Replaces the whole file, so every table of the game starts anew, not just the one in use. The
  // second read confirms that the new file can be used.
  WriteDefaultHighScores(m_nCurRoom);
  if (!ReadTable(path, table, rows, count)) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  return true;
}

void Shell::RecordHighScores() {
  RoomInterface* game = GetCurrentRoomInterface();
  if (!game || !game->HasHighScores()) return;
  HighScoreEntry rows[HIGH_SCORE_ROWS];
  if (!ReadHighScores(rows, HIGH_SCORE_ROWS)) return;
  bool changed = false;
  for (int seat = 0; seat < GetNumSeats() && seat < 10; ++seat) {
    int32_t score = game->GetSeatScore(seat);
    // The first negative score ends the whole loop, so the seats after it are not entered.
    if (score < 0) break;
    // The game decides what counts as better, ties included. Where higher is better, 85 against
    // 90, 80, 70 stops at row 1; 80 and 70 then move down one row and the last row of the table
    // drops out.
    int row = 0;
    while (row < HIGH_SCORE_ROWS && !game->IsBetterScore(score, rows[row].m_nScore)) ++row;
    if (row == HIGH_SCORE_ROWS) {
      m_aLastHighScoreRows[seat] = -1;
      continue;
    }
    // Runs from the bottom up so that each row is copied before it is overwritten.
    for (int k = HIGH_SCORE_ROWS - 1; k > row; --k) rows[k] = rows[k - 1];
    HighScoreEntry entry;
    Player* player = GetPlayer(seat);
    std::snprintf(entry.m_szName, sizeof entry.m_szName, "%s", player ? player->GetName() : "");
    entry.m_nScore = score;
    if (player && player->IsComputer()) {
      // A computer opponent is shown as its character.
      entry.m_nKind = HIGH_SCORE_COMPUTER;
      entry.m_nCharacter = player->GetCharacterNumber();
    } else if (player && player->GetType() == PLAYER_PORTRAIT) {
      entry.m_nKind = HIGH_SCORE_PORTRAIT;
      PortraitKey key;
      GetPortrait(key, player->GetSettings().m_nPortraitIndex);
      entry.m_aPortrait[0] = key.type;
      entry.m_aPortrait[1] = key.key;
      entry.m_aPortrait[2] = key.key2;
    } else {
      // Takes every seat that is neither a computer nor a person with a portrait, including one
      // without a player. The face bytes are filled only when the face file loads.
      entry.m_nKind = HIGH_SCORE_FACE;
      FaceCreatorFace face;
      if (player && face.Load(player->GetSettings().m_szFaceFile))
        std::memcpy(entry.m_aFace, face.GetRecord().ToBytes().data(), sizeof entry.m_aFace);
      else
        Assert("false", __FILE__, __LINE__);
    }
    rows[row] = entry;
    for (int earlier = 0; earlier < seat; ++earlier) {
      int32_t& last = m_aLastHighScoreRows[earlier];
      // A row inserted at or above an earlier seat's row pushes that seat down: a seat at row 4
      // moves to 5 when a later one enters at 2. A seat pushed past row 9 has left the table and
      // gets -1, which no later insertion can match.
      if (last >= row) last = last + 1 > 9 ? -1 : last + 1;
    }
    m_aLastHighScoreRows[seat] = row;
    changed = true;
  }
  if (!changed) return;

  std::string path;
  int table = 0;
  std::string bytes;
  size_t offset = 0;
  if (CurrentTable(*this, path, table)) offset = static_cast<size_t>(table) * HIGH_SCORE_TABLE_SIZE;
  if (path.empty() || !ReadWholeFileBytes(path.c_str(), bytes) || bytes.size() < offset + HIGH_SCORE_TABLE_SIZE) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  RecordStream out;
  SyncHighScoreTable(out, rows);
  // Only the current table's bytes change; the game's other tables go back as they were read. The
  // new bytes must be exactly HIGH_SCORE_TABLE_SIZE long, or the tables behind them would shift.
  bytes.replace(offset, HIGH_SCORE_TABLE_SIZE, out.Bytes());
  host::WriteFailure why = host::WriteFailure::NONE;
  if (!WriteFileReplacing(path.c_str(), bytes, &why)) {
    Assert("false", __FILE__, __LINE__);
    TellNotSaved(GetString("SID_SHELL_HIGHSCORENOTSAVED"), why, "SID_SHELL_HIGHSCORENOTSAVED_TITLE");
    return;
  }
  // Reached only after the file was written, so the tag is not refreshed for scores that were not
  // saved.
  if (HighScoresTag* tag = CurrentRoomHighScoresTag()) tag->Refresh(true);
}

int32_t Shell::GetHighScoresView() { return 3300232; }
