/*
 * Builds pile views from hand-made pile records and reads back where their parts stand and what
 * they show: the base sprite, the label and its number counter. The fixture fixes the card size
 * and scale so that the expected coordinates can be worked out by hand. Changes made through a
 * view's setters are read back at once, with no frame update between. The last test gets its piles
 * from the maker and tells by a cast whether a drawn one came back.
 */
#include "bonus/ui/pileview.h"

#include <gtest/gtest.h>

#include "bonus/engine/imagepack.h"
#include "bonus/engine/selvofolders.h"
#include "bonus/engine/spritegroup.h"
#include "bonus/game/cardsprites.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/subtractiverandom.h"

namespace {

// The sprites member used by the tests comes from LoadedCardSprites, a base class, so it is ready
// before the fixture's own constructor runs.
class SelvoPileView : public ::testing::Test, public LoadedCardSprites {
 protected:
  SelvoPileView() {
    settings.cardWidth = 80;
    settings.cardHeight = 100;
    settings.cardsScale = 384;  // 16 * 1.5 = 24 above the card
  }
  // The pile is given the address of the fixture's settings, so a record must not outlive the
  // fixture. The default place (300, 200) and depth 50 are what the expected values below are
  // counted from.
  CPile Record(int32_t kind, int32_t numberPos, int32_t x = 300, int32_t y = 200) {
    CPile pile(&settings);
    pile.SetKind(kind);
    pile.SetNumberPos(numberPos);
    pile.SetX(x);
    pile.SetY(y);
    pile.SetZ(50);
    return pile;
  }

  CGameSettings settings;
  CSpriteGroup group;
};

// Worked from a pile at (300, 200): a top label has y = 200 - 74 = 126, a bottom one 286, a left
// one x = 244 and a right one x = 351. The 50 in the vertical sums is half the card height.
TEST_F(SelvoPileView, LabelStandsByItsPosition) {
  struct Case {
    int32_t pos, x, y;
  } cases[] = {
      {NUMBER_TOP, 298, 200 - (50 + 24)},
      {NUMBER_BOTTOM, 298, 200 + 50 + 36},
      {NUMBER_LEFT, 300 - 56, 208},
      {NUMBER_RIGHT, 300 + 51, 184},
      {NUMBER_NONE, -1, -1},
  };
  // With NUMBER_NONE the label position stays at -1, so the counter's place is not compared.
  for (const Case& c : cases) {
    CPileView view(Record(PILE_TABLEAU, c.pos), settings, sprites, &group, nullptr);
    EXPECT_EQ(view.GetLabelX(), c.x) << c.pos;
    EXPECT_EQ(view.GetLabelY(), c.y) << c.pos;
    if (c.pos != NUMBER_NONE) {
      EXPECT_EQ(view.GetCounter().GetBacking().posX, c.x);
      // The digits' depth is ten less than the 50 that Record gives the pile.
      EXPECT_EQ(view.GetCounter().GetDigit(0).depth, 40);
    }
  }
  // A place off the left edge keeps the label's x where it was.
  CPileView left(Record(PILE_TABLEAU, NUMBER_LEFT, 20, 200), settings, sprites, &group, nullptr);
  // 20 - 56 would be -36, so x stays at its starting -1, while y is still worked out as 208.
  EXPECT_EQ(left.GetLabelX(), -1);
  EXPECT_EQ(left.GetLabelY(), 208);
}

TEST_F(SelvoPileView, LabelCountsCardsUnlessPlacedNowhereOrCustom) {
  CPileView counted(Record(PILE_TABLEAU, NUMBER_TOP), settings, sprites, &group, nullptr);
  counted.AddCard(CCard(SUIT_HEART, 4, 0, 1), 1);
  counted.AddCard(CCard(SUIT_HEART, 5, 1, 1), 1);
  EXPECT_EQ(counted.GetNumberValue(), 2);
  // Digit 0 holds the tens and digit 1 the units, so a count of 2 shows in digit 1.
  EXPECT_TRUE(counted.GetCounter().GetDigit(1).visible);
  counted.RemoveCardAt(0);
  EXPECT_EQ(counted.GetNumberValue(), 1);
  counted.ShowCustomNumber(9);  // not a CUSTOM label
  EXPECT_EQ(counted.GetNumberValue(), 1);

  CPileView hidden(Record(PILE_TABLEAU, NUMBER_NONE), settings, sprites, &group, nullptr);
  hidden.AddCard(CCard(SUIT_HEART, 4, 0, 1), 1);
  // The count is still kept when no digit is drawn.
  EXPECT_EQ(hidden.GetNumberValue(), 1);
  for (int32_t i = 0; i < hidden.GetCounter().GetDigitCount(); ++i) EXPECT_FALSE(hidden.GetCounter().GetDigit(i).visible);

  CPile customRecord = Record(PILE_TABLEAU, NUMBER_RIGHT);
  customRecord.SetNumberMode(NUMBER_CUSTOM);
  CPileView custom(customRecord, settings, sprites, &group, nullptr);
  custom.ShowCustomNumber(37);
  custom.AddCard(CCard(SUIT_HEART, 4, 0, 1), 1);
  // Adding a card does not replace a custom number; its tens digit, 3, is in digit 0.
  EXPECT_EQ(custom.GetNumberValue(), 37);
  EXPECT_EQ(custom.GetCounter().GetDigit(0).frame.ToInt(), sprites.GetDigitImage(1, 3));
}

TEST_F(SelvoPileView, BaseFollowsThePileAndAStockShowsItsState) {
  CPile record = Record(PILE_STOCK, NUMBER_LEFT);
  record.SetAngle(30);
  CPileView stock(record, settings, sprites, &group, nullptr);
  EXPECT_EQ(stock.GetBaseSprite().frame.ToInt(), sprites.GetPlace(PILE_STOCK).frame.ToInt());
  EXPECT_EQ(stock.GetBaseSprite().posX, 300);
  EXPECT_EQ(stock.GetBaseSprite().depth, 50);
  EXPECT_EQ(stock.GetBaseSprite().angle, 30);
  EXPECT_EQ(stock.GetBaseSprite().scale, 384);
  stock.SetStockState(2);
  EXPECT_EQ(stock.GetBaseSprite().frame.ToInt(), sprites.GetStockPicture(2).frame.ToInt());
  stock.SetStockState(7);  // no such picture
  EXPECT_EQ(stock.GetBaseSprite().frame.ToInt(), sprites.GetStockPicture(2).frame.ToInt());
  stock.SetX(400);
  EXPECT_EQ(stock.GetBaseSprite().posX, 400);
  // Moving the view carries the label along with the base: 400 - 56 = 344.
  EXPECT_EQ(stock.GetLabelX(), 400 - 56);
  stock.SetVisible(0);
  EXPECT_FALSE(stock.GetBaseSprite().visible);

  CPileView tableau(Record(PILE_TABLEAU, NUMBER_LEFT), settings, sprites, &group, nullptr);
  // A stock state has no effect on a pile of another kind, which keeps the picture of its place.
  tableau.SetStockState(2);
  EXPECT_EQ(tableau.GetBaseSprite().frame.ToInt(), sprites.GetPlace(PILE_TABLEAU).frame.ToInt());
}

TEST_F(SelvoPileView, GamesMakeDrawnPilesWhoseBaseTakesTheDepthGiven) {
  CPileViewMaker maker;
  std::unique_ptr<CTablePile> pile = maker.MakePile(Record(PILE_WASTE, NUMBER_NONE), settings, &sprites, &group, nullptr);
  // MakePile returns the base type, so the cast shows whether the pile is a drawn one.
  auto* view = dynamic_cast<CPileView*>(pile.get());
  ASSERT_NE(view, nullptr);
  // This replaces the depth of 50 that the base took from the record.
  pile->SetBaseDepth(153);
  EXPECT_EQ(view->GetBaseSprite().depth, 153);
  pile->SetAlpha(40);
  EXPECT_EQ(view->GetBaseSprite().alpha, 40);
  pile->SetVisible(0);
  EXPECT_EQ(pile->IsBaseVisible(), 0);
  // Without the sprite store there is nothing to draw with.
  EXPECT_EQ(dynamic_cast<CPileView*>(maker.MakePile(Record(PILE_WASTE, NUMBER_NONE), settings, nullptr, &group,
                                                    nullptr).get()),
            nullptr);
}

}  // namespace
