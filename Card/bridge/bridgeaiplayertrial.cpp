// Trial deals: a real card decision deals the two hidden hands' unplayed
// cards at random many times, grades each deal by how well the auction and
// the play so far fit it, plays the best ones out for every test play with
// the heuristic engine, and adds the tricks to the test plays' scores. The
// deals of each role are kept through the deal, follow the real play, and a
// deal whose predicted play-out came true is not played out again.
#include <memory>

#include "Card/bridge/bridgeaitrial.h"

namespace {

#define PLAYER_CHECK(expr) BridgeAICheckIn((expr), #expr, "bridgeaiplayer", __LINE__)
#define PLAYER_CHECK_AS(expr, text) BridgeAICheckIn((expr), text, "bridgeaiplayer", __LINE__)

using Player = BridgeAIPlayer;
using Slot = BridgeAITrialSlot;

// Each role's slot (some megabytes) is made at that role's first decision,
// so that no single decision pays for clearing all three.
struct Block {
  std::unique_ptr<Slot> slots[BridgeAITrialCache::SLOTS];
};

std::unique_ptr<Block> s_pCache;
bool s_bCacheInUse = false;
int s_nCurrentSlot = -1;

Slot& GetCurrent() { return *s_pCache->slots[s_nCurrentSlot >= 0 ? s_nCurrentSlot : 0]; }

int Min(int a, int b) { return a < b ? a : b; }

// Roles of the two hidden hands A and B of a deciding role.
void HiddenRoles(int ownHand, int& roleA, int& roleB) {
  if (ownHand == Player::LEFT_DEFENDER) {
    roleA = Player::DECLARER;
    roleB = Player::RIGHT_DEFENDER;
  } else if (ownHand == Player::RIGHT_DEFENDER) {
    roleA = Player::DECLARER;
    roleB = Player::LEFT_DEFENDER;
  } else {
    roleA = Player::LEFT_DEFENDER;
    roleB = Player::RIGHT_DEFENDER;
  }
}

int SlotOfRole(int ownHand) {
  return ownHand == Player::LEFT_DEFENDER ? 1 : ownHand == Player::RIGHT_DEFENDER ? 2 : 0;
}

const BridgeAISeat& SeatOfRole(const BridgeAIPlaySituation& s, int role) {
  return BridgeAISeat::FromIndex((s.m_nDeclarerSeat + role) % 4);
}

int CardsPlayed(const BridgeAIPlay& play) {
  int count = 0;
  for (const BridgeAISeat* seat : BridgeAISeat::SEATS) count += play.GetHand(*seat).CountPlayedCards();
  return count;
}

// The n-th card of the play (from 0) and the seat that played it.
struct PlayedCard {
  BridgeAICard card;
  const BridgeAISeat* seat;
};
int CardSequence(const BridgeAIPlay& play, PlayedCard (&out)[52]) {
  if (play.GetStatus() < BridgeAIPlay::INITIALIZED) return 0;
  const int total = CardsPlayed(play);
  int n = 0;
  for (int round = 1; round <= BridgeAIPlay::NUM_TRICKS && n < total; ++round) {
    const int leader = play.GetTrickLead(round).GetIndex();
    for (int i = 0; i < 4 && n < total; ++i) {
      const BridgeAISeat& seat = BridgeAISeat::FromIndex((leader + i) % 4);
      out[n++] = {play.GetCardPlayed(round, seat), &seat};
    }
  }
  return n;
}

bool HoldsUnplayed(const BridgeAIHand& hand, const BridgeAICard& card) {
  return hand.GetUnplayedCardsInSuit(card.GetSuit()).ContainsRank(card.GetRank());
}

// Grades one trial deal: the hidden seats' calls and cards as this
// player would judge them if the trial were the real deal.
class TrialGrader {
 public:
  TrialGrader(const Player& player, const BridgeAIPlaySituation& s) : m_player(player), m_s(s) {
    HiddenRoles(s.m_nOwnHand, m_roleA, m_roleB);
    m_seatA = &SeatOfRole(s, m_roleA);
    m_seatB = &SeatOfRole(s, m_roleB);
    m_partner = &s.m_pbsSeat->GetPartner();
    // The auction flags each hidden seat's cards are graded with: the
    // auction stays the same through the decision, so they are asked once
    // here rather than for every card of every trial.
    for (int hidden = 0; hidden < 2; ++hidden) {
      BridgeAIPlaySituation flags;
      flags.m_pbaAuction = s.m_pbaAuction;
      flags.m_nDeclarerSeat = s.m_nDeclarerSeat;
      flags.m_nOwnHand = hidden == 0 ? m_roleA : m_roleB;
      flags.m_pbpaiOpponentUnderstanding = &JudgeOf(hidden == 0 ? *m_seatA : *m_seatB);
      m_player.AskShownSuits(flags);
      for (int suit = 0; suit < 4; ++suit)
        for (int role = 0; role < 4; ++role) m_shownSuit[hidden][suit][role] = flags.m_bShownSuit[suit][role];
    }
  }

  // Who judges a hidden seat: the opponent understanding for the partner,
  // the player itself for an opponent.
  const Player& JudgeOf(const BridgeAISeat& seat) const {
    return seat == *m_partner ? *m_s.m_pbpaiOpponentUnderstanding : m_player;
  }
  bool IsHidden(const BridgeAISeat& seat) const { return seat == *m_seatA || seat == *m_seatB; }

  // A new play of the deal with the trial's hidden hands, all unplayed.
  BridgeAIPlay StartReplay(const BridgeAIHand& a, const BridgeAIHand& b) const {
    BridgeAIPlay replay;
    for (int role = 0; role < 4; ++role) {
      const BridgeAISeat& seat = SeatOfRole(m_s, role);
      BridgeAIHand hand = role == m_roleA ? a : role == m_roleB ? b : *m_s.m_pbhHands[role];
      hand.UnplayAllCards();
      replay.SetHand(seat, hand);
    }
    replay.StartPlay(SeatOfRole(m_s, Player::LEFT_DEFENDER), m_s.m_pbpPlay->GetTrump());
    return replay;
  }

  // Grades the cards from number `from` on of the real play, replayed on
  // the trial's hands after the cards before it; stops once the grade is
  // at or below `stopAt`.
  int GradeCards(BridgeAIPlay& replay, const PlayedCard* cards, int from, int to, int grade, int stopAt) const {
    for (int n = from; n < to && grade > stopAt; ++n) {
      if (IsHidden(*cards[n].seat)) {
        const int g = m_player.GetPlayPlausibility(cards[n].card, replay, *m_s.m_pbaAuction, *m_s.m_pbsScore,
                                                   JudgeOf(*cards[n].seat), &m_s,
                                                   m_shownSuit[*cards[n].seat == *m_seatA ? 0 : 1]);
        grade = Min(grade, g);
        if (grade == Player::ILLEGAL) break;
      }
      replay.PlayCard(cards[n].card);
    }
    return grade;
  }

  int GradeFresh(const BridgeAIHand& a, const BridgeAIHand& b, const PlayedCard* cards, int count) const {
    int grade = Player::CORRECT;
    // The auction.
    const BridgeAIAuction& real = *m_s.m_pbaAuction;
    BridgeAIAuction auction;
    auction.StartAuction(real.GetDealer());
    for (int k = 1; k <= real.GetCallCount(); ++k) {
      const BridgeAICall call = real.GetCall(k);
      const BridgeAISeat& caller = auction.GetCurrentCallSeat();
      if (IsHidden(caller)) {
        BridgeAIHand hand = caller == *m_seatA ? a : b;
        hand.UnplayAllCards();
        grade = Min(grade, m_player.IsCallPlausible(call, hand, auction, *m_s.m_pbsScore, JudgeOf(caller)));
        if (grade <= Player::INCORRECT) return grade;
      }
      auction.AddCall(call);
    }
    // The opening lead.
    BridgeAIPlay replay = StartReplay(a, b);
    if (count == 0) return grade;
    if (m_s.m_nOwnHand != Player::LEFT_DEFENDER) {
      BridgeAIHand leader = m_roleA == Player::LEFT_DEFENDER ? a : b;
      leader.UnplayAllCards();
      const Player& judge = m_s.m_nOwnHand == Player::RIGHT_DEFENDER ? *m_s.m_pbpaiOpponentUnderstanding : m_player;
      grade = Min(grade, m_player.IsLeadPlausible(cards[0].card, leader, real, *m_s.m_pbsScore, judge));
      if (grade <= 1) return grade;
    }
    replay.PlayCard(cards[0].card);
    // The cards since.
    grade = GradeCards(replay, cards, 1, count, grade, 1);
    PLAYER_CHECK_AS(grade != Player::ILLEGAL, "GetCache().m_nTrialPlausibilities[nIndex] != ILLEGAL");
    return grade;
  }

  int m_roleA = 0, m_roleB = 0;
  const BridgeAISeat* m_seatA = nullptr;
  const BridgeAISeat* m_seatB = nullptr;

 private:
  const Player& m_player;
  const BridgeAIPlaySituation& m_s;
  const BridgeAISeat* m_partner = nullptr;
  bool m_shownSuit[2][4][4] = {};
};

// Brings a kept trial's hidden hand up to the real play: the cards the seat
// really played since are marked played in it. False when the trial lacks
// one of them, or still holds a suit the seat has shown out of.
bool FollowRealPlay(BridgeAIHandWithVoids& trial, const BridgeAIHand& real, const bool knownVoid[4]) {
  for (int k = trial.CountPlayedCards() + 1; k <= real.CountPlayedCards(); ++k) {
    const BridgeAICard card = real.GetPlayedCard(k);
    if (!HoldsUnplayed(trial, card)) return false;
    trial.PlayCard(card);
  }
  for (int suit = 0; suit < 4; ++suit)
    if (knownVoid[suit] && trial.CountUnplayedCardsInSuit(Player::GetSuitFromCode(suit)) > 0) return false;
  return true;
}

// Whether the real play since the trial's last recorded decision went as
// its predicted play-out (row 13) did.
bool MatchesPrediction(const Slot& slot, int nIndex, const BridgeAIPlay& real) {
  const BridgeAIPlay& predicted = slot.m_bpChosenPlayOut[nIndex];
  int nTestRound = slot.m_nDecisionRound[nIndex];
  int nTestPlays = slot.m_nDecisionPlays[nIndex];
  const bool inRange = PLAYER_CHECK(nTestRound >= 1) & PLAYER_CHECK(nTestRound <= 12) &
                       PLAYER_CHECK(nTestPlays >= 0) & PLAYER_CHECK(nTestPlays <= 3);
  if (!inRange) return false;
  const int realRound = real.GetCurrentRound();
  const int realPlays = real.GetPlaysCurrentRound();
  while (nTestRound < realRound || (nTestRound == realRound && nTestPlays < realPlays)) {
    const BridgeAISeat& lead = real.GetTrickLead(nTestRound);
    if (!(lead == predicted.GetTrickLead(nTestRound))) return false;
    const BridgeAISeat& seat = BridgeAISeat::FromIndex((lead.GetIndex() + nTestPlays) % 4);
    if (!real.GetCardPlayed(nTestRound, seat).IsSame(predicted.GetCardPlayed(nTestRound, seat))) return false;
    if (++nTestPlays > 3) {
      nTestPlays = 0;
      ++nTestRound;
    }
  }
  return true;
}

// Whether the trial's predicted play-out (row 13) plays `card` at the real
// play's current position.
bool PredictsCard(const Slot& slot, int nIndex, const BridgeAIPlay& real, const BridgeAICard& card) {
  const BridgeAIPlay& predicted = slot.m_bpChosenPlayOut[nIndex];
  const int round = real.GetCurrentRound();
  return predicted.GetCardPlayed(round, real.GetCurrentPlaySeat()).IsSame(card);
}

}  // namespace

// --- The cache ------------------------------------------------------------------------------

BridgeAITrialSlot& BridgeAITrialCache::GetCache(int nCacheID, int nTrialCount, int nTrialsToUse) {
  const bool inRange = PLAYER_CHECK(nCacheID >= 0) & PLAYER_CHECK(nCacheID < 3);
  PLAYER_CHECK(!s_bCacheInUse);
  if (!s_pCache) s_pCache = std::make_unique<Block>();
  s_bCacheInUse = true;
  s_nCurrentSlot = inRange ? nCacheID : 0;
  if (!s_pCache->slots[s_nCurrentSlot]) s_pCache->slots[s_nCurrentSlot] = std::make_unique<Slot>();
  Slot& slot = GetCurrent();
  // Trials kept at another skill's counts would not fill this one's arrays.
  if (slot.m_nTrialCount != nTrialCount || slot.m_nTrialsToUse != nTrialsToUse) slot.m_bValid = false;
  slot.m_nTrialCount = nTrialCount < Slot::MAX_TRIALS ? nTrialCount : Slot::MAX_TRIALS;
  slot.m_nTrialsToUse = nTrialsToUse < Slot::MAX_TRIALS_TO_USE ? nTrialsToUse : Slot::MAX_TRIALS_TO_USE;
  return slot;
}

bool BridgeAITrialCache::IsInUse() { return s_bCacheInUse; }

double BridgeAITrialCache::TrialWeight(int nGrade, int nBestGrade) {
  auto weight = [](int grade) {
    switch (grade) {
      case Player::CORRECT: return 1.0;
      case 2: return 0.75;
      case 1: return 0.3;
      default: return 0.1;
    }
  };
  // When even the best trial is weak the weights are scaled up, so that the
  // best one counts 1.0, 0.9, 0.75 or 0.6.
  auto scale = [](int grade) {
    switch (grade) {
      case Player::CORRECT: return 1.0;
      case 2: return 1.2;
      case 1: return 2.5;
      default: return 6.0;
    }
  };
  return weight(nGrade) * scale(nBestGrade);
}

double BridgeAITrialCache::TrialScore(bool bDeclarerSide, int nTricks, int nContractTricks, int nTrials,
                                      double dWeight) {
  double score = 0;
  if (bDeclarerSide) {
    if (nTricks >= nContractTricks) score += 0.5 / nTrials * dWeight;
    score += nTricks / 10.0 / nTrials * dWeight;
  } else {
    if (nTricks < nContractTricks) score += 0.5 / nTrials * dWeight;
    score += (13 - nTricks) / 10.0 / nTrials * dWeight;
  }
  return score;
}

void BridgeAITrialCache::RecordDecision(const BridgeAIPlaySituation& bpaips, int nBest) {
  if (!s_bCacheInUse) return;
  Slot& slot = GetCurrent();
  for (int n = 0; n < slot.m_nTrialOrderCount; ++n) {
    const int e = slot.m_nTrialOrder[n];
    slot.m_bpChosenPlayOut[e] = slot.m_bpTestPlayOuts[nBest][n];
    slot.m_nCompletedTrialTricksWon[Slot::CHOSEN_ROW][e] = slot.m_nCompletedTrialTricksWon[nBest][e];
    slot.m_nDecisionRound[e] = bpaips.m_nCurrentRound;
    slot.m_nDecisionPlays[e] = bpaips.m_nPlaySeat;
  }
}

void BridgeAITrialCache::Release(const BridgeAIPlay& bpPlay, const BridgeAICard& bcChosen) {
  if (!s_bCacheInUse) return;
  Slot& slot = GetCurrent();
  slot.m_bpLastPlay = bpPlay;
  slot.m_bpLastPlay.PlayCard(bcChosen);
  slot.m_bValid = true;
  s_bCacheInUse = false;
}

void BridgeAITrialCache::Free() {
  s_pCache.reset();
  s_bCacheInUse = false;
  s_nCurrentSlot = -1;
}

BridgeAITrialSlot* BridgeAITrialCache::GetSlotForTesting(int nCacheID) {
  if (!s_pCache || nCacheID < 0 || nCacheID >= SLOTS) return nullptr;
  return s_pCache->slots[nCacheID].get();
}

void BridgeAIPlayer::FreeTrialCache() { BridgeAITrialCache::Free(); }

int BridgeAIPlayer::TrialCount() const {
  static const int kCounts[] = {75, 150, 450};
  const int strength = GetStrength();
  return kCounts[strength >= BEGINNER && strength <= ADVANCED ? strength - 1 : 0];
}

int BridgeAIPlayer::TrialsToUse() const {
  static const int kUse[] = {5, 10, 20};
  const int strength = GetStrength();
  return kUse[strength >= BEGINNER && strength <= ADVANCED ? strength - 1 : 0];
}

// --- Trial scores ---------------------------------------------------------------------------

namespace {

// Keeps, rechecks, deals and orders the slot's trials for this decision.
void PrepareTrials(const Player& player, const BridgeAIPlaySituation& s, Slot& slot) {
  TrialGrader grader(player, s);
  const BridgeAIPlay& real = *s.m_pbpPlay;
  const BridgeAIHand& realA = *s.m_pbhHands[grader.m_roleA];
  const BridgeAIHand& realB = *s.m_pbhHands[grader.m_roleB];
  PlayedCard cards[52];
  const int count = CardSequence(real, cards);
  const int count13 = slot.m_nTrialCount;
  const int nUse = slot.m_nTrialsToUse;
  int* grades = slot.m_nTrialPlausibilities;
  int32_t* row13 = slot.m_nCompletedTrialTricksWon[Slot::CHOSEN_ROW];

  // Kept trials follow the real play and are checked against it.
  int usable = 0;
  if (slot.m_bValid) {
    const int since = CardsPlayed(slot.m_bpLastPlay);
    for (int e = 0; e < count13; ++e) {
      if (grades[e] == Player::ILLEGAL) continue;
      if (!FollowRealPlay(slot.m_bhHandsA[e], realA, s.m_bKnownVoid[grader.m_roleA]) ||
          !FollowRealPlay(slot.m_bhHandsB[e], realB, s.m_bKnownVoid[grader.m_roleB])) {
        grades[e] = Player::ILLEGAL;
        continue;
      }
      const bool recheck = row13[e] == -1 || !MatchesPrediction(slot, e, real);
      if (recheck) {
        row13[e] = -1;
        BridgeAIPlay replay = grader.StartReplay(slot.m_bhHandsA[e], slot.m_bhHandsB[e]);
        for (int n = 0; n < since && n < count; ++n) replay.PlayCard(cards[n].card);
        grades[e] = grader.GradeCards(replay, cards, since, count, grades[e], Player::ILLEGAL);
      }
      if (grades[e] != Player::ILLEGAL) ++usable;
    }
  }

  // Fresh deals for a new slot, or in place of the unusable ones.
  const bool needNew = !slot.m_bValid || usable < 4 * nUse;
  slot.m_nDealtLastDecision = 0;
  if (needNew) {
    for (int e = 0; e < count13; ++e) {
      if (slot.m_bValid && grades[e] != Player::ILLEGAL) continue;
      row13[e] = -1;
      BridgeAIHandWithVoids& a = slot.m_bhHandsA[e];
      BridgeAIHandWithVoids& b = slot.m_bhHandsB[e];
      a = BridgeAIHandWithVoids(realA);
      b = BridgeAIHandWithVoids(realB);
      for (int suit = 0; suit < 4; ++suit) {
        a.SetVoid(Player::GetSuitFromCode(suit), s.m_bKnownVoid[grader.m_roleA][suit]);
        b.SetVoid(Player::GetSuitFromCode(suit), s.m_bKnownVoid[grader.m_roleB][suit]);
      }
      a.RedealUnplayedCards(b);
      grades[e] = grader.GradeFresh(a, b, cards, count);
      PLAYER_CHECK_AS(grades[e] != Player::ILLEGAL, "GetCache().m_nTrialPlausibilities[nTemp] != ILLEGAL");
      ++slot.m_nDealtLastDecision;
    }
  }

  // No usable trial holds a card of a suit its hand has shown out of.
  bool voidsKept = true;
  for (int e = 0; e < count13; ++e) {
    if (grades[e] == Player::ILLEGAL) continue;
    for (int suit = 0; suit < 4; ++suit) {
      const BridgeAICard::Suit& bcs = Player::GetSuitFromCode(suit);
      if (s.m_bKnownVoid[grader.m_roleA][suit] && slot.m_bhHandsA[e].CountUnplayedCardsInSuit(bcs) > 0)
        voidsKept = false;
      if (s.m_bKnownVoid[grader.m_roleB][suit] && slot.m_bhHandsB[e].CountUnplayedCardsInSuit(bcs) > 0)
        voidsKept = false;
    }
  }
  PLAYER_CHECK_AS(voidsKept, "AssertCorrectVoidTrials(bpaips)");

  // The trial order: the best grades first, one walk over the trials per
  // grade, so it ends even with fewer usable trials than it wants.
  slot.m_nTrialOrderCount = 0;
  for (int nCurrentPlausibility = Player::CORRECT;
       nCurrentPlausibility >= Player::INCORRECT && slot.m_nTrialOrderCount < nUse; --nCurrentPlausibility)
    for (int e = 0; e < count13 && slot.m_nTrialOrderCount < nUse; ++e)
      if (grades[e] == nCurrentPlausibility) slot.m_nTrialOrder[slot.m_nTrialOrderCount++] = e;
}

}  // namespace

void BridgeAIPlayer::AddTrialScores(BridgeAIPlaySituation& bpaips) const {
  BridgeAIPlaySituation& s = bpaips;
  Slot& slot = BridgeAITrialCache::GetCache(SlotOfRole(s.m_nOwnHand), TrialCount(), TrialsToUse());
  PrepareTrials(*this, s, slot);
  const int N = slot.m_nTrialOrderCount;
  if (N == 0) return;
  const int bestGrade = slot.m_nTrialPlausibilities[slot.m_nTrialOrder[0]];
  const TrialGrader grader(*this, s);
  const BridgeAISeat& seatA = *grader.m_seatA;
  const BridgeAISeat& seatB = *grader.m_seatB;
  const BridgeAISeat& leader = SeatOfRole(s, LEFT_DEFENDER);
  const bool declarerSide = s.m_nOwnHand == DECLARER || s.m_nOwnHand == DUMMY;
  int32_t* row13 = slot.m_nCompletedTrialTricksWon[BridgeAITrialSlot::CHOSEN_ROW];

  for (int r = 0; r < s.m_nTestPlaySize; ++r) {
    const BridgeAICard card = s.m_pbhHands[s.m_nOwnHand]->GetUnplayedCard(s.m_nTestPlays[r] + 1);
    double sum = 0;
    for (int n = 0; n < N; ++n) {
      const int e = slot.m_nTrialOrder[n];
      const double w = BridgeAITrialCache::TrialWeight(slot.m_nTrialPlausibilities[e], bestGrade);
      PLAYER_CHECK_AS(row13[e] >= -1, "GetCache().m_nCompletedTrialTricksWon[13][nTrialIndexToUse] >= -1");
      PLAYER_CHECK_AS(row13[e] <= 13, "GetCache().m_nCompletedTrialTricksWon[13][nTrialIndexToUse] <= 13");
      // A kept trial's predicted play-out tells what follows one card only,
      // the one this hand played in it; every other test play is played out.
      int tricks;
      if (row13[e] == -1 || !PredictsCard(slot, e, *s.m_pbpPlay, card)) {
        BridgeAIPlay& trial = slot.m_bpTestPlayOuts[r][n];
        if (s.m_pbpPlay->GetStatus() == BridgeAIPlay::PLAYING) {
          trial = *s.m_pbpPlay;
          trial.ReplaceHands(seatA, slot.m_bhHandsA[e], seatB, slot.m_bhHandsB[e]);
        } else {
          trial = grader.StartReplay(slot.m_bhHandsA[e], slot.m_bhHandsB[e]);
        }
        trial.PlayCard(card);
        while (!trial.IsFinished()) trial.PlayCard(GetTrialPlay(trial, s));
        PLAYER_CHECK_AS(trial.IsFinished(), "bpTrialPlay.IsPlayFinished()");
        tricks = trial.CountTricksWon(leader.GetLeftHandOpponent()) + trial.CountTricksWon(leader.GetRightHandOpponent());
      } else {
        tricks = row13[e];
        slot.m_bpTestPlayOuts[r][n] = slot.m_bpChosenPlayOut[e];
      }
      slot.m_nCompletedTrialTricksWon[r][e] = tricks;
      sum += BridgeAITrialCache::TrialScore(declarerSide, tricks, s.m_nContractTricks, N, w);
    }
    s.m_dTestPlayScores[r] += sum;
  }
}
