/*
 * Plays the rules of War and picks the computer's remarks. A pile is an array filled from index 0
 * without gaps, and its length is found by counting to the first empty slot; a hand is played from
 * index 0 and won cards join at its end. PlayCard turns one card for the seat to play, and once
 * both table piles are level it compares the ranks, then collects the cards or lays a war. EndStep
 * then tests for the end of the game. ChooseChatLine reads the state as the move left it.
 */
#include "Card/war/warstate.h"

#include <cstdlib>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

WarState::WarState(WarHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {}

void WarState::Init() {
  live.dealCount = 0;
  NewDeal();
}

void WarState::NewDeal() {
  ++live.dealCount;
  live.battleCount = 0;
  // The result has to be reset before EndStep, because CheckGameOver leaves a decided result
  // alone.
  live.result = WAR_IN_PLAY;
  live.gameOverChatDone = live.winAnimationDone = live.computerReady = 0;
  m_rHooks.ClearRewardsBlocked();
  for (WarSeatState& seat : live.seats) seat = WarSeatState();

  LogicalDeck deck;
  deck.Build(DECK_STANDARD);
  deck.Shuffle(true, &m_rRandom);
  // Cards go out in turn, South first, so each seat gets WAR_PILE_SIZE / 2. AddPlayerCard appends,
  // which is why the seats are reset before this.
  for (int i = 0; i < WAR_PILE_SIZE; ++i) AddPlayerCard(i % 2 == 0 ? WAR_SOUTH : WAR_NORTH, WAR_PILE_HAND, deck.DealCard());

  live.lastMargin = live.warCount = 0;
  live.aceCaptured = 0;
  // Brings battleCount to 1, the value IsUntouched takes for a game with no finished battle.
  EndStep();
}

// --- Piles --------------------------------------------------------------------

CardCode* WarState::Pile(int seat, int pileType) {
  return const_cast<CardCode*>(static_cast<const WarState*>(this)->Pile(seat, pileType));
}

const CardCode* WarState::Pile(int seat, int pileType) const {
  // Callers treat the null as an empty pile: CountCards gives 0 and GetPlayerCard gives
  // EMPTY_CARD.
  if (seat < 0 || seat > 1 || pileType < WAR_PILE_HAND || pileType > WAR_PILE_WAR) {
    Assert("seat >= 0 && seat < 2 && type >= 0 && type < 3", __FILE__, __LINE__);
    return nullptr;
  }
  const WarSeatState& s = live.seats[seat];
  return pileType == WAR_PILE_HAND ? s.hand : pileType == WAR_PILE_TABLE ? s.table : s.war;
}

// The turn is not stored but follows from the table piles. At 0 and 0 North plays, at 0 and 1
// South answers, and after a tie at 1 and 1 North leads again. The war piles play no part.
int WarState::GetPlayerToPlay() const {
  return CountCards(WAR_SOUTH, WAR_PILE_TABLE) >= CountCards(WAR_NORTH, WAR_PILE_TABLE) ? WAR_NORTH : WAR_SOUTH;
}

int WarState::CountCards(int seat, int pileType) const {
  const CardCode* pile = Pile(seat, pileType);
  if (!pile) return 0;
  int n = 0;
  while (n < WAR_PILE_SIZE && pile[n] != EMPTY_CARD) ++n;
  // A card behind a gap raises the assertion but is not counted.
  for (int i = n; i < WAR_PILE_SIZE; ++i)
    if (pile[i] != EMPTY_CARD) {
      Assert("GetPlayerCard(p, type, i) == EMPTY_CARD", __FILE__, __LINE__);
      break;
    }
  return n;
}

CardCode WarState::GetPlayerCard(int seat, int pileType, int index) const {
  const CardCode* pile = Pile(seat, pileType);
  if (!pile || index < 0 || index >= WAR_PILE_SIZE) return EMPTY_CARD;
  return pile[index];
}

void WarState::AddPlayerCard(int seat, int pileType, CardCode card) {
  CardCode* pile = Pile(seat, pileType);
  if (!pile) return;
  const int n = CountCards(seat, pileType);
  if (n >= WAR_PILE_SIZE) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  pile[n] = card;
}

CardCode WarState::TakeTopCard(int seat) {
  CardCode* hand = Pile(seat, WAR_PILE_HAND);
  const CardCode c = hand ? hand[0] : EMPTY_CARD;
  if (c == EMPTY_CARD) {
    Assert("c != EMPTY_CARD", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  // Moves the remaining cards up one place, which keeps the pile free of gaps and the next card at
  // index 0.
  for (int i = 0; i + 1 < WAR_PILE_SIZE; ++i) hand[i] = hand[i + 1];
  hand[WAR_PILE_SIZE - 1] = EMPTY_CARD;
  return c;
}

CardCode WarState::GetLastCard(int seat, int pileType) const {
  const int n = CountCards(seat, pileType);
  if (n == 0) {
    Assert("false", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  return Pile(seat, pileType)[n - 1];
}

// --- Play ---------------------------------------------------------------------

int WarState::PlayCard(int& winner, bool& closeCall, CardCode& card, CardCode (&warCards)[2][WAR_CARDS_PER_WAR]) {
  // The outputs are cleared first, so a refused call returns -1 with no winner and no cards.
  winner = -1;
  closeCall = false;
  card = EMPTY_CARD;
  for (auto& seatCards : warCards)
    for (CardCode& c : seatCards) c = EMPTY_CARD;

  const int s = GetPlayerToPlay();
  // A click after the game has ended (both seats human) must not take a card
  // from an empty hand.
  if (IsGameOver() || CountCards(s, WAR_PILE_HAND) == 0) return -1;
  card = TakeTopCard(s);
  AddPlayerCard(s, WAR_PILE_TABLE, card);
  // One card is still unanswered, so the end of the game is not tested yet: a seat that has just
  // turned its last card may still win the battle.
  if (CountCards(WAR_SOUTH, WAR_PILE_TABLE) != CountCards(WAR_NORTH, WAR_PILE_TABLE)) return s;

  const int a = GetRank(GetLastCard(WAR_SOUTH, WAR_PILE_TABLE));
  const int b = GetRank(GetLastCard(WAR_NORTH, WAR_PILE_TABLE));
  // Has to be read before Collect empties the war piles.
  const bool warPending = CountCards(WAR_SOUTH, WAR_PILE_WAR) > 0 || CountCards(WAR_NORTH, WAR_PILE_WAR) > 0;
  // Ranks 9 and 7 make a close call, while 6 and 5 make one only when a war is pending.
  closeCall = a != b && std::abs(a - b) <= 2 && (a > 7 || b > 7 || warPending);
  if (a != b) {
    const int w = a > b ? WAR_SOUTH : WAR_NORTH;
    // Counted before EndStep, whose end-of-game test compares warsWon with the wars needed.
    if (warPending) ++live.seats[w].warsWon;
    Collect(w);
    winner = w;
    live.lastMargin = std::abs(a - b);
  } else {
    // A hand emptied by the tie ends the game; the tied cards stay.
    CheckGameOver();
    // Leaves before any face-down cards are laid, so this tie raises neither warCount nor
    // battleCount.
    if (IsGameOver()) return s;
    // Each seat keeps at least one card for the battle that decides.
    for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat)
      for (int k = 0; k < WAR_CARDS_PER_WAR; ++k)
        if (CountCards(seat, WAR_PILE_HAND) > 1) {
          // A hand of two lays one card and keeps one. Slots fill from k = 0, so an empty
          // warCards[seat][0] means the seat laid nothing, which the table relies on.
          const CardCode c = TakeTopCard(seat);
          AddPlayerCard(seat, WAR_PILE_WAR, c);
          warCards[seat][k] = c;
        }
    // Counts the ties in a row; the reward reckoning or a new deal sets it back to 0.
    ++live.warCount;
  }
  // Comes after Collect, so a winner who played a last card is judged with the won cards in hand.
  EndStep();
  return s;
}

// Index by index, not in the order laid: South's table[0], war[0], table[1],
// war[1], ..., then North's.
void WarState::Collect(int winner) {
  live.aceCaptured = 0;
  for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat) {
    WarSeatState& from = live.seats[seat];
    for (int j = 0; j < WAR_PILE_SIZE; ++j) {
      if (from.table[j] != EMPTY_CARD) AddPlayerCard(winner, WAR_PILE_HAND, from.table[j]);
      if (from.war[j] != EMPTY_CARD) {
        // Only the loser's face-down cards count; an ace turned up on the table does not.
        if (seat != winner && GetRank(from.war[j]) == ACEHIGH) live.aceCaptured = 1;
        AddPlayerCard(winner, WAR_PILE_HAND, from.war[j]);
      }
    }
  }
  // The piles are cleared once all their cards are copied, which also brings the table counts
  // level and gives North the lead.
  for (WarSeatState& seat : live.seats) {
    ClearCards(seat.table, WAR_PILE_SIZE);
    ClearCards(seat.war, WAR_PILE_SIZE);
  }
}

void WarState::EndStep() {
  CheckGameOver();
  ++live.battleCount;
}

// The first decided result stands. Two empty hands are tested first, or they would pass as a South
// win. With 6 wars needed, South at 4 and North at 6, and cards in both hands, the first two tests
// fail, the third does not return, and North wins. With 0 wars needed, only an empty hand decides.
void WarState::CheckGameOver() {
  if (live.result != WAR_IN_PLAY) return;
  const int s = CountCards(WAR_SOUTH, WAR_PILE_HAND);
  const int n = CountCards(WAR_NORTH, WAR_PILE_HAND);
  const int w = GetWarsToWin();
  if (s == 0 && n == 0)
    live.result = WAR_TIE;
  else if (n == 0 || (w > 0 && live.seats[WAR_SOUTH].warsWon >= w))
    live.result = WAR_SOUTH_WON;
  else if (s > 0 && (w == 0 || live.seats[WAR_NORTH].warsWon < w))
    return;
  else
    live.result = WAR_NORTH_WON;
}

int WarState::GetWinner() const {
  return live.result == WAR_SOUTH_WON ? WAR_SOUTH : live.result == WAR_NORTH_WON ? WAR_NORTH : -1;
}

bool WarState::IsWinnerHuman() {
  return (live.result == WAR_SOUTH_WON && m_rHooks.IsPlayerHuman(WAR_SOUTH)) ||
         (live.result == WAR_NORTH_WON && m_rHooks.IsPlayerHuman(WAR_NORTH));
}

bool WarState::IsUntouched() {
  // The deal leaves battleCount at 1 and the first finished battle makes it 2.
  if (live.battleCount > 1) return false;
  // Within the first battle a person's short hand shows a card was played; a card from the
  // computer alone leaves the game untouched.
  for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat)
    if (m_rHooks.IsPlayerHuman(seat) && CountCards(seat, WAR_PILE_HAND) < WAR_PILE_SIZE / 2) return false;
  return true;
}

// --- Options --------------------------------------------------------------------

bool WarState::IsHelicopterOn() { return m_rHooks.GetSettings().helicopterOn != 0; }

void WarState::SetHelicopterOn(bool on) {
  // The change goes into the record GetSettings returns and must be stored before another
  // GetSettings call, which may load the record afresh.
  m_rHooks.GetSettings().helicopterOn = on ? 1 : 0;
  m_rHooks.StoreSettings();
}

// A count the options do not offer (a damaged block) plays as the default:
// a negative one would otherwise end every game at its first battle.
int WarState::GetWarsToWin() {
  // Read again at each end-of-game test, so a changed option takes effect in the game under way.
  const int wars = m_rHooks.GetSettings().warsToWin;
  return IsWarsToWinChoice(wars) ? wars : WarSettings().warsToWin;
}

void WarState::SetWarsToWin(int wars) {
  m_rHooks.GetSettings().warsToWin = wars;
  m_rHooks.StoreSettings();
}

// --- The computer's lines --------------------------------------------------------

bool WarAI::ChooseChatLine(int kind, CardRemark& request, bool warOnTable, int battleWinner, bool warDecided,
                           bool closeCall) {
  WarHooks& hooks = m_rState.Hooks();
  request = CardRemark();
  request.seat = WAR_NORTH;
  request.alternativeChance = 0.5;
  request.importance = 1.0;
  // The remarks belong to North, so nothing is said unless the computer sits there.
  if (!hooks.IsPlayerAI(WAR_NORTH)) return false;
  const bool northWon = battleWinner == WAR_NORTH;
  switch (kind) {
    case CHAT_GAME_OVER:
      request.alternativeSituation = m_rState.live.result == WAR_TIE ? 1126 : m_rState.IsWinnerHuman() ? 1167 : 1091;
      break;
    // A tie with no war on the table takes 4150; with one already there, a random draw picks
    // between the two.
    case CHAT_TIE: request.situation = warOnTable && m_rRandom.Range(2) != 0 ? 4149 : 4150; break;
    case CHAT_BATTLE_WON:
      if (warDecided) {
        request.situation = northWon ? 4148 : 4151;
        request.alternativeSituation = northWon ? 1063 : 1046;
        request.alternativeChance = 0.1;
      } else if (closeCall) {
        request.importance = 0.5;
        const int south = m_rState.CountCards(WAR_SOUTH, WAR_PILE_HAND);
        const int north = m_rState.CountCards(WAR_NORTH, WAR_PILE_HAND);
        // Both rare remarks need a draw of 0, a North win and a hand above 35 cards. The hands are
        // counted after the battle's cards were collected.
        if (m_rRandom.Range(10) == 0 && northWon && north > 35) {
          request.situation = m_rRandom.Range(2) != 0 ? 1069 : 1151;
          request.alternativeSituation = 1069;
        }
        if (m_rRandom.Range(10) == 0 && northWon && south > 35) {
          request.situation = m_rRandom.Range(2) != 0 ? 1150 : 1070;
          request.alternativeSituation = 1070;
        }
        // With neither rare remark chosen, the winner decides the alternative and the main
        // situation stays at -1.
        if (request.situation == -1) request.alternativeSituation = northWon ? 1063 : 1046;
      }
      break;
    default: break;
  }
  // A plain battle, neither ending a war nor close, sets neither situation and so gives false.
  return request.situation != -1 || request.alternativeSituation != -1;
}
