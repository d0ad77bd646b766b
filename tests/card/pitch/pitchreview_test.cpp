// The Pitch trick review and replay at the real table: the last trick and
// the whole hand, the shades over cards already played, a hand card that
// selects its trick, the markers and the points badges, the rows in the
// player's hand order, the review of a hand all four passed, and replays
// ended by the replay's standings or by the end-replay button, after which
// the real hand comes back as it was.
#include "Card/pitch/room/pitchreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Card/cardtext.h"
#include "Card/pitch/room/pitchshellhooks.h"
#include "host/host.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/rewards.h"
#include "tests/card/pitch/pitchtabletesting.h"
#include "tests/support/cardnotation.h"

namespace {

using namespace pitchtabletest;

class PitchReviewTest : public PitchTableTest {
 protected:
  PitchReviewTricksDialog& Review() { return *Table().GetReview(); }
  PitchReviewTricksPlayer& Seat(int seat) { return *Review().GetPlayer(seat); }

  void ShowTrick(int t) {
    Review().SetReviewTrick(t);
    Review().Update();
  }
  int Shaded(int seat) {
    int n = 0;
    for (int i = 0; i < PITCH_HAND_SIZE; ++i) n += Seat(seat).GetShade(i)->IsShown() ? 1 : 0;
    return n;
  }
  // The cards of a seat's row, from its first place.
  std::vector<CardCode> Row(int seat) {
    std::vector<CardCode> row;
    for (int i = 0; i < PITCH_HAND_SIZE; ++i) row.push_back(Seat(seat).GetHandCard(i)->GetCard());
    return row;
  }
  void MoveMouseOver(kivFeature* feature) {
    kivEvent event;
    event.m_nType = EVT_MOUSE_MOVE;
    event.m_nX = feature->GetX() + 3;
    event.m_nY = feature->GetY() + 3;
    Review().HandleEvent(event);
  }
};

TEST_F(PitchReviewTest, TheWholeHandTrickByTrickWithShadesJumpsAndBadges) {
  ASSERT_NE(Open(), nullptr);
  PlayHand(2);
  Standings().ButtonClicked(PITCH_STANDINGS_REVIEW);
  ASSERT_TRUE(Review().IsShown());
  EXPECT_FALSE(Review().IsLastTrickOnly());
  EXPECT_STREQ(Review().GetTitleText()->GetText(), GetString("SID_CARD_REVIEWTRICKS"));
  EXPECT_EQ(Review().GetShownTrick(), 1);
  EXPECT_FALSE(Review().GetPreviousButton()->IsEnabled());
  EXPECT_TRUE(Review().GetNextButton()->IsEnabled());
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(Shaded(seat), 0) << seat;

  // Trick 6: next off, the five cards of tricks 1 to 5 shaded in each row.
  ShowTrick(6);
  EXPECT_FALSE(Review().GetNextButton()->IsEnabled());
  Review().ButtonClicked(CardReviewDialog::ID_NEXT);
  EXPECT_EQ(Review().GetShownTrick(), 6);
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(Shaded(seat), 5) << seat;
    for (int t = 1; t <= 5; ++t)
      EXPECT_NE(Seat(seat).FindShade(State().GetTrickCard(t, seat)), nullptr) << seat << " trick " << t;
    EXPECT_EQ(Seat(seat).FindShade(State().GetTrickCard(6, seat)), nullptr) << seat;
    // Each shade lies over its card exactly, the sideways cards down the
    // sides too.
    for (int i = 0; i < PITCH_HAND_SIZE; ++i) {
      kivView* shade = Seat(seat).GetShade(i);
      if (!shade->IsShown()) continue;
      const IntRect& card = Seat(seat).GetHandCard(i)->GetRect();
      EXPECT_EQ(shade->GetRect(), card) << "seat " << seat << " card " << i;
      EXPECT_EQ(card.Width() > card.Height(), seat % 2 == 1) << "the side seats' cards lie sideways";
    }
  }

  // Back at trick 1, East's card of trick 4 selects trick 4.
  ShowTrick(1);
  CardReviewCardDisplay* east = Seat(3).FindHandCard(State().GetTrickCard(4, 3));
  ASSERT_NE(east, nullptr);
  east->OnClick();
  EXPECT_EQ(Review().GetShownTrick(), 4);
  // A trick card selects nothing.
  Seat(1).GetTrickCard()->OnClick();
  EXPECT_EQ(Review().GetShownTrick(), 4);

  // South led and won every trick: the winner's mark 22 above the leader's.
  EXPECT_EQ(State().GetTrickLeader(4), 0);
  const kivPoint south = CardReviewSeat::GetTrickPoint(0, false);
  EXPECT_EQ(Review().GetLeaderMarker()->GetX(), south.x);
  EXPECT_EQ(Review().GetLeaderMarker()->GetY(), south.y + 90);
  EXPECT_EQ(Review().GetWinnerMarker()->GetY(), south.y + 68);

  // Each trick card's game points on its plate, below it for South and
  // North, beside it for West and East.
  for (int seat = 0; seat < 4; ++seat) {
    const CardCode card = State().GetTrickCard(4, seat);
    const int points = PitchState::GetCardPoints(card);
    const std::string want =
        FillTextFields(GetString(points == 1 ? "SID_PITCH_CARDPOINT_FORMAT" : "SID_PITCH_CARDPOINTS_FORMAT"),
                       {std::to_string(points).c_str()});
    EXPECT_EQ(Seat(seat).GetPointsText()->GetText(), want) << seat;
    const kivPoint at = CardReviewSeat::GetTrickPoint(seat, false);
    const kivPoint offset = seat % 2 ? kivPoint{26, 27} : kivPoint{8, 45};
    EXPECT_EQ(Seat(seat).GetPointsPlate()->GetX(), at.x + offset.x) << seat;
    EXPECT_EQ(Seat(seat).GetPointsPlate()->GetY(), at.y + offset.y) << seat;
  }

  // The last trick of the table: the sixth once the hand is over, trick 1
  // before the second has started; no hand rows.
  Review().Open(true, false);
  EXPECT_EQ(Review().GetShownTrick(), 6);
  EXPECT_FALSE(Review().GetReplayButton()->IsShown());
  EXPECT_FALSE(Seat(0).GetHandCard(0)->IsShown());
  const int trick = State().GetTrickNumber();
  State().SetTrickNumber(1);
  Review().Open(true, false);
  EXPECT_EQ(Review().GetShownTrick(), 1);
  EXPECT_EQ(Seat(2).GetTrickCard()->GetCard(), State().GetTrickCard(1, 2));
  State().SetTrickNumber(trick);
  Review().ButtonClicked(CardReviewDialog::ID_DONE);
  EXPECT_FALSE(Review().IsShown());
  EXPECT_EQ(host::Headless().DebugText().find("Assert:"), std::string::npos) << host::Headless().DebugText();
}

// The leader's and the winner's marks of a hand whose tricks go to other
// seats than South's: the winner's mark lies beside its trick card, or
// nearer the middle when the winner led the trick itself.
TEST_F(PitchReviewTest, TheMarksFollowEachTricksLeaderAndWinner) {
  ASSERT_NE(Open(), nullptr);
  PlayHand(2);
  // Spades trump; each trick's cards from South round to East; the winner
  // is read off the cards here, not asked of the game.
  struct Trick {
    const char* cards;  // South, West, North, East
    int leader, winner;
  };
  const Trick tricks[PITCH_NUM_TRICKS] = {
      {"2H 5H AH 3S", 0, 3},  // East trumps South's lead
      {"2C 3C 4C AC", 3, 3},  // East wins its own lead
      {"3D AD 4D 2D", 3, 1},
      {"6H KH 3H 4H", 1, 1},
      {"7C 5C KC 6C", 1, 2},
      {"9D 10D QD 8D", 2, 2},
  };
  State().live.m_cTrump = static_cast<int8_t>(SPADES);
  for (int t = 0; t < PITCH_NUM_TRICKS; ++t) {
    const std::vector<CardCode> cards = cardtest::Cards(tricks[t].cards);
    ASSERT_EQ(cards.size(), 4u);
    for (int seat = 0; seat < 4; ++seat) State().live.m_aPlayer[seat].awPlayed[t] = cards[seat];
  }
  const kivPoint beside[4] = {{0, 90}, {0, 0}, {55, 0}, {90, 55}};
  const kivPoint ownLead[4] = {{0, 68}, {0, 22}, {55, 22}, {90, 33}};
  Review().Open(false, false);
  for (int t = 1; t <= PITCH_NUM_TRICKS; ++t) {
    SCOPED_TRACE("trick " + std::to_string(t));
    ShowTrick(t);
    const Trick& trick = tricks[t - 1];
    const kivPoint lead = CardReviewSeat::GetTrickPoint(trick.leader, false);
    EXPECT_EQ(Review().GetLeaderMarker()->GetX(), lead.x + beside[trick.leader].x);
    EXPECT_EQ(Review().GetLeaderMarker()->GetY(), lead.y + beside[trick.leader].y);
    const kivPoint won = CardReviewSeat::GetTrickPoint(trick.winner, false);
    const kivPoint offset = (trick.winner == trick.leader ? ownLead : beside)[trick.winner];
    EXPECT_EQ(Review().GetWinnerMarker()->GetX(), won.x + offset.x);
    EXPECT_EQ(Review().GetWinnerMarker()->GetY(), won.y + offset.y);
  }
  EXPECT_EQ(host::Headless().DebugText().find("Assert:"), std::string::npos) << host::Headless().DebugText();
}

// Hand order 1 lays the sorted hand from the first place to the last, East
// the other way; hand order 0 turns every row round.
TEST_F(PitchReviewTest, TheRowsFollowTheHandOrder) {
  ASSERT_NE(Open(), nullptr);
  PlayHand(2);
  for (int order : {1, 0}) {
    // The block is read afresh from the profile: the change is saved first.
    m_poRoom->GetHooks()->GetSettings().sortOption = static_cast<uint8_t>(order);
    m_poRoom->GetHooks()->SaveUser();
    Review().Open(false, false);
    for (int seat = 0; seat < 4; ++seat) {
      std::vector<CardCode> dealt;
      for (int t = 1; t <= PITCH_NUM_TRICKS; ++t) dealt.push_back(State().GetTrickCard(t, seat));
      State().SortHand(dealt.data(), PITCH_HAND_SIZE, seat);
      if ((order == 0) != (seat == 3)) std::reverse(dealt.begin(), dealt.end());
      EXPECT_EQ(Row(seat), dealt) << "order " << order << " seat " << seat;
      // Each place 17 pixels on from the last along the seat's side.
      kivFeature* first = Seat(seat).GetHandCard(0);
      kivFeature* second = Seat(seat).GetHandCard(1);
      EXPECT_EQ(seat % 2 ? second->GetY() - first->GetY() : second->GetX() - first->GetX(), 17) << seat;
    }
  }
  EXPECT_EQ(Seat(0).GetHandCard(0)->GetX(), 209);
  EXPECT_EQ(Seat(1).GetHandCard(0)->GetY(), 224);
}

// All four passed: the four hands as dealt, no trick panel, Replay at
// (631, 226) whose note speaks of bidding anew, and Replay deals the same
// cards for a new bidding without a question.
TEST_F(PitchReviewTest, AHandAllFourPassedReviewsTheDealtHandsAndBidsThemAgain) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Until([this] { return Bid().IsShown(); }));
  m_poRoom->ButtonClicked(PITCH_BUTTON_PASS);
  ASSERT_TRUE(Until([this] { return Standings().IsShown(); }));
  ASSERT_TRUE(State().AllPassed());
  const PitchRecord dealt = State().live;
  const uint64_t real = GameDriver::StateHash();
  Standings().ButtonClicked(PITCH_STANDINGS_REVIEW);
  ASSERT_TRUE(Review().IsShown());
  EXPECT_STREQ(Review().GetTitleText()->GetText(), GetString("SID_PITCH_REVIEWHAND"));
  EXPECT_EQ(Review().GetReviewTrick(), 0);
  EXPECT_EQ(Review().GetReplayButton()->GetX(), 631);
  EXPECT_EQ(Review().GetReplayButton()->GetY(), 226);
  EXPECT_TRUE(Review().GetReplayButton()->IsShown());
  for (kivFeature* hidden :
       {static_cast<kivFeature*>(Review().GetPreviousButton()), static_cast<kivFeature*>(Review().GetNextButton()),
        static_cast<kivFeature*>(Review().GetTrickLabel()), static_cast<kivFeature*>(Review().GetLeaderMarker()),
        static_cast<kivFeature*>(Review().GetWinnerMarker())})
    EXPECT_FALSE(hidden->IsShown());
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_FALSE(Seat(seat).GetTrickCard()->IsShown()) << seat;
    EXPECT_FALSE(Seat(seat).GetPointsPlate()->IsShown()) << seat;
    EXPECT_EQ(Shaded(seat), 0) << seat;
    for (int i = 0; i < PITCH_HAND_SIZE; ++i)
      EXPECT_NE(Seat(seat).FindHandCard(dealt.m_aPlayer[seat].awHand[i]), nullptr) << seat << " " << i;
  }
  MoveMouseOver(Review().GetReplayButton());
  ASSERT_TRUE(Review().GetInstructions()->IsShown());
  EXPECT_STREQ(Review().GetInstructions()->GetText(), GetString("SID_PITCH_REBIDINSTRUCTIONS"));

  const size_t boxes = host::Headless().ShownBoxes().size();
  Review().ButtonClicked(CardReviewDialog::ID_REPLAY);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes) << "no question";
  EXPECT_FALSE(Standings().IsShown());
  EXPECT_TRUE(m_poRoom->IsShowingStandings());
  ASSERT_TRUE(Until([this] { return Bid().IsShown(); }));
  for (int seat = 0; seat < 4; ++seat) {
    for (int i = 0; i < PITCH_HAND_SIZE; ++i)
      EXPECT_NE(
          std::find(State().GetHand(seat), State().GetHand(seat) + PITCH_HAND_SIZE, dealt.m_aPlayer[seat].awHand[i]),
          State().GetHand(seat) + PITCH_HAND_SIZE)
          << seat;
  }
  EXPECT_EQ(State().GetBid(0), -1) << "South bids again";
  // The end-replay button brings the passed hand back.
  host::Headless().QueueMessageBoxAnswer(host::IDR_OK);
  m_poRoom->ButtonClicked(PITCH_BUTTON_END_REPLAY);
  EXPECT_FALSE(m_poRoom->IsShowingStandings());
  EXPECT_EQ(GameDriver::StateHash(), real);
  EXPECT_TRUE(Standings().IsShown());
  EXPECT_TRUE(Review().IsShown());
}

// From trick 1 the review asks whether to bid again: No keeps the bids and
// leads again, Yes bids again. From trick 2 nothing is asked. Both ends of a
// replay, its standings' OK and the end-replay button, bring the real hand
// back byte for byte with its standings and the review at the same trick;
// the replayed hand counts in no statistics and earns nothing.
TEST_F(PitchReviewTest, ReplaysAskOnlyFromTrickOneAndBothEndsRestoreTheRealHand) {
  ASSERT_NE(Open(), nullptr);
  PlayHand(PITCH_BUTTON_SMUDGE);
  const uint64_t real = GameDriver::StateHash();
  const PitchSettings stats = m_poRoom->GetHooks()->GetSettings();
  EXPECT_EQ(stats.smudgesBid, 1);
  Rewards* rewards = m_poShell->GetUser()->GetRewards();
  const int32_t earned = rewards ? rewards->GetTotalEarned() : 0;

  struct Case {
    int trick, answer;
    bool asks, rebid, byEndButton;
  };
  const Case cases[] = {
      {1, host::IDR_NO, true, false, false},
      {1, host::IDR_YES, true, true, true},
      {2, 0, false, false, false},
      {2, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.trick) + (c.rebid ? " rebid" : "") + (c.byEndButton ? " end button" : " OK"));
    Standings().ButtonClicked(PITCH_STANDINGS_REVIEW);
    ShowTrick(c.trick);
    const size_t boxes = host::Headless().ShownBoxes().size();
    if (c.asks) host::Headless().QueueMessageBoxAnswer(c.answer);
    Review().ButtonClicked(CardReviewDialog::ID_REPLAY);
    ASSERT_EQ(host::Headless().ShownBoxes().size(), boxes + (c.asks ? 1 : 0));
    if (c.asks) {
      EXPECT_EQ(host::Headless().ShownBoxes().back().text, GetString("SID_CARD_ASKREPLAYREBID"));
    }
    EXPECT_FALSE(Review().IsShown());
    EXPECT_FALSE(Standings().IsShown());
    ASSERT_TRUE(m_poRoom->IsShowingStandings());
    EXPECT_TRUE(Table().GetEndReplayButton()->IsShown());
    EXPECT_EQ(State().GetTrickNumber(), c.trick);
    EXPECT_EQ(State().GetBid(0), c.rebid ? -1 : PITCH_SMUDGE);
    EXPECT_EQ(State().GetHandSize(0), PITCH_HAND_SIZE + 1 - c.trick);
    if (c.byEndButton) {
      if (c.rebid) {
        ASSERT_TRUE(Until([this] { return Bid().IsShown(); }));
      }
      host::Headless().QueueMessageBoxAnswer(host::IDR_OK);
      m_poRoom->ButtonClicked(PITCH_BUTTON_END_REPLAY);
    } else {
      PlayHand(PITCH_BUTTON_SMUDGE);
      ASSERT_TRUE(Standings().IsShown());
      EXPECT_STREQ(Standings().GetTitleText()->GetText(), GetString("SID_CARD_REPLAYHANDRESULTS"));
      Standings().ButtonClicked(PITCH_STANDINGS_OK);
    }
    EXPECT_FALSE(m_poRoom->IsShowingStandings());
    EXPECT_EQ(GameDriver::StateHash(), real);
    EXPECT_TRUE(Standings().IsShown());
    ASSERT_TRUE(Review().IsShown());
    EXPECT_EQ(Review().GetShownTrick(), c.trick);
    Review().ButtonClicked(CardReviewDialog::ID_DONE);
  }
  EXPECT_EQ(m_poRoom->GetHooks()->GetSettings().smudgesBid, stats.smudgesBid);
  EXPECT_EQ(m_poRoom->GetHooks()->GetSettings().smudgesMade, stats.smudgesMade);
  if (rewards) {
    EXPECT_EQ(rewards->GetTotalEarned(), earned);
  }
}

}  // namespace
