// The computer's seat at Crazy Eights: which card to play (or whether to
// draw), which suit to name for a wild eight, and which line a character says
// after an event of the game. It reads the state and never changes it. Its
// strength follows the skill option: below 2 plays at random, 2 weighs its
// moves but guesses what the others hold, above 2 weighs them with what it
// has seen and with the points of its cards.
#pragma once

#include <cstdint>

#include "Card/card.h"

class CrazyState;

// A line before its seat and situation are chosen: the table's lines
// matter fully unless a line says otherwise.
constexpr CardRemark CRAZY_BLANK_REMARK{-1, -1, -1, 0.0, 1.0};

class CrazyAI {
 public:
  explicit CrazyAI(CrazyState& state) : m_rState(state) {}
  void Init() {}

  // The card to play, or EMPTY_CARD to draw.
  CardCode ChoosePlay(int seat, int skill);
  // The suit (1 to 4) to name for a wild eight.
  int ChooseSuit(int seat, int skill);
  // The line a character says about the state's event; false when none.
  bool GetChat(int event, CardRemark& chat);

  // The parts of a decision, for the tests.
  void SetPlayer(int seat, int skill) {
    m_nSeat = seat;
    m_nSkill = skill;
  }
  CardCode ChooseRandomPlay();
  CardCode ChooseBestPlay();
  int EvaluateCard(CardCode card);
  bool CanSeatFollow(int seat, CardCode card);
  bool CannotSeatFollow(int seat, CardCode card);
  int ChooseMostFrequentSuit() const;
  int ChooseBestSuit();

 private:
  bool IsNovice() const { return m_nSkill < 2; }
  bool IsIntermediate() const { return m_nSkill == 2; }
  bool IsExpert() const { return m_nSkill > 2; }
  // Orders the cards by evaluation, best first; fills the evaluations.
  void SortByEvaluation(CardCode* cards, int* values, int count);
  bool HandWonChat(CardRemark& chat);

  CrazyState& m_rState;
  int32_t m_nSeat = 0;
  int32_t m_nSkill = 2;
};
