#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "bonus/game/analyser.h"
#include "bonus/game/intlist.h"
#include "scripttesting.h"

namespace {

using scripttest::Scripts;
using scripttest::TakeAlerts;

constexpr int32_t kMoveCard = 50;   // a statement built-in
constexpr int32_t kTopCard = 69;    // a value built-in

// Test handlers: "move_card" runs another list as a nested pile event, and
// "get_top_card" (n) gives n times 10.
struct NestingHandlers : CScriptHandlers {
  std::string inner;  // the list "move_card" runs
  int32_t deepest = 0;

  void Statement(CAnalyser& run, int32_t code, int32_t) override {
    if (code != kMoveCard) return;
    GAnalyser& owner = run.GetOwner();
    if (owner.GetRunDepth() > deepest) deepest = owner.GetRunDepth();
    owner.MakeEnterpretation(inner.c_str(), 1, 5, SCRIPT_NO_TARGET, 0);
  }
  void Value(CAnalyser& run, int32_t code, int32_t& pos, int32_t& value) override {
    if (code != kTopCard) return CScriptHandlers::Value(run, code, pos, value);
    int32_t p = run.NextPos(pos);
    if (run.CodeAt(p) != LEX_PAREN_OPEN) return;
    value = run.ReadArgument(p, -1) * 10;
    if (run.CodeAt(p) == LEX_PAREN_CLOSE) p = run.NextPos(p);
    pos = p;
  }
};

TEST(ScriptInterpreter, ExpressionsFollowTheirPrecedence) {
  Scripts scripts;
  struct Case {
    const char* expression;
    int32_t expected;
  };
  const Case cases[] = {
      {"2 - 3 - 4", -5},
      {"12 / 2 * 3", 2},  // terms group to the right
      {"1 < 2 == 1", 0},  // so do comparisons
      {"1 + 2 * 3", 7},
      {"(1 + 2) * 3", 9},
      {"-(2) + -3", -5},
      {"0 - 7 / 2", -3},
      {"(0 - 7) % 2", -1},  // the remainder takes the dividend's sign
      {"2 && 3", 1},
      {"0 || 0", 0},
      {"0 && 1 || 1", 0},  // right-associative: 0 && (1 || 1)
      {"5 > 3", 1},
      {"5 != 5", 0},
      // Mended: no division by zero, and every result wraps in 32 bits.
      {"7 / 0", 0},
      {"7 % 0", 0},
      {"8 * 128 * 128 * 128 * 128", INT_MIN},
      {"(8 * 128 * 128 * 128 * 128) / (0 - 1)", INT_MIN},
      {"(8 * 128 * 128 * 128 * 128) % (0 - 1)", 0},
      {"(8 * 128 * 128 * 128 * 128) - 1", INT_MAX},
      {"-(8 * 128 * 128 * 128 * 128)", INT_MIN},
      // Malformed expressions leave the default, -1.
      {"", -1},
      {"* 3", -3},  // no value, then times 3
  };
  for (const Case& c : cases) {
    std::string text = std::string("{ result = ") + c.expression + "; }";
    EXPECT_EQ(scripts.RunText(text), c.expected) << c.expression;
  }
}

TEST(ScriptInterpreter, LoopsAndConditions) {
  Scripts scripts;
  struct Case {
    const char* script;
    int32_t expected;
    bool alert;
  };
  const Case cases[] = {
      {"{ x = 5; while (x) { x = x - 1; } result = x; }", 0, false},
      {"{ n = 0; while (1) { n = n + 1; } result = n; }", 256, true},
      {"{ n = 0; while (n < 10) { n = n + 1; break; } result = n; }", 1, false},
      // "break" inside an "if" block ends only that block.
      {"{ n = 0; while (1) { n = n + 1; if (n == 3) { break; } } result = n; }", 256, true},
      {"{ n = 0; s = 0; while (n < 5) { n = n + 1; continue; s = s + 1; } result = s * 10 + n; }", 5, false},
      {"{ if (1 == 1) { result = 1; } else { result = 2; } }", 1, false},
      {"{ if (1 == 2) { result = 1; } else { result = 2; } }", 2, false},
      {"{ if (0) { result = 1; } result = result + 5; }", 5, false},
      {"{ if (1) { if (0) { result = 1; } else { result = 3; } } }", 3, false},
      // "else if" chains test each condition in turn.
      {"{ x = 2; if (x == 1) { result = 1; } else if (x == 3) { result = 3; } else { result = 9; } }", 9, false},
      {"{ x = 3; if (x == 1) { result = 1; } else if (x == 3) { result = 3; } else { result = 9; } }", 3, false},
      {"{ x = 1; if (x == 1) { result = 1; } else if (x == 3) { result = 3; } else { result = 9; } }", 1, false},
      {"{ x = 4; if (x == 1) { result = 1; } else if (x == 3) { result = 3; } result = result + 5; }", 5, false},
      {"{ else { result = 9; } result = result + 1; }", 1, false},  // "else" alone skips its block
      // Without '(' nothing runs, and the '{' after "while" starts no block.
      {"{ while { result = 4; } result = result + 2; }", 0, false},
      {"{ result = 1 }", 0, false},  // a statement without its ';' never runs
      {"{ result = 7; } result = 8;", 7, false},  // only the first block runs
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scripts.RunText(c.script), c.expected) << c.script;
    std::vector<std::string> alerts = TakeAlerts();
    if (c.alert)
      EXPECT_EQ(alerts, std::vector<std::string>{"CFunctions::exec_while Loop too long"}) << c.script;
    else
      EXPECT_TRUE(alerts.empty()) << c.script;
  }
}

TEST(ScriptInterpreter, MakeEnterpretationAnswersWhetherResultIsOne) {
  Scripts scripts;
  std::vector<std::string> lists = scripts.Prepare({
      "{ if (1 == 1) { result = 1; } else { result = 2; } }",
      "{ gpile = pile; gcard = card; gon = onpile; gtest = test; result = 1; }",
      "{ result = 2; }",
  });
  GAnalyser& analyser = scripts.analyser;
  EXPECT_TRUE(analyser.MakeEnterpretation(lists[0].c_str(), 0, 0, SCRIPT_NO_TARGET, 0));
  EXPECT_FALSE(analyser.MakeEnterpretation(lists[2].c_str(), 0, 0, SCRIPT_NO_TARGET, 0));
  EXPECT_FALSE(analyser.MakeEnterpretation("", 0, 0, SCRIPT_NO_TARGET, 0));

  // Scripts see 1-based piles.
  EXPECT_TRUE(analyser.MakeEnterpretation(lists[1].c_str(), 2, 33, 4, 1));
  EXPECT_EQ(analyser.GetValue("gpile"), 3);
  EXPECT_EQ(analyser.GetValue("gcard"), 33);
  EXPECT_EQ(analyser.GetValue("gon"), 5);
  EXPECT_EQ(analyser.GetValue("gtest"), 1);
  EXPECT_TRUE(analyser.MakeEnterpretation(lists[1].c_str(), SCRIPT_NO_PILE, 0, SCRIPT_NO_TARGET, 0));
  EXPECT_EQ(analyser.GetValue("gpile"), SCRIPT_NO_PILE + 1);
  EXPECT_EQ(analyser.GetValue("gon"), -1);
  // Another negative pile runs nothing.
  EXPECT_FALSE(analyser.MakeEnterpretation(lists[1].c_str(), -1, 7, 0, 0));
  EXPECT_EQ(analyser.GetValue("gcard"), 0);
  EXPECT_EQ(analyser.GetTable().stack.GetCount(), 0);
}

TEST(ScriptInterpreter, GlobalsPersistAndLocalsStartAtZero) {
  Scripts scripts;
  std::string list = scripts.Prepare("{ gcount = gcount + 1; count = count + 1; result = gcount * 10 + count; }");
  for (int32_t run = 1; run <= 3; ++run) EXPECT_EQ(scripts.analyser.Run(list.c_str()), run * 10 + 1);

  // The table is ordered: arguments and locals first, in their frame.
  const ScriptVariableTable& table = scripts.analyser.GetTable();
  EXPECT_EQ(table.localCount, 6);  // result, card, pile, onpile, test, count
  for (int32_t i = 0; i < table.count; ++i) EXPECT_EQ(table.entries[i].kind <= SCRIPT_LOCAL, i < table.localCount);
  EXPECT_EQ(scripts.analyser.GetValue("GCOUNT"), 3);
  EXPECT_EQ(scripts.analyser.GetValue("king"), 13);
  EXPECT_EQ(scripts.analyser.GetValue("nothing"), -1);
}

TEST(ScriptInterpreter, NestedRunsKeepTheirLocalsAndStopAtDepth65) {
  Scripts scripts;
  std::vector<std::string> lists = scripts.Prepare({
      "{ x = 7; move_card(1, 2, 3); result = x + pile * 100; }",
      "{ x = 99; gseen = pile; result = 1; }",
      "{ gdepth = gdepth + 1; move_card(1, 2, 3); }",
  });
  NestingHandlers handlers;
  scripts.analyser.SetHandlers(&handlers);
  handlers.inner = lists[1];
  EXPECT_EQ(scripts.analyser.Run(lists[0].c_str()), 7);  // Run sets only result: pile reads 0
  EXPECT_EQ(scripts.analyser.GetValue("gseen"), 2);
  EXPECT_TRUE(TakeAlerts().empty());

  // A script that runs itself: the 66th nested run is refused.
  handlers.inner = lists[2];
  EXPECT_FALSE(scripts.analyser.MakeEnterpretation(lists[2].c_str(), 0, 0, SCRIPT_NO_TARGET, 0));
  EXPECT_EQ(scripts.analyser.GetValue("gdepth"), 65);
  EXPECT_EQ(handlers.deepest, 65);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"GAnalyser::MakeEnterpretation Recursion too depth"});
  EXPECT_EQ(scripts.analyser.GetRunDepth(), 0);
  EXPECT_EQ(scripts.analyser.GetTable().stack.GetCount(), 0);
}

TEST(ScriptInterpreter, ValueCallsGoToTheHandlers) {
  Scripts scripts;
  std::vector<std::string> lists = scripts.Prepare({
      "{ result = get_top_card(4) + 1; }",
      "{ result = top_card(get_top_card(2)); }",  // an argument that is a call alone
      "{ result = get_top_card(2 + 3) * 2; }",
  });
  // The stand-ins read the arguments and give -1.
  EXPECT_EQ(scripts.analyser.Run(lists[0].c_str()), 0);
  EXPECT_EQ(scripts.analyser.Run(lists[2].c_str()), -2);
  NestingHandlers handlers;
  scripts.analyser.SetHandlers(&handlers);
  const int32_t expected[] = {41, 200, 100};
  for (size_t i = 0; i < lists.size(); ++i) EXPECT_EQ(scripts.analyser.Run(lists[i].c_str()), expected[i]) << i;
}

TEST(ScriptInterpreter, GlobalsSaveAndRestoreInTableOrder) {
  Scripts scripts;
  GAnalyser& analyser = scripts.analyser;
  analyser.SetGlobal("Level", 4);
  analyser.SetGlobal("gscore", 120);
  scripts.Prepare("{ gmoves = 3; local = 1; }");
  CIntList saved;
  saved.Add(999);  // cleared first
  analyser.SaveGlobals(saved);
  ASSERT_EQ(saved.GetCount(), 3);
  analyser.SetGlobal("level", 0);
  analyser.SetGlobal("gscore", 0);
  analyser.SetGlobal("gmoves", 50);
  analyser.RestoreGlobals(saved);
  EXPECT_EQ(analyser.GetValue("level"), 4);
  EXPECT_EQ(analyser.GetValue("gscore"), 120);
  EXPECT_EQ(analyser.GetValue("gmoves"), 0);
  // A shorter list restores only the first globals.
  CIntList one;
  one.Add(8);
  analyser.RestoreGlobals(one);
  EXPECT_EQ(analyser.GetValue("level"), 8);
  EXPECT_EQ(analyser.GetValue("gscore"), 120);
}

}  // namespace
