// Check boxes and radio buttons. A check box is a button that also keeps a
// checked state: a click toggles it, its cel follows both the button state
// and the checked state (cels 0 to 3 unchecked, 4 to 7 checked, in the order
// normal, pressed, disabled, highlighted), and every change of the checked
// state is reported to the plane. A radio button belongs to a group, which
// keeps at most one of its members checked; a click only ever checks one.
#pragma once

#include "kivlib/kivbutton.h"
#include "kivlib/kivfeature.h"
#include "kivlib/kivlist.h"

class kivRadioButtonGroup;

class kivCheckBox : public kivButton {
 public:
  kivCheckBox();
  ~kivCheckBox() override;

  virtual void Toggle();
  virtual void Check();
  virtual void Uncheck();
  // Reports the change to the plane (CheckBoxChanged with the box's id).
  virtual void NotifyChanged();

  void LeftMouseUp(kivEvent& event) override;
  void RightMouseUp(kivEvent& event) override;
  // The box or its label.
  bool ContainsEvent(kivEvent& event) override;
  // Changes the image only.
  void SetView(int view) override;
  // A one-line label sized to its text and placed beside the box at (dx, dy).
  void SetLabel(const char* text, int font, int pressedFont, int disabledFont, int highlightFont, int dx,
                int dy) override;
  void SetLabelText(const char* text) override;
  // The label's left edge offset x from the box's; its middle level with the
  // box's middle, moved by offset y.
  void LayoutLabel() override;
  void ApplyState() override;

  bool IsChecked() const { return m_bChecked; }
  void SetCheckCels(int uncheckedNormal, int uncheckedPressed, int uncheckedDisabled, int uncheckedHighlighted,
                    int checkedNormal, int checkedPressed, int checkedDisabled, int checkedHighlighted);
  void ResetCheckCels();
  void SetLabelOffset(int dx, int dy);
  // The box's width plus the label's.
  int GetTotalWidth();

 protected:
  // The release shared by both buttons: inside, highlight, toggle and click.
  void ReleaseOn(kivEvent& event, bool right);
  // Sizes the label to its text on one line.
  void SizeLabelToText();

  bool m_bChecked = false;
  int m_aUncheckedCels[4] = {0, 1, 2, 3};
  int m_aCheckedCels[4] = {4, 5, 6, 7};
  int m_nLabelOffsetX = 0;
  int m_nLabelOffsetY = 0;
};

class kivRadioButton : public kivCheckBox {
 public:
  kivRadioButton();
  ~kivRadioButton() override;

  // Stays hidden while stay hidden is set.
  void Show() override;
  // Checks through the group; a checked radio button stays checked.
  void Toggle() override;
  // Unchecks the rest of the group first.
  void Check() override;

  kivRadioButtonGroup* GetGroup() const { return m_poGroup; }
  void SetGroup(kivRadioButtonGroup* group) { m_poGroup = group; }
  bool GetStayHidden() const { return m_bStayHidden; }
  void SetStayHidden(bool stayHidden) { m_bStayHidden = stayHidden; }

 protected:
  kivRadioButtonGroup* m_poGroup = nullptr;
  bool m_bStayHidden = false;
};

// An invisible feature that holds radio buttons, in the order they were
// added, and addresses them by index and by id. It owns its members.
class kivRadioButtonGroup : public kivFeature {
 public:
  kivRadioButtonGroup();
  ~kivRadioButtonGroup() override;

  void Show() override;
  void Hide() override;

  void AddButton(kivRadioButton* button);
  int Size() const { return m_oButtons.Size(); }
  kivRadioButton* GetButton(int index) const;
  kivRadioButton* FindButton(int id) const;
  kivRadioButton* GetCheckedButton() const;
  int GetCheckedIndex() const;
  int GetCheckedId() const;
  void CheckIndex(int index);
  void CheckId(int id);
  void UncheckAll();
  void EnableAll();
  void DisableAll();
  void EnableId(int id);
  void DisableId(int id);
  // Empties the list without deleting or detaching the buttons.
  void RemoveAll();
  void DeleteAll();
  void DeleteButton(int index);

 protected:
  // Unchecks the others and checks the member, unless it is disabled.
  void CheckMember(kivRadioButton* button);

  kivList m_oButtons;
};
