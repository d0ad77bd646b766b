// Scoring of played hands against the contract-bridge scoring table and the
// four-deal (Chicago) schedule, values written in by hand.
#include <map>
#include <utility>

#include "bridgetesting.h"

namespace bridgetest {
namespace {

constexpr int D = 0;  // the declaring side (South declares)
// Side indexes into score[row][side] and vulnerable[side]. Seats run South, West, North, East from
// 0, so South and North belong to side 0 and West and East to side 1.
constexpr int O = 1;  // the defenders

// A seat of -1 means that nobody holds honours: it equals no trick winner, so SetTricks deals out
// filler cards only.
struct Honours {
  int seat;
  const char* cards;
};

// The score sheet before the hand.
struct Before {
  bool fourDeal = false;
  // Runs from 1 to 4 and matters when fourDeal is set. The cases then expect the hand's trick
  // points in row 4 + deal, so deal 1 lands in row 5 and deal 4 in row 8.
  int deal = 1;
  // Games won, the current game's trick points and the four-deal part-scores
  // carried, each {declaring side, defenders}.
  std::pair<int, int> games{0, 0};
  std::pair<int, int> belowLine{0, 0};
  std::pair<int, int> carried{0, 0};
  Honours honours{-1, ""};
};

// One hand to score and the rows it must leave behind. Sides in expect are relative to South's
// declaring side, so points for a defeated contract are listed under O.
struct ScoreCase {
  const char* name;
  const char* contract;  // "4S"
  int doubles;
  bool vulnerable;
  int declarerTricks;
  // {row, side} -> points after the hand; rows 10..15 not named stay 0.
  std::map<std::pair<int, int>, int> expect;
  Before before;
};

// Scores hands without bidding or playing them: Score writes the contract and the sheet straight
// into the hand state, SetTricks invents the tricks, and ScoreHand does the real work.
class BridgeScoring : public BridgeTable {
 protected:
  // The hand's tricks: South wins the first declarerTricks, West the
  // rest. The winner leads a card that nobody beats; the honours' holder
  // leads them in the tricks it wins.
  void SetTricks(int declarerTricks, const Honours& honours) {
    const int trump = m_oState.GetTrumpSuit();
    // The filler suit must not be trump, or a small filler card would ruff the winner's lead. Suit
    // 1 serves unless it is trump, in which case suit 2 takes over.
    const int filler = trump == 1 ? 2 : 1;
    std::vector<CardCode> honourCards = Cards(honours.cards);
    size_t nextHonour = 0;
    for (int t = 0; t < BRIDGE_NUM_TRICKS; ++t) {
      const int winner = t < declarerTricks ? SOUTH : WEST;
      BridgeTrick& trick = H().tricks[t];
      trick.leader = winner;
      // Seats get ranks 2 to 5 of the filler suit, and the winner's card is then replaced by the
      // 9. The same cards come back in trick after trick, so this is no real deal, only thirteen
      // tricks with known winners.
      for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) trick.cards[seat] = MakeCard(2 + seat, filler);
      trick.cards[winner] = MakeCard(9, filler);
      // An honour replaces the 9 as the lead. It still wins, because the other three cards are low
      // filler cards: they cannot beat a trump, an off-suit ace in notrump, or the ace of the
      // filler suit itself.
      if (winner == honours.seat && nextHonour < honourCards.size()) trick.cards[winner] = honourCards[nextHonour++];
    }
    // An honour left over would never appear in a trick, and the case would then test fewer
    // honours than it names. West with four honours therefore needs at least four tricks, so
    // declarerTricks may be at most 9.
    ASSERT_EQ(nextHonour, honourCards.size()) << "the honours' holder must win a trick per honour";
    // One past the thirteenth trick, which is how the state marks a hand that has been played out.
    H().trickNumber = 14;
  }

  // Starts each case on a fresh sheet and then overwrites what the case needs, so NewRubber has to
  // come first. The tests that follow one hand with another call SetTricks and ScoreHand directly
  // instead, which keeps the sheet.
  void Score(const ScoreCase& c) {
    m_oState.NewRubber();
    BridgeHandState& h = H();
    h.rubberNotStarted = 0;
    h.fourDeal = c.before.fourDeal;
    h.dealNumber = c.before.deal;
    h.auctionFinished = 1;
    h.declarer = SOUTH;
    h.contractLevel = c.contract[0] - '0';
    // The position in "CDHSN" plus one gives the denomination: clubs 1, diamonds 2, hearts 3,
    // spades 4, notrump 5. For "4S" the letter is found at 3, giving 4.
    h.contractDenomination = static_cast<int>(std::string("CDHSN").find(c.contract[1])) + 1;
    h.contractDoubles = c.doubles;
    // Set directly rather than derived from the games won, so a case can combine any vulnerability
    // with any sheet.
    h.vulnerable[D] = c.vulnerable;
    h.score[BRIDGE_ROW_GAMES_WON][D] = c.before.games.first;
    h.score[BRIDGE_ROW_GAMES_WON][O] = c.before.games.second;
    // The games already won by both sides together give the row of the game in progress. At one
    // game each, k is 2, and the third game's trick points collect in row 2.
    const int k = c.before.games.first + c.before.games.second;
    h.score[k][D] = c.before.belowLine.first;
    h.score[k][O] = c.before.belowLine.second;
    h.score[BRIDGE_ROW_PART_SCORE][D] = c.before.carried.first;
    h.score[BRIDGE_ROW_PART_SCORE][O] = c.before.carried.second;
    // Comes after the contract is stored, because SetTricks asks the state for the trump suit when
    // it picks the filler.
    SetTricks(c.declarerTricks, c.before.honours);
    m_oState.ScoreHand();
  }
};

// Rows 10..15 of both sides, and the trick rows the case names.
void ExpectRows(const BridgeHandState& h, const ScoreCase& c) {
  for (int row = BRIDGE_ROW_OVERTRICKS; row < BRIDGE_SCORE_ROWS; ++row)
    for (int side : {D, O}) {
      // A key missing from expect stands for zero, so a bonus awarded by mistake, or to the wrong
      // side, fails the case even though nobody listed it.
      auto it = c.expect.find({row, side});
      EXPECT_EQ(h.score[row][side], it == c.expect.end() ? 0 : it->second)
          << c.name << ": row " << row << " side " << side;
    }
  // Lower rows are compared only when named, since they may hold what Score put there beforehand,
  // such as games won or a carried part-score.
  for (const auto& [at, points] : c.expect) {
    if (at.first < BRIDGE_ROW_OVERTRICKS) {
      EXPECT_EQ(h.score[at.first][at.second], points) << c.name << ": row " << at.first << " side " << at.second;
    }
  }
}

// Example: 4S doubled, vulnerable, with 11 tricks. Four spades at 30 make 120, doubled to 240 in
// row 0; the overtrick is worth 200 in row 10; making a doubled contract adds 50 in row 13; and
// 240 reaches 100, so row 3 counts one game. Four down doubled and not vulnerable is 100 + 200 +
// 200 + 300 = 800, in row 11 for the defenders.
const ScoreCase kCases[] = {
    {"3NT= from zero: game, no bonus", "3N", 0, false, 9, {{{0, D}, 100}, {{3, D}, 1}}, {}},
    {"4S doubled +1 vulnerable", "4S", 1, true, 11, {{{0, D}, 240}, {{10, D}, 200}, {{13, D}, 50}, {{3, D}, 1}}, {}},
    {"1C redoubled =", "1C", 2, false, 7, {{{0, D}, 80}, {{13, D}, 100}, {{3, D}, 0}}, {}},
    {"2NT = on 70 completes the game", "2N", 0, false, 8, {{{0, D}, 140}, {{3, D}, 1}}, {.belowLine = {70, 0}}},
    {"7NT = vulnerable, second game, opponents none", "7N", 0, true, 13, {{{1, D}, 220}, {{14, D}, 1500}, {{15, D}, 700}, {{3, D}, 2}}, {.games = {1, 0}}},
    {"4H = second game against one", "4H", 0, true, 10, {{{2, D}, 120}, {{15, D}, 500}, {{3, D}, 2}}, {.games = {1, 1}}},
    {"6C = small slam not vulnerable", "6C", 0, false, 12, {{{0, D}, 120}, {{14, D}, 500}, {{3, D}, 1}}, {}},
    {"6S = small slam vulnerable", "6S", 0, true, 12, {{{0, D}, 180}, {{14, D}, 750}, {{3, D}, 1}}, {}},
    {"7D = grand slam not vulnerable", "7D", 0, false, 13, {{{0, D}, 140}, {{14, D}, 1000}, {{3, D}, 1}}, {}},
    {"5C = minor game", "5C", 0, false, 11, {{{0, D}, 100}, {{3, D}, 1}}, {}},
    {"2D +2 undoubled", "2D", 0, false, 10, {{{0, D}, 40}, {{10, D}, 40}}, {}},
    {"1NT +3 undoubled", "1N", 0, false, 10, {{{0, D}, 40}, {{10, D}, 90}}, {}},
    {"2H doubled +1 not vulnerable", "2H", 1, false, 9, {{{0, D}, 120}, {{10, D}, 100}, {{13, D}, 50}, {{3, D}, 1}}, {}},
    {"1S redoubled +2 not vulnerable", "1S", 2, false, 9, {{{0, D}, 120}, {{10, D}, 400}, {{13, D}, 100}, {{3, D}, 1}}, {}},
    {"1S redoubled +1 vulnerable", "1S", 2, true, 8, {{{0, D}, 120}, {{10, D}, 400}, {{13, D}, 100}, {{3, D}, 1}}, {}},
    {"3NT -1 not vulnerable", "3N", 0, false, 8, {{{11, O}, 50}}, {}},
    {"3NT -2 vulnerable", "3N", 0, true, 7, {{{11, O}, 200}}, {}},
    {"4S doubled -1 not vulnerable", "4S", 1, false, 9, {{{11, O}, 100}}, {}},
    {"4S doubled -3 not vulnerable", "4S", 1, false, 7, {{{11, O}, 500}}, {}},
    {"4S doubled -4 not vulnerable", "4S", 1, false, 6, {{{11, O}, 800}}, {}},
    {"4S doubled -5 not vulnerable", "4S", 1, false, 5, {{{11, O}, 1100}}, {}},
    {"4S redoubled -4 not vulnerable", "4S", 2, false, 6, {{{11, O}, 1600}}, {}},
    {"4S redoubled -2 not vulnerable", "4S", 2, false, 8, {{{11, O}, 600}}, {}},
    {"4S doubled -1 vulnerable", "4S", 1, true, 9, {{{11, O}, 200}}, {}},
    {"4S doubled -3 vulnerable", "4S", 1, true, 7, {{{11, O}, 800}}, {}},
    {"4S redoubled -1 vulnerable", "4S", 2, true, 9, {{{11, O}, 400}}, {}},
    {"4S redoubled -3 vulnerable", "4S", 2, true, 7, {{{11, O}, 1600}}, {}},
    {"7NT undoubled -13 vulnerable", "7N", 0, true, 0, {{{11, O}, 1300}}, {}},
    {"defeated contract keeps the declarer's honours", "4S", 0, false, 9, {{{11, O}, 50}, {{12, D}, 100}}, {.honours = {SOUTH, "AS KS QS JS"}}},
    {"defender's four trump honours", "2S", 0, false, 8, {{{0, D}, 60}, {{12, O}, 100}}, {.honours = {WEST, "AS KS QS JS"}}},
    {"all five trump honours", "2H", 0, false, 8, {{{0, D}, 60}, {{12, D}, 150}}, {.honours = {SOUTH, "AH KH QH JH 10H"}}},
    {"three trump honours score nothing", "2H", 0, false, 8, {{{0, D}, 60}}, {.honours = {SOUTH, "AH KH QH"}}},
    {"four aces in notrump", "1N", 0, false, 7, {{{0, D}, 40}, {{12, D}, 150}}, {.honours = {SOUTH, "AS AH AD AC"}}},
    {"deal 4: 2H = from nothing carried", "2H", 0, true, 8, {{{8, D}, 60}, {{4, D}, 60}, {{15, D}, 100}}, {.fourDeal = true, .deal = 4}},
    {"deal 3: 2H = only carried", "2H", 0, false, 8, {{{7, D}, 60}, {{4, D}, 60}}, {.fourDeal = true, .deal = 3}},
    {"deal 2: 1NT = on 60 carried, not vulnerable", "1N", 0, false, 7, {{{6, D}, 40}, {{4, D}, 0}, {{4, O}, 0}, {{15, D}, 300}}, {.fourDeal = true, .deal = 2, .carried = {60, 40}}},
    {"deal 2: 1NT = on 60 carried, vulnerable", "1N", 0, true, 7, {{{6, D}, 40}, {{4, D}, 0}, {{15, D}, 500}}, {.fourDeal = true, .deal = 2, .carried = {60, 0}}},
    {"deal 1: 4S = game", "4S", 0, false, 10, {{{5, D}, 120}, {{15, D}, 300}}, {.fourDeal = true, .deal = 1}},
    {"deal 4: 3NT -1 no part-score bonus", "3N", 0, true, 8, {{{11, O}, 100}}, {.fourDeal = true, .deal = 4}},
};

TEST_F(BridgeScoring, HandsScoreAsThePublishedTable) {
  for (const ScoreCase& c : kCases) {
    Score(c);
    ExpectRows(H(), c);
  }
  EXPECT_EQ(Asserts(), 0);
}

// 2NT is worth 40 + 30 = 70, short of the 100 needed for a game. The second 70 brings row 0 to 140
// and wins it.
TEST_F(BridgeScoring, TwoPartScoresMakeAGameInTheSameRow) {
  const ScoreCase twoNotrump{"2NT =", "2N", 0, false, 8, {}, {}};
  Score(twoNotrump);
  EXPECT_EQ(H().score[0][D], 70);
  EXPECT_EQ(H().score[BRIDGE_ROW_GAMES_WON][D], 0);
  // The contract fields still hold 2NT from Score, so new tricks and another ScoreHand are enough
  // to score the same result again on the same sheet.
  SetTricks(8, {-1, ""});
  m_oState.ScoreHand();
  EXPECT_EQ(H().score[0][D], 140);
  EXPECT_EQ(H().score[BRIDGE_ROW_GAMES_WON][D], 1);
  // The next hand's trick points start the second game.
  SetTricks(8, {-1, ""});
  m_oState.ScoreHand();
  EXPECT_EQ(H().score[1][D], 70);
}

// Rows from the overtricks on describe the latest hand only. When the next hand is scored, the
// earlier 200 for the overtrick and 50 for the doubled contract merge into the above-line row as
// 250, and the total stays 490.
TEST_F(BridgeScoring, LatestHandLinesMoveAboveTheLine) {
  Score({"4S doubled +1 vulnerable", "4S", 1, true, 11, {}, {}});
  EXPECT_EQ(m_oState.GetTotalScore(SOUTH), 240 + 200 + 50);
  // Nine tricks leave the same doubled, vulnerable 4S one short, worth 200 to the defenders.
  SetTricks(9, {-1, ""});
  m_oState.ScoreHand();
  EXPECT_EQ(H().score[BRIDGE_ROW_ABOVE_LINE][D], 250);
  EXPECT_EQ(H().score[BRIDGE_ROW_UNDERTRICKS][O], 200);
  EXPECT_EQ(H().score[BRIDGE_ROW_OVERTRICKS][D], 0);
  EXPECT_EQ(m_oState.GetTotalScore(SOUTH), 490);
  EXPECT_EQ(m_oState.GetTotalScore(WEST), 200);
}

TEST_F(BridgeScoring, RewardFlags) {
  // A game bid from nothing while the opponents had nothing: both flags.
  Score({"4S =", "4S", 0, false, 10, {}, {}});
  EXPECT_TRUE(H().gameInOneHand);
  EXPECT_TRUE(H().shutoutGame);
  EXPECT_TRUE(H().opponentsBlank);
  // An overtrick by the person's side is remembered for the rubber.
  Score({"2S +1", "2S", 0, false, 9, {}, {}});
  EXPECT_TRUE(H().madeOvertricks);
  EXPECT_FALSE(H().gameInOneHand);
  // Opponents' honours end the blank run; a game then is no shutout.
  Score({"1NT =, West's aces", "1N", 0, false, 7, {}, {.honours = {WEST, "AS AH AD AC"}}});
  EXPECT_FALSE(H().opponentsBlank);
  // The tricks are laid out while the contract is still 1NT. Changing it to 4S afterwards leaves
  // their winners alone, because the filler suit is never spades.
  SetTricks(10, {-1, ""});
  H().contractDenomination = BRIDGE_DENOMINATION_SPADES;
  H().contractLevel = 4;
  m_oState.ScoreHand();
  EXPECT_FALSE(H().gameInOneHand);  // 40 of the game stood already
  EXPECT_FALSE(H().shutoutGame);
  EXPECT_EQ(H().score[BRIDGE_ROW_GAMES_WON][D], 1);
  // Winning the game starts a new blank run, although West's aces had ended the one before.
  EXPECT_TRUE(H().opponentsBlank);
  // Going down as the person's side also ends it.
  Score({"3NT -1", "3N", 0, false, 8, {}, {}});
  EXPECT_FALSE(H().opponentsBlank);
}

// Rubber bridge ends at a side's second game, and the win counts for both partners. Four-deal play
// ends after deal 4 whatever was won, and has no rubber winner even though South's side alone has
// scored.
TEST_F(BridgeScoring, RubberEndsAfterTwoGames) {
  Score({"7NT =", "7N", 0, true, 13, {}, {.games = {1, 0}}});
  EXPECT_TRUE(m_oState.IsRubberOver());
  EXPECT_TRUE(m_oState.HasWonRubber(NORTH));
  EXPECT_FALSE(m_oState.HasWonRubber(EAST));
  Score({"deal 3", "2H", 0, false, 8, {}, {.fourDeal = true, .deal = 3}});
  EXPECT_FALSE(m_oState.IsRubberOver());
  Score({"deal 4", "2H", 0, false, 8, {}, {.fourDeal = true, .deal = 4}});
  EXPECT_TRUE(m_oState.IsRubberOver());
  EXPECT_FALSE(m_oState.HasWonRubber(SOUTH));
}

}  // namespace
}  // namespace bridgetest
