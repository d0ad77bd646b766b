/*
 * Checks the card game's moves, its step records and undo, and also results, hints and score.
 * Changes made through the game are noted in an open step; CommitStep closes it and
 * ReplayStepBackwards takes the last closed step back. The undo tests therefore make a change,
 * commit it, replay it and compare the table with what it was before. The fixture deals six piles
 * and lets the flights land, so a test starts idle with nothing recorded. Pile numbers in calls
 * count from 0, in scripts from 1.
 */
#include "bonus/game/cardgame.h"

#include <gtest/gtest.h>

#include <functional>

#include "gametesting.h"

namespace {

using gametest::TestDeal;

// Six piles: three cascades, an empty foundation that takes anything, a
// stock and a pile with a number of its own.
const char* const kSixPiles =
    "pat { piles = 6 gametype = \"Test type\" iswin { result = gwin + gstep * 0; } }\n"
    "pile1 { x = 100 y = 100 z = 100 initcardscount = 3 disposition = \"CVD\" cascademoving = 1 priority = 1 "
    "onadd { result = 1; } }\n"
    "pile2 { x = 200 y = 100 z = 100 initcardscount = 2 disposition = \"CVD\" cascademoving = 1 priority = 1 "
    "onadd { result = 1; } }\n"
    "pile3 { x = 300 y = 100 z = 100 initcardscount = 1 disposition = \"CVD\" priority = 1 }\n"
    "pile4 { x = 400 y = 300 z = 100 piletype = \"FOUNDATION\" priority = 4 onadd { result = 1; } }\n"
    "pile5 { x = 500 y = 300 z = 100 piletype = \"STOCK\" clickcount = 1 initcardscount = 4 }\n"
    "pile6 { x = 600 y = 300 z = 100 pilenumbermode = \"CUSTOM\" pilenumberpos = \"TOP\" }\n";

class SelvoCardGame : public ::testing::Test {
 protected:
  SelvoCardGame() : deal(kSixPiles) {
    EXPECT_TRUE(deal.ok);
    deal.Run();
  }
  CCardGame& game() { return *deal.game; }
  int32_t Records() { return game().GetOpenStep().GetCount(); }
  TestDeal deal;
};

TEST_F(SelvoCardGame, DealtAndCurrent) {
  EXPECT_EQ(CCardGame::Current(), deal.game.get());
  EXPECT_EQ(game().GetState(), GAME_IDLE);
  EXPECT_EQ(game().GetTopPriority(), 4);
  EXPECT_EQ(deal.Pile(0).GetCount(), 3);
  EXPECT_EQ(deal.Pile(0).GetTopCard()->IsFaceUp(), 1);
  EXPECT_EQ(deal.Pile(0).GetBottomCard()->IsFaceUp(), 0);
  // The piles are dealt 3 + 2 + 1 + 4 = 10 cards, which leave the pack.
  EXPECT_EQ(game().GetPack().GetCards().GetCount(), 52 - 10);
  EXPECT_EQ(Records(), 0);
  EXPECT_EQ(game().GetTypeName(), CString(""));  // no game selected in the list
  {
    // The newest game becomes the current one. Deleting it leaves no current game, even though the
    // fixture's own game is still alive.
    gametest::CTestGame other(nullptr, nullptr, &deal.settings, nullptr);
    EXPECT_EQ(CCardGame::Current(), &other);
  }
  EXPECT_EQ(CCardGame::Current(), nullptr);  // never a deleted game
}

TEST_F(SelvoCardGame, MoveOntoItsOwnPileOrRefusedDoesNothing) {
  const auto before = deal.Where();
  game().MoveCard(2, 2, deal.TopId(2), 1, 0);
  // A fourth argument of 0 skips the target's onadd rule, yet a move onto the same pile is still
  // ignored.
  game().MoveCard(2, 2, deal.TopId(2), 0, 0);
  game().MoveCard(0, 2, deal.TopId(0), 1, 0);  // pile 3 has no onadd: refused
  game().MoveCard(0, 1, deal.TopId(2), 1, 0);  // not a card of pile 1
  EXPECT_EQ(Records(), 0);
  EXPECT_EQ(game().GetFlightCount(), 0);
  EXPECT_TRUE(deal.Where() == before);

  const int32_t id = deal.TopId(0);
  game().MoveCard(0, 3, id, 1, 0);
  ASSERT_EQ(Records(), 1);
  const CMoveRecord& r = game().GetOpenStep().At(0);
  EXPECT_EQ(r.kind, MOVE_CARD);
  EXPECT_EQ(r.source, 0);
  EXPECT_EQ(r.target, 3);
  // The position packs pile, place and side into one number: pile 3 in the bits from 8 up, place 0
  // from bit 1, face up in bit 0, which makes 769.
  EXPECT_EQ(r.GetPosition(id), (3 << 8) | (0 << 1) | 1);  // taken after the move
  EXPECT_EQ(game().GetTopPriorityCards(), 1);
  EXPECT_EQ(game().GetState(), GAME_FLYING);
}

TEST_F(SelvoCardGame, RotateInsideThePackKeepsNoRecord) {
  // A copy, so that the side from before the turn is still there to compare with.
  const CCard inPack = game().GetPack().GetCards()[0];
  game().RotateCard(inPack.GetId());
  EXPECT_EQ(Records(), 0);
  EXPECT_NE(game().GetPack().GetCards()[0].IsFaceUp(), inPack.IsFaceUp());
  // An id that belongs to no card is ignored and leaves no record.
  game().RotateCard(-1);
  EXPECT_EQ(Records(), 0);

  const int32_t id = deal.TopId(1);
  game().RotateCard(id);
  ASSERT_EQ(Records(), 1);
  EXPECT_EQ(game().GetOpenStep().At(0).kind, MOVE_FLIP);
  game().CommitStep();
  game().ReplayStepBackwards();
  EXPECT_EQ(deal.Pile(1).GetTopCard()->IsFaceUp(), 1);
  EXPECT_NE(game().GetPack().GetCards()[0].IsFaceUp(), inPack.IsFaceUp());  // undo leaves it turned
}

TEST_F(SelvoCardGame, PileToPackRecordsEachCardAndUndoBringsThemBack) {
  game().RotateCard(deal.Pile(1).GetBottomCard()->GetId());  // both face up now
  // Drops the record of the preparing turn, so that the step holds only what PutPileToPack does.
  game().RestartOpenStep();
  const auto before = deal.Where();
  game().PutPileToPack(1);
  ASSERT_EQ(Records(), 4);
  // Both cards lie face up, so each leaves two records: one for going to the pack and one for
  // being turned there.
  const int kinds[] = {MOVE_TO_PACK, MOVE_FLIP, MOVE_TO_PACK, MOVE_FLIP};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(game().GetOpenStep().At(i).kind, kinds[i]) << i;
  EXPECT_EQ(game().GetOpenStep().At(0).card, before.piles[1][1].first);  // the top card first
  EXPECT_EQ(deal.Pile(1).GetCount(), 0);
  EXPECT_EQ(game().GetFlightCount(), 0);  // the sprites stay
  game().CommitStep();
  game().ReplayStepBackwards();
  game().RestartOpenStep();
  EXPECT_TRUE(deal.Where() == before);
}

TEST(SelvoCardGameOpen, LastCardOffAClosingPileOpensOnlyOpenPilesWithCards) {
  // Pile 1 covers piles 2, 3 and 5; pile 3 is covered by pile 4 too and
  // pile 5 is empty.
  TestDeal deal(
      "pat { piles = 6 }\n"
      "pile1 { x = 50 y = 50 initcardscount = 1 }\n"
      "pile2 { x = 150 y = 50 initcardscount = 1 closedbylist = \"1\" onopen { gopened = gopened * 10 + pile; "
      "gcard = card; } }\n"
      "pile3 { x = 250 y = 50 initcardscount = 1 closedbylist = \"1, 4\" onopen { gopened = gopened * 10 + pile; } }\n"
      "pile4 { x = 350 y = 50 initcardscount = 1 }\n"
      "pile5 { x = 450 y = 50 closedbylist = \"1\" onopen { gopened = gopened * 10 + pile; } }\n"
      "pile6 { x = 550 y = 50 }\n");
  ASSERT_TRUE(deal.ok);
  deal.Run();
  const int32_t id = deal.TopId(0);
  deal.game->MoveCard(0, 5, id, 0, 0);
  // Each opened pile appends its script number as a digit, so 2 means that pile 2 opened once and
  // nothing else did. Had pile 3 opened after it, the value would be 23.
  EXPECT_EQ(deal.game->GetAnalyser().GetValue("gopened"), 2);
  // The script's card is the one that left the closing pile, not a card of the pile that opens.
  EXPECT_EQ(deal.game->GetAnalyser().GetValue("gcard"), id);
}

// Each kind of record, made by its operation and taken back by the replay.
TEST_F(SelvoCardGame, EachRecordKindIsUndoneByItsRule) {
  // The label becomes view text 1, counted from 1, and its caption ends in the number 3 that the
  // label case must bring back.
  deal.controls.Add("txtMoves", "Moves: 3");
  deal.settings.viewTexts.Add(CString("txtMoves"));
  deal.settings.tune.Parse("TimeLimit = 100\n", 16);
  // Has to follow the parsing, since the time limit is taken from the tune.
  game().GetLevelState().LoadParameters(deal.settings.tune, -1, -1);
  CLevelState& level = game().GetLevelState();
  struct Case {
    const char* name;
    int kind;
    std::function<void()> change;
    std::function<void()> check;
  };
  // Shared by the cases through reference captures. The top card is looked up only once, which
  // works because each case is undone before the next; packCount and limit are filled by a change
  // and read by its check.
  int32_t top = deal.TopId(0), packCount = 0, limit = 0;
  const Case cases[] = {
      {"move", MOVE_CARD, [&] { game().MoveCard(0, 3, top, 0, 0); },
       [&] { EXPECT_EQ(deal.TopId(0), top); }},
      {"turn", MOVE_FLIP, [&] { game().RotateCard(top); },
       [&] { EXPECT_EQ(deal.Pile(0).GetTopCard()->IsFaceUp(), 1); }},
      {"to pack", MOVE_TO_PACK, [&] { game().ReturnToPack(0, top); },
       [&] { EXPECT_EQ(deal.TopId(0), top); }},
      {"from pack", MOVE_FROM_PACK,
       [&] {
         packCount = game().GetPack().GetCards().GetCount();
         game().TakeFromPack(2, CPack::KIND_PLAIN);
       },
       [&] {
         EXPECT_EQ(game().GetPack().GetCards().GetCount(), packCount);
         EXPECT_EQ(deal.Pile(2).GetCount(), 1);
       }},
      {"click", MOVE_CLICK, [&] { game().ClickPile(4); },
       [&] { EXPECT_EQ(deal.Pile(4).GetClicks(), 0); }},
      {"pile number",
       MOVE_PILE_NUMBER,
       [&] {
         deal.Pile(5).ShowCustomNumber(7);
         // The record carries the number to return to, so it is made with 7 before 9 is shown.
         game().RecordPileNumber(5, 7);
         deal.Pile(5).ShowCustomNumber(9);
       },
       [&] { EXPECT_EQ(deal.Pile(5).GetCustomNumber(), 7); }},
      {"time", MOVE_GRANT,
       [&] {
         limit = level.GetTimeLimit();
         level.AddTime(60);
         // The record holds the 60 that was added, not the old limit; undo takes that amount off
         // again.
         game().RecordLevelBonus(0, 60);
       },
       [&] { EXPECT_EQ(level.GetTimeLimit(), limit); }},
      {"hints", MOVE_GRANT, [&] { game().RecordLevelBonus(1, 3); },
       [&] {
         // Taking back hints shows up as an event of the level. It is popped so that it does not
         // stay queued for later cases.
         EXPECT_EQ(level.PeekEventCode(), EVENT_HINTS);
         level.PopEvent();
       }},
      {"label", MOVE_LABEL_NUMBER,
       [&] { game().RecordShowNumber(1, game().GetButtons().SetViewTextNumber(1, 5)); },
       [&] { EXPECT_STREQ(deal.controls.Find("txtMoves")->GetCaption(), "Moves: 3"); }},
      {"label without number", MOVE_LABEL_NUMBER,
       [&] {
         // Without a trailing number the value recorded is -6400, and undo then removes the 5
         // instead of writing a number.
         deal.controls.Find("txtMoves")->SetCaption("Moves: ");
         game().RecordShowNumber(1, game().GetButtons().SetViewTextNumber(1, 5));
       },
       [&] { EXPECT_STREQ(deal.controls.Find("txtMoves")->GetCaption(), "Moves: "); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what earlier cases left, so that record 0 belongs to this change.
    game().RestartOpenStep();
    c.change();
    deal.Run();
    // At least one, not exactly one: a card returned to the pack can leave a turn record as well.
    ASSERT_GE(Records(), 1);
    EXPECT_EQ(game().GetOpenStep().At(0).kind, c.kind);
    game().CommitStep();
    game().ReplayStepBackwards();
    deal.Run();
    c.check();
  }
}

TEST_F(SelvoCardGame, ReplayingEveryStepRestoresPositionsAndGlobals) {
  // The dealt table is entry 0, so seen[n] is the table after step n, and undoing step n must lead
  // back to seen[n - 1].
  std::vector<gametest::Position> seen{deal.Where()};
  auto step = [&](int32_t g, const std::function<void()>& change) {
    // Set after the previous commit and before the change, so the new value belongs to this step.
    game().GetAnalyser().SetGlobal("gstep", g);
    change();
    deal.Run();
    game().CommitStep();
    seen.push_back(deal.Where());
  };
  // Two cards from cascade to cascade, a turn, a card from the pack, a pile
  // into the pack, a top card to the foundation.
  step(1, [&] { game().MoveCard(0, 1, deal.Pile(0).GetCardAt(1)->GetId(), 0, 0); });
  step(2, [&] { game().RotateCard(deal.TopId(0)); });
  step(3, [&] { game().TakeFromPack(2, CPack::KIND_PLAIN); });
  step(4, [&] { game().PutPileToPack(2); });
  step(5, [&] { game().MoveCard(1, 3, deal.TopId(1), 0, 0); });
  ASSERT_EQ(game().GetStepCount(), 5);
  for (size_t n = seen.size() - 1; n > 0; --n) {
    game().ReplayStepBackwards();
    deal.Run();
    // Empties the open step before the next replay, which works on committed steps.
    game().RestartOpenStep();
    EXPECT_TRUE(deal.Where() == seen[n - 1]) << "after undoing step " << n;
  }
}

TEST_F(SelvoCardGame, CommitCountsUndosAndSkipsEmptySteps) {
  game().CommitStep();
  EXPECT_EQ(game().GetStepCount(), 0);
  for (int i = 0; i < 4; ++i) {
    game().ClickPile(4);
    game().CommitStep();
  }
  EXPECT_EQ(game().GetStepCount(), 4);
  // Four steps are kept, but the undos on offer stop at three.
  EXPECT_EQ(game().GetButtons().GetUndoCount(), 3);
  EXPECT_EQ(deal.controls.Find("btnUndo")->state, CGameControl::kNormal);
  EXPECT_EQ(deal.Pile(4).GetStockState(), 1);  // clicked past its count: closed
  EXPECT_EQ(game().GetStockState(), 1);
}

TEST_F(SelvoCardGame, ResultFromTheWinTest) {
  // A win value of -1 or 1 decides alone, whatever moves are left. Only 0 looks further: with
  // moves left the game goes on, without them it is lost unless it can be finished. Another value,
  // such as 5, decides nothing even when no moves are left.
  struct Case {
    int32_t win, movesLeft, canFinish, result;
  } cases[] = {
      {-1, 1, 0, RESULT_LOST}, {1, 0, 0, RESULT_WON},      {0, 1, 0, RESULT_UNTESTED},
      {0, 0, 0, RESULT_LOST},  {0, 0, 1, RESULT_CAN_FINISH}, {5, 0, 1, RESULT_UNTESTED},
  };
  for (const Case& c : cases) {
    // Reset, so that no case starts from the result of the one before.
    game().SetResult(RESULT_UNTESTED);
    // The script's iswin returns gwin + gstep * 0, so gwin alone sets the outcome.
    game().GetAnalyser().SetGlobal("gwin", c.win);
    deal.game->movesLeft = c.movesLeft;
    deal.game->canFinish = c.canFinish;
    game().CheckResult();
    EXPECT_EQ(game().GetResult(), c.result) << c.win << " " << c.movesLeft << " " << c.canFinish;
  }
}

TEST_F(SelvoCardGame, HintsAndScore) {
  game().SetScoreLabel(deal.controls.Find("lblScore"));
  EXPECT_STREQ(deal.controls.Find("lblScore")->GetCaption(), " 0 ");
  game().SetScoreOffset(100);
  game().AddScore(20, 1);
  // The label shows the offset plus the points, 100 + 20, with a space on either side.
  EXPECT_STREQ(deal.controls.Find("lblScore")->GetCaption(), " 120 ");
  EXPECT_EQ(game().Hint(1, 0), 1);  // the check alone uses no hint
  // The qualified call runs CCardGame's own Hint, even where the test game overrides it.
  EXPECT_EQ(game().CCardGame::Hint(0, 1), 1);
  EXPECT_EQ(game().CCardGame::Hint(0, 0), 0);  // none left
}

}  // namespace
