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

struct BridgeAIPlaySituation;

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

  // Hand roles in the card play, clockwise from the declarer.
  static constexpr int DECLARER = 0;
  static constexpr int LEFT_DEFENDER = 1;
  static constexpr int DUMMY = 2;
  static constexpr int RIGHT_DEFENDER = 3;

  // --- Card play ------------------------------------------------------------------

  // The card the seat to play plays: candidates graded by the heuristics and
  // by play-outs of trial deals of the two hidden hands.
  BridgeAICard GetPlay(const BridgeAIPlay& bpPlay, const BridgeAIAuction& baAuction, const BridgeAIScore& bsScore,
                       const BridgeAIPlayer& bpaiOpponentUnderstanding) const;
  // The card of the seat to play in a trial play-out: the heuristics alone,
  // with the real decision's situation (its auction flags and score).
  BridgeAICard GetTrialPlay(const BridgeAIPlay& bpPlay, const BridgeAIPlaySituation& bpaips) const;
  // How this engine grades the card for the seat to play; ILLEGAL for a card
  // that is not among its candidates. The situation, when given, lends its
  // score fields. A caller that grades many cards on one auction may hand
  // in the auction flags it has asked already ([suit code][role], as
  // AskShownSuits would answer them for the seat to play).
  int GetPlayPlausibility(const BridgeAICard& bcCard, const BridgeAIPlay& bpPlay, const BridgeAIAuction& baAuction,
                          const BridgeAIScore& bsScore, const BridgeAIPlayer& bpaiOpponentUnderstanding,
                          const BridgeAIPlaySituation* pbpaips, const bool (*pShownSuit)[4] = nullptr) const;

  // Trial deals kept per role and used per decision at this skill.
  int TrialCount() const;
  int TrialsToUse() const;

  // The steps of a decision, public for the tests. Building fills every
  // field from the play and the auction (not the auction flags or the score).
  static void BuildPlaySituation(BridgeAIPlaySituation& bpaips);
  // Sets the records a decision reads, builds the situation and asks the
  // auction queries.
  void StartPlaySituation(BridgeAIPlaySituation& bpaips, const BridgeAIPlay& bpPlay, const BridgeAIAuction& baAuction,
                          const BridgeAIScore& bsScore, const BridgeAIPlayer& bpaiOpponentUnderstanding) const;
  // The auction queries: this player answers for its own side's hands, the
  // opponent understanding for the other two.
  void AskShownSuits(BridgeAIPlaySituation& bpaips) const;
  static void MarkLegalPlays(BridgeAIPlaySituation& bpaips);
  // Chooses and scores the test plays and grades the candidates; returns
  // the number left CORRECT (1). Trial mode never simulates.
  int AssertCorrectPlayCount(BridgeAIPlaySituation& bpaips, bool bTrialMode) const;
  static int CountCorrectPlays(const BridgeAIPlaySituation& bpaips);
  // Grades the test plays' candidates by their scores' gap to the best
  // (the later of equal scores); returns the best test play.
  static int GradeTestPlays(BridgeAIPlaySituation& bpaips);
  // The heuristic score of one test play, by contract and role.
  static double ScoreTestPlay(const BridgeAIPlaySituation& bpaips, const BridgeAICard& bcCard);
  // The trial-deal scores of a real decision, added to the test plays.
  void AddTrialScores(BridgeAIPlaySituation& bpaips) const;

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

// The work record of one card decision. Roles index the hands: declarer,
// left defender, dummy, right defender.
struct BridgeAIPlaySituation : BridgeAIPlayerSituation {
  const BridgeAIPlay* m_pbpPlay = nullptr;
  const BridgeAIHand* m_pbhHands[4] = {};
  int32_t m_nOwnHand = 0;
  // Cards already in the current trick: 0 this hand leads .. 3.
  int32_t m_nPlaySeat = 0;
  int32_t m_nCurrentRound = 1;
  // [suit code][role]: the hand's calls have shown the suit.
  bool m_bShownSuit[4][4] = {};
  // By candidate: the n-th unplayed card of the hand to play at n - 1.
  int32_t m_nPlayOptions[BridgeAIHand::SIZE] = {};
  int32_t m_nTotalCount = 0;
  int32_t m_nLegalCount = 0;
  bool m_bCanFollowSuit = false;
  int32_t m_nTestPlaySize = 0;
  // Candidate index of each test play; one may repeat.
  int32_t m_nTestPlays[BridgeAIHand::SIZE] = {};
  double m_dTestPlayScores[BridgeAIHand::SIZE] = {};
  int32_t m_nTrumpSuitCode = -1;
  int32_t m_nContractTricks = 0;
  int32_t m_nDeclarerTricksNeeded = 0;
  int32_t m_nDefenderTricksNeeded = 0;
  int32_t m_nLedSuitCode = -1;
  // [role][suit code]: the hand is known to hold no card of the suit.
  bool m_bKnownVoid[4][4] = {};
  // The four card bags, each held as one rank mask per suit code ([bag][suit
  // code], bit v - 1 for the rank value v, the ace bit 0): the unplayed cards
  // of the hand to play (own), of the other visible hand (the declarer's
  // when dummy is to play, else dummy's), all the other unplayed cards
  // (missing: the two hidden hands) and every card played, the current
  // trick's included.
  static constexpr int OWN_CARDS = 0;
  static constexpr int DUMMY_OR_DECLARER_CARDS = 1;
  static constexpr int MISSING_CARDS = 2;
  static constexpr int PLAYED_CARDS = 3;
  uint16_t m_nCardBags[4][4] = {};
  // The number of cards in one of the bags' rank masks. A plain bit count:
  // std::popcount becomes a library call on processors without the
  // instruction, and the play-outs count masks for every card they play.
  static int CountRanks(uint16_t nMask) {
    unsigned m = nMask;
    m = m - ((m >> 1) & 0x5555u);
    m = (m & 0x3333u) + ((m >> 2) & 0x3333u);
    m = (m + (m >> 4)) & 0x0F0Fu;
    return static_cast<int>((m + (m >> 8)) & 0x1Fu);
  }
  // Leader's card first.
  BridgeAICard m_bcTrickCards[3];
  int32_t m_nTrickWinnerIndex = -1;
  // Seat index of the declarer.
  int32_t m_nDeclarerSeat = 0;
  // Suit code of the opening lead, -1 before it.
  int32_t m_nOpeningLeadSuitCode = -1;
  // Suit code of the right defender's card to trick 1, -1 before it.
  int32_t m_nRightDefenderFirstSuitCode = -1;
};
