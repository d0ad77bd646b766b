// The contested bidding rules as data: dispatchers and rule tables.
// pellor-bridgegen --contested compiles them from
// data/card-games/bridge/contested/ into bridgeaicontestedtables.cpp in the
// build tree; the contested entries read them, and nothing writes them.
//
// A dispatcher looks up one of the two line codes (ours or theirs) among its
// entries, sorted by line code; the entry, or the dispatcher's own fallback
// when none matches, says what happens: a rule table marks its call, a pass
// is marked, the choice is declined (left to the uncontested rules), or
// another dispatcher decides. A rule table is a run of steps of the same form
// as the uncontested rules' (bridgeaistandardtables.h), one per way a row's
// condition can hold, so the same interpreter runs both.
#pragma once

#include "Card/bridge/bridgeaistandardtables.h"

enum class BridgeAIContestedKey : uint8_t { OurLine, TheirLine };

enum class BridgeAIContestedAction : uint8_t {
  Rule,      // run table m_nTarget: handled
  Pass,      // mark pass: handled
  Decline,   // mark nothing: not handled
  Dispatch,  // dispatcher m_nTarget decides
};

struct BridgeAIContestedEntry {
  int32_t m_nLineCode;
  BridgeAIContestedAction m_nAction;
  uint16_t m_nTarget;
};

struct BridgeAIContestedDispatcher {
  const char* m_szName;
  BridgeAIContestedKey m_nKey;
  BridgeAIContestedAction m_nOtherwise;  // Pass or Decline
  uint16_t m_nFirstEntry;
  uint16_t m_nEntryCount;
};

struct BridgeAIContestedTable {
  const char* m_szName;
  uint16_t m_nFirstStep;
  uint16_t m_nStepCount;
  uint16_t m_nRowCount;  // as the table's header states it
};

namespace bridgeaicontested {

// The dispatchers the frame enters by: our first call over their opening,
// our call after our only pass, and every other contested line of ours.
enum Root : uint16_t { OverOpening = 0, AfterOurPass = 1, Contested = 2 };

std::span<const BridgeAIContestedDispatcher> Dispatchers();
std::span<const BridgeAIContestedEntry> Entries();
std::span<const BridgeAIContestedTable> Tables();
std::span<const BridgeAIRuleStep> Steps();
std::span<const BridgeAIRuleTest> Tests();
std::span<const BridgeAIRuleMark> Marks();

}  // namespace bridgeaicontested
