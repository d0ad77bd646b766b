// The Canasta table in the real card-games shell with the program's own
// data: a fixed deal played with clicks and drags, the hand layouts, the
// meld places, refused input, the buttons, the partner's question, the
// standings, the descriptor and saved games.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "Card/canasta/canastagame.h"
#include "Card/canasta/room/canastascripts.h"
#include "Card/canasta/canastastate.h"
#include "Card/canasta/room/canastadisplay.h"
#include "Card/canasta/room/canastaroom.h"
#include "Card/canasta/room/canastaroominterface.h"
#include "Card/cardshell.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "shell/statisticsdialog.h"
#include "tests/card/gettingstartedtesting.h"
#include "tests/shell/shelltesting.h"
#include "tests/support/cardnotation.h"
#include "tests/card/canasta/canastatabletesting.h"

namespace {

using namespace canastatable;

TEST_F(CanastaTableTest, AFixedDealPlayedWithTheMouse) {
  ASSERT_NE(Enter(), nullptr);
  // South's eleven cards in columns from x 280, 20 pixels apart; a column
  // of two rises to the melds' foot and closes to 15 so it ends above the
  // menu bar (at 555).
  CanastaPlayerDisplay* south = Seat(0);
  EXPECT_EQ(south->GetCard(0)->GetX(), 280);
  EXPECT_EQ(south->GetCard(0)->GetY(), 427);
  EXPECT_EQ(south->GetCard(1)->GetX(), 280);  // the second four under the first
  EXPECT_EQ(south->GetCard(1)->GetY(), 442);
  EXPECT_EQ(south->GetCard(2)->GetX(), 300);
  EXPECT_FALSE(south->GetCard(11)->IsShown());
  // The others' backs, West's line centred down the left.
  for (int seat = 1; seat < 4; ++seat) {
    EXPECT_TRUE(Seat(seat)->GetCard(10)->IsShown()) << seat;
    EXPECT_TRUE(Seat(seat)->GetCard(0)->IsFaceDown()) << seat;
  }
  EXPECT_EQ(Seat(1)->GetCard(0)->GetY(), 90 + (350 - 80) / 2);
  EXPECT_EQ(Rec().discardPile[0], Card("3S"));

  // The black three blocks the pile: the click is refused with its reason.
  m_oDriver.ClickAt(CANASTA_DISCARD_X + 20, CANASTA_DISCARD_Y + 30);
  Frames(1);
  auto boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, GetString("SID_CANASTA_INVALIDDRAW"));
  EXPECT_EQ(boxes[0].text, GetString("SID_CANASTA_NODRAWBLACKTHREE"));

  // Before the draw no card moves; the stock gives South a twelfth card.
  EXPECT_FALSE(south->GetCard(0)->CanPlay());
  Draw();
  EXPECT_EQ(canastaState->GetHandCount(0), 12);
  EXPECT_TRUE(south->GetCard(11)->IsShown());
  EXPECT_TRUE(Rec().seats[0].hasDrawn);

  // A card dropped exactly on the discard area's corner is discarded, and
  // West plays next.
  const CardCode card = south->GetCard(11)->GetCard();
  DragTo(south->GetCard(11), CANASTA_DISCARD_LEFT, CANASTA_DISCARD_TOP);
  EXPECT_EQ(canastaState->GetDiscardPileTopCard(), card);
  EXPECT_EQ(canastaState->GetHandCount(0), 11);
  EXPECT_EQ(Rec().currentPlayer, 1);
  EXPECT_TRUE(NewBoxes().empty());
  // The computers play on until South's turn comes round again.
  EXPECT_TRUE(UntilPersonActs());
  EXPECT_EQ(DebugText().find("Assert:"), std::string::npos) << DebugText();
}

TEST_F(CanastaTableTest, HandLayouts) {
  ASSERT_NE(Enter(), nullptr);
  // Five fours open a second column; 17 columns (every rank, the jokers and
  // three ranks of five or more) close the step to 19. A column of four
  // stands 15 apart and ends at the menu bar (555).
  Fill(Rec().seats[0].hand, N, "4C 4D 4H 4S 4C 5C");
  canastaDisplay->Refresh();
  EXPECT_EQ(Seat(0)->GetCard(3)->GetY(), 555 - 113);
  EXPECT_EQ(Seat(0)->GetCard(4)->GetX(), 300);
  EXPECT_EQ(Seat(0)->GetCard(4)->GetY(), 555 - 113 - 45);
  EXPECT_EQ(Seat(0)->GetCard(5)->GetX(), 320);
  Fill(Rec().seats[0].hand, N,
       "JoC 2C 3C 4C 5C 6C 7C 8C 8D 8H 8S 8C 9C 9D 9H 9S 9C 10C JC QC KC AC AD AH AS AC");
  CanastaState::SortHand(Rec().seats[0].hand, N);
  canastaDisplay->Refresh();
  EXPECT_EQ(Seat(0)->GetCard(1)->GetX() - Seat(0)->GetCard(0)->GetX(), 19);

  // Sixty backs: the step shrinks from 8 to 5 for every computer seat.
  for (int seat = 1; seat < 4; ++seat) {
    CardCode* hand = Rec().seats[seat].hand;
    Fill(hand, N, "");
    for (int i = 0; i < 60; ++i) hand[i] = MakeCard(4 + i % 10, 1 + i % 4);
  }
  canastaDisplay->Refresh();
  EXPECT_EQ(Seat(1)->GetCard(1)->GetY() - Seat(1)->GetCard(0)->GetY(), 5);
  EXPECT_EQ(Seat(2)->GetCard(1)->GetX() - Seat(2)->GetCard(0)->GetX(), 5);
  EXPECT_EQ(Seat(3)->GetCard(1)->GetY() - Seat(3)->GetCard(0)->GetY(), 5);

  // At the end of a hand East's cards turn face up in reverse, 20 apart.
  Fill(Rec().seats[3].hand, N, "4C 5C 6C");
  Rec().humanHasDrawn = 1;
  Rec().endedForStock = 1;
  canastaDisplay->Refresh();
  EXPECT_FALSE(Seat(3)->GetCard(0)->IsFaceDown());
  EXPECT_EQ(Seat(3)->GetCard(0)->GetCard(), Card("6C"));
  EXPECT_EQ(Seat(3)->GetCard(2)->GetCard(), Card("4C"));
  EXPECT_EQ(Seat(3)->GetCard(1)->GetY() - Seat(3)->GetCard(0)->GetY(), 20);
  EXPECT_GT(Seat(3)->GetCard(0)->GetPriority(), Seat(3)->GetCard(2)->GetPriority());
  // An empty hand shows nothing; its top card is the empty target.
  Fill(Rec().seats[1].hand, N, "");
  canastaDisplay->Refresh();
  EXPECT_FALSE(Seat(1)->GetCard(0)->IsShown());
  EXPECT_EQ(Seat(1)->GetTopCardY(), 265);
}

TEST_F(CanastaTableTest, MeldPlacesShowTheirCounts) {
  ASSERT_NE(Enter(), nullptr);
  struct Case {
    const char* cards;
    int32_t view;
    int count, countX;
    bool tens, wild;
  };
  const Case cases[] = {
      {"", CANASTA_MELD_EMPTY_VIEW, -1, 0, false, false},
      {"7C 7D 7H", CANASTA_MELD_VIEW, 3, 18, false, false},
      {"7C 7D 2C", CANASTA_MELD_VIEW + 1, 3, 8, false, true},
      {"7C 7D 7H 7S 7C 7D 7H 7S 7C 7D", CANASTA_CANASTA_VIEW, 0, 18, true, false},
      {"7C 7D 7H 7S 7C 7D 7H 7S 2C 2D JoC", CANASTA_CANASTA_VIEW + 1, 1, 11, true, true},
  };
  for (const Case& c : cases) {
    Fill(Rec().melds[0][7], CANASTA_ROW_SLOTS, c.cards);
    CanastaMeldDisplay* meld = Meld(0, 7);
    meld->Show();
    EXPECT_EQ(meld->GetView(), c.view) << c.cards;
    EXPECT_EQ(meld->GetCountDigit()->IsShown(), c.count >= 0) << c.cards;
    if (c.count >= 0) {
      EXPECT_EQ(meld->GetCountDigit()->GetCel(), c.count) << c.cards;
      EXPECT_EQ(meld->GetCountDigit()->GetX() - meld->GetX(), c.countX) << c.cards;
    }
    EXPECT_EQ(meld->GetTensDigit()->IsShown(), c.tens) << c.cards;
    EXPECT_EQ(meld->GetWildDigit()->IsShown(), c.wild) << c.cards;
  }
  // Pressing a meld shows its cards; letting go hides them.
  Fill(Rec().melds[0][7], CANASTA_ROW_SLOTS, "7C 7D 7H");
  Meld(0, 7)->SetState(BUTTON_PRESSED);
  EXPECT_TRUE(Meld(0, 7)->GetCard(2)->IsShown());
  Meld(0, 7)->SetState(BUTTON_NORMAL);
  EXPECT_FALSE(Meld(0, 7)->GetCard(0)->IsShown());
}

TEST_F(CanastaTableTest, DropsAndClicksAskTheRulesFirst) {
  ASSERT_NE(Enter(), nullptr);
  Draw();
  ASSERT_TRUE(Rec().seats[0].hasDrawn);
  // A right click on a wild card does nothing.
  Fill(Rec().seats[0].hand, N, "JoC 4C 4D 5C 5D 5H 6C 7C 8C 9C 10C 10D");
  canastaDisplay->Refresh();
  const CanastaStateRecord before = Rec();
  CanastaCardDisplay* joker = Seat(0)->GetCard(0);
  ASSERT_EQ(joker->GetCard(), Card("JoC"));
  joker->OnClick();
  EXPECT_EQ(std::memcmp(Rec().seats[0].hand, before.seats[0].hand, sizeof before.seats[0].hand), 0);
  EXPECT_TRUE(NewBoxes().empty());

  // A joker dropped where the fours' and fives' places overlap: the fours
  // refuse (they hold three wild cards already), the fives take it.
  Rec().hasMelded[0] = 1;
  Fill(Rec().melds[0][4], CANASTA_ROW_SLOTS, "4H 4S 4C 2C 2D 2H");
  Fill(Rec().melds[0][5], CANASTA_ROW_SLOTS, "5S 5C 5D");
  canastaDisplay->Refresh();
  CanastaMeldDisplay* fours = Meld(0, 4);
  CanastaMeldDisplay* fives = Meld(0, 5);
  const int x = fives->GetX() + 1, y = fives->GetY() + 10;
  ASSERT_TRUE(fours->Contains(x, y));
  ASSERT_TRUE(fives->Contains(x, y));
  joker->DropAt(x, y);
  EXPECT_EQ(NewBoxes().size(), 1u);
  EXPECT_EQ(canastaState->GetRowCount(0, 5), 4);
  EXPECT_FALSE(HasCardCode(Rec().seats[0].hand, N, Card("JoC")));
}

TEST_F(CanastaTableTest, TheButtonsFollowTheirRules) {
  ASSERT_NE(Enter(), nullptr);
  EXPECT_FALSE(canastaDisplay->GetUndoButton()->IsShown());
  EXPECT_FALSE(canastaDisplay->GetAskButton()->IsShown());
  EXPECT_FALSE(canastaDisplay->GetEndHandButton()->IsShown());
  // The black three freezes nothing; a wild card on the pile does.
  EXPECT_FALSE(canastaDisplay->GetFrozenMarker()->IsShown());
  Fill(Rec().discardPile, N, "3S 2C 9H");
  canastaDisplay->Refresh();
  EXPECT_TRUE(canastaDisplay->GetFrozenMarker()->IsShown());
  EXPECT_FALSE(canastaDisplay->GetFrozenMarker()->IsEnabled());
  // After a person's draw, an empty stock and a frozen pile: End Hand.
  Rec().humanHasDrawn = 1;
  Fill(Rec().drawPile, N, "");
  canastaDisplay->Refresh();
  EXPECT_TRUE(canastaDisplay->GetEndHandButton()->IsShown());
  canastaDisplay->OnButton(CANASTA_BUTTON_END_HAND);
  EXPECT_TRUE(Rec().endedForStock);
  // Undo shows while the state offers it.
  Rec().endedForStock = 0;
  Rec().undoAvailable = 1;
  canastaDisplay->Refresh();
  EXPECT_TRUE(canastaDisplay->GetUndoButton()->IsShown());
}

TEST_F(CanastaTableTest, ThePartnersQuestionIsAskedInABox) {
  ASSERT_NE(Enter(), nullptr);
  Rec().currentPlayer = 2;
  Rec().seats[2].askingToGoOut = 1;
  Rec().seats[2].goOutAnswer = -1;
  Rec().goOutQuestion = 2;
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  canastaDisplay->Refresh();
  auto boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, GetString("SID_CANASTA_MAYIGOOUT"));
  EXPECT_EQ(Rec().seats[2].goOutAnswer, 0);
  EXPECT_EQ(Rec().goOutQuestion, 0);
}

TEST_F(CanastaTableTest, TheStandingsOfAHandAndATie) {
  ASSERT_NE(Enter(), nullptr);
  Fill(Rec().seats[0].hand, N, "");
  Fill(Rec().seats[2].hand, N, "4C 5D");  // 5 + 5 left in North's hand
  Fill(Rec().seats[1].hand, N, "KC");
  Fill(Rec().seats[3].hand, N, "");
  Fill(Rec().melds[0][7], CANASTA_ROW_SLOTS, "7C 7D 7H 7S 7C 7D 7H");
  Fill(Rec().melds[0][CANASTA_RED_THREE_ROW], CANASTA_ROW_SLOTS, "3H");
  Fill(Rec().melds[1][9], CANASTA_ROW_SLOTS, "9C 9D 2C");
  Rec().hasMelded[0] = 1;
  Rec().score[0] = 1200;
  Rec().score[1] = 300;
  canastaDisplay->ShowStandings(true);
  CanastaStandingsDialog* dialog = canastaDisplay->GetStandings(true);
  EXPECT_STREQ(dialog->GetCellText(0, 1), GetString("SID_CANASTA_WE"));
  EXPECT_STREQ(dialog->GetCellText(1, 1), "35");
  EXPECT_STREQ(dialog->GetCellText(2, 1), "-10");
  EXPECT_STREQ(dialog->GetCellText(3, 2), "0");
  EXPECT_STREQ(dialog->GetCellText(5, 1), "100");
  EXPECT_STREQ(dialog->GetCellText(9, 1), "1200");
  EXPECT_STREQ(dialog->GetTitleText(), GetString("SID_CANASTA_SCORES"));
  EXPECT_TRUE(dialog->GetOkButton()->IsShown());
  EXPECT_FALSE(dialog->GetWinnerMarker()->IsShown());
  dialog->Hide();
  Rec().score[0] = Rec().score[1] = 5050;
  canastaDisplay->ShowStandings(true);
  EXPECT_STREQ(dialog->GetTitleText(), GetString("SID_CANASTA_TIE"));
  Rec().score[0] = 5100;
  canastaDisplay->ShowStandings(true);
  EXPECT_STREQ(dialog->GetTitleText(), GetString("SID_CANASTA_WEWIN"));
  EXPECT_TRUE(dialog->GetWinnerMarker()->IsShown());
  dialog->Hide();
}

TEST_F(CanastaTableTest, TheDescriptor) {
  CanastaRoomInterface game;
  // Trigger 31 by skill.
  EXPECT_EQ(GetCanastaRewardValue(31, 1), 525);
  EXPECT_EQ(GetCanastaRewardValue(31, 2), 700);
  EXPECT_EQ(GetCanastaRewardValue(31, 3), 875);
  EXPECT_EQ(GetCanastaRewardValue(31, 9), 875);
  EXPECT_EQ(GetCanastaRewardValue(99, 2), 0);
  EXPECT_EQ(FormatGamesWon(3, 7), "3 (42.86%)");
  EXPECT_EQ(FormatGamesWon(0, 0), "0");
  RewardTrigger row;
  ASSERT_TRUE(game.GetRewardTrigger(18, row));
  EXPECT_EQ(row.rank, 150);
  EXPECT_STREQ(row.nameSid, "SID_CANASTA_REWARDS_TRIGGERNAME20");
  EXPECT_FALSE(game.HandleMenuCommand(CANASTA_GAME_ID, 12345));
  EXPECT_FALSE(game.HandleMenuCommand(4, MENU_GAMES));
  EXPECT_FALSE(game.HandleMenuCommand(CANASTA_GAME_ID, MENU_TUTORIALS));
  EXPECT_TRUE(game.HandleMenuCommand(CANASTA_GAME_ID, MENU_GAMES_IN_GAME));
  EXPECT_TRUE(game.HandleMenuCommand(CANASTA_GAME_ID, MENU_GAMES));
  Frames(2);
  ASSERT_NE(canastaRoom, nullptr);
  canastaRoom->CloseGettingStartedDialog();
  // A game nobody has touched counts as over: leaving asks nothing.
  EXPECT_TRUE(canastaRoom->IsGameOver());
  UntilPersonActs();
  Draw();
  EXPECT_FALSE(canastaRoom->IsGameOver());
}

TEST_F(CanastaTableTest, SavedGamesResumeInThePersonsMeldPhaseOrAreRefused) {
  ASSERT_NE(Enter(), nullptr);
  Draw();
  ASSERT_TRUE(Rec().seats[0].hasDrawn);
  const int held = canastaState->GetHandCount(0);
  std::vector<uint8_t> saved(CanastaStateRecord::SIZE);
  canastaRoom->SaveState(saved.data());
  // Damaged: a card three times in two packs. Refused with the message;
  // the table is as it was.
  std::vector<uint8_t> bad = saved;
  const size_t south = 16 + 4 * N;
  for (size_t k = 1; k < 3; ++k) {
    bad[south + 2 * k] = bad[south];
    bad[south + 2 * k + 1] = bad[south + 1];
  }
  const CanastaStateRecord before = Rec();
  canastaRoom->RestoreState(bad.data());
  auto boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, GetString("SID_SHELL_RESTOREDAMAGED"));
  EXPECT_EQ(std::memcmp(Rec().seats[0].hand, before.seats[0].hand, sizeof before.seats[0].hand), 0);

  canastaRoom->NewGame(true);
  m_oDriver.RunUntilIdle();
  canastaRoom->RestoreState(saved.data());
  m_oDriver.RunUntilIdle();
  EXPECT_TRUE(Rec().seats[0].hasDrawn);
  EXPECT_EQ(canastaState->GetHandCount(0), held);
  EXPECT_EQ(Rec().currentPlayer, 0);
  EXPECT_TRUE(NewBoxes().empty());
}

TEST_F(CanastaTableTest, TheGettingStartedColumnHoldsFourTips) {
  gettingstartedtest::ExpectTips(Enter(), {"SID_CANASTA_GETTINGSTARTED1_WIN",
                                            "SID_CANASTA_GETTINGSTARTED2_WIN",
                                            "SID_CANASTA_GETTINGSTARTED3_WIN",
                                            "SID_CANASTA_GETTINGSTARTED4_WIN"});
}

// Every card of the two packs is somewhere: the piles, the hands, the melds.
int CardsOnTheTable() {
  int n = canastaState->GetDrawPileCount() + canastaState->GetDiscardPileCount();
  for (int seat = 0; seat < 4; ++seat) n += canastaState->GetHandCount(seat);
  for (int team = 0; team < 2; ++team)
    for (int row = 0; row < CANASTA_ROWS; ++row) n += canastaState->GetRowCount(team, row);
  return n;
}

// At speed 1 every move flies (one tick a step): the computers still play
// round to South, South's draw and discard go through, and no card is lost.
TEST_F(CanastaTableTest, AtSpeedOneTheCardsFlyAndNoneIsLost) {
  m_poShell->GetUser()->GetSettings().m_nGameSpeed = 1;
  ASSERT_NE(Enter(), nullptr);
  EXPECT_EQ(CardsOnTheTable(), N);
  Draw();
  ASSERT_EQ(canastaState->GetHandCount(0), 12);
  DragTo(Seat(0)->GetCard(11), CANASTA_DISCARD_LEFT + 40, CANASTA_DISCARD_TOP + 40);
  ASSERT_EQ(Rec().currentPlayer, 1);
  // West's draw is under way: the card has left the stock but is still in
  // the air, not yet in West's hand.
  const int stock = canastaState->GetDrawPileCount();
  bool flying = false;
  m_oDriver.RunUntil([&] {
    flying = canastaRoom->IsScriptBusy() && canastaState->GetHandCount(1) == 11 &&
             canastaState->GetDrawPileCount() == stock - 1;
    return flying;
  }, 600);
  EXPECT_TRUE(flying);
  EXPECT_TRUE(UntilPersonActs(20000));
  EXPECT_EQ(CardsOnTheTable(), N);
  EXPECT_EQ(DebugText().find("Assert:"), std::string::npos) << DebugText();
}

// Above speed 4 the deal flies card by card, two ticks apart; the shuffle's
// cue comes at once when no sound can play.
TEST_F(CanastaTableTest, AboveSpeedFourTheDealFliesCardByCard) {
  m_poShell->GetUser()->GetSettings().m_nGameSpeed = 5;
  m_oDriver.EnterGame(CANASTA_GAME_NUMBER, 7);
  ASSERT_NE(canastaRoom, nullptr);
  canastaRoom->CloseGettingStartedDialog();
  auto dealt = [] {
    int n = 0;
    for (int seat = 0; seat < 4; ++seat) n += canastaState->GetHandCount(seat);
    return n;
  };
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return dealt() > 0; }, 2000));
  EXPECT_LT(dealt(), 4);
  int frames = 0;
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return ++frames, dealt() == 44; }, 20000));
  EXPECT_GT(frames, 2 * 43);
  EXPECT_TRUE(UntilPersonActs(20000));
  EXPECT_EQ(CardsOnTheTable(), N);
}

// A script stopped in flight (a new game, a restored one, a lesson's step)
// is simply deleted: the move it was making never happens.
TEST_F(CanastaTableTest, AScriptStoppedInFlightChangesNothing) {
  ASSERT_NE(Enter(), nullptr);
  m_poShell->GetUser()->GetSettings().m_nGameSpeed = 4;
  Fill(Rec().seats[1].hand, N, "5C 6C 7D");
  Fill(Rec().melds[1][5], CANASTA_ROW_SLOTS, "5D 5H 5S");
  canastaDisplay->Refresh();
  const CanastaStateRecord before = Rec();
  CanastaMove move;
  move.kind = CANASTA_MOVE_PLAY_CARD;
  move.seat = 1;
  move.card = Card("5C");
  move.row = 5;
  canastaRoom->RunTurnScript(MakeCanastaMoveScript(*canastaRoom->GetScriptTable(), move));
  Frames(3);
  ASSERT_TRUE(canastaRoom->IsScriptBusy());
  EXPECT_EQ(Meld(1, 5)->GetState(), BUTTON_HIGHLIGHTED);
  canastaDisplay->StopAnimations();
  Frames(30);
  EXPECT_FALSE(canastaRoom->IsScriptBusy());
  EXPECT_EQ(Meld(1, 5)->GetState(), BUTTON_NORMAL);
  EXPECT_EQ(std::memcmp(&Rec().melds[1][5], &before.melds[1][5], sizeof before.melds[1][5]), 0);
  EXPECT_EQ(canastaState->GetHandCount(1), 3);
}

}  // namespace
