// Turns SDL events into window messages in the Windows sense. Keeps the little
// state the translation needs (buttons held, the last key press, the picture's
// place in the window) and calls no SDL function, so it can be fed events
// directly.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <deque>

#include "host/letterbox.h"
#include "host/messages.h"

namespace host {

// What the translator needs to know besides the event.
struct SdlEventContext {
  uint16_t modState = 0;          // SDL's modifier state now
  bool buttonPressQueued = false;  // a mouse press waits in SDL's queue
};

class SdlEventTranslator {
 public:
  // The window the messages are for (events of other windows are dropped).
  void SetWindowId(uint32_t id) { m_nWindowId = id; }
  // The picture (client) size and the window's size in SDL's window units.
  void SetLayout(int32_t pictureWidth, int32_t pictureHeight, int32_t windowWidth, int32_t windowHeight);
  // Where the window's top-left corner is on the screen.
  void SetWindowPosition(Point position) { m_oWindowPosition = position; }
  void SetDoubleClickMessages(bool on) { m_bDoubleClickMessages = on; }
  // Forgets the buttons and keys held (a new window).
  void Reset();

  const Letterbox& Layout() const { return m_oLayout; }
  Point WindowPosition() const { return m_oWindowPosition; }
  // Window position (SDL units) to client position.
  Point WindowToClient(Point window) const { return AreaToPicture(m_oLayout, window); }

  // Appends the messages one event gives. Returns false for events that are
  // not input or window events of our window (the caller may handle those).
  bool Translate(const SDL_Event& event, const SdlEventContext& context, std::deque<Message>& out);

 private:
  uint32_t MouseFlags(uint16_t modState) const;
  void Key(const SDL_KeyboardEvent& key, std::deque<Message>& out);
  void Text(const char* utf8, uint16_t modState, std::deque<Message>& out);
  void Button(const SDL_MouseButtonEvent& button, uint16_t modState, std::deque<Message>& out);
  void Window(const SDL_WindowEvent& window, const SdlEventContext& context, std::deque<Message>& out);

  uint32_t m_nWindowId = 0;
  Letterbox m_oLayout;
  Point m_oWindowPosition;
  Point m_oLastMouse;  // window units
  uint32_t m_nButtons = 0;  // MK_LBUTTON | MK_RBUTTON | MK_MBUTTON held
  int64_t m_nLastKeyLParam = 1;
  bool m_bDoubleClickMessages = false;
  bool m_bMinimized = false;
};

}  // namespace host
