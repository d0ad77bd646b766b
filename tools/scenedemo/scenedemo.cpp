// Builds a demo room (a coloured main plane, a dialog with a picture, lines
// and rectangles, and props moved by their scripts), runs it for a number of
// frames without a screen and writes the last frame to a PNG file.
//
//   pellor-scenedemo OUTPUT.png [FRAMES]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/host.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"
#include "kivlib/platform/window.h"
#include "tools/common/texbytes.h"
#include "tools/common/demorun.h"

namespace {

enum : int { BALL = 1, CARD = 2, PANEL = 3, MARKER = 4 };
enum : uint8_t { INK_ORANGE = 1, INK_WHITE = 2, INK_RED = 3, INK_PANEL = 4, INK_EDGE = 5, INK_GOLD = 6 };

std::vector<uint8_t> DemoPalette() {
  std::vector<uint8_t> p(768, 0);
  auto set = [&](int i, int r, int g, int b) {
    p[3 * i] = static_cast<uint8_t>(r);
    p[3 * i + 1] = static_cast<uint8_t>(g);
    p[3 * i + 2] = static_cast<uint8_t>(b);
  };
  set(INK_ORANGE, 240, 140, 30);
  set(INK_WHITE, 250, 250, 245);
  set(INK_RED, 200, 30, 40);
  set(INK_PANEL, 210, 205, 190);
  set(INK_EDGE, 90, 80, 70);
  set(INK_GOLD, 230, 200, 60);
  return p;
}

// A picture of palette indices and alpha bytes, drawn pixel by pixel.
struct Picture {
  Picture(int w, int h) : width(w), height(h), ink(static_cast<size_t>(w * h), 0), alpha(ink.size(), 0) {}
  void Set(int x, int y, uint8_t i, uint8_t a) {
    ink[static_cast<size_t>(y * width + x)] = i;
    alpha[static_cast<size_t>(y * width + x)] = a;
  }
  texbytes::Cel Encode(int x, int y) const {
    return texbytes::EncodeCel(ink.data(), alpha.data(), width, height, DM_BLEND, x, y);
  }
  int width, height;
  std::vector<uint8_t> ink, alpha;
};

// A disc with a soft edge, its origin in the middle.
texbytes::Cel Ball(int diameter) {
  Picture p(diameter, diameter);
  double r = diameter / 2.0;
  for (int y = 0; y < diameter; ++y)
    for (int x = 0; x < diameter; ++x) {
      double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
      double a = std::clamp(r - d, 0.0, 1.0);
      bool shine = std::hypot(x + 0.5 - r * 0.65, y + 0.5 - r * 0.65) < r * 0.25;
      p.Set(x, y, shine ? INK_WHITE : INK_ORANGE, static_cast<uint8_t>(a * 255));
    }
  return p.Encode(-diameter / 2, -diameter / 2);
}

// A rounded panel with a border; corners of the given radius are transparent.
texbytes::Cel Panel(int w, int h, int radius, uint8_t face, uint8_t edge, int x, int y) {
  Picture p(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int cx = i < radius ? radius - i : (i >= w - radius ? i - (w - radius - 1) : 0);
      int cy = j < radius ? radius - j : (j >= h - radius ? j - (h - radius - 1) : 0);
      if (cx * cx + cy * cy > radius * radius) continue;
      bool border = i < 2 || j < 2 || i >= w - 2 || j >= h - 2 || cx * cx + cy * cy > (radius - 2) * (radius - 2);
      p.Set(i, j, border ? edge : face, 255);
    }
  return p.Encode(x, y);
}

// Moves its prop by a velocity each tick, bouncing off the main plane's edges.
class BounceScript : public kivScript {
 public:
  BounceScript(int dx, int dy) : m_nDX(dx), m_nDY(dy) {}
  void DoState() override {
    auto* prop = static_cast<kivProp*>(GetClient());
    int x = prop->GetX() + m_nDX;
    int y = prop->GetY() + m_nDY;
    if (x < 20 || x > 780) m_nDX = -m_nDX;
    if (y < 20 || y > 580) m_nDY = -m_nDY;
    prop->MoveTo(x, y);
    CueIn(0, 1);
  }

 private:
  int m_nDX, m_nDY;
};

class DemoRoom : public kivRoom {
 public:
  void Init() override {
    kivRoom::Init();
    SetBackgroundColor(20, 70, 90);
    kivPlane* main = KIVshell->pMainPlane;
    // A floor of stripes and a frame.
    for (int i = 0; i < 6; ++i)
      main->AddRect(nullptr, -1, 800, 20, 0, 480 + i * 20, 0, 20, 80 + i * 8, 100, 20, 80 + i * 8, 100);
    main->AddLine(nullptr, -1, 0, 470, 799, 470, 1, 230, 200, 60, 255, DM_BLEND);
    main->AddLine(nullptr, -1, 40, 40, 200, 440, 1, 250, 250, 245, 160, DM_BLEND);
    // Cards fanned across the left; the last one half transparent.
    for (int i = 0; i < 5; ++i) main->AddView(nullptr, 100 + i, CARD, 60 + i * 30, 300 + i * 6, 2 + i, 0, i == 4 ? 128 : 255, true);
    // Balls that bounce.
    int speeds[][2] = {{3, 2}, {-2, 3}, {4, -3}};
    for (int i = 0; i < 3; ++i) {
      auto* ball = static_cast<kivProp*>(main->AddView(new kivProp, 200 + i, BALL, 100 + 220 * i, 80 + 90 * i, 50, 0, 255, true));
      ball->SetScript(new BounceScript(speeds[i][0], speeds[i][1]));
    }
    auto* big = static_cast<kivProp*>(main->AddView(new kivProp, 210, BALL, 600, 400, 49, 0, 255, false));
    big->SetScale(2);
    big->SetScript(new BounceScript(-1, -2));

    // A dialog, placed by its picture's offset, with its own features.
    auto* dialog = new kivDialogBox(false, nullptr);
    dialog->SetPicture(PANEL, 0);
    dialog->AddEtchedHLine(20, 40, 280);
    dialog->AddRect(nullptr, -1, 120, 80, 20, 60, 2, 90, 80, 70, 200, 30, 40);
    dialog->AddView(nullptr, 1, CARD, 220, 70, 3, 0, 255, false);
    dialog->AddView(nullptr, 2, MARKER, 20, 16, 3, 0, 255, false);
    dialog->Show();
  }
};

void AddSprite(int number, const std::vector<texbytes::Cel>& cels) {
  std::vector<uint8_t> bytes = texbytes::Assemble(DemoPalette(), {cels});
  ResourceManager* manager = gApp->m_poResourceManager;
  manager->AddResource(new TSprite(RT_TEX, number, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
}


}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [FRAMES]\n", argv[0]);
    return 2;
  }
  int frames = argc == 3 ? std::atoi(argv[2]) : 120;
  if (frames < 1 || frames > 100000) {
    std::fprintf(stderr, "FRAMES must be from 1 to 100000\n");
    return 2;
  }

  gApp = new Application;
  gApp->Init();
  gApp->m_poTimer = new Timer;
  g_bAppActive = true;
  AddSprite(BALL, {Ball(40)});
  AddSprite(CARD, {Panel(60, 84, 6, INK_WHITE, INK_RED, 0, 0)});
  AddSprite(PANEL, {Panel(320, 200, 12, INK_PANEL, INK_EDGE, 240, 200)});
  AddSprite(MARKER, {Panel(16, 16, 8, INK_GOLD, INK_EDGE, 0, 0)});

  bool written = RunDemoRoom([] { return new DemoRoom; }, frames, argv[1]);
  gApp->Shutdown();
  delete gApp;
  gApp = nullptr;
  if (!written) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
