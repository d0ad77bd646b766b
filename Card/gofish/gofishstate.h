// Go Fish for four seats: the 512-byte state block (also the game's part of
// a saved game) with its backup copy, and the operations the turn flow and
// the table call in the order of play: the hands, the stock, the books, whose
// turn it is, who is asked for which rank, the stage of the turn and the
// little turn history the rewards read. It decides nothing itself.
// Seats and players are the same numbers: 0 south (a person), 1 west,
// 2 north, 3 east; the deck has aces high (rank 14).
#pragma once

#include <cstdint>
#include <string>

#include "Card/card.h"
#include "Card/gofish/gofishhooks.h"
#include "kivlib/platform/osutil.h"

class Random;
class RecordStream;

constexpr int GOFISH_NUM_PLAYERS = 4;
constexpr int GOFISH_MAX_HAND_SIZE = 40;
constexpr int GOFISH_STOCK_SIZE = 32;
constexpr int GOFISH_HAND_DEALT = 5;
constexpr int GOFISH_STATE_SIZE = 512;

enum GoFishStage {
  GOFISH_GS_DEALING = 0,
  GOFISH_GS_DEALT = 1,
  GOFISH_GS_CHECKING_BOOKS = 2,
  GOFISH_GS_ASKING_FOR_CARDS = 3,
  GOFISH_GS_GO_FISH = 4,
  GOFISH_GS_FISHING = 5,
  GOFISH_GS_WAITING_FOR_GO_FISH = 6,
  GOFISH_GS_HAND_REFILLED = 7,
  GOFISH_GS_REFILLING_HAND = 8,
  GOFISH_GS_GAME_OVER = 9,
  GOFISH_GS_STANDINGS = 10,
};

struct GoFishPlayerRecord {
  CardCode hand[GOFISH_MAX_HAND_SIZE] = {};  // compact: cards first, then empty slots
  int8_t books = 0;
  uint8_t pad81[3] = {};
  int32_t booksThisTurn = 0;
  // Cards taken from each other player since the turn began or the last
  // book; the player's own entry stays 0.
  int32_t cardsReceived[GOFISH_NUM_PLAYERS] = {};

  void Sync(RecordStream& stream);
};

struct GoFishStateBlock {
  int32_t gameNumber = 0;
  int32_t handNumber = 0;
  int32_t turnCount = 0;
  uint8_t freshGame = 0;
  int8_t dealer = 2;
  int8_t currentPlayer = 0;
  int8_t askedPlayer = -1;
  int8_t chosenIndex = 0;
  uint8_t pad17 = 0;
  CardCode stock[GOFISH_STOCK_SIZE] = {};
  uint8_t stockPosition = 0;
  uint8_t pad83 = 0;
  int32_t stage = GOFISH_GS_DEALING;
  int32_t previousStage = GOFISH_GS_DEALING;
  uint8_t luckyDraw = 0;
  uint8_t pad93[3] = {};
  GoFishPlayerRecord players[GOFISH_NUM_PLAYERS];

  // Both directions of the 512-byte layout; the padding bytes are kept as
  // they stand.
  void Sync(RecordStream& stream);
  // Whether the block could come from a real game: stages 0 to 10, players
  // and indexes in range, every card an aces-high card, none twice, and the
  // hands, the undrawn stock and four cards a book making the 52 (nothing
  // dealt at all while the deal is pending). A restored block that fails is
  // refused.
  bool IsValid() const;
};

class GoFishState {
 public:
  GoFishState(GoFishHooks& hooks, Random& random);

  GoFishStateBlock block;   // the live state
  GoFishStateBlock backup;  // what a save writes

  void Sync(RecordStream& stream) { block.Sync(stream); }
  bool IsValid() const { return block.IsValid(); }
  void TakeBackup() { backup = block; }

  // --- Set-up and turn flow ------------------------------------------------------
  void Reset();
  void NewGame();
  void NewHand();
  void AdvancePlayer();
  bool IsOpeningRound() const { return block.turnCount <= 4; }
  void SetGoFishGameStage(int stage, bool remember);
  int GetGoFishGameStage() const { return block.stage; }
  int GetPreviousStage() const { return block.previousStage; }

  // --- Players and results -------------------------------------------------------
  static int GetPlayerAtSeat(int seat);
  static int GetSeatOfPlayer(int player);
  static int NextPlayer(int player) { return (player + 1) % GOFISH_NUM_PLAYERS; }
  int GetCurrentPlayer() const { return block.currentPlayer; }
  // A player out of range is reported and not stored.
  void SetCurrentPlayer(int newPlayer);
  bool IsPlayerHuman(int p) const { return m_rHooks.IsPlayerHuman(p); }
  bool IsCurrentPlayerHuman() const { return IsPlayerHuman(block.currentPlayer); }
  bool IsPlayerComputer(int p) const { return m_rHooks.IsPlayerAI(p); }
  bool CanPlayerSpeak(int p) const { return IsPlayerComputer(p) || m_rHooks.CanCharacterSpeak(p); }
  bool IsAnySeatHuman() const;
  // No player holds a card (the stock may hold some). While a person plays,
  // a fresh game is not over until he has pressed a card; with computers
  // alone nobody presses one, and the game ends all the same.
  bool IsHandOver() const;
  bool IsGameOver() const { return IsHandOver(); }
  int GetWinner(bool anyPlayer) const;
  bool IsTie() const;
  bool IsSoleLeader(int p) const;
  bool IsSoleLast(int p) const;
  bool DidHumanWin(bool allowTie) const;
  // The standings' line: the tie text, or the winner's name in the winner's
  // format; empty (after an assertion) while the game goes on.
  std::string GetResultText() const;

  // --- Asking --------------------------------------------------------------------
  int GetAskedPlayer() const { return block.askedPlayer; }
  void SetAskedPlayer(int p) { block.askedPlayer = static_cast<int8_t>(p); }
  int GetChosenCardIndex() const { return block.chosenIndex; }
  void SetChosenCardIndex(int i) { block.chosenIndex = static_cast<int8_t>(i); }
  int GetAskedRank() const { return GetRank(GetHandCard(block.currentPlayer, block.chosenIndex)); }
  bool FindFourOfAKind(int& i0, int& i1, int& i2, int& i3) const;
  int FindCardsOfRank(int p, int rank, int& i0, int& i1, int& i2) const;
  void RemoveCards(int p, int i0, int i1, int i2, int i3);
  // A card that would not fit the hand is reported and not added.
  void AddCards(int p, CardCode c0, CardCode c1 = EMPTY_CARD, CardCode c2 = EMPTY_CARD);
  void CompactHand(int p);
  bool IsLuckyDraw() const { return block.previousStage == GOFISH_GS_FISHING && block.luckyDraw != 0; }
  void SetLuckyDraw(bool flag) { block.luckyDraw = flag ? 1 : 0; }
  int GetCardsReceived(int p, int fromPlayer) const;
  void SetCardsReceived(int p, int fromPlayer, int n);
  int GetBooksThisTurn(int p) const { return Player(p).booksThisTurn; }
  void SetBooksThisTurn(int p, int n) { Player(p).booksThisTurn = n; }
  int GetBookCount(int p) const { return Player(p).books; }
  void SetBookCount(int p, int n) { Player(p).books = static_cast<int8_t>(n); }

  // --- Hands and stock -------------------------------------------------------------
  CardCode* GetPlayerHand(int p) { return Player(p).hand; }
  const CardCode* GetPlayerHand(int p) const { return Player(p).hand; }
  // A slot out of range reads EMPTY_CARD and stores nothing (after an
  // assertion).
  CardCode GetHandCard(int p, int i) const;
  void SetHandCard(int p, int i, CardCode card);
  int GetPlayerHandSize(int p) const;
  int GetCardsInHands() const;
  const CardCode* GetStock() const { return block.stock; }
  CardCode GetStockCard(int pos) const;
  void SetStockCard(int pos, CardCode card);
  int GetStockPosition() const { return block.stockPosition; }
  void SetStockPosition(int n);
  bool HasStockCards() const { return block.stockPosition < GOFISH_STOCK_SIZE; }
  int GetStockLeft() const { return HasStockCards() ? GOFISH_STOCK_SIZE - block.stockPosition : 0; }
  // The next stock card; EMPTY_CARD (after an assertion) when there is none.
  CardCode DrawFromStock();

  // --- Bookkeeping -----------------------------------------------------------------
  int GetGameNumber() const { return block.gameNumber; }
  void SetGameNumber(int n) { block.gameNumber = n; }
  int GetHandNumber() const { return block.handNumber; }
  void SetHandNumber(int n) { block.handNumber = n; }
  int GetTurnCount() const { return block.turnCount; }
  void SetTurnCount(int n) { block.turnCount = n; }
  int GetDealer() const { return block.dealer; }
  void SetDealer(int p);
  bool IsFreshGame() const { return block.freshGame != 0; }
  void SetFreshGame(bool flag) { block.freshGame = flag ? 1 : 0; }
  int GetSkill() const { return m_rHooks.GetSettings().skill; }
  void SetSkill(int newSkill);

  GoFishHooks& Hooks() const { return m_rHooks; }
  Random& GetRandom() const { return m_rRandom; }
  // A uniform number 0 .. limit - 1; 0 when the limit is not above 0.
  int RandomNumber(int limit) const;

 private:
  // Player records by number; a number out of range is reported and reads
  // a spare record that nothing keeps.
  GoFishPlayerRecord& Player(int p);
  const GoFishPlayerRecord& Player(int p) const;

  GoFishHooks& m_rHooks;
  Random& m_rRandom;
  mutable GoFishPlayerRecord m_oSpare;
};
