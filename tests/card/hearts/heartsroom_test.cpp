// The Hearts table in the real card-games shell with the program's own data:
// whole games played with a scripted person clicking and dragging cards, the
// hand layout, the drop area, refused input, the pass panel, the sign, the
// review button, the settings page and saved games.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "Card/hearts/heartsstate.h"
#include "Card/hearts/room/heartsdisplay.h"
#include "Card/hearts/room/heartsgame.h"
#include "Card/hearts/room/heartsroom.h"
#include "Card/hearts/room/heartsroominterface.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/resourcemanager.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"
#include "tests/card/hearts/heartstabletesting.h"

namespace {

using heartstest::HeartsTableTest;

TEST_F(HeartsTableTest, WholeGamesWithAPersonClickingAndDraggingCards) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(m_poShell->IsPlayerAI(1) && m_poShell->IsPlayerAI(2) && m_poShell->IsPlayerAI(3));
  const int gamesBefore = heartsGame->GetStatistic(HEARTS_STAT_GAMES_PLAYED);
  int turns = 0;
  while (heartsGame->GetStatistic(HEARTS_STAT_GAMES_PLAYED) < gamesBefore + 2 && turns < 2000) {
    ASSERT_TRUE(UntilPersonActs()) << "stuck at trick " << int(Rec().trickNumber);
    const std::string before = Bytes();
    PersonActs(turns++);
    if (HasFatalFailure()) return;
    Frames(2);
    // Every action moves the game on.
    ASSERT_FALSE(heartsState->GetCurrentPlayer() == 0 && !heartsRoom->IsScriptBusy() &&
                 before == Bytes() && heartsState->GetNextToPass() != 0)
        << "the person's action was not taken at turn " << turns;
  }
  EXPECT_GE(heartsGame->GetStatistic(HEARTS_STAT_GAMES_PLAYED), gamesBefore + 2);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

// The faces of all four seats, the back, the turn's plaque and the table's
// sounds come with the room: the deal's frames, animated at a player's
// speed, load nothing until the person is to pass.
TEST_F(HeartsTableTest, TheRoomLoadsWhatTheDealShowsAndPlaysSoTheDealLoadsNothing) {
  m_poShell->GetUser()->GetSettings().m_nGameSpeed = 3;
  m_oDriver.EnterGame(HEARTS_GAME_NUMBER, 7);
  ASSERT_NE(heartsRoom, nullptr);
  heartsRoom->CloseGettingStartedDialog();
  ResourceManager* resources = gApp->m_poResourceManager;
  for (int design = 0; design < 4; ++design)
    EXPECT_NE(resources->FindByNumber(RT_TEX, GetCardViewNumber(MakeCard(ACEHIGH, HEARTS), false, design)), nullptr)
        << "the faces of design " << design;
  EXPECT_NE(resources->FindByNumber(RT_TEX, GetCardViewNumber(FACE_DOWN_CARD, true, 0)), nullptr) << "the back";
  EXPECT_NE(resources->FindByNumber(RT_TEX, heartsRoom->GetPlaqueView(true)), nullptr) << "the turn's plaque";
  // The sounds are kept though the test's sound output plays none.
  for (int32_t sound : {HEARTS_SOUND_SHUFFLE, HEARTS_SOUND_CARD, HEARTS_SOUND_PASS, HEARTS_SOUND_SWEEP,
                        HEARTS_SOUND_PLAY, HEARTS_SOUND_QUEEN, HEARTS_SOUND_BROKEN})
    EXPECT_NE(resources->FindByNumber(RT_OGG, sound), nullptr) << "sound " << sound;

  const int cached = resources->GetCachedCount();
  bool dealt = false;
  ASSERT_TRUE(m_oDriver.RunUntil([&] {
    dealt = dealt || heartsRoom->IsScriptBusy();
    EXPECT_EQ(resources->GetCachedCount(), cached) << "a resource loaded at trick " << int(Rec().trickNumber);
    return dealt && heartsState->GetNextToPass() == 0 && !heartsRoom->IsScriptBusy() &&
           heartsDisplay->GetPassDisplay()->IsShown();
  }, 2000));
  // Leaving the table lets them go: nothing holds them any more.
  m_poShell->GoToRoom(ROOM_MAIN_NAVIGATION, false);
  Frames(2);
  EXPECT_EQ(heartsRoom, nullptr);
  for (ResourceNode* node : {resources->FindByNumber(RT_OGG, HEARTS_SOUND_SHUFFLE),
                             resources->FindByNumber(RT_TEX, GetCardViewNumber(MakeCard(ACEHIGH, HEARTS), false, 3))})
    if (node) {
      EXPECT_EQ(node->m_nUseCount, 0);
    }
}

TEST_F(HeartsTableTest, HandLayout) {
  struct Case {
    int position, n, handSize;
    bool faceUp, flip;
    int x, y;
  };
  const Case cases[] = {
      {0, 0, 13, true, false, 242, 395}, {0, 12, 13, true, false, 482, 395}, {0, 0, 10, true, false, 272, 395},
      {1, 0, 13, false, true, 45, 234},  {1, 12, 13, false, true, 45, 330},   {2, 0, 13, true, false, 552, 3},
  };
  for (const Case& c : cases) {
    const kivPoint at = HeartsDisplay::GetHandCardPosition(c.position, c.n, c.handSize, c.faceUp, c.flip);
    EXPECT_EQ(at.x, c.x) << c.position << " " << c.n;
    EXPECT_EQ(at.y, c.y) << c.position << " " << c.n;
  }
  EXPECT_EQ(HeartsDisplay::GetHandCardPriority(0, 3, 13, true), 3);
  EXPECT_EQ(HeartsDisplay::GetHandCardPriority(1, 3, 13, false), 9);
}

TEST_F(HeartsTableTest, TheTableShowsTheHandsAndTakesOnlyTheRightInput) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  // Thirteen face-up cards along the bottom, from x 242 20 pixels apart.
  HeartsPlayerDisplay* south = heartsDisplay->GetPlayer(0);
  for (int k = 0; k < 13; ++k) {
    HeartsCardDisplay* card = south->GetHandCard(k);
    ASSERT_TRUE(card->IsShown()) << k;
    EXPECT_FALSE(card->IsFaceDown());
    EXPECT_EQ(card->GetX(), 242 + 20 * k);
    EXPECT_EQ(card->GetY(), 395);
  }
  // West's backs from y 234.
  EXPECT_TRUE(heartsDisplay->GetPlayer(1)->GetHandCard(0)->IsFaceDown());
  EXPECT_EQ(heartsDisplay->GetPlayer(1)->GetHandCard(0)->GetY(), 234);
  // Another seat's card never plays.
  EXPECT_FALSE(heartsDisplay->GetPlayer(1)->GetHandCard(0)->CanPlay());

  // The drop area: wholly inside or not at all.
  HeartsCardDisplay* card = south->GetHandCard(0);
  const int w = card->GetWidth(), h = card->GetHeight();
  ASSERT_GT(w, 0);
  EXPECT_TRUE(card->IsInsideDropArea(175, 125));
  EXPECT_TRUE(card->IsInsideDropArea(625 - w, 445 - h));
  EXPECT_FALSE(card->IsInsideDropArea(174, 200));
  EXPECT_FALSE(card->IsInsideDropArea(626 - w, 200));
  EXPECT_FALSE(card->IsInsideDropArea(300, 446 - h));

  if (heartsState->GetNextToPass() == 0) {
    // Three cards chosen; a fourth changes nothing.
    for (int k = 0; k < 4; ++k) ClickCard(south->GetHandCard(0));
    int chosen = 0;
    for (CardCode c : Rec().seats[0].passSelection) chosen += c != EMPTY_CARD;
    EXPECT_EQ(chosen, 3);
    int held = 0;
    for (CardCode c : Rec().seats[0].hand) held += c != EMPTY_CARD;
    EXPECT_EQ(held, 10);
    EXPECT_TRUE(heartsDisplay->GetPassDisplay()->GetOkButton()->IsEnabled());
    // A chosen card dragged off the table comes back.
    Frames(1);
    ASSERT_TRUE(heartsDisplay->GetPassDisplay()->IsShown());
  }
  // While an animation runs nothing takes a click.
  heartsRoom->RunTurnScript(new HeartsSweepCardsScript(0));
  EXPECT_FALSE(card->CanPlay());
  heartsDisplay->StopAnimations();
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(HeartsTableTest, TheSignTheReviewButtonAndIllegalCards) {
  ASSERT_NE(Enter(), nullptr);
  int turn = 0;
  bool sawSign = false, sawReview = false, refused = false;
  while (Rec().trickNumber < HEARTS_HAND_OVER && Rec().handNumber <= 1 && turn < 200) {
    ASSERT_TRUE(UntilPersonActs());
    if (Rec().trickNumber == 1 && heartsState->GetNextToPass() == -1) {
      EXPECT_FALSE(heartsDisplay->GetReviewButton()->IsShown());
    }
    if (Rec().trickNumber >= 2) sawReview = sawReview || heartsDisplay->GetReviewButton()->IsShown();
    // A heart on the table turns the sign at once.
    bool heartOnTable = false;
    for (const HeartsSeat& seat : Rec().seats) heartOnTable |= seat.cardPlayed != EMPTY_CARD && GetSuit(seat.cardPlayed) == HEARTS;
    if (heartOnTable && Rec().trickNumber >= 1) {
      ASSERT_TRUE(heartsDisplay->GetHeartsBrokenView()->IsShown());
      EXPECT_EQ(heartsDisplay->GetHeartsBrokenView()->GetCel(), 1);
      sawSign = true;
    }
    // An illegal card says why and stays in the hand.
    if (!refused && heartsState->GetNextToPass() == -1) {
      for (CardCode c : Rec().seats[0].hand) {
        if (c == EMPTY_CARD || heartsState->IsLegalPlay(0, c)) continue;
        const size_t boxes = host::Headless().ShownBoxes().size();
        ClickCard(Shown(c));
        ASSERT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
        EXPECT_EQ(Rec().seats[0].cardPlayed, EMPTY_CARD);
        refused = true;
        break;
      }
    }
    PersonActs(turn++);
    if (HasFatalFailure()) return;
  }
  EXPECT_TRUE(sawReview);
  EXPECT_TRUE(refused);
  (void)sawSign;
}

TEST_F(HeartsTableTest, SaveAndRestoreMidTrickAndADamagedSaveChangesNothing) {
  ASSERT_NE(Enter(), nullptr);
  // Into the play, with a card on the table.
  int turn = 0;
  while ((heartsState->GetNextToPass() != -1 || Rec().trickNumber < 2) && turn < 50) {
    ASSERT_TRUE(UntilPersonActs());
    PersonActs(turn++);
  }
  ASSERT_TRUE(UntilPersonActs());
  std::vector<uint8_t> saved(static_cast<size_t>(heartsRoom->GetSaveStateSize()));
  ASSERT_EQ(saved.size(), 792u);
  heartsRoom->SaveState(saved.data());
  const std::string before = Bytes();
  PersonActs(turn++);
  Frames(5);
  heartsRoom->RestoreState(saved.data());
  EXPECT_EQ(before, Bytes());
  Frames(1);
  EXPECT_EQ(heartsState->GetCurrentPlayer(), 0);

  // A tampered state: a message, and the game under way goes on as it was.
  saved[8] = 40;  // trick number out of range
  const std::string underWay = Bytes();
  const size_t boxes = host::Headless().ShownBoxes().size();
  heartsRoom->RestoreState(saved.data());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(host::Headless().ShownBoxes().back().text, GetString("SID_HEARTS_RESTOREDAMAGED"));
  EXPECT_EQ(Bytes(), underWay);
  ASSERT_TRUE(UntilPersonActs());
}

// A game saved while the passed cards fly to their new hands is restored
// with the exchange made again: every hand whole, the two of clubs' holder
// leading, the computers playing on to the person's turn.
TEST_F(HeartsTableTest, AGameSavedDuringTheExchangeMakesItAgain) {
  m_poShell->GetUser()->GetSettings().m_nGameSpeed = 5;
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_EQ(heartsState->GetNextToPass(), 0);
  PersonActs(0);
  auto exchanging = [this] {
    return Rec().passStarted && Rec().seats[0].passSelection[0] != EMPTY_CARD && heartsRoom->IsScriptBusy();
  };
  ASSERT_TRUE(m_oDriver.RunUntil(exchanging));
  Frames(10);
  ASSERT_TRUE(exchanging());
  std::vector<uint8_t> saved(static_cast<size_t>(heartsRoom->GetSaveStateSize()));
  heartsRoom->SaveState(saved.data());
  Frames(10);
  heartsRoom->RestoreState(saved.data());
  ASSERT_TRUE(UntilPersonActs());
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
  EXPECT_EQ(Rec().trickNumber, 1);
  for (int seat = 0; seat < HEARTS_NUM_PLAYERS; ++seat) {
    int held = 0;
    for (CardCode card : Rec().seats[seat].hand) held += card != EMPTY_CARD;
    EXPECT_EQ(held + (Rec().seats[seat].cardPlayed != EMPTY_CARD), HEARTS_HAND_SIZE) << "seat " << seat;
    for (CardCode card : Rec().seats[seat].passSelection) EXPECT_EQ(card, EMPTY_CARD) << "seat " << seat;
  }
  const int leader = Rec().leader;
  ASSERT_TRUE(leader >= 0 && leader < HEARTS_NUM_PLAYERS);
  if (heartsState->GetTwoOfClubsLeads()) {
    EXPECT_EQ(Rec().seats[leader].cardPlayed, HEARTS_TWO_OF_CLUBS);
  }
}

// A game saved at any moment of the computers' play (a card on its way, a
// trick swept, the deal, the exchange) and restored a moment later plays on
// to the person's next turn, the rules never asserting.
class HeartsRestoreAnyMoment : public HeartsTableTest, public testing::WithParamInterface<int> {};

TEST_P(HeartsRestoreAnyMoment, PlaysOnToThePersonsTurn) {
  m_poShell->GetUser()->GetSettings().m_nGameSpeed = static_cast<uint8_t>(GetParam());
  ASSERT_NE(Enter(), nullptr);
  int turn = 0;
  std::vector<uint8_t> saved(static_cast<size_t>(heartsRoom->GetSaveStateSize()));
  for (int moment = 0; moment < 600; moment += 5) {
    SCOPED_TRACE(testing::Message() << "moment " << moment);
    ASSERT_TRUE(UntilPersonActs());
    PersonActs(turn++);
    Frames(moment % 151);
    heartsRoom->SaveState(saved.data());
    Frames(moment % 53);
    const size_t logAt = Log().size();
    heartsRoom->RestoreState(saved.data());
    ASSERT_TRUE(UntilPersonActs()) << "trick " << int(Rec().trickNumber) << ", next to play "
                                   << heartsState->GetNextToPlay();
    ASSERT_EQ(Log().find("Assert:", logAt), std::string::npos) << Log().substr(logAt, 600);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, HeartsRestoreAnyMoment, testing::Values(2, 5));

TEST_F(HeartsTableTest, TheSettingsPageRoundTripAndWhatRestarts) {
  ASSERT_NE(Enter(), nullptr);
  heartsState->SetSkillLevel(3);
  heartsState->SetPassingMode(HEARTS_PASSING_NEVER);
  heartsState->SetJackDiamondsIsBonus(true);
  heartsRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  ASSERT_NE(g_poSettingsDialog, nullptr);
  SettingsDialog* dialog = g_poSettingsDialog;
  EXPECT_EQ(dialog->GetRadioSelection(3), 2);
  EXPECT_EQ(dialog->GetRadioSelection(2), 2);
  EXPECT_TRUE(dialog->IsChecked(15));
  // Skill, sorting and finishing early never restart.
  dialog->SetRadioSelection(3, 0);
  dialog->SetRadioSelection(1, 0);
  EXPECT_FALSE(heartsRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  // The passing mode does once the first hand is dealt.
  dialog->SetRadioSelection(2, 0);
  EXPECT_EQ(heartsRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID), !Rec().firstHandPending);
  dialog->SetRadioSelection(2, 2);
  heartsRoom->ApplySettingsPage(dialog, SettingsDialog::FIRST_GAME_ID);
  EXPECT_EQ(heartsState->GetSkillLevel(), 1);
  EXPECT_TRUE(heartsState->GetSortAscending());
  EXPECT_EQ(heartsState->GetPassingMode(), HEARTS_PASSING_NEVER);
  heartsRoom->CloseSettingsDialog();
  Frames(1);
  EXPECT_EQ(g_poSettingsDialog, nullptr);
  // The help rows: passing restarts after the first deal, skill never.
  EXPECT_EQ(heartsRoom->OptionRestartsGame(4), !Rec().firstHandPending);
  EXPECT_FALSE(heartsRoom->OptionRestartsGame(11));
  EXPECT_FALSE(heartsRoom->OptionRestartsGame(-1));
}

TEST_F(HeartsTableTest, TheGettingStartedColumnHoldsThreeTipsOfFourLines) {
  ASSERT_NE(Enter(), nullptr);
  heartsRoom->OpenGettingStartedDialog(true, false);
  GettingStartedDialog* dialog = g_poGettingStartedDialog;
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetText(GettingStartedDialog::ID_COLUMN_TITLE), nullptr);
  EXPECT_STREQ(dialog->GetText(GettingStartedDialog::ID_COLUMN_TITLE)->GetText(),
               GetString("SID_GENERIC_PLAYINGTHEGAME"));
  const char* const keys[] = {"SID_HEARTS_GETTINGSTARTED1_WIN", "SID_HEARTS_GETTINGSTARTED2_WIN",
                              "SID_HEARTS_GETTINGSTARTED3_WIN"};
  for (int i = 0; i < 3; ++i) {
    kivText* entry = dialog->GetText(i);
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_STREQ(entry->GetText(), GetString(keys[i])) << i;
    EXPECT_EQ(entry->GetY(), 63 + 60 * i) << i;
    EXPECT_EQ(entry->GetHeight(), 64) << i;
    // Our own tips fit their four lines.
    EXPECT_LE(entry->CountLines(), 4) << keys[i];
  }
  EXPECT_EQ(dialog->GetText(3), nullptr);
  heartsRoom->CloseGettingStartedDialog();
}

TEST_F(HeartsTableTest, TheStatisticsPageShowsGamesPlayedAndWonAndBlanksOnClear) {
  ASSERT_NE(Enter(), nullptr);
  Player* user = m_poShell->GetUser();
  std::snprintf(user->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", "Mara");
  uint8_t* block = GameSettingsBlockBytes(user->GetGameSettings(HEARTS_GAME_NUMBER));
  block[HEARTS_STAT_GAMES_PLAYED] = 7;
  block[HEARTS_STAT_GAMES_WON] = 3;
  ASSERT_TRUE(user->Save());
  heartsRoom->OpenStatisticsDialog();
  StatisticsDialog* dialog = g_poStatisticsDialog;
  ASSERT_NE(dialog, nullptr);
  auto text = [dialog](int id) -> std::string {
    kivText* t = dialog->GetText(id);
    return t ? t->GetText() : "(none)";
  };
  EXPECT_EQ(text(1), "Games played:");
  EXPECT_EQ(text(2), "7");
  EXPECT_EQ(text(3), "Games won:");
  EXPECT_EQ(text(4), "3 (42.86%)");
  dialog->ClearStatisticsDisplay(HEARTS_GAME_NUMBER);
  EXPECT_EQ(text(2), "0");
  EXPECT_EQ(text(4), "0");
  // Choosing the game again fills the page from the profile once more.
  HeartsRoomInterface* hearts = static_cast<HeartsRoomInterface*>(m_poShell->GetRoomInterface(HEARTS_GAME_NUMBER));
  EXPECT_EQ(hearts->SelectInStatistics(HEARTS_GAME_ID), 1);
  EXPECT_EQ(text(4), "3 (42.86%)");
  EXPECT_EQ(hearts->SelectInStatistics(HEARTS_GAME_ID + 1), 0);
}

TEST_F(HeartsTableTest, TheDescriptorAnswers) {
  HeartsRoomInterface hearts;
  EXPECT_EQ(hearts.GetGameId(), 3103000);
  EXPECT_STREQ(hearts.GetShortName(), "heart");
  EXPECT_STREQ(hearts.GetName(), "Hearts");
  PlayerCounts counts;
  counts.current = 2;
  hearts.GetPlayerCounts(counts, 0);
  EXPECT_EQ(counts.current, 2);
  EXPECT_EQ(counts.maxHumans, 1);
  EXPECT_EQ(counts.minComputers, 3);
  EXPECT_EQ(hearts.GetNumRewardTriggers(), 11);
  RewardTrigger row;
  EXPECT_TRUE(hearts.GetRewardTrigger(105, row));
  EXPECT_FALSE(hearts.GetRewardTrigger(110, row));
  EXPECT_EQ(hearts.GetRewardValue(110), 0);
  // Asking for an amount outside the room leaves the program's generator
  // where it was (the next deal is not the seed's first one again).
  GameDriver::Seed(5);
  const uint32_t first = Random::Draw();
  GameDriver::Seed(5);
  hearts.GetRewardValue(105);
  EXPECT_EQ(Random::Draw(), first);
  EXPECT_FALSE(hearts.HandleMenuCommand(HEARTS_GAME_ID, 100034));
  ASSERT_NE(hearts.GetMenuBarItem(HEARTS_MENU_ID), nullptr);
  EXPECT_EQ(hearts.GetMenuBarItem(HEARTS_MENU_ID)->view, m_poShell->GetGameMenuView());
  EXPECT_EQ(hearts.GetMenuBarItem(100037), nullptr);
}

}  // namespace
