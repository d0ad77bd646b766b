/*
 * Runs one screen: Init prepares the main plane, HandleEvent decides which planes get an input
 * event, Doit steps the script and then the planes, and the destructor takes the scene down. A new
 * room makes itself current as soon as it is constructed. Planes sit in the shell's list, where
 * index 0 is expected to be the main plane; the debug texts are globals that Init creates and the
 * destructor deletes. Without a shell, events and planes are skipped.
 */
#include "kivlib/kivroom.h"

#include <cstdio>

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

kivRoom* g_poCurRoom = nullptr;
kivText* g_poFrameRateText = nullptr;
kivText* g_poBuildText = nullptr;
kivText* g_apoMouseTexts[3] = {nullptr, nullptr, nullptr};

namespace {

kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }
kivPlane* BottomPlane() { return KIVshell ? KIVshell->planes.AtAs<kivPlane>(0) : nullptr; }

kivText* AddDebugText(kivPlane* plane, int font, int width, int x, int y, int justification) {
  kivText* text = plane->AddText(nullptr, -1, "", font, width, 15, x, y, 9999, justification, -1);
  text->SetBackgroundColor(192, 192, 192);
  text->Show();
  return text;
}

}  // namespace

kivRoom::kivRoom() { g_poCurRoom = this; }

kivRoom::~kivRoom() {
  // The engine keeps no block count of its own, so the peak is always 0.
  DebugPrintf("Max Memory used = %d.\n", 0);
  menus.DeleteAll();
  kivPlane* main = MainPlane();
  for (kivText** text : {&g_poFrameRateText, &g_poBuildText, &g_apoMouseTexts[0], &g_apoMouseTexts[1],
                         &g_apoMouseTexts[2]}) {
    if (!*text) continue;
    // The plane's list gives up the text before it is deleted, so DeleteAllFeatures below does not
    // meet a dangling pointer.
    if (main) main->m_oTexts.Delete(*text);
    delete *text;
    *text = nullptr;
  }
  if (KIVshell) {
    if (KIVshell->planes.At(0) != KIVshell->pMainPlane)
      Assert("(kivPlane *)KIVshell->planes.At(0) == KIVshell->pMainPlane", __FILE__, __LINE__);
    // Each plane's destructor takes it out of the list.
    while (KIVshell->planes.Size() > 1) {
      // Index 1 is deleted until one plane is left. The main plane is passed over if it stands
      // there, since it outlives the room and only loses its features.
      kivObject* plane = KIVshell->planes.At(1);
      if (plane == KIVshell->pMainPlane) plane = KIVshell->planes.At(0);
      delete plane;
    }
    if (main) main->DeleteAllFeatures();
  }
  SetScript(nullptr);
  // A following room may have been constructed already and made itself current; its pointer must
  // stay.
  if (g_poCurRoom == this) g_poCurRoom = nullptr;
}

void kivRoom::Init() {
  kivPlane* main = MainPlane();
  if (!main) return;
  main->SetDragBarHeight(0);
  main->Show();
  main->SetPicture(m_nPicture, 0);

  if (KIVshell->IsShowFrameRate() && !g_poFrameRateText)
    g_poFrameRateText = AddDebugText(main, 4, 100, 0, 0, 48);
  else
    g_poFrameRateText = nullptr;

  if (KIVshell->IsShowBuildVersion()) {
    g_poBuildText = AddDebugText(main, 27, 100, main->GetWidth() - 100, 0, 48);
    char text[64];
    std::snprintf(text, sizeof text, "Built: %s %s", __DATE__, __TIME__);
    g_poBuildText->SetText(text);
    g_poBuildText->SizeToText();
    // Eight wider than the text, then moved flush right: a text 150 wide in a plane 800 wide gets
    // width 158 and x 642.
    g_poBuildText->SetWidth(g_poBuildText->GetTextWidth() + 8);
    g_poBuildText->MoveTo(main->GetWidth() - g_poBuildText->GetWidth(), 0);
  }

  if (KIVshell->IsShowMousePosition()) {
    // Three texts of width 90 end at the right edge: in a plane 800 wide they start at 530, 620
    // and 710.
    for (int i = 0; i < 3; ++i)
      g_apoMouseTexts[i] =
          AddDebugText(main, 4, 90, main->GetWidth() - 270 + 90 * i, main->GetHeight() - 15, 17);
  } else {
    for (kivText*& text : g_apoMouseTexts) text = nullptr;
  }
}

void kivRoom::HandleEvent(kivEvent& event) {
  if (!event.m_poPlane || !KIVshell) return;
  VWindow* window = event.m_poPlane->GetSurface();
  // Taken before giveTo overwrites the event, as window coordinates are what the planes have in
  // common: x 30 on a plane at 100 is 130, and becomes 10 on a plane at 120.
  const int windowX = event.m_nX + event.m_poPlane->GetX();
  const int windowY = event.m_nY + event.m_poPlane->GetY();
  if (event.m_bClaimed) return;

  auto giveTo = [&](kivPlane* plane) {
    event.m_poPlane = plane;
    event.m_nX = windowX - plane->GetX();
    event.m_nY = windowY - plane->GetY();
    plane->HandleEvent(event);
  };

  kivPlane* modal = KIVshell->GetModalPlane();
  if (modal && !modal->IsDisabled()) {
    giveTo(modal);
    return;
  }
  if (kivPlane* capture = KIVshell->GetCapturePlane()) {
    giveTo(capture);
    if (event.m_bClaimed) return;
    // Not claimed by the capture plane, the event returns to window coordinates and goes to the
    // plane found there; with none it is dropped.
    event.m_nX = windowX;
    event.m_nY = windowY;
    event.m_poPlane = KIVshell->FindPlaneAt(windowX, windowY, window);
    if (!event.m_poPlane) return;
  }

  if (event.m_nType == EVT_MOUSE_DOWN) {
    bool onMenuBar = false;
    for (int i = 0; i < m_oMenuBarButtons.Size(); ++i) {
      kivFeature* button = m_oMenuBarButtons.AtAs<kivFeature>(i);
      kivPlane* plane = button->GetPlane();
      int x = windowX - (plane ? plane->GetX() : 0);
      int y = windowY - (plane ? plane->GetY() : 0);
      if (button->Contains(x, y)) onMenuBar = true;
    }
    // Menus close before the press is delivered, unless it hit a menu bar button or a plane in the
    // menus list.
    if (!onMenuBar && !menus.Contains(event.m_poPlane)) HideAllMenus();
    giveTo(event.m_poPlane);
    return;
  }

  // Everything else is offered to every plane of the window, top down; each
  // plane ignores what it does not contain or what is already claimed.
  kivList& planes = KIVshell->planes;
  for (int i = planes.Size() - 1; i >= 0; --i) {
    // A handler may remove planes during the walk: if five shrink to two after index 4, indexes 3
    // and 2 are passed over and 1 comes next.
    if (i >= planes.Size()) continue;
    kivPlane* plane = planes.AtAs<kivPlane>(i);
    if (plane->GetSurface() != window || plane->IsHidden() || plane->IsDisabled()) continue;
    giveTo(plane);
  }
}

void kivRoom::Doit() {
  if (m_poScript) m_poScript->Doit();
  if (!KIVshell) return;
  // Planes added during the walk are stepped too.
  for (int i = 0; i < KIVshell->planes.Size(); ++i) KIVshell->planes.AtAs<kivPlane>(i)->Doit();
}

void kivRoom::ModalDoit() {}
void kivRoom::ButtonClicked(int) {}
void kivRoom::ButtonRightClicked(int) {}
void kivRoom::CheckBoxChanged(int) {}
void kivRoom::ListChanged(int) {}

// The menu services of the room live with the menus (kivmenu.cpp).

void kivRoom::SetScript(kivScript* script) { ReplaceScript(m_poScript, script, this); }

void kivRoom::SetPicture(int view) {
  // Stored as well, so a picture chosen before there is a plane is still shown by Init.
  m_nPicture = view;
  if (kivPlane* bottom = BottomPlane()) bottom->SetPicture(view, 0);
}

void kivRoom::SetBackgroundColor(int red, int green, int blue) {
  if (kivPlane* bottom = BottomPlane()) bottom->SetBackgroundColor(red, green, blue);
}
