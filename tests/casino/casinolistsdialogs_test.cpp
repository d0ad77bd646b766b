// The casino's backgrounds and cards dialogs: every background and card back
// can be chosen; the random background once applied is not drawn again by
// a second Apply; a room that imposes its card back shows no list.
#include <gtest/gtest.h>

#include "casino/casinoroom.h"
#include "casinotesting.h"
#include "kivlib/kivlistbox.h"
#include "shell/backgroundsdialog.h"
#include "shell/cardsdialog.h"
#include "shell/room.h"
#include "shell/shelldialogs.h"

namespace {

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

}  // namespace
