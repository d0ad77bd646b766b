/*
 * Keeps a Spades game in one record, live, and answers from it whose turn it is, which cards are
 * legal, who took a trick and what the play has revealed. After NewGame or NewHand,
 * GetCurrentPlayer names the bidders and then the players, and CompleteTrick files the four cards
 * in tricks. The caller must then raise trickNumber and call ClearTrick, as CompleteTrick does
 * neither. Tricks taken, broken spades and shown-out suits are worked out from the trick records
 * each time instead of being counted along the way, so a replay or a claim has only to leave those
 * records right.
 */
#include "Card/spades/spadesstate.h"

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

const char* GetSpadesReasonKey(int reason) {
  if (reason == SPADES_NOT_BROKEN) return "SID_SPADES_SPADESNOTBROKEN";
  if (reason == SPADES_MUST_FOLLOW_SUIT) return "SID_SPADES_MUSTFOLLOWSUIT";
  return nullptr;
}

// Both objects are held by reference and must outlive this one.
SpadesState::SpadesState(SpadesHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {}

// Positions and seats are the same numbers, 0 to 3; anything else is reported and answered with
// seat 0, so the result can always be used as an index.
int SpadesState::GetSeat(int position) const {
  if (IsSeat(position)) return position;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

int SpadesState::GetPosition(int seat) const {
  if (IsSeat(seat)) return seat;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

CardCode SpadesState::GetPlayerCard(int seat, int index) const {
  if (!IsSeat(seat) || index < 0 || index >= SPADES_HAND_SIZE) return EMPTY_CARD;
  return live.seats[seat].hand[index];
}

CardCode SpadesState::GetPlayerCardPlayed(int seat) const {
  return IsSeat(seat) ? live.seats[seat].cardPlayed : EMPTY_CARD;
}

// A bad seat gives -1, the same answer as a seat that has not bid yet.
int SpadesState::GetBid(int seat) const { return IsSeat(seat) ? live.seats[seat].bid : -1; }
bool SpadesState::IsBlind(int seat) const { return IsSeat(seat) && live.seats[seat].blind != 0; }

// --- Lifecycle ----------------------------------------------------------------

void SpadesState::NewGame() {
  // A count of zero is how IsAtGameStart knows that no game has begun.
  live.gamesStarted += 1;
  live.handNumber = 1;
  m_rHooks.ClearRewardsBlocked();
  live.dealer = static_cast<int8_t>(m_rRandom.Range(SPADES_NUM_PLAYERS));
  // The seat after the dealer leads the first trick, so dealer 3 gives leader 0. The bidding, in
  // contrast, starts with the dealer itself.
  live.leader = static_cast<int8_t>(GetNextSeat(live.dealer));
  for (int team = 0; team < 2; ++team) {
    live.bags[team] = 0;
    live.totalBags[team] = 0;
    live.score[team] = 0;
  }
  live.handScored = live.gameEndDone = live.handEndShown = 0;
  // This comes last because NewHand copies live into handStart, and the copy has to hold the new
  // dealer, leader and zero scores.
  NewHand();
}

// Dealer, leader, hand number and scores are left as they are, so they must be set before the
// call. No cards are dealt here: the hands come out empty and trickNumber is 0.
void SpadesState::NewHand() {
  for (SpadesSeat& seat : live.seats) {
    seat.bid = -1;
    seat.blind = 1;
    ClearCards(seat.hand, SPADES_HAND_SIZE);
    seat.longSuit = 0;
  }
  for (SpadesTrick& trick : live.tricks) {
    trick.leader = -1;
    ClearCards(trick.cards, SPADES_NUM_PLAYERS);
  }
  live.bagPenalty[0] = live.bagPenalty[1] = 0;
  live.trickChatDone = live.trickSwept = live.claimOffered = live.bidPauseDone = live.playPauseDone = 0;
  live.currentPlayer = -1;
  live.trickNumber = 0;
  ClearTrick();
  // A first copy, with empty hands; GetNextBidder replaces it once trick 1 is set and the dealer
  // has still to look and bid.
  handStart = live;
}

void SpadesState::ClearTrick() {
  for (SpadesSeat& seat : live.seats) seat.cardPlayed = EMPTY_CARD;
}

// Rebuilds the hand as it stood before the given trick by starting from the deal and taking out
// what was played since. For trick 5, tricks 1 to 4 are copied back and their cards removed, which
// leaves nine in each hand. EndReplay must follow before another replay starts, or the saved game
// would be overwritten with the replay's own.
void SpadesState::StartReplay(int trick, bool rebid) {
  if (trick < 1 || trick > SPADES_NUM_TRICKS) {
    Assert("trick >= 1 && trick <= 13", __FILE__, __LINE__);
    return;
  }
  replaySave = live;
  // The replay's bidding makes GetNextBidder write handStart again, so the original is put aside
  // as well.
  replayHandStart = handStart;
  live = handStart;
  // The bids of the real game are kept unless the replay starts at trick 1 with new bidding. In
  // that case they stay at -1 and GetNextBidder begins again with the dealer.
  if (trick != 1 || !rebid) {
    for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) {
      live.seats[s].bid = replaySave.seats[s].bid;
      live.seats[s].blind = replaySave.seats[s].blind;
    }
  }
  for (int t = 1; t < trick; ++t) {
    const SpadesTrick& played = replaySave.tricks[t - 1];
    live.tricks[t - 1] = played;
    for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) RemoveCard(live.seats[s].hand, SPADES_HAND_SIZE, played.cards[s]);
  }
  live.trickNumber = static_cast<int8_t>(trick);
  const int32_t leader = replaySave.tricks[trick - 1].leader;
  // A trick never played (a replay from past a claim's end) is led by the
  // seat that took the trick before, as the play itself would have it.
  live.leader = static_cast<int8_t>(IsSeat(leader) ? leader : replaySave.leader);
}

// True until a human has bid in the first hand; bids by computer seats do not count.
bool SpadesState::IsAtGameStart() {
  if (m_rHooks.IsReplayMode()) return false;
  if (live.gamesStarted == 0) return true;
  if (live.handNumber != 1) return false;
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s)
    if (IsHuman(s) && live.seats[s].bid != -1) return false;
  return true;
}

// --- Turns --------------------------------------------------------------------

int SpadesState::GetNextBidder() {
  if (live.trickNumber > SPADES_NUM_TRICKS || !IsSeat(live.dealer)) return -1;
  for (int i = 0; i < SPADES_NUM_PLAYERS; ++i) {
    const int seat = (live.dealer + i) % SPADES_NUM_PLAYERS;
    if (live.seats[seat].bid != -1) continue;
    // The hand as dealt, before the first bid and before the dealer has
    // looked at the cards, is what a replay starts from.
    if (live.trickNumber == 1 && seat == live.dealer && live.seats[seat].blind) handStart = live;
    return seat;
  }
  return -1;
}

// The first seat from the leader round with no card on the table. Until ClearTrick empties the
// table, a full trick keeps giving -1, which IsTrickComplete relies on.
int SpadesState::GetNextPlayerInTrick() const {
  if (live.trickNumber > SPADES_NUM_TRICKS || !IsSeat(live.leader)) return -1;
  for (int i = 0; i < SPADES_NUM_PLAYERS; ++i) {
    const int seat = (live.leader + i) % SPADES_NUM_PLAYERS;
    if (live.seats[seat].cardPlayed == EMPTY_CARD) return seat;
  }
  return -1;
}

// Bidding goes before play, as trickNumber is already 1 while bids are made. The result is -1 when
// all four cards lie on the table or the hand is over.
int SpadesState::GetCurrentPlayer() {
  const int bidder = GetNextBidder();
  return bidder != -1 ? bidder : GetNextPlayerInTrick();
}

bool SpadesState::IsCurrentPlayerHuman() {
  const int seat = GetCurrentPlayer();
  if (seat == -1) {
    Assert("seat != -1", __FILE__, __LINE__);
    return false;
  }
  return IsHuman(seat);
}

int SpadesState::GetComputerSkill() {
  const int seat = GetCurrentPlayer();
  if (IsSeat(seat) && IsHuman(seat)) Assert("!IsHuman(seat)", __FILE__, __LINE__);
  // A computer seat partnered with a human plays at the top level whatever the setting, so the
  // chosen skill applies to sides made up of computers alone.
  if (IsSeat(seat) && IsHumanTeam(seat)) return 3;
  return SpadesSettings::GetSkill(m_rHooks);
}

// --- Scores -------------------------------------------------------------------

bool SpadesState::IsGameOver() {
  const int winning = SpadesSettings::GetWinningScore(m_rHooks);
  const int losing = SpadesSettings::GetLosingScore(m_rHooks);
  for (int32_t score : live.score)
    if (score >= winning || score <= losing) return true;
  return false;
}

bool SpadesState::IsAhead(int seat) const {
  if (!IsSeat(seat)) return false;
  // The next seat is always on the other team. A tie counts as not ahead.
  return live.score[GetTeam(seat)] > live.score[GetTeam(GetNextSeat(seat))];
}

bool SpadesState::HasReachedLosingScore(int seat) {
  return IsSeat(seat) && live.score[GetTeam(seat)] <= SpadesSettings::GetLosingScore(m_rHooks);
}

int SpadesState::GetScore(int seat, int* bags) const {
  if (!IsSeat(seat)) {
    Assert("seat >= 0 && seat < 4", __FILE__, __LINE__);
    if (bags) *bags = 0;
    return 0;
  }
  if (bags) *bags = live.bags[GetTeam(seat)];
  return live.score[GetTeam(seat)];
}

void SpadesState::SetScore(int seat, int score, int bags) {
  if (!IsSeat(seat)) return;
  live.score[GetTeam(seat)] = score;
  live.bags[GetTeam(seat)] = static_cast<int8_t>(bags);
}

int SpadesState::GetTotalBags(int team) const { return team == 0 || team == 1 ? live.totalBags[team] : 0; }

void SpadesState::SetTotalBags(int team, int value) {
  if (team == 0 || team == 1) live.totalBags[team] = value;
}

bool SpadesState::HasTeamNilBid(int seat) const { return GetBid(seat) == 0 || GetBid(GetPartner(seat)) == 0; }

// A seat that has not bid would add -1, so the sum has a meaning only once both partners have bid.
// A nil adds nothing.
int SpadesState::GetTeamBid(int seat) const { return GetBid(seat) + GetBid(GetPartner(seat)); }

int SpadesState::GetTeamTricks(int seat) const { return GetTricksTaken(seat) + GetTricksTaken(GetPartner(seat)); }

// The trick in play is not counted: trickNumber 5 gives 4, an undealt hand gives 0 and a finished
// one, at 14, gives 13. A trick filed by CompleteTrick therefore counts only after the caller
// raises trickNumber.
int SpadesState::CompletedTricks() const {
  const int done = live.trickNumber - 1;
  return done < 0 ? 0 : (done > SPADES_NUM_TRICKS ? SPADES_NUM_TRICKS : done);
}

int SpadesState::GetTricksTaken(int seat) const {
  int taken = 0;
  for (int t = 0; t < CompletedTricks(); ++t)
    if (live.tricks[t].leader != -1 && GetTrickWinner(live.tricks[t].leader, live.tricks[t].cards) == seat) ++taken;
  return taken;
}

// --- Playing ------------------------------------------------------------------

bool SpadesState::IsLegalPlay(int seat, CardCode card, int* reason, bool ignoreAssert) {
  if (reason) *reason = SPADES_LEGAL;
  if (!IsSeat(seat) || seat != GetCurrentPlayer()) {
    Assert("seat == GetCurrentPlayer()", __FILE__, __LINE__);
    return false;
  }
  if (card == EMPTY_CARD || card == SPADES_NOT_A_CARD) {
    if (!ignoreAssert) Assert("card != EMPTY_CARD", __FILE__, __LINE__);
    return false;
  }
  const CardCode* hand = live.seats[seat].hand;
  if (!HasCardCode(hand, SPADES_HAND_SIZE, card)) {
    Assert("HasCardCode(hand, card)", __FILE__, __LINE__);
    return false;
  }
  if (seat == live.leader) {
    if (GetSuit(card) != SPADES || AreSpadesBroken(false)) return true;
    // With nothing but spades left there is no other lead, so they may be led although unbroken.
    if (CountCardsOfSuit(hand, SPADES_HAND_SIZE, SPADES) == CountHandCards(hand)) return true;
    if (reason) *reason = SPADES_NOT_BROKEN;
    return false;
  }
  const CardCode led = live.seats[live.leader].cardPlayed;
  if (led == EMPTY_CARD) {
    Assert("led != EMPTY_CARD", __FILE__, __LINE__);
    return false;
  }
  // A seat with no card of the led suit may play anything, spades included, whether broken or not.
  if (GetSuit(card) != GetSuit(led) && CountCardsOfSuit(hand, SPADES_HAND_SIZE, GetSuit(led)) > 0) {
    if (reason) *reason = SPADES_MUST_FOLLOW_SUIT;
    return false;
  }
  return true;
}

// The rules are not tested here; callers ask IsLegalPlay first. A wrong turn is reported but the
// card is still played.
void SpadesState::PlayCard(int seat, CardCode card) {
  if (!IsSeat(seat)) {
    Assert("seat >= 0 && seat < 4", __FILE__, __LINE__);
    return;
  }
  if (seat != GetCurrentPlayer()) Assert("seat == GetCurrentPlayer()", __FILE__, __LINE__);
  SpadesSeat& player = live.seats[seat];
  if (player.cardPlayed != EMPTY_CARD) Assert("cardPlayed == EMPTY_CARD", __FILE__, __LINE__);
  RemoveCard(player.hand, SPADES_HAND_SIZE, card);
  player.cardPlayed = card;
}

// The cards are indexed by seat, not by order of play. The best card so far is carried round from
// the leader: if seat 1 leads the nine of hearts, seat 2 plays the king, seat 3 the two of spades
// and seat 0 the ace of hearts, the trump makes seat 3 the winner. Empty places are passed over,
// so an unfinished trick gives its winner so far.
int SpadesState::GetTrickWinner(int leader, const CardCode cards[SPADES_NUM_PLAYERS]) const {
  if (!IsSeat(leader) || cards[leader] == EMPTY_CARD) {
    Assert("leader != -1 && cards[leader] != EMPTY_CARD", __FILE__, __LINE__);
    return -1;
  }
  int winner = leader;
  const int ledSuit = GetSuit(cards[leader]);
  for (int i = 1; i < SPADES_NUM_PLAYERS; ++i) {
    const int seat = (leader + i) % SPADES_NUM_PLAYERS;
    if (cards[seat] != EMPTY_CARD && CardBeatsWithTrump(cards[seat], cards[winner], ledSuit, SPADES)) winner = seat;
  }
  return winner;
}

int SpadesState::GetCurrentTrickWinner() const {
  CardCode cards[SPADES_NUM_PLAYERS];
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) cards[s] = live.seats[s].cardPlayed;
  // Before the lead the leader stands as the winner, which also keeps the check in GetTrickWinner
  // from firing on an empty table.
  if (!IsSeat(live.leader) || cards[live.leader] == EMPTY_CARD) return live.leader;
  return GetTrickWinner(live.leader, cards);
}

int SpadesState::CompleteTrick() {
  if (live.trickNumber < 1 || live.trickNumber > SPADES_NUM_TRICKS) {
    Assert("trickNumber >= 1 && trickNumber <= 13", __FILE__, __LINE__);
    return -1;
  }
  SpadesTrick& record = live.tricks[live.trickNumber - 1];
  // The old leader has to be filed before the winner takes its place below. A second call for the
  // same trick would file the winner as the one who led it.
  record.leader = live.leader;
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) record.cards[s] = live.seats[s].cardPlayed;
  const int winner = GetCurrentTrickWinner();
  if (IsSeat(winner)) live.leader = static_cast<int8_t>(winner);
  return winner;
}

int SpadesState::GetWinnerOfTrick(int trick, std::string* text) {
  if (trick < 1 || trick > CompletedTricks()) {
    Assert("trick >= 1 && trick < trickNumber", __FILE__, __LINE__);
    return -1;
  }
  const SpadesTrick& record = live.tricks[trick - 1];
  const int winner = GetTrickWinner(record.leader, record.cards);
  if (text && IsSeat(winner))
    *text = FillTextFields(m_rHooks.GetString("SID_SPADES_TRICKHISTORY_FORMAT"),
                           {m_rHooks.GetPlayerName(record.leader), m_rHooks.GetPlayerName(winner)});
  return winner;
}

// Looks through all thirteen records without regard to trickNumber, so a trick just filed is
// found, but a card still on the table and not yet filed is not. The result counts from 1.
int SpadesState::GetTrickOfCard(CardCode card, bool mustExist) const {
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s)
    for (int t = 0; t < SPADES_NUM_TRICKS; ++t)
      if (card != EMPTY_CARD && live.tricks[t].cards[s] == card) return t + 1;
  if (mustExist) Assert("the card lies in a trick", __FILE__, __LINE__);
  return -1;
}

// --- What the table has shown ---------------------------------------------------

bool SpadesState::WereSpadesPlayedBefore(int trick) const {
  for (int t = 1; t < trick && t <= SPADES_NUM_TRICKS; ++t)
    for (CardCode card : live.tricks[t - 1].cards)
      if (card != EMPTY_CARD && GetSuit(card) == SPADES) return true;
  return false;
}

// True only when the trick on the table is the one that breaks spades; if an earlier trick did,
// the answer is false.
bool SpadesState::AreSpadesBrokenInCurrentTrick() const {
  if (WereSpadesPlayedBefore(live.trickNumber)) return false;
  for (const SpadesSeat& seat : live.seats)
    if (seat.cardPlayed != EMPTY_CARD && GetSuit(seat.cardPlayed) == SPADES) return true;
  return false;
}

bool SpadesState::AreSpadesBroken(bool includeCurrentTrick) const {
  return WereSpadesPlayedBefore(live.trickNumber) || (includeCurrentTrick && AreSpadesBrokenInCurrentTrick());
}

// Cards on the table do not count until their trick is completed.
bool SpadesState::WasCardPlayed(int rank, int suit) const {
  if (rank == ANY_RANK || suit == ANY_SUIT) {
    Assert("rank != ANY_RANK && suit != ANY_SUIT", __FILE__, __LINE__);
    return false;
  }
  const CardCode card = MakeCard(rank, suit);
  for (int t = 0; t < CompletedTricks(); ++t)
    if (HasCardCode(live.tricks[t].cards, SPADES_NUM_PLAYERS, card)) return true;
  return false;
}

int SpadesState::CountCardsPlayed(int suit, int lowRank, int highRank) const {
  int count = 0;
  for (int t = 0; t < CompletedTricks(); ++t)
    for (CardCode card : live.tricks[t].cards)
      if (card != EMPTY_CARD && GetSuit(card) == suit && GetRank(card) >= lowRank && GetRank(card) <= highRank)
        ++count;
  return count;
}

// Tells whether this trick proves that the seat has no card of the suit. The trick number serves
// only to tell whether spades were broken before it.
bool SpadesState::ShowedOutInTrick(int trick, int seat, int suit, int leader,
                                   const CardCode cards[SPADES_NUM_PLAYERS]) const {
  if (!IsSeat(seat) || !IsSeat(leader)) return false;
  const CardCode led = cards[leader];
  // Before spades are broken a spade is led only from a hand of nothing else.
  if (seat == leader && led != EMPTY_CARD && !WereSpadesPlayedBefore(trick) && GetSuit(led) == SPADES &&
      suit >= CLUBS && suit <= HEARTS)
    return true;
  // A follower's card speaks for the led suit alone: a club played on a heart lead proves that the
  // seat has no hearts and says nothing of diamonds.
  if (seat == leader || cards[seat] == EMPTY_CARD || led == EMPTY_CARD) return false;
  if (GetSuit(led) != suit) return false;
  return GetSuit(cards[seat]) != suit;
}

bool SpadesState::HasShownOut(int seat, int suit) const {
  for (int t = 0; t < CompletedTricks(); ++t)
    if (ShowedOutInTrick(t + 1, seat, suit, live.tricks[t].leader, live.tricks[t].cards)) return true;
  // Outside tricks 1 to 13 the table belongs to no trick in play, so only the records count.
  if (live.trickNumber < 1 || live.trickNumber > SPADES_NUM_TRICKS) return false;
  CardCode cards[SPADES_NUM_PLAYERS];
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) cards[s] = live.seats[s].cardPlayed;
  return ShowedOutInTrick(live.trickNumber, seat, suit, live.leader, cards);
}

// Unlike HasShownOut, this leaves out the table and every trick after the given one, and so tells
// what was known at that point of the hand.
bool SpadesState::HasShownOutBy(int trick, int seat, int suit) const {
  if (trick >= live.trickNumber) {
    Assert("trick < trickNumber", __FILE__, __LINE__);
    return false;
  }
  for (int t = 1; t <= trick && t <= SPADES_NUM_TRICKS; ++t)
    if (ShowedOutInTrick(t, seat, suit, live.tricks[t - 1].leader, live.tricks[t - 1].cards)) return true;
  return false;
}

// --- The claim --------------------------------------------------------------------

bool SpadesState::CanClaim(int seat) {
  if (!SpadesSettings::GetFinishEarly(m_rHooks)) return false;
  if (!IsSeat(seat) || seat != live.leader || live.seats[seat].cardPlayed != EMPTY_CARD) return false;
  // At trick 6 each seat still holds eight cards and at trick 12 two; at 13 just one is left, and
  // there is nothing to shorten.
  if (live.trickNumber < 6 || live.trickNumber > 12) return false;
  return HoldsAllWinners(seat);
}

// Compares each card of the seat with each card in the other three hands, the partner's included,
// and a single one that beats it is enough to fail. One small spade elsewhere thus rules out a
// claim with any plain card.
bool SpadesState::HoldsAllWinners(int seat) const {
  if (!IsSeat(seat)) {
    Assert("seat >= 0 && seat < 4", __FILE__, __LINE__);
    return false;
  }
  if (live.seats[seat].cardPlayed != EMPTY_CARD) Assert("cardPlayed == EMPTY_CARD", __FILE__, __LINE__);
  for (CardCode mine : live.seats[seat].hand) {
    if (mine == EMPTY_CARD) continue;
    for (int other = 0; other < SPADES_NUM_PLAYERS; ++other) {
      if (other == seat) continue;
      for (CardCode theirs : live.seats[other].hand)
        if (theirs != EMPTY_CARD && CardBeats(theirs, mine, SPADES)) return false;
    }
  }
  return true;
}

// Empties the slot in the caller's array and leaves a gap there, so it has to be given a copy when
// the real hand must stay sorted with its empty slots last.
CardCode SpadesState::TakeCardOfSuit(int suit, CardCode cards[SPADES_HAND_SIZE]) {
  for (int i = 0; i < SPADES_HAND_SIZE; ++i) {
    if (cards[i] == EMPTY_CARD || (suit != ANY_SUIT && GetSuit(cards[i]) != suit)) continue;
    const CardCode card = cards[i];
    cards[i] = EMPTY_CARD;
    return card;
  }
  return EMPTY_CARD;
}

// Plays out the rest of the hand in the records alone, with the claimer leading every trick. A
// claim at trick 10 fills records 10 to 13 from the four cards left. The hands in live stay as
// they are, since the cards are taken from copies. Whether the claim holds is not tested here, so
// CanClaim has to come first.
void SpadesState::ClaimRemainingTricks(int claimer) {
  if (!IsSeat(claimer) || live.trickNumber < 1 || live.trickNumber > SPADES_NUM_TRICKS) {
    Assert("a claim by a seat during the play", __FILE__, __LINE__);
    return;
  }
  CardCode scratch[SPADES_NUM_PLAYERS][SPADES_HAND_SIZE];
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) CopyCards(scratch[s], live.seats[s].hand, SPADES_HAND_SIZE);
  // The current trick number is kept in k because the next line already marks the hand as over,
  // which makes all thirteen records count in GetTricksTaken.
  int k = live.trickNumber;
  live.trickNumber = SPADES_HAND_OVER;
  for (int suit = CLUBS; suit <= SPADES; ++suit) {
    for (CardCode lead = TakeCardOfSuit(suit, scratch[claimer]); lead != EMPTY_CARD;
         lead = TakeCardOfSuit(suit, scratch[claimer])) {
      if (k > SPADES_NUM_TRICKS) {
        Assert("k <= 13", __FILE__, __LINE__);
        return;
      }
      SpadesTrick& record = live.tricks[k - 1];
      record.leader = claimer;
      for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) {
        if (s == claimer) {
          record.cards[s] = lead;
          continue;
        }
        CardCode card = TakeCardOfSuit(suit, scratch[s]);
        // A seat out of the suit throws its first remaining card. After a valid claim this cannot
        // be a trump on a plain lead, since HoldsAllWinners would have failed on that spade.
        if (card == EMPTY_CARD) card = TakeCardOfSuit(ANY_SUIT, scratch[s]);
        if (card == EMPTY_CARD) Assert("card != EMPTY_CARD", __FILE__, __LINE__);
        record.cards[s] = card;
      }
      ++k;
    }
  }
}
