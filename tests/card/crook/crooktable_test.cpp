// The Crook table in the real card-games shell with the program's own data:
// the descriptor and its variations, the rows and hands of the table, the
// person's clicks and buttons, a round played to its standings, saved games
// and the seats.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Card/cardtext.h"
#include "Card/crook/crookai.h"
#include "Card/crook/crookgame.h"
#include "Card/crook/crookstate.h"
#include "Card/crook/room/crookplayerdisplay.h"
#include "Card/crook/room/crookroom.h"
#include "Card/crook/room/crookroominterface.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"
#include "shell/gamesaver.h"
#include "shell/roommenus.h"
#include "shell/settingsdialog.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/plaque.h"
#include "shell/player.h"
#include "shell/winanimation.h"
#include "tests/card/cardtabletesting.h"
#include "tests/support/cardnotation.h"
#include "tests/card/gettingstartedtesting.h"

namespace {

TEST(CrookDescriptor, NamesSeatsMenusRewardsAndStoresTheVariationChosen) {
  CrookRoomInterface game;
  EXPECT_EQ(game.GetGameId(), 3130000);
  EXPECT_STREQ(game.GetShortName(), "crook");
  EXPECT_EQ(game.GetSizeOfGameSettings(), 16);
  EXPECT_EQ(game.GetDefaultNumPlayers(), 2);
  EXPECT_EQ(game.GetMaxPlayers(), 4);
  PlayerCounts counts;
  game.GetPlayerCounts(counts, 0);
  EXPECT_EQ(counts.maxHumans, 1);
  EXPECT_EQ(counts.maxComputers, 3);
  EXPECT_EQ(game.GetGamesMenuItem()[0].subMenu, 3130000);
  EXPECT_EQ(game.GetMenuDefinitions()[0].menuId, 3130000);
  EXPECT_EQ(game.GetMenuItems()[1].commandId, 3130002);
  EXPECT_EQ(game.GetRewardDivisor(0), 1);
  EXPECT_EQ(game.GetNumRewardTriggers(), 8);
  struct Case {
    int trigger, amount;
  } cases[] = {{273, 143}, {274, 74}, {277, 228}, {279, 327}, {280, 36}, {281, 0}};
  for (const Case& c : cases) EXPECT_EQ(game.GetRewardValue(c.trigger), c.amount) << c.trigger;
}

TEST(CrookLayout, TheTableRowCentresAFewCardsAndSqueezesMany) {
  EXPECT_EQ(CrookGetTableX(0, 1), 360);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(CrookGetTableX(i, 5), 200 + 80 * i) << i;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(CrookGetTableX(i, 10), 20 + 76 * i) << i;
}

class CrookTableTest : public cardtabletest::CardTableWorld {
 protected:
  CrookRoom* Open(int speed = 0, int players = 2, int variation = CROOK_QUICK_PLAY, bool winAnimation = false) {
    m_poRoom = OpenTable<CrookRoom>(CROOK_GAME_INDEX, new CrookRoomInterface, CROOK_GAME_ID, "", speed, winAnimation);
    if (!m_poRoom) return nullptr;
    Player* user = m_poShell->GetUser();
    user->GetSettings().m_aNumPlayers[CROOK_GAME_INDEX] = static_cast<uint8_t>(players);
    // Entered again with the seats and the variation asked for.
    m_oDriver.Seed(7);
    m_poShell->GoToGame(CROOK_GAME_INDEX, variation, false);
    m_oDriver.Frame();
    m_poRoom = dynamic_cast<CrookRoom*>(g_poCurRoom);
    if (m_poRoom) m_poRoom->CloseGettingStartedDialog();
    return m_poRoom;
  }
  CrookState& State() { return *m_poRoom->GetState(); }
  CrookGame& Game() { return *m_poRoom->GetGame(); }
  CrookDisplay& Table() { return *m_poRoom->GetDisplay(); }
  bool SouthsTurn() {
    return !m_poRoom->IsScriptBusy() && State().GetGameState() == CROOK_GS_PICK_A_CARD && State().GetCurrentSeat() == 0;
  }
  bool UntilSouthsTurn(int maxFrames = 3000) {
    return m_oDriver.RunUntil([this] { return SouthsTurn(); }, maxFrames);
  }
  // South plays as the computer would, one step at a time, until the
  // condition holds.
  template <typename Condition>
  bool PlayUntil(Condition done, int maxFrames = 20000) {
    CrookAI south(State(), Game());
    return m_oDriver.RunUntil(
        [&] {
          if (done()) return true;
          if (SouthsTurn()) south.Play();
          return false;
        },
        maxFrames);
  }
  bool PlayUntilStandings() {
    return PlayUntil([this] { return Table().IsStandingsOpen(); });
  }
  // The round played out: every hand and the stock empty, the seats'
  // scores as given.
  void RoundPlayedOut(const std::vector<int>& scores, int variation) {
    CrookStateData& live = State().live;
    for (size_t seat = 0; seat < scores.size(); ++seat) {
      std::fill(std::begin(live.seats[seat].hand), std::end(live.seats[seat].hand), EMPTY_CARD);
      live.seats[seat].score = scores[seat];
    }
    std::fill(std::begin(live.stock), std::end(live.stock), EMPTY_CARD);
    live.variation = variation;
  }
  std::vector<uint8_t> Saved() {
    std::vector<uint8_t> bytes(CrookStateData::SIZE);
    m_poRoom->SaveState(bytes.data());
    return bytes;
  }

  CrookRoom* m_poRoom = nullptr;
};

TEST_F(CrookTableTest, SouthsHandRunsAlongTheBottomTheTableAcrossAndAClickRaisesACard) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilSouthsTurn());
  EXPECT_EQ(State().live.variation, CROOK_QUICK_PLAY);
  for (int i = 0; i < CROOK_HAND_SIZE; ++i) {
    CrookCardDisplay* card = Table().FindCard(0, i);
    ASSERT_NE(card, nullptr) << i;
    EXPECT_EQ(card->GetX(), 368 + 20 * i);
    EXPECT_EQ(card->GetY(), 420);
    EXPECT_FALSE(card->IsFaceDown());
    EXPECT_EQ(card->GetCard(), State().live.seats[0].hand[i]);
  }
  // North's hand, face down, from the top, left of North's figure and its
  // plaque so that all are seen.
  ASSERT_NE(Table().FindCard(1, 0), nullptr);
  EXPECT_TRUE(Table().FindCard(1, 0)->IsFaceDown());
  EXPECT_EQ(Table().FindCard(1, 0)->GetY(), 25);
  Character* north = m_poShell->GetCharacter(1);
  ASSERT_NE(north, nullptr);
  ASSERT_NE(north->GetPlaque(), nullptr);
  const int clear = std::min(north->GetX(), north->GetPlaque()->GetX());
  for (int i = 0; i < State().CountHandCards(1); ++i) {
    CrookCardDisplay* card = Table().FindCard(1, i);
    ASSERT_NE(card, nullptr) << i;
    EXPECT_LE(card->GetX() + card->GetWidth(), clear) << i;
  }
  const int count = State().CountTableCards();
  for (int i = 0; i < count; ++i) {
    ASSERT_NE(Table().FindCard(-1, i), nullptr) << i;
    EXPECT_EQ(Table().FindCard(-1, i)->GetX(), CrookGetTableX(i, count));
    EXPECT_EQ(Table().FindCard(-1, i)->GetY(), CROOK_TABLE_Y);
  }
  EXPECT_EQ(Table().GetStock()->GetVisibleCount() > 0, State().CountStockCards() > 0);
  for (int id : {CROOK_BUTTON_MATCH, CROOK_BUTTON_BUILD, CROOK_BUTTON_DISCARD})
    EXPECT_FALSE(Table().GetButton(id)->IsEnabled()) << "nothing picked: " << id;
  m_oDriver.ClickFeature(Table().FindCard(0, 0), 5, 30);
  EXPECT_EQ(State().live.selectedHandCard, 0);
  EXPECT_EQ(Table().FindCard(0, 0)->GetY(), 410);
  EXPECT_EQ(Table().GetButton(CROOK_BUTTON_DISCARD)->IsEnabled(), State().CanDiscard());
  EXPECT_EQ(Table().GetButton(CROOK_BUTTON_BUILD)->IsEnabled(), State().CanBuild());
  EXPECT_FALSE(Table().GetButton(CROOK_BUTTON_MATCH)->IsEnabled()) << "no table card picked";
  // The Match button's move, refused, buzzes and changes nothing.
  const size_t mark = Mark();
  Table().OnButton(CROOK_BUTTON_MATCH);
  EXPECT_EQ(SoundsSince(mark, CROOK_SOUND_REFUSED), 1);
  EXPECT_EQ(State().GetCurrentSeat(), 0);
}

// A quick second click on a table card reaches the table as a double click:
// the left press marked double, then the same press again as a right one.
TEST_F(CrookTableTest, AQuickSecondClickOnATableCardPutsItBackDown) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilSouthsTurn());
  ASSERT_GT(State().CountTableCards(), 0);
  // A table card South can match, so the table's cards may be picked.
  State().live.table[0] = State().live.seats[0].hand[0];
  Table().Show();
  m_oDriver.ClickFeature(Table().FindCard(0, 0), 5, 30);
  CrookCardDisplay* card = Table().FindCard(-1, 0);
  ASSERT_NE(card, nullptr);
  const int x = card->GetX() + 10, y = card->GetY() + 40;
  m_oDriver.ClickAt(x, y);
  ASSERT_EQ(State().live.tableSelected[0], 1);
  for (auto [type, modifiers] : {std::pair{EVT_MOUSE_DOWN, MOD_LEFT_BUTTON | MOD_DOUBLE_CLICK},
                                 std::pair{EVT_MOUSE_UP, MOD_LEFT_BUTTON | MOD_DOUBLE_CLICK},
                                 std::pair{EVT_MOUSE_DOWN, MOD_RIGHT_BUTTON | MOD_DOUBLE_CLICK},
                                 std::pair{EVT_MOUSE_UP, MOD_RIGHT_BUTTON | MOD_DOUBLE_CLICK}})
    SendAtWindowPoint(KIVshell, type, x, y, modifiers, 0);
  EXPECT_EQ(State().live.tableSelected[0], 0);
  EXPECT_EQ(Table().FindCard(-1, 0)->GetY(), CROOK_TABLE_Y);
  // A right click alone picks it, as a left one does.
  SendAtWindowPoint(KIVshell, EVT_MOUSE_DOWN, x, y, MOD_RIGHT_BUTTON, 0);
  SendAtWindowPoint(KIVshell, EVT_MOUSE_UP, x, y, MOD_RIGHT_BUTTON, 0);
  EXPECT_EQ(State().live.tableSelected[0], 1);
}

TEST_F(CrookTableTest, WestsHiddenHandRunsDownFromEightyInStepsOfEight) {
  // Three seats: the second sits at West (and the third at East). West
  // plays first, so the hand is caught as the deal leaves it.
  ASSERT_NE(Open(0, 3), nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return State().GetGameState() == CROOK_GS_PICK_A_CARD; }, 3000));
  ASSERT_EQ(State().live.numPlayers, 3);
  ASSERT_EQ(State().GetTablePosition(1), 1);
  ASSERT_EQ(State().CountHandCards(1), 4);
  ASSERT_LT(State().live.selectedHandCard, 0);
  for (int i = 0; i < 4; ++i) {
    CrookCardDisplay* card = Table().FindCard(1, i);
    ASSERT_NE(card, nullptr) << i;
    EXPECT_EQ(card->GetX(), 140);
    EXPECT_EQ(card->GetY(), 80 + 8 * i);
    EXPECT_TRUE(card->IsFaceDown());
    EXPECT_EQ(card->GetSide(), 1);
  }
}

TEST_F(CrookTableTest, TheDealGoesCardByCardAndFliesOnlyAboveSpeedFour) {
  for (int speed : {4, 5}) {
    ASSERT_NE(Open(speed), nullptr);
    const size_t mark = Mark();
    ASSERT_TRUE(m_oDriver.RunUntil([this] { return m_poRoom->IsScriptBusy(); }, 600)) << speed;
    // Partway through the deal the hands fill one card at a time.
    ASSERT_TRUE(m_oDriver.RunUntil(
        [this] { return State().CountHandCards(0) + State().CountHandCards(1) == 3; }, 3000))
        << speed;
    ASSERT_TRUE(UntilSouthsTurn()) << speed;
    EXPECT_EQ(State().CountHandCards(0), 4);
    EXPECT_EQ(SoundsSince(mark, CROOK_SOUND_DEALT), speed > 4 ? 8 : 0) << "a card flown to each place: " << speed;
  }
}

// The refills too fill the hands one card at a time whatever the speed; a
// card flies to each (with its sound) only above speed four.
TEST_F(CrookTableTest, TheRefillsGoCardByCardAndFlyOnlyAboveSpeedFour) {
  for (int speed : {4, 5}) {
    ASSERT_NE(Open(speed), nullptr);
    ASSERT_TRUE(UntilSouthsTurn()) << speed;
    const int stock = State().CountStockCards();
    ASSERT_EQ(stock, 28);
    const size_t mark = Mark();
    ASSERT_TRUE(PlayUntil([&] {
      return State().CountStockCards() == stock - 3 && State().CountHandCards(0) + State().CountHandCards(1) == 3;
    })) << speed;
    ASSERT_TRUE(PlayUntil([this] { return SouthsTurn() && State().CountHandCards(0) == 4; })) << speed;
    EXPECT_EQ(State().CountStockCards(), stock - 8) << speed;
    EXPECT_EQ(SoundsSince(mark, CROOK_SOUND_DEALT), speed > 4 ? 8 : 0) << speed;
  }
}

// Only the person's turn enables a button, and only for a move it allows.
TEST_F(CrookTableTest, TheButtonsAnswerOnlyThePersonsTurn) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilSouthsTurn());
  State().live.table[0] = State().live.seats[0].hand[0];
  Game().SelectHandCard(0);
  Game().ToggleTableCard(0);
  Table().Show();
  ASSERT_TRUE(State().IsCaptureValid());
  EXPECT_TRUE(Table().GetButton(CROOK_BUTTON_MATCH)->IsEnabled());
  // The same pick on North's turn: every button off, and a press refused
  // without a sound.
  State().live.currentSeat = 1;
  Table().Show();
  for (int id : {CROOK_BUTTON_MATCH, CROOK_BUTTON_BUILD, CROOK_BUTTON_DISCARD})
    EXPECT_FALSE(Table().GetButton(id)->IsEnabled()) << id;
  const size_t mark = Mark();
  const int tableCards = State().CountTableCards();
  Table().OnButton(CROOK_BUTTON_MATCH);
  EXPECT_EQ(SoundsSince(mark, CROOK_SOUND_REFUSED), 0);
  EXPECT_EQ(State().CountTableCards(), tableCards);
}

// A build on the table shows as one: the cards laid into it peek out under
// its top card, and a badge on the top card says what it is made of and
// whose it is; a click on any of its cards picks the whole build.
TEST_F(CrookTableTest, ABuildShowsItsCardsAndItsBuilder) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilSouthsTurn());
  CrookStateData& live = State().live;
  cardtest::Fill(live.seats[0].hand, CROOK_HAND_SIZE, "2H 6S 9C 10C");
  std::fill(std::begin(live.table), std::end(live.table), EMPTY_CARD);
  cardtest::Fill(live.table, CROOK_DECK_SIZE, "4C 7D");
  State().SortHands();
  Table().Show();
  Game().SelectHandCard(State().live.seats[0].hand[0] == cardtest::Card("2H") ? 0 : 1);
  Game().ToggleTableCard(0);
  ASSERT_TRUE(State().CanBuild()) << "2 on 4 makes 6, and South holds a six";
  Table().OnButton(CROOK_BUTTON_BUILD);
  Table().Show();
  EXPECT_EQ(live.table[0], MakeCard(6, CLUBS));
  CrookCardDisplay* top = Table().FindCard(-1, 0);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetCard(), MakeCard(6, CLUBS));
  std::vector<CardCode> under;
  for (int i = 0; i < CROOK_POOL_SIZE; ++i)
    if (CrookCardDisplay* card = Table().GetPoolCard(i);
        card && card->IsShown() && card->GetOwner() == -1 && card->GetIndex() == 0 && card != top) {
      EXPECT_GT(card->GetY(), top->GetY()) << "peeks out under the top card";
      EXPECT_LT(card->GetPriority(), top->GetPriority());
      under.push_back(card->GetCard());
    }
  EXPECT_EQ(under.size(), 2u);
  EXPECT_NE(std::find(under.begin(), under.end(), cardtest::Card("4C")), under.end());
  EXPECT_NE(std::find(under.begin(), under.end(), cardtest::Card("2H")), under.end());
  kivText* badge = Table().GetBuildBadge(0);
  ASSERT_NE(badge, nullptr);
  const std::string words = badge->GetText();
  EXPECT_NE(words.find(GetString("SID_CROOK_BUILD_TAG")), std::string::npos) << words;
  EXPECT_NE(words.find("4 + 2"), std::string::npos) << words;
  EXPECT_NE(words.find(m_poShell->GetPlayerName(0)), std::string::npos) << words;
  EXPECT_LE(badge->GetWrappedHeight(), badge->GetHeight()) << words;
  EXPECT_GE(badge->GetX(), top->GetX());
  EXPECT_LE(badge->GetX() + badge->GetWidth(), top->GetX() + top->GetWidth());
  EXPECT_EQ(Table().GetBuildBadge(1), nullptr) << "the 7 is no build";
  // Restored from a saved record the build keeps its value and size.
  Game().RestoreState(live);
  Table().Show();
  ASSERT_NE(Table().GetBuildBadge(0), nullptr);
  EXPECT_NE(std::string(Table().GetBuildBadge(0)->GetText()).find("2"), std::string::npos);
}

// A press on a move button the picks leave unlit says why beside the
// buttons, with the refusal's sound, and changes nothing; the next pick
// takes the words away, and so does time.
TEST_F(CrookTableTest, AnUnlitButtonSaysWhyItsMoveIsNotAllowed) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilSouthsTurn());
  CrookStateData& live = State().live;
  cardtest::Fill(live.seats[0].hand, CROOK_HAND_SIZE, "5H 8S 9C 10C");
  std::fill(std::begin(live.table), std::end(live.table), EMPTY_CARD);
  cardtest::Fill(live.table, CROOK_DECK_SIZE, "2C 4D 7S");
  State().SortHands();
  Table().Show();
  kivButton* match = Table().GetButton(CROOK_BUTTON_MATCH);
  const auto press = [&](kivButton* button) {
    m_oDriver.SendAt(EVT_MOUSE_DOWN, button->GetX() + 20, button->GetY() + 10);
    m_oDriver.SendAt(EVT_MOUSE_UP, button->GetX() + 20, button->GetY() + 10);
  };
  struct Case {
    const char* pick;
    std::vector<int> slots;
    const char* key;
  } cases[] = {{nullptr, {}, "SID_CROOK_REFUSED_PICK_CARD"},
               {"5H", {}, "SID_CROOK_REFUSED_PICK_TABLE"},
               {"5H", {0, 2}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key ? c.key : "a sum that is not the card's");
    Game().SelectHandCard(c.pick ? 0 : -1);
    for (int slot = 0; slot < CROOK_DECK_SIZE; ++slot) live.tableSelected[slot] = 0;
    for (int slot : c.slots) live.tableSelected[slot] = 1;
    Table().Show();
    ASSERT_FALSE(match->IsEnabled());
    const size_t mark = Mark();
    const uint64_t before = m_oDriver.StateHash();
    press(match);
    kivText* notice = Table().GetRefusalNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsShown());
    const std::string expected =
        c.key ? GetString(c.key) : FillTextFields(GetString("SID_CROOK_REFUSED_SUM_FORMAT"), {"9", "5"});
    EXPECT_EQ(notice->GetText(), expected);
    EXPECT_LE(notice->GetWrappedHeight(), notice->GetHeight());
    EXPECT_EQ(SoundsSince(mark, CROOK_SOUND_REFUSED), 1) << "the game's own refusal";
    EXPECT_EQ(m_oDriver.StateHash(), before) << "nothing changes";
  }
  // A new pick takes the words away; left alone they go after four seconds.
  m_oDriver.ClickFeature(Table().FindCard(0, 1), 5, 30);
  EXPECT_FALSE(Table().GetRefusalNotice()->IsShown());
  press(match);
  ASSERT_TRUE(Table().GetRefusalNotice()->IsShown());
  m_oDriver.Frames(250);
  EXPECT_FALSE(Table().GetRefusalNotice()->IsShown());
}

// Crook keeps no options of its own: Game Settings is left out, and the
// dialog opens on the players, whose page puts the seats on the sides of the
// table they take: the person and West left, North and East right.
TEST_F(CrookTableTest, TheSettingsOpenOnThePlayersSeatedByTheirSides) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(m_poRoom->HasNoGameSettings());
  kivMenuItem* item = m_poRoom->FindMenuItem(COMMAND_GAME_SETTINGS, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->IsEnabled());
  kivPoint cells[8] = {};
  m_poRoom->GetSeatPositions(cells);
  EXPECT_LT(cells[0].x, 200);
  EXPECT_LT(cells[1].x, 200) << "West's cell on the left";
  EXPECT_GT(cells[2].x, 200);
  EXPECT_GT(cells[3].x, 200) << "East's cell on the right";
  m_poRoom->OpenSettingsDialog(3, false);
  m_oDriver.Frame();
  ASSERT_NE(g_poSettingsDialog, nullptr);
  EXPECT_TRUE(g_poSettingsDialog->GetPlayersTab()->IsChecked()) << "the players, not an empty page";
  m_poRoom->CloseSettingsDialog();
}

// In a tournament each plaque keeps the seat's running score in view.
// The seat to play wears the turn marker on its plaque, and only it.
TEST_F(CrookTableTest, TheTurnMarkerStandsOnThePlaqueOfTheSeatToPlay) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilSouthsTurn());
  auto marked = [&](int seat) {
    return m_poShell->GetCharacter(seat)->GetPlaque()->HasTag(CardRoom::TURN_MARKER_VIEW);
  };
  Table().Show();
  EXPECT_TRUE(marked(0));
  EXPECT_FALSE(marked(1));
  State().live.currentSeat = 1;
  Table().Show();
  EXPECT_FALSE(marked(0));
  EXPECT_TRUE(marked(1));
  State().live.gameState = CROOK_GS_STANDINGS;
  Table().Show();
  EXPECT_FALSE(marked(0));
  EXPECT_FALSE(marked(1));
}

TEST_F(CrookTableTest, ATournamentsPlaquesShowTheRunningScores) {
  ASSERT_NE(Open(0, 2, CROOK_TOURNAMENT), nullptr);
  ASSERT_TRUE(UntilSouthsTurn());
  State().live.seats[1].score = 57;
  Table().Show();
  Plaque* plaque = m_poShell->GetCharacter(1)->GetPlaque();
  ASSERT_NE(plaque, nullptr);
  const std::string line = plaque->GetScoreText()->GetText();
  EXPECT_EQ(line, State().GetPlaqueText(1));
  EXPECT_NE(line.find("57"), std::string::npos) << line;
}

TEST_F(CrookTableTest, AQuickPlayRoundEndsAtTheStandingsAndTheirOkStartsANewGame) {
  ASSERT_NE(Open(), nullptr);
  const int games = State().live.gameCount;
  ASSERT_TRUE(PlayUntilStandings());
  ASSERT_TRUE(State().IsGameOver());
  CrookStandingsDialog* standings = Table().GetStandings();
  EXPECT_STREQ(standings->GetText(101)->GetText(), State().GetStatusText());
  for (int seat = 0; seat < 2; ++seat) {
    EXPECT_STREQ(standings->GetText(102 + seat)->GetText(), m_poShell->GetPlayerName(seat)) << seat;
    EXPECT_EQ(std::stoi(standings->GetText(110 + seat)->GetText()), State().live.seats[seat].score) << seat;
  }
  EXPECT_STREQ(standings->GetText(104)->GetText(), "");
  EXPECT_EQ(standings->GetMarker()->IsHidden(), State().IsTie());
  CrookSettings stored;
  ASSERT_TRUE(ReadGameSettingsRecord(m_poShell->GetUser()->GetGameSettings(CROOK_GAME_INDEX), CROOK_SETTINGS_SIZE,
                                     stored));
  EXPECT_EQ(stored.gamesPlayed, 1);
  // Nothing goes on under the standings.
  m_oDriver.Frames(60);
  EXPECT_EQ(State().live.gameCount, games);
  standings->ButtonClicked(CROOK_STANDINGS_OK);
  ASSERT_TRUE(UntilSouthsTurn() || m_oDriver.RunUntil([this] { return State().GetGameState() == 1; }, 600));
  EXPECT_EQ(State().live.gameCount, games + 1);
  EXPECT_EQ(State().live.seats[0].score, 0);
}

// The standings list the seats in their order and mark a sole winner once
// the game is over, with a crown beside the score that covers none: never
// after a tournament's earlier rounds, nor on a tie.
TEST_F(CrookTableTest, TheStandingsListTheSeatsInOrderAndMarkOnlyAGamesSoleWinner) {
  struct Case {
    int variation;
    std::vector<int> scores;
    int marked;  // the winner's row, -1 none
  } cases[] = {
      {CROOK_TOURNAMENT, {40, 70, 20}, -1},
      {CROOK_TOURNAMENT, {40, 104, 20}, 1},
      {CROOK_QUICK_PLAY, {12, 9, 15}, 2},
      {CROOK_QUICK_PLAY, {15, 9, 15}, -1},
  };
  ASSERT_NE(Open(0, 3), nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return State().GetGameState() == CROOK_GS_PICK_A_CARD; }, 3000));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variation << " " << c.scores[1]);
    RoundPlayedOut(c.scores, c.variation);
    State().live.gameState = CROOK_GS_ROUND_SCORED;
    Table().ShowStandings(false);
    CrookStandingsDialog* standings = Table().GetStandings();
    for (int seat = 0; seat < 3; ++seat) {
      EXPECT_STREQ(standings->GetText(102 + seat)->GetText(), m_poShell->GetPlayerName(seat)) << seat;
      EXPECT_EQ(std::stoi(standings->GetText(110 + seat)->GetText()), c.scores[seat]) << seat;
    }
    EXPECT_STREQ(standings->GetText(105)->GetText(), "");
    EXPECT_EQ(standings->GetMarker()->IsHidden(), c.marked < 0);
    if (c.marked >= 0) {
      EXPECT_EQ(standings->GetMarker()->GetY(), 63 + 30 * c.marked);
      // Beside the winner's score, over none of the scores' boxes.
      const IntRect& crown = standings->GetMarker()->GetRect();
      for (int seat = 0; seat < 3; ++seat) {
        const IntRect& score = standings->GetText(110 + seat)->GetRect();
        EXPECT_TRUE(crown.right <= score.left || crown.left >= score.right || crown.bottom <= score.top ||
                    crown.top >= score.bottom)
            << "the crown over seat " << seat << "'s score";
      }
      EXPECT_LE(crown.right, standings->GetVisibleWidth());
    }
    standings->ButtonClicked(CROOK_STANDINGS_OK);
    EXPECT_FALSE(Table().IsStandingsOpen());
    EXPECT_EQ(State().GetGameState(), CROOK_GS_ROUND_SCORED) << "an OK without the flow steps nothing";
  }
}

// At a game's end the person who won alone is celebrated first; the
// standings wait until the celebration is over. Nobody else is celebrated.
TEST_F(CrookTableTest, APersonsSoleWinIsCelebratedBeforeTheStandings) {
  struct Case {
    std::vector<int> scores;  // before the most-cards bonus, which changes no winner here
    bool celebrated;
  } cases[] = {{{30, 5}, true}, {{5, 30}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scores[0]);
    ASSERT_NE(Open(0, 2, CROOK_QUICK_PLAY, true), nullptr);
    ASSERT_TRUE(UntilSouthsTurn());
    RoundPlayedOut(c.scores, CROOK_QUICK_PLAY);
    m_poRoom->CueTurn(0);
    bool celebrating = false;
    ASSERT_TRUE(m_oDriver.RunUntil(
        [&] {
          WinAnimation* animation = m_poRoom->GetWinAnimation();
          if (animation && animation->IsPlaying()) {
            celebrating = true;
            EXPECT_FALSE(Table().IsStandingsOpen());
          }
          return Table().IsStandingsOpen();
        },
        6000));
    EXPECT_EQ(celebrating, c.celebrated);
    EXPECT_STREQ(Table().GetStandings()->GetText(101)->GetText(), State().GetStatusText());
  }
}

TEST_F(CrookTableTest, ASaveMidRoundRestoresTheSamePositionAndADamagedOneIsRefused) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilSouthsTurn());
  const std::vector<uint8_t> saved = Saved();
  const uint64_t hash = GameDriver::StateHash();
  ASSERT_TRUE(PlayUntilStandings());
  m_poRoom->RestoreState(saved.data());
  EXPECT_EQ(GameDriver::StateHash(), hash);
  EXPECT_FALSE(Table().IsStandingsOpen());
  ASSERT_TRUE(UntilSouthsTurn());
  EXPECT_EQ(Saved(), saved);

  SavedGame game;
  game.state.assign(saved.begin(), saved.end());
  EXPECT_TRUE(m_poRoom->IsSavedGameSound(game));
  std::vector<uint8_t> damaged = saved;
  damaged[16] = 0x7F;  // the seat count: no table has that many
  game.state.assign(damaged.begin(), damaged.end());
  EXPECT_FALSE(m_poRoom->IsSavedGameSound(game));
  const size_t boxes = host::Headless().ShownBoxes().size();
  m_poRoom->RestoreState(damaged.data());
  ASSERT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(host::Headless().ShownBoxes().back().text, GetString("SID_SHELL_RESTOREDAMAGED"));
  EXPECT_EQ(Saved(), saved);
}

TEST_F(CrookTableTest, TheSubmenusTournamentItemStartsATournamentAndStoresTheChoice) {
  ASSERT_NE(Open(), nullptr);
  RoomInterface* descriptor = m_poShell->GetRoomInterface(CROOK_GAME_INDEX);
  ASSERT_TRUE(descriptor->HandleMenuCommand(CROOK_MENU_TOURNAMENT, CROOK_GAME_ID));
  m_oDriver.Frame();
  m_poRoom = dynamic_cast<CrookRoom*>(g_poCurRoom);
  ASSERT_NE(m_poRoom, nullptr);
  EXPECT_EQ(State().live.variation, CROOK_TOURNAMENT);
  CrookSettings stored;
  ASSERT_TRUE(ReadGameSettingsRecord(m_poShell->GetUser()->GetGameSettings(CROOK_GAME_INDEX), CROOK_SETTINGS_SIZE,
                                     stored));
  EXPECT_EQ(stored.variation, CROOK_TOURNAMENT);
}

// The Games menu offers the variation not being played, whatever the
// profile's block holds (a new profile's holds none).
TEST_F(CrookTableTest, TheGamesMenuDisablesTheVariationOnTheTable) {
  ASSERT_NE(Open(), nullptr);
  CrookSettings none;
  none.variation = 0;
  ASSERT_TRUE(WriteGameSettingsRecord(none, m_poShell->GetUser()->GetGameSettings(CROOK_GAME_INDEX), CROOK_SETTINGS_SIZE));
  m_poRoom->UpdateGameMenu();
  kivMenuItem* quick = m_poRoom->FindMenuItem(CROOK_MENU_QUICK_PLAY, 0);
  kivMenuItem* tournament = m_poRoom->FindMenuItem(CROOK_MENU_TOURNAMENT, 0);
  ASSERT_NE(quick, nullptr);
  ASSERT_NE(tournament, nullptr);
  EXPECT_EQ(State().live.variation, CROOK_QUICK_PLAY);
  EXPECT_FALSE(quick->IsEnabled());
  EXPECT_TRUE(tournament->IsEnabled());
}

// The Games menu is built while the room starts, before its game exists:
// the variation chosen on the way in (the main screen's tile sends the
// submenu's command) must still be the one it disables, also once a round
// has been played and the next game dealt.
TEST_F(CrookTableTest, TheGamesMenuOffersTheOtherVariationAfterARoundChosenOnTheWayIn) {
  struct Case {
    int command;
    bool quickEnabled, tournamentEnabled;
  } cases[] = {{CROOK_MENU_QUICK_PLAY, false, true}, {CROOK_MENU_TOURNAMENT, true, false}};
  for (const Case& c : cases) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(m_poShell->GetRoomInterface(CROOK_GAME_INDEX)->HandleMenuCommand(c.command, CROOK_GAME_ID));
    m_oDriver.Frame();
    m_poRoom = dynamic_cast<CrookRoom*>(g_poCurRoom);
    ASSERT_NE(m_poRoom, nullptr);
    m_poRoom->CloseGettingStartedDialog();
    ASSERT_TRUE(PlayUntilStandings()) << c.command;
    Table().GetStandings()->ButtonClicked(CROOK_STANDINGS_OK);
    m_oDriver.Frames(5);
    kivMenuItem* quick = m_poRoom->FindMenuItem(CROOK_MENU_QUICK_PLAY, 0);
    kivMenuItem* tournament = m_poRoom->FindMenuItem(CROOK_MENU_TOURNAMENT, 0);
    ASSERT_NE(quick, nullptr);
    ASSERT_NE(tournament, nullptr);
    EXPECT_EQ(quick->IsEnabled(), c.quickEnabled) << c.command;
    EXPECT_EQ(tournament->IsEnabled(), c.tournamentEnabled) << c.command;
  }
}

TEST_F(CrookTableTest, TheVariationDialogsEscapeClosesItWithoutStartingAGame) {
  ASSERT_NE(Open(), nullptr);
  const int games = State().live.gameCount;
  RoomInterface* descriptor = m_poShell->GetRoomInterface(CROOK_GAME_INDEX);
  EXPECT_TRUE(descriptor->LaunchesItself());
  ASSERT_NE(crookVariationDialog, nullptr);
  EXPECT_FALSE(crookVariationDialog->IsHidden());
  m_oDriver.SendAt(EVT_KEY_PRESS, 0, 0, 27);
  ASSERT_TRUE(m_oDriver.RunUntil([] { return crookVariationDialog == nullptr; }, 60));
  m_oDriver.Frames(5);
  EXPECT_EQ(dynamic_cast<CrookRoom*>(g_poCurRoom), m_poRoom);
  EXPECT_EQ(State().live.gameCount, games);
}

TEST_F(CrookTableTest, AChangedSeatStartsANewGame) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilSouthsTurn());
  const int games = State().live.gameCount;
  m_poRoom->OnSeatsChanged(true, -1);
  EXPECT_EQ(State().live.gameCount, games + 1);
  m_poRoom->OnSeatsChanged(false, -1);
  EXPECT_EQ(State().live.gameCount, games + 1);
}

TEST_F(CrookTableTest, TheGettingStartedColumnTellsHowToPlay) {
  gettingstartedtest::ExpectTips(Open(), {"SID_CROOK_GETTINGSTARTED1_WIN", "SID_CROOK_GETTINGSTARTED2_WIN"});
}

}  // namespace
