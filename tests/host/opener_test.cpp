// The desktop opener's verdict: one that gives up (no viewer) fails, one
// that ends well or keeps running with its viewer succeeds.
#include <gtest/gtest.h>

#include "host/host.h"

namespace {

int StartShell(const char* script) {
  host::ProcessRequest request;
  request.program = "/bin/sh";
  request.args = {"-c", script};
  return host::SpawnProcess(request);
}

TEST(OpenerVerdict, FailureOnlyWhenTheOpenerGaveUp) {
  struct Case {
    const char* script;
    bool opened;
  } cases[] = {
      {"exit 0", true},
      {"sleep 0.05; exit 3", false},  // no method available for opening
      {"exit 4", false},
      {"sleep 2", true},  // still showing after the wait
  };
  for (const Case& c : cases) EXPECT_EQ(host::AwaitOpenerVerdict(StartShell(c.script), 500), c.opened) << c.script;
  EXPECT_FALSE(host::AwaitOpenerVerdict(-1, 500));  // it never started
}

}  // namespace
