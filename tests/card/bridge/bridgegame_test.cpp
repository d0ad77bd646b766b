// The bridge game flow at the table: whole deals with a scripted person
// (calls from the bidding box, cards right-clicked), rubbers of computers
// alone, the adapter's numbering and the rewards of crafted hands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/bridge/bridgeai.h"
#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgedialogs.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "Card/bridge/room/bridgegame.h"
#include "Card/bridge/room/bridgeroom.h"
#include "Card/bridge/room/bridgeroominterface.h"
#include "Card/bridge/room/bridgeshellhooks.h"
#include "Card/cardshell.h"
#include "kivlib/kivbutton.h"
#include "kivlib/platform/recordstream.h"
#include "shell/allcomputermode.h"
#include "shell/player.h"
#include "tests/card/bridge/bridgeroomtesting.h"
#include "tools/common/eventtesting.h"

namespace {


class BridgeGameTest : public bridgeroomtest::BridgeRoomWorld {
 protected:
  void TearDown() override {
    SetAllComputerMode(false);
    BridgeRoomWorld::TearDown();
  }

  void ComputersAloneNeverStall(int rubbers);

  // The person's turn, as a player takes it: Pass in the bidding box, the
  // first legal card right-clicked, OK on the score sheet.
  bool PersonActs() {
    BridgeDisplay* display = bridgeDisplay;
    if (display->GetRubberScore()->IsShown()) {
      display->GetRubberScore()->ButtonClicked(0);
      return true;
    }
    BridgeCallDialog* box = display->GetCallDialog();
    if (box->IsShown()) {
      // Pass, pressed where it shows.
      kivButton* pass = box->GetCallButton(BRIDGE_CALL_PASS);
      m_oDriver.ClickAt(box->GetX() + pass->GetX() + 10, box->GetY() + pass->GetY() + 10);
      return true;
    }
    const int seat = bridgeState->GetCurrentPlayer();
    if (seat < 0 || bridgeRoom->IsScriptBusy() || !bridgeState->IsAuctionOver() || !bridgeState->IsPlayedByHuman(seat))
      return false;
    for (CardCode card : Hand().seats[seat].hand) {
      int error = 0;
      if (card == EMPTY_CARD || !bridgeState->ValidPlay(seat, card, error)) continue;
      BridgeCardDisplay* shown = display->GetPlayer(seat)->FindHandCard(card);
      if (!shown) return false;
      const int x = shown->GetX() + 6, y = shown->GetY() + 40;
      SendAtWindowPoint(KIVshell, EVT_MOUSE_MOVE, x, y);
      SendAtWindowPoint(KIVshell, EVT_MOUSE_DOWN, x, y, MOD_RIGHT_BUTTON);
      SendAtWindowPoint(KIVshell, EVT_MOUSE_UP, x, y, MOD_RIGHT_BUTTON);
      return Hand().seats[seat].played == card || bridgeRoom->IsScriptBusy();
    }
    return false;
  }

  // One whole deal from the deal to the next deal's start: the calls and
  // the cards in order.
  std::vector<int> PlayOneDeal() {
    std::vector<int> record;
    const int begun = Hand().rubbersBegun, deal = Hand().dealNumber;
    for (int frame = 0; frame < 20000; ++frame) {
      if (Hand().rubbersBegun != begun || Hand().dealNumber != deal) break;
      const int calls = Hand().callCount;
      CardCode played[4];
      for (int s = 0; s < 4; ++s) played[s] = Hand().seats[s].played;
      if (!PersonActs()) Frame();
      if (Hand().callCount > calls) record.push_back(bridgeState->GetCall(bridgeState->GetLastCaller(),
                                                                          bridgeState->GetPlayerCallCount(
                                                                              bridgeState->GetLastCaller())));
      for (int s = 0; s < 4; ++s)
        if (Hand().seats[s].played != played[s] && Hand().seats[s].played != EMPTY_CARD)
          record.push_back(1000 + Hand().seats[s].played);
    }
    return record;
  }

};

TEST(BridgeAIAdapter, TheNumberingTables) {
  struct CallCase {
    int call;
    int level, strain;  // strain: clubs 0 .. notrump 4
  };
  for (const CallCase& c : {CallCase{4, 1, 0}, CallCase{8, 1, 4}, CallCase{9, 2, 0}, CallCase{38, 7, 4}}) {
    const BridgeAICall call = BridgeAI::ToAICall(c.call);
    ASSERT_TRUE(call.IsBid()) << c.call;
    EXPECT_EQ(30 - call.GetBid().GetOddTricksCode(), c.level) << c.call;
    EXPECT_EQ(22 - call.GetBid().GetDenominationCode(), c.strain) << c.call;
    EXPECT_EQ(BridgeAI::FromAICall(call), c.call);
  }
  for (int call = BRIDGE_CALL_PASS; call <= BRIDGE_CALL_7NT; ++call)
    EXPECT_EQ(BridgeAI::FromAICall(BridgeAI::ToAICall(call)), call);
  EXPECT_TRUE(BridgeAI::ToAISeat(SOUTH) == BridgeAISeat::South);
  EXPECT_TRUE(BridgeAI::ToAISeat(WEST) == BridgeAISeat::West);
  EXPECT_TRUE(BridgeAI::ToAISeat(NORTH) == BridgeAISeat::North);
  EXPECT_TRUE(BridgeAI::ToAISeat(EAST) == BridgeAISeat::East);
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank = 2; rank <= 14; ++rank)
      EXPECT_EQ(BridgeAI::FromAICard(BridgeAI::ToAICard(MakeCard(rank, suit))), MakeCard(rank, suit));
}

TEST_F(BridgeGameTest, AWholeDealWithThePersonRepeatsFromTheSameSeed) {
  std::vector<int> runs[2];
  for (int run = 0; run < 2; ++run) {
    Enter(11);
    BridgeAIPlayer::FreeTrialCache();
    runs[run] = PlayOneDeal();
    if (run == 0) {
      // Thirteen tricks were played or the deal was passed out, and the next
      // deal began.
      EXPECT_TRUE(Hand().dealNumber == 2 || Hand().rubbersBegun > 1);
    }
    m_oDriver.EnterRoom(1000, 1);
    Frames(2);
  }
  EXPECT_GT(runs[0].size(), 4u);
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(BridgeGameTest, ComputersAloneFinishARubberAndTheSheetClosesItself) {
  SetAllComputerMode(true);
  for (int seat = 0; seat < 4; ++seat) EXPECT_FALSE(m_poShell->IsPlayerHuman(seat));
  EXPECT_TRUE(m_poShell->IsPlayerAI(0));
  Enter(5);
  BridgeSettings settings;
  uint8_t* block = ShellBridgeHooks().GetSettingsBlock();
  ASSERT_TRUE(settings.Load(block));
  settings.skillLevel = 1;
  settings.Store(block);
  const int begun = Hand().rubbersBegun;
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return Hand().rubbersBegun > begun; }, 60000))
      << "deal " << Hand().dealNumber << " trick " << Hand().trickNumber;
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

using bridgeroomtest::RestartAuction;

TEST_F(BridgeGameTest, TheBiddingBoxLightsExactlyTheLegalCalls) {
  Enter(9);
  ASSERT_TRUE(m_oDriver.RunUntil([] { return bridgeDisplay->GetCallDialog()->IsShown(); }, 3000));
  BridgeCallDialog* box = bridgeDisplay->GetCallDialog();
  BridgeHandState& h = Hand();
  auto enabled = [box](int call) {
    kivButton* button = box->GetCallButton(call);
    return button->IsShown() && button->IsEnabled();
  };
  // A new auction: pass and the 35 bids; double and redouble hidden.
  RestartAuction(h, SOUTH);
  box->Update();
  for (int call = BRIDGE_CALL_PASS; call <= BRIDGE_CALL_7NT; ++call)
    EXPECT_EQ(enabled(call), call != BRIDGE_CALL_DOUBLE && call != BRIDGE_CALL_REDOUBLE) << call;
  EXPECT_FALSE(box->GetCallButton(BRIDGE_CALL_DOUBLE)->IsShown());
  EXPECT_FALSE(box->GetCallButton(BRIDGE_CALL_REDOUBLE)->IsShown());
  // West opens three hearts: up to three hearts is out, double is there.
  RestartAuction(h, WEST);
  bridgeState->MakeCall(WEST, BridgeBid(3, BRIDGE_DENOMINATION_HEARTS));
  bridgeState->MakeCall(NORTH, BRIDGE_CALL_PASS);
  bridgeState->MakeCall(EAST, BRIDGE_CALL_PASS);
  box->Update();
  for (int call = BRIDGE_CALL_1C; call <= BRIDGE_CALL_7NT; ++call)
    EXPECT_EQ(enabled(call), call > BridgeBid(3, BRIDGE_DENOMINATION_HEARTS)) << call;
  EXPECT_TRUE(enabled(BRIDGE_CALL_DOUBLE));
  EXPECT_FALSE(box->GetCallButton(BRIDGE_CALL_REDOUBLE)->IsShown());
  // Doubled: West may redouble, and nobody doubles again.
  bridgeState->MakeCall(SOUTH, BRIDGE_CALL_DOUBLE);
  box->Update();
  EXPECT_TRUE(enabled(BRIDGE_CALL_REDOUBLE));
  EXPECT_FALSE(box->GetCallButton(BRIDGE_CALL_DOUBLE)->IsShown());
  bridgeState->MakeCall(WEST, BRIDGE_CALL_PASS);
  box->Update();
  EXPECT_FALSE(box->GetCallButton(BRIDGE_CALL_DOUBLE)->IsShown());
  EXPECT_FALSE(box->GetCallButton(BRIDGE_CALL_REDOUBLE)->IsShown());
  // East calls: we are East-West.
  bridgeState->MakeCall(NORTH, BRIDGE_CALL_PASS);
  h.score[BRIDGE_ROW_GAME1][0] = 40;
  h.score[BRIDGE_ROW_GAME1][1] = 60;
  h.vulnerable[1] = 1;
  box->Update();
  EXPECT_STREQ(box->GetValue(0)->GetText(), "60");
  EXPECT_STREQ(box->GetValue(1)->GetText(), "40");
  EXPECT_STREQ(box->GetValue(2)->GetText(), GetString("SID_BRIDGE_WE"));
  // Enter passes.
  const int calls = h.callCount;
  m_oDriver.SendAt(EVT_KEY_PRESS, box->GetX() + 20, box->GetY() + 20, '\r');
  Frames(8);  // the button shows itself pressed a moment first
  EXPECT_EQ(h.callCount, calls + 1);
  EXPECT_EQ(bridgeState->GetCall(EAST, bridgeState->GetPlayerCallCount(EAST)), BRIDGE_CALL_PASS);
  EXPECT_FALSE(box->IsShown());
}

TEST_F(BridgeGameTest, SaveAtTheCallAndRestoreBringsBackTheSameBox) {
  Enter(9);
  ASSERT_TRUE(m_oDriver.RunUntil([] { return bridgeDisplay->GetCallDialog()->IsShown(); }, 3000));
  std::vector<uint8_t> saved(BRIDGE_SAVED_STATE_SIZE);
  bridgeRoom->SaveState(saved.data());
  const int calls = Hand().callCount;
  ASSERT_TRUE(PersonActs());
  Frames(2);
  EXPECT_GT(Hand().callCount, calls);
  bridgeRoom->RestoreState(saved.data());
  ASSERT_TRUE(m_oDriver.RunUntil([] { return bridgeDisplay->GetCallDialog()->IsShown(); }, 50));
  EXPECT_EQ(Hand().callCount, calls);
  EXPECT_EQ(bridgeState->GetCurrentBidder(), SOUTH);
}

TEST_F(BridgeGameTest, TheScoreSheetLabelsItsLines) {
  Enter(9);
  BridgeRubberScoreDialog* sheet = bridgeDisplay->GetRubberScore();
  BridgeHandState& h = Hand();
  auto label = [sheet](int line) { return std::string(sheet->GetLineLabel(line)->GetText()); };
  // The start of a rubber: zeros, game 1, nothing more.
  sheet->Update();
  EXPECT_EQ(label(4), GetString("SID_BRIDGE_OVERUNDER_COLON"));
  EXPECT_EQ(label(6), GetString("SID_BRIDGE_GAME1"));
  EXPECT_EQ(label(7), "");
  EXPECT_STREQ(sheet->GetWeValue(10)->GetText(), "0");
  sheet->ButtonClicked(0);
  EXPECT_FALSE(sheet->IsShown());
  // Games one all after undertricks: three game lines.
  h.dealNumber = 3;
  h.trickNumber = 14;
  h.passedOut = 1;
  h.score[BRIDGE_ROW_GAMES_WON][0] = 1;
  h.score[BRIDGE_ROW_GAMES_WON][1] = 1;
  h.score[BRIDGE_ROW_UNDERTRICKS][1] = 50;
  sheet->Update();
  EXPECT_EQ(label(4), GetString("SID_BRIDGE_UNDERTRICKS_COLON"));
  EXPECT_STREQ(sheet->GetTheyValue(4)->GetText(), "50");
  EXPECT_EQ(label(6), GetString("SID_BRIDGE_GAME1"));
  EXPECT_EQ(label(7), GetString("SID_BRIDGE_GAME2"));
  EXPECT_EQ(label(8), GetString("SID_BRIDGE_GAME3"));
  // The rubber won by North-South: the title says so.
  h.passedOut = 0;
  h.score[BRIDGE_ROW_GAMES_WON][0] = 2;
  h.score[BRIDGE_ROW_BONUS][0] = 500;
  h.score[BRIDGE_ROW_UNDERTRICKS][1] = 0;
  sheet->Update();
  EXPECT_EQ(label(4), GetString("SID_BRIDGE_OVERTRICKS_COLON"));
  EXPECT_STREQ(sheet->GetTitleText()->GetText(), GetString("SID_BRIDGE_WEWIN"));
  sheet->Hide();
}

TEST_F(BridgeGameTest, RewardsOfCraftedHands) {
  Enter(3);
  BridgeHandState& h = Hand();
  auto craft = [&](int declarer, int level, int denomination, int doubles, int sideTricks) {
    h.passedOut = 0;
    h.auctionFinished = 1;
    h.declarer = declarer;
    h.contractLevel = level;
    h.contractDenomination = denomination;
    h.contractDoubles = doubles;
    h.shutoutGame = 0;
    for (auto& trick : h.tricks) {
      trick.leader = -1;
      for (CardCode& c : trick.cards) c = EMPTY_CARD;
    }
    // The declaring side wins the first sideTricks tricks.
    for (int t = 0; t < 13; ++t) {
      // Everybody follows the winner's lead with a lower card.
      const int winner = t < sideTricks ? declarer : BridgeState::GetNextSeat(declarer);
      const int suit = 1 + t % 4;
      h.tricks[t].leader = winner;
      for (int s = 0; s < 4; ++s) h.tricks[t].cards[s] = MakeCard(2 + s, suit);
      h.tricks[t].cards[winner] = MakeCard(14, suit);
    }
    h.trickNumber = 14;
    h.score[BRIDGE_ROW_HONOURS][0] = 0;
  };
  using V = std::vector<int>;
  craft(SOUTH, 4, BRIDGE_DENOMINATION_SPADES, 0, 10);
  EXPECT_EQ(BridgeGame::RewardsEarned(*bridgeState, 0), V({8}));
  craft(NORTH, 4, BRIDGE_DENOMINATION_SPADES, 2, 10);
  EXPECT_EQ(BridgeGame::RewardsEarned(*bridgeState, 0), V({8, 12}));
  craft(WEST, 2, BRIDGE_DENOMINATION_HEARTS, 1, 7);
  EXPECT_EQ(BridgeGame::RewardsEarned(*bridgeState, 0), V({13, 14}));
  craft(SOUTH, 3, BRIDGE_DENOMINATION_NOTRUMP, 0, 9);
  h.score[BRIDGE_ROW_HONOURS][0] = 150;
  EXPECT_EQ(BridgeGame::RewardsEarned(*bridgeState, 0), V({7, 15}));
  craft(SOUTH, 3, BRIDGE_DENOMINATION_NOTRUMP, 0, 8);
  EXPECT_EQ(BridgeGame::RewardsEarned(*bridgeState, 0), V());
  h.passedOut = 1;
  EXPECT_EQ(BridgeGame::RewardsEarned(*bridgeState, 0), V());
}

}  // namespace

namespace {

// A computer player that never finds a remark.
class RemarklessAI : public BridgeAI {
 public:
  using BridgeAI::BridgeAI;
  bool GetRemark(int, CardRemark& remark, int seat, bool) override {
    remark = BRIDGE_BLANK_REMARK;
    remark.seat = seat;
    return false;
  }
};

// Computers alone play the rubbers through; with remarkless, every remark
// lookup fails. Whether each rubber ended in time.
bool PlayRubbers(GameDriver& driver, int rubbers, bool remarkless) {
  BridgeAI* real = bridgeAI;
  RemarklessAI silent(*bridgeState);
  if (remarkless) bridgeAI = &silent;
  bool ended = true;
  for (int r = 0; r < rubbers && ended; ++r) {
    const int begun = bridgeState->GetHandState().rubbersBegun;
    ended = driver.RunUntil([&] { return bridgeState->GetHandState().rubbersBegun > begun; }, 60000);
  }
  bridgeAI = real;
  return ended;
}

}  // namespace

// Without a remark the flow reports it and goes on: a whole hand still ends.
TEST_F(BridgeGameTest, WithEveryRemarkMissingTheHandStillEnds) {
  SetAllComputerMode(true);
  Enter(6);
  BridgeAI* real = bridgeAI;
  RemarklessAI silent(*bridgeState);
  bridgeAI = &silent;
  const int deal = Hand().dealNumber, begun = Hand().rubbersBegun;
  const bool ended =
      m_oDriver.RunUntil([&] { return Hand().dealNumber != deal || Hand().rubbersBegun != begun; }, 30000);
  bridgeAI = real;
  EXPECT_TRUE(ended) << "trick " << Hand().trickNumber << " calls " << Hand().callCount;
  // Each computer call without its announcement is reported.
  EXPECT_NE(Log().find("Assert:"), std::string::npos);
}

// Rubbers of computers alone at the beginner's level, then as many more with
// every remark lookup failing: none stalls.
void BridgeGameTest::ComputersAloneNeverStall(int rubbers) {
  SetAllComputerMode(true);
  Enter(20);
  BridgeSettings settings;
  uint8_t* block = ShellBridgeHooks().GetSettingsBlock();
  ASSERT_TRUE(settings.Load(block));
  settings.skillLevel = 1;
  settings.Store(block);
  EXPECT_TRUE(PlayRubbers(m_oDriver, rubbers, false)) << "deal " << Hand().dealNumber;
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log().substr(0, 2000);
  EXPECT_TRUE(PlayRubbers(m_oDriver, rubbers, true)) << "deal " << Hand().dealNumber;
}

// The suite's size: one rubber each way, about 20 seconds in a Debug build
// on a busy machine.
TEST_F(BridgeGameTest, ARubberOfComputersAloneNeverStalls) { ComputersAloneNeverStall(1); }

// The long run (its own CTest row).
TEST_F(BridgeGameTest, DISABLED_TwentyRubbersOfComputersAloneNeverStall) { ComputersAloneNeverStall(20); }
