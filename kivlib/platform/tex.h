// The TEX image format: a 256-colour palette and loops of cels, each cel a
// run-length coded picture with its own offset. This file holds the format's
// constants, the row decoders that draw a row of runs into a frame buffer and
// the row encoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tex {

constexpr size_t PALETTE_OFFSET = 8;
constexpr size_t LOOP_COUNT_OFFSET = 776;
constexpr size_t HEADER_SIZE = 778;  // magic, version, palette, loop count
constexpr size_t CEL_HEADER_SIZE = 12;
constexpr size_t RUN_HEADER_SIZE = 3;  // kind byte and uint16 pixel count

// The run kinds. A true-colour kind is its palette twin plus 128.
enum RunKind : uint8_t {
  RK_SKIP = 1,
  RK_LITERAL = 2,
  RK_TRANSLUCENT = 4,
  RK_FILL = 8,
  RK_SOFTLIGHT = 14,
  RK_SCREEN = 15,
  RK_ADD = 16,
  RK_MULTIPLY = 32,
  RK_ADDPRODUCT = 64,
  RK_TC_LITERAL = 130,
  RK_TC_TRANSLUCENT = 132,
  RK_TC_FILL = 136,
};

// The encoder's true-colour mode.
constexpr int32_t MODE_TRUECOLOUR = 128;

inline uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t ReadI16(const uint8_t* p) { return static_cast<int16_t>(ReadU16(p)); }

// Payload bytes of a run of the kind, or -1 for a kind that does not exist.
int32_t RunPayloadLength(uint8_t kind, uint32_t count);

// True when the length bytes at row are whole runs of known kinds that cover
// width pixels, or end early with a run of count 0.
bool IsRowValid(const uint8_t* row, size_t length, int32_t width);

// Steps over whole runs while start lies past them. Returns the run that holds
// column start with the distance into it in offset, or nullptr when a run of
// count 0 ends the row first.
const uint8_t* PositionRow(const uint8_t* row, int32_t start, int32_t& offset);

// Draws n pixels of a row from column start into dest. Plain: alpha 255, no
// magnification. Faded: every source pixel k pixels wide, opaque kinds blended
// with alpha, translucent kinds with alphaTable[pixel alpha]. Coloured: as
// faded, but translucent and special kinds in fixed colours that show where
// they are. Rows must have passed IsRowValid.
void DecodeRowPlain(uint32_t* dest, const uint8_t* row, int32_t start, int32_t n, const uint32_t* palette);
void DecodeRowFaded(uint32_t* dest, const uint8_t* row, int32_t start, int32_t n, const uint32_t* palette,
                    int32_t alpha, int32_t scale, const uint8_t* alphaTable);
void DecodeRowColoured(uint32_t* dest, const uint8_t* row, int32_t start, int32_t n, const uint32_t* palette,
                       int32_t alpha, int32_t scale, const uint8_t* alphaTable);

// The effective alpha of a translucent pixel drawn at alpha A: T[i] = i * A /
// 255. The two tables used last are kept.
const uint8_t* GetEffectiveAlphaTable(int32_t alpha);

// Codes one row into runs. Pixels are palette indices (one byte each) or, in
// MODE_TRUECOLOUR, 32-bit pixels whose bytes are red, green, blue and an
// ignored byte; alpha holds one byte per pixel. Mode 14, 15, 16, 32 or 64 puts
// opaque pixels into runs of that kind; any other mode into fills and
// literals.
std::vector<uint8_t> EncodeRow(const void* pixels, int32_t width, const uint8_t* alpha, int32_t mode);

}  // namespace tex
