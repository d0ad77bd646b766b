// The blackjack table on the casino's shell, played headless frame by frame
// with the test clock: the person bets with the space bar and plays the
// advised action with the keys, the computer gamblers play themselves.
#include "casino/blackjack/room/blackjackroom.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "casino/blackjack/room/blackjackdialogs.h"
#include "casino/blackjack/room/blackjackdisplay.h"
#include "casino/resultsdialogs.h"
#include "shell/character.h"
#include "shell/characterpart.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivevent.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/window.h"
#include "casino/casinoplayer.h"
#include "casino/tournamentdialogs.h"
#include "kivlib/kivtext.h"
#include "host/host.h"
#include "kivlib/kivprop.h"
#include "shell/gamesettings.h"
#include "tests/casino/blackjack/blackjackroomfixture.h"
#include "tests/casino/casinotesting.h"

namespace {


TEST_F(BlackjackRoomTest, TheTableIsMadeByTheDescriptorAndAClickOnThePersonsBetCircleBetsTheMinimum) {
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  BlackjackState& state = *room->GetState();
  // The computer at seat 2 bets first, then the person is asked.
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.GetCurrentSeat() == 0 && state.GetNextBettingSeat() == 0; }));
  EXPECT_TRUE(room->GetRoundFlags(2).betPlaced);
  m_oDriver.Frames(30);
  EXPECT_EQ(state.GetNextBettingSeat(), 0) << "the table waits for the person";
  m_oDriver.ClickAt(359 + 40, 295);  // beside the bet circle
  EXPECT_EQ(state.GetNextBettingSeat(), 0);
  m_oDriver.ClickAt(359, 295);
  EXPECT_EQ(state.GetBaseBet(0).dollars, room->GetMinimumBet());
  // The bets lie as chips in their circles at once.
  ASSERT_NE(room->GetDisplay(), nullptr);
  for (auto [seat, circleX] : {std::pair{0, 343}, {2, 490}}) {
    BlackjackBetArea* area = room->GetDisplay()->GetBetArea(seat);
    ASSERT_NE(area, nullptr) << seat;
    ASSERT_GT(area->CountChips(seat, 0), 0) << seat;
    EXPECT_LE(std::abs(area->GetChip(seat, 0, 0)->GetX() - circleX), 2) << seat;
  }
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) == 2; }));
  for (int seat = 0; seat < BJ_SEATS; ++seat) EXPECT_EQ(state.GetNumCardsPlayerHasInHand(seat, 0), 2) << seat;
  // Every card shown face up is counted once: not the dealer's hole card,
  // and not again when the table is redrawn.
  EXPECT_FALSE(state.IsCardCounted(BJ_DEALER, 0, 0));
  EXPECT_TRUE(state.IsCardCounted(BJ_DEALER, 0, 1));
  const int seen = state.GetCardsSeen();
  EXPECT_EQ(seen, 9);
  room->Refresh();
  EXPECT_EQ(state.GetCardsSeen(), seen);
  const std::string text = host::Headless().DebugText();
  EXPECT_EQ(TakeReportedAsserts(), 0) << text.substr(0, 2000);
}

TEST_F(BlackjackRoomTest, TRepeatsThePersonsLastBetAndTheRoundGoesOn) {
  BlackjackRoom* room = EnterTable(7);
  ASSERT_NE(room, nullptr);
  BlackjackState& state = *room->GetState();
  auto personToBet = [&] { return state.GetCurrentSeat() == 0 && state.GetNextBettingSeat() == 0; };
  ASSERT_TRUE(m_oDriver.RunUntil(personToBet));
  Key('t');  // no previous bet yet: nothing
  EXPECT_EQ(state.GetNextBettingSeat(), 0);
  ASSERT_TRUE(PlayRounds(*room, 1));
  ASSERT_TRUE(m_oDriver.RunUntil(personToBet, 2000));
  Key('t');
  EXPECT_EQ(state.GetBaseBet(0).dollars, room->GetMinimumBet());
  EXPECT_TRUE(m_oDriver.RunUntil([&] { return state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) == 2; }));
}

TEST_F(BlackjackRoomTest, TheActionKeysPlayOnlyActionsTheHandMayTake) {
  BlackjackRoom* room = EnterTable(5);
  ASSERT_NE(room, nullptr);
  BlackjackState& state = *room->GetState();
  // A hand that may not split (a pair that may is played on).
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        if (room->IsActionAsked() && !state.CanSplit(0)) return true;
        PlayThePerson(*room);
        return false;
      },
      20000));
  // Each key is the action's menu item: refused and left unclaimed while
  // the item is disabled.
  const struct {
    char key;
    int command, action;
  } keys[] = {{'h', BlackjackRoom::COMMAND_HIT, BJ_HIT},
              {'d', BlackjackRoom::COMMAND_DOUBLE, BJ_DOUBLE},
              {'p', BlackjackRoom::COMMAND_SPLIT, BJ_SPLIT},
              {'r', BlackjackRoom::COMMAND_SURRENDER, BJ_SURRENDER}};
  int refused = 0;
  for (const auto& k : keys) {
    const bool enabled = room->GetMenuItemEnabled(k.command, true);
    EXPECT_EQ(enabled, BlackjackActionDialog::MayTake(state, 0, k.action)) << k.key;
    if (enabled) continue;
    kivEvent event;
    event.m_nType = EVT_KEY_PRESS;
    event.m_cKey = k.key;
    room->HandleEvent(event);
    EXPECT_FALSE(event.m_bClaimed) << k.key;
    EXPECT_TRUE(room->IsActionAsked()) << k.key << ": an action the hand may not take is refused";
    ++refused;
  }
  EXPECT_GT(refused, 0) << "the split at least is refused";
  EXPECT_TRUE(room->GetMenuItemEnabled(BlackjackRoom::COMMAND_STAND, true));
  Key('S');
  EXPECT_FALSE(room->IsActionAsked());
  // No action is asked between turns: every item is disabled.
  for (const auto& k : keys) EXPECT_FALSE(room->GetMenuItemEnabled(k.command, true)) << k.key;
  // The person's line comes first, then the stand.
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.GetPendingAction() == BJ_STAND; }, 100));
}

// At the person's turn a click that closes an open menu (the help menu, or
// the seat menu) does nothing else: no card is dealt, the question stays.
class BlackjackRoomOnProgramDataTest : public BlackjackRoomTest {
 protected:
  bool OnProgramData() const override { return true; }
};

TEST_F(BlackjackRoomOnProgramDataTest, AClickThatClosesAMenuPlaysNothing) {
  BlackjackRoom* room = EnterTable(5);
  ASSERT_NE(room, nullptr);
  BlackjackState& state = *room->GetState();
  ASSERT_TRUE(RunToPersonsAction(*room));
  const int cards = state.GetNumCardsPlayerHasInHand(0, 0);
  // The help menu's button on the menu bar, then the felt, below the table
  // and the dealer's side of the table.
  for (const kivPoint felt : {kivPoint{560, 230}, kivPoint{330, 430}, kivPoint{320, 150}, kivPoint{300, 330}}) {
    m_oDriver.SendAt(EVT_MOUSE_MOVE, 195, 463);
    m_oDriver.SendAt(EVT_MOUSE_DOWN, 195, 463);
    m_oDriver.Frames(2);
    m_oDriver.SendAt(EVT_MOUSE_UP, 195, 463);
    m_oDriver.Frames(2);
    ASSERT_TRUE(room->IsMenuShown(BlackjackRoom::MENU_HELP)) << "the help menu opens";
    m_oDriver.SendAt(EVT_MOUSE_MOVE, felt.x, felt.y);
    m_oDriver.SendAt(EVT_MOUSE_DOWN, felt.x, felt.y);
    m_oDriver.Frames(2);
    m_oDriver.SendAt(EVT_MOUSE_UP, felt.x, felt.y);
    m_oDriver.Frames(30);
    EXPECT_FALSE(room->IsMenuShown(BlackjackRoom::MENU_HELP)) << felt.x << "," << felt.y;
    EXPECT_TRUE(room->IsActionAsked()) << felt.x << "," << felt.y;
    EXPECT_EQ(state.GetNumCardsPlayerHasInHand(0, 0), cards) << felt.x << "," << felt.y;
  }
  TakeReportedAsserts();
}

// Game Settings opened on its players, then its settings tab: the seats'
// figures go with the players page and none stands over the rules.
TEST_F(BlackjackRoomOnProgramDataTest, TheSettingsTabShowsNoFigureOfThePlayersPage) {
  BlackjackRoom* room = EnterTable(5);
  ASSERT_NE(room, nullptr);
  room->OpenSettingsDialog(SettingsDialog::PAGE_PLAYERS, false);
  ASSERT_NE(g_poSettingsDialog, nullptr);
  m_oDriver.Frames(10);
  int figures = 0;
  for (int seat = 0; seat < BJ_SEATS; ++seat)
    if (Character* character = g_poSettingsDialog->GetWorkingPlayer(seat)->GetCharacter())
      figures += character->IsHidden() ? 0 : 1;
  ASSERT_GT(figures, 0) << "the players page shows the seats' figures";
  m_oDriver.ClickFeature(g_poSettingsDialog->GetGameTab(), g_poSettingsDialog->GetX() + 10,
                         g_poSettingsDialog->GetY() + 8);
  ASSERT_TRUE(g_poSettingsDialog->GetGameTab()->IsChecked());
  // Long enough for the figures' idle moves.
  for (int frame = 0; frame < 1200; frame += 10) {
    m_oDriver.Frames(10);
    for (int seat = 0; seat < BJ_SEATS; ++seat)
      if (Character* character = g_poSettingsDialog->GetWorkingPlayer(seat)->GetCharacter()) {
        ASSERT_FALSE(character->GetHead()->IsShown()) << "seat " << seat << "'s head at frame " << frame;
        ASSERT_FALSE(character->GetBody()->IsShown()) << "seat " << seat << "'s body at frame " << frame;
      }
  }
  room->CloseSettingsDialog();
  TakeReportedAsserts();
}

// Once a round is settled every hand on the table shows its result's mark
// and its total; the next deal takes the marks away.
TEST_F(BlackjackRoomTest, SettledHandsShowTheirResultsAndTotals) {
  BlackjackRoom* room = EnterTable(9);
  ASSERT_NE(room, nullptr);
  // With continue on the next round may clear the table in the frame that
  // settles it; with it off the settled table stays for the pause.
  BlackjackRules rules;
  rules.continueOn = 0;
  SetRules(rules);
  BlackjackState& state = *room->GetState();
  auto settled = [&] {
    for (int seat = 0; seat < BJ_SEATS; ++seat)
      for (int hand = 0; hand < state.GetNumHands(seat); ++hand)
        if (state.GetHandResult(seat, hand) == BJ_OPEN) return false;
    return state.GetNumHands(0) > 0;
  };
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        PlayThePerson(*room);
        return settled();
      },
      20000));
  BlackjackDisplay& display = *room->GetDisplay();
  // The last seat's mark comes with the table's next redraw.
  ASSERT_TRUE(m_oDriver.RunUntil([&] {
    kivView* mark = display.GetResultMark(3, 0);
    return state.IsTableEmpty() || (mark && mark->IsShown());
  }, 100));
  ASSERT_FALSE(state.IsTableEmpty());
  int marks = 0;
  for (int seat = 0; seat < BJ_SEATS; ++seat)
    for (int hand = 0; hand < BJ_HANDS; ++hand) {
      kivView* mark = display.GetResultMark(seat, hand);
      if (hand >= state.GetNumHands(seat)) {
        EXPECT_TRUE(!mark || !mark->IsShown()) << seat << "/" << hand;
        continue;
      }
      ASSERT_NE(mark, nullptr) << seat << "/" << hand;
      EXPECT_TRUE(mark->IsShown());
      EXPECT_EQ(mark->GetView(), BlackjackDisplay::RESULT_VIEW);
      // The test world draws no pictures, so a view keeps cel 0 there; the
      // cel of each result is checked by the display's own table above.
      if (mark->GetLastCel() >= 5) {
        EXPECT_EQ(mark->GetCel(), BlackjackDisplay::ResultCel(state.GetHandResult(seat, hand)));
      }
      ++marks;
      if (state.GetNumCardsPlayerHasInHand(seat, hand) < 2) continue;
      kivText* total = display.GetTotalTag(seat, hand);
      ASSERT_NE(total, nullptr);
      EXPECT_TRUE(total->IsShown());
      EXPECT_EQ(std::string(total->GetText()), BlackjackDisplay::TotalText(state, seat, hand));
    }
  EXPECT_EQ(marks, [&] {
    int hands = 0;
    for (int seat = 0; seat < BJ_SEATS; ++seat) hands += state.GetNumHands(seat);
    return hands;
  }());
  // The dealer's total stands left of the dealer's cards, clear of the
  // first card's index in its corner.
  kivText* dealerTotal = display.GetTotalTag(BJ_DEALER, 0);
  ASSERT_NE(dealerTotal, nullptr);
  EXPECT_TRUE(dealerTotal->IsShown());
  EXPECT_LE(dealerTotal->GetX() + dealerTotal->GetWidth(), BlackjackRoom::CardPoint(BJ_DEALER, 0, 0).x);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.IsTableEmpty(); }, 2000));
  ASSERT_TRUE(m_oDriver.RunUntil([&] { PlayThePerson(*room); return state.GetNumCardsPlayerHasInHand(0, 0) > 0; }, 5000));
  for (int seat = 0; seat < BJ_SEATS; ++seat) {
    kivView* mark = display.GetResultMark(seat, 0);
    EXPECT_TRUE(!mark || !mark->IsShown()) << seat;
  }
}

TEST(FlickPad, DragsTurnIntoActionsPastFiftyPixels) {
  struct Case {
    bool right;
    int dx, dy;
    bool splitAces, canSplit, canDouble;
    int action;
  } cases[] = {
      {false, 80, 10, false, false, false, BJ_STAND},   // sideways
      {false, -80, 10, false, false, false, BJ_STAND},  // either way
      {false, 10, 80, false, false, false, BJ_HIT},     // down
      {false, 10, 80, true, false, false, -1},          // split aces take no card
      {false, 49, 49, false, false, false, -1},         // under the threshold
      {false, 50, 0, false, false, false, BJ_STAND},    // at it
      {false, 10, -90, false, false, false, -1},        // upwards counts as no height
      {true, 80, 0, false, true, true, BJ_SPLIT},
      {true, 80, 0, false, false, true, -1},  // a hand that cannot split
      {true, 0, 80, false, true, true, BJ_DOUBLE},
      {true, 0, 80, false, true, false, -1},  // doubling not allowed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FlickPad::ChooseAction(c.right, 100, 100, 100 + c.dx, 100 + c.dy, c.splitAces, c.canSplit, c.canDouble),
              c.action)
        << c.right << " " << c.dx << "," << c.dy;
  }
}

TEST_F(BlackjackRoomTest, ADownwardLeftDragHitsThePersonsHand) {
  BlackjackRoom* room = EnterTable(5);
  ASSERT_NE(room, nullptr);
  BlackjackState& state = *room->GetState();
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        if (room->IsActionAsked() && !state.HasSplitAces(0)) return true;
        PlayThePerson(*room);
        return false;
      },
      20000));
  const int cards = state.GetNumCardsPlayerHasInHand(0);
  m_oDriver.SendAt(EVT_MOUSE_DOWN, 300, 200);
  m_oDriver.SendAt(EVT_MOUSE_UP, 310, 290);
  EXPECT_FALSE(room->IsActionAsked());
  EXPECT_EQ(state.GetPendingAction(), BJ_HIT);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.GetNumCardsPlayerHasInHand(0) > cards || state.GetCurrentHand(0) == -1; }));
}

TEST_F(BlackjackRoomTest, TwoHundredRoundsPlayThroughTheRoomScriptAndASeedRepeats) {
  BlackjackRoom* room = EnterTable(11);
  ASSERT_NE(room, nullptr);
  CasinoPlayer& user = *shell->GetCasinoPlayer(0);
  const Money start = user.GetBankroll();
  EXPECT_TRUE(PlayRounds(*room, 200));
  const std::string debugText = host::Headless().DebugText();
  EXPECT_EQ(TakeReportedAsserts(), 0) << debugText.substr(debugText.find("Assert:"), 400);
  // Between rounds the person's money is all in the bankroll, and the
  // session's net is what it gained or lost.
  const Money now = user.GetBankroll();
  EXPECT_DOUBLE_EQ(now.Total() - start.Total(), user.GetSessionNet().Total());
  EXPECT_NE(user.GetSessionNet().Total(), 0.0);
}

TEST_F(BlackjackRoomTest, ASeedGivesTheSameTableTwice) {
  uint64_t hashes[2];
  for (uint64_t& hash : hashes) {
    // The test clock's frames (17 ms) and the game's ticks (60 a second)
    // line up again every 50 ms; both runs start at the same point of that
    // cycle, or a cue due at a tick can fall one frame apart.
    host::Headless().AdvanceMilliseconds((50 - host::Headless().Milliseconds() % 50) % 50);
    // Without music: a medley reshuffles when its song ends, by the sound
    // device's clock rather than the test's, and its draws would fall among
    // the table's at a different place in each run.
    BlackjackRoom* room = EnterTable(17, false);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(PlayRounds(*room, 10));
    hash = GameDriver::StateHash();
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace

// The action dialog is the person's way to play by mouse: a click on Stand
// plays the hand and closes it; an action the hand may not take is a
// disabled button.
TEST_F(BlackjackRoomOnProgramDataTest, TheActionDialogPlaysTheClickedActionAndDisablesWhatTheHandMayNotTake) {
  BlackjackRoom* room = EnterTable(5);
  ASSERT_NE(room, nullptr);
  BlackjackState& state = *room->GetState();
  ASSERT_TRUE(RunToPersonsAction(*room));
  BlackjackActionDialog* dialog = room->GetActionDialog();
  ASSERT_NE(dialog, nullptr);
  for (int action : {BJ_HIT, BJ_DOUBLE, BJ_SPLIT, BJ_SURRENDER})
    EXPECT_EQ(dialog->GetButton(action)->IsEnabled(), BlackjackActionDialog::MayTake(state, 0, action)) << action;
  // The button's place is the dialog's own; the click comes in window points.
  kivButton* stand = dialog->GetButton(BJ_STAND);
  m_oDriver.ClickAt(dialog->GetX() + stand->GetX() + 10, dialog->GetY() + stand->GetY() + 10);
  EXPECT_FALSE(room->IsActionAsked());
  EXPECT_EQ(room->GetActionDialog(), nullptr);
  // The person's character says the choice before the round driver takes it.
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.GetPendingAction() == BJ_STAND; }, 100));
}

// Each place at the table has its own card picture; a doubled hand's third
// card lies sideways; the cels run spades, clubs, diamonds, hearts.
TEST(BlackjackCards, PicturesAndCelsFollowThePlaceAndTheCard) {
  const struct {
    int position, index;
    bool doubled;
    int view;
  } views[] = {{0, 0, false, 5002}, {1, 1, false, 5003}, {2, 0, false, 5001}, {3, 3, false, 5004},
               {BJ_DEALER, 2, false, 5007}, {0, 2, true, 5008}, {1, 1, true, 5003}, {3, 3, true, 5004}};
  for (const auto& c : views)
    EXPECT_EQ(BlackjackRoom::CardView(c.position, c.index, c.doubled), c.view) << c.position << " " << c.index;
  const struct {
    CardCode card;
    int cel;
  } cels[] = {{MakeCard(1, SPADES), 0}, {MakeCard(13, SPADES), 12}, {MakeCard(1, CLUBS), 13},
              {MakeCard(10, DIAMONDS), 35}, {MakeCard(13, HEARTS), 51}};
  for (const auto& c : cels) EXPECT_EQ(BlackjackRoom::CardCel(c.card), c.cel) << c.cel;
}

// The count box's lines: the deck leans high from a true count of 2, low
// below -1, and reads even between; the aces by their richness.
TEST_F(BlackjackRoomTest, TheCountBoxReadsTheCountsAndWhatTheyMean) {
  const struct {
    int running, trueCount, aces, acesLeft;
    std::array<const char*, 4> lines;
  } cases[] = {
      {5, 2, 1, 7, {"Running 5", "True 2", "High", "Aces rich 7"}},
      {3, 1, 0, 6, {"Running 3", "True 1", "Even", "Aces even 6"}},
      {-2, -1, 0, 8, {"Running -2", "True -1", "Even", "Aces even 8"}},
      {-6, -2, -1, 2, {"Running -6", "True -2", "Low", "Aces poor 2"}},
  };
  for (const auto& c : cases) {
    const auto lines = BlackjackCardCountDialog::Lines(c.running, c.trueCount, c.aces, c.acesLeft);
    for (int line = 0; line < BlackjackCardCountDialog::LINES; ++line)
      EXPECT_EQ(lines[line], c.lines[line]) << c.trueCount << " line " << line;
  }
}

// With the option on the box shows from the dealer's call for bets and
// follows the count; its button turns the option off in the profile and the
// box stays away.
TEST_F(BlackjackRoomTest, TheCountBoxFollowsTheShoeAndItsButtonTurnsItOffForGood) {
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  BlackjackRules rules;
  rules.showCount = 1;
  SetRules(rules);
  BlackjackState& state = *room->GetState();
  ASSERT_TRUE(m_oDriver.RunUntil([&] {
    PlayThePerson(*room);
    return state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) == 2;
  }));
  BlackjackCardCountDialog* box = room->GetCardCountDialog();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsShown());
  char running[32];
  std::snprintf(running, sizeof running, "Running %d", state.GetRunningCount());
  ASSERT_NE(box->GetText(0), nullptr);
  EXPECT_STREQ(box->GetText(0)->GetText(), running);
  kivButton* close = box->GetButton(0);
  ASSERT_NE(close, nullptr);
  // The test world draws no pictures: a button without text has no size
  // to click, so the button is clicked as the mouse would.
  close->Click();
  EXPECT_EQ(room->GetCardCountDialog(), nullptr);
  BlackjackRules stored;
  ASSERT_TRUE(ReadGameSettingsRecord(shell->GetCasinoPlayer(0)->GetGameSettings(0), BlackjackRules::SIZE, stored));
  EXPECT_EQ(stored.showCount, 0);
  m_oDriver.Frames(50);
  EXPECT_EQ(room->GetCardCountDialog(), nullptr);
}

// Once a card is drawn past the shoe's cut the cut card lies on the felt;
// it goes back with the shuffle.
TEST_F(BlackjackRoomTest, TheCutCardShowsOnceTheShoeIsDueAShuffleAndGoesWithIt) {
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  BlackjackRules rules;
  rules.reshuffle = 10;
  SetRules(rules);
  BlackjackState& state = *room->GetState();
  kivView* cut = room->GetCutCard();
  ASSERT_NE(cut, nullptr);
  EXPECT_FALSE(cut->IsShown());
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        PlayThePerson(*room);
        EXPECT_TRUE(!cut->IsShown() || state.IsReshuffleDue());
        return cut->IsShown();
      },
      5000));
  EXPECT_EQ(cut->GetView(), BlackjackRoom::CUT_CARD_OUT_VIEW);
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        PlayThePerson(*room);
        return state.GetCardsDealt() == 0;
      },
      5000));
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return !cut->IsShown(); }, 10));
}

// At the table the window's title names the game.
TEST_F(BlackjackRoomTest, TheWindowTitleNamesTheGame) {
  ASSERT_NE(EnterTable(3), nullptr);
  ASSERT_NE(gApp->m_poWindow, nullptr);
  const std::string title = gApp->m_poWindow->GetTitle();
  EXPECT_NE(title.find("Blackjack"), std::string::npos) << title;
}

// In practice mode a choice against the advice is said, then refused once:
// the action dialog asks again and the same choice is then carried out.
TEST_F(BlackjackRoomTest, ThePracticeWarningAsksAgainAfterThePersonsLine) {
  BlackjackRoom* room = EnterTable(5);
  ASSERT_NE(room, nullptr);
  shell->GetCasinoPlayer(0)->SetPracticeMode(true);
  ASSERT_TRUE(room->IsPracticeModeOn());
  BlackjackState& state = *room->GetState();
  int against = -1;
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        if (room->IsActionAsked()) {
          const int advised = room->GetAI()->GetPlayAction(0);
          if (advised != BJ_STAND) against = BJ_STAND;
          else if (BlackjackActionDialog::MayTake(state, 0, BJ_HIT)) against = BJ_HIT;
          if (against != -1) return true;
        }
        PlayThePerson(*room);
        return false;
      },
      20000));
  const char key = "shdpr"[against];
  Key(key);
  EXPECT_FALSE(room->IsActionAsked());
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return room->IsActionAsked(); }, 100)) << "the warning asks again";
  EXPECT_EQ(state.GetPendingAction(), -1);
  Key(key);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.GetPendingAction() == against; }, 100));
}

namespace {

// A seeded tournament of 25 hands: the person bets the minimum and plays
// the advice, the three computer gamblers play themselves. Past the last
// hand it goes on only while the top is tied; it ends with one winner, the
// leader, paid the stake; nothing asserts on the way.
TEST_F(BlackjackRoomTest, ASeededTournamentEndsWithOneWinnerPaidTheStake) {
  CasinoState& casino = ChooseTournament(1000);
  BlackjackRoom* room = EnterTable(21);
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(shell->IsTournamentActive());
  for (int seat = 0; seat < BJ_SEATS; ++seat) EXPECT_EQ(shell->GetCasinoPlayer(seat)->GetBankrollDollars(), 1000);
  const int minimum = room->GetMinimumBet();
  int hand = casino.tournamentHand;
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        if (room->GetTournamentWinner()) return true;
        if (casino.tournamentHand != hand) {
          hand = casino.tournamentHand;
          // A hand past the last is dealt only while nobody leads.
          if (hand > casino.tournamentLength + 1) {
            EXPECT_EQ(room->GetTournamentLeader(), -1) << hand;
          }
        }
        PlayThePerson(*room);
        return false;
      },
      40 * 3000));
  const std::string debugText = host::Headless().DebugText();
  EXPECT_EQ(TakeReportedAsserts(), 0) << debugText.substr(debugText.find("Assert"), 600);
  EXPECT_TRUE(casino.tournamentHand > casino.tournamentLength || room->GetLastPlayerInPlay() != -1)
      << casino.tournamentHand;
  // The winner named on the dialog led the field before the prize.
  const std::string name = room->GetTournamentWinner()->GetText(TournamentWinnerDialog::NAME_TEXT)->GetText();
  int winner = -1;
  for (int seat = 0; seat < BJ_SEATS; ++seat)
    if (name == shell->GetCasinoPlayer(seat)->GetName()) winner = seat;
  ASSERT_NE(winner, -1) << name;
  const Money before = shell->GetCasinoPlayer(winner)->GetBankroll().Minus(1000, 0);
  for (int seat = 0; seat < BJ_SEATS; ++seat) {
    if (seat == winner) continue;
    const Money other = shell->GetCasinoPlayer(seat)->GetBankroll();
    EXPECT_TRUE(before.IsGreater(other.dollars, other.cents) || other.dollars < minimum)
        << seat << " has " << other.dollars << ", the winner had " << before.dollars;
  }
  // The release ends it: back to the setup room.
  m_oDriver.SendAt(EVT_MOUSE_UP, 320, 240);
  EXPECT_EQ(shell->GetNextRoom(), ROOM_CASINO_SETUP);
}

}  // namespace

namespace {

// The casino floor from the table (the Casino Floor command, the end of a
// tournament): the gamblers' figures and plaques outlive the table's room
// and the floor comes up with every seat's player kept.
TEST_F(BlackjackRoomTest, LeavingTheTableForTheCasinoFloorKeepsThePlayers) {
  ASSERT_NE(EnterTable(3), nullptr);
  m_oDriver.Frames(30);
  // The room changes at the next frame, the players not stored first (it
  // crashed: the emptied plane took the figures' plaques with it).
  shell->SetNextRoom(shell->GetStartRoom());
  m_oDriver.Frames(5);
  TakeReportedAsserts();
  EXPECT_EQ(epoBlackjackRoom, nullptr);
  EXPECT_STREQ(shell->GetCasinoPlayer(0)->GetName(), "Maud");
  // And back to the table and out again.
  ASSERT_NE(EnterTable(4), nullptr);
  m_oDriver.Frames(30);
  shell->SetNextRoom(shell->GetStartRoom());
  m_oDriver.Frames(5);
  TakeReportedAsserts();
  EXPECT_EQ(epoBlackjackRoom, nullptr);
}

}  // namespace
