/*
 * Writes the bonus program's log as time-stamped lines through one member file pointer and one
 * text buffer. The constructor creates the file, writes the heading and then the report on the
 * machine. Print and Error format into the shared buffer, and WriteLine opens the file for
 * appending, writes the line and closes it again. The pointer is null between messages, and Open
 * tests it to see whether it has work to do. The destructor appends the error total.
 */
#include "bonus/engine/htmllog.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "bonus/engine/files.h"
#include "host/crash.h"
#include "host/host.h"

namespace {

const char* const STARS = "****************************************************";
const char* const STUDIO_LINE = "Selvo Solitaire";
// Both line formats take the clock as an int and then the text, in that order, because WriteLine
// passes the same two arguments to whichever it is given.
const char* const MESSAGE_FORMAT = "%7d> %s\n";
const char* const ERROR_FORMAT = "%7d> <B><FONT color= 'ff0000'>Error:</FONT></B> %s\n";

}  // namespace

// When the file cannot be created the constructor stops before the report. The object stays
// usable, and later messages try to open the file again.
CHtmlLog::CHtmlLog(const char* fileName) {
  std::snprintf(m_szFileName, sizeof m_szFileName, "%s", fileName ? fileName : "");
  m_szText[0] = 0;
  m_pFile = SelvoOpenFile(m_szFileName, "w");
  if (!m_pFile) return;
  std::fprintf(m_pFile, "<HTML>\n<HEAD>  <TITLE> %s Log file  </TITLE>  </HEAD>\n", STUDIO_LINE);
  std::fprintf(m_pFile, "<BODY>\n<FONT  STYLE='FONT-SIZE: 10pt'>\n<PRE>\n");
  WriteLocalTime("<B><FONT color= '0000ff'>Log file opened: %d/%02d/%02d - %02d:%02d:%02d </FONT></B>\n\n");
  // Ends the writing session; the lines below reopen the file in append mode, behind the heading.
  CloseFile();
  Print("%s", STARS);
  Print("%s", host::ProcessCommandLine().c_str());
  Print("%s", STARS);
  WriteSystemReport();
}

CHtmlLog::~CHtmlLog() {
  Open();
  if (!m_pFile) return;
  // The B and FONT tags opened here are closed by the format of the next call, so the two writes
  // belong together.
  std::fprintf(m_pFile, "\n<B><FONT color= '0000ff'>Total Errors = %d\n", m_nErrorCount);
  WriteLocalTime("Log file closed: %d/%02d/%02d - %02d:%02d:%02d </FONT></B>\n\n");
  CloseFile();
}

// Needs an open file and a format with six integer conversions, in the order year, month, day,
// hour, minute, second.
void CHtmlLog::WriteLocalTime(const char* format) {
  host::LocalTime t = host::ToLocalTime(host::CalendarSeconds());
  std::fprintf(m_pFile, format, t.year, t.month, t.day, t.hour, t.minute, t.second);
}

void CHtmlLog::Open() {
  if (!m_pFile) m_pFile = SelvoOpenFile(m_szFileName, "a");
}

void CHtmlLog::CloseFile() {
  if (m_pFile) std::fclose(m_pFile);
  m_pFile = nullptr;
}

void CHtmlLog::WriteLine(const char* lineFormat) {
  Open();
  if (!m_pFile) return;
  // The program's clock: milliseconds of the host's clock.
  std::fprintf(m_pFile, lineFormat, static_cast<int>(host::Milliseconds()), m_szText);
  CloseFile();
}

void CHtmlLog::Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(m_szText, sizeof m_szText, format, args);
  va_end(args);
  WriteLine(MESSAGE_FORMAT);
}

void CHtmlLog::Error(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(m_szText, sizeof m_szText, format, args);
  va_end(args);
  // Opened ahead of WriteLine only to learn whether the line can be written. WriteLine finds the
  // pointer set, uses it and closes it.
  Open();
  if (!m_pFile) return;  // a line not written is not counted
  WriteLine(ERROR_FORMAT);
  ++m_nErrorCount;
}

// Makes a heading exactly 50 characters wide by cutting or by filling with asterisks: "System" has
// 6 letters and gets 44 of them.
void CHtmlLog::Banner(const char* name) {
  std::string banner = name;
  if (banner.size() > 50) banner.resize(50);
  banner.append(50 - banner.size(), '*');
  Print("%.50s", banner.c_str());
}

// The machine as the host layer sees it: sections keep the banners of a
// Windows report; Linux has no display-adapter registry, so no "Video card".
void CHtmlLog::WriteSystemReport() {
  // MESSAGE_FORMAT adds a line end of its own, so this gives a stamped line followed by an empty
  // one.
  Print("\n");
  Banner("System");
  host::OsRelease os = host::ReadOsRelease();
  Print("   %s detected", os.name.c_str());
  Print("   Version %d.%d.%d %s;", os.major, os.minor, os.patch, os.machine.c_str());
  Print("\n");

  Banner("Processor");
  host::crash::Machine machine = host::crash::ReadMachine();
  Print("   Number of processors: %d", machine.processors);
  std::vector<host::ProcessorInfo> processors = host::ReadProcessors();
  for (size_t i = 0; i < processors.size(); ++i) {
    const host::ProcessorInfo& p = processors[i];
    Print("    Processor#%d:", static_cast<int>(i));
    if (!p.name.empty()) Print("        Type: %s", p.name.c_str());
    if (!p.id.empty()) Print("        ID: %s ", p.id.c_str());
    if (!p.vendor.empty()) Print("        Vendor: %s ", p.vendor.c_str());
    if (p.megahertz > 0) Print("        Speed: %d MHz", p.megahertz);
  }
  // The processor type is a fallback for when the host lists no processors.
  if (processors.empty()) {
    switch (machine.processorType) {
      case 386: Print("   ProcessorType: PROCESSOR_INTEL_386"); break;
      case 486: Print("   ProcessorType: PROCESSOR_INTEL_486"); break;
      case 586: Print("   ProcessorType: PROCESSOR_INTEL_PENTIUM"); break;
      default: Print("   ProcessorType: NOT DETECTED = %d", machine.processorType); break;
    }
  }
  Print("\n");

  Banner("Screen resolution");
  host::Backend& backend = host::Current();
  Print("   Screen resolution = (%d,%d)", backend.ScreenWidth(), backend.ScreenHeight());
  Print("   Screen %d bits per pixel ", backend.ColorDepth());
  Print("\n");

  Banner("Memory status");
  host::MemoryStatus memory = host::ReadMemoryStatus();
  // Counts in millions of bytes, not in units of 1048576: 8589934592 bytes are shown as 8589.
  auto mb = [](uint64_t bytes) { return static_cast<int>(bytes / 1000000); };
  Print("   memory in use:  %d percent", memory.loadPercent);
  Print("   free physical memory: %d of %d Mb", mb(memory.freePhysical), mb(memory.totalPhysical));
  Print("   free paging file:     %d of %d Mb", mb(memory.freeSwap), mb(memory.totalSwap));
  Print("   free virtual memory:  %d of %d Mb", mb(memory.freeVirtual), mb(memory.totalVirtual));
  Print("\n");

  Banner("Paths");
  Print("   Program folder %s", GetSelvoProgramFolder().c_str());
  Print("   Data    folder %s", GetSelvoUserFolder().c_str());
  Print("   Current folder %s", host::CurrentFolder().c_str());
  Print("\n");
}
