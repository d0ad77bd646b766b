// Scoring of a played hand for rubber bridge and four-deal bridge.
#include "Card/bridge/bridgestate.h"

#include "kivlib/platform/osutil.h"

namespace {

// Trick points below the line for the contract, before any game bonus.
int TrickScore(int denomination, int level, int multiplier) {
  // The multiplier is 1, 2 or 4, so doubling can turn a part-score into a game: two spades gives
  // 30 * 2 = 60, but 120 doubled.
  switch (denomination) {
    case BRIDGE_DENOMINATION_CLUBS:
    case BRIDGE_DENOMINATION_DIAMONDS:
      return 20 * level * multiplier;
    case BRIDGE_DENOMINATION_HEARTS:
    case BRIDGE_DENOMINATION_SPADES:
      return 30 * level * multiplier;
    default:
      if (denomination != BRIDGE_DENOMINATION_NOTRUMP)
        Assert("GetContractDenomination() == BRIDGE_DENOMINATION_NOTRUMP", __FILE__, __LINE__);
      // The first notrump trick counts 40 and each later one 30, so 3NT gives 40 + 60 = 100, a
      // game without doubling.
      return (level == 1 ? 40 : 40 + 30 * (level - 1)) * multiplier;
  }
}

int UndertrickPenalty(int down, int doubles, bool vulnerable) {
  // Expects down to be at least 1; ScoreHand calls it just for a contract that failed.
  if (doubles == 0) return (vulnerable ? 100 : 50) * down;
  if (doubles != 1 && doubles != 2) Assert("GetContractDoubles() == 2", __FILE__, __LINE__);
  const int factor = doubles == 1 ? 1 : 2;  // a redouble doubles the doubled penalty
  int doubled;
  // Vulnerable, the doubled penalty runs 200, 500, 800. Not vulnerable it runs 100, 300, 500, then
  // 300 for each further trick, so four down costs 500 + 300 = 800.
  if (vulnerable)
    doubled = 200 + 300 * (down - 1);
  else if (down <= 3)
    doubled = 100 + 200 * (down - 1);
  else
    doubled = 500 + 300 * (down - 3);
  return doubled * factor;
}

int OvertrickValue(int denomination, int doubles, bool vulnerable) {
  // The denomination matters only while undoubled; a doubled or redoubled overtrick has a flat
  // value set by vulnerability.
  if (doubles == 0)
    return denomination == BRIDGE_DENOMINATION_CLUBS || denomination == BRIDGE_DENOMINATION_DIAMONDS ? 20 : 30;
  if (doubles == 1) return vulnerable ? 200 : 100;
  return vulnerable ? 400 : 200;
}

}  // namespace

// Call once per played hand: a second call would move the fresh lines above the line and add the
// trick points again.
void BridgeState::ScoreHand() {
  BridgeHandState& h = m_oHand;
  // Without a usable contract nothing is scored, and this return comes before any row has been
  // moved.
  if (h.contractDenomination == BRIDGE_DENOMINATION_NOBID || h.declarer < 0 || h.declarer >= BRIDGE_NUM_PLAYERS ||
      h.contractLevel < 1 || h.contractLevel > 7) {
    ASSERT(GetContractDenomination() != BRIDGE_DENOMINATION_NOBID);
    return;
  }
  // The latest hand's lines move above the line for good.
  for (int side = 0; side < BRIDGE_NUM_SIDES; ++side) {
    // This must come before the new scoring, which assigns to rows 10 to 15 instead of adding and
    // would overwrite the previous hand's points.
    for (int row = BRIDGE_ROW_OVERTRICKS; row < BRIDGE_SCORE_ROWS; ++row) {
      h.score[BRIDGE_ROW_ABOVE_LINE][side] += h.score[row][side];
      h.score[row][side] = 0;
    }
  }
  // Honours count even when the contract fails, so they are scored before the early return below.
  // They can also clear opponentsBlank, which the game scoring reads later.
  ScoreHonours(GetTrumpSuit());

  const int declaringSide = GetSide(h.declarer);
  const int defendingSide = GetSide(GetNextSeat(h.declarer));
  const int level = h.contractLevel;
  // A level counts tricks beyond the first six, so a contract at level 4 needs 10.
  const int needed = level + 6;
  const int tricks = GetSideTricks(h.declarer);
  const int doubles = h.contractDoubles;
  const bool vulnerable = h.vulnerable[declaringSide] != 0;
  const bool declarersHuman = IsSideHuman(h.declarer);

  if (tricks < needed) {
    // A failed contract gives points to the defenders alone; the return skips trick points, slam
    // and game bonuses.
    h.score[BRIDGE_ROW_UNDERTRICKS][defendingSide] = UndertrickPenalty(needed - tricks, doubles, vulnerable);
    // The other side has now scored against the human side, which rules out a shutout for this
    // game.
    if (declarersHuman) h.opponentsBlank = 0;
    return;
  }
  if (tricks > needed) {
    if (declarersHuman) h.madeOvertricks = 1;
    h.score[BRIDGE_ROW_OVERTRICKS][declaringSide] =
        (tricks - needed) * OvertrickValue(h.contractDenomination, doubles, vulnerable);
  }
  if (doubles != 0) h.score[BRIDGE_ROW_INSULT][declaringSide] = doubles == 1 ? 50 : 100;
  if (level == 6) h.score[BRIDGE_ROW_SLAM][declaringSide] = vulnerable ? 750 : 500;
  if (level == 7) h.score[BRIDGE_ROW_SLAM][declaringSide] = vulnerable ? 1500 : 1000;

  const int multiplier = doubles == 0 ? 1 : doubles == 1 ? 2 : 4;
  const int trickScore = TrickScore(h.contractDenomination, level, multiplier);
  if (IsFourDealInForce())
    ScoreFourDeal(declaringSide, trickScore, vulnerable);
  else
    ScoreRubber(declaringSide, trickScore);
}

void BridgeState::ScoreHonours(int trump) {
  BridgeHandState& h = m_oHand;
  // Each seat is counted separately because honours must lie in one hand. The cards come from the
  // trick records, which still name who held them after the hands are played out.
  for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
    int aces = 0;
    int honours = 0;
    for (const BridgeTrick& trick : h.tricks) {
      const CardCode card = trick.cards[seat];
      if (card == EMPTY_CARD) continue;
      if (GetRank(card) == 14) ++aces;
      if (trump && GetSuit(card) == trump && GetRank(card) >= 10 && GetRank(card) <= 14) ++honours;
    }
    int points = 0;
    if (h.contractDenomination == BRIDGE_DENOMINATION_NOTRUMP)
      points = aces == 4 ? 150 : 0;
    else if (trump)
      points = honours == 5 ? 150 : honours == 4 ? 100 : 0;
    if (!points) continue;
    // Plain assignment is enough: no two seats can both hold four of the five trump honours, or
    // all four aces.
    h.score[BRIDGE_ROW_HONOURS][GetSide(seat)] = points;
    if (!IsSideHuman(seat)) h.opponentsBlank = 0;
  }
}

void BridgeState::ScoreFourDeal(int declaringSide, int trickScore, bool vulnerable) {
  BridgeHandState& h = m_oHand;
  const int defendingSide = 1 - declaringSide;
  const bool declarersHuman = IsSideHuman(h.declarer);
  int32_t(&carried)[BRIDGE_NUM_SIDES] = h.score[BRIDGE_ROW_PART_SCORE];
  int deal = h.dealNumber;
  if (deal < 1 || deal > 4) {
    ASSERT(h.dealNumber >= 1 && h.dealNumber <= 4);
    deal = 1;
  }
  // Tested before the trick points are carried, since afterwards the old part-score could no
  // longer be told from this hand's points.
  if (declarersHuman && carried[declaringSide] == 0 && trickScore >= 100) h.gameInOneHand = 1;
  h.score[BRIDGE_ROW_DEAL1 + deal - 1][declaringSide] = trickScore;
  // Part-scores add up over deals: 60 carried and 40 now makes 100, which is a game.
  carried[declaringSide] += trickScore;
  if (carried[declaringSide] < 100) {
    // A part-score left on the last deal earns its own bonus.
    if (deal == 4) h.score[BRIDGE_ROW_BONUS][declaringSide] = 100;
    return;
  }
  h.score[BRIDGE_ROW_BONUS][declaringSide] = vulnerable ? 500 : 300;
  // A shutout needs both tests: no part-score carried by the defenders, and no penalty or honours
  // recorded for them through opponentsBlank.
  if (declarersHuman && carried[defendingSide] == 0 && h.opponentsBlank) h.shutoutGame = 1;
  h.opponentsBlank = 1;
  // A game wipes out both sides' part-scores, so the next one starts from zero.
  carried[0] = carried[1] = 0;
}

void BridgeState::ScoreRubber(int declaringSide, int trickScore) {
  BridgeHandState& h = m_oHand;
  const int defendingSide = 1 - declaringSide;
  const bool declarersHuman = IsSideHuman(h.declarer);
  int32_t(&games)[BRIDGE_NUM_SIDES] = h.score[BRIDGE_ROW_GAMES_WON];
  // The number of finished games is also the row offset of the game in play. At one game all, k is
  // 2 and points go to the third row. Moving on a row leaves old part-scores behind without
  // clearing them.
  int k = games[0] + games[1];
  if (k < 0 || k > 2) {
    // A rubber is over after three games; its rows end there.
    ASSERT(k >= 0 && k <= 2);
    k = k < 0 ? 0 : 2;
  }
  // Read before the points are added, to tell a game made in one hand from one completed on top of
  // a part-score.
  const bool fromZero = h.score[BRIDGE_ROW_GAME1 + k][declaringSide] == 0;
  h.score[BRIDGE_ROW_GAME1 + k][declaringSide] += trickScore;
  if (h.score[BRIDGE_ROW_GAME1 + k][declaringSide] < 100) return;
  if (declarersHuman && fromZero) h.gameInOneHand = 1;
  if (declarersHuman && h.score[BRIDGE_ROW_GAME1 + k][defendingSide] == 0 && h.opponentsBlank) h.shutoutGame = 1;
  h.opponentsBlank = 1;
  ++games[declaringSide];
  // The second game ends the rubber, worth 700 if the other side has no game and 500 if it has
  // one.
  if (games[declaringSide] >= 2) h.score[BRIDGE_ROW_BONUS][declaringSide] = games[defendingSide] == 0 ? 700 : 500;
}
