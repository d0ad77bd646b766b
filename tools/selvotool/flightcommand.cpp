/*
 * Simulates the flight of one card and lays chosen frames side by side in one PNG. The card sprite
 * is updated step by step in a sprite group on a tool screen, and after each draw a part of the
 * back buffer is copied out. The loop ends when the card is at rest and no longer turning, or at a
 * frame limit. Up to ten frames, spread over the whole flight, then make the strip.
 */
#include "tools/selvotool/flightcommand.h"

#include <algorithm>
#include <cstdint>

#include "bonus/engine/imagepack.h"
#include "bonus/engine/spritegroup.h"
#include "bonus/game/cardsprite.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/gamesprites.h"
#include "bonus/game/subtractiverandom.h"
#include "tools/common/pngwrite.h"
#include "tools/selvotool/gamepack.h"
#include "tools/selvotool/rendercommand.h"

namespace {

constexpr int32_t kStripFrames = 10;
// Ends the loop even if the card never comes to rest.
constexpr int32_t kMaxFrames = 400;
constexpr int32_t kFlightDepth = -10000;

// A crop of the back buffer as RGB rows.
struct Frame {
  std::vector<uint8_t> rgb;
};

// Parts of the crop outside the buffer stay black, because resize fills the frame with zeros.
Frame Crop(const CDibImage& buffer, int32_t left, int32_t top, int32_t width, int32_t height) {
  Frame frame;
  frame.rgb.resize(static_cast<size_t>(width) * height * 3);
  for (int32_t y = 0; y < height; ++y) {
    const int32_t sy = top + y;
    if (sy < 0 || sy >= buffer.height) continue;
    // Rows are found by the pitch, which may be larger than three bytes times the width.
    const uint8_t* row = buffer.GetBits() + static_cast<size_t>(sy) * buffer.GetPitch();
    for (int32_t x = 0; x < width; ++x) {
      const int32_t sx = left + x;
      if (sx < 0 || sx >= buffer.width) continue;
      uint8_t* o = &frame.rgb[(static_cast<size_t>(y) * width + x) * 3];
      // The buffer holds blue, green, red; the PNG wants red first, so the outer two change
      // places.
      o[0] = row[sx * 3 + 2];
      o[1] = row[sx * 3 + 1];
      o[2] = row[sx * 3];
    }
  }
  return frame;
}

}  // namespace

int RunFlightCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string packFolder, png;
  if (!ParsePackAndOutput(args, packFolder, png)) {
    err << "usage: selvo-tool flight --pack DIR OUT.png\n";
    return 2;
  }
  CImagePack pack;
  CSubtractiveRandom random(1);
  CGameSprites sprites;
  if (!LoadGamePack(packFolder, pack, sprites, random, err)) return 1;
  const CSprite face = sprites.GetCard(0);
  // At least 1, so that the crop and the strip never get a size of zero from the card.
  const int32_t cardWidth = std::max(1, face.width), cardHeight = std::max(1, face.height);
  // The game's defaults, with a lift and shadow large enough to see.
  CGameSettings settings;
  // The lift is a tenth of the card to the left and up, the shadow as much to the right and down.
  // A card of 80 x 120 gives -8, -12 and 8, 12, and a velocity of 120 / 40 = 3, which is never
  // less than 1.
  settings.cardShiftX = -static_cast<float>(cardWidth) / 10;
  settings.cardShiftY = -static_cast<float>(cardHeight) / 10;
  settings.shadowShiftX = static_cast<float>(cardWidth) / 10;
  settings.shadowShiftY = static_cast<float>(cardHeight) / 10;
  settings.shiftVelocity = std::max(1.0f, static_cast<float>(cardHeight) / 40);
  settings.commonShadowShiftX = 2;
  settings.commonShadowShiftY = 2;

  ToolScreen table(&pack, 0x1E5A32);
  CSpriteGroup group;
  group.Attach(&table.screen);
  CCardSprite card(settings, sprites, &group, settings.cardsScale, 12);
  const float startX = static_cast<float>(cardWidth), startY = static_cast<float>(cardHeight);
  // Four widths to the right and half a height down: a card of 80 x 120 goes from (80, 120) to
  // (400, 180), inside the crop of 560 x 360.
  const float endX = startX + static_cast<float>(cardWidth) * 4, endY = startY + static_cast<float>(cardHeight) / 2;
  // Starts face down, so that the turn in the loop below has something to show.
  card.SetFaceUpAndShadow(0, 1);
  // The order matters: this call gives the start of the flight, the next one its end.
  card.FlyTo(startX, startY, kFlightDepth, 0, 1);
  card.FlyTo(endX, endY, 0, 0, 0);
  out << "card from (" << startX << ", " << startY << ") to (" << endX << ", " << endY << "), time factor "
      << settings.timeFactor << "\n";

  const int32_t left = 0, top = 0;
  const int32_t width = std::min<int32_t>(table.app.GetBackBuffer()->width, cardWidth * 7);
  const int32_t height = std::min<int32_t>(table.app.GetBackBuffer()->height, cardHeight * 3);
  CGameDepthOrder byDepth;
  std::vector<Frame> frames;
  bool turned = false;
  for (int32_t n = 0; n < kMaxFrames; ++n) {
    // Depths change during the flight, so the group is sorted anew before each draw.
    group.Sort(&byDepth);
    table.screen.Draw(0);
    frames.push_back(Crop(*table.app.GetBackBuffer(), left, top, width, height));
    // The first frame is taken before any update, when the card may not have left yet, so rest
    // does not count there. The test follows the copy, so the resting card is the last frame.
    if (n > 0 && card.GetMotion() == CCardSprite::REST && !card.IsTurning()) break;
    // Turn over once the card is on its way.
    if (!turned && card.GetMotion() == CCardSprite::GLIDING) {
      card.SetFaceUp(1);
      // Keeps the turn from being asked for again on the next gliding frame.
      turned = true;
    }
    card.Update(settings.timeFactor);
  }
  out << frames.size() << " frames, " << kStripFrames << " in the strip\n";

  // Evenly chosen frames, the first and the last among them.
  const int32_t count = std::min<int32_t>(kStripFrames, static_cast<int32_t>(frames.size()));
  // One picture as wide as the chosen frames together, three bytes a pixel.
  std::vector<uint8_t> strip(static_cast<size_t>(width) * count * height * 3);
  for (int32_t k = 0; k < count; ++k) {
    // Spreads the choice from first to last: 46 frames and a count of 10 give 0, 5, 10 up to 45. A
    // single frame would divide by zero, so it takes index 0.
    const size_t index = count > 1 ? static_cast<size_t>(k) * (frames.size() - 1) / static_cast<size_t>(count - 1) : 0;
    const Frame& frame = frames[index];
    for (int32_t y = 0; y < height; ++y) {
      // Row y of frame k starts k frame widths into row y of the strip. With a width of 560 and 10
      // frames, row 1 of frame 2 starts at pixel 5600 + 1120 = 6720.
      std::copy_n(&frame.rgb[static_cast<size_t>(y) * width * 3], static_cast<size_t>(width) * 3,
                  &strip[(static_cast<size_t>(y) * width * count + static_cast<size_t>(k) * width) * 3]);
    }
  }
  if (!WritePng(png, width * count, height, 3, strip.data())) {
    err << "cannot write " << png << "\n";
    return 1;
  }
  out << "wrote " << png << "\n";
  return 0;
}
