// What the table has shown, the end of a hand and of a game, claims, and the
// life of a game: new games and hands, pass directions and replays.
#include "Card/hearts/heartsstate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

// --- What the table has shown -------------------------------------------------

bool HeartsState::HasBeenPlayed(int rank, int suit) const {
  // The wildcard values do not name one card, so they are barred here. Only recorded tricks are
  // searched: a card lying in the current trick does not count as played yet.
  ASSERT(rank != ANY_RANK);
  ASSERT(suit != ANY_SUIT);
  const CardCode card = MakeCard(rank, suit);
  for (int t = 0; t < RecordedTricks(); ++t)
    if (Holds(m_oRecord.tricks[t].cards, HEARTS_NUM_PLAYERS, card)) return true;
  return false;
}

int HeartsState::CountPlayedInRange(int suit, int low, int high) const {
  int n = 0;
  for (int t = 0; t < RecordedTricks(); ++t) {
    // Both ends of the range count, and empty slots are passed over. CountPlayedOfSuit relies on
    // this to reach 13 when a whole suit has gone.
    for (CardCode card : m_oRecord.tricks[t].cards)
      if (card != EMPTY_CARD && GetSuit(card) == suit && GetRank(card) >= low && GetRank(card) <= high) ++n;
  }
  return n;
}

bool HeartsState::HeartsBrokenBefore(int t) {
  const bool queenBreaks = GetQueenBreaksHearts();
  // Looks at the tricks before t only: t = 5 reads entries 0 to 3, and t = 1 reads none. The
  // second bound covers t = 14 and anything beyond.
  for (int i = 0; i < t - 1 && i < HEARTS_NUM_TRICKS; ++i) {
    for (CardCode card : m_oRecord.tricks[i].cards)
      if (GetSuit(card) == HEARTS || (queenBreaks && card == HEARTS_QUEEN_OF_SPADES)) return true;
  }
  return false;
}

bool HeartsState::HeartsBrokenInCurrentTrick() {
  // True only for the trick that breaks hearts. If an earlier trick did so, the answer is false
  // even with a heart on the table, so use AreHeartsBroken for the general question.
  if (HeartsBrokenBefore(m_oRecord.trickNumber)) return false;
  const bool queenBreaks = GetQueenBreaksHearts();
  for (const HeartsSeat& seat : m_oRecord.seats)
    if (GetSuit(seat.cardPlayed) == HEARTS || (queenBreaks && seat.cardPlayed == HEARTS_QUEEN_OF_SPADES)) return true;
  return false;
}

bool HeartsState::AreHeartsBroken(bool includeCurrentTrick) {
  if (HeartsBrokenBefore(m_oRecord.trickNumber)) return true;
  return includeCurrentTrick && HeartsBrokenInCurrentTrick();
}

// The cards are passed in so that the same test serves recorded tricks and the one on the table; t
// is needed only to know whether hearts were broken before it.
bool HeartsState::ShowedVoid(int t, int p, int suit, int leader, const CardCode cards[HEARTS_NUM_PLAYERS]) {
  if (!IsSeat(leader) || !IsSeat(p) || cards[leader] == EMPTY_CARD) return false;
  const int ledSuit = GetSuit(cards[leader]);
  // Rests on the rule in IsLegalPlay that refuses such a lead while another suit is held. A heart
  // led to trick 3 with hearts unbroken thus shows a void in clubs, diamonds and spades at once.
  if (p == leader) {
    // A heart led before hearts are broken means the hand held nothing else.
    return ledSuit == HEARTS && !HeartsBrokenBefore(t) && suit != HEARTS && suit >= CLUBS && suit <= SPADES;
  }
  // Failing to follow shows a void in the led suit and nothing more: a spade played on a diamond
  // answers true for diamonds only.
  return cards[p] != EMPTY_CARD && GetSuit(cards[p]) != ledSuit && suit == ledSuit;
}

bool HeartsState::IsKnownVoid(int p, int suit) {
  // One proof is enough, because after the exchange a hand only loses cards and a void cannot fill
  // up again.
  for (int t = 1; t <= RecordedTricks(); ++t) {
    const HeartsTrick& trick = m_oRecord.tricks[t - 1];
    if (ShowedVoid(t, p, suit, trick.leader, trick.cards)) return true;
  }
  // The table is consulted only while a trick is in play; there a seat's card counts as soon as it
  // is down.
  if (m_oRecord.trickNumber < 1 || m_oRecord.trickNumber > HEARTS_NUM_TRICKS) return false;
  CardCode played[HEARTS_NUM_PLAYERS];
  for (int i = 0; i < HEARTS_NUM_PLAYERS; ++i) played[i] = m_oRecord.seats[i].cardPlayed;
  return ShowedVoid(m_oRecord.trickNumber, p, suit, m_oRecord.leader, played);
}

bool HeartsState::IsKnownVoidBy(int t, int p, int suit) {
  // Trick t must already be over. The answer uses tricks 1 to t and ignores later ones, so it
  // tells what was known at that time.
  if (t >= m_oRecord.trickNumber || t > HEARTS_NUM_TRICKS) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  for (int i = 1; i <= t; ++i) {
    const HeartsTrick& trick = m_oRecord.tricks[i - 1];
    if (ShowedVoid(i, p, suit, trick.leader, trick.cards)) return true;
  }
  return false;
}

bool HeartsState::CannotHoldSuit(int p, int suit) {
  // Thirteen is also the number of cards in a suit, so a full count means nobody has any left. The
  // cards in the asking player's own hand are not taken into account.
  return IsKnownVoid(p, suit) || CountPlayedOfSuit(suit) == HEARTS_HAND_SIZE;
}

bool HeartsState::HasTakenPoints(int p) {
  // Both sums are needed when the jack counts: the jack alone gives 0 and -10, while the jack with
  // ten hearts gives 10 and 0. Either sum by itself would miss one of these.
  return GetPointsTaken(p, false) != 0 || (GetJackDiamondsIsBonus() && GetPointsTaken(p, true) != 0);
}

bool HeartsState::NobodyElseHasPoints(int p) {
  // IsTrickComplete is also true while dealing, when nobody is next to play, so trickNumber is
  // tested too. The count only decides whether there is anything to judge yet; the points come
  // from recorded tricks.
  const int complete = RecordedTricks() + (IsTrickComplete() && m_oRecord.trickNumber >= 1 ? 1 : 0);
  if (complete == 0) return false;
  for (int other = 0; other < HEARTS_NUM_PLAYERS; ++other)
    if (other != p && HasTakenPoints(other)) return false;
  return true;
}

bool HeartsState::HasTakenJackOfDiamonds(int p) {
  // With the bonus off this is false even for the seat that won the card, so it cannot be used to
  // find where the jack went.
  if (!GetJackDiamondsIsBonus()) return false;
  for (int t = 0; t < RecordedTricks(); ++t) {
    const HeartsTrick& trick = m_oRecord.tricks[t];
    if (IsSeat(trick.leader) && Holds(trick.cards, HEARTS_NUM_PLAYERS, HEARTS_JACK_OF_DIAMONDS) &&
        GetTrickWinner(trick.leader, trick.cards) == p)
      return true;
  }
  return false;
}

namespace {

bool TrickOnTableHolds(const HeartsStateRecord& record, CardCode card) {
  for (const HeartsSeat& seat : record.seats)
    if (seat.cardPlayed == card) return true;
  return false;
}

}  // namespace

bool HeartsState::CurrentTrickGivesJack(int p) {
  // The leader's card is tested first because GetCurrentTrickWinner asserts on an empty table. The
  // winner is the one so far and may change while seats have yet to play.
  if (GetPlayerCardPlayed(m_oRecord.leader) == EMPTY_CARD || GetCurrentTrickWinner() != p) return false;
  return GetJackDiamondsIsBonus() && TrickOnTableHolds(m_oRecord, HEARTS_JACK_OF_DIAMONDS);
}

bool HeartsState::CurrentTrickGivesQueen(int p) {
  if (GetPlayerCardPlayed(m_oRecord.leader) == EMPTY_CARD || GetCurrentTrickWinner() != p) return false;
  return TrickOnTableHolds(m_oRecord, HEARTS_QUEEN_OF_SPADES);
}

bool HeartsState::IsMoonThreat(int* seat) {
  if (seat) *seat = -1;
  int taker = -1;
  int takers = 0;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) {
    // Taking the jack makes a seat a taker even without points. Two takers rule out a moon, as
    // somebody else then holds a point or the jack that the shooter needs.
    if (GetPointsTaken(p, false) != 0 || HasTakenJackOfDiamonds(p)) {
      taker = p;
      ++takers;
    }
  }
  if (takers != 1) return false;
  const int points = GetPointsTaken(taker, false);
  // Exactly one seat has everything taken so far. With the queen still out, 8 hearts are enough;
  // once she has been recorded that seat has her 13, and 7 hearts are needed to reach 20.
  const bool threat = points > 19 || (points > 7 && !HasBeenPlayed(QUEEN, SPADES));
  if (threat && seat) *seat = taker;
  return threat;
}

// --- End of hand and game -------------------------------------------------------

bool HeartsState::ShotTheMoon(int p) {
  // 26 is all 13 hearts plus the queen. The jack is left out of the sum, since its -10 would turn
  // a full sweep into 16.
  if (GetPointsTaken(p, false) != 26) return false;
  if (!GetJackDiamondsIsBonus()) return true;
  // With the bonus on, the jack must be won too; 26 points without it are not a moon but an
  // ordinary score.
  int t = GetTrickOfCard(HEARTS_JACK_OF_DIAMONDS);
  if (t < 1) return false;
  const HeartsTrick& trick = m_oRecord.tricks[t - 1];
  return GetTrickWinner(trick.leader, trick.cards) == p;
}

// Adds to the running totals, so it must run once per hand, after the last trick is recorded; a
// second call would count the hand twice.
void HeartsState::ScoreHand() {
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) {
    if (ShotTheMoon(p)) {
      for (int other = 0; other < HEARTS_NUM_PLAYERS; ++other)
        if (other != p) m_oRecord.seats[other].score += 26;
      // Leaving early is sound because seats handled before the shooter added 0: the shooter has
      // all the points and, if it counts, the jack. If seat 2 shoots, seats 0 and 1 first add 0
      // and then 26. The shooter's own score stays put, without the jack's -10.
      return;
    }
    m_oRecord.seats[p].score += GetPointsTaken(p, true);
  }
}

bool HeartsState::IsGameFinished() {
  const int limit = GetGameLimit();
  for (const HeartsSeat& seat : m_oRecord.seats)
    if (seat.score >= limit) return true;
  return false;
}

bool HeartsState::IsGameWinner(int p) {
  if (!IsSeat(p) || !IsGameFinished()) return false;
  // The lowest score wins, and equal lowest scores all qualify. With 101, 40, 40 and 77, seats 1
  // and 2 are both winners and IsTie is true.
  for (const HeartsSeat& seat : m_oRecord.seats)
    if (seat.score < m_oRecord.seats[p].score) return false;
  return true;
}

bool HeartsState::IsTie() {
  int winners = 0;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    if (IsGameWinner(p)) ++winners;
  return winners >= 2;
}

bool HeartsState::StoppedMoonWithOneTrick(int p, bool jackVariant) {
  int pointTricks[HEARTS_NUM_PLAYERS] = {};
  for (const HeartsTrick& trick : m_oRecord.tricks) {
    // Zero reliably means no scoring card: a trick with the jack can hold at most three other
    // cards, whose points never add up to exactly 10.
    if (!IsSeat(trick.leader) || TrickPoints(trick, true) == 0) continue;
    int winner = GetTrickWinner(trick.leader, trick.cards);
    if (IsSeat(winner)) ++pointTricks[winner];
  }
  int seatsWithPoints = 0;
  for (int n : pointTricks)
    if (n > 0) ++seatsWithPoints;
  // Exactly one scoring trick for p and exactly one other seat with any: that seat would have had
  // them all but for this trick.
  if (!IsSeat(p) || pointTricks[p] != 1 || seatsWithPoints != 2) return false;
  // One trick holds at most four hearts, so 13 or more means the queen was in it, and that does
  // not qualify.
  if (GetPointsTaken(p, false) >= 13) return false;
  // Exactly -10 means the jack came without a single heart; with one heart the sum is -9 and the
  // variant fails. The plain variant below refuses the jack instead.
  if (jackVariant) return GetJackDiamondsIsBonus() && GetPointsTaken(p, true) == -10;
  return !(GetJackDiamondsIsBonus() && HasTakenJackOfDiamonds(p));
}

bool HeartsState::TookFourCleanTricks(int p) {
  int clean = 0;
  for (const HeartsTrick& trick : m_oRecord.tricks) {
    if (!IsSeat(trick.leader) || GetTrickWinner(trick.leader, trick.cards) != p) continue;
    // A single scoring trick rules the seat out at once, however many clean ones it has. The jack
    // counts as scoring when the bonus is on.
    if (TrickPoints(trick, true) != 0) return false;
    ++clean;
  }
  return clean >= 4;
}

bool HeartsState::IsFreshGame() {
  if (m_rHooks.IsReplayingHand()) return false;
  if (m_oRecord.gamesStarted == 0) return true;
  // Past the very first start, only hand 1 can be fresh, and only until a human seat has passed.
  // Seats run by the computer do not matter.
  if (m_oRecord.handNumber != 1) return false;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    if (m_rHooks.IsPlayerHuman(p) && m_oRecord.seats[p].passDone) return false;
  return true;
}

// --- Lifecycle --------------------------------------------------------------------

void HeartsState::Reset() {
  m_oRecord.gamesStarted = 0;
  NewGame();
  // NewGame has just counted itself, so the counter is cleared again; IsFreshGame relies on the 0.
  m_oRecord.gamesStarted = 0;
}

void HeartsState::NewGame() {
  HeartsStateRecord& r = m_oRecord;
  ++r.gamesStarted;
  r.handNumber = 1;
  // Tells NewHand not to pick a direction yet; ChooseFirstPassDirection does it later and clears
  // the flag.
  r.firstHandPending = true;
  m_rHooks.ClearRewardsBlocked();
  r.dealer = static_cast<int8_t>(m_rRandom.Range(HEARTS_NUM_PLAYERS));
  r.leader = static_cast<int8_t>(NextSeat(r.dealer));
  // NONE is the last of the four directions, so the first step in alternating mode wraps from 3 to
  // 0 and the game opens with a pass to the left.
  r.passDirection = HEARTS_PASS_NONE;
  // Scores and queen counts run over the whole game, so they are cleared here and not in NewHand.
  for (HeartsSeat& seat : r.seats) {
    seat.score = 0;
    seat.queensTaken = 0;
  }
  r.handScored = false;
  r.gameEndHandled = false;
  r.standingsShown = false;
  // Comes last because NewHand copies the whole record, including the fields set above.
  NewHand();
}

void HeartsState::NewHand() {
  HeartsStateRecord& r = m_oRecord;
  for (HeartsSeat& seat : r.seats) {
    seat.passDone = false;
    ClearCards(seat.passSelection, HEARTS_PASS_SIZE);
    ClearCards(seat.hand, HEARTS_HAND_SIZE);
    seat.moonShooter = -1;
  }
  for (auto& passed : r.passedCards) ClearCards(passed, HEARTS_PASS_SIZE);
  for (HeartsTrick& trick : r.tricks) trick.Clear();
  // Must follow the loop that clears passDone, as a hand without passing sets those flags again.
  if (!r.firstHandPending) ChoosePassDirection();
  r.passStarted = false;
  r.trickPaused = false;
  r.trickSwept = false;
  r.passThinkDone = false;
  r.playThinkDone = false;
  r.claimChecked = false;
  r.trickNumber = 0;
  ClearPlayedCards();
  // The hands are still empty at this point; StartReplay restores whatever was copied last, so the
  // copy has to be taken again once the cards are dealt.
  TakeHandStartCopy();
}

void HeartsState::ChoosePassDirection() {
  HeartsStateRecord& r = m_oRecord;
  switch (GetPassingMode()) {
    case HEARTS_PASSING_NEVER: r.passDirection = HEARTS_PASS_NONE; break;
    // Steps through left, right, across and none, then back to left. Any mode other than never or
    // alternate passes left each hand.
    case HEARTS_PASSING_ALTERNATE: r.passDirection = static_cast<int8_t>(NextPassDirection(r.passDirection)); break;
    default: r.passDirection = HEARTS_PASS_LEFT; break;
  }
  // Nobody has to choose cards, so every seat counts as done and the turn goes straight to play.
  if (r.passDirection == HEARTS_PASS_NONE)
    for (HeartsSeat& seat : r.seats) seat.passDone = true;
}

void HeartsState::ChooseFirstPassDirection() {
  // Meant to be called once per game: in alternating mode each call moves the direction on by one.
  ChoosePassDirection();
  m_oRecord.firstHandPending = false;
}

int HeartsState::GetFirstLeader() {
  if (GetTwoOfClubsLeads()) {
    // The holder may change with the exchange, so this has to be asked when the hands are final.
    for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
      if (Holds(m_oRecord.seats[p].hand, HEARTS_HAND_SIZE, HEARTS_TWO_OF_CLUBS)) return p;
    Assert("false", __FILE__, __LINE__);
  }
  return NextSeat(m_oRecord.dealer);
}

void HeartsState::StartReplay(int t, bool passAgain) {
  if (t < 1 || t > HEARTS_NUM_TRICKS) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  // The live record must be put aside before it is overwritten; EndReplay brings it back, which
  // drops all that happened in the replay.
  m_oReplaySave = m_oRecord;
  m_oRecord = m_oHandStart;
  HeartsStateRecord& r = m_oRecord;
  const HeartsStateRecord& saved = m_oReplaySave;
  // A replay from a later trick always needs the old exchange. From trick 1 it is repeated only if
  // the player does not want to pass again; otherwise the hands stay as dealt.
  if (r.passDirection != HEARTS_PASS_NONE && (t > 1 || !passAgain)) {
    for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) {
      for (int k = 0; k < HEARTS_PASS_SIZE; ++k) {
        CardCode card = saved.passedCards[p][k];
        if (card == EMPTY_CARD) continue;
        // Moves the old choices out of the hand as SelectPassCard would, so that
        // ExchangePassedCards finds the room and the selections it expects.
        RemoveCard(r.seats[p].hand, HEARTS_HAND_SIZE, card);
        r.seats[p].passSelection[k] = card;
      }
    }
    r.passStarted = true;
    ExchangePassedCards();
  }
  // Has to come after the exchange, since a played card may have been received in it. Starting at
  // trick 4 restores tricks 1 to 3 and leaves each hand with ten cards.
  for (int i = 0; i < t - 1; ++i) {
    r.tricks[i] = saved.tricks[i];
    for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) RemoveCard(r.seats[p].hand, HEARTS_HAND_SIZE, r.tricks[i].cards[p]);
  }
  r.trickNumber = static_cast<int8_t>(t);
  const int leader = saved.tricks[t - 1].leader;
  // A trick that was never played has no leader of its own to restart from.
  r.leader = static_cast<int8_t>(IsSeat(leader) ? leader : GetFirstLeader());
}

bool HeartsState::CanClaimTricks(int p) {
  // A claim is open only to the seat about to lead, before its card is down. At trick 12 there are
  // still two cards in each hand, so the claim saves something.
  return GetAllowFinishEarly() && IsSeat(p) && p == m_oRecord.leader && GetPlayerCardPlayed(p) == EMPTY_CARD &&
         m_oRecord.trickNumber >= 6 && m_oRecord.trickNumber <= 12 && HoldsOnlyWinners(p);
}

bool HeartsState::HoldsOnlyWinners(int p) {
  if (!IsSeat(p)) {
    Assert("p >= 0 && p < HEARTS_NUM_PLAYERS", __FILE__, __LINE__);
    return false;
  }
  ASSERT(GetPlayerCardPlayed(p) == EMPTY_CARD);
  // Compares the real hands, not what play has revealed. Each card is tested as if led now,
  // against every card the others hold; one that can be beaten is enough to refuse, even if it
  // would be a winner later.
  for (CardCode mine : m_oRecord.seats[p].hand) {
    if (mine == EMPTY_CARD) continue;
    for (int other = 0; other < HEARTS_NUM_PLAYERS; ++other) {
      if (other == p) continue;
      for (CardCode theirs : m_oRecord.seats[other].hand)
        if (theirs != EMPTY_CARD && CardBeats(theirs, mine, GetSuit(mine))) return false;
    }
  }
  return true;
}

void HeartsState::ClaimRemainingTricks(int p) {
  if (!IsSeat(p)) {
    Assert("p >= 0 && p < HEARTS_NUM_PLAYERS", __FILE__, __LINE__);
    return;
  }
  HeartsStateRecord& r = m_oRecord;
  // The tricks are laid out from copies, because cards are removed as they are used and the live
  // hands are not to change here.
  CardCode hands[HEARTS_NUM_PLAYERS][HEARTS_HAND_SIZE];
  for (int s = 0; s < HEARTS_NUM_PLAYERS; ++s) CopyCards(hands[s], r.seats[s].hand, HEARTS_HAND_SIZE);
  int t = r.trickNumber;
  // Leads go suit by suit from clubs to spades. Every trick is credited to p without a new
  // comparison, so HoldsOnlyWinners must have held before the call.
  for (int suit = CLUBS; suit <= SPADES; ++suit) {
    for (int i = 0; i < HEARTS_HAND_SIZE;) {
      CardCode lead = hands[p][i];
      if (lead == EMPTY_CARD || GetSuit(lead) != suit) {
        ++i;
        continue;
      }
      // Four cards claimed at trick 10 fill tricks 10 to 13 exactly. This stops a hand with more
      // cards than tricks left from writing past the list.
      if (t < 1 || t > HEARTS_NUM_TRICKS) {
        Assert("false", __FILE__, __LINE__);
        r.trickNumber = HEARTS_HAND_OVER;
        return;
      }
      HeartsTrick& trick = r.tricks[t - 1];
      trick.leader = p;
      for (int s = 0; s < HEARTS_NUM_PLAYERS; ++s) {
        CardCode card = lead;
        if (s != p) {
          // The others follow suit with the first matching card. A seat with none discards from
          // slot 0, which relies on hands being packed from the front.
          int at = FindCard(hands[s], HEARTS_HAND_SIZE, ANY_RANK, suit);
          card = hands[s][at >= 0 ? at : 0];
          ASSERT(card != EMPTY_CARD);
        }
        trick.cards[s] = card;
        if (card != EMPTY_CARD) RemoveCard(hands[s], HEARTS_HAND_SIZE, card);
      }
      ++t;
      // The leader's card left its slot; the next one moved into it.
    }
  }
  // Marks the hand as over, so RecordedTricks returns 13 and the claimed tricks count in scoring
  // like played ones.
  r.trickNumber = HEARTS_HAND_OVER;
}
