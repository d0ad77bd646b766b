// Tabs and panes. A tab is a radio button that owns a page: features of its
// plane shown while the tab is selected and hidden while another tab of its
// group is. Tabs of one group may stand in rows one above the other;
// selecting a tab of a back row swaps that row with the front row, so the
// selected tab always stands next to its page. A pane is a tab whose page is
// frozen rather than hidden when it is not selected, and whose page can move
// along with it.
#pragma once

#include "kivlib/kivcheckbox.h"
#include "kivlib/kivlist.h"

class kivTabGroup;

class kivTab : public kivRadioButton {
 public:
  // The label is centred across and down.
  kivTab();
  // Deletes the page list; the features belong to the plane.
  ~kivTab() override;

  // Selects on the button-down, without waiting for the release.
  void LeftMouseDown(kivEvent& event) override;
  void Init() override;
  void MoveTo(int x, int y) override;
  // Changes the image and lays the label out again.
  void SetView(int view) override;
  // The selected tab's label keeps its normal font whatever the state.
  void ApplyState() override;
  // Shows the page, brings the tab's row to the front and the tab on top.
  void Check() override;
  // Hides the page.
  void Uncheck() override;

  // Adds a feature once and gives it the tab's plane.
  void AddPageFeature(kivFeature* feature);
  void RemovePageFeature(kivFeature* feature);
  // Deletes every page feature from the plane and empties the page.
  void ReleasePageFeatures();
  using kivRadioButton::SetGroup;
  void SetGroup(kivTabGroup* group) { m_poTabGroup = group; }
  kivTabGroup* GetTabGroup() const { return m_poTabGroup; }
  // The page; null until the first feature is added.
  kivList* GetPage() const { return m_poPage; }
  // SetLabel with the label at the tab's own place.
  void SetTabLabel(const char* text, int font, int pressedFont, int disabledFont, int highlightFont);

 protected:
  kivList* m_poPage = nullptr;
  kivTabGroup* m_poTabGroup = nullptr;
};

class kivPane : public kivTab {
 public:
  kivPane();
  ~kivPane() override;

  // Moves the page along by the same distance when page follows is on.
  void MoveTo(int x, int y) override;
  // Thaws (freeze page on) or shows (off) the page.
  void Check() override;
  // Freezes (freeze page on) or hides (off) the page.
  void Uncheck() override;

  void SetFreezePage(bool freeze) { m_bFreezePage = freeze; }
  bool GetFreezePage() const { return m_bFreezePage; }
  void SetPageFollows(bool follows) { m_bPageFollows = follows; }
  bool GetPageFollows() const { return m_bPageFollows; }

 protected:
  bool m_bFreezePage = true;
  bool m_bPageFollows = false;
};

class kivTabGroup : public kivRadioButtonGroup {
 public:
  kivTabGroup();
  ~kivTabGroup() override;

  void AddTab(kivTab* tab);
  kivTab* GetTab(int index) const;
  kivTab* FindTab(int id) const;
  // Swaps the tab's row with the front row (the lowest on the plane) when it
  // stands in another, then gives every tab its y as its priority, so lower
  // rows are drawn over higher ones.
  void BringRowToFront(kivTab* tab);
};

// Only so that planes keep panes and tabs apart.
class kivPaneGroup : public kivTabGroup {
 public:
  kivPaneGroup();
  ~kivPaneGroup() override;
};
