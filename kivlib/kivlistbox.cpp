/*
 * Shows part of a list of texts through a fixed set of row features that are reused for different
 * items. The items hold the state: DrawItem copies an item's text, font and background into a row,
 * and ClearRow hides a row. A click travels back by text, as OnRowClicked looks the row's text up
 * among the items and calls Select, which marks the item and then hands the index to the scroll
 * box. Init must run before rows or thumb are used.
 */
#include "kivlib/kivlistbox.h"

#include <cctype>
#include <cstring>

#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivprop.h"
#include "kivlib/platform/services.h"

namespace {

// Returns the difference of the first unlike characters, so "Ab" against "abc" gives 0 - 99. The
// casts matter because tolower is undefined for negative char values.
int CompareIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int ca = std::tolower(static_cast<unsigned char>(*a));
    const int cb = std::tolower(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}

// A code is part of the text compared here. Its byte 27 sorts below the space and the letters, so
// a coded "ab" comes before "ab c".
int CompareItems(kivObject* a, kivObject* b) {
  return CompareIgnoringCase(static_cast<kivListBoxItem*>(a)->GetText(), static_cast<kivListBoxItem*>(b)->GetText());
}

uint32_t PackRgb(const uint8_t colour[3]) {
  return static_cast<uint32_t>(colour[0]) | static_cast<uint32_t>(colour[1]) << 8 |
         static_cast<uint32_t>(colour[2]) << 16;
}

}  // namespace

// ---------------------------------------------------------------------------
kivListBoxItem::kivListBoxItem() = default;
kivListBoxItem::~kivListBoxItem() = default;

void kivListBoxItem::SetText(const char* text, int code) {
  if (!text) {
    m_bHasText = false;
    m_szText.clear();
    return;
  }
  // The shortcut is for code -1 only, since m_szText holds the text with its code already joined
  // on.
  if (code == -1 && m_bHasText && m_szText == text) return;
  // The new text is built apart from m_szText, so text may point into this item's own string.
  std::string tagged;
  AppendTextCode(tagged, text, code);
  // Too long a text is cut before its code, which stays whole.
  if (tagged.size() > static_cast<size_t>(LIST_ITEM_MAX_TEXT)) {
    // A text of 255 with a code of 3 bytes makes 258: 3 bytes are erased from position 252,
    // leaving 252 of text and the 3 of the code.
    const size_t codeLength = tagged.size() - std::strlen(text);
    tagged.erase(static_cast<size_t>(LIST_ITEM_MAX_TEXT) - codeLength, tagged.size() - LIST_ITEM_MAX_TEXT);
  }
  m_szText = tagged;
  m_bHasText = true;
}

// Only the item changes here; a row shows the mark once DrawItem runs for the item again.
void kivListBoxItem::SetMarked(bool marked) { m_bMarked = marked; }
void kivListBoxItem::SetEnabled(bool enabled) { m_bEnabled = enabled; }

// ---------------------------------------------------------------------------
kivListBoxText::kivListBoxText(kivListBox* listBox) : m_poListBox(listBox) {}

kivListBoxText::~kivListBoxText() {
  delete m_poSelectionProp;
  m_poSelectionProp = nullptr;
}

void kivListBoxText::SetRow(const char* text, int font, uint32_t backgroundColour, int priority, bool marked) {
  SetText(text);
  SetFont(font, -1, KIV_DEFAULT_TEXT_COLOR);
  SetBackgroundColor(backgroundColour);
  SetPriority(priority);
  // A hidden list box keeps its rows hidden until it is shown again.
  if (m_poListBox->IsShown()) Show();
  // The picture is made the first time this row is marked and then reused. It sits one priority
  // below the row, so the text stays readable over it.
  const int picture = m_poListBox->GetSelectionPicture();
  if (marked && picture > 0) {
    if (!m_poSelectionProp) {
      m_poSelectionProp = MakeWidgetPart(new kivProp);
      m_poSelectionProp->SetPlane(m_poPlane);
      m_poSelectionProp->SetViewAndInit(picture, GetX(), GetY(), priority - 1, -1);
    } else {
      m_poSelectionProp->SetView(picture);
      m_poSelectionProp->MoveTo(GetX(), GetY());
      m_poSelectionProp->SetPriority(priority - 1);
    }
    // Set on both paths, because the list box's cel can change while the picture stays the same.
    m_poSelectionProp->SetCel(m_poListBox->GetSelectionPictureCel());
    if (IsShown()) m_poSelectionProp->Show();
  } else if (m_poSelectionProp) {
    // Rows are reused, so a picture left from a marked item has to go when the row takes an
    // unmarked one.
    m_poSelectionProp->Hide();
  }
}

void kivListBoxText::LeftMouseDown(kivEvent& event) {
  MouseDown(event);
  // Claimed even when the list box is disabled, so a click on a row counts as handled either way.
  event.m_bClaimed = true;
  if (!m_poListBox->IsEnabled()) return;
  m_poListBox->OnRowClicked(this);
  // A double click is handled as a plain click first, so OnRowDoubleClicked runs after the attempt
  // to select.
  if (event.HasModifier(MOD_DOUBLE_CLICK)) m_poListBox->OnRowDoubleClicked(this);
}

void kivListBoxText::Hide() {
  if (m_poSelectionProp) m_poSelectionProp->Hide();
  kivText::Hide();
}

// ---------------------------------------------------------------------------
kivListBox::kivListBox() = default;

kivListBox::~kivListBox() {
  // kivList does not delete its elements by itself, so both lists are emptied here.
  m_oItems.DeleteAll();
  m_oRows.DeleteAll();
}

void kivListBox::Init(int view, int x, int y, int priority, int orientation, int forwardArrowView,
                      int forwardArrowDx, int forwardArrowDy, int backArrowView, int backArrowDx, int backArrowDy,
                      int thumbView, int thumbOffset, int travelStart, int travelEnd, int trackDx, int trackDy,
                      int trackWidth, int trackHeight, int rowDx, int rowDy, int rowWidth, int rowHeight,
                      int visibleRows, int font, int selectedFont, int disabledFont, int selectionRed,
                      int selectionGreen, int selectionBlue, int selectionPicture, int id) {
  kivScrollBox::Init(view, x, y, priority, orientation, forwardArrowView, forwardArrowDx, forwardArrowDy,
                     backArrowView, backArrowDx, backArrowDy, thumbView, thumbOffset, travelStart, travelEnd, trackDx,
                     trackDy, trackWidth, trackHeight, id);
  m_nRowDX = rowDx;
  m_nRowDY = rowDy;
  m_nRowWidth = rowWidth;
  m_nRowHeight = rowHeight;
  m_nVisibleRows = visibleRows;
  m_nFont = font;
  m_nSelectedFont = selectedFont;
  m_nDisabledFont = disabledFont;
  m_aSelectionColor[0] = static_cast<uint8_t>(selectionRed);
  m_aSelectionColor[1] = static_cast<uint8_t>(selectionGreen);
  m_aSelectionColor[2] = static_cast<uint8_t>(selectionBlue);
  // This refreshes while a new list box has no rows yet; DrawItem and ClearRow both accept a
  // missing row.
  SetSelectionPicture(selectionPicture, 0);
  // Row i lies i row heights below the first: with y 100, rowDy 20 and rowHeight 15 the rows start
  // at 120, 135, 150. Each call appends visibleRows rows, so Init belongs to a fresh list box.
  for (int i = 0; i < visibleRows; ++i) {
    // CreateRow is virtual, so a derived list box can supply its own kind of row.
    kivListBoxText* row = MakeWidgetPart(CreateRow(this));
    m_oRows.AddToEnd(row);
    row->SetPlane(m_poPlane);
    row->Init("", font, rowWidth, rowHeight, x + rowDx, y + rowDy + i * rowHeight, priority + 2,
              JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
    row->SetLeftTopMargin(m_nTextMargin, 0);
  }
}

kivListBoxText* kivListBox::CreateRow(kivListBox* listBox) { return new kivListBoxText(listBox); }

uint32_t kivListBox::SelectionColour() const { return PackRgb(m_aSelectionColor); }

// ---------------------------------------------------------------------------
kivListBoxItem* kivListBox::AddItem(kivListBoxItem* item, const char* text, int code, int value) {
  // The list box takes ownership of item, and the returned pointer is valid until the item is
  // removed.
  if (!item) item = new kivListBoxItem;
  m_oItems.AddToEnd(item);
  item->SetOwnerID(GetID());
  item->SetValue(value);
  item->SetText(text, code);
  Refresh();
  return item;
}

void kivListBox::RemoveItem(int index, const char* text) {
  // A text that is not found leaves index at -1; GetItem then returns null and nothing is removed.
  if (index == -1) index = FindItem(text);
  kivListBoxItem* item = GetItem(index);
  if (item) {
    m_oItems.Delete(item);
    delete item;
    // m_nSelection is still the old index here. Removing selected item 2 asks for item 1; removing
    // selected item 0 asks for -1, which clears the selection.
    if (index == m_nSelection) Select(m_oItems.IsEmpty() ? -1 : m_nSelection - 1, true);
  }
  Refresh();
}

void kivListBox::RemoveAllItems() {
  while (!m_oItems.IsEmpty()) RemoveItem(0, nullptr);
  // RemoveItem touches the selection only when the removed index equals it. With item 3 selected,
  // removing item 0 over and over never does, so it is cleared here.
  Select(-1, true);
  firstVisibleItem = 0;
  m_poThumb->Hide();
  m_poThumb->SetPosition(m_poThumb->GetTravelStart());
}

void kivListBox::SortItems() {
  m_oItems.Sort(CompareItems);
  Refresh();
}

const char* kivListBox::GetItemText(int index) {
  kivListBoxItem* item = GetItem(index);
  return item ? item->GetText() : "";
}

void kivListBox::CopyItemText(int index, char* buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return;
  // strncpy writes no terminator when the text is too long, hence the line after it: "Hello" into
  // 4 bytes becomes "Hel".
  std::strncpy(buffer, GetItemText(index), static_cast<size_t>(bufferSize - 1));
  buffer[bufferSize - 1] = '\0';
}

// An item without text compares as "", so searching for "" finds it.
int kivListBox::FindItem(const char* text) {
  if (!text) return -1;
  for (int i = 0; i < m_oItems.Size(); ++i)
    if (std::strcmp(GetItem(i)->GetText(), text) == 0) return i;
  return -1;
}

bool kivListBox::ContainsText(const char* text, bool ignoreCase) {
  if (!text) return false;
  for (int i = 0; i < m_oItems.Size(); ++i) {
    const char* itemText = GetItem(i)->GetText();
    if (ignoreCase ? CompareIgnoringCase(itemText, text) == 0 : std::strcmp(itemText, text) == 0) return true;
  }
  return false;
}

// A text that is not found gives -1, so this then clears the selection.
void kivListBox::SelectText(const char* text, bool scrollIntoView) { Select(FindItem(text), scrollIntoView); }

// Going by text needs no knowledge of which item the row stands for. Among items with identical
// texts the first is chosen, unless their codes differ.
void kivListBox::OnRowClicked(kivListBoxText* row) { SelectText(row->GetText(), true); }

void kivListBox::OnRowDoubleClicked(kivListBoxText*) {}

bool kivListBox::IsItemMarked(int index) {
  kivListBoxItem* item = GetItem(index);
  return item && item->IsMarked();
}

bool kivListBox::IsItemEnabled(int index) {
  kivListBoxItem* item = GetItem(index);
  // A missing item counts as enabled, so Select's check for disabled items does not stop an index
  // past the end.
  return !item || item->IsEnabled();
}

void kivListBox::SetDisabledItemMessage(const char* text, const char* caption) {
  // The flag is kept apart from the text, so an empty message is still shown while a null one
  // turns the message off.
  m_bHasDisabledMessage = text != nullptr;
  m_szDisabledText = text ? text : "";
  m_szDisabledCaption = caption ? caption : "";
}

void kivListBox::SetSelectionPicture(int view, int cel) {
  m_nSelectionPicture = view;
  m_nSelectionPictureCel = cel;
  Refresh();
}

void kivListBox::SetSelectionPictureCel(int cel) {
  m_nSelectionPictureCel = cel;
  Refresh();
}

kivListBoxItem* kivListBox::GetSelectedItem() { return m_nSelection < 0 ? nullptr : GetItem(m_nSelection); }

void kivListBox::UnmarkAll() {
  for (int i = 0; i < m_oItems.Size(); ++i) GetItem(i)->SetMarked(false);
}

// ---------------------------------------------------------------------------
void kivListBox::Select(int index, bool scrollIntoView) {
  // Leaving before UnmarkAll keeps the earlier selection and its mark as they were.
  if (index >= 0 && !IsItemEnabled(index)) {
    if (m_bHasDisabledMessage)
      ShowMessageBox(m_szDisabledText.c_str(), m_szDisabledCaption.c_str(), host::MBS_OK);
    return;
  }
  // Marks are settled before the base call, so anything it redraws already finds them right.
  UnmarkAll();
  if (kivListBoxItem* item = GetItem(index)) item->SetMarked(true);
  kivScrollBox::Select(index, scrollIntoView);
  // Clearing the selection reports nothing, but the row that was marked
  // must not go on looking marked.
  if (index < 0) Refresh();
}

void kivListBox::ClearSelection() {
  // Sets the index directly and bypasses Select.
  m_nSelection = -1;
  UnmarkAll();
  Refresh();
}

int kivListBox::GetNumItems() { return m_oItems.Size(); }
int kivListBox::GetNumVisibleItems() { return m_nVisibleRows; }

bool kivListBox::CanScrollWhenFull() {
  // Matters only when items and rows are equal in number, say 8 and 8: scrolling is then allowed
  // if a row is missing or hidden.
  if (GetNumItems() != m_nVisibleRows) return false;
  if (m_oRows.Size() < GetNumItems()) return true;
  for (int i = 0; i < m_oRows.Size(); ++i)
    if (GetRow(i)->IsHidden()) return true;
  return false;
}

void kivListBox::DrawItem(int itemIndex, int rowIndex) {
  kivListBoxText* row = GetRow(rowIndex);
  kivListBoxItem* item = GetItem(itemIndex);
  if (!row || !item) return;
  // kivListBoxItem::SetText stores at most 255 bytes, so such a text reaches the row whole, code
  // included, and OnRowClicked can find it again.
  const std::string text = std::string(item->GetText()).substr(0, LIST_ROW_MAX_TEXT);
  const int priority = GetPriority() + 2;
  // Disabled is tested before marked, so an item that is both is drawn as disabled, without colour
  // or picture.
  if (!item->IsEnabled())
    row->SetRow(text.c_str(), m_nDisabledFont, 0, priority, false);
  else if (item->IsMarked())
    row->SetRow(text.c_str(), m_nSelectedFont, SelectionColour(), priority, true);
  else
    row->SetRow(text.c_str(), m_nFont, 0, priority, false);
}

void kivListBox::ClearRow(int rowIndex) {
  // Hiding the row hides its selection picture too; SetRow shows the row again when it next gets
  // an item.
  if (kivListBoxText* row = GetRow(rowIndex)) row->Hide();
}

// ---------------------------------------------------------------------------
bool kivListBox::WantsEvent(kivEvent& event) { return m_bEnabled && kivFeature::WantsEvent(event); }

void kivListBox::MouseWheel(kivEvent& event) {
  // The wheel works only over the background; elsewhere the event stays unclaimed.
  if (!m_bEnabled || !m_poBackground->ContainsEvent(event)) return;
  Scroll(event.m_nWheelDelta >= 0, 1);
  event.m_bClaimed = true;
}

void kivListBox::SetPriority(int priority) { kivScrollBox::SetPriority(priority); }

void kivListBox::Show() {
  kivScrollBox::Show();
  // Comes after the base's Show, so the thumb ends up hidden when all items fit, as with 8 items
  // in 8 rows.
  if (GetNumItems() <= GetNumVisibleItems()) m_poThumb->Hide();
  Refresh();
}

void kivListBox::Hide() {
  kivScrollBox::Hide();
  for (int i = 0; i < m_oRows.Size(); ++i) GetRow(i)->Hide();
}

void kivListBox::Enable() {
  kivScrollBox::Enable();
  for (int i = 0; i < m_oRows.Size(); ++i) GetRow(i)->SetFont(m_nFont, -1, KIV_DEFAULT_TEXT_COLOR);
}

void kivListBox::Disable() {
  kivScrollBox::Disable();
  // Only the rows' fonts change; the items keep their own enabled flags.
  for (int i = 0; i < m_oRows.Size(); ++i) GetRow(i)->SetFont(m_nDisabledFont, -1, KIV_DEFAULT_TEXT_COLOR);
}
