// The handlers for fatal signals and uncaught C++ exceptions.
#include <cxxabi.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <typeinfo>

#include "host/crash.h"

namespace host::crash {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

Reporter g_reporter = nullptr;
// Set by the first fatal signal and never cleared. A later one, including a fault inside the
// reporter, skips the report and goes straight to the default action.
std::atomic<bool> g_failed{false};

// A stack of its own, so a stack overflow can still be reported.
alignas(16) char g_altStack[64 * 1024];

// What the terminate handler found out, for the abort that follows.
std::atomic<bool> g_cppException{false};
// Fixed storage filled by OnTerminate and handed to the reporter by pointer, so the signal handler
// has nothing to allocate.
char g_exceptionText[1024];
constexpr int kMaxFrames = 128;
Frame g_frames[kMaxFrames];
int g_frameCount = 0;
std::terminate_handler g_previousTerminate = nullptr;

// Needs the registers and the fault address already in the context, because the stack overflow
// test compares them.
Kind Classify(int sig, int code, const Context& c) {
  switch (sig) {
    case SIGSEGV: {
      // A fault just beyond the stack pointer is the stack running out.
      uintptr_t sp = c.stackPointer, addr = c.faultAddress;
      // Subtracts the smaller from the larger, since these are unsigned and the fault may lie on
      // either side of the stack pointer.
      uintptr_t distance = addr > sp ? addr - sp : sp - addr;
      if (c.hasFaultAddress && c.hasRegisters && distance < 64 * 1024) {
        char probe;
        // Being near the stack pointer is not enough: if the address can be read, the stack is
        // still mapped there and the fault is an ordinary access violation.
        if (!SafeRead(addr, &probe, 1)) return Kind::StackOverflow;
      }
      return Kind::AccessViolation;
    }
    case SIGBUS:
      return code == BUS_ADRALN ? Kind::DatatypeMisalignment : Kind::InPageError;
    case SIGILL:
      return (code == ILL_PRVOPC || code == ILL_PRVREG) ? Kind::PrivilegedInstruction : Kind::IllegalInstruction;
    case SIGFPE:
      switch (code) {
        case FPE_INTDIV: return Kind::IntegerDivideByZero;
        case FPE_INTOVF: return Kind::IntegerOverflow;
        case FPE_FLTDIV: return Kind::FloatDivideByZero;
        case FPE_FLTOVF: return Kind::FloatOverflow;
        case FPE_FLTUND: return Kind::FloatUnderflow;
        case FPE_FLTRES: return Kind::FloatInexactResult;
        case FPE_FLTINV: return Kind::FloatInvalidOperation;
        case FPE_FLTSUB: return Kind::ArrayBoundsExceeded;
        default: return Kind::Unknown;
      }
    case SIGABRT:
      // An uncaught exception also ends in SIGABRT; the flag left by OnTerminate tells it from a
      // plain abort.
      return g_cppException.load() ? Kind::CppException : Kind::Abort;
    default:
      return Kind::Unknown;
  }
}

// On other processors nothing is filled in and hasRegisters stays false, so Classify cannot report
// a stack overflow there.
void FillRegisters(const void* uc, Context& c) {
#if defined(__x86_64__)
  const auto* ctx = static_cast<const ucontext_t*>(uc);
  const greg_t* g = ctx->uc_mcontext.gregs;
  Registers& r = c.registers;
  r.rax = g[REG_RAX]; r.rbx = g[REG_RBX]; r.rcx = g[REG_RCX]; r.rdx = g[REG_RDX];
  r.rsi = g[REG_RSI]; r.rdi = g[REG_RDI]; r.rbp = g[REG_RBP]; r.rsp = g[REG_RSP];
  r.r8 = g[REG_R8]; r.r9 = g[REG_R9]; r.r10 = g[REG_R10]; r.r11 = g[REG_R11];
  r.r12 = g[REG_R12]; r.r13 = g[REG_R13]; r.r14 = g[REG_R14]; r.r15 = g[REG_R15];
  r.rip = g[REG_RIP];
  r.eflags = g[REG_EFL];
  // CS, GS, FS and SS share one word; DS and ES are not kept on x86-64.
  uint64_t segments = static_cast<uint64_t>(g[REG_CSGSFS]);
  r.cs = static_cast<uint16_t>(segments);
  r.gs = static_cast<uint16_t>(segments >> 16);
  r.fs = static_cast<uint16_t>(segments >> 32);
  r.ss = static_cast<uint16_t>(segments >> 48);
  r.ds = r.es = 0;
  c.hasRegisters = true;
  c.instruction = r.rip;
  c.stackPointer = r.rsp;
  c.framePointer = r.rbp;
  // A page fault's error code says whether the access was a write.
  c.writeAccess = g[REG_TRAPNO] == 14 && (g[REG_ERR] & 2) != 0;
#else
  (void)uc;
  (void)c;
#endif
}

void OnFatalSignal(int sig, siginfo_t* info, void* uc) {
  if (!g_failed.exchange(true) && g_reporter) {
    Context c;
    c.signal = sig;
    FillRegisters(uc, c);
    if (sig == SIGSEGV || sig == SIGBUS) {
      c.hasFaultAddress = true;
      c.faultAddress = reinterpret_cast<uintptr_t>(info->si_addr);
    }
    c.kind = Classify(sig, info->si_code, c);
    c.threadId = static_cast<int>(::syscall(SYS_gettid));
    // On Linux the main thread's id equals the process id.
    c.mainThread = c.threadId == ::getpid();
    if (c.kind == Kind::CppException) {
      c.exceptionText = g_exceptionText[0] ? g_exceptionText : nullptr;
      c.frames = g_frames;
      c.frameCount = g_frameCount;
    }
    g_reporter(c);
  }
  // Then what would have happened without us.
  struct sigaction dfl;
  std::memset(&dfl, 0, sizeof dfl);
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  // A blocked signal would stay pending after raise instead of ending the process.
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, sig);
  ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(sig);
}

// Records the stack at the terminate handler: return addresses with the
// slots they sit in (the call frame address less one word).
struct UnwindState {
  uintptr_t lastCfa = 0;
  bool haveLast = false;
};

// Called once per frame, innermost first. A frame's return address lies one word below the call
// frame address of the function it called, so each visit pairs its own address with the previous
// visit's value: a lastCfa of 0x1000 gives slot 0xFF8. The first visit has no predecessor and only
// stores its value.
_Unwind_Reason_Code CollectFrame(_Unwind_Context* ctx, void* arg) {
  auto* state = static_cast<UnwindState*>(arg);
  uintptr_t ip = _Unwind_GetIP(ctx);
  uintptr_t cfa = _Unwind_GetCFA(ctx);
  if (state->haveLast && g_frameCount < kMaxFrames && state->lastCfa >= sizeof(uintptr_t))
    g_frames[g_frameCount++] = Frame{state->lastCfa - sizeof(uintptr_t), ip};
  state->lastCfa = cfa;
  state->haveLast = true;
  return ip == 0 || g_frameCount >= kMaxFrames ? _URC_END_OF_STACK : _URC_NO_REASON;
}

// Cuts the text to fit and keeps the terminating zero: with 1000 bytes used, a text of 50 is cut
// to 23, and the zero lands in byte 1023.
void Append(size_t& used, const char* text) {
  size_t len = std::strlen(text);
  if (used + len >= sizeof g_exceptionText) len = sizeof g_exceptionText - 1 - used;
  std::memcpy(g_exceptionText + used, text, len);
  used += len;
  g_exceptionText[used] = 0;
}

void OnTerminate() {
  // Once a report has begun, its text and frames must not be overwritten.
  if (!g_failed.load()) {
    size_t used = 0;
    g_exceptionText[0] = 0;
    // The type is null when terminate was called without an active exception; the text then stays
    // empty and the report gets a null exceptionText.
    if (std::type_info* type = abi::__cxa_current_exception_type()) {
      int status = 0;
      char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
      Append(used, status == 0 && name ? name : type->name());
      std::free(name);
      try {
        // Rethrowing the current exception is the way to reach its message. One not derived from
        // std::exception ends in the catch-all and leaves just its type name.
        throw;
      } catch (const std::exception& e) {
        Append(used, ": ");
        Append(used, e.what());
      } catch (...) {
      }
    }
    UnwindState state;
    g_frameCount = 0;
    _Unwind_Backtrace(CollectFrame, &state);
    // Set last, so the SIGABRT handler sees the flag only when the text and the frames are
    // complete.
    g_cppException = true;
  }
  // The usual last words on standard error, then abort.
  if (g_previousTerminate) g_previousTerminate();
  // Reached when there is no previous handler or it returns; the abort raises the SIGABRT that
  // leads to the report.
  std::abort();
}

}  // namespace

void InstallHandlers(Reporter reporter) {
  // Stored before any handler is installed, since OnFatalSignal skips the report while this is
  // null.
  g_reporter = reporter;
  PrepareMemoryProbe();
  stack_t ss;
  std::memset(&ss, 0, sizeof ss);
  ss.ss_sp = g_altStack;
  ss.ss_size = sizeof g_altStack;
  ::sigaltstack(&ss, nullptr);
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_sigaction = OnFatalSignal;
  // SA_SIGINFO passes the fault details, SA_ONSTACK selects the separate stack, and SA_NODEFER
  // lets a second fault inside the handler enter it again and reach the default action.
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&sa.sa_mask);
  for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
  std::terminate_handler previous = std::set_terminate(OnTerminate);
  // On a repeated installation the previous handler is OnTerminate itself; storing it would make
  // OnTerminate call itself without end.
  if (previous != OnTerminate) g_previousTerminate = previous;
}

}  // namespace host::crash
