// The trick review the trick games share, over a tiny game of its own: three
// cards a seat, three tricks. What a new trick game leans on: stepping
// through the tricks, the shades over earlier cards, a hand card jumping to
// its trick, the leader's and winner's markers, the last trick alone, the
// game's extra while the hold button is down, a hand nobody bid, and Replay
// handing the shown trick to the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/cardreview.h"
#include "Card/cardshell.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "tests/card/fanstrips.h"
#include "tests/shell/shelltesting.h"

namespace {

using namespace shelltest;

constexpr int TRICKS = 3;

// Seat s holds ranks 2 to 4 of suit s + 1 and plays rank t + 1 to trick t;
// trick t is led by seat t - 1 and won by its leader, but trick 2 by the
// seat after it (North).
class TinyReview : public CardReviewDialog {
 public:
  TinyReview() : CardReviewDialog(Layout()) {}

  static CardCode Card(int seat, int t) { return MakeCard(1 + t, 1 + seat); }

  int trickInPlay = TRICKS + 1;
  bool passedOut = false;
  std::vector<int> replays;
  CardReviewHoldButton* hold = nullptr;

 protected:
  static CardReviewLayout Layout() {
    CardReviewLayout layout;
    layout.handSize = 3;
    layout.trickCount = TRICKS;
    return layout;
  }
  bool HasGame() const override { return true; }
  int GetTrickInPlay() const override { return trickInPlay; }
  int GetTrickLeader(int t) const override { return t >= 1 && t <= TRICKS && t < trickInPlay ? t - 1 : -1; }
  CardCode GetTrickCard(int t, int seat) const override { return GetTrickLeader(t) >= 0 ? Card(seat, t) : EMPTY_CARD; }
  int DescribeTrick(int t, std::string& text) override {
    text = "trick " + std::to_string(t);
    return t == 2 ? 2 : t - 1;
  }
  int GetTrickOfCard(CardCode card, bool) const override {
    for (int t = 1; t <= TRICKS; ++t)
      for (int seat = 0; seat < 4; ++seat)
        if (GetTrickLeader(t) >= 0 && Card(seat, t) == card) return t;
    return -1;
  }
  int GetHand(int seat, int, CardCode* cards) const override {
    for (int k = 0; k < TRICKS; ++k) cards[k] = Card(seat, k + 1);
    return TRICKS;
  }
  const char* GetPlayerName(int seat) const override {
    static const char* const kNames[4] = {"Sue", "Will", "Nora", "Ed"};
    return kNames[seat];
  }
  bool IsPassedOut() const override { return passedOut; }
  void ReplayFrom(int t) override { replays.push_back(t); }
  void InitExtras() override {
    hold = new CardReviewHoldButton(this);
    AddButton(hold, -1, 3300239, 585, 284, 1, "Hold", 72, 75, 74, -1, 0);
  }
  // While held, each seat's card of the last trick is shaded.
  bool IsShadedWhileHeld(int seat, CardCode card) const override { return card == Card(seat, TRICKS); }
};

class CardReviewTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    UseProgramArchives();
    Start(MakeShell<CardShell>());
    m_poReview = new TinyReview;
    m_poReview->Init();
    m_poReview->Hide();
  }
  void TearDown() override {
    delete m_poReview;
    m_poReview = nullptr;
    ShellWorld::TearDown();
  }

  // The mouse at a point of a feature of the review.
  void MouseAt(int type, kivFeature* feature) {
    m_oDriver.SendAt(type, m_poReview->GetX() + feature->GetX() + 5, m_poReview->GetY() + feature->GetY() + 5);
  }
  static kivPoint At(kivFeature* feature) { return {feature->GetX(), feature->GetY()}; }
  static kivPoint Plus(kivPoint a, kivPoint b) { return {a.x + b.x, a.y + b.y}; }
  static bool Asserted() { return host::Headless().DebugText().find("Assert:") != std::string::npos; }

  TinyReview* m_poReview = nullptr;
};

#define EXPECT_AT(feature, point)                    \
  do {                                               \
    const kivPoint expected = (point);               \
    EXPECT_EQ(At(feature).x, expected.x) << #point; \
    EXPECT_EQ(At(feature).y, expected.y) << #point; \
  } while (0)

TEST_F(CardReviewTest, TheWholeHandStepsTrickByTrickAndShadesTheEarlierCards) {
  TinyReview* review = m_poReview;
  review->Open(false, false);
  ASSERT_TRUE(review->IsShown());
  EXPECT_FALSE(review->IsLastTrickOnly());
  for (int t = 1; t <= TRICKS; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(review->GetShownTrick(), t);
    EXPECT_EQ(review->GetPreviousButton()->IsEnabled(), t > 1);
    EXPECT_EQ(review->GetNextButton()->IsEnabled(), t < TRICKS);
    EXPECT_STREQ(review->GetHistoryText()->GetText(), ("trick " + std::to_string(t)).c_str());
    for (int seat = 0; seat < 4; ++seat) {
      CardReviewSeat* player = review->GetPlayer(seat);
      EXPECT_EQ(player->GetTrickCard()->GetCard(), TinyReview::Card(seat, t));
      EXPECT_AT(player->GetTrickCard(), REVIEW_TRICK_POINTS[0][seat]);
      EXPECT_AT(player->GetNameText(), REVIEW_PLATE_POINTS[0][seat]);
      // The whole hand, the cards of earlier tricks under their shades.
      for (int k = 1; k <= TRICKS; ++k) {
        ASSERT_NE(player->FindHandCard(TinyReview::Card(seat, k)), nullptr) << seat << " " << k;
        EXPECT_EQ(player->FindShade(TinyReview::Card(seat, k)) != nullptr, k < t) << seat << " " << k;
      }
    }
    // The cards lie in the order they were played from the leader.
    const int leader = t - 1;
    EXPECT_EQ(review->GetPlayer(leader)->GetTrickCard()->GetPriority(), 1);
    EXPECT_EQ(review->GetPlayer((leader + 3) % 4)->GetTrickCard()->GetPriority(), 4);
    review->ButtonClicked(CardReviewDialog::ID_NEXT);
  }
  // Next stops at the last trick, previous at the first.
  EXPECT_EQ(review->GetShownTrick(), TRICKS);
  for (int i = 0; i < TRICKS + 1; ++i) review->ButtonClicked(CardReviewDialog::ID_PREVIOUS);
  EXPECT_EQ(review->GetShownTrick(), 1);
  EXPECT_STREQ(review->GetPlayer(2)->GetNameText()->GetText(), "Nora");
  review->ButtonClicked(CardReviewDialog::ID_DONE);
  EXPECT_FALSE(review->IsShown());
  EXPECT_FALSE(Asserted()) << host::Headless().DebugText();
}

TEST_F(CardReviewTest, TheMarkersStandBesideTheLeadersAndTheWinnersCards) {
  TinyReview* review = m_poReview;
  review->Open(false, false);
  // Trick 2: West led, North won.
  review->JumpToTrick(2);
  EXPECT_AT(review->GetLeaderMarker(), Plus(REVIEW_TRICK_POINTS[0][1], REVIEW_MARKER_OFFSETS[1]));
  EXPECT_AT(review->GetWinnerMarker(), Plus(REVIEW_TRICK_POINTS[0][2], REVIEW_MARKER_OFFSETS[2]));
  // Trick 3: North led and won; the winner's marker moves so both show.
  review->JumpToTrick(3);
  EXPECT_AT(review->GetLeaderMarker(), Plus(REVIEW_TRICK_POINTS[0][2], REVIEW_MARKER_OFFSETS[2]));
  EXPECT_AT(review->GetWinnerMarker(), Plus(REVIEW_TRICK_POINTS[0][2], REVIEW_BELOW_LEADER_OFFSETS[2]));
  // A trick without a record shows no cards, markers or history.
  review->trickInPlay = 3;
  review->JumpToTrick(3);
  for (int seat = 0; seat < 4; ++seat) EXPECT_FALSE(review->GetPlayer(seat)->GetTrickCard()->IsShown()) << seat;
  EXPECT_FALSE(review->GetLeaderMarker()->IsShown());
  EXPECT_FALSE(review->GetWinnerMarker()->IsShown());
  EXPECT_STREQ(review->GetHistoryText()->GetText(), "");
  EXPECT_FALSE(Asserted()) << host::Headless().DebugText();
}

TEST_F(CardReviewTest, AHandCardJumpsToItsTrickAndReplayStartsFromTheShownTrick) {
  TinyReview* review = m_poReview;
  review->Open(false, false);
  // East's card of trick 3 shows trick 3; a click on a trick card does
  // nothing.
  review->GetPlayer(3)->FindHandCard(TinyReview::Card(3, 3))->OnClick();
  EXPECT_EQ(review->GetShownTrick(), 3);
  review->GetPlayer(0)->GetTrickCard()->OnClick();
  EXPECT_EQ(review->GetShownTrick(), 3);
  review->GetPlayer(1)->FindHandCard(TinyReview::Card(1, 2))->OnDrop();
  EXPECT_EQ(review->GetShownTrick(), 2);

  // The pointer over Replay explains it, right under the button.
  kivButton* replay = review->GetReplayButton();
  ASSERT_TRUE(replay->IsShown());
  MouseAt(EVT_MOUSE_MOVE, replay);
  kivText* help = review->GetInstructions();
  ASSERT_TRUE(help->IsShown());
  EXPECT_NE(std::string(help->GetText()).find("trick 2"), std::string::npos) << help->GetText();
  EXPECT_EQ(help->GetX() + help->GetWidth(), replay->GetX() + replay->GetWidth());
  EXPECT_EQ(help->GetY(), replay->GetY() + replay->GetHeight());
  MouseAt(EVT_MOUSE_MOVE, review->GetTitleText());
  EXPECT_FALSE(help->IsShown());

  // Replay hides the review and hands the shown trick to the game, which
  // opens the review again at that trick when the replay ends.
  review->ButtonClicked(CardReviewDialog::ID_REPLAY);
  EXPECT_FALSE(review->IsShown());
  EXPECT_EQ(review->replays, std::vector<int>{2});
  review->Open(false, true);
  EXPECT_EQ(review->GetShownTrick(), 2);
  review->Open(false, false);
  EXPECT_EQ(review->GetShownTrick(), 1);
}

TEST_F(CardReviewTest, TheLastTrickShowsOnlyTheTrickBeforeTheOneInPlay) {
  TinyReview* review = m_poReview;
  // The trick in play, the trick shown.
  const int cases[][2] = {{2, 1}, {4, 3}, {1, 1}, {9, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    review->trickInPlay = c[0];
    review->Open(true, false);
    EXPECT_TRUE(review->IsLastTrickOnly());
    EXPECT_EQ(review->GetShownTrick(), c[1]);
    EXPECT_FALSE(review->GetPreviousButton()->IsShown());
    EXPECT_FALSE(review->GetReplayButton()->IsShown());
    for (int seat = 0; seat < 4; ++seat) {
      CardReviewSeat* player = review->GetPlayer(seat);
      EXPECT_FALSE(player->GetHandCard(0)->IsShown());
      if (c[0] > 1) EXPECT_AT(player->GetTrickCard(), REVIEW_TRICK_POINTS[1][seat]);
    }
  }
  // The last trick keeps its own number: the whole hand's stays.
  review->trickInPlay = TRICKS + 1;
  review->Open(false, false);
  review->JumpToTrick(2);
  review->Open(true, false);
  review->Open(false, true);
  EXPECT_EQ(review->GetShownTrick(), 2);
}

TEST_F(CardReviewTest, TheHoldButtonShowsTheGamesExtraOnlyWhileHeld) {
  TinyReview* review = m_poReview;
  review->Open(false, false);
  review->JumpToTrick(2);
  ASSERT_TRUE(review->hold->IsShown());
  // Held, the trick and its markers give way and the game's shades show;
  // released, all is as before.
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held);
    MouseAt(held ? EVT_MOUSE_DOWN : EVT_MOUSE_UP, review->hold);
    EXPECT_EQ(review->GetLeaderMarker()->IsShown(), !held);
    for (int seat = 0; seat < 4; ++seat) {
      CardReviewSeat* player = review->GetPlayer(seat);
      EXPECT_EQ(player->GetTrickCard()->IsShown(), !held) << seat;
      EXPECT_EQ(player->FindShade(TinyReview::Card(seat, 3)) != nullptr, held) << seat;
      EXPECT_NE(player->FindShade(TinyReview::Card(seat, 1)), nullptr) << seat;
    }
  }
}

// The hands as dealt, fanned along the four sides, keep each covered card's
// index in sight.
TEST_F(CardReviewTest, TheHandsAsDealtReadCardByCard) {
  TinyReview* review = m_poReview;
  review->passedOut = true;
  review->Open(false, false);
  for (int seat = 0; seat < 4; ++seat) {
    const auto hand = Lay(TRICKS, [&](int i) {
      CardReviewCardDisplay* card = review->GetPlayer(seat)->GetHandCard(i);
      return Face(card->GetX(), card->GetY(), card->GetDesign(), card->GetPriority());
    });
    EXPECT_TRUE(EveryCardReads(hand)) << "seat " << seat;
  }
}

TEST_F(CardReviewTest, AHandNobodyBidShowsTheHandsAsDealtAndReplaysTheBidding) {
  TinyReview* review = m_poReview;
  review->passedOut = true;
  review->Open(false, false);
  EXPECT_EQ(review->GetShownTrick(), 0);
  for (int seat = 0; seat < 4; ++seat)
    for (int i = 0; i < TRICKS; ++i) {
      EXPECT_TRUE(review->GetPlayer(seat)->GetHandCard(i)->IsShown()) << seat << " " << i;
      EXPECT_FALSE(review->GetPlayer(seat)->GetShade(i)->IsShown()) << seat << " " << i;
    }
  for (kivFeature* hidden : std::initializer_list<kivFeature*>{review->GetPreviousButton(), review->GetNextButton(),
                                                               review->GetLeaderMarker(), review->GetTrickLabel()})
    EXPECT_FALSE(hidden->IsShown());
  EXPECT_AT(review->GetReplayButton(), (kivPoint{631, 226}));
  review->ButtonClicked(CardReviewDialog::ID_REPLAY);
  EXPECT_EQ(review->replays, std::vector<int>{0});
  EXPECT_FALSE(Asserted()) << host::Headless().DebugText();
}

}  // namespace
