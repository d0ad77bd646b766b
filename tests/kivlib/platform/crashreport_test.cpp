/*
 * Fails on purpose in forked children and reads the errorlog.txt they leave behind, so the test
 * process outlives each crash. A child installs the handler, names the two report folders and then
 * either fails or calls CrashReport itself; the parent waits for it and checks how it ended and
 * what was written. Several of the Pellor functions are looked up by name in the stack dump, so
 * renaming or inlining one breaks those checks.
 */
#include "kivlib/platform/crashreport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "host/crash.h"
#include "support/tempfolder.h"

namespace {

// Failures for the child processes to die of. The addresses come through
// volatile variables so the compiler cannot see (and rewrite) what happens.
volatile uintptr_t g_nullAddress = 0;
// Shows up as 0x0000000000000010 in the expected access line, which proves that the report gives
// the real address and not just zero.
volatile uintptr_t g_lowAddress = 16;
volatile int g_zero = 0;
volatile int g_seven = 7;

// Each failing function keeps a frame of its own (a local on the stack), so
// an optimised build walks through it to the caller too.
__attribute__((noinline, no_sanitize("address", "undefined"))) void PellorWriteToNull() {
  volatile int frame = 1;
  *reinterpret_cast<volatile int*>(g_nullAddress) = frame;
}

__attribute__((noinline, no_sanitize("address", "undefined"))) void PellorReadLowAddress() {
  volatile int v = *reinterpret_cast<volatile int*>(g_lowAddress);
  (void)v;
}

// Without instrumentation the division still raises SIGFPE in a sanitizer build, which is the
// signal the case table expects.
__attribute__((noinline, no_sanitize("undefined"))) void PellorDivideByZero() {
  volatile int r = g_seven / g_zero;
  (void)r;
}

__attribute__((noinline)) void PellorThrow() { throw std::runtime_error("the deck is empty"); }

// Nothing may catch it (the test framework would): noexcept ends the search.
__attribute__((noinline)) void PellorThrowUncaught() noexcept { PellorThrow(); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noinline, no_sanitize("address", "undefined"))) int PellorRecurse(int depth) {
  volatile char block[512];
  block[0] = static_cast<char>(depth);
  // Reading block[0] after the call keeps the frame in use, so the recursion cannot become a loop
  // that never exhausts the stack.
  return PellorRecurse(depth + 1) + block[0];
}
#pragma GCC diagnostic pop

// Calls the failure one frame down, so the stack shows a caller.
__attribute__((noinline)) void PellorCrashCaller(const std::function<void()>& fail) {
  fail();
  // Leaves something to do after the call. As a tail call, fail() would replace this frame and the
  // caller would be missing from the dump.
  asm volatile("" ::: "memory");
}

// Runs body in a child process; returns how the child ended.
int RunChild(const std::function<void()>& body) {
  // The child works on a copy of the process, so its handlers and folder settings never reach the
  // parent.
  pid_t pid = ::fork();
  if (pid == 0) {
    // A body that returns runs into _exit(0), which keeps the child from going on with the
    // remaining tests.
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The raw wait status: take it apart with WIFSIGNALED, WTERMSIG or WIFEXITED.
  return status;
}

struct CrashCase {
  const char* name;
  std::function<void()> fail;
  int signal;
  const char* kindText;
  const char* accessLine;  // null: no access-violation line
  // Null for the uncaught exception, where abort raises the signal inside the C library.
  const char* function;    // the symbol the failing instruction lies in
  const char* caller;      // a function further up the stack
};

TEST(CrashReport, ChildDiesOfItsSignalAfterWritingTheReport) {
  // Three of the cases end in SIGSEGV, so the signal alone does not settle the kind: the stack
  // overflow must be told from a bad access and carry no access line.
  CrashCase cases[] = {
      {"write to null", PellorWriteToNull, SIGSEGV, "an Access Violation",
       "Write to location 0x0000000000000000 caused an access violation.", "PellorWriteToNull", "PellorCrashCaller"},
      {"read low address", PellorReadLowAddress, SIGSEGV, "an Access Violation",
       "Read from location 0x0000000000000010 caused an access violation.", "PellorReadLowAddress", "PellorCrashCaller"},
      {"divide by zero", PellorDivideByZero, SIGFPE, "an Integer Divide by Zero", nullptr, "PellorDivideByZero",
       "PellorCrashCaller"},
      {"uncaught exception", PellorThrowUncaught, SIGABRT, "a C++ Exception", nullptr, nullptr, "PellorThrowUncaught"},
      {"stack overflow", [] { PellorRecurse(0); }, SIGSEGV, "a Stack Overflow", nullptr, "PellorRecurse", "PellorRecurse"},
  };
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    int status = RunChild([&] {
      // A failed ASSERT only returns from this lambda; the child then exits with 0 and the parent
      // notices at WIFSIGNALED.
      ASSERT_TRUE(InstallCrashReport("kivplatform_tests -windowed"));
      SetCrashReportFolders(folder.Path(), std::string());
      PellorCrashCaller(c.fail);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), c.signal);
    std::string report = folder.Read("errorlog.txt");
    ASSERT_FALSE(report.empty());
    // rfind from position 0 can match only at the start, so the report has to begin with this
    // banner.
    EXPECT_EQ(report.rfind("\r\n***************************************\r\n***************************************\r\n\r\n", 0), 0u);
    EXPECT_NE(report.find(std::string("kivplatform_tests caused ") + c.kindText + " in module "), std::string::npos)
        << report.substr(0, 400);
    EXPECT_NE(report.find("Exception handler called in main thread.\r\n"), std::string::npos);
    EXPECT_NE(report.find(", run by Unknown.\r\n"), std::string::npos);
    EXPECT_NE(report.find(" processor(s), type "), std::string::npos);
    EXPECT_NE(report.find(" MBytes physical memory.\r\n"), std::string::npos);
    // Checks both ways: the phrase must appear with an access line and be absent without one.
    EXPECT_EQ(report.find("caused an access violation") != std::string::npos, c.accessLine != nullptr);
    if (c.accessLine) {
      EXPECT_NE(report.find(c.accessLine), std::string::npos) << report.substr(0, 600);
    }
    EXPECT_NE(report.find("\r\nRegisters:\r\nRAX=0x"), std::string::npos);
    EXPECT_NE(report.find("Bytes at CS:RIP:\r\n0x"), std::string::npos);
    // The stack: the failing function by name, the words, and the caller.
    size_t stack = report.find("\r\n\r\nStack dump:\r\n");
    size_t modules = report.find("\r\n\tModule list: names, addresses, sizes, time stamps and file times:\r\n");
    ASSERT_NE(stack, std::string::npos);
    ASSERT_NE(modules, std::string::npos);
    // Only the stack part is searched, so a name elsewhere in the report cannot satisfy the
    // checks.
    std::string dump = report.substr(stack, modules - stack);
    if (c.function) {
      // "_Z" opens a mangled C++ name; the plain function name is then found inside the symbol.
      EXPECT_NE(dump.find(std::string("\r\nkivplatform_tests!_Z")), std::string::npos) << dump.substr(0, 300);
      EXPECT_NE(dump.find(c.function), std::string::npos) << dump.substr(0, 300);
    }
    // For the stack overflow, function and caller are the same name. Starting at the first line of
    // words makes the hit come from an entry further up, not from the failing function's own line.
    size_t caller = dump.find(c.caller, dump.find("\r\n0x"));  // below the first stack words
    EXPECT_NE(caller, std::string::npos) << dump.substr(0, 2000);
    EXPECT_NE(dump.find(": 0x"), std::string::npos);
    // The modules: this program and the C library at least.
    std::string list = report.substr(modules);
    EXPECT_NE(list.find("kivplatform_tests, loaded at 0x"), std::string::npos);
    EXPECT_NE(list.find("libc.so"), std::string::npos);
    EXPECT_NE(list.find(" bytes - "), std::string::npos);
    EXPECT_NE(list.find(" - file date is "), std::string::npos);
  }
}

TEST(CrashReport, UncaughtExceptionNamesItsTypeAndMessage) {
  TempFolder folder;
  RunChild([&] {
    InstallCrashReport("kivplatform_tests");
    SetCrashReportFolders(folder.Path(), std::string());
    PellorThrowUncaught();
  });
  EXPECT_NE(folder.Read("errorlog.txt").find("Exception thrown: std::runtime_error: the deck is empty.\r\n"),
            std::string::npos);
}

TEST(CrashReport, WrittenOnceToTheFirstFolderThatTakesIt) {
  TempFolder folder;
  int status = RunChild([&] {
    InstallCrashReport("kivplatform_tests");
    SetCrashReportFolders(folder / "no-such-folder", folder.Path());
    host::crash::Context context;
    context.kind = host::crash::Kind::IntegerDivideByZero;
    CrashReport(context);
    CrashReport(context);  // a second failure writes nothing more
  });
  EXPECT_TRUE(WIFEXITED(status));
  std::string report = folder.Read("errorlog.txt");
  EXPECT_NE(report.find("caused an Integer Divide by Zero in module Unknown"), std::string::npos) << report;
  // One "caused" means one report. This kind has no access line, which would bring a second
  // "caused" of its own.
  EXPECT_EQ(report.find("caused", report.find("caused") + 1), std::string::npos);
  EXPECT_FALSE(folder.Exists("no-such-folder"));
}

TEST(CrashReport, ReportsAreAppended) {
  TempFolder folder;
  folder.Write("errorlog.txt", "earlier report\r\n");
  RunChild([&] {
    InstallCrashReport("kivplatform_tests");
    SetCrashReportFolders(folder.Path(), std::string());
    PellorCrashCaller(PellorWriteToNull);
  });
  std::string report = folder.Read("errorlog.txt");
  EXPECT_EQ(report.rfind("earlier report\r\n\r\n****", 0), 0u);
}

TEST(CrashReport, NoFolderTakesItOnlyTheDebugLine) {
  TempFolder folder;
  int err[2];
  // Made before the fork, so that the child inherits the write end and can use it as its standard
  // error.
  ASSERT_EQ(::pipe(err), 0);
  RunChild([&] {
    ::dup2(err[1], 2);
    InstallCrashReport("kivplatform_tests");
    SetCrashReportFolders(folder / "missing1", folder / "missing2");
    CrashReport(host::crash::Context{});
  });
  ::close(err[1]);
  char buf[256] = {};
  // Leaves the last byte of the zeroed buffer alone, so the text stays terminated.
  ssize_t n = ::read(err[0], buf, sizeof buf - 1);
  ::close(err[0]);
  EXPECT_GT(n, 0);
  EXPECT_NE(std::string(buf).find("Error creating exception report"), std::string::npos);
  EXPECT_FALSE(folder.Exists("missing1"));
}

TEST(CrashReport, SwitchOffAnywhereOnTheCommandLine) {
  // Not armed, so nothing is installed in this process.
  EXPECT_FALSE(InstallCrashReport("game -noexceptiondump"));
  // The switch is matched as plain text, even inside another word.
  EXPECT_FALSE(InstallCrashReport("game x-noexceptiondumpy"));
  char prog[] = "game", flag[] = "-noexceptiondump";
  char* argv[] = {prog, flag};
  EXPECT_FALSE(InstallCrashReport(2, argv));
}

}  // namespace
