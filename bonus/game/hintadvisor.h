// The move finder of the game in play: it lists the moves the pile rules
// allow, scores them and plays the best one as a hint, or tells the result
// test whether any useful move is left.
#pragma once

#include <cstdint>

#include "bonus/game/movehistory.h"

class CCardGame;
class CGameList;
class CTablePile;

class CHintAdvisor {
 public:
  // The game to play on, its committed steps (for the repeat-position
  // rule) and the game list (for the game type's name).
  void Bind(CCardGame* game, const CMoveHistory* history, const CGameList* gameList);

  // Check mode (non-zero): 1 when some candidate scores above 0, nothing
  // changes. Perform mode: 1 once the best candidate was played; 0 while
  // cards fly, without candidates or when the best scores below 1.
  int32_t FindMove(int32_t checkOnly);
  // Plays one candidate of the last FindMove as a hint plays the best: one
  // undo step when the piles' scripts moved anything.
  void PlayMove(const CMoveRecord& move);
  // The score of moving the top count cards of source onto target.
  int32_t ScoreMove(int32_t source, int32_t target, int32_t card, int32_t count);
  // A Klondike whose cards can all go home by themselves.
  bool IsKlondikeSolved();

  int32_t GetPileCount() const;
  CTablePile* GetPile(int32_t index);
  // The candidates of the last FindMove, in the order they were made.
  const CMoveStep& GetCandidates() const { return m_candidates; }

 private:
  bool IsType(const char* name) const;
  void AddCandidate(int32_t kind, int32_t card, int32_t source, int32_t target, int32_t score);
  void AddCardMoves(int32_t source, const int32_t* targets, int32_t targetCount);
  // True when the position after the move equals the one after an earlier
  // card move of the game.
  bool RepeatsPosition(int32_t source, int32_t target, int32_t count);
  int32_t ScoreBest21(int32_t source, int32_t target, int32_t score);
  void Play(const CMoveRecord& best);

  CCardGame* m_pGame = nullptr;
  const CMoveHistory* m_pHistory = nullptr;
  const CGameList* m_pGameList = nullptr;
  CMoveStep m_candidates;
};
