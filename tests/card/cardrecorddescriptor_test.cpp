// The descriptor of a game whose block is one settings record: a reset
// returns the options to a fresh record's and keeps the statistics, clearing
// the statistics keeps the options, a short block is never written, and
// without a signed-in user the reward amount is the defaults' and storing
// the options changes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "Card/cardrecorddescriptor.h"
#include "kivlib/platform/recordstream.h"

namespace {

struct SampleSettings {
  int32_t option = 7;
  int32_t played = 0;
  void Sync(RecordStream& stream) {
    stream.Sync(option);
    stream.Sync(played);
  }
};

class SampleDescriptor : public CardRecordDescriptor<SampleSettings> {
 public:
  explicit SampleDescriptor(int blockSize = 8)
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

GameSettingsBlock* AsBlock(uint8_t* bytes) { return reinterpret_cast<GameSettingsBlock*>(bytes); }

TEST(CardRecordDescriptor, ResetsTouchOnlyTheirOwnFieldsOfASoundBlock) {
  SampleDescriptor descriptor;
  uint8_t block[8] = {3, 0, 0, 0, 5, 0, 0, 0};
  descriptor.SetDefaultOptions(AsBlock(block));
  EXPECT_EQ(block[0], 7);
  EXPECT_EQ(block[4], 5);
  block[0] = 2;
  descriptor.ResetStatistics(AsBlock(block));
  EXPECT_EQ(block[0], 2);
  EXPECT_EQ(block[4], 0);
  // A block shorter than the record, or none, is left alone.
  uint8_t shortBlock[8] = {3, 0, 0, 0, 5, 0, 0, 0};
  SampleDescriptor shortGame(4);
  shortGame.SetDefaultOptions(AsBlock(shortBlock));
  shortGame.ResetStatistics(AsBlock(shortBlock));
  EXPECT_EQ(shortBlock[0], 3);
  EXPECT_EQ(shortBlock[4], 5);
  descriptor.SetDefaultOptions(nullptr);
  descriptor.ResetStatistics(nullptr);
}

TEST(CardRecordDescriptor, WithoutAUserTheDefaultsAnswerAndNothingIsStored) {
  SampleDescriptor descriptor;
  EXPECT_EQ(descriptor.GetRewardValue(4), 704);
  uint8_t page[8] = {3, 0, 0, 0, 5, 0, 0, 0};
  descriptor.StoreOptions(AsBlock(page));
  EXPECT_EQ(page[0], 3);
  descriptor.FillStatistics(nullptr, 0);
  EXPECT_TRUE(descriptor.shownOptions.empty());
}

}  // namespace
