// The War table in the real card-games shell with the program's own data:
// the descriptor, the columns of the table, the person's click on the hand
// pile, each card's animation on the test clock (an ordinary battle, a close
// call's near miss, a war's destroying shot, the helicopter and the new
// unit), the end of a game, saved games and the options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/war/room/wardisplay.h"
#include "Card/war/room/warroom.h"
#include "Card/war/room/warroominterface.h"
#include "Card/war/room/warshellhooks.h"
#include "Card/war/wargame.h"
#include "Card/war/warstate.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivtext.h"
#include "shell/character.h"
#include "shell/gamesaver.h"
#include "shell/gamesettings.h"
#include "shell/plaque.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "tests/card/cardtabletesting.h"
#include "tests/card/gettingstartedtesting.h"

namespace {

// South wins the first battle, the second is a tie of sevens (three cards
// each face down), and South's queen wins the war and North's last card.
const char* const kShortHands = "WarSouthHand=KH 7C 2D 3D 4D QH\r\nWarNorthHand=9D 7S 2S 3S 4S 8S\r\n";

TEST(WarDescriptor, NamesSeatsMenuAndRewardsByWarsToWin) {
  WarRoomInterface game;
  EXPECT_EQ(game.GetGameId(), 3109000);
  EXPECT_STREQ(game.GetShortName(), "war");
  EXPECT_EQ(game.GetSizeOfGameSettings(), 24);
  PlayerCounts counts;
  game.GetPlayerCounts(counts, 0);
  EXPECT_EQ(counts.minPlayers, 2);
  EXPECT_EQ(counts.maxHumans, 2);
  EXPECT_EQ(counts.maxComputers, 1);
  EXPECT_EQ(game.GetNumRewardTriggers(), 7);
  const MenuItemRecord* items = game.GetMenuItems();
  EXPECT_EQ(items[0].commandId, 3109002);
  EXPECT_EQ(items[0].shortcut, ' ');
  EXPECT_EQ(game.GetMenuDefinitions()[0].menuId, 3109001);
  EXPECT_EQ(game.GetKidsNumber(0, 0), 524);
  EXPECT_EQ(game.GetKidsTableRow(5), 365);
  EXPECT_EQ(game.GetKidsTableRow(6), 0);
  // The game's win pays by the wars to win; a count the options do not
  // offer pays as the default six.
  struct Case {
    int trigger, wars, amount;
  } cases[] = {{281, 3, 150}, {281, 6, 300}, {281, 9, 450}, {281, 0, 750}, {281, 7, 300},
               {281, -3, 300}, {286, 3, 700}, {287, 0, 200}, {280, 6, 0}};
  for (const Case& c : cases) EXPECT_EQ(WarRewardValue(c.trigger, c.wars), c.amount) << c.trigger << " " << c.wars;
}

TEST(WarLayout, ColumnsLeaveAGapAfterEveryFourthFromTheSecond) {
  const int expected[] = {149, 169, 189, 209, 229, 259, 279, 299, 319, 349};
  for (int c = 0; c < 10; ++c) EXPECT_EQ(WarGetTableX(c), expected[c]) << c;
  EXPECT_EQ(WarGetAimCel(WAR_SOUTH, -2), 17);
  EXPECT_EQ(WarGetAimCel(WAR_NORTH, -2), 9);
  EXPECT_EQ(WarGetAimCel(WAR_NORTH, 0), 1);
}

class WarTableTest : public cardtabletest::CardTableWorld {
 protected:
  WarRoom* Open(const std::string& ini = kShortHands, int speed = 0, bool winAnimation = false) {
    m_poRoom = OpenTable<WarRoom>(WAR_GAME_INDEX, new WarRoomInterface, WAR_GAME_ID, ini, speed, winAnimation);
    return m_poRoom;
  }

  WarState& State() { return *m_poRoom->GetState(); }
  WarGame& Game() { return *m_poRoom->GetGame(); }
  WarDisplay& Table() { return *m_poRoom->GetDisplay(); }
  WarPlayerDisplay& Seat(int seat) { return *Table().GetPlayer(seat); }
  bool Busy() { return m_poRoom->IsScriptBusy(); }
  bool UntilSouthCanClick(int maxFrames = 3000) {
    return m_oDriver.RunUntil([this] { return Game().CanClick(WAR_SOUTH); }, maxFrames);
  }
  // A click on South's hand pile, as the pointer gives it.
  void ClickSouthPile() {
    CardDisplay* top = Seat(WAR_SOUTH).GetPile()->GetCardDisplay(0);
    m_oDriver.ClickFeature(top, 10, 10);
  }
  // Frames until the card's animation is over.
  int FramesUntilStill(int maxFrames = 3000) {
    int frames = 0;
    while (Busy() && frames < maxFrames) {
      m_oDriver.Frame();
      ++frames;
    }
    return frames;
  }
  int PlaqueNumber(int seat) {
    Plaque* plaque = m_poShell->GetCharacter(seat)->GetPlaque();
    return std::stoi(plaque->GetScoreText()->GetText());
  }

  WarRoom* m_poRoom = nullptr;
};

TEST_F(WarTableTest, NorthTurnsUpItsCardAndAClickOnSouthsPilePlaysAnOrdinaryBattle) {
  ASSERT_NE(Open(kShortHands, 3), nullptr);
  ASSERT_TRUE(UntilSouthCanClick());
  // North's nine lies in the first column of its row; the piles and
  // plaques count the hands.
  EXPECT_TRUE(Seat(WAR_NORTH).GetCard(0)->IsShown());
  EXPECT_EQ(Seat(WAR_NORTH).GetCard(0)->GetCard(), MakeCard(9, DIAMONDS));
  EXPECT_EQ(Seat(WAR_NORTH).GetCard(0)->GetX(), 149);
  EXPECT_EQ(Seat(WAR_NORTH).GetCard(0)->GetY(), 174);
  EXPECT_EQ(Seat(WAR_SOUTH).GetPile()->GetVisibleCount(), 6);
  EXPECT_EQ(PlaqueNumber(WAR_NORTH), 5);
  EXPECT_FALSE(Seat(WAR_NORTH).GetPile()->CanClick());
  const int cel = Seat(WAR_NORTH).GetUnit(0)->GetCel();
  ClickSouthPile();
  ASSERT_TRUE(Busy());
  EXPECT_FALSE(Game().CanClick(WAR_SOUTH)) << "no second card while the first moves";
  // The king beats the nine by four: the two cards lie still for
  // max(30, speed x 10) ticks, nothing fires, then they sweep to South.
  bool fired = false;
  int frames = 0;
  while (Busy() && frames < 600) {
    m_oDriver.Frame();
    ++frames;
    fired = fired || Table().GetExplosion()->IsShown() || Seat(WAR_SOUTH).GetUnit(0)->GetCel() != 1;
  }
  EXPECT_FALSE(fired);
  EXPECT_GE(frames, 30);
  EXPECT_EQ(Seat(WAR_NORTH).GetUnit(0)->GetCel(), cel);
  EXPECT_EQ(Seat(WAR_SOUTH).GetPile()->GetVisibleCount(), 7);
  EXPECT_EQ(PlaqueNumber(WAR_SOUTH), 7);
  EXPECT_EQ(Seat(WAR_SOUTH).CountShown() + Seat(WAR_NORTH).CountShown(), 0);
}

TEST_F(WarTableTest, AWarLaysThreeFaceDownCardsAndItsDecidingBattleDestroysAUnit) {
  ASSERT_NE(Open(kShortHands, 0, true), nullptr);
  ASSERT_TRUE(UntilSouthCanClick());
  ClickSouthPile();
  ASSERT_TRUE(UntilSouthCanClick());
  // The tie: each side's row reads face up, then three face down.
  ClickSouthPile();
  FramesUntilStill();
  ASSERT_TRUE(UntilSouthCanClick());
  for (int seat : {WAR_SOUTH, WAR_NORTH}) {
    WarPlayerDisplay& row = Seat(seat);
    EXPECT_FALSE(row.GetCard(0)->IsFaceDown());
    for (int k = 1; k <= 3; ++k) {
      EXPECT_TRUE(row.GetCard(k)->IsShown());
      EXPECT_TRUE(row.GetCard(k)->IsFaceDown());
      EXPECT_EQ(row.GetCard(k)->GetX(), WarGetTableX(k));
    }
    EXPECT_FALSE(row.GetCard(4)->IsShown() && row.GetCard(4)->IsFaceDown());
  }
  EXPECT_EQ(Seat(WAR_SOUTH).GetCard(1)->GetCard(), MakeCard(2, DIAMONDS));
  // The queen decides: the war's blast on the unit destroys it at cel 6.
  const size_t mark = Mark();
  ClickSouthPile();
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Table().GetExplosion()->IsShown(); }, 600));
  EXPECT_EQ(Table().GetExplosion()->GetView(), WAR_WAR_EXPLOSION_VIEW);
  int destroyedAt = -1;
  for (int frame = 0; frame < 100 && destroyedAt < 0; ++frame) {
    m_oDriver.Frame();
    for (int u = 0; u < WAR_UNITS; ++u)
      if (State().live.seats[WAR_NORTH].unitDestroyed[u]) destroyedAt = Table().GetExplosion()->GetCel();
  }
  EXPECT_EQ(destroyedAt, 6);
  EXPECT_EQ(SoundsSince(mark, WAR_SOUND_FIRE), 1);
  EXPECT_EQ(SoundsSince(mark, WAR_SOUND_EXPLOSION), 1);
  FramesUntilStill();
  // North had no card left: South has won, and the helicopter played its
  // sound of a person's win.
  EXPECT_EQ(SoundsSince(mark, 4032), 1);
}

TEST_F(WarTableTest, ACloseCallFiresNearTheTargetAndSparesIt) {
  ASSERT_NE(Open("WarSouthHand=QH 5C\r\nWarNorthHand=10D 6S\r\n", 0, true), nullptr);
  ASSERT_TRUE(UntilSouthCanClick());
  ClickSouthPile();
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Table().GetExplosion()->IsShown(); }, 600));
  const int32_t view = Table().GetExplosion()->GetView();
  EXPECT_TRUE(view == 2388 || view == 2389) << view;
  kivActor* explosion = Table().GetExplosion();
  const int middleY = explosion->GetY() + explosion->GetHeight() / 2;
  EXPECT_GE(middleY, 204);
  EXPECT_LT(middleY, 224);
  FramesUntilStill();
  for (uint8_t destroyed : State().live.seats[WAR_NORTH].unitDestroyed) EXPECT_EQ(destroyed, 0);
}

// Wars to win 3 with the helicopter off: a lost war's unit stays destroyed
// and no helicopter flies; with 6 it is driven in again. Each count opens
// its table in a fresh world, as a player's first game of War does.
class WarTableWarsTest : public WarTableTest, public ::testing::WithParamInterface<int> {};

TEST_P(WarTableWarsTest, ADestroyedUnitIsReplacedUnlessThreeWarsWin) {
  const int wars = GetParam();
  ASSERT_NE(Open("WarSouthHand=7C 2D 3D 4D QH 2C 3C\r\nWarNorthHand=7S 2S 3S 4S 8S 4C 5C\r\n", 0, true), nullptr);
  State().SetWarsToWin(wars);
  State().SetHelicopterOn(false);
  ASSERT_TRUE(UntilSouthCanClick());
  ClickSouthPile();
  ASSERT_TRUE(UntilSouthCanClick());
  const size_t mark = Mark();
  ClickSouthPile();
  FramesUntilStill();
  int destroyed = 0;
  for (uint8_t d : State().live.seats[WAR_NORTH].unitDestroyed) destroyed += d;
  EXPECT_EQ(destroyed, wars == 3 ? 1 : 0);
  EXPECT_EQ(SoundsSince(mark, WAR_SOUND_NEW_UNIT), wars == 3 ? 0 : 1);
  for (int sound : {4035, 4063}) EXPECT_EQ(SoundsSince(mark, sound), 0) << "no helicopter";
}
INSTANTIATE_TEST_SUITE_P(WarsToWin, WarTableWarsTest, ::testing::Values(3, 6));

TEST_F(WarTableTest, TheSpaceBarPlaysSouthsCard) {
  ASSERT_NE(Open(kShortHands, 0), nullptr);
  ASSERT_TRUE(UntilSouthCanClick());
  m_oDriver.SendAt(EVT_KEY_PRESS, 400, 300, ' ');
  EXPECT_TRUE(Busy());
  // The king took the nine at once; the table shows it.
  EXPECT_EQ(State().CountCards(WAR_SOUTH, WAR_PILE_HAND), 7);
}

TEST_F(WarTableTest, BelowSpeedOneCardsJumpToTheirPlaces) {
  ASSERT_NE(Open(kShortHands, 0), nullptr);
  ASSERT_TRUE(UntilSouthCanClick());
  ClickSouthPile();
  m_oDriver.Frame();
  WarCardDisplay* king = Seat(WAR_SOUTH).GetCard(0);
  EXPECT_TRUE(king->IsShown());
  EXPECT_EQ(king->GetX(), 149);
  EXPECT_EQ(king->GetY(), 294);
}

TEST_F(WarTableTest, TheEndOfAGameCountsItShowsTheBoxAndDealsAgain) {
  ASSERT_NE(Open(kShortHands, 0), nullptr);
  for (int battle = 0; battle < 3; ++battle) {
    ASSERT_TRUE(UntilSouthCanClick()) << battle;
    ClickSouthPile();
    FramesUntilStill();
  }
  const int deals = State().live.dealCount;
  const size_t boxes = host::Headless().ShownBoxes().size();
  ASSERT_TRUE(m_oDriver.RunUntil([boxes] { return host::Headless().ShownBoxes().size() > boxes; }, 600));
  EXPECT_NE(host::Headless().ShownBoxes().back().text.find(m_poShell->GetPlayerName(WAR_SOUTH)), std::string::npos);
  WarSettings stored;
  ASSERT_TRUE(ReadGameSettingsRecord(m_poShell->GetUser()->GetGameSettings(WAR_GAME_INDEX), WAR_SETTINGS_SIZE, stored));
  EXPECT_EQ(stored.gamesPlayed, 1);
  EXPECT_EQ(stored.gamesWon, 1);
  ASSERT_TRUE(UntilSouthCanClick());
  EXPECT_EQ(State().live.dealCount, deals + 1);
  EXPECT_EQ(State().CountCards(WAR_SOUTH, WAR_PILE_HAND), 6);
}

// A second person sits at North: the table waits for North's click on
// North's pile, and North's plaque is the turn's (it blinks, lit) while
// South's pile takes no click.
TEST_F(WarTableTest, ASecondPersonAtNorthIsTheTurnsPlayerAndPlaysByTheirPile) {
  ASSERT_NE(Open(kShortHands, 0), nullptr);
  m_poShell->GetPlayer(WAR_NORTH)->Init(WAR_NORTH, PLAYER_PORTRAIT);
  m_poShell->GetPlayer(WAR_NORTH)->CreateCharacter(-1, nullptr, true, true, true);
  m_poRoom->NewGame(true);
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Game().CanClick(WAR_NORTH); }, 3000));
  EXPECT_FALSE(Game().CanClick(WAR_SOUTH));
  Character* north = m_poShell->GetCharacter(WAR_NORTH);
  ASSERT_NE(north, nullptr);
  EXPECT_EQ(m_poRoom->GetTurnCharacter(), north);
  int changes = 0;
  bool lit = north->GetPlaque()->IsBlinkOn();
  for (int frame = 0; frame < 120; ++frame) {
    m_oDriver.Frame();
    if (north->GetPlaque()->IsBlinkOn() != lit) ++changes;
    lit = north->GetPlaque()->IsBlinkOn();
  }
  EXPECT_GE(changes, 2) << "North's plaque blinks";
  EXPECT_EQ(Table().GetHelpId(Seat(WAR_NORTH).GetPile()), WAR_HELP_OWN_PILE);
  CardDisplay* top = Seat(WAR_NORTH).GetPile()->GetCardDisplay(0);
  m_oDriver.ClickFeature(top, 10, 10);
  EXPECT_TRUE(Busy()) << "North's card goes to the table";
}

// The game over box answers Enter, not the space bar that plays the cards:
// a player pressing space through the last battle sees the result.
TEST_F(WarTableTest, TheSpaceBarDoesNotAnswerTheGameOverBox) {
  m_bRealWindow = true;
  ASSERT_NE(Open(kShortHands, 0), nullptr);
  const struct {
    char key;
    int result;
  } cases[] = {{' ', 99}, {'\r', host::IDR_OK}};
  for (const auto& c : cases) {
    host::Headless().QueueMessage(host::Message{host::WM_CHAR, static_cast<unsigned char>(c.key), 1});
    host::Headless().QueueMessage(host::Message{host::WM_CHAR, static_cast<unsigned char>(c.key), 1});
    // Once the queue runs dry the host answers 99: the keys left it waiting.
    host::Headless().QueueMessageBoxAnswer(99);
    WarGameOverBox box;
    box.DoModal("Game Over!", "South wins", host::MBS_OK, -1);
    EXPECT_EQ(box.GetResult(), c.result) << static_cast<int>(c.key);
    host::Headless().ClearRecords();
  }
}

// A real deal: the development hands make no sound record.
TEST_F(WarTableTest, ASaveDuringTheCardRestoresThePositionBeforeItAndADamagedOneIsRefused) {
  ASSERT_NE(Open("", 3), nullptr);
  ASSERT_TRUE(UntilSouthCanClick());
  std::vector<uint8_t> before(WarStateData::SIZE);
  m_poRoom->SaveState(before.data());
  ClickSouthPile();
  ASSERT_TRUE(Busy());
  std::vector<uint8_t> during(WarStateData::SIZE);
  m_poRoom->SaveState(during.data());
  EXPECT_EQ(during, before);
  FramesUntilStill();
  m_poRoom->RestoreState(during.data());
  ASSERT_TRUE(UntilSouthCanClick());
  EXPECT_EQ(State().CountCards(WAR_SOUTH, WAR_PILE_HAND), 26);
  EXPECT_TRUE(Seat(WAR_NORTH).GetCard(0)->IsShown());

  SavedGame game;
  game.state.assign(during.begin(), during.end());
  EXPECT_TRUE(m_poRoom->IsSavedGameSound(game));
  std::vector<uint8_t> damaged = during;
  damaged[16] = 0x30;  // South's top card: a rank no deck has
  game.state.assign(damaged.begin(), damaged.end());
  EXPECT_FALSE(m_poRoom->IsSavedGameSound(game));
  const size_t boxes = host::Headless().ShownBoxes().size();
  RecordStream live;
  State().live.Sync(live);
  m_poRoom->RestoreState(damaged.data());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  RecordStream after;
  State().live.Sync(after);
  EXPECT_EQ(after.Bytes(), live.Bytes());
}

TEST_F(WarTableTest, WarsToWinRestartsOnlyAfterTheFirstBattleAndTheHelicopterNever) {
  ASSERT_NE(Open("", 0), nullptr);
  ASSERT_TRUE(UntilSouthCanClick());
  // Rows 0-3 are the wars to win, row 4 the helicopter.
  EXPECT_FALSE(m_poRoom->OptionRestartsGame(0));
  ClickSouthPile();
  FramesUntilStill();
  for (int row = 0; row < 4; ++row) EXPECT_TRUE(m_poRoom->OptionRestartsGame(row)) << row;
  EXPECT_FALSE(m_poRoom->OptionRestartsGame(4));
}

TEST_F(WarTableTest, TheOptionsPageStoresBothOptionsAndAsksARestartOnlyForWarsToWin) {
  ASSERT_NE(Open("", 0), nullptr);
  ASSERT_TRUE(UntilSouthCanClick());
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  SettingsDialog* dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetRadioSelection(1), 1) << "six wars";
  EXPECT_TRUE(dialog->IsChecked(3));
  dialog->SetRadioSelection(1, 0);
  EXPECT_FALSE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID)) << "before the first battle";
  // (The page is modal: the card is played as its click would play it.)
  ASSERT_TRUE(Game().ClickHand(WAR_SOUTH));
  EXPECT_TRUE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  dialog->SetRadioSelection(1, 1);
  dialog->GetCheckBox(SettingsDialog::GetControlId(3, -1))->Uncheck();
  EXPECT_FALSE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID)) << "the helicopter never";
  dialog->SetRadioSelection(1, 3);
  m_poRoom->ApplySettingsPage(dialog, SettingsDialog::FIRST_GAME_ID);
  m_poRoom->CloseSettingsDialog();
  WarSettings stored;
  ASSERT_TRUE(ReadGameSettingsRecord(m_poShell->GetUser()->GetGameSettings(WAR_GAME_INDEX), WAR_SETTINGS_SIZE, stored));
  EXPECT_EQ(stored.warsToWin, 0);
  EXPECT_EQ(stored.helicopterOn, 0);
}

TEST_F(WarTableTest, TheGettingStartedColumnTellsHowToPlayACard) {
  gettingstartedtest::ExpectTips(Open(), {"SID_WAR_GETTINGSTARTED1_WIN"});
}

TEST_F(WarTableTest, HelpNamesThePersonsPileCardsAndUnits) {
  ASSERT_NE(Open(kShortHands, 0), nullptr);
  ASSERT_TRUE(UntilSouthCanClick());
  EXPECT_EQ(Table().GetHelpId(Seat(WAR_SOUTH).GetPile()), WAR_HELP_OWN_PILE);
  EXPECT_EQ(Table().GetHelpId(Seat(WAR_NORTH).GetPile()), WAR_HELP_OTHER_PILE);
  EXPECT_EQ(Table().GetHelpId(Seat(WAR_NORTH).GetCard(0)), 0);
  EXPECT_EQ(Table().GetHelpId(Seat(WAR_SOUTH).GetUnit(1)), WAR_HELP_OWN_UNIT);
  EXPECT_EQ(Table().GetHelpId(Seat(WAR_NORTH).GetUnit(1)), WAR_HELP_OTHER_UNIT);
}

// The room's hover help carries a second id for a destroyed unit: the
// person's own, or the opponent's; a unit still standing and anything else
// give none.
TEST_F(WarTableTest, ADestroyedUnitsHelpHasItsSecondId) {
  ASSERT_NE(Open(kShortHands, 0), nullptr);
  ASSERT_TRUE(UntilSouthCanClick());
  State().live.seats[WAR_SOUTH].unitDestroyed[1] = 1;
  State().live.seats[WAR_NORTH].unitDestroyed[2] = 1;
  struct Case {
    kivFeature* feature;
    int first, second;
  };
  const Case cases[] = {
      {Seat(WAR_SOUTH).GetUnit(1), WAR_HELP_OWN_UNIT, WAR_HELP_OWN_UNIT_DESTROYED},
      {Seat(WAR_NORTH).GetUnit(2), WAR_HELP_OTHER_UNIT, WAR_HELP_OTHER_UNIT_DESTROYED},
      {Seat(WAR_SOUTH).GetUnit(2), WAR_HELP_OWN_UNIT, 0},
      {Seat(WAR_NORTH).GetUnit(1), WAR_HELP_OTHER_UNIT, 0},
      {Seat(WAR_SOUTH).GetPile(), WAR_HELP_OWN_PILE, 0},
  };
  for (const Case& c : cases) {
    int second = -1;
    EXPECT_EQ(m_poRoom->GetHintValue(c.feature, &second, 0), c.first);
    EXPECT_EQ(second, c.second) << c.first;
  }
  EXPECT_EQ(WAR_HELP_OWN_UNIT_DESTROYED, 1000357);
  EXPECT_EQ(WAR_HELP_OTHER_UNIT_DESTROYED, 1000359);
}

}  // namespace
