// The hand flow: the move messages and their one handler, whose turn it is
// and what comes next, the deal one card at a time, the dix decisions and the
// two-hand stock. Each step leaves the room script's next state and cue with
// the hooks; nothing here waits.
#include <algorithm>
#include <cstdio>

#include "Card/pinochle/pinochleai.h"
#include "Card/pinochle/pinochlegame.h"
#include "kivlib/platform/osutil.h"

// Packs each move of a hand into bytes, reports it to the hooks and applies it locally through
// HandleMove, then works out who acts next. FindCurrentPlayer derives the seat from the hand's
// progress (trickNumber, bids, dix and meld flags, cards on the table), and NextTurn starts the
// matching step for it. DealOrScoreTrick opens a hand while trickNumber is 0 and credits a trick
// otherwise. The dix and stock steps are a chain of short calls that repeat a state while cards
// still move. In the two-hand game saveWinner links the trick to the meld and the draw, and
// cardPlayed doubles as the drawn card.
const char* GetMoveName(int kind) {
  static const char* const names[] = {"GMPI_DEAL", "GMPI_BID", "GMPI_CHOOSETRUMP", "GMPI_PASS", "GMPI_MELD", "GMPI_PLAY"};
  return kind >= 0 && kind <= GMPI_PLAY ? names[kind] : "?";
}

// --- Move messages -----------------------------------------------------------

void PinochleGame::SendMove128(const PinochleMove& move) {
  // Cleared before the move is handled, so a wait for the person that the handling itself starts
  // is not wiped out afterwards.
  waitingForHuman = false;
  m_rHooks.EnableSaveMenuItem(false);
  m_rHooks.SendMove(move);
  HandleMove(move);
}

// The value travels low byte first: 300 becomes 44 and 1, and ReadInt16 makes 44 + 256 = 300 of it
// again. A play reads the same two bytes separately, as the card's code and its index in the hand.
void PinochleGame::SendMove(int kind, int seat, int value) {
  PinochleMove move{kind, seat, value, 0, {}};
  move.values[0] = static_cast<uint8_t>(value & 0xFF);
  move.values[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  SendMove128(move);
}

// Byte 0 holds the meld count, four bytes per row follow from byte 1, the points sit at 49 and 50,
// the group count at 51, and three bytes per card start at 52. Row 11 ends at byte 48, so more
// than twelve rows would run into the points. HandleMove reads the same offsets; change both
// together.
void PinochleGame::SendMeld(PinochlePlayer* player) {
  if (!ASSERT_HELD(player != nullptr)) return;
  player->SetBalloon("");
  PinochleMove move{GMPI_MELD, player->seat, player->meldPoints, player->iMeldsInList, {}};
  uint8_t* v = move.values;
  v[0] = player->iMeldsInList;
  for (int row = 0; row < MELD_TILES; ++row) {
    v[1 + 4 * row] = player->melds[row].spare;
    v[2 + 4 * row] = player->melds[row].count;
    v[3 + 4 * row] = player->melds[row].suit;
    v[4 + 4 * row] = player->melds[row].meldType;
  }
  v[49] = static_cast<uint8_t>(player->meldPoints & 0xFF);
  v[50] = static_cast<uint8_t>((player->meldPoints >> 8) & 0xFF);
  v[51] = player->hand->meldGroupCount;
  // Cards are sent by their place in the hand: card 19 takes bytes 109 to 111. The receiving hand
  // must hold the same cards in the same order.
  for (int i = 0; i < player->hand->Count() && i < GetHandSize(); ++i) {
    const PinochleCard* c = player->hand->At(i);
    v[52 + 3 * i] = EncodeCard(c);
    // One byte carries the id and it is read back as signed, so ids from -128 to 127 survive; 200
    // would return as -56.
    v[53 + 3 * i] = static_cast<uint8_t>(c->meldId & 0xFF);
    // One bit per meld class: a card used in a sequence and in a special meld is sent as 1 + 4 =
    // 5.
    v[54 + 3 * i] = static_cast<uint8_t>((c->sequenceUsed ? 1 : 0) | (c->aroundUsed ? 2 : 0) | (c->specialUsed ? 4 : 0));
  }
  SendMove128(move);
}

namespace {

// The cast to 16 bits restores the sign: bytes 255 and 255 give -1, not 65535.
int16_t ReadInt16(const uint8_t* v) { return static_cast<int16_t>(v[0] | (v[1] << 8)); }

}  // namespace

// Applies the move to the player at currentPlayer, not to the seat named in the move, so
// currentPlayer must already be the mover when this is called.
void PinochleGame::HandleMove(const PinochleMove& move) {
  SetReadyForMessages(false);
  PinochlePlayer* p = GetPlayer(currentPlayer);
  const uint8_t* v = move.values;
  switch (move.type) {
    case GMPI_DEAL: {
      ShowScores();
      trickNumber = 1;
      // The dealer is drawn for the first hand unless it was fixed beforehand. The two-hand game
      // draws between positions 0 and 2, the others among all four.
      if (handNumber == 1 && !dealerFixed) {
        Random& random = m_rHooks.GetRandom();
        const int position = IsTwoHand() ? (random.Range(2) == 1 ? 0 : 2) : static_cast<int>(random.Range(4));
        dealer = static_cast<int16_t>(GetSeatAtPosition(position));
      }
      // Must follow the draw of the dealer, since the leader is the seat after it.
      leader = static_cast<int16_t>(GetNextSeat(dealer));
      // The codes rewrite rank and suit inside the existing card objects, so pointers to cards
      // stay valid while their faces change. A zero code leaves its card as it was.
      for (int i = 0; i < GetDeckSize() && i < 128; ++i) {
        PinochleCard* card = deck->At(i);
        if (!ASSERT_HELD(v[i] != 0) || !card) continue;
        int rank = 0, suit = 0;
        DecodeCard(v[i], rank, suit);
        card->rank = static_cast<int16_t>(rank);
        card->suit = static_cast<int16_t>(suit);
        card->ClearMeld();
      }
      m_rHooks.SetNextState(9);
      m_rHooks.CueAfter(0);
      return;
    }
    case GMPI_BID: {
      if (!ASSERT_HELD(p != nullptr)) return;
      const int amount = ReadInt16(v);
      // An amount of 0 is a pass: the high bid and its holder stay as they were.
      if (amount != 0) {
        p->passed = false;
        p->hasBid = true;
        bidWinner = currentPlayer;
        highBid = static_cast<int16_t>(amount);
        p->bid = static_cast<int16_t>(amount);
      } else {
        p->passed = true;
        p->hasBid = false;
      }
      if (p->IsHumanPlayer()) humanActed = true;
      ShowBidBalloon(p->hasBid);
      // A forced bid skips the talk and goes straight on to state 7.
      if (forcedBid) {
        m_rHooks.SetNextState(7);
        m_rHooks.CueAfter(0);
      } else {
        TalkAboutEvent(PSL_BID, 7, 0);
      }
      return;
    }
    case GMPI_CHOOSETRUMP:
      trumpSuit = v[0];
      trumpChosen = true;
      trumpIndicatorShown = true;
      if (GetGameType() <= PGT_TEAMPINOCHLE) ShowScoreBoard();
      else HideScoreBoard();
      ShowTrumpBalloon();
      TalkAboutEvent(PSL_CHOOSETRUMP, 7, m_rHooks.GetGameSpeed(2) + 60);
      return;
    case GMPI_MELD: {
      if (!ASSERT_HELD(p != nullptr)) return;
      // Melding twice in one hand is refused here, before the list, the points or the card marks
      // are overwritten.
      if (!ASSERT_HELD(!p->didMeld)) {
        if (p->IsHumanPlayer()) humanActed = true;
        return;
      }
      p->iMeldsInList = v[0];
      for (int row = 0; row < MELD_TILES; ++row)
        p->melds[row] = MeldEntry{v[1 + 4 * row], v[2 + 4 * row], v[3 + 4 * row], v[4 + 4 * row]};
      p->meldPoints = ReadInt16(v + 49);
      p->hand->meldGroupCount = v[51];
      for (int i = 0; i < p->hand->Count() && i < GetHandSize(); ++i) {
        PinochleCard* c = p->hand->At(i);
        int rank = 0, suit = 0;
        DecodeCard(v[52 + 3 * i], rank, suit);
        // The code only confirms that both sides hold the same card at this index; the marks are
        // then set by index alone.
        ASSERT(c->rank == rank);
        ASSERT(c->suit == suit);
        c->meldId = static_cast<int8_t>(v[53 + 3 * i]);
        c->sequenceUsed = (v[54 + 3 * i] & 1) != 0;
        c->aroundUsed = (v[54 + 3 * i] & 2) != 0;
        c->specialUsed = (v[54 + 3 * i] & 4) != 0;
      }
      if (IsTwoHand()) p->hand->LayoutTwoHand();
      else p->hand->LayoutMelds();
      // This flag lets FindCurrentPlayer pass on to the next seat that has yet to meld.
      p->didMeld = true;
      if (GetGameType() <= PGT_TEAMPINOCHLE) p->SetBalloon("");
      else ShowScores();
      TalkAboutEvent(PSL_MELD, IsTwoHand() ? 6 : 7, m_rHooks.GetGameSpeed(2));
      return;
    }
    case GMPI_PLAY: {
      if (!ASSERT_HELD(p != nullptr)) return;
      if (p->IsHumanPlayer()) {
        if (trickNumber == 1) {
          if (GetGameType() <= PGT_TEAMPINOCHLE) p->SetBalloon("");
          else ShowScores();
        }
        humanActed = true;
      }
      int rank = 0, suit = 0;
      DecodeCard(static_cast<PinochleCardCode>(v[0]), rank, suit);
      ASSERT(p->cardPlayed == nullptr);
      // The index picks the card, which tells equal twins apart; the code is only a check. An
      // index outside the hand gives null and the move stops here.
      PinochleCard* card = p->hand->At(v[1]);
      if (!ASSERT_HELD(card != nullptr)) return;
      ASSERT(card->rank == rank && card->suit == suit);
      // Asked before PlayCard, so it names the winner of the trick so far. If that is the person's
      // partner and the person now plays the twin of the partner's card, this is noted for the
      // suit.
      const PinochlePlayer* winner = GetTrickWinner();
      if (p->IsHumanPlayer() && winner && winner != p && winner == p->GetPartner() && winner->cardPlayed &&
          winner->cardPlayed->rank == card->rank && winner->cardPlayed->suit == card->suit && card->suit >= 1 &&
          card->suit <= 4)
        p->matchedPartner[card->suit] = true;
      if (!p->cardPlayed) p->PlayCard(card);
      return;
    }
    default: return;
  }
}

// --- Whose turn --------------------------------------------------------------

namespace {

// From the seat around the table once, the first seat the test accepts; -1
// when none does.
template <typename Test>
int FirstSeatFrom(const PinochleGame& g, int start, Test accepts) {
  int seat = start;
  // The walk is bounded by the number of players, so it ends even when no seat is accepted; a seat
  // without a player is passed over.
  for (int i = 0; i < g.GetNumberOfPlayers(); ++i, seat = g.GetNextSeat(seat))
    if (g.GetPlayer(seat) && accepts(*g.GetPlayer(seat))) return seat;
  return -1;
}

}  // namespace

// Tests the phases in playing order: deal, bidding, dix, trump, melds, trick. Each test returns
// the first seat that still has something to do and falls through once all are finished, so the
// order of the blocks is the order of the game.
void PinochleGame::FindCurrentPlayer() {
  // Outside the two-hand game, cards left in the pack mean the deal is still running. The two-hand
  // game keeps a stock during play, so its pack says nothing here.
  if (trickNumber == 0 || (!IsTwoHand() && deck->GetTopCard() != -1)) {
    currentPlayer = dealer;
    return;
  }
  const int type = GetGameType();
  if (IsAuctionGame()) {
    // Bidding goes on from the seat after the high bidder and leaves the bidder out, so nobody is
    // asked to beat their own bid. Before the first bid it starts with the leader.
    const int start = bidWinner >= 0 ? GetNextSeat(bidWinner) : leader;
    const int bidder =
        FirstSeatFrom(*this, start, [&](const PinochlePlayer& p) { return !p.passed && p.seat != bidWinner; });
    if (bidder >= 0) {
      currentPlayer = static_cast<int16_t>(bidder);
      return;
    }
    // Called for its effect as well as its answer: it can set trickNumber back to 0, which is
    // tested next. It must therefore run before that test and stay outside the ASSERT.
    const bool done = BiddingDone();
    // A double-pack hand nobody bid is thrown in: the deal starts again.
    if (trickNumber == 0) {
      currentPlayer = dealer;
      return;
    }
    ASSERT(done);
  }
  if (type == PGT_TEAMPINOCHLE || type == PGT_FOURHANDPINOCHLE) {
    const int seat = FirstSeatFrom(*this, leader, [](const PinochlePlayer& p) { return !p.dixDecided; });
    if (seat >= 0) {
      currentPlayer = static_cast<int16_t>(seat);
      return;
    }
  }
  if (!IsTwoHand()) {
    if (IsAuctionGame() && !trumpChosen) {
      currentPlayer = bidWinner;
      return;
    }
    const int seat = FirstSeatFrom(*this, leader, [](const PinochlePlayer& p) { return !p.didMeld; });
    if (seat >= 0) {
      currentPlayer = static_cast<int16_t>(seat);
      return;
    }
  }
  // Seats with a card on the table are skipped, so starting at the leader gives the next to play.
  // When all have played, the trick's winner becomes current.
  const int seat = FirstSeatFrom(*this, leader, [](const PinochlePlayer& p) { return p.cardPlayed == nullptr; });
  if (seat >= 0) {
    currentPlayer = static_cast<int16_t>(seat);
    return;
  }
  const PinochlePlayer* winner = GetTrickWinner();
  if (ASSERT_HELD(winner != nullptr)) currentPlayer = winner->seat;
}

// Turns the seat found by FindCurrentPlayer into an action: bid, choose trump, decide on the dix,
// meld or play. When none is left, the trick is complete and state 1 follows.
void PinochleGame::NextTurn() {
  SetReadyForMessages(false);
  FindCurrentPlayer();
  // The hand was thrown in while the turn was sought: the deal is cued.
  if (trickNumber == 0 && IsAuctionGame()) return;
  PinochlePlayer* p = GetPlayer(currentPlayer);
  if (!ASSERT_HELD(p != nullptr)) return;
  const int type = GetGameType();
  if (IsAuctionGame()) {
    if (!BiddingDone()) {
      // trickNumber was not 0 at the check above, so a 0 here means BiddingDone has just thrown
      // the hand in; then nobody is asked to bid.
      if (trickNumber > 0) BidTurn(true);
      return;
    }
    if (!trumpChosen) {
      for (int s = 0; s < GetNumberOfPlayers(); ++s) players[s]->SetBalloon("");
      // The bid winner takes over the lead, and FindCurrentPlayer starts from the leader, so the
      // same seat melds first and opens the first trick.
      leader = bidWinner;
      ChooseTrump();
      return;
    }
    if (PinochlePlayer* winner = GetPlayer(bidWinner)) winner->SetBalloon("");
  }
  if ((type == PGT_TEAMPINOCHLE || type == PGT_FOURHANDPINOCHLE) && !AllDixDecided()) {
    DixTurn();
    return;
  }
  auto anyCardPlayed = [&] {
    for (int s = 0; s < GetNumberOfPlayers(); ++s)
      if (players[s]->cardPlayed) return true;
    return false;
  };
  if (!IsTwoHand()) {
    // With all melds in and meldMode back at 0, the hands return from the meld display to the
    // ordinary layout.
    if (AllMelded() && meldMode == 0)
      for (int s = 0; s < GetNumberOfPlayers(); ++s) players[s]->hand->Layout(true);
    if (!p->cardPlayed && trickNumber > 0) {
      if (!p->didMeld) {
        MeldTurn(true);
        return;
      }
      // Play is held back while meldMode is set; a pause is cued instead of a turn.
      if (meldMode != 0) {
        m_rHooks.SetNextState(7);
        m_rHooks.CueAfter(m_rHooks.GetGameSpeed(2));
        return;
      }
      // Saved once the melds are done and before the first card, so the checkpoint holds a hand
      // with no trick begun.
      if (trickNumber == 1 && !anyCardPlayed()) SaveCheckpoint(1);
      PlayTurn(true);
      return;
    }
  } else if (!p->cardPlayed) {
    if (trickNumber == 1 && !anyCardPlayed()) SaveCheckpoint(1);
    PlayTurn(true);
    return;
  }
  m_rHooks.SetNextState(1);
  m_rHooks.CueAfter(claimed ? 0 : m_rHooks.GetGameSpeed(2));
}

// --- The deal and the trick's score ------------------------------------------

void PinochleGame::DealOrScoreTrick(bool shuffle) {
  // While trickNumber is 0 this makes the dealer current, so the deal is handled in the dealer's
  // name.
  FindCurrentPlayer();
  if (trickNumber == 0) {
    claimed = claimOffered = false;
    if (handNumber == 1)
      for (auto& p : players) p->ClearTotal();
    forcedBid = false;
    for (auto& p : players) p->ResetForHand();
    trumpCard = nullptr;
    // For 48 cards the top starts at 47; dealing counts it down to -1, which means an empty pack.
    deck->SetTopCard(GetDeckSize() - 1);
    if (shuffle) deck->Shuffle(m_rHooks.GetRandom());
    // The codes are taken after the shuffle, so the move carries the final order. Handling it sets
    // trickNumber to 1, and the next call here scores a trick instead of dealing.
    PinochleMove move{GMPI_DEAL, dealer, 0, 0, {}};
    for (int i = 0; i < GetDeckSize() && i < 128; ++i) {
      PinochleCard* card = deck->At(i);
      if (!ASSERT_HELD(card != nullptr)) continue;
      card->ClearMeld();
      move.values[i] = EncodeCard(card);
    }
    SendMove128(move);
    return;
  }
  CreditTrick();
  m_rHooks.SetNextState(2);
  m_rHooks.CueAfter(0);
}

bool PinochleGame::IsDealInProgress() const {
  const int type = GetGameType();
  // In the 48-card pack the top falls from 47 to 22 after 25 cards, which leaves 23, indexes 0 to
  // 22, as the stock.
  if (type == PGT_TWOHANDPINOCHLE) return deck->GetTopCard() > 22;
  ASSERT(type >= PGT_TEAMAUCTION && type <= PGT_FOURHANDPINOCHLE);
  return deck->GetTopCard() >= 0;
}

// State 0 prepares the pack, state 1 gives one card, state 2 lays out the receiver's hand and
// returns to state 1 for the next seat until IsDealInProgress says no.
void PinochleGame::RunDealState(int state) {
  switch (state) {
    case 0:
      SaveCheckpoint(0);
      dealTarget = static_cast<int16_t>(GetNextSeat(dealer));
      dealingPlayer = GetPlayer(dealer);
      // The first hand's dealer is drawn after the shuffle, and each later
      // hand passes the deal on: the marker goes to whoever deals now.
      m_rHooks.ShowTurnMarker(dealer);
      for (int i = 0; i < GetDeckSize(); ++i) {
        PinochleCard* card = deck->At(i);
        card->Hide();
        // The card dealt first gets the lowest number: with 48 cards, index 47 gets 1 and index 0
        // gets 48.
        card->priority = GetDeckSize() - i;
        card->owner = nullptr;
      }
      m_rHooks.CueDealScript(1, 0);
      return;
    case 1:
      if (!ASSERT_HELD(dealingPlayer != nullptr)) return;
      dealingPlayer->ReceiveCard(GetPlayer(dealTarget));
      m_rHooks.CueDealScript(2, 0);
      return;
    case 2: {
      if (PinochlePlayer* receiver = GetPlayer(dealTarget)) receiver->hand->Layout(true);
      if (IsDealInProgress()) {
        dealTarget = static_cast<int16_t>(GetNextSeat(dealTarget));
        m_rHooks.CueDealScript(1, 0);
        return;
      }
      if (IsTwoHand() && trumpCard) {
        trumpCard->priority = 90;
        trumpIndicatorShown = true;
      }
      players[0]->hand->Layout(true);
      SaveCheckpoint(0);
      m_rHooks.SetNextState(7);
      const int type = GetGameType();
      const bool lookAtTrump = type == PGT_TEAMPINOCHLE || type == PGT_FOURHANDPINOCHLE;
      // Games with a turned trump pause for the longer of the two delays, so the card can be seen;
      // the others go on at once.
      m_rHooks.CueAfter(lookAtTrump ? std::max(m_rHooks.GetGameSpeed(3), m_rHooks.GetGameSpeed(2)) : 0);
      m_rHooks.EndChildScript();
      return;
    }
    default: ASSERT(false);
  }
}

// --- The dix -----------------------------------------------------------------

namespace {

bool AnyMoving(const PinochleHand& hand) {
  for (const PinochleCard* c : hand.Cards())
    if (c->moving) return true;
  return false;
}

// The seat deciding on the dix: the one on turn, or the two-hand trick winner.
PinochlePlayer* DixSeat(PinochleGame& g) { return g.IsTwoHand() ? g.saveWinner : g.GetPlayer(g.currentPlayer); }

}  // namespace

void PinochleGame::DixTurn() {
  PinochlePlayer* p = GetPlayer(currentPlayer);
  if (!ASSERT_HELD(p != nullptr)) return;
  // Set before any branch, so the seat counts as decided whether it trades, declines or has no
  // nine, and is not asked again.
  p->dixDecided = true;
  // The seats are asked from the leader on, so the dealer, who sits just before, comes last and
  // takes a separate route through state 17.
  if (p->seat == dealer) {
    m_rHooks.SetNextState(17);
    m_rHooks.CueAfter(m_rHooks.GetGameSpeed(2));
    return;
  }
  // A trade needs the trump nine in the hand and a turned card that is not itself a nine.
  if (trumpCard && trumpCard->rank != NINE && p->hand->FindCard(NINE, trumpSuit)) {
    if (p->IsHumanPlayer()) AskTradeDix();
    else ShowExchanging();
    return;
  }
  m_rHooks.SetNextState(7);
  m_rHooks.CueAfter(m_rHooks.GetGameSpeed(2));
}

void PinochleGame::ExchangeDix() {
  PinochlePlayer* p = DixSeat(*this);
  // Set first, because both the early exits and the end of the motion lead on to state 22.
  m_rHooks.SetNextState(22);
  if (!ASSERT_HELD(p != nullptr && trumpCard != nullptr)) {
    m_rHooks.CueAfter(0);
    return;
  }
  const bool animate = m_rHooks.GetGameSpeed(0) != 0;
  const PinochleSpot handSpot = GetHandCardSpot(p->position, 0, 1, true, false);
  // Outside the two-hand game the dealer simply takes the turned card into the hand, gives nothing
  // back and scores nothing here. Anyone else swaps the nine for it and gets ten points.
  if (!IsTwoHand() && p->seat == dealer) {
    PinochleCard* card = trumpCard;
    // The owner is set before ShowFace, which with no argument takes the card's turn from its
    // owner.
    card->owner = p;
    p->hand->AddSorted(card);
    if (card->rank == NINE) card->specialUsed = true;
    m_rHooks.PlaySound(4002);
    card->ShowFace();
    card->MoveTo(handSpot.x, handSpot.y);
    card->moving = animate;
  } else {
    // A nine that already lies in a meld is not given away.
    PinochleCard* dix = p->hand->FindUnmeldedCard(NINE, trumpSuit);
    // No nine to give: the trade is skipped rather than made with a missing
    // card.
    if (!ASSERT_HELD(dix != nullptr)) {
      m_rHooks.CueAfter(0);
      return;
    }
    p->hand->RemoveCard(dix);
    PinochleCard* turned = trumpCard;
    turned->owner = p;
    turned->priority = 151;
    m_rHooks.PlaySound(4011);
    turned->ShowFace();
    turned->MoveTo(handSpot.x, handSpot.y);
    p->hand->AddSorted(turned);
    // The nine now belongs to the table, so its turn is passed to ShowFace explicitly instead of
    // coming from an owner.
    dix->owner = nullptr;
    trumpCard = dix;
    dix->animate = static_cast<int16_t>(m_rHooks.GetGameSpeed(0));
    dix->ShowFace(0);
    dix->priority = 150;
    const PinochleSpot spot = IsTwoHand() ? PinochleSpot{707, 172} : PinochleSpot{363, 170};
    dix->MoveTo(spot.x, spot.y);
    dix->moving = dix->animate != 0;
    p->turnedDix = true;
    p->meldPoints = static_cast<int16_t>(p->meldPoints + 10);
    p->AddMeld(mtTurnedDix, trumpSuit, true);
  }
  // With animation on, the end of the motion cues the script; with it off nothing moves, so the
  // cue must come from here or the game would stand still.
  if (!animate) m_rHooks.CueAfter(0);
}

void PinochleGame::FinishDixExchange() {
  ShowScores();
  PinochlePlayer* p = DixSeat(*this);
  if (IsTwoHand() && trumpCard) trumpCard->priority = 90;
  // State 22 stays next while a card of the hand or the turned card still moves; only when both
  // are at rest does the flow go on to 5 or 7.
  m_rHooks.SetNextState(22);
  if (!ASSERT_HELD(p != nullptr)) return;
  const bool handMoving = AnyMoving(*p->hand);
  if (!handMoving) {
    // While the two-hand stock lasts the hand keeps its two-hand layout; afterwards it is laid out
    // in the ordinary way.
    if (IsTwoHand() && deck->GetTopCard() >= 0) p->hand->LayoutTwoHand();
    else p->hand->Layout(true);
  }
  if (handMoving || (trumpCard && trumpCard->moving)) {
    m_rHooks.CueAfter(0);
    return;
  }
  m_rHooks.SetNextState(IsTwoHand() ? 5 : 7);
  m_rHooks.CueAfter(m_rHooks.GetGameSpeed(2));
}

// --- The two-hand stock ------------------------------------------------------

PinochlePlayer* PinochleGame::GetTwoHandLoser() const {
  // With two players the next one after the winner is the loser; null until a trick winner has
  // been saved.
  if (!saveWinner) return nullptr;
  return saveWinner->GetNextPlayer();
}

namespace {

void LayOutTwoHand(PinochleGame& g, PinochlePlayer* p) {
  if (!p) return;
  if (g.deck->GetTopCard() >= 0) p->hand->LayoutTwoHand();
  else p->hand->Layout(true);
}

}  // namespace

// When the person has won, ScoreWinnerMeld returns at once and the hands are laid out before any
// meld is made.
void PinochleGame::ScoreTwoHandMeld() {
  ScoreWinnerMeld();
  LayOutTwoHand(*this, players[0].get());
  LayOutTwoHand(*this, players[1].get());
}

void PinochleGame::ScoreWinnerMeld() {
  PinochlePlayer* w = saveWinner;
  if (!ASSERT_HELD(w != nullptr)) return;
  if (w->IsHumanPlayer()) {
    // The person raises the meld's cards with clicks, then presses Done.
    waitingForHuman = true;
    meldMode = 1;
    meldingPlayer = w;
    m_rHooks.ShowMeldBox(true);
    return;
  }
  w->SetSelected(true);
  const int points = ai ? ai->MeldNext(w) : 0;
  // MeldNext returns just the gain, the list gives the total: with 40 points before and 20 new,
  // the list must score 60. The total is then stored, not added, so earlier melds are not counted
  // twice.
  ASSERT(ScoreMeldListForPlayer(w) == w->meldPoints + points);
  w->meldPoints = static_cast<int16_t>(ScoreMeldListForPlayer(w));
  w->SetSelected(false);
  w->hand->LayoutTwoHand();
  if (points != 0) ShowScores();
  TalkAboutEvent(PSL_MELD, 6, m_rHooks.GetGameSpeed(2));
}

void PinochleGame::DrawFromStock() {
  m_rHooks.SetNextState(19);
  PinochlePlayer* w = saveWinner;
  PinochlePlayer* l = GetTwoHandLoser();
  if (!ASSERT_HELD(w != nullptr && l != nullptr)) return;
  const bool animate = m_rHooks.GetGameSpeed(0) != 0;
  auto draw = [&](PinochlePlayer* p, PinochleCard* card, int priority) {
    if (!ASSERT_HELD(card != nullptr)) return;
    card->priority = priority;
    card->owner = p;
    p->hand->AddSorted(card);
    // The field is borrowed to remember the drawn card while it travels. It must be empty again
    // before the next trick, because FindCurrentPlayer takes a set cardPlayed to mean that the
    // player has played.
    p->cardPlayed = card;
    const PinochleSpot spot = GetStockDrawSpot(p->position);
    card->MoveTo(spot.x, spot.y);
    card->moving = animate;
  };
  // The winner draws first. With 23 cards in the stock and two taken per draw, the last draw finds
  // a single card: the winner takes it, the top becomes -1 and the loser gets the trump card.
  draw(w, deck->DealCard(), 151);
  // The stock's last card goes to the winner; the loser takes the trump card.
  draw(l, deck->GetTopCard() >= 0 ? deck->DealCard() : trumpCard, 150);
  ASSERT(deck->GetTopCard() + 1 <= 23);
  ASSERT(deck->GetTopCard() + 1 >= 0);
  SaveCheckpoint(trickNumber);
  if (!animate) m_rHooks.CueAfter(0);
}

void PinochleGame::WaitForDrawnCards() {
  const PinochlePlayer* w = saveWinner;
  const PinochlePlayer* l = GetTwoHandLoser();
  // Either card still in motion repeats state 19, so the flow waits for the slower of the two.
  const bool moving = (w && w->cardPlayed && w->cardPlayed->moving) || (l && l->cardPlayed && l->cardPlayed->moving);
  if (moving) {
    m_rHooks.SetNextState(19);
    m_rHooks.CueAfter(0);
    return;
  }
  // With stock left the cards go straight to state 21; after the last draw state 20 comes in
  // between.
  m_rHooks.SetNextState(deck->GetTopCard() >= 0 ? 21 : 20);
  m_rHooks.CueAfter(std::max(m_rHooks.GetGameSpeed(2), m_rHooks.GetGameSpeed(3)));
}

void PinochleGame::ShowLastDraw() {
  CheckReward(3, 0);
  m_rHooks.SetNextState(21);
  // The last draws fly to their hands; the last to land cues the script.
  const bool animate = m_rHooks.GetGameSpeed(0) != 0;
  bool flying = false;
  for (PinochlePlayer* p : {saveWinner, GetTwoHandLoser()}) {
    if (!p || !p->cardPlayed) continue;
    const PinochleSpot spot = GetHandCardSpot(p->position, 0, 1, true, false);
    p->cardPlayed->MoveTo(spot.x, spot.y);
    p->cardPlayed->moving = animate;
    flying = flying || animate;
  }
  // Covers animation switched off as well as no drawn card to move: in both cases no landing will
  // cue the script.
  if (!flying) m_rHooks.CueAfter(0);
}

void PinochleGame::ReturnDrawnCards() {
  m_rHooks.SetNextState(21);
  bool arrived = true;
  for (PinochlePlayer* p : {saveWinner, GetTwoHandLoser()}) {
    if (!p) continue;
    if (p->cardPlayed && p->cardPlayed->moving) {
      // A hand whose card has landed is laid out at once, while the other may still wait; state 21
      // then runs again.
      arrived = false;
      continue;
    }
    LayOutTwoHand(*this, p);
  }
  if (arrived) {
    // Cleared for both together and only after both have arrived, since the next pass finds a card
    // in flight through this field.
    for (PinochlePlayer* p : {saveWinner, GetTwoHandLoser()})
      if (p) p->cardPlayed = nullptr;
    m_rHooks.SetNextState(18);
  }
  m_rHooks.CueAfter(0);
}

// Saves after the hands are laid out and before state 7 is cued, so the checkpoint holds both
// hands complete and no drawn card pending.
void PinochleGame::RelayTwoHandHands() {
  LayOutTwoHand(*this, players[0].get());
  LayOutTwoHand(*this, players[1].get());
  SaveCheckpoint(trickNumber);
  m_rHooks.SetNextState(7);
  m_rHooks.CueAfter(m_rHooks.GetGameSpeed(2));
}
