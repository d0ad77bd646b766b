/*
 * Resolves the program's file names against one shared folder string, worked out on first use and
 * replaceable afterwards.
 */
#include "bonus/engine/files.h"

#include "host/host.h"
#include "host/program.h"

namespace {

std::string& ProgramFolder() {
  // PREFIX/share/selvo-solitaire when installed, else beside the executable.
  static std::string folder = host::ProgramDataFolder(host::ExecutablePath(), "selvo-solitaire");
  return folder;
}

}  // namespace

std::string GetSelvoUserFolder() { return host::UserDataRoot() + "/Selvo Solitaire"; }

const std::string& GetSelvoProgramFolder() { return ProgramFolder(); }

void SetSelvoProgramFolder(const std::string& folder) {
  ProgramFolder() = folder;
  // Adds the closing slash that names are appended to; an empty folder stays empty.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') ProgramFolder() += '/';
}

FILE* SelvoOpenFile(const std::string& name, const char* mode) {
  return host::OpenFileResolved(name, mode, ProgramFolder());
}
