// Dialogs loaded from their files on the built data tree: the entries read,
// captions from the dictionary, the log lines of what cannot be made, the
// shade, the focus walk, clicks, keys and the life cycle.
#include "bonus/ui/dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "bonus/engine/htmllog.h"
#include "bonus/engine/image.h"
#include "bonus/engine/imagepack.h"
#include "bonus/ui/button.h"
#include "bonus/ui/label.h"
#include "dialogtesting.h"
#include "host/vkeys.h"

namespace {

// A small button at (x, y) with a caption of its own.
std::string Button(int n, const char* name, int x, int y, const char* extra = "") {
  // The tilde makes the caption literal text; without it the name would be looked up in the
  // dictionary as a key. The extra keys land just before the closing brace, so they belong to this
  // entry.
  return "control" + std::to_string(n) + " { Name = \"" + name + "\"; Type = \"BUTTON\"; ID = \"BTN_SMALL_N\"; pos_x = " +
         std::to_string(x) + "; pos_y = " + std::to_string(y) + "; Caption = \"~" + name + "\"; " + extra + " }\n";
}

using DialogTest = DialogTesting;

TEST_F(DialogTest, EntriesAreReadFromControl0OnUntilTheFirstGap) {
  // With no control0 the reading stops at once, so both well-formed buttons are left out and the
  // count is 0.
  OpenEntries(Button(1, "one", 10, 10) + Button(2, "two", 10, 60));
  EXPECT_EQ(dialog->GetControlCount(), 0);
  // control2 is the gap here: entries 0 and 1 are made, and control3 is never reached although it
  // is complete.
  OpenEntries(Button(0, "zero", 10, 10) + Button(1, "one", 10, 60) + Button(3, "three", 10, 110));
  EXPECT_EQ(dialog->GetControlCount(), 2);
  EXPECT_EQ(dialog->FindControl("three"), nullptr);
}

TEST_F(DialogTest, TypesAreUpperCasedAndLabelIsRefusedWithItsLogLine) {
  // A refused entry is not a gap: control3 is still tried after control1 and control2 have failed.
  // The lower-case type and ID of control0 must find the same type and picture as the upper-case
  // spelling used elsewhere.
  OpenEntries(
      "control0 { Name = \"lower\"; Type = \"button\"; ID = \"btn_small_n\"; pos_x = 5; pos_y = 5 }\n"
      "control1 { Name = \"lbl\"; Type = \"LABEL\"; ID = \"x y\" }\n"
      "control2 { Name = \"odd\"; Type = \"SPINNER\"; ID = \"\" }\n"
      "control3 { Name = \"nopic\"; Type = \"BUTTON\"; ID = \"no_such other\" }\n");
  ASSERT_EQ(dialog->GetControlCount(), 1);
  EXPECT_EQ(dialog->GetControl(0)->GetType(), TYPE_BUTTON);
  const std::string log = Log();
  EXPECT_NE(log.find("Cannot create control: name=lbl, type=LABEL, ID=x y, (dialog t.cfg)"), std::string::npos) << log;
  EXPECT_NE(log.find("Cannot create control: name=odd, type=SPINNER, ID=, (dialog t.cfg)"), std::string::npos) << log;
  // The refused button's ID is logged with its first word in upper case and the rest as written,
  // NO_SUCH other, while the label's ID above stays x y.
  EXPECT_NE(log.find("Cannot create control: name=nopic, type=BUTTON, ID=NO_SUCH other, (dialog t.cfg)"),
            std::string::npos)
      << log;
  // One error for each refused entry; control0 adds none.
  EXPECT_EQ(LogErrors(), 3);
}

TEST_F(DialogTest, CaptionsComeFromTildeTextsAndTheDictionary) {
  OpenEntries(
      "control0 { Name = \"own\"; Type = \"TEXT LABEL\"; Caption = \"~Ahoy there\"; Font = \"ARIAL_14\" }\n"
      "control1 { Name = \"dict\"; Type = \"TEXT LABEL\"; Caption = \"gallery_ok\"; Font = \"ARIAL_14\" }\n"
      "control2 { Name = \"lost\"; Type = \"TEXT LABEL\"; Caption = \"no_such_key\"; Font = \"ARIAL_14\" }\n");
  // A caption key missing from the dictionary costs only the text, not the control, so all three
  // labels exist. Text labels end their caption with a line break, which is why the lost one reads
  // as a lone break and not as an empty string.
  ASSERT_EQ(dialog->GetControlCount(), 3);
  EXPECT_STREQ(Control("own")->GetCaption().GetText(), "Ahoy there\n");
  EXPECT_STREQ(Control("dict")->GetCaption().GetText(), "Set sail\n");
  EXPECT_STREQ(Control("lost")->GetCaption().GetText(), "\n");
  EXPECT_NE(Log().find("Error in dictionary: no_such_key is absent (dialog t.cfg)"), std::string::npos);
}

TEST_F(DialogTest, EntryKeysFillTheRecordWithCaseSensitiveAlignments) {
  OpenEntries(
      "control0 { Name = \"a\"; Type = \"BUTTON\"; pos_x = -4; pos0_align = \"Right\"; pos1_align = \"Center\"\n"
      "  pos2_align = \"center\"; pos3_align = \"left\"; Color9 = 0xFF00FF; data9 = 77; pos9_x = 3; pos9_y = 4\n"
      "  region_x2 = 30; Group = 6 }\n");
  ControlDesc desc;
  std::string type;
  // Reads the entry a second time, straight into a record, so keys can be checked that the
  // finished control does not show.
  ASSERT_TRUE(dialog->ReadEntry(0, desc, type));
  EXPECT_EQ(type, "BUTTON");
  EXPECT_EQ(desc.x, -4);
  // The spelling decides: Right gives 13 and Center gives 1, but lower-case center gives 12, the
  // same value as left and as a missing key.
  EXPECT_EQ(desc.align[0], 13);
  EXPECT_EQ(desc.align[1], 1);
  EXPECT_EQ(desc.align[2], 12);
  EXPECT_EQ(desc.align[3], 12);
  EXPECT_EQ(desc.align[4], 12);  // absent
  EXPECT_EQ(desc.colors[9], 0xFF00FF);
  EXPECT_EQ(desc.data[9], 77);
  EXPECT_EQ(desc.pointY[9], 4);
  EXPECT_EQ(desc.region.right, 30);
  EXPECT_EQ(desc.group, 6);
  EXPECT_STREQ(desc.fontName, "BROADWAY_15");  // the default
  // An entry that is not in the file is reported by the return value.
  EXPECT_FALSE(dialog->ReadEntry(1, desc, type));
}

TEST_F(DialogTest, OverlongTextsAreCutToTheirFields) {
  // Both texts are longer than their fields, and the dialog must still load with its one control.
  const std::string name(1500, 'n'), caption(3000, 'c');
  OpenEntries("control0 { Name = \"" + name + "\"; Type = \"TEXT LABEL\"; Caption = \"~" + caption +
              "\"; Font = \"ARIAL_14\" }\n");
  ASSERT_EQ(dialog->GetControlCount(), 1);
  // Of the 3,001 characters written, tilde included, 2,047 are kept. The tilde is then dropped,
  // leaving 2,046, and the label's line break brings the length back to 2,047.
  EXPECT_EQ(dialog->GetControl(0)->GetName().GetLength(), 1023);
  // The caption read is cut to 2,047 characters; the label adds its break.
  EXPECT_EQ(dialog->GetControl(0)->GetCaption().GetLength(), 2046 + 1);
  EXPECT_NE(Log().find("Name of control0 cut to 1023 characters"), std::string::npos);
  EXPECT_NE(Log().find("Caption of control0 cut to 2047 characters"), std::string::npos);
}

TEST_F(DialogTest, MissingAndDamagedFilesAreLoggedAndRefused) {
  // Starts at -1 so that the 0 checked below can only have come from Open.
  int32_t loaded = -1;
  Open("absent.cfg", &loaded);
  EXPECT_EQ(loaded, 0);
  EXPECT_NE(Log().find("Cannot open file absent.cfg, path=800x600/INTERFACE/absent.cfg"), std::string::npos);
  // Written with WriteDialog because OpenEntries would add the closing brace; this text ends with
  // both its braces still open.
  WriteDialog("bad.cfg", "Dialog { control0 { Type = \"BUTTON\" ");
  Open("bad.cfg", &loaded);
  EXPECT_EQ(loaded, 0);
  EXPECT_NE(Log().find("Incorrect CFG format in file bad.cfg"), std::string::npos);
}

TEST_F(DialogTest, TheShadeShowsUnderATransparentBackgroundOnly) {
  // The picture starts at (200, 200), so the pixel at (5, 5) lies outside it and shows only the
  // desk, with or without the shade.
  OpenEntries("control0 { Name = \"bg\"; Type = \"BACKGROUND\"; ID = \"13\"; pos_x = 200; pos_y = 200 }\n");
  ASSERT_EQ(dialog->GetControlCount(), 1);
  EXPECT_EQ(static_cast<CBackground*>(dialog->GetControl(0))->GetPictureKind(), PICTURE_TRANSPARENT);
  EXPECT_EQ(dialog->GetShade().visible, 1);
  EXPECT_LT(Lightness(Pixel(5, 5)), Lightness(CDialogHost::kDeskColour));  // darkened

  // The same place with a JPEG background: the shade is off, so the pixel at (5, 5) must equal the
  // desk colour exactly, while (300, 300) falls on the picture.
  OpenEntries("control0 { Name = \"bg\"; Type = \"BACKGROUND\"; ID = \"2\"; pos_x = 200; pos_y = 200 }\n");
  EXPECT_EQ(static_cast<CBackground*>(dialog->GetControl(0))->GetPictureKind(), PICTURE_JPEG);
  EXPECT_EQ(dialog->GetShade().visible, 0);
  EXPECT_EQ(Pixel(5, 5), CDialogHost::kDeskColour);
  EXPECT_NE(Pixel(300, 300), CDialogHost::kDeskColour);  // the picture is drawn
}

TEST_F(DialogTest, EnterAndEscapeWithoutTheirControlsGiveZero) {
  // An empty dialog has no control for either key, and the return value 0 tells the caller that
  // the key did nothing.
  OpenEntries("");
  EXPECT_EQ(dialog->OnKeyDown(host::VK_RETURN), 0);
  EXPECT_EQ(dialog->OnKeyDown(host::VK_ESCAPE), 0);
  OpenEntries(Button(0, "ok", 10, 10));
  // Only Enter gets a control. The key then returns 1 and issues that control's command, though
  // the test has set no focus on it.
  dialog->SetEnterEscape(dialog->GetControl(0), nullptr);
  EXPECT_EQ(dialog->OnKeyDown(host::VK_RETURN), 1);
  EXPECT_EQ(dialog->commands, std::vector<std::string>{"ok"});
}

TEST_F(DialogTest, TabWrapsAndADialogWithoutNormalControlsKeepsItsFocus) {
  OpenEntries(Button(0, "a", 10, 10) + Button(1, "b", 10, 60) + Button(2, "c", 10, 110));
  // Starting on the last of three controls, Tab goes from 2 to 0, and Up then goes from 0 back to
  // 2, so both directions wrap. The highlight moves with the focus: the control left behind is
  // normal again.
  dialog->SetFocus(2);
  Key(host::VK_TAB);
  EXPECT_EQ(dialog->GetFocus(), 0);
  EXPECT_TRUE(Control("a")->IsHighlighted());
  EXPECT_TRUE(Control("c")->IsNormal());
  Key(host::VK_UP);
  EXPECT_EQ(dialog->GetFocus(), 2);

  // Both kinds of label are disabled from the start, so the walk finds nothing to stop on. It has
  // to end all the same and leave the focus as it was.
  OpenEntries(
      "control0 { Name = \"t\"; Type = \"TEXT LABEL\"; Caption = \"~x\" }\n"
      "control1 { Name = \"s\"; Type = \"STATIC LABEL\"; ID = \"LABEL_SHELL\" }\n");
  // Compared with its earlier value, since the test does not depend on which focus a dialog of
  // labels starts with.
  const int32_t before = dialog->GetFocus();
  Key(host::VK_TAB);
  EXPECT_EQ(dialog->GetFocus(), before);
}

TEST_F(DialogTest, AButtonReleasedOutsideIssuesNoCommandAndStaysLitUntilTheMouseMoves) {
  OpenEntries(Button(0, "ok", 100, 100));
  // The handlers are called directly because Click would press and release at one point, and here
  // the release has to fall elsewhere.
  dialog->OnMouseMove(110, 110);
  dialog->OnLButtonDown(110, 110);
  EXPECT_TRUE(Control("ok")->IsPressed());
  // The release at (600, 500) is off the button, so no command is issued. The button goes from
  // pressed to highlighted and keeps the focus, even after a frame has run.
  dialog->OnLButtonUp(600, 500);
  host->Frame();
  EXPECT_TRUE(dialog->commands.empty());
  EXPECT_TRUE(Control("ok")->IsHighlighted());
  EXPECT_EQ(dialog->GetFocused(), Control("ok"));
  // One pixel further is enough: it is the move message, not the distance, that makes the button
  // normal again.
  Move(600, 501);
  EXPECT_TRUE(Control("ok")->IsNormal());

  Click(110, 110);  // a whole click issues one command
  EXPECT_EQ(dialog->commands, std::vector<std::string>{"ok"});
  // The value is back at 0 once the command has been issued, so a finished click leaves nothing
  // behind to set off another.
  EXPECT_EQ(Control("ok")->GetValue(), 0);
}

TEST_F(DialogTest, SpaceAndItsReleaseClickTheFocusedButton) {
  OpenEntries(Button(0, "ok", 100, 100));
  dialog->SetFocus(0);
  // Key sends the press and the release together; the button ends highlighted, not pressed.
  Key(host::VK_SPACE);
  EXPECT_EQ(dialog->commands, std::vector<std::string>{"ok"});
  EXPECT_TRUE(Control("ok")->IsHighlighted());
}

TEST_F(DialogTest, InputIsIgnoredWhileOpeningClosingAndClosed) {
  // Loaded with LoadCfg instead of the host's Open, so that the test alone sets the state. The
  // dialog is a local and is destroyed before the fixture releases the host whose context it was
  // given.
  WriteDialog("t.cfg", "Dialog {\n" + Button(0, "ok", 100, 100) + "}\n");
  TestDialog opening;
  ASSERT_EQ(opening.LoadCfg(&host->GetContext(), 0, 0, "t.cfg", 1), 1);
  CControl* ok = opening.GetControl(0);
  // The state is forced before each round, and the button must come out of every round normal and
  // with value 0. A press that got through in one state would show there or in the command list
  // checked after the loop.
  for (int32_t state : {CDialog::OPENING, CDialog::CLOSING, CDialog::CLOSED}) {
    opening.state = state;
    EXPECT_EQ(opening.OnLButtonDown(110, 110), 0) << state;
    opening.OnLButtonUp(110, 110);
    opening.OnMouseHover(110, 110);
    opening.OnKeyDown(host::VK_TAB);
    opening.OnKeyDown(host::VK_SPACE);
    opening.OnKeyUp(host::VK_SPACE);
    EXPECT_TRUE(ok->IsNormal()) << state;
    EXPECT_EQ(ok->GetValue(), 0) << state;
  }
  EXPECT_TRUE(opening.commands.empty());
  // One Update finishes either change: opening becomes running, and closing becomes closed with
  // the controls hidden.
  opening.state = CDialog::OPENING;
  opening.Update();
  EXPECT_TRUE(opening.IsRunning());
  opening.state = CDialog::CLOSING;
  opening.Update();
  EXPECT_TRUE(opening.IsClosed());
  EXPECT_TRUE(ok->IsHidden());
}

TEST_F(DialogTest, AReloadKeepsItsFocusOnlyWhereAControlStillIs) {
  WriteDialog("r.cfg", "Dialog {\n" + Button(0, "a", 10, 10) + Button(1, "b", 10, 60) + Button(2, "c", 10, 110) + "}\n");
  Open("r.cfg");
  dialog->SetFocus(2);
  // Reload takes no name and reads r.cfg again, so overwriting the file changes what it finds.
  // Focus 2 now points past the only control and becomes -1, for which GetFocused returns null.
  WriteDialog("r.cfg", "Dialog {\n" + Button(0, "a", 10, 10) + "}\n");
  dialog->Reload();
  EXPECT_EQ(dialog->GetControlCount(), 1);
  EXPECT_EQ(dialog->GetFocus(), -1);
  EXPECT_EQ(dialog->GetFocused(), nullptr);
  Key(host::VK_SPACE);  // nothing focused: nothing happens
  EXPECT_TRUE(dialog->commands.empty());
}

// The old man of the story's screens stands whole on the beach: his picture
// reaches down to his feet, and the room shows sand just below them, not
// the sea that would cut him off.
TEST_F(DialogTest, TheOldManStandsWholeOnTheSand) {
  for (const char* file : {"story_text.cfg", "level_completed.cfg", "no_moves_left.cfg"}) {
    SCOPED_TRACE(file);
    int32_t loaded = 0;
    Open(file, &loaded);
    ASSERT_EQ(loaded, 1);
    const CControl* man = Control("lblOldManFace");
    ASSERT_NE(man, nullptr);
    // The control's frame is the index of its picture in the pack.
    const CImage* picture = Pack().GetImage(man->frame.ToInt());
    ASSERT_TRUE(picture && picture->GetAlpha());
    // The plane holds transparency: his lowest row is the last one that is
    // mostly opaque somewhere.
    int32_t lowest = -1;
    // Rows are visited from the top, so the last assignment keeps the lowest row with a pixel
    // under 128. Small values mean opaque here because the plane stores transparency.
    for (int32_t y = 0; y < picture->height; ++y)
      for (int32_t x = 0; x < picture->width; ++x)
        if (picture->GetAlpha()[static_cast<size_t>(y) * picture->width + x] < 128) lowest = y;
    // Still -1 if no pixel was opaque enough, and then the sample below would be taken at a
    // meaningless height.
    ASSERT_GE(lowest, 0);
    const CRect at = man->GetRect();
    // Samples the middle column three rows under his feet: with the control's top at 300 and
    // lowest at 150, that is row 453.
    const int32_t below = Pixel(static_cast<int16_t>((at.left + at.right) / 2), static_cast<int16_t>(at.top + lowest + 3));
    // Sand has clearly more red than blue and the sea does not; the margin of 40 keeps a greyish
    // pixel from passing as sand.
    const int red = (below >> 16) & 0xFF, blue = below & 0xFF;
    EXPECT_GT(red, blue + 40) << "below him the room is not sand but 0x" << std::hex << below;
  }
}

TEST_F(DialogTest, TheGalleryLoadsEveryControlWithoutAnError) {
  int32_t loaded = 0;
  Open("widget_gallery.cfg", &loaded);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(dialog->GetControlCount(), 31);
  EXPECT_EQ(LogErrors(), 0) << Log();
  EXPECT_EQ(dialog->GetShade().visible, 1);
  // The gallery must show each of these eleven types at least once, so dropping the last control
  // of a type fails here even if the count of 31 is made up by others.
  for (int16_t type : {TYPE_BUTTON, TYPE_CHECKBOX, TYPE_BACKGROUND, TYPE_STATIC_LABEL, TYPE_TEXT_LABEL,
                       TYPE_PROGRESS_BAR, TYPE_ANIMATED_PROGRESS_BAR, TYPE_EDIT, TYPE_SCROLL_BAR, TYPE_LIST_BOX,
                       TYPE_HTMLVIEW}) {
    bool found = false;
    for (int32_t i = 0; i < dialog->GetControlCount(); ++i) found |= dialog->GetControl(i)->GetType() == type;
    EXPECT_TRUE(found) << type;
  }
}

}  // namespace
