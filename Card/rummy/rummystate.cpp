/*
 * Holds a Rummy game in one block and applies the rules to it: dealing, drawing, taking discards,
 * melding, undoing and scoring. A turn starts in NewTurn, goes through a draw or a take and then
 * melds, and ends in Discard, which calls NewTurn again. turnStart is a second copy of the block
 * that UndoTurn goes back to; it is taken again at each new turn, after the deal and after a stock
 * draw. Card arrays are packed from the front, and loops over them stop at the first EMPTY_CARD.
 * Scores must be computed before the winner getters or CommitScores are used.
 */
#include "Card/rummy/rummystate.h"

#include <cstring>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"

const char* const RUMMY_TITLE_NOT_DRAWN = "SID_RUMMY_TITLE1";
const char* const RUMMY_MESSAGE_NOT_DRAWN = "SID_RUMMY_MESSAGE1";
const char* const RUMMY_TITLE_INVALID_MELDS = "SID_RUMMY_TITLE2";
const char* const RUMMY_MESSAGE_INVALID_MELDS = "SID_RUMMY_MESSAGE2";
const char* const RUMMY_TITLE_MUST_MELD = "SID_RUMMY_TITLE3";
const char* const RUMMY_MESSAGE_MUST_MELD = "SID_RUMMY_MESSAGE3";
const char* const RUMMY_TITLE_CANNOT_TAKE = "SID_RUMMY_TITLE4";
const char* const RUMMY_MESSAGE_CANNOT_TAKE = "SID_RUMMY_MESSAGE4";
const char* const RUMMY_TITLE_KEEP_MUST_MELD = "SID_RUMMY_TITLE6";
const char* const RUMMY_MESSAGE_KEEP_MUST_MELD = "SID_RUMMY_MESSAGE6";

namespace {

constexpr int N = RUMMY_FULL_HAND_SIZE;

// The rank k places above (below, for k < 0) the card's, 14 -> 2 upwards and
// 2 -> 14 downwards.
int StepRank(int rank, int k) {
  // The remainder of a negative number is negative, so 13 is added back: rank 2 with k = -1 gives
  // -1, then 12, then 14.
  int r = rank - TWO + k;
  r %= 13;
  if (r < 0) r += 13;
  return r + TWO;
}

// A rank of a meld search: 1 is looked for as the ace, ranks off the deck
// name no card (0).
int SearchRank(int rank) {
  if (rank == ACELOW) return ACEHIGH;
  return rank >= TWO && rank <= ACEHIGH ? rank : 0;
}

}  // namespace

// --- Records -----------------------------------------------------------------

void RummySeatScore::Sync(RecordStream& s) {
  for (int32_t* field : {&total, &previousTotal, &reserved, &unmelded, &meldPoints, &bonus, &penalty}) s.Sync(*field);
}

// The skipped bytes after each lone flag bring the next 32-bit field back to a multiple of four.
void RummyScores::Sync(RecordStream& s) {
  s.Sync(bComputedScores);
  s.Skip(3);
  for (int32_t* field : {&handWinner, &handLoser, &gameWinner, &reserved}) s.Sync(*field);
  s.Sync(gameOver);
  s.Skip(3);
  for (RummySeatScore& one : seat) one.Sync(s);
  for (uint8_t& flag : bonusTo) s.Sync(flag);
  for (uint8_t& flag : penaltyTo) s.Sync(flag);
}

void RummyScores::Reset() { *this = RummyScores(); }

void RummySeatState::Sync(RecordStream& s) {
  s.Sync(reserved0);
  for (int32_t* field : {&reserved4[0], &reserved4[1], &gameTotal, &handMeldPoints, &previousTotal, &reserved24})
    s.Sync(*field);
  for (uint8_t* field : {&tookOrMelded, &reserved29, &hasDrawn, &hasPassed, &meldsDone, &drewFromStock})
    s.Sync(*field);
  s.Sync(mustMeldCard);
  s.Sync(discardsTaken);
  for (CardCode* cards : {hand, knownCards, discarded})
    for (int i = 0; i < N; ++i) s.Sync(cards[i]);
  s.Sync(lastDrawn);
  s.Skip(2);
}

// The order of these calls is the saved format. Values are passed through unjudged; IsValid is the
// separate step that tests them.
void RummyBlock::Sync(RecordStream& s) {
  for (int32_t* field : {&gameNumber, &handNumber, &turnNumber, &dealer}) s.Sync(*field);
  s.Sync(dealing);
  s.Skip(3);
  s.Sync(currentSeat);
  s.Sync(turnCharacter);
  s.Sync(dealPending);
  s.Skip(3);
  s.Sync(pendingEvent);
  s.Sync(eventSeat);
  for (CardCode& card : stock) s.Sync(card);
  for (CardCode& card : discards) s.Sync(card);
  s.Sync(starter);
  for (auto& meld : melds)
    for (CardCode& card : meld) s.Sync(card);
  for (RummyMeldPlace& place : meldPlace) place.Sync(s);
  turnMoves.Sync(s);
  for (uint8_t* flag : {&standingsShown, &gameEndDone, &handEndDone, &computerWaited, &aceSetAnnounced}) s.Sync(*flag);
  s.Skip(3);
  scores.Sync(s);
  for (RummySeatState& one : seat) one.Sync(s);
}

namespace {

bool IsFlag(uint8_t value) { return value <= 1; }
bool IsSeatOrNone(int32_t seat) { return seat >= -1 && seat <= 1; }

// The array's cards are deck cards at the front, empty slots after them,
// none twice; each is counted into seen.
bool CheckCards(const CardCode* cards, int capacity, int (&seen)[RUMMY_DECK_SIZE], int& total) {
  int n = 0;
  while (n < capacity && cards[n] != EMPTY_CARD) {
    if (!IsRummyCard(cards[n])) return false;
    // Repeats are counted, not refused. A caller that shares one tally among several arrays can so
    // find a card lying in two places, and one whose list may repeat ignores the counts.
    ++seen[RummyCardIndex(cards[n])];
    ++n;
  }
  // Other loops stop at the first empty slot, so a card behind a gap would be lost to them.
  for (int i = n; i < capacity; ++i)
    if (cards[i] != EMPTY_CARD) return false;
  total += n;
  return true;
}

// A list that names cards kept elsewhere (what a seat has seen or thrown):
// deck cards, packed, none twice.
bool CheckList(const CardCode* cards, int capacity) {
  int seen[RUMMY_DECK_SIZE] = {};
  int total = 0;
  if (!CheckCards(cards, capacity, seen, total)) return false;
  for (int count : seen)
    if (count > 1) return false;
  return true;
}

bool IsEvent(int32_t event) {
  return event == RUMMY_EVENT_NONE || event == RUMMY_EVENT_PASSED || event == RUMMY_EVENT_HAND_OVER ||
         event == RUMMY_EVENT_GAME_OVER || event == RUMMY_EVENT_BIG_MOVE || event == RUMMY_EVENT_ACE_SET;
}

}  // namespace

// Tests a block field by field before it may be played: numbers and seats, then where the cards
// lie, then the turn's moves and the scores. The first failure ends it, and nothing is repaired.
bool RummyBlock::IsValid() const {
  if (gameNumber < 0 || handNumber < 0 || turnNumber < 0) return false;
  if (dealer < 0 || dealer > 1 || currentSeat < 0 || currentSeat > 1 || !IsSeatOrNone(turnCharacter)) return false;
  if (!IsFlag(dealing) || !IsFlag(dealPending) || !IsEvent(pendingEvent) || !IsSeatOrNone(eventSeat)) return false;
  for (uint8_t flag : {standingsShown, gameEndDone, handEndDone, computerWaited, aceSetAnnounced})
    if (!IsFlag(flag)) return false;
  if (starter != EMPTY_CARD && !IsRummyCard(starter)) return false;

  // One tally runs through the stock, the discards, the melds and both hands, so a card in two of
  // them reaches 2 and fails below. What a seat has seen or thrown is left out, since those lists
  // name cards that lie elsewhere.
  int seen[RUMMY_DECK_SIZE] = {};
  int total = 0;
  if (!CheckCards(stock, RUMMY_DECK_SIZE, seen, total) || !CheckCards(discards, RUMMY_DECK_SIZE, seen, total))
    return false;
  bool placeUsed[RUMMY_MELD_ROWS][RUMMY_ROW_SLOTS] = {};
  for (int m = 0; m < RUMMY_MAX_MELDS; ++m) {
    if (!CheckCards(melds[m], RUMMY_MELD_SIZE, seen, total)) return false;
    const RummyMeldPlace& place = meldPlace[m];
    if (melds[m][0] == EMPTY_CARD) {
      // An empty meld that kept its place would still be found by FindMeldByOwner, and
      // ChooseMeldOwner would take the place for occupied.
      if (!place.IsFree()) return false;
      continue;
    }
    if (place.row < 0 || place.row >= RUMMY_MELD_ROWS || place.slot < 0 || place.slot >= RUMMY_ROW_SLOTS) return false;
    // FindMeldByOwner returns the first meld at a place, so a second one there could not be
    // reached.
    if (placeUsed[place.row][place.slot]) return false;
    placeUsed[place.row][place.slot] = true;
  }
  for (const RummySeatState& one : seat) {
    // A card thrown, taken back and thrown again is listed twice.
    int thrown[RUMMY_DECK_SIZE] = {}, thrownCount = 0;
    if (!CheckCards(one.hand, N, seen, total) || !CheckList(one.knownCards, N) ||
        !CheckCards(one.discarded, N, thrown, thrownCount))
      return false;
    for (uint8_t flag : {one.hasDrawn, one.hasPassed, one.meldsDone, one.drewFromStock})
      if (!IsFlag(flag)) return false;
    if (one.mustMeldCard != EMPTY_CARD && !IsRummyCard(one.mustMeldCard)) return false;
    if (one.lastDrawn != EMPTY_CARD && !IsRummyCard(one.lastDrawn)) return false;
    if (one.discardsTaken < 0 || one.discardsTaken > RUMMY_DECK_SIZE) return false;
  }
  for (int count : seen)
    if (count > 1) return false;
  // Once dealt, the whole deck is on the table; while a deal waits or runs
  // (or before the first game) part of it is still in the dealer's hands.
  const bool dealt = !dealPending && !dealing && gameNumber > 0;
  if (dealt ? total != RUMMY_DECK_SIZE : total > RUMMY_DECK_SIZE) return false;

  if (turnMoves.numMoves < 0 || turnMoves.numMoves > RUMMY_MAX_MOVES || turnMoves.unkeptMoves < -1) return false;
  for (int i = 0; i < turnMoves.numMoves; ++i) {
    const RummyMove& move = turnMoves.moves[i];
    if (move.kind != RUMMY_MOVE_MELD || move.meld < 0 || move.meld >= RUMMY_MAX_MELDS || !IsRummyCard(move.card) ||
        move.handPosition < 0 || move.handPosition >= N)
      return false;
  }
  if (!IsFlag(scores.bComputedScores) || !IsFlag(scores.gameOver)) return false;
  for (int32_t who : {scores.handWinner, scores.handLoser, scores.gameWinner})
    if (!IsSeatOrNone(who)) return false;
  for (int i = 0; i < RUMMY_SEATS; ++i)
    if (!IsFlag(scores.bonusTo[i]) || !IsFlag(scores.penaltyTo[i])) return false;
  return true;
}

// --- Scores ----------------------------------------------------------------------

void RummyScores::Compute(const RummyBlock& block, bool winnerAddsPoints, bool lowCardsFive) {
  // The totals are built on the seats' gameTotal. After Commit that already includes the bonus or
  // penalty, so a second computation would count it twice.
  if (bComputedScores) {
    Assert("bComputedScores == false", __FILE__, __LINE__);
    return;
  }
  bool holds[RUMMY_SEATS];
  for (int s = 0; s < RUMMY_SEATS; ++s) {
    RummySeatScore& one = seat[s];
    const RummySeatState& state = block.seat[s];
    one.meldPoints = state.handMeldPoints;
    one.unmelded = 0;
    for (int i = 0; i < N && state.hand[i] != EMPTY_CARD; ++i)
      one.unmelded += RummyHandCardValue(state.hand[i], lowCardsFive);
    one.previousTotal = state.previousTotal;
    one.total = state.gameTotal;
    one.bonus = one.penalty = 0;
    bonusTo[s] = penaltyTo[s] = 0;
    holds[s] = state.hand[0] != EMPTY_CARD;
  }
  auto charge = [this](int s) {
    seat[s].penalty = seat[s].unmelded;
    penaltyTo[s] = 1;
  };
  auto credit = [this](int s) {
    // The credit is what the other seat still holds: with 30 points left in seat 1's hand, seat 0
    // gets a bonus of 30.
    seat[s].bonus = seat[1 - s].unmelded;
    bonusTo[s] = 1;
  };
  if (holds[0] && holds[1]) {
    // A pass ended the hand: both pay for what they hold.
    charge(0);
    charge(1);
  } else {
    // The seat with the empty hand went out. If both hands are empty, seat 0 is taken, and the
    // amount is zero either way.
    const int out = holds[0] ? 1 : 0;
    // The option decides who bears the loser's cards: 30 unmelded points either raise the winner's
    // total by 30 or lower the other's by 30. The lead is the same, but the totals reach the
    // winning mark at different times.
    if (winnerAddsPoints)
      credit(out);
    else
      charge(1 - out);
  }
  int result[RUMMY_SEATS];
  for (int s = 0; s < RUMMY_SEATS; ++s) {
    result[s] = seat[s].meldPoints + seat[s].bonus - seat[s].penalty;
    // MeldCard has already added the meld points to gameTotal, so just the bonus and penalty are
    // applied here. From 200 points, melds of 60 make gameTotal 260; a penalty of 25 gives a total
    // of 235 and a hand result of 35.
    seat[s].total += seat[s].bonus - seat[s].penalty;
  }
  // The hand goes by this hand's result alone, whatever the game totals are. Equal results leave
  // both winner and loser at -1.
  handWinner = result[0] > result[1] ? 0 : result[1] > result[0] ? 1 : -1;
  handLoser = handWinner < 0 ? -1 : 1 - handWinner;
  const int t0 = seat[0].total, t1 = seat[1].total;
  // Winning takes the lead as well as the winning total. Two equal totals above the mark give -1,
  // so the game stays open for another hand.
  gameWinner = t0 > t1 && t0 >= RUMMY_WINNING_TOTAL ? 0 : t1 > t0 && t1 >= RUMMY_WINNING_TOTAL ? 1 : -1;
  gameOver = gameWinner >= 0;
  bComputedScores = 1;
}

// Both totals are overwritten, which makes this hand's end the base of the next one. The scores
// keep their own previousTotal, so the earlier figure can still be read there.
void RummyScores::Commit(RummyBlock& block) const {
  for (int s = 0; s < RUMMY_SEATS; ++s) block.seat[s].gameTotal = block.seat[s].previousTotal = seat[s].total;
}

// --- Set-up and turns ------------------------------------------------------------

RummyState::RummyState(RummyHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {
  ClearMelds();
  // UndoTurn and WasMeldScored read turnStart, so it must be a usable block before any turn has
  // begun.
  turnStart = block;
}

void RummyState::Init() {
  block.dealer = static_cast<int32_t>(m_rRandom.Range(2));
  // Game number 0 means no game yet; IsValid then accepts a table without the whole deck.
  block.gameNumber = 0;
  block.dealPending = 0;
  block.dealing = 0;
}

// NewHand swaps the dealer before it deals, so the seat drawn here does not deal the first hand: a
// 0 makes seat 1 the dealer and lets seat 0 begin.
void RummyState::ChooseDealer() { block.dealer = static_cast<int32_t>(m_rRandom.Range(2)); }

// NewGame raises the game number and Init alone sets it back, so this holds just during the first
// turn of the first game after Init.
bool RummyState::IsGameFresh() const {
  return block.gameNumber == 1 && block.handNumber == 1 && block.turnNumber == 1;
}

// Prepares a game but deals no card: NewHand leaves dealPending set, and the deal follows through
// StartDeal or DealFrom.
void RummyState::NewGame() {
  block.gameEndDone = 0;
  m_rHooks.ClearRewardsBlocked();
  ++block.gameNumber;
  block.handNumber = 0;
  ClearMelds();
  for (RummySeatState& one : block.seat) {
    one.reserved4[0] = one.reserved4[1] = 0;
    one.gameTotal = one.handMeldPoints = one.previousTotal = 0;
    one.hasPassed = 0;
    one.mustMeldCard = EMPTY_CARD;
  }
  block.standingsShown = 0;
  NewHand();
  block.scores.Reset();
}

// Clears the table and passes the deal to the other seat. The seats' gameTotal is left alone, so
// it carries over from hand to hand.
void RummyState::NewHand() {
  block.dealing = 0;
  block.dealer = 1 - block.dealer;
  ++block.handNumber;
  // NewTurn counts this up to 1, its sign to keep the seat chosen below.
  block.turnNumber = 0;
  block.currentSeat = block.turnCharacter = 1 - block.dealer;
  block.pendingEvent = RUMMY_EVENT_NONE;
  block.eventSeat = -1;
  ClearCards(block.stock, RUMMY_DECK_SIZE);
  ClearCards(block.discards, RUMMY_DECK_SIZE);
  block.starter = EMPTY_CARD;
  for (RummySeatState& one : block.seat) {
    one.handMeldPoints = 0;
    ClearCards(one.hand, N);
    ClearCards(one.knownCards, N);
    ClearCards(one.discarded, N);
    one.hasPassed = 0;
  }
  ClearMelds();
  block.handEndDone = 0;
  NewTurn();
  block.dealPending = 1;
}

void RummyState::NewTurn() {
  ++block.turnNumber;
  // Turn 1 belongs to the non-dealer set by NewHand, and later turns alternate: with dealer 0,
  // seat 1 has turn 1 and seat 0 turn 2.
  if (block.turnNumber > 1) block.currentSeat = 1 - block.currentSeat;
  block.computerWaited = 0;
  RummySeatState& one = block.seat[block.currentSeat & 1];
  one.hasDrawn = one.meldsDone = one.drewFromStock = 0;
  one.tookOrMelded = 0;
  one.mustMeldCard = EMPTY_CARD;
  one.discardsTaken = 0;
  block.aceSetAnnounced = 0;
  block.turnMoves.Clear();
  // The copy comes last, so that an undo returns to a turn with its flags and moves already
  // cleared.
  turnStart = block;
}

// Does the whole deal in one call, one card at a time in turn, beginning with the non-dealer.
void RummyState::DealFrom(LogicalDeck& deck) {
  StartDeal();
  int target = 1 - block.dealer;
  for (int lap = 1; lap <= RUMMY_HAND_SIZE && !deck.IsEmpty();) {
    AddCard(block.seat[target].hand, RUMMY_HAND_SIZE, deck.DealCard());
    // A lap is complete when the dealer has his card, so both seats get the same number unless the
    // deck runs out.
    if (target == block.dealer) ++lap;
    target = 1 - target;
  }
  FinishDeal(deck);
}

// Turns a half-done deal back into a waiting one. During a deal cards lie just in the hands,
// stock, discards and starter, so nothing else needs clearing, and with dealPending set IsValid
// accepts the missing deck.
void RummyBlock::TakeBackDeal() {
  for (RummySeatState& one : seat) ClearCards(one.hand, RUMMY_FULL_HAND_SIZE);
  ClearCards(stock, RUMMY_DECK_SIZE);
  ClearCards(discards, RUMMY_DECK_SIZE);
  starter = EMPTY_CARD;
  dealing = 0;
  dealPending = 1;
}

void RummyState::StartDeal() {
  block.dealPending = 0;
  block.dealing = 1;
}

// The cards left over after the hands become the stock, from whose end TurnUpStarter then takes
// the first discard.
void RummyState::FinishDeal(LogicalDeck& deck) {
  while (!deck.IsEmpty()) AddCard(block.stock, RUMMY_DECK_SIZE, deck.DealCard());
  block.dealing = 0;
  TurnUpStarter();
  for (RummySeatState& one : block.seat) SortCardsByRank(one.hand, N);
  // The copy made by NewTurn dates from before the deal; without this one, an undo in the first
  // turn would bring back an empty table.
  turnStart = block;
}

void RummyState::TurnUpStarter() {
  if (block.discards[0] != EMPTY_CARD) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  if (block.stock[0] == EMPTY_CARD) return;
  // The card moves from the stock to the pile, so it still counts once in the deck's total;
  // starter merely remembers which one it was.
  block.starter = PopLastCard(block.stock, RUMMY_DECK_SIZE);
  block.discards[0] = block.starter;
}

// An empty hand ends the hand just as a pass does. That is also the case before the deal, so
// draws, takes and discards do nothing then.
bool RummyState::IsHandOver() const {
  for (const RummySeatState& one : block.seat)
    if (one.hasPassed || one.hand[0] == EMPTY_CARD) return true;
  return false;
}

int RummyState::GetHandWinner() const {
  // The result is -1 when the hand was drawn; callers must allow for that before using it as a
  // seat.
  ASSERT(block.scores.bComputedScores);
  return block.scores.handWinner;
}

int RummyState::GetGameWinner() const {
  ASSERT(block.scores.bComputedScores);
  return block.scores.gameWinner;
}

bool RummyState::IsGameOver() const {
  ASSERT(block.scores.bComputedScores);
  return block.scores.gameOver != 0;
}

// Passing is open just to a seat that has not drawn while the stock is empty. A take from the pile
// also sets hasDrawn, so it rules out a pass as well.
bool RummyState::CanPass(int seat) const {
  return IsSeat(seat) && !block.dealing && !block.seat[seat].hasDrawn && block.stock[0] == EMPTY_CARD;
}

bool RummyState::CheckCurrentSeat(int seat) {
  if (IsSeat(seat) && seat == block.currentSeat) return true;
  Assert("false", __FILE__, __LINE__);
  return false;
}

// --- Moves ---------------------------------------------------------------------------

void RummyState::DrawFromStock(int seat) {
  // A finished hand or an empty stock is passed over in silence, while a draw out of turn asserts.
  if (IsHandOver() || block.stock[0] == EMPTY_CARD) return;
  if (!CheckCurrentSeat(seat)) return;
  RummySeatState& one = block.seat[seat];
  const CardCode card = PopLastCard(block.stock, RUMMY_DECK_SIZE);
  AddCard(one.hand, N, card);
  // Seat 1's hand is kept sorted at once; seat 0's is left in its order until Discard sorts both.
  if (seat == 1) SortCardsByRank(one.hand, N);
  one.hasDrawn = one.drewFromStock = 1;
  one.lastDrawn = card;
  // An undo of the turn keeps the drawn card.
  turnStart = block;
}

// Taking a card brings every card above it: index 3 in a pile of 8 gives 5. EMPTY_CARD stands for
// the top card alone, and a card not in the pile gives 0.
int RummyState::CountDiscardsToTake(CardCode card) const {
  if (card == EMPTY_CARD) return 1;
  const int index = FindDiscard(card);
  if (index < 0) return 0;
  return CountCards(block.discards) - index;
}

int RummyState::FindDiscard(CardCode card) const {
  const int n = CountRummyCards(block.discards, RUMMY_DECK_SIZE);
  // For EMPTY_CARD this is the top card's index, or -1 when the pile is empty.
  if (card == EMPTY_CARD) return n - 1;
  for (int i = 0; i < n; ++i)
    if (block.discards[i] == card) return i;
  return -1;
}

// Asks takeDis on behalf of seat 0. EMPTY_CARD is refused here, although FindDiscard would read it
// as the top card.
bool RummyState::CanTakeDiscardAt(CardCode card) {
  const int index = card == EMPTY_CARD ? -1 : FindDiscard(card);
  if (index < 0) return false;
  RummyCardLocations locations;
  locations.Build(block.melds, block.discards, block.seat[1].hand, block.seat[0].hand);
  return takeDis(0, block.discards, index, locations);
}

// Moves the card and all above it into the hand. Unlike a stock draw this does not renew
// turnStart, so UndoTurn puts the cards back on the pile.
void RummyState::TakeDiscards(int seat, CardCode card) {
  if (IsHandOver()) return;
  if (!CheckCurrentSeat(seat)) return;
  const int n = CountRummyCards(block.discards, RUMMY_DECK_SIZE);
  const int index = card == EMPTY_CARD ? -1 : FindDiscard(card);
  if (n == 0 || index < 0) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  // The rule is tested for seat 0 alone. A take by seat 1 is carried out as asked, so its caller
  // must have chosen a permitted one.
  if (seat == 0 && !CanTakeDiscardAt(card)) {
    if (Settings().showRuleMessages) m_rHooks.ShowRuleMessage(RUMMY_TITLE_CANNOT_TAKE, RUMMY_MESSAGE_CANNOT_TAKE);
    return;
  }
  RummySeatState& one = block.seat[seat];
  // Emptying from index to the end keeps the rest of the pile packed. The cards also go to
  // knownCards, since they lay face up.
  for (int i = index; i < n; ++i) {
    AddCard(one.hand, N, block.discards[i]);
    AddCard(one.knownCards, N, block.discards[i]);
    block.discards[i] = EMPTY_CARD;
  }
  if (seat == 1) SortCardsByRank(one.hand, N);
  one.hasDrawn = 1;
  one.tookOrMelded = 1;
  // The deepest card is the one that must be melded; IsMustMeldSatisfied looks for it on the
  // table.
  one.mustMeldCard = card;
  one.discardsTaken = n - index;
  one.lastDrawn = card;
}

// Tells MeldCard whether the meld has had its first scoring. If so, a new card counts alone; if
// not, the move that makes it whole counts all its cards.
bool RummyState::WasMeldScored(int meld) const {
  // A meld that lay on the table at turnStart counts as scored. For later ones the sign is a
  // recorded move with points, as cards laid before the meld is whole score 0.
  if (turnStart.melds[meld][0] != EMPTY_CARD) return true;
  const RummyMoveList& list = block.turnMoves;
  for (int i = 0; i < list.numMoves && i < RUMMY_MAX_MOVES; ++i)
    if (list.moves[i].meld == meld && list.moves[i].points > 0) return true;
  // Moves past the list's room are not kept: a meld already whole was
  // scored when it became so.
  return list.HasUnkeptMoves() && GetMeldSize(meld) >= 3 &&
         (IsValidSet(block.melds[meld]) || IsValidRun(block.melds[meld]));
}

void RummyState::MeldCard(int meld, CardCode card) {
  if (!IsMeldIndex(meld)) {
    Assert("0 <= meld && meld < RUMMY_MAX_MELDS", __FILE__, __LINE__);
    return;
  }
  const int seat = block.currentSeat & 1;
  RummySeatState& one = block.seat[seat];
  // The position is read before the card leaves the hand, so that an undo can put it back in the
  // same spot.
  const int position = FindCard(one.hand, N, GetRank(card), GetSuit(card));
  if (card == EMPTY_CARD || position < 0 || GetMeldSize(meld) >= RUMMY_MELD_SIZE) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  // Must be asked before the card is inserted. Once moves have gone unrecorded, WasMeldScored
  // judges by the meld itself, and a third card would make it look scored already, losing the
  // points of the first two.
  const bool scored = WasMeldScored(meld);
  RemoveCard(one.hand, N, card);
  RemoveCard(one.knownCards, N, card);
  CardCode* cards = block.melds[meld];
  InsertCardByRank(cards, RUMMY_MELD_SIZE, card);
  // The move that first makes the meld whole scores all of it (also a run
  // laid out of order); every later card scores itself.
  int points = 0;
  // With lowCardsFive on, a 7 and 8 of one suit score 0 each; the 9 then scores all three, 15
  // points, and a 10 laid next scores just itself.
  if (scored)
    points = GetMeldedCardValue(cards, card);
  else if (GetMeldSize(meld) >= 3 && (IsValidSet(cards) || IsValidRun(cards)))
    for (int i = 0; i < RUMMY_MELD_SIZE && cards[i] != EMPTY_CARD; ++i) points += GetMeldedCardValue(cards, cards[i]);
  one.gameTotal += points;
  one.handMeldPoints += points;
  one.tookOrMelded = 1;
  RummyMove move;
  move.kind = RUMMY_MOVE_MELD;
  move.meld = meld;
  move.card = card;
  move.points = points;
  move.handPosition = position;
  block.turnMoves.Add(move);
  // HasAceSet looks at the whole turn's moves and stays true after the set is laid, so
  // aceSetAnnounced keeps later melds from raising the event again. It also goes before the
  // big-move event, as there is room for one pending event.
  if (block.turnMoves.HasAceSet() && !block.aceSetAnnounced) {
    m_rHooks.PlayGameSound(RUMMY_ACE_SET_SOUND);
    block.aceSetAnnounced = 1;
    block.pendingEvent = RUMMY_EVENT_ACE_SET;
    block.eventSeat = block.currentSeat;
    m_rHooks.CueRoomScript(0);
  } else if (points > 10) {
    block.pendingEvent = RUMMY_EVENT_BIG_MOVE;
    block.eventSeat = block.currentSeat;
    m_rHooks.CueRoomScript(0);
  }
}

// Plays one entry of a list, and gives a new meld its place on the table first. MeldCard assigns
// no place itself, and IsValid refuses a meld that has cards but no place.
void RummyState::PlayMove(const RummyMove* moves, int count, int index) {
  if (!moves || index < 0 || index >= count) {
    Assert("0", __FILE__, __LINE__);
    return;
  }
  const RummyMove& move = moves[index];
  if (!IsMeldIndex(move.meld)) {
    Assert("0 <= meld && meld < RUMMY_MAX_MELDS", __FILE__, __LINE__);
    return;
  }
  if (GetMeldSize(move.meld) == 0) {
    int row, slot;
    ChooseMeldOwner(row, slot);
    // With both rows full the move is dropped before any card has left the hand.
    if (row < 0) {
      Assert("a free place for the meld", __FILE__, __LINE__);
      return;
    }
    block.meldPlace[move.meld] = {row, slot};
  }
  MeldCard(move.meld, move.card);
}

void RummyState::Discard(int seat, CardCode card) {
  // A seat that has melded its last card has already ended the hand, so this returns at once and
  // currentSeat still names that seat.
  if (IsHandOver()) return;
  if (!CheckCurrentSeat(seat)) return;
  RummySeatState& one = block.seat[seat];
  if (card != EMPTY_CARD) {
    // A nonzero result means the card was not in the hand; the turn then stays open with nothing
    // changed.
    if (RemoveCard(one.hand, N, card) != 0) {
      Assert("false", __FILE__, __LINE__);
      return;
    }
    RemoveCard(one.knownCards, N, card);
    AddCard(block.discards, RUMMY_DECK_SIZE, card);
    AddCard(one.discarded, N, card);
  }
  if (m_rHooks.IsPlayerHuman(block.currentSeat)) m_rHooks.CheckTurnRewards();
  for (RummySeatState& each : block.seat) SortCardsByRank(each.hand, N);
  // This runs after a last card is discarded too, so currentSeat is then the other seat. Compute
  // finds who went out by the empty hand, not by currentSeat.
  NewTurn();
}

// hasPassed is what ends the hand for IsHandOver. The passing seat is kept in eventSeat because,
// for a person, NewTurn moves currentSeat on; NewTurn leaves the pending event in place.
void RummyState::Pass() {
  DebugPrintf("Player passes!\n");
  const int seat = block.currentSeat & 1;
  block.pendingEvent = RUMMY_EVENT_PASSED;
  block.eventSeat = seat;
  block.seat[seat].hasPassed = 1;
  if (m_rHooks.IsPlayerHuman(seat)) NewTurn();
  m_rHooks.CueRoomScript(m_rHooks.GetGameSpeed(2));
}

void RummyState::UndoLastMove() {
  // If some moves were not recorded, the last entry is not the last move made, so a single undo is
  // refused.
  RummyMoveList& list = block.turnMoves;
  if (list.numMoves <= 0 || list.numMoves > RUMMY_MAX_MOVES || list.HasUnkeptMoves()) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  // Copied by value, since the entry it comes from is cleared on the next line.
  const RummyMove move = list.moves[--list.numMoves];
  list.moves[list.numMoves] = RummyMove();
  if (!IsMeldIndex(move.meld) || !HasCardCode(block.melds[move.meld], RUMMY_MELD_SIZE, move.card)) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  const int seat = block.currentSeat & 1;
  RummySeatState& one = block.seat[seat];
  RemoveFromMeld(move.meld, move.card);
  const int held = CountRummyCards(one.hand, N);
  // The stored position is held within the hand as it is now; anything past the end puts the card
  // last.
  InsertCardAt(one.hand, N, move.card, move.handPosition < held ? (move.handPosition < 0 ? 0 : move.handPosition) : held);
  // The other seat saw it on the table.
  AddCard(one.knownCards, N, move.card);
  // Undoing the card that made a meld whole takes back the points of all its cards. With that
  // entry gone, WasMeldScored no longer sees the meld as scored, so laying the card again earns
  // the same points.
  one.gameTotal -= move.points;
  one.handMeldPoints -= move.points;
  if (seat == 1) SortCardsByRank(one.hand, N);
}

// Restores the whole block, including the pile, the scores and any pending event. A card drawn
// from the stock stays in the hand, as the copy was renewed after the draw.
void RummyState::UndoTurn() {
  block = turnStart;
  // NewTurn changes currentSeat but not turnCharacter, so the copy may still name another seat.
  block.turnCharacter = block.currentSeat;
}

// Recovers turnStart from the block alone: the recorded moves are undone in place, the result is
// copied, and the present state is put back. Cards taken from the pile stay in the hand, since a
// take is not a recorded move.
void RummyState::RebuildTurnStart() {
  const RummyBlock now = block;
  if (!block.turnMoves.HasUnkeptMoves())
    while (block.turnMoves.numMoves > 0) UndoLastMove();
  // If moves went unrecorded, none are undone, and the present table becomes the start of the
  // turn; its melds then count as scored.
  block.turnMoves.Clear();
  turnStart = block;
  block = now;
}

bool RummyState::CanUndo(int seat) { return m_rHooks.IsPlayerHuman(seat) && block.turnMoves.numMoves >= 1; }

// Stricter than CanUndo: UndoTurn copies a whole block and can do without a complete move list,
// while a single undo cannot.
bool RummyState::CanUndoLastMove(int seat) { return CanUndo(seat) && !block.turnMoves.HasUnkeptMoves(); }

// --- Melds and checks -------------------------------------------------------------

const CardCode* RummyState::GetMeld(int meld) const {
  // A bad index gets an empty meld to read, so GetMeldSize gives 0 instead of reaching outside the
  // array.
  static const CardCode kNone[RUMMY_MELD_SIZE] = {};
  if (!IsMeldIndex(meld)) {
    Assert("0 <= meld && meld < RUMMY_MAX_MELDS", __FILE__, __LINE__);
    return kNone;
  }
  return block.melds[meld];
}

int RummyState::GetMeldSize(int meld) const { return CountRummyCards(GetMeld(meld), RUMMY_MELD_SIZE); }

int RummyState::CountMelds() const {
  int n = 0;
  for (const auto& meld : block.melds)
    if (meld[0] != EMPTY_CARD) ++n;
  return n;
}

int RummyState::FindFreeMeld() const {
  for (int m = 0; m < RUMMY_MAX_MELDS; ++m)
    if (block.melds[m][0] == EMPTY_CARD) return m;
  return -1;
}

void RummyState::ClearMelds() {
  for (int m = 0; m < RUMMY_MAX_MELDS; ++m) {
    ClearCards(block.melds[m], RUMMY_MELD_SIZE);
    block.meldPlace[m] = RummyMeldPlace();
  }
}

void RummyState::RemoveFromMeld(int meld, CardCode card) {
  if (!IsMeldIndex(meld)) {
    Assert("0 <= meld && meld < RUMMY_MAX_MELDS", __FILE__, __LINE__);
    return;
  }
  RemoveCard(block.melds[meld], RUMMY_MELD_SIZE, card);
  // The place is given up with the last card, which frees it for ChooseMeldOwner and keeps the
  // block valid.
  if (block.melds[meld][0] == EMPTY_CARD) block.meldPlace[meld] = RummyMeldPlace();
}

int RummyState::FindMeldByOwner(int row, int slot) const {
  for (int m = 0; m < RUMMY_MAX_MELDS; ++m)
    if (block.meldPlace[m].row == row && block.meldPlace[m].slot == slot) return m;
  return -1;
}

int RummyState::CountOwnerCards(int row) const {
  int cards = 0;
  for (int slot = 0; slot < RUMMY_ROW_SLOTS; ++slot) {
    const int meld = FindMeldByOwner(row, slot);
    // ChooseMeldOwner fills the lowest free slot, so a row is counted up to its first gap.
    if (meld < 0) break;
    cards += GetMeldSize(meld);
  }
  return cards;
}

void RummyState::ChooseMeldOwner(int& row, int& slot) const {
  // The row with fewer cards gets the new meld, and a tie goes to row 0: 6 cards against 3 chooses
  // row 1, 3 against 3 row 0.
  const int preferred = CountOwnerCards(1) < CountOwnerCards(0) ? 1 : 0;
  // Fifteen melds fit in two rows of ten: a full row gives way to the other.
  for (int r : {preferred, 1 - preferred})
    for (int s = 0; s < RUMMY_ROW_SLOTS; ++s)
      if (FindMeldByOwner(r, s) < 0) {
        row = r;
        slot = s;
        return;
      }
  row = slot = -1;
}

bool RummyState::CanLayOffOn(const CardCode* cards, CardCode card) {
  // Works on a copy, so the meld itself is untouched. The extra slot stays empty even when the new
  // card fills the meld.
  CardCode with[RUMMY_MELD_SIZE + 1] = {};
  const int n = CountRummyCards(cards, RUMMY_MELD_SIZE);
  if (n >= RUMMY_MELD_SIZE) return false;
  std::memcpy(with, cards, n * sizeof(CardCode));
  with[n] = card;
  return IsValidRummySet(with, RUMMY_MELD_SIZE) || IsValidRummyRun(with, RUMMY_MELD_SIZE);
}

// Melds may be incomplete while a turn is in progress, so this can be false then; a table without
// melds is valid.
bool RummyState::AreAllMeldsValid() const {
  for (const auto& meld : block.melds)
    if (meld[0] != EMPTY_CARD && !IsValidSet(meld) && !IsValidRun(meld)) return false;
  return true;
}

bool RummyState::IsCardMelded(CardCode card) const {
  if (card == EMPTY_CARD) return false;
  for (const auto& meld : block.melds)
    if (HasCardCode(meld, RUMMY_MELD_SIZE, card)) return true;
  return false;
}

bool RummyState::IsMustMeldSatisfied() {
  const RummySeatState& one = block.seat[block.currentSeat & 1];
  // The duty to meld always applies to a take of more than one card; for a single card it depends
  // on the option. Any meld on the table will do, so laying the card off on an older one counts.
  if ((Settings().topCardMustBeMelded || one.discardsTaken > 1) && one.mustMeldCard != EMPTY_CARD)
    return IsCardMelded(one.mustMeldCard);
  return true;
}

// Looks for two cards that make a run of three with the given one. The card itself need not be in
// the hand, which CanRunGrow relies on when it has taken the card out.
bool RummyState::FindRunInHand(const CardCode* hand, CardCode card) const {
  const int suit = GetSuit(card);
  bool has[16] = {};
  for (int i = 0; i < N && hand[i] != EMPTY_CARD; ++i)
    if (GetSuit(hand[i]) == suit) {
      has[GetRank(hand[i])] = true;
      if (GetRank(hand[i]) == ACEHIGH) has[ACELOW] = true;
    }
  // The bounds come before the array reads: for an ace, r - 2 can be -1 and r + 2 can be 16, both
  // outside has.
  auto present = [&has](int a, int b) { return a >= ACELOW && b <= ACEHIGH && has[a] && has[b]; };
  const int rank = GetRank(card);
  // An ace is tried low, needing 2 and 3, and high, needing queen and king. King and 2 around it
  // match neither. For other ranks both rounds test the same thing.
  for (int r : {rank == ACEHIGH ? ACELOW : rank, rank}) {
    if (present(r - 2, r - 1) || present(r - 1, r + 1) || present(r + 1, r + 2)) {
      DebugPrintf("run meld: %d, %d, %d in suit %d\n", r - 1, r, r + 1, suit);
      return true;
    }
  }
  return false;
}

bool RummyState::CanStartMeldWith(const CardCode* hand, CardCode card) const {
  if (!HasCardCode(hand, N, card)) return false;
  return CountCardsOfRank(hand, N, GetRank(card)) >= 3 || FindRunInHand(hand, card);
}

// Asks whether the card can go on a meld that may still be unfinished, given that the rest must
// come from the same hand.
bool RummyState::CanMeldWith(const CardCode* hand, CardCode card, const CardCode* meldCards) const {
  const int n = CountRummyCards(meldCards, RUMMY_MELD_SIZE);
  if (!HasCardCode(hand, N, card) || n == 0) {
    Assert("HasCard( hand, RUMMY_FULL_HAND_SIZE, card ) && meldSize > 0", __FILE__, __LINE__);
    return false;
  }
  const int rank = GetRank(card);
  // The hand still includes the card itself, so two of the rank there plus the one laid make a set
  // of three.
  if (n == 1 && GetRank(meldCards[0]) == rank) return CountCardsOfRank(hand, N, rank) >= 2;
  if (n == 2 && GetRank(meldCards[0]) == rank && GetRank(meldCards[1]) == rank) return true;
  if (n >= 3 && GetRank(meldCards[0]) == GetRank(meldCards[1]) && GetRank(meldCards[1]) == GetRank(meldCards[2]))
    return rank == GetRank(meldCards[0]);
  // The set cases are settled above, so what remains can only be a run and must share the suit.
  if (GetSuit(card) != GetSuit(meldCards[0]) || n >= RUMMY_MELD_SIZE) return false;
  CardCode group[RUMMY_MELD_SIZE + 1] = {};
  std::memcpy(group, meldCards, n * sizeof(CardCode));
  group[n] = card;
  CardCode rest[N + 1] = {};
  std::memcpy(rest, hand, N * sizeof(CardCode));
  // The card has moved to the group; left in rest as well, it could stand in for a second card.
  RemoveCard(rest, N, card);
  return CanRunGrow(group, rest);
}

// Decides whether the group can become a run with the cards in rest. Complete runs pass at once
// and complete sets fail; otherwise the missing ranks must be found in rest.
bool RummyState::CanRunGrow(const CardCode* group, const CardCode* rest) const {
  if (IsValidRummyRun(group, RUMMY_MELD_SIZE)) return true;
  if (IsValidRummySet(group, RUMMY_MELD_SIZE)) return false;
  const int suit = GetSuit(group[0]);
  const int lo = GetLowestRankOfSuit(group, RUMMY_MELD_SIZE, suit);
  const int hi = GetHighestRankOfSuit(group, RUMMY_MELD_SIZE, suit);
  auto inRest = [&](int rank) { return HasCard(rest, N, rank, suit); };
  auto everywhere = [&](int rank) { return HasCard(group, RUMMY_MELD_SIZE, rank, suit) || inRest(rank); };
  auto all = [&](int from, int to) {
    for (int r = from; r <= to; ++r)
      if (!everywhere(r)) return false;
    return true;
  };
  if (lo == hi) return FindRunInHand(rest, group[0]);
  // Two neighbours need a third card at either end. For 2 and 3 that is the ace or the 4; for king
  // and ace just the queen, as there is no rank above.
  if (hi == lo + 1)
    return (lo == TWO && hi == THREE && inRest(ACEHIGH)) || (lo - 1 >= TWO && inRest(lo - 1)) ||
           (hi + 1 <= ACEHIGH && inRest(hi + 1));
  bool gap = false;
  for (int r = lo; r <= hi; ++r)
    if (!HasCard(group, RUMMY_MELD_SIZE, r, suit)) gap = true;
  // Take ace and 3: the ace is ranked 14, so lo is 3 and below is 3. Either 3 up to the ace must
  // be complete, or 2 to 3, for which the 2 in rest is enough.
  if (hi == ACEHIGH && gap) {
    // The ace high, or low below the group's other cards.
    int below = TWO;
    for (int r = TWO; r < ACEHIGH; ++r)
      if (HasCard(group, RUMMY_MELD_SIZE, r, suit)) below = r;
    return all(lo, ACEHIGH) || all(TWO, below);
  }
  // Every rank between the ends must be in the group or in rest: 5 and 8 need both the 6 and the
  // 7.
  return all(lo, hi);
}

int RummyState::GetCardValue(CardCode card) { return RummyHandCardValue(card, Settings().lowCardsFive); }

int RummyState::GetMeldedCardValue(const CardCode* meld, CardCode card) {
  return RummyMeldedCardValue(meld, RUMMY_MELD_SIZE, card, Settings().lowCardsFive);
}

int RummyState::SumCardValues(const CardCode* cards) {
  int sum = 0;
  for (int i = 0; i < N && cards[i] != EMPTY_CARD; ++i) sum += GetCardValue(cards[i]);
  return sum;
}

int RummyState::CountRank(const CardCode* cards, int rank) {
  int n = 0;
  for (int i = 0; i < N && cards[i] != EMPTY_CARD; ++i)
    if (GetRank(cards[i]) == rank) ++n;
  return n;
}

// Decides whether the seat may take the pile from index up. It treats the cards as already in hand
// and asks whether the deepest one, c, can then join a set or run, from the hand, from a meld, or
// from both.
bool RummyState::takeDis(int seat, const CardCode* discards, int index, RummyCardLocations& loc) {
  const int n = CountRummyCards(discards, RUMMY_DECK_SIZE);
  if (!IsSeat(seat) || index < 0 || index >= n) return false;
  const CardCode c = discards[index];
  const int R = GetRank(c), S = GetSuit(c);
  if (!Settings().topCardMustBeMelded && index == n - 1) return true;  // takeDis:1

  // The locations are changed for the trial, so every way out from here on must pass Restore; the
  // early returns stand above this line for that reason.
  loc.Save();
  // The taken cards may serve each other: a 7 with the 8 and 9 of its suit above it in the pile
  // brings its own run.
  for (int i = index; i < n; ++i) loc.Set(discards[i], seat);
  auto L = [&](int k) { return loc.Get(S, StepRank(R, k)); };
  auto mine = [&](int k) { return L(k) == seat; };
  auto melded = [&](int k) { return L(k) == RUMMY_CARD_LOCATION_MELD; };
  // One meld holds the three cards of suit S.
  auto meldHolds = [&](int a, int b, int d) {
    // A low ace is looked up as the ace, and ranks past it fail. For a queen, the search upwards
    // wants 13, 14 and 15, and 15 names no card.
    a = SearchRank(a);
    b = SearchRank(b);
    d = SearchRank(d);
    if (!a || !b || !d) return false;
    if (a == b || b == d || a == d) {
      Assert("0", __FILE__, __LINE__);
      return false;
    }
    // Three neighbouring cards on the table may lie in three different sets, where c could not
    // join them, so a single meld must hold them all.
    for (const auto& meld : block.melds)
      if (meld[0] != EMPTY_CARD && HasCard(meld, RUMMY_MELD_SIZE, a, S) && HasCard(meld, RUMMY_MELD_SIZE, b, S) &&
          HasCard(meld, RUMMY_MELD_SIZE, d, S))
        return true;
    return false;
  };
  auto forms = [&](int k1, int k2) {
    // StepRank wraps round, so the neighbours of an ace are king and 2; the meld checks decide
    // whether such a group counts.
    CardCode cards[4] = {MakeCard(StepRank(R, k1), S), MakeCard(StepRank(R, k2), S), c, EMPTY_CARD};
    return IsValidRummySet(cards, 3) || IsValidRummyRun(cards, 3);
  };
  // Upwards an ace counts as 1, so its neighbours are 2, 3 and 4; downwards R stays 14 and leads
  // to king, queen and jack.
  const int r = R == ACEHIGH ? ACELOW : R;
  bool allowed = false;
  int ranks = 0, inMelds = 0;
  for (int s = CLUBS; s <= SPADES; ++s) {
    // c was set to the seat above, so it counts itself: two more of its rank in the hand or among
    // the taken cards make the set.
    if (loc.Get(s, R) == seat) ++ranks;
    if (loc.Get(s, R) == RUMMY_CARD_LOCATION_MELD) ++inMelds;
  }
  if (ranks >= 3) {
    allowed = true;  // takeDis:2
  } else if (inMelds >= 3) {
    // Three melded cards of the rank may belong to runs, so a meld whose first two cards share the
    // rank is needed.
    for (const auto& meld : block.melds)
      if (meld[0] != EMPTY_CARD && GetRank(meld[0]) == GetRank(meld[1]) && GetRank(meld[0]) == R) {
        ASSERT(CountRummyCards(meld, RUMMY_MELD_SIZE) >= 3);
        allowed = true;  // takeDis:3
      }
  }
  if (!allowed && melded(1) && melded(2) && melded(3) && meldHolds(r + 1, r + 2, r + 3)) allowed = true;  // 4
  if (!allowed && melded(-1) && melded(-2) && melded(-3) && meldHolds(R - 1, R - 2, R - 3)) allowed = true;  // 5
  if (!allowed && ((mine(1) && mine(2) && forms(1, 2)) || (mine(-1) && mine(1) && forms(-1, 1)) ||
                   (mine(-1) && mine(-2) && forms(-1, -2))))
    allowed = true;  // takeDis:6 to 8
  // One held card can bridge the gap to a meld: a 5 with the 6 in hand reaches a melded 7, 8, 9.
  // With two held cards between, those and c would already be a run by themselves.
  if (!allowed && mine(1) && melded(2) && melded(3) && melded(4) && meldHolds(r + 2, r + 3, r + 4))
    allowed = true;  // takeDis:9
  if (!allowed && mine(-1) && melded(-2) && melded(-3) && melded(-4) && meldHolds(R - 2, R - 3, R - 4))
    allowed = true;  // takeDis:10
  loc.Restore();
  return allowed;
}

void RummyState::ComputeScores() {
  block.scores.Compute(block, Settings().winnerAddsPoints != 0, Settings().lowCardsFive != 0);
}

// Needs ComputeScores first, because it copies whatever totals the scores hold into the seats.
void RummyState::CommitScores() { block.scores.Commit(block); }
