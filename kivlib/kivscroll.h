// The engine's scrolling frame: a background picture, a track, two arrow
// buttons and a draggable thumb around a window of rows onto a longer run of
// items. The box keeps the first visible item and the selected item and
// keeps the thumb and the window in step; a subclass says how many items and
// rows there are and draws one item into one row. Forward means toward later
// items (down, or right when horizontal), back toward the first item.
#pragma once

#include "kivlib/kivbutton.h"
#include "kivlib/kivfeature.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivrect.h"

class kivScrollBox;

// The direction of an arrow.
enum kivScrollDirection : int {
  SCROLL_FORWARD = 0,
  SCROLL_BACK = 1,
};

// The invisible rectangle along which the thumb runs: a click on it scrolls
// a page toward the click.
class kivScrollRect : public kivRect {
 public:
  explicit kivScrollRect(kivScrollBox* box);
  ~kivScrollRect() override;

  void LeftMouseDown(kivEvent& event) override;

 protected:
  kivScrollBox* m_poBox;
};

// An arrow: each click, and each repeat while it is held, scrolls one item.
class kivScrollButton : public kivButton {
 public:
  kivScrollButton(kivScrollBox* box, int direction);
  ~kivScrollButton() override;

  void Click() override;
  int GetDirection() const { return m_nDirection; }

 protected:
  kivScrollBox* m_poBox;
  int m_nDirection;
};

class kivScrollThumb : public kivProp {
 public:
  explicit kivScrollThumb(kivScrollBox* box);
  ~kivScrollThumb() override;

  // Only while the box is enabled.
  bool WantsEvent(kivEvent& event) override;
  void LeftMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;
  void MouseMove(kivEvent& event) override;

  void SetTravel(int start, int end);
  int GetTravelStart() const { return m_nTravelStart; }
  int GetTravelEnd() const { return m_nTravelEnd; }
  // The thumb's coordinate along the box's axis.
  int GetPosition();
  void SetPosition(int position);

 protected:
  kivScrollBox* m_poBox;
  int m_nTravelStart = 0;
  int m_nTravelEnd = 0;
};

class kivScrollBox : public kivFeature {
 public:
  kivScrollBox();
  ~kivScrollBox() override;

  virtual void Enable();
  virtual void Disable();
  virtual int GetNumItems();
  virtual int GetNumVisibleItems();
  virtual void Select(int index, bool scrollIntoView);
  virtual void ClearSelection();
  // Reports ListChanged with the box's id to its plane.
  virtual void OnSelectionChanged();
  virtual bool CanScrollWhenFull();
  // Draws every row of the window again.
  virtual void Refresh();
  virtual void DrawItem(int itemIndex, int rowIndex);
  virtual void ClearRow(int rowIndex);
  virtual void Scroll(bool back, int count);

  // The track moves to (x, y); the arrows and the thumb move with it. The
  // background, the rows and the thumb's travel stay where they are.
  void MoveTo(int x, int y) override;
  int GetX() override;
  int GetY() override;
  void SetPriority(int priority) override;
  void Hide() override;
  void Show() override;
  bool Contains(int x, int y) override;

  // The plain Init of every feature stays callable beside this one.
  using kivFeature::Init;
  // orientation 1 is horizontal, any other value vertical. The parts stand
  // at offsets from (x, y); the thumb travels from travelStart to travelEnd
  // along the box's axis, thumbOffset across it. view 0: no background.
  void Init(int view, int x, int y, int priority, int orientation, int forwardArrowView, int forwardArrowDx,
            int forwardArrowDy, int backArrowView, int backArrowDx, int backArrowDy, int thumbView, int thumbOffset,
            int travelStart, int travelEnd, int trackDx, int trackDy, int trackWidth, int trackHeight, int id);
  int GetSelection() const { return m_nSelection; }
  bool IsEnabled() const { return m_bEnabled; }
  bool IsHorizontal() const { return m_nOrientation == 1; }
  bool IsItemVisible(int index);
  void ScrollToItem(int index);
  // Puts the thumb where the window starting at item first belongs.
  void PositionThumb(int first);
  int GetThumbTravel() const;
  // Sets the window from the thumb's place.
  void SyncFromThumb();
  // Scrolls a page toward the click.
  void OnTrackClick(kivEvent& event);
  int GetMaxFirstVisible();
  int GetFirstVisibleItem() const { return firstVisibleItem; }

  kivProp* GetBackground() const { return m_poBackground; }
  kivScrollRect* GetTrack() const { return m_poTrack; }
  kivScrollButton* GetForwardArrow() const { return m_poForwardArrow; }
  kivScrollButton* GetBackArrow() const { return m_poBackArrow; }
  kivScrollThumb* GetThumb() const { return m_poThumb; }

 protected:
  kivProp* m_poBackground;
  kivScrollRect* m_poTrack;
  kivScrollButton* m_poForwardArrow;
  kivScrollButton* m_poBackArrow;
  kivScrollThumb* m_poThumb;
  int m_nOrientation = 1;
  bool m_bEnabled = true;
  int m_nSelection = -1;
  int firstVisibleItem = 0;
};
