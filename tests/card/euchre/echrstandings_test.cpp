// The Euchre score board, standings and trick review at the real table: a
// fixed hand played by the scripted person, the board beside the makers,
// the standings after the hand (and after a hand nobody bid, and at the end
// of a game), the review of the hand trick by trick and the replays from it.
#include <gtest/gtest.h>

#include <string>

#include "Card/cardtext.h"
#include "Card/euchre/echrgame.h"
#include "Card/euchre/room/echrreview.h"
#include "Card/euchre/room/echrscore.h"
#include "Card/euchre/room/echrtable.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "tests/card/euchre/euchretable.h"

namespace {

using namespace euchretest;

class EuchreStandingsTest : public EuchreTableTest {
 protected:
  // South deals the fixed hand and picks the jack of hearts up.
  void SouthTakes() {
    StartShell(kSouthDeals);
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(UntilPersonActs());
    ASSERT_NE(Table()->GetPassTakeDialog(), nullptr);
    Press(Table()->GetPassTakeDialog()->GetTakeButton());
    ASSERT_TRUE(UntilPersonActs());
  }
  void SouthTakesAndPlays() {
    SouthTakes();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PlayUntilStandings());
  }
  EuchreStandingsDialog* Standings() { return Table()->GetStandings(); }
  EuchreReviewTricksDialog* Review() { return Table()->GetReviewDialog(); }
  std::string Text(kivText* text) { return text && text->GetText() ? text->GetText() : ""; }
  std::string Label(kivButton* button) { return button->GetLabelText() ? button->GetLabelText() : ""; }
  // Presses and holds the button, then lets it go.
  void Hold(kivButton* button) {
    kivPlane* plane = button->GetPlane();
    m_nHoldX = plane->GetX() + button->GetX() + 8;
    m_nHoldY = plane->GetY() + button->GetY() + 8;
    m_oDriver.SendAt(EVT_MOUSE_MOVE, m_nHoldX, m_nHoldY);
    m_oDriver.SendAt(EVT_MOUSE_DOWN, m_nHoldX, m_nHoldY);
  }
  void Release() { m_oDriver.SendAt(EVT_MOUSE_UP, m_nHoldX, m_nHoldY); }
  std::string Numbers() {
    std::string all;
    for (int team = 0; team < 2; ++team)
      for (int row = 0; row < 3; ++row) all += Text(Standings()->GetNumber(team, row)) + " ";
    return all;
  }

  int m_nHoldX = 0, m_nHoldY = 0;
};

TEST_F(EuchreStandingsTest, TheBoardBesideTheMakersAndTheStandingsOfTheHand) {
  SouthTakes();
  ScoreBoard* board = Table()->GetScoreBoard();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->IsShown());
  // South made trump: the board stands at the bottom (whole above the menu
  // bar), hearts, North-South, nothing made or lost yet.
  EXPECT_EQ(board->GetX(), 490);
  EXPECT_EQ(board->GetY(), 430);
  EXPECT_EQ(board->GetTrumpPicture()->GetView(), 3100007);
  EXPECT_EQ(Text(board->GetMakers()), GetString("SID_EUCHRE_NORTHSOUTH"));
  EXPECT_EQ(Text(board->GetMade()), "0");
  EXPECT_EQ(Text(board->GetLost()), "0");
  // After every trick made and lost add up to the tricks done.
  for (int turn = 0; turn < 100 && !StandingsShown(); ++turn) {
    ASSERT_TRUE(UntilPersonActs());
    const int made = std::stoi(Text(board->GetMade())), lost = std::stoi(Text(board->GetLost()));
    EXPECT_EQ(made, euchGame->GetDeclarer()->GetTeamTricks());
    EXPECT_EQ(made + lost, euchGame->GetTrick()->tricksDone);
    if (StandingsShown()) break;
    PersonActs(turn);
    Frames(2);
  }
  ASSERT_TRUE(StandingsShown());
  EuchreStandingsDialog* standings = Standings();
  EXPECT_EQ(Text(standings->GetTitleText()), FillTextFields(GetString("SID_EUCHRE_CURRENTSTANDINGS_FORMAT"), {"5"}));
  EXPECT_EQ(Label(standings->GetReviewButton()), GetString("SID_CARD_REVIEWTRICKS"));
  EXPECT_TRUE(standings->GetReviewButton()->IsShown());
  EXPECT_EQ(Label(standings->GetOkButton()), GetString("SID_GENERIC_OK"));
  EXPECT_FALSE(standings->GetWinnerMarker()->IsShown());
  const EuchrePlayer* south = euchGame->GetPlayer(0);
  const EuchrePlayer* west = euchGame->GetPlayer(1);
  EXPECT_EQ(Text(standings->GetNumber(0, 0)), std::to_string(south->GetTeamTricks()));
  EXPECT_EQ(Text(standings->GetNumber(0, 1)), std::to_string(south->GetLastPoints()));
  EXPECT_EQ(Text(standings->GetNumber(0, 2)), std::to_string(south->GetScore()));
  EXPECT_EQ(Text(standings->GetNumber(1, 0)), std::to_string(west->GetTeamTricks()));
  EXPECT_EQ(Text(standings->GetNumber(1, 2)), std::to_string(west->GetScore()));
  EXPECT_GT(south->GetScore(), 0);
  // The corner panel names both partnerships and their points.
  EuchreScoreDisplay* display = Table()->GetScoreDisplay();
  EXPECT_EQ(Text(display->GetScore(0)), std::to_string(south->GetScore()));
  EXPECT_NE(Text(display->GetNames(0)).find(m_poShell->GetPlayerName(2)), std::string::npos);
  EXPECT_NE(Text(display->GetNames(1)).find(m_poShell->GetPlayerName(3)), std::string::npos);
  // OK deals the next hand.
  Press(standings->GetOkButton());
  EXPECT_EQ(Table()->GetStandings(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  EXPECT_FALSE(StandingsShown());
  EXPECT_EQ(euchGame->GetTrick()->tricksDone, 0);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(EuchreStandingsTest, TheReviewOfTheHandAndAReplayFromTheThirdTrick) {
  SouthTakesAndPlays();
  if (HasFatalFailure()) return;
  const std::string numbers = Numbers();
  const int score = euchGame->GetPlayer(0)->GetScore();
  Press(Standings()->GetReviewButton());
  EuchreReviewTricksDialog* review = Review();
  ASSERT_TRUE(review->IsShown());
  EXPECT_FALSE(review->IsLastTrickOnly());
  EXPECT_EQ(review->GetShownTrick(), 1);
  EXPECT_FALSE(review->GetPreviousButton()->IsEnabled());
  EXPECT_TRUE(review->GetNextButton()->IsEnabled());
  for (int i = 0; i < 4; ++i) Press(review->GetNextButton());
  EXPECT_EQ(review->GetShownTrick(), 5);
  EXPECT_FALSE(review->GetNextButton()->IsEnabled());
  EXPECT_TRUE(review->GetPreviousButton()->IsEnabled());

  // A card of a hand shows the trick it was played in; the shade covers
  // the cards played before the shown trick.
  EuchreReviewTricksPlayer* west = review->GetPlayer(1);
  const CardCode code = west->GetHandCard(3)->GetCard();
  const int trick = euchGame->FindTrickOfCard(code);
  ASSERT_GE(trick, 1);
  ASSERT_LE(trick, 5);
  west->GetHandCard(3)->OnClick();
  EXPECT_EQ(review->GetShownTrick(), trick);
  review->JumpToTrick(3);
  for (int seat = 0; seat < 4; ++seat)
    for (int i = 0; i < 5; ++i) {
      CardReviewCardDisplay* card = review->GetPlayer(seat)->GetHandCard(i);
      if (!card->IsShown()) continue;
      EXPECT_EQ(review->GetPlayer(seat)->GetShade(i)->IsShown(), euchGame->FindTrickOfCard(card->GetCard()) < 3)
          << seat << " " << i;
    }
  // The trick's cards lie in the order they were played.
  const int leader = euchGame->GetTrickLeader(3);
  const int next = (leader + 1) % 4;
  EXPECT_LT(review->GetPlayer(leader)->GetTrickCard()->GetPriority(),
            review->GetPlayer(next)->GetTrickCard()->GetPriority());

  // Held, the button shows South's discard and raises the jack it picked up.
  ASSERT_TRUE(review->GetShowDiscardButton()->IsShown());
  EXPECT_EQ(Label(review->GetShowDiscardButton()), GetString("SID_EUCHRE_SHOWDISCARD"));
  Hold(review->GetShowDiscardButton());
  EuchreReviewTricksPlayer* south = review->GetPlayer(0);
  EXPECT_TRUE(south->GetDiscardCard()->IsShown());
  EXPECT_EQ(south->GetDiscardCard()->GetCard(), euchGame->GetDiscard()->GetCardCode());
  EXPECT_TRUE(review->GetDiscardLabel()->IsShown());
  CardReviewCardDisplay* jack = south->FindHandCard(euchGame->GetUpcard()->GetCardCode());
  ASSERT_NE(jack, nullptr);
  EXPECT_EQ(jack->GetY(), 458 - 15);
  EXPECT_FALSE(review->GetLeaderMarker()->IsShown());
  // The discard was never played: a click on it changes nothing.
  south->GetDiscardCard()->OnClick();
  EXPECT_EQ(review->GetShownTrick(), 3);
  Release();
  EXPECT_FALSE(south->GetDiscardCard()->IsShown());
  EXPECT_EQ(jack->GetY(), 458);
  EXPECT_TRUE(review->GetLeaderMarker()->IsShown());

  // Replay from the third trick restores it at once, without a question.
  const size_t boxes = host::Headless().ShownBoxes().size();
  Press(review->GetReplayButton());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes);
  EXPECT_FALSE(review->IsShown());
  EXPECT_TRUE(roomEuchre->IsShowingStandings());
  EXPECT_TRUE(Table()->GetEndReplayButton()->IsShown());
  EXPECT_EQ(euchGame->GetTrickNumber(), 3);
  ASSERT_TRUE(PlayUntilStandings());
  EuchreStandingsDialog* standings = Standings();
  EXPECT_EQ(Text(standings->GetTitleText()), GetString("SID_CARD_REPLAYHANDRESULTS"));
  EXPECT_EQ(Label(standings->GetOkButton()), GetString("SID_CARD_ENDREPLAY"));
  EXPECT_FALSE(standings->GetReviewButton()->IsShown());
  EXPECT_TRUE(standings->GetReplayPicture()->IsShown());
  // End replay: the real end of the hand, its scores and the review again.
  Press(standings->GetOkButton());
  EXPECT_FALSE(roomEuchre->IsShowingStandings());
  ASSERT_TRUE(StandingsShown());
  EXPECT_EQ(Numbers(), numbers);
  EXPECT_EQ(euchGame->GetPlayer(0)->GetScore(), score);
  EXPECT_EQ(Label(Standings()->GetOkButton()), GetString("SID_GENERIC_OK"));
  EXPECT_TRUE(review->IsShown());
  EXPECT_EQ(review->GetShownTrick(), 3);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(EuchreStandingsTest, ReplayFromTheFirstTrickAsksAboutTheBidding) {
  SouthTakesAndPlays();
  if (HasFatalFailure()) return;
  Press(Standings()->GetReviewButton());
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  const size_t boxes = host::Headless().ShownBoxes().size();
  Press(Review()->GetReplayButton());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_TRUE(roomEuchre->IsShowingStandings());
  EXPECT_FALSE(Table()->GetReviewButton()->IsShown());
  // The same cards are bid again.
  ASSERT_TRUE(UntilPersonActs());
  EXPECT_NE(Table()->GetPassTakeDialog(), nullptr);
  EXPECT_EQ(euchGame->GetDeclarer(), nullptr);
}

TEST_F(EuchreStandingsTest, AHandNobodyBid) {
  StartShell(kSouthDeals);
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  Press(Table()->GetPassTakeDialog()->GetPassButton());
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_NE(Table()->GetPickTrumpDialog(), nullptr);
  Press(Table()->GetPickTrumpDialog()->GetPassButton());
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_TRUE(StandingsShown());
  ASSERT_TRUE(euchGame->IsPassedOut());
  EXPECT_EQ(Text(Standings()->GetTitleText()), FillTextFields(GetString("SID_EUCHRE_NOBIDS_FORMAT"), {"5"}));
  EXPECT_EQ(Label(Standings()->GetReviewButton()), GetString("SID_EUCHRE_REVIEWHAND"));
  Press(Standings()->GetReviewButton());
  EuchreReviewTricksDialog* review = Review();
  ASSERT_TRUE(review->IsShown());
  // The four hands as dealt and the turned card; only Replay and Done.
  for (int seat = 0; seat < 4; ++seat)
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(review->GetPlayer(seat)->GetHandCard(i)->IsShown()) << seat << " " << i;
      EXPECT_FALSE(review->GetPlayer(seat)->GetShade(i)->IsShown());
    }
  EXPECT_TRUE(review->GetCentreCard()->IsShown());
  EXPECT_EQ(review->GetCentreCard()->GetCard(), euchGame->GetUpcard()->GetCardCode());
  EXPECT_FALSE(review->GetPreviousButton()->IsShown());
  EXPECT_FALSE(review->GetNextButton()->IsShown());
  EXPECT_FALSE(review->GetShowDiscardButton()->IsShown());
  EXPECT_TRUE(review->GetReplayButton()->IsShown());
  EXPECT_TRUE(review->GetDoneButton()->IsShown());
  EXPECT_EQ(review->GetShownTrick(), 0);
  // Replay deals the same cards for bidding again, without a question.
  const size_t boxes = host::Headless().ShownBoxes().size();
  Press(review->GetReplayButton());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes);
  EXPECT_TRUE(roomEuchre->IsShowingStandings());
  ASSERT_TRUE(UntilPersonActs());
  EXPECT_NE(Table()->GetPassTakeDialog(), nullptr);
  EXPECT_EQ(euchGame->GetBiddingRound(), 1);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(EuchreStandingsTest, TheLastHandNamesBothWinnersButNotInItsReplay) {
  SouthTakes();
  if (HasFatalFailure()) return;
  Options().winningScore = 0;
  for (int seat = 0; seat < 4; ++seat) euchGame->GetPlayer(seat)->SetScore(seat % 2 ? 1 : 4);
  ASSERT_TRUE(PlayUntilStandings());
  ASSERT_TRUE(euchGame->IsGameOver());
  const std::string won = FillTextFields(GetString("SID_EUCHRE_PLAYERWON_FORMAT"),
                                           {m_poShell->GetPlayerName(0), m_poShell->GetPlayerName(2)});
  EXPECT_EQ(Text(Standings()->GetTitleText()), won);
  kivView* marker = Standings()->GetWinnerMarker();
  ASSERT_TRUE(marker->IsShown());
  kivText* total = Standings()->GetNumber(0, 2);
  EXPECT_EQ(marker->GetX() + marker->GetWidth() / 2, total->GetX() + total->GetWidth() / 2);

  // Replayed, the hand names nobody.
  Press(Standings()->GetReviewButton());
  Press(Review()->GetNextButton());
  Press(Review()->GetReplayButton());
  ASSERT_TRUE(PlayUntilStandings());
  EXPECT_EQ(Text(Standings()->GetTitleText()), GetString("SID_CARD_REPLAYHANDRESULTS"));
  EXPECT_FALSE(Standings()->GetWinnerMarker()->IsShown());
  Press(Standings()->GetOkButton());
  EXPECT_EQ(Text(Standings()->GetTitleText()), won);
  Press(Review()->GetDoneButton());

  // OK on the last hand counts the game and starts a new one.
  const int played = Options().gamesPlayed;
  Press(Standings()->GetOkButton());
  ASSERT_TRUE(UntilPersonActs());
  EXPECT_EQ(Options().gamesPlayed, played + 1);
  EXPECT_EQ(euchGame->GetPlayer(0)->GetScore(), 0);
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

}  // namespace
