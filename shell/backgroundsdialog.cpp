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

namespace {

// The dialog shares its picture with the save and restore dialog: the list
// on the left, the framed preview on the right, the buttons along the
// bottom.
constexpr int DIALOG_VIEW = 3100245;
constexpr int DIALOG_WIDTH = 572;
constexpr int DIALOG_HEIGHT = 304;
constexpr int FRAME_VIEW = 3300244;
constexpr int LIST_X = 20;
constexpr int LIST_Y = 44;
// Inside the frame: 213 by 160 pixels from (334, 62); the thumbnails are
// 120 by 90, in its middle.
constexpr int FRAME_X = 330;
constexpr int FRAME_Y = 58;
constexpr int PREVIEW_X = 380;
constexpr int PREVIEW_Y = 97;
constexpr int BUTTON_X = 284;
constexpr int BUTTON_Y = 262;

}  // namespace

// ---------------------------------------------------------------------------
void BackgroundsDialogHelpGroupBox::HandleEvent(kivEvent& event) {
  HelpGroupBox::HandleEvent(event);
  if (g_poBackgroundsDialog) UpdateHelpBox(this, event, g_poBackgroundsDialog->UpdateRolloverHelp(event));
}

// ---------------------------------------------------------------------------
BackgroundsDialog::BackgroundsDialog() {}
BackgroundsDialog::~BackgroundsDialog() = default;

void BackgroundsDialog::Init() {
  SetPanel(this, DIALOG_VIEW, DIALOG_WIDTH, DIALOG_HEIGHT);
  Shell* shell = GetShell();
  AddText(nullptr, 0, GetString("SID_SHELL_BACKGROUNDS"), TITLE_FONT, DIALOG_WIDTH - 20, 26, 10, 3, 1,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddOkCancelApply(this, BUTTON_X, BUTTON_Y, 2);
  AddSeparator(this, 3, BUTTON_Y - 10, DIALOG_WIDTH - 6, false);
  kivListBox* list = AddShellList(this, nullptr, ID_LIST, LIST_X, LIST_Y, 2);
  AddText(nullptr, -1, GetString("SID_SHELL_BACKGROUNDS_COLON"), HEADING_FONT, 200, 20, LIST_X + 7, LIST_Y + 2, 8,
          JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  list->SetDisabledItemMessage(GetString("SID_SHELL_REWARDS_BACKGROUNDS_UNAVAILABLE"),
                               GetString("SID_SHELL_REWARDS_WARNING"));
  const int32_t first = shell && shell->GetNumBackgrounds() > 0 ? shell->GetBackgroundThumbnail(shell->GetBackgroundId(0)) : 0;
  AddView(nullptr, ID_PREVIEW, first, PREVIEW_X, PREVIEW_Y, 2, 0, 255, false);
  AddView(nullptr, ID_FRAME, FRAME_VIEW, FRAME_X, FRAME_Y, 1, 0, 255, false);
  AddText(nullptr, ID_NAME, "", BODY_FONT, 213, 18, FRAME_X + 4, FRAME_Y + 170, 2, JUSTIFY_CENTER | JUSTIFY_VCENTER,
          -1);
  m_poHelpBox = new BackgroundsDialogHelpGroupBox;
  CreateHelpBox(this, m_poHelpBox, LIST_X, LIST_Y + 140, 232, 64);
  FillList();
  SelectCurrent();
}

void BackgroundsDialog::FillList() {
  Shell* shell = GetShell();
  kivListBox* list = GetListBox(ID_LIST);
  if (!shell || !list) return;
  for (int i = 0; i < shell->GetNumBackgrounds(); ++i) {
    const int32_t id = shell->GetBackgroundId(i);
    kivListBoxItem* row = list->AddItem(new BackgroundsListText(id), shell->GetBackgroundName(id), -1, id);
    row->SetEnabled(shell->IsBackgroundAvailable(i));
  }
  list->SortItems();
  list->AddItem(new BackgroundsListText(RANDOM), GetString("SID_SHELL_RANDOM"), -1, RANDOM);
}

void BackgroundsDialog::SelectCurrent() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  kivListBox* list = GetListBox(ID_LIST);
  if (!user || !list) return;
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
  auto* row = list ? dynamic_cast<BackgroundsListText*>(list->GetSelectedItem()) : nullptr;
  return row ? row->GetBackgroundId() : 0;
}

void BackgroundsDialog::ListChanged(int id) {
  kivListBox* list = GetListBox(ID_LIST);
  if (id != ID_LIST || !list) return;
  auto* row = dynamic_cast<BackgroundsListText*>(list->GetSelectedItem());
  Shell* shell = GetShell();
  if (!row || !shell) return;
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
  const int32_t before = user->GetSettings().m_nBackground;
  shell->SetBackground(chosen);
  shell->SaveUser();
  Room* room = GetCurrentRoom();
  const bool redraw = applyButton && chosen == RANDOM && shell->ReappliesRandomBackground();
  if (room && (chosen != before || redraw)) room->ApplyBackground();
}


bool BackgroundsDialog::UpdateRolloverHelp(kivEvent& event) {
  Shell* shell = GetShell();
  const bool collection = shell && shell->ProductHasBackgroundCollection();
  return ShowRollover(m_poHelpBox, event,
                      {{GetButton(ID_OK), "SID_SHELL_BACKGROUNDS_ROLLOVER1"},
                       {GetButton(ID_CANCEL), "SID_SHELL_BACKGROUNDS_ROLLOVER2"},
                       {GetButton(ID_APPLY), "SID_SHELL_BACKGROUNDS_ROLLOVER3"},
                       {GetListBox(ID_LIST), collection ? "SID_SHELL_BACKGROUNDS_ROLLOVER4_COLLECTION"
                                                        : "SID_SHELL_BACKGROUNDS_ROLLOVER4_STANDALONE"}});
}

void BackgroundsDialog::Close() {
  if (Room* room = GetCurrentRoom()) room->CloseBackgroundsDialog();
}
