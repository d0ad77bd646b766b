// The real backend: an SDL2 window, input, message boxes and clipboard, the
// system clock, real processes. Programs reach it through CreateRealBackend;
// tests use the class directly for its read-back.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/framecount.h"
#include "host/host.h"
#include "host/picturescale.h"
#include "host/sdlevents.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace host {

// The text of a message box broken into lines of at most columns characters
// at its blanks (a longer word keeps a line of its own); its own line breaks
// stay. SDL's message box on X11 lays a line out whole, however wide.
std::string WrapMessageText(const std::string& text, size_t columns);

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;

  // Starts SDL's video and events. False, with the reason, when no display
  // can be opened; the backend then serves everything but the window.
  bool StartVideo(std::string& error);
  bool HasVideo() const { return m_bVideo; }

  uint32_t Milliseconds() override;
  int64_t CalendarSeconds() override;
  void Sleep(uint32_t ms) override;
  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) override;
  bool IsKeyDown(int virtualKey) override;
  unsigned DoubleClickTimeMs() override { return 500; }
  bool TakeMessage(Message& out) override;
  void WaitForMessage(uint32_t timeoutMs) override;
  bool StartProcess(const ProcessRequest& request) override;
  bool OpenWithDesktop(const std::string& target) override;
  void DebugOutput(const char* text) override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;

  bool CreateNativeWindow(const WindowSpec& spec) override;
  void DestroyNativeWindow() override;
  bool HasNativeWindow() override { return m_pWindow != nullptr; }
  void ShowNativeWindow(ShowCommand command) override;
  bool IsWindowVisible() override;
  bool IsWindowMinimized() override;
  bool IsWindowMaximized() override;
  void SetWindowTitle(const std::string& title) override;
  bool IsForeground() override;
  void BringToForeground() override;
  Rect ClientRect() override;
  Rect WindowRect() override;
  FrameInsets WindowFrame() override;
  Rect WorkArea() override;
  int32_t ScreenWidth() override;
  int32_t ScreenHeight() override;
  int32_t ColorDepth() override;
  void SetMouseCapture(bool capture) override;
  bool HasMouseCapture() override { return m_bCapture; }
  Point CursorPosition() override;
  Point ScreenToClient(Point screen) override;
  Point ClientToScreen(Point client) override;
  void Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, const Rect* rects,
               size_t count, Point origin) override;
  void ClearClientRect(const Rect& rect) override;
  void FramesDrawn(uint32_t frames) override;
  void SetCursorVisible(bool visible) override;
  void SetWindowIcon(const IconPicture& large, const IconPicture& small) override;

  // Draws the picture as the screen shows it and reads the window's pixels
  // back (0xAARRGGBB values, window size, top row first).
  bool ReadWindowPixels(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height);
  // How often the picture went to the screen since the window was made.
  uint32_t ScreenUpdates() const { return m_nScreenUpdates; }
  SDL_Window* NativeWindow() const { return m_pWindow; }
  // Moves pending SDL events into the message queue (what TakeMessage does
  // first); tests call it after pushing events.
  void PumpEvents();

 private:
  void StopVideo();
  void DestroyRetiredWindow();
  bool MakePicture();
  void UpdateLayout();
  bool DrawPicture(int32_t& width, int32_t& height);
  // Scales again only the parts of the picture that changed since the last
  // showing, when the window's surface is the one drawn last; false when the
  // whole picture must be drawn.
  bool DrawChangedParts(std::vector<SDL_Rect>& shown);
  void ShowPicture();
  PixelArea PictureArea() const;
  // The part of the window's surface where the picture is placed.
  static PixelArea PlacedArea(SDL_Surface* screen, const SDL_Rect& placed);
  // The whole picture goes to the screen again (a new window size, an
  // exposed window).
  void MarkWholePicture() { m_bPictureChanged = m_bWholePicture = true; }
  void Post(const Message& message) { m_messages.push_back(message); }
  void HandleEvent(const SDL_Event& event);

  bool m_bVideo = false;
  bool m_bDebugOutput = false;
  SDL_Window* m_pWindow = nullptr;
  // The window last taken down, hidden and kept for a moment (see
  // DestroyNativeWindow).
  SDL_Window* m_pRetiredWindow = nullptr;
  uint32_t m_nRetiredAt = 0;
  uint32_t m_nLastPumpAt = 0;
  // The client-sized picture the program draws; scaled into the window's
  // own surface when it changed (no GPU renderer, so no GL stack).
  SDL_Surface* m_pPicture = nullptr;
  uint32_t m_nScreenUpdates = 0;
  int32_t m_nClientWidth = 0, m_nClientHeight = 0;
  bool m_bFullScreen = false;
  bool m_bCapture = false;
  bool m_bPictureChanged = false;
  // The last wait for a message ran out with nothing come from the display;
  // the next look for messages need not read the display again.
  bool m_bWaitFoundNothing = false;
  // What changed since the last showing: the whole picture, or these parts
  // of it (picture coordinates); and the window surface last drawn whole.
  bool m_bWholePicture = true;
  std::vector<Rect> m_changedParts;
  SDL_Surface* m_pDrawnScreen = nullptr;
  int32_t m_nDrawnWidth = 0, m_nDrawnHeight = 0;
  FrameInsets m_oFrame;
  // Made at the first frame: PELLOR_FRAME_COUNT's folder and the program's
  // name are known by then.
  std::unique_ptr<FrameCount> m_pFrameCount;
  SdlEventTranslator m_oTranslator;
  std::deque<Message> m_messages;
};

}  // namespace host
