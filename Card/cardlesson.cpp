/*
 * Moves a lesson's characters into their seats and the former opponents back, and answers
 * questions from the CardLesson record. Seating and restoring run the same two-pass routine over a
 * list of seats. Nothing here keeps the former opponents, so the caller must take that list before
 * seating the lesson.
 */
#include "Card/cardlesson.h"

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"

namespace {

bool IsAmong(const CardLessonSeat* seats, int count, int32_t character) {
  for (int i = 0; i < count; ++i)
    if (seats[i].character == character) return true;
  return false;
}

int32_t Wearing(Shell& shell, int seat) {
  Player* player = shell.GetPlayer(seat);
  return player ? player->GetCharacterNumber() : -1;
}

// Each seat gets its character. One of the characters sitting at another of
// the seats first makes way for a character none of them is and nobody
// wears.
void SeatCharacters(Room& room, const CardLessonSeat* seats, int count) {
  Shell* shell = GetShell();
  if (!shell) return;
  // Two passes let seats trade characters: if seat 1 wants A and seat 2 wants B but they sit the
  // other way round, both first change to spares, and then A and B are free to sit down.
  for (int i = 0; i < count; ++i) {
    const CardLessonSeat& s = seats[i];
    const int32_t wearing = Wearing(*shell, s.seat);
    if (!IsAmong(seats, count, wearing) || wearing == s.character) continue;
    for (int c = 0; c < shell->GetNumCharacters(); ++c) {
      const int32_t spare = shell->GetCharacterId(c);
      // Checked afresh for each seat, so a spare just seated is not picked again. With no spare
      // left the seat stays as it is until the second pass.
      if (IsAmong(seats, count, spare) || shell->IsCharacterSeated(spare)) continue;
      room.ChangeSeatCharacterAt(s.seat, spare);
      break;
    }
  }
  for (int i = 0; i < count; ++i) {
    const CardLessonSeat& s = seats[i];
    if (Wearing(*shell, s.seat) != s.character) room.ChangeSeatCharacterAt(s.seat, s.character);
  }
}

}  // namespace

bool HasCardLesson(const CardLesson* lesson) {
  // A null at any stage, or a table that starts with its end row, means no lesson.
  const int32_t* table = lesson && lesson->table ? lesson->table() : nullptr;
  return table && table[0] != 0;
}

void LoadCardLessonPanel(const CardLesson& lesson) {
  if (lesson.panelTitleKey) LoadCardTutorialTopics(lesson.panelId, lesson.panelTitleKey, lesson.panelTextStem);
}

void SeatCardLessonCharacters(Room& room, const CardLesson& lesson) {
  SeatCharacters(room, lesson.seats, lesson.seatCount);
}

std::vector<CardLessonSeat> GetCardLessonSeatsNow(const CardLesson& lesson) {
  std::vector<CardLessonSeat> now;
  Shell* shell = GetShell();
  if (!shell) return now;
  for (int i = 0; i < lesson.seatCount; ++i) {
    const int seat = lesson.seats[i].seat;
    Player* player = shell->GetPlayer(seat);
    // A person's seat is left out, so a later restore does not touch it.
    if (player && player->IsComputer()) now.push_back({seat, player->GetCharacterNumber()});
  }
  return now;
}

void RestoreCardLessonSeats(Room& room, const std::vector<CardLessonSeat>& seats) {
  SeatCharacters(room, seats.data(), static_cast<int>(seats.size()));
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
  // Topics count from 1, so topic 1 reads topicKeys[0].
  return GetString(lesson.topicKeys[topic - 1]);
}
