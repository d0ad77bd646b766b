// The descriptor base every card game's descriptor derives from: the menu
// commands enter only the game's own entries (a game without a lesson takes
// no Tutorials command), the trick games' menu, the cleared statistics page,
// the family-mode number and table of a game that takes part, the
// settings-record helpers that leave a missing or short block alone, and
// the descriptor that reads, changes and writes a game's one settings record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/carddescriptor.h"
#include "Card/cardrecorddescriptor.h"
#include "kivlib/platform/recordstream.h"
#include "shell/roommenus.h"

namespace {

class SampleDescriptor : public CardDescriptor {
 public:
  explicit SampleDescriptor(const CardGameFacts& facts) : CardDescriptor(facts) {}
  kivRoom* CreateRoom() override { return nullptr; }
  void SetDefaultOptions(GameSettingsBlock*) override {}
  void StoreOptions(GameSettingsBlock*) override {}
  void ResetStatistics(GameSettingsBlock*) override {}
  void FillStatistics(StatisticsDialog*, int) override {}
};

constexpr int32_t GAME_ID = 3199000;
constexpr int32_t TUTORIAL_ID = 3199001;
constexpr int32_t MENU_ID = 3199002;

TEST(CardDescriptor, MenuCommandsEnterOnlyTheGamesOwnEntries) {
  SampleDescriptor plain({.gameNumber = 9, .gameId = GAME_ID, .nameSid = "SID_SAMPLE"});
  SampleDescriptor taught(
      {.gameNumber = 9, .gameId = GAME_ID, .nameSid = "SID_SAMPLE", .tutorialId = TUTORIAL_ID, .tutorialSid = "SID_T"});
  struct Case {
    SampleDescriptor* descriptor;
    int command, menu;
    bool handled;
  };
  const Case cases[] = {
      {&plain, GAME_ID, MENU_GAMES, true},        {&plain, GAME_ID, MENU_GAMES_IN_GAME, true},
      {&plain, GAME_ID, MENU_TUTORIALS, false},   {&plain, GAME_ID + 5, MENU_GAMES, false},
      // A game without a lesson has tutorial id 0: a 0 command is not its.
      {&plain, 0, MENU_TUTORIALS, false},         {&taught, TUTORIAL_ID, MENU_TUTORIALS, true},
      {&taught, TUTORIAL_ID, MENU_GAMES, false},  {&taught, 0, MENU_TUTORIALS, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.descriptor->HandleMenuCommand(c.command, c.menu), c.handled) << c.command << " " << c.menu;
  EXPECT_EQ(plain.GetTutorialsMenuItem(), nullptr);
  ASSERT_NE(taught.GetTutorialsMenuItem(), nullptr);
  EXPECT_EQ(taught.GetTutorialsMenuItem()[0].commandId, TUTORIAL_ID);
  EXPECT_EQ(taught.GetTutorialsMenuItem()[1].commandId, MENU_END);
  EXPECT_EQ(std::string(plain.GetGamesMenuItem()[0].label), "SID_SAMPLE");
  EXPECT_EQ(plain.GetGamesMenuItem()[1].commandId, MENU_END);
}

TEST(CardDescriptor, OnlyATrickGameShowsTheReviewMenuOnItsButton) {
  SampleDescriptor plain({.gameId = GAME_ID});
  SampleDescriptor trick({.gameId = GAME_ID, .menuBarId = MENU_ID, .trickReviewMenu = true});
  EXPECT_EQ(plain.GetMenuBarItem(0), nullptr);
  EXPECT_EQ(plain.GetMenuDefinitions()[0].menuId, MENU_END);
  EXPECT_EQ(trick.GetMenuBarItem(MENU_ID + 1), nullptr);
  ASSERT_NE(trick.GetMenuBarItem(MENU_ID), nullptr);
  EXPECT_EQ(trick.GetMenuBarItem(MENU_ID)->menuId, MENU_ID);
  const MenuDefinition* menus = trick.GetMenuDefinitions();
  EXPECT_EQ(menus[0].menuId, MENU_ID);
  const int32_t items[] = {100054, MENU_SEPARATOR, 100056, MENU_END};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(menus[0].items[i], items[i]) << i;
  EXPECT_EQ(menus[1].menuId, MENU_END);
}

struct SampleSettings {
  int32_t option = 7;
  int32_t played = 0;
  void Sync(RecordStream& stream) {
    stream.Sync(option);
    stream.Sync(played);
  }
};

TEST(CardDescriptor, OnlyAFamilyModeGameGivesItsNumberAndTable) {
  SampleDescriptor plain({.gameId = GAME_ID});
  SampleDescriptor family({.gameId = GAME_ID, .kidsNumber = 150, .kidsFirstRow = 300, .kidsRows = 3});
  EXPECT_EQ(plain.GetKidsNumber(0, 0), 0);
  EXPECT_FALSE(plain.HasKidsFlagF());
  EXPECT_EQ(plain.GetKidsTableRow(0), 0);
  EXPECT_EQ(family.GetKidsNumber(0, 0), 150);
  EXPECT_TRUE(family.HasKidsFlagF());
  struct Case {
    int row;
    int32_t first;
  };
  const Case cases[] = {{0, 300}, {2, 302}, {3, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(family.GetKidsTableRow(c.row), c.first) << c.row;
}

TEST(CardDescriptor, SettingsRecordsChangeOnlyWhereBothBlocksRead) {
  uint8_t from[8] = {};
  uint8_t to[8] = {};
  from[0] = 3;
  to[4] = 9;
  const auto copyOption = [](const SampleSettings& source, SampleSettings& target) { target.option = source.option; };
  CopySettingsRecord<SampleSettings>(AsGameSettingsBlock(from), AsGameSettingsBlock(to), 8, copyOption);
  EXPECT_EQ(to[0], 3);
  EXPECT_EQ(to[4], 9);
  // A block shorter than the record, or none, changes nothing.
  CopySettingsRecord<SampleSettings>(AsGameSettingsBlock(from), AsGameSettingsBlock(to), 4,
                                     [](const SampleSettings&, SampleSettings& target) { target.option = 1; });
  CopySettingsRecord<SampleSettings>(nullptr, AsGameSettingsBlock(to), 8, copyOption);
  EXPECT_EQ(to[0], 3);
  const auto reset = [](SampleSettings& settings) { settings.played = 0; };
  ChangeSettingsRecord<SampleSettings>(AsGameSettingsBlock(to), 4, reset);
  EXPECT_EQ(to[4], 9);
  ChangeSettingsRecord<SampleSettings>(AsGameSettingsBlock(to), 8, reset);
  EXPECT_EQ(to[4], 0);
  EXPECT_EQ(to[0], 3);
  ChangeSettingsRecord<SampleSettings>(nullptr, 8, reset);
}

// A descriptor over one settings record: a reset returns the options to a
// fresh record's and keeps the statistics, clearing the statistics keeps the
// options, a short block is never written, and without a signed-in user the
// reward amount is the defaults' and storing the options changes nothing.
class SampleRecordDescriptor : public CardRecordDescriptor<SampleSettings> {
 public:
  explicit SampleRecordDescriptor(int blockSize = 8)
      : CardRecordDescriptor({.gameNumber = 9, .gameId = 3199000, .settingsSize = blockSize}) {}
  kivRoom* CreateRoom() override { return nullptr; }

  std::vector<int> shownOptions;

 protected:
  void CopyOptions(const SampleSettings& from, SampleSettings& to) const override { to.option = from.option; }
  void ClearStatistics(SampleSettings& settings) const override { settings.played = 0; }
  void ShowStatistics(StatisticsDialog&, const SampleSettings& settings) override {
    shownOptions.push_back(settings.option);
  }
  int32_t RewardValue(const SampleSettings& settings, int triggerId) const override {
    return settings.option * 100 + triggerId;
  }
};

TEST(CardRecordDescriptor, ResetsTouchOnlyTheirOwnFieldsOfASoundBlock) {
  SampleRecordDescriptor descriptor;
  uint8_t block[8] = {3, 0, 0, 0, 5, 0, 0, 0};
  descriptor.SetDefaultOptions(AsGameSettingsBlock(block));
  EXPECT_EQ(block[0], 7);
  EXPECT_EQ(block[4], 5);
  block[0] = 2;
  descriptor.ResetStatistics(AsGameSettingsBlock(block));
  EXPECT_EQ(block[0], 2);
  EXPECT_EQ(block[4], 0);
  // A block shorter than the record, or none, is left alone.
  uint8_t shortBlock[8] = {3, 0, 0, 0, 5, 0, 0, 0};
  SampleRecordDescriptor shortGame(4);
  shortGame.SetDefaultOptions(AsGameSettingsBlock(shortBlock));
  shortGame.ResetStatistics(AsGameSettingsBlock(shortBlock));
  EXPECT_EQ(shortBlock[0], 3);
  EXPECT_EQ(shortBlock[4], 5);
  descriptor.SetDefaultOptions(nullptr);
  descriptor.ResetStatistics(nullptr);
}

TEST(CardRecordDescriptor, WithoutAUserTheDefaultsAnswerAndNothingIsStored) {
  SampleRecordDescriptor descriptor;
  EXPECT_EQ(descriptor.GetRewardValue(4), 704);
  uint8_t page[8] = {3, 0, 0, 0, 5, 0, 0, 0};
  descriptor.StoreOptions(AsGameSettingsBlock(page));
  EXPECT_EQ(page[0], 3);
  descriptor.FillStatistics(nullptr, 0);
  EXPECT_TRUE(descriptor.shownOptions.empty());
}

}  // namespace
