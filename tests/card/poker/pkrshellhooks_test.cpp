// The poker seats on the shell's side: the seat's character shown and moved
// with its bankroll on the plaque, a comment reaching the seat's character,
// and the texts beside a seat on the main plane.
#include <gtest/gtest.h>

#include "Card/poker/pkrgame.h"
#include "Card/poker/room/pkrshellhooks.h"
#include "kivlib/kivtext.h"
#include "shell/character.h"
#include "tests/shell/playertesting.h"

namespace {

using playertest::PlayerWorld;

class PokerShellSeats : public PlayerWorld {};

TEST_F(PokerShellSeats, TheTableReachesTheShellsSeatsAndCharacters) {
  Shell* shell = MakeStartedShell();
  SeatPerson(shell, 0, "Anna");
  shell->GetPlayer(0)->CreateCharacter(-1, nullptr, true, true, true);
  shell->GetPlayer(1)->Init(1, 1);
  shell->GetPlayer(1)->CreateCharacter(13, nullptr, true, true, true);
  {
    PokerGame game;
    game.SetHooks(new ShellPokerHooks);
    game.SetUpTable();
    game.SeatPlayers(2);
    PokerPlayer& chloe = *game.GetPlayer(1);
    EXPECT_EQ(shell->GetCharacter(1)->GetX(), chloe.GetSeatX());
    EXPECT_TRUE(shell->GetCharacter(1)->IsShown());
    chloe.SetBankroll(12050);
    chloe.ShowBankroll();
    EXPECT_STREQ(shell->GetCharacter(1)->GetPlaque()->GetScoreText()->GetText(), "$12,050");
    EXPECT_TRUE(chloe.GetCharacter()->IsHuman() == false);
    EXPECT_TRUE(game.GetPlayer(0)->GetCharacter()->IsHuman());
    EXPECT_TRUE(game.GetPlayer(5)->GetCharacter()->IsSeatEmpty());

    const int before = shell->GetCharacter(1)->GetRequestCount();
    chloe.GetCharacter()->CommentRaise(nullptr);
    EXPECT_EQ(shell->GetCharacter(1)->GetRequestCount(), before + 1);
    EXPECT_EQ(shell->GetCharacter(1)->GetLastRequest().situation, MINI_POKER_I_RAISE);

    chloe.ShowAction(PokerPlayer::SHOW_OPEN, 1500);
    EXPECT_EQ(chloe.GetActionLine2()->GetText(), "$1,500");
    chloe.HideAll(7);
    EXPECT_FALSE(shell->GetCharacter(1)->IsShown());
    EXPECT_STREQ(shell->GetCharacter(1)->GetPlaque()->GetScoreText()->GetText(), "");
  }
  EXPECT_EQ(pokerGame, nullptr);
}

}  // namespace
