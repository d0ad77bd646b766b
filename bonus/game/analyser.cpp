/*
 * Turns a script text into a list of byte codes and runs such a list directly, with no tree in
 * between. Lex walks the text twice with the same code, GetLexemList puts the result into stored
 * form, and Load turns that form back and marks where blocks start and end. Run then steps through
 * the first block statement by statement. The expression methods share one position by reference,
 * and each leaves it at the first lexeme it did not use. Variables live in the owner, and built-in
 * names go to the handlers.
 */
#include "bonus/game/analyser.h"

#include <climits>

#include "bonus/game/ganalyser.h"
#include "bonus/engine/alert.h"

const ScriptOperator ScriptOperatorTable[13] = {
    {"_UOP", 0}, {"<", LEX_LESS},    {">", LEX_GREATER},     {"-", LEX_MINUS},     {"+", LEX_PLUS},
    {"*", LEX_TIMES}, {"/", LEX_DIVIDE}, {"==", LEX_EQUAL}, {"=", LEX_ASSIGN},  {"!=", LEX_NOT_EQUAL},
    {"%", LEX_REMAINDER}, {"&&", LEX_AND}, {"||", LEX_OR},
};

namespace {

constexpr int32_t kMaxWhileRuns = 256;
constexpr int32_t kMaxDigits = 19;
// Longer names are read to their end but cut to 31 characters, so names that agree that far are
// one variable.
constexpr int32_t kMaxName = 31;

// The range also covers the six characters between 'Z' and 'a', among them '_'. Digits are outside
// it and end a name.
bool IsNameChar(unsigned char c) { return c >= 65 && c <= 122; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsVariable(int32_t code) { return code >= LEX_FIRST_VARIABLE && code <= LEX_LAST_VARIABLE; }

// Script arithmetic wraps at 32 bits; a division or remainder by zero gives 0.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
// Added as unsigned because signed overflow is undefined: INT_MAX + 1 gives INT_MIN.
int32_t Add(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Subtract(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t Multiply(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
int32_t Negate(int32_t a) { return Wrap(0u - static_cast<uint32_t>(a)); }
int32_t Divide(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return Negate(a);  // INT_MIN / -1 stays INT_MIN
  return a / b;
}
int32_t Remainder(int32_t a, int32_t b) {
  // The remainder by -1 is 0 for each a, and INT_MIN % -1 would overflow.
  if (b == 0 || b == -1) return 0;
  return a % b;
}

}  // namespace

// ---------------------------------------------------------------------------
// Stand-in handlers.

void CScriptHandlers::Statement(CAnalyser&, int32_t, int32_t) {}

void CScriptHandlers::Value(CAnalyser& run, int32_t, int32_t& pos, int32_t& value) {
  // The arguments are read, not jumped over, so value calls nested in them still reach their
  // handlers.
  run.SkipCall(pos);
  value = -1;
}

// ---------------------------------------------------------------------------
// Lexing.

CAnalyser::CAnalyser(GAnalyser& owner)
    : m_owner(owner), m_functions(owner.GetFunctions()), m_handlers(owner.GetHandlers()) {}

int32_t CAnalyser::Lex(const char* text) {
  m_nLength = 0;
  m_nErrorPos = 0;
  m_nBadPos = -1;
  m_bError = false;
  int32_t count = LexPass(text, false);
  // A text that is too long still gives its count, but m_nLength stays 0; the caller has to
  // compare the count with kMaxList.
  if (m_bError || count == 0 || count > kMaxList) return m_bError ? 0 : count;
  LexPass(text, true);
  m_nLength = count;
  return count;
}

void CAnalyser::Emit(int32_t byte, int32_t textPos, bool write, int32_t& count) {
  if (write) {
    // Only the first 255 is kept, with its place in the text, for GetLexemList to report.
    if (byte == LEX_STORED_ZERO && m_nBadPos < 0) m_nBadPos = textPos;
    m_code[count] = static_cast<uint8_t>(byte);
  }
  ++count;
}

int32_t CAnalyser::LexPass(const char* text, bool write) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  int32_t pos = 0, depth = 0, count = 0;
  for (;;) {
    unsigned char c = s[pos];
    if (c == 0) return count;
    if (c <= 32) {
      ++pos;
      continue;
    }
    int32_t start = pos;
    int32_t code = 0;
    switch (c) {
      case '{': code = LEX_BLOCK_OPEN; break;
      case '}': code = LEX_BLOCK_CLOSE; break;
      case ',': code = LEX_COMMA; break;
      case '(': code = LEX_PAREN_OPEN; ++depth; break;
      case ')': code = LEX_PAREN_CLOSE; --depth; break;
      case ';':
        // An unclosed '(' is caught at the next ';', since a statement cannot end inside
        // parentheses.
        if (depth > 0) {
          m_bError = true;
          m_nErrorPos = pos;
          return 0;
        }
        code = LEX_SEMICOLON;
        break;
      default: break;
    }
    if (code) {
      Emit(code, start, write, count);
      ++pos;
      continue;
    }
    int32_t length = 0;
    // Built-in names must be tried before variables, because their letters would otherwise be
    // declared as a new variable.
    code = m_functions.Match(text + pos, length);
    if (code) {
      Emit(code, start, write, count);
      pos += length;
      continue;
    }
    if (IsDigit(c)) {
      int32_t value = 0;
      // Masking at each digit gives the same result as one modulo at the end and keeps the value
      // small: 300 goes 3, 30, 300 & 255 = 44.
      for (int32_t n = 0; n < kMaxDigits && IsDigit(s[pos]); ++n, ++pos) value = (value * 10 + (s[pos] - '0')) & 255;
      Emit(LEX_NUMBER, start, write, count);
      Emit(value, start, write, count);
      continue;
    }
    if (IsNameChar(c)) {
      char name[kMaxName + 1];
      int32_t n = 0;
      for (; IsNameChar(s[pos]); ++pos) {
        if (n < kMaxName) name[n++] = static_cast<char>(s[pos]);
      }
      name[n] = 0;
      int32_t index = m_owner.Declare(name, SCRIPT_LOCAL);
      Emit(index >= 0 ? LEX_FIRST_VARIABLE + index : LEX_STORED_ZERO, start, write, count);
      continue;
    }
    // Starts at 1 to pass over the table's placeholder entry.
    for (int i = 1; i < 13 && !code; ++i) {
      length = ScriptPrefixLength(ScriptOperatorTable[i].text, text + pos);
      if (length) code = ScriptOperatorTable[i].code;
    }
    if (!code) {
      m_bError = true;
      m_nErrorPos = pos;
      return 0;
    }
    Emit(code, start, write, count);
    pos += length;
  }
}

const char* CAnalyser::GetLexemList() {
  // In the stored form 255 means zero, so a genuine 255 would come back from Load as 0.
  if (m_nBadPos >= 0) {
    ShowAlert("CAnalyser::GetLexemList 255");
    m_nErrorPos = m_nBadPos;
    return nullptr;
  }
  for (int32_t i = 0; i < m_nLength; ++i) {
    // Changes the list in place: the text "0" lexes to 200, 0 and becomes 200, 255. It needs Load
    // before it can run.
    if (m_code[i] == 0) m_code[i] = LEX_STORED_ZERO;
  }
  // There is always room: m_nLength is at most kMaxList, and the array has one entry more.
  m_code[m_nLength] = 0;
  return reinterpret_cast<const char*>(m_code);
}

// ---------------------------------------------------------------------------
// Loading and blocks.

int32_t CAnalyser::NextPos(int32_t pos) const {
  if (pos >= m_nLength) return m_nLength;
  // A number's value byte may equal any code (the value 6 looks like ';'), so walks over the list
  // must step with this method and not by one byte.
  int32_t next = pos + (m_code[pos] == LEX_NUMBER ? 2 : 1);
  return next < m_nLength ? next : m_nLength;
}

void CAnalyser::Load(const char* stored) {
  const auto* s = reinterpret_cast<const unsigned char*>(stored);
  int32_t length = 0;
  // The inverse of GetLexemList: 255 becomes the zero byte again.
  for (; length < kMaxList && s[length]; ++length) m_code[length] = s[length] == LEX_STORED_ZERO ? 0 : s[length];
  m_nLength = length;
  // A block starts at a '{' that is the first lexeme or follows ')' or
  // "else", and ends at a '}' that follows ';' or '}'. Each start is matched
  // with the end where its count of starts and ends returns to 0.
  int16_t open[kMaxList + 1];
  int32_t depth = 0;
  int32_t previous = -1;
  for (int32_t pos = 0; pos < length; pos = NextPos(pos)) {
    int32_t code = m_code[pos];
    uint8_t flags = 0;
    // Traced for "{a=1;}" with a as the first variable: the list is 1, 101, 11, 200, 1, 6, 2.
    // Position 0 is a start; the value 1 at position 4 is stepped over with its number; position 6
    // follows ';' and is the end, so m_match[0] = 6.
    if (code == LEX_BLOCK_OPEN && (previous == -1 || previous == LEX_PAREN_CLOSE || previous == SCRIPT_ELSE)) {
      flags = FLAG_BLOCK_START;
      open[depth++] = static_cast<int16_t>(pos);
    } else if (code == LEX_BLOCK_CLOSE && (previous == LEX_SEMICOLON || previous == LEX_BLOCK_CLOSE)) {
      flags = FLAG_BLOCK_END;
      if (depth > 0) m_match[open[--depth]] = static_cast<int16_t>(pos);
    }
    m_flags[pos] = flags;
    // The walk does not visit value bytes, so their flags are cleared here; otherwise they would
    // hold whatever was there before.
    if (code == LEX_NUMBER && pos + 1 < length) m_flags[pos + 1] = 0;
    previous = code;
  }
  while (depth > 0) m_match[open[--depth]] = static_cast<int16_t>(length);
}

int32_t CAnalyser::FindBlockStart(int32_t pos) const {
  for (; pos < m_nLength; pos = NextPos(pos)) {
    if (m_flags[pos] & FLAG_BLOCK_START) return pos;
  }
  return -1;
}

// Gives the position after the first ';' or after the first whole block, whichever comes first. An
// "if" with its block therefore ends at the '}', and a following "else" counts as a statement of
// its own. Gives -1 when neither is found.
int32_t CAnalyser::StatementEnd(int32_t pos) const {
  for (; pos < m_nLength; pos = NextPos(pos)) {
    if (m_flags[pos] & FLAG_BLOCK_START) {
      int32_t end = m_match[pos];
      return end < m_nLength ? end + 1 : m_nLength;
    }
    if (m_code[pos] == LEX_SEMICOLON) return pos + 1;
  }
  return -1;
}

void CAnalyser::Run() {
  int32_t start = FindBlockStart(0);
  if (start >= 0) RunBlock(start);
}

CAnalyser::Exit CAnalyser::RunBlock(int32_t start) {
  int32_t pos = start + 1;
  for (;;) {
    if (pos >= m_nLength || (m_flags[pos] & FLAG_BLOCK_END)) return Exit::End;
    int32_t end = StatementEnd(pos);
    if (end < 0) return Exit::End;
    // The end was worked out beforehand from the list alone, so the next statement does not depend
    // on how far this one read.
    Exit exit = Execute(pos);
    // A break or continue standing directly in this block skips the rest of it and goes to the
    // caller.
    if (exit != Exit::End) return exit;
    pos = end;
  }
}

CAnalyser::Exit CAnalyser::Execute(int32_t pos) {
  int32_t code = m_code[pos];
  if (IsVariable(code)) {
    int32_t p = NextPos(pos);
    // A variable without '=' after it is a statement with no effect.
    if (CodeAt(p) == LEX_ASSIGN) {
      p = NextPos(p);
      m_owner.SetByCode(code, Expression(p, -1));
    }
    return Exit::End;
  }
  switch (code) {
    case SCRIPT_IF: ExecIf(pos); break;
    case SCRIPT_WHILE: ExecWhile(pos); break;
    case SCRIPT_BREAK: return Exit::Break;
    case SCRIPT_CONTINUE: return Exit::Continue;
    // Reached when RunBlock steps on from an "if"; ExecIf has already dealt with the else branch,
    // so it must not run again here.
    case SCRIPT_ELSE: break;
    default:
      if (m_functions.FindCode(code)) m_handlers.Statement(*this, code, pos);
      break;
  }
  return Exit::End;
}

void CAnalyser::ExecIf(int32_t pos) {
  int32_t p = NextPos(pos);
  if (CodeAt(p) != LEX_PAREN_OPEN) return;
  p = NextPos(p);
  int32_t condition = Expression(p, -1);
  int32_t block = FindBlockStart(p);
  if (block < 0) return;
  if (condition != 0) {
    RunBlock(block);
    return;
  }
  // Goes on from the matching '}', so blocks nested inside the skipped one are passed over. For an
  // unclosed block this is the list's end, where CodeAt gives -1 and no "else" is found.
  int32_t after = m_match[block] < m_nLength ? NextPos(m_match[block]) : m_nLength;
  if (CodeAt(after) != SCRIPT_ELSE) return;
  // "else if" tests its own condition before its block may run.
  if (CodeAt(NextPos(after)) == SCRIPT_IF) {
    ExecIf(NextPos(after));
    return;
  }
  int32_t other = FindBlockStart(after);
  if (other >= 0) RunBlock(other);
}

void CAnalyser::ExecWhile(int32_t pos) {
  int32_t p = NextPos(pos);
  if (CodeAt(p) != LEX_PAREN_OPEN) return;
  p = NextPos(p);
  for (int32_t runs = 0; runs < kMaxWhileRuns; ++runs) {
    // Each round reads from a fresh copy of the position, so the condition is evaluated anew from
    // its start.
    int32_t q = p;
    int32_t condition = Expression(q, -1);
    int32_t body = FindBlockStart(q);
    if (condition == 0 || body < 0) return;
    // Continue needs no case of its own: like a normal end, it leads to the next test of the
    // condition.
    if (RunBlock(body) == Exit::Break) return;
  }
  ShowAlert("CFunctions::exec_while Loop too long");
}

// ---------------------------------------------------------------------------
// Calls and expressions.

void CAnalyser::CallValue(int32_t code, int32_t& pos, int32_t& value) {
  // For other codes value and pos stay untouched, so the caller's default stands.
  if (m_functions.GivesValue(code)) m_handlers.Value(*this, code, pos, value);
}

int32_t CAnalyser::ReadArgument(int32_t& pos, int32_t def) {
  pos = NextPos(pos);
  int32_t code = CodeAt(pos);
  // A name at the start of an argument is read without the operators after it; an argument that
  // opens with '(' goes through Expression and may calculate with a call's result.
  if (m_functions.FindCode(code)) {
    int32_t value = def;
    CallValue(code, pos, value);
    return value;
  }
  return Expression(pos, def);
}

void CAnalyser::SkipCall(int32_t& pos) {
  int32_t p = NextPos(pos);
  if (CodeAt(p) == LEX_PAREN_OPEN) {
    do {
      // Each round steps over the '(' or ',' that p stands on.
      ReadArgument(p, -1);
    } while (CodeAt(p) == LEX_COMMA);
    if (CodeAt(p) == LEX_PAREN_CLOSE) p = NextPos(p);
  }
  pos = p;
}

int32_t CAnalyser::Expression(int32_t& pos, int32_t def) {
  int32_t value = Comparison(pos, def);
  int32_t op = CodeAt(pos);
  if (op != LEX_AND && op != LEX_OR) return value;
  pos = NextPos(pos);
  // There is no short circuit: the right side is read in any case, because pos has to move past
  // it. "&&" and "||" share one level and group to the right, so 0 && 0 || 1 is 0 && (0 || 1) = 0.
  int32_t right = Expression(pos, def);
  return op == LEX_AND ? (value != 0 && right != 0) : (value != 0 || right != 0);
}

int32_t CAnalyser::Comparison(int32_t& pos, int32_t def) {
  int32_t value = Sum(pos, def);
  int32_t op = CodeAt(pos);
  if (op != LEX_LESS && op != LEX_GREATER && op != LEX_EQUAL && op != LEX_NOT_EQUAL) return value;
  pos = NextPos(pos);
  // Chains group to the right: 3 > 2 > 1 is 3 > (2 > 1), that is 3 > 1, which gives 1.
  int32_t right = Comparison(pos, def);
  switch (op) {
    case LEX_LESS: return value < right;
    case LEX_GREATER: return value > right;
    case LEX_EQUAL: return value == right;
    default: return value != right;
  }
}

int32_t CAnalyser::Sum(int32_t& pos, int32_t def) {
  int32_t value = Term(pos, def);
  // A loop, unlike the recursion in Term, so sums group to the left: 10 - 3 - 2 is 5.
  for (int32_t op = CodeAt(pos); op == LEX_PLUS || op == LEX_MINUS; op = CodeAt(pos)) {
    pos = NextPos(pos);
    int32_t right = Term(pos, def);
    value = op == LEX_PLUS ? Add(value, right) : Subtract(value, right);
  }
  return value;
}

int32_t CAnalyser::Term(int32_t& pos, int32_t def) {
  int32_t value = Unary(pos, def);
  int32_t op = CodeAt(pos);
  if (op != LEX_TIMES && op != LEX_DIVIDE && op != LEX_REMAINDER) return value;
  pos = NextPos(pos);
  // Products group to the right: 12 / 6 / 2 is 12 / (6 / 2) = 4.
  int32_t right = Term(pos, def);
  switch (op) {
    case LEX_TIMES: return Multiply(value, right);
    case LEX_DIVIDE: return Divide(value, right);
    default: return Remainder(value, right);
  }
}

int32_t CAnalyser::Unary(int32_t& pos, int32_t def) {
  if (CodeAt(pos) != LEX_MINUS) return Primary(pos, def);
  pos = NextPos(pos);
  // A literal holds only 0 to 255, so a negative constant such as -1 is made here.
  return Negate(Primary(pos, def));
}

int32_t CAnalyser::Primary(int32_t& pos, int32_t def) {
  int32_t code = CodeAt(pos);
  if (code == LEX_PAREN_OPEN) {
    pos = NextPos(pos);
    int32_t value = Expression(pos, def);
    if (CodeAt(pos) == LEX_PAREN_CLOSE) pos = NextPos(pos);
    return value;
  }
  if (IsVariable(code)) {
    pos = NextPos(pos);
    return m_owner.GetByCode(code);
  }
  if (code == LEX_NUMBER) {
    // A list that ends right after the number code reads as 0.
    int32_t value = pos + 1 < m_nLength ? m_code[pos + 1] : 0;
    pos = NextPos(pos);
    return value;
  }
  int32_t value = def;
  // If the code gives no value, the result is the default and pos stays where it was.
  CallValue(code, pos, value);
  return value;
}
