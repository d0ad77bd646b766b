/*
 * Checks how planes pass input to the features in their cast, and how the shell picks the plane
 * that gets an event. Recording features write a line to one shared log for each call that reaches
 * them, so a test compares both who was called and in what order. Events go in through the shell,
 * either addressed to a plane directly or as a window point that is first resolved to a plane. The
 * later tests leave the log aside and look at plane state instead: dragging, mouse capture and the
 * chain of modal planes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivfeature.h"
#include "scenetesting.h"

namespace {

using namespace scenetest;

// A 50 x 50 feature that logs what reaches it ("A:down", "A:up", "A:move",
// "A:key", "A:rdown", "A:draw") and claims presses when asked.
class Probe : public kivFeature {
 public:
  Probe(std::vector<std::string>* log, std::string name, bool claims = false)
      : m_pLog(log), m_szName(std::move(name)), m_bClaims(claims) {}
  // Logs before the base class runs, so the entry is there whatever the base does with the press.
  // The hook comes last, when the claim is already set, and may change the cast while the plane is
  // still handing the press round.
  void LeftMouseDown(kivEvent& event) override {
    Log("down");
    kivFeature::LeftMouseDown(event);
    if (m_bClaims) event.m_bClaimed = true;
    if (onPress) onPress();
  }
  void RightMouseDown(kivEvent& event) override {
    Log("rdown");
    kivFeature::RightMouseDown(event);
  }
  void LeftMouseUp(kivEvent& event) override {
    Log("up");
    kivFeature::LeftMouseUp(event);
  }
  void MouseMove(kivEvent&) override { Log("move"); }
  void KeyPress(kivEvent& event) override {
    Log("key");
    if (m_bClaims) event.m_bClaimed = true;
  }
  void OtherEvent(kivEvent&) override { Log("other"); }
  void Draw(const IntRect&) override { Log("draw"); }
  void Log(const char* what) { m_pLog->push_back(m_szName + ":" + what); }

  std::function<void()> onPress;

 private:
  std::vector<std::string>* m_pLog;
  std::string m_szName;
  bool m_bClaims;
};

// Each test starts in a freshly entered room with an empty log that all its probes write to,
// across planes.
class Planes : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Has to be set before Enter, which needs the factory to make the room.
    m_poShell->factory = [](int) { return new CountingRoom; };
    Enter(1);
  }
  // Every probe covers the same 50 x 50 area at the plane's origin, so a press at (10, 10) hits
  // all of them and priority alone decides the order.
  Probe* Add(kivPlane* plane, const char* name, int priority, bool claims = false) {
    auto* probe = new Probe(&log, name, claims);
    probe->SetPlane(plane);
    probe->InitRect(50, 50, 0, 0, priority, -1);
    probe->Show();
    plane->m_oViews.AddToEnd(probe);  // the plane owns it
    return probe;
  }
  std::vector<std::string> Names(kivPlane* plane) {
    std::vector<std::string> out;
    for (int i = 0; i < plane->cast.Size(); ++i)
      out.push_back(std::to_string(plane->cast.AtAs<kivFeature>(i)->GetPriority()));
    return out;
  }
  // Skips the lookup by window point: the event keeps the plane and position it was made with.
  void Send(kivEvent event) { m_poShell->HandleEvent(event); }
  // As the window's builders do: the event goes to the plane the shell
  // names for the window point, relative to that plane.
  void SendAt(int type, int x, int y, int modifiers = 0) { SendAtWindowPoint(m_poShell, type, x, y, modifiers); }
  std::vector<std::string> log;
};

TEST_F(Planes, CastKeepsDescendingPriorityEqualOnesBehind) {
  Probe* a = Add(Main(), "A", 5);
  Probe* b = Add(Main(), "B", 5);
  Probe* c = Add(Main(), "C", 5);
  EXPECT_EQ(Main()->cast.At(0), a);
  EXPECT_EQ(Main()->cast.At(1), b);
  EXPECT_EQ(Main()->cast.At(2), c);
  Probe* d = Add(Main(), "D", 10);
  Probe* e = Add(Main(), "E", 1);
  EXPECT_EQ(Main()->cast.At(0), d);
  EXPECT_EQ(Main()->cast.At(4), e);
  // Raising the priority moves C from behind A and B to the front. The cast is now C 20, D 10, A
  // 5, B 5, E 1, and drawing walks it backwards.
  c->SetPriority(20);
  EXPECT_EQ(Main()->cast.At(0), c);

  Main()->DrawCast(IntRect{0, 0, 50, 50}, false);  // lowest first
  EXPECT_EQ(log, (std::vector<std::string>{"E:draw", "B:draw", "A:draw", "D:draw", "C:draw"}));
}

TEST_F(Planes, PressGoesHighestFirstOnlyWhileUnclaimedMovesGoToAll) {
  Add(Main(), "A", 5, true);
  Add(Main(), "B", 5);
  Add(Main(), "C", 9);
  Send(MakeEvent(EVT_MOUSE_DOWN, 10, 10, Main(), MOD_LEFT_BUTTON));
  // C is asked first but does not claim, so the press goes on to A, which does. B has A's priority
  // but was added later and never sees it.
  EXPECT_EQ(log, (std::vector<std::string>{"C:down", "A:down"}));
  log.clear();
  kivEvent move = MakeEvent(EVT_MOUSE_MOVE, 12, 12, Main());
  move.m_bClaimed = false;
  Send(move);
  EXPECT_EQ(log, (std::vector<std::string>{"C:move", "A:move", "B:move"}));
  log.clear();
  kivEvent key = MakeEvent(EVT_KEY_PRESS, 0, 0, Main());
  key.m_cKey = 'x';
  Send(key);
  EXPECT_EQ(log, (std::vector<std::string>{"C:key", "A:key"}));
}

TEST_F(Planes, ReleaseOutsideReachesThePressedFeatureAndHiddenGetsNothing) {
  Probe* a = Add(Main(), "A", 5);
  Send(MakeEvent(EVT_MOUSE_DOWN, 10, 10, Main(), MOD_LEFT_BUTTON));
  // (300, 300) lies far outside the probe, yet the release arrives because the probe took the
  // press.
  Send(MakeEvent(EVT_MOUSE_UP, 300, 300, Main(), MOD_LEFT_BUTTON));
  EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up"}));
  log.clear();
  Send(MakeEvent(EVT_MOUSE_DOWN, 10, 10, Main(), MOD_LEFT_BUTTON));
  a->Hide();
  Send(MakeEvent(EVT_MOUSE_UP, 10, 10, Main(), MOD_LEFT_BUTTON));
  EXPECT_EQ(log, (std::vector<std::string>{"A:down"}));
  // The release never reached the hidden probe, so nothing cleared its pressed state.
  EXPECT_TRUE(a->IsPressed());
}

TEST_F(Planes, BothButtonBitsReachBothOperationsLeftFirst) {
  Probe* a = Add(Main(), "A", 5);
  Send(MakeEvent(EVT_MOUSE_DOWN, 10, 10, Main(), MOD_LEFT_BUTTON | MOD_RIGHT_BUTTON));
  EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:rdown"}));
  EXPECT_TRUE(a->IsLeftDown());
  // Both handlers ran, but the left press came first and the right one does not replace it as the
  // held button.
  EXPECT_FALSE(a->IsRightDown());
}

TEST_F(Planes, FeatureDeletedByAnEarlierHandlerIsSkipped) {
  Probe* first = Add(Main(), "A", 9);
  Probe* victim = Add(Main(), "B", 5);
  // Runs inside A's press handler, while B is still waiting for the same press. The frozen C gets
  // nothing either, although nobody claimed the press.
  first->onPress = [&] { Main()->DeleteView(victim, -1); };
  Probe* frozen = Add(Main(), "C", 1);
  frozen->SetFrozen(true);
  Send(MakeEvent(EVT_MOUSE_DOWN, 10, 10, Main(), MOD_LEFT_BUTTON));
  EXPECT_EQ(log, (std::vector<std::string>{"A:down"}));
}

TEST_F(Planes, ModalDialogTakesMovesAndClicksOutsideGoToTheMainPlane) {
  Add(Main(), "M", 5);
  kivDialogBox* dialog = new kivDialogBox(true, nullptr);
  dialog->MoveTo(100, 100);
  Add(dialog, "D", 5);
  dialog->Show();
  EXPECT_EQ(m_poShell->GetModalPlane(), dialog);
  // Addressed to the main plane, but the modal dialog receives it with the position made relative
  // to its corner: 120 - 100 = 20.
  Send(MakeEvent(EVT_MOUSE_MOVE, 120, 120, Main()));
  EXPECT_EQ(log, (std::vector<std::string>{"D:move"}));
  EXPECT_EQ(dialog->GetMouseX(), 20);
  dialog->Hide();
  EXPECT_EQ(m_poShell->GetModalPlane(), nullptr);
  log.clear();
  // The plane lookup falls back to the main plane.
  EXPECT_EQ(m_poShell->FindPlaneAt(790, 590, Window()), Main());
  kivPlane* child = new kivPlane(false, Main(), 50, 50);
  child->MoveTo(700, 500);
  child->Show();
  // The far edge counts as inside: a plane 50 wide at x = 700 still owns 750, and 751 falls
  // through to the main plane.
  EXPECT_EQ(m_poShell->FindPlaneAt(750, 550, Window()), child);
  EXPECT_EQ(m_poShell->FindPlaneAt(751, 550, Window()), Main());
}

TEST_F(Planes, KeyEventsReachEveryShownEnabledPlaneTopDown) {
  Add(Main(), "M", 5);
  kivPlane* upper = new kivPlane(false, Main(), 50, 50);
  Add(upper, "U", 5);
  upper->Show();
  kivPlane* off = new kivPlane(false, Main(), 50, 50);
  Add(off, "X", 5);
  off->Show();
  off->SetDisabled(true);
  Send(MakeEvent(EVT_KEY_DOWN, 0, 0, Main()));
  // The plane created later lies on top and is served first. No probe claims the event, so it
  // travels on down to the main plane.
  EXPECT_EQ(log, (std::vector<std::string>{"U:other", "M:other"}));
}

TEST_F(Planes, DragBarStartsInsideItsStripAndStaysOnTheMainPlane) {
  struct Case {
    int x, y;
    // Positions within a 300 x 200 plane. The first two cases fix the strip's right end between
    // 296 and 297, the first and third its lower edge between 28 and 29.
    bool drags;
  } cases[] = {{296, 28, true}, {297, 10, false}, {10, 29, false}, {0, 0, true}};
  for (const Case& c : cases) {
    kivPlane* child = new kivPlane(false, Main(), 300, 200);
    child->MoveTo(100, 100);
    child->Show();
    SendAt(EVT_MOUSE_DOWN, c.x + 100, c.y + 100, MOD_LEFT_BUTTON);
    EXPECT_EQ(child->IsDragging(), c.drags) << c.x << "," << c.y;
    EXPECT_EQ(m_poShell->GetCapturePlane() == child, c.drags);
    if (c.drags) {
      // Far up and left: the plane stops at the window's corner.
      SendAt(EVT_MOUSE_MOVE, -300, -300);
      EXPECT_EQ(child->GetX(), 0);
      EXPECT_EQ(child->GetY(), 0);
    }
    SendAt(EVT_MOUSE_UP, 50, 50, MOD_LEFT_BUTTON);
    EXPECT_FALSE(child->IsDragging());
    child->Dispose();
    FrameAfter(1);
  }
}

TEST_F(Planes, HidingAModalPlaneHandsItsPredecessorOn) {
  kivPlane* first = new kivPlane(true, Main(), 10, 10);
  kivPlane* second = new kivPlane(true, Main(), 10, 10);
  kivPlane* third = new kivPlane(true, Main(), 10, 10);
  first->Show();
  second->Show();
  third->Show();
  EXPECT_EQ(third->GetPreviousModal(), second);
  // Taking a plane out of the middle links its neighbours: third pointed to second and now points
  // to first, so hiding third hands the modal role to first and not to a hidden plane.
  second->Hide();  // not the current modal plane
  EXPECT_EQ(third->GetPreviousModal(), first);
  third->Hide();
  EXPECT_EQ(m_poShell->GetModalPlane(), first);
  second->Hide();  // hidden already: nothing changes
  EXPECT_EQ(m_poShell->GetModalPlane(), first);
}

}  // namespace
