/*
 * Checks that CGameSprites finds its templates in an image pack by name and places them with the
 * random generator. LoadedPack writes a card pack to the user folder and loads it, and the tests
 * bind it with a generator before calling Load. A second generator with the same seed replays the
 * draws, so the expected positions depend on the order in which they are made.
 */
#include "bonus/game/gamesprites.h"

#include <gtest/gtest.h>

#include "bonus/engine/imagepack.h"
#include "bonus/engine/selvofolders.h"
#include "bonus/game/cardpack.h"
#include "bonus/game/subtractiverandom.h"

namespace {

struct LoadedPack {
  // The parameter names a picture left out of the written pack; the pack itself must still load,
  // so that a later failure comes from CGameSprites.
  explicit LoadedPack(const std::string& missing = "") {
    EXPECT_TRUE(WriteCardPack(folders.user / "G", missing));
    PackFailure failure;
    EXPECT_TRUE(pack.TryLoad("G", 0, 0, &failure)) << failure.message;
  }
  SelvoFolders folders;
  CImagePack pack;
};

TEST(SelvoGameSprites, LoadsEveryTemplateByName) {
  LoadedPack fixture;
  CSubtractiveRandom random(7), same(7);
  CGameSprites sprites;
  EXPECT_FALSE(sprites.HasPack());
  EXPECT_EQ(sprites.Load(), 0);  // not bound yet
  sprites.Bind(&fixture.pack, &random);
  ASSERT_TRUE(sprites.HasPack());
  ASSERT_EQ(sprites.Load(), 1);
  const CImagePack& pack = fixture.pack;
  const int32_t face = pack.FindImage("CARD_SUITE_1", 0, 0x8000);
  for (int i = 0; i < 52; ++i) {  // each face from the generator, x then y
    const CSprite card = sprites.GetCard(i);
    // The 52 faces lie one after another in the pack, so a face's image is the first one's index
    // plus i.
    EXPECT_EQ(card.frame.ToInt(), face + i);
    EXPECT_EQ(card.posX, 20 + same.Below(600));
    EXPECT_EQ(card.posY, 20 + same.Below(400));
    EXPECT_EQ(card.width, 8);
    EXPECT_EQ(card.height, 12);
    EXPECT_EQ(card.visible, 0);
  }
  // Every template takes the card size; the digits their own.
  EXPECT_EQ(sprites.GetCardBack().width, 8);
  EXPECT_EQ(sprites.GetShadow().frame.ToInt(), pack.FindImage("CARD_SHADOW", 0, 0x8000));
  const int32_t place = pack.FindImage("CARD_PLACE_1", 0, 0x8000);
  for (int kind = 0; kind < CGameSprites::PLACE_COUNT; ++kind) {
    EXPECT_EQ(sprites.GetPlace(kind).frame.ToInt(), place + kind);  // the REMOVERS place too
    EXPECT_EQ(sprites.GetPlace(kind).posX, -400);
  }
  EXPECT_EQ(sprites.GetStockPicture(2).frame.ToInt(), pack.FindImage("BUTTON_DEAL_1", 0, 0x8000) + 2);
  EXPECT_EQ(sprites.GetJokerImage(), pack.FindImage("JOKER", 0, 0x8000));
  EXPECT_EQ(sprites.GetRemoverImage(), pack.FindImage("REMOVER", 0, 0x8000));
  EXPECT_EQ(sprites.FindSmallJoker(), pack.FindImage("SMALL_JOKER", 0, 0x8000));
  EXPECT_EQ(sprites.FindSmallRemover(), pack.FindImage("SMALL_REMOVER", 0, 0x8000));
  const CSprite digit = sprites.GetDigitTemplate(1);
  EXPECT_EQ(digit.width, 5);
  EXPECT_EQ(digit.alpha, 255);
  // These are the next two draws after the 104 for the faces, so an extra draw in between would
  // break the match. Subtracting 1000 keeps the template left of and above the origin.
  EXPECT_EQ(digit.posX, same.Below(600) - 1000);
  EXPECT_EQ(digit.posY, same.Below(400) - 1000);
  EXPECT_EQ(sprites.GetDigitBacking().posX, -100);
  EXPECT_EQ(sprites.GetDigitBackingImage(), pack.FindImage("DIGIT_FON", 0, 0x8000));

  const int32_t zero = pack.FindImage("DIGIT_0", 0, 0x8000);
  // Only set 1 with digits 0 to 9 gives an image here; a digit or set outside that gives -1
  // instead of a neighbouring image.
  struct Case {
    int set, digit, expected;
  } cases[] = {{1, 0, zero}, {1, 9, zero + 9}, {1, 10, -1}, {1, -1, -1}, {2, 3, -1}, {0, 3, -1}};
  for (const Case& c : cases) EXPECT_EQ(sprites.GetDigitImage(c.set, c.digit), c.expected) << c.set << "/" << c.digit;

  const int32_t back = pack.FindImage("CARD_BACK_1", 0, 0x8000);
  sprites.SetCardBack(2);
  EXPECT_EQ(sprites.GetCardBack().frame.ToInt(), back + 2);
  EXPECT_EQ(sprites.GetCardBack().width, 6);  // sized like the first back
  // The argument counts from the first back, so -back - 1 leads to image -1.
  sprites.SetCardBack(-back - 1);             // before the pack's start: nothing changes
  EXPECT_EQ(sprites.GetCardBack().frame.ToInt(), back + 2);
}

TEST(SelvoGameSprites, EachMissingRequiredPictureFailsTheLoad) {
  for (const char* name : {"CARD_SUITE_1", "CARD_BACK_1", "CARD_SHADOW", "CARD_PLACE_1", "JOKER", "REMOVER",
                           "BUTTON_DEAL_1", "DIGIT_0", "DIGIT_FON"}) {
    LoadedPack fixture(name);
    CSubtractiveRandom random(1);
    CGameSprites sprites;
    sprites.Bind(&fixture.pack, &random);
    EXPECT_EQ(sprites.Load(), 0) << name;
  }
  LoadedPack fixture;
  CGameSprites noRandom;
  // The pack is complete here, so the null generator alone makes Load answer 0.
  noRandom.Bind(&fixture.pack, nullptr);
  EXPECT_EQ(noRandom.Load(), 0);
}

}  // namespace
