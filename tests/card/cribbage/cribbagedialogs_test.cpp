// The count read out line by line and the dialog's size; the boards' and
// pegs' pictures as the program's archive holds them: every hole of the hole
// table drilled where a peg stands, and the pegs' cels from standing to
// lifted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Card/cribbage/room/cribbageboard.h"
#include "Card/cribbage/room/cribbageboardgeometry.h"
#include "Card/cribbage/room/cribbagedialogs.h"
#include "kivlib/platform/archive.h"
#include "kivlib/platform/sprite.h"

namespace {

CribbageHandScore Score(int fifteens, int pairs, int runs, int flush, int nobs) {
  CribbageHandScore h;
  h.fifteens = static_cast<uint8_t>(fifteens);
  h.pairs = static_cast<uint8_t>(pairs);
  h.runs = static_cast<uint8_t>(runs);
  h.flush = static_cast<uint8_t>(flush);
  h.nobs = static_cast<uint8_t>(nobs);
  return h;
}

struct LinesCase {
  CribbageHandScore score;
  std::vector<std::string> sids;  // without the common prefix and suffix
  std::vector<int> totals;
};

TEST(CribbageHandScoreLines, ItemsInReadingOrderWithRunningTotals) {
  const LinesCase cases[] = {
      // Nothing at all.
      {Score(0, 0, 0, 0, 0), {}, {}},
      // A double run after the fifteens is one line growing by 8; of four, by 10.
      {Score(4, 2, 6, 0, 0), {"FIFTEEN", "FIFTEEN", "DOUBLERUN"}, {2, 4, 12}},
      {Score(0, 2, 8, 0, 1), {"DOUBLERUN4", "NOBS"}, {10, 11}},
      // Two pairs inside runs of three: two pair lines, four run lines.
      {Score(0, 4, 12, 0, 0), {"PAIR", "PAIR", "RUN3", "RUN3", "RUN3", "RUN3"}, {2, 4, 7, 10, 13, 16}},
      // Three of a kind and a pair, three runs, a flush of five.
      {Score(0, 8, 0, 0, 0), {"THREE", "PAIR"}, {6, 8}},
      {Score(2, 6, 9, 0, 0), {"FIFTEEN", "THREE", "RUN3", "RUN3", "RUN3"}, {2, 8, 11, 14, 17}},
      {Score(0, 0, 5, 5, 0), {"RUN5", "FLUSH"}, {5, 10}},
      // The 29: eight fifteens, four of a kind and nobs.
      {Score(16, 12, 0, 0, 1),
       {"FIFTEEN", "FIFTEEN", "FIFTEEN", "FIFTEEN", "FIFTEEN", "FIFTEEN", "FIFTEEN", "FIFTEEN", "FOUR", "NOBS"},
       {2, 4, 6, 8, 10, 12, 14, 16, 28, 29}},
  };
  for (const LinesCase& c : cases) {
    const std::vector<CribbageScoreLine> lines = CribbageHandScoreLines(c.score);
    ASSERT_EQ(lines.size(), c.sids.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(std::string(lines[i].sid), "SID_CRIBBAGE_" + c.sids[i] + "FOR_FORMAT") << i;
      EXPECT_EQ(lines[i].total, c.totals[i]) << i;
    }
  }
}

TEST(CribbageHandScoreLines, TheDialogGrowsWithItsLines) {
  const int sizes[][2] = {{0, 0}, {1, 0}, {4, 0}, {5, 1}, {7, 1}, {8, 2}, {10, 2}};
  for (const auto& s : sizes) EXPECT_EQ(CribbageHandScoreSize(s[0]), s[1]) << s[0];
}

TEST(CribbagePegViews, EachBoardsTwoColoursHaveTheirOwnPegs) {
  for (int board = 0; board < 5; ++board) {
    EXPECT_NE(CribbagePegView(board, false), CribbagePegView(board, true)) << board;
    EXPECT_EQ(CribbageBoardView(board), 3102035 + board);
    EXPECT_EQ(CribbageOverlayView(board), 3102030 + board);
  }
  // Board 4's first colour, brown, has its own peg as it has its own tag.
  EXPECT_EQ(CribbagePegView(4, false), 3102016);
  EXPECT_EQ(CribbagePegView(0, true), 3102010);
  EXPECT_EQ(CribbagePegView(7, false), 3102010);
  EXPECT_EQ(CribbageBoardView(9), 3102035);
}

class CribbageBoardPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = std::string(PELLOR_BIN_DIR) + "/Pellor Card Games.pod";
    ASSERT_TRUE(m_oArchive.Open(path.c_str(), "rb")) << path;
  }

  std::unique_ptr<TSprite> Load(int32_t number) {
    uint8_t* data = nullptr;
    int32_t size = 0;
    if (!m_oArchive.LoadEntry(RT_TEX, number, &data, &size)) return nullptr;
    auto sprite = std::make_unique<TSprite>(RT_TEX, number, data, size, nullptr);
    std::free(data);
    return sprite;
  }

  // The colour at a point given relative to the picture's origin (its cel
  // offsets taken into account).
  static uint32_t At(const TSprite& sprite, int cel, int x, int y) {
    uint32_t colour = 0;
    int32_t kind = 0;
    sprite.GetPixel(0, cel, x - sprite.GetCelX(0, cel), y - sprite.GetCelY(0, cel), colour, kind);
    return colour;
  }

  static int Brightness(uint32_t c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF); }

  PRF m_oArchive;
};

TEST_F(CribbageBoardPictures, EveryHoleIsDrilledWhereThePegsStand) {
  for (int board = 0; board < 5; ++board) {
    auto sprite = Load(CribbageBoardView(board));
    ASSERT_TRUE(sprite && sprite->HasImage()) << board;
    auto check = [&](kivPoint hole, const char* what, int n) {
      const uint32_t centre = At(*sprite, 0, hole.x, hole.y);
      // A dark, opaque well, darker than the wood a few pixels off.
      EXPECT_EQ(centre >> 24, 0xFFu) << board << " " << what << " " << n;
      EXPECT_LT(Brightness(centre), 120) << board << " " << what << " " << n;
      EXPECT_LT(Brightness(centre) + 40, Brightness(At(*sprite, 0, hole.x + 5, hole.y)))
          << board << " " << what << " " << n;
    };
    for (int track : {CRIBBAGE_TRACK_A, CRIBBAGE_TRACK_B}) {
      for (int hole = 0; hole <= CRIBBAGE_GAME_HOLE; ++hole) check(CribbageHolePosition(track, hole), "hole", hole);
      for (int peg = 0; peg < 3; ++peg) check(CribbageStartPosition(track, peg), "start", peg);
      for (int won = 1; won <= 7; ++won) check(CribbageGamesWonPosition(track, won), "games won", won);
    }
  }
}

TEST_F(CribbageBoardPictures, PegsStandInTheirHoleAndLiftOutOfIt) {
  std::set<uint32_t> colours;
  for (int32_t view = 3102010; view <= 3102019; ++view) {
    auto sprite = Load(view);
    ASSERT_TRUE(sprite && sprite->HasImage()) << view;
    const int last = sprite->GetCelCount(0) - 1;
    ASSERT_GE(last, 2) << view;
    // Standing, the peg covers its hole's centre; lifted, its foot has left
    // it (only a shadow is there).
    EXPECT_EQ(At(*sprite, 0, 0, -1) >> 24, 0xFFu) << view;
    EXPECT_LT(At(*sprite, last, 0, -1) >> 24, 0xC0u) << view;
    colours.insert(At(*sprite, 0, 0, -6) & 0xFFFFFF);
  }
  // Nine colours: ivory serves two boards.
  EXPECT_GE(colours.size(), 8u);
}

}  // namespace
