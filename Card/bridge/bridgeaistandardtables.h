// The uncontested bidding rules as data: the three dispatch tables, keyed by
// our side's line code and sorted by it, and the rules' steps. pellor-bridgegen
// compiles them from data/card-games/bridge/uncontested/ into
// bridgeaistandardtables.cpp in the build tree; the dispatch reads them, and
// nothing writes them.
//
// A rule is a run of steps tried in order. A step holds when all its tests
// hold; it then writes its marks and, when it bids, marks that call CORRECT
// and ends the rule; otherwise the rule goes on at m_nGoOn, the next step
// unless the step says where. A step that fails goes on at m_nSkipTo, past the
// steps nested under it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// What a test reads from the situation.
enum class BridgeAIRuleTerm : uint8_t {
  HighCardPoints,
  SuitPoints,  // of m_nSuit
  SuitLength,  // of m_nSuit
  Longest,
  Second,
  Third,
  Shortest,
  Distribution,
  Aces,
  Kings,
  PartScore,
  Seat,
  Balanced,  // 1 or 0
  Vulnerable,
  OpponentsVulnerable,
};

// Holds when the term's value lies in m_nLow..m_nHigh.
struct BridgeAIRuleTest {
  BridgeAIRuleTerm m_nTerm;
  uint8_t m_nSuit;  // suit code 0 clubs .. 3 spades
  int16_t m_nLow;
  int16_t m_nHigh;
};

struct BridgeAIRuleMark {
  int8_t m_nCallCode;
  int8_t m_nMark;
};

struct BridgeAIRuleStep {
  uint16_t m_nFirstTest;
  uint8_t m_nTestCount;
  uint16_t m_nFirstMark;
  uint8_t m_nMarkCount;
  int8_t m_nBid;  // the call code the step bids, or -1
  bool m_bSettled;
  uint16_t m_nSkipTo;  // within the rule; the step count ends it
  uint16_t m_nGoOn;
};

struct BridgeAIRule {
  const char* m_szAssertion;  // "bsaycpaias.m_nLineCode == LINE_..."
  int32_t m_nLineCode;
  uint16_t m_nFirstStep;
  uint16_t m_nStepCount;  // 0: not written yet, the rule passes
};

enum class BridgeAIEntryKind : uint8_t {
  Rule,
  Pass,
  FourNotrumpAceAnswer,
  FourNotrumpAceDecision,
  FiveNotrumpKingAnswer,
  FiveNotrumpKingDecision,
  FourClubAceAnswer,
  FourClubAceDecision,
  FiveClubKingAnswer,
  FiveClubKingDecision,
};

// How a decision finds the agreed denomination.
enum class BridgeAIAgreedTest : uint8_t {
  Fixed,      // m_nAgreed
  SuitLength, // m_nAgreed when the asker holds m_nAgreedLength of it, else notrump
  LongSuit,   // the first of spades .. clubs with six cards and 8 points, else notrump
};

struct BridgeAIDispatchEntry {
  int32_t m_nLineCode;
  BridgeAIEntryKind m_nKind;
  BridgeAIAgreedTest m_nAgreedTest;
  uint8_t m_nAgreed;  // denomination number 1 clubs .. 5 notrump
  uint8_t m_nAgreedLength;
  uint8_t m_nAnswer;  // denomination number of the answer the line ends in
  uint16_t m_nRule;   // index into the rules, for a rule entry
};

struct BridgeAIAuctionSituation;

// Runs a rule's steps over the situation: the first step that bids marks its
// call CORRECT; steps that run out without a bid mark pass.
void BridgeAIRunSteps(std::span<const BridgeAIRuleStep> steps, std::span<const BridgeAIRuleTest> tests,
                      std::span<const BridgeAIRuleMark> marks, BridgeAIAuctionSituation& s);

namespace bridgeaitables {

std::span<const BridgeAIDispatchEntry> OneMajorEntries();
std::span<const BridgeAIDispatchEntry> OneMinorEntries();
std::span<const BridgeAIDispatchEntry> HigherOpeningEntries();
std::span<const BridgeAIRule> Rules();
std::span<const BridgeAIRuleStep> Steps();
std::span<const BridgeAIRuleTest> Tests();
std::span<const BridgeAIRuleMark> Marks();

}  // namespace bridgeaitables
