// The Rummy computer player. Each call of TakeTurn makes one step of its
// turn and hands the move to the hooks (the table animates it, the simulator
// applies it at once): the draw (a take from the discard pile, the stock, or
// a pass), then the best plan of melds, then the discard. At its heart is a
// search over every order of lay-offs and new three-card melds that the hand
// allows, keeping the plan that lays out the most points (of equal plans the
// first found); the same search rates every discard the rules let it take.
// It sees only what a player at the table could: its own hand, the melds,
// the pile and the cards the other seat took from the pile or took back.
//
// The search finds as many points as trying every order one by one, but
// decides the cards in hand order (each opens one of its melds or is passed
// over), lays off at once a card that fits no new meld, and works out the
// best rest of a plan once per position (the cards left and the melds as
// they stand). A step of a turn works out RUMMY_SEARCH_BUDGET positions in
// full; past them each position takes its first plan found, so a very long
// hand over a busy table still answers within a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Card/card.h"
#include "Card/rummy/rummy.h"

class Random;
class RummyState;

constexpr int RUMMY_MAX_MINMELDS = 9;
// The positions one step of a turn works out in full; a hand that needs
// more (a very long hand over a busy table) plays its first plans found.
constexpr int RUMMY_SEARCH_BUDGET = 2000;

// A three-card meld the hand can open with a card, and what it is worth.
struct RummyMinMeld {
  CardCode card[3] = {};
  int32_t value = 0;
};

class RummyAI {
 public:
  // seat: the seat it plays (the game's computer sits at seat 1).
  RummyAI(RummyState& state, Random& random, int seat = 1);

  int GetSeat() const { return m_nSeat; }

  // One step of the seat's turn.
  void TakeTurn();
  // Copies what the seat can see and builds its location table.
  void Prepare();
  // The index of the discard to take; -1 for none.
  int ChooseDiscardToTake();
  int RateDiscardTake(int index, int base);
  // The most points a plan of the hand can lay out on the table as it
  // stands, only plans that lay out mustMeld counting when it is a card;
  // the plan is left in GetBestPlan.
  int SearchMelds(const CardCode* hand, int count, CardCode mustMeld);
  int SearchMeldsFree(const CardCode* hand, int count) { return SearchMelds(hand, count, EMPTY_CARD); }
  // The three-card melds the hand can open with the card, kept for the ply.
  int FindMinMelds(int ply, CardCode card, const CardCode* hand, int count);
  const RummyMinMeld* GetMinMelds(int ply) const;
  CardCode ChooseDiscard();
  int RateDiscard(CardCode card) const;
  // Whether the seat's character remarks on a comment event.
  bool GetComment(int event, int seat, CardRemark& out);
  void ResetSearch();

  const std::vector<RummyMove>& GetBestPlan() const { return m_aBestPlan; }
  int GetBestPoints() const { return m_nBestPoints; }
  // The best rating of a take the last ChooseDiscardToTake found; -1 when
  // it found no take.
  int GetTakeRating() const { return m_nTakeRating; }
  // Positions worked out by the last search.
  size_t GetSearchPositions() const { return m_oMemo.size(); }

 private:
  // Where each card of the hand searched has gone: a nibble per card, 0 in
  // the hand, else its meld + 1; and which held cards were passed over.
  struct Key {
    uint64_t words[5] = {};  // the last: the cards passed over
    bool operator==(const Key& other) const {
      for (int i = 0; i < 5; ++i)
        if (words[i] != other.words[i]) return false;
      return true;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };

  bool LowCardsFive() const;
  void SetRoot(const CardCode* hand, int count);
  int FindMinMeldsHeld(int ply, CardCode card);
  void Lay(int handIndex, int meld);
  void TakeBack(int handIndex, int meld);
  void PassOver(int handIndex, bool over);
  void UpdateAccepts(int meld);
  // The lowest meld that takes the card as the work melds stand; -1 none.
  int FindLayOff(CardCode card) const;
  template <class Visit>
  int VisitMoves(int ply, Visit visit);
  int BestRest(int ply);
  void WalkPlan(int ply);

  RummyState& m_rState;
  Random& m_rRandom;
  int m_nSeat;
  int m_nOtherSeat;

  CardCode m_aHand[RUMMY_FULL_HAND_SIZE + 1] = {};
  int m_nHandCount = 0;
  CardCode m_aDiscards[RUMMY_FULL_HAND_SIZE + 1] = {};
  CardCode m_aOtherKnown[RUMMY_FULL_HAND_SIZE + 1] = {};
  RummyCardLocations m_oLocations;
  RummyMeldSet m_oTable;

  // The search: the hand it started from, the cards still held (by index
  // into it) and those a new meld may take (by card), the melds as they
  // stand, the must-meld card's
  // index, the per-ply lists of minimal melds (sized by the hand), the
  // positions worked out, and the best plan.
  std::vector<CardCode> m_aRoot;
  uint64_t m_nHeld = 0;
  uint64_t m_nHeldCards = 0;
  RummyMeldSet m_oWork;
  uint64_t m_aAccepts[RUMMY_MAX_MELDS] = {};
  int m_nMustIndex = -1;
  Key m_oKey;
  std::vector<std::vector<RummyMinMeld>> m_aMinMelds;
  std::unordered_map<Key, int, KeyHash> m_oMemo;
  std::vector<RummyMove> m_aBestPlan;
  int m_nBestPoints = 0;
  int m_nTakeRating = -1;
  // Positions worked out since Prepare.
  int m_nPositions = 0;
};
