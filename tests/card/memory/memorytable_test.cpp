// The Memory Match table in the real card-games shell with the program's own
// data: the descriptor (seats by variant, rewards, statistics), the room
// script's timing on the test clock, whole boards turned by clicks on the
// cards, the timer, the standings, saved games (a damaged one refused and
// not listed), a new game before and after the first card, the options page
// and the getting-started column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/plaque.h"
#include "shell/character.h"
#include "Card/memory/memorystate.h"
#include "Card/memory/room/memcard.h"
#include "Card/memory/room/memgame.h"
#include "Card/memory/room/memroom.h"
#include "Card/memory/room/memroominterface.h"
#include "Card/memory/room/memscripts.h"
#include "Card/memory/room/memstandings.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "shell/statisticsdialog.h"
#include "tests/card/cardtabletesting.h"
#include "tests/card/gettingstartedtesting.h"

namespace {

// The reward value is a base number scaled by percentages for grid and difficulty, and a
// percentage for the pairs option joins in only with two players. Fractions are cut off: 50 x 50%
// x 75% is 18.75 and gives 18.
TEST(MemoryDescriptor, SeatsFollowTheVariantAndRewardsTheOptions) {
  MemoryMatchRoomInterface game;
  EXPECT_EQ(game.GetGameId(), 3113000);
  EXPECT_STREQ(game.GetShortName(), "mem");
  EXPECT_EQ(game.GetSizeOfGameSettings(), 40);
  EXPECT_EQ(game.GetNumRewardTriggers(), 11);
  // The variant is itself the number of people: minimum and maximum are equal, so variant 2 cannot
  // start with one person, and no computer player can fill the other seat.
  for (int variant : {1, 2}) {
    PlayerCounts counts;
    game.GetPlayerCounts(counts, variant);
    EXPECT_EQ(counts.minPlayers, variant);
    EXPECT_EQ(counts.maxHumans, variant);
    EXPECT_EQ(counts.maxComputers, 0);
  }
  struct Case {
    int trigger, grid, difficulty, pairs, players, value;
  };
  const Case cases[] = {
      {112, 2, 3, 0, 1, 75},    // 50 x 100% x 150%
      {112, 0, 0, 0, 1, 18},    // 50 x 50% x 75%, truncated
      {110, 1, 1, 2, 2, 350},   // 100 x 100% x 350%
      {110, 1, 1, 2, 1, 100},   // the pairs count only with two players
      {114, 9, -4, 0, 1, 2100}, // a damaged block's numbers brought into range: 6 x 6, easy
      {121, 0, 1, 0, 1, 0},     // not a Memory Match trigger
  };
  // The trigger is printed on a failure, but 110 and 112 each stand in two rows, so the actual
  // value in the message is needed to tell which row failed.
  for (const Case& c : cases)
    EXPECT_EQ(MemoryRewardValue(c.trigger, c.grid, c.difficulty, c.pairs, c.players), c.value) << c.trigger;
}

// Tests drive the table by calling the room and the cards directly and let time pass only through
// the driver's frames. The usual order is Open, then UntilReady, and only then Game, State or a
// click, because those helpers dereference the room and its game without a check.
class MemoryTableTest : public cardtabletest::CardTableWorld {
 protected:
  // The exact tick counts in the tests rest on the defaults, speed 0 and no animation. A higher
  // speed setting lengthens waits such as the one after a miss.
  MemoryRoom* Open(int speed = 0, bool animation = false) {
    m_poRoom = OpenTable<MemoryRoom>(MEMORY_GAME_INDEX, new MemoryMatchRoomInterface, MEMORY_GAME_ID, "", speed,
                                     animation);
    return m_poRoom;
  }
  // The second person sits down and a new two-player game begins.
  void SeatSecondPerson() {
    // Needs an open room. The player count is stored before NewGame because the new game is the
    // one that must come up with two seats. It returns without waiting, so the caller still has to
    // run frames until the board is laid.
    m_poShell->GetPlayer(1)->Init(1, PLAYER_PORTRAIT);
    m_poShell->GetUser()->GetSettings().m_aNumPlayers[MEMORY_GAME_INDEX] = 2;
    m_poRoom->NewGame(true);
  }
  // Reads the whole settings record, changes three fields and writes it back, so colour,
  // statistics and the rest of the block survive. The callers start a new game afterwards to play
  // with the new options. A failed ASSERT leaves only this helper, not the test that called it.
  void SetOptions(int grid, int difficulty, int peek) {
    GameSettingsBlock* block = m_poShell->GetUser()->GetGameSettings(MEMORY_GAME_INDEX);
    MemorySettings settings;
    ASSERT_TRUE(ReadGameSettingsRecord(block, MEMORY_SETTINGS_SIZE, settings));
    settings.gridSize = grid;
    settings.deckDifficulty = difficulty;
    settings.peek = static_cast<uint8_t>(peek);
    WriteGameSettingsRecord(settings, block, MEMORY_SETTINGS_SIZE);
  }
  // Reads the user's block afresh on each call, so a test sees what the game has really written to
  // the profile and not a copy taken earlier.
  MemorySettings Stored() {
    MemorySettings settings;
    ReadGameSettingsRecord(m_poShell->GetUser()->GetGameSettings(MEMORY_GAME_INDEX), MEMORY_SETTINGS_SIZE, settings);
    return settings;
  }

  // Valid only once the room has made its game, which happens some frames after Open; before that
  // GetGame gives null.
  MemoryGame& Game() { return *m_poRoom->GetGame(); }
  MemoryState& State() { return Game().State(); }
  int Ticks() { return KIVshell->GetGameTicks(); }
  // The peek screen and the blackout curtain run as child scripts of the room script, so a child
  // means that one of these shows is still playing.
  bool Animating() { return m_poRoom->GetScript() && m_poRoom->GetScript()->GetChild(); }
  // The order of the tests matters: GetGame is checked first because Game() dereferences it. A
  // game that is not busy can still be under a peek screen or curtain, hence the third condition.
  bool Ready() { return m_poRoom->GetGame() && !Game().IsBusy() && !Animating(); }
  // Gives false when the frame limit runs out, so callers wrap it in ASSERT_TRUE; going on with a
  // busy table would make the next press be refused.
  bool UntilReady(int frames = 3000) { return m_oDriver.RunUntil([this] { return Ready(); }, frames); }
  bool StandingsShown() { return Game().GetStandings() && Game().GetStandings()->IsShown(); }

  // A left press on the card, as the pointer gives it; whether it was taken.
  static bool Press(MemoryCard* card, int type = EVT_MOUSE_DOWN) {
    // The event goes straight to the card's own handler and not through the shell's search for
    // what lies under the pointer. The point is 5 pixels inside the card's corner, so it hits
    // wherever the card was laid.
    kivEvent event;
    event.m_nType = type;
    event.m_nModifiers = MOD_LEFT_BUTTON;
    event.m_nX = card->GetX() + 5;
    event.m_nY = card->GetY() + 5;
    card->HandleEvent(event);
    return event.m_bClaimed;
  }
  // Takes a position in the deck, the index MemoryState uses too. GetCardAtCell takes a place on
  // the grid instead, and the two numbers must not be mixed.
  MemoryCard* Card(int position) { return Game().GetDeck()->GetCard(position); }
  // The first card on the board by position, and one that matches it (any
  // other card for a wild one), or -1 for a lone card.
  int FirstOnBoard() {
    for (int p = 0; p < State().GetCardCount(); ++p)
      if (State().IsOnBoard(p)) return p;
    return -1;
  }
  // The wild rule works one way only: a wild first card takes any other card, while an ordinary
  // first card is paired by equal id alone. The state is only read, so it can be asked before or
  // after the first card is turned.
  int PartnerOf(int first) {
    for (int p = 0; p < State().GetCardCount(); ++p)
      if (p != first && State().IsOnBoard(p) && (State().IsWild(first) || State().GetId(p) == State().GetId(first)))
        return p;
    return -1;
  }
  // Two cards on the board that do not match, or false.
  bool FindMiss(int& a, int& b) {
    // The outputs serve as loop counters, so they mean something only when the result is true.
    // After a failed search of 16 cards both stand at 16, which is no position at all. Wild cards
    // are skipped because they would not make a miss.
    for (a = 0; a < State().GetCardCount(); ++a)
      for (b = a + 1; b < State().GetCardCount(); ++b)
        if (State().IsOnBoard(a) && State().IsOnBoard(b) && !State().IsWild(a) && !State().IsWild(b) &&
            State().GetId(a) != State().GetId(b))
          return true;
    return false;
  }
  // One turn of a player with perfect memory.
  void MatchOnce() {
    // The partner is looked up after the first press. With a lone card left there is none, and the
    // single press is the whole turn. The ASSERTs end this helper only, so the caller has to wait
    // for the outcome itself.
    const int first = FirstOnBoard();
    ASSERT_GE(first, 0);
    ASSERT_TRUE(Press(Card(first)));
    const int second = PartnerOf(first);
    if (second >= 0) {
      ASSERT_TRUE(Press(Card(second)));
    }
  }
  // Needs at least two ordinary cards with different ids on the board, so it fits early in a board
  // and not at its last pair.
  void MissOnce() {
    int a = -1, b = -1;
    ASSERT_TRUE(FindMiss(a, b));
    ASSERT_TRUE(Press(Card(a)));
    ASSERT_TRUE(Press(Card(b)));
  }
  // Waits after a turn for the next click or the standings.
  bool UntilClickOrStandings() {
    // Waiting for Ready alone would not do at the last match, where the standings may come up
    // instead of another click. The game pointer is checked before StandingsShown, which
    // dereferences it.
    return m_oDriver.RunUntil([this] { return Ready() || (m_poRoom->GetGame() && StandingsShown()); }, 3000);
  }

  MemoryRoom* m_poRoom = nullptr;
};

TEST_F(MemoryTableTest, SoloBoardIsLaidOutAfterSeventyTicksAndTakesClicksThirtyLater) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return m_poRoom->GetGame() != nullptr; }, 100));
  // Ticks are counted from the frame in which the game first exists, so the time the room takes to
  // open does not enter the sums below.
  const int start = Ticks();
  EXPECT_TRUE(Game().IsBusy());
  // 10 + 60 ticks, and a doit for the timer's reset (a cue after 0 ticks
  // comes at the next doit, a tick later).
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Game().GetTable().Size() == 16; }, 200));
  EXPECT_EQ(Ticks() - start, 70 + 1);
  // 30 ticks, and a doit for the solo board's start.
  ASSERT_TRUE(UntilReady());
  // In all 102 ticks from the game's creation: 70 and 1 to the layout, then 30 and 1 to the first
  // click.
  EXPECT_EQ(Ticks() - start, 70 + 1 + 30 + 1);
  EXPECT_FALSE(m_poRoom->GetBanner()->IsShown());
  // The grid from (199, 77), 90 apart, every card face down.
  MemoryCard* topLeft = Game().GetCardAtCell(0);
  MemoryCard* last = Game().GetCardAtCell(15);
  EXPECT_EQ(topLeft->GetX(), 199);
  EXPECT_EQ(topLeft->GetY(), 77);
  // Cells run row by row, so cell 15 of a 4 x 4 board is column 3, row 3: x is 199 + 270 = 469 and
  // y is 77 + 270 = 347.
  EXPECT_EQ(last->GetX(), 199 + 3 * 90);
  EXPECT_EQ(last->GetY(), 77 + 3 * 90);
  for (int cell = 0; cell < 16; ++cell) EXPECT_FALSE(Game().GetCardAtCell(cell)->IsFaceUp()) << cell;
  EXPECT_EQ(m_poRoom->GetTimerTicks(), 0) << "no card turned yet";
}

TEST_F(MemoryTableTest, APressTurnsACardOnlyWhenTheGameTakesIt) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilReady());
  int a = -1, b = -1;
  ASSERT_TRUE(FindMiss(a, b));
  // The sound log is marked before the first press, so the refused presses are covered by the
  // count at the end as well.
  const size_t mark = Mark();
  EXPECT_FALSE(Press(Card(a), EVT_MOUSE_UP)) << "a release";
  EXPECT_FALSE(Press(Card(a), EVT_MOUSE_MOVE)) << "a move";
  EXPECT_FALSE(Card(a)->IsFaceUp());
  ASSERT_TRUE(Press(Card(a)));
  EXPECT_TRUE(Card(a)->IsFaceUp());
  EXPECT_FALSE(Press(Card(a))) << "already turned";
  ASSERT_TRUE(Press(Card(b)));
  EXPECT_TRUE(Game().IsBusy());
  // The card that matches the first one is still face down and is not the second card turned, so
  // only the busy game can be the reason for refusing it.
  const int other = PartnerOf(a);
  EXPECT_FALSE(Press(Card(other))) << "while the miss shows";
  // One sound for each of the two presses that were taken; the release, the move and the two
  // refused presses add none.
  EXPECT_EQ(SoundsSince(mark, 4016), 2);
  // The miss turns back after speed x 10 + 60 ticks, then the next click.
  ASSERT_TRUE(UntilReady());
  EXPECT_FALSE(Card(a)->IsFaceUp());
  EXPECT_FALSE(Card(b)->IsFaceUp());
  EXPECT_EQ(State().GetMisses(), 1);
}

TEST_F(MemoryTableTest, ASoloBoardPlayedOutShowsTheScoreSheetAndCountsTheGame) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilReady());
  // No frame runs between this reading and the first press in MissOnce, so it is the tick at which
  // the game's timer starts.
  const int firstCard = Ticks();
  MissOnce();
  ASSERT_TRUE(UntilReady());
  // Each turn takes cards off the board, so the loop ends with the standings. The wait after each
  // turn also keeps MatchOnce from pressing while the table is busy.
  while (!StandingsShown()) {
    MatchOnce();
    ASSERT_TRUE(UntilClickOrStandings());
  }
  // The timer ran from the first card of the game to its end (one tick
  // either way: within a frame the timer may step before or after the room
  // script).
  EXPECT_NEAR(m_poRoom->GetTimerTicks(), Ticks() - firstCard, 1);
  EXPECT_EQ(Game().GetTable().Size(), 0);
  MemoryStandingsDialog& sheet = *Game().GetStandings();
  EXPECT_EQ(std::string(sheet.TextOf(MemoryStandingsDialog::MATCH_FACTOR)), "4") << "4 x 4, medium";
  EXPECT_EQ(Stored().soloGames, 1);
  // Equal to this one game's score because the profile starts with no solo games; a second game
  // would make it a sum.
  EXPECT_EQ(Stored().soloTotalScore, State().GetSoloScore());
  // The matches after the miss made triplets, each lamp lit as it was made
  // and still lit beside the score sheet.
  ASSERT_GE(State().GetTriplets(), 2);
  const MemoryIndicator* lamps = Game().GetIndicator();
  ASSERT_NE(lamps, nullptr);
  EXPECT_EQ(lamps->GetLit(), State().GetTriplets());
  for (int i = 0; i < MemoryIndicator::LAMPS; ++i)
    EXPECT_EQ(lamps->GetLamp(i)->IsShown(), i < State().GetTriplets()) << "lamp " << i;
  // OK: a new game 30 ticks later.
  sheet.GetOkay()->Click();
  EXPECT_FALSE(sheet.IsShown());
  // The table is already empty after the last match, so the fresh game flag is what shows that the
  // new game has begun. UntilReady then covers the layout of its cards.
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Game().GetTable().Size() == 0 && Game().IsFreshGame(); }, 100));
  ASSERT_TRUE(UntilReady());
  EXPECT_EQ(Game().GetTable().Size(), 16);
}

TEST_F(MemoryTableTest, TheScoreSheetShowsFactorsRowsAndTime) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilReady());
  // A solo 6 x 6 brain-strain game with 18 matches, 12 misses, 2 triplets
  // over 75 seconds.
  MemorySavedGame record;
  // Saving the running game first gives a record with every field filled, so only the fields that
  // matter here need to be replaced.
  Game().SaveState(record);
  record.gridSize = 2;
  record.deckDifficulty = 3;
  for (int i = 0; i < MEM_LARGEST_GRID; ++i) {
    // Halving the index gives two neighbouring entries the same id: 0 and 1 get the first, 2 and 3
    // the next. With each card also marked off the board, this is a finished game.
    record.ids[i] = MEMORY_FIRST_PAIR_ID + i / 2;
    record.offBoard[i] = 1;
  }
  record.matches[0] = 18;
  record.misses = 12;
  record.triplets = 2;
  record.freshGame = 0;
  record.wildBoard = 0;
  record.wildPicture = 18;
  // The clock runs at 60 ticks a second, so 4500 ticks are 75 seconds and the sheet reads 1 min
  // 15.
  record.elapsedTicks = 75 * 60;
  // Checked apart from the restore, so that fields that do not fit together show up here and not
  // as a puzzling score further down.
  ASSERT_TRUE(record.IsValid());
  ASSERT_TRUE(Game().RestoreState(record));
  // EndGame follows directly with the timer stopped and no frame run, so the sheet shows exactly
  // the record's time.
  m_poRoom->StopTimer();
  Game().EndGame();
  MemoryStandingsDialog& sheet = *Game().GetStandings();
  EXPECT_EQ(std::string(sheet.TextOf(MemoryStandingsDialog::MATCH_FACTOR)), "20");
  EXPECT_EQ(std::string(sheet.TextOf(MemoryStandingsDialog::MISS_FACTOR)), "-10");
  EXPECT_EQ(std::string(sheet.TextOf(MemoryStandingsDialog::TRIPLET_FACTOR)), "30");
  // Each score row: label, count, x, factor, =, points; then the total.
  const int first = MemoryStandingsDialog::SOLO_FIRST + 5;
  EXPECT_EQ(std::string(sheet.TextOf(first + 5)), "360");
  EXPECT_EQ(std::string(sheet.TextOf(first + 11)), "60");
  EXPECT_EQ(std::string(sheet.TextOf(first + 17)), "-120");
  EXPECT_EQ(std::string(sheet.TextOf(first + 19)), "300");
  EXPECT_NE(std::string(sheet.TextOf(MemoryStandingsDialog::TIME)).find("1 min 15"), std::string::npos);
  EXPECT_EQ(Stored().soloHighScore, 300);
  // The lamps stand for the triplets after the restore.
  EXPECT_EQ(Game().GetIndicator()->GetLit(), 2);
}

TEST_F(MemoryTableTest, TwoPlayersWithoutPeekSeeTheStartersBannerForThreeSeconds) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilReady());
  // Grid 0 is 4 x 4, difficulty 1 is medium, and peek is off, so the banner comes up with no peek
  // screen before it. The options are written first because SeatSecondPerson starts the game that
  // uses them.
  SetOptions(0, 1, 0);
  SeatSecondPerson();
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Game().GetTable().Size() == 16; }, 200));
  const int laid = Ticks();
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return m_poRoom->GetBanner()->IsShown(); }, 100));
  EXPECT_EQ(Ticks() - laid, 30);
  const std::string name = m_poShell->GetPlayerName(State().GetCurrentPlayer());
  EXPECT_NE(std::string(m_poRoom->GetBanner()->GetText()->GetText()).find(name), std::string::npos);
  ASSERT_TRUE(UntilReady());
  // The banner stays for 180 ticks, three seconds at 60 a second, and clicks are taken only when
  // it has gone.
  EXPECT_EQ(Ticks() - laid, 30 + 180);
  EXPECT_FALSE(m_poRoom->GetBanner()->IsShown());
  // A miss passes the turn; a match keeps it.
  const int starter = State().GetCurrentPlayer();
  MissOnce();
  ASSERT_TRUE(UntilReady());
  EXPECT_EQ(State().GetCurrentPlayer(), 1 - starter);
  MatchOnce();
  ASSERT_TRUE(UntilReady());
  EXPECT_EQ(State().GetCurrentPlayer(), 1 - starter);
  EXPECT_EQ(State().GetMatches(1 - starter), 1);
}

TEST_F(MemoryTableTest, PeekShowsTheCardsAndEveryThirdBoardIsABlackout) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilReady());
  SetOptions(0, 1, 1);
  SeatSecondPerson();
  // The peek screen, then every card face up for 300 ticks.
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Animating(); }, 200));
  EXPECT_NE(dynamic_cast<PeekScreenScript*>(m_poRoom->GetScript()->GetChild()), nullptr);
  // The peek screen and the peek itself are separate steps: the child script has to end before the
  // cards' own time with their faces up is measured.
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return !Animating() && Game().GetCardAtCell(0)->IsFaceUp(); }, 400));
  const int shown = Ticks();
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return !Game().GetCardAtCell(0)->IsFaceUp(); }, 400));
  // 300 ticks are five seconds for the first board; by board 4 the peek time is down to 240.
  EXPECT_EQ(Ticks() - shown, 300);
  ASSERT_TRUE(UntilReady());
  // Board 3: the curtain instead of a peek.
  MemorySavedGame record;
  Game().SaveState(record);
  // Only the number of the board is changed, so the test starts on board 3 and plays it out to see
  // what board 4 does, without playing the earlier ones.
  record.round = 3;
  ASSERT_TRUE(Game().RestoreState(record));
  ASSERT_TRUE(UntilReady());
  while (State().GetRound() == 3) {
    MatchOnce();
    // The last match moves the game on to the next board, so a changed round ends the wait as
    // well; otherwise the loop could miss the start of the next board's show.
    ASSERT_TRUE(m_oDriver.RunUntil([this] { return Ready() || State().GetRound() != 3; }, 3000));
  }
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Animating(); }, 200));
  EXPECT_NE(dynamic_cast<PeekScreenScript*>(m_poRoom->GetScript()->GetChild()), nullptr) << "board 4 peeks again";
  EXPECT_EQ(State().GetPeekTime(), 240);
}

TEST_F(MemoryTableTest, TheBlackoutCurtainComesUpBeforeTheClicks) {
  // Opened with animation on, unlike the other tests, because the curtain's own steps are what is
  // looked at here.
  ASSERT_NE(Open(0, true), nullptr);
  ASSERT_TRUE(UntilReady());
  SetOptions(0, 1, 1);
  SeatSecondPerson();
  ASSERT_TRUE(UntilReady());
  MemorySavedGame record;
  Game().SaveState(record);
  // Set to 2 so that playing out this board leads into the third, the one with the blackout.
  record.round = 2;
  ASSERT_TRUE(Game().RestoreState(record));
  ASSERT_TRUE(UntilReady());
  while (State().GetRound() == 2) {
    MatchOnce();
    ASSERT_TRUE(m_oDriver.RunUntil([this] { return Ready() || State().GetRound() != 2; }, 3000));
  }
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Animating(); }, 200));
  m_oDriver.Frame();  // the curtain's first state
  // The child is fetched again after the extra frame and not kept from before it, and the cast
  // tells the curtain from a peek screen, which is also a child script.
  auto* blackout = dynamic_cast<BlackOutScript*>(m_poRoom->GetScript()->GetChild());
  ASSERT_NE(blackout, nullptr);
  EXPECT_TRUE(m_poRoom->GetBanner()->GetSecondView()->IsShown());
  EXPECT_TRUE(Game().IsBusy());
  ASSERT_TRUE(UntilReady());
  EXPECT_FALSE(m_poRoom->GetBanner()->IsShown());
  EXPECT_FALSE(Game().GetCardAtCell(0)->IsFaceUp()) << "no peek";
}

TEST_F(MemoryTableTest, ASavedBoardComesBackFaceDownInPlaceWithItsTime) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilReady());
  MatchOnce();
  ASSERT_TRUE(UntilReady());
  MissOnce();
  ASSERT_TRUE(UntilReady());
  std::vector<uint8_t> saved(static_cast<size_t>(m_poRoom->GetSaveStateSize()));
  m_poRoom->SaveState(saved.data());
  // The hash is taken together with the save and with no frame between them, so an equal hash
  // after the restore means the whole state came back, not just the cards.
  const uint64_t hash = GameDriver::StateHash();
  const int on = Game().GetTable().Size();
  // Play on, then restore.
  MatchOnce();
  ASSERT_TRUE(UntilReady());
  m_poRoom->RestoreState(saved.data());
  EXPECT_EQ(GameDriver::StateHash(), hash) << "the timer's ticks kept too";
  EXPECT_EQ(Game().GetTable().Size(), on);
  const MemoryGrid& grid = State().GetGrid();
  for (int cell = 0; cell < 16; ++cell) {
    MemoryCard* card = Game().GetCardAtCell(cell);
    // Column is the remainder and row the quotient by 4: cell 6 is column 2, row 1, so 180 to the
    // right of the grid's origin and 90 below it.
    EXPECT_EQ(card->GetX(), grid.x + cell % 4 * 90);
    EXPECT_EQ(card->GetY(), grid.y + cell / 4 * 90);
    // A matched card keeps its cell and is only hidden, so the state is asked by the card's deck
    // position and not by the cell number.
    EXPECT_EQ(card->IsShown(), State().IsOnBoard(card->GetPosition())) << cell;
    EXPECT_FALSE(card->IsFaceUp());
  }
  ASSERT_TRUE(UntilReady());
  MatchOnce();
  ASSERT_TRUE(UntilReady());
}

TEST_F(MemoryTableTest, ADamagedSaveIsNotListedAndIsRefusedChangingNothing) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilReady());
  std::vector<uint8_t> saved(MEMORY_STATE_SIZE);
  m_poRoom->SaveState(saved.data());
  SavedGame game;
  game.state.assign(saved.begin(), saved.end());
  EXPECT_TRUE(m_poRoom->IsSavedGameSound(game));
  std::vector<uint8_t> damaged = saved;
  // The grid sizes in use run from 0 to 2. One wrong byte must be enough for the whole record to
  // be refused.
  damaged[336] = 7;  // a grid size no table has
  game.state.assign(damaged.begin(), damaged.end());
  EXPECT_FALSE(m_poRoom->IsSavedGameSound(game));
  const uint64_t before = GameDriver::StateHash();
  const MemorySettings settings = Stored();
  const size_t boxes = host::Headless().ShownBoxes().size();
  m_poRoom->RestoreState(damaged.data());
  // The refusal is told to the player in exactly one message box, while the hash and the stored
  // settings stay as they were.
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(GameDriver::StateHash(), before);
  EXPECT_EQ(Stored().gridSize, settings.gridSize) << "nothing reaches the profile";
}

TEST_F(MemoryTableTest, NewGameAsksOnlyOnceACardIsTurned) {
  // No game yet: nothing is in progress.
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(m_poRoom->IsGameOver());
  ASSERT_TRUE(UntilReady());
  const size_t boxes = host::Headless().ShownBoxes().size();
  m_poRoom->NewGame(false);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes) << "before the first card";
  ASSERT_TRUE(UntilReady());
  ASSERT_TRUE(Press(Card(FirstOnBoard())));
  // The answer is queued before the call because the question is asked and answered inside
  // NewGame.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  m_poRoom->NewGame(false);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_FALSE(Game().IsFreshGame()) << "No keeps the game";
}

TEST_F(MemoryTableTest, TheSoloOptionsPageHasNoTwoPlayerControlsAndAColourRecoloursAtOnce) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilReady());
  MatchOnce();
  ASSERT_TRUE(UntilReady());
  // Two triplets made so far.
  MemorySavedGame record;
  Game().SaveState(record);
  // Gives the lamps something to lose: with no triplets the check after the change of colour would
  // pass even if recolouring put them out.
  record.matches[0] = 6;
  record.triplets = 2;
  ASSERT_TRUE(Game().RestoreState(record));
  ASSERT_TRUE(UntilReady());
  // Rows 0-3 (peek, pairs) are not on a solo page; 4-10 restart; colours never.
  EXPECT_FALSE(m_poRoom->OptionRestartsGame(0));
  EXPECT_TRUE(m_poRoom->OptionRestartsGame(4));
  EXPECT_TRUE(m_poRoom->OptionRestartsGame(10));
  EXPECT_FALSE(m_poRoom->OptionRestartsGame(11));
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  SettingsDialog* dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  // GetControlId with -1 gives the base id of a row. The peek box sits on that id itself, while a
  // radio group is found at the base plus 1.
  EXPECT_EQ(dialog->GetCheckBox(SettingsDialog::GetControlId(2, -1)), nullptr) << "no peek";
  EXPECT_EQ(dialog->GetRadioButtonGroup(SettingsDialog::GetControlId(3, -1) + 1), nullptr) << "no pairs";
  EXPECT_EQ(dialog->GetRadioSelection(4), 0);
  EXPECT_EQ(dialog->GetRadioSelection(5), 1);
  dialog->SetRadioSelection(6, 3);
  EXPECT_FALSE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID)) << "a colour alone";
  dialog->SetRadioSelection(5, 2);
  EXPECT_TRUE(m_poRoom->SettingsNeedRestart(dialog, SettingsDialog::FIRST_GAME_ID));
  // The difficulty goes back to its old value, so the colour is the only change when the page is
  // applied. With 2 left in place the page would ask for a restart.
  dialog->SetRadioSelection(5, 1);
  const int on = Game().GetTable().Size();
  m_poRoom->ApplySettingsPage(dialog, SettingsDialog::FIRST_GAME_ID);
  m_poRoom->CloseSettingsDialog();
  EXPECT_EQ(Stored().deckColor, 3);
  EXPECT_EQ(Game().GetTable().Size(), on) << "no restart";
  EXPECT_EQ(Game().GetIndicator()->GetLit(), 2) << "a lamp stays lit for each triplet";
  for (int i = 0; i < Game().GetDeck()->Size(); ++i)
    if (Game().GetDeck()->GetCard(i)->IsShown()) {
      // Colour 3 has its own card view. Only cards still shown are checked, as the matched ones
      // are hidden.
      EXPECT_EQ(Game().GetDeck()->GetCard(i)->GetView(), 3113004);
    }
}

TEST_F(MemoryTableTest, StatisticsShowNoAverageWithoutASoloGameAndClearTheValueRows) {
  ASSERT_NE(Open(), nullptr);
  GameSettingsBlock* block = m_poShell->GetUser()->GetGameSettings(MEMORY_GAME_INDEX);
  MemorySettings stored;
  ASSERT_TRUE(ReadGameSettingsRecord(block, MEMORY_SETTINGS_SIZE, stored));
  // Only the two-player count is set. The solo count stays at zero, so there is nothing to divide
  // by for an average and its row has to be left out.
  stored.twoPlayerPlayed = 3;
  WriteGameSettingsRecord(stored, block, MEMORY_SETTINGS_SIZE);
  ASSERT_TRUE(m_poShell->GetUser()->Save());
  m_poRoom->OpenStatisticsDialog();
  StatisticsDialog* statistics = g_poStatisticsDialog;
  ASSERT_NE(statistics, nullptr);
  auto text = [statistics](int id) -> std::string {
    kivText* t = statistics->GetText(id);
    // A missing row gives "(none)" and an empty one gives "", which keeps the two cases apart in
    // the checks below.
    return t ? t->GetText() : "(none)";
  };
  EXPECT_EQ(text(6), "(none)") << "no average row";
  EXPECT_EQ(text(10), "3");
  EXPECT_EQ(text(12), "0") << "no two-player win";
  statistics->ClearStatisticsDisplay(MEMORY_GAME_INDEX);
  EXPECT_EQ(text(8), "") << "the heading row keeps its empty value";
  EXPECT_EQ(text(10), "0");
}

TEST_F(MemoryTableTest, TheGettingStartedColumnHoldsItsTip) {
  gettingstartedtest::ExpectTips(Open(), {"SID_MEMORY_GETTINGSTARTED1_WIN"});
}

TEST_F(MemoryTableTest, TheGettingStartedPageOpensAtTheFirstGameOnly) {
  // The first game's page opened on entering (and the table's opening
  // closed it).
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return m_poRoom->GetGame() != nullptr; }, 100));
  auto* script = dynamic_cast<MemoryRoomScript*>(m_poRoom->GetScript());
  ASSERT_NE(script, nullptr);
  EXPECT_TRUE(script->GettingStartedShown());
  // Running the start state a second time goes through the opening again in the same room, where
  // the page must stay away.
  m_poRoom->CueScript(MemoryRoom::STATE_START, 0);
  ASSERT_TRUE(UntilReady());
  EXPECT_EQ(g_poGettingStartedDialog, nullptr) << "not at the next";
}

}  // namespace

namespace {

TEST_F(MemoryTableTest, TwoPlayerStandingsMarkTheWinnerAndCountEachPlayersGame) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilReady());
  SetOptions(0, 1, 0);
  SeatSecondPerson();
  ASSERT_TRUE(UntilReady());
  MemorySavedGame record;
  Game().SaveState(record);
  record.matches[0] = 3;
  record.matches[1] = 20;
  record.freshGame = 0;
  ASSERT_TRUE(Game().RestoreState(record));
  // The standings are made directly from the restored record, so no card has to be played to reach
  // 3 against 20.
  Game().EndGame();
  MemoryStandingsDialog& sheet = *Game().GetStandings();
  EXPECT_TRUE(sheet.IsShown());
  EXPECT_NE(std::string(sheet.TextOf(MemoryStandingsDialog::TITLE)).find(m_poShell->GetPlayerName(1)),
            std::string::npos);
  EXPECT_EQ(std::string(sheet.TextOf(MemoryStandingsDialog::TWO_FIRST + 3)), "20");
  EXPECT_EQ(sheet.GetMarker()->GetY(), 40 + 40) << "on the second seat's row";
  const kivText* time = sheet.GetText(MemoryStandingsDialog::TIME);
  EXPECT_TRUE(!time || !time->IsShown()) << "no time with two players";
  // Each person's own profile block is read. Both have one game played, but only seat 1 has won,
  // so the expected number of wins is the same as the seat number.
  for (int seat = 0; seat < 2; ++seat) {
    MemorySettings settings;
    ASSERT_TRUE(ReadGameSettingsRecord(m_poShell->GetPlayer(seat)->GetGameSettings(MEMORY_GAME_INDEX),
                                       MEMORY_SETTINGS_SIZE, settings));
    EXPECT_EQ(settings.twoPlayerPlayed, 1) << seat;
    EXPECT_EQ(settings.twoPlayerWon, seat) << seat;
  }
}

// Two Players chosen from the main screen with one person signed in: the
// message names the game to be played, and the sign-in opens for the second
// person; no room is entered.
TEST_F(MemoryTableTest, TwoPlayersWithOnePersonNamesTheGameThatNeedsAnother) {
  ASSERT_NE(Open(), nullptr);
  // The shell has to be outside a game room first, since the choice under test is made from the
  // main screen.
  m_poShell->GoToRoom(m_poShell->GetStartRoom(), false);
  m_oDriver.Frames(5);
  ASSERT_FALSE(m_poShell->IsGameRoom(-1));
  const size_t boxes = host::Headless().ShownBoxes().size();
  EXPECT_FALSE(m_poShell->GoToGame(MEMORY_GAME_INDEX, 2, false));
  ASSERT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  const std::string text = host::Headless().ShownBoxes().back().text;
  // Found at 0 means that the message begins with the game's name, and the search for a percent
  // sign proves that no placeholder was left unfilled.
  EXPECT_EQ(text.find(GetString("SID_MEMORY_MEMORYMATCH")), 0u) << text;
  EXPECT_EQ(text.find('%'), std::string::npos) << text;
  EXPECT_EQ(host::Headless().ShownBoxes().back().caption, GetString("SID_GENERIC_OPPONENTREQUIRED"));
}

// Every board, alone or with two people, lies clear of the plaques at the
// sides: no card under a plaque.
TEST_F(MemoryTableTest, EveryBoardLiesClearOfThePlaques) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilReady());
  for (bool two : {false, true}) {
    if (two) {
      SeatSecondPerson();
      // The second person needs a figure on the table, because the plaque to be measured belongs
      // to the character and not to the player.
      m_poShell->GetPlayer(1)->CreateCharacter(-1, nullptr, true, true, true);
    }
    for (int grid = 0; grid < 3; ++grid) {
      SCOPED_TRACE(std::string(two ? "two players" : "solo") + ", grid " + std::to_string(grid));
      SetOptions(grid, 1, 0);
      // Started anew for each grid, since the stored option shapes the board only when a game
      // begins.
      m_poRoom->NewGame(true);
      ASSERT_TRUE(UntilReady());
      const int cards = State().GetCardCount();
      ASSERT_GT(cards, 0);
      for (int seat = 0; seat < (two ? 2 : 1); ++seat) {
        Character* figure = m_poShell->GetCharacter(seat);
        ASSERT_NE(figure, nullptr);
        Plaque* plaque = figure->GetPlaque();
        ASSERT_TRUE(plaque->IsShown());
        for (int cell = 0; cell < cards; ++cell) {
          MemoryCard* card = Game().GetCardAtCell(cell);
          ASSERT_NE(card, nullptr);
          const IntRect& a = card->GetRect();
          const IntRect& b = plaque->GetRect();
          // Two rectangles overlap only if they do so in both directions. The comparisons are
          // strict, so a card whose right edge equals the plaque's left edge counts as clear.
          EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
              << "card " << cell << " under seat " << seat << "'s plaque";
        }
      }
    }
  }
}

TEST_F(MemoryTableTest, EscapeClosesTheVariationDialogWithoutAGame) {
  ASSERT_NE(Open(), nullptr);
  RoomInterface* descriptor = m_poShell->GetRoomInterface(MEMORY_GAME_INDEX);
  ASSERT_TRUE(descriptor->LaunchesItself()) << "the shell does not start the game itself";
  ASSERT_NE(memoryVariationDialog, nullptr);
  EXPECT_TRUE(memoryVariationDialog->IsShown());
  kivRoom* room = g_poCurRoom;
  // 27 is the key code of Escape. The frames after it are needed because the dialog closes only
  // when the button's click follows, not at the key press itself.
  m_oDriver.SendAt(EVT_KEY_PRESS, 0, 0, 27);
  m_oDriver.Frames(10);  // a hot key's click follows its pressed look
  // The global pointer goes back to null when the dialog closes, and the player stays in the room
  // he was in.
  EXPECT_EQ(memoryVariationDialog, nullptr);
  EXPECT_EQ(g_poCurRoom, room);
}

}  // namespace

namespace {

TEST_F(MemoryTableTest, TheSoloHelpEmptiesWherePeekWouldBeAndWarnsOfARestartOnTheGrid) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(UntilReady());
  // One match puts a game under way; the warning about a restart is expected only because there is
  // now something to lose.
  MatchOnce();
  ASSERT_TRUE(UntilReady());
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  SettingsDialog* dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  kivText* help = dialog->GetText(SettingsDialog::GetControlId(7, -1) + 1);
  ASSERT_NE(help, nullptr);
  // Hands the move straight to the help text with the dialog as its plane, so the coordinates are
  // the dialog's own, and gives back what the text then shows. A null text is turned into an empty
  // string.
  auto hover = [help, dialog](int x, int y) {
    kivEvent event;
    event.m_nType = EVT_MOUSE_MOVE;
    event.m_nX = x;
    event.m_nY = y;
    event.m_poPlane = dialog;
    help->HandleEvent(event);
    return std::string(help->GetText() ? help->GetText() : "");
  };
  kivRadioButton* grid =
      dialog->GetRadioButton(SettingsDialog::GetControlId(4, 0), SettingsDialog::GetControlId(4, -1) + 1);
  ASSERT_NE(grid, nullptr);
  const std::string gridHelp = hover(grid->GetX() + 3, grid->GetY() + 3);
  EXPECT_NE(gridHelp.find(GetString("SID_MEMORY_ROLLOVER5")), std::string::npos);
  EXPECT_NE(gridHelp.find(GetString("SID_GENERIC_OPTIONWILLRESTART")), std::string::npos) << "a game under way";
  // Hovered after the grid, when the help is known to hold text, so an empty result shows that it
  // was cleared and not that it had never been filled.
  EXPECT_EQ(hover(18 + 3, 93 + 3), "") << "no peek box in solo";
  m_poRoom->CloseSettingsDialog();
}

}  // namespace
