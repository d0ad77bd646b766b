/*
 * Builds the parts the shell's chooser dialogs have in common. The list functions all lead to one
 * routine that lays out a frame of given height, and pictures and colours are asked of the shell,
 * with the card games' values standing in when there is none. For rollover help, ShowRollover sets
 * the text and its result goes to UpdateHelpBox, which clears it when nothing was found.
 */
#include "shell/dialogparts.h"

#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivfeature.h"
#include "kivlib/kivlistbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/messagebox.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace dialogparts {

namespace {

constexpr int LIST_VIEW = 3300216;
constexpr int LIST_FORWARD_ARROW = 3300204;
constexpr int LIST_BACK_ARROW = 3300203;
constexpr int LIST_THUMB = 3300207;
constexpr int LIST_SELECTION = 3300217;
constexpr int BUTTON_STEP = 90;

// A list in a frame `frameHeight` pixels high: the scroll arrows and the
// thumb's track along its right edge, `rows` rows of 16 pixels from
// `firstRowDy` below its top; the product's own pictures of the parts where
// it asks for them.
kivListBox* AddListInFrame(kivDialogBox* dialog, kivListBox* list, int id, int32_t frameView, int frameHeight, int x,
                           int y, int priority, int firstRowDy, int rows, bool productViews) {
  const auto view = [productViews](int cardGamesView) {
    return productViews ? ProductView(cardGamesView) : cardGamesView;
  };
  // The values taken from frameHeight keep the scroll parts in step with the frame: a height of
  // 132 gives 108, 88 and 70. The rest are fixed distances from its top left corner.
  return dialog->AddListBox(list, id, frameView, x, y, priority, 0, view(LIST_FORWARD_ARROW), 211, frameHeight - 24,
                            view(LIST_BACK_ARROW), 211, 22, view(LIST_THUMB), 211, 38, frameHeight - 44, 211, 38, 18,
                            frameHeight - 62, 7, firstRowDy, 200, 16, rows, BODY_FONT, MARKED_FONT, DISABLED_FONT, 0,
                            0, 0, view(LIST_SELECTION));
}

// The shell's list frame, 132 pixels high.
kivListBox* AddFramedList(kivDialogBox* dialog, kivListBox* list, int id, int x, int y, int priority, int firstRowDy,
                          int rows, bool productViews = false) {
  const int32_t frame = productViews ? ProductView(LIST_VIEW) : LIST_VIEW;
  return AddListInFrame(dialog, list, id, frame, 132, x, y, priority, firstRowDy, rows, productViews);
}

}  // namespace

kivListBox* AddRowsList(kivDialogBox* dialog, kivListBox* list, int id, int32_t frameView, int x, int y, int rows,
                        int priority) {
  // The 36 pixels are what the frame has besides its rows. Six rows give 132, the height of the
  // shell's own frame, and ten give 196; the picture passed in must match.
  return AddListInFrame(dialog, list, id, frameView, 36 + 16 * rows, x, y, priority, 24, rows, true);
}

kivListBox* AddShellList(kivDialogBox* dialog, kivListBox* list, int id, int x, int y, int priority) {
  // The first row under the frame's header band.
  return AddFramedList(dialog, list, id, x, y, priority, 24, 6);
}

kivListBox* AddShellListFromTop(kivDialogBox* dialog, kivListBox* list, int id, int x, int y, int priority) {
  // Seven rows from 8 end at 120, just where six rows from 24 end, so both lists fit the same
  // frame.
  return AddFramedList(dialog, list, id, x, y, priority, 8, 7, true);
}

void AddOkCancelApply(kivDialogBox* dialog, int x, int y, int priority) {
  dialog->AddButton(nullptr, ID_OK, OK_VIEW, x, y, priority, GetString("SID_GENERIC_OK"), BUTTON_FONT,
                    BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
  dialog->AddButton(nullptr, ID_CANCEL, BUTTON_VIEW, x + BUTTON_STEP, y, priority, GetString("SID_GENERIC_CANCEL"),
                    BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 27);
  dialog->AddButton(nullptr, ID_APPLY, BUTTON_VIEW, x + 2 * BUTTON_STEP, y, priority, GetString("SID_GENERIC_APPLY"),
                    BUTTON_FONT, BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
}

void SetChecked(kivCheckBox* box, bool on) {
  if (!box) return;
  if (on)
    box->Check();
  else
    box->Uncheck();
}

void CentreInFrame(kivView* picture, const IntRect& frame) {
  if (!picture) return;
  const IntRect& drawn = picture->GetRect();
  // Works from the drawn rectangle and shifts the position by the difference, so the cel's offsets
  // cancel out. A frame from 100 to 200 and a picture drawn from 110 to 150 give dx = 20, and the
  // picture then spans 130 to 170.
  const int dx = (frame.left + frame.right - drawn.left - drawn.right) / 2;
  const int dy = (frame.top + frame.bottom - drawn.top - drawn.bottom) / 2;
  picture->MoveTo(picture->GetX() + dx, picture->GetY() + dy);
}

int ProductView(int cardGamesView) {
  Shell* shell = GetShell();
  return shell ? shell->GetSettingsDialogView(cardGamesView) : cardGamesView;
}

void FrameColour(int& red, int& green, int& blue) {
  // The defaults are written first, so the caller gets a usable colour even without a shell.
  red = LINE_RED;
  green = LINE_GREEN;
  blue = LINE_BLUE;
  if (Shell* shell = GetShell()) shell->GetSettingsFrameColour(red, green, blue);
}

void AddSeparator(kivDialogBox* dialog, int x, int y, int length, bool vertical) {
  int r, g, b;
  FrameColour(r, g, b);
  // The second line is shifted by one pixel both ways: a vertical pair of length 50 at (10, 20)
  // covers rows 20 to 69 in column 10 and 21 to 70 in column 11.
  for (int i = 0; i < 2; ++i) {
    if (vertical)
      dialog->AddRect(nullptr, -1, 1, length, x + i, y + i, 1, r, g, b, 0, 0, 0);
    else
      dialog->AddRect(nullptr, -1, length, 1, x + i, y + i, 1, r, g, b, 0, 0, 0);
  }
}

void CreateHelpBox(kivDialogBox* dialog, HelpGroupBox* box, int x, int y, int width, int height, int textWidth,
                   int textHeight) {
  const char* title = GetString("SID_GENERIC_HELP");
  int r, g, b;
  FrameColour(r, g, b);
  dialog->AddGroupBox(box, -1, title, HEADING_FONT, width, height, x, y, 1, r, g, b, r, g, b, false);
  // Without a given text size the text takes the box less 16 across and 12 down, so a box of 200
  // by 100 gets 184 by 88.
  box->Create(x, y, 1, width, height, r, g, b, r, g, b, title, HEADING_FONT, 10, 10, textWidth > 0 ? textWidth : width - 16,
              textHeight > 0 ? textHeight : height - 12, HELP_FONT,
              false, -1);
  box->Show();
}

// The first match wins, so where controls overlap the order of the entries decides. True is
// returned even without a help box, as it reports the hit and not the text.
bool ShowRollover(HelpGroupBox* box, kivEvent& event, std::initializer_list<Rollover> entries) {
  for (const Rollover& entry : entries) {
    if (!entry.feature || entry.feature->IsHidden() || !entry.feature->ContainsEvent(event)) continue;
    if (box && box->GetHelpText()) box->GetHelpText()->SetText(GetString(entry.key));
    return true;
  }
  return false;
}

void UpdateHelpBox(HelpGroupBox* box, kivEvent& event, bool found) {
  // Only a mouse move clears the text; other events over no control leave it standing.
  if (!found && event.m_nType == EVT_MOUSE_MOVE && box && box->GetHelpText()) box->GetHelpText()->SetText("");
}

void SetPanel(kivDialogBox* dialog, int view, int width, int height) {
  dialog->SetPicture(view, 0);
  // Must follow SetPicture, since a background that is absent or has no width is the sign that the
  // picture is missing.
  if (!dialog->m_poBackground || dialog->m_poBackground->GetWidth() <= 0) {
    dialog->SetSize(width, height);
    dialog->SetBackgroundColor(246, 240, 222);
  }
}

void ApplyDialog::ButtonClicked(int id) {
  switch (id) {
    case ID_OK:
      // The choice is applied while the dialog is still open. The flag tells ApplyChoice which
      // button asked: false for OK, true for Apply.
      ApplyChoice(false);
      Close();
      break;
    case ID_CANCEL:
      Close();
      break;
    case ID_APPLY:
      ApplyChoice(true);
      break;
    default:
      break;
  }
}

}  // namespace dialogparts
