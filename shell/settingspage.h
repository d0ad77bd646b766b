// The help on a game's options page: each game keeps a static table of the
// page's controls and the text that explains each, and its help text shows
// the row under the mouse.
#pragma once

class kivEvent;
class kivText;

// One row of a game's help table. Kinds: 'C' check box, 'R' radio button
// `index` of the group, 'S' spin box (its display), 'B' button, 'V' view,
// 'D' drop list, 'L' list box; all but 'R' are the group's control
// g * 100 + 50.
struct SettingsHelpItem {
  int group;
  int index;
  char kind;
  const char* key;
};

// Shows the text of the first row whose control exists and contains the
// event point and returns the row's index. Without a match it returns -1 and
// a mouse move empties the help text (a click leaves it). -1 at once when no
// settings dialog is open.
int ShowControlHelp(kivText* helpText, kivEvent& event, const SettingsHelpItem* keyItems, int count);
