// The program itself, started as the player starts it (on SDL's dummy display,
// where its window can be neither seen nor answered: the tests switch the
// quit question off): its strings from the archives beside it, its settings
// from the user data folder, the main room, and the way out through the close
// request.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "host/host.h"
#include "support/tempfolder.h"

namespace {

class ProgramTest : public ::testing::Test {
 protected:
  // The per-user data folder of the program under the test's data root.
  std::string UserFolder() const { return m_root / "Pellor Card Games"; }

  void WriteSettings(const std::string& lines) { m_root.Write("Pellor Card Games/Cardgame.ini", "[Settings]\r\n" + lines); }

  // Runs the program until it ends (at most 60 seconds); its exit code.
  int Run(int closeRequestFrames) {
    std::string command = "cd / && XDG_DATA_HOME='" + m_root.Path() + "' PELLOR_CLOSE_REQUEST_FRAMES=" +
                          std::to_string(closeRequestFrames) + " ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy timeout 60 '" +
                          std::string(PELLOR_BIN_DIR) + "/pellor-card-games' >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Log() const { return m_root.Read("Pellor Card Games/DEBUGLOG.TXT"); }

  std::set<std::string> UserFiles() const {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(UserFolder())) files.insert(entry.path().filename());
    return files;
  }

  TempFolder m_root;
};

// The runs start in the window test room: the main screen first asks who
// plays, and close requests wait while that question is up.
TEST_F(ProgramTest, LoadsItsStringsEntersTheMainRoomAndQuits) {
  WriteSettings("DebugStringToFile=1\r\nconfirmQuit=0\r\nRoom=9000\r\n");
  EXPECT_EQ(Run(30), 0);
  const std::string log = Log();
  EXPECT_NE(log.find("l8n-en.pod\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Pellor Card Games.pod\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Not Found!"), std::string::npos) << log;
  EXPECT_EQ(log.find("TEX_GENERIC_STRINGS"), std::string::npos) << log;
  EXPECT_EQ(log.find("TEX_CARDSHELL_STRINGS"), std::string::npos) << log;
  EXPECT_EQ(log.find("Assert: room"), std::string::npos) << log;
  EXPECT_NE(log.find("Max Memory used"), std::string::npos) << log;  // a room was entered and left
  EXPECT_EQ(UserFiles(), (std::set<std::string>{"Cardgame.ini", "DEBUGLOG.TXT", "Faces"}));
}

// Beyond the settings, where the window keeps its mode, and the faces folder
// that every start makes (and fills with the program's seed faces), nothing
// is written.
TEST_F(ProgramTest, WritesNothingUnasked) {
  WriteSettings("confirmQuit=0\r\nRoom=9000\r\n");
  EXPECT_EQ(Run(10), 0);
  ASSERT_TRUE(std::filesystem::is_directory(UserFolder()));
  EXPECT_EQ(UserFiles(), (std::set<std::string>{"Cardgame.ini", "Faces"}));
  EXPECT_NE(m_root.Read("Pellor Card Games/Cardgame.ini").find("FullScreen=1"), std::string::npos);
}

// The first instance: this test program again, in a fresh process of its
// own, holding the lock until told. It runs only when started by the test
// below.
TEST(ProgramLockHolder, HoldsTheLockUntilTold) {
  const char* pipes = std::getenv("PELLOR_TEST_LOCK_PIPES");
  if (!pipes) GTEST_SKIP() << "started only by the second-instance test";
  int ready = -1, done = -1;
  ASSERT_EQ(std::sscanf(pipes, "%d,%d", &ready, &done), 2);
  char c = host::AcquireSingleInstanceLock("Pellor Card Games.pod") ? 'y' : 'n';
  ASSERT_EQ(write(ready, &c, 1), 1);
  (void)!read(done, &c, 1);
}

TEST_F(ProgramTest, SecondInstanceEndsAtOnceAndSilently) {
  WriteSettings("DebugStringToFile=1\r\n");
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  std::string pipes = std::to_string(ready[1]) + "," + std::to_string(done[0]);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("XDG_DATA_HOME", m_root.Path().c_str(), 1);
    setenv("PELLOR_TEST_LOCK_PIPES", pipes.c_str(), 1);
    execl("/proc/self/exe", "shell_tests", "--gtest_filter=ProgramLockHolder.*", static_cast<char*>(nullptr));
    _exit(127);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_EQ(Run(5), 0);
  const std::string log = Log();
  EXPECT_NE(log.find("Pellor Card Games.pod\r\n"), std::string::npos) << log;  // it got as far as the lock
  EXPECT_EQ(log.find("Max Memory used"), std::string::npos) << log;           // and entered no room
  ASSERT_EQ(write(done[1], "x", 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

}  // namespace
