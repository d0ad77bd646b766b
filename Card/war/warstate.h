// The rules of War and the whole record of a game: the deck dealt into two
// face-down hands, North leading every battle, the higher rank taking the
// table, ties starting wars of up to three face-down cards, the wars-to-win
// option, and the end of the game. Beside it the computer opponent's only
// decision, what to say. It knows nothing of animation or input: the turn
// controller drives it, the display reads it, the room saves its snapshot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Card/card.h"
#include "Card/war/warhooks.h"
#include "kivlib/kivobject.h"

class Random;
class RecordStream;

constexpr int WAR_SOUTH = 0;
constexpr int WAR_NORTH = 1;
constexpr int WAR_PILE_SIZE = 52;
constexpr int WAR_UNITS = 3;
constexpr int WAR_CARDS_PER_WAR = 3;

// The three piles of a seat.
constexpr int WAR_PILE_HAND = 0;   // face down, index 0 the top card
constexpr int WAR_PILE_TABLE = 1;  // face-up battle cards, in the order played
constexpr int WAR_PILE_WAR = 2;    // face-down war cards, in the order laid

// The game's result.
constexpr int WAR_IN_PLAY = 0;
constexpr int WAR_SOUTH_WON = 1;
constexpr int WAR_NORTH_WON = 2;
constexpr int WAR_TIE = 3;

// One seat: 332 bytes.
struct WarSeatState {
  CardCode hand[WAR_PILE_SIZE] = {};
  CardCode table[WAR_PILE_SIZE] = {};
  CardCode war[WAR_PILE_SIZE] = {};
  int32_t warsWon = 0;  // battles won that ended a war
  uint8_t unitDestroyed[WAR_UNITS] = {};
  int32_t unitAim[WAR_UNITS] = {};  // -2 .. 2

  void Sync(RecordStream& stream);
};

// The whole game as one plain 692-byte record, little-endian.
struct WarStateData {
  static constexpr size_t SIZE = 692;

  int32_t dealCount = 0;    // deals since the room opened
  int32_t battleCount = 0;  // 1 after the deal, + 1 after every battle or war step
  int32_t result = WAR_IN_PLAY;
  uint8_t gameOverChatDone = 0;
  uint8_t winAnimationDone = 0;
  uint8_t computerReady = 0;
  WarSeatState seats[2];
  int32_t lastMargin = 0;  // the rank difference of the last battle won
  int32_t warCount = 0;    // ties since the rewards were last reckoned
  uint8_t aceCaptured = 0;

  // Both directions of the layout; a short record fails the stream.
  void Sync(RecordStream& stream);
  // Every field in its range, every pile packed, and the 52 cards of the
  // deck each exactly once across the six piles.
  bool IsValid() const;
};

class WarState : public kivObject {
 public:
  WarState(WarHooks& hooks, Random& random);
  ~WarState() override = default;

  void Init();
  void NewDeal();

  // North (1) while the table piles are even, so North leads every battle
  // and every war step; South (0) answers.
  int GetPlayerToPlay() const;
  int CountCards(int seat, int pileType) const;
  CardCode GetPlayerCard(int seat, int pileType, int index) const;
  void AddPlayerCard(int seat, int pileType, CardCode card);
  CardCode TakeTopCard(int seat);
  CardCode GetLastCard(int seat, int pileType) const;

  // Plays one card for the seat whose turn it is and returns that seat.
  // winner receives the seat that took the table (-1 while the battle waits
  // or on a tie), closeCall whether it was won narrowly, card the card
  // turned up and warCards the face-down cards each seat laid on a tie.
  // Once the game is over, or with the seat's hand empty, nothing is played
  // and -1 is returned.
  int PlayCard(int& winner, bool& closeCall, CardCode& card, CardCode (&warCards)[2][WAR_CARDS_PER_WAR]);

  bool IsGameOver() const { return live.result != WAR_IN_PLAY; }
  int GetWinner() const;
  bool IsWinnerHuman();
  // Nothing has happened yet that a change of options would spoil.
  bool IsUntouched();
  void CheckGameOver();
  void EndStep();

  // The options, on the current user's block.
  bool IsHelicopterOn();
  void SetHelicopterOn(bool on);
  int GetWarsToWin();
  void SetWarsToWin(int wars);

  // The controller refreshes the snapshot at every step; a saved game keeps
  // the snapshot and a restore sets both.
  void TakeSnapshot() { snapshot = live; }

  WarHooks& Hooks() { return m_rHooks; }

  WarStateData live;
  WarStateData snapshot;

 private:
  CardCode* Pile(int seat, int pileType);
  const CardCode* Pile(int seat, int pileType) const;
  void Collect(int winner);

  WarHooks& m_rHooks;
  Random& m_rRandom;
};

// The computer opponent: it has no playing decision, only what to say.
class WarAI : public kivObject {
 public:
  // The kinds of moment a line is chosen for.
  enum ChatKind { CHAT_GAME_OVER = 1, CHAT_TIE = 2, CHAT_BATTLE_WON = 3 };

  WarAI(WarState& state, Random& random) : m_rState(state), m_rRandom(random) {}
  ~WarAI() override = default;

  void Init() {}
  // The line North says (seat 1 speaks; situations -1 when none); false when
  // nothing is said. warOnTable: more than the tied pair lies on the table;
  // warDecided: the battle won ended a war.
  bool ChooseChatLine(int kind, CardRemark& request, bool warOnTable, int battleWinner, bool warDecided,
                      bool closeCall);

 private:
  WarState& m_rState;
  Random& m_rRandom;
};
