// The title of a casino dialog: in the title band at the panel's top, its
// letters clear of the frame's gold line and its box within the panel.
#pragma once

class kivDialogBox;

// The title's letters start this far in from the panel's left edge (the
// wood and gold line are 7 pixels wide).
constexpr int CASINO_TITLE_INDENT = 11;

// dy moves the title down in its band; the box ends at right (a dialog
// point, -1: the indent short of the panel's right edge), as left of a
// close button.
void SetCasinoTitle(kivDialogBox& dialog, const char* text, int font, int dy = 0, int right = -1);
// A title of the dialog's own cast in the same band (the loans' and the
// out-of-money notice's, which stand at the band's right).
void AddCasinoTitle(kivDialogBox& dialog, const char* text, int font, int justification);
