#include "Card/cardlesson.h"

#include <cstdio>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"

namespace {

constexpr int PANEL_TOPICS = 4;
constexpr int PANEL_TOPIC_WIDTH = 600;
constexpr int PANEL_FIT_HEIGHT = -1;

// The panel's topic captions and the ends of their texts' keys.
constexpr const char* kPanelTopics[PANEL_TOPICS][2] = {
    {"SID_TUTORIAL_SUMMARY", "_TUTORIAL_SUMMARY"},
    {"SID_TUTORIAL_HOWTOPLAY", "_TUTORIAL_HOWTOPLAY"},
    {"SID_TUTORIAL_RULES", "_TUTORIAL_RULES"},
    {"SID_TUTORIAL_OPTIONS", "_TUTORIAL_OPTIONS"},
};

bool IsLessonCharacter(const CardLesson& lesson, int32_t character) {
  for (int i = 0; i < lesson.seatCount; ++i)
    if (lesson.seats[i].character == character) return true;
  return false;
}

int32_t Wearing(Shell& shell, int seat) {
  Player* player = shell.GetPlayer(seat);
  return player ? player->GetCharacterNumber() : -1;
}

}  // namespace

bool HasCardLesson(const CardLesson* lesson) {
  const int32_t* table = lesson && lesson->table ? lesson->table() : nullptr;
  return table && table[0] != 0;
}

CardTutorialRecord MakeCardLessonPanelRecord(const CardLesson& lesson) {
  CardTutorialRecord record{};
  record.id = lesson.panelId;
  record.flag = 0;
  std::snprintf(record.titleKey, sizeof record.titleKey, "%s", lesson.panelTitleKey ? lesson.panelTitleKey : "");
  const char* stem = lesson.panelTextStem ? lesson.panelTextStem : "";
  for (int i = 0; i < PANEL_TOPICS; ++i) {
    CardTutorialTopic& topic = record.topics[i];
    std::snprintf(topic.captionKey, sizeof topic.captionKey, "%s", kPanelTopics[i][0]);
    std::snprintf(topic.textKey, sizeof topic.textKey, "%s%s", stem, kPanelTopics[i][1]);
    topic.width = PANEL_TOPIC_WIDTH;
    topic.height = PANEL_FIT_HEIGHT;
  }
  return record;
}

void LoadCardLessonPanel(const CardLesson& lesson) {
  if (!cardTutorialDialog || !lesson.panelTitleKey) return;
  const CardTutorialRecord record = MakeCardLessonPanelRecord(lesson);
  cardTutorialDialog->LoadTopics(PANEL_TOPICS, &record);
}

void SeatCardLessonCharacters(Room& room, const CardLesson& lesson) {
  Shell* shell = GetShell();
  if (!shell) return;
  for (int i = 0; i < lesson.seatCount; ++i) {
    const CardLessonSeat& s = lesson.seats[i];
    const int32_t wearing = Wearing(*shell, s.seat);
    if (!IsLessonCharacter(lesson, wearing) || wearing == s.character) continue;
    for (int c = 0; c < shell->GetNumCharacters(); ++c) {
      const int32_t spare = shell->GetCharacterId(c);
      if (IsLessonCharacter(lesson, spare) || shell->IsCharacterSeated(spare)) continue;
      room.ChangeSeatCharacterAt(s.seat, spare);
      break;
    }
  }
  for (int i = 0; i < lesson.seatCount; ++i) {
    const CardLessonSeat& s = lesson.seats[i];
    if (Wearing(*shell, s.seat) != s.character) room.ChangeSeatCharacterAt(s.seat, s.character);
  }
}

Character* GetCardLessonTutor(const CardLesson& lesson) {
  Shell* shell = GetShell();
  return shell ? shell->GetCharacter(lesson.tutorSeat) : nullptr;
}

const char* GetCardLessonTopicName(const CardLesson& lesson, int topic) {
  if (topic < 1 || topic > lesson.topicCount) {
    Assert("false", "cardlesson", __LINE__);
    return nullptr;
  }
  return GetString(lesson.topicKeys[topic - 1]);
}
