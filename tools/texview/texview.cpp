// pellor-texview: shows what a TEX image holds. Lists its loops and cels and
// draws one cel, through the engine's own sprite drawing, into a PNG file.
//
//   pellor-texview IMAGE.tex [-l LOOP] [-c CEL] [-s SCALE] [-a ALPHA]
//                  [-b RRGGBB] [-o OUT.png] [--coloured]

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/sprite.h"
#include "tools/common/pngwrite.h"

namespace {

// 64 MiB, or 67,108,864 bytes. ReadWholeFile checks the size against it before making the buffer,
// and it is low enough that main's cast of the size to int32_t cannot overflow.
constexpr long MAX_IMAGE_BYTES = 64L << 20;

void Usage() {
  std::fprintf(stderr,
               "usage: pellor-texview IMAGE.tex [-l LOOP] [-c CEL] [-s SCALE] [-a ALPHA] [-b RRGGBB] [-o OUT.png] "
               "[--coloured]\n"
               "  Lists the image's loops and cels and draws one cel into a PNG (default: IMAGE-lLcC.png).\n"
               "  Without -b the cel is drawn over a grey checkerboard so transparent pixels show.\n");
}

// Measures the file by seeking to its end, then reads it in one go. Failures are printed here, so
// main only has to exit; an empty file still succeeds with an empty vector, which main turns down.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out) {
  FILE* f = std::fopen(path, "rb");
  if (!f) {
    std::fprintf(stderr, "pellor-texview: cannot open %s: %s\n", path, std::strerror(errno));
    return false;
  }
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  long size = ok ? std::ftell(f) : -1;
  // The rewind is part of the test because the position is still at the end; without it fread
  // would find no bytes.
  if (size < 0 || size > MAX_IMAGE_BYTES || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fprintf(stderr, "pellor-texview: %s is not a readable image file\n", path);
    std::fclose(f);
    return false;
  }
  out.resize(static_cast<size_t>(size));
  ok = std::fread(out.data(), 1, out.size(), f) == out.size();
  std::fclose(f);
  if (!ok) std::fprintf(stderr, "pellor-texview: cannot read %s\n", path);
  return ok;
}


// Base 0 lets strtol take 0x10 as 16 and 010 as 8. The whole text must be a number, so 3x and an
// empty string fail, and a value too big for long is clamped by strtol and then fails the range
// test. out changes only on success.
bool ParseInt(const char* text, long low, long high, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 0);
  if (!text[0] || *end || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the file, the image or the chosen cel cannot be used
// or the PNG is not written, and 0 otherwise.
int main(int argc, char** argv) {
  const char* input = nullptr;
  std::string output;
  int loop = 0, cel = 0, scale = 1, alpha = 255;
  bool coloured = false, checkerboard = true;
  uint32_t background = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    // A value that ParseInt refuses makes its branch false, so -s 99 falls through to the last
    // else and prints the usage.
    int value = 0;
    if (a == "-h" || a == "--help") {
      Usage();
      return 0;
    } else if (a == "--coloured") {
      coloured = true;
    } else if (a == "-o" && hasValue) {
      output = argv[++i];
    } else if (a == "-l" && hasValue && ParseInt(argv[i + 1], 0, 32767, value)) {
      loop = value, ++i;
    } else if (a == "-c" && hasValue && ParseInt(argv[i + 1], 0, 65535, value)) {
      cel = value, ++i;
    } else if (a == "-s" && hasValue && ParseInt(argv[i + 1], 1, 16, value)) {
      scale = value, ++i;
    } else if (a == "-a" && hasValue && ParseInt(argv[i + 1], 0, 255, value)) {
      alpha = value, ++i;
    } else if (a == "-b" && hasValue) {
      char* end = nullptr;
      unsigned long rgb = std::strtoul(argv[++i], &end, 16);
      if (*end || rgb > 0xFFFFFF) {
        Usage();
        return 2;
      }
      // The top byte is set to FF as in the checkerboard's greys: FF8000 becomes 0xFFFF8000.
      background = 0xFF000000u | static_cast<uint32_t>(rgb);
      checkerboard = false;
    } else if (a[0] != '-' && !input) {
      input = argv[i];
    } else {
      Usage();
      return 2;
    }
  }
  if (!input) {
    Usage();
    return 2;
  }

  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(input, bytes)) return 1;
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    std::fprintf(stderr, "pellor-texview: %s is empty\n", input);
    return 1;
  }
  TSprite sprite(RT_TEX, 1, bytes.data(), static_cast<int32_t>(bytes.size()), nullptr);
  if (!sprite.HasImage()) {
    std::fprintf(stderr, "pellor-texview: %s is not a TEX image, or a damaged one\n", input);
    return 1;
  }

  std::printf("%s: %d loop(s)\n", input, sprite.GetLoopCount());
  for (int l = 0; l < sprite.GetLoopCount(); ++l) {
    std::printf("  loop %d: %d cel(s)\n", l, sprite.GetCelCount(l));
    for (int c = 0; c < sprite.GetCelCount(l); ++c)
      std::printf("    cel %d: %d x %d at (%d, %d)\n", c, sprite.GetWidth(l, c), sprite.GetHeight(l, c),
                  sprite.GetCelX(l, c), sprite.GetCelY(l, c));
  }
  // The loop is tested first, so GetCelCount is not asked about a loop past the end. ParseInt has
  // already refused negative numbers.
  if (loop >= sprite.GetLoopCount() || cel >= sprite.GetCelCount(loop)) {
    std::fprintf(stderr, "pellor-texview: the image has no cel %d in loop %d\n", cel, loop);
    return 1;
  }
  const int w = sprite.GetWidth(loop, cel), h = sprite.GetHeight(loop, cel);
  if (w == 0 || h == 0) {
    std::fprintf(stderr, "pellor-texview: cel %d of loop %d is empty\n", cel, loop);
    return 1;
  }

  FrameBuffer fb(w * scale, h * scale, 4, true);
  // The fill must come before Draw, or it would paint over the cel. Squares are 8 output pixels
  // wide whatever the scale: x 8, y 0 gives 1, the darker grey, and x 8, y 8 gives 2, the lighter.
  for (int y = 0; y < fb.GetHeight(); ++y) {
    uint32_t* px = fb.GetPixelRow(y);
    for (int x = 0; x < fb.GetWidth(); ++x)
      px[x] = checkerboard ? (((x / 8) + (y / 8)) % 2 ? 0xFF999999u : 0xFFCCCCCCu) : background;
  }
  sprite.Draw({loop, cel, &fb, {0, 0, w, h}, {0, 0, w, h}, alpha, scale, static_cast<uint8_t>(coloured)});

  if (output.empty()) {
    std::string base = input;
    size_t slash = base.find_last_of('/');
    size_t dot = base.find_last_of('.');
    // The extension is cut only when the last dot lies after the last slash: art/hero.tex becomes
    // art/hero-l0c0.png, while the dot in art.v2/hero stays.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
    output = base + "-l" + std::to_string(loop) + "c" + std::to_string(cel) + ".png";
  }
  if (!WriteFrameBufferPng(fb, output)) return 1;
  std::printf("wrote %s (%d x %d)\n", output.c_str(), fb.GetWidth(), fb.GetHeight());
  return 0;
}
