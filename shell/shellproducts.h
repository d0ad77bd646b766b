// The shell's product tables: card backs, card fronts, table backgrounds,
// songs, human portraits and computer characters, with their names. The
// Shell answers from them (shellproducts.cpp); the product shell supplies its
// own songs, characters and defaults.
#pragma once

#include <cstdint>

// The three resource numbers that name a person's ready-made portrait.
struct PortraitKey {
  int32_t type = 0;
  int32_t key = 0;
  int32_t key2 = 0;
};

// The first three numbers of a row of the character table.
struct CharacterRow {
  int32_t character;  // the character number
  int32_t variant;    // 1: the figure has a second view (base view + 1)
  int32_t baseView;   // the figure's base resource number
};

constexpr int SHELL_PORTRAIT_COUNT = 53;
constexpr int PRODUCT_PORTRAIT_COUNT = 37;
constexpr int CHARACTER_ROW_COUNT = 33;
constexpr int CHARACTER_NAME_COUNT = 44;

// The base tables.
extern const int32_t g_aShellCardBacks[35];
extern const int32_t g_aShellBackgrounds[47];
extern const CharacterRow g_aCharacterRows[CHARACTER_ROW_COUNT];
