// The Skat block of the player's settings (108 bytes, little-endian): the
// options, then the statistics. The accessors read the block through the
// hooks every time, so a changed option is seen at once.
#pragma once

#include <cstdint>

class RecordStream;
class SkatHooks;

constexpr int SKAT_GAME_INDEX = 15;
constexpr int SKAT_SETTINGS_SIZE = 108;
// Must equal the number of SkatStatistic entries: the enum runs from 0 to 18, so 19 counters.
constexpr int SKAT_NUM_STATISTICS = 19;

constexpr int SKILL_POOR = 1;
constexpr int SKILL_EXPERT = 3;
constexpr int SKAT_GAMETYPE_HANDS = 1;
constexpr int SKAT_GAMETYPE_POINTS = 2;
constexpr int SKATR_NONE = 0;
constexpr int SKATR_RAMSCH = 1;
constexpr int SKATR_SCHIEBERAMSCH = 2;

// Index of each counter in SkatSettings::statistics.
enum SkatStatistic {
  // The enum value is the position in the stored block, so a counter inserted in the middle would
  // give every later stored number a new meaning.
  SKATSTAT_GAMES_PLAYED, SKATSTAT_GAMES_WON, SKATSTAT_NULL_PLAYED, SKATSTAT_NULL_WON, SKATSTAT_SUIT_PLAYED,
  SKATSTAT_SUIT_WON, SKATSTAT_GRAND_PLAYED, SKATSTAT_GRAND_WON, SKATSTAT_HAND_PLAYED, SKATSTAT_HAND_WON,
  SKATSTAT_SCHNEIDER_ANNOUNCED, SKATSTAT_SCHNEIDER_ANNOUNCED_WON, SKATSTAT_SCHNEIDER_MADE,
  SKATSTAT_SCHWARZ_ANNOUNCED, SKATSTAT_SCHWARZ_ANNOUNCED_WON, SKATSTAT_SCHWARZ_MADE, SKATSTAT_OPEN_PLAYED,
  SKATSTAT_OPEN_WON, SKATSTAT_DURCHMARSCH_MADE
};

// The layout carries the stored format. Five 32-bit options fill bytes 0 to 19 and eleven one-byte
// flags fill 20 to 30; byte 31 is padding that aligns statistics at 32, and 32 + 19 * 4 gives the
// 108 of SKAT_SETTINGS_SIZE.
struct SkatSettings {
  // The default 2 lies between SKILL_POOR (1) and SKILL_EXPERT (3) and has no constant of its own.
  int32_t skillLevel = 2;                  // 0
  int32_t gameType = SKAT_GAMETYPE_HANDS;  // 4
  // SkatState::IsGameOver compares scores with this when the game type is not SKAT_GAMETYPE_HANDS;
  // one seat reaching it is enough.
  int32_t pointsToWin = 0;                 // 8
  // With 6, the game is over once hand 6 has gone past the playing stage.
  int32_t numHands = 6;                    // 12
  // With SKATR_NONE, a hand everyone passed is dealt again without being counted; see
  // SkatState::NewHand.
  int32_t ramschVersion = SKATR_NONE;      // 16
  uint8_t skatToLastTrick = 1;             // 20
  uint8_t durchmarschAllowed = 1;          // 21
  uint8_t finishEarly = 1;                 // 22
  uint8_t schenkenAllowed = 0;             // 23
  uint8_t kontraAllowed = 0;               // 24
  uint8_t kontraOnlyOnBid18 = 0;           // 25
  uint8_t alwaysAnnouncements = 0;         // 26
  uint8_t sortAscending = 0;               // 27
  uint8_t showPointsTaken = 1;             // 28
  uint8_t showKeys = 1;                    // 29
  uint8_t showLegalAndWinning = 0;         // 30
  int32_t statistics[SKAT_NUM_STATISTICS] = {};  // 32

  void Sync(RecordStream& stream);

  // The accessors are static, so the answer comes from the block behind hooks and not from a
  // SkatSettings object the caller may hold.
  static int GetSkillLevel(SkatHooks& hooks);
  static void SetSkillLevel(SkatHooks& hooks, int skillLevel);
  static int GetGameType(SkatHooks& hooks);
  static void SetGameType(SkatHooks& hooks, int gameType);
  static int GetPointsToWin(SkatHooks& hooks);
  static void SetPointsToWin(SkatHooks& hooks, int points);
  static int GetNumHands(SkatHooks& hooks);
  static void SetNumHands(SkatHooks& hooks, int hands);
  static int GetRamschVersion(SkatHooks& hooks);
  static void SetRamschVersion(SkatHooks& hooks, int ramschVersion);
  static bool GetSkatToLastTrick(SkatHooks& hooks);
  static void SetSkatToLastTrick(SkatHooks& hooks, bool on);
  static bool GetDurchmarschAllowed(SkatHooks& hooks);
  static void SetDurchmarschAllowed(SkatHooks& hooks, bool on);
  static bool GetFinishEarly(SkatHooks& hooks);
  static void SetFinishEarly(SkatHooks& hooks, bool on);
  static bool GetSchenkenAllowed(SkatHooks& hooks);
  static void SetSchenkenAllowed(SkatHooks& hooks, bool on);
  static bool GetKontraAllowed(SkatHooks& hooks);
  static void SetKontraAllowed(SkatHooks& hooks, bool on);
  static bool GetKontraOnlyOnBid18(SkatHooks& hooks);
  static void SetKontraOnlyOnBid18(SkatHooks& hooks, bool on);
  static bool GetAlwaysAnnouncements(SkatHooks& hooks);
  static void SetAlwaysAnnouncements(SkatHooks& hooks, bool on);
  static bool GetSortAscending(SkatHooks& hooks);
  static void SetSortAscending(SkatHooks& hooks, bool on);
  static bool GetShowPointsTaken(SkatHooks& hooks);
  static void SetShowPointsTaken(SkatHooks& hooks, bool on);
  static bool GetShowKeys(SkatHooks& hooks);
  static void SetShowKeys(SkatHooks& hooks, bool on);
  static bool GetShowLegalAndWinning(SkatHooks& hooks);
  static void SetShowLegalAndWinning(SkatHooks& hooks, bool on);
};
