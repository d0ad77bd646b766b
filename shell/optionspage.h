// A game's options page described once: its groups (radio groups, check
// boxes, boxes), the option each shows and takes back, and the help rows
// numbered from one key prefix. The shared code builds the page from it,
// writes the choices back and fills the help table; what a page has beyond
// it (a list, a bankroll) stays the game's own, beside the description.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/settingspage.h"

class SettingsDialog;
class kivText;

// One group of a game's options page as the game describes it: the shared
// code adds it, shows the stored option on it, writes the choice back and
// reads the choice on the page.
struct OptionsPageGroup {
  // 'R' radio group of label keys, 'N' radio group whose labels stand as
  // they are (numbers), 'W' a row of three radio buttons of label keys at
  // x + 12, secondColumnX and thirdX, 'C' check box, 'B' a titled box around
  // other groups.
  char kind;
  int group;
  // The title of a radio group or box, the text of a check box.
  const char* titleKey;
  int x, y;
  // Radio group and box: width; a box also its height, a radio group its
  // buttons' label keys and the x of its second column (-1: one column).
  int width = 0;
  int height = 0;
  std::vector<const char*> labelKeys = {};
  int secondColumnX = -1;
  // The stored option as the group shows it (a radio index, a check 0 or
  // 1) and the choice written back; groups without them are the game's own.
  std::function<int()> read = {};
  std::function<void(int)> write = {};
  int thirdX = -1;
  // A group this page leaves out (its game's setup has no such choice)
  // keeps its rows in the help table; nothing else is done with it.
  bool present = true;

  bool IsRadio() const { return kind == 'R' || kind == 'N' || kind == 'W'; }
};

// Help rows of a group, in the order of the game's help table: its radio
// buttons (or its check box) take the page's rollover keys numbered on from
// first; a row with its own key names it instead. A group the page does not
// describe (the game's own part) gives one row of the kind given.
struct OptionsPageHelp {
  int group;
  int first;
  const char* key = nullptr;
  char kind = 'C';
};

struct OptionsPage {
  std::vector<OptionsPageGroup> groups;
  // The prefix of the numbered rollover keys ("SID_GIN_ROLLOVER").
  const char* rolloverPrefix;
  std::vector<OptionsPageHelp> help;
  // The help box after the groups.
  int helpGroup;
  int helpX = 266, helpY = 244, helpWidth = 243, helpLines = 6;

  // The help table row by row, and each row's key.
  std::vector<SettingsHelpItem> HelpRows() const;
  std::vector<std::string> HelpKeys() const;
  // The game's help text over that table.
  template <class Text>
  Text* MakeHelpText() const {
    return new Text(HelpRows(), HelpKeys());
  }
  // Adds the groups, the game's own part (when given) and the help box
  // holding helpText (the dialog takes it), then shows each group's stored
  // option, in the order of the groups.
  void Build(SettingsDialog* dialog, kivText* helpText, const std::function<void()>& ownPart = {}) const;
  // Writes each group's choice back, in the order of the groups.
  void Apply(SettingsDialog* dialog) const;
  // The group's choice on the page: the radio index, a check 0 or 1.
  int Choice(SettingsDialog* dialog, int group) const;
};

