/*
 * Keeps one table of script variables and runs compiled lexeme lists against it. A script
 * addresses a variable as LEX_FIRST_VARIABLE plus its table index, so lists stay valid only while
 * the indexes do. A run pushes a frame of zeros for the arguments and locals, fills in the
 * arguments, lets a CAnalyser execute the list, and reads result back before the frame is popped.
 * Constants and globals live in their entries and outlast the run, which is how scripts share
 * state.
 */
#include "bonus/game/ganalyser.h"

#include <algorithm>
#include <cstring>

#include "bonus/game/intlist.h"
#include "bonus/game/scriptstream.h"
#include "bonus/engine/alert.h"

namespace {

struct BuiltinVariable {
  const char* name;
  int32_t value;
  int32_t kind;
};

constexpr BuiltinVariable kBuiltinVariables[] = {
    {"result", 0, SCRIPT_ARGUMENT}, {"card", 0, SCRIPT_ARGUMENT},  {"pile", 0, SCRIPT_ARGUMENT},
    {"onpile", 0, SCRIPT_ARGUMENT}, {"test", 0, SCRIPT_ARGUMENT},  {"spade", 0, SCRIPT_CONSTANT},
    {"clubs", 1, SCRIPT_CONSTANT},  {"heart", 2, SCRIPT_CONSTANT}, {"grub", 2, SCRIPT_CONSTANT},
    {"diamond", 3, SCRIPT_CONSTANT}, {"ace", 1, SCRIPT_CONSTANT},  {"king", 13, SCRIPT_CONSTANT},
    {"queen", 12, SCRIPT_CONSTANT}, {"jack", 11, SCRIPT_CONSTANT}, {"joker", 17, SCRIPT_CONSTANT},
    {"remover", 19, SCRIPT_CONSTANT},
};

// The first five are the run's arguments, in the order of the ARG_ numbers.
constexpr int kArgumentCount = 5;

// One less than the 32 bytes of ScriptVariable::name, which leaves room for the NUL.
constexpr int32_t kMaxName = 31;

// The name as the table keeps it: lower case, at most 31 characters.
void TableName(const char* name, char* out) {
  int32_t n = 0;
  for (; n < kMaxName && name[n]; ++n) {
    char c = name[n];
    out[n] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  out[n] = 0;
}

// Expects a name already in lower case, so "Gj" counts as a global too. Only SCRIPT_LOCAL is
// changed: the built-in "grub" stays a constant despite its "g".
int32_t KindOf(const char* tableName, int32_t kind) {
  return kind == SCRIPT_LOCAL && tableName[0] == 'g' ? SCRIPT_GLOBAL : kind;
}

// Adds as unsigned because signed overflow is undefined: 2147483647 + 1 wraps to -2147483648.
int32_t Wrapped(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

GAnalyser::GAnalyser() {
  // -1 marks an argument with no table entry: setting it does nothing and reading it gives 0.
  for (int32_t& index : m_nArgs) index = -1;
}

// ---------------------------------------------------------------------------
// The variable table.

int32_t GAnalyser::Find(const char* tableName) const {
  // The comparison is exact, so callers pass the name through TableName first.
  for (int32_t i = 0; i < m_table.count; ++i) {
    if (std::strcmp(m_table.entries[i].name, tableName) == 0) return i;
  }
  return -1;
}

int32_t GAnalyser::Declare(const char* name, int32_t kind) {
  char tableName[kMaxName + 1];
  TableName(name, tableName);
  int32_t index = Find(tableName);
  // A known name keeps its kind and value; the kind passed in is ignored.
  if (index >= 0) return index;
  if (m_table.count >= ScriptVariableTable::kCapacity) return -1;
  index = m_table.count++;
  ScriptVariable& entry = m_table.entries[index];
  std::memcpy(entry.name, tableName, sizeof entry.name);
  entry.value = 0;
  entry.kind = KindOf(tableName, kind);
  // The new entry may be one of the five arguments, so their indexes are looked up again.
  RefreshArguments();
  return index;
}

bool GAnalyser::SetByName(const char* name, int32_t value, int32_t kind) {
  int32_t index = Declare(name, kind);
  if (index < 0) return false;
  ScriptVariable& entry = m_table.entries[index];
  // Changing the kind moves no entry and leaves localCount alone; FinishDeclarations settles both.
  entry.kind = KindOf(entry.name, kind);
  SetByCode(LEX_FIRST_VARIABLE + index, value);
  return true;
}

int32_t GAnalyser::GetValue(const char* name) const {
  char tableName[kMaxName + 1];
  TableName(name, tableName);
  int32_t index = Find(tableName);
  return index < 0 ? -1 : GetByCode(LEX_FIRST_VARIABLE + index);
}

void GAnalyser::DeclareBuiltins() {
  for (const BuiltinVariable& variable : kBuiltinVariables) SetByName(variable.name, variable.value, variable.kind);
}

void GAnalyser::FinishDeclarations() {
  // Kinds 0 and 1 must come first because a frame holds exactly the leading localCount variables.
  // Sorting changes indexes, which invalidates lists compiled before it.
  std::stable_sort(m_table.entries, m_table.entries + m_table.count,
                   [](const ScriptVariable& a, const ScriptVariable& b) { return a.kind < b.kind; });
  // Kinds 0, 0, 1, 2, 3 give 3, the size of each frame pushed from now on.
  int32_t locals = 0;
  while (locals < m_table.count && m_table.entries[locals].kind <= SCRIPT_LOCAL) ++locals;
  m_table.localCount = locals;
  RefreshArguments();
}

void GAnalyser::RefreshArguments() {
  for (int i = 0; i < kArgumentCount; ++i) m_nArgs[i] = Find(kBuiltinVariables[i].name);
}

int32_t GAnalyser::GetByCode(int32_t code) const {
  int32_t index = code - LEX_FIRST_VARIABLE;
  if (index < 0 || index >= m_table.count) return -1;
  // The top frame is the last localCount values. With 7 locals and 14 values stacked, index 2
  // reads slot 14 - 7 + 2 = 9, in the newer of two frames.
  int32_t stacked = m_table.stack.GetCount();
  if (index < m_table.localCount && stacked >= m_table.localCount)
    return m_table.stack[stacked - m_table.localCount + index];
  return m_table.entries[index].value;
}

void GAnalyser::SetByCode(int32_t code, int32_t value) {
  int32_t index = code - LEX_FIRST_VARIABLE;
  if (index < 0 || index >= m_table.count) return;
  int32_t stacked = m_table.stack.GetCount();
  // With no frame on the stack a local lives in its entry, as it reads.
  if (index < m_table.localCount && stacked >= m_table.localCount)
    m_table.stack[stacked - m_table.localCount + index] = value;
  else
    m_table.entries[index].value = value;
}

void GAnalyser::SetArgument(int argument, int32_t value) {
  if (m_nArgs[argument] >= 0) SetByCode(LEX_FIRST_VARIABLE + m_nArgs[argument], value);
}

int32_t GAnalyser::GetArgument(int argument) const {
  return m_nArgs[argument] >= 0 ? GetByCode(LEX_FIRST_VARIABLE + m_nArgs[argument]) : 0;
}

// Stores values without names, so RestoreGlobals matches them by table order alone.
void GAnalyser::SaveGlobals(CIntList& list) const {
  list.RemoveAll();
  for (int32_t i = 0; i < m_table.count; ++i) {
    if (m_table.entries[i].kind == SCRIPT_GLOBAL) list.Add(m_table.entries[i].value);
  }
}

void GAnalyser::RestoreGlobals(const CIntList& list) {
  int32_t next = 0;
  // When the list is shorter than the number of globals, the remaining ones keep their current
  // values.
  for (int32_t i = 0; i < m_table.count && next < list.GetCount(); ++i) {
    if (m_table.entries[i].kind == SCRIPT_GLOBAL) m_table.entries[i].value = list[next++];
  }
}

void GAnalyser::WriteVariables(CScriptStream& stream) const {
  stream.WriteInt(m_table.count);
  for (int32_t i = 0; i < m_table.count; ++i) {
    const ScriptVariable& entry = m_table.entries[i];
    stream.WriteString(entry.name);
    stream.WriteInt(entry.kind);
    stream.WriteInt(entry.value);
  }
  stream.WriteInt(m_table.localCount);
}

bool GAnalyser::ReadVariables(CScriptStream& stream) {
  // A name, a kind and a value: twelve bytes at the least.
  const int32_t count = stream.ReadCount(12);
  for (int32_t i = 0; i < count; ++i) {
    char name[sizeof m_table.entries[0].name];
    // A failure returns at once, and variables set before it stay in the table.
    if (!stream.ReadString(name, sizeof name)) return false;
    const int32_t kind = stream.ReadInt();
    const int32_t value = stream.ReadInt();
    if (stream.Failed()) return false;
    SetByName(name, value, kind);
  }
  const int32_t locals = stream.ReadInt();
  // The count becomes the frame size, so it may not exceed the table. Nothing is sorted here; the
  // entries must already have the locals in front.
  if (stream.Failed() || locals < 0 || locals > m_table.count) return false;
  m_table.localCount = locals;
  RefreshArguments();
  return true;
}

void GAnalyser::PushFrame() {
  for (int32_t i = 0; i < m_table.localCount; ++i) m_table.stack.Add(0);
}

void GAnalyser::PopFrame() {
  int32_t stacked = m_table.stack.GetCount();
  // Limits the removal to what is stacked, so an empty stack is left as it is.
  int32_t n = std::min(stacked, m_table.localCount);
  m_table.stack.RemoveRange(stacked - n, n);
}

// ---------------------------------------------------------------------------
// Compiling and running.

int GAnalyser::Compile(const char* text, char* output) {
  output[0] = 0;
  m_nErrorPos = 0;
  CAnalyser lexer(*this);
  int32_t count = lexer.Lex(text);
  // No lexemes means either an empty text or an error at the start; HadError tells them apart.
  if (count == 0) {
    m_nErrorPos = lexer.GetErrorPos();
    return lexer.HadError() ? LEXICAL_ERROR : COMPILED;
  }
  if (count > CAnalyser::kMaxList) return TOO_LONG;
  const char* list = lexer.GetLexemList();
  if (!list) {
    m_nErrorPos = lexer.GetErrorPos();
    return LEXICAL_ERROR;
  }
  // The extra byte is the list's NUL.
  std::memcpy(output, list, count + 1);
  return COMPILED;
}

bool GAnalyser::MakeEnterpretation(const char* list, int32_t pile, int32_t card, int32_t onpile, int32_t test) {
  // Of the negative piles only SCRIPT_NO_PILE passes, so -2 is refused here. Returning before
  // PushFrame keeps the stack balanced.
  if ((pile < 0 && pile != SCRIPT_NO_PILE) || !list || !list[0]) return false;
  if (m_nDepth > kMaxDepth) {
    ShowAlert("GAnalyser::MakeEnterpretation Recursion too depth");
    return false;
  }
  // The frame must exist before the arguments are set; otherwise they would overwrite those of an
  // outer run.
  PushFrame();
  CAnalyser run(*this);
  run.Load(list);
  SetArgument(ARG_RESULT, 0);
  SetArgument(ARG_PILE, Wrapped(pile, 1));
  SetArgument(ARG_CARD, card);
  // An onpile of SCRIPT_NO_TARGET (-2) reaches the script as -1, and 0 as 1.
  SetArgument(ARG_ONPILE, Wrapped(onpile, 1));
  SetArgument(ARG_TEST, test);
  ++m_nDepth;
  run.Run();
  --m_nDepth;
  // Must be read before PopFrame, which discards the frame holding it.
  int32_t result = GetArgument(ARG_RESULT);
  PopFrame();
  return result == 1;
}

int32_t GAnalyser::Run(const char* list) {
  PushFrame();
  SetArgument(ARG_RESULT, 0);
  // A null or empty list runs nothing and gives 0.
  if (list && list[0]) {
    CAnalyser run(*this);
    run.Load(list);
    run.Run();
  }
  int32_t result = GetArgument(ARG_RESULT);
  PopFrame();
  return result;
}
