// The real window on the headless backend: an application whose main plane
// gets a Window, a shell whose rooms record the events they are given, and
// settings in a temporary Cardgame.ini. Tests queue host messages and pump.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/vkeys.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/mainwindow.h"
#include "tools/common/stubshell.h"
#include "support/folderguard.h"

namespace windowtest {

// One event as a room saw it.
struct Seen {
  int type;
  int key;  // the key byte, 0 to 255
  int modifiers;
  int x = 0, y = 0;
  int wheel = 0;
  bool operator==(const Seen&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{type " << s.type << ", key " << s.key << ", mods 0x" << std::hex << s.modifiers << std::dec
             << ", at " << s.x << "," << s.y << ", wheel " << s.wheel << "}";
}

// Mouse events are compared with their position, key events without.
inline Seen Key(int type, int key, int modifiers) { return Seen{type, key, modifiers}; }
inline Seen Mouse(int type, int modifiers, int x, int y) { return Seen{type, 0, modifiers, x, y}; }

// The application of the program, with the real window for the main plane
// whatever the backend.
class RealWindowApplication : public Application {
 public:
  VWindow* CreateWindow() override { return new Window; }
};

class RecordingRoom : public kivRoom {
 public:
  RecordingRoom(std::vector<Seen>* seen, std::vector<int>* commands) : m_pSeen(seen), m_pCommands(commands) {}
  void HandleEvent(kivEvent& event) override {
    m_pSeen->push_back(Seen{event.m_nType, static_cast<unsigned char>(event.m_cKey), event.m_nModifiers, event.m_nX,
                            event.m_nY, event.m_nWheelDelta});
  }
  // The program's rooms toggle full screen on this command.
  void MenuCommand(int id, int) override {
    m_pCommands->push_back(id);
    if (id == -100 && gApp && gApp->m_poWindow) gApp->m_poWindow->ToggleFullScreen();
  }

 private:
  std::vector<Seen>* m_pSeen;
  std::vector<int>* m_pCommands;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::HeadlessBackend& h = Host();
    h.DestroyNativeWindow();
    host::Message stale;
    while (h.TakeMessage(stale)) {
    }
    h.ClearRecords();
    h.SetMilliseconds(100000);
    h.SetScreen(1024, 768, 32);
    h.SetWorkArea(host::Rect{0, 0, 1024, 740});
    h.SetWindowFrame(host::FrameInsets{3, 26, 3, 3});
    h.SetDoubleClickTimeMs(500);
    h.SetWindowCreationFails(false);
    for (int key : {host::VK_SHIFT, host::VK_CONTROL, host::VK_MENU}) h.SetKeyDown(key, false);
    InitEngineGlobals();
    ResetWindowInputState();
  }

  void TearDown() override {
    delete m_poShell;
    m_poShell = nullptr;
    if (m_poApp) {
      m_poApp->Shutdown();
      delete m_poApp;
      m_poApp = nullptr;
    }
    gApp = nullptr;
    m_poGuard.reset();
    Host().DestroyNativeWindow();
    for (int key : {host::VK_SHIFT, host::VK_CONTROL, host::VK_MENU}) Host().SetKeyDown(key, false);
    InitEngineGlobals();
    ResetWindowInputState();
  }

  // Starts the program with these settings lines (the section is added) and
  // enters a recording room of the given number.
  void Start(const std::string& settings = "FullScreen=0\r\n", int room = 1) {
    m_oFolder.Write("Cardgame.ini", "[Settings]\r\n" + settings);
    m_poGuard = std::make_unique<FolderGuard>(m_oFolder.Path(), m_oFolder.Path());
    g_szIniFileName = "Cardgame.ini";
    m_poApp = MakeApplication();
    gApp = m_poApp;
    m_poApp->Init();
    m_poApp->OpenSettings();
    m_poShell = new StubShell;
    m_poShell->factory = [this](int) { return new RecordingRoom(&m_oSeen, &m_oCommands); };
    m_poShell->Init();
    m_poShell->NewRoom(room);
    Pump();
    m_oSeen.clear();
  }

  virtual Application* MakeApplication() { return new RealWindowApplication; }

  static host::HeadlessBackend& Host() { return host::Headless(); }
  Window* Win() const { return dynamic_cast<Window*>(m_poShell->pMainPlane->GetSurface()); }
  bool Setting(const char* key, bool def) { return m_poApp->m_poSettings->GetBool(key, def); }

  static void Queue(uint32_t code, uint64_t wParam = 0, int64_t lParam = 0) {
    Host().QueueMessage(host::Message{code, wParam, lParam});
  }
  static void QueueMouse(uint32_t code, int x, int y) { Queue(code, 0, host::MakeLParam(x, y)); }
  void Pump() { m_poApp->PumpMessages(); }
  // Activates the program as the window's first activation does.
  void Activate() {
    Queue(host::WM_ACTIVATEAPP, 1);
    Queue(host::WM_ACTIVATE, host::MakeActivateWParam(host::WA_ACTIVE, false));
    Pump();
  }

  TempFolder m_oFolder;
  std::unique_ptr<FolderGuard> m_poGuard;
  Application* m_poApp = nullptr;
  StubShell* m_poShell = nullptr;
  std::vector<Seen> m_oSeen;
  std::vector<int> m_oCommands;
};

}  // namespace windowtest
