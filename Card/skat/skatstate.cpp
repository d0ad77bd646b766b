/*
 * Carries a game of Skat from the deal to its end on one record, current, which most methods here
 * read or change in place. NewGame draws a dealer and calls NewHand, which clears the record,
 * shuffles the deck and opens trick 1; DealAll then turns the deck into hands and skat, and
 * RecordDealtHands must follow while the stage is still the deal. Copies of current are kept in
 * m_aSnapshots, slot 0 before the deal and slots 1 to 10 at the start of each trick, and
 * LoadSnapshot and RestoreCurrent swap them in and out. The card-order functions are static and
 * work from their arguments alone, so they can judge cards for a contract not yet chosen.
 */
#include "Card/skat/skatstate.h"

#include "Card/cardtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

// Leaves the calling method when p is not a seat from 0 to 2. The further arguments form the
// return value and stay blank in a void method. p is evaluated twice, so pass a plain variable.
#define SKAT_CHECK_SEAT(p, ...) \
  if (!ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS)) return __VA_ARGS__

namespace {

// Packet sizes of the deal, and who receives each (0 forehand, 1
// middlehand, 2 rearhand, 3 the skat).
constexpr int kPackets[][2] = {{3, 0}, {3, 1}, {3, 2}, {2, 3}, {4, 0}, {4, 1}, {4, 2}, {3, 0}, {3, 1}, {3, 2}};

}  // namespace

// Both references are kept, so the hooks and the generator must outlive this object. No hand is
// set up until Init runs.
SkatState::SkatState(SkatHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {}

// --- Lifecycle and snapshots --------------------------------------------------

void SkatState::Init() {
  // NewGame counts up first, so the first game is number 1.
  current.gameCount = 0;
  NewGame();
}

void SkatState::NewGame() {
  ++current.gameCount;
  current.handNumber = 0;
  current.awaitingFirstBid = 1;
  // NewHand moves the deal on by one before the first hand: if 2 is drawn here, seat 0 deals and
  // seat 1 is forehand.
  current.dealer = static_cast<int8_t>(m_rRandom.Range(SKAT_NUM_PLAYERS));
  m_rHooks.ClearRewardsBlocked();
  for (SkatPlayerRecord& p : current.players) p.score = 0;
  NewHand();
}

void SkatState::NewHand() {
  for (SkatPlayerRecord& p : current.players) {
    ClearCards(p.hand, SKAT_HAND_SLOTS);
    ClearCards(p.played, SKAT_HAND_SIZE);
    p.passed = 0;
    p.keptSkat = 1;
    p.pickedUpSkat = 0;
    p.bidContract = SKATCT_NONE;
    p.bidMultipliers = 0;
    p.suspectedOutOfTrumps = 0;
    p.saidBid = 0;
    p.kontraTrick = 0;
  }
  current.trickNumber = 0;
  current.currentPlayer = 0;
  // A previous game may have left the stage at SKAT_GS_NO_BIDS_YET. Without this reset the first
  // hand of a new game could be taken for a repeated deal below and keep number 0.
  if (current.handNumber == 0) current.gameStage = SKAT_GS_DEAL_CARDS;
  for (int32_t& w : current.trickWinner) w = -1;
  for (auto& seat : current.voids)
    for (SkatVoid& v : seat) v = SkatVoid();
  ClearCards(current.skat, SKAT_SKAT_SIZE);
  ClearCards(current.originalSkat, SKAT_SKAT_SIZE);
  ClearCards(current.receivedSkat, SKAT_SKAT_SIZE);
  ShuffleDeck();
  current.finishEarlyRequested = 0;
  current.conceder = -1;
  current.skatLoweredMatadors = 0;
  current.lastEventSituation = SKAT_LE_NONE;
  current.lastEventSeat = 0;
  current.lastEventRefresh = 0;
  current.lastEventPause = 0;
  // A hand everyone passed without Ramsch is dealt again by the same dealer
  // and is not counted.
  if (!(current.gameStage == SKAT_GS_NO_BIDS_YET && GetRamschVersion() == SKATR_NONE)) {
    ++current.handNumber;
    current.dealer = static_cast<int8_t>((current.dealer + 1) % SKAT_NUM_PLAYERS);
  }
  // Reset only here, because the test above needs the stage in which the previous hand ended.
  current.gameStage = SKAT_GS_DEAL_CARDS;
  current.declarer = 0;
  current.handGame = 0;
  current.kontraMultiplier = 1;
  current.ramschStage = RAMSCH_GS_NONE;
  current.bid = 0;
  current.contract = SKATCT_NONE;
  current.players[0].bidContract = SKATCT_NONE;
  current.announcements = SKATA_NONE;
  // Raises the trick number from 0 to 1 and, outside a replay, fills slot 1 with the undealt hand;
  // SetGameStage replaces that copy when play begins.
  NextTrick();
  // Slot 0 holds the shuffled deck with empty hands, so the deal and the auction can be run again
  // from it.
  m_aSnapshots[0] = current;
}

// After the tenth trick the number becomes 11 and nothing is stored, as the last slot is 10. A
// replay stores nothing either, so it leaves the recorded tricks as they were.
void SkatState::NextTrick() {
  ++current.trickNumber;
  if (current.trickNumber <= SKAT_HAND_SIZE && !IsReplaying()) m_aSnapshots[current.trickNumber] = current;
}

// The order is fixed here and kept in current.deck; dealing takes cards from that array, so the
// same record gives the same hands again.
void SkatState::ShuffleDeck() {
  LogicalDeck deck;
  deck.Build(DECK_SKAT);
  deck.Shuffle(true, &m_rRandom);
  for (CardCode& card : current.deck) card = deck.DealCard();
}

// Trick 1 has two starting points: slot 0 before the deal when fromAuction is set, otherwise slot
// 1 at the start of play. There is just one m_oKept, so call RestoreCurrent before loading again,
// or the live hand is replaced by the snapshot loaded first.
void SkatState::LoadSnapshot(int trick, bool fromAuction) {
  if (!ASSERT_HELD(trick > 0 && trick <= SKAT_HAND_SIZE)) return;
  m_oKept = current;
  current = m_aSnapshots[trick == 1 && fromAuction ? 0 : trick];
}

void SkatState::RestoreCurrent() { current = m_oKept; }

const SkatHandState& SkatState::GetSnapshot(int index) const {
  if (!ASSERT_HELD(index >= 0 && index < SKAT_NUM_SNAPSHOTS)) return m_aSnapshots[0];
  return m_aSnapshots[index];
}

void SkatState::SetSnapshot(int index, const SkatHandState& record) {
  if (!ASSERT_HELD(index >= 0 && index < SKAT_NUM_SNAPSHOTS)) return;
  m_aSnapshots[index] = record;
}

// --- Positions and turn -------------------------------------------------------

void SkatState::SetCurrentPlayer(int p) {
  SKAT_CHECK_SEAT(p);
  current.currentPlayer = static_cast<int8_t>(p);
}

bool SkatState::IsCurrentPlayerHuman() const {
  return current.currentPlayer >= 0 && m_rHooks.IsPlayerHuman(current.currentPlayer);
}

void SkatState::SetDealer(int p) {
  SKAT_CHECK_SEAT(p);
  current.dealer = static_cast<int8_t>(p);
}

void SkatState::SetDeclarer(int p) {
  SKAT_CHECK_SEAT(p);
  current.declarer = static_cast<int8_t>(p);
}

void SkatState::SetSpeaker(int p) {
  SKAT_CHECK_SEAT(p);
  current.speaker = static_cast<int8_t>(p);
}

// In the first auction stage the turn alternates between forehand and the seat after it: with
// dealer 0, seat 1 is followed by 2 and seat 2 by 1. In the second, seats that have passed are
// skipped. In the other stages the turn goes round the table.
int SkatState::GetNextPlayer(int curPlayer) const {
  SKAT_CHECK_SEAT(curPlayer, -1);
  const int forehand = GetForehand();
  if (current.gameStage == SKAT_GS_AUCTION_FM)
    return curPlayer != forehand ? forehand : (forehand + 1) % SKAT_NUM_PLAYERS;
  if (current.gameStage == SKAT_GS_AUCTION_MR) {
    int nextPlayer = curPlayer;
    for (int i = 1; i < SKAT_NUM_PLAYERS; ++i) {
      const int seat = (curPlayer + i) % SKAT_NUM_PLAYERS;
      if (!current.players[seat].passed) {
        nextPlayer = seat;
        break;
      }
    }
    // If both other seats have passed, the search finds nobody and nextPlayer is still curPlayer.
    ASSERT(curPlayer != nextPlayer);
    return nextPlayer;
  }
  return (curPlayer + 1) % SKAT_NUM_PLAYERS;
}

void SkatState::AdvancePlayer() {
  const int next = GetNextPlayer(current.currentPlayer);
  if (next >= 0) current.currentPlayer = static_cast<int8_t>(next);
}

// Trick 0 means the current one. Forehand leads trick 1; after that the winner of the trick before
// leads, and as trickWinner counts from 0, trick 5 reads entry 3. The result is -1 while that
// trick has no winner.
int SkatState::GetLeader(int trick) const {
  if (!ASSERT_HELD(trick >= 0 && trick <= GetTrickNumber())) return -1;
  if (trick == 0) trick = GetTrickNumber();
  if (trick <= 1) return GetForehand();
  if (trick - 2 >= SKAT_HAND_SIZE) return -1;
  return current.trickWinner[trick - 2];
}

void SkatState::SetTrickNumber(int trick) {
  if (!ASSERT_HELD(trick >= 0 && trick <= SKAT_HAND_SIZE + 1)) return;
  current.trickNumber = static_cast<int8_t>(trick);
}

int SkatState::GetScore(int p) const {
  SKAT_CHECK_SEAT(p, 0);
  return current.players[p].score;
}

void SkatState::SetScore(int p, int value) {
  SKAT_CHECK_SEAT(p);
  current.players[p].score = value;
}

// A tie counts only at the top score. Scores 50, 50, 70 first set tie, then seat 2 beats both and
// clears it; 50, 70, 70 leaves it set and gives -1.
int SkatState::GetGameWinner() const {
  ASSERT(IsGameOver());
  int best = 0;
  bool tie = false;
  for (int p = 1; p < SKAT_NUM_PLAYERS; ++p) {
    if (current.players[p].score > current.players[best].score) {
      best = p;
      tie = false;
    } else if (current.players[p].score == current.players[best].score) {
      tie = true;
    }
  }
  return tie ? -1 : best;
}

bool SkatState::CanPlayerSpeak(int p) const {
  SKAT_CHECK_SEAT(p, false);
  return m_rHooks.IsPlayerAI(p) || m_rHooks.CanSpeak(p);
}

void SkatState::SetLastEvent(int situation, int seat, bool refresh, bool pause) {
  if (!ASSERT_HELD(situation >= SKAT_LE_NONE && situation <= SKAT_LE_GAME_OVER)) return;
  current.lastEventSituation = situation;
  current.lastEventSeat = seat;
  current.lastEventRefresh = refresh ? 1 : 0;
  current.lastEventPause = pause ? 1 : 0;
}

void SkatState::SetGameStage(int stage) {
  if (!ASSERT_HELD(stage >= SKAT_GS_DEAL_CARDS && stage <= SKAT_GS_GAME_OVER)) return;
  current.gameStage = stage;
  // Replaces the copy NewHand made before the deal, so that slot 1 holds the hands, skat and
  // contract as play begins.
  if (stage == SKAT_GS_PLAYING && !IsReplaying()) m_aSnapshots[1] = current;
}

// Moves the game stage along with the Ramsch stage, except for RAMSCH_GS_NONE, which leaves it
// alone. Set the current player before entering the exchange, because a person starts at the
// pickup stage and a computer player goes straight to the exchange.
void SkatState::SetRamschStage(int stage) {
  current.ramschStage = stage;
  switch (stage) {
    case RAMSCH_GS_NONE: break;
    case RAMSCH_GS_GRAND_BID: SetGameStage(SKAT_GS_RAMSCH_GRAND_BID); break;
    case RAMSCH_GS_EXCHANGE_SKAT:
      SetGameStage(IsCurrentPlayerHuman() ? SKAT_GS_PICKUP_SKAT : SKAT_GS_EXCHANGE_SKAT);
      break;
    case RAMSCH_GS_GRAND_ACCEPTED: SetGameStage(SKAT_GS_CHOOSE_CONTRACT); break;
    case RAMSCH_GS_PLAYING: SetGameStage(SKAT_GS_PLAYING); break;
    case RAMSCH_GS_SCORING: SetGameStage(SKAT_GS_SCORING); break;
    default: ASSERT(stage >= RAMSCH_GS_NONE && stage <= RAMSCH_GS_SCORING); break;
  }
}

void SkatState::SetContract(int contract) {
  if (!ASSERT_HELD(contract >= SKATCT_NONE && contract <= SKATCT_RAMSCH)) return;
  current.contract = contract;
}

// --- Cards, hands and skat ----------------------------------------------------

const CardCode* SkatState::GetPlayerHand(int p) const {
  SKAT_CHECK_SEAT(p, nullptr);
  return current.players[p].hand;
}

// Counts up to the first empty slot, so a hand must stay packed from slot 0: cards behind a gap
// would not be counted. DealAll and PickUpSkat also use the result as the slot for the next card.
int SkatState::GetPlayerHandSize(int p) const {
  SKAT_CHECK_SEAT(p, 0);
  int n = 0;
  while (n < SKAT_HAND_SLOTS && current.players[p].hand[n] != EMPTY_CARD) ++n;
  return n;
}

CardCode SkatState::GetHandCard(int p, int i) const {
  SKAT_CHECK_SEAT(p, EMPTY_CARD);
  if (!ASSERT_HELD(i >= 0 && i < SKAT_HAND_SIZE + 2)) return EMPTY_CARD;
  return current.players[p].hand[i];
}

void SkatState::SetHandCard(int p, int i, CardCode card) {
  SKAT_CHECK_SEAT(p);
  if (!ASSERT_HELD(i >= 0 && i < SKAT_HAND_SIZE + 2)) return;
  current.players[p].hand[i] = card;
}

CardCode SkatState::GetDealtHandCard(int p, int i) const {
  SKAT_CHECK_SEAT(p, EMPTY_CARD);
  if (!ASSERT_HELD(i >= 0 && i < SKAT_HAND_SIZE)) return EMPTY_CARD;
  return current.players[p].dealtHand[i];
}

// A card found in the skat gives 0 or 1, which are also hand slots, so with includeSkat the result
// tells whether the card was found but not where. EMPTY_CARD is turned away first because it would
// match a free slot.
int SkatState::GetCardIndex(int p, CardCode card, bool includeSkat) const {
  SKAT_CHECK_SEAT(p, -1);
  if (card == EMPTY_CARD) return -1;
  for (int i = 0; i < SKAT_HAND_SLOTS; ++i)
    if (current.players[p].hand[i] == card) return i;
  if (includeSkat)
    for (int i = 0; i < SKAT_SKAT_SIZE; ++i)
      if (current.skat[i] == card) return i;
  return -1;
}

bool SkatState::IsCardCodeInHand(int p, CardCode card, bool includeSkat) const {
  return GetCardIndex(p, card, includeSkat) >= 0;
}

bool SkatState::IsCardInHand(int p, int rank, int suit, bool includeSkat) const {
  if (!ASSERT_HELD(rank >= TWO && rank <= ACEHIGH) || !ASSERT_HELD(suit >= CLUBS && suit <= SPADES)) return false;
  return IsCardCodeInHand(p, MakeCard(rank, suit), includeSkat);
}

int SkatState::CountRankInHand(int p, int rank) const {
  SKAT_CHECK_SEAT(p, 0);
  int n = 0;
  for (CardCode card : current.players[p].hand)
    if (card != EMPTY_CARD && GetRank(card) == rank) ++n;
  return n;
}

// Looks at the cards as dealt, so a card since played or discarded still counts as held.
bool SkatState::IsCardHeld(int p, CardCode card, bool includeSkat) const {
  SKAT_CHECK_SEAT(p, false);
  ASSERT(GetGameStage() > SKAT_GS_DEAL_CARDS);
  ASSERT(GetContract() != SKATCT_RAMSCH);
  if (card == EMPTY_CARD) return false;
  for (CardCode dealt : current.players[p].dealtHand)
    if (dealt == card) return true;
  if (!includeSkat) return false;
  // Once the skat has been picked up, current.skat is empty or holds the discards, so the recorded
  // original is used. An empty original means no such pickup was recorded.
  const CardCode* skat = current.originalSkat[0] != EMPTY_CARD ? current.originalSkat : current.skat;
  return skat[0] == card || skat[1] == card;
}

void SkatState::SetSkat(CardCode first, CardCode second) {
  current.skat[0] = first;
  current.skat[1] = second;
}

void SkatState::SetOriginalSkat(CardCode first, CardCode second) {
  current.originalSkat[0] = first;
  current.originalSkat[1] = second;
  SetReceivedSkat(first, second);
}

void SkatState::SetReceivedSkat(CardCode first, CardCode second) {
  current.receivedSkat[0] = first;
  current.receivedSkat[1] = second;
}

void SkatState::PickUpSkat(int p) {
  SKAT_CHECK_SEAT(p);
  if (!ASSERT_HELD(GetGameStage() > SKAT_GS_NO_BIDS_YET && GetGameStage() < SKAT_GS_PLAYING)) return;
  SkatPlayerRecord& player = current.players[p];
  if (!ASSERT_HELD(GetPlayerHandSize(p) + SKAT_SKAT_SIZE <= SKAT_HAND_SLOTS)) return;
  const CardCode first = current.skat[0];
  const CardCode second = current.skat[1];
  player.pickedUpSkat = 1;
  // Only the first pickup outside Ramsch records the original skat; a later one must not overwrite
  // it with discarded cards.
  if (current.ramschStage == RAMSCH_GS_NONE && current.originalSkat[0] == EMPTY_CARD) SetOriginalSkat(first, second);
  ClearCards(current.skat, SKAT_SKAT_SIZE);
  int size = GetPlayerHandSize(p);
  for (CardCode card : {first, second})
    if (card != EMPTY_CARD) player.hand[size++] = card;
  // Taking up the skat ends any claim to a hand game.
  current.handGame = 0;
}

// Every check comes before the first removal, so a refused discard leaves both the hand and the
// skat unchanged.
bool SkatState::DiscardToSkat(int p, CardCode card1, CardCode card2) {
  SKAT_CHECK_SEAT(p, false);
  if (!ASSERT_HELD(GetGameStage() > SKAT_GS_NO_BIDS_YET && GetGameStage() < SKAT_GS_PLAYING)) return false;
  if (!ASSERT_HELD(GetPlayerHandSize(p) == SKAT_HAND_SIZE + SKAT_SKAT_SIZE)) return false;
  // In Ramsch a jack may not go into the skat. This is a plain refusal without an assertion,
  // unlike the checks around it.
  if (current.ramschStage != RAMSCH_GS_NONE && (GetRank(card1) == JACK || GetRank(card2) == JACK)) return false;
  if (!ASSERT_HELD(card1 != card2 && IsCardCodeInHand(p, card1, false) && IsCardCodeInHand(p, card2, false)))
    return false;
  CardCode* hand = current.players[p].hand;
  RemoveCard(hand, SKAT_HAND_SLOTS, card1);
  RemoveCard(hand, SKAT_HAND_SLOTS, card2);
  SetSkat(card1, card2);
  return true;
}

// Call this after the deal but before the stage moves on; later the hands may hold the skat or
// lack played cards.
void SkatState::RecordDealtHands() {
  if (!ASSERT_HELD(GetGameStage() == SKAT_GS_DEAL_CARDS)) return;
  for (SkatPlayerRecord& p : current.players) CopyCards(p.dealtHand, p.hand, SKAT_HAND_SIZE);
}

// Needs the empty hands and skat that NewHand leaves, since each card goes to the next free slot.
// Forehand gets deck entries 0 to 2, 11 to 14 and 23 to 25, and the skat gets 9 and 10.
void SkatState::DealAll() {
  int next = 0;
  for (const auto& packet : kPackets) {
    const int to = packet[1];
    for (int i = 0; i < packet[0]; ++i) {
      const CardCode card = current.deck[next++];
      if (to == 3) {
        AddCard(current.skat, SKAT_SKAT_SIZE, card);
      } else {
        // Receivers count from forehand: with dealer 1, forehand is seat 2 and receiver 1 is seat
        // (2 + 1) % 3 = 0.
        SkatPlayerRecord& p = current.players[(GetForehand() + to) % SKAT_NUM_PLAYERS];
        p.hand[GetPlayerHandSize((GetForehand() + to) % SKAT_NUM_PLAYERS)] = card;
      }
    }
  }
}

bool SkatState::HasPickedUpSkat(int p) const {
  SKAT_CHECK_SEAT(p, false);
  return current.players[p].pickedUpSkat != 0;
}

bool SkatState::HasKeptSkat(int p) const {
  SKAT_CHECK_SEAT(p, false);
  return current.players[p].keptSkat != 0;
}

// Each call with false doubles the multiplier, so two seats passing the skat on raise it from 1 to
// 4. Call it once per seat; a later true does not halve it again.
void SkatState::SetKeptSkat(int p, bool kept) {
  SKAT_CHECK_SEAT(p);
  current.players[p].keptSkat = kept ? 1 : 0;
  if (!kept) current.kontraMultiplier *= 2;
}

int SkatState::GetRamschNumSkatPasses() const {
  if (GetRamschVersion() != SKATR_SCHIEBERAMSCH) return 0;
  int n = 0;
  for (const SkatPlayerRecord& p : current.players)
    if (!p.keptSkat) ++n;
  return n;
}

int SkatState::GetSchieberamschSkatHolder() const {
  ASSERT(GetRamschStage() > RAMSCH_GS_EXCHANGE_SKAT);
  ASSERT(GetRamschVersion() == SKATR_SCHIEBERAMSCH);
  if (GetRamschNumSkatPasses() == SKAT_NUM_PLAYERS) return -1;
  for (int i = 1; i <= SKAT_NUM_PLAYERS; ++i) {
    const int seat = (GetForehand() + i) % SKAT_NUM_PLAYERS;
    if (current.players[seat].keptSkat) return seat;
  }
  return -1;
}

// --- Card order ---------------------------------------------------------------

int SkatState::GetTrumpSuit(int contract) {
  switch (contract) {
    case SKATCT_CLUBS: return CLUBS;
    case SKATCT_SPADES: return SPADES;
    case SKATCT_HEARTS: return HEARTS;
    case SKATCT_DIAMONDS: return DIAMONDS;
    case SKATCT_GRAND:
    case SKATCT_RAMSCH: return TRUMPS;
    default: return 0;
  }
}

int SkatState::ContractOfSuit(int suit) {
  switch (suit) {
    case CLUBS: return SKATCT_CLUBS;
    case SPADES: return SKATCT_SPADES;
    case HEARTS: return SKATCT_HEARTS;
    case DIAMONDS: return SKATCT_DIAMONDS;
    default: return SKATCT_NONE;
  }
}

// Jacks are trumps in every contract but null, and also while no contract is set.
bool SkatState::IsTrumpIn(CardCode card, int contract) {
  if (card == EMPTY_CARD || contract == SKATCT_NULL) return false;
  if (GetRank(card) == JACK) return true;
  const int trump = GetTrumpSuit(contract);
  return trump >= CLUBS && trump <= SPADES && GetSuit(card) == trump;
}

bool SkatState::IsTrump(CardCode card) const { return IsTrumpIn(card, current.contract); }

// Null uses the plain rank order, where the ten follows the nine. Otherwise the ten moves up
// between king and ace, and the jack stands on top. A rank not in the table gives -1.
int SkatState::GetRankOrder(int rank, bool nullOrder) {
  if (nullOrder) return rank - SEVEN;
  static constexpr int kOrder[] = {SEVEN, EIGHT, NINE, QUEEN, KING, TEN, ACEHIGH, JACK};
  for (int i = 0; i < 8; ++i)
    if (kOrder[i] == rank) return i;
  return -1;
}

// One suit adds up to 11 + 10 + 4 + 3 + 2 = 30, so the whole pack holds 120 points.
int SkatState::GetCardPoints(int rank) {
  switch (rank) {
    case ACEHIGH: return 11;
    case TEN: return 10;
    case KING: return 4;
    case QUEEN: return 3;
    case JACK: return 2;
    default: return 0;
  }
}

bool SkatState::IsHigherJack(int suit1, int suit2) {
  static constexpr int kJackRank[] = {0, 4, 1, 2, 3};  // clubs, spades, hearts, diamonds highest first
  if (suit1 < CLUBS || suit1 > SPADES || suit2 < CLUBS || suit2 > SPADES) return false;
  return kJackRank[suit1] > kJackRank[suit2];
}

// The cycle alternates black and red, and its start is chosen so that the three suits beside
// trumps still alternate. With hearts as trumps the order is spades, diamonds, clubs, with hearts
// last; IsHigherCard has placed the trumps before it asks here.
bool SkatState::IsSuitSortedFirst(int suit1, int suit2, int contract) {
  static constexpr int kCycle[] = {CLUBS, HEARTS, SPADES, DIAMONDS};
  const int start = contract == SKATCT_HEARTS ? 2 : contract == SKATCT_SPADES ? 3 : 0;
  auto place = [&](int suit) {
    for (int i = 0; i < 4; ++i)
      if (kCycle[(start + i) % 4] == suit) return i;
    return 4;
  };
  return place(suit1) < place(suit2);
}

// The tests run from strongest to weakest claim: jacks, trump suit, led suit, then rank. In a
// hearts contract with clubs led, the seven of hearts beats the ace of clubs, and the seven of
// clubs beats the ace of spades. A null skips the first two, so only the led suit and the rank
// count.
bool SkatState::IsHigherCard(CardCode a, CardCode b, int contract, int leadSuit, bool sortMode) {
  if (b == EMPTY_CARD) return false;
  // An empty slot ranks above a card, so an ascending sort pushes the gaps to the end and keeps
  // the hand packed.
  if (a == EMPTY_CARD) return true;
  // Lets a hand be sorted before a contract is chosen, with the jacks together as in a grand.
  if (contract == SKATCT_NONE) contract = SKATCT_GRAND;
  const bool isNull = contract == SKATCT_NULL;
  const int orderA = GetRankOrder(GetRank(a), isNull);
  const int orderB = GetRankOrder(GetRank(b), isNull);
  if (!isNull) {
    const bool jackA = GetRank(a) == JACK;
    const bool jackB = GetRank(b) == JACK;
    if (jackA && jackB) return IsHigherJack(GetSuit(a), GetSuit(b));
    if (jackA || jackB) return jackA;
    const int trump = GetTrumpSuit(contract);
    if (trump >= CLUBS && trump <= SPADES) {
      const bool trumpA = GetSuit(a) == trump;
      const bool trumpB = GetSuit(b) == trump;
      if (trumpA && trumpB) return orderA > orderB;
      if (trumpA || trumpB) return trumpA;
    }
  }
  if (leadSuit >= CLUBS && leadSuit <= SPADES) {
    const bool followA = GetSuit(a) == leadSuit;
    const bool followB = GetSuit(b) == leadSuit;
    if (followA && followB) return orderA > orderB;
    if (followA || followB) return followA;
  }
  // Neither card is a trump or of the led suit here. Sorting groups such cards by suit; without
  // sortMode they are compared by rank alone.
  if (sortMode && GetSuit(a) != GetSuit(b)) return IsSuitSortedFirst(GetSuit(a), GetSuit(b), contract);
  return orderA > orderB;
}

void SkatState::SortCardsForContract(CardCode* cards, int count, int contract) {
  // Insertion sort, ascending: few cards, and a stable order for equal ones.
  for (int i = 1; i < count; ++i) {
    const CardCode card = cards[i];
    int j = i;
    while (j > 0 && IsHigherCard(cards[j - 1], card, contract, 0, true)) {
      cards[j] = cards[j - 1];
      --j;
    }
    cards[j] = card;
  }
}

// Returns a string-table key, not display text. The table is indexed by contract, so its order
// must follow the SKATCT values.
const char* SkatState::GetContractName(int contract) {
  static const char* const kNames[] = {"SID_SKAT_NONE_CAP",     "SID_SKAT_NULL_CAP",       "SID_SKAT_CLUBS_CAP",
                                       "SID_SKAT_SPADES_CAP", "SID_SKAT_HEARTS_CAP", "SID_SKAT_DIAMONDS_CAP",
                                       "SID_SKAT_GRAND_CAP",    "SID_SKAT_RAMSCH"};
  if (!ASSERT_HELD(contract >= SKATCT_NONE && contract <= SKATCT_RAMSCH)) return kNames[0];
  return kNames[contract];
}

int SkatState::GetDisplayPosition(int p) {
  static constexpr int kPosition[] = {0, 1, 3};
  SKAT_CHECK_SEAT(p, -1);
  return kPosition[p];
}

// --- Texts ---------------------------------------------------------------------

std::string SkatState::Text(const char* sid, std::initializer_list<const char*> fields) const {
  return FillTextFields(m_rHooks.GetString(sid), fields);
}

const char* SkatState::NameOf(int p, const char* humanName) const {
  if (humanName && m_rHooks.IsPlayerHuman(p)) return humanName;
  return m_rHooks.GetPlayerName(p);
}

// Tests from the highest down because the bits include each other: open is 7, Schwarz 3 and
// Schneider 1. Asking for Schneider first would hide the other two. An open null has only bit 4
// and gives an empty text.
std::string SkatState::AnnouncementText() const {
  if (IsAnnounced(SKATA_OPEN)) return Text("SID_SKAT_OPEN");
  if (IsSchwarzAnnounced()) return Text("SID_SKAT_SCHWARZ");
  if (IsSchneiderAnnounced()) return Text("SID_SKAT_SCHNEIDER");
  return "";
}

// --- Announcements, hand and game end --------------------------------------------

bool SkatState::IsAnnounced(int bits) const {
  if (!ASSERT_HELD(bits >= 1 && bits <= 7)) return false;
  // All the requested bits must be set: announcements of 3 satisfy a request for 1, but 1 does not
  // satisfy a request for 3.
  return (current.announcements & bits) == bits;
}

bool SkatState::HasDeclarerTakenTrick() const {
  for (int t = 0; t < SKAT_HAND_SIZE; ++t)
    if (current.trickWinner[t] == current.declarer) return true;
  return false;
}

// Tricks without a winner hold -1, which also differs from the declarer, so they have to be
// excluded before the comparison.
bool SkatState::HaveDefendersTakenTrick() const {
  for (int t = 0; t < SKAT_HAND_SIZE; ++t)
    if (current.trickWinner[t] >= 0 && current.trickWinner[t] != current.declarer) return true;
  return false;
}

// The contract tests come before the stage tests because one trick can settle a hand early: a null
// ends with the declarer's first trick, and an announced Schwarz or open game with the defenders'
// first.
bool SkatState::IsHandOver() const {
  const int contract = current.contract;
  if (contract == SKATCT_NULL && HasDeclarerTakenTrick()) return true;
  if (contract >= SKATCT_CLUBS && contract <= SKATCT_GRAND && (IsSchwarzAnnounced() || IsAnnounced(SKATA_OPEN)) &&
      HaveDefendersTakenTrick())
    return true;
  if (current.gameStage > SKAT_GS_PLAYING) return true;
  if (current.gameStage < SKAT_GS_PLAYING) return false;
  if (current.trickNumber == SKAT_HAND_SIZE + 1) return true;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (GetPlayerHandSize(p) > 0) return false;
  return true;
}

bool SkatState::IsGameOver() const {
  if (SkatSettings::GetGameType(m_rHooks) == SKAT_GAMETYPE_HANDS) {
    const int hands = SkatSettings::GetNumHands(m_rHooks);
    // With 6 hands set, hand 6 ends the game once its stage is past playing, while a hand number
    // of 7 ends it at any stage.
    return current.handNumber > hands || (current.handNumber >= hands && current.gameStage > SKAT_GS_PLAYING);
  }
  const int points = SkatSettings::GetPointsToWin(m_rHooks);
  for (const SkatPlayerRecord& p : current.players)
    if (p.score >= points) return true;
  return false;
}
