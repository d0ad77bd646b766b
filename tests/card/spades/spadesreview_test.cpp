// The Spades trick review and replay at the real table: the last trick and
// the whole hand, previous and next, the shades over cards already played,
// a hand card that selects its trick, the markers, and replays from the
// first trick (bidding again or not) and from a later one, ended by the
// replay's standings or by the end-replay button, after which the real hand
// comes back as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Card/spades/room/spadesreview.h"
#include "host/host.h"
#include "tests/support/cardnotation.h"
#include "tests/card/spades/spadestabletesting.h"

namespace {

using namespace spadestabletest;

class SpadesReviewTest : public SpadesTableTest {
 protected:
  void SetUp() override {
    SpadesTableTest::SetUp();
    // The program loads every game's texts; the message of a computer's
    // claim is kept with Hearts'.
    gApp->m_poStringManager->LoadStrings(3103000);
  }
  void TearDown() override {
    SetAllComputerMode(false);
    SpadesTableTest::TearDown();
  }

  SpadesReviewTricksDialog& Review() { return *Table().GetReviewDialog(); }

  // Until the hand is over and scored, every seat played by the computer,
  // then its standings up for the person.
  void PlayToTheStandings() {
    SetAllComputerMode(true);
    ASSERT_TRUE(m_oDriver.RunUntil(
        [this] { return State().live.trickNumber == SPADES_HAND_OVER && State().live.handScored; }, 60000));
    SetAllComputerMode(false);
    ASSERT_TRUE(m_oDriver.RunUntil([this] { return Table().GetReplayStandings()->IsShown() ||
                                                   Table().GetStandings()->IsShown(); }, 3000));
  }
  // A real hand played to its standings.
  void PlayAHand() {
    ASSERT_NE(Enter(5), nullptr);
    PlayToTheStandings();
    ASSERT_TRUE(Table().GetStandings()->IsShown());
  }
  void ShowTrick(int t) {
    Review().SetReviewTrick(t);
    Review().Update();
  }
  static int Cards(const SpadesSeat& seat) { return CountHandCards(seat.hand); }
};

TEST_F(SpadesReviewTest, TheLastTrickAndTheWholeHandTrickByTrick) {
  PlayAHand();
  SpadesStateData& r = State().live;
  // The last-trick view: the trick before the current one, trick 13 once
  // the hand is over.
  Review().Open(true, false);
  EXPECT_EQ(Review().GetShownTrick(), 13);
  EXPECT_FALSE(Review().GetPreviousButton()->IsShown());
  EXPECT_FALSE(Review().GetReplayButton()->IsShown());
  EXPECT_FALSE(Review().GetPlayer(0)->GetHandCard(0)->IsShown());
  r.trickNumber = 2;
  Review().Open(true, false);
  EXPECT_EQ(Review().GetShownTrick(), 1);
  EXPECT_EQ(Review().GetPlayer(1)->GetTrickCard()->GetCard(), r.tricks[0].cards[1]);
  r.trickNumber = SPADES_HAND_OVER;

  // The whole hand from the standings: previous off at trick 1, next off at
  // trick 13; previous then next comes back.
  Table().GetStandings()->ButtonClicked(SpadesStandingsDialog::ID_REVIEW);
  ASSERT_TRUE(Review().IsShown());
  EXPECT_FALSE(Review().IsLastTrickOnly());
  EXPECT_STREQ(Review().GetTitleText()->GetText(), GetString("SID_CARD_REVIEWTRICKS"));
  EXPECT_EQ(Review().GetShownTrick(), 1);
  EXPECT_FALSE(Review().GetPreviousButton()->IsEnabled());
  EXPECT_TRUE(Review().GetNextButton()->IsEnabled());
  Review().ButtonClicked(CardReviewDialog::ID_PREVIOUS);
  EXPECT_EQ(Review().GetShownTrick(), 1);
  ShowTrick(13);
  EXPECT_FALSE(Review().GetNextButton()->IsEnabled());
  Review().ButtonClicked(CardReviewDialog::ID_NEXT);
  EXPECT_EQ(Review().GetShownTrick(), 13);
  Review().ButtonClicked(CardReviewDialog::ID_PREVIOUS);
  Review().ButtonClicked(CardReviewDialog::ID_NEXT);
  EXPECT_EQ(Review().GetShownTrick(), 13);

  // Trick 5 shades, in every hand, exactly the cards of tricks 1 to 4.
  ShowTrick(5);
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat) {
    int shaded = 0;
    for (int t = 0; t < 4; ++t) {
      const CardCode card = r.tricks[t].cards[seat];
      kivView* shade = Review().GetPlayer(seat)->FindShade(card);
      EXPECT_TRUE(shade && shade->IsShown()) << seat << " trick " << t + 1;
      // The shade lies as its card does, sideways down the sides.
      const IntRect over = shade ? shade->GetRect() : IntRect{};
      const IntRect under = Review().GetPlayer(seat)->FindHandCard(card)->GetRect();
      EXPECT_TRUE(over.left == under.left && over.top == under.top && over.right == under.right &&
                  over.bottom == under.bottom)
          << seat << " trick " << t + 1;
    }
    for (int i = 0; i < 13; ++i) shaded += Review().GetPlayer(seat)->GetShade(i)->IsShown() ? 1 : 0;
    EXPECT_EQ(shaded, 4) << seat;
  }
  // North's card of trick 9 selects trick 9.
  CardReviewCardDisplay* north = Review().GetPlayer(2)->FindHandCard(r.tricks[8].cards[2]);
  ASSERT_NE(north, nullptr);
  north->OnClick();
  EXPECT_EQ(Review().GetShownTrick(), 9);
  Review().ButtonClicked(CardReviewDialog::ID_DONE);
  EXPECT_FALSE(Review().IsShown());
  const std::string& log = host::Headless().DebugText();
  EXPECT_EQ(log.find("Assert:"), std::string::npos) << log;
}

// Each trick led and won by the same seat: the winner's marker sits 22
// pixels above the leader's for South and East, 22 below for West and North.
TEST_F(SpadesReviewTest, TheWinnersMarkerBesideTheLeadersWhenTheLeaderWins) {
  ASSERT_NE(Enter(), nullptr);
  SpadesStateData& r = State().live;
  const char* tricks[4] = {"AH 2H 3H 4H", "4C AC 2C 3C", "3D 4D AD 2D", "5H 6H 7H KH"};
  for (int t = 0; t < 4; ++t) {
    r.tricks[t].leader = t;
    const std::vector<CardCode> cards = cardtest::Cards(tricks[t]);
    for (int s = 0; s < 4; ++s) r.tricks[t].cards[s] = cards[s];
  }
  for (SpadesSeat& seat : r.seats) {
    ClearCards(seat.hand, SPADES_HAND_SIZE);
    seat.cardPlayed = EMPTY_CARD;
  }
  r.trickNumber = 5;
  Review().Open(false, false);
  const int below[4] = {-22, 22, 22, -22};
  for (int t = 1; t <= 4; ++t) {
    ShowTrick(t);
    EXPECT_EQ(Review().GetWinnerMarker()->GetX(), Review().GetLeaderMarker()->GetX()) << t;
    EXPECT_EQ(Review().GetWinnerMarker()->GetY(), Review().GetLeaderMarker()->GetY() + below[t - 1]) << t;
  }
}

// From trick 7: the six tricks before it laid out at once, the real leader
// of trick 7 to lead; the replay played out ends at its standings, whose OK
// brings the real hand back, byte for byte, with its standings and the
// review at trick 7.
TEST_F(SpadesReviewTest, AReplayFromTrickSevenEndsAtTheRealHand) {
  PlayAHand();
  const uint64_t real = GameDriver::StateHash();
  const SpadesStateData finished = State().live;
  Table().GetStandings()->ButtonClicked(SpadesStandingsDialog::ID_REVIEW);
  ShowTrick(7);
  const size_t boxes = host::Headless().ShownBoxes().size();
  Review().ButtonClicked(CardReviewDialog::ID_REPLAY);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes) << "nothing is asked past trick 1";
  EXPECT_FALSE(Review().IsShown());
  EXPECT_FALSE(Table().GetStandings()->IsShown());
  ASSERT_TRUE(m_poRoom->IsShowingStandings());
  const SpadesStateData& r = State().live;
  EXPECT_EQ(r.trickNumber, 7);
  EXPECT_EQ(r.leader, finished.tricks[6].leader);
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(Cards(r.seats[seat]), 7) << seat;
    EXPECT_EQ(r.seats[seat].bid, finished.seats[seat].bid) << seat;
  }
  for (int t = 0; t < 6; ++t) EXPECT_EQ(r.tricks[t].leader, finished.tricks[t].leader) << t;
  EXPECT_EQ(r.tricks[6].leader, -1);
  EXPECT_TRUE(Table().GetEndReplayButton()->IsShown());

  PlayToTheStandings();
  SpadesStandingsDialog* replayed = Table().GetReplayStandings();
  ASSERT_TRUE(replayed->IsShown());
  EXPECT_TRUE(m_poRoom->IsShowingStandings());
  replayed->ButtonClicked(SpadesStandingsDialog::ID_OK);
  EXPECT_FALSE(m_poRoom->IsShowingStandings());
  EXPECT_EQ(GameDriver::StateHash(), real);
  EXPECT_TRUE(Table().GetStandings()->IsShown());
  EXPECT_TRUE(Review().IsShown());
  EXPECT_FALSE(Review().IsLastTrickOnly());
  EXPECT_EQ(Review().GetShownTrick(), 7);
}

// From trick 1 the review asks whether to bid again: No keeps the four
// bids, Yes bids again with the same cards. The end-replay button asks
// first; Cancel leaves the replay running, OK brings the real hand back.
TEST_F(SpadesReviewTest, AReplayFromTrickOneAsksAboutBiddingAgain) {
  PlayAHand();
  const uint64_t real = GameDriver::StateHash();
  const SpadesStateData finished = State().live;
  const SpadesStateData& r = State().live;
  for (int answer : {host::IDR_NO, host::IDR_YES}) {
    Table().GetStandings()->ButtonClicked(SpadesStandingsDialog::ID_REVIEW);
    ASSERT_EQ(Review().GetShownTrick(), 1);
    host::Headless().QueueMessageBoxAnswer(answer);
    Review().ButtonClicked(CardReviewDialog::ID_REPLAY);
    ASSERT_FALSE(host::Headless().ShownBoxes().empty());
    EXPECT_EQ(host::Headless().ShownBoxes().back().text, GetString("SID_CARD_ASKREPLAYREBID"));
    ASSERT_TRUE(m_poRoom->IsShowingStandings());
    EXPECT_EQ(r.trickNumber, 1);
    for (int seat = 0; seat < 4; ++seat) {
      EXPECT_EQ(Cards(r.seats[seat]), 13) << seat;
      EXPECT_EQ(r.seats[seat].bid, answer == host::IDR_NO ? finished.seats[seat].bid : -1) << seat;
      for (int i = 0; i < 13; ++i) EXPECT_EQ(r.seats[seat].hand[i], State().handStart.seats[seat].hand[i]);
    }
    Frames(5);
    // Cancel: the replay goes on.
    const uint64_t replaying = GameDriver::StateHash();
    host::Headless().QueueMessageBoxAnswer(host::IDR_CANCEL);
    m_poRoom->MenuCommand(100056, 0);
    EXPECT_EQ(host::Headless().ShownBoxes().back().text, GetString("SID_CARD_CONFIRMENDREPLAY"));
    EXPECT_TRUE(m_poRoom->IsShowingStandings());
    EXPECT_EQ(GameDriver::StateHash(), replaying);
    // OK: the real hand, its standings and the review.
    host::Headless().QueueMessageBoxAnswer(host::IDR_OK);
    Table().OnButton(SPADES_BUTTON_END_REPLAY);
    EXPECT_FALSE(m_poRoom->IsShowingStandings());
    EXPECT_EQ(GameDriver::StateHash(), real);
    EXPECT_TRUE(Table().GetStandings()->IsShown());
    EXPECT_TRUE(Review().IsShown());
    Review().ButtonClicked(CardReviewDialog::ID_DONE);
    Frames(3);
    EXPECT_EQ(GameDriver::StateHash(), real) << "the real standings wait for their OK";
  }
}

}  // namespace
