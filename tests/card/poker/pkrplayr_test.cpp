// The poker seat: money format, defaults, the layout around the plaque, the
// action and hand texts, the cards, the strategies and bet sizes, and what a
// player keeps of the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "Card/poker/pkrplayr.h"
#include "tests/card/fanstrips.h"
#include "pokertesting.h"

using namespace pokertest;

namespace {

// A picture that remembers what the layout did with it.
class FakePicture : public PokerCardPicture {
 public:
  void Refresh() override {}
  void Place(int px, int py, int p) override {
    x = px;
    y = py;
    priority = p;
  }
  // Showing a face also makes the card visible, so a test can check faceUp and shown apart from
  // each other.
  void ShowFace() override { shown = faceUp = true; }
  void ShowBack() override {
    shown = true;
    faceUp = false;
  }
  // Hiding leaves faceUp as it was, and only shown goes false; a hidden card therefore still
  // remembers which side was last up.
  void HideCard() override { shown = false; }
  int x = 0, y = 0, priority = 0;
  bool shown = true, faceUp = false;
};

// The cast is unchecked, so the card must already hold a FakePicture. The layout test replaces the
// pictures of the whole hand before its first call here; any other kind of picture would make the
// cast undefined.
FakePicture* PictureOf(PokerCard* card) { return static_cast<FakePicture*>(card->GetPicture()); }

// Hooks that show a character at every seat and keep the plaque lines.
class PlaqueHooks : public PokerTableHooks {
 public:
  // With a character reported at each seat, a plaque that stays blank in the tests must be blank
  // because of the seat's type.
  bool HasCharacter(int) override { return true; }
  // Keeps the last text per seat. A seat that was never written has no entry at all, which lets
  // count() tell "nothing shown" from "shown as an empty text".
  void SetPlaqueScore(int seat, const std::string& text) override { plaque[seat] = text; }
  std::map<int, std::string> plaque;
};

}  // namespace

// The awkward amounts are those with zeros inside a group: 1005 must give $1,005 and 5050007 must
// give $5,050,007, so each group after the first is padded to three digits. The pairs 999/1000 and
// 999999/1000000 sit on either side of a new separator.
TEST(PokerMoney, GroupsThousandsAndMillions) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "$0"},           {500, "$500"},           {999, "$999"},
      {1000, "$1,000"},    {1005, "$1,005"},        {12050, "$12,050"},
      {999999, "$999,999"}, {1000000, "$1,000,000"}, {1234567, "$1,234,567"},
      {5050007, "$5,050,007"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(FormatPokerMoney(amount), text) << amount;
}

// Making a seat a computer resets its bankroll to 5000, even if it was a computer already; making
// it human keeps the money it has.
TEST(PokerPlayerSeat, NewPlayerDefaultsAndComputerBankroll) {
  PokerPlayer player;
  EXPECT_EQ(player.GetBankroll(), 5000);
  EXPECT_EQ(player.GetPlayerType(), PokerPlayer::HUMAN);
  EXPECT_EQ(player.GetPlayerStatus(), PokerPlayer::ACTIVE);
  EXPECT_EQ(player.GetSeatNumber(), 1);
  EXPECT_EQ(player.GetPotPosition(), -1);
  // The bankroll is still at its default here, so this step cannot show the reset. The next call,
  // made after raising it to 12000, does.
  player.SetPlayerType(PokerPlayer::COMPUTER);
  EXPECT_EQ(player.GetBankroll(), 5000);
  player.SetBankroll(12000);
  player.SetPlayerType(PokerPlayer::COMPUTER);
  EXPECT_EQ(player.GetBankroll(), 5000);
  player.SetBankroll(12000);
  player.SetPlayerType(PokerPlayer::HUMAN);
  EXPECT_EQ(player.GetBankroll(), 12000);
}

// The plaque lies at (x - 8, y + 75); a seat at x 400 is on the left half.
TEST_F(PokerTableTest, SeatLayoutByHalfOfTheTable) {
  struct Case {
    int x, y, view, boxX, cardsX, textX, winnerX;
  };
  // 400 and 401 straddle the border between the halves. At x 400 the plaque starts at 392 and the
  // box lies to its right, at 392 + 112 = 504. At x 401 the plaque starts at 393 and the box lies
  // to its left, at 393 - 131 = 262. Cards, text and winner mark change their offsets in the same
  // way.
  const Case cases[] = {
      {400, 100, 25206, 504, 478, 504, 495},
      {401, 100, 25207, 262, 318, 267, 388},
  };
  // One seat is placed twice without a reset between, so the second placement must work out its
  // positions afresh and not add to those of the first.
  for (const Case& c : cases) {
    PokerPlayer& player = Seat(1);
    player.PlaceAtSeat(c.x, c.y);
    EXPECT_EQ(player.GetActionBox()->GetView(), c.view) << c.x;
    EXPECT_EQ(player.GetActionBox()->GetX(), c.boxX) << c.x;
    EXPECT_EQ(player.GetActionBox()->GetY(), 175 + 10 - 6);
    EXPECT_EQ(player.GetCardsX(), c.cardsX) << c.x;
    EXPECT_EQ(player.GetCardsY(), 175 - 121);
    EXPECT_EQ(player.GetTextX(), c.textX) << c.x;
    EXPECT_EQ(player.GetWinnerMark()->GetX(), c.winnerX) << c.x;
    EXPECT_EQ(player.GetWinnerMark()->GetY(), 170);
    EXPECT_EQ(player.GetActionLine1()->GetY(), 181);
    EXPECT_EQ(player.GetActionLine2()->GetY(), 200);
    EXPECT_EQ(player.GetActionLine2()->GetWidth(), 80);
    EXPECT_EQ(player.GetHandCategoryLine()->GetWidth(), 94);
    // Placing a seat sets positions only; the action box stays hidden until something is to be
    // shown in it.
    EXPECT_FALSE(player.GetActionBox()->IsShown());
  }
}

TEST_F(PokerTableTest, SeatsTakeTheRoomsPositions) {
  // Four players take seats 0 to 3, so seat 4 is the first empty one and is checked below as
  // EMPTYSEAT and NOTPLAYING.
  m_poGame->SeatPlayers(4);
  const std::pair<int, int> expected[] = {{295, 415}, {35, 235}, {405, 55}, {660, 235}};
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(Seat(seat).GetSeatX(), expected[seat].first) << seat;
    EXPECT_EQ(Seat(seat).GetSeatY(), expected[seat].second) << seat;
    EXPECT_EQ(Seat(seat).GetPlayerStatus(), PokerPlayer::ACTIVE);
  }
  EXPECT_EQ(Seat(1).GetPlayerType(), PokerPlayer::COMPUTER);
  EXPECT_EQ(Seat(4).GetPlayerType(), PokerPlayer::EMPTYSEAT);
  EXPECT_EQ(Seat(4).GetPlayerStatus(), PokerPlayer::NOTPLAYING);
  // Seat numbers outside the table, above or below, still answer with a coordinate, so a caller
  // gets a fixed position and not a read past the table.
  EXPECT_EQ(m_poGame->GetSeatX(9), 119);
  EXPECT_EQ(m_poGame->GetSeatY(-1), 105);
}

TEST_F(PokerTableTest, ShowActionFillsBothLinesAndHidesTheHandName) {
  struct Case {
    int action;
    int32_t chips;
    const char* line1;
    const char* line2;
  };
  // Chips appear on the second line only for the open and the raise. The call is given 250 chips
  // and must still leave that line empty. Action 99 shows the thinking text.
  const Case cases[] = {
      {102, 0, "SID_POKER_DRAW2", ""},          {1, 1500, "SID_POKER_OPEN_COLON", "$1,500"},
      {2, 250, "SID_POKER_RAISE_COLON", "$250"}, {3, 250, "SID_POKER_CALL", ""},
      {4, 0, "SID_POKER_FOLD", ""},             {5, 0, "SID_POKER_CHECK", ""},
      {9, 0, "SID_POKER_ALLIN", ""},            {99, 0, "SID_POKER_THINKING_ELLIPSIS", ""},
      {100, 0, "SID_POKER_STANDPAT", ""},       {105, 0, "SID_POKER_DRAW5", ""},
  };
  PokerPlayer& player = Seat(0);
  for (const Case& c : cases) {
    // The hand name is put up again before each action; without this, only the first pass could
    // prove that ShowAction takes it down.
    player.ShowHandCategory(FullHouse);
    ASSERT_TRUE(player.GetHandCategoryLine()->IsShown());
    player.ShowAction(c.action, c.chips);
    // Without a string table a text id answers itself.
    EXPECT_EQ(player.GetActionLine1()->GetText(), c.line1) << c.action;
    EXPECT_EQ(player.GetActionLine2()->GetText(), c.line2) << c.action;
    EXPECT_TRUE(player.GetActionLine1()->IsShown());
    // The second line counts as shown even when its text is empty, so its visibility says nothing
    // about whether there is an amount.
    EXPECT_TRUE(player.GetActionLine2()->IsShown());
    EXPECT_FALSE(player.GetHandCategoryLine()->IsShown());
  }
  player.HideAction();
  EXPECT_FALSE(player.GetActionLine1()->IsShown());
}

TEST_F(PokerTableTest, HandNamesByDisplayCategory) {
  PokerPlayer& player = Seat(0);
  player.ShowAction(3, 0);
  // The display category tells a royal flush from other straight flushes. Ten to ace of spades
  // gets its own name, while nine to king of spades stays a straight flush.
  player.ShowHandCategory(Value("TS JS QS KS AS").GetDisplayCategory());
  EXPECT_EQ(player.GetHandCategoryLine()->GetText(), "SID_POKER_ROYALFLUSH");
  EXPECT_FALSE(player.GetActionLine1()->IsShown());
  player.ShowHandCategory(Value("9S TS JS QS KS").GetDisplayCategory());
  EXPECT_EQ(player.GetHandCategoryLine()->GetText(), "SID_POKER_STRAIGHTFLUSH");
  // A hand without a pair is named by its high card, and that text also serves as the known state
  // for the unnamed category that follows.
  player.ShowHandCategory(NoPair);
  EXPECT_EQ(player.GetHandCategoryLine()->GetText(), "SID_POKER_HIGHCARD");
  // A category of no name leaves the line as it was.
  player.ShowHandCategory(PokerHandCategory{0x35});
  EXPECT_EQ(player.GetHandCategoryLine()->GetText(), "SID_POKER_HIGHCARD");
  EXPECT_TRUE(player.GetHandCategoryLine()->IsShown());
}

// Ranks ascend with the ace last, and equal ranks go clubs, diamonds, hearts, spades: KS 2D KC 7H
// 2C becomes 2C 2D 7H KC KS. A hand already in order, a single card and an empty hand must come
// through unchanged.
TEST_F(PokerTableTest, SortHandPutsRanksThenSuitsInOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"KS 2D KC 7H 2C", "2C 2D 7H KC KS"},
      {"2C 2D 7H KC KS", "2C 2D 7H KC KS"},
      {"AS KH QD JC TS", "TS JC QD KH AS"},
      {"9H", "9H"},
      {"", ""},
  };
  for (const auto& [dealt, sorted] : cases) {
    Give(0, dealt);
    Seat(0).SortHand();
    std::string text;
    for (PokerCard* card : Seat(0).GetCards()) {
      if (!text.empty()) text += ' ';
      // The rank is used directly as an index into the string, so rank 0 is the two and rank 12
      // the ace.
      text += "23456789TJQKA"[card->GetRank().ucRank];
      // Suits are stored in the high four bits, counted from 1. Hearts, for example, are 0x30, and
      // 0x30 / 0x10 - 1 = 2 picks the H.
      text += "CDHS"[card->GetSuit().ucSuit / 0x10 - 1];
    }
    EXPECT_EQ(text, sorted) << dealt;
  }
}

TEST_F(PokerTableTest, CardsLaidOutFaceUpOrDownAndHidden) {
  PokerPlayer& player = Seat(2);
  player.PlaceAtSeat(100, 100);
  Give(2, "2C 3D 4H 5S 6C");
  // The fakes must be in place before PlaceCards, since they record the positions that the checks
  // below read back.
  for (PokerCard* card : player.GetCards()) card->SetPicture(new FakePicture);
  player.PlaceCards(false);
  for (int i = 0; i < 5; ++i) {
    FakePicture* picture = PictureOf(player.GetCards()[static_cast<size_t>(i)]);
    // Neighbouring cards lie 20 pixels apart and overlap, so the priorities decide which part of a
    // card stays in sight.
    EXPECT_EQ(picture->x, player.GetCardsX() + 20 * i);
    EXPECT_EQ(picture->y, player.GetCardsY());
    // For five cards this gives priorities 8, 9, 10, 11 and 12 from left to right, so each card
    // lies over the one before it.
    EXPECT_EQ(picture->priority, 13 - (5 - i));
    EXPECT_FALSE(picture->faceUp);
  }
  player.ShowHandCards(true);
  // Showing the hand lifts it above its resting priorities: the last card goes from 12 to 89.
  EXPECT_EQ(PictureOf(player.GetCards()[4])->priority, 89);
  EXPECT_TRUE(PictureOf(player.GetCards()[0])->faceUp);
  // Every card of the hand shown keeps its index in sight.
  std::vector<LaidCard> shown;
  for (PokerCard* card : player.GetCards())
    shown.push_back(Face(PictureOf(card)->x, PictureOf(card)->y, 0, PictureOf(card)->priority));
  EXPECT_TRUE(EveryCardReads(shown));
  // Hiding acts on the pictures alone. The hand still holds its five cards afterwards, and it
  // takes ReleaseCards to empty the seat's list.
  player.HideCards(7);
  for (PokerCard* card : player.GetCards()) EXPECT_FALSE(PictureOf(card)->shown);
  EXPECT_EQ(player.GetHand().GetSize(), 5);
  player.ReleaseCards();
  EXPECT_TRUE(player.GetCards().empty());
}

TEST_F(PokerTableTest, BankrollOnThePlaqueOnlyForATakenSeat) {
  // The plain pointer is kept because the test goes on reading the plaque map and changing
  // seatTypes after the table has been given the hooks.
  auto* hooks = new PlaqueHooks;
  m_poGame->SetHooks(hooks);
  Seat(0).SetBankroll(12050);
  Seat(0).ShowBankroll();
  EXPECT_EQ(hooks->plaque[0], "$12,050");
  // Seat 3 is empty at the table.
  Seat(3).ShowBankroll();
  // count() is used since plaque[3] would itself create an entry and so spoil the evidence that
  // nothing was written.
  EXPECT_EQ(hooks->plaque.count(3), 0u);
  // A computer seat whose shell player is empty shows nothing either.
  Seat(4).SetPlayerType(PokerPlayer::COMPUTER);
  // The seat's own type now says computer while the shell's says empty. Both have to agree that
  // the seat is taken before a bankroll is shown.
  hooks->seatTypes[4] = 0;
  Seat(4).ShowBankroll();
  EXPECT_EQ(hooks->plaque.count(4), 0u);
  // Clearing writes an empty text to the plaque, and the old amount is thereby overwritten; the
  // bankroll itself is not what is being checked here.
  Seat(0).ClearBankroll();
  EXPECT_EQ(hooks->plaque[0], "");
}

// ---------------------------------------------------------------------------
// Bet sizing

namespace {

// The chances (minimum, lowish, median, highish, maximum) by strategy and
// level, as the game's design gives them.
constexpr int16_t kChances[10][3][5] = {
    {{2, 28, 40, 20, 10}, {1, 19, 35, 25, 20}, {1, 14, 30, 30, 25}},
    {{10, 30, 30, 20, 10}, {10, 10, 35, 30, 15}, {2, 18, 25, 35, 20}},
    {{2, 28, 30, 20, 20}, {1, 14, 25, 30, 30}, {1, 9, 25, 30, 35}},
    {{2, 28, 25, 20, 25}, {5, 2, 33, 30, 30}, {5, 1, 29, 30, 35}},
    {{5, 25, 40, 25, 5}, {1, 19, 40, 25, 15}, {1, 14, 30, 35, 20}},
    {{10, 40, 20, 20, 10}, {2, 27, 26, 30, 15}, {1, 22, 30, 26, 21}},
    {{2, 28, 40, 20, 10}, {1, 19, 35, 25, 20}, {1, 14, 30, 30, 25}},
    {{2, 28, 40, 20, 10}, {1, 19, 35, 25, 20}, {1, 14, 30, 30, 25}},
    {{2, 28, 40, 20, 10}, {1, 19, 35, 25, 20}, {1, 14, 30, 30, 25}},
    {{2, 18, 40, 30, 10}, {1, 14, 30, 35, 20}, {1, 14, 25, 30, 30}},
};

// Every amount a size can give with lMin 50 and lMax 500, over all draws.
std::map<int32_t, int> Amounts(PokerPlayer& player, ScriptedRandom& random, uint32_t size,
                               std::vector<std::vector<uint32_t>> draws) {
  // Maps each amount to the number of scripted runs that gave it, so a comparison checks both the
  // reachable amounts and how often each one comes up.
  std::map<int32_t, int> seen;
  for (const auto& rest : draws) {
    // The order of the script matters: the first draw picks the kind of size, and the draws in
    // rest then pick the amount within that kind.
    random.Then({size});
    random.Then(rest);
    ++seen[player.ChooseLimitBetOrRaiseChips(50, 500)];
    // Leftover numbers would mean that the kind used fewer draws than expected, and they would be
    // taken as the size draw of the next run.
    EXPECT_TRUE(random.AllUsed());
  }
  return seen;
}

}  // namespace

// Strategy 4 at level 3: minimum for draws 0 to 4, lowish 5, medium 6 to 34,
// highish 35 to 64, maximum 65 to 99.
TEST_F(PokerTableTest, BetSizesOfEachKind) {
  PokerPlayer& player = Seat(0);
  player.SetBetSizeChances(4);
  player.SetLimitBetOrRaiseAggressiveness(3);
  // A lowish size takes one draw of four, a medium size two draws of four, and a highish size one
  // draw of six. All possible draws are listed, so the counts are exact and no sampling is
  // involved.
  std::vector<std::vector<uint32_t>> four, pairs, six;
  for (uint32_t a = 0; a < 4; ++a) {
    four.push_back({a});
    for (uint32_t b = 0; b < 4; ++b) pairs.push_back({a, b});
  }
  for (uint32_t a = 0; a < 6; ++a) six.push_back({a});
  using Set = std::map<int32_t, int>;
  // The braces hold one run with no further draw: once the minimum has been chosen there is
  // nothing left to pick. Draws 0 and 4 are the two ends of that range.
  EXPECT_EQ(Amounts(player, *m_poRandom, 0, {{}}), (Set{{50, 1}}));
  EXPECT_EQ(Amounts(player, *m_poRandom, 4, {{}}), (Set{{50, 1}}));
  EXPECT_EQ(Amounts(player, *m_poRandom, 5, four), (Set{{50, 1}, {100, 1}, {150, 1}, {200, 1}}));
  // A medium size adds two picks, so the amount is 50 * (a + b + 2). Of the 16 pairs four give
  // 250, for instance (0, 3) and (1, 2), but only (0, 0) gives 100 and only (3, 3) gives 400.
  EXPECT_EQ(Amounts(player, *m_poRandom, 6, pairs),
            (Set{{100, 1}, {150, 2}, {200, 3}, {250, 4}, {300, 3}, {350, 2}, {400, 1}}));
  EXPECT_EQ(Amounts(player, *m_poRandom, 34, {{0, 0}}), (Set{{100, 1}}));
  // The highish sizes begin right above the lowish ones: 250 + 50 * draw, which reaches the
  // maximum of 500 at draw 5.
  EXPECT_EQ(Amounts(player, *m_poRandom, 35, six),
            (Set{{250, 1}, {300, 1}, {350, 1}, {400, 1}, {450, 1}, {500, 1}}));
  EXPECT_EQ(Amounts(player, *m_poRandom, 64, {{5}}), (Set{{500, 1}}));
  EXPECT_EQ(Amounts(player, *m_poRandom, 65, {{}}), (Set{{500, 1}}));
  EXPECT_EQ(Amounts(player, *m_poRandom, 99, {{}}), (Set{{500, 1}}));
  // lMin 100, lMax 2,000: lowish 100 to 800, medium 200 to 1,600, highish
  // 900 to 2,000.
  const std::tuple<uint32_t, std::vector<uint32_t>, int32_t> wide[] = {
      {5, {0}, 100}, {5, {7}, 800}, {6, {0, 0}, 200}, {6, {7, 7}, 1600}, {35, {0}, 900}, {35, {11}, 2000}};
  // With 100 and 2,000 there are twenty steps of the minimum. The lower eight are lowish and the
  // upper twelve highish, so the last valid draws are 7 and 11; medium gives 100 * (7 + 7 + 2) =
  // 1,600 at most.
  for (const auto& [size, rest, amount] : wide) {
    m_poRandom->Then({size});
    m_poRandom->Then(rest);
    EXPECT_EQ(player.ChooseLimitBetOrRaiseChips(100, 2000), amount) << size;
  }
  EXPECT_TRUE(m_poRandom->AllUsed());
}

TEST_F(PokerTableTest, LevelFourTakesTheMaximumWithoutADraw) {
  PokerPlayer& player = Seat(0);
  player.SetLimitBetOrRaiseAggressiveness(4);
  // Forgets the limits asked for so far, so that the empty list below can only mean that the
  // sizing itself asked for no random number.
  m_poRandom->ClearLimits();
  EXPECT_EQ(player.ChooseLimitBetOrRaiseChips(50, 500), 500);
  EXPECT_TRUE(m_poRandom->Limits().empty());
}

// Limits that break the rules of the sizing (a maximum equal to the minimum;
// a minimum of 0): every size stays inside them, and nothing divides by
// zero. The table's own levels never give such limits.
TEST_F(PokerTableTest, BrokenLimitsStillGiveAnAmountInRange) {
  PokerPlayer& player = Seat(0);
  player.SetBetSizeChances(4);
  // Shows that the table's own limits keep the minimum below the maximum at this multiplier,
  // before the loop passes in pairs that do not.
  m_poGame->SetMultiplier(4);
  EXPECT_LT(m_poGame->GetMinimumBet(), m_poGame->GetMaximumBetBeforeDraw());
  const std::pair<int32_t, int32_t> limits[] = {{500, 500}, {0, 500}, {0, 0}, {700, 500}};
  for (const auto& [lMin, lMax] : limits) {
    for (int16_t level = 1; level <= 4; ++level) {
      player.SetLimitBetOrRaiseAggressiveness(level);
      for (uint32_t size : {0u, 5u, 6u, 35u, 99u}) {
        // Level 4 draws no size. A number scripted for it would stay in the queue and be taken by
        // a later call.
        if (level < 4) m_poRandom->Then({size});
        const size_t mark = Mark();
        const int32_t amount = player.ChooseLimitBetOrRaiseChips(lMin, lMax);
        // The bounds allow for the broken input. Limits of 0 and 0 must give exactly 1, and 700
        // with 500 must give exactly 700, because a minimum above the maximum wins.
        EXPECT_GE(amount, std::max(lMin, 1)) << lMin << " " << lMax << " " << size;
        EXPECT_LE(amount, std::max({lMax, lMin, 1})) << lMin << " " << lMax << " " << size;
        // An amount in range is not enough: bad limits must also raise an assertion, at level 4 as
        // well, where no size is drawn. The mark is taken anew for each call, so an earlier
        // assertion cannot stand in for this one.
        EXPECT_TRUE(AssertedSince(mark));
      }
    }
  }
}

// The amounts of each strategy and level against the chances of the design:
// a chi-square over the ten amounts 50 .. 500 of lMin 50, lMax 500.
TEST_F(PokerTableTest, BetSizesFollowTheChanceTable) {
  // A fixed seed makes the counts the same on each run, so the statistical limit below cannot fail
  // by chance from one run to the next.
  m_poRandom->Seed(4242);
  PokerPlayer& player = Seat(0);
  constexpr int kDraws = 3000;
  for (int16_t strategy = 1; strategy <= 10; ++strategy) {
    player.SetBetSizeChances(strategy);
    for (int16_t level = 1; level <= 3; ++level) {
      const int16_t* c = kChances[strategy - 1][level - 1];
      int16_t chances[5];
      // Compares the stored chances directly first; the draws that follow then show whether the
      // sizing really uses them.
      player.GetBetSizeChances(level, chances);
      for (int i = 0; i < 5; ++i) EXPECT_EQ(chances[i], c[i]) << strategy << " " << level;
      // P(amount 50 k), k = 1 .. 10.
      double expected[11] = {};
      expected[1] += c[0] / 100.0;
      // Lowish is spread evenly over the four lowest amounts, so 50 can come from two kinds,
      // minimum and lowish, and their chances add up.
      for (int k = 1; k <= 4; ++k) expected[k] += c[1] / 100.0 / 4;
      // Medium is the sum of two even picks, hence 16 equal pairs; four of them reach 250 and one
      // each reaches 100 and 400.
      for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) expected[a + b + 2] += c[2] / 100.0 / 16;
      for (int k = 5; k <= 10; ++k) expected[k] += c[3] / 100.0 / 6;
      expected[10] += c[4] / 100.0;
      int counts[11] = {};
      player.SetLimitBetOrRaiseAggressiveness(level);
      for (int i = 0; i < kDraws; ++i) {
        const int32_t amount = player.ChooseLimitBetOrRaiseChips(50, 500);
        // A remainder would be lost in amount / 50 below and the amount counted under the wrong
        // step, so the test stops here.
        ASSERT_EQ(amount % 50, 0);
        ++counts[amount / 50];
      }
      double chiSquare = 0;
      for (int k = 1; k <= 10; ++k) {
        // The expected counts are large enough for the statistic. The smallest is that of amount
        // 100 for strategy 4 at level 3: (0.01 / 4 + 0.29 / 16) * 3000, or about 62.
        const double e = expected[k] * kDraws;
        chiSquare += (counts[k] - e) * (counts[k] - e) / e;
      }
      // Nine degrees of freedom: 27.9 at one in a thousand.
      EXPECT_LT(chiSquare, 27.9) << "strategy " << strategy << " level " << level;
    }
  }
}

TEST_F(PokerTableTest, StrategyDrawsOnlyOneToTen) {
  PokerPlayer& player = Seat(0);
  // The draw runs from 0, the strategies from 1: draw 5 selects strategy 6, whose shCallEase is 0,
  // and draw 9 selects strategy 10.
  const std::pair<uint32_t, int16_t> cases[] = {{0, 5}, {5, 0}, {9, 7}};  // draw -> shCallEase
  for (const auto& [draw, callEase] : cases) {
    m_poRandom->ClearLimits();
    m_poRandom->Then({draw});
    player.DrawStrategy();
    // Comparing the whole list proves that there is exactly one draw and that its limit is 10.
    EXPECT_EQ(m_poRandom->Limits(), (std::vector<uint32_t>{10}));
    EXPECT_EQ(player.GetDrawDecisionParams().shCallEase, callEase) << draw;
  }
  // An id of 0 draws one; one beyond 10 is refused and changes nothing.
  m_poRandom->Then({1});
  // The scripted 1 selects strategy 2, whose first chance at level 1 is 10. The strategy 10 drawn
  // last has 2 there, so the two cannot be confused.
  player.SetBetSizeChances(0);
  int16_t chances[5];
  player.GetBetSizeChances(1, chances);
  EXPECT_EQ(chances[0], 10);
  const size_t mark = Mark();
  player.SetBetSizeChances(11);
  player.SetDrawDecisionParams(11);
  EXPECT_TRUE(AssertedSince(mark));
  player.GetBetSizeChances(1, chances);
  EXPECT_EQ(chances[0], 10);
  // 7 is the value left by strategy 10, the last one drawn above; the refused id must not have
  // disturbed it.
  EXPECT_EQ(player.GetDrawDecisionParams().shCallEase, 7);
}

TEST_F(PokerTableTest, StrategiesOneSevenEightNineBetAlike) {
  PokerPlayer& a = Seat(0);
  PokerPlayer& b = Seat(1);
  a.SetBetSizeChances(1);
  // Both seats are read back through the getter, so the test also shows that one seat's chances do
  // not leak into the other's.
  for (int16_t strategy : {7, 8, 9}) {
    b.SetBetSizeChances(strategy);
    for (int16_t level = 1; level <= 3; ++level) {
      int16_t x[5], y[5];
      a.GetBetSizeChances(level, x);
      b.GetBetSizeChances(level, y);
      EXPECT_TRUE(std::equal(x, x + 5, y)) << strategy << " " << level;
    }
  }
}

// ---------------------------------------------------------------------------
// The draw-poker strategies

TEST_F(PokerTableTest, StrategyValuesMatchTheirColumns) {
  // Sums of each strategy's column: the 27 single values, then the 32 hand
  // strengths, added up from the design's tables.
  const int params[10] = {1141, 1499, 922, 1101, 1265, 1601, 1121, 1152, 1100, 1045};
  const int strengths[10] = {21393, 21088, 21453, 21303, 21268, 21098, 21013, 21438, 21463, 21423};
  PokerPlayer& player = Seat(0);
  for (int16_t strategy = 1; strategy <= 10; ++strategy) {
    player.SetDrawDecisionParams(strategy);
    const DrawDecisionParams& p = player.GetDrawDecisionParams();
    int single = 0, strength = 0;
    // Parameters 26 to 57 are the 32 hand strengths; the others go into the single sum. Two sums
    // catch a value that has slipped from one group into the other.
    for (int n = 0; n < DrawDecisionParams::COUNT; ++n) (n >= 26 && n < 58 ? strength : single) += p.Get(n);
    EXPECT_EQ(single, params[strategy - 1]) << strategy;
    EXPECT_EQ(strength, strengths[strategy - 1]) << strategy;
    // No pair and the top two hands rate alike in every strategy.
    const int16_t same[] = {24, 72, 138, 243, 404};
    for (int16_t i = 0; i < 5; ++i) EXPECT_EQ(player.GetHandStrength(i), same[i]);
    EXPECT_EQ(player.GetHandStrength(27), 1000);
    EXPECT_EQ(player.GetHandStrength(28), 1000);
    // The numbered getters count from 1 and must lead to the field of the same number.
    EXPECT_EQ(player.GetBetChanceParam(3), p.shBetChance3);
    EXPECT_EQ(player.GetBetThreshold(1), p.shBetThreshold1);
  }
  player.SetDrawDecisionParams(6);
  EXPECT_EQ(player.GetDrawDecisionParams().shCallEase, 0);
  // Strategy 6 rates low two pair below a pair of aces, as designed.
  EXPECT_LT(player.GetHandStrength(18), player.GetHandStrength(17));
  // The drawing hands differ most between strategies: 45 to 226.
  EXPECT_EQ(player.GetHandStrength(31), 45);
  player.SetDrawDecisionParams(9);
  EXPECT_EQ(player.GetHandStrength(29), 226);
  // Strengths end at index 31 and the bet chances start at 1, so 32 and 0 lie just outside their
  // ranges.
  const size_t mark = Mark();
  player.GetHandStrength(32);
  player.GetBetChanceParam(0);
  EXPECT_TRUE(AssertedSince(mark));
}

// ---------------------------------------------------------------------------
// Opponent statistics

TEST(DrawOpponentStatsTest, CountsTheNeighbouringPlayerCounts) {
  // A hand counts for its own number of players and for the numbers one below and one above, kept
  // within 2 to 8. Five players count in 4, 5 and 6, but two players only in 2 and 3.
  const std::pair<int16_t, std::set<int16_t>> cases[] = {{2, {2, 3}}, {8, {7, 8}}, {5, {4, 5, 6}}};
  for (const auto& [count, counted] : cases) {
    DrawOpponentStats stats;
    stats.CountHandDealt(3, count);
    stats.CountUncontestedWin(3, count);
    stats.CountShowdown(3, count);
    for (int16_t n = 2; n <= 8; ++n) {
      const auto* cell = stats.GetCell(3, n);
      const int expected = counted.count(n) ? 1 : 0;
      EXPECT_EQ(cell->ushHandsDealt, expected) << count << " " << n;
      EXPECT_EQ(cell->ushUncontestedWins, expected) << count << " " << n;
      EXPECT_EQ(cell->ucShowdowns, expected) << count << " " << n;
    }
    // The spread runs over the player counts alone; the row next to the one counted stays at zero.
    EXPECT_EQ(stats.GetCell(2, count)->ushHandsDealt, 0);
  }
}

TEST(DrawOpponentStatsTest, EightyShowdownsHalveTheCell) {
  DrawOpponentStats stats;
  for (int i = 0; i < 100; ++i) stats.CountHandDealt(1, 5);
  for (int i = 0; i < 30; ++i) stats.CountUncontestedWin(1, 5);
  // Taken now, because the showdowns below halve the counts that this rate is made from.
  const double before = stats.GetUncontestedRate(1, 5, 30, 25);
  // Stops one short of the limit to show that 79 showdowns change nothing. The 80th then halves
  // all three counters: 100 to 50, 30 to 15 and 80 to 40.
  for (int i = 0; i < 79; ++i) stats.CountShowdown(1, 5);
  EXPECT_EQ(stats.GetCell(1, 5)->ushHandsDealt, 100);
  stats.CountShowdown(1, 5);
  EXPECT_EQ(stats.GetCell(1, 5)->ushHandsDealt, 50);
  EXPECT_EQ(stats.GetCell(1, 5)->ushUncontestedWins, 15);
  EXPECT_EQ(stats.GetCell(1, 5)->ucShowdowns, 40);
  // The neighbours saw only 80 showdowns' worth too, and halve on their own.
  EXPECT_EQ(stats.GetCell(1, 4)->ushHandsDealt, 50);
  EXPECT_EQ(stats.GetCell(1, 6)->ushHandsDealt, 50);
  // The prior weighs twice as much against the halved counts.
  const double p = 0.3 / 5;
  // The third argument is a percentage shared among the players, the fourth the weight of that
  // prior in hands. Before halving, (0.06 + 1.2) / (4 + 1) = 0.252; afterwards (0.06 + 0.6) / (2 +
  // 1) = 0.22, closer to the prior of 0.06.
  EXPECT_NEAR(before, (p + 30 / 25.0) / (100 / 25.0 + 1), 1e-12);
  EXPECT_NEAR(stats.GetUncontestedRate(1, 5, 30, 25), (p + 15 / 25.0) / (50 / 25.0 + 1), 1e-12);
}

TEST(DrawOpponentStatsTest, CountersStopAtTheirCapAndUnseenSeatsTakeThePrior) {
  DrawOpponentStats stats;
  // Goes 13 hands past the cap, so the counter has to hold at 12287 and must neither grow nor
  // wrap; the neighbouring cell for three players holds in the same way.
  for (int i = 0; i < 12300; ++i) stats.CountHandDealt(0, 2);
  EXPECT_EQ(stats.GetCell(0, 2)->ushHandsDealt, 12287);
  EXPECT_EQ(stats.GetCell(0, 3)->ushHandsDealt, 12287);
  stats.CountHandDealt(0, 2);
  EXPECT_EQ(stats.GetCell(0, 2)->ushHandsDealt, 12287);
  // With no hands counted both fractions vanish and only the prior is left: 0.4 shared among four
  // players is 0.1.
  EXPECT_DOUBLE_EQ(stats.GetUncontestedRate(5, 4, 40, 100), 0.4 / 4);
  stats.ClearDrawStats(0);
  EXPECT_EQ(stats.GetCell(0, 2)->ushHandsDealt, 0);
  const size_t mark = Mark();
  // Row 8 and a count of nine players both lie outside the cells and are met with an assertion.
  stats.CountHandDealt(8, 2);
  stats.CountHandDealt(0, 9);
  EXPECT_TRUE(AssertedSince(mark));
}
