/*
 * Runs a match as a chain of resets and turns over one record, m_oRecord, which nearly every
 * method reads or changes. NewMatch calls NewGame, that calls NewHand, and that calls NextTurn, so
 * starting a level also starts the ones below it. Within a hand, TurnUpCard sets the knock limit,
 * a draw brings the seat to eleven cards, and Discard takes it back to ten and passes the turn.
 * Once IsHandOver holds, ScoreHand turns the two hands into points, and the questions about
 * winner, gin and undercut rely on its results. Moves out of order go to Refuse and leave the
 * record unchanged. Options and statistics live apart, as bytes in the settings block that the
 * hooks supply.
 */
#include "Card/gin/ginstate.h"

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

namespace {

// Offsets of the fields in the Gin settings block.
constexpr int OPTION_SKILL_LEVEL = 0;
constexpr int OPTION_CHECK = 4;
constexpr int OPTION_GAME_TYPE = 5;
constexpr int OPTION_MATCH_KIND = 6;
constexpr int OPTION_MATCH_GAMES = 7;
constexpr int OPTION_MATCH_POINTS = 8;
constexpr int STAT_MATCHES_PLAYED = 12;
constexpr int STAT_MATCHES_WON = 16;
constexpr int STAT_GAMES_PLAYED = 20;
constexpr int STAT_BEST_GAME = 24;
constexpr int STAT_AVERAGE_GAME = 28;
constexpr int STAT_HANDS_PLAYED = 32;
constexpr int STAT_BEST_HAND = 36;
// The last four-byte field starts at 40 and so ends exactly at GIN_SETTINGS_SIZE, 44. A further
// field needs a larger block.
constexpr int STAT_AVERAGE_HAND = 40;

constexpr int DEFAULT_SKILL_LEVEL = 2;
constexpr int DEFAULT_MATCH_GAMES = 5;
constexpr int DEFAULT_MATCH_POINTS = 500;

}  // namespace

GinState::GinState(GinHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {}

// Takes the caller's line so that the assertion names the refused move, and returns false so that
// a bool method can refuse and return in one statement.
bool GinState::Refuse(int line) {
  Assert("false", __FILE__, line);
  return false;
}

// --- Options and statistics ------------------------------------------------------

int GinState::GetOptionInt(int offset, int fallback) {
  // The block is fetched anew on each access and may be null; reads then give the fallback and
  // writes are dropped.
  const uint8_t* block = SettingsBlock();
  if (!block) return fallback;
  // Lowest byte first: F4 01 00 00 reads as 244 + 256 = 500. The top byte is widened to unsigned
  // before its shift so that it can reach the sign bit.
  return static_cast<int32_t>(block[offset] | block[offset + 1] << 8 | block[offset + 2] << 16 |
                              static_cast<uint32_t>(block[offset + 3]) << 24);
}

void GinState::SetOptionInt(int offset, int value) {
  uint8_t* block = SettingsBlock();
  if (!block) return;
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) block[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

int GinState::GetOptionByte(int offset, int fallback) {
  const uint8_t* block = SettingsBlock();
  return block ? block[offset] : fallback;
}

void GinState::SetOptionByte(int offset, int value) {
  if (uint8_t* block = SettingsBlock()) block[offset] = static_cast<uint8_t>(value);
}

void GinState::SetDefaultSettings(uint8_t* block) {
  for (int i = 0; i < GIN_SETTINGS_SIZE; ++i) block[i] = 0;
  block[OPTION_SKILL_LEVEL] = DEFAULT_SKILL_LEVEL;
  block[OPTION_GAME_TYPE] = GIN_TYPE_STANDARD;
  block[OPTION_MATCH_KIND] = GIN_MATCH_POINTS;
  block[OPTION_MATCH_GAMES] = DEFAULT_MATCH_GAMES;
  // Only the low two bytes are written, 244 and 1 for 500; the loop above has zeroed the upper
  // two. A default above 65535 would need them as well.
  block[OPTION_MATCH_POINTS] = DEFAULT_MATCH_POINTS & 0xFF;
  block[OPTION_MATCH_POINTS + 1] = DEFAULT_MATCH_POINTS >> 8;
}

int GinState::GetGinSkillLevel() { return GetOptionInt(OPTION_SKILL_LEVEL, DEFAULT_SKILL_LEVEL); }
bool GinState::GetGinCheckOption() { return GetOptionByte(OPTION_CHECK, 0) != 0; }
// The tutorial plays plain Gin to 500 points, whatever the options say.
int GinState::GetGinGameType() {
  return m_rHooks.IsTutorialActive() ? GIN_TYPE_STANDARD : GetOptionByte(OPTION_GAME_TYPE, GIN_TYPE_STANDARD);
}
int GinState::GetGinMatchKind() {
  return m_rHooks.IsTutorialActive() ? GIN_MATCH_POINTS : GetOptionByte(OPTION_MATCH_KIND, GIN_MATCH_POINTS);
}
// Needs no tutorial case: the tutorial forces a match by points, and IsMatchOver reads this number
// only for a match by games.
int GinState::GetGinMatchGames() { return GetOptionByte(OPTION_MATCH_GAMES, DEFAULT_MATCH_GAMES); }
int GinState::GetGinMatchPoints() {
  return m_rHooks.IsTutorialActive() ? DEFAULT_MATCH_POINTS : GetOptionInt(OPTION_MATCH_POINTS, DEFAULT_MATCH_POINTS);
}
int GinState::GetGinMatchesPlayed() { return GetOptionInt(STAT_MATCHES_PLAYED, 0); }
int GinState::GetGinMatchesWon() { return GetOptionInt(STAT_MATCHES_WON, 0); }
int GinState::GetGinGamesPlayed() { return GetOptionInt(STAT_GAMES_PLAYED, 0); }
int GinState::GetGinBestGameScore() { return GetOptionInt(STAT_BEST_GAME, 0); }
int GinState::GetGinAverageGameScore() { return GetOptionInt(STAT_AVERAGE_GAME, 0); }
int GinState::GetGinHandsPlayed() { return GetOptionInt(STAT_HANDS_PLAYED, 0); }
int GinState::GetGinBestHandScore() { return GetOptionInt(STAT_BEST_HAND, 0); }
int GinState::GetGinAverageHandScore() { return GetOptionInt(STAT_AVERAGE_HAND, 0); }
void GinState::SetGinSkillLevel(int value) { SetOptionInt(OPTION_SKILL_LEVEL, value); }
void GinState::SetGinCheckOption(bool value) { SetOptionByte(OPTION_CHECK, value ? 1 : 0); }
void GinState::SetGinGameType(int value) { SetOptionByte(OPTION_GAME_TYPE, value); }
void GinState::SetGinMatchKind(int value) { SetOptionByte(OPTION_MATCH_KIND, value); }
// Stored in one byte, so only 0 to 255 survive; 300 would come back as 44.
void GinState::SetGinMatchGames(int value) { SetOptionByte(OPTION_MATCH_GAMES, value); }
void GinState::SetGinMatchPoints(int value) { SetOptionInt(OPTION_MATCH_POINTS, value); }
void GinState::SetGinMatchesPlayed(int value) { SetOptionInt(STAT_MATCHES_PLAYED, value); }
void GinState::SetGinMatchesWon(int value) { SetOptionInt(STAT_MATCHES_WON, value); }
void GinState::SetGinGamesPlayed(int value) { SetOptionInt(STAT_GAMES_PLAYED, value); }
void GinState::SetGinBestGameScore(int value) { SetOptionInt(STAT_BEST_GAME, value); }
void GinState::SetGinAverageGameScore(int value) { SetOptionInt(STAT_AVERAGE_GAME, value); }
void GinState::SetGinHandsPlayed(int value) { SetOptionInt(STAT_HANDS_PLAYED, value); }
void GinState::SetGinBestHandScore(int value) { SetOptionInt(STAT_BEST_HAND, value); }
void GinState::SetGinAverageHandScore(int value) { SetOptionInt(STAT_AVERAGE_HAND, value); }

// --- Flow -------------------------------------------------------------------------

void GinState::Init() {
  // Zero makes IsAtMatchStart answer true until NewMatch counts the first match.
  m_oRecord.matchesStarted = 0;
  ChooseDealer();
}

void GinState::ChooseDealer() { m_oRecord.dealer = static_cast<int32_t>(m_rRandom.Range(GIN_NUM_PLAYERS)); }

void GinState::NewMatch() {
  GinStateRecord& r = m_oRecord;
  ++r.matchesStarted;
  r.gamesInMatch = 0;
  for (GinSeat& seat : r.seats) seat.matchScore = seat.gamesWon = 0;
  r.matchEndHandled = false;
  NewGame();
  m_rHooks.ClearRewardsBlocked();
}

void GinState::NewGame() {
  GinStateRecord& r = m_oRecord;
  ++r.gamesInMatch;
  r.handsInGame = 0;
  // matchScore and gamesWon are left alone here because they run across the games of a match.
  for (GinSeat& seat : r.seats)
    seat.gameTotal = seat.boxes = seat.gameScore = seat.boxBonus = seat.gameBonus = seat.shutoutBonus = 0;
  r.standingsShown = false;
  NewHand();
}

// Clears the table without dealing, so NeedsDeal holds until cards are put into the hands. The
// dealer is kept from ChooseDealer or from the last scored hand.
void GinState::NewHand() {
  GinStateRecord& r = m_oRecord;
  ++r.handsInGame;
  r.turn = 0;
  r.currentSeat = r.activeSeat = Opponent(r.dealer);
  // Until TurnUpCard sets a limit, -1 keeps CanKnock false even for a deadwood of 0.
  r.knockValue = -1;
  r.knocker = -1;
  r.chatEvent = GIN_CHAT_NONE;
  r.chatSeat = -1;
  ClearCards(r.stock, GIN_DECK_SIZE);
  ClearCards(r.discards, GIN_DECK_SIZE);
  r.upCard = EMPTY_CARD;
  for (GinSeat& seat : r.seats) {
    seat.handScore = 0;
    seat.layOffPoints = seat.deadwood = seat.handDifference = seat.ginBonus = seat.undercutBonus =
        seat.spadeDoubling = 0;
    ClearCards(seat.hand, GIN_HAND_SIZE);
    ClearCards(seat.takenFromDiscards, GIN_HAND_SIZE);
    ClearCards(seat.ownDiscards, GIN_DECK_SIZE);
    seat.lastDrawn = EMPTY_CARD;
    seat.knockTarget = 10;
  }
  r.handScored = false;
  NextTurn();
}

// Turn 1 keeps the seat NewHand chose, the dealer's opponent; each later turn switches seats.
// Turns 1 and 2 are the up-card offers to the opponent and then to the dealer.
void GinState::NextTurn() {
  GinStateRecord& r = m_oRecord;
  ++r.turn;
  if (r.turn > 1) r.currentSeat = Opponent(r.currentSeat);
  r.pauseDone = r.knockArmed = r.awaitingDiscard = r.awaitingUpCard = false;
}

void GinState::TurnUpCard() {
  GinStateRecord& r = m_oRecord;
  // The up-card must be the first card on the pile, so this runs once per hand, after the stock is
  // filled.
  if (CountDiscards() != 0 || CountStock() == 0) {
    Refuse(__LINE__);
    return;
  }
  r.upCard = PopLastCard(r.stock, GIN_DECK_SIZE);
  AddCard(r.discards, GIN_DECK_SIZE, r.upCard);
  int value = 10;
  if (GetGinGameType() == GIN_TYPE_OKLAHOMA) {
    const int rank = GetRank(r.upCard);
    // An ace gives 0, so only gin can knock; a seven gives 7, and a king gives 10.
    value = rank == ACELOW ? 0 : rank <= 10 ? rank : 10;
  }
  r.knockValue = value;
  for (GinSeat& seat : r.seats) seat.knockTarget = value;
}

CardCode GinState::DrawFromStock(int seat) {
  GinStateRecord& r = m_oRecord;
  // Requiring exactly ten cards allows one draw per turn. Turns 1 and 2 are refused because only
  // the up-card is on offer then.
  if (IsHandOver() || seat != r.currentSeat || CountHand(seat) != GIN_DEAL_SIZE || r.turn <= 2 || CountStock() == 0) {
    Refuse(__LINE__);
    return EMPTY_CARD;
  }
  GinSeat& s = r.seats[seat];
  const CardCode card = PopLastCard(r.stock, GIN_DECK_SIZE);
  AddCard(s.hand, GIN_HAND_SIZE, card);
  s.lastDrawn = card;
  r.awaitingUpCard = false;
  return card;
}

// The card is also noted in takenFromDiscards, the record of what this seat openly picked up. When
// turn 1 jumps to 3, the following discard leads to turn 4, where the dealer may already draw from
// the stock.
CardCode GinState::DrawFromDiscards(int seat) {
  GinStateRecord& r = m_oRecord;
  if (IsHandOver() || seat != r.currentSeat || CountHand(seat) != GIN_DEAL_SIZE || CountDiscards() == 0) {
    Refuse(__LINE__);
    return EMPTY_CARD;
  }
  GinSeat& s = r.seats[seat];
  const CardCode card = PopLastCard(r.discards, GIN_DECK_SIZE);
  AddCard(s.hand, GIN_HAND_SIZE, card);
  AddCard(s.takenFromDiscards, GIN_HAND_SIZE, card);
  s.lastDrawn = card;
  // Taking the up-card at once skips the dealer's offer.
  if (r.turn == 1) r.turn = 3;
  r.awaitingUpCard = false;
  return card;
}

// Every check comes before the first change, so a refused discard or knock leaves hand and pile as
// they were. An empty card keeps all eleven cards in the hand and adds nothing to the pile.
void GinState::Discard(int seat, CardCode card, bool knock) {
  GinStateRecord& r = m_oRecord;
  if (IsHandOver() || seat != r.currentSeat || CountHand(seat) != GIN_HAND_SIZE) {
    Refuse(__LINE__);
    return;
  }
  GinSeat& s = r.seats[seat];
  if (card != EMPTY_CARD && !HasCardCode(s.hand, GIN_HAND_SIZE, card)) {
    Refuse(__LINE__);
    return;
  }
  if (knock) {
    if (!CanKnock(seat, card)) {
      Refuse(__LINE__);
      return;
    }
    r.knocker = seat;
  }
  if (card != EMPTY_CARD) {
    RemoveCard(s.hand, GIN_HAND_SIZE, card);
    // Keeps the list to picked-up cards the seat still holds.
    RemoveCard(s.takenFromDiscards, GIN_HAND_SIZE, card);
    AddCard(r.discards, GIN_DECK_SIZE, card);
    AddCard(s.ownDiscards, GIN_DECK_SIZE, card);
  }
  // The turn passes even after a knock, so currentSeat is then the defender; scoring goes by
  // knocker instead.
  NextTurn();
}

// A pass on turn 1 moves the offer to the dealer; a pass on turn 2 leads to turn 3, when the
// dealer's opponent may draw from the stock.
void GinState::Pass(int seat) {
  if (m_oRecord.turn != 1 && m_oRecord.turn != 2) {
    Refuse(__LINE__);
    return;
  }
  (void)seat;
  NextTurn();
}

// Draws are appended, so the card is moved only while it is still last in the hand. With ranks 3,
// 7, 9 and a drawn 5, the search stops at index 1 and the 5 goes before the 7.
void GinState::SortDrawnCard(int seat) {
  if (!IsSeat(seat)) return;
  GinSeat& s = m_oRecord.seats[seat];
  const int n = CountHand(seat);
  if (n == 0 || s.lastDrawn == EMPTY_CARD || s.hand[n - 1] != s.lastDrawn) return;
  // Taken out first, so that the card is not held twice and a full hand has a free slot for the
  // insertion.
  s.hand[n - 1] = EMPTY_CARD;
  // The hand without the drawn card is in rank order; slide it into place.
  int at = 0;
  while (at < n - 1 && !IsAfterByRank(s.hand[at], s.lastDrawn)) ++at;
  InsertCardAt(s.hand, GIN_HAND_SIZE, s.lastDrawn, at);
}

// Tries the discard on a copy, so the real hand is untouched. The deadwood is reported even when
// it is too high to knock, but not for an invalid seat.
bool GinState::CanKnock(int seat, CardCode discard, int* deadwood) {
  if (!IsSeat(seat)) return Refuse(__LINE__);
  // One slot more than a full hand, so eleven cards are still followed by an empty code.
  CardCode cards[GIN_HAND_SIZE + 1];
  ClearCards(cards, GIN_HAND_SIZE + 1);
  CopyCards(cards, m_oRecord.seats[seat].hand, GIN_HAND_SIZE);
  if (discard != EMPTY_CARD) RemoveCard(cards, GIN_HAND_SIZE + 1, discard);
  int left = 0;
  GroupHand(seat, cards, &left, nullptr);
  if (deadwood) *deadwood = left;
  return left <= m_oRecord.knockValue;
}

// Adds to boxes, game and match totals, so it must run only once per hand. A hand without a
// knocker scores nothing and keeps its dealer.
void GinState::ScoreHand() {
  GinStateRecord& r = m_oRecord;
  if (!IsHandOver()) {
    Refuse(__LINE__);
    return;
  }
  const int knocker = r.knocker;
  if (!IsSeat(knocker)) return;
  const int defender = Opponent(knocker);
  GinSeat& k = r.seats[knocker];
  GinSeat& d = r.seats[defender];
  CardCode knockerGrouping[GIN_GROUPING_SIZE];
  CardCode defenderGrouping[GIN_GROUPING_SIZE];
  int kd = 0, dd = 0;
  GroupHand(knocker, k.hand, &kd, knockerGrouping);
  GroupHand(defender, d.hand, &dd, defenderGrouping);
  k.deadwood = kd;
  d.deadwood = dd;
  if (kd < dd)
    k.handDifference = dd - kd;
  else
    d.handDifference = kd - dd;
  // Gin skips this branch, so it can be neither laid off on nor undercut, even by a defender with
  // no deadwood.
  if (kd != 0) {
    int laidOff = 0;
    CountDeadwood(defenderGrouping, knockerGrouping, &laidOff);
    d.layOffPoints = laidOff;
    // Equal deadwood is an undercut.
    if (dd <= kd) d.undercutBonus = GIN_BONUS_UNDERCUT;
  } else {
    k.ginBonus = GIN_BONUS_GIN;
  }
  const int winnerSeat = d.undercutBonus != 0 ? defender : knocker;
  const int loserSeat = Opponent(winnerSeat);
  GinSeat& w = r.seats[winnerSeat];
  GinSeat& l = r.seats[loserSeat];
  r.dealer = winnerSeat;
  // Doubles the whole hand, bonuses included: a difference of 12 with gin is 37, and the hand
  // scores 74.
  if (GetGinGameType() == GIN_TYPE_OKLAHOMA && GetSuit(r.upCard) == SPADES)
    w.spadeDoubling = w.handDifference + w.ginBonus + w.undercutBonus;
  w.handScore = w.handDifference + w.ginBonus + w.undercutBonus + w.spadeDoubling;
  ++w.boxes;
  w.gameScore += w.handScore;
  // Must follow the addition to gameScore. Only the winner's score has just grown, so the winner
  // is the seat that reached the game points.
  if (!IsGameOver()) return;
  ++w.gamesWon;
  w.gameBonus = GIN_BONUS_GAME;
  w.boxBonus = w.boxes * GIN_BONUS_BOX;
  l.boxBonus = l.boxes * GIN_BONUS_BOX;
  w.gameTotal = w.gameScore + w.boxBonus + w.gameBonus;
  l.gameTotal = l.gameScore + l.boxBonus;
  // With 110 points and 4 boxes the winner totals 110 + 100 + 100 = 310; a loser with 40 points
  // and 2 boxes has 90, so 220 goes to the match score.
  int difference = w.gameTotal - l.gameTotal;
  // A loser without a box has a total of 0, so a winner's 310 counts as 620 for the match.
  if (l.boxes == 0) {
    w.shutoutBonus = difference;
    difference *= 2;
  }
  w.matchScore += difference;
}

// --- Questions ----------------------------------------------------------------------

int GinState::CountHand(int seat) const {
  return IsSeat(seat) ? CountGinCards(m_oRecord.seats[seat].hand, GIN_HAND_SIZE) : 0;
}

// Piles are packed from the front, so the last card is the top one, the same end the draws take
// from.
CardCode GinState::GetTopDiscard() const {
  const int n = CountDiscards();
  return n ? m_oRecord.discards[n - 1] : EMPTY_CARD;
}

CardCode GinState::GetTopStock() const {
  const int n = CountStock();
  return n ? m_oRecord.stock[n - 1] : EMPTY_CARD;
}

bool GinState::IsHandOver() const {
  if (IsSeat(m_oRecord.knocker)) return true;
  const int stock = CountStock();
  // Both hands must be back to ten cards, so a player whose draw left two in the stock can still
  // discard or knock.
  return (stock == 1 || stock == 2) && CountHand(0) == GIN_DEAL_SIZE && CountHand(1) == GIN_DEAL_SIZE;
}

// A knock is scored even when its discard left two cards in the stock; only a
// hand nobody knocked in is void.
int GinState::GetHandWinner() {
  if (!IsHandOver()) {
    Refuse(__LINE__);
    return -1;
  }
  const int knocker = m_oRecord.knocker;
  if (!IsSeat(knocker)) return -1;
  const int defender = Opponent(knocker);
  // The undercut bonus is set by ScoreHand; before that, the knocker is named in every case.
  return m_oRecord.seats[defender].undercutBonus != 0 ? defender : knocker;
}

// Deadwood is 0 from NewHand until ScoreHand fills it in, so the answer means something only after
// scoring.
bool GinState::IsGin() {
  if (!IsHandOver()) return Refuse(__LINE__);
  return IsSeat(m_oRecord.knocker) && m_oRecord.seats[m_oRecord.knocker].deadwood == 0;
}

bool GinState::IsUndercut() {
  if (!IsHandOver()) return Refuse(__LINE__);
  return IsSeat(m_oRecord.knocker) && m_oRecord.seats[Opponent(m_oRecord.knocker)].undercutBonus != 0;
}

// Compares hand points alone; box and game bonuses do not help a seat reach the end of a game.
bool GinState::IsGameOver() const {
  return m_oRecord.seats[0].gameScore >= GIN_GAME_POINTS || m_oRecord.seats[1].gameScore >= GIN_GAME_POINTS;
}

bool GinState::IsMatchOver() {
  const GinStateRecord& r = m_oRecord;
  // Counts the games of both seats together: a match of 5 ends at 3 to 2 or 5 to 0, not at 3 to 0.
  if (GetGinMatchKind() == GIN_MATCH_GAMES) return r.seats[0].gamesWon + r.seats[1].gamesWon >= GetGinMatchGames();
  const int target = GetGinMatchPoints();
  return r.seats[0].matchScore >= target || r.seats[1].matchScore >= target;
}

int GinState::GetMatchWinner() {
  if (!IsMatchOver()) {
    Refuse(__LINE__);
    return 0;
  }
  // Decided by match score for both match kinds; a tie goes to seat 1.
  return m_oRecord.seats[0].matchScore <= m_oRecord.seats[1].matchScore ? 1 : 0;
}

bool GinState::IsAtMatchStart() {
  const GinStateRecord& r = m_oRecord;
  if (r.matchesStarted == 0) return true;
  if (r.gamesInMatch != 1 || r.handsInGame != 1 || r.turn > 2) return false;
  // On turn 2 the dealer's opponent has already passed. If that seat is not human, no human has
  // made a move yet and the match still counts as unstarted.
  if (r.turn == 2) return !m_rHooks.IsPlayerHuman(Opponent(r.dealer));
  return true;
}
