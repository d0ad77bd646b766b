// Input events as the window's builders make them, for the tests and the
// headless demo tools (which drive the engine without a real window, and
// without the builders' double-click memory).
#pragma once

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"

// An event built for a plane, its position relative to the plane.
inline kivEvent MakeEvent(int type, int x, int y, kivPlane* plane, int modifiers = 0, char key = 0) {
  kivEvent event;
  event.m_nType = type;
  event.m_nX = x;
  event.m_nY = y;
  event.m_poPlane = plane;
  event.m_nModifiers = modifiers;
  event.m_cKey = key;
  return event;
}

// An event at a point of the main window, aimed as the window aims it: at
// the plane the shell names for the point (the capture plane, else the modal
// plane, else the plane under the point; the main plane when none), relative
// to that plane, then handed to the shell.
inline void SendAtWindowPoint(kivShell* shell, int type, int x, int y, int modifiers = 0, char key = 0) {
  kivPlane* plane = shell->GetEventPlane(x, y, shell->pMainPlane->GetSurface());
  if (!plane) plane = shell->pMainPlane;
  kivEvent event = MakeEvent(type, x - plane->GetX(), y - plane->GetY(), plane, modifiers, key);
  shell->HandleEvent(event);
}
