// The help on a game's options page: each game keeps a static table of the
// page's controls and the text that explains each, and its help text shows
// the row under the mouse.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kivlib/kivtext.h"

class kivEvent;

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

// Where changing an option restarts the game in progress, its help ends with
// the note that says so ("SID_GENERIC_OPTIONWILLRESTART", after a space) in
// the warning font; any other help is in the help box's own font.
void ShowRestartNote(kivText* helpText, bool restarts);

// The text in a game's help box: the help of the control under the pointer
// from the game's table, with the restart note where OptionRestartsGame says
// so. A game derives it and answers OptionRestartsGame.
class OptionsHelpText : public kivText {
 public:
  static constexpr int FONT = 35;
  static constexpr int RESTART_FONT = 65;

  template <size_t N>
  explicit OptionsHelpText(const SettingsHelpItem (&items)[N]) : m_pItems(items), m_nCount(static_cast<int>(N)) {}
  // A help table the text keeps: the rows with their keys beside them (the
  // rows' own key pointers are not read).
  OptionsHelpText(std::vector<SettingsHelpItem> rows, std::vector<std::string> keys);
  void HandleEvent(kivEvent& event) override;
  // Whether changing the option of the row restarts the game in progress;
  // never in the base.
  virtual bool OptionRestartsGame(int row);

 private:
  std::vector<std::string> m_aKeys;
  std::vector<SettingsHelpItem> m_aItems;
  const SettingsHelpItem* m_pItems;
  int m_nCount;
};
