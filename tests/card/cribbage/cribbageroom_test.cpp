// The Cribbage table in the real card-games shell with the program's own
// data: deals played by a scripted person through the card pictures, the
// tray and the Go button, the layout numbers, the drop rules, the points box,
// the dimming across a restore, saved games, the options page with its
// boards, colours and tracks, and the descriptor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "Card/cribbage/cribbagegame.h"
#include "Card/cribbage/cribbagestate.h"
#include "Card/cribbage/room/cribbageboard.h"
#include "Card/cribbage/room/cribbageboardgeometry.h"
#include "Card/cribbage/room/cribbagedialogs.h"
#include "Card/cribbage/room/cribbagedisplay.h"
#include "Card/cribbage/room/cribbageroom.h"
#include "Card/cribbage/room/cribbageroominterface.h"
#include "Card/cribbage/room/cribbageshellhooks.h"
#include "host/host.h"
#include "kivlib/kiveditbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivlistbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/recordstream.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/plaque.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "tests/card/gettingstartedtesting.h"
#include "tests/shell/shelltesting.h"

namespace {

using namespace shelltest;

// A right click on a card, as the pointer gives it.
void RightClick(CardDisplay* card) {
  kivEvent event;
  event.m_nType = EVT_MOUSE_DOWN;
  event.m_nX = card->GetX() + 5;
  event.m_nY = card->GetY() + 5;
  card->RightMouseDown(event);
}

// A card dragged so that its top-left corner ends at (x, y), then let go.
void DropAt(CardDisplay* card, int x, int y) {
  card->MoveTo(x, y);
  card->OnDrop();
}

int CountSlots(const CardCode* cards, int count) {
  int n = 0;
  for (int i = 0; i < count; ++i)
    if (cards[i] != EMPTY_CARD) ++n;
  return n;
}

TEST(CribbageTableLayout, PlacesPrioritiesAndDropAreas) {
  EXPECT_EQ(CribbageSeatOrigin(0).y, 405);
  EXPECT_EQ(CribbageSeatOrigin(1).y, 24);
  EXPECT_EQ(CribbageCardPosition(0, 5).x, 359);
  EXPECT_EQ(CribbageCardPosition(0, 5).y, 430);
  EXPECT_EQ(CribbageCardPosition(1, 0).y, 35);
  EXPECT_EQ(CribbageCardPriority(1, 3), 16);
  EXPECT_EQ(CribbageDropRect(1).top, 180);
  EXPECT_EQ(CribbageDropRect(0).bottom, 392);
  // Each board's two colours name different tags; board 4's brown has its
  // own tag rather than board 3's orange.
  for (int board = 0; board < 5; ++board)
    EXPECT_NE(CribbagePegTagView(board, false), CribbagePegTagView(board, true)) << board;
  EXPECT_EQ(CribbagePegTagView(0, false), 3102021);
  EXPECT_EQ(CribbagePegTagView(4, false), 3102026);
  EXPECT_NE(CribbagePegTagView(3, true), CribbagePegTagView(4, false));
  EXPECT_STREQ(CribbageFirstPegColorName(1), "SID_CRIBBAGE_WHITE");
  EXPECT_STREQ(CribbageSecondPegColorName(9), "SID_CRIBBAGE_BLUE");
}

TEST(CribbageDescriptor, SeatsTriggersAndRewardValues) {
  CribbageRoomInterface descriptor;
  PlayerCounts counts;
  descriptor.GetPlayerCounts(counts, 0);
  EXPECT_EQ(counts.minPlayers, 2);
  EXPECT_EQ(counts.maxComputers, 1);
  EXPECT_EQ(descriptor.GetGameId(), 3102000);
  EXPECT_EQ(descriptor.GetNumRewardTriggers(), 19);
  RewardTrigger row;
  ASSERT_TRUE(descriptor.GetRewardTrigger(43, row));
  EXPECT_STREQ(row.nameSid, "SID_CRIBBAGE_REWARDS_TRIGGERNAME19");
  EXPECT_FALSE(descriptor.GetRewardTrigger(36, row));
  // Skill from a damaged profile is clamped before it indexes.
  EXPECT_EQ(CribbageRewardValue(43, 1), 175);
  EXPECT_EQ(CribbageRewardValue(43, 3), 525);
  EXPECT_EQ(CribbageRewardValue(43, 99), 525);
  EXPECT_EQ(CribbageRewardValue(43, -5), 175);
  EXPECT_EQ(CribbageRewardValue(61, 2), 1000);
  EXPECT_EQ(CribbageRewardValue(1, 2), 0);
}

class CribbageTableTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    // The program's own archives instead of the shell tests' small tables.
    std::filesystem::remove_all(std::filesystem::path(m_user) / "resource");
    for (const char* pod : {"Pellor Card Games.pod", "l8n-en.pod"})
      std::filesystem::create_symlink(std::string(PELLOR_BIN_DIR) + "/" + pod, std::filesystem::path(m_user) / pod);
    AddArchiveName("Pellor Card Games.pod");
    m_poShell = MakeShell<CardShell>();
    m_poShell->RegisterGame(CRIBBAGE_GAME_NUMBER, new CribbageRoomInterface);
    gApp->m_poStringManager->LoadStrings(CRIBBAGE_GAME_ID);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetSettings().m_nGameSpeed = 0;
  }

  CribbageRoom* Enter(int speed = 0) {
    Player* user = m_poShell->GetUser();
    user->GetSettings().m_aNumPlayers[CRIBBAGE_GAME_NUMBER] = 2;
    user->GetSettings().m_nGameSpeed = speed;
    m_oDriver.EnterGame(CRIBBAGE_GAME_NUMBER, 7);
    m_poRoom = dynamic_cast<CribbageRoom*>(g_poCurRoom);
    if (m_poRoom) m_poRoom->CloseGettingStartedDialog();
    Frames(3);
    return m_poRoom;
  }

  CribbageState& State() { return *m_poRoom->GetState(); }
  CribbageGameState& Game() { return State().gameState; }
  CribbageDisplay& Table() { return *m_poRoom->GetDisplay(); }

  // A scoring dialog or the standings wait for the person's OK.
  bool DialogWaits() {
    return Table().GetHandScoreDialog() || Table().GetStandings()->IsShown() || Table().GetMugginsDialog() ||
           Table().GetQuickCountsDialog() || Table().GetQuickMugginsDialog();
  }

  // The waiting dialog's OK, a claim of the true count where one is asked.
  void CloseDialog() {
    if (CribbageHandScoreDialog* d = Table().GetHandScoreDialog()) return d->GetOkButton()->Click();
    if (Table().GetStandings()->IsShown()) return Table().GetStandings()->GetOkButton()->Click();
    if (CribbageQuickCountsDialog* d = Table().GetQuickCountsDialog()) return d->GetOkButton()->Click();
    CribbageClaimDialog* claim = Table().GetMugginsDialog();
    if (!claim) claim = Table().GetQuickMugginsDialog();
    if (claim) {
      Type(claim->GetEditBox(), std::to_string(claim->GetActualPoints()));
      claim->GetOkButton()->Click();
    }
  }

  // Key presses as the keyboard gives them to the plane's features.
  static void Type(kivEditBox* box, const std::string& keys) {
    for (char c : keys) {
      kivEvent event;
      event.m_nType = EVT_KEY_PRESS;
      event.m_cKey = c;
      box->HandleEvent(event);
    }
  }

  bool PersonMayAct() {
    const CribbageGameState& g = Game();
    if (DialogWaits()) return true;
    if (m_poRoom->IsScriptBusy() || !m_poShell->IsPlayerHuman(g.currentPlayer)) return false;
    if (g.phase == CRIBBAGE_PHASE_DISCARD) return State().IsHumanChoosingCrib();
    return g.phase == CRIBBAGE_PHASE_PLAY &&
           (g.players[g.currentPlayer].mayPlay || Table().GetGoButton()->IsEnabled());
  }

  bool UntilPersonActs(int maxFrames = 6000) {
    return m_oDriver.RunUntil([this] { return PersonMayAct(); }, maxFrames);
  }

  // Every card of the pack is somewhere: hands, tray, crib, play, stock or
  // the starter.
  int CardsAccountedFor() {
    const CribbageGameState& g = Game();
    int n = CountSlots(g.players[0].hand, 10) + CountSlots(g.players[1].hand, 10) + CountSlots(g.discards, 2) +
            CountSlots(g.crib, 4) + CountSlots(g.playedCards, 8) + CountSlots(g.stock, 52);
    if (g.starter != EMPTY_CARD && !HasCardCode(g.stock, 52, g.starter)) ++n;
    return n;
  }

  // The person's move as a player makes it: two hand cards right-clicked
  // and the tray's OK, or South's cards right-clicked from the left (Go when
  // it is enabled).
  void PersonActs() {
    if (DialogWaits()) return CloseDialog();
    CribbageGameState& g = Game();
    const int seat = g.currentPlayer;
    CribbagePlayerDisplay* player = Table().GetPlayer(seat);
    if (g.phase == CRIBBAGE_PHASE_DISCARD) {
      RightClick(player->GetCard(0));
      RightClick(player->GetCard(0));
      ASSERT_TRUE(Table().GetTray()->GetOkButton()->IsEnabled());
      Table().GetTray()->GetOkButton()->Click();
      return;
    }
    if (Table().GetGoButton()->IsEnabled()) {
      for (int i = 0; i < 6; ++i) {
        CardCode card = g.players[seat].hand[i];
        EXPECT_FALSE(card != EMPTY_CARD && State().CanPlayCard(card)) << "Go enabled while a card fits";
      }
      Table().GetGoButton()->Click();
      return;
    }
    const int before = CountSlots(g.playedCards, 8);
    for (int i = 0; i < 6 && CountSlots(g.playedCards, 8) == before && !m_poRoom->IsScriptBusy(); ++i) {
      CribbageCardDisplay* card = player->GetCard(i);
      if (!card->IsShown()) break;
      ASSERT_FALSE(card->IsFaceDown());
      if (!State().CanPlayCard(card->GetCard())) continue;
      RightClick(card);
    }
  }

  CardShell* m_poShell = nullptr;
  CribbageRoom* m_poRoom = nullptr;
};

TEST_F(CribbageTableTest, TheTrayTakesTwoCardsByClickOrDrag) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  CribbageGameState& g = Game();
  ASSERT_EQ(g.phase, CRIBBAGE_PHASE_DISCARD);
  EXPECT_TRUE(g.players[1].pickedCribCards);
  EXPECT_EQ(CountSlots(g.crib, 5), 2);
  CribbageTrayDisplay* tray = Table().GetTray();
  ASSERT_TRUE(tray->IsShown());
  EXPECT_FALSE(tray->GetOkButton()->IsEnabled());
  CribbagePlayerDisplay* south = Table().GetPlayer(0);
  const CardCode first = south->GetCard(0)->GetCard();
  // A card dropped elsewhere snaps back; dropped on the tray it is selected.
  DropAt(south->GetCard(0), 600, 120);
  EXPECT_EQ(CountSlots(g.discards, 2), 0);
  EXPECT_EQ(south->GetCard(0)->GetX(), CribbageCardPosition(0, 0).x);
  DropAt(south->GetCard(0), 300, 250);
  EXPECT_EQ(CountSlots(g.discards, 2), 1);
  RightClick(south->GetCard(0));
  EXPECT_EQ(CountSlots(g.discards, 2), 2);
  EXPECT_TRUE(tray->GetOkButton()->IsEnabled());
  // A third card is ignored.
  const CardCode third = south->GetCard(0)->GetCard();
  RightClick(south->GetCard(0));
  EXPECT_EQ(CountSlots(g.discards, 2), 2);
  EXPECT_EQ(south->GetCard(0)->GetCard(), third);
  EXPECT_EQ(CountSlots(g.players[0].hand, 10), 4);
  // A tray card right-clicked goes back; one dragged off the tray too.
  RightClick(tray->GetSlotCard(0));
  EXPECT_EQ(CountSlots(g.discards, 2), 1);
  EXPECT_FALSE(tray->GetOkButton()->IsEnabled());
  DropAt(tray->GetSlotCard(0), 300, 430);
  EXPECT_EQ(CountSlots(g.discards, 2), 0);
  EXPECT_TRUE(HasCardCode(g.players[0].hand, 10, first));
  EXPECT_EQ(CardsAccountedFor(), 52);
  // Two chosen and OK: they fly to the crib and the starter turns up.
  RightClick(south->GetCard(0));
  RightClick(south->GetCard(0));
  tray->GetOkButton()->Click();
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Game().phase >= CRIBBAGE_PHASE_PLAY; }, 600));
  Frames(2);
  EXPECT_EQ(CountSlots(g.crib, 5), 4);
  EXPECT_NE(g.starter, EMPTY_CARD);
  EXPECT_FALSE(tray->IsShown());
  EXPECT_TRUE(Table().GetCount()->IsShown());
  EXPECT_EQ(CardsAccountedFor(), 52);
}

TEST_F(CribbageTableTest, WholeDealsPlayedWithTheMouseAtSpeedsZeroAndEight) {
  for (int speed : {0, 8}) {
    ASSERT_NE(Enter(speed), nullptr);
    const int deals = Game().dealCount;
    int maxLines = 0;
    for (int turn = 0; turn < 200 && Game().dealCount < deals + 2; ++turn) {
      ASSERT_TRUE(UntilPersonActs(speed ? 20000 : 6000)) << "phase " << Game().phase;
      ASSERT_TRUE(State().IsValid());
      EXPECT_EQ(CardsAccountedFor(), 52);
      PersonActs();
      if (HasFatalFailure()) return;
      Frames(1);
      maxLines = std::max(maxLines, Table().GetPegPoints()->CountShownLines());
      if (Table().GetPegPoints()->IsShown()) {
        const int y = Table().GetPegPoints()->GetY();
        EXPECT_TRUE(y == 225 || y == 325) << y;
      }
    }
    EXPECT_GE(Game().dealCount, deals + 2) << "speed " << speed;
    EXPECT_LE(maxLines, 3);
  }
}

// The deal flies its cards only above game speed 4; at 4 they appear in the
// hands one by one, much sooner.
TEST_F(CribbageTableTest, TheDealIsAnimatedOnlyAboveSpeedFour) {
  int frames[2] = {};
  for (int k = 0; k < 2; ++k) {
    ASSERT_NE(Enter(k == 0 ? 4 : 5), nullptr);
    ASSERT_TRUE(m_oDriver.RunUntil(
        [&] {
          ++frames[k];
          return Game().phase == CRIBBAGE_PHASE_DISCARD && !m_poRoom->IsScriptBusy();
        },
        6000));
  }
  EXPECT_LT(frames[0] + 50, frames[1]);
}

TEST_F(CribbageTableTest, AnIllegalPlayIsRefusedWithItsMessageAndPlayedRowsDim) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  PersonActs();
  ASSERT_TRUE(UntilPersonActs());
  CribbageGameState& g = Game();
  ASSERT_EQ(g.phase, CRIBBAGE_PHASE_PLAY);
  // Push the count so that South's highest card no longer fits.
  CribbagePlayerDisplay* south = Table().GetPlayer(0);
  int index = -1;
  for (int i = 0; i < 4; ++i)
    if (index < 0 || CribbageState::GetCardValue(g.players[0].hand[i]) >
                         CribbageState::GetCardValue(g.players[0].hand[index]))
      index = i;
  if (!g.players[0].mayPlay) GTEST_SKIP() << "South has no card to play";
  const int count = g.count;
  g.count = 32 - CribbageState::GetCardValue(g.players[0].hand[index]);
  const size_t boxes = host::Headless().ShownBoxes().size();
  RightClick(south->GetCard(index));
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(CountSlots(g.players[0].hand, 10), 4);
  EXPECT_FALSE(m_poRoom->IsScriptBusy());
  g.count = count;
  // A card dropped on South's play area plays.
  const CardCode card = south->GetCard(0)->GetCard();
  if (!State().CanPlayCard(card)) GTEST_SKIP() << "the first card does not fit";
  DropAt(south->GetCard(0), 360, 320);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return HasCardCode(g.playedCards, 8, card); }, 600));
  // Dimming is mirrored in the record and comes back after a restore.
  Table().DimAll();
  int dimmed = 0;
  for (int i = 0; i < 8; ++i) dimmed += g.dimShown[i];
  EXPECT_EQ(dimmed, CountSlots(g.playedCards, 8));
  std::vector<uint8_t> saved(CRIBBAGE_RECORD_SIZE);
  m_poRoom->SaveState(saved.data());
  Table().ClearDimming();
  m_poRoom->RestoreState(saved.data());
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(Table().GetTrick()->GetDimming(i)->IsShown(), g.dimShown[i] != 0) << i;
  EXPECT_GT(dimmed, 0);
}

TEST_F(CribbageTableTest, SaveWhileDiscardingRestoresAndADamagedSaveChangesNothing) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_EQ(Game().phase, CRIBBAGE_PHASE_DISCARD);
  ASSERT_EQ(m_poRoom->GetSaveStateSize(), 884);
  std::vector<uint8_t> saved(CRIBBAGE_RECORD_SIZE);
  m_poRoom->SaveState(saved.data());
  PersonActs();
  Frames(5);
  m_poRoom->RestoreState(saved.data());
  std::vector<uint8_t> again(CRIBBAGE_RECORD_SIZE);
  m_poRoom->SaveState(again.data());
  EXPECT_EQ(again, saved);
  ASSERT_TRUE(UntilPersonActs());
  EXPECT_TRUE(Table().GetTray()->IsShown());
  PersonActs();
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Game().phase >= CRIBBAGE_PHASE_PLAY; }, 600));
  EXPECT_EQ(CardsAccountedFor(), 52);

  // A count of 40: refused with a message, and nothing changes.
  std::vector<uint8_t> damaged = saved;
  damaged[200] = 40;
  RecordStream live;
  State().Sync(live);
  const size_t boxes = host::Headless().ShownBoxes().size();
  m_poRoom->RestoreState(damaged.data());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  RecordStream after;
  State().Sync(after);
  EXPECT_EQ(after.Bytes(), live.Bytes());
}

TEST_F(CribbageTableTest, BoardsUnlockByPurchaseAndWhatRestarts) {
  ASSERT_NE(Enter(), nullptr);
  // A new user may pick only the first board.
  for (int board = 0; board < 5; ++board) EXPECT_EQ(m_poRoom->IsBoardAvailable(board), board == 0) << board;
  Rewards* rewards = m_poShell->GetUser()->GetRewards();
  ASSERT_NE(rewards, nullptr);
  rewards->CountTrigger(10021, true);
  EXPECT_TRUE(m_poRoom->IsBoardAvailable(2));
  EXPECT_FALSE(m_poRoom->IsBoardAvailable(3));
  // A board chosen earlier stays available.
  Game().board = 4;
  EXPECT_TRUE(m_poRoom->IsBoardAvailable(4));
  Game().board = 0;

  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  ASSERT_NE(g_poSettingsDialog, nullptr);
  SettingsDialog* dialog = g_poSettingsDialog;
  auto* list = dialog->GetListBox(SettingsDialog::GetControlId(15, -1));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetNumItems(), 5);
  EXPECT_TRUE(list->IsItemEnabled(2));
  EXPECT_FALSE(list->IsItemEnabled(1));
  m_poRoom->CloseSettingsDialog();
  Frames(1);

  // Once the starter is turned: muggins asks for a restart; quick count,
  // sorting and skill do not.
  ASSERT_TRUE(UntilPersonActs());
  PersonActs();
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Game().starter != EMPTY_CARD; }, 600));
  ASSERT_FALSE(m_poRoom->IsGameOver());
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  dialog->SetChecked(16);
  dialog->SetRadioSelection(1, 2);
  dialog->SetRadioSelection(3, 2);
  EXPECT_FALSE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  dialog->SetChecked(11);
  EXPECT_TRUE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  EXPECT_TRUE(m_poRoom->OptionRestartsGame(9));
  EXPECT_FALSE(m_poRoom->OptionRestartsGame(11));
  m_poRoom->CloseSettingsDialog();
  Frames(1);
}

TEST_F(CribbageTableTest, SeatColoursAndTracksAlwaysDifferAndTheTagFollows) {
  ASSERT_NE(Enter(), nullptr);
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_PLAYERS, false);
  SettingsDialog* dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  // Red for seat 0 (the first colour of board 1) makes seat 1 blue.
  m_poRoom->OnSettingsListEvent(dialog, SettingsDialog::FIRST_GAME_ID, CRIBBAGE_SECOND_COLOR_ITEM, 3102060);
  EXPECT_EQ(m_poRoom->GetPageChoice(0), 1);
  EXPECT_EQ(m_poRoom->GetPageChoice(1), 0);
  // The outer track for seat 1 puts seat 0 on the inner one.
  m_poRoom->OnSettingsListEvent(dialog, SettingsDialog::FIRST_GAME_ID, CRIBBAGE_INNER_TRACK_ITEM, 3102066);
  EXPECT_EQ(m_poRoom->GetPageChoice(3), 0);
  EXPECT_EQ(m_poRoom->GetPageChoice(2), 1);
  m_poRoom->ApplySettingsPage(dialog, SettingsDialog::FIRST_GAME_ID);
  m_poRoom->CloseSettingsDialog();
  Frames(1);
  const CribbageGameState& g = Game();
  EXPECT_NE(g.players[0].pegColour, g.players[1].pegColour);
  EXPECT_NE(g.players[0].track, g.players[1].track);
  Plaque* plaque = m_poShell->GetCharacter(0)->GetPlaque();
  ASSERT_NE(plaque, nullptr);
  EXPECT_TRUE(plaque->HasTag(CribbagePegTagView(0, true)));
  EXPECT_FALSE(plaque->HasTag(CribbagePegTagView(0, false)));
}

TEST_F(CribbageTableTest, SeatOneSwitchedToAPersonAsksAndRestarts) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  Player person;
  person.Init(1, PLAYER_PORTRAIT);
  host::Headless().QueueMessageBoxAnswer(host::IDR_CANCEL);
  const size_t boxes = host::Headless().ShownBoxes().size();
  EXPECT_FALSE(m_poRoom->ConfirmSeatChange(1, &person, false));
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  host::Headless().QueueMessageBoxAnswer(host::IDR_OK);
  EXPECT_TRUE(m_poRoom->ConfirmSeatChange(1, &person, false));
  // The same kind of player changes nothing and asks nothing.
  Player computer;
  computer.Init(1, PLAYER_COMPUTER);
  EXPECT_TRUE(m_poRoom->ConfirmSeatChange(1, &computer, false));
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 2);
}

TEST_F(CribbageTableTest, TheGettingStartedColumnHoldsTwoTips) {
  gettingstartedtest::ExpectTips(Enter(), {"SID_CRIBBAGE_GETTINGSTARTED1_WIN", "SID_CRIBBAGE_GETTINGSTARTED2_WIN"});
}

// --- The pegging board ---------------------------------------------------------

class CribbageBoardTest : public CribbageTableTest {
 protected:
  // Entered and waiting for South's discard, with nothing of the flow moving.
  void SetUpBoard() {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(UntilPersonActs());
    m_poBoard = Table().GetBoard();
    ASSERT_NE(m_poBoard, nullptr);
  }

  // Points for the seat and the peg move the flow would start; true once it
  // has run to its end.
  bool Peg(int seat, int points, bool otherSeat = false) {
    CribbageGameState& g = Game();
    g.currentPlayer = otherSeat ? CribbageState::Other(seat) : seat;
    State().AddPoints(seat, points);
    Table().RunMovePeg(false, otherSeat);
    return m_oDriver.RunUntil([this] { return !m_poRoom->IsScriptBusy(); }, 2000);
  }

  kivPoint At(kivView* view) { return {view->GetX(), view->GetY()}; }

  CribbageBoardDisplay* m_poBoard = nullptr;
};

bool operator==(const kivPoint& a, const kivPoint& b) { return a.x == b.x && a.y == b.y; }

TEST_F(CribbageBoardTest, ScoringPegsLeapfrogAndThe121stPointTakesTheGameHole) {
  SetUpBoard();
  CribbageGameState& g = Game();
  const int seat = 1;
  const int track = g.players[seat].track;
  auto start = [&](int peg) {
    const kivPoint p = CribbageStartPosition(track, peg);
    return kivPoint{CRIBBAGE_BOARD_X + p.x, CRIBBAGE_BOARD_Y + p.y};
  };
  EXPECT_TRUE(At(m_poBoard->GetPeg(seat, 0)) == start(0));
  // The first score moves peg 0 from its start; the peg is lifted on the way.
  g.currentPlayer = seat;
  State().AddPoints(seat, 5);
  Table().RunMovePeg(false, false);
  bool lifted = false;
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        lifted = lifted || m_poBoard->GetPeg(seat, 0)->GetCel() == m_poBoard->GetPeg(seat, 0)->GetLastCel();
        return !m_poRoom->IsScriptBusy();
      },
      2000));
  EXPECT_TRUE(lifted);
  EXPECT_EQ(m_poBoard->GetPeg(seat, 0)->GetCel(), 0);
  EXPECT_EQ(g.players[seat].pegHoles[0], 4);
  EXPECT_TRUE(At(m_poBoard->GetPeg(seat, 0)) == m_poBoard->GetHole(seat, 4));
  EXPECT_TRUE(At(m_poBoard->GetPeg(seat, 1)) == start(1));
  // The second moves peg 1 past it; from then on the back peg jumps.
  ASSERT_TRUE(Peg(seat, 4));
  EXPECT_EQ(g.players[seat].pegHoles[1], 8);
  EXPECT_TRUE(At(m_poBoard->GetPeg(seat, 1)) == m_poBoard->GetHole(seat, 8));
  ASSERT_TRUE(Peg(seat, 3));
  EXPECT_EQ(g.players[seat].pegHoles[0], 11);
  EXPECT_EQ(g.players[seat].pegHoles[1], 8);
  // Points that leave the score where a peg stands move no peg.
  ASSERT_TRUE(Peg(seat, 0));
  EXPECT_EQ(g.players[seat].pegHoles[0], 11);
  EXPECT_EQ(g.players[seat].pegHoles[1], 8);
  EXPECT_EQ(m_poBoard->GetNextPeg(seat), 1);
  // Without match play the game peg stays at its start; 121 takes the game
  // hole and ends the deal.
  ASSERT_TRUE(Peg(seat, 200));
  EXPECT_EQ(g.players[seat].score, 121);
  EXPECT_EQ(g.players[seat].pegHoles[1], CRIBBAGE_GAME_HOLE);
  EXPECT_TRUE(At(m_poBoard->GetPeg(seat, 1)) == kivPoint(CRIBBAGE_BOARD_X + 63, CRIBBAGE_BOARD_Y + 31));
  EXPECT_TRUE(At(m_poBoard->GetPeg(seat, CRIBBAGE_GAME_PEG)) == start(CRIBBAGE_GAME_PEG));
  EXPECT_TRUE(g.phase == CRIBBAGE_PHASE_END_DEAL || g.phase == CRIBBAGE_PHASE_END_GAME) << g.phase;
}

TEST_F(CribbageBoardTest, TheMatchPegMovesToTheHoleOfTheGamesWon) {
  SetUpBoard();
  m_poRoom->GetHooks()->GetSettings().sevenGameMatch = 1;
  CribbageGameState& g = Game();
  ASSERT_TRUE(Peg(0, 100));
  ASSERT_TRUE(Peg(1, 50));
  // A win by 71 with the loser under 61 is a double skunk: three games.
  ASSERT_TRUE(Peg(0, 30));
  ASSERT_EQ(g.players[0].gamesWon, 3);
  const kivPoint hole = CribbageGamesWonPosition(g.players[0].track, 3);
  EXPECT_TRUE(At(m_poBoard->GetPeg(0, CRIBBAGE_GAME_PEG)) ==
              kivPoint(CRIBBAGE_BOARD_X + hole.x, CRIBBAGE_BOARD_Y + hole.y));
  EXPECT_EQ(m_poBoard->GetPeg(0, CRIBBAGE_GAME_PEG)->GetCel(), 0);
}

TEST_F(CribbageBoardTest, AMoveForTheOtherSeatKeepsTheTurnAndSpeaksQueuedLinesFirst) {
  SetUpBoard();
  CribbageGameState& g = Game();
  // An event without a line does not hold the move.
  State().PushLineEvent(1, CRIBBAGE_EVENT_HEELS);
  State().PushLineEvent(1, 99);
  g.currentPlayer = 0;
  State().AddPoints(1, 2);
  Table().RunMovePeg(false, true);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return m_poBoard->GetPeg(1, 0)->GetCel() > 0; }, 3000));
  EXPECT_EQ(g.players[1].lineEventCount, 0);
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return !m_poRoom->IsScriptBusy(); }, 2000));
  EXPECT_EQ(g.players[1].pegHoles[0], 1);
  EXPECT_EQ(g.currentPlayer, 0);
}

TEST_F(CribbageBoardTest, NewBoardAndColoursSwapEveryPictureButMoveNoPeg) {
  SetUpBoard();
  ASSERT_TRUE(Peg(0, 7));
  CribbageGameState& g = Game();
  kivPoint before[2][3];
  for (int seat = 0; seat < 2; ++seat)
    for (int peg = 0; peg < 3; ++peg) before[seat][peg] = At(m_poBoard->GetPeg(seat, peg));
  g.board = 3;
  g.players[0].pegColour = 1;
  g.players[1].pegColour = 0;
  Table().UpdatePegTags();
  EXPECT_EQ(m_poBoard->GetView(), CribbageBoardView(3));
  EXPECT_EQ(m_poBoard->GetOverlay()->GetView(), CribbageOverlayView(3));
  for (int seat = 0; seat < 2; ++seat)
    for (int peg = 0; peg < 3; ++peg) {
      EXPECT_EQ(m_poBoard->GetPeg(seat, peg)->GetView(), CribbagePegView(3, g.players[seat].pegColour == 1));
      EXPECT_TRUE(At(m_poBoard->GetPeg(seat, peg)) == before[seat][peg]) << seat << " " << peg;
    }
  EXPECT_TRUE(m_poShell->GetCharacter(0)->GetPlaque()->HasTag(CribbagePegTagView(3, true)));
}

// --- The scoring dialogs -------------------------------------------------------

TEST_F(CribbageBoardTest, TheHandScoreDialogReadsTheCountAndItsOkPegs) {
  SetUpBoard();
  CribbageGameState& g = Game();
  g.currentPlayer = 1;
  g.handScore = CribbageHandScore();
  g.handScore.fifteens = 4;
  g.handScore.pairs = 2;
  g.handScore.runs = 6;
  State().AddPoints(1, 12);
  Table().OpenHandScoreDialog(false);
  CribbageHandScoreDialog* dialog = Table().GetHandScoreDialog();
  ASSERT_NE(dialog, nullptr);
  // A second request while it is open changes nothing.
  Table().OpenHandScoreDialog(false);
  EXPECT_EQ(Table().GetHandScoreDialog(), dialog);
  ASSERT_EQ(dialog->GetNumLines(), 3);
  EXPECT_EQ(dialog->GetSize(), 0);
  EXPECT_STREQ(dialog->GetLine(2)->GetText(), "A double run for 12");
  EXPECT_EQ(dialog->GetX(), 460);
  EXPECT_EQ(dialog->GetY(), 231);
  dialog->GetOkButton()->Click();
  EXPECT_EQ(Table().GetHandScoreDialog(), nullptr);
  EXPECT_TRUE(m_poRoom->IsScriptBusy());
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return !m_poRoom->IsScriptBusy(); }, 2000));
  EXPECT_EQ(g.players[1].pegHoles[0], 11);

  // A count of nothing says so, moves no peg and goes on after a pause.
  g.handScore = CribbageHandScore();
  g.currentPlayer = 0;
  Table().OpenHandScoreDialog(true);
  dialog = Table().GetHandScoreDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetNumLines(), 0);
  EXPECT_STREQ(dialog->GetLine(0)->GetText(), GetString("SID_CRIBBAGE_NOTHING"));
  dialog->GetOkButton()->Click();
  EXPECT_FALSE(m_poRoom->IsScriptBusy());
  EXPECT_EQ(g.players[0].pegHoles[0], -1);

  // A new game closes a count left open: its OK would score in the new game.
  Table().OpenHandScoreDialog(false);
  ASSERT_NE(Table().GetHandScoreDialog(), nullptr);
  m_poRoom->NewGame(true);
  EXPECT_EQ(Table().GetHandScoreDialog(), nullptr);
}

TEST_F(CribbageBoardTest, MugginsSettlesTheClaimAndTheOpponentTakesTheDifference) {
  SetUpBoard();
  CribbageGameState& g = Game();
  struct Case {
    const char* typed;  // keys pressed
    int own;            // South's points
    int theirs;         // North's points
  };
  // True count 10.
  const Case cases[] = {{"10", 10, 0}, {"8", 8, 2}, {"13", 10, 3}, {"a-1x2", 10, 2}, {"123", 10, 2}};
  for (const Case& c : cases) {
    const int south = g.players[0].score;
    const int north = g.players[1].score;
    g.currentPlayer = 0;
    Table().OpenMugginsDialog(10, false);
    CribbageMugginsScoreDialog* dialog = Table().GetMugginsDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetX(), 430);
    // An empty entry keeps the box open.
    dialog->GetOkButton()->Click();
    ASSERT_EQ(Table().GetMugginsDialog(), dialog);
    Type(dialog->GetEditBox(), c.typed);
    dialog->GetOkButton()->Click();
    EXPECT_EQ(Table().GetMugginsDialog(), nullptr);
    EXPECT_EQ(g.players[0].score - south, c.own) << c.typed;
    EXPECT_EQ(g.players[1].score - north, c.theirs) << c.typed;
    // Only the opponent's peg moves, and only for points he took.
    EXPECT_EQ(m_poRoom->IsScriptBusy(), c.theirs != 0) << c.typed;
    ASSERT_TRUE(m_oDriver.RunUntil([this] { return !m_poRoom->IsScriptBusy(); }, 2000));
    if (c.theirs) {
      EXPECT_EQ(g.players[1].pegHoles[m_poBoard->GetNextPeg(1) == 1 ? 0 : 1], g.players[1].score - 1);
    }
    Frames(1);
    m_poRoom->GetScript()->CancelCue();
  }
}

TEST_F(CribbageBoardTest, QuickCountsListTheCountsAndTheirOkStartsTheCounting) {
  SetUpBoard();
  CribbageGameState& g = Game();
  CribbageQuickInfo& q = g.quickInfo;
  q.startScores[0] = 3;
  q.startScores[1] = 4;
  q.startPlayer = 1;
  q.finalSeats[0] = 0;
  q.finalPoints[0] = 8;
  q.finalSeats[1] = 1;
  q.finalPoints[1] = -2;
  q.finalSeats[2] = -1;
  g.players[0].score = 11;
  Table().OpenQuickCountsDialog();
  CribbageQuickCountsDialog* dialog = Table().GetQuickCountsDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(dialog->GetValue(0)->GetText(), "8");
  EXPECT_STREQ(dialog->GetValue(1)->GetText(), "0");
  EXPECT_STREQ(dialog->GetLabel(2)->GetText(), "");
  EXPECT_STREQ(dialog->GetValue(2)->GetText(), "");
  dialog->GetOkButton()->Click();
  EXPECT_EQ(Table().GetQuickCountsDialog(), nullptr);
  EXPECT_EQ(g.players[0].score, 3);
  EXPECT_EQ(g.currentPlayer, 1);
  EXPECT_EQ(g.phase, CRIBBAGE_PHASE_COUNT_PONE);

  // The quick count's own claim is kept for its count.
  q.curGuess = 0;
  q.claims[0] = q.claims[1] = -1;
  Table().OpenQuickMugginsDialog(6, true);
  CribbageQuickMugginsScoreDialog* claim = Table().GetQuickMugginsDialog();
  ASSERT_NE(claim, nullptr);
  claim->GetOkButton()->Click();
  ASSERT_EQ(Table().GetQuickMugginsDialog(), claim);
  Type(claim->GetEditBox(), "7");
  claim->GetOkButton()->Click();
  EXPECT_EQ(Table().GetQuickMugginsDialog(), nullptr);
  EXPECT_EQ(q.claims[0], 7);
  EXPECT_EQ(q.curGuess, 1);
}

TEST_F(CribbageBoardTest, TheStandingsNameTheWinner) {
  SetUpBoard();
  CribbageGameState& g = Game();
  g.players[0].score = 121;
  g.players[1].score = 96;
  // The current seat wins only with 121 or more.
  g.currentPlayer = 1;
  Table().ShowStandings();
  CribbageStandingsDialog* standings = Table().GetStandings();
  ASSERT_TRUE(standings->IsShown());
  EXPECT_STREQ(standings->GetText(102)->GetText(), "121");
  EXPECT_STREQ(standings->GetText(104)->GetText(), "96");
  EXPECT_EQ(standings->GetMarker()->GetY(), standings->GetText(102)->GetY() - 6);
  standings->GetOkButton()->Click();
  EXPECT_FALSE(standings->IsShown());
}

}  // namespace
