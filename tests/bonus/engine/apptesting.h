// The bonus program's application on the headless backend: its window made
// by Create, the messages a test queues, the test clock (each 1 ms wait of
// the loop advances it by 1 ms) and the presented pixels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bonus/engine/application.h"
#include "host/host.h"

// Writes down every operation the window procedure and the loop call.
class TestApplication : public CApplication {
 public:
  bool Init() override { return initResult; }
  void OnExit() override { Note("exit"); }
  void Doit(int32_t elapsed) override {
    frames.push_back(elapsed);
    Note("frame " + std::to_string(elapsed));
    if (onFrame) onFrame(*this);
  }
  void OnLButtonDown(int32_t x, int32_t y) override { Note("down", x, y); }
  void OnLButtonUp(int32_t x, int32_t y) override { Note("up", x, y); }
  void OnDragMove(int32_t x, int32_t y) override { Note("drag", x, y); }
  void OnMouseMove(int32_t x, int32_t y) override {
    Note("move", x, y);
    if (onMove) onMove(*this);
  }
  void OnKeyDown(int32_t key) override { Note("key " + std::to_string(key)); }
  void OnChar(int32_t character) override { Note("char " + std::to_string(character)); }
  bool OnClose() override {
    Note("close");
    return !refuseClose;
  }

  // Ends the loop through a close request at the given frame.
  void CloseAtFrame(size_t frame) {
    onFrame = [frame](TestApplication& app) {
      if (app.frames.size() == frame) app.Close();
    };
  }
  std::string Log() const {
    std::string all;
    for (const std::string& line : log) all += (all.empty() ? "" : ", ") + line;
    return all;
  }

  bool initResult = true;
  bool refuseClose = false;
  std::vector<int32_t> frames;
  std::vector<std::string> log;
  std::function<void(TestApplication&)> onFrame, onMove;

 private:
  void Note(const std::string& what) { log.push_back(what); }
  void Note(const char* what, int32_t x, int32_t y) {
    log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }
};

// The headless backend as a fresh start finds it: no window, no message,
// nothing recorded, the clock at 1 s.
inline void ResetHeadlessBackend(host::HeadlessBackend& backend) {
  host::Message stale;
  while (backend.TakeMessage(stale)) {
  }
  backend.DestroyNativeWindow();
  backend.ClearRecords();
  backend.SetWindowCreationFails(false);
  backend.SetFullScreenRefused(false);
  backend.SetMilliseconds(1000);
  backend.SetFileWriteLimit(-1);
  backend.SetFileCreateError(0);
}

// A fresh headless backend state and an application created on it.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHeadlessBackend(backend);
    ASSERT_TRUE(app.Create("SELVO SOLITAIRE", "SELVO SOLITAIRE", 800, 600));
  }
  void TearDown() override { backend.DestroyNativeWindow(); }

  void Send(uint32_t code, uint64_t wParam = 0, int64_t lParam = 0) { app.WindowProc(host::Message{code, wParam, lParam}); }
  void Mouse(uint32_t code, int x, int y) { Send(code, 0, host::MakeLParam(x, y)); }

  host::HeadlessBackend& backend = host::Headless();
  TestApplication app;
};
