// The six heuristic scorers, each position of each, on hand-made positions:
// the card each rates best.
#include "bridgeaicardplaytesting.h"

namespace bridgeaitest {
namespace {

using Player = BridgeAIPlayer;

// The same with South's king of diamonds and dummy's ten changed over, so
// that dummy can win a trick and lead.
const std::vector<std::string> kDummyWinsDeal = {
    "AS KS QS 5S 4S AH 3H 2H 10D 2D AC 3C 2C", "JS 10S KH QH JH 10H AD QD JD KC QC JC 10C",
    "9S 8S 7S 6S 9H 8H KD 9D 8D 9C 8C 7C 6C", "3S 2S 7H 6H 5H 4H 7D 6D 5D 4D 3D 5C 4C"};

struct ScorerCase {
  const char* calls;
  const char* played;
  int role;
  int playSeat;
  const char* best;
};

class BridgeAIScorers : public BridgeAICardPlayTable {};

// The card each position rates best; "*H" is any heart (tied top cards).
// Roles: 0 declarer, 1 left defender, 2 dummy, 3 right defender; seat: cards
// already in the trick.
TEST_F(BridgeAIScorers, EachPositionRatesTheExpectedCardBest) {
  const char* k3NT = "1N P 3N P P P";   // South declares
  const char* k4S = "1S P 4S P P P";    // South declares
  const char* kW3NT = "P 1N P 3N P P P";  // West declares
  const char* kW4H = "P 1H P 4H P P P";   // West declares
  const char* kSwap = "swap";           // 3NT by South, dummy with the king of diamonds
  const ScorerCase cases[] = {
      // Notrump, declarer's side: cash the long suit, second hand low,
      // third hand low under partner, fourth hand wins.
      {k3NT, "KH 8H 4H AH", 0, 0, "*S"},
      {kSwap, "KH 8H 4H AH 2D JD KD 3D", 2, 0, "6C"},
      {kW3NT, "9C 4C AC 10C KD", 0, 1, "AD"},
      {k3NT, "KH", 2, 1, "8H"},
      {kSwap, "KH 8H 4H AH 2D JD KD 3D 9C 5C", 0, 2, "2C"},
      {k3NT, "KH 8H 4H AH 2C 10C", 2, 2, "6C"},
      {k3NT, "KH 8H 4H", 0, 3, "AH"},
      {kW3NT, "9C 4C AC", 0, 3, "10C"},
      {kW3NT, "9C 4C AC 10C KD AD 8D", 2, 3, "3D"},
      // Notrump, left defender: cash the ace, lowest of a sequence second
      // and third hand, lowest when beaten.
      {k3NT, "KH 8H 4H AH 2H 10H 9H 5H", 1, 0, "AD"},
      {k3NT, "KH 8H 4H AH 2H", 1, 1, "10H"},
      {kW3NT, "9C 4C AC 10C KD AD", 1, 2, "8D"},
      {kSwap, "KH 8H 4H AH 2D JD KD 3D 9C 5C AC", 1, 3, "10C"},
      // Notrump, right defender.
      {kW3NT, "9C 4C AC 10C", 3, 0, "AS"},
      {kSwap, "KH 8H 4H AH 2D JD KD 3D 9C", 3, 1, "4C"},
      {k3NT, "KH 8H", 3, 2, "4H"},
      {k3NT, "KH 8H 4H AH 2H 10H 9H", 3, 3, "5H"},
      // Trump, declarer's side: draw trumps, win second hand, ruff low.
      {kW4H, "9C 4C AC 10C KD AD 8D 3D", 0, 0, "*H"},
      {kW4H, "9C 4C AC 10C KD", 0, 1, "AD"},
      {k4S, "KH 8H 4H AH 2H 10H 9H 5H QH", 2, 1, "6S"},
      {k4S, "KH 8H 4H AH 2H 10H 9H 5H QH 6S 6H 3H 9C 5C", 0, 2, "2C"},
      {k4S, "KH 8H 4H AH 2C 10C", 2, 2, "6C"},
      {kW4H, "9C 4C AC", 0, 3, "10C"},
      {kW4H, "9C 4C AC 10C KD AD 8D 3D JH 9H", 2, 2, "4H"},
      // Trump, left defender.
      {k4S, "KH 8H 4H AH 2H 10H 9H 5H", 1, 0, "AD"},
      {kW4H, "9C 4C AC 10C KD AD 8D 3D JH", 1, 1, "8H"},
      {kW4H, "9C 4C AC 10C KD AD", 1, 2, "8D"},
      {k4S, "KH 8H 4H AH 2H 10H 9H 5H QH 6S 6H 3H 9C 5C AC", 1, 3, "10C"},
      // Trump, right defender.
      {kW4H, "9C 4C AC 10C", 3, 0, "2C"},  // back to partner's lead
      {k4S, "KH 8H 4H AH 2H 10H 9H 5H QH 6S 6H 3H 9C", 3, 1, "4C"},
      {k4S, "KH 8H 4H AH 2H 10H 9H 5H QH 6S", 3, 2, "6H"},
      {kW4H, "9C 4C AC 10C KD AD 8D 3D JH 9H 7H", 3, 3, "AH"},
  };
  const BridgeAIPlayerSAYC player(Player::BEGINNER);
  for (const ScorerCase& c : cases) {
    const bool swapped = std::string(c.calls) == kSwap;
    BridgeAIPosition p(swapped ? kDummyWinsDeal : kPlayDeal, SOUTH, swapped ? k3NT : c.calls);
    p.Play(c.played);
    const BridgeAIPlaySituation s = p.Situation(player);
    SCOPED_TRACE(std::string(c.calls) + " | " + c.played);
    ASSERT_EQ(s.m_nOwnHand, c.role);
    ASSERT_EQ(s.m_nPlaySeat, c.playSeat);
    BridgeAICard best;
    double bestScore = -1;
    for (int i = 0; i < s.m_nTotalCount; ++i) {
      if (s.m_nPlayOptions[i] != Player::CORRECT) continue;
      const BridgeAICard card = s.m_pbhHands[s.m_nOwnHand]->GetUnplayedCard(i + 1);
      const double score = Player::ScoreTestPlay(s, card);
      if (score > bestScore) {
        bestScore = score;
        best = card;
      }
    }
    if (c.best[0] == '*')
      EXPECT_EQ(best.GetSuitCode(), AICard(std::string("2") + c.best[1]).GetSuitCode());
    else
      EXPECT_TRUE(best == AICard(c.best)) << FromAI(best);
  }
  EXPECT_EQ(Asserts(), 0) << bridgetest::DebugText().substr(0, 400);
}

}  // namespace
}  // namespace bridgeaitest
