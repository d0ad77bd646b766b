/*
 * These tests pin down the small helpers beneath the shell: text expansion, random numbers, seat
 * names, rectangle overlap, the debug log and money. Most are plain calls checked against fixed
 * results. The helpers also read globals, which the tests set themselves: the two application
 * names feed ExpandString, and gApp supplies the generator and the settings. The tests that swap
 * gApp for a local Application put the old one back at the end, because the local one dies with
 * the test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/host.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/money.h"
#include "shell/productstrings.h"
#include "shell/util.h"
#include "support/folderguard.h"

namespace {

// A tilde vanishes, ^ turns into a space and | into a line break. %P gives the long name and %p
// the short one. A percent sign before anything unknown stays as typed, and so does a doubled one:
// "%p%%" gives "Pellor%%".
TEST(ExpandString, Cases) {
  g_szAppName = "Pellor Card Games";
  g_szShortAppName = "Pellor";
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"~", ""},
      {"A^B|C", "A B\nC"},
      {"100%", "100%"},
      {"%x", "%x"},
      {"Welcome to %P!", "Welcome to Pellor Card Games!"},
      {"%p%%", "Pellor%%"},
      {"%k %r %t", "\xA9 \xAE \xAA"},
  };
  for (const Case& c : cases) EXPECT_STREQ(ExpandString(c.in), c.out) << c.in;
}

// EXPECT_EQ on two char pointers compares addresses, not text, so this proves that nothing was
// copied. Such a result therefore lives only as long as the caller's own string.
TEST(ExpandString, PlainTextComesBackAsTheSameStorage) {
  const char* plain = "Nothing special here";
  EXPECT_EQ(ExpandString(plain), plain);
  const char* percentOnly = "50%x off";  // a percent with no known place-holder
  EXPECT_EQ(ExpandString(percentOnly), percentOnly);
  EXPECT_EQ(ExpandString(nullptr), nullptr);
}

// Expanded texts go into three buffers used in turn, so a result holds good only until the third
// expansion after it.
TEST(ExpandString, FourthExpansionReusesTheFirstBuffer) {
  const char* a = ExpandString("a^");
  const char* b = ExpandString("b^");
  const char* c = ExpandString("c^");
  EXPECT_STREQ(a, "a ");
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  // This call writes into the buffer that a still points to, which is why a now reads "d ".
  const char* d = ExpandString("d^");
  EXPECT_EQ(a, d);
  EXPECT_STREQ(a, "d ");
}

// Three names of 1,000 characters and a line break ask for 3,001 characters; the result stops at
// 2,047.
TEST(ExpandString, NeverExceeds2047Characters) {
  g_szAppName = std::string(1000, 'x');
  std::string text = "%P%P%P|";
  const char* out = ExpandString(text.c_str());
  EXPECT_EQ(std::string(out).size(), 2047u);
  // The name is global, so the long one must not stay behind for other tests.
  g_szAppName = "Pellor Card Games";
}

TEST(Random, HelpersStayInRange) {
  EXPECT_EQ(RandomNumber(0), 0);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    EXPECT_EQ(RandomNumber(1), 0);
    // The bounds may come in either order, and both ends can be drawn.
    int v = RandomBetween(5, 2);
    EXPECT_GE(v, 2);
    EXPECT_LE(v, 5);
    seen.insert(v);
    EXPECT_EQ(PickRandomArgument(7), 7);
    int p = PickRandomArgument(1, 2, 3);
    EXPECT_TRUE(p >= 1 && p <= 3);
  }
  // With 400 draws over four values, a missing value means a wrong range rather than bad luck.
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
  EXPECT_EQ(PickRandomArgument(-1), -1);
}

// GetRandom draws from the application's generator, so a seeded program
// deals the same cards; a limit of 0 gives 0 without drawing.
TEST(Random, GetRandomDrawsFromTheApplicationsGenerator) {
  Application app;
  VApplication* saved = gApp;
  gApp = &app;
  app.m_poRandom = new Random(2026);
  std::vector<int> drawn;
  for (int i = 0; i < 4; ++i) drawn.push_back(GetRandom(52));
  // Range(52)'s first values from seed 2026 (pinned with the generator's own
  // tests).
  EXPECT_EQ(drawn, (std::vector<int>{28, 5, 43, 0}));
  // Seeding again restarts the sequence. The limit of 0 uses up no value, so the next draw is 28
  // again, and RandomNumber then takes the second value, 5, from the same generator.
  app.m_poRandom->Seed(2026);
  EXPECT_EQ(GetRandom(0), 0);
  EXPECT_EQ(GetRandom(52), 28);
  EXPECT_EQ(RandomNumber(52), 5);
  app.Shutdown();
  gApp = saved;
}

TEST(SmallHelpers, SeatNamesAndIntersection) {
  char out[16];
  EXPECT_STREQ(GetSeatName(out, 0), "SOUTH");
  EXPECT_STREQ(GetSeatName(out, 3), "EAST");
  EXPECT_STREQ(GetSeatName(out, 4), "Error");
  // The two overlap from 5 to 10 on both axes, 5 times 5; the next pair only share an edge, which
  // counts as no area.
  EXPECT_EQ(GetIntersectionArea({0, 0, 10, 10}, {5, 5, 20, 20}), 25);
  EXPECT_EQ(GetIntersectionArea({0, 0, 10, 10}, {10, 0, 20, 10}), 0);
}

TEST(DebugLog, WrittenOnlyWhenSwitchedOnAndFreshEachRun) {
  TempFolder user;
  FolderGuard guard(user.Path(), user.Path());
  Application app;
  VApplication* old = gApp;
  gApp = &app;

  user.Write("off.ini", "[Settings]\r\nDebugStringToFile=0\r\n");
  app.m_poSettings = new IniFile("off.ini", "Settings");
  ResetDebugLogForTesting();
  DebugPrintf("hello %d\n", 1);
  EXPECT_FALSE(user.Exists("DEBUGLOG.TXT"));
  delete app.m_poSettings;

  user.Write("DEBUGLOG.TXT", "old run\n");
  user.Write("on.ini", "[Settings]\r\nDebugStringToFile=1\r\n");
  app.m_poSettings = new IniFile("on.ini", "Settings");
  // The reset comes after the new settings are in place, so the next print begins as a fresh run
  // and drops the old text.
  ResetDebugLogForTesting();
  DebugPrintf("first %s\n", "line");
  DebugString("second\n");
  EXPECT_EQ(user.Read("DEBUGLOG.TXT"), "first line\nsecond\n");

  // An over-long text is cut to 2,046 characters and asserts.
  DebugPrintf("%s", std::string(3000, 'z').c_str());
  std::string log = user.Read("DEBUGLOG.TXT");
  EXPECT_NE(log.find(std::string(2046, 'z') + "Assert: nBuf < 2047"), std::string::npos);

  ResetDebugLogForTesting();
  delete app.m_poSettings;
  // The local Application is destroyed after this, so it must not keep a pointer to the deleted
  // settings.
  app.m_poSettings = nullptr;
  gApp = old;
}

// The minus goes before the dollar sign, and cents alone can bring it: 0 and -50 give "-0.50".
// Cents always fill two digits, as in "-$2,000.05".
TEST(Money, FormatMoney) {
  struct Case {
    int32_t dollars, cents;
    bool showCents, showSign, showMinus;
    const char* out;
  } cases[] = {
      {1234567, 89, true, true, true, "$1,234,567.89"},
      {-5, 0, false, false, true, "-5"},
      {0, 0, true, true, true, "$0.00"},
      {-12, -34, true, true, false, "$12.34"},
      {1000, 0, false, false, false, "1,000"},
      {999, 0, false, false, false, "999"},
      {1000000000, 0, false, false, false, "1,000,000,000"},
      {0, -50, true, false, true, "-0.50"},
      {-2000, -5, true, true, true, "-$2,000.05"},
  };
  for (const Case& c : cases) {
    char out[64];
    EXPECT_STREQ(FormatMoney(c.dollars, c.cents, out, c.showCents, c.showSign, c.showMinus), c.out);
  }
}

// Both parts carry the sign, so -150 cents become -1 and -50.
TEST(Money, MakeMoneyNormalises) {
  Money m = MakeMoney(0, -150);
  EXPECT_EQ(m.dollars, -1);
  EXPECT_EQ(m.cents, -50);
  m = MakeMoney(1, 99);
  EXPECT_EQ(m.dollars, 1);
  EXPECT_EQ(m.cents, 99);
  // This is 50,000,000,000 dollars, more than 32 bits hold, so the amount stops at 2,000,000,000
  // either way.
  m.SetCents(5e12);
  EXPECT_EQ(m.dollars, 2000000000);
  m.SetCents(-5e12);
  EXPECT_EQ(m.dollars, -2000000000);
  m = MakeMoney(0, 1);
  // One and a half cents round up to 2.
  m.MultiplyBy(1.5);
  EXPECT_EQ(m.cents, 2);
}

// The sums work on total cents: 150 plus 175 is 325, stored as 3 and 25, while 150 minus 200 is
// -50, stored as 0 and -50.
TEST(Money, PlusAndMinusNormaliseTheirResult) {
  const Money unnormalised{0, 150};  // $1.50 kept as cents alone
  struct Case {
    Money from;
    bool plus;
    int32_t d, c;
    int32_t dollars, cents;
  } cases[] = {
      {unnormalised, true, 1, 75, 3, 25},  {unnormalised, false, 2, 0, 0, -50},
      {unnormalised, false, 0, 150, 0, 0}, {Money{-1, -50}, true, 2, 0, 0, 50},
      {Money{5, 0}, false, 0, 1, 4, 99},
  };
  for (const Case& c : cases) {
    Money m = c.plus ? c.from.Plus(c.d, c.c) : c.from.Minus(c.d, c.c);
    EXPECT_EQ(m.dollars, c.dollars) << c.from.dollars << "/" << c.from.cents << (c.plus ? " + " : " - ") << c.d;
    EXPECT_EQ(m.cents, c.cents) << c.from.dollars << "/" << c.from.cents << (c.plus ? " + " : " - ") << c.d;
  }
  EXPECT_EQ(unnormalised.cents, 150);  // the amount itself is left as it was
}

// For 150 cents held with 0 dollars, IsLess(1, 0) and IsGreaterOrEqual(1, 50) are both true, so
// the two kinds of comparison agree only on normalised amounts.
TEST(Money, ComparisonsOfAnUnnormalisedAmount) {
  const Money m{0, 150};
  // The strict comparisons look at the parts as they stand ...
  EXPECT_TRUE(m.IsLess(1, 0));
  EXPECT_FALSE(m.IsGreater(1, 0));
  EXPECT_FALSE(m.Equals(1, 50));
  EXPECT_TRUE(m.NotEquals(1, 50));
  // ... the inclusive ones at the normalised amount, $1.50.
  EXPECT_TRUE(m.IsGreaterOrEqual(1, 50));
  EXPECT_TRUE(m.IsGreaterOrEqual(1, 49));
  EXPECT_FALSE(m.IsGreaterOrEqual(1, 51));
  EXPECT_TRUE(m.IsLessOrEqual(1, 50));
  EXPECT_FALSE(m.IsLessOrEqual(1, 49));
}

}  // namespace
