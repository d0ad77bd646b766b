#include "Card/solitaire/room/soltutorial.h"

#include <array>
#include <cstdio>

#include "Card/cardtutorial.h"
#include "Card/solitaire/solsettings.h"
#include "Card/solitaire/solvariants.h"

namespace sol {

namespace {

constexpr int kTopicWidth = 600;

std::array<CardTutorialRecord, SOL_NUM_VARIANTS> MakeRecords() {
  static constexpr const char* kCaptions[4] = {"SID_TUTORIAL_SUMMARY", "SID_TUTORIAL_HOWTOPLAY", "SID_TUTORIAL_RULES",
                                               "SID_TUTORIAL_OPTIONS"};
  static constexpr const char* kTopics[4] = {"SUMMARY", "HOWTOPLAY", "RULES", "OPTIONS"};
  std::array<CardTutorialRecord, SOL_NUM_VARIANTS> records{};
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id) {
    CardTutorialRecord& record = records[static_cast<size_t>(id)];
    record.id = id;
    record.flag = 0;
    std::snprintf(record.titleKey, sizeof record.titleKey, "%s",
                  id == 14 ? "SID_SOLITAIRE_EUCHRESOLITAIRE" : VariantNameKey(id));
    for (int t = 0; t < 4; ++t) {
      CardTutorialTopic& topic = record.topics[t];
      std::snprintf(topic.captionKey, sizeof topic.captionKey, "%s", kCaptions[t]);
      std::snprintf(topic.textKey, sizeof topic.textKey, "SID_%s_TUTORIAL_%s", TutorialStem(id), kTopics[t]);
      topic.width = kTopicWidth;
      topic.height = -1;
    }
  }
  return records;
}

}  // namespace

const CardTutorialRecord& GetSolitaireTutorialRecord(int id) {
  static const std::array<CardTutorialRecord, SOL_NUM_VARIANTS> records = MakeRecords();
  return records[static_cast<size_t>(id >= 0 && id < SOL_NUM_VARIANTS ? id : 0)];
}

}  // namespace sol
