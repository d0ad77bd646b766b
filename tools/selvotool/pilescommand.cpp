/*
 * Lays out one pile of each listed disposition with the game's own pile views, draws the table
 * once and writes it as a PNG. Each row of a layout table becomes a temporary pile record, from
 * which a view is made. Cards are then added one by one, and the view is asked where each landed
 * before a sprite is put there. The positions are printed too, so the layout can be checked as
 * text. Labels are updated and the group sorted by depth before the single draw.
 */
#include "tools/selvotool/pilescommand.h"

#include <memory>

#include "bonus/engine/imagepack.h"
#include "bonus/engine/spritegroup.h"
#include "bonus/game/cardsprite.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/gamesprites.h"
#include "bonus/game/pile.h"
#include "bonus/game/subtractiverandom.h"
#include "bonus/ui/pileview.h"
#include "tools/selvotool/gamepack.h"
#include "tools/selvotool/rendercommand.h"

namespace {

struct Layout {
  const char* name;
  int32_t disposition, cards, x, y, angle, numberPos;
};

// Spread over the 800 x 600 table so that no two piles meet: the cascades
// run away from each other, each turned a little and labelled.
const Layout LAYOUTS[] = {
    {"Pile", DISPOSITION_PILE, 11, 110, 150, 0, NUMBER_BOTTOM},
    {"CVU", DISPOSITION_CVU, 6, 110, 520, 10, NUMBER_RIGHT},
    {"CVD", DISPOSITION_CVD, 6, 330, 90, 350, NUMBER_LEFT},
    {"CHL", DISPOSITION_CHL, 6, 720, 140, 0, NUMBER_TOP},
    {"CHR", DISPOSITION_CHR, 6, 480, 470, 20, NUMBER_BOTTOM},
};

}  // namespace

int RunPilesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string packFolder, png;
  if (!ParsePackAndOutput(args, packFolder, png)) {
    err << "usage: selvo-tool piles --pack DIR OUT.png\n";
    return 2;
  }
  CImagePack pack;
  CSubtractiveRandom random(1);
  CGameSprites sprites;
  if (!LoadGamePack(packFolder, pack, sprites, random, err)) return 1;
  CGameSettings settings;
  const CSprite face = sprites.GetCard(0);
  // The card size is taken from the pack's first card face, so it has to be loaded before any view
  // is made with these settings. The steps are a quarter of the width and a fifth of the height,
  // at least 1: a face 70 wide gives 17, one 3 wide gives 1 instead of 0.
  settings.cardWidth = face.width;
  settings.cardHeight = face.height;
  settings.scaledStepX = face.width / 4 > 0 ? face.width / 4 : 1;
  settings.scaledStepY = face.height / 5 > 0 ? face.height / 5 : 1;

  ToolScreen table(&pack, 0x1E5A32);
  CSpriteGroup group;
  group.Attach(&table.screen);
  std::vector<std::unique_ptr<CPileView>> views;
  std::vector<std::unique_ptr<CSprite>> cards;
  int32_t id = 0;
  for (const Layout& layout : LAYOUTS) {
    CPile record(&settings);
    record.SetDisposition(layout.disposition);
    record.SetNumberPos(layout.numberPos);
    record.SetX(layout.x);
    record.SetY(layout.y);
    record.SetZ(1000);
    record.SetAngle(layout.angle);
    views.push_back(std::make_unique<CPileView>(record, settings, sprites, &group, nullptr));
    CPileView& view = *views.back();
    out << layout.name << " at (" << layout.x << ", " << layout.y << ") turned " << layout.angle << ":";
    for (int32_t i = 0; i < layout.cards; ++i, ++id) {
      // The id runs on through all piles, so no two cards share one. As 7 and 52 have no common
      // factor, 52 ids in a row give 52 different faces; id 8 gives 56 % 52 = 4.
      const int32_t number = (id * 7) % 52;
      view.AddCard(CCard(CCard::SuitOfNumber(number), CCard::ValueOfNumber(number), id, 1), 1);
      int32_t x = 0, y = 0;
      view.GetCardPosition(id, x, y);
      // The group is given the sprite's address, which must not change; behind a unique_ptr it
      // stays put while the vector grows.
      cards.push_back(std::make_unique<CSprite>(sprites.GetCard(number)));
      CSprite& card = *cards.back();
      card.visible = 1;
      card.SetPosition(x, y, view.GetZ() - 1 - i, layout.angle);
      group.Add(&card);
      out << " (" << x << ", " << y << ")";
    }
    out << ", label " << view.GetNumberValue() << " at (" << view.GetLabelX() << ", " << view.GetLabelY() << ")\n";
  }
  // Every member is a CSprite: no pile here is a foundation, whose label
  // would bring its particles.
  for (auto& view : views) view->Update();  // one frame of the labels
  CGameDepthOrder byDepth;
  group.Sort(&byDepth);
  table.screen.Draw(0);
  if (!WriteBackBufferPng(*table.app.GetBackBuffer(), png)) return 1;
  out << "wrote " << png << "\n";
  return 0;
}
