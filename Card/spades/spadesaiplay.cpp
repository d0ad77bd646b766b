// The computer's card: the winners it plans to take, the goal of the trick,
// and the ordinary leads, follows, ruffs and discards. The strategies walk my
// hand by its slots and rely on its order: clubs to spades, ranks rising,
// empty slots last.
#include <algorithm>

#include "Card/spades/spadesai.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

namespace {

const char* const kGoalNames[] = {"avoid", "take", "make nil", "cover nil", "set nil"};

}  // namespace

const char* GetSpadesGoalName(int goal) { return goal >= 0 && goal <= SPADES_G_SET_NIL ? kGoalNames[goal] : "none"; }

CardCode SpadesAI::FirstLegalCard() {
  for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot)
    if (hand[slot] != EMPTY_CARD && m_rState.IsLegalPlay(me, hand[slot], nullptr, true)) return hand[slot];
  return EMPTY_CARD;
}

bool SpadesAI::IsHandInOrder() const {
  for (int slot = 1; slot < SPADES_HAND_SIZE; ++slot) {
    const CardCode before = hand[slot - 1], card = hand[slot];
    if (card == EMPTY_CARD) continue;
    if (before == EMPTY_CARD) return false;
    if (GetSuit(before) > GetSuit(card) || (GetSuit(before) == GetSuit(card) && GetRank(before) >= GetRank(card)))
      return false;
  }
  return true;
}

CardCode SpadesAI::GetPlay(int seat, int skillPassed) {
  Init(seat, skillPassed);
  const CardCode card = ChoosePlay();
  if (card != EMPTY_CARD && m_rState.IsLegalPlay(me, card, nullptr, true)) return card;
  Assert("false", __FILE__, __LINE__);
  Reason("the first legal card");
  const CardCode legal = FirstLegalCard();
  if (legal == EMPTY_CARD) Assert("false", __FILE__, __LINE__);
  return legal;
}

CardCode SpadesAI::ChoosePlay() {
#ifndef NDEBUG
  if (!IsHandInOrder()) Assert("the hand in suit and rank order", __FILE__, __LINE__);
#endif
  lastGoal = -1;
  int legalCount = 0;
  CardCode onlyLegal = EMPTY_CARD;
  for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot)
    if (hand[slot] != EMPTY_CARD && m_rState.IsLegalPlay(me, hand[slot], nullptr, true)) {
      ++legalCount;
      onlyLegal = hand[slot];
    }
  if (legalCount == 1) {
    Reason("the only legal card");
    return onlyLegal;
  }
  const int sure = PlanWinners();
  decisionFlag = 0;
  const int goal = ChooseGoal(sure);
  lastGoal = goal;
  const bool leading = m_rState.GetLeader() == me;
  CardCode card = EMPTY_CARD;
  switch (goal) {
    case SPADES_G_MAKE_NIL:
      Reason(leading ? "my nil: lead" : "my nil: follow");
      card = leading ? LeadForMyNil() : FollowForMyNil();
      break;
    case SPADES_G_COVER_NIL:
      card = leading ? LeadToCoverNil() : FollowToCoverNil();
      break;
    case SPADES_G_SET_NIL:
      // Its ratings put every legal card above the others; GetPlay checks.
      return leading ? LeadAgainstNil() : FollowAgainstNil();
    default:
      if (leading) {
        card = LeadCard(goal);
      } else if (m_rState.GetPlayerCardPlayed(m_rState.GetLeader()) == EMPTY_CARD || leadSuit == 0) {
        Assert("spadesState->GetPlayerCardPlayed(spadesState->GetLeader()) != EMPTY_CARD", __FILE__, __LINE__);
      } else {
        card = suitCount[leadSuit] == 0 ? PlayWhenVoid(goal, sure) : FollowSuit(goal);
      }
      break;
  }
  if (card != EMPTY_CARD && m_rState.IsLegalPlay(me, card, nullptr, true)) return card;
  // The partner-nil strategies may find nothing to say; the others always
  // should.
  if (goal != SPADES_G_COVER_NIL) Assert("(goal == SPADES_G_COVER_NIL)", __FILE__, __LINE__);
  Reason("the first legal card");
  card = FirstLegalCard();
  if (card == EMPTY_CARD) Assert("false", __FILE__, __LINE__);
  return card;
}

// --- Planning -------------------------------------------------------------------------

int SpadesAI::PlanWinners() {
  std::fill(std::begin(playWeights), std::end(playWeights), 0);
  int sure = 0, pending = 0;
  for (int rank = ACEHIGH; rank >= TWO; --rank) {
    if (!Beginner() && m_rState.WasCardPlayed(rank, SPADES)) continue;
    if (IHaveRank(rank, SPADES)) {
      if (pending > 0) {
        --pending;
      } else {
        playWeights[FindMyCard(rank, SPADES)] = 2;
        ++sure;
      }
    } else {
      ++pending;
    }
  }
  for (int slot = 0; slot < SPADES_HAND_SIZE && hand[slot] != EMPTY_CARD && playWeights[slot] != 2; ++slot)
    RateWinner(slot, GetRank(hand[slot]), GetSuit(hand[slot]));
  int need = myBid - (myTricks + sure);
  for (int value = 100; value >= 10 && need > 0; --value)
    for (int slot = SPADES_HAND_SIZE - 1; slot >= 0 && need > 0; --slot)
      if (playWeights[slot] == value) {
        playWeights[slot] = 1;
        --need;
      }
  for (int32_t& weight : playWeights)
    if (weight > 2) weight = 0;
  return sure;
}

void SpadesAI::RateWinner(int slot, int rank, int suit) {
  if (slot < 0 || slot >= SPADES_HAND_SIZE) return;
  int value;
  if (suit == SPADES) {
    value = suitCount[SPADES] < 6 ? 10 : rank + 50;
  } else {
    const int place = GetLiveRank(MakeCard(rank, suit));
    int base = 100;
    if (HoldAllRemaining(suit) || IsPlayerVoid(opponent1, suit) || IsPlayerVoid(opponent2, suit)) base = 60;
    else if (IsPlayerVoid(partner, suit)) base = 80;
    value = base - 10 * place;
    int played = m_rState.CountCardsPlayed(suit);
    if (Beginner()) played += 3 - static_cast<int>(m_rRandom.Range(7));
    else if (Intermediate()) played += 1 - static_cast<int>(m_rRandom.Range(3));
    played = std::clamp(played, 1, SPADES_HAND_SIZE);
    if (played > 6) value -= 5 * (played - 6);
    const int n = suitCount[suit];
    if (n > 5) value -= 5 * (n - 5);
    if (n < place - 1) value -= 30;
  }
  playWeights[slot] = std::max(value, 10);
}

// --- The goal -------------------------------------------------------------------------

bool SpadesAI::IsNilLive(int seat) const { return IsNilBidder(seat) && !IsNilBroken(seat); }

int SpadesAI::HighestSuitExamined() const { return m_rState.AreSpadesBroken(false) ? SPADES : HEARTS; }

int SpadesAI::ChooseGoal(int sure) {
  if (IsNilBidder(me)) {
    if (IsNilLive(me) && !IsMyNthHighestMthLive(1, 1, SPADES)) return SPADES_G_MAKE_NIL;
    if (IsNilLive(partner)) return SPADES_G_COVER_NIL;
    return ChooseTakeOrAvoid(sure);
  }
  const int last = HighestSuitExamined();
  const int opponents[] = {opponent1, opponent2};
  const bool opponentNil = IsNilLive(opponent1) || IsNilLive(opponent2);
  if (MoreAdvanced() && opponentNil)
    for (int opponent : opponents)
      if (m_rState.IsBlind(opponent) && IsNilLive(opponent))
        for (int suit = CLUBS; suit <= last; ++suit)
          if (!IsNilSafeInSuit(opponent, suit)) return SPADES_G_SET_NIL;
  if (IsNilLive(partner)) return SPADES_G_COVER_NIL;
  const int theirTricks = opponent1Tricks + opponent2Tricks;
  if (MoreAdvanced() && opponentNil) {
    if (HaveWeMadeOurBid() && HaveTheyMadeTheirBid()) return SPADES_G_SET_NIL;
    if (SPADES_NUM_TRICKS - theirTricks < ourBid) return SPADES_G_SET_NIL;
    if (totalBid < 12 || ourBid < 8 || m_rState.GetTrickNumber() < 4)
      for (int opponent : opponents)
        if (IsNilLive(opponent))
          for (int suit = CLUBS; suit <= last; ++suit)
            if (!IsNilProbablySafeInSuit(opponent, suit)) return SPADES_G_SET_NIL;
  }
  if (totalBid < 12)
    return SPADES_NUM_TRICKS - theirTricks < ourBid ? SPADES_G_AVOID_TRICKS : ChooseTakeOrAvoid(sure);
  return HaveTheyMadeTheirBid() ? ChooseTakeOrAvoid(sure) : SPADES_G_TAKE_TRICKS;
}

int SpadesAI::ChooseTakeOrAvoid(int sure) {
  const int trick = m_rState.GetTrickNumber();
  const int left = 14 - trick;
  const int surplus = partnerBid != 0 && partnerTricks > partnerBid ? partnerTricks - partnerBid : 0;
  bool take = myTricks + sure + surplus < myBid;
  const int theirNeed = opponent1Bid + opponent2Bid - opponent1Tricks - opponent2Tricks;
  const bool theyMade =
      theirNeed < 1 && !((opponent1Bid == 0 && opponent1Tricks > 0) || (opponent2Bid == 0 && opponent2Tricks > 0));
  const bool theyCanMake = theyMade || theirNeed <= left;
  const int ourNeed = myBid + partnerBid - myTricks - partnerTricks;
  const bool weMade = ourNeed < 1 && !((myBid == 0 && myTricks > 0) || (partnerBid == 0 && partnerTricks > 0));
  const bool weCanMake = weMade || ourNeed <= left;
  if (!Beginner()) {
    if (theyMade && !weCanMake) take = false;
    if (AreOpponentsAboutToWin(theyMade, theyCanMake, weMade, weCanMake)) {
      if (theyMade && theirBags + left >= 10) take = false;
      if (!theyMade && theirNeed > left / 2) take = true;
    }
    const bool partnerWinning = partnerPlay != EMPTY_CARD && GetTrickWinnerSoFar() == partner;
    if (!take && weCanMake && partnerTricks < partnerBid && !partnerWinning && ourNeed >= 13 - trick) {
      take = true;
      decisionFlag = 1;
    }
    if (take && (partnerTricks < partnerBid || (trick > 6 && myTricks + sure < myBid && partnerBid != 0)) &&
        partnerWinning &&
        (opponent1Play != EMPTY_CARD || (GetSuit(partnerPlay) == SPADES && GetRank(partnerPlay) > SIX) ||
         (GetSuit(partnerPlay) == SPADES && trick > 10) || GetLiveRank(partnerPlay) < 3)) {
      take = false;
      decisionFlag = 1;
    }
    if (!take && trick > 7 && myBid + partnerBid != myTricks + partnerTricks && GetTrickWinnerSoFar() == partner &&
        ourNeed <= sure)
      take = true;
    if (take && leader != me && partnerPlay == EMPTY_CARD && opponent2Play != EMPTY_CARD) {
      const int suit = GetSuit(opponent2Play);
      if (suitCount[suit] == 0 && !IsPlayerVoid(opponent1, suit) && opponent1Bid == 0 && opponent1Tricks == 0) {
        take = false;
        decisionFlag = 1;
      }
    }
    if (leader == me && ourNeed >= 13 - trick) take = true;
  }
  if (myBid == 0 && myTricks == 0 && take) {
    take = false;
    decisionFlag = 0;
  }
  return take ? SPADES_G_TAKE_TRICKS : SPADES_G_AVOID_TRICKS;
}

bool SpadesAI::AreOpponentsAboutToWin(bool theyMade, bool theyCanMake, bool weMade, bool weCanMake) {
  int theirs = theirScore, ours = ourScore;
  if (theyMade || theyCanMake)
    theirs += GetBidValue(opponent1Bid, m_rState.IsBlind(opponent1)) + GetBidValue(opponent2Bid, m_rState.IsBlind(opponent2));
  if (weMade || weCanMake) ours += GetBidValue(myBid, m_rState.IsBlind(me)) + GetBidValue(partnerBid, m_rState.IsBlind(partner));
  return theirs > SpadesSettings::GetWinningScore(m_rHooks) && ours < theirs;
}

bool SpadesAI::IsNilSafeInSuit(int nilSeat, int suit) {
  if (!IsNilBidder(nilSeat) || nilSeat == me) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  return GetNilCeiling(nilSeat, me, suit) < 3;
}

bool SpadesAI::IsNilProbablySafeInSuit(int nilSeat, int suit) {
  if (IsNilSafeInSuit(nilSeat, suit)) return true;
  const int ceiling = GetNilCeiling(nilSeat, me, suit);
  if (ceiling < 3) return true;
  const int fromBottom = GetLiveRankFromBottom(MakeCard(ceiling, suit), true);
  if (fromBottom == 1) return true;
  if (fromBottom != 2 && fromBottom != 3) return false;
  const int unplayed = CountUnplayedOfSuit(suit);
  return (fromBottom == 2 && unplayed > 3) || (fromBottom == 3 && unplayed > 7);
}

// --- The table -----------------------------------------------------------------------------

bool SpadesAI::BeatsTable(CardCode card, int suitLed) const {
  for (CardCode played : {opponent1Play, partnerPlay, opponent2Play})
    if (played != EMPTY_CARD && CardBeatsWithTrump(played, card, suitLed, SPADES)) return false;
  return true;
}

bool SpadesAI::LeavesNilOpponentWinning(CardCode card) const {
  if (opponent1Play == EMPTY_CARD || opponent2Play == EMPTY_CARD) return false;
  // On a copy of the table: the state stays untouched.
  CardCode cards[SPADES_NUM_PLAYERS];
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) cards[s] = m_rState.GetPlayerCardPlayed(s);
  cards[me] = card;
  const int winner = m_rState.GetTrickWinner(leader, cards);
  return (winner == opponent1 && opponent1Bid == 0 && opponent1Tricks == 0) ||
         (winner == opponent2 && opponent2Bid == 0 && opponent2Tricks == 0);
}

bool SpadesAI::IsTrickTrumped(int suitLed, bool lookAhead) {
  if (suitLed == SPADES) return false;
  for (CardCode played : {opponent1Play, opponent2Play, partnerPlay})
    if (played != EMPTY_CARD && GetSuit(played) == SPADES) return true;
  if (lookAhead && !Beginner()) {
    if (opponent2Play == EMPTY_CARD) Assert("opponent2Play != EMPTY_CARD", __FILE__, __LINE__);
    return WillSeatRuff(opponent1, suitLed) || WillSeatRuff(partner, suitLed);
  }
  return false;
}

bool SpadesAI::WillSeatRuff(int seat, int suitLed) {
  const CardCode played = m_rState.GetPlayerCardPlayed(seat);
  if (played != EMPTY_CARD) return GetSuit(played) == SPADES;
  if (IsPlayerVoid(seat, SPADES) || HoldAllRemaining(SPADES)) return false;
  return m_rState.GetTricksTaken(seat) < m_rState.GetBid(seat) &&
         suitCount[SPADES] + m_rState.CountCardsPlayed(SPADES) < 11 &&
         (IsPlayerVoid(seat, suitLed) || HoldAllRemaining(suitLed));
}

int SpadesAI::ShortestSideSuit() const {
  int shortest = CLUBS;
  for (int suit = DIAMONDS; suit <= HEARTS; ++suit)
    if (suitCount[suit] < suitCount[shortest]) shortest = suit;
  return shortest;
}

// --- Leading ---------------------------------------------------------------------------------

CardCode SpadesAI::LeadCard(int goal) {
  const bool broken = m_rState.AreSpadesBroken(false);
  if (goal == SPADES_G_TAKE_TRICKS) {
    Reason("take: lead my boss card");
    for (int slot = SPADES_HAND_SIZE - 1; slot >= 0; --slot) {
      const CardCode card = hand[slot];
      if (card != EMPTY_CARD && GetSuit(card) != SPADES && playWeights[slot] == 1 && GetLiveRank(card) == 1)
        return card;
    }
    Reason("take: lead from a short suit to ruff");
    int shortSuit = 0;
    for (int suit = CLUBS; suit <= HEARTS; ++suit)
      if (suitCount[suit] == 1) shortSuit = suit;
    for (int suit = CLUBS; suit <= HEARTS && !shortSuit; ++suit)
      if (suitCount[suit] == 2) shortSuit = suit;
    if (shortSuit) {
      const CardCode card = GetMyLowestCardOfSuit(shortSuit);
      if (card != EMPTY_CARD) return card;
      Assert("false", __FILE__, __LINE__);
    }
    Reason("take: lead under a planned winner");
    int remembered = 0;
    for (int slot = SPADES_HAND_SIZE - 1; slot >= 0; --slot) {
      const CardCode card = hand[slot];
      if (card == EMPTY_CARD) continue;
      if (playWeights[slot] == 1) {
        remembered = GetSuit(card);
        continue;
      }
      if (GetSuit(card) == remembered && (broken || GetSuit(card) != SPADES)) return card;
    }
    if (Advanced() && broken) {
      Reason("take: lead a low spade");
      for (int slot = SPADES_HAND_SIZE - 1; slot >= 0; --slot)
        if (hand[slot] != EMPTY_CARD && GetSuit(hand[slot]) == SPADES && GetRank(hand[slot]) < TEN) return hand[slot];
    }
    if (!Beginner()) {
      Reason("take: lead a loser of my shortest side suit");
      const int shortest = ShortestSideSuit();
      for (int slot = SPADES_HAND_SIZE - 1; slot >= 0; --slot)
        if (hand[slot] != EMPTY_CARD && playWeights[slot] == 0 && GetSuit(hand[slot]) == shortest) return hand[slot];
    }
    Reason("take: lead a loser");
    for (int slot = SPADES_HAND_SIZE - 1; slot >= 0; --slot)
      if (hand[slot] != EMPTY_CARD && playWeights[slot] == 0 && (GetSuit(hand[slot]) != SPADES || broken))
        return hand[slot];
    Reason("take: lead my first card");
    return hand[0];
  }

  if (myBid == 0 && m_rState.GetTrickNumber() == 1) {
    Reason("avoid: lead my lowest side card");
    CardCode best = EMPTY_CARD;
    for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot) {
      const CardCode card = hand[slot];
      if (card == EMPTY_CARD || GetSuit(card) == SPADES) continue;
      if (best == EMPTY_CARD || GetRank(card) < GetRank(best) ||
          (GetRank(card) == GetRank(best) && suitCount[GetSuit(card)] < suitCount[GetSuit(best)]))
        best = card;
    }
    if (best != EMPTY_CARD) return best;
    Assert("false", __FILE__, __LINE__);
  }
  if (partnerTricks < partnerBid && !IsPlayerVoid(partner, SPADES)) {
    Reason("avoid: lead for partner to ruff");
    for (int slot = SPADES_HAND_SIZE - 1; slot >= 0; --slot) {
      const CardCode card = hand[slot];
      if (card != EMPTY_CARD && GetSuit(card) != SPADES &&
          (IsPlayerVoid(partner, GetSuit(card)) || HoldAllRemaining(GetSuit(card))))
        return card;
    }
  }
  if (!Beginner() && partnerTricks >= partnerBid && opponent1Tricks >= opponent1Bid &&
      opponent2Tricks >= opponent2Bid) {
    Reason("avoid: lead a suit the opponents follow");
    for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot) {
      const CardCode card = hand[slot];
      if (card != EMPTY_CARD && (!IsPlayerVoid(opponent1, GetSuit(card)) || !IsPlayerVoid(opponent2, GetSuit(card))))
        return card;
    }
  }
  if (!Beginner()) {
    Reason("avoid: lead a loser of my shortest side suit");
    const int shortest = ShortestSideSuit();
    for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot)
      if (hand[slot] != EMPTY_CARD && playWeights[slot] == 0 && GetSuit(hand[slot]) == shortest) return hand[slot];
  }
  Reason("avoid: lead a side loser");
  for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot)
    if (hand[slot] != EMPTY_CARD && playWeights[slot] == 0 && GetSuit(hand[slot]) != SPADES) return hand[slot];
  Reason("avoid: lead my first card");
  return hand[0];
}

// --- Following ------------------------------------------------------------------------------

CardCode SpadesAI::FollowSuit(int goal) {
  int start = -1, end = -1;
  for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot)
    if (hand[slot] != EMPTY_CARD && GetSuit(hand[slot]) == leadSuit) {
      if (start == -1) start = slot;
      end = slot;
    }
  if (start == -1) {
    Assert("start >= 0", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  Reason("follow: keep the nil bidder winning");
  for (int slot = end; slot >= start; --slot)
    if (LeavesNilOpponentWinning(hand[slot])) return hand[slot];
  if (goal == SPADES_G_TAKE_TRICKS) {
    if (!IsTrickTrumped(leadSuit, true)) {
      Reason("take: follow with my boss card");
      if (GetLiveRank(hand[end]) == 1) return hand[end];
      Reason("take: follow with the highest card that beats the table");
      for (int slot = end; slot >= start; --slot)
        if (BeatsTable(hand[slot], leadSuit)) return hand[slot];
    }
    Reason("take: follow with a loser");
    for (int slot = start; slot <= end; ++slot)
      if (playWeights[slot] == 0) return hand[slot];
    Reason("take: follow low");
    return hand[start];
  }
  if (IsTrickTrumped(leadSuit, false)) {
    Reason("avoid: the trick is ruffed, shed");
    return decisionFlag ? hand[start] : hand[end];
  }
  Reason("avoid: follow under the table");
  if (!decisionFlag) {
    for (int slot = end; slot >= start; --slot)
      if (!BeatsTable(hand[slot], leadSuit)) return hand[slot];
  } else {
    for (int slot = start; slot <= end; ++slot)
      if (!BeatsTable(hand[slot], leadSuit)) return hand[slot];
  }
  Reason("avoid: every card wins");
  if (leader == opponent1) return decisionFlag ? hand[end] : hand[start];
  return hand[start];
}

CardCode SpadesAI::PlayWhenVoid(int goal, int sure) {
  const int ourNeed = myBid + partnerBid - myTricks - sure - partnerTricks;
  for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot)
    if (hand[slot] != EMPTY_CARD && LeavesNilOpponentWinning(hand[slot])) goal = SPADES_G_AVOID_TRICKS;
  CardCode highCard = EMPTY_CARD, highLoser = EMPTY_CARD, highSpade = EMPTY_CARD;
  for (int slot = 0; slot < SPADES_HAND_SIZE && hand[slot] != EMPTY_CARD; ++slot) {
    const CardCode card = hand[slot];
    if (highCard == EMPTY_CARD || GetRank(card) > GetRank(highCard)) highCard = card;
    if (!BeatsTable(card, leadSuit) && (highLoser == EMPTY_CARD || GetRank(card) > GetRank(highLoser)))
      highLoser = card;
    if (GetSuit(card) == SPADES) highSpade = card;
  }
  auto isSpade = [&](int slot) { return hand[slot] != EMPTY_CARD && GetSuit(hand[slot]) == SPADES; };
  if (goal == SPADES_G_TAKE_TRICKS) {
    if (suitCount[SPADES] <= (SPADES_HAND_SIZE - m_rState.CountCardsPlayed(SPADES)) / 2) {
      Reason("take: the cheapest ruff");
      for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot)
        if (isSpade(slot) && BeatsTable(hand[slot], leadSuit)) return hand[slot];
    }
    Reason("take: ruff high");
    for (int slot = SPADES_HAND_SIZE - 1; slot >= 0; --slot)
      if (isSpade(slot) && BeatsTable(hand[slot], leadSuit)) return hand[slot];
    if (ourNeed < 1 || (totalBid < 10 && m_rState.GetTrickNumber() < 10 && ourNeed < 3)) {
      Reason("take: shed a spare spade");
      for (int slot = SPADES_HAND_SIZE - 1; slot >= 0; --slot)
        if (isSpade(slot) && playWeights[slot] == 0 && !BeatsTable(hand[slot], leadSuit)) return hand[slot];
    }
    Reason("take: discard from my shortest side suit");
    const int shortest = ShortestSideSuit();
    for (int slot = SPADES_HAND_SIZE - 1; slot >= 0; --slot)
      if (hand[slot] != EMPTY_CARD && playWeights[slot] == 0 && GetSuit(hand[slot]) == shortest) return hand[slot];
    Reason("take: discard a loser");
    for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot)
      if (hand[slot] != EMPTY_CARD && playWeights[slot] == 0) return hand[slot];
    Reason("take: discard my first card");
    return hand[0];
  }
  if (decisionFlag) {
    Reason("avoid: discard a low loser");
    for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot)
      if (hand[slot] != EMPTY_CARD && playWeights[slot] == 0 && !BeatsTable(hand[slot], leadSuit)) return hand[slot];
  }
  Reason("avoid: shed a high spade under the table");
  for (int slot = SPADES_HAND_SIZE - 1; slot >= 0; --slot)
    if (isSpade(slot) && GetRank(hand[slot]) >= TEN && !BeatsTable(hand[slot], leadSuit)) return hand[slot];
  Reason("avoid: shed a planned winner under the table");
  for (int slot = SPADES_HAND_SIZE - 1; slot >= 0; --slot)
    if (hand[slot] != EMPTY_CARD && playWeights[slot] == 1 && !BeatsTable(hand[slot], leadSuit)) return hand[slot];
  Reason("avoid: shed a spade under the table");
  for (int slot = SPADES_HAND_SIZE - 1; slot >= 0; --slot)
    if (isSpade(slot) && !BeatsTable(hand[slot], leadSuit)) return hand[slot];
  Reason("avoid: shed my highest loser");
  if (highLoser != EMPTY_CARD) return highLoser;
  if (highSpade != EMPTY_CARD) return highSpade;
  if (highCard == EMPTY_CARD) Assert("highCard != EMPTY_CARD", __FILE__, __LINE__);
  return highCard;
}
