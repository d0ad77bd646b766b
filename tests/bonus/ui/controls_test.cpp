// Buttons, check boxes, labels and text labels in dialogs on the built data
// tree, looked at through their state and the pixels they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bonus/engine/font.h"
#include "bonus/ui/button.h"
#include "bonus/ui/label.h"
#include "dialogtesting.h"
#include "host/vkeys.h"

namespace {

using ControlsTest = DialogTesting;

TEST_F(ControlsTest, ADisabledButtonWithoutItsPictureShowsTheNormalOneAtOpacity105) {
  OpenEntries(
      "control0 { Name = \"lit\"; Type = \"BUTTON\"; ID = \"BTN_MEDIUM_N\"; pos_x = 100; pos_y = 100 }\n"
      "control1 { Name = \"dim\"; Type = \"BUTTON\"; ID = \"BTN_MEDIUM_N\"; pos_x = 100; pos_y = 200; data0 = 1 }\n");
  CControl* dim = Control("dim");
  dim->SetDisabled();
  host->Frame();
  EXPECT_EQ(dim->frame.ToInt(), Picture("BTN_MEDIUM_N"));
  EXPECT_EQ(255 - dim->alpha, 105);
  // The same pixel of the picture, whole and faded over the desk.
  const int32_t whole = Pixel(185, 120), faded = Pixel(185, 220), desk = CDialogHost::kDeskColour;
  for (int shift : {0, 8, 16}) {
    const int w = (whole >> shift) & 255, d = (desk >> shift) & 255;
    EXPECT_NEAR((faded >> shift) & 255, d + (w - d) * 105 / 255, 3) << shift;
  }
  // With its own disabled picture it is drawn whole.
  CControl* lit = Control("lit");
  lit->SetDisabled();
  EXPECT_EQ(lit->frame.ToInt(), Picture("BTN_MEDIUM_D"));
  EXPECT_EQ(lit->alpha, 0);
}

TEST_F(ControlsTest, ACaptionBesideTheButtonCanBeClicked) {
  OpenEntries(
      "control0 { Name = \"side\"; Type = \"BUTTON\"; ID = \"BTN_SMALL_N\"; pos_x = 100; pos_y = 100\n"
      "  Font = \"ARIAL_14\"; Caption = \"~Beside the button\"; data1 = 9; data2 = -8; Color0 = 0xFFFFFF }\n");
  auto* button = static_cast<CButton*>(Control("side"));
  const CImage* picture = Pack().GetImage(Picture("BTN_SMALL_N"));
  const CRect text = button->GetTextRect();
  EXPECT_EQ(text.left, 100 + picture->width - 1 + 8);
  EXPECT_GT(button->GetRect().right, text.left);  // the active rectangle takes it in
  // The caption is drawn: white ink beside the picture.
  bool ink = false;
  for (int x = text.left; x <= text.right; ++x)
    for (int y = text.top; y <= text.bottom; ++y) ink |= Lightness(Pixel(x, y)) > 700;
  EXPECT_TRUE(ink);
  Click(text.left + 10, (text.top + text.bottom) / 2);
  EXPECT_EQ(dialog->commands, std::vector<std::string>{"side"});
}

// A still menu costs no drawing: a button is drawn again only when its look
// changed (here its caption), not in every frame.
TEST_F(ControlsTest, AStillButtonIsNotRedrawnUntilItsCaptionChanges) {
  OpenEntries(
      "control0 { Name = \"b\"; Type = \"BUTTON\"; ID = \"BTN_MEDIUM_N\"; pos_x = 100; pos_y = 100\n"
      "  Font = \"ARIAL_14\"; Caption = \"Play\"; Color0 = 0xFFFFFF }\n");
  CControl* button = Control("b");
  CRect changed;
  host->Frame();
  dialog->DrawFrame(0, changed);
  for (int frame = 0; frame < 3; ++frame) {
    button->Update();
    EXPECT_FALSE(dialog->DrawFrame(0, changed)) << frame;
  }
  button->SetCaption("Stop");
  button->Update();
  ASSERT_TRUE(dialog->DrawFrame(0, changed));
  EXPECT_TRUE(changed.Contains(static_cast<int16_t>(button->GetRect().left + 2),
                               static_cast<int16_t>(button->GetRect().top + 2)));
}

TEST_F(ControlsTest, CheckBoxesToggleAloneAndStayCheckedInARadioGroup) {
  OpenEntries(
      "control0 { Name = \"alone\"; Type = \"CHECKBOX\"; ID = \"CHECK_OFF_N\"; pos_x = 100; pos_y = 100 }\n"
      "control1 { Name = \"r1\"; Type = \"CHECKBOX\"; ID = \"RADIO_OFF_N\"; pos_x = 100; pos_y = 200; Group = 3 }\n"
      "control2 { Name = \"r2\"; Type = \"CHECKBOX\"; ID = \"RADIO_OFF_N\"; pos_x = 100; pos_y = 240; Group = 3 }\n");
  CControl* alone = Control("alone");
  const int32_t off = Picture("CHECK_OFF_N");
  Click(105, 105);
  EXPECT_TRUE(alone->IsChecked());
  Move(500, 500);
  EXPECT_EQ(alone->frame.ToInt(), off + 3);  // checked, normal
  Click(105, 105);
  EXPECT_FALSE(alone->IsChecked());
  EXPECT_EQ(dialog->commands.size(), 2u);

  CControl *r1 = Control("r1"), *r2 = Control("r2");
  Click(105, 205);
  EXPECT_TRUE(r1->IsChecked());
  Click(105, 205);  // the checked member stays checked
  EXPECT_TRUE(r1->IsChecked());
  EXPECT_FALSE(r2->IsChecked());
  Click(105, 245);  // another member takes the check
  EXPECT_FALSE(r1->IsChecked());
  EXPECT_TRUE(r2->IsChecked());
  // From the keyboard likewise.
  dialog->SetFocusTo(r1);
  Key(host::VK_SPACE);
  EXPECT_TRUE(r1->IsChecked());
  EXPECT_FALSE(r2->IsChecked());
  // A disabled check box looks like a normal one.
  r1->SetDisabled();
  EXPECT_EQ(r1->frame.ToInt(), Picture("RADIO_OFF_N") + 3);
}

TEST_F(ControlsTest, ATwoLineTextLabelIsCentredOnItsPoint) {
  OpenEntries(
      "control0 { Name = \"two\"; Type = \"TEXT LABEL\"; Font = \"ARIAL_18\"; Caption = \"~A\nBC\"\n"
      "  pos_x = 400; pos_y = 300; data0 = 1; Color0 = 0xFFFFFF }\n");
  auto* label = static_cast<CTextLabel*>(Control("two"));
  const CFont* font = host->GetContext().GetFonts()->FindFont("ARIAL_18");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(label->GetLineCount(), 2);
  EXPECT_STREQ(label->GetCaption().GetText(), "A\nBC\n");  // the break added at its end
  const CRect& block = label->GetBlock();
  const int width = font->GetTextWidth("BC");
  EXPECT_EQ(block.left, 400 - width / 2);
  EXPECT_EQ(block.top, 300 - font->GetHeight());
  EXPECT_EQ(block.Height(), 2 * font->GetHeight());
  EXPECT_TRUE(label->IsDisabled());
  EXPECT_FALSE(label->IsNormal());
}

TEST_F(ControlsTest, AShadowOfOffset2IsDrawnLeftAndDownAtHalfOpacity) {
  OpenEntries(
      "control0 { Name = \"s\"; Type = \"TEXT LABEL\"; Font = \"BROADWAY_15\"; Caption = \"~IIII\"\n"
      "  pos_x = 300; pos_y = 300; data1 = 2; Color0 = 0xFFFFFF }\n");
  const CRect& block = static_cast<CTextLabel*>(Control("s"))->GetBlock();
  // The darkest pixel is the shadow over the desk, at about half its light.
  int32_t darkest = Lightness(CDialogHost::kDeskColour), darkX = 0, inkX = 10000;
  for (int y = block.top - 2; y <= block.bottom + 3; ++y)
    for (int x = block.left - 3; x <= block.right + 2; ++x) {
      if (Lightness(Pixel(x, y)) < darkest) darkest = Lightness(Pixel(x, y)), darkX = x;
      if (Pixel(x, y) == 0xFFFFFF) inkX = std::min(inkX, x);
    }
  EXPECT_NEAR(darkest, Lightness(CDialogHost::kDeskColour) / 2, 12);
  EXPECT_LT(darkX, inkX + 1);
  EXPECT_LT(block.left - 2, inkX);
}

TEST_F(ControlsTest, LabelsAndBackgroundsNeverTakeInputOrTheFocus) {
  OpenEntries(
      "control0 { Name = \"bg\"; Type = \"BACKGROUND\"; ID = \"2\"; pos_x = 0; pos_y = 0 }\n"
      "control1 { Name = \"pic\"; Type = \"STATIC LABEL\"; ID = \"LABEL_SHELL\"; pos_x = 100; pos_y = 100 }\n");
  Click(110, 110);
  Key(host::VK_TAB);
  EXPECT_TRUE(dialog->commands.empty());
  EXPECT_TRUE(Control("bg")->IsDisabled());
  EXPECT_TRUE(Control("pic")->IsDisabled());
  EXPECT_FALSE(Control("pic")->IsHighlighted());
  Control("bg")->SetPressed();
  EXPECT_TRUE(Control("bg")->IsDisabled());
}

}  // namespace
