// The bonus program's own JPEG decoder: baseline and extended sequential
// Huffman pictures with 8-bit samples, one (grey) or three (YCbCr)
// components, delivered one scanline at a time.
#pragma once

#include <cstdint>

// Where the decoder reads its bytes from.
class CJpegStream {
 public:
  virtual ~CJpegStream() = default;
  // Copies up to maximum bytes; -1 when reading failed. Sets *end once no
  // more data follows (possibly together with the last bytes).
  virtual int32_t Read(uint8_t* buffer, int32_t maximum, int32_t* end) = 0;
};

// Error codes (negative); 0 is none.
namespace jpegerror {
constexpr int TOO_MANY_CODES = -200;
constexpr int BAD_TABLE_SLOT = -201;
constexpr int SHORT_DHT = -202;
constexpr int BAD_DQT_LENGTH = -203;
constexpr int BAD_DQT_ID = -204;
constexpr int BAD_PRECISION = -205;
constexpr int BAD_HEIGHT = -206;
constexpr int BAD_WIDTH = -207;
constexpr int TOO_MANY_COMPONENTS = -208;
constexpr int BAD_FRAME_LENGTH = -209;
constexpr int BAD_SEGMENT_LENGTH = -210;
constexpr int BAD_DRI_LENGTH = -211;
constexpr int BAD_SCAN_HEADER = -212;
constexpr int UNKNOWN_SCAN_COMPONENT = -213;
constexpr int ARITHMETIC_CODING = -215;
constexpr int UNEXPECTED_MARKER = -216;
constexpr int NO_START_OF_IMAGE = -217;
constexpr int UNSUPPORTED_FRAME = -218;
constexpr int SHORT_DQT = -219;
constexpr int TOO_MANY_ALLOCATIONS = -221;
constexpr int NO_QUANT_TABLE = -222;
constexpr int NO_HUFFMAN_TABLE = -223;
constexpr int UNDEFINED_CODE = -224;  // a Huffman code that no table defines
constexpr int BAD_COMPONENT_COUNT = -225;
constexpr int BAD_SAMPLING = -226;
constexpr int AC_RUN_TOO_LONG = -227;
constexpr int BAD_RESTART = -228;
constexpr int ROW_TOO_WIDE = -229;
constexpr int READ_FAILED = -232;
constexpr int OUT_OF_MEMORY = -233;
}  // namespace jpegerror

class CJpegDecoder {
 public:
  // A decoder with its constant tables; null without memory.
  static CJpegDecoder* Create();
  CJpegDecoder();
  ~CJpegDecoder();
  CJpegDecoder(const CJpegDecoder&) = delete;
  CJpegDecoder& operator=(const CJpegDecoder&) = delete;

  // 0 when the picture is ready to be read, -1 otherwise (an error, or a
  // progressive picture, which is not decoded).
  int Begin(CJpegStream* stream);
  // 0 with *line at the next scanline (valid until the next call) of
  // *length = width x bytes per pixel bytes: red, green, blue, unused for
  // colour pictures, one byte for grey ones. 1 when every line has been
  // delivered, -1 after an error or without a successful Begin.
  int ReadScanline(const uint8_t** line, int32_t* length);
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetError() const { return m_error; }
  int GetComponents() const { return m_componentCount; }
  bool IsProgressive() const { return m_progressive != 0; }

 private:
  enum Layout { GREY, H1V1, H2V1, H1V2, H2V2 };
  struct Component {
    uint8_t id, h, v, quant;
  };
  struct HuffTable {
    uint8_t counts[17];  // counts[l]: codes of l bits
    uint8_t symbols[256];
    bool defined;
    // Decode table: codes of up to 8 bits by their first 8 bits (length in
    // the high byte, 0 for none), longer ones by first and last code per length.
    uint16_t fast[256];
    int32_t minCode[17], maxCode[17], firstIndex[17];
  };

  void SetError(int code);
  void ReleaseAllocations();
  void* Allocate(int32_t size);

  // Input.
  void Refill();
  uint8_t GetByte();
  void PutBack(uint8_t a, uint8_t b);
  int GetWord();
  void PrimeBits();
  uint8_t GetEntropyByte();
  void FillBits();
  int32_t GetBits(int n);
  void Consume(int n);
  int DecodeSymbol(const HuffTable& table);

  // Headers.
  int NextMarker();
  int ReadMarkers();
  void ReadHuffmanTables();
  void ReadQuantTables();
  void ReadRestartInterval();
  void SkipSegment();
  void ReadFrameHeader();
  void ReadScanHeader();
  bool SetUpFrame();
  bool SetUpScan();
  void BuildHuffmanTable(HuffTable& table);

  // Decoding.
  void DecodeMcuRow();
  bool ProcessRestart();
  void DecodeBlock(int block, int scanComponent);
  void InverseDctRow();
  void ConvertLine(int y, uint8_t* out);
  void FinishScan();

  CJpegStream* m_stream = nullptr;
  int m_error = 0;
  int m_ready = 0;
  int m_progressive = 0;
  int m_width = 0, m_height = 0;
  int m_componentCount = 0;
  Component m_components[4] = {};
  uint16_t m_quant[4][64] = {};
  bool m_quantDefined[4] = {};
  HuffTable m_huff[8] = {};
  int m_restartInterval = 0, m_restartsLeft = 0, m_nextRestart = 0;
  int m_scanCount = 0;
  uint8_t m_scanComponent[4] = {}, m_scanDc[4] = {}, m_scanAc[4] = {};

  Layout m_layout = GREY;
  int m_blocksPerMcu = 0, m_mcuWidth = 0, m_mcuHeight = 0, m_mcusPerRow = 0, m_blocksPerRow = 0;
  int m_bytesPerPixel = 1;
  uint8_t m_blockComponent[6] = {};  // scan component of each block of an MCU

  static constexpr int INPUT_SIZE = 4096;
  uint8_t m_input[INPUT_SIZE + 128] = {};
  int m_inputPos = 0, m_inputLeft = 0;
  int m_endOfStream = 0;
  int m_padToggle = 0;
  uint8_t m_putBack[2] = {};
  int m_putBackCount = 0;
  uint32_t m_bitBuffer = 0;
  int m_bitCount = 0;
  int m_realBits = 0;  // bits of the buffer that came from the data, not from behind a marker
  bool m_markerHit = false;

  int32_t m_prediction[4] = {};
  int16_t* m_coefficients = nullptr;  // 64 per block of an MCU row
  uint8_t* m_lastPosition = nullptr;  // highest zig-zag position written, per block
  uint8_t* m_samples = nullptr;       // 64 per block of an MCU row
  uint8_t* m_scanline = nullptr;
  int m_linesLeft = 0, m_rowLinesLeft = 0, m_rowLine = 0;

  int32_t m_red[256], m_blue[256], m_greenCr[256], m_greenCb[256];
  uint8_t m_rangeLimit[1024];  // v + 384 clamped to 0..255, for v from -384 to 639
  uint8_t m_zigzag[64 + 16];  // with spare entries for a run that ends a block
  int32_t m_extendThreshold[16], m_extendOffset[16];

  static constexpr int MAX_ALLOCATIONS = 100;
  void* m_allocations[MAX_ALLOCATIONS] = {};
  int m_allocationCount = 0;
};

// The one-pointer wrapper the picture loaders use.
class CJpegReader {
 public:
  // A reader with a new decoder; null without memory.
  static CJpegReader* Create();
  ~CJpegReader() { delete m_decoder; }
  int Begin(CJpegStream* stream) { return m_decoder->Begin(stream); }
  int ReadScanline(const uint8_t** line, int32_t* length) { return m_decoder->ReadScanline(line, length); }
  CJpegDecoder* GetDecoder() const { return m_decoder; }

 private:
  explicit CJpegReader(CJpegDecoder* decoder) : m_decoder(decoder) {}
  CJpegDecoder* m_decoder;
};

// Turns pixels of a colour scanline (red, green, blue, unused) into the
// images' blue, green, red.
void ScanlineToBgr(const uint8_t* line, int32_t pixels, uint8_t* out);

// Decodes a JPEG stream in memory into width x height blue, green, red
// pixels (stride width x 3); false when it is not a colour picture of that
// size. Lines that damaged data leaves out stay as they were.
bool DecodeJpegToBgr(CJpegReader* reader, const uint8_t* jpeg, int32_t size, int width, int height, uint8_t* out);

// A stream over a block of memory (not owned).
class CMemoryStream : public CJpegStream {
 public:
  void Set(int32_t size, const uint8_t* data) {
    m_data = data;
    m_size = size;
    m_position = 0;
  }
  int32_t Read(uint8_t* buffer, int32_t maximum, int32_t* end) override;

 private:
  const uint8_t* m_data = nullptr;
  int32_t m_size = 0;
  int32_t m_position = 0;
};
