// A game's options page: the ids made from group numbers, the layout of the
// radio groups, the setters and getters that find controls by group and the
// help line that follows the mouse.
#include <gtest/gtest.h>

#include <string>

#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivtext.h"
#include "roomtesting.h"
#include "shell/settingsdialog.h"
#include "shell/settingspage.h"
#include "shell/shelldialogs.h"

namespace {

using namespace roomtest;

// Each group has a block of a hundred ids. The control itself is at group * 100 + 50, and radio
// button i is at group * 100 + 52 + i.
TEST(SettingsPageIds, IdsAndTheirReverses) {
  const struct {
    // Group 4, index 3 gives 400 + 52 + 3 = 455. Group 99, index 47 gives 9999, the last id before
    // the block of group 100 begins.
    int group, index, id;
  } cases[] = {{1, -1, 150}, {1, 0, 152}, {4, 3, 455}, {15, -1, 1550}, {100, 0, 10052}, {99, 47, 9999}};
  for (const auto& c : cases) {
    EXPECT_EQ(SettingsDialog::GetControlId(c.group, c.index), c.id) << c.group << " " << c.index;
    if (c.index == -1) {
      EXPECT_EQ(SettingsDialog::GetGroupOfControl(c.id), c.group);
    } else {
      // A radio button's id must give back both of its parts, while index -1 stands for the
      // group's own control and has only a group to give back.
      EXPECT_EQ(SettingsDialog::GetGroupOfRadioButton(c.id), c.group);
      EXPECT_EQ(SettingsDialog::GetIndexOfRadioButton(c.id), c.index);
    }
  }
}

class SettingsPageTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    StartShell();
    CurrentRoom()->OpenSettingsDialog(3, false);
    m_poDialog = g_poSettingsDialog;
    ASSERT_NE(m_poDialog, nullptr);
  }
  void TearDown() override {
    // A test may have closed the dialog itself, so it is closed only if still open. This must come
    // before the base class takes down the room that closes it.
    if (g_poSettingsDialog) CurrentRoom()->CloseSettingsDialog();
    RoomTest::TearDown();
  }
  // The assertions the page has reported so far.
  static size_t PageAsserts() {
    const std::string& text = DebugText();
    size_t count = 0;
    // The source file's name followed by a tab picks out the page's own assertions, so those
    // raised elsewhere do not count.
    const std::string mark = "settingspage.cpp\t";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1))
      ++count;
    return count;
  }
  // The group box is at (10, 40) and 200 wide. A secondColumnX of -1 asks for a single column.
  void AddFive(int group, int secondColumnX) {
    static const char* const labels[] = {"One", "Two", "Three", "Four", "Five"};
    m_poDialog->AddRadioGroup(group, "Five", 10, 40, 200, 5, labels, secondColumnX);
  }
  // An event on a control's label, or on empty space without a control.
  static kivEvent At(int type, kivCheckBox* control) {
    kivEvent event;
    event.m_nType = type;
    kivText* label = control ? control->GetLabel() : nullptr;
    // One pixel inside the label's corner is enough to hit the control. The other point, (600,
    // 470), must stay clear of whatever controls a test adds.
    event.m_nX = label ? label->GetX() + 1 : 600;
    event.m_nY = label ? label->GetY() + 1 : 470;
    return event;
  }

  SettingsDialog* m_poDialog = nullptr;
};

TEST_F(SettingsPageTest, FiveLabelsInTwoColumnsPutThreeLeftAndTwoRight) {
  AddFive(2, 150);
  kivGroupBox* box = dynamic_cast<kivGroupBox*>(m_poDialog->FindFeature(250, m_poDialog->m_oGroupBoxes));
  ASSERT_NE(box, nullptr);
  // The height is 25 for each row plus 18, and the longer column counts: 3 * 25 + 18 = 93.
  EXPECT_EQ(box->GetHeight(), 93);
  // Five labels split into three and two, with the left column filled first. The left buttons are
  // 12 in from the box, and the first row is 15 below its top.
  const int xs[] = {22, 22, 22, 150, 150};
  const int ys[] = {55, 80, 105, 55, 80};
  for (int i = 0; i < 5; ++i) {
    kivRadioButton* button = m_poDialog->GetRadioButton(252 + i, 251);
    ASSERT_NE(button, nullptr) << i;
    EXPECT_EQ(button->GetX(), xs[i]) << i;
    EXPECT_EQ(button->GetY(), ys[i]) << i;
  }
  // One column: five rows.
  AddFive(3, -1);
  // Button 356 is index 4 of group 3, so it stands in the fifth row: 55 + 4 * 25 = 155. The box
  // grows to 5 * 25 + 18 = 143.
  EXPECT_EQ(m_poDialog->GetRadioButton(356, 351)->GetY(), 155);
  EXPECT_EQ(dynamic_cast<kivGroupBox*>(m_poDialog->FindFeature(350, m_poDialog->m_oGroupBoxes))->GetHeight(), 143);
}

TEST_F(SettingsPageTest, RadioSelectionFollowsOnlyEnabledButtons) {
  AddFive(2, 150);
  // A new group has nothing selected, which reads as -1.
  EXPECT_EQ(m_poDialog->GetRadioSelection(2), -1);
  m_poDialog->SetRadioSelection(2, 3);
  EXPECT_EQ(m_poDialog->GetRadioSelection(2), 3);
  m_poDialog->DisableRadioButton(2, 1);
  // Selecting a disabled button is ignored without an assertion, and the earlier choice of 3
  // stands.
  m_poDialog->SetRadioSelection(2, 1);
  EXPECT_EQ(m_poDialog->GetRadioSelection(2), 3);
  m_poDialog->DisableRadioGroup(2);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(m_poDialog->GetRadioButton(252 + i, 251)->IsEnabled()) << i;
  // Enabling the group also brings back button 1, which had been disabled on its own, so it can
  // now be selected.
  m_poDialog->EnableRadioGroup(2);
  m_poDialog->SetRadioSelection(2, 1);
  EXPECT_EQ(m_poDialog->GetRadioSelection(2), 1);
  EXPECT_EQ(PageAsserts(), 0u);
}

TEST_F(SettingsPageTest, CheckBoxesAndTheirEnabling) {
  m_poDialog->AddCheckBox(5, "Claim tricks", 20, 200);
  EXPECT_FALSE(m_poDialog->IsChecked(5));
  m_poDialog->SetChecked(5);
  EXPECT_TRUE(m_poDialog->IsChecked(5));
  m_poDialog->DisableControl(5);
  // The check box is found under 550, the id of group 5's own control.
  EXPECT_FALSE(m_poDialog->GetCheckBox(550)->IsEnabled());
  m_poDialog->EnableControl(5);
  EXPECT_TRUE(m_poDialog->GetCheckBox(550)->IsEnabled());
  EXPECT_EQ(PageAsserts(), 0u);
}

TEST_F(SettingsPageTest, ADropListChoiceIsSetQuietlyAndReadBack) {
  m_poDialog->AddDropList(6, MENU_VOICES, 20, 250);
  kivMenu* menu = CurrentRoom()->GetMenu(MENU_VOICES);
  ASSERT_NE(menu, nullptr);
  ASSERT_GE(menu->GetItemCount(), 1);
  // The last item is taken, so that with more than one item in the menu the choice cannot be
  // confused with the first.
  const int item = menu->GetItemAt(menu->GetItemCount() - 1)->GetCommandId();
  m_poDialog->SetDropListChoice(6, item);
  EXPECT_EQ(m_poDialog->GetDropListChoice(6), item);
  EXPECT_EQ(PageAsserts(), 0u);
}

TEST_F(SettingsPageTest, AMissingControlAssertsAndChangesNothing) {
  m_poDialog->AddCheckBox(5, "Claim tricks", 20, 200);
  AddFive(2, -1);
  m_poDialog->SetRadioSelection(2, 0);
  const size_t before = PageAsserts();
  m_poDialog->SetRadioSelection(7, 0);
  // Group 2 exists but has only the indexes 0 to 4, so a missing button is reported just like a
  // missing group.
  m_poDialog->SetRadioSelection(2, 9);
  // A missing group answers 0, unlike an existing group without a selection, which answers -1.
  EXPECT_EQ(m_poDialog->GetRadioSelection(7), 0);
  m_poDialog->SetChecked(7);
  EXPECT_FALSE(m_poDialog->IsChecked(7));
  m_poDialog->SetDropListChoice(7, 3);
  EXPECT_EQ(m_poDialog->GetDropListChoice(7), 0);
  m_poDialog->DisableControl(7);
  // Each of the eight calls since the count was taken asserts once, the getters as well as the
  // setters.
  EXPECT_EQ(PageAsserts(), before + 8);
  // What exists stays as it was.
  EXPECT_EQ(m_poDialog->GetRadioSelection(2), 0);
  EXPECT_FALSE(m_poDialog->IsChecked(5));
  EXPECT_TRUE(m_poDialog->GetCheckBox(550)->IsEnabled());
}

TEST_F(SettingsPageTest, TheHelpLineFollowsTheMouse) {
  AddFive(2, 150);
  m_poDialog->AddCheckBox(5, "Claim tricks", 20, 200);
  kivText* help = new kivText;
  m_poDialog->AddHelpBox(100, 300, 300, 250, 3, help);
  // The help text is numbered like a member of group 100: 100 * 100 + 51 = 10051.
  EXPECT_EQ(m_poDialog->GetText(10051), help);
  // A row holds the group, the index, the kind of control and the string to show. ShowControlHelp
  // returns the number of the row it matched, or -1.
  static const SettingsHelpItem table[] = {
      {9, 0, 'C', "SID_GENERIC_OK"},  // never added: skipped
      {2, 4, 'R', "SID_GENERIC_YES"},
      {5, 0, 'C', "SID_GENERIC_NO"},
  };
  // Button 256 is index 4 of group 2, which is row 1 of the table.
  kivEvent overFive = At(EVT_MOUSE_MOVE, m_poDialog->GetRadioButton(256, 251));
  EXPECT_EQ(ShowControlHelp(help, overFive, table, 3), 1);
  EXPECT_STREQ(help->GetText(), "Yes");
  kivEvent overBox = At(EVT_MOUSE_DOWN, m_poDialog->GetCheckBox(550));
  EXPECT_EQ(ShowControlHelp(help, overBox, table, 3), 2);
  EXPECT_STREQ(help->GetText(), "No");
  // A click over empty space leaves the text; a move there clears it.
  kivEvent click = At(EVT_MOUSE_DOWN, nullptr);
  EXPECT_EQ(ShowControlHelp(help, click, table, 3), -1);
  EXPECT_STREQ(help->GetText(), "No");
  kivEvent move = At(EVT_MOUSE_MOVE, nullptr);
  EXPECT_EQ(ShowControlHelp(help, move, table, 3), -1);
  EXPECT_STREQ(help->GetText(), "");
  // Without an open dialog nothing is looked at.
  CurrentRoom()->CloseSettingsDialog();
  // The same event matched row 1 while the dialog was open, so the -1 comes from the closed dialog
  // and not from the point.
  EXPECT_EQ(ShowControlHelp(help, overFive, table, 3), -1);
}

// The games' help texts share one tail: the note that a change restarts the
// game, after the help and a space, in the warning font.
TEST_F(SettingsPageTest, ARestartingOptionsHelpEndsWithTheRestartNote) {
  AddFive(2, 150);
  m_poDialog->AddCheckBox(5, "Claim tricks", 20, 200);
  static const SettingsHelpItem table[] = {{2, 4, 'R', "SID_GENERIC_YES"}, {5, 0, 'C', "SID_GENERIC_NO"}};
  struct RestartingHelp : OptionsHelpText {
    RestartingHelp() : OptionsHelpText(table) {}
    // Only the radio button's row restarts the game. The check box's row serves as the plain case
    // to compare with.
    bool OptionRestartsGame(int row) override { return row == 0; }
  };
  auto* help = new RestartingHelp;
  m_poDialog->AddHelpBox(100, 300, 300, 250, 3, help);
  const std::string note = GetString("SID_GENERIC_OPTIONWILLRESTART");
  kivEvent overFive = At(EVT_MOUSE_MOVE, m_poDialog->GetRadioButton(256, 251));
  help->HandleEvent(overFive);
  EXPECT_EQ(std::string(help->GetText()), "Yes " + note);
  EXPECT_EQ(help->GetFont(), OptionsHelpText::RESTART_FONT);
  // Again over the same control: the note once.
  help->HandleEvent(overFive);
  EXPECT_EQ(std::string(help->GetText()), "Yes " + note);
  kivEvent overBox = At(EVT_MOUSE_MOVE, m_poDialog->GetCheckBox(550));
  help->HandleEvent(overBox);
  EXPECT_STREQ(help->GetText(), "No");
  // The font has to go back together with the text, or a plain option would be shown as a warning.
  EXPECT_EQ(help->GetFont(), OptionsHelpText::FONT);
  // Returning to the restarting option first puts the warning font back, so the move over empty
  // space has something to reset.
  help->HandleEvent(overFive);
  kivEvent move = At(EVT_MOUSE_MOVE, nullptr);
  help->HandleEvent(move);
  EXPECT_STREQ(help->GetText(), "");
  EXPECT_EQ(help->GetFont(), OptionsHelpText::FONT);
}

}  // namespace
