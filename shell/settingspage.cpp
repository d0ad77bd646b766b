// The operations through which a game builds, reads and explains its page of
// the settings dialog.
#include "shell/settingspage.h"

#include <algorithm>
#include <string>
#include <utility>

#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivlistbox.h"
#include "kivlib/kivspinbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/settingsdialog.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

namespace {

// The page's shared look.
constexpr int TITLE_FONT = 72;
constexpr int BOX_PRIORITY = 2;
constexpr int LABEL_FONT = 31;
constexpr int LABEL_PRESSED_FONT = 69;
constexpr int LABEL_DISABLED_FONT = 66;
constexpr int LABEL_DX = 20;
constexpr int RADIO_VIEW = 3300202;
constexpr int RADIO_PRIORITY = 1;
constexpr int CHECK_VIEW = 3300201;
constexpr int CHECK_PRIORITY = 2;
constexpr int ROW_HEIGHT = 25;
constexpr int BUTTON_DX = 12;
constexpr int BUTTON_DY = 15;
// The box around rows of radio buttons: 18 pixels more than the rows.
constexpr int BOX_MARGIN = 18;
constexpr int RADIO_ROW_BOX_HEIGHT = 43;
constexpr int MAX_KEYS = 255;
constexpr int MAX_RADIO_BUTTONS = 99;

constexpr int DROP_LIST_VIEW = 3300209;

// The dialog's list look.
constexpr int LIST_VIEW = 3300256;
constexpr int LIST_DOWN_ARROW = 3300204;
constexpr int LIST_UP_ARROW = 3300203;
constexpr int LIST_THUMB = 3300207;
constexpr int LIST_SELECTION = 3300217;
constexpr int LIST_WIDTH = 200;
constexpr int LIST_ROWS = 6;
constexpr int LIST_ROW_HEIGHT = 16;
constexpr int LIST_ARROW_SIZE = 18;
constexpr int LIST_THUMB_HEIGHT = 30;
// Arrows, track and thumb share the column at x = 200 - 18 - 2 = 180, which leaves 2 pixels beside
// an 18-pixel arrow.
constexpr int LIST_TRACK_X = LIST_WIDTH - LIST_ARROW_SIZE - 2;
constexpr int LIST_TRACK_TOP = LIST_ARROW_SIZE + 2;
constexpr int LIST_HEIGHT = LIST_ROWS * LIST_ROW_HEIGHT + 8;
// The list is 6 * 16 + 8 = 104 high; with 18 + 2 pixels kept for an arrow at each end, 104 - 40 =
// 64 remain for the track.
constexpr int LIST_TRACK_HEIGHT = LIST_HEIGHT - 2 * LIST_TRACK_TOP;

constexpr int HELP_FONT = 35;
constexpr int HELP_LINE_HEIGHT = 16;
constexpr int HELP_BOX_MARGIN = 24;
constexpr int HELP_TEXT_INSET = 15;
constexpr int HELP_TEXT_PRIORITY = 3;
constexpr int HELP_JUSTIFICATION = JUSTIFY_LEFT | JUSTIFY_TOP;

// Whether the product's page has rows of three radio buttons and list
// boxes; asking for one where it has none is a fault of the game's page.
bool HasRadioRowsAndLists() {
  Shell* shell = GetShell();
  return !shell || shell->GetSettingsDialogStyle().hasRadioRowsAndLists;
}

// The control a help row names; null when the game never added it (or the
// product's page has no such kind of control).
kivFeature* FindHelpControl(SettingsDialog* dialog, const SettingsHelpItem& item) {
  const int id = SettingsDialog::GetControlId(item.group, -1);
  switch (item.kind) {
    case 'C':
      return dialog->GetCheckBox(id);
    case 'R':
      // Group 2 with index 1 gives button 253 in radio group 251; the radio group's id is one more
      // than the group's id for index -1.
      return dialog->GetRadioButton(SettingsDialog::GetControlId(item.group, item.index), id + 1);
    case 'S': {
      kivSpinBox* box = dialog->GetSpinBox(id);
      // A spin box is matched by its value display alone, so its help does not appear over its
      // other parts.
      return box ? box->GetValueText() : nullptr;
    }
    case 'B':
      return dialog->GetButton(id);
    case 'V':
      return dialog->GetView(id);
    case 'D':
      return dialog->GetDropListButton(id);
    case 'L':
      return HasRadioRowsAndLists() ? dialog->GetListBox(id) : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

void SettingsDialog::AddGroupBox(int group, const char* title, int x, int y, int width, int height) {
  int red = 0, green = 0, blue = 0;
  FrameColour(red, green, blue);
  OnGamePage(kivPlane::AddGroupBox(nullptr, GetControlId(group, -1), title, TITLE_FONT, width, height, x, y,
                                   BOX_PRIORITY, red, green, blue, red, green, blue, false));
}

void SettingsDialog::AddRadioGroup(int group, const char* title, int x, int y, int width, int count,
                                   const char* const* labels, int secondColumnX) {
  // With two columns the left one takes the odd button: a count of 5 gives 3 rows, buttons 0 to 2
  // left and 3 and 4 right, in a box 3 * 25 + 18 = 93 high.
  const int rows = secondColumnX == -1 ? count : (count + 1) / 2;
  AddGroupBox(group, title, x, y, width, rows * ROW_HEIGHT + BOX_MARGIN);
  for (int i = 0; i < count; ++i) {
    const int buttonX = i >= rows ? secondColumnX : x + BUTTON_DX;
    // The remainder starts the second column at the top again: with 3 rows, button 3 is back in
    // row 0. A count of 0 never reaches the division.
    const int buttonY = y + (i % rows) * ROW_HEIGHT + BUTTON_DY;
    AddRadioButton(nullptr, nullptr, GetControlId(group, i), group * 100 + 51, ProductView(RADIO_VIEW), buttonX, buttonY,
                   RADIO_PRIORITY, labels[i], LABEL_FONT, LABEL_PRESSED_FONT, LABEL_DISABLED_FONT, -1, LABEL_DX, 0);
    // FindRadioButton uses the same two ids the button was just given, so both formulas must
    // change together.
    OnGamePage(FindRadioButton(group, i));
  }
}

void SettingsDialog::AddRadioGroupByKey(int group, const char* title, int x, int y, int width, int count,
                                        const char* const* keys, int secondColumnX) {
  if (count > MAX_KEYS) Assert("count <= 255", __FILE__, __LINE__);
  // The array below has a fixed size, so the count is trimmed even when the assertion lets the
  // program go on: 300 keys become 255, and a negative count becomes 0, which leaves a box without
  // buttons.
  count = std::clamp(count, 0, MAX_KEYS);
  const char* labels[MAX_KEYS];
  for (int i = 0; i < count; ++i) labels[i] = GetString(keys[i]);
  AddRadioGroup(group, title, x, y, width, count, labels, secondColumnX);
}

void SettingsDialog::AddRadioRow(int group, const char* title, int x, int y, int width, int count,
                                 const char* const* labels, int x2, int x3) {
  if (!HasRadioRowsAndLists()) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  if (count != 3) {
    Assert("numItems==3", __FILE__, __LINE__);
    return;
  }
  AddGroupBox(group, title, x, y, width, RADIO_ROW_BOX_HEIGHT);
  const int xs[3] = {x + BUTTON_DX, x2, x3};
  for (int i = 0; i < 3; ++i) {
    AddRadioButton(nullptr, nullptr, GetControlId(group, i), group * 100 + 51, ProductView(RADIO_VIEW), xs[i], y + BUTTON_DY,
                   RADIO_PRIORITY, labels[i], LABEL_FONT, LABEL_PRESSED_FONT, LABEL_DISABLED_FONT, -1, LABEL_DX, 0);
    OnGamePage(FindRadioButton(group, i));
  }
}

// A check box stands without a group box and takes the id g * 100 + 50 itself, which is where
// SetChecked, IsChecked and SetControlEnabled look for it.
void SettingsDialog::AddCheckBox(int group, const char* text, int x, int y) {
  OnGamePage(kivPlane::AddCheckBox(nullptr, GetControlId(group, -1), ProductView(CHECK_VIEW), x, y, CHECK_PRIORITY, text,
                                   LABEL_FONT, LABEL_PRESSED_FONT, LABEL_DISABLED_FONT, -1, LABEL_DX, 0));
}

void SettingsDialog::AddDropList(int group, int menuId, int x, int y) {
  OnGamePage(AddDropListButton(nullptr, GetControlId(group, -1), ProductView(DROP_LIST_VIEW), x, y, BOX_PRIORITY, menuId, true, "",
                               LABEL_FONT, LABEL_PRESSED_FONT, LABEL_DISABLED_FONT, -1));
}

void SettingsDialog::AddListBox(kivListBox* listBox, int group, int x, int y, int priority) {
  if (!HasRadioRowsAndLists()) {
    Assert("false", __FILE__, __LINE__);
    // The list box belongs to the dialog from the call on, even when it is refused, so the caller
    // must not use the pointer after a refusal.
    delete listBox;
    return;
  }
  // In list pixels the up arrow is at y 1, the down arrow at 104 - 18 - 1 = 85, and the thumb
  // travels from 20 to 20 + 64 - 30 = 54, where its lower edge meets the track's end.
  OnGamePage(kivPlane::AddListBox(listBox, GetControlId(group, -1), LIST_VIEW, x, y, priority, 1, LIST_DOWN_ARROW, LIST_TRACK_X,
                       LIST_HEIGHT - LIST_ARROW_SIZE - 1, LIST_UP_ARROW, LIST_TRACK_X, 1, LIST_THUMB, LIST_TRACK_X,
                       LIST_TRACK_TOP, LIST_TRACK_TOP + LIST_TRACK_HEIGHT - LIST_THUMB_HEIGHT, LIST_TRACK_X,
                       LIST_TRACK_TOP, LIST_ARROW_SIZE, LIST_TRACK_HEIGHT, 4, 4, LIST_TRACK_X - 6, LIST_ROW_HEIGHT,
                       LIST_ROWS, LABEL_FONT, LABEL_PRESSED_FONT, LABEL_DISABLED_FONT, 0, 0, 0, LIST_SELECTION));
}

void SettingsDialog::AddHelpBox(int group, int x, int y, int width, int lines, kivText* helpText) {
  // Three lines give a box 3 * 16 + 24 = 72 high around a text 48 high. The text is 30 narrower
  // than the box, an inset of 15 on both sides.
  AddGroupBox(group, GetString("SID_GENERIC_HELP"), x, y, width, lines * HELP_LINE_HEIGHT + HELP_BOX_MARGIN);
  OnGamePage(AddText(helpText, group * 100 + 51, "", HELP_FONT, width - 30, lines * HELP_LINE_HEIGHT,
                     x + HELP_TEXT_INSET, y + HELP_TEXT_INSET, HELP_TEXT_PRIORITY, HELP_JUSTIFICATION, -1));
}

// Everything the game adds goes on the game tab's page, shown and hidden
// with the tab.
void SettingsDialog::OnGamePage(kivFeature* feature) {
  if (m_poGameTab && feature) m_poGameTab->AddPageFeature(feature);
}

kivRadioButton* SettingsDialog::FindRadioButton(int group, int index) {
  return GetRadioButton(GetControlId(group, index), group * 100 + 51);
}

void SettingsDialog::SetRadioSelection(int group, int index) {
  kivRadioButton* button = FindRadioButton(group, index);
  if (!button) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  // A disabled button is not checked and the earlier selection stays, so a game that wants it
  // selected must enable it first.
  if (button->IsEnabled()) button->Check();
}

int SettingsDialog::GetRadioSelection(int group) {
  kivRadioButtonGroup* radios = GetRadioButtonGroup(group * 100 + 51);
  if (!radios) {
    Assert("false", __FILE__, __LINE__);
    // 0 is also the index of the first button; only the assertion tells the two cases apart.
    return 0;
  }
  kivRadioButton* checked = radios->GetCheckedButton();
  // Button id 253 decodes to group (253 - 52) / 100 = 2 and index 253 - 200 - 52 = 1.
  return checked ? GetIndexOfRadioButton(checked->GetID()) : -1;
}

void SettingsDialog::SetChecked(int group) {
  kivCheckBox* box = GetCheckBox(GetControlId(group, -1));
  if (!box) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  box->Check();
}

bool SettingsDialog::IsChecked(int group) {
  kivCheckBox* box = GetCheckBox(GetControlId(group, -1));
  if (!box) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  return box->IsChecked();
}

void SettingsDialog::SetDropListChoice(int group, int itemId) {
  kivDropListButton* list = GetDropListButton(GetControlId(group, -1));
  if (!list) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  list->SelectItem(itemId, false);
}

int SettingsDialog::GetDropListChoice(int group) {
  kivDropListButton* list = GetDropListButton(GetControlId(group, -1));
  if (!list) {
    Assert("false", __FILE__, __LINE__);
    return 0;
  }
  return list->GetSelectedItem();
}

void SettingsDialog::SetRadioGroupEnabled(int group, bool enabled) {
  for (int i = 0; i < MAX_RADIO_BUTTONS; ++i) {
    kivRadioButton* button = FindRadioButton(group, i);
    // Buttons must be numbered from 0 without gaps, as AddRadioGroup and AddRadioRow do; those
    // after a gap would keep their state. A group without buttons is passed over silently.
    if (!button) break;
    button->SetEnabled(enabled);
  }
}

void SettingsDialog::EnableRadioGroup(int group) { SetRadioGroupEnabled(group, true); }
void SettingsDialog::DisableRadioGroup(int group) { SetRadioGroupEnabled(group, false); }

void SettingsDialog::SetRadioButtonEnabled(int group, int index, bool enabled) {
  // Unlike in SetRadioSelection, a missing button is ignored here without an assertion.
  if (kivRadioButton* button = FindRadioButton(group, index)) button->SetEnabled(enabled);
}

void SettingsDialog::EnableRadioButton(int group, int index) { SetRadioButtonEnabled(group, index, true); }
void SettingsDialog::DisableRadioButton(int group, int index) { SetRadioButtonEnabled(group, index, false); }

void SettingsDialog::SetControlEnabled(int group, bool enabled) {
  // Only check boxes are reached this way: the id of a drop list or group box finds no check box
  // and ends in the assertion.
  kivCheckBox* box = GetCheckBox(GetControlId(group, -1));
  if (!box) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  box->SetEnabled(enabled);
}

void SettingsDialog::EnableControl(int group) { SetControlEnabled(group, true); }
void SettingsDialog::DisableControl(int group) { SetControlEnabled(group, false); }

int ShowControlHelp(kivText* helpText, kivEvent& event, const SettingsHelpItem* keyItems, int count) {
  if (!g_poSettingsDialog) return -1;
  for (int row = 0; row < count; ++row) {
    kivFeature* control = FindHelpControl(g_poSettingsDialog, keyItems[row]);
    // A row whose control was not added is skipped, so one table can serve pages that differ.
    // Where controls overlap, the earlier row wins.
    if (!control || !control->ContainsEvent(event)) continue;
    if (helpText) helpText->SetText(GetString(keyItems[row].key));
    return row;
  }
  if (event.m_nType == EVT_MOUSE_MOVE && helpText) helpText->SetText("");
  return -1;
}

void ShowRestartNote(kivText* helpText, bool restarts) {
  if (!helpText) return;
  if (!restarts) {
    if (helpText->GetFont() != OptionsHelpText::FONT)
      helpText->SetFont(OptionsHelpText::FONT, -1, KIV_DEFAULT_TEXT_COLOR);
    return;
  }
  // The note is appended to whatever text stands there, so the plain help must be set again before
  // each call, as ShowControlHelp does on a match; otherwise the note would pile up.
  std::string text = helpText->GetText() ? helpText->GetText() : "";
  // The help is a sentence of its own: the note follows after a space.
  if (!text.empty() && text.back() != ' ') text += ' ';
  text += GetString("SID_GENERIC_OPTIONWILLRESTART");
  helpText->SetFont(OptionsHelpText::RESTART_FONT, -1, KIV_DEFAULT_TEXT_COLOR);
  helpText->SetText(text.c_str());
}

void OptionsHelpText::HandleEvent(kivEvent& event) {
  // The order matters: the first call writes the plain help, the second adds the note to it. A row
  // of -1 never reaches OptionRestartsGame.
  const int row = ShowControlHelp(this, event, m_pItems, m_nCount);
  ShowRestartNote(this, row >= 0 && OptionRestartsGame(row));
}

bool OptionsHelpText::OptionRestartsGame(int) { return false; }

OptionsHelpText::OptionsHelpText(std::vector<SettingsHelpItem> rows, std::vector<std::string> keys)
    : m_aKeys(std::move(keys)), m_aItems(std::move(rows)) {
  // The rows point into the strings held in m_aKeys, so neither vector may change afterwards, and
  // a copy of this object would still point at the original's data. Rows beyond the last key get
  // an empty key. The loop must use the members, because the parameters have been moved from.
  for (size_t row = 0; row < m_aItems.size(); ++row)
    m_aItems[row].key = row < m_aKeys.size() ? m_aKeys[row].c_str() : "";
  m_pItems = m_aItems.data();
  m_nCount = static_cast<int>(m_aItems.size());
}
