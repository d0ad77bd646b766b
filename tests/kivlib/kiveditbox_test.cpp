/*
 * Feeds key presses and clicks straight into an edit box of a shown dialog and checks its text,
 * its caret, whether it claims the event and which changes it reports. AddBox puts box 7 into the
 * dialog and then empties the dialog's list of changes; after that, SetText and keys that alter
 * the text add the box's id through EditBoxChanged. The later tests cover focus, the caret's
 * blinking and drawing, the frame and the tidying of text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kiveditbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivscript.h"
#include "texttesting.h"

namespace {

using texttest::GLYPH_W;

// A dialog that records the edit-box changes reported to it.
class NameDialog : public kivDialogBox {
 public:
  NameDialog() : kivDialogBox(false, nullptr) {}
  void EditBoxChanged(int id) override { changes.push_back(id); }
  std::vector<int> changes;
};

class EditBoxTest : public texttest::TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    AddSprite(900, {SolidCel(300, 100, 3)});
    m_poDialog = new NameDialog;
    m_poDialog->SetPicture(900, 0);
    m_poDialog->Show();
  }
  kivEditBox* AddBox(const char* text, int maxLength) {
    kivEditBox* box = m_poDialog->AddEditBox(nullptr, 7, 0, 10, 10, text, DEFAULT_FONT, 200, 20, 0, 0, 5, maxLength,
                                             JUSTIFY_LEFT | JUSTIFY_VCENTER);
    // Creating the box may report changes of its own; a test should count just what it causes.
    m_poDialog->changes.clear();
    return box;
  }
  // A key press offered to the box as the plane offers it; true when claimed.
  static bool Press(kivEditBox* box, int key, int modifiers = 0) {
    kivEvent event = scenetest::MakeEvent(EVT_KEY_PRESS, 0, 0, box->GetPlane(), modifiers);
    // Characters and key codes share this one byte, so 0xE9 is negative where char is signed.
    event.m_cKey = static_cast<char>(key);
    box->HandleEvent(event);
    return event.m_bClaimed;
  }
  static void Type(kivEditBox* box, const char* keys) {
    for (; *keys; ++keys) Press(box, static_cast<uint8_t>(*keys));
  }
  NameDialog* m_poDialog = nullptr;
};

TEST_F(EditBoxTest, MaximumLengthKeepsTheFirstCharacters) {
  kivEditBox* box = AddBox("", 2);
  Type(box, "123");
  EXPECT_STREQ(box->GetText(), "12");
  EXPECT_EQ(box->GetCaretIndex(), 2);
  EXPECT_TRUE(Press(box, '4'));  // refused, but claimed
  // The refused 3 and 4 are not reported.
  EXPECT_EQ(m_poDialog->changes.size(), 2u);
}

TEST_F(EditBoxTest, LengthIsCappedBelowTheBoxLimit) {
  kivEditBox* box = AddBox("", 5000);
  EXPECT_EQ(box->GetMaxLength(), EDIT_BOX_MAX_LENGTH);
  // SetText fills the box to one below the limit, which is the longest text it takes, so the y is
  // dropped.
  box->SetText(std::string(EDIT_BOX_MAX_LENGTH - 1, 'x').c_str());
  Press(box, 'y');
  EXPECT_EQ(std::strlen(box->GetText()), static_cast<size_t>(EDIT_BOX_MAX_LENGTH - 1));
}

TEST_F(EditBoxTest, WithoutAMaximumLengthNothingIsTyped) {
  kivEditBox* box = m_poDialog->AddEditBox(nullptr, 7, 0, 10, 10, "", DEFAULT_FONT, 200, 20, 0, 0, 5, 0,
                                           JUSTIFY_LEFT);
  EXPECT_TRUE(Press(box, 'a'));
  EXPECT_STREQ(box->GetText(), "");
}

TEST_F(EditBoxTest, MaximumWidthRefusesWhatWouldNotFit) {
  kivEditBox* box = AddBox("", 20);
  // Three characters of the test font fit exactly; a fourth would need 4 * GLYPH_W.
  box->SetMaxWidth(3 * GLYPH_W);
  Type(box, "abcd");
  EXPECT_STREQ(box->GetText(), "abc");
}

TEST_F(EditBoxTest, TypingInsertsAtTheCaret) {
  kivEditBox* box = AddBox("abc", 10);
  box->SetCaretIndex(1);
  EXPECT_TRUE(Press(box, 'X'));
  EXPECT_STREQ(box->GetText(), "aXbc");
  EXPECT_EQ(box->GetCaretIndex(), 2);
  Press(box, 0xE9);  // bytes from 128 on are characters too
  // The literal is split because b and c are hex digits and would otherwise join the escape before
  // them.
  EXPECT_STREQ(box->GetText(), "aX\xE9" "bc");
}

TEST_F(EditBoxTest, CaretKeys) {
  kivEditBox* box = AddBox("abcd", 10);
  box->SetCaretIndex(2);
  // The caret carries over from one step to the next. It stops at 0 and at 4, and the up and down
  // keys are claimed without moving it.
  struct Step {
    int key, caret;
  } steps[] = {{KEY_LEFT, 1}, {KEY_LEFT, 0}, {KEY_LEFT, 0}, {KEY_END, 4}, {KEY_RIGHT, 4},
               {KEY_HOME, 0}, {KEY_RIGHT, 1}, {KEY_UP, 1},  {KEY_DOWN, 1}};
  for (const Step& s : steps) {
    EXPECT_TRUE(Press(box, s.key)) << s.key;
    EXPECT_EQ(box->GetCaretIndex(), s.caret) << s.key;
  }
  EXPECT_TRUE(m_poDialog->changes.empty());
}

TEST_F(EditBoxTest, BackspaceAndDelete) {
  kivEditBox* box = AddBox("abc", 10);
  box->SetCaretIndex(0);
  EXPECT_TRUE(Press(box, KEY_BACKSPACE));  // nothing before the caret
  EXPECT_STREQ(box->GetText(), "abc");
  box->SetCaretIndex(3);
  EXPECT_TRUE(Press(box, KEY_DELETE));  // nothing after it
  EXPECT_STREQ(box->GetText(), "abc");
  EXPECT_TRUE(m_poDialog->changes.empty());
  EXPECT_TRUE(Press(box, KEY_BACKSPACE));
  EXPECT_STREQ(box->GetText(), "ab");
  EXPECT_EQ(box->GetCaretIndex(), 2);
  box->SetCaretIndex(0);
  EXPECT_TRUE(Press(box, KEY_DELETE));
  EXPECT_STREQ(box->GetText(), "b");
  EXPECT_EQ(box->GetCaretIndex(), 0);
  // Two of the four presses removed something, and those alone are reported.
  EXPECT_EQ(m_poDialog->changes, (std::vector<int>{7, 7}));
}

TEST_F(EditBoxTest, EnterEscapeAndPagesPassThrough) {
  kivEditBox* box = AddBox("abc", 10);
  // Left unclaimed, these keys stay available to whatever handles the event next.
  for (int key : {13, 27, int{KEY_PAGE_UP}, int{KEY_PAGE_DOWN}}) EXPECT_FALSE(Press(box, key)) << key;
  EXPECT_STREQ(box->GetText(), "abc");
}

TEST_F(EditBoxTest, ControlKeysAreLeftAloneExceptBackspace) {
  kivEditBox* box = AddBox("abc", 10);
  box->SetCaretIndex(3);
  EXPECT_FALSE(Press(box, 'c', MOD_CTRL));
  EXPECT_STREQ(box->GetText(), "abc");
  EXPECT_TRUE(Press(box, KEY_BACKSPACE, MOD_CTRL));
  EXPECT_STREQ(box->GetText(), "ab");
}

TEST_F(EditBoxTest, EverySetTextIsReportedEvenWithoutChange) {
  kivEditBox* box = AddBox("abc", 10);
  box->SetText("abc");
  box->SetText("abc");
  EXPECT_EQ(m_poDialog->changes, (std::vector<int>{7, 7}));
  EXPECT_STREQ(m_poDialog->GetEditBoxText(7), "abc");
  EXPECT_EQ(m_poDialog->GetEditBoxText(8), nullptr);
}

TEST_F(EditBoxTest, ClickRightOfTheTextPutsTheCaretAtTheEnd) {
  kivEditBox* box = AddBox("abc", 10);
  box->SetCaretIndex(0);
  // x 150 is inside the box, which spans 10 to 210, but past the three characters.
  kivEvent click = scenetest::MakeEvent(EVT_MOUSE_DOWN, 150, 15, m_poDialog, MOD_LEFT_BUTTON);
  box->HandleEvent(click);
  EXPECT_TRUE(click.m_bClaimed);
  EXPECT_EQ(box->GetCaretIndex(), 3);
}

TEST_F(EditBoxTest, ShownBoxTakesTheFocusAndBlinksItsCaret) {
  kivEditBox* box = AddBox("abc", 10);
  EXPECT_EQ(m_poDialog->GetFocus(), box);
  EXPECT_TRUE(box->HasFocus());
  FrameAfter(1);
  EXPECT_TRUE(box->IsCaretVisible());
  // The caret is shown first and has gone off by the time 31 more ticks have passed.
  FrameAfter(31);
  EXPECT_FALSE(box->IsCaretVisible());
  // Hiding the box gives up the focus, disables the caret and takes the blink script off its prop.
  box->Hide();
  EXPECT_EQ(m_poDialog->GetFocus(), nullptr);
  EXPECT_FALSE(box->IsCaretEnabled());
  EXPECT_EQ(box->GetCaretProp()->GetScript(), nullptr);
  box->Show();
  FrameAfter(1);
  EXPECT_TRUE(box->IsCaretVisible());  // the blink starts again, shown first
}

TEST_F(EditBoxTest, CaretIsDrawnOnlyWithTheFocus) {
  kivEditBox* box = AddBox("", 10);
  FrameAfter(1);
  ASSERT_TRUE(box->IsCaretVisible());
  // Left-justified without a margin, the empty box's caret stands at the
  // text's left edge (one pixel further left it would be clipped away).
  const int x = m_poDialog->GetX() + 10;
  // Centred vertically: the box is 20 high, so the line starts (20 - LINE_H) / 2 below its top at
  // 10.
  const int y = m_poDialog->GetY() + 10 + (20 - texttest::LINE_H) / 2;
  EXPECT_EQ(Window()->GetPixel(x, y) & 0xFFFFFFu, 0u);
  m_poDialog->SetFocus(nullptr);
  // Has the area painted again, so the pixel shows the dialog's picture instead of the caret drawn
  // before.
  box->Invalidate();
  FrameAfter(1);
  EXPECT_EQ(Window()->GetPixel(x, y) | 0xFF000000u, RampColour(3));
}

TEST_F(EditBoxTest, FrameOrPictureFollowsTheBox) {
  kivEditBox* box = AddBox("abc", 10);
  ASSERT_NE(box->GetFrame(), nullptr);
  // The box 10, 10, 210, 30 grown by 5 at the sides and by 3 above and below; the margins are the
  // same after the move.
  EXPECT_EQ(box->GetFrame()->GetRect(), (IntRect{5, 7, 215, 33}));
  box->MoveTo(50, 60);
  EXPECT_EQ(box->GetFrame()->GetRect(), (IntRect{45, 57, 255, 83}));
}

TEST_F(EditBoxTest, TidyTextSqueezesBlanksWithoutReporting) {
  kivEditBox* box = AddBox("  Pellor   the    Great ", 40);
  box->SetCaretIndex(5);
  box->TidyText();
  EXPECT_STREQ(box->GetText(), "Pellor the Great");
  // Tidying sends the caret to the start, from 5 here, and unlike SetText reports nothing.
  EXPECT_EQ(box->GetCaretIndex(), 0);
  EXPECT_TRUE(m_poDialog->changes.empty());
}

}  // namespace
