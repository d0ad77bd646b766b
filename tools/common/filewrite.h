// How the tools write their outputs: whole, through a temporary file renamed
// over the target, so a build stopped midway never leaves a half file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Writes the bytes to path. Refuses (false, with the reason on stderr) a
// target that exists and is not a regular file: renaming over a device such
// as /dev/null would replace it.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size);
inline bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
  return WriteFileAtomically(path, bytes.data(), bytes.size());
}
inline bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes) {
  return WriteFileAtomically(path, bytes.data(), bytes.size());
}
