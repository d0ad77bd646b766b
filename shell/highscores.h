// The high-score tables "data\%s.hs" of the games that keep high scores: one
// or more tables back to back, each of ten rows of 152 bytes, the best row
// first. A row names who made the score and how they are shown.
#pragma once

#include <cstdint>

class RecordStream;

constexpr int HIGH_SCORE_ROWS = 10;
constexpr int HIGH_SCORE_ROW_SIZE = 152;
constexpr int HIGH_SCORE_TABLE_SIZE = HIGH_SCORE_ROWS * HIGH_SCORE_ROW_SIZE;

// Row kinds.
constexpr int32_t HIGH_SCORE_COMPUTER = 1;
constexpr int32_t HIGH_SCORE_PORTRAIT = 2;
constexpr int32_t HIGH_SCORE_FACE = 3;

struct HighScoreEntry {
  char m_szName[52] = {};
  int32_t m_nScore = 0;
  int32_t m_nKind = 0;
  int32_t m_nCharacter = -1;    // kind 1, else -1
  int32_t m_aPortrait[3] = {};  // kind 2: {type, key, key2}
  uint8_t m_aFace[76] = {};     // kind 3: the face's piece set

  void Sync(RecordStream& stream);
};

// One table of the file, both ways: the first count rows (the rest of a table
// read is left alone; a table written is all of its ten rows).
void SyncHighScoreTable(RecordStream& stream, HighScoreEntry* rows, int count = HIGH_SCORE_ROWS);

// The made-up players and the characters of the default tables.
constexpr int DEFAULT_HIGH_SCORE_ENTRIES = 49;
// The index-th default row (score 0); the portraits are the shell's.
HighScoreEntry GetDefaultHighScoreEntry(int index);
// A default row: a computer character's (character not -1) or a person's
// with the shell's ready-made portrait of that index.
HighScoreEntry MakeHighScoreEntry(const char* name, int32_t character, int portrait);
// The file name of a game's tables: "data\<name>.hs".
void FormatHighScoresPath(char* out, int outSize, const char* name);
// The first count rows of the current game's table in use, read without
// writing anything: false when the file is missing or too short to hold the
// whole table.
bool ReadCurrentHighScoreTable(HighScoreEntry* rows, int count);
// Whether the current game's high-score file is there at all.
bool CurrentHighScoreFileExists();
