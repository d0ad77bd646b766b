#include "Card/cardlesson.h"

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"

namespace {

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

void LoadCardLessonPanel(const CardLesson& lesson) {
  if (!cardTutorialDialog || !lesson.panelTitleKey) return;
  const CardTutorialRecord record = MakeCardTutorialRecord(lesson.panelId, lesson.panelTitleKey, lesson.panelTextStem);
  cardTutorialDialog->LoadTopics(4, &record);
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
