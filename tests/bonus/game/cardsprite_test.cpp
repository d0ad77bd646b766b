/*
 * Drives single card sprites frame by frame through lifting, gliding, waiting, turning, shrinking
 * and marking, and checks the list that holds flights. A card is first placed by a jump, a FlyTo
 * whose last argument is 1, then sent off by a second FlyTo and advanced with Update. The
 * fixture's settings are round numbers, so positions, widths and frame counts can be worked out by
 * hand.
 */
#include "bonus/game/cardsprite.h"

#include <gtest/gtest.h>

#include "bonus/engine/spritegroup.h"
#include "bonus/game/cardsprites.h"
#include "bonus/game/gamesettings.h"

namespace {

class SelvoCardSprite : public ::testing::Test, public LoadedCardSprites {
 protected:
  SelvoCardSprite() {
    settings.cardShiftX = -6;
    settings.cardShiftY = -8;  // a lift of 10
    settings.shadowShiftX = 3;
    settings.shadowShiftY = 4;
    settings.shiftVelocity = 5;
    settings.maxVelocity = 50;
    settings.minVelocity = 5;
    settings.maxAngle = 30;
    settings.rotateVelocity = 200;
    settings.cardsScale = 256;
    settings.bonusScale = 128;
  }
  // Runs frames until the card rests (at most limit), counting them.
  int Run(CCardSprite& card, int limit = 500) {
    int frames = 0;
    // Turning is tested apart from motion because a card can turn while it rests. The limit ends
    // the loop for a card that never settles.
    while ((card.GetMotion() != CCardSprite::REST || card.IsTurning()) && frames < limit) {
      card.Update(1.0f);
      ++frames;
    }
    return frames;
  }

  CGameSettings settings;
  CSpriteGroup group;
};

TEST_F(SelvoCardSprite, LiftsGlidesWithATiltAndSettles) {
  CCardSprite card(settings, sprites, &group, 256, 7);
  // One card adds three sprites to the group: face, back and shadow.
  EXPECT_EQ(group.GetCount(), 3);
  card.SetFaceUpAndShadow(1, 1);
  card.FlyTo(100, 50, -10000, 0, 1);  // jump: rests there at once
  EXPECT_EQ(card.GetMotion(), CCardSprite::REST);
  EXPECT_EQ(card.GetDepth(), -10000);
  card.FlyTo(400, 50, 30, 0, 0);
  card.Update(1.0f);
  card.Update(1.0f);
  EXPECT_EQ(card.GetMotion(), CCardSprite::GLIDING);  // lifted by 10 in two frames of 5
  // The lift moves only the picture, to 100 - 6 = 94 and 50 - 8 = 42. GetX leaves it out, so the
  // first gliding step leads from 100 to 150.
  EXPECT_EQ(card.GetFace().posX, 94);
  EXPECT_EQ(card.GetFace().posY, 42);
  card.Update(1.0f);
  EXPECT_FLOAT_EQ(card.GetX(), 150);  // the longest step
  EXPECT_FLOAT_EQ(card.GetAngle(), 30);
  float lastAngle = card.GetAngle();
  bool slowed = false;
  for (int i = 0; i < 20 && card.GetMotion() == CCardSprite::GLIDING; ++i) {
    card.Update(0.45f);
    // The update may just have ended the glide, and the tilt is compared only while gliding.
    if (card.GetMotion() != CCardSprite::GLIDING) break;
    EXPECT_LE(card.GetAngle(), lastAngle);  // the tilt eases with the speed
    lastAngle = card.GetAngle();
    slowed = slowed || card.GetFace().slow;
  }
  EXPECT_TRUE(slowed);
  Run(card);
  EXPECT_FLOAT_EQ(card.GetX(), 400);
  EXPECT_FLOAT_EQ(card.GetAngle(), 0);
  EXPECT_EQ(card.GetDepth(), 30);
  EXPECT_EQ(card.GetFace().posX, 400);
  // The shadow lies one deeper than its card, so it is drawn behind it.
  EXPECT_EQ(card.GetShadow().depth, 31);
}

TEST_F(SelvoCardSprite, WaitsOutItsDelay) {
  CCardSprite card(settings, sprites, &group, 256, 0);
  card.FlyTo(0, 0, -10000, 0, 1);
  card.FlyTo(200, 0, 0, 0, 0);
  card.SetDelay(2);
  card.Update(1.0f);
  card.Update(1.0f);
  // The two frames only use up the delay: the card counts as lifting but has not moved. The third
  // frame lifts it.
  EXPECT_EQ(card.GetMotion(), CCardSprite::LIFTING);
  EXPECT_EQ(card.GetDelay(), 0);
  card.Update(1.0f);
  EXPECT_NE(card.GetFace().posY, 0);
}

TEST_F(SelvoCardSprite, TurnsOverByNarrowingAndWidening) {
  for (int fast : {0, 1}) {
    CCardSprite card(settings, sprites, &group, 256, 3);
    card.SetFaceUp(1);  // hidden: only chooses the side
    EXPECT_FALSE(card.IsTurning());
    card.SetFaceUpAndShadow(0, 1);
    EXPECT_TRUE(card.GetBack().visible);
    card.SetFast(fast);
    card.SetFaceUp(1);
    EXPECT_TRUE(card.IsTurning());
    card.Update(1.0f);
    EXPECT_EQ(card.GetTurnWidth(), fast ? 56 : 156);
    EXPECT_FALSE(card.GetFace().visible);
    const int frames = Run(card);
    // With the frame above, a fast turn takes 4 frames and a slow one 6. This fits a width that
    // stops at 0 before it widens: 256, 56, 0, 200, 256 when fast, and steps of 100 when slow.
    EXPECT_EQ(frames, fast ? 3 : 5);
    EXPECT_TRUE(card.GetFace().visible);
    EXPECT_FALSE(card.GetBack().visible);
    EXPECT_EQ(card.GetTurnWidth(), 256);
    card.SetFaceUp(1);  // already showing its face
    EXPECT_FALSE(card.IsTurning());
  }
}

TEST_F(SelvoCardSprite, JokerShrinksOnItsPileAndGrowsWhenMovedAway) {
  CCardSprite joker(settings, sprites, &group, 256, CCardSprite::kJokerPicture);
  EXPECT_EQ(joker.GetFace().frame.ToInt(), sprites.GetJokerImage());
  joker.SetFaceUpAndShadow(1, 1);
  joker.FlyTo(0, 0, -10000, 0, 1);
  // The fade mode is set before the flight that it applies to.
  joker.SetFadeMode(CCardSprite::FADE_GROW_SHRINK);
  joker.FlyTo(300, 0, 10, 0, 0);
  Run(joker);
  EXPECT_FLOAT_EQ(joker.GetScale(), 128);
  EXPECT_EQ(joker.GetFace().frame.ToInt(), sprites.FindSmallJoker());
  // The small picture is already reduced, so it is drawn at full scale although the joker's own
  // scale is 128.
  EXPECT_EQ(joker.GetFace().scale, 256);

  joker.SetFadeMode(CCardSprite::FADE_GROW);
  joker.FlyTo(300, 0, -10000, 0, 1);  // taken up to the flight depth first
  joker.FlyTo(600, 0, 10, 0, 0);
  joker.Update(1.0f);
  EXPECT_EQ(joker.GetFace().frame.ToInt(), sprites.GetJokerImage());
  EXPECT_GT(joker.GetScale(), 128);
  Run(joker);
  EXPECT_FLOAT_EQ(joker.GetScale(), 256);
  EXPECT_EQ(joker.GetFace().frame.ToInt(), sprites.GetJokerImage());
}

TEST_F(SelvoCardSprite, MarkingEnlargesTheFaceAndBringsItForward) {
  CCardSprite card(settings, sprites, &group, 256, 9);
  card.SetFaceUpAndShadow(1, 1);
  card.FlyTo(10, 10, 60, 0, 1);
  card.Mark(1);
  // Marking twice counts once: the face grows by 40 and comes forward by 40 a single time, and one
  // Mark(0) takes it back.
  card.Mark(1);
  EXPECT_EQ(card.GetFace().scale, 296);
  EXPECT_EQ(card.GetFace().depth, 20);
  EXPECT_EQ(card.GetBack().depth, 60);
  card.Mark(0);
  EXPECT_EQ(card.GetFace().scale, 256);
  EXPECT_EQ(card.GetFace().depth, 60);
  card.Hide();
  EXPECT_FALSE(card.GetFace().visible || card.GetBack().visible || card.GetShadow().visible);
}

TEST(SelvoCardFlight, ListRemovesRunsAndCutsAtItsEnd) {
  CCardFlightList flights;
  EXPECT_GE(flights.GetCapacity(), 256);
  for (int32_t card = 0; card < 5; ++card) {
    CCardFlight flight;
    flight.card = card;
    flights.Add(flight);
  }
  EXPECT_EQ(CCardFlight().source, -1);
  EXPECT_EQ(CCardFlight().card, -1);
  // Removes two entries from index 1, which leaves cards 0, 3 and 4.
  flights.RemoveRange(1, 2);
  ASSERT_EQ(flights.GetCount(), 3);
  EXPECT_EQ(flights[1].card, 3);
  // Ten are asked for but only one entry is left from index 2, so the removal stops at the end of
  // the list.
  flights.RemoveRange(2, 10);
  ASSERT_EQ(flights.GetCount(), 2);
  EXPECT_EQ(flights[1].card, 3);
}

}  // namespace
