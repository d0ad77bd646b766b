/*
 * Runs the table of a five-card draw game: who sits where, the stakes, the deck, the antes and the
 * deal, the pot display and the test for the end of a game. SetUpTable creates the labels and
 * players that the other methods work on, and NewGame then seats them and hands out the bankrolls.
 * A hand starts in StartHand and advances through DealStep, a state machine that names its own
 * next state and keeps its progress in m_oHand. Cards stay listed in theDeck for the whole hand;
 * counters mark how far the deck and the discard pile have been dealt. Sound, pictures, scripts
 * and settings are reached through m_poHooks, which the game owns.
 */
#include "Card/poker/pkrgame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>

#include "Card/card.h"
#include "Card/cardtext.h"
#include "Card/poker/pkrdrwai.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

PokerGame* pokerGame = nullptr;

namespace {

struct SeatPoint {
  int16_t x, y;
};

// Plaque positions by place k around the table, for 2 .. 8 players; seat s
// sits at place (s + rotation) mod n, which puts the user at the bottom.
constexpr SeatPoint kSeatLayout[7][8] = {
    {{405, 55}, {295, 415}},
    {{157, 55}, {542, 55}, {295, 415}},
    {{405, 55}, {660, 235}, {295, 415}, {35, 235}},
    {{157, 55}, {542, 55}, {660, 295}, {295, 415}, {35, 295}},
    {{35, 125}, {405, 55}, {660, 115}, {660, 355}, {295, 415}, {35, 355}},
    {{157, 55}, {542, 55}, {660, 235}, {660, 415}, {295, 415}, {35, 415}, {35, 235}},
    {{35, 55}, {405, 55}, {660, 55}, {660, 235}, {660, 415}, {295, 415}, {35, 415}, {35, 235}},
};
// Entry n - 2 is the index of the place {295, 415} in the row for n players, so this table and
// kSeatLayout must change together. With 5 players, seat 0 goes to place (0 + 3) mod 5 = 3.
constexpr int kSeatRotation[7] = {1, 2, 2, 3, 4, 4, 5};
constexpr SeatPoint kNoSeat = {119, 105};

// Ante, minimum bet, maximum before and after the draw, by stakes level.
// Every level's maximum before the draw is ten times its minimum and half
// the maximum after the draw, level 4's too: a maximum equal to the minimum
// would leave the bet sizing no range.
struct Stakes {
  // The amounts are in chips; PayAnte multiplies by nChipUnit when money changes hands.
  int ante, minimum, maximumBefore, maximumAfter;
};
constexpr Stakes kStakes[4] = {
    {100, 50, 500, 1000}, {200, 100, 1000, 2000}, {300, 200, 2000, 4000}, {500, 500, 5000, 10000}};

constexpr int kStartingBankroll = PokerPlayer::STARTING_BANKROLL;

// The count is clamped before it picks a row, so a bad count still gives a point on the table. A
// seat at or above the count wraps onto a place already in use: with 3 players, seat 5 gets place
// (5 + 2) mod 3 = 1, the same as seat 2.
SeatPoint SeatPosition(int seat, int count) {
  if (seat < 0 || seat >= MAX_POKER_PLAYERS) return kNoSeat;
  const int n = std::clamp(count, 2, MAX_POKER_PLAYERS);
  return kSeatLayout[n - 2][(seat + kSeatRotation[n - 2]) % n];
}

// The poker suit of a card code's suit number (1 clubs .. 4 spades).
PokerSuit SuitOfNumber(int suit) {
  switch (suit) {
    case 1:
      return ClubsSuit;
    case 2:
      return DiamondsSuit;
    case 3:
      return HeartsSuit;
    default:
      return SpadesSuit;
  }
}

// The suit sits in the high four bits of its byte, so 0x30 gives 3. The clamp keeps the result a
// valid suit number for any byte.
int NumberOfSuit(PokerSuit suit) { return std::clamp(suit.ucSuit >> 4, 1, 4); }

// Appends the looked-up format filled with one text, never past the buffer.
void AppendFormatted(char* buffer, size_t size, const char* sid, const char* text) {
  const size_t used = std::strlen(buffer);
  // There must be room for at least one character besides the terminating null.
  if (used + 1 >= size) return;
  const char* format = GetString(sid);
  if (!format) return;
  // The format's only directive is one %s; anything else is printed as text.
  // Each part goes on a line of its own.
  std::string part = "\n";
  // The replacement is done by hand instead of passing the format to snprintf, so a stray percent
  // sign in a looked-up text cannot be taken for a directive. The + 2 steps over the two
  // characters of the directive.
  const char* at = std::strstr(format, "%s");
  if (at)
    part += std::string(format, static_cast<size_t>(at - format)) + text + (at + 2);
  else
    part += format;
  std::snprintf(buffer + used, size - used, "%s", part.c_str());
}

}  // namespace

// The hooks are made in the initializer because the body already asks them for the player count.
// NewGame asks again, so hooks installed later still decide the count and the dealer.
PokerGame::PokerGame() : m_poHooks(new PokerTableHooks) {
  SetLimits();
  m_nPlayerCount = std::clamp(m_poHooks->GetPlayerCount(), 2, MAX_POKER_PLAYERS);
  nDealer = RandomNumber(m_nPlayerCount);
}

// The hooks are deleted after HideDialogs has been called through them. theDeck holds plain
// pointers, so it is emptied before m_oOwnCards destroys the cards it may point to. The global is
// cleared only if it still names this game.
PokerGame::~PokerGame() {
  ResetDiscardPile();
  for (PokerPlayer*& player : thePlayers) {
    delete player;
    player = nullptr;
  }
  delete potText;
  delete potPanel;
  delete handCountText;
  for (PokerPicture*& pile : chipPiles) {
    delete pile;
    pile = nullptr;
  }
  m_poHooks->HideDialogs();
  theDeck.clear();
  m_oOwnCards.clear();
  delete m_poHooks;
  if (pokerGame == this) pokerGame = nullptr;
}

// Can be called again: labels, panel and deck are kept once made, while the players are replaced
// by new ones. Every seat but the human's starts empty and waits for SeatPlayers.
void PokerGame::SetUpTable() {
  pokerGame = this;
  bShowAllHands = m_poHooks->ShowAllHands();
  SetGame(DRAW_POKER_GAME_ID);
  MakeDeck();
  ResetDiscardPile();
  if (!potText) {
    potText = m_poHooks->MakeLabel();
    potText->Hide();
    potText->Place(80, 220, 640, 20, 4);
    potText->SetText("$0");
  }
  if (!potPanel) {
    potPanel = m_poHooks->MakePicture();
    potPanel->Hide();
    potPanel->Place(POT_PANEL_VIEW, 400, 221, 3);
    // Placed a second time because the width is read after the first call has given the picture
    // its view. Moving left by half the width centres the panel on x = 400.
    potPanel->Place(POT_PANEL_VIEW, 400 - potPanel->GetWidth() / 2, 221, 3);
  }
  if (!handCountText) {
    handCountText = m_poHooks->MakeLabel();
    handCountText->Hide();
    handCountText->Place(80, 220 + 15, 640, 20, 4);
    handCountText->SetText("");
  }
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat) {
    delete thePlayers[seat];
    auto* player = new PokerPlayer;
    thePlayers[seat] = player;
    player->SetSeatNumber(seat);
    player->Setup();
    player->SetPlayerType(seat == HUMAN_POSITION ? PokerPlayer::HUMAN : PokerPlayer::EMPTYSEAT);
    player->SetPlayerStatus(seat == HUMAN_POSITION ? PokerPlayer::ACTIVE : PokerPlayer::NOTPLAYING);
  }
  m_poHooks->LoadTutorialTopics();
}

// Does nothing once a deck exists, so it can be called before each use. The hooks get the first
// chance to supply the cards; any result that is not exactly DECK_SIZE cards is dropped for cards
// made here, which m_oOwnCards owns and theDeck merely points to.
void PokerGame::MakeDeck() {
  if (!theDeck.empty()) return;
  m_poHooks->MakeDeck(theDeck);
  if (static_cast<int>(theDeck.size()) == DECK_SIZE) return;
  // Bare cards in the deck's order: the ace of spades first, down to the two
  // of clubs.
  theDeck.clear();
  m_oOwnCards.clear();
  // Both counters are ints so that a step below the lowest value ends the loop. In the eight-bit
  // type of the fields, a step below zero would wrap round to 255.
  for (int suit = SpadesSuit.ucSuit; suit >= ClubsSuit.ucSuit; suit -= 0x10)
    for (int rank = AceRank.ucRank; rank >= TwoRank.ucRank; --rank) {
      m_oOwnCards.push_back(
          std::make_unique<PokerCard>(PokerRank{static_cast<uint8_t>(rank)}, PokerSuit{static_cast<uint8_t>(suit)}));
      theDeck.push_back(m_oOwnCards.back().get());
    }
}

// The order matters: the old table is cleared before the seats change, and the seats are filled
// before ResetBankrolls, which pays occupied seats only. The hand count is zeroed before
// ShowHandCount displays it.
void PokerGame::NewGame() {
  m_nPlayerCount = std::clamp(m_poHooks->GetPlayerCount(), 2, MAX_POKER_PLAYERS);
  nDealer = RandomNumber(m_nPlayerCount);
  SetMultiplier(1);
  ClearTable(true);
  nHandCount = 0;
  SeatPlayers(m_nPlayerCount);
  ResetBankrolls();
  ShowPlayers();
  m_poHooks->AskAnte();
  ShowHandCount();
  m_poHooks->ClearRewardsBlocked();
}

void PokerGame::RestartGame() {
  // The running hand is stopped before NewGame takes its cards and players' state away.
  m_poHooks->StopHand();
  NewGame();
}

// The count is stored first because GetSeatX and GetSeatY use it to pick the layout row. Everyone
// seated becomes ACTIVE here, which also brings back a player whom DealStep had set to NOTPLAYING
// for lack of chips.
void PokerGame::SeatPlayers(int count) {
  m_nPlayerCount = count;
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat) {
    PokerPlayer* player = thePlayers[seat];
    if (!player) continue;
    if (seat == HUMAN_POSITION || seat < count) {
      if (seat != HUMAN_POSITION) player->SetPlayerType(PokerPlayer::COMPUTER);
      player->SetSeatNumber(seat);
      player->PlaceAtSeat(GetSeatX(seat), GetSeatY(seat));
    } else {
      player->SetPlayerType(PokerPlayer::EMPTYSEAT);
    }
  }
  for (PokerPlayer* player : thePlayers) {
    if (!player) continue;
    if (player->GetPlayerType() != PokerPlayer::EMPTYSEAT) {
      player->SetPlayerStatus(PokerPlayer::ACTIVE);
      player->ShowAll();
    } else {
      player->SetPlayerStatus(PokerPlayer::NOTPLAYING);
      player->HideAll(7);
    }
  }
}

void PokerGame::ResetBankrolls() {
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat)
    if (IsOccupied(seat)) thePlayers[seat]->SetBankroll(kStartingBankroll);
}

void PokerGame::ShowPlayers() {
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat)
    if (IsOccupied(seat)) thePlayers[seat]->ShowAll();
}

// Takes ownership of the new hooks and deletes the old ones. Null is ignored, so m_poHooks stays
// usable, and so is the current object, which would otherwise be deleted and then kept.
void PokerGame::SetHooks(PokerTableHooks* hooks) {
  if (!hooks || hooks == m_poHooks) return;
  delete m_poHooks;
  m_poHooks = hooks;
}

// Only the id comes from the caller; the rest is fixed to five-card draw, the type that StartHand
// asserts.
void PokerGame::SetGame(int gameId) {
  nGameId = gameId;
  nGameNumber = DRAW_5_CARD;
  nGameType = DRAWPOKER;
  nHighlowType = 0;
  nSpreadLimit = 1;
}

// ---------------------------------------------------------------------------
// Seats and turn

PokerPlayer* PokerGame::GetPlayer(int seat) const {
  return seat >= 0 && seat < MAX_POKER_PLAYERS ? thePlayers[seat] : nullptr;
}

// Tells only that somebody sits there. A player who is broke or has the status NOTPLAYING still
// counts as occupying the seat, so callers test chips or status separately.
bool PokerGame::IsOccupied(int seat) const {
  const PokerPlayer* player = GetPlayer(seat);
  return player && player->GetPlayerType() != PokerPlayer::EMPTYSEAT;
}

int PokerGame::CountOccupiedSeats() const {
  int n = 0;
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat) n += IsOccupied(seat) ? 1 : 0;
  return n;
}

// Steps through all seats, empty ones included. The second modulo keeps negative input in range:
// -1 gives 0, and with eight seats -3 gives 6. This matters because the dealer can be -1.
int PokerGame::NextSeat(int seat) { return ((seat + 1) % MAX_POKER_PLAYERS + MAX_POKER_PLAYERS) % MAX_POKER_PLAYERS; }

int PokerGame::NextPlayer() { return nCurrentPlayer = NextSeat(nCurrentPlayer); }

void PokerGame::SetDealer(int seat) {
  nDealer = seat;
  UpdateDealOrigin();
}

// The search starts after the present dealer and takes at most one full round, so a lone player
// remains dealer and, if nobody is playing, nDealer keeps its value. It relies on the statuses,
// which DealStep settles first.
void PokerGame::NextDealer() {
  int seat = nDealer;
  for (int i = 0; i < MAX_POKER_PLAYERS; ++i) {
    seat = NextSeat(seat);
    if (IsOccupied(seat) && thePlayers[seat]->GetPlayerStatus() != PokerPlayer::NOTPLAYING) {
      nDealer = seat;
      break;
    }
  }
  UpdateDealOrigin();
}

// Sets the point from which DealCard sends out the cards: the character's anchor if the hooks know
// one, else the dealer's seat, else a fixed point for dealer -1. It must run after each change of
// nDealer or of the layout.
void PokerGame::UpdateDealOrigin() {
  int x = 60, y = -40;
  if (nDealer >= 0 && m_poHooks->GetCharacterAnchor(nDealer, x, y)) {
    nDealX = x;
    nDealY = y;
    return;
  }
  if (nDealer >= 0) {
    nDealX = GetSeatX(nDealer);
    nDealY = GetSeatY(nDealer);
    return;
  }
  nDealX = 60;
  nDealY = -40;
}

void PokerGame::ShowDealerMarker() { m_poHooks->ShowTurnMarker(nDealer); }

// The pot knows players by position, not by seat. Positions number the dealt players without gaps:
// if seats 0, 2 and 5 are dealt in, position 2 is seat 5. Players left out have -1.
int PokerGame::GetSeatOfPotPosition(int position) const {
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat)
    if (thePlayers[seat] && thePlayers[seat]->GetPotPosition() == position) return seat;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

PokerPlayer* PokerGame::GetHumanPlayer() const {
  for (PokerPlayer* player : thePlayers)
    if (player && player->GetPlayerType() == PokerPlayer::HUMAN) return player;
  Assert("false", __FILE__, __LINE__);
  return nullptr;
}

// A null character finds nobody, even if some player's own character is null.
PokerPlayer* PokerGame::FindPlayerOfCharacter(const PokerCharacter* character) const {
  for (PokerPlayer* player : thePlayers)
    if (player && character && player->GetCharacter() == character) return player;
  return nullptr;
}

bool PokerGame::IsWellAhead(const PokerPlayer* player) const {
  if (!player) return false;
  int32_t largest = 0;
  for (PokerPlayer* other : thePlayers)
    if (other && other != player && other->GetPlayerType() != PokerPlayer::EMPTYSEAT && other->GetBankroll() > 0)
      largest = std::max(largest, other->GetBankroll());
  // The lead must exceed a third of the richest opponent's bankroll: against 6000, 8000 is not
  // enough and 8001 is. If no opponent has money, largest stays 0 and any positive bankroll counts
  // as well ahead.
  return player->GetBankroll() - largest > largest / 3;
}

bool PokerGame::IsWellBehind(const PokerPlayer* player) const {
  if (!player) return false;
  // Zero stands for "none found yet"; it cannot clash with a real amount because broke opponents
  // are skipped.
  int32_t smallest = 0;
  for (PokerPlayer* other : thePlayers)
    if (other && other != player && other->GetPlayerType() != PokerPlayer::EMPTYSEAT && other->GetBankroll() > 0)
      smallest = smallest == 0 ? other->GetBankroll() : std::min(smallest, other->GetBankroll());
  // Compares with the poorest opponent who still has money. A player with 3000 is well behind once
  // that opponent has more than 4000. Without such an opponent the left side is zero or less, so
  // the answer is false for a bankroll of zero or more.
  return smallest - player->GetBankroll() > player->GetBankroll() / 3;
}

// Bubble sort by falling bankroll, with -1 for empty seats moved to the end. If seat 0 has 3000,
// seat 1 is empty and seat 2 has 5000, the order begins 2, 0, -1. Equal bankrolls are not swapped,
// so the lower seat stays ahead.
void PokerGame::GetStandings(int16_t order[MAX_POKER_PLAYERS]) const {
  for (int i = 0; i < MAX_POKER_PLAYERS; ++i) order[i] = static_cast<int16_t>(IsOccupied(i) ? i : -1);
  for (int pass = 0; pass < MAX_POKER_PLAYERS; ++pass)
    for (int i = 0; i + 1 < MAX_POKER_PLAYERS; ++i) {
      const int16_t a = order[i];
      const int16_t b = order[i + 1];
      if (b < 0) continue;
      // The test for a < 0 comes first because thePlayers[a] may not be read for an empty entry.
      if (a < 0 || thePlayers[a]->GetBankroll() < thePlayers[b]->GetBankroll()) std::swap(order[i], order[i + 1]);
    }
}

// ---------------------------------------------------------------------------
// Stakes

void PokerGame::SetMultiplier(int nMultiplierIn) {
  if (nMultiplierIn < 1) Assert("nMultiplierIn >= 1", __FILE__, __LINE__);
  if (nMultiplierIn > 4) Assert("nMultiplierIn <= 4", __FILE__, __LINE__);
  // The value is stored even when an assertion has reported it; SetLimits then treats anything
  // outside 2 to 4 as the first level.
  nMultiplier = nMultiplierIn;
  SetLimits();
}

// Also puts the chip unit back to 1, so a different unit has to be set after this call. Multiplier
// 3 reads kStakes[2], an ante of 300.
void PokerGame::SetLimits() {
  SetChipUnit(1);
  const Stakes& stakes = kStakes[nMultiplier >= 2 && nMultiplier <= 4 ? nMultiplier - 1 : 0];
  nAnte = stakes.ante;
  nMinimumBet = stakes.minimum;
  nMaximumBetBeforeDraw = stakes.maximumBefore;
  nMaximumBetAfterDraw = stakes.maximumAfter;
}

void PokerGame::SetChipUnit(int nAmount) {
  if (nAmount < 1) Assert("nAmount>=1", __FILE__, __LINE__);
  nChipUnit = nAmount;
}

// Broke players are left out of the average, so it rises as players drop out even though the money
// on the table is the same. Bankrolls of 9000, 5000 and 0 average 7000, which gives level 2. The
// sum is 64 bits wide so that large bankrolls cannot overflow it.
void PokerGame::AdjustLimits() {
  const int before = nMultiplier;
  int64_t sum = 0;
  int count = 0;
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat)
    if (IsOccupied(seat) && thePlayers[seat]->HasChips()) {
      sum += thePlayers[seat]->GetBankroll();
      ++count;
    }
  const int64_t average = count > 0 ? sum / count : 0;
  int level = 1;
  // The thresholds are exclusive, and the last one passed wins: an average of exactly 8000 stays
  // at level 2.
  if (average > 6000) level = 2;
  if (average > 8000) level = 3;
  if (average > 10000) level = 4;
  // Must come before the message is built, since the parts below read the limits it sets. The
  // level may also fall, but only a rise is announced.
  SetMultiplier(level);
  if (level <= before) return;
  char message[1024];
  std::snprintf(message, sizeof message, "%s", GetString("SID_POKER_LIMITCHANGE_MESSAGE"));
  const struct {
    const char* sid;
    int amount;
  } parts[] = {{"SID_POKER_ANTE_MESSAGE_FORMAT", nAnte},
               {"SID_POKER_MINIMUM_MESSAGE_FORMAT", nMinimumBet},
               {"SID_POKER_MAXIMUMBEFORE_MESSAGE_FORMAT", nMaximumBetBeforeDraw},
               {"SID_POKER_MAXIMUMAFTER_MESSAGE_FORMAT", nMaximumBetAfterDraw}};
  for (const auto& part : parts)
    AppendFormatted(message, sizeof message, part.sid, FormatPokerMoney(part.amount).c_str());
  m_poHooks->ShowMessage(message, GetString("SID_POKER_POKER"));
}

int PokerGame::GetSeatX(int seat) const { return SeatPosition(seat, m_nPlayerCount).x; }
int PokerGame::GetSeatY(int seat) const { return SeatPosition(seat, m_nPlayerCount).y; }
int PokerGame::GetSeatX(int seat, int count) { return SeatPosition(seat, count).x; }
int PokerGame::GetSeatY(int seat, int count) { return SeatPosition(seat, count).y; }

// ---------------------------------------------------------------------------
// The deck and the debugging keys

PokerCard* PokerGame::GetDeckCard(int index) const {
  return index >= 0 && index < GetDeckSize() ? theDeck[static_cast<size_t>(index)] : nullptr;
}

// Reorders the pointers in theDeck, or keeps the present order if shuffle is false. The debug
// settings come last because a configured deck order has to override the shuffle.
void PokerGame::ShuffleForDeal(bool shuffle) {
  MakeDeck();
  if (shuffle)
    for (int i = GetDeckSize() - 1; i > 0; --i)
      std::swap(theDeck[static_cast<size_t>(i)], theDeck[static_cast<size_t>(RandomNumber(i + 1))]);
  m_poHooks->PlaySound(SHUFFLE_SOUND);
  ResetDealCounter();
  ApplyDebugSettings();
}

// Checks the whole list before touching a card, so a rejected list leaves the shuffled deck as it
// was. An accepted one is written into the existing card objects, position by position, rather
// than by moving pointers.
bool PokerGame::LoadDeckOrder(const char* key) {
  const std::string text = m_poHooks->GetSettingString(key).substr(0, 511);
  if (text.empty()) return false;
  // Only a whole deck of distinct cards is taken: a short or repeated list
  // would deal one card twice.
  std::istringstream words(text);
  std::string word;
  int codes = 0;
  while (words >> word) ++codes;
  if (codes != DECK_SIZE || GetDeckSize() != DECK_SIZE) {
    DebugPrintf("%s ignored: %d cards instead of %d\n", key, codes, DECK_SIZE);
    return false;
  }
  uint8_t values[DECK_SIZE];
  std::set<uint8_t> seen;
  for (int i = 0; i < DECK_SIZE; ++i) {
    // Starting from zero makes a code that the parser leaves unset fail the range test below.
    int rank = 0, suit = 0;
    ParseCardCode(text.c_str(), i, rank, suit);
    if (rank < 2 || rank > 14 || suit < 1 || suit > 4) {
      DebugPrintf("%s ignored: card %d is not a card\n", key, i + 1);
      return false;
    }
    // Codes count ranks from 2, cards from 0, so code rank 14 becomes 12. The temporary card packs
    // rank and suit into one byte, which serves both for finding repeats and for the later write.
    const PokerCard card(PokerRank{static_cast<uint8_t>(rank - 2)}, SuitOfNumber(suit));
    values[i] = card.GetSuitAndRank();
    if (!seen.insert(values[i]).second) {
      DebugPrintf("%s ignored: card %d repeats an earlier card\n", key, i + 1);
      return false;
    }
  }
  for (int i = 0; i < DECK_SIZE; ++i) {
    PokerCard* card = theDeck[static_cast<size_t>(i)];
    // Unpacks the byte: the low four bits are the rank, the high four the suit. 0x4C gives rank 12
    // and suit bits 0x40.
    card->SetRank(PokerRank{static_cast<uint8_t>(values[i] & 0x0F)});
    card->SetSuit(PokerSuit{static_cast<uint8_t>(values[i] & 0xF0)});
  }
  return true;
}

void PokerGame::ApplyDebugSettings() {
  LoadDeckOrder("PokerDeck");
  // Starts as the present dealer, so an absent setting changes nothing.
  int dealer = nDealer;
  if (m_poHooks->GetSettingInt("PokerDealer", dealer)) {
    // The dealer is a seat, or -1 for the deal from the table's corner.
    if (dealer < -1 || dealer >= MAX_POKER_PLAYERS) {
      DebugPrintf("PokerDealer=%d ignored: not a seat\n", dealer);
      dealer = nDealer;
    }
  }
  SetDealer(dealer);
  // The dealer may just have changed, so the first player is worked out again: start at the dealer
  // and step to the next seat that is playing. The loop is limited to one round in case there is
  // none.
  SetCurrentPlayer(nDealer);
  for (int i = 0; i < MAX_POKER_PLAYERS; ++i) {
    NextPlayer();
    if (thePlayers[nCurrentPlayer] && thePlayers[nCurrentPlayer]->GetPlayerStatus() != PokerPlayer::NOTPLAYING) break;
  }
  ShowDealerMarker();
  // The order and the dealer are logged under the names of the settings read above. Adding 2 to
  // the rank undoes the subtraction in LoadDeckOrder.
  std::string line = "PokerDeck=";
  for (const PokerCard* card : theDeck) {
    char code[8];
    FormatCardCode(code, card->GetRank().ucRank + 2, NumberOfSuit(card->GetSuit()), false);
    line += code;
    line += ' ';
  }
  DebugPrintf("\nSUMMARY: POKER DECK ORDER:\n%s\nPokerDealer=%d\n\n", line.c_str(), nDealer);
}

// ---------------------------------------------------------------------------
// Clearing

void PokerGame::ClearTable(bool hidePot) {
  for (PokerPlayer* player : thePlayers) {
    if (!player) continue;
    player->HideWinnerMark();
    player->HideHandCategory();
    player->HideAction();
  }
  if (hidePot) {
    HidePot();
    HideHandCount();
  }
  HideAllCards();
  CollectCards();
  m_poHooks->HideDialogs();
  m_poHooks->RedrawAll();
}

void PokerGame::HideAllCards() {
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat)
    if (IsOccupied(seat)) thePlayers[seat]->HideCards(7);
  // Cards of a player who left the table go too.
  for (PokerCard* card : theDeck)
    if (PokerCardPicture* picture = card->GetPicture()) picture->HideCard();
}

// Loses no cards, because theDeck still lists each of them; hands and discard pile hold further
// pointers to the same objects.
void PokerGame::CollectCards() {
  for (PokerPlayer* player : thePlayers)
    if (player) player->ReleaseCards();
  ResetDiscardPile();
}

// Both counters are positions in the pile, so they are reset together with it.
void PokerGame::ResetDiscardPile() {
  discardPile.clear();
  nDiscardPileCounter = 0;
  nShuffledPileSize = 0;
}

// ---------------------------------------------------------------------------
// A hand

void PokerGame::StartHand() {
  // Comes before the deal script, since the ante round uses the limits set here.
  AdjustLimits();
  if (nGameType != DRAWPOKER) Assert("GetGameType() == DRAWPOKER", __FILE__, __LINE__);
  m_poHooks->StartDealScript();
}

// Each path hands the cue on, either directly or through MoveCard, so that a script waiting for it
// is not left hanging. Cards come from the deck until it is used up, then from the shuffled part
// of the discard pile.
void PokerGame::DealCard(PokerPlayer* player, kivScript* cue) {
  if (!player || player->GetPlayerType() == PokerPlayer::EMPTYSEAT) {
    m_poHooks->CueScript(cue);
    return;
  }
  MakeDeck();
  m_poHooks->PlaySound(CARD_SOUND);
  PokerCard* card = nullptr;
  const bool fromDeck = nDealCounter < GetDeckSize();
  if (fromDeck) {
    card = theDeck[static_cast<size_t>(nDealCounter)];
  } else if (nDiscardPileCounter < static_cast<int>(discardPile.size())) {
    card = discardPile[static_cast<size_t>(nDiscardPileCounter)];
  } else {
    // Every player discards before the replacements are dealt, so this
    // never happens in play; nothing is dealt.
    Assert("nDiscardPileCounter < discardPile->Size()", __FILE__, __LINE__);
    m_poHooks->CueScript(cue);
    return;
  }
  std::vector<PokerCard*>& hand = player->GetCards();
  // New cards go to the front, which leaves the first card dealt at the back. PostAction depends
  // on this order.
  hand.insert(hand.begin(), card);
  const int size = static_cast<int>(hand.size());
  if (PokerCardPicture* picture = card->GetPicture()) {
    // The card is put face down at the dealer's point first, so that the move starts from there.
    // The hand already includes it, so the first card lands at the hand's own x and the fifth 80
    // to the right.
    picture->Place(nDealX, nDealY, size + 50);
    picture->ShowBack();
  }
  m_poHooks->MoveCard(card, player->GetCardsX() + 20 * (size - 1), player->GetCardsY(), size + 50, cue);
  if (fromDeck) {
    // The pile is shuffled as soon as the last deck card is out, ready for the next call. Cards
    // discarded later lie beyond nShuffledPileSize; when the shuffled ones are used up, the rest
    // is shuffled in turn. If 6 cards were shuffled and 3 added since, the sixth deal triggers a
    // shuffle of those 3.
    if (++nDealCounter == GetDeckSize()) ShuffleDiscardPile();
  } else if (++nDiscardPileCounter >= nShuffledPileSize) {
    ShuffleDiscardPile();
  }
}

void PokerGame::ShuffleUndealt(std::vector<PokerCard*>& pile, int from) {
  // Fisher-Yates over the cards from `from` on: every order equally likely.
  for (int j = static_cast<int>(pile.size()) - 1; j > from; --j) {
    // The range includes both `from` and j. With 5 cards and from = 2, the first draw picks among
    // indexes 2, 3 and 4, and the cards at 0 and 1 stay put.
    const int r = from + RandomNumber(j - from + 1);
    std::swap(pile[static_cast<size_t>(j)], pile[static_cast<size_t>(r)]);
  }
}

void PokerGame::ShuffleDiscardPile() {
  m_poHooks->PlaySound(SHUFFLE_SOUND);
  // The cards already dealt again from the pile keep their places.
  ShuffleUndealt(discardPile, nDiscardPileCounter);
  nShuffledPileSize = static_cast<int>(discardPile.size());
}

// Seat -1 arranges all hands. Sorting comes before the placing, because each card's position and
// stacking are taken from its index.
void PokerGame::ArrangeHands(int16_t seat, bool sort) {
  for (int s = 0; s < MAX_POKER_PLAYERS; ++s) {
    if ((seat != -1 && s != seat) || !thePlayers[s]) continue;
    PokerPlayer& player = *thePlayers[s];
    if (sort) player.SortHand();
    player.ShowHandCards(false);
    // Each card's stacking follows its place in the hand.
    std::vector<PokerCard*>& cards = player.GetCards();
    for (size_t i = 0; i < cards.size(); ++i)
      if (PokerCardPicture* picture = cards[i]->GetPicture())
        picture->Place(player.GetCardsX() + 20 * static_cast<int>(i), player.GetCardsY(), 50 + static_cast<int>(i));
  }
}

// Packs the bet into the five bytes PostAction expects: four for the amount in the machine's own
// byte order, one for the action. PostAction unpacks them the same way.
void PokerGame::PostBetAction(char kind, int32_t chips, char action) {
  char data[5];
  std::memcpy(data, &chips, 4);
  data[4] = action;
  PostAction(kind, data);
}

// Applies to the current player. Kind 1 is a bet, and data holds amount and action; kind 2 is a
// discard, and the same five bytes are one flag per card. The player's fields are filled before
// the hand script is cued, so they are ready when it resumes.
void PokerGame::PostAction(char kind, const char data[5]) {
  if (!m_poHooks->IsHandScriptRunning()) Assert("roomPoker->script->script", __FILE__, __LINE__);
  PokerPlayer* player = GetPlayer(nCurrentPlayer);
  if (!player) return;
  if (kind == 1) {
    int32_t chips = 0;
    std::memcpy(&chips, data, 4);
    player->lPendingActionChips = chips;
    // The cast to a signed type keeps negative actions negative on platforms where char is
    // unsigned.
    player->ucPendingAction = static_cast<int8_t>(data[4]);
    m_poHooks->CueHandScript();
  } else if (kind == 2) {
    player->nCardsDrawn = 0;
    std::vector<PokerCard*>& cards = player->GetCards();
    // Flag k names the (k + 1)-th card dealt, at the back of the hand list;
    // going from the back to the front keeps the other indexes valid.
    const int dealt = static_cast<int>(cards.size());
    for (int k = 0; k < 5; ++k) {
      const int index = dealt - 1 - k;
      // A negative index means the hand has fewer cards than flags. In a full hand, flags 0 and 4
      // remove index 4 first and then index 0.
      if (!data[k] || index < 0) continue;
      PokerCard* card = cards[static_cast<size_t>(index)];
      if (PokerCardPicture* picture = card->GetPicture()) picture->HideCard();
      // Added at the end, behind any cards of the pile that are already shuffled or dealt again.
      discardPile.push_back(card);
      cards.erase(cards.begin() + index);
      ++player->nCardsDrawn;
    }
    player->PlaceCards(IsHuman(player) || bShowAllHands);
    m_poHooks->CueHandScript();
  }
}

// Takes the ante from the current player, who must exist, and returns what the pot answers: the
// next position to pay or one of its end markers, which DealStep interprets.
int16_t PokerGame::PayAnte() {
  PokerPlayer& player = *thePlayers[nCurrentPlayer];
  const int32_t chips = player.GetBankroll() / nChipUnit;
  // Having exactly the ante also means all-in: with an ante of 200, a bankroll of 200 pays
  // everything by the branch below, as does one of 150. Money short of a whole chip stays with the
  // player.
  if (chips > nAnte) {
    player.SubtractFromBankroll(nAnte * nChipUnit);
    player.ShowBankroll();
    const int16_t next = thePot.PayAnte();
    // Called after the pot has taken the ante, because the text shows the pot's new total.
    ShowPotWithChips(nAnte * nChipUnit);
    return next;
  }
  player.SubtractFromBankroll(chips * nChipUnit);
  player.ShowBankroll();
  player.ShowAction(PokerPlayer::SHOW_ALLIN, 0);
  player.SetPlayerStatus(PokerPlayer::ALLIN);
  const int16_t next = thePot.PayPartialAnte(chips);
  ShowPotWithChips(chips * nChipUnit);
  return next;
}

// Carries out one state and returns the next one, a wait before it, or the end. The usual path is
// 0 to 3, then 4 and 5 in turn for each ante, 6 once per card, and 8, which the default case
// handles. Nothing local survives between calls, so progress is kept in m_oHand and
// nCurrentPlayer.
PokerStep PokerGame::DealStep(int state) {
  PokerHandState& h = m_oHand;
  // Players who are all-in count as in the hand; only NOTPLAYING is excluded.
  auto inHand = [this](int seat) {
    return thePlayers[seat] && thePlayers[seat]->GetPlayerStatus() != PokerPlayer::NOTPLAYING;
  };
  auto firstAfterDealer = [&]() {
    int seat = NextSeat(nDealer);
    for (int i = 0; i < MAX_POKER_PLAYERS && !inHand(seat); ++i) seat = NextSeat(seat);
    return seat;
  };
  PokerStep step;
  switch (state) {
    case 0: {
      ClearTable(true);
      h = PokerHandState();
      for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat) {
        PokerPlayer& player = *thePlayers[seat];
        // The old status is part of the test, so a player once set to NOTPLAYING stays out of
        // later hands until SeatPlayers runs, even if he has chips.
        const bool dealt = player.GetPlayerType() != PokerPlayer::EMPTYSEAT && player.HasChips() &&
                           player.GetPlayerStatus() != PokerPlayer::NOTPLAYING;
        if (dealt) {
          StartDrawSeatHand(seat);
          player.SetPlayerStatus(PokerPlayer::ACTIVE);
          // The counter is read before it is raised, which numbers the dealt players 0, 1, 2 and
          // so on for the pot.
          player.SetPotPosition(h.playersDealt);
          ++h.playersDealt;
          ++h.playersIn;
        } else {
          player.SetPlayerStatus(PokerPlayer::NOTPLAYING);
          player.SetPotPosition(-1);
        }
      }
      // A hand needs two players; with fewer it ends here, before the dealer moves or anyone pays.
      if (h.playersDealt < 2) {
        step.next = 8;
        return step;
      }
      ShowHandCount();
      NextDealer();
      nCurrentPlayer = firstAfterDealer();
      step.next = 1;
      return step;
    }
    case 1:
      ShowDealerMarker();
      ShuffleForDeal(true);
      step.next = 2;
      step.wait = 90;
      return step;
    case 2:
      h.dealRound = 0;
      h.dealSeatCount = 0;
      // The pot must know the number of players before the ante round starts; it matches the
      // positions given out in state 0.
      thePot.Init(static_cast<int16_t>(h.playersDealt));
      ShowPotWithChips(0);
      step.next = 3;
      return step;
    case 3:
      thePot.StartAnteRound(nAnte, static_cast<int16_t>(thePlayers[nCurrentPlayer]->GetPotPosition()));
      step.next = 4;
      return step;
    case 4:
      h.nextPosition = PayAnte();
      PlayChipSound();
      step.next = 5;
      step.wait = 15;
      return step;
    case 5:
      if (h.nextPosition == PokerPot::ENDOFROUND) {
        nCurrentPlayer = firstAfterDealer();
        step.next = 6;
      } else if (h.nextPosition == PokerPot::NOMOREBETTING) {
        // The antes have left no one to bet against. Chips nobody could match go back and the flag
        // is set, but the cards are still dealt.
        nCurrentPlayer = firstAfterDealer();
        h.lastDealtSeat = static_cast<int16_t>(nCurrentPlayer);
        ReturnUncalledChips();
        h.noMoreBetting = true;
        step.next = 6;
      } else {
        // Another player owes an ante: turn the pot's position into a seat and go back to state 4.
        nCurrentPlayer = GetSeatOfPotPosition(h.nextPosition);
        step.next = 4;
      }
      return step;
    case 6: {
      if (!inHand(nCurrentPlayer)) {
        step.next = 0;
        return step;
      }
      // The hand dealt to on the previous call is sorted now, before the next card leaves the
      // dealer.
      ArrangeHands(h.lastDealtSeat, true);
      DealCard(thePlayers[nCurrentPlayer], nullptr);
      h.lastDealtSeat = static_cast<int16_t>(nCurrentPlayer);
      NextPlayer();
      for (int i = 0; i < MAX_POKER_PLAYERS && !inHand(nCurrentPlayer); ++i) NextPlayer();
      // One call deals one card. With 4 players, dealRound goes up after every fourth card and
      // reaches 5 after the twentieth, which leads to state 8.
      if (++h.dealSeatCount >= h.playersDealt) {
        h.dealSeatCount = 0;
        ++h.dealRound;
      }
      // With sound, the cards follow one another a little apart.
      step.next = h.dealRound < 5 ? 6 : 8;
      step.wait = h.dealRound < 5 && m_poHooks->IsSoundOn() ? 8 : 0;
      return step;
    }
    default:
      ArrangeHands(-1, true);
      step.end = true;
      return step;
  }
}

// The pot gives the refund in chips and its owner as a pot position, so both are converted.
// Showing the pot with 0 chips updates the total without adding a pile.
void PokerGame::ReturnUncalledChips() {
  if (thePot.GetRefundChips() <= 0) return;
  PokerPlayer& back = *thePlayers[GetSeatOfPotPosition(thePot.GetRefundPlayer())];
  back.AddToBankroll(thePot.GetRefundChips() * nChipUnit);
  back.ShowBankroll();
  ShowPotWithChips(0);
}

// ---------------------------------------------------------------------------
// Displays

void PokerGame::ShowPot() {
  if (!potText) return;
  potText->SetText(FormatPokerMoney(thePot.GetTotal() * nChipUnit));
  potText->Show();
}

void PokerGame::HidePotText() {
  if (potText) potText->Hide();
}

// Zero chips just refreshes the text. Once MAX_CHIP_PILES are shown, further bets change the total
// but add no pile.
void PokerGame::ShowPotWithChips(int32_t chips) {
  ShowPot();
  if (potPanel) potPanel->Show();
  if (chips > 0 && nChipPiles < MAX_CHIP_PILES) AddChipPile(chips);
}

void PokerGame::HidePot() {
  HidePotText();
  if (potPanel) potPanel->Hide();
  ClearChipPiles();
}

void PokerGame::AddChipPile(int32_t chips) {
  if (nChipPiles >= MAX_CHIP_PILES || chips <= 0) return;
  static constexpr int32_t kBelow[7] = {5, 25, 100, 500, 1000, 5000, 25000};
  // The kind is the index of the first limit above the amount: 300 is below 500 and gives 3. From
  // 25000 on no limit matches and 7 remains, so CHIP_PILE_VIEWS needs eight entries.
  int kind = 7;
  for (int i = 0; i < 7; ++i)
    if (chips < kBelow[i]) {
      kind = i;
      break;
    }
  const int view = CHIP_PILE_VIEWS[kind];
  PokerPicture*& pile = chipPiles[nChipPiles];
  // Pictures are made on first use and kept, as ClearChipPiles merely hides them.
  if (!pile) {
    pile = m_poHooks->MakePicture();
    pile->Hide();
  }
  // A first placement, so that the size measured next belongs to this view and not to the one the
  // picture had before.
  pile->Place(view, 355, 253, nChipPiles + 2);
  // Two draws a side, halved: the piles gather towards the middle.
  const int nx = std::max(1, 438 - pile->GetWidth() - 355 + 1);
  // A pile 40 high leaves 336 - 40 - 253 + 1 = 44 offsets, 0 to 43, and at 43 its lower edge just
  // reaches 336. The minimum of 1 keeps the argument of RandomNumber positive if the pile is
  // larger than the area.
  const int ny = std::max(1, 336 - pile->GetHeight() - 253 + 1);
  const int x1 = RandomNumber(nx);
  const int x2 = RandomNumber(nx);
  const int y1 = RandomNumber(ny);
  const int y2 = RandomNumber(ny);
  pile->Place(view, 355 + (x1 + x2) / 2, 253 + (y1 + y2) / 2, nChipPiles + 2);
  pile->Show();
  ++nChipPiles;
}

void PokerGame::ClearChipPiles() {
  for (int i = 0; i < nChipPiles; ++i)
    if (chipPiles[i]) chipPiles[i]->Hide();
  nChipPiles = 0;
}

const PokerPicture* PokerGame::GetChipPile(int i) const {
  return i >= 0 && i < MAX_CHIP_PILES ? chipPiles[i] : nullptr;
}

// Zero means no limit, so callers test for POKER_WINITALL before comparing. Any other unknown
// option counts as 50 hands.
int PokerGame::HandLimit(int option) { return option == POKER_25HANDS ? 25 : option != POKER_WINITALL ? 50 : 0; }

// Before the first hand nHandCount is 0, but the text says 1.
void PokerGame::ShowHandCount() {
  if (!handCountText) return;
  const int option = m_poHooks->GetWinOption();
  if (option != POKER_WINITALL) {
    const char* format = GetString("SID_POKER_HANDCOUNT_FORMAT");
    // The format holds two numbers; a longer text than the panel's is cut.
    const std::string text = FillNumberFields(format, {std::max(nHandCount, 1), HandLimit(option)});
    handCountText->SetText(text.substr(0, 255));
  } else {
    handCountText->SetText(GetString("SID_POKER_TAKEITALL"));
  }
  handCountText->Show();
  if (potPanel) potPanel->Show();
}

// The panel is shared with the pot, so hiding the count takes the pot's background away too.
void PokerGame::HideHandCount() {
  if (handCountText) handCountText->Hide();
  if (potPanel) potPanel->Hide();
}

void PokerGame::PlayChipSound() { m_poHooks->PlaySound(CHIP_SOUND); }

// ---------------------------------------------------------------------------
// The end of a game

bool PokerGame::IsGameOver(char* text, bool* humanWon) const {
  // Both results get defaults first, so each return leaves them defined; either pointer may be
  // null. The text buffer must hold 256 characters.
  if (text) text[0] = '\0';
  if (humanWon) *humanWon = false;
  auto say = [text](const char* sid) {
    if (text) std::snprintf(text, 256, "%s", GetString(sid));
  };
  const PokerPlayer* human = thePlayers[HUMAN_POSITION];
  const int32_t mine = human ? human->GetBankroll() : 0;
  // Tested first: a broke human loses, whatever the others have.
  if (mine <= 0) {
    say("SID_POKER_GAMEOVER");
    return true;
  }
  int32_t best = 0;
  bool anyWithMoney = false;
  for (int seat = 1; seat < MAX_POKER_PLAYERS; ++seat)
    if (IsOccupied(seat)) {
      best = std::max(best, thePlayers[seat]->GetBankroll());
      anyWithMoney = anyWithMoney || thePlayers[seat]->GetBankroll() > 0;
    }
  if (!anyWithMoney) {
    say("SID_POKER_YOUWIN");
    if (humanWon) *humanWon = true;
    return true;
  }
  const int option = m_poHooks->GetWinOption();
  if (option != POKER_WINITALL && nHandCount >= HandLimit(option)) {
    // When the hand limit is reached, a tie with the richest opponent counts as a win for the
    // human.
    const bool won = best <= mine;
    say(won ? "SID_POKER_YOUWIN" : "SID_GENERIC_GAMEOVER");
    if (humanWon) *humanWon = won;
    return true;
  }
  return false;
}

// Unlike IsGameOver, which changes nothing in the game, this also records the result, so a second
// call on the same finished game records it again.
bool PokerGame::CheckGameOver() {
  bool won = false;
  const bool over = IsGameOver(nullptr, &won);
  if (over) RecordGameResult(won);
  return over;
}

void PokerGame::RecordGameResult(bool humanWon) {
  const PokerPlayer* human = thePlayers[HUMAN_POSITION];
  // The amount is the gain over the starting bankroll, and negative after a loss.
  m_poHooks->RecordGameResult(humanWon, (human ? human->GetBankroll() : 0) - kStartingBankroll);
}

void PokerGame::CommentOnGameEnd(kivScript* cue) {
  // The strict comparison makes the lowest seat the leader on a tie.
  int leader = -1;
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat)
    if (IsOccupied(seat) && (leader < 0 || thePlayers[seat]->GetBankroll() > thePlayers[leader]->GetBankroll()))
      leader = seat;
  if (leader < 0) {
    m_poHooks->CueScript(cue);
    return;
  }
  const int32_t top = thePlayers[leader]->GetBankroll();
  // The margin grows with the table: with 4 occupied seats it is 1200, so against a top of 9000 a
  // player with 7900 makes it close, and one with 7800 does not.
  bool close = false;
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat)
    if (seat != leader && IsOccupied(seat) && thePlayers[seat]->GetBankroll() != top &&
        thePlayers[seat]->GetBankroll() > top - 300 * CountOccupiedSeats())
      close = true;
  if (leader != HUMAN_POSITION) {
    thePlayers[leader]->GetCharacter()->CommentGameWon(cue, close);
    return;
  }
  // The human has won, so an opponent speaks: start at a random seat and walk on to the first
  // occupied one that is not the human's. The check is repeated afterwards because the walk may
  // end without finding anyone.
  int seat = RandomNumber(MAX_POKER_PLAYERS);
  for (int i = 0; i < MAX_POKER_PLAYERS && (seat == HUMAN_POSITION || !IsOccupied(seat)); ++i) seat = NextSeat(seat);
  if (seat == HUMAN_POSITION || !IsOccupied(seat)) {
    m_poHooks->CueScript(cue);
    return;
  }
  thePlayers[seat]->GetCharacter()->CommentUserWonGame(cue, close);
}

// Kind 0 rewards the category of a hand, kind 1 a won game. Any other kind, or a hand below two
// pair, leaves the trigger at 0 and gives nothing.
void PokerGame::AwardReward(int kind, int seat, const PokerHandValue& value) {
  if (!m_poHooks->CanGiveRewards()) return;
  if (seat != HUMAN_POSITION) {
    Assert("p == HUMAN_POSITION", __FILE__, __LINE__);
    return;
  }
  // The hand categories that earn a reward, from two pair up.
  static constexpr struct {
    PokerHandCategory category;
    int trigger;
  } kHandRewards[] = {{TwoPair, 157},  {ThreeOfAKind, 158}, {Straight, 159},     {Flush, 160},
                      {FullHouse, 161}, {FourOfAKind, 162}, {StraightFlush, 163}};
  int trigger = 0;
  if (kind == 0) {
    for (const auto& row : kHandRewards)
      if (value.GetCategory() == row.category) trigger = row.trigger;
    // Comes after the table so that a royal flush replaces whatever trigger its category has set.
    if (value.IsRoyalFlush()) trigger = 164;
  } else if (kind == 1) {
    trigger = POKER_REWARD_GAME_WON;
  }
  if (trigger) m_poHooks->GiveReward(seat, trigger);
}
