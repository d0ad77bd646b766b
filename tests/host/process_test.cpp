#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/host.h"
#include "support/tempfolder.h"

namespace {

int WaitFor(int pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HostProcess, StartsWithItsArgumentsInItsFolderNeverThroughAShell) {
  TempFolder folder;
  host::ProcessRequest request;
  request.program = "/usr/bin/touch";
  request.args = {"a b; touch c", "$(touch d)"};
  request.workingFolder = folder.Path();
  int pid = host::SpawnProcess(request);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitFor(pid), 0);
  EXPECT_TRUE(folder.Exists("a b; touch c"));
  EXPECT_TRUE(folder.Exists("$(touch d)"));
  EXPECT_FALSE(folder.Exists("c"));
  EXPECT_FALSE(folder.Exists("d"));
}

TEST(HostProcess, MissingProgramOrFolderFails) {
  TempFolder folder;
  host::ProcessRequest request;
  request.program = folder / "no-such-program";
  EXPECT_EQ(host::SpawnProcess(request), -1);
  request.program = "/usr/bin/true";
  request.workingFolder = folder / "no-such-folder";
  int pid = host::SpawnProcess(request);
  // Either refused at once or the child cannot run.
  if (pid > 0) {
    EXPECT_NE(WaitFor(pid), 0);
  }
}

TEST(HostProcess, DesktopOpenerRefusesWhatLooksLikeAnOption) {
  EXPECT_EQ(host::SpawnDesktopOpener("--help"), -1);
  EXPECT_EQ(host::SpawnDesktopOpener(""), -1);
}

TEST(HostProcess, SecondHolderOfTheInstanceLockIsRefused) {
  TempFolder root;
  ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  const std::string name = "Pellor Test/../Game.pod";
  int toChild[2], toParent[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(toParent), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Takes the lock, tells the parent, holds it until told to end.
    char c = host::AcquireSingleInstanceLock(name) ? 'y' : 'n';
    if (::write(toParent[1], &c, 1) != 1) ::_exit(2);
    if (::read(toChild[0], &c, 1) != 1) ::_exit(3);
    ::_exit(0);
  }
  char got = 0;
  ASSERT_EQ(::read(toParent[0], &got, 1), 1);
  EXPECT_EQ(got, 'y');
  EXPECT_FALSE(host::AcquireSingleInstanceLock(name));
  // The name cannot lead out of the data folder.
  EXPECT_TRUE(std::filesystem::exists(root / "data/Pellor Test_.._Game.pod.lock"));
  char c = 'x';
  ASSERT_EQ(::write(toChild[1], &c, 1), 1);
  EXPECT_EQ(WaitFor(child), 0);
  // The lock ends with its holder.
  EXPECT_TRUE(host::AcquireSingleInstanceLock(name));
  EXPECT_TRUE(host::AcquireSingleInstanceLock(name));  // again in the same process
  ::unsetenv("XDG_DATA_HOME");
  for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);
}

// A holder that ends cleanly takes its lock file with it; a child it forked
// that exits leaves the file to its parent; a holder that dies leaves the
// file behind, unlocked for the next start.
TEST(HostProcess, TheInstanceLockFileGoesWithACleanEndOfItsHolderOnly) {
  TempFolder root;
  ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  const std::string name = "Pellor Clean End";
  const std::filesystem::path file = root / "data/Pellor Clean End.lock";
  int toParent[2];
  ASSERT_EQ(::pipe(toParent), 0);
  std::fflush(nullptr);  // nothing buffered is written twice by the children
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!host::AcquireSingleInstanceLock(name)) ::_exit(2);
    pid_t grandchild = ::fork();
    if (grandchild == 0) std::exit(0);  // a clean end of a process that holds no lock of its own
    if (grandchild < 0 || WaitFor(grandchild) != 0) ::_exit(3);
    const char kept = std::filesystem::exists(file) ? 'y' : 'n';
    if (::write(toParent[1], &kept, 1) != 1) ::_exit(4);
    std::exit(0);
  }
  EXPECT_EQ(WaitFor(child), 0);
  char kept = 0;
  ASSERT_EQ(::read(toParent[0], &kept, 1), 1);
  EXPECT_EQ(kept, 'y') << "a forked child's end removed its parent's lock file";
  EXPECT_FALSE(std::filesystem::exists(file)) << "the holder's clean end left its lock file";

  child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(host::AcquireSingleInstanceLock(name) ? 0 : 2);  // ends without cleaning up
  EXPECT_EQ(WaitFor(child), 0);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(host::AcquireSingleInstanceLock(name));
  ::unsetenv("XDG_DATA_HOME");
  for (int fd : toParent) ::close(fd);
}

}  // namespace
