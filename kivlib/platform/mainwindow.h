// The program's real window on the host's native window: created windowed
// (centred in the work area, resizable, the picture scaled to fit) or on the
// desktop's full screen (the picture scaled and letterboxed, the display mode
// never switched), fed by the host's Windows-style messages, which the window
// procedure turns into engine events.
#pragma once

#include <cstdint>

#include "kivlib/platform/window.h"

namespace host {
struct Message;
}

class Window : public VWindow {
 public:
  Window();
  ~Window() override;

  // Creates the native window when the size changes (see CreateWindowed and
  // CreateFullScreen for the choice between the two kinds).
  void SetClientSize(int width, int height) override;
  void Show() override;
  void Hide() override;
  // Paints a client rectangle black.
  void ClearRect(const IntRect& rect) override;
  void BlitRect(const IntRect& rect) override;
  void SetTitle(const char* title) override;
  void EnterFullScreen() override;
  // permanent false: full screen comes back at the window's next activation.
  void LeaveFullScreen(bool permanent) override;
  void ToggleFullScreen() override;
  bool CanToggleFullScreen() override;
  bool IsFullScreen() override;
  void DestroyNativeWindow() override;
  int GetOuterWidth() override;
  int GetOuterHeight() override;
  // Reads the window's rectangles after a move or a size change and centres
  // the drawing in the client area.
  virtual void UpdateLayout();

  // The window procedure: one message of the native window.
  void HandleMessage(const host::Message& message);

  bool HasNativeWindow() const { return m_bNativeWindow; }
  bool IsForcedFullScreen() const { return m_bForcedFullScreen; }

 private:
  // Windowed, unless the drawing is as tall as the screen and the change is
  // permanent (then full screen).
  void CreateWindowed(bool permanent);
  void CreateWindowedNow(bool permanent);
  // Full screen, or windowed when the desktop refuses it.
  void CreateFullScreen();
  bool CreateNative(int width, int height, bool fullScreen);
  void PaintBorders();
  void OnActivate(const host::Message& message);
  void OnMouseButton(const host::Message& message, int button, bool down);
  void OnMouseMove(int x, int y);

  bool m_bNativeWindow = false;  // the native window exists
  bool m_bFullScreen = false;
  bool m_bForcedFullScreen = false;  // the drawing is as tall as the screen
};

// Mouse buttons of the event builders.
enum MouseButtonId : int { MOUSE_LEFT = 0, MOUSE_RIGHT = 1 };

// The event builders: each builds one kivEvent and hands it to the engine
// shell (through the engine link, see enginelink.h). Positions are in drawing coordinates; keyboard modifier bits are read
// from the keys' state at the moment of the call.
void MouseMoveEvent(int x, int y);
void MouseButtonEvent(VWindow* window, int x, int y, int button, bool down);
void MouseWheelEvent(VWindow* window, int x, int y, int delta);
// A key press (neither flag), key down or key up with the code as the key.
void KeyDownEvent(VWindow* window, int code, bool down, bool up);
// The same for the special keys (arrows, Home, End, pages, Delete,
// Backspace); codes without a special key send nothing.
void KeyCharEvent(VWindow* window, int code, bool down, bool up);

// Forgets the builders' state: the last mouse position sent, the last press
// for double clicks and the Ctrl-click latch.
void ResetEventBuilderState();

// Forgets the window's process-wide input state (buttons held, swallowed
// click, return to full screen, and the builders' state), as at program
// start.
void ResetWindowInputState();
