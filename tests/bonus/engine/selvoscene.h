// Pictures and screens for the drawing tests: an image pack whose dynamic
// slots take pictures made in the test, an application with its back
// buffer, and a screen attached to both.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bonus/engine/application.h"
#include "bonus/engine/blitters.h"
#include "bonus/engine/drawlists.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/screen.h"
#include "selvofolders.h"
#include "tools/selvopack/packwrite.h"

// A picture filled with one grey level, its alpha plane (for the formats
// that have one, and format 12, whose plane its creator gives) filled with t.
inline std::unique_ptr<CImage> MakePicture(int w, int h, int format, int grey, int t = 0) {
  CImageBuffer* plane = format == 12 ? CreateImageBuffer(PlaneStoreSize(w, h), nullptr) : nullptr;
  std::unique_ptr<CImage> image(CreateImage(static_cast<int16_t>(w), static_cast<int16_t>(h), 0,
                                            static_cast<uint8_t>(format), nullptr, plane));
  if (image->pixels) std::memset(image->pixels->data, grey, static_cast<size_t>(image->pixels->size));
  if (image->alpha) std::memset(image->alpha->data, t, static_cast<size_t>(image->alpha->size));
  return image;
}

inline uint8_t* PixelAt(CImage& image, int x, int y) {
  return image.GetPixels() + static_cast<std::ptrdiff_t>(y) * image.GetPitch() + x * 3;
}
inline uint8_t* PlaneAt(CImage& image, int x, int y) { return image.GetAlpha() + y * image.width + x; }

// An image pack of one stock picture whose dynamic slots the tests fill.
class ScenePack {
 public:
  explicit ScenePack(int dynamicSlots = 64) {
    PackRecord stock{0, 1, 1, 0, "stock", {0, 0, 0}};
    std::string error;
    EXPECT_TRUE(WriteImagePack(m_folders.user / "P", {stock}, 0, &error)) << error;
    PackFailure failure;
    EXPECT_TRUE(pack.TryLoad("P", dynamicSlots, 0, &failure)) << failure.message;
  }
  // A new picture; its number for a screen object's frame.
  int Add(int w, int h, int format, int grey, int t = 0, int32_t key = 0) {
    const int32_t slot = pack.CreateDynamicImage(static_cast<int16_t>(w), static_cast<int16_t>(h), key,
                                                 static_cast<uint8_t>(format), nullptr, nullptr, 0x8000);
    EXPECT_GE(slot, 0);
    CImage* image = pack.GetDynamicImage(slot);
    if (image->pixels) std::memset(image->pixels->data, grey, static_cast<size_t>(image->pixels->size));
    if (image->alpha) std::memset(image->alpha->data, t, static_cast<size_t>(image->alpha->size));
    return pack.GetLoadedBase() + slot;
  }
  CImage& Picture(int number) { return *pack.GetImage(number); }

  CImagePack pack;

 private:
  SelvoFolders m_folders;
};

// An application, the shared lists and one screen attached to them.
struct SceneScreen {
  explicit SceneScreen(CImagePack& pack, CObjectList* shared = nullptr)
      : objects(shared ? nullptr : new CObjectList(100)), dirty(1000) {
    screen.Attach(&app, &pack, shared ? shared : objects.get(), &dirty);
  }
  CDibImage& Buffer() { return *app.GetBackBuffer(); }
  // The pixel as blue, green, red in 0x00RRGGBB form.
  int32_t Pixel(int x, int y) {
    const uint8_t* p = Buffer().GetBits() + y * Buffer().GetPitch() + x * 3;
    return p[0] | p[1] << 8 | p[2] << 16;
  }

  CDrawingApplication app;
  std::unique_ptr<CObjectList> objects;
  CRectList dirty;
  CScreen screen;
};
