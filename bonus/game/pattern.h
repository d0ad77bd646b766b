// Game patterns: the piles of a layout with their settings and event
// scripts, the pack's place and set-up script and the win test, read from
// a pattern source or from its compiled file.
#pragma once

#include <cstdint>

#include "bonus/game/pile.h"
#include "bonus/game/recordarray.h"
#include "bonus/game/textbuffer.h"

class CHtmlLog;
class CMemStream;
class CodeReader;
class GAnalyser;

struct PatternRecord {
  CTextBuffer gameType;
  int32_t piles = 0;
  int32_t cardsScale = 256;
  int32_t bonusScale = 128;
  int32_t packX = 0;
  int32_t packY = 0;
  CTextBuffer winTest;   // lexeme lists
  CTextBuffer packInit;
};

using CPileList = CRecordArray<CPile, 16>;

// The keys of a pattern source.
namespace PatternKeys {
constexpr const char* GAME_TYPE = "pat.gametype";
constexpr const char* PILES = "pat.piles";
constexpr const char* IS_WIN = "pat.iswin";
constexpr const char* CARDS_SCALE = "pat.cardsscale";
constexpr const char* BONUS_SCALE = "pat.bonusscale";
constexpr const char* PACK_INIT = "pack.init";
constexpr const char* PACK_X = "pack.x";
constexpr const char* PACK_Y = "pack.y";
// The six pile events in the order of the pile's scripts.
extern const char* const EVENTS[6];
// A value the integer keys reserve for "not given".
constexpr int32_t NOT_GIVEN = -6400;
// Piles are numbered 1 to this at most: undo records keep pile indices in
// eight bits.
constexpr int32_t MAX_PILES = 256;
}  // namespace PatternKeys

// Compiles one script key into destination: 0 compiled, 1 absent or empty
// (nothing stored), 2 an error (written to the log, which may be null).
int32_t CompileScriptKey(CodeReader& reader, GAnalyser& analyser, const char* key, CTextBuffer* destination,
                         CHtmlLog* log);
// Makes every variable of every script known, then orders the table.
bool PrecompilePattern(CodeReader& reader, GAnalyser& analyser, CHtmlLog* log);
// Reads a loaded source into the piles and the record.
bool ReadPattern(CodeReader& reader, GAnalyser& analyser, CPileList& piles, PatternRecord& record, CHtmlLog* log);
// Loads pattern number's source from the folder (the pattern folder when
// null) and reads it.
bool ReadPatternSource(int32_t number, const char* folder, GAnalyser& analyser, CPileList& piles,
                       PatternRecord& record, CHtmlLog* log);

// The compiled pattern file.
bool WriteCompiledScripts(const char* path, const GAnalyser& analyser, const PatternRecord& record,
                          const CPileList& piles);
// False for a missing file (silently), a wrong version (with the alert) or
// a damaged file (with an error line in the log); the piles are then empty.
bool ReadCompiledScripts(const char* path, GAnalyser& analyser, PatternRecord& record, CPileList& piles,
                         CHtmlLog* log);
// The same from a stream opened for reading; name is what the log calls it.
bool ReadCompiledScripts(CMemStream& stream, const char* name, GAnalyser& analyser, PatternRecord& record,
                         CPileList& piles, CHtmlLog* log);
