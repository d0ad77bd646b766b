// Small pieces the shell's choosers share (environment, statistics,
// backgrounds, cards): their fonts and colours, the six-row list in the
// shell's list look, the OK, Cancel and Apply row, the help box in its
// usual colours, and the rollover help that shows the text of the control
// under the pointer.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "kivlib/kivdialogbox.h"

class HelpGroupBox;
class kivCheckBox;
class kivEvent;
class kivFeature;
class kivListBox;

namespace dialogparts {

constexpr int TITLE_FONT = 73;
constexpr int BODY_FONT = 31;
constexpr int HEADING_FONT = 72;
constexpr int HELP_FONT = 35;
constexpr int BUTTON_FONT = 72;
constexpr int BUTTON_PRESSED_FONT = 75;
constexpr int BUTTON_DISABLED_FONT = 74;
constexpr int MARKED_FONT = 69;
constexpr int DISABLED_FONT = 66;
constexpr int OK_VIEW = 3300229;
constexpr int BUTTON_VIEW = 3300222;
constexpr int CHECK_BOX_VIEW = 3300201;
constexpr int SLIDER_VIEW = 3300211;
constexpr int SLIDER_THUMB_VIEW = 3300212;
// The outline colour of group boxes and the etched separators.
constexpr int LINE_RED = 35;
constexpr int LINE_GREEN = 60;
constexpr int LINE_BLUE = 71;

constexpr int ID_OK = 0;
constexpr int ID_CANCEL = 1;
constexpr int ID_APPLY = 2;

// The dialog's picture; a plain panel of that size where the picture is
// missing.
void SetPanel(kivDialogBox* dialog, int view, int width, int height);
// A list in the shell's six-row list look (frame 3300216 with its header
// band, the bar 3300217 behind the selected row) at (x, y).
kivListBox* AddShellList(kivDialogBox* dialog, kivListBox* list, int id, int x, int y, int priority);
// The same list frame for a list whose caption stands outside it: seven
// rows from the frame's top, the first row at once under its edge; in the
// product's own pictures.
kivListBox* AddShellListFromTop(kivDialogBox* dialog, kivListBox* list, int id, int x, int y, int priority);
// A list of `rows` rows of 16 pixels under a header band, in a frame of the
// product's (its height 36 + 16 x rows): the scroll parts and the selection
// bar are the product's pictures of the shell list's.
kivListBox* AddRowsList(kivDialogBox* dialog, kivListBox* list, int id, int32_t frameView, int x, int y, int rows,
                        int priority);
// OK (Enter), Cancel (Escape) and Apply side by side, 90 pixels apart from x.
void AddOkCancelApply(kivDialogBox* dialog, int x, int y, int priority);
// The product's outline colour (the card games' blue-grey by default) and
// its picture for a control the card games draw with that number.
void FrameColour(int& red, int& green, int& blue);
int ProductView(int cardGamesView);
// Checks or clears a check box (none: nothing).
void SetChecked(kivCheckBox* box, bool on);
// Moves a shown picture so that what it draws stands in the middle of a
// frame's rectangle, whatever its size and the offsets of its cel.
void CentreInFrame(kivView* picture, const IntRect& frame);
// A pair of one-pixel lines in the outline colour, one pixel apart.
void AddSeparator(kivDialogBox* dialog, int x, int y, int length, bool vertical);
// The help box titled "SID_GENERIC_HELP" in the outline colour, its text
// 10 pixels in from its corner; shown.
// The text's size is given by textWidth and textHeight when they are above 0.
void CreateHelpBox(kivDialogBox* dialog, HelpGroupBox* box, int x, int y, int width, int height, int textWidth = 0,
                   int textHeight = 0);

// Where a chooser dialog's parts stand: the product shell answers with its
// own (Shell::GetBackgroundsLayout, Shell::GetCardsLayout).
struct Place {
  int x, y, width, height;
};
struct ChooserLayout {
  int32_t view;  // the dialog's picture (the product's picture of it)
  int width, height;
  Place title;
  int titleJustify;
  int buttonX, buttonY;
  Place separator;  // a horizontal pair of lines (height unused)
  int32_t listView;  // 0: the shell's six-row list
  int listX, listY, listRows;
  int labelX, labelY;
  int previewX, previewY;
  int frameX, frameY;  // the backgrounds' preview frame
  Place name;          // the backgrounds' name of the selected row
  Place help;
  int helpTextWidth, helpTextHeight;  // 0: from the box's size
};

struct Rollover {
  kivFeature* feature;
  const char* key;
};
// Shows the text of the first entry whose control is shown and under the
// event; false when none is.
bool ShowRollover(HelpGroupBox* box, kivEvent& event, std::initializer_list<Rollover> entries);
// What every help box does with an event: the dialog's help for the
// control under it, or an empty help on a move over no control.
void UpdateHelpBox(HelpGroupBox* box, kivEvent& event, bool found);

// A modal dialog with OK (apply and close), Cancel (close) and Apply (apply
// and stay open) as buttons 0, 1 and 2.
class ApplyDialog : public kivDialogBox {
 public:
  ApplyDialog() : kivDialogBox(true, nullptr) {}
  void ButtonClicked(int id) override;

 protected:
  virtual void ApplyChoice(bool applyButton) = 0;
  // Closes the dialog through the current room.
  virtual void Close() = 0;
};

}  // namespace dialogparts
