// The hand evaluation every bidding rule tests (points, honours, quick tricks)
// and the reading of what a seat's calls have shown, knowing the system's
// artificial calls: Stayman and transfers over notrump, the strong two clubs
// with its negative, Blackwood and Gerber answers, and the two-suited cue
// bids and unusual notrump over an opponent's opening.
#include "Card/bridge/bridgeaistandard.h"

namespace {

#define STANDARD_CHECK(expr) BridgeAICheckIn((expr), #expr, "bridgeaistandard", __LINE__)

using Card = BridgeAICard;

// --- Evaluation -------------------------------------------------------------------

int HonourPoints(const BridgeAIRankBag& ranks) {
  return (ranks.ContainsRank(Card::AceRank) ? 4 : 0) + (ranks.ContainsRank(Card::KingRank) ? 3 : 0) +
         (ranks.ContainsRank(Card::QueenRank) ? 2 : 0) + (ranks.ContainsRank(Card::JackRank) ? 1 : 0);
}

// --- Reading an auction -----------------------------------------------------------

// One call of the auction as the reading needs it. Calls before the first
// count as passes; calls after the last are None, which matches nothing.
struct Call {
  enum Kind { None, Pass, Double, Redouble, Bid } kind = None;
  int level = 0;
  int denomination = 0;  // 1 clubs .. 5 notrump

  bool IsBid() const { return kind == Bid; }
  bool Is(int l, int d) const { return kind == Bid && level == l && denomination == d; }
};

constexpr int C = 1, D = 2, H = 3, S = 4, N = 5;

Call CallAt(const BridgeAIAuction& auction, int number) {
  Call call;
  if (number < 1) {
    call.kind = Call::Pass;
    return call;
  }
  if (number > auction.GetCallCount()) return call;
  const BridgeAICall bc = auction.GetCall(number);
  const BridgeAICall::Type& type = bc.GetType();
  if (type == BridgeAICall::Pass) {
    call.kind = Call::Pass;
  } else if (type == BridgeAICall::Double) {
    call.kind = Call::Double;
  } else if (type == BridgeAICall::Redouble) {
    call.kind = Call::Redouble;
  } else {
    call.kind = Call::Bid;
    call.level = bc.GetBid().GetOddTricks().GetNumber();
    call.denomination = bc.GetBid().GetDenomination().GetNumber();
  }
  return call;
}

// What one of the seat's calls says: whether it shows the suit asked about,
// and how many of the seat's next calls belong to it (they say nothing more).
struct Reading {
  bool shows = false;
  int skip = 0;
};

class SuitReader {
 public:
  SuitReader(const BridgeAIAuction& auction, int suit, bool competitive)
      : m_auction(auction), m_suit(suit), m_bCompetitive(competitive) {}

  Reading Read(int n, int i) const {
    const Call b = At(n);
    const Call prev = At(n - 4);
    const Call r = At(n - 1);
    const Call p = At(n - 2);
    const Call l = At(n - 3);
    if (b.kind == Call::Double) return Shows(DoubleShows(prev, r, p, l));
    if (!b.IsBid()) return {};
    const bool pass = prev.kind == Call::Pass;
    // An opening.
    if (i == 1 && r.kind == Call::Pass && p.kind == Call::Pass && l.kind == Call::Pass) {
      if (m_bCompetitive || b.Is(2, C)) return {};
      return Shows(b.denomination == m_suit);
    }
    // A response in an auction the opponents leave to us.
    if (i <= 2 && pass && !r.IsBid() && p.IsBid() && l.kind == Call::Pass) {
      if (m_bCompetitive) return {};
      Reading reading;
      if (Response(n, b, p, r, reading)) return reading;
      return General(n, b, prev, r, p, l);
    }
    // A direct call over an opponent's bid.
    if (pass && r.IsBid() && p.kind == Call::Pass) return Shows(OverBid(b, r, l));
    if (m_bCompetitive) return {};
    return General(n, b, prev, r, p, l);
  }

 private:
  Call At(int number) const { return CallAt(m_auction, number); }
  static Reading Shows(bool shows) { return {shows, 0}; }
  Reading Only(int suit, int skip = 0) const { return {m_suit == suit, skip}; }

  // Calls n + 1 .. n + 4 are pass, bid, pass, bid.
  bool PartnerAndWeBidOn(int n) const {
    return At(n + 1).kind == Call::Pass && At(n + 2).IsBid() && At(n + 3).kind == Call::Pass && At(n + 4).IsBid();
  }
  // Gerber at n: the seat's next call, five clubs after partner's answer,
  // asks on and shows nothing.
  Reading Gerber(int n) const { return {false, PartnerAndWeBidOn(n) && At(n + 4).Is(5, C) ? 1 : 0}; }

  // A double shows the unbid majors only as a negative double over an
  // overcall at the one or two level.
  bool DoubleShows(const Call& prev, const Call& r, const Call& p, const Call& l) const {
    if (prev.kind != Call::Pass || !r.IsBid() || !p.IsBid() || l.kind != Call::Pass) return false;
    if (r.level > 2 || r.denomination == N) return false;
    if (m_suit == r.denomination || m_suit == p.denomination) return false;
    return m_suit == H || m_suit == S;
  }

  // Responses over partner's notrump and two-club openings; false for a
  // natural bid, which the general rules read.
  bool Response(int n, const Call& b, const Call& m, const Call& r, Reading& reading) const {
    if (m.Is(1, N)) {
      if (b.Is(4, C)) return reading = Gerber(n), true;
      if (b.Is(2, C)) return reading = {}, true;
      if (b.Is(2, D)) return reading = Only(H), true;
      if (b.Is(2, H)) return reading = Only(S), true;
      if (b.Is(2, S)) {
        // Two spades puts partner in three clubs, to pass or correct.
        reading = {};
        if (At(n + 1).kind == Call::Pass && At(n + 2).Is(3, C) && At(n + 3).kind == Call::Pass) {
          if (At(n + 4).kind == Call::Pass) reading = Only(C, 1);
          else if (At(n + 4).Is(3, D)) reading = Only(D, 1);
        }
        return true;
      }
      return false;
    }
    if (r.kind != Call::Pass) return false;
    if (m.Is(2, N)) {
      if (b.Is(4, C)) return reading = Gerber(n), true;
      if (b.Is(3, C)) return reading = {}, true;
      if (b.Is(3, D)) return reading = Only(H), true;
      if (b.Is(3, H)) return reading = Only(S), true;
      return false;
    }
    if (m.Is(3, N)) {
      if (b.Is(4, C)) return reading = {}, true;
      if (b.Is(4, D)) return reading = Only(H), true;
      if (b.Is(4, H)) return reading = Only(S), true;
      return false;
    }
    if (m.Is(2, C) && b.Is(2, D)) {
      // The negative; after partner's two notrump our next bid is a
      // transfer or Gerber, read here and passed over.
      reading = {};
      if (At(n + 1).kind == Call::Pass && At(n + 2).Is(2, N) && At(n + 3).kind == Call::Pass && At(n + 4).IsBid()) {
        const Call next = At(n + 4);
        if (next.Is(3, D)) reading = Only(H, 1);
        else if (next.Is(3, H)) reading = Only(S, 1);
        else if (next.Is(4, C)) reading = {false, 1 + Gerber(n + 4).skip};
        else reading = {false, 1};
      }
      return true;
    }
    return false;
  }

  // Over the right-hand opponent's bid q: the cue bid and the unusual two
  // notrump show two other suits.
  bool OverBid(const Call& b, const Call& q, const Call& l) const {
    if (b.denomination == q.denomination && b.denomination != N) {
      if (l.IsBid() || q.level != 1) return false;
      if (q.denomination == H) return m_suit == S;
      if (q.denomination == S) return m_suit == H;
      return m_suit == S || m_suit == H;
    }
    if (b.Is(2, N) && q.level == 1) {
      if (l.IsBid() || q.denomination == N) return false;
      if (q.denomination == C) return m_suit == D || m_suit == H;
      if (q.denomination == D) return m_suit == C || m_suit == H;
      return m_suit == C || m_suit == D;
    }
    return b.denomination == m_suit;
  }

  Reading General(int n, const Call& b, const Call& prev, const Call& r, const Call& p, const Call& l) const {
    const bool pass = prev.kind == Call::Pass;
    if (pass && !r.IsBid() && p.IsBid() && l.IsBid() && p.Is(1, N) && b.Is(2, C)) return {};
    if (pass && p.kind == Call::Double && l.IsBid()) {
      if (b.denomination == l.denomination) return {};
      if (r.IsBid() && b.denomination == r.denomination) return {};
    }
    if (r.IsBid() && b.denomination == r.denomination) return {};
    // At(n - 8) is a pass too when the seat had no call two rounds ago.
    if (prev.IsBid() && r.kind == Call::Pass && p.IsBid() && l.kind == Call::Pass && At(n - 8).kind == Call::Pass) {
      Reading reading;
      if (Rebid(n, b, prev, p, reading)) return reading;
    }
    if (r.kind == Call::Pass && p.IsBid()) {
      if (p.Is(4, N) && b.level == 5 && b.denomination != N) return {};
      if (p.Is(5, N) && b.level == 6 && b.denomination != N) return {};
    }
    return Shows(b.denomination == m_suit);
  }

  // The opener's rebids over the artificial responses; false for a pair
  // the general rules go on to read.
  bool Rebid(int n, const Call& b, const Call& v, const Call& w, Reading& reading) const {
    reading = {};
    if (v.Is(1, N)) {
      return w.Is(4, C) || (w.Is(2, C) && b.Is(2, D)) || (w.Is(2, D) && b.Is(2, H)) || (w.Is(2, H) && b.Is(2, S)) ||
             (w.Is(2, S) && b.Is(3, C));
    }
    if (v.Is(2, N)) {
      return w.Is(4, C) || (w.Is(3, C) && b.Is(3, D)) || (w.Is(3, D) && b.Is(3, H)) || (w.Is(3, H) && b.Is(3, S));
    }
    if (v.Is(3, N)) return (w.Is(4, C) && b.Is(4, D)) || (w.Is(4, D) && b.Is(4, H)) || (w.Is(4, H) && b.Is(4, S));
    if (v.Is(1, H) || v.Is(1, S)) return w.Is(2, N);
    if (v.Is(2, C) && w.Is(2, D) && b.Is(2, N)) {
      // Two notrump after the negative: partner's transfer or Gerber is
      // completed by our next bid, which shows nothing of ours.
      if (PartnerAndWeBidOn(n)) {
        const Call answer = At(n + 2);
        const Call ours = At(n + 4);
        if ((answer.Is(3, D) && ours.Is(3, H)) || (answer.Is(3, H) && ours.Is(3, S)) || answer.Is(4, C))
          reading.skip = 1;
      }
      return true;
    }
    return false;
  }

  const BridgeAIAuction& m_auction;
  int m_suit;
  bool m_bCompetitive;
};

}  // namespace

// --- Evaluation -------------------------------------------------------------------

void BridgeAIPlayerSAYC::EvaluateHand(BridgeAIAuctionSituation& bsaycpaias) {
  EncodeAuctionLines(bsaycpaias);
  if (!STANDARD_CHECK(bsaycpaias.m_pbhHand != 0)) return;
  const BridgeAIHand& hand = *bsaycpaias.m_pbhHand;
  BridgeAIAuctionSituation& s = bsaycpaias;
  s.m_bhdDistribution = hand.GetDistribution();
  s.m_nAces = hand.CountCardsOfRank(Card::AceRank);
  s.m_nKings = hand.CountCardsOfRank(Card::KingRank);
  s.m_nQueens = hand.CountCardsOfRank(Card::QueenRank);
  s.m_nJacks = hand.CountCardsOfRank(Card::JackRank);
  s.m_nTens = hand.CountCardsOfRank(Card::TenRank);
  s.m_nNines = hand.CountCardsOfRank(Card::NineRank);
  s.m_nHighCardPoints = 4 * s.m_nAces + 3 * s.m_nKings + 2 * s.m_nQueens + s.m_nJacks;
  const BridgeAICardBag cards = hand.GetUnplayedCards() += hand.GetPlayedCards();
  for (int code = 0; code < 4; ++code) s.m_nSuitHighCardPoints[code] = HonourPoints(cards.GetCardsInSuit(GetSuitFromCode(code)));
  s.m_nQuickTricks = CountQuickTricks(hand);
  const BridgeAIHandDistribution& lengths = s.m_bhdDistribution;
  int points = 0;
  if (lengths.GetLongestSize() > 4) points += lengths.GetLongestSize() - 4;
  if (lengths.GetSecondLongestSize() > 4) points += lengths.GetSecondLongestSize() - 4;
  s.m_nExtraPoints = 0;
  if (lengths.GetFourthLongestSize() < 3) points += 3 - lengths.GetFourthLongestSize();
  if (lengths.GetThirdLongestSize() < 3) points += 3 - lengths.GetThirdLongestSize();
  if (lengths.GetSecondLongestSize() < 3) points += 3 - lengths.GetSecondLongestSize();
  s.m_nDistributionPoints = points;
}

int BridgeAIPlayerSAYC::CountQuickTricks(const BridgeAIHand& bhHand) {
  int halves = 0;
  for (const Card::Suit* suit : Card::SUITS) {
    const bool ace = bhHand.ContainsCard(Card(Card::AceRank, *suit));
    const bool king = bhHand.ContainsCard(Card(Card::KingRank, *suit));
    const bool queen = bhHand.ContainsCard(Card(Card::QueenRank, *suit));
    if (ace && king) halves += 4;
    else if (ace && queen) halves += 3;
    else if ((king && queen) || ace) halves += 2;
    else if (king && bhHand.CountUnplayedCardsInSuit(*suit) > 1) halves += 1;
  }
  return halves;
}

// --- What a seat has shown --------------------------------------------------------

bool BridgeAIPlayerSAYC::ShowsSuit(const BridgeAIAuction& baAuction, const BridgeAICard::Suit& bcsSuit,
                                   const BridgeAISeat& bsSeat, bool bCompetitive) {
  const int calls = baAuction.GetCallCountMadeBySeat(bsSeat);
  const int position = GetPositionFromDealer(baAuction, bsSeat);
  const SuitReader reader(baAuction, bcsSuit.GetDenomination().GetNumber(), bCompetitive);
  for (int i = 1; i <= calls;) {
    const Reading reading = reader.Read(position + 4 * (i - 1), i);
    if (reading.shows) return true;
    i += 1 + reading.skip;
  }
  return false;
}

bool BridgeAIPlayerSAYC::HasSeatShownSuit(const BridgeAIAuction& baAuction, const BridgeAICard::Suit& bcsSuit,
                                          const BridgeAISeat& bsSeat) const {
  return ShowsSuit(baAuction, bcsSuit, bsSeat, false);
}

bool BridgeAIPlayerSAYC::HasSeatShownSuitCompetitively(const BridgeAIAuction& baAuction,
                                                       const BridgeAICard::Suit& bcsSuit,
                                                       const BridgeAISeat& bsSeat) const {
  return ShowsSuit(baAuction, bcsSuit, bsSeat, true);
}
