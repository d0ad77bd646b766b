// The programs' rules for opening files by relative names and for what they
// may hand to the desktop's opener.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "host/documentaddress.h"
#include "host/folderlistings.h"
#include "host/host.h"

namespace host {

FILE* OpenFileResolved(const std::string& name, const char* mode, const std::string& programFolder,
                       std::string* resolved, bool* foundInCurrent) {
  if (foundInCurrent) *foundInCurrent = false;
  if (resolved) *resolved = name;
  if (name.empty() || !mode) return nullptr;
  FILE* file = OpenFile(name, mode);
  bool reading = mode[0] == 'r' && !std::strchr(mode, 'w');
  if (!reading || IsAbsolutePath(name)) return file;
  if (file) {
    if (foundInCurrent) *foundInCurrent = true;
    return file;
  }
  std::string fallback = programFolder + name;
  if (resolved) *resolved = fallback;
  return OpenFile(fallback, mode);
}

namespace {

// The path as the disk holds it when its folder's kept listing holds its
// name in any case; empty when not (a folder that is not there holds
// nothing).
std::string ListedPath(const std::string& name) {
  std::string path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (!IsAbsolutePath(path)) path = CurrentFolder() + "/" + path;
  // "a/./b" and "a/b" are one folder.
  for (size_t dot = path.find("/./"); dot != std::string::npos; dot = path.find("/./", dot)) path.erase(dot, 2);
  const size_t slash = path.rfind('/');
  const std::string file = path.substr(slash + 1);
  if (file.empty() || file == "." || file == "..") return path;  // the open decides
  const std::string folder = NativePath(slash == 0 ? std::string("/") : path.substr(0, slash));
  const std::string found = FolderListings::Instance().Find(folder, file);
  return found.empty() ? std::string() : folder + (folder == "/" ? "" : "/") + found;
}

// Opens a listed name; the opens are counted for the tests.
FILE* OpenListed(const std::string& name) {
  const std::string path = ListedPath(name);
  FILE* file = path.empty() ? nullptr : OpenFile(path, "rb");
  if (file) FolderListings::Instance().NoteDataOpen();
  return file;
}

}  // namespace

FILE* OpenDataFileResolved(const std::string& name, const std::string& programFolder, std::string* resolved,
                           bool* foundInCurrent) {
  if (foundInCurrent) *foundInCurrent = false;
  if (resolved) *resolved = name;
  if (name.empty()) return nullptr;
  FILE* file = OpenListed(name);
  if (IsAbsolutePath(name)) return file;
  if (file) {
    if (foundInCurrent) *foundInCurrent = true;
    return file;
  }
  const std::string fallback = programFolder + name;
  if (resolved) *resolved = fallback;
  return OpenListed(fallback);
}

bool IsWebAddress(const std::string& target) {
  auto starts = [&](const char* prefix) {
    size_t n = std::strlen(prefix);
    if (target.size() <= n) return false;
    for (size_t i = 0; i < n; ++i) {
      if (std::tolower(static_cast<unsigned char>(target[i])) != prefix[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

std::string DocumentTarget(const std::string& resolvedName) {
  if (resolvedName.empty()) return std::string();
  if (IsWebAddress(resolvedName)) {
    for (char c : resolvedName) {
      if (static_cast<unsigned char>(c) < 0x20 || c == ' ') return std::string();
    }
    return resolvedName;
  }
  std::string target = NativePath(resolvedName);
  if (!PathExists(target) || IsFolder(target)) return std::string();
  if (!IsAbsolutePath(target)) target = CurrentFolder() + "/" + target;
  return target;
}

namespace {

bool IsAnchorText(const std::string& anchor) {
  if (anchor.empty()) return false;
  for (char c : anchor)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

// An absolute path as a file address: every byte but the unreserved ones and
// the slashes is percent-encoded, so a '#' or '%' in a folder's name stays
// part of the path.
std::string FileAddress(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (char c : path) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      address += c;
    } else {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 15];
    }
  }
  return address;
}

}  // namespace

std::string DocumentTargetAt(const std::string& resolvedName, const std::string& anchor) {
  if (!IsAnchorText(anchor)) return std::string();
  const std::string target = DocumentTarget(resolvedName);
  if (target.empty()) return target;
  return (IsWebAddress(target) ? target : FileAddress(target)) + "#" + anchor;
}

}  // namespace host
