// The bridge table's information dialogs: the two auction tables, the play
// summary and the trick review with its replay.
#include <gtest/gtest.h>

#include <string>

#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgedialogs.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "Card/bridge/room/bridgegame.h"
#include "Card/bridge/room/bridgereview.h"
#include "Card/bridge/room/bridgeroom.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/recordstream.h"
#include "shell/allcomputermode.h"
#include "tests/card/bridge/bridgeroomtesting.h"

namespace {

class BridgeReviewTest : public bridgeroomtest::BridgeRoomWorld {
 protected:
  void TearDown() override {
    SetAllComputerMode(false);
    BridgeRoomWorld::TearDown();
  }

  // Into the room until the person's first call, the cards dealt.
  void EnterToTheFirstCall() {
    Enter(9);
    ASSERT_TRUE(m_oDriver.RunUntil([] { return bridgeDisplay->GetCallDialog()->IsShown(); }, 3000));
  }

  void RestartAuction(int dealer) { bridgeroomtest::RestartAuction(Hand(), dealer); }

  // Calls from the dealer round the table.
  void Calls(std::initializer_list<int> calls) {
    for (int call : calls) bridgeState->MakeCall(bridgeState->GetCurrentBidder(), call);
  }

  // A played hand in notrump: seat s held suit s + 1 and led trick t when
  // t mod 4 is s, so the leader won each trick.
  void CraftPlayedHand() {
    BridgeHandState& h = Hand();
    h.auctionFinished = 1;
    h.passedOut = 0;
    h.declarer = SOUTH;
    h.contractLevel = 1;
    h.contractDenomination = BRIDGE_DENOMINATION_NOTRUMP;
    for (int t = 0; t < BRIDGE_NUM_TRICKS; ++t) {
      h.tricks[t].leader = t % 4;
      for (int s = 0; s < 4; ++s) h.tricks[t].cards[s] = MakeCard(2 + t, 1 + s);
    }
    for (auto& seat : h.seats) {
      seat.played = EMPTY_CARD;
      for (CardCode& c : seat.hand) c = EMPTY_CARD;
    }
    h.trickNumber = 14;
  }

  std::string Cell(BridgeAuctionDialog* table, int row, int column) {
    kivText* cell = table->GetCell(row, column);
    return cell->IsShown() ? cell->GetText() : "";
  }
};

TEST_F(BridgeReviewTest, TheAuctionTablesPlaceEveryCall) {
  EnterToTheFirstCall();
  BridgeAuctionDialog* bidding = bridgeDisplay->GetBiddingAuction();
  BridgeAuctionDialog* review = bridgeDisplay->GetReviewAuction();
  const std::string pass = GetString("SID_BRIDGE_PASS"), question = GetString("SID_GENERIC_QUESTIONMARK");

  // Dealer South: South's pass alone in row 0, West to call in row 1.
  RestartAuction(SOUTH);
  Calls({BRIDGE_CALL_PASS});
  bidding->Update();
  EXPECT_EQ(Cell(bidding, 0, 3), pass);
  for (int column = 0; column < 3; ++column) EXPECT_EQ(Cell(bidding, 0, column), "") << column;
  EXPECT_EQ(Cell(bidding, 1, 0), question);
  EXPECT_EQ(Cell(bidding, 1, 1), "");

  // Dealer West, 21 bids and the auction open: six rows are needed, the
  // bidding table scrolls by one, the review table starts at row 0.
  RestartAuction(WEST);
  for (int call = BRIDGE_CALL_1C; call < BRIDGE_CALL_1C + 21; ++call) Calls({call});
  bidding->Update();
  review->Update();
  EXPECT_EQ(bidding->GetFirstRow(), 1);
  EXPECT_EQ(review->GetFirstRow(), 0);
  EXPECT_EQ(Cell(bidding, 0, 0), GetString("SID_BRIDGE_1NT"));  // West's second call
  EXPECT_EQ(Cell(review, 0, 0), "1    ");                       // West's first: one club
  EXPECT_TRUE(review->GetSymbol(0, 0)->IsShown());
  EXPECT_EQ(review->GetSymbol(0, 0)->GetView(), 3100005);
  EXPECT_TRUE(review->GetSymbol(0, 1)->IsShown());
  EXPECT_EQ(review->GetSymbol(0, 1)->GetView(), 3100006);
  EXPECT_EQ(Cell(bidding, 4, 1), question);  // North's sixth call is next
  EXPECT_EQ(Cell(review, 5, 1), question);

  // Passed out, dealer North: West's first cell empty, four passes.
  RestartAuction(NORTH);
  Calls({BRIDGE_CALL_PASS, BRIDGE_CALL_PASS, BRIDGE_CALL_PASS, BRIDGE_CALL_PASS});
  ASSERT_TRUE(bridgeState->IsAuctionOver());
  review->Open();
  EXPECT_TRUE(review->IsShown());
  EXPECT_EQ(Cell(review, 0, 0), "");
  EXPECT_EQ(Cell(review, 0, 1), pass);
  EXPECT_EQ(Cell(review, 0, 2), pass);
  EXPECT_EQ(Cell(review, 0, 3), pass);
  EXPECT_EQ(Cell(review, 1, 0), pass);
  EXPECT_EQ(Cell(review, 1, 1), "");
  // Its OK closes it.
  review->ButtonClicked(1);
  EXPECT_FALSE(review->IsShown());
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(BridgeReviewTest, ThePlaySummaryNamesTheContract) {
  EnterToTheFirstCall();
  BridgePlaySummaryDialog* summary = bridgeDisplay->GetPlaySummary();
  RestartAuction(NORTH);
  // North opens four spades, East doubles.
  Calls({BridgeBid(4, BRIDGE_DENOMINATION_SPADES), BRIDGE_CALL_DOUBLE, BRIDGE_CALL_PASS, BRIDGE_CALL_PASS,
         BRIDGE_CALL_PASS});
  ASSERT_TRUE(bridgeState->IsAuctionOver());
  summary->Update();
  EXPECT_TRUE(summary->IsShown());
  EXPECT_STREQ(summary->GetLevelText()->GetText(), "4");
  EXPECT_TRUE(summary->GetSymbol()->IsShown());
  EXPECT_EQ(summary->GetSymbol()->GetView(), 3100008);
  EXPECT_EQ(std::string(summary->GetDoublingText()->GetText()),
            std::string(GetString("SID_BRIDGE_DBL_SPACE")) + GetString("SID_GENERIC_DIRECTION_N"));
  EXPECT_STREQ(summary->GetMadeValue()->GetText(), "0");

  // Three notrump by West, undoubled; North-South took three tricks of the
  // four played.
  CraftPlayedHand();
  BridgeHandState& h = Hand();
  h.declarer = WEST;
  h.contractLevel = 3;
  h.contractDoubles = 0;
  h.trickNumber = 5;
  summary->Update();
  EXPECT_FALSE(summary->GetSymbol()->IsShown());
  EXPECT_EQ(std::string(summary->GetLevelText()->GetText()), std::string("3") + GetString("SID_BRIDGE_NT"));
  EXPECT_EQ(std::string(summary->GetDoublingText()->GetText()),
            std::string("     ") + GetString("SID_GENERIC_DIRECTION_W"));
  // Tricks 1 to 4 were led and won by South, West, North, East.
  EXPECT_STREQ(summary->GetMadeValue()->GetText(), "2");
  EXPECT_STREQ(summary->GetLostValue()->GetText(), "2");
}

TEST_F(BridgeReviewTest, TheTrickReviewWalksThroughTheHand) {
  EnterToTheFirstCall();
  BridgeReviewTricksDialog* dialog = bridgeDisplay->GetReviewTricks();
  CraftPlayedHand();
  BridgeHandState& h = Hand();

  // The last-trick view shows the last complete trick.
  h.trickNumber = 2;
  dialog->Open(true, false);
  EXPECT_EQ(dialog->GetShownTrick(), 1);
  EXPECT_FALSE(dialog->GetPreviousButton()->IsShown());
  EXPECT_FALSE(dialog->GetPlayer(SOUTH)->GetHandCard(0)->IsShown());
  h.trickNumber = 7;
  dialog->Open(true, false);
  EXPECT_EQ(dialog->GetShownTrick(), 6);
  EXPECT_EQ(dialog->GetPlayer(WEST)->GetTrickCard()->GetCard(), MakeCard(7, 2));

  // The full view: previous off at trick 1, next off at trick 13.
  h.trickNumber = 14;
  dialog->Open(false, false);
  EXPECT_STREQ(dialog->GetTitleText()->GetText(), GetString("SID_CARD_REVIEWTRICKS"));
  EXPECT_EQ(dialog->GetShownTrick(), 1);
  EXPECT_FALSE(dialog->GetPreviousButton()->IsEnabled());
  EXPECT_TRUE(dialog->GetNextButton()->IsEnabled());
  dialog->SetReviewTrick(13);
  dialog->Update();
  EXPECT_TRUE(dialog->GetPreviousButton()->IsEnabled());
  EXPECT_FALSE(dialog->GetNextButton()->IsEnabled());

  // A click on West's seven of diamonds (played to trick 6) goes there;
  // West's five cards before it carry their marks.
  CardReviewCardDisplay* seven = dialog->GetPlayer(WEST)->FindHandCard(MakeCard(7, 2));
  ASSERT_NE(seven, nullptr);
  seven->OnClick();
  EXPECT_EQ(dialog->GetShownTrick(), 6);
  int marked = 0;
  for (int i = 0; i < 13; ++i) marked += dialog->GetPlayer(WEST)->GetShade(i)->IsShown() ? 1 : 0;
  EXPECT_EQ(marked, 5);

  // Trick 6 was led and won by West (seat 1 = 5 mod 4): the winner's mark
  // sits 22 pixels below the leader's.
  EXPECT_EQ(dialog->GetWinnerMarker()->GetX(), dialog->GetLeaderMarker()->GetX());
  EXPECT_EQ(dialog->GetWinnerMarker()->GetY(), dialog->GetLeaderMarker()->GetY() + 22);
  // Trick 7, North's: the winner's mark sits 22 below too.
  dialog->ButtonClicked(BridgeReviewTricksDialog::ID_NEXT);
  EXPECT_EQ(dialog->GetShownTrick(), 7);
  EXPECT_EQ(dialog->GetWinnerMarker()->GetY(), dialog->GetLeaderMarker()->GetY() + 22);
  dialog->ButtonClicked(BridgeReviewTricksDialog::ID_DONE);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(BridgeReviewTest, APassedOutHandShowsTheFourDealtHands) {
  EnterToTheFirstCall();
  BridgeReviewTricksDialog* dialog = bridgeDisplay->GetReviewTricks();
  RestartAuction(SOUTH);
  Calls({BRIDGE_CALL_PASS, BRIDGE_CALL_PASS, BRIDGE_CALL_PASS, BRIDGE_CALL_PASS});
  ASSERT_TRUE(Hand().passedOut);
  dialog->Open(false, true);
  EXPECT_STREQ(dialog->GetTitleText()->GetText(), GetString("SID_BRIDGE_REVIEWHAND"));
  EXPECT_EQ(dialog->GetShownTrick(), 0);
  for (int seat = 0; seat < 4; ++seat)
    for (int i = 0; i < 13; ++i) EXPECT_TRUE(dialog->GetPlayer(seat)->GetHandCard(i)->IsShown()) << seat << i;
  EXPECT_FALSE(dialog->GetPreviousButton()->IsShown());
  EXPECT_FALSE(dialog->GetLeaderMarker()->IsShown());
  // The help beside Replay speaks of bidding the cards anew.
  kivButton* replay = dialog->GetReplayButton();
  m_oDriver.SendAt(EVT_MOUSE_MOVE, dialog->GetX() + replay->GetX() + 5, dialog->GetY() + replay->GetY() + 5);
  Frames(1);
  ASSERT_TRUE(dialog->GetInstructions()->IsShown());
  const std::string help = dialog->GetInstructions()->GetText();
  const std::string lead = GetString("SID_BRIDGE_REBIDINSTRUCTIONS");
  EXPECT_EQ(help.substr(0, lead.find('%')), lead.substr(0, lead.find('%')));
  // Replay asks nothing and deals the same cards for a new auction.
  const size_t boxes = host::Headless().ShownBoxes().size();
  CardCode south[13];
  for (int i = 0; i < 13; ++i) south[i] = Hand().seats[SOUTH].hand[i];
  dialog->ButtonClicked(BridgeReviewTricksDialog::ID_REPLAY);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes);
  EXPECT_TRUE(bridgeRoom->IsShowingStandings());
  EXPECT_FALSE(bridgeState->IsAuctionOver());
  for (int i = 0; i < 13; ++i) EXPECT_EQ(Hand().seats[SOUTH].hand[i], south[i]);
}

// A real hand played to its end, reviewed, replayed from trick 5 and ended:
// the finished hand comes back and the review stands at trick 5.
TEST_F(BridgeReviewTest, AReplayFromATrickEndsAtTheFinishedHand) {
  SetAllComputerMode(true);
  Enter(4);
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] { return bridgeState->IsHandOver() && Hand().handScored && !Hand().passedOut; }, 60000));
  SetAllComputerMode(false);
  ASSERT_TRUE(m_oDriver.RunUntil([] { return bridgeDisplay->GetRubberScore()->IsShown(); }, 600));
  const BridgeHandState finished = Hand();
  BridgeReviewTricksDialog* dialog = bridgeDisplay->GetReviewTricks();
  bridgeDisplay->GetRubberScore()->ButtonClicked(1);
  ASSERT_TRUE(dialog->IsShown());
  dialog->SetReviewTrick(5);
  dialog->Update();
  // Not from the first trick: nothing is asked.
  const size_t boxes = host::Headless().ShownBoxes().size();
  SetAllComputerMode(true);
  dialog->ButtonClicked(BridgeReviewTricksDialog::ID_REPLAY);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_TRUE(bridgeRoom->IsShowingStandings());
  EXPECT_EQ(Hand().trickNumber, 5);
  int left = 0;
  for (CardCode card : Hand().seats[SOUTH].hand) left += card != EMPTY_CARD ? 1 : 0;
  EXPECT_EQ(left, 9);
  // The computers play the hand out; the sheet's OK, now reading End
  // Replay, ends the replay.
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return bridgeState->IsHandOver() && Hand().handScored; }, 60000));
  SetAllComputerMode(false);
  BridgeRubberScoreDialog* sheet = bridgeDisplay->GetRubberScore();
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return sheet->IsShown(); }, 600));
  EXPECT_TRUE(bridgeRoom->IsShowingStandings());
  EXPECT_STREQ(sheet->GetOkButton()->GetLabelText(), GetString("SID_CARD_ENDREPLAY"));
  sheet->ButtonClicked(0);
  EXPECT_FALSE(bridgeRoom->IsShowingStandings());
  EXPECT_TRUE(sheet->IsShown());
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_FALSE(dialog->IsLastTrickOnly());
  EXPECT_EQ(dialog->GetShownTrick(), 5);
  // The finished hand, byte for byte.
  auto bytes = [](BridgeHandState h) {
    RecordStream out;
    h.Sync(out);
    return out.Bytes();
  };
  EXPECT_EQ(bytes(Hand()), bytes(finished));
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(BridgeReviewTest, ReplayFromTheFirstTrickAsksAboutBiddingAgain) {
  EnterToTheFirstCall();
  // The real start of the hand, played through by the state as a record.
  const BridgeHandState start = Hand();
  CraftPlayedHand();
  BridgeReviewTricksDialog* dialog = bridgeDisplay->GetReviewTricks();
  dialog->Open(false, false);
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  const size_t boxes = host::Headless().ShownBoxes().size();
  dialog->ButtonClicked(BridgeReviewTricksDialog::ID_REPLAY);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(host::Headless().ShownBoxes().back().text, GetString("SID_CARD_ASKREPLAYREBID"));
  // Yes: the auction starts again.
  EXPECT_FALSE(bridgeState->IsAuctionOver());
  EXPECT_EQ(Hand().callCount, 0);
  EXPECT_EQ(Hand().dealer, start.dealer);
}

}  // namespace

namespace {

// A replayed hand that ends a rubber counts no rubber played, won or lost.
TEST_F(BridgeReviewTest, AReplayRecordsNoStatistics) {
  EnterToTheFirstCall();
  const int played = bridgeState->GetRubbersPlayed();
  bridgeRoom->SetShowingStandings(true);
  bridgeGame->RecordStatistic(0);
  EXPECT_EQ(bridgeState->GetRubbersPlayed(), played);
  bridgeRoom->SetShowingStandings(false);
  bridgeGame->RecordStatistic(0);
  EXPECT_EQ(bridgeState->GetRubbersPlayed(), played + 1);
}

}  // namespace
