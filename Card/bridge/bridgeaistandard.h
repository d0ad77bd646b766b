// The computer bridge player of the standard American bidding system: the
// bidding frame (evaluate the hand, encode the auction, ask the bidding rules
// to mark the calls, filter and adjust the marks, return the one call marked
// CORRECT), the hand evaluation, what a seat's calls have shown, and the
// opening lead. The bidding rules themselves are the entries below, which the
// frame chooses by the two line codes.
#pragma once

#include "Card/bridge/bridgeaiplayer.h"

// The work record of one opening-lead question.
struct BridgeAILeadSituation : BridgeAIPlayerSituation {
  const BridgeAIHand* m_pbhLeadHand = nullptr;
  int32_t m_nPosition = 0;
  // By suit code: the suit was shown in the auction by that seat.
  bool m_bSuitShownByDeclarer[4] = {};
  bool m_bSuitShownByLeader[4] = {};
  bool m_bSuitShownByDummy[4] = {};
  bool m_bSuitShownByPartner[4] = {};
  // Partner showed the suit by a double or a direct overcall.
  bool m_bLeadAskedByPartner[4] = {};
  // By card number of the lead hand (card n at entry n - 1).
  int32_t m_nCardPlausibility[BridgeAIHand::SIZE] = {};
};

class BridgeAIPlayerSAYC final : public BridgeAIPlayer {
 public:
  explicit BridgeAIPlayerSAYC(int nStrength) : BridgeAIPlayer(nStrength) {}
  ~BridgeAIPlayerSAYC() = default;

  BridgeAICall GetCall(const BridgeAIHand& bhHand, const BridgeAIAuction& baAuction, const BridgeAIScore& bsScore,
                       const BridgeAIPlayer& bpaiOpponentUnderstanding) const override;
  BridgeAICard GetOpeningLead(const BridgeAIHand& bhLeadHand, const BridgeAIAuction& baAuction,
                              const BridgeAIScore& bsScore,
                              const BridgeAIPlayer& bpaiOpponentUnderstanding) const override;
  bool HasSeatShownSuit(const BridgeAIAuction& baAuction, const BridgeAICard::Suit& bcsSuit,
                        const BridgeAISeat& bsSeat) const override;
  bool HasSeatShownSuitCompetitively(const BridgeAIAuction& baAuction, const BridgeAICard::Suit& bcsSuit,
                                     const BridgeAISeat& bsSeat) const override;
  int IsCallPlausible(const BridgeAICall& bcCall, const BridgeAIHand& bhHand, const BridgeAIAuction& baAuction,
                      const BridgeAIScore& bsScore, const BridgeAIPlayer& bpaiOpponentUnderstanding) const override;
  int IsLeadPlausible(const BridgeAICard& bcCard, const BridgeAIHand& bhLeadHand, const BridgeAIAuction& baAuction,
                      const BridgeAIScore& bsScore, const BridgeAIPlayer& bpaiOpponentUnderstanding) const override;

  // --- The bidding frame, step by step -------------------------------------------

  // Which rule entry decided a call.
  enum class RuleEntry { None, Opening, OverOpening, AfterOurPass, Contested, OneMajor, OneMinor, HigherOpening };

  // Marks every call, filters and adjusts the marks; returns the number of
  // calls left CORRECT (1 unless a rule broke its contract).
  static int AssertCorrectCallCount(BridgeAIAuctionSituation& bsaycpaias);
  // The steps of it: every legal call INCORRECT and every other ILLEGAL;
  // the rule entry chosen by the line codes; the legality filter, the
  // part-score adjustment and the slam double.
  static void MarkLegalCalls(BridgeAIAuctionSituation& bsaycpaias);
  static RuleEntry DispatchToRules(BridgeAIAuctionSituation& bsaycpaias);
  static void SettleMarkedCalls(BridgeAIAuctionSituation& bsaycpaias);
  static int CountCorrectCalls(const BridgeAIAuctionSituation& bsaycpaias);

  // --- Hand evaluation and auction queries ---------------------------------------

  // Encodes the auction and fills every count of the hand.
  static void EvaluateHand(BridgeAIAuctionSituation& bsaycpaias);
  // In half tricks: per suit A K 4, A Q 3, K Q or the ace 2, K x 1.
  static int CountQuickTricks(const BridgeAIHand& bhHand);
  static bool ShowsSuit(const BridgeAIAuction& baAuction, const BridgeAICard::Suit& bcsSuit, const BridgeAISeat& bsSeat,
                        bool bCompetitive);

  // --- Opening lead ----------------------------------------------------------------

  // Builds the lead situation of the declarer's left-hand opponent and
  // grades the lead hand's cards.
  void BuildLeadSituation(BridgeAILeadSituation& bsaycpails, const BridgeAIHand& bhLeadHand,
                          const BridgeAIAuction& baAuction, const BridgeAIScore& bsScore,
                          const BridgeAIPlayer& bpaiOpponentUnderstanding) const;
  // Grades the lead hand's cards; returns the number graded CORRECT.
  static int AssertCorrectLeadCount(BridgeAILeadSituation& bsaycpails);

  // --- The bidding rules' entries ------------------------------------------------
  // Each marks exactly one call code CORRECT (and may mark others 1 or 2, or
  // set m_bNoPartScoreAdjustment); the ones that answer bool return false,
  // marking nothing, when they have no rule for the line.

  // Nobody has bid yet.
  static void ChooseOpeningCall(BridgeAIAuctionSituation& bsaycpaias);
  // The side's first call after the opponents' opening.
  static void ChooseCallOverOpening(BridgeAIAuctionSituation& bsaycpaias);
  // The side's only call since the opponents' opening was partner's pass.
  static void ChooseCallAfterOurPass(BridgeAIAuctionSituation& bsaycpaias);
  // The opponents have bid or redoubled since the opening.
  static bool ChooseContestedCall(BridgeAIAuctionSituation& bsaycpaias);
  // The side opened one heart or one spade; one club or one diamond.
  static bool DispatchOneMajorLine(BridgeAIAuctionSituation& bsaycpaias);
  static bool DispatchOneMinorLine(BridgeAIAuctionSituation& bsaycpaias);
  // The side opened one notrump or higher; also the last word for any line
  // the other entries have no rule for: it always marks a call.
  static void DispatchHigherOpeningLine(BridgeAIAuctionSituation& bsaycpaias);

 private:
  // Builds the call situation for the seat to call and marks its calls.
  static void BuildCallSituation(BridgeAIAuctionSituation& bsaycpaias, const BridgeAIHand& bhHand,
                                 const BridgeAIAuction& baAuction, const BridgeAIScore& bsScore,
                                 const BridgeAIPlayer& bpaiOpponentUnderstanding);
};
