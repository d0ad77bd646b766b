// The poker table as its players and the deck meet it, until the table is
// built: the eight seats, the pot, the stakes, the player to act, the
// standings tests the characters' comments ask for, the room's seat layout,
// and where the table deals from in the deck.
#pragma once

#include <cstdint>

#include "Card/poker/pkrplayr.h"
#include "Card/poker/pkrpot.h"
#include "kivlib/kivobject.h"

class PokerGame : public kivObject {
 public:
  // Seats, pot and stakes empty; the plain hooks until SetHooks.
  PokerGame();
  // Clears pokerGame when it is this table.
  ~PokerGame() override;
  PokerGame(const PokerGame&) = delete;
  PokerGame& operator=(const PokerGame&) = delete;

  // Becomes the table (pokerGame) and makes its eight players: the human at
  // seat 0, the other seats empty.
  void SetUpTable();
  // The user and count - 1 computer opponents from seat 1 up, each placed at
  // its seat; the other seats empty.
  void SeatPlayers(int count);
  // The table takes the hooks.
  void SetHooks(PokerTableHooks* hooks);
  PokerTableHooks& GetHooks() { return *m_poHooks; }

  PokerPlayer* GetPlayer(int seat) const;
  int GetCurrentPlayer() const { return nCurrentPlayer; }
  void SetCurrentPlayer(int seat) { nCurrentPlayer = seat; }
  // The seat of a pot position; 0 (asserted) when no seat has it.
  int GetSeatOfPotPosition(int position) const;
  // The seat's player whose character this is, else null.
  PokerPlayer* FindPlayerOfCharacter(const PokerCharacter* character) const;
  // The player's bankroll leads the largest other bankroll above 0 by more
  // than a third of it.
  bool IsWellAhead(const PokerPlayer* player) const;
  // The smallest other bankroll above 0 exceeds the player's by more than a
  // third of the player's.
  bool IsWellBehind(const PokerPlayer* player) const;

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
  void SetMinimumBet(int chips) { nMinimumBet = chips; }
  void SetMaximumBetBeforeDraw(int chips) { nMaximumBetBeforeDraw = chips; }
  void SetMaximumBetAfterDraw(int chips) { nMaximumBetAfterDraw = chips; }

  // The room's plaque position of a seat for the number of players seated;
  // (119, 105) for a seat outside 0 .. 7.
  int GetSeatX(int seat) const;
  int GetSeatY(int seat) const;
  int GetPlayerCount() const { return m_nPlayerCount; }
  void SetPlayerCount(int count) { m_nPlayerCount = count; }

  // The next card dealt is the deck's first.
  void ResetDealCounter() { m_nDealPosition = 0; }
  int GetDealPosition() const { return m_nDealPosition; }
  void SetDealPosition(int position) { m_nDealPosition = position; }
  // Nothing to prepare until the table reads its deck order and dealer.
  void ApplyDebugSettings() {}

  PokerPot thePot;

 private:
  PokerTableHooks* m_poHooks;
  PokerPlayer* thePlayers[MAX_POKER_PLAYERS] = {};
  int nMultiplier = 1;
  int nCurrentPlayer = 0;
  int nChipUnit = 1;
  int nAnte = 0;
  int nMinimumBet = 0;
  int nMaximumBetBeforeDraw = 0;
  int nMaximumBetAfterDraw = 0;
  int m_nPlayerCount = 2;
  int m_nDealPosition = 0;
};

// The table of the poker room, while one is open.
extern PokerGame* pokerGame;
