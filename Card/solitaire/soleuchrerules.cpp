/*
 * Settles Euchre tricks and hand scores from card faces alone, keeping no state between calls. The
 * rules rest on the effective suit, which moves the left bower into trump, so following, answering
 * and winning compare that suit and not the printed one. A trick is decided first by trump, then
 * by rank within one suit, then by who led.
 */
#include "Card/solitaire/soleuchrerules.h"

namespace sol {

namespace {

constexpr int kAceLow = 1;
constexpr int kAceHigh = 14;
constexpr int kRightBowerRank = 20;
constexpr int kLeftBowerRank = 19;
constexpr int kTricks = 5;

}  // namespace

// Suits pair as 0-1 and 2-3, so flipping the lowest bit gives the partner. An unnamed trump of -1
// would give -2, hence the trump >= 0 test in IsLeftBower.
int EuchreSameColourSuit(int trump) { return trump ^ 1; }

bool IsRightBower(const SolCardFace& card, int trump) { return card.rank == EUCHRE_JACK && card.oldSuit == trump; }

bool IsLeftBower(const SolCardFace& card, int trump) {
  return trump >= 0 && card.rank == EUCHRE_JACK && card.oldSuit == EuchreSameColourSuit(trump);
}

int EuchreEffectiveSuit(const SolCardFace& card, int trump) { return IsLeftBower(card, trump) ? trump : card.oldSuit; }

bool IsEuchreTrump(const SolCardFace& card, int trump) { return trump >= 0 && EuchreEffectiveSuit(card, trump) == trump; }

int EuchreTrickRank(const SolCardFace& card, int trump) {
  if (IsRightBower(card, trump)) return kRightBowerRank;
  if (IsLeftBower(card, trump)) return kLeftBowerRank;
  return card.rank == kAceLow ? kAceHigh : card.rank;
}

bool EuchreMayPlay(const SolCardFace& card, const std::vector<SolCardFace>& held, int ledSuit, int trump) {
  if (ledSuit < 0) return true;
  if (EuchreEffectiveSuit(card, trump) == ledSuit) return true;
  // If `held` includes the card itself it cannot block the play, having just failed to match the
  // led suit.
  for (const SolCardFace& other : held)
    if (EuchreEffectiveSuit(other, trump) == ledSuit) return false;
  return true;
}

bool PlayerTakesTrick(const SolCardFace& player, const SolCardFace& north, int trump, bool playerLeads) {
  const bool playerTrumps = IsEuchreTrump(player, trump);
  const bool northTrumps = IsEuchreTrump(north, trump);
  if (playerTrumps != northTrumps) return playerTrumps;
  // With trump 0, the jack of suit 1 counts 19 here and beats the ace of suit 0 at 14.
  if (EuchreEffectiveSuit(player, trump) == EuchreEffectiveSuit(north, trump))
    return EuchreTrickRank(player, trump) > EuchreTrickRank(north, trump);
  return playerLeads;
}

bool NorthAnswers(const SolCardFace& north, const SolCardFace& led, int trump) {
  return IsEuchreTrump(north, trump) || EuchreEffectiveSuit(north, trump) == EuchreEffectiveSuit(led, trump);
}

EuchreHandPoints ScoreEuchreHand(int tricksWon, bool doubleStakes) {
  EuchreHandPoints points;
  // Doubled stakes need all five tricks: four give North 2 points here, but give the player 1 at
  // single stakes.
  if (doubleStakes) {
    if (tricksWon >= kTricks)
      points.you = 4;
    else
      points.north = 2;
  } else if (tricksWon >= kTricks) {
    points.you = 2;
  } else if (tricksWon >= 3) {
    points.you = 1;
  } else {
    points.north = 2;
  }
  return points;
}

}  // namespace sol
