// Runs a room headless for a number of frames (17 ms apart) on a stub shell
// and writes the last frame to a PNG file: the demo tools' common part. The
// application must exist; the shell is deleted again.
#pragma once

#include <functional>
#include <string>

#include "host/host.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivroom.h"
#include "kivlib/platform/window.h"
#include "support/stubshell.h"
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
