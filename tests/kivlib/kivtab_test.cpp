/*
 * Checks tabs and panes as radio-like groups: selecting one member deselects the other, reorders
 * rows and priorities, and switches the page of features attached to it. A tab's page is shown or
 * hidden, while a pane's page by default stays visible but frozen. Selection happens through the
 * mouse or through CheckId and CheckIndex on the group, and both routes end in the same state
 * changes. The log records changes and clicks in order, so tests clear it once their starting
 * selection is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controltesting.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivtab.h"
#include "kivlib/kivtext.h"

namespace {

using namespace controltest;

constexpr int TAB_GROUP = 7;
constexpr int PANE_GROUP = 8;
constexpr int HIGHLIGHT_FONT = 47;

class Tabs : public ControlTest {
 protected:
  // Plane's AddTab returns the group, which the tabs of one group number share, so the new tab is
  // looked up by its id.
  kivTab* AddTab(int id, int x, int y) {
    kivTabGroup* group = Plane()->AddTab(nullptr, nullptr, id, TAB_GROUP, TAB_VIEW, x, y, 5, "Tab", DEFAULT_FONT,
                                         -1, -1, HIGHLIGHT_FONT);
    return group->FindTab(id);
  }
  kivPane* AddPane(int id, int x, int y) {
    kivPaneGroup* group =
        Plane()->AddPane(nullptr, nullptr, id, PANE_GROUP, TAB_VIEW, x, y, 5, nullptr, DEFAULT_FONT, -1, -1, -1);
    // Panes are kept in the group as tabs, so the cast is needed to reach the pane's own methods.
    return dynamic_cast<kivPane*>(group->FindTab(id));
  }
  kivButton* AddButton(int id, int x, int y) {
    return Plane()->AddButton(nullptr, id, BUTTON_VIEW, x, y, 20, nullptr, -1, -1, -1, -1, 0);
  }
  // Two rows: tabs 1 and 2 at y 20, tabs 3 and 4 at y 40; tab 3 selected.
  void TwoRows() {
    AddTab(1, 10, 20);
    AddTab(2, 80, 20);
    AddTab(3, 10, 40);
    AddTab(4, 80, 40);
    // Selecting tab 3 makes the row at y 40 the front row. The reports this causes are cleared so
    // that tests see only their own.
    Group()->CheckId(3);
    Log().clear();
  }
  kivTabGroup* Group() { return Plane()->GetTabGroup(TAB_GROUP); }
  kivTab* Tab(int id) { return Plane()->GetTab(id, TAB_GROUP); }
};

TEST_F(Tabs, SelectingABackRowSwapsItWithTheFrontRow) {
  TwoRows();
  Press(15, 25);  // tab 1, selected on the button-down
  EXPECT_TRUE(Tab(1)->IsChecked());
  // The tab losing the selection reports first, then the new one, and the click comes last.
  EXPECT_EQ(Log(), (std::vector<std::string>{"changed:3", "changed:1", "click:1"}));
  const struct {
    int id, x, y, priority;
  } expected[] = {{1, 10, 40, 100}, {2, 80, 40, 40}, {3, 10, 20, 20}, {4, 80, 20, 20}};
  for (const auto& e : expected) {
    EXPECT_EQ(Tab(e.id)->GetX(), e.x) << e.id;
    EXPECT_EQ(Tab(e.id)->GetY(), e.y) << e.id;
    EXPECT_EQ(Tab(e.id)->GetPriority(), e.priority) << e.id;
  }
  Release(15, 25);
  // Pressing the selected tab again changes nothing and only reports the click.
  Log().clear();
  // Tab 1 is now in the front row, so it is pressed at y 45 instead of 25.
  Press(15, 45);
  Release(15, 45);
  EXPECT_EQ(Log(), (std::vector<std::string>{"click:1"}));
  EXPECT_EQ(Tab(1)->GetY(), 40);
  EXPECT_EQ(Tab(3)->GetY(), 20);
  // A tab of the front row only resets the priorities.
  Press(85, 45);
  EXPECT_EQ(Tab(2)->GetY(), 40);
  EXPECT_EQ(Tab(2)->GetPriority(), 100);
  EXPECT_EQ(Tab(1)->GetPriority(), 40);
}

TEST_F(Tabs, TheSelectedTabShowsCelZeroWhateverItsState) {
  TwoRows();
  EXPECT_EQ(Tab(3)->GetCel(), 0);
  EXPECT_EQ(Tab(1)->GetCel(), 1);
  Move(15, 25);  // over tab 1, not selected
  EXPECT_EQ(Tab(1)->GetState(), BUTTON_HIGHLIGHTED);
  EXPECT_EQ(Tab(1)->GetCel(), 1);
  EXPECT_EQ(Tab(1)->GetLabel()->GetFont(), HIGHLIGHT_FONT);
  Move(15, 45);  // over tab 3, selected
  EXPECT_EQ(Tab(3)->GetState(), BUTTON_HIGHLIGHTED);
  EXPECT_EQ(Tab(3)->GetCel(), 0);
  // Hovering changes the state of a selected tab but not its look: it keeps cel 0 and the normal
  // font.
  EXPECT_EQ(Tab(3)->GetLabel()->GetFont(), DEFAULT_FONT);
}

TEST_F(Tabs, PagesAreShownWithTheirTab) {
  kivTab* first = AddTab(1, 10, 20);
  kivTab* second = AddTab(2, 80, 20);
  kivText* text = Plane()->AddText(nullptr, 30, "Page one", DEFAULT_FONT, 100, 20, 10, 60, 5, 5, -1);
  kivButton* button = AddButton(31, 10, 90);
  first->AddPageFeature(text);
  // Adding the same feature twice keeps one entry, as the size check shows.
  first->AddPageFeature(text);
  second->AddPageFeature(button);
  EXPECT_EQ(first->GetPage()->Size(), 1);
  // CheckIndex counts from 0 in the group, while CheckId takes the tab's id, so this selects tab
  // 1.
  Group()->CheckIndex(0);
  EXPECT_TRUE(text->IsShown());
  EXPECT_TRUE(button->IsHidden());
  Group()->CheckId(2);
  EXPECT_TRUE(text->IsHidden());
  EXPECT_TRUE(button->IsShown());
  second->RemovePageFeature(button);
  Group()->CheckId(1);
  EXPECT_TRUE(button->IsShown());  // no longer on the page
  first->ReleasePageFeatures();
  // Releasing deletes the features as well as emptying the page, so the text pointer must not be
  // used after this.
  EXPECT_EQ(Plane()->GetText(30), nullptr);
  EXPECT_EQ(first->GetPage()->Size(), 0);
}

TEST_F(Tabs, AnUnselectedPanesPageStaysDrawnButTakesNoInput) {
  kivPane* first = AddPane(1, 10, 20);
  kivPane* second = AddPane(2, 80, 20);
  first->AddPageFeature(AddButton(21, 200, 200));
  second->AddPageFeature(AddButton(22, 300, 200));
  Plane()->GetPaneGroup(PANE_GROUP)->CheckId(1);
  Log().clear();
  kivButton* frozen = Plane()->GetButton(22);
  EXPECT_TRUE(frozen->IsShown());
  EXPECT_TRUE(frozen->IsFrozen());
  Click(305, 205);
  Click(205, 205);
  // Only the button on the selected pane answers. The click on the frozen one leaves no report.
  EXPECT_EQ(Log(), (std::vector<std::string>{"click:21"}));
  Plane()->GetPaneGroup(PANE_GROUP)->CheckId(2);
  EXPECT_FALSE(frozen->IsFrozen());
  EXPECT_TRUE(Plane()->GetButton(21)->IsFrozen());
  // Without freezing, an unselected pane's page goes out of sight.
  second->SetFreezePage(false);
  Plane()->GetPaneGroup(PANE_GROUP)->CheckId(1);
  EXPECT_TRUE(frozen->IsHidden());
  EXPECT_FALSE(frozen->IsFrozen());
  // A pane group is also found as a tab group under the same number, but ids are looked up within
  // one group only, so TAB_GROUP has no tab 2.
  EXPECT_EQ(Plane()->GetTabGroup(PANE_GROUP), Plane()->GetPaneGroup(PANE_GROUP));
  EXPECT_EQ(Plane()->GetPane(2, PANE_GROUP), second);
  EXPECT_EQ(Plane()->GetTab(2, TAB_GROUP), nullptr);
}

TEST_F(Tabs, APanesPageCanMoveWithIt) {
  kivPane* pane = AddPane(1, 10, 20);
  kivButton* button = AddButton(21, 200, 200);
  pane->AddPageFeature(button);
  pane->MoveTo(20, 25);
  EXPECT_EQ(button->GetX(), 200);
  pane->SetPageFollows(true);
  pane->MoveTo(30, 30);
  // Only the move made after the switch counts: from (20, 25) to (30, 30) shifts the button by 10
  // and 5. The earlier move is not made up for.
  EXPECT_EQ(button->GetX(), 210);
  EXPECT_EQ(button->GetY(), 205);
}

}  // namespace
