// What a report says about the machine: the system's release, the
// processors, the memory and the local time, read from /proc, /etc and the C
// library.
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "host/host.h"

namespace host {

namespace {

// Quotes are stripped along with blanks, so an os-release value written as "Linux 1" in quotes
// comes out bare.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\"");
  if (a == std::string::npos) return std::string();
  size_t b = s.find_last_not_of(" \t\"\r\n");
  return s.substr(a, b - a + 1);
}

// "key<sep>value" lines: the value of key, trimmed; empty when absent.
bool SplitLine(const std::string& line, char sep, std::string& key, std::string& value) {
  // Only the first separator splits: "a: b: c" gives key a and value "b: c". Without one, key and
  // value keep their former contents.
  size_t at = line.find(sep);
  if (at == std::string::npos) return false;
  key = Trim(line.substr(0, at));
  value = Trim(line.substr(at + 1));
  return true;
}

}  // namespace

OsRelease ReadOsRelease() {
  OsRelease out;
  std::ifstream in("/etc/os-release");
  std::string line, key, value;
  while (std::getline(in, line)) {
    if (SplitLine(line, '=', key, value) && key == "PRETTY_NAME") out.name = value;
  }
  struct utsname names;
  if (::uname(&names) == 0) {
    // sscanf stops at the first part that does not fit: "6.1.0-18" gives 6, 1 and 0, while
    // "6.1-rc2" leaves patch as it was.
    std::sscanf(names.release, "%d.%d.%d", &out.major, &out.minor, &out.patch);
    out.machine = names.machine;
    if (out.name.empty()) out.name = names.sysname;
  }
  return out;
}

std::vector<ProcessorInfo> ReadProcessors() {
  std::vector<ProcessorInfo> out;
  std::ifstream in("/proc/cpuinfo");
  std::string line, key, value;
  std::string family, model, stepping;
  // The id needs three values from separate lines, so they are gathered and joined only when a
  // processor's block ends. Without a family the id is left alone.
  auto finish = [&]() {
    if (out.empty()) return;
    if (!family.empty()) {
      out.back().id = "Family " + family + " Model " + model + " Stepping " + stepping;
    }
    family.clear();
    model.clear();
    stepping.clear();
  };
  while (std::getline(in, line)) {
    if (!SplitLine(line, ':', key, value)) continue;
    if (key == "processor") {
      // Must run before the new entry is added: finish writes to out.back(), still the processor
      // just read.
      finish();
      out.emplace_back();
    } else if (out.empty()) {
      continue;
    } else if (key == "model name") {
      out.back().name = value;
    } else if (key == "vendor_id") {
      out.back().vendor = value;
    } else if (key == "cpu MHz") {
      // atoi drops the fraction: "2893.202" gives 2893.
      out.back().megahertz = std::atoi(value.c_str());
    } else if (key == "cpu family") {
      family = value;
    } else if (key == "model") {
      model = value;
    } else if (key == "stepping") {
      stepping = value;
    }
  }
  // No further "processor" line closes the last block.
  finish();
  return out;
}

MemoryStatus ReadMemoryStatus() {
  MemoryStatus out;
  std::ifstream in("/proc/meminfo");
  std::string line, key, value;
  uint64_t commitLimit = 0, committed = 0;
  while (std::getline(in, line)) {
    if (!SplitLine(line, ':', key, value)) continue;
    // strtoull stops at the unit: "2048 kB" gives 2097152 bytes.
    uint64_t bytes = std::strtoull(value.c_str(), nullptr, 10) * 1024;
    if (key == "MemTotal") out.totalPhysical = bytes;
    else if (key == "MemAvailable") out.freePhysical = bytes;
    else if (key == "SwapTotal") out.totalSwap = bytes;
    else if (key == "SwapFree") out.freeSwap = bytes;
    else if (key == "CommitLimit") commitLimit = bytes;
    else if (key == "Committed_AS") committed = bytes;
  }
  if (out.totalPhysical == 0) out.totalPhysical = PhysicalMemoryBytes();
  out.totalVirtual = commitLimit;
  // Committed memory can exceed the limit when the kernel overcommits; the unsigned difference
  // would then wrap to a huge number.
  out.freeVirtual = commitLimit > committed ? commitLimit - committed : 0;
  // Keeps the division from a zero total and the subtraction from wrapping. With 8000 in total and
  // 2000 free the load is 75.
  if (out.totalPhysical > 0 && out.freePhysical <= out.totalPhysical) {
    out.loadPercent = static_cast<int>((out.totalPhysical - out.freePhysical) * 100 / out.totalPhysical);
  }
  return out;
}

LocalTime ToLocalTime(int64_t seconds) {
  LocalTime out;
  time_t t = static_cast<time_t>(seconds);
  struct tm local;
  if (::localtime_r(&t, &local)) {
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec;
  }
  return out;
}

std::string ProcessCommandLine() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string text, part;
  // The kernel ends each argument with a NUL. Joined by blanks and not quoted, an argument that
  // contains blanks can no longer be told from several.
  while (std::getline(in, part, '\0')) {
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

}  // namespace host
