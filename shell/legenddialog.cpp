/*
 * Shows the legend pages of the current game one at a time. FillForGame copies the page views from
 * the current room's interface, creates the controls the first time it finds a page, and ends in
 * ShowPage(0). The arrow buttons come back through ButtonClicked, which asks ShowPage for the page
 * before or after the one held in m_nPage.
 */
#include "shell/legenddialog.h"

#include "kivlib/kivbutton.h"
#include "kivlib/kivview.h"
#include "shell/dialogparts.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/shell.h"
#include "shell/util.h"

using namespace dialogparts;

namespace {

constexpr int PREVIOUS_VIEW = 3300259;
constexpr int NEXT_VIEW = 3300260;
constexpr int BUTTON_Y = 567;
// The panel where a page's picture is missing.
constexpr int PANEL_WIDTH = 400;
constexpr int PANEL_HEIGHT = 600;

}  // namespace

LegendDialog::LegendDialog() : kivDialogBox(true, nullptr) {}
LegendDialog::~LegendDialog() = default;

bool LegendDialog::FillForGame() {
  Shell* shell = GetShell();
  RoomInterface* descriptor = shell ? shell->GetCurrentRoomInterface() : nullptr;
  m_aPages.clear();
  // The copy stops at the first view of 0 or after MAX_PAGES entries, whichever comes first.
  if (const LegendEntry* pages = descriptor ? descriptor->GetLegend() : nullptr)
    for (int i = 0; i < MAX_PAGES && pages[i].view != 0; ++i) m_aPages.push_back(pages[i].view);
  if (m_aPages.empty()) return false;
  // The controls are made once. A later call replaces only the page list, the arrows' visibility
  // and the shown page.
  if (!m_bBuilt) {
    m_bBuilt = true;
    SetPanel(this, m_aPages[0], PANEL_WIDTH, PANEL_HEIGHT);
    AddView(nullptr, ID_PAGE, m_aPages[0], 0, 0, 1, 0, 255, false);
    AddButton(nullptr, ID_DONE, ProductView(OK_VIEW), 308, BUTTON_Y, 2, GetString("SID_SHELL_DONE"), BUTTON_FONT,
              BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
    AddButton(nullptr, ID_PREVIOUS, ProductView(PREVIOUS_VIEW), 47, BUTTON_Y, 2, "", BUTTON_FONT, BUTTON_PRESSED_FONT,
              BUTTON_DISABLED_FONT, -1, 0);
    AddButton(nullptr, ID_NEXT, ProductView(NEXT_VIEW), 12, BUTTON_Y, 2, "", BUTTON_FONT, BUTTON_PRESSED_FONT,
              BUTTON_DISABLED_FONT, -1, 0);
  }
  kivButton* previous = GetButton(ID_PREVIOUS);
  kivButton* next = GetButton(ID_NEXT);
  const bool arrows = m_aPages.size() > 1;
  for (kivButton* arrow : {previous, next}) {
    if (!arrow) continue;
    if (arrows)
      arrow->Show();
    else
      arrow->Hide();
  }
  ShowPage(0);
  return true;
}

void LegendDialog::ShowPage(int page) {
  // ButtonClicked relies on this check: Previous on page 0 asks for page -1, and nothing changes.
  if (page < 0 || page >= GetPageCount()) return;
  m_nPage = page;
  if (kivView* picture = GetView(ID_PAGE)) picture->SetView(m_aPages[page]);
  if (kivButton* previous = GetButton(ID_PREVIOUS)) {
    if (page > 0)
      previous->Enable();
    else
      previous->Disable();
  }
  if (kivButton* next = GetButton(ID_NEXT)) {
    // With 3 pages, page 2 gives 3 < 3, so Next is disabled on the last page.
    if (page + 1 < GetPageCount())
      next->Enable();
    else
      next->Disable();
  }
}

void LegendDialog::ButtonClicked(int id) {
  switch (id) {
    case ID_PREVIOUS: ShowPage(m_nPage - 1); break;
    case ID_NEXT: ShowPage(m_nPage + 1); break;
    default:
      if (Room* room = GetCurrentRoom()) room->CloseLegendDialog();
      break;
  }
}
