// A person's mouse on the cards: only the person's own cards while a card
// is awaited, a right click plays, a drag plays when it ends in the play
// area and returns the card otherwise.
#include "tests/card/euchre/euchretesting.h"

namespace {

EuchreCardEvent At(EuchreCardEvent::Type type, const EuchreCard* card, int dx = 5, int dy = 5, bool right = false) {
  EuchreCardEvent event;
  event.type = type;
  event.rightButton = right;
  event.x = card->GetX() + dx;
  event.y = card->GetY() + dy;
  return event;
}

std::unique_ptr<EuchreSim> SouthToLead() {
  auto sim = MakeTable(kTopHearts, 1);
  sim->Game().BidMove(EUCHRE_ORDER_UP, false);
  EXPECT_TRUE(sim->Settle()) << sim->Failure();
  EXPECT_TRUE(sim->Game().IsWaitingForHumanCard());
  return sim;
}

}  // namespace

TEST(EuchreInput, ARightClickPlaysTheCard) {
  auto sim = SouthToLead();
  Euchre_Game& game = sim->Game();
  EuchreCard* west = game.GetPlayer(1)->GetHand()->At(0);
  EXPECT_TRUE(game.IsCardLocked(west));
  EXPECT_FALSE(game.HandleCardEvent(west, At(EuchreCardEvent::MOUSE_DOWN, west, 5, 5, true)));
  EuchreCard* card = game.GetPlayer(0)->GetHand()->At(0);
  EXPECT_TRUE(game.HandleCardEvent(card, At(EuchreCardEvent::MOUSE_DOWN, card, 5, 5, true)));
  EXPECT_EQ(game.cardPlayed, card);
  EXPECT_EQ(game.GetPlayer(0)->GetHand()->Size(), 4);
  EXPECT_TRUE(game.IsCardInFlight());
  EXPECT_TRUE(game.IsCardLocked(game.GetPlayer(0)->GetHand()->At(0)));
}

TEST(EuchreInput, ADragPlaysInThePlayAreaAndReturnsOutsideIt) {
  auto sim = SouthToLead();
  Euchre_Game& game = sim->Game();
  EuchreCard* card = game.GetPlayer(0)->GetHand()->At(1);
  const int x = card->GetX(), y = card->GetY();
  // Dropped beside the table's middle: back to its place.
  EXPECT_TRUE(game.HandleCardEvent(card, At(EuchreCardEvent::MOUSE_DOWN, card)));
  EXPECT_EQ(card->GetPriority(), 100);
  EXPECT_TRUE(game.HandleCardEvent(card, {EuchreCardEvent::MOUSE_MOVE, false, 20, 20}));
  EXPECT_EQ(card->GetX(), 15);
  EXPECT_TRUE(game.HandleCardEvent(card, {EuchreCardEvent::MOUSE_UP, false, 20, 20}));
  EXPECT_EQ(card->GetX(), x);
  EXPECT_EQ(card->GetY(), y);
  EXPECT_EQ(game.GetPlayer(0)->GetHand()->Size(), 5);
  // Dropped in the middle: played.
  EXPECT_TRUE(game.HandleCardEvent(card, At(EuchreCardEvent::MOUSE_DOWN, card)));
  EXPECT_TRUE(game.HandleCardEvent(card, {EuchreCardEvent::MOUSE_MOVE, false, 350, 250}));
  EXPECT_TRUE(game.IsInPlayArea(card));
  EXPECT_TRUE(game.HandleCardEvent(card, {EuchreCardEvent::MOUSE_UP, false, 350, 250}));
  EXPECT_EQ(game.cardPlayed, card);
  EXPECT_EQ(game.GetPlayer(0)->GetHand()->Size(), 4);
}
