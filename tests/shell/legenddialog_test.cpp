// The legend of a game: its pages one at a time with arrows between them,
// at most ten pages, none at all closing it at once.
#include <gtest/gtest.h>

#include <vector>

#include "kivlib/kivbutton.h"
#include "kivlib/kivview.h"
#include "playertesting.h"
#include "shell/legenddialog.h"
#include "shell/room.h"
#include "shell/shelldialogs.h"

namespace {

using namespace playertest;

class LegendGame : public Game {
 public:
  const LegendEntry* GetLegend() override { return pages.empty() ? nullptr : pages.data(); }
  std::vector<LegendEntry> pages;
};

class LegendDialogTest : public PlayerWorld {
 protected:
  // The test game's room.
  Room* EnterGame() {
    auto* shell = MakeShell<PlayerShell>();
    game = new LegendGame;
    shell->games = {game, new Game};
    Start(shell);
    shell->GoToRoom(0, false);
    Frame();
    return GetCurrentRoom();
  }
  // A legend of `count` pages, views 9000 on.
  void SetPages(int count) {
    game->pages.clear();
    for (int i = 0; i < count; ++i) game->pages.push_back(LegendEntry{9000 + i});
    if (count > 0) game->pages.push_back(LegendEntry{0});
  }

  LegendGame* game = nullptr;
};

TEST_F(LegendDialogTest, PagesArrowsAndTheirLimits) {
  const struct {
    int pages;
    int shown;  // the pages the dialog keeps
    bool arrows;
  } kCases[] = {{1, 1, false}, {3, 3, true}, {12, 10, true}};
  Room* room = EnterGame();
  ASSERT_NE(room, nullptr);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pages);
    SetPages(c.pages);
    ASSERT_TRUE(room->OpenLegendDialog());
    LegendDialog* dialog = g_poLegendDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetPageCount(), c.shown);
    EXPECT_EQ(dialog->GetView(LegendDialog::ID_PAGE)->GetView(), 9000);
    kivButton* previous = dialog->GetButton(LegendDialog::ID_PREVIOUS);
    kivButton* next = dialog->GetButton(LegendDialog::ID_NEXT);
    EXPECT_EQ(previous->IsHidden(), !c.arrows);
    EXPECT_EQ(next->IsHidden(), !c.arrows);
    if (c.arrows) {
      EXPECT_FALSE(previous->IsEnabled());
      EXPECT_TRUE(next->IsEnabled());
      // Next up to the last page kept, where it stops.
      for (int i = 1; i < c.shown + 2; ++i) dialog->ButtonClicked(LegendDialog::ID_NEXT);
      EXPECT_EQ(dialog->GetCurrentPage(), c.shown - 1);
      EXPECT_EQ(dialog->GetView(LegendDialog::ID_PAGE)->GetView(), 9000 + c.shown - 1);
      EXPECT_FALSE(next->IsEnabled());
      EXPECT_TRUE(previous->IsEnabled());
      dialog->ButtonClicked(LegendDialog::ID_PREVIOUS);
      EXPECT_EQ(dialog->GetCurrentPage(), c.shown - 2);
    }
    dialog->ButtonClicked(LegendDialog::ID_DONE);
    EXPECT_EQ(g_poLegendDialog, nullptr);
    Frame();
  }
}

TEST_F(LegendDialogTest, AGameWithoutPagesOpensNoDialog) {
  Room* room = EnterGame();
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(room->OpenLegendDialog());
  EXPECT_EQ(g_poLegendDialog, nullptr);
}

}  // namespace
