// Compiles the contested bidding rules from their text into the dispatchers
// and rule tables of bridgeaicontestedtables.h.
//
// A file holds, in any order:
//   threshold T: 3 7 1 6
//       a threshold by vulnerability (neither, we only, they only, both;
//       "none" where a row that compares with it never holds); a later
//       definition of the name holds for the tables after it.
//   table NAME: 18 rows
//   | 1 | HCP 5-9 and S >= 7 and hpS >= T | 3S |
//   ...
//   | 18 | otherwise | Pass |
//       rows tried in order, numbered from 1, as many as the header says,
//       the last one "otherwise". A condition combines features with and,
//       or, not and parentheses: HCP, S H D C (lengths), L1-L4, hpS hpH hpD
//       hpC, DP, aces, kings, ourPart, pos compared with a number or a
//       threshold (>=, >, <=, <, =) or in a range (HCP 5-9), and balanced,
//       weVul, theyVul. A call cell is a call (1C .. 7N, Pass, Double,
//       Redouble) or clauses tried in order: "3H when ourPart > 0,
//       otherwise 4H"; "+ flag" after a call sets the part-score flag, and
//       "; + flag" at the end of the cell sets it for every clause.
//       "Pass with 3S at 2" also gives another call a lesser mark. A row
//       "4H gets plausibility 1; goes on" gives 4H that mark, chooses nothing
//       and lets the next row be tried; "Pass, and 4S gets plausibility 1"
//       chooses Pass and gives 4S that mark. A cell may hold several such
//       marks, each its own clause and each with its own condition
//       ("2NT; Pass gets plausibility 2 when HCP = 8"); a mark with a
//       condition is given first, before the row chooses, so the chosen call
//       still overrides it. In a merged table a mark may end "for 1CPa 1DPa"
//       to hold for those members only. A row that chooses nothing may go on
//       at a later row: "2NT gets plausibility 2; goes on from row 12" (in a
//       member that lacks row 12, at the first of its rows after it).
//   dispatch NAME by their line: 12 lines, otherwise pass
//   LINE_1C: TABLE
//   LINE_2D, LINE_Pa2D: dispatch OTHER
//       a dispatcher by our or their line, with as many keys as its header
//       says; a key leads to a table, to "pass", to "decline" (leave the
//       call to the uncontested rules) or to another dispatcher; the
//       fallback for every other line is "pass" or "decline". The
//       dispatchers over-opening, after-our-pass and contested must exist.
// The build fails, naming file and line, on anything it cannot read, a table
// or dispatcher whose count differs from its header, a table not ending in
// "otherwise", a key given twice, a name used but never given, a row that
// both chooses and goes on or does neither, and a row that goes on at a row
// that is not a later one of its table.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/bridgegen/bridgetext.h"
#include "tools/common/filewrite.h"

namespace {

using bridgetext::CallCode;
using bridgetext::Split;
using bridgetext::Trim;
using bridgetext::Words;

// Every feature counts up from 0; the flags are 0 or 1; the lead of one
// suit's length or honour points over another's may be negative.
constexpr int kLowest = 0;
constexpr int kHighest = 1000;

bool IsLead(const std::string& term) { return term == "SuitLengthOver" || term == "SuitPointsOver"; }

int Lowest(const std::string& term) { return IsLead(term) ? -kHighest : kLowest; }

int Highest(const std::string& term) {
  return term == "Balanced" || term == "Vulnerable" || term == "OpponentsVulnerable" ? 1 : kHighest;
}

struct Test {
  std::string term;
  int suit = 0;
  int low = kLowest;
  int high = kHighest;
};
using Conjunction = std::vector<Test>;
using Condition = std::vector<Conjunction>;  // holds when one conjunction does

// Both conditions: every pair of their conjunctions, merged; a pair whose
// tests cannot hold together is dropped.
Condition And(const Condition& a, const Condition& b) {
  Condition both;
  for (const Conjunction& x : a) {
    for (const Conjunction& y : b) {
      Conjunction merged = x;
      bool possible = true;
      for (const Test& t : y) {
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&](const Test& m) { return m.term == t.term && m.suit == t.suit; });
        if (same == merged.end()) {
          merged.push_back(t);
          continue;
        }
        same->low = std::max(same->low, t.low);
        same->high = std::min(same->high, t.high);
        possible = possible && same->low <= same->high;
      }
      if (possible) both.push_back(merged);
    }
  }
  return both;
}

Condition Or(Condition a, const Condition& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Condition kAlways = {{}};

Condition Not(const Condition& c) {
  Condition result = kAlways;
  for (const Conjunction& conjunction : c) {
    // Not all of its tests: one of them fails, below or above its range.
    Condition fails;
    for (const Test& t : conjunction) {
      if (t.low > Lowest(t.term)) fails.push_back({{t.term, t.suit, Lowest(t.term), t.low - 1}});
      if (t.high < Highest(t.term)) fails.push_back({{t.term, t.suit, t.high + 1, Highest(t.term)}});
    }
    result = And(result, fails);
  }
  return result;
}

struct Threshold {
  int value[4] = {};  // neither, we only, they only, both
  bool none[4] = {};
};

struct Row {
  int number = 0;  // as the table (or the merged table) numbers it
  std::vector<std::pair<Condition, int>> clauses;  // the call of the first that holds
  std::vector<bool> flags;                         // the clause sets the part-score flag
  // The clause's lesser marks (call code, mark). A clause that chooses no
  // call (-1) only marks: a mark with its own condition, or a row that goes
  // on, whose last clause holds always.
  std::vector<std::vector<std::pair<int, int>>> marks;
  // Where a clause that chooses nothing goes on when it holds: 0 the next
  // step, else the first step of the first row numbered from this on.
  std::vector<int> goOn;
};

struct Table {
  std::string name;
  std::string where;
  int stated = 0;  // -1 for a member of a merged table
  std::vector<Row> rows;
  bool endsOtherwise = false;
  int lastNumber = 0;
  // A merged table: its members, by the names its rows give in their last
  // column, each with the suit letters its variables stand for.
  std::vector<std::string> members;
  std::vector<std::map<std::string, std::string>> bindings;
};

// The text with each variable standing alone ("X", "hpX", "2X", "J1",
// "3J1") replaced by the suit it stands for; "none" where the variable stands
// for no suit, which leaves the row out of that member.
std::string Bind(const std::string& text, const std::map<std::string, std::string>& binding, bool& none) {
  std::string bound;
  auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (size_t i = 0; i < text.size();) {
    if (!word(text[i])) {
      bound += text[i++];
      continue;
    }
    size_t end = i;
    while (end < text.size() && word(text[end])) ++end;
    const std::string w = text.substr(i, end - i);
    i = end;
    const size_t head = w.rfind("hp", 0) == 0 ? 2 : (w[0] >= '1' && w[0] <= '7' ? 1 : 0);
    const auto variable = binding.find(w.substr(head));
    if (variable == binding.end()) {
      bound += w;
      continue;
    }
    bound += w.substr(0, head) + variable->second;
    none = none || variable->second == "none";
  }
  return bound;
}

// A call as its code (notrump written 1N or 1NT, Double or Dbl, Redouble or
// Rdbl); -1 when the word is no call.
int AnyCallCode(std::string word) {
  if (word == "Double" || word == "Dbl") return 36;
  if (word == "Redouble" || word == "Rdbl") return 37;
  if (word.size() == 3 && word.compare(1, 2, "NT") == 0) word.pop_back();
  return CallCode(word);
}

// A call cell without its notes in parentheses, such as "(not legal
// here)", which are for the reader.
std::string WithoutNotes(const std::string& text) {
  std::string cell;
  int depth = 0;
  for (char c : text) {
    depth += c == '(' ? 1 : 0;
    if (depth == 0) cell += c;
    depth -= c == ')' && depth > 0 ? 1 : 0;
  }
  return cell;
}

// Whether a clause ends "for A B", naming the members of its merged table
// that it holds in; those names, and the clause before them.
bool MembersNamed(const std::string& clause, std::vector<std::string>& named, std::string& head) {
  const std::vector<std::string> w = Words(clause);
  const auto at = std::find(w.begin(), w.end(), "for");
  if (at == w.end()) return false;
  named.assign(at + 1, w.end());
  head.clear();
  for (auto it = w.begin(); it != at; ++it) head += (head.empty() ? "" : " ") + *it;
  return true;
}

struct Key {
  int32_t code = 0;
  std::string name;
  std::string target;
  std::string where;
};

struct Dispatcher {
  std::string name;
  std::string where;
  bool byOurLine = false;
  std::string otherwise;
  int stated = 0;
  std::vector<Key> keys;
};

class ConditionReader {
 public:
  ConditionReader(const std::string& text, const std::map<std::string, Threshold>& thresholds)
      : m_thresholds(thresholds) {
    std::string spaced;
    for (char c : text) {
      if (c == '(' || c == ')') spaced += std::string(" ") + c + " ";
      else spaced += c;
    }
    m_words = Words(spaced);
  }

  bool Read(Condition& c, std::string& why) {
    c = Expression();
    if (m_why.empty() && m_next != m_words.size()) m_why = "\"" + m_words[m_next] + "\" is not expected here";
    why = m_why;
    return m_why.empty();
  }

 private:
  bool Fail(const std::string& why) {
    if (m_why.empty()) m_why = why;
    return false;
  }
  bool At(const char* word) const { return m_next < m_words.size() && m_words[m_next] == word; }

  Condition Expression() {
    Condition c = Conjunct();
    while (m_why.empty() && At("or")) {
      ++m_next;
      c = Or(c, Conjunct());
    }
    return c;
  }

  Condition Conjunct() {
    Condition c = Factor();
    while (m_why.empty() && At("and")) {
      ++m_next;
      c = And(c, Factor());
    }
    return c;
  }

  Condition Factor() {
    if (m_next >= m_words.size()) {
      Fail("the condition ends too soon");
      return kAlways;
    }
    if (At("not")) {
      ++m_next;
      return Not(Factor());
    }
    if (At("(")) {
      ++m_next;
      Condition c = Expression();
      if (!At(")")) Fail("a parenthesis is not closed");
      ++m_next;
      return c;
    }
    return Atom();
  }

  Condition Atom() {
    static const std::map<std::string, std::pair<std::string, int>> numbers = {
        {"HCP", {"HighCardPoints", 0}}, {"C", {"SuitLength", 0}},   {"D", {"SuitLength", 1}},
        {"H", {"SuitLength", 2}},       {"S", {"SuitLength", 3}},   {"hpC", {"SuitPoints", 0}},
        {"hpD", {"SuitPoints", 1}},     {"hpH", {"SuitPoints", 2}}, {"hpS", {"SuitPoints", 3}},
        {"L1", {"Longest", 0}},         {"L2", {"Second", 0}},      {"L3", {"Third", 0}},
        {"L4", {"Shortest", 0}},        {"DP", {"Distribution", 0}}, {"aces", {"Aces", 0}},
        {"kings", {"Kings", 0}},        {"ourPart", {"PartScore", 0}}, {"pos", {"Seat", 0}}};
    static const std::map<std::string, std::string> flags = {
        {"balanced", "Balanced"}, {"weVul", "Vulnerable"}, {"theyVul", "OpponentsVulnerable"}};
    const std::string word = m_words[m_next++];
    if (word == "otherwise") return kAlways;
    if (flags.count(word)) return {{{flags.at(word), 0, 1, 1}}};
    if (!numbers.count(word) || m_next >= m_words.size()) {
      Fail("\"" + word + "\" is not a feature (HCP, S, H, D, C, L1-L4, hpS-hpC, DP, aces, kings, ourPart, pos, "
           "balanced, weVul, theyVul)");
      return kAlways;
    }
    Test t{numbers.at(word).first, numbers.at(word).second, kLowest, Highest(numbers.at(word).first)};
    const std::string op = m_words[m_next++];
    int low = 0, high = 0;
    if (ReadRange(op, low, high)) {
      t.low = low;
      t.high = high;
      return {{t}};
    }
    if (m_next >= m_words.size()) {
      Fail("\"" + word + " " + op + "\" compares with nothing");
      return kAlways;
    }
    const std::string against = m_words[m_next++];
    if (numbers.count(against) && numbers.at(against).first == t.term &&
        (t.term == "SuitLength" || t.term == "SuitPoints")) {
      // One suit against another: the lead of the first over the second.
      Test lead{t.term + "Over", t.suit | (numbers.at(against).second << 2), -kHighest, kHighest};
      return Compare(lead, op, 0);
    }
    if (m_thresholds.count(against)) {
      // One case per vulnerability; a case with no threshold never holds.
      Condition cases;
      const Threshold& th = m_thresholds.at(against);
      for (int v = 0; v < 4; ++v) {
        if (th.none[v]) continue;
        Condition one = Compare(t, op, th.value[v]);
        one = And(one, {{{"Vulnerable", 0, v & 1, v & 1}, {"OpponentsVulnerable", 0, v >> 1, v >> 1}}});
        cases = Or(cases, one);
      }
      return cases;
    }
    if (against.empty() || against.find_first_not_of("0123456789") != std::string::npos) {
      Fail("\"" + against + "\" is neither a number nor a threshold");
      return kAlways;
    }
    return Compare(t, op, std::stoi(against));
  }

  static bool ReadRange(const std::string& text, int& low, int& high) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == text.size() ||
        text.find_first_not_of("0123456789-") != std::string::npos || text.find('-', dash + 1) != std::string::npos)
      return false;
    low = std::stoi(text.substr(0, dash));
    high = std::stoi(text.substr(dash + 1));
    return low <= high;
  }

  Condition Compare(Test t, const std::string& op, int n) {
    if (op == ">=") t.low = n;
    else if (op == ">") t.low = n + 1;
    else if (op == "<=") t.high = n;
    else if (op == "<") t.high = n - 1;
    else if (op == "=") t.low = t.high = n;
    else Fail("\"" + op + "\" is not a comparison (>=, >, <=, <, = or a range such as 5-9)");
    return {{t}};
  }

  const std::map<std::string, Threshold>& m_thresholds;
  std::vector<std::string> m_words;
  size_t m_next = 0;
  std::string m_why;
};

class Compiler {
 public:
  void ReadFile(const std::string& path);
  bool Finish(const std::string& out);

 private:
  // A fault found in every member of a merged table is told once.
  void Complain(const std::string& where, const std::string& why) {
    if (std::find(m_faults.begin(), m_faults.end(), where + ": " + why) == m_faults.end())
      m_faults.push_back(where + ": " + why);
  }
  void ReadThreshold(const std::string& where, const std::string& text);
  void ReadTableHeader(const std::string& where, const std::string& text);
  void ReadRow(const std::string& where, const std::string& text);
  bool ReadRowOf(Table& table, int number, int last, const std::string& condition, const std::string& call,
                 std::string& why);
  bool ReadCallCell(const std::string& text, Row& row, std::string& why) const;
  void ReadDispatchHeader(const std::string& where, const std::string& text);
  void ReadKeys(const std::string& where, const std::string& text);

  std::map<std::string, Threshold> m_thresholds;
  std::vector<Table> m_tables;
  std::vector<Dispatcher> m_dispatchers;
  // What the lines being read belong to.
  enum { kNothing, kTable, kDispatcher } m_reading = kNothing;
  std::vector<std::string> m_faults;
};

void Compiler::ReadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Complain(path, "cannot read");
    return;
  }
  m_reading = kNothing;
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    const std::string text = Trim(raw);
    if (text.empty() || text[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(number);
    const std::vector<std::string> words = Words(text);
    if (words[0] == "threshold") {
      ReadThreshold(where, text);
    } else if (words[0] == "table") {
      ReadTableHeader(where, text);
    } else if (words[0] == "dispatch") {
      ReadDispatchHeader(where, text);
    } else if (text[0] == '|' && m_reading == kTable) {
      ReadRow(where, text);
    } else if (text.rfind("LINE_", 0) == 0 && m_reading == kDispatcher) {
      ReadKeys(where, text);
    } else {
      Complain(where, "\"" + text + "\" is not a threshold, a table, a row, a dispatcher or a key of one");
    }
  }
}

void Compiler::ReadThreshold(const std::string& where, const std::string& text) {
  const size_t colon = text.find(':');
  const std::vector<std::string> head = Words(text.substr(0, colon));
  const std::vector<std::string> values = colon == std::string::npos ? std::vector<std::string>()
                                                                     : Words(text.substr(colon + 1));
  Threshold th;
  bool good = head.size() == 2 && values.size() == 4;
  for (size_t v = 0; good && v < 4; ++v) {
    if (values[v] == "none") th.none[v] = true;
    else if (!values[v].empty() && values[v].find_first_not_of("0123456789") == std::string::npos)
      th.value[v] = std::stoi(values[v]);
    else good = false;
  }
  if (!good) {
    Complain(where, "a threshold reads \"threshold NAME: NEITHER WE-ONLY THEY-ONLY BOTH\" (numbers or none)");
    return;
  }
  m_thresholds[head[1]] = th;
  m_reading = kNothing;
}

// "table NAME: 18 rows", or "table NAME: 5 rows, merged A X=D, B X=H" with
// the members A and B, whose rows are those that name them; a member may bind
// several names ("J1=H J2=none"), and a row that uses one bound to none is
// not one of its rows.
void Compiler::ReadTableHeader(const std::string& where, const std::string& text) {
  m_reading = kNothing;
  const size_t comma = text.find(',');
  const std::vector<std::string> words = Words(text.substr(0, comma));
  if (words.size() != 4 || words[1].size() < 2 || words[1].back() != ':' || words[3] != "rows" ||
      words[2].find_first_not_of("0123456789") != std::string::npos) {
    Complain(where, "a table begins \"table NAME: N rows\" (then \", merged A X=D, B X=H\")");
    return;
  }
  Table table;
  table.name = words[1].substr(0, words[1].size() - 1);
  table.where = where;
  table.stated = std::stoi(words[2]);
  if (comma != std::string::npos) {
    std::vector<std::string> members = Split(text.substr(comma + 1), ',');
    const std::vector<std::string> first = Words(members.empty() ? "" : members[0]);
    if (first.size() < 2 || first[0] != "merged") {
      Complain(where, "a merged table's header goes on \", merged A X=D, B X=H\"");
      return;
    }
    members[0] = members[0].substr(members[0].find("merged") + 6);
    for (const std::string& member : members) {
      const std::vector<std::string> w = Words(member);
      std::map<std::string, std::string> binding;
      for (size_t i = 1; i < w.size(); ++i) {
        const size_t equals = w[i].find('=');
        const std::string suit = equals == std::string::npos ? "" : w[i].substr(equals + 1);
        if (equals == 0 || equals == std::string::npos ||
            !(suit == "none" || (suit.size() == 1 && bridgetext::kStrains.find(suit[0]) < 4))) {
          Complain(where, "\"" + w[i] + "\" binds no name to a suit (X=D, J1=H, N2=none)");
          return;
        }
        binding[w[i].substr(0, equals)] = suit;
      }
      if (w.empty()) continue;
      table.members.push_back(w[0]);
      table.bindings.push_back(binding);
      Table part;
      part.name = w[0];
      part.where = where;
      part.stated = -1;
      m_tables.push_back(part);
    }
  }
  m_tables.push_back(table);
  m_reading = kTable;
}

void Compiler::ReadRow(const std::string& where, const std::string& text) {
  Table& table = m_tables.back();
  std::vector<std::string> cells = Split(text, '|');
  // "| 1 | a | b |" splits into "", "1", "a", "b".
  if (!cells.empty() && cells.front().empty()) cells.erase(cells.begin());
  if (!cells.empty() && cells.back().empty()) cells.pop_back();
  const size_t width = table.members.empty() ? 3 : 4;
  if (cells.size() != width || cells[0].empty() || cells[0].find_first_not_of("0123456789") != std::string::npos ||
      cells[0].size() > 4) {
    Complain(where, width == 3 ? "a row reads \"| NUMBER | CONDITION | CALL |\""
                               : "a merged table's row reads \"| NUMBER | CONDITION | CALL | MEMBERS |\"");
    return;
  }
  const int number = std::stoi(cells[0]);
  if (number != table.lastNumber + 1) Complain(where, "row " + cells[0] + " does not follow row " +
                                                          std::to_string(table.lastNumber));
  table.lastNumber = number;
  std::string why;
  if (table.members.empty()) {
    if (!ReadRowOf(table, number, table.stated, cells[1], cells[2], why)) Complain(where, why);
    return;
  }
  table.rows.emplace_back();  // counted here, compiled in its members
  const std::string merged = table.name;
  // Members are named in full or without the merged table's own prefix
  // ("1CPa" in 1H-C for the member 1H-1CPa), apart by commas or spaces.
  const std::string prefix = merged.substr(0, merged.find('-') + 1);
  auto memberNamed = [&](const std::string& name) {
    auto member = std::find(table.members.begin(), table.members.end(), name);
    if (member == table.members.end() && !prefix.empty())
      member = std::find(table.members.begin(), table.members.end(), prefix + name);
    return member;
  };
  // The clauses of the call cell that end "for A B" hold in those members
  // only: each clause without that ending, and the members it holds in (all
  // when it names none).
  std::vector<std::pair<std::string, std::set<std::string>>> clauses;
  bool namesMembers = false;
  for (const std::string& clause : Split(WithoutNotes(cells[2]), ';')) {
    std::vector<std::string> named;
    std::string head;
    if (!MembersNamed(clause, named, head)) {
      clauses.push_back({clause, std::set<std::string>(table.members.begin(), table.members.end())});
      continue;
    }
    namesMembers = true;
    if (clause.find(" gets plausibility ") == std::string::npos || named.empty())
      Complain(where, "only a lesser mark names the members it holds for (\"2H gets plausibility 2 for 1CPa 1DPa\")");
    clauses.push_back({head, {}});
    for (const std::string& n : named) {
      if (memberNamed(n) == table.members.end()) Complain(where, "\"" + n + "\" is not a member of " + merged);
      else clauses.back().second.insert(*memberNamed(n));
    }
  }
  std::string list = cells[3];
  std::replace(list.begin(), list.end(), ',', ' ');
  for (const std::string& listed : Words(list)) {
    const auto member = memberNamed(listed);
    if (member == table.members.end()) {
      Complain(where, "\"" + listed + "\" is not a member of " + merged);
      continue;
    }
    const std::string& name = *member;
    std::string cell = cells[2];
    if (namesMembers) {
      cell.clear();
      for (const auto& [clause, holds] : clauses)
        if (holds.count(name)) cell += (cell.empty() ? "" : "; ") + clause;
    }
    const std::map<std::string, std::string> binding =
        table.bindings[static_cast<size_t>(member - table.members.begin())];
    // The members stand just before their merged table.
    auto part = std::find_if(m_tables.begin(), m_tables.end(), [&](const Table& t) { return t.name == name; });
    bool none = false;
    const std::string condition = Bind(cells[1], binding, none), call = Bind(cell, binding, none);
    if (!none && !ReadRowOf(*part, number, table.stated, condition, call, why)) Complain(where, why);
  }
}

bool Compiler::ReadRowOf(Table& table, int number, int last, const std::string& conditionText,
                         const std::string& call, std::string& why) {
  Row row;
  row.number = number;
  Condition condition;
  ConditionReader reader(conditionText, m_thresholds);
  if (!reader.Read(condition, why) || !ReadCallCell(call, row, why)) return false;
  for (int goOn : row.goOn) {
    if (goOn != 0 && (goOn <= number || goOn > last)) {
      why = "row " + std::to_string(number) + " goes on from row " + std::to_string(goOn) +
            ", which is not a later row of its table";
      return false;
    }
  }
  for (auto& clause : row.clauses) clause.first = And(condition, clause.first);
  table.endsOtherwise = conditionText == "otherwise";
  table.rows.push_back(row);
  return true;
}

// "3S", "Pass + flag", "3H when ourPart > 0, otherwise 4H",
// "3C if ourPart >= 40; 4C if ourPart 20-39; else 5C", "Pass with 3S at 2",
// "2NT; Pass gets plausibility 2 when HCP = 8", "2S, and Pass gets
// plausibility 1", "4H gets plausibility 1; goes on from row 7".
bool Compiler::ReadCallCell(const std::string& text, Row& row, std::string& why) const {
  std::string cell = WithoutNotes(text);
  for (size_t at; (at = cell.find(", otherwise")) != std::string::npos;) cell.replace(at, 1, ";");
  std::vector<std::string> clauses = Split(cell, ';');
  const bool flagAll = clauses.size() > 1 && Trim(clauses.back()) == "+ flag";
  if (flagAll) clauses.pop_back();
  // "goes on" or "goes on from row 12" ends a row that chooses no call.
  bool goesOn = false;
  int goOnRow = 0;
  if (!clauses.empty()) {
    const std::vector<std::string> w = Words(clauses.back());
    goesOn = w.size() >= 2 && w[0] == "goes" && w[1] == "on";
    const bool fromRow = w.size() == 5 && w[2] == "from" && w[3] == "row" && !w[4].empty() && w[4].size() <= 4 &&
                         w[4].find_first_not_of("0123456789") == std::string::npos;
    if (goesOn && w.size() != 2 && !fromRow) {
      why = "a row goes on with \"goes on\" or \"goes on from row N\"";
      return false;
    }
    if (fromRow) goOnRow = std::stoi(w[4]);
    if (goesOn) clauses.pop_back();
  }
  std::vector<std::pair<int, int>> always;                      // marks whenever the row holds
  std::vector<std::pair<Condition, std::pair<int, int>>> given;  // marks with their own condition
  Row chosen;                                                    // the clauses that choose a call
  bool unconditional = false;
  for (size_t i = 0; i < clauses.size(); ++i) {
    std::vector<std::string> w = Words(clauses[i]);
    if (!w.empty() && w[0] == "goes") {
      why = "\"" + clauses[i] + "\": only the last clause of a cell goes on";
      return false;
    }
    // "4H gets plausibility 1", "... when HCP = 8", or "Pass, and 4S gets
    // plausibility 1": a lesser mark, after the call the row chooses.
    if (clauses[i].find(" gets plausibility ") != std::string::npos) {
      std::string marking = clauses[i];
      std::replace(marking.begin(), marking.end(), ',', ' ');
      w = Words(marking);
      std::string call;
      if (w.size() > 2 && w[1] == "and") {
        call = w[0];
        w.erase(w.begin(), w.begin() + 2);
      }
      if (std::find(w.begin(), w.end(), "for") != w.end()) {
        why = "\"" + clauses[i] + "\": only a merged table's row names the members a mark holds for";
        return false;
      }
      const bool when = w.size() > 5 && (w[4] == "when" || w[4] == "if");
      if (w.size() < 4 || (w.size() > 4 && !when) || w[1] != "gets" || w[2] != "plausibility" ||
          (w[3] != "1" && w[3] != "2") || AnyCallCode(w[0]) < 0) {
        why = "\"" + clauses[i] + "\": a lesser mark reads \"4H gets plausibility 1\" (or 2), then \"when CONDITION\"";
        return false;
      }
      const std::pair<int, int> mark = {AnyCallCode(w[0]), w[3][0] - '0'};
      if (when) {
        std::string rest;
        for (auto it = w.begin() + 5; it != w.end(); ++it) rest += *it + " ";
        Condition condition;
        ConditionReader reader(rest, m_thresholds);
        if (!reader.Read(condition, why)) return false;
        given.push_back({condition, mark});
      } else {
        always.push_back(mark);
      }
      if (call.empty()) continue;
      w = {call};
    }
    if (unconditional) {
      why = "only the last clause of a call cell holds without a condition";
      return false;
    }
    Condition condition = kAlways;
    if (!w.empty() && (w[0] == "otherwise" || w[0] == "else")) w.erase(w.begin());
    const auto when = std::find_if(w.begin(), w.end(), [](const std::string& s) { return s == "when" || s == "if"; });
    if (when != w.end()) {
      std::string rest;
      for (auto it = when + 1; it != w.end(); ++it) rest += *it + " ";
      ConditionReader reader(rest, m_thresholds);
      if (!reader.Read(condition, why)) return false;
      w.erase(when, w.end());
    } else {
      unconditional = true;
    }
    // "Pass with 3S at 2": a lesser mark for another call.
    std::vector<std::pair<int, int>> marks;
    while (w.size() >= 5 && w[w.size() - 4] == "with" && w[w.size() - 2] == "at" &&
           (w.back() == "1" || w.back() == "2")) {
      const std::string other = w[w.size() - 3];
      const int otherCode = AnyCallCode(other);
      if (otherCode < 0) {
        why = "\"" + other + "\" names no call to give a lesser mark";
        return false;
      }
      marks.insert(marks.begin(), {otherCode, std::stoi(w.back())});
      w.resize(w.size() - 4);
    }
    const bool flag = w.size() == 3 && w[1] == "+" && w[2] == "flag";
    if (flag) w.resize(1);
    const int code = w.size() == 1 ? AnyCallCode(w[0]) : -1;
    if (code < 0) {
      why = "\"" + clauses[i] + "\" names no call (1C .. 7N, Pass, Double, Redouble, then \"+ flag\" or "
            "\"when CONDITION\")";
      return false;
    }
    chosen.clauses.push_back({condition, code});
    chosen.flags.push_back(flag || flagAll);
    chosen.marks.push_back(marks);
  }
  if (goesOn && (!chosen.clauses.empty() || flagAll)) {
    why = "a row that goes on chooses no call and sets no flag";
    return false;
  }
  if (!goesOn && chosen.clauses.empty()) {
    why = "a row that chooses no call ends \"goes on\" or \"goes on from row N\"";
    return false;
  }
  // The marks with a condition come first, each a clause that chooses nothing
  // and lets the row go on; the call chosen after them overrides them.
  for (const auto& [condition, mark] : given) {
    row.clauses.push_back({condition, -1});
    row.flags.push_back(false);
    row.marks.push_back({mark});
    row.goOn.push_back(0);
  }
  if (goesOn) {
    row.clauses.push_back({kAlways, -1});
    row.flags.push_back(false);
    row.marks.push_back(always);
    row.goOn.push_back(goOnRow);
    return true;
  }
  for (size_t c = 0; c < chosen.clauses.size(); ++c) {
    row.clauses.push_back(chosen.clauses[c]);
    row.flags.push_back(chosen.flags[c]);
    std::vector<std::pair<int, int>> marks = always;
    marks.insert(marks.end(), chosen.marks[c].begin(), chosen.marks[c].end());
    row.marks.push_back(marks);
    row.goOn.push_back(0);
  }
  return true;
}

void Compiler::ReadDispatchHeader(const std::string& where, const std::string& text) {
  m_reading = kNothing;
  // "dispatch NAME by their line: 12 lines, otherwise pass"
  const size_t colon = text.find(':');
  const std::vector<std::string> head = Words(text.substr(0, colon));
  const std::vector<std::string> tail =
      colon == std::string::npos ? std::vector<std::string>() : Words(text.substr(colon + 1));
  const bool good = head.size() == 5 && head[2] == "by" && (head[3] == "our" || head[3] == "their") &&
                    head[4] == "line" && tail.size() == 4 && tail[1] == "lines," && tail[2] == "otherwise" &&
                    (tail[3] == "pass" || tail[3] == "decline") &&
                    tail[0].find_first_not_of("0123456789") == std::string::npos;
  if (!good) {
    Complain(where, "a dispatcher begins \"dispatch NAME by our|their line: N lines, otherwise pass|decline\"");
    return;
  }
  Dispatcher d;
  d.name = head[1];
  d.where = where;
  d.byOurLine = head[3] == "our";
  d.stated = std::stoi(tail[0]);
  d.otherwise = tail[3];
  m_dispatchers.push_back(d);
  m_reading = kDispatcher;
}

void Compiler::ReadKeys(const std::string& where, const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) {
    Complain(where, "a key reads \"LINE_..., LINE_...: TARGET\"");
    return;
  }
  const std::string target = Trim(text.substr(colon + 1));
  for (const std::string& name : Split(text.substr(0, colon), ',')) {
    Key key;
    std::string why;
    if (!bridgetext::EncodeLineName(name, key.code, why)) {
      Complain(where, name + ": " + why);
      continue;
    }
    key.name = name;
    key.target = target;
    key.where = where;
    m_dispatchers.back().keys.push_back(key);
  }
}

bool Compiler::Finish(const std::string& out) {
  std::map<std::string, int> tableIndex, dispatcherIndex;
  // A merged table is compiled as its members; only the names of those
  // that are compiled can be keys' targets.
  std::set<std::string> names;
  int compiled = 0;
  for (const Table& t : m_tables) {
    if (!names.insert(t.name).second) Complain(t.where, "the table " + t.name + " is given twice");
    if (t.members.empty()) tableIndex[t.name] = compiled++;
    if (t.stated >= 0 && (static_cast<int>(t.rows.size()) != t.stated || t.lastNumber != t.stated))
      Complain(t.where, "the table " + t.name + " has " + std::to_string(t.rows.size()) + " rows; its header says " +
                            std::to_string(t.stated));
    if (!t.endsOtherwise && t.members.empty())
      Complain(t.where, "the table " + t.name + " does not end with an \"otherwise\" row");
  }
  // The three the frame enters by come first, in this order.
  const char* const roots[] = {"over-opening", "after-our-pass", "contested"};
  std::stable_sort(m_dispatchers.begin(), m_dispatchers.end(), [&](const Dispatcher& a, const Dispatcher& b) {
    auto rank = [&](const Dispatcher& d) {
      return static_cast<int>(std::find(std::begin(roots), std::end(roots), d.name) - std::begin(roots));
    };
    return rank(a) < rank(b);
  });
  for (size_t i = 0; i < m_dispatchers.size(); ++i)
    if (!dispatcherIndex.emplace(m_dispatchers[i].name, static_cast<int>(i)).second)
      Complain(m_dispatchers[i].where, "the dispatcher " + m_dispatchers[i].name + " is given twice");
  for (size_t i = 0; i < 3; ++i)
    if (i >= m_dispatchers.size() || m_dispatchers[i].name != roots[i])
      Complain("contested", std::string("no dispatcher ") + roots[i]);

  std::string entries, dispatchers;
  int nEntries = 0;
  char line[300];
  for (Dispatcher& d : m_dispatchers) {
    if (static_cast<int>(d.keys.size()) != d.stated)
      Complain(d.where, "the dispatcher " + d.name + " lists " + std::to_string(d.keys.size()) +
                            " lines; its header says " + std::to_string(d.stated));
    std::sort(d.keys.begin(), d.keys.end(), [](const Key& a, const Key& b) { return a.code < b.code; });
    for (size_t k = 0; k + 1 < d.keys.size(); ++k)
      if (d.keys[k].code == d.keys[k + 1].code)
        Complain(d.keys[k + 1].where, d.keys[k + 1].name + " is a key of " + d.name + " already at " + d.keys[k].where);
    std::snprintf(line, sizeof line, "    {\"%s\", BridgeAIContestedKey::%s, BridgeAIContestedAction::%s, %d, %zu},\n",
                  d.name.c_str(), d.byOurLine ? "OurLine" : "TheirLine", d.otherwise == "pass" ? "Pass" : "Decline",
                  nEntries, d.keys.size());
    dispatchers += line;
    for (const Key& k : d.keys) {
      std::string action;
      int target = 0;
      const std::vector<std::string> w = Words(k.target);
      if (k.target == "pass") {
        action = "Pass";
      } else if (k.target == "decline") {
        action = "Decline";
      } else if (w.size() == 2 && w[0] == "dispatch" && dispatcherIndex.count(w[1])) {
        action = "Dispatch";
        target = dispatcherIndex.at(w[1]);
      } else if (w.size() == 1 && tableIndex.count(w[0])) {
        action = "Rule";
        target = tableIndex.at(w[0]);
      } else {
        Complain(k.where, "\"" + k.target + "\" is no table, \"dispatch\" of no dispatcher, nor pass or decline");
        continue;
      }
      std::snprintf(line, sizeof line, "    {static_cast<int32_t>(0x%Xu), BridgeAIContestedAction::%s, %d},  // %s\n",
                    static_cast<unsigned>(k.code), action.c_str(), target, k.name.c_str());
      entries += line;
      ++nEntries;
    }
  }

  std::string tables, steps, tests, marks;
  int nSteps = 0, nTests = 0, nMarks = 0;
  for (const Table& t : m_tables) {
    if (!t.members.empty()) continue;
    const int first = nSteps;
    // Where each row's steps begin, for the rows that go on at a later row.
    std::vector<std::pair<int, int>> starts;  // row number, first step
    int count = 0;
    for (const Row& row : t.rows) {
      starts.push_back({row.number, count});
      for (const auto& clause : row.clauses) count += static_cast<int>(clause.first.size());
    }
    auto startOf = [&](int number) {
      for (const auto& [n, start] : starts)
        if (n >= number) return start;
      return count;  // past the last row: the rule ends and passes
    };
    for (const Row& row : t.rows) {
      for (size_t c = 0; c < row.clauses.size(); ++c) {
        for (const Conjunction& conjunction : row.clauses[c].first) {
          const int next = nSteps - first + 1;
          const int goOn = row.goOn[c] == 0 ? next : startOf(row.goOn[c]);
          std::snprintf(line, sizeof line, "    {%d, %zu, %d, %zu, %d, %s, %d, %d},\n", nTests, conjunction.size(),
                        nMarks, row.marks[c].size(), row.clauses[c].second, row.flags[c] ? "true" : "false", next,
                        goOn);
          steps += line;
          for (const auto& [code, mark] : row.marks[c]) {
            std::snprintf(line, sizeof line, "    {%d, %d},\n", code, mark);
            marks += line;
            ++nMarks;
          }
          ++nSteps;
          for (const Test& test : conjunction) {
            std::snprintf(line, sizeof line, "    {BridgeAIRuleTerm::%s, %d, %d, %d},\n", test.term.c_str(),
                          test.suit, test.low, test.high);
            tests += line;
            ++nTests;
          }
        }
      }
    }
    std::snprintf(line, sizeof line, "    {\"%s\", %d, %d, %d},\n", t.name.c_str(), first, nSteps - first,
                  static_cast<int>(t.rows.size()));
    tables += line;
  }
  if (nSteps > 65535 || nTests > 65535 || nEntries > 65535 || nMarks > 65535)
    Complain("contested", "the tables outgrow their 16-bit indexes");
  if (!m_faults.empty()) {
    for (const std::string& f : m_faults) std::fprintf(stderr, "%s\n", f.c_str());
    return false;
  }
  std::string text =
      "// Made by pellor-bridgegen from data/card-games/bridge/contested/: the\n"
      "// dispatchers, their keys sorted by line code, and the rule tables' steps.\n"
      "#include \"Card/bridge/bridgeaicontestedtables.h\"\n\nnamespace bridgeaicontested {\nnamespace {\n\n";
  auto array = [&](const char* type, const char* name, const std::string& body, const char* empty) {
    text += bridgetext::CppArray(type, name, body, empty);
  };
  array("BridgeAIContestedDispatcher", "kDispatchers", dispatchers,
        "    {\"\", BridgeAIContestedKey::OurLine, BridgeAIContestedAction::Decline, 0, 0},\n");
  array("BridgeAIContestedEntry", "kEntries", entries, "    {0, BridgeAIContestedAction::Decline, 0},\n");
  array("BridgeAIContestedTable", "kTables", tables, "    {\"\", 0, 0, 0},\n");
  array("BridgeAIRuleStep", "kSteps", steps, "    {0, 0, 0, 0, -1, false, 0, 0},\n");
  array("BridgeAIRuleTest", "kTests", tests, "    {BridgeAIRuleTerm::HighCardPoints, 0, 0, 0},\n");
  array("BridgeAIRuleMark", "kMarks", marks, "    {0, 0},\n");
  text += "\n}  // namespace\n\n";
  auto span = [&](const char* type, const char* function, const char* name, size_t count) {
    text += bridgetext::CppSpan(type, function, name, count);
  };
  span("BridgeAIContestedDispatcher", "Dispatchers", "kDispatchers", m_dispatchers.size());
  span("BridgeAIContestedEntry", "Entries", "kEntries", static_cast<size_t>(nEntries));
  span("BridgeAIContestedTable", "Tables", "kTables", static_cast<size_t>(compiled));
  span("BridgeAIRuleStep", "Steps", "kSteps", static_cast<size_t>(nSteps));
  span("BridgeAIRuleTest", "Tests", "kTests", static_cast<size_t>(nTests));
  span("BridgeAIRuleMark", "Marks", "kMarks", static_cast<size_t>(nMarks));
  text += "\n}  // namespace bridgeaicontested\n";
  return WriteFileAtomically(out, text);
}

}  // namespace

int CompileContested(const std::string& out, const std::vector<std::string>& files) {
  Compiler compiler;
  for (const std::string& file : files) compiler.ReadFile(file);
  return compiler.Finish(out) ? 0 : 1;
}
