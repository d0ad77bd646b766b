// Compiles the uncontested bidding rules from their text into the dispatch
// tables and step tables of bridgeaistandardtables.h.
//
// Files, any number, told apart by what their lines hold:
//   counts    "counts TABLE KEYS RULES SLAM PASS FAMILIES" for the tables
//             major (1H, 1S), minor (1C, 1D) and higher (every other first
//             call): the totals the tables must come to.
//   slam      "4N 1C 2N = C": a four-notrump ask line, our calls before the
//             ask and the agreed denomination; "= D if 5" the suit when the
//             asker holds five of it, else notrump; "4C 1N = long suit" a
//             four-club ask line with the six-card-suit test.
//   pass      "1C 1D 1H: 2D, 4H" the pass entries 1C 1D 1H 2D and 1C 1D 1H
//             4H; "4H" alone the pass entry 4H.
//   rules     a block per line: "LINE_1C1D" and its numbered steps, or
//             "family M O" with member lines "LINE_1H1S2C: C D" and the
//             steps once, the letters standing for the members' suits. A
//             block without steps is a rule not written yet: it passes.
// A step: "2.1. HCP >= 13, len(S) 4..5, balanced: 1S:2, bid 1N, settled";
// "2. HCP <= 6, len(C) >= 7:" tests the steps 2.1, 2.2 ... under it;
// "2.1. vul: 5C:1, go on with 3" marks and goes on at step 3.
// The build fails, naming file and line, on anything it cannot read, on a
// key given twice and on a table whose totals differ from its counts.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/bridgegen/bridgetext.h"
#include "tools/common/filewrite.h"

namespace {

// Faults are collected and not thrown, so one run can report many of them. The place is a file, a
// file with its line number, or the name of a table; Finish prints the list and writes no output
// while it holds anything.
struct Fault {
  std::string where;
  std::string why;
};

using bridgetext::CallCode;
using bridgetext::kStrains;
using bridgetext::Split;
using bridgetext::Trim;
using bridgetext::Words;

// The line code of bids written "1C 1D 2N"; false when one is no bid, is
// not above the side's previous bid, or the line needs a ninth digit.
bool EncodeCalls(const std::vector<std::string>& calls, int32_t& code, int& firstCall) {
  // Bids are numbered from 1 in steps of five strains, C D H S N. So 2N is call 10: (10 - 1) / 5 +
  // 1 is level 2 and (10 - 1) % 5 + 1 is strain 5. A code of 0 or below is no bid and ends the
  // line here.
  BridgeAILineBuilder line;
  firstCall = -1;
  for (const std::string& word : calls) {
    const int call = CallCode(word);
    if (call <= 0) return false;
    const int level = (call - 1) / 5 + 1;
    const int strain = (call - 1) % 5 + 1;
    if (!line.IsAboveOwnPreviousBid(level, strain)) return false;
    line.AddBid(level, strain);
    if (firstCall < 0) firstCall = call;
  }
  // Checked after the loop because the builder can only judge the length of the line once every
  // bid is in it. On a false return the code is left as the caller set it.
  if (calls.empty() || !line.IsEncodable()) return false;
  code = line.GetLineCode();
  return true;
}

// "LINE_1C1D2N" as its calls.
bool CallsOfName(const std::string& name, std::vector<std::string>& calls) {
  // The prefix takes five characters and each call two: "LINE_1C1D2N" leaves six, cut at 5, 7 and
  // 9 into three calls. The calls are appended, so the caller passes an empty vector. Whether the
  // pieces are bids is left to EncodeCalls.
  if (name.rfind("LINE_", 0) != 0 || name.size() < 7 || (name.size() - 5) % 2 != 0) return false;
  for (size_t i = 5; i < name.size(); i += 2) calls.push_back(name.substr(i, 2));
  return true;
}

// The order matches kTableNames and the array names in Finish. The last value is the number of
// tables and also stands for "no such table" in ReadCounts.
enum Table { kMajor, kMinor, kHigher, kTables };
const char* const kTableNames[kTables] = {"major", "minor", "higher"};

// Expects the first call that a successful EncodeCalls gave. Calls 1 to 4 are the one-level suits,
// so 1N, call 5, is the lowest that falls to the higher table.
Table TableOf(int firstCall) {
  if (firstCall == 3 || firstCall == 4) return kMajor;
  if (firstCall == 1 || firstCall == 2) return kMinor;
  return kHigher;
}

// Entry kinds as the header names them.
const char* const kRule = "Rule";
// Finish counts an entry of any kind other than these two as a slam entry, so a further kind needs
// its own count there.
const char* const kPass = "Pass";

// The kind and the agreed test are pasted into the output as enumerator names, so their spelling
// must match the header's. The agreed denomination and the answer run from 1 for clubs to 5 for
// notrump, with 0 for none. The rule is an index into m_rules and has meaning for rule entries
// only.
struct Entry {
  int32_t code = 0;
  std::string kind;
  std::string agreedTest = "Fixed";
  int agreed = 0;
  int agreedLength = 0;
  int answer = 0;
  int rule = 0;
  std::string where;
};

struct Counts {
  int keys = 0, rules = 0, slam = 0, pass = 0, families = 0;
  bool given = false;
};

// Every test comes down to a closed range: the term's value must lie in low..high. The suit counts
// from 0 for clubs, unlike the agreed denomination of an entry, which counts from 1.
struct Test {
  std::string term;
  int suit = 0;
  int low = 0;
  int high = 0;
};

// A bid of -1 means that the step makes no call, while 0 is a pass. A mark pairs a call code with
// 1 or 2, so "1S:2" is the pair 4 and 2.
struct Step {
  std::vector<int> number;  // 2.1 is {2, 1}
  std::vector<Test> tests;
  std::vector<std::pair<int, int>> marks;
  int bid = -1;
  bool settled = false;
  std::vector<int> goOn;  // the step to go on with, when not the next
};

struct Rule {
  std::string name;
  int32_t code = 0;
  std::vector<Step> steps;
};

// ReadFile runs once for each input and adds to the same tables; Finish comes after the last one,
// checks the whole and writes it. Rules, steps, tests and marks are held nested here and flattened
// into index-linked arrays only in Finish.
class Compiler {
 public:
  void ReadFile(const std::string& path);
  bool Finish(const std::string& out);

 private:
  void Complain(const std::string& where, const std::string& why) { m_faults.push_back({where, why}); }
  void AddEntry(Table table, Entry entry);
  void ReadCounts(const std::string& where, const std::vector<std::string>& words);
  void ReadSlam(const std::string& where, const std::string& text);
  void ReadPass(const std::string& where, const std::string& text);
  void StartRules(const std::string& where, const std::vector<std::string>& names,
                  const std::vector<std::map<char, char>>& letters);
  void ReadStep(const std::string& where, const std::string& text);
  bool ParseStep(const std::string& text, const std::map<char, char>& letters, Step& step, std::string& why) const;
  bool ParseTest(const std::string& text, const std::map<char, char>& letters, Test& test, std::string& why) const;

  std::vector<Entry> m_entries[kTables];
  Counts m_counts[kTables];
  int m_families[kTables] = {};
  // One map serves all three tables and all files, and remembers where each key was first given so
  // that a duplicate can name both places.
  std::map<int32_t, std::string> m_keys;
  // Entries refer to rules by their position here, so rules are only ever added at the end.
  std::vector<Rule> m_rules;
  // The block being read: its rules and each one's letters.
  std::vector<size_t> m_block;
  std::vector<std::map<char, char>> m_blockLetters;
  // The letters of the last "family" line, in order. A member's suits are matched to them by
  // position, and a rule line without a colon clears them.
  std::vector<std::string> m_familyLetters;
  std::vector<Fault> m_faults;
};

void Compiler::AddEntry(Table table, Entry entry) {
  // emplace leaves an existing key alone, so the first entry stays and the later one is reported
  // and dropped.
  const auto [it, fresh] = m_keys.emplace(entry.code, entry.where);
  if (!fresh) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(entry.code));
    Complain(entry.where, std::string("the key ") + hex + " is already an entry at " + it->second);
    return;
  }
  m_entries[table].push_back(entry);
}

void Compiler::ReadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Complain(path, "cannot read");
    return;
  }
  // Steps at the head of a file must not join the last rule of the file read before it.
  m_block.clear();
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    const std::string text = Trim(raw);
    if (text.empty() || text[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(number);
    const std::vector<std::string> words = Words(text);
    if (words[0] == "counts") {
      ReadCounts(where, words);
    } else if (words[0] == "4N" || words[0] == "4C") {
      ReadSlam(where, text);
    } else if (words[0] == "family") {
      m_familyLetters.assign(words.begin() + 1, words.end());
      m_block.clear();
      m_blockLetters.clear();
      if (m_familyLetters.empty()) Complain(where, "a family names its letters");
    } else if (text.rfind("LINE_", 0) == 0) {
      // The colon tells the two kinds of rule line apart: without one it is a rule of its own and
      // ends any family, with one it is a member of the family being read.
      const size_t colon = text.find(':');
      if (colon == std::string::npos) {
        m_familyLetters.clear();
        m_block.clear();
        m_blockLetters.clear();
        StartRules(where, {text}, {{}});
        continue;
      }
      // A member of the family being read, with its suits.
      const std::vector<std::string> suits = Words(text.substr(colon + 1));
      std::map<char, char> letters;
      bool good = suits.size() == m_familyLetters.size();
      for (size_t i = 0; good && i < suits.size(); ++i) {
        // With "family M O", the member "LINE_1H1S2C: C D" maps M to C and O to D. A find result
        // below 4 admits the four suits and shuts out both notrump and unknown letters, whose
        // result is npos.
        good = suits[i].size() == 1 && kStrains.find(suits[i][0]) < 4 && m_familyLetters[i].size() == 1;
        if (good) letters[m_familyLetters[i][0]] = suits[i][0];
      }
      if (!good) {
        Complain(where, "a family member gives one suit (C, D, H or S) for each of the family's letters");
        continue;
      }
      // ReadStep gives a step to the rules already in the block, so a member added later would
      // lack the steps before it.
      if (!m_block.empty() && !m_rules[m_block.back()].steps.empty()) {
        Complain(where, "a family's members come before its steps");
        continue;
      }
      StartRules(where, {Trim(text.substr(0, colon))}, {letters});
    } else if (text[0] >= '0' && text[0] <= '9' && text.find(". ") != std::string::npos &&
               text.find(':') > text.find(". ") && !m_block.empty()) {
      // A pass entry such as "1C 1D 1H: 2D, 4H" also starts with a digit, but has no full stop
      // followed by a space. A step without any colon, like "3. Pass", still gets here because
      // npos is greater than every position.
      ReadStep(where, text);
    } else {
      ReadPass(where, text);
    }
  }
}

void Compiler::ReadCounts(const std::string& where, const std::vector<std::string>& words) {
  const int table = words.size() == 7 ? static_cast<int>(std::find(kTableNames, kTableNames + kTables, words[1]) - kTableNames)
                                      : kTables;
  // std::find gives the end of the names, which is kTables, for an unknown table; a line without
  // exactly seven words is given the same value.
  if (table == kTables) {
    Complain(where, "counts reads \"counts major|minor|higher KEYS RULES SLAM PASS FAMILIES\"");
    return;
  }
  Counts& c = m_counts[table];
  // std::stoi throws on a word that does not start with a number. The counts are assigned only
  // when all five have been converted, so a bad line does not mark them as given.
  try {
    c = {std::stoi(words[2]), std::stoi(words[3]), std::stoi(words[4]), std::stoi(words[5]), std::stoi(words[6]), true};
  } catch (...) {
    Complain(where, "counts are numbers");
  }
}

// One ask line makes 25 entries: the answer to the ace ask, then for each of four ace answers the
// asker's decision, the answer to a king ask and four decisions after it, 1 + 4 * (1 + 1 + 4). All
// share the agreed denomination and go to the table of the first call.
void Compiler::ReadSlam(const std::string& where, const std::string& text) {
  const size_t equals = text.find('=');
  if (equals == std::string::npos) {
    Complain(where, "an ask line reads \"4N CALLS = SUIT\"");
    return;
  }
  const std::vector<std::string> head = Words(text.substr(0, equals));
  const std::vector<std::string> agreed = Words(text.substr(equals + 1));
  const bool fourClubs = head[0] == "4C";
  Entry base;
  base.where = where;
  if (agreed.size() == 1 && agreed[0].size() == 1 && kStrains.find(agreed[0][0]) != std::string::npos) {
    base.agreed = static_cast<int>(kStrains.find(agreed[0][0])) + 1;
  } else if (agreed.size() == 3 && agreed[1] == "if" && agreed[0].size() == 1 && kStrains.find(agreed[0][0]) < 4 &&
             agreed[2].size() == 1 && agreed[2][0] >= '1' && agreed[2][0] <= '9') {
    base.agreedTest = "SuitLength";
    base.agreed = static_cast<int>(kStrains.find(agreed[0][0])) + 1;
    base.agreedLength = agreed[2][0] - '0';
  } else if (agreed.size() == 2 && agreed[0] == "long" && agreed[1] == "suit" && fourClubs) {
    // No denomination is stored for this test, so the agreed field stays 0.
    base.agreedTest = "LongSuit";
  } else {
    Complain(where, "the agreed denomination is C, D, H, S or N, \"SUIT if CARDS\", or \"long suit\" after 4C");
    return;
  }
  std::vector<std::string> calls(head.begin() + 1, head.end());
  int32_t code = 0;
  int first = 0;
  calls.push_back(head[0]);
  if (head.size() < 2 || !EncodeCalls(calls, code, first)) {
    Complain(where, "the ask line is not a line of bids");
    return;
  }
  const Table table = TableOf(first);
  ++m_families[table];
  // The ask, the four ace answers, the king ask after each, and the four
  // king answers after each king ask.
  const char* const aceAnswers[] = {"5C", "5D", "5H", "5S", "4D", "4H", "4S", "4N"};
  // In both arrays the first four answers belong to the 4N ask and the last four to 4C, which is
  // why the loops add 4 for four clubs. Each answer is above the ask it follows.
  const char* const kingAnswers[] = {"6C", "6D", "6H", "6S", "5D", "5H", "5S", "5N"};
  const std::string kingAsk = fourClubs ? "5C" : "5N";
  const std::string prefix = fourClubs ? "FourClub" : "FourNotrump";
  const std::string kingPrefix = fourClubs ? "FiveClub" : "FiveNotrump";
  auto add = [&](const std::vector<std::string>& line, const std::string& kind, int answer) {
    Entry entry = base;
    entry.kind = kind;
    entry.answer = answer;
    int firstCall = 0;
    // The ask line itself has encoded by now, but up to three more calls follow it, and a long
    // line can run out of room there.
    if (!EncodeCalls(line, entry.code, firstCall)) {
      Complain(where, "a line of the ask does not encode");
      return;
    }
    AddEntry(table, entry);
  };
  add(calls, prefix + "AceAnswer", 0);
  for (int a = 0; a < 4; ++a) {
    std::vector<std::string> answered = calls;
    answered.push_back(aceAnswers[a + (fourClubs ? 4 : 0)]);
    // The strain of the answer is what the decision entry keeps: 5C is call 21 and gives 1, 4N is
    // call 20 and gives 5.
    const int answerStrain = (CallCode(answered.back()) - 1) % 5 + 1;
    add(answered, prefix + "AceDecision", answerStrain);
    // The king ask extends the answered line in place, after its decision entry has been added.
    // Each king answer then works on its own copy, so the four do not pile up.
    answered.push_back(kingAsk);
    add(answered, kingPrefix + "KingAnswer", 0);
    for (int k = 0; k < 4; ++k) {
      std::vector<std::string> kings = answered;
      kings.push_back(kingAnswers[k + (fourClubs ? 4 : 0)]);
      add(kings, kingPrefix + "KingDecision", (CallCode(kings.back()) - 1) % 5 + 1);
    }
  }
}

// Lines that no other form claims end up here, so a misspelt keyword is reported as a bad pass
// entry.
void Compiler::ReadPass(const std::string& where, const std::string& text) {
  const size_t colon = text.find(':');
  // Without a colon the position is npos and the head is the whole text, which then is the only
  // line. With one, each call after the colon completes its own copy of the head.
  const std::vector<std::string> head = Words(text.substr(0, colon));
  std::vector<std::vector<std::string>> lines;
  if (colon == std::string::npos) {
    lines.push_back(head);
  } else {
    for (const std::string& last : Split(text.substr(colon + 1), ',')) {
      lines.push_back(head);
      lines.back().push_back(last);
    }
  }
  for (const auto& calls : lines) {
    Entry entry;
    entry.kind = kPass;
    entry.where = where;
    int first = 0;
    if (!EncodeCalls(calls, entry.code, first)) {
      Complain(where, "\"" + text + "\" is not a line of bids (or a pass entry \"CALLS: LAST, LAST\")");
      return;
    }
    AddEntry(TableOf(first), entry);
  }
}

void Compiler::StartRules(const std::string& where, const std::vector<std::string>& names,
                          const std::vector<std::map<char, char>>& letters) {
  for (size_t i = 0; i < names.size(); ++i) {
    std::vector<std::string> calls;
    Rule rule;
    rule.name = names[i];
    int first = 0;
    if (!CallsOfName(names[i], calls) || !EncodeCalls(calls, rule.code, first)) {
      Complain(where, names[i] + " is not a line of bids");
      continue;
    }
    Entry entry;
    entry.code = rule.code;
    entry.kind = kRule;
    // Taken before the rule is pushed, so it is the index the rule is about to get. The block
    // stores the same index for ReadStep.
    entry.rule = static_cast<int>(m_rules.size());
    entry.where = where;
    m_block.push_back(m_rules.size());
    m_blockLetters.push_back(letters[i]);
    m_rules.push_back(rule);
    AddEntry(TableOf(first), entry);
  }
}

// The text is parsed anew for each member, since the same letter stands for another suit in each:
// "len(M)" tests clubs in one rule and hearts in the next. The first failure ends the loop, so a
// bad step is reported once and not for every member.
void Compiler::ReadStep(const std::string& where, const std::string& text) {
  for (size_t i = 0; i < m_block.size(); ++i) {
    Step step;
    std::string why;
    if (!ParseStep(text, m_blockLetters[i], step, why)) {
      Complain(where, why);
      return;
    }
    m_rules[m_block[i]].steps.push_back(step);
  }
}

// "2.1. TESTS: ACTIONS" or "3. ACTIONS".
bool Compiler::ParseStep(const std::string& text, const std::map<char, char>& letters, Step& step,
                         std::string& why) const {
  // The number ends at the first full stop with a space after it, so "2.1. HCP" gives "2.1" and
  // the number {2, 1}. ReadFile has already made sure that there is one.
  const size_t dot = text.find(". ");
  for (const std::string& n : Split(text.substr(0, dot), '.')) {
    if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos) {
      why = "a step begins with its number (\"2.1.\")";
      return false;
    }
    step.number.push_back(std::stoi(n));
  }
  std::string rest = Trim(text.substr(dot + 2));
  // Trimming leaves a step that only tests, such as "2. HCP <= 6:", with a bare colon at its end.
  // The space lets the search below find it.
  if (!rest.empty() && rest.back() == ':') rest += ' ';
  // The space matters: in "vul: 5C:1" it marks the end of the tests, while the colon inside the
  // mark has none and stays with the actions.
  const size_t colon = rest.find(": ");
  if (colon != std::string::npos) {
    for (const std::string& t : Split(rest.substr(0, colon), ',')) {
      Test test;
      if (!ParseTest(t, letters, test, why)) return false;
      step.tests.push_back(test);
    }
    rest = Trim(rest.substr(colon + 2));
  }
  // Takes the word by value because a family letter is replaced in it: with M as hearts, "2M" is
  // read as "2H". Code 0 passes, so "bid" and marks accept a pass.
  auto call = [&](std::string word, int& code) {
    if (word.size() == 2 && letters.count(word[1])) word[1] = letters.at(word[1]);
    code = CallCode(word);
    if (code < 0) why = "\"" + word + "\" is not a call";
    return code >= 0;
  };
  for (const std::string& action : Split(rest, ',')) {
    const std::vector<std::string> w = Words(action);
    // A step that only tests has no text left after its colon, which is not an error.
    if (w.empty()) continue;
    // This holds after "Pass" too, whose code 0 counts as a bid, so marks, "settled" and "go on
    // with" have to come before the call.
    if (step.bid >= 0) {
      why = "nothing follows the bid of a step";
      return false;
    }
    int code = 0;
    if (w.size() == 1 && w[0] == "settled") {
      step.settled = true;
    } else if (w.size() == 2 && w[0] == "bid") {
      if (!call(w[1], code)) return false;
      step.bid = code;
    } else if (w.size() == 4 && w[0] == "go" && w[1] == "on" && w[2] == "with") {
      for (const std::string& n : Split(w[3], '.')) {
        if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos) {
          why = "\"" + action + "\" names no step";
          return false;
        }
        step.goOn.push_back(std::stoi(n));
      }
    } else if (w.size() == 1 && w[0] == "Pass") {
      step.bid = 0;
    } else if (w.size() == 1 && w[0].size() >= 3 && w[0][w[0].size() - 2] == ':' &&
               (w[0].back() == '1' || w[0].back() == '2')) {
      // "1S:2" splits into the call "1S" and the mark 2. The size check above leaves at least one
      // character for the call.
      if (!call(w[0].substr(0, w[0].size() - 2), code)) return false;
      step.marks.push_back({code, w[0].back() - '0'});
    } else {
      why = "\"" + action + "\" is not an action (bid X, Pass, X:1, X:2, settled, go on with N)";
      return false;
    }
  }
  return true;
}

// "HCP >= 13", "len(S) 4..5", "balanced", "not vul".
bool Compiler::ParseTest(const std::string& text, const std::map<char, char>& letters, Test& test,
                         std::string& why) const {
  std::vector<std::string> w = Words(text);
  static const std::map<std::string, std::string> flags = {
      {"balanced", "Balanced"}, {"vul", "Vulnerable"}, {"oppvul", "OpponentsVulnerable"}};
  static const std::map<std::string, std::string> terms = {
      {"HCP", "HighCardPoints"}, {"longest", "Longest"}, {"second", "Second"},     {"third", "Third"},
      {"shortest", "Shortest"},  {"dist", "Distribution"}, {"aces", "Aces"},     {"kings", "Kings"},
      {"partscore", "PartScore"}, {"seat", "Seat"}};
  const bool negated = !w.empty() && w[0] == "not";
  if (negated) w.erase(w.begin());
  if (w.size() == 1 && flags.count(w[0])) {
    test.term = flags.at(w[0]);
    // A flag is tested as a number, 1 for true and 0 for false, so "balanced" is the range 1..1
    // and "not balanced" 0..0.
    test.low = test.high = negated ? 0 : 1;
    return true;
  }
  // Set ahead of the checks so that each failure below carries it. It stays set on success as
  // well, so callers go by the return value and not by this text.
  why = "\"" + text + "\" is not a test (TERM >= N, TERM A..B, balanced, vul, oppvul, not ...)";
  // Two words are a range such as "len(S) 4..5", three a comparison such as "HCP >= 13". Only
  // flags can be negated.
  if (negated || w.size() < 2 || w.size() > 3) return false;
  const std::string& term = w[0];
  if (terms.count(term)) {
    test.term = terms.at(term);
  } else if ((term.rfind("len(", 0) == 0 || term.rfind("pts(", 0) == 0) && term.size() == 6 && term[5] == ')') {
    char suit = term[4];
    // The family letter is replaced before the suit is checked, so a letter that is neither a suit
    // nor the family's own fails on the next line.
    if (letters.count(suit)) suit = letters.at(suit);
    if (kStrains.find(suit) >= 4) return false;
    test.term = term[0] == 'l' ? "SuitLength" : "SuitPoints";
    test.suit = static_cast<int>(kStrains.find(suit));
  } else {
    return false;
  }
  try {
    if (w.size() == 2) {
      const size_t dots = w[1].find("..");
      if (dots == std::string::npos) return false;
      test.low = std::stoi(w[1].substr(0, dots));
      test.high = std::stoi(w[1].substr(dots + 2));
      // A range written backwards, such as 5..4, could never hold and is refused.
      return test.low <= test.high;
    }
    const int n = std::stoi(w[2]);
    const std::string& op = w[1];
    // A comparison leaves one end open, at -1000 or 1000: "HCP >= 13" becomes 13..1000 and "HCP <
    // 13" becomes -1000..12. Only "=" sets both ends.
    test.low = -1000;
    test.high = 1000;
    if (op == ">=") test.low = n;
    else if (op == ">") test.low = n + 1;
    else if (op == "<=") test.high = n;
    else if (op == "<") test.high = n - 1;
    else if (op == "=") test.low = test.high = n;
    else return false;
  } catch (...) {
    return false;
  }
  return true;
}

// Compares the totals first and stops on any fault, then flattens the rules, sorts the entries and
// writes the file as the last act. A false return before that leaves the output untouched.
bool Compiler::Finish(const std::string& out) {
  for (int t = 0; t < kTables; ++t) {
    const Counts& want = m_counts[t];
    if (!want.given) {
      Complain(kTableNames[t], "no counts given for the table");
      continue;
    }
    Counts have;
    have.keys = static_cast<int>(m_entries[t].size());
    for (const Entry& e : m_entries[t]) {
      if (e.kind == kRule) ++have.rules;
      else if (e.kind == kPass) ++have.pass;
      else ++have.slam;
    }
    have.families = m_families[t];
    char text[200];
    std::snprintf(text, sizeof text,
                  "the table has %d keys, %d rules, %d slam entries, %d pass entries and %d slam families; "
                  "its counts say %d, %d, %d, %d and %d",
                  have.keys, have.rules, have.slam, have.pass, have.families, want.keys, want.rules, want.slam,
                  want.pass, want.families);
    // The last condition holds whatever the counts say: two slam families must give 50 entries. A
    // family that lost one to a duplicate key fails here too.
    if (have.keys != want.keys || have.rules != want.rules || have.slam != want.slam || have.pass != want.pass ||
        have.families != want.families || have.slam != 25 * have.families)
      Complain(kTableNames[t], text);
  }
  if (!m_faults.empty()) {
    for (const Fault& f : m_faults) std::fprintf(stderr, "%s: %s\n", f.where.c_str(), f.why.c_str());
    return false;
  }
  std::string steps, tests, marks, rules;
  int nSteps = 0, nTests = 0, nMarks = 0;
  char line[256];
  for (const Rule& rule : m_rules) {
    // The step total at this moment is the index of the rule's first step, so the line must be
    // made before its steps are added. The code is printed as an unsigned pattern and cast,
    // because a line code may be negative.
    std::snprintf(line, sizeof line, "    {\"bsaycpaias.m_nLineCode == %s\", static_cast<int32_t>(0x%Xu), %d, %zu},\n",
                  rule.name.c_str(), static_cast<unsigned>(rule.code), nSteps, rule.steps.size());
    rules += line;
    for (size_t i = 0; i < rule.steps.size(); ++i) {
      const Step& s = rule.steps[i];
      // A failing step skips the steps numbered under it.
      size_t skip = i + 1;
      while (skip < rule.steps.size() && rule.steps[skip].number.size() > s.number.size()) ++skip;
      // Only forward, so that every rule ends.
      size_t goOn = i + 1;
      // The target is compared by its written number and sought only after this step. With steps
      // 2, 2.1, 2.2 and 3, "go on with 3" in 2.1 passes over 2.2 and stops at 3.
      if (!s.goOn.empty()) {
        goOn = i + 1;
        while (goOn < rule.steps.size() && rule.steps[goOn].number != s.goOn) ++goOn;
        if (goOn == rule.steps.size()) {
          std::fprintf(stderr, "%s: a step goes on with a step that does not follow it\n", rule.name.c_str());
          return false;
        }
      }
      // The starts of the tests and marks are indexes into the whole arrays, but skip and go-on
      // count from the rule's own first step. With steps 1, 2, 2.1, 2.2 and 3, a failing step 2,
      // at index 1, skips to 4, while 2.1 skips to 3.
      std::snprintf(line, sizeof line, "    {%d, %zu, %d, %zu, %d, %s, %zu, %zu},\n", nTests, s.tests.size(),
                    nMarks, s.marks.size(), s.bid, s.settled ? "true" : "false", skip, goOn);
      steps += line;
      ++nSteps;
      for (const Test& t : s.tests) {
        std::snprintf(line, sizeof line, "    {BridgeAIRuleTerm::%s, %d, %d, %d},\n", t.term.c_str(), t.suit, t.low,
                      t.high);
        tests += line;
        ++nTests;
      }
      for (const auto& [code, mark] : s.marks) {
        std::snprintf(line, sizeof line, "    {%d, %d},\n", code, mark);
        marks += line;
        ++nMarks;
      }
    }
  }
  std::string text =
      "// Made by pellor-bridgegen from data/card-games/bridge/uncontested/: the\n"
      "// dispatch tables, sorted by line code, and the rules' steps.\n"
      "#include \"Card/bridge/bridgeaistandardtables.h\"\n\nnamespace bridgeaitables {\nnamespace {\n\n";
  // C++ has no arrays of length zero, so an empty body gets one filler element. The spans made
  // below carry the true count, 0, and so leave it out.
  auto array = [&](const char* type, const char* name, const std::string& body, const char* empty) {
    text += std::string("constexpr ") + type + " " + name + "[] = {\n" + (body.empty() ? empty : body) + "};\n";
  };
  array("BridgeAIRule", "kRules", rules, "    {\"\", 0, 0, 0},\n");
  array("BridgeAIRuleStep", "kSteps", steps, "    {0, 0, 0, 0, -1, false, 0, 0},\n");
  array("BridgeAIRuleTest", "kTests", tests, "    {BridgeAIRuleTerm::HighCardPoints, 0, 0, 0},\n");
  array("BridgeAIRuleMark", "kMarks", marks, "    {0, 0},\n");
  const char* const names[kTables] = {"kOneMajor", "kOneMinor", "kHigherOpening"};
  for (int t = 0; t < kTables; ++t) {
    std::vector<Entry>& entries = m_entries[t];
    // The comparison is signed, so codes with the top bit set come first, and a search has to
    // compare them the same way. Keys are unique, which leaves one possible order. Sorting does
    // not disturb the rule indexes, as the rules stay in reading order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.code < b.code; });
    std::string body;
    for (const Entry& e : entries) {
      std::snprintf(line, sizeof line,
                    "    {static_cast<int32_t>(0x%Xu), BridgeAIEntryKind::%s, BridgeAIAgreedTest::%s, %d, %d, %d, %d},\n",
                    static_cast<unsigned>(e.code), e.kind.c_str(), e.agreedTest.c_str(), e.agreed, e.agreedLength,
                    e.answer, e.rule);
      body += line;
    }
    array("BridgeAIDispatchEntry", names[t], body,
          "    {0x7FFFFFFF, BridgeAIEntryKind::Pass, BridgeAIAgreedTest::Fixed, 0, 0, 0, 0},\n");
  }
  text += "\n}  // namespace\n\n";
  auto span = [&](const char* type, const char* function, const char* name, size_t count) {
    text += std::string("std::span<const ") + type + "> " + function + "() { return {" + name + ", " +
            std::to_string(count) + "}; }\n";
  };
  span("BridgeAIDispatchEntry", "OneMajorEntries", "kOneMajor", m_entries[kMajor].size());
  span("BridgeAIDispatchEntry", "OneMinorEntries", "kOneMinor", m_entries[kMinor].size());
  span("BridgeAIDispatchEntry", "HigherOpeningEntries", "kHigherOpening", m_entries[kHigher].size());
  span("BridgeAIRule", "Rules", "kRules", m_rules.size());
  span("BridgeAIRuleStep", "Steps", "kSteps", static_cast<size_t>(nSteps));
  span("BridgeAIRuleTest", "Tests", "kTests", static_cast<size_t>(nTests));
  span("BridgeAIRuleMark", "Marks", "kMarks", static_cast<size_t>(nMarks));
  text += "\n}  // namespace bridgeaitables\n";
  return WriteFileAtomically(out, text);
}

}  // namespace

// All files are read before anything is checked, since counts, entries and duplicate keys may be
// spread over several. With no files at all the build fails, because no table has its counts.
int CompileRules(const std::string& out, const std::vector<std::string>& files) {
  Compiler compiler;
  for (const std::string& file : files) compiler.ReadFile(file);
  return compiler.Finish(out) ? 0 : 1;
}
