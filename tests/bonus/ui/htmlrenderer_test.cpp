// Rich-text pages laid out and drawn with fixed-width fonts: wrapping at the
// right edge, breaks, justified lines, text outside the body, links, faces,
// list markers, relayout, and pages that must not hang the program.
#include "bonus/ui/htmlrenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pagetesting.h"

namespace {

using HtmlRendererTest = PageTesting;

// Margins 5, 7, 30 and 5: an area 97 wide has its right edge at 66.
TEST_F(HtmlRendererTest, AWordEndingOnTheRightEdgeStaysAndOnePixelMoreWraps) {
  // "aaaa" takes 5..37, the gap 5, "aaa" 42..66.
  EXPECT_EQ(Rig(*this, "<BODY>aaaa aaa</BODY>", 97, 100).renderer.GetLines().size(), 1u);
  Rig narrower(*this, "<BODY>aaaa aaa</BODY>", 96, 100);
  ASSERT_EQ(narrower.renderer.GetLines().size(), 2u);
  EXPECT_EQ(narrower.renderer.GetLines()[1].words, 1);
  EXPECT_EQ(narrower.renderer.GetPageHeight(), 32);
}

TEST_F(HtmlRendererTest, AWordWiderThanTheLineStartsOneAndThePenMovesOnByTheGapOnly) {
  Rig rig(*this, "<BODY>aa bbbbbbbbbb cc</BODY>", 97, 100);
  const auto& lines = rig.renderer.GetLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].words, 1);
  EXPECT_EQ(lines[1].words, 2);  // "cc" follows at left edge + gap, over the long word
  ASSERT_TRUE(rig.Draw());
  EXPECT_TRUE(Is(*rig.paper, 65, 7 + 16 + 2, 0));      // the long word is drawn up to the edge
  EXPECT_TRUE(Is(*rig.paper, 67, 7 + 16 + 2, 0xFFFFFF));  // and clipped there
}

TEST_F(HtmlRendererTest, BreaksOnEmptyLinesTakeTheHeightOfTheLineBefore) {
  Rig rig(*this, "<BODY><F N=BIG S=20>a</F><BR><BR><F N=ARIAL>b<BR><BR><BR>c</BODY>", 200, 200);
  const auto& lines = rig.renderer.GetLines();
  ASSERT_EQ(lines.size(), 6u);
  const int heights[] = {24, 24, 16, 16, 16, 16};
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].height, heights[i]) << i;
  EXPECT_EQ(lines[1].words, 0);
}

TEST_F(HtmlRendererTest, AJustifiedParagraphEndsWrappedLinesOnTheEdgeButNotItsLast) {
  Rig rig(*this, "<BODY><P A=A>aa bb cc dd ee</P></BODY>", 97, 100);
  const auto& lines = rig.renderer.GetLines();
  ASSERT_EQ(lines.size(), 2u);
  // Three words of 16 end at 63: three pixels to spread.
  EXPECT_EQ(lines[0].slack, 3);
  EXPECT_EQ(lines[1].slack, 0);
  ASSERT_TRUE(rig.Draw());
  EXPECT_TRUE(Is(*rig.paper, 65, 10, 0));  // the last word ends on the right edge
  EXPECT_TRUE(Is(*rig.paper, 66, 10, 0xFFFFFF));
  EXPECT_TRUE(Is(*rig.paper, 21, 10, 0xFFFFFF));  // the first gap is one wider
  EXPECT_TRUE(Is(*rig.paper, 27, 10, 0));
  EXPECT_TRUE(Is(*rig.paper, 44, 7 + 16 + 2, 0xFFFFFF));  // the last line is not stretched
}

TEST_F(HtmlRendererTest, TextOutsideTheBodyIsNotLaidOut) {
  Rig rig(*this, "before <BODY>in</BODY> after", 200, 100);
  ASSERT_EQ(rig.renderer.GetLines().size(), 1u);
  EXPECT_EQ(rig.renderer.GetLines()[0].words, 1);
  ASSERT_TRUE(rig.Draw());
  EXPECT_TRUE(Is(*rig.paper, 5 + 16 + 5 + 2, 10, 0xFFFFFF));  // "after" is not drawn beside "in"
}

TEST_F(HtmlRendererTest, LinksAreMatchedInLowerCaseAndHitWhereTheyAreDrawn) {
  Rig rig(*this, "<BODY>see <A H=Page_TWO.HLP>next page</A> or <A H='goback'>back</A></BODY>", 400, 100);
  ASSERT_EQ(rig.renderer.GetLinks().size(), 2u);
  EXPECT_EQ(rig.renderer.LinkTarget(0), "page_two.hlp");
  EXPECT_EQ(rig.renderer.LinkTarget(1), "goback");
  const HtmlLink& link = rig.renderer.GetLinks()[0];
  EXPECT_EQ(link.xStart, 5 + 24 + 5);
  EXPECT_EQ(link.xEnd, 34 + 32 + 5 + 32);
  ASSERT_TRUE(rig.Draw());
  EXPECT_TRUE(Is(*rig.paper, 40, 10, 0x0000FF));  // links are blue
  EXPECT_TRUE(Is(*rig.paper, 10, 10, 0));
  EXPECT_EQ(rig.renderer.HitTestLink(link.xStart, 10), 0);
  EXPECT_EQ(rig.renderer.HitTestLink(link.xStart - 1, 10), -1);
  EXPECT_EQ(rig.renderer.HitTestLink(link.xEnd - 1, 22), 0);
  EXPECT_EQ(rig.renderer.HitTestLink(link.xEnd, 10), -1);
  EXPECT_EQ(rig.renderer.HitTestLink(link.xEnd + 5 + 16 + 5 + 1, 10), 1);
  EXPECT_EQ(rig.renderer.HitTestLink(40, 60), -1);  // below the page
}

TEST_F(HtmlRendererTest, ALinkBrokenOverTwoLinesIsHitOnBoth) {
  Rig rig(*this, "<BODY>aaaa <A H=x>bbb cccc</A></BODY>", 97, 100);
  ASSERT_EQ(rig.renderer.GetLines().size(), 2u);
  const HtmlLink& link = rig.renderer.GetLinks()[0];
  EXPECT_EQ(link.firstLine, 0);
  EXPECT_EQ(link.lastLine, 1);
  rig.Draw();
  EXPECT_EQ(rig.renderer.HitTestLink(50, 10), 0);
  EXPECT_EQ(rig.renderer.HitTestLink(20, 30), 0);
  EXPECT_EQ(rig.renderer.HitTestLink(20, 10), -1);
  EXPECT_EQ(rig.renderer.HitTestLink(40, 30), -1);
}

TEST_F(HtmlRendererTest, AnFWithoutAFaceKeepsTheFontAndALaterOneKeepsTheLastFaceNamed) {
  EXPECT_EQ(Rig(*this, "<BODY><F S=20>a</F></BODY>", 200, 100).renderer.GetLines()[0].height, 16);
  Rig named(*this, "<BODY><F N=BIG S=20>a</F><BR><F S=14>b</F></BODY>", 200, 100);
  ASSERT_EQ(named.renderer.GetLines().size(), 2u);
  EXPECT_EQ(named.renderer.GetLines()[0].height, 24);
  EXPECT_EQ(named.renderer.GetLines()[1].height, 24);  // "BIG_14" is no font: BIG_20 stays
  Rig bold(*this, "<BODY><F N=ARIAL><B>aa</B> aa</BODY>", 200, 100);
  ASSERT_TRUE(bold.Draw());
  EXPECT_TRUE(Is(*bold.paper, 5 + 19, 10, 0));  // bold letters are 10 wide
  EXPECT_TRUE(Is(*bold.paper, 5 + 20 + 5 + 16, 10, 0xFFFFFF));
}

TEST_F(HtmlRendererTest, AListMarkerEndsTwoPixelsBeforeTheIndentedEdge) {
  ASSERT_GE(Picture("HTML_MARKER_1"), 0);
  ASSERT_EQ(Pack().GetImage(Picture("HTML_MARKER_1"))->width, 10);
  Rig rig(*this, "<BODY><UL><LI N=1>item</LI></UL>after</BODY>", 300, 200);
  const auto& lines = rig.renderer.GetLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].x, 55);
  EXPECT_EQ(lines[0].height, 32);  // twice the font's height
  EXPECT_EQ(lines[1].x, 5);
  ASSERT_TRUE(rig.Draw());
  // The marker stands on rows 26..35 (line bottom 39, less 8, less 5).
  int left = 999, right = -1;
  for (int y = 20; y < 39; ++y)
    for (int x = 0; x < 55; ++x)
      if (At(*rig.paper, x, y) != 0xFFFFFF) left = std::min(left, x), right = std::max(right, x);
  EXPECT_GE(left, 43);
  EXPECT_LE(left, 44);
  EXPECT_GE(right, 51);
  EXPECT_LE(right, 52);
  EXPECT_TRUE(Is(*rig.paper, 56, 30, 0));  // the text after the one-pixel step
}

TEST_F(HtmlRendererTest, ANarrowerAreaRewrapsThePage) {
  const std::string page = "<BODY>one two three four five six seven eight nine ten</BODY>";
  Rig rig(*this, page, 300, 200);
  const size_t wide = rig.renderer.GetLines().size();
  rig.renderer.marginRight = 150;
  rig.renderer.Layout();
  EXPECT_GT(rig.renderer.GetLines().size(), wide);
  EXPECT_EQ(rig.renderer.GetPageHeight(), 16 * static_cast<int>(rig.renderer.GetLines().size()));
}

TEST_F(HtmlRendererTest, RulesFloatingPicturesAndScrolledSlices) {
  Rig rig(*this, "<BODY>a<HR C=FF0000>b<IMG N=HTML_MARKER_2 F=1>c<BR>d<BR>e</BODY>", 200, 100);
  const auto& lines = rig.renderer.GetLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1].height, 16);  // the rule's line is as high as the line before
  ASSERT_EQ(rig.renderer.GetFloatImages().size(), 1u);
  EXPECT_EQ(rig.renderer.GetFloatImages()[0].x, 5);
  EXPECT_EQ(lines[3].x, 15);  // beside the picture
  ASSERT_TRUE(rig.Draw());
  EXPECT_TRUE(Is(*rig.paper, 100, 7 + 16 + 8, 0xFF0000));
  EXPECT_FALSE(rig.Draw(rig.renderer.GetPageHeight() + 1));
  auto fresh = Paper(200, 100);
  rig.context->SetTarget(fresh.get());
  ASSERT_TRUE(rig.Draw(16));  // from the rule on
  EXPECT_TRUE(Is(*fresh, 100, 7 + 8, 0xFF0000));
}

// Pages the program must finish laying out whatever they hold.
TEST_F(HtmlRendererTest, StrayMarksAndLongNamesFinishTheirLayout) {
  Rig less(*this, "<BODY>a < 3 <<< <9></BODY>", 300, 100);
  ASSERT_EQ(less.renderer.GetLines().size(), 1u);
  EXPECT_EQ(less.renderer.GetLines()[0].words, 7);  // a < 3 < < < <9>
  Rig caret(*this, "<BODY>ab^c", 300, 100);
  ASSERT_EQ(caret.renderer.GetLines().size(), 1u);
  EXPECT_TRUE(caret.Draw());
  const std::string longName(300, 'Q');
  Rig names(*this, "<BODY><F N=" + longName + " S=20>a<IMG N=" + longName + "> <LI N=99999999999>b</BODY>", 300, 100);
  EXPECT_EQ(names.renderer.GetLines().size(), 2u);
  EXPECT_TRUE(names.Draw());
  Rig open(*this, "<BODY>a <F S=", 300, 100);
  EXPECT_EQ(open.renderer.GetLines().size(), 1u);
}

}  // namespace
