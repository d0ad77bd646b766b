// The Euchre table in the real card-games shell with the program's own data:
// whole games played by a scripted person through the bidding dialogs, the
// discard tray and the cards (clicked and dragged), the dialogs' buttons and
// keys, saved games, the settings page and the descriptor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "Card/euchre/echrgame.h"
#include "Card/euchre/room/echrbid.h"
#include "Card/euchre/room/echrroom.h"
#include "Card/euchre/room/echrroominterface.h"
#include "Card/euchre/room/echrtable.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivtext.h"
#include "shell/gamesettings.h"
#include "shell/gettingstarteddialog.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "tests/card/euchre/euchretable.h"
#include "tests/shell/shelltesting.h"

namespace {

using namespace euchretest;

TEST_F(EuchreTableTest, WholeGamesWithAPersonAtTheDialogsTheTrayAndTheCards) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(m_poShell->IsPlayerAI(1) && m_poShell->IsPlayerAI(2) && m_poShell->IsPlayerAI(3));
  const int before = Options().gamesPlayed;
  int turns = 0, discards = 0;
  while (Options().gamesPlayed < before + 2 && turns < 3000) {
    ASSERT_TRUE(UntilPersonActs()) << "stuck in state " << State();
    discards += !Table()->GetTray()->IsHidden();
    const int trick = euchGame->GetTrickNumber(), size = euchGame->GetTrick()->Size();
    const bool card = State() == 9;
    PersonActs(turns++);
    if (HasFatalFailure()) return;
    Frames(2);
    // A card the person played is on the table (or its trick is over).
    if (card) {
      EXPECT_TRUE(euchGame->GetTrickNumber() != trick || euchGame->GetTrick()->Size() != size);
    }
  }
  EXPECT_GE(Options().gamesPlayed, before + 2);
  EXPECT_GT(discards, 0);
  // The getting-started page opened at the first hand only.
  EXPECT_TRUE(roomEuchre->IsGettingStartedShown());
  EXPECT_EQ(g_poGettingStartedDialog, nullptr);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(EuchreTableTest, TheBiddingDialogsTheirKeysAndTheTray) {
  StartShell(kSouthDeals);
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  // Nobody orders the jack of hearts up: the dealer is asked to pick it up.
  const int inside = 480, insideY = 245;
  PassTakeOrAloneDialog* first = Table()->GetPassTakeDialog();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(euchGame->GetDealer()->GetIndex(), 0);
  EXPECT_STREQ(first->GetTakeButton()->GetLabelText(), GetString("SID_EUCHRE_PICKITUP"));
  // Enter passes: the turned card goes down and the second round begins.
  // A key presses its button a moment later.
  m_oDriver.SendAt(EVT_KEY_PRESS, inside, insideY, 13);
  Frames(10);
  EXPECT_EQ(Table()->GetPassTakeDialog(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  PickTrumpDialog* second = Table()->GetPickTrumpDialog();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(euchGame->GetBiddingRound(), 2);
  EXPECT_FALSE(second->GetSuitButton(OLD_HEARTS)->IsEnabled());
  EXPECT_TRUE(second->GetSuitButton(OLD_SPADES)->IsEnabled());
  EXPECT_TRUE(second->GetPassButton()->IsEnabled());
  // Alone checked, then "s" names spades alone.
  second->GetAloneBox()->Check();
  m_oDriver.SendAt(EVT_KEY_PRESS, 330, 130, 's');
  Frames(10);
  EXPECT_EQ(Table()->GetPickTrumpDialog(), nullptr);
  EXPECT_EQ(euchGame->GetTrump(), OLD_SPADES);
  EXPECT_TRUE(euchGame->IsAlone());
  EXPECT_EQ(euchGame->GetDeclarer()->GetIndex(), 0);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(EuchreTableTest, TheDealerPicksUpAndTheTrayDiscardsExactlyTheMarkedCard) {
  StartShell(kSouthDeals);
  Enter();
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_NE(Table()->GetPassTakeDialog(), nullptr);
  Press(Table()->GetPassTakeDialog()->GetTakeButton());
  ASSERT_TRUE(UntilPersonActs());
  DiscardTray* tray = Table()->GetTray();
  ASSERT_FALSE(tray->IsHidden());
  EuchreHand* hand = euchGame->GetPlayer(0)->GetHand();
  ASSERT_EQ(hand->Size(), 6);
  EXPECT_FALSE(tray->GetOkButton()->IsEnabled());
  // In, out again by a right click, then another card in.
  EuchreCard* first = hand->At(0);
  DragCard(Picture(first), 300, 200);
  EXPECT_TRUE(first->IsMarked());
  EXPECT_TRUE(tray->GetOkButton()->IsEnabled());
  EXPECT_EQ(first->GetX(), tray->GetPlaceX());
  RightClick(Picture(first));
  EXPECT_FALSE(first->IsMarked());
  EXPECT_FALSE(tray->GetOkButton()->IsEnabled());
  EXPECT_NE(first->GetX(), tray->GetPlaceX());
  EuchreCard* chosen = hand->At(2);
  const CardCode code = chosen->GetCardCode();
  RightClick(Picture(chosen));
  EXPECT_TRUE(chosen->IsMarked());
  Press(tray->GetOkButton());
  Frames(3);
  EXPECT_TRUE(tray->IsHidden());
  ASSERT_EQ(hand->Size(), 5);
  for (int i = 0; i < hand->Size(); ++i) EXPECT_NE(hand->At(i)->GetCardCode(), code);
  ASSERT_NE(euchGame->GetDiscard(), nullptr);
  EXPECT_EQ(euchGame->GetDiscard()->GetCardCode(), code);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(EuchreTableTest, AStuckDealerCannotPass) {
  StartShell(kSouthDeals);
  Enter();
  Options().stickTheDealer = 1;
  ASSERT_TRUE(UntilPersonActs());
  Press(Table()->GetPassTakeDialog()->GetPassButton());
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_NE(Table()->GetPickTrumpDialog(), nullptr);
  EXPECT_FALSE(Table()->GetPickTrumpDialog()->GetPassButton()->IsEnabled());
}

TEST_F(EuchreTableTest, SaveAndRestoreWhileACardIsAwaitedAndADamagedSave) {
  ASSERT_NE(Enter(), nullptr);
  int turn = 0;
  while (turn < 40 && !(PersonMustAct() && State() == 9)) {
    ASSERT_TRUE(UntilPersonActs());
    if (State() == 9) break;
    PersonActs(turn++);
    Frames(2);
  }
  ASSERT_EQ(State(), 9);
  std::vector<uint8_t> saved(static_cast<size_t>(roomEuchre->GetSaveStateSize()));
  ASSERT_EQ(saved.size(), 7328u);
  roomEuchre->SaveState(saved.data());
  EXPECT_TRUE(IsEuchreSavedStateSound(saved.data(), saved.size()));
  PersonActs(1);
  Frames(5);
  roomEuchre->SetShowingStandings(true);
  roomEuchre->RestoreState(saved.data());
  EXPECT_FALSE(roomEuchre->IsShowingStandings());
  // The card is asked for again.
  EXPECT_EQ(roomEuchre->GetScript()->GetNextState(), 9);
  ASSERT_TRUE(UntilPersonActs(200));
  EXPECT_EQ(State(), 9);

  // A tampered state is not listed, and restoring it says so and leaves the
  // game under way as it was.
  saved[25] = 99;  // a hand card that is no card of the pack
  EXPECT_FALSE(IsEuchreSavedStateSound(saved.data(), saved.size()));
  std::vector<uint8_t> underWay(saved.size()), after(saved.size());
  roomEuchre->SaveState(underWay.data());
  const size_t boxes = host::Headless().ShownBoxes().size();
  roomEuchre->RestoreState(saved.data());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(host::Headless().ShownBoxes().back().text, GetString("SID_EUCHRE_RESTOREDAMAGED"));
  roomEuchre->SaveState(after.data());
  EXPECT_EQ(after, underWay);
  EXPECT_FALSE(euchGame->IsNewGamePending());
  ASSERT_TRUE(UntilPersonActs(200));
}

// A restored game earns no rewards; the next game starts earning again.
TEST_F(EuchreTableTest, TheGameAfterARestoredOneEarnsRewardsAgain) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  roomEuchre->SetRestoredGame(true);
  Frames(2);
  EXPECT_TRUE(roomEuchre->IsRestoredGame());
  roomEuchre->NewGame(true);
  EXPECT_TRUE(euchGame->IsNewGamePending());
  ASSERT_TRUE(m_oDriver.RunUntil([] { return !euchGame->IsNewGamePending(); }, 400));
  EXPECT_FALSE(roomEuchre->IsRestoredGame());
}

TEST_F(EuchreTableTest, TheSettingsPageRoundTripAndWhatRestarts) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  Options().skill = 3;
  Options().winningScore = 2;
  Options().leftAlwaysLeads = 1;
  roomEuchre->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  SettingsDialog* dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetRadioSelection(3), 2);
  EXPECT_EQ(dialog->GetRadioSelection(2), 2);
  EXPECT_EQ(dialog->GetRadioSelection(1), 1);
  EXPECT_TRUE(dialog->IsChecked(12));
  EXPECT_FALSE(dialog->IsChecked(11));
  // Skill and sorting never restart; the points to win do once a game is
  // under way.
  dialog->SetRadioSelection(3, 0);
  dialog->SetRadioSelection(1, 2);
  EXPECT_FALSE(roomEuchre->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  dialog->SetRadioSelection(2, 0);
  EXPECT_EQ(roomEuchre->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID), !roomEuchre->IsGameOver());
  EXPECT_EQ(roomEuchre->OptionRestartsGame(3), !roomEuchre->IsGameOver());
  EXPECT_FALSE(roomEuchre->OptionRestartsGame(7));
  dialog->SetRadioSelection(2, 2);
  roomEuchre->ApplySettingsPage(dialog, SettingsDialog::FIRST_GAME_ID);
  EXPECT_EQ(Options().skill, 1);
  EXPECT_EQ(Options().cardSorting, 2);
  EXPECT_EQ(Options().winningScore, 2);
  // The new sorting reaches the checkpoints taken (the turn-up's), not the
  // ones still empty.
  EXPECT_EQ(euchGame->Checkpoint(0).cardSorting, 2);
  EXPECT_EQ(euchGame->Checkpoint(5).cardSorting, 0);
  // Stored in the player's block of game 5.
  const uint8_t* block = GameSettingsBlockBytes(m_poShell->GetUser()->GetGameSettings(EUCHRE_GAME_NUMBER));
  EXPECT_EQ(block[0], 1);
  EXPECT_EQ(block[5], 2);
  EXPECT_EQ(block[7], 1);
  roomEuchre->CloseSettingsDialog();
}

// A restored game's options reach the person's own Euchre block field by
// field, whatever room is shown when they are stored; the statistics there
// stay.
TEST_F(EuchreTableTest, StoredOptionsReachThePersonsEuchreBlockAndKeepItsStatistics) {
  StartShell();
  GameSettingsBlock* mine = m_poShell->GetUser()->GetGameSettings(EUCHRE_GAME_NUMBER);
  ASSERT_NE(mine, nullptr);
  const EuchreSettings kept{.gamesPlayed = 7, .gamesWon = 3};
  ASSERT_TRUE(WriteGameSettingsRecord(kept, mine, EUCHRE_SETTINGS_SIZE));
  const EuchreSettings page{.skill = 3, .winningScore = 2, .cardSorting = 0, .stickTheDealer = 1,
                            .leftAlwaysLeads = 1, .gamesPlayed = 99};
  std::vector<uint8_t> pageBytes(EUCHRE_SETTINGS_SIZE);
  ASSERT_TRUE(WriteGameSettingsRecord(page, AsGameSettingsBlock(pageBytes.data()), EUCHRE_SETTINGS_SIZE));
  ASSERT_NE(m_poShell->GetCurRoom(), EUCHRE_GAME_NUMBER);
  m_poShell->StoreGameOptions(EUCHRE_GAME_NUMBER, AsGameSettingsBlock(pageBytes.data()));
  // The page's options beside the statistics that were there.
  EuchreSettings expected = page;
  expected.gamesPlayed = kept.gamesPlayed;
  expected.gamesWon = kept.gamesWon;
  std::vector<uint8_t> want(EUCHRE_SETTINGS_SIZE);
  ASSERT_TRUE(WriteGameSettingsRecord(expected, AsGameSettingsBlock(want.data()), EUCHRE_SETTINGS_SIZE));
  const uint8_t* stored = GameSettingsBlockBytes(mine);
  EXPECT_EQ(std::vector<uint8_t>(stored, stored + EUCHRE_SETTINGS_SIZE), want);
}

TEST_F(EuchreTableTest, TheStatisticsPage) {
  ASSERT_NE(Enter(), nullptr);
  Options().gamesPlayed = 7;
  Options().gamesWon = 3;
  euchGame->Hooks().SaveUser();
  roomEuchre->OpenStatisticsDialog();
  StatisticsDialog* dialog = g_poStatisticsDialog;
  ASSERT_NE(dialog, nullptr);
  auto* euchre = static_cast<EuchreRoomInterface*>(m_poShell->GetRoomInterface(EUCHRE_GAME_NUMBER));
  EXPECT_EQ(euchre->SelectInStatistics(EUCHRE_GAME_ID), 1);
  EXPECT_STREQ(dialog->GetText(2)->GetText(), "7");
  EXPECT_STREQ(dialog->GetText(4)->GetText(), "3 (42.86%)");
  EXPECT_EQ(euchre->SelectInStatistics(EUCHRE_GAME_ID + 1), 0);
}

TEST_F(EuchreTableTest, TheGettingStartedColumnHoldsThreeTips) {
  ASSERT_NE(Enter(), nullptr);
  roomEuchre->OpenGettingStartedDialog(true, false);
  GettingStartedDialog* dialog = g_poGettingStartedDialog;
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetText(GettingStartedDialog::ID_COLUMN_TITLE), nullptr);
  EXPECT_STREQ(dialog->GetText(GettingStartedDialog::ID_COLUMN_TITLE)->GetText(),
               GetString("SID_GENERIC_PLAYINGTHEGAME"));
  const char* const keys[] = {"SID_EUCHRE_GETTINGSTARTED1_WIN", "SID_EUCHRE_GETTINGSTARTED2_WIN",
                              "SID_EUCHRE_GETTINGSTARTED3_WIN"};
  for (int i = 0; i < 3; ++i) {
    kivText* entry = dialog->GetText(i);
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_STREQ(entry->GetText(), GetString(keys[i])) << i;
    // Our own tips fit their four lines.
    EXPECT_LE(entry->CountLines(), 4) << keys[i];
  }
  EXPECT_EQ(dialog->GetText(3), nullptr);
  roomEuchre->CloseGettingStartedDialog();
}

TEST(EuchreDescriptor, RewardAmountsFollowSkillAndGameLength) {
  struct Case {
    int trigger, skill, winning, amount;
  };
  const Case cases[] = {
      {64, 3, 0, 50},  {64, 1, 0, 25},   {62, 2, 0, 150},  {62, 2, 1, 225}, {62, 2, 2, 450},
      {71, 1, 0, 800}, {71, 3, 2, 800},  {63, 1, 2, 1200}, {65, 3, 0, 250}, {99, 2, 0, 0},
      // A damaged profile's skill counts as the nearest level.
      {64, 0, 0, 25},  {64, 9, 0, 50},
  };
  for (const Case& c : cases) {
    EuchreSettings options;
    options.skill = c.skill;
    options.winningScore = static_cast<int8_t>(c.winning);
    EXPECT_EQ(GetEuchreRewardValue(options, c.trigger), c.amount) << c.trigger << " " << c.skill << " " << c.winning;
  }
  EXPECT_EQ(EuchreGamesWonText(3, 7), "3 (42.86%)");
  EXPECT_EQ(EuchreGamesWonText(0, 0), "0");
  EuchreRoomInterface euchre;
  RewardTrigger row;
  EXPECT_FALSE(euchre.GetRewardTrigger(72, row));
  ASSERT_TRUE(euchre.GetRewardTrigger(70, row));
  EXPECT_STREQ(row.nameSid, "SID_EUCHRE_REWARDS_TRIGGERNAME7");
  EXPECT_EQ(euchre.GetNumRewardTriggers(), 10);
  EXPECT_FALSE(euchre.HandleMenuCommand(EUCHRE_GAME_ID, 100031));
  EXPECT_EQ(euchre.GetTutorialsMenuItem(), nullptr);
  EXPECT_EQ(euchre.GetSizeOfGameSettings(), 16);
  EXPECT_STREQ(euchre.GetShortName(), "euchre");
}

}  // namespace
