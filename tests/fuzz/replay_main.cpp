// Replays a fuzz target's saved inputs without libFuzzer, as a test of the
// normal build: the empty input (libFuzzer's first too), then every file of
// the folders named, in name order, each once. A target that finds a fault
// aborts or crashes, which fails the test; built with SANITIZE=ON,
// AddressSanitizer and UBSan report what the plain build cannot see.
// Usage: fuzz-replay-<group> TARGET CORPUS [MORE_FOLDERS...]
// The corpus must hold at least one file; later folders may be missing.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "tests/fuzz/replay.h"

namespace fs = std::filesystem;

namespace {

const FuzzTarget* FindTarget(const char* name) {
  for (size_t i = 0; i < kFuzzTargetCount; ++i)
    if (std::strcmp(kFuzzTargets[i].name, name) == 0) return &kFuzzTargets[i];
  return nullptr;
}

// The files of a folder, by absolute path (a target may change the working
// folder), in name order.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file()) files.push_back(fs::absolute(entry.path()));
  std::sort(files.begin(), files.end());
  return files;
}

// The input in a buffer of exactly its size, as libFuzzer hands it over, so
// that a read past the end is one past the allocation.
int Run(const FuzzTarget& target, const std::string& bytes) {
  std::unique_ptr<uint8_t[]> data(new uint8_t[bytes.size()]);
  std::memcpy(data.get(), bytes.data(), bytes.size());
  return target.run(data.get(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TARGET CORPUS [MORE_FOLDERS...]\n", argv[0]);
    return 2;
  }
  const FuzzTarget* target = FindTarget(argv[1]);
  if (!target) {
    std::fprintf(stderr, "%s: no fuzz target %s in this program\n", argv[0], argv[1]);
    return 2;
  }
  std::vector<fs::path> files;
  for (int i = 2; i < argc; ++i) {
    const std::vector<fs::path> found = FilesIn(argv[i]);
    if (i == 2 && found.empty()) {
      std::fprintf(stderr, "%s: the corpus %s holds no inputs\n", argv[1], argv[2]);
      return 1;
    }
    files.insert(files.end(), found.begin(), found.end());
  }
  Run(*target, std::string());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[1], file.c_str());
      return 1;
    }
    // Named before it runs: a crash leaves its input as the last line.
    std::printf("%s\n", file.c_str());
    std::fflush(stdout);
    Run(*target, bytes);
  }
  std::printf("%s: %zu inputs replayed\n", argv[1], files.size() + 1);
  return 0;
}
