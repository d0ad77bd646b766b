// What the solitaire games remember about a player: one 328-byte block in
// the player's profile (the settings block of game 16) with the option bits
// of every variant, the played and won counters, the best arcade totals, the
// current variant and the favourites. The block is read and written field by
// field through SolitaireSettingsBlock::Sync; the rest of this file is the
// tables of the variants' options, numbers and restart rules, kept as data.
#pragma once

#include <array>
#include <cstdint>

class RecordStream;

namespace sol {

constexpr int SOL_GAME_NUMBER = 16;  // the game whose settings block this is
constexpr int SOL_NUM_VARIANTS = 50;
constexpr int SOL_FIRST_ARCADE = 45;
constexpr int SOL_NUM_ARCADE = 5;
constexpr int SOL_DEFAULT_VARIANT = 21;  // Klondike
constexpr int SOL_STRING_TABLE = 3101000;

// Option bits every variant has besides its own (bits 0-4).
constexpr int SOL_OPTION_SHOWPLAYABLE = 5;
constexpr int SOL_OPTION_ROLLOVERHELP = 6;
constexpr int SOL_OPTION_ROWS = 7;  // rows of the help table: bits 0-6

// The variants whose stats words hold an average score in the low half.
bool HoldsAverageScore(int id);

struct SolitaireSettingsBlock {
  static constexpr int SIZE = 328;

  std::array<uint8_t, SOL_NUM_VARIANTS> options{};     // 0: bit b = option b of the variant
  std::array<int32_t, SOL_NUM_VARIANTS> stats{};       // 52: played << 16 | won (or average)
  std::array<int32_t, SOL_NUM_ARCADE> arcadeBest{};    // 252: by id - 45
  int32_t currentGame = 0;                             // 272
  std::array<uint8_t, SOL_NUM_VARIANTS> favorites{};   // 276: nonzero = favourite

  // Both directions of the 328-byte layout; padding is written as zeros.
  void Sync(RecordStream& stream);
  // A new player's options: only bit 0 (flip three) of Klondike, Klondike
  // current and the only favourite. Statistics are left as they are.
  void SetDefaultOptions();
  // Clears every played and won counter and every arcade best.
  void ResetStatistics();
};

bool TestOptionBit(const SolitaireSettingsBlock& block, int id, int bit);
void ChangeOptionBit(SolitaireSettingsBlock& block, int id, int bit, bool value);

// The two 16-bit halves of a stats word, both read unsigned.
int StatHighHalf(int32_t word);
int StatLowHalf(int32_t word);
// Replace one half of the id's word, keeping the other; the value is held to
// 0..65535 so it never spills into the other half.
void SetPlayedInBlock(int32_t* words, int id, int value);
void SetWonInBlock(int32_t* words, int id, int value);

// The accessors every other solitaire file uses, on a block. An id out of
// range is reported by an assertion and handled as the comments say.
int GetGameId(const SolitaireSettingsBlock& block);            // 0 when damaged
void SetGameId(SolitaireSettingsBlock& block, int id);         // 0 when out of range
int GetArcadeBest(const SolitaireSettingsBlock& block, int id);  // 0 outside 45-49
bool SetArcadeBest(SolitaireSettingsBlock& block, int id, int value);  // false: nothing stored
bool IsFavorite(const SolitaireSettingsBlock& block, int id);
void SetFavorite(SolitaireSettingsBlock& block, int id, bool value);  // id 0 when out of range

// The game id the card shell reports for the solitaire entry while the
// variant is current; 3101000 for an id out of range.
int GetSolitaireVariantNumber(int id);

// The options page: how many options of its own the variant has, and the
// string keys of an option's label and rollover help. Klondike's first four
// options are one radio group of game types.
int GetOptionCount(int id);
const char* OptionLabelKey(int id, int bit);  // "" where the variant has none
const char* OptionHelpKey(int id, int bit);   // "" where the variant has none
bool OffersShowPlayable(int id);

// The state of the options page, as the restart rules see it: the check
// boxes by group (bits 0-6) and, for Klondike, the radio selection.
struct SolOptionPage {
  std::array<bool, SOL_OPTION_ROWS> checked{};
  int radio = 0;
};
// Klondike's stored game type: 1, 2 or 3 for the first of bits 1-3 set, else 0.
int StoredGameType(uint8_t bits);
// True when a change on the page always asks for a restart of the game.
bool RestartOptionChanged(int id, uint8_t stored, const SolOptionPage& page);
// True when the help of the option's row should say that changing it
// restarts the game, however far the game has got.
bool OptionAlwaysRestarts(int id, int option, const SolOptionPage& page);

}  // namespace sol
