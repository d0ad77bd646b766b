/*
 * Deals small scripted tables and checks how cards travel: launch delays, turning speed, depths,
 * shadows, dragging and the opening deal. The fixture runs its deal to the end, so a test starts
 * from landed cards, moves some through the game, then reads the flight list or the sprites.
 * Flights have to be read before Run, which lets them finish; Update advances a single frame. Pile
 * numbers in calls count from 0 and those in the table script from 1, so Pile(0) is pile1. A
 * smaller depth lies nearer the front.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bonus/game/cardgame.h"
#include "gametesting.h"

namespace {
namespace cardflights_test {

using gametest::TestDeal;

// A waiting pile of ten cards (priority 1), a cascade of three, an empty
// pile (priority 0) and a jokers pile.
const char* const kTable =
    "pat { piles = 4 }\n"
    "pile1 { x = 100 y = 100 z = 200 initcardscount = 10 priority = 1 }\n"
    "pile2 { x = 200 y = 100 z = 100 initcardscount = 3 disposition = \"CVD\" cascademoving = 1 priority = 2 }\n"
    "pile3 { x = 300 y = 300 z = 100 disposition = \"CVD\" }\n"
    "pile4 { x = 400 y = 300 z = 50 piletype = \"JOKERS\" priority = 3 }\n";

class SelvoCardFlights : public ::testing::Test {
 protected:
  // The effects switch is a parameter so that a derived fixture can deal the same table without
  // flights; its default lets the test macro build this class with no arguments.
  explicit SelvoCardFlights(int32_t effects = 1) : deal(kTable, 7, effects) {
    EXPECT_TRUE(deal.ok);
    deal.Run();
  }
  CCardGame& game() { return *deal.game; }
  TestDeal deal;
};

TEST_F(SelvoCardFlights, CardsLeaveAWaitingPileOneAfterAnotherAndTurnFast) {
  // Face up cards still showing their backs, so that each turns in flight.
  for (int32_t k = 0; k < 10; ++k) {
    CCard& card = *deal.Pile(0).GetCardAt(k);
    card.SetFaceUp(1);
    deal.Sprite(card.GetId()).SetFaceUpAndShadow(0, 1);
  }
  std::vector<int32_t> delays, ids;
  for (int32_t k = 0; k < 10; ++k) {
    ids.push_back(deal.TopId(0));
    // The fourth argument is 0, so the target's own rule is not asked; pile3 has no onadd and
    // would refuse the card otherwise.
    game().MoveCard(0, 2, ids.back(), 0, 0);
    delays.push_back(deal.Sprite(ids.back()).GetDelay());
  }
  // The delay steps up at the fifth and the tenth card, which fits (k + 1) / 5 in whole numbers: k
  // = 3 gives 0, k = 4 gives 1, k = 9 gives 2.
  EXPECT_EQ(delays, (std::vector<int32_t>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
  game().Update(0, 0, 0);
  // The full turn speed of 200 narrows the card to 56 in one frame.
  EXPECT_EQ(deal.Sprite(ids[0]).GetTurnWidth(), 56);
  deal.Run();
  EXPECT_EQ(game().GetLaunchDelay(), 0);  // cleared when the flights end

  // Between piles of other priorities there is no delay, and turns are slow.
  CCard& card = *deal.Pile(1).GetTopCard();
  card.SetFaceUp(1);
  deal.Sprite(card.GetId()).SetFaceUpAndShadow(0, 1);
  game().MoveCard(1, 2, card.GetId(), 0, 0);
  EXPECT_EQ(deal.Sprite(card.GetId()).GetDelay(), 0);
  game().Update(0, 0, 0);
  // Half the speed of the waiting pile's cards: 256 - 100 = 156 after one frame.
  EXPECT_EQ(deal.Sprite(card.GetId()).GetTurnWidth(), 156);
}

TEST_F(SelvoCardFlights, AJokerShrinksOnItsPileAndGrowsBackWhenMovedAway) {
  game().AddJokerCard();
  // The jokers pile is dealt empty, so TopId(3) names the joker only if this take succeeds.
  ASSERT_EQ(game().TakeFromPack(3, CPack::KIND_JOKER), 1);
  const int32_t id = deal.TopId(3);
  CCardSprite& joker = deal.Sprite(id);
  deal.Run();
  EXPECT_FLOAT_EQ(joker.GetScale(), 128);
  for (int i = 0; i < 3; ++i) joker.Update(1.0f);  // the picture swaps at rest
  EXPECT_EQ(joker.GetFace().frame.ToInt(), deal.sprites.FindSmallJoker());

  game().MoveCard(3, 2, id, 0, 0);
  EXPECT_EQ(joker.GetFadeMode(), CCardSprite::FADE_GROW);
  deal.Run();
  EXPECT_FLOAT_EQ(joker.GetScale(), 256);
  // Growing back has to restore the large picture as well as the scale, because the small one
  // replaced it at rest.
  EXPECT_EQ(joker.GetFace().frame.ToInt(), deal.sprites.GetJokerImage());
}

TEST_F(SelvoCardFlights, AMoveOfAFlyingCardReplacesItsFlight) {
  const int32_t id = deal.TopId(1);
  game().MoveCard(1, 2, id, 0, 0);
  // One frame puts the card in the air, so the second move meets a flight already under way.
  game().Update(0, 0, 0);
  game().MoveCard(2, 3, id, 0, 0);
  ASSERT_EQ(game().GetFlightCount(), 1);
  EXPECT_EQ(game().GetFlight(0).target, 3);
  deal.Run();
  int32_t x = 0, y = 0;
  deal.Pile(3).GetCardPosition(id, x, y);
  EXPECT_FLOAT_EQ(deal.Sprite(id).GetX(), static_cast<float>(x));
  EXPECT_FLOAT_EQ(deal.Sprite(id).GetY(), static_cast<float>(y));
}

TEST_F(SelvoCardFlights, SweptCardsLandAboveOrBelowTheScreen) {
  // Both start beyond the expected range of -200 to 999, so the first flight replaces them.
  int32_t minX = 1000, maxX = -1000;
  // Read before the sweep, which empties both piles.
  const int32_t up = deal.TopId(0), down = deal.TopId(1);
  // Swept as the table is cleared: each card flies off and leaves its pile.
  for (int32_t pile : {0, 1}) {
    const int32_t to = pile == 0 ? CCardGame::kOffTop : CCardGame::kOffBottom;
    while (deal.Pile(pile).GetCount() > 0) {
      // A copy, because the card is about to be removed from the pile that the pointer leads into.
      const CCard card = *deal.Pile(pile).GetBottomCard();
      game().MoveCards(pile, to, card.GetId(), 1, nullptr);
      deal.Pile(pile).RemoveCard(card);
      const CCardFlight& flight = game().GetFlight(game().GetFlightCount() - 1);
      EXPECT_EQ(flight.targetY, to == CCardGame::kOffTop ? -150 : 750);
      minX = std::min(minX, flight.targetX);
      maxX = std::max(maxX, flight.targetX);
    }
  }
  EXPECT_GE(minX, -200);
  EXPECT_LE(maxX, 999);
  // Thirteen cards sent to one and the same x would pass the range checks; this shows that they
  // spread out.
  EXPECT_LT(minX, maxX);
  deal.Run();
  EXPECT_FLOAT_EQ(deal.Sprite(up).GetY(), -150);
  EXPECT_FLOAT_EQ(deal.Sprite(down).GetY(), 750);
}

TEST_F(SelvoCardFlights, RestingCardsAndPileBasesTakeTheirDepths) {
  for (int32_t p = 0; p < game().GetPileCount(); ++p) {
    const CTablePile& pile = deal.Pile(p);
    EXPECT_EQ(pile.GetBaseDepth(), pile.GetZ() + pile.GetCount() + 100) << p;
    for (int32_t k = 0; k < pile.GetCount(); ++k) {
      const CCardSprite& sprite = deal.Sprite(pile.GetCards()[k].GetId());
      // Depths fall by 3 from card to card: in pile1 the bottom card has (200 - 0 - 1) * 3 = 597
      // and the tenth 570. The gap leaves room for a shadow, which lies one deeper than its card.
      EXPECT_EQ(sprite.GetDepth(), (pile.GetZ() - k - 1) * 3) << p << " " << k;
      int32_t x = 0, y = 0;
      pile.GetPositionAt(k, x, y);
      EXPECT_FLOAT_EQ(sprite.GetY(), static_cast<float>(y));
    }
  }
  // Only the bottom card of a heap keeps its shadow once its flight ends.
  EXPECT_EQ(deal.Sprite(deal.Pile(0).GetCards()[0].GetId()).GetShadow().visible, 1);
  EXPECT_EQ(deal.Sprite(deal.Pile(0).GetCards()[5].GetId()).GetShadow().visible, 0);
}

TEST_F(SelvoCardFlights, ACascadeIsDraggedFollowsAndReturns) {
  const int32_t id = deal.Pile(1).GetCards()[1].GetId();
  const int32_t above = deal.TopId(1);
  game().StartDrag(id);
  game().SetGrabOffset(4, 6);
  EXPECT_EQ(game().GetState(), GAME_DRAGGING);
  EXPECT_EQ(game().GetDraggedCards().GetCount(), 2);
  EXPECT_EQ(game().GetDraggedPile(), 1);
  // Sixty frames let the sprites catch up with the pointer. The goal is the pointer less the grab
  // offset: 304 - 4 = 300 and 406 - 6 = 400.
  for (int i = 0; i < 60; ++i) game().Update(0, 304, 406);
  EXPECT_FLOAT_EQ(deal.Sprite(id).GetX(), 300);
  EXPECT_FLOAT_EQ(deal.Sprite(id).GetY(), 400);
  EXPECT_EQ(deal.Sprite(id).GetDepth(), CCardGame::kFlightDepthBase);
  EXPECT_EQ(deal.Sprite(above).GetDepth(), CCardGame::kFlightDepthBase - 3);
  EXPECT_FLOAT_EQ(deal.Sprite(above).GetY(), 420);  // one cascade step on

  game().ReturnDrag();
  // The two cards return as one flight: the grabbed card leads and the one above it is only
  // counted as a follower.
  ASSERT_EQ(game().GetFlightCount(), 1);
  EXPECT_EQ(game().GetFlight(0).followers, 1);
  deal.Run();
  EXPECT_EQ(game().GetState(), GAME_IDLE);
  EXPECT_EQ(game().GetDraggedCards().GetCount(), 0);
  int32_t x = 0, y = 0;
  deal.Pile(1).GetCardPosition(above, x, y);
  EXPECT_FLOAT_EQ(deal.Sprite(above).GetY(), static_cast<float>(y));
  EXPECT_EQ(deal.Sprite(above).GetDepth(), (deal.Pile(1).GetZ() - 3) * 3);
}

// The base constructor has already called Run when this one starts, but Run does not wait for
// sprites that move without a flight.
class SelvoCardFlightsWithoutEffects : public SelvoCardFlights {
 protected:
  SelvoCardFlightsWithoutEffects() : SelvoCardFlights(0) {
    // The dealt cards glide on without flights; let them come to rest.
    for (int i = 0; i < 200; ++i) game().Update(0, 0, 0);
  }
};

TEST_F(SelvoCardFlightsWithoutEffects, ACascadeJumpsAtTheNextLayout) {
  const int32_t bottom = deal.Pile(1).GetBottomCard()->GetId();
  const int32_t top = deal.TopId(1);
  const float topY = deal.Sprite(top).GetY();
  game().MoveCard(1, 2, bottom, 0, 0);
  EXPECT_EQ(deal.Pile(1).GetCount(), 0);
  ASSERT_EQ(deal.Pile(2).GetCount(), 3);
  // A flight is still listed with effects off, one for the three cards; it ends at the next frame,
  // which lays out the pile.
  EXPECT_EQ(game().GetFlight(0).followers, 2);
  EXPECT_FLOAT_EQ(deal.Sprite(top).GetY(), topY);  // nothing flies
  game().Update(0, 0, 0);
  EXPECT_EQ(game().GetState(), GAME_IDLE);
  int32_t x = 0, y = 0;
  deal.Pile(2).GetPositionAt(2, x, y);
  EXPECT_FLOAT_EQ(deal.Sprite(top).GetX(), static_cast<float>(x));
  EXPECT_FLOAT_EQ(deal.Sprite(top).GetY(), static_cast<float>(y));
  EXPECT_EQ(deal.Sprite(top).GetDepth(), (deal.Pile(2).GetZ() - 3) * 3);
}

TEST(SelvoArrangeDeal, DealsTheDeepestCardsFirstFromFarAway) {
  TestDeal deal(
      "pat { piles = 3 }\n"
      "pile1 { x = 100 y = 100 z = 100 initcardscount = 3 }\n"
      "pile2 { x = 300 y = 200 z = 100 initcardscount = 2 priority = 1 }\n"
      "pile3 { x = 500 y = 200 z = 100 initcardscount = 3 priority = 2 }\n");
  ASSERT_TRUE(deal.ok);
  CCardGame& game = *deal.game;
  // Run has not been called yet, so the whole deal is still in the list.
  const int32_t n = game.GetFlightCount();
  ASSERT_EQ(n, 8);
  for (int32_t k = 1; k < n; ++k) {
    const CCardFlight &a = game.GetFlight(k - 1), &b = game.GetFlight(k);
    const int32_t da = deal.Sprite(a.card).GetTargetDepth(), db = deal.Sprite(b.card).GetTargetDepth();
    // Equal depths are common here, as the three piles share z = 100: their bottom cards come
    // first, in pile order, then the second cards.
    EXPECT_TRUE(da > db || (da == db && a.target < b.target)) << k;
  }
  bool firstQuiet = true, firstOther = true;
  for (int32_t k = 0; k < n; ++k) {
    const CCardFlight& flight = game.GetFlight(k);
    const CCardSprite& sprite = deal.Sprite(flight.card);
    const CTablePile& pile = deal.Pile(flight.target);
    if (pile.GetPriority() == 0) {
      if (firstQuiet) {
        EXPECT_EQ(game.GetDealSoundCard(0), flight.card);
      }
      firstQuiet = false;
      // Neighbours in the pile are 3 apart in depth and so start 90 apart. The bottom card, with
      // target depth 297, starts at 100 + 8910 - 4900 - 2000 = 2110.
      EXPECT_FLOAT_EQ(sprite.GetY(),
                      static_cast<float>(pile.GetY() + 30 * sprite.GetTargetDepth() - 100 * (52 - 3) - 2000));
      // With n = 8 these cards lie 200 to 207 in front of the base depth and the others 160 to
      // 167, so the groups never share a depth, and k keeps the cards within a group apart.
      EXPECT_EQ(sprite.GetDepth(), CCardGame::kFlightDepthBase - 25 * n - k);
    } else {
      if (firstOther) {
        EXPECT_EQ(game.GetDealSoundCard(1), flight.card);
      }
      firstOther = false;
      EXPECT_EQ(flight.depth, CCardGame::kFlightDepthBase - 20 * n - k);
      // Only the distance is checked, so the start may lie in any direction from the pile.
      EXPECT_GE(std::hypot(sprite.GetX() - pile.GetX(), sprite.GetY() - pile.GetY()), 999.0);
    }
  }
  deal.Run();
  EXPECT_EQ(game.GetState(), GAME_IDLE);
  EXPECT_EQ(game.GetResult(), RESULT_UNTESTED);  // no win test: the game goes on
}

}  // namespace cardflights_test
}  // namespace
