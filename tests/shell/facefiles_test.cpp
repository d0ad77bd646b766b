// Made faces on disk: the 76-byte record, the voice file beside it, and the
// list of the faces folder. Damaged files and names that would lead out of
// the folder are refused without touching any file.
#include <gtest/gtest.h>

#include <filesystem>

#include "kivlib/platform/recordstream.h"
#include "shell/facecreator.h"
#include "shell/facerecord.h"
#include "shell/facesettings.h"
#include "shelltesting.h"

namespace {

using namespace shelltest;

// The head number is the part that tells one test face from another when records are compared;
// mouth and skin are fixed.
FaceRecord TalkingFace(int32_t head) {
  FaceRecord record;
  record.pieces[HEAD] = head;
  record.pieces[MOUTH] = 1020100;
  record.skin = 2;
  return record;
}

class FaceFilesTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    m_poShell = MakeShell();
    std::filesystem::create_directories(Faces());
  }
  std::string Faces() const { return m_root / "user/faces"; }
  void Put(const std::string& name, const std::string& bytes) { m_root.Write("user/faces/" + name, bytes); }
  bool Has(const std::string& name) const { return std::filesystem::exists(Faces() + "/" + name); }
  // Every file under the test's root, to show that nothing was made.
  std::vector<std::string> AllFiles() const {
    std::vector<std::string> files;
    // The recursive walk returns folders as well as files, so a stray new folder would show too.
    // Its order is not specified, hence the sort before two lists are compared.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root.Path()))
      files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
  }

  TestShell* m_poShell = nullptr;
};

// The offsets checked here are twelve 4-byte pieces at 0 to 47, the skin at 48, twelve x offsets
// at 49 to 60, twelve y offsets at 61 to 72 and three zero bytes, 76 in all. A change to this
// layout would make the face files already on disk unreadable.
TEST_F(FaceFilesTest, RecordLiesAtItsOffsetsAndComesBackWhole) {
  FaceRecord record;
  // Four different bytes make the byte order visible: the lowest, 04, must come first in the file.
  record.pieces[TORSO] = 0x01020304;
  record.pieces[GLASSES] = 1020005;
  record.skin = 3;
  record.offsetX[TORSO] = -3;
  record.offsetX[GLASSES] = 5;
  record.offsetY[TORSO] = -7;
  record.offsetY[GLASSES] = 9;
  std::string bytes = record.ToBytes();
  ASSERT_EQ(bytes.size(), 76u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
  int32_t glasses = 0;
  // The last piece starts at 11 * 4 = 44 and ends just before the skin byte.
  RecordStream in(reinterpret_cast<const uint8_t*>(bytes.data()) + 44, 4);
  in.Sync(glasses);
  EXPECT_EQ(glasses, 1020005);
  EXPECT_EQ(bytes[48], 3);
  // Whether plain char is signed depends on the platform, so the byte is cast before it is
  // compared with a negative offset.
  EXPECT_EQ(static_cast<int8_t>(bytes[49]), -3);
  EXPECT_EQ(bytes[60], 5);
  EXPECT_EQ(static_cast<int8_t>(bytes[61]), -7);
  EXPECT_EQ(bytes[72], 9);
  EXPECT_EQ(bytes.substr(73), std::string(3, '\0'));

  FaceRecord back;
  ASSERT_TRUE(back.FromBytes(bytes));
  EXPECT_TRUE(back == record);
  for (size_t size : {0u, 75u, 77u}) {
    // A refused size must leave the record as it was, so it starts out filled rather than blank.
    FaceRecord kept = TalkingFace(1020010);
    EXPECT_FALSE(kept.FromBytes(std::string(size, '\x01'))) << size;
    EXPECT_TRUE(kept == TalkingFace(1020010)) << size;
  }
}

TEST_F(FaceFilesTest, OnlyTalkingPiecesCanSpeak) {
  FaceRecord record;
  EXPECT_TRUE(PiecesCanSpeak(record.pieces));  // no piece at all
  record.pieces[NOSE] = FIRST_TALKING_PIECE;
  EXPECT_TRUE(PiecesCanSpeak(record.pieces));
  // The limit itself still talks and one below it does not; a single such piece silences the whole
  // face, whatever the others are.
  record.pieces[GLASSES] = FIRST_TALKING_PIECE - 1;
  EXPECT_FALSE(PiecesCanSpeak(record.pieces));
}

TEST_F(FaceFilesTest, ListHoldsTalkingFacesOfOneRecordSortedWithoutCase) {
  Put("b.fac", TalkingFace(1020010).ToBytes());
  Put("A.fac", TalkingFace(1020020).ToBytes());
  Put("c.FAC", TalkingFace(1020030).ToBytes());
  FaceRecord old = TalkingFace(1020010);
  // One piece below the talking range keeps this face off the list and sets nonTalkingLeftOut.
  old.pieces[HAIR] = 1000040;
  Put("old.fac", old.ToBytes());
  Put("long.fac", TalkingFace(1020010).ToBytes() + "x");
  Put("short.fac", "abc");
  Put("notes.txt", TalkingFace(1020010).ToBytes());
  Put("averyveryverylongname.fac", TalkingFace(1020010).ToBytes());  // 25 characters

  // The constructor already reads the folder. Of the eight files written above, three are listed.
  FaceSettings faces;
  ASSERT_EQ(faces.GetCount(), 3);
  EXPECT_STREQ(faces.GetName(0), "A.fac");
  EXPECT_STREQ(faces.GetName(1), "b.fac");
  EXPECT_STREQ(faces.GetName(2), "c.FAC");
  EXPECT_EQ(faces.GetName(3), nullptr);
  EXPECT_TRUE(faces.nonTalkingLeftOut);
  // Sorting ignores case, but finding a name does not.
  EXPECT_EQ(faces.Find("B.fac"), -1);
  FaceRecord copy;
  faces.CopyRecord(faces.Find("b.fac"), &copy);
  EXPECT_TRUE(copy == TalkingFace(1020010));

  // Adding a listed name again updates it in place.
  Put("b.fac", TalkingFace(1020090).ToBytes());
  // The file was rewritten after the list was read; adding its name reads it again, and the entry
  // stays at index 1.
  EXPECT_TRUE(faces.AddFace("b.fac", false));
  EXPECT_EQ(faces.GetCount(), 3);
  faces.CopyRecord(1, &copy);
  EXPECT_EQ(copy.pieces[HEAD], 1020090);
  EXPECT_FALSE(faces.AddFace("old.fac", false));
}

TEST_F(FaceFilesTest, FolderWithoutFacesGivesAnEmptyList) {
  FaceSettings faces;
  // Load returns false when it ends with nothing listed, whether the folder is empty or holds
  // other files.
  EXPECT_FALSE(faces.Load(false));
  Put("notes.txt", "hello");
  EXPECT_FALSE(faces.Load(false));
  EXPECT_EQ(faces.GetCount(), 0);
  EXPECT_FALSE(faces.nonTalkingLeftOut);
}

TEST_F(FaceFilesTest, DeletingAFaceDeletesItsVoiceToo) {
  Put("1.fac", TalkingFace(1020010).ToBytes());
  Put("2.fac", TalkingFace(1020010).ToBytes());
  SetFaceVoice("2.fac", 40);
  ASSERT_TRUE(Has("2.voc"));
  FaceSettings faces;
  faces.DeleteFace("2.fac");
  EXPECT_EQ(faces.GetCount(), 1);
  EXPECT_FALSE(Has("2.fac"));
  EXPECT_FALSE(Has("2.voc"));
  EXPECT_TRUE(Has("1.fac"));
}

TEST_F(FaceFilesTest, MissingVoiceIsMadeWithTheFirstVoice) {
  Put("1.fac", TalkingFace(1020010).ToBytes());
  // Asking for the voice also writes the missing file: 33 is 0x21, stored as four bytes, lowest
  // first.
  EXPECT_EQ(GetFaceVoice("1.fac"), 33);
  EXPECT_EQ(m_root.Read("user/faces/1.voc"), std::string("\x21\0\0\0", 4));
  SetFaceVoice("1.fac", HUMAN_VOICE_FEMALE_1);
  EXPECT_EQ(GetFaceVoice("1.fac"), 38);
  // A damaged voice file falls back to the first voice and stays as it is.
  for (const std::string& damaged : {std::string("\x26\0\0", 3), std::string("\x63\0\0\0", 4)}) {
    // The first damaged file has the right value, 0x26 or 38, but just three bytes; the second has
    // four bytes, but the value 99 is not accepted.
    Put("1.voc", damaged);
    EXPECT_EQ(GetFaceVoice("1.fac"), 33);
    EXPECT_EQ(m_root.Read("user/faces/1.voc"), damaged);
  }
  // The first ".fac" of a name becomes ".voc".
  EXPECT_EQ(GetVoicePath("a.fac.fac"), GetFaceFolder() + "\\a.voc.fac");
}

TEST_F(FaceFilesTest, NamesLeadingOutOfTheFolderAreRefusedAndTouchNothing) {
  // Real faces lie where two of the names lead, so those are refused for their names and not
  // because nothing is there.
  m_root.Write("user/x.fac", TalkingFace(1020010).ToBytes());
  m_root.Write("user/faces/a/b.fac", TalkingFace(1020010).ToBytes());
  std::vector<std::string> before = AllFiles();
  for (const char* name : {"../x.fac", "a/b.fac", "a\\b.fac", "..fac", "averyveryverylongname.fac", "b.txt", ""}) {
    EXPECT_FALSE(IsPlainFaceName(name)) << name;
    EXPECT_FALSE(FaceFileExists(name)) << name;
    EXPECT_EQ(GetFaceVoice(name), 33) << name;
    // With a plain name this call, like GetFaceVoice before it, would make a voice file; the
    // comparison with the earlier file list shows that neither did.
    SetFaceVoice(name, 40);
    FaceCreatorFace face;
    EXPECT_FALSE(face.Load(name)) << name;
  }
  EXPECT_EQ(GetFaceVoice(nullptr), 33);
  EXPECT_EQ(AllFiles(), before);
  EXPECT_TRUE(IsPlainFaceName("0000001.fac"));
}

TEST_F(FaceFilesTest, AFaceOfAnotherSizeIsNotLoaded) {
  FaceCreatorFace face;
  Put("good.fac", TalkingFace(1020010).ToBytes());
  ASSERT_TRUE(face.Load("good.fac"));
  Put("big.fac", TalkingFace(1020020).ToBytes() + "x");
  EXPECT_FALSE(face.Load("big.fac"));
  EXPECT_FALSE(face.Load("missing.fac"));
  // Both failed loads leave the face with the record it loaded last.
  EXPECT_TRUE(face.GetRecord() == TalkingFace(1020010));
  EXPECT_TRUE(WriteFaceFile("new.fac", face.GetRecord()));
  EXPECT_EQ(m_root.Read("user/faces/new.fac"), TalkingFace(1020010).ToBytes());
  EXPECT_FALSE(Has("new.fac.tmp"));
}

}  // namespace
