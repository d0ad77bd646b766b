// Crash support: the handlers for fatal signals and uncaught C++ exceptions,
// and what a crash report needs to look at (registers, the stack, the loaded
// modules and their symbols), gathered with calls that are safe inside a
// signal handler. The report's text is written by the platform layer
// (kivlib/platform/crashreport), which installs itself as the reporter.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::crash {

// What went wrong, in the terms the report names failures by.
enum class Kind {
  Unknown,
  AccessViolation,       // SIGSEGV
  StackOverflow,         // SIGSEGV just beyond the stack pointer
  InPageError,           // SIGBUS
  DatatypeMisalignment,  // SIGBUS, misaligned address
  IllegalInstruction,    // SIGILL
  PrivilegedInstruction,
  IntegerDivideByZero,   // SIGFPE
  IntegerOverflow,
  FloatDivideByZero,
  FloatOverflow,
  FloatUnderflow,
  FloatInexactResult,
  FloatInvalidOperation,
  ArrayBoundsExceeded,
  Abort,                 // SIGABRT
  CppException,          // an uncaught C++ exception (std::terminate)
};

// The processor state at the failure (x86-64; empty elsewhere).
struct Registers {
  uint64_t rax, rbx, rcx, rdx, rsi, rdi, rbp, rsp;
  uint64_t r8, r9, r10, r11, r12, r13, r14, r15;
  uint64_t rip, eflags;
  uint16_t cs, ss, ds, es, fs, gs;
};

// One step of a stack walk: the stack slot that holds a return address, and
// that address.
struct Frame {
  uintptr_t slot;
  uintptr_t returnAddress;
};

struct Context {
  Kind kind = Kind::Unknown;
  int signal = 0;
  bool hasFaultAddress = false;
  uintptr_t faultAddress = 0;
  bool writeAccess = false;  // the faulting access was a write
  bool hasRegisters = false;
  Registers registers{};
  uintptr_t instruction = 0;    // where it failed
  uintptr_t stackPointer = 0;
  uintptr_t framePointer = 0;
  bool mainThread = true;
  int threadId = 0;
  // An uncaught C++ exception: its type and message ("std::runtime_error:
  // text"); null otherwise.
  const char* exceptionText = nullptr;
  // Frames recorded before the signal (uncaught C++ exceptions, unwound
  // where that is safe); when none, the reporter walks the frame pointers.
  const Frame* frames = nullptr;
  int frameCount = 0;
};

using Reporter = void (*)(const Context& context);

// Installs the handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT (run
// on a stack of their own, so a stack overflow is reported too) and for
// std::terminate. The first failure calls the reporter once; then the
// signal's default action ends the process as it would have without them.
void InstallHandlers(Reporter reporter);

// --- Safe inside a signal handler -------------------------------------------

// Copies memory that may not be readable; false when it is not.
bool SafeRead(uintptr_t address, void* out, size_t size);

// The loaded modules: ELF images mapped from files, read from
// /proc/self/maps into fixed storage. ReadModules also finds where the stack
// holding stackPointer ends (0 when no region holds it): the end of its
// region, or for the main thread the start of the program's arguments and
// environment, which never belong in a report.
struct Module {
  uintptr_t base;   // where the file's first byte is mapped
  uintptr_t end;    // end of its last mapping
  const char* path;
};
bool ReadModules(uintptr_t stackPointer, uintptr_t& stackEnd);
int ModuleCount();
const Module* ModuleAt(int index);
const Module* FindModule(uintptr_t address);
const char* BaseName(const char* path);

// The function symbol containing an address, from the module file's symbol
// table: its (mangled) name and the offset into it. False when there is none.
bool FindSymbol(const Module& module, uintptr_t address, char* name, size_t nameSize, uintptr_t& offset);

// Walks the chain of saved frame pointers from framePointer, keeping every
// frame within [low, high). Returns the number of frames written.
int WalkFramePointers(uintptr_t framePointer, uintptr_t low, uintptr_t high, Frame* out, int max);

// Files: opened for appending (created when missing), written, flushed to
// disk and closed; the size and modification time of a file.
int OpenForAppend(const char* path);
void WriteAll(int fd, const char* text, size_t size);
void CloseFile(int fd);
bool FileInfo(const char* path, int64_t& size, int64_t& modified);
// Seconds since 1970, now.
int64_t Now();
// A line for someone watching the program's error output.
void DebugOutput(const char* text);

// --- Not safe in a signal handler: read once at installation ----------------
struct Machine {
  int processors = 1;
  int processorType = 0;  // 8664 on x86-64, 586 on x86
  uint64_t memoryBytes = 0;
  int64_t utcOffsetSeconds = 0;  // local time minus UTC
};
Machine ReadMachine();
// Sets up the memory probe SafeRead falls back on (InstallHandlers calls it).
void PrepareMemoryProbe();

}  // namespace host::crash
