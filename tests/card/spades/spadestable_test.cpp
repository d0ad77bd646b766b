// The Spades table in the real card-games shell with the program's own
// data: whole games of computers at speed 0 through the real scripts, the
// person's bids and cards through the bid buttons and the card pictures, the
// layout and face rules, the drop rule, the standings, saved games and the
// descriptor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/cardtext.h"
#include "kivlib/kivmenu.h"
#include "kivlib/platform/recordstream.h"
#include "shell/roommenus.h"
#include "shell/shelldialogs.h"
#include "tests/support/savedialogdriving.h"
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

TEST_F(SpadesTableTest, ANilReadsNilOnThePlaqueAndADoubleNilAddsTheDoubledWord) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  m_poRoom->ButtonClicked(SPADES_BUTTON_NIL);
  EXPECT_EQ(State().GetBid(0), 0);
  EXPECT_TRUE(State().IsBlind(0));
  auto plaqueOf = [this](int seat) {
    Character* character = m_poShell->GetCharacter(seat);
    return character && character->GetPlaque() && character->GetPlaque()->GetScoreText()
               ? std::string(character->GetPlaque()->GetScoreText()->GetText())
               : std::string();
  };
  const char* format = GetString("SID_SPADES_BIDTAKEN_FORMAT");
  EXPECT_EQ(plaqueOf(0), FillTextFields(format, {GetString("SID_SPADES_BIDNIL"), GetString("SID_SPADES_DOUBLED"), "0"}));
  // An ordinary nil at West: the word alone, never a bid of 0.
  State().live.seats[1].bid = 0;
  State().live.seats[1].blind = 0;
  Table().RefreshPlaques();
  EXPECT_EQ(plaqueOf(1), FillTextFields(format, {GetString("SID_SPADES_BIDNIL"), "", "0"}));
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

// Save Game is offered wherever a hand stands still: the person's bid, a
// trick half played while a computer thinks, the person's own lead; not
// during a replay nor in the lesson. A game saved and restored through the
// save dialog goes on at the seat that was to play, with the same cards on
// the trick.
TEST_F(SpadesTableTest, AGameSavesAnywhereInAHandAndComesBackAtTheSameSeat) {
  ASSERT_NE(Enter(), nullptr);
  // As the last frame left it.
  auto saveOffered = [this] {
    kivMenuItem* save = m_poRoom->FindMenuItem(COMMAND_SAVE, 0);
    return save && save->IsEnabled();
  };
  // Greyed, as a screen with nothing to save leaves it: the table offers it
  // again by itself.
  m_poRoom->EnableSaveMenuItem(false);
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_EQ(State().GetNextBidder(), 0);
  EXPECT_TRUE(saveOffered()) << "the person's bid";
  PersonActs();

  // A computer to play, a card or more already on the trick.
  auto midTrick = [this] {
    const SpadesStateData& r = State().live;
    return !m_poRoom->IsScriptBusy() && r.currentPlayer > 0 && State().IsBiddingDone() &&
           r.seats[r.leader].cardPlayed != EMPTY_CARD && r.currentPlayer != r.leader;
  };
  ASSERT_TRUE(m_oDriver.RunUntil(midTrick, 6000));
  EXPECT_TRUE(saveOffered()) << "a trick half played";
  const int seat = State().live.currentPlayer;
  CardCode table[SPADES_NUM_PLAYERS];
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) table[s] = State().live.seats[s].cardPlayed;
  // The person's profile on disk, as a signed-in player's is.
  ASSERT_TRUE(m_poShell->GetUser()->Save());
  ASSERT_TRUE(savedialogtest::SaveAs(m_poRoom, "Half a trick"));
  Frames(2);
  // Play goes on past that seat, then the save comes back.
  ASSERT_TRUE(m_oDriver.RunUntil([this, seat] { return State().live.seats[seat].cardPlayed != EMPTY_CARD ||
                                                       State().live.trickSwept; }, 6000));
  ASSERT_NE(savedialogtest::OpenSaveDialog(m_poRoom, false), nullptr);
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  g_poSaveRestoreDialog->ButtonClicked(SaveRestoreDialog::ID_OK);
  Frames(1);
  EXPECT_TRUE(State().IsHuman(0));
  int onTable = 0;
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) {
    EXPECT_EQ(State().live.seats[s].cardPlayed, table[s]) << s;
    onTable += table[s] != EMPTY_CARD;
  }
  EXPECT_EQ(State().GetNextPlayerInTrick(), seat);
  // The first card played after the restore is that seat's.
  auto cardsOnTable = [this] {
    int count = 0;
    for (const SpadesSeat& s : State().live.seats) count += s.cardPlayed != EMPTY_CARD;
    return count;
  };
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return cardsOnTable() != onTable; }, 6000));
  EXPECT_EQ(cardsOnTable(), onTable + 1);
  EXPECT_NE(State().live.seats[seat].cardPlayed, EMPTY_CARD);

  // The person's own lead, in this hand or a later one.
  bool led = false;
  for (int moves = 0; moves < 200 && !led; ++moves) {
    ASSERT_TRUE(UntilPersonActs());
    if (Table().GetStandings()->IsShown()) {
      Table().GetStandings()->ButtonClicked(SpadesStandingsDialog::ID_OK);
      continue;
    }
    led = State().GetNextBidder() == -1 && State().live.leader == 0;
    if (!led) PersonActs();
  }
  ASSERT_TRUE(led);
  EXPECT_TRUE(saveOffered()) << "the person's lead";

  m_poRoom->SetShowingStandings(true);
  Frames(1);
  EXPECT_FALSE(saveOffered()) << "a replay";
  m_poRoom->SetShowingStandings(false);
  Frames(1);
  EXPECT_TRUE(saveOffered());
}

// A Spades save cut short (in half, or to nothing) no longer hides: the
// restore list shows it as damaged, with no picture, and OK offers to set it
// aside instead of restoring; the game goes on untouched.
TEST_F(SpadesTableTest, ACutSaveIsListedAsDamaged) {
  ASSERT_NE(Enter(), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_TRUE(m_poShell->GetUser()->Save());
  ASSERT_TRUE(savedialogtest::SaveAs(m_poRoom, "Evening"));
  Frames(2);
  ASSERT_NE(savedialogtest::OpenSaveDialog(m_poRoom, false), nullptr);
  ASSERT_FALSE(g_poSaveRestoreDialog->IsSelectionDamaged());
  const std::string path = g_poSaveRestoreDialog->GetSelectedPath();
  g_poSaveRestoreDialog->ButtonClicked(SaveRestoreDialog::ID_CANCEL);
  Frames(1);
  std::string whole;
  ASSERT_TRUE(ReadWholeFileBytes(path.c_str(), whole));
  const uint64_t before = GameDriver::StateHash();
  for (size_t size : {whole.size() / 2, size_t{0}}) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(WriteFileReplacing(path.c_str(), whole.substr(0, size)));
    SaveRestoreDialog* dialog = savedialogtest::OpenSaveDialog(m_poRoom, false);
    ASSERT_NE(dialog, nullptr) << "not \"no saved games\"";
    ASSERT_EQ(dialog->GetSavedGameCount(), 1);
    EXPECT_TRUE(dialog->IsSelectionDamaged());
    EXPECT_NE(std::string(dialog->GetList()->GetItemText(0)).find("(damaged)"), std::string::npos)
        << dialog->GetList()->GetItemText(0);
    EXPECT_TRUE(dialog->GetThumbnailFeature()->IsHidden());
    host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
    dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
    EXPECT_EQ(host::Headless().ShownBoxes().back().caption, GetString("SID_SHELL_SAVEDGAMEDAMAGED_TITLE"));
    dialog->ButtonClicked(SaveRestoreDialog::ID_CANCEL);
    Frames(1);
    EXPECT_EQ(GameDriver::StateHash(), before);
  }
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
