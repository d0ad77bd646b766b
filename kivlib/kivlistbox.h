// The list box: a scroll box over a list of texts. It owns its items (text,
// marked, enabled and a value for the caller) and one text feature per
// visible row; it draws marked, disabled and normal items in three fonts,
// selects an item when its row is clicked and reports every new selection
// to its plane (ListChanged). An item's text may end in a code (the byte 27
// and a number) that is never shown but tells equal-looking items apart.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivlist.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivscroll.h"
#include "kivlib/kivtext.h"

class kivListBox;

// The longest item text, its code included.
constexpr int LIST_ITEM_MAX_TEXT = 255;
// The most of an item's text a row shows.
constexpr int LIST_ROW_MAX_TEXT = 1023;

class kivListBoxItem : public kivObject {
 public:
  kivListBoxItem();
  ~kivListBoxItem() override;

  // code -1: the text alone; otherwise the text, the byte 27 and the code.
  // Null frees the text.
  virtual void SetText(const char* text, int code);
  virtual void SetMarked(bool marked);
  virtual void SetEnabled(bool enabled);

  // "" when the item has no text.
  const char* GetText() const { return m_bHasText ? m_szText.c_str() : ""; }
  bool IsMarked() const { return m_bMarked; }
  bool IsEnabled() const { return m_bEnabled; }
  int GetOwnerID() const { return m_nOwnerID; }
  void SetOwnerID(int id) { m_nOwnerID = id; }
  int GetValue() const { return m_nValue; }
  void SetValue(int value) { m_nValue = value; }

 protected:
  bool m_bHasText = false;
  std::string m_szText;
  int m_nOwnerID = -1;
  bool m_bMarked = false;
  bool m_bEnabled = true;
  int m_nValue = 0;
};

// One visible row: a text that selects its item when clicked.
class kivListBoxText : public kivText {
 public:
  explicit kivListBoxText(kivListBox* listBox);
  ~kivListBoxText() override;

  // Shows text in the font over the background colour (black: none); a
  // marked row shows the list box's selection picture under it.
  virtual void SetRow(const char* text, int font, uint32_t backgroundColour, int priority, bool marked);
  void LeftMouseDown(kivEvent& event) override;
  void Hide() override;

  kivListBox* GetListBox() const { return m_poListBox; }
  kivProp* GetSelectionProp() const { return m_poSelectionProp; }

 protected:
  kivListBox* m_poListBox;
  kivProp* m_poSelectionProp = nullptr;
};

class kivListBox : public kivScrollBox {
 public:
  kivListBox();
  ~kivListBox() override;

  virtual kivListBoxText* CreateRow(kivListBox* listBox);
  virtual const char* GetItemText(int index);
  // Copies the item's text into buffer (bufferSize bytes), always ended.
  virtual void CopyItemText(int index, char* buffer, int bufferSize);
  // The first item whose whole text (code included) equals text; -1 when none.
  virtual int FindItem(const char* text);
  virtual bool ContainsText(const char* text, bool ignoreCase);
  virtual void OnRowClicked(kivListBoxText* row);
  virtual void OnRowDoubleClicked(kivListBoxText* row);

  // Only while enabled.
  bool WantsEvent(kivEvent& event) override;
  // One item per notch, back when the wheel turns away from the user.
  void MouseWheel(kivEvent& event) override;
  void SetPriority(int priority) override;
  void Show() override;
  void Hide() override;
  void Enable() override;
  void Disable() override;
  int GetNumItems() override;
  int GetNumVisibleItems() override;
  // A disabled item is not selected: its message is shown instead.
  // Otherwise exactly the item at index is marked.
  void Select(int index, bool scrollIntoView) override;
  void ClearSelection() override;
  bool CanScrollWhenFull() override;
  void DrawItem(int itemIndex, int rowIndex) override;
  void ClearRow(int rowIndex) override;

  // The scroll box's values, then the rows: the first at (x + rowDx,
  // y + rowDy), visibleRows of rowWidth by rowHeight; the fonts of normal,
  // marked and disabled items; the background colour of marked rows (black:
  // none) and the picture under them (0 or less: none).
  void Init(int view, int x, int y, int priority, int orientation, int forwardArrowView, int forwardArrowDx,
            int forwardArrowDy, int backArrowView, int backArrowDx, int backArrowDy, int thumbView, int thumbOffset,
            int travelStart, int travelEnd, int trackDx, int trackDy, int trackWidth, int trackHeight, int rowDx,
            int rowDy, int rowWidth, int rowHeight, int visibleRows, int font, int selectedFont, int disabledFont,
            int selectionRed, int selectionGreen, int selectionBlue, int selectionPicture, int id);
  // item null: a plain item is made. The selection does not change.
  kivListBoxItem* AddItem(kivListBoxItem* item, const char* text, int code, int value);
  // index -1: the item whose text equals text.
  void RemoveItem(int index, const char* text);
  void RemoveAllItems();
  // By text, ignoring case; items equal but for case keep their order.
  void SortItems();
  void SelectText(const char* text, bool scrollIntoView);
  bool IsItemMarked(int index);
  bool IsItemEnabled(int index);
  // What the player is told on choosing a disabled item.
  void SetDisabledItemMessage(const char* text, const char* caption);
  void SetSelectionPicture(int view, int cel);
  void SetSelectionPictureCel(int cel);
  int GetSelectionPicture() const { return m_nSelectionPicture; }
  int GetSelectionPictureCel() const { return m_nSelectionPictureCel; }
  // Null when nothing (or nothing that exists) is selected.
  kivListBoxItem* GetSelectedItem();
  kivListBoxItem* GetItem(int index) const { return m_oItems.AtAs<kivListBoxItem>(index); }
  kivListBoxText* GetRow(int index) const { return m_oRows.AtAs<kivListBoxText>(index); }

 protected:
  void UnmarkAll();
  uint32_t SelectionColour() const;

  kivList m_oItems;
  kivList m_oRows;
  int m_nSelectionPicture = -1;
  int m_nSelectionPictureCel = 0;
  int m_nRowWidth = 0;
  int m_nRowHeight = 0;
  int m_nRowDX = 0;
  int m_nRowDY = 0;
  int m_nFont = DEFAULT_FONT;
  int m_nSelectedFont = DEFAULT_FONT;
  int m_nDisabledFont = DEFAULT_FONT;
  uint8_t m_aSelectionColor[3] = {0, 0, 0};
  int m_nTextMargin = 5;
  int m_nVisibleRows = 0;
  bool m_bHasDisabledMessage = false;
  std::string m_szDisabledText;
  std::string m_szDisabledCaption;
};
