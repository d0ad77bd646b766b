/*
 * Applies the Canasta rules to one table record: setting up games and hands, judging moves,
 * carrying them out and scoring. A turn opens with DrawCard, or with MeldDiscardPileTopCard,
 * supporting melds from the hand and then TakeDiscardPile; MeldCard may follow, and Discard passes
 * play to the next seat. The Can... methods judge a move and give a reason code, while the moves
 * themselves assert little more than seat and card, so legality has to be asked first. Card arrays
 * are packed from the front, and the first empty slot ends a count. Draws and pile takes save the
 * snapshot that Undo restores.
 */
#include "Card/canasta/canastastate.h"

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

namespace {

constexpr int N = CANASTA_MAX_CARDS;

// Indexed by reason code minus one, so the order of the rows has to follow the codes: a row
// inserted in the middle would shift the message of the reasons after it.
const CanastaReasonText kReasons[] = {
    {"SID_CANASTA_INVALIDDISCARD", "SID_CANASTA_MELDNOTMET"},
    {"SID_CANASTA_INVALIDDISCARD", "SID_CANASTA_ILLEGALMELD"},
    {"SID_CANASTA_INVALIDDISCARD", "SID_CANASTA_MUSTMELDBLACKTHREES"},
    {"SID_CANASTA_INVALIDDISCARD", "SID_CANASTA_NOCANASTA"},
    {"SID_GENERIC_INVALIDPLAY", "SID_CANASTA_MORETHANTHREEWILDS"},
    {"SID_GENERIC_INVALIDPLAY", "SID_CANASTA_NOTENOUGHMELD"},
    {"SID_GENERIC_INVALIDPLAY", "SID_CANASTA_ILLEGALMELDLAST"},
    {"SID_GENERIC_INVALIDPLAY", "SID_CANASTA_NOCANASTALAST"},
    {"SID_CANASTA_INVALIDDRAW", "SID_CANASTA_NODRAWWILD"},
    {"SID_CANASTA_INVALIDDRAW", "SID_CANASTA_NODRAWBLACKTHREE"},
    {"SID_CANASTA_INVALIDDRAW", "SID_CANASTA_CANNOTDRAWNOMELD"},
    {"SID_CANASTA_INVALIDDRAW", "SID_CANASTA_CANNOTTAKEFROZEN"},
    {"SID_CANASTA_INVALIDDRAW", "SID_CANASTA_CANNOTTAKEPLAY"},
    {"SID_CANASTA_INVALIDDRAW", "SID_CANASTA_CANNOTTAKEEMPTY"},
    {"SID_CANASTA_INVALIDDISCARD", "SID_CANASTA_MUSTGOOUT"},
    {"SID_CANASTA_INVALIDDISCARD", "SID_CANASTA_MUSTNOTGOOUT_DISCARD"},
    {"SID_GENERIC_INVALIDPLAY", "SID_CANASTA_MUSTNOTGOOUT_PLAY"},
    {"SID_CANASTA_INVALIDDISCARD", "SID_CANASTA_MUSTPLAYMELDAFTERFROZENDRAW"},
    {"SID_TUTORIAL_TUTORIAL", "SID_CANASTA_TUTORIAL_MUST_PLAY_HIGHLIGHTED"},
};

// Meld points of one card in a meld row.
int MeldPoints(CardCode card) {
  // Eights to kings fall to the default and give 10, fours to sevens 5. Twos and aces are named
  // first because the comparison with EIGHT would misplace them.
  switch (GetRank(card)) {
    case JOKER: return 50;
    case TWO: return 20;
    case ACEHIGH: return 20;
    default: return GetRank(card) >= EIGHT ? 10 : 5;
  }
}

// A row's index is the rank it collects, so row 9 holds nines. Rows 2 and 3 hold the threes and
// are not melds in this sense.
bool IsMeldRow(int row) { return row >= FOUR && row <= ACEHIGH; }

// The row a card may be melded into.
bool BelongsInRow(CardCode card, int row) {
  // The three rows are settled before the wild card test, so a wild card can stand in for a
  // natural card in rows 4 to 14 but cannot join the threes.
  if (row == CANASTA_BLACK_THREE_ROW) return CanastaState::IsBlackThree(card);
  if (row == CANASTA_RED_THREE_ROW) return CanastaState::IsRedThree(card);
  if (!IsMeldRow(row)) return false;
  return CanastaState::IsWildCard(card) || GetRank(card) == row;
}

}  // namespace

const CanastaReasonText* GetCanastaReasonText(int reason) {
  // Codes start at 1; zero, negative and too large codes give null, which ShowInvalidPlayMessage
  // takes as nothing to show.
  if (reason < 1 || reason > static_cast<int>(sizeof kReasons / sizeof kReasons[0])) return nullptr;
  return &kReasons[reason - 1];
}

void CanastaState::ShowInvalidPlayMessage(int reason) const {
  const CanastaReasonText* text = GetCanastaReasonText(reason);
  if (text) ShowMessageBox(GetString(text->text), GetString(text->caption), 0);
}

CanastaState::CanastaState(CanastaHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {}

// --- Helpers -----------------------------------------------------------------

int CanastaState::CountFilled(const CardCode* cards, int n) {
  // Stops at the first empty slot, so a gap would hide the cards behind it. The hand and pile
  // counts depend on the arrays staying packed.
  int i = 0;
  while (i < n && cards[i] != EMPTY_CARD) ++i;
  return i;
}

int CanastaState::CountRank(const CardCode* cards, int n, int rank) {
  // ANY_RANK is no wildcard here: it trips the assert and counts as 0. CountRankOfSuit does accept
  // ANY_SUIT for the suit.
  if (!ASSERT(rank != ANY_RANK)) return 0;
  int count = 0;
  for (int i = 0; i < n && cards[i] != EMPTY_CARD; ++i)
    if (GetRank(cards[i]) == rank) ++count;
  return count;
}

int CanastaState::CountRankOfSuit(const CardCode* cards, int n, int rank, int suit) {
  int count = 0;
  for (int i = 0; i < n && cards[i] != EMPTY_CARD; ++i)
    if (GetRank(cards[i]) == rank && (suit == ANY_SUIT || GetSuit(cards[i]) == suit)) ++count;
  return count;
}

int CanastaState::CountWildCards(const CardCode* cards, int n) {
  int count = 0;
  for (int i = 0; i < n && cards[i] != EMPTY_CARD; ++i)
    if (IsWildCard(cards[i])) ++count;
  return count;
}

// Bubble sort that puts jokers first, then ranks from low to high, suits breaking ties, with empty
// slots last: king, two, joker becomes joker, two, king. Equal cards do not count as out of order,
// so the two copies of a card are not swapped and a pass without swaps ends the sort early.
void CanastaState::SortHand(CardCode* cards, int n) {
  auto after = [](CardCode a, CardCode b) {
    if (b == EMPTY_CARD) return false;
    if (a == EMPTY_CARD) return true;
    const bool aJoker = GetRank(a) == JOKER;
    const bool bJoker = GetRank(b) == JOKER;
    if (aJoker != bJoker) return bJoker;
    if (GetRank(a) != GetRank(b)) return GetRank(a) > GetRank(b);
    return GetSuit(a) > GetSuit(b);
  };
  for (int pass = 0; pass < n; ++pass) {
    bool swapped = false;
    for (int i = 0; i + 1 < n; ++i)
      if (after(cards[i], cards[i + 1])) {
        const CardCode t = cards[i];
        cards[i] = cards[i + 1];
        cards[i + 1] = t;
        swapped = true;
      }
    if (!swapped) break;
  }
}

// Keeps the newest n cards in playing order. When the list is full the oldest entry is shifted out
// at the front, so the write stays inside the array.
void CanastaState::AppendToHistory(CardCode* cards, int n, CardCode card) {
  const int filled = CountFilled(cards, n);
  if (filled < n) {
    cards[filled] = card;
    return;
  }
  for (int i = 0; i + 1 < n; ++i) cards[i] = cards[i + 1];
  cards[n - 1] = card;
}

// Values a card left in the hand. Threes count 5 here, which matters for a black three still held
// when GetHandScore subtracts the hand.
int CanastaState::CardPoints(CardCode card) {
  const int rank = GetRank(card);
  if (rank == JOKER) return 50;
  if (rank == TWO || rank == ACEHIGH) return 20;
  return rank >= EIGHT ? 10 : 5;
}

// --- Life cycle --------------------------------------------------------------

void CanastaState::Reset() {
  // NewGame increments the counter, so starting from -1 makes the first game number 0.
  m_oRecord.gameCounter = -1;
  NewGame();
}

void CanastaState::NewGame() {
  CanastaStateRecord& r = m_oRecord;
  ++r.gameCounter;
  r.handCounter = 0;
  r.resultRecorded = 0;
  r.pendingEvent = CANASTA_EVENT_NONE;
  r.pendingSeat = -1;
  // This is the dealer before the first one: NewHand moves the deal on by a seat before anybody
  // plays.
  r.dealer = static_cast<int8_t>(m_rRandom.Range(4));
  // The scores have to be cleared before NewHand, which derives both teams' meld minimums from
  // them.
  r.score[0] = r.score[1] = 0;
  NewHand();
  m_rHooks.ClearRewardsBlocked();
}

// Clears what belongs to one hand and moves the deal on, except in the tutorial, where seat 2
// deals. The scores, the game counter and the pending event carry over. The piles are left empty;
// dealing is a separate step.
void CanastaState::NewHand() {
  CanastaStateRecord& r = m_oRecord;
  r.dealer = static_cast<int8_t>(m_rHooks.IsTutorialActive() ? 2 : NextSeat(r.dealer));
  r.currentPlayer = static_cast<int8_t>(NextSeat(r.dealer));
  r.upCardTurned = r.undoAvailable = r.endedForStock = r.handScored = r.stepPhase = r.standingsShown = 0;
  r.humanHasDrawn = 0;
  r.goOutQuestion = 0;
  r.drawCount = 0;
  r.actingSeat = -1;
  r.frozenTakeRank = -1;
  for (CanastaSeatRecord& seat : r.seats) seat = CanastaSeatRecord();
  r.hasMelded[0] = r.hasMelded[1] = 0;
  for (auto& team : r.melds)
    for (auto& row : team) ClearCards(row, CANASTA_ROW_SLOTS);
  ClearCards(r.drawPile, N);
  ClearCards(r.discardPile, N);
  r.twelveWildGiven = r.largeHandGiven = 0;
  ++r.handCounter;
  // The minimum is fixed here for the hand from the score so far. A team at 1450 needs 50 points;
  // after a hand that lifts it to 1600 it needs 90.
  r.meldMinimum[0] = MinimumForScore(r.score[0]);
  r.meldMinimum[1] = MinimumForScore(r.score[1]);
}

// --- Queries -----------------------------------------------------------------

CardCode CanastaState::GetDiscardPileTopCard() const {
  const int n = GetDiscardPileCount();
  return n == 0 ? EMPTY_CARD : m_oRecord.discardPile[n - 1];
}

// A wild card or red three freezes the pile wherever it lies, not just on top, so the whole pile
// is searched. It thaws when those cards leave it.
bool CanastaState::IsDiscardPileFrozen() const {
  for (int i = 0; i < N && m_oRecord.discardPile[i] != EMPTY_CARD; ++i)
    if (IsWildCard(m_oRecord.discardPile[i]) || IsRedThree(m_oRecord.discardPile[i])) return true;
  return false;
}

// Seven cards make a canasta whether or not wild cards are among them. Legality is not tested
// here; AreMeldsLegal does that.
bool CanastaState::HasCanasta(int team) const {
  for (int row = FOUR; row <= ACEHIGH; ++row)
    if (GetRowCount(team, row) >= 7) return true;
  return false;
}

int CanastaState::CountNaturalCanastas(int team) const {
  int count = 0;
  for (int row = FOUR; row <= ACEHIGH; ++row)
    if (GetRowCount(team, row) >= 7 && CountWildCards(GetMeldRow(team, row), CANASTA_ROW_SLOTS) == 0) ++count;
  return count;
}

int CanastaState::CountMixedCanastas(int team) const {
  int count = 0;
  for (int row = FOUR; row <= ACEHIGH; ++row)
    if (GetRowCount(team, row) >= 7 && CountWildCards(GetMeldRow(team, row), CANASTA_ROW_SLOTS) > 0) ++count;
  return count;
}

// Answers for the team of the seat to move, and a row still being built with one or two cards does
// not count.
bool CanastaState::HasMeldForRank(CardCode card) const {
  if (card == EMPTY_CARD || !IsMeldRow(GetRank(card))) return false;
  return GetRowCount(TeamOf(GetCurrentPlayer()), GetRank(card)) >= 3;
}

// A row in use needs three cards, two of them natural, and at most three wild cards. Two naturals
// and a wild card pass; one natural and two wild cards fail. Empty rows are skipped, so a team
// without melds is legal, and the black threes are left to CanDiscard.
bool CanastaState::AreMeldsLegal(int team) const {
  for (int row = FOUR; row <= ACEHIGH; ++row) {
    const CardCode* cards = GetMeldRow(team, row);
    const int count = GetRowCount(team, row);
    if (count == 0) continue;
    const int wild = CountWildCards(cards, CANASTA_ROW_SLOTS);
    if (count < 3 || count - wild < 2 || wild > 3) return false;
  }
  return true;
}

bool CanastaState::CanMeldBlackThrees(int seat) const {
  const int team = TeamOf(seat);
  // Once a black three lies in the row the others may follow. The conditions below would refuse
  // them, since the hand then holds fewer than three.
  if (GetRowCount(team, CANASTA_BLACK_THREE_ROW) > 0) return true;
  if (!m_rHooks.IsPlayerHuman(seat) || seat != GetCurrentPlayer() || !m_oRecord.seats[seat].hasDrawn) return false;
  if (!GetHasMelded(team)) return false;
  const CardCode* hand = GetPlayerHand(seat);
  const int threes = CountRank(hand, N, THREE);
  // At most one card may remain for the last discard: four cards with three threes pass, five
  // cards with three threes do not. The canasta is needed because the meld leads straight to going
  // out.
  return threes >= 3 && HasCanasta(team) && AreMeldsLegal(team) && GetHandCount(seat) - threes <= 1;
}

// Tells that the top card has been melded properly and the rest of the pile may now be picked up,
// not that it has been. TakeDiscardPile clears tookTopDiscard, after which this is false again. A
// frozen remainder also demands two natural cards from the hand.
bool CanastaState::IsPileTakeComplete(int seat) const {
  const CanastaSeatRecord& s = m_oRecord.seats[seat & 3];
  const int team = TeamOf(seat);
  return s.tookTopDiscard && AreMeldsLegal(team) && GetHasMelded(team) &&
         (!IsDiscardPileFrozen() || s.frozenNaturals >= 2);
}

bool CanastaState::AnyHuman() {
  for (int seat = 0; seat < CANASTA_SEATS; ++seat)
    if (IsHuman(seat)) return true;
  return false;
}

bool CanastaState::IsHandOver() const {
  // Until a person has drawn, a fresh game's first hand cannot be over (a
  // restored table shows its deal); with nobody human nobody ever draws as
  // a person, so the guard holds only while a seat is human.
  if (IsUntouched()) {
    for (int seat = 0; seat < CANASTA_SEATS; ++seat)
      if (m_rHooks.IsPlayerHuman(seat)) return false;
  }
  if (m_oRecord.endedForStock) return true;
  // An empty hand ends play only with a canasta on the table. A seat that melded its last card
  // during a valid pile take is passed over, because the rest of the pile is about to refill its
  // hand.
  for (int seat = 0; seat < CANASTA_SEATS; ++seat)
    if (GetHandCount(seat) == 0 && HasCanasta(TeamOf(seat)) && !IsPileTakeComplete(seat)) return true;
  return false;
}

bool CanastaState::IsGameOver() const {
  return m_oRecord.score[0] >= CANASTA_GAME_TARGET || m_oRecord.score[1] >= CANASTA_GAME_TARGET;
}

// Adds up rows 4 to 14 only. GetHandScore counts the threes separately, and they do not help
// towards the initial meld.
int CanastaState::GetMeldValue(int team) const {
  int value = 0;
  for (int row = FOUR; row <= ACEHIGH; ++row) {
    const CardCode* cards = GetMeldRow(team, row);
    for (int i = 0; i < CANASTA_ROW_SLOTS && cards[i] != EMPTY_CARD; ++i) value += MeldPoints(cards[i]);
  }
  return value;
}

int CanastaState::GetHandValue(int seat) const {
  int value = 0;
  const CardCode* hand = GetPlayerHand(seat);
  for (int i = 0; i < N && hand[i] != EMPTY_CARD; ++i) value += CardPoints(hand[i]);
  return value;
}

// The limits belong to the higher band: 0 already needs 50, 1500 needs 90 and 3000 needs 120.
int CanastaState::MinimumForScore(int score) {
  if (score < 0) return 15;
  if (score < 1500) return 50;
  if (score < 3000) return 90;
  return 120;
}

int CanastaState::GetInitialMeldMinimum(int team) const { return MinimumForScore(m_oRecord.score[team & 1]); }

// Before the initial meld this is the points laid down so far; afterwards it is the minimum that
// was fixed at the start of the hand.
int CanastaState::GetMeldCountValue(int team) const {
  return GetHasMelded(team) ? m_oRecord.meldMinimum[team & 1] : GetMeldValue(team);
}

int CanastaState::FindRedThreeHolder() const {
  for (int seat = 0; seat < CANASTA_SEATS; ++seat) {
    const CardCode* hand = GetPlayerHand(seat);
    if (CountRankOfSuit(hand, N, THREE, DIAMONDS) + CountRankOfSuit(hand, N, THREE, HEARTS) > 0) return seat;
  }
  return -1;
}

int CanastaState::FindSeatOwedReplacement() const {
  for (int seat = 0; seat < CANASTA_SEATS; ++seat)
    if (m_oRecord.seats[seat].owesReplacement) return seat;
  return -1;
}

// Valid only once a team has reached the target. An early call asserts and gives -2, while -1
// means the two teams are level.
int CanastaState::GetWinningTeam() const {
  if (!IsGameOver()) {
    Assert("false", __FILE__, __LINE__);
    return -2;
  }
  if (m_oRecord.score[0] == m_oRecord.score[1]) return -1;
  return m_oRecord.score[0] > m_oRecord.score[1] ? 0 : 1;
}

// A seat on a human team plays at level 3 whatever the option says. For the others an option
// outside 1 to 3 falls back to 2.
int CanastaState::GetSkillLevel(int seat) {
  if (IsHumanTeam(seat)) return 3;
  const int skill = m_rHooks.GetSkillOption();
  return skill >= 1 && skill <= 3 ? skill : 2;
}

// --- Legality ----------------------------------------------------------------

bool CanastaState::IsValidMove(int seat, CardCode card) const {
  // A wrong seat or a missing card is a mistake of the caller, not of the player, so it asserts
  // and leaves the reason at CANASTA_OK.
  if (seat != GetCurrentPlayer()) return Assert("false", __FILE__, __LINE__);
  if (card == EMPTY_CARD || card == FACE_DOWN_CARD) return Assert("false", __FILE__, __LINE__);
  return true;
}

// Judges taking the pile by its top card, which has to be melded at once. The order of the tests
// decides which reason the player is told. Below, n counts the hand's cards of that rank, w its
// wild cards, h the hand, p the pile and m the team's row of that rank.
bool CanastaState::CanTakeDiscardPile(int seat, CardCode top, int& reason) const {
  reason = CANASTA_OK;
  if (!IsValidMove(seat, top)) return false;
  const int r = GetRank(top);
  if (IsWildCard(top)) return reason = CANASTA_NO_DRAW_WILD, false;
  if (IsBlackThree(top)) return reason = CANASTA_NO_DRAW_BLACK_THREE, false;
  if (!IsMeldRow(r)) return Assert("false", __FILE__, __LINE__);  // a red three never lies on top
  const int team = TeamOf(seat);
  const CardCode* hand = GetPlayerHand(seat);
  const int n = CountRank(hand, N, r);
  const int w = CountWildCards(hand, N);
  const int h = GetHandCount(seat);
  const int p = GetDiscardPileCount();
  const int m = GetRowCount(team, r);
  const bool frozen = IsDiscardPileFrozen();
  const bool canasta = HasCanasta(team);
  // Before the initial meld, and likewise on a frozen pile, a natural pair from the hand is
  // required; a wild card cannot replace one of the two.
  if (!GetHasMelded(team) && n < 2) return reason = CANASTA_CANNOT_DRAW_NO_MELD, false;
  if (frozen && n < 2) return reason = CANASTA_CANNOT_TAKE_FROZEN, false;
  // With few cards about, a new meld can use up the hand without a canasta. With h 2, p 2, n 2, w
  // 0 and m 0, three of the four cards go into the meld and the last would have to be discarded; 2
  // + 1 + 0 + 0 is under 7, so the take is refused. With m 4 on a frozen pile the sum is 7 and it
  // passes.
  if (h + p < 5 && h > 1 && !canasta && (frozen || m == 0) && (n > 1 || (n == 1 && w > 0))) {
    if (n + 1 + m + w < 7) return reason = CANASTA_CANNOT_TAKE_EMPTY, false;
  }
  if (n < 2) {
    // Reached only with the initial meld made and the pile not frozen, so one natural and one wild
    // card can support the top card.
    if (n == 1 && w > 0) return true;
    if (m < 3) return reason = CANASTA_CANNOT_TAKE_PLAY, false;
    // The top card goes onto an existing row and nothing is left in the pile, so a lone hand card
    // would have to go out. With n 0, a row of five gives 6 and is refused, a row of six gives 7
    // and passes.
    if (h < 2 && p < 2 && !canasta && n + 1 + m < 7) return reason = CANASTA_CANNOT_TAKE_EMPTY, false;
  }
  return true;
}

bool CanastaState::CanMeld(int seat, CardCode card, int row, int& reason) {
  reason = CANASTA_OK;
  if (!IsValidMove(seat, card)) return false;
  if (!HasCardCode(GetPlayerHand(seat), N, card)) return Assert("false", __FILE__, __LINE__);
  if (!BelongsInRow(card, row)) return Assert("false", __FILE__, __LINE__);
  const CanastaSeatRecord& s = m_oRecord.seats[seat];
  const int team = TeamOf(seat);
  const int h = GetHandCount(seat);
  // After a refusal from the partner, melding from two cards would leave one, and the discard that
  // ends the turn would then go out.
  if (s.goOutAnswer == 0 && h == 2) return reason = CANASTA_MUST_NOT_GO_OUT_PLAY, false;
  if (IsWildCard(card) && CountWildCards(GetMeldRow(team, row), CANASTA_ROW_SLOTS) >= 3)
    return reason = CANASTA_MORE_THAN_THREE_WILDS, false;
  if (h != 1) return true;
  // The meld would empty the hand: try it on a copy, which gives no reward
  // and raises no event (the real meld does both when it is made).
  CanastaState trial(m_rHooks, m_rRandom);
  // The trial needs the full record, since the verdict depends on the rows, the score and the
  // state of the pile take. Setting m_bTrial before the meld is what keeps events and the wild
  // card reward silent.
  trial.m_oRecord = m_oRecord;
  trial.m_bTrial = true;
  trial.MeldCard(seat, card, row);
  if (!trial.AreMeldsLegal(team)) return reason = CANASTA_ILLEGAL_MELD_LAST, false;
  if (!trial.GetHasMelded(team)) return reason = CANASTA_NOT_ENOUGH_MELD, false;
  // At least two cards remain in the pile, so the seat will have one to discard and one to keep.
  // With a single card left the discard would go out, and a canasta is needed after all.
  if (s.tookTopDiscard && GetDiscardPileCount() > 1) return true;
  if (trial.HasCanasta(team)) return true;
  return reason = CANASTA_NO_CANASTA_LAST, false;
}

// Checks what has to be settled before the turn can end. The go-out answer comes first, then the
// melds, then what a last card or an unfinished pile take demands.
bool CanastaState::CanDiscard(int seat, CardCode card, int& reason) const {
  reason = CANASTA_OK;
  if (!IsValidMove(seat, card)) return false;
  if (!HasCardCode(GetPlayerHand(seat), N, card)) return Assert("false", __FILE__, __LINE__);
  const CanastaSeatRecord& s = m_oRecord.seats[seat];
  const int team = TeamOf(seat);
  const int h = GetHandCount(seat);
  const int t = CountRank(GetMeldRow(team, CANASTA_BLACK_THREE_ROW), CANASTA_ROW_SLOTS, THREE);
  // After a yes the seat is bound to go out, so a discard is accepted only as its last card.
  if (s.goOutAnswer == 1 && h > 1) return reason = CANASTA_MUST_GO_OUT, false;
  if (s.goOutAnswer == 0 && h == 1) return reason = CANASTA_MUST_NOT_GO_OUT_DISCARD, false;
  if (!AreMeldsLegal(team)) return reason = CANASTA_ILLEGAL_MELD, false;
  // Melds that do not reach the initial minimum may not stay on the table, so the seat has to add
  // to them or undo them.
  if (!GetHasMelded(team) && GetMeldValue(team) > 0) return reason = CANASTA_MELD_NOT_MET, false;
  // One or two black threes are no meld. With three down and two cards in hand, a discard would
  // leave a card behind although black threes are melded only when going out.
  if (t == 1 || t == 2 || (t == 3 && h == 2)) return reason = CANASTA_MUST_MELD_BLACK_THREES, false;
  if (h == 1 && !HasCanasta(team)) return reason = CANASTA_NO_CANASTA, false;
  // Applies while the take is still open: the top card of a frozen pile needs two natural cards
  // from the hand beside it.
  if (s.tookTopDiscard && IsDiscardPileFrozen() && s.frozenNaturals < 2)
    return reason = CANASTA_MUST_MELD_AFTER_FROZEN_DRAW, false;
  return true;
}

// --- Moves -------------------------------------------------------------------

void CanastaState::RaiseEvent(int event, int seat) {
  // There is one event slot and a later event replaces an earlier one. Trial copies stay silent.
  if (m_bTrial) return;
  m_oRecord.pendingEvent = event;
  m_oRecord.pendingSeat = seat;
}

void CanastaState::AddToDiscardPile(CardCode card) {
  AddCard(m_oRecord.discardPile, N, card);
  const CardCode top = GetDiscardPileTopCard();
  // A wild card or red three stays in the pile and freezes it but does not count as the up card,
  // so upCardTurned waits for another card.
  if (!IsWildCard(top) && !IsRedThree(top)) m_oRecord.upCardTurned = 1;
}

// The stock is drawn from slot 0, whereas the top of the discard pile is its last filled slot.
void CanastaState::RemoveDrawPileTopCard() { RemoveCard(m_oRecord.drawPile, N, m_oRecord.drawPile[0]); }

void CanastaState::RemoveDiscardPileTopCard() {
  const int n = GetDiscardPileCount();
  if (n > 0) m_oRecord.discardPile[n - 1] = EMPTY_CARD;
}

void CanastaState::CheckLargeHand() {
  // Given from 54 cards on. The flag limits it to once a hand, as NewHand clears it.
  if (GetHandCount(0) > 53 && !m_oRecord.largeHandGiven) {
    GiveReward(CANASTA_REWARD_LARGE_HAND);
    m_oRecord.largeHandGiven = 1;
  }
}

void CanastaState::CheckTwelveWilds(CardCode card) {
  if (!IsWildCard(card) || m_oRecord.twelveWildGiven || m_bTrial) return;
  int wild = 0;
  for (int row = FOUR; row <= ACEHIGH; ++row) wild += CountWildCards(GetMeldRow(0, row), CANASTA_ROW_SLOTS);
  // Two packs hold eight twos and four jokers, so twelve means the whole supply lies in team 0's
  // rows. Rows legal at three wild cards each need at least four rows for that.
  if (wild == 12) {
    GiveReward(CANASTA_REWARD_TWELVE_WILDS);
    m_oRecord.twelveWildGiven = 1;
  }
}

void CanastaState::DrawCard(int seat, CardCode card) {
  CanastaSeatRecord& s = m_oRecord.seats[seat & 3];
  // A replacement for a red three is not the turn's draw, so it leaves hasDrawn alone, though
  // drawCount goes up either way.
  if (!s.owesReplacement) {
    s.hasDrawn = 1;
    if (IsHuman(seat)) m_oRecord.humanHasDrawn = 1;
  }
  AddCard(s.hand, N, card);
  SortHand(s.hand, N);
  ++m_oRecord.drawCount;
  CheckLargeHand();
  const CardCode top = GetDiscardPileTopCard();
  // Drawing from the stock passes over the top discard. It is noted when the team has already
  // melded and the card ranks above three; a replacement draw says nothing about the pile and is
  // left out.
  if (top != EMPTY_CARD && GetRank(top) > THREE && !s.owesReplacement && GetHasMelded(TeamOf(seat)))
    AppendToHistory(s.declinedCards, N, top);
  // Cleared only now because both tests above depend on it.
  s.owesReplacement = 0;
  // The snapshot comes after the draw, so Undo takes back melds but cannot return the drawn card.
  m_oUndo = m_oRecord;
}

void CanastaState::UpdateHasMelded(int seat) {
  const int team = TeamOf(seat);
  // The minimum applies to the sum of the rows, so several melds can reach it together, and the
  // flag is set by the card that completes it. Illegal rows hold it back even with enough points.
  if (GetHasMelded(team) || !AreMeldsLegal(team) || GetMeldValue(team) < GetInitialMeldMinimum(team)) return;
  m_oRecord.hasMelded[team] = 1;
  RaiseEvent(CANASTA_EVENT_INITIAL_MELD, seat);
}

// Moves one card from the hand to a row and keeps the lists, the initial meld, events and rewards
// in step. The row is checked before the card leaves the hand, so a bad call changes nothing.
// Whether the card belongs in the row is not tested here; CanMeld does that.
void CanastaState::MeldCard(int seat, CardCode card, int row) {
  if (row < 0 || row >= CANASTA_ROWS) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  CanastaSeatRecord& s = m_oRecord.seats[seat & 3];
  const int team = TeamOf(seat);
  if (RemoveCard(s.hand, N, card) != 0) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  AppendToHistory(s.meldHistory, N, card);
  AddCard(m_oRecord.melds[team][row], CANASTA_ROW_SLOTS, card);
  RemoveCard(s.knownCards, N, card);
  const bool redThree = IsRedThree(card);
  // The debt is paid by the next DrawCard for this seat, and FindSeatOwedReplacement finds it.
  if (redThree) s.owesReplacement = 1;
  if (IsHuman(seat) && !redThree) m_oRecord.undoAvailable = 1;
  // Counts natural cards laid beside the top card of a frozen pile; IsPileTakeComplete and
  // CanDiscard wait for two. Wild cards have another rank and do not count.
  if (s.tookTopDiscard && (IsDiscardPileFrozen() || !GetHasMelded(team)) && GetRank(card) == m_oRecord.frozenTakeRank)
    ++s.frozenNaturals;
  UpdateHasMelded(seat);
  if (redThree && m_oRecord.pendingEvent == CANASTA_EVENT_NONE && m_oRecord.humanHasDrawn)
    RaiseEvent(CANASTA_EVENT_RED_THREE, seat);
  // The test is for exactly seven, so an eighth card raises no second event. It comes after
  // UpdateHasMelded, so a canasta replaces the initial meld event of the same card.
  if (GetRowCount(team, row) == 7) RaiseEvent(CANASTA_EVENT_CANASTA, seat);
  CheckTwelveWilds(card);
}

// First half of taking the pile. The card must already have been lifted off: it is put back just
// for the snapshot and then removed again. The initial meld flag is not updated here; MeldCard
// does that as the hand cards follow.
void CanastaState::MeldDiscardPileTopCard(int seat, CardCode card, int row) {
  if (!ASSERT(seat == GetCurrentPlayer())) return;
  if (!BelongsInRow(card, row) || !IsMeldRow(row)) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  CanastaSeatRecord& s = m_oRecord.seats[seat];
  const int team = TeamOf(seat);
  // The snapshot holds the pile as it was before the take.
  AddCard(m_oRecord.discardPile, N, card);
  m_oUndo = m_oRecord;
  RemoveDiscardPileTopCard();
  AppendToHistory(s.meldHistory, N, card);
  AddCard(m_oRecord.melds[team][row], CANASTA_ROW_SLOTS, card);
  // Judged after the top card is gone, so it reflects the cards beneath it.
  const bool frozen = IsDiscardPileFrozen();
  if (IsHuman(seat)) {
    // A row of three or fewer may still need support from the hand, so the person can back out.
    // Adding to an established row of an unfrozen pile does not itself open the undo.
    if (frozen || GetRowCount(team, row) <= 3) m_oRecord.undoAvailable = 1;
    m_oRecord.humanHasDrawn = 1;
  }
  if (frozen) m_oRecord.frozenTakeRank = GetRank(card);
  s.tookTopDiscard = 1;
  s.hasDrawn = 1;
  ++m_oRecord.drawCount;
  CheckTwelveWilds(card);
}

// Second half of the take: the rest of the pile goes into the hand and, having lain open, into
// knownCards as well. The top card is in a meld by now and is not counted in the amount taken.
void CanastaState::TakeDiscardPile(int seat) {
  if (!ASSERT(seat == GetCurrentPlayer())) return;
  CanastaSeatRecord& s = m_oRecord.seats[seat];
  int taken = 0;
  for (int n = GetDiscardPileCount(); n > 0; --n) {
    const CardCode card = m_oRecord.discardPile[n - 1];
    m_oRecord.discardPile[n - 1] = EMPTY_CARD;
    AddCard(s.hand, N, card);
    AddCard(s.knownCards, N, card);
    ++taken;
  }
  SortHand(s.hand, N);
  CheckLargeHand();
  // What the seat now holds openly is no longer a sign of what it threw or
  // passed over.
  for (int rank = TWO; rank <= JOKER; ++rank) {
    // After a removal the index stays put, so that a card moving up into the freed slot is tested
    // too.
    if (!HasRank(s.knownCards, N, rank)) continue;
    for (CardCode* list : {s.discardHistory, s.declinedCards})
      for (int i = 0; i < N && list[i] != EMPTY_CARD;)
        if (GetRank(list[i]) == rank)
          RemoveCard(list, N, list[i]);
        else
          ++i;
  }
  // This closes the take. With the flags cleared before the snapshot, Undo cannot reopen it or put
  // the pile back.
  s.tookTopDiscard = 0;
  s.frozenNaturals = 0;
  if (IsHuman(seat)) m_oRecord.undoAvailable = 0;
  m_oRecord.frozenTakeRank = -1;
  m_oUndo = m_oRecord;
  if (taken > 0) m_oRecord.pendingSeat = seat;
  // Six or more cards are a big pile, three to five a middle one, one or two a small one; an empty
  // remainder raises nothing.
  if (taken > 5)
    RaiseEvent(CANASTA_EVENT_BIG_PILE, seat);
  else if (taken >= 3)
    RaiseEvent(CANASTA_EVENT_MIDDLE_PILE, seat);
  else if (taken >= 1)
    RaiseEvent(CANASTA_EVENT_SMALL_PILE, seat);
}

void CanastaState::Discard(int seat, CardCode card) {
  if (!ASSERT(seat == GetCurrentPlayer())) return;
  CanastaSeatRecord& s = m_oRecord.seats[seat];
  if (RemoveCard(s.hand, N, card) != 0) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  AddCard(m_oRecord.discardPile, N, card);
  AppendToHistory(s.discardHistory, N, card);
  RemoveCard(s.knownCards, N, card);
  s.hasDrawn = 0;
  // Marked only when cards remain, so a seat that melds for the first time and goes out in the
  // same turn still counts as concealed in GetHandScore.
  if (GetHandCount(seat) > 0 && s.meldHistory[0] != EMPTY_CARD) s.meldedEarlier = 1;
  const int next = NextSeat(seat);
  m_oRecord.currentPlayer = static_cast<int8_t>(next);
  // The next seat starts unanswered, otherwise an answer from its previous turn would still bind
  // it in CanMeld and CanDiscard.
  m_oRecord.seats[next].goOutAnswer = -1;
  m_oRecord.seats[next].askingToGoOut = 0;
  if (IsHuman(seat)) m_oRecord.undoAvailable = 0;
}

void CanastaState::Undo() {
  if (!m_oRecord.undoAvailable) return;
  // The reward flags survive the restore; otherwise undoing and repeating a meld would give the
  // same reward twice.
  const uint8_t twelve = m_oRecord.twelveWildGiven;
  const uint8_t large = m_oRecord.largeHandGiven;
  m_oRecord = m_oUndo;
  m_oRecord.twelveWildGiven = twelve;
  m_oRecord.largeHandGiven = large;
  for (CanastaSeatRecord& seat : m_oRecord.seats) SortHand(seat.hand, N);
}

void CanastaState::SetAskingToGoOut(int seat, bool asking) {
  m_oRecord.seats[seat & 3].askingToGoOut = asking ? 1 : 0;
  m_oRecord.goOutQuestion = 1;
}

void CanastaState::AnswerGoOut(int answeringSeat, bool answer) {
  // The answer is stored with the partner who asked, since it is that seat's melds and discard it
  // restricts. The event names the seat that spoke.
  m_oRecord.seats[PartnerSeat(answeringSeat)].goOutAnswer = answer ? 1 : 0;
  RaiseEvent(answer ? CANASTA_EVENT_ANSWER_YES : CANASTA_EVENT_ANSWER_NO, answeringSeat);
}

// --- Scoring -----------------------------------------------------------------

int CanastaState::GetTeamOut() const {
  if (GetHandCount(0) == 0 || GetHandCount(2) == 0) return 0;
  if (GetHandCount(1) == 0 || GetHandCount(3) == 0) return 1;
  return -1;
}

// Computes a team's score for the hand and, when award is set, hands out the rewards tied to it.
// The awarding call must be made once per hand, as nothing here remembers it. Rewards go to team 0
// outside the tutorial.
int CanastaState::GetHandScore(int team, bool award) {
  const bool tutorial = m_rHooks.IsTutorialActive();
  award = award && team == 0 && !tutorial;
  const int out = GetTeamOut();
  const int natural = CountNaturalCanastas(team);
  const int mixed = CountMixedCanastas(team);
  if (award && out == 0) {
    for (int i = 0; i < natural; ++i) GiveReward(CANASTA_REWARD_NATURAL_CANASTA);
    const int canastas = natural + mixed;
    if (canastas >= 9)
      GiveReward(23);
    else if (canastas >= 2)
      GiveReward(CANASTA_REWARD_TWO_CANASTAS + (canastas - 1) / 2);  // 2: 19, 3-4: 20, 5-6: 21, 7-8: 22
    if (GetRowCount(0, CANASTA_BLACK_THREE_ROW) > 0) GiveReward(CANASTA_REWARD_BLACK_THREES);
    if (GetMeldValue(1) == 0) GiveReward(CANASTA_REWARD_OPPONENTS_BARE);
    if (GetDrawPileCount() == 0) GiveReward(CANASTA_REWARD_STOCK_EMPTY);
  }
  const int blackThrees = CountRank(GetMeldRow(team, CANASTA_BLACK_THREE_ROW), CANASTA_ROW_SLOTS, THREE);
  const int seatA = team == 0 ? 0 : 1;
  // Seven natural kings with a joker left in the partner's hand give 70 - 50 + 500 = 520. Going
  // out without concealment adds 100, and one red three after melding another 100, for 720.
  int score = GetMeldValue(team) + 5 * blackThrees - GetHandValue(seatA) - GetHandValue(seatA + 2) + 500 * natural +
              300 * mixed;
  if (out == team) {
    // Concealed means neither partner had melded in an earlier turn; it raises the bonus for going
    // out from 100 to 200.
    const bool concealed =
        !tutorial && !m_oRecord.seats[seatA].meldedEarlier && !m_oRecord.seats[seatA + 2].meldedEarlier;
    score += concealed ? 200 : 100;
    if (concealed && award)
      GiveReward(m_oRecord.drawCount < 5 ? CANASTA_REWARD_CONCEALED_EARLY : CANASTA_REWARD_CONCEALED);
  }
  const int red = GetRowCount(team, CANASTA_RED_THREE_ROW);
  if (award && out == 0 && red == 4) GiveReward(CANASTA_REWARD_FOUR_RED_THREES);
  // Four red threes count 800 instead of 400. For a team without its initial meld the sum turns
  // negative, so three of them cost 300.
  const int redPoints = red == 4 ? 800 : 100 * red;
  score += GetHasMelded(team) ? redPoints : -redPoints;
  return score;
}

void CanastaState::ScoreHand() {
  // Compared without awarding, so the rewards inside GetHandScore are given just once, by the loop
  // below.
  if (GetHandScore(0, false) > GetHandScore(1, false)) GiveReward(CANASTA_REWARD_HAND_WON);
  for (int team = 0; team < 2; ++team) {
    const int hand = GetHandScore(team, team == 0);
    m_oRecord.score[team] += hand;
    if (team != 0) continue;
    // Tested from the highest limit down, so a hand of 4200 earns the 4000 reward and not the 3000
    // one as well.
    if (hand >= 5000)
      GiveReward(CANASTA_REWARD_HAND_5000);
    else if (hand >= 4000)
      GiveReward(CANASTA_REWARD_HAND_4000);
    else if (hand >= 3000)
      GiveReward(CANASTA_REWARD_HAND_3000);
  }
  // Names the seat that went out for the event set below. If no hand is empty the earlier
  // pendingSeat stays.
  for (int seat = 0; seat < CANASTA_SEATS; ++seat)
    if (GetHandCount(seat) == 0) m_oRecord.pendingSeat = seat;
  if (!IsGameOver()) {
    m_oRecord.pendingEvent = GetTeamOut() >= 0 ? CANASTA_EVENT_WENT_OUT : CANASTA_EVENT_HAND_OVER;
    return;
  }
  // A tie at the target gives neither reward. A shutout includes opponents below zero.
  if (m_oRecord.score[0] > m_oRecord.score[1]) {
    GiveReward(CANASTA_REWARD_GAME_WON);
    // The shutout is a reward for a game won.
    if (m_oRecord.score[1] < 1) GiveReward(CANASTA_REWARD_SHUTOUT);
  }
  m_oRecord.pendingEvent = CANASTA_EVENT_GAME_OVER;
}

// Turns a plan of row targets into the cards to move and the row of each, both arrays needing room
// for N entries. Rows run from aces down to fours, then black threes. An empty slot ends the card
// list.
void CanastaState::ListMeldPlanCards(int seat, const int8_t (*targets)[3], CardCode* cards, int* rows) const {
  ClearCards(cards, N);
  for (int i = 0; i < N; ++i) rows[i] = 0;
  CardCode hand[N];
  // Cards are struck off a copy as they are picked, so the same card cannot be listed twice and
  // the real hand stays untouched.
  CopyCards(hand, GetPlayerHand(seat), N);
  const int team = TeamOf(seat);
  int out = 0;
  auto take = [&](int rank, int row) {
    for (int i = 0; i < N && hand[i] != EMPTY_CARD; ++i)
      if (GetRank(hand[i]) == rank) {
        cards[out] = hand[i];
        rows[out++] = row;
        RemoveCard(hand, N, hand[i]);
        return;
      }
    Assert("false", __FILE__, __LINE__);
  };
  for (int row = ACEHIGH; row >= CANASTA_BLACK_THREE_ROW; --row) {
    if (row == CANASTA_RED_THREE_ROW) continue;
    const CardCode* meld = GetMeldRow(team, row);
    const int natural = row == CANASTA_BLACK_THREE_ROW ? THREE : row;
    // Targets describe the finished row: total, twos, jokers. With a target of 5, 1, 0 and two
    // naturals on the table, 5 - 1 - 2 gives two naturals to add, plus one two. A negative need
    // runs no loop, so rows the plan leaves at zero are not touched.
    const int needNatural = targets[row][0] - (targets[row][1] + targets[row][2]) - CountRank(meld, CANASTA_ROW_SLOTS, natural);
    const int needDeuces = targets[row][1] - CountRank(meld, CANASTA_ROW_SLOTS, TWO);
    const int needJokers = targets[row][2] - CountRank(meld, CANASTA_ROW_SLOTS, JOKER);
    for (int i = 0; i < needNatural; ++i) take(natural, row);
    for (int i = 0; i < needDeuces; ++i) take(TWO, row);
    for (int i = 0; i < needJokers; ++i) take(JOKER, row);
  }
}
