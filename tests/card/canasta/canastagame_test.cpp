// The turn flow without a window: each step run as the room script would run
// it, every move's script finished at once. Red threes and replacements, the
// up-card, the stock running out, the end of a game, the development deal,
// the save point and saved games, and whole games of four computer players.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Card/canasta/canastagame.h"
#include "Card/canasta/room/canastascripts.h"
#include "kivlib/platform/recordstream.h"
#include "tests/card/canasta/canastatesting.h"

namespace {

using namespace canastatest;

class FlowHooks : public CanastaGameHooks {
 public:
  void CueTurn(int) override { cued = true; }
  void RunMove(const CanastaMove& move) override { moves.push_back(move); }
  void ShowStandings() override {
    events.push_back("standings");
    cued = true;
  }
  void PlayWinAnimation() override {
    events.push_back("win");
    cued = true;
  }
  int GetIniInt(const char* key, int fallback) override {
    auto it = ini.find(key);
    return it == ini.end() ? fallback : std::atoi(it->second.c_str());
  }
  std::string GetIniString(const char* key, size_t) override {
    auto it = ini.find(key);
    return it == ini.end() ? std::string() : it->second;
  }
  bool ReadSettings(CanastaSettings& out) override {
    out = settings;
    return true;
  }
  void WriteSettings(const CanastaSettings& in) override { settings = in; }

  bool cued = false;
  std::vector<CanastaMove> moves;
  std::vector<std::string> events;
  std::map<std::string, std::string> ini;
  CanastaSettings settings;
};

class CanastaFlowTest : public CanastaTest {
 protected:
  CanastaFlowTest() : m_oGame(m_oState, m_oAI, m_oFlow, m_oRandom), m_oTable(m_oState, m_oGame) {}

  // One step; a script it starts is finished at once, as at game speed 0.
  void Step() {
    m_oFlow.cued = false;
    const size_t before = m_oFlow.moves.size();
    m_oGame.DoTurn();
    if (m_oFlow.moves.size() > before) {
      EXPECT_TRUE(m_oTable.Run(m_oFlow.moves.back()));
      m_oFlow.cued = true;
    }
  }
  // Steps while the flow goes on by itself (at most max steps).
  int Run(int max = 100000) {
    int steps = 0;
    do {
      Step();
    } while (m_oFlow.cued && ++steps < max);
    return steps;
  }
  int LastKind() const { return m_oFlow.moves.empty() ? -1 : m_oFlow.moves.back().kind; }

  FlowHooks m_oFlow;
  CanastaGame m_oGame;
  CanastaHeadlessTable m_oTable;
};

TEST_F(CanastaFlowTest, RedThreesAreLaidFromSouthOnEachWithItsReplacement) {
  for (bool& h : m_oHooks.human) h = false;
  Rec().dealer = 3;
  Hand(0, "4C 5C 3H");
  Hand(1, "6D 3D 7D");
  Hand(2, "8S 9S 10S");
  Hand(3, "JC QC KC");
  // South's replacement is a red three again: laid at once, then replaced.
  Stock("3D 4H 5H 6H 9C");
  std::vector<std::pair<int, int>> seen;  // (kind, seat)
  for (int i = 0; i < 7; ++i) {
    Step();
    seen.emplace_back(LastKind(), m_oFlow.moves.back().seat);
  }
  const std::vector<std::pair<int, int>> want = {
      {CANASTA_MOVE_PLAY_CARD, 0}, {CANASTA_MOVE_DRAW, 0}, {CANASTA_MOVE_PLAY_CARD, 0}, {CANASTA_MOVE_DRAW, 0},
      {CANASTA_MOVE_PLAY_CARD, 1}, {CANASTA_MOVE_DRAW, 1}, {CANASTA_MOVE_TURN_UP, 3}};
  EXPECT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size() && i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, want[i].first) << i;
    EXPECT_EQ(seen[i].second, want[i].second) << i;
  }
  EXPECT_EQ(m_oState.GetRowCount(0, CANASTA_RED_THREE_ROW), 2);
  EXPECT_EQ(m_oState.GetRowCount(1, CANASTA_RED_THREE_ROW), 1);
}

TEST_F(CanastaFlowTest, AWildOrRedThreeUpCardIsCoveredByAnother) {
  for (bool& h : m_oHooks.human) h = false;
  Hand(0, "4C 5C 6C");
  Hand(1, "6D 7D 8D");
  Hand(2, "8S 9S 10S");
  Hand(3, "JC QC KC");
  struct Case {
    const char* stock;
    int pile;
  };
  for (const Case& c : {Case{"JoC 9H 10H", 2}, Case{"2S 3H 9H 10H", 3}, Case{"9H 10H", 1}}) {
    Rec().upCardTurned = 0;
    Fill(Rec().discardPile, CANASTA_MAX_CARDS, "");
    Stock(c.stock);
    for (int i = 0; i < c.pile; ++i) {
      Step();
      ASSERT_EQ(LastKind(), CANASTA_MOVE_TURN_UP) << c.stock;
    }
    EXPECT_TRUE(Rec().upCardTurned) << c.stock;
    EXPECT_EQ(m_oState.GetDiscardPileCount(), c.pile) << c.stock;
    EXPECT_EQ(GetRank(m_oState.GetDiscardPileTopCard()), 9) << c.stock;
  }
}

TEST_F(CanastaFlowTest, AReplacementOwedWithNoStockEndsTheHand) {
  for (bool& h : m_oHooks.human) h = false;
  Hand(0, "4C 5C 6C");
  Hand(1, "6D 7D 8D");
  Hand(2, "8S 9S 10S");
  Hand(3, "JC QC KC");
  Pile("9H");
  Rec().upCardTurned = 1;
  Rec().seats[2].owesReplacement = 1;
  Step();
  EXPECT_EQ(Rec().seats[2].owesReplacement, 0);
  EXPECT_TRUE(Rec().endedForStock);
  EXPECT_TRUE(m_oState.IsHandOver());
  Step();
  EXPECT_TRUE(Rec().handScored);
}

// The end of a game: the result is recorded, the win animation plays only
// for a game the person's partnership won, and the standings follow.
TEST_F(CanastaFlowTest, TheWinAnimationPlaysOnlyForAWonGameBeforeTheStandings) {
  struct Case {
    int we, they;
    bool win;
  };
  for (const Case& c : {Case{5100, 300, true}, Case{200, 5200, false}, Case{5000, 5000, false}}) {
    m_oFlow.events.clear();
    const CanastaSettings before = m_oFlow.settings;
    Rec().handScored = 1;
    Rec().resultRecorded = 0;
    Rec().standingsShown = 0;
    Rec().endedForStock = 1;
    Rec().humanHasDrawn = 1;
    Rec().upCardTurned = 1;
    Pile("9H");
    Hand(0, "4C");
    Rec().score[0] = c.we;
    Rec().score[1] = c.they;
    Step();
    if (c.win) Step();
    const std::vector<std::string> want =
        c.win ? std::vector<std::string>{"win", "standings"} : std::vector<std::string>{"standings"};
    EXPECT_EQ(m_oFlow.events, want) << c.we << "-" << c.they;
    EXPECT_EQ(m_oFlow.settings.gamesPlayed, before.gamesPlayed + 1);
    EXPECT_EQ(m_oFlow.settings.gamesWon, before.gamesWon + (c.win ? 1 : 0));
    // After the standings a new game starts.
    Step();
    EXPECT_EQ(Rec().score[0], 0);
    EXPECT_EQ(Rec().score[1], 0);
  }
}

TEST_F(CanastaFlowTest, TheDevelopmentDealReplacesHandsStockAndDealer) {
  m_oFlow.ini["CanastaSouthHand"] = "4C 4D 5C 5D 6C 6D 7C 7D 8C 8D 3S";
  m_oFlow.ini["CanastaDrawPile"] = "9H 10H JH";
  m_oFlow.ini["CanastaDealer"] = "3";
  m_oState.NewGame();
  Step();
  ASSERT_EQ(LastKind(), CANASTA_MOVE_DEAL);
  EXPECT_EQ(m_oState.GetHandCount(0), 11);
  EXPECT_TRUE(HasCardCode(Rec().seats[0].hand, CANASTA_MAX_CARDS, Card("3S")));
  EXPECT_EQ(Rec().drawPile[0], Card("9H"));
  EXPECT_EQ(Rec().drawPile[2], Card("JH"));
  EXPECT_EQ(Rec().dealer, 3);
  EXPECT_EQ(Rec().currentPlayer, 0);
  EXPECT_NE(Log().find("CanastaSouthHand=4C 4D 5C 5D 6C 6D 7C 7D 8C 8D 3S \n"), std::string::npos) << Log();
  EXPECT_NE(Log().find("CanastaDealer=3\n"), std::string::npos);
}

// A game saved while the person melds resumes at the start of that phase,
// with the drawn card in hand.
TEST_F(CanastaFlowTest, TheSavePointOfThePersonsMeldPhaseIsTheStartOfIt) {
  m_oState.NewGame();
  Run(200);
  ASSERT_EQ(Rec().currentPlayer, 0);
  ASSERT_FALSE(Rec().seats[0].hasDrawn);
  m_oGame.DrawCard(0);
  m_oTable.Run(m_oFlow.moves.back());
  const CanastaStateRecord drawn = Rec();
  // The next step keeps the save point at the draw.
  Step();
  EXPECT_EQ(m_oState.m_oSavePoint.seats[0].hasDrawn, 1);
  EXPECT_EQ(std::memcmp(m_oState.m_oSavePoint.seats[0].hand, drawn.seats[0].hand, sizeof drawn.seats[0].hand), 0);

  RecordStream out;
  m_oState.m_oSavePoint.Sync(out);
  ASSERT_EQ(out.GetSize(), static_cast<size_t>(CanastaStateRecord::SIZE));
  std::string bytes = out.Bytes();
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  m_oState.NewGame();
  ASSERT_TRUE(m_oGame.RestoreState(data, bytes.size()));
  EXPECT_EQ(Rec().seats[0].hasDrawn, 1);
  EXPECT_EQ(m_oState.GetHandCount(0), CountCards(drawn.seats[0].hand));
  EXPECT_EQ(std::memcmp(&m_oState.m_oSavePoint.seats[0].hand, &Rec().seats[0].hand, sizeof drawn.seats[0].hand), 0);
}

TEST_F(CanastaFlowTest, DamagedSavedGamesAreRefusedAndChangeNothing) {
  m_oState.NewGame();
  Run(200);
  RecordStream out;
  Rec().Sync(out);
  const std::string good = out.Bytes();
  CanastaStateRecord check;
  ASSERT_TRUE(CanastaGame::ReadSavedState(reinterpret_cast<const uint8_t*>(good.data()), good.size(), check));

  std::string truncated = good.substr(0, good.size() - 1);
  std::string flipped = good;
  flipped[good.size() - 8] = static_cast<char>(0x7F);  // the pending event far out of range
  // South's hand follows the reserved bytes and the two piles: its first three cards made the same,
  // one card three times in a game of two packs.
  const size_t south = 16 + 2 * 2 * CANASTA_MAX_CARDS;
  std::string duplicated = good;
  for (size_t k = 1; k < 3; ++k) {
    duplicated[south + 2 * k] = good[south];
    duplicated[south + 2 * k + 1] = good[south + 1];
  }
  const CanastaStateRecord before = Rec();
  for (const std::string* bad : {&truncated, &flipped, &duplicated}) {
    EXPECT_FALSE(m_oGame.RestoreState(reinterpret_cast<const uint8_t*>(bad->data()), bad->size()))
        << (bad == &truncated ? "truncated" : bad == &flipped ? "flipped" : "duplicated");
    EXPECT_EQ(std::memcmp(&Rec().seats[0].hand, &before.seats[0].hand, sizeof before.seats[0].hand), 0);
  }
  EXPECT_FALSE(m_oGame.RestoreState(nullptr, good.size()));
}

// Four computer players through the real turn flow, game after game: every
// move the flow makes is legal (the rules assert otherwise) and each game
// ends at 5,000.
TEST_F(CanastaFlowTest, FourComputersPlayWholeGames) {
  for (bool& h : m_oHooks.human) h = false;
  for (uint32_t seed : {1u, 2u, 3u}) {
    m_oRandom.Seed(seed);
    m_oState.NewGame();
    const int played = m_oFlow.settings.gamesPlayed;
    int steps = 0;
    while (m_oFlow.settings.gamesPlayed == played && steps < 200000) {
      Step();
      ++steps;
      ASSERT_TRUE(m_oFlow.cued) << "the flow stopped at step " << steps;
    }
    EXPECT_EQ(m_oFlow.settings.gamesPlayed, played + 1) << seed;
    EXPECT_TRUE(m_oState.IsGameOver());
  }
  EXPECT_FALSE(Asserted()) << Log();
}

}  // namespace
