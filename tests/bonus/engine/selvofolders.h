// A temporary folder made the current folder, and another made the bonus
// program's folder, for the life of the fixture.
#pragma once

#include <string>

#include "bonus/engine/files.h"
#include "host/host.h"
#include "support/tempfolder.h"

class SelvoFolders {
 public:
  SelvoFolders() : m_oldCwd(host::CurrentFolder()), m_oldProgram(GetSelvoProgramFolder()) {
    host::SetCurrentFolder(user.Path());
    SetSelvoProgramFolder(program.Path());
  }
  ~SelvoFolders() {
    host::SetCurrentFolder(m_oldCwd);
    SetSelvoProgramFolder(m_oldProgram);
  }

  TempFolder user, program;

 private:
  std::string m_oldCwd, m_oldProgram;
};
