/*
 * Builds the common frame of a dialog on top of a plane: its position, its title and its separator
 * lines. Events go through the plane first and can then be claimed as a whole. The title is
 * created on the first SetTitle and belongs to the dialog, which deletes it.
 */
#include "kivlib/kivdialogbox.h"

#include "kivlib/kivevent.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"

namespace {
kivPlane* ParentOrMain(kivPlane* parent) { return parent ? parent : (KIVshell ? KIVshell->pMainPlane : nullptr); }
}  // namespace

kivDialogBox::kivDialogBox(bool modal, kivPlane* parentPlane) : kivPlane(modal, ParentOrMain(parentPlane), 640, 480) {}

kivDialogBox::~kivDialogBox() {
  delete m_poTitle;
  m_poTitle = nullptr;
}

void kivDialogBox::Init() {}

void kivDialogBox::HandleEvent(kivEvent& event) {
  kivPlane::HandleEvent(event);
  // Claimed only after the plane has handled the event, so the dialog's own contents still get it.
  if (m_bClaimsAllEvents) event.m_bClaimed = true;
}

void kivDialogBox::MoveTo(int x, int y) { kivPlane::MoveTo(x, y); }

void kivDialogBox::Center(int16_t dx, int16_t dy) {
  int mainWidth = KIVshell && KIVshell->pMainPlane ? KIVshell->pMainPlane->GetWidth() : GetWidth();
  int mainHeight = KIVshell && KIVshell->pMainPlane ? KIVshell->pMainPlane->GetHeight() : GetHeight();
  // On a main plane of 800 by 600, a visible part of 400 by 300 goes to (200, 150) before dx and
  // dy are added. Without a main plane the dialog's own size stands in.
  MoveTo((mainWidth - GetVisibleWidth()) / 2 + dx, (mainHeight - GetVisibleHeight()) / 2 + dy);
  if (m_poTitle) m_poTitle->SetWidth(GetWidth());
}

void kivDialogBox::SetTitle(const char* text, int font, int x, int y) {
  if (!m_poTitle) {
    m_poTitle = new kivText;
    m_poTitle->SetPlane(this);
  }
  m_poTitle->Init(text, font, GetWidth() - 20, 20, x + 7, y + 3, 3, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  m_poTitle->Show();
}

// A dark line with a light one a pixel right and below gives the etched look. Colours hold their
// first component in the low byte: 0xC08040 is passed as 0x40, 0x80, 0xC0.
void kivDialogBox::AddEtchedHLine(int x, int y, int length) {
  uint32_t dark = KIVshell ? KIVshell->GetEtchDarkColor() : 0;
  uint32_t light = KIVshell ? KIVshell->GetEtchLightColor() : 0;
  AddRect(nullptr, -1, length, 1, x, y, 1, dark & 0xFF, (dark >> 8) & 0xFF, (dark >> 16) & 0xFF, 0, 0, 0);
  AddRect(nullptr, -1, length, 1, x + 1, y + 1, 1, light & 0xFF, (light >> 8) & 0xFF, (light >> 16) & 0xFF, 0, 0, 0);
}

void kivDialogBox::AddEtchedVLine(int x, int y, int length) {
  uint32_t dark = KIVshell ? KIVshell->GetEtchDarkColor() : 0;
  uint32_t light = KIVshell ? KIVshell->GetEtchLightColor() : 0;
  AddRect(nullptr, -1, 1, length, x, y, 1, dark & 0xFF, (dark >> 8) & 0xFF, (dark >> 16) & 0xFF, 0, 0, 0);
  AddRect(nullptr, -1, 1, length, x + 1, y, 1, light & 0xFF, (light >> 8) & 0xFF, (light >> 16) & 0xFF, 0, 0, 0);
}

// With a null plane the feature is not deleted either.
void DeleteSetupFeature(kivFeature* feature, kivPlane* plane) {
  if (feature && plane) plane->DeleteFeature(feature, -1);
}
