/*
 * Runs the engine shell frame by frame on a headless host with a clock the tests set, and checks
 * how many doits a frame runs, when the screen is copied out and what a room change deletes or
 * keeps. Each fixture gives the shell a factory that builds counting rooms, then enters a room, so
 * the factory has to be set before Enter. Settings read at shell start are put in place through
 * BeforeShellInit. Some tests also write shared globals, such as the activation flag and the frame
 * rate counters, and set them to known values themselves.
 */
#include <gtest/gtest.h>

#include "kivlib/kivscript.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/inifile.h"
#include "scenetesting.h"
#include "support/tempfolder.h"

namespace {

using namespace scenetest;

class FrameLoop : public SceneTest {
 protected:
  // The factory hands every room the address of the same counter, so the count runs on across
  // rooms. It must be set before Enter, which needs it to build the room.
  void SetUp() override {
    SceneTest::SetUp();
    m_poShell->factory = [this](int) { return new CountingRoom(&m_nDoits); };
    Enter(1);
  }
  // Doits run by one frame d ticks after the last one.
  int DoitsAfter(int d) {
    // The counter is never reset, so the result is the difference around the single frame.
    int before = m_nDoits;
    FrameAfter(d);
    return m_nDoits - before;
  }
  int m_nDoits = 0;
};

TEST_F(FrameLoop, CatchUpTable) {
  struct Case {
    int ticks, doits;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {59, 2}, {60, 2}, {61, 1}, {600, 1}};
  // Up to 60 ticks late, a frame runs at most two doits: 3 ticks give 2, not 3. From 61 ticks on
  // it runs just one. The ticks not run are dropped, as the clock check shows, so no case leaves a
  // backlog for the next.
  for (const Case& c : cases) {
    EXPECT_EQ(DoitsAfter(c.ticks), c.doits) << c.ticks << " ticks";
    // After a frame the game clock has caught up with the real one.
    if (c.doits) {
      EXPECT_EQ(m_poShell->GetGameTicks(), CurrentTick());
    }
  }
}

TEST_F(FrameLoop, AStillScreenGoesToTheWindowOnlyWhenSomethingChanges) {
  AddSprite(1001, {SolidCel(40, 30, 10)});
  Main()->AddView(nullptr, 1, 1001, 100, 100, 1, 0, 255, false);
  kivRect* box = Main()->AddRect(nullptr, -1, 20, 20, 300, 300, 5, 255, 0, 0, 255, 0, 0);
  FrameAfter(1);
  EXPECT_FALSE(Window()->GetBlitted().empty());
  // The record of copied areas only grows until it is cleared, so it is emptied before each
  // stretch that should copy nothing.
  Window()->ClearBlitted();
  // Two seconds of frames: every doit runs, nothing is copied out.
  int doits = 0;
  for (int i = 0; i < 120; ++i) doits += DoitsAfter(1);
  EXPECT_EQ(doits, 120);
  EXPECT_TRUE(Window()->GetBlitted().empty());
  // One change goes out once, then the screen is still again.
  box->SetFillColor(0, 255, 0);
  Frames(1);
  EXPECT_FALSE(Window()->GetBlitted().empty());
  Window()->ClearBlitted();
  Frames(60);
  EXPECT_TRUE(Window()->GetBlitted().empty());
}

TEST_F(FrameLoop, ClockGoingBackwardsCountsOneTick) {
  FrameAfter(1);
  // The real clock now lies behind the game clock. The difference is negative, yet one doit runs
  // and the game clock is set back to match, so the game does not stall for 500 ticks.
  SetTick(CurrentTick() - 500);
  int before = m_nDoits;
  m_poShell->DoFrame();
  EXPECT_EQ(m_nDoits - before, 1);
  EXPECT_EQ(m_poShell->GetGameTicks(), CurrentTick());
  // A clock that falls back to 0 runs nothing in that frame, then resumes.
  host::Headless().SetMilliseconds(0);
  before = m_nDoits;
  m_poShell->DoFrame();
  EXPECT_EQ(m_nDoits - before, 0);
  EXPECT_EQ(DoitsAfter(1), 1);
}

TEST_F(FrameLoop, NothingRunsBeforeTheWindowWasActivated) {
  g_bAppActive = false;
  uint32_t slept = host::Headless().TotalSleptMs();
  EXPECT_EQ(DoitsAfter(5), 0);
  // An inactive shell sleeps 15 ms in the frame instead of spinning, and does so without running a
  // doit.
  EXPECT_EQ(host::Headless().TotalSleptMs() - slept, 15u);
  // The flag is a global that outlives this test, so it has to be true again at the end.
  g_bAppActive = true;
  EXPECT_GT(DoitsAfter(1), 0);
}

class FullSpeed : public SceneTest {
 protected:
  // The settings must be in place before the shell initialises. The folder is a member so that the
  // ini file exists for as long as the fixture does.
  void BeforeShellInit() override {
    m_oFolder.Write("full.ini", "[Settings]\nRunFullSpeed=1\n");
    m_poApp->m_poSettings = new IniFile((m_oFolder / "full.ini").c_str(), "Settings");
  }
  TempFolder m_oFolder;
};

TEST_F(FullSpeed, AFrameWithoutANewTickStillRunsOneDoit) {
  int doits = 0;
  m_poShell->factory = [&](int) { return new CountingRoom(&doits); };
  Enter(1);
  int before = doits;
  // The clock has not moved, a case in which the normal loop runs no doit.
  m_poShell->DoFrame();  // same tick
  EXPECT_EQ(doits - before, 1);
  EXPECT_EQ(m_poShell->GetGameTicks(), CurrentTick());
}

class FrameRate : public SceneTest {
 protected:
  void BeforeShellInit() override {
    m_oFolder.Write("rate.ini", "[Settings]\nShowFrameRate=1\n");
    m_poApp->m_poSettings = new IniFile((m_oFolder / "rate.ini").c_str(), "Settings");
  }
  TempFolder m_oFolder;
};

TEST_F(FrameRate, TextCountsTheDoitsOfEachSecond) {
  m_poShell->factory = [](int) { return new CountingRoom; };
  Enter(1);
  ASSERT_NE(g_poFrameRateText, nullptr);
  // The measured second starts here, with the count at 0, so that the frames spent entering the
  // room are left out.
  g_nLastFrameRateTick = CurrentTick();
  g_nDoitCount = 0;
  // What earlier tests drew is not this second's drawing.
  TSprite::ResetDrawnArea();
  g_nUpdatedArea = 0;
  g_poFrameRateText->SetText("");
  // 59 ticks do not complete a second, so the text must still be empty. The next frame passes the
  // 60 tick mark and writes it.
  Frames(59);
  EXPECT_STREQ(g_poFrameRateText->GetText(), "");
  FrameAfter(2);  // 61 doits in 61 ticks
  EXPECT_STREQ(g_poFrameRateText->GetText(), "60 doits.   ODDR 0");
  Enter(2);
  EXPECT_NE(g_poFrameRateText, nullptr);  // the next room makes its own
}

// ---------------------------------------------------------------------------
class Rooms : public SceneTest {};

TEST_F(Rooms, SetNextRoomTwiceEntersOnlyTheLast) {
  m_poShell->factory = [](int) { return new CountingRoom; };
  Enter(3);
  // The first request is only noted and then overwritten, so room 5 is never built and room 3
  // stays the previous room.
  m_poShell->SetNextRoom(5);
  m_poShell->SetNextRoom(7);
  EXPECT_EQ(m_poShell->GetCurRoom(), 3);  // nothing happens before the doit
  FrameAfter(1);
  EXPECT_EQ(m_poShell->entered, (std::vector<int>{3, 7}));
  EXPECT_EQ(m_poShell->GetCurRoom(), 7);
  EXPECT_EQ(m_poShell->GetPrevRoom(), 3);
  EXPECT_EQ(m_poShell->GetNextRoom(), ROOM_NONE);
}

TEST_F(Rooms, SwitchDeletesTheRoomItsPlanesAndTheMainPlaneContents) {
  kivRoom* first = nullptr;
  m_poShell->factory = [&](int room) {
    kivRoom* made = new CountingRoom;
    // The factory keeps the pointer of room 1 alone, to prove that the current room is the very
    // object it made.
    if (room == 1) first = made;
    return made;
  };
  Enter(1);
  ASSERT_EQ(g_poCurRoom, first);
  Main()->AddView(nullptr, 11, 0, 10, 10, 5, 0, 255, false);
  // This view is initialised by hand rather than through AddView, so the change has to find it
  // through the plane's cast.
  kivView* own = new kivView;
  own->SetPlane(Main());
  own->Init();
  kivPlane* dialog = new kivPlane(false, Main(), 100, 100);
  dialog->Show();
  new kivView;  // never initialised: deleted at the change
  // The two planes are the main plane and the dialog. Only the main plane survives the change,
  // emptied.
  ASSERT_EQ(m_poShell->planes.Size(), 2);

  Enter(2);
  EXPECT_NE(g_poCurRoom, nullptr);
  EXPECT_EQ(m_poShell->planes.Size(), 1);
  EXPECT_EQ(m_poShell->planes.At(0), Main());
  EXPECT_EQ(Main()->GetView(11), nullptr);
  EXPECT_EQ(Main()->cast.Size(), 0);
  EXPECT_TRUE(pendingFeatures.IsEmpty());
}

TEST_F(Rooms, ExitRoomKeepsTheMainPlaneContentsAndQuits) {
  m_poShell->factory = [](int) { return new CountingRoom; };
  Enter(1);
  // A feature in the cast that no typed list holds (a room's own display).
  kivView* own = new kivView;
  own->SetPlane(Main());
  own->Init();
  // Leaving for ROOM_EXIT deletes the room but, unlike a change to another room, leaves the cast
  // alone.
  Enter(ROOM_EXIT);
  EXPECT_EQ(g_poCurRoom, nullptr);
  EXPECT_TRUE(Main()->cast.Contains(own));
  EXPECT_TRUE(m_poShell->IsQuitting());
}

TEST_F(Rooms, QuitAsksOutsideTheExitRoom) {
  m_poShell->factory = [](int) { return new CountingRoom; };
  Enter(1);
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  EXPECT_FALSE(m_poShell->Quit(false));
  EXPECT_FALSE(m_poShell->IsShuttingDown());
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  // A yes does not quit at once: it makes ROOM_EXIT the next room, and the quitting flag stays
  // false. Quit(true) sets that flag directly, and no answer is queued for it.
  EXPECT_TRUE(m_poShell->Quit(false));
  EXPECT_FALSE(m_poShell->IsQuitting());
  EXPECT_EQ(m_poShell->GetNextRoom(), ROOM_EXIT);
  EXPECT_TRUE(m_poShell->Quit(true));
  EXPECT_TRUE(m_poShell->IsQuitting());
}

TEST_F(Rooms, DisposedPlaneIsDeletedAfterTheRedraw) {
  m_poShell->factory = [](int) { return new CountingRoom; };
  Enter(1);
  kivPlane* dialog = new kivPlane(false, Main(), 100, 100);
  dialog->Show();
  dialog->Dispose();
  // Dispose leaves the plane in the list until the next frame, so the pointer may still be
  // compared here.
  EXPECT_TRUE(m_poShell->planes.Contains(dialog));
  FrameAfter(1);
  EXPECT_FALSE(m_poShell->planes.Contains(dialog));
}

TEST_F(Rooms, CopyStringTruncates) {
  m_poShell->text = "abcdefgh";
  char buffer[5];
  // The size includes the terminating zero: 5 leaves room for four letters, and 1 for none.
  m_poShell->CopyString(1, buffer, 5);
  EXPECT_STREQ(buffer, "abcd");
  m_poShell->CopyString(1, buffer, 1);
  EXPECT_STREQ(buffer, "");
}

}  // namespace
