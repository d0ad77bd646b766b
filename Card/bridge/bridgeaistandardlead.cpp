// The opening lead: each suit of the leader's hand is scored from its holding
// and from what the auction showed, the suits are graded against the best,
// and in each graded suit the conventional card (top of a sequence, fourth
// best, and the like) carries the suit's grade.
#include "Card/bridge/bridgeaistandard.h"

namespace {

// The check's result is used as a condition further down, so a failed check can also skip the work
// that depends on it.
#define STANDARD_CHECK(expr) BridgeAICheckIn((expr), #expr, "bridgeaistandard", __LINE__)
#define STANDARD_CHECK_AS(expr, text) BridgeAICheckIn((expr), text, "bridgeaistandard", __LINE__)

using Card = BridgeAICard;
using Player = BridgeAIPlayer;

// The cards of one suit of the lead hand, highest first.
struct Holding {
  // Highest first, so index 0 is the top card and index 3 the fourth best. Entries from count
  // onward stay null, so the three accessors below need at least one card, and FourthHighest needs
  // four.
  const Card::Rank* ranks[BridgeAIHand::SIZE] = {};
  int count = 0;

  explicit Holding(const BridgeAIRankBag& bag) {
    // Rank numbers rise from the ace to the two, so walking them upward fills the array already
    // sorted.
    for (int number = Card::AceRank.GetNumber(); number <= Card::TwoRank.GetNumber(); ++number) {
      const Card::Rank& rank = *Card::Rank::Find(Card::AceRank.GetCode() + number - 1);
      if (bag.ContainsRank(rank)) ranks[count++] = &rank;
    }
  }
  bool Has(const Card::Rank& rank) const {
    for (int i = 0; i < count; ++i)
      if (*ranks[i] == rank) return true;
    return false;
  }
  bool A() const { return Has(Card::AceRank); }
  bool K() const { return Has(Card::KingRank); }
  bool Q() const { return Has(Card::QueenRank); }
  bool J() const { return Has(Card::JackRank); }
  bool T() const { return Has(Card::TenRank); }
  bool Nine() const { return Has(Card::NineRank); }
  bool Eight() const { return Has(Card::EightRank); }
  const Card::Rank& Highest() const { return *ranks[0]; }
  const Card::Rank& Lowest() const { return *ranks[count - 1]; }
  const Card::Rank& FourthHighest() const { return *ranks[3]; }
};

// The holding's score against a notrump contract.
int NotrumpScore(const Holding& h, const BridgeAILeadSituation& s, int code) {
  // A void falls so far below a suit with cards that it can be neither the best suit nor within
  // the grading margins.
  if (h.count == 0) return -1000;
  // Length dominates: one extra card is worth as much as all four honours together. A K 5 3 2
  // scores 50 + 7 = 57.
  int score = 10 * h.count + (h.A() ? 4 : 0) + (h.K() ? 3 : 0) + (h.Q() ? 2 : 0) + (h.J() ? 1 : 0);
  // A lead partner asked for counts like five extra cards. The two bonuses don't add up; the
  // larger one wins.
  if (s.m_bLeadAskedByPartner[code]) score += 50;
  else if (s.m_bSuitShownByPartner[code]) score += 25;
  // Holding both ace and king halves the deduction for a suit the opponents have shown. Both
  // deductions can apply to the same suit.
  const bool aceKing = h.A() && h.K();
  if (s.m_bSuitShownByDeclarer[code]) score -= aceKing ? 10 : 20;
  if (s.m_bSuitShownByDummy[code]) score -= aceKing ? 5 : 10;
  return score;
}

// Needs a holding that isn't empty. The tests run from special to general, so their order matters,
// and each returned rank is one the holding contains.
const Card::Rank& NotrumpCard(const Holding& h) {
  if (h.count <= 2) return h.Highest();
  // Three touching honours take precedence over length: K Q J 7 4 gives the king, not the
  // fourth-best 7.
  if ((h.A() && h.K() && h.Q()) || (h.K() && h.Q() && h.J()) || (h.Q() && h.J() && h.T())) return h.Highest();
  if (h.count == 3) return h.Highest() >= Card::TenRank ? h.Highest() : h.Lowest();
  if (h.count == 4) {
    if (h.A() && h.K() && h.J() && !h.Q()) return Card::KingRank;
    if (h.A() && h.Q() && h.J() && !h.K()) return Card::QueenRank;
    if (h.A() && h.J() && h.T() && h.Nine()) return Card::JackRank;
    if (h.A() && h.T() && h.Nine() && h.Eight()) return Card::TenRank;
    if (h.K() && h.Q() && h.T() && h.Nine()) return Card::QueenRank;
    if (h.K() && h.J() && h.T() && h.Nine()) return Card::JackRank;
    if (h.K() && h.T() && h.Nine() && h.Eight()) return Card::TenRank;
    if (h.Q() && h.T() && h.Nine() && h.Eight()) return Card::TenRank;
    if (h.Highest() == Card::JackRank && h.T() && h.Nine()) return Card::JackRank;
    if (h.Highest() == Card::TenRank && h.Nine() && h.Eight()) return Card::TenRank;
    // With exactly four cards the lowest is also the fourth best: K 8 5 2 gives the 2.
    return h.Lowest();
  }
  // Five cards or more: K J 8 5 2 gives the 5.
  return h.FourthHighest();
}

// The holding's score against a suit contract.
int SuitScore(const Holding& h, const BridgeAILeadSituation& s, int code, bool trump) {
  if (h.count == 0) return -1000;
  // Trumps get a flat score before partner's or the opponents' suits are looked at, so neither
  // changes it.
  if (trump) return 20;
  const int tenth = h.T() ? 1 : 0;
  int score;
  // The first matching case sets the band, so the order ranks the reasons. 100 stays above the
  // best ace-king holding, which reaches 96.
  if (s.m_bLeadAskedByPartner[code]) {
    score = 100;
  } else if (h.A() && h.K()) {
    score = 90 + (h.Q() ? 3 : 0) + (h.J() ? 2 : 0) + tenth;
  } else if (h.count == 1) {
    score = 80;
  } else if (!h.A() && ((h.K() && h.Q() && (h.J() || h.T())) || (h.Q() && h.J() && (h.T() || h.Nine())) ||
                        (h.J() && h.T() && (h.Nine() || h.Eight())) || (h.T() && h.Nine() && h.Eight()))) {
    // At most 76, for K Q J, so a sequence stays below a singleton.
    score = 70 + (h.K() ? 3 : 0) + (h.Q() ? 2 : 0) + (h.J() ? 1 : 0);
  } else if (s.m_bSuitShownByPartner[code]) {
    // Tested before the bare ace, so A 7 3 in a suit partner showed scores 60 instead of 10.
    score = 60;
  } else if (h.A()) {
    // An ace without the king reaches at most 16, below even the flat trump score.
    score = 10 + (h.Q() ? 3 : 0) + (h.J() ? 2 : 0) + tenth;
  } else if ((h.K() && h.Q()) || (h.Q() && h.J()) || (h.J() && h.T()) || (h.T() && h.Nine())) {
    score = 50 + (h.K() ? 4 : 0) + (h.Q() ? 3 : 0) + (h.J() ? 2 : 0) + tenth;
  } else if (!h.K() && !h.Q() && !h.J() && !h.T()) {
    // Shorter is better without an honour: two small cards score 41, four score 39.
    score = 43 - h.count;
  } else {
    score = 30 + (h.K() ? 4 : 0) + (h.Q() ? 3 : 0) + (h.J() ? 2 : 0) + tenth;
  }
  // Scores of 80 and up, meaning a requested lead, ace-king or a singleton, are exempt. A suit
  // shown by both opponents loses 80: K Q J drops from 76 to -4.
  if (s.m_bSuitShownByDeclarer[code] && score < 80) score -= 40;
  if (s.m_bSuitShownByDummy[code] && score < 80) score -= 40;
  return score;
}

const Card::Rank& SuitCard(const Holding& h) {
  if (h.count <= 2) return h.Highest();
  // From three cards up the king is led from ace-king; a doubleton has already returned its ace
  // above.
  if (h.A() && h.K()) return Card::KingRank;
  // Tested before the length rules, so a low card is never led away from an ace in a suit
  // contract.
  if (h.A()) return Card::AceRank;
  if (h.K() && h.Q()) return Card::KingRank;
  if (h.Q() && h.J()) return Card::QueenRank;
  if (h.J() && h.T()) return Card::JackRank;
  if (h.T() && h.Nine()) return Card::TenRank;
  if (h.count == 3) return h.Lowest();
  return h.FourthHighest();
}

// Grades the four suits and gives each graded suit's card its grade.
void GradeLeads(BridgeAILeadSituation& s, bool notrump, int trumpCode) {
  const BridgeAIHand& hand = *s.m_pbhLeadHand;
  // Grades are stored by hand slot. Cards that no suit picks below keep this value.
  for (int32_t& value : s.m_nCardPlausibility) value = Player::INCORRECT;
  int scores[4];
  int best = 0;
  for (int code = 0; code < 4; ++code) {
    const Holding holding(hand.GetUnplayedCardsInSuit(Player::GetSuitFromCode(code)));
    scores[code] = notrump ? NotrumpScore(holding, s, code) : SuitScore(holding, s, code, code == trumpCode);
    // A tie goes to the higher suit.
    if (scores[code] >= scores[best]) best = code;
  }
  // Margins below the best score. In a suit contract with a best score of 40, trumps at 20 are 20
  // behind and get grade 1.
  const int near = notrump ? 7 : 11;
  const int far = notrump ? 14 : 23;
  for (int code = 0; code < 4; ++code) {
    const int off = scores[best] - scores[code];
    // Only the best suit gets CORRECT; another suit tied with it gets 2.
    const int grade = code == best ? Player::CORRECT : off <= near ? 2 : off <= far ? 1 : Player::INCORRECT;
    if (grade <= 0) continue;
    const Card::Suit& suit = Player::GetSuitFromCode(code);
    const Holding holding(hand.GetUnplayedCardsInSuit(suit));
    const int nCount = holding.count;
    if (!STANDARD_CHECK(nCount > 0)) continue;
    STANDARD_CHECK_AS(hand.CountUnplayedCards() == 13, "bsaycpails.m_pbhLeadHand->CountUnplayedCards() == 13");
    const BridgeAICard card(notrump ? NotrumpCard(holding) : SuitCard(holding), suit);
    // Slot numbers here count from 1, and 14 means the card wasn't found.
    int nCardIndex = 1;
    while (nCardIndex < 14 && !hand.GetSlot(nCardIndex - 1).IsSame(card)) ++nCardIndex;
    if (STANDARD_CHECK(nCardIndex < 14)) s.m_nCardPlausibility[nCardIndex - 1] = grade;
  }
}

}  // namespace

// Besides counting, this fills in the grades, overwriting earlier ones.
int BridgeAIPlayerSAYC::AssertCorrectLeadCount(BridgeAILeadSituation& bsaycpails) {
  const BridgeAIBid contract = bsaycpails.m_pbaAuction->GetContract().GetBid();
  const BridgeAIBid::Denomination& trump = contract.GetDenomination();
  // The -1 matches no suit code, as notrump has no trump suit.
  if (trump == BridgeAIBid::NotrumpDenomination) GradeLeads(bsaycpails, true, -1);
  else GradeLeads(bsaycpails, false, GetSuitCodeOfSuit(trump.GetSuit()));
  int count = 0;
  for (int32_t value : bsaycpails.m_nCardPlausibility) count += value == CORRECT ? 1 : 0;
  return count;
}

void BridgeAIPlayerSAYC::BuildLeadSituation(BridgeAILeadSituation& bsaycpails, const BridgeAIHand& bhLeadHand,
                                            const BridgeAIAuction& baAuction, const BridgeAIScore& bsScore,
                                            const BridgeAIPlayer& bpaiOpponentUnderstanding) const {
  BridgeAILeadSituation& s = bsaycpails;
  // The situation keeps pointers to the arguments, so they must outlive it.
  s.m_pbhLeadHand = &bhLeadHand;
  s.m_pbaAuction = &baAuction;
  s.m_pbsScore = &bsScore;
  s.m_pbpaiOpponentUnderstanding = &bpaiOpponentUnderstanding;
  const BridgeAISeat& declarer = baAuction.GetDeclarer();
  const BridgeAISeat& leader = declarer.GetLeftHandOpponent();
  s.m_pbsSeat = &leader;
  s.m_nPosition = GetPositionFromDealer(baAuction, leader);
  for (int code = 0; code < 4; ++code) {
    const BridgeAICard::Suit& suit = GetSuitFromCode(code);
    // The opponents' bids are read through their own understanding, partner's and the leader's
    // through this player's.
    s.m_bSuitShownByDeclarer[code] = bpaiOpponentUnderstanding.HasSeatShownSuit(baAuction, suit, declarer);
    s.m_bSuitShownByDummy[code] = bpaiOpponentUnderstanding.HasSeatShownSuit(baAuction, suit, declarer.GetPartner());
    s.m_bSuitShownByPartner[code] = HasSeatShownSuit(baAuction, suit, leader.GetPartner());
    s.m_bSuitShownByLeader[code] = HasSeatShownSuit(baAuction, suit, leader);
    s.m_bLeadAskedByPartner[code] = HasSeatShownSuitCompetitively(baAuction, suit, leader.GetPartner());
  }
  // The call inside this check does the grading, so it must run even if the check itself is
  // dropped.
  STANDARD_CHECK_AS(AssertCorrectLeadCount(s) == 1, "AssertCorrectLeadCount(bsaycpails) == 1");
}

BridgeAICard BridgeAIPlayerSAYC::GetOpeningLead(const BridgeAIHand& bhLeadHand, const BridgeAIAuction& baAuction,
                                                const BridgeAIScore& bsScore,
                                                const BridgeAIPlayer& bpaiOpponentUnderstanding) const {
  BridgeAILeadSituation situation;
  BuildLeadSituation(situation, bhLeadHand, baAuction, bsScore, bpaiOpponentUnderstanding);
  // One card is CORRECT, so the first match is the lead.
  for (int n = 1; n <= BridgeAIHand::SIZE; ++n)
    if (situation.m_nCardPlausibility[n - 1] == CORRECT) return bhLeadHand.GetSlot(n - 1);
  STANDARD_CHECK_AS(false, "0");
  return bhLeadHand.GetSlot(0);
}

// Regrades the whole hand on each call, then looks up the card's slot. A card not in the hand
// yields ILLEGAL.
int BridgeAIPlayerSAYC::IsLeadPlausible(const BridgeAICard& bcCard, const BridgeAIHand& bhLeadHand,
                                        const BridgeAIAuction& baAuction, const BridgeAIScore& bsScore,
                                        const BridgeAIPlayer& bpaiOpponentUnderstanding) const {
  BridgeAILeadSituation situation;
  BuildLeadSituation(situation, bhLeadHand, baAuction, bsScore, bpaiOpponentUnderstanding);
  for (int n = 1; n <= BridgeAIHand::SIZE; ++n)
    if (bhLeadHand.GetSlot(n - 1).IsSame(bcCard)) return situation.m_nCardPlausibility[n - 1];
  return ILLEGAL;
}
