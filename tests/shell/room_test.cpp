// The room base: its hooks' base answers, the opponents' time-of-day chatter
// on the idle clock, the tutorial plumbing, the win animation and the high
// scores' tag.
#include <gtest/gtest.h>

#include <ctime>

#include "roomtesting.h"
#include "shell/rewardsdisplay.h"
#include "shell/rewardtagdisplay.h"
#include "shell/tutorial.h"

namespace {

using namespace roomtest;

// Uses the plain room so that the answers come from the base and not from a game's table. A
// changed default shows up here before it reaches the rooms that rely on it.
TEST_F(RoomTest, TheHooksGiveTheirBaseAnswers) {
  StartShell();
  EnterRoom(RoomShell::PLAIN_ROOM);
  Room* room = CurrentRoom();
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->HasMenuBar());
  EXPECT_TRUE(room->HasGameMenus());
  EXPECT_TRUE(room->HasGameMenusCopy());
  EXPECT_FALSE(room->IsGameOver());
  EXPECT_TRUE(room->IsGameInProgress());
  EXPECT_TRUE(room->IsIdle());
  EXPECT_FALSE(room->CanSaveGame());
  EXPECT_TRUE(room->CanRestoreGame());
  EXPECT_TRUE(room->AcceptsSavedGame("x.sav"));
  EXPECT_TRUE(room->ShowsCharacters());
  EXPECT_FALSE(room->PlaysOwnMusic());
  EXPECT_FALSE(room->HasNoGameSettings());
  EXPECT_FALSE(room->HasNoPlayerSettings());
  EXPECT_FALSE(room->SettingsNeedRestart(nullptr, 50));
  EXPECT_TRUE(room->HandleSettingsControl(nullptr, 50));
  EXPECT_FALSE(room->UsesOwnBackground());
  EXPECT_FALSE(room->UsesOwnCards());
  EXPECT_EQ(room->GetDefaultCardBack(), 3150144);
  EXPECT_TRUE(room->CanChangeSeat(nullptr));
  EXPECT_TRUE(room->CompactsSeats());
  EXPECT_TRUE(room->ConfirmSeatChange(1, nullptr, false));
  // -1 means that the seat has no partner.
  EXPECT_EQ(room->GetPartnerSeat(2), -1);
  EXPECT_EQ(room->GetTurnCharacter(), nullptr);
  EXPECT_FALSE(room->HasTutorial());
  EXPECT_TRUE(room->AllowsTutorial());
  EXPECT_EQ(room->GetTutorialDelay(), 1);
  EXPECT_EQ(room->GetTutorialTable(), nullptr);
  EXPECT_STREQ(room->GetStatusText(), "");
  EXPECT_EQ(room->GetPlaqueView(false), 2300620);
  EXPECT_EQ(room->GetPlaqueView(true), 2300621);
  EXPECT_EQ(room->GetPlaqueTextY(100), 88);
  EXPECT_EQ(room->GetPlaqueTextY2(100), 88);
  EXPECT_EQ(room->GetPlaqueLineCount(), 1);
  EXPECT_EQ(room->GetCardBackOverride(), 0);
  // A restored game's flag goes with a new game.
  room->SetRestoredGame(true);
  // Starting a new game clears the flag set just before, so a fresh game is not treated as a
  // restored one.
  room->NewGame(false);
  EXPECT_FALSE(room->IsRestoredGame());
  // The save size is the game's to give.
  EXPECT_EQ(room->GetSaveStateSize(), 1);
  // The base answer of 1 comes with a logged assertion that does not stop the run, so a game that
  // forgets to give its own size leaves a trace in the debug text.
  EXPECT_NE(DebugText().find("Assert: false\troom\t50"), std::string::npos);
}

TEST_F(RoomTest, TheCardRoomAndTheMainScreenAnswerForThemselves) {
  AddGame();
  StartShell();
  Room* main = CurrentRoom();
  EXPECT_FALSE(main->HasGameMenus());
  EXPECT_TRUE(main->IsGameOver());
  EXPECT_FALSE(main->IsIdle());
  EnterGame(0);
  // The qualified name skips virtual dispatch and asks CardRoom itself, so the test table's own
  // idle switch has no say.
  EXPECT_FALSE(Table()->CardRoom::IsIdle());
  EXPECT_TRUE(Table()->HasGameMenus());
}

TEST_F(RoomTest, TheSeatTableGivesOnePlacePerSeat) {
  FakeGame* game = AddGame();
  // Raised before the shell starts so that the room fills eight places, the size of the array
  // below.
  game->maxPlayers = 8;
  StartShell();
  kivPoint seats[8];
  CurrentRoom()->GetSeatPositions(seats);
  const kivPoint expected[4] = {{12, 70}, {265, 70}, {265, 229}, {12, 229}};
  // The four corners repeat from seat 4 on: seat 5 gets expected[1], the same place as seat 1.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(seats[i].x, expected[i % 4].x) << i;
    EXPECT_EQ(seats[i].y, expected[i % 4].y) << i;
  }
}

// The chatter runs on the frames, its clock the host's millisecond count: a
// person at seat 0 whose turn it is, a computer opponent at seat 2.
class ChatterTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    AddGame();
    StartShell();
    EnterGame(0);
    m_poTable = Table();
    m_poPerson = Seat(0, PLAYER_PORTRAIT, -1);
    m_poComputer = Seat(2, PLAYER_COMPUTER, 3);
    // The turn has to belong to the person. On a computer's turn, or on nobody's, the idle clock
    // keeps up with the time and no line is ever due.
    m_poTable->turn = m_poPerson->GetCharacter();
    m_poTable->TouchIdleClock();
  }
  // Init sets the seat and the player type before the character is created. The person is given
  // character -1 and the computer opponent character 3.
  Player* Seat(int seat, int32_t type, int32_t character) {
    Player* player = m_poShell->GetPlayer(seat);
    player->Init(seat, type);
    player->CreateCharacter(character, nullptr, true, true, true);
    return player;
  }
  // Moves the clock on so that the next frame comes ms after the last stamp.
  void FrameAt(uint32_t ms) {
    // Frame itself moves the clock on by 17 ms, so that much is taken off first. For 120000 the
    // clock is set to the stamp plus 119983 and the frame then runs at exactly 120000. The time
    // counts from the current stamp, not from the previous call.
    host::Headless().SetMilliseconds(m_poTable->GetIdleClock() + ms - 17);
    Frame();
  }
  // Reads the count through the computer's character, so it must not be called once that character
  // has been deleted.
  int Spoken() const { return m_poComputer->GetCharacter()->GetRequestCount(); }
  TestRoom* m_poTable = nullptr;
  Player* m_poPerson = nullptr;
  Player* m_poComputer = nullptr;
};

TEST_F(ChatterTest, AnOpponentSpeaksAfterTwoMinutesOfAPersonsTurn) {
  // One millisecond short of two minutes is still silent. The stamp has not moved, so the next
  // call measures from the same moment and lands on the limit.
  FrameAt(119999);
  EXPECT_EQ(Spoken(), 0);
  FrameAt(120000);
  ASSERT_EQ(Spoken(), 1);
  const LipSyncRequest& request = m_poComputer->GetCharacter()->GetLastRequest();
  EXPECT_EQ(request.seat, 2);
  EXPECT_EQ(request.alternativeSituation, -1);
  EXPECT_EQ(request.alternativeChance, 0.0);
  EXPECT_EQ(request.importance, 0.5);
  // The test leaves the calendar alone, so the line depends on when it runs. Any of the seven
  // weekday lines, 1001 to 1007, or the three hour lines, 1093 to 1095, will do.
  EXPECT_TRUE((request.situation >= 1001 && request.situation <= 1007) ||
              (request.situation >= 1093 && request.situation <= 1095))
      << request.situation;
  EXPECT_NE(DebugText().find(">>> picked character 2 to say time of day line\n"), std::string::npos);
  // The wait starts again with the line.
  EXPECT_EQ(m_poTable->GetIdleClock(), host::Milliseconds());
  FrameAt(119999);
  EXPECT_EQ(Spoken(), 1);
}

TEST_F(ChatterTest, InputOtherThanMovesStartsTheWaitAgain) {
  const uint32_t start = m_poTable->GetIdleClock();
  // Moves the clock without running a frame, so only the two events that follow can change the
  // stamp.
  host::Headless().SetMilliseconds(start + 100000);
  Send(EVT_MOUSE_MOVE, 300, 300);
  EXPECT_EQ(m_poTable->GetIdleClock(), start);
  Send(EVT_KEY_PRESS, 0, 0, 'x');
  EXPECT_EQ(m_poTable->GetIdleClock(), start + 100000);
  // Counted from the key press, this is 219999 ms after the first stamp, and still nobody speaks.
  FrameAt(119999);
  EXPECT_EQ(Spoken(), 0);
  FrameAt(120000);
  EXPECT_EQ(Spoken(), 1);
}

TEST_F(ChatterTest, OnAComputersTurnTheClockStaysAtNow) {
  // Even 500000 ms bring no line, because the stamp moves to the present in the frame. When the
  // turn returns to a person the wait starts from there, not from time spent on others' turns.
  m_poTable->turn = m_poComputer->GetCharacter();
  FrameAt(500000);
  EXPECT_EQ(m_poTable->GetIdleClock(), host::Milliseconds());
  EXPECT_EQ(Spoken(), 0);
  m_poTable->turn = nullptr;
  FrameAt(500000);
  EXPECT_EQ(m_poTable->GetIdleClock(), host::Milliseconds());
  EXPECT_EQ(Spoken(), 0);
}

TEST_F(ChatterTest, WithoutAComputerAtTheTableNobodySpeaks) {
  // The character is deleted and the seat emptied, which leaves nobody to pick. The log shows this
  // as character -1, and the stamp still moves, so the wait begins again.
  m_poComputer->DeleteCharacter();
  m_poComputer->Init(2, PLAYER_EMPTY);
  FrameAt(120000);
  EXPECT_EQ(m_poTable->GetIdleClock(), host::Milliseconds());
  EXPECT_NE(DebugText().find(">>> picked character -1 to say time of day line\n"), std::string::npos);
}

TEST_F(ChatterTest, ATutorialIsNotInterrupted) {
  // During a tutorial the stamp is left where it was, unlike on a computer's turn, where it
  // follows the time.
  m_poTable->SetTutorialActive(true);
  const uint32_t start = m_poTable->GetIdleClock();
  FrameAt(300000);
  EXPECT_EQ(Spoken(), 0);
  EXPECT_EQ(m_poTable->GetIdleClock(), start);
}

TEST_F(ChatterTest, TheGamesSoundCallCountsAsActivity) {
  host::Headless().SetMilliseconds(m_poTable->GetIdleClock() + 100000);
  // A sound played for the game restamps the clock at once, without a frame.
  m_poShell->PlayGameSound(0, nullptr, false, 5, false, 1.0f, 0.5f, nullptr);
  EXPECT_EQ(m_poTable->GetIdleClock(), host::Milliseconds());
}

TEST(TimeOfDayLine, HoursWithALineUseItTwiceInThreeElseTheWeekday) {
  // Sunday to Saturday.
  const int weekdays[7] = {1004, 1002, 1006, 1007, 1005, 1001, 1003};
  // A line of -1 stands for the weekday's line. The hours sit on both sides of each change: 3 and
  // 4, 9 and 10, 21 and 22, with 12 alone between 11 and 13. A draw of 0 gives the weekday even in
  // an hour that has its own line.
  struct Case {
    int hour, draw, line;
  } cases[] = {
      {22, 1, 1094}, {23, 2, 1094}, {0, 1, 1094}, {3, 1, 1094}, {4, 1, -1}, {5, 1, 1093}, {9, 2, 1093},
      {10, 1, -1},   {11, 1, -1},   {12, 1, 1095}, {13, 1, -1},  {21, 1, -1}, {22, 0, -1}, {12, 0, -1},
  };
  // Each of the 14 cases runs for all seven days, so an hour's line must be the same on every
  // weekday. For example, hour 23 with draw 2 gives 1094 throughout, while hour 4 gives 1004 on
  // day 0.
  for (const Case& c : cases)
    for (int day = 0; day < 7; ++day)
      EXPECT_EQ(Room::PickTimeOfDayLine(c.hour, day, c.draw), c.line == -1 ? weekdays[day] : c.line)
          << c.hour << " " << day;
}

TEST_F(RoomTest, TheTimeOfDayComesFromTheCalendar) {
  StartShell();
  // A Wednesday afternoon, local time.
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0. The -1 in tm_isdst lets mktime work out daylight
  // saving time.
  when.tm_year = 2024 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 17;
  when.tm_hour = 15;
  when.tm_isdst = -1;
  host::Headless().SetCalendarSeconds(static_cast<int64_t>(std::mktime(&when)));
  // An afternoon hour has no line of its own, so the random draw cannot change the result: day 3
  // gives 1007.
  EXPECT_EQ(CurrentRoom()->PickTimeOfDayLine(), 1007);
}

TEST_F(RoomTest, ATutorialHidesTheBarAndItsEndStartsANewGame) {
  AddGame();
  StartShell();
  EnterGame(0);
  TestRoom* table = Table();
  // An idle table lets the tutorial start without the question about leaving a game in progress.
  table->idle = true;
  ASSERT_TRUE(table->StartTutorial());
  EXPECT_TRUE(table->IsTutorialActive());
  EXPECT_NE(table->GetTutorial(), nullptr);
  EXPECT_TRUE(table->m_oMenuBarButtons.AtAs<kivMenuButton>(0)->IsHidden());
  table->EndTutorial();
  EXPECT_FALSE(table->IsTutorialActive());
  EXPECT_EQ(table->GetTutorial(), nullptr);
  EXPECT_TRUE(table->m_oMenuBarButtons.AtAs<kivMenuButton>(0)->IsShown());
  // Ending the tutorial starts exactly one new game, with true as its argument.
  EXPECT_EQ(table->newGames, (std::vector<bool>{true}));
  EXPECT_NE(g_poGettingStartedDialog, nullptr);  // shown even when the user turned it off
  // Without a tutorial its steps are programming errors that go on.
  table->GetTutorialStep();
  // Without a tutorial the check answers 0. Both calls log an assertion and return, so the test
  // can go on to read them from the debug text.
  EXPECT_EQ(table->CheckTutorialStep(3), 0);
  EXPECT_NE(DebugText().find("Assert: false\troom\t244"), std::string::npos);
  EXPECT_NE(DebugText().find("Assert: false\troom\t263"), std::string::npos);
}

TEST_F(RoomTest, AStartedGameIsOnlyLeftForATutorialOnYes) {
  AddGame();
  StartShell();
  EnterGame(0);
  // The answer has to be queued before the call, because the box is shown and answered inside
  // StartTutorial.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  EXPECT_FALSE(Table()->StartTutorial());
  EXPECT_FALSE(Table()->IsTutorialActive());
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, "SID_GENERIC_CONFIRMTUTORIALSTART");
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_SHELL_GAMEINPROGRESS");
}

// A restored game is under way for the leave question even when the game
// says it stands at its start; a new game (which clears the restored-game
// flag) ends that, and a notice that turns rewards off alone does not ask.
TEST_F(RoomTest, ARestoredGameAsksBeforeItIsLeftUntilANewGame) {
  AddGame();
  StartShell();
  EnterGame(0);
  TestRoom* table = Table();
  // The game itself reports that it is over, so any question below comes from the restored-game
  // state alone.
  table->gameOver = true;
  EXPECT_TRUE(table->ConfirmLeaveGame()) << "nothing under way";
  table->SetRestoredGame(true);
  EXPECT_TRUE(table->ConfirmLeaveGame()) << "rewards off alone";
  // This is a separate mark from the flag set above. SetRestoredGame alone let the player leave
  // without a box; after this call leaving has to be confirmed.
  table->NoteGameRestored();
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  EXPECT_FALSE(table->ConfirmLeaveGame());
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_SHELL_LEAVING");
  EXPECT_TRUE(table->IsRestoredGame());
  table->NewGame(false);
  EXPECT_FALSE(table->IsPlayingRestoredGame());
  EXPECT_TRUE(table->ConfirmLeaveGame());
  // The count is still the one box from before the new game, so the last call did not ask.
  EXPECT_EQ(host::Headless().ShownBoxes().size(), 1u);
}

TEST_F(RoomTest, TheTutorialFollowsItsStepTable) {
  struct LessonRoom : TestRoom {
    // Rows are five numbers long. The first is the step's number and the second is the value
    // CheckTutorialStep looks for, so 200 finds step 12. The row of zeros ends the table; without
    // it the stepping would have no end to stop at.
    const int32_t* GetTutorialTable() override {
      static const int32_t table[] = {11, 100, 0, 0, 0, 12, 200, 0, 0, 0, 0, 0, 0, 0, 0};
      return table;
    }
  };
  struct LessonGame : CommandGame {
    LessonGame() : CommandGame(nullptr, "lesson") {}
    // The game creates the room, so this is how EnterGame comes to a room with the lesson table.
    kivRoom* CreateRoom() override { return new LessonRoom; }
  };
  m_poShell->games.push_back(new LessonGame);
  StartShell();
  EnterGame(0);
  Room* room = CurrentRoom();
  static_cast<TestRoom*>(room)->idle = true;
  ASSERT_TRUE(room->StartTutorial());
  EXPECT_EQ(room->CheckTutorialStep(200), 12);
  // A value found in no row gives 0, which is why 0 cannot serve as a step number.
  EXPECT_EQ(room->CheckTutorialStep(999), 0);
  room->GetTutorialStep();
  room->GetTutorialStep();
  room->GetTutorialStep();  // the end row stays
  // Index 2 is the row of zeros. The third call did not move past it, so further calls cannot run
  // off the table.
  EXPECT_EQ(room->GetTutorial()->GetStepIndex(), 2);
}

TEST_F(RoomTest, WithTheWinAnimationOffItsScriptStillGoesOn) {
  StartShell();
  m_poShell->GetUser()->GetSettings().m_bWinAnimation = 0;
  auto* script = new RecordingScript;
  CurrentRoom()->SetScript(script);
  Frame();
  // The cue is held back until the win animation reports that it is done. With the animation off,
  // PlayWinAnimation must release it all the same, or the script would wait for ever.
  script->CueIn(5, -1);  // waiting for the animation
  CurrentRoom()->PlayWinAnimation(script, 0, -1);
  Frame();
  EXPECT_EQ(script->states, (std::vector<int>{0, 5}));
  EXPECT_EQ(CurrentRoom()->GetWinAnimation(), nullptr);
}

TEST_F(RoomTest, WithTheWinAnimationOnTheAnimationPlays) {
  // Set before the shell starts, and confirmed below, so the test cannot pass by way of the
  // switched-off path.
  m_poShell->winAnimation = true;
  StartShell();
  ASSERT_TRUE(m_poShell->IsWinAnimationOn());
  auto* script = new RecordingScript;
  CurrentRoom()->SetScript(script);
  Frame();
  script->CueIn(5, -1);
  CurrentRoom()->PlayWinAnimation(script, 0, 3);
  ASSERT_NE(CurrentRoom()->GetWinAnimation(), nullptr);
  Frame();
  EXPECT_TRUE(CurrentRoom()->GetWinAnimation()->IsPlaying());
  // State 5 is still missing after a frame, which shows that the cue waits while the animation
  // plays.
  EXPECT_EQ(script->states, (std::vector<int>{0}));
  // A click ends the animation and frees it; the script goes on.
  Send(EVT_MOUSE_DOWN, 400, 300);
  EXPECT_EQ(CurrentRoom()->GetWinAnimation(), nullptr);
  Frame();
  EXPECT_EQ(script->states, (std::vector<int>{0, 5}));
}

TEST_F(RoomTest, TheHighScoresTagFollowsTheGame) {
  struct ScoringGame : CommandGame {
    ScoringGame() : CommandGame(nullptr, "scores") {}
    bool HasHighScores() override { return true; }
    bool ShowsHighScoreTag() override { return showsTag; }
    // Changed in the middle of the test to show that the room asks the game again on each call.
    bool showsTag = true;
  };
  auto* game = new ScoringGame;
  m_poShell->games.push_back(game);
  StartShell();
  EnterGame(0);
  Room* room = CurrentRoom();
  EXPECT_TRUE(room->ShowHighScoresTag(true));
  ASSERT_NE(room->GetHighScoresTag(), nullptr);
  EXPECT_EQ(room->GetHighScoresTag()->GetRefreshCount(), 1);
  // The result follows the game's answer and not the argument: false still returns true and
  // refreshes the tag a second time.
  EXPECT_TRUE(room->ShowHighScoresTag(false));
  EXPECT_EQ(room->GetHighScoresTag()->GetRefreshCount(), 2);
  game->showsTag = false;
  EXPECT_FALSE(room->ShowHighScoresTag(true));
  // When the game refuses, the tag is not refreshed, so the count stays at 2.
  EXPECT_EQ(room->GetHighScoresTag()->GetRefreshCount(), 2);
  // The board cannot be shown yet: the command leaves nothing behind.
  room->MenuCommand(COMMAND_HIGH_SCORES, MENU_PLAYER_IN_GAME);
  EXPECT_EQ(g_poHighScoresDialog, nullptr);
  // The high scores item stands after the statistics in a game that keeps
  // them.
  const std::vector<int> items = Items(room->GetMenu(MENU_PLAYER_IN_GAME));
  // Stops the test before items[4] and items[5] could read past the end of a shorter menu.
  ASSERT_GE(items.size(), 6u);
  EXPECT_EQ(items[4], COMMAND_STATISTICS);
  EXPECT_EQ(items[5], COMMAND_HIGH_SCORES);
}

TEST_F(RoomTest, TheAttractModeNeedsARoomScript) {
  StartShell();
  EnterRoom(RoomShell::PLAIN_ROOM);  // a room without a script
  // The mode is switched on although the room has no script; the missing script only logs an
  // assertion.
  CurrentRoom()->SetHighScoresAttractMode(true, 60);
  EXPECT_TRUE(CurrentRoom()->IsAttractMode());
  EXPECT_NE(DebugText().find("Assert: script\troom\t1441"), std::string::npos);
  // The room gets a script before the click that ends the mode.
  CurrentRoom()->SetScript(new kivScript);
  // A click ends it.
  Send(EVT_MOUSE_DOWN, 400, 300);
  EXPECT_FALSE(CurrentRoom()->IsAttractMode());
}

TEST_F(RoomTest, AGameRoomGetsARewardNoticeThatFollowsTheGame) {
  struct RewardShell : RoomShell {
    bool AreRewardsEnabled() override { return true; }
  };
  // The fixture's shell has to go first, and its replacement needs the pictures and the game added
  // again before it starts.
  DeleteShell();
  m_poShell = MakeShell<RewardShell>();
  AddPictures();
  AddGame();
  StartShell();
  // Rewards are already enabled here, so it is the main screen, not the setting, that keeps the
  // notice away.
  EXPECT_EQ(CurrentRoom()->GetRewardNotice(), nullptr);  // not in the main screen
  EnterGame(0);
  RewardTagDisplay* notice = CurrentRoom()->GetRewardNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_TRUE(notice->IsActive());  // the game allows rewards
  EXPECT_EQ(CurrentRoom()->ShowRewardsWarning(true), 1);
}

}  // namespace
