// A deal for the game tests: the piles of a pattern source laid out in a
// test game (whose hint check answers what the test says), one deck
// shuffled with the seed, each pile dealt its "initcardscount" cards with
// the top one face up, and the deal's flights run until the cards rest, on
// the headless host.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bonus/engine/spritegroup.h"
#include "bonus/game/cardgame.h"
#include "bonus/game/cardsprites.h"
#include "bonus/game/codereader.h"
#include "bonus/game/gamecontrols.h"
#include "bonus/game/gamelist.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/pattern.h"
#include "bonus/game/playergame.h"
#include "bonus/game/subtractiverandom.h"

namespace gametest {

// The game the tests drive, a plain deal or the game in play: the hint
// check and the automatic finish answer from the test.
template <class Game>
class CTestGameOf : public Game {
 public:
  using Game::Game;
  int32_t Hint(int32_t checkOnly, int32_t second) override {
    if (!checkOnly) return Game::Hint(checkOnly, second);
    ++hintChecks;
    return movesLeft;
  }
  int32_t CanFinish() override { return canFinish; }

  int32_t movesLeft = 1;
  int32_t canFinish = 0;
  int32_t hintChecks = 0;
};
using CTestGame = CTestGameOf<CCardGame>;
using CTestPlayerGame = CTestGameOf<CPlayerGame>;

// Where every card of the game lies, as an undo record keeps it, with the
// script globals.
struct Position {
  std::vector<std::vector<std::pair<int32_t, int32_t>>> piles;  // id, face up
  int32_t pack = 0;
  std::vector<int32_t> globals;
  bool operator==(const Position& other) const {
    return piles == other.piles && pack == other.pack && globals == other.globals;
  }
};

template <class Game>
struct TestDealOf : LoadedCardSprites {
  explicit TestDealOf(const std::string& source, int32_t seed = 7, int32_t effects = 1) : dealRandom(seed) {
    const CSprite face = sprites.GetCard(0);
    settings.cardWidth = face.width;
    settings.cardHeight = face.height;
    settings.scaledStepX = 0;
    settings.scaledStepY = 20;
    settings.effectsOn = effects;
    settings.cardShiftX = -5;
    settings.cardShiftY = -5;
    settings.shadowShiftX = 5;
    settings.shadowShiftY = 5;
    settings.timeFactor = 1.0f;
    for (const char* name : {"btnUndo", "btnHint", "btnTakeScore", "lblScore"}) controls.Add(name);
    game = std::make_unique<Game>(&group, &dealRandom, &settings, &list);
    game->GetButtons().Setup(&controls, &settings, nullptr, game.get());
    game->Reset(1);
    game->SetView(&sprites);

    CodeReader reader;
    CPileList piles;
    PatternRecord record;
    ok = reader.LoadText(source.data(), static_cast<int32_t>(source.size()), ".") == 0 &&
         ReadPattern(reader, game->GetAnalyser(), piles, record, nullptr);
    if (!ok) return;
    game->SetWinScript(record.winTest.GetText());
    game->GetPack().SetCardInGame(52, -1);
    game->LoadPack(&sprites, record.packInit.GetText(), record.packX, record.packY);
    for (int32_t i = 0; i < piles.GetCount(); ++i) game->AddPile(&sprites, piles[i], nullptr);
    game->FinishSetup();
    for (int32_t i = 0; i < game->GetPileCount(); ++i) {
      const int32_t count = game->GetPile(i)->GetCardsAtDeal();
      for (int32_t n = 0; n < count; ++n) game->TakeFromPack(i, CPack::KIND_PLAIN);
      if (count > 0) game->RotateCard(game->GetPile(i)->GetTopCard()->GetId());
    }
    game->ArrangeDeal();
    game->SaveStartValues();
    game->RestartOpenStep();
  }

  // Steps frames until no card flies (at most limit): the frames stepped.
  int32_t Run(int32_t limit = 3000) {
    int32_t frames = 0;
    while (game->GetState() == GAME_FLYING && frames < limit) {
      game->Update(0, 0, 0);
      ++frames;
    }
    return frames;
  }

  CTablePile& Pile(int32_t i) { return *game->GetPile(i); }
  int32_t TopId(int32_t pile) { return Pile(pile).GetTopCard()->GetId(); }
  CCardSprite& Sprite(int32_t id) { return *game->GetCardSprite(id); }

  Position Where() {
    Position p;
    for (int32_t i = 0; i < game->GetPileCount(); ++i) {
      p.piles.emplace_back();
      for (int32_t k = 0; k < Pile(i).GetCount(); ++k) {
        p.piles.back().emplace_back(Pile(i).GetCardAt(k)->GetId(), Pile(i).GetCardAt(k)->IsFaceUp());
      }
    }
    p.pack = game->GetPack().GetCards().GetCount();
    CIntList globals;
    game->GetAnalyser().SaveGlobals(globals);
    for (int32_t i = 0; i < globals.GetCount(); ++i) p.globals.push_back(globals[i]);
    return p;
  }

  CSubtractiveRandom dealRandom;
  CGameSettings settings;
  CGameList list;
  CSpriteGroup group;
  CPlainControls controls;
  std::unique_ptr<Game> game;
  bool ok = false;
};
using TestDeal = TestDealOf<CTestGame>;
using TestPlayerDeal = TestDealOf<CTestPlayerGame>;

}  // namespace gametest
