// What every card game's lesson shares on the room side. A game describes
// its lesson once, in a CardLesson: the step table the shell's tutorial
// walks, the names of its topics on the strip, the seat whose character
// teaches and the characters the lesson seats, and its four topics in the
// tutorial panel. The card room answers the tutorial questions from it (has
// a tutorial, who teaches, the table, the topics' names), and the game's
// descriptor answers the getting-started page's "has a tutorial" from the
// same lesson, so the Tutorial button shows for every game with one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Card/cardtutorial.h"

class Character;
class Room;

// A computer seat of the lesson and the character (its number) who sits
// there while the lesson runs.
struct CardLessonSeat {
  int seat;
  int32_t character;
};

struct CardLesson {
  // The step table: rows of {topic, step, action, argument, 0}, ended by a
  // row whose topic is 0.
  const int32_t* (*table)();
  // The keys of the topics' names on the strip, topic 1 first.
  const char* const* topicKeys;
  int topicCount;
  // The seat whose character teaches.
  int tutorSeat;
  // The characters the lesson seats, the tutor's among them.
  const CardLessonSeat* seats;
  int seatCount;
  // The tutorial panel: its record's id, the game's name and the stem of
  // the four topics' texts ("SID_GIN" gives "SID_GIN_TUTORIAL_SUMMARY" …);
  // no name: the game loads no topics into the panel.
  int32_t panelId;
  const char* panelTitleKey;
  const char* panelTextStem;
};

// A lesson from its table, its topics' name keys, the teaching seat, the
// seated characters and its panel (no title: none).
template <size_t TOPICS, size_t SEATS>
constexpr CardLesson MakeCardLesson(const int32_t* (*table)(), const char* const (&topicKeys)[TOPICS], int tutorSeat,
                                    const CardLessonSeat (&seats)[SEATS], int32_t panelId,
                                    const char* panelTitleKey, const char* panelTextStem) {
  return {table, topicKeys, static_cast<int>(TOPICS), tutorSeat, seats, static_cast<int>(SEATS),
          panelId, panelTitleKey, panelTextStem};
}

// Whether the game has a lesson to run: a step table with a row in it.
bool HasCardLesson(const CardLesson* lesson);

// Loads the lesson's four topics (MakeCardTutorialRecord) into the
// program's panel when it exists and the lesson has a panel.
void LoadCardLessonPanel(const CardLesson& lesson);

// Seats the lesson's characters. A lesson character sitting at another of
// the lesson's seats first makes way for a character nobody wears, so no
// seat change stops at the already-in-the-game message; a seat that already
// holds its character is left as it is.
void SeatCardLessonCharacters(Room& room, const CardLesson& lesson);

// The opponents the lesson's seats hold now: each of those seats that holds
// a computer player, with its character. Taken before the lesson seats its
// own characters, it is what RestoreCardLessonSeats puts back.
std::vector<CardLessonSeat> GetCardLessonSeatsNow(const CardLesson& lesson);

// Puts the remembered opponents back in their seats, with the same making
// way as SeatCardLessonCharacters. Only the seats change: no profile is
// written.
void RestoreCardLessonSeats(Room& room, const std::vector<CardLessonSeat>& seats);

// The teaching seat's figure, or null.
Character* GetCardLessonTutor(const CardLesson& lesson);

// The name of the topic (from 1) as the strip shows it; null, after an
// assertion, for a number the lesson does not have.
const char* GetCardLessonTopicName(const CardLesson& lesson, int topic);
