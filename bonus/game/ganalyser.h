// The script analyser of one game: the variables that every script of the
// game's pattern shares, compiling script texts into lexeme lists and
// running those lists for the game's pile events and win test.
#pragma once

#include <cstdint>

#include "bonus/engine/array.h"
#include "bonus/game/analyser.h"
#include "bonus/game/functions.h"

class CIntList;
class CScriptStream;

enum ScriptVariableKind : int32_t {
  SCRIPT_ARGUMENT = 0,  // result, card, pile, onpile, test: in the run's frame
  SCRIPT_LOCAL = 1,     // a name not beginning with "g": in the run's frame
  SCRIPT_CONSTANT = 2,  // SPADE, ACE, KING ...: in the entry
  SCRIPT_GLOBAL = 3,    // a name beginning with "g", or set by the game: in the entry
};

struct ScriptVariable {
  char name[32];  // lower case
  int32_t value;
  int32_t kind;
};

struct ScriptVariableTable {
  static constexpr int32_t kCapacity = 50;
  ScriptVariable entries[kCapacity];
  int32_t count = 0;
  // The leading entries of kind 0 or 1 once the table is ordered.
  int32_t localCount = 0;
  // One frame of localCount values per running script, the newest on top.
  CArray<int32_t> stack;
};

// Pile numbers the game passes for "no pile".
constexpr int32_t SCRIPT_NO_PILE = -6400;
constexpr int32_t SCRIPT_NO_TARGET = -2;

class GAnalyser {
 public:
  // Compile results.
  enum { COMPILED = 0, LEXICAL_ERROR = 1, TOO_LONG = 2 };
  static constexpr int32_t kMaxDepth = 64;

  GAnalyser();
  GAnalyser(const GAnalyser&) = delete;
  GAnalyser& operator=(const GAnalyser&) = delete;

  // Compiles a text into output (1024 bytes): the lexeme list in its stored
  // form and its NUL. On an error the output is empty and GetErrorPos gives
  // the text offset. A text without lexemes compiles to nothing.
  int Compile(const char* text, char* output);
  int32_t GetErrorPos() const { return m_nErrorPos; }

  // Runs a list for a pile event (pile and onpile 0-based; the script sees
  // them 1-based). True when result is 1 afterwards.
  bool MakeEnterpretation(const char* list, int32_t pile, int32_t card, int32_t onpile, int32_t test);
  // Runs a list with only result set (to 0) and gives result: the win test.
  int32_t Run(const char* list);

  void DeclareBuiltins();
  // Orders the table by kind (stable) once every script of the pattern is
  // lexed; the scripts are then lexed again against the final numbers.
  void FinishDeclarations();
  // The variable's number, declaring it (value 0) when new: names are kept
  // in lower case and cut to 31 characters, and kind 1 becomes 3 for a name
  // beginning with "g". -1 when the table is full.
  int32_t Declare(const char* name, int32_t kind);
  // Declares when new, sets the kind by the rule above and stores the value
  // as a run would. False when the table is full.
  bool SetByName(const char* name, int32_t value, int32_t kind);
  void SetGlobal(const char* name, int32_t value) { SetByName(name, value, SCRIPT_GLOBAL); }
  // The current value; -1 for a name not in the table.
  int32_t GetValue(const char* name) const;
  // The values of the globals in table order, and back.
  void SaveGlobals(CIntList& list) const;
  void RestoreGlobals(const CIntList& list);
  // The table in a compiled pattern file: the count, each variable's name,
  // kind and value, the local count. Reading sets each variable by name;
  // false when the stream failed or the local count does not fit the table.
  void WriteVariables(CScriptStream& stream) const;
  bool ReadVariables(CScriptStream& stream);

  // Variable access by lexeme code: a local lives in the top frame while one
  // is on the stack. A code beyond the table reads -1 and stores nothing.
  int32_t GetByCode(int32_t code) const;
  void SetByCode(int32_t code, int32_t value);

  const ScriptVariableTable& GetTable() const { return m_table; }
  const CFunctions& GetFunctions() const { return m_functions; }
  CScriptHandlers& GetHandlers() { return *m_pHandlers; }
  // The game's built-in handlers; null brings back the stand-ins.
  void SetHandlers(CScriptHandlers* handlers) { m_pHandlers = handlers ? handlers : &m_standIns; }
  int32_t GetRunDepth() const { return m_nDepth; }

 private:
  enum { ARG_RESULT, ARG_CARD, ARG_PILE, ARG_ONPILE, ARG_TEST, ARG_COUNT };

  int32_t Find(const char* name) const;
  void PushFrame();
  void PopFrame();
  void RefreshArguments();
  void SetArgument(int argument, int32_t value);
  int32_t GetArgument(int argument) const;

  ScriptVariableTable m_table;
  int32_t m_nDepth = 0;
  int32_t m_nErrorPos = 0;
  int32_t m_nArgs[ARG_COUNT];  // table numbers of result, card, pile, onpile, test
  CFunctions m_functions;
  CScriptHandlers m_standIns;
  CScriptHandlers* m_pHandlers = &m_standIns;
};
