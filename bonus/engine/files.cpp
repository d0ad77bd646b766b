#include "bonus/engine/files.h"

#include "host/host.h"

namespace {

std::string& ProgramFolder() {
  static std::string folder = [] {
    std::string path = host::ExecutablePath();
    size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  }();
  return folder;
}

}  // namespace

std::string GetSelvoUserFolder() { return host::UserDataRoot() + "/Selvo Solitaire"; }

const std::string& GetSelvoProgramFolder() { return ProgramFolder(); }

void SetSelvoProgramFolder(const std::string& folder) {
  ProgramFolder() = folder;
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') ProgramFolder() += '/';
}

FILE* SelvoOpenFile(const std::string& name, const char* mode) {
  return host::OpenFileResolved(name, mode, ProgramFolder());
}
