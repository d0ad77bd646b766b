// Input translation: the host's key and mouse messages become the engine's
// events, as the window procedure and its event builders make them.
#include <string>
#include <vector>

#include "kivlib/platform/windowtesting.h"

namespace windowtest {
namespace {

using host::MakeKeyLParam;

constexpr int PRESS = EVT_KEY_PRESS, DOWN = EVT_KEY_DOWN, UP = EVT_KEY_UP;
constexpr int SPECIAL = MOD_SPECIAL_KEY, CTRL = MOD_CTRL, SHIFT = MOD_SHIFT;
constexpr int LEFT = MOD_LEFT_BUTTON, RIGHT = MOD_RIGHT_BUTTON, DOUBLE = MOD_DOUBLE_CLICK;

// Plain and Extended differ only in the extended-key flag, which Windows sets for the arrows, Page
// Down, Delete and the keypad's Enter. The translation needs it to tell these keys from others
// that share a code.
int64_t Plain() { return MakeKeyLParam(1, 0, false, false, false, false); }
int64_t Extended() { return MakeKeyLParam(1, 0, true, false, false, false); }

using InputTest = WindowTest;

TEST_F(InputTest, KeyMessagesBecomeTheEngineKeyEvents) {
  struct Case {
    const char* name;
    std::vector<host::Message> messages;
    std::vector<Seen> events;
    // A key held down while the case's messages are handled; 0 means none.
    int heldKey = 0;
  } cases[] = {
      {"arrow: press and down as special keys, up with the raw code",
       {{host::WM_KEYDOWN, host::VK_LEFT, Extended()}, {host::WM_KEYUP, host::VK_LEFT, Extended()}},
       {Key(PRESS, KEY_LEFT, SPECIAL), Key(DOWN, KEY_LEFT, SPECIAL), Key(UP, host::VK_LEFT, 0)}},
      {"page down and delete are special keys too",
       {{host::WM_KEYDOWN, host::VK_NEXT, Extended()}, {host::WM_KEYDOWN, host::VK_DELETE, Extended()}},
       {Key(PRESS, KEY_PAGE_DOWN, SPECIAL), Key(DOWN, KEY_PAGE_DOWN, SPECIAL), Key(PRESS, KEY_DELETE, SPECIAL),
        Key(DOWN, KEY_DELETE, SPECIAL)}},
      {"letter: only its character and its key up",
       {{host::WM_KEYDOWN, 'A', Plain()}, {host::WM_CHAR, 'a', Plain()}, {host::WM_KEYUP, 'A', Plain()}},
       {Key(PRESS, 'a', 0), Key(UP, 'A', 0)}},
      {"Enter is a control character: Ctrl is set",
       {{host::WM_KEYDOWN, host::VK_RETURN, Plain()}, {host::WM_CHAR, 13, Plain()}},
       {Key(PRESS, 13, CTRL)}},
      {"keypad Enter, an extended key, types Enter all the same",
       {{host::WM_CHAR, 13, Extended()}},
       {Key(PRESS, 13, CTRL)}},
      {"Backspace: down and press as the special key",
       {{host::WM_KEYDOWN, host::VK_BACK, Plain()}, {host::WM_CHAR, 8, Plain()}, {host::WM_KEYUP, host::VK_BACK, Plain()}},
       {Key(DOWN, KEY_BACKSPACE, SPECIAL | CTRL), Key(PRESS, KEY_BACKSPACE, SPECIAL | CTRL), Key(UP, 8, CTRL)}},
      {"a character of an extended key other than Enter has no special key",
       {{host::WM_CHAR, '/', Extended()}},
       {}},
      {"Windows-1252 characters arrive as they are",
       {{host::WM_CHAR, 0xE9, Plain()}},
       {Key(PRESS, 0xE9, 0)}},
      {"Shift held is in the modifiers",
       {{host::WM_CHAR, 'A', Plain()}},
       {Key(PRESS, 'A', SHIFT)},
       host::VK_SHIFT},
      {"Ctrl+A types control character 1",
       {{host::WM_CHAR, 1, Plain()}},
       {Key(PRESS, 1, CTRL)},
       host::VK_CONTROL},
  };
  // One window serves all the cases, so each case must release its held key and clear the seen
  // events before the next.
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The key state is set on the host directly, with no message queued, so the held key adds no
    // event of its own and shows only in the modifiers. It must stay down until Pump has handled
    // the messages.
    if (c.heldKey) Host().SetKeyDown(c.heldKey, true);
    for (const host::Message& m : c.messages) Host().QueueMessage(m);
    Pump();
    if (c.heldKey) Host().SetKeyDown(c.heldKey, false);
    EXPECT_EQ(m_oSeen, c.events);
    // Key events carry no mouse position: both coordinates stay 0.
    for (const Seen& s : m_oSeen) EXPECT_EQ(std::make_pair(s.x, s.y), std::make_pair(0, 0));
    m_oSeen.clear();
  }
}

TEST_F(InputTest, ButtonsCaptureTheMouseUntilBothAreUp) {
  Start();
  QueueMouse(host::WM_LBUTTONDOWN, 100, 50);
  Pump();
  EXPECT_TRUE(Host().HasMouseCapture());
  QueueMouse(host::WM_RBUTTONDOWN, 101, 50);
  // Releasing the first button must not end the capture, or a release of the other one outside the
  // window would be lost.
  QueueMouse(host::WM_LBUTTONUP, 102, 50);
  Pump();
  EXPECT_TRUE(Host().HasMouseCapture());  // the right button is still down
  QueueMouse(host::WM_RBUTTONUP, 103, 51);
  Pump();
  EXPECT_FALSE(Host().HasMouseCapture());
  EXPECT_EQ(m_oSeen, (std::vector<Seen>{Mouse(EVT_MOUSE_DOWN, LEFT, 100, 50), Mouse(EVT_MOUSE_DOWN, RIGHT, 101, 50),
                                        Mouse(EVT_MOUSE_UP, LEFT, 102, 50), Mouse(EVT_MOUSE_UP, RIGHT, 103, 51)}));
}

TEST_F(InputTest, CtrlClickIsTheRightButtonForItsReleaseToo) {
  Start();
  Host().SetKeyDown(host::VK_CONTROL, true);
  QueueMouse(host::WM_LBUTTONDOWN, 10, 20);
  Pump();
  // The release must still be reported as the right button, to match its press, though Ctrl is
  // already gone from its modifiers.
  Host().SetKeyDown(host::VK_CONTROL, false);  // let go before the button
  QueueMouse(host::WM_LBUTTONUP, 10, 20);
  // No time passes between the clicks, so the distance of 290 pixels is what keeps this press from
  // counting as a double click.
  QueueMouse(host::WM_LBUTTONDOWN, 300, 20);  // a plain click after it
  QueueMouse(host::WM_LBUTTONUP, 300, 20);
  Pump();
  EXPECT_EQ(m_oSeen, (std::vector<Seen>{Mouse(EVT_MOUSE_DOWN, RIGHT | CTRL, 10, 20), Mouse(EVT_MOUSE_UP, RIGHT, 10, 20),
                                        Mouse(EVT_MOUSE_DOWN, LEFT, 300, 20), Mouse(EVT_MOUSE_UP, LEFT, 300, 20)}));
}

TEST_F(InputTest, DoubleClickSendsTheExtraEventsAndAThirdQuickClickIsPlain) {
  Start();
  // The clock moves before the press, so after is the time since the previous click. Each click is
  // pumped on its own, before the clock moves again.
  auto click = [&](int x, int y, uint32_t after) {
    Host().AdvanceMilliseconds(after);
    QueueMouse(host::WM_LBUTTONDOWN, x, y);
    QueueMouse(host::WM_LBUTTONUP, x, y);
    Pump();
  };
  click(100, 100, 0);
  click(104, 96, 100);  // within 5 pixels and the double-click time
  // The second press yields five events: a left press and release marked double, a right press and
  // release marked double, then the plain left release from the real button.
  EXPECT_EQ(m_oSeen, (std::vector<Seen>{
                         Mouse(EVT_MOUSE_DOWN, LEFT, 100, 100), Mouse(EVT_MOUSE_UP, LEFT, 100, 100),
                         Mouse(EVT_MOUSE_DOWN, LEFT | DOUBLE, 104, 96), Mouse(EVT_MOUSE_UP, LEFT | DOUBLE, 104, 96),
                         Mouse(EVT_MOUSE_DOWN, RIGHT | DOUBLE, 104, 96), Mouse(EVT_MOUSE_UP, RIGHT | DOUBLE, 104, 96),
                         Mouse(EVT_MOUSE_UP, LEFT, 104, 96),  // the real release comes last
                     }));
  m_oSeen.clear();
  click(104, 96, 100);  // within half the double-click time after it: plain
  ASSERT_EQ(m_oSeen.size(), 2u);
  EXPECT_EQ(m_oSeen[0], Mouse(EVT_MOUSE_DOWN, LEFT, 104, 96));
  m_oSeen.clear();
  // This press comes 300 ms after the double click but only 200 ms after the plain press before
  // it, so it pairs with that press and makes a new double click.
  click(104, 96, 200);  // past that time, and quick after the last press
  ASSERT_EQ(m_oSeen.size(), 5u);
  EXPECT_EQ(m_oSeen[0], Mouse(EVT_MOUSE_DOWN, LEFT | DOUBLE, 104, 96));
}

TEST_F(InputTest, NoDoubleClickWhenFarSlowOrSwitchedOff) {
  Start();
  struct Case {
    int dx;
    uint32_t after;
    bool enabled;
  } cases[] = {{6, 100, true}, {0, 501, true}, {0, 100, false}};
  for (const Case& c : cases) {
    m_poShell->SetDoubleClickEnabled(c.enabled);
    // Five seconds separate the cases, so the first press here cannot pair with the last press of
    // the case before.
    Host().AdvanceMilliseconds(5000);
    QueueMouse(host::WM_LBUTTONDOWN, 200, 200);
    QueueMouse(host::WM_LBUTTONUP, 200, 200);
    Pump();
    Host().AdvanceMilliseconds(c.after);
    QueueMouse(host::WM_LBUTTONDOWN, 200 + c.dx, 200);
    Pump();
    // The second release is not queued yet, so the last event seen is the press under test. A
    // double click would have added further events after it.
    EXPECT_EQ(m_oSeen.back(), Mouse(EVT_MOUSE_DOWN, LEFT, 200 + c.dx, 200));
    QueueMouse(host::WM_LBUTTONUP, 200, 200);
    Pump();
    m_oSeen.clear();
  }
}

TEST_F(InputTest, TheClickThatActivatesTheWindowOnlyMovesTheMouse) {
  Start();
  Queue(host::WM_ACTIVATEAPP, 1);
  Queue(host::WM_ACTIVATE, host::MakeActivateWParam(host::WA_CLICKACTIVE, false));
  // This press arrives as a move to the same point, while its release still comes through as a
  // button event. The next press is not marked double, though it has the same place and time, so
  // the swallowed press does not count as a first click.
  QueueMouse(host::WM_LBUTTONDOWN, 50, 60);
  QueueMouse(host::WM_LBUTTONUP, 50, 60);
  QueueMouse(host::WM_LBUTTONDOWN, 50, 60);
  Pump();
  EXPECT_EQ(m_oSeen, (std::vector<Seen>{Mouse(EVT_MOUSE_MOVE, 0, 50, 60), Mouse(EVT_MOUSE_UP, LEFT, 50, 60),
                                        Mouse(EVT_MOUSE_DOWN, LEFT, 50, 60)}));
}

TEST_F(InputTest, MovesWaitForTheFirstActivationAndRepeatsAreDropped) {
  Start();  // windowed: nothing has activated the program yet
  ASSERT_FALSE(g_bAppActive);
  QueueMouse(host::WM_MOUSEMOVE, 5, 5);
  Pump();
  EXPECT_TRUE(m_oSeen.empty());
  Activate();
  EXPECT_TRUE(g_bAppActive);
  // The move to (5, 5) that was ignored before activation is not remembered as the last position,
  // so this one is reported. The identical one after it is dropped.
  QueueMouse(host::WM_MOUSEMOVE, 5, 5);
  QueueMouse(host::WM_MOUSEMOVE, 5, 5);
  QueueMouse(host::WM_MOUSEMOVE, 6, 5);
  Pump();
  EXPECT_EQ(m_oSeen, (std::vector<Seen>{Mouse(EVT_MOUSE_MOVE, 0, 5, 5), Mouse(EVT_MOUSE_MOVE, 0, 6, 5)}));
  // Deactivation does not take the flag back.
  Queue(host::WM_ACTIVATE, host::MakeActivateWParam(host::WA_INACTIVE, false));
  Queue(host::WM_ACTIVATEAPP, 0);
  Pump();
  EXPECT_TRUE(g_bAppActive);
}

TEST_F(InputTest, EventsAreRelativeToThePlaneThatTakesThem) {
  Start();
  Activate();
  kivPlane* dialog = new kivPlane(true, m_poShell->pMainPlane, 200, 100);
  dialog->MoveTo(300, 200);
  m_poShell->SetModalPlane(dialog);
  // The plane's corner is at (300, 200), so (310, 230) becomes (10, 30), and the move to (320,
  // 240) becomes (20, 40).
  QueueMouse(host::WM_LBUTTONDOWN, 310, 230);
  QueueMouse(host::WM_MOUSEMOVE, 320, 240);
  Pump();
  // The shell must let go of the plane before it is deleted, or it would keep a pointer to freed
  // memory.
  m_poShell->SetModalPlane(nullptr);
  delete dialog;
  EXPECT_EQ(m_oSeen, (std::vector<Seen>{Mouse(EVT_MOUSE_DOWN, LEFT, 10, 30), Mouse(EVT_MOUSE_MOVE, 0, 20, 40)}));
}

TEST_F(InputTest, WheelPositionComesFromTheScreenThroughThePictureScaling) {
  Start();
  Activate();
  // The first size shows the picture at its own scale, the second at half of it. The same picture
  // point must come back from both.
  for (host::Point area : {host::Point{800, 600}, host::Point{400, 300}}) {
    // The player may size the window: the picture is scaled into it.
    Host().ResizeWindow(area.x, area.y);
    // Wheel messages carry screen coordinates, unlike the other mouse messages. The host turns the
    // picture point (200, 150) into a screen point for the current window size, and the engine has
    // to undo both the offset and the scaling.
    host::Point screen = Host().ClientToScreen(host::Point{200, 150});
    // The wheel's turn is in the high word of the first parameter and is signed; the event must
    // keep the minus sign.
    Queue(host::WM_MOUSEWHEEL, host::MakeWParam(0, -host::WHEEL_DELTA), host::MakeLParam(screen.x, screen.y));
    Pump();
    ASSERT_EQ(m_oSeen.size(), 1u);
    EXPECT_EQ(m_oSeen[0], (Seen{EVT_MOUSE_WHEEL, 0, 0, 200, 150, -host::WHEEL_DELTA}));
    m_oSeen.clear();
  }
}

}  // namespace
}  // namespace windowtest
