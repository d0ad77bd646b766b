// The compiled pattern file: the variable table, the pattern record and
// every pile record, each script as its lexeme list.
#include "bonus/engine/alert.h"
#include "bonus/engine/htmllog.h"
#include "bonus/game/ganalyser.h"
#include "bonus/game/memstream.h"
#include "bonus/game/pattern.h"

namespace {

// A change of layout in the writer or reader needs a new number here, because the reader refuses
// other versions before it reads any further.
constexpr int32_t kVersion = 5;
// The fewest bytes a pile record takes: 17 integers, six empty scripts and
// two empty lists.
constexpr int32_t kPileRecordBytes = (13 + 6 + 2 + 4) * 4;

}  // namespace

// The order of the writes is the file format: the reader below takes the fields back in the same
// order, with nothing in between to name them.
bool WriteCompiledScripts(const char* path, const GAnalyser& analyser, const PatternRecord& record,
                          const CPileList& piles) {
  CMemStream stream;
  if (!stream.Open(path, true)) return false;
  stream.WriteInt(kVersion);
  analyser.WriteVariables(stream);
  stream.WriteString(record.gameType.GetText());
  stream.WriteInt(record.piles);
  stream.WriteInt(record.cardsScale);
  stream.WriteInt(record.bonusScale);
  stream.WriteInt(record.packX);
  stream.WriteInt(record.packY);
  stream.WriteString(record.winTest.GetText());
  stream.WriteString(record.packInit.GetText());
  // The reader takes the number of piles from record.piles, so the caller has to pass a list of
  // exactly that length.
  for (int32_t i = 0; i < piles.GetCount(); ++i) piles[i].Write(stream);
  return stream.Close();
}

bool ReadCompiledScripts(const char* path, GAnalyser& analyser, PatternRecord& record, CPileList& piles,
                         CHtmlLog* log) {
  CMemStream stream;
  if (!stream.Open(path, false)) return false;
  return ReadCompiledScripts(stream, path, analyser, record, piles, log);
}

bool ReadCompiledScripts(CMemStream& stream, const char* name, GAnalyser& analyser, PatternRecord& record,
                         CPileList& piles, CHtmlLog* log) {
  if (stream.ReadInt() != kVersion) {
    ShowAlert("Invalid Scripts format version");
    return false;
  }
  // A failure is kept in sound instead of being returned at once, so that it reaches the emptying
  // of the list and the log line at the end.
  bool sound = analyser.ReadVariables(stream);
  char text[1024];
  stream.ReadString(text, sizeof text);
  record.gameType = text;
  record.piles = stream.ReadCount(kPileRecordBytes);
  record.cardsScale = stream.ReadInt();
  record.bonusScale = stream.ReadInt();
  record.packX = stream.ReadInt();
  record.packY = stream.ReadInt();
  stream.ReadString(text, sizeof text);
  record.winTest = text;
  stream.ReadString(text, sizeof text);
  record.packInit = text;
  // Piles are appended to what the list already holds. A pile during which the stream fails is
  // still added, and the RemoveAll below takes it out with the rest.
  for (int32_t i = 0; i < record.piles && !stream.Failed(); ++i) {
    CPile pile;
    pile.Read(stream);
    piles.Add(pile);
  }
  sound = sound && !stream.Failed();
  if (!sound) {
    piles.RemoveAll();
    if (log) log->Error("%s: damaged compiled pattern file", name);
  }
  return sound;
}
