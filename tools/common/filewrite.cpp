/*
 * Gathers failures of the write, close and rename into one flag, so a single exit removes the
 * temporary file and reports them.
 */
#include "tools/common/filewrite.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool WriteFileAtomically(const std::string& path, const void* data, size_t size) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "%s: not a regular file; not written\n", path.c_str());
    return false;
  }
  const std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "cannot write %s: %s\n", temp.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  // fclose stands first so the file is closed even after a short write; it also flushes, so a full
  // disk may show only here.
  ok = std::fclose(f) == 0 && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    std::remove(temp.c_str());
    std::fprintf(stderr, "writing %s failed\n", path.c_str());
  }
  return ok;
}
