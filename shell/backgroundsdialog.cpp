/*
 * Builds the dialog that picks the table background and carries the pick into the user's settings.
 * Init lays the parts out from a ChooserLayout, fills the list with one row per background plus a
 * random row, and then selects the row matching the stored setting. From then on the list
 * selection is the only state: ListChanged reads it to update the preview and name, and
 * ApplyChoice reads it to set, save and show the background. Rows carry background ids, so nothing
 * depends on their position after sorting.
 */
#include "shell/backgroundsdialog.h"

#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/dialogparts.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

using namespace dialogparts;

// The card games' dialog shares its picture with the save and restore
// dialog: the list on the left, the framed preview on the right (213 by 160
// pixels inside the frame, the 120 by 90 thumbnails in its middle), the
// buttons along the bottom.
const ChooserLayout& BackgroundsDialog::CardGamesLayout() {
  // A list view of 0 in this layout makes Init use the shell's shared list instead of a rows list
  // with its own picture.
  static const ChooserLayout layout = {3100245, 572, 304, {10, 3, 552, 26}, JUSTIFY_CENTER | JUSTIFY_VCENTER,
                                       284, 262, {3, 252, 566, 0}, 0, 20, 44, 6, 27, 46, 380, 97, 330, 58,
                                       {334, 228, 213, 18}, {20, 184, 232, 64}, 0, 0};
  return layout;
}

// ---------------------------------------------------------------------------
void BackgroundsDialogHelpGroupBox::HandleEvent(kivEvent& event) {
  // The base class handles the event first; the rollover result of the open dialog then decides
  // what UpdateHelpBox does with the box.
  HelpGroupBox::HandleEvent(event);
  if (g_poBackgroundsDialog) UpdateHelpBox(this, event, g_poBackgroundsDialog->UpdateRolloverHelp(event));
}

// ---------------------------------------------------------------------------
BackgroundsDialog::BackgroundsDialog() {}
BackgroundsDialog::~BackgroundsDialog() = default;

void BackgroundsDialog::Init() {
  Shell* shell = GetShell();
  // The shell may supply a product's own places. Without a shell the card games' layout stands in,
  // so the parts are still created and the later steps find them.
  const ChooserLayout& at = shell ? shell->GetBackgroundsLayout() : CardGamesLayout();
  SetPanel(this, at.view, at.width, at.height);
  AddText(nullptr, 0, GetString("SID_SHELL_BACKGROUNDS"), TITLE_FONT, at.title.width, at.title.height, at.title.x,
          at.title.y, 1, at.titleJustify, -1);
  AddOkCancelApply(this, at.buttonX, at.buttonY, 2);
  AddSeparator(this, at.separator.x, at.separator.y, at.separator.width, false);
  kivListBox* list = at.listView ? AddRowsList(this, nullptr, ID_LIST, at.listView, at.listX, at.listY, at.listRows, 2)
                                 : AddShellList(this, nullptr, ID_LIST, at.listX, at.listY, 2);
  AddText(nullptr, -1, GetString("SID_SHELL_BACKGROUNDS_COLON"), HEADING_FONT, 200, 20, at.labelX, at.labelY, 8,
          JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  // Shown for a disabled row, that is, a background FillList found to be unavailable.
  list->SetDisabledItemMessage(GetString("SID_SHELL_REWARDS_BACKGROUNDS_UNAVAILABLE"),
                               GetString("SID_SHELL_REWARDS_WARNING"));
  // The preview starts with the first background in the shell's order, or with picture 0 when
  // there is no shell or no background.
  const int32_t first = shell && shell->GetNumBackgrounds() > 0 ? shell->GetBackgroundThumbnail(shell->GetBackgroundId(0)) : 0;
  AddView(nullptr, ID_PREVIEW, first, at.previewX, at.previewY, 2, 0, 255, false);
  AddView(nullptr, ID_FRAME, ProductView(FRAME_VIEW), at.frameX, at.frameY, 1, 0, 255, false);
  AddText(nullptr, ID_NAME, "", BODY_FONT, at.name.width, at.name.height, at.name.x, at.name.y, 2,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poHelpBox = new BackgroundsDialogHelpGroupBox;
  CreateHelpBox(this, m_poHelpBox, at.help.x, at.help.y, at.help.width, at.help.height, at.helpTextWidth,
                at.helpTextHeight);
  // The rows must exist before SelectCurrent can search them, and both need the list added above.
  FillList();
  SelectCurrent();
}

void BackgroundsDialog::FillList() {
  Shell* shell = GetShell();
  kivListBox* list = GetListBox(ID_LIST);
  if (!shell || !list) return;
  for (int i = 0; i < shell->GetNumBackgrounds(); ++i) {
    const int32_t id = shell->GetBackgroundId(i);
    // The id is stored in the row itself because sorting breaks the link between a row's position
    // and the shell's index.
    kivListBoxItem* row = list->AddItem(new BackgroundsListText(id), shell->GetBackgroundName(id), -1, id);
    // Availability is asked by the shell's index i, not by id, so it has to be settled here,
    // before the sort.
    row->SetEnabled(shell->IsBackgroundAvailable(i));
  }
  // Sorting comes before the random row is added, which keeps that row at the end whatever its
  // translated name is.
  list->SortItems();
  list->AddItem(new BackgroundsListText(RANDOM), GetString("SID_SHELL_RANDOM"), -1, RANDOM);
}

void BackgroundsDialog::SelectCurrent() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  kivListBox* list = GetListBox(ID_LIST);
  if (!user || !list) return;
  // This may be RANDOM (-1), which finds the random row like any other id. If no row carries the
  // id, the selection is left as it is.
  const int32_t current = user->GetSettings().m_nBackground;
  for (int i = 0; i < list->GetNumItems(); ++i) {
    auto* row = dynamic_cast<BackgroundsListText*>(list->GetItem(i));
    if (row && row->GetBackgroundId() == current) {
      list->Select(i, true);
      return;
    }
  }
}

int32_t BackgroundsDialog::GetSelectedBackground() {
  kivListBox* list = GetListBox(ID_LIST);
  // With no list or no selected row this ends in 0, which ApplyChoice takes as nothing to apply;
  // RANDOM is -1 and so stays distinct from it.
  auto* row = list ? dynamic_cast<BackgroundsListText*>(list->GetSelectedItem()) : nullptr;
  return row ? row->GetBackgroundId() : 0;
}

void BackgroundsDialog::ListChanged(int id) {
  kivListBox* list = GetListBox(ID_LIST);
  if (id != ID_LIST || !list) return;
  auto* row = dynamic_cast<BackgroundsListText*>(list->GetSelectedItem());
  Shell* shell = GetShell();
  if (!row || !shell) return;
  // The random row has no thumbnail in the shell's table, so its id must not be passed to
  // GetBackgroundThumbnail; a fixed picture is used instead.
  const int32_t background = row->GetBackgroundId();
  if (kivView* preview = GetView(ID_PREVIEW))
    preview->SetView(background == RANDOM ? RANDOM_THUMBNAIL : shell->GetBackgroundThumbnail(background));
  SetText(ID_NAME, row->GetText());
}

void BackgroundsDialog::ApplyChoice(bool applyButton) {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  const int32_t chosen = GetSelectedBackground();
  if (!user || chosen == 0) return;
  // Read before SetBackground, so that the comparison below is with the setting as it was when the
  // button was pressed.
  const int32_t before = user->GetSettings().m_nBackground;
  shell->SetBackground(chosen);
  shell->SaveUser();
  Room* room = GetCurrentRoom();
  // With random already set, before and chosen are both -1 and look unchanged. Apply still redraws
  // then, if the shell reapplies random backgrounds, so each press can bring a new one; OK with
  // the same choice leaves the room alone.
  const bool redraw = applyButton && chosen == RANDOM && shell->ReappliesRandomBackground();
  if (room && (chosen != before || redraw)) room->ApplyBackground();
}


bool BackgroundsDialog::UpdateRolloverHelp(kivEvent& event) {
  Shell* shell = GetShell();
  const bool collection = shell && shell->ProductHasBackgroundCollection();
  // Buttons and lists are looked up separately, so ID_OK and ID_LIST can both be 0.
  return ShowRollover(m_poHelpBox, event,
                      {{GetButton(ID_OK), "SID_SHELL_BACKGROUNDS_ROLLOVER1"},
                       {GetButton(ID_CANCEL), "SID_SHELL_BACKGROUNDS_ROLLOVER2"},
                       {GetButton(ID_APPLY), "SID_SHELL_BACKGROUNDS_ROLLOVER3"},
                       {GetListBox(ID_LIST), collection ? "SID_SHELL_BACKGROUNDS_ROLLOVER4_COLLECTION"
                                                        : "SID_SHELL_BACKGROUNDS_ROLLOVER4_STANDALONE"}});
}

void BackgroundsDialog::Close() {
  // The room is asked to close the dialog; without a current room nothing happens here.
  if (Room* room = GetCurrentRoom()) room->CloseBackgroundsDialog();
}
