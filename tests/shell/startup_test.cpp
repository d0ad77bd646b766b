#include "shell/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "kivlib/platform/globals.h"
#include "kivlib/platform/inifile.h"
#include "shell/productstrings.h"
#include "tests/shell/shelltesting.h"

namespace {
Shell* CardGamesShell() { return CreateCardShell(); }
}  // namespace

namespace {

using shelltest::DebugText;

// A ZIP-structured archive with no entries: only its end record.
const std::string kEmptyArchive = std::string("PK\x05\x06", 4) + std::string(18, '\0');

std::set<std::string> FilesUnder(const std::string& folder) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), folder).string());
  return files;
}

// The start-up world: the test tables in the user data folder, the lock
// files under a root of the test's own, an ordinary screen and sound card.
class StartupTest : public shelltest::ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    const char* old = std::getenv("XDG_DATA_HOME");
    m_hadDataHome = old != nullptr;
    if (old) m_oldDataHome = old;
    setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    host::Headless().SetScreen(1024, 768, 32);
    SetCloseRequestInterval(0);
    // The main archive, empty: the pictures are not needed here.
    m_root.Write("user/Pellor Card Games.pod", kEmptyArchive);
  }
  void TearDown() override {
    // What the start-up made goes through its own shut-down.
    if (IsApplicationInitialised()) ShutDownProgram();
    SetCloseRequestInterval(0);
    host::Headless().SetScreen(1024, 768, 32);
    if (m_hadDataHome)
      setenv("XDG_DATA_HOME", m_oldDataHome.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    ShellWorld::TearDown();
  }

  const std::vector<host::HeadlessBackend::ShownBox>& Boxes() { return host::Headless().ShownBoxes(); }
  // A room was entered (and left) during the run.
  static bool RoomWasEntered() { return DebugText().find("Max Memory used") != std::string::npos; }

  bool m_hadDataHome = false;
  std::string m_oldDataHome;
};

// The runs below start in the window test room: the main screen would first
// ask who plays, and a close request waits while that question is up.
TEST_F(StartupTest, RunsUntilTheCloseRequestIsAnsweredYes) {
  m_root.Write("user/Cardgame.ini", "[Settings]\r\nSkipMovie=1\r\nRoom=9000\r\n");
  std::set<std::string> before = FilesUnder(m_user);
  SetCloseRequestInterval(30);
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);  // the first request is turned down
  EXPECT_EQ(RealMain(CardGamesShell), 0);
  ASSERT_EQ(Boxes().size(), 2u);
  for (const auto& box : Boxes()) {
    EXPECT_EQ(box.text, "Quit Pellor Card Games now?");
    EXPECT_EQ(box.caption, "Quitting");
  }
  EXPECT_TRUE(RoomWasEntered());
  EXPECT_EQ(gApp, nullptr);
  EXPECT_EQ(KIVshell, nullptr);
  EXPECT_FALSE(IsApplicationInitialised());
  // The settings were read, nothing was written.
  EXPECT_EQ(FilesUnder(m_user), before);
  EXPECT_EQ(host::CurrentFolder(), m_user);
}

TEST_F(StartupTest, StagesRegisterFoldersArchivesAndStringsInOrder) {
  m_root.Write("user/Cardgame.ini", "[Settings]\r\nLanguageCode=de\r\n");
  ASSERT_TRUE(SetUpProgramFolders());
  EXPECT_FALSE(GetProgramFolder().empty());
  ASSERT_TRUE(CreateProgramObjects(CardGamesShell));
  EXPECT_TRUE(IsApplicationInitialised());
  EXPECT_NE(dynamic_cast<CardShell*>(GetShell()), nullptr);
  EXPECT_EQ(g_szIniFileName, "Cardgame.ini");
  EXPECT_NE(gApp->m_poTimer, nullptr);
  ASSERT_TRUE(LoadResourcesAndStrings());
  EXPECT_EQ(g_szAppName, "Pellor Card Games");  // cached after the tables were loaded
  ASSERT_TRUE(LoadArchives());
  std::vector<std::string> names;
  for (int i = 0; GetArchiveName(i); ++i) names.push_back(GetArchiveName(i));
  std::vector<std::string> expected = {"l8n-de.prf", "l8n-de.zip",  "l8n-de.pod",
                                       "clc.prf",    "tutorials.pod", "Pellor Card Games.pod",
                                       "bonus.prf",  "fonts.prf",   "habits.prf"};
  for (int i = 1; i <= 10; ++i) expected.push_back("patch" + std::to_string(i) + ".prf");
  // Then three archives per character, named after its name (here the bare
  // key: the German tables are missing).
  ASSERT_EQ(names.size(), expected.size() + 22 * 3);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(names[expected.size()], "SID_SHELL_CHLOE.prf");
  EXPECT_EQ(names.back(), "SID_SHELL_HUMAN_VOICE_FEMALE_5.pod");
  EXPECT_TRUE(AcquireInstanceLock());
}

TEST_F(StartupTest, StringsComeFromTheLanguageArchive) {
  // The tables only in an archive beside the program, not loose.
  std::filesystem::remove_all(m_user + "/resource");
  std::filesystem::create_directories(m_root / "pack");
  m_root.Write("pack/3504000.txt", shelltest::kGenericTable);
  m_root.Write("pack/3504001.txt", shelltest::kCardShellTable);
  m_root.Write("pack/3504002.txt", shelltest::kRewardsTable);
  m_root.Write("pack/3100000.txt", "SID_GOTO_BLACKJACK Pellor Casino\r\n");
  std::string command = std::string(PELLOR_BIN_DIR) + "/pellor-pod pack " + (m_root / "pack") + " " +
                        (m_root / "prog/l8n-en.pod") + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(SetUpProgramFolders());
  SetProgramPath(m_prog + "/program");  // the archive's folder
  ASSERT_TRUE(CreateProgramObjects(CardGamesShell));
  ASSERT_TRUE(LoadResourcesAndStrings());
  EXPECT_EQ(g_szAppName, "Pellor Card Games");
  EXPECT_STREQ(GetString("SID_T_PLAIN"), "Plain text");
  EXPECT_EQ(DebugText().find("Assert: pApp->poStringManager"), std::string::npos);
}

// A missing or damaged install says so in the program's own words and ends
// with a failure code before any window or room.
TEST_F(StartupTest, AMissingMainArchiveIsReported) {
  std::filesystem::remove(m_root / "user/Pellor Card Games.pod");
  EXPECT_EQ(RealMain(CardGamesShell), EXIT_DAMAGED_INSTALL);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "Pellor Card Games Cannot Start");
  const std::string& text = Boxes()[0].text;
  EXPECT_NE(text.find("\"Pellor Card Games.pod\" is missing."), std::string::npos) << text;
  EXPECT_NE(text.find("Installing Pellor Card Games again"), std::string::npos) << text;
  EXPECT_EQ(text.find("l8n-"), std::string::npos) << text;  // the texts are there
  EXPECT_EQ(Boxes()[0].style, host::MBS_OK | host::MBS_ICONERROR | host::MBS_TASKMODAL);
  EXPECT_FALSE(RoomWasEntered());
  EXPECT_EQ(gApp, nullptr);
  EXPECT_EQ(KIVshell, nullptr);
}

TEST_F(StartupTest, ADamagedOrMissingLanguageArchiveIsReported) {
  std::filesystem::remove_all(m_user + "/resource");  // the texts only in the language archive
  struct Case {
    const char* name;
    int cutTo;  // -1: no archive at all
    const char* line;
  } cases[] = {
      {"damaged", 8000, "\"l8n-en.pod\" is damaged."},
      {"missing", -1, "\"l8n-en.pod\" is missing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::Headless().ClearRecords();
    std::filesystem::remove(m_root / "user/l8n-en.pod");
    if (c.cutTo >= 0) {
      std::string noise(30000, '\0');
      uint32_t seed = 12345;
      for (char& byte : noise) byte = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
      restest::Pack(m_user + "/l8n-en.pod", {{"3504000.txt", shelltest::kGenericTable},
                                             {"3504001.txt", shelltest::kCardShellTable},
                                             {"3504002.txt", shelltest::kRewardsTable},
                                             {"4000.bin", noise}});
      ASSERT_GT(std::filesystem::file_size(m_root / "user/l8n-en.pod"), static_cast<uintmax_t>(c.cutTo));
      std::filesystem::resize_file(m_root / "user/l8n-en.pod", static_cast<uintmax_t>(c.cutTo));
    }
    EXPECT_EQ(RealMain(CardGamesShell), EXIT_DAMAGED_INSTALL);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find(c.line), std::string::npos) << Boxes()[0].text;
    EXPECT_EQ(Boxes()[0].text.find("Pellor Card Games.pod"), std::string::npos);
    EXPECT_EQ(gApp, nullptr);
  }
}

// The settings file is read once in the whole start, however long its lines.
TEST_F(StartupTest, TheSettingsAreReadOnceDuringStart) {
  m_root.Write("user/Cardgame.ini", "[Settings]\r\nJunk=" + std::string(900000, 'x') +
                                        "\r\nSkipMovie=1\r\nRoom=9000\r\nLanguageCode=de\r\n");
  ASSERT_TRUE(SetUpProgramFolders());
  ASSERT_TRUE(CreateProgramObjects(CardGamesShell));
  ASSERT_TRUE(LoadResourcesAndStrings());
  ASSERT_TRUE(LoadArchives());
  EXPECT_EQ(FindInstallProblems(true), "");
  EXPECT_TRUE(AcquireInstanceLock());
  EXPECT_TRUE(RunSystemChecks());
  GetShell()->Init();
  GetShell()->DoFrame();
  EXPECT_STREQ(GetArchiveName(0), "l8n-de.prf");  // a key after the long line
  auto* settings = dynamic_cast<IniFile*>(gApp->m_poSettings);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->GetReadCount(), 1);
}

TEST_F(StartupTest, AnOversizedSettingsFileIsSetAsideAtStart) {
  m_root.Write("user/Cardgame.ini", "[Settings]\r\nJunk=" + std::string(10 << 20, 'x') + "\r\nLanguageCode=de\r\n");
  ASSERT_TRUE(SetUpProgramFolders());
  ASSERT_TRUE(CreateProgramObjects(CardGamesShell));
  ASSERT_TRUE(LoadResourcesAndStrings());
  EXPECT_STREQ(GetArchiveName(0), "l8n-en.prf");  // the default language
  EXPECT_FALSE(m_root.Exists("user/Cardgame.ini"));
  EXPECT_TRUE(m_root.Exists("user/Cardgame.ini.bad"));
  EXPECT_NE(DebugText().find("Cardgame.ini.bad"), std::string::npos);
  EXPECT_EQ(dynamic_cast<IniFile*>(gApp->m_poSettings)->GetReadCount(), 1);
  // The player is told, with where the old file is kept.
  ReportSettingsSetAside();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("were damaged and have been reset"), std::string::npos) << Boxes()[0].text;
  EXPECT_NE(Boxes()[0].text.find("Cardgame.ini.bad"), std::string::npos) << Boxes()[0].text;
}

// Random bytes in the settings file are damage: set aside and told, and the
// file written afresh holds nothing of them.
TEST_F(StartupTest, ADamagedSettingsFileIsSetAsideAndToldAtStart) {
  std::string junk(4000, '\0');
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 2654435761u) >> 9);
  m_root.Write("user/Cardgame.ini", junk + "\r\n[Settings]\r\nLanguageCode=de\r\n");
  ASSERT_TRUE(SetUpProgramFolders());
  ASSERT_TRUE(CreateProgramObjects(CardGamesShell));
  EXPECT_TRUE(m_root.Exists("user/Cardgame.ini.bad"));
  ReportSettingsSetAside();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("Cardgame.ini.bad"), std::string::npos) << Boxes()[0].text;
  gApp->m_poSettings->SetInt("FullScreen", 0);
  EXPECT_EQ(m_root.Read("user/Cardgame.ini"), "[Settings]\r\nFullScreen=0\r\n");
}

TEST_F(StartupTest, ASettingsFileReadAsItIsSaysNothing) {
  m_root.Write("user/Cardgame.ini", "[Settings]\r\nLanguageCode=de\r\n");
  ASSERT_TRUE(SetUpProgramFolders());
  ASSERT_TRUE(CreateProgramObjects(CardGamesShell));
  ReportSettingsSetAside();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(gApp->m_poSettings->GetSetAsideName(), "");
}

// A character's pack that is missing or cut is told the first time a figure
// needs it, once per file, with the file's name; an intact pack says nothing
// and the program goes on.
TEST_F(StartupTest, AMissingOrCutCharacterPackIsToldOnce) {
  constexpr int32_t ELAYNE = 1, HARLEY = 3, JASPER = 4;
  m_root.Write("user/resource/3504001.txt",
               std::string(shelltest::kCardShellTable) +
                   "SID_SHELL_ELAYNE Elayne\r\nSID_SHELL_HARLEY Harley\r\nSID_SHELL_JASPER Jasper\r\n"
                   "SID_SHELL_DATAFILEMISSING_TITLE File Missing or Damaged\r\n"
                   "SID_SHELL_DATAFILEMISSING_FORMAT The file %s is missing or damaged.\r\n");
  m_root.Write("user/characters/Harley.pod", kEmptyArchive.substr(0, 12));  // its end record cut off
  m_root.Write("user/characters/Jasper.pod", kEmptyArchive);
  ASSERT_TRUE(SetUpProgramFolders());
  ASSERT_TRUE(CreateProgramObjects(CardGamesShell));
  ASSERT_TRUE(LoadResourcesAndStrings());
  ASSERT_TRUE(LoadArchives());
  for (int seating = 0; seating < 2; ++seating)
    for (int32_t character : {ELAYNE, HARLEY, JASPER}) GetShell()->CheckCharacterPack(character);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].text, "The file Elayne.pod is missing or damaged.");
  EXPECT_EQ(Boxes()[1].text, "The file Harley.pod is missing or damaged.");
  EXPECT_EQ(Boxes()[1].caption, "File Missing or Damaged");
  EXPECT_NE(DebugText().find("missing or damaged data file Harley.pod"), std::string::npos);
  EXPECT_EQ(DebugText().find("data file Jasper.pod"), std::string::npos);
}

TEST_F(StartupTest, SoundCheck) {
  struct Case {
    host::WaveOutputInfo device;
    int severity;
    int sampleWidth;
  } cases[] = {
      {{0, false, false, false}, 0, 0},  // no device at all passes
      {{1, true, true, false}, 0, 16},
      {{1, false, true, false}, 0, 8},
      {{2, true, true, true}, 2, 16},  // a driver that blocks while it plays
  };
  for (const Case& c : cases) {
    host::Headless().SetWaveOutput(c.device);
    EXPECT_EQ(CheckSoundDevice(), c.severity);
    EXPECT_EQ(g_nSoundSampleWidth, c.sampleWidth);
  }
}

TEST_F(StartupTest, ScreenCheck) {
  struct Case {
    int width, height, depth, severity;
  } cases[] = {{640, 480, 32, 0}, {639, 480, 32, 2}, {640, 479, 32, 2}, {1920, 1080, 8, 0}};
  for (const Case& c : cases) {
    host::Headless().SetScreen(c.width, c.height, c.depth);
    EXPECT_EQ(CheckScreenResolution(), c.severity) << c.width << "x" << c.height;
    EXPECT_EQ(g_nScreenColorDepth, c.depth);
  }
}

TEST(Startup, MemoryCheckSetsThePurgeLimit) {
  EXPECT_EQ(CheckMemoryOf(12u << 20), 0);
  EXPECT_EQ(g_nDefaultPurgeLimit, 8388608);
  EXPECT_TRUE(g_bLowMemory);
  EXPECT_EQ(CheckMemoryOf(64u << 20), 0);
  EXPECT_EQ(g_nDefaultPurgeLimit, 62914560);
  EXPECT_FALSE(g_bLowMemory);
  CheckMemoryOf(1u << 20);  // less than the reserve
  EXPECT_EQ(g_nDefaultPurgeLimit, 8388608);
  InitEngineGlobals();
}

TEST_F(StartupTest, ChecksPassSilently) {
  MakeShell<CardShell>();
  EXPECT_TRUE(RunSystemChecks());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(StartupTest, FailedChecksAskOneQuestionWithTheLastText) {
  MakeShell<CardShell>();
  host::Headless().SetWaveOutput({1, true, true, true});
  host::Headless().SetScreen(600, 400, 8);
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  EXPECT_FALSE(RunSystemChecks());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Pellor Card Games needs more colours. Start anyway?");
  EXPECT_EQ(Boxes()[0].caption, "Pellor Card Games problem");
  EXPECT_EQ(Boxes()[0].style, host::MBS_YESNO | host::MBS_ICONQUESTION | host::MBS_TASKMODAL);

  host::Headless().ClearRecords();
  host::Headless().SetScreen(1024, 768, 32);
  EXPECT_TRUE(RunSystemChecks());  // answered Yes: start anyway
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "The sound driver is too slow. Start anyway?");
}

TEST_F(StartupTest, NoToTheWarningEndsBeforeAnyRoom) {
  host::Headless().SetScreen(639, 480, 32);
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  SetCloseRequestInterval(5);
  EXPECT_EQ(RealMain(CardGamesShell), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Pellor Card Games needs 640 by 480. Start anyway?");
  EXPECT_FALSE(RoomWasEntered());
  EXPECT_EQ(gApp, nullptr);
  EXPECT_EQ(KIVshell, nullptr);
}

TEST_F(StartupTest, YesToTheWarningStartsTheProgram) {
  m_root.Write("user/Cardgame.ini", "[Settings]\r\nRoom=9000\r\n");
  host::Headless().SetScreen(639, 480, 32);
  SetCloseRequestInterval(5);
  EXPECT_EQ(RealMain(CardGamesShell), 0);
  ASSERT_EQ(Boxes().size(), 2u);  // the warning, then the close request
  EXPECT_TRUE(RoomWasEntered());
}

// What the program hands in to start opening the sound device: how often it
// was called, and whether the settings were read by then.
int g_soundStarts = 0;
bool g_settingsReadAtSoundStart = false;
void CountSoundStart() {
  ++g_soundStarts;
  g_settingsReadAtSoundStart = gApp && gApp->m_poSettings;
}

// A player who chose to play without a sound device gets none opened, not
// even on the worker that opens it while the window comes up.
TEST_F(StartupTest, TheSoundDeviceStartsOpeningOnlyWhenTheSettingsWantOne) {
  struct Case {
    const char* settings;
    int starts;
  } cases[] = {{"", 1}, {"UseWaveOut=0\r\n", 1}, {"UseWaveOut=1\r\n", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    m_root.Write("user/Cardgame.ini", std::string("[Settings]\r\nSkipMovie=1\r\nRoom=9000\r\n") + c.settings);
    g_soundStarts = 0;
    g_settingsReadAtSoundStart = false;
    SetCloseRequestInterval(5);
    EXPECT_EQ(RealMain(CardGamesShell, CountSoundStart), 0);
    EXPECT_TRUE(RoomWasEntered());
    EXPECT_EQ(g_soundStarts, c.starts);
    EXPECT_EQ(g_settingsReadAtSoundStart, c.starts > 0);
    host::Headless().ClearRecords();
  }
}

TEST_F(StartupTest, HelpFileBesideTheProgramOrByName) {
  MakeShell<CardShell>();
  FindHelpFile();
  EXPECT_EQ(GetHelpFilePath(), "cardgames.html");
  m_root.Write("prog/cardgames.html", "<html></html>");
  FindHelpFile();
  EXPECT_EQ(GetHelpFilePath(), GetProgramFolder() + "cardgames.html");
}

// A shell that notes what still exists when it is shut down and deleted.
class RecordingShell : public CardShell {
 public:
  explicit RecordingShell(std::string* log) : CardShell(800, 600), m_pLog(log) {}
  ~RecordingShell() override { *m_pLog += gApp && gApp->m_poSettings ? "delete-shell(app up) " : "delete-shell "; }
  bool Shutdown() override {
    *m_pLog += gApp && gApp->m_poSettings ? "shutdown(app up) " : "shutdown ";
    return CardShell::Shutdown();
  }

 private:
  std::string* m_pLog;
};

TEST_F(StartupTest, ShutDownGoesShellFirstThenTheApplication) {
  ShutDownProgram();  // nothing made yet: nothing to do
  m_root.Write("user/Cardgame.ini", "[Settings]\r\nShowMemoryStats=1\r\n");
  ASSERT_TRUE(CreateProgramObjects(CardGamesShell));
  delete GetShell();
  std::string log;
  auto* shell = new RecordingShell(&log);
  shell->Init();
  host::Headless().ClearRecords();
  ShutDownProgram();
  EXPECT_EQ(log, "shutdown(app up) delete-shell(app up) ");
  EXPECT_EQ(gApp, nullptr);
  EXPECT_EQ(KIVshell, nullptr);
  // The memory report follows, every count 0.
  const std::string text = DebugText();
  size_t head = text.find("Maximum Objects Allocated from Blocks  -- 0\r\n");
  ASSERT_NE(head, std::string::npos);
  EXPECT_NE(text.find("  0\t--\tRequests     0\tMaxObjs     0\r\n", head), std::string::npos);
  EXPECT_NE(text.find("299\t--\tRequests     0\r\n", head), std::string::npos);
  EXPECT_NE(text.find("***MEMORY LEAKS***\r\n", head), std::string::npos);
  EXPECT_EQ(text.find("Memory Leak:"), std::string::npos);
}

}  // namespace
