/*
 * Builds the blackjack rules controls in a dialog, keeps the preset list in step with the single
 * options, and reads the controls back into a BlackjackRules record. Build creates the controls
 * first and then sets their values; later choices arrive through OnListEvent and OnChoice, and
 * Read collects the result. The dialog's controls hold the state in between, found again by id.
 * List positions are stored as they are, so the menus, the presets and the record must agree on
 * their order. The help text follows the pointer separately, using the same run of control ids.
 */
#include "casino/blackjack/room/blackjackrulespage.h"

#include <cstdio>
#include <iterator>

#include "casino/blackjack/blackjackstate.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivslider.h"
#include "kivlib/kivtab.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

namespace blackjackpage {
namespace {

constexpr int DROP_LIST_VIEW = 3200209;
constexpr int CHECK_VIEW = 3200201;
constexpr int SLIDER_VIEW = 3200211;
constexpr int SLIDER_THUMB_VIEW = 3200212;
constexpr int LABEL_FONT = 31;
constexpr int LABEL_PRESSED_FONT = 69;
constexpr int LABEL_DISABLED_FONT = 66;
constexpr int TITLE_FONT = 72;
constexpr int HELP_FONT = 35;
constexpr int LABEL_ABOVE_LIST = 15;
// A label's line fills the space above its list, touching none.
constexpr int LABEL_HEIGHT = 15;
// The reshuffle slider under its title, its ends named under its ruler:
// 10% at the left, 80% at the right end.
constexpr int SLIDER_X = 15;
constexpr int SLIDER_TITLE_Y = 290;
constexpr int SLIDER_TITLE_HEIGHT = 20;
constexpr int SLIDER_Y = 312;
constexpr int SLIDER_WIDTH = 220;
constexpr int SLIDER_ENDS_Y = 334;
constexpr int SLIDER_END_WIDTH = 40;
constexpr int RESHUFFLE_MIN = 10;
constexpr int RESHUFFLE_MAX = 80;
// The casino's dialog frames.
constexpr int FRAME_RED = 49;
constexpr int FRAME_GREEN = 71;
constexpr int FRAME_BLUE = 22;

// The position is that of the list button, and menu names the menu that fills it. The label goes
// LABEL_ABOVE_LIST higher: for y 80 it covers 65 to 80.
struct ListRow {
  int id;
  int menu;
  int x, y;
  const char* label;
};
const ListRow kLists[] = {
    {LIST_PRESET, 3201008, 20, 80, "SID_BLACKJACK_RULES_COLON"},
    {LIST_DECKS, 3201009, 20, 125, "SID_BLACKJACK_NUMBEROFDECKS_COLON"},
    {LIST_DOUBLE, 3201010, 20, 170, "SID_BLACKJACK_DOUBLEDOWN_COLON"},
    {LIST_SURRENDER, 3201011, 20, 215, "SID_BLACKJACK_SURRENDER_COLON"},
    {LIST_SPLITTING, 3201012, 20, 260, "SID_BLACKJACK_SPLITTING_COLON"},
};

struct BoxRow {
  int id;
  int y;
  const char* label;
};
// The order must match the on array in Build, which is paired with these rows by index.
const BoxRow kBoxes[] = {
    {BOX_DOUBLE_AFTER_SPLIT, 80, "SID_BLACKJACK_CHECKBOX_DOUBLEDOWN"},
    {BOX_RESPLIT_ACES, 100, "SID_BLACKJACK_CHECKBOX_RESPLITACES"},
    {BOX_INSURANCE, 120, "SID_BLACKJACK_CHECKBOX_INSURANCE"},
    {BOX_HIT_SOFT_17, 140, "SID_BLACKJACK_CHECKBOX_DEALERHITS17"},
    {BOX_DEALER_VOICE, 160, "SID_BLACKJACK_CHECKBOX_DEALERVOICE"},
    {BOX_HAND_TOTALS, 180, "SID_BLACKJACK_CHECKBOX_SHOWHANDTOTALS"},
    {BOX_CARD_COUNT, 200, "SID_BLACKJACK_CHECKBOX_CARDCOUNT"},
    {BOX_CONTINUE, 220, "SID_BLACKJACK_CHECKBOX_CONTINUE"},
};
constexpr int BOX_X = 270;

// The presets, in list order: decks, doubling, surrender and splitting as
// list indexes, then boxes 55 to 58.
struct Preset {
  int lists[4];
  bool boxes[4];
};
// The numbers are positions in the menus of the lists. The first row reads: 3 is six decks, 4 is
// doubling on anything, 0 is late surrender, 1 is splitting three times; then double after split
// on, resplit aces off, insurance on and dealer hits soft 17 off.
const Preset kPresets[PRESETS] = {
    {{3, 4, 0, 1}, {true, false, true, false}},  // Las Vegas Strip
    {{0, 4, 1, 1}, {false, false, true, true}},  // Downtown Las Vegas
    {{3, 4, 1, 0}, {true, false, true, false}},  // Atlantic City
    {{0, 1, 1, 1}, {false, false, true, true}},  // Reno
};

// Relies on the list ids being consecutive. The preset list itself is left out, or choosing a
// preset would at once turn it into "Custom".
bool IsRulesList(int control) { return control >= LIST_DECKS && control <= LIST_SPLITTING; }
// Covers the four boxes that presets set. The display boxes after them and the reshuffle slider
// belong to no preset, so changing them leaves the preset's name standing.
bool IsRulesBox(int control) { return control >= BOX_DOUBLE_AFTER_SPLIT && control <= BOX_HIT_SOFT_17; }

// Both ends count as inside. Used to keep a damaged or outdated stored value from selecting an
// entry that does not exist.
int InRange(int value, int low, int high, int otherwise) { return value >= low && value <= high ? value : otherwise; }

// Ties a control to the tab page. A null page or one that is not a tab is ignored, and the control
// then belongs to the dialog alone.
void OnPage(kivFeature* page, kivFeature* feature) {
  if (auto* tab = dynamic_cast<kivTab*>(page); tab && feature) tab->AddPageFeature(feature);
}

void AddLabel(kivDialogBox& dialog, kivFeature* page, const char* text, int font, int x, int y, int width = 220,
              int height = LABEL_HEIGHT, int justification = JUSTIFY_LEFT | JUSTIFY_TOP) {
  OnPage(page, dialog.AddText(nullptr, -1, text, font, width, height, x, y, 2, justification, -1));
}

// The true asks for the list's handlers to be told, unlike ShowPreset. A list that is not in the
// dialog is skipped.
void SelectIndex(kivDialogBox& dialog, int list, int index) {
  if (kivDropListButton* button = dialog.GetDropListButton(list)) button->SelectIndex(index, true);
}

void SetBox(kivDialogBox& dialog, int id, bool on) {
  kivCheckBox* box = dialog.GetCheckBox(id);
  if (!box) return;
  if (on)
    box->Check();
  else
    box->Uncheck();
}

// Shows an item in the preset list without telling anyone.
void ShowPreset(kivDialogBox& dialog, int item) {
  // Telling the handlers here would come back through OnListEvent and apply the preset again, from
  // inside ApplyPreset.
  if (kivDropListButton* preset = dialog.GetDropListButton(LIST_PRESET)) preset->SelectItem(item, false);
}

// The preset must be a valid index into kPresets; OnListEvent checks this before calling. List and
// box ids are counted up from the first one, in the order of the preset's columns.
void ApplyPreset(kivDialogBox& dialog, int preset) {
  const Preset& p = kPresets[preset];
  for (int i = 0; i < 4; ++i) SelectIndex(dialog, LIST_DECKS + i, p.lists[i]);
  for (int i = 0; i < 4; ++i) SetBox(dialog, BOX_DOUBLE_AFTER_SPLIT + i, p.boxes[i]);
  // Has to come last: setting the lists above tells their handlers, which switch the preset list
  // to "Custom", and this puts the preset's name back.
  ShowPreset(dialog, ITEM_FIRST_PRESET + preset);
}

// A list's index, or the stored value when the list shows nothing.
uint8_t ListValue(kivDialogBox& dialog, int list, uint8_t stored) {
  kivDropListButton* button = dialog.GetDropListButton(list);
  const int index = button ? button->GetSelectedIndex() : -1;
  return index >= 0 ? static_cast<uint8_t>(index) : stored;
}

// A missing box keeps the stored value, while an existing one gives exactly 0 or 1.
uint8_t BoxValue(kivDialogBox& dialog, int id, uint8_t stored) {
  kivCheckBox* box = dialog.GetCheckBox(id);
  return box ? (box->IsChecked() ? 1 : 0) : stored;
}

}  // namespace

void Build(kivDialogBox& dialog, const BlackjackRules& rules, const Tournament& tournament) {
  // The page: the settings dialog's game tab.
  kivFeature* page = nullptr;
  // Another kind of dialog leaves the page null, and the controls are then added without a tab.
  if (auto* settings = dynamic_cast<SettingsDialog*>(&dialog)) page = settings->GetGameTab();
  for (const ListRow& row : kLists) {
    AddLabel(dialog, page, GetString(row.label), LABEL_FONT, row.x, row.y - LABEL_ABOVE_LIST);
    OnPage(page, dialog.AddDropListButton(nullptr, row.id, DROP_LIST_VIEW, row.x, row.y, 2, row.menu, true, "",
                                          LABEL_FONT, LABEL_PRESSED_FONT, LABEL_DISABLED_FONT, -1));
  }
  for (const BoxRow& row : kBoxes)
    OnPage(page, dialog.AddCheckBox(nullptr, row.id, CHECK_VIEW, BOX_X, row.y, 2, GetString(row.label), LABEL_FONT,
                                    LABEL_PRESSED_FONT, LABEL_DISABLED_FONT, -1, 20, 0));
  kivSlider* slider = dialog.AddSlider(nullptr, SLIDER_RESHUFFLE, SLIDER_VIEW, SLIDER_X, SLIDER_Y, 1,
                                       SLIDER_THUMB_VIEW, 0, -2, 198, 1, RESHUFFLE_MIN, RESHUFFLE_MAX);
  OnPage(page, slider);
  AddLabel(dialog, page, GetString("SID_BLACKJACK_SHUFFLE"), TITLE_FONT, SLIDER_X + 2, SLIDER_TITLE_Y, 220,
           SLIDER_TITLE_HEIGHT);
  AddLabel(dialog, page, "10%", LABEL_FONT, SLIDER_X + 7, SLIDER_ENDS_Y, SLIDER_END_WIDTH);
  // The label starts at 15 + 220 - 40 = 195 and is 40 wide, so its right-justified text ends at
  // 235, level with the end of the slider.
  AddLabel(dialog, page, "80%", LABEL_FONT, SLIDER_X + SLIDER_WIDTH - SLIDER_END_WIDTH, SLIDER_ENDS_Y, SLIDER_END_WIDTH,
           LABEL_HEIGHT, JUSTIFY_RIGHT | JUSTIFY_TOP);
  // The help's frame ends on the parchment, short of the dialog's own.
  OnPage(page, dialog.AddGroupBox(nullptr, HELP_BOX, GetString("SID_GENERIC_HELP"), TITLE_FONT, 240, 104, 258, 274, 2,
                                  FRAME_RED, FRAME_GREEN, FRAME_BLUE, FRAME_RED, FRAME_GREEN, FRAME_BLUE, false));
  // The text sits inside the help frame: it runs from 270 to 490 across and 292 to 368 down,
  // within the frame's 258 to 498 and 274 to 378.
  OnPage(page, dialog.AddText(new BlackjackSettingsHelpText, HELP_TEXT, "", HELP_FONT, 220, 76, 270, 292, 3,
                              JUSTIFY_LEFT | JUSTIFY_TOP, -1));

  // The values, each through its control's handlers: the preset first, so
  // that a stored option that differs from it shows "Custom". In a
  // tournament the rules of play are the tournament's.
  const bool t = tournament.on;
  // PRESETS is a valid position here, one past the last preset: the "Custom" entry. A tournament
  // shows that one, since its rules are set one by one below.
  SelectIndex(dialog, LIST_PRESET, t ? PRESETS : InRange(rules.preset, 0, PRESETS, 0));
  // The tournament holds a number of decks, the record a list position. One deck becomes position
  // 0 and two become 1, and another number counts as two; a stored position outside 0 to 3 falls
  // back to 2, four decks.
  SelectIndex(dialog, LIST_DECKS, t ? InRange(tournament.decks, 1, 2, 2) - 1 : InRange(rules.decks, 0, 3, 2));
  SelectIndex(dialog, LIST_DOUBLE, t ? 4 : InRange(rules.doubleRule, 0, 4, 4));
  // The list has "late" at 0 and "never" at 1, which is why the field is a negative; a stored
  // value other than 0 shows as "never".
  SelectIndex(dialog, LIST_SURRENDER, !t && rules.noSurrender == 0 ? 0 : 1);
  SelectIndex(dialog, LIST_SPLITTING, t ? 1 : InRange(rules.splitting, 0, 2, 1));
  // One entry for each row of kBoxes. A tournament fixes the first four, with the dealer standing
  // on soft 17, while the four display options remain the user's own.
  const bool on[] = {t || rules.doubleAfterSplit != 0, t || rules.resplitAces != 0, t || rules.insurance != 0,
                     !t && rules.hitSoft17 != 0,       rules.dealerVoice != 0,      rules.showTotals != 0,
                     rules.showCount != 0,             rules.continueOn != 0};
  for (size_t i = 0; i < std::size(kBoxes); ++i)
    if (on[i]) SetBox(dialog, kBoxes[i].id, true);
  if (slider) slider->SetValue(InRange(rules.reshuffle, RESHUFFLE_MIN, RESHUFFLE_MAX, RESHUFFLE_MAX), true);
  // From here on the controls for the rules of play are locked, the preset list included. The four
  // display boxes stay usable, matching what Read takes during a tournament.
  if (!t) return;
  for (const ListRow& row : kLists)
    if (kivDropListButton* list = dialog.GetDropListButton(row.id)) list->Disable();
  for (int id = BOX_DOUBLE_AFTER_SPLIT; id <= BOX_HIT_SOFT_17; ++id)
    if (kivCheckBox* box = dialog.GetCheckBox(id)) box->Disable();
  if (slider) slider->Disable();
}

// Choosing "Custom" by hand changes nothing else: the other lists and boxes keep what they show,
// as a starting point for the user's own rules.
void OnListEvent(kivDialogBox& dialog, int item, int control) {
  if (control == LIST_PRESET) {
    if (item >= ITEM_FIRST_PRESET && item < ITEM_FIRST_PRESET + PRESETS) ApplyPreset(dialog, item - ITEM_FIRST_PRESET);
  } else if (IsRulesList(control)) {
    ShowPreset(dialog, ITEM_CUSTOM);
  }
}

void OnChoice(kivDialogBox& dialog, int control) {
  if (IsRulesBox(control)) ShowPreset(dialog, ITEM_CUSTOM);
}

// Returns whether the rules of play were read. The record must hold the stored rules on entry,
// because fields without a usable control keep their value.
bool Read(kivDialogBox& dialog, BlackjackRules& rules, bool tournamentRunning) {
  rules.dealerVoice = BoxValue(dialog, BOX_DEALER_VOICE, rules.dealerVoice);
  rules.showTotals = BoxValue(dialog, BOX_HAND_TOTALS, rules.showTotals);
  rules.showCount = BoxValue(dialog, BOX_CARD_COUNT, rules.showCount);
  rules.continueOn = BoxValue(dialog, BOX_CONTINUE, rules.continueOn);
  // During a tournament the lists show the tournament's rules, and reading them would replace the
  // user's own.
  if (tournamentRunning) return false;
  rules.preset = ListValue(dialog, LIST_PRESET, rules.preset);
  rules.decks = ListValue(dialog, LIST_DECKS, rules.decks);
  rules.doubleRule = ListValue(dialog, LIST_DOUBLE, rules.doubleRule);
  rules.noSurrender = ListValue(dialog, LIST_SURRENDER, rules.noSurrender);
  rules.splitting = ListValue(dialog, LIST_SPLITTING, rules.splitting);
  rules.doubleAfterSplit = BoxValue(dialog, BOX_DOUBLE_AFTER_SPLIT, rules.doubleAfterSplit);
  rules.resplitAces = BoxValue(dialog, BOX_RESPLIT_ACES, rules.resplitAces);
  rules.insurance = BoxValue(dialog, BOX_INSURANCE, rules.insurance);
  rules.hitSoft17 = BoxValue(dialog, BOX_HIT_SOFT_17, rules.hitSoft17);
  // A value outside 10 to 80 is dropped in favour of the stored one, so the narrowing to a byte
  // cannot lose anything from the slider.
  if (kivSlider* slider = dialog.GetSlider(SLIDER_RESHUFFLE))
    rules.reshuffle = static_cast<uint8_t>(InRange(slider->GetValue(), RESHUFFLE_MIN, RESHUFFLE_MAX, rules.reshuffle));
  return true;
}

}  // namespace blackjackpage

// Works on the open settings dialog through the global pointer and does nothing without one. The
// first control that contains the event decides the text.
void BlackjackSettingsHelpText::HandleEvent(kivEvent& event) {
  using namespace blackjackpage;
  SettingsDialog* dialog = g_poSettingsDialog;
  if (!dialog) return;
  // Lists 50 to 54, boxes 55 to 62, the slider: rollover texts 1 to 14.
  for (int control = LIST_PRESET; control <= BOX_CONTINUE + 1; ++control) {
    kivFeature* feature = nullptr;
    if (control <= LIST_SPLITTING)
      feature = dialog->GetDropListButton(control);
    else if (control <= BOX_CONTINUE)
      feature = dialog->GetCheckBox(control);
    else
      feature = dialog->GetSlider(SLIDER_RESHUFFLE);
    if (!feature || !feature->ContainsEvent(event)) continue;
    char key[40];
    // Box 57, insurance, gives 57 - 50 + 1 = 8. A new control in the middle of the run would shift
    // the numbers of the texts after it.
    std::snprintf(key, sizeof key, "SID_BLACKJACK_ROLLOVER%d", control - LIST_PRESET + 1);
    SetText(GetString(key));
    return;
  }
  // Reached when no control contains the event. Other kinds of event leave the text standing, so
  // it goes blank just when the pointer moves away.
  if (event.m_nType == EVT_MOUSE_MOVE) SetText("");
}
