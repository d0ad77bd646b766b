// The contested auction: which of the opponents' lines the contested rules
// take on, and the three ways in: our first call over their opening, our
// call after our only pass, and every later call of ours. The choice itself
// is data (bridgeaicontestedtables.h): dispatchers by line code lead to rule
// tables, to a pass, or back to the uncontested rules.
#include <algorithm>

#include "Card/bridge/bridgeaicontestedtables.h"
#include "Card/bridge/bridgeaistandard.h"

namespace {

#define STANDARD_CHECK_AS(expr, text) BridgeAICheckIn((expr), text, "bridgeaistandard", __LINE__)

using Player = BridgeAIPlayer;
using Action = BridgeAIContestedAction;

void MarkPass(BridgeAIAuctionSituation& s) { s.m_nCallPlausibility[Player::CALLCODE_PASS] = Player::CORRECT; }

// Runs dispatcher d on the situation; true when it has marked a call.
bool Dispatch(uint16_t d, BridgeAIAuctionSituation& s) {
  namespace tables = bridgeaicontested;
  // Dispatchers that led round in a circle would never end: after as many
  // steps as there are dispatchers the walk reports it and passes.
  for (size_t hops = 0; hops <= tables::Dispatchers().size(); ++hops) {
    const BridgeAIContestedDispatcher& dispatcher = tables::Dispatchers()[d];
    const int32_t code =
        dispatcher.m_nKey == BridgeAIContestedKey::OurLine ? s.m_nLineCode : s.m_nOpposingLineCode;
    const auto entries = tables::Entries().subspan(dispatcher.m_nFirstEntry, dispatcher.m_nEntryCount);
    const auto it = std::lower_bound(entries.begin(), entries.end(), code,
                                     [](const BridgeAIContestedEntry& e, int32_t c) { return e.m_nLineCode < c; });
    const bool found = it != entries.end() && it->m_nLineCode == code;
    const Action action = found ? it->m_nAction : dispatcher.m_nOtherwise;
    switch (action) {
      case Action::Rule: {
        const BridgeAIContestedTable& table = tables::Tables()[it->m_nTarget];
        BridgeAIRunSteps(tables::Steps().subspan(table.m_nFirstStep, table.m_nStepCount), tables::Tests(),
                         tables::Marks(), s);
        return true;
      }
      case Action::Pass:
        MarkPass(s);
        return true;
      case Action::Decline:
        return false;
      case Action::Dispatch:
        d = it->m_nTarget;
        break;
    }
  }
  STANDARD_CHECK_AS(false, "0");
  MarkPass(s);
  return true;
}

// Their lines the contested rules leave alone: a line too long to encode,
// their lone pass, and two to seven calls that open with two passes and hold
// only passes and doubles (they have not bid since our side's opening).
bool IsTheirLineDeclined(int32_t nLine) {
  if (nLine == BridgeAILineBuilder::NOT_ENCODABLE || nLine == LINE_Pa) return true;
  unsigned digits[BridgeAILineBuilder::MAX_DIGITS];
  int count = 0;
  for (uint32_t rest = static_cast<uint32_t>(nLine); rest != 0 && count < BridgeAILineBuilder::MAX_DIGITS; rest >>= 4)
    digits[count++] = rest & 15;
  if (count < 2 || count > 7) return false;
  // digits[] holds the latest call first.
  if (digits[count - 1] != BridgeAILineBuilder::PASS_DIGIT || digits[count - 2] != BridgeAILineBuilder::PASS_DIGIT)
    return false;
  return std::all_of(digits, digits + count, [](unsigned digit) {
    return digit == BridgeAILineBuilder::PASS_DIGIT || digit == BridgeAILineBuilder::DOUBLE_DIGIT;
  });
}

}  // namespace

void BridgeAIPlayerSAYC::ChooseCallOverOpening(BridgeAIAuctionSituation& bsaycpaias) {
  STANDARD_CHECK_AS(bsaycpaias.m_nLineCode == LINE_OPEN, "bsaycpaias.m_nLineCode == LINE_OPEN");
  STANDARD_CHECK_AS(bsaycpaias.m_nOpposingLineCode != LINE_OPEN, "bsaycpaias.m_nOpposingLineCode != LINE_OPEN");
  Dispatch(bridgeaicontested::OverOpening, bsaycpaias);
}

void BridgeAIPlayerSAYC::ChooseCallAfterOurPass(BridgeAIAuctionSituation& bsaycpaias) {
  STANDARD_CHECK_AS(bsaycpaias.m_nLineCode == LINE_Pa, "bsaycpaias.m_nLineCode == LINE_Pa");
  STANDARD_CHECK_AS(bsaycpaias.m_nOpposingLineCode != LINE_Pa, "bsaycpaias.m_nOpposingLineCode != LINE_Pa");
  Dispatch(bridgeaicontested::AfterOurPass, bsaycpaias);
}

bool BridgeAIPlayerSAYC::ChooseContestedCall(BridgeAIAuctionSituation& bsaycpaias) {
  if (IsTheirLineDeclined(bsaycpaias.m_nOpposingLineCode)) return false;
  return Dispatch(bridgeaicontested::Contested, bsaycpaias);
}
