// Files, folders and the machine's memory, through POSIX.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/folderlistings.h"
#include "host/host.h"
#include "host/program.h"

namespace host {

namespace {

bool Exists(const std::string& native) {
  struct stat st;
  return ::lstat(native.c_str(), &st) == 0;
}

}  // namespace

bool IsAbsolutePath(const std::string& path) { return !path.empty() && (path[0] == '/' || path[0] == '\\'); }

namespace {

// Where the longest leading part of the path that exists as written ends
// (0: none). Every folder above a name the system finds exists as written
// too, so the search goes up from the name's folder, which usually exists:
// one look-up instead of one per component.
size_t ExistingPrefixEnd(const std::string& p) {
  for (size_t slash = p.find_last_of('/'); slash != std::string::npos && slash > 0;
       slash = p.find_last_of('/', slash - 1)) {
    if (p[slash - 1] == '/') continue;  // an empty component
    if (Exists(p.substr(0, slash))) return slash;
  }
  return 0;
}

}  // namespace

std::string NativePath(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty() || Exists(p)) return p;

  // Walk the components, replacing each that does not exist as written by an
  // entry of another case. Components that match nothing stay as written
  // (a file about to be created), and so does everything under one: nothing
  // can be found in a folder that is not there.
  const size_t existing = ExistingPrefixEnd(p);
  bool lost = false;
  std::string result;
  size_t pos = 0;
  if (p[0] == '/') {
    result = "/";
    pos = 1;
  }
  while (pos <= p.size()) {
    size_t next = p.find('/', pos);
    if (next == std::string::npos) next = p.size();
    std::string part = p.substr(pos, next - pos);
    if (!part.empty()) {
      std::string candidate = result + part;
      if (!lost && next > existing && part != "." && part != ".." && !Exists(candidate)) {
        std::string other = FolderListings::Instance().Find(result.empty() ? std::string(".") : result, part);
        if (!other.empty())
          candidate = result + other;
        else
          lost = true;
      }
      result = candidate;
      if (next < p.size()) result += '/';
    } else if (next < p.size() && !result.empty() && result.back() != '/') {
      result += '/';
    }
    pos = next + 1;
  }
  return result;
}

FILE* OpenFile(const std::string& path, const char* mode) {
  if (path.empty() || !mode) return nullptr;
  std::FILE* file = std::fopen(NativePath(path).c_str(), mode);
  // A folder opens for reading on this system, but is no file.
  struct stat st;
  if (file && (::fstat(::fileno(file), &st) != 0 || S_ISDIR(st.st_mode))) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

bool PathExists(const std::string& path) { return !path.empty() && Exists(NativePath(path)); }

bool IsFolder(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t FileSize(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool RemoveFile(const std::string& path) { return ::unlink(NativePath(path).c_str()) == 0; }

bool ReplaceFile(const std::string& from, const std::string& to) {
  return ::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) {
  std::string src = NativePath(from), dst = NativePath(to);
  if (failIfExists && Exists(dst)) return false;
  FILE* in = std::fopen(src.c_str(), "rb");
  if (!in) return false;
  std::string bytes;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) bytes.append(buf, n);
  const bool read = !std::ferror(in);
  std::fclose(in);
  if (!read) return false;
  // As every other write: the copy is synced before it takes the name.
  return WriteFileSafely(dst, bytes.data(), bytes.size());
}

std::vector<std::string> ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : NativePath(folder).c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool MakeFolder(const std::string& path) {
  std::string native = NativePath(path);
  if (::mkdir(native.c_str(), 0755) == 0) return true;
  return IsFolder(native);
}

bool SetCurrentFolder(const std::string& path) { return ::chdir(NativePath(path).c_str()) == 0; }

std::string CurrentFolder() {
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return std::string();
  return buf;
}

std::string ExecutablePath() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  buf[n] = 0;
  return buf;
}

std::string UserDataRoot() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/share";
  return "/tmp";
}

std::string ProgramDataFolder(const std::string& executablePath, const std::string& shareName) {
  const size_t cut = executablePath.find_last_of('/');
  if (cut == std::string::npos) return std::string();
  const std::string folder = executablePath.substr(0, cut);  // no separator at its end
  const size_t parent = folder.find_last_of('/');
  if (parent != std::string::npos && folder.compare(parent + 1, std::string::npos, "bin") == 0) {
    const std::string installed = folder.substr(0, parent) + "/share/" + shareName;
    if (!shareName.empty() && IsFolder(installed)) return installed + "/";
  }
  return folder + "/";
}

uint64_t PhysicalMemoryBytes() {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long size = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> args;
  std::string current;
  bool inArg = false, quoted = false;
  for (char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
      inArg = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
      if (inArg) args.push_back(current);
      current.clear();
      inArg = false;
    } else {
      current += c;
      inArg = true;
    }
  }
  if (inArg) args.push_back(current);
  return args;
}

}  // namespace host
