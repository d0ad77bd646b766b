/*
 * Holds the rules of Crazy Eights and applies them to one state block: piles, hands, turn, penalty
 * and scores. A hand goes from NewHand to DealFrom, then through DrawCard, PlayCard, SetChosenSuit
 * and PassTurn until IsHandOver. Each move also leaves an event, a message and an effect in the
 * block for its callers. AdvanceTurn passes the turn on and SetPenalty sets what the next player
 * owes, so the order of these two within a move matters. The moves that end a hand score it
 * themselves through ScoreHand.
 */
#include "Card/crazy/crazystate.h"

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

CrazyState::CrazyState(CrazyHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {}

int CrazyState::RandomNumber(int limit) const {
  // The guard matters because a negative limit would become a huge one when cast to unsigned.
  return limit <= 0 ? 0 : static_cast<int>(m_rRandom.Range(static_cast<uint32_t>(limit)));
}

// --- Options --------------------------------------------------------------------

int CrazyState::GetSpecialValue(int kind) {
  // The draw-five card needs two kinds, a rank and a suit, since only the queen of spades has the
  // effect.
  switch (kind) {
    case CRAZY_RANK_WILD: return EIGHT;
    case CRAZY_RANK_DRAW2: return TWO;
    case CRAZY_RANK_SKIP: return JACK;
    case CRAZY_RANK_DRAW5: return QUEEN;
    case CRAZY_SUIT_DRAW5: return SPADES;
    case CRAZY_RANK_REVERSE: return KING;
    default:
      Assert("false", __FILE__, __LINE__);
      return 0;
  }
}

// An eight, a queen and a three left in a hand count 50 + 10 + 3 = 63.
int CrazyState::GetCardPoints(CardCode card) {
  int rank = GetRank(card);
  if (rank == GetSpecialValue(CRAZY_RANK_WILD)) return 50;
  if (rank >= JACK) return 10;
  return rank;
}

// --- Set-up and whole game --------------------------------------------------------

void CrazyState::Init() {
  block.gamesStarted = 0;
  block.dealer = 3;
}

void CrazyState::NewGame() {
  block.gamesStarted += 1;
  block.handNumber = 1;
  block.humanActed = 0;
  m_rHooks.ClearRewardsBlocked();
  for (CrazySeatRecord& seat : block.seats) seat.score = seat.previousScore = 0;
  block.gameEndHandled = block.reserved253 = block.computerDelayArmed = block.handEndHandled = 0;
  // The number may name an empty seat; NewHand moves on from it to the next occupied one.
  block.dealer = RandomNumber(CountOccupiedSeats());
  NewHand();
}

// Scores, the hand number and humanActed are left alone, as they outlast a hand.
void CrazyState::NewHand() {
  CrazyStateBlock& b = block;
  b.drawPileTop = -1;
  b.discardPileTop = -1;
  b.direction = 0;
  b.chosenSuit = -1;
  b.consecutivePasses = 0;
  SetPenalty(0);
  // The direction is already back to 0 here, so the deal passes on the normal way round.
  b.dealer = GetNextSeat(b.dealer);
  b.currentSeat = GetNextSeat(b.dealer);
  b.waitingSeat = -1;
  SetEvent(CRAZY_EVENT_NONE, -1);
  b.failedDraws = b.consecutiveTwos = 0;
  b.message = CRAZY_MSG_NONE;
  b.effect = b.lookAwayNeeded = b.lookAwayShown = 0;
  b.reservedCard = EMPTY_CARD;
  m_nStalledPlays = 0;
  // No hand can hold more than 51 cards after a play, so each seat's first play counts as progress
  // in CheckStall.
  for (int& fewest : m_aFewestHeld) fewest = 52;
  ClearCards(b.drawPile, CRAZY_PILE_SIZE);
  ClearCards(b.discardPile, CRAZY_PILE_SIZE);
  for (CrazySeatRecord& seat : b.seats) {
    ClearCards(seat.hand, 52);
    for (int suit = CLUBS; suit <= SPADES; ++suit) {
      seat.namedSuit[suit] = 0;
      seat.drewOnSuit[suit] = 0;
      seat.suitReserve[suit] = 5;
    }
    seat.playStreak = 0;
    seat.hasDrawn = 0;
    seat.mostCardsHeld = 5;
  }
}

// Expects a full pack. With four players 20 cards go to the hands and 32 to the draw pile, of
// which one is turned up, leaving 31. The first card goes to the current seat.
void CrazyState::DealFrom(LogicalDeck& deck) {
  CrazyStateBlock& b = block;
  int perSeat = CountOccupiedSeats() == 2 ? 7 : 5;
  int seats = CountOccupiedSeats();
  int seat = b.currentSeat;
  for (int i = 0; i < perSeat * seats; ++i) {
    AddCard(b.seats[seat].hand, 52, deck.DealCard());
    seat = GetNextSeat(seat);
  }
  while (!deck.IsEmpty()) PushDrawPile(deck.DealCard());
  CardCode up = PopDrawPile();
  PushDiscard(up);
  // An eight turned up has no player to name a suit, so its own suit is followed.
  if (GetRank(up) == GetSpecialValue(CRAZY_RANK_WILD)) b.chosenSuit = GetSuit(up);
  b.lookAwayNeeded = IsCurrentPlayerHuman() && CountHumanSeats() > 1;
  SortHands();
}

bool CrazyState::IsHandOver() const {
  // Before the deal the hands are empty too, and without this test that would look like a win.
  if (block.discardPileTop < 0) return false;
  // The limit is four passes however many people play, so with two players each passes twice.
  if (block.consecutivePasses >= 4) return true;
  for (int s = 0; s < CRAZY_SEATS; ++s)
    if (!m_rHooks.IsPlayerEmpty(s) && CountHand(s) == 0) return true;
  return false;
}

int CrazyState::GetHandWinner() const {
  // A blocked hand is tested first and has no winner; ScoreHand relies on the -1.
  if (block.consecutivePasses >= 4) return -1;
  for (int s = 0; s < CRAZY_SEATS; ++s)
    if (CountHand(s) == 0) return s;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

int CrazyState::GetHandPoints(int seat) const {
  int points = 0;
  for (CardCode c : block.seats[seat].hand) {
    if (c == EMPTY_CARD) break;
    points += GetCardPoints(c);
  }
  return points;
}

void CrazyState::ScoreHand() {
  // Copied before any points are added, so a blocked hand ends with both scores equal.
  for (CrazySeatRecord& seat : block.seats) seat.previousScore = seat.score;
  int winner = GetHandWinner();
  if (winner == -1) {
    SetEvent(CRAZY_EVENT_HAND_BLOCKED, -1);
    return;
  }
  SetEvent(CRAZY_EVENT_HAND_WON, winner);
  int points = 0;
  // The winner's own hand is empty and adds 0. Opponents left with an eight, a king and a five
  // give 50 + 10 + 5 = 65.
  for (int s = 0; s < CRAZY_SEATS; ++s) points += GetHandPoints(s);
  block.seats[winner].score += points;
}

int CrazyState::GetGameWinner() const {
  for (int s = 0; s < CRAZY_SEATS; ++s) {
    int score = block.seats[s].score;
    // With a target of 0 the first test keeps a seat without points from winning; any points at
    // all then end the game.
    if (score > 0 && score >= GetTargetScore()) return s;
  }
  return -1;
}

bool CrazyState::IsGameWinnerHuman() const {
  int winner = GetGameWinner();
  return winner != -1 && m_rHooks.IsPlayerHuman(winner);
}

bool CrazyState::IsFirstTurnOfGame() const {
  for (int s = 0; s < CRAZY_SEATS; ++s)
    if (!m_rHooks.IsPlayerEmpty(s) && block.seats[s].score != 0) return false;
  // Index 0 is the card turned up by the deal, so this holds until a card is played on it.
  return block.discardPileTop <= 0;
}

// --- Seats and turns --------------------------------------------------------------

int CrazyState::CountOccupiedSeats() const {
  int n = 0;
  for (int s = 0; s < CRAZY_SEATS; ++s)
    if (!m_rHooks.IsPlayerEmpty(s)) ++n;
  return n;
}

int CrazyState::CountHumanSeats() const {
  int n = 0;
  for (int s = 0; s < CRAZY_SEATS; ++s)
    if (m_rHooks.IsPlayerHuman(s)) ++n;
  return n;
}

// Adding 3 modulo 4 steps back one seat without going below 0: from seat 0 to 3. The fourth step
// returns to the starting seat, so a lone player follows himself.
int CrazyState::GetNextSeatInDirection(int seat, bool counterClockwise) const {
  int next = seat;
  for (int i = 0; i < CRAZY_SEATS; ++i) {
    next = counterClockwise ? (next + 3) % 4 : (next + 1) % 4;
    if (!m_rHooks.IsPlayerEmpty(next)) return next;
  }
  Assert("false", __FILE__, __LINE__);
  return next;
}

// Leaves the penalty and the chosen suit as they are, so callers settle those themselves. The
// failed draws belong to one turn and restart here, and clearing lookAwayShown lets the prompt
// appear for the new player.
void CrazyState::AdvanceTurn() {
  block.currentSeat = GetNextSeat(block.currentSeat);
  SortHands();
  block.failedDraws = 0;
  block.lookAwayNeeded = IsCurrentPlayerHuman() && CountHumanSeats() > 1;
  block.lookAwayShown = 0;
}

void CrazyState::SortHands() {
  for (int s = 0; s < CRAZY_SEATS; ++s)
    if (!m_rHooks.IsPlayerEmpty(s) && CountHand(s) > 0) SortCardsBySuit(block.seats[s].hand, 52);
}

// A penalty nobody could pay is dropped, as there would be no card to draw. Callers must therefore
// read block.penalty afterwards and not assume their value was kept.
void CrazyState::SetPenalty(int value) { block.penalty = CountDrawableCards() != 0 ? value : 0; }

// --- Piles --------------------------------------------------------------------------

void CrazyState::PushDrawPile(CardCode card) {
  if (block.drawPileTop >= CRAZY_PILE_SIZE - 1) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  block.drawPile[++block.drawPileTop] = card;
}

CardCode CrazyState::PopDrawPile() {
  if (block.drawPileTop < 0) {
    Assert("false", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  CardCode card = block.drawPile[block.drawPileTop];
  block.drawPile[block.drawPileTop--] = EMPTY_CARD;
  return card;
}

CardCode CrazyState::GetDrawPileTop() const {
  if (block.drawPileTop < 0) {
    Assert("false", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  return block.drawPile[block.drawPileTop];
}

void CrazyState::PushDiscard(CardCode card) {
  if (block.discardPileTop >= CRAZY_PILE_SIZE - 1) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  block.discardPile[++block.discardPileTop] = card;
}

// Depth 0 is the upcard and 1 the card beneath it; a depth beyond the pile gives EMPTY_CARD.
CardCode CrazyState::GetUpcard(int depth) const {
  int at = block.discardPileTop - depth;
  return depth >= 0 && at >= 0 ? block.discardPile[at] : EMPTY_CARD;
}

bool CrazyState::IsInDiscards(CardCode card) const {
  for (int i = 0; i <= block.discardPileTop; ++i)
    if (block.discardPile[i] == card) return true;
  return false;
}

int CrazyState::CountDrawableCards() const {
  int n = block.drawPileTop + 1;
  // The upcard stays on the table, so the top's index is also the number of cards that can return:
  // with seven discards, six.
  if (IsReshuffleDiscardsOn() && block.discardPileTop > 0) n += block.discardPileTop;
  return n;
}

// Works only on an empty draw pile with at least one card under the upcard. DrawCard does not call
// it, so the pile has to be refilled before a draw.
bool CrazyState::ReshuffleDiscards() {
  if (!IsReshuffleDiscardsOn() || block.drawPileTop >= 0 || block.discardPileTop < 1) return false;
  CardCode up = GetUpcard();
  // A fresh shuffled pack decides the order; only the discards below the
  // upcard are taken from it.
  LogicalDeck deck;
  deck.Build(DECK_ACES_LOW);
  deck.Shuffle(true, &m_rRandom);
  while (!deck.IsEmpty()) {
    CardCode card = deck.DealCard();
    if (card != up && IsInDiscards(card)) PushDrawPile(card);
  }
  ClearCards(block.discardPile, CRAZY_PILE_SIZE);
  block.discardPileTop = -1;
  PushDiscard(up);
  return true;
}

// --- Moves ----------------------------------------------------------------------------

bool CrazyState::CanPlayCard(CardCode card) const {
  // Once cards are owed they must all be drawn before anything can be played.
  if (block.penalty > 0 && card != EMPTY_CARD) return false;
  // While twos are unanswered, only another two may be played, not even an eight.
  if (block.penalty < 0 && card != EMPTY_CARD && GetRank(card) != GetSpecialValue(CRAZY_RANK_DRAW2)) return false;
  CardCode up = GetUpcard();
  // A named suit replaces the suit of the eight lying on top.
  int follow = block.chosenSuit != -1 ? block.chosenSuit : GetSuit(up);
  if (GetRank(card) == GetSpecialValue(CRAZY_RANK_WILD)) return true;
  return GetRank(card) == GetRank(up) || GetSuit(card) == follow;
}

bool CrazyState::CurrentPlayerCannotPlay() const {
  // A player who still has to name a suit is not stuck, so no draw is forced on him.
  if (block.chosenSuit == ANY_SUIT) return false;
  for (CardCode c : block.seats[block.currentSeat].hand) {
    if (c == EMPTY_CARD) break;
    if (CanPlayCard(c)) return false;
  }
  return true;
}

CardCode CrazyState::DrawCard() {
  CrazyStateBlock& b = block;
  b.message = CRAZY_MSG_NONE;
  if (IsCurrentPlayerHuman()) b.humanActed = 1;
  CrazySeatRecord& me = b.seats[b.currentSeat];
  CardCode card = b.drawPileTop >= 0 ? PopDrawPile() : EMPTY_CARD;
  if (card == EMPTY_CARD || CountCards(me.hand) >= 52) {
    Assert("false", __FILE__, __LINE__);
    return card;
  }
  AddCard(me.hand, 52, card);
  // Only a draw by choice or for want of a card counts here; penalty cards say nothing about the
  // suits held.
  if (b.penalty == 0) {
    int upSuit = GetSuit(GetUpcard());
    for (int suit = CLUBS; suit <= SPADES; ++suit) me.drewOnSuit[suit] = suit == upSuit;
    if (CurrentPlayerCannotPlay()) {
      b.failedDraws += 1;
      // The third failed draw in a turn is the first to count as many.
      SetEvent(b.failedDraws > 2 ? CRAZY_EVENT_DREW_MANY : CRAZY_EVENT_DREW, b.currentSeat);
    }
  }
  b.effect = 0;
  int p = b.penalty;
  if (p < 0) {
    // The first card drawn accepts the twos: at -4 the player has one card and owes three more, so
    // the penalty becomes 3 and can no longer be answered with a two.
    SetPenalty(-p - 1);
  } else if (p > 0) {
    p -= 1;
    if (p == 100 || (p > 100 && CountDrawableCards() == 0)) {
      // The queen's five are drawn (or nothing is left): the turn passes.
      AdvanceTurn();
      SetPenalty(0);
    } else {
      // When the count for twos reaches 0 the turn stays, and the player may go on to play.
      SetPenalty(p);
    }
  }
  // Takes off the queen's 100, so 102 and 2 both announce two cards left. Four twos leave at most
  // seven after the first draw, hence the limit of 8.
  int q = b.penalty >= 100 ? b.penalty - 100 : b.penalty;
  if (q > 0 && q < 8) b.message = CRAZY_MSG_DRAW5 + q;
  return card;
}

// Checks that the card is held, not that it may be played; callers ask CanPlayCard for that.
void CrazyState::PlayCard(CardCode card) {
  CrazyStateBlock& b = block;
  b.message = CRAZY_MSG_NONE;
  int seat = b.currentSeat;
  CrazySeatRecord& me = b.seats[seat];
  if (!HasCardCode(me.hand, 52, card) || card == EMPTY_CARD) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  if (IsCurrentPlayerHuman()) b.humanActed = 1;
  b.consecutivePasses = 0;
  PlayCardOf(me, seat, card);
  CheckStall(seat);
}

// Runs after each play. A seat that gets down to fewer cards than ever before in the hand restarts
// the count; other plays add to it, and after STALL_ROUNDS rounds of them the hand is declared
// blocked.
void CrazyState::CheckStall(int seat) {
  if (CountHand(seat) < m_aFewestHeld[seat]) {
    m_aFewestHeld[seat] = CountHand(seat);
    m_nStalledPlays = 0;
    return;
  }
  // Without reshuffling every card is drawn at most once: the hand ends.
  if (!IsReshuffleDiscardsOn() || IsHandOver()) return;
  if (++m_nStalledPlays < STALL_ROUNDS * CountOccupiedSeats()) return;
  DebugPrintf("BLOCKED: the last cards only go round\n");
  m_nStalledPlays = 0;
  // Four passes are what IsHandOver and GetHandWinner take as a blocked hand, so this must be set
  // before ScoreHand.
  block.consecutivePasses = 4;
  block.chosenSuit = -1;
  SetPenalty(0);
  block.effect = 0;
  block.message = CRAZY_MSG_NONE;
  ScoreHand();
}

void CrazyState::PlayCardOf(CrazySeatRecord& me, int seat, CardCode card) {
  CrazyStateBlock& b = block;
  RemoveCard(me.hand, 52, card);
  PushDiscard(card);
  b.chosenSuit = -1;
  me.namedSuit[GetSuit(card)] = 0;
  if (IsHandOver()) {
    // Going out ends the hand; a special card played last does nothing.
    ScoreHand();
    SetPenalty(0);
    b.effect = 0;
    b.message = CRAZY_MSG_HAND_WON;
    return;
  }
  int rank = GetRank(card);
  if (rank == GetSpecialValue(CRAZY_RANK_WILD)) {
    // The turn stays with the player until the suit is named.
    b.chosenSuit = ANY_SUIT;
    SetPenalty(0);
    b.effect = 0;
    b.message = CRAZY_MSG_CHOOSE_SUIT;
    return;
  }
  // From here currentSeat is the player the card acts on, while seat still names the one who
  // played it.
  AdvanceTurn();
  // Kept before the reset, because a two adds to the penalty it answers.
  int oldPenalty = b.penalty;
  SetPenalty(0);
  b.effect = 0;
  // In the plain game only the eight is special.
  if (GetGameType() == 0) return;
  if (rank == GetSpecialValue(CRAZY_RANK_DRAW2)) {
    if (oldPenalty < 0) {
      // A second two turns -2 into -4, a third makes -6 and a fourth -8.
      SetPenalty(oldPenalty - 2);
      switch (b.penalty) {
        case -4: b.message = CRAZY_MSG_DRAW4; break;
        case -6: b.message = CRAZY_MSG_DRAW6; break;
        case -8: b.message = CRAZY_MSG_DRAW8; break;
        default:
          Assert("false", __FILE__, __LINE__);
          b.message = CRAZY_MSG_DRAW4;
          break;
      }
    } else {
      SetPenalty(-2);
      b.message = CRAZY_MSG_DRAW2;
    }
    SetEvent(CRAZY_EVENT_DRAW2, seat);
    b.effect = b.penalty != 0;
  } else if (rank == GetSpecialValue(CRAZY_RANK_SKIP)) {
    // The turn has already moved on, so the event names the skipped player, and the next call
    // passes over him.
    SetEvent(CRAZY_EVENT_SKIP, b.currentSeat);
    AdvanceTurn();
    b.effect = 1;
    b.message = CRAZY_MSG_SKIPPED;
  } else if (rank == GetSpecialValue(CRAZY_RANK_DRAW5) && GetSuit(card) == GetSpecialValue(CRAZY_SUIT_DRAW5)) {
    SetEvent(CRAZY_EVENT_DRAW5, seat);
    if (CountDrawableCards() > 0) {
      SetPenalty(CRAZY_DRAW5_PENALTY);
      b.message = CRAZY_MSG_DRAW5;
    } else {
      AdvanceTurn();  // nothing to draw: the next player is simply skipped
    }
    b.effect = b.penalty > 0;
  } else if (rank == GetSpecialValue(CRAZY_RANK_REVERSE)) {
    SetEvent(CRAZY_EVENT_REVERSE, seat);
    // With seat 1 playing a king in a full game, the turn is at 2; after the flip it goes back to
    // 1 and on to 0. With two players the opponent still moves next.
    b.direction = b.direction == 0 ? 1 : 0;
    // The first step undoes the advance above; the second moves on the new way.
    AdvanceTurn();
    AdvanceTurn();
    b.effect = 1;
    b.message = CRAZY_MSG_REVERSED;
  }
}

void CrazyState::SetChosenSuit(int suit) {
  CrazyStateBlock& b = block;
  b.message = CRAZY_MSG_NONE;
  if (b.chosenSuit != ANY_SUIT) Assert("GetChosenSuit() == ANY_SUIT", __FILE__, __LINE__);
  if (GetRank(GetUpcard()) != GetSpecialValue(CRAZY_RANK_WILD))
    Assert("GetRank(GetUpcard()) == GetSpecialValue(CRAZY_RANK_WILD)", __FILE__, __LINE__);
  b.chosenSuit = suit;
  if (suit >= CLUBS && suit <= SPADES) b.seats[b.currentSeat].namedSuit[suit] = 1;
  // Set before the turn moves on, so it names the player who chose.
  SetEvent(CRAZY_EVENT_SUIT_CHOSEN, b.currentSeat);
  // PlayCardOf kept the turn with the player of the eight; it passes on only now.
  AdvanceTurn();
}

void CrazyState::PassTurn() {
  CrazyStateBlock& b = block;
  b.message = CRAZY_MSG_NONE;
  if (!MustCurrentPlayerPass()) Assert("MustCurrentPlayerPass()", __FILE__, __LINE__);
  b.consecutivePasses += 1;
  SetEvent(CRAZY_EVENT_PASS, b.currentSeat);
  b.seats[b.currentSeat].playStreak = 0;
  AdvanceTurn();
  // On the fourth pass in a row ScoreHand replaces the pass event with the blocked hand's.
  if (IsHandOver()) ScoreHand();
}
