/*
 * Decodes sequential Huffman-coded JPEG data from a stream, one scanline at a time, holding a
 * single row of MCUs in memory. Begin must succeed first: it finds the start of image, reads the
 * tables and headers, and allocates the row buffers. ReadScanline then decodes an MCU row whenever
 * the previous one is used up, passing it from bits to m_coefficients, through the inverse DCT to
 * m_samples, and line by line through colour conversion into m_scanline. The first error stays in
 * m_error and stops all further decoding until the next Begin. The functions at the end wrap this
 * for JPEG data in memory and turn its lines into packed BGR.
 */
#include "bonus/engine/jpegdecoder.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

namespace {

constexpr int SOI = 0xD8, EOI = 0xD9, SOS = 0xDA, DHT = 0xC4, DQT = 0xDB, DRI = 0xDD, DAC = 0xCC;

inline uint8_t ClampSample(int64_t v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }
inline int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767)); }

// The 8-point inverse DCT of Loeffler, Ligtenberg and Moschytz in integers
// with 13-bit constants; out gets the results before their final descale.
// A is 32 bits for inputs within +-16384, which cannot overflow it, and 64
// bits for anything larger that damaged data may bring.
template <typename A, typename T>
void Idct8(const T* in, int stride, A out[8]) {
  // A stride of 8 walks a column and 1 walks a row. The inputs widen to A here, so every later
  // product is computed in A.
  const A i0 = in[0], i1 = in[stride], i2 = in[2 * stride], i3 = in[3 * stride];
  const A i4 = in[4 * stride], i5 = in[5 * stride], i6 = in[6 * stride], i7 = in[7 * stride];
  // Even part.
  A z1 = (i2 + i6) * 4433;
  const A e2 = z1 - i6 * 15137;
  const A e3 = z1 + i2 * 6270;
  // 8192 is 1 << 13, which puts the unmultiplied terms on the same scale as the 13-bit constants.
  const A e0 = (i0 + i4) * 8192;
  const A e1 = (i0 - i4) * 8192;
  const A t10 = e0 + e3, t13 = e0 - e3, t11 = e1 + e2, t12 = e1 - e2;
  // Odd part.
  z1 = i7 + i1;
  A z2 = i5 + i3, z3 = i7 + i3, z4 = i5 + i1;
  const A z5 = (z3 + z4) * 9633;
  A o0 = i7 * 2446, o1 = i5 * 16819, o2 = i3 * 25172, o3 = i1 * 12299;
  // The negative constants are folded in here, so the steps below only have to add.
  z1 *= -7373;
  z2 *= -20995;
  z3 = z3 * -16069 + z5;
  z4 = z4 * -3196 + z5;
  o0 += z1 + z3;
  o1 += z2 + z4;
  o2 += z2 + z3;
  o3 += z1 + z4;
  out[0] = t10 + o3;
  out[7] = t10 - o3;
  out[1] = t11 + o2;
  out[6] = t11 - o2;
  out[2] = t12 + o1;
  out[5] = t12 - o1;
  out[3] = t13 + o0;
  out[4] = t13 - o0;
}

// Columns first, then rows, in the order of the reference integer method,
// so that the rounding of the first pass matches other decoders; lines
// without AC energy take the shortcut of their DC value alone.
bool Small(int32_t v) { return v >= -16384 && v <= 16384; }

template <typename T>
bool SmallLine(const T* in, int stride) {
  bool small = true;
  for (int i = 0; i < 8; ++i) small &= Small(in[i * stride]);
  return small;
}

// Chooses the arithmetic width per line and hands back 64-bit results either way, so both passes
// round with the same code.
template <typename T>
void Idct8Any(const T* in, int stride, int64_t out[8]) {
  if (SmallLine(in, stride)) {
    int32_t narrow[8];
    Idct8<int32_t>(in, stride, narrow);
    for (int i = 0; i < 8; ++i) out[i] = narrow[i];
  } else {
    Idct8<int64_t>(in, stride, out);
  }
}

// The column pass keeps two extra fraction bits in ws and the row pass removes them. A block with
// only DC 80 becomes 320 after the columns, then (320 + 16) >> 5 = 10, and 138 after the level
// shift of 128.
void InverseDct(const int16_t* coef, uint8_t* samples) {
  int32_t ws[64];
  int64_t t[8];
  for (int col = 0; col < 8; ++col) {
    const int16_t* c = coef + col;
    int32_t* w = ws + col;
    // With no AC terms the full transform gives (c[0] * 8192 + 1024) >> 11, which is exactly c[0]
    // * 4, so the shortcut changes no result.
    if ((c[8] | c[16] | c[24] | c[32] | c[40] | c[48] | c[56]) == 0) {
      for (int i = 0; i < 8; ++i) w[i * 8] = c[0] * 4;
      continue;
    }
    Idct8Any(c, 8, t);
    for (int i = 0; i < 8; ++i) w[i * 8] = static_cast<int32_t>((t[i] + 1024) >> 11);
  }
  for (int r = 0; r < 8; ++r) {
    const int32_t* w = ws + r * 8;
    uint8_t* s = samples + r * 8;
    if ((w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7]) == 0) {
      std::fill(s, s + 8, ClampSample(((int64_t{w[0]} + 16) >> 5) + 128));
      continue;
    }
    Idct8Any(w, 1, t);
    // The shift of 18 is 13 bits for the constants, 2 for the fraction kept by the column pass and
    // 3 for the transform's factor of 8; 131072 is half of that divisor, for rounding.
    for (int i = 0; i < 8; ++i) s[i] = ClampSample(((t[i] + 131072) >> 18) + 128);
  }
}

}  // namespace

CJpegDecoder* CJpegDecoder::Create() { return new (std::nothrow) CJpegDecoder(); }

// Fills the tables that do not depend on the picture, so Begin leaves them alone.
CJpegDecoder::CJpegDecoder() {
  // Zig-zag order: the anti-diagonals of the block, alternately walked up
  // to the right and down to the left.
  int k = 0;
  // s is row plus column. Diagonal 1 gives positions 1, 8 and diagonal 2 gives 16, 9, 2.
  for (int s = 0; s < 15; ++s) {
    if (s % 2 == 0) {
      for (int row = std::min(s, 7); row >= 0 && s - row < 8; --row) m_zigzag[k++] = static_cast<uint8_t>(row * 8 + s - row);
    } else {
      for (int row = std::max(0, s - 7); row <= 7 && s - row >= 0; ++row) m_zigzag[k++] = static_cast<uint8_t>(row * 8 + s - row);
    }
  }
  // Spare entries keep an index of up to 79 inside the 64 coefficients.
  for (int i = 64; i < 80; ++i) m_zigzag[i] = 63;
  m_extendThreshold[0] = m_extendOffset[0] = 0;
  // An n-bit value below 1 << (n - 1) stands for a negative number. For n = 3 the threshold is 4
  // and the offset -7, so 2 means -5 while 5 stays 5.
  for (int n = 1; n < 16; ++n) {
    m_extendThreshold[n] = 1 << (n - 1);
    m_extendOffset[n] = -(1 << n) + 1;
  }
  // Entry 384 stands for sample value 0, so the table covers -384 to 639. Luma plus a colour
  // offset runs from about -227 to 480 and always falls inside.
  for (int i = 0; i < 1024; ++i) m_rangeLimit[i] = ClampSample(i - 384);
  for (int i = 0; i < 256; ++i) {
    const int32_t d = i - 128;
    // The colour factors are 16-bit fixed point, for example 91882 = 1.402 * 65536. Red and blue
    // are rounded here.
    m_red[i] = (91882 * d + 32768) >> 16;
    m_blue[i] = (116130 * d + 32768) >> 16;
    m_greenCr[i] = -46802 * d;
    // The two green parts are summed before their shift in ConvertLine, so the rounding half of
    // 32768 belongs in only one of them.
    m_greenCb[i] = -22554 * d + 32768;
  }
}

CJpegDecoder::~CJpegDecoder() { ReleaseAllocations(); }

// Keeps the first error, since later ones are usually its consequences.
void CJpegDecoder::SetError(int code) {
  if (!m_error) m_error = code;
}

void CJpegDecoder::ReleaseAllocations() {
  // Allocate made these blocks as uint64_t arrays, so they must be deleted through that type. The
  // working pointers cleared below all point into them.
  for (int i = 0; i < m_allocationCount; ++i) delete[] static_cast<uint64_t*>(m_allocations[i]);
  m_allocationCount = 0;
  m_coefficients = nullptr;
  m_lastPosition = nullptr;
  m_samples = nullptr;
  m_scanline = nullptr;
  m_ready = 0;
}

// Takes a size in bytes and rounds it up to whole 8-byte words, so 65 bytes become 72. The block
// is entered in m_allocations, which owns it; on failure the error is set and null returned.
void* CJpegDecoder::Allocate(int32_t size) {
  if (m_allocationCount >= MAX_ALLOCATIONS) {
    SetError(jpegerror::TOO_MANY_ALLOCATIONS);
    return nullptr;
  }
  // Cleared, and aligned to 8 bytes.
  uint64_t* block = new (std::nothrow) uint64_t[(static_cast<size_t>(size) + 7) / 8]();
  if (!block) {
    SetError(jpegerror::OUT_OF_MEMORY);
    return nullptr;
  }
  m_allocations[m_allocationCount++] = block;
  return block;
}

// ---- Input ----

void CJpegDecoder::Refill() {
  // Called only when the buffer is empty, so filling can restart at its beginning without losing
  // bytes.
  m_inputPos = m_inputLeft = 0;
  while (!m_endOfStream && m_inputLeft < INPUT_SIZE) {
    int32_t end = 0;
    // A missing stream counts as a failed read.
    int32_t n = m_stream ? m_stream->Read(m_input + m_inputLeft, INPUT_SIZE - m_inputLeft, &end) : -1;
    if (n < 0) {
      SetError(jpegerror::READ_FAILED);
      m_endOfStream = 1;
      break;
    }
    // Guards the buffer position against a stream that reports more bytes than it was asked for.
    n = std::min(n, INPUT_SIZE - m_inputLeft);
    m_inputLeft += n;
    // A stream that gives nothing and no end would never finish.
    if (end || n == 0) m_endOfStream = 1;
  }
}

// Past the end of the data every byte asked for is 0xFF and 0xD9 by turns:
// an end-of-image marker, again and again.
uint8_t CJpegDecoder::GetByte() {
  // Bytes put back come before the buffered input, last stored first.
  if (m_putBackCount) return m_putBack[--m_putBackCount];
  if (m_inputLeft == 0) {
    if (!m_endOfStream) Refill();
    if (m_inputLeft == 0) {
      // The toggle starts at 0 and flips before use, so the first padding byte is 0xFF and the
      // pair forms a marker.
      m_padToggle ^= 1;
      return m_padToggle ? 0xFF : 0xD9;
    }
  }
  --m_inputLeft;
  return m_input[m_inputPos++];
}

// Stored in reverse because GetByte pops from the end: a is read first, then b. Both places are
// overwritten, so no earlier put-back byte may still be unread.
void CJpegDecoder::PutBack(uint8_t a, uint8_t b) {
  m_putBack[0] = b;
  m_putBack[1] = a;
  m_putBackCount = 2;
}

int CJpegDecoder::GetWord() {
  // A statement of its own, because the operands of | have no fixed evaluation order and the high
  // byte must be read first.
  const int high = GetByte();
  return (high << 8) | GetByte();
}

// Drops the bits left over from the last interval and lets entropy reading resume. A marker that
// stopped the reading is not lost, as it waits in the put-back bytes.
void CJpegDecoder::PrimeBits() {
  m_bitBuffer = 0;
  m_bitCount = 0;
  m_realBits = 0;
  m_markerHit = false;
}

// Entropy-coded bytes: 0xFF 0x00 is a data byte 0xFF; any other 0xFF pair is
// a marker, left in the input for the marker loop, and from then on the
// scan reads 1-bits.
uint8_t CJpegDecoder::GetEntropyByte() {
  if (m_markerHit) return 0xFF;
  // Shortcut for the usual case: nothing put back and more than one byte buffered. Everything else
  // goes through GetByte, which can refill or pad.
  const uint8_t b = m_inputLeft > 1 && !m_putBackCount ? (--m_inputLeft, m_input[m_inputPos++]) : GetByte();
  if (b != 0xFF) return b;
  const uint8_t c = GetByte();
  if (c == 0) return 0xFF;
  PutBack(0xFF, c);
  m_markerHit = true;
  return 0xFF;
}

// Valid bits sit at the top of m_bitBuffer. Filling goes on until more than 24 are there, enough
// for the longest code of 16 bits or any value GetBits is asked for.
void CJpegDecoder::FillBits() {
  while (m_bitCount <= 24) {
    m_bitBuffer |= static_cast<uint32_t>(GetEntropyByte()) << (24 - m_bitCount);
    m_bitCount += 8;
    // m_realBits leaves out the 1-bits supplied after a marker, so DecodeSymbol can tell damaged
    // data from the end of the scan.
    if (!m_markerHit) m_realBits += 8;
  }
}

int32_t CJpegDecoder::GetBits(int n) {
  // Zero bits must return early, since shifting a 32-bit value by 32 is undefined.
  if (n == 0) return 0;
  FillBits();
  const int32_t v = static_cast<int32_t>(m_bitBuffer >> (32 - n));
  Consume(n);
  return v;
}

void CJpegDecoder::Consume(int n) {
  m_bitBuffer <<= n;
  m_bitCount -= n;
  // Padding bits may be consumed as well, so the count of real bits stops at zero.
  m_realBits = std::max(0, m_realBits - n);
}

int CJpegDecoder::DecodeSymbol(const HuffTable& table) {
  FillBits();
  // The next 8 bits index the table directly. An entry holds the code length above the symbol: a
  // 3-bit code for symbol 5 is 0x0305. Zero means no code of up to 8 bits matches.
  const uint16_t fast = table.fast[m_bitBuffer >> 24];
  if (fast) {
    Consume(fast >> 8);
    return fast & 0xFF;
  }
  // Longer codes are tried one length at a time; a length without codes has maxCode -1 and cannot
  // match.
  for (int l = 9; l <= 16; ++l) {
    const int32_t code = static_cast<int32_t>(m_bitBuffer >> (32 - l));
    if (code >= table.minCode[l] && code <= table.maxCode[l]) {
      Consume(l);
      return table.symbols[table.firstIndex[l] + code - table.minCode[l]];
    }
  }
  // Behind the end of the scan's data only 1-bits come, which no code
  // matches: the rest of the picture reads as empty blocks. Within the data
  // the picture is damaged.
  if (m_realBits >= 16) SetError(jpegerror::UNDEFINED_CODE);
  return 0;
}

// Derives the codes from the counts per length: codes of one length are consecutive, and moving to
// the next length appends a 0 bit. One 2-bit code and two 3-bit codes give 00, 010 and 011.
void CJpegDecoder::BuildHuffmanTable(HuffTable& table) {
  std::memset(table.fast, 0, sizeof table.fast);
  int32_t code = 0;
  int k = 0;
  for (int l = 1; l <= 16; ++l) {
    table.firstIndex[l] = k;
    table.minCode[l] = code;
    for (int i = 0; i < table.counts[l]; ++i, ++code, ++k) {
      // Codes beyond the l-bit space (counts that overfill it) stay undefined.
      if (l > 8 || code >= (1 << l)) continue;
      // A short code owns every 8-bit index that begins with it: the 2-bit code 00 fills entries 0
      // to 63.
      const int span = 1 << (8 - l);
      for (int j = 0; j < span; ++j) table.fast[(code << (8 - l)) + j] = static_cast<uint16_t>((l << 8) | table.symbols[k]);
    }
    table.maxCode[l] = table.counts[l] ? code - 1 : -1;
    code <<= 1;
  }
}

// ---- Headers ----

int CJpegDecoder::NextMarker() {
  // Skips anything that is not a marker, including 0xFF 0x00 pairs, and accepts repeated 0xFF fill
  // bytes. It ends even on exhausted input, because GetByte then supplies end-of-image markers.
  for (;;) {
    uint8_t b = GetByte();
    if (b != 0xFF) continue;
    do {
      b = GetByte();
    } while (b == 0xFF);
    if (b != 0) return b;
  }
}

// Reads segments until a frame, SOI, EOI or SOS marker, which it returns;
// 0 after an error.
int CJpegDecoder::ReadMarkers() {
  while (!m_error) {
    const int m = NextMarker();
    if (m == DHT) {
      ReadHuffmanTables();
    } else if (m == DQT) {
      ReadQuantTables();
    } else if (m == DRI) {
      ReadRestartInterval();
    } else if (m == DAC) {
      SetError(jpegerror::ARITHMETIC_CODING);
    } else if (m == 0x01 || m == 0xC8 || (m >= 0xD0 && m <= 0xD7)) {
      // Restart markers are legal only inside a scan, where ProcessRestart consumes them.
      SetError(jpegerror::UNEXPECTED_MARKER);
    } else if ((m >= 0xC0 && m <= 0xCF) || m == SOI || m == EOI || m == SOS) {
      return m;
    } else {
      // Application data, comments and other segments with a length are passed over.
      SkipSegment();
    }
  }
  return 0;
}

void CJpegDecoder::ReadHuffmanTables() {
  const int length = GetWord();
  if (length < 2) return SetError(jpegerror::SHORT_DHT);
  int left = length - 2;
  while (left > 0 && !m_error) {
    // Each table starts with a class and slot byte and 16 counts, 17 bytes in all, followed by its
    // symbols; one segment may hold several tables.
    if (left < 17) return SetError(jpegerror::SHORT_DHT);
    const int classId = GetByte();
    uint8_t counts[17] = {};
    int sum = 0;
    for (int l = 1; l <= 16; ++l) sum += counts[l] = GetByte();
    if (sum > 255) return SetError(jpegerror::TOO_MANY_CODES);
    if (left < 17 + sum) return SetError(jpegerror::SHORT_DHT);
    // DC tables take slots 0 to 3 and AC tables start at 4, so a byte of 0x11 selects slot 5.
    const int slot = (classId & 15) + 4 * ((classId >> 4) & 1);
    if (slot >= 8) return SetError(jpegerror::BAD_TABLE_SLOT);
    HuffTable& table = m_huff[slot];
    std::memcpy(table.counts, counts, sizeof counts);
    for (int i = 0; i < sum; ++i) table.symbols[i] = GetByte();
    // Only counts and symbols are stored here. SetUpScan builds the lookup tables once all
    // segments before the scan are read.
    table.defined = true;
    left -= 17 + sum;
  }
}

void CJpegDecoder::ReadQuantTables() {
  const int length = GetWord();
  if (length < 2) return SetError(jpegerror::BAD_DQT_LENGTH);
  int left = length - 2;
  while (left > 0 && !m_error) {
    const int precisionId = GetByte();
    const int id = precisionId & 15;
    if (id > 3) return SetError(jpegerror::BAD_DQT_ID);
    const bool wide = precisionId >= 16;
    // One byte for precision and slot, then 64 values of one or two bytes.
    const int bytes = wide ? 129 : 65;
    if (left < bytes) return SetError(jpegerror::SHORT_DQT);
    // Values stay in zig-zag order, which is why DecodeBlock indexes them by k and not by block
    // position.
    for (int i = 0; i < 64; ++i) m_quant[id][i] = static_cast<uint16_t>(wide ? GetWord() : GetByte());
    m_quantDefined[id] = true;
    left -= bytes;
  }
}

void CJpegDecoder::ReadRestartInterval() {
  // The length covers its own two bytes and the two of the interval. An interval of 0 switches
  // restarts off.
  if (GetWord() != 4) return SetError(jpegerror::BAD_DRI_LENGTH);
  m_restartInterval = GetWord();
}

void CJpegDecoder::SkipSegment() {
  const int length = GetWord();
  if (length < 2) return SetError(jpegerror::BAD_SEGMENT_LENGTH);
  // The length includes its own two bytes, already read, so counting starts at 2.
  for (int i = 2; i < length; ++i) GetByte();
}

void CJpegDecoder::ReadFrameHeader() {
  const int length = GetWord();
  if (GetByte() != 8) return SetError(jpegerror::BAD_PRECISION);
  m_height = GetWord();
  if (m_height < 1 || m_height > 8192) return SetError(jpegerror::BAD_HEIGHT);
  m_width = GetWord();
  if (m_width < 1 || m_width > 8192) return SetError(jpegerror::BAD_WIDTH);
  m_componentCount = GetByte();
  // Checked before the loop below writes one m_components entry per component.
  if (m_componentCount > 4) return SetError(jpegerror::TOO_MANY_COMPONENTS);
  // Eight fixed bytes plus three per component: 17 for a colour picture.
  if (length != 8 + 3 * m_componentCount) return SetError(jpegerror::BAD_FRAME_LENGTH);
  for (int i = 0; i < m_componentCount; ++i) {
    Component& c = m_components[i];
    c.id = GetByte();
    const uint8_t factors = GetByte();
    c.h = factors >> 4;
    c.v = factors & 15;
    c.quant = GetByte();
  }
}

void CJpegDecoder::ReadScanHeader() {
  const int length = GetWord();
  m_scanCount = GetByte();
  if (m_scanCount < 1 || m_scanCount > 4 || length != 6 + 2 * m_scanCount) return SetError(jpegerror::BAD_SCAN_HEADER);
  for (int i = 0; i < m_scanCount; ++i) {
    const uint8_t id = GetByte();
    const uint8_t tables = GetByte();
    int found = -1;
    // The scan names components by id; the rest of the decoder uses their index in the frame.
    for (int c = 0; c < m_componentCount && found < 0; ++c) {
      if (m_components[c].id == id) found = c;
    }
    if (found < 0) return SetError(jpegerror::UNKNOWN_SCAN_COMPONENT);
    m_scanComponent[i] = static_cast<uint8_t>(found);
    m_scanDc[i] = tables >> 4;
    m_scanAc[i] = tables & 15;
  }
  // Spectral selection and approximation: a sequential scan covers 0 to 63.
  GetByte();
  GetByte();
  GetByte();
}

bool CJpegDecoder::SetUpFrame() {
  // One row per layout, indexed by m_layout: the component of each block in an MCU. In the last
  // row four luma blocks precede Cb and Cr.
  static const uint8_t kBlockComponents[5][6] = {
      {0}, {0, 1, 2}, {0, 0, 1, 2}, {0, 0, 1, 2}, {0, 0, 0, 0, 1, 2}};
  if (m_componentCount == 1) {
    m_layout = GREY;
    m_blocksPerMcu = 1;
    m_mcuWidth = m_mcuHeight = 8;
  } else if (m_componentCount == 3) {
    // Only luma may be sampled more finely; ConvertLine relies on one block each of Cb and Cr per
    // MCU.
    for (int i = 1; i < 3; ++i) {
      if (m_components[i].h != 1 || m_components[i].v != 1) {
        SetError(jpegerror::BAD_SAMPLING);
        return false;
      }
    }
    const int h = m_components[0].h, v = m_components[0].v;
    if (h == 1 && v == 1) {
      m_layout = H1V1;
      m_blocksPerMcu = 3;
    } else if (h == 2 && v == 1) {
      m_layout = H2V1;
      m_blocksPerMcu = 4;
    } else if (h == 1 && v == 2) {
      m_layout = H1V2;
      m_blocksPerMcu = 4;
    } else if (h == 2 && v == 2) {
      m_layout = H2V2;
      m_blocksPerMcu = 6;
    } else {
      SetError(jpegerror::BAD_SAMPLING);
      return false;
    }
    m_mcuWidth = 8 * h;
    m_mcuHeight = 8 * v;
  } else {
    SetError(jpegerror::BAD_COMPONENT_COUNT);
    return false;
  }
  std::memcpy(m_blockComponent, kBlockComponents[m_layout], sizeof m_blockComponent);
  // Rounded up, so a width of 100 with 16-pixel MCUs takes 7 of them, and ConvertLine cuts off the
  // surplus.
  m_mcusPerRow = (m_width + m_mcuWidth - 1) / m_mcuWidth;
  m_bytesPerPixel = m_componentCount == 1 ? 1 : 4;
  m_blocksPerRow = m_mcusPerRow * m_blocksPerMcu;
  if (m_blocksPerRow > 6144) {
    SetError(jpegerror::ROW_TOO_WIDE);
    return false;
  }
  m_scanline = static_cast<uint8_t*>(Allocate(((m_width + 15) & ~15) * m_bytesPerPixel + 8));
  // A block is 64 coefficients of two bytes. These buffers hold one MCU row and are reused for
  // every row.
  m_coefficients = static_cast<int16_t*>(Allocate(m_blocksPerRow * 128));
  m_lastPosition = static_cast<uint8_t*>(Allocate(m_blocksPerRow));
  m_samples = static_cast<uint8_t*>(Allocate(m_blocksPerRow * 64));
  if (m_error) return false;
  // Position 63 assumes that every coefficient may be set, so the first block decoded in each
  // place clears all behind its own last one.
  std::memset(m_lastPosition, 63, static_cast<size_t>(m_blocksPerRow));
  m_linesLeft = m_height;
  m_rowLinesLeft = 0;
  return true;
}

bool CJpegDecoder::SetUpScan() {
  const int m = ReadMarkers();
  if (m_error) return false;
  if (m != SOS) {
    SetError(jpegerror::UNEXPECTED_MARKER);
    return false;
  }
  ReadScanHeader();
  if (m_error) return false;
  // The first scan must carry every component of the frame, interleaved in
  // frame order: the picture is built from it alone.
  bool interleaved = m_scanCount == m_componentCount;
  for (int i = 0; i < m_scanCount && interleaved; ++i) interleaved = m_scanComponent[i] == i;
  if (!interleaved) {
    SetError(jpegerror::BAD_SCAN_HEADER);
    return false;
  }
  for (int i = 0; i < m_scanCount; ++i) {
    const int q = m_components[m_scanComponent[i]].quant;
    // The range test must come first, as q is an unchecked byte from the file used as an index;
    // the table numbers below follow the same rule.
    if (q > 3 || !m_quantDefined[q]) {
      SetError(jpegerror::NO_QUANT_TABLE);
      return false;
    }
    if (m_scanDc[i] > 3 || m_scanAc[i] > 3 || !m_huff[m_scanDc[i]].defined || !m_huff[4 + m_scanAc[i]].defined) {
      SetError(jpegerror::NO_HUFFMAN_TABLE);
      return false;
    }
  }
  // Runs after the last table segment before the scan, so a redefined table is built from its
  // final contents.
  for (HuffTable& table : m_huff) {
    if (table.defined) BuildHuffmanTable(table);
  }
  std::fill(std::begin(m_prediction), std::end(m_prediction), 0);
  m_restartsLeft = m_restartInterval;
  m_nextRestart = 0;
  PrimeBits();
  return true;
}

// Returns 0 when scanlines can be read, otherwise -1 with the buffers released. All per-picture
// state is reset, so one decoder can serve many pictures. The stream is kept by pointer and must
// outlive the reading.
int CJpegDecoder::Begin(CJpegStream* stream) {
  ReleaseAllocations();
  m_error = 0;
  m_progressive = 0;
  m_width = m_height = 0;
  m_componentCount = m_scanCount = 0;
  std::fill(std::begin(m_quantDefined), std::end(m_quantDefined), false);
  for (HuffTable& table : m_huff) table.defined = false;
  m_restartInterval = 0;
  m_inputPos = m_inputLeft = 0;
  m_endOfStream = 0;
  m_padToggle = 0;
  m_putBackCount = 0;
  m_linesLeft = m_rowLinesLeft = 0;
  m_stream = stream;
  PrimeBits();

  // The start of image may follow up to 511 bytes of other data.
  uint8_t previous = GetByte(), current = GetByte();
  for (int offset = 0; !(previous == 0xFF && current == SOI); ++offset) {
    if (offset == 511) {
      SetError(jpegerror::NO_START_OF_IMAGE);
      break;
    }
    previous = current;
    current = GetByte();
  }
  if (!m_error) {
    const uint8_t next = GetByte();
    if (next != 0xFF) SetError(jpegerror::NO_START_OF_IMAGE);
    // The byte after the start of image was only looked at; NextMarker needs it again as the 0xFF
    // of the first marker.
    m_putBack[0] = next;
    m_putBackCount = 1;
  }
  if (!m_error) {
    const int m = ReadMarkers();
    if (m == 0xC0 || m == 0xC1) {
      ReadFrameHeader();
    } else if (m == 0xC2) {
      // The header is still read, so the picture's size becomes known, but Begin returns -1
      // without setting an error for this.
      m_progressive = 1;
      ReadFrameHeader();
    } else if (m == 0xC9) {
      SetError(jpegerror::ARITHMETIC_CODING);
    } else if (m != 0) {
      SetError(jpegerror::UNSUPPORTED_FRAME);
    }
  }
  // The order matters: SetUpFrame fixes the layout and buffers before SetUpScan reads on and
  // checks the tables against the frame's components.
  if (m_progressive || m_error || !SetUpFrame() || !SetUpScan()) {
    ReleaseAllocations();
    m_stream = nullptr;
    return -1;
  }
  m_ready = 1;
  return 0;
}

// ---- Decoding ----

bool CJpegDecoder::ProcessRestart() {
  PrimeBits();
  // Shared by both loops, so the search for the restart marker gives up after 1536 bytes.
  int budget = 1536;
  uint8_t b;
  do {
    if (budget-- <= 0) return SetError(jpegerror::BAD_RESTART), false;
    b = GetByte();
  } while (b != 0xFF);
  do {
    if (budget-- <= 0) return SetError(jpegerror::BAD_RESTART), false;
    b = GetByte();
  } while (b == 0xFF);
  // Restart markers are numbered 0 to 7 in a cycle; another number means that data was lost or
  // repeated.
  if (b != 0xD0 + m_nextRestart) return SetError(jpegerror::BAD_RESTART), false;
  // After a restart the DC differences count from zero again.
  std::fill(std::begin(m_prediction), std::end(m_prediction), 0);
  m_restartsLeft = m_restartInterval;
  m_nextRestart = (m_nextRestart + 1) & 7;
  PrimeBits();
  return true;
}

void CJpegDecoder::DecodeBlock(int block, int scanComponent) {
  const int frameComponent = m_scanComponent[scanComponent];
  const uint16_t* q = m_quant[m_components[frameComponent].quant];
  const HuffTable& dc = m_huff[m_scanDc[scanComponent]];
  const HuffTable& ac = m_huff[4 + m_scanAc[scanComponent]];
  int16_t* coef = m_coefficients + block * 64;

  // The symbol is the number of bits in the DC difference, and 0 means no change. Above 15 it
  // would overrun the extend tables.
  const int s = DecodeSymbol(dc);
  if (m_error) return;
  if (s > 15) return SetError(jpegerror::UNDEFINED_CODE);
  int32_t diff = GetBits(s);
  if (s && diff < m_extendThreshold[s]) diff += m_extendOffset[s];
  // Damaged data may pile differences up without end; keep the sum bounded.
  int32_t& prediction = m_prediction[frameComponent];
  prediction = std::clamp(prediction + diff, -65536, 65535);
  // Coefficients are multiplied by their quantizer at once, so the inverse DCT needs no table.
  coef[0] = Clamp16(int64_t{prediction} * q[0]);

  int last = 0;
  for (int k = 1; k < 64; ++k) {
    const int rs = DecodeSymbol(ac);
    if (m_error) return;
    const int r = rs >> 4, size = rs & 15;
    if (size) {
      if (k + r > 63) return SetError(jpegerror::AC_RUN_TOO_LONG);
      // The skipped places must be zeroed, because the buffer still holds the row before. A symbol
      // of 0x23 at k = 1 clears 1 and 2 and puts a 3-bit value at 3.
      for (int i = 0; i < r; ++i) coef[m_zigzag[k++]] = 0;
      int32_t v = GetBits(size);
      if (v < m_extendThreshold[size]) v += m_extendOffset[size];
      coef[m_zigzag[k]] = Clamp16(int64_t{v} * q[k]);
      last = k;
    } else if (r == 15) {
      if (k + 15 > 63) return SetError(jpegerror::AC_RUN_TOO_LONG);
      for (int i = 0; i < 16; ++i) coef[m_zigzag[k + i]] = 0;
      // Sixteen zeros are skipped: 15 here and one by the loop's own step.
      k += 15;
    } else {
      // A zero size with any run other than 15 ends the block.
      break;
    }
  }
  // The buffer is reused row after row: clear only what the last block in
  // this place may have left behind.
  for (int i = last + 1; i <= m_lastPosition[block]; ++i) coef[m_zigzag[i]] = 0;
  // InverseDctRow also reads this: 0 promises that only the DC value is set.
  m_lastPosition[block] = static_cast<uint8_t>(last);
}

void CJpegDecoder::DecodeMcuRow() {
  for (int mcu = 0; mcu < m_mcusPerRow; ++mcu) {
    if (m_restartInterval) {
      // Tested before an MCU, not after one, so no restart marker is expected behind the last MCU
      // of the picture.
      if (m_restartsLeft == 0 && !ProcessRestart()) return;
      --m_restartsLeft;
    }
    for (int b = 0; b < m_blocksPerMcu; ++b) {
      DecodeBlock(mcu * m_blocksPerMcu + b, m_blockComponent[b]);
      if (m_error) return;
    }
  }
}

void CJpegDecoder::InverseDctRow() {
  for (int b = 0; b < m_blocksPerRow; ++b) {
    const int16_t* coef = m_coefficients + b * 64;
    uint8_t* samples = m_samples + b * 64;
    if (m_lastPosition[b] == 0) {
      // DC alone: both passes take their shortcut everywhere.
      std::memset(samples, ClampSample(((coef[0] * 4 + 16) >> 5) + 128), 64);
    } else {
      InverseDct(coef, samples);
    }
  }
}

// After the last row: the markers behind the scan, up to the end of image
// (or a further scan, which is not decoded).
void CJpegDecoder::FinishScan() {
  PrimeBits();
  const int m = ReadMarkers();
  if (!m_error && m != EOI && m != SOS) SetError(jpegerror::UNEXPECTED_MARKER);
}

// y counts lines within the current MCU row. Samples lie block by block, 64 bytes each, not line
// by line.
void CJpegDecoder::ConvertLine(int y, uint8_t* out) {
  const uint8_t* s = m_samples;
  if (m_layout == GREY) {
    for (int x = 0; x < m_width; ++x) out[x] = s[(x >> 3) * 64 + y * 8 + (x & 7)];
    return;
  }
  // Per MCU: where this line's luma and chroma samples start, and how many
  // pixels share one chroma sample across.
  int yOffset, cOffset, mcuBytes;
  const int h = m_mcuWidth / 8;
  switch (m_layout) {
    case H1V1:
      yOffset = y * 8, cOffset = 64 + y * 8, mcuBytes = 192;
      break;
    case H2V1:
      yOffset = y * 8, cOffset = 128 + y * 8, mcuBytes = 256;
      break;
    case H1V2:
      yOffset = (y >> 3) * 64 + (y & 7) * 8, cOffset = 128 + (y >> 1) * 8, mcuBytes = 256;
      break;
    default:
      yOffset = (y >> 3) * 128 + (y & 7) * 8, cOffset = 256 + (y >> 1) * 8, mcuBytes = 384;
      break;
  }
  // Chroma is halved across only when an MCU is two blocks wide; h of 1 or 2 gives a shift of 0 or
  // 1.
  const int shift = h - 1;
  const uint8_t* limit = m_rangeLimit + 384;
  for (int x0 = 0, mcu = 0; x0 < m_width; x0 += m_mcuWidth, ++mcu) {
    const uint8_t* luma = s + mcu * mcuBytes + yOffset;
    const uint8_t* chroma = s + mcu * mcuBytes + cOffset;
    // The last MCU may reach past the right edge of the picture.
    const int count = std::min(m_mcuWidth, m_width - x0);
    uint8_t* p = out + x0 * 4;
    for (int i = 0; i < count; ++i, p += 4) {
      const int l = luma[(i >> 3) * 64 + (i & 7)];
      // The Cr block directly follows the Cb block.
      const int cb = chroma[i >> shift], cr = chroma[(i >> shift) + 64];
      // The order is red, green, blue. The fourth byte is not written and stays 0 from Allocate.
      p[0] = limit[l + m_red[cr]];
      p[1] = limit[l + ((m_greenCr[cr] + m_greenCb[cb]) >> 16)];
      p[2] = limit[l + m_blue[cb]];
    }
  }
}

// Returns 0 with a line, 1 after the last line and -1 on an error. The line points into
// m_scanline, so it holds only until the next call, Begin or the decoder's end.
int CJpegDecoder::ReadScanline(const uint8_t** line, int32_t* length) {
  if (m_error || !m_ready) {
    ReleaseAllocations();
    m_stream = nullptr;
    return -1;
  }
  if (m_linesLeft == 0) {
    m_stream = nullptr;
    return 1;
  }
  if (m_rowLinesLeft == 0) {
    DecodeMcuRow();
    // On the last MCU row the markers behind the scan are checked before any of its lines is
    // handed out, so a bad ending fails the whole row.
    if (!m_error && m_linesLeft <= m_mcuHeight) FinishScan();
    if (m_error) {
      ReleaseAllocations();
      m_stream = nullptr;
      return -1;
    }
    InverseDctRow();
    m_rowLinesLeft = std::min(m_mcuHeight, m_linesLeft);
    m_rowLine = 0;
  }
  ConvertLine(m_rowLine++, m_scanline);
  --m_rowLinesLeft;
  --m_linesLeft;
  *line = m_scanline;
  *length = m_width * m_bytesPerPixel;
  return 0;
}

CJpegReader* CJpegReader::Create() {
  CJpegDecoder* decoder = CJpegDecoder::Create();
  if (!decoder) return nullptr;
  CJpegReader* reader = new (std::nothrow) CJpegReader(decoder);
  // Without a reader nobody else would hold the decoder, so it is freed here.
  if (!reader) delete decoder;
  return reader;
}

int32_t CMemoryStream::Read(uint8_t* buffer, int32_t maximum, int32_t* end) {
  const int32_t n = std::max(0, std::min(maximum, m_size - m_position));
  if (n) std::memcpy(buffer, m_data + m_position, static_cast<size_t>(n));
  m_position += n;
  // The end is reported together with the last bytes, which spares Refill another read.
  if (end) *end = m_position >= m_size;
  return n;
}

// Drops the fourth byte of each pixel and swaps red and blue; it fits colour lines only, as grey
// ones have one byte per pixel.
void ScanlineToBgr(const uint8_t* line, int32_t pixels, uint8_t* out) {
  for (int32_t x = 0; x < pixels; ++x, line += 4, out += 3) {
    out[0] = line[2];
    out[1] = line[1];
    out[2] = line[0];
  }
}

// The result tells whether the header was accepted with three components and exactly the expected
// size. Rows are written from the top until one cannot be read; those after it keep what out held.
// The caller provides width * height * 3 bytes.
bool DecodeJpegToBgr(CJpegReader* reader, const uint8_t* jpeg, int32_t size, int width, int height, uint8_t* out) {
  CMemoryStream stream;
  stream.Set(size, jpeg);
  const CJpegDecoder* decoder = reader->GetDecoder();
  if (reader->Begin(&stream) != 0 || decoder->GetComponents() != 3 || decoder->GetWidth() != width ||
      decoder->GetHeight() != height) {
    return false;
  }
  const uint8_t* line;
  int32_t length;
  for (int row = 0; row < height && reader->ReadScanline(&line, &length) == 0; ++row) {
    ScanlineToBgr(line, width, out + static_cast<size_t>(row) * width * 3);
  }
  return true;
}
