// The solitaire options page on the settings dialog: its controls per
// variant, what OK stores, when a change asks for a restart, and the
// tutorial panel's records.
#include <gtest/gtest.h>

#include <cstring>

#include "Card/cardtutorial.h"
#include "Card/solitaire/room/soltutorial.h"
#include "kivlib/kivcheckbox.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "soltesting.h"

namespace {

using namespace soltest;

class SolPage : public SolTable {
 protected:
  // Enters the variant's table, deals and opens the game page. A failed ASSERT in here leaves only
  // this helper, and the calling test carries on.
  void OpenPage(int variant) {
    EnterTable(variant, 0);
    ASSERT_TRUE(RunDeal());
    OpenDialog();
  }
  // Kept apart from OpenPage so that a test can change options between the deal and the opening of
  // the page.
  void OpenDialog() {
    Room()->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
    ASSERT_NE(g_poSettingsDialog, nullptr);
  }
  // Gives null when the current room is not a RoomSol.
  RoomSol* Room() { return dynamic_cast<RoomSol*>(g_poCurRoom); }
  SettingsDialog* Page() { return g_poSettingsDialog; }
  kivCheckBox* Box(int group) { return Page()->GetCheckBox(SettingsDialog::GetControlId(group, -1)); }
  // A move on the table: the game is under way.
  void MakeAMove() { solGame->GetHand(0)->GetTopCard()->PushUndoRecord(); }
};

TEST_F(SolPage, KlondikeShowsItsGameTypesAndThreeBoxes) {
  EnterTable(21, 0);
  ASSERT_TRUE(RunDeal());
  // With bit 0 off and bit 2 on, the one game-type bit set is 2, and that is the radio button
  // expected below.
  SetSolitaireOption(21, 0, false);
  SetSolitaireOption(21, 2, true);
  OpenDialog();
  EXPECT_EQ(Page()->GetRadioSelection(RoomSol::GROUP_GAME_TYPES), 2);
  for (int group : {4, 5, 6}) EXPECT_NE(Box(group), nullptr) << group;
  // Options 0 to 3 are radio buttons for this variant, so option 0 has no check box.
  EXPECT_EQ(Box(0), nullptr);
  // Applying the page stores the radio choice as bits 0-3.
  Page()->SetRadioSelection(RoomSol::GROUP_GAME_TYPES, 1);
  Room()->ApplySettingsPage(Page(), 0);
  // Choosing button 1 has to clear bit 2 as well as set bit 1, because the four bits stand for one
  // choice and just one of them may be on.
  EXPECT_FALSE(GetSolitaireOption(21, 0));
  EXPECT_TRUE(GetSolitaireOption(21, 1));
  EXPECT_FALSE(GetSolitaireOption(21, 2));
}

TEST_F(SolPage, SlideHasNoShowPlayableAndStartsHigher) {
  OpenPage(30);
  ASSERT_NE(Box(0), nullptr);
  EXPECT_EQ(Box(SOL_OPTION_SHOWPLAYABLE), nullptr);
  // A row is 25 high. Without the show-playable box the first option follows the rollover box
  // directly; Scorpion below has that box in between, so the distance is 2 x 25 = 50.
  EXPECT_EQ(Box(0)->GetY() - Box(SOL_OPTION_ROLLOVERHELP)->GetY(), 25);
  // Closes this page before the next variant's is opened.
  Page()->ButtonClicked(SettingsDialog::ID_CANCEL);

  OpenPage(27);  // Scorpion: two options under show-playable
  ASSERT_NE(Box(SOL_OPTION_SHOWPLAYABLE), nullptr);
  EXPECT_EQ(Box(0)->GetY() - Box(SOL_OPTION_ROLLOVERHELP)->GetY(), 50);
  EXPECT_EQ(Box(1)->GetY() - Box(0)->GetY(), 25);
}

TEST_F(SolPage, ARestartOptionAsksAtOnceAnotherOnlyOnceUnderWay) {
  OpenPage(2);  // Baroness: bit 0 deals only winnable games
  // An untouched page asks for nothing; the question arises from the difference between the boxes
  // and the stored options.
  EXPECT_FALSE(Room()->SettingsNeedRestart(Page(), 0));
  Page()->SetChecked(0);
  EXPECT_TRUE(Room()->SettingsNeedRestart(Page(), 0));
  Page()->ButtonClicked(SettingsDialog::ID_CANCEL);

  OpenPage(3);  // Beleaguered Castle: building in suit waits for a move
  // The same change is tested twice, before and after a move, so the move alone accounts for the
  // different answer.
  Page()->SetChecked(0);
  EXPECT_FALSE(Room()->SettingsNeedRestart(Page(), 0));
  MakeAMove();
  EXPECT_TRUE(Room()->SettingsNeedRestart(Page(), 0));
}

TEST_F(SolPage, KlondikesGameTypeAsksWithWinnableDealsOrUnderWay) {
  OpenPage(21);  // bit 4 (winnable deals) is off by default
  // Button 3 differs from the default type 0, yet before the first move that is not enough.
  // Ticking bit 4 makes the page ask although no move was made.
  Page()->SetRadioSelection(RoomSol::GROUP_GAME_TYPES, 3);
  EXPECT_FALSE(Room()->SettingsNeedRestart(Page(), 0));
  Page()->SetChecked(4);
  EXPECT_TRUE(Room()->SettingsNeedRestart(Page(), 0));
}

TEST_F(SolPage, TheRestartNoteFollowsTheTable) {
  OpenPage(26);  // Pyramid
  // Option 0 shows the note before any move, while option 1 shows it only once a move has been
  // made.
  EXPECT_TRUE(SolitaireSettingsHelpText::ShowsRestartNote(0));
  EXPECT_FALSE(SolitaireSettingsHelpText::ShowsRestartNote(1));
  EXPECT_FALSE(SolitaireSettingsHelpText::ShowsRestartNote(5));
  // A negative option number is accepted and shows no note.
  EXPECT_FALSE(SolitaireSettingsHelpText::ShowsRestartNote(-1));
  MakeAMove();
  EXPECT_TRUE(SolitaireSettingsHelpText::ShowsRestartNote(1));
}

TEST_F(SolPage, TutorialRecordsNameEachVariantsTopics) {
  const CardTutorialRecord& aces = GetSolitaireTutorialRecord(0);
  EXPECT_STREQ(aces.titleKey, "SID_SOLITAIRE_ACESUP");
  EXPECT_STREQ(aces.topics[0].textKey, "SID_ACESUP_TUTORIAL_SUMMARY");
  EXPECT_STREQ(aces.topics[3].captionKey, "SID_TUTORIAL_OPTIONS");
  // The width is fixed at 600, while the height holds -1 instead of a size.
  EXPECT_EQ(aces.topics[1].width, 600);
  EXPECT_EQ(aces.topics[1].height, -1);
  EXPECT_STREQ(GetSolitaireTutorialRecord(14).titleKey, "SID_SOLITAIRE_EUCHRESOLITAIRE");
  EXPECT_STREQ(GetSolitaireTutorialRecord(14).topics[2].textKey, "SID_EUCHRESOLITAIRE_TUTORIAL_RULES");
  // The keys do not follow one spelling: this one has underscores around the digit, and the next
  // one starts with a digit.
  EXPECT_STREQ(GetSolitaireTutorialRecord(48).topics[1].textKey, "SID_PICK_2_TUTORIAL_HOWTOPLAY");
  EXPECT_STREQ(GetSolitaireTutorialRecord(45).topics[0].textKey, "SID_3TOWERS_TUTORIAL_SUMMARY");
  EXPECT_EQ(GetSolitaireTutorialRecord(33).id, 33);
  EXPECT_EQ(GetSolitaireTutorialRecord(33).flag, 0);
}

}  // namespace
