// The dispatch of the uncontested lines: our side's line code picks, from the
// table of its opening, one action: the rule of that line (run from its
// steps), a step of a slam convention, or a pass. A line no table knows
// answers partner's 4NT or 5NT, and otherwise passes.
#include <algorithm>

#include "Card/bridge/bridgeaistandard.h"
#include "Card/bridge/bridgeaistandardtables.h"

namespace {

using Player = BridgeAIPlayer;
using Bid = BridgeAIBid;
using Entries = std::span<const BridgeAIDispatchEntry>;

// Binary search, so the entries must stand in ascending order of line code; an unsorted table
// would make lines silently go unfound. With equal codes the first entry wins, and an unknown code
// or an empty table gives null.
const BridgeAIDispatchEntry* FindEntry(Entries entries, int32_t nLineCode) {
  const auto it = std::lower_bound(entries.begin(), entries.end(), nLineCode,
                                   [](const BridgeAIDispatchEntry& e, int32_t code) { return e.m_nLineCode < code; });
  return it != entries.end() && it->m_nLineCode == nLineCode ? &*it : nullptr;
}

// Numbers run from 1 for clubs to 5 for notrump, one more than the suit code of the same suit.
const Bid::Denomination& DenominationOf(int nNumber) {
  static constexpr const Bid::Denomination* kDenominations[] = {
      &Bid::ClubsDenomination, &Bid::DiamondsDenomination, &Bid::HeartsDenomination, &Bid::SpadesDenomination,
      &Bid::NotrumpDenomination};
  // The clamp keeps the index inside the array for an entry whose number is unset: 0 reads as
  // clubs, 6 as notrump.
  return *kDenominations[std::clamp(nNumber, 1, 5) - 1];
}

int SuitLength(const BridgeAIAuctionSituation& s, int nSuitCode) {
  return s.m_bhdDistribution.GetSuitSize(Player::GetSuitFromCode(nSuitCode));
}

// The denomination the asker means to play, tested afresh at each decision.
const Bid::Denomination& AgreedDenomination(const BridgeAIDispatchEntry& e, const BridgeAIAuctionSituation& s) {
  switch (e.m_nAgreedTest) {
    case BridgeAIAgreedTest::Fixed:
      return DenominationOf(e.m_nAgreed);
    case BridgeAIAgreedTest::SuitLength:
      // The agreed number less one is the suit code. With m_nAgreed 4 and m_nAgreedLength 6, six
      // spades (code 3) give spades and five give 5, notrump.
      return DenominationOf(SuitLength(s, e.m_nAgreed - 1) >= e.m_nAgreedLength ? e.m_nAgreed : 5);
    case BridgeAIAgreedTest::LongSuit:
      // Spades are tried first, so the higher of two qualifying suits wins. Ace, king and jack
      // make 4 + 3 + 1 = 8 points and qualify in a six-card suit; ace and king alone make 7 and do
      // not.
      for (int suit = 3; suit >= 0; --suit)
        if (SuitLength(s, suit) >= 6 && s.m_nSuitHighCardPoints[suit] >= 8) return DenominationOf(suit + 1);
      return Bid::NotrumpDenomination;
  }
  return Bid::NotrumpDenomination;
}

// Turns each term into an integer so that one range check serves them all; yes-or-no terms become
// 1 or 0 and are tested with a range such as 1 to 1.
int TermValue(const BridgeAIRuleTest& t, const BridgeAIAuctionSituation& s) {
  const BridgeAIHandDistribution& d = s.m_bhdDistribution;
  switch (t.m_nTerm) {
    case BridgeAIRuleTerm::HighCardPoints: return s.m_nHighCardPoints;
    case BridgeAIRuleTerm::SuitPoints: return s.m_nSuitHighCardPoints[t.m_nSuit & 3];
    case BridgeAIRuleTerm::SuitLength: return SuitLength(s, t.m_nSuit & 3);
    case BridgeAIRuleTerm::Longest: return d.GetLongestSize();
    case BridgeAIRuleTerm::Second: return d.GetSecondLongestSize();
    case BridgeAIRuleTerm::Third: return d.GetThirdLongestSize();
    // Of four suits the fourth longest is the shortest, so a void gives 0.
    case BridgeAIRuleTerm::Shortest: return d.GetFourthLongestSize();
    case BridgeAIRuleTerm::Distribution: return s.m_nDistributionPoints;
    case BridgeAIRuleTerm::Aces: return s.m_nAces;
    case BridgeAIRuleTerm::Kings: return s.m_nKings;
    case BridgeAIRuleTerm::PartScore: return s.m_nOurPartScore;
    case BridgeAIRuleTerm::Seat: return s.m_nPosition;
    case BridgeAIRuleTerm::Balanced: return d.IsBalanced() ? 1 : 0;
    case BridgeAIRuleTerm::Vulnerable: return s.m_bOurSideVulnerable ? 1 : 0;
    case BridgeAIRuleTerm::OpponentsVulnerable: return s.m_bTheirSideVulnerable ? 1 : 0;
  }
  return 0;
}

void RunRule(const BridgeAIRule& rule, BridgeAIAuctionSituation& s) {
  // The outcome of the check is not looked at here: a mismatch does not by itself keep the steps
  // from running.
  BridgeAICheckIn(s.m_nLineCode == rule.m_nLineCode, rule.m_szAssertion, "bridgeaistandard", __LINE__);
  // Only the steps are cut down to this rule's slice. Tests and marks are passed whole, because
  // each step holds positions counted from the start of those tables.
  BridgeAIRunSteps(bridgeaitables::Steps().subspan(rule.m_nFirstStep, rule.m_nStepCount), bridgeaitables::Tests(),
                   bridgeaitables::Marks(), s);
}

void RunEntry(const BridgeAIDispatchEntry& e, BridgeAIAuctionSituation& s) {
  using SAYC = BridgeAIPlayerSAYC;
  // Looked up for every kind, also those that have no answer to read, which is why the lookup must
  // accept any number.
  const Bid::Denomination& answer = DenominationOf(e.m_nAnswer);
  switch (e.m_nKind) {
    case BridgeAIEntryKind::Rule: return RunRule(bridgeaitables::Rules()[e.m_nRule], s);
    case BridgeAIEntryKind::Pass: break;
    case BridgeAIEntryKind::FourNotrumpAceAnswer: return SAYC::AnswerFourNotrumpAceAsk(s);
    case BridgeAIEntryKind::FourNotrumpAceDecision:
      return SAYC::DecideAfterFourNotrumpAceAnswer(s, AgreedDenomination(e, s), answer);
    case BridgeAIEntryKind::FiveNotrumpKingAnswer: return SAYC::AnswerFiveNotrumpKingAsk(s);
    case BridgeAIEntryKind::FiveNotrumpKingDecision:
      return SAYC::DecideAfterFiveNotrumpKingAnswer(s, AgreedDenomination(e, s), answer);
    case BridgeAIEntryKind::FourClubAceAnswer: return SAYC::AnswerFourClubAceAsk(s);
    case BridgeAIEntryKind::FourClubAceDecision:
      return SAYC::DecideAfterFourClubAceAnswer(s, AgreedDenomination(e, s), answer);
    case BridgeAIEntryKind::FiveClubKingAnswer: return SAYC::AnswerFiveClubKingAsk(s);
    case BridgeAIEntryKind::FiveClubKingDecision:
      return SAYC::DecideAfterFiveClubKingAnswer(s, AgreedDenomination(e, s), answer);
  }
  // Every other kind returns from the switch, so only a pass entry, or a kind the switch does not
  // know, arrives here.
  s.m_nCallPlausibility[Player::CALLCODE_PASS] = Player::CORRECT;
}

// On false the situation is untouched, so the caller may still try other rules on it.
bool Dispatch(Entries entries, BridgeAIAuctionSituation& s) {
  const BridgeAIDispatchEntry* entry = FindEntry(entries, s.m_nLineCode);
  if (entry == nullptr) return false;
  RunEntry(*entry, s);
  return true;
}

}  // namespace

// Runs a rule's steps in order; a rule whose steps end without a bid passes.
void BridgeAIRunSteps(std::span<const BridgeAIRuleStep> steps, std::span<const BridgeAIRuleTest> tests,
                      std::span<const BridgeAIRuleMark> marks, BridgeAIAuctionSituation& s) {
  // Step positions count from the start of this rule's slice, and one at or past its end finishes
  // the rule. Jumps must lead forward: the tested values do not change during a run, so a step
  // reached twice would repeat for ever.
  for (size_t i = 0; i < steps.size();) {
    const BridgeAIRuleStep& step = steps[i];
    const auto held = tests.subspan(step.m_nFirstTest, step.m_nTestCount);
    // All tests of a step must hold, with both bounds included; a step without tests always
    // applies.
    if (!std::all_of(held.begin(), held.end(), [&](const BridgeAIRuleTest& t) {
          const int value = TermValue(t, s);
          return value >= t.m_nLow && value <= t.m_nHigh;
        })) {
      i = step.m_nSkipTo;
      continue;
    }
    // Marks from earlier steps stay unless overwritten. They are written before the step's bid, so
    // CORRECT wins if both name the same call.
    for (const BridgeAIRuleMark& mark : marks.subspan(step.m_nFirstMark, step.m_nMarkCount))
      s.m_nCallPlausibility[mark.m_nCallCode] = mark.m_nMark;
    // Once set, this holds for the rest of the run, even if a later step makes the bid.
    if (step.m_bSettled) s.m_bNoPartScoreAdjustment = true;
    // A negative bid means the step only adds marks and hands on to the step at m_nGoOn.
    if (step.m_nBid >= 0) {
      s.m_nCallPlausibility[step.m_nBid] = Player::CORRECT;
      return;
    }
    i = step.m_nGoOn;
  }
  s.m_nCallPlausibility[Player::CALLCODE_PASS] = Player::CORRECT;
}

bool BridgeAIPlayerSAYC::DispatchOneMajorLine(BridgeAIAuctionSituation& bsaycpaias) {
  return Dispatch(bridgeaitables::OneMajorEntries(), bsaycpaias);
}

bool BridgeAIPlayerSAYC::DispatchOneMinorLine(BridgeAIAuctionSituation& bsaycpaias) {
  return Dispatch(bridgeaitables::OneMinorEntries(), bsaycpaias);
}

void BridgeAIPlayerSAYC::DispatchHigherOpeningLine(BridgeAIAuctionSituation& bsaycpaias) {
  if (Dispatch(bridgeaitables::HigherOpeningEntries(), bsaycpaias)) return;
  // No entry: answer partner's 4NT with the aces and 5NT with the kings.
  if (bsaycpaias.m_bOurSideHasLastBid) {
    const BridgeAIContract contract = bsaycpaias.m_pbaAuction->GetContract();
    // A bid's code is 5 * (level - 1) + denomination, so 4NT is 20 and 5NT is 25. The -1 for an
    // auction without a contract matches neither and falls through to the pass.
    const int bid = contract.GetType() == BridgeAIContract::NoContract
                        ? -1
                        : GetCodeFromCall(BridgeAICall(contract.GetBid()));
    if (bid == 5 * 3 + 5) return AnswerFourNotrumpAceAsk(bsaycpaias);
    if (bid == 5 * 4 + 5) return AnswerFiveNotrumpKingAsk(bsaycpaias);
  }
  bsaycpaias.m_nCallPlausibility[CALLCODE_PASS] = CORRECT;
}
