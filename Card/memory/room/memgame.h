// Memory Match at the table: the game object of the room asks the rules
// (MemoryState) for every decision and shows the outcome with the deck's
// cards, the seats' plaques and the solo game's triplet lamps; it starts the
// match and no-match animations as the room script's child, ends a game with
// the standings and saves and restores the 348-byte record.
#pragma once

#include <cstdint>
#include <memory>

#include "Card/memory/memorystate.h"
#include "kivlib/kivlist.h"
#include "kivlib/kivobject.h"

class MemoryCard;
class MemoryDeck;
class MemoryRoom;
class MemoryStandingsDialog;
class Random;
class ShellMemoryHooks;
class kivView;

// Plays a Memory Match sound once (no cue), as every sound of the game.
void MemoryPlaySound(int sound);

// The game's handle on one seat: its figure and its plaque's score line.
class MemoryPlayer : public kivObject {
 public:
  void SetSeat(int seat);
  int GetSeat() const { return m_nSeat; }
  void ShowCharacter();
  void HideCharacter();
  void ShowMatches(int matches);
  // Matches out of the pairs turned; empty before the first try.
  void ShowMatchesForTotal(int matches, int misses);

 private:
  void SetScoreLine(const char* text);
  int16_t m_nSeat = -1;
};

// A solo game's six triplet lamps beside the player's figure.
class MemoryIndicator : public kivObject {
 public:
  static constexpr int LAMPS = 6;
  MemoryIndicator(int x, int y);
  ~MemoryIndicator() override;
  void Reset();
  void HideAll();
  void LightNext(bool withSound);
  int GetLit() const { return m_nLit; }
  kivView* GetLamp(int i) const { return i >= 0 && i < LAMPS ? m_apLamps[i] : nullptr; }

 private:
  int m_nLit = 0;
  kivView* m_apLamps[LAMPS] = {};
};

class MemoryGame : public kivObject {
 public:
  static constexpr int SPACING = 90;

  MemoryGame(MemoryRoom& room, Random& random);
  ~MemoryGame() override;

  void NewGame();
  void Restart();
  void BuildDeck();
  // Deals the board face down onto the grid.
  void LayOutCards();
  // The seat handles and the indicator follow the occupied seats; the
  // plaques show the counts. The triplet lamps light once per triplet.
  void SetUpPlayers();
  // A face-down card was turned by a click.
  void CardTurned(MemoryCard* card);
  void RemoveTurnedCards();
  void ClearTurnedCards();
  void NextPlayer() { m_oState.NextPlayer(); }
  bool IsWon() const { return m_oState.IsWon(); }
  bool IsRoundOver() const { return m_oState.IsRoundOver(); }
  void NextRound();
  bool IsBlackoutRound() const { return m_oState.IsBlackoutRound(); }
  int GetPeekTime() const { return m_oState.GetPeekTime(); }
  void ShowAllCards(bool faceUp);
  void EndGame();
  void CheckRewards(int kind) { m_oState.CheckRewards(kind); }
  void SaveState(MemorySavedGame& out) const;
  // False (nothing changed) for a record no game could have saved.
  bool RestoreState(const MemorySavedGame& in);
  // After an options change: the backs of the colour chosen, at once.
  void RecolourBacks();

  bool IsBusy() const { return m_oState.IsBusy(); }
  void SetBusy(bool busy) { m_oState.SetBusy(busy); }
  bool IsFreshGame() const { return m_oState.IsFreshGame(); }
  bool IsWildCardBoard() const { return m_oState.IsWildCardBoard(); }
  // The current player's handle, or null.
  MemoryPlayer* GetCurrentMemoryPlayer() const;
  MemoryPlayer* GetMemoryPlayer(int seat) const { return seat == 0 || seat == 1 ? m_apPlayers[seat] : nullptr; }

  bool GetPeekOption() const { return m_oState.GetPeekOption(); }
  int GetGridSizeOption() const { return m_oState.GetGridSizeOption(); }
  int GetDeckColorOption() const { return m_oState.GetDeckColorOption(); }
  int GetDeckDifficultyOption() const { return m_oState.GetDeckDifficultyOption(); }
  int GetPairsToWinOption() const { return m_oState.GetPairsToWinOption(); }
  int GetNumPlayers() const { return m_oState.GetNumPlayers(); }

  MemoryState& State() { return m_oState; }
  const MemoryState& State() const { return m_oState; }
  ShellMemoryHooks& Hooks() { return *m_pHooks; }
  MemoryDeck* GetDeck() const { return m_pDeck.get(); }
  MemoryIndicator* GetIndicator() const { return m_pIndicator.get(); }
  MemoryStandingsDialog* GetStandings() const { return m_pStandings.get(); }
  // The cards turned in this turn: first, second and the twin a wild card
  // revealed; null when none.
  MemoryCard* GetFirst() const;
  MemoryCard* GetSecond() const;
  MemoryCard* GetThird() const;
  // The cards still on the board, in laying-out order.
  const kivList& GetTable() const { return m_oTable; }
  // The card at the grid's cell (row by row from the top left), or null.
  MemoryCard* GetCardAtCell(int cell) const;

 private:
  void ShowPlaques();

  MemoryRoom& m_rRoom;
  std::unique_ptr<ShellMemoryHooks> m_pHooks;
  MemoryState m_oState;
  kivList m_oTable;
  std::unique_ptr<MemoryDeck> m_pDeck;
  MemoryPlayer* m_apPlayers[2] = {};
  std::unique_ptr<MemoryIndicator> m_pIndicator;
  std::unique_ptr<MemoryStandingsDialog> m_pStandings;
};

// The room's game while it exists.
extern MemoryGame* memoryGame;
