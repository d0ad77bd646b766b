// The tutorial panel at the blackjack table: the tips of each phase with
// the coach's advice, the hint, practice mode's warning and the close
// button, played headless with the test clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "casino/blackjack/room/blackjackdialogs.h"
#include "casino/blackjack/room/blackjackroom.h"
#include "casino/casinoplayer.h"
#include "casino/casinotutorial.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/services.h"
#include "tests/casino/casinotesting.h"

namespace {

class CasinoTutorialTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    shell = MakeCasino();
    Start(shell);
    user = shell->GetCasinoPlayer(0);
    user->Init(0, PLAYER_PORTRAIT);
    std::snprintf(user->GetSettings().m_szName, sizeof user->GetSettings().m_szName, "%s", "Maud");
    user->SetBankroll(MakeMoney(100000, 0));
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 5);
    m_oDriver.EnterGame(0, 5);
    TakeReportedAsserts();  // the test world's missing pictures
    room = epoBlackjackRoom;
    ASSERT_NE(room, nullptr);
    ASSERT_NE(casinoTutorialDialog, nullptr) << "a new player starts in tutorial mode";
    panel = casinoTutorialDialog;
  }

  void Key(char key) { m_oDriver.SendAt(EVT_KEY_PRESS, 0, 0, key); }
  bool PersonBetting() {
    BlackjackState& state = *room->GetState();
    return state.GetNextBettingSeat() == 0 && state.GetCurrentSeat() == 0;
  }
  // Bets the minimum and waits for the person's action.
  bool UntilAction() {
    return m_oDriver.RunUntil(
        [&] {
          if (PersonBetting()) Key(' ');
          if (room->IsInsuranceAsked()) Key('n');
          return room->IsActionAsked();
        },
        20000);
  }

  CasinoShell* shell = nullptr;
  CasinoPlayer* user = nullptr;
  BlackjackRoom* room = nullptr;
  CasinoTutorialDialog* panel = nullptr;
};

TEST_F(CasinoTutorialTest, TheBettingTipsHaveNoHintAndThePlayingTipsHaveIt) {
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return PersonBetting(); }));
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(panel->GetTopicCount(), CasinoTutorialRecord::TOPICS);
  EXPECT_FALSE(panel->AllowsHint());
  EXPECT_FALSE(room->IsHintEnabled());
  // The coach wrote the count advice into the strategy tip.
  BlackjackState& state = *room->GetState();
  auto lookUp = [](const char* key) { return std::string(GetString(key)); };
  EXPECT_EQ(panel->GetTopicText(1), state.ShowCountAdvice(state.GetTrueCount()).text.Render(lookUp));
  // Unfolded, the betting tips show no hint button either.
  m_oDriver.SendAt(EVT_MOUSE_MOVE, panel->GetX() + 40, panel->GetY() + 20);
  m_oDriver.Frames(2);
  ASSERT_TRUE(panel->IsUnfolded());
  EXPECT_FALSE(panel->GetButton(CasinoTutorialDialog::HINT_BUTTON)->IsShown());
  m_oDriver.SendAt(EVT_MOUSE_MOVE, 600, 400);

  ASSERT_TRUE(UntilAction());
  EXPECT_TRUE(panel->AllowsHint());
  EXPECT_TRUE(room->IsHintEnabled());
  m_oDriver.SendAt(EVT_MOUSE_MOVE, panel->GetX() + 40, panel->GetY() + 20);
  m_oDriver.Frames(2);
  EXPECT_TRUE(panel->GetButton(CasinoTutorialDialog::HINT_BUTTON)->IsShown());
  EXPECT_EQ(panel->GetTopicText(0), state.ShowActionChoices().text.Render(lookUp));
  EXPECT_EQ(panel->GetTopicText(1), state.ShowHandAdvice().text.Render(lookUp));
  EXPECT_EQ(panel->GetTopic(1).secondPicture, BJ_CHART_HIGHLIGHT);
  EXPECT_GE(panel->GetTopic(1).picture, BJ_CHART_SOFT_DOUBLE);
  EXPECT_LE(panel->GetTopic(1).picture, BJ_CHART_HARD_DOUBLE);

  // Tournaments have no hint.
  shell->GetState().tournamentActive = true;
  panel->UpdateHintItem();
  EXPECT_FALSE(room->IsHintEnabled());
  shell->GetState().tournamentActive = false;
}

TEST_F(CasinoTutorialTest, TheUnfoldedPanelTitlesTheTipsUpToTheEmptyOne) {
  ASSERT_TRUE(UntilAction());
  m_oDriver.SendAt(EVT_MOUSE_MOVE, panel->GetX() + 40, panel->GetY() + 20);
  m_oDriver.Frames(2);
  ASSERT_TRUE(panel->IsUnfolded());
  EXPECT_EQ(panel->GetPictureCel(), 7) << "the empty tip 8 ends the titles";
  for (int topic = 0; topic < CasinoTutorialRecord::TOPICS; ++topic) {
    CasinoTutorialTitle* title = panel->FindTitle(topic);
    ASSERT_NE(title, nullptr);
    // The hint and practice tips belong to their controls.
    const bool titled = topic < 8;
    EXPECT_EQ(title->IsShown(), titled) << topic;
  }
  EXPECT_TRUE(panel->GetButton(CasinoTutorialDialog::HINT_BUTTON)->IsShown());
  EXPECT_TRUE(panel->GetCheckBox(CasinoTutorialDialog::PRACTICE_BOX)->IsShown());
  // Pointing at a title opens its tip beside it.
  CasinoTutorialTitle* strategy = panel->FindTitle(1);
  m_oDriver.SendAt(EVT_MOUSE_MOVE, panel->GetX() + strategy->GetX() + 5, panel->GetY() + strategy->GetY() + 5);
  m_oDriver.Frames(1);
  EXPECT_EQ(panel->GetInfoBox()->GetTopic(), 1);
  // Opening a tip marks the shown titles only: the hint's and the practice
  // box's stay hidden, bar and marker, also when their own tips open.
  for (int pass = 0; pass < 2; ++pass) {
    for (int topic : {9, 10}) {
      EXPECT_FALSE(panel->FindTitle(topic)->IsShown()) << topic << " " << pass;
      EXPECT_TRUE(panel->FindTitle(topic)->GetMarker()->IsHidden()) << topic << " " << pass;
    }
    panel->GetInfoBox()->ShowTopic(10);  // as the hint button's hover opens it
  }
}

TEST_F(CasinoTutorialTest, CloseTurnsTutorialModeOffInTheProfile) {
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return PersonBetting(); }));
  panel->ButtonClicked(CasinoTutorialDialog::CLOSE);
  EXPECT_FALSE(user->IsTutorialOn());
  EXPECT_FALSE(panel->IsShown());
  EXPECT_FALSE(room->IsTutorialModeOn());
  EXPECT_FALSE(room->IsHintEnabled());
}

TEST_F(CasinoTutorialTest, ThePracticeWarningOpensTheStrategyTipWhereverThePointerIs) {
  user->SetPracticeMode(true);
  BlackjackState& state = *room->GetState();
  int against = -1;
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        if (PersonBetting()) Key(' ');
        if (room->IsInsuranceAsked()) Key('n');
        if (!room->IsActionAsked()) return false;
        const int advised = room->GetAI()->GetPlayAction(0);
        if (advised != BJ_STAND) against = BJ_STAND;
        else if (BlackjackActionDialog::MayTake(state, 0, BJ_HIT)) against = BJ_HIT;
        if (against == -1) Key("shdpr"[advised]);
        return against != -1;
      },
      40000));
  m_oDriver.SendAt(EVT_MOUSE_MOVE, 600, 400);  // far from the panel
  Key("shdpr"[against]);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return room->IsActionAsked(); }, 200));
  EXPECT_TRUE(panel->IsForcedOpen());
  EXPECT_EQ(panel->GetInfoBox()->GetTopic(), 1);
  // The warning showed the hint too.
  ASSERT_NE(room->GetActionDialog(), nullptr);
  EXPECT_NE(room->GetActionDialog()->GetAdviceMark(), nullptr);
  // A key ends the forced opening.
  Key('x');
  EXPECT_FALSE(panel->IsForcedOpen());
}

TEST_F(CasinoTutorialTest, TheHintKeyMarksTheAdvisedButtonOnce) {
  ASSERT_TRUE(UntilAction());
  BlackjackActionDialog* dialog = room->GetActionDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetAdviceMark(), nullptr);
  Key('t');
  kivView* mark = dialog->GetAdviceMark();
  ASSERT_NE(mark, nullptr);
  const int advised = room->GetAI()->GetPlayAction(0);
  EXPECT_EQ(mark->GetView(), advised == BJ_SURRENDER ? 5017 : 5016);
  const int x = mark->GetX();
  Key('t');
  room->RequestHint();
  EXPECT_EQ(dialog->GetAdviceMark(), mark);
  EXPECT_EQ(mark->GetX(), x);
}

TEST_F(CasinoTutorialTest, WithoutTutorialModeTheHintKeyDoesNothing) {
  user->SetTutorialOn(false);
  room->UpdateTutorialMode();
  ASSERT_TRUE(UntilAction());
  EXPECT_EQ(panel->GetTopicCount(), 0);
  Key('t');
  EXPECT_EQ(room->GetActionDialog()->GetAdviceMark(), nullptr);
}

TEST_F(CasinoTutorialTest, TheUnfoldedPanelFoldsOffTheActionButtons) {
  ASSERT_TRUE(UntilAction());
  BlackjackActionDialog* dialog = room->GetActionDialog();
  ASSERT_NE(dialog, nullptr);
  m_oDriver.SendAt(EVT_MOUSE_MOVE, panel->GetX() + 40, panel->GetY() + 20);
  m_oDriver.Frames(2);
  ASSERT_TRUE(panel->IsUnfolded());
  // The action dialog (sized by hand: the test world has no pictures)
  // dragged over the strategy tip's line: the pointer on its buttons there
  // folds the panel off them and opens no tip.
  CasinoTutorialTitle* strategy = panel->FindTitle(1);
  const int x = panel->GetX() + strategy->GetX() + 5, y = panel->GetY() + strategy->GetY() + 5;
  dialog->SetSize(472, 60);
  dialog->MoveTo(x - 20, y - 20);
  m_oDriver.SendAt(EVT_MOUSE_MOVE, x, y);
  m_oDriver.Frames(2);
  EXPECT_FALSE(panel->IsUnfolded());
  EXPECT_EQ(panel->GetInfoBox()->GetTopic(), -1);
  EXPECT_TRUE(strategy->IsHidden());
  // Back on the panel's header it unfolds again.
  m_oDriver.SendAt(EVT_MOUSE_MOVE, panel->GetX() + 40, panel->GetY() + 20);
  m_oDriver.Frames(2);
  EXPECT_TRUE(panel->IsUnfolded());
}

}  // namespace
