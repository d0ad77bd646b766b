// The Spades block of the player's settings (44 bytes, little-endian): the
// options, then the statistics. The getters of the options answer the
// tutorial's fixed values while the tutorial runs; the setters always write.
#pragma once

#include <cstdint>

class RecordStream;
class SpadesHooks;

constexpr int SPADES_GAME_INDEX = 17;
constexpr int SPADES_SETTINGS_SIZE = 44;

struct SpadesSettings {
  uint8_t finishEarly = 1;      // 0: offer to claim the remaining tricks
  int32_t winningScore = 500;   // 4: 250, 500, 750 or 1000
  int32_t losingScore = -300;   // 8: -100, -200, -300 or -400
  uint8_t sortAscending = 0;    // 12: 1 ascending, 0 descending
  int32_t skill = 2;            // 16: 1 beginner, 2 intermediate, 3 expert
  int32_t gamesPlayed = 0;      // 20
  int32_t gamesWon = 0;         // 24
  int32_t nilBids = 0;          // 28: the user's nil bids
  int32_t nilBidsMade = 0;      // 32
  int32_t doubleNilBids = 0;    // 36
  int32_t doubleNilBidsMade = 0;  // 40

  void Sync(RecordStream& stream);
  // The option as the options page takes it: a value outside its choices
  // (a profile edited by hand) is the group's first choice, after a check.
  int ReadWinningScore() const;
  int ReadLosingScore() const;
  int ReadSkill() const;

  static bool GetFinishEarly(SpadesHooks& hooks);
  static int GetWinningScore(SpadesHooks& hooks);
  static int GetLosingScore(SpadesHooks& hooks);
  static bool GetSortAscending(SpadesHooks& hooks);
  static int GetSkill(SpadesHooks& hooks);
  static int GetGamesPlayed(SpadesHooks& hooks);
  static int GetGamesWon(SpadesHooks& hooks);
  static int GetNilBids(SpadesHooks& hooks);
  static int GetNilBidsMade(SpadesHooks& hooks);
  static int GetDoubleNilBids(SpadesHooks& hooks);
  static int GetDoubleNilBidsMade(SpadesHooks& hooks);
  static void SetFinishEarly(SpadesHooks& hooks, bool on);
  static void SetWinningScore(SpadesHooks& hooks, int score);
  static void SetLosingScore(SpadesHooks& hooks, int score);
  static void SetSortAscending(SpadesHooks& hooks, bool on);
  static void SetSkill(SpadesHooks& hooks, int skill);
  static void SetGamesPlayed(SpadesHooks& hooks, int n);
  static void SetGamesWon(SpadesHooks& hooks, int n);
  static void SetNilBids(SpadesHooks& hooks, int n);
  static void SetNilBidsMade(SpadesHooks& hooks, int n);
  static void SetDoubleNilBids(SpadesHooks& hooks, int n);
  static void SetDoubleNilBidsMade(SpadesHooks& hooks, int n);
};
