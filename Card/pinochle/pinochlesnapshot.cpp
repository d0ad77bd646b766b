// The table written to and rebuilt from a snapshot: every seat's hand with
// the cards' meld marks, its scores, flags, meld list and what the others
// know of its suits, the trump and bid, and the pack in deck order.
#include "Card/pinochle/pinochlegame.h"

// Starts from a fresh record, so seats and hand slots that are not written keep the record's
// defaults. Returns the number of seats filled in. ApplyState reads the same fields back, so a
// field added here needs its counterpart there.
int PinochleGame::GetCurrentState(PinochleStateRecord& r) const {
  r = PinochleStateRecord();
  r.dealer = static_cast<int8_t>(dealer);
  r.leader = static_cast<int8_t>(leader);
  r.tableCounter = tableCounter;
  r.handNumber = handNumber;
  // The record's field is unsigned: a negative trick number is stored as 0 and comes back as 0.
  r.trickNumber = static_cast<uint8_t>(trickNumber < 0 ? 0 : trickNumber);
  // -1 matters on the way back: ApplyState then treats the unowned cards as already played and
  // rebuilds the played pile from them.
  r.deckTop = static_cast<int8_t>(deck ? deck->GetTopCard() : -1);
  const int n = GetNumberOfPlayers();
  for (int s = 0; s < n; ++s) {
    const PinochlePlayer& p = *players[s];
    PinochleSeatRecord& seat = r.seats[s];
    seat.position = static_cast<int8_t>(p.position);
    seat.handScore = p.handScore;
    seat.total = p.total;
    seat.cardPlayed = EncodeCard(p.cardPlayed);
    seat.lastCard = p.lastCard;
    seat.reserved = p.reserved;
    for (int i = 0; i < p.hand->Count() && i < GetHandSize() && i < PINOCHLE_MAX_HAND; ++i) {
      const PinochleCard* c = p.hand->At(i);
      seat.hand[i] = c->GetCode();
      seat.meldId[i] = c->meldId;
      seat.sequenceUsed[i] = c->sequenceUsed;
      seat.aroundUsed[i] = c->aroundUsed;
      seat.specialUsed[i] = c->specialUsed;
    }
    seat.meldPoints = p.meldPoints;
    seat.counters = p.counters;
    // Suits count from 1 in the player and from 0 in the record, so suit 4 lands in slot 3;
    // ApplyState shifts by the same one.
    for (int suit = 1; suit <= 4; ++suit) {
      seat.matchedPartner[suit - 1] = p.matchedPartner[suit];
      seat.isVoid[suit - 1] = p.isVoid[suit];
      seat.cap[suit - 1] = p.cap[suit];
    }
    seat.didMeld = p.didMeld;
    seat.passed = p.passed;
    seat.hasBid = p.hasBid;
    seat.dixDecided = p.dixDecided;
    seat.meldsInList = p.iMeldsInList;
    for (int i = 0; i < MELD_TILES; ++i) seat.melds[i] = p.melds[i];
    seat.meldGroupCount = p.hand->meldGroupCount;
  }
  r.trumpSuit = trumpSuit;
  r.bidWinner = bidWinner;
  r.highBid = highBid;
  r.trumpChosen = trumpChosen;
  r.trumpCard = EncodeCard(trumpCard);
  // An owner index of -1 stands for a turned card that belongs to nobody, which ApplyState looks
  // for on the table.
  r.trumpCardOwnerIndex = trumpCard && trumpCard->owner ? trumpCard->owner->seat : -1;
  // 0 stands for none and for seat 0 alike.
  r.saveWinner = static_cast<uint8_t>(saveWinner ? saveWinner->seat : 0);
  for (int i = 0; deck && i < deck->Size() && i < PINOCHLE_MAX_DECK; ++i) r.deck[i] = deck->At(i)->GetCode();
  return n;
}

namespace {

// The pack holds twins, so a code does not name one single card. Setting the owner at once makes
// the next search for the same code find the other twin; null means that no unowned copy is left.
PinochleCard* TakeUnowned(PinochleDeck& deck, uint8_t code, PinochlePlayer* owner) {
  PinochleCard* c = deck.FindUnownedCard(PinochleCodeRank(code), PinochleCodeSuit(code));
  if (c) c->owner = owner;
  return c;
}

}  // namespace

// Rebuilds in a fixed order: the pack, then each seat's played card and hand, then the turned
// card, then the played pile, and the layout last. A wrong deck size fails before the table is
// changed, though the cue is already cancelled. A later false comes when the old table has been
// overwritten, with nothing laid out.
bool PinochleGame::ApplyState(const PinochleStateRecord& r) {
  m_rHooks.CancelCue();
  if (!deck || r.DeckSize() != GetDeckSize() || deck->Size() != GetDeckSize()) return false;
  dealer = r.dealer;
  leader = r.leader;
  tableCounter = r.tableCounter;
  handNumber = r.handNumber;
  trickNumber = r.trickNumber;
  trumpSuit = r.trumpSuit;
  bidWinner = r.bidWinner;
  highBid = r.highBid;
  trumpChosen = r.trumpChosen != 0;
  deck->SetTopCard(r.deckTop);
  for (int i = 0; i < deck->Size(); ++i) {
    PinochleCard* c = deck->At(i);
    c->Init(PinochleCodeRank(r.deck[i]), PinochleCodeSuit(r.deck[i]));
    // Every card must lose its owner before the seats are filled, since TakeUnowned finds a card
    // by its having none.
    c->owner = nullptr;
    c->ClearMeld();
    c->selected = c->keep = false;
  }
  bool whole = true;
  for (int s = 0; s < GetNumberOfPlayers(); ++s) {
    PinochlePlayer& p = *players[s];
    const PinochleSeatRecord& seat = r.seats[s];
    whole = whole && seat.position >= 0 && seat.position <= 3;
    // A position outside 0..3 makes the restore fail in the end, but the seat number stands in so
    // that the field still holds a usable value.
    p.position = seat.position < 0 || seat.position > 3 ? static_cast<int16_t>(s) : seat.position;
    p.handScore = seat.handScore;
    p.total = seat.total;
    p.meldPoints = seat.meldPoints;
    p.counters = seat.counters;
    p.didMeld = seat.didMeld != 0;
    p.passed = seat.passed != 0;
    p.hasBid = seat.hasBid != 0;
    p.dixDecided = seat.dixDecided != 0;
    p.reserved = seat.reserved;
    p.lastCard = seat.lastCard;
    p.cardPlayed = seat.cardPlayed ? TakeUnowned(*deck, seat.cardPlayed, &p) : nullptr;
    whole = whole && (seat.cardPlayed == 0 || p.cardPlayed);
    p.hand->Clear();
    // A zero code ends the hand. A code with no unowned card left is skipped, and because the
    // marks are read by the record's index, the cards after it still get their own meld marks.
    for (int i = 0; i < GetHandSize() && i < PINOCHLE_MAX_HAND && seat.hand[i] != 0; ++i) {
      PinochleCard* c = TakeUnowned(*deck, seat.hand[i], &p);
      if (!c) {
        whole = false;
        continue;
      }
      c->meldId = seat.meldId[i];
      c->sequenceUsed = seat.sequenceUsed[i] != 0;
      c->aroundUsed = seat.aroundUsed[i] != 0;
      c->specialUsed = seat.specialUsed[i] != 0;
      p.hand->Append(c);
    }
    p.hand->meldGroupCount = seat.meldGroupCount;
    p.iMeldsInList = seat.meldsInList;
    for (int i = 0; i < MELD_TILES; ++i) p.melds[i] = seat.melds[i];
    for (int suit = 1; suit <= 4; ++suit) {
      p.matchedPartner[suit] = seat.matchedPartner[suit - 1] != 0;
      p.isVoid[suit] = seat.isVoid[suit - 1] != 0;
      p.cap[suit] = seat.cap[suit - 1];
    }
  }
  // The record has no field for this, so it is derived: a chosen trump, a turned card or a trump
  // suit each show the indicator.
  trumpIndicatorShown = trumpChosen || r.trumpCard != 0 || trumpSuit != 0;
  saveWinner = r.saveWinner != 0 ? GetPlayer(r.saveWinner) : nullptr;
  // The turned card lies on the table, in no hand and not played: nobody's
  // once a nine was traded for it (and beside the two-hand stock), else the
  // dealer's until his turn at the dix takes it up. His hand may hold its
  // twin, so it is taken from the unowned cards, before they become the
  // played pile.
  trumpCard = nullptr;
  PinochlePlayer* trumpOwner = r.trumpCard != 0 ? GetPlayer(r.trumpCardOwnerIndex) : nullptr;
  if (r.trumpCard != 0) {
    const int rank = PinochleCodeRank(r.trumpCard), suit = PinochleCodeSuit(r.trumpCard);
    const int type = GetGameType();
    const bool onTable = r.trumpCardOwnerIndex < 0 || (trumpOwner && !trumpOwner->dixDecided &&
                                                       (type == PGT_TEAMPINOCHLE || type == PGT_FOURHANDPINOCHLE));
    if (onTable) {
      trumpCard = deck->FindUnownedCard(rank, suit);
    } else if (trumpOwner) {
      trumpCard = trumpOwner->hand->FindCard(rank, suit);
      // The turned card its owner has just put on the trick.
      if (!trumpCard && trumpOwner->cardPlayed && trumpOwner->cardPlayed->rank == rank &&
          trumpOwner->cardPlayed->suit == suit)
        trumpCard = trumpOwner->cardPlayed;
    }
  }
  playedPile->Clear();
  for (int i = 0; i < deck->Size(); ++i) deck->At(i)->Hide();
  // While stock remains, an unowned card may still be waiting to be drawn, so the pile is rebuilt
  // only once the deck top is -1.
  if (r.deckTop == -1)
    for (int i = 0; i < deck->Size(); ++i)
      if (!deck->At(i)->owner && deck->At(i) != trumpCard) playedPile->Append(deck->At(i));
  // Or it was played in an earlier trick.
  if (r.trumpCard != 0 && !trumpCard && trumpOwner)
    trumpCard = playedPile->FindCard(PinochleCodeRank(r.trumpCard), PinochleCodeSuit(r.trumpCard));
  // The owner is set after the pile is built, because the loop above passes over owned cards and a
  // turned card played in an earlier trick has to be found in the pile.
  if (trumpCard) trumpCard->owner = trumpOwner;
  if (r.trumpCard != 0) whole = whole && trumpCard;
  if (!whole) return false;
  for (int s = 0; s < GetNumberOfPlayers(); ++s) {
    PinochlePlayer& p = *players[s];
    if (IsTwoHand() && deck->GetTopCard() >= 0) p.hand->LayoutTwoHand();
    else p.hand->Layout(true);
    if (p.cardPlayed) {
      // Priorities rise in playing order from the leader. With leader 2, seat 2 gets 151, seat 3
      // gets 152, seat 0 gets 153 and seat 1 gets 154; adding 4 keeps the remainder from going
      // negative.
      p.cardPlayed->priority = 151 + ((s - leader + 4) % 4);
      const PinochleSpot spot = GetTrickSpot(p.position);
      p.cardPlayed->MoveTo(spot.x, spot.y);
      p.cardPlayed->ShowFace();
    }
  }
  if (IsPartnershipGame()) ShowScoreBoard();
  else HideScoreBoard();
  return true;
}
