/*
 * Runs the application object against the headless host, whose calendar, debug text and sleep
 * total stand in for the real ones. Two tests pump messages and read those records; the last takes
 * an application from Init through OpenSettings to Shutdown. Engine globals are shared by the
 * whole program, so the tests set the ones they need and put them back.
 */
#include <gtest/gtest.h>

#include "host/host.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/resourcemanager.h"
#include "support/folderguard.h"

namespace {
namespace application_test {

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t CountOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST(Application, RoutinePurgeLineEveryMoreThan900Seconds) {
  Application app;
  host::HeadlessBackend& h = host::Headless();
  h.ClearRecords();
  h.SetCalendarSeconds(1800000000);
  const std::string line = "Doing routine resource purge.\n";
  app.PumpMessages();  // the first pump of the program purges
  EXPECT_EQ(CountOf(h.DebugText(), line), 1u);
  h.AdvanceCalendarSeconds(900);
  app.PumpMessages();  // exactly 900 seconds later: not yet
  EXPECT_EQ(CountOf(h.DebugText(), line), 1u);
  h.AdvanceCalendarSeconds(1);
  app.PumpMessages();
  EXPECT_EQ(CountOf(h.DebugText(), line), 2u);
}

TEST(Application, PumpSleepsWhileNeverActivated) {
  Application app;
  host::HeadlessBackend& h = host::Headless();
  g_bAppActive = false;
  h.ClearRecords();
  app.PumpMessages();
  EXPECT_EQ(h.TotalSleptMs(), 15u);
  g_bAppActive = true;
  h.ClearRecords();
  app.PumpMessages();
  EXPECT_EQ(h.TotalSleptMs(), 0u);
  g_bAppActive = false;
}

TEST(Application, InitOpenSettingsAndShutdown) {
  TempFolder user;
  FolderGuard guard(user.Path(), user.Path());
  // One switch on, one off, and none for listing resources, which must therefore come out false.
  user.Write("Cardgame.ini", "[Settings]\r\nLookInPrfsOnly=1\r\nListPrfsFound=0\r\n");
  InitEngineGlobals();
  g_szIniFileName = "Cardgame.ini";

  Application app;
  gApp = &app;
  ASSERT_TRUE(app.Init());
  ASSERT_NE(app.m_poRandom, nullptr);
  ASSERT_NE(app.m_poResourceManager, nullptr);
  EXPECT_EQ(app.m_poResourceManagers->Count(), 1);
  EXPECT_NE(app.m_poStringManager, nullptr);
  EXPECT_EQ(app.CountJoysticks(), 0);

  ASSERT_TRUE(app.OpenSettings());
  ASSERT_NE(app.m_poSettings, nullptr);
  ASSERT_NE(app.m_poTimer, nullptr);
  EXPECT_TRUE(g_bLookInPrfsOnly);
  EXPECT_FALSE(g_bListPrfsFound);
  EXPECT_FALSE(g_bListResources);

  // The seed after start-up is a value drawn below 1,000,000,000.
  EXPECT_LT(app.m_poRandom->GetSeed(), 1000000000u);

  app.Shutdown();
  EXPECT_EQ(app.m_poSettings, nullptr);
  EXPECT_EQ(app.m_poResourceManager, nullptr);
  // The application is a local object, so the global pointer must not outlive this function.
  gApp = nullptr;
  InitEngineGlobals();
}

}  // namespace application_test
}  // namespace
