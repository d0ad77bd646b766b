// The bonus program's log: an HTML file a browser shows as preformatted
// text, with a header and a report on the machine, one line per message
// (errors in red and counted) and the total of errors at the end. Each line
// is written by opening, appending and closing, so the log is complete up to
// its last line whenever the program stops.
#pragma once

#include <cstdint>
#include <cstdio>

class CHtmlLog {
 public:
  static constexpr int TEXT_SIZE = 16384;

  // Creates (replaces) the file and writes the header and the system report.
  explicit CHtmlLog(const char* fileName);
  virtual ~CHtmlLog();
  CHtmlLog(const CHtmlLog&) = delete;
  CHtmlLog& operator=(const CHtmlLog&) = delete;

  // A message longer than the text buffer is cut.
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int32_t GetErrorCount() const { return m_nErrorCount; }

  void Open();
  void CloseFile();
  void WriteSystemReport();

 private:
  void WriteLine(const char* lineFormat);
  void Banner(const char* name);
  void WriteLocalTime(const char* format);

  FILE* m_pFile = nullptr;
  char m_szText[TEXT_SIZE];
  int32_t m_nErrorCount = 0;
  char m_szFileName[1024];
};
