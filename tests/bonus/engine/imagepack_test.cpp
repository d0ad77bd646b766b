/*
 * Checks how picture packs are loaded, searched, partly replaced and refused. Record and
 * JpegRecord build records in memory, Write stores them as an index, bmst.bin, with numbered data
 * files, and CImagePack reads those back. Records and pictures are numbered apart: a record of
 * kind 15 is an alpha plane that makes no picture, but pictures can share its store by their
 * links. Load and LoadRange end the program on a bad pack, while TryLoad and TryLoadRange report
 * it through a PackFailure, so most damage can be tested without a child process.
 */
#include "bonus/engine/imagepack.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "selvofolders.h"
#include "tools/selvopack/jpegcodec.h"
#include "tools/selvopack/packwrite.h"

namespace {

// Sizes the data by kind: 16 to 20 take 770 bytes and one per pixel, kinds up to 11 and kind 13
// three per pixel, the rest one. A 5 x 5 record thus has 795, 75 or 25 bytes. What link means
// depends on the kind: the key colour for kind 1, the number of the plane's record, from 0, for
// kinds 2, 20 and 23.
PackRecord Record(int kind, int width, int height, uint32_t link, const std::string& name, uint8_t fill = 7) {
  const size_t n = static_cast<size_t>(width) * height;
  PackRecord r{kind, width, height, link, name, {}};
  if (kind >= 16 && kind <= 20) {
    // Low byte first, 0x02 and 0x03 make 0x0302, which is 770.
    r.data = {0x02, 0x03};  // the index bytes begin at 770
    r.data.resize(770 + n, fill);
  } else {
    r.data.assign(kind <= 11 || kind == 13 ? n * 3 : n, fill);
  }
  return r;
}

// The size in the record matches the encoded picture, and the link is 0; a caller that wants a
// plane sets it afterwards.
PackRecord JpegRecord(int kind, int width, int height, const std::string& name) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7 % 251);
  return PackRecord{kind, width, height, 0, name, EncodeJpeg(rgb.data(), width, height, 3)};
}

class SelvoImagePack : public ::testing::Test {
 protected:
  void Write(const std::string& folder, const std::vector<PackRecord>& records, int perFile = 0) {
    std::string error;
    ASSERT_TRUE(WriteImagePack(folders.user / folder, records, perFile, &error)) << error;
  }
  SelvoFolders folders;
};

TEST_F(SelvoImagePack, RecordsBecomePicturesWithTheirStores) {
  Write("P", {Record(1, 10, 3, 0x00FF00, "keyed"), Record(15, 5, 5, 0, "plane", 200), Record(20, 5, 5, 1, "pal"),
              Record(2, 5, 5, 1, "shared")},
        2);
  // With two records a file, this one holds the first two: a header of 30 and 10 x 3 x 3 bytes,
  // then a header of 30 and 25 bytes.
  EXPECT_EQ(folders.user.Read("P/bmdt0.bin").size(), 30u + 90 + 30 + 25 + 1);  // pad behind the odd plane
  CImagePack pack;
  pack.Load("P", 0, 0);
  EXPECT_EQ(pack.GetRecordCapacity(), 4);
  EXPECT_EQ(pack.GetImageSlotCount(), 3);  // the plane makes no picture
  EXPECT_EQ(pack.GetRecordStore(0)->size, 123);  // (30 + 10 + 1) x 3
  // One spare row and one spare byte follow the 25 pixels, as in the colour store, and the 770
  // bytes before the indexes come on top.
  EXPECT_EQ(pack.GetRecordStore(2)->size, 25 + 5 + 1 + 770);
  CImage* keyed = pack.GetImage(0);
  ASSERT_NE(keyed, nullptr);
  EXPECT_EQ(keyed->key, 0x00FF00);
  EXPECT_EQ(keyed->format, 1);
  EXPECT_STREQ(keyed->name, "keyed");
  // Picture 1 is record 2, because the plane at record 1 took no picture number.
  CImage* pal = pack.GetImage(1);
  ASSERT_NE(pal, nullptr);
  EXPECT_EQ(pal->GetPixels()[0] | pal->GetPixels()[1] << 8, 770);
  EXPECT_EQ(pal->alpha, pack.GetRecordStore(1));
  EXPECT_EQ(pal->GetAlpha()[24], 200);
  EXPECT_EQ(pack.GetImage(2)->alpha, pack.GetRecordStore(1));

  // The plane stays while a picture still uses it.
  pack.UnloadRange(1, 1);
  EXPECT_EQ(pack.GetImage(1), nullptr);
  EXPECT_EQ(pack.GetRecordStore(2), nullptr);
  EXPECT_NE(pack.GetRecordStore(1), nullptr);
  // Both ends of the range belong to it. With this picture the last user of the plane goes, so
  // record 1 is freed together with the picture's own record 3.
  pack.UnloadRange(2, 2);
  EXPECT_EQ(pack.GetRecordStore(1), nullptr);
  EXPECT_EQ(pack.GetRecordStore(3), nullptr);
  EXPECT_NE(pack.GetRecordStore(0), nullptr);
}

TEST_F(SelvoImagePack, JpegRecordsAreDecodedAtLoad) {
  PackRecord colour = JpegRecord(22, 16, 8, "photo");
  PackRecord withPlane = JpegRecord(23, 16, 8, "cutout");
  // The plane is record 2 and comes after the picture that names it, so links may point forward.
  withPlane.link = 2;
  Write("P", {colour, withPlane, Record(15, 16, 8, 0, "plane")});
  DecodedJpeg reference;
  ASSERT_TRUE(DecodeJpegReference(colour.data, &reference));
  CImagePack pack;
  pack.Load("P", 0, 0);
  ASSERT_EQ(pack.GetImageSlotCount(), 2);
  EXPECT_EQ(pack.GetImage(0)->format, 0);
  EXPECT_EQ(pack.GetImage(1)->format, 2);
  const uint8_t* bgr = pack.GetImage(0)->GetPixels();
  for (int i = 0; i < 16 * 8; ++i) {
    // Blue and red are compared crosswise, as the pack stores blue first and the reference red
    // first.
    EXPECT_NEAR(bgr[3 * i], reference.pixels[3 * i + 2], 1) << i;
    EXPECT_NEAR(bgr[3 * i + 2], reference.pixels[3 * i], 1) << i;
  }
}

TEST_F(SelvoImagePack, JpegRecordsUpToOneMebibyte) {
  PackRecord big = JpegRecord(22, 8, 8, "big");
  big.data.resize(PACK_JPEG_LIMIT, 0);  // what follows the end of image is not read
  Write("P", {big});
  CImagePack pack;
  pack.Load("P", 0, 0);
  EXPECT_EQ(pack.GetImage(0)->width, 8);
  // The limit itself still loads. One byte more ends the program with code 100, not with the 255
  // of a damaged pack.
  big.data.push_back(0);
  Write("Q", {big});
  EXPECT_EXIT(
      {
        CImagePack tooBig;
        tooBig.Load("Q", 0, 0);
      },
      ::testing::ExitedWithCode(100), "");
}

TEST_F(SelvoImagePack, ReserveFillsTheSlotsWithEmptyPictures) {
  std::vector<PackRecord> records;
  for (int i = 0; i < 100; ++i) records.push_back(Record(0, 2, 2, 0, "p" + std::to_string(i)));
  Write("P", records);
  CImagePack pack;
  // The reserve of 7000 makes 14000 places, and the 100 records take the first of them. The 8000
  // dynamic slots lie behind these.
  pack.Load("P", 8000, 7000);
  EXPECT_EQ(pack.GetRecordCapacity(), 14000);
  EXPECT_EQ(pack.GetImageSlotCount(), 14000);
  EXPECT_EQ(pack.GetImage(99)->width, 2);
  ASSERT_NE(pack.GetImage(100), nullptr);
  EXPECT_EQ(pack.GetImage(100)->width, 0);
  EXPECT_STREQ(pack.GetImage(13999)->name, "");
  EXPECT_EQ(pack.GetImage(14000), nullptr);  // the first dynamic slot, empty
  EXPECT_EQ(pack.GetLoadedBase(), 14000);
}

TEST_F(SelvoImagePack, LoadRangeReplacesSlots) {
  Write("P", {Record(0, 1, 1, 0, "interface")});
  std::vector<PackRecord> game;
  for (int i = 0; i < 225; ++i) game.push_back(Record(0, 1, 1, 0, "g" + std::to_string(i)));
  for (int i = 225; i < 250; ++i) game.push_back(Record(15, 1, 1, 0, "plane"));
  // At 100 records a file, the 250 records fill three data files, so the range load has to cross
  // from one to the next.
  Write("G", game, 100);
  CImagePack pack;
  pack.Load("P", 10, 7000);
  // A last slot of -1 sets no upper end. The 225 pictures fill 3000 to 3224; the 25 planes get no
  // slot, but the slots up to 3000 + 250 are emptied all the same.
  EXPECT_EQ(pack.LoadRange("G", 3000, -1), 1);
  EXPECT_STREQ(pack.GetImage(3000)->name, "g0");
  EXPECT_STREQ(pack.GetImage(3224)->name, "g224");
  EXPECT_EQ(pack.GetImage(3225), nullptr);
  EXPECT_EQ(pack.GetImage(3250), nullptr);  // emptied, up to first + records
  ASSERT_NE(pack.GetImage(3251), nullptr);
  EXPECT_EQ(pack.GetImage(3251)->width, 0);
  EXPECT_EQ(pack.FindImage("g7", 0, -1), 3007);
  // Loading the range again from the same folder takes the places it freed.
  EXPECT_EQ(pack.LoadRange("G", 3000, 3100), 1);
  EXPECT_STREQ(pack.GetImage(3100)->name, "g100");
  EXPECT_STREQ(pack.GetImage(3101)->name, "g101");  // outside the range: kept
  EXPECT_EQ(pack.LoadRange("G", 14001, -1), 0);  // beyond the pack pictures
}

TEST_F(SelvoImagePack, FindsAndMakesDynamicPictures) {
  Write("P", {Record(0, 1, 1, 0, "a"), Record(0, 1, 1, 0, "b")});
  CImagePack pack;
  pack.Load("P", 2, 0);
  EXPECT_EQ(pack.FindImage("b", 0, 2), 1);
  // The end of a search is exclusive, unlike that of UnloadRange, so 1 to 1 is an empty range.
  EXPECT_EQ(pack.FindImage("b", 1, 1), -1);
  EXPECT_EQ(pack.CreateDynamicImage(4, 4, 0, 0, nullptr, nullptr, 0x8000), 0);
  pack.GetDynamicImage(0)->SetName("dyn");
  EXPECT_EQ(pack.FindImage("dyn", 0, 2), -1);
  // An end of 0x8000 takes the search on into the dynamic pictures. They are numbered behind the
  // pack's two, so dynamic slot 0 is found as 2.
  EXPECT_EQ(pack.FindImage("dyn", 0, 0x8000), 2);
  EXPECT_EQ(pack.GetImage(pack.GetLoadedBase()), pack.GetDynamicImage(0));
  EXPECT_EQ(pack.CreateDynamicImage(4, 4, 0, 2, nullptr, nullptr, 0x8000), 1);
  EXPECT_EQ(pack.CreateDynamicImage(4, 4, 0, 0, nullptr, nullptr, 0x8000), -1);  // full
  // Only slots 0 and 1 exist. A slot number past the table is refused, whereas one in use has its
  // picture replaced.
  EXPECT_EQ(pack.CreateDynamicImage(4, 4, 0, 0, nullptr, nullptr, 2), -1);
  EXPECT_EQ(pack.CreateDynamicImage(8, 8, 0, 0, nullptr, nullptr, 1), 1);  // replaced
  EXPECT_EQ(pack.GetDynamicImage(1)->width, 8);
  pack.FreeDynamicImage(0);
  EXPECT_EQ(pack.GetDynamicImage(0), nullptr);
  EXPECT_EQ(pack.GetImage(-1), nullptr);
  // Two pack pictures and two dynamic slots give the numbers 0 to 3, so 4 is the first outside.
  EXPECT_EQ(pack.GetImage(4), nullptr);
  EXPECT_EQ(pack.GetDynamicImage(5), nullptr);
}

TEST_F(SelvoImagePack, MissingPacksEndTheProgram) {
  // EXPECT_EXIT runs the statement in a child process, so the exit ends only that. The empty
  // pattern accepts whatever is printed.
  EXPECT_EXIT(CreateImagePack("nowhere", 10, 10), ::testing::ExitedWithCode(255), "");
  // The length has to be given, since a string made from the literal alone would stop at its first
  // zero byte.
  folders.user.Write("E/bmst.bin", std::string("\0\0\0\0", 4));
  EXPECT_EXIT(CreateImagePack("E", 0, 0), ::testing::ExitedWithCode(255), "");
  folders.user.Write("D/bmst.bin", std::string("\2\0\1\0", 4));
  EXPECT_EXIT(CreateImagePack("D", 0, 0), ::testing::ExitedWithCode(255), "");
  Write("P", {Record(0, 1, 1, 0, "a")});
  EXPECT_EXIT(
      {
        CImagePack pack;
        pack.Load("P", 0, 10);
        pack.LoadRange("E", 0, -1);
      },
      ::testing::ExitedWithCode(255), "");
}

TEST_F(SelvoImagePack, DamagedPacksAreRefused) {
  PackFailure failure;
  CImagePack pack;
  EXPECT_FALSE(pack.TryLoad("nowhere", 0, 0, &failure));
  EXPECT_EQ(failure.message, "nowhere\\bmst.bin not found!");
  // This index is not empty, so loading goes on to the data file, which does not exist.
  folders.user.Write("D/bmst.bin", std::string("\1\0\1\0", 4));
  EXPECT_FALSE(pack.TryLoad("D", 0, 0, &failure));
  EXPECT_EQ(failure.message, "Cannot open file D\\bmdt0.bin");

  struct Case {
    const char* what;
    std::vector<PackRecord> records;
    std::string index;  // replaces the index when set
    size_t cut = 0;     // bytes cut off the data file
  };
  PackRecord grey = JpegRecord(22, 8, 8, "grey");
  std::vector<uint8_t> g(64, 90);
  // One channel in place of the three that a record of kind 22 needs.
  grey.data = EncodeJpeg(g.data(), 8, 8, 1);
  std::vector<Case> cases = {
      {"more records than the index", {Record(0, 2, 2, 0, "a"), Record(0, 2, 2, 0, "b")}, std::string("\1\0\1\0", 4)},
      {"a record past the end", {Record(0, 4, 4, 0, "a")}, "", 5},
      {"a header past the end", {Record(0, 4, 4, 0, "a"), Record(0, 1, 1, 0, "b")}, "", 40},
      {"a JPEG of another size", {JpegRecord(22, 8, 8, "a")}, "", 0},
      {"a grey JPEG", {grey}, "", 0},
      {"a link to no record", {Record(2, 2, 2, 9, "a")}, "", 0},
      {"a link to a small plane", {Record(15, 1, 1, 0, "p"), Record(2, 4, 4, 0, "a")}, "", 0},
      {"a width beyond 16 bits signed", {Record(14, 40000, 1, 0, "a")}, "", 0},
      {"a palette offset below 2", {Record(16, 1, 1, 0, "a")}, "", 0},
  };
  // These edits reach their cases by position, so a case added further up needs the numbers
  // changed. Here the header says 9 while the JPEG is 8 wide.
  cases[3].records[0].width = 9;
  // An offset of 1 would point into the two bytes that hold the offset itself.
  cases[8].records[0].data[0] = 1;
  cases[8].records[0].data[1] = 0;
  for (const Case& c : cases) {
    Write("X", c.records);
    // Write has just stored a matching index; this replaces it for the case that needs a wrong
    // one.
    if (!c.index.empty()) folders.user.Write("X/bmst.bin", c.index);
    if (c.cut) {
      std::string bytes = folders.user.Read("X/bmdt0.bin");
      folders.user.Write("X/bmdt0.bin", bytes.substr(0, bytes.size() - c.cut));
    }
    CImagePack damaged;
    EXPECT_FALSE(damaged.TryLoad("X", 0, 0, &failure)) << c.what;
    EXPECT_EQ(failure.message, "X\\bmdt0.bin is damaged!") << c.what;
    EXPECT_EQ(failure.exitCode, 255);
  }
}

TEST_F(SelvoImagePack, LoadRangeNeedsFreeStorePlaces) {
  Write("P", {Record(0, 1, 1, 0, "a")});
  Write("G", {Record(0, 1, 1, 0, "g0"), Record(0, 1, 1, 0, "g1"), Record(0, 1, 1, 0, "g2")});
  CImagePack pack;
  pack.Load("P", 0, 0);  // one record place, in use
  PackFailure failure;
  // G has three records, but the range is the single slot 0, so only g0 needs a place. The old
  // picture must be released before the new one is stored, or the only place would still be taken.
  EXPECT_EQ(pack.TryLoadRange("G", 0, 0, &failure), 1);  // the place its own picture freed
  EXPECT_STREQ(pack.GetImage(0)->name, "g0");
  // A picture with its plane needs two places.
  Write("H", {Record(15, 1, 1, 0, "p"), Record(2, 1, 1, 0, "x")});
  // Failure is -1, apart from the 0 that LoadRange gives for a first slot out of range.
  EXPECT_EQ(pack.TryLoadRange("H", 0, 0, &failure), -1);
  EXPECT_EQ(failure.message, "H\\bmdt0.bin is damaged!");
  EXPECT_EXIT(pack.LoadRange("H", 0, 0), ::testing::ExitedWithCode(255), "");
  CImagePack roomy;
  roomy.Load("P", 0, 1);  // two record places
  EXPECT_EQ(roomy.TryLoadRange("H", 0, 0, &failure), 1);
  EXPECT_EQ(roomy.GetImage(0)->alpha, roomy.GetRecordStore(0));  // marked stores fill the free places in record order
  // The plane is the first record of H and the picture the second, hence places 0 and 1.
  EXPECT_EQ(roomy.GetImage(0)->pixels, roomy.GetRecordStore(1));
}

// Flipped bits and cut files are read or refused, never read past a store
// (the sanitizer build checks).
TEST_F(SelvoImagePack, BitFlippedPacksNeverBreakBounds) {
  Write("P", {Record(1, 3, 3, 0, "a"), Record(15, 3, 3, 0, "p"), Record(20, 3, 3, 1, "b"), JpegRecord(23, 8, 8, "c")});
  const std::string data = folders.user.Read("P/bmdt0.bin");
  uint32_t seed = 3;
  for (int round = 0; round < 200; ++round) {
    std::string bytes = data;
    seed = seed * 1103515245u + 12345u;
    bytes[(seed >> 8) % bytes.size()] ^= static_cast<char>(1 << ((seed >> 4) % 8));
    // The cut may leave nothing at all, so empty data files are tried too.
    if (round % 4 == 0) bytes.resize((seed >> 2) % bytes.size());
    folders.user.Write("Q/bmdt0.bin", bytes);
    // The index is copied unchanged, so only the data file is damaged.
    folders.user.Write("Q/bmst.bin", folders.user.Read("P/bmst.bin"));
    CImagePack pack;
    PackFailure failure;
    if (pack.TryLoad("Q", 2, 0, &failure)) {
      // The intact pack makes three pictures of its four records. A flipped kind can turn the
      // plane into a picture, so the bound is the number of records.
      EXPECT_LE(pack.GetImageSlotCount(), 4);
    }
  }
}

}  // namespace
