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

// What a figure's gesture is: an ordinary one (these come first in a row),
// a revenge reaction, or a blackjack action.
constexpr int32_t GESTURE_ORDINARY = 0;
constexpr int32_t GESTURE_REVENGE = 1;
constexpr int32_t GESTURE_BLACKJACK = 2;

// One gesture of a figure: its view (0 ends a row's list), its number of
// variants (variant v plays the "CDS " data of view + v), its name and kind.
struct CharacterGesture {
  int32_t view = 0;
  int32_t variants = 0;
  const char* name = "";
  int32_t kind = GESTURE_ORDINARY;
};

// A row of the character table (charactertable.cpp).
struct CharacterRow {
  static constexpr int MAX_GESTURES = 20;
  int32_t character;  // the character number
  int32_t variant;    // 1: the figure has a second view (base view + 1)
  int32_t baseView;   // the figure's base resource number
  int32_t idles;      // idle animation k plays the "CDS " data of base view + k
  CharacterGesture gestures[MAX_GESTURES];
};

constexpr int SHELL_PORTRAIT_COUNT = 53;
constexpr int PRODUCT_PORTRAIT_COUNT = 37;
constexpr int CHARACTER_ROW_COUNT = 33;
constexpr int CHARACTER_NAME_COUNT = 44;

// The base tables.
extern const int32_t g_aShellCardBacks[35];
extern const int32_t g_aShellBackgrounds[47];
extern const CharacterRow g_aCharacterRows[CHARACTER_ROW_COUNT];
// The figure's row, or null for a number no row has.
const CharacterRow* FindCharacterRowById(int32_t character);
