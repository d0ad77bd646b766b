// The poker table: the eight seats, the deck and the discard pile, the pot
// and its displays, the stakes, the dealer and the player to act; dealing a
// card, carrying out a posted action, raising the stakes as the bankrolls
// grow, the game-over test with the statistics and rewards it leaves, and the
// deal of every hand (who plays, the antes, five cards each). Everything it
// needs of the program comes through PokerTableHooks, so the table runs
// without a window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Card/poker/pkrplayr.h"
#include "Card/poker/pkrpot.h"
#include "kivlib/kivobject.h"

// The win option, the first int32 of the user's poker settings.
enum PokerWinOption { POKER_WINITALL = 0, POKER_25HANDS = 1, POKER_50HANDS = 2 };

// The table's reward triggers.
constexpr int POKER_REWARD_GAME_WON = 156;

// One step of a table script: the next state and the wait in ticks before
// it; end: the script is done.
struct PokerStep {
  int next = 0;
  int wait = 0;
  bool end = false;
};

// What the deal leaves for the hand flow.
struct PokerHandState {
  int playersDealt = 0;
  int playersIn = 0;
  bool noMoreBetting = false;
  bool afterDraw = false;
  int16_t nextPosition = 0;
  // The deal's own place.
  int dealRound = 0;
  int dealSeatCount = 0;
  int16_t lastDealtSeat = -1;
  // The hand's: the move under way and its chips, a cancelled bet dialog,
  // the drawer's flags and the cards given, the closing remark and the
  // winner being paid.
  int action = 0;
  int32_t actionChips = 0;
  bool betCancelled = false;
  uint8_t discardFlags[5] = {};
  int cardsGiven = 0;
  int handRemark = 0;
  int remarkSeat = -1;
  int16_t winner = -1;
};

// The end-of-hand remarks.
enum PokerHandRemark { REMARK_NONE = 0, REMARK_SHOWDOWN_WIN = 1, REMARK_UNCONTESTED_WIN = 2 };

class PokerGame : public kivObject {
 public:
  static constexpr int DECK_SIZE = 52;
  static constexpr int MAX_CHIP_PILES = 50;
  static constexpr int POT_PANEL_VIEW = 25208;
  static constexpr int CHIP_PILE_VIEWS[8] = {31026, 31027, 31028, 31029, 31030, 31031, 31032, 31033};
  static constexpr int CARD_SOUND = 4002;
  static constexpr int SHUFFLE_SOUND = 4019;
  static constexpr int CHIP_SOUND = 4022;
  // The variation the table plays.
  static constexpr int DRAW_POKER_GAME_ID = 12;
  static constexpr int DRAW_5_CARD = 0;
  static constexpr int DRAWPOKER = 0;

  // Seats, pot and stakes empty; the plain hooks until SetHooks.
  PokerGame();
  // Clears pokerGame when it is this table.
  ~PokerGame() override;
  PokerGame(const PokerGame&) = delete;
  PokerGame& operator=(const PokerGame&) = delete;

  // Becomes the table (pokerGame), makes the deck, the displays and its
  // eight players: the human at seat 0, the other seats empty.
  void SetUpTable();
  // A new game: dealer drawn, stakes level 1, the table cleared, the players
  // seated with 5,000 each, and the ante asked.
  void NewGame();
  // The room's New Game: the hand under way stops first.
  void RestartGame();
  // The user and count - 1 computer opponents from seat 1 up, each placed at
  // its seat; the other seats empty.
  void SeatPlayers(int count);
  void ResetBankrolls();
  void ShowPlayers();
  // The table takes the hooks.
  void SetHooks(PokerTableHooks* hooks);
  PokerTableHooks& GetHooks() { return *m_poHooks; }

  // The variation.
  void SetGame(int gameId);
  int GetGameId() const { return nGameId; }
  int GetGameNumber() const { return nGameNumber; }
  int GetGameType() const { return nGameType; }
  int GetHighlowType() const { return nHighlowType; }
  bool IsSpreadLimit() const { return nSpreadLimit != 0; }

  // Seats and turn.
  PokerPlayer* GetPlayer(int seat) const;
  bool IsOccupied(int seat) const;
  int CountOccupiedSeats() const;
  int GetCurrentPlayer() const { return nCurrentPlayer; }
  void SetCurrentPlayer(int seat) { nCurrentPlayer = seat; }
  // The seat after this one round the table of eight.
  static int NextSeat(int seat);
  int NextPlayer();
  int GetSeatAfterCurrent() const { return NextSeat(nCurrentPlayer); }
  int GetDealer() const { return nDealer; }
  void SetDealer(int seat);
  // The dealer moves to the next occupied seat in the hand.
  void NextDealer();
  void UpdateDealOrigin();
  void ShowDealerMarker();
  int GetDealX() const { return nDealX; }
  int GetDealY() const { return nDealY; }
  // The seat of a pot position; 0 (asserted) when no seat has it.
  int GetSeatOfPotPosition(int position) const;
  PokerPlayer* GetHumanPlayer() const;
  bool IsHuman(const PokerPlayer* player) const { return player && player == GetHumanPlayer(); }
  // The seat's player whose character this is, else null.
  PokerPlayer* FindPlayerOfCharacter(const PokerCharacter* character) const;
  // The player's bankroll leads the largest other bankroll above 0 by more
  // than a third of it.
  bool IsWellAhead(const PokerPlayer* player) const;
  // The smallest other bankroll above 0 exceeds the player's by more than a
  // third of the player's.
  bool IsWellBehind(const PokerPlayer* player) const;
  // Occupied seats by bankroll, largest first (equal ones in seat order),
  // then -1 for the empty seats.
  void GetStandings(int16_t order[MAX_POKER_PLAYERS]) const;

  // Stakes: level 1 .. 4 sets the ante, the minimum bet and the two maximums.
  void SetMultiplier(int nMultiplierIn);
  int GetMultiplier() const { return nMultiplier; }
  void SetLimits();
  void SetChipUnit(int nAmount);
  int GetChipUnit() const { return nChipUnit; }
  int GetAnte() const { return nAnte; }
  int GetMinimumBet() const { return nMinimumBet; }
  int GetMaximumBetBeforeDraw() const { return nMaximumBetBeforeDraw; }
  int GetMaximumBetAfterDraw() const { return nMaximumBetAfterDraw; }
  void SetAnte(int chips) { nAnte = chips; }
  void SetMinimumBet(int chips) { nMinimumBet = chips; }
  void SetMaximumBetBeforeDraw(int chips) { nMaximumBetBeforeDraw = chips; }
  void SetMaximumBetAfterDraw(int chips) { nMaximumBetAfterDraw = chips; }
  // The stakes follow the average bankroll of the players with chips; a
  // rise is announced.
  void AdjustLimits();

  // The room's plaque position of a seat for the number of players seated;
  // (119, 105) for a seat outside 0 .. 7.
  int GetSeatX(int seat) const;
  int GetSeatY(int seat) const;
  // The same for a table of count players, with or without a table: the
  // room seats the figures before its table exists.
  static int GetSeatX(int seat, int count);
  static int GetSeatY(int seat, int count);
  int GetPlayerCount() const { return m_nPlayerCount; }
  void SetPlayerCount(int count) { m_nPlayerCount = count; }

  // The deck, in dealing order.
  PokerCard* GetDeckCard(int index) const;
  int GetDeckSize() const { return static_cast<int>(theDeck.size()); }
  // Shuffles when asked, then deals from the deck's first card and applies
  // the debugging keys.
  void ShuffleForDeal(bool shuffle);
  void ResetDealCounter() { nDealCounter = 0; }
  int GetDealPosition() const { return nDealCounter; }
  void SetDealPosition(int position) { nDealCounter = position; }
  // The deck order of "PokerDeck" and the dealer of "PokerDealer", each
  // only when sound, then the first player after the dealer; logs both.
  void ApplyDebugSettings();
  // True when the key held 52 distinct cards, which the deck now holds.
  bool LoadDeckOrder(const char* key);

  // Clearing.
  void ClearTable(bool hidePot);
  void HideAllCards();
  void CollectCards();
  void ResetDiscardPile();
  const std::vector<PokerCard*>& GetDiscardPile() const { return discardPile; }
  int GetDiscardPileCounter() const { return nDiscardPileCounter; }
  int GetShuffledPileSize() const { return nShuffledPileSize; }

  // A hand.
  bool CanStartHand() const { return true; }
  void StartHand();
  // One card face down to the player, flying from the dealer's place.
  void DealCard(PokerPlayer* player, kivScript* cue);
  // Shuffles the undealt part of the discard pile.
  void ShuffleDiscardPile();
  // Shuffles the pile's cards from index `from` on.
  static void ShuffleUndealt(std::vector<PokerCard*>& pile, int from);
  void ArrangeHands(int16_t seat, bool sort);
  void PostBetAction(char kind, int32_t chips, char action);
  void PostAction(char kind, const char data[5]);
  // One step of the deal of a hand; its states are those of the deal script.
  PokerStep DealStep(int state);
  PokerHandState& GetHandState() { return m_oHand; }
  // The current player pays the ante, or all it has; the pot's answer.
  int16_t PayAnte();
  // Chips nobody can call any more go back to their owner.
  void ReturnUncalledChips();
  // One step of a hand after the deal: the betting rounds round the draw,
  // the showdown, the payment and the remarks; its states are those of the
  // hand script. A step that waits for a dialog, a remark, a card or a
  // posted action asks for no wait (wait -1): that cue brings the next state.
  PokerStep HandStep(int state);

  // Displays.
  static char* FormatMoney(int32_t amount, char* buf) { return FormatPokerMoney(amount, buf); }
  void ShowPot();
  void HidePotText();
  void ShowPotWithChips(int32_t chips);
  void HidePot();
  void AddChipPile(int32_t chips);
  void ClearChipPiles();
  int GetChipPileCount() const { return nChipPiles; }
  const PokerPicture* GetChipPile(int i) const;
  void ShowHandCount();
  void HideHandCount();
  void PlayChipSound();
  const PokerLabel* GetPotText() const { return potText; }
  const PokerLabel* GetHandCountText() const { return handCountText; }
  const PokerPicture* GetPotPanel() const { return potPanel; }

  // The end of a game.
  int GetHandCount() const { return nHandCount; }
  void SetHandCount(int count) { nHandCount = count; }
  // The hand limit of the win option (0 for none).
  static int HandLimit(int option);
  // text (256 bytes, may be null) takes the closing text.
  bool IsGameOver(char* text, bool* humanWon) const;
  bool CheckGameOver();
  void RecordGameResult(bool humanWon);
  void CommentOnGameEnd(kivScript* cue);
  // kind 0: the category of the user's hand; kind 1: the game won.
  void AwardReward(int kind, int seat, const PokerHandValue& value);

  PokerPot thePot;

 private:
  void MakeDeck();
  // The hand flow's parts.
  int FirstSeatAfterDealer(int status1, int status2 = -1) const;
  int ComputerPause() const;
  int Decide();
  void MakeMove();
  void PayChips(PokerPlayer& player, int32_t chips);
  void GoAllIn(PokerPlayer& player, int32_t chips);
  void FoldCurrent();
  PokerStep RemarkOnUserWin();
  // Hooks first constructed, so every display made by the hooks goes with
  // them last.
  PokerTableHooks* m_poHooks;
  PokerPlayer* thePlayers[MAX_POKER_PLAYERS] = {};
  std::vector<PokerCard*> theDeck;
  std::vector<std::unique_ptr<PokerCard>> m_oOwnCards;
  std::vector<PokerCard*> discardPile;
  PokerLabel* potText = nullptr;
  PokerPicture* potPanel = nullptr;
  PokerLabel* handCountText = nullptr;
  PokerPicture* chipPiles[MAX_CHIP_PILES] = {};
  int16_t nChipPiles = 0;
  int nHandCount = 0;
  int nDealCounter = 0;
  int nMultiplier = 1;
  int nCurrentPlayer = 0;
  int nChipUnit = 1;
  int nAnte = 0;
  int nMinimumBet = 0;
  int nMaximumBetBeforeDraw = 0;
  int nMaximumBetAfterDraw = 0;
  int nGameId = 0;
  int nGameNumber = DRAW_5_CARD;
  int nGameType = DRAWPOKER;
  int nHighlowType = 0;
  int nSpreadLimit = 1;
  int nDealer = 0;
  int nDealX = 60, nDealY = -40;
  int nDiscardPileCounter = 0;
  int nShuffledPileSize = 0;
  int m_nPlayerCount = 2;
  bool bShowAllHands = false;
  PokerHandState m_oHand;
};

// The table of the poker room, while one is open.
extern PokerGame* pokerGame;
