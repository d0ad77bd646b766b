// What a crash report looks at, read with system calls only (open, read,
// pread, write, fstat, process_vm_readv), into fixed storage: nothing here
// allocates or takes a lock, so it can run inside a signal handler.
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "host/crash.h"
#include "host/host.h"

#if defined(__GLIBC__)
// Where the C library found the program's start-up stack: argc, then the
// argument and environment pointers and their strings lie above it.
extern "C" void* __libc_stack_end;
#endif

namespace host::crash {

namespace {

// A pipe for probing memory where process_vm_readv is not allowed: writing
// from an unreadable address fails with EFAULT instead of faulting.
int g_probePipe[2] = {-1, -1};

bool ReadThroughPipe(uintptr_t address, void* out, size_t size) {
  if (g_probePipe[0] < 0) return false;
  auto* dst = static_cast<char*>(out);
  while (size > 0) {
    size_t chunk = size > 4096 ? 4096 : size;
    ssize_t n = ::write(g_probePipe[1], reinterpret_cast<const void*>(address), chunk);
    if (n <= 0) return false;
    ssize_t got = 0;
    while (got < n) {
      ssize_t r = ::read(g_probePipe[0], dst + got, static_cast<size_t>(n - got));
      if (r <= 0) return false;
      got += r;
    }
    dst += n;
    address += static_cast<uintptr_t>(n);
    size -= static_cast<size_t>(n);
  }
  return true;
}

constexpr int kMaxModules = 512;
constexpr size_t kPathPool = 96 * 1024;

Module g_modules[kMaxModules];
int g_moduleCount = 0;
char g_paths[kPathPool];
size_t g_pathUsed = 0;

uintptr_t ParseHex(const char*& p) {
  uintptr_t v = 0;
  for (;; ++p) {
    char c = *p;
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return v;
    v = v * 16 + static_cast<uintptr_t>(d);
  }
}

// One line of /proc/self/maps: "start-end perms offset dev inode   path".
void TakeMapsLine(const char* line, uintptr_t stackPointer, uintptr_t& stackEnd) {
  const char* p = line;
  uintptr_t start = ParseHex(p);
  if (*p++ != '-') return;
  uintptr_t end = ParseHex(p);
  if (stackPointer >= start && stackPointer < end) stackEnd = end;
  // Skip perms, then read the offset; skip dev and inode.
  while (*p == ' ') ++p;
  while (*p && *p != ' ') ++p;
  while (*p == ' ') ++p;
  uintptr_t offset = ParseHex(p);
  for (int field = 0; field < 2; ++field) {
    while (*p == ' ') ++p;
    while (*p && *p != ' ') ++p;
  }
  while (*p == ' ') ++p;
  if (*p != '/') return;  // anonymous, [stack], [vdso] and the like
  const char* path = p;
  size_t len = std::strlen(path);
  // A later mapping of the module seen last widens it.
  if (g_moduleCount > 0 && std::strcmp(g_modules[g_moduleCount - 1].path, path) == 0) {
    if (end > g_modules[g_moduleCount - 1].end) g_modules[g_moduleCount - 1].end = end;
    return;
  }
  // A module begins where its file's first byte is mapped, with the ELF mark.
  char magic[4];
  if (offset != 0 || !SafeRead(start, magic, 4) || std::memcmp(magic, ELFMAG, SELFMAG) != 0) return;
  if (g_moduleCount >= kMaxModules || g_pathUsed + len + 1 > kPathPool) return;
  char* stored = g_paths + g_pathUsed;
  std::memcpy(stored, path, len + 1);
  g_pathUsed += len + 1;
  g_modules[g_moduleCount++] = Module{start, end, stored};
}

bool ReadAt(int fd, uint64_t offset, void* out, size_t size) {
  auto* dst = static_cast<char*>(out);
  while (size > 0) {
    ssize_t n = ::pread(fd, dst, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    dst += n;
    offset += static_cast<uint64_t>(n);
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void PrepareMemoryProbe() {
  if (g_probePipe[0] < 0 && ::pipe2(g_probePipe, O_CLOEXEC | O_NONBLOCK) != 0) g_probePipe[0] = g_probePipe[1] = -1;
}

bool SafeRead(uintptr_t address, void* out, size_t size) {
  if (size == 0) return true;
  iovec local{out, size};
  iovec remote{reinterpret_cast<void*>(address), size};
  ssize_t n = ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0);
  if (n == static_cast<ssize_t>(size)) return true;
  if (n < 0 && (errno == ENOSYS || errno == EPERM)) return ReadThroughPipe(address, out, size);
  return false;
}

bool ReadModules(uintptr_t stackPointer, uintptr_t& stackEnd) {
  g_moduleCount = 0;
  g_pathUsed = 0;
  stackEnd = 0;
  int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  static char chunk[4096];
  static char line[4096 + 256];
  size_t lineLen = 0;
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (chunk[i] == '\n') {
        line[lineLen] = 0;
        TakeMapsLine(line, stackPointer, stackEnd);
        lineLen = 0;
      } else if (lineLen + 1 < sizeof line) {
        line[lineLen++] = chunk[i];
      }
    }
  }
  if (lineLen > 0) {
    line[lineLen] = 0;
    TakeMapsLine(line, stackPointer, stackEnd);
  }
  ::close(fd);
#if defined(__GLIBC__)
  // The arguments and the environment (which may hold secrets) stay out of
  // a report: the main thread's stack ends for it below them.
  uintptr_t arguments = reinterpret_cast<uintptr_t>(__libc_stack_end);
  if (arguments > stackPointer && arguments < stackEnd) stackEnd = arguments;
#endif
  return true;
}

int ModuleCount() { return g_moduleCount; }

const Module* ModuleAt(int index) { return index >= 0 && index < g_moduleCount ? &g_modules[index] : nullptr; }

const Module* FindModule(uintptr_t address) {
  for (int i = 0; i < g_moduleCount; ++i) {
    if (address >= g_modules[i].base && address < g_modules[i].end) return &g_modules[i];
  }
  return nullptr;
}

const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

bool FindSymbol(const Module& module, uintptr_t address, char* name, size_t nameSize, uintptr_t& offset) {
  if (nameSize == 0) return false;
  int fd = ::open(module.path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool found = false;
  Elf64_Ehdr eh;
  if (ReadAt(fd, 0, &eh, sizeof eh) && std::memcmp(eh.e_ident, ELFMAG, SELFMAG) == 0 &&
      eh.e_ident[EI_CLASS] == ELFCLASS64 && eh.e_shentsize == sizeof(Elf64_Shdr) &&
      eh.e_phentsize == sizeof(Elf64_Phdr)) {
    // Where the file's first byte was meant to load, so the load bias is
    // the difference to where it did.
    uint64_t firstVaddr = 0;
    bool haveLoad = false;
    for (unsigned i = 0; i < eh.e_phnum && !haveLoad; ++i) {
      Elf64_Phdr ph;
      if (!ReadAt(fd, eh.e_phoff + uint64_t{i} * sizeof ph, &ph, sizeof ph)) break;
      if (ph.p_type == PT_LOAD && ph.p_offset == 0) {
        firstVaddr = ph.p_vaddr & ~uint64_t{0xFFF};
        haveLoad = true;
      }
    }
    uint64_t target = address - module.base + firstVaddr;
    // The full symbol table when the file has one, else the dynamic one.
    Elf64_Shdr symtab{}, strtab{};
    bool haveTable = false;
    for (int pass = 0; pass < 2 && !haveTable && haveLoad; ++pass) {
      Elf64_Word wanted = pass == 0 ? SHT_SYMTAB : SHT_DYNSYM;
      for (unsigned i = 0; i < eh.e_shnum; ++i) {
        Elf64_Shdr sh;
        if (!ReadAt(fd, eh.e_shoff + uint64_t{i} * sizeof sh, &sh, sizeof sh)) break;
        if (sh.sh_type != wanted || sh.sh_entsize != sizeof(Elf64_Sym) || sh.sh_link >= eh.e_shnum) continue;
        if (ReadAt(fd, eh.e_shoff + uint64_t{sh.sh_link} * sizeof strtab, &strtab, sizeof strtab)) {
          symtab = sh;
          haveTable = true;
        }
        break;
      }
    }
    if (haveTable) {
      static Elf64_Sym syms[256];
      uint64_t count = symtab.sh_size / sizeof(Elf64_Sym);
      uint64_t bestValue = 0;
      uint32_t bestName = 0;
      bool haveBest = false;
      for (uint64_t first = 0; first < count && !haveBest; first += 256) {
        uint64_t n = count - first < 256 ? count - first : 256;
        if (!ReadAt(fd, symtab.sh_offset + first * sizeof(Elf64_Sym), syms, n * sizeof(Elf64_Sym))) break;
        for (uint64_t k = 0; k < n; ++k) {
          const Elf64_Sym& s = syms[k];
          // Only the function that contains the address: in a stripped
          // library the nearest symbol below would name the wrong function.
          if (ELF64_ST_TYPE(s.st_info) != STT_FUNC || s.st_shndx == SHN_UNDEF || s.st_value > target ||
              target >= s.st_value + s.st_size)
            continue;
          bestValue = s.st_value;
          bestName = s.st_name;
          haveBest = true;
          break;
        }
      }
      if (haveBest && bestName < strtab.sh_size) {
        size_t want = nameSize - 1;
        if (strtab.sh_size - bestName < want) want = static_cast<size_t>(strtab.sh_size - bestName);
        if (ReadAt(fd, strtab.sh_offset + bestName, name, want)) {
          name[want] = 0;
          name[nameSize - 1] = 0;
          offset = static_cast<uintptr_t>(target - bestValue);
          found = name[0] != 0;
        }
      }
    }
  }
  ::close(fd);
  return found;
}

int WalkFramePointers(uintptr_t framePointer, uintptr_t low, uintptr_t high, Frame* out, int max) {
  int count = 0;
  uintptr_t fp = framePointer;
  while (count < max) {
    if (fp < low || fp % sizeof(uintptr_t) != 0 || high < 2 * sizeof(uintptr_t) || fp > high - 2 * sizeof(uintptr_t))
      break;
    uintptr_t pair[2];
    if (!SafeRead(fp, pair, sizeof pair)) break;
    out[count++] = Frame{fp + sizeof(uintptr_t), pair[1]};
    if (pair[1] == 0 || pair[0] <= fp) break;  // the chain must climb the stack
    fp = pair[0];
  }
  return count;
}

int OpenForAppend(const char* path) {
  int fd;
  do {
    fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

void WriteAll(int fd, const char* text, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, text, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    size -= static_cast<size_t>(n);
  }
}

void CloseFile(int fd) {
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool FileInfo(const char* path, int64_t& size, int64_t& modified) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0;
  ::close(fd);
  if (!ok) return false;
  size = static_cast<int64_t>(st.st_size);
  modified = static_cast<int64_t>(st.st_mtim.tv_sec);
  return true;
}

int64_t Now() {
  timespec ts;
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec);
}

void DebugOutput(const char* text) { WriteAll(2, text, std::strlen(text)); }

Machine ReadMachine() {
  Machine m;
  long cpus = ::sysconf(_SC_NPROCESSORS_ONLN);
  m.processors = cpus > 0 ? static_cast<int>(cpus) : 1;
#if defined(__x86_64__)
  m.processorType = 8664;
#elif defined(__i386__)
  m.processorType = 586;
#endif
  m.memoryBytes = PhysicalMemoryBytes();
  time_t now = ::time(nullptr);
  struct tm local;
  if (::localtime_r(&now, &local)) m.utcOffsetSeconds = local.tm_gmtoff;
  return m;
}

}  // namespace host::crash
