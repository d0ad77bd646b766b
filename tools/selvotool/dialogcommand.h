// selvo-tool dialog FILE.cfg [--bin DIR] [--click X,Y]... [--keys LIST]...
// OUT.png: opens a dialog file of a built data tree headless, with the real
// game context, pictures and texts, feeds it the input in the order given
// and writes the screen as PNG.
//   --bin DIR     the data tree (default: the folder selvo-tool lies in)
//   --click X,Y   presses the mouse at the point; the button is released
//                 before the next input, so the last click shows its
//                 pressed look
//   --keys LIST   keys and text, for example "tab,space,text=Bay,enter"
//                 (key names: tab space enter escape left right up down
//                 home end backspace delete copy paste cut; one character
//                 is typed)
// A key "Dialog.preview_progress" of the dialog sets its progress bars.
// The commands the controls issue and the errors of the log are told.
// 0 when the PNG was written, 1 when the tree or the dialog cannot be
// read, 2 for a bad command line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

int RunDialogCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
