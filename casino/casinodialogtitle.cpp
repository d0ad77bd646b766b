/*
 * Places a casino dialog's title in its top band, either as a separate text or as the dialog's own
 * title with its width trimmed.
 */
#include "casino/casinodialogtitle.h"

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivtext.h"

void AddCasinoTitle(kivDialogBox& dialog, const char* text, int font, int justification) {
  dialog.AddText(nullptr, -1, text, font, dialog.GetVisibleWidth() - 2 * CASINO_TITLE_INDENT, 25, CASINO_TITLE_INDENT,
                 2, 1, justification, -1);
}

void SetCasinoTitle(kivDialogBox& dialog, const char* text, int font, int dy, int right) {
  // The engine's title stands 7 pixels in, its box as wide as the plane.
  dialog.SetTitle(text, font, CASINO_TITLE_INDENT - 7, dy);
  kivText* title = dialog.GetTitle();
  if (!title) return;
  // In a dialog 400 wide the end is 389, so a title at x 11 becomes 378 wide.
  const int end = right >= 0 ? right : dialog.GetVisibleWidth() - CASINO_TITLE_INDENT;
  title->SetWidth(end - title->GetX());
}
