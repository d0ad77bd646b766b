#include "bonus/game/playergame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bonus/engine/sound.h"
#include "gametesting.h"

namespace {
namespace playergame_test {

using gametest::TestPlayerDeal;

const char* const kTable =
    "pat { piles = 4 }\n"
    "pile1 { x = 100 y = 100 z = 100 initcardscount = 3 disposition = \"CVD\" cascademoving = 1 priority = 1 }\n"
    "pile2 { x = 200 y = 100 z = 100 initcardscount = 1 disposition = \"CVD\" cascademoving = 1 priority = 1 }\n"
    "pile3 { x = 300 y = 300 z = 100 priority = 4 }\n"
    "pile4 { x = 500 y = 300 z = 100 piletype = \"STOCK\" clickcount = 5 }\n";

class SelvoPlayerGame : public ::testing::Test {
 protected:
  SelvoPlayerGame() : deal(kTable) {
    EXPECT_TRUE(deal.ok);
    deal.Run();
  }
  CPlayerGame& game() { return *deal.game; }
  // One committed step of a move of the top card.
  void Step(int32_t from, int32_t to) {
    game().MoveCard(from, to, deal.TopId(from), 0, 0);
    deal.Run();
    game().CommitStep();
  }
  TestPlayerDeal deal;
};

TEST_F(SelvoPlayerGame, ThreeUndosInARowAndAFourthRefused) {
  const auto dealt = deal.Where();
  for (int i = 0; i < 3; ++i) Step(0, 2);
  for (int i = 0; i < 3; ++i) game().Undo();
  deal.Run();
  EXPECT_EQ(game().GetStepCount(), 0);
  EXPECT_TRUE(deal.Where() == dealt);
  EXPECT_EQ(deal.controls.Find("btnUndo")->state, CGameControl::kDisabled);
  game().Undo();  // refused: nothing to take back
  EXPECT_EQ(game().GetButtons().GetUndoCount(), -1);
  Step(1, 2);
  EXPECT_EQ(game().GetButtons().GetUndoCount(), 0);  // the step only makes up for it
  game().Undo();
  EXPECT_EQ(game().GetStepCount(), 1);
}

TEST_F(SelvoPlayerGame, ACardFromThePackAloneGoesWithTheStepBefore) {
  const auto dealt = deal.Where();
  Step(0, 2);
  game().TakeFromPack(1, CPack::KIND_PLAIN);
  deal.Run();
  game().CommitStep();
  ASSERT_EQ(game().GetStepCount(), 2);
  game().Undo();
  deal.Run();
  EXPECT_EQ(game().GetStepCount(), 0);
  EXPECT_TRUE(deal.Where() == dealt);
}

TEST_F(SelvoPlayerGame, UndoTakesBackTheScoreItsStepEarned) {
  game().AddScore(5, 0);
  game().MoveCard(0, 2, deal.TopId(0), 0, 0);
  game().AddScore(30, 1);
  deal.Run();
  game().CommitStep();
  EXPECT_EQ(game().GetLevelState().GetTotalScore(), 35);
  game().Undo();
  EXPECT_EQ(game().GetLevelState().GetTotalScore(), 5);
}

TEST_F(SelvoPlayerGame, SequencesAreListedFromTheCommittedSteps) {
  Step(0, 2);
  game().AddToSequence(2);
  Step(0, 2);
  game().AddToSequence(3);
  game().CutSequence();
  Step(0, 2);
  game().AddToSequence(4);
  const std::unique_ptr<CIntList> list = game().GetSequenceList();
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ((*list)[0], 5);
  EXPECT_EQ((*list)[1], 4);  // the running sequence
}

TEST_F(SelvoPlayerGame, TheStartGrantsTheLevelsCardsAndClosesAStockWithoutRedeals) {
  for (int32_t redeals : {-1, 0}) {
    TestPlayerDeal fresh(kTable);
    ASSERT_TRUE(fresh.ok);
    const std::string tune = "RedealsNumber = " + std::to_string(redeals) + "\nMaxJokerCardsNumber = 2\n";
    fresh.settings.tune.Parse(tune.c_str(), static_cast<int32_t>(tune.size()));
    const int32_t cards = fresh.game->GetPack().GetCards().GetCount();
    fresh.game->StartGame(fresh.settings, -1, -1);
    EXPECT_EQ(fresh.game->GetPack().GetCards().GetCount(), cards + 2);
    EXPECT_EQ(fresh.game->GetCardSpriteCount(), 54);
    EXPECT_EQ(fresh.Pile(3).GetStockState(), redeals < 0 ? 1 : 0) << redeals;
    EXPECT_EQ(fresh.game->GetStockState(), redeals < 0 ? 1 : 0) << redeals;
  }
}

TEST(SelvoPlayerGameStart, PilesAllOfPriorityZeroCountNoTopPriorityCards) {
  TestPlayerDeal deal("pat { piles = 2 }\npile1 { x = 100 y = 100 initcardscount = 2 }\npile2 { x = 300 y = 100 }\n");
  ASSERT_TRUE(deal.ok);
  deal.Run();
  EXPECT_EQ(deal.game->GetTopPriority(), 0);
  deal.game->MoveCard(0, 1, deal.TopId(0), 0, 0);
  EXPECT_EQ(deal.game->GetTopPriorityCards(), 0);
}

// Notes the sounds asked for instead of playing them.
class CRecordingSounds : public CSoundEngine {
 public:
  CRecordingSounds() : CSoundEngine(nullptr, "") {}
  void PlaySound(int32_t id, int32_t restart) override {
    (void)restart;
    played.push_back(id);
  }
  std::vector<int32_t> played;
};

// A heap the player may drag from, whose cards are let go anywhere, and a
// pile whose onadd script is empty.
class SelvoPlayerDrop : public ::testing::Test {
 protected:
  SelvoPlayerDrop()
      : deal("pat { piles = 2 }\n"
             "pile1 { x = 100 y = 100 z = 100 initcardscount = 2 dragging = 1 onbegindrag { result = 1; } "
             "onenddrag { result = 1; } }\n"
             "pile2 { x = 300 y = 100 z = 100 }\n") {
    EXPECT_TRUE(deal.ok);
    deal.game->GetButtons().Setup(&deal.controls, &deal.settings, &sounds, deal.game.get());
    deal.Run();
    deal.game->StopDealSounds(-1);  // as the level starts
    sounds.played.clear();
  }
  // Presses at the start, carries the cards to the end and lets go there.
  void DragAndDrop(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    deal.game->OnButtonDown(fromX, fromY);
    ASSERT_EQ(deal.game->GetState(), GAME_DRAGGING);
    for (int i = 0; i < 40; ++i) deal.game->Update(0, toX, toY);
    deal.game->OnButtonUp(toX, toY);
  }
  CRecordingSounds sounds;
  TestPlayerDeal deal;
};

TEST_F(SelvoPlayerDrop, ReleasedOnItsOwnPileTheCardGoesHomeWithSeven) {
  const auto dealt = deal.Where();
  DragAndDrop(100, 100, 101, 101);
  EXPECT_EQ(sounds.played, std::vector<int32_t>{CPlayerGame::kSoundBackHome});
  EXPECT_EQ(deal.game->GetState(), GAME_FLYING);
  EXPECT_EQ(deal.game->IsDragging(), 0);
  deal.Run();
  EXPECT_TRUE(deal.Where() == dealt);
  EXPECT_FLOAT_EQ(deal.Sprite(deal.TopId(0)).GetX(), 100);
}

TEST_F(SelvoPlayerDrop, APileWithoutOnaddNeverTakesTheDrop) {
  DragAndDrop(100, 100, 300, 100);
  EXPECT_EQ(sounds.played, std::vector<int32_t>{CPlayerGame::kSoundRefused});
  deal.Run();
  EXPECT_EQ(deal.Pile(0).GetCount(), 2);
  EXPECT_EQ(deal.game->GetStepCount(), 0);
}

// A run held by its lower card hangs below the pointer: let go over a pile
// that takes it, it lands there, even where its own middle lies far from
// that pile's top card; let go beside the pile, it goes home.
TEST(SelvoPlayerDropOver, ARunLetGoOverItsTargetsLowerHalfLands) {
  const char* table =
      "pat { piles = 2 }\n"
      "pile1 { x = 100 y = 100 z = 100 initcardscount = 2 disposition = \"CVD\" cascademoving = 1 dragging = 1 "
      "onbegindrag { result = 1; } onenddrag { result = 1; if (test == 0) { move_card(pile, onpile, card); } } }\n"
      "pile2 { x = 300 y = 100 z = 100 initcardscount = 1 disposition = \"CVD\" onadd { result = 1; } }\n";
  // Where the pointer lets go, in eighths of a card from the target card's
  // middle: its middle, its lower half and lower corners; a card and a
  // quarter to the right; three cards below.
  const struct {
    int32_t x, y;
    int32_t landed;  // cards on the target afterwards
  } cases[] = {{0, 0, 3}, {0, 3, 3}, {-3, 3, 3}, {3, 3, 3}, {10, 0, 1}, {0, 24, 1}};
  for (const auto& c : cases) {
    TestPlayerDeal deal(table);
    ASSERT_TRUE(deal.ok);
    deal.Run();
    const int32_t w = deal.settings.cardWidth, h = deal.settings.cardHeight;
    // The lower card of the run is taken by the strip the upper one leaves.
    const int32_t lower = deal.Pile(0).GetCardAt(0)->GetId();
    deal.game->OnButtonDown(100, 100 - h / 2 + 4);
    ASSERT_EQ(deal.game->GetState(), GAME_DRAGGING);
    ASSERT_EQ(deal.game->GetDraggedCard(), lower);
    const int32_t rx = 300 + c.x * w / 8, ry = 100 + c.y * h / 8;
    for (int i = 0; i < 40; ++i) deal.game->Update(0, rx, ry);
    deal.game->OnButtonUp(rx, ry);
    deal.Run();
    EXPECT_EQ(deal.Pile(1).GetCount(), c.landed) << "let go at eighths " << c.x << ", " << c.y;
    EXPECT_EQ(deal.Pile(0).GetCount(), 3 - c.landed);
  }
}

// A card let go lands on the pile that takes it and that it covers most,
// wherever the pointer is: beside the pile, or over a pile it covers less.
// A card over nothing goes home.
TEST(SelvoPlayerDropOver, ACardLandsOnThePileItCoversMost) {
  const struct {
    int32_t secondX;        // the second pile's x beyond the first's, in tenths of a card's width
    int32_t grab;           // held by its bottom-right corner (1) or its top-left one (-1)
    int32_t dx, dy;         // where the card's middle is let go from the first pile's, in tenths
    int32_t landed;         // 0 home, 1 the first pile, 2 the second
    const char* what;
  } cases[] = {
      {20, 1, 6, 3, 1, "the pointer in the gap beside the first pile, the card over it"},
      {13, -1, 8, 5, 2, "the pointer over the first pile, the card more over the second"},
      {13, 1, 4, 0, 1, "the pointer over the second pile, the card more over the first"},
      {20, 1, 5, 20, 0, "the card over neither pile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cards of a table's size (the test's pictures are a few pixels), in
    // which a cascade step is a strip of a card.
    const int32_t w = 80, h = 100;
    const int32_t secondX = 300 + c.secondX * w / 10;
    const std::string table =
        "pat { piles = 3 }\n"
        "pile1 { x = 100 y = 400 z = 100 initcardscount = 1 disposition = \"CVD\" dragging = 1 "
        "onbegindrag { result = 1; } onenddrag { result = 1; if (test == 0) { move_card(pile, onpile, card); } } }\n"
        "pile2 { x = 300 y = 100 z = 100 initcardscount = 1 disposition = \"CVD\" onadd { result = 1; } }\n"
        "pile3 { x = " + std::to_string(secondX) + " y = 100 z = 100 initcardscount = 1 disposition = \"CVD\" "
        "onadd { result = 1; } }\n";
    TestPlayerDeal deal(table);
    ASSERT_TRUE(deal.ok);
    deal.settings.cardWidth = w;
    deal.settings.cardHeight = h;
    deal.Run();
    // Pressed two pixels inside the card's corner.
    const int32_t gx = c.grab * (w / 2 - 2), gy = c.grab * (h / 2 - 2);
    deal.game->OnButtonDown(100 + gx, 400 + gy);
    ASSERT_EQ(deal.game->GetState(), GAME_DRAGGING);
    const int32_t px = 300 + c.dx * w / 10 + gx, py = 100 + c.dy * h / 10 + gy;
    for (int i = 0; i < 40; ++i) deal.game->Update(0, px, py);
    deal.game->OnButtonUp(px, py);
    deal.Run();
    EXPECT_EQ(deal.Pile(0).GetCount(), c.landed == 0 ? 1 : 0);
    EXPECT_EQ(deal.Pile(1).GetCount(), c.landed == 1 ? 2 : 1);
    EXPECT_EQ(deal.Pile(2).GetCount(), c.landed == 2 ? 2 : 1);
  }
}

TEST_F(SelvoPlayerDrop, APressWhileTheTableIsClearedEndsIt) {
  deal.game->SetState(GAME_CLEARING);
  deal.game->OnButtonDown(500, 500);
  EXPECT_EQ(deal.game->GetState(), GAME_IDLE);
  EXPECT_EQ(deal.game->GetPreviousState(), GAME_CLEARING);
  EXPECT_EQ(deal.Sprite(deal.TopId(0)).GetFace().visible, 0);
  EXPECT_EQ(deal.Pile(1).IsVisible(), 0);
}

// Steps frames until the table is cleared after the end (at most limit).
void RunToTheEnd(CPlayerGame& game, int limit = 3000) {
  for (int i = 0; i < limit && !(game.GetState() == GAME_IDLE && game.GetPreviousState() == GAME_CLEARING); ++i) {
    game.Update(0, 0, 0);
  }
}

TEST(SelvoPlayerEnd, AWonDealFliesOffTheTopOfTheScreen) {
  TestPlayerDeal deal(
      "pat { piles = 2 iswin { result = gwin; } }\n"
      "pile1 { x = 100 y = 100 z = 100 initcardscount = 3 disposition = \"CVD\" }\n"
      "pile2 { x = 300 y = 100 z = 100 }\n");
  ASSERT_TRUE(deal.ok);
  CRecordingSounds sounds;
  deal.game->GetButtons().Setup(&deal.controls, &deal.settings, &sounds, deal.game.get());
  deal.Run();
  deal.game->StopDealSounds(-1);  // as the level starts
  sounds.played.clear();
  ASSERT_EQ(deal.game->GetResult(), RESULT_UNTESTED);
  std::vector<int32_t> ids;
  for (int32_t k = 0; k < 3; ++k) ids.push_back(deal.Pile(0).GetCardAt(k)->GetId());
  deal.game->GetAnalyser().SetGlobal("gwin", 1);
  deal.game->MoveCard(0, 1, ids[2], 0, 0);
  RunToTheEnd(*deal.game);
  EXPECT_EQ(deal.game->GetResult(), RESULT_WON);
  EXPECT_EQ(deal.game->GetState(), GAME_IDLE);
  EXPECT_EQ(deal.game->GetPreviousState(), GAME_CLEARING);
  for (int32_t id : ids) EXPECT_FLOAT_EQ(deal.Sprite(id).GetY(), -150);
  EXPECT_EQ(deal.Pile(0).GetAlpha(), 0);
  ASSERT_FALSE(sounds.played.empty());
  EXPECT_GE(sounds.played[0], 22);
  EXPECT_LE(sounds.played[0], 24);
}

// A step whose cards fly nowhere is tested as one whose cards landed: a card
// turned over, by the player's click or by the hint, that leaves no move
// ends the deal at once.
TEST(SelvoPlayerEnd, AStepThatFliesNothingStillEndsADeadDeal) {
  for (const bool byHint : {false, true}) {
    SCOPED_TRACE(byHint ? "the hint turns the card" : "the player's click turns the card");
    TestPlayerDeal deal(
        "pat { piles = 1 iswin { result = 0; } }\n"
        "pile1 { x = 100 y = 100 z = 100 initcardscount = 1 priority = 2 "
        "onclick { result = 1; if (test == 0) { rotate(card); } } }\n");
    ASSERT_TRUE(deal.ok);
    deal.Run();
    // The one card lies face down.
    deal.game->RotateCard(deal.TopId(0));
    deal.game->RestartOpenStep();
    ASSERT_FALSE(deal.Pile(0).GetTopCard()->IsFaceUp());
    ASSERT_EQ(deal.game->GetAdvisor().FindMove(1), 1) << "the card may be turned";
    ASSERT_EQ(deal.game->GetResult(), RESULT_UNTESTED);
    // The test game's check answers as the advisor does once it is turned.
    deal.game->movesLeft = 0;
    const int32_t checks = deal.game->hintChecks;
    if (byHint) {
      EXPECT_EQ(deal.game->Hint(0, 1), 1);
    } else {
      deal.game->OnButtonDown(100, 100);
      deal.game->OnButtonUp(100, 100);
    }
    EXPECT_TRUE(deal.Pile(0).GetTopCard()->IsFaceUp());
    EXPECT_EQ(deal.game->GetStepCount(), 1);
    EXPECT_EQ(deal.game->GetFlightCount(), 0);
    EXPECT_EQ(deal.game->GetAdvisor().FindMove(1), 0) << "no card can move any more";
    EXPECT_EQ(deal.game->hintChecks, checks + 1) << "the deal was tested";
    EXPECT_EQ(deal.game->GetResult(), RESULT_LOST);
    EXPECT_EQ(deal.game->GetState(), GAME_IDLE);
  }
}

TEST(SelvoPlayerEnd, FinishingPlaysTheNeededCardsToTheFoundation) {
  TestPlayerDeal deal(
      "pat { piles = 2 }\n"
      "pile1 { x = 100 y = 100 z = 100 disposition = \"CVD\" priority = 1 }\n"
      "pile2 { x = 300 y = 100 z = 100 piletype = \"FOUNDATION\" priority = 4 }\n");
  ASSERT_TRUE(deal.ok);
  deal.game->TakeCardFromPack(0, SUIT_SPADE, 2);
  deal.game->TakeCardFromPack(0, SUIT_SPADE, 1);
  deal.Run();
  ASSERT_EQ(deal.Pile(0).GetCount(), 2);
  deal.game->canFinish = 1;
  deal.game->FinishingMoves();
  EXPECT_EQ(deal.Pile(1).GetCount(), 1);  // the ace first
  RunToTheEnd(*deal.game);
  EXPECT_EQ(deal.game->GetLevelState().GetTotalScore(), 100);
  EXPECT_EQ(deal.game->GetResult(), RESULT_CAN_FINISH);
  EXPECT_EQ(deal.game->GetPreviousState(), GAME_CLEARING);
}

TEST(SelvoPlayerDeal, TheDealSoundsFollowTheirCardsUntilStopped) {
  TestPlayerDeal deal(
      "pat { piles = 2 }\n"
      "pile1 { x = 100 y = 100 z = 0 initcardscount = 3 }\n"
      "pile2 { x = 300 y = 300 z = 0 initcardscount = 3 priority = 1 }\n");
  ASSERT_TRUE(deal.ok);
  CRecordingSounds sounds;
  deal.game->GetButtons().Setup(&deal.controls, &deal.settings, &sounds, deal.game.get());
  deal.game->Update(0, 0, 0);
  EXPECT_TRUE(sounds.played.empty());  // both cards are still far away
  deal.Run();
  auto count = [&](int32_t n) { return std::count(sounds.played.begin(), sounds.played.end(), n); };
  EXPECT_GT(count(CPlayerGame::kSoundDealFall), 0);
  EXPECT_GT(count(CPlayerGame::kSoundDealFly), 0);
  deal.game->StopDealSounds(-1);
  deal.game->StopDealSounds(1);
  sounds.played.clear();
  deal.game->Update(0, 0, 0);
  EXPECT_TRUE(sounds.played.empty()) << sounds.played[0];
}

}  // namespace playergame_test
}  // namespace
