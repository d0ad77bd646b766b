// Scaffolding for the tests of tabs, list boxes, spin boxes, group boxes and
// sliders: a child plane over the whole window that records every report of
// its widgets ("click:1", "changed:1", "list:1", "spin:1", "tracking:1",
// "slider:1"), the test font of the text tests, and the widgets' pictures
// made in memory.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "texttesting.h"

namespace controltest {

using namespace scenetest;

// Picture numbers and sizes of the test widgets.
constexpr int LIST_VIEW = 900;      // 220 x 200
constexpr int ARROW_VIEW = 901;     // 16 x 16, four cels
constexpr int THUMB_VIEW = 902;     // 16 x 20
constexpr int MARK_VIEW = 903;      // 190 x 15, the selection picture
constexpr int TAB_VIEW = 904;       // 60 x 20, cel 0 selected, cel 1 not
constexpr int RULER_VIEW = 905;     // 120 x 20
constexpr int KNOB_VIEW = 906;      // 10 x 20
constexpr int SPIN_VIEW = 907;      // 60 x 30
constexpr int SPIN_ARROW_VIEW = 908;  // 12 x 12, four cels
constexpr int BUTTON_VIEW = 909;    // 40 x 20, four cels

class RecordingPlane : public kivPlane {
 public:
  explicit RecordingPlane(kivPlane* parent) : kivPlane(false, parent, parent->GetWidth(), parent->GetHeight()) {}
  void ButtonClicked(int id) override { Record("click", id); }
  void CheckBoxChanged(int id) override { Record("changed", id); }
  void ListChanged(int id) override { Record("list", id); }
  void SpinBoxChanged(int id) override { Record("spin", id); }
  void SliderTracking(int id) override { Record("tracking", id); }
  void SliderChanged(int id) override { Record("slider", id); }
  std::vector<std::string> log;

 private:
  void Record(const char* what, int id) { log.push_back(std::string(what) + ":" + std::to_string(id)); }
};

class ControlTest : public texttest::TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    host::Headless().ClearRecords();
    for (auto [number, width, height, cels] : {std::array<int, 4>{LIST_VIEW, 220, 200, 1},
                                               {ARROW_VIEW, 16, 16, 4},
                                               {THUMB_VIEW, 16, 20, 1},
                                               {MARK_VIEW, 190, 15, 1},
                                               {TAB_VIEW, 60, 20, 2},
                                               {RULER_VIEW, 120, 20, 1},
                                               {KNOB_VIEW, 10, 20, 1},
                                               {SPIN_VIEW, 60, 30, 1},
                                               {SPIN_ARROW_VIEW, 12, 12, 4},
                                               {BUTTON_VIEW, 40, 20, 4}}) {
      std::vector<texbytes::Cel> made;
      for (int i = 0; i < cels; ++i) made.push_back(SolidCel(width, height, uint8_t(40 + 10 * i + number % 10)));
      AddSprite(number, made);
    }
    m_poPlane = new RecordingPlane(Main());
    m_poPlane->SetBackgroundColor(0, 0, 0);
    m_poPlane->SetDragBarHeight(-1);
    m_poPlane->Show();
  }

  RecordingPlane* Plane() const { return m_poPlane; }
  std::vector<std::string>& Log() const { return m_poPlane->log; }

  // Events in the plane's coordinates, given to the plane as the room does.
  void Send(int type, int x, int y, int modifiers = 0, int wheel = 0) {
    kivEvent event = MakeEvent(type, x, y, m_poPlane, modifiers);
    event.m_nWheelDelta = wheel;
    m_poPlane->HandleEvent(event);
  }
  void Press(int x, int y, int modifiers = 0) { Send(EVT_MOUSE_DOWN, x, y, MOD_LEFT_BUTTON | modifiers); }
  void Release(int x, int y) { Send(EVT_MOUSE_UP, x, y, MOD_LEFT_BUTTON); }
  void Move(int x, int y) { Send(EVT_MOUSE_MOVE, x, y); }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  void Wheel(int x, int y, int delta) { Send(EVT_MOUSE_WHEEL, x, y, 0, delta); }

  // The pixel word at a point of the window, after the pending redraws.
  uint32_t Pixel(int x, int y) {
    Window()->UpdateDirtyRects();
    return Window()->GetFrameBuffer()->GetPixelRow(y)[x] | 0xFF000000u;
  }

  RecordingPlane* m_poPlane = nullptr;
};

}  // namespace controltest
