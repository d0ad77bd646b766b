/*
 * Sends pointer and key events to a single button and checks its state, its picture on the screen
 * and what it reports. Clicks arrive in the log, while the recorder keeps the flags of the shell's
 * press hook and the sounds played. Nothing that depends on time happens by itself: auto-repeat,
 * the delayed click of a hot key and the redraw of a changed look need the test to run frames. A
 * press also captures the pointer in both the plane and the shell, so several tests check that
 * both let go again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "widgettesting.h"

namespace {

using namespace widgettest;

constexpr int kButtonView = 800;
// The palette index of each cel: normal, pressed, disabled, highlighted.
constexpr uint8_t kCelIndex[4] = {40, 80, 120, 160};

class Buttons : public WidgetTest {
 protected:
  // The picture is added before the button that uses it. Each cel is one solid colour, so a single
  // pixel tells which cel is drawn.
  void SetUp() override {
    WidgetTest::SetUp();
    std::vector<texbytes::Cel> cels;
    for (uint8_t index : kCelIndex) cels.push_back(SolidCel(20, 10, index));
    AddSprite(kButtonView, cels);
    button = Add(nullptr);
  }
  // A button at (100, 100), 20 by 10, id 7.
  kivButton* Add(kivButton* made) {
    // With null the plane makes a plain kivButton; a button passed in is used instead, which is
    // how the rollover test gets its own kind.
    return Main()->AddButton(made, 7, kButtonView, 100, 100, 5, nullptr, -1, -1, -1, -1, 0);
  }
  // The cel index on the screen at the button's middle.
  int ShownCel() const {
    // The point is the middle of a 20 by 10 button at (100, 100). The pixel is the one last drawn,
    // so a frame must run after a change of state before this is asked; -1 means that none of the
    // four colours is there.
    uint32_t pixel = Window()->GetPixel(110, 105);
    for (int i = 0; i < 4; ++i)
      if (pixel == RampColour(kCelIndex[i])) return i;
    return -1;
  }
  kivButton* button = nullptr;
};

TEST_F(Buttons, PressMoveOutAndBackInThenReleaseClicksOnce) {
  Press(105, 105);
  EXPECT_EQ(button->GetState(), BUTTON_PRESSED);
  // The button holds the capture, so it still hears of moves outside itself: it looks normal while
  // the pointer is away and pressed again when it returns.
  Move(200, 200);
  EXPECT_EQ(button->GetState(), BUTTON_NORMAL);
  Move(105, 105);
  EXPECT_EQ(button->GetState(), BUTTON_PRESSED);
  Release(105, 105);
  EXPECT_EQ(log, (std::vector<std::string>{"click:7"}));
  EXPECT_EQ(button->GetState(), BUTTON_HIGHLIGHTED);
  EXPECT_EQ(button->GetCel(), 3);
  // The hook gets the number of the state entered: 1 for pressed, then 3 for highlighted, as the
  // pointer is still over the button at the release. A release outside gives 0 instead.
  EXPECT_EQ(m_poRecorder->pressedFlags, (std::vector<int>{1, 3}));
  EXPECT_EQ(Main()->GetCapture(), nullptr);
  EXPECT_EQ(m_poShell->GetCapturePlane(), nullptr);
}

TEST_F(Buttons, ReleaseOutsideDoesNotClick) {
  Press(105, 105);
  EXPECT_EQ(Main()->GetCapture(), button);
  Move(200, 200);
  Release(200, 200);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(button->GetState(), BUTTON_NORMAL);
  EXPECT_EQ(m_poRecorder->pressedFlags, (std::vector<int>{1, 0}));
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(Buttons, PointerOverTheButtonHighlightsIt) {
  Move(110, 105);
  FrameAfter(1);
  EXPECT_EQ(ShownCel(), 3);
  Move(300, 300);
  FrameAfter(1);
  EXPECT_EQ(ShownCel(), 0);
}

TEST_F(Buttons, AutoRepeatHeldForSeventyTicks) {
  // A delay of 20 ticks and an interval of 10. The clicks fall on ticks 21 and 21 + 30 = 51 after
  // the press, and the next would fall on 81, after the 70 ticks run here.
  button->SetRepeat(20, 10);
  int pressTick = CurrentTick();
  Press(105, 105);
  Frames(70);
  // The first repeat one delay after the press, then every delay + interval.
  ASSERT_EQ(Clicks(), 2);
  EXPECT_EQ(clickTicks[0] - pressTick, 21);
  EXPECT_EQ(clickTicks[1] - pressTick, 51);
  Release(105, 105);
  // The release clicks once more on its own, and the 60 further ticks, which pass tick 81, show
  // that the repeat has ended.
  EXPECT_EQ(Clicks(), 3);
  Frames(60);
  EXPECT_EQ(Clicks(), 3);
}

TEST_F(Buttons, LeavingOnceStopsTheRepeatForGood) {
  button->SetRepeat(20, 10);
  Press(105, 105);
  Move(200, 200);
  // Coming back restores the pressed state, so the release still clicks, but the repeat does not
  // start again.
  Move(105, 105);
  Frames(70);
  EXPECT_EQ(Clicks(), 0);
  Release(105, 105);
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(Buttons, HotKeyShowsThePressedLookThenClicks) {
  button->SetHotKey('A');
  // This key has a report of its own, "right" instead of "click". The first key was set as a
  // capital and answers to both cases.
  button->SetHotKey3('r');
  for (char key : {'a', 'A'}) {
    SCOPED_TRACE(key);
    log.clear();
    Key(key);
    EXPECT_EQ(button->GetState(), BUTTON_PRESSED);
    EXPECT_TRUE(log.empty());
    // The pressed look reaches the screen before the click.
    FrameAfter(1);
    EXPECT_EQ(ShownCel(), 1);
    // One tick has passed and these four make five, still without a click; the sixth tick brings
    // it.
    Frames(4);
    EXPECT_TRUE(log.empty());
    FrameAfter(1);  // 100 ms after the key
    EXPECT_EQ(log, (std::vector<std::string>{"click:7"}));
    EXPECT_EQ(button->GetState(), BUTTON_NORMAL);
  }
  log.clear();
  Key('r');
  Frames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"right:7"}));

  log.clear();
  // The event is built by hand because the test must read afterwards whether it was claimed. A key
  // the button does not know stays unclaimed.
  kivEvent other = MakeEvent(EVT_KEY_PRESS, 0, 0, Main());
  other.m_cKey = 'x';
  m_poShell->HandleEvent(other);
  Frames(6);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(other.m_bClaimed);
}

TEST_F(Buttons, ASecondHotKeyDeliversTheFirstClickAtOnce) {
  button->SetHotKey('k');
  Key('k');
  FrameAfter(1);
  // The first click is still waiting at this point. The second key delivers it immediately, so it
  // is not lost, and starts a wait of its own.
  Key('k');
  EXPECT_EQ(Clicks(), 1);
  Frames(6);
  EXPECT_EQ(Clicks(), 2);
}

TEST_F(Buttons, HidingOrDisablingDropsAWaitingHotKeyClick) {
  button->SetHotKey('k');
  Key('k');
  // Showing the button again does not bring the dropped click back. The ten frames at the end are
  // longer than the six ticks a waiting click needs.
  button->Hide();
  button->Show();
  Key('k');
  button->Disable();
  Frames(10);
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(Buttons, DisabledButtonIgnoresPointerAndKeys) {
  button->SetHotKey('k');
  button->Disable();
  Press(105, 105);
  Release(105, 105);
  Key('k');
  Move(110, 105);
  Frames(10);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(button->GetCel(), 2);
  EXPECT_EQ(ShownCel(), 2);
  // The plane saw the pointer come to rest on the button.
  button->Enable();
  EXPECT_EQ(button->GetCel(), 3);
  // The plane follows the pointer while the button is disabled, so enabling picks the look from
  // where the pointer is now: highlighted before, normal after it has moved away.
  button->Disable();
  Move(300, 300);
  button->Enable();
  EXPECT_EQ(button->GetCel(), 0);
}

TEST_F(Buttons, HidingOrDisablingWhilePressedLetsGoOfThePointer) {
  Press(105, 105);
  button->Hide();
  // The capture has to go with the button, or pointer events would keep going to a button that can
  // no longer be used.
  EXPECT_EQ(Main()->GetCapture(), nullptr);
  EXPECT_EQ(m_poShell->GetCapturePlane(), nullptr);
  EXPECT_EQ(button->GetState(), BUTTON_NORMAL);
  button->Show();
  Press(105, 105);
  button->Disable();
  EXPECT_EQ(m_poShell->GetCapturePlane(), nullptr);
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(Buttons, DoubleClickPressIgnoredWhenNotAccepted) {
  button->SetAcceptsDoubleClick(false);
  kivEvent event = MakeEvent(EVT_MOUSE_DOWN, 105, 105, Main(), MOD_LEFT_BUTTON | MOD_DOUBLE_CLICK);
  m_poShell->HandleEvent(event);
  // The refused press is left unclaimed as well as ignored.
  EXPECT_FALSE(event.m_bClaimed);
  EXPECT_EQ(button->GetState(), BUTTON_NORMAL);
  button->SetAcceptsDoubleClick(true);
  kivEvent again = MakeEvent(EVT_MOUSE_DOWN, 105, 105, Main(), MOD_LEFT_BUTTON | MOD_DOUBLE_CLICK);
  m_poShell->HandleEvent(again);
  EXPECT_EQ(button->GetState(), BUTTON_PRESSED);
}

TEST_F(Buttons, TheBaseButtonIgnoresTheRightButton) {
  Send(EVT_MOUSE_DOWN, 105, 105, MOD_RIGHT_BUTTON);
  Send(EVT_MOUSE_UP, 105, 105, MOD_RIGHT_BUTTON);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(button->GetState(), BUTTON_NORMAL);
}

TEST_F(Buttons, LabelFontsFollowTheState) {
  struct Case {
    int pressed, disabled, highlighted;
    int fonts[4];  // shown in the states normal, pressed, disabled, highlighted
  };
  // Glyph-sheet fonts: a bitmap font without its "FONT" resource would show
  // as font 2.
  const Case cases[] = {
      {-1, -1, -1, {72, 72, 72, 72}},
      {75, 74, 69, {72, 75, 74, 69}},
      {75, -1, -1, {72, 75, 72, 75}},  // highlighted falls back to the pressed font
  };
  // A font of -1 falls back to the normal one, except that the highlighted state tries the pressed
  // font first: with 75 pressed and the rest -1, the four states show 72, 75, 72, 75.
  for (const Case& c : cases) {
    button->SetLabel("OK", 72, c.pressed, c.disabled, c.highlighted, 0, 0);
    for (int state = 0; state < 4; ++state) {
      button->SetState(state);
      EXPECT_EQ(button->GetLabel()->GetFont(), c.fonts[state]) << state;
    }
    button->SetState(BUTTON_NORMAL);
  }
}

TEST_F(Buttons, LabelCoversTheCelAndFollowsTheButton) {
  button->SetLabel("OK", 9, -1, -1, -1, 0, 0);
  kivText* label = button->GetLabel();
  EXPECT_STREQ(button->GetLabelText(), "OK");
  EXPECT_TRUE(label->IsShown());
  // The label lies one priority above its button, 6 over 5, and keeps that distance when the
  // button changes to 20.
  EXPECT_EQ(label->GetPriority(), 6);
  EXPECT_EQ(label->GetJustification(), 48);
  EXPECT_EQ(label->GetRect(), (IntRect{100, 100, 121, 111}));
  button->MoveTo(50, 60);
  EXPECT_EQ(label->GetX(), 50);
  EXPECT_EQ(label->GetY(), 60);
  button->SetPriority(20);
  EXPECT_EQ(label->GetPriority(), 21);
  button->Hide();
  EXPECT_TRUE(label->IsHidden());
  button->SetLabelText("Cancel");
  EXPECT_STREQ(button->GetLabelText(), "Cancel");
}

TEST_F(Buttons, RolloverSoundsOnlyOnTheirChanges) {
  // The fixture's own button has the same id and place, so it must go before the rollover button
  // is added.
  Main()->DeleteButton(button, -1);
  auto* rollover = static_cast<kivRolloverButton*>(Add(new kivRolloverButton(11, 12, 13)));
  Move(105, 105);   // 0 -> 3: hover
  Press(105, 105);  // 3 -> 1: press
  Release(105, 105);  // 1 -> 3: nothing
  Move(300, 300);
  g_bAlternateHoverSound = true;
  Move(105, 105);  // the alternate hover
  // The flag is global and would change the hover sound of later tests if it stayed set.
  g_bAlternateHoverSound = false;
  // With the sounds set to 0 the last hover is silent, which is why the list ends at 13.
  rollover->SetSounds(0, 0, 0);
  Move(300, 300);
  Move(105, 105);
  EXPECT_EQ(m_poRecorder->sounds, (std::vector<int>{12, 11, 13}));
}

}  // namespace
