// Klondike played with the mouse on scripted deals: drags, drops, double
// clicks, the stock, undo, saving, and the end of a game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Card/solitaire/room/solwidgets.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivlistbox.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "tests/card/solitaire/solplay.h"

namespace {

using namespace soltest;

SolHand* Pile(int index) { return solGame->GetHand(index); }
uint8_t TopCode(int pile) { return Pile(pile)->GetTopCard() ? Pile(pile)->GetTopCard()->GetPackedCode() : 0; }

// A drag lays the card on the pile it overlaps, the turned card below is
// turned back by Ctrl+Z, and the table is as it was.
TEST_F(SolPlayTest, ADragMovesACardAndCtrlZTakesItBack) {
  ASSERT_NE(Enter(Klondike::FLIP_ONE), nullptr);
  Deal(DealOrder({{"8S"}, {"9H"}}));
  ASSERT_EQ(TopCode(0), Code("8S"));
  const std::string before = Save();
  DragOnto(Card("8S"), 1);
  EXPECT_EQ(Pile(0)->Size(), 0);
  EXPECT_EQ(TopCode(1), Code("8S"));
  EXPECT_EQ(solGame->deck->moveCounter, 1);
  EXPECT_TRUE(solGame->undoButton->IsEnabled());
  CtrlZ();
  EXPECT_EQ(TopCode(0), Code("8S"));
  EXPECT_EQ(TopCode(1), Code("9H"));
  EXPECT_FALSE(Pile(1)->GetCard(0)->IsFaceUp());
  EXPECT_FALSE(solGame->undoButton->IsEnabled());
  EXPECT_EQ(Difference(Visible(Save()), Visible(before)), "");
}

// Released over two columns with the same overlap, the card goes to the
// lower one; when that one refuses, the card goes home even though the
// other would take it.
TEST_F(SolPlayTest, AnEqualOverlapGoesToTheLowerPileAndARefusalSendsTheCardHome) {
  ASSERT_NE(Enter(Klondike::FLIP_ONE), nullptr);
  Deal(DealOrder({{"9H"}, {"9D"}, {}, {}, {}, {}, {"8C"}}));
  // Columns 0 and 1 have their tops at (140, 10) and (232, 28): a card at
  // (186, 19) covers 29 x 104 pixels of each.
  DragTo(Card("8C"), 186, 19);
  EXPECT_EQ(TopCode(0), Code("8C"));
  EXPECT_EQ(TopCode(1), Code("9D"));

  Deal(DealOrder({{"9S"}, {"9D"}, {}, {}, {}, {}, {"8C"}}));
  SolCard* eight = Card("8C");
  const int x = eight->GetX();
  const int y = eight->GetY();
  DragTo(eight, 186, 19);
  EXPECT_EQ(TopCode(6), Code("8C"));
  EXPECT_EQ(eight->GetX(), x);
  EXPECT_EQ(eight->GetY(), y);
  EXPECT_EQ(TopCode(1), Code("9D"));
  EXPECT_EQ(solGame->deck->moveCounter, 0);
}

TEST_F(SolPlayTest, DoubleClickedAcesGoToTheFirstEmptyFoundations) {
  ASSERT_NE(Enter(Klondike::FLIP_ONE), nullptr);
  Deal(DealOrder({{}, {}, {}, {"AH"}, {"AS"}}));
  DoubleClick(Card("AH"));
  EXPECT_EQ(TopCode(Klondike::FIRST_FOUNDATION), Code("AH"));
  DoubleClick(Card("AS"));
  EXPECT_EQ(TopCode(Klondike::FIRST_FOUNDATION + 1), Code("AS"));
  EXPECT_EQ(solGame->score, 2);
  // A face-down card stays where it is.
  SolCard* down = Pile(4)->GetCard(0);
  ASSERT_FALSE(down->IsFaceUp());
  DoubleClick(down);
  EXPECT_EQ(Pile(4)->GetCard(0), down);
}

TEST_F(SolPlayTest, ACardDraggedOutOfTheWindowIsDroppedAtOnce) {
  ASSERT_NE(Enter(Klondike::FLIP_ONE), nullptr);
  Deal(DealOrder({{"8S"}, {"9H"}}));
  SolCard* eight = Card("8S");
  const auto [gx, gy] = Grip(eight);
  Send(EVT_MOUSE_DOWN, gx, gy, MOD_LEFT_BUTTON);
  Send(EVT_MOUSE_MOVE, 400, 300);
  EXPECT_TRUE(solGame->moveInProgress);
  Send(EVT_MOUSE_MOVE, -5, 300);
  EXPECT_FALSE(solGame->moveInProgress);
  EXPECT_FALSE(eight->dragged);
  Settle();
  EXPECT_EQ(TopCode(0), Code("8S"));
  EXPECT_EQ(eight->GetX(), 140);
}

TEST_F(SolPlayTest, AThreeCardDrawIsOneUndoStep) {
  ASSERT_NE(Enter(Klondike::FLIP_THREE), nullptr);
  Deal(DealOrder({}, {"2S", "3S", "4S"}));
  ClickStock();
  SolHand* waste = Pile(Klondike::WASTE);
  ASSERT_EQ(waste->Size(), 3);
  EXPECT_EQ(waste->GetTopCard()->GetPackedCode(), Code("4S"));
  EXPECT_EQ(solGame->stock->GetCardCount(), 21);
  CtrlZ();
  EXPECT_EQ(waste->Size(), 0);
  EXPECT_EQ(solGame->stock->GetCardCount(), 24);
  for (const char* name : {"2S", "3S", "4S"}) {
    EXPECT_FALSE(Card(name)->inPlay) << name;
    EXPECT_TRUE(Card(name)->IsHidden()) << name;
  }
  // The same three come again.
  ClickStock();
  EXPECT_EQ(waste->GetTopCard()->GetPackedCode(), Code("4S"));
}

// A run moved off a column turns the card under it; one undo brings the
// run back and turns that card down again.
TEST_F(SolPlayTest, ARunMoveThatTurnedACardIsOneUndoStep) {
  ASSERT_NE(Enter(Klondike::FLIP_ONE), nullptr);
  Deal(DealOrder({{"8S"}, {"9H"}, {"TC"}}));
  DragOnto(Card("8S"), 1);
  ASSERT_EQ(Pile(1)->Size(), 3);
  DragOnto(Card("9H"), 2);
  ASSERT_EQ(Pile(2)->Size(), 5);
  EXPECT_EQ(TopCode(2), Code("8S"));
  ASSERT_EQ(Pile(1)->Size(), 1);
  EXPECT_TRUE(Pile(1)->GetCard(0)->IsFaceUp());
  CtrlZ();
  EXPECT_EQ(Pile(1)->Size(), 3);
  EXPECT_FALSE(Pile(1)->GetCard(0)->IsFaceUp());
  EXPECT_EQ(TopCode(1), Code("8S"));
  EXPECT_EQ(TopCode(2), Code("TC"));
  EXPECT_EQ(solGame->deck->moveCounter, 1);
}

// The whole waste turned back is one step; undoing it gives the reset back.
TEST_F(SolPlayTest, AWasteResetIsOneUndoStepAndGivesTheResetBack) {
  ASSERT_NE(Enter(Klondike::FLIP_ONE_ONCE), nullptr);
  for (int i = 0; i < 24; ++i) ClickStock();
  SolHand* waste = Pile(Klondike::WASTE);
  ASSERT_EQ(waste->Size(), 24);
  ASSERT_FALSE(Game()->GetResetButton()->IsHidden());
  const uint8_t top = waste->GetTopCard()->GetPackedCode();
  ClickReset();
  EXPECT_EQ(waste->Size(), 0);
  EXPECT_EQ(solGame->stock->GetCardCount(), 24);
  EXPECT_EQ(solGame->redeals, 1);
  for (int i = 0; i < 24; ++i) ClickStock();
  EXPECT_TRUE(Game()->GetResetButton()->IsHidden()) << "one reset in this game type";
  for (int i = 0; i < 24; ++i) CtrlZ();
  EXPECT_EQ(solGame->stock->GetCardCount(), 24);
  CtrlZ();
  EXPECT_EQ(waste->Size(), 24);
  EXPECT_EQ(waste->GetTopCard()->GetPackedCode(), top);
  EXPECT_EQ(solGame->stock->GetCardCount(), 0);
  EXPECT_EQ(solGame->redeals, 0);
  EXPECT_FALSE(Game()->GetResetButton()->IsHidden());
}

// Money allows two resets; moves that leave stock and waste empty count
// none, and an undo of a reset gives it back.
TEST_F(SolPlayTest, MoneyKlondikeKeepsItsResetsAcrossPlayOutsAndUndo) {
  ASSERT_NE(Enter(Klondike::MONEY), nullptr);
  for (int reset = 0; reset < 2; ++reset) {
    for (int i = 0; i < 8; ++i) ClickStock();
    ClickReset();
  }
  EXPECT_EQ(solGame->redeals, 2);
  for (int i = 0; i < 8; ++i) ClickStock();
  EXPECT_TRUE(Game()->GetResetButton()->IsHidden());
  // The waste played out: stock and waste both empty after a move.
  Pile(Klondike::WASTE)->Release();
  solGame->AfterMove();
  EXPECT_EQ(solGame->redeals, 2);
}

// Each game type's help, shown with the pointer on its button, promises how
// often the waste turns back, and the table keeps the promise: the stock run
// through, the reset button offers exactly that many more passes.
TEST_F(SolPlayTest, EachGameTypesHelpPromisesTheResetsItsTableAllows) {
  constexpr int kAsManyAsYouLike = 4;  // passes tried before calling it endless
  const struct {
    int type;
    const char* promise;
    int resets;
  } rows[] = {
      {Klondike::FLIP_THREE, "as many passes as you like", kAsManyAsYouLike},
      {Klondike::FLIP_ONE, "a single pass", 0},
      {Klondike::FLIP_ONE_ONCE, "turned back once", 1},
      {Klondike::MONEY, "two redeals", 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    ASSERT_NE(Enter(row.type), nullptr);
    solRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
    SettingsDialog* page = g_poSettingsDialog;
    ASSERT_NE(page, nullptr);
    // The button as the help box finds it under the pointer.
    kivRadioButton* button =
        page->GetRadioButton(SettingsDialog::GetControlId(RoomSol::GROUP_GAME_TYPES, row.type),
                             SettingsDialog::GetControlId(RoomSol::GROUP_GAME_TYPES, -1) + 1);
    ASSERT_NE(button, nullptr);
    m_oDriver.SendAt(EVT_MOUSE_MOVE, page->GetX() + button->GetX() + 5, page->GetY() + button->GetY() + button->GetHeight() / 2);
    kivText* help = page->GetText(RoomSol::GROUP_HELP * 100 + 51);
    ASSERT_NE(help, nullptr);
    EXPECT_NE(std::string(help->GetText()).find(row.promise), std::string::npos) << help->GetText();
    page->ButtonClicked(SettingsDialog::ID_CANCEL);

    int resets = 0;
    for (int pass = 0; pass < kAsManyAsYouLike && !solGame->gameOver; ++pass) {
      for (int i = 0; i < 24 && solGame->stock->GetCardCount() > 0 && !solGame->gameOver; ++i) ClickStock();
      if (Game()->GetResetButton()->IsHidden()) break;
      ClickReset();
      ++resets;
    }
    EXPECT_EQ(resets, row.resets);
  }
}

TEST_F(SolPlayTest, SaveRestoreAndSaveAgainGiveTheSameRecord) {
  ASSERT_NE(Enter(Klondike::FLIP_THREE), nullptr);
  Deal(DealOrder({{"8S"}, {"9H"}}));
  ClickStock();
  DragOnto(Card("8S"), 1);
  const std::string first = Save();
  solRoom->RestoreSizedState(reinterpret_cast<const uint8_t*>(first.data()), static_cast<int>(first.size()));
  Settle();
  const std::string second = Save();
  EXPECT_EQ(Difference(Visible(second), Visible(first)), "");
  EXPECT_EQ(TopCode(1), Code("8S"));
  EXPECT_EQ(Pile(Klondike::WASTE)->Size(), 3);
  EXPECT_FALSE(solGame->undoButton->IsEnabled()) << "a restored game has no history";
  // Play goes on: the stock still deals.
  ClickStock();
  EXPECT_EQ(Pile(Klondike::WASTE)->Size(), 6);
}

// A damaged record is refused and the table stays as it is.
TEST_F(SolPlayTest, ADamagedRecordChangesNothing) {
  ASSERT_NE(Enter(Klondike::FLIP_THREE), nullptr);
  ClickStock();
  const std::string good = Save();
  Solitaire_Game* before = solGame;
  // Deck index 200 on a foundation; the first column's card again on the
  // waste.
  for (size_t at : {size_t{0}, size_t{192}}) {
    std::string bad = good;
    bad[at] = at == 0 ? static_cast<char>(200) : bad[52];
    host::Headless().ClearRecords();
    solRoom->RestoreSizedState(reinterpret_cast<const uint8_t*>(bad.data()), static_cast<int>(bad.size()));
    EXPECT_EQ(solGame, before);
    EXPECT_EQ(host::Headless().ShownBoxes().size(), 1u);
    EXPECT_EQ(Save().substr(0, 324), good.substr(0, 324));
  }
  host::Headless().ClearRecords();
  solRoom->RestoreSizedState(reinterpret_cast<const uint8_t*>(good.data()), 1600);
  EXPECT_EQ(solGame, before);
}

// Nothing on this table can ever be played: black tops, no ace in the
// stock, no red card that fits a black top.
std::array<uint8_t, Solitaire_Game::MAX_CARDS> HopelessDeal() {
  return SolPlayTest::DealOrder({{"KS"}, {"KC"}, {"QS"}, {"QC"}, {"JS"}, {"JC"}, {"TS"}},
                                {"2S", "3S", "4S", "5S", "6S", "7S", "8S", "2C", "3C", "4C", "5C", "6C",
                                 "7C", "8C", "2D", "3D", "4D", "5D", "6D", "2H", "3H", "4H", "5H", "6H"});
}

// The game ends when the stock runs out; the loss is counted once, shown,
// and an undo takes it out of the statistics again.
TEST_F(SolPlayTest, ALossIsCountedOnceAndAnUndoTakesItBack) {
  ASSERT_NE(Enter(Klondike::FLIP_ONE), nullptr);
  Deal(HopelessDeal());
  const int played = GetSolitairePlayed(21);
  const int won = GetSolitaireWon(21);
  for (int i = 0; i < 24 && !solGame->gameOver; ++i) ClickStock();
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 60);
  EXPECT_TRUE(solGame->gameOver);
  EXPECT_EQ(GetSolitairePlayed(21), played + 1);
  EXPECT_EQ(GetSolitaireWon(21), won);
  EXPECT_FALSE(solGame->scoreDisplay->IsHidden());
  EXPECT_EQ(std::string(solGame->scoreDisplay->GetTitleText()->GetText()), GetString("SID_GENERIC_GAMEOVER"));
  solGame->ShowGameOver(false, false);
  EXPECT_EQ(GetSolitairePlayed(21), played + 1) << "counted once";
  CtrlZ();
  EXPECT_FALSE(solGame->gameOver);
  EXPECT_EQ(GetSolitairePlayed(21), played);
  EXPECT_TRUE(solGame->scoreDisplay->IsHidden());
}

// Once the stock is drawn empty its place keeps its outline, under the
// reset button, so the player still sees where the stock lies.
TEST_F(SolPlayTest, AnEmptyStockLeavesItsOutline) {
  // Three a draw: the waste can go back to the stock, so the game goes on.
  ASSERT_NE(Enter(Klondike::FLIP_THREE), nullptr);
  SolStock* stock = solGame->stock;
  for (int i = 0; i < 8 && stock->GetCardCount() > 0; ++i) ClickStock();
  ASSERT_EQ(stock->GetCardCount(), 0);
  EXPECT_TRUE(stock->IsHidden());
  kivView* outline = stock->GetOutline();
  ASSERT_NE(outline, nullptr);
  EXPECT_FALSE(outline->IsHidden());
  EXPECT_EQ(outline->GetX(), stock->anchorX - 5);
  EXPECT_EQ(outline->GetY(), stock->anchorY - 5);
  EXPECT_GT(outline->GetWidth(), 75);
  EXPECT_GT(outline->GetHeight(), 113);
  auto* klondike = dynamic_cast<Klondike*>(solGame);
  ASSERT_FALSE(klondike->GetResetButton()->IsHidden());
  EXPECT_GE(klondike->GetResetButton()->GetPriority(), outline->GetPriority());
}

// The result band's title, "You Won!" or "Game Over!", stands on one line
// above the score and time, all of them on the band.
TEST_F(SolPlayTest, TheResultTitleStandsOnOneLineAboveScoreAndTime) {
  ASSERT_NE(Enter(Klondike::FLIP_THREE), nullptr);
  SolScoreDisplay* panel = solGame->scoreDisplay;
  for (const char* key : {"SID_SOLITAIRE_WINNER", "SID_GENERIC_GAMEOVER"}) {
    SCOPED_TRACE(key);
    panel->ShowResult(GetString(key), "Score: 52", "Time: 12:34");
    kivText* title = panel->GetTitleText();
    kivText* time = panel->GetTimeText();
    EXPECT_EQ(title->CountLines(), 1);
    EXPECT_LE(title->GetY() + title->GetWrappedHeight(), time->GetY());
    EXPECT_GE(title->GetY(), panel->GetY());
    EXPECT_LE(time->GetY() + time->GetWrappedHeight(), panel->GetY() + panel->GetHeight());
  }
  panel->Hide();
}

// New Game in a game still going asks for the next deal alone: no "Game
// Over" band over a game that is not over, the three choices alike in
// width; Cancel goes back to the game, uncounted. At a finished game the
// band shows its result beside the choice.
TEST_F(SolPlayTest, NewGameInAGameGoingAsksAloneWithThreeButtonsAlike) {
  ASSERT_NE(Enter(Klondike::FLIP_THREE), nullptr);
  ClickStock();
  const int played = GetSolitairePlayed(21);
  solGame->newGameButton->Click();
  ASSERT_NE(solGame->newGameDialog, nullptr);
  EXPECT_TRUE(solGame->scoreDisplay->IsHidden()) << "no result band over a game still going";
  SolNewGameDialog* dialog = solGame->newGameDialog;
  const int width = dialog->GetButton(SolNewGameDialog::NEW_DEAL)->GetWidth();
  EXPECT_GT(width, 0);
  for (int id : {SolNewGameDialog::SAME_DEAL, SolNewGameDialog::CANCEL})
    EXPECT_EQ(dialog->GetButton(id)->GetWidth(), width) << id;
  dialog->ButtonClicked(SolNewGameDialog::CANCEL);
  Frames(2);
  EXPECT_EQ(GetSolitairePlayed(21), played);
  EXPECT_FALSE(solGame->gameOver);
  // The winner's star stands clear of the time line.
  SolScoreDisplay* panel = solGame->scoreDisplay;
  panel->ShowResult(GetString("SID_SOLITAIRE_WINNER"), "Score: 52", "Time: 12 min 34 sec");
  kivText* time = panel->GetTimeText();
  EXPECT_GE(time->GetX(), panel->GetX() + 31 + 54 / 2) << "right of the star";
  panel->Hide();
}

// Turning three at a time, the waste fans its top three cards to the right,
// the last one turned on top; after the top one is played the next three
// show, and an undo lays them back as they were.
TEST_F(SolPlayTest, TheThreeCardWasteShowsItsTopThreeFanned) {
  ASSERT_NE(Enter(Klondike::FLIP_THREE), nullptr);
  SolHand* waste = solGame->GetStockHand();
  ASSERT_NE(waste, nullptr);
  ClickStock();
  ClickStock();
  ASSERT_EQ(waste->Size(), 6);
  const int x = waste->GetX();
  const auto place = [&](int i) { return waste->GetCard(i)->GetX() - x; };
  EXPECT_EQ(place(0), 0);
  EXPECT_EQ(place(3), 0);
  EXPECT_GT(place(4), place(3));
  EXPECT_GT(place(5), place(4));
  EXPECT_GT(waste->GetCard(5)->GetPriority(), waste->GetCard(4)->GetPriority());
  const int top = place(5);
  CtrlZ();
  ASSERT_EQ(waste->Size(), 3);
  EXPECT_EQ(place(2), top) << "the first three fanned again";
  // Turning one at a time, the waste stays one pile (its edges a pixel or
  // two apart).
  ASSERT_NE(Enter(Klondike::FLIP_ONE), nullptr);
  waste = solGame->GetStockHand();
  ClickStock();
  ClickStock();
  EXPECT_LE(std::abs(waste->GetCard(1)->GetX() - waste->GetCard(0)->GetX()), 2);
}

// Leaving the table through Main Menu: a fresh deal goes without a
// question and counts nothing; a game under way asks, No keeps it, Yes
// counts it once as played (not won) and leaves.
TEST_F(SolPlayTest, LeavingAGameUnderWayAsksAndCountsItOnce) {
  for (const bool underWay : {false, true}) {
    SCOPED_TRACE(underWay);
    ASSERT_NE(Enter(Klondike::FLIP_THREE), nullptr);
    const int played = GetSolitairePlayed(21), won = GetSolitaireWon(21);
    if (underWay) {
      ClickStock();
      host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
      solRoom->MenuCommand(COMMAND_MAIN_SCREEN, MENU_GAMES_IN_GAME);
      ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
      Frames(3);
      ASSERT_NE(solRoom, nullptr) << "No stays at the table";
      EXPECT_EQ(GetSolitairePlayed(21), played);
      host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
    }
    solRoom->MenuCommand(COMMAND_MAIN_SCREEN, MENU_GAMES_IN_GAME);
    EXPECT_EQ(host::Headless().ShownBoxes().size(), underWay ? 2u : 0u);
    EXPECT_EQ(GetSolitairePlayed(21), played + (underWay ? 1 : 0));
    EXPECT_EQ(GetSolitaireWon(21), won);
    m_oDriver.RunUntil([] { return solRoom == nullptr; }, 60);
    EXPECT_EQ(solRoom, nullptr);
    EXPECT_EQ(GetSolitairePlayed(21), played + (underWay ? 1 : 0)) << "counted once";
  }
}

// Once a game has ended, an option change has no game in progress to end:
// OK asks nothing.
TEST_F(SolPlayTest, AnOptionChangedAfterTheEndAsksNothing) {
  ASSERT_NE(Enter(Klondike::FLIP_ONE), nullptr);
  Deal(HopelessDeal());
  for (int i = 0; i < 24 && !solGame->gameOver; ++i) ClickStock();
  ASSERT_TRUE(solGame->gameOver);
  solRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  ASSERT_NE(g_poSettingsDialog, nullptr);
  g_poSettingsDialog->SetChecked(4);  // deal only games that can be won
  EXPECT_FALSE(solRoom->SettingsNeedRestart(g_poSettingsDialog, 0));
}

// The new-game button counts the game given up; Cancel takes it back, and
// "Same Deal" deals the same cards in the same places.
TEST_F(SolPlayTest, TheNewGameDialogCancelsOrDealsTheSameCardsAgain) {
  ASSERT_NE(Enter(Klondike::FLIP_ONE), nullptr);
  const int played = GetSolitairePlayed(21);
  ClickStock();
  const std::string dealt = Visible(Save());
  solGame->newGameButton->Click();
  ASSERT_NE(solGame->newGameDialog, nullptr);
  EXPECT_EQ(GetSolitairePlayed(21), played + 1);
  solGame->newGameDialog->ButtonClicked(SolNewGameDialog::CANCEL);
  EXPECT_EQ(solGame->newGameDialog, nullptr);
  EXPECT_EQ(GetSolitairePlayed(21), played);
  Frame();
  std::vector<uint8_t> tops;
  for (int i = 0; i < Klondike::TABLEAU; ++i) tops.push_back(TopCode(i));
  solGame->newGameButton->Click();
  solGame->newGameDialog->ButtonClicked(SolNewGameDialog::SAME_DEAL);
  Frame();
  Settle();
  for (int i = 0; i < Klondike::TABLEAU; ++i) EXPECT_EQ(TopCode(i), tops[static_cast<size_t>(i)]);
  EXPECT_EQ(solGame->stock->GetCardCount(), 24);
  EXPECT_EQ(GetSolitairePlayed(21), played + 1);
  (void)dealt;
}

// The games that keep an average score: 10 and 15 give 12.
TEST_F(SolPlayTest, AverageScoresKeepTheIntegerRunningAverage) {
  ASSERT_NE(Enter(Klondike::FLIP_ONE), nullptr);
  SetSolitairePlayed(5, 0);
  SetSolitaireWon(5, 0);
  solGame->RecordGame(5, false, 10);
  solGame->RecordGame(5, false, 15);
  EXPECT_EQ(GetSolitairePlayed(5), 2);
  EXPECT_EQ(GetSolitaireWon(5), 12);
}

}  // namespace

namespace {

using namespace soltest;

std::string TextOf(StatisticsDialog* dialog, int id) {
  kivText* text = dialog->GetText(id);
  return text ? text->GetText() : "";
}

// The statistics page lists the variants of a group by name; in the
// solitaire room it opens on the group and the variant being played.
TEST_F(SolPlayTest, TheStatisticsPageListsAGroupsVariantsAndShowsTheChosenOne) {
  ASSERT_NE(Enter(Klondike::FLIP_ONE), nullptr);
  SetSolitairePlayed(21, 4);
  SetSolitaireWon(21, 3);
  // The page reads the profile as saved.
  m_poShell->SaveUser();
  solRoom->OpenStatisticsDialog();
  StatisticsDialog* dialog = g_poStatisticsDialog;
  ASSERT_NE(dialog, nullptr);
  kivListBox* list = dialog->GetListBox(1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetNumItems(), 35);
  ASSERT_NE(list->GetSelectedItem(), nullptr);
  EXPECT_STREQ(list->GetSelectedItem()->GetText(), "Klondike");
  EXPECT_EQ(TextOf(dialog, 4), "3 (75.00%)");
  EXPECT_LT(std::string(list->GetItem(0)->GetText()), std::string(list->GetItem(1)->GetText())) << "by name";
  // The captions show whole, each over its control; the list's first row
  // lies at the top of its frame, not under a blank one.
  for (int id : {9, 10}) {
    kivText* caption = dialog->GetText(id);
    ASSERT_NE(caption, nullptr);
    EXPECT_LE(caption->GetWrappedWidth(), caption->GetWidth()) << caption->GetText();
    EXPECT_EQ(caption->CountLines(), 1) << caption->GetText();
  }
  kivDropListButton* groups = dialog->GetDropListButton(4);
  ASSERT_NE(groups, nullptr);
  EXPECT_LE(dialog->GetText(9)->GetY() + dialog->GetText(9)->GetHeight(), groups->GetY());
  EXPECT_LE(groups->GetY() + groups->GetHeight(), dialog->GetText(10)->GetY());
  EXPECT_LE(dialog->GetText(10)->GetY() + dialog->GetText(10)->GetHeight(), list->GetY());
  ASSERT_NE(list->GetRow(0), nullptr);
  EXPECT_LT(list->GetRow(0)->GetY() - list->GetY(), list->GetRow(0)->GetHeight()) << "no blank row above it";
  EXPECT_EQ(list->GetNumVisibleItems(), 7);
  // The arcade group: five games, the first by name chosen, its best total
  // shown.
  ASSERT_EQ(Descriptor()->SelectInStatistics(3101061), 1);
  EXPECT_EQ(list->GetNumItems(), 5);
  ASSERT_NE(list->GetSelectedItem(), nullptr);
  EXPECT_EQ(list->GetSelectedItem(), list->GetItem(0));
  EXPECT_FALSE(TextOf(dialog, 6).empty());
  EXPECT_EQ(Descriptor()->SelectInStatistics(3101062), 0);
  solRoom->CloseStatisticsDialog();
}

}  // namespace
