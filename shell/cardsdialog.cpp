/*
 * Lets the player choose a card back and a card front, each from a list with a preview beside it.
 * Init decides which halves exist and keeps that in m_bBacks and m_bFronts; the getters,
 * ListChanged and ApplyChoice test these flags, so a half that was not built is never read or
 * applied. A selection changes only the preview, and ApplyChoice hands the choices to the shell,
 * saves the user and refreshes the room. Backs are known by picture id and fronts by index, which
 * is why their "nothing selected" values differ.
 */
#include "shell/cardsdialog.h"

#include <algorithm>

#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/dialogparts.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

using namespace dialogparts;

namespace {

// Shared by the card games' backs list and the fronts list, so that the two line up at the left
// edge.
constexpr int LIST_X = 16;
constexpr int FRONTS_Y = 196;
constexpr int FRONT_PREVIEW_X = 340;
// Used for both previews: the card games' back preview stands at x 260 and the front preview 80
// pixels to its right, at the same height.
constexpr int PREVIEW_Y = 110;
// The label ids start at 1 because text 0 is the dialog's title; the rollover help looks up all
// three.
constexpr int ID_BACKS_LABEL = 1;
constexpr int ID_FRONTS_LABEL = 2;

}  // namespace

// The card games' backs list on the left above the fronts list, the
// previews side by side from (260, 110).
const ChooserLayout& CardsDialog::CardGamesLayout() {
  // The list view of 0 selects the shell's list in AddChooserList, and the two zeros after
  // PREVIEW_Y with the empty rectangle fill places this dialog does not use.
  static const ChooserLayout layout = {3100246, 440, 392, {10, 3, 420, 26}, JUSTIFY_CENTER | JUSTIFY_VCENTER,
                                       164, 349, {3, 338, 434, 0}, 0, LIST_X, 44, 6, LIST_X + 7, 46, 260, PREVIEW_Y,
                                       0, 0, {0, 0, 0, 0}, {256, 236, 172, 96}, 0, 0};
  return layout;
}

// ---------------------------------------------------------------------------
void CardsDialogHelpGroupBox::HandleEvent(kivEvent& event) {
  // The box handles the event itself before the open dialog looks for a control under it.
  HelpGroupBox::HandleEvent(event);
  if (g_poCardsDialog) UpdateHelpBox(this, event, g_poCardsDialog->UpdateRolloverHelp(event));
}

// ---------------------------------------------------------------------------
CardsDialog::CardsDialog() {}
CardsDialog::~CardsDialog() = default;

void CardsDialog::Init() {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  // A shell may bring its product's own layout. Only the backs half follows it; AddFronts uses
  // fixed places.
  const ChooserLayout& at = shell ? shell->GetCardsLayout() : CardGamesLayout();
  SetPanel(this, at.view, at.width, at.height);
  AddText(nullptr, 0, "Cards", TITLE_FONT, at.title.width, at.title.height, at.title.x, at.title.y, 1,
          at.titleJustify, -1);
  AddOkCancelApply(this, at.buttonX, at.buttonY, 2);
  AddSeparator(this, at.separator.x, at.separator.y, at.separator.width, false);
  // A nonzero override means the room dictates the back, so the backs list is left out. Without a
  // room there is nothing to dictate it, and the list is shown.
  m_bBacks = !room || room->GetCardBackOverride() == 0;
  // This is false without a shell, and AddFronts relies on that: it uses the shell without testing
  // it.
  m_bFronts = shell && shell->AllowsCardBackChoice();
  if (m_bBacks) AddBacks(at);
  if (m_bFronts) AddFronts();
  m_poHelpBox = new CardsDialogHelpGroupBox;
  CreateHelpBox(this, m_poHelpBox, at.help.x, at.help.y, at.help.width, at.help.height, at.helpTextWidth,
                at.helpTextHeight);
  // The lists are filled by now. Each half is selected only if it was built.
  if (m_bBacks) SelectCurrentBack();
  if (m_bFronts) SelectCurrentFront();
}

// A list of the given rows by name, its label in the list's header band and
// its warning for a row not bought; a list view of 0 is the shell's six-row
// list.
static kivListBox* AddChooserList(kivDialogBox* dialog, int id, int32_t listView, int x, int y, int rows,
                                  int labelId, const char* labelSid, int labelX, int labelY, const char* warningSid) {
  // Both kinds of list get the same id and place, but the row count applies only to a list with
  // its own view.
  kivListBox* list = listView ? AddRowsList(dialog, nullptr, id, listView, x, y, rows, 2)
                              : AddShellList(dialog, nullptr, id, x, y, 2);
  dialog->AddText(nullptr, labelId, GetString(labelSid), HEADING_FONT, 200, 20, labelX, labelY, 8,
                  JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  list->SetDisabledItemMessage(GetString(warningSid), GetString("SID_SHELL_REWARDS_WARNING"));
  return list;
}

void CardsDialog::AddBacks(const ChooserLayout& at) {
  Shell* shell = GetShell();
  kivListBox* list = AddChooserList(this, ID_BACKS, at.listView, at.listX, at.listY, at.listRows, ID_BACKS_LABEL,
                                    "SID_SHELL_CARDBACKS_COLON", at.labelX, at.labelY,
                                    "SID_SHELL_REWARDS_CARDBACKS_UNAVAILABLE");
  // The preview is added before the shell is tested, so it exists even when the list stays empty;
  // picture 0 is used then.
  AddView(nullptr, ID_BACK_PREVIEW, shell ? shell->GetCardBack() : 0, at.previewX, at.previewY, 2, 0, 255, false);
  if (!shell) return;
  for (int i = 0; i < shell->GetNumCardBacks(); ++i) {
    // The id goes into the row and the availability is asked by index i. After the sort below, the
    // row's position no longer equals i.
    const int32_t id = shell->GetCardBackId(i);
    list->AddItem(new CardBacksListText(id), shell->GetCardBackName(id), -1, id)
        ->SetEnabled(shell->IsCardBackAvailable(i));
  }
  list->SortItems();
}

void CardsDialog::AddFronts() {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  AddView(nullptr, ID_FRONT_PREVIEW, 0, FRONT_PREVIEW_X, PREVIEW_Y, 2, 0, 255, false);
  // Until a front is selected, the preview shows the room's present card back, or picture 0
  // without a room.
  ShowFront(room ? room->GetCardBack() : 0);
  kivListBox* list = AddChooserList(this, ID_FRONTS, 0, LIST_X, FRONTS_Y, 6, ID_FRONTS_LABEL,
                                    "SID_SHELL_CARDFRONTS_COLON", LIST_X + 7, FRONTS_Y + 2,
                                    "SID_SHELL_REWARDS_CARDFRONTS_UNAVAILABLE");
  // The row keeps the shell's index i, not its position, so GetSelectedFront still returns a valid
  // front index after the rows are sorted by name.
  for (int i = 0; i < shell->GetNumCardFronts(); ++i)
    list->AddItem(new CardFrontsListText(i), shell->GetCardFrontName(i), -1, i)
        ->SetEnabled(shell->IsCardFrontAvailable(i));
  list->SortItems();
}

void CardsDialog::ShowFront(int32_t picture) {
  kivView* preview = GetView(ID_FRONT_PREVIEW);
  Shell* shell = GetShell();
  if (!preview || !shell) return;
  // The picture must be set before the cel, because GetLastCel depends on the picture shown.
  preview->SetView(picture);
  // For a picture deck the cel is the last one, capped at 51: a last cel of 60 gives 51 and one of
  // 40 gives 40. Other pictures show cel 0.
  preview->SetCel(shell->IsPictureCardBack(picture) ? std::min(preview->GetLastCel(), LAST_PREVIEW_CEL) : 0);
}

// ---------------------------------------------------------------------------
// The rows.

template <class Row, class Value>
static void SelectRowWith(kivListBox* list, Value value, Value (Row::*get)() const) {
  // A missing list ends the loop at once. Rows of another type are passed over by the cast, and
  // when no row has the value the selection is not touched.
  for (int i = 0; list && i < list->GetNumItems(); ++i) {
    auto* row = dynamic_cast<Row*>(list->GetItem(i));
    if (row && (row->*get)() == value) {
      list->Select(i, true);
      return;
    }
  }
}

void CardsDialog::SelectCurrentBack() {
  // The search is by picture id, since sorting has moved the rows.
  if (Shell* shell = GetShell())
    SelectRowWith<CardBacksListText, int32_t>(GetListBox(ID_BACKS), shell->GetCardBack(),
                                              &CardBacksListText::GetCardBackId);
}

void CardsDialog::SelectCurrentFront() {
  // The value sought is the front's index in the shell's table, which need not be the row's
  // position.
  if (Shell* shell = GetShell())
    SelectRowWith<CardFrontsListText, int32_t>(GetListBox(ID_FRONTS), shell->GetCardFront(),
                                               &CardFrontsListText::GetCardFront);
}

int32_t CardsDialog::GetSelectedBack() {
  // Without the backs half this gives 0, the same as no selection, and callers skip both cases
  // with one test.
  kivListBox* list = m_bBacks ? GetListBox(ID_BACKS) : nullptr;
  auto* row = list ? dynamic_cast<CardBacksListText*>(list->GetSelectedItem()) : nullptr;
  return row ? row->GetCardBackId() : 0;
}

int CardsDialog::GetSelectedFront() {
  // Index 0 is a real front, so "none" has to be -1 here and callers test for >= 0.
  kivListBox* list = m_bFronts ? GetListBox(ID_FRONTS) : nullptr;
  auto* row = list ? dynamic_cast<CardFrontsListText*>(list->GetSelectedItem()) : nullptr;
  return row ? row->GetCardFront() : -1;
}

void CardsDialog::ListChanged(int id) {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  if (!shell) return;
  if (id == ID_BACKS && m_bBacks) {
    // With no back selected the preview keeps its picture instead of being set to 0.
    if (kivView* preview = GetView(ID_BACK_PREVIEW); preview && GetSelectedBack()) preview->SetView(GetSelectedBack());
  } else if (id == ID_FRONTS && m_bFronts && GetSelectedFront() >= 0) {
    // A front is stored as an offset from the room's default back: with a base of 1000 and an
    // offset of 3 the preview shows picture 1003. Without a room the base is 0.
    const int32_t base = room ? room->GetDefaultCardBack() : 0;
    ShowFront(base + shell->GetCardFrontOffset(GetSelectedFront()));
  }
}

// ---------------------------------------------------------------------------
void CardsDialog::ApplyChoice(bool) {
  Shell* shell = GetShell();
  if (!shell) return;
  // The unnamed parameter shows that OK and Apply do the same work here. A half without a
  // selection leaves the shell's present choice alone.
  if (m_bBacks && GetSelectedBack()) shell->SetCardBack(GetSelectedBack());
  if (m_bFronts && GetSelectedFront() >= 0) shell->SetCardFront(GetSelectedFront());
  // Saved once, after both choices are in. The refresh follows even if neither choice changed.
  shell->SaveUser();
  if (Room* room = GetCurrentRoom()) room->Refresh();
}


bool CardsDialog::UpdateRolloverHelp(kivEvent& event) {
  Shell* shell = GetShell();
  const bool collection = shell && shell->ProductHasBackgroundCollection();
  // Buttons, texts, lists and views are each looked up by their own kind, so the number 0 can
  // stand for OK, the title, the backs list and the back preview at once.
  return ShowRollover(m_poHelpBox, event,
                      {{GetButton(ID_OK), "SID_SHELL_CARDBACKS_ROLLOVER1"},
                       {GetButton(ID_CANCEL), "SID_SHELL_CARDBACKS_ROLLOVER2"},
                       {GetButton(ID_APPLY), "SID_SHELL_CARDBACKS_ROLLOVER3"},
                       {GetText(ID_BACKS_LABEL), "SID_SHELL_CARDBACKS_ROLLOVER8"},
                       {GetText(ID_FRONTS_LABEL), "SID_SHELL_CARDBACKS_ROLLOVER9"},
                       {GetListBox(ID_BACKS), collection ? "SID_SHELL_CARDBACKS_ROLLOVER4_COLLECTION"
                                                         : "SID_SHELL_CARDBACKS_ROLLOVER4_STANDALONE"},
                       {GetView(ID_BACK_PREVIEW), "SID_SHELL_CARDBACKS_ROLLOVER5"},
                       {GetListBox(ID_FRONTS), "SID_SHELL_CARDBACKS_ROLLOVER6"},
                       {GetView(ID_FRONT_PREVIEW), "SID_SHELL_CARDBACKS_ROLLOVER7"},
                       {GetText(0), "SID_SHELL_CARDBACKS_ROLLOVER10"}});
}

void CardsDialog::Close() {
  // Closing is left to the current room; without one nothing happens here.
  if (Room* room = GetCurrentRoom()) room->CloseCardsDialog();
}
