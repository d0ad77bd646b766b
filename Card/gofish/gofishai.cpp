/*
 * Decides for the computer players whom to ask for which rank, which fish to take and which remark
 * suits the moment. The memory holds one number per player and rank: a positive one is the turn in
 * which the player asked for that rank, 0 means nothing is known, and a negative one starts at -1
 * when the player was asked for it or the rank was forgotten, then sinks with AgeMemory. ChooseAsk
 * weighs these numbers and leaves its choice in the game state, where Chat later finds the asked
 * player.
 */
#include "Card/gofish/gofishai.h"

#include "Card/gofish/gofishtable.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

void GoFishAI::Forget() {
  for (auto& player : m_aMemory)
    for (int32_t& entry : player) entry = 0;
}

void GoFishAI::RememberAsk(int asked, int asker, int rank) {
  if (rank < TWO || rank > ACEHIGH) return;
  // Whether the cards were handed over or there were none, the asked player now holds none of that
  // rank. A negative seat means nobody was asked.
  if (asked >= 0) SetMemory(asked, rank, -1);
  SetMemory(asker, rank, m_rState.GetTurnCount());
}

// Only negative entries age, so -1 becomes -2 and then -3, while turn numbers and unknown entries
// stay put. The mask keeps the index within 0 to 3.
void GoFishAI::AgeMemory(int p) {
  for (int32_t& entry : m_aMemory[p & 3])
    if (entry < 0) entry -= 1;
}

void GoFishAI::ForgetRank(int rank) {
  if (!ASSERT_HELD(rank >= TWO && rank <= ACEHIGH)) return;
  for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p) SetMemory(p, rank, -1);
}

// Scores each pair of a held rank and a player with cards. A remembered ask scores 6, a rank this
// player has asked for before scores 5 above skill 1, an unknown one 4, and one denied some time
// ago 3.
void GoFishAI::ChooseAsk() {
  GoFishState& state = m_rState;
  const int me = state.GetCurrentPlayer();
  const int handSize = state.GetPlayerHandSize(me);
  ASSERT(!state.IsCurrentPlayerHuman() && handSize > 0);
  const int depth = MemoryDepth(state.GetSkill());
  const int turn = state.GetTurnCount();

  int list[GOFISH_NUM_PLAYERS];
  int n = 0;
  for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p)
    if (p != me && state.GetPlayerHandSize(p) > 0) list[n++] = p;
  if (n == 0 || handSize == 0) return;  // nobody to ask: no ask starts
  int candidates[GOFISH_NUM_PLAYERS];
  const int r = state.RandomNumber(n);
  for (int j = 0; j < n; ++j) candidates[j] = list[(r + j) % n];

  const int start = state.RandomNumber(handSize);
  int best = 0, bestIndex = -1, bestPlayer = -1, largest = -1;
  int previousRank = -1;
  for (int k = 0; k < handSize; ++k) {
    const int index = (start + k) % handSize;
    const int rank = GetRank(state.GetHandCard(me, index));
    // Equal ranks lying side by side in the hand are weighed once.
    const bool sameAsBefore = rank == previousRank;
    previousRank = rank;
    if (sameAsBefore) continue;
    const int mine = GetMemory(me, rank);
    for (int j = 0; j < n; ++j) {
      const int c = candidates[j];
      const int m = GetMemory(c, rank);
      int value = 0;
      // An ask made in turn 10 with a depth of 3 still counts in turn 12, as 13 > 12, but no
      // longer in turn 13.
      if (m > 0 && m + depth > turn) {
        value = 6;
      } else if (state.GetSkill() != 1 && best < 6 && mine > 0 && (m == 0 || m < -1)) {
        // Among the pairs worth 5 the largest figure wins: the hand size if nothing is known,
        // otherwise the number of agings, so an entry of -4 gives 3.
        const int v = m == 0 ? state.GetPlayerHandSize(c) : -m - 1;
        if (v >= largest) {
          largest = v;
          value = 5;
        }
      } else if (best < 5 && m == 0) {
        value = 4;
      } else if (best < 4 && m < -1) {
        value = 3;
      }
      // Ties go to the later pair; the random starting points of both loops keep this from
      // favouring a fixed seat or card.
      if (value >= best) {
        best = value;
        bestIndex = index;
        bestPlayer = c;
      }
    }
  }
  // No pair scored, for instance because every entry is -1. A random player is asked for the card
  // the loop looked at last: with 5 cards and start 2, that is index 1.
  if (best == 0) {
    bestPlayer = candidates[state.RandomNumber(n)];
    bestIndex = (start + handSize - 1) % handSize;
  }
  state.SetChosenCardIndex(bestIndex);
  state.SetAskedPlayer(bestPlayer);
  const int rank = GetRank(state.GetHandCard(me, bestIndex));
  DebugPrintf("*** MoveValue = %d: Pick Rank %d (index %d) from player %d.  publicCards = %d\n", best, rank,
              bestIndex, bestPlayer, GetMemory(bestPlayer, rank));
}

// Looks at fish 0 to 3 from a random start and stops at one swimming strictly between x 200 and
// 350, otherwise keeping the last swimming one. Fish 4 comes next, then any fish not hidden; -1
// means all are hidden.
int GoFishAI::ChooseFish(const GoFishTable& table) {
  int a = m_rState.RandomNumber(4);
  int found = -1;
  for (int k = 0; k < 4; ++k) {
    a = a + 1 == 4 ? 0 : a + 1;
    if (!table.IsFishSwimming(a)) continue;
    found = a;
    const int x = table.GetFishX(a);
    if (x > 200 && x < 350) break;
  }
  if (found < 0 && table.IsFishSwimming(4)) found = 4;
  for (int k = 1; found < 0 && k <= GOFISH_FISH_COUNT; ++k) {
    const int fish = (a + k) % GOFISH_FISH_COUNT;
    if (!table.IsFishHidden(fish)) found = fish;
  }
  return found;
}

GoFishChat GoFishAI::Chat(int situation, int count) {
  GoFishState& state = m_rState;
  GoFishChat chat;
  CardRemark& r = chat.remark;
  const int asker = state.GetCurrentPlayer();
  const int asked = state.GetAskedPlayer();
  r.seat = asker;
  switch (situation) {
    case GOFISH_CHAT_ASK:
      if (state.CanPlayerSpeak(asker) && asked >= 0)
        r.situation = state.IsPlayerHuman(asked) ? 1068 : state.Hooks().GetCharacterSituation(asked, 9);
      break;
    case GOFISH_CHAT_RANK:
      if (state.CanPlayerSpeak(asker)) {
        const int rank = state.GetAskedRank();
        // Both kinds of ace share one line; the other ranks are counted up from 4058.
        r.situation = rank == ACELOW || rank == ACEHIGH ? 4072 : 4058 + rank;
      }
      break;
    case GOFISH_CHAT_GO_FISH:
      r.seat = asked;
      if (asked >= 0 && state.CanPlayerSpeak(asked)) r.situation = state.HasStockCards() ? 4077 : 4078;
      break;
    case GOFISH_CHAT_HAND_OVER:
      r.seat = asked;
      // The line depends on the number of cards handed over: a count of 2 gives 4075.
      if (asked >= 0 && state.IsPlayerComputer(asked)) r.situation = 4073 + count;
      break;
    case GOFISH_CHAT_LUCKY:
      if (state.IsPlayerHuman(asker)) {
        // A person's luck is remarked on by a random computer player, as the person has no line
        // here.
        r.seat = RandomComputerSeat();
        r.alternativeSituation = 1064;
        r.alternativeChance = 1.0;
      } else {
        r.situation = 4073;
      }
      break;
    case GOFISH_CHAT_BOOK:
      // A book that ends the game gets no remark of its own; the end of the game has its own case.
      if (state.IsGameOver()) break;
      r.alternativeChance = 0.5;
      r.importance = 0.5;
      if (state.IsSoleLeader(asker)) {
        if (state.IsPlayerHuman(asker)) {
          r.seat = RandomComputerSeat();
          r.alternativeSituation = 1150;
        } else {
          r.alternativeSituation = 1069;
        }
      } else if (state.IsSoleLast(asker)) {
        if (state.IsPlayerHuman(asker)) {
          r.seat = RandomComputerSeat();
          r.alternativeSituation = 1151;
        } else {
          r.alternativeSituation = 1070;
        }
      }
      break;
    case GOFISH_CHAT_GAME_OVER:
      r.alternativeChance = 1.0;
      r.importance = 1.0;
      // With computers alone nobody's win is a person's.
      if (state.IsPlayerHuman(0) && state.DidHumanWin(false)) {
        r.seat = RandomComputerSeat();
        r.alternativeSituation = 1167;
      } else {
        r.seat = state.GetWinner(false);
        // Without a winning seat no situation is set here.
        if (r.seat >= 0) r.alternativeSituation = state.IsTie() ? 1126 : 1091;
      }
      break;
    default:
      break;
  }
  chat.speak = r.situation >= 0 || r.alternativeSituation >= 0;
  return chat;
}
