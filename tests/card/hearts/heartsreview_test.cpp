// The standings after a hand and the trick review: the rows and titles, a
// whole hand played to its standings, the review of the last trick and of
// the whole hand, the shades, the passed cards, and a replay that gives the
// live game back byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "Card/hearts/room/heartsreview.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/kiveditbox.h"
#include "shell/character.h"
#include "shell/characterpart.h"
#include "shell/savedialog.h"
#include "shell/shelldialogs.h"
#include "tests/card/hearts/heartstabletesting.h"

namespace {

using heartstest::HeartsTableTest;

class HeartsReviewTest : public HeartsTableTest {
 protected:
  HeartsStandingsDialog* Results() { return heartsDisplay->GetHandResults(); }
  HeartsReviewTricksDialog* Review() { return heartsDisplay->GetReviewDialog(); }
  static std::string Text(kivText* text) { return text ? text->GetText() : "(none)"; }
  std::string Name(int seat) { return m_poShell->GetPlayerName(seat); }

  // Plays until the standings of the first hand show (the person plays its
  // first legal card).
  bool PlayToStandings() {
    for (int turn = 0; turn < 60; ++turn) {
      const bool acts = m_oDriver.RunUntil(
          [] {
            return StandingsShown() || (heartsState->GetCurrentPlayer() == 0 && !heartsRoom->IsScriptBusy() &&
                                        (!heartsState->AllHavePassed() || heartsState->m_oRecord.passStarted));
          },
          4000);
      if (!acts) return false;
      if (StandingsShown()) return true;
      PersonActs(0);
      if (HasFatalFailure()) return false;
      Frames(2);
    }
    return false;
  }

  // Plays until trick t is in play and the person is to act.
  bool PlayToTrick(int t) {
    for (int turn = 0; Rec().trickNumber < t && turn < 40; ++turn) {
      if (!UntilPersonActs()) return false;
      PersonActs(turn);
      if (HasFatalFailure()) return false;
    }
    return UntilPersonActs();
  }

  // A hand in which West takes every trick: West leads the clubs, the
  // others discard the hearts and the queen of spades first.
  void WestTakesEveryTrick() {
    HeartsStateRecord& r = Rec();
    int next = 0;
    auto discard = [&next]() {
      const int i = next++;
      if (i < 13) return MakeCard(TWO + i, HEARTS);
      if (i == 13) return HEARTS_QUEEN_OF_SPADES;
      if (i < 27) return MakeCard(TWO + i - 14, DIAMONDS);
      const int rank = TWO + i - 27;
      return MakeCard(rank >= QUEEN ? rank + 1 : rank, SPADES);
    };
    for (int t = 0; t < HEARTS_NUM_TRICKS; ++t) {
      r.tricks[t].leader = 1;
      r.tricks[t].cards[1] = MakeCard(TWO + t, CLUBS);
      for (int seat : {2, 3, 0}) r.tricks[t].cards[seat] = discard();
    }
    r.trickNumber = HEARTS_HAND_OVER;
  }
};

TEST_F(HeartsReviewTest, RowsGoByTotalAndEqualTotalsKeepSeatOrder) {
  struct Case {
    int totals[4];
    int order[4];
  };
  const Case cases[] = {
      {{30, 10, 20, 0}, {3, 1, 2, 0}},
      {{10, 10, 5, 10}, {2, 0, 1, 3}},
      {{0, 0, 0, 0}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    int order[4];
    HeartsStandingsDialog::OrderByTotal(c.totals, order);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(order[i], c.order[i]) << i;
  }
}

TEST_F(HeartsReviewTest, AMoonByWestATieAndTheReplayVariant) {
  ASSERT_NE(Enter(), nullptr);
  heartsDisplay->StopAnimations();
  WestTakesEveryTrick();
  int totals[4] = {26, 0, 26, 26};
  for (int seat = 0; seat < 4; ++seat) Rec().seats[seat].score = totals[seat];
  HeartsStandingsDialog* dialog = Results();
  dialog->Show();
  EXPECT_EQ(Text(dialog->GetTitleText()), Name(1) + " Shot the Moon!");
  EXPECT_EQ(Text(dialog->GetName(0)), Name(1));
  EXPECT_EQ(Text(dialog->GetHandPoints(0)), "0");
  for (int row = 1; row < 4; ++row) {
    EXPECT_EQ(Text(dialog->GetHandPoints(row)), "26") << row;
    EXPECT_EQ(Text(dialog->GetTotal(row)), "26") << row;
  }
  // Equal totals keep seat order: South, North, East.
  EXPECT_EQ(Text(dialog->GetName(1)), Name(0));
  EXPECT_EQ(Text(dialog->GetName(3)), Name(3));
  EXPECT_TRUE(dialog->GetReviewButton()->IsShown());
  EXPECT_FALSE(dialog->GetWinnerSign()->IsShown());
  dialog->Hide();

  // The game ends with two seats on the lowest total: a tie, no sign.
  const int ended[4] = {40, 100, 40, 60};
  for (int seat = 0; seat < 4; ++seat) Rec().seats[seat].score = ended[seat];
  dialog->Show();
  EXPECT_EQ(Text(dialog->GetTitleText()), "Game Over! It's a tie!");
  EXPECT_FALSE(dialog->GetWinnerSign()->IsShown());
  dialog->Hide();
  Rec().seats[2].score = 45;
  dialog->Show();
  EXPECT_EQ(Text(dialog->GetTitleText()), "Game Over! " + Name(0) + " wins!");
  EXPECT_TRUE(dialog->GetWinnerSign()->IsShown());
  dialog->Hide();

  // During a replay: the replayed hand's title, End Replay, no review.
  heartsRoom->SetShowingStandings(true);
  HeartsStandingsDialog* replay = heartsDisplay->GetReplayResults();
  heartsDisplay->ShowStandings();
  EXPECT_TRUE(replay->IsShown());
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(Text(replay->GetTitleText()), "Replayed Hand Results");
  EXPECT_STREQ(replay->GetOkButton()->GetLabelText(), "End Replay");
  EXPECT_FALSE(replay->GetReviewButton()->IsShown());
  EXPECT_TRUE(replay->GetReplaySign()->IsShown());
  replay->Hide();
  heartsRoom->SetShowingStandings(false);
}

TEST_F(HeartsReviewTest, TheLastTrickReviewShowsTheTrickBeforeTheOneInPlay) {
  ASSERT_NE(Enter(), nullptr);
  heartsDisplay->StopAnimations();
  WestTakesEveryTrick();
  HeartsReviewTricksDialog* review = Review();
  const int cases[][2] = {{6, 5}, {5, 4}, {2, 1}, {1, 1}};
  for (const auto& c : cases) {
    Rec().trickNumber = static_cast<int8_t>(c[0]);
    review->Open(true, false);
    EXPECT_TRUE(review->IsShown());
    EXPECT_EQ(review->GetShownTrick(), c[1]) << c[0];
    EXPECT_EQ(Text(review->GetTrickLabel()), "Trick " + std::to_string(c[1]));
    // Only the trick: West's club of that trick, no hands.
    EXPECT_EQ(review->GetPlayer(1)->GetTrickCard()->GetCard(), MakeCard(TWO + c[1] - 1, CLUBS));
    EXPECT_FALSE(review->GetPlayer(0)->GetHandCard(0)->IsShown());
    review->ButtonClicked(HeartsReviewTricksDialog::ID_DONE);
    EXPECT_FALSE(review->IsShown());
  }
  // A trick not yet played shows no cards and no history.
  Rec().trickNumber = 3;
  Rec().tricks[1].leader = -1;
  review->Open(true, false);
  EXPECT_FALSE(review->GetPlayer(0)->GetTrickCard()->IsShown());
  EXPECT_EQ(Text(review->GetHistoryText()), "");
  review->Hide();
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(HeartsReviewTest, AWholeHandItsReviewAndAReplayThatGivesTheGameBack) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(PlayToStandings());
  HeartsStandingsDialog* results = Results();
  ASSERT_TRUE(results->IsShown());
  EXPECT_EQ(Text(results->GetTitleText()).empty(), false);
  const std::string live = Bytes();
  const bool passed = Rec().passDirection != HEARTS_PASS_NONE;
  int stats[4];
  auto readStats = [&stats] {
    for (int i = 0; i < 4; ++i) stats[i] = heartsGame->GetStatistic(HEARTS_STAT_GAMES_PLAYED + 4 * i);
  };
  readStats();

  // The review button opens the whole hand from trick 1.
  ClickInDialog(results->GetReviewButton());
  HeartsReviewTricksDialog* review = Review();
  ASSERT_TRUE(review->IsShown());
  EXPECT_FALSE(review->IsLastTrickOnly());
  EXPECT_EQ(review->GetReviewTrick(), 1);
  // Thirteen cards a hand, none shaded at trick 1.
  for (int seat = 0; seat < 4; ++seat)
    for (int i = 0; i < 13; ++i) {
      ASSERT_TRUE(review->GetPlayer(seat)->GetHandCard(i)->IsShown()) << seat << " " << i;
      EXPECT_FALSE(review->GetPlayer(seat)->GetShade(i)->IsShown());
    }

  // A click on a card of South's hand jumps to its trick; earlier tricks'
  // cards are shaded then.
  CardReviewCardDisplay* card = review->GetPlayer(0)->GetHandCard(6);
  const int trick = heartsState->GetTrickOfCard(card->GetCard());
  card->OnClick();
  EXPECT_EQ(review->GetReviewTrick(), trick);
  int shaded = 0;
  for (int i = 0; i < 13; ++i) shaded += review->GetPlayer(0)->GetShade(i)->IsShown();
  EXPECT_EQ(shaded, trick - 1);

  // Show-pass shades the received cards only while it is held.
  if (passed) {
    review->SetReviewTrick(1);
    int from = 0;
    while (heartsState->GetPassTarget(from) != 0) ++from;
    const CardCode received = Rec().passedCards[from][0];
    review->Update(true);
    EXPECT_NE(review->GetPlayer(0)->FindShade(received), nullptr);
    EXPECT_TRUE(review->GetPlayer(from)->GetPassedCard(0)->IsShown());
    EXPECT_TRUE(review->GetPassText()->IsShown());
    review->Update(false);
    EXPECT_EQ(review->GetPlayer(0)->FindShade(received), nullptr);
    EXPECT_FALSE(review->GetPlayer(from)->GetPassedCard(0)->IsShown());
  }

  // Replay from trick 5: no question; the replayed hand counts nothing.
  review->SetReviewTrick(5);
  review->Update(false);
  // The pointer over Replay explains it.
  kivButton* replayButton = review->GetButton(HeartsReviewTricksDialog::ID_REPLAY);
  m_oDriver.SendAt(EVT_MOUSE_MOVE, review->GetX() + replayButton->GetX() + 4,
                   review->GetY() + replayButton->GetY() + 4);
  EXPECT_TRUE(review->GetInstructions()->IsShown());
  EXPECT_NE(Text(review->GetInstructions()).find("from trick 5 "), std::string::npos) << Text(review->GetInstructions());
  m_oDriver.SendAt(EVT_MOUSE_MOVE, review->GetX() + 10, review->GetY() + 40);
  EXPECT_FALSE(review->GetInstructions()->IsShown());
  const size_t boxes = host::Headless().ShownBoxes().size();
  review->ButtonClicked(HeartsReviewTricksDialog::ID_REPLAY);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes);
  EXPECT_TRUE(heartsRoom->IsShowingStandings());
  EXPECT_FALSE(results->IsShown());
  EXPECT_EQ(Rec().trickNumber, 5);
  HeartsStandingsDialog* replay = heartsDisplay->GetReplayResults();
  for (int turn = 0; turn < 40 && !replay->IsShown(); ++turn) {
    ASSERT_TRUE(m_oDriver.RunUntil(
        [replay] {
          return replay->IsShown() || (heartsState->GetCurrentPlayer() == 0 && !heartsRoom->IsScriptBusy());
        },
        4000));
    if (!replay->IsShown()) PersonActs(0);
    Frames(2);
  }
  ASSERT_TRUE(replay->IsShown());
  EXPECT_TRUE(heartsDisplay->GetEndReplayButton()->IsShown());
  int after[4];
  for (int i = 0; i < 4; ++i) after[i] = heartsGame->GetStatistic(HEARTS_STAT_GAMES_PLAYED + 4 * i);
  readStats();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], stats[i]) << i;

  // End Replay: the live record byte for byte, its standings and the
  // review of the whole hand at trick 5.
  ClickInDialog(replay->GetOkButton());
  EXPECT_FALSE(heartsRoom->IsShowingStandings());
  EXPECT_EQ(Bytes(), live);
  EXPECT_TRUE(results->IsShown());
  ASSERT_TRUE(review->IsShown());
  EXPECT_FALSE(review->IsLastTrickOnly());
  EXPECT_EQ(review->GetReviewTrick(), 5);

  // Replay on trick 1 asks about passing again only when the hand passed.
  review->SetReviewTrick(1);
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  const size_t before = host::Headless().ShownBoxes().size();
  review->ButtonClicked(HeartsReviewTricksDialog::ID_REPLAY);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), before + (passed ? 1 : 0));
  EXPECT_EQ(Rec().trickNumber, 1);
  EXPECT_TRUE(heartsState->AllHavePassed());
  // The end-replay button brings the game back the same way.
  host::Headless().QueueMessageBoxAnswer(host::IDR_OK);
  heartsDisplay->DoCommand(HEARTS_COMMAND_END_REPLAY);
  EXPECT_EQ(Bytes(), live);
  EXPECT_TRUE(results->IsShown());
  EXPECT_EQ(review->GetReviewTrick(), 1);
  review->ButtonClicked(HeartsReviewTricksDialog::ID_DONE);
  // OK goes on to the next hand.
  ClickInDialog(results->GetOkButton());
  EXPECT_FALSE(results->IsShown());
  EXPECT_TRUE(m_oDriver.RunUntil([] { return heartsState->m_oRecord.handNumber == 2; }, 2000));
  EXPECT_EQ(Log().find("Assert:"), std::string::npos) << Log();
}

TEST_F(HeartsReviewTest, TheMenuAndTheTableButtonOpenTheLastTrick) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(PlayToTrick(3));
  heartsRoom->MenuCommand(100054, 0);
  ASSERT_TRUE(Review()->IsShown());
  EXPECT_TRUE(Review()->IsLastTrickOnly());
  EXPECT_EQ(Review()->GetShownTrick(), Rec().trickNumber - 1);
  ClickInDialog(Review()->GetButton(HeartsReviewTricksDialog::ID_DONE));
  EXPECT_FALSE(Review()->IsShown());
  m_oDriver.ClickFeature(heartsDisplay->GetReviewButton(), 10, 10);
  EXPECT_TRUE(Review()->IsShown());
  Review()->Hide();
}

TEST_F(HeartsReviewTest, AGameRestoredThroughTheDialogPlaysOn) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(PlayToTrick(3));
  ASSERT_TRUE(m_poShell->GetUser()->Save());
  heartsRoom->OpenSaveRestoreDialog(true);
  ASSERT_NE(g_poSaveRestoreDialog, nullptr);
  g_poSaveRestoreDialog->GetNameBox()->SetText("Evening");
  g_poSaveRestoreDialog->ButtonClicked(SaveRestoreDialog::ID_OK);
  Frames(2);
  heartsRoom->OpenSaveRestoreDialog(false);
  ASSERT_NE(g_poSaveRestoreDialog, nullptr);
  ASSERT_EQ(g_poSaveRestoreDialog->GetSavedGameCount(), 1);
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  g_poSaveRestoreDialog->ButtonClicked(SaveRestoreDialog::ID_OK);
  Frames(2);
  EXPECT_EQ(g_poSaveRestoreDialog, nullptr);
  // The person's figure stands beside the hand again, clear of the cards.
  ASSERT_TRUE(UntilPersonActs());
  const IntRect body = m_poShell->GetCharacter(0)->GetBody()->GetRect();
  for (int k = 0; k < 13; ++k)
    if (HeartsCardDisplay* card = heartsDisplay->GetPlayer(0)->GetHandCard(k); card && card->IsShown()) {
      const IntRect r = card->GetRect();
      EXPECT_FALSE(body.left < r.right && r.left < body.right && body.top < r.bottom && r.top < body.bottom) << k;
    }
  EXPECT_EQ(m_poShell->GetCharacter(0)->GetX(), GetTrickTablePersonSeatPosition().x);
  EXPECT_TRUE(PlayToStandings());
}

}  // namespace
