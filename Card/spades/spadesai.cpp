// The computer player's snapshot and the questions its bidding and card play
// ask of the table: my hand, the unplayed cards, the trick on the table, the
// history of the hand, and the bids, tricks and scores.
#include "Card/spades/spadesai.h"

#include <algorithm>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

namespace {

bool IsSeat(int seat) { return seat >= 0 && seat < SPADES_NUM_PLAYERS; }
// A nil (0) and a bid not yet made (-1) both add nothing to a side's total, so bids of 4 and -1
// sum to 4, not 3.
int BidCount(int bid) { return bid > 0 ? bid : 0; }

}  // namespace

// --- SpadesBidThoughts -----------------------------------------------------------

void SpadesBidThoughts::Clear() {
  for (auto& group : winnerGroups) ClearCards(group, SPADES_HAND_SIZE);
  for (int32_t& value : groupValues) value = 0;
  spadeExtra = 0;
}

// A group counts as free when it holds no cards, whatever its value, so the groups fill from the
// front in the order the bid found them.
void SpadesBidThoughts::AddWinnerGroup(int value, CardCode buffer[SPADES_HAND_SIZE], Random& random) {
  int group = 0;
  while (group < GROUPS && CountHandCards(winnerGroups[group]) > 0) ++group;
  if (group == GROUPS) {
    Assert("false", __FILE__, __LINE__);
    group = static_cast<int>(random.Range(GROUPS));
  }
  CopyCards(winnerGroups[group], buffer, SPADES_HAND_SIZE);
  groupValues[group] = value;
  ClearCards(buffer, SPADES_HAND_SIZE);
}

// Adds the value of each group that holds at least one spade to the extra. With an extra of 50, a
// spade group of 100 and a heart group of 70 this gives 150, while GetTotal gives 220.
int SpadesBidThoughts::GetSpadeValue() const {
  int total = spadeExtra;
  for (int g = 0; g < GROUPS; ++g)
    if (CountCardsOfSuit(winnerGroups[g], SPADES_HAND_SIZE, SPADES) > 0) total += groupValues[g];
  return total;
}

int SpadesBidThoughts::GetTotal() const {
  int total = spadeExtra;
  for (int32_t value : groupValues) total += value;
  return total;
}

// The answer is the worth of the whole group, not the card's share of it: two cards in one group
// of 100 both answer 100. A 0 means either that the card is in no group or that its group is worth
// nothing.
int SpadesBidThoughts::GetValueOfCard(CardCode card) const {
  if (card == EMPTY_CARD) return 0;
  for (int g = 0; g < GROUPS; ++g)
    if (HasCardCode(winnerGroups[g], SPADES_HAND_SIZE, card)) return groupValues[g];
  return 0;
}

void SpadesBidThoughts::GetGroupCards(int group, CardCode cards[SPADES_HAND_SIZE]) const {
  if (group < 0 || group >= GROUPS) {
    ClearCards(cards, SPADES_HAND_SIZE);
    return;
  }
  CopyCards(cards, winnerGroups[group], SPADES_HAND_SIZE);
}

int SpadesBidThoughts::GetGroupValue(int group) const { return group >= 0 && group < GROUPS ? groupValues[group] : 0; }

// --- The object and its snapshot -----------------------------------------------------

SpadesAI::SpadesAI(SpadesState& state, SpadesHooks& hooks, Random& random)
    : m_rState(state), m_rHooks(hooks), m_rRandom(random) {
  // Points at a real hand from the start, so the hand queries have something to read before the
  // first Init names a seat.
  hand = m_rState.live.seats[0].hand;
}

SpadesAI::~SpadesAI() {
  for (SpadesBidThoughts*& record : thoughts) {
    delete record;
    record = nullptr;
  }
}

// Replaces all four records with empty ones, which starts a new hand's bidding. The object owns
// them, so a pointer obtained earlier from GetThoughts is dead after this call.
void SpadesAI::CreateBidThoughts() {
  for (SpadesBidThoughts*& record : thoughts) {
    delete record;
    record = new SpadesBidThoughts();
    record->Clear();
  }
}

const SpadesBidThoughts* SpadesAI::GetThoughts(int seat) const { return IsSeat(seat) ? thoughts[seat] : nullptr; }

// The trick number counts from 1 and names the trick in progress, so during trick 5 the answer is
// 4. The clamp keeps loops over Trick(1) to Trick(CompletedTricks()) inside the array before the
// first trick and after the last.
int SpadesAI::CompletedTricks() const {
  const int done = m_rState.GetTrickNumber() - 1;
  return std::clamp(done, 0, SPADES_NUM_TRICKS);
}

// Must run before a decision, because nearly every query reads these fields. The numbers are
// copies that go stale when the table changes, whereas hand points into the live state and follows
// it.
void SpadesAI::Init(int seat, int skillPassed) {
  if (!IsSeat(seat)) {
    Assert("false", __FILE__, __LINE__);
    seat = 0;
  }
  // The four records are made together, so looking at the first is enough. Existing records are
  // kept, because the card play still needs what the seats stored when they bid.
  if (!thoughts[0]) CreateBidThoughts();
  me = seat;
  partner = SpadesState::GetPartner(seat);
  hand = m_rState.live.seats[seat].hand;
  // The count reads the hand pointer, so it has to come after the line that sets it.
  for (int s = CLUBS; s <= SPADES; ++s) suitCount[s] = CountMyCardsOfSuit(s);
  // The first opponent is the seat that plays directly after me, the second the one directly
  // before me; the rules on ruffing depend on this order.
  opponent1 = SpadesState::GetNextSeat(me);
  opponent2 = SpadesState::GetPartner(opponent1);
  ourScore = m_rState.GetScore(me, &ourBags);
  theirScore = m_rState.GetScore(opponent1, &theirBags);
  myBid = m_rState.GetBid(me);
  partnerBid = m_rState.GetBid(partner);
  opponent1Bid = m_rState.GetBid(opponent1);
  opponent2Bid = m_rState.GetBid(opponent2);
  ourBid = BidCount(myBid) + BidCount(partnerBid);
  theirBid = BidCount(opponent1Bid) + BidCount(opponent2Bid);
  totalBid = ourBid + theirBid;
  myTricks = m_rState.GetTricksTaken(me);
  partnerTricks = m_rState.GetTricksTaken(partner);
  opponent1Tricks = m_rState.GetTricksTaken(opponent1);
  opponent2Tricks = m_rState.GetTricksTaken(opponent2);
  partnerPlay = m_rState.GetPlayerCardPlayed(partner);
  opponent1Play = m_rState.GetPlayerCardPlayed(opponent1);
  opponent2Play = m_rState.GetPlayerCardPlayed(opponent2);
  leader = m_rState.GetLeader();
  leadSuit = 0;
  timesLeadSuitLed = 0;
  if (leader != me && m_rState.GetPlayerCardPlayed(leader) != EMPTY_CARD) {
    leadSuit = GetSuit(m_rState.GetPlayerCardPlayed(leader));
    timesLeadSuitLed = CountTimesSuitLed(leadSuit);
  }
  ClearCards(dealtHand, SPADES_HAND_SIZE);
  for (int t = 1; t <= CompletedTricks(); ++t) AddCard(dealtHand, SPADES_HAND_SIZE, Trick(t).cards[me]);
  for (int i = 0; i < SPADES_HAND_SIZE; ++i)
    if (hand[i] != EMPTY_CARD) AddCard(dealtHand, SPADES_HAND_SIZE, hand[i]);
  if (myBid == -1) bidsBefore = totalBid;
  skill = m_rState.IsHumanTeam(seat) ? 3 : skillPassed;
  decisionFlag = 0;
}

// A beginner's value shifts by -2 to 2 half of the time, an intermediate's by -1 to 1 a quarter of
// the time. An expert's passes unchanged and draws nothing from the generator. The result can fall
// below zero, so callers that need a count limit it themselves.
int SpadesAI::Noise(int value) {
  if (Beginner()) {
    if (m_rRandom.Range(2) == 0) value += static_cast<int>(m_rRandom.Range(5)) - 2;
  } else if (Intermediate()) {
    if (m_rRandom.Range(4) == 0) value += static_cast<int>(m_rRandom.Range(3)) - 1;
  }
  return value;
}

// A beginner gets a coin's answer each time, an intermediate one time in four. On false the answer
// is left untouched and the caller has to work it out.
bool SpadesAI::RandomAnswer(bool& answer) {
  if (Beginner() || (Intermediate() && m_rRandom.Range(4) == 0)) {
    answer = m_rRandom.Range(2) != 0;
    return true;
  }
  return false;
}

// --- My hand -----------------------------------------------------------------------

int SpadesAI::CountMyCardsInRange(int suit, int low, int high) const {
  return CountCardsInRange(hand, SPADES_HAND_SIZE, suit, low, high);
}

bool SpadesAI::IHaveCard(CardCode card) const { return card != EMPTY_CARD && HasCardCode(hand, SPADES_HAND_SIZE, card); }
bool SpadesAI::IHaveRank(int rank, int suit) const { return HasCard(hand, SPADES_HAND_SIZE, rank, suit); }
int SpadesAI::FindMyCard(int rank, int suit) const { return FindCard(hand, SPADES_HAND_SIZE, rank, suit); }

CardCode SpadesAI::GetNthHighestCardOfSuitIn(int n, int suit, int count, const CardCode* cards) {
  // Rank 0 means that the cards hold fewer than n of the suit.
  const int rank = GetNthHighestRankOfSuit(n, cards, count, suit);
  return rank ? MakeCard(rank, suit) : EMPTY_CARD;
}

CardCode SpadesAI::GetNthLowestCardOfSuitIn(int n, int suit, int count, const CardCode* cards) {
  const int rank = GetNthLowestRankOfSuit(n, cards, count, suit);
  return rank ? MakeCard(rank, suit) : EMPTY_CARD;
}

CardCode SpadesAI::GetMyNthHighestCardOfSuit(int n, int suit) const {
  return GetNthHighestCardOfSuitIn(n, suit, SPADES_HAND_SIZE, hand);
}

CardCode SpadesAI::GetMyNthLowestCardOfSuit(int n, int suit) const {
  return GetNthLowestCardOfSuitIn(n, suit, SPADES_HAND_SIZE, hand);
}

// Noise can push a small count below zero, hence the lower limit. Two calls may differ for the
// lower tiers.
int SpadesAI::GetMyDealtCountOfSuit(int suit) {
  return std::max(0, Noise(CountCardsOfSuit(dealtHand, SPADES_HAND_SIZE, suit)));
}

// --- The unplayed cards -------------------------------------------------------------

bool SpadesAI::IsOnTable(CardCode card) const {
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s)
    if (m_rState.GetPlayerCardPlayed(s) == card) return true;
  return false;
}

// Unplayed means still in some hand, mine included. The table is checked separately from the
// record of played cards, so a card in the current trick does not count as unplayed.
bool SpadesAI::IsCardUnplayed(CardCode card) const {
  if (card == EMPTY_CARD) return false;
  if (IHaveCard(card)) return true;
  return !m_rState.WasCardPlayed(card) && !IsOnTable(card);
}

CardCode SpadesAI::NthUnplayedCard(int n, int suit, bool fromTop) const {
  if (n <= 0 || n > SPADES_HAND_SIZE) {
    Assert("n > 0 && n <= 13", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  for (int i = 0; i <= ACEHIGH - TWO; ++i) {
    const int rank = fromTop ? ACEHIGH - i : TWO + i;
    // The countdown moves on unplayed cards alone, because the second test is skipped for the
    // others. With the ace gone and n at 2 from the top, the king takes n to 1 and the queen is
    // returned.
    if (IsCardUnplayed(MakeCard(rank, suit)) && --n == 0) return MakeCard(rank, suit);
  }
  return EMPTY_CARD;
}

int SpadesAI::CountUnplayedOfSuit(int suit) {
  int count = 0;
  for (int rank = TWO; rank <= ACEHIGH; ++rank)
    if (IsCardUnplayed(MakeCard(rank, suit))) ++count;
  // Includes my own cards and carries the tier's noise, so below expert it may disagree with the
  // exact walk of NthUnplayedCard.
  return std::clamp(Noise(count), 0, SPADES_HAND_SIZE);
}

// The inverse of NthUnplayedCard: it asks for the first, second and further live cards until one
// matches or the suit runs out.
int SpadesAI::LiveRankFrom(CardCode card, bool fromTop) const {
  if (card != EMPTY_CARD)
    for (int i = 1; i <= SPADES_HAND_SIZE; ++i) {
      const CardCode at = NthUnplayedCard(i, GetSuit(card), fromTop);
      if (at == card) return i;
      if (at == EMPTY_CARD) break;
    }
  return 0;
}

int SpadesAI::GetLiveRankFromTop(CardCode card, bool ignoreAssert) const {
  const int rank = LiveRankFrom(card, true);
  // An expert's lookup of a card that is not live asserts even with ignoreAssert set; the flag
  // silences the lower tiers alone. The caller gets 0 in either case.
  if (rank == 0 && !(ignoreAssert && !Advanced())) Assert("ignoreAssert && !Advanced()", __FILE__, __LINE__);
  return rank;
}

int SpadesAI::GetLiveRankFromBottom(CardCode card, bool ignoreAssert) const {
  const int rank = LiveRankFrom(card, false);
  if (rank == 0 && !(ignoreAssert && !MoreAdvanced())) Assert("ignoreAssert && !MoreAdvanced()", __FILE__, __LINE__);
  return rank;
}

// From the card along the unplayed cards of its suit (upwards, or downwards
// from the top) as long as I hold them: the last card reached.
CardCode SpadesAI::EndOfMyRun(CardCode card, bool upwards) const {
  const int suit = GetSuit(card);
  // Going upwards means counting from the bottom, so that a growing position climbs in rank.
  const bool fromTop = !upwards;
  const int i = LiveRankFrom(card, fromTop);
  if (i == 0) {
    Assert("false", __FILE__, __LINE__);
    return card;
  }
  // Played cards do not break a run, since the steps go over live cards. Holding the jack and king
  // with the queen gone, the run upwards from the jack ends at the king; a live queen in another
  // hand would stop it at the jack.
  for (int j = i + 1; j <= SPADES_HAND_SIZE; ++j) {
    const CardCode next = NthUnplayedCard(j, suit, fromTop);
    if (next == EMPTY_CARD || !IHaveCard(next)) break;
    card = next;
  }
  return card;
}

bool SpadesAI::IsMyNthHighestMthLive(int n, int m, int suit) const {
  const CardCode mine = GetMyNthHighestCardOfSuit(n, suit);
  // Without the first test, two missing cards would both be EMPTY_CARD and count as a match.
  return mine != EMPTY_CARD && mine == GetNthHighestUnplayedCard(m, suit);
}

int SpadesAI::CountOutstandingAbove(int suit, int rank) const {
  int count = 0;
  for (int r = rank + 1; r <= ACEHIGH; ++r)
    if (r >= TWO && IsCardUnplayed(MakeCard(r, suit)) && !IHaveRank(r, suit)) ++count;
  return count;
}

int SpadesAI::CountOutstandingBelow(int suit, int rank) const {
  int count = 0;
  for (int r = TWO; r < rank && r <= ACEHIGH; ++r)
    if (IsCardUnplayed(MakeCard(r, suit)) && !IHaveRank(r, suit)) ++count;
  return count;
}

// Starts at 1 and adds one for each higher rank not recorded as played, so a king is 1 once the
// ace has gone. A beginner's answer is off by up to 3, an intermediate's by up to 1, both kept
// within 1 to 13.
int SpadesAI::GetLiveRank(CardCode card) {
  int result = 1;
  const int suit = GetSuit(card);
  for (int r = ACEHIGH; r >= TWO; --r) {
    if (r == GetRank(card)) {
      if (Beginner()) result = std::clamp(result + 3 - static_cast<int>(m_rRandom.Range(7)), 1, SPADES_HAND_SIZE);
      else if (Intermediate())
        result = std::clamp(result + 1 - static_cast<int>(m_rRandom.Range(3)), 1, SPADES_HAND_SIZE);
      return result;
    }
    if (!m_rState.WasCardPlayed(r, suit)) ++result;
  }
  Assert("false", __FILE__, __LINE__);
  return result;
}

bool SpadesAI::HoldAllRemaining(int suit) {
  bool answer = false;
  if (RandomAnswer(answer)) return answer;
  // Nobody else has the suit when my cards and the played ones make up all thirteen, such as 4
  // held and 9 played.
  return CountMyCardsOfSuit(suit) + m_rState.CountCardsPlayed(suit) == SPADES_HAND_SIZE;
}

// --- The trick on the table -----------------------------------------------------------

int SpadesAI::GetMyPositionInTrick() const {
  // Positions run from 1 for the leader to 4: with seat 3 leading, seat 1 is in position 3.
  for (int i = 0; i < SPADES_NUM_PLAYERS; ++i)
    if ((leader + i) % SPADES_NUM_PLAYERS == me) return i + 1;
  Assert("false", __FILE__, __LINE__);
  return -1;
}

// Puts the card on a copy of the table and asks who would win, leaving the state unchanged. It
// judges against the cards played so far, so a later seat can still overtake.
bool SpadesAI::WouldSeatWinTrickWith(int seat, CardCode card) const {
  if (card == EMPTY_CARD || !IsSeat(seat)) return false;
  CardCode cards[SPADES_NUM_PLAYERS];
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) cards[s] = m_rState.GetPlayerCardPlayed(s);
  // The leader's card decides the suit; a seat that would lead wins with
  // anything, but a question about a follower before the lead makes no sense.
  if (cards[leader] == EMPTY_CARD && seat != leader) {
    Assert("false", __FILE__, __LINE__);
    return true;
  }
  if (cards[seat] != EMPTY_CARD) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  cards[seat] = card;
  return m_rState.GetTrickWinner(leader, cards) == seat;
}

bool SpadesAI::CanWinTrickNow() {
  for (int i = 0; i < SPADES_HAND_SIZE; ++i)
    if (hand[i] != EMPTY_CARD && m_rState.IsLegalPlay(me, hand[i], nullptr, true) && WouldCardWinTrick(hand[i]))
      return true;
  return false;
}

int SpadesAI::GetTrickWinnerSoFar() const { return m_rState.GetCurrentTrickWinner(); }

// --- The history of the hand -------------------------------------------------------------

bool SpadesAI::IsPlayerVoid(int seat, int suit) {
  if (Beginner() || (Intermediate() && m_rState.GetTrickNumber() > 1 && m_rRandom.Range(4) == 0))
    return m_rRandom.Range(2) != 0;
  if (m_rState.HasShownOut(seat, suit)) return true;
  if (seat == me) return suitCount[suit] == 0;
  return CountUnplayedOfSuit(suit) - suitCount[suit] <= 0;
}

int SpadesAI::CountTimesSuitLed(int suit) const {
  int count = 0;
  for (int t = 1; t <= CompletedTricks(); ++t) {
    const SpadesTrick& trick = Trick(t);
    if (IsSeat(trick.leader) && GetSuit(trick.cards[trick.leader]) == suit) ++count;
  }
  return count;
}

// Unlike CountTimesSuitLed this includes a lead now on the table, and the tier's noise is applied
// to the result.
int SpadesAI::CountLedBySeatOfSuit(int seat, int suit) {
  int count = 0;
  for (int t = 1; t <= CompletedTricks(); ++t)
    if (Trick(t).leader == seat && GetSuit(Trick(t).cards[seat]) == suit) ++count;
  const CardCode onTable = m_rState.GetPlayerCardPlayed(seat);
  if (leader == seat && onTable != EMPTY_CARD && GetSuit(onTable) == suit) ++count;
  return std::max(0, Noise(count));
}

namespace {

// A completed trick the seat led with the suit: the cards of the seats one,
// two and three places after it.
bool LedWith(const SpadesTrick& trick, int seat, int suit, CardCode& lead, CardCode& second, CardCode& third) {
  // The three cards are written on success alone, so a caller must test the answer before reading
  // them.
  if (trick.leader != seat || GetSuit(trick.cards[seat]) != suit) return false;
  lead = trick.cards[seat];
  second = trick.cards[SpadesState::GetNextSeat(seat)];
  third = trick.cards[SpadesState::GetNextSeat(SpadesState::GetNextSeat(seat))];
  return true;
}

}  // namespace

int SpadesAI::CountLedTricks(int seat, int suit, bool (*test)(CardCode lead, CardCode second, CardCode third)) const {
  int count = 0;
  CardCode lead, second, third;
  // The order of the tests matters, as LedWith fills the cards that the other two read. The second
  // seat has to follow suit; the third may have discarded or ruffed, so a test that uses it checks
  // its suit.
  for (int t = 1; t <= CompletedTricks(); ++t)
    if (LedWith(Trick(t), seat, suit, lead, second, third) && GetSuit(second) == suit && test(lead, second, third))
      ++count;
  return count;
}

int SpadesAI::CountLedNextPlayedLower(int seat, int suit) const {
  return CountLedTricks(seat, suit, [](CardCode lead, CardCode second, CardCode) {
    return GetRank(second) < GetRank(lead);
  });
}

int SpadesAI::CountLedNextPlayedHigher(int seat, int suit) const {
  return CountLedTricks(seat, suit, [](CardCode lead, CardCode second, CardCode) {
    return GetRank(second) > GetRank(lead);
  });
}

// The second seat over the lead, and the third following over (or under) it.
int SpadesAI::CountLedSecondOverThirdOver(int seat, int suit) const {
  // With the 7 led and the jack second, a queen third counts here and a 9 counts in
  // CountLedSecondOverThirdUnder. A third card of another suit counts in neither.
  return CountLedTricks(seat, suit, [](CardCode lead, CardCode second, CardCode third) {
    return GetRank(second) > GetRank(lead) && GetSuit(third) == GetSuit(lead) && GetRank(third) > GetRank(second);
  });
}

int SpadesAI::CountLedSecondOverThirdUnder(int seat, int suit) const {
  return CountLedTricks(seat, suit, [](CardCode lead, CardCode second, CardCode third) {
    return GetRank(second) > GetRank(lead) && GetSuit(third) == GetSuit(lead) && GetRank(third) < GetRank(second);
  });
}

int SpadesAI::CountTricksWonWithSuit(int suit) const {
  int count = 0;
  for (int t = 1; t <= CompletedTricks(); ++t) {
    const SpadesTrick& trick = Trick(t);
    if (IsSeat(trick.leader) && GetSuit(trick.cards[me]) == suit &&
        m_rState.GetTrickWinner(trick.leader, trick.cards) == me)
      ++count;
  }
  return count;
}

void SpadesAI::GetMyHandBeforeTrick(CardCode cards[SPADES_HAND_SIZE], int trick) const {
  CopyCards(cards, dealtHand, SPADES_HAND_SIZE);
  for (int t = 1; t < trick && t <= CompletedTricks(); ++t) RemoveCard(cards, SPADES_HAND_SIZE, Trick(t).cards[me]);
}

int SpadesAI::GetSuitLedInTrick(int trick) const {
  if (trick < 1 || trick > CompletedTricks() || !IsSeat(Trick(trick).leader)) return 0;
  return GetSuit(Trick(trick).cards[Trick(trick).leader]);
}

// False does not mean the reverse order: it also covers equal cards, empty cards and a card not
// yet played.
bool SpadesAI::WasPlayedBefore(CardCode cardA, CardCode cardB) const {
  if (cardA == cardB || cardA == EMPTY_CARD || cardB == EMPTY_CARD) return false;
  if (!m_rState.WasCardPlayed(cardA) || !m_rState.WasCardPlayed(cardB)) return false;
  const int trickA = m_rState.GetTrickOfCard(cardA, false);
  const int trickB = m_rState.GetTrickOfCard(cardB, false);
  if (trickA != trickB) return trickA < trickB;
  const SpadesTrick& trick = Trick(trickA);
  if (!IsSeat(trick.leader)) return false;
  // Both cards fell in the same trick, so the first one met going round from the leader was played
  // first.
  for (int i = 0; i < SPADES_NUM_PLAYERS; ++i) {
    const CardCode card = trick.cards[(trick.leader + i) % SPADES_NUM_PLAYERS];
    if (card == cardB) return false;
    if (card == cardA) return true;
  }
  return false;
}

// Rebuilds the suit as it stood when the card fell, by leaving out the ranks played earlier. A
// queen that followed the ace and king of earlier tricks was the highest. For a card with no
// record nothing is earlier, so it is measured against the full suit.
bool SpadesAI::WasNthHighestWhenPlayed(int n, CardCode card) const {
  const int suit = GetSuit(card);
  CardCode left[SPADES_HAND_SIZE];
  ClearCards(left, SPADES_HAND_SIZE);
  for (int rank = TWO; rank <= ACEHIGH; ++rank) {
    const CardCode c = MakeCard(rank, suit);
    if (!WasPlayedBefore(c, card)) AddCard(left, SPADES_HAND_SIZE, c);
  }
  const CardCode nth = GetNthHighestCardOfSuitIn(n, suit, SPADES_HAND_SIZE, left);
  return nth != EMPTY_CARD && nth == card;
}

int SpadesAI::GetHighestUnseenRank(int rank, int seat, int suit) const {
  // The search ends above the two, so TWO is the lowest answer, even when the two itself has been
  // seen.
  for (int r = std::min(rank, static_cast<int>(ACEHIGH)); r > TWO; --r) {
    const CardCode card = MakeCard(r, suit);
    // Only my own hand is ever looked into (the viewer is always me).
    const bool inHand = seat == me ? IHaveCard(card) : false;
    if (m_rState.GetTrickOfCard(card, false) == -1 && !inHand) return r;
  }
  return TWO;
}

// Estimates the highest card of the suit a nil bidder may still hold. It assumes that the bidder
// sheds the highest card that cannot win, so a card played under a sure winner, or thrown on
// another suit, means nothing higher is left.
int SpadesAI::GetNilCeiling(int nilSeat, int viewer, int suit) {
  if (!IsNilBidder(nilSeat) || nilSeat == viewer) {
    Assert("false", __FILE__, __LINE__);
    return ACEHIGH;
  }
  // A void gives 0, below any real rank, which sets it apart from a holding whose ceiling is the
  // two.
  if (IsPlayerVoid(nilSeat, suit)) return 0;
  int ceiling = GetHighestUnseenRank(ACEHIGH, viewer, suit);
  for (int t = 1; t <= CompletedTricks(); ++t) {
    const SpadesTrick& trick = Trick(t);
    const int L = trick.leader;
    const CardCode b = trick.cards[nilSeat];
    if (L == nilSeat || !IsSeat(L) || GetSuit(b) != suit) continue;
    const int ledSuit = GetSuit(trick.cards[L]);
    if (ledSuit == suit || suit == SPADES) {
      // True for a spade put on another suit's lead; then an earlier spade is the only card that
      // can be over it.
      const bool trumped = ledSuit != suit;
      for (int seat = L; seat != nilSeat; seat = SpadesState::GetNextSeat(seat)) {
        const CardCode c = trick.cards[seat];
        bool beats;
        if (trumped)
          beats = GetSuit(c) == SPADES && (WasNthHighestWhenPlayed(1, c) || GetRank(c) >= ceiling);
        else
          beats = (GetSuit(c) == suit && (WasNthHighestWhenPlayed(1, c) || GetRank(c) >= ceiling)) ||
                  (suit != SPADES && GetSuit(c) == SPADES);
        if (beats && GetRank(b) <= ceiling) {
          ceiling = GetHighestUnseenRank(GetRank(b) - 1, viewer, suit);
          break;
        }
      }
    } else if (GetRank(b) <= ceiling) {
      // A discard was a free choice, so it is taken as the bidder's highest card without looking
      // at the other seats.
      ceiling = GetHighestUnseenRank(GetRank(b) - 1, viewer, suit);
    }
  }
  // The expert also steps below cards lying on the table and below my own, which the bidder cannot
  // hold.
  if (MoreAdvanced())
    while (ceiling > TWO && (!IsCardUnplayed(MakeCard(ceiling, suit)) || (viewer == me && IHaveRank(ceiling, suit))))
      --ceiling;
  return ceiling;
}

int SpadesAI::GetMyNilDuckRank(int suit) const {
  if (myBid == -1) return -1;
  if (!IsNilBidder(me) || suit == SPADES) {
    Assert("false", __FILE__, __LINE__);
    return -1;
  }
  int duck = -1;
  for (int t = 1; t <= CompletedTricks(); ++t) {
    const SpadesTrick& trick = Trick(t);
    const CardCode e = trick.cards[me];
    if (trick.leader == me || !IsSeat(trick.leader) || GetSuit(e) != suit) continue;
    CardCode held[SPADES_HAND_SIZE];
    // The hand as it was before that trick is needed, because the present hand lacks the cards
    // played since. With K, 9 and 4 held under the ace, playing the 9 gives a duck rank of 9.
    GetMyHandBeforeTrick(held, t);
    const int top = GetHighestRankOfSuit(held, SPADES_HAND_SIZE, suit);
    const bool lower = (duck == -1 || GetRank(e) <= duck) && GetRank(e) < top;
    if (GetSuit(trick.cards[trick.leader]) == suit) {
      for (int seat = trick.leader; seat != me; seat = SpadesState::GetNextSeat(seat)) {
        const CardCode g = trick.cards[seat];
        const bool beat = GetSuit(g) == SPADES ||
                          (GetSuit(g) == suit && (WasNthHighestWhenPlayed(1, g) ||
                                                  (duck != -1 && GetRank(g) >= duck && GetRank(g) > GetRank(e))));
        if (beat && lower) {
          duck = GetRank(e);
          break;
        }
      }
    } else if (lower) {
      duck = GetRank(e);
    }
  }
  return duck;
}

// --- Bids, tricks and scores ---------------------------------------------------------------

bool SpadesAI::HaveWeMadeOurBid() const {
  // A nil bidder's tricks do not help the partner's bid. With my bid of 4 and a nil partner who
  // took 1, my 3 tricks are not enough. Two nils leave no number to reach, so the answer is true.
  if (myBid == 0 && partnerBid == 0) return true;
  if (partnerBid == 0) return myTricks >= myBid;
  if (myBid == 0) return partnerTricks >= partnerBid;
  return myTricks + partnerTricks >= ourBid;
}

bool SpadesAI::HaveTheyMadeTheirBid() const {
  if (opponent1Bid == 0 && opponent2Bid == 0) return true;
  if (opponent2Bid == 0) return opponent1Tricks >= opponent1Bid;
  if (opponent1Bid == 0) return opponent2Tricks >= opponent2Bid;
  return opponent1Tricks + opponent2Tricks >= theirBid;
}

// In hundredths of a trick: 5 taken on a bid of 3 gives 200. A partner who is short gives 0, not a
// negative value.
int SpadesAI::GetPartnerOvertricks() const {
  return partnerTricks >= partnerBid ? (partnerTricks - partnerBid) * 100 : 0;
}

// A penalty, zero or negative, for cards of partner's that should have won a side-suit trick but
// were beaten later in it. A lost spade costs 50 and a lost queen or better 100, so an ace led and
// ruffed gives -100.
int SpadesAI::GetPartnerBeatenWinners() const {
  int result = 0;
  for (int t = 1; t <= CompletedTricks(); ++t) {
    const SpadesTrick& trick = Trick(t);
    if (!IsSeat(trick.leader)) continue;
    const int ledSuit = GetSuit(trick.cards[trick.leader]);
    if (ledSuit == SPADES || m_rState.GetTrickWinner(trick.leader, trick.cards) == partner) continue;
    const CardCode c = trick.cards[partner];
    if (trick.leader == partner && (!WasNthHighestWhenPlayed(1, c) || GetSuit(c) == SPADES)) continue;
    bool beatsAll = true;
    // Compares with the cards played before partner's. When partner led there are none, which is
    // why a lead has to pass the highest-when-played test above instead.
    for (int seat = trick.leader; seat != partner; seat = SpadesState::GetNextSeat(seat))
      if (!CardBeatsWithTrump(c, trick.cards[seat], ledSuit, SPADES)) beatsAll = false;
    if (!beatsAll) continue;
    if (GetSuit(c) == SPADES) result -= 50;
    else if (GetRank(c) >= QUEEN) result -= 100;
  }
  return result;
}

// Corrects my forecast by how partner is doing. From a total bid of 12, partner's overtricks are
// left out unless an opponent's nil is alive. One overtrick and one beaten king cancel out at a
// total of 11 and give -100 at 12.
int SpadesAI::GetPartnerTrickAdjustment() const {
  if (IsNilBidder(partner)) return 0;
  const bool liveOpponentNil = (opponent1Bid == 0 && opponent1Tricks == 0) || (opponent2Bid == 0 && opponent2Tricks == 0);
  if (liveOpponentNil) return GetPartnerOvertricks() + (totalBid >= 12 ? GetPartnerBeatenWinners() : 0);
  if (totalBid >= 12) return GetPartnerBeatenWinners();
  return GetPartnerOvertricks() + GetPartnerBeatenWinners();
}

// Sums the groups of the suit that have not yet brought in their trick. Spades go another way,
// because long spades carry an extra worth that belongs to no group.
int SpadesAI::GetRemainingWinnerValueOfSuit(int suit, bool checkRuff) {
  if (suit == SPADES) return GetRemainingSpadeValue();
  const SpadesBidThoughts* record = thoughts[me];
  if (!record) return 0;
  if (checkRuff && CanOpponentsRuff(suit)) return 0;
  // The cards I played to tricks I won.
  CardCode won[SPADES_HAND_SIZE];
  ClearCards(won, SPADES_HAND_SIZE);
  for (int t = 1; t <= CompletedTricks(); ++t)
    if (IsSeat(Trick(t).leader) && m_rState.GetTrickWinner(Trick(t).leader, Trick(t).cards) == me)
      AddCard(won, SPADES_HAND_SIZE, Trick(t).cards[me]);
  int total = 0;
  for (int g = 0; g < SpadesBidThoughts::GROUPS; ++g) {
    const CardCode* group = record->winnerGroups[g];
    if (CountCardsOfSuit(group, SPADES_HAND_SIZE, suit) == 0) continue;
    bool spent = false;
    // A group stands for one trick, so a single card of it that won uses up the whole value.
    for (int i = 0; i < SPADES_HAND_SIZE; ++i)
      if (group[i] != EMPTY_CARD && HasCardCode(won, SPADES_HAND_SIZE, group[i])) spent = true;
    if (!spent) total += record->groupValues[g];
  }
  return total;
}

int SpadesAI::GetRemainingSpadeValue() const {
  const int value = (thoughts[me] ? thoughts[me]->GetSpadeValue() : 0) - 100 * CountTricksWonWithSuit(SPADES);
  return std::clamp(value, 0, 100 * std::max(0, suitCount[SPADES]));
}

int SpadesAI::GetMyExpectedTricks() {
  int total = 0;
  for (int suit = CLUBS; suit <= SPADES; ++suit)
    total += 100 * CountTricksWonWithSuit(suit) + GetRemainingWinnerValueOfSuit(suit, true);
  return total;
}

// With the bid made, tricks are spare unless 12 or more were bid and the opponents can still be
// set. Before that a full trick of surplus is needed: 420 expected on a bid of 3 gives 120, which
// is enough.
bool SpadesAI::HaveTricksToSpare() {
  if (HaveWeMadeOurBid()) return !(totalBid >= 12 && !HaveTheyMadeTheirBid());
  const int x = GetMyExpectedTricks() - 100 * myBid + GetPartnerTrickAdjustment();
  return x >= 100;
}

// Not the opposite of HaveTricksToSpare: a forecast within 99 of the bid makes both false. While a
// total of 12 or more leaves the opponents short of their bid, more tricks are wanted whatever my
// forecast.
bool SpadesAI::NeedMoreTricks() {
  if (totalBid >= 12 && !HaveTheyMadeTheirBid()) return true;
  if (HaveWeMadeOurBid()) return false;
  const int x = GetMyExpectedTricks() - 100 * myBid + GetPartnerTrickAdjustment();
  return x <= -100;
}

bool SpadesAI::CanOpponentsRuff(int suit) {
  if (IsPlayerVoid(opponent1, suit) && !IsPlayerVoid(opponent1, SPADES) &&
      (IsNilBidder(partner) || !IsPlayerVoid(partner, suit) || IsPlayerVoid(partner, SPADES)))
    return true;
  return IsPlayerVoid(opponent2, suit) && !IsPlayerVoid(opponent2, SPADES);
}

int SpadesAI::GetRawWinnerValue(CardCode card) const {
  // The bid's record still lists cards that have been played, so the card must be in my hand to be
  // worth anything.
  if (!IHaveCard(card) || !thoughts[me]) return 0;
  return thoughts[me]->GetValueOfCard(card);
}

int SpadesAI::GetWinnerValue(CardCode card) {
  if (!IHaveCard(card) || CanOpponentsRuff(GetSuit(card))) return 0;
  return GetRawWinnerValue(card);
}

// Compares the two scores after a charge for bags, worked in tenths of a point because a bag costs
// 7.5. With 500 to win, their 200 with 4 bags rates 170 and our 180 with 2 bags rates 165, so we
// are behind by 5.
bool SpadesAI::IsBehindBy(int margin) {
  const int W = SpadesSettings::GetWinningScore(m_rHooks);
  int T = theirScore, O = ourScore;
  const int dT = W - T, dO = W - O;
  int theirPrice = 75, ourPrice = 75;
  bool theirFlag = false, ourFlag = false;
  // Close to the end the fixed price gives way to a threshold: a side with k bags or more is rated
  // 100 points lower. The distances come from the real scores and are not changed by these
  // deductions.
  if (dT <= 150 || dO <= 150) {
    const bool near = dT <= 119 || dO <= 119;
    const int k = near ? 8 : 7;
    const int d = near ? 119 : 150;
    if (theirBags >= k) {
      theirFlag = true;
      T -= 100;
    }
    if (ourBags >= k) {
      ourFlag = true;
      O -= 100;
    }
    // When one side alone is over the threshold, the other side's bags become free if that other
    // side is itself within d of winning.
    if (theirFlag && !ourFlag) {
      if (dO <= d) ourPrice = 0;
    } else if (ourFlag && !theirFlag) {
      if (dT <= d) theirPrice = 0;
    } else if (!ourFlag && !theirFlag) {
      ourPrice = theirPrice = 0;
    } else if (k == 8) {
      // Both sides are over the threshold, so the 100s cancel. The side with more bags loses a
      // further 40 if its rival is within 70 of winning.
      if (ourBags > theirBags && dT <= 70) O -= 40;
      if (theirBags > ourBags && dO <= 70) T -= 40;
    }
  }
  // A side already charged the 100 does not pay for its bags a second time.
  const int T10 = 10 * T - (theirFlag ? 0 : theirBags * theirPrice);
  const int O10 = 10 * O - (ourFlag ? 0 : ourBags * ourPrice);
  // The division drops the fraction towards zero, so our lead of half a point still counts as
  // being behind by 0.
  return (T10 - O10) / 10 >= margin;
}

// A bid not yet made is valued at 30, the same as a bid of three, and is not doubled. A nil is
// worth 100, or 200 doubled.
int SpadesAI::GetBidValue(int bid, bool doubled) {
  int value;
  if (bid == -1) return 30;
  if (bid == 0) value = 100;
  else value = 10 * bid;
  return doubled ? 2 * value : value;
}

// --- Choosing ---------------------------------------------------------------------------------

CardCode SpadesAI::ChooseCardOfSuit(int kind, int n, int suit) {
  CardCode b = EMPTY_CARD;
  if (n != 0) {
    b = GetNthHighestUnplayedCard(n, suit);
    if (b == EMPTY_CARD) {
      Assert("false", __FILE__, __LINE__);
      return GetMyLowestCardOfSuit(suit);
    }
  }
  switch (kind) {
    case 1:
    case 12: return GetMyHighestCardOfSuit(suit);
    case 2: return GetMyLowestCardOfSuit(suit);
    case 3: return b;
    case 4: {
      const CardCode low = GetNthLowestUnplayedCard(n, suit);
      if (low != EMPTY_CARD) return low;
      Assert("false", __FILE__, __LINE__);
      return GetMyLowestCardOfSuit(suit);
    }
    case 5: return b == EMPTY_CARD ? GetMyHighestCardOfSuit(suit) : GetTopOfMyRun(b);
    case 6: return b == EMPTY_CARD ? GetMyLowestCardOfSuit(suit) : GetBottomOfMyRun(b);
    // The cheapest card that wins, raised to the top of its run because the cards of a run are
    // worth the same: over a ten, with the jack and queen held, the queen is played.
    case 7:
      for (int rank = TWO; rank <= ACEHIGH; ++rank)
        if (IHaveRank(rank, suit) && WouldRankWinTrick(rank, suit)) return GetTopOfMyRun(MakeCard(rank, suit));
      return GetMyLowestCardOfSuit(suit);
    // The highest card that still loses: under a king, with the queen and 5 held, the queen goes.
    // If every card would win, the lowest is played.
    case 8:
      for (int rank = ACEHIGH; rank >= TWO; --rank)
        if (IHaveRank(rank, suit) && !WouldRankWinTrick(rank, suit)) return MakeCard(rank, suit);
      return GetMyLowestCardOfSuit(suit);
    case 9: {
      if (leader == me) {
        const CardCode lowest = GetMyLowestCardOfSuit(suit);
        if (lowest == EMPTY_CARD) return EMPTY_CARD;
        // The live rank of my lowest card becomes n, so kind 5 starts from that card and climbs
        // its run: from 4, 5 and 9 the 5 is led.
        return ChooseCardOfSuit(5, GetLiveRankFromTop(lowest, false), suit);
      }
      const CardCode exit = GetNilExitCard(suit);
      // The exit card is used as long as it loses; otherwise the highest loser takes its place.
      if (exit != EMPTY_CARD && !WouldCardWinTrick(exit)) return exit;
      return ChooseCardOfSuit(8, 0, suit);
    }
    // Takes my highest card below b, and kind 11 mirrors it with my lowest card above b. With none
    // on that side, each falls back to the end of my suit nearest to b.
    case 10:
      for (int rank = GetRank(b) - 1; rank >= TWO; --rank)
        if (IHaveRank(rank, suit)) return MakeCard(rank, suit);
      return GetMyHighestCardOfSuit(suit);
    case 11:
      for (int rank = GetRank(b) + 1; rank <= ACEHIGH; ++rank)
        if (IHaveRank(rank, suit)) return MakeCard(rank, suit);
      return GetMyLowestCardOfSuit(suit);
    // My highest card of ten or less, which keeps the honours; a holding of nothing but honours
    // gives up its lowest.
    case 13:
      for (int rank = TEN; rank >= TWO; --rank)
        if (IHaveRank(rank, suit)) return MakeCard(rank, suit);
      return GetMyLowestCardOfSuit(suit);
    default:
      Assert("false", __FILE__, __LINE__);
      return GetMyHighestCardOfSuit(suit);
  }
}

int SpadesAI::FindUniqueMaximum(int64_t* values, int first, int last, int64_t floor, bool clear) {
  int64_t best = floor;
  int index = first;
  for (int i = first; i <= last; ++i)
    if (values[i] > best) {
      best = values[i];
      index = i;
    }
  // A tie is no choice: 5, 9, 7 gives the index of the 9, but 5, 9, 9 gives -1. With clear set the
  // first case becomes floor, 9, floor, and in a tie all the equal values survive.
  int equal = 0;
  for (int i = first; i <= last; ++i) {
    if (values[i] == best) ++equal;
    else if (clear) values[i] = floor;
  }
  return equal == 1 ? index : -1;
}

int SpadesAI::GreatestRatedSuit(const int64_t ratings[SPADES + 1], int last) {
  // The search may overwrite its array, so it works on a copy and the caller's ratings stay whole.
  int64_t values[SPADES + 1];
  std::copy(ratings, ratings + SPADES + 1, values);
  return FindUniqueMaximum(values, CLUBS, last, SPADES_NO_RATING, false);
}

// The smallest is the greatest of 2^31 - 1 - rating, taken over the valid
// ratings only (a missing one stays missing).
int SpadesAI::SmallestRatedSuit(const int64_t ratings[SPADES + 1], int last) {
  int64_t values[SPADES + 1];
  // Turning the values round lets the same search find the smallest: ratings 3 and 10 become
  // 2147483644 and 2147483637, so the 3 wins. A missing rating is passed on as it is, because
  // turned round it would beat every valid one.
  for (int s = 0; s <= SPADES; ++s)
    values[s] = ratings[s] == SPADES_NO_RATING ? SPADES_NO_RATING : (int64_t{1} << 31) - 1 - ratings[s];
  return FindUniqueMaximum(values, CLUBS, last, SPADES_NO_RATING, false);
}
