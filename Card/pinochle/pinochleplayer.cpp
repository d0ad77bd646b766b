// One seat of a Pinochle table: where it sits, its hand and deal, the card
// it puts to the trick and what that tells the others, its counters, and its
// meld list with the checks of which cards may form a meld.
#include <cstdio>

#include "Card/cardtext.h"
#include "Card/pinochle/pinochlegame.h"
#include "kivlib/platform/osutil.h"

// Keeps what one seat holds and knows through a hand: its cards, the card it has in the trick, its
// counters, its meld rows and what its plays gave away. ResetForHand starts a hand, ReceiveCard
// runs on the dealing seat to fill another seat's hand, and PlayCard sets cardPlayed and notes
// voids and caps. The trick sums and winner walks read cardPlayed of the seats, so they have to
// run before ClearCardPlayed moves it into lastCard. The meld checks turn a meld type into a card
// list, compare it with the selection or the hand, and leave the marking of cards to their caller.
PinochlePlayer::PinochlePlayer(PinochleGame* owningGame) : game(owningGame) {}

// --- Seat and geometry -------------------------------------------------------

void PinochlePlayer::SetSeat(int seatNumber, int tablePosition) {
  seat = static_cast<int16_t>(seatNumber);
  position = static_cast<int16_t>(tablePosition);
}

// The partner sits two positions on, so position 3 gives (3 + 2) % 4 = 1. Outside a partnership
// game the player is its own partner, and a caller that credits or compares the partner has to
// allow for that.
PinochlePlayer* PinochlePlayer::GetPartner() const {
  if (!ASSERT_HELD(position >= 0 && position <= 3)) return nullptr;
  if (!game->IsPartnershipGame()) return const_cast<PinochlePlayer*>(this);
  return game->GetPlayer(game->GetSeatAtPosition((position + 2) % 4));
}

PinochlePlayer* PinochlePlayer::GetNextPlayer() const {
  if (!ASSERT_HELD(position >= 0 && position <= 3)) return nullptr;
  return game->GetPlayer(game->GetSeatAtPosition(game->GetNextPosition(position)));
}

// Adding three modulo four steps one position back without going negative: position 0 gives 3. The
// two-hand game is ruled out by the assertion.
PinochlePlayer* PinochlePlayer::GetPreviousPlayer() const {
  ASSERT(!game->IsTwoHand());
  if (!ASSERT_HELD(position >= 0 && position <= 3)) return nullptr;
  return game->GetPlayer(game->GetSeatAtPosition((position + 3) % 4));
}

// A player not yet seated within 0 to 3 trips the assertion and counts as a computer, while
// GetPlayerName quietly answers with an empty name.
bool PinochlePlayer::IsHumanPlayer() const {
  if (!ASSERT_HELD(seat >= 0 && seat <= 3)) return false;
  return game->Hooks().IsPlayerHuman(seat);
}

const char* PinochlePlayer::GetPlayerName() const {
  if (seat < 0 || seat > 3) return "";
  return game->Hooks().GetPlayerName(seat);
}

void PinochlePlayer::SetBalloon(const std::string& text) { game->Hooks().SetBalloon(seat, text); }

// --- Hand --------------------------------------------------------------------

void PinochlePlayer::ResetForHand() {
  handScore = counters = 0;
  cardPlayed = nullptr;
  lastCard = 0;
  didMeld = hasBid = passed = dixDecided = turnedDix = false;
  talkedAboutTrick = talkedAboutBid = talkedAboutMeld = false;
  SetBalloon("");
  meldPoints = 0;
  // The hand object is made once and reused for later hands; it has to exist before its group
  // counter and cards are cleared below.
  if (!hand) hand = std::make_unique<PinochleHand>(game, this);
  hand->meldGroupCount = 0;
  ClearMelds();
  hand->Clear();
  // Suits run from 1 to 4 and index these arrays directly. What earlier hands revealed must go,
  // since it describes cards the seat no longer holds.
  for (int s = 1; s <= 4; ++s) {
    isVoid[s] = false;
    matchedPartner[s] = false;
    cap[s] = 6;
  }
}

// With keep set, the cards, their layout and the balloon stay as they are and just the bid status
// is refreshed. Without it the balloon is emptied first, so that ShowBidStatus can write into it
// afterwards.
void PinochlePlayer::PreparePlayer(bool keep) {
  if (!hand) hand = std::make_unique<PinochleHand>(game, this);
  if (!keep) hand->Clear();
  if (!keep) SetBalloon("");
  ShowBidStatus();
  LayOutHand(keep);
}

void PinochlePlayer::LayOutHand(bool keep) {
  if (!keep && hand) hand->Layout(true);
}

// Does nothing once the bidding is over, so a later balloon text is not replaced by an old bid. A
// seat that has neither bid nor passed keeps its balloon unchanged.
void PinochlePlayer::ShowBidStatus() {
  if (!game->IsAuctionGame() || game->BiddingDone()) return;
  if (hasBid) {
    const std::string format = game->Hooks().GetString("SID_PINOCHLE_BID_FORMAT");
    SetBalloon(FillTextFields(format.c_str(), {std::to_string(bid).c_str()}));
  } else if (passed) {
    SetBalloon(game->Hooks().GetString("SID_GENERIC_PASS"));
  }
}

// Called on the dealing player, whose spot on the table is where the card starts; the receiver may
// be the same player. An empty deck ends the call with nothing changed.
void PinochlePlayer::ReceiveCard(PinochlePlayer* receiver) {
  if (!ASSERT_HELD(receiver != nullptr && receiver->hand && game->deck)) return;
  PinochleCard* card = game->deck->DealCard();
  if (!card) return;
  ASSERT(!card->owner);
  card->owner = receiver;
  const PinochleSpot anchor = game->GetCharacterSpot(position);
  card->MoveTo(anchor.x, anchor.y);
  // The turned-up trump: the non-dealer's thirteenth card in the two-hand
  // game, the dealer's twelfth in types 3 and 4.
  const int type = game->GetGameType();
  // The count is taken before the card is added, so 12 cards held means this is the thirteenth,
  // and 11 means the twelfth.
  const bool turned = (type == PGT_TWOHANDPINOCHLE && receiver != this && receiver->hand->Count() == 12) ||
                      ((type == PGT_TEAMPINOCHLE || type == PGT_FOURHANDPINOCHLE) && receiver == this &&
                       receiver->hand->Count() == 11);
  // The turned card leaves through the return below and is not sorted into the hand here. In types
  // 3 and 4 it still keeps the dealer as its owner.
  if (turned) {
    card->ShowFace(0);
    game->TurnUpTrump(card);
    // The two-hand trump card lies beside the stock, nobody's until drawn.
    if (type == PGT_TWOHANDPINOCHLE) card->owner = nullptr;
    const PinochleSpot spot = type == PGT_TWOHANDPINOCHLE ? PinochleSpot{707, 172} : PinochleSpot{363, 170};
    card->MoveTo(spot.x, spot.y);
    game->Hooks().PlaySound(4002);
    return;
  }
  if (game->PlayerIsHumanAtThisGame(receiver)) card->ShowFace();
  else card->ShowBack();
  receiver->hand->AddSorted(card);
  if (receiver->seat == 0) game->Hooks().PlaySound(4002);
  receiver->hand->Layout(true);
}

// --- Trick play --------------------------------------------------------------

void PinochlePlayer::PlayCard(PinochleCard* card) {
  game->pendingTalkEvent = -1;
  // Set before the table is read below, because the other seats' walks and the trick sums find a
  // played card through this field.
  cardPlayed = card;
  if (hand) hand->PlayToTrick(card);
  const PinochlePlayer* lead = game->GetPlayer(game->leader);
  // A lead follows nothing and so reveals nothing; the deductions below need a led card to compare
  // with.
  if (seat == game->leader || !lead || !lead->cardPlayed) return;
  const int ledSuit = lead->cardPlayed->suit;
  const int trump = game->trumpSuit;
  if (card->suit == ledSuit) {
    const int highest = game->GetHighestInTrickBefore(ledSuit, seat);
    // Following suit without beating the best card so far suggests the seat holds nothing
    // stronger. If the best earlier card of the suit has strength 4 and the seat plays 2, cap
    // becomes 4; an equal card sets it too. Once someone has trumped, a low card of the led suit
    // tells nothing, so cap stays.
    if (card->GetStrength() <= highest && !game->IsTrumpedBefore(seat)) cap[ledSuit] = static_cast<int16_t>(highest);
    return;
  }
  isVoid[ledSuit] = true;
  if (card->suit != trump) {
    // Neither following nor trumping marks the seat void in trumps as well as in the led suit. The
    // range test keeps an unset trump suit from indexing the array.
    if (trump >= 1 && trump <= 4) isVoid[trump] = true;
    return;
  }
  const int highestTrump = game->GetHighestInTrickBefore(trump, seat);
  // The same deduction for trumps: a trump that fails to beat an earlier one caps the seat at that
  // earlier strength. A highest of 0 means no earlier trump to compare with.
  if (highestTrump > 0 && card->GetStrength() <= highestTrump) cap[trump] = static_cast<int16_t>(highestTrump);
}

// The code is taken before the pointer is dropped, as the trick review identifies a seat's card in
// a past trick by lastCard.
void PinochlePlayer::ClearCardPlayed() {
  lastCard = PinochleGame::EncodeCard(cardPlayed);
  cardPlayed = nullptr;
}

// Walks from the leader up to, but not including, this seat, so cards played after it do not
// count. Null means there is nothing to beat: no card is led, or this seat is the leader. A later
// card has to beat the current winner to replace it.
PinochlePlayer* PinochlePlayer::GetWinnerBefore() const {
  PinochlePlayer* lead = game->GetPlayer(game->leader);
  if (!lead || !lead->cardPlayed || lead == this) return nullptr;
  PinochlePlayer* winner = lead;
  for (PinochlePlayer* p = lead->GetNextPlayer(); p && p != this && p != lead; p = p->GetNextPlayer())
    if (p->cardPlayed && game->CardBeats(p->cardPlayed, winner->cardPlayed)) winner = p;
  return winner;
}

// Unlike GetWinnerBefore, this walks the whole table and leaves out just this seat's own card. It
// is false until the partner has played.
bool PinochlePlayer::IsPartnerWinning() const {
  if (!game->IsPartnershipGame()) return false;
  const PinochlePlayer* partner = GetPartner();
  const PinochlePlayer* lead = game->GetPlayer(game->leader);
  if (!partner || !lead || !lead->cardPlayed || !partner->cardPlayed) return false;
  // Walk in turn order: of equal cards the one played first wins.
  const PinochlePlayer* winner = lead;
  for (const PinochlePlayer* p = lead->GetNextPlayer(); p && p != lead; p = p->GetNextPlayer())
    if (p != this && p->cardPlayed && game->CardBeats(p->cardPlayed, winner->cardPlayed)) winner = p;
  return winner == partner;
}

namespace {

// Adds up the cards now in the trick over all seats, skipping seats that have not played. The
// plain scale gives 10 for each counter; the two-hand scale weighs ranks, so an ace taken with a
// king is 11 + 4 = 15.
int TrickCounterPoints(const PinochleGame& game, bool twoHand) {
  int points = 0;
  for (int s = 0; s < game.GetNumberOfPlayers(); ++s) {
    const PinochleCard* c = game.GetPlayer(s)->cardPlayed;
    if (!c) continue;
    if (!twoHand) {
      points += c->IsCounter() ? 10 : 0;
      continue;
    }
    switch (c->rank) {
      case ACEHIGH: points += 11; break;
      case TEN: points += 10; break;
      case KING: points += 4; break;
      case QUEEN: points += 3; break;
      case JACK: points += 2; break;
      default: break;
    }
  }
  return points;
}

}  // namespace

void PinochlePlayer::AddTrickCounters() {
  counters = static_cast<int16_t>(counters + TrickCounterPoints(*game, false));
}

// Credits the trick to the partner instead of this seat. Where a player is its own partner nothing
// is added, which keeps a trick from being counted here by mistake in games without partnerships.
void PinochlePlayer::AddPartnerCounters() {
  PinochlePlayer* partner = GetPartner();
  if (partner && partner != this)
    partner->counters = static_cast<int16_t>(partner->counters + TrickCounterPoints(*game, false));
}

void PinochlePlayer::AddTwoHandCounters() {
  counters = static_cast<int16_t>(counters + TrickCounterPoints(*game, true));
}

// --- Meld list ---------------------------------------------------------------

int PinochlePlayer::FindMeld(int meldType, int suitKey, int& row) const {
  // The type and suit key must both match, and the first such row wins. The result is that row's
  // count, not a sum over rows; row is -1 when there is none, which lets a caller tell a missing
  // row from one with count 0.
  ASSERT(meldType > mtNone && meldType < mtLast);
  for (int i = 0; i < iMeldsInList; ++i)
    if (melds[i].meldType == meldType && melds[i].suit == suitKey) {
      row = i;
      return melds[i].count;
    }
  row = -1;
  return 0;
}

// With merge, a second marriage in the same suit raises the count of its row to 2; without it a
// new row is opened even beside an equal one. In the two-hand game a run on a marriage gets a row
// of its own, elsewhere it turns the marriage into a run.
bool PinochlePlayer::AddMeld(int meldType, int suitKey, bool merge) {
  if (meldType == mtRunOnMarriage && !game->IsTwoHand()) {
    ConvertMarriageToRun(suitKey);
    return true;
  }
  int row = -1;
  if (merge && FindMeld(meldType, suitKey, row) > 0) {
    ++melds[row].count;
  } else {
    // The list holds twelve rows: a further meld is refused.
    if (!ASSERT_HELD(iMeldsInList < MELD_TILES)) return false;
    MeldEntry& e = melds[iMeldsInList++];
    e = MeldEntry{0, 1, static_cast<uint8_t>(suitKey), static_cast<uint8_t>(meldType)};
  }
  if (IsHumanPlayer() && !game->IsTwoHand() && game->meldMode != 0) game->Hooks().ShowMeldBox(true);
  return true;
}

// Moves one royal marriage into a run. With two marriages and no run, one marriage stays and a new
// run row starts at 1. With one marriage and no run, its row becomes the run. With one marriage
// and one run, the run's count goes to 2 and the marriage row is blanked.
void PinochlePlayer::ConvertMarriageToRun(int suit) {
  ASSERT(suit == game->trumpSuit);
  int marriageRow = -1;
  const int marriages = FindMeld(mtRoyalMarriage, suit, marriageRow);
  if (!ASSERT_HELD(marriages > 0)) return;
  // Lowered first, so that a count of 0 below shows the row is free for the run; the branch
  // without room puts it back.
  --melds[marriageRow].count;
  int runRow = -1;
  FindMeld(mtRun, suit, runRow);
  if (runRow < 0) {
    if (melds[marriageRow].count == 0) runRow = marriageRow;
    else if (ASSERT_HELD(iMeldsInList < MELD_TILES)) runRow = iMeldsInList++;
    else {
      ++melds[marriageRow].count;  // no room: nothing changes
      return;
    }
    // Whether the row is new or taken over from the marriage, it starts at 0 because the shared
    // increment at the end adds the run.
    melds[runRow].count = 0;
  } else if (melds[marriageRow].count == 0) {
    melds[marriageRow] = MeldEntry{};  // stays in the list, counts 0
  }
  melds[runRow].meldType = mtRun;
  melds[runRow].suit = static_cast<uint8_t>(suit);
  ++melds[runRow].count;
  if (IsHumanPlayer() && !game->IsTwoHand() && game->meldMode != 0) game->Hooks().ShowMeldBox(true);
}

// This is the type in the last row, not necessarily of the latest meld: a merged meld raises the
// count of an earlier row.
int PinochlePlayer::GetLastMeldType() const { return iMeldsInList == 0 ? mtNone : melds[iMeldsInList - 1].meldType; }

void PinochlePlayer::ClearMelds() {
  iMeldsInList = 0;
  for (MeldEntry& e : melds) e = MeldEntry{};
}

// Tiles 0 to 3 stand for the suits and 4 to 7 for the four arounds, so suit 3 gives tile 2. Both
// kinds of dix use the current trump suit instead of the stored key, and a key of 0 falls to tile
// 0.
int PinochlePlayer::GetMeldTileIndex(int row) const {
  if (!ASSERT_HELD(row >= 0 && row < MELD_TILES)) return 0;
  const MeldEntry& e = melds[row];
  int suit = e.suit;
  switch (e.meldType) {
    case mtDix:
    case mtTurnedDix: suit = game->trumpSuit; break;
    case mtAces: return 4;
    case mtKings: return 5;
    case mtQueens: return 6;
    case mtJacks: return 7;
    default: break;
  }
  return suit == 0 ? 0 : suit - 1;
}

// --- Selection and the meld checks -------------------------------------------

int PinochlePlayer::CountCardsInHands(int rank, int suit) const {
  int n = 0;
  for (const PinochleCard* c : hand->Cards())
    if (c->rank == rank && c->suit == suit) ++n;
  return n;
}

void PinochlePlayer::SetSelected(bool on) {
  for (PinochleCard* c : hand->Cards()) c->selected = on;
}

int PinochlePlayer::CountSelected() const { return CountSelectedOfSuit(0); }

// Suit 0 counts the selected cards of all suits, which is how CountSelected uses it; real suits
// start at 1.
int PinochlePlayer::CountSelectedOfSuit(int suit) const {
  int n = 0;
  for (const PinochleCard* c : hand->Cards())
    if (c->selected && (suit == 0 || c->suit == suit)) ++n;
  return n;
}

int PinochlePlayer::CountSelectedOfRank(int rank) const {
  int n = 0;
  for (const PinochleCard* c : hand->Cards())
    if (c->selected && c->rank == rank) ++n;
  return n;
}

void PinochlePlayer::LowerAllCards() {
  for (PinochleCard* c : hand->Cards()) c->SetHighlighted(false);
}

namespace {

using MeldCards = PinochleMeldCards;

MeldCards RunCards(int trump) {
  return {{{ACEHIGH, trump}, {TEN, trump}, {KING, trump}, {QUEEN, trump}, {JACK, trump}}, 5};
}
MeldCards MarriageCards(int suit) { return {{{KING, suit}, {QUEEN, suit}}, 2}; }
MeldCards AroundCards(int rank) { return {{{rank, CLUBS}, {rank, DIAMONDS}, {rank, HEARTS}, {rank, SPADES}}, 4}; }
MeldCards PinochleCards() { return {{{QUEEN, SPADES}, {JACK, DIAMONDS}}, 2}; }

// Asks just that each card of the meld is among the selected ones. Extra cards pass here, so the
// checks for a person add SelectionIsExactly.
bool AllSelected(const PinochleHand& hand, const MeldCards& m) {
  for (int i = 0; i < m.count; ++i)
    if (!hand.FindSelectedCard(m.cards[i][0], m.cards[i][1])) return false;
  return true;
}

bool AllFree(const PinochleHand& hand, const MeldCards& m, int meldClass) {
  for (int i = 0; i < m.count; ++i)
    if (!hand.HasCard(m.cards[i][0], m.cards[i][1], meldClass)) return false;
  return true;
}

// The selection is whole copies of the meld and nothing else: each of its
// cards selected equally often and no other card selected.
bool SelectionIsExactly(const PinochleHand& hand, const MeldCards& m) {
  // A value of -1 means no card has been counted yet. Two kings and two queens of hearts give 2
  // copies and a total of 4, which fits a marriage; two kings and one queen fail on unequal
  // counts, and an added jack makes 5 selected against 4. An empty selection ends with 0 copies
  // and is refused.
  int copies = -1, total = 0;
  for (int i = 0; i < m.count; ++i) {
    int n = 0;
    for (const PinochleCard* c : hand.Cards())
      if (c->selected && c->rank == m.cards[i][0] && c->suit == m.cards[i][1]) ++n;
    if (copies >= 0 && n != copies) return false;
    copies = n;
    total += n;
  }
  int selected = 0;
  for (const PinochleCard* c : hand.Cards()) selected += c->selected ? 1 : 0;
  return copies > 0 && selected == total;
}

// Two-hand game: one of the person's selected cards of the meld was never
// melded.
bool SelectsFreshCard(const PinochleHand& hand, const MeldCards& m) {
  for (int i = 0; i < m.count; ++i)
    for (const PinochleCard* c : hand.Cards())
      if (c->selected && c->meldId == 0 && c->rank == m.cards[i][0] && c->suit == m.cards[i][1]) return true;
  return false;
}

// Use is tracked separately for each class, so one card can serve in melds of different classes:
// the queen of spades may count in a marriage, in queens around and in a pinochle.
int MeldClassOf(int meldType) {
  switch (meldType) {
    case mtAces:
    case mtKings:
    case mtQueens:
    case mtJacks: return PIN_AROUND;
    case mtPinochle:
    case mtDix: return PIN_SPECIAL;
    default: return PIN_SEQUENCE;
  }
}

}  // namespace

// The suit matters for runs, dix and marriages and is ignored for arounds and the pinochle. A type
// without its own case yields the king and queen of the suit, so a new meld type needs a case
// here.
PinochleMeldCards PinochlePlayer::GetMeldCards(int meldType, int suit) {
  switch (meldType) {
    case mtRun: return RunCards(suit);
    case mtAces: return AroundCards(ACEHIGH);
    case mtKings: return AroundCards(KING);
    case mtQueens: return AroundCards(QUEEN);
    case mtJacks: return AroundCards(JACK);
    case mtPinochle: return PinochleCards();
    case mtDix: return {{{NINE, suit}}, 1};
    default: return MarriageCards(suit);
  }
}

// Picks the actual cards for a meld without marking them used. A person's cards must be selected,
// a computer's come from the whole hand. On false, count is 0 and taken may be partly filled, so
// its entries are to be read only after true.
bool PinochlePlayer::TakeMeldCards(int meldType, int suit, PinochleCard* taken[5], int& count) const {
  const MeldCards m = GetMeldCards(meldType, suit);
  const int meldClass = MeldClassOf(meldType);
  const bool human = IsHumanPlayer();
  count = 0;
  bool fresh = false;
  for (int i = 0; i < m.count; ++i) {
    PinochleCard* card = nullptr;
    if (human) {
      for (PinochleCard* c : hand->Cards())
        if (c->selected && !c->IsUsed(meldClass) && c->rank == m.cards[i][0] && c->suit == m.cards[i][1]) {
          card = c;
          break;
        }
    } else {
      card = hand->HasCard(m.cards[i][0], m.cards[i][1], meldClass);
    }
    if (!card) return false;
    taken[i] = card;
    fresh = fresh || card->meldId == 0;
  }
  count = m.count;
  // In the two-hand game these four types need at least one card that was never melded; aces,
  // jacks, runs, royal marriages and dix do not.
  const bool needsFresh = game->IsTwoHand() && (meldType == mtKings || meldType == mtQueens ||
                                                meldType == mtPinochle || meldType == mtMarriage);
  if (!needsFresh || fresh) return true;
  // The first melded card that has a never-melded twin gives its place to
  // the twin, so that the meld shows something new; the person's own
  // choice stands.
  if (!human)
    for (int i = 0; i < m.count; ++i)
      if (PinochleCard* twin = hand->FindUnmeldedCard(m.cards[i][0], m.cards[i][1])) {
        // This point is reached only when all the taken cards were melded before, so a
        // never-melded copy is a different card, and one exchange is enough.
        taken[i] = twin;
        return true;
      }
  count = 0;
  return false;
}

bool PinochlePlayer::HasSelectedRun() const { return AllSelected(*hand, RunCards(game->trumpSuit)); }

bool PinochlePlayer::HasSelectedRoyalMarriage() const {
  ASSERT(game->PlayerIsHumanAtThisGame(this));
  return AllSelected(*hand, MarriageCards(game->trumpSuit));
}

// Kings and queens carry the two-hand demand for a never-melded card, aces and jacks do not, in
// step with the list in TakeMeldCards. A change to one has to be made in the other.
bool PinochlePlayer::HasSelectedAround(int rank) const {
  ASSERT(game->PlayerIsHumanAtThisGame(this));
  const MeldCards m = AroundCards(rank);
  if (game->IsTwoHand() && (rank == KING || rank == QUEEN) && !SelectsFreshCard(*hand, m)) return false;
  return AllSelected(*hand, m);
}

bool PinochlePlayer::HasSelectedPinochle() const {
  ASSERT(game->PlayerIsHumanAtThisGame(this));
  const MeldCards m = PinochleCards();
  if (game->IsTwoHand() && !SelectsFreshCard(*hand, m)) return false;
  return AllSelected(*hand, m);
}

bool PinochlePlayer::HasSelectedMarriage(int suit) const {
  ASSERT(game->PlayerIsHumanAtThisGame(this));
  const MeldCards m = MarriageCards(suit);
  if (game->IsTwoHand() && !SelectsFreshCard(*hand, m)) return false;
  return AllSelected(*hand, m);
}

bool PinochlePlayer::HasSelectedDix() const {
  ASSERT(game->PlayerIsHumanAtThisGame(this));
  return hand->FindSelectedCard(NINE, game->trumpSuit) != nullptr;
}

// For a person the raised cards must be exactly the run; for a computer the selection is not
// consulted, and holding the five cards free for a sequence is enough.
bool PinochlePlayer::CanMeldRun() const {
  const MeldCards m = RunCards(game->trumpSuit);
  if (IsHumanPlayer() && (!HasSelectedRun() || !SelectionIsExactly(*hand, m))) return false;
  return AllFree(*hand, m, PIN_SEQUENCE);
}

bool PinochlePlayer::CanMeldRoyalMarriage() const {
  const MeldCards m = MarriageCards(game->trumpSuit);
  if (IsHumanPlayer() && (!HasSelectedRoyalMarriage() || !SelectionIsExactly(*hand, m))) return false;
  return AllFree(*hand, m, PIN_SEQUENCE);
}

bool PinochlePlayer::CanMeldAround(int rank) const {
  const MeldCards m = AroundCards(rank);
  if (IsHumanPlayer() && (!HasSelectedAround(rank) || !SelectionIsExactly(*hand, m))) return false;
  PinochleCard* taken[5];
  int count = 0;
  // The meld types follow the ranks downwards from the ace, so a king, one below, gives mtAces +
  // 1, which is mtKings. The cards picked are dropped: the call only finds out whether the meld
  // can be made.
  return TakeMeldCards(mtAces + (ACEHIGH - rank), 0, taken, count);
}

bool PinochlePlayer::CanMeldPinochle() const {
  const MeldCards m = PinochleCards();
  if (IsHumanPlayer() && (!HasSelectedPinochle() || !SelectionIsExactly(*hand, m))) return false;
  PinochleCard* taken[5];
  int count = 0;
  return TakeMeldCards(mtPinochle, 0, taken, count);
}

bool PinochlePlayer::CanMeldMarriage(int suit) const {
  const MeldCards m = MarriageCards(suit);
  if (IsHumanPlayer() && (!HasSelectedMarriage(suit) || !SelectionIsExactly(*hand, m))) return false;
  PinochleCard* taken[5];
  int count = 0;
  return TakeMeldCards(mtMarriage, suit, taken, count);
}

// A person may have several trump nines selected at once, but any other selected card refuses the
// dix. One nine still free for a special meld is enough.
bool PinochlePlayer::CanMeldDix() const {
  const int trump = game->trumpSuit;
  if (IsHumanPlayer()) {
    if (!HasSelectedDix()) return false;
    for (const PinochleCard* c : hand->Cards())
      if (c->selected && (c->rank != NINE || c->suit != trump)) return false;
  }
  return hand->HasCard(NINE, trump, PIN_SPECIAL) != nullptr;
}
