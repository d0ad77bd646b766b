#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kivlib/kivtext.h"
#include "texttesting.h"

namespace {

using texttest::BLANK_W;
using texttest::GLYPH_H;
using texttest::GLYPH_W;
using texttest::LINE_H;
using texttest::TextTest;

// Advances: letters 5, the blank 3.
TEST_F(TextTest, LineBreaks) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      // "ab cd" needs 23; at 20 the second word moves down, without its blank.
      {"ab cd", 20, {"ab", "cd"}},
      {"ab cd", 23, {"ab cd"}},
      // A word longer than the line is cut where it stops fitting.
      {"abcdefghij", 20, {"abcd", "efgh", "ij"}},
      // A line narrower than one character still takes one.
      {"abc", 3, {"a", "b", "c"}},
      // Leading blanks of the string stay; those at a wrap are skipped.
      {"  ab", 40, {"  ab"}},
      {"ab   cd", 12, {"ab", "cd"}},
      // A line feed ends its line and belongs to it.
      {"ab\ncd", 100, {"ab\n", "cd"}},
      {"ab\n\ncd", 100, {"ab\n", "\n", "cd"}},
      // A list row's tag: the line stops at the ESC.
      {"abc\x1b" "12", 100, {"abc", "\x1b", "12"}},
  };
  for (const Case& c : cases) {
    kivText* text = AddText(c.text, c.width, 100, JUSTIFY_LEFT | JUSTIFY_TOP);
    EXPECT_EQ(Lines(*text, c.text), c.lines) << '"' << c.text << "\" in " << c.width;
  }
}

TEST_F(TextTest, MeasuresWidthsAndLines) {
  kivText* text = AddText("ab cd\nefg", 200, 100, JUSTIFY_LEFT | JUSTIFY_TOP);
  EXPECT_EQ(text->GetTextWidth(), 7 * GLYPH_W + 2 * BLANK_W);  // the line feed counts as a blank
  EXPECT_EQ(text->GetWidestLineWidth(), 4 * GLYPH_W + BLANK_W);
  EXPECT_EQ(text->CountLines(), 2);
  EXPECT_EQ(text->GetWrappedHeight(), 2 * LINE_H);
  EXPECT_EQ(text->GetHeightByNewlines(), 2 * LINE_H);
  text->SizeToText();
  EXPECT_EQ(text->GetWidth(), 4 * GLYPH_W + BLANK_W);
  EXPECT_EQ(text->GetHeight(), 2 * LINE_H);
  text->SetText("");
  EXPECT_EQ(text->CountLines(), 0);
  EXPECT_EQ(text->GetWrappedHeight(), LINE_H);  // at least one line
}

TEST_F(TextTest, JustificationPlacesTheInk) {
  // "abc" is 15 wide, 10 high, in a box of 60 by 40 at (100, 100) with
  // margins 4 left, 2 top, 6 right, 8 bottom.
  struct Case {
    int flags;
    int left, top;
  } cases[] = {
      {JUSTIFY_LEFT | JUSTIFY_TOP, 104, 102},
      {JUSTIFY_RIGHT | JUSTIFY_TOP, 100 + 60 - 6 - 15, 102},
      {JUSTIFY_CENTER | JUSTIFY_TOP, 100 + (60 - 15) / 2 + 4, 102},
      {JUSTIFY_LEFT | JUSTIFY_BOTTOM, 104, 100 + 40 - LINE_H + 2},
      {JUSTIFY_LEFT | JUSTIFY_VCENTER, 104, 100 + (40 - LINE_H) / 2 + 2},
      {JUSTIFY_LEFT, 104, 102},  // no vertical flag: the top
  };
  for (const Case& c : cases) {
    kivText* text = AddText("abc", 60, 40, c.flags);
    text->SetLeftTopMargin(4, 2);
    text->SetRightBottomMargin(6, 8);
    IntRect ink = Ink({90, 90, 200, 160});
    EXPECT_EQ(ink.left, c.left) << c.flags;
    EXPECT_EQ(ink.top, c.top) << c.flags;
    EXPECT_EQ(ink.Width(), 15) << c.flags;
    EXPECT_EQ(ink.Height(), GLYPH_H) << c.flags;
    Main()->DeleteText(text, -1);
  }
}

TEST_F(TextTest, RightJustifiedLinesEndAtTheRightMarginWithALeftMargin) {
  kivText* text = AddText("ab", 40, 20, JUSTIFY_RIGHT | JUSTIFY_TOP);
  text->SetLeftTopMargin(6, 0);
  EXPECT_EQ(Ink({90, 90, 200, 160}).right, 140);  // inside the box, not 6 past it
}

TEST_F(TextTest, OnlyWholeLinesAreDrawnButAlwaysTheFirst) {
  AddText("aa bb cc", 10, LINE_H + 5, JUSTIFY_LEFT | JUSTIFY_TOP);
  EXPECT_EQ(Ink({90, 90, 200, 200}).Height(), GLYPH_H);  // one line
  AddText("ab", 40, 4, JUSTIFY_LEFT | JUSTIFY_TOP, 300, 100);
  EXPECT_EQ(Ink({290, 90, 400, 200}).Height(), 4);  // the first line, clipped to the box
}

TEST_F(TextTest, CentredTextTallerThanItsBoxStartsAtTheTopMarginWhenItOverflowsByLessThanALine) {
  // Two lines (28) in a box of 20: the overflow is under one line.
  kivText* text = AddText("aa bb", 10, 20, JUSTIFY_LEFT | JUSTIFY_VCENTER);
  text->SetLeftTopMargin(0, 3);
  EXPECT_EQ(Ink({90, 90, 200, 200}).top, 103);
}

TEST_F(TextTest, SetTextFitKeepsTheEndOfRightJustifiedTextAndTheStartOfOthers) {
  kivText* right = AddText("", 26, 20, JUSTIFY_RIGHT | JUSTIFY_TOP);
  right->SetTextFit("abcdefgh");
  EXPECT_STREQ(right->GetText(), "defgh");  // 25 < 26
  kivText* left = AddText("", 26, 20, JUSTIFY_LEFT | JUSTIFY_TOP);
  left->SetTextFit("abcdefgh");
  EXPECT_STREQ(left->GetText(), "abcde");  // 25 < 26
  kivText* centred = AddText("", 26, 20, JUSTIFY_CENTER | JUSTIFY_TOP);
  centred->SetTextFit("abcdefgh");
  EXPECT_STREQ(centred->GetText(), "abcde");
  const std::string longText(300, 'x');
  kivText* whole = AddText("", 26, 20, JUSTIFY_LEFT | JUSTIFY_TOP);
  whole->SetTextFit(longText.c_str());
  EXPECT_EQ(whole->GetText(), longText);  // 255 characters or more are left whole
}

// Drawing never changes the text, not even a line end that has no room.
TEST_F(TextTest, DrawingLeavesATrailingLineFeedAlone) {
  for (const char* string : {"\n", "ab\n", "ab\ncd\n"}) {
    kivText* text = AddText(string, 60, LINE_H, JUSTIFY_LEFT | JUSTIFY_TOP);
    text->SetCaretIndex(static_cast<int>(std::strlen(string)));
    FrameAfter(1);
    EXPECT_STREQ(text->GetText(), string);
    // The caret stays on the last line drawn: the empty line below has no room.
    EXPECT_EQ(text->GetDrawnCaret().y, 0) << '"' << string << '"';
    Main()->DeleteText(text, -1);
  }
  // With room below, the caret starts the empty last line.
  kivText* roomy = AddText("ab\n", 60, 3 * LINE_H, JUSTIFY_LEFT | JUSTIFY_TOP);
  roomy->SetCaretIndex(3);
  FrameAfter(1);
  EXPECT_STREQ(roomy->GetText(), "ab\n");
  EXPECT_EQ(roomy->GetDrawnCaret().y, LINE_H);
  EXPECT_EQ(roomy->GetDrawnCaret().x, 0);
}

TEST_F(TextTest, CaretFollowsTheCharacterNearestAPoint) {
  kivText* text = AddText("abc def", 100, 40, JUSTIFY_LEFT | JUSTIFY_TOP);
  // a: 0..5, b: 5..10, c: 10..15, blank 15..18, d 18..
  text->SetCaretFromPoint(1, 5);
  EXPECT_EQ(text->GetCaretIndex(), 0);
  text->SetCaretFromPoint(4, 5);
  EXPECT_EQ(text->GetCaretIndex(), 1);
  text->SetCaretFromPoint(6, 5);  // left of b's middle
  EXPECT_EQ(text->GetCaretIndex(), 1);
  text->SetCaretFromPoint(8, 5);  // right of it
  EXPECT_EQ(text->GetCaretIndex(), 2);
  text->SetCaretFromPoint(99, 5);  // right of the end of the last line
  EXPECT_EQ(text->GetCaretIndex(), 7);
  // Two lines: a point right of the first line's end goes on to the last.
  kivText* two = AddText("ab cd", 12, 40, JUSTIFY_LEFT | JUSTIFY_TOP, 300, 100);
  two->SetCaretFromPoint(30, 2);
  EXPECT_EQ(two->GetCaretIndex(), 5);
  two->SetCaretFromPoint(6, LINE_H + 2);  // the second line's "d|"
  EXPECT_EQ(two->GetCaretIndex(), 4);
}

TEST_F(TextTest, CaretOfAnEmptyTextStandsLeftOfTheLeftMargin) {
  kivText* text = AddText("", 60, 20, JUSTIFY_LEFT | JUSTIFY_TOP);
  text->SetLeftTopMargin(4, 0);
  FrameAfter(1);
  EXPECT_EQ(text->GetDrawnCaret().x, 3);
}

TEST_F(TextTest, LineHeightGivenToAddTextHoldsForTheDefaultFont) {
  kivText* text = Main()->AddText(nullptr, -1, "a b", DEFAULT_FONT, 6, 100, 0, 0, 1, JUSTIFY_LEFT | JUSTIFY_TOP, 20);
  EXPECT_EQ(text->GetLineHeight(), 20);
  EXPECT_EQ(text->GetWrappedHeight(), 40);
}

TEST_F(TextTest, TaggedRowShowsNoTagWithRoomForOneLine) {
  std::string row;
  AppendTextCode(row, "abc", 42);
  EXPECT_EQ(row, "abc\x1b" "42");
  AppendTextCode(row, "abc", -1);
  EXPECT_EQ(row, "abc");
  AppendTextCode(row, "abc", 42);
  AddText(row.c_str(), 100, LINE_H, JUSTIFY_LEFT | JUSTIFY_TOP);
  EXPECT_EQ(Ink({90, 90, 300, 200}).Width(), 3 * GLYPH_W);
}

TEST_F(TextTest, GlyphSheetBytesFrom128To160ShowTheBlank) {
  kivText* text = AddText("", 100, 20, JUSTIFY_LEFT | JUSTIFY_TOP);
  for (int c = 0x80; c <= 0xA0; ++c) EXPECT_EQ(text->MapChar(static_cast<uint8_t>(c)), 0) << c;
  EXPECT_EQ(text->MapChar(0xA1), 0xA1 - 33);
  EXPECT_EQ(text->GetCharWidth(0x85), BLANK_W);
  text->SetText("\x85\x93");
  EXPECT_TRUE(Ink({90, 90, 300, 200}).IsEmpty());
}

TEST_F(TextTest, CaretBlinksThirtyTicksOnAndThirtyOff) {
  kivText text;
  CaretScript script(&text);
  text.EnableCaret();
  script.Init(&text);
  script.Doit();
  EXPECT_TRUE(text.IsCaretVisible());
  EXPECT_EQ(script.GetWakeTick(), m_poShell->GetGameTicks() + 30);
  script.ChangeState(1);
  EXPECT_FALSE(text.IsCaretVisible());
}

}  // namespace
