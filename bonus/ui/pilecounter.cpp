/*
 * Shows a number as a row of centred digit sprites over a backing, and celebrates 21 with a sound,
 * a second backing picture and bursts of stars. Init prepares the colours and loads the star
 * effect, AddToGroup fills the sprites from templates and hands them to the group, and SetNumber
 * then chooses pictures, visibility and places. Update keeps firing the stars until the flash time
 * is over. The group receives addresses of this object's own sprites, so the counter must stay in
 * place while the group uses them.
 */
#include "bonus/ui/pilecounter.h"

#include "bonus/engine/colourramp.h"
#include "bonus/engine/sound.h"
#include "bonus/engine/spritegroup.h"
#include "bonus/engine/timer.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/gamesprites.h"

namespace {

constexpr const char* kColourStars = "800x600/PARTICLES/PtclFX_Impl_Colorstars.lij";

}  // namespace

void CPileCounter::Init(CGameSprites* gameSprites, const CGameSettings& settings, int16_t set, int32_t count,
                        CSoundEngine* soundEngine, int32_t withBacking) {
  sprites = gameSprites;
  sound = soundEngine;
  showBacking = withBacking;
  // An unknown set or a count outside 1 to MAX_DIGITS leaves the digit settings as they were,
  // which keeps later loops inside the digits array.
  if (set == 1 && count >= 1 && count <= MAX_DIGITS) {
    digitSet = set;
    digitCount = count;
    digitWidth = 11;
    digitGap = settings.digitDistance;
    colour = settings.digitPileColour;
    MakeColourRamp(static_cast<uint32_t>(colour), colourTable);
    colourTable[255] = 0xFFFFFF;
  }
  CImagePack* pack = sprites ? sprites->GetPack() : nullptr;
  // The pack must be set before LoadEffect, which returns null without one.
  library.imagePack = pack;
  effect = library.LoadEffect(kColourStars);
  particles.imagePack = pack;
}

void CPileCounter::AddToGroup(CSpriteGroup* group, int32_t withEffect) {
  if (!sprites || !group) return;
  // Overwrites the whole sprite with the template, as the loop does for the digits, so positions
  // and depths belong after this call.
  backing = sprites->GetDigitBacking();
  group->Add(&backing);
  for (int32_t i = 0; i < digitCount; ++i) {
    digits[i] = sprites->GetDigitTemplate(digitSet);
    digits[i].palette = reinterpret_cast<const uint8_t*>(colourTable);
    group->Add(&digits[i]);
  }
  // The particles are created here, so adding them to the group first would add none.
  particles.SetEffect(effect);
  if (withEffect) particles.AddToGroup(group);
}

void CPileCounter::SetEnabled(int32_t flag) {
  enabled = flag;
  if (enabled) {
    SetNumber(0);
  } else {
    Hide();
  }
}

void CPileCounter::SetNumber(int32_t value) {
  if (!enabled || !sprites) return;
  const int32_t backingImage = sprites->GetDigitBackingImage();
  // Tested on the value as passed in, before negatives become 0. Setting 21 again restarts the
  // sound and the flash time, and any other number ends the flash.
  if (value == 21) {
    flashing = 1;
    if (sound) sound->PlaySound(FLASH_SOUND, 0);
    flashStart = GetTickCountMs();
    backing.frame = CFixed(backingImage + 1);
  } else {
    flashing = 0;
    backing.frame = CFixed(backingImage);
  }
  if (value < 0) value = 0;
  if (showBacking) backing.visible = 1;
  int32_t shown = 0;
  for (int32_t i = digitCount - 1; i >= 0; --i) {
    const int32_t digit = value % 10;
    value /= 10;
    digits[i].frame = CFixed(sprites->GetDigitImage(digitSet, digit));
    // No leading zeros; the last digit always shows.
    const bool hidden = digit == 0 && i != digitCount - 1 && value == 0;
    digits[i].visible = hidden ? 0 : 1;
    shown += hidden ? 0 : 1;
  }
  CentreDigits(shown);
  // SetX and SetY don't move the emitter, so after a move the stars follow at the next SetNumber.
  particles.SetPosition(centreX, posY, 1);
}

void CPileCounter::CentreDigits(int32_t shown) {
  const int32_t p = Pitch();
  // The shown digits are the last ones in the array, and m is the middle one, or the right one of
  // the middle pair. With three places, showing 3 gives m = 1 and offsets -p, 0 and p; showing 2
  // gives m = 2 and offsets of half a pitch to each side.
  const int32_t m = digitCount - shown / 2 - shown % 2;
  for (int32_t j = digitCount - shown; j < digitCount; ++j) {
    int32_t x = centreX;
    if (shown % 2 == 1) {
      if (j < m) x = centreX - p * (m - j);
      if (j > m) x = centreX + p * (j - m);
    } else {
      x = j < m ? centreX - p * (m - j) / 2 : centreX + p * (j - m + 1) / 2;
    }
    digits[j].SetPosition(x + digitGap, digits[j].posY, digits[j].depth, -1);
  }
}

void CPileCounter::SetX(int32_t x) {
  centreX = x;
  // The backing stands under the centre of the digits.
  backing.SetPosition(x, backing.posY, backing.depth, -1);
  for (int32_t i = 0; i < MAX_DIGITS; ++i) {
    // Lays the places out from x to the right; SetNumber afterwards centres those it shows.
    digits[i].SetPosition(x + i * Pitch() - digitWidth / 2, digits[i].posY, digits[i].depth, -1);
  }
}

void CPileCounter::SetY(int32_t y) {
  posY = y;
  backing.SetPosition(backing.posX, y, backing.depth, -1);
  for (CSprite& digit : digits) digit.SetPosition(digit.posX, y, digit.depth, -1);
}

void CPileCounter::SetZ(int32_t z) {
  backing.SetDepth(z + 1);
  for (CSprite& digit : digits) digit.SetDepth(z);
}

void CPileCounter::SetAlpha(int32_t alpha) {
  for (CSprite& digit : digits) digit.visible = 0;
  backing.alpha = static_cast<uint8_t>(alpha);
  // The stars have an alpha of their own, so fading the backing to 0 would leave them on the
  // screen.
  if (alpha == 0) particles.StopAll();
}

void CPileCounter::Hide() {
  backing.visible = 0;
  for (CSprite& digit : digits) digit.visible = 0;
}

void CPileCounter::Update() {
  if (!enabled) return;
  backing.Update();
  for (int32_t i = 0; i < digitCount; ++i) digits[i].Update();
  if (flashing) {
    if (GetTickCountMs() - flashStart < FLASH_MS) {
      particles.Fire();
    } else {
      flashing = 0;
    }
  }
  // Runs after the flash too, so stars already flying finish their lives.
  particles.Update();
}
