// The poker room in the real card-games shell with the program's own data:
// entering, the ante asked and answered, the deal on screen, the seat layout,
// the options page, saving and restoring between hands (a damaged save is
// neither listed nor restored), and the descriptor's rewards and statistics
// texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "Card/poker/pkrgame.h"
#include "Card/poker/room/pkrdeck.h"
#include "Card/poker/room/pkrdlog.h"
#include "Card/poker/room/pkrroom.h"
#include "Card/poker/room/pkrroominterface.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "tests/card/poker/pokerroomtesting.h"
#include "tests/shell/shelltesting.h"

namespace {

using namespace pokerroomtest;

// The test waits for the table rather than for a fixed time: UntilAnteAsked stops once the ante
// dialog is open and the room's script has no child running. Clicking the ante button clears
// antePending and begins the hand, which takes the hand count from 0 to 1 and makes IsGameOver
// false.
TEST_F(PokerRoomTest, TheAnteIsAskedAndAnsweringItDealsFiveCardsFaceUpToTheUser) {
  Open();
  ASSERT_NE(Enter(4), nullptr);
  ASSERT_TRUE(UntilAnteAsked());
  EXPECT_EQ(Game().CountOccupiedSeats(), 4);
  EXPECT_TRUE(m_poRoom->IsGameOver()) << "no hand begun yet";
  EXPECT_STREQ(Game().GetHandCountText()->GetText().c_str(), "Winner takes it all");
  m_poRoom->GetAnteDialog()->GetAnteButton()->Click();
  EXPECT_FALSE(antePending);
  EXPECT_EQ(Game().GetHandCount(), 1);
  PokerPlayer& user = *Game().GetPlayer(0);
  // The deal is spread over frames, so this is polled. It holds only when all five cards are there
  // and each has a picture that is shown and face up; a card whose picture is missing counts as
  // not yet dealt.
  auto dealtFaceUp = [&] {
    if (user.GetCards().size() != 5u) return false;
    for (PokerCard* card : user.GetCards()) {
      auto* actor = dynamic_cast<PokerCardActor*>(card->GetPicture());
      if (!actor || !actor->IsFaceUp() || !actor->IsShown()) return false;
    }
    return true;
  };
  ASSERT_TRUE(m_oDriver.RunUntil(dealtFaceUp, 3000));
  // The user's seat is at x 295, so no card may lie left of 295 - 8 + 86 = 373. A card without a
  // picture yields 0 and fails.
  for (PokerCard* card : user.GetCards()) EXPECT_GE(card->GetPicture() ? dynamic_cast<PokerCardActor*>(card->GetPicture())->GetX() : 0, 295 - 8 + 86);
  for (int seat = 1; seat < 4; ++seat) EXPECT_EQ(Game().GetPlayer(seat)->GetCards().size(), 5u);
  EXPECT_TRUE(Game().GetPotPanel()->IsShown());
  EXPECT_FALSE(m_poRoom->IsGameOver());
  // The hand is played out and paid: no chip is lost.
  ASSERT_TRUE(UntilAnteAsked());
  // The sum is taken at the next ante, when the pot has been paid out; during a hand part of the
  // chips would be in the pot. Four bankrolls of 5000 must still make 20000, whoever won.
  int32_t chips = 0;
  for (int seat = 0; seat < 4; ++seat) chips += Game().GetPlayer(seat)->GetBankroll();
  EXPECT_EQ(chips, 4 * 5000);
}

TEST_F(PokerRoomTest, FourPlayersSitRoundTheTableWithTheUserAtTheBottom) {
  Open();
  ASSERT_NE(Enter(4), nullptr);
  // Pairs of x and y for seats 0 to 3. Each character stands 12 to the left of its seat and 88
  // below it, so the user's, from (295, 415), is at (283, 503).
  const int expected[4][2] = {{295, 415}, {35, 235}, {405, 55}, {660, 235}};
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(m_poRoom->GetSeatX(seat), expected[seat][0]) << seat;
    EXPECT_EQ(m_poRoom->GetSeatY(seat), expected[seat][1]) << seat;
    EXPECT_EQ(m_poRoom->GetCharacterX(seat), expected[seat][0] - 12) << seat;
    EXPECT_EQ(m_poRoom->GetCharacterY(seat), expected[seat][1] + 88) << seat;
  }
  // Seat numbers outside the table, too high or negative, still give a fixed position.
  EXPECT_EQ(m_poRoom->GetSeatX(9), 119);
  EXPECT_EQ(m_poRoom->GetSeatY(-1), 105);
}

TEST_F(PokerRoomTest, AGameSavedAtTheAnteComesBackAndADamagedSaveIsRefused) {
  Open();
  ASSERT_NE(Enter(5), nullptr);
  ASSERT_TRUE(UntilAnteAsked());
  m_poRoom->GetAnteDialog()->GetAnteButton()->Click();
  ASSERT_TRUE(UntilAnteAsked());
  // Values unlike those of a fresh game, so that a field left out of the block would show up after
  // the restore. Seat 3 has no chips and is the dealer, yet it still counts among the five
  // occupied seats afterwards.
  Game().GetPlayer(0)->SetBankroll(6100);
  Game().GetPlayer(3)->SetBankroll(0);
  Game().SetMultiplier(2);
  Game().SetDealer(3);
  const std::vector<uint8_t> saved = Save();
  // Eight bankrolls of four bytes each start at offset 12, whatever the number of players: 12 + 8
  // * 4 = 44.
  ASSERT_EQ(saved.size(), 44u);

  // Another hand, then the restore.
  m_poRoom->GetAnteDialog()->GetAnteButton()->Click();
  ASSERT_TRUE(UntilAnteAsked());
  // The hand just played took the hand count to 2 and the bankroll is now 1, so the checks below
  // pass only if the restore really puts back 1 and 6100.
  Game().GetPlayer(0)->SetBankroll(1);
  m_poRoom->RestoreState(saved.data());
  EXPECT_TRUE(AnteAsked());
  // Saving again must give the same 44 bytes, which covers every field in the block, also those
  // without a check of their own.
  EXPECT_EQ(Save(), saved);
  EXPECT_EQ(Game().GetPlayer(0)->GetBankroll(), 6100);
  EXPECT_EQ(Game().GetMultiplier(), 2);
  EXPECT_EQ(Game().GetDealer(), 3);
  EXPECT_EQ(Game().GetHandCount(), 1);
  EXPECT_EQ(Game().CountOccupiedSeats(), 5);
  EXPECT_TRUE(m_poShell->GetUser() != nullptr);
  EXPECT_TRUE(m_poRoom->AcceptsSavedGame(WriteSave(saved, "good.sav").c_str()));

  // Dealer 9, a bankroll of -5, stakes 7, no user, one player: not listed,
  // and restored directly they change nothing.
  struct Damage {
    // Where the block is overwritten, with what, and over how many bytes. Seat 2's bankroll, for
    // example, is at 12 + 4 * 2 = 20.
    size_t offset;
    int32_t value;
    int size;
  };
  for (const Damage& d : {Damage{0, 9, 2}, Damage{12 + 4 * 2, -5, 4}, Damage{4, 7, 2}, Damage{12, -1, 4},
                          Damage{8, -3, 4}}) {
    std::vector<uint8_t> damaged = saved;
    // The low byte goes first: -5 over four bytes becomes FB FF FF FF.
    for (int b = 0; b < d.size; ++b) damaged[d.offset + static_cast<size_t>(b)] = static_cast<uint8_t>(d.value >> (8 * b));
    EXPECT_FALSE(m_poRoom->AcceptsSavedGame(WriteSave(damaged, "bad.sav").c_str())) << d.offset;
    // A refused restore must tell the user with exactly one more message box.
    const size_t boxes = host::Headless().ShownBoxes().size();
    // 4321 differs from the 6100 in the block, so a restore that copied some fields before
    // refusing would change the second Save.
    Game().GetPlayer(0)->SetBankroll(4321);
    const std::vector<uint8_t> before = Save();
    m_poRoom->RestoreState(damaged.data());
    EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1) << d.offset;
    EXPECT_EQ(Save(), before) << d.offset;
  }
  // A bankroll of -1, four bytes of FF, marks an empty seat. Filling seats 1 to 7 that way leaves
  // the user alone, and a table of one is not a game to resume.
  std::vector<uint8_t> lonely = saved;
  for (int seat = 1; seat < 8; ++seat)
    for (int b = 0; b < 4; ++b) lonely[12 + 4 * static_cast<size_t>(seat) + static_cast<size_t>(b)] = 0xFF;
  EXPECT_FALSE(m_poRoom->AcceptsSavedGame(WriteSave(lonely, "lonely.sav").c_str()));
}

TEST_F(PokerRoomTest, TheWinOptionCountsTheHandsAndChangingItRestarts) {
  Open();
  ASSERT_NE(Enter(3), nullptr);
  ASSERT_TRUE(UntilAnteAsked());
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  ASSERT_NE(g_poSettingsDialog, nullptr);
  SettingsDialog* dialog = g_poSettingsDialog;
  EXPECT_EQ(dialog->GetRadioSelection(1), 0);
  dialog->SetRadioSelection(1, 1);
  // A restart is asked for only when there is a hand to lose, so a changed choice is not enough
  // before the first ante is answered.
  EXPECT_FALSE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID)) << "no hand begun";
  m_poRoom->ApplySettingsPage(dialog, SettingsDialog::FIRST_GAME_ID);
  m_poRoom->CloseSettingsDialog();
  EXPECT_EQ(RoomPoker::GetPokerWinOption(), 1);
  ASSERT_TRUE(UntilAnteAsked());
  EXPECT_EQ(Game().GetHandCountText()->GetText(), "Hand 1 of 25");
  m_poRoom->GetAnteDialog()->GetAnteButton()->Click();
  ASSERT_TRUE(UntilAnteAsked());
  // The number follows the hands begun, and both 0 and 1 read as "Hand 1". It therefore stays the
  // same at the second ante and moves to 2 only after the second hand.
  EXPECT_EQ(Game().GetHandCountText()->GetText(), "Hand 1 of 25");
  m_poRoom->GetAnteDialog()->GetAnteButton()->Click();
  ASSERT_TRUE(UntilAnteAsked());
  EXPECT_EQ(Game().GetHandCountText()->GetText(), "Hand 2 of 25");

  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  // The earlier pointer belonged to the dialog that was closed, so it must be fetched again.
  dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  // With a hand begun, picking the option already in force needs no restart; picking another one
  // does.
  dialog->SetRadioSelection(1, 1);
  EXPECT_FALSE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  dialog->SetRadioSelection(1, 2);
  EXPECT_TRUE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  m_poRoom->ApplySettingsPage(dialog, SettingsDialog::FIRST_GAME_ID);
  m_poRoom->CloseSettingsDialog();
  EXPECT_EQ(Game().GetHandCount(), 0) << "a new game";
  ASSERT_TRUE(UntilAnteAsked());
  EXPECT_EQ(Game().GetHandCountText()->GetText(), "Hand 1 of 50");
}

// The valid options are 0 to 2. The 7 is written to the user's profile and read back through
// GetPokerWinOption, which must fall back to 0 instead of passing it on.
TEST_F(PokerRoomTest, AWinOptionOutOfRangeInTheProfileCountsAsTheDefault) {
  Open();
  PokerSettings settings;
  settings.winOption = 7;
  ASSERT_TRUE(WriteUserPokerSettings(settings));
  EXPECT_EQ(RoomPoker::GetPokerWinOption(), 0);
}

TEST(PokerDescriptor, RewardAmountsMoneyAndGamesWon) {
  EXPECT_EQ(PokerRewardValue(156, 0, 8), 750);
  EXPECT_EQ(PokerRewardValue(156, 1, 2), 56);
  // This reward is worth the same for all three win options and every table size from 2 to 8,
  // unlike 156 above, which varies with them.
  for (int option = 0; option < 3; ++option)
    for (int players = 2; players <= 8; ++players) EXPECT_EQ(PokerRewardValue(157, option, players), 150);
  EXPECT_EQ(PokerRewardValue(164, 2, 5), 900);
  // A number that is no poker reward is worth nothing.
  EXPECT_EQ(PokerRewardValue(100, 0, 4), 0);
  EXPECT_EQ(FormatPokerNetMoney(-1234567), "-$1,234,567");
  EXPECT_EQ(FormatPokerNetMoney(0), "$0");
  EXPECT_EQ(FormatPokerNetMoney(999), "$999");
  // The first amount to get a comma; the minus sign goes before the dollar sign.
  EXPECT_EQ(FormatPokerNetMoney(1000), "$1,000");
  EXPECT_EQ(FormatPokerGamesWon(1, 3), "1 (33.33%)");
  // With no games played there is no percentage to work out, so only the count is shown.
  EXPECT_EQ(FormatPokerGamesWon(0, 0), "0");
  RewardTrigger row;
  PokerRoomInterface descriptor;
  ASSERT_TRUE(descriptor.GetRewardTrigger(156, row));
  // The row's rank is not the amount paid: 156 has rank 500 but came to 750 and 56 above.
  EXPECT_EQ(row.rank, 500);
  EXPECT_FALSE(descriptor.GetRewardTrigger(155, row));
  EXPECT_EQ(descriptor.GetNumRewardTriggers(), 9);
}

}  // namespace
