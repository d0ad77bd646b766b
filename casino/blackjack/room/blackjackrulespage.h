// The blackjack page of the settings dialog: the rules preset, the deck
// count, doubling, surrender and splitting in drop lists, eight check boxes
// and the reshuffle slider, with a help text that explains the control
// under the pointer. Choosing a preset sets the lists and the first four
// boxes; changing one of those afterwards shows "Custom". In a tournament
// the rules of play are the tournament's and only the four display options
// (dealer voice, hand totals, card count, continue) can be changed.
//
// The page knows nothing of the table: the room builds it from the user's
// rules and reads it back into them.
#pragma once

#include "kivlib/kivtext.h"

class kivDialogBox;
class kivEvent;
struct BlackjackRules;

namespace blackjackpage {

// Control ids in the settings dialog.
enum : int {
  LIST_PRESET = 50,
  LIST_DECKS = 51,
  LIST_DOUBLE = 52,
  LIST_SURRENDER = 53,
  LIST_SPLITTING = 54,
  BOX_DOUBLE_AFTER_SPLIT = 55,
  BOX_RESPLIT_ACES = 56,
  BOX_INSURANCE = 57,
  BOX_HIT_SOFT_17 = 58,
  BOX_DEALER_VOICE = 59,
  BOX_HAND_TOTALS = 60,
  BOX_CARD_COUNT = 61,
  BOX_CONTINUE = 62,
  SLIDER_RESHUFFLE = 0,
  HELP_BOX = 10,
  HELP_TEXT = 50,
};
// The preset list's items: the four presets, then "Custom".
constexpr int ITEM_FIRST_PRESET = 3201013;
constexpr int ITEM_CUSTOM = 3201017;
constexpr int PRESETS = 4;

// What the page shows while a tournament is running or about to start.
struct Tournament {
  bool on = false;
  int decks = 2;
};

// Adds the page's controls to the dialog (and to its game tab when it has
// one) and sets them from the rules, each through its own handlers, so a
// stored preset shows "Custom" where the stored options leave it.
void Build(kivDialogBox& dialog, const BlackjackRules& rules, const Tournament& tournament);
// A drop list's choice: a preset sets the other lists and boxes; a change of
// another rules list shows "Custom".
void OnListEvent(kivDialogBox& dialog, int item, int control);
// A check box changed: one of the four rule boxes shows "Custom".
void OnChoice(kivDialogBox& dialog, int control);
// Reads the page into the rules: the four display options always, the rules
// of play unless a tournament is running. Answers whether the rules of play
// were read.
bool Read(kivDialogBox& dialog, BlackjackRules& rules, bool tournamentRunning);

}  // namespace blackjackpage

// The page's help: the text of the control under the pointer; a mouse move
// over no control empties it. Never claims the event.
class BlackjackSettingsHelpText : public kivText {
 public:
  void HandleEvent(kivEvent& event) override;
};
