// The rules of two-player Gin Rummy and the whole record of a match: the
// deal's stock, discard pile and hands, the up-card offer, draws, discards and
// knocks, the best grouping of a hand into melds and deadwood, lay-offs, and
// the hand, game and match scores with their bonuses (Oklahoma Gin included).
// It draws nothing: the turn flow drives it, the computer player and the
// display read it, and the room saves its record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Card/card.h"
#include "Card/gin/ginhooks.h"
#include "kivlib/kivobject.h"

class Random;
class RecordStream;

constexpr int GIN_NUM_PLAYERS = 2;
constexpr int GIN_HAND_SIZE = 11;
constexpr int GIN_DEAL_SIZE = 10;
constexpr int GIN_DECK_SIZE = 52;
// Groups separated by one empty code and ended by a second: eleven single
// cards fill every slot.
constexpr int GIN_GROUPING_SIZE = 23;

constexpr int GIN_BONUS_GIN = 25;
constexpr int GIN_BONUS_UNDERCUT = 25;
constexpr int GIN_BONUS_BOX = 25;
constexpr int GIN_BONUS_GAME = 100;
constexpr int GIN_GAME_POINTS = 100;

// Game types and match kinds of the options.
constexpr int GIN_TYPE_STANDARD = 1;
constexpr int GIN_TYPE_OKLAHOMA = 2;
constexpr int GIN_MATCH_GAMES = 1;
constexpr int GIN_MATCH_POINTS = 2;

// Pending comments of the computer character.
constexpr int GIN_CHAT_NONE = -1;
constexpr int GIN_CHAT_PASSED = 0;
constexpr int GIN_CHAT_TOOK_DISCARD = 2;
constexpr int GIN_CHAT_KNOCK = 3;
constexpr int GIN_CHAT_MATCH_OVER = 4;

// One seat: 216 bytes.
struct GinSeat {
  int32_t matchScore = 0;
  int32_t gamesWon = 0;
  int32_t gameTotal = 0;
  int32_t boxes = 0;
  int32_t gameScore = 0;
  int32_t handScore = 0;
  int32_t boxBonus = 0;
  int32_t gameBonus = 0;
  int32_t shutoutBonus = 0;
  int32_t layOffPoints = 0;
  int32_t deadwood = 0;
  int32_t handDifference = 0;
  int32_t ginBonus = 0;
  int32_t undercutBonus = 0;
  int32_t spadeDoubling = 0;
  CardCode hand[GIN_HAND_SIZE] = {};
  CardCode takenFromDiscards[GIN_HAND_SIZE] = {};
  CardCode ownDiscards[GIN_DECK_SIZE] = {};
  CardCode lastDrawn = EMPTY_CARD;
  int32_t knockTarget = 10;

  void Sync(RecordStream& stream);
};

// The whole match as one plain 696-byte record, little-endian.
struct GinStateRecord {
  static constexpr size_t SIZE = 696;

  int32_t matchesStarted = 0;
  int32_t gamesInMatch = 0;
  int32_t handsInGame = 0;
  int32_t turn = 0;
  int32_t dealer = 0;
  int32_t currentSeat = 0;
  int32_t activeSeat = -1;
  int32_t knockValue = -1;
  int32_t knocker = -1;
  bool knockArmed = false;
  bool awaitingDiscard = false;
  bool awaitingUpCard = false;
  int32_t chatEvent = GIN_CHAT_NONE;
  int32_t chatSeat = -1;
  CardCode stock[GIN_DECK_SIZE] = {};
  CardCode discards[GIN_DECK_SIZE] = {};
  CardCode upCard = EMPTY_CARD;
  bool standingsShown = false;
  bool matchEndHandled = false;
  bool handScored = false;
  bool pauseDone = false;
  GinSeat seats[GIN_NUM_PLAYERS];

  // Both directions of the layout. Reading a record that is short or fails
  // IsValid sets the stream's failure flag.
  void Sync(RecordStream& stream);
  // Seats, turn, knock value and comment in range, every array packed from
  // the front with real cards, and either no card dealt at all or the 52
  // cards each exactly once over stock, pile and hands.
  bool IsValid() const;
};

// The number of cards before the first empty slot of count slots.
int CountGinCards(const CardCode* cards, int count);

class GinState : public kivObject {
 public:
  GinState(GinHooks& hooks, Random& random);
  ~GinState() override = default;

  static int Opponent(int seat) { return (seat + 1) % GIN_NUM_PLAYERS; }
  static int GetCardPoints(CardCode card) { return GetRank(card) < 10 ? GetRank(card) : 10; }

  // --- Options and statistics (the Gin block of the user's settings) -------
  int GetGinSkillLevel();
  bool GetGinCheckOption();
  int GetGinGameType();
  int GetGinMatchKind();
  int GetGinMatchGames();
  int GetGinMatchPoints();
  int GetGinMatchesPlayed();
  int GetGinMatchesWon();
  int GetGinGamesPlayed();
  int GetGinBestGameScore();
  int GetGinAverageGameScore();
  int GetGinHandsPlayed();
  int GetGinBestHandScore();
  int GetGinAverageHandScore();
  void SetGinSkillLevel(int value);
  void SetGinCheckOption(bool value);
  void SetGinGameType(int value);
  void SetGinMatchKind(int value);
  void SetGinMatchGames(int value);
  void SetGinMatchPoints(int value);
  void SetGinMatchesPlayed(int value);
  void SetGinMatchesWon(int value);
  void SetGinGamesPlayed(int value);
  void SetGinBestGameScore(int value);
  void SetGinAverageGameScore(int value);
  void SetGinHandsPlayed(int value);
  void SetGinBestHandScore(int value);
  void SetGinAverageHandScore(int value);
  // Writes the defaults into a fresh block.
  static void SetDefaultSettings(uint8_t* block);

  // --- Flow -----------------------------------------------------------------
  void Init();
  void ChooseDealer();
  void NewMatch();
  void NewGame();
  void NewHand();
  void NextTurn();
  void TurnUpCard();
  CardCode DrawFromStock(int seat);
  CardCode DrawFromDiscards(int seat);
  void Discard(int seat, CardCode card, bool knock);
  void Pass(int seat);
  void SortDrawnCard(int seat);
  bool CanKnock(int seat, CardCode discard, int* deadwood = nullptr);
  void ScoreHand();

  // --- Questions --------------------------------------------------------------
  bool NeedsDeal() const { return m_oRecord.seats[0].hand[0] == EMPTY_CARD; }
  bool IsHandOver() const;
  int GetHandWinner();
  int GetKnocker() const { return m_oRecord.knocker; }
  bool IsGin();
  bool IsUndercut();
  bool IsGameOver() const;
  bool IsMatchOver();
  int GetMatchWinner();
  bool IsAtMatchStart();
  bool IsPlayerHuman(int seat) { return m_rHooks.IsPlayerHuman(seat); }
  int CountHand(int seat) const;
  int CountStock() const { return CountGinCards(m_oRecord.stock, GIN_DECK_SIZE); }
  int CountDiscards() const { return CountGinCards(m_oRecord.discards, GIN_DECK_SIZE); }
  CardCode GetTopDiscard() const;
  CardCode GetTopStock() const;

  // --- Grouping ---------------------------------------------------------------
  // A grouping as described above; melds (the knocker's grouping to lay off
  // on) may be null.
  void GroupHand(int seat, const CardCode* cards, int* deadwood, CardCode* grouping);
  static void SearchGroupings(const CardCode* working, int index, const CardCode* melds, int& bestDeadwood,
                              CardCode* bestGrouping);
  static int CountDeadwood(const CardCode* grouping, const CardCode* melds, int* laidOff = nullptr);
  static bool CanLayOff(CardCode card, const CardCode* ownGrouping, const CardCode* knockerGrouping);
  static bool FitsMeld(CardCode card, const CardCode* ownGrouping, const CardCode* meld);
  static bool IsDeadwoodCard(const CardCode* grouping, CardCode card);
  static bool FindRunWith(const CardCode* grouping, CardCode card, int* index = nullptr);
  static bool FindSetWith(const CardCode* grouping, CardCode card, int* index = nullptr);
  static bool IsSpareCard(const CardCode* grouping, CardCode card);
  static bool FindGroupOfSize(const CardCode* grouping, int minimum, int* index = nullptr);
  static int CountDeadwoodCards(const CardCode* grouping, const CardCode* melds);
  static int CountDeadwoodByRank(const CardCode* grouping, int rank, const CardCode* melds);
  static CardCode GetHighestDeadwood(const CardCode* grouping, const CardCode* melds);
  // Writes the title, each group and the deadwood to the debug output.
  static void LogGrouping(const char* title, int seat, const CardCode* grouping, int deadwood);
  // The size of the group starting at index (0 at the end).
  static int GroupSize(const CardCode* grouping, int index);
  // The index of the group after the one starting at index.
  static int NextGroup(const CardCode* grouping, int index) { return index + GroupSize(grouping, index) + 1; }

  // The live record, which the turn flow, the computer player and the display
  // read and write, and which the room saves.
  GinStateRecord m_oRecord;

 private:
  uint8_t* SettingsBlock() { return m_rHooks.GetSettingsBlock(); }
  int GetOptionInt(int offset, int fallback);
  void SetOptionInt(int offset, int value);
  int GetOptionByte(int offset, int fallback);
  void SetOptionByte(int offset, int value);
  bool IsSeat(int seat) const { return seat >= 0 && seat < GIN_NUM_PLAYERS; }
  bool Refuse(int line);

  GinHooks& m_rHooks;
  Random& m_rRandom;
};
