#include "tools/soundgen/oggwrite.h"

#include <cstdio>
#include <fstream>

#include "tools/common/oggencode.h"

namespace soundgen {

std::string EncodeOgg(const std::vector<float>& samples, long rate, float quality, uint32_t serial) {
  return EncodeOggVorbis(1, rate, quality, static_cast<int>(serial), static_cast<long>(samples.size()),
                         [&samples](float** buffer, long first, long count) {
                           for (long i = 0; i < count; ++i) buffer[0][i] = samples[static_cast<size_t>(first + i)];
                         });
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace soundgen
