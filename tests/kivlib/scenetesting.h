// A headless engine for the scene tests: an application with a resource
// manager and a timer on the test clock, a shell whose main plane draws into
// a HeadlessWindow, a room factory the test fills, and sprites made in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"
#include "tools/common/eventtesting.h"
#include "kivlib/platform/window.h"
#include "tools/common/stubshell.h"
#include "tools/common/texbytes.h"

namespace scenetest {

using TestShell = StubShell;

// The pixel word (0xAARRGGBB) of a colour given as red, green, blue.
inline uint32_t Rgb(int r, int g, int b) { return MakePixel(uint8_t(r), uint8_t(g), uint8_t(b)); }

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Headless().SetMilliseconds(100000);  // tick 6000
    m_poApp = new Application;
    gApp = m_poApp;
    m_poApp->Init();
    BeforeShellInit();
    m_poApp->m_poTimer = new Timer;
    g_bAppActive = true;
    m_poShell = new TestShell;
    m_poShell->Init();
  }

  void TearDown() override {
    delete m_poShell;
    m_poApp->Shutdown();
    delete m_poApp;
    gApp = nullptr;
    g_bAppActive = false;
    g_bShowDirtyRects = false;
  }

  // Settings or other preparations before the shell reads them.
  virtual void BeforeShellInit() {}

  HeadlessWindow* Window() const { return static_cast<HeadlessWindow*>(m_poShell->pMainPlane->GetSurface()); }
  kivPlane* Main() const { return m_poShell->pMainPlane; }

  // Puts the clock on a given tick.
  static void SetTick(int tick) { host::Headless().SetMilliseconds(static_cast<uint32_t>((tick * 50 + 2) / 3)); }
  static int CurrentTick() { return static_cast<int>(Timer::TicksFromMilliseconds(host::Headless().Milliseconds())); }
  // Moves the clock on and runs one frame.
  void FrameAfter(int ticks) {
    SetTick(CurrentTick() + ticks);
    m_poShell->DoFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) FrameAfter(1);
  }

  // Enters a room made by the factory at the next frame.
  void Enter(int room) {
    m_poShell->SetNextRoom(room);
    FrameAfter(1);
  }

  // A sprite of one loop from cels, cached under number.
  void AddSprite(int number, const std::vector<texbytes::Cel>& cels,
                 const std::vector<uint8_t>& palette = texbytes::RampPalette()) {
    std::vector<uint8_t> bytes = texbytes::Assemble(palette, {cels});
    m_poApp->m_poResourceManager->AddResource(
        new TSprite(RT_TEX, number, bytes.data(), static_cast<int32_t>(bytes.size()), m_poApp->m_poResourceManager));
  }
  // A cel of one palette index, alpha 255 where mask is not ' '.
  static texbytes::Cel SolidCel(int w, int h, uint8_t index, int x = 0, int y = 0) {
    std::vector<uint8_t> idx(static_cast<size_t>(w * h), index);
    return texbytes::EncodeOpaqueCel(idx, w, h, DM_BLEND, x, y);
  }
  static texbytes::Cel MaskedCel(int w, int h, uint8_t index, const std::vector<uint8_t>& alpha, int x = 0,
                                 int y = 0) {
    std::vector<uint8_t> idx(static_cast<size_t>(w * h), index);
    return texbytes::EncodeCel(idx.data(), alpha.data(), w, h, DM_BLEND, x, y);
  }
  // The pixel word of palette index i of the ramp palette.
  static uint32_t RampColour(int i) { return Rgb(i, 255 - i, i / 2); }

  Application* m_poApp = nullptr;
  TestShell* m_poShell = nullptr;
};

// A room that counts its doits and remembers the events it saw.
class CountingRoom : public kivRoom {
 public:
  explicit CountingRoom(int* doits = nullptr) : m_pDoits(doits) {}
  void Doit() override {
    if (m_pDoits) ++*m_pDoits;
    kivRoom::Doit();
  }
  int* m_pDoits;
};

using ::MakeEvent;

}  // namespace scenetest
