// The rich-text view: pages loaded from its folder, links followed with a
// way back, outside targets kept from the desktop but web addresses, the
// scroll bar shown only for a page taller than the view, the shadow pass,
// formatted pages, and the view built from a dialog file.
#include "bonus/ui/htmlview.h"

#include <gtest/gtest.h>

#include <string>

#include "host/host.h"
#include "pagetesting.h"

namespace {

class HtmlViewTest : public PageTesting {
 protected:
  void SetUp() override {
    PageTesting::SetUp();
    host::Headless().ClearRecords();
  }
  // A press on the view at a point of its area (the view stands at 100, 100).
  static void Press(CHtmlView& view, int x, int y) {
    view.OnLButtonDown(static_cast<int16_t>(100 + x), static_cast<int16_t>(100 + y));
    view.OnLButtonUp(static_cast<int16_t>(100 + x), static_cast<int16_t>(100 + y));
  }
};

// Links "next" (5..37) and "back" (42..74) on the first line.
std::string Page(const std::string& next) {
  return "<BODY><A H=" + next + ">next</A> <A H=goback>back</A></BODY>";
}

TEST_F(HtmlViewTest, GoingBackOnTheFirstPageKeepsIt) {
  WritePage("a.hlp", Page("b.hlp"));
  auto view = View(300, 200);
  ASSERT_TRUE(view->LoadPage("a.hlp"));
  EXPECT_EQ(view->GetValue(), 0);
  Press(*view, 50, 10);
  EXPECT_EQ(view->GetPageName(), "a.hlp");
  EXPECT_EQ(view->GetValue(), 1);
  EXPECT_STREQ(view->GetLastLink().GetText(), "goback");
  EXPECT_FALSE(view->LoadPage("missing.hlp"));
  EXPECT_EQ(view->GetPageName(), "a.hlp");
}

TEST_F(HtmlViewTest, LinksAToBToCAndBackTwiceShowBThenA) {
  WritePage("a.hlp", Page("b.hlp"));
  WritePage("b.hlp", Page("C.HLP"));  // targets are matched in lower case
  WritePage("c.hlp", Page("a.hlp"));
  auto view = View(300, 200);
  ASSERT_TRUE(view->LoadPage("a.hlp"));
  Press(*view, 10, 10);
  EXPECT_EQ(view->GetPageName(), "b.hlp");
  view->SetValue(0);
  Press(*view, 10, 10);
  EXPECT_EQ(view->GetPageName(), "c.hlp");
  EXPECT_STREQ(view->GetLastLink().GetText(), "c.hlp");
  Press(*view, 50, 10);
  EXPECT_EQ(view->GetPageName(), "b.hlp");
  Press(*view, 50, 10);
  EXPECT_EQ(view->GetPageName(), "a.hlp");
  EXPECT_EQ(view->GetBackDepth(), 0u);
  EXPECT_EQ(view->GetVisited().size(), 2u);
  EXPECT_TRUE(host::Headless().OpenedDocuments().empty());
}

TEST_F(HtmlViewTest, OnlyWebAddressesLeaveTheProgram) {
  // A page file of the target's name is shown, never opened.
  WritePage("a.hlp",
            "<BODY><A H=tool.sh>a</A> <A H=file:///bin/sh>b</A> <A H=https://example.org/selvo>c</A> "
            "<A H=tool.hlp>d</A></BODY>");
  WritePage("tool.hlp", "<BODY>A tool page.</BODY>");
  folders.program.Write("tool.sh", "#!/bin/sh\n");  // beside the program, not a page
  auto view = View(300, 200);
  ASSERT_TRUE(view->LoadPage("a.hlp"));
  Press(*view, 6, 10);
  Press(*view, 19, 10);
  EXPECT_TRUE(host::Headless().OpenedDocuments().empty());
  EXPECT_STREQ(view->GetLastLink().GetText(), "file:///bin/sh");
  Press(*view, 32, 10);
  ASSERT_EQ(host::Headless().OpenedDocuments().size(), 1u);
  EXPECT_EQ(host::Headless().OpenedDocuments()[0], "https://example.org/selvo");
  EXPECT_EQ(view->GetPageName(), "a.hlp");
  Press(*view, 45, 10);
  EXPECT_EQ(view->GetPageName(), "tool.hlp");
  EXPECT_EQ(host::Headless().OpenedDocuments().size(), 1u);
}

// At the view's first width "bbb" wraps: five lines of 16, a page 80 high.
TEST_F(HtmlViewTest, TheScrollBarShowsOnlyForAPageTallerThanTheViewAndTheTextRewraps) {
  WritePage("five.hlp", "<BODY>aaaaaaaaaaaaaaaaaaaaaaaaa bbb<BR>c<BR>d<BR>e</BODY>");
  auto fits = View(260, 80);
  ASSERT_TRUE(fits->LoadPage("five.hlp"));
  EXPECT_EQ(fits->GetRenderer()->GetPageHeight(), 80);
  EXPECT_TRUE(fits->GetScrollBar().IsHidden());
  EXPECT_EQ(fits->GetRenderer()->marginRight, 30);

  auto taller = View(260, 79);
  ASSERT_TRUE(taller->LoadPage("five.hlp"));
  EXPECT_FALSE(taller->GetScrollBar().IsHidden());
  EXPECT_EQ(taller->GetRenderer()->marginRight, taller->GetScrollBar().hitRect.Width());
  EXPECT_EQ(taller->GetRenderer()->GetPageHeight(), 64);  // laid out again beside the bar: "bbb" fits

  std::string page = "<BODY>";
  for (int i = 0; i < 20; ++i) page += "x<BR>";
  WritePage("long.hlp", page + "</BODY>");
  auto scrolled = View(260, 100);
  ASSERT_TRUE(scrolled->LoadPage("long.hlp"));
  EXPECT_EQ(scrolled->GetScrollBar().GetMaximum(), 320 - (100 - 12) + 1);
  scrolled->GetScrollBar().SetPosition(16);
  scrolled->Update();
  EXPECT_EQ(scrolled->GetScroll(), 16);
  ASSERT_TRUE(scrolled->LoadPage("five.hlp"));
  EXPECT_EQ(scrolled->GetScroll(), 0);
}

TEST_F(HtmlViewTest, AShadowDrawsTheTextAgainLowerAndToTheLeftInBlack) {
  WritePage("s.hlp", "<BODY><F C=FFFF00>aa</F></BODY>");
  auto view = View(200, 100, 3);
  ASSERT_TRUE(view->LoadPage("s.hlp"));
  auto screen = Paper(800, 600);
  view->Draw(screen.get(), CRect(0, 0, 799, 599));
  // "aa" stands at 105..120, 107..122; its shadow at 102..117, 110..125.
  EXPECT_TRUE(Is(*screen, 110, 110, 0xFFFF00));
  EXPECT_TRUE(Is(*screen, 106, 124, 0));
  EXPECT_TRUE(Is(*screen, 119, 124, 0xFFFFFF));
  EXPECT_TRUE(Is(*screen, 121, 110, 0xFFFFFF));
  // Without a clip rectangle no text shows.
  auto blank = Paper(800, 600);
  view->Draw(blank.get(), CRect(0, 0, 10, 10));
  EXPECT_TRUE(Is(*blank, 110, 110, 0xFFFFFF));
}

TEST_F(HtmlViewTest, AFormattedPageFillsItsFirstFourPlacesOnly) {
  WritePage("f.hlp", "<BODY>%n %x %d %s %s %s %s %s %%s</BODY>");
  auto view = View(400, 200);
  EXPECT_FALSE(view->LoadFormattedPage("f.hlp", "A", "B", nullptr, "D"));
  ASSERT_TRUE(view->LoadFormattedPage("f.hlp", "<B>1</B>", "2", "3", "4"));
  EXPECT_STREQ(view->GetRenderer()->GetText(), "<BODY>%n %x %d <B>1</B> 2 3 4 %s %%s</BODY>");
  EXPECT_EQ(view->GetRenderer()->GetLines().size(), 1u);
  EXPECT_FALSE(view->LoadFormattedPage("missing.hlp", "1", "2", "3", "4"));
  std::string filled;
  const char* const big[4] = {"0123456789", "", "", ""};
  EXPECT_FALSE(FillPageFormat("%s%s", big, 9, filled));
  EXPECT_TRUE(FillPageFormat("%s%s", big, 10, filled));
}

TEST_F(HtmlViewTest, ADialogBuildsTheViewFromItsEntryAndIssuesACommandForALink) {
  WritePage("a.hlp", Page("b.hlp"));
  WritePage("b.hlp", "<BODY>The second page.</BODY>");
  TestDialog& dialog = OpenEntries(
      "control0 { Name = \"htmHelp\"; Type = \"HTMLVIEW\"; ID = \"PAGES a.hlp NONE SCROLL_V_TRACK SCROLL_V_THUMB\"\n"
      "  pos_x = 100; pos_y = 100; region_x1 = 100; region_y1 = 100; region_x2 = 399; region_y2 = 299\n"
      "  pos0_x = 380; pos0_y = 100; data1 = 2 }");
  auto* view = dynamic_cast<CHtmlView*>(Control("htmHelp"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetFolder(), "PAGES");
  EXPECT_EQ(view->GetPageName(), "a.hlp");
  Click(110, 110);
  EXPECT_EQ(view->GetPageName(), "b.hlp");
  ASSERT_EQ(dialog.commands.size(), 1u);
  EXPECT_EQ(dialog.commands[0], "htmHelp");
  EXPECT_EQ(view->GetValue(), 0);
}

}  // namespace
