/*
 * Compiles one script, prints its stored bytes and their readable form, runs it once and prints
 * the answer and the variable table. One analyser serves the whole run: its tables name the
 * lexemes, and running changes the values shown at the end. The two functions that turn lexemes
 * into text need only an analyser and a stored list, so others can use them without running
 * anything.
 */
#include "tools/selvotool/scriptcommand.h"

#include <charconv>
#include <cstring>

#include "bonus/game/analyser.h"
#include "bonus/game/ganalyser.h"

namespace {

// In the order of the kind numbers 0 to 3, by which the list is indexed.
const char* const kKindNames[] = {"argument", "local", "constant", "global"};

// The whole word must be a decimal number: "-2" passes, while "12x", "+5", a leading blank or a
// value beyond 32 bits does not.
bool ParseInt(const std::string& text, int32_t& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty();
}

}  // namespace

std::string LexemeText(const GAnalyser& analyser, const unsigned char* list, size_t& i) {
  int32_t code = list[i];
  // A number takes two bytes, the mark and its value. A value of 0 is stored as a special code
  // because a zero byte would end the list, which is measured with strlen. The index is moved on
  // to the value here, so the caller's own step goes to the next lexeme.
  if (code == LEX_NUMBER) {
    int32_t value = list[i + 1] == LEX_STORED_ZERO ? 0 : list[i + 1];
    ++i;
    return std::to_string(value);
  }
  // The code less the first variable code is the place in the analyser's table, so a list reads
  // correctly only with the table it was compiled against.
  if (code >= LEX_FIRST_VARIABLE && code <= LEX_LAST_VARIABLE) {
    int32_t index = code - LEX_FIRST_VARIABLE;
    return index < analyser.GetTable().count ? analyser.GetTable().entries[index].name : "?";
  }
  if (const ScriptFunctionEntry* entry = analyser.GetFunctions().FindCode(code)) return entry->name;
  switch (code) {
    case LEX_BLOCK_OPEN: return "{";
    case LEX_BLOCK_CLOSE: return "}";
    case LEX_COMMA: return ",";
    case LEX_PAREN_OPEN: return "(";
    case LEX_PAREN_CLOSE: return ")";
    case LEX_SEMICOLON: return ";";
    default: break;
  }
  for (const ScriptOperator& op : ScriptOperatorTable) {
    if (op.code == code && code != 0) return op.text;
  }
  return "?";
}

std::string ScriptListText(const GAnalyser& analyser, const char* list) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(list);
  const size_t length = std::strlen(list);
  std::string text;
  // The index is passed by reference and may move inside the call, so a number's value byte is not
  // taken for a lexeme of its own.
  for (size_t i = 0; i < length; ++i) {
    if (i) text += ' ';
    text.append(LexemeText(analyser, bytes, i));
  }
  return text;
}

int RunScriptCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0].empty() || args[0][0] == '-') {
    err << "usage: selvo-tool script 'TEXT' [--pile N] [--card N] [--onpile N] [--test N]\n";
    return 2;
  }
  int32_t pile = 0, card = 0, onpile = SCRIPT_NO_TARGET, test = 0;
  // Options come in pairs of name and number, hence the step of 2. When one is repeated, the last
  // value counts.
  for (size_t i = 1; i < args.size(); i += 2) {
    int32_t* target = args[i] == "--pile" ? &pile
                      : args[i] == "--card" ? &card
                      : args[i] == "--onpile" ? &onpile
                      : args[i] == "--test" ? &test
                                             : nullptr;
    if (!target) {
      err << "selvo-tool script: unknown option " << args[i] << "\n";
      return 2;
    }
    if (i + 1 >= args.size() || !ParseInt(args[i + 1], *target)) {
      err << "selvo-tool script: " << args[i] << " needs a whole number\n";
      return 2;
    }
  }

  // The table is left unordered: a single run then keeps every variable in
  // its entry, where it can be shown after the run.
  GAnalyser analyser;
  // Must come before compiling, so that the built-in names are known to it and have their places
  // in the table.
  analyser.DeclareBuiltins();
  char list[1024];
  switch (analyser.Compile(args[0].c_str(), list)) {
    case GAnalyser::COMPILED: break;
    case GAnalyser::LEXICAL_ERROR:
      err << "selvo-tool script: the script does not compile: error at character " << analyser.GetErrorPos()
          << "\n";
      return 1;
    default:
      err << "selvo-tool script: the compiled script would be 1024 bytes or more\n";
      return 1;
  }

  const auto* bytes = reinterpret_cast<const unsigned char*>(list);
  size_t length = std::strlen(list);
  std::string head = "lexemes (" + std::to_string(length) + " bytes):";
  out << head;
  for (size_t i = 0; i < length; ++i) out << ' ' << static_cast<int>(bytes[i]);
  // Blanks as wide as the heading put the readable row under the byte row. The columns drift apart
  // after a number, which is two entries above and one below.
  out << "\n" << std::string(head.size(), ' ');
  for (size_t i = 0; i < length; ++i) out << ' ' << LexemeText(analyser, bytes, i);
  out << "\n";

  // The script's answer is only printed; a false one still ends with exit code 0.
  bool answer = analyser.MakeEnterpretation(list, pile, card, onpile, test);
  out << "answer: " << (answer ? "true" : "false") << "\n";
  out << "variables:\n";
  const ScriptVariableTable& table = analyser.GetTable();
  for (int32_t i = 0; i < table.count; ++i) {
    const ScriptVariable& variable = table.entries[i];
    // A kind outside 0 to 3 is shown as "local", which keeps the index within the names.
    int32_t kind = variable.kind >= 0 && variable.kind <= 3 ? variable.kind : 1;
    out << "  " << variable.name << " = " << variable.value << " (" << kKindNames[kind] << ")\n";
  }
  return 0;
}
