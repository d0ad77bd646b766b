// The computer player of Spite and Malice: one move at a time (a from-pile
// and a to-pile). It first searches for a line of plays to the centre that
// ends by freeing its payoff card (the longer the better, at most eight
// plays and six tries a step), and otherwise scores each play to the centre
// and, when none is good enough, each discard. It thinks on a copy of the
// state block and leaves the table as it found it. It also counts the
// opponent's plays and turns the table's chat events into remarks.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/spite/spitestate.h"
#include "kivlib/kivobject.h"

constexpr int SPITE_MAX_MOVES = 65;
constexpr int SPITE_MAX_PLIES = 20;
constexpr int SPITE_SEARCH_DEPTH = 8;
constexpr int SPITE_SEARCH_WIDTH = 6;
// The most nodes one choice's search visits: the widest positions (every
// stack at one value, runs of equal cards in hand and on the holding piles)
// would take over a million, a third of a second; this keeps a choice within
// a frame. Ordinary positions need a few hundred at most.
constexpr long SPITE_NODE_BUDGET = 20000;

// Move classes.
constexpr int SPITE_MOVE_NONE = 0;
constexpr int SPITE_MOVE_HOLD_TO_CENTER = 1;
constexpr int SPITE_MOVE_PAYOFF_TO_CENTER = 2;
constexpr int SPITE_MOVE_HAND_TO_CENTER = 3;
constexpr int SPITE_MOVE_DISCARD = 4;

struct SpiteMove {
  int32_t from = -1;
  // A play to the centre: the value the card takes there (the stack's value
  // + 1, a king's too); a discard: the hand slot's value.
  int32_t fromValue = 0;
  CardCode card = EMPTY_CARD;
  int32_t to = -1;
  // A play to the centre: the stack's value; a discard: the holding pile's.
  int32_t toValue = 0;
  CardCode toCard = EMPTY_CARD;
  int32_t score = 0;
  int32_t moveClass = SPITE_MOVE_NONE;
};

class SpiteAI : public kivObject {
 public:
  explicit SpiteAI(SpiteState& state) : m_rState(state) {}
  ~SpiteAI() override = default;

  void Init() {}
  // The seat's next move; false (after an assertion) when it has none. The
  // table is unchanged afterwards.
  bool ChooseMove(int seat, int& from, int& to);

  // The seat's legal moves into the move list: payoff pile to the centre,
  // hand slots to the centre, holding piles to the centre, then discards.
  int ListAllMoves(int seat);
  void ListCenterPlays(int seat);
  void ListDiscards(int seat);
  int GetMoveCount() const { return m_nMoves; }
  const SpiteMove& GetMove(int i) const { return m_aMoves[i]; }

  // The legal plays to the centre from the opponent's payoff and holding
  // piles: the opponent of the last choice, or, before any, the seat not to
  // move.
  int CountOpponentPlays();
  // The remark of a chat event for the seat it concerns; false for an event
  // that says nothing.
  bool MakeChatRequest(int event, int seat, CardRemark& remark);

  // The nodes of the last choice's search.
  long GetNodes() const { return m_nNodes; }
  // The most search nodes a choice may visit (0: no limit); the best line
  // found within them stands.
  void SetNodeBudget(long nodes) { m_nBudget = nodes; }

 private:
  void BeginThinking(int seat);
  bool ChooseMoveInCopy(int seat, SpiteMove& chosen);
  void EndThinking();

  int SearchPayoffLine(const SpiteMove& move, int depth);
  // The fewest plays to the centre before the payoff card can be played.
  int PlaysToFreePayoff();
  void ListPlyMoves(int ply);
  bool ChooseScoredMove(int seat, SpiteMove& chosen);
  void ScoreListedMoves(int (SpiteAI::*score)(const SpiteMove&), int& best, SpiteMove& choice);
  int ScoreCenterPlay(const SpiteMove& move);
  int ScoreDiscard(const SpiteMove& move);
  bool HelpsPayoff(const SpiteMove& move, int value) const;
  int CountRankInPile(int pile, int rank);
  bool HasPairInHand(int value);
  bool BandFlag(int seat, bool withHand, int low, int high);

  // The legal moves of a class into a list.
  void AddCenterPlays(int seat, SpiteMove* list, int& count, const char* full);
  void AddDiscards(int seat, SpiteMove* list, int& count, const char* full);
  void AddMove(SpiteMove* list, int& count, int from, int to, int moveClass, const char* full);

  SpiteState& m_rState;
  SpiteStateBlock m_oWork;

  // The position at the start of the choice.
  int m_nSeat = 0;
  int m_nOppSeat = -1;
  int m_nMyCount = 0, m_nOppCount = 0;
  int m_nMyValue = 0, m_nOppValue = 0;
  bool m_bMyLow = false, m_bMyMiddle = false, m_bMyHigh = false;
  bool m_bOppLow = false, m_bOppMiddle = false, m_bOppHigh = false;

  SpiteMove m_aMoves[SPITE_MAX_MOVES];
  int m_nMoves = 0;

  struct Ply {
    SpiteMove moves[SPITE_MAX_MOVES];
    int count = 0;
    int best = 0;
    SpiteMove bestMove;
  };
  Ply m_aPlies[SPITE_MAX_PLIES];
  long m_nNodes = 0;
  long m_nBudget = SPITE_NODE_BUDGET;
};
