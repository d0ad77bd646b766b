// The screens between deals over the built data: the no-moves-left screen
// with its purchases, try again and main menu, and the bonus games with the
// pace prompt and the card back buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "bonus/engine/cfg.h"
#include "bonus/engine/imagepack.h"
#include "bonus/game/levelstate.h"
#include "bonus/ui/betweendeals.h"
#include "bonus/ui/button.h"
#include "bonus/ui/htmlview.h"
#include "host/vkeys.h"
#include "screentesting.h"

namespace {

// Puts each test at the table and adds lookups on the top screen and on the log of commands in
// app->commands. That log keeps growing, so tests clear it before the step whose commands they
// count.
class BetweenDealsTest : public ScreenTesting {
 protected:
  void SetUp() override {
    ScreenTesting::SetUp();
    StartAtTheTable();
    Player().help = 0;
  }
  // A picture that is not in the pack gives a negative index, which the test with the unloaded
  // picture relies on.
  int32_t Image(const char* name) const { return app->GetImagePack()->FindImage(name, 0, 0x8000); }
  int Count(int command) const { return static_cast<int>(std::count(app->commands.begin(), app->commands.end(), command)); }
  std::string Caption(const char* name) const {
    const CControl* control = app->GetTop()->FindControl(name);
    return control ? control->GetCaption().GetText() : std::string("(none)");
  }
  // An absent control counts as not disabled, so a false result alone does not prove that the
  // control exists.
  bool Disabled(const char* name) const {
    const CControl* control = app->GetTop()->FindControl(name);
    return control && control->IsDisabled();
  }
  // Level 1 dealt, then a deal that allows one joker and one remover and
  // has none left in its pile ends without moves.
  void LoseADeal() {
    // Money and quick play have to be set before this call, because the screen it opens shows and
    // uses them. A failed ASSERT here leaves only this helper, not the calling test.
    Player().level = 1;
    app->GetContext()->GetProfile()->selectedLevel = 1;
    // Cards go straight to their places.
    app->GetGame()->GetSettings().effectsOn = 0;
    Command(5);
    // Dealing takes many frames. The loop ends once a game exists and its level has started, and
    // the limit of 3000 keeps a stuck deal from hanging the test.
    for (int i = 0; i < 3000 && !(app->GetGame()->GetGame() && app->GetGame()->IsLevelStarted()); ++i) Frame();
    CLevelState* level = app->GetGame()->GetLevelState();
    ASSERT_NE(level, nullptr);
    CCfg tune;
    const char text[] = "MaxJokerCardsNumber = 1\nMaxRemoverCardsNumber = 1\n";
    ASSERT_TRUE(tune.Parse(text, static_cast<int32_t>(std::strlen(text))));
    // These limits replace the level's own, so a single joker is enough to reach the maximum.
    level->LoadParameters(tune, 0, 0);
    level->Finish();
    int32_t* values = level->GetStatistics().values;
    // Slots 7 and 8 hold the jokers and removers at hand: buying a joker later raises slot 7 from
    // 0 to 1.
    values[5] = values[6] = 1;
    values[7] = values[8] = 0;
    // Cleared so that later counts leave out the commands that started the deal. Command 22 then
    // brings up the no-moves-left screen.
    app->commands.clear();
    Command(22);
    Frame();
    ASSERT_EQ(Top(), "no_moves_left.cfg");
  }
};

TEST_F(BetweenDealsTest, AJokerIsBoughtWithTheMoneyAndTheDealIsTriedAgainWithIt) {
  // 25 pays for one joker at 10 but not for a remover at 100, so both outcomes are met in one
  // visit.
  Player().money = 25;
  LoseADeal();
  auto* dialog = dynamic_cast<CNoMovesLeftDialog*>(app->GetTop());
  ASSERT_NE(dialog, nullptr);
  // The costs of the game file, the old man's face of the chapter, a kind
  // word, and the button that only shows.
  EXPECT_EQ(dialog->GetJokerCost(), 10);
  EXPECT_EQ(dialog->GetRemoverCost(), 100);
  const int32_t backIndex = app->GetGame()->GetSettings().tune.GetI("BackInd", 0);
  // The faces lie two pictures apart for each step of BackInd: 0 gives the picture right after
  // OLDMANFACE_1, and 3 gives the seventh after it.
  EXPECT_EQ(dialog->FindControl("lblOldManFace")->frame.ToInt(), Image("OLDMANFACE_1") + 2 * backIndex + 1);
  const auto* view = dynamic_cast<CHtmlView*>(dialog->FindControl("viewRules"));
  ASSERT_NE(view, nullptr);
  // rfind with position 0 tests only the beginning of the name, so any page of the failure set
  // will do.
  EXPECT_EQ(view->GetPageName().rfind("text_fail_level_", 0), 0u) << view->GetPageName();
  EXPECT_TRUE(Disabled("btnContinue"));
  // The captions of these number labels end in a line break, which belongs to the expected text.
  EXPECT_EQ(Caption("txtCost"), "10\n");
  EXPECT_EQ(Caption("txtLevelCompletedScore"), "25\n");
  EXPECT_FALSE(Disabled("btnJoker"));

  // The last joker allowed: paid for, and the button goes.
  ClickControl("btnJoker");
  // 25 - 10 = 15. The joker count is now 1, equal to the limit LoseADeal set, so the button is
  // disabled although the money would pay for another.
  EXPECT_EQ(Player().money, 15);
  EXPECT_EQ(Caption("txtLevelCompletedScore"), "15\n");
  EXPECT_EQ(app->GetGame()->GetLevelState()->GetStatistics().values[7], 1);
  EXPECT_TRUE(Disabled("btnJoker"));
  // A remover costs more than the purse holds: nothing changes.
  ClickControl("btnRemover");
  EXPECT_EQ(Player().money, 15);
  EXPECT_EQ(app->GetGame()->GetLevelState()->GetStatistics().values[8], 0);

  // Enter tries again: the bought joker is carried into the same deal.
  app->OnKeyDown(host::VK_RETURN);
  // The carried counts can be seen only between the key press and the next frame. That frame
  // handles command 6, and the new deal takes the joker and sets the count to -1.
  EXPECT_EQ(Player().carriedJokers, 1);
  EXPECT_EQ(Player().carriedRemovers, 0);
  Frame();
  EXPECT_EQ(Count(6), 1);
  EXPECT_EQ(Stack(), std::vector<std::string>{"main_form.cfg"});
  EXPECT_EQ(Player().carriedJokers, -1);  // spent on the deal
}

TEST_F(BetweenDealsTest, InQuickPlayNothingIsForSaleAndTheMainMenuEndsQuickPlay) {
  // 1000 would cover either card, so the disabled buttons come from quick play and not from a lack
  // of money.
  Player().money = 1000;
  Player().quickPlay = 1;
  LoseADeal();
  EXPECT_TRUE(Disabled("btnJoker"));
  EXPECT_TRUE(Disabled("btnRemover"));
  ClickControl("btnMainMenu");
  Frame();
  EXPECT_EQ(Player().quickPlay, 0);
  EXPECT_EQ(Player().money, 1000);
  EXPECT_EQ(Count(25), 1);
  EXPECT_EQ(Top(), "main_menu.cfg");
}

TEST_F(BetweenDealsTest, TheCardBacksStandInRowsOfSixWithTheLastRowOneStepIn) {
  std::fill(std::begin(Player().cardBackUnlocked), std::end(Player().cardBackUnlocked), 0);
  // One back in the first row and one in the shifted last row are unlocked, so both states are
  // checked in both kinds of row. This is set before command 27 opens the screen.
  Player().cardBackUnlocked[0] = Player().cardBackUnlocked[12] = 1;
  Command(27);
  ASSERT_EQ(Top(), "bonus_games.cfg");
  CDialog* dialog = app->GetTop();
  CCfg& cfg = dialog->GetCfg();
  // Position, gaps and row length come from the screen's own configuration, so the layout can be
  // moved without changing this test. Only the row length of 6 is fixed, as the column sums below
  // depend on it.
  const int32_t x0 = cfg.GetI("Dialog.cards_pos_x", 0), y0 = cfg.GetI("Dialog.cards_pos_y", 0);
  const int32_t dx = cfg.GetI("Dialog.button_dist_x", 0), dy = cfg.GetI("Dialog.button_dist_y", 0);
  ASSERT_EQ(cfg.GetI("Dialog.num_in_row", 0), 6);
  const CImage* tile = app->GetImagePack()->GetImage(Image("CHECKBOX_2"));
  ASSERT_NE(tile, nullptr);
  // A step is the gap plus the tile's size, so the configured distances run from edge to edge.
  const int32_t stepX = dx + tile->width, stepY = dy + tile->height;
  for (int32_t j = 0; j < 16; ++j) {
    const auto* button = dynamic_cast<const CButton*>(dialog->FindControl(("btnCardBack_" + std::to_string(j)).c_str()));
    ASSERT_NE(button, nullptr) << j;
    // Tile 11 lands in column 5 of row 1, tile 12 in column 1 of row 2, and the last tile, 15, in
    // column 4.
    const int32_t column = j % 6 + (j >= 12 ? 1 : 0), row = j / 6;
    EXPECT_EQ(button->PosX(), x0 + column * stepX) << j;
    EXPECT_EQ(button->PosY(), y0 + row * stepY) << j;
    // Every tile shows its own back; a locked one cannot be chosen and
    // shows faded, never as the checked tile.
    const bool unlocked = j == 0 || j == 12;
    EXPECT_EQ(button->IsDisabled(), !unlocked) << j;
    // Icon names count from 1 while the tiles count from 0, so tile 0 shows BACK_ICON_1.
    EXPECT_EQ(button->GetIcon(), Image(("BACK_ICON_" + std::to_string(j + 1)).c_str())) << j;
    EXPECT_EQ(button->frame.ToInt(), Image("CHECKBOX_2")) << j;
    EXPECT_EQ(button->alpha != 0, !unlocked) << j;
  }
  EXPECT_EQ(dialog->FindControl("btnCardBack_16"), nullptr);
}

// The bonus games, the card backs, the chosen back and the two buttons
// stand apart, and each game's button holds its whole name.
TEST_F(BetweenDealsTest, TheBonusGamesScreensButtonsStandApartWithTheirWholeNames) {
  Command(27);
  ASSERT_EQ(Top(), "bonus_games.cfg");
  CDialog* dialog = app->GetTop();
  std::vector<const CControl*> placed;
  for (int32_t i = 0; i < dialog->GetControlCount(); ++i) {
    const CControl* control = dialog->GetControl(i);
    const std::string name = control->GetName().GetText();
    if (name.rfind("btn", 0) == 0 || name == "lblCardBtnIcon") placed.push_back(control);
  }
  // Ten games, sixteen card backs, OK and Cancel, and the label with the chosen back. A new
  // control whose name starts with "btn" changes this sum.
  ASSERT_EQ(placed.size(), 10u + 16u + 2u + 1u);
  for (size_t a = 0; a < placed.size(); ++a) {
    const CRect first = placed[a]->GetRect();
    EXPECT_GT(first.Width(), 0) << placed[a]->GetName().GetText();
    // Starting at a + 1 compares each pair once and never a control with itself.
    for (size_t b = a + 1; b < placed.size(); ++b) {
      CRect both;
      EXPECT_FALSE(IntersectRect(both, first, placed[b]->GetRect()))
          << placed[a]->GetName().GetText() << " and " << placed[b]->GetName().GetText() << " overlap";
    }
  }
  for (int32_t n = 0; n < 10; ++n) {
    const auto* button = dynamic_cast<const CButton*>(dialog->FindControl(("btnBonusGame" + std::to_string(n)).c_str()));
    ASSERT_NE(button, nullptr) << n;
    const std::string caption = button->GetCaption().GetText();
    EXPECT_FALSE(caption.empty() || caption.find(':') != std::string::npos) << n << ": " << caption;
    // The text must keep at least 4 pixels from the left and right edges of the button; anything
    // closer counts as cut.
    const CRect text = button->GetTextRect(), hit = button->GetRect();
    EXPECT_TRUE(text.left >= hit.left + 4 && text.right <= hit.right - 4) << n << ": " << caption << " is cut";
  }
}

TEST_F(BetweenDealsTest, CancelPutsTheCardBackBackAndOkAppliesTheLastOneChosen) {
  std::fill(std::begin(Player().cardBackUnlocked), std::end(Player().cardBackUnlocked), 1);
  Player().cardBack = 2;
  // Cancel goes first: it must restore back 2, which is then the starting point for the pass with
  // OK.
  for (bool ok : {false, true}) {
    Command(27);
    ASSERT_EQ(Top(), "bonus_games.cfg");
    ClickControl("btnCardBack_5");
    // A click writes the choice into the profile at once, so Cancel has to put the old value back.
    // The preview's icon name is one higher than the tile number.
    EXPECT_EQ(Player().cardBack, 5);
    EXPECT_EQ(app->GetTop()->FindControl("lblCardBtnIcon")->frame.ToInt(), Image("BACK_ICON_6"));
    ClickControl("btnCardBack_9");
    app->commands.clear();
    ClickControl(ok ? "btnOK" : "btnCancel");
    Frame();
    EXPECT_EQ(Stack(), std::vector<std::string>{"main_form.cfg"});
    EXPECT_EQ(Player().cardBack, ok ? 9 : 2) << ok;
    // Only OK sends command 64; the log was cleared just before the closing click.
    EXPECT_EQ(Count(64), ok ? 1 : 0) << ok;
  }
}

TEST_F(BetweenDealsTest, ABonusGameAsksItsPaceAndTheSecondChoiceIsTheBriskGame) {
  Player().bonusGameUnlocked[2] = 1;
  // Both answers start the deal, so Cancel in this prompt is the second choice and not a way back.
  // For game 2, OK stores 3 and Cancel stores 8.
  for (const char* answer : {"btnCancel", "btnOK"}) {
    // The main menu is opened first so that the bonus games screen has it underneath, and the
    // final stack check can show that it closed too.
    Command(25);
    Command(27);
    ASSERT_EQ(Top(), "bonus_games.cfg");
    EXPECT_TRUE(Disabled("btnBonusGame0"));
    EXPECT_FALSE(Disabled("btnBonusGame2"));
    app->commands.clear();
    ClickControl("btnBonusGame2");
    ASSERT_EQ(Top(), "select_complexity.cfg");
    EXPECT_EQ(Player().mode, 2);
    ClickControl(answer);
    // Closing the screens and handling command 5 are spread over several frames.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Player().bonusGame, std::strcmp(answer, "btnCancel") == 0 ? 8 : 3) << answer;
    EXPECT_EQ(Count(5), 1) << answer;
    // The main menu below gives way to the bonus deal.
    EXPECT_EQ(Stack(), std::vector<std::string>{"main_form.cfg"}) << answer;
  }
}

TEST_F(BetweenDealsTest, WithoutTheCardBackPictureTheBonusGamesDoNotOpenAndTheProgramCloses) {
  const int32_t tile = Image("CHECKBOX_2");
  ASSERT_GE(tile, 0);
  // Equal bounds unload just this one picture; the check after it makes sure the lookup now fails.
  app->GetImagePack()->UnloadRange(tile, tile);
  ASSERT_LT(Image("CHECKBOX_2"), 0);
  app->commands.clear();
  Command(27);
  // The exact log shows that the failed opening itself sends command 10, and nothing else.
  EXPECT_EQ(app->commands, (std::vector<int>{27, 10}));
  EXPECT_EQ(Stack(), std::vector<std::string>{"main_form.cfg"});
  EXPECT_TRUE(app->IsQuitting());
}

TEST_F(BetweenDealsTest, MoreCardBacksThanTheProfileKeepsAreCutToSixteen) {
  // The dialog is loaded directly and not opened through a command, so its configuration can be
  // swapped before its controls are built again.
  auto dialog = std::make_unique<CBonusGamesDialog>();
  ASSERT_EQ(dialog->Load(app->GetContext()), 1);
  const char text[] = "Dialog { n_bonus_backs = 40; num_in_row = 6 }";
  dialog->GetCfg().Clear();
  ASSERT_TRUE(dialog->GetCfg().Parse(text, static_cast<int32_t>(std::strlen(text))));
  // Load has already built controls from the real data. They must go before OnLoaded runs by hand,
  // or the count of 16 at the end would include them.
  dialog->DeleteControls();
  ASSERT_EQ(dialog->OnLoaded(), 1);
  EXPECT_NE(dialog->FindControl("btnCardBack_15"), nullptr);
  EXPECT_EQ(dialog->FindControl("btnCardBack_16"), nullptr);
  EXPECT_EQ(dialog->GetControlCount(), 16);
}

}  // namespace
