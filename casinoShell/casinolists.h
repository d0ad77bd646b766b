// Pellor Casino's collections as its shell lists them: the card backs, the
// big card-front styles, the table backgrounds, the song names, the
// character menu commands and the names that fill new high-score tables.
// Every entry can be chosen: the casino sells nothing.
#pragma once

#include <cstdint>
#include <string>

namespace casinolists {

// 64 backs: 3150640..3150671, then the poker backs 3150740..3150771.
constexpr int NUM_CARD_BACKS = 64;
constexpr int NUM_BIG_CARD_FRONTS = 6;
constexpr int NUM_BACKGROUNDS = 27;
constexpr int NUM_CHARACTER_COMMANDS = 33;
constexpr int NUM_DEFAULT_HIGH_SCORE_NAMES = 46;

// The id of an index, 0 outside the list.
int32_t CardBackId(int index);
// The name key of a back ("SID_CARD_BIGCARDBACK_PELLOR_BLUE"); empty when
// the id is not listed.
std::string CardBackKey(int32_t id);

int32_t BigCardFrontId(int index);
const char* BigCardFrontKey(int32_t id);

// Backgrounds 2300000..2300026, thumbnails 500 above; -1 / null outside.
int32_t BackgroundId(int index);
const char* BackgroundKey(int32_t id);
constexpr int32_t BACKGROUND_THUMBNAIL_OFFSET = 500;

// Whether the casino's shell names a song of the shared shell's list (21 of
// its 23).
bool IsSongKnown(int32_t id);

// The command that picks character index 0..32 from the menu, -1 else.
int CharacterMenuCommand(int index);

// A default high-score row: a name and a computer character's number, or -1
// with the index of a ready-made portrait.
struct DefaultHighScoreName {
  const char* name;
  int32_t character;
  int portrait;
};
const DefaultHighScoreName& DefaultHighScoreRow(int index);

}  // namespace casinolists
