// A picture scroll bar (vertical or horizontal by its track's shape) with a
// thumb and two optional arrows that step while held; and the list box of
// text rows, in columns if asked, with a selection bar, bullets and a
// scroll bar of its own. A list box issues a command when its selection
// changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bonus/ui/control.h"

class CFont;

class CScrollBar : public CControl {
 public:
  enum Flags : uint32_t {
    VERTICAL = 1,
    ARROWS = 2,
    TRACK_DRAG = 4,
    THUMB_DRAG = 8,
    FIRST_HELD = 16,
    SECOND_HELD = 32,
  };
  // Where the parts stand, for a given state of the bar.
  struct Layout {
    CRect track, thumb, first, second;
    int32_t travel = 0;
  };

  void Init(CImagePack* pack, int16_t px, int16_t py, int16_t track, int16_t thumb, int16_t firstArrow,
            int16_t secondArrow, int32_t minimum, int32_t maximum, int32_t position, int32_t step);

  void Update() override;
  void Draw(CImage* target, const CRect& clip) override;
  int32_t OnKeyDown(int32_t key) override;
  int32_t OnKeyUp(int32_t key) override;
  int32_t OnLButtonDown(int16_t px, int16_t py) override;
  int32_t OnMouseMove(int16_t px, int16_t py) override;
  int32_t OnLButtonUp(int16_t px, int16_t py) override;

  void SetPosition(int32_t value);
  void SetRange(int32_t minimum, int32_t maximum);
  void SetStep(int32_t step);
  int32_t GetPosition() const { return m_position; }
  int32_t GetMinimum() const { return m_minimum; }
  int32_t GetMaximum() const { return m_maximum; }
  uint32_t GetFlags() const { return m_flags; }
  bool IsDragging() const { return m_dragging; }
  Layout ComputeLayout() const;

 private:
  const CImage* Picture(int16_t index) const;
  bool Vertical() const { return (m_flags & VERTICAL) != 0; }
  bool HasArrows() const { return (m_flags & ARROWS) != 0; }
  void ClearHeld();

  CImagePack* m_pack = nullptr;
  int16_t m_track = -1, m_thumb = -1, m_firstArrow = -1, m_secondArrow = -1;
  uint32_t m_flags = 0;
  int32_t m_minimum = 0, m_maximum = 10;
  int32_t m_step = 1, m_pageStep = 1;
  int32_t m_position = 5;
  int32_t m_heldKey = 0;
  bool m_dragging = false;
};

class CListBox : public CControl {
 public:
  struct Look {
    int16_t background = -1, selection = -1, track = -1, thumb = -1, firstArrow = -1, secondArrow = -1, bullet = -1;
  };

  // text corners are the rows' area; the scroll bar stands at (barX, barY).
  void Init(CImagePack* pack, const CFont* font, int16_t px, int16_t py, int16_t barX, int16_t barY,
            const CRect& textArea, int32_t rowSpacing, const Look& look, int32_t textColor, int32_t selectedColor,
            const std::vector<int16_t>& columnX, const std::vector<uint8_t>& columnAlign);

  void Reset() override;
  void AddItem(const char* text);
  void Sort();
  int32_t GetSelection() const { return m_selected; }
  void Select(int32_t index);
  const char* GetItem(int32_t index) const;
  int32_t GetCount() const { return static_cast<int32_t>(m_items.size()); }
  int32_t GetTopRow() const { return m_topRow; }
  // The row pitch (at least 1) and how many rows fit.
  int32_t Pitch() const;
  int32_t VisibleRows() const;
  CScrollBar& GetScrollBar() { return m_scrollBar; }
  // The rows' area and font.
  const CRect& GetTextArea() const { return m_textRect; }
  const CFont* GetFont() const { return m_font; }
  // Where field j of a row starts, for a field of that width.
  int32_t ColumnLeft(int32_t rowLeft, size_t j, int32_t fieldWidth) const;
  int32_t RowTextLeft() const;

  int32_t OnKeyDown(int32_t key) override;
  int32_t OnLButtonDown(int16_t px, int16_t py) override;
  int32_t OnMouseMove(int16_t px, int16_t py) override;
  int32_t OnLButtonUp(int16_t px, int16_t py) override;
  void Update() override;
  void Draw(CImage* target, const CRect& clip) override;

 private:
  bool Scrolls() const { return GetCount() > VisibleRows(); }
  const CImage* Picture(int16_t index) const;

  std::vector<int16_t> m_columnX;
  std::vector<uint8_t> m_columnAlign;
  std::vector<std::string> m_items;
  int32_t m_selected = -1;
  CRect m_textRect;
  int32_t m_topRow = 0;
  int32_t m_textColor = 0, m_selectedColor = 0;
  int32_t m_rowSpacing = 0;
  Look m_look;
  CScrollBar m_scrollBar;
  CImagePack* m_pack = nullptr;
  const CFont* m_font = nullptr;
};
