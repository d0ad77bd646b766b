// The solitaire descriptor, the chooser and Klondike in the real card-games
// shell: the favourites menu, the statistics lines and rewards, choosing a
// variant and favourites in the chooser, and Klondike's deal, money, claim
// and moves-left test; at every table the getting-started column, the
// tutorial panel and the controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Card/cardtutorial.h"
#include "Card/oldcardcode.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/solrules.h"
#include "Card/solitaire/solgameinfo.h"
#include "Card/solitaire/solvariants.h"
#include "host/host.h"
#include "kivlib/platform/window.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "shell/rewardtrigger.h"
#include "tests/card/gettingstartedtesting.h"
#include "tests/card/solitaire/soltable.h"

namespace {

using namespace soltest;

std::vector<int32_t> FavoritesMenu() {
  int32_t items[MENU_MAX_ITEMS];
  BuildFavoritesMenu(items, MENU_MAX_ITEMS);
  std::vector<int32_t> out;
  for (int i = 0; items[i] != MENU_END; ++i) out.push_back(items[i]);
  return out;
}

void OnlyFavorites(std::initializer_list<int> ids) {
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id) SetSolitaireFavorite(id, false);
  for (int id : ids) SetSolitaireFavorite(id, true);
}

TEST_F(SolShellTest, RowSixteenIsSolitaireAndItsEntryOpensTheChooser) {
  SolitaireRoomInterface* game = Descriptor();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetGameId(), 3101000);
  EXPECT_STREQ(game->GetShortName(), "sol");
  EXPECT_EQ(game->GetSizeOfGameSettings(), 328);
  EXPECT_STREQ(game->GetName(), "Solitaire");
  EXPECT_EQ(GetSolitaireGameId(), 21) << "a new player starts on Klondike";
  EXPECT_TRUE(game->HandleMenuCommand(SOL_GAME_ID, MENU_GAMES));
  Frames(2);
  EXPECT_EQ(m_poShell->GetCurRoom(), SOL_CHOOSER_ROOM);
  ASSERT_NE(room0Sol, nullptr);
}

TEST_F(SolShellTest, FavouritesMenuSeparatesTheArcadeGamesAndStopsAt21) {
  OnlyFavorites({21, 45});
  EXPECT_EQ(FavoritesMenu(), (std::vector<int32_t>{3101029, MENU_SEPARATOR, 3101053}));
  OnlyFavorites({45, 47});
  EXPECT_EQ(FavoritesMenu(), (std::vector<int32_t>{3101053, 3101055}));
  OnlyFavorites({});
  for (int id = 0; id < 18; ++id) SetSolitaireFavorite(id, true);
  SetSolitaireFavorite(35, true);
  SetSolitaireFavorite(46, true);
  const std::vector<int32_t> menu = FavoritesMenu();
  ASSERT_EQ(menu.size(), 21u);
  EXPECT_EQ(menu[0], 3101043) << "Aces and Kings leads by name";
  EXPECT_EQ(menu[19], MENU_SEPARATOR);
  EXPECT_EQ(menu[20], 3101054);
  // The games menu rebuilds the favourites definition.
  Descriptor()->GetGamesMenuItem();
  const MenuDefinition* rows = Descriptor()->GetMenuDefinitions();
  while (rows->menuId != SOL_MENU_FAVORITES) ++rows;
  EXPECT_EQ(rows->items[20], 3101054);
  EXPECT_EQ(rows->items[21], MENU_END);
}

TEST_F(SolShellTest, StatisticsLinesAndRewards) {
  EXPECT_EQ(SolitaireWonText(3, 4), "3 (75.00%)");
  EXPECT_EQ(SolitaireWonText(0, 0), "0");
  SolitaireRoomInterface* game = Descriptor();
  RewardTrigger row;
  EXPECT_EQ(game->GetNumRewardTriggers(), 50);
  ASSERT_TRUE(game->GetRewardTrigger(196 + 21, row));
  EXPECT_EQ(row.rank, 100);
  EXPECT_STREQ(row.nameSid, "SID_SOLITAIRE_REWARDS_TRIGGERNAME1");
  EXPECT_FALSE(game->GetRewardTrigger(246, row));
  EXPECT_EQ(game->GetRewardValue(196), 300);
  EXPECT_EQ(game->GetRewardValue(195), 0);
  EXPECT_STREQ(game->GetRewardDescription(196 + 21), "Win a game of Klondike");
  EXPECT_STREQ(game->GetRewardSource(196 + 21), "Solitaire (Klondike)");
  EXPECT_EQ(game->GetRewardDescription(10), nullptr);
  EXPECT_EQ(game->GetRewardDivisor(0), 10);
}

TEST_F(SolShellTest, EveryRewardNamesItsVariantWithinItsBuffer) {
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id) {
    const std::string name = GetSolitaireVariantName(id);
    const char* description = Descriptor()->GetRewardDescription(196 + id);
    ASSERT_NE(description, nullptr);
    EXPECT_LT(std::strlen(description), 65u);
    EXPECT_NE(std::string(description).find(name), std::string::npos) << id;
    EXPECT_LT(std::strlen(Descriptor()->GetRewardSource(196 + id)), 103u);
  }
}

TEST_F(SolShellTest, TheChooserShowsTheVariantAndStoresFavouritesOnLeaving) {
  OnlyFavorites({21, 8});
  m_oDriver.EnterRoom(SOL_CHOOSER_ROOM, 1);
  Frames(2);
  ASSERT_NE(room0Sol, nullptr);
  EXPECT_TRUE(room0Sol->IsFavoriteChecked(21));
  EXPECT_TRUE(room0Sol->IsFavoriteChecked(8));
  EXPECT_EQ(room0Sol->CountFavorites(), 2);
  // Pointing at a favourite box shows its variant in the panel.
  const kivPoint box = Room0Sol::GetFavoritePosition(46);
  m_oDriver.SendAt(EVT_MOUSE_MOVE, box.x + 5, box.y + 5);
  EXPECT_STREQ(room0Sol->GetInfo()->GetDecks()->GetText(), "Decks: 3");
  // Twenty favourites at most.
  for (int p = 1; p <= 19; ++p)
    if (!room0Sol->GetBox(p)->IsChecked()) room0Sol->GetBox(p)->Check();
  ASSERT_GE(room0Sol->CountFavorites(), 20);
  while (room0Sol->CountFavorites() > 20) room0Sol->GetBox(1)->Uncheck();
  host::Headless().QueueMessageBoxAnswer(host::IDR_OK);
  SolFavoriteButton* extra = room0Sol->GetBox(40);
  ASSERT_FALSE(extra->IsChecked());
  m_oDriver.ClickFeature(extra, 5, 5);
  EXPECT_FALSE(extra->IsChecked()) << "a 21st favourite is refused";
  EXPECT_EQ(room0Sol->CountFavorites(), 20);
  // Escape takes the back button: the boxes are stored.
  m_oDriver.SendAt(EVT_KEY_PRESS, 0, 0, 27);
  Frames(10);
  EXPECT_EQ(m_poShell->GetCurRoom(), ROOM_MAIN_NAVIGATION);
  EXPECT_TRUE(IsSolitaireFavorite(GetChooserGame(18)));
  EXPECT_FALSE(IsSolitaireFavorite(GetChooserGame(40)));
}

// The first variant whose game is not built yet, or -1 once all are.
int FirstVariantToCome() {
  for (int id = 0; id < 50; ++id)
    if (!RoomSol::IsBuiltVariant(id)) return id;
  return -1;
}

TEST_F(SolShellTest, NoBoxCheckedKeepsKlondikeAndItsButtonEntersTheTable) {
  const int toCome = FirstVariantToCome();
  if (toCome < 0) GTEST_SKIP() << "every variant is built";
  OnlyFavorites({toCome});
  m_oDriver.EnterRoom(SOL_CHOOSER_ROOM, 1);
  Frames(2);
  ASSERT_NE(room0Sol, nullptr);
  room0Sol->GetBox(GetChooserPosition(toCome))->Uncheck();
  EXPECT_FALSE(room0Sol->GetButton(GetChooserPosition(toCome))->IsEnabled()) << toCome << " is still to come";
  room0Sol->GetButton(GetChooserPosition(21))->Click();
  Frames(2);
  EXPECT_EQ(m_poShell->GetCurRoom(), SOL_GAME_NUMBER);
  EXPECT_TRUE(IsSolitaireFavorite(21));
  EXPECT_FALSE(IsSolitaireFavorite(toCome));
  EXPECT_NE(gApp->m_poWindow->GetTitle().find("Klondike"), std::string::npos) << gApp->m_poWindow->GetTitle();
}

TEST_F(SolShellTest, KlondikeDealsSevenColumnsAndLeavesTwentyFourInTheStock) {
  Klondike* game = EnterKlondike();
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < Klondike::TABLEAU; ++i) {
    SolHand* column = game->GetHand(i);
    ASSERT_EQ(column->Size(), i + 1) << i;
    for (int k = 0; k <= i; ++k) EXPECT_EQ(column->GetCard(k)->IsFaceUp(), k == i) << i << " " << k;
    EXPECT_EQ(column->GetTopCard()->GetX(), 140 + 92 * i);
    EXPECT_EQ(column->GetTopCard()->GetY(), 10 + 18 * i);
  }
  EXPECT_EQ(game->StockCardsLeft(), 24);
  EXPECT_EQ(game->GetHand(Klondike::WASTE)->Size(), 0);
  EXPECT_EQ(game->MoneyAmount(), -52);
  EXPECT_FALSE(game->CanClaim());
  EXPECT_TRUE(game->HasMovesLeft()) << "the stock still has cards to turn";
  EXPECT_FALSE(Asserted()) << Log();
}

TEST_F(SolShellTest, KlondikeKeepsOneGameTypeAndReadsItsOptions) {
  SetSolitaireOption(21, 0, true);
  SetSolitaireOption(21, 3, true);
  Klondike* game = EnterKlondike();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetGameType(), Klondike::MONEY);
  EXPECT_EQ(game->cardsPerDraw, 3);
  EXPECT_FALSE(GetSolitaireOption(21, 0)) << "the lower type bit is cleared";
  EXPECT_FALSE(game->GetMoneyText()->IsHidden());
  game->AfterMove();
  EXPECT_STREQ(game->GetMoneyText()->GetText(), "-$52");
  for (int bit = 0; bit < 4; ++bit) SetSolitaireOption(21, bit, false);
  game->ApplyOptions();
  EXPECT_EQ(game->GetGameType(), Klondike::FLIP_THREE);
  EXPECT_TRUE(GetSolitaireOption(21, 0));
  EXPECT_TRUE(game->GetMoneyText()->IsHidden());
}

// Every card turned up on the table, stock and waste empty: the claim is
// offered once and a yes finishes the game.
TEST_F(SolShellTest, KlondikeClaimFinishesTheGameOnce) {
  Klondike* game = EnterKlondike();
  ASSERT_NE(game, nullptr);
  // Lay the whole pack out face up: column c gets the suit c % 4 from king
  // down, so every column's top is the lowest card of its suit.
  for (int i = 0; i < Klondike::PILES; ++i) game->GetHand(i)->Release();
  game->deck->SetTop(-1);
  game->stock->SetCardCount(0);
  game->dealing = true;
  for (int i = 0; i < game->deck->Size(); ++i) {
    SolCard* card = game->deck->GetCard(i);
    const int column = (card->GetSuit() % 4);
    card->inPlay = true;
    game->GetHand(column)->AddCard(card);
  }
  game->dealing = false;
  for (int c = 0; c < 4; ++c) {
    SolHand* column = game->GetHand(c);
    // Kings at the bottom.
    std::vector<SolCard*> cards;
    for (int k = 0; k < column->Size(); ++k) cards.push_back(column->GetCard(k));
    std::sort(cards.begin(), cards.end(), [](SolCard* a, SolCard* b) { return a->GetRank() > b->GetRank(); });
    column->Release();
    for (SolCard* card : cards) {
      column->AddToEnd(card);
      card->pile = column;
      card->ShowFace();
    }
  }
  ASSERT_TRUE(game->CanClaim());
  EXPECT_TRUE(game->HasMovesLeft());
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  game->AfterMove();
  EXPECT_EQ(game->CountFoundationCards(), 52);
  EXPECT_TRUE(game->IsWon());
  EXPECT_EQ(game->MoneyAmount(), 208);
  const size_t boxes = host::Headless().ShownBoxes().size();
  game->AfterMove();
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes) << "asked once a deal";
}

TEST_F(SolShellTest, KlondikeMovesLeftWithoutTheStock) {
  Klondike* game = EnterKlondike();
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < Klondike::PILES; ++i) game->GetHand(i)->Release();
  game->deck->SetTop(-1);
  game->stock->SetCardCount(0);
  auto card = [game](int rank, int suit) {
    for (int i = 0; i < game->deck->Size(); ++i) {
      SolCard* c = game->deck->GetCard(i);
      if (c->GetRank() == rank && c->GetSuit() == suit) return c;
    }
    return static_cast<SolCard*>(nullptr);
  };
  auto lay = [game](int pile, SolCard* c, bool up) {
    SolHand* hand = game->GetHand(pile);
    hand->AddToEnd(c);
    c->pile = hand;
    if (up)
      c->ShowFace();
    else
      c->ShowBack();
  };
  // A lone black eight and a red nine elsewhere with a face-down card under
  // the eight: moving the eight is useful.
  const int red = OLD_HEARTS, black = OLD_SPADES;
  ASSERT_NE(sol::GetColour(red), sol::GetColour(black));
  lay(0, card(5, black), false);
  lay(0, card(8, black), true);
  lay(1, card(9, red), true);
  EXPECT_TRUE(game->HasMovesLeft());
  // A king alone in its column gains nothing by moving to an empty one.
  for (int i = 0; i < Klondike::PILES; ++i) game->GetHand(i)->Release();
  lay(0, card(13, red), true);
  lay(1, card(4, red), true);
  EXPECT_FALSE(game->HasMovesLeft());
  // An ace on the waste fits an empty foundation.
  lay(Klondike::WASTE, card(1, black), true);
  EXPECT_TRUE(game->HasMovesLeft());
}

}  // namespace

namespace {

using namespace soltest;

// A variant still to come is played as Klondike, and said so; an id outside
// the fifty makes nothing.
TEST_F(SolShellTest, TheFactoryAnswersKlondikeForAVariantStillToCome) {
  const int toCome = FirstVariantToCome();
  if (toCome < 0) GTEST_SKIP() << "every variant is built";
  ASSERT_NE(EnterKlondike(), nullptr);
  EXPECT_FALSE(Asserted()) << Log();
  solRoom->CreateGame(toCome);
  EXPECT_NE(dynamic_cast<Klondike*>(solGame), nullptr);
  EXPECT_TRUE(Asserted());
  EXPECT_EQ(GetSolitaireGameId(), toCome);
  Solitaire_Game* before = solGame;
  solRoom->CreateGame(50);
  EXPECT_EQ(solGame, before);
  EXPECT_EQ(GetSolitaireGameId(), toCome);
}

}  // namespace

namespace {

using namespace soltest;

// With the piles' help on, the label names the pile under the pointer, or
// counts the cards of a count pile (Klondike's waste) above its outline.
TEST_F(SolShellTest, TheRolloverLabelNamesOrCountsThePileUnderThePointer) {
  SetSolitaireOption(21, 6, true);
  Klondike* game = EnterKlondike();
  ASSERT_NE(game, nullptr);
  kivText* label = solRoom->GetRolloverLabel();
  ASSERT_NE(label, nullptr);
  m_oDriver.SendAt(EVT_MOUSE_MOVE, 406 + 30, Klondike::WASTE_Y + 40);
  EXPECT_FALSE(label->IsHidden());
  EXPECT_STREQ(label->GetText(), "0 cards");
  EXPECT_EQ(label->GetX(), 404);
  EXPECT_EQ(label->GetY(), Klondike::WASTE_Y - 19);
  m_oDriver.SendAt(EVT_MOUSE_MOVE, 20 + 30, 147 + 40);
  EXPECT_STREQ(label->GetText(), "Foundation");
  EXPECT_EQ(label->GetY(), 147 - 15);
  // Every pile's name shows whole on the label.
  for (const char* key : {"SID_SOLITAIRE_TABLEAU", "SID_SOLITAIRE_FOUNDATION", "SID_SOLITAIRE_WASTE",
                          "SID_SOLITAIRE_FLIP", "SID_SOLITAIRE_RESERVE"}) {
    const std::string name = GetString(key);
    int width = 0;
    for (size_t i = 0; i < name.size(); ++i)
      width += label->GetCharWidth(static_cast<uint8_t>(name[i]), static_cast<uint8_t>(i + 1 < name.size() ? name[i + 1] : 0));
    EXPECT_LE(width, label->GetWidth()) << name;
  }
  m_oDriver.SendAt(EVT_MOUSE_MOVE, 780, 300);
  EXPECT_TRUE(label->IsHidden());
  SetSolitaireOption(21, 6, false);
  m_oDriver.SendAt(EVT_MOUSE_MOVE, 20 + 30, 147 + 40);
  EXPECT_TRUE(label->IsHidden()) << "help off: no label";
}

// The arcade games' tips are about their timed rounds, the others' about
// moving cards.
TEST_F(SolShellTest, TheGettingStartedColumnFollowsTheKindOfGame) {
  ASSERT_NE(EnterKlondike(), nullptr);
  gettingstartedtest::ExpectTips(solRoom, {"SID_SOLITAIRE_NONARCADE_GETTINGSTARTED1",
                                           "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED2",
                                           "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED3"});
  SetSolitaireGameId(45);
  gettingstartedtest::ExpectTips(solRoom, {"SID_SOLITAIRE_GETTINGSTARTED1_WIN", "SID_SOLITAIRE_GETTINGSTARTED2_WIN",
                                           "SID_SOLITAIRE_GETTINGSTARTED3_WIN", "SID_SOLITAIRE_GETTINGSTARTED4_WIN"});
}

// Each table's page is titled with its variant and its column names only
// what that table has: a foundation to send a card to, a stock to click, a
// move to take back; and its texts say nothing of a pile the table lacks.
TEST_F(SolShellTest, EveryVariantsGettingStartedColumnNamesOnlyWhatItsTableHas) {
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id) {
    if (RoomSol::IsArcadeGame(id)) continue;
    SCOPED_TRACE(id);
    Solitaire_Game* game = EnterVariant(id);
    ASSERT_NE(game, nullptr);
    bool foundation = false;
    for (int i = 0; i < game->GetHandCount(); ++i)
      if (game->GetHand(i) && game->GetHand(i)->GetKind() == SOL_FOUNDATION) foundation = true;
    const bool stock = game->stock && !game->stock->IsHidden();
    const bool undo = VariantHasUndo(id);
    gettingstartedtest::ExpectTips(
        solRoom,
        {foundation ? "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED1" : "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED1_NOFOUNDATION",
         stock ? "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED2" : "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED2_NOSTOCK",
         undo ? "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED3" : "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED3_NOUNDO"});
    solRoom->OpenGettingStartedDialog(true, false);
    // Titled with the variant, as wide as it may stand.
    kivText* title = g_poGettingStartedDialog->GetText(GettingStartedDialog::ID_TITLE);
    ASSERT_NE(title, nullptr);
    EXPECT_NE(std::string(title->GetText()).find(GetSolitaireVariantName(id)), std::string::npos) << title->GetText();
    EXPECT_LE(title->GetTextWidth(title->GetText()), title->GetWidth()) << title->GetText();
    for (int line = 0; line < 3; ++line) {
      const std::string text = g_poGettingStartedDialog->GetText(line)->GetText();
      if (!stock) {
        EXPECT_EQ(text.find("stock"), std::string::npos) << text;
      }
      if (!foundation) {
        EXPECT_EQ(text.find("foundation"), std::string::npos) << text;
      }
      if (!undo) {
        EXPECT_EQ(text.find("Ctrl+Z"), std::string::npos) << text;
      }
    }
    solRoom->CloseGettingStartedDialog();
  }
}

// The tutorial panel at the table: the mouse resting on it, or a click on
// it, unfolds it into the variant's four topics, and a topic line opens the
// variant's own text beside it. Folded, it covers no card of the deal.
TEST_F(SolShellTest, TheTutorialPanelUnfoldsOnHoverAndOnClick) {
  for (const bool click : {false, true}) {
    SCOPED_TRACE(click ? "click" : "hover");
    ASSERT_NE(EnterVariant(17), nullptr);  // FreeCell
    ASSERT_NE(cardTutorialDialog, nullptr);
    ASSERT_FALSE(cardTutorialDialog->IsHidden());
    EXPECT_FALSE(cardTutorialDialog->IsUnfolded());
    const int x = cardTutorialDialog->GetX() + 40, y = cardTutorialDialog->GetY() + 20;
    if (click) {
      m_oDriver.SendAt(EVT_MOUSE_DOWN, x, y);
      m_oDriver.SendAt(EVT_MOUSE_UP, x, y);
    } else {
      m_oDriver.SendAt(EVT_MOUSE_MOVE, x, y);
    }
    Frames(2);
    EXPECT_TRUE(cardTutorialDialog->IsUnfolded());
    ASSERT_EQ(cardTutorialDialog->GetTopicCount(), 4);
    EXPECT_STREQ(cardTutorialDialog->GetTopic(1).textKey, "SID_FOUR_FREE_TUTORIAL_HOWTOPLAY");
    CardTutorialTitle* line = cardTutorialDialog->GetTitleLine(1);
    ASSERT_FALSE(line->IsHidden());
    m_oDriver.SendAt(EVT_MOUSE_MOVE, cardTutorialDialog->GetX() + line->GetX() + 10,
                     cardTutorialDialog->GetY() + line->GetY() + 5);
    Frames(2);
    CardTutorialInfoBox* box = cardTutorialDialog->GetInfoBox();
    // The box's plane itself shows only while the window is in the
    // foreground, which a headless run never is: the window script sees it.
    EXPECT_EQ(box->GetTopic(), 1);
    EXPECT_STREQ(box->GetText()->GetText(), GetString("SID_FOUR_FREE_TUTORIAL_HOWTOPLAY"));
    m_oDriver.SendAt(EVT_MOUSE_MOVE, 400, 300);
    Frames(2);
    EXPECT_FALSE(cardTutorialDialog->IsUnfolded());
  }
}

constexpr int kMenuBarTop = 561;  // the menu bar's top edge, under the lowest buttons

// At every table the controls stand clear of each other and of the menu
// bar, and the folded tutorial panel, once it has looked where it stands,
// covers no control, no card and no pile's place.
TEST_F(SolShellTest, EveryTablesControlsAndTutorialPanelStandClear) {
  struct Box {
    const char* what;
    int x, y, w, h;
  };
  const auto overlap = [](const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  const auto box = [](const char* what, auto* f) { return Box{what, f->GetX(), f->GetY(), f->GetWidth(), f->GetHeight()}; };
  for (int bit = 0; bit < 4; ++bit) SetSolitaireOption(21, bit, bit == 3);  // Klondike for money
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id) {
    SCOPED_TRACE(id);
    Solitaire_Game* game = EnterVariant(id);
    ASSERT_NE(game, nullptr);
    std::vector<Box> controls;
    for (kivFeature* f : {static_cast<kivFeature*>(game->undoButton), static_cast<kivFeature*>(game->newGameButton)})
      if (f && !f->IsHidden()) controls.push_back(box("button", f));
    if (auto* klondike = dynamic_cast<Klondike*>(game); klondike && !klondike->GetMoneyText()->IsHidden())
      controls.push_back(box("money", klondike->GetMoneyText()));
    for (size_t i = 0; i < controls.size(); ++i) {
      EXPECT_LE(controls[i].y + controls[i].h, kMenuBarTop) << controls[i].what;
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(overlap(controls[i], controls[j])) << controls[i].what << " and " << controls[j].what;
    }
    ASSERT_NE(cardTutorialDialog, nullptr);
    Frames(31);
    const Box panel = {"panel", cardTutorialDialog->GetX(), cardTutorialDialog->GetY(),
                       cardTutorialDialog->GetVisibleWidth(), cardTutorialDialog->GetVisibleHeight()};
    std::vector<Box> things;
    for (int i = 0; i < game->deck->Size(); ++i)
      if (SolCard* card = game->deck->GetCard(i); !card->IsHidden()) things.push_back(box("card", card));
    for (int i = 0; i < game->GetHandCount(); ++i)
      if (SolHand* hand = game->GetHand(i); hand && hand->outlineView && !hand->outlineView->IsHidden())
        things.push_back(box("pile", hand->outlineView));
    if (game->stock && !game->stock->IsHidden()) things.push_back(box("stock", game->stock));
    for (const Box& b : controls) things.push_back(b);
    // The bar is drawn over what reaches under it (an outline's shadow):
    // the panel on the bar covers nothing more of it there.
    const int barTop = GetShell()->GetMenuBarPosition().y;
    for (Box& b : things)
      if (b.y < barTop) b.h = std::min(b.h, barTop - b.y);
    for (const Box& b : things) EXPECT_FALSE(overlap(panel, b)) << b.what << " at " << b.x << "," << b.y;
  }
}

// At every table the dealt cards, the stock and every pile's place stand
// whole above the menu bar.
TEST_F(SolShellTest, EveryTablesCardsAndPilesStandAboveTheMenuBar) {
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id) {
    SCOPED_TRACE(id);
    Solitaire_Game* game = EnterVariant(id);
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < game->deck->Size(); ++i) {
      if (SolCard* card = game->deck->GetCard(i); !card->IsHidden()) {
        EXPECT_LE(card->GetY() + card->GetHeight(), kMenuBarTop) << "card " << i;
      }
    }
    for (int i = 0; i < game->GetHandCount(); ++i) {
      if (SolHand* hand = game->GetHand(i); hand && hand->outlineView && !hand->outlineView->IsHidden()) {
        EXPECT_LE(hand->outlineView->GetY() + hand->outlineView->GetHeight() - 5, kMenuBarTop) << "pile " << i;
      }
    }
    if (game->stock && !game->stock->IsHidden()) {
      EXPECT_LE(game->stock->GetY() + game->stock->GetHeight(), kMenuBarTop) << "stock";
    }
  }
}

}  // namespace
