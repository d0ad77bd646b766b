#include "host/host.h"

#include <algorithm>

namespace host {

namespace {
Backend* g_backend = nullptr;
}

HeadlessBackend& Headless() {
  static HeadlessBackend backend;
  return backend;
}

Backend& Current() { return g_backend ? *g_backend : Headless(); }

void SetBackend(Backend* backend) { g_backend = backend; }

// The test clock starts well above 0: tick 0 means "no wake-up" to the engine.
HeadlessBackend::HeadlessBackend() : m_ms(100000), m_calendar(1800000000), m_keys(256, 0) {}

void HeadlessBackend::Sleep(uint32_t ms) {
  m_ms += ms;
  m_slept += ms;
}

int HeadlessBackend::ShowMessageBox(const std::string& text, const std::string& caption,
                                    unsigned style) {
  m_boxes.push_back({text, caption, style});
  if (!m_answers.empty()) {
    int answer = m_answers.front();
    m_answers.erase(m_answers.begin());
    return answer;
  }
  switch (style & MBS_BUTTON_MASK) {
    case MBS_YESNO:
    case MBS_YESNOCANCEL:
      return IDR_YES;
    default:
      return IDR_OK;
  }
}

bool HeadlessBackend::IsKeyDown(int virtualKey) {
  return virtualKey >= 0 && virtualKey < 256 && m_keys[virtualKey] != 0;
}

void HeadlessBackend::SetKeyDown(int virtualKey, bool down) {
  if (virtualKey >= 0 && virtualKey < 256) m_keys[virtualKey] = down ? 1 : 0;
}

bool HeadlessBackend::TakeMessage(Message& out) {
  if (m_messages.empty()) return false;
  out = m_messages.front();
  m_messages.erase(m_messages.begin());
  return true;
}

void HeadlessBackend::WaitForMessage(uint32_t timeoutMs) {
  if (m_messages.empty()) Sleep(timeoutMs);
}

bool HeadlessBackend::StartProcess(const ProcessRequest& request) {
  m_started.push_back(request);
  return m_startResult;
}

bool HeadlessBackend::OpenWithDesktop(const std::string& target) {
  m_opened.push_back(target);
  return m_startResult;
}

void HeadlessBackend::DebugOutput(const char* text) {
  if (text) m_debug += text;
}

void HeadlessBackend::ClearRecords() {
  m_boxes.clear();
  m_started.clear();
  m_opened.clear();
  m_debug.clear();
  m_slept = 0;
}

}  // namespace host
