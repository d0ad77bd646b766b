/*
 * Checks the boxes and radio buttons through clicks, calls from code and the reports they leave in
 * the log. A box is a button with a second set of four cels for the checked state and a label that
 * takes clicks too. Radio buttons are added one at a time but belong to a group, which unchecks
 * the old member before it checks the new one. The order of the log entries therefore matters as
 * much as their number, and several tests clear the log after setting up so that it holds just the
 * step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivlib/kivcheckbox.h"
#include "kivlib/kivtext.h"
#include "widgettesting.h"

namespace {

using namespace widgettest;

constexpr int kBoxView = 810;

// A radio button that counts the members deleted.
class CountedRadio : public kivRadioButton {
 public:
  explicit CountedRadio(int* deleted) : m_pDeleted(deleted) {}
  ~CountedRadio() override { ++*m_pDeleted; }

 private:
  // Points to a counter in the test, which must outlive the button because the destructor writes
  // to it.
  int* m_pDeleted;
};

class CheckBoxes : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    std::vector<texbytes::Cel> cels;
    // Cels 0 to 3 are the four button states unchecked, 4 to 7 the same states checked.
    for (int i = 0; i < 8; ++i) cels.push_back(SolidCel(16, 16, uint8_t(20 + 20 * i)));
    AddSprite(kBoxView, cels);
  }
  // A box of 16 by 16 at (x, 100) with its label 30 pixels right of its
  // left edge.
  kivCheckBox* AddBox(int id, int x = 100) {
    return Main()->AddCheckBox(nullptr, id, kBoxView, x, 100, 5, "Sound", 4, -1, -1, -1, 30, 0);
  }
  // A radio button of group 50, one per 40 pixels down.
  kivRadioButtonGroup* AddRadio(int id, kivRadioButton* made = nullptr) {
    // The first call makes group 50 and later calls with that number join it, so the group is
    // returned and not the new button. Id 2 lands at y 80, which is where the tests click for it.
    return Main()->AddRadioButton(made, nullptr, id, 50, kBoxView, 300, 40 * id, 5, "Choice", 4, -1, -1, -1, 30,
                                  0);
  }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
};

TEST_F(CheckBoxes, CelsFollowTheStateAndTheCheck) {
  kivCheckBox* box = AddBox(1);
  EXPECT_EQ(box->GetCel(), 0);
  box->Check();
  // The cel is the state's number plus 4 when checked: normal gives 4, highlighted 3 + 4 = 7, and
  // disabled but unchecked 2.
  EXPECT_EQ(box->GetCel(), 4);
  box->SetState(BUTTON_HIGHLIGHTED);
  EXPECT_EQ(box->GetCel(), 7);
  box->Uncheck();
  box->Disable();
  EXPECT_EQ(box->GetCel(), 2);
  // The first four numbers are for the unchecked states and the last four for the checked ones, so
  // disabled and unchecked takes the third, 5.
  box->SetCheckCels(7, 6, 5, 4, 3, 2, 1, 0);
  EXPECT_EQ(box->GetCel(), 5);
  box->ResetCheckCels();
  EXPECT_EQ(box->GetCel(), 2);
}

TEST_F(CheckBoxes, ChangesReportAndNoChangesDoNot) {
  kivCheckBox* box = AddBox(1);
  box->Uncheck();
  box->Check();
  box->Check();
  box->Toggle();
  // Five states were asked for but the box changed twice, at the first Check and at the Toggle;
  // setting the state it already has reports nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"changed:1", "changed:1"}));
  EXPECT_FALSE(box->IsChecked());
}

TEST_F(CheckBoxes, ClickOnTheBoxOrItsLabelToggles) {
  kivCheckBox* box = AddBox(1);
  const IntRect& label = box->GetLabel()->GetRect();
  EXPECT_EQ(label.left, 130);
  // The label's middle is level with the box's middle.
  EXPECT_EQ(label.top + box->GetLabel()->GetHeight() / 2, 108);
  Click(105, 105);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_EQ(box->GetState(), BUTTON_HIGHLIGHTED);
  Click(label.left + 1, label.top + 1);
  EXPECT_FALSE(box->IsChecked());
  // The box changes before it reports the click, so a plane that handles the click already finds
  // the new check state.
  EXPECT_EQ(log, (std::vector<std::string>{"changed:1", "click:1", "changed:1", "click:1"}));
  // A check box's release does not call the shell's hook.
  EXPECT_EQ(m_poRecorder->pressedFlags, (std::vector<int>{1, 1}));
  Press(105, 105);
  // Let go away from both box and label, the press toggles nothing and the capture is given up.
  Release(300, 300);
  EXPECT_FALSE(box->IsChecked());
  EXPECT_EQ(box->GetState(), BUTTON_NORMAL);
  EXPECT_EQ(m_poShell->GetCapturePlane(), nullptr);
}

TEST_F(CheckBoxes, TotalWidthAndLabelTextKeepTheLabelBesideTheBox) {
  kivCheckBox* box = AddBox(1);
  kivText* label = box->GetLabel();
  EXPECT_EQ(label->GetJustification(), 17);
  EXPECT_EQ(box->GetTotalWidth(), 16 + label->GetWidth());
  // The offset counts from the box's left edge and middle: x is 10 + 40 = 50, and the label's
  // middle is 20 + 8 + 2 = 30. A new text keeps the left edge where it is.
  box->SetLabelOffset(40, 2);
  box->MoveTo(10, 20);
  EXPECT_EQ(label->GetX(), 50);
  EXPECT_EQ(label->GetY() + label->GetHeight() / 2, 20 + 8 + 2);
  box->SetLabelText("Music");
  EXPECT_STREQ(box->GetLabelText(), "Music");
  EXPECT_EQ(label->GetX(), 50);
}

TEST_F(CheckBoxes, RadioGroupReportsInItsOrder) {
  kivRadioButtonGroup* group = AddRadio(1);
  ASSERT_EQ(AddRadio(2), group);
  ASSERT_EQ(group->Size(), 2);
  kivRadioButton* a = group->GetButton(0);
  kivRadioButton* b = group->GetButton(1);
  EXPECT_EQ(Main()->GetRadioButton(2, 50), b);
  group->CheckIndex(0);
  log.clear();
  Click(305, 85);  // on B
  // The member losing its check reports first, then the new one, and the click comes last.
  EXPECT_EQ(log, (std::vector<std::string>{"changed:1", "changed:2", "click:2"}));
  EXPECT_TRUE(b->IsChecked());
  EXPECT_FALSE(a->IsChecked());
  log.clear();
  Click(305, 85);  // B again: no change, still a click
  EXPECT_EQ(log, (std::vector<std::string>{"click:2"}));
  EXPECT_TRUE(b->IsChecked());
  EXPECT_EQ(group->GetCheckedId(), 2);
  EXPECT_EQ(group->GetCheckedIndex(), 1);
}

TEST_F(CheckBoxes, CheckingFromCodeReportsLikeAClick) {
  kivRadioButtonGroup* group = AddRadio(1);
  AddRadio(2);
  AddRadio(3);
  group->CheckId(3);
  group->CheckIndex(0);
  // Checking a member directly still goes through its group, so member 1 is unchecked and reports
  // as well. That makes five entries: one for the first choice, when nothing was checked, and two
  // for each later one.
  group->GetButton(1)->Check();
  EXPECT_EQ(log, (std::vector<std::string>{"changed:3", "changed:3", "changed:1", "changed:1", "changed:2"}));
  EXPECT_EQ(group->GetCheckedId(), 2);
}

TEST_F(CheckBoxes, BadIndexesAndDisabledMembersChangeNothing) {
  kivRadioButtonGroup* group = AddRadio(1);
  AddRadio(2);
  group->CheckIndex(0);
  log.clear();
  group->CheckIndex(-1);
  // The size is the first index past the end. Bad indexes and the unknown id 99 are ignored and do
  // not clear the check on member 0.
  group->CheckIndex(group->Size());
  group->CheckId(99);
  group->DisableId(2);
  // A disabled member cannot be checked from code either, by id or by index.
  group->CheckId(2);
  group->CheckIndex(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(group->GetCheckedIndex(), 0);
  EXPECT_EQ(group->GetButton(1)->GetCel(), 2);
  group->EnableAll();
  EXPECT_EQ(group->GetButton(1)->GetState(), BUTTON_NORMAL);
}

TEST_F(CheckBoxes, EmptyOrUncheckedGroupsAnswerNone) {
  kivRadioButtonGroup empty;
  // Pointers answer null and numbers answer -1, so callers must test for these before using the
  // result.
  EXPECT_EQ(empty.GetButton(0), nullptr);
  EXPECT_EQ(empty.GetCheckedButton(), nullptr);
  kivRadioButtonGroup* group = AddRadio(1);
  EXPECT_EQ(group->GetCheckedIndex(), -1);
  EXPECT_EQ(group->GetCheckedId(), -1);
  EXPECT_EQ(group->FindButton(7), nullptr);
  EXPECT_EQ(group->GetButton(1), nullptr);
}

TEST_F(CheckBoxes, RemoveAllKeepsTheButtonsAndDeleteAllDeletesThem) {
  int deleted = 0;
  kivRadioButtonGroup* group = AddRadio(1, new CountedRadio(&deleted));
  AddRadio(2, new CountedRadio(&deleted));
  kivRadioButton* a = group->GetButton(0);
  kivRadioButton* b = group->GetButton(1);
  group->RemoveAll();
  EXPECT_EQ(group->Size(), 0);
  EXPECT_EQ(deleted, 0);
  // The button still names its group after the removal, though the group no longer lists it. It
  // has to be added again before the group can delete it.
  EXPECT_EQ(a->GetGroup(), group);
  group->AddButton(a);
  group->AddButton(b);
  group->AddButton(a);  // already a member
  EXPECT_EQ(group->Size(), 2);
  group->DeleteButton(5);
  group->DeleteButton(0);
  // Index 5 does not exist and deletes nothing, so the count of 1 comes from index 0. Deleting the
  // group then takes the one member left, which makes 2.
  EXPECT_EQ(deleted, 1);
  Main()->DeleteRadioButtonGroup(group, -1);
  EXPECT_EQ(deleted, 2);
}

TEST_F(CheckBoxes, StayHiddenKeepsAMemberOutOfSight) {
  kivRadioButtonGroup* group = AddRadio(1);
  AddRadio(2);
  // The mark outlasts a hide and show of the whole group and covers the member's label as well.
  group->GetButton(1)->SetStayHidden(true);
  group->Hide();
  EXPECT_TRUE(group->GetButton(0)->IsHidden());
  group->Show();
  EXPECT_TRUE(group->GetButton(0)->IsShown());
  EXPECT_TRUE(group->GetButton(1)->IsHidden());
  EXPECT_TRUE(group->GetButton(1)->GetLabel()->IsHidden());
}

}  // namespace
