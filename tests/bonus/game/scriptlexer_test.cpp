/*
 * Checks how script text becomes a zero-ended list of byte codes and how built-in function names
 * are matched. Most tests compile with a bare GAnalyser, whose table starts empty, and compare the
 * output buffer byte by byte; one goes through Scripts to run the result as well. Variables get
 * codes from 101 in the order they are first met, so the order of compiles on one analyser
 * matters. Alerts pile up in the shared headless host until TakeAlerts reads and clears them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/game/analyser.h"
#include "bonus/game/functions.h"
#include "scripttesting.h"

namespace {

using scripttest::Scripts;
using scripttest::TakeAlerts;

// Reading stops at the first zero byte, which ends a code list. The unsigned cast keeps codes such
// as 200 from turning negative where char is signed.
std::vector<int> Bytes(const char* list) {
  std::vector<int> bytes;
  for (const char* p = list; *p; ++p) bytes.push_back(static_cast<unsigned char>(*p));
  return bytes;
}

TEST(ScriptLexer, TextsBecomeTheirCodes) {
  // One analyser compiles all the rows, so numbering carries over: the first row claims 101 and
  // 102, "x=300;" adds 103, and the rest of "note" after "not" (61) adds 104. Moving rows changes
  // the expected codes.
  GAnalyser analyser;  // an empty table: variables are numbered as they come
  const int a = 101, b = 102, x = 103, te = 104;
  char out[1024];
  struct Plain {
    const char* text;
    std::vector<int> codes;
  };
  // A number becomes 200 and then its value modulo 256, so 300 gives 44. Names ignore case and end
  // at a digit, which is why "x1" is a variable followed by a number.
  const Plain plain[] = {
      {"if(a==1){b=2;}", {SCRIPT_IF, 4, a, 18, 200, 1, 5, 1, b, 11, 200, 2, 6, 2}},
      {"a = b;", {a, 11, b, 6}},
      {"a=b;", {a, 11, b, 6}},
      {"x=300;", {x, 11, 200, 44, 6}},
      {"x=0;", {x, 11, 200, 255, 6}},
      {"x=007;", {x, 11, 200, 7, 6}},
      {"card_value(x)", {56, 4, x, 5}},
      {"get_card_value(x)", {56, 4, x, 5}},
      {"note", {61, te}},
      {"x1", {x, 200, 1}},
      {"-5", {14, 200, 5}},
      {"A!=B", {a, 19, b}},
      {"a<b>a%b&&a||b*a/b+a", {a, 12, b, 13, a, 20, b, 21, a, 22, b, 16, a, 17, b, 15, a}},
      // A run of more than 19 digits goes on as a second number.
      {"12345678901234567891", {200, 1234567890123456789ull % 256, 200, 1}},
  };
  for (const Plain& c : plain) {
    ASSERT_EQ(analyser.Compile(c.text, out), GAnalyser::COMPILED) << c.text;
    EXPECT_EQ(Bytes(out), c.codes) << c.text;
  }
  EXPECT_TRUE(TakeAlerts().empty());
}

TEST(ScriptLexer, ZeroIsStoredAs255AndRunsAsZero) {
  Scripts scripts;
  std::string list = scripts.Prepare("{ result = 0 + 1; }");
  // The byte after the first 200 holds the number's value; a real 0 there would end the list
  // early.
  EXPECT_EQ(static_cast<unsigned char>(list[list.find(static_cast<char>(200)) + 1]), 255);
  EXPECT_EQ(scripts.analyser.Run(list.c_str()), 1);
}

TEST(ScriptLexer, ErrorsAndTheirPositions) {
  GAnalyser analyser;
  char out[1024];
  struct Case {
    const char* text;
    int result;
    int32_t position;
  };
  const Case cases[] = {
      {"if (a; b) {}", GAnalyser::LEXICAL_ERROR, 5},  // ';' inside parentheses
      {"x = 1 # 2;", GAnalyser::LEXICAL_ERROR, 6},   // nothing matches '#'
      {"x = a & b;", GAnalyser::LEXICAL_ERROR, 6},   // '&' alone is no operator
      {"x = 255;", GAnalyser::LEXICAL_ERROR, 4},     // a number that would be stored as 255
      {"", GAnalyser::COMPILED, 0},
      {" \t\n", GAnalyser::COMPILED, 0},
      {"x = (1); y = 2;", GAnalyser::COMPILED, 0},
  };
  for (const Case& c : cases) {
    // The planted 'z' shows that a failed compile empties the buffer itself.
    out[0] = 'z';
    EXPECT_EQ(analyser.Compile(c.text, out), c.result) << c.text;
    EXPECT_EQ(analyser.GetErrorPos(), c.position) << c.text;
    if (c.result != GAnalyser::COMPILED) {
      EXPECT_EQ(out[0], 0) << c.text;
    }
  }
  std::vector<std::string> alerts = TakeAlerts();
  EXPECT_EQ(alerts, std::vector<std::string>{"CAnalyser::GetLexemList 255"});

  // 1023 bytes fit; 1024 do not.
  std::string fits(1023, ';'), over(1024, ';');
  // Each ';' yields one byte, so 1023 codes and the ending zero fill the 1024 bytes exactly.
  EXPECT_EQ(analyser.Compile(fits.c_str(), out), GAnalyser::COMPILED);
  EXPECT_EQ(std::string(out), std::string(1023, '\x06'));
  EXPECT_EQ(analyser.Compile(over.c_str(), out), GAnalyser::TOO_LONG);
  EXPECT_EQ(out[0], 0);
}

TEST(ScriptLexer, NamesAreCutTo31AndAFullTableFailsTheCompile) {
  GAnalyser analyser;
  char out[1024];
  std::string name31(31, 'v');
  // Both names share their first 31 letters, so after the cut they are one variable with code 101.
  ASSERT_EQ(analyser.Compile((name31 + "a = " + name31 + "b;").c_str(), out), GAnalyser::COMPILED);
  EXPECT_EQ(analyser.GetTable().count, 1);
  EXPECT_EQ(Bytes(out), (std::vector<int>{101, 11, 101, 6}));

  for (int i = 0; i < 49; ++i) analyser.Declare(("n" + std::to_string(i)).c_str(), SCRIPT_LOCAL);
  EXPECT_EQ(analyser.GetTable().count, 50);
  TakeAlerts();
  EXPECT_EQ(analyser.Compile("x = 1; newname = 2;", out), GAnalyser::LEXICAL_ERROR);
  // The table is full at 50, so even x, the first name in the text, cannot be added and the error
  // is at 0.
  EXPECT_EQ(analyser.GetErrorPos(), 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"CAnalyser::GetLexemList 255"});
}

TEST(ScriptFunctions, FiftyBuiltinsWithoutAnAlert) {
  TakeAlerts();
  CFunctions functions;
  EXPECT_EQ(functions.GetCount(), 50);
  EXPECT_TRUE(TakeAlerts().empty());
  EXPECT_EQ(functions.GetEntry(0).code, 0);
  int32_t length = -1;
  EXPECT_EQ(functions.Match("_ERR_E_E", length), 0);  // never a lexeme
  EXPECT_EQ(length, 0);
  struct Case {
    const char* text;
    int32_t code, length;
  };
  // Matching takes a prefix and needs no word end: "elsewhere" matches its first four letters.
  // Case counts, and the length includes an optional "get_", so one code comes with 12 or 8.
  const Case cases[] = {
      {"print(x)", 41, 5},  {"get_top_card(1)", 69, 12}, {"top_card(1)", 69, 8},
      {"elsewhere", 44, 4}, {"cards_count", 53, 11},     {"is_pile_closed(1,2)", 89, 14},
      {"Print", 0, 0},      {"top", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(functions.Match(c.text, length), c.code) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }
  // Codes 41 to 89 in table order, and which of them give values.
  for (int32_t i = 1; i < 50; ++i) EXPECT_EQ(functions.GetEntry(i).code, 40 + i);
  int values = 0;
  for (int32_t code = 41; code <= 89; ++code) values += functions.GivesValue(code);
  EXPECT_EQ(values, 20);
}

}  // namespace
