// Pellor Casino's own data: every picture its shell names is in
// "Pellor Casino.pod" with its cels, and every key it names has a text in
// the tables it loads from the shared language archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kivlib/platform/application.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/stringtable.h"
#include "tests/data/archivepictures.h"
#include "tests/data/fixturelist.h"
#include "tests/support/resourcetesting.h"

namespace {

class CasinoPictures : public ArchivePictures {
 protected:
  void SetUp() override { OpenArchive("Pellor Casino.pod"); }
};

TEST_F(CasinoPictures, EveryNamedPictureIsThereWithItsCels) {
  const std::vector<NeededPicture> needed = ReadPictureFixture("casino-pictures.txt");
  ASSERT_GT(needed.size(), 140u);
  ExpectEveryPicture(needed);
}

// The casino's window is 640 by 480: its own backgrounds fill it.
TEST_F(CasinoPictures, BackgroundsFillTheWindow) {
  for (int32_t number : {3200400, 5005, 2300000, 2300026}) {
    std::unique_ptr<TSprite> picture = Load(number);
    ASSERT_TRUE(picture) << number;
    EXPECT_EQ(picture->GetWidth(0, 0), 640) << number;
    EXPECT_EQ(picture->GetHeight(0, 0), 480) << number;
  }
}

// The sign-in draws the players' made faces, which the face creator's
// catalogue lists piece by piece: the casino carries it under both numbers
// the face code reads.
TEST_F(CasinoPictures, TheFaceCreatorsCatalogueIsThere) {
  for (int32_t number : {1022005, 1000001}) {
    uint8_t* data = nullptr;
    int32_t size = 0;
    ASSERT_TRUE(m_oArchive.LoadEntry(RT_INI, number, &data, &size)) << number;
    const std::string text(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    std::free(data);
    EXPECT_NE(text.find("[HEAD]"), std::string::npos) << number;
  }
}

// The settings dialog is centred on its panel: the whole panel lies inside
// the window, clear of its edges, with room for the seats' rows.
TEST_F(CasinoPictures, TheSettingsPanelLiesInsideTheWindow) {
  std::unique_ptr<TSprite> panel = Load(3200221);
  ASSERT_TRUE(panel);
  const int32_t width = panel->GetWidth(0, 0), height = panel->GetHeight(0, 0);
  EXPECT_GE(width, 510);  // the title line is 505 wide at x 5
  EXPECT_GE(height, 420);  // OK and Cancel stand at y 392
  const int32_t left = (640 - width) / 2, top = (480 - height) / 2;
  EXPECT_GT(left, 0);
  EXPECT_GT(top, 0);
  EXPECT_LT(left + width, 640);
  EXPECT_LT(top + height, 480);
}

// The chips: the narrow ones up to $10,000 (cels 0 to 32), then the wide.
TEST_F(CasinoPictures, ChipsAreNarrowUpToTenThousandDollars) {
  std::unique_ptr<TSprite> chips = Load(5009);
  ASSERT_TRUE(chips);
  for (auto [cel, width] : {std::pair{0, 33}, {32, 33}, {33, 46}, {50, 46}}) EXPECT_EQ(chips->GetWidth(0, cel), width) << cel;
}

// The coach's texts that take arguments, with the conversions each takes in
// order ('s' a text, 'd' a number).
const std::map<std::string, std::string>& CoachFormats() {
  static const std::map<std::string, std::string> formats{
      {"SID_BLACKJACK_CURRENTDECK_FORMAT", "ssd"},
      {"SID_BLACKJACK_ABOUT10RICH", "ss"},
      {"SID_BLACKJACK_ABOUT10POOR", "ss"},
      {"SID_BLACKJACK_ABOUT10NEUTRAL", "ss"},
      {"SID_BLACKJACK_HANDSUMMARY_FORMAT", "sdsssss"},
      {"SID_BLACKJACK_ACTION12_DEALERSTRONG_DONTSPLIT_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION12_DEALERWEAK_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION12_DEALERSTRONG_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION13_DEALERWEAK_TRUECOUNTLOW_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION13_DEALERWEAK_FORMAT", "d"},
      {"SID_BLACKJACK_DEALERSTRONG_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION14_DEALERSTRONG_DONTSPLIT7_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION14_DEALERWEAK_DONTHIT_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION14_DEALERSTRONG_HIT_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION15_DEALERWEAK_DONTHIT_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION15_DEALERSTRONG_HIT_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION16_DEALERWEAK_DONTHIT_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION16_DEALERSTRONG_HIT_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION16_DEALERVERYSTRONG_MORE", "d"},
      {"SID_BLACKJACK_ACTION18_SOFT_DONTDOUBLE_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION18_SOFT_FORMAT", "d"},
      {"SID_BLACKJACK_ACTION18_ONEHIT_FORMAT", "d"},
  };
  return formats;
}

class CasinoStrings : public restest::ResourceWorld {
 protected:
  void SetUp() override {
    restest::ResourceWorld::SetUp();
    AddArchiveFolder(PELLOR_BIN_DIR);
    AddArchiveName("l8n-en.pod");
    gApp = &m_oApp;
    ASSERT_TRUE(m_oApp.Init());
    m_oApp.m_poStringManager = &m_oStrings;
    for (int32_t table : {3504000, 3504001, 3200000, 3200001, 3200002, 3200003, 3200004, 3201000})
      ASSERT_TRUE(m_oStrings.LoadStrings(table)) << table;
  }
  void TearDown() override {
    m_oApp.m_poStringManager = nullptr;
    m_oApp.Shutdown();
    restest::ResourceWorld::TearDown();
  }

  Application m_oApp;
  StringManager m_oStrings;
};

TEST_F(CasinoStrings, EveryKeyTheCasinoNamesHasAText) {
  const std::vector<std::string> keys = ReadFixtureList("casino-sids.txt");
  ASSERT_GT(keys.size(), 140u);
  for (const std::string& key : keys) {
    const char* text = m_oStrings.FindValue(key.c_str());
    EXPECT_TRUE(text && *text) << key;
  }
  EXPECT_STREQ(m_oStrings.FindValue("SID_CASINO_PRFFILENAME"), "Pellor Casino.pod");
}

// The blackjack texts the table formats take exactly the one number it
// gives; every other blackjack text is shown as it stands and holds no '%'.
TEST_F(CasinoStrings, BlackjackFormatsTakeExactlyWhatTheTableGives) {
  const std::map<std::string, int> formats{
      {"SID_BLACKJACK_RUNNINGCOUNT_FORMAT", 1}, {"SID_BLACKJACK_TRUECOUNT_FORMAT", 1},
      {"SID_BLACKJACK_ACES_RICH_FORMAT", 1},    {"SID_BLACKJACK_ACES_POOR_FORMAT", 1},
      {"SID_BLACKJACK_ACES_NEUTRAL_FORMAT", 1},
  };
  for (const std::string& key : ReadFixtureList("casino-sids.txt")) {
    if (key.rfind("SID_BLACKJACK", 0) != 0) continue;
    if (CoachFormats().count(key)) continue;  // the coach's formats, checked below
    const char* text = m_oStrings.FindValue(key.c_str());
    if (!text) continue;  // reported by the test above
    int numbers = 0, others = 0;
    for (const char* c = text; *c; ++c) {
      if (*c != '%') continue;
      if (c[1] == 'd') ++numbers; else ++others;
      if (c[1]) ++c;
    }
    auto it = formats.find(key);
    EXPECT_EQ(numbers, it == formats.end() ? 0 : it->second) << key << ": " << text;
    EXPECT_EQ(others, 0) << key << ": " << text;
  }
  for (const auto& [key, count] : formats) EXPECT_TRUE(m_oStrings.FindValue(key.c_str())) << key;
}

// The casino's own texts that a dialog fills take exactly the texts it
// gives (the player's name, an amount); every other casino text is shown as
// it stands.
TEST_F(CasinoStrings, CasinoFormatsTakeExactlyWhatTheDialogsGive) {
  const std::map<std::string, int> formats{
      {"SID_CASINO_GAMEINPROGRESS_FORMAT", 1},
      {"SID_CASINO_GAMEINPROGRESS_MESSAGE_FORMAT", 1},
      {"SID_CASINO_MINBETAMOUNT_FORMAT", 1},
      {"SID_CASINO_PAYOFFLOANMESSAGE_FORMAT", 2},
      {"SID_CASINO_TAKELOAN", 1},
      {"SID_CASINO_HOF_NEWRECORD_FORMAT", 1},
      {"SID_CASINO_PROFILESAVEFAILED_FORMAT", 1},
      {"SID_CASINO_HALLOFFAMEDAMAGED_FORMAT", 1},
      {"SID_CASINO_UNABLETOPAYOFFLOANMESSAGE_FORMAT", 2},
      {"SID_CASINO_LOANNOTAVAILABLE_MESSAGE_FORMAT", 1},
      {"SID_CASINO_REPAYTIME_FORMAT", 1},
      {"SID_CASINO_WON_FORMAT", 1},
  };
  for (const std::string& key : ReadFixtureList("casino-sids.txt")) {
    if (key.rfind("SID_CASINO_", 0) != 0) continue;
    const char* text = m_oStrings.FindValue(key.c_str());
    if (!text) continue;  // reported by the test above
    int fields = 0;
    for (const char* c = text; *c; ++c) {
      if (*c != '%') continue;
      ++fields;
      if (c[1]) ++c;
    }
    auto it = formats.find(key);
    EXPECT_EQ(fields, it == formats.end() ? 0 : it->second) << key << ": " << text;
  }
  for (const auto& [key, count] : formats) EXPECT_TRUE(m_oStrings.FindValue(key.c_str())) << key;
}

// The winner's prize line takes the formatted amount once; the title's
// tournament word keeps the space that parts it from the game's name.
TEST_F(CasinoStrings, TheTournamentTextsFitWhatTheDialogsFillIn) {
  const char* won = m_oStrings.FindValue("SID_CASINO_WON_FORMAT");
  ASSERT_TRUE(won);
  const std::string text(won);
  EXPECT_EQ(std::count(text.begin(), text.end(), '%'), 1) << text;
  EXPECT_NE(text.find("%s"), std::string::npos) << text;
  const char* space = m_oStrings.FindValue("SID_CASINO_SPACE_TOURNAMENT");
  ASSERT_TRUE(space);
  EXPECT_EQ(space[0], ' ') << space;
  EXPECT_NE(space[1], ' ') << space;
}

// Each coach format takes the coach's arguments in their order and nothing
// else; the coach's other texts are shown as they stand.
TEST_F(CasinoStrings, CoachFormatsTakeTheCoachsArgumentsInOrder) {
  for (const auto& [key, conversions] : CoachFormats()) {
    const char* text = m_oStrings.FindValue(key.c_str());
    ASSERT_TRUE(text) << key;
    std::string found;
    for (const char* c = text; *c; ++c) {
      if (*c != '%' || !c[1]) continue;
      found += c[1];
      ++c;
    }
    EXPECT_EQ(found, conversions) << key << ": " << text;
  }
}

}  // namespace
