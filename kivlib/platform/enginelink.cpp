/*
 * Holds the one pointer through which the platform layer reaches the engine, and forwards the
 * window's mouse and key events to it unchanged. Events that arrive while no link is set are
 * dropped, not queued.
 */
#include "kivlib/platform/enginelink.h"

#include "kivlib/platform/mainwindow.h"

namespace {
// Not owned: nothing here deletes it, so the link must be replaced or set to null before it is
// destroyed.
EngineLink* g_poEngineLink = nullptr;
}  // namespace

void SetEngineLink(EngineLink* link) { g_poEngineLink = link; }
EngineLink* GetEngineLink() { return g_poEngineLink; }

// The window's event builders hand their input to the engine.
void ResetEventBuilderState() {
  if (g_poEngineLink) g_poEngineLink->ResetInput();
}
void MouseMoveEvent(int x, int y) {
  if (g_poEngineLink) g_poEngineLink->MouseMove(x, y);
}
void MouseButtonEvent(VWindow* window, int x, int y, int button, bool down) {
  if (g_poEngineLink) g_poEngineLink->MouseButton(window, x, y, button, down);
}
void MouseWheelEvent(VWindow* window, int x, int y, int delta) {
  if (g_poEngineLink) g_poEngineLink->MouseWheel(window, x, y, delta);
}
void KeyDownEvent(VWindow* window, int code, bool down, bool up) {
  if (g_poEngineLink) g_poEngineLink->KeyDown(window, code, down, up);
}
void KeyCharEvent(VWindow* window, int code, bool down, bool up) {
  if (g_poEngineLink) g_poEngineLink->KeyChar(window, code, down, up);
}
