/*
 * Gathers paths and machine facts while the program is healthy, then writes one text report when a
 * failure arrives. Arm fills g_setup and installs OnFailure as the handler; OnFailure passes the
 * failure's context to CrashReport, which claims g_written, opens the first log that takes it and
 * reads the module list. A Writer then streams the text through a fixed buffer, with SymbolLine,
 * StackDump and ModuleList adding their parts. The failure path uses fixed or static buffers in
 * place of strings, because the heap may be damaged or locked by then.
 */
#include "kivlib/platform/crashreport.h"

#include <atomic>
#include <cstring>
#include <string>

#include "host/crash.h"
#include "host/host.h"

std::string GetProductName();  // the program's product title

namespace {

using host::crash::Kind;

// Everything the report needs that cannot be found out safely at the time of
// the failure, gathered when the report is armed.
struct Setup {
  char programName[256] = "Unknown";
  char programPath[4096] = "";
  // Tried in this order; an empty path is skipped.
  char reportPath[2][4096] = {"", ""};
  host::crash::Machine machine;
};
Setup g_setup;
// Set by the first report and never cleared, so a failure in another thread, or inside the report
// itself, cannot start a second one.
std::atomic<bool> g_written{false};

// Names of the failures, as the report words them.
struct KindText {
  Kind kind;
  const char* text;
};
constexpr KindText kKindTexts[] = {
    {Kind::DatatypeMisalignment, "a Datatype Misalignment"},
    {Kind::AccessViolation, "an Access Violation"},
    {Kind::InPageError, "an In Page Error"},
    {Kind::IllegalInstruction, "an Illegal Instruction"},
    {Kind::ArrayBoundsExceeded, "a Array Bounds Exceeded"},
    {Kind::FloatDivideByZero, "a Float Divide by Zero"},
    {Kind::FloatInexactResult, "a Float Inexact Result"},
    {Kind::FloatInvalidOperation, "a Float Invalid Operation"},
    {Kind::FloatOverflow, "a Float Overflow"},
    {Kind::FloatUnderflow, "a Float Underflow"},
    {Kind::IntegerDivideByZero, "an Integer Divide by Zero"},
    {Kind::IntegerOverflow, "an Integer Overflow"},
    {Kind::PrivilegedInstruction, "a Privileged Instruction"},
    {Kind::StackOverflow, "a Stack Overflow"},
    {Kind::CppException, "a C++ Exception"},
    {Kind::Abort, "an Abort"},
};

const char* KindName(Kind kind) {
  for (const KindText& k : kKindTexts) {
    if (k.kind == kind) return k.text;
  }
  return "Unknown exception type";
}

// Cuts the text to size - 1 bytes and always ends it with a zero: "abcdef" into 4 bytes gives
// "abc". size must be at least 1, or size - 1 wraps around.
void CopyText(char* dst, size_t size, const std::string& src) {
  size_t n = src.size() < size - 1 ? src.size() : size - 1;
  std::memcpy(dst, src.data(), n);
  dst[n] = 0;
}

// Formats into a fixed buffer and writes it out as it fills: no allocation,
// so it works inside a signal handler.
class Writer {
 public:
  explicit Writer(int fd) : m_nFd(fd) {}
  // The last part of the text leaves the buffer here, so the Writer has to be destroyed before its
  // file is closed.
  ~Writer() { Flush(); }

  Writer& Text(const char* s) {
    while (*s) Char(*s++);
    return *this;
  }
  Writer& Char(char c) {
    // The buffer is emptied just before a character that would not fit, so text of any length
    // passes through the 1024 bytes.
    if (m_nUsed == sizeof m_szBuffer) Flush();
    m_szBuffer[m_nUsed++] = c;
    return *this;
  }
  // Lower-case hexadecimal, at least digits long.
  Writer& Hex(uint64_t value, int digits) {
    char tmp[16];
    int n = 0;
    do {
      tmp[n++] = "0123456789abcdef"[value & 0xF];
      value >>= 4;
    } while (value != 0 && n < 16);
    // The digits were collected lowest first, so the padding goes out before they are written in
    // reverse: 0x2b with 4 digits is stored as "b2" and comes out as "002b".
    for (int i = n; i < digits; ++i) Char('0');
    while (n > 0) Char(tmp[--n]);
    return *this;
  }
  Writer& Dec(int64_t value, int digits = 1) {
    // Negating as an unsigned value also works for the smallest int64_t, whose positive
    // counterpart does not fit the signed type.
    uint64_t v = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // The sign precedes the padding and does not count as a digit: -5 with 2 digits gives "-05".
    if (value < 0) Char('-');
    char tmp[24];
    int n = 0;
    do {
      tmp[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    for (int i = n; i < digits; ++i) Char('0');
    while (n > 0) Char(tmp[--n]);
    return *this;
  }
  Writer& Address(uint64_t value) { return Text("0x").Hex(value, 2 * sizeof(uintptr_t)); }
  void Flush() {
    host::crash::WriteAll(m_nFd, m_szBuffer, m_nUsed);
    m_nUsed = 0;
  }

 private:
  int m_nFd;
  size_t m_nUsed = 0;
  char m_szBuffer[1024];
};

// "month/day/year hh:mm:ss" in local time.
void DateText(Writer& w, int64_t utcSeconds) {
  int64_t local = utcSeconds + g_setup.machine.utcOffsetSeconds;
  int64_t days = local / 86400, secs = local % 86400;
  // Division rounds toward zero, so a time before 1970 leaves a negative remainder. One second
  // before gives days 0 and secs -1, corrected to day -1 and 86399, which is 23:59:59.
  if (secs < 0) {
    secs += 86400;
    --days;
  }
  // Civil date from days since 1970-01-01.
  days += 719468;
  // Years are counted from 1 March, which puts the leap day last, in 400-year eras of 146097 days.
  // For 1 January 1970 days is 719468: era 4, doe 135080, yoe 369, doy 306, mp 10, so day 1, month
  // 1, and year 369 + 1600 + 1 = 1970.
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t doe = days - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t day = doy - (153 * mp + 2) / 5 + 1;
  int64_t month = mp < 10 ? mp + 3 : mp - 9;
  int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  w.Dec(month).Char('/').Dec(day).Char('/').Dec(year).Char(' ');
  w.Dec(secs / 3600, 2).Char(':').Dec(secs / 60 % 60, 2).Char(':').Dec(secs % 60, 2);
}

// "module!symbol+offset (address)", or "module (address)" without a symbol.
// A return address is named after the call before it: a call that never
// returns (a throw, an abort) can be a function's last instruction, so the
// address after it already lies in the next function.
void SymbolLine(Writer& w, uintptr_t address, const char* unknownModule, bool returnAddress = false) {
  // Static to spare the stack, which may be nearly used up; each call overwrites it.
  static char name[512];
  const uintptr_t lookup = returnAddress && address > 0 ? address - 1 : address;
  const host::crash::Module* module = host::crash::FindModule(lookup);
  uintptr_t offset = 0;
  if (module && host::crash::FindSymbol(*module, lookup, name, sizeof name, offset)) {
    // Adds back the byte taken off for the lookup, so the printed offset belongs to the address
    // itself: a call ending 16 bytes into a function is looked up at 15 and printed as +16.
    offset += address - lookup;
    w.Text(host::crash::BaseName(module->path)).Char('!').Text(name).Char('+').Dec(static_cast<int64_t>(offset));
  } else {
    w.Text(module ? host::crash::BaseName(module->path) : unknownModule);
  }
  w.Text(" (").Address(address).Text(")\r\n");
}

// Stack words from position up to and including last, eight to a line.
bool DumpWords(Writer& w, uintptr_t& position, uintptr_t last) {
  int column = 0;
  bool ok = true;
  for (; position <= last; position += sizeof(uintptr_t)) {
    uintptr_t word;
    // Each word is read through SafeRead because the stack may be damaged or end early. On failure
    // position stays at the unreadable word; on success it ends one word past last, where the next
    // call goes on.
    if (!host::crash::SafeRead(position, &word, sizeof word)) {
      ok = false;
      break;
    }
    if (column == 0) w.Address(position).Text(": ");
    else w.Char(' ');
    w.Address(word);
    if (++column == 8) {
      w.Text("\r\n");
      column = 0;
    }
  }
  if (column != 0) w.Text("\r\n");
  return ok;
}

void StackDump(Writer& w, const host::crash::Context& c, uintptr_t stackEnd) {
  // From the failing stack pointer up to 8 KiB, or the top of the stack.
  uintptr_t start = c.stackPointer;
  uintptr_t end = start + 8192;
  // The known top of the stack counts only when it lies above start and shortens the range. end
  // itself is not dumped.
  if (stackEnd != 0 && stackEnd > start && stackEnd < end) end = stackEnd;
  // A stack that ran out leaves the stack pointer below its last page: the
  // dump begins at the first page that can be read.
  uintptr_t word;
  while (start < end && !host::crash::SafeRead(start, &word, sizeof word)) start = (start | 0xFFF) + 1;
  SymbolLine(w, c.instruction, "Unknown");

  // Used only when the context brings no frames of its own: the chain of frame pointers is then
  // followed inside the dumped range. Static because the failing stack may have no room for 256
  // frames.
  static host::crash::Frame walked[256];
  const host::crash::Frame* frames = c.frames;
  int count = c.frameCount;
  if (count == 0) {
    frames = walked;
    count = host::crash::WalkFramePointers(c.framePointer, start, end, walked, 256);
  }
  uintptr_t position = start;
  for (int i = 0; i < count && position < end; ++i) {
    const host::crash::Frame& f = frames[i];
    if (f.slot < position) continue;  // below the dump (frames of the handler itself)
    if (f.slot >= end) break;
    // The words up to and including the one that holds the return address come first, then the
    // line naming that address, so each symbol stands directly below its place in the dump. This
    // relies on slots that rise from frame to frame; those already passed are skipped above.
    if (!DumpWords(w, position, f.slot)) {
      w.Text("Exception encountered during stack dump.\r\n");
      return;
    }
    // A zero return address marks the outermost frame, and the dump stops without the words above
    // it.
    if (f.returnAddress == 0) return;
    SymbolLine(w, f.returnAddress, "Error - Unknown", true);
  }
  // The walk ended: the rest of the covered stack.
  if (position < end && !DumpWords(w, position, end - sizeof(uintptr_t)))
    w.Text("Exception encountered during stack dump.\r\n");
}

void ModuleList(Writer& w) {
  for (int i = 0; i < host::crash::ModuleCount(); ++i) {
    const host::crash::Module* m = host::crash::ModuleAt(i);
    int64_t size = 0, modified = 0;
    // When the file cannot be queried, size and time stamp are printed as zeros and the date is
    // left out, but the module still gets its line.
    bool info = host::crash::FileInfo(m->path, size, modified);
    // ELF files carry no link time: the file's modification time stands in.
    w.Text(m->path).Text(", loaded at ").Address(m->base).Text(" - ").Dec(info ? size : 0).Text(" bytes - ");
    w.Hex(static_cast<uint64_t>(info ? modified : 0) & 0xFFFFFFFFu, 8);
    if (info) {
      w.Text(" - file date is ");
      DateText(w, modified);
    }
    w.Text("\r\n");
  }
}

void OnFailure(const host::crash::Context& context) { CrashReport(context); }

bool Arm(bool disabled) {
  if (disabled) return false;
  std::string exe = host::ExecutablePath();
  if (!exe.empty()) {
    CopyText(g_setup.programPath, sizeof g_setup.programPath, exe);
    std::string name = exe.substr(exe.find_last_of('/') + 1);
    size_t dot = name.find_last_of('.');
    // Cuts the extension, so "game.bin" reports as "game". A dot in first place is kept, since
    // cutting there would leave no name.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    CopyText(g_setup.programName, sizeof g_setup.programName, name);
  }
  std::string folder = exe.empty() ? std::string() : exe.substr(0, exe.find_last_of('/'));
  SetCrashReportFolders(folder, host::UserDataRoot() + "/" + GetProductName());
  g_setup.machine = host::crash::ReadMachine();
  // Comes last: a failure may call OnFailure from here on, and the report reads the paths and
  // machine facts set above.
  host::crash::InstallHandlers(OnFailure);
  return true;
}

}  // namespace

// Joins the arguments with single spaces so that both overloads search one string; a null argument
// adds only its space.
bool InstallCrashReport(int argc, char** argv) {
  std::string commandLine;
  for (int i = 0; i < argc; ++i) {
    if (i) commandLine += ' ';
    if (argv[i]) commandLine += argv[i];
  }
  return InstallCrashReport(commandLine.c_str());
}

bool InstallCrashReport(const char* commandLine) {
  // A null command line cannot hold the switch, so it arms the report.
  return Arm(commandLine && std::strstr(commandLine, "-noexceptiondump") != nullptr);
}

void SetCrashReportFolders(const std::string& first, const std::string& second) {
  // An empty folder must give an empty path: with the file name added it would point to the root
  // folder.
  CopyText(g_setup.reportPath[0], sizeof g_setup.reportPath[0], first.empty() ? std::string() : first + "/errorlog.txt");
  CopyText(g_setup.reportPath[1], sizeof g_setup.reportPath[1], second.empty() ? std::string() : second + "/errorlog.txt");
}

void CrashReport(const host::crash::Context& c) {
  // Claimed before the file is opened, so a report that finds no writable file is not tried again.
  if (g_written.exchange(true)) return;

  int fd = -1;
  for (const char* path : g_setup.reportPath) {
    if (path[0] && (fd = host::crash::OpenForAppend(path)) >= 0) break;
  }
  if (fd < 0) {
    host::crash::DebugOutput("Error creating exception report\n");
    return;
  }
  uintptr_t stackEnd = 0;
  // Runs before the module and symbol lookups below, and takes the stack pointer to find the end
  // of its stack. With stackEnd left at 0 the dump keeps its 8 KiB limit.
  host::crash::ReadModules(c.stackPointer, stackEnd);
  {
    Writer w(fd);
    const char* stars = "***************************************";
    w.Text("\r\n").Text(stars).Text("\r\n").Text(stars).Text("\r\n\r\n");
    const host::crash::Module* module = host::crash::FindModule(c.instruction);
    w.Text(g_setup.programName).Text(" caused ").Text(KindName(c.kind)).Text(" in module ");
    w.Text(module ? host::crash::BaseName(module->path) : "Unknown").Text(" at 0x");
    w.Hex(c.registers.cs, 4).Char(':').Address(c.instruction).Text(".\r\n");
    if (c.exceptionText) w.Text("Exception thrown: ").Text(c.exceptionText).Text(".\r\n");
    w.Text("Exception handler called in ");
    if (c.mainThread) w.Text("main thread");
    else w.Text("thread ").Dec(c.threadId);
    w.Text(".\r\n");
    w.Text("Error occurred at ");
    DateText(w, host::crash::Now());
    w.Text(".\r\n");
    w.Text(g_setup.programPath).Text(", run by Unknown.\r\n");
    w.Dec(g_setup.machine.processors).Text(" processor(s), type ").Dec(g_setup.machine.processorType).Text(".\r\n");
    // Rounds up to whole MiB: one byte over 1 MiB counts as 2.
    uint64_t mib = (g_setup.machine.memoryBytes + (1u << 20) - 1) >> 20;
    w.Dec(static_cast<int64_t>(mib)).Text(" MBytes physical memory.\r\n");
    if (c.kind == Kind::AccessViolation && c.hasFaultAddress) {
      w.Text(c.writeAccess ? "Write to" : "Read from").Text(" location ").Address(c.faultAddress);
      w.Text(" caused an access violation.\r\n");
    }

    w.Text("\r\nRegisters:\r\n");
    if (c.hasRegisters) {
      const host::crash::Registers& r = c.registers;
      w.Text("RAX=").Address(r.rax).Text(" CS=0x").Hex(r.cs, 4).Text(" RIP=").Hex(r.rip, 16);
      w.Text(" EFLGS=0x").Hex(r.eflags, 8).Text("\r\n");
      w.Text("RBX=").Address(r.rbx).Text(" SS=0x").Hex(r.ss, 4).Text(" RSP=").Address(r.rsp);
      w.Text(" RBP=").Address(r.rbp).Text("\r\n");
      w.Text("RCX=").Address(r.rcx).Text(" DS=0x").Hex(r.ds, 4).Text(" RSI=").Address(r.rsi);
      w.Text(" FS=0x").Hex(r.fs, 4).Text("\r\n");
      w.Text("RDX=").Address(r.rdx).Text(" ES=0x").Hex(r.es, 4).Text(" RDI=").Address(r.rdi);
      w.Text(" GS=0x").Hex(r.gs, 4).Text("\r\n");
      w.Text("R8=").Address(r.r8).Text(" R9=").Address(r.r9).Text(" R10=").Address(r.r10);
      w.Text(" R11=").Address(r.r11).Text("\r\n");
      w.Text("R12=").Address(r.r12).Text(" R13=").Address(r.r13).Text(" R14=").Address(r.r14);
      w.Text(" R15=").Address(r.r15).Text("\r\n");
    }
    w.Text("\r\n");

    w.Text("Bytes at CS:RIP:\r\n");
    for (int i = 0; i < 16; ++i) {
      unsigned char byte;
      if (c.instruction && host::crash::SafeRead(c.instruction + i, &byte, 1)) w.Text("0x").Hex(byte, 2).Char(' ');
      else w.Text("?? ");
    }
    w.Text("\r\n\r\nStack dump:\r\n");
    if (c.stackPointer) StackDump(w, c, stackEnd);

    w.Text("\r\n\tModule list: names, addresses, sizes, time stamps and file times:\r\n");
    ModuleList(w);
  }
  host::crash::CloseFile(fd);
}
