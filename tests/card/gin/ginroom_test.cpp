// The Gin room's own script drives the turn flow: each cue of its state 1 is
// one step, and without a shell both seats are computer seats.
#include <gtest/gtest.h>

#include "Card/gin/room/ginroom.h"
#include "host/host.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/random.h"

namespace {

TEST(GinRoom, ItsScriptPlaysTheTurnFlow) {
  const size_t start = host::Headless().DebugText().size();
  Random random(4);
  GinRoom room(random);
  room.StartGame();
  kivScript* script = room.GetScript();
  ASSERT_NE(script, nullptr);
  int hands = 0;
  for (int step = 0; step < 400; ++step) {
    const int before = room.State().m_oRecord.handsInGame;
    script->Cue();
    ASSERT_TRUE(room.State().m_oRecord.IsValid()) << step;
    if (room.State().m_oRecord.handsInGame != before) ++hands;
  }
  EXPECT_GT(hands, 2);
  EXPECT_EQ(host::Headless().DebugText().find("Assert:", start), std::string::npos);
}

}  // namespace
