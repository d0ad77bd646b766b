// The fixture card pack written to a test folder and loaded as the game's
// sprite store, for the tests that draw cards and piles.
#pragma once

#include <gtest/gtest.h>

#include "bonus/engine/imagepack.h"
#include "bonus/engine/selvofolders.h"
#include "bonus/game/cardpack.h"
#include "bonus/game/gamesprites.h"
#include "bonus/game/subtractiverandom.h"

struct LoadedCardSprites {
  LoadedCardSprites() {
    host::SetBackend(nullptr);
    EXPECT_TRUE(WriteCardPack(folders.user / "G"));
    PackFailure failure;
    EXPECT_TRUE(pack.TryLoad("G", 0, 0, &failure)) << failure.message;
    sprites.Bind(&pack, &random);
    EXPECT_EQ(sprites.Load(), 1);
  }

  SelvoFolders folders;
  CImagePack pack;
  CSubtractiveRandom random{5};
  CGameSprites sprites;
};
