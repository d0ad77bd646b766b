// The window's top left corner of a solitaire table: the table has no seats,
// so the person's figure does not stand there over the first column (it
// stands out of sight left of the window), and a press on a card there
// picks it up.
#include <gtest/gtest.h>

#include "shell/character.h"
#include "shell/player.h"
#include "tests/card/solitaire/soltwodeckplay.h"

namespace {

using namespace soltest;

constexpr int kBatsford = 37;

class SolTableCorner : public SolTwoDeckTest {};

TEST_F(SolTableCorner, NoFigureStandsOverTheFirstColumnAndItsCardTakesThePress) {
  ASSERT_NE(EnterGame(kBatsford), nullptr);
  Character* figure = m_poShell->GetUser()->GetCharacter();
  ASSERT_NE(figure, nullptr);
  EXPECT_LE(figure->GetX() + Character::WIDTH, 0) << "the figure stands out of sight";

  // Below the tutorial panel's header, where the figure's body stood.
  SolCard* card = Pile(0)->GetTopCard();
  ASSERT_NE(card, nullptr);
  ASSERT_LT(card->GetX() + 30, 100);
  const int x = card->GetX() + 30, y = card->GetY() + 50;
  ASSERT_GT(y, 40);
  Pause();
  Send(EVT_MOUSE_MOVE, x, y);
  Send(EVT_MOUSE_DOWN, x, y, MOD_LEFT_BUTTON);
  EXPECT_TRUE(solGame->moveInProgress) << "the press at (" << x << ", " << y << ") picks the card up";
  Send(EVT_MOUSE_UP, x, y, MOD_LEFT_BUTTON);
  Settle();
  EXPECT_EQ(Pile(0)->GetTopCard(), card);
  EXPECT_FALSE(Asserted()) << Log();
}

}  // namespace
