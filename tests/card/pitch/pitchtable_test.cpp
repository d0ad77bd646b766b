// The Pitch table in the real card-games shell with the program's own data:
// the descriptor and its rewards, the layout of fans and taken piles, the
// plaques, the bid and standings dialogs, the person's cards by right press
// and drop, saved games, the options page and the statistics.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "Card/pitch/pitchai.h"
#include "Card/pitch/pitchgame.h"
#include "Card/pitch/pitchstate.h"
#include "Card/pitch/room/pitchdialogs.h"
#include "Card/pitch/room/pitchdisplay.h"
#include "Card/pitch/room/pitchroom.h"
#include "Card/pitch/room/pitchroominterface.h"
#include "Card/pitch/room/pitchshellhooks.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/random.h"
#include "shell/gamesaver.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "kivlib/kivmenu.h"
#include "shell/settingsdialog.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"
#include "tests/card/gettingstartedtesting.h"
#include "tests/card/pitch/pitchtabletesting.h"
#include "tests/shell/shelltesting.h"

namespace {

using namespace pitchtabletest;

// Reads the fixed facts straight from the room interface, with no shell or table behind it, then
// checks the reward amounts through a free function that needs nothing but a settings record. Each
// amount depends on the trigger, the skill and, for trigger 144, the winning score as well.
TEST(PitchDescriptor, NamesSeatsBlockAndScalesRewardsBySkillAndWinningScore) {
  PitchRoomInterface game;
  EXPECT_EQ(game.GetGameId(), 3116000);
  EXPECT_STREQ(game.GetShortName(), "pitch");
  EXPECT_EQ(game.GetSizeOfGameSettings(), 28);
  EXPECT_EQ(game.GetNumRewardTriggers(), 15);
  PlayerCounts counts;
  game.GetPlayerCounts(counts, 0);
  EXPECT_EQ(counts.minPlayers, 4);
  EXPECT_EQ(counts.maxHumans, 1);
  EXPECT_EQ(counts.maxComputers, 3);
  RewardTrigger row;
  // Id 155 carries the fifteenth name, so a consecutive run of fifteen begins at 141, and 140
  // probes the id just below it. An unknown id must return false here, and it pays 0 in the table
  // that follows.
  ASSERT_TRUE(game.GetRewardTrigger(155, row));
  EXPECT_STREQ(row.nameSid, "SID_PITCH_REWARDS_TRIGGERNAME15");
  EXPECT_FALSE(game.GetRewardTrigger(140, row));
  struct Case {
    int skill, winning, trigger, amount;
  };
  // Trigger 144 pays 700 at skill 2 and score 11, and 3150, four and a half times as much, at
  // skill 3 and score 21. Trigger 146 goes from 150 to 225 with the skill even though the winning
  // score falls from 11 to 7. Skill 9 must pay like 3, and 0 like 1.
  const Case cases[] = {
      {3, 21, 144, 3150}, {1, 7, 144, 131}, {2, 11, 144, 700}, {2, 11, 146, 150}, {3, 7, 146, 225},
      // A damaged profile's skill counts as the nearest level.
      {9, 21, 144, 3150}, {0, 7, 144, 131}, {-4, 11, 155, 225},
      {2, 11, 140, 0},
  };
  for (const Case& c : cases) {
    PitchSettings options;
    options.skill = c.skill;
    options.winningScore = static_cast<uint8_t>(c.winning);
    EXPECT_EQ(GetPitchRewardValue(options, c.trigger), c.amount) << c.skill << " " << c.winning << " " << c.trigger;
  }
}

TEST(PitchLayout, FansAndTakenPiles) {
  struct Case {
    kivPoint got, want;
    const char* what;
  };
  // The expected values are written as sums where that shows the rule. Three South cards start at
  // 340, not 310, because three missing cards at 20 apart leave 60, half of it in front. A taken
  // pile of four in a row of twelve starts 8 * 10 to the right of 250 for the same reason.
  const Case cases[] = {
      {PitchDisplay::GetHandCardPosition(0, 0, 6, true, false), {310, 394}, "South's six face up from the origin"},
      {PitchDisplay::GetHandCardPosition(0, 1, 6, true, false), {330, 394}, "20 apart"},
      {PitchDisplay::GetHandCardPosition(1, 0, 6, false, true), {50, 182 + 15}, "West's backs 15 further along"},
      {PitchDisplay::GetHandCardPosition(1, 1, 6, false, true), {50, 182 + 15 + 15}, "and 15 apart"},
      {PitchDisplay::GetHandCardPosition(1, 1, 6, true, false), {50, 202}, "face up (ShowAllHands) 20 apart"},
      {PitchDisplay::GetHandCardPosition(0, 0, 3, true, false), {340, 394}, "three South cards from x 340"},
      {PitchDisplay::GetHandCardPosition(2, 0, 3, false, true), {324 + 2 * 15, 3}, "North's backs run from the end"},
      {PitchDisplay::GetHandCardPosition(2, 2, 3, false, true), {324, 3}, "and start at 324: not centred"},
      {PitchDisplay::GetHandCardPosition(2, 0, 2, true, true), {324, 3}, "North face up starts at 324"},
      {PitchDisplay::GetHandCardPosition(3, 0, 6, true, true), {638, 186}, "East face up runs from the top"},
      {PitchDisplay::GetTakenCardPosition(0, 0, 4, false), {250 + 8 * 10, 374}, "a short pile is centred"},
      {PitchDisplay::GetTakenCardPosition(0, 11, 13, false), {250 + 11 * 20, 374}, "twelve a row"},
      {PitchDisplay::GetTakenCardPosition(0, 12, 13, false), {260, 409}, "the 13th opens the second row"},
      {PitchDisplay::GetTakenCardPosition(2, 0, 4, true), {324, 3}, "North's pile is not centred"},
      // The sides' piles run down, 15 apart, their second rows inward.
      {PitchDisplay::GetTakenCardPosition(3, 0, 4, false), {605, 128 + 8 * 15 / 2}, "East's short pile centred"},
      {PitchDisplay::GetTakenCardPosition(3, 1, 4, false), {605, 128 + 8 * 15 / 2 + 15}, "and runs down"},
      {PitchDisplay::GetTakenCardPosition(1, 12, 16, false), {137, 170}, "West's 13th right of the first row"},
      {PitchDisplay::GetTakenCardPosition(3, 12, 16, false), {588, 138}, "East's 13th left of the first row"},
      {PitchDisplay::GetSeatPosition(3), {690, 210}, "East's character"},
      {PitchDisplay::GetTrickCardPosition(1), {279, 217}, "West's trick card"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.x, c.want.x) << c.what;
    EXPECT_EQ(c.got.y, c.want.y) << c.what;
  }
  // A fan of face-down cards at West counts backwards: slot 1 of six gets 5 - 1 = 4, while South's
  // slot 1 simply gets 1.
  EXPECT_EQ(PitchDisplay::GetHandCardPriority(0, 1, 6, true), 1);
  EXPECT_EQ(PitchDisplay::GetHandCardPriority(1, 1, 6, false), 4);
  // South's and West's second row over the first; East's beneath it.
  EXPECT_GT(PitchDisplay::GetTakenCardPriority(0, 12), PitchDisplay::GetTakenCardPriority(0, 11));
  EXPECT_GT(PitchDisplay::GetTakenCardPriority(1, 12), PitchDisplay::GetTakenCardPriority(1, 11));
  // Card 23 is the last of East's second row and card 0 the first of the first row, so this pair
  // shows that the whole second row ranks lower. Inside that row the priority still rises from
  // card to card, as the next check shows.
  EXPECT_LT(PitchDisplay::GetTakenCardPriority(3, 23), PitchDisplay::GetTakenCardPriority(3, 0));
  EXPECT_GT(PitchDisplay::GetTakenCardPriority(3, 13), PitchDisplay::GetTakenCardPriority(3, 12));
  EXPECT_EQ(PitchDisplay::GetTakenCardPriority(3, 23), 33 - 12);
}

TEST(PitchLayout, ASeatOffTheTableAssertsAndGivesSouthsPlace) {
  // Nothing is read outside the tables: after the assertion South's point.
  const size_t logged = host::Headless().DebugText().size();
  // The three calls try a seat too high, a negative one and the first one past the end, so both
  // bounds are covered.
  const kivPoint seat = PitchDisplay::GetSeatPosition(7);
  const kivPoint trick = PitchDisplay::GetTrickCardPosition(-1);
  const kivPoint taken = PitchDisplay::GetTakenCardPosition(4, 0, 4, false);
  EXPECT_EQ(seat.x, 270);
  EXPECT_EQ(seat.y, 416);
  EXPECT_EQ(trick.x, 362);
  // The fallback replaces the seat and keeps the other arguments, so a pile of four is still
  // centred as South's would be.
  EXPECT_EQ(taken.x, PitchDisplay::GetTakenCardPosition(0, 0, 4, false).x);
  // The search starts at the length noted before the calls, so an assertion logged by an earlier
  // test can't satisfy it.
  EXPECT_NE(host::Headless().DebugText().find("Assert", logged), std::string::npos);
}

// The fixed deal gives South all the spades in play, so the first card led makes spades trump and
// no other hand can beat or follow it. That makes the result certain: six tricks and all four
// points, whatever the computers choose to play.
TEST_F(PitchTableTest, SouthBidsTwoLeadsByRightPressAndTakesEveryTrickToTheStandings) {
  ASSERT_NE(Open(), nullptr);
  // The game counts as over until South has bid, and the same call must turn false once the bid is
  // in. Options that would restart a game depend on this kind of boundary.
  EXPECT_TRUE(m_poRoom->IsGameOver()) << "before the first bid";
  ASSERT_TRUE(Until([this] { return Bid().IsShown(); }));
  // Six face-up cards along the bottom.
  for (int slot = 0; slot < PITCH_HAND_SIZE; ++slot) {
    ASSERT_TRUE(Hand(0, slot)->IsShown());
    EXPECT_FALSE(Hand(0, slot)->IsFaceDown());
    EXPECT_EQ(Hand(0, slot)->GetY(), 394);
  }
  EXPECT_TRUE(Hand(1, 0)->IsFaceDown());
  // A dash stands for a button that is hidden or disabled. Nobody has bid yet, so 2, 3, 4, smudge
  // and pass are open, and 1 is off even for the first bidder.
  EXPECT_EQ(Enabled(), "-234SP") << "the first bidder";
  BidAndWaitForLead(2);
  EXPECT_FALSE(Bid().IsShown());
  EXPECT_FALSE(m_poRoom->IsGameOver());
  EXPECT_EQ(State().GetBid(0), 2);
  // Trump is named by the first card led, not by the bid, so no sign may appear yet.
  EXPECT_FALSE(Table().GetTrumpSign()->IsShown());
  EXPECT_FALSE(Table().GetReviewButton()->IsShown());
  int tricks = 0;
  while (tricks < PITCH_NUM_TRICKS) {
    ASSERT_TRUE(Until([this] { return SouthToPlay() || Standings().IsShown(); }));
    // Leaving early keeps the loop from pressing a card under the dialog; the count of tricks
    // checked afterwards then reports a hand that ended too soon.
    if (Standings().IsShown()) break;
    const int before = State().GetHandSize(0);
    // Slot 0 will do for each trick: South holds nothing but trumps, so any card is legal, and the
    // fan closes up to leave a card there.
    RightPress(Hand(0, 0));
    // The size before the press is captured by value, and the wait also needs an idle script, so
    // the sign is checked after the card has finished moving.
    ASSERT_TRUE(Until([this, before] { return State().GetHandSize(0) == before - 1 && !m_poRoom->IsScriptBusy(); }));
    EXPECT_TRUE(Table().GetTrumpSign()->IsShown());
    // A trump of 0 means none, so suits count from 1, and the view is the base plus the suit less
    // one.
    EXPECT_EQ(Table().GetTrumpSign()->GetView(), PITCH_TRUMP_SIGN_VIEW + SPADES - 1);
    EXPECT_EQ(Table().GetTrumpSign()->GetX(), 739);
    ++tricks;
    if (State().GetTrickNumber() >= 2) {
      EXPECT_TRUE(Table().GetReviewButton()->IsShown()) << "from trick 2";
    }
  }
  ASSERT_TRUE(Until([this] { return Standings().IsShown(); }));
  EXPECT_EQ(tricks, PITCH_NUM_TRICKS);
  // South took high, low, jack and game: four markers on South's row.
  for (int i = 0; i < PitchStandingsDialog::MARKERS; ++i) {
    EXPECT_TRUE(Standings().GetMarker(i)->IsShown()) << i;
    // Row 0 of the table belongs to no seat, so a seat's row is seat + 1, and the markers lie 3
    // above its cells.
    EXPECT_EQ(Standings().GetMarker(i)->GetY(), Standings().GetCell(1, 0)->GetY() - 3);
  }
  EXPECT_FALSE(Standings().GetHighlight()->IsShown());
  EXPECT_EQ(Standings().GetCell(1, 7)->GetText(), std::string("4"));
  EXPECT_EQ(Standings().GetCell(1, 1)->GetText(), std::string("2"));
  // West passed, and a pass shows as an empty cell when somebody else did bid. When all four pass,
  // the same column shows zeros instead.
  EXPECT_EQ(Standings().GetCell(2, 1)->GetText(), std::string(""));
  // The taken pile shows once the hand is over: 24 cards in two rows.
  EXPECT_TRUE(Table().GetPlayer(0)->GetTakenCard(23)->IsShown());
  EXPECT_EQ(Table().GetPlayer(0)->GetTakenCard(12)->GetY(), 374 + 35);
  Standings().ButtonClicked(PITCH_STANDINGS_OK);
  // The hand number alone could change before the cards arrive, so the wait also asks for a full
  // hand of six.
  ASSERT_TRUE(Until([this] { return State().live.m_nHandNumber == 2 && State().GetHandSize(0) == 6; }));
  // South bid 2 and took 4: the points won are added, not the bid.
  EXPECT_EQ(State().GetScore(0), 4);
}

TEST_F(PitchTableTest, WholeGamesWithThePersonBiddingAndPlayingByTheTable) {
  ASSERT_NE(Open(""), nullptr);
  m_poShell->GetUser()->GetSettings().m_bWinAnimation = false;
  ShellPitchHooks& hooks = *m_poRoom->GetHooks();
  hooks.GetSettings().winningScore = 7;
  hooks.SaveUser();
  // South's choices are the computer player's, made through the table.
  Random random(3);
  // The adviser reads the live state of the table but draws from its own generator, so asking it
  // for a choice does not use up the table's draws.
  PitchAI advice(State(), hooks, random);
  const size_t mark = host::Headless().DebugText().size();
  const int first = State().live.m_nGameCount;
  int standings = 0;
  // Each step answers one request from the table: the standings, a bid or a card. The limit of
  // 3000 ends a game that makes no progress, and the game count checked after the loop then fails.
  for (int step = 0; step < 3000 && State().live.m_nGameCount < first + 2; ++step) {
    ASSERT_TRUE(Until([this] { return Bid().IsShown() || SouthToPlay() || Standings().IsShown(); })) << step;
    ASSERT_TRUE(State().IsValid());
    if (Standings().IsShown()) {
      ++standings;
      Standings().ButtonClicked(PITCH_STANDINGS_OK);
      // A frame must pass after each answer. Without it the next wait could still see the old
      // dialog or turn and answer it twice.
      m_oDriver.Frame();
      continue;
    }
    if (Bid().IsShown()) {
      const int bid = advice.ChooseBid(0, 2);
      // A smudge has a button id of its own, while any other choice serves as its own button id.
      m_poRoom->ButtonClicked(bid == PITCH_SMUDGE ? PITCH_BUTTON_SMUDGE : bid);
      m_oDriver.Frame();
      continue;
    }
    const CardCode card = advice.ChooseCard(0, 2);
    PitchCardDisplay* display = nullptr;
    // The adviser names a card, not a place, and the fan is sorted, so the picture has to be found
    // by its card. Hidden slots are skipped because a card already played may leave its code
    // there.
    for (int slot = 0; slot < PITCH_HAND_SIZE; ++slot)
      if (Hand(0, slot)->IsShown() && Hand(0, slot)->GetCard() == card) display = Hand(0, slot);
    ASSERT_NE(display, nullptr) << "the card lies in South's fan";
    RightPress(display);
    m_oDriver.Frame();
  }
  EXPECT_EQ(State().live.m_nGameCount, first + 2);
  EXPECT_GT(standings, 2);
  PitchSettings stored;
  ASSERT_TRUE(ReadGameSettingsRecord(m_poShell->GetUser()->GetGameSettings(PITCH_GAME_INDEX), PITCH_SETTINGS_SIZE,
                                     stored));
  // The count is read from the player's stored record, not from the hooks' copy, so this also
  // proves that finished games reach the profile.
  EXPECT_EQ(stored.gamesPlayed, 2);
  const std::string log = host::Headless().DebugText().substr(mark);
  // A log line since the mark that names the game's own folder fails the test, and the whole slice
  // is printed to show what happened.
  EXPECT_EQ(log.find("Card/pitch"), std::string::npos) << log;
}

TEST_F(PitchTableTest, ShowAllHandsTurnsEveryHandFaceUp20Apart) {
  ASSERT_NE(Open(std::string(kSpadesDeal) + "ShowAllHands=1\r\n"), nullptr);
  ASSERT_TRUE(Until([this] { return Bid().IsShown(); }));
  for (int seat = 1; seat < PITCH_NUM_PLAYERS; ++seat) {
    EXPECT_FALSE(Hand(seat, 0)->IsFaceDown()) << seat;
    // Turning the picture over isn't enough: the display must also have been given the real card
    // code in place of the face-down one.
    EXPECT_NE(Hand(seat, 0)->GetCard(), FACE_DOWN_CARD) << seat;
  }
  EXPECT_EQ(Hand(1, 1)->GetY() - Hand(1, 0)->GetY(), 20);
  EXPECT_EQ(Hand(2, 0)->GetX(), 324) << "North starts at 324";
  // East's slot 0 lies below slot 1, so the subtraction is the reverse of West's.
  EXPECT_EQ(Hand(3, 0)->GetY() - Hand(3, 1)->GetY(), 20) << "East runs the other way";
}

TEST_F(PitchTableTest, TheBidDialogOffersOnlyLegalBids) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Until([this] { return Bid().IsShown(); }));
  // The cases write straight into the live record instead of playing the bids out. A bid of -1
  // means not yet made and 0 means a pass, so South at -1 with the others filled in is the seat to
  // bid.
  PitchRecord& r = State().live;
  struct Case {
    int west, north, east;  // the earlier bids; South bids last as the dealer
    bool mayMatch;
    const char* enabled;
  };
  const Case cases[] = {
      {3, 0, 0, false, "---4SP"},
      {3, 0, 0, true, "--34SP"},
      {PITCH_SMUDGE, 0, 0, false, "-----P"},
      {PITCH_SMUDGE, 0, 0, true, "----SP"},
  };
  ShellPitchHooks& hooks = *m_poRoom->GetHooks();
  for (const Case& c : cases) {
    r.m_cDealer = 0;
    r.m_aPlayer[0].cBid = -1;
    r.m_aPlayer[1].cBid = static_cast<int8_t>(c.west);
    r.m_aPlayer[2].cBid = static_cast<int8_t>(c.north);
    r.m_aPlayer[3].cBid = static_cast<int8_t>(c.east);
    hooks.GetSettings().dealerMayMatch = c.mayMatch ? 1 : 0;
    hooks.SaveUser();
    // The dialog is opened afresh for each case, after the bids and the option are in place, so
    // that its buttons follow them. With West at 3, button 3 is off unless the dealer may match,
    // and 4, smudge and pass stay on.
    Bid().Open();
    EXPECT_EQ(Enabled(), c.enabled) << c.west << (c.mayMatch ? " dealer may match" : "");
  }
  // A non-dealer after a 3.
  r.m_cDealer = 3;
  // The option that lets a dealer match is still on from the last case. Button 3 must stay off all
  // the same, because East deals now and the right belongs to the dealer alone.
  r.m_aPlayer[0].cBid = -1;
  r.m_aPlayer[3].cBid = -1;
  r.m_aPlayer[1].cBid = 3;
  r.m_aPlayer[2].cBid = 0;
  Bid().Open();
  EXPECT_EQ(State().GetCurrentPlayer(), 0);
  EXPECT_EQ(Enabled(), "---4SP");
}

TEST_F(PitchTableTest, AllPassedStandingsShowZeroBidsNoMarkersAndTheReviewHandButton) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Until([this] { return Bid().IsShown(); }));
  PitchRecord& r = State().live;
  // Four passes are written in directly and the dialog is opened by hand, so no flow has to reach
  // this ending.
  for (PitchSeat& seat : r.m_aPlayer) seat.cBid = 0;
  Standings().Open();
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat)
    EXPECT_EQ(Standings().GetCell(seat + 1, 1)->GetText(), std::string("0"));
  EXPECT_EQ(Standings().GetTitleText()->GetText(), std::string(GetString("SID_PITCH_NOBIDS")));
  for (int i = 0; i < PitchStandingsDialog::MARKERS; ++i) EXPECT_FALSE(Standings().GetMarker(i)->IsShown());
  EXPECT_FALSE(Standings().GetHighlight()->IsShown());
  // With no game marker to make room for, the game points move left to 214.
  EXPECT_EQ(Standings().GetCell(1, 5)->GetX(), 214) << "nobody won game";
  EXPECT_EQ(Standings().GetOkButton()->GetX(), 242);
  EXPECT_TRUE(Standings().GetReviewButton()->IsShown());
  Standings().Close();
}

TEST_F(PitchTableTest, TheGameEndsWithTheHighlightOverUnawardedPointsAndTheTrophy) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Until([this] { return Bid().IsShown(); }));
  PitchRecord& r = State().live;
  for (PitchSeat& seat : r.m_aPlayer) seat.cBid = 0;
  // West holds the high bid, so this hand counts as bid and the standings don't take the
  // all-passed form.
  r.m_aPlayer[1].cBid = 2;
  r.m_aPlayer[2].cScore = 11;  // North reached the winning score with high
  struct Case {
    int low, jack, game;
    bool highlight;
    int x, width;
  };
  // The highlight starts at the first point not awarded and keeps its right edge: 149 + 115, 181 +
  // 83 and 213 + 51 all come to 264. Each awarded point moves the start 32 to the right, and with
  // all four awarded there is nothing to cover.
  const Case cases[] = {
      {-1, -1, -1, true, 149, 115}, {1, -1, -1, true, 181, 83}, {1, 1, -1, true, 213, 51}, {1, 1, 1, false, 0, 0}};
  for (const Case& c : cases) {
    r.m_nHighSeat = 2;
    r.m_nLowSeat = c.low;
    r.m_nJackSeat = c.jack;
    r.m_nGameSeat = c.game;
    Standings().Open();
    EXPECT_EQ(Standings().GetHighlight()->IsShown(), c.highlight) << c.low << c.jack << c.game;
    if (c.highlight) {
      EXPECT_EQ(Standings().GetHighlight()->GetX(), c.x);
      EXPECT_EQ(Standings().GetHighlight()->GetWidth(), c.width);
    }
  }
  // The crown on North's row, at the end of its name cell: clear of the
  // name and of every cell of the table.
  kivView* crown = Standings().GetTrophy();
  ASSERT_TRUE(crown->IsShown());
  kivText* name = Standings().GetCell(3, 0);
  // The crown has to fit between the end of the name and the start of the bid cell, and the two
  // checks on y make it span the full height of the name.
  EXPECT_GE(crown->GetX(), name->GetX() + name->GetWidth());
  EXPECT_LE(crown->GetX() + crown->GetWidth(), Standings().GetCell(3, 1)->GetX());
  EXPECT_LE(crown->GetY(), name->GetY());
  EXPECT_GE(crown->GetY() + crown->GetHeight(), name->GetY() + name->GetHeight());
  // A tie in game points: no game marker, the game points move left.
  r.m_nGameSeat = -1;
  // North drops below the winning score of 11 while the game point is still open. An unawarded
  // point alone must not bring up the highlight or the crown.
  r.m_aPlayer[2].cScore = 3;
  Standings().Open();
  EXPECT_FALSE(Standings().GetMarker(3)->IsShown());
  EXPECT_EQ(Standings().GetCell(2, 5)->GetX(), 214);
  EXPECT_FALSE(Standings().GetHighlight()->IsShown()) << "nobody has won the game";
  EXPECT_FALSE(Standings().GetTrophy()->IsShown());
  Standings().Close();
}

TEST_F(PitchTableTest, PlaquesKeepOnlyTheHighBidAndCountTricksUnderASmudge) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Until([this] { return Bid().IsShown(); }));
  PitchState& state = State();
  PitchRecord& r = state.live;
  const std::string passed = GetString("SID_PITCH_PASSED"), bid2 = "Bid: 2";
  // The texts come from a static function of the state and seat, so the record can be changed step
  // by step with no redraw in between.
  r.m_aPlayer[0].cBid = 2;
  EXPECT_EQ(PitchPlayerDisplay::PlaqueText(state, 0), bid2) << "while the bidding goes on";
  EXPECT_EQ(PitchPlayerDisplay::PlaqueText(state, 1), "");
  r.m_aPlayer[1].cBid = 0;
  EXPECT_EQ(PitchPlayerDisplay::PlaqueText(state, 1), passed) << "a pass reads as one, not as a bid of 0";
  // Filling in the last passes ends the bidding, and at that moment West's pass disappears and
  // South's 2 stays.
  for (int seat = 1; seat < 4; ++seat) r.m_aPlayer[seat].cBid = 0;
  EXPECT_EQ(PitchPlayerDisplay::PlaqueText(state, 0), bid2);
  EXPECT_EQ(PitchPlayerDisplay::PlaqueText(state, 1), "") << "only the high bid stays";
  r.m_aPlayer[0].cBid = 0;
  EXPECT_EQ(PitchPlayerDisplay::PlaqueText(state, 1), passed) << "all passed: every plaque";
  r.m_aPlayer[0].cBid = PITCH_SMUDGE;
  EXPECT_EQ(PitchPlayerDisplay::PlaqueText(state, 1), "") << "no tricks before the lead";
  // A trump stands for the first card having been led, which is when the trick counts begin. The
  // bidder's plaque also shows the target of six, since a smudge has to take them all.
  r.m_cTrump = SPADES;
  EXPECT_NE(PitchPlayerDisplay::PlaqueText(state, 1).find("Took 0"), std::string::npos);
  EXPECT_NE(PitchPlayerDisplay::PlaqueText(state, 0).find("of 6"), std::string::npos);
  // Trump goes back to none, so the room is not left with a lead that no card backs up.
  r.m_cTrump = 0;
}

TEST_F(PitchTableTest, TrickCardsHideWhileTheTrickIsSwept) {
  ASSERT_NE(Open(), nullptr);
  BidAndWaitForLead(2);
  RightPress(Hand(0, 0));
  ASSERT_TRUE(Until([this] { return State().GetPlayerCardPlayed(0) != EMPTY_CARD && !m_poRoom->IsScriptBusy(); }));
  PitchCardDisplay* trick = Table().GetPlayer(0)->GetTrickCard();
  Table().Refresh();
  EXPECT_TRUE(trick->IsShown());
  EXPECT_EQ(trick->GetX(), 362);
  // The card is still recorded as played, so the flag alone must hide the picture. Refresh is
  // called by hand because the record was changed without the table knowing.
  State().live.m_bSweepStarted = 1;
  Table().Refresh();
  EXPECT_FALSE(trick->IsShown());
  State().live.m_bSweepStarted = 0;
}

TEST_F(PitchTableTest, ACardDroppedOutsideSnapsBackAndAnIllegalCardSaysWhy) {
  // East won the bid and leads the eight of hearts: South, with the three of
  // hearts and five spades, must follow trump.
  ASSERT_NE(Open("PitchSouthHand=3H 4S 5S 6S 7S 8S\r\nPitchWestHand=3C 4C 5D 6D 7C 8C\r\n"
                 "PitchNorthHand=2C 9C 5H 6H 7D 8D\r\nPitchEastHand=3D 4D 5C 6C 7H 8H\r\nPitchDealer=3\r\n"),
            nullptr);
  ASSERT_TRUE(Until([this] { return Bid().IsShown(); }));
  // The bids are about to be written into the record, so the dialog that is waiting for South's
  // must go first.
  Table().CloseBidDialog();
  PitchRecord& r = State().live;
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) r.m_aPlayer[seat].cBid = seat == 3 ? 2 : 0;
  r.m_cLeader = 3;
  // East's eight is the first card of the hand, which makes hearts trump. From here South's single
  // heart is the one legal answer.
  State().PlayCard(3, MakeCard(8, HEARTS), false);
  // The flow's next step asks South for a card.
  m_poRoom->CueTurn(0);
  ASSERT_TRUE(Until([this] { return SouthToPlay(); }));
  PitchCardDisplay* spade = nullptr;
  PitchCardDisplay* heart = nullptr;
  for (int slot = 0; slot < PITCH_HAND_SIZE; ++slot) {
    PitchCardDisplay* card = Hand(0, slot);
    (GetSuit(card->GetCard()) == HEARTS ? heart : spade) = card;
  }
  ASSERT_NE(spade, nullptr);
  ASSERT_NE(heart, nullptr);
  // The count is taken before the press, so exactly one new message box has to appear, and the
  // last one shown is its text.
  const size_t boxes = host::Headless().ShownBoxes().size();
  RightPress(spade);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(host::Headless().ShownBoxes().back().text, GetString("SID_PITCH_MUSTFOLLOWTRUMP"));
  EXPECT_EQ(State().GetPlayerCardPlayed(0), EMPTY_CARD);
  // The legal card dragged off the play area goes back where it lay.
  const int x = heart->GetX(), y = heart->GetY();
  // The pointer moves onto the card before the button goes down, 5 inside its corner, and is
  // released at y 590, below the play area. The x stays the same, so only the height takes the
  // card outside.
  m_oDriver.SendAt(EVT_MOUSE_MOVE, x + 5, y + 5);
  m_oDriver.SendAt(EVT_MOUSE_DOWN, x + 5, y + 5);
  m_oDriver.SendAt(EVT_MOUSE_MOVE, x + 5, 590);
  m_oDriver.SendAt(EVT_MOUSE_UP, x + 5, 590);
  m_oDriver.Frame();
  EXPECT_EQ(heart->GetX(), x);
  EXPECT_EQ(heart->GetY(), y);
  EXPECT_EQ(State().GetPlayerCardPlayed(0), EMPTY_CARD);
  // A right press plays it.
  RightPress(heart);
  ASSERT_TRUE(Until([this] { return State().GetPlayerCardPlayed(0) == MakeCard(THREE, HEARTS); }));
}

// South bids first and passes, and so does everybody: a card South presses
// at any frame from then to the standings is not taken, neither while the
// others still bid nor during the remarks once the bidding is over.
TEST_F(PitchTableTest, NoCardIsTakenWhileTheOthersBidNorOnceEverybodyPassed) {
  // East deals, so South bids first and still has three bids to wait through after passing, which
  // is the stretch under test. The suits are spread to leave no hand worth a bid.
  const char* const allPass =
      "PitchSouthHand=2S 3S 4S 5S 6S 7S\r\nPitchWestHand=3H 4D 5C 6H 7D 8C\r\n"
      "PitchNorthHand=3D 4C 5H 6D 7C 8H\r\nPitchEastHand=3C 4H 5D 6C 7H 8D\r\nPitchDealer=3\r\n";
  ASSERT_NE(Open(allPass), nullptr);
  ASSERT_TRUE(Until([this] { return Bid().IsShown(); }));
  m_poRoom->ButtonClicked(PITCH_BUTTON_PASS);
  bool biddingOverSeen = false;
  // The condition itself does the pressing: each time the driver tests it, all of South's visible
  // cards are pressed. The flag stays set once the bidding has ended, which proves that presses
  // also fell in the remarks before the standings.
  ASSERT_TRUE(Until([&] {
    biddingOverSeen = biddingOverSeen || State().IsBiddingOver();
    for (int slot = 0; slot < PITCH_HAND_SIZE; ++slot)
      if (Hand(0, slot)->IsShown()) RightPress(Hand(0, slot));
    return Standings().IsShown();
  }));
  EXPECT_TRUE(biddingOverSeen);
  EXPECT_TRUE(State().AllPassed());
  EXPECT_EQ(State().GetHandSize(0), PITCH_HAND_SIZE) << "no card left the hand";
  EXPECT_EQ(State().GetPlayerCardPlayed(0), EMPTY_CARD);
  EXPECT_EQ(State().GetTrump(), 0) << "no trump named";
}

// Save stands on wherever the flow rests (South's lead, a computer's turn
// in the middle of a trick), off while a move is shown and during a
// replay, and back on once the replay is over.
TEST_F(PitchTableTest, SaveStandsOnWhereTheGameRestsAndComesBackAfterAReplay) {
  // The room runs at speed 3, not at the fixture's usual 0, so the deal lasts long enough to be
  // caught half done.
  ASSERT_NE(Open(kSpadesDeal, 3), nullptr);
  kivMenuItem* save = m_poRoom->FindMenuItem(COMMAND_SAVE, 0);
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(Until([this] { return m_poRoom->IsScriptBusy(); }));
  // The menu item is brought up to date by a frame, so one is run before each reading of it.
  m_oDriver.Frames(1);
  EXPECT_FALSE(save->IsEnabled()) << "a deal half dealt is never saved";
  BidAndWaitForLead(2);
  m_oDriver.Frames(1);
  EXPECT_TRUE(save->IsEnabled()) << "at South's lead";
  RightPress(Hand(0, 0));
  // A card lies in the trick and the script is idle: South's move has been shown and the next
  // computer has not yet moved.
  ASSERT_TRUE(Until([this] { return State().GetPlayerCardPlayed(0) != EMPTY_CARD && !m_poRoom->IsScriptBusy(); }));
  m_oDriver.Frames(1);
  EXPECT_TRUE(save->IsEnabled()) << "between the cards of a trick";
  // The replay flag is set by hand, so this checks that the flag by itself turns Save off while
  // nothing is moving.
  m_poRoom->GetGame()->Hooks().SetReplaying(true);
  m_oDriver.Frames(1);
  EXPECT_FALSE(save->IsEnabled()) << "during a replay";
  m_poRoom->GetGame()->Hooks().SetReplaying(false);
  ASSERT_TRUE(Until([this] { return !m_poRoom->IsScriptBusy(); }));
  m_oDriver.Frames(1);
  EXPECT_TRUE(save->IsEnabled()) << "after the replay";
}

TEST_F(PitchTableTest, ASaveRestoresTheSameStepAndADamagedOneIsRefused) {
  ASSERT_NE(Open(), nullptr);
  BidAndWaitForLead(2);
  std::vector<uint8_t> saved(static_cast<size_t>(m_poRoom->GetSaveStateSize()));
  // The saved block is two records of 384 bytes, the live hand and the hand as dealt, which is why
  // the damage below is tried at 9 and at 384 + 9.
  ASSERT_EQ(saved.size(), 768u);
  m_poRoom->SaveState(saved.data());
  // The hash is taken at the moment of saving, so restoring after a card has been played must
  // bring back exactly this value.
  const uint64_t hash = GameDriver::StateHash();
  RightPress(Hand(0, 0));
  ASSERT_TRUE(Until([this] { return State().GetHandSize(0) == 5; }));
  m_poRoom->RestoreState(saved.data());
  EXPECT_EQ(GameDriver::StateHash(), hash);
  ASSERT_TRUE(Until([this] { return SouthToPlay(); }));
  EXPECT_EQ(State().GetHandSize(0), 6);

  SavedGame game;
  game.state.assign(saved.begin(), saved.end());
  EXPECT_TRUE(m_poRoom->IsSavedGameSound(game));
  for (size_t at : {size_t(9), size_t(384 + 9)}) {  // a dealer of 9, live or as dealt
    // Each round damages a fresh copy, so the second one tests the dealt record alone and can't be
    // refused for the first one's damage. Seats run from 0 to 3, so a dealer of 9 is out of range.
    std::vector<uint8_t> damaged = saved;
    damaged[at] = 9;
    game.state.assign(damaged.begin(), damaged.end());
    EXPECT_FALSE(m_poRoom->IsSavedGameSound(game)) << at;
    const size_t boxes = host::Headless().ShownBoxes().size();
    m_poRoom->RestoreState(damaged.data());
    EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1) << "the player is told";
    EXPECT_EQ(GameDriver::StateHash(), hash) << "and nothing changes";
  }
}

TEST_F(PitchTableTest, TheWinningScoreAsksForARestartOnlyAfterTheFirstBid) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Until([this] { return Bid().IsShown(); }));
  // Opens the options page, picks a winning score, asks whether that needs a restart and closes
  // without applying. The stored score therefore stays 11, and each call compares its choice with
  // the same setting.
  auto restarts = [this](int choice) {
    m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
    SettingsDialog* dialog = g_poSettingsDialog;
    EXPECT_NE(dialog, nullptr);
    // An ASSERT macro can't be used in a lambda that returns a value, so a missing dialog is
    // reported with EXPECT and the lambda leaves before using it.
    if (!dialog) return false;
    dialog->SetRadioSelection(3, choice);
    const bool restart = m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID);
    m_poRoom->CloseSettingsDialog();
    return restart;
  };
  EXPECT_FALSE(restarts(2)) << "before South's first bid";
  EXPECT_FALSE(m_poRoom->OptionRestartsGame(7));
  BidAndWaitForLead(2);
  EXPECT_TRUE(restarts(2));
  EXPECT_FALSE(restarts(1)) << "11 is the winning score already";
  EXPECT_TRUE(m_poRoom->OptionRestartsGame(7));
  EXPECT_FALSE(m_poRoom->OptionRestartsGame(4)) << "the skill never restarts";
}

TEST_F(PitchTableTest, TheOptionsPageStoresTheChoicesAndTheStatisticsShowTheShare) {
  ASSERT_NE(Open(), nullptr);
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  SettingsDialog* dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetRadioSelection(1), 1) << "the hand reversed by default";
  EXPECT_EQ(dialog->GetRadioSelection(2), 1);
  EXPECT_EQ(dialog->GetRadioSelection(3), 1);
  // Each choice differs from its default, so a page that stored nothing would be noticed. Choice 0
  // in the first group stores a sort option of 1, choice 2 in the second a skill of 3, and choice
  // 0 in the third a score of 7.
  dialog->SetRadioSelection(1, 0);
  dialog->SetRadioSelection(2, 2);
  dialog->SetRadioSelection(3, 0);
  m_poRoom->ApplySettingsPage(dialog, SettingsDialog::FIRST_GAME_ID);
  m_poRoom->CloseSettingsDialog();
  PitchSettings stored;
  GameSettingsBlock* block = m_poShell->GetUser()->GetGameSettings(PITCH_GAME_INDEX);
  ASSERT_TRUE(ReadGameSettingsRecord(block, PITCH_SETTINGS_SIZE, stored));
  EXPECT_EQ(stored.sortOption, 1);
  EXPECT_EQ(stored.skill, 3);
  EXPECT_EQ(stored.winningScore, 7);

  stored.gamesPlayed = 3;
  stored.gamesWon = 1;
  stored.smudgesBid = 2;
  // The figures must be in the player's record before the dialog opens, since it is filled from
  // there. One win in three games then reads as 33.33%.
  WriteGameSettingsRecord(stored, block, PITCH_SETTINGS_SIZE);
  ASSERT_TRUE(m_poShell->GetUser()->Save());
  m_poRoom->OpenStatisticsDialog();
  StatisticsDialog* statistics = g_poStatisticsDialog;
  ASSERT_NE(statistics, nullptr);
  auto text = [statistics](int id) -> std::string {
    kivText* t = statistics->GetText(id);
    // A missing text gives a readable word, so a wrong id fails the comparison instead of crashing
    // the test.
    return t ? t->GetText() : "(none)";
  };
  EXPECT_EQ(text(2), "3");
  EXPECT_EQ(text(4), "1 (33.33%)");
  EXPECT_EQ(text(6), "2");
  EXPECT_EQ(text(8), "0");
  statistics->ClearStatisticsDisplay(PITCH_GAME_INDEX);
  // With no games played there is no share to work out, so the cell shows a plain 0 without a
  // percentage.
  EXPECT_EQ(text(4), "0");
  EXPECT_EQ(text(6), "0");
}

TEST_F(PitchTableTest, TheGettingStartedColumnHoldsTwoTips) {
  // Open closes the getting-started dialog before it returns the room, so the helper begins with
  // the dialog closed.
  gettingstartedtest::ExpectTips(Open(), {"SID_PITCH_GETTINGSTARTED1_WIN", "SID_PITCH_GETTINGSTARTED2_WIN"});
}

}  // namespace

