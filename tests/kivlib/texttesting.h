// A scene with a font whose sizes are easy to reckon: font 31's glyph sheet
// made in memory, every character a solid cel 5 pixels wide and 10 high in
// ramp colour 1, the blank 3 wide and empty. Font 31 has no spacing and a
// line height of 14.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kivlib/kivfont.h"
#include "kivlib/kivtext.h"
#include "scenetesting.h"

namespace texttest {

constexpr int GLYPH_W = 5;
constexpr int BLANK_W = 3;
constexpr int GLYPH_H = 10;
constexpr int LINE_H = 14;

inline std::vector<uint8_t> TestSheetBytes() {
  std::vector<texbytes::Cel> cels;
  std::vector<uint8_t> none(BLANK_W * GLYPH_H, 0);
  cels.push_back(texbytes::EncodeCel(none.data(), none.data(), BLANK_W, GLYPH_H, DM_BLEND));
  std::vector<uint8_t> ink(GLYPH_W * GLYPH_H, 1);
  for (int k = 1; k < 191; ++k) cels.push_back(texbytes::EncodeOpaqueCel(ink, GLYPH_W, GLYPH_H, DM_BLEND));
  return texbytes::Assemble(texbytes::RampPalette(), {cels});
}

class TextTest : public scenetest::SceneTest {
 protected:
  // Before the shell makes any text, so that no text caches a missing sheet.
  void BeforeShellInit() override {
    std::vector<uint8_t> bytes = TestSheetBytes();
    m_poApp->m_poResourceManager->AddResource(new TSprite(RT_TEX, FONT_RESOURCE_BASE + DEFAULT_FONT, bytes.data(),
                                                          static_cast<int32_t>(bytes.size()),
                                                          m_poApp->m_poResourceManager));
  }
  void SetUp() override {
    SceneTest::SetUp();
    m_poShell->factory = [](int) {
      auto* room = new scenetest::CountingRoom;
      room->SetBackgroundColor(0, 0, 0);
      return room;
    };
    Enter(1);
  }
  // A text of the test font on the main plane.
  kivText* AddText(const char* string, int width, int height, int justification, int x = 100, int y = 100) {
    return Main()->AddText(nullptr, -1, string, DEFAULT_FONT, width, height, x, y, 10, justification, -1);
  }
  // The box around every pixel of glyph colour inside area; empty when none.
  IntRect Ink(const IntRect& area) {
    Window()->UpdateDirtyRects();
    FrameBuffer* buffer = Window()->GetFrameBuffer();
    const uint32_t ink = RampColour(1);
    IntRect box{area.right, area.bottom, area.left, area.top};
    bool any = false;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if ((buffer->GetPixelRow(y)[x] | 0xFF000000u) == ink) {
          any = true;
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          box.right = std::max(box.right, x + 1);
          box.bottom = std::max(box.bottom, y + 1);
        }
    return any ? box : IntRect{};
  }
  // The wrapped lines of a text's own string.
  static std::vector<std::string> Lines(const kivText& text, const char* string) {
    std::vector<std::string> lines;
    for (int position = 0; string[position];) {
      int lineStart = 0, next = 0, width = 0;
      text.GetLineBreak(position, lineStart, next, width, string);
      if (!string[lineStart]) break;
      lines.emplace_back(string + lineStart, string + std::min<size_t>(next, std::char_traits<char>::length(string)));
      position = next;
    }
    return lines;
  }
};

}  // namespace texttest
