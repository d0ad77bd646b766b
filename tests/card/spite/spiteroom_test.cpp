// The Spite and Malice room in the shell's small test tables, driven on the
// test clock: the deal, the table's pictures as the piles stand (stack
// offsets, hands without gaps, seat 1 face down, the fourth stack hidden
// with three, a king shown as the card it stands for, expand buttons and
// their spread), the person's drops and right presses through the card
// pictures, the reward amounts, and a saved game coming back (a damaged one
// is refused and changes nothing).
#include <vector>

#include "Card/spite/room/spitedisplay.h"
#include "Card/spite/room/spiteroom.h"
#include "Card/spite/room/spiteroominterface.h"
#include "Card/spite/spitegame.h"
#include "Card/spite/spitestate.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "kivlib/kivcheckbox.h"
#include "tests/shell/roomtesting.h"
#include "tests/support/cardnotation.h"

namespace {
namespace spiteroom_test {

using namespace roomtest;

constexpr int HAND0 = 11, HOLD0 = 16, PAYOFF0 = 20, HAND1 = 1, HOLD1 = 6, PAYOFF1 = 10;
constexpr int C1 = 21, C4 = 24, STOCK = 0;

class SpiteGameEntry : public CommandGame {
 public:
  SpiteGameEntry() : CommandGame(nullptr, "spite") {}
  kivRoom* CreateRoom() override { return new SpiteRoom; }
  int32_t GetDefaultNumPlayers() override { return 2; }
  int32_t GetMaxPlayers() override { return 2; }
  int32_t GetSizeOfGameSettings() override { return SPITE_SETTINGS_SIZE; }
  // The person and one computer.
  void GetPlayerCounts(PlayerCounts& counts, int) override {
    counts = PlayerCounts();
    counts.current = 2;
    counts.minPlayers = counts.maxPlayers = 2;
    counts.minHumans = counts.maxHumans = 1;
    counts.minComputers = counts.maxComputers = 1;
  }
};

class SpiteRoomTest : public RoomTest {
 protected:
  // At the game speed given: the deal flies only above 4.
  SpiteRoom* Enter(int speed = 3) {
    for (int game = 0; game < SPITE_GAME_NUMBER; ++game) AddGame();
    m_poShell->games.push_back(new SpiteGameEntry);
    StartShell();
    EnterGame(SPITE_GAME_NUMBER);
    auto* room = dynamic_cast<SpiteRoom*>(g_poCurRoom);
    if (!room) return nullptr;
    room->CloseGettingStartedDialog();
    if (speed != 3) {
      // The profile's speed, then a new match dealt at it.
      m_poShell->GetUser()->GetSettings().m_nGameSpeed = static_cast<uint8_t>(speed);
      room->NewGame(true);
    }
    return room;
  }
  // Frames until the person is to move with nothing running.
  bool UntilPersonMoves(SpiteRoom* room) {
    return m_oDriver.RunUntil(
        [room] {
          SpiteState& state = *room->GetState();
          return !state.IsDealNeeded() && state.block.currentSeat == 0 && !room->IsScriptBusy() &&
                 room->GetDisplay()->CanPlay(HAND0);
        },
        6000);
  }
  void Put(SpiteRoom* room, int pile, const char* cards) {
    SpitePile& p = room->GetState()->GetPile(pile);
    p.Clear();
    for (CardCode card : cardtest::Cards(cards)) p.Add(card);
  }
};

TEST_F(SpiteRoomTest, TheDealShowsBacksOnThePayoffPilesUntilBothHoldTwenty) {
  SpiteRoom* room = Enter(5);
  ASSERT_NE(room, nullptr);
  SpiteState& state = *room->GetState();
  SpiteDisplay& display = *room->GetDisplay();
  bool midDealSeen = false;
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        const int n = state.CountPileCards(PAYOFF0);
        if (n > 0 && n < SPITE_PAYOFF_SIZE && room->IsScriptBusy()) {
          midDealSeen = true;
          SpiteCardDisplay* top = display.GetPile(PAYOFF0).TopPicture();
          EXPECT_TRUE(top && top->IsFaceDown()) << n << " payoff cards";
        }
        return state.CountPileCards(SPITE_PILE_STOCK) == 54;
      },
      6000));
  EXPECT_TRUE(midDealSeen) << "the deal is animated at the test shell's speed";
  ASSERT_TRUE(UntilPersonMoves(room));
  EXPECT_FALSE(display.GetPile(PAYOFF0).TopPicture()->IsFaceDown());
  EXPECT_FALSE(display.GetPile(PAYOFF1).TopPicture()->IsFaceDown());
  EXPECT_EQ(std::string(display.GetPile(PAYOFF0).count->GetText()), "20");
  // A new game in the middle of the deal, dealt at once at speed 3: its
  // tops show all the same.
  room->NewGame(true);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.CountPileCards(PAYOFF1) == 5; }, 6000));
  m_poShell->GetUser()->GetSettings().m_nGameSpeed = 3;
  room->NewGame(true);
  ASSERT_TRUE(UntilPersonMoves(room));
  EXPECT_FALSE(display.GetPile(PAYOFF0).TopPicture()->IsFaceDown());
  EXPECT_EQ(state.CountPileCards(PAYOFF0) + state.CountPileCards(SPITE_PILE_STOCK), 74);
}

TEST_F(SpiteRoomTest, TheTableIsDrawnFromThePiles) {
  SpiteRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(UntilPersonMoves(room));
  SpiteState& state = *room->GetState();
  SpiteDisplay& display = *room->GetDisplay();
  // The stock: its top picture at the sum of the offsets.
  SpiteCardDisplay* top = display.GetPile(STOCK).TopPicture();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetX(), 170 + SpiteDisplay::GetStackOffsetX(54));
  EXPECT_EQ(top->GetY(), 220 + SpiteDisplay::GetStackOffsetY(54));
  // The count badges hang under their piles; the person's payoff count, at
  // the window's foot, ends above the menu bar and below its pile.
  SpitePileDisplay& theirs = display.GetPile(SpitePayoffPile(1));
  SpitePileDisplay& mine = display.GetPile(SpitePayoffPile(0));
  ASSERT_TRUE(theirs.badge && mine.badge && mine.count && mine.outline);
  EXPECT_EQ(theirs.badge->GetY(), 20 + 137);
  const int barTop = GetShell()->GetMenuBarPosition().y;
  EXPECT_LE(mine.badge->GetY() + mine.badge->GetHeight(), barTop);
  EXPECT_LE(mine.count->GetY() + mine.count->GetHeight(), barTop);
  EXPECT_GE(mine.badge->GetY(), mine.outline->GetY() + mine.outline->GetHeight());
  // A hand with an empty slot closes up; seat 1's hand is face down.
  Put(room, HAND0 + 1, "");
  Put(room, HAND1 + 2, "");
  display.Refresh();
  for (int seat = 0; seat < 2; ++seat) {
    int shown = 0;
    for (int slot = 1; slot <= 5; ++slot) {
      SpiteCardDisplay* card = display.GetPile(SpiteHandPile(seat, slot)).cards[0];
      if (state.CountPileCards(SpiteHandPile(seat, slot)) == 0) {
        EXPECT_FALSE(card->IsShown());
        continue;
      }
      EXPECT_EQ(card->GetX(), 105 + 20 * shown) << seat << " " << slot;
      EXPECT_EQ(card->GetY(), seat == 0 ? 395 : 10);
      EXPECT_EQ(card->IsFaceDown(), seat == 1);
      ++shown;
    }
    EXPECT_EQ(shown, 4);
  }
  // A king on a stack of three shows as a 3 of its suit; with three stacks
  // the fourth is never drawn.
  Put(room, C1, "aC 2C KS");
  Put(room, C4, "aD");
  state.GetSettings().centerStacks = 3;
  display.Refresh();
  EXPECT_TRUE(display.GetKingCard(0)->IsShown());
  EXPECT_EQ(display.GetKingCard(0)->GetCard(), MakeCard(3, SPADES));
  EXPECT_TRUE(display.GetKingView(0)->IsShown());
  EXPECT_FALSE(display.GetPile(C4).cards[0]->IsShown());
  EXPECT_FALSE(display.GetPile(C4).outline->IsShown());
  // An expand button shows over two or more cards; held, the pile spreads
  // in rows of five.
  Put(room, HOLD0, "2H");
  display.Refresh();
  EXPECT_FALSE(display.GetExpandButton(0)->IsShown());
  Put(room, HOLD0, "2H 3H 4H 5H 6H 7H 8H");
  display.Refresh();
  EXPECT_TRUE(display.GetExpandButton(0)->IsShown());
  state.GetPile(HOLD0).SetExpanded(true);
  display.Refresh();
  SpitePileDisplay& hold = display.GetPile(HOLD0);
  EXPECT_EQ(hold.cards[4]->GetX(), 405 + 80);
  EXPECT_EQ(hold.cards[5]->GetX(), 405 + 20);
  EXPECT_EQ(hold.cards[5]->GetY(), 400 + 22);
  display.CollapsePiles();
  EXPECT_FALSE(state.GetPile(HOLD0).IsExpanded());
  EXPECT_EQ(hold.cards[5]->GetY(), 400 + SpiteDisplay::GetStackOffsetY(6));
}

TEST_F(SpiteRoomTest, DropsGoToTheLargestOverlapAndIllegalOnesGoBack) {
  SpiteRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(UntilPersonMoves(room));
  SpiteState& state = *room->GetState();
  SpiteDisplay& display = *room->GetDisplay();
  SpiteCardDisplay* card = display.GetPile(HAND0).TopPicture();
  ASSERT_NE(card, nullptr);
  const int x = card->GetX(), y = card->GetY();
  const CardCode code = state.GetTopCard(HAND0);
  // Over North's holding pile: not the person's to take; the card goes back.
  card->MoveTo(405 + 5, 20 + 5);
  EXPECT_EQ(display.FindDropPile(card), HOLD1);
  card->OnDrop();
  EXPECT_EQ(state.GetTopCard(HAND0), code);
  EXPECT_EQ(card->GetX(), x);
  EXPECT_EQ(card->GetY(), y);
  // Mostly over the second holding pile, a little over the first.
  card->MoveTo(504 - 20, 400 + 10);
  EXPECT_EQ(display.FindDropPile(card), HOLD0 + 1);
  card->OnDrop();
  EXPECT_EQ(state.GetTopCard(HOLD0 + 1), code);
  EXPECT_TRUE(m_oDriver.RunUntil([&] { return state.block.currentSeat == 1; }, 600)) << "the discard ends the turn";
  ASSERT_TRUE(UntilPersonMoves(room)) << "the computer moved";
  EXPECT_EQ(state.CountHandCards(0), 5);
}

TEST_F(SpiteRoomTest, ARightPressPlaysOnTheFirstStackThatTakesTheCard) {
  SpiteRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(UntilPersonMoves(room));
  SpiteState& state = *room->GetState();
  SpiteDisplay& display = *room->GetDisplay();
  // The person's first hand card becomes an ace of the stock's (the 104
  // cards stay 104).
  const CardCode ace = MakeCard(ACELOW, HEARTS);
  for (int pile = 0; pile < SPITE_NUM_PILES; ++pile) {
    SpitePile& p = state.GetPile(pile);
    for (int i = 0; i < p.Count() && pile != HAND0; ++i)
      if (p.GetCards()[i] == ace) std::swap(p.GetCards()[i], state.GetPile(HAND0).GetCards()[0]);
  }
  for (int stack = 1; stack <= 4; ++stack) ASSERT_EQ(state.CountPileCards(SpiteCenterPile(stack)), 0);
  display.Refresh();
  display.GetPile(HAND0).TopPicture()->OnClick();
  EXPECT_TRUE(m_oDriver.RunUntil([&] { return state.CountPileCards(C1) == 1; }, 600));
  EXPECT_EQ(state.GetTopCard(C1), ace);
  EXPECT_TRUE(state.block.IsValid());
}

TEST_F(SpiteRoomTest, ASavedGameComesBackAndADamagedOneChangesNothing) {
  SpiteRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(UntilPersonMoves(room));
  ASSERT_EQ(room->GetSaveStateSize(), 940);
  std::vector<uint8_t> saved(940);
  room->SaveState(saved.data());
  const uint64_t hash = GameDriver::StateHash();

  std::vector<uint8_t> damaged = saved;
  damaged[12] = 9;  // seat 9 to move
  const size_t boxes = host::Headless().ShownBoxes().size();
  room->RestoreState(damaged.data());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(GameDriver::StateHash(), hash);
  SavedGame game;
  game.state.assign(damaged.begin(), damaged.end());
  EXPECT_FALSE(room->IsSavedGameSound(game));
  game.state.assign(saved.begin(), saved.end());
  EXPECT_TRUE(room->IsSavedGameSound(game));

  // Mid-turn: a card played, then the save from before it restored.
  SpiteDisplay& display = *room->GetDisplay();
  ASSERT_TRUE(display.DropCard(HAND0, HOLD0));
  room->RestoreState(saved.data());
  EXPECT_EQ(GameDriver::StateHash(), hash);
  ASSERT_TRUE(UntilPersonMoves(room));
  EXPECT_EQ(GameDriver::StateHash(), hash);
  std::vector<uint8_t> again(940);
  room->SaveState(again.data());
  EXPECT_EQ(again, saved);
}

TEST_F(SpiteRoomTest, TheStandingsOfADrawnGameClearTheLastGamesRows) {
  SpiteRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(UntilPersonMoves(room));
  SpiteStandingsDialog& standings = *room->GetDisplay()->GetStandings();
  for (int row = 0; row < 3; ++row)
    for (int seat = 0; seat < 2; ++seat) standings.GetValue(row, seat)->SetText("7");
  ASSERT_EQ(room->GetState()->GetGameWinner(), -1);
  standings.Fill();
  for (int seat = 0; seat < 2; ++seat) {
    EXPECT_STREQ(standings.GetValue(0, seat)->GetText(), "");
    EXPECT_STREQ(standings.GetValue(1, seat)->GetText(), "");
    EXPECT_STREQ(standings.GetValue(2, seat)->GetText(), "0");
  }
  EXPECT_FALSE(standings.GetMarker()->IsShown()) << "nobody won";
  EXPECT_FALSE(standings.GetValue(4, 0)->IsShown()) << "single games have no match rows";
  standings.ButtonClicked(SPITE_STANDINGS_OK);
  EXPECT_FALSE(standings.IsShown());
}

TEST_F(SpiteRoomTest, TheOptionsPageAndWhatRestarts) {
  SpiteRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(UntilPersonMoves(room));
  room->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  SettingsDialog* dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  const int first = SettingsDialog::FIRST_GAME_ID;
  // Groups: 1 scoring, 2 skill, 3 centre stacks, 4 the match target.
  EXPECT_EQ(dialog->GetRadioSelection(3), 1) << "four stacks";
  kivRadioButton* target = dialog->GetRadioButton(SettingsDialog::GetControlId(4, 1), 451);
  ASSERT_NE(target, nullptr);
  dialog->SetRadioSelection(1, 0);
  EXPECT_FALSE(target->IsEnabled()) << "single games have no target";
  dialog->SetRadioSelection(1, 1);
  EXPECT_TRUE(target->IsEnabled());
  dialog->SetRadioSelection(1, 0);
  // A match under way: the skill level needs no restart, the rest do.
  ASSERT_FALSE(room->IsGameOver());
  dialog->SetRadioSelection(2, 2);
  EXPECT_FALSE(room->SettingsNeedRestart(dialog, first));
  dialog->SetRadioSelection(3, 0);
  EXPECT_TRUE(room->SettingsNeedRestart(dialog, first));
  dialog->SetRadioSelection(3, 1);
  dialog->SetRadioSelection(1, 1);
  dialog->SetRadioSelection(4, 2);
  EXPECT_TRUE(room->SettingsNeedRestart(dialog, first));
  room->ApplySettingsPage(dialog, first);
  const SpiteSettings& settings = room->GetState()->GetSettings();
  EXPECT_EQ(settings.skillLevel, 3);
  EXPECT_EQ(settings.GetCenterStacks(), 4);
  EXPECT_TRUE(settings.IsMatchPlay());
  EXPECT_EQ(settings.GetTargetScore(), 100);
  room->CloseSettingsDialog();
  EXPECT_TRUE(room->OptionRestartsGame(0));
  EXPECT_TRUE(room->OptionRestartsGame(6));
  EXPECT_FALSE(room->OptionRestartsGame(7)) << "the skill rows";
  // The options stay in the user's block.
  SpiteSettings stored;
  ASSERT_TRUE(ReadGameSettingsRecord(m_poShell->GetUser()->GetGameSettings(SPITE_GAME_NUMBER), SPITE_SETTINGS_SIZE,
                                     stored));
  EXPECT_EQ(stored.targetScore, 100);
}

TEST(SpiteRewards, AmountsScaleBySkillAndTargetKeptInRange) {
  EXPECT_EQ(SpiteRewardValue(264, 3, true, 100), 3200);
  EXPECT_EQ(SpiteRewardValue(264, 2, false, 100), 200);
  EXPECT_EQ(SpiteRewardValue(264, 1, true, 25), 200);
  EXPECT_EQ(SpiteRewardValue(264, 9, true, 100), 3200) << "a damaged skill counts as the nearest level";
  EXPECT_EQ(SpiteRewardValue(264, 3, true, 75), 800) << "a target off the table counts as 25";
  EXPECT_EQ(SpiteRewardValue(269, 3, true, 100), 500);
  EXPECT_EQ(SpiteRewardValue(270, 1, false, 25), 100);
  EXPECT_EQ(SpiteRewardValue(263, 2, false, 25), 0);
}

}  // namespace spiteroom_test
}  // namespace
