// The bidding rules written in code: the opening bid, and the two ace-asking
// conventions that serve many lines. The rules of the later uncontested calls
// are data (bridgeaistandardtables.h) run by the dispatch, and so are the
// contested rules (bridgeaistandardcontested.cpp).
#include "Card/bridge/bridgeaistandard.h"

namespace {

#define STANDARD_CHECK_AS(expr, text) BridgeAICheckIn((expr), text, "bridgeaistandard", __LINE__)

using Player = BridgeAIPlayer;
using Bid = BridgeAIBid;

enum { kClubs = 0, kDiamonds = 1, kHearts = 2, kSpades = 3 };

// The call code of a bid: level 1..7, denomination 1 clubs .. 5 notrump.
int BidCode(int nLevel, int nDenomination) { return 5 * (nLevel - 1) + nDenomination; }

void Mark(BridgeAIAuctionSituation& s, int nCallCode, int nMark) { s.m_nCallPlausibility[nCallCode] = nMark; }

// 1 clubs .. 4 spades, 5 notrump; the assertion and notrump for anything else.
int DenominationNumber(const Bid::Denomination& bbd) {
  if (bbd == Bid::ClubsDenomination) return 1;
  if (bbd == Bid::DiamondsDenomination) return 2;
  if (bbd == Bid::HeartsDenomination) return 3;
  if (bbd == Bid::SpadesDenomination) return 4;
  return 5;
}

// The step an answer shows: 0 or 4 the first, then 1, 2, 3.
int AnswerStep(int nCount) { return nCount == 3 ? 3 : nCount == 2 ? 2 : nCount == 1 ? 1 : 0; }

// The count an answer shows, from its denomination: after 4NT and 5NT
// clubs 4, diamonds 1, hearts 2, spades 3; after 4C and 5C one denomination
// higher.
int AnsweredCount(const Bid::Denomination& bbdAnswer, bool bFourClubs) {
  const int first = bFourClubs ? 2 : 1;
  const int answer = bbdAnswer == Bid::NotrumpDenomination ? 5 : DenominationNumber(bbdAnswer);
  if (answer >= first && answer <= first + 3) return answer == first ? 4 : answer - first;
  STANDARD_CHECK_AS(false, "0");
  return 0;
}

// Whether the partnership holds all four, read as the asker must read the
// ambiguous first answer.
bool HoldsAllFour(int nAnswered, int nOwn) { return (nAnswered + nOwn) % 4 == 0; }

}  // namespace

// --- The opening bid ------------------------------------------------------------

void BridgeAIPlayerSAYC::ChooseOpeningCall(BridgeAIAuctionSituation& bsaycpaias) {
  BridgeAIAuctionSituation& s = bsaycpaias;
  STANDARD_CHECK_AS(s.m_nLineCode == LINE_OPEN, "bsaycpaias.m_nLineCode == LINE_OPEN");
  const BridgeAIHandDistribution& d = s.m_bhdDistribution;
  int len[4];
  for (int suit = 0; suit < 4; ++suit) len[suit] = d.GetSuitSize(GetSuitFromCode(suit));
  const int* pts = s.m_nSuitHighCardPoints;
  const int hcp = s.m_nHighCardPoints;
  const bool balanced = d.IsBalanced();
  const int longest = d.GetLongestSize();
  const int shortest = d.GetFourthLongestSize();
  auto bid = [&](int code) { Mark(s, code, CORRECT); };

  // 1NT, with a five-card major only when the major is weak.
  if (balanced && hcp >= 15 && hcp <= 17) {
    if (len[kClubs] == 5) Mark(s, BidCode(1, 1), 1);
    if (len[kDiamonds] == 5) Mark(s, BidCode(1, 2), 1);
    if (len[kSpades] == 5) {
      if (pts[kSpades] <= 5) {
        Mark(s, BidCode(1, 4), 2);
        return bid(BidCode(1, 5));
      }
      Mark(s, BidCode(1, 5), 2);
    } else if (len[kHearts] == 5) {
      if ((hcp == 16 && pts[kHearts] >= 8) || (hcp == 17 && pts[kHearts] >= 6)) {
        Mark(s, BidCode(1, 5), 2);
      } else {
        Mark(s, BidCode(1, 3), 2);
        return bid(BidCode(1, 5));
      }
    } else {
      return bid(BidCode(1, 5));
    }
  }
  if (balanced && hcp >= 21 && hcp <= 22) {
    for (int suit = 0; suit < 4; ++suit)
      if (len[suit] == 5) Mark(s, BidCode(1, suit + 1), 1);
    if (hcp + s.m_nExtraPoints >= 22) Mark(s, BidCode(2, 1), 1);
    return bid(BidCode(2, 5));
  }
  if (balanced && hcp >= 25 && hcp <= 27) {
    Mark(s, BidCode(2, 1), 2);
    return bid(BidCode(3, 5));
  }
  if (hcp >= 20 && hcp + s.m_nDistributionPoints >= 22) return bid(BidCode(2, 1));

  // Preempts at the three level and at game, in the first three seats.
  if (s.m_nPosition <= 3 && ((longest >= 7 && hcp >= 5 && hcp <= 9) || (longest >= 8 && hcp >= 8 && hcp <= 13))) {
    int x = kClubs;
    if (len[kSpades] >= 7) x = kSpades;
    else if (len[kHearts] >= 7) x = kHearts;
    else if (len[kDiamonds] >= 7) x = kDiamonds;
    else STANDARD_CHECK_AS(len[kClubs] >= 7, "bsaycpaias.m_bhdDistribution.GetSuitSize(BridgeAICard::ClubsSuit) >= 7");
    const bool major = x >= kHearts;
    const int game = major ? BidCode(4, x + 1) : BidCode(5, x + 1);
    const bool fit = longest >= 8 && pts[x] >= 8 && !(major ? s.m_nOurPartScore >= 10 : s.m_nOurPartScore >= 40);
    const bool vul = s.m_bOurSideVulnerable;
    const bool oppVul = s.m_bTheirSideVulnerable;
    bool tooWeak = false;
    bool doubtful = false;
    if (vul && !oppVul) {
      tooWeak = pts[x] <= 3;
      doubtful = pts[x] >= 4 && pts[x] <= 6;
    } else if (vul && oppVul) {
      tooWeak = pts[x] <= 2;
      doubtful = pts[x] >= 3 && pts[x] <= 5;
    } else if (oppVul) {
      doubtful = pts[x] == 0;
    } else {
      doubtful = pts[x] <= 2;
    }
    const bool otherMajor = (x == kSpades && len[kHearts] >= 4) || (x == kHearts && len[kSpades] >= 4);
    if (tooWeak || doubtful || otherMajor) {
      const int grade = tooWeak ? 1 : 2;
      Mark(s, BidCode(3, x + 1), grade);
      if (fit) Mark(s, game, grade);
    } else if (fit) {
      Mark(s, BidCode(1, x + 1), 1);
      Mark(s, BidCode(2, x + 1), 1);
      Mark(s, BidCode(3, x + 1), 2);
      Mark(s, CALLCODE_PASS, 2);
      return bid(game);
    } else {
      Mark(s, BidCode(2, x + 1), 1);
      Mark(s, CALLCODE_PASS, 2);
      return bid(BidCode(3, x + 1));
    }
  }

  // Weak twos in any seat; a doubtful one goes on to the one level.
  if (longest >= 6 && d.GetSecondLongestSize() <= 4 && hcp >= 5 && hcp <= 11) {
    for (const int x : {kSpades, kHearts, kDiamonds}) {
      if (len[x] < 6) continue;
      const bool besideMajor = x == kSpades   ? len[kHearts] == 4
                               : x == kHearts ? len[kSpades] == 4
                                              : len[kSpades] == 4 || len[kHearts] == 4;
      if (pts[x] <= 3) {
        Mark(s, BidCode(2, x + 1), 1);
      } else if (besideMajor) {
        Mark(s, BidCode(2, x + 1), 2);
      } else {
        Mark(s, CALLCODE_PASS, 1);
        return bid(BidCode(2, x + 1));
      }
      break;
    }
  }

  // One of a suit.
  const bool opens = (hcp >= 13 && hcp <= 21) || (hcp == 12 && (longest >= 5 || shortest <= 1)) ||
                     (hcp == 11 && longest >= 5 && shortest <= 1);
  if (!opens) return bid(CALLCODE_PASS);
  if (hcp <= 12) Mark(s, CALLCODE_PASS, 1);
  if (longest >= 5) {
    int chosen = -1;
    for (int suit = kSpades; suit >= kClubs; --suit) {
      if (len[suit] != longest) continue;
      if (chosen < 0) chosen = suit;
      else Mark(s, BidCode(1, suit + 1), 1);
    }
    return bid(BidCode(1, chosen + 1));
  }
  int minor;
  if (len[kClubs] > len[kDiamonds]) {
    minor = kClubs;
  } else if (len[kDiamonds] > len[kClubs]) {
    minor = kDiamonds;
  } else if (len[kClubs] == 3) {
    Mark(s, BidCode(1, 2), 1);
    minor = kClubs;
  } else {
    STANDARD_CHECK_AS(len[kClubs] == 4, "bsaycpaias.m_bhdDistribution.GetSuitSize(BridgeAICard::ClubsSuit) == 4");
    Mark(s, BidCode(1, 1), 1);
    minor = kDiamonds;
  }
  bid(BidCode(1, minor + 1));
  if (s.m_nPosition < 3) return;
  // Third and fourth seat: the four-card major beside it, and instead of a
  // three-card minor on a light hand.
  if (len[kSpades] == 4) Mark(s, BidCode(1, 4), 1);
  if (len[kHearts] == 4) Mark(s, BidCode(1, 3), 1);
  if (hcp <= 13 && len[kClubs] <= 3 && len[kDiamonds] <= 3) {
    if (len[kSpades] == 4) Mark(s, BidCode(1, 4), CORRECT);
    else if (len[kHearts] == 4) Mark(s, BidCode(1, 3), CORRECT);
    else STANDARD_CHECK_AS(false, "0");
    Mark(s, BidCode(1, minor + 1), 2);
  }
}

// --- Slam conventions -------------------------------------------------------------

void BridgeAIPlayerSAYC::AnswerFourNotrumpAceAsk(BridgeAIAuctionSituation& s) {
  Mark(s, BidCode(5, 1 + AnswerStep(s.m_nAces)), CORRECT);
}

void BridgeAIPlayerSAYC::DecideAfterFourNotrumpAceAnswer(BridgeAIAuctionSituation& s, const Denomination& bbdAgreed,
                                                         const Denomination& bbdAnswer) {
  const bool all = HoldsAllFour(AnsweredCount(bbdAnswer, false), s.m_nAces);
  Mark(s, all ? BidCode(5, 5) : BidCode(6, DenominationNumber(bbdAgreed)), CORRECT);
}

void BridgeAIPlayerSAYC::AnswerFiveNotrumpKingAsk(BridgeAIAuctionSituation& s) {
  Mark(s, BidCode(6, 1 + AnswerStep(s.m_nKings)), CORRECT);
}

void BridgeAIPlayerSAYC::DecideAfterFiveNotrumpKingAnswer(BridgeAIAuctionSituation& s, const Denomination& bbdAgreed,
                                                          const Denomination& bbdAnswer) {
  const int agreed = DenominationNumber(bbdAgreed);
  if (HoldsAllFour(AnsweredCount(bbdAnswer, false), s.m_nKings)) return Mark(s, BidCode(7, agreed), CORRECT);
  // Six of the agreed denomination, unless the answer already passed it.
  const int answer = DenominationNumber(bbdAnswer);
  if (agreed == 5 || answer < agreed) return Mark(s, BidCode(6, agreed), CORRECT);
  Mark(s, answer == agreed ? CALLCODE_PASS : BidCode(7, agreed), CORRECT);
}

void BridgeAIPlayerSAYC::AnswerFourClubAceAsk(BridgeAIAuctionSituation& s) {
  Mark(s, BidCode(4, 2 + AnswerStep(s.m_nAces)), CORRECT);
}

void BridgeAIPlayerSAYC::DecideAfterFourClubAceAnswer(BridgeAIAuctionSituation& s, const Denomination& bbdAgreed,
                                                      const Denomination& bbdAnswer) {
  const bool all = HoldsAllFour(AnsweredCount(bbdAnswer, true), s.m_nAces);
  Mark(s, all ? BidCode(5, 1) : BidCode(6, DenominationNumber(bbdAgreed)), CORRECT);
}

void BridgeAIPlayerSAYC::AnswerFiveClubKingAsk(BridgeAIAuctionSituation& s) {
  Mark(s, BidCode(5, 2 + AnswerStep(s.m_nKings)), CORRECT);
}

void BridgeAIPlayerSAYC::DecideAfterFiveClubKingAnswer(BridgeAIAuctionSituation& s, const Denomination& bbdAgreed,
                                                       const Denomination& bbdAnswer) {
  const bool all = HoldsAllFour(AnsweredCount(bbdAnswer, true), s.m_nKings);
  Mark(s, BidCode(all ? 7 : 6, DenominationNumber(bbdAgreed)), CORRECT);
}
