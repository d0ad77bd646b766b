// One lexing or one run of a pile-event script. The lexer turns a script
// text into a lexeme list: one code byte per token, two for a number (its
// code and its value modulo 256); stored lists hold 255 for a zero byte so
// that they end at their first NUL. The runner walks a list: blocks,
// statements, "if", "while", assignments and expressions, and hands the
// other built-in names to the game's handlers.
#pragma once

#include <cstdint>

#include "bonus/game/functions.h"

class CAnalyser;
class GAnalyser;

// Lexeme codes (the built-in names have theirs in CFunctions).
enum ScriptLexeme : int32_t {
  LEX_BLOCK_OPEN = 1,
  LEX_BLOCK_CLOSE = 2,
  LEX_COMMA = 3,
  LEX_PAREN_OPEN = 4,
  LEX_PAREN_CLOSE = 5,
  LEX_SEMICOLON = 6,
  LEX_ASSIGN = 11,
  LEX_LESS = 12,
  LEX_GREATER = 13,
  LEX_MINUS = 14,
  LEX_PLUS = 15,
  LEX_TIMES = 16,
  LEX_DIVIDE = 17,
  LEX_EQUAL = 18,
  LEX_NOT_EQUAL = 19,
  LEX_REMAINDER = 20,
  LEX_AND = 21,
  LEX_OR = 22,
  LEX_FIRST_VARIABLE = 101,  // variable k of the table is 101 + k
  LEX_LAST_VARIABLE = 150,
  LEX_NUMBER = 200,  // followed by the value byte
  LEX_STORED_ZERO = 255,
};

struct ScriptOperator {
  const char* text;
  int32_t code;
};
// Searched in this order ("==" before "="); the first entry is no match.
extern const ScriptOperator ScriptOperatorTable[13];

// What the built-in functions do, by lexeme code. The game installs its own;
// these stand-ins read a call's arguments and do nothing else, and a value
// call gives -1.
class CScriptHandlers {
 public:
  virtual ~CScriptHandlers() = default;
  // A built-in standing as a statement; pos is at its code.
  virtual void Statement(CAnalyser& run, int32_t code, int32_t pos);
  // A built-in that gives a value; pos is at its code and is left where the
  // expression goes on (after the call's ')').
  virtual void Value(CAnalyser& run, int32_t code, int32_t& pos, int32_t& value);
};

class CAnalyser {
 public:
  static constexpr int32_t kMaxList = 1023;

  explicit CAnalyser(GAnalyser& owner);
  CAnalyser(const CAnalyser&) = delete;
  CAnalyser& operator=(const CAnalyser&) = delete;

  // Lexing, in two passes over the text: the first counts the lexeme bytes
  // and declares new variables, the second writes the codes (only when they
  // fit in a list). Gives the byte count; 0 for an error (or a text without
  // a lexeme), with the text offset in GetErrorPos.
  int32_t Lex(const char* text);
  bool HadError() const { return m_bError; }
  int32_t GetErrorPos() const { return m_nErrorPos; }
  // The lexed list in its stored form (zero bytes as 255); null, after the
  // alert, when a lexeme itself came out as 255 (the number 255, or a
  // variable the full table had no place for).
  const char* GetLexemList();

  // Running: loads a stored list (at most kMaxList bytes are taken), then
  // runs its first block.
  void Load(const char* stored);
  void Run();

  // What handlers use to read their arguments.
  GAnalyser& GetOwner() { return m_owner; }
  int32_t GetLength() const { return m_nLength; }
  // The lexeme at pos; -1 beyond the end.
  int32_t CodeAt(int32_t pos) const { return pos >= 0 && pos < m_nLength ? m_code[pos] : -1; }
  // The position of the lexeme after the one at pos.
  int32_t NextPos(int32_t pos) const;
  // One argument of a call: moves past the '(' or ',' at pos; a built-in name
  // there is called alone for the value, anything else is an expression.
  int32_t ReadArgument(int32_t& pos, int32_t def);
  // A whole argument list after the code at pos, read and dropped; pos is
  // left after its ')', or after the code when no '(' follows.
  void SkipCall(int32_t& pos);
  int32_t Evaluate(int32_t& pos, int32_t def) { return Expression(pos, def); }

 private:
  enum class Exit { End, Break, Continue };
  enum : uint8_t { FLAG_BLOCK_START = 1, FLAG_BLOCK_END = 2 };

  int32_t LexPass(const char* text, bool write);
  void Emit(int32_t byte, int32_t textPos, bool write, int32_t& count);

  void CallValue(int32_t code, int32_t& pos, int32_t& value);
  int32_t FindBlockStart(int32_t pos) const;
  int32_t StatementEnd(int32_t pos) const;
  Exit RunBlock(int32_t start);
  Exit Execute(int32_t pos);
  void ExecIf(int32_t pos);
  void ExecWhile(int32_t pos);

  int32_t Expression(int32_t& pos, int32_t def);
  int32_t Comparison(int32_t& pos, int32_t def);
  int32_t Sum(int32_t& pos, int32_t def);
  int32_t Term(int32_t& pos, int32_t def);
  int32_t Unary(int32_t& pos, int32_t def);
  int32_t Primary(int32_t& pos, int32_t def);

  GAnalyser& m_owner;
  const CFunctions& m_functions;
  CScriptHandlers& m_handlers;
  int32_t m_nLength = 0;
  int32_t m_nErrorPos = 0;
  int32_t m_nBadPos = -1;  // text offset of the first lexeme that came out as 255
  bool m_bError = false;
  // Left unset until a list is lexed or loaded: a run only reads the first
  // m_nLength entries.
  uint8_t m_code[kMaxList + 1];
  uint8_t m_flags[kMaxList + 1];
  int16_t m_match[kMaxList + 1];  // the matching end of each block start
};
