// The shell's seats: seating people and computer opponents when a game room
// opens, storing them before a room change, and the queries about them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "kivlib/platform/random.h"
#include "shell/character.h"
#include "shell/player.h"
#include "tests/shell/playertesting.h"

namespace {

using playertest::PlayerWorld;

// Follows people and computer opponents through the shell's four seats as rooms change. A test
// seats people by hand, may change the counts game 0 allows, and enters the game, whose room fills
// or empties the remaining seats. Leaving for another room packs the people to the front again.
// The last test asks about seats that do not exist.
class SeatsTest : public PlayerWorld {
 protected:
  // Enters game 0, whose room seats its players; the number seated.
  int EnterGameAndSeat(Shell* shell) {
    shell->GoToRoom(0, false);
    // GoToRoom only asks for the room; the frame opens it, and the seating happens then. Without
    // it the count would be that of the old seats.
    Frame();
    EXPECT_EQ(shell->GetCurRoom(), 0);
    return shell->NumPlayersInGame();
  }
};

TEST_F(SeatsTest, PeopleAboveTheGamesLimitLoseTheirSeats) {
  Shell* shell = MakeStartedShell();
  ASSERT_EQ(shell->GetNumSeats(), 4);
  game0->counts = {3, 3, 3, 1, 2, 0, 0};  // two people at most, no computers
  // Three players are asked for and three people sit, yet the game's limit of two people wins.
  shell->GetUser()->GetSettings().m_aNumPlayers[0] = 3;
  SeatPerson(shell, 0, "Anna");
  SeatPerson(shell, 1, "Ben");
  SeatPerson(shell, 2, "Cleo");
  EXPECT_EQ(EnterGameAndSeat(shell), 2);
  EXPECT_TRUE(shell->IsPlayerHuman(0));
  EXPECT_TRUE(shell->IsPlayerHuman(1));
  EXPECT_TRUE(shell->IsPlayerEmpty(2));
  EXPECT_NE(shell->GetCharacter(0), nullptr);
  // A game without computer players leaves the empty seats empty.
  EXPECT_TRUE(shell->IsPlayerEmpty(3));
  EXPECT_EQ(shell->NumComputerPlayersInGame(), 0);
}

TEST_F(SeatsTest, PreferredOpponentsFillTheSeatsFirst) {
  // The seats left over are filled at random, so the result must hold for several seeds.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    Shell* shell = MakeStartedShell();
    // The generator belongs to the application, so it is seeded once the shell stands and before
    // the room draws opponents.
    gApp->m_poRandom->Seed(seed);
    SeatPerson(shell, 0, "Anna");
    // The card-games opponents; 14 (index 3) and 4 (index 5) are preferred.
    shell->GetUser()->GetSettings().m_aPreferredOpponent[3] = 1;
    // Preferences are stored by character index, but a seated player reports its character number:
    // index 3 is number 14, index 5 is number 4.
    shell->GetUser()->GetSettings().m_aPreferredOpponent[5] = 1;
    EXPECT_EQ(EnterGameAndSeat(shell), 4);
    std::set<int32_t> seated;
    for (int seat = 1; seat < 4; ++seat) {
      ASSERT_TRUE(shell->IsPlayerAI(seat));
      seated.insert(shell->GetPlayer(seat)->GetCharacterNumber());
      EXPECT_STREQ(shell->GetPlayerName(seat), shell->GetCharacterName(shell->GetPlayer(seat)->GetCharacterNumber()));
    }
    // Three different numbers in three seats: no character sits twice. Two are the preferred ones,
    // the third is drawn freely.
    EXPECT_EQ(seated.size(), 3u);
    EXPECT_TRUE(seated.count(14) && seated.count(4));
    DeleteShell();
  }
}

TEST_F(SeatsTest, StoringDropsComputersAndMovesPeopleForward) {
  Shell* shell = MakeStartedShell();
  SeatPerson(shell, 0, "Anna");
  EnterGameAndSeat(shell);
  ASSERT_EQ(shell->NumComputerPlayersInGame(), 3);
  // Anna leaves her seat to a computer; Ben sits at the end.
  shell->GetPlayer(0)->Init(0, PLAYER_EMPTY);
  SeatPerson(shell, 3, "Ben");
  // No frame follows: the seats are already stored when GoToRoom returns. The computers are
  // dropped and Ben moves from seat 3 to seat 0.
  shell->GoToRoom(ROOM_MAIN_NAVIGATION, false);
  EXPECT_TRUE(shell->IsPlayerHuman(0));
  EXPECT_STREQ(shell->GetPlayerName(0), "Ben");
  // The player's own seat number must move along with the player.
  EXPECT_EQ(shell->GetPlayer(0)->GetSeat(), 0);
  EXPECT_EQ(shell->NumPlayersInGame(), 1);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(shell->GetCharacter(seat), nullptr);
  EXPECT_EQ(shell->FindSeatByName("Ben"), 0);
  // Names are matched with regard to case.
  EXPECT_EQ(shell->FindSeatByName("ben"), -1);
}

TEST_F(SeatsTest, EnteringAGameForFewerPeopleEmptiesTheSeatsAfterTheLastKept) {
  Shell* shell = MakeStartedShell();
  // Only one person may play now, so Ben cannot keep his seat.
  game0->counts = {4, 2, 4, 1, 1, 0, 3};
  SeatPerson(shell, 0, "Anna");
  shell->GetPlayer(1)->CreateCharacter(13, nullptr, true, true, true);
  SeatPerson(shell, 2, "Ben");
  ASSERT_TRUE(shell->IsPlayerAI(1));
  EXPECT_TRUE(shell->GoToGame(0, -1, false));
  EXPECT_TRUE(shell->IsPlayerHuman(0));
  // The computer player goes as well, because its seat comes after Anna's, the last one kept.
  EXPECT_TRUE(shell->IsPlayerEmpty(1));
  EXPECT_TRUE(shell->IsPlayerEmpty(2));
}

TEST_F(SeatsTest, BadSeatsGiveTheFallbackAnswers) {
  Shell* shell = MakeStartedShell();
  SeatPerson(shell, 0, "Anna");
  shell->GetPlayer(0)->CreateCharacter(-1, nullptr, true, true, true);
  EXPECT_TRUE(shell->IsPlayerEmpty(9));
  EXPECT_FALSE(shell->IsPlayerHuman(-1));
  EXPECT_FALSE(shell->IsPlayerAI(4));
  EXPECT_STREQ(shell->GetPlayerName(4), "");
  // A seat out of range is answered with seat 0's character, not with null.
  EXPECT_EQ(shell->GetCharacter(7), shell->GetCharacter(0));
  EXPECT_EQ(shell->PickRandomComputerSeat(), -1);
  EXPECT_TRUE(shell->IsComputerOnlyGame() == false);
}

}  // namespace
