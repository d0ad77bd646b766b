// Player profiles: the 924-byte settings record and the blocks after it,
// written and read back, a block whose layout changed, and damaged files that
// must be left exactly as they are.
#include "shell/player.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "host/host.h"
#include "kivlib/platform/recordstream.h"
#include "shell/notsaved.h"
#include "tests/shell/playertesting.h"

namespace {

using playertest::PlayerWorld;

int32_t ReadInt(const std::string& bytes, size_t offset) {
  int32_t value = 0;
  RecordStream in(reinterpret_cast<const uint8_t*>(bytes.data()) + offset, 4);
  in.Sync(value);
  return value;
}

class PlayerTest : public PlayerWorld {
 protected:
  // A person's profile "user3.log" with settings and blocks of its own.
  void SaveAnna(Player& anna) {
    anna.Init(0, PLAYER_PORTRAIT);
    GameSettings& s = anna.GetSettings();
    std::strcpy(s.m_szName, "Anna");
    std::strcpy(s.m_szFaceFile, "0000042.fac");
    s.m_nPortraitIndex = 17;
    s.m_nGameSpeed = 7;
    s.m_aNumPlayers[1] = 3;
    s.m_aPreferredOpponent[5] = 1;
    s.m_nCatalogPage = 9;
    s.m_nMusicVolume = 2;
    s.m_nSong = 2405018;
    s.m_aShowGettingStarted[0] = 0;
    s.m_nCardBack = 3150660;
    s.m_nCardFront = 2;
    s.m_nBackground = 2300131;
    s.m_aUnused[10] = 0x5A;
    GameSettingsBlockBytes(anna.GetGameSettings(0))[5] = 0x77;
    GameSettingsBlockBytes(anna.GetGameSettings(1))[31] = 0x66;
    anna.GetProductSettings()[0] = 0x42;
    anna.SetProfilePath("user3.log");
    ASSERT_TRUE(anna.Save());
  }
};

TEST_F(PlayerTest, ProfileIsWrittenFieldByFieldAndReadBack) {
  MakeStartedShell();
  Player anna;
  SaveAnna(anna);
  std::string bytes = ReadUserFile("user3.log");
  // 4 + 924, then the product block (1 byte) and two games of 32 bytes.
  ASSERT_EQ(bytes.size(), 4u + 924 + 4 + 1 + 2 * (4 + 32));
  EXPECT_FALSE(m_root.Exists("user/user3.log.tmp"));

  // Fields at their offsets in the record (which starts at byte 4).
  struct Field {
    size_t offset;
    int32_t value;
  };
  for (Field f : {Field{0, 924}, Field{4 + 0, PLAYER_PORTRAIT}, Field{4 + 84, 17}, Field{4 + 612, 9}, Field{4 + 632, 2},
                  Field{4 + 636, 2405018}, Field{4 + 900, 3150660}, Field{4 + 908, 2300131}, Field{928, 1},
                  Field{933, 32}, Field{933 + 36, 32}}) {
    EXPECT_EQ(ReadInt(bytes, f.offset), f.value) << "offset " << f.offset;
  }
  EXPECT_EQ(bytes.substr(8, 5), std::string("Anna\0", 5));
  EXPECT_EQ(bytes.substr(60, 11), "0000042.fac");
  EXPECT_EQ(bytes[4 + 88], 1);       // win animation
  EXPECT_EQ(bytes[4 + 91], 7);       // game speed
  EXPECT_EQ(bytes[4 + 92], 5);       // chattiness
  EXPECT_EQ(bytes[4 + 93 + 1], 3);   // players of game 1
  EXPECT_EQ(bytes[4 + 349 + 5], 1);  // preferred opponent 5
  EXPECT_EQ(ReadInt(bytes, 4 + 608), 20000);
  EXPECT_EQ(bytes[4 + 640], 0);     // getting started, game 0
  EXPECT_EQ(bytes[4 + 641], 1);     // and game 1
  EXPECT_EQ(bytes[4 + 904], 2);     // card front
  EXPECT_EQ(bytes[4 + 923], 0x5A);  // the last unused byte, kept
  EXPECT_EQ(bytes[932], 0x42);      // the product block
  EXPECT_EQ(static_cast<uint8_t>(bytes[937 + 5]), 0x77u);

  Player back;
  ASSERT_TRUE(back.Load("user3.log"));
  RecordStream a, b;
  anna.GetSettings().Sync(a);
  back.GetSettings().Sync(b);
  EXPECT_EQ(a.Bytes(), b.Bytes());
  EXPECT_STREQ(back.GetProfilePath(), "user3.log");
  EXPECT_EQ(GameSettingsBlockBytes(back.GetGameSettings(0))[5], 0x77);
  EXPECT_EQ(GameSettingsBlockBytes(back.GetGameSettings(1))[31], 0x66);
  EXPECT_EQ(back.GetProductSettings()[0], 0x42);
  // Nothing was defaulted, so nothing was written.
  EXPECT_EQ(ReadUserFile("user3.log"), bytes);
}

TEST_F(PlayerTest, AChangedBlockSizeDefaultsOnlyThatGamesBlock) {
  MakeStartedShell();
  Player anna;
  SaveAnna(anna);
  game1->blockSize = 40;

  Player back;
  ASSERT_TRUE(back.Load("user3.log"));
  EXPECT_STREQ(back.GetName(), "Anna");
  EXPECT_EQ(GameSettingsBlockBytes(back.GetGameSettings(0))[5], 0x77);  // kept
  ASSERT_EQ(back.GetGameSettingsSize(1), 40);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(GameSettingsBlockBytes(back.GetGameSettings(1))[i], 0xE1) << i;
  // The file was written again with the block's new size.
  std::string bytes = ReadUserFile("user3.log");
  ASSERT_EQ(bytes.size(), 4u + 924 + 4 + 1 + (4 + 32) + (4 + 40));
  EXPECT_EQ(ReadInt(bytes, 933 + 36), 40);
}

TEST_F(PlayerTest, ASettingsRecordOfAnotherSizeIsSkippedAndTheBlocksStillRead) {
  MakeStartedShell();
  Player anna;
  SaveAnna(anna);
  std::string bytes = ReadUserFile("user3.log");
  // An older record of 920 bytes: drop 4 bytes of it and say so.
  std::string older = bytes.substr(0, 4 + 920) + bytes.substr(4 + 924);
  older[0] = static_cast<char>(920 & 0xFF);
  older[1] = static_cast<char>(920 >> 8);
  m_root.Write("user/user4.log", older);
  Player back;
  ASSERT_TRUE(back.Load("user4.log"));
  EXPECT_STREQ(back.GetName(), "");  // defaults
  EXPECT_EQ(back.GetSettings().m_nMusicVolume, 5);
  EXPECT_EQ(GameSettingsBlockBytes(back.GetGameSettings(0))[5], 0x77);
  EXPECT_EQ(back.GetProductSettings()[0], 0x42);
}

TEST_F(PlayerTest, DamagedProfilesFailAndAreLeftAsTheyAre) {
  MakeStartedShell();
  Player anna;
  SaveAnna(anna);
  const std::string good = ReadUserFile("user3.log");
  std::string negative = good;
  negative[933] = negative[934] = negative[935] = negative[936] = static_cast<char>(0xFF);  // game 0 size -1
  std::string pastEnd = good;
  pastEnd[928] = static_cast<char>(0x7F);  // product block of 127 bytes... and more than the file holds
  pastEnd[930] = 0x10;
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c :
       {Case{"empty", ""}, Case{"three bytes", good.substr(0, 3)}, Case{"cut in the record", good.substr(0, 500)},
        Case{"cut in a block", good.substr(0, 950)}, Case{"cut after a block", good.substr(0, 937 + 32)},
        Case{"garbage", "This is not a profile at all, just words."}, Case{"negative size", negative},
        Case{"size past the end", pastEnd}}) {
    SCOPED_TRACE(c.what);
    m_root.Write("user/user5.log", c.bytes);
    Player kept;
    kept.Init(1, PLAYER_PORTRAIT);
    std::strcpy(kept.GetSettings().m_szName, "Kept");
    EXPECT_FALSE(kept.Load("user5.log"));
    EXPECT_EQ(ReadUserFile("user5.log"), c.bytes);
    EXPECT_TRUE(m_root.Exists("user/user5.log"));
    EXPECT_STREQ(kept.GetName(), "Kept");
    EXPECT_STREQ(kept.GetProfilePath(), "");
  }
  Player none;
  EXPECT_FALSE(none.Load("user77.log"));
}

TEST_F(PlayerTest, NamesWithoutTerminatorAreCutAtTheirField) {
  MakeStartedShell();
  Player anna;
  SaveAnna(anna);
  std::string bytes = ReadUserFile("user3.log");
  for (int i = 0; i < 52; ++i) bytes[8 + i] = 'x';
  for (int i = 0; i < 28; ++i) bytes[60 + i] = 'y';
  m_root.Write("user/user6.log", bytes);
  Player back;
  ASSERT_TRUE(back.Load("user6.log"));
  EXPECT_EQ(std::string(back.GetName()), std::string(51, 'x'));
  EXPECT_EQ(std::string(back.GetSettings().m_szFaceFile), std::string(27, 'y'));
}

TEST_F(PlayerTest, UserFilesAreFoundByTheirExactName) {
  Shell* shell = MakeStartedShell();
  Player anna;
  SaveAnna(anna);
  std::string path;
  EXPECT_TRUE(shell->FindUserFile("Anna", &path));
  EXPECT_EQ(path, "user3.log");
  EXPECT_EQ(shell->GetUserNumber("Anna"), 3);
  EXPECT_FALSE(shell->FindUserFile("anna", &path));
  EXPECT_EQ(path, "");
  EXPECT_EQ(shell->GetUserNumber("anna"), -1);
}

TEST_F(PlayerTest, CopyingAPlayerWithoutProfileTakesOnlyTheSettings) {
  MakeStartedShell();
  Player anna;
  SaveAnna(anna);
  Player withProfile;
  withProfile.CopyFrom(anna);
  EXPECT_STREQ(withProfile.GetName(), "Anna");
  EXPECT_EQ(GameSettingsBlockBytes(withProfile.GetGameSettings(0))[5], 0x77);

  Player guest, copy;
  guest.Init(2, PLAYER_PORTRAIT);
  std::strcpy(guest.GetSettings().m_szName, "Guest");
  copy.CopyFrom(guest);
  EXPECT_EQ(copy.GetSeat(), 2);
  EXPECT_STREQ(copy.GetName(), "Guest");
  EXPECT_EQ(copy.GetGameSettings(0), nullptr);
}

}  // namespace

namespace {

// A save the disk refuses keeps the old profile and tells the player what
// was not saved and why, once for a run of failures of the file (whichever
// player wrote it), until a save succeeds again.
TEST_F(PlayerTest, AFailedSaveKeepsTheOldProfileAndSaysWhy) {
  MakeStartedShell();
  Player anna;
  SaveAnna(anna);
  const std::string before = ReadUserFile("user3.log");
  host::Headless().ClearRecords();
  anna.GetSettings().m_nGameSpeed = 2;
  host::Headless().SetFileWriteLimit(100);
  EXPECT_FALSE(anna.Save());
  host::Headless().SetFileWriteLimit(0);
  EXPECT_FALSE(anna.Save());
  Player scratch;  // another player of the same file, as the sign-in makes
  ASSERT_TRUE(scratch.Load("user3.log"));
  EXPECT_FALSE(scratch.Save());
  host::Headless().SetFileWriteLimit(-1);
  EXPECT_EQ(ReadUserFile("user3.log"), before);
  EXPECT_FALSE(m_root.Exists("user/user3.log.tmp"));
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text,
            NotSavedText(GetString("SID_SHELL_PROFILESAVEFAILED"), host::WriteFailure::NO_ROOM));
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, GetString("SID_SHELL_PROFILESAVEFAILED_TITLE"));

  // Another reason is told at once; a read-only folder is not called full.
  host::Headless().SetFileCreateError(EROFS);
  EXPECT_FALSE(anna.Save());
  EXPECT_FALSE(anna.Save());
  host::Headless().SetFileCreateError(0);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 2u);
  EXPECT_EQ(host::Headless().ShownBoxes()[1].text,
            NotSavedText(GetString("SID_SHELL_PROFILESAVEFAILED"), host::WriteFailure::NOT_ALLOWED));
  EXPECT_EQ(ReadUserFile("user3.log"), before);

  EXPECT_TRUE(anna.Save());
  EXPECT_NE(ReadUserFile("user3.log"), before);
  host::Headless().SetFileWriteLimit(0);
  EXPECT_FALSE(anna.Save());
  host::Headless().SetFileWriteLimit(-1);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), 3u);
}

// The end of the program tries a person's failed save once more and says
// again what is lost when it fails; a save that went well is not repeated.
TEST_F(PlayerTest, TheEndTriesAFailedSaveAgainAndSaysSo) {
  Shell* shell = MakeStartedShell();
  Player* user = shell->GetUser();
  SaveAnna(*user);
  host::Headless().ClearRecords();
  host::Headless().SetFileWriteLimit(0);
  EXPECT_FALSE(user->Save());
  const int syncs = host::Headless().FileSyncs();
  shell->Shutdown();
  host::Headless().SetFileWriteLimit(-1);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), 2u);
  EXPECT_EQ(host::Headless().FileSyncs(), syncs);
}

// Values no profile of the program holds make the file damaged, as a cut
// one is: it is left as it is and nobody signs in with it.
TEST_F(PlayerTest, OutOfRangeValuesMakeAProfileDamaged) {
  MakeStartedShell();
  Player anna;
  SaveAnna(anna);
  const std::string good = ReadUserFile("user3.log");
  struct Case {
    const char* what;
    size_t offset;
    int32_t value;
    int width;
  };
  for (const Case& c : {Case{"not a person", 4 + 0, PLAYER_COMPUTER, 4}, Case{"no type of ours", 4 + 0, 7, 4},
                        Case{"an empty seat with a name", 4 + 0, PLAYER_EMPTY, 4},
                        Case{"a control character in the name", 4 + 4 + 2, 0x07, 1},
                        Case{"a portrait past the last", 4 + 84, 100000, 4}, Case{"a negative portrait", 4 + 84, -3, 4},
                        Case{"a card front past the last", 4 + 904, 9, 2}}) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    for (int i = 0; i < c.width; ++i) bytes[c.offset + static_cast<size_t>(i)] = static_cast<char>(c.value >> (8 * i));
    m_root.Write("user/user5.log", bytes);
    Player kept;
    EXPECT_FALSE(kept.Load("user5.log"));
    EXPECT_EQ(ReadUserFile("user5.log"), bytes);
  }
  Player back;
  EXPECT_TRUE(back.Load("user3.log"));
}

}  // namespace
