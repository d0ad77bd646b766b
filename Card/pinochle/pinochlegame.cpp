// The Pinochle game object: its types, seats, card codes, texts, set-up and
// new game, the score board's state, the table's spots and the human's card
// input.
#include "Card/pinochle/pinochlegame.h"

#include <cstdio>

#include "Card/cardtext.h"
#include "Card/pinochle/pinochleai.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

// The card pictures' size, for the drop tests.
constexpr int CARD_WIDTH = 75;
constexpr int CARD_HEIGHT = 113;

struct Rect {
  int left, top, width, height;
  // The right and bottom edges are excluded: a rectangle at left 450 with width 175 holds x from
  // 450 to 624.
  bool Contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
  // The whole card must fit, though it may touch the edges. In the 175 by 125 area at 450, 320 the
  // card's corner may lie from x 450 to 550 and y 320 to 332.
  bool ContainsCard(int x, int y) const {
    return x >= left && y >= top && x + CARD_WIDTH <= left + width && y + CARD_HEIGHT <= top + height;
  }
};

// The hidden drop zones: four-hand, double pack, two-hand.
constexpr Rect PLAY_AREA_FOUR = {450, 320, 175, 125};
constexpr Rect PLAY_AREA_DOUBLE = {410, 290, 195, 135};
constexpr Rect PLAY_AREA_TWO = {400, 320, 235, 125};

// The score board's row of each seat's name.
constexpr int SEAT_ROW[4] = {0, 2, 1, 3};

}  // namespace

PinochleGame::PinochleGame(PinochleHooks& hooks) : m_rHooks(hooks) {
  reviewMeldHelp = hooks.GetString("SID_PINOCHLE_REVIEWMELDHELP");
  meldHelp = hooks.GetString("SID_PINOCHLE_MELDHELP");
  meldHelpTwoHand = hooks.GetString("SID_PINOCHLE_MELDHELPTWOHAND");
  char key[64];
  // Joins a base and a number into a key, so a base of "SID_PINOCHLE_MELDFORMAT" with 11 looks up
  // "SID_PINOCHLE_MELDFORMAT11". The buffer is shared, so each key lasts only until the next call.
  auto numbered = [&](const char* base, int n) {
    std::snprintf(key, sizeof key, "%s%d", base, n);
    return hooks.GetString(key);
  };
  for (int i = 0; i < 5; ++i) {
    emphasisText[i] = numbered("SID_PINOCHLE_EMPHASISTEXT", i);
    meldCountText[i] = numbered("SID_PINOCHLE_MELDCOUNTTEXT", i);
    suitText[i] = numbered("SID_PINOCHLE_SUITTEXT", i);
  }
  for (int i = 0; i < 12; ++i) meldFormat[i] = numbered("SID_PINOCHLE_MELDFORMAT", i);
  for (int i = 0; i < 13; ++i) meldText[i] = numbered("SID_PINOCHLE_MELDTEXT", i);
}

// Defined here because the header only declares PinochleAI, and unique_ptr needs the complete type
// to delete it.
PinochleGame::~PinochleGame() = default;

// --- Settings ----------------------------------------------------------------

int PinochleGame::GetGameType() const { return m_rHooks.GetSettings().gameType; }
// The per-type queries follow the new type at once, but deck and seat positions still suit the old
// type until NewGame rebuilds them.
void PinochleGame::SetGameType(int type) { m_rHooks.GetSettings().gameType = type; }
bool PinochleGame::GetFinishEarly() const { return m_rHooks.GetSettings().finishEarly != 0; }
void PinochleGame::SetFinishEarly(bool on) { m_rHooks.GetSettings().finishEarly = on ? 1 : 0; }
bool PinochleGame::GetSortAscending() const { return m_rHooks.GetSettings().sortAscending != 0; }
void PinochleGame::SetSortAscending(bool on) { m_rHooks.GetSettings().sortAscending = on ? 1 : 0; }
int PinochleGame::GetSkillLevel() const { return m_rHooks.GetSettings().skillLevel; }
void PinochleGame::SetSkillLevel(int level) { m_rHooks.GetSettings().skillLevel = level; }

// --- Per-type queries --------------------------------------------------------

namespace {

// The value of a type's column, 0 after a check for a type outside 1..5.
int ByType(int type, int auction, int doublePack, int team, int fourHand, int twoHand) {
  switch (type) {
    case PGT_TEAMAUCTION: return auction;
    case PGT_DOUBLEPACK: return doublePack;
    case PGT_TEAMPINOCHLE: return team;
    case PGT_FOURHANDPINOCHLE: return fourHand;
    case PGT_TWOHANDPINOCHLE: return twoHand;
    default: ASSERT(false); return 0;
  }
}

}  // namespace

int PinochleGame::GetNumberOfPlayers() const { return ByType(GetGameType(), 4, 4, 4, 4, 2); }
int PinochleGame::GetHandSize() const { return ByType(GetGameType(), 12, 20, 12, 12, 12); }
// Normally a hand is played out once, so tricks equal the hand size. With two players all 48 cards
// are played, two to a trick, which makes 24.
int PinochleGame::GetNumberOfTricks() const { return ByType(GetGameType(), 12, 20, 12, 12, 24); }
int PinochleGame::GetDeckSize() const { return ByType(GetGameType(), 48, 80, 48, 48, 48); }
bool PinochleGame::IsAuctionGame() const { return ByType(GetGameType(), 1, 1, 0, 0, 0) != 0; }
bool PinochleGame::IsPartnershipGame() const { return ByType(GetGameType(), 1, 1, 1, 0, 0) != 0; }
int PinochleGame::GetOpeningHighBid() const {
  const int type = GetGameType();
  // -1 stands for a type without an auction.
  return type == PGT_TEAMAUCTION ? 90 : type == PGT_DOUBLEPACK ? 490 : -1;
}

// --- Seats -------------------------------------------------------------------

int PinochleGame::GetSeatAtPosition(int position) const {
  // Positions and seats differ in the two-hand game, so the seat is searched for. An unmatched
  // position ends in the check below and answers seat 0.
  for (const auto& p : players)
    if (p && p->position == position) return p->seat;
  ASSERT(false);
  return 0;
}

int PinochleGame::GetNextPosition(int position) const {
  const int type = GetGameType();
  if (position < 0 || position > 3 || type < PGT_TEAMAUCTION || type > PGT_TWOHANDPINOCHLE) {
    ASSERT(false);
    return position;
  }
  // Two hands use positions 0 and 2 only, so the turn goes 0, 2, 0. Four hands go 0, 1, 2, 3, 0.
  return type == PGT_TWOHANDPINOCHLE ? (position + 2) % 4 : (position + 1) % 4;
}

int PinochleGame::GetNextSeat(int seat) const {
  const PinochlePlayer* p = GetPlayer(seat);
  if (!ASSERT_HELD(p != nullptr)) return 0;
  // The step is made by position and turned back into a seat: in the two-hand game seat 0 at
  // position 0 leads to position 2, where seat 1 sits.
  return GetSeatAtPosition(GetNextPosition(p->position));
}

bool PinochleGame::PlayerIsHumanAtThisGame(const PinochlePlayer* player) const {
  if (!ASSERT_HELD(player != nullptr)) return false;
  return m_rHooks.IsPlayerHuman(player->seat);
}

// --- Card codes and texts ----------------------------------------------------

PinochleCardCode PinochleGame::EncodeCard(const PinochleCard* card) { return card ? card->GetCode() : 0; }

void PinochleGame::DecodeCard(PinochleCardCode code, int& rank, int& suit) {
  rank = PinochleCodeRank(code);
  suit = PinochleCodeSuit(code);
}

const std::string& PinochleGame::GetSuitText(int code) const {
  // A bad code gets entry 0, so the returned reference still refers to a member.
  if (!ASSERT_HELD(code >= NOSUIT && code <= SPADES)) return suitText[0];
  return suitText[code];
}

// --- Life cycle --------------------------------------------------------------

void PinochleGame::SetUp() {
  // No deck is made and no seat is assigned here; NewGame does both, which is why it and the other
  // table methods test the deck for null.
  claimed = claimOffered = false;
  ai = std::make_unique<PinochleAI>(*this);
  currentPlayer = 0;
  dealer = 0;
  handNumber = 1;
  trickNumber = 0;
  waitingForHuman = false;
  m_rHooks.EnableSaveMenuItem(false);
  humanActed = false;
  showAllHands = m_rHooks.GetShowAllHands();
  // All four players exist in every type, the two-hand game included; loops over the seats in play
  // must stop at GetNumberOfPlayers.
  for (auto& p : players) p = std::make_unique<PinochlePlayer>(this);
  playedPile = std::make_unique<PinochleHand>(this, nullptr);
  trumpIndicatorShown = false;
  meldMode = 0;
  HideScoreBoard();
  m_rHooks.EnableMenuItem(100054, false);
  m_rHooks.LoadTutorialTopics();
}

void PinochleGame::NewGame() {
  claimed = claimOffered = false;
  m_rHooks.CancelCue();
  // Seats come before the table reset. The reset builds a fresh deck and empties the hands, so the
  // loop that hides cards below already works on the new pack.
  AssignSeats(false);
  ResetTableForGameType();
  if (playedPile) playedPile->Clear();
  if (deck)
    for (int i = 0; i < deck->Size(); ++i) {
      deck->At(i)->moving = false;
      deck->At(i)->Hide();
    }
  for (auto& p : players)
    if (p) p->ClearTotal();
  handNumber = 1;
  trickNumber = 0;
  trumpChosen = false;
  trumpCard = nullptr;
  highBid = static_cast<int16_t>(GetOpeningHighBid());
  bidWinner = -1;
  dealer = 0;
  // Seat 1 follows seat 0 in every type, also in the two-hand game, where it sits opposite.
  leader = 1;
  humanActed = false;
  // The board was shown before the last game's bid was forgotten.
  if (IsPartnershipGame()) ShowScoreBoard();
  m_rHooks.ClearRewardsBlocked();
  m_rHooks.SetNextState(1);
  m_rHooks.CueAfter(m_rHooks.GetGameSpeed(2));
}

void PinochleGame::ClearTable() {
  trumpIndicatorShown = false;
  // This must come before NewGame: lowering the raised cards needs the melder's hand, which
  // NewGame empties when it replaces the deck.
  CloseMeldBox();
  if (m_rHooks.RunsChildScript()) m_rHooks.EndChildScript();
  if (deck)
    for (int i = 0; i < deck->Size(); ++i) deck->At(i)->moving = false;
  trumpChosen = false;
  trumpCard = nullptr;
  m_rHooks.EnableMenuItem(100054, false);
  NewGame();
}

void PinochleGame::CloseMeldBox() {
  meldMode = 0;
  m_rHooks.ShowMeldBox(false);
  // meldingPlayer is null when nobody is melding, so the box can be closed at any time, even
  // twice.
  if (meldingPlayer) {
    meldingPlayer->LowerAllCards();
    meldingPlayer = nullptr;
  }
}

void PinochleGame::NewDeck() {
  // The hands and the pile point at the old cards.
  for (auto& p : players)
    if (p && p->hand) {
      p->hand->Clear();
      p->cardPlayed = nullptr;
    }
  if (playedPile) playedPile->Clear();
  trumpCard = nullptr;
  // The assignment frees the old deck, so the hands, the played cards, the pile and trumpCard had
  // to let go of its cards first.
  deck = std::make_unique<PinochleDeck>(this, GetGameType());
}

void PinochleGame::ResetTableForGameType() {
  NewDeck();
  if (IsPartnershipGame()) ShowScoreBoard();
  else HideScoreBoard();
  highBid = static_cast<int16_t>(GetOpeningHighBid());
}

// Two hands face each other: the second seat sits across the table.
int PinochleGame::GetSeatsPosition(int seat) const {
  const bool twoHand = IsTwoHand();
  // The two-hand row is 0, 2, 1, 3. Either way each position belongs to exactly one seat, which
  // GetSeatAtPosition relies on.
  const int positions[4] = {0, twoHand ? 2 : 1, twoHand ? 1 : 2, 3};
  return seat >= 0 && seat < 4 ? positions[seat] : -1;
}

void PinochleGame::AssignSeats(bool keepCards) {
  DebugPrintf("game type is: %d\n", GetGameType());
  // All seats are set in a first pass, so that PreparePlayer finds every player already in its
  // final place.
  for (int s = 0; s < 4; ++s)
    if (players[s]) players[s]->SetSeat(s, GetSeatsPosition(s));
  for (auto& p : players)
    if (p) p->PreparePlayer(keepCards);
}

void PinochleGame::ShowScores() {
  if (IsPartnershipGame()) {
    for (int team = 0; team < 2; ++team) {
      const PinochlePlayer* a = GetPlayer(team);
      const PinochlePlayer* b = GetPlayer(team + 2);
      if (!a || !b) continue;
      teamNames[team][0] = a->GetPlayerName();
      teamNames[team][1] = b->GetPlayerName();
      // The side's total is read from one partner and not summed over both: position 0 for seats 0
      // and 2, position 3 for seats 1 and 3.
      teamTotals[team] = std::to_string(GetPlayer(GetSeatAtPosition(team == 0 ? 0 : 3))->total);
    }
    return;
  }
  // While a hand is played, a seat's melds so far stand beside its total:
  // they count at the hand's end, with its counters.
  const std::string format = m_rHooks.GetString("SID_PINOCHLE_SCORE_FORMAT");
  const std::string withMeld = m_rHooks.GetString("SID_PINOCHLE_SCOREMELD_FORMAT");
  // Trick 0 is before play and a number past the last trick is after it; both show the plain
  // total.
  const bool inHand = trickNumber >= 1 && trickNumber <= GetNumberOfTricks();
  for (int s = 0; s < GetNumberOfPlayers(); ++s) {
    PinochlePlayer& p = *players[s];
    const std::string total = std::to_string(p.total);
    if (inHand && p.meldPoints != 0)
      p.SetBalloon(FillTextFields(withMeld.c_str(), {total.c_str(), std::to_string(p.meldPoints).c_str()}));
    else
      p.SetBalloon(FillTextFields(format.c_str(), {total.c_str()}));
  }
}

void PinochleGame::ShowScoreBoard() {
  scoreBoardShown = true;
  // The markers need an auction type, a named trump and a known bidder, so a board shown during
  // the bidding has none.
  bidMarkersShown = IsAuctionGame() && trumpChosen && bidWinner != -1;
  // Partners stand in neighbouring rows: seats 0 and 2 in rows 0 and 1, seats 1 and 3 in rows 2
  // and 3. The mask keeps the index within the table.
  bidMarkerRow = bidMarkersShown ? SEAT_ROW[bidWinner & 3] : -1;
}

void PinochleGame::HideScoreBoard() {
  scoreBoardShown = false;
  bidMarkersShown = false;
  bidMarkerRow = -1;
}

void PinochleGame::TurnUpTrump(PinochleCard* card) {
  if (!ASSERT_HELD(card != nullptr)) return;
  trumpCard = card;
  // trumpChosen is left alone, because HandleCardEvent asks for it in the auction types only.
  trumpSuit = card->suit;
  trumpIndicatorShown = true;
  if (card->rank != NINE) return;
  // A nine turned up is the dealer's dix at once.
  PinochlePlayer* d = GetPlayer(dealer);
  if (!d) return;
  if (IsTwoHand()) {
    d->AddMeld(mtDix, trumpSuit, true);
    // The count is raised first, so the nine gets a new group number of its own in the dealer's
    // hand.
    card->meldId = ++d->hand->meldGroupCount;
  } else {
    d->turnedDix = true;
    d->AddMeld(mtTurnedDix, trumpSuit, true);
  }
  card->specialUsed = true;
  // The ten points go to meldPoints and not to the total; ShowScores shows them beside the total
  // during the tricks.
  d->meldPoints = static_cast<int16_t>(d->meldPoints + 10);
}

// --- Table spots -------------------------------------------------------------

namespace {
int CheckedPosition(int position) { return ASSERT_HELD(position >= 0 && position <= 3) ? position : 0; }
}  // namespace

// The positions run clockwise from the bottom of the table: 0 bottom, 1 left, 2 top, 3 right.
PinochleSpot PinochleGame::GetCharacterSpot(int position) const {
  const bool two = IsTwoHand();
  switch (CheckedPosition(position)) {
    case 1: return {9, 193};
    case 2: return two ? PinochleSpot{245, 15} : PinochleSpot{206, 2};
    case 3: return {691, 193};
    default: return two ? PinochleSpot{350, 436} : PinochleSpot{306, 440};
  }
}

PinochleSpot PinochleGame::GetTrickSpot(int position) const {
  switch (CheckedPosition(position)) {
    case 1: return {279, 217};
    case 2: return IsTwoHand() ? PinochleSpot{362, 144} : PinochleSpot{362, 134};
    case 3: return {409, 217};
    default: return {362, 264};
  }
}

PinochleSpot PinochleGame::GetStockDrawSpot(int position) const {
  PinochleSpot spot = GetTrickSpot(position);
  // The drawn card lies five pixels further from the centre than a trick card: y 139 at the top
  // and 269 at the bottom.
  if (position == 2) spot.y -= 5;
  else {
    ASSERT(position == 0);
    spot.y += 5;
  }
  return spot;
}

// Works along the row and across the rows, then turns both into x and y. Two-hand, position 0,
// face up, card 13 of 15: the second row holds 3 cards, so along is 252 + 90 + 20 + 10 = 372 and
// across is 394 + 35 = 429.
PinochleSpot PinochleGame::GetHandCardSpot(int position, int n, int handSize, bool faceUp, bool reversed) const {
  position = CheckedPosition(position);
  const bool two = IsTwoHand();
  const bool doublePack = GetGameType() == PGT_DOUBLEPACK;
  const int fullHandSize = doublePack ? 20 : 12;
  ASSERT(handSize <= fullHandSize + (two ? 12 : 0));
  ASSERT(n < handSize);
  const int rowMax = doublePack ? (faceUp && position != 0 ? 10 : 20) : 12;
  int step = faceUp ? (doublePack && position == 0 ? 19 : 20) : (two ? 10 : 8);
  const int row = n / rowMax;
  // A later row counts all cards left over, which could exceed a row; the mirroring below
  // therefore caps it.
  const int inRow = row == 0 ? (handSize < rowMax ? handSize : rowMax) : handSize - rowMax * row;
  int k = n % rowMax;
  // Mirrors the card within its own row: in a row of 12, place 0 becomes 11.
  if (reversed) k = (inRow > rowMax ? rowMax : inRow) - 1 - k;
  int along = 0, across = 0;
  switch (position) {
    case 0: along = two ? 252 : doublePack ? 185 : 242; across = two ? 394 : 395; break;
    case 1: along = 156; across = 45; break;
    case 2: along = two ? 347 : 312; across = two ? 10 : 3; break;
    default: along = 156; across = 643; break;
  }
  // The top hand starts at a fixed point; the other three are centred. Eight face-up cards in a
  // row of 12 move by 4 * 20 / 2 = 40.
  if (position != 2) {
    if (!faceUp && !doublePack) along += rowMax * step / 2;
    if (inRow < rowMax) along += (rowMax - inRow) * step / 2;
  }
  along += k * step + row * step / 2;
  // Further rows go 35 pixels left for the left seat, right for the right seat and down for the
  // top and bottom seats.
  across += row * (position == 1 ? -35 : 35);
  if (position == 0 || position == 2) return {along, across};
  return {across, along};
}

// Face up, later cards lie on top; face down, earlier ones do. Even values leave the odd one above
// each card free for its highlight.
int PinochleGame::GetHandCardPriority(int index, int count, bool faceUp) {
  return faceUp ? 2 * index : 2 * (count - index - 1);
}

PinochleSpot PinochleGame::GetMeldTileSpot(int position, int a, int m, int groups) const {
  ASSERT(m < groups);
  int spacing = 80;
  if (groups > 2) {
    // Three groups keep 50, but four would span 150, so the spacing drops to 48 and the span to
    // 144. Group 0 stands rightmost at x 155 and the others go left from it.
    spacing = 50;
    while ((groups - 1) * spacing > 145) --spacing;
  }
  return {155 - m * spacing, 35 * a + (position == 2 ? 10 : 321)};
}

// Each group takes a block of ten, and group 0 gets the highest: with three groups, tile 2 of
// group 0 gives 2 * (10 + 2) = 24. An index a above 4 would run into the next group's block.
int PinochleGame::GetMeldTileOffset(int a, int m, int groups) { return 2 * ((groups - m - 1) * 5 + a); }

bool PinochleGame::IsCardInPlayArea(const PinochleCard* card) const {
  if (!card) return false;
  const int type = GetGameType();
  const Rect& area = type == PGT_TWOHANDPINOCHLE ? PLAY_AREA_TWO : type == PGT_DOUBLEPACK ? PLAY_AREA_DOUBLE
                                                                                           : PLAY_AREA_FOUR;
  return area.ContainsCard(card->x, card->y);
}

// --- The human's card input --------------------------------------------------

bool PinochleGame::HandleCardEvent(PinochleCard* card, CardEventKind kind, int eventX, int eventY, bool claimed_) {
  // Moves pass even when already claimed, since a dragged card must follow the mouse whatever lies
  // under it.
  if (!card || (claimed_ && kind != CARD_MOVE)) return false;
  const Rect cardRect = {card->x, card->y, CARD_WIDTH, CARD_HEIGHT};
  const bool inside = cardRect.Contains(eventX, eventY);
  const bool press = kind == CARD_PRESS_LEFT || kind == CARD_PRESS_RIGHT;
  // A press on a card is claimed even if the card cannot react to it.
  bool claimedNow = press && inside;
  PinochlePlayer* owner = card->owner;
  // True only for a card with an owner, so the code below may use owner wherever reacts holds.
  // Once everyone has melded, only the seat on turn reacts, except in the two-hand game or with
  // meldMode 2.
  const bool reacts = CanHumanAct() && owner && !owner->cardPlayed && !AllCardsPlayed() &&
                      PlayerIsHumanAtThisGame(owner) && (!IsAuctionGame() || trumpChosen) &&
                      (!AllMelded() || IsTwoHand() || owner->seat == currentPlayer || meldMode == 2);
  if (kind == CARD_MOVE) {
    if (card->dragging) card->MoveTo(eventX - m_oDrag.grabX, eventY - m_oDrag.grabY);
    return false;
  }
  // In the two-hand game's first twelve tricks any card may be played, so a refusal by IsLegalPlay
  // is overruled.
  const bool stockPhase = IsTwoHand() && GetTrickNumber() <= 12;
  int16_t reason = 0;
  if (kind == CARD_RELEASE_LEFT && card->dragging) {
    // A drag always ends with the card played or back in its place, even
    // when the game stopped waiting for the person meanwhile.
    card->dragging = false;
    const bool inArea = reacts && inside && IsCardInPlayArea(card);
    if (inArea && (IsLegalPlay(card, reason) || stockPhase)) {
      // The pack holds several cards with the same code, so the index in the hand goes along to
      // tell which one was played.
      SendPlay(card->GetCode(), owner->hand->IndexOf(card));
      return true;
    }
    if (inArea) ShowInvalidPlay(reason);
    card->MoveTo(m_oDrag.x, m_oDrag.y);
    card->priority = m_oDrag.priority;
    card->highlightPriority = m_oDrag.priority + 1;
    return true;
  }
  if (!reacts) return claimedNow;
  const bool onTurn = owner->seat == currentPlayer;
  switch (kind) {
    case CARD_PRESS_RIGHT:
      if (!inside || !onTurn || card->dragging) break;
      // Outside the two-hand game nobody plays before all have melded. In the two-hand game melds
      // come between tricks, so only meldMode 1 holds back the play.
      if (!IsTwoHand() && !AllMelded()) break;
      if (IsTwoHand() && meldMode == 1) break;
      if (IsLegalPlay(card, reason) || stockPhase) SendPlay(card->GetCode(), owner->hand->IndexOf(card));
      else ShowInvalidPlay(reason);
      break;
    case CARD_PRESS_LEFT:
      if (!inside) break;
      // While melds are being picked, a left press raises or lowers the card and starts no drag.
      if (!AllMelded() && meldMode == 1) {
        card->ToggleHighlight();
        break;
      }
      card->dragging = true;
      // Keeps the mouse's offset within the card, so that it does not jump to the pointer, and the
      // old place and priority for a drag that fails.
      m_oDrag = {eventX - card->x, eventY - card->y, card->x, card->y, card->priority};
      // Far above any hand card, whose priority is at most 46 for 24 cards, so the dragged card
      // stays on top.
      card->priority = 10000;
      card->highlightPriority = 10001;
      break;
    default: break;
  }
  return claimedNow;
}
