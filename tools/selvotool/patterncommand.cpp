/*
 * Compiles the readable source of a game into a binary file, and prints such a file as readable
 * text again. RunPatcCommand loads the source with a CodeReader, and ReadPattern fills an
 * analyser, a record and a pile list, which are then written out together. RunPatdumpCommand fills
 * the same three from the binary and prints them in the form of a source. The scripts need the
 * analyser to become text, since it holds their variables.
 */
#include "tools/selvotool/patterncommand.h"

#include <cstring>
#include <string>

#include "bonus/engine/htmllog.h"
#include "bonus/game/codereader.h"
#include "bonus/game/ganalyser.h"
#include "bonus/game/pattern.h"
#include "tools/selvotool/scriptcommand.h"

namespace {

// The names in these tables are found by the stored number, so their order must not change: kind 3
// prints as "STOCK".
const char* const kKinds[] = {"FOUNDATION", "JOKERS", "PLACEHOLDER", "STOCK", "TABLEAU", "WASTE", "REMOVERS"};
const char* const kDispositions[] = {"Pile", "CVU", "CVD", "CHL", "CHR"};
const char* const kNumberPos[] = {"NONE", "TOP", "BOTTOM", "LEFT", "RIGHT"};
const char* const kNumberModes[] = {"CARDSCOUNT", "CUSTOM"};
const char* const kVariableKinds[] = {"argument", "local", "constant", "global"};

template <size_t N>
std::string Named(const char* const (&names)[N], int32_t value) {
  // A number outside the table is printed as it is, so an unexpected value still shows: position 1
  // gives "TOP" in quotes, position 9 gives 9.
  return value >= 0 && static_cast<size_t>(value) < N ? std::string("\"") + names[value] + "\"" : std::to_string(value);
}

std::string Indices(const CArray<int16_t>& list) {
  std::string text;
  text += '"';
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    if (i) text.append(", ");
    // Piles are stored from 0 and shown from 1: a list of 0 and 3 becomes "1, 4". An empty list
    // gives an empty pair of quotes.
    text.append(std::to_string(list[i] + 1));
  }
  text += '"';
  return text;
}

void Script(std::ostream& out, const GAnalyser& analyser, const char* indent, const char* key, const CTextBuffer& list) {
  // A script that is not there leaves no line at all, not an empty one.
  if (list.GetLength() == 0) return;
  out << indent << key << " " << ScriptListText(analyser, list.GetText()) << "\n";
}

}  // namespace

int RunPatcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Either two words or four, with "--log" in third place.
  if (args.size() != 2 && !(args.size() == 4 && args[2] == "--log")) {
    err << "usage: selvo-tool patc SOURCE OUT.bin [--log LOG.html]\n";
    return 2;
  }
  const std::string& source = args[0];
  const size_t slash = source.rfind('/');
  // The reader takes folder and name apart: "games/one.txt" is split into "games" and "one.txt",
  // and a bare name gets the folder ".".
  const std::string folder = slash == std::string::npos ? "." : source.substr(0, slash);
  const std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
  const std::string logName = args.size() == 4 ? args[3] : args[1] + ".log.html";
  GAnalyser analyser;
  CPileList piles;
  PatternRecord record;
  bool read = false;
  int32_t loaded = 0;
  {
    // The log lives in this block alone, so it is closed before the messages below send the user
    // to it.
    CHtmlLog log(logName.c_str());
    CodeReader reader;
    loaded = reader.LoadFile(name.c_str(), folder.c_str());
    if (loaded != CodeReader::LOADED) {
      log.Print("CodeReader errors");
    } else {
      read = ReadPattern(reader, analyser, piles, record, &log);
    }
  }
  // Tested before the general case, since a file that was not read would match the next test too
  // and be told as unbalanced.
  if (loaded == CodeReader::NOT_READ) {
    err << source << ": cannot be read (or a source it names cannot)\n";
    return 1;
  }
  if (loaded != CodeReader::LOADED) {
    err << source << ": unbalanced quotes, braces or parentheses\n";
    return 1;
  }
  if (!read) {
    err << source << ": does not compile; see " << logName << "\n";
    return 1;
  }
  // Reached only after a full compile, so a faulty source does not touch the output file.
  if (!WriteCompiledScripts(args[1].c_str(), analyser, record, piles)) {
    err << args[1] << ": cannot be written\n";
    return 1;
  }
  out << "wrote " << args[1] << ": " << piles.GetCount() << " piles, " << analyser.GetTable().count
      << " variables\n";
  return 0;
}

// Writes the dump to out; 1 means that the file could not be read as compiled scripts, 2 a bad
// command line.
int RunPatdumpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "usage: selvo-tool patdump FILE.bin\n";
    return 2;
  }
  GAnalyser analyser;
  CPileList piles;
  PatternRecord record;
  if (!ReadCompiledScripts(args[0].c_str(), analyser, record, piles, nullptr)) {
    err << args[0] << ": missing, of another version, or damaged\n";
    return 1;
  }
  const ScriptVariableTable& table = analyser.GetTable();
  out << "variables (" << table.count << ", " << table.localCount << " local):\n";
  for (int32_t i = 0; i < table.count; ++i) {
    const ScriptVariable& v = table.entries[i];
    out << "  " << v.name << " " << Named(kVariableKinds, v.kind) << " = " << v.value << "\n";
  }
  out << "pat {\n  gametype = \"" << record.gameType.GetText() << "\"\n  piles = " << record.piles
      << "\n  cardsscale = " << record.cardsScale << "\n  bonusscale = " << record.bonusScale << "\n";
  Script(out, analyser, "  ", "iswin", record.winTest);
  out << "}\npack {\n  x = " << record.packX << "\n  y = " << record.packY << "\n";
  Script(out, analyser, "  ", "init", record.packInit);
  out << "}\n";
  for (int32_t i = 0; i < piles.GetCount(); ++i) {
    const CPile& p = piles[i];
    // Numbered from 1 like the lists of Indices, so the numbers in "closedbylist" match these
    // headings.
    out << "pile" << p.GetIndex() + 1 << " {\n"
        << "  piletype = " << Named(kKinds, p.GetKind()) << "\n"
        << "  disposition = " << Named(kDispositions, p.GetDisposition()) << "\n"
        << "  x = " << p.GetX() << "\n  y = " << p.GetY() << "\n  z = " << p.GetZ() << "\n  angle = " << p.GetAngle()
        << "\n  visible = " << (p.IsVisible() ? "\"YES\"" : "\"NO\"") << "\n  cascademoving = " << p.IsCascadeMoving()
        << "\n  dragging = " << p.IsDragging() << "\n  showdrag = " << (p.IsShowDrag() ? "\"YES\"" : "\"NO\"")
        << "\n  clickcount = " << p.GetClickCount() << "\n  initcardscount = " << p.GetCardsAtDeal()
        << "\n  priority = " << p.GetPriority() << "\n  shufflemode = " << p.GetShuffleMode()
        << "\n  pilenumberpos = " << Named(kNumberPos, p.GetNumberPos())
        << "\n  pilenumbermode = " << Named(kNumberModes, p.GetNumberMode())
        << "\n  closedbylist = " << Indices(p.GetClosedBy()) << "\n  // closes " << Indices(p.GetCloses()) << "\n";
    // Event names and pile scripts share one index, so e picks both the key and its script.
    for (int32_t e = 0; e < PILE_SCRIPT_COUNT; ++e) Script(out, analyser, "  ", PatternKeys::EVENTS[e], p.GetScript(e));
    out << "}\n";
  }
  return 0;
}
