/*
 * Deals one level with the game's own code and draws the table as it stands when the cards have
 * come to rest. The drawing side is set up first: card pack, screen, and the deal's sprite group
 * attached to that screen. The pile maker and settings follow, then the level is loaded and dealt.
 * Updates run until the last movements are over, and only then are the sprites sorted and drawn.
 */
#include "tools/selvotool/renderdealcommand.h"

#include <cstdlib>
#include <filesystem>

#include "bonus/engine/files.h"
#include "bonus/engine/imagepack.h"
#include "bonus/game/cardsprite.h"
#include "bonus/ui/pileview.h"
#include "host/host.h"
#include "tools/selvotool/autoplay.h"
#include "tools/selvotool/gamepack.h"
#include "tools/selvotool/rendercommand.h"

int RunRenderDealCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int32_t game = -1, seed = 1;
  std::string data, png;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool more = i + 1 < args.size();
    if (args[i] == "--game" && more) game = std::atoi(args[++i].c_str());
    else if (args[i] == "--seed" && more) seed = std::atoi(args[++i].c_str());
    else if (args[i] == "--data" && more) data = args[++i];
    else if (png.empty()) png = args[i];
    else game = -1, i = args.size();
  }
  // The game stays -1 when none was given, and a second free word sets it back to -1 and ends the
  // loop, so both cases arrive here.
  if (game < 0 || png.empty()) {
    err << "usage: selvo-tool render-deal --game N --seed S OUT.png [--data DIR]\n";
    return 2;
  }
  host::SetBackend(nullptr);
  // The closing slash is needed because file paths are made by plain joining, as with
  // "800x600/GAME" below.
  if (!data.empty()) SetSelvoProgramFolder(std::filesystem::absolute(data).string() + "/");
  CImagePack pack;
  CSubtractiveRandom spriteRandom(1);
  CGameSprites sprites;
  if (!LoadGamePack(GetSelvoProgramFolder() + "800x600/GAME", pack, sprites, spriteRandom, err)) return 1;
  ToolScreen table(&pack, 0x1E5A32);
  CAutoplayDeal deal(sprites, seed);
  deal.Group().Attach(&table.screen);
  CPileViewMaker views;
  // Has to be set before the level is loaded, so that the piles made by it get views that can be
  // drawn.
  deal.Game().SetPileMaker(&views);
  deal.ReadSettings(game);
  // The cards fly to their places and turn over as in play.
  deal.Settings().effectsOn = 1;
  if (!deal.Load(game, "")) {
    err << "game " << game << ": no piles (is the data tree built?)\n";
    return 1;
  }
  // A hundred steps of 20 follow the deal, 2000 in all; a picture taken sooner could catch a card
  // half turned.
  deal.Deal();
  // The last turn-overs finish after the flights.
  for (int32_t frame = 0; frame < 100; ++frame) deal.Game().Update(20, 0, 0);
  CGameDepthOrder byDepth;
  deal.Group().Sort(&byDepth);
  table.screen.Draw(0);
  if (!WriteBackBufferPng(*table.app.GetBackBuffer(), png)) {
    err << "cannot write " << png << "\n";
    return 1;
  }
  const CString name = deal.Game().GetTypeName();
  out << "game " << game << " (" << (name.GetLength() ? name.GetText() : "bonus game") << "), seed " << seed << ": "
      << deal.Game().GetPileCount() << " piles; wrote " << png << "\n";
  return 0;
}
