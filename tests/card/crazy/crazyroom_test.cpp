// The Crazy Eights table in the real card-games shell with the program's own
// data: whole hands played by a scripted person through the card pictures,
// the draw pile and the suit buttons with two to four seats, the layout
// numbers, the drop rule, the space bar, two people at one screen, the
// options page, saved games and the descriptor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "Card/crazy/crazygame.h"
#include "Card/crazy/crazystate.h"
#include "Card/crazy/room/crazydisplay.h"
#include "Card/crazy/room/crazyroom.h"
#include "Card/crazy/room/crazyroominterface.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "tests/card/gettingstartedtesting.h"
#include "tests/shell/shelltesting.h"

namespace {

using namespace shelltest;

// South's right click on a card, as the pointer gives it.
void RightClick(CardDisplay* card) {
  kivEvent event;
  event.m_nType = EVT_MOUSE_DOWN;
  event.m_nX = card->GetX() + 5;
  event.m_nY = card->GetY() + 5;
  card->RightMouseDown(event);
}

class CrazyTableTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    // The program's own archives instead of the shell tests' small tables.
    std::filesystem::remove_all(std::filesystem::path(m_user) / "resource");
    for (const char* pod : {"Pellor Card Games.pod", "l8n-en.pod"})
      std::filesystem::create_symlink(std::string(PELLOR_BIN_DIR) + "/" + pod, std::filesystem::path(m_user) / pod);
    AddArchiveName("Pellor Card Games.pod");
    m_poShell = MakeShell<CardShell>();
    m_poShell->RegisterGame(CRAZY_GAME_NUMBER, new CrazyEightsRoomInterface);
    gApp->m_poStringManager->LoadStrings(CRAZY_GAME_ID);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetSettings().m_nGameSpeed = 0;
  }

  CrazyRoom* Enter(int players = 4, int speed = 0) {
    Player* user = m_poShell->GetUser();
    user->GetSettings().m_aNumPlayers[CRAZY_GAME_NUMBER] = static_cast<int8_t>(players);
    user->GetSettings().m_nGameSpeed = speed;
    m_oDriver.EnterGame(CRAZY_GAME_NUMBER, 7);
    m_poRoom = dynamic_cast<CrazyRoom*>(g_poCurRoom);
    if (m_poRoom) m_poRoom->CloseGettingStartedDialog();
    Frames(3);
    return m_poRoom;
  }

  CrazyState& State() { return *m_poRoom->GetState(); }
  CrazyStateBlock& Block() { return State().block; }
  CrazyDisplay& Table() { return *m_poRoom->GetDisplay(); }

  // Frames until a person must act (or the frames run out).
  bool UntilPersonActs(int maxFrames = 6000) {
    return m_oDriver.RunUntil(
        [this] {
          const CrazyStateBlock& b = Block();
          return !m_poRoom->IsScriptBusy() && b.waitingSeat == b.currentSeat && b.event == CRAZY_EVENT_NONE &&
                 State().IsCurrentPlayerHuman() &&
                 !State().IsHandOver() && !State().IsDealPending();
        },
        maxFrames);
  }

  // The person's turn as a player takes it: a suit button, a playable card
  // right-clicked or the draw pile clicked.
  void PersonActs() {
    CrazyStateBlock& b = Block();
    const int seat = b.currentSeat;
    if (b.chosenSuit == ANY_SUIT) {
      kivButton* button = Table().GetSuitButton(seat % 4);
      ASSERT_TRUE(button->IsShown());
      m_poRoom->ButtonClicked(button->GetID());
      return;
    }
    CrazyPlayerDisplay* player = Table().GetPlayer(seat);
    for (int i = 0; i < 52; ++i) {
      CrazyClickableCardDisplay* card = player->GetCard(i);
      if (!card->IsShown()) break;
      ASSERT_FALSE(card->IsFaceDown()) << "seat " << seat;
      if (!State().CanPlayCard(card->GetCard())) continue;
      RightClick(card);
      return;
    }
    ASSERT_TRUE(Table().GetDrawPile()->CanClick())
        << "over " << State().IsGameOver() << " event " << b.event << " suit " << b.chosenSuit << " busy "
        << m_poRoom->IsScriptBusy() << " human " << State().IsCurrentPlayerHuman() << " waiting " << b.waitingSeat
        << " current " << b.currentSeat << " draw " << b.drawPileTop;
    Table().GetDrawPile()->OnClick();
  }

  // Hands dealt so far (a game without scoring is one hand).
  int HandsDealt() { return Block().gamesStarted * 1000 + Block().handNumber; }

  // Plays until the hands have been dealt.
  void PlayHands(int hands) {
    int seen = 0;
    for (int turn = 0, last = HandsDealt(); seen < hands; ++turn) {
      if (HandsDealt() != last) {
        last = HandsDealt();
        ++seen;
      }
      ASSERT_LT(turn, 3000);
      ASSERT_TRUE(UntilPersonActs()) << "stuck at hand " << Block().handNumber;
      ASSERT_TRUE(State().IsValid());
      PersonActs();
      if (HasFatalFailure()) return;
      Frames(1);
    }
  }

  CardShell* m_poShell = nullptr;
  CrazyRoom* m_poRoom = nullptr;
};

TEST(CrazyTableLayout, CardPositionsBackCelsAndFaces) {
  struct Case {
    int seat, i, n;
    bool faceDown;
    int x, y;
  };
  const Case cases[] = {
      // South across: 20 apart; 13 or more face down close to 15, the 13th
      // card starts a row 22 lower and 10 right, and the rows rise so the
      // last stands where one row would (above the menu bar).
      {0, 0, 5, false, 340, 430},
      {0, 4, 5, false, 420, 430},
      {0, 11, 14, true, 320 + 12 * 15, 408},
      {0, 12, 14, true, 320 + 10 + 15, 430},
      {0, 12, 14, false, 320 + 10 + 20, 430},
      {0, 24, 25, false, 320 + 20 + 20, 430},
      {0, 0, 25, false, 340, 386},
      // West down: under 10 cards moved down 5 a card; a tenth card opens a
      // second column and moves the first 20 right.
      {1, 0, 5, true, 49, 165 + 20},
      {1, 1, 5, true, 49, 165 + 20 + 22},
      {1, 0, 10, true, 69, 165},
      {1, 8, 10, true, 69, 165 + 8 * 17},
      {1, 9, 10, true, 49, 175},
      // East: the second column 20 left; face up the cards run upwards.
      {3, 9, 10, true, 619, 175},
      {3, 0, 5, false, 639, 165 + 80 + 20},
      {3, 1, 5, false, 639, 165 + 80 + 20 - 22},
  };
  for (const Case& c : cases) {
    const kivPoint at = CrazyCardPosition(c.seat, c.i, c.n, c.faceDown);
    EXPECT_EQ(at.x, c.x) << c.seat << " " << c.i << " " << c.n;
    EXPECT_EQ(at.y, c.y) << c.seat << " " << c.i << " " << c.n;
  }
  // Two players put seat 1 at North.
  EXPECT_EQ(CrazyLayoutSeat(1, 2), 2);
  EXPECT_EQ(CrazyLayoutSeat(1, 3), 1);
  // Back cels: West 1 up and 3 down, East the other way.
  EXPECT_EQ(CrazyBackCel(1, false), 1);
  EXPECT_EQ(CrazyBackCel(1, true), 3);
  EXPECT_EQ(CrazyBackCel(3, false), 3);
  EXPECT_EQ(CrazyBackCel(3, true), 1);
  EXPECT_EQ(CrazyBackCel(2, true), 0);
  EXPECT_EQ(CrazyFaceView(1), 3406033);
  EXPECT_EQ(CrazyFaceView(3), 3406034);
  // Faces: spades, clubs, diamonds, hearts, ace first; the specials only
  // when asked.
  EXPECT_EQ(CrazyFaceCel(MakeCard(ACELOW, SPADES), false), 0);
  EXPECT_EQ(CrazyFaceCel(MakeCard(KING, HEARTS), false), 51);
  EXPECT_EQ(CrazyFaceCel(MakeCard(TWO, DIAMONDS), true), 55);
  EXPECT_EQ(CrazyFaceCel(MakeCard(TWO, DIAMONDS), false), 27);
  EXPECT_EQ(CrazyFaceCel(MakeCard(JACK, CLUBS), true), 70);
  EXPECT_EQ(CrazyFaceCel(MakeCard(QUEEN, SPADES), true), 73);
  EXPECT_EQ(CrazyFaceCel(MakeCard(QUEEN, HEARTS), true), 50);
  EXPECT_EQ(CrazyFaceCel(MakeCard(KING, HEARTS), true), 77);
}

TEST(CrazyTableLayout, TheDropRuleAndTheMessages) {
  EXPECT_TRUE(CrazyIsOnDiscards(384, 214, 75, 113));
  EXPECT_TRUE(CrazyIsOnDiscards(513 - 75, 384 - 113, 75, 113));
  EXPECT_FALSE(CrazyIsOnDiscards(383, 250, 75, 113));
  EXPECT_FALSE(CrazyIsOnDiscards(513 - 74, 250, 75, 113));
  EXPECT_FALSE(CrazyIsOnDiscards(400, 384 - 112, 75, 113));
  EXPECT_STREQ(CrazyRefusalKey(-2), "SID_CRAZY_MUSTPLAY2");
  EXPECT_STREQ(CrazyRefusalKey(0), "SID_CRAZY_MUSTMATCH");
  EXPECT_STREQ(CrazyRefusalKey(3), "SID_CRAZY_MUSTDRAWPENALTY");
  EXPECT_STREQ(CrazyMessageKey(9), "SID_CRAZY_DRAW1MORE");
  EXPECT_STREQ(CrazyMessageKey(15), "SID_CRAZY_DRAW7MORE");
  EXPECT_STREQ(CrazyMessageKey(17), "SID_CRAZY_TIE");
  EXPECT_EQ(CrazyMessageKey(18), nullptr);
}

TEST(CrazyDescriptor, RewardValuesStepByStep) {
  // Skill 3, target 400, two players: 150 x 125% = 187, x 500% = 935, x 50%.
  EXPECT_EQ(CrazyRewardValue(36, 3, 400, 2), 467);
  EXPECT_EQ(CrazyRewardValue(36, 2, 100, 4), 150);
  EXPECT_EQ(CrazyRewardValue(37, 1, 0, 3), 300 * 75 / 100 * 100 / 100 * 125 / 100);
  // A skill level outside 1 to 3 counts as the nearest.
  EXPECT_EQ(CrazyRewardValue(36, 9, 100, 4), CrazyRewardValue(36, 3, 100, 4));
  EXPECT_EQ(CrazyRewardValue(36, -4, 100, 4), CrazyRewardValue(36, 1, 100, 4));
  EXPECT_EQ(CrazyRewardValue(43, 2, 100, 4), 0);
  CrazyEightsRoomInterface crazy;
  EXPECT_EQ(crazy.GetNumRewardTriggers(), 7);
  RewardTrigger row;
  ASSERT_TRUE(crazy.GetRewardTrigger(42, row));
  EXPECT_EQ(row.rank, 700);
  EXPECT_STREQ(row.nameSid, "SID_CRAZY_REWARDS_TRIGGERNAME7");
  EXPECT_FALSE(crazy.GetRewardTrigger(35, row));
  EXPECT_EQ(crazy.GetGameId(), 3108000);
  EXPECT_STREQ(crazy.GetShortName(), "crazy");
  PlayerCounts counts;
  crazy.GetPlayerCounts(counts, 0);
  EXPECT_EQ(counts.minPlayers, 2);
  EXPECT_EQ(counts.maxHumans, 4);
  EXPECT_EQ(counts.maxComputers, 3);
  EXPECT_FALSE(crazy.HandleMenuCommand(CRAZY_GAME_ID, 100034));
}

TEST_F(CrazyTableTest, WholeHandsWithTwoToFourSeatsAtSpeedsZeroAndOne) {
  for (int speed : {0, 1}) {
    for (int players : {2, 3, 4}) {
      SCOPED_TRACE(::testing::Message() << players << " players at speed " << speed);
      ASSERT_NE(Enter(players, speed), nullptr);
      EXPECT_EQ(State().CountOccupiedSeats(), players);
      ASSERT_TRUE(UntilPersonActs());
      // Seven cards each with two players, five with more.
      const int dealt = players == 2 ? 7 : 5;
      if (Block().handNumber == 0 && Block().discardPileTop == 0) {
        for (int seat = 0; seat < players; ++seat) EXPECT_EQ(State().CountHand(seat), dealt) << seat;
      }
      if (players == 2) {
        // The opponent sits at North with upright backs.
        CrazyClickableCardDisplay* card = Table().GetPlayer(1)->GetCard(0);
        EXPECT_EQ(card->GetY(), 15);
        EXPECT_EQ(card->GetDesign(), 0);
      }
      const size_t logStart = DebugText().size();
      PlayHands(speed == 0 ? 2 : 1);
      if (HasFatalFailure()) return;
      EXPECT_EQ(DebugText().find("Assert:", logStart), std::string::npos) << DebugText().substr(logStart);
      EXPECT_TRUE(State().IsValid());
    }
  }
}

TEST_F(CrazyTableTest, DropsTheSpaceBarAndRefusedCards) {
  ASSERT_NE(Enter(4, 0), nullptr);
  bool dropped = false, refused = false, spaced = false;
  for (int turn = 0; turn < 400 && !(dropped && refused && spaced); ++turn) {
    ASSERT_TRUE(UntilPersonActs());
    if (Block().chosenSuit == ANY_SUIT || Block().currentSeat != 0) {
      PersonActs();
      Frames(1);
      continue;
    }
    CrazyPlayerDisplay* south = Table().GetPlayer(0);
    const int before = State().CountHand(0);
    // A card that may not be played says why and stays.
    for (int i = 0; i < before && !refused; ++i) {
      CrazyClickableCardDisplay* card = south->GetCard(i);
      if (State().CanPlayCard(card->GetCard())) continue;
      const size_t boxes = host::Headless().ShownBoxes().size();
      RightClick(card);
      ASSERT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
      EXPECT_EQ(State().CountHand(0), before);
      refused = true;
    }
    // A playable card dropped half over the pile's edge comes back; wholly
    // on the pile it is played.
    for (int i = 0; i < before && !dropped; ++i) {
      CrazyClickableCardDisplay* card = south->GetCard(i);
      if (!State().CanPlayCard(card->GetCard())) continue;
      const int x = card->GetX(), y = card->GetY();
      const int grabX = x + 5, grabY = y + 20;
      m_oDriver.SendAt(EVT_MOUSE_MOVE, grabX, grabY);
      m_oDriver.SendAt(EVT_MOUSE_DOWN, grabX, grabY);
      m_oDriver.SendAt(EVT_MOUSE_MOVE, 370 + 5, 250 + 20);
      m_oDriver.SendAt(EVT_MOUSE_UP, 370 + 5, 250 + 20);
      Frames(1);
      EXPECT_EQ(card->GetX(), x);
      EXPECT_EQ(State().CountHand(0), before);
      m_oDriver.SendAt(EVT_MOUSE_MOVE, grabX, grabY);
      m_oDriver.SendAt(EVT_MOUSE_DOWN, grabX, grabY);
      m_oDriver.SendAt(EVT_MOUSE_MOVE, 400 + 5, 240 + 20);
      m_oDriver.SendAt(EVT_MOUSE_UP, 400 + 5, 240 + 20);
      m_oDriver.RunUntil([this] { return !m_poRoom->IsScriptBusy(); }, 100);
      EXPECT_EQ(State().CountHand(0), before - 1);
      dropped = true;
    }
    if (dropped && !spaced && UntilPersonActs() && Block().currentSeat == 0 && Block().chosenSuit != ANY_SUIT) {
      // The space bar draws exactly when a click on the draw pile would.
      CrazyStockDisplay* pile = Table().GetDrawPile();
      ASSERT_TRUE(pile->CanClick());
      const int held = State().CountHand(0);
      kivEvent key;
      key.m_nType = EVT_KEY_PRESS;
      key.m_cKey = ' ';
      pile->KeyPress(key);
      EXPECT_FALSE(pile->CanClick());
      pile->KeyPress(key);
      m_oDriver.RunUntil([this] { return !m_poRoom->IsScriptBusy(); }, 100);
      EXPECT_EQ(State().CountHand(0), held + 1);
      spaced = true;
    }
    if (!dropped) {
      PersonActs();
      Frames(1);
    }
  }
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(spaced);
}

TEST_F(CrazyTableTest, TwoPeopleSeeOnlyTheirOwnHandAfterThePrompt) {
  ASSERT_NE(Enter(3, 0), nullptr);
  m_poShell->GetPlayer(1)->Init(1, PLAYER_PORTRAIT);
  ASSERT_TRUE(m_poShell->IsPlayerHuman(1));
  m_poRoom->NewGame(true);
  for (int turn = 0; turn < 30; ++turn) {
    const size_t boxes = host::Headless().ShownBoxes().size();
    ASSERT_TRUE(UntilPersonActs());
    const int current = Block().currentSeat;
    EXPECT_TRUE(Block().lookAwayShown);
    for (int seat : {0, 1}) {
      CrazyClickableCardDisplay* card = Table().GetPlayer(seat)->GetCard(0);
      EXPECT_EQ(card->IsFaceDown(), seat != current) << "seat " << seat << " turn " << turn;
    }
    (void)boxes;
    PersonActs();
    if (HasFatalFailure()) return;
    Frames(1);
  }
}

TEST_F(CrazyTableTest, SaveAndRestoreMidHandAndADamagedSaveChangesNothing) {
  ASSERT_NE(Enter(4, 0), nullptr);
  for (int turn = 0; turn < 3; ++turn) {
    ASSERT_TRUE(UntilPersonActs());
    PersonActs();
    Frames(1);
  }
  ASSERT_TRUE(UntilPersonActs());
  std::vector<uint8_t> saved(static_cast<size_t>(m_poRoom->GetSaveStateSize()));
  ASSERT_EQ(saved.size(), 908u);
  m_poRoom->SaveState(saved.data());
  const CrazyStateBlock before = State().snapshot;
  PersonActs();
  Frames(3);
  m_poRoom->RestoreState(saved.data());
  std::vector<uint8_t> again(saved.size());
  m_poRoom->SaveState(again.data());
  EXPECT_EQ(again, saved);
  EXPECT_EQ(Block().currentSeat, before.currentSeat);
  ASSERT_TRUE(UntilPersonActs());

  // A direction of 7: refused with a message, and nothing changes.
  std::vector<uint8_t> damaged = saved;
  damaged[24] = 7;
  RecordStream live;
  Block().Sync(live);
  const size_t boxes = host::Headless().ShownBoxes().size();
  m_poRoom->RestoreState(damaged.data());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  RecordStream after;
  Block().Sync(after);
  EXPECT_EQ(after.Bytes(), live.Bytes());
}

TEST_F(CrazyTableTest, TheOptionsPageAndWhatRestarts) {
  ASSERT_NE(Enter(4, 0), nullptr);
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  ASSERT_NE(g_poSettingsDialog, nullptr);
  SettingsDialog* dialog = g_poSettingsDialog;
  EXPECT_EQ(dialog->GetRadioSelection(1), 0);
  EXPECT_EQ(dialog->GetRadioSelection(4), 1);
  // Before a card is played nothing restarts.
  ASSERT_TRUE(m_poRoom->IsGameOver());
  dialog->SetRadioSelection(1, 1);
  EXPECT_FALSE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  EXPECT_FALSE(m_poRoom->OptionRestartsGame(0));
  dialog->SetRadioSelection(1, 0);
  m_poRoom->CloseSettingsDialog();
  Frames(1);
  // Once a card is played: type, scoring and reshuffling ask; skill and the
  // draw option do not.
  for (int turn = 0; turn < 40 && m_poRoom->IsGameOver(); ++turn) {
    ASSERT_TRUE(UntilPersonActs());
    PersonActs();
    Frames(1);
  }
  ASSERT_FALSE(m_poRoom->IsGameOver());
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  dialog->SetRadioSelection(4, 2);
  dialog->SetRadioSelection(3, 1);
  EXPECT_FALSE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  dialog->SetRadioSelection(2, 4);
  EXPECT_TRUE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  dialog->SetRadioSelection(2, 0);
  ASSERT_FALSE(dialog->IsChecked(6));
  dialog->SetChecked(6);
  EXPECT_TRUE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  m_poRoom->ApplySettingsPage(dialog, SettingsDialog::FIRST_GAME_ID);
  EXPECT_EQ(State().GetSkillLevel(), 3);
  EXPECT_TRUE(State().IsAutomaticDraw());
  EXPECT_TRUE(State().IsReshuffleDiscardsOn());
  m_poRoom->CloseSettingsDialog();
  Frames(1);
  // The help rows: type, scoring and reshuffling carry the restart note now.
  EXPECT_TRUE(m_poRoom->OptionRestartsGame(0));
  EXPECT_TRUE(m_poRoom->OptionRestartsGame(12));
  EXPECT_FALSE(m_poRoom->OptionRestartsGame(9));
  // The option sticks in the user's block.
  CrazySettings stored;
  ASSERT_TRUE(ReadGameSettingsRecord(m_poShell->GetUser()->GetGameSettings(CRAZY_GAME_NUMBER), CRAZY_SETTINGS_SIZE,
                                     stored));
  EXPECT_EQ(stored.skill, 3);
}

TEST_F(CrazyTableTest, TheGettingStartedColumnHoldsThreeTips) {
  gettingstartedtest::ExpectTips(Enter(), {"SID_CRAZY_GETTINGSTARTED1_WIN",
                                            "SID_CRAZY_GETTINGSTARTED2_WIN",
                                            "SID_CRAZY_GETTINGSTARTED3_WIN"});
}

}  // namespace
