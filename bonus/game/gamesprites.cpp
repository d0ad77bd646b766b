/*
 * Fills the template sprites from the image pack and hands out picture numbers for digits. Bind
 * has to come before Load, which looks up the first picture of each series by name and reaches the
 * rest by adding an index. The pack must therefore keep each series in consecutive order. Load
 * stops at the first missing picture, leaving the sprites prepared up to then as they are.
 */
#include "bonus/game/gamesprites.h"

#include "bonus/engine/blitters.h"
#include "bonus/engine/imagepack.h"
#include "bonus/game/subtractiverandom.h"

namespace {

constexpr int32_t kToDynamicEnd = 0x8000;

}  // namespace

// Gives -1 when no pack is bound, so callers need only test for a negative number.
int32_t CGameSprites::Find(const char* name) const {
  return pack ? pack->FindImage(name, 0, kToDynamicEnd) : -1;
}

void CGameSprites::Prepare(CSprite& sprite, int32_t picture, int32_t width, int32_t height, int32_t x,
                           int32_t y) const {
  sprite.pack = pack;
  sprite.frame = CFixed(picture);
  sprite.width = width;
  sprite.height = height;
  sprite.visible = 0;
  sprite.SetPosition(x, y, 0, -1);
}

// The lookup comes first, so a missing picture leaves the sprite unchanged.
bool CGameSprites::PrepareNamed(CSprite& sprite, const char* name, int32_t width, int32_t height) const {
  const int32_t picture = Find(name);
  if (picture < 0) return false;
  Prepare(sprite, picture, width, height, sprite.posX, sprite.posY);
  return true;
}

int32_t CGameSprites::Load() {
  if (!pack || !random) return 0;
  const int32_t face = Find("CARD_SUITE_1");
  const CImage* facePicture = face >= 0 ? pack->GetImage(face) : nullptr;
  if (!facePicture) return 0;
  const int32_t w = facePicture->width, h = facePicture->height;
  // Fills 52 of the 53 card entries; the last one is not given a picture here. The size of the
  // first face serves for all of them.
  for (int32_t i = 0; i < CARD_COUNT - 1; ++i) {
    const int32_t x = 20 + random->Below(600);
    const int32_t y = 20 + random->Below(400);
    Prepare(cards[i], face + i, w, h, x, y);
  }
  if (!PrepareNamed(cardBack, "CARD_BACK_1", w, h) || !PrepareNamed(shadow, "CARD_SHADOW", w, h)) return 0;
  const int32_t place = Find("CARD_PLACE_1");
  if (place < 0) return 0;
  // The place pictures follow the order of the pile kinds, since GetPlace indexes this array by
  // kind.
  for (int32_t k = 0; k < PLACE_COUNT; ++k) Prepare(places[k], place + k, w, h, -400, -400);
  if (!PrepareNamed(joker, "JOKER", w, h) || !PrepareNamed(remover, "REMOVER", w, h)) return 0;
  const int32_t deal = Find("BUTTON_DEAL_1");
  if (deal < 0) return 0;
  for (int32_t i = 0; i < STOCK_PICTURES; ++i) Prepare(stock[i], deal + i, w, h, -200, -200);
  const int32_t digit = Find("DIGIT_0");
  const CImage* digitPicture = digit >= 0 ? pack->GetImage(digit) : nullptr;
  if (!digitPicture) return 0;
  // GetDigitImage counts on from this number, so the pictures of 0 to 9 must follow each other in
  // the pack.
  digitImages[1] = digit;
  const int32_t dx = random->Below(600) - 1000;
  const int32_t dy = random->Below(400) - 1000;
  digitTemplate.alpha = 255;
  digitTemplate.kind = KIND_ALPHA;
  Prepare(digitTemplate, digit, digitPicture->width, digitPicture->height, dx, dy);
  const int32_t backing = Find("DIGIT_FON");
  const CImage* backingPicture = backing >= 0 ? pack->GetImage(backing) : nullptr;
  if (!backingPicture) return 0;
  digitImages[2] = backing;
  Prepare(digitBacking, backing, backingPicture->width, backingPicture->height, -100, -100);
  return 1;
}

// Number 0 is CARD_BACK_1 itself. The size comes from that first back whatever the number,
// replacing the face size that Load gave.
void CGameSprites::SetCardBack(int32_t number) {
  const int32_t first = Find("CARD_BACK_1");
  const CImage* firstPicture = first >= 0 ? pack->GetImage(first) : nullptr;
  if (!firstPicture || first + number < 0) return;
  cardBack.frame = CFixed(first + number);
  cardBack.width = firstPicture->width;
  cardBack.height = firstPicture->height;
  cardBack.Update();
}

// If DIGIT_0 is picture 120, digit 7 gives 127. Before Load has found the digits the stored entry
// is -1, and so is the answer.
int32_t CGameSprites::GetDigitImage(int32_t digitSet, int32_t digit) const {
  if (digitSet != 1 || digit < 0 || digit > 9 || digitImages[1] < 0) return -1;
  return digitImages[1] + digit;
}
