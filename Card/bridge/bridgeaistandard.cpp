// The bidding frame: every call decision evaluates the hand, encodes the
// auction, lets the rule entry chosen by the line codes mark the calls, and
// then keeps the marks legal and sensible with the score: an illegal choice
// becomes pass, a part score stops a raise at the cheapest game, and a slam
// the opponents bid against two sure tricks is doubled.
#include "Card/bridge/bridgeaistandard.h"

namespace {

#define STANDARD_CHECK(expr) BridgeAICheckIn((expr), #expr, "bridgeaistandard", __LINE__)
#define STANDARD_CHECK_AS(expr, text) BridgeAICheckIn((expr), text, "bridgeaistandard", __LINE__)

using Player = BridgeAIPlayer;
using Bid = BridgeAIBid;

int LevelOfCode(int nCallCode) { return (nCallCode - 1) / 5 + 1; }
int DenominationOfCode(int nCallCode) { return (nCallCode - 1) % 5 + 1; }
int BidCode(int nLevel, int nDenomination) { return 5 * (nLevel - 1) + nDenomination; }
bool IsBidCode(int nCallCode) { return nCallCode >= 1 && nCallCode <= 35; }

constexpr int kNotrump = 5;
constexpr int kHearts = 3;

// The only code marked CORRECT, or -1 when none or several are.
int SingleCorrectCode(const BridgeAIAuctionSituation& s) {
  int found = -1;
  for (int code = 0; code < Player::CALLCODE_COUNT; ++code) {
    if (s.m_nCallPlausibility[code] != Player::CORRECT) continue;
    if (found != -1) return -1;
    found = code;
  }
  return found;
}

// The current contract's bid as a call code; -1 with no contract.
int ContractCode(const BridgeAIContract& contract) {
  if (contract.GetType() == BridgeAIContract::NoContract) return -1;
  return Player::GetCodeFromCall(BridgeAICall(contract.GetBid()));
}

// Which call codes the auction allows: pass, every bid above the contract's,
// and a double or redouble where the auction allows one. Worked out once a
// decision, since the card play's trials ask it of every hidden call.
void LegalCodes(const BridgeAIAuction& auction, bool (&legal)[Player::CALLCODE_COUNT]) {
  const int contract = ContractCode(auction.GetContract());
  for (int code = 0; code < Player::CALLCODE_COUNT; ++code) legal[code] = IsBidCode(code) && code > contract;
  legal[Player::CALLCODE_PASS] = auction.IsCallLegal(BridgeAICall(BridgeAICall::Pass));
  legal[Player::CALLCODE_DOUBLE] = auction.IsCallLegal(BridgeAICall(BridgeAICall::Double));
  legal[Player::CALLCODE_REDOUBLE] = auction.IsCallLegal(BridgeAICall(BridgeAICall::Redouble));
}

// With a part score our side bids no higher than the cheapest level that
// completes the game, and passes when the standing contract already does.
void AdjustForPartScore(BridgeAIAuctionSituation& s) {
  int* marks = s.m_nCallPlausibility;
  const int chosen = SingleCorrectCode(s);
  if (s.m_nOurPartScore == 0 || !IsBidCode(chosen)) return;
  const BridgeAIContract contract = s.m_pbaAuction->GetContract();
  const int standing = ContractCode(contract);
  if (standing < 0 || DenominationOfCode(standing) != DenominationOfCode(chosen)) return;
  const bool bDoubled = contract.GetType() == BridgeAIContract::Doubled;
  const bool bRedoubled = contract.GetType() == BridgeAIContract::Redoubled;
  STANDARD_CHECK(bDoubled == s.m_bDoubled);
  STANDARD_CHECK(bRedoubled == s.m_bRedoubled);
  const int m = bRedoubled ? 4 : bDoubled ? 2 : 1;
  const int denomination = DenominationOfCode(chosen);
  const int v = denomination == kNotrump ? 30 : denomination >= kHearts ? 30 : 20;
  const int f = denomination == kNotrump ? 40 : v;
  const int gameLevel = denomination == kNotrump ? 3 : denomination >= kHearts ? 4 : 5;
  const int chosenLevel = LevelOfCode(chosen);
  if (chosenLevel > gameLevel) return;
  const int L = LevelOfCode(standing);
  if (s.m_nOurPartScore + m * f + (L - 1) * m * v >= 100) {
    marks[chosen] = 2;
    marks[Player::CALLCODE_PASS] = Player::CORRECT;
    return;
  }
  const int base = s.m_nOurPartScore + f + (L - 1) * v;
  int d = chosenLevel - L;
  if (base + d * v <= 99) return;
  int current = chosen;
  while (base + (d - 1) * v >= 100) {
    marks[current] = 2;
    --d;
    if (d == 0) {
      marks[Player::CALLCODE_PASS] = Player::CORRECT;
      return;
    }
    const int level = L + d;
    if (level < 2 || level > 4) {
      STANDARD_CHECK_AS(false, "0");
      return;
    }
    current = BidCode(level, denomination);
    marks[current] = Player::CORRECT;
  }
}

// Against the opponents' slam, a pass turns into a double with the tricks
// that beat it.
void DoubleSlam(BridgeAIAuctionSituation& s) {
  int* marks = s.m_nCallPlausibility;
  if (marks[Player::CALLCODE_DOUBLE] == Player::ILLEGAL || marks[Player::CALLCODE_PASS] != Player::CORRECT) return;
  // The standing contract is the highest bid no longer legal.
  int contract = 0;
  for (int code = 35; code >= 1 && contract == 0; --code)
    if (marks[code] == Player::ILLEGAL) contract = code;
  if (contract < BidCode(6, 1)) return;
  const int level = LevelOfCode(contract);
  const int denomination = DenominationOfCode(contract);
  bool doubles;
  if (denomination == kNotrump) {
    doubles = s.m_nAces >= (level == 7 ? 1 : 2);
  } else {
    doubles = s.m_nSuitHighCardPoints[denomination - 1] >= (level == 7 ? 4 : 7);
  }
  if (!doubles) return;
  marks[Player::CALLCODE_PASS] = 2;
  marks[Player::CALLCODE_DOUBLE] = Player::CORRECT;
}

}  // namespace

// --- Calls ------------------------------------------------------------------------

void BridgeAIPlayerSAYC::BuildCallSituation(BridgeAIAuctionSituation& bsaycpaias, const BridgeAIHand& bhHand,
                                            const BridgeAIAuction& baAuction, const BridgeAIScore& bsScore,
                                            const BridgeAIPlayer& bpaiOpponentUnderstanding) {
  bsaycpaias.m_pbhHand = &bhHand;
  bsaycpaias.m_pbaAuction = &baAuction;
  bsaycpaias.m_pbsScore = &bsScore;
  bsaycpaias.m_pbpaiOpponentUnderstanding = &bpaiOpponentUnderstanding;
  EvaluateHand(bsaycpaias);
  FillScoreSituation(bsaycpaias);
  STANDARD_CHECK_AS(AssertCorrectCallCount(bsaycpaias) == 1, "AssertCorrectCallCount(bsaycpaias) == 1");
}

BridgeAICall BridgeAIPlayerSAYC::GetCall(const BridgeAIHand& bhHand, const BridgeAIAuction& baAuction,
                                         const BridgeAIScore& bsScore,
                                         const BridgeAIPlayer& bpaiOpponentUnderstanding) const {
  int nCodeIndex = -1;
  {
    BridgeAIAuctionSituation situation;
    BuildCallSituation(situation, bhHand, baAuction, bsScore, bpaiOpponentUnderstanding);
    for (int code = 0; code < CALLCODE_COUNT && nCodeIndex < 0; ++code)
      if (situation.m_nCallPlausibility[code] == CORRECT) nCodeIndex = code;
  }
  if (nCodeIndex < 0) {
    STANDARD_CHECK_AS(false, "0");
    return BridgeAICall(BridgeAICall::Pass);
  }
  const BridgeAICall call = GetCallFromCode(nCodeIndex);
  STANDARD_CHECK_AS(IsCallPlausible(call, bhHand, baAuction, bsScore, bpaiOpponentUnderstanding) == CORRECT,
                    "IsCallPlausible(GetCallFromCode(nCodeIndex), bhHand, baAuctionSituation, bsScoreSituation, "
                    "bpaiOpponentUnderstanding) == CORRECT");
  return call;
}

int BridgeAIPlayerSAYC::IsCallPlausible(const BridgeAICall& bcCall, const BridgeAIHand& bhHand,
                                        const BridgeAIAuction& baAuction, const BridgeAIScore& bsScore,
                                        const BridgeAIPlayer& bpaiOpponentUnderstanding) const {
  BridgeAIAuctionSituation situation;
  BuildCallSituation(situation, bhHand, baAuction, bsScore, bpaiOpponentUnderstanding);
  return situation.m_nCallPlausibility[GetCodeFromCall(bcCall)];
}

int BridgeAIPlayerSAYC::AssertCorrectCallCount(BridgeAIAuctionSituation& bsaycpaias) {
  MarkLegalCalls(bsaycpaias);
  DispatchToRules(bsaycpaias);
  SettleMarkedCalls(bsaycpaias);
  return CountCorrectCalls(bsaycpaias);
}

void BridgeAIPlayerSAYC::MarkLegalCalls(BridgeAIAuctionSituation& bsaycpaias) {
  bool legal[CALLCODE_COUNT];
  LegalCodes(*bsaycpaias.m_pbaAuction, legal);
  for (int code = 0; code < CALLCODE_COUNT; ++code) bsaycpaias.m_nCallPlausibility[code] = legal[code] ? INCORRECT : ILLEGAL;
  bsaycpaias.m_bNoPartScoreAdjustment = false;
}

BridgeAIPlayerSAYC::RuleEntry BridgeAIPlayerSAYC::DispatchToRules(BridgeAIAuctionSituation& bsaycpaias) {
  if (bsaycpaias.m_nLineCode == BridgeAILineBuilder::NOT_ENCODABLE) {
    // No rule can read the line: pass.
    bsaycpaias.m_nCallPlausibility[CALLCODE_PASS] = CORRECT;
    return RuleEntry::None;
  }
  if (bsaycpaias.m_nLineCode == LINE_OPEN) {
    if (bsaycpaias.m_nOpposingLineCode == LINE_OPEN) {
      ChooseOpeningCall(bsaycpaias);
      return RuleEntry::Opening;
    }
    ChooseCallOverOpening(bsaycpaias);
    return RuleEntry::OverOpening;
  }
  if (bsaycpaias.m_nLineCode == LINE_Pa) {
    ChooseCallAfterOurPass(bsaycpaias);
    return RuleEntry::AfterOurPass;
  }
  if (ChooseContestedCall(bsaycpaias)) return RuleEntry::Contested;
  if (DispatchOneMajorLine(bsaycpaias)) return RuleEntry::OneMajor;
  if (DispatchOneMinorLine(bsaycpaias)) return RuleEntry::OneMinor;
  DispatchHigherOpeningLine(bsaycpaias);
  return RuleEntry::HigherOpening;
}

void BridgeAIPlayerSAYC::SettleMarkedCalls(BridgeAIAuctionSituation& bsaycpaias) {
  int* marks = bsaycpaias.m_nCallPlausibility;
  // A rule may mark only what it was given: an illegal call goes back to
  // ILLEGAL, and an illegal choice becomes pass.
  bool legal[CALLCODE_COUNT];
  LegalCodes(*bsaycpaias.m_pbaAuction, legal);
  for (int code = 0; code < CALLCODE_COUNT; ++code) {
    if (marks[code] == ILLEGAL || legal[code]) continue;
    if (marks[code] == CORRECT) marks[CALLCODE_PASS] = CORRECT;
    marks[code] = ILLEGAL;
  }
  const bool lineOpen = bsaycpaias.m_nLineCode == LINE_OPEN;
  if (!bsaycpaias.m_bNoPartScoreAdjustment && !lineOpen && bsaycpaias.m_bOurSideHasLastBid)
    AdjustForPartScore(bsaycpaias);
  if (!lineOpen && !bsaycpaias.m_bOurSideHasLastBid) DoubleSlam(bsaycpaias);
}

int BridgeAIPlayerSAYC::CountCorrectCalls(const BridgeAIAuctionSituation& bsaycpaias) {
  int count = 0;
  for (int code = 0; code < CALLCODE_COUNT; ++code) count += bsaycpaias.m_nCallPlausibility[code] == CORRECT ? 1 : 0;
  return count;
}
