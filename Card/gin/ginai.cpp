/*
 * Chooses a computer player's moves in gin: whether to take the offered card, what to throw, when
 * to knock, and what to say about it. Both card choices start from GroupHand, which sorts the hand
 * into groups and leftover deadwood. ChooseDiscard first looks for gin or a knock; failing that,
 * it scores each deadwood card by its worth to the hand plus a share of its danger, and throws the
 * lowest. Higher skill levels add further clues, and the expert also lowers the seat's knockTarget
 * in the shared state record as the hand goes on.
 */
#include "Card/gin/ginai.h"

#include "Card/gin/ginstate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

namespace {

// A level between these two uses the wider keep value and the tie-break on danger, but not the
// expert's reading of neighbouring cards or its knock target.
constexpr int SKILL_BEGINNER = 1;
constexpr int SKILL_EXPERT = 3;
// A card the opponent will surely use, and the card just drawn.
constexpr int DANGER_CERTAIN = 16;
constexpr int DANGER_DRAWN = 15;
// Cards at or above this are passed over while a less dangerous one may be thrown. It takes a sum
// to get here: two of the rank taken give 16, and a lone taken neighbour with both outer cards
// open adds 4, making 20.
constexpr int DANGER_TOO_HIGH = 20;

bool IsRankOnBoard(int rank) { return rank >= ACELOW && rank <= KING; }

// Stops at the first EMPTY_CARD, so the list must be packed from the front.
int CountOfRank(const CardCode* cards, int count, int rank) {
  int n = 0;
  for (int i = 0; i < count && cards[i] != EMPTY_CARD; ++i)
    if (GetRank(cards[i]) == rank) ++n;
  return n;
}

// The rank is checked first, so callers may ask for a neighbour below the ace or above the king
// and simply get false.
bool Holds(const CardCode* cards, int count, int rank, int suit) {
  return IsRankOnBoard(rank) && HasCardCode(cards, count, MakeCard(rank, suit));
}

}  // namespace

// A higher index gives a lower, more demanding target. Indexes outside the table are pulled to its
// ends: -1 gives 10 and 18 gives 1.
int GetGinKnockTargetForIndex(int index) {
  static const int kTargets[16] = {10, 10, 10, 9, 9, 8, 8, 7, 6, 5, 4, 4, 3, 3, 2, 1};
  if (index < 0) index = 0;
  if (index > 15) index = 15;
  return kTargets[index];
}

// Both are kept as references, so the state and the random source must outlive this object.
GinAI::GinAI(GinState& state, Random& random) : m_rState(state), m_rRandom(random) {}

bool GinAI::IsOnDiscardPile(int rank, int suit) const {
  return Holds(m_rState.m_oRecord.discards, GIN_DECK_SIZE, rank, suit);
}

bool GinAI::IsInHand(int seat, int rank, int suit) const {
  return Holds(m_rState.m_oRecord.seats[seat].hand, GIN_HAND_SIZE, rank, suit);
}

// Meant for a seat that has not drawn yet. The tests run from sure gains to speculative ones, and
// the first that succeeds takes the card.
bool GinAI::ShouldITakeUpCard(int seat) {
  GinStateRecord& r = m_rState.m_oRecord;
  const CardCode top = m_rState.GetTopDiscard();
  if (top == EMPTY_CARD) return false;
  const int rank = GetRank(top);
  const int suit = GetSuit(top);
  const CardCode* hand = r.seats[seat].hand;
  CardCode grouping[GIN_GROUPING_SIZE];
  int deadwood = 0;
  m_rState.GroupHand(seat, hand, &deadwood, grouping);

  // Two of its rank outside runs: it makes a set.
  int sameRank = 0;
  // A card already in a run isn't counted, since using it for the set would break the run.
  for (int i = 0; i < GIN_HAND_SIZE && hand[i] != EMPTY_CARD; ++i)
    if (GetRank(hand[i]) == rank && !GinState::FindRunWith(grouping, hand[i])) ++sameRank;
  if (sameRank >= 2) return true;

  // It makes a run without breaking a set.
  CardCode withTop[GIN_HAND_SIZE + 1];
  ClearCards(withTop, GIN_HAND_SIZE + 1);
  CopyCards(withTop, hand, GIN_DEAL_SIZE);
  // The hand fills the first GIN_DEAL_SIZE places, so the offered card goes right after them and
  // the hand is grouped as if it had been taken.
  withTop[GIN_DEAL_SIZE] = top;
  CardCode takenGrouping[GIN_GROUPING_SIZE];
  int takenDeadwood = 0;
  m_rState.GroupHand(seat, withTop, &takenDeadwood, takenGrouping);
  GinState::LogGrouping("GROUPED HAND FOR ShouldITakeUpCard()", seat, takenGrouping, takenDeadwood);
  int run = 0;
  if (GinState::FindRunWith(takenGrouping, top, &run)) {
    bool breaksSet = false;
    // Walks the new run up to its closing EMPTY_CARD and looks up each card in the old grouping. A
    // run 4-5-6 is no gain if its 5 came out of a set of fives.
    for (int i = run; takenGrouping[i] != EMPTY_CARD; ++i)
      if (GinState::FindSetWith(grouping, takenGrouping[i])) breaksSet = true;
    if (!breaksSet) return true;
  }

  if (r.turn == 1 || r.turn == 2) {
    // Low cards are worth a gamble on the offer: an ace two times in three,
    // a two every other time, a three never.
    if (rank <= 3) return m_rRandom.Range(static_cast<uint32_t>(4 - rank)) != 0;
    // A card up to eight is also taken when the next higher one of its suit is deadwood, as a six
    // beside a lone seven: together they start a run.
    if (rank <= 8 && GinState::IsDeadwoodCard(grouping, MakeCard(rank + 1, suit))) return true;
  }

  if (rank < 8) {
    const CardCode highest = GinState::GetHighestDeadwood(grouping, nullptr);
    // Tries the offered card in exchange for the highest deadwood card. With deadwood 14, a nine
    // to throw and a three on offer, the difference is 6 and 8 remain, enough when knockValue is
    // 10.
    const int difference = highest != EMPTY_CARD ? GetRank(highest) - rank : 0;
    if (difference > 0 && deadwood - difference <= r.knockValue) return true;
  }

  // Late in the hand, with just two deadwood cards of which at least one matches the offered rank,
  // the seat takes the card for its set.
  if (r.turn >= 6 && GinState::CountDeadwoodCards(grouping, nullptr) == 2 &&
      GinState::CountDeadwoodByRank(grouping, rank, nullptr) >= 1 &&
      CountOfRank(r.seats[GinState::Opponent(seat)].takenFromDiscards, GIN_HAND_SIZE, rank) <= 2)
    return true;
  return false;
}

// Expects the hand with the drawn card in it. Returns the card to throw and sets knock when the
// throw ends the hand.
CardCode GinAI::ChooseDiscard(int seat, bool& knock) {
  GinStateRecord& r = m_rState.m_oRecord;
  const CardCode* hand = r.seats[seat].hand;
  knock = false;
  CardCode grouping[GIN_GROUPING_SIZE];
  int deadwood = 0;
  m_rState.GroupHand(seat, hand, &deadwood, grouping);

  if (deadwood == 0) {
    // With no deadwood the throw must come out of a group. A group of four can spare a card:
    // 5-6-7-8 without the 5 is still the run 6-7-8.
    knock = true;
    int group = 0;
    if (GinState::FindGroupOfSize(grouping, 4, &group)) return grouping[group];
    Assert("false", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  const int skill = m_rState.GetGinSkillLevel();
  // Must come before the knock test below, which reads the target this may lower.
  if (skill == SKILL_EXPERT) UpdateKnockTarget(seat);

  const CardCode highest = GinState::GetHighestDeadwood(grouping, nullptr);
  int left = 0;
  // CanKnock gives the rule's answer and the deadwood left after the throw; knockTarget is the
  // seat's own limit and may be stricter. With 8 left and a target of 6 the seat plays on.
  if (highest != EMPTY_CARD && m_rState.CanKnock(seat, highest, &left) && left <= r.seats[seat].knockTarget) {
    knock = true;
    return highest;
  }

  CardCode deadwoodCards[GIN_HAND_SIZE + 1];
  // Clearing the array gives the list its closing EMPTY_CARD, where CountOfRank stops.
  ClearCards(deadwoodCards, GIN_HAND_SIZE + 1);
  int count = 0;
  for (int i = 0; i < GIN_HAND_SIZE && hand[i] != EMPTY_CARD; ++i)
    if (GinState::IsDeadwoodCard(grouping, hand[i])) deadwoodCards[count++] = hand[i];
  // A card taken from the pile is kept for its pair or its run; throwing
  // back another card of its rank would leave the hand as it was, and two
  // computer seats could then pass three queens round for ever, the stock
  // never shrinking and the hand never ending. Such a card goes only when
  // nothing else can.
  const GinSeat& own = r.seats[seat];
  // The last drawn card came from the pile, not the stock, if it is also among the cards taken
  // from the discards.
  const bool tookFromPile =
      own.lastDrawn != EMPTY_CARD && HasCardCode(own.takenFromDiscards, GIN_HAND_SIZE, own.lastDrawn);
  bool held[GIN_HAND_SIZE + 1] = {};
  bool anyFree = false;
  for (int i = 0; i < count; ++i) {
    // Every deadwood card of that rank is held, the taken card included.
    held[i] = tookFromPile && GetRank(deadwoodCards[i]) == GetRank(own.lastDrawn);
    if (!held[i]) anyFree = true;
  }
  int score[GIN_HAND_SIZE] = {};
  int danger[GIN_HAND_SIZE] = {};
  bool anySafe = false;
  for (int i = 0; i < count; ++i) {
    danger[i] = GetDanger(seat, deadwoodCards[i], deadwoodCards, grouping);
    // The lowest score is thrown, and whole-number division softens the danger. Keep value 2 with
    // danger 4 scores 2, while keep value 0 with danger 16 scores 3, so the first card goes.
    score[i] = GetKeepValue(seat, deadwoodCards[i], deadwoodCards, grouping) + danger[i] / 5;
    // Held cards don't count here while a free one exists. Otherwise a held card could set
    // anySafe, and the loop below would then skip every card.
    if (danger[i] < DANGER_TOO_HIGH && (!anyFree || !held[i])) anySafe = true;
  }
  int best = -1;
  for (int i = 0; i < count; ++i) {
    if (anyFree && held[i]) continue;
    if (anySafe && danger[i] >= DANGER_TOO_HIGH) continue;
    bool better = best == -1 || score[i] < score[best];
    // On equal scores a beginner stays with the first card found. Above that the less dangerous
    // card goes, and for the expert a further tie sends the higher rank.
    if (!better && score[i] == score[best] && skill > SKILL_BEGINNER) {
      better = danger[i] < danger[best];
      if (!better && danger[i] == danger[best] && skill == SKILL_EXPERT)
        better = GetRank(deadwoodCards[i]) > GetRank(deadwoodCards[best]);
    }
    if (better) best = i;
  }
  // The skip rules above always leave one card, so this is reached only if no deadwood card was
  // listed although the deadwood wasn't 0.
  if (best == -1) {
    Assert("false", __FILE__, __LINE__);
    return hand[0];
  }
  return deadwoodCards[best];
}

// Counts the ways the card can still grow into a group, so a higher value means keep it. The
// result can go below zero for high cards late in the hand.
int GinAI::GetKeepValue(int seat, CardCode card, const CardCode* deadwoodCards, const CardCode* grouping) {
  const GinStateRecord& r = m_rState.m_oRecord;
  const int rank = GetRank(card);
  const int suit = GetSuit(card);
  auto isFree = [&](int k) { return IsRankOnBoard(k) && GinState::IsSpareCard(grouping, MakeCard(k, suit)); };
  // False for a rank off the board as well, which would look like a card still to come. That is
  // why the tests below check the rank too.
  auto isSeen = [&](int k) { return IsOnDiscardPile(k, suit); };
  int value = 0;
  // The list includes the card itself, so 2 means a pair. Two more of the rank could complete it,
  // less those already discarded: a pair of kings with one king thrown is worth 1.
  if (CountOfRank(deadwoodCards, GIN_HAND_SIZE, rank) == 2)
    value += 2 - CountOfRank(r.discards, GIN_DECK_SIZE, rank);
  // With the next lower card, either end can complete the run: for 6-7 the 5 and the 8 count one
  // each unless already thrown. At the edges only one end exists.
  if (rank >= 2 && isFree(rank - 1)) {
    if (rank >= 3 && !isSeen(rank - 2)) ++value;
    if (rank <= 12 && !isSeen(rank + 1)) ++value;
  }
  if (rank <= 12 && isFree(rank + 1)) {
    if (rank >= 2 && !isSeen(rank - 1)) ++value;
    if (rank <= 11 && !isSeen(rank + 2)) ++value;
  }
  if (m_rState.GetGinSkillLevel() == SKILL_BEGINNER) return value;
  // Two cards with a gap, such as 5 and 7, have just the 6 to wait for.
  if (rank >= 3 && isFree(rank - 2) && !isSeen(rank - 1)) ++value;
  if (rank <= 11 && isFree(rank + 2) && !isSeen(rank + 1)) ++value;
  // Low cards cost little if left over: an ace adds 3, a two 2, a three 1.
  if (rank <= 3) value += 4 - rank;
  // High cards kept too long cost more with every own turn.
  const int ownTurn = (r.turn - 1) / 2 + 1;
  const int points = GinState::GetCardPoints(card);
  // The limit falls by a point with each own turn. On the sixth, cards worth 9 or 10 lose 2 and an
  // eight loses nothing; on the eighth, sevens and up lose 4.
  if ((ownTurn > 4 && points >= 10) || (ownTurn > 5 && points >= 9) || (ownTurn > 6 && points >= 8) ||
      (ownTurn > 7 && points >= 7))
    value -= ownTurn - 4;
  (void)seat;
  return value;
}

// Estimates how useful the card would be to the opponent, from the cards this seat can see and
// those the opponent took from the pile.
int GinAI::GetDanger(int seat, CardCode card, const CardCode* deadwoodCards, const CardCode* grouping) {
  (void)deadwoodCards;
  (void)grouping;
  const GinStateRecord& r = m_rState.m_oRecord;
  const int rank = GetRank(card);
  const int suit = GetSuit(card);
  const CardCode* hand = r.seats[seat].hand;
  const CardCode* taken = r.seats[GinState::Opponent(seat)].takenFromDiscards;
  // Neither in this hand nor among the discards, so the opponent may hold it or still draw it.
  auto isOpen = [&](int k) { return IsRankOnBoard(k) && !IsInHand(seat, k, suit) && !IsOnDiscardPile(k, suit); };
  int value = 0;
  const bool oneBelow = rank >= 2 && isOpen(rank - 1);
  const bool oneAbove = rank <= 12 && isOpen(rank + 1);
  const bool twoBelow = rank >= 3 && isOpen(rank - 2);
  const bool twoAbove = rank <= 11 && isOpen(rank + 2);
  if (oneBelow) ++value;
  if (oneAbove) ++value;

  // The card itself is in the hand and is counted, so at most three are unseen.
  const int known = CountOfRank(hand, GIN_HAND_SIZE, rank) + CountOfRank(r.discards, GIN_DECK_SIZE, rank);
  const int unseen = 4 - known;
  if (unseen == 3) value += 2;
  if (unseen == 2) value += 1;
  if (rank <= 3) value += 4 - rank;
  if (rank >= 8) value -= 1;

  const int takenOfRank = CountOfRank(taken, GIN_HAND_SIZE, rank);
  // One card of the rank taken hints at a set being collected. It weighs less when exactly two of
  // the rank are accounted for here.
  if (takenOfRank == 1 && CountGinCards(taken, GIN_HAND_SIZE) < 10) value += known == 2 ? 2 : 4;
  // Replaces the sum so far; the expert's part below can still add to it.
  if (takenOfRank >= 2) value = DANGER_CERTAIN;

  if (m_rState.GetGinSkillLevel() == SKILL_EXPERT) {
    const bool o1 = Holds(taken, GIN_HAND_SIZE, rank - 1, suit);
    const bool o2 = Holds(taken, GIN_HAND_SIZE, rank - 2, suit);
    const bool p1 = Holds(taken, GIN_HAND_SIZE, rank + 1, suit);
    const bool p2 = Holds(taken, GIN_HAND_SIZE, rank + 2, suit);
    // A neighbour the opponent took: certain with a second one in a row,
    // else worth what could join it on either side.
    auto tookNeighbour = [&value](bool near, bool far, bool opposite, bool farSide, bool otherSide) {
      if (!near) return;
      // Throwing a seven after the opponent took the 5 and 6, or the 6 and 8, of its suit
      // completes a run. With only the 6 taken, an open 5 and an open 8 add 2 each.
      if (far || opposite) {
        value = DANGER_CERTAIN;
      } else {
        if (farSide) value += 2;
        if (otherSide) value += 2;
      }
    };
    tookNeighbour(o1, o2, p1, twoBelow, oneAbove);
    tookNeighbour(p1, p2, o1, twoAbove, oneBelow);
    if (value != DANGER_CERTAIN) {
      // A taken card two ranks away needs the one between, so it counts more while that one is
      // open.
      if (o2) value += oneBelow ? 2 : 1;
      if (p2) value += oneAbove ? 2 : 1;
    }
  }
  // Comes last so that it replaces whatever was worked out. At 15 the drawn card is below
  // DANGER_TOO_HIGH and can still be thrown back.
  if (card == r.seats[seat].lastDrawn) value = DANGER_DRAWN;
  return value;
}

// Guesses how near the opponent is to knocking and tightens the seat's own target. Five discards,
// two cards taken, and a two and a four among the discards give index 5 + 2 = 7; the low weights 3
// + 1 = 4 add 3 more, and index 10 gives a target of 4.
void GinAI::UpdateKnockTarget(int seat) {
  GinStateRecord& r = m_rState.m_oRecord;
  const GinSeat& opponent = r.seats[GinState::Opponent(seat)];
  const int discarded = CountGinCards(opponent.ownDiscards, GIN_DECK_SIZE);
  if (!(discarded >= 0)) Assert("opponentDiscardHistorySize >= 0", __FILE__, __LINE__);
  if (!(discarded < GIN_DECK_SIZE)) Assert("opponentDiscardHistorySize < 52", __FILE__, __LINE__);
  int index = discarded;
  const int taken = CountGinCards(opponent.takenFromDiscards, GIN_HAND_SIZE);
  if (taken >= 3)
    index += 3;
  else if (taken == 2)
    index += 2;
  // An opponent throwing low cards is close to knocking.
  static const int kLowWeight[6] = {0, 5, 3, 2, 1, 1};
  int low = 0;
  for (int i = 0; i < discarded; ++i) {
    const int rank = GetRank(opponent.ownDiscards[i]);
    if (rank <= 5) low += kLowWeight[rank];
  }
  // The steps add up: a low sum of 2 adds 2, 4 adds 3 and 6 adds 4.
  if (low > 5) index += 1;
  if (low > 3) index += 1;
  if (low > 1) index += 2;
  const int target = GetGinKnockTargetForIndex(index);
  // The target is only ever lowered here, so a weaker reading later doesn't loosen it.
  if (target < r.seats[seat].knockTarget) {
    r.seats[seat].knockTarget = target;
    DebugPrintf("New expert knock target is: %d\n", target);
  }
}

// Fills the remark for an event and returns whether there is one. A bad seat leaves the line
// untouched; an unknown event leaves it reset.
bool GinAI::GetChat(int event, int seat, CardRemark& line) {
  if (seat < 0 || seat >= GIN_NUM_PLAYERS) return false;
  const int other = GinState::Opponent(seat);
  const bool computer = !m_rState.IsPlayerHuman(seat);
  line = CardRemark{};
  switch (event) {
    case GIN_CHAT_PASSED:
      line.seat = seat;
      line.situation = GIN_SAY_PASSED;
      line.importance = 1.0;
      return true;
    case GIN_CHAT_TOOK_DISCARD:
      line.importance = 0.5;
      // A computer speaks of its own move; when a person took the card, the other seat remarks on
      // it.
      if (computer) {
        line.seat = seat;
        line.situation = GIN_SAY_TOOK_DISCARD;
        line.alternativeSituation = GIN_SAY_GENERIC_GOOD;
        line.alternativeChance = 0.5;
      } else {
        line.seat = other;
        line.situation = GIN_SAY_OPPONENT_TOOK_DISCARD;
      }
      return true;
    case GIN_CHAT_KNOCK: {
      line.importance = 0.75;
      const int difference = m_rState.m_oRecord.seats[seat].handDifference;
      // The computer's lines on the hand it won, or on the hand it lost;
      // only its own gin matters more than a knock.
      struct KnockLines {
        int gin;
        double ginImportance;
        int undercut, undercutAlternative, close, big, plain;
      };
      static constexpr KnockLines kWon{GIN_SAY_GIN, 1.0, GIN_SAY_UNDERCUT, GIN_SAY_GENERIC_GOOD,
                                       GIN_SAY_WON_CLOSE, GIN_SAY_WON_BIG, GIN_SAY_WON};
      static constexpr KnockLines kLost{GIN_SAY_LOST_GIN, 0.75, GIN_SAY_WAS_UNDERCUT, GIN_SAY_GENERIC_BAD,
                                        GIN_SAY_LOST_CLOSE, GIN_SAY_LOST_BIG, GIN_SAY_LOST};
      // The seat passed in is treated as the winner of the hand, so a person's win makes the other
      // seat speak as the loser.
      const KnockLines& lines = computer ? kWon : kLost;
      line.seat = computer ? seat : other;
      // Gin is tested first and so goes before an undercut. It also replaces the importance set
      // above.
      if (m_rState.IsGin()) {
        line.situation = lines.gin;
        line.importance = lines.ginImportance;
      } else if (m_rState.IsUndercut()) {
        line.situation = lines.undercut;
        line.alternativeSituation = lines.undercutAlternative;
        line.alternativeChance = 0.5;
      } else {
        // A difference of 3 is close, 4 to 20 is plain and 21 is big.
        line.situation = difference < 4 ? lines.close : difference > 20 ? lines.big : lines.plain;
      }
      return true;
    }
    case GIN_CHAT_MATCH_OVER:
      // As with a knock, the seat passed in is the winner and the other seat answers for a person.
      line.seat = computer ? seat : other;
      line.situation = computer ? GIN_SAY_WON_MATCH : GIN_SAY_LOST_MATCH;
      line.importance = 1.0;
      return true;
    default:
      return false;
  }
}
