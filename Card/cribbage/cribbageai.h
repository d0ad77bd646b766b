// The computer's seat at cribbage: which two cards go to the crib, which card
// to play (or go), and which line a character says for a comment event. Its
// strength follows the skill option (1 beginner, 2 intermediate, 3 expert).
// Nothing of its working data outlives one decision.
#pragma once

#include <cstdint>

#include "Card/card.h"

class CribbageState;

class CribbageAI {
 public:
  explicit CribbageAI(CribbageState& state) : m_rState(state) {}
  void Init() {}

  // Picks the computer's two crib cards from its six: the positions in its
  // hand, the higher first. False when the computer holds no six cards.
  bool ChooseCribCards(int& index1, int& index2);
  // The split of six cards into four kept and two for the crib.
  void PickCribCards(const CardCode* hand, bool isDealer);
  int GetCribPassCard1() const { return m_nCribPassCard1; }
  int GetCribPassCard2() const { return m_nCribPassCard2; }
  // The value of keeping all but positions i and j (the look of the last
  // PickCribCards' counts); exposed for the tests.
  int EvaluateSplit(const CardCode* hand, int i, int j, bool isDealer);

  // The card to play, or EMPTY_CARD for go.
  CardCode ChoosePlay();
  // Points the last of up to three cards would score if played in this order
  // now; the game record is not touched.
  int ScoreIfPlayed(CardCode card, CardCode reply, CardCode followUp) const;

  // A comment line for the event; false when the event has none.
  bool MakeChat(int event, int seat, CardRemark& chat) const;

 private:
  // Discards.
  void ScoreWithStarter(int starterRank, int& handScore, int& cribScore) const;

  // The play.
  void PreparePlay();
  CardCode ChooseAmongScoringPlays();
  CardCode ChooseByHeuristics();
  int BestFollowUp(CardCode card, CardCode reply, int skip) const;
  bool Holds(int rank, int skip) const;
  bool HoldsValue(int value, int skip) const;
  int HeuristicScore(int index);

  CribbageState& m_rState;
  int m_nCribPassCard1 = -1;
  int m_nCribPassCard2 = -1;

  // Working data of one decision.
  int m_nSkill = 2;
  int m_aUnseenRank[14] = {};
  int m_aUnseenSuit[5] = {};
  int m_nFlushSuit = -1;
  int m_aKeptRanks[5] = {};
  int m_aKeptValues[5] = {};
  int m_aKeptSuits[4] = {};
  int m_aCribRanks[3] = {};
  int m_aCribValues[3] = {};

  int m_nSeat = 1;
  CardCode m_aHand[10] = {};
  int m_nHandCount = 0;
  int m_aOwnRanks[14] = {};
  bool m_aPlayable[10] = {};
  int m_aScores[10] = {};
  int m_nCount = 0;
  int m_nOpponentMin = 1;
  bool m_bOpponentSaidGo = false;
  int m_nOpponentCards = 0;
  int m_nPlayed = 0;
  int m_nBestIndex = -1;
  int m_nBestScore = 0;
  int m_nTied = 0;
};
