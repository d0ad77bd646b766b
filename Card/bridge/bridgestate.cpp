/*
 * Runs the rules of a bridge hand and rubber on one record, m_oHand, from fresh deal through
 * auction, tricks and claims to the test for the rubber's end. Whose turn it is isn't stored: in
 * the auction it follows from dealer and call count, in play from the leader and the empty played
 * slots. A rubber goes through NewRubber, then StartRubber; each later hand begins with NewHand.
 * EndTrick files the cards on the table but leaves trick number and played slots as they are.
 * m_oStartOfHand and finishedHandState are whole copies of the record that let a hand be replayed
 * and then put back.
 */
#include "Card/bridge/bridgestate.h"

#include <cstdio>
#include <cstring>

#include "Card/bridge/bridgeaiplayer.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

// Also turns down the -1 that stands for nobody, for instance as the leader of an empty trick.
bool IsSeat(int seat) { return seat >= 0 && seat < BRIDGE_NUM_PLAYERS; }

// Counts up to the first empty slot, so the result is right only while the hand is packed at the
// front, as IsValid demands of a restored record. A full hand of 13 has no empty slot; there the
// size test ends the loop.
int CountHand(const BridgeSeatCards& seat) {
  int count = 0;
  while (count < BRIDGE_HAND_SIZE && seat.hand[count] != EMPTY_CARD) ++count;
  return count;
}

bool HandHolds(const BridgeSeatCards& seat, CardCode card) {
  for (int i = 0; i < CountHand(seat); ++i)
    if (seat.hand[i] == card) return true;
  return false;
}

// Looks only at cards still in hand; a card already moved to the played slot does not count.
bool HandHoldsSuit(const BridgeSeatCards& seat, int suit) {
  for (int i = 0; i < CountHand(seat); ++i)
    if (GetSuit(seat.hand[i]) == suit) return true;
  return false;
}

// Whether card a, led, beats card b under the contract's trump (0 notrump).
bool Beats(CardCode a, CardCode b, int ledSuit, int trump) {
  return trump ? CardBeatsWithTrump(a, b, ledSuit, trump) : CardBeats(a, b, ledSuit);
}

}  // namespace

// ---------------------------------------------------------------------------
// Seats.

int BridgeState::GetSeatOfDirection(int direction) {
  // Seats and directions share one numbering, so both conversions return the number they were
  // given. One out of range is reported and becomes 0.
  if (!IsSeat(direction)) {
    ASSERT(direction >= 0 && direction < BRIDGE_NUM_PLAYERS);
    return 0;
  }
  return direction;
}

int BridgeState::GetDirectionOfSeat(int seat) {
  if (!IsSeat(seat)) {
    ASSERT(seat >= 0 && seat < BRIDGE_NUM_PLAYERS);
    return 0;
  }
  return seat;
}

bool BridgeState::SeatIsHuman(int seat) { return IsSeat(seat) && m_rHooks.IsPlayerHuman(seat); }

// True for the person's own seat and for the partner's, so a computer player opposite a person
// also counts as being on a human side.
bool BridgeState::IsSideHuman(int seat) { return SeatIsHuman(seat) || (IsSeat(seat) && SeatIsHuman(GetPartner(seat))); }

// ---------------------------------------------------------------------------
// Options. The tutorial plays rubber bridge, never makes the person dummy and
// allows no claims, whatever the profile says.

bool BridgeState::IsFinishEarlyOn() {
  BridgeSettings settings;
  return !TutorialActive() && LoadSettings(settings) && settings.finishEarly != 0;
}

// Unlike the options around it, this one is read from the profile during the tutorial too.
bool BridgeState::IsSortAscending() {
  BridgeSettings settings;
  return LoadSettings(settings) && settings.sortAscending != 0;
}

// 0 means rubber bridge and is also the answer when no settings can be loaded; StartRubber takes 1
// as four-deal bridge.
int BridgeState::GetGameType() {
  BridgeSettings settings;
  return !TutorialActive() && LoadSettings(settings) ? settings.gameType : 0;
}

int BridgeState::GetDummyOption() {
  BridgeSettings settings;
  return !TutorialActive() && LoadSettings(settings) ? settings.dummyOption : 0;
}

// Clamps to 1 to 3 whatever the block holds: 0 becomes 1 and 7 becomes 3. The tutorial does not
// change the level.
int BridgeState::GetSkillLevel() {
  BridgeSettings settings;
  LoadSettings(settings);
  // The level indexes the computer players' tables of three levels.
  return settings.skillLevel < 1 ? 1 : settings.skillLevel > 3 ? 3 : settings.skillLevel;
}

// The pointer to member picks the field, so one function serves each int32_t setting.
int BridgeState::ReadStatistic(int32_t BridgeSettings::*field) {
  BridgeSettings settings;
  LoadSettings(settings);
  return settings.*field;
}

// Loads the whole block, changes one field and stores it again, so the other settings keep their
// values. If loading fails nothing is written, since storing would put unread values over the
// profile.
void BridgeState::WriteStatistic(int32_t BridgeSettings::*field, int value) {
  BridgeSettings settings;
  if (!LoadSettings(settings)) return;
  settings.*field = value;
  StoreSettings(settings);
}

// Without a block the write is dropped.
void BridgeState::StoreSettings(BridgeSettings settings) {
  if (uint8_t* block = m_rHooks.GetSettingsBlock()) settings.Store(block);
}

// Goes by the flag StartRubber copied into the record, not by the profile, so changing the option
// in mid-rubber does not change the rubber under way.
bool BridgeState::IsFourDealInForce() { return m_rHooks.HasRoom() && !TutorialActive() && m_oHand.fourDeal; }

bool BridgeState::IsDoubleDummyInForce() { return m_rHooks.HasRoom() && !TutorialActive() && m_oHand.doubleDummy; }

// ---------------------------------------------------------------------------
// Life cycle.

void BridgeState::Init() {
  // Resets only what concerns the rubber as a whole. Dealer, score and cards keep their old
  // contents until NewRubber sets them.
  m_oHand.rubbersBegun = 0;
  m_oHand.rubberNotStarted = 1;
  m_oHand.fourDeal = 0;
  m_oHand.doubleDummy = 0;
  m_rHooks.ClearRewardsBlocked();
}

void BridgeState::NewRubber() {
  ++m_oHand.rubbersBegun;
  m_oHand.dealNumber = 1;
  m_oHand.rubberNotStarted = 1;
  // Score and dealer must be set before NewHand: it derives vulnerability from the games won and
  // the calling order from the dealer.
  ClearScore();
  m_oHand.dealer = TutorialActive() ? EAST : RandomNumber(BRIDGE_NUM_PLAYERS);
  m_oHand.handScored = 0;
  m_oHand.rubberRecorded = 0;
  m_oHand.scoreShown = 0;
  NewHand(true);
  m_oHand.madeOvertricks = 0;
  m_oHand.opponentsBlank = 1;
  m_rHooks.ClearRewardsBlocked();
}

// Prepares an empty record for the next hand; the cards themselves are put in later. The rubber's
// first hand keeps the dealer and deal number NewRubber has just set.
void BridgeState::NewHand(bool firstOfRubber) {
  // The computer players' trial deals belong to the previous hand and must not be used for this
  // one.
  BridgeAIPlayer::FreeTrialCache();
  BridgeHandState& h = m_oHand;
  if (!firstOfRubber) {
    // A passed-out deal of four-deal bridge is dealt again by the same dealer.
    if (!(h.passedOut && IsFourDealInForce())) {
      // Reads passedOut from the hand just ended, so this must come before the flags are cleared
      // below. In rubber bridge a passed-out hand does move the deal on.
      h.dealer = GetNextSeat(h.dealer);
      ++h.dealNumber;
    }
  }
  if (IsFourDealInForce()) {
    int deal = h.dealNumber;
    if (deal < 1 || deal > 4) {
      ASSERT(h.dealNumber >= 1 && h.dealNumber <= 4);
      deal = 1;
    }
    const int dealerSide = GetSide(h.dealer);
    // Deal 1 leaves both sides not vulnerable, deals 2 and 3 make only the dealer's side
    // vulnerable, deal 4 both.
    for (int side = 0; side < BRIDGE_NUM_SIDES; ++side)
      h.vulnerable[side] = deal == 4 || ((deal == 2 || deal == 3) && side == dealerSide);
  } else {
    // In rubber bridge a side is vulnerable once it has won a game. On the first deal neither has,
    // which agrees with deal 1 of four-deal bridge, so it does not matter that StartRubber sets
    // fourDeal only afterwards.
    for (int side = 0; side < BRIDGE_NUM_SIDES; ++side)
      h.vulnerable[side] = h.score[BRIDGE_ROW_GAMES_WON][side] > 0;
  }
  ResetAuction();
  for (BridgeSeatCards& seat : h.seats) {
    seat.played = EMPTY_CARD;
    for (CardCode& card : seat.hand) card = EMPTY_CARD;
  }
  for (BridgeTrick& trick : h.tricks) {
    trick.leader = -1;
    for (CardCode& card : trick.cards) card = EMPTY_CARD;
  }
  h.trickSwept = h.claimOffered = h.callPending = h.callAnnounced = h.playPending = 0;
  h.passedOut = h.playStarted = h.humanDeclares = h.gameInOneHand = h.shutoutGame = 0;
  h.activeSeat = -1;
  // Trick 0 means play has not begun; tricks count from 1, while the tricks array counts from 0.
  h.trickNumber = 0;
  // This copy still has empty hands. GetCurrentBidder takes it again once it is asked before the
  // first call.
  m_oStartOfHand = m_oHand;
}

void BridgeState::ResetAuction() {
  BridgeHandState& h = m_oHand;
  h.auctionFinished = 0;
  for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
    // Gives the dealer 0 and the others their distance from the dealer. With dealer 2, seats 2, 3,
    // 0, 1 get 0, 1, 2, 3; adding the number of players keeps the remainder from going negative.
    h.auction[seat].callOrder = (seat - h.dealer + BRIDGE_NUM_PLAYERS) % BRIDGE_NUM_PLAYERS;
    for (int32_t& call : h.auction[seat].calls) call = BRIDGE_CALL_NONE;
  }
  h.callCount = 0;
  h.contractDenomination = BRIDGE_DENOMINATION_NOBID;
  h.contractLevel = 0;
  h.contractDoubles = 0;
  h.declarer = BRIDGE_NO_DECLARER;
}

// Fixes the form of game for the whole rubber from the options as they stand now. It must follow
// NewRubber, which sets rubberNotStarted again.
void BridgeState::StartRubber() {
  m_oHand.fourDeal = GetGameType() == 1;
  m_oHand.doubleDummy = GetDummyOption() == 2;
  m_oHand.rubberNotStarted = 0;
  m_rHooks.ClearRewardsBlocked();
}

bool BridgeState::IsWaitingForRubber() {
  return !m_rHooks.IsShowingStandings() && m_oHand.rubberNotStarted;
}

void BridgeState::ClearScore() { std::memset(m_oHand.score, 0, sizeof m_oHand.score); }

void BridgeState::ClearPlayedCards() {
  for (BridgeSeatCards& seat : m_oHand.seats) seat.played = EMPTY_CARD;
}

// ---------------------------------------------------------------------------
// Auction.

int BridgeState::GetCurrentBidder() {
  // Not a pure query: until the first call is made, each request renews the start-of-hand copy.
  // ValidCall and GetCurrentPlayer come through here too, so changes made to the record before the
  // first call become part of what a replay starts from.
  if (m_oHand.auctionFinished) return -1;
  // Before the first call the snapshot takes the dealt hands.
  if (m_oHand.callCount == 0) m_oStartOfHand = m_oHand;
  // With dealer 3 and two calls made, (3 + 2) % 4 gives seat 1.
  return (m_oHand.dealer + m_oHand.callCount) % BRIDGE_NUM_PLAYERS;
}

int BridgeState::GetLastCaller() {
  if (m_oHand.callCount == 0) return -1;
  return (m_oHand.dealer + m_oHand.callCount - 1) % BRIDGE_NUM_PLAYERS;
}

int BridgeHandState::PlayerCallCount(int seat) const {
  // Each full round gives every seat one call, and the remainder goes to the seats earliest in
  // order. After 6 calls, orders 0 and 1 have made two, orders 2 and 3 one.
  return callCount / 4 + (auction[seat].callOrder < callCount % 4 ? 1 : 0);
}

int BridgeState::GetPlayerCallCount(int seat) {
  if (!IsSeat(seat)) {
    ASSERT(seat >= 0);
    ASSERT(seat < BRIDGE_NUM_PLAYERS);
    return 0;
  }
  return m_oHand.PlayerCallCount(seat);
}

// Calls are numbered from 1. A seat out of range has a call count of 0, so the second test stops
// it before the array is reached.
int BridgeState::GetCall(int seat, int number) {
  if (number <= 0) {
    ASSERT(number > 0);
    return BRIDGE_CALL_NONE;
  }
  if (number > GetPlayerCallCount(seat) || number > BRIDGE_CALLS_PER_SEAT) {
    ASSERT(number <= GetPlayerCallCount(seat));
    return BRIDGE_CALL_NONE;
  }
  return m_oHand.auction[seat].calls[number - 1];
}

int BridgeState::LastCallOf(int seat) {
  const int count = m_oHand.PlayerCallCount(seat);
  return count > 0 && count <= BRIDGE_CALLS_PER_SEAT ? m_oHand.auction[seat].calls[count - 1] : BRIDGE_CALL_NONE;
}

bool BridgeState::ValidCall(int seat, int call) {
  const BridgeHandState& h = m_oHand;
  if (h.auctionFinished || !IsSeat(seat) || seat != GetCurrentBidder()) return false;
  if (call < BRIDGE_CALL_PASS || call > BRIDGE_CALL_7NT) return false;
  // The declarer always belongs to the side that made the last bid, so this tells whether that bid
  // is the caller's own side's.
  const bool declarerIsPartner =
      IsSeat(h.declarer) && GetSide(h.declarer) == GetSide(seat);
  switch (call) {
    case BRIDGE_CALL_PASS:
      return true;
    case BRIDGE_CALL_DOUBLE:
      // Only an opponents' bid that is not yet doubled can be doubled; only a doubled bid of one's
      // own side can be redoubled.
      return h.contractDoubles == 0 && h.contractDenomination != BRIDGE_DENOMINATION_NOBID && IsSeat(h.declarer) &&
             !declarerIsPartner;
    case BRIDGE_CALL_REDOUBLE:
      if (h.contractDoubles != 1) return false;
      if (h.contractDenomination == BRIDGE_DENOMINATION_NOBID) {
        ASSERT(GetContractDenomination() != BRIDGE_DENOMINATION_NOBID);
        return false;
      }
      return declarerIsPartner;
    default:
      break;
  }
  if (h.contractDenomination == BRIDGE_DENOMINATION_NOBID) return true;
  const int level = BridgeCallLevel(call);
  // A higher level is enough, otherwise the denomination must be higher: 2 clubs goes over 1
  // notrump, and 1 notrump over 1 spade, but 1 spade not over 1 notrump.
  return level > h.contractLevel ||
         (level == h.contractLevel && BridgeCallDenomination(call) > h.contractDenomination);
}

void BridgeState::MakeCall(int seat, int call) {
  if (!ValidCall(seat, call)) {
    Assert("ValidCall(p, call)", __FILE__, __LINE__);
    return;
  }
  BridgeHandState& h = m_oHand;
  // Must be read before callCount goes up, because the seat's own count is derived from it and
  // would then point one slot too far.
  const int slot = h.PlayerCallCount(seat);
  if (slot >= BRIDGE_CALLS_PER_SEAT) {
    ASSERT(slot < BRIDGE_CALLS_PER_SEAT);
    return;
  }
  h.auction[seat].calls[slot] = call;
  ++h.callCount;
  if (call == BRIDGE_CALL_PASS) {
    // This pass and the two calls before it make three passes in a row. The minimum of four calls
    // gives the last seat its turn when the first three pass: bid, pass, pass, pass ends here, and
    // so do four opening passes.
    if (h.callCount >= 4 && LastCallOf(GetPreviousSeat(seat)) == BRIDGE_CALL_PASS &&
        LastCallOf(GetPartner(seat)) == BRIDGE_CALL_PASS) {
      h.auctionFinished = 1;
      if (h.contractDenomination == BRIDGE_DENOMINATION_NOBID)
        h.passedOut = 1;
      else
        h.leader = GetNextSeat(h.declarer);
    }
    return;
  }
  if (call == BRIDGE_CALL_DOUBLE) {
    h.contractDoubles = 1;
    return;
  }
  if (call == BRIDGE_CALL_REDOUBLE) {
    h.contractDoubles = 2;
    return;
  }
  const int denomination = BridgeCallDenomination(call);
  h.contractDenomination = denomination;
  h.contractLevel = BridgeCallLevel(call);
  // A new bid cancels any double, so the new contract may be doubled again.
  h.contractDoubles = 0;
  // The side's first to name the denomination declares; in one round, the
  // one who called first.
  auto firstNaming = [&](int who) {
    // The count already includes the bid just made, so the bidder's own search finds something. A
    // partner who never named the denomination gets one more than the number of calls made.
    const int count = h.PlayerCallCount(who);
    for (int n = 0; n < count && n < BRIDGE_CALLS_PER_SEAT; ++n) {
      const int c = h.auction[who].calls[n];
      if (c >= BRIDGE_CALL_1C && BridgeCallDenomination(c) == denomination) return n + 1;
    }
    return count + 1;
  };
  const int partner = GetPartner(seat);
  // If the dealer opens, i is 1 and the partner, with no calls yet, also gets 1; the tie goes to
  // the dealer, who calls first. If the dealer opens 1 heart and the partner answers 2 hearts, it
  // is again 1 against 1 and the dealer declares.
  const int i = firstNaming(seat);
  const int j = firstNaming(partner);
  if (i < j)
    h.declarer = seat;
  else if (j < i)
    h.declarer = partner;
  else
    h.declarer = h.auction[partner].callOrder < h.auction[seat].callOrder ? partner : seat;
}

int BridgeState::GetTrumpSuit() const {
  // The suit denominations serve as suit numbers as they stand. Notrump and no bid both give 0,
  // which Beats takes as no trump suit.
  const int denomination = m_oHand.contractDenomination;
  return denomination >= BRIDGE_DENOMINATION_CLUBS && denomination <= BRIDGE_DENOMINATION_SPADES ? denomination : 0;
}

// ---------------------------------------------------------------------------
// Play.

void BridgeState::ExposeDummy() {
  BridgeHandState& h = m_oHand;
  h.playStarted = 1;
  if (!IsSeat(h.declarer)) {
    ASSERT(h.declarer >= 0 && h.declarer < BRIDGE_NUM_PLAYERS);
    return;
  }
  // A person who declares plays the hand. If the person is dummy, option 1 leaves the play to the
  // computer partner; with the other options the person plays both hands of the side.
  h.humanDeclares = SeatIsHuman(h.declarer) || (GetDummyOption() != 1 && IsSideHuman(h.declarer));
}

// Goes round from the leader to the first seat without a played card. The result is -1 when all
// four have played or the hand is over, so the played slots must be emptied before the next trick
// can begin.
int BridgeState::GetCurrentPlayerInPlay() {
  const BridgeHandState& h = m_oHand;
  if (h.trickNumber > BRIDGE_NUM_TRICKS || !IsSeat(h.leader)) return -1;
  for (int i = 0; i < BRIDGE_NUM_PLAYERS; ++i) {
    const int seat = (h.leader + i) % BRIDGE_NUM_PLAYERS;
    if (h.seats[seat].played == EMPTY_CARD) return seat;
  }
  return -1;
}

int BridgeState::GetCurrentPlayer() {
  const int bidder = GetCurrentBidder();
  return bidder != -1 ? bidder : GetCurrentPlayerInPlay();
}

bool BridgeState::IsPlayedByHuman(int seat) {
  if (!IsSeat(seat)) {
    ASSERT(seat >= 0 && seat < BRIDGE_NUM_PLAYERS);
    return false;
  }
  // In double dummy the person acts for all four seats, in the auction as well.
  if (IsDoubleDummyInForce()) return true;
  if (!m_oHand.auctionFinished) return SeatIsHuman(seat);
  if (!IsSideHuman(seat)) return false;
  // In play, declarer and dummy are both in the hand of whoever humanDeclares names. A defender
  // plays only their own seat, never the partner's.
  if (IsSeat(m_oHand.declarer) && GetSide(seat) == GetSide(m_oHand.declarer)) return m_oHand.humanDeclares != 0;
  return SeatIsHuman(seat);
}

// mustFollow is set only when a card is refused for not following suit, so a caller can tell that
// ordinary mistake from the misuse the asserts report.
bool BridgeState::ValidPlay(int seat, CardCode card, int& mustFollow) {
  mustFollow = 0;
  if (!IsSeat(seat) || seat != GetCurrentPlayer()) {
    Assert("p == GetCurrentPlayer()", __FILE__, __LINE__);
    return false;
  }
  if (card == EMPTY_CARD || card == -1) {
    ASSERT(card != EMPTY_CARD && card != -1);
    return false;
  }
  const BridgeHandState& h = m_oHand;
  if (!HandHolds(h.seats[seat], card)) {
    Assert("HasCardCode(hand, card)", __FILE__, __LINE__);
    return false;
  }
  if (seat == h.leader) return true;
  const CardCode led = h.seats[h.leader].played;
  if (led == EMPTY_CARD) {
    Assert("GetPlayerCardPlayed(leader) != EMPTY_CARD", __FILE__, __LINE__);
    return false;
  }
  const int ledSuit = GetSuit(led);
  if (GetSuit(card) != ledSuit && HandHoldsSuit(h.seats[seat], ledSuit)) {
    mustFollow = 1;
    return false;
  }
  return true;
}

// Checks turn and possession but not the duty to follow suit; that is for ValidPlay, to be asked
// first. The card leaves the hand here and stays in the played slot.
void BridgeState::PlayCard(int seat, CardCode card) {
  if (!IsSeat(seat) || seat != GetCurrentPlayer()) {
    Assert("p == GetCurrentPlayer()", __FILE__, __LINE__);
    return;
  }
  BridgeSeatCards& cards = m_oHand.seats[seat];
  if (cards.played != EMPTY_CARD) {
    Assert("GetPlayerCardPlayed(p) == EMPTY_CARD", __FILE__, __LINE__);
    return;
  }
  if (card == EMPTY_CARD || !HandHolds(cards, card)) {
    Assert("HasCardCode(hand, card)", __FILE__, __LINE__);
    return;
  }
  RemoveCard(cards.hand, BRIDGE_HAND_SIZE, card);
  cards.played = card;
}

CardCode BridgeState::GetPlayerCardPlayed(int seat) {
  if (!IsSeat(seat)) {
    ASSERT(seat >= 0 && seat < BRIDGE_NUM_PLAYERS);
    return EMPTY_CARD;
  }
  return m_oHand.seats[seat].played;
}

// The auction test is needed because the seat in play says nothing useful while calls are still
// being made. After the last trick the result is true as well.
bool BridgeState::IsTrickComplete() { return m_oHand.auctionFinished && GetCurrentPlayerInPlay() == -1; }

int BridgeState::GetTrickWinner(int leader, const CardCode cards[BRIDGE_NUM_PLAYERS]) const {
  if (!IsSeat(leader) || cards[leader] == EMPTY_CARD) {
    ASSERT(leader >= 0 && leader < BRIDGE_NUM_PLAYERS && cards[leader] != EMPTY_CARD);
    return -1;
  }
  const int ledSuit = GetSuit(cards[leader]);
  const int trump = GetTrumpSuit();
  // Compares each card in playing order with the best so far. Seats that have not played are
  // passed over, so an unfinished trick gives the winner up to now.
  int winner = leader;
  for (int i = 1; i < BRIDGE_NUM_PLAYERS; ++i) {
    const int seat = (leader + i) % BRIDGE_NUM_PLAYERS;
    if (cards[seat] != EMPTY_CARD && Beats(cards[seat], cards[winner], ledSuit, trump)) winner = seat;
  }
  return winner;
}

int BridgeState::GetCurrentTrickWinner() {
  const BridgeHandState& h = m_oHand;
  if (!IsSeat(h.leader)) return -1;
  if (h.seats[h.leader].played == EMPTY_CARD) return h.leader;
  CardCode cards[BRIDGE_NUM_PLAYERS];
  for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) cards[seat] = h.seats[seat].played;
  return GetTrickWinner(h.leader, cards);
}

int BridgeState::EndTrick() {
  BridgeHandState& h = m_oHand;
  if (h.trickNumber < 1 || h.trickNumber > BRIDGE_NUM_TRICKS) {
    ASSERT(GetTrickNumber() >= 1 && GetTrickNumber() <= BRIDGE_NUM_TRICKS);
    return -1;
  }
  BridgeTrick& trick = h.tricks[h.trickNumber - 1];
  // Must be recorded before the winner becomes the new leader below, or the trick would later be
  // judged by the wrong led suit.
  trick.leader = h.leader;
  for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) trick.cards[seat] = h.seats[seat].played;
  const int winner = GetCurrentTrickWinner();
  if (IsSeat(winner)) h.leader = winner;
  return winner;
}

int BridgeState::DescribeTrick(int trick, char* text, size_t textSize) {
  if (trick < 1 || trick > BRIDGE_NUM_TRICKS) {
    ASSERT(trick >= 1 && trick <= BRIDGE_NUM_TRICKS);
    return -1;
  }
  const BridgeTrick& record = m_oHand.tricks[trick - 1];
  // Works the winner out again from the recorded cards and the current contract; the record holds
  // no winner of its own.
  const int winner = GetTrickWinner(record.leader, record.cards);
  if (text && textSize > 0) {
    const char* leaderName = IsSeat(record.leader) ? m_rHooks.GetPlayerName(record.leader) : "";
    const char* winnerName = IsSeat(winner) ? m_rHooks.GetPlayerName(winner) : "";
    const char* format = m_rHooks.GetString("SID_BRIDGE_TRICKHISTORY_FORMAT");
    std::snprintf(text, textSize, format ? format : "", leaderName, winnerName);
  }
  return winner;
}

int BridgeState::GetTricksWon(int seat) {
  int won = 0;
  // Counts only tricks before the one in play, so a trick filed by EndTrick counts once
  // trickNumber has moved on. At trick 5 four are looked at, at 14 all thirteen, and at 0 none.
  const int last = m_oHand.trickNumber - 1 < BRIDGE_NUM_TRICKS ? m_oHand.trickNumber - 1 : BRIDGE_NUM_TRICKS;
  for (int t = 0; t < last; ++t)
    if (GetTrickWinner(m_oHand.tricks[t].leader, m_oHand.tricks[t].cards) == seat) ++won;
  return won;
}

int BridgeState::GetSideTricks(int seat) {
  if (!IsSeat(seat)) return 0;
  return GetTricksWon(seat) + GetTricksWon(GetPartner(seat));
}

int BridgeState::GetTrickOfCard(CardCode card, bool assertIfAbsent) {
  for (int t = 0; t < BRIDGE_NUM_TRICKS; ++t)
    for (CardCode played : m_oHand.tricks[t].cards)
      if (played == card) return t + 1;
  if (assertIfAbsent) ASSERT(false);
  return -1;
}

// A claim needs the seat to be on lead with no card played yet, in tricks 6 to 12. In trick 13
// there is only one card left to play.
bool BridgeState::CanClaim(int seat) {
  const BridgeHandState& h = m_oHand;
  return IsFinishEarlyOn() && IsSeat(seat) && seat == h.leader && h.seats[seat].played == EMPTY_CARD &&
         h.trickNumber >= 6 && h.trickNumber < 13 && HoldsAllWinners(seat);
}

// Each card held, if led now, must beat every card in the other three hands, the partner's
// included. A trump in another hand therefore defeats any side-suit card, and a higher card in the
// partner's hand also refuses the claim.
bool BridgeState::HoldsAllWinners(int seat) {
  if (!IsSeat(seat)) return false;
  const BridgeHandState& h = m_oHand;
  const int trump = GetTrumpSuit();
  for (int i = 0; i < CountHand(h.seats[seat]); ++i) {
    const CardCode card = h.seats[seat].hand[i];
    for (int other = 0; other < BRIDGE_NUM_PLAYERS; ++other) {
      if (other == seat) continue;
      for (int k = 0; k < CountHand(h.seats[other]); ++k)
        if (!Beats(card, h.seats[other].hand[k], GetSuit(card), trump)) return false;
    }
  }
  return true;
}

void BridgeState::PlayOutClaim(int seat) {
  if (!IsSeat(seat)) {
    ASSERT(seat >= 0 && seat < BRIDGE_NUM_PLAYERS);
    return;
  }
  BridgeHandState& h = m_oHand;
  BridgeSeatCards hands[BRIDGE_NUM_PLAYERS];
  // Works on a copy, so the hands in the record stay as they were at the claim while the tricks
  // are filled in.
  std::memcpy(hands, h.seats, sizeof hands);
  int t = h.trickNumber < 1 ? 1 : h.trickNumber;
  // Marks the hand as over. The trick in play was saved in t first, because the claimed tricks are
  // written from there on.
  h.trickNumber = BRIDGE_NUM_TRICKS + 1;
  for (int suit = 1; suit <= 4; ++suit) {
    // The claimant's cards of the suit, in hand order, each leads a trick.
    for (int i = 0; i < CountHand(hands[seat]);) {
      const CardCode lead = hands[seat].hand[i];
      if (GetSuit(lead) != suit) {
        ++i;
        continue;
      }
      if (t > BRIDGE_NUM_TRICKS) {
        ASSERT(t <= BRIDGE_NUM_TRICKS);
        return;
      }
      BridgeTrick& trick = h.tricks[t - 1];
      trick.leader = seat;
      for (int other = 0; other < BRIDGE_NUM_PLAYERS; ++other) {
        CardCode card = EMPTY_CARD;
        if (other == seat) {
          card = lead;
        } else {
          const int count = CountHand(hands[other]);
          // The others follow with their first card of the suit. A hand without one gives up its
          // first card, which cannot win when HoldsAllWinners has approved the claim.
          for (int k = 0; k < count && card == EMPTY_CARD; ++k)
            if (GetSuit(hands[other].hand[k]) == suit) card = hands[other].hand[k];
          if (card == EMPTY_CARD) card = hands[other].hand[0];
        }
        ASSERT(card != EMPTY_CARD);
        trick.cards[other] = card;
        if (card != EMPTY_CARD) RemoveCard(hands[other].hand, BRIDGE_HAND_SIZE, card);
      }
      ++t;
    }
  }
}

bool BridgeState::IsHandOver() const { return m_oHand.passedOut || m_oHand.trickNumber > BRIDGE_NUM_TRICKS; }

bool BridgeState::IsRubberOver() {
  // A passed-out hand never ends the rubber; in four-deal bridge even deal 4 is then dealt again.
  if (!IsHandOver() || m_oHand.passedOut) return false;
  if (IsFourDealInForce()) return m_oHand.dealNumber == 4;
  return m_oHand.score[BRIDGE_ROW_GAMES_WON][0] >= 2 || m_oHand.score[BRIDGE_ROW_GAMES_WON][1] >= 2;
}

// Four-deal bridge has no winner by games, so the answer there is false for both sides.
bool BridgeState::HasWonRubber(int seat) {
  if (!IsSeat(seat)) return false;
  return IsRubberOver() && !IsFourDealInForce() && m_oHand.score[BRIDGE_ROW_GAMES_WON][GetSide(seat)] >= 2;
}

int BridgeState::GetTotalScore(int seat) {
  const int side = GetSide(seat);
  const bool fourDeal = IsFourDealInForce();
  int total = 0;
  // Adds the rows of the form in force, four deals or the games of a rubber, and then the rows
  // from above the line on, which count in both.
  for (int row = fourDeal ? BRIDGE_ROW_DEAL1 : BRIDGE_ROW_GAME1; row < (fourDeal ? BRIDGE_ROW_DEAL1 + 4 : 3); ++row)
    total += m_oHand.score[row][side];
  for (int row = BRIDGE_ROW_ABOVE_LINE; row < BRIDGE_SCORE_ROWS; ++row) total += m_oHand.score[row][side];
  return total;
}

// ---------------------------------------------------------------------------
// Computer players' strength: partners and opponents of a person play at
// least at intermediate strength, and a person's next opponent is modelled
// as expert.

int BridgeState::GetStrengthOfCurrentSeat() {
  const int seat = GetCurrentPlayer();
  const int skill = GetSkillLevel();
  // Raises only seats on a person's side: level 1 becomes 2, while 2 and 3 stay. Other seats play
  // at the level of the profile.
  return IsSeat(seat) && IsSideHuman(seat) && skill < 3 ? 2 : skill;
}

int BridgeState::GetOpponentStrength() {
  const int seat = GetCurrentPlayer();
  return IsSeat(seat) && IsSideHuman(GetNextSeat(seat)) ? 3 : GetSkillLevel();
}

// ---------------------------------------------------------------------------
// Replay.

void BridgeState::StartReplay(int trick, bool rebid) {
  // Trick 0 replays the hand from its beginning, auction included. A higher number goes to the
  // start of that trick; with trick 1, rebid asks for a new auction.
  if (trick < 0 || trick > BRIDGE_NUM_TRICKS) {
    ASSERT(trick >= 0 && trick <= BRIDGE_NUM_TRICKS);
    return;
  }
  // The finished hand must be saved before the record is overwritten, since both the steps below
  // and RestoreFinishedHand draw on it.
  finishedHandState = m_oHand;
  m_oHand = m_oStartOfHand;
  BridgeAIPlayer::FreeTrialCache();
  if (trick == 0) return;
  const BridgeHandState& done = finishedHandState;
  BridgeHandState& h = m_oHand;
  // The start-of-hand copy holds no calls, so the auction is taken from the finished hand unless
  // it is to be held again.
  if (!(trick == 1 && rebid)) {
    ASSERT(finishedHandState.auctionFinished);
    h.auctionFinished = done.auctionFinished;
    std::memcpy(h.auction, done.auction, sizeof h.auction);
    h.callCount = done.callCount;
    h.contractDenomination = done.contractDenomination;
    h.contractLevel = done.contractLevel;
    h.contractDoubles = done.contractDoubles;
    h.declarer = done.declarer;
    h.humanDeclares = done.humanDeclares;
  }
  // Files the earlier tricks and takes their cards out of the dealt hands. For trick 5, four
  // tricks are copied and each hand goes from 13 cards to 9.
  for (int t = 0; t < trick - 1; ++t) {
    h.tricks[t] = done.tricks[t];
    for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat)
      if (h.tricks[t].cards[seat] != EMPTY_CARD) RemoveCard(h.seats[seat].hand, BRIDGE_HAND_SIZE, h.tricks[t].cards[seat]);
  }
  if (trick > 1) h.playStarted = 1;
  h.trickNumber = trick;
  // Takes the recorded leader of that trick. After a new auction MakeCall sets the leader again
  // from the new declarer.
  h.leader = done.tricks[trick - 1].leader;
}

// The computers' trial deals were dealt for the replayed position; the
// finished hand needs none of them.
void BridgeState::RestoreFinishedHand() {
  // Replaces the whole record, so nothing played or scored during the replay remains. StartReplay
  // must have saved the hand before.
  m_oHand = finishedHandState;
  BridgeAIPlayer::FreeTrialCache();
}
