// The variants whose games are built, and the game each one plays. A new
// game joins the table with one line; the chooser, the Games menu and the
// saved-game checks all ask here.
#include "Card/solitaire/room/acesandkings.h"
#include "Card/solitaire/room/acesup.h"
#include "Card/solitaire/room/bakersdozen.h"
#include "Card/solitaire/room/batsford.h"
#include "Card/solitaire/room/baroness.h"
#include "Card/solitaire/room/best21.h"
#include "Card/solitaire/room/betsyross.h"
#include "Card/solitaire/room/bowling.h"
#include "Card/solitaire/room/bristol.h"
#include "Card/solitaire/room/calculation.h"
#include "Card/solitaire/room/canfield.h"
#include "Card/solitaire/room/clock.h"
#include "Card/solitaire/room/colorado.h"
#include "Card/solitaire/room/cribsquare.h"
#include "Card/solitaire/room/eagle.h"
#include "Card/solitaire/room/eliminator.h"
#include "Card/solitaire/room/euchresol.h"
#include "Card/solitaire/room/flowergarden.h"
#include "Card/solitaire/room/fortythieves.h"
#include "Card/solitaire/room/fourseasons.h"
#include "Card/solitaire/room/freecell.h"
#include "Card/solitaire/room/gaps.h"
#include "Card/solitaire/room/golf.h"
#include "Card/solitaire/room/klondike.h"
#include "Card/solitaire/room/labellelucie.h"
#include "Card/solitaire/room/mtolympus.h"
#include "Card/solitaire/room/nestor.h"
#include "Card/solitaire/room/penguin.h"
#include "Card/solitaire/room/pokersquare.h"
#include "Card/solitaire/room/pick2.h"
#include "Card/solitaire/room/pyramid.h"
#include "Card/solitaire/room/redblack.h"
#include "Card/solitaire/room/scorpion.h"
#include "Card/solitaire/room/slide.h"
#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/spider.h"
#include "Card/solitaire/room/strategy.h"
#include "Card/solitaire/room/alhambra.h"
#include "Card/solitaire/room/sultan.h"
#include "Card/solitaire/room/terrace.h"
#include "Card/solitaire/room/threetowers.h"
#include "Card/solitaire/room/triplets.h"
#include "Card/solitaire/room/twopkspider.h"
#include "Card/solitaire/room/yukon.h"
#include "kivlib/platform/osutil.h"

namespace sol {

namespace {

// Pairs a variant id with the function that creates its game. The id is stored in the row and
// matched by value, so the lookup does not depend on a row's position in the table.
struct BuiltGame {
  int id;
  // A plain function pointer keeps the table constexpr, and no game object exists until a row's
  // function is called.
  Solitaire_Game* (*make)();
};

// Gives each game class a creator with one common signature, so that its address fits
// BuiltGame::make. The class must derive from Solitaire_Game and be creatable without arguments,
// or its row does not compile.
template <class Game>
Solitaire_Game* Make() {
  // Nothing here keeps the new object, so whoever receives the pointer from MakeGame has to take
  // charge of it.
  return new Game;
}

// In variant-number order.
constexpr BuiltGame kBuiltGames[] = {
    {0, &Make<AcesUp>},
    {1, &Make<BakersDozen>},
    {2, &Make<Baroness>},
    {3, &Make<BelCastle>},
    {4, &Make<Betsy>},
    {5, &Make<Bowling>},
    {6, &Make<Bristol>},
    {7, &Make<Calculation>},
    {8, &Make<Canfield>},
    {9, &Make<Clock>},
    {10, &Make<CribSquare>},
    {11, &Make<Eagle>},
    {12, &Make<Eight>},
    {13, &Make<Eliminator>},
    {14, &Make<EuchreSol>},
    {15, &Make<Flower>},
    {16, &Make<Fortress>},
    {17, &Make<FreeCell>},
    {18, &Make<FourSeasons>},
    {19, &Make<Gaps>},
    {20, &Make<Golf>},
    {21, &Make<Klondike>},
    {22, &Make<LaBelleLucie>},
    {23, &Make<Nestor>},
    {24, &Make<Penguin>},
    {25, &Make<PokrSquare>},
    {26, &Make<Pyramid>},
    {27, &Make<Scorpion>},
    {28, &Make<SeaHaven>},
    {29, &Make<Shamrock>},
    {30, &Make<Slide>},
    {31, &Make<Spider>},
    {32, &Make<Strategy>},
    {33, &Make<Triplets>},
    {34, &Make<Yukon>},
    {35, &Make<AcesKings>},
    {36, &Make<Alhambra>},
    {37, &Make<Batsford>},
    {38, &Make<Colorado>},
    {39, &Make<FortyThieves>},
    {40, &Make<MtOlympus>},
    {41, &Make<RedBlack>},
    {42, &Make<TwoPkSpider>},
    {43, &Make<Sultan>},
    {44, &Make<Terrace>},
    {45, &Make<Tritowers>},
    {46, &Make<Fun>},
    {47, &Make<Zip>},
    {48, &Make<TakeTwo>},
    {49, &Make<ElevenUp>},
};

// Scans the table from the front and returns the first row with this id, or null when there is
// none. The pointer leads into the static table, so it stays valid and must not be deleted.
const BuiltGame* FindBuiltGame(int id) {
  for (const BuiltGame& game : kBuiltGames)
    if (game.id == id) return &game;
  return nullptr;
}

}  // namespace

// Uses the same lookup as MakeGame, so an id accepted here is built as itself and not replaced by
// the fallback. With ids 0 to 49 in the table, -1 and 50 both give false.
bool RoomSol::IsBuiltVariant(int id) { return FindBuiltGame(id) != nullptr; }

// Returns a newly allocated game on each call; asking twice for one id gives two separate objects.
Solitaire_Game* RoomSol::MakeGame(int id) {
  const BuiltGame* game = FindBuiltGame(id);
  if (!game) {
    Assert("built variant", __FILE__, __LINE__);
    // An unknown id falls back to the Klondike row once the assertion returns. This second lookup
    // is not tested for null, so row 21 has to stay in the table.
    game = FindBuiltGame(21);
  }
  return game->make();
}

}  // namespace sol
