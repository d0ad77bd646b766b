// What the table shows over each hand: its total, its result's mark and
// whether it is dimmed while another hand of the seat is played.
#include "casino/blackjack/room/blackjackdisplay.h"

#include "tests/casino/blackjack/blackjackfixture.h"

namespace {

using BlackjackDisplayTest = BlackjackFixture;

TEST_F(BlackjackDisplayTest, TotalsReadSoftOverHardWhileAnAceCanCountEleven) {
  struct Case {
    int position;
    std::initializer_list<const char*> cards;
    const char* text;
  } cases[] = {
      {0, {"AS", "6H"}, "17/7"},
      {0, {"AS", "AH"}, "12/2"},
      {0, {"AS", "8H"}, "19/9"},
      {0, {"AS", "6H", "10D"}, "17"},      // the ace can only count one
      {0, {"AS", "5H", "5D"}, "21/11"},
      {0, {"10S", "7H"}, "17"},
      {0, {"KS", "QH", "2D"}, "22"},       // bust
      {BJ_DEALER, {"AS", "6H"}, "17"},     // the dealer's best total only
      {BJ_DEALER, {"9S", "7H"}, "16"},
  };
  for (const Case& c : cases) {
    Rebuild();
    SetHand(c.position, 0, c.cards);
    EXPECT_EQ(BlackjackDisplay::TotalText(*state, c.position, 0), c.text) << c.text;
  }
}

TEST(BlackjackDisplay, EachResultHasItsOwnMarkAndAnOpenHandNone) {
  struct Case {
    int result;
    int cel;
  } cases[] = {{BJ_WON, 0},  {BJ_LOST, 1},        {BJ_BUST, 2},     {BJ_PUSH, 3},
               {BJ_SURRENDERED, 4}, {BJ_BLACKJACK, 5}, {BJ_OPEN, -1}, {3, -1}};
  for (const Case& c : cases) EXPECT_EQ(BlackjackDisplay::ResultCel(c.result), c.cel) << c.result;
}

TEST_F(BlackjackDisplayTest, HandsNotInPlayAreDimmed) {
  SetHand(0, 0, {"8S", "8H"});
  Bet(0, 10);
  state->Split(0, 0);  // hand 1 is played first
  EXPECT_EQ(BlackjackDisplay::HandAlpha(*state, 0, 0), BlackjackDisplay::DIMMED);
  EXPECT_EQ(BlackjackDisplay::HandAlpha(*state, 0, 1), 255);
  state->FinishHand(0);
  EXPECT_EQ(BlackjackDisplay::HandAlpha(*state, 0, 0), 255);
  EXPECT_EQ(BlackjackDisplay::HandAlpha(*state, 0, 1), BlackjackDisplay::DIMMED);
  state->FinishHand(0);  // none left in play: nothing dimmed
  EXPECT_EQ(BlackjackDisplay::HandAlpha(*state, 0, 0), 255);
  EXPECT_EQ(BlackjackDisplay::HandAlpha(*state, 0, 1), 255);
  EXPECT_EQ(BlackjackDisplay::HandAlpha(*state, BJ_DEALER, 0), 255);
}

}  // namespace
