// selvo-tool render --showcase: the built data at a glance, drawn by the
// program's own screen, sprites and fonts.
#include <cmath>
#include <string>
#include <vector>

#include "bonus/engine/font.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/sprite.h"
#include "bonus/engine/fontlist.h"
#include "tools/selvotool/rendercommand.h"

namespace {

// Reports the pack's own reason, or a stock phrase when that is empty. The caller joins two calls
// with ||, so a bad GAME pack ends the run before INTERFACE is tried.
bool LoadPack(CImagePack& pack, const std::string& folder, std::ostream& err) {
  PackFailure failure;
  if (pack.TryLoad(folder.c_str(), 0, 0, &failure)) return true;
  err << folder << ": " << (failure.message.empty() ? "holds no pictures" : failure.message) << "\n";
  return false;
}

}  // namespace

int RunShowcaseRender(const std::string& bin, const std::string& png, std::ostream& out, std::ostream& err) {
  CImagePack game, interface;
  if (!LoadPack(game, bin + "/800x600/GAME", err) || !LoadPack(interface, bin + "/800x600/INTERFACE", err)) return 1;
  // Later frames are firstCard + i, so the 52 card pictures must follow one another in the pack
  // from here.
  const int32_t firstCard = game.FindImage("CARD_SUITE_1", 0, 0x8000);
  if (firstCard < 0) {
    err << bin << "/800x600/GAME: no CARD_SUITE_1\n";
    return 1;
  }
  ToolScreen table(&game, 0x2C5F7C);
  // The 52 cards fanned in a wide arc along the bottom, ace of clubs first.
  std::vector<CSprite> cards(52);
  for (int i = 0; i < 52; ++i) {
    CSprite& card = cards[static_cast<size_t>(i)];
    card.pack = &game;
    card.frame = firstCard + i;
    card.visible = 1;
    card.useCache = 1;
    // Integer steps spread the fan from -40 to 40 degrees: card 0 gets -40, card 1 gets -39, card
    // 51 gets 40.
    const int angle = -40 + i * 80 / 51;
    // Around a centre below the picture, so the fan opens upwards.
    const double radians = angle * 3.14159265358979 / 180;
    // At -40 degrees the sine term is -321 and the cosine term 383, giving (79, 517); at 0 the
    // card sits at (400, 400).
    const int x = 400 + static_cast<int>(500 * std::sin(radians));
    const int y = 900 - static_cast<int>(500 * std::cos(radians));
    card.SetPosition(x, y, 52 - i, (angle + 360) % 360);
    card.Update();
    // The screen gets a pointer into the vector, which has its full size from the start, so no
    // card moves before Draw.
    table.screen.AddObject(&card);
  }
  table.screen.Draw(0);
  CDibImage& buffer = *table.app.GetBackBuffer();
  buffer.Lock();
  int y = 12;
  for (const auto& f : SELVO_FONTS) {
    const int32_t slot = interface.FindImage(f.name, 0, 0x8000);
    if (slot < 0) {
      buffer.Unlock();
      err << bin << "/800x600/INTERFACE: no " << f.name << "\n";
      return 1;
    }
    CFont font;
    font.Init(interface.GetImage(slot), f.space, 255, 32);
    // The byte E9 is e acute in Latin-1; the comma after it ends the hex escape.
    const std::string line = std::string(f.name) + ": Welcome to Selvo Bay! Caf\xE9, sea & sand 0123456789";
    font.DrawText(&buffer, 16, y, line.c_str(), 0xFFF4D8, 255, nullptr);
    y += font.GetHeight() + 3;
  }
  buffer.Unlock();
  if (!WriteBackBufferPng(buffer, png)) return 1;
  out << "wrote " << png << "\n";
  return 0;
}
