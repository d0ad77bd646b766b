// The Spades table in the real card-games shell with the program's own
// data: whole games of computers at speed 0 through the real scripts, the
// person's bids and cards through the bid buttons and the card pictures, the
// layout and face rules, the drop rule, the standings, saved games and the
// descriptor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/card/spades/spadestabletesting.h"

namespace {

using namespace spadestabletest;

TEST_F(SpadesTableTest, ComputersPlayWholeGamesAtSpeedZeroThroughTheScripts) {
  SetAllComputerMode(true);
  ASSERT_NE(Enter(), nullptr);
  SpadesSettings& settings = m_poRoom->GetHooks()->GetSettings();
  settings.winningScore = 250;
  settings.losingScore = -100;
  const int startGames = State().live.gamesStarted;
  ASSERT_TRUE(m_oDriver.RunUntil(
      [this, startGames] {
        const SpadesStateData& r = State().live;
        EXPECT_TRUE(r.IsValid());
        // Between the deal's cards the pack still holds the rest.
        if (r.trickNumber > 0 && r.trickNumber < SPADES_HAND_OVER && !r.trickSwept && !m_poRoom->IsScriptBusy()) {
          EXPECT_EQ(CardsInPlay(), 52) << "trick " << int(r.trickNumber);
        }
        return r.gamesStarted >= startGames + 2;
      },
      200000));
}

TEST_F(SpadesTableTest, ThePersonBidsAndPlaysThroughTheTable) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_EQ(State().GetNextBidder(), 0);
  // The start of a hand: double nil offered, the numbers off, show hand on,
  // the hand face down.
  SpadesBidDisplay& bid = *Table().GetBidDisplay();
  EXPECT_STREQ(bid.GetNilButton()->GetLabelText(), GetString("SID_SPADES_BIDDOUBLENIL"));
  EXPECT_FALSE(bid.GetNumberButton(3)->IsEnabled());
  EXPECT_TRUE(bid.GetShowHandButton()->IsEnabled());
  EXPECT_FALSE(Table().GetPlayer(0)->IsFaceUp());
  // Show hand: the hand face up and the ordinary bids open.
  m_poRoom->ButtonClicked(SPADES_BUTTON_SHOW_HAND);
  EXPECT_TRUE(Table().GetPlayer(0)->IsFaceUp());
  EXPECT_STREQ(bid.GetNilButton()->GetLabelText(), GetString("SID_SPADES_BIDNIL"));
  EXPECT_TRUE(bid.GetNumberButton(3)->IsEnabled());
  EXPECT_FALSE(bid.GetShowHandButton()->IsEnabled());
  EXPECT_EQ(Table().GetPlayer(0)->GetHandCard(0)->GetX(), 242) << "13 face-up cards from x 242";
  // While bidding no card takes a click; the review is off in trick 1.
  const uint64_t bidding = GameDriver::StateHash();
  RightClick(Table().GetPlayer(0)->GetHandCard(0));
  EXPECT_EQ(GameDriver::StateHash(), bidding);
  EXPECT_FALSE(Table().GetReviewButton()->IsShown());
  m_poRoom->ButtonClicked(3);
  EXPECT_EQ(State().GetBid(0), 3);
  EXPECT_FALSE(bid.IsShown());
  // Play on until the hand's standings.
  for (int moves = 0; !Table().GetStandings()->IsShown(); ++moves) {
    ASSERT_LT(moves, 40);
    ASSERT_TRUE(UntilPersonActs());
    if (Table().GetStandings()->IsShown()) break;
    PersonActs();
  }
  EXPECT_EQ(State().live.trickNumber, SPADES_HAND_OVER);
  // OK deals the next hand.
  const int hand = State().live.handNumber;
  Table().GetStandings()->ButtonClicked(SpadesStandingsDialog::ID_OK);
  ASSERT_TRUE(m_oDriver.RunUntil([this, hand] { return State().live.handNumber == hand + 1 &&
                                                       State().live.trickNumber == 1; }));
}

TEST_F(SpadesTableTest, DoubleNilReadsZeroWithTheDoubledWord) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  m_poRoom->ButtonClicked(SPADES_BUTTON_NIL);
  EXPECT_EQ(State().GetBid(0), 0);
  EXPECT_TRUE(State().IsBlind(0));
  Character* south = m_poShell->GetCharacter(0);
  ASSERT_TRUE(south && south->GetPlaque() && south->GetPlaque()->GetScoreText());
  const std::string plaque = south->GetPlaque()->GetScoreText()->GetText();
  EXPECT_NE(plaque.find(GetString("SID_SPADES_DOUBLED") + 1), std::string::npos) << plaque;
}

TEST_F(SpadesTableTest, ACardDroppedOverTheEdgeReturnsSilentlyAndAnIllegalOneSaysWhy) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  m_poRoom->ButtonClicked(SPADES_BUTTON_SHOW_HAND);
  m_poRoom->ButtonClicked(3);
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_EQ(State().GetNextPlayerInTrick(), 0);
  EXPECT_TRUE(SpadesCardDisplay::IsInsideDropArea(175, 125, 71, 96));
  EXPECT_FALSE(SpadesCardDisplay::IsInsideDropArea(174, 125, 71, 96));
  EXPECT_FALSE(SpadesCardDisplay::IsInsideDropArea(600, 300, 71, 96));
  // An illegal card (if the hand holds one) is refused with its reason.
  SpadesPlayerDisplay* south = Table().GetPlayer(0);
  const uint64_t before = GameDriver::StateHash();
  for (int i = 0; i < 13; ++i) {
    SpadesCardDisplay* card = south->GetHandCard(i);
    if (!card->IsShown() || State().IsLegalPlay(0, card->GetCard(), nullptr, true)) continue;
    const size_t boxes = host::Headless().ShownBoxes().size();
    RightClick(card);
    EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
    EXPECT_EQ(GameDriver::StateHash(), before);
    break;
  }
  // A legal one after it is played.
  PersonActs();
  EXPECT_TRUE(m_oDriver.RunUntil([this] { return State().GetPlayerCardPlayed(0) != EMPTY_CARD ||
                                                  State().live.trickSwept; }));
}

TEST_F(SpadesTableTest, OnlyTheScoreOptionsRestartAGameInProgress) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  EXPECT_TRUE(m_poRoom->IsGameOver()) << "nothing lost before the person's first bid";
  EXPECT_FALSE(m_poRoom->OptionRestartsGame(6));
  m_poRoom->ButtonClicked(SPADES_BUTTON_SHOW_HAND);
  m_poRoom->ButtonClicked(3);
  EXPECT_FALSE(m_poRoom->IsGameOver());
  for (int row = 0; row < 14; ++row) EXPECT_EQ(m_poRoom->OptionRestartsGame(row), row > 5) << row;
}

TEST_F(SpadesTableTest, TheLayoutOfTheHands) {
  EXPECT_EQ(SpadesDisplay::GetHandCardPosition(0, 0, 13, false, true).x, 320);
  EXPECT_EQ(SpadesDisplay::GetHandCardPosition(0, 1, 13, false, true).x, 328);
  EXPECT_EQ(SpadesDisplay::GetHandCardPosition(0, 0, 5, true, false).x, 322);
  EXPECT_EQ(SpadesDisplay::GetHandCardPosition(2, 0, 13, true, true).x, 312);
  EXPECT_EQ(SpadesDisplay::GetHandCardPosition(2, 12, 13, true, true).x, 552);
  EXPECT_EQ(SpadesDisplay::GetHandCardPosition(2, 0, 5, true, true).x, 312);
  EXPECT_EQ(SpadesDisplay::GetHandCardOrder(0, 2, 13, true, false), 2);
  EXPECT_EQ(SpadesDisplay::GetHandCardOrder(0, 2, 13, false, true), 10);
}

TEST_F(SpadesTableTest, ASavedGameComesBackAndADamagedOneChangesNothing) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  m_poRoom->ButtonClicked(SPADES_BUTTON_SHOW_HAND);
  m_poRoom->ButtonClicked(4);
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_EQ(m_poRoom->GetSaveStateSize(), 3832);
  std::vector<uint8_t> saved(3832);
  m_poRoom->SaveState(saved.data());

  std::vector<uint8_t> damaged = saved;
  damaged[8] = 9;  // trick 9 before any card is played
  damaged[9] = 7;  // a dealer of 7
  const uint64_t before = GameDriver::StateHash();
  const size_t boxes = host::Headless().ShownBoxes().size();
  m_poRoom->RestoreState(damaged.data());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(GameDriver::StateHash(), before);
  SavedGame game;
  game.state.assign(damaged.begin(), damaged.end());
  EXPECT_FALSE(m_poRoom->IsSavedGameSound(game));
  game.state.assign(saved.begin(), saved.end());
  EXPECT_TRUE(m_poRoom->IsSavedGameSound(game));

  // Play a card, then restore: the same seat is to play again with the
  // same hand as dealt for a replay.
  PersonActs();
  Frames(2);
  m_poRoom->RestoreState(saved.data());
  ASSERT_TRUE(UntilPersonActs());
  EXPECT_EQ(State().live.currentPlayer, 0);
  std::vector<uint8_t> again(3832);
  m_poRoom->SaveState(again.data());
  EXPECT_EQ(std::vector<uint8_t>(again.begin() + 1916, again.end()),
            std::vector<uint8_t>(saved.begin() + 1916, saved.end()));
}

TEST_F(SpadesTableTest, TheStandingsMarkTheWinner) {
  ASSERT_NE(Enter(), nullptr);
  SpadesStandingsDialog& standings = *Table().GetStandings();
  struct Case {
    int ns, ew;
    const char* title;
    int markerLine;  // -1 none
  } cases[] = {
      {500, 500, "SID_SPADES_TIE", -1},
      {520, 300, "SID_SPADES_GAMEOVER", 5},
      {300, 510, "SID_SPADES_GAMEOVER", 11},
      // Ahead at the losing score: the other side is lower still, so the
      // last check puts the marker back at the side ahead.
      {-350, -400, "SID_SPADES_GAMEOVER", 5},
      {200, 100, "SID_SPADES_SCORES", -1},
  };
  for (const Case& c : cases) {
    State().live.score[0] = c.ns;
    State().live.score[1] = c.ew;
    State().live.scoreValues[0][3] = SPADES_NO_VALUE;
    standings.ShowStandings();
    EXPECT_STREQ(standings.GetTitleText()->GetText(), GetString(c.title)) << c.ns << ":" << c.ew;
    EXPECT_EQ(standings.GetWinnerMarker()->IsShown(), c.markerLine >= 0);
    if (c.markerLine >= 0) {
      EXPECT_EQ(standings.GetWinnerMarker()->GetX(), standings.GetValue(c.markerLine)->GetX() - 8);
      EXPECT_EQ(standings.GetWinnerMarker()->GetY(), standings.GetValue(c.markerLine)->GetY() - 9);
    }
    EXPECT_STREQ(standings.GetValue(3)->GetText(), "") << "no value shows blank";
    standings.HideStandings();
  }
}

TEST(SpadesDescriptor, RewardAmounts) {
  SpadesSettings options;
  options.skill = 3;
  options.winningScore = 1000;
  options.losingScore = -300;
  EXPECT_EQ(GetSpadesRewardValue(options, SPADES_REWARD_WIN), 2500);
  options.skill = 1;
  options.winningScore = 500;
  options.losingScore = -100;
  EXPECT_EQ(GetSpadesRewardValue(options, SPADES_REWARD_WIN_SHUTOUT), 75);
  EXPECT_EQ(GetSpadesRewardValue(options, 245), 0);
  RewardTrigger row;
  SpadesRoomInterface descriptor;
  EXPECT_FALSE(descriptor.GetRewardTrigger(245, row));
  EXPECT_EQ(descriptor.GetNumRewardTriggers(), 18);
  // A hand-edited skill and scores read as the options page's first choices.
  options.skill = 7;
  options.winningScore = 600;
  options.losingScore = -300;
  EXPECT_EQ(GetSpadesRewardValue(options, SPADES_REWARD_WIN), 250 * 50 / 100 * 50 / 100);
  EXPECT_NE(FormatGamesWon(1, 1).find("100.00%"), std::string::npos);
}

}  // namespace
