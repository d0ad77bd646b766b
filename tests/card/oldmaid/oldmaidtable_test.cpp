// The Old Maid table in the real card-games shell with the program's own
// data: the descriptor, the layout of the seats, the person's clicks on the
// card pictures and the tutorial switch, the animations on the test clock,
// whole games at speed 0 and with flying cards, saved games, the options
// page and the getting-started column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "Card/oldmaid/oldmaidgame.h"
#include "Card/oldmaid/oldmaidstate.h"
#include "Card/oldmaid/room/oldmaiddisplay.h"
#include "Card/oldmaid/room/oldmaidroom.h"
#include "Card/oldmaid/room/oldmaidroominterface.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivtext.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "shell/statisticsdialog.h"
#include "tests/card/gettingstartedtesting.h"
#include "tests/card/cardtabletesting.h"

namespace {

using namespace shelltest;

// A short deal: South (first, as the dealer is East) holds the cats' pair;
// the troll starts with East.
const char* const kShortDeal =
    "OldMaidSouthHand=Cat1 Cat2 Dog1\r\nOldMaidWestHand=Cow1 Dog2\r\nOldMaidNorthHand=Cow2 Pig1\r\n"
    "OldMaidEastHand=Pig2 Troll1\r\nOldMaidDealer=3\r\n";

TEST(OldMaidDescriptor, NamesSeatsRewardsAndBlock) {
  OldMaidRoomInterface game;
  EXPECT_EQ(game.GetGameId(), 3105000);
  EXPECT_STREQ(game.GetShortName(), "oldmd");
  EXPECT_EQ(game.GetSizeOfGameSettings(), 12);
  PlayerCounts counts;
  game.GetPlayerCounts(counts, 0);
  EXPECT_EQ(counts.minPlayers, 4);
  EXPECT_EQ(counts.maxHumans, 1);
  EXPECT_EQ(counts.minComputers, 3);
  // No setting scales a reward.
  EXPECT_EQ(game.GetRewardValue(121), 200);
  EXPECT_EQ(game.GetRewardValue(124), 400);
  EXPECT_EQ(game.GetRewardValue(120), 0);
  EXPECT_EQ(game.GetNumRewardTriggers(), 7);
  RewardTrigger row;
  ASSERT_TRUE(game.GetRewardTrigger(125, row));
  EXPECT_EQ(row.percentages[0], 1);
  EXPECT_STREQ(row.nameSid, "SID_OLDMAID_REWARDS_TRIGGERNAME7");
  EXPECT_FALSE(game.GetRewardTrigger(128, row));
  EXPECT_FALSE(game.HandleMenuCommand(3105000, 1));
  EXPECT_EQ(game.GetKidsNumber(0, 0), 156);
  EXPECT_EQ(game.GetKidsTableRow(2), 327);
  EXPECT_EQ(game.GetKidsTableRow(3), 0);
}

TEST(OldMaidLayout, SeatsAndOrientations) {
  EXPECT_EQ(OldMaidGetSeatLayout(3).cardsX, 598);
  EXPECT_FALSE(OldMaidGetSeatLayout(1).horizontal);
  EXPECT_EQ(OldMaidOrientation(1, false), 3);
  EXPECT_EQ(OldMaidOrientation(1, true), 1);
  EXPECT_EQ(OldMaidOrientation(3, false), 1);
  EXPECT_EQ(OldMaidOrientation(0, true), 0);
}

class OldMaidTableTest : public cardtabletest::CardTableWorld {
 protected:
  OldMaidRoom* Open(const std::string& ini = "", int speed = 0, bool winAnimation = false) {
    m_poRoom = OpenTable<OldMaidRoom>(OLDMAID_GAME_INDEX, new OldMaidRoomInterface, OLDMAID_GAME_ID, ini, speed,
                                      winAnimation);
    return m_poRoom;
  }

  OldMaidState& State() { return *m_poRoom->GetState(); }
  OldMaidGame& Game() { return *m_poRoom->GetGame(); }
  OldMaidDisplay& Table() { return *m_poRoom->GetDisplay(); }
  OldMaidCardDisplay* Card(int seat, int slot) { return Table().GetPlayer(seat)->GetCard(slot); }
  bool Animating() { return m_poRoom->GetScript() && m_poRoom->GetScript()->GetChild(); }

  // Whether the person has a card to click (or the standings are up).
  bool PersonCanAct() {
    OldMaidState& state = State();
    if (Animating() || Game().IsBusy() || state.IsDealing()) return false;
    if (state.IsGameOver()) return Table().GetStandings()->IsShown();
    if (!state.IsCurrentPlayerHuman()) return false;
    int first = -1, second = -1;
    if ((state.IsPairMatchingPhase() || state.HasDrawnThisTurn()) && state.FindPair(first, second)) return true;
    return !state.IsPairMatchingPhase() && !state.HasDrawnThisTurn() && state.GetHandSize(state.GetNeighbour()) > 0;
  }
  bool UntilPersonActs(int maxFrames = 6000) { return m_oDriver.RunUntil([this] { return PersonCanAct(); }, maxFrames); }

  // A mouse press on the picture, as the pointer gives it.
  static kivEvent PressOn(kivFeature* feature) {
    kivEvent event;
    event.m_nType = EVT_MOUSE_DOWN;
    event.m_nModifiers = MOD_LEFT_BUTTON;
    event.m_nX = feature->GetX() + 5;
    event.m_nY = feature->GetY() + 5;
    return event;
  }
  static void Click(kivFeature* feature) {
    kivEvent event = PressOn(feature);
    if (feature->WantsEvent(event)) feature->LeftMouseDown(event);
  }
  static bool TakesClick(kivFeature* feature) {
    kivEvent event = PressOn(feature);
    return feature->WantsEvent(event);
  }

  bool Logged(size_t mark, const std::string& line) {
    return host::Headless().DebugText().find(line, mark) != std::string::npos;
  }

  // The person's move as a player makes it: both cards of the first pair,
  // or a card of the neighbour's.
  void PersonActs() {
    OldMaidState& state = State();
    int first = -1, second = -1;
    if ((state.IsPairMatchingPhase() || state.HasDrawnThisTurn()) && state.FindPair(first, second)) {
      Click(Card(0, second));
      Click(Card(0, first));
    } else {
      Click(Card(state.GetNeighbour(), 0));
    }
  }

  // Plays to the standings, checking after every step that the hands hold
  // the cards they should.
  void PlayToTheEnd() {
    for (int move = 0; move < 200 && !State().IsGameOver(); ++move) {
      ASSERT_TRUE(UntilPersonActs()) << "move " << move;
      ASSERT_TRUE(State().IsValid());
      ASSERT_EQ(State().GetTotalCards() % 2, 1) << "pairs leave whole";
      if (State().IsGameOver()) break;
      PersonActs();
      m_oDriver.Frame();
    }
    ASSERT_TRUE(UntilPersonActs());
  }

  OldMaidRoom* m_poRoom = nullptr;
};

TEST_F(OldMaidTableTest, TheLayoutCentresHandsAndHidesTheComputers) {
  ASSERT_NE(Open(kShortDeal), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_EQ(State().GetCurrentPlayer(), 0);
  // South: three cards face up, centred by the ten missing.
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_TRUE(Card(0, slot)->IsShown());
    EXPECT_FALSE(Card(0, slot)->IsFaceDown());
    EXPECT_EQ(Card(0, slot)->GetX(), 235 + 10 * 9 + slot * 25);
    EXPECT_EQ(Card(0, slot)->GetY(), 418);
  }
  EXPECT_FALSE(Card(0, 3)->IsShown());
  // West runs down 15 apart, face down, turned.
  EXPECT_EQ(Card(1, 0)->GetY(), 180 + 11 * 5);
  EXPECT_EQ(Card(1, 1)->GetY(), 180 + 11 * 5 + 15);
  EXPECT_TRUE(Card(1, 0)->IsFaceDown());
  EXPECT_EQ(Card(1, 0)->GetView(), OLDMAID_BACK_VIEW);
  EXPECT_EQ(Card(1, 0)->GetCel(), 3);
  // East runs up from its first card.
  EXPECT_EQ(Card(3, 1)->GetY(), 370 - 11 * 5 - 15);
  // The cats show the first animal picture.
  EXPECT_EQ(Card(0, 0)->GetView(), OLDMAID_FACES_VIEW);
  EXPECT_EQ(Card(0, 0)->GetCel(), 0);
}

TEST_F(OldMaidTableTest, ShowAllHandsSpreadsTheSidesAndShowsEveryCard) {
  ASSERT_NE(Open(std::string(kShortDeal) + "ShowAllHands=1\r\n"), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  EXPECT_EQ(Card(1, 1)->GetY() - Card(1, 0)->GetY(), 20);
  EXPECT_FALSE(Card(1, 0)->IsFaceDown());
  EXPECT_EQ(Card(3, 1)->GetView(), OLDMAID_TROLL_VIEW);
}

TEST_F(OldMaidTableTest, ClicksSelectRemovePairsAndTakeCards) {
  ASSERT_NE(Open(kShortDeal), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  // In tutorial mode the dog, which has no partner, does nothing at all.
  size_t mark = Mark();
  Click(Card(0, 2));
  EXPECT_EQ(State().GetSelected(), -1);
  EXPECT_EQ(SoundsSince(mark, OLDMAID_SOUND_REFUSED), 0);
  EXPECT_FALSE(m_poRoom->IsGameOver()) << "touched";
  // Without it the selection moves from animal to animal.
  Click(Table().GetSwitch());
  EXPECT_FALSE(Game().IsTutorialModeOn());
  const int row = Card(0, 1)->GetY();
  Click(Card(0, 0));
  EXPECT_EQ(State().GetSelected(), 0);
  EXPECT_TRUE(Card(0, 0)->IsHighlighted());
  // The chosen card stands raised out of the hand, its frame with it.
  EXPECT_EQ(Card(0, 0)->GetY(), row - OLDMAID_CHOSEN_LIFT);
  EXPECT_EQ(Card(0, 0)->GetHighlight()->GetY(), Card(0, 0)->GetY());
  EXPECT_EQ(Card(0, 1)->GetY(), row);
  Click(Card(0, 2));
  EXPECT_EQ(State().GetSelected(), 2);
  EXPECT_FALSE(Card(0, 0)->IsHighlighted());
  EXPECT_EQ(Card(0, 0)->GetY(), row) << "back in the hand";
  EXPECT_EQ(Card(0, 2)->GetY(), row - OLDMAID_CHOSEN_LIFT);
  // Clicked again, the chosen card goes back unchosen.
  Click(Card(0, 2));
  EXPECT_EQ(State().GetSelected(), -1);
  EXPECT_EQ(Card(0, 2)->GetY(), row);
  Click(Card(0, 2));
  // A card of West's is no card to click now.
  mark = Mark();
  Click(Card(1, 0));
  EXPECT_EQ(SoundsSince(mark, OLDMAID_SOUND_REFUSED), 1);
  // The second cat, then the first: the pair goes, lower slot first.
  Click(Card(0, 2));
  Click(Card(0, 1));
  Click(Card(0, 0));
  EXPECT_TRUE(Game().IsBusy());
  // Clicks while it flies reach no card.
  EXPECT_FALSE(TakesClick(Card(0, 2)));
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return !Game().IsBusy(); }));
  EXPECT_EQ(State().GetHandSize(0), 1);
  EXPECT_EQ(State().GetCard(0, 0), MakeCard(3, 1));
  // South's draw: a click on East's card takes one of East's two.
  ASSERT_TRUE(UntilPersonActs());
  ASSERT_EQ(State().GetCurrentPlayer(), 0);
  ASSERT_FALSE(State().IsPairMatchingPhase());
  Click(Card(3, 1));
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return !Game().IsBusy(); }));
  EXPECT_TRUE(State().HasDrawnThisTurn());
  EXPECT_EQ(State().GetHandSize(0), 2);
  EXPECT_EQ(State().GetHandSize(3), 1);
}

TEST_F(OldMaidTableTest, TheSwitchTurnsTheTutorialOverSavesAndClearsASelection) {
  ASSERT_NE(Open(kShortDeal), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  OldMaidTutorialSwitch* button = Table().GetSwitch();
  EXPECT_EQ(button->GetCel(), 0);
  Click(button);
  EXPECT_EQ(button->GetCel(), 1);
  OldMaidSettings stored;
  ASSERT_TRUE(ReadGameSettingsRecord(m_poShell->GetUser()->GetGameSettings(OLDMAID_GAME_INDEX),
                                     OLDMAID_SETTINGS_SIZE, stored));
  EXPECT_EQ(stored.tutorialMode, 0);
  Click(Card(0, 2));
  ASSERT_EQ(State().GetSelected(), 2);
  Click(button);
  EXPECT_TRUE(Game().IsTutorialModeOn());
  EXPECT_EQ(State().GetSelected(), -1);
  EXPECT_FALSE(Card(0, 2)->IsHighlighted());
}

TEST_F(OldMaidTableTest, AtSpeedZeroTheDealPlacesACardEveryTwoDoitsWithoutAFlight) {
  const size_t mark = Mark();
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return State().GetTotalCards() > 0; }));
  int frames = 0;
  while (State().IsDealing() && frames < 200) {
    m_oDriver.Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 80, 2);
  EXPECT_EQ(State().GetTotalCards(), 41);
  EXPECT_EQ(SoundsSince(mark, 4001), 1);
  // The dealer is South, so West's eleven cards go first and South gets ten.
  EXPECT_EQ(SoundsSince(mark, 4002), 10);
}

TEST_F(OldMaidTableTest, ClicksDuringTheDealDoNothingAndTheDealPlacesEveryCard) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return State().GetHandSize(0) >= 4; }));
  ASSERT_TRUE(State().IsDealing());
  // As when the person moves first: his face-up cards lie there mid-deal.
  State().SetCurrentPlayer(0);
  const size_t mark = Mark();
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_FALSE(TakesClick(Card(0, slot)));
    Table().ClickCard(0, slot);
  }
  EXPECT_EQ(State().GetSelected(), -1);
  EXPECT_FALSE(Logged(mark, "Removing pair"));
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return !State().IsDealing(); }));
  int held = 0;
  for (int seat = 0; seat < 4; ++seat) held += State().GetHandSize(seat);
  EXPECT_EQ(held, 41);
}

TEST_F(OldMaidTableTest, WithoutTheWinAnimationAPairSimplyVanishes) {
  ASSERT_NE(Open(kShortDeal, 0, false), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  Click(Card(0, 0));
  Click(Card(0, 1));
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Table().GetPuff(0)->IsShown() || !Game().IsBusy(); }));
  EXPECT_EQ(State().GetHandSize(0), 1);
}

TEST_F(OldMaidTableTest, WithTheWinAnimationPuffsPlayAndTheCardsFadeFor64Doits) {
  ASSERT_NE(Open(kShortDeal, 0, true), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  Click(Card(0, 0));
  Click(Card(0, 1));
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Table().GetPuff(0)->IsShown() || !Game().IsBusy(); }));
  ASSERT_TRUE(Table().GetPuff(0)->IsShown());
  EXPECT_TRUE(Table().GetPuff(1)->IsShown());
  int frames = 0;
  while (Card(0, 0)->IsShown() && frames < 100) {
    m_oDriver.Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 64, 3);
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return !Game().IsBusy(); }));
  EXPECT_EQ(State().GetHandSize(0), 1);
  EXPECT_FALSE(Table().GetPuff(0)->IsShown());
}

TEST_F(OldMaidTableTest, AWholeGameEndsWithTheTrollAndTheStandingsDealAgain) {
  ASSERT_NE(Open(kShortDeal), nullptr);
  const size_t mark = Mark();
  PlayToTheEnd();
  ASSERT_TRUE(State().IsGameOver());
  const int loser = State().GetLoser();
  ASSERT_GE(loser, 0);
  // The lone troll lies out of its hand's line, turned back at a side seat.
  const OldMaidSeatLayout layout = OldMaidGetSeatLayout(loser);
  OldMaidCardDisplay* troll = Card(loser, 0);
  EXPECT_EQ(troll->GetView(), OLDMAID_TROLL_VIEW);
  if (loser == 1) {
    EXPECT_EQ(troll->GetX(), layout.cardsX + 30);
  }
  if (loser == 1 || loser == 3) {
    EXPECT_EQ(troll->GetCel(), loser);
  }
  // The loser's change took 255 ticks; the game's last pair was not remarked.
  EXPECT_TRUE(Logged(mark, "SUMMARY: HANDS:"));
  kivText* line = Table().GetStandings()->GetText(101);
  ASSERT_NE(line, nullptr);
  EXPECT_NE(std::string(line->GetText()).find(m_poShell->GetPlayerName(loser)), std::string::npos);
  const int games = State().GetGameCount();
  Table().GetStandings()->ButtonClicked(OLDMAID_STANDINGS_OK);
  ASSERT_TRUE(m_oDriver.RunUntil([this, games] { return State().GetGameCount() == games + 1; }));
}

TEST_F(OldMaidTableTest, TheTrollChangeTakes255Ticks) {
  ASSERT_NE(Open(kShortDeal), nullptr);
  auto trollRunning = [this] {
    kivScript* script = m_poRoom->GetScript();
    kivScript* handDone = script ? script->GetChild() : nullptr;
    return handDone && dynamic_cast<OldMaidHandDoneScript*>(handDone) && handDone->GetChild();
  };
  for (int frame = 0; frame < 20000 && !trollRunning(); ++frame) {
    if (PersonCanAct()) PersonActs();
    m_oDriver.Frame();
  }
  ASSERT_TRUE(trollRunning());
  const int start = KIVshell->GetGameTicks();
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return !trollRunning(); }, 400));
  EXPECT_NEAR(KIVshell->GetGameTicks() - start, 255, 3);
  EXPECT_FALSE(m_poRoom->SuppressComments());
}

TEST_F(OldMaidTableTest, ATakenCardShowsOnlyWhenThePersonTakesOrGivesIt) {
  ASSERT_NE(Open(kShortDeal), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  // North takes from West: the card travels face down.
  State().SetCurrentPlayer(2);
  { OldMaidPickCardScript between(0, 1); }
  EXPECT_TRUE(Card(1, 0)->IsFaceDown());
  // South takes from East: the picture clicked shows the card really taken.
  State().SetCurrentPlayer(0);
  { OldMaidPickCardScript taken(0, 1); }
  EXPECT_FALSE(Card(3, 0)->IsFaceDown());
  EXPECT_EQ(Card(3, 0)->GetCard(), State().GetCard(3, 1));
}

TEST_F(OldMaidTableTest, TheGamesLastPairIsNotRemarkedOn) {
  ASSERT_NE(Open(kShortDeal), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  OldMaidStateData& data = State().data;
  data.turnCount = 7;  // a drawing turn
  for (auto& seat : data.seats)
    for (CardCode& card : seat.cards) card = EMPTY_CARD;
  // South holds a pair and a dog; North the troll: five cards, a pair found.
  data.seats[0].cards[0] = MakeCard(1, 1);
  data.seats[0].cards[1] = MakeCard(1, 2);
  data.seats[0].cards[2] = MakeCard(3, 1);
  data.seats[2].cards[0] = OLDMAID_TROLL;
  data.seats[3].cards[0] = MakeCard(3, 2);
  EXPECT_EQ(Table().PairChatEvent(), OLDMAID_CHAT_PAIR_FOUND);
  // Three cards left: the pair ends the game, and nobody remarks on it.
  data.seats[0].cards[2] = EMPTY_CARD;
  data.seats[3].cards[0] = EMPTY_CARD;
  data.seats[0].cards[2] = OLDMAID_TROLL;
  data.seats[2].cards[0] = EMPTY_CARD;
  ASSERT_EQ(State().GetTotalCards(), 3);
  EXPECT_EQ(Table().PairChatEvent(), -1);
}

TEST_F(OldMaidTableTest, NewGameStopsARunningAnimation) {
  ASSERT_NE(Open(kShortDeal), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  Click(Card(0, 0));
  Click(Card(0, 1));
  ASSERT_TRUE(Animating());
  m_poRoom->NewGame(true);
  EXPECT_FALSE(Animating());
  EXPECT_FALSE(Game().IsBusy());
  EXPECT_TRUE(State().IsDealing());
}

TEST_F(OldMaidTableTest, AWholeGameAtSpeedZero) {
  ASSERT_NE(Open("", 0, true), nullptr);
  PlayToTheEnd();
  EXPECT_EQ(State().GetTotalCards(), 1);
}

TEST_F(OldMaidTableTest, AWholeGameWithFlyingCards) {
  ASSERT_NE(Open("", 5, true), nullptr);
  PlayToTheEnd();
  EXPECT_EQ(State().GetTotalCards(), 1);
}

TEST_F(OldMaidTableTest, SaveAndRestoreMidTurnAndADamagedSaveIsNotListed) {
  ASSERT_NE(Open(kShortDeal), nullptr);
  ASSERT_TRUE(UntilPersonActs());
  std::vector<uint8_t> saved(static_cast<size_t>(m_poRoom->GetSaveStateSize()));
  m_poRoom->SaveState(saved.data());
  const uint64_t hash = GameDriver::StateHash();
  Click(Card(0, 0));
  Click(Card(0, 1));
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return !Game().IsBusy(); }));
  m_poRoom->RestoreState(saved.data());
  EXPECT_EQ(GameDriver::StateHash(), hash);
  ASSERT_TRUE(UntilPersonActs());
  EXPECT_EQ(State().GetHandSize(0), 3);
  SavedGame game;
  game.state.assign(saved.begin(), saved.end());
  EXPECT_TRUE(m_poRoom->IsSavedGameSound(game));
  game.state[14] = 9;  // a current player of 9
  EXPECT_FALSE(m_poRoom->IsSavedGameSound(game));
}

TEST_F(OldMaidTableTest, TheOptionsPageAndTheStatistics) {
  ASSERT_NE(Open(), nullptr);
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  SettingsDialog* dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsChecked(2));
  dialog->GetCheckBox(SettingsDialog::GetControlId(2, -1))->Uncheck();
  m_poRoom->ApplySettingsPage(dialog, SettingsDialog::FIRST_GAME_ID);
  m_poRoom->CloseSettingsDialog();
  OldMaidSettings stored;
  ASSERT_TRUE(ReadGameSettingsRecord(m_poShell->GetUser()->GetGameSettings(OLDMAID_GAME_INDEX),
                                     OLDMAID_SETTINGS_SIZE, stored));
  EXPECT_EQ(stored.tutorialMode, 0);
  EXPECT_EQ(Table().GetSwitch()->GetCel(), 1) << "the switch shows the same option";

  stored.gamesPlayed = 5;
  stored.gamesTrolled = 2;
  WriteGameSettingsRecord(stored, m_poShell->GetUser()->GetGameSettings(OLDMAID_GAME_INDEX), OLDMAID_SETTINGS_SIZE);
  ASSERT_TRUE(m_poShell->GetUser()->Save());
  m_poRoom->OpenStatisticsDialog();
  StatisticsDialog* statistics = g_poStatisticsDialog;
  ASSERT_NE(statistics, nullptr);
  auto text = [statistics](int id) -> std::string {
    kivText* t = statistics->GetText(id);
    return t ? t->GetText() : "(none)";
  };
  EXPECT_EQ(text(3), "Games Trolled:");
  EXPECT_EQ(text(2), "5");
  EXPECT_EQ(text(4), "2");
  statistics->ClearStatisticsDisplay(OLDMAID_GAME_INDEX);
  EXPECT_EQ(text(2), "0");
  EXPECT_EQ(text(4), "0");
}

TEST_F(OldMaidTableTest, TheGettingStartedColumnHoldsFourTips) {
  gettingstartedtest::ExpectTips(Open(), {"SID_OLDMAID_GETTINGSTARTED1_WIN", "SID_OLDMAID_GETTINGSTARTED2_WIN",
                                          "SID_OLDMAID_GETTINGSTARTED3_WIN", "SID_OLDMAID_GETTINGSTARTED4_WIN"});
}

}  // namespace
