// The casino's backgrounds and cards dialogs: every background and card back
// can be chosen; the random background once applied is not drawn again by
// a second Apply; a room that imposes its card back shows no list; both in
// the casino's places with its twelve-row list. And the save and restore
// dialog in the casino's places in both modes.
#include <gtest/gtest.h>

#include "casino/casinoroom.h"
#include "casinotesting.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivlistbox.h"
#include "kivlib/kivview.h"
#include "shell/backgroundsdialog.h"
#include "shell/cardsdialog.h"
#include "shell/room.h"
#include "shell/shelldialogs.h"
#include "shell/savedialog.h"

namespace {

struct Spot {
  int x, y;
};

// Where a part stands in its dialog (a dialog's parts keep their places in
// it wherever the dialog is put).
Spot At(kivFeature* part) {
  if (!part) return {-1, -1};
  return {part->GetX(), part->GetY()};
}

void ExpectAt(kivDialogBox&, kivFeature* part, Spot want, const char* what) {
  const Spot got = At(part);
  EXPECT_EQ(got.x, want.x) << what;
  EXPECT_EQ(got.y, want.y) << what;
}

class CasinoListsDialogsTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    shell = MakeCasino();
    Start(shell);
    CasinoPlayer* user = shell->GetCasinoPlayer(0);
    user->Init(0, PLAYER_PORTRAIT);
    std::snprintf(user->GetSettings().m_szName, sizeof user->GetSettings().m_szName, "%s", "Maud");
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 1);
    m_oDriver.EnterGame(0, 1);
  }
  Room* Table() { return GetCurrentRoom(); }
  static int EnabledRows(kivListBox* list) {
    int enabled = 0;
    for (int i = 0; i < list->GetNumItems(); ++i) enabled += list->GetItem(i)->IsEnabled() ? 1 : 0;
    return enabled;
  }

  CasinoShell* shell = nullptr;
};

TEST_F(CasinoListsDialogsTest, RandomAppliedTwiceKeepsTheBackgroundItDrew) {
  ASSERT_NE(Table(), nullptr);
  Table()->OpenBackgroundsDialog();
  ASSERT_NE(g_poBackgroundsDialog, nullptr);
  kivListBox* list = g_poBackgroundsDialog->GetListBox(BackgroundsDialog::ID_LIST);
  ASSERT_NE(list, nullptr);
  // Every background and the random row, all of them enabled.
  EXPECT_EQ(list->GetNumItems(), shell->GetNumBackgrounds() + 1);
  EXPECT_EQ(EnabledRows(list), list->GetNumItems());
  list->Select(list->GetNumItems() - 1, true);
  ASSERT_EQ(g_poBackgroundsDialog->GetSelectedBackground(), BackgroundsDialog::RANDOM);
  g_poBackgroundsDialog->ButtonClicked(BackgroundsDialog::ID_APPLY);
  const int drawn = Table()->GetPicture();
  // Draws that would land elsewhere: twenty more Applies keep the picture.
  for (int i = 0; i < 20; ++i) {
    g_poBackgroundsDialog->ButtonClicked(BackgroundsDialog::ID_APPLY);
    EXPECT_EQ(Table()->GetPicture(), drawn);
  }
  EXPECT_EQ(shell->GetUser()->GetSettings().m_nBackground, BackgroundsDialog::RANDOM);
  g_poBackgroundsDialog->ButtonClicked(BackgroundsDialog::ID_OK);
  EXPECT_EQ(g_poBackgroundsDialog, nullptr);
  EXPECT_EQ(Table()->GetPicture(), drawn);
}

TEST_F(CasinoListsDialogsTest, TheCardsDialogListsEveryBackAndNoFronts) {
  ASSERT_NE(Table(), nullptr);
  Table()->OpenCardsDialog();
  ASSERT_NE(g_poCardsDialog, nullptr);
  EXPECT_TRUE(g_poCardsDialog->ShowsBacks());
  EXPECT_FALSE(g_poCardsDialog->ShowsFronts());
  kivListBox* backs = g_poCardsDialog->GetListBox(CardsDialog::ID_BACKS);
  ASSERT_NE(backs, nullptr);
  EXPECT_EQ(backs->GetNumItems(), 64);
  EXPECT_EQ(EnabledRows(backs), 64);
  // The last back chosen and applied becomes the user's.
  backs->Select(63, true);
  const int32_t chosen = g_poCardsDialog->GetSelectedBack();
  g_poCardsDialog->ButtonClicked(CardsDialog::ID_OK);
  EXPECT_EQ(g_poCardsDialog, nullptr);
  EXPECT_EQ(shell->GetCardBack(), chosen);
}

TEST_F(CasinoListsDialogsTest, TheBackgroundsDialogHasTheCasinosTwelveRowList) {
  ASSERT_NE(GetCurrentRoom(), nullptr);
  GetCurrentRoom()->OpenBackgroundsDialog();
  BackgroundsDialog* dialog = g_poBackgroundsDialog;
  ASSERT_NE(dialog, nullptr);
  kivListBox* list = dialog->GetListBox(BackgroundsDialog::ID_LIST);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetNumItems(), 28);
  EXPECT_EQ(list->GetNumVisibleItems(), 12);
  ExpectAt(*dialog, list, {19, 56}, "list");
  ExpectAt(*dialog, dialog->GetButton(BackgroundsDialog::ID_OK), {284, 352}, "OK");
  ExpectAt(*dialog, dialog->GetButton(BackgroundsDialog::ID_CANCEL), {374, 352}, "Cancel");
  ExpectAt(*dialog, dialog->GetButton(BackgroundsDialog::ID_APPLY), {464, 352}, "Apply");
  ExpectAt(*dialog, dialog->GetView(BackgroundsDialog::ID_PREVIEW), {307, 59}, "preview");
  kivView* frame = dialog->GetView(BackgroundsDialog::ID_FRAME);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetView(), 3200244);
  ExpectAt(*dialog, frame, {300, 35}, "frame");
  dialog->ButtonClicked(BackgroundsDialog::ID_CANCEL);
  EXPECT_EQ(g_poBackgroundsDialog, nullptr);
}

TEST_F(CasinoListsDialogsTest, TheCardsDialogHasTheCasinosTwelveRowList) {
  ASSERT_NE(GetCurrentRoom(), nullptr);
  GetCurrentRoom()->OpenCardsDialog();
  CardsDialog* dialog = g_poCardsDialog;
  ASSERT_NE(dialog, nullptr);
  kivListBox* backs = dialog->GetListBox(CardsDialog::ID_BACKS);
  ASSERT_NE(backs, nullptr);
  EXPECT_EQ(backs->GetNumVisibleItems(), 12);
  ExpectAt(*dialog, backs, {6, 103}, "list");
  ExpectAt(*dialog, dialog->GetButton(CardsDialog::ID_OK), {164, 349}, "OK");
  ExpectAt(*dialog, dialog->GetView(CardsDialog::ID_BACK_PREVIEW), {276, 106}, "preview");
  EXPECT_EQ(dialog->GetListBox(CardsDialog::ID_FRONTS), nullptr);
  dialog->ButtonClicked(CardsDialog::ID_CANCEL);
  EXPECT_EQ(g_poCardsDialog, nullptr);
}

// The dialog built in either mode (the blackjack table offers neither, so
// it is built on its own here).
TEST_F(CasinoListsDialogsTest, TheSaveDialogTakesTheCasinosPlacesInBothModes) {
  const struct {
    bool save;
    int okX, cancelX, listY;
  } kCases[] = {{true, 374, 464, 102}, {false, 284, 374, 38}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.save);
    SaveRestoreDialog dialog(c.save);
    dialog.Build();
    ExpectAt(dialog, dialog.GetButton(SaveRestoreDialog::ID_OK), {c.okX, 352}, "OK");
    ExpectAt(dialog, dialog.GetButton(SaveRestoreDialog::ID_CANCEL), {c.cancelX, 352}, "Cancel");
    if (c.save) {
      EXPECT_EQ(dialog.GetButton(SaveRestoreDialog::ID_DELETE), nullptr);
      // An edit box stands where its text begins, 6 and 4 pixels into its
      // frame at (14, 60).
      ExpectAt(dialog, dialog.GetNameBox(), {20, 64}, "name box");
    } else {
      ExpectAt(dialog, dialog.GetButton(SaveRestoreDialog::ID_DELETE), {464, 352}, "Delete");
    }
    ExpectAt(dialog, dialog.GetList(), {7, c.listY}, "list");
    ExpectAt(dialog, dialog.GetThumbnailFeature(), {334, 62}, "picture");
  }
}

}  // namespace
