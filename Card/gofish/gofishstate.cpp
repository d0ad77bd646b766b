/*
 * Keeps the rules' state in one block and answers questions about it. NewGame calls NewHand, which
 * clears the cards and moves the dealer on, and AdvancePlayer then opens each turn. A hand is a
 * run of cards followed by empty slots, an order that RemoveCards and AddCards restore through
 * CompactHand. The stock keeps its drawn cards, and stockPosition marks the next one. Winners and
 * ties are worked out from the book counts on request, and the hooks say which seats are people.
 */
#include "Card/gofish/gofishstate.h"

#include <cstdio>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

namespace {

bool IsPlayer(int p) { return p >= 0 && p < GOFISH_NUM_PLAYERS; }

}  // namespace

const char* GoFishSeatName(int seat) {
  static const char* const names[GOFISH_NUM_PLAYERS] = {"SOUTH", "WEST", "NORTH", "EAST"};
  return IsPlayer(seat) ? names[seat] : "";
}

GoFishState::GoFishState(GoFishHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {}

int GoFishState::RandomNumber(int limit) const {
  // A limit of 0 or less is answered first, because the cast would turn a negative one into a huge
  // unsigned number.
  return limit <= 0 ? 0 : static_cast<int>(m_rRandom.Range(static_cast<uint32_t>(limit)));
}

// A number off the table gets the spare record, emptied each time, so a write through the
// reference never reaches a real player.
GoFishPlayerRecord& GoFishState::Player(int p) {
  if (IsPlayer(p)) return block.players[p];
  Assert("p >= 0 && p < GOFISH_NUM_PLAYERS", __FILE__, __LINE__);
  m_oSpare = GoFishPlayerRecord();
  return m_oSpare;
}

const GoFishPlayerRecord& GoFishState::Player(int p) const {
  if (IsPlayer(p)) return block.players[p];
  Assert("p >= 0 && p < GOFISH_NUM_PLAYERS", __FILE__, __LINE__);
  m_oSpare = GoFishPlayerRecord();
  return m_oSpare;
}

// --- Set-up and turn flow ---------------------------------------------------------

void GoFishState::Reset() {
  // The dealer set here is not the first to deal: NewHand moves the deal on before the first hand.
  GoFishStateBlock& b = block;
  for (GoFishPlayerRecord& player : b.players) {
    ClearCards(player.hand, GOFISH_MAX_HAND_SIZE);
    player.books = 0;
  }
  b.stage = b.previousStage = GOFISH_GS_DEALING;
  b.handNumber = 0;
  b.turnCount = 0;
  b.dealer = static_cast<int8_t>(GetPlayerAtSeat(2));
  b.currentPlayer = 0;
  b.askedPlayer = -1;
  b.chosenIndex = 0;
  ClearCards(b.stock, GOFISH_STOCK_SIZE);
  b.stockPosition = 0;
  b.luckyDraw = 0;
  b.gameNumber = 0;
}

void GoFishState::NewGame() {
  block.gameNumber += 1;
  block.handNumber = 0;
  m_rHooks.ClearRewardsBlocked();
  // Until this is cleared, IsHandOver does not take the empty hands before the deal for the end of
  // a game with a person in it.
  block.freshGame = 1;
  NewHand();
}

void GoFishState::NewHand() {
  GoFishStateBlock& b = block;
  for (GoFishPlayerRecord& player : b.players) {
    player.books = 0;
    ClearCards(player.hand, GOFISH_MAX_HAND_SIZE);
  }
  ClearCards(b.stock, GOFISH_STOCK_SIZE);
  b.handNumber += 1;
  SetGoFishGameStage(GOFISH_GS_DEALING, true);
  b.turnCount = 0;
  b.dealer = static_cast<int8_t>(NextPlayer(b.dealer));
  // The computer's memory stores turn counts, which start again from 0 with the hand, so old
  // entries would read as asks from turns still to come.
  m_rHooks.ForgetHand();
}

void GoFishState::AdvancePlayer() {
  GoFishStateBlock& b = block;
  // The count must be read before it is raised: 0 means that nobody has played this hand, so the
  // turn goes to the player after the dealer.
  SetCurrentPlayer(NextPlayer(b.turnCount == 0 ? b.dealer : b.currentPlayer));
  b.turnCount += 1;
  b.askedPlayer = -1;
  b.chosenIndex = -1;
  b.luckyDraw = 0;
  // Only the new player's tallies are cleared; the others keep theirs until their own next turn.
  GoFishPlayerRecord& me = b.players[b.currentPlayer];
  me.booksThisTurn = 0;
  for (int other = 0; other < GOFISH_NUM_PLAYERS; ++other)
    if (other != b.currentPlayer) me.cardsReceived[other] = 0;
}

// Without remember, previousStage keeps its older value. NextStep and GiveRewards read it to tell
// how the player came to the book check.
void GoFishState::SetGoFishGameStage(int stage, bool remember) {
  if (remember) block.previousStage = block.stage;
  block.stage = stage;
}

// --- Players and results ----------------------------------------------------------

int GoFishState::GetPlayerAtSeat(int seat) {
  // Seats and players share the same numbers, and a bad one is answered with 0 after the assert.
  if (IsPlayer(seat)) return seat;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

int GoFishState::GetSeatOfPlayer(int player) {
  if (IsPlayer(player)) return player;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

void GoFishState::SetCurrentPlayer(int newPlayer) {
  if (!ASSERT_HELD(newPlayer >= 0 && newPlayer < GOFISH_NUM_PLAYERS)) return;
  block.currentPlayer = static_cast<int8_t>(newPlayer);
}

void GoFishState::SetDealer(int p) {
  if (!ASSERT_HELD(p >= 0 && p < GOFISH_NUM_PLAYERS)) return;
  block.dealer = static_cast<int8_t>(p);
}

bool GoFishState::IsAnySeatHuman() const {
  for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p)
    if (IsPlayerHuman(p)) return true;
  return false;
}

bool GoFishState::IsHandOver() const {
  if (block.freshGame && IsAnySeatHuman()) return false;
  return GetCardsInHands() == 0;
}

// Ties go to the lowest number when anyPlayer is true. Otherwise a person gives way to a later
// player with as many books, and a person who still leads gives -1. With a person at south only
// and books 4, 4, 3, 2 the answers are 0 and 1; with 5, 4, 2, 2 they are 0 and -1.
int GoFishState::GetWinner(bool anyPlayer) const {
  int kept = 0;
  int best = 0;
  for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p) {
    const int books = block.players[p].books;
    if (books > best) {
      best = books;
      kept = p;
    } else if (!anyPlayer && p != kept && books == best && IsPlayerHuman(kept)) {
      // Ties go against a person.
      kept = p;
    }
  }
  if (anyPlayer) return kept;
  return IsPlayerHuman(kept) ? -1 : kept;
}

bool GoFishState::IsTie() const {
  const int w = GetWinner(true);
  // GetWinner(true) returns the first player with the top count, so only later players can equal
  // it.
  for (int p = w + 1; p < GOFISH_NUM_PLAYERS; ++p)
    if (block.players[p].books == block.players[w].books) return true;
  return false;
}

bool GoFishState::IsSoleLeader(int p) const {
  // With no books there is no leader, though IsSoleLast does accept a player with none.
  if (!IsPlayer(p) || block.players[p].books <= 0) return false;
  for (int q = 0; q < GOFISH_NUM_PLAYERS; ++q)
    if (q != p && block.players[q].books >= block.players[p].books) return false;
  return true;
}

bool GoFishState::IsSoleLast(int p) const {
  if (!IsPlayer(p)) return false;
  for (int q = 0; q < GOFISH_NUM_PLAYERS; ++q)
    if (q != p && block.players[q].books <= block.players[p].books) return false;
  return true;
}

// Call only after the game is over and with a person at south. With books 5, 5, 2, 1 and south a
// person, the result is true only when allowTie is set.
bool GoFishState::DidHumanWin(bool allowTie) const {
  ASSERT(IsPlayerHuman(0));
  ASSERT(IsGameOver());
  ASSERT(IsHandOver());
  const int w = GetWinner(true);
  const bool tie = IsTie();
  if (IsPlayerHuman(w) && !tie) return true;
  if (tie && allowTie)
    for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p)
      if (IsPlayerHuman(p) && block.players[p].books == block.players[w].books) return true;
  return false;
}

std::string GoFishState::GetResultText() const {
  if (!IsGameOver()) {
    Assert("false", __FILE__, __LINE__);
    return std::string();
  }
  if (IsTie()) return m_rHooks.GetString("SID_GOFISH_TIE");
  char text[256];
  // The format must take exactly one string, the winner's name; longer text is cut to fit the
  // buffer.
  std::snprintf(text, sizeof text, m_rHooks.GetString("SID_GOFISH_WINS_FORMAT"),
                m_rHooks.GetPlayerName(GetWinner(true)));
  return text;
}

// --- Asking ---------------------------------------------------------------------------

bool GoFishState::FindFourOfAKind(int& i0, int& i1, int& i2, int& i3) const {
  // Finds one book per call, the lowest rank first, with the indices rising. The outputs are left
  // untouched when there is none.
  const CardCode* hand = GetPlayerHand(block.currentPlayer);
  for (int rank = TWO; rank <= ACEHIGH; ++rank) {
    int found[4];
    int n = 0;
    for (int i = 0; i < GOFISH_MAX_HAND_SIZE && n < 4; ++i)
      if (hand[i] != EMPTY_CARD && GetRank(hand[i]) == rank) found[n++] = i;
    if (n == 4) {
      i0 = found[0];
      i1 = found[1];
      i2 = found[2];
      i3 = found[3];
      return true;
    }
  }
  return false;
}

int GoFishState::FindCardsOfRank(int p, int rank, int& i0, int& i1, int& i2) const {
  int* out[3] = {&i0, &i1, &i2};
  // Outputs with no card stay -1, which RemoveCards passes over after its first index.
  for (int* o : out) *o = -1;
  const CardCode* hand = GetPlayerHand(p);
  int n = 0;
  for (int i = 0; i < GOFISH_MAX_HAND_SIZE && n < 3; ++i)
    if (hand[i] != EMPTY_CARD && GetRank(hand[i]) == rank) *out[n++] = i;
  return n;
}

void GoFishState::RemoveCards(int p, int i0, int i1, int i2, int i3) {
  CardCode* hand = GetPlayerHand(p);
  bool first = true;
  // All the slots are emptied before the hand is compacted, because closing a gap would shift the
  // cards that the later indices name.
  for (int i : {i0, i1, i2, i3}) {
    if (i < 0 && !first) continue;
    first = false;
    if (!ASSERT_HELD(i >= 0 && i < GOFISH_MAX_HAND_SIZE)) continue;
    CardCode& cardValue = hand[i];
    ASSERT(cardValue != EMPTY_CARD);
    cardValue = EMPTY_CARD;
  }
  CompactHand(p);
}

void GoFishState::AddCards(int p, CardCode c0, CardCode c1, CardCode c2) {
  CardCode* hand = GetPlayerHand(p);
  bool first = true;
  for (CardCode card : {c0, c1, c2}) {
    if (card == EMPTY_CARD && !first) continue;
    first = false;
    // The size serves as the index of the first free slot, which holds only while the hand has no
    // gaps. A card for a full hand is not added.
    const int size = GetPlayerHandSize(p);
    if (!ASSERT_HELD(GetPlayerHandSize(p) != GOFISH_MAX_HAND_SIZE)) continue;
    hand[size] = card;
  }
  CompactHand(p);
}

void GoFishState::CompactHand(int p) {
  CardCode* hand = GetPlayerHand(p);
  // Cards keep their order, and the write index never passes the read index, so no card is lost.
  // A, empty, B becomes A, B, B, and the second loop then clears the last slot.
  int to = 0;
  for (int i = 0; i < GOFISH_MAX_HAND_SIZE; ++i)
    if (hand[i] != EMPTY_CARD) hand[to++] = hand[i];
  for (; to < GOFISH_MAX_HAND_SIZE; ++to) hand[to] = EMPTY_CARD;
}

int GoFishState::GetCardsReceived(int p, int fromPlayer) const {
  ASSERT(p != fromPlayer);
  if (!ASSERT_HELD(IsPlayer(fromPlayer))) return 0;
  return Player(p).cardsReceived[fromPlayer];
}

void GoFishState::SetCardsReceived(int p, int fromPlayer, int n) {
  ASSERT(p != fromPlayer);
  if (!ASSERT_HELD(IsPlayer(fromPlayer))) return;
  Player(p).cardsReceived[fromPlayer] = n;
}

// --- Hands and stock ----------------------------------------------------------------

CardCode GoFishState::GetHandCard(int p, int i) const {
  if (!ASSERT_HELD(i >= 0 && i < GOFISH_MAX_HAND_SIZE)) return EMPTY_CARD;
  return Player(p).hand[i];
}

void GoFishState::SetHandCard(int p, int i, CardCode card) {
  // Does not compact, so a caller that empties a slot in the middle leaves a gap.
  if (!ASSERT_HELD(i >= 0 && i < GOFISH_MAX_HAND_SIZE) || !ASSERT_HELD(IsPlayer(p))) return;
  block.players[p].hand[i] = card;
}

int GoFishState::GetPlayerHandSize(int p) const {
  int n = 0;
  // Counts over the whole array instead of stopping at the first empty slot, so a gap does not
  // hide the cards behind it.
  for (CardCode card : Player(p).hand)
    if (card != EMPTY_CARD) ++n;
  return n;
}

int GoFishState::GetCardsInHands() const {
  int n = 0;
  for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p) n += GetPlayerHandSize(p);
  return n;
}

CardCode GoFishState::GetStockCard(int pos) const {
  if (!ASSERT_HELD(pos >= 0 && pos < GOFISH_STOCK_SIZE)) return EMPTY_CARD;
  return block.stock[pos];
}

void GoFishState::SetStockCard(int pos, CardCode card) {
  if (!ASSERT_HELD(pos >= 0 && pos < GOFISH_STOCK_SIZE)) return;
  block.stock[pos] = card;
}

void GoFishState::SetStockPosition(int n) {
  // A position equal to the stock size is allowed and means that all cards are drawn.
  if (!ASSERT_HELD(n >= 0 && n <= GOFISH_STOCK_SIZE)) return;
  block.stockPosition = static_cast<uint8_t>(n);
}

CardCode GoFishState::DrawFromStock() {
  if (!ASSERT_HELD(HasStockCards())) return EMPTY_CARD;
  // The card stays in the array and only the position moves: a draw at 5 returns stock[5] and
  // leaves 6.
  const CardCode card = block.stock[block.stockPosition];
  block.stockPosition += 1;
  DebugPrintf("*** Removing card... %d Cards left in stock...\n", GOFISH_STOCK_SIZE - block.stockPosition);
  return card;
}

void GoFishState::SetSkill(int newSkill) {
  ASSERT(newSkill >= GOFISH_SKILL_POOR && newSkill <= GOFISH_SKILL_EXPERT);
  // The skill lives in the settings behind the hooks, not in the block, so a reset or a restored
  // game leaves it unchanged.
  m_rHooks.GetSettings().skill = newSkill;
}
