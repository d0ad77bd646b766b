// The card-play engine: every card decision builds a play situation from the
// play record, grades each unplayed card of the hand to play (illegal cards
// out, the rest scored as test plays by the heuristics and, for a real
// decision, by trial deals), and plays the one card graded CORRECT.

#include "Card/bridge/bridgeaiplayer.h"

#include "Card/bridge/bridgeaitrial.h"
#include "kivlib/platform/services.h"

namespace {

// The result comes back to the caller, so a check can also serve as a condition, as the
// no-legal-card guard in AssertCorrectPlayCount does.
#define PLAYER_CHECK(expr) BridgeAICheckIn((expr), #expr, "bridgeaiplayer", __LINE__)
#define PLAYER_CHECK_AS(expr, text) BridgeAICheckIn((expr), text, "bridgeaiplayer", __LINE__)

using Player = BridgeAIPlayer;
using Card = BridgeAICard;

// Maps a card to the 0 to 3 suit index used by the bags and the void and shown-suit tables. A card
// that maps outside that range must be caught before indexing, as AddToBag does.
int SuitCodeOfCard(const BridgeAICard& card) { return 17 - card.GetSuitCode(); }

// A role is the number of seats after the declarer in playing order, so role 1 makes the opening
// lead. m_nDeclarerSeat must already be set.
const BridgeAISeat& SeatOfRole(const BridgeAIPlaySituation& s, int role) {
  return BridgeAISeat::FromIndex((s.m_nDeclarerSeat + role) % 4);
}

// Adds the card to a bag of rank masks by suit code.
void AddToBag(uint16_t (&bag)[4], const BridgeAICard& card) {
  // Bit rank - 1 stands for the card, so the lowest set bit of a mask is the highest card. A card
  // outside the valid suits or ranks is dropped, and a duplicate sets the same bit twice; both
  // then show up as a short total in the 52-card check.
  const int suit = SuitCodeOfCard(card);
  const int rank = card.GetRankCode();
  if (suit >= 0 && suit < 4 && rank >= 1 && rank <= 13) bag[suit] = static_cast<uint16_t>(bag[suit] | (1u << (rank - 1)));
}

// The trick value of a card: its rank value, 13 more off the led suit, 26
// less in trumps; the lowest wins.
int TrickValue(const BridgeAICard& card, int ledSuitCode, int trumpSuitCode) {
  // With rank 1 the highest, led-suit cards give 1 to 13 and other side cards 14 to 26. A ruff
  // with rank 3 gives 3 + 13 - 26 = -10, and the same trump when trumps are led gives -23, so a
  // trump beats any side card.
  int value = card.GetRankCode();
  const int suit = SuitCodeOfCard(card);
  if (suit != ledSuitCode) value += 13;
  if (trumpSuitCode >= 0 && suit == trumpSuitCode) value -= 26;
  return value;
}

// Stores a position in the trick (0 for the leader), not a seat. It needs one to three cards on
// the table, which is what the hand to play can see.
void FindTrickWinner(BridgeAIPlaySituation& s) {
  const int n = s.m_nPlaySeat;
  if (n == 1) {
    s.m_nTrickWinnerIndex = 0;
    return;
  }
  int nTest[3];
  for (int i = 0; i < n; ++i) nTest[i] = TrickValue(s.m_bcTrickCards[i], s.m_nLedSuitCode, s.m_nTrumpSuitCode);
  if (n == 2) {
    PLAYER_CHECK(nTest[0] != nTest[1]);
    s.m_nTrickWinnerIndex = nTest[0] < nTest[1] ? 0 : 1;
    return;
  }
  // Two discards of equal rank in different suits tie, for example 18 and 18, but both then lose
  // to the leader's card, so the tie never reaches the comparison of cards 1 and 2.
  if (nTest[0] < nTest[1] && nTest[0] < nTest[2])
    s.m_nTrickWinnerIndex = 0;
  else
    s.m_nTrickWinnerIndex = nTest[1] < nTest[2] ? 1 : 2;
}

// The unplayed cards of the hand to play are the candidates, in hand order.
BridgeAICard Candidate(const BridgeAIPlaySituation& s, int index) {
  // Candidate indices start at 0 while GetUnplayedCard counts from 1. The same index selects the
  // card's entry in m_nPlayOptions.
  return s.m_pbhHands[s.m_nOwnHand]->GetUnplayedCard(index + 1);
}

// Falls back to candidate 0 when nothing is graded CORRECT, so callers still get a card from the
// hand after the failed check.
int FirstCorrect(const BridgeAIPlaySituation& s) {
  int nCardIndex = 0;
  while (nCardIndex < s.m_nTotalCount && s.m_nPlayOptions[nCardIndex] != Player::CORRECT) ++nCardIndex;
  PLAYER_CHECK_AS(nCardIndex < s.m_nTotalCount, "nCardIndex < pbpaips->m_nTotalCount");
  return nCardIndex < s.m_nTotalCount ? nCardIndex : 0;
}

}  // namespace

// --- Building the situation ----------------------------------------------------------

void BridgeAIPlayer::BuildPlaySituation(BridgeAIPlaySituation& bpaips) {
  BridgeAIPlaySituation& s = bpaips;
  // The single & is deliberate in effect: both checks run and report even when the first fails. On
  // failure the situation is left unfilled.
  const bool ready = PLAYER_CHECK_AS(bpaips.m_pbpPlay != 0, "bpaips.m_pbpPlay != 0") &
                     PLAYER_CHECK_AS(bpaips.m_pbaAuction != 0, "bpaips.m_pbaAuction != 0");
  if (!ready) return;
  const BridgeAIPlay& play = *s.m_pbpPlay;
  const BridgeAIAuction& auction = *s.m_pbaAuction;
  const BridgeAIContract contract = auction.GetContract();
  // Odd tricks count from the seventh, so a bid at the four level asks for 4 + 6 = 10 tricks.
  s.m_nContractTricks = contract.GetBid().GetOddTricks().GetNumber() + 6;
  const BridgeAIBid::Denomination& trump = play.GetTrump();
  // The value -1 marks notrump, and the trick values and the heuristics test for it by sign.
  s.m_nTrumpSuitCode = trump == BridgeAIBid::NotrumpDenomination ? -1 : GetSuitCodeOfSuit(trump.GetSuit());
  s.m_nCurrentRound = play.GetCurrentRound();
  s.m_pbsSeat = &play.GetCurrentPlaySeat();
  const int declarer = auction.GetDeclarer().GetIndex();
  s.m_nDeclarerSeat = declarer;
  // The 4 keeps the remainder non-negative: seat 1 with declarer 3 gives (1 - 3 + 4) % 4 = 2.
  s.m_nOwnHand = (s.m_pbsSeat->GetIndex() - declarer + 4) % 4;

  // The trick so far, leader's card first. A hand's played cards are in
  // the order of play, so slot r - 1 holds its card to trick r.
  s.m_nPlaySeat = play.GetPlaysCurrentRound();
  const int leader = play.GetTrickLead(s.m_nCurrentRound).GetIndex();
  auto cardOf = [&](int round, int seat) { return play.GetHand(BridgeAISeat::FromIndex(seat)).GetSlot(round - 1); };
  // GetTrialPlay rebuilds a copy of an earlier situation, so old trick cards must be cleared
  // before the present ones are filled in.
  for (int i = 0; i < 3; ++i) s.m_bcTrickCards[i] = BridgeAICard();
  for (int i = 0; i < s.m_nPlaySeat && i < 3; ++i) s.m_bcTrickCards[i] = cardOf(s.m_nCurrentRound, (leader + i) % 4);
  s.m_nLedSuitCode = s.m_nPlaySeat > 0 ? SuitCodeOfCard(s.m_bcTrickCards[0]) : -1;
  s.m_nTrickWinnerIndex = -1;
  if (s.m_nPlaySeat > 0) FindTrickWinner(s);

  for (int role = 0; role < 4; ++role) s.m_pbhHands[role] = &play.GetHand(SeatOfRole(s, role));
  const BridgeAIHand& own = *s.m_pbhHands[s.m_nOwnHand];
  const BridgeAISeat& declarerSeat = SeatOfRole(s, DECLARER);
  const int declarerTricks = play.CountTricksWon(declarerSeat) + play.CountTricksWon(declarerSeat.GetPartner());
  s.m_nDeclarerTricksNeeded = s.m_nContractTricks - declarerTricks;
  // With the current trick, 14 - round tricks remain, and the defenders need one more than those
  // the declarer can spare. At trick 1 with 10 tricks needed that is 15 - 1 - 10 = 4.
  s.m_nDefenderTricksNeeded = 15 - s.m_nCurrentRound - s.m_nDeclarerTricksNeeded;
  s.m_nTotalCount = own.CountUnplayedCards();

  // Voids shown by a card of another suit than the led one.
  for (auto& role : s.m_bKnownVoid)
    for (bool& flag : role) flag = false;
  // Voids are worked out again from trick 1 on each build, after the flags are cleared, so a
  // copied situation carries none over.
  for (int round = 1; round <= s.m_nCurrentRound; ++round) {
    // In the unfinished trick only the cards already down may be read; the next slot of a hand
    // that has yet to play holds an unplayed card.
    const int plays = round < s.m_nCurrentRound ? 4 : s.m_nPlaySeat;
    if (plays == 0) continue;
    const int trickLeader = play.GetTrickLead(round).GetIndex();
    const int led = SuitCodeOfCard(cardOf(round, trickLeader));
    // The leader is skipped because its own card sets the led suit and cannot show a void.
    for (int i = 1; i < plays; ++i) {
      const int seat = (trickLeader + i) % 4;
      if (SuitCodeOfCard(cardOf(round, seat)) != led) s.m_bKnownVoid[(seat - declarer + 4) % 4][led] = true;
    }
  }

  // The four bags, straight from the hands' slots.
  const int other = s.m_nOwnHand == DUMMY ? DECLARER : DUMMY;
  for (auto& bag : s.m_nCardBags)
    for (uint16_t& mask : bag) mask = 0;
  for (int role = 0; role < 4; ++role) {
    const BridgeAIHand& hand = *s.m_pbhHands[role];
    // A hand's slots hold its played cards first and its unplayed ones after them, so the slot
    // number alone decides the bag. Cards of the current trick therefore count as played.
    const int played = hand.CountPlayedCards();
    const int total = played + hand.CountUnplayedCards();
    const int unplayedBag = role == s.m_nOwnHand ? BridgeAIPlaySituation::OWN_CARDS
                            : role == other      ? BridgeAIPlaySituation::DUMMY_OR_DECLARER_CARDS
                                                 : BridgeAIPlaySituation::MISSING_CARDS;
    for (int slot = 0; slot < total; ++slot)
      AddToBag(s.m_nCardBags[slot < played ? BridgeAIPlaySituation::PLAYED_CARDS : unplayedBag], hand.GetSlot(slot));
  }
  // The bags are disjoint and together hold the whole deck, which the outstanding ranks and
  // missing counts of the heuristics rely on.
  int bagCounts[4] = {};
  for (int bag = 0; bag < 4; ++bag)
    for (int suit = 0; suit < 4; ++suit) bagCounts[bag] += BridgeAIPlaySituation::CountRanks(s.m_nCardBags[bag][suit]);
  PLAYER_CHECK_AS(bagCounts[BridgeAIPlaySituation::MISSING_CARDS] + bagCounts[BridgeAIPlaySituation::PLAYED_CARDS] +
                          bagCounts[BridgeAIPlaySituation::OWN_CARDS] +
                          bagCounts[BridgeAIPlaySituation::DUMMY_OR_DECLARER_CARDS] ==
                      52,
                  "(bpaips.m_bcbMissingCards.GetCount() + bpaips.m_bcbPlayedCards.GetCount() + "
                  "bpaips.m_bcbOwnCards.GetCount() + bpaips.m_bcbDummyOrDeclarerCards.GetCount()) == 52");
  // The test for a card on the table must come first, since on lead the led suit code is -1 and
  // would index outside the bag.
  s.m_bCanFollowSuit = s.m_nPlaySeat > 0 && s.m_nCardBags[BridgeAIPlaySituation::OWN_CARDS][s.m_nLedSuitCode] != 0;
  // Dummy's cards are visible, so a suit it no longer holds counts as void even before a discard
  // has shown it.
  for (int suit = 0; suit < 4; ++suit) {
    const int dummyBag =
        s.m_nOwnHand == DUMMY ? BridgeAIPlaySituation::OWN_CARDS : BridgeAIPlaySituation::DUMMY_OR_DECLARER_CARDS;
    if (s.m_nCardBags[dummyBag][suit] == 0) s.m_bKnownVoid[DUMMY][suit] = true;
  }

  // The opening lead and the right defender's first card, which the
  // defenders' later leads return to.
  s.m_nOpeningLeadSuitCode = -1;
  s.m_nRightDefenderFirstSuitCode = -1;
  // In trick 1 the left defender plays first and the right defender third, so their cards exist
  // once one and three cards are down. Until then the codes stay -1 and match no suit.
  if (s.m_nCurrentRound > 1 || s.m_nPlaySeat > 0)
    s.m_nOpeningLeadSuitCode = SuitCodeOfCard(cardOf(1, (declarer + 1) % 4));
  if (s.m_nCurrentRound > 1 || s.m_nPlaySeat >= 3)
    s.m_nRightDefenderFirstSuitCode = SuitCodeOfCard(cardOf(1, (declarer + 3) % 4));
}

// Needs BuildPlaySituation first, for the own hand and the declarer's seat. Bids of the player's
// own side are read by this player and those of the other side by the opponent understanding. The
// table is indexed by suit and then role, the reverse of m_bKnownVoid.
void BridgeAIPlayer::AskShownSuits(BridgeAIPlaySituation& bpaips) const {
  const bool defending = bpaips.m_nOwnHand == LEFT_DEFENDER || bpaips.m_nOwnHand == RIGHT_DEFENDER;
  for (int role = 0; role < 4; ++role) {
    const bool ourSide = (role == LEFT_DEFENDER || role == RIGHT_DEFENDER) == defending;
    const BridgeAIPlayer& answer = ourSide ? *this : *bpaips.m_pbpaiOpponentUnderstanding;
    const BridgeAISeat& seat = SeatOfRole(bpaips, role);
    for (int suit = 0; suit < 4; ++suit)
      bpaips.m_bShownSuit[suit][role] = answer.HasSeatShownSuit(*bpaips.m_pbaAuction, GetSuitFromCode(suit), seat);
  }
}

// --- Grading ----------------------------------------------------------------------------

void BridgeAIPlayer::MarkLegalPlays(BridgeAIPlaySituation& bpaips) {
  // The whole array is cleared, not just the first m_nTotalCount entries, so no grade from a
  // copied situation with more cards survives.
  for (int i = 0; i < BridgeAIHand::SIZE; ++i) bpaips.m_nPlayOptions[i] = ILLEGAL;
  // The candidates are the hand's own unplayed cards, so the play record's
  // rule comes down to following the led suit when the hand can; the
  // situation already knows both (this runs for every card of every trial
  // play-out).
  const bool anyCard = bpaips.m_nPlaySeat == 0 || !bpaips.m_bCanFollowSuit;
  for (int i = 0; i < bpaips.m_nTotalCount; ++i)
    bpaips.m_nPlayOptions[i] =
        anyCard || SuitCodeOfCard(Candidate(bpaips, i)) == bpaips.m_nLedSuitCode ? CORRECT : ILLEGAL;
}

// Before grading this is the number of legal cards, because MarkLegalPlays uses CORRECT for legal;
// after grading it should be 1.
int BridgeAIPlayer::CountCorrectPlays(const BridgeAIPlaySituation& bpaips) {
  int count = 0;
  for (int i = 0; i < bpaips.m_nTotalCount; ++i) count += bpaips.m_nPlayOptions[i] == CORRECT ? 1 : 0;
  return count;
}

// Expects the options fresh from MarkLegalPlays, then turns "legal" into grades, leaving one
// candidate CORRECT. In trial mode the rules alone decide, without trial deals and without
// recording the decision.
int BridgeAIPlayer::AssertCorrectPlayCount(BridgeAIPlaySituation& bpaips, bool bTrialMode) const {
  BridgeAIPlaySituation& s = bpaips;
  s.m_nLegalCount = 0;
  int nLastLegalPlayIndex = -1;
  for (int i = 0; i < s.m_nTotalCount; ++i) {
    if (s.m_nPlayOptions[i] != CORRECT) continue;
    ++s.m_nLegalCount;
    nLastLegalPlayIndex = i;
  }
  // With no legal candidate there is nothing to test, and grading would read an empty list.
  if (!PLAYER_CHECK(nLastLegalPlayIndex != -1)) return 0;

  // The test plays.
  s.m_nTestPlaySize = 0;
  if (s.m_nOwnHand == DUMMY || bTrialMode) {
    for (int i = 0; i < s.m_nTotalCount; ++i)
      if (s.m_nPlayOptions[i] == CORRECT) s.m_nTestPlays[s.m_nTestPlaySize++] = i;
  } else if (s.m_bCanFollowSuit) {
    // A lone legal card is tested twice. If only candidate 3 of five is legal, size is 2 and extra
    // 1: candidate 0 is illegal and puts 3 in the list, then candidate 3 adds itself.
    const int size = s.m_nLegalCount > 2 ? s.m_nLegalCount : 2;
    int extra = size - s.m_nLegalCount;
    for (int i = 0; i < s.m_nTotalCount && s.m_nTestPlaySize < size; ++i) {
      if (s.m_nPlayOptions[i] == CORRECT) {
        s.m_nTestPlays[s.m_nTestPlaySize++] = i;
      } else if (extra > 0) {
        s.m_nTestPlays[s.m_nTestPlaySize++] = nLastLegalPlayIndex;
        --extra;
      }
    }
  } else {
    PLAYER_CHECK_AS(s.m_nTotalCount == s.m_nLegalCount, "bpaips.m_nTotalCount == bpaips.m_nLegalCount");
    for (int nTemp = 0; nTemp < s.m_nTotalCount; ++nTemp) {
      PLAYER_CHECK_AS(s.m_nPlayOptions[nTemp] == CORRECT, "bpaips.m_nPlayOptions[nTemp] == CORRECT");
      if (s.m_nPlayOptions[nTemp] == CORRECT) s.m_nTestPlays[s.m_nTestPlaySize++] = nTemp;
    }
  }

  // Dummy's forced card is already the one CORRECT candidate, so scoring is skipped.
  if (s.m_nOwnHand == DUMMY && s.m_nLegalCount == 1) {
    PLAYER_CHECK_AS(s.m_nTestPlaySize == 1, "bpaips.m_nTestPlaySize == 1");
  } else {
    for (int t = 0; t < s.m_nTestPlaySize; ++t) {
      // The random amount is scaled by 1e-7 so that it settles ties between equal rule scores
      // without outweighing a rule.
      s.m_dTestPlayScores[t] = -RandomNumber(100) * 1e-7;
      s.m_dTestPlayScores[t] += ScoreTestPlay(s, Candidate(s, s.m_nTestPlays[t]));
    }
    // Trial results must be in the scores before grading, since the grades depend on the gaps
    // between the final totals.
    if (!bTrialMode) AddTrialScores(s);
    const int best = GradeTestPlays(s);
    if (!bTrialMode) BridgeAITrialCache::RecordDecision(s, best);
  }
  const int correct = CountCorrectPlays(s);
  PLAYER_CHECK_AS(correct == 1, "AssertCorrectPlayCount(bpaips) == 1");
  return correct;
}

int BridgeAIPlayer::GradeTestPlays(BridgeAIPlaySituation& bpaips) {
  BridgeAIPlaySituation& s = bpaips;
  int best = 0;
  // With >= the later of two equal scores wins. The list must hold at least one test play.
  for (int t = 1; t < s.m_nTestPlaySize; ++t)
    if (s.m_dTestPlayScores[t] >= s.m_dTestPlayScores[best]) best = t;
  for (int t = 0; t < s.m_nTestPlaySize; ++t) {
    if (t == best) continue;
    // Near misses keep a graded value for GetPlayPlausibility to return: against a best of 0.80, a
    // score of 0.75 gets 2, 0.55 gets 1 and 0.40 gets INCORRECT.
    const double gap = s.m_dTestPlayScores[best] - s.m_dTestPlayScores[t];
    s.m_nPlayOptions[s.m_nTestPlays[t]] = gap < 0.1 ? 2 : gap < 0.3 ? 1 : INCORRECT;
  }
  // Last, so that a candidate that is also a lesser duplicate ends CORRECT.
  s.m_nPlayOptions[s.m_nTestPlays[best]] = CORRECT;
  return best;
}

// --- The three callers ---------------------------------------------------------------------

void BridgeAIPlayer::StartPlaySituation(BridgeAIPlaySituation& bpaips, const BridgeAIPlay& bpPlay,
                                        const BridgeAIAuction& baAuction, const BridgeAIScore& bsScore,
                                        const BridgeAIPlayer& bpaiOpponentUnderstanding) const {
  bpaips.m_pbaAuction = &baAuction;
  bpaips.m_pbsScore = &bsScore;
  bpaips.m_pbpPlay = &bpPlay;
  bpaips.m_pbpaiOpponentUnderstanding = &bpaiOpponentUnderstanding;
  BuildPlaySituation(bpaips);
  AskShownSuits(bpaips);
}

BridgeAICard BridgeAIPlayer::GetPlay(const BridgeAIPlay& bpPlay, const BridgeAIAuction& baAuction,
                                     const BridgeAIScore& bsScore,
                                     const BridgeAIPlayer& bpaiOpponentUnderstanding) const {
  BridgeAIPlaySituation s;
  StartPlaySituation(s, bpPlay, baAuction, bsScore, bpaiOpponentUnderstanding);
  // The last card needs no grading, and this return also skips the trial cache.
  if (s.m_nTotalCount == 1) return Candidate(s, 0);
  FillScoreSituation(s);
  MarkLegalPlays(s);
  AssertCorrectPlayCount(s, false);
  const BridgeAICard card = Candidate(s, FirstCorrect(s));
  BridgeAITrialCache::Release(bpPlay, card);
  return card;
}

BridgeAICard BridgeAIPlayer::GetTrialPlay(const BridgeAIPlay& bpPlay, const BridgeAIPlaySituation& bpaips) const {
  // Working on a copy leaves the caller's situation alone. The auction, score and shown suits
  // carry over, and whatever depends on the play record is rebuilt for the trial's own record.
  BridgeAIPlaySituation s = bpaips;
  s.m_pbpPlay = &bpPlay;
  BuildPlaySituation(s);
  if (s.m_nTotalCount == 1) return Candidate(s, 0);
  MarkLegalPlays(s);
  AssertCorrectPlayCount(s, true);
  return Candidate(s, FirstCorrect(s));
}

// Grades the whole hand as a trial-mode decision and returns the grade that bcCard received. A
// card that is not among the unplayed ones gives ILLEGAL. The last two arguments may be null; when
// given, they supply results that would otherwise be worked out again.
int BridgeAIPlayer::GetPlayPlausibility(const BridgeAICard& bcCard, const BridgeAIPlay& bpPlay,
                                        const BridgeAIAuction& baAuction, const BridgeAIScore& bsScore,
                                        const BridgeAIPlayer& bpaiOpponentUnderstanding,
                                        const BridgeAIPlaySituation* pbpaips, const bool (*pShownSuit)[4]) const {
  BridgeAIPlaySituation s;
  // Shown suits handed in replace the questions to both players, so StartPlaySituation, which
  // would ask them, is bypassed.
  if (pShownSuit) {
    s.m_pbaAuction = &baAuction;
    s.m_pbsScore = &bsScore;
    s.m_pbpPlay = &bpPlay;
    s.m_pbpaiOpponentUnderstanding = &bpaiOpponentUnderstanding;
    BuildPlaySituation(s);
    for (int suit = 0; suit < 4; ++suit)
      for (int role = 0; role < 4; ++role) s.m_bShownSuit[suit][role] = pShownSuit[suit][role];
  } else {
    StartPlaySituation(s, bpPlay, baAuction, bsScore, bpaiOpponentUnderstanding);
  }
  if (s.m_nTotalCount == 1) return Candidate(s, 0).IsSame(bcCard) ? CORRECT : ILLEGAL;
  if (pbpaips)
    CopyScoreSituation(*pbpaips, s);
  else
    FillScoreSituation(s);
  MarkLegalPlays(s);
  AssertCorrectPlayCount(s, true);
  for (int i = s.m_nTotalCount - 1; i >= 0; --i)
    if (Candidate(s, i).IsSame(bcCard)) return s.m_nPlayOptions[i];
  return ILLEGAL;
}
