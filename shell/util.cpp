#include "shell/util.h"

#include <cerrno>
#include <cstdio>

#include "host/host.h"

#include "kivlib/kivroom.h"
#include "shell/messagebox.h"
#include "shell/productstrings.h"
#include "shell/room.h"
#include "shell/shell.h"

namespace {

// With a room up the engine draws the box in the game window; before the
// first room and after the last one the host shows its own (-1).
int ShowShellMessageBox(const char* text, const char* caption, unsigned type) {
  if (!g_poCurRoom) return -1;
  // The shell's rooms make and delete the box; an engine room of its own
  // (the widget gallery) gets a plain one.
  Room* room = GetCurrentRoom();
  kivMessageBox* box = room ? room->CreateMessageBox() : new kivMessageBox(true, nullptr);
  if (!box) return -1;
  box->DoModal(caption, text, type, -1);
  int result = box->GetResult();
  if (room)
    room->DeleteMessageBox(box);
  else
    delete box;
  return result;
}

const char* GetShellString(const char* sid) {
  Shell* shell = GetShell();
  return shell ? shell->GetString(sid) : nullptr;
}

}  // namespace

void InstallShellServices() {
  static const ShellServices services{GetShellString, ShowShellMessageBox, CurrentGameText};
  SetShellServices(&services);
}

std::string ClaimNumberedFile(const char* pattern, int first, int last, std::string (*pathOf)(const char* name)) {
  for (int number = first; number <= last; ++number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    const std::string path = pathOf ? pathOf(name) : name;
    errno = 0;
    if (FILE* file = host::OpenFile(path, "wbx")) {
      std::fclose(file);
      return name;
    }
    // Anything already there (a folder too) is taken.
    const int error = errno;
    if (error != EEXIST && !host::PathExists(path)) {
      errno = error;
      return {};
    }
  }
  return {};
}

std::string FreeAsideName(const std::string& path) {
  std::string aside = path + ".damaged";
  for (int n = 2; host::PathExists(aside); ++n) aside = path + ".damaged" + std::to_string(n);
  return aside;
}
