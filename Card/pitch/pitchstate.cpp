/*
 * Runs a game of Pitch on one live record: bidding, play, scoring, replay and the questions asked
 * about them. NewGame leads into NewHand, PlaceBid fills the four bids, PlayCard fills a trick,
 * TakeTrick and ClearTrick put it away, and ScoreHand settles the hand from the taken piles. Whose
 * turn it is gets worked out from the bids and cards still missing. A copy of the hand as dealt
 * lets StartReplay rebuild any trick by playing the recorded bids and cards again through the same
 * methods.
 */
#include "Card/pitch/pitchstate.h"

#include <cstdio>

#include "Card/cardtext.h"
#include "Card/pitch/pitchgame.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

const char* GetPitchReasonKey(int reason) {
  switch (reason) {
    case PITCH_MUST_FOLLOW_SUIT_OR_TRUMP: return "SID_PITCH_MUSTFOLLOWSUITORTRUMP";
    case PITCH_MUST_FOLLOW_TRUMP: return "SID_PITCH_MUSTFOLLOWTRUMP";
    case PITCH_MUST_FOLLOW_SUIT: return "SID_PITCH_MUSTFOLLOWSUIT";
    // A valid play has no text, so callers must be ready for a null key.
    default: return nullptr;
  }
}

namespace {

// GetHand returns this row for a seat outside the table, so GetHighestCard can scan the result
// without a null check.
const CardCode kNoCards[PITCH_TAKEN_SIZE] = {};

int CountSlots(const CardCode* cards, int count) {
  int n = 0;
  for (int i = 0; i < count; ++i)
    if (cards[i] != EMPTY_CARD) ++n;
  return n;
}

// The false result still stops the caller when Assert returns.
bool IsSeatAsserted(int seat) {
  if (PitchState::IsSeat(seat)) return true;
  Assert("seat >= 0 && seat < 4", __FILE__, __LINE__);
  return false;
}

}  // namespace

PitchState::PitchState(PitchHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {}

// These values count only towards the game point. One suit holds 20 (10 + 1 + 2 + 3 + 4), the
// whole pack 80.
int PitchState::GetCardPoints(CardCode card) {
  switch (GetRank(card)) {
    case TEN: return 10;
    case JACK: return 1;
    case QUEEN: return 2;
    case KING: return 3;
    case ACEHIGH: return 4;
    default: return 0;
  }
}

int PitchState::GetScore(int seat) const { return IsSeat(seat) ? live.m_aPlayer[seat].cScore : 0; }
int PitchState::GetBid(int seat) const { return IsSeat(seat) ? live.m_aPlayer[seat].cBid : -1; }
CardCode PitchState::GetPlayerCardPlayed(int seat) const {
  return IsSeat(seat) ? live.m_aPlayer[seat].wCardPlayed : EMPTY_CARD;
}
const CardCode* PitchState::GetHand(int seat) const { return IsSeat(seat) ? live.m_aPlayer[seat].awHand : kNoCards; }
// Gives the live slots for writing, and null for a bad seat, where GetHand gives an empty row.
CardCode* PitchState::GetHandSlots(int seat) { return IsSeatAsserted(seat) ? live.m_aPlayer[seat].awHand : nullptr; }

// --- Lifecycle ------------------------------------------------------------------

void PitchState::NewGame() {
  live.m_nGameCount += 1;
  live.m_nHandNumber = 0;
  live.m_bGameOverShown = 0;
  live.m_nEventKind = PITCH_EVENT_NONE;
  live.m_nEventSeat = -1;
  // This is not yet the first dealer: NewHand moves the deal on one seat before the bidding.
  live.m_cDealer = static_cast<int8_t>(m_rRandom.Range(PITCH_NUM_PLAYERS));
  for (PitchSeat& seat : live.m_aPlayer) seat.cScore = 0;
  live.m_bSouthBid = 0;
  // Scores and the game count must be set by now, because NewHand copies the whole record into
  // handStart.
  NewHand();
  m_rHooks.ClearRewardsBlocked();
}

// Leaves the hands empty and the trick number at 0. A bid of -1 marks a seat that has not been
// asked, which is what GetNextBidder looks for.
void PitchState::NewHand() {
  for (PitchSeat& seat : live.m_aPlayer) {
    ClearCards(seat.awHand, PITCH_HAND_SIZE);
    ClearCards(seat.awPlayed, PITCH_NUM_TRICKS);
    ClearCards(seat.awTaken, PITCH_TAKEN_SIZE);
    for (uint8_t& v : seat.abVoid) v = 0;
    seat.cBid = -1;
  }
  for (int8_t& count : live.m_acLedCount) count = 0;
  live.m_nHandNumber += 1;
  live.m_cTrickNumber = 0;
  live.m_cTrump = 0;
  live.m_bHandScored = live.m_bSmudgeRemarked = live.m_bStandingsShown = 0;
  live.m_cDealer = static_cast<int8_t>(NextSeat(live.m_cDealer));
  // Taken from the dealer just moved, so the two lines cannot change places.
  live.m_cLeader = static_cast<int8_t>(NextSeat(live.m_cDealer));
  live.m_nHighSeat = live.m_nLowSeat = live.m_nJackSeat = live.m_nGameSeat = -1;
  live.m_bSouthOverbid = 0;
  ClearTrick();
  // Comes last so that the copy holds the cleared hand; GetNextBidder takes it again once the
  // trick number is 1.
  handStart = live;
}

// Drops the trick's cards from the table without keeping them, so TakeTrick has to run first.
void PitchState::ClearTrick() {
  live.m_bSweepStarted = live.m_bBidDelay = live.m_bPlayDelay = 0;
  live.m_nTurnSeat = -1;
  for (PitchSeat& seat : live.m_aPlayer) seat.wCardPlayed = EMPTY_CARD;
}

void PitchState::PlaceBid(int seat, int bid, bool announce) {
  if (!IsSeatAsserted(seat)) return;
  if (!IsValidBid(bid)) Assert("IsValidBid(bid)", __FILE__, __LINE__);
  // A value no bid has would make the saved game unreadable: it stands as a
  // pass.
  if (bid < 0 || bid == 1 || bid > PITCH_SMUDGE) bid = 0;
  if (seat == 0 && bid >= 2) {
    // Read before the new bid is stored, otherwise south's own bid would count as one to beat.
    if (GetHighBid() >= 2) live.m_bSouthOverbid = 1;
    live.m_bSouthBid = 1;
  }
  live.m_aPlayer[seat].cBid = static_cast<int8_t>(bid);
  // Worked out again after each bid until a card lies on the table, so the leader follows the best
  // bid so far and is right when the auction ends.
  if (!IsTrickStarted() && live.m_cTrickNumber == 1) live.m_cLeader = static_cast<int8_t>(FindBidWinner());
  // A smudge ends the auction: seats not yet asked become passes, and GetNextBidder then finds
  // nobody.
  if (bid == PITCH_SMUDGE)
    for (PitchSeat& other : live.m_aPlayer)
      if (other.cBid == -1) other.cBid = 0;
  if (announce) {
    live.m_nEventKind = PITCH_EVENT_BID;
    live.m_nEventSeat = seat;
  }
}

void PitchState::PlayCard(int seat, CardCode card, bool announce) {
  if (!IsSeatAsserted(seat)) return;
  PitchSeat& player = live.m_aPlayer[seat];
  if (seat != GetCurrentPlayer()) Assert("p == GetCurrentPlayer()", __FILE__, __LINE__);
  if (player.wCardPlayed != EMPTY_CARD) {
    // A second card in one trick would leave the first nowhere.
    Assert("GetPlayerCardPlayed(p) == EMPTY_CARD", __FILE__, __LINE__);
    return;
  }
  if (!IsValidPlay(seat, card)) Assert("IsValidPlay(p, card)", __FILE__, __LINE__);
  // A card the seat does not hold would be made out of nothing.
  if (card == EMPTY_CARD || card == FACE_DOWN_CARD || RemoveCard(player.awHand, PITCH_HAND_SIZE, card) != 0) return;
  player.wCardPlayed = card;
  AddCard(player.awPlayed, PITCH_NUM_TRICKS, card);
  // The first card led in the hand names trump. This must come before the void check below, which
  // compares the card with trump.
  if (live.m_cTrump == 0 && seat == live.m_cLeader) {
    live.m_cTrump = static_cast<int8_t>(GetSuit(card));
    if (announce) {
      live.m_nEventKind = PITCH_EVENT_TRUMP_NAMED;
      live.m_nEventSeat = seat;
    }
    // The winner is found before the losing bids are wiped: bids of 2, 3, 0 and 0 leave 0, 3, 0
    // and 0.
    const int winner = FindBidWinner();
    for (int s = 0; s < PITCH_NUM_PLAYERS; ++s)
      if (s != winner) live.m_aPlayer[s].cBid = 0;
  }
  const int led = GetLedSuit();
  // Trump may be played even while holding the led suit, so only a card that is neither proves the
  // seat is out of it. With hearts led and spades trump, a diamond marks the seat void in hearts
  // and a spade tells nothing.
  if (seat != live.m_cLeader && led != 0 && GetSuit(card) != led && GetSuit(card) != live.m_cTrump)
    player.abVoid[led] = 1;
  if (IsTrickComplete()) {
    if (led >= CLUBS && led <= SPADES) live.m_acLedCount[led] += 1;
    // The last trick raises no event of its own; ScoreHand sets the one that closes the hand.
    if (live.m_cTrickNumber != PITCH_NUM_TRICKS && announce) {
      live.m_nEventKind = PITCH_EVENT_TRICK_TAKEN;
      live.m_nEventSeat = GetTrickWinner();
    }
  }
}

// The cards stay on the table as well until ClearTrick, an overlap the record check accepts only
// once m_bSweepStarted is set.
void PitchState::TakeTrick(int seat) {
  if (!IsSeatAsserted(seat)) return;
  for (const PitchSeat& player : live.m_aPlayer)
    if (player.wCardPlayed != EMPTY_CARD) AddCard(live.m_aPlayer[seat].awTaken, PITCH_TAKEN_SIZE, player.wCardPlayed);
}

// Pays the points in the order high, low, jack, game and stops at the first seat to reach the
// winning score. With 11 to win and two seats at 10, the one that took high wins before the other
// is paid for low, and the fields of the later points stay -1.
void PitchState::ScoreHand() {
  live.m_nHighSeat = live.m_nLowSeat = live.m_nJackSeat = live.m_nGameSeat = -1;
  const int bidder = GetBidWinner();
  const bool set = IsBidderSet();
  if (!IsSeat(bidder)) return;
  PitchSeat& b = live.m_aPlayer[bidder];
  // The bid is lost before any point is paid, and the score may fall below zero: 2 less a bid of 3
  // gives -1.
  if (set) b.cScore = static_cast<int8_t>(b.cScore - b.cBid);
  const int winning = GetPitchWinningScore(m_rHooks);
  // More than a test: when it returns true it has also recorded the win as the event.
  auto reachesWinning = [&](int seat) {
    if (live.m_aPlayer[seat].cScore < winning) return false;
    live.m_nEventKind = PITCH_EVENT_GAME_WON;
    live.m_nEventSeat = seat;
    return true;
  };
  int32_t* fields[4] = {&live.m_nHighSeat, &live.m_nLowSeat, &live.m_nJackSeat, &live.m_nGameSeat};
  const int winners[4] = {GetHighWinner(), GetLowWinner(), GetJackWinner(), GetGameWinner()};
  for (int point = 0; point < 4; ++point) {
    *fields[point] = winners[point];
    const int seat = winners[point];
    // A bidder who is set keeps none of the points taken, while the other seats are paid theirs.
    if (!IsSeat(seat) || (set && seat == bidder)) continue;
    live.m_aPlayer[seat].cScore += 1;
    if (reachesWinning(seat)) return;
  }
  // The fifth point of a made smudge, on top of the four paid above.
  if (b.cBid == PITCH_SMUDGE && !set) {
    b.cScore += 1;
    if (reachesWinning(bidder)) return;
  }
  live.m_nEventKind = set ? PITCH_EVENT_BIDDER_SET : PITCH_EVENT_BID_MADE;
  live.m_nEventSeat = bidder;
}

// Trick 0, or trick 1 with rebid, stops at the hand as dealt. Otherwise the bids are placed again
// and all tricks before the wanted one are played: for trick 3 that is tricks 1 and 2.
void PitchState::StartReplay(int trick, bool rebid) {
  if (trick < 0 || trick > PITCH_NUM_TRICKS) {
    Assert("trick >= 0 && trick <= 6", __FILE__, __LINE__);
    return;
  }
  // Saved first, because the bids and cards to repeat are read from this copy once live has gone
  // back to the deal.
  replaySave = live;
  live = handStart;
  if (trick == 0) return;
  if (trick != 1 || !rebid) {
    // Bids go in from the dealer's left as in the auction, so the leader and the effect of a
    // smudge come out the same.
    for (int i = 1; i <= PITCH_NUM_PLAYERS; ++i) {
      const int seat = (live.m_cDealer + i) % PITCH_NUM_PLAYERS;
      // A seat the smudge has already passed for is not asked again.
      if (live.m_aPlayer[seat].cBid == -1) PlaceBid(seat, replaySave.m_aPlayer[seat].cBid, false);
    }
  }
  for (int t = 1; t < trick; ++t) {
    const int leader = live.m_cLeader;
    for (int i = 0; i < PITCH_NUM_PLAYERS; ++i) {
      const int seat = (leader + i) % PITCH_NUM_PLAYERS;
      PlayCard(seat, replaySave.m_aPlayer[seat].awPlayed[t - 1], false);
    }
    // Winner first, then the pile, then the clearing: each step needs the trick's cards still on
    // the table.
    const int winner = PitchGame::EndTrick(*this);
    if (winner != -1) TakeTrick(winner);
    ClearTrick();
    live.m_cTrickNumber += 1;
  }
}

// Chooses an order of suits in steps, by length, then by top card, then by colour, and only at the
// end moves the cards. Each step swaps entries of order and leaves the hand alone.
void PitchState::SortHand(CardCode* hand, int count, int /*seat*/) {
  if (!hand || count <= 0) return;
  int order[4] = {CLUBS, DIAMONDS, HEARTS, SPADES};
  int cards[5] = {};
  for (int suit = CLUBS; suit <= SPADES; ++suit) cards[suit] = CountCardsOfSuit(hand, count, suit);
  auto top = [&](int suit) { return GetHighestRankOfSuit(hand, count, suit); };
  auto swap = [&](int a, int b) {
    const int t = order[a];
    order[a] = order[b];
    order[b] = t;
  };
  // Most cards first; equal counts keep clubs, diamonds, hearts, spades.
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < 3; ++i)
      if (cards[order[i + 1]] > cards[order[i]]) swap(i, i + 1);
  const int c0 = cards[order[0]], c1 = cards[order[1]], c2 = cards[order[2]];
  // Two longest suits of equal length: the one with the higher top card goes first, and equal tops
  // keep the order they had.
  if ((c0 == 3 && c1 == 3) || (c0 == 2 && c1 == 2 && c2 != 2)) {
    if (top(order[1]) > top(order[0])) swap(0, 1);
  } else if (c0 == 2 && c1 == 2 && c2 == 2) {
    int highest = 0;
    for (int i = 0; i < 3; ++i)
      if (top(order[i]) > highest) highest = top(order[i]);
    // When several suits share the highest rank, the last of them ends in front: clubs to the
    // queen, diamonds and hearts to the king become hearts, clubs, diamonds.
    for (int i = 1; i <= 2; ++i)
      if (HasCard(hand, count, highest, order[i])) swap(0, i);
  }
  // Colours alternate.
  auto black = [&](int i) { return order[i] == CLUBS || order[i] == SPADES; };
  int present = 0;
  for (int suit = CLUBS; suit <= SPADES; ++suit)
    if (cards[suit] > 0) ++present;
  // With three suits two share a colour, so the odd one must stand in the middle: clubs, spades,
  // hearts becomes clubs, hearts, spades. The empty suit is last and plays no part.
  if (present == 3) {
    if (black(1) == black(2)) swap(0, 1);
    if (black(0) == black(1)) swap(1, 2);
  } else if (present == 4) {
    // Two black and two red suits need at most these swaps: black, black, red, red is put right by
    // the first, and black, red, red, black by the second.
    if (black(0) == black(1)) swap(1, 2);
    if (black(1) == black(2)) swap(2, 3);
  }
  SortCardsBySuitPriority(hand, count, order[0], order[1], order[2], order[3]);
}

// --- Bidding ----------------------------------------------------------------------

int PitchState::GetHighBid() const {
  // -1 means nobody has bid or passed yet, 0 that there were only passes.
  int high = -1;
  for (const PitchSeat& seat : live.m_aPlayer)
    if (seat.cBid > high) high = seat.cBid;
  return high;
}

// Goes round from the dealer's left and takes only a higher bid, so the earlier of two equal bids
// stands. A pass beats the starting -1: if all four pass, the result is the seat left of the
// dealer, and -1 comes only when no seat has been asked.
int PitchState::FindBidWinner() {
  int winner = -1, high = -1;
  for (int i = 1; i <= PITCH_NUM_PLAYERS; ++i) {
    const int seat = (live.m_cDealer + i) % PITCH_NUM_PLAYERS;
    if (live.m_aPlayer[seat].cBid > high) {
      high = live.m_aPlayer[seat].cBid;
      winner = seat;
    }
  }
  const int dealerBid = live.m_aPlayer[live.m_cDealer & 3].cBid;
  // The dealer's bid is already part of high, so this holds only when the dealer made or equalled
  // it. With the option on, a dealer's 3 takes the bid from an earlier 3; the test above 0 keeps a
  // pass from doing so.
  if (winner != -1 && GetPitchDealerMayMatch(m_rHooks) && dealerBid > 0 && dealerBid >= high)
    winner = live.m_cDealer & 3;
  return winner;
}

// Not a pure question: until the first seat has bid in trick 1, each call copies the live record
// into handStart. The hand must therefore be fully dealt when the trick number becomes 1.
int PitchState::GetNextBidder() {
  for (int i = 1; i <= PITCH_NUM_PLAYERS; ++i) {
    const int seat = (live.m_cDealer + i) % PITCH_NUM_PLAYERS;
    if (live.m_aPlayer[seat].cBid != -1) continue;
    // Nobody has bid in the dealt hand: this is the hand a replay starts from.
    if (i == 1 && live.m_cTrickNumber == 1) handStart = live;
    return seat;
  }
  return -1;
}

// Judges the bid for the seat whose turn it is, not for a given seat. Over a high bid of 3 the
// other seats may pass or go higher; the dealer may also say 3 if matching is on, and may not pass
// if the dealer must bid.
bool PitchState::IsValidBid(int bid) {
  if (bid < 0 || bid == 1 || bid > PITCH_SMUDGE) return false;
  const int high = GetHighBid();
  const bool raises = bid >= 2 && bid > high;
  if (GetCurrentPlayer() != live.m_cDealer) return bid == 0 || raises;
  const bool mayMatch = GetPitchDealerMayMatch(m_rHooks);
  // The lower limit of 2 matters after three passes, when a 0 would otherwise equal the high bid.
  const bool matches = bid >= 2 && bid >= high;
  if (GetPitchDealerMustBid(m_rHooks)) return mayMatch ? matches : raises;
  if (mayMatch) return bid == 0 || matches;
  return bid == 0 || raises;
}

// --- Turns ------------------------------------------------------------------------

int PitchState::GetCurrentPlayer() {
  // Bids come before cards, so nobody is asked for a card until all four bids are in. The result
  // is -1 once the trick is full as well.
  const int bidder = GetNextBidder();
  return bidder != -1 ? bidder : GetNextPlayer();
}

int PitchState::GetNextPlayer() const {
  for (int i = 0; i < PITCH_NUM_PLAYERS; ++i) {
    const int seat = (live.m_cLeader + i) % PITCH_NUM_PLAYERS;
    if (live.m_aPlayer[seat].wCardPlayed == EMPTY_CARD) return seat;
  }
  return -1;
}

bool PitchState::IsTrickStarted() const {
  for (const PitchSeat& seat : live.m_aPlayer)
    if (seat.wCardPlayed != EMPTY_CARD) return true;
  return false;
}

int PitchState::GetLedSuit() const { return GetSuit(live.m_aPlayer[live.m_cLeader & 3].wCardPlayed); }

// Carries the best card so far round the table from the leader. It also works on an unfinished
// trick, giving the seat that is winning at that moment.
int PitchState::GetTrickWinner() const {
  const int leader = live.m_cLeader & 3;
  const int led = GetLedSuit();
  int best = leader;
  for (int i = 1; i < PITCH_NUM_PLAYERS; ++i) {
    const int seat = (leader + i) % PITCH_NUM_PLAYERS;
    const CardCode card = live.m_aPlayer[seat].wCardPlayed;
    if (card != EMPTY_CARD && CardBeatsWithTrump(card, live.m_aPlayer[best].wCardPlayed, led, live.m_cTrump)) best = seat;
  }
  return live.m_aPlayer[best].wCardPlayed == EMPTY_CARD ? -1 : best;
}

bool PitchState::IsGameOver() { return GetWinner() != -1; }

// Scores are looked at in seat order. ScoreHand stops at the first seat to reach the target, so
// two seats do not get there in the same hand.
int PitchState::GetWinner() {
  const int winning = GetPitchWinningScore(m_rHooks);
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat)
    if (live.m_aPlayer[seat].cScore >= winning) return seat;
  return -1;
}

// True only in the first hand, while a human seat has still to bid.
bool PitchState::IsAtGameStart() {
  if (live.m_nHandNumber != 1) return false;
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat)
    if (IsHuman(seat) && live.m_aPlayer[seat].cBid == -1) return true;
  return false;
}

// --- Plays --------------------------------------------------------------------------

bool PitchState::IsValidPlay(int seat, CardCode card, int* reason) {
  // The reason is filled in only for a breach of following suit. A wrong turn or a card not held
  // also returns false but leaves PITCH_PLAY_VALID, so callers must go by the return value.
  if (reason) *reason = PITCH_PLAY_VALID;
  if (!IsSeat(seat) || seat != GetCurrentPlayer() || card == FACE_DOWN_CARD) {
    Assert("p == GetCurrentPlayer()", __FILE__, __LINE__);
    return false;
  }
  if (card == EMPTY_CARD) return false;
  const CardCode* hand = live.m_aPlayer[seat].awHand;
  if (!HasCardCode(hand, PITCH_HAND_SIZE, card)) {
    Assert("HasCardCode(hand, card)", __FILE__, __LINE__);
    return false;
  }
  // The leader may play any card held, and that card sets the led suit.
  if (seat == live.m_cLeader) return true;
  const CardCode led = live.m_aPlayer[live.m_cLeader & 3].wCardPlayed;
  if (led == EMPTY_CARD) {
    Assert("GetPlayerCardPlayed(leader) != EMPTY_CARD", __FILE__, __LINE__);
    return false;
  }
  const int ledSuit = GetSuit(led), trump = live.m_cTrump;
  // Trump is allowed even with the led suit in hand. With hearts led, spades trump and a hand of
  // hearts, spades and diamonds, only the diamonds are refused.
  if (GetSuit(card) == trump || GetSuit(card) == ledSuit || CountCardsOfSuit(hand, PITCH_HAND_SIZE, ledSuit) == 0)
    return true;
  if (reason) {
    // Trump led is tested first, since the other two reasons treat the led suit and trump as
    // different suits.
    if (ledSuit == trump) *reason = PITCH_MUST_FOLLOW_TRUMP;
    else if (CountCardsOfSuit(hand, PITCH_HAND_SIZE, trump) == 0) *reason = PITCH_MUST_FOLLOW_SUIT;
    else *reason = PITCH_MUST_FOLLOW_SUIT_OR_TRUMP;
  }
  return false;
}

int PitchState::GetHandSize(int seat) const { return IsSeat(seat) ? CountSlots(GetHand(seat), PITCH_HAND_SIZE) : 0; }
int PitchState::GetTakenSize(int seat) const {
  return IsSeat(seat) ? CountSlots(live.m_aPlayer[seat].awTaken, PITCH_TAKEN_SIZE) : 0;
}
int PitchState::GetPlayedCount(int seat) const {
  return IsSeat(seat) ? CountSlots(live.m_aPlayer[seat].awPlayed, PITCH_NUM_TRICKS) : 0;
}
int PitchState::GetTotalPlayedCount() const {
  int n = 0;
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) n += GetPlayedCount(seat);
  return n;
}

CardCode PitchState::GetHighestCard(int seat, int suit) const {
  const int rank = GetHighestRankOfSuit(GetHand(seat), PITCH_HAND_SIZE, suit);
  return rank ? MakeCard(rank, suit) : EMPTY_CARD;
}

// --- Cards seen ------------------------------------------------------------------------

bool PitchState::IsCardOnTable(CardCode card) const {
  // Without the test for an empty card, any seat yet to play would match it.
  for (const PitchSeat& seat : live.m_aPlayer)
    if (card != EMPTY_CARD && seat.wCardPlayed == card) return true;
  return false;
}

int PitchState::WhoTookCard(CardCode card) const {
  if (card == EMPTY_CARD) return -1;
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat)
    for (CardCode taken : live.m_aPlayer[seat].awTaken)
      if (taken == card) return seat;
  return -1;
}

// Counts cards, not their value: tens of any suit and the ace, jack and two of trump. With spades
// trump, the ten of hearts, jack of spades, king of diamonds and two of spades make 3.
int PitchState::CountTrickPointCards() const {
  int n = 0;
  for (const PitchSeat& seat : live.m_aPlayer) {
    const CardCode card = seat.wCardPlayed;
    if (card == EMPTY_CARD) continue;
    const int rank = GetRank(card);
    if (rank == TEN || (GetSuit(card) == live.m_cTrump && (rank == ACEHIGH || rank == JACK || rank == TWO))) ++n;
  }
  return n;
}

// --- Points ------------------------------------------------------------------------------

CardCode PitchState::GetExtremeTrumpTaken(bool highest) const {
  if (live.m_cTrickNumber <= 1 || live.m_cTrump == 0) return EMPTY_CARD;
  CardCode best = EMPTY_CARD;
  for (const PitchSeat& seat : live.m_aPlayer)
    for (CardCode card : seat.awTaken) {
      if (card == EMPTY_CARD || GetSuit(card) != live.m_cTrump) continue;
      if (best == EMPTY_CARD || (highest ? GetRank(card) > GetRank(best) : GetRank(card) < GetRank(best))) best = card;
    }
  return best;
}

int PitchState::WhoTookHigh() const { return WhoTookCard(GetHighTrumpTaken()); }
int PitchState::WhoTookLow() const { return WhoTookCard(GetLowTrumpTaken()); }
// The jack may not have been taken at all, and then nobody gets its point.
int PitchState::WhoTookJack() const {
  return live.m_cTrump == 0 ? -1 : WhoTookCard(MakeCard(JACK, live.m_cTrump));
}

int PitchState::GetGamePoints(int seat) const {
  if (!IsSeat(seat)) return 0;
  int points = 0;
  for (CardCode card : live.m_aPlayer[seat].awTaken)
    if (card != EMPTY_CARD) points += GetCardPoints(card);
  return points;
}

// Keeps the point winners from being read off unfinished piles: before the end of the hand they
// assert and answer -1.
bool PitchState::CheckHandOver(const char* expression) {
  if (IsHandOver()) return true;
  Assert(expression, __FILE__, __LINE__);
  return false;
}

int PitchState::GetHighWinner() { return CheckHandOver("IsHandOver()") ? WhoTookHigh() : -1; }
int PitchState::GetLowWinner() { return CheckHandOver("IsHandOver()") ? WhoTookLow() : -1; }
int PitchState::GetJackWinner() { return CheckHandOver("IsHandOver()") ? WhoTookJack() : -1; }

// A tie for the most gives the point to nobody. A higher count clears an earlier tie: 12, 12, 20
// and 5 go to the third seat, 20, 20, 5 and 3 to none.
int PitchState::GetGameWinner() {
  if (!CheckHandOver("IsHandOver()")) return -1;
  int winner = -1, most = -1;
  bool tie = false;
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    const int points = GetGamePoints(seat);
    if (points > most) {
      most = points;
      winner = seat;
      tie = false;
    } else if (points == most) {
      tie = true;
    }
  }
  return tie ? -1 : winner;
}

int PitchState::CountPoints(int seat) {
  return (WonHigh(seat) ? 1 : 0) + (WonLow(seat) ? 1 : 0) + (WonJack(seat) ? 1 : 0) + (WonGame(seat) ? 1 : 0);
}

// Two points on a bid of 3 are too few, three are enough. A smudge needs all four points and every
// trick as well.
bool PitchState::IsBidderSet() {
  const int bidder = GetBidWinner();
  if (!IsSeat(bidder)) return false;
  const int bid = live.m_aPlayer[bidder].cBid;
  const int points = CountPoints(bidder);
  if (bid == PITCH_SMUDGE) return points < 4 || GetTricksTaken(bidder) < PITCH_NUM_TRICKS;
  return points < bid;
}

// The hand's result by the same rules as ScoreHand: minus the bid when set, 5 for a made smudge,
// otherwise the points taken. The score itself may grow by less when the game ends partway through
// the paying.
int PitchState::GetHandPoints(int seat) {
  if (!IsSeat(seat) || AllPassed()) return 0;
  if (seat == GetBidWinner()) {
    if (IsBidderSet()) return -live.m_aPlayer[seat].cBid;
    if (live.m_aPlayer[seat].cBid == PITCH_SMUDGE) return 5;
  }
  return CountPoints(seat);
}

// --- History --------------------------------------------------------------------------------

int PitchState::GetTrickLeader(int trick) {
  if (trick < 1 || trick > PITCH_NUM_TRICKS) {
    Assert("trick >= 1 && trick <= 6", __FILE__, __LINE__);
    return -1;
  }
  // The winner of one trick leads the next, so this and GetTrickHistory call each other back to
  // trick 1, which the bid winner led. An unknown winner on the way makes the result -1.
  return trick == 1 ? GetBidWinner() : GetTrickHistory(trick - 1, nullptr);
}

CardCode PitchState::GetTrickCard(int trick, int seat) const {
  if (trick < 1 || trick > PITCH_NUM_TRICKS || !IsSeat(seat)) return EMPTY_CARD;
  return live.m_aPlayer[seat].awPlayed[trick - 1];
}

// Works a trick out from the cards each seat has played, so it still answers after the table is
// cleared. On -1 the text is left untouched.
int PitchState::GetTrickHistory(int trick, std::string* text) {
  const int leader = GetTrickLeader(trick);
  if (!IsSeat(leader)) return -1;
  const CardCode led = GetTrickCard(trick, leader);
  if (led == EMPTY_CARD) return -1;
  int winner = leader, points = 0;
  for (int i = 0; i < PITCH_NUM_PLAYERS; ++i) {
    const int seat = (leader + i) % PITCH_NUM_PLAYERS;
    const CardCode card = GetTrickCard(trick, seat);
    // Seats yet to play are passed over, so an unfinished trick gives its winner so far.
    if (card == EMPTY_CARD) continue;
    points += GetCardPoints(card);
    if (CardBeatsWithTrump(card, GetTrickCard(trick, winner), GetSuit(led), live.m_cTrump)) winner = seat;
  }
  if (text) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", points);
    *text = FillTextFields(m_rHooks.GetString("SID_PITCH_TRICKHISTORY_FORMAT"),
                           {m_rHooks.GetPlayerName(leader), m_rHooks.GetPlayerName(winner), number});
  }
  return winner;
}

// Tricks count from 1. mustExist only adds an assertion; a card not played gives -1 either way.
int PitchState::FindTrickOfCard(CardCode card, bool mustExist) const {
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat)
    for (int trick = 1; trick <= PITCH_NUM_TRICKS; ++trick)
      if (card != EMPTY_CARD && GetTrickCard(trick, seat) == card) return trick;
  if (mustExist) Assert("trick != -1", __FILE__, __LINE__);
  return -1;
}
