// The bidding rules' entries. The bidding system's rules are not written yet:
// until they are, every entry that must decide passes, and the entries that
// may decline (the contested auction, the one-of-a-major and one-of-a-minor
// lines) decline, so that the last entry passes for them.
#include "Card/bridge/bridgeaistandard.h"

namespace {

#define STANDARD_CHECK_AS(expr, text) BridgeAICheckIn((expr), text, "bridgeaistandard", __LINE__)

void MarkPass(BridgeAIAuctionSituation& bsaycpaias) {
  bsaycpaias.m_nCallPlausibility[BridgeAIPlayer::CALLCODE_PASS] = BridgeAIPlayer::CORRECT;
}

}  // namespace

void BridgeAIPlayerSAYC::ChooseOpeningCall(BridgeAIAuctionSituation& bsaycpaias) {
  STANDARD_CHECK_AS(bsaycpaias.m_nLineCode == LINE_OPEN, "bsaycpaias.m_nLineCode == LINE_OPEN");
  MarkPass(bsaycpaias);
}

void BridgeAIPlayerSAYC::ChooseCallOverOpening(BridgeAIAuctionSituation& bsaycpaias) {
  STANDARD_CHECK_AS(bsaycpaias.m_nLineCode == LINE_OPEN, "bsaycpaias.m_nLineCode == LINE_OPEN");
  STANDARD_CHECK_AS(bsaycpaias.m_nOpposingLineCode != LINE_OPEN, "bsaycpaias.m_nOpposingLineCode != LINE_OPEN");
  MarkPass(bsaycpaias);
}

void BridgeAIPlayerSAYC::ChooseCallAfterOurPass(BridgeAIAuctionSituation& bsaycpaias) {
  STANDARD_CHECK_AS(bsaycpaias.m_nLineCode == LINE_Pa, "bsaycpaias.m_nLineCode == LINE_Pa");
  STANDARD_CHECK_AS(bsaycpaias.m_nOpposingLineCode != LINE_Pa, "bsaycpaias.m_nOpposingLineCode != LINE_Pa");
  MarkPass(bsaycpaias);
}

bool BridgeAIPlayerSAYC::ChooseContestedCall(BridgeAIAuctionSituation&) { return false; }

bool BridgeAIPlayerSAYC::DispatchOneMajorLine(BridgeAIAuctionSituation&) { return false; }

bool BridgeAIPlayerSAYC::DispatchOneMinorLine(BridgeAIAuctionSituation&) { return false; }

void BridgeAIPlayerSAYC::DispatchHigherOpeningLine(BridgeAIAuctionSituation& bsaycpaias) { MarkPass(bsaycpaias); }
