// Writing a file so that it survives a crash or a power cut: through a
// temporary file that is synced before it is renamed over the old one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/host.h"
#include "host/syncfile.h"

namespace host {

namespace {

// Puts every byte down, a write at a time as the backend allows; false with
// errno set when a write fails.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    size_t allowed = Current().FileWriteAllowance(size);
    if (allowed == 0) {
      errno = ENOSPC;  // the disk is full
      return false;
    }
    ssize_t written = ::write(fd, data, allowed < size ? allowed : size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

std::string FolderOf(const std::string& native) {
  size_t cut = native.find_last_of('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? std::string("/") : native.substr(0, cut);
}

// Some file systems cannot sync a folder; the rename stands all the same.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
  Current().FileSynced(true);
}

}  // namespace

WriteFailure WriteFailureOf(int error) {
  switch (error) {
    case 0:
      return WriteFailure::NONE;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return WriteFailure::NO_ROOM;
    case EACCES:
    case EPERM:
    case EROFS:
      return WriteFailure::NOT_ALLOWED;
    case EISDIR:
      return WriteFailure::FOLDER_IN_THE_WAY;
    default:
      return WriteFailure::OTHER;
  }
}

bool WriteFileSafely(const std::string& path, const void* data, size_t size, WriteFailure* failure) {
  auto fail = [failure](int error) {
    if (failure) *failure = WriteFailureOf(error ? error : EIO);
    return false;
  };
  if (failure) *failure = WriteFailure::NONE;
  if (path.empty() || (size > 0 && !data)) return fail(EINVAL);
  const std::string target = NativePath(path);
  if (IsFolder(target)) return fail(EISDIR);
  const std::string temporary = target + ".tmp";
  // What an interrupted write left was never the file's contents.
  ::unlink(temporary.c_str());
  if (int refused = Current().FileCreateError()) return fail(refused);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return fail(errno);
  int error = 0;
  bool ok = WriteAll(fd, static_cast<const char*>(data), size);
  if (!ok) error = errno;
  if (ok) {
    ok = ::fsync(fd) == 0;
    if (!ok) error = errno;
    Current().FileSynced(false);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return fail(error);
  }
  SyncFolder(FolderOf(target));
  return true;
}

bool SyncOpenFile(std::FILE* file) {
  if (!file || std::fflush(file) != 0) return false;
  if (::fsync(::fileno(file)) != 0) return false;
  Current().FileSynced(false);
  return true;
}

}  // namespace host
