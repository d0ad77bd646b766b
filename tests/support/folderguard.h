// A guard that makes one temporary folder the card-games engine's program
// folder and another the current (user data) folder while it lives.
#pragma once

#include <string>

#include "host/host.h"
#include "kivlib/platform/osutil.h"
#include "support/tempfolder.h"

// Makes one folder the program's folder and another the current (user data)
// folder for the life of the guard.
class FolderGuard {
 public:
  FolderGuard(const std::string& programFolder, const std::string& userFolder)
      : m_oldCwd(host::CurrentFolder()), m_oldProgram(GetProgramPath()) {
    SetProgramPath(programFolder + "/program");
    host::SetCurrentFolder(userFolder);
  }
  ~FolderGuard() {
    host::SetCurrentFolder(m_oldCwd);
    SetProgramPath(m_oldProgram);
  }

 private:
  std::string m_oldCwd, m_oldProgram;
};
