/*
 * Checks the player profile both as a block in memory and as a file on disk. The first tests set
 * fields, add and delete players and record scores, then look at the block itself or at the bytes
 * Write gives. The later ones store whole, cut or altered blocks in a PROFILES folder and check
 * what Load accepts, what it moves aside and what state it leaves behind. Comparing written bytes
 * is the usual way to tell that two blocks are equal, so the byte layout fixed by the offsets at
 * the top underlies the rest.
 */
#include "bonus/ui/profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "../engine/selvofolders.h"
#include "bonus/engine/datafile.h"
#include "host/host.h"

namespace {

// Reads a little-endian int32 from the top byte down, so 07 00 00 00 gives 7 and four FF bytes
// give -1. The cast to uint8_t matters: where char is signed, a byte of 0x80 or more would be
// sign-extended and set all the bits above it.
int32_t IntAt(const std::string& bytes, size_t offset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return static_cast<int32_t>(v);
}

// Overwrites four bytes in place, lowest first, so the string must already reach offset + 4. For
// example 500 (0x1F4) is stored as F4 01 00 00. Shifting the unsigned value makes negative numbers
// come out as their two's complement bytes.
void PutInt(std::string& bytes, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
}

// The sections follow from the record sizes: 101 slots of 17052 bytes from 17044 end at 1739296,
// where the player count stands, and 101 story records of 20 bytes from 1739316 end at 1741336,
// where the quick records start. Changing a size or a table length moves everything after it and
// makes existing files unreadable.
constexpr size_t kSlots = 17044, kCount = 1739296, kCurrentIndex = 1739300, kStory = 1739316, kQuick = 1741336;

// Each field set through the API lands at its offset of the file.
TEST(SelvoProfile, FieldsLandAtTheirFileOffsets) {
  // The size decides how a row is checked. Byte flags stand side by side, such as sound at 36 and
  // music at 37, so reading four bytes there would mix in the neighbours.
  struct Row {
    const char* field;
    size_t offset;
    int size;  // 4: int32, 1: byte
    std::function<void(ProfileBlock&)> set;
  };
  // Offsets inside tables are written as sums. A house record is 44 bytes followed by 30
  // prerequisites of 4 bytes, 164 in all, so the last prerequisite of house 99 is at 152 + 16236 +
  // 44 + 116 = 16548.
  const Row rows[] = {
      {"quick play", 0, 4, [](ProfileBlock& b) { b.Current().quickPlay = 7; }},
      {"money", 4, 4, [](ProfileBlock& b) { b.Current().money = 7; }},
      {"last win", 8, 4, [](ProfileBlock& b) { b.Current().lastWin = 7; }},
      {"mode", 20, 4, [](ProfileBlock& b) { b.Current().mode = 7; }},
      {"level", 24, 4, [](ProfileBlock& b) { b.Current().level = 7; }},
      {"bonus game", 28, 4, [](ProfileBlock& b) { b.Current().bonusGame = 7; }},
      {"card back", 32, 4, [](ProfileBlock& b) { b.Current().cardBack = 7; }},
      {"sound", 36, 1, [](ProfileBlock& b) { b.Current().soundOn = 7; }},
      {"music", 37, 1, [](ProfileBlock& b) { b.Current().musicOn = 7; }},
      {"bonus 9 unlocked", 47, 1, [](ProfileBlock& b) { b.Current().bonusGameUnlocked[9] = 7; }},
      {"card back 15 unlocked", 63, 1, [](ProfileBlock& b) { b.Current().cardBackUnlocked[15] = 7; }},
      {"music volume", 64, 4, [](ProfileBlock& b) { b.Current().musicVolume = 7; }},
      {"sound volume", 68, 4, [](ProfileBlock& b) { b.Current().soundVolume = 7; }},
      {"story total", 72, 4, [](ProfileBlock& b) { b.Current().storyTotal = 7; }},
      {"redeal pending", 76, 1, [](ProfileBlock& b) { b.Current().redealPending = 7; }},
      {"story completed", 80, 4, [](ProfileBlock& b) { b.Current().storyCompleted = 7; }},
      {"menu progress", 84, 1, [](ProfileBlock& b) { b.Current().menuProgress = 7; }},
      {"story pending", 85, 1, [](ProfileBlock& b) { b.Current().storyPending = 7; }},
      {"deal prepared", 87, 1, [](ProfileBlock& b) { b.Current().dealPrepared = 7; }},
      {"full screen", 88, 1, [](ProfileBlock& b) { b.Current().fullScreen = 7; }},
      {"help", 89, 1, [](ProfileBlock& b) { b.Current().help = 7; }},
      {"removers", 96, 4, [](ProfileBlock& b) { b.Current().removerCount = 7; }},
      {"last statistic", 148, 4, [](ProfileBlock& b) { b.Current().statistics.values[12] = 7; }},
      {"house 1 price", 152 + 164 + 4, 4, [](ProfileBlock& b) { b.Current().house[1].price = 7; }},
      {"house 99 last prerequisite", 152 + 164 * 99 + 44 + 29 * 4, 4,
       [](ProfileBlock& b) { b.Current().house[99].prerequisites[29] = 7; }},
      {"reserved settings", 16554, 1, [](ProfileBlock& b) { b.Current().reservedSettings[2] = 7; }},
      {"shop mode", 16600, 4, [](ProfileBlock& b) { b.Current().shopMode = 7; }},
      {"shop category", 16604, 4, [](ProfileBlock& b) { b.Current().shopCategory = 7; }},
      {"carried jokers", 16608, 4, [](ProfileBlock& b) { b.Current().carriedJokers = 7; }},
      {"carried removers", 16612, 4, [](ProfileBlock& b) { b.Current().carriedRemovers = 7; }},
      {"level 100 done", 16616 + 99 * 4, 4, [](ProfileBlock& b) { b.Current().levelDone[99] = 7; }},
      {"house stage", 17016, 4, [](ProfileBlock& b) { b.Current().houseStage = 7; }},
      {"remover prompt", 17024, 4, [](ProfileBlock& b) { b.Current().removerPromptShown = 7; }},
      {"selected level", 17036, 4, [](ProfileBlock& b) { b.selectedLevel = 7; }},
      {"second slot's file number", kSlots + 17052 + 20, 4,
       [](ProfileBlock& b) {
         // Two players are added so that slot 1 is in use. A slot starts with a 20-byte name and a
         // 4-byte file number, and the player's state follows at 24, so the state's own offsets
         // apply again from there.
         b.AddPlayer("A", PlayerState());
         b.AddPlayer("B", PlayerState());
         b.GetSlot(1)->fileNumber = 7;
       }},
      {"second slot's level", kSlots + 17052 + 24 + 24, 4,
       [](ProfileBlock& b) {
         b.AddPlayer("A", PlayerState());
         b.AddPlayer("B", PlayerState());
         b.GetSlot(1)->state.level = 7;
       }},
      {"last story record's level", kStory + 100 * 20 + 16, 4, [](ProfileBlock& b) { b.storyRecords[100].level = 7; }},
      {"last quick record's score", kQuick + 109 * 20 + 12, 4, [](ProfileBlock& b) { b.quickRecords[109].score = 7; }},
  };
  // One block serves all the rows and is kept on the heap, since its written form alone takes more
  // than 1.7 million bytes.
  auto block = std::make_unique<ProfileBlock>();
  const std::string before = block->Write();
  ASSERT_EQ(before.size(), ProfileBlock::kSize);
  for (const Row& row : rows) {
    // Goes back to the defaults, so that players or values set by an earlier row do not carry over
    // into this one.
    block->Init();
    row.set(*block);
    const std::string after = block->Write();
    ASSERT_EQ(after.size(), ProfileBlock::kSize) << row.field;
    if (row.size == 4) {
      EXPECT_EQ(IntAt(after, row.offset), 7) << row.field;
    } else {
      EXPECT_EQ(after[row.offset], 7) << row.field;
    }
  }
}

TEST(SelvoProfile, DefaultsAndARoundTrip) {
  auto block = std::make_unique<ProfileBlock>();
  const PlayerState& s = block->Current();
  EXPECT_EQ(s.cardBackUnlocked[0], 1);
  EXPECT_EQ(s.cardBackUnlocked[1], 0);
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(s.musicVolume, 4500);
  EXPECT_EQ(s.soundVolume, 4500);
  // A fresh block has no players, and -1 stands for no current one.
  EXPECT_EQ(block->GetCount(), 0);
  EXPECT_EQ(block->GetCurrentIndex(), -1);
  const std::string bytes = block->Write();
  // The selected level also starts as -1, not as level 0.
  EXPECT_EQ(IntAt(bytes, 17036), -1);
  EXPECT_EQ(IntAt(bytes, 17040), -1);
  EXPECT_EQ(IntAt(bytes, 1739312), 1);
  EXPECT_EQ(IntAt(bytes, kSlots + 20), -1);  // free slots have no file
  EXPECT_EQ(IntAt(bytes, 152 + 44), -1);      // no prerequisites

  block->AddPlayer("Ann", PlayerState());
  block->Current().money = 1234;
  std::strcpy(block->storyRecords[3].name, "Ann");
  const std::string filled = block->Write();
  auto back = std::make_unique<ProfileBlock>();
  ASSERT_TRUE(back->Read(filled));
  // Comparing the bytes covers each field that Write stores, not just the three filled in above.
  EXPECT_EQ(back->Write(), filled);
}

TEST(SelvoProfile, AddingAndDeletingPlayers) {
  auto block = std::make_unique<ProfileBlock>();
  block->AddPlayer("Player", PlayerState());
  block->AddPlayer("Player", PlayerState());
  block->AddPlayer("Player", PlayerState());
  // The first player keeps the plain name; a repeated name gets a number, counted from 1.
  EXPECT_STREQ(block->GetSlot(1)->name, "Player 1");
  EXPECT_STREQ(block->GetSlot(2)->name, "Player 2");
  // A player just added becomes the current one.
  EXPECT_EQ(block->GetCurrentIndex(), 2);

  // File numbers 0, 1, 3 in use: the next is 2.
  block->GetSlot(2)->fileNumber = 3;
  // The lowest unused file number is taken, so a gap is filled before the numbers go past 3.
  block->AddPlayer("Dora", PlayerState());
  EXPECT_EQ(block->GetSlot(3)->fileNumber, 2);

  // Deleting slot 1: the later ones move down and slot 1 is current.
  ASSERT_EQ(block->DeletePlayer(1, nullptr), 1);
  EXPECT_EQ(block->GetCount(), 3);
  // The slots held Player, Player 1, Player 2 and Dora; without slot 1 they are Player, Player 2
  // and Dora. The current index goes from 3, Dora's slot, to 1.
  EXPECT_STREQ(block->GetSlot(1)->name, "Player 2");
  EXPECT_EQ(block->GetCurrentIndex(), 1);
  // The slot freed at the end of the table gets file number -1, four FF bytes, which marks it as
  // having no file. Slot 3 starts at kSlots + 3 * 17052.
  EXPECT_EQ(block->Write().substr(kSlots + 3 * 17052 + 20, 4), std::string(4, '\xFF'));
  // Deleting the last leaves the current index alone.
  block->SetCurrent(0);
  ASSERT_EQ(block->DeletePlayer(2, nullptr), 1);
  EXPECT_EQ(block->GetCurrentIndex(), 0);
  // Only slots 0 and 1 are left, so index 2 is refused with 0 and nothing is deleted.
  EXPECT_EQ(block->DeletePlayer(2, nullptr), 0);

  // A name too long for a record keeps room for its number.
  block->AddPlayer("Fourteen chars", PlayerState());
  block->AddPlayer("Fourteen chars", PlayerState());
  const int32_t last = block->GetCount() - 1;
  // The name field has 20 bytes. The length must stay below that so that the ending NUL fits after
  // the added number.
  EXPECT_LT(std::strlen(block->GetSlot(last)->name), sizeof(PlayerSlot::name));
}

TEST(SelvoProfile, ScoresEnterTheRecords) {
  auto block = std::make_unique<ProfileBlock>();
  block->AddPlayer("Fourteen chars", PlayerState());
  // This is a reference into the block, so RecordScore sees each later change to s without
  // anything being stored back.
  PlayerState& s = block->Current();
  s.quickPlay = 1;
  s.level = 11;
  block->RecordScore(500);
  EXPECT_EQ(block->quickRecords[11].score, 500);
  EXPECT_STREQ(block->quickRecords[11].name, "Fourteen ch");  // 11 characters and the NUL
  // A bonus game in quick play has a record of its own: the 300 goes to entry 10 and does not
  // compete with the 500 in entry 11.
  s.mode = 2;
  s.bonusGame = 1;
  block->RecordScore(300);
  EXPECT_EQ(block->quickRecords[10].score, 300);

  s.quickPlay = 0;
  s.mode = 0;
  s.level = 5;
  block->RecordScore(900);
  EXPECT_EQ(block->storyRecords[0].score, 900);
  // Story levels are recorded from 0, so level 5 is stored as 4.
  EXPECT_EQ(block->storyRecords[0].level, 4);
  block->RecordScore(100);  // lower: the record stands
  EXPECT_EQ(block->storyRecords[0].score, 900);
  s.mode = 2;
  s.bonusGame = 3;
  block->RecordScore(950);
  // A bonus game is recorded as 100 plus its number, here 100 + 3, which keeps it apart from the
  // ordinary levels.
  EXPECT_EQ(block->storyRecords[0].level, 103);
  // The 950 replaced the player's earlier 900 in record 0 and did not take a second record.
  EXPECT_EQ(block->storyRecords[1].name[0], '\0');
}

class SelvoProfileFile : public ::testing::Test {
 protected:
  // The folders member is built before SetUp runs, so PROFILES is made inside the test's own user
  // folder. It has to exist before Store writes into it.
  void SetUp() override { ASSERT_TRUE(host::MakeFolder("PROFILES")); }
  // Writes raw bytes under the profile's file number, going round ProfileBlock so that a test can
  // store a block that Save would not produce. The number is padded to eight digits in the file
  // name, giving 00050000.bin.
  void Store(const std::string& bytes) {
    ASSERT_EQ(WriteProfileFile(ProfileBlock::kFileNumber, bytes.data(), static_cast<int32_t>(bytes.size()), "PROFILES"),
              1);
  }
  SelvoFolders folders;
};

// A file that cannot be read whole is kept aside, and the defaults load.
TEST_F(SelvoProfileFile, ADamagedFileIsMovedAsideAndTheDefaultsLoad) {
  const std::string defaults = std::make_unique<ProfileBlock>()->Write();
  // One size is far too short and the other a single byte too long: only the exact block size is
  // accepted.
  for (const size_t size : {size_t{1000}, ProfileBlock::kSize + 1}) {
    Store(std::string(size, 'x'));
    const std::string stored = folders.user.Read("PROFILES/00050000.bin");
    auto block = std::make_unique<ProfileBlock>();
    // With a player already in the block, the comparison with the defaults below shows that a
    // failed Load resets it and does not leave Ann behind.
    block->AddPlayer("Ann", PlayerState());
    std::string failure;
    EXPECT_FALSE(block->Load("PROFILES", &failure)) << size;
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(block->Write(), defaults) << size;
    EXPECT_FALSE(folders.user.Exists("PROFILES/00050000.bin"));
    // On the second pass a .bad file from the first is already there; the newer damaged file takes
    // its place.
    EXPECT_EQ(folders.user.Read("PROFILES/00050000.bad"), stored) << size;
  }
  // No file at all: a first start, nothing moved.
  auto block = std::make_unique<ProfileBlock>();
  // Load returns false here too, so the result alone does not tell a first start from a damaged
  // file.
  EXPECT_FALSE(block->Load("PROFILES"));
  EXPECT_TRUE(folders.user.Exists("PROFILES/00050000.bad"));
}

// The window is made in the player's display mode before the profile loads:
// the setting is read from the file as Load would take it, and the file is
// left as it is.
TEST_F(SelvoProfileFile, TheFullScreenSettingIsReadBeforeTheProfileLoads) {
  EXPECT_TRUE(ProfileBlock::FullScreenSetting("PROFILES")) << "no profile: the first value";
  // Both values are saved, because an answer of true alone could also be the default.
  for (const uint8_t on : {0, 1}) {
    auto block = std::make_unique<ProfileBlock>();
    block->Current().fullScreen = on;
    ASSERT_TRUE(block->Save("PROFILES"));
    EXPECT_EQ(ProfileBlock::FullScreenSetting("PROFILES"), on != 0);
  }
  auto block = std::make_unique<ProfileBlock>();
  // The stored flag is off, so the true expected below can only come from the default: the length
  // is checked before the flag is used.
  block->Current().fullScreen = 0;
  const std::string whole = block->Write();
  Store(whole + "x");  // not one block: Load would start afresh
  EXPECT_TRUE(ProfileBlock::FullScreenSetting("PROFILES"));
  // Unlike Load, reading the setting does not rename a damaged file, so Load can still find it and
  // set it aside.
  EXPECT_TRUE(folders.user.Exists("PROFILES/00050000.bin"));
}

// A whole block holding what the program never writes (a count or index
// out of the table, money below nothing, a level, bonus game, card back,
// volume, shop or house field out of its range, a flag that is neither on
// nor off, a name that does not end in its field or holds a control
// character, two players of one file number) is damage: it is kept aside as
// "00050000.bad" and the defaults load, as a cut file is.
TEST_F(SelvoProfileFile, OutOfRangeValuesMakeTheFileDamaged) {
  auto block = std::make_unique<ProfileBlock>();
  block->AddPlayer("Ann", PlayerState());
  block->AddPlayer("Bea", PlayerState());
  const std::string good = block->Write();
  const std::string defaults = std::make_unique<ProfileBlock>()->Write();
  // Start of slot 1, Bea's: 17044 + 17052 = 34096. Adding 20 reaches her file number, and adding
  // 24 + 24 the level in her state.
  const size_t second = kSlots + PlayerSlot::kSize;
  // Each change damages one thing in a block that is otherwise good, so a refusal can be traced to
  // that value. For example, Ann has file number 0 and Bea 1, and writing 0 over Bea's makes the
  // two share a file.
  const struct {
    const char* what;
    std::function<void(std::string&)> change;
  } cases[] = {
      {"101 players and more", [](std::string& b) { PutInt(b, kCount, 500); }},
      {"a current player past the table", [](std::string& b) { PutInt(b, kCurrentIndex, 300); }},
      {"negative money", [](std::string& b) { PutInt(b, 4, -1700); }},
      {"level 0", [](std::string& b) { PutInt(b, 24, 0); }},
      {"bonus game 11", [](std::string& b) { PutInt(b, 28, 11); }},
      {"card back 16", [](std::string& b) { PutInt(b, 32, 16); }},
      {"a music volume past the loudest", [](std::string& b) { PutInt(b, 64, 20000); }},
      {"a negative sound volume", [](std::string& b) { PutInt(b, 68, -5); }},
      {"quick play 7", [](std::string& b) { PutInt(b, 0, 7); }},
      {"a level done twice", [](std::string& b) { PutInt(b, 16616, 2); }},
      {"shop category 9", [](std::string& b) { PutInt(b, 16604, 9); }},
      {"a prerequisite past the shop", [](std::string& b) { PutInt(b, 152 + 44, 100); }},
      {"a player's file number past the last", [](std::string& b) { PutInt(b, kSlots + 20, 4000); }},
      {"two players of one file", [=](std::string& b) { PutInt(b, second + 20, 0); }},
      {"a free slot with a file", [](std::string& b) { PutInt(b, kSlots + 5 * PlayerSlot::kSize + 20, 3); }},
      {"an unended name", [](std::string& b) { std::memset(&b[kSlots], 'n', 20); }},
      {"a name of control characters", [](std::string& b) { b[kSlots + 1] = '\x06'; }},
      {"an unended record", [](std::string& b) { std::memset(&b[kStory], 'r', 12); }},
      {"a player's state out of range", [=](std::string& b) { PutInt(b, second + 24 + 24, 500); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case, so that the changes do not add up.
    std::string bytes = good;
    c.change(bytes);
    Store(bytes);
    auto loaded = std::make_unique<ProfileBlock>();
    std::string failure;
    EXPECT_FALSE(loaded->Load("PROFILES", &failure));
    // The length is right in all the cases, so this message shows that the values were what got
    // the file refused.
    EXPECT_EQ(failure, "holds values no profile has");
    EXPECT_EQ(loaded->Write(), defaults);
    EXPECT_FALSE(folders.user.Exists("PROFILES/00050000.bin"));
    EXPECT_TRUE(folders.user.Exists("PROFILES/00050000.bad"));
  }
  // The program's own block loads as it was written; a current index just
  // past the table (after the last player was deleted) is brought back in.
  std::string bytes = good;
  // With two players the valid indexes are 0 and 1. An index equal to the count is the one value
  // past the table that is repaired, here to 0; the 300 in the cases above is refused.
  PutInt(bytes, kCurrentIndex, 2);
  Store(bytes);
  auto loaded = std::make_unique<ProfileBlock>();
  ASSERT_TRUE(loaded->Load("PROFILES"));
  EXPECT_EQ(loaded->GetCount(), 2);
  EXPECT_EQ(loaded->GetCurrentIndex(), 0);
  EXPECT_STREQ(loaded->GetSlot(1)->name, "Bea");
}

// A folder in the profile's place is set aside whole, as a damaged file is.
TEST_F(SelvoProfileFile, AFolderInTheProfilesPlaceIsSetAside) {
  // A folder can have the same name as the profile file, and then the file can be neither read nor
  // written until the folder is out of the way.
  ASSERT_TRUE(host::MakeFolder("PROFILES/00050000.bin"));
  folders.user.Write("PROFILES/00050000.bin/inside", "kept");
  auto block = std::make_unique<ProfileBlock>();
  std::string failure;
  EXPECT_FALSE(block->Load("PROFILES", &failure));
  EXPECT_EQ(failure, ProfileBlock::kFolderInPlace);
  EXPECT_EQ(folders.user.Read("PROFILES/00050000.bad/inside"), "kept");
  // Once the folder has its new name, the profile's own name is free and a full block can be saved
  // there.
  EXPECT_TRUE(block->Save("PROFILES"));
  EXPECT_EQ(folders.user.Read("PROFILES/00050000.bin").size(), ProfileBlock::kSize);
}

TEST_F(SelvoProfileFile, DeletingAPlayerEmptiesItsFile) {
  auto block = std::make_unique<ProfileBlock>();
  block->AddPlayer("Ann", PlayerState());
  // The first player added gets file number 0, so this is Ann's own file, apart from the shared
  // profile block. It gets three bytes so that there is something to empty.
  ASSERT_EQ(WriteProfileFile(0, "abc", 3, "PROFILES"), 1);
  // Called without the second argument, DeletePlayer also clears the player's file in the PROFILES
  // folder.
  ASSERT_EQ(block->DeletePlayer(0), 1);
  EXPECT_EQ(folders.user.Read("PROFILES/00000000.bin").size(), 0u);
}

}  // namespace
