// Runs a room headless for a number of frames (17 ms apart) on a stub shell
// and writes the last frame to a PNG file: the demo tools' common part. The
// application must exist; the shell is deleted again.
#pragma once

#include <functional>
#include <string>

#include <cstdio>

#include "host/host.h"
#include "kivlib/kivfont.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivroom.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/window.h"
#include "tools/common/stubshell.h"
#include "tools/common/pngwrite.h"

inline bool RunDemoRoom(const std::function<kivRoom*()>& makeRoom, int frames, const std::string& path) {
  auto* shell = new StubShell;
  shell->soundOn = false;
  shell->factory = [&makeRoom](int) { return makeRoom(); };
  shell->Init();
  shell->SetNextRoom(1);
  for (int i = 0; i < frames; ++i) {
    host::Headless().AdvanceMilliseconds(17);
    shell->DoFrame();
  }
  const bool written = WriteFrameBufferPng(*shell->pMainPlane->GetSurface()->GetFrameBuffer(), path);
  delete shell;
  return written;
}

// The demo tools' whole run: "TOOL OUTPUT.png [ARCHIVE_FOLDER]". Opens
// "Pellor Card Games.pod" in the folder (default: defaultFolder), loads the
// first screens' fonts, lets prepare add pictures made in memory, draws the
// room and writes the PNG. Returns the program's exit code.
inline int RunArchiveDemo(int argc, char** argv, const char* defaultFolder, const std::function<void()>& prepare,
                          const std::function<kivRoom*()>& makeRoom, int frames) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [ARCHIVE_FOLDER]\n", argv[0]);
    return 2;
  }
  const std::string folder = argc == 3 ? argv[2] : defaultFolder;
  gApp = new Application;
  gApp->Init();
  gApp->m_poTimer = new Timer;
  g_bAppActive = true;
  AddArchiveFolder(folder.c_str());
  AddArchiveName("Pellor Card Games.pod");
  gApp->OpenArchives();
  bool written = false;
  if (gApp->m_poResourceManager->GetArchiveCount() == 0) {
    std::fprintf(stderr, "no \"Pellor Card Games.pod\" in %s\n", folder.c_str());
  } else {
    PreloadFonts();
    if (prepare) prepare();
    written = RunDemoRoom(makeRoom, frames, argv[1]);
    if (!written) std::fprintf(stderr, "could not write %s\n", argv[1]);
  }
  gApp->Shutdown();
  delete gApp;
  gApp = nullptr;
  ClearArchiveFolders();
  ClearArchiveNames();
  return written ? 0 : 1;
}
