/*
 * Encodes small generated pictures in memory, or builds a JPEG stream byte by byte, and runs the
 * bonus decoder over them. Decode makes one Begin call and then reads scanlines until a nonzero
 * result, where 1 marks the end of the picture and -1 a failure. Good streams are compared with a
 * reference decoder or checked for their number of lines. The failure tests change chosen bytes of
 * a valid stream and expect a certain error number, and a last group feeds damaged streams and
 * reuses one reader.
 */
#include "bonus/engine/jpegdecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "tools/selvopack/jpegcodec.h"

namespace {

// A picture with smooth gradients, hard edges and some noise, so that every
// kind of coefficient shows up.
std::vector<uint8_t> TestPicture(int width, int height, int components) {
  std::vector<uint8_t> p(static_cast<size_t>(width) * height * components);
  // The fixed seed gives the same noise on every run, so a failing comparison can be repeated.
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < components; ++c) {
        noise = noise * 1103515245u + 12345u;
        // The vertical gradient is steeper for each further component, so the components differ
        // and a mix-up between them would show.
        int v = (x * 255 / width + y * 97 / height * (c + 1)) % 256;
        if ((x / 5 + y / 3) % 4 == 0) v = 255 - v;
        // The noise lies in -10 to 10 and can push v below 0 or above 255, hence the clamp before
        // the cast.
        v += static_cast<int>((noise >> 16) % 21) - 10;
        p[(static_cast<size_t>(y) * width + x) * components + c] = static_cast<uint8_t>(std::clamp(v, 0, 255));
      }
    }
  }
  return p;
}

std::vector<uint8_t> Jpeg(int width, int height, int components, JpegEncodeOptions options = {}) {
  // The temporary picture lives until the end of the full expression, so its data pointer is valid
  // for the whole EncodeJpeg call.
  return EncodeJpeg(TestPicture(width, height, components).data(), width, height, components, options);
}

struct Decoded {
  int begin = 0;
  int end = 0;  // the result that ended the reading
  int error = 0;
  std::vector<std::vector<uint8_t>> lines;
};

// ReadScanline is called even when Begin has failed, and the tests rely on that giving -1 instead
// of a line. The lines are copied, so the result outlives the decoder.
Decoded Decode(const std::vector<uint8_t>& bytes) {
  CMemoryStream stream;
  stream.Set(static_cast<int32_t>(bytes.size()), bytes.data());
  std::unique_ptr<CJpegDecoder> decoder(CJpegDecoder::Create());
  Decoded out;
  out.begin = decoder->Begin(&stream);
  const uint8_t* line = nullptr;
  int32_t length = 0;
  while ((out.end = decoder->ReadScanline(&line, &length)) == 0) out.lines.emplace_back(line, line + length);
  out.error = decoder->GetError();
  return out;
}

TEST(SelvoJpeg, OddSizedColourPictureGivesItsLines) {
  Decoded d = Decode(Jpeg(17, 9, 3));
  EXPECT_EQ(d.begin, 0);
  ASSERT_EQ(d.lines.size(), 9u);
  // A colour line has four bytes per pixel and no padding: 17 * 4 = 68.
  for (const auto& line : d.lines) EXPECT_EQ(line.size(), 68u);
  EXPECT_EQ(d.end, 1);
}

// h, v and restart go into the encoder's hSampling, vSampling and restartMcus.
struct Layout {
  int width, height, components, h, v, restart;
};

class SelvoJpegLayouts : public ::testing::TestWithParam<Layout> {};

// Every pixel within 1 of libjpeg-turbo's integer decoding.
TEST_P(SelvoJpegLayouts, MatchesTheReferenceDecoder) {
  const Layout l = GetParam();
  JpegEncodeOptions options;
  options.hSampling = l.h;
  options.vSampling = l.v;
  options.restartMcus = l.restart;
  const std::vector<uint8_t> jpeg = Jpeg(l.width, l.height, l.components, options);
  DecodedJpeg reference;
  ASSERT_TRUE(DecodeJpegReference(jpeg, &reference));
  Decoded d = Decode(jpeg);
  ASSERT_EQ(d.begin, 0);
  ASSERT_EQ(d.end, 1) << d.error;
  ASSERT_EQ(static_cast<int>(d.lines.size()), l.height);
  const int bytes = l.components == 1 ? 1 : 4;
  int worst = 0;
  for (int y = 0; y < l.height; ++y) {
    ASSERT_EQ(static_cast<int>(d.lines[y].size()), l.width * bytes);
    for (int x = 0; x < l.width; ++x) {
      for (int c = 0; c < l.components; ++c) {
        const int ours = d.lines[y][x * bytes + c];
        const int theirs = reference.pixels[(static_cast<size_t>(y) * l.width + x) * l.components + c];
        // Only the largest difference is kept, so a bad picture gives one failure instead of one
        // per pixel.
        worst = std::max(worst, std::abs(ours - theirs));
      }
      if (bytes == 4) {
        EXPECT_EQ(d.lines[y][x * 4 + 3], 0);
      }
    }
  }
  EXPECT_LE(worst, 1);
}

// 64 x 48 with 2 x 2 sampling fills its 16 x 16 MCUs exactly. The other sizes leave a partial MCU
// at the right or bottom edge, where the decoder has to cut off the surplus pixels.
INSTANTIATE_TEST_SUITE_P(Layouts, SelvoJpegLayouts,
                         ::testing::Values(Layout{64, 48, 3, 2, 2, 0}, Layout{33, 17, 3, 1, 1, 0},
                                           Layout{41, 24, 3, 2, 1, 0}, Layout{24, 41, 3, 1, 2, 0},
                                           Layout{31, 13, 1, 1, 1, 0}, Layout{100, 40, 3, 2, 2, 4},
                                           Layout{57, 23, 1, 1, 1, 3}));

TEST(SelvoJpeg, StartOfImageMayFollowOtherData) {
  const std::vector<uint8_t> jpeg = Jpeg(16, 16, 3);
  // The limit lies between 511 and 512 bytes of other data: the marker may begin at offset 511 at
  // the latest. The filler 0x41 can't be taken for part of a marker.
  for (size_t junk : {20u, 510u, 511u, 512u, 600u}) {
    std::vector<uint8_t> bytes(junk, 0x41);
    bytes.insert(bytes.end(), jpeg.begin(), jpeg.end());
    Decoded d = Decode(bytes);
    if (junk <= 511) {
      EXPECT_EQ(d.begin, 0) << junk;
      EXPECT_EQ(d.lines.size(), 16u);
    } else {
      EXPECT_EQ(d.begin, -1) << junk;
      EXPECT_EQ(d.error, jpegerror::NO_START_OF_IMAGE);
      EXPECT_EQ(d.end, -1);
    }
  }
}

TEST(SelvoJpeg, ProgressivePicturesAreNotDecoded) {
  JpegEncodeOptions options;
  options.progressive = true;
  Decoded d = Decode(Jpeg(16, 16, 3, options));
  EXPECT_EQ(d.begin, -1);
  EXPECT_EQ(d.end, -1);
  // This refusal leaves the error at 0, so a caller can recognise it only by Begin's result.
  EXPECT_EQ(d.error, 0);
}

// Offset of the first byte after the marker (0xFF, code).
size_t FindMarker(const std::vector<uint8_t>& bytes, uint8_t code, size_t from = 0) {
  // A hit returns at least 2, which leaves 0 free to mean "not found". An empty vector also gives
  // 0.
  for (size_t i = from; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == code) return i + 2;
  }
  return 0;
}

TEST(SelvoJpeg, ChromaMustBeSampledOnce) {
  JpegEncodeOptions options;
  options.hSampling = options.vSampling = 1;
  for (int component : {1, 2}) {
    std::vector<uint8_t> jpeg = Jpeg(16, 16, 3, options);
    const size_t sof = FindMarker(jpeg, 0xC0);
    ASSERT_NE(sof, 0u);
    // Behind the marker come length (2), precision (1), height (2), width (2) and component count
    // (1), then three bytes per component with the factors second. Component 1 thus has its
    // factors at 9 + 3 = 12, and 0x21 means 2 across and 1 down.
    jpeg[sof + 9 + 3 * component] = 0x21;  // that component's factors
    Decoded d = Decode(jpeg);
    EXPECT_EQ(d.begin, -1);
    EXPECT_EQ(d.error, jpegerror::BAD_SAMPLING);
  }
}

TEST(SelvoJpeg, RestartMarkersMustComeInOrder) {
  JpegEncodeOptions options;
  options.restartMcus = 4;
  std::vector<uint8_t> jpeg = Jpeg(100, 40, 3, options);
  const size_t second = FindMarker(jpeg, 0xD1);
  ASSERT_NE(second, 0u);
  // FindMarker returns the offset behind the marker, so one byte back is its code. With a restart
  // every four MCUs this marker stands before MCU 8, counted from 0, and the first row (MCUs 0 to
  // 6) is already complete.
  jpeg[second - 1] = 0xD5;
  Decoded d = Decode(jpeg);
  EXPECT_EQ(d.begin, 0);
  // The second restart falls in the second MCU row (seven MCUs per row).
  EXPECT_EQ(d.lines.size(), 16u);
  EXPECT_EQ(d.end, -1);
  EXPECT_EQ(d.error, jpegerror::BAD_RESTART);
}

TEST(SelvoJpeg, StreamEndingInsideTheScanStillGivesEveryLine) {
  std::vector<uint8_t> jpeg = Jpeg(64, 64, 3);
  const size_t scan = FindMarker(jpeg, 0xDA);
  // Keeps half of what follows the scan marker. Running out of data is no error here: the height
  // in the header still decides how many lines come.
  jpeg.resize(scan + (jpeg.size() - scan) / 2);
  Decoded d = Decode(jpeg);
  EXPECT_EQ(d.begin, 0);
  EXPECT_EQ(d.lines.size(), 64u);
  EXPECT_EQ(d.end, 1);
  EXPECT_EQ(d.error, 0);
}

TEST(SelvoJpeg, CommentsBeforeTheScanAreSkipped) {
  std::vector<uint8_t> jpeg = Jpeg(16, 8, 1);
  const uint8_t comment[] = {0xFF, 0xFE, 0x00, 0x07, 'h', 'e', 'l', 'l', 'o'};
  const size_t sos = FindMarker(jpeg, 0xDA) - 2;
  // The later position is filled first. Inserting at offset 2 before this would move the scan
  // marker by nine bytes and make sos stale.
  jpeg.insert(jpeg.begin() + static_cast<long>(sos), std::begin(comment), std::end(comment));
  jpeg.insert(jpeg.begin() + 2, std::begin(comment), std::end(comment));
  Decoded d = Decode(jpeg);
  EXPECT_EQ(d.end, 1);
  EXPECT_EQ(d.lines.size(), 8u);
}

// A grey 8 x 8 picture by hand: every table has one code of one bit.
std::vector<uint8_t> TinyGrey(std::vector<uint8_t> scanData) {
  // The quantisation segment is 0x43 = 67 bytes long: 2 for the length, 1 for the table id and 64
  // values, all 1.
  std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
  b.insert(b.end(), 64, 1);
  // Each Huffman table gives the single code 0 to symbol 0, so a 1-bit where a code should start
  // matches nothing.
  const uint8_t rest[] = {0xFF, 0xC0, 0x00, 0x0B, 8, 0, 8, 0, 8, 1, 1, 0x11, 0,
                          0xFF, 0xC4, 0x00, 0x14, 0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          0xFF, 0xC4, 0x00, 0x14, 0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 63, 0};
  b.insert(b.end(), std::begin(rest), std::end(rest));
  b.insert(b.end(), scanData.begin(), scanData.end());
  b.push_back(0xFF);
  b.push_back(0xD9);
  return b;
}

TEST(SelvoJpeg, CodeThatNoTableDefinesEndsThePicture) {
  Decoded good = Decode(TinyGrey({0x3F}));  // DC 0, end of block; then the final 1-bits
  ASSERT_EQ(good.end, 1) << good.error;
  ASSERT_EQ(good.lines.size(), 8u);
  // With every coefficient zero, only the level shift of 128 is left in each pixel.
  EXPECT_EQ(good.lines[3][5], 128);
  // Within a scan 0xFF 0x00 stands for a data byte 0xFF, so this is a run of 1-bits and the very
  // first code fails.
  Decoded bad = Decode(TinyGrey({0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}));
  EXPECT_EQ(bad.begin, 0);
  EXPECT_EQ(bad.end, -1);
  EXPECT_EQ(bad.error, jpegerror::UNDEFINED_CODE);
  EXPECT_TRUE(bad.lines.empty());
}

TEST(SelvoJpeg, HeaderErrorsHaveTheirCodes) {
  const std::vector<uint8_t> base = TinyGrey({0x3F});
  // The sum 4 + 2 + 1 + 64 = 71 steps over the start marker, the quantisation marker, its length,
  // its id and its values. Offset 71 is therefore the 0xFF of the frame marker and 72 its code.
  // Each case changes one byte in a fresh copy, so the errors can't mix.
  struct Case {
    size_t offset;
    uint8_t value;
    int error;
  } cases[] = {
      {4 + 2 + 1 + 64 + 4, 12, jpegerror::BAD_PRECISION},     // frame precision
      {4 + 2 + 1 + 64 + 5, 0x21, jpegerror::BAD_HEIGHT},      // height 8456
      {4 + 2 + 1 + 64 + 9, 2, jpegerror::BAD_FRAME_LENGTH},  // two components in a one-component header
      {6, 0x04, jpegerror::BAD_DQT_ID},
      {4 + 2 + 1 + 64 + 1, 0xC9, jpegerror::ARITHMETIC_CODING},
      {4 + 2 + 1 + 64 + 1, 0xC3, jpegerror::UNSUPPORTED_FRAME},
      {4 + 2 + 1 + 64 + 17, 0x08, jpegerror::BAD_TABLE_SLOT},  // DHT table 8
      {4 + 2 + 1 + 64 + 18, 0xF0, jpegerror::SHORT_DHT},       // 240 codes of one bit
      {4 + 2 + 1 + 64 + 63, 0x01, jpegerror::NO_HUFFMAN_TABLE},  // the scan asks for AC table 1
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = base;
    bytes[c.offset] = c.value;
    Decoded d = Decode(bytes);
    EXPECT_EQ(d.begin, -1) << c.offset;
    EXPECT_EQ(d.error, c.error) << c.offset;
  }
}

// Damaged streams never read or write outside the decoder's buffers (the
// sanitizer build checks) and always come to an end.
TEST(SelvoJpeg, DamagedStreamsEndCleanly) {
  JpegEncodeOptions options;
  options.restartMcus = 2;
  const std::vector<uint8_t> jpeg = Jpeg(40, 24, 3, options);
  uint32_t seed = 7;
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> bytes = jpeg;
    // One to four bits are flipped per round. The seed runs on from round to round but starts
    // fixed, so the whole series is repeatable.
    for (int flips = 0; flips < 1 + round % 4; ++flips) {
      seed = seed * 1103515245u + 12345u;
      bytes[(seed >> 8) % bytes.size()] ^= static_cast<uint8_t>(1u << ((seed >> 4) % 8));
    }
    // Every third stream is also cut short, possibly down to no bytes at all.
    if (round % 3 == 0) bytes.resize((seed >> 3) % bytes.size());
    Decoded d = Decode(bytes);
    // A flipped bit may change the height in the header, so the original 24 lines can't be
    // expected, only the upper limit.
    EXPECT_LE(d.lines.size(), 8192u);
    // Decode returns only after a nonzero result, so the real proof is that this line is reached.
    EXPECT_NE(d.end, 0);
  }
}

TEST(SelvoJpeg, OneDecoderServesManyPictures) {
  std::unique_ptr<CJpegReader> reader(CJpegReader::Create());
  for (int round = 0; round < 3; ++round) {
    // Width and component count change between rounds (colour, grey, colour), so anything the
    // reader kept from the previous picture would show.
    const std::vector<uint8_t> jpeg = Jpeg(16 + round, 8, round == 1 ? 1 : 3);
    CMemoryStream stream;
    stream.Set(static_cast<int32_t>(jpeg.size()), jpeg.data());
    ASSERT_EQ(reader->Begin(&stream), 0);
    const uint8_t* line;
    int32_t length;
    int lines = 0;
    while (reader->ReadScanline(&line, &length) == 0) ++lines;
    EXPECT_EQ(lines, 8);
  }
}

}  // namespace
