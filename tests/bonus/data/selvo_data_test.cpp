// Selvo Solitaire's data tree as built beside the program: every picture,
// text, file and sound the program names is there and reads with the
// program's own readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/font.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/oggfile.h"
#include "host/host.h"
#include "tests/data/fixturelist.h"

namespace {

const std::string kBin = PELLOR_BIN_DIR;

// Loads each folder's pack once and shares it between the tests. A failed load adds a test failure
// only the first time: the pack stays in the map and is still returned, so the caller goes on with
// it.
CImagePack* Pack(const std::string& folder) {
  static std::map<std::string, std::unique_ptr<CImagePack>> packs;
  auto& pack = packs[folder];
  if (!pack) {
    pack = std::make_unique<CImagePack>();
    PackFailure failure;
    if (!pack->TryLoad((kBin + "/" + folder).c_str(), 0, 0, &failure)) ADD_FAILURE() << folder << ": " << failure.message;
  }
  return pack.get();
}

TEST(SelvoData, EveryNamedPictureIsInItsPackWithTheOnesAfterIt) {
  const auto lines = ReadFixtureList("selvo-pictures.txt");
  // Without this floor an empty or cut-short list would let the loop pass with little or nothing
  // checked.
  ASSERT_GT(lines.size(), 30u);
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string folder, name;
    int count = 0;
    // A line holds a folder, a picture's name and how many pictures in a row must exist from it
    // on. With a count of 3 and the name at slot 40, slots 40, 41 and 42 are checked; a count of 0
    // checks the name alone.
    ASSERT_TRUE(in >> folder >> name >> count) << line;
    CImagePack* pack = Pack(folder);
    const int32_t slot = pack->FindImage(name.c_str(), 0, 0x8000);
    ASSERT_GE(slot, 0) << line;
    for (int i = 0; i < count; ++i) EXPECT_NE(pack->GetImage(slot + i), nullptr) << line << " + " << i;
  }
}

TEST(SelvoData, TheInterfacePackHoldsTheElevenFontsInTheFontSetsOrder) {
  // The order matters because fonts are taken by slot number: the font test below reads slot 4 as
  // ARIAL_14_B and slot 3 as ARIAL_14.
  const char* names[] = {"BROADWAY_15", "ARIAL_18",    "ARIAL_10",      "ARIAL_14", "ARIAL_14_B", "ARIAL_14_I",
                         "ARIAL_14_B_I", "BROADWAY_12", "Font_QP_Top", "Font_QP_Names", "DEKTH_12"};
  CImagePack* pack = Pack("800x600/INTERFACE");
  for (int i = 0; i < 11; ++i) {
    ASSERT_NE(pack->GetImage(i), nullptr);
    EXPECT_STREQ(pack->GetImage(i)->name, names[i]);
  }
}

// A line drawn in each font inks the target, is as wide as it measures and
// keeps within the line's height; bold is wider than regular.
TEST(SelvoData, EveryFontDrawsALineOfTextWithinItsMeasure) {
  CImagePack* pack = Pack("800x600/INTERFACE");
  // The two escapes are accented letters in Windows-1252, so glyphs beyond ASCII are measured and
  // drawn too. The space after each one ends the escape, which would otherwise take in following
  // hex digits.
  const char* text = "Selvo Bay, caf\xE9 \xE0 la plage: 21!";
  int widths[11] = {};
  for (int i = 0; i < 11; ++i) {
    CFont font;
    font.Init(pack->GetImage(i), 5, 255, 32);
    ASSERT_GT(font.GetHeight(), 8) << i;
    ASSERT_LT(font.GetHeight(), 40) << i;
    widths[i] = font.GetTextWidth(text);
    std::unique_ptr<CImage> target(CreateImage(400, 60, 0, 0, nullptr, nullptr));
    ASSERT_TRUE(target && target->GetPixels());
    // Cleared by pitch rather than by width, so padding at the end of a row is covered too. The
    // scan below counts every byte that isn't zero as ink.
    std::fill_n(target->GetPixels(), static_cast<size_t>(target->GetPitch()) * 60, uint8_t{0});
    font.DrawTextSolid(target.get(), 10, 10, text, 0xFFFFFF, nullptr);
    // The box starts inside out, so the first inked pixel sets all four sides, and a right side
    // still at -1 means that nothing was drawn.
    int left = 400, right = -1, top = 60, bottom = -1;
    // A pixel takes three bytes, and the text is white, so looking at the first of them is enough
    // to find ink.
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 400; ++x)
        if (target->GetPixels()[y * target->GetPitch() + x * 3] != 0) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << i << " drew nothing";
    EXPECT_GE(left, 10) << i;
    // The line starts at x = 10. For a measured width of 200 its last inked column must lie
    // between 160 and 211: one pixel of slack beyond the measure, and a quarter less for blank
    // space at the end.
    EXPECT_LE(right, 10 + widths[i] + 1) << i;
    EXPECT_GE(right, 10 + widths[i] * 3 / 4) << i;
    EXPECT_GE(top, 10) << i;
    EXPECT_LT(bottom, 10 + font.GetHeight()) << i;
  }
  EXPECT_GT(widths[4], widths[3]);  // ARIAL_14_B and ARIAL_14
  EXPECT_GT(widths[1], widths[2]);  // ARIAL_18 and ARIAL_10
}

// The first face sets the size, loosely checked against 72 by 100; all the other pictures must
// then match it exactly, not just within the tolerance.
TEST(SelvoData, CardsShareOneSizeWithAClearBorderAndAnOpaqueMiddle) {
  CImagePack* pack = Pack("800x600/GAME");
  const int32_t first = pack->FindImage("CARD_SUITE_1", 0, 0x8000);
  ASSERT_GE(first, 0);
  const CImage* ace = pack->GetImage(first);
  EXPECT_NEAR(ace->width, 72, 5);
  EXPECT_NEAR(ace->height, 100, 3);
  for (const char* name : {"CARD_SUITE_1", "CARD_BACK_1", "JOKER", "REMOVER", "CARD_PLACE_1", "BUTTON_DEAL_1"}) {
    const int32_t slot = pack->FindImage(name, 0, 0x8000);
    ASSERT_GE(slot, 0) << name;
    // The 52 faces stand in consecutive slots from CARD_SUITE_1, while the other names are checked
    // for their own slot only.
    for (int i = 0; i < (std::string(name) == "CARD_SUITE_1" ? 52 : 1); ++i) {
      const CImage* card = pack->GetImage(slot + i);
      ASSERT_EQ(card->width, ace->width) << name << " + " << i;
      ASSERT_EQ(card->height, ace->height) << name << " + " << i;
      // One byte a pixel, in rows of exactly w bytes without padding. The scale runs from 0 for
      // opaque to 255 for clear, the reverse of usual alpha, so the border must be 255 and the
      // middle 0.
      const uint8_t* plane = card->GetAlpha();
      ASSERT_NE(plane, nullptr) << name;
      const int w = card->width, h = card->height;
      for (int x = 0; x < w; ++x) {
        ASSERT_EQ(plane[x], 255) << name << " + " << i << " top row";
        ASSERT_EQ(plane[(h - 1) * w + x], 255) << name << " + " << i << " bottom row";
      }
      for (int y = 0; y < h; ++y) {
        ASSERT_EQ(plane[y * w], 255) << name << " + " << i << " left column";
        ASSERT_EQ(plane[y * w + w - 1], 255) << name << " + " << i << " right column";
      }
      // The empty place and the deal button need only the clear border; their middle may be
      // see-through.
      if (std::string(name) != "CARD_PLACE_1" && std::string(name) != "BUTTON_DEAL_1") {
        EXPECT_EQ(plane[(h / 2) * w + w / 2], 0) << name << " + " << i << " middle";
      }
    }
  }
}

TEST(SelvoData, EveryNamedTextIsInTheDictionary) {
  CDictionary dictionary;
  // Load gives 0 on success, and the lookups mean nothing without it, hence the ASSERT.
  ASSERT_EQ(dictionary.Load(0, (kBin + "/DICTIONARY").c_str(), filekeys::DICTIONARY, 1), 0);
  for (const std::string& name : ReadFixtureList("selvo-texts.txt"))
    EXPECT_NE(dictionary.Find(CString(name.c_str())), nullptr) << name;
  // Windows-1252 as the fonts draw it.
  const CString* cafe = dictionary.Find(CString("Title:L_14"));
  ASSERT_NE(cafe, nullptr);
  EXPECT_STREQ(cafe->GetText(), "Caf\xE9 on the Pier");
}

TEST(SelvoData, EveryNamedFileIsBesideTheProgram) {
  // The size must be above zero, so an empty file fails just as an absent one does.
  for (const std::string& name : ReadFixtureList("selvo-files.txt"))
    EXPECT_GT(host::FileSize(host::NativePath(kBin + "/" + name)), 0) << name;
}

// Each sound decodes whole, mono or stereo at a usual rate, with sound in it
// and nothing clipped; effects are short, tunes long enough to loop.
TEST(SelvoData, EveryNamedSoundDecodesNonSilentAndUnclipped) {
  for (const std::string& line : ReadFixtureList("selvo-sounds.txt")) {
    // The name ends at the first space; on a line without one, find gives npos and substr takes
    // the whole line.
    const std::string name = line.substr(0, line.find(' '));
    COggFile file;
    ASSERT_EQ(file.Open((kBin + "/" + name).c_str()), 0) << name;
    const CWaveFormat& format = file.GetFormat();
    ASSERT_TRUE(format.channels == 1 || format.channels == 2) << name;
    ASSERT_TRUE(format.samplesPerSec == 22050 || format.samplesPerSec == 44100) << name;
    // GetTotal gives the decoded size in bytes, so one read must fill the buffer exactly; a stream
    // that stops early is caught by the count below.
    std::vector<uint8_t> pcm(static_cast<size_t>(file.GetTotal()));
    int32_t read = 0;
    file.ReadAll(pcm.data(), static_cast<int32_t>(pcm.size()), &read);
    ASSERT_EQ(read, static_cast<int32_t>(pcm.size())) << name;
    int peak = 0;
    // Samples are 16-bit with the low byte first: bytes 0x10 and 0x27 make 0x2710, or 10000. The
    // cast to int16_t brings back the sign before abs. Both channels of a stereo sound go into the
    // same peak.
    for (size_t i = 0; i + 1 < pcm.size(); i += 2)
      peak = std::max(peak, std::abs(static_cast<int16_t>(pcm[i] | pcm[i + 1] << 8)));
    // The peak must pass 3000, about a tenth of full scale, and stay below 32700, just short of
    // the 32767 limit where clipped samples would sit.
    EXPECT_GT(peak, 3000) << name;
    EXPECT_LT(peak, 32700) << name;
    // Bytes over blockAlign give sample frames, and those over the rate give seconds: 3528000
    // bytes of 16-bit stereo at 44100 Hz are 882000 frames, or 20 seconds. The name's OGG/ prefix
    // alone decides whether a sound counts as a tune or an effect.
    const double seconds = static_cast<double>(pcm.size()) / format.blockAlign / format.samplesPerSec;
    if (name.rfind("OGG/", 0) == 0)
      EXPECT_GT(seconds, 20) << name;
    else
      EXPECT_LT(seconds, 3) << name;
  }
}

}  // namespace
