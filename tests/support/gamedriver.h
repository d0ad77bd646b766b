// The game test driver: plays the program headless as the player and the
// clock would. It enters a room or a game from an explicit seed (the
// application's one generator is seeded, never the calendar), clicks a window
// point or a feature, steps frames, runs until nothing is pending, reads the
// room's state through its SyncState (StateHash) and compares the screen with
// a picture within a tolerance. It drives the one engine shell there is.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>

#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivfeature.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/window.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "tools/common/eventtesting.h"

class GameDriver {
 public:
  // A frame's length on the test clock.
  static constexpr uint32_t FRAME_MS = 17;

  // Seeds the application's generator, so what the room deals is the
  // seed's.
  static void Seed(uint32_t seed) {
    if (gApp && gApp->m_poRandom) gApp->m_poRandom->Seed(seed);
  }
  void EnterRoom(int room, uint32_t seed) {
    Seed(seed);
    if (Shell* shell = GetShell()) shell->GoToRoom(room, false);
    Frame();
  }
  void EnterGame(int game, uint32_t seed) {
    Seed(seed);
    if (Shell* shell = GetShell()) shell->GoToGame(game, -1, false);
    Frame();
  }

  // One frame a tick later.
  void Frame() {
    host::Headless().AdvanceMilliseconds(FRAME_MS);
    if (KIVshell) KIVshell->DoFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Steps frames until done() holds (true) or maxFrames have passed (false).
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Steps frames until nothing is pending: the room's state and the screen
  // stay the same for a few frames in a row. False when they never settle.
  bool RunUntilIdle(int maxFrames = 600) {
    constexpr int STILL_FRAMES = 3;
    uint64_t last = Snapshot();
    int still = 0;
    for (int i = 0; i < maxFrames && still < STILL_FRAMES; ++i) {
      Frame();
      uint64_t now = Snapshot();
      still = now == last ? still + 1 : 0;
      last = now;
    }
    return still >= STILL_FRAMES;
  }

  // A left click at a point of the main window, aimed as the window aims it,
  // with the mouse moved there first.
  void ClickAt(int x, int y) {
    SendAt(EVT_MOUSE_MOVE, x, y);
    SendAt(EVT_MOUSE_DOWN, x, y);
    SendAt(EVT_MOUSE_UP, x, y);
  }
  // A click on a feature, at an offset from its corner, in window points.
  void ClickFeature(kivFeature* feature, int dx = 1, int dy = 1) {
    ClickAt(feature->GetX() + dx, feature->GetY() + dy);
  }
  void SendAt(int type, int x, int y, char key = 0) {
    int modifiers = type == EVT_MOUSE_DOWN || type == EVT_MOUSE_UP ? MOD_LEFT_BUTTON : 0;
    if (KIVshell) SendAtWindowPoint(KIVshell, type, x, y, modifiers, key);
  }

  // The current room's state as its SyncState writes it, hashed (64-bit
  // FNV-1a); 0 without a room.
  static uint64_t StateHash() {
    auto* room = dynamic_cast<Room*>(g_poCurRoom);
    if (!room) return 0;
    RecordStream out;
    room->SyncState(out);
    return Hash(out.Bytes().data(), out.Bytes().size(), 1469598103934665603ull);
  }

  // True when the window's picture, after the pending redraws, matches
  // expected(x, y) (pixel words) on every pixel within tolerance per colour,
  // allowing badPixels pixels outside it.
  static bool ScreenMatches(const std::function<uint32_t(int, int)>& expected, int tolerance = 8,
                            int badPixels = 0) {
    FrameBuffer* buffer = Screen();
    if (!buffer) return false;
    int bad = 0;
    for (int y = 0; y < buffer->GetHeight(); ++y) {
      const uint32_t* row = buffer->GetPixelRow(y);
      for (int x = 0; x < buffer->GetWidth(); ++x) {
        uint32_t want = expected(x, y);
        for (int shift = 0; shift < 24; shift += 8) {
          int a = static_cast<int>((row[x] >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
          if (std::abs(a - b) > tolerance) {
            ++bad;
            break;
          }
        }
      }
    }
    return bad <= badPixels;
  }

 private:
  static FrameBuffer* Screen() {
    if (!gApp || !gApp->m_poWindow) return nullptr;
    gApp->m_poWindow->UpdateDirtyRects();
    return gApp->m_poWindow->GetFrameBuffer();
  }
  static uint64_t Hash(const void* data, size_t size, uint64_t hash) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash ^= bytes[i];
      hash *= 1099511628211ull;
    }
    return hash;
  }
  // The state and the screen together.
  static uint64_t Snapshot() {
    uint64_t hash = StateHash();
    if (FrameBuffer* buffer = Screen()) {
      for (int y = 0; y < buffer->GetHeight(); ++y)
        hash = Hash(buffer->GetPixelRow(y), static_cast<size_t>(buffer->GetWidth()) * 4, hash);
    }
    return hash;
  }
};
