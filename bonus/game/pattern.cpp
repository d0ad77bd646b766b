/*
 * Reads a pattern source into pile records and a pattern record, using one analyser in two passes.
 * The first pass compiles the scripts only to get their variables declared, and the second
 * compiles again and keeps the lexeme lists. The settings of each pile are read on top of its
 * defaults or of a copied earlier pile. The closing lists are linked last, because they need every
 * pile in place. An error in the second pass returns false and leaves the piles added so far in
 * the list.
 */
#include "bonus/game/pattern.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "bonus/engine/htmllog.h"
#include "bonus/engine/text.h"
#include "bonus/game/codereader.h"
#include "bonus/game/ganalyser.h"

const char* const PatternKeys::EVENTS[6] = {"onadd", "onbegindrag", "onclick", "onenddrag", "oninit", "onopen"};

namespace {

// Numbers in keys start at 1 while list places start at 0: number 3 with "x" gives "pile3.x",
// which belongs to piles[2].
std::string PileKey(int32_t number, const char* name) { return "pile" + std::to_string(number) + "." + name; }

// A keyword of the list by its place; -1 for any other text.
int32_t Keyword(const char* text, std::initializer_list<const char*> words) {
  int32_t i = 0;
  for (const char* word : words) {
    if (std::strcmp(text, word) == 0) return i;
    ++i;
  }
  return -1;
}

// Reads the keys of one pile. The found status belongs to the shared reader and describes its
// latest read, so Given must be asked before another key is read.
class PileKeys {
 public:
  PileKeys(CodeReader& reader, int32_t number) : m_reader(reader), m_number(number) {}
  // The integer when the key gives one.
  bool Int(const char* name, int32_t& value) {
    // The value is overwritten even when the answer is false, so callers may use it only after
    // true. A source that spells out -6400 counts as not giving the key.
    value = m_reader.GetInt(PileKey(m_number, name).c_str(), PatternKeys::NOT_GIVEN);
    return m_reader.GetStatus() == CodeReader::FOUND && value != PatternKeys::NOT_GIVEN;
  }
  const char* Text(const char* name) { return m_reader.GetString(PileKey(m_number, name).c_str()); }
  bool Given() const { return m_reader.GetStatus() == CodeReader::FOUND; }

 private:
  CodeReader& m_reader;
  int32_t m_number;
};

void ReadPileKeys(CodeReader& reader, int32_t number, CPile& pile) {
  PileKeys keys(reader, number);
  int32_t v = 0;
  // An angle outside 0 to 359 is dropped, not wrapped: 360 leaves the pile with its default or
  // copied angle.
  if (keys.Int("angle", v) && v >= 0 && v <= 359) pile.SetAngle(v);
  if (keys.Int("cascademoving", v)) pile.SetCascadeMoving(v == 1 ? 1 : 0);
  if (keys.Int("clickcount", v)) pile.SetClickCount(v);
  // The place in the list is stored as the enum value, so the words must stay in the order of
  // PileDisposition: "CVD" is at place 2, which is DISPOSITION_CVD. The other keyword lists here
  // depend on their enums in the same way. Unknown text gives -1 and changes nothing.
  v = Keyword(keys.Text("disposition"), {"Pile", "CVU", "CVD", "CHL", "CHR"});
  if (v >= 0) pile.SetDisposition(v);
  if (keys.Int("dragging", v)) pile.SetDragging(v == 1 ? 1 : 0);
  if (keys.Int("initcardscount", v)) pile.SetCardsAtDeal(v);
  v = Keyword(keys.Text("pilenumbermode"), {"CARDSCOUNT", "CUSTOM"});
  if (v >= 0) pile.SetNumberMode(v);
  v = Keyword(keys.Text("piletype"), {"FOUNDATION", "JOKERS", "PLACEHOLDER", "STOCK", "TABLEAU", "WASTE", "REMOVERS"});
  if (v >= 0) pile.SetKind(v);
  // Unlike the integer keys, this one and showdrag set the pile on every call: exactly "NO" gives
  // 0 and other text gives 1, so a value copied from a cloned pile is replaced.
  pile.SetVisible(std::strcmp(keys.Text("visible"), "NO") == 0 ? 0 : 1);
  v = Keyword(keys.Text("pilenumberpos"), {"NONE", "TOP", "BOTTOM", "LEFT", "RIGHT"});
  // A stock pile that gives this key gets its number at the bottom whatever the text says. The
  // kind must be known by now, so piletype has to be read earlier.
  if (keys.Given() && pile.GetKind() == PILE_STOCK) {
    pile.SetNumberPos(NUMBER_BOTTOM);
  } else if (v >= 0) {
    pile.SetNumberPos(v);
  }
  if (keys.Int("priority", v)) pile.SetPriority(v);
  pile.SetShowDrag(std::strcmp(keys.Text("showdrag"), "NO") == 0 ? 0 : 1);
  if (keys.Int("shufflemode", v) && v >= 0 && v <= 2) pile.SetShuffleMode(v);
  if (keys.Int("x", v)) pile.SetX(v);
  if (keys.Int("y", v)) pile.SetY(v);
  if (keys.Int("z", v)) pile.SetZ(v);
}

// The closing lists: each pile's own closedbylist, and the piles whose
// lists name it.
void LinkClosingLists(CodeReader& reader, CPileList& piles) {
  CArray<CTextBuffer> items;
  for (int32_t i = 0; i < piles.GetCount(); ++i) {
    CodeReader::SplitList(reader.GetString(PileKey(i + 1, "closedbylist").c_str()), ',', items);
    CArray<int16_t>& closedBy = piles[i].GetClosedBy();
    closedBy.RemoveAll();
    // The source counts piles from 1 and the list from 0: "2,5" is stored as 1 and 4.
    for (int32_t k = 0; k < items.GetCount(); ++k) closedBy.Add(static_cast<int16_t>(TextToInt(items[k].GetText()) - 1));
  }
  // Builds the reverse relation in a second loop, once all the closedBy lists are filled. If pile
  // 0 is closed by 1 and 4, then piles 1 and 4 each get 0 in their closes list. A pile that names
  // itself is skipped.
  for (int32_t i = 0; i < piles.GetCount(); ++i) {
    CArray<int16_t>& closes = piles[i].GetCloses();
    closes.RemoveAll();
    for (int32_t j = 0; j < piles.GetCount(); ++j) {
      if (j == i) continue;
      const CArray<int16_t>& list = piles[j].GetClosedBy();
      for (int32_t k = 0; k < list.GetCount(); ++k) {
        if (list[k] == i) {
          closes.Add(static_cast<int16_t>(j));
          // Stopping at the first match enters a pile once even if its list repeats the number.
          break;
        }
      }
    }
  }
}

// The pile count, or -1 (logged) when the pattern names more piles than a
// game can hold.
int32_t PileCount(CodeReader& reader, CHtmlLog* log) {
  const int32_t n = reader.GetInt(PatternKeys::PILES, 0);
  // 256 piles still pass, since the highest index is then 255; 257 are refused.
  if (n > PatternKeys::MAX_PILES) {
    if (log) log->Print("pat.piles %d: more than %d piles", n, PatternKeys::MAX_PILES);
    return -1;
  }
  return n < 0 ? 0 : n;
}

}  // namespace

int32_t CompileScriptKey(CodeReader& reader, GAnalyser& analyser, const char* key, CTextBuffer* destination,
                         CHtmlLog* log) {
  const CTextBuffer text = reader.GetString(key);
  if (text.GetLength() == 0) return 1;
  char list[1024];
  // The analyser adds to its declarations while compiling, so a call with a null destination is
  // still useful: the precompile needs just that effect.
  const int result = analyser.Compile(text.GetText(), list);
  if (result == GAnalyser::COMPILED) {
    if (destination) *destination = list;
    return 0;
  }
  if (log) {
    log->Print("%s", "------------------------------------------------------------------------");
    // The script goes in as an argument, so percent signs in it are not taken for format
    // directives.
    log->Print("%s", text.GetText());
    log->Print("------- Obtained In Proc %s (ErrorPos= %i)", key, analyser.GetErrorPos());
    if (result == GAnalyser::TOO_LONG) log->Print("%s", "Resulted text too long");
  }
  return 2;
}

bool PrecompilePattern(CodeReader& reader, GAnalyser& analyser, CHtmlLog* log) {
  // The built-ins have to be declared before the first script is compiled.
  analyser.DeclareBuiltins();
  if (CompileScriptKey(reader, analyser, PatternKeys::IS_WIN, nullptr, log) == 2) return false;
  if (CompileScriptKey(reader, analyser, PatternKeys::PACK_INIT, nullptr, log) == 2) return false;
  const int32_t piles = PileCount(reader, log);
  if (piles < 0) return false;
  for (int32_t i = 1; i <= piles; ++i) {
    const int32_t clone = reader.GetInt(PileKey(i, "clone").c_str(), 0);
    const int32_t source = clone > 0 && clone != i ? clone : i;
    for (const char* event : PatternKeys::EVENTS) {
      if (CompileScriptKey(reader, analyser, PileKey(source, event).c_str(), nullptr, log) == 2) return false;
    }
  }
  // Comes after the last script, when no more declarations are expected. ReadPattern then compiles
  // against the finished table.
  analyser.FinishDeclarations();
  return true;
}

bool ReadPattern(CodeReader& reader, GAnalyser& analyser, CPileList& piles, PatternRecord& record, CHtmlLog* log) {
  if (!PrecompilePattern(reader, analyser, log)) {
    if (log) log->Print("Precompiling errors");
    return false;
  }
  record.gameType = reader.GetString(PatternKeys::GAME_TYPE);
  // The precompile has already put this key through the same check, so -1 does not occur here.
  record.piles = PileCount(reader, log);
  if (CompileScriptKey(reader, analyser, PatternKeys::IS_WIN, &record.winTest, log) == 2) return false;
  record.cardsScale = reader.GetInt(PatternKeys::CARDS_SCALE, 256);
  record.bonusScale = reader.GetInt(PatternKeys::BONUS_SCALE, 128);
  if (CompileScriptKey(reader, analyser, PatternKeys::PACK_INIT, &record.packInit, log) == 2) return false;
  record.packX = reader.GetInt(PatternKeys::PACK_X, 0);
  record.packY = reader.GetInt(PatternKeys::PACK_Y, 0);
  for (int32_t i = 1; i <= record.piles; ++i) {
    piles.Add(CPile());
    // The clone lookup below takes list places for pile numbers, so the list must be empty when
    // reading starts.
    CPile& pile = piles[piles.GetCount() - 1];
    const int32_t clone = reader.GetInt(PileKey(i, "clone").c_str(), 0);
    // Only an earlier pile can be copied, as later ones are not read yet: pile 5 with clone 2
    // starts as a copy of piles[1], scripts included.
    if (clone > 0 && clone < i) pile = piles[clone - 1];
    // Set after the copy, which brings the source pile's index along.
    pile.SetIndex(i - 1);
    ReadPileKeys(reader, i, pile);
    // One index serves both EVENTS and the script slots, so the two orders must agree.
    for (int32_t e = 0; e < PILE_SCRIPT_COUNT; ++e) {
      CTextBuffer list;
      const int32_t result = CompileScriptKey(reader, analyser, PileKey(i, PatternKeys::EVENTS[e]).c_str(), &list, log);
      if (result == 2) return false;
      // Result 1 stores nothing, so a cloned pile keeps the copied script for an event it does not
      // give.
      if (result == 0) pile.SetScript(e, list.GetText());
    }
  }
  LinkClosingLists(reader, piles);
  return true;
}

bool ReadPatternSource(int32_t number, const char* folder, GAnalyser& analyser, CPileList& piles,
                       PatternRecord& record, CHtmlLog* log) {
  CodeReader reader;
  // A failed load returns before the analyser, the piles or the record are touched.
  if (reader.LoadNumber(number, folder) != CodeReader::LOADED) {
    if (log) log->Print("CodeReader errors");
    return false;
  }
  return ReadPattern(reader, analyser, piles, record, log);
}
