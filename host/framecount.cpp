#include "host/framecount.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace host {

FrameCount::FrameCount(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty() || name.find('/') != std::string::npos) return;
  const std::string path = folder + "/" + name + ".frames";
  m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (m_fd >= 0) Write();
}

FrameCount::~FrameCount() {
  if (m_fd >= 0) ::close(m_fd);
}

void FrameCount::Add(uint32_t frames) {
  if (m_fd < 0) return;
  m_frames += frames;
  m_passes += 1;
  Write();
}

void FrameCount::Write() {
  unsigned char bytes[16];
  for (int i = 0; i < 8; ++i) {
    bytes[i] = static_cast<unsigned char>(m_frames >> (8 * i));
    bytes[8 + i] = static_cast<unsigned char>(m_passes >> (8 * i));
  }
  // In place at the file's start (the checks read until two reads agree); a
  // count that cannot be written only goes unseen.
  const ssize_t written = ::pwrite(m_fd, bytes, sizeof bytes, 0);
  (void)written;
}

std::string FrameCountFolder() {
  const char* folder = std::getenv("PELLOR_FRAME_COUNT");
  return folder ? folder : "";
}

}  // namespace host
