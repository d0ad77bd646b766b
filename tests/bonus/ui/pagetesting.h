// Rich-text pages measured with fixed-width test fonts: every character of
// "ARIAL_14" is a solid box 8 pixels wide and 16 high, "ARIAL_14_B" 10 wide,
// "BIG_20" 12 wide and 24 high; the word gap is 5. Pages are written into
// the test's program folder, scrambled as the program stores them, and
// drawn into a white picture of their own.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bonus/engine/font.h"
#include "bonus/engine/image.h"
#include "bonus/ui/fontset.h"
#include "bonus/ui/htmlrenderer.h"
#include "bonus/ui/htmlview.h"
#include "dialogtesting.h"

class PageTesting : public DialogTesting {
 protected:
  static constexpr int kFirst = 32, kLast = 126;

  PageTesting() {
    AddFont("ARIAL_14", 8, 16);
    AddFont("ARIAL_14_B", 10, 16);
    AddFont("BIG_20", 12, 24);
  }

  void AddFont(const char* name, int width, int height) {
    const int count = kLast - kFirst + 1;
    const int sheetWidth = std::max(2 * (2 + 4 * count) + 8, count * width + 8);
    std::unique_ptr<CImage> sheet(CreateImage(static_cast<int16_t>(sheetWidth), static_cast<int16_t>(height + 1), 0, 14,
                                              nullptr, nullptr));
    uint8_t* plane = sheet->GetAlpha();
    // Row 0 holds the metrics; below it every glyph is solid ink (0).
    std::memset(plane, 0, static_cast<size_t>(sheetWidth) * (height + 1));
    auto put = [&](int i, int v) {
      plane[2 * i] = static_cast<uint8_t>(v);
      plane[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    };
    put(0, height - 4);
    put(1, 4);
    for (int k = 0; k < count; ++k) {
      put(2 + 4 * k, 2 + k * width);
      put(3 + 4 * k, 0);
      put(4 + 4 * k, width);
      put(5 + 4 * k, 0);
    }
    CFont font;
    font.Init(sheet.get(), 5, kLast, kFirst);
    font.SetName(name);
    fonts.Add(font);
    sheets.push_back(std::move(sheet));
  }

  // A white picture to draw into.
  static std::unique_ptr<CImage> Paper(int width, int height) {
    std::unique_ptr<CImage> image(
        CreateImage(static_cast<int16_t>(width), static_cast<int16_t>(height), 0, 0, nullptr, nullptr));
    std::memset(image->GetPixels(), 255, static_cast<size_t>(image->GetPitch()) * height);
    return image;
  }
  static int32_t At(const CImage& image, int x, int y) {
    const uint8_t* p = image.GetPixels() + y * image.GetPitch() + x * 3;
    return p[2] << 16 | p[1] << 8 | p[0];
  }
  // The pixel is the colour, within the few steps that blending leaves.
  static bool Is(const CImage& image, int x, int y, int32_t colour) {
    const int32_t pixel = At(image, x, y);
    for (int shift : {0, 8, 16})
      if (std::abs((pixel >> shift & 255) - (colour >> shift & 255)) > 3) return false;
    return true;
  }

  // A renderer over an area of the given size, the page laid out.
  struct Rig {
    Rig(PageTesting& test, const std::string& page, int width, int height)
        : style(&test.fonts),
          context(CDrawContext::Create(static_cast<int16_t>(width), static_cast<int16_t>(height), &test.Pack(), &style)),
          renderer(context.get(), &style),
          paper(Paper(width, height)) {
      std::memcpy(renderer.SetTextCapacity(static_cast<int32_t>(page.size()) + 1), page.c_str(), page.size() + 1);
      renderer.Layout();
      context->SetTarget(paper.get());
    }
    bool Draw(int scroll = 0, int shift = 0, bool shadow = false) {
      return renderer.Draw(scroll, shift, shadow, false);
    }
    CFontStyle style;
    std::unique_ptr<CDrawContext> context;
    CHtmlRenderer renderer;
    std::unique_ptr<CImage> paper;
  };

  // A page file of the folder "PAGES", scrambled.
  void WritePage(const std::string& name, const std::string& text) {
    std::string bytes = text;
    UnscrambleBuffer(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), filekeys::PAGE);
    folders.program.Write("PAGES/" + name, bytes);
  }

  // A view at (100, 100) of width x height with the vertical scroll bar set
  // beside its right edge, on the test fonts.
  std::unique_ptr<CHtmlView> View(int width, int height, int shadow = 0) {
    auto view = std::make_unique<CHtmlView>();
    const int16_t images[5] = {-1, static_cast<int16_t>(Picture("SCROLL_V_TRACK")),
                               static_cast<int16_t>(Picture("SCROLL_V_THUMB")), static_cast<int16_t>(Picture("SCROLL_V_UP")),
                               static_cast<int16_t>(Picture("SCROLL_V_DOWN"))};
    const CRect area(100, 100, static_cast<int16_t>(100 + width - 1), static_cast<int16_t>(100 + height - 1));
    view->Create(&Pack(), &fonts, area, 100, 100, images, static_cast<int16_t>(100 + width - 18), 100, shadow, 0);
    view->SetFolder("PAGES");
    return view;
  }

  CFontSet fonts;
  std::vector<std::unique_ptr<CImage>> sheets;
};
