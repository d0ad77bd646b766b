// A program's shell in a test, made the way the start-up makes it: the
// resource tests' world (user and program folders, empty search tables), a
// headless application with a fresh string manager, the shell from the
// product's factory (as RealMain takes it), its settings file read and its
// string tables loaded; Start runs its Init and first frame, and frames run
// on the test clock through the game driver. Any product's shell: the card
// games' tests and the casino's use it alike.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/host.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/mainwindow.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/stringtable.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/startup.h"
#include "support/gamedriver.h"
#include "tests/support/resourcetesting.h"

namespace shellworld {

// The program's real window class on the test host: the host's queued
// messages reach the engine as they would on a screen.
class RealWindowApplication : public Application {
 public:
  VWindow* CreateWindow() override { return new Window; }
};

class ShellWorld : public restest::ResourceWorld {
 protected:
  void SetUp() override {
    ResourceWorld::SetUp();
    SetUserDataPathForTesting(m_user);
    host::Headless().SetMilliseconds(100000);
    host::Headless().SetWaveOutput({1, true, true, false});
  }

  void TearDown() override {
    DeleteShell();
    ResourceWorld::TearDown();
  }

  // The application and the product's shell as the start-up makes them;
  // settings (lines of the section "Settings") go into the shell's
  // settings file first.
  // A shell made again (a test that opens a table a second time) replaces
  // the one before, which goes as TearDown would take it.
  Shell* MakeShellWith(ShellFactory createShell, const std::string& settings = "") {
    DeleteShell();
    gApp = m_bRealWindow ? new RealWindowApplication : new Application;
    gApp->Init();
    m_poStrings = std::make_unique<StringManager>();
    gApp->m_poStringManager = m_poStrings.get();
    Shell* shell = createShell();
    const char* ini = shell->GetIniFileName();
    g_szIniFileName = ini ? ini : "";
    if (!settings.empty()) m_root.Write("user/" + g_szIniFileName, "[Settings]\r\n" + settings);
    gApp->OpenSettings();
    shell->AddResourceFolders();
    shell->AddArchiveFolders();
    shell->AddLanguageArchives();
    gApp->OpenArchives();
    shell->LoadStringTables();
    shell->CacheProductStrings();
    return shell;
  }

  // Init and the first frame, which enters the first room. A start room
  // that asks who plays while nobody is seated is answered as a person
  // would (StartAtSignIn keeps the question).
  void Start(Shell* shell) {
    StartAtSignIn(shell);
    if (Room* room = GetCurrentRoom(); room && g_poLoginDialog) room->CloseLoginDialog();
  }
  void StartAtSignIn(Shell* shell) {
    shell->Init();
    g_bAppActive = true;
    Frame();
  }

  // A room a test makes itself makes itself the current room: the shell's
  // room goes first, as on a room change, or nothing would delete it.
  void LeaveShellRoom() {
    if (Shell* shell = GetShell()) shell->SwitchRoom(ROOM_NONE);
  }

  // One frame a tick later.
  void Frame() { m_oDriver.Frame(); }
  void Frames(int count) { m_oDriver.Frames(count); }

  void DeleteShell() {
    if (Shell* shell = GetShell()) {
      shell->Shutdown();
      delete shell;
    }
    if (gApp) {
      gApp->Shutdown();
      delete gApp;
      gApp = nullptr;
    }
    m_poStrings.reset();
    g_bAppActive = false;
  }

  GameDriver m_oDriver;
  // Set before MakeShellWith for the real window class.
  bool m_bRealWindow = false;
  std::unique_ptr<StringManager> m_poStrings;
};

}  // namespace shellworld
