// The cache of trial deals: one slot per deciding role (the declarer's side,
// the left defender, the right defender), each holding up to 450 deals of
// the two hands its role cannot see, their grades, and the play-outs of the
// last decision, so that later decisions of the same role in the same deal
// reuse them. A role's slot is made at its first real decision of a deal;
// BridgeAIPlayer::FreeTrialCache frees all of them whenever the deal is
// replaced.
#pragma once

#include "Card/bridge/bridgeaiplayer.h"

struct BridgeAITrialSlot {
  static constexpr int MAX_TRIALS = 450;
  static constexpr int MAX_TRIALS_TO_USE = 20;
  static constexpr int ROWS = 14;
  // Row of the play-out of the card chosen at the slot's last decision.
  static constexpr int CHOSEN_ROW = 13;

  bool m_bValid = false;
  int32_t m_nTrialCount = 0;
  int32_t m_nTrialsToUse = 0;
  BridgeAIHandWithVoids m_bhHandsA[MAX_TRIALS];
  BridgeAIHandWithVoids m_bhHandsB[MAX_TRIALS];
  int32_t m_nTrialPlausibilities[MAX_TRIALS] = {};
  int32_t m_nTrialOrder[MAX_TRIALS] = {};
  // How many indexes the trial order holds (trials to use, or fewer).
  int32_t m_nTrialOrderCount = 0;
  // The play-outs of the decision in hand, by test play and by place in the
  // trial order: only the trials in use are played out, and only the chosen
  // test play's play-outs are kept beyond the decision (row 13, by trial).
  BridgeAIPlay m_bpTestPlayOuts[BridgeAIHand::SIZE][MAX_TRIALS_TO_USE];
  BridgeAIPlay m_bpChosenPlayOut[MAX_TRIALS];
  int32_t m_nCompletedTrialTricksWon[ROWS][MAX_TRIALS] = {};
  int32_t m_nDecisionRound[MAX_TRIALS] = {};
  int32_t m_nDecisionPlays[MAX_TRIALS] = {};
  BridgeAIPlay m_bpLastPlay;
  // How many trials the last decision dealt afresh (for the tests).
  int32_t m_nDealtLastDecision = 0;
};

class BridgeAITrialCache {
 public:
  static constexpr int SLOTS = 3;

  // Makes the block on first use, marks it in use and the slot current.
  static BridgeAITrialSlot& GetCache(int nCacheID, int nTrialCount, int nTrialsToUse);
  static bool IsInUse();
  // A real decision chose test play nBest: the play-outs of that test play
  // become each used trial's predicted play (row 13).
  static void RecordDecision(const BridgeAIPlaySituation& bpaips, int nBest);
  // After the card is chosen: the slot keeps the play with the card added,
  // becomes valid, and the cache is released.
  static void Release(const BridgeAIPlay& bpPlay, const BridgeAICard& bcChosen);
  static void Free();
  // A trial's weight by its grade and the grade of the best trial used.
  static double TrialWeight(int nGrade, int nBestGrade);
  // What one trial's play-out adds to a test play's score, of nTrials.
  static double TrialScore(bool bDeclarerSide, int nTricks, int nContractTricks, int nTrials, double dWeight);
  // The slot as it stands, or null before the block exists (for the tests).
  static BridgeAITrialSlot* GetSlotForTesting(int nCacheID);
};
