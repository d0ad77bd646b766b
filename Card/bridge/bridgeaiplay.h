// The computer players' record of the card play of one deal: the four hands
// with their played cards, the trump, the opening leader, the current trick
// and the winner of every finished trick. The card play plays whole trial
// deals to the end in copies of it, so the record itself decides legality,
// the seat to play and the winner of each trick. Also the score the players
// need to know: vulnerability and part scores.
#pragma once

#include "Card/bridge/bridgeaihand.h"

class BridgeAIPlay {
 public:
  // Ordered so that FINISHED is the lowest status.
  static constexpr int FINISHED = 0;
  static constexpr int INITIALIZING = 1;
  static constexpr int INITIALIZED = 2;
  static constexpr int PLAYING = 3;
  static constexpr int NUM_TRICKS = 13;

  BridgeAIPlay() = default;
  void Clear() { *this = BridgeAIPlay(); }

  // Building.
  void SetHand(const BridgeAISeat& bsSeat, const BridgeAIHand& bhHand);
  void StartPlay(const BridgeAISeat& bsOpeningLead, const BridgeAIBid::Denomination& bbdTrump);
  // Plays the card for the seat to play; the fourth card closes the trick.
  // Before the play has started, or after it has finished, the card is
  // refused after the assertion.
  void PlayCard(const BridgeAICard& bcPlay);
  void ReplaceHands(const BridgeAISeat& bsSeat1, const BridgeAIHand& bhHand1, const BridgeAISeat& bsSeat2,
                    const BridgeAIHand& bhHand2);

  // Queries.
  int GetStatus() const { return m_nStatus; }
  bool IsInitialized() const;
  bool IsFinished() const { return m_nStatus == FINISHED; }
  bool IsCardPlayLegal(const BridgeAICard& bcPlay) const;
  int GetCurrentRound() const;
  int GetPlaysCurrentRound() const;
  const BridgeAISeat& GetCurrentPlaySeat() const;
  // Trick queries outside tricks 1..13 give West, or the empty card, after
  // the assertions.
  const BridgeAISeat& GetTrickLead(int nRound) const;
  const BridgeAISeat& GetTrickWinner(int nRound) const;
  BridgeAICard GetCardPlayed(int nRound, const BridgeAISeat& bsSeat) const;
  int CountTricksWon(const BridgeAISeat& bsSeat) const;
  const BridgeAIBid::Denomination& GetTrump() const;
  // West's hand for any seat other than North, East and South.
  const BridgeAIHand& GetHand(const BridgeAISeat& bsSeat) const { return m_bhHands[HandIndex(bsSeat)]; }
  const BridgeAIHand* GetHandPointer(const BridgeAISeat& bsSeat) const { return &GetHand(bsSeat); }

 private:
  static int HandIndex(const BridgeAISeat& bsSeat) { return bsSeat.GetIndex() >= 0 ? bsSeat.GetIndex() : 3; }
  void SetStatus(int nStatus);
  void SetCurrentRound(int nRound);
  void SetPlaysCurrentRound(int nPlays);
  void SetOpeningLead(const BridgeAISeat& bsSeat);
  void SetTrickWinner(int nRound, const BridgeAISeat& bsSeat);
  void SetTrump(const BridgeAIBid::Denomination& bbdTrump);
  // The seat index that led trick nRound (1..13), -1 when not known yet.
  int LeadIndex(int nRound) const { return nRound == 1 ? m_nOpeningLead : m_nTrickWinners[nRound - 2]; }
  // The seat index that wins the current trick from its four cards.
  int FindTrickWinner() const;

  int32_t m_nStatus = INITIALIZING;
  int32_t m_nPlaysCurrentRound = -1;
  int32_t m_nCurrentRound = -1;
  int32_t m_nOpeningLead = -1;
  int32_t m_nTrickWinners[NUM_TRICKS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t m_nTrump = -1;
  BridgeAIHand m_bhHands[4];
};

class BridgeAIScore {
 public:
  // False, 0 or not stored after the assertion for a partnership of no constant.
  bool IsVulnerable(const BridgeAIPartnership& bp) const;
  int GetPartScore(const BridgeAIPartnership& bp) const;
  void SetVulnerable(const BridgeAIPartnership& bp, bool bVulnerable);
  void SetPartScore(const BridgeAIPartnership& bp, int nPoints);

 private:
  bool m_bNorthSouthVulnerable = false;
  bool m_bEastWestVulnerable = false;
  int32_t m_nNorthSouthPartScore = 0;
  int32_t m_nEastWestPartScore = 0;
};

static_assert(kBridgeAIPlainValue<BridgeAIPlay> && kBridgeAIPlainValue<BridgeAIScore>);
