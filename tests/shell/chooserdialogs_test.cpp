// The backgrounds and cards dialogs: their rows by name with the random
// background last, greyed rows that cannot be chosen, the previews, and
// what OK and Apply change in the profile and the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <strings.h>

#include "host/host.h"
#include "kivlib/kivview.h"
#include "roomtesting.h"

namespace {

using namespace roomtest;

// Owns only the items the test gives it.
class OwningShell : public RoomShell {
 public:
  // The sets hold positions in the shell's lists, not ids. With these defaults GetBackgroundId(1)
  // can be chosen, while GetBackgroundId(5) is greyed.
  bool IsBackgroundAvailable(int index) override { return backgrounds.count(index) != 0; }
  bool IsCardBackAvailable(int index) override { return backs.count(index) != 0; }
  bool IsCardFrontAvailable(int front) override { return fronts.count(front) != 0; }

  std::set<int> backgrounds{0, 1, 2};
  std::set<int> backs{0, 1};
  std::set<int> fronts{0, 1};
};

class ChooserRoom : public TestRoom {
 public:
  // This and Refresh only count, so a test sees how often a dialog asked the room to show a
  // change, without any drawing.
  void ApplyBackground() override { ++applied; }
  void Refresh() override { ++refreshed; }
  // Zero means the room forces no back, and the cards dialog then offers its list of backs.
  int32_t GetCardBackOverride() override { return forcedBack; }

  int applied = 0;
  int refreshed = 0;
  int32_t forcedBack = 0;
};

class ChooserGame : public CommandGame {
 public:
  ChooserGame() : CommandGame(nullptr, "chooser") {}
  // The forced back is copied when the room is made. A test must set it on the game before
  // EnterTheGame, as a later change does not reach the room.
  kivRoom* CreateRoom() override {
    auto* room = new ChooserRoom;
    room->forcedBack = forcedBack;
    return room;
  }
  int32_t forcedBack = 0;
};

class ChooserDialogsTest : public RoomTest {
 protected:
  void SetUp() override {
    // Goes straight to ShellWorld's SetUp, because this fixture makes its own shell and game. The
    // game must be in the list before EnterGame(0) asks for it.
    ShellWorld::SetUp();
    m_poOwning = MakeShell<OwningShell>();
    m_poShell = m_poOwning;
    AddPictures();
    m_poGame = new ChooserGame;
    m_poShell->games.push_back(m_poGame);
    StartShell();
  }
  void EnterTheGame() {
    EnterGame(0);
    // Gives the user a profile file, which a test can load into a second Player to see what was
    // really saved.
    m_poShell->GetUser()->SetProfilePath("user0.log");
  }
  // Null when the current room is not a ChooserRoom.
  ChooserRoom* Room() { return dynamic_cast<ChooserRoom*>(CurrentRoom()); }
  GameSettings& Settings() { return m_poShell->GetUser()->GetSettings(); }
  // Compares neighbours without regard to case, and equal names pass. With randomLast the last row
  // is left out of the order and checked by its text: of four rows, 0 to 2 must be sorted and row
  // 3 must be the random one. The list then needs at least one row.
  static bool SortedThenRandom(kivListBox* list, bool randomLast) {
    const int sorted = list->GetNumItems() - (randomLast ? 1 : 0);
    for (int i = 1; i < sorted; ++i)
      if (strcasecmp(list->GetItemText(i - 1), list->GetItemText(i)) > 0) return false;
    return !randomLast || std::string(list->GetItemText(sorted)) == "SID_SHELL_RANDOM";
  }
  // The row whose item has the value.
  static int Row(kivListBox* list, int value) {
    // Rows are sorted by name, so a shell index says nothing about the row; the item's value, the
    // id, finds it. The result is -1 when no row has the value.
    for (int i = 0; i < list->GetNumItems(); ++i)
      if (list->GetItem(i)->GetValue() == value) return i;
    return -1;
  }

  OwningShell* m_poOwning = nullptr;
  ChooserGame* m_poGame = nullptr;
};

TEST_F(ChooserDialogsTest, BackgroundsAreSortedWithRandomLastAndGreyedOnesRefused) {
  EnterTheGame();
  // Set before the dialog opens, since the selection checked below comes from the stored setting.
  Settings().m_nBackground = m_poShell->GetBackgroundId(1);
  CurrentRoom()->OpenBackgroundsDialog();
  BackgroundsDialog* dialog = g_poBackgroundsDialog;
  ASSERT_NE(dialog, nullptr);
  kivListBox* list = dialog->GetListBox(BackgroundsDialog::ID_LIST);
  EXPECT_EQ(list->GetNumItems(), m_poShell->GetNumBackgrounds() + 1);
  EXPECT_TRUE(SortedThenRandom(list, true));
  // The random row can be chosen although it is none of the items in the owned set.
  EXPECT_TRUE(list->IsItemEnabled(list->GetNumItems() - 1));
  const int chosen = Row(list, m_poShell->GetBackgroundId(1));
  EXPECT_EQ(list->GetSelection(), chosen);
  // The preview picture's number is the background's id plus 400.
  EXPECT_EQ(dialog->GetView(BackgroundsDialog::ID_PREVIEW)->GetView(), m_poShell->GetBackgroundId(1) + 400);
  EXPECT_STREQ(dialog->GetText(BackgroundsDialog::ID_NAME)->GetText(), list->GetItemText(chosen));

  const int greyed = Row(list, m_poShell->GetBackgroundId(5));
  EXPECT_FALSE(list->IsItemEnabled(greyed));
  // Background 5 is not owned, so the list must go back to the row chosen before and show exactly
  // one message box.
  list->Select(greyed, true);
  EXPECT_EQ(list->GetSelection(), chosen);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, "SID_SHELL_REWARDS_BACKGROUNDS_UNAVAILABLE");

  list->Select(list->GetNumItems() - 1, true);
  EXPECT_EQ(dialog->GetView(BackgroundsDialog::ID_PREVIEW)->GetView(), BackgroundsDialog::RANDOM_THUMBNAIL);
}

TEST_F(ChooserDialogsTest, ApplyOnRandomDrawsAgainEachTimeButOkOnAnUnchangedRandomDoesNot) {
  EnterTheGame();
  // A stored -1 stands for the random background.
  Settings().m_nBackground = -1;
  CurrentRoom()->OpenBackgroundsDialog();
  BackgroundsDialog* dialog = g_poBackgroundsDialog;
  EXPECT_EQ(dialog->GetSelectedBackground(), BackgroundsDialog::RANDOM);
  dialog->ButtonClicked(BackgroundsDialog::ID_APPLY);
  dialog->ButtonClicked(BackgroundsDialog::ID_APPLY);
  // Each Apply counts although the selection is the same, because random means a new draw. The OK
  // that follows must leave the count at 2.
  EXPECT_EQ(Room()->applied, 2);
  dialog->ButtonClicked(BackgroundsDialog::ID_OK);
  EXPECT_EQ(Room()->applied, 2);
  EXPECT_EQ(g_poBackgroundsDialog, nullptr);

  // Another background: OK shows it and keeps it in the profile.
  CurrentRoom()->OpenBackgroundsDialog();
  kivListBox* list = g_poBackgroundsDialog->GetListBox(BackgroundsDialog::ID_LIST);
  // Background 2 is owned, so the selection holds and OK raises the count from 2 to 3.
  list->Select(Row(list, m_poShell->GetBackgroundId(2)), true);
  g_poBackgroundsDialog->ButtonClicked(BackgroundsDialog::ID_OK);
  EXPECT_EQ(Room()->applied, 3);
  // Loaded into a separate Player, so the check reads the file and not the settings in memory.
  Player saved;
  ASSERT_TRUE(saved.Load("user0.log"));
  EXPECT_EQ(saved.GetSettings().m_nBackground, m_poShell->GetBackgroundId(2));
  // Cancel changes nothing.
  CurrentRoom()->OpenBackgroundsDialog();
  g_poBackgroundsDialog->ButtonClicked(BackgroundsDialog::ID_CANCEL);
  EXPECT_EQ(Room()->applied, 3);
}

TEST_F(ChooserDialogsTest, TheCardsDialogShowsBacksAndFrontsAndAppliesThem) {
  EnterTheGame();
  // The two settings differ in kind: the back is stored as an id, the front as a plain index.
  Settings().m_nCardBack = m_poShell->GetCardBackId(0);
  Settings().m_nCardFront = 0;
  CurrentRoom()->OpenCardsDialog();
  CardsDialog* dialog = g_poCardsDialog;
  ASSERT_NE(dialog, nullptr);
  kivListBox* backs = dialog->GetListBox(CardsDialog::ID_BACKS);
  kivListBox* fronts = dialog->GetListBox(CardsDialog::ID_FRONTS);
  ASSERT_NE(backs, nullptr);
  ASSERT_NE(fronts, nullptr);
  EXPECT_EQ(backs->GetNumItems(), m_poShell->GetNumCardBacks());
  EXPECT_EQ(fronts->GetNumItems(), m_poShell->GetNumCardFronts());
  // Backs have no random row, so the whole list must be in order.
  EXPECT_TRUE(SortedThenRandom(backs, false));
  EXPECT_EQ(dialog->GetSelectedBack(), m_poShell->GetCardBackId(0));
  EXPECT_EQ(dialog->GetSelectedFront(), 0);
  EXPECT_EQ(dialog->GetView(CardsDialog::ID_BACK_PREVIEW)->GetView(), m_poShell->GetCardBackId(0));
  EXPECT_EQ(dialog->GetView(CardsDialog::ID_FRONT_PREVIEW)->GetView(), CurrentRoom()->GetCardBack());

  // A back not bought stays unchosen; a bought one is previewed.
  backs->Select(Row(backs, m_poShell->GetCardBackId(4)), true);
  EXPECT_EQ(dialog->GetSelectedBack(), m_poShell->GetCardBackId(0));
  EXPECT_EQ(host::Headless().ShownBoxes().at(0).text, "SID_SHELL_REWARDS_CARDBACKS_UNAVAILABLE");
  backs->Select(Row(backs, m_poShell->GetCardBackId(1)), true);
  EXPECT_EQ(dialog->GetView(CardsDialog::ID_BACK_PREVIEW)->GetView(), m_poShell->GetCardBackId(1));
  fronts->Select(Row(fronts, 1), true);
  // A front's preview number starts from the room's default card back and adds that front's
  // offset.
  EXPECT_EQ(dialog->GetView(CardsDialog::ID_FRONT_PREVIEW)->GetView(),
            CurrentRoom()->GetDefaultCardBack() + m_poShell->GetCardFrontOffset(1));

  dialog->ButtonClicked(CardsDialog::ID_APPLY);
  EXPECT_EQ(Settings().m_nCardBack, m_poShell->GetCardBackId(1));
  EXPECT_EQ(Settings().m_nCardFront, 1);
  EXPECT_EQ(Room()->refreshed, 1);
  dialog->ButtonClicked(CardsDialog::ID_OK);
  // Nothing changed since Apply, yet OK refreshes the room again, so the count goes from 1 to 2.
  EXPECT_EQ(Room()->refreshed, 2);
  EXPECT_EQ(g_poCardsDialog, nullptr);
}

TEST_F(ChooserDialogsTest, ARoomThatForcesItsBackShowsOnlyTheFronts) {
  // Must come before EnterTheGame, where the room takes the value over.
  m_poGame->forcedBack = 3150643;
  EnterTheGame();
  CurrentRoom()->OpenCardsDialog();
  CardsDialog* dialog = g_poCardsDialog;
  EXPECT_FALSE(dialog->ShowsBacks());
  EXPECT_EQ(dialog->GetListBox(CardsDialog::ID_BACKS), nullptr);
  EXPECT_EQ(dialog->GetView(CardsDialog::ID_BACK_PREVIEW), nullptr);
  ASSERT_NE(dialog->GetListBox(CardsDialog::ID_FRONTS), nullptr);
  // Remembered so that OK can be shown to leave the profile's own back alone, and not to write the
  // room's forced 3150643 over it.
  const int32_t back = Settings().m_nCardBack;
  dialog->ButtonClicked(CardsDialog::ID_OK);
  EXPECT_EQ(Settings().m_nCardBack, back);
}

}  // namespace
