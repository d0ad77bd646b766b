// The computer bridge player and its work records. BridgeAIPlayer is the
// abstract player (its bidding system answers for calls, the opening lead and
// what a seat's calls have shown); BridgeAIPlayerSAYC (bridgeaistandard.h)
// is the one system. For every decision the player fills a situation record:
// the auction situation holds the hand evaluation and the two line codes that
// the bidding rules read, and one plausibility value per call code that they
// write.
#pragma once

#include "Card/bridge/bridgeaiauction.h"
#include "Card/bridge/bridgeailine.h"
#include "Card/bridge/bridgeailines.h"
#include "Card/bridge/bridgeaiplay.h"

class BridgeAIPlayer {
 public:
  // How plausible a choice (a call, a lead, a card) is: ILLEGAL it may not be
  // made, INCORRECT legal but not this player's, 1 and 2 weaker and closer
  // alternatives, CORRECT the player's choice. Every decision ends with
  // exactly one option CORRECT.
  static constexpr int ILLEGAL = -1;
  static constexpr int INCORRECT = 0;
  static constexpr int CORRECT = 3;

  static constexpr int BEGINNER = 1;
  static constexpr int INTERMEDIATE = 2;
  static constexpr int ADVANCED = 3;

  // Call codes: 0 pass, 1..35 the bids (5 x (level - 1) + denomination
  // number, clubs 1 .. notrump 5), 36 double, 37 redouble.
  static constexpr int CALLCODE_COUNT = 38;
  static constexpr int CALLCODE_PASS = 0;
  static constexpr int CALLCODE_DOUBLE = 36;
  static constexpr int CALLCODE_REDOUBLE = 37;

  explicit BridgeAIPlayer(int nStrength) : m_nStrength(nStrength) {}

  virtual BridgeAICall GetCall(const BridgeAIHand& bhHand, const BridgeAIAuction& baAuction,
                               const BridgeAIScore& bsScore, const BridgeAIPlayer& bpaiOpponentUnderstanding) const = 0;
  virtual BridgeAICard GetOpeningLead(const BridgeAIHand& bhLeadHand, const BridgeAIAuction& baAuction,
                                      const BridgeAIScore& bsScore,
                                      const BridgeAIPlayer& bpaiOpponentUnderstanding) const = 0;
  // Whether the seat's calls have shown the suit, reading artificial calls
  // as the system means them; the competitive question counts only calls
  // made over the opponents' bids.
  virtual bool HasSeatShownSuit(const BridgeAIAuction& baAuction, const BridgeAICard::Suit& bcsSuit,
                                const BridgeAISeat& bsSeat) const = 0;
  virtual bool HasSeatShownSuitCompetitively(const BridgeAIAuction& baAuction, const BridgeAICard::Suit& bcsSuit,
                                             const BridgeAISeat& bsSeat) const = 0;
  // How plausible the call is for the seat to call with this hand.
  virtual int IsCallPlausible(const BridgeAICall& bcCall, const BridgeAIHand& bhHand, const BridgeAIAuction& baAuction,
                              const BridgeAIScore& bsScore, const BridgeAIPlayer& bpaiOpponentUnderstanding) const = 0;
  // How plausible the card is as the opening lead; ILLEGAL for a card not in
  // the hand.
  virtual int IsLeadPlausible(const BridgeAICard& bcCard, const BridgeAIHand& bhLeadHand,
                              const BridgeAIAuction& baAuction, const BridgeAIScore& bsScore,
                              const BridgeAIPlayer& bpaiOpponentUnderstanding) const = 0;

  int GetStrength() const;

  // Frees the cache of trial deals kept for the deal in play.
  static void FreeTrialCache();

  // Suit codes: 0 clubs, 1 diamonds, 2 hearts, 3 spades. A code outside
  // gives clubs after the assertions.
  static const BridgeAICard::Suit& GetSuitFromCode(int nSuitCode);
  static int GetSuitCodeOfSuit(const BridgeAICard::Suit& bcs);
  // A code outside 0..37 gives pass after the assertions.
  static BridgeAICall GetCallFromCode(int nCallCode);
  static int GetCodeFromCall(const BridgeAICall& bcCall);

 protected:
  // The creator deletes the player as the class it made; nothing deletes a
  // player through this base.
  ~BridgeAIPlayer() = default;

 private:
  int32_t m_nStrength;
};

// What the auction, lead and play situations begin with.
struct BridgeAIPlayerSituation {
  const BridgeAIAuction* m_pbaAuction = nullptr;
  const BridgeAIScore* m_pbsScore = nullptr;
  // How the other seats bid; consulted for what their calls mean.
  const BridgeAIPlayer* m_pbpaiOpponentUnderstanding = nullptr;
  // The seat the situation is about.
  const BridgeAISeat* m_pbsSeat = nullptr;
  bool m_bOurSideVulnerable = false;
  bool m_bTheirSideVulnerable = false;
  int32_t m_nOurPartScore = 0;
  int32_t m_nTheirPartScore = 0;
};

// The work record of one call decision.
struct BridgeAIAuctionSituation : BridgeAIPlayerSituation {
  const BridgeAIHand* m_pbhHand = nullptr;
  // The seat's side made the last bid; also set when nobody has bid.
  bool m_bOurSideHasLastBid = false;
  int32_t m_nLineCode = 0;
  int32_t m_nOpposingLineCode = 0;
  // 1 the dealer, 2 the dealer's left-hand opponent, 3 the dealer's
  // partner, 4 the dealer's right-hand opponent.
  int32_t m_nPosition = 0;
  // The last bid stands doubled, or redoubled.
  bool m_bDoubled = false;
  bool m_bRedoubled = false;
  BridgeAIHandDistribution m_bhdDistribution;
  int32_t m_nHighCardPoints = 0;
  // By suit code.
  int32_t m_nSuitHighCardPoints[4] = {};
  int32_t m_nDistributionPoints = 0;
  // Always 0: the rules add it to the high-card points in some tests, and
  // nothing gives it another value.
  int32_t m_nExtraPoints = 0;
  int32_t m_nAces = 0;
  int32_t m_nKings = 0;
  int32_t m_nQueens = 0;
  int32_t m_nJacks = 0;
  int32_t m_nTens = 0;
  int32_t m_nNines = 0;
  // In half tricks.
  int32_t m_nQuickTricks = 0;
  int32_t m_nCallPlausibility[BridgeAIPlayer::CALLCODE_COUNT] = {};
  // Set by a rule that keeps its choice away from the part-score adjustment.
  bool m_bNoPartScoreAdjustment = false;
};

// Encodes the auction for the seat to call: the seat, its position, the
// doubled flags, whether its side bid last and the two line codes.
void EncodeAuctionLines(BridgeAIAuctionSituation& bpaias);
// Vulnerability and part scores of the situation's seat and of the other side.
void FillScoreSituation(BridgeAIPlayerSituation& bpais);
void CopyScoreSituation(const BridgeAIPlayerSituation& bpaisFrom, BridgeAIPlayerSituation& bpaisTo);

// The position from the dealer, 1..4, of a seat.
int GetPositionFromDealer(const BridgeAIAuction& baAuction, const BridgeAISeat& bsSeat);
