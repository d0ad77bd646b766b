#include "Card/poker/pkrgame.h"

#include <algorithm>

#include "kivlib/platform/osutil.h"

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
constexpr int kSeatRotation[7] = {1, 2, 2, 3, 4, 4, 5};
constexpr SeatPoint kNoSeat = {119, 105};

// Ante, minimum bet, maximum before and after the draw, by stakes level. The
// maximum before the draw at level 4 stays at the minimum bet; the bet
// sizing keeps its amounts inside whatever range it is given.
struct Stakes {
  int ante, minimum, maximumBefore, maximumAfter;
};
constexpr Stakes kStakes[4] = {
    {100, 50, 500, 1000}, {200, 100, 1000, 2000}, {300, 200, 2000, 4000}, {500, 500, 500, 10000}};

SeatPoint SeatPosition(int seat, int count) {
  if (seat < 0 || seat >= MAX_POKER_PLAYERS) return kNoSeat;
  const int n = std::clamp(count, 2, MAX_POKER_PLAYERS);
  return kSeatLayout[n - 2][(seat + kSeatRotation[n - 2]) % n];
}

}  // namespace

PokerGame::PokerGame() : m_poHooks(new PokerTableHooks) { SetLimits(); }

PokerGame::~PokerGame() {
  for (PokerPlayer*& player : thePlayers) {
    delete player;
    player = nullptr;
  }
  delete m_poHooks;
  if (pokerGame == this) pokerGame = nullptr;
}

void PokerGame::SetUpTable() {
  pokerGame = this;
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat) {
    delete thePlayers[seat];
    auto* player = new PokerPlayer;
    thePlayers[seat] = player;
    player->SetSeatNumber(seat);
    player->Setup();
    player->SetPlayerType(seat == HUMAN_POSITION ? PokerPlayer::HUMAN : PokerPlayer::EMPTYSEAT);
    player->SetPlayerStatus(seat == HUMAN_POSITION ? PokerPlayer::ACTIVE : PokerPlayer::NOTPLAYING);
  }
}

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

void PokerGame::SetHooks(PokerTableHooks* hooks) {
  if (!hooks || hooks == m_poHooks) return;
  delete m_poHooks;
  m_poHooks = hooks;
}

PokerPlayer* PokerGame::GetPlayer(int seat) const {
  return seat >= 0 && seat < MAX_POKER_PLAYERS ? thePlayers[seat] : nullptr;
}

int PokerGame::GetSeatOfPotPosition(int position) const {
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat)
    if (thePlayers[seat] && thePlayers[seat]->GetPotPosition() == position) return seat;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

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
  return player->GetBankroll() - largest > largest / 3;
}

bool PokerGame::IsWellBehind(const PokerPlayer* player) const {
  if (!player) return false;
  int32_t smallest = 0;
  for (PokerPlayer* other : thePlayers)
    if (other && other != player && other->GetPlayerType() != PokerPlayer::EMPTYSEAT && other->GetBankroll() > 0)
      smallest = smallest == 0 ? other->GetBankroll() : std::min(smallest, other->GetBankroll());
  return smallest - player->GetBankroll() > player->GetBankroll() / 3;
}

void PokerGame::SetMultiplier(int nMultiplierIn) {
  if (nMultiplierIn < 1) Assert("nMultiplierIn >= 1", __FILE__, __LINE__);
  if (nMultiplierIn > 4) Assert("nMultiplierIn <= 4", __FILE__, __LINE__);
  nMultiplier = nMultiplierIn;
  SetLimits();
}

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

int PokerGame::GetSeatX(int seat) const { return SeatPosition(seat, m_nPlayerCount).x; }
int PokerGame::GetSeatY(int seat) const { return SeatPosition(seat, m_nPlayerCount).y; }
