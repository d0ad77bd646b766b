/*
 * Checks the buttons and view texts of the in-game screen against plain controls. The fixture
 * parses a tune, adds the controls and only then calls Setup, which places and hides controls by
 * what it finds there. Tests then call the buttons object and read state, position and caption
 * straight from the controls. View texts are numbered from 1.
 */
#include "bonus/game/gamebuttons.h"

#include <gtest/gtest.h>

#include <string>

#include "bonus/game/gamecontrols.h"
#include "bonus/game/gamesettings.h"

namespace {

// The in-game screen's buttons and two view texts, set up from a tune.
struct ButtonsFixture {
  explicit ButtonsFixture(const std::string& tune) {
    // An empty tune is not parsed at all, which leaves the settings at their defaults.
    if (!tune.empty()) {
      EXPECT_EQ(settings.tune.Parse(tune.c_str(), static_cast<int32_t>(tune.size())), 1);
    }
    settings.viewTexts.Add(CString("lblMoves"));
    settings.viewTexts.Add(CString("lblPairs"));
    for (const char* name : {"btnUndo", "btnHint", "btnTakeScore"}) screen.Add(name);
    screen.Add("lblMoves", "Moves: 3");
    screen.Add("lblPairs", "Pairs left");
    buttons.Setup(&screen, &settings, nullptr, nullptr);
  }
  // The name has to be one of the controls added above, because the result of Find is used
  // directly.
  int32_t State(const char* name) { return screen.Find(name)->state; }

  CGameSettings settings;
  CPlainControls screen;
  // Declared last, so it is destroyed before the settings and the screen it was given pointers to.
  CGameButtons buttons;
};

TEST(SelvoGameButtons, ViewTextNumberReplacesTheTrailingNumber) {
  // Only the digits at the end are replaced. A trailing line break is dropped and no space is put
  // in, so "Count\n" becomes "Count2". The old number is returned, or -6400 if there was none.
  struct Case {
    const char* caption;
    int32_t value;
    const char* shown;
    int32_t previous;
  } cases[] = {
      {"Moves: 3", 5, "Moves: 5", 3},
      {"Pairs left ", 12, "Pairs left 12", -6400},
      {"Rows 41\n", 7, "Rows 7", 41},
      {"Count\n", 2, "Count2", -6400},
      {"99999999999999", 1, "1", 999999999},  // keeps the lowest nine digits
  };
  for (const Case& c : cases) {
    ButtonsFixture f("TimeLimit = 60\n");
    f.screen.Find("lblMoves")->caption = c.caption;
    EXPECT_EQ(f.buttons.SetViewTextNumber(1, c.value), c.previous) << c.caption;
    EXPECT_STREQ(f.screen.Find("lblMoves")->caption.GetText(), c.shown);
    // Setup hid the label; setting a number also shows it.
    EXPECT_EQ(f.State("lblMoves"), CGameControl::kNormal);
  }
}

TEST(SelvoGameButtons, ViewTextNumberOutsideTheListChangesNothing) {
  ButtonsFixture f("");
  // With two view texts, 0 and 3 lie just outside the list on either side.
  for (int32_t n : {0, 3, -1}) EXPECT_EQ(f.buttons.SetViewTextNumber(n, 8), -6400);
  EXPECT_STREQ(f.screen.Find("lblMoves")->caption.GetText(), "Moves: 3");
  // Without Setup there is no list, and the call gives the same answer.
  CGameButtons bare;
  EXPECT_EQ(bare.SetViewTextNumber(1, 8), -6400);
}

TEST(SelvoGameButtons, TakeScoreShowsOnlyAgainstAClock) {
  const std::string take = "TakeScoreButton = 1\nTakeScoreButtonX = 600\nTakeScoreButtonY = 20\n";
  ButtonsFixture noLimit(take);
  EXPECT_EQ(noLimit.State("btnTakeScore"), CGameControl::kHidden);
  // A limit of 0 counts as no clock, the same as a missing one.
  ButtonsFixture zeroLimit(take + "TimeLimit = 0\n");
  EXPECT_EQ(zeroLimit.State("btnTakeScore"), CGameControl::kHidden);
  ButtonsFixture noButton("TimeLimit = 90\n");
  EXPECT_EQ(noButton.State("btnTakeScore"), CGameControl::kHidden);
  ButtonsFixture timed(take + "TimeLimit = 90\n");
  EXPECT_EQ(timed.State("btnTakeScore"), CGameControl::kNormal);
  EXPECT_EQ(timed.screen.Find("btnTakeScore")->x, 600);
  EXPECT_EQ(timed.screen.Find("btnTakeScore")->y, 20);
}

TEST(SelvoGameButtons, ViewTextsArePlacedFromTheTuneAndHidden) {
  ButtonsFixture f("ViewText1_X = 40\nViewText1_Y = 500\n");
  EXPECT_EQ(f.screen.Find("lblMoves")->x, 40);
  EXPECT_EQ(f.screen.Find("lblMoves")->y, 500);
  // The tune has no place for the second text, so it waits far off the screen.
  EXPECT_EQ(f.screen.Find("lblPairs")->x, -1000);
  EXPECT_EQ(f.screen.Find("lblPairs")->y, -1000);
  EXPECT_EQ(f.State("lblMoves"), CGameControl::kHidden);
  EXPECT_EQ(f.State("lblPairs"), CGameControl::kHidden);
  f.buttons.ShowOrHideViewText(2, 1);
  EXPECT_EQ(f.State("lblPairs"), CGameControl::kNormal);
  f.buttons.SetEnabled(0);
  EXPECT_EQ(f.State("lblPairs"), CGameControl::kHidden);
}

TEST(SelvoGameButtons, UndosAreCountedUpToThreeAndRefusedBelowZero) {
  ButtonsFixture f("");
  for (int i = 0; i < 4; ++i) f.buttons.AddUndo();
  EXPECT_EQ(f.buttons.GetUndoCount(), 3);
  f.buttons.EnableUndo(1);
  EXPECT_EQ(f.State("btnUndo"), CGameControl::kNormal);
  // The count falls from 3 to 0, and reaching 0 disables the button.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.buttons.UseUndo());
  EXPECT_EQ(f.State("btnUndo"), CGameControl::kDisabled);
  EXPECT_FALSE(f.buttons.UseUndo());
  // A refused undo takes the count from 0 to -1, where it stays however often undo is tried. A new
  // step then only makes up for that, and two are needed before undo works again.
  EXPECT_EQ(f.buttons.GetUndoCount(), -1);
  EXPECT_FALSE(f.buttons.UseUndo());
  // The next step only brings the count back to 0: still no undo.
  f.buttons.AddUndo();
  EXPECT_FALSE(f.buttons.UseUndo());
  f.buttons.AddUndo();
  f.buttons.AddUndo();
  EXPECT_TRUE(f.buttons.UseUndo());
}

TEST(SelvoGameButtons, ButtonsFollowTheTuneAndTheEnabledFlag) {
  ButtonsFixture noHints("");
  noHints.buttons.EnableHint(1);
  // The tune has to offer hints; enabling the button alone does not bring it up.
  EXPECT_EQ(noHints.State("btnHint"), CGameControl::kDisabled);
  ButtonsFixture hints("HintButton = 1\n");
  hints.buttons.EnableHint(1);
  EXPECT_EQ(hints.State("btnHint"), CGameControl::kNormal);
  // One undo is in stock, so the button stays disabled only because the buttons as a whole are
  // switched off.
  hints.buttons.AddUndo();
  hints.buttons.SetEnabled(0);
  hints.buttons.EnableUndo(1);
  EXPECT_EQ(hints.State("btnUndo"), CGameControl::kDisabled);
  hints.buttons.HideControl("btnMissing");  // a missing control is skipped
}

}  // namespace
