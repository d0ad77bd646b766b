// One of the four seats: its hand, tricks, the partnership's score and last
// points, the suits it has shown out of, and the line under its plaque.
#pragma once

#include <memory>

#include "Card/euchre/echrhand.h"

// Table positions.
constexpr int EUCHRE_TOP = 0;
constexpr int EUCHRE_BOTTOM = 1;
constexpr int EUCHRE_RIGHT = 2;
constexpr int EUCHRE_LEFT = 3;

class EuchrePlayer {
 public:
  explicit EuchrePlayer(Euchre_Game* game) : m_pGame(game) {}

  // Must run before InitSeat, which passes the seat on to the hand. GetSeatOfPosition expects the
  // pairs top 2, bottom 0, right 3 and left 1.
  void SetSeat(int seat, int position) {
    m_nSeat = seat;
    m_nPosition = position;
  }
  void InitSeat();
  int GetIndex() const { return m_nSeat; }
  int GetPosition() const { return m_nPosition; }
  int GetSeatOfPosition() const;
  static int NextPosition(int position);
  EuchrePlayer* GetNextPlayer() const;
  EuchrePlayer* GetPartner() const;
  int IsComputer() const;
  // An empty seat reports -1, so "not human" does not prove that a computer player sits there.
  bool IsHuman() const { return IsComputer() == 0; }
  int GetSkill() const;

  int GetScore() const;
  // Changes this seat alone; the partner holds a separate copy of the partnership's total that
  // must be set to match.
  void SetScore(int score) { m_nScore = score; }
  // The uncapped total, which can exceed the points needed to win.
  int GetRawScore() const { return m_nScore; }
  void AddPoints(int points);
  int GetTricks() const { return m_nTricks; }
  void SetTricks(int tricks) { m_nTricks = tricks; }
  int GetTeamTricks() const;
  void AddTrick();
  void ShowTricksWon();
  int GetLastPoints() const { return m_nLastPoints; }
  void SetLastPoints(int points) { m_nLastPoints = points; }
  bool IsDiscarded() const { return m_bDiscarded; }
  void SetDiscarded(bool discarded) { m_bDiscarded = discarded; }

  void SetStatusText(const char* text);
  void RefreshStatusText();
  const char* GetStatusText() const { return m_szStatus; }

  bool IsOnDeclaringTeam() const;
  void MarkVoid(int suit);
  bool IsVoid(int suit) const;
  // Can clear a flag as well as set it, unlike MarkVoid; a suit out of range is ignored.
  void SetVoid(int suit, bool flag) {
    if (suit >= 0 && suit < 4) m_aVoid[suit] = flag;
  }
  void ResetForHand();

  EuchreHand* GetHand() const { return m_pHand.get(); }

 private:
  Euchre_Game* m_pGame;
  std::unique_ptr<EuchreHand> m_pHand;
  int m_nTricks = 0;
  int m_nLastPoints = 0;
  bool m_bDiscarded = false;
  char m_szStatus[30] = {};
  // Indexed by suit. A flag may rest on an inference from play, and ResetForHand clears all four.
  bool m_aVoid[4] = {};
  int m_nSeat = 0;
  int m_nPosition = 0;
  int m_nScore = 0;
};
