/*
 * Plays the moves of Canasta as small state machines that alter the rules state in step with the
 * pictures. A script's DoState runs one state, names the next and waits for a cue, which comes
 * from a timer, a sound or a landing card; with a speed of 0 the same states run without flights,
 * so the rules outcome does not depend on animation. A card leaves a pile at take-off and joins
 * its new place at landing, and HandBack ends the move. MakeCanastaMoveScript picks the script for
 * a move, and CanastaHeadlessTable drives the same scripts with no pictures at all.
 */
#include "Card/canasta/room/canastascripts.h"

#include <algorithm>

#include "kivlib/platform/osutil.h"

namespace {

// The bound for scans of hands, piles and card lists; a list may also end earlier at EMPTY_CARD.
constexpr int N = CANASTA_MAX_CARDS;
constexpr int SOUTH = 0, NORTH = 2, EAST = 3;
constexpr int SPEED_DEAL = 1;
constexpr int DEAL_ROUNDS = 11;
constexpr int DEAL_WAIT = 60;
constexpr int DEAL_GAP = 2;
// South's rank columns: where the first card lies, the widest step, how far
// the columns may reach, and the step down a column.
constexpr int SOUTH_X = 280, SOUTH_Y = 435, SOUTH_STEP = 20, SOUTH_EXTENT = 315, SOUTH_DOWN = 30;
// A state of its own for ending the scripts that play several cards, well apart from their
// numbered steps.
constexpr int HAND_BACK = 1000;

// A pile take's top card is never wild nor a three.
void CheckPileTake(CardCode card) {
  if (CanastaState::IsWildCard(card) || GetRank(card) == THREE)
    Assert("!IsWildCard(card) && GetRank(card) != THREE", "canastascripts", __LINE__);
}

}  // namespace

// Works out where a drawn card will lie in South's fan, with the hand as it is before the card
// joins it. Jokers stand leftmost, then the ranks from two up to ace, four cards to a column. With
// one joker, two fives and four kings, a fifth king opens a fourth column: before is 3, place is 0
// and the step is 20, so it lands at x 280 + 60 = 340, y 435.
CanastaPoint GetCanastaSouthDrawTarget(const CardCode* hand, CardCode card) {
  int counts[JOKER + 1] = {};
  // The clamp keeps a rank outside the expected range from writing beyond counts.
  for (int i = 0; i < N && hand[i] != EMPTY_CARD; ++i) ++counts[std::clamp(GetRank(hand[i]), 0, JOKER)];
  int columns = counts[JOKER] > 0 ? 1 : 0;
  // A rank takes one column when it has cards and a second one when it has more than four.
  for (int rank = TWO; rank <= ACEHIGH; ++rank) columns += (counts[rank] > 0) + (counts[rank] > 4);
  const int r = GetRank(card);
  int before = 0;
  int place = 0;
  if (r == JOKER) {
    place = counts[JOKER];
    if (counts[JOKER] == 0) ++columns;
  } else {
    before = counts[JOKER] > 0 ? 1 : 0;
    for (int rank = TWO; rank < r && rank <= ACEHIGH; ++rank) before += (counts[rank] > 0) + (counts[rank] > 4);
    const int c = r >= 0 && r <= JOKER ? counts[r] : 0;
    // The card opens a new column when its rank is absent or its first column is just full. The
    // extra column has to be counted before the step is chosen, as it may narrow the whole fan.
    if (c == 0 || c == 4) ++columns;
    place = c % 4;
    // The fifth and later cards of a rank go to its second column, one step further right.
    if (c >= 4) ++before;
  }
  // The step shrinks until the last column is within reach. Sixteen columns span 15 * 20 = 300 and
  // keep the step of 20; seventeen would span 320, so the step becomes 19 and the span 304.
  int step = SOUTH_STEP;
  while ((columns - 1) * step > SOUTH_EXTENT) --step;
  return {SOUTH_X + before * step, SOUTH_Y + place * SOUTH_DOWN};
}

// Speeds up long runs of melds for North and East. At speed 6, North's cards 0 to 5 take 6 ticks
// and later ones 3; East's cards 0 to 3 take 6, cards 4 to 9 take 3 and later ones 2.
int GetCanastaSequenceTicks(int seat, int index, int speed) {
  int ticks = speed;
  if (speed > 1) {
    if (seat == NORTH && index > 5) ticks = speed / 2;
    if (seat == EAST) {
      if (speed > 2 && index > 9)
        ticks = speed / 3;
      else if (index > 3)
        ticks = speed / 2;
    }
  }
  // Whole-number division could reach 0, which Fly would treat as no flight. The result is
  // therefore at least 1 even for speed 0, and callers must test the speed itself to see whether
  // to animate.
  return std::max(ticks, 1);
}

// ---------------------------------------------------------------------------
// What the scripts share.

CardMover* CanastaMoveScriptBase::SeatCard(int seat, CardCode card) {
  CardMover* mover = nullptr;
  if (State().IsHuman(seat)) {
    mover = m_rTable.FindHandCard(seat, card);
    if (!mover) {
      Assert("false", "canastascripts", __LINE__);
      // If the person's card has no picture, the first one in the hand flies with the right face,
      // so the move can still finish.
      mover = m_rTable.GetHandCard(seat);
    }
    if (mover) mover->SetFace(card, false, 0);
    return mover;
  }
  mover = m_rTable.GetHandCard(seat);
  if (mover) {
    mover->SetFace(card, false, 0);
    mover->Show();
  }
  return mover;
}

void CanastaMoveScriptBase::PlaceCard(CardMover* card, CardCode face, bool faceDown, CanastaPoint at) {
  if (!card) return;
  card->SetFace(face, faceDown, 0);
  card->SetPriority(CANASTA_FLIGHT_PRIORITY);
  card->MoveTo(at.x, at.y);
}

// Leads to the given state in either case: at once when there is no mover or no time to fly,
// otherwise when the card lands.
void CanastaMoveScriptBase::Fly(CardMover* mover, CanastaPoint to, int ticks, int state) {
  if (!mover || ticks == 0) {
    CueIn(state, 0);
    return;
  }
  // The next state is set before the flight starts, because the landing cues this script and it
  // must find the state waiting.
  SetNextState(state);
  mover->SetTicksPerStep(ticks);
  mover->SetPriority(CANASTA_FLIGHT_PRIORITY);
  mover->FlyTo(to.x, to.y, this);
}

// Starts the card at list.index on its way and leaves the index alone, since LandListed needs the
// same entry. False means that the list is used up; nothing has been cued then, so the caller must
// cue the next state or the script stops.
bool CanastaMoveScriptBase::FlyNextListed(int seat, const CanastaPlanList& list, int v, int ticks, int landed) {
  const CardCode card = list.index < N ? list.cards[list.index] : EMPTY_CARD;
  if (card == EMPTY_CARD) return false;
  Sound();
  const int row = list.rows[list.index];
  Highlight(seat, row, true);
  // The speed is tested here and not the ticks, which GetCanastaSequenceTicks keeps at 1 or more.
  if (v == 0)
    CueIn(landed, 0);
  else
    Fly(SeatCard(seat, card), m_rTable.GetMeldSlot(CanastaState::TeamOf(seat), row), ticks, landed);
  return true;
}

// Completes what FlyNextListed began: the card joins the meld in the state, the highlight goes off
// and the table is redrawn. The index moves on last, after its entry has been used for all of
// that.
void CanastaMoveScriptBase::LandListed(int seat, CanastaPlanList& list, int next) {
  const int row = list.rows[list.index];
  State().MeldCard(seat, list.cards[list.index], row);
  Highlight(seat, row, false);
  m_rTable.Refresh();
  ++list.index;
  CueIn(next, 0);
}

// ---------------------------------------------------------------------------
// The deal.

CanastaDealScript::CanastaDealScript(CanastaScriptTable& table) : CanastaMoveScriptBase(table) {
  // The whole deck is shuffled here, before a card is shown, with the state's own random
  // generator. The later states just take cards off it in order.
  m_oDeck.Build(DECK_CANASTA);
  m_oDeck.Shuffle(true, &State().GetRandom());
  m_pCard = table.MakeCard(0);
  if (m_pCard) {
    m_pCard->SetFace(FACE_DOWN_CARD, true, 0);
    m_pCard->SetPriority(CANASTA_FLIGHT_PRIORITY);
    // A speed of 0 is kept as 0 ticks, and the states read it back from the card to decide whether
    // to fly.
    m_pCard->SetTicksPerStep(table.GetGameSpeed(SPEED_DEAL));
    m_pCard->Hide();
  }
}

// State 0 pauses, state 1 shuffles, and states 2 and 3 take turns flying one card and giving it to
// its receiver. One card picture serves for the whole deal.
void CanastaDealScript::DoState() {
  CanastaState& state = State();
  CanastaStateRecord& r = state.m_oRecord;
  switch (GetState()) {
    case 0:
      CueIn(1, DEAL_WAIT);
      break;
    case 1:
      // The seat after the dealer gets the first card, so the dealer gets the last one of each
      // round.
      m_nReceiver = CanastaState::NextSeat(r.dealer);
      m_nRounds = 1;
      SetNextState(2);
      m_rTable.PlaySound(CANASTA_SOUND_SHUFFLE, this);
      break;
    case 2: {
      // Heard once a round, at South's card, and nothing waits for it to end.
      if (m_nReceiver == SOUTH) m_rTable.PlaySound(CANASTA_SOUND_DEAL, nullptr);
      if (!m_pCard || m_pCard->GetTicksPerStep() == 0) {
        CueIn(3, 0);
        break;
      }
      const CanastaPoint from = m_rTable.GetDealerAnchor(r.dealer);
      m_pCard->MoveTo(from.x, from.y);
      m_pCard->SetFace(FACE_DOWN_CARD, true, r.dealer);
      m_pCard->Show();
      SetNextState(3);
      const CanastaPoint to = m_rTable.GetTopCard(m_nReceiver);
      m_pCard->FlyTo(to.x, to.y, this);
      break;
    }
    case 3: {
      // The card joins the hand whether or not a picture flew, so both paths deal the same cards.
      const bool animated = m_pCard && m_pCard->GetTicksPerStep() != 0;
      if (m_pCard) m_pCard->Hide();
      AddCard(state.GetPlayerHand(m_nReceiver), N, m_oDeck.DealCard());
      // A person's hand is sorted as it grows, because it is in view; the other hands wait for the
      // sort at the end.
      if (state.IsHuman(m_nReceiver)) CanastaState::SortHand(state.GetPlayerHand(m_nReceiver), N);
      // With flights the table is redrawn after each card; without them once a round, at South's
      // card, which is enough to show the hands growing.
      if (m_nReceiver == SOUTH || animated) m_rTable.Refresh();
      // The round counter rises when the dealer has been served. It starts at 1, becomes 12 after
      // the dealer's eleventh card and so ends the deal with eleven cards in each hand.
      if (m_nReceiver == r.dealer && ++m_nRounds > DEAL_ROUNDS) {
        for (int i = 0; i < CANASTA_STOCK_AFTER_DEAL; ++i) AddCard(r.drawPile, N, m_oDeck.DealCard());
        // Runs when the hands and the stock are complete and before the final sort, so any hand it
        // changes is put in order too.
        m_rTable.GetGame().ApplyDebugDeal();
        for (CanastaSeatRecord& seat : r.seats) CanastaState::SortHand(seat.hand, N);
        HandBack();
        break;
      }
      m_nReceiver = CanastaState::NextSeat(m_nReceiver);
      CueIn(2, DEAL_GAP);
      break;
    }
    default:
      Assert("false", "canastascripts", __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------
// The moves of one flight.

CanastaFlightScript::CanastaFlightScript(CanastaScriptTable& table, int seat, CardCode card, bool ownCard, int owner)
    : CanastaMoveScriptBase(table), m_nSeat(seat & 3), m_nCard(card) {
  // Scripts that take a card off a pile fly a picture of their own. The others move pictures
  // already on the table and ask for none.
  if (ownCard) m_pCard = table.MakeCard(owner);
  HideOwnCard();
}

// The frame of the one-flight moves. TakeOff must lead to state 1, by Fly or by a direct cue, or
// Land is not reached. Land changes the state, and HandBack then redraws the table.
void CanastaFlightScript::DoState() {
  switch (GetState()) {
    case 0:
      TakeOff();
      break;
    case 1:
      Land();
      HandBack();
      break;
    default:
      Assert("false", "canastascripts", __LINE__);
      break;
  }
}

// The first up-card.

CanastaDealDiscardScript::CanastaDealDiscardScript(CanastaScriptTable& table, CardCode card)
    : CanastaFlightScript(table, 0, card, true, 1) {}

void CanastaDealDiscardScript::TakeOff() {
  // From here until Land the card is in neither pile; m_nCard alone keeps it.
  State().RemoveDrawPileTopCard();
  Sound();
  const int v = Speed();
  if (v == 0 || !m_pCard) {
    CueIn(1, 0);
    return;
  }
  const CanastaPoint from = m_rTable.GetStockNextCard();
  m_pCard->SetFace(m_nCard, false, 0);
  m_pCard->MoveTo(from.x, from.y);
  m_pCard->Show();
  // The first up-card turns over slowly: half the pace of other moves.
  Fly(m_pCard.get(), m_rTable.GetDiscardNextCard(), 2 * v, 1);
}

void CanastaDealDiscardScript::Land() {
  HideOwnCard();
  State().AddToDiscardPile(m_nCard);
}

// A hand card into a meld.

CanastaPlayCardScript::CanastaPlayCardScript(CanastaScriptTable& table, int seat, CardCode card, int row)
    : CanastaFlightScript(table, seat, card, false), m_nRow(row < 0 ? CanastaGame::RowOfCard(card) : row) {
  // A row still negative here means that neither the move nor the card's rank named one.
  if (m_nRow < 0) {
    // A wild card comes with its row.
    Assert("row >= 0", "canastascripts", __LINE__);
    // Gives the later steps a valid row to highlight and meld into.
    m_nRow = CANASTA_BLACK_THREE_ROW;
  }
}

void CanastaPlayCardScript::TakeOff() {
  Sound();
  Highlight(m_nSeat, m_nRow, true);
  const int v = Speed();
  if (v == 0) {
    CueIn(1, 0);
    return;
  }
  // The card stays in the hand in the state while its picture flies; Land moves it to the meld.
  Fly(SeatCard(m_nSeat, m_nCard), m_rTable.GetMeldSlot(CanastaState::TeamOf(m_nSeat), m_nRow), v, 1);
}

void CanastaPlayCardScript::Land() {
  State().MeldCard(m_nSeat, m_nCard, m_nRow);
  Highlight(m_nSeat, m_nRow, false);
}

// The person's pile take: the top discard into its meld.

CanastaPlayDiscardCardScript::CanastaPlayDiscardCardScript(CanastaScriptTable& table, int seat, CardCode card)
    : CanastaFlightScript(table, seat, card, true) {
  // The take uses the card's rank as its meld row, which holds for natural cards but not for wild
  // ones.
  CheckPileTake(m_nCard);
}

void CanastaPlayDiscardCardScript::TakeOff() {
  const int row = GetRank(m_nCard);
  Sound();
  // The picture is placed while still hidden, the top card leaves the pile, the table is redrawn,
  // and then the picture is shown. In that order the card does not appear both on the pile and in
  // flight.
  PlaceCard(m_pCard.get(), m_nCard, false, m_rTable.GetDiscardNextCard());
  State().RemoveDiscardPileTopCard();
  Highlight(m_nSeat, row, true);
  m_rTable.Refresh();
  if (m_pCard) m_pCard->Show();
  Fly(m_pCard.get(), m_rTable.GetMeldSlot(CanastaState::TeamOf(m_nSeat), row), Speed(), 1);
}

void CanastaPlayDiscardCardScript::Land() {
  const int row = GetRank(m_nCard);
  HideOwnCard();
  // The card comes from the pile and was at no time in the hand, so it is melded by a call of its
  // own and not by MeldCard.
  State().MeldDiscardPileTopCard(m_nSeat, m_nCard, row);
  Highlight(m_nSeat, row, false);
}

// A stock card into a hand.

CanastaDrawCardScript::CanastaDrawCardScript(CanastaScriptTable& table, int seat, CardCode card)
    : CanastaFlightScript(table, seat, card, true) {}

void CanastaDrawCardScript::TakeOff() {
  CanastaState& state = State();
  state.RemoveDrawPileTopCard();
  Sound();
  const bool faceUp = state.IsHuman(m_nSeat) || m_rTable.ShowsAllHands();
  // A hidden draw gets the face-down code instead of its own, so the picture does not carry the
  // card's identity.
  PlaceCard(m_pCard.get(), faceUp ? m_nCard : FACE_DOWN_CARD, !faceUp, {CANASTA_STOCK_START_X, CANASTA_STOCK_START_Y});
  m_rTable.Refresh();
  if (m_pCard) m_pCard->Show();
  const int v = Speed();
  if (v == 0) {
    CueIn(1, 0);
    return;
  }
  // South's cards are spread in columns, so the exact place is worked out, from the hand that does
  // not yet hold the card. For the other seats the top of the hand will do.
  const CanastaPoint to = m_nSeat == SOUTH ? GetCanastaSouthDrawTarget(state.GetPlayerHand(SOUTH), m_nCard)
                                           : m_rTable.GetTopCard(m_nSeat);
  Fly(m_pCard.get(), to, v, 1);
}

void CanastaDrawCardScript::Land() {
  CanastaState& state = State();
  HideOwnCard();
  state.DrawCard(m_nSeat, m_nCard);
  // The drawn card has to be sorted in before HandBack redraws the hand.
  CanastaState::SortHand(state.GetPlayerHand(m_nSeat), N);
}

// The rest of the discard pile into a hand: the pile itself flies.

CanastaDrawDiscardPileScript::CanastaDrawDiscardPileScript(CanastaScriptTable& table, int seat)
    : CanastaFlightScript(table, seat, EMPTY_CARD, false) {}

void CanastaDrawDiscardPileScript::TakeOff() {
  CanastaState& state = State();
  CardMover* pile = m_rTable.GetDiscardPile();
  if (state.GetDiscardPileCount() > 0) Sound();
  // The bases are shown while the stock still has cards.
  if (state.GetDrawPileCount() > 0) m_rTable.ShowPileBases();
  if (pile) {
    pile->SetPriority(CANASTA_FLIGHT_PRIORITY);
    // The pile gets its face while the state still counts all its cards, since the room's mover
    // draws the stack from that count.
    pile->SetFace(state.GetDiscardPileTopCard(), false, 0);
  }
  const int v = Speed();
  // An empty pile has nothing to fly, so Land follows at once.
  if (v == 0 || !pile || state.GetDiscardPileCount() == 0) {
    CueIn(1, 0);
    return;
  }
  Fly(pile, m_rTable.GetTopCard(m_nSeat), v, 1);
}

// Hides the flown pile and then moves its cards into the hand in the state, where they are sorted.
void CanastaDrawDiscardPileScript::Land() {
  CanastaState& state = State();
  if (CardMover* pile = m_rTable.GetDiscardPile()) pile->Hide();
  state.TakeDiscardPile(m_nSeat);
  CanastaState::SortHand(state.GetPlayerHand(m_nSeat), N);
}

// ---------------------------------------------------------------------------
// A computer's pile take with the cards that make it legal.

CanastaPlayDiscardCardAndLegalizeScript::CanastaPlayDiscardCardAndLegalizeScript(CanastaScriptTable& table, int seat,
                                                                                 CardCode card,
                                                                                 const CanastaMeldPlan& plan)
    : CanastaMoveScriptBase(table), m_nSeat(seat & 3), m_nCard(card), m_oPlan(plan), m_pCard(table.MakeCard(0)) {
  if (m_pCard) m_pCard->Hide();
}

// Steps 0 to 2 plan the melds and lay down the taken card; then 100 and 101 alternate, one hand
// card at a time, until the list is empty and HAND_BACK ends the move. The rest of the pile is not
// touched here: taking it is a move of its own.
void CanastaPlayDiscardCardAndLegalizeScript::DoState() {
  CheckPileTake(m_nCard);
  CanastaState& state = State();
  const int team = CanastaState::TeamOf(m_nSeat);
  const int rank = GetRank(m_nCard);
  const int v = Speed();
  switch (GetState()) {
    case 0:
      m_oList.index = 0;
      // The taken card fills one place of its rank's meld.
      if (rank >= 0 && rank < CANASTA_ROWS && m_oPlan.rows[rank][0] > 0) --m_oPlan.rows[rank][0];
      // The list is made after the taken card has been deducted, so it names cards from the hand
      // alone. A count of 3 in that place leaves 2 to come from the hand.
      state.ListMeldPlanCards(m_nSeat, m_oPlan.rows, m_oList.cards, m_oList.rows);
      CueIn(1, 0);
      break;
    case 1: {
      Sound();
      PlaceCard(m_pCard.get(), m_nCard, false, m_rTable.GetDiscardNextCard());
      state.RemoveDiscardPileTopCard();
      Highlight(m_nSeat, rank, true);
      m_rTable.Refresh();
      if (m_pCard) m_pCard->Show();
      if (v == 0) {
        CueIn(2, 0);
        break;
      }
      Fly(m_pCard.get(), m_rTable.GetMeldSlot(team, rank), v, 2);
      break;
    }
    case 2:
      // The taken card is melded before the hand cards that go with it, so they follow it onto the
      // table.
      state.MeldDiscardPileTopCard(m_nSeat, m_nCard, rank);
      if (m_pCard) m_pCard->Hide();
      Highlight(m_nSeat, rank, false);
      m_rTable.Refresh();
      CueIn(100, 0);
      break;
    case 100:
      if (!FlyNextListed(m_nSeat, m_oList, v, v, 101)) CueIn(HAND_BACK, 0);
      break;
    case 101:
      LandListed(m_nSeat, m_oList, 100);
      break;
    case HAND_BACK:
      HandBack();
      break;
    default:
      Assert("false", "canastascripts", __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------
// A computer's melds, then its discard.

CanastaPlaySequenceScript::CanastaPlaySequenceScript(CanastaScriptTable& table, int seat, const CanastaMeldPlan& plan,
                                                     CardCode discard, bool discardOnly)
    : CanastaMoveScriptBase(table), m_nSeat(seat & 3), m_oPlan(plan), m_nDiscard(discard), m_bDiscardOnly(discardOnly) {}

// States 1 and 2 alternate over the listed melds, then 100 and 101 play the discard. A
// discard-only move starts at 100 and makes no list.
void CanastaPlaySequenceScript::DoState() {
  CanastaState& state = State();
  const int v = Speed();
  switch (GetState()) {
    case 0:
      if (m_bDiscardOnly) {
        CueIn(100, 0);
        break;
      }
      m_oList.index = 0;
      state.ListMeldPlanCards(m_nSeat, m_oPlan.rows, m_oList.cards, m_oList.rows);
      CueIn(1, 0);
      break;
    case 1:
      // The index passed for the pace is the card's place in the list, so a long run of melds gets
      // faster towards its end.
      if (!FlyNextListed(m_nSeat, m_oList, v, GetCanastaSequenceTicks(m_nSeat, m_oList.index, v), 2)) CueIn(100, 0);
      break;
    case 2:
      LandListed(m_nSeat, m_oList, 1);
      break;
    case 100:
      // Every card melded: no discard, the hand is out.
      if (m_nDiscard == EMPTY_CARD) {
        CueIn(HAND_BACK, 0);
        break;
      }
      Sound();
      if (v == 0) {
        CueIn(101, 0);
        break;
      }
      m_pMoving = SeatCard(m_nSeat, m_nDiscard);
      // If no picture is found, Fly cues the landing state at once and the discard is still made.
      Fly(m_pMoving, m_rTable.GetDiscardNextCard(), v, 101);
      break;
    case 101:
      // Takes the card down from flight height now that it lies on the pile. m_pMoving is set only
      // on the animated path, hence the test.
      if (v != 0 && m_pMoving) m_pMoving->SetPriority(CANASTA_LANDED_PRIORITY);
      state.Discard(m_nSeat, m_nDiscard);
      HandBack();
      break;
    case HAND_BACK:
      HandBack();
      break;
    default:
      Assert("false", "canastascripts", __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------

kivScript* MakeCanastaMoveScript(CanastaScriptTable& table, const CanastaMove& move) {
  // Returns a new script that has not started yet. An unknown kind gives null, which
  // CanastaHeadlessTable::Run tests before use.
  switch (move.kind) {
    case CANASTA_MOVE_DEAL: return new CanastaDealScript(table);
    case CANASTA_MOVE_TURN_UP: return new CanastaDealDiscardScript(table, move.card);
    case CANASTA_MOVE_DRAW: return new CanastaDrawCardScript(table, move.seat, move.card);
    case CANASTA_MOVE_PLAY_CARD: return new CanastaPlayCardScript(table, move.seat, move.card, move.row);
    case CANASTA_MOVE_PLAY_DISCARD: return new CanastaPlayDiscardCardScript(table, move.seat, move.card);
    case CANASTA_MOVE_PLAY_DISCARD_LEGALIZE:
      return new CanastaPlayDiscardCardAndLegalizeScript(table, move.seat, move.card, move.plan);
    case CANASTA_MOVE_TAKE_PILE: return new CanastaDrawDiscardPileScript(table, move.seat);
    case CANASTA_MOVE_PLAY_SEQUENCE:
      return new CanastaPlaySequenceScript(table, move.seat, move.plan, move.discard, move.discardOnly);
    default:
      Assert("false", "canastascripts", __LINE__);
      return nullptr;
  }
}

// ---------------------------------------------------------------------------
// The table without pictures.

CanastaHeadlessTable::CanastaHeadlessTable(CanastaState& state, CanastaGame& game) : m_rState(state), m_rGame(game) {}

CanastaHeadlessTable::~CanastaHeadlessTable() = default;

int CanastaHeadlessTable::GetGameSpeed(int kind) {
  // The deal flies only above 4, one tick a step.
  if (kind == SPEED_DEAL) return m_nSpeed > 4 ? 1 : 0;
  return m_nSpeed;
}

int CanastaHeadlessTable::GetSoundCount(int sound) const {
  return static_cast<int>(std::count(m_aSounds.begin(), m_aSounds.end(), sound));
}

std::unique_ptr<CardMover> CanastaHeadlessTable::MakeCard(int) { return std::make_unique<Mover>(m_aFlights, 0); }

CardMover* CanastaHeadlessTable::FindHandCard(int seat, CardCode card) {
  // Checks the real hand, so a card the seat does not hold gives null here just as it does on the
  // table with pictures.
  return HasCardCode(m_rState.GetPlayerHand(seat), N, card) ? GetHandCard(seat) : nullptr;
}

// Makes a new mover at each call and keeps it until the run ends, so a pointer that a script holds
// between two states stays valid.
CardMover* CanastaHeadlessTable::GetHandCard(int) {
  m_aBorrowed.push_back(std::make_unique<Mover>(m_aFlights, 0));
  return m_aBorrowed.back().get();
}

CardMover* CanastaHeadlessTable::GetDiscardPile() { return GetHandCard(0); }

// Counts lit melds up and down. A move that pairs its highlights brings the count back to where it
// was.
void CanastaHeadlessTable::HighlightMeld(int, int, bool on) { m_nLit += on ? 1 : -1; }

bool CanastaHeadlessTable::Run(const CanastaMove& move) { return Run(MakeCanastaMoveScript(*this, move)); }

// Runs one move to its end in a single call and deletes the script, so the caller must not use it
// afterwards. The step limit ends a script that does not hand back, and the result is then false.
bool CanastaHeadlessTable::Run(kivScript* script) {
  if (!script) return false;
  m_bHandedBack = false;
  script->Init(nullptr);
  // Every wait of a script (a pause, a flight, a sound) ends at once.
  for (int step = 0; step < 100000 && !m_bHandedBack; ++step) script->Cue();
  delete script;
  // The borrowed movers go after the script, which may still point to one of them.
  m_aBorrowed.clear();
  return m_bHandedBack;
}
