// The Hearts room's tutorial hooks: the lesson (its table and topics, the
// tutor at North), and the table display for what each step shows.
#include "Card/cardlesson.h"
#include "Card/hearts/heartstutorial.h"
#include "Card/hearts/room/heartsdisplay.h"
#include "Card/hearts/room/heartsroom.h"
#include "Card/hearts/room/heartsroominterface.h"

namespace {

constexpr const char* kTopicKeys[] = {"SID_TUTORIAL_OVERVIEW", "SID_TUTORIAL_TRICK_TAKING", "SID_TUTORIAL_PASSING",
                                      "SID_TUTORIAL_PLAYING", "SID_TUTORIAL_SCORING"};
// Each entry pairs a seat with the character in it. Seat 2 is North, the tutor's place; seat 0 has
// no entry.
constexpr CardLessonSeat kSeats[] = {
    {1, HEARTS_TUTORIAL_WEST}, {2, HEARTS_TUTORIAL_TUTOR}, {3, HEARTS_TUTORIAL_EAST}};
constexpr CardLesson kLesson =
    MakeCardLesson(GetHeartsTutorialTable, kTopicKeys, 2, kSeats, 0, "SID_HEARTS_HEARTS", "SID_HEARTS");

}  // namespace

// Asks about the same lesson that GetLesson returns, so the getting-started page and the room
// cannot disagree.
bool HeartsRoomInterface::HasOwnGettingStarted() { return HasCardLesson(&kLesson); }

const CardLesson* HeartsRoom::GetLesson() { return &kLesson; }

// The step is set up before the refresh, so that the redraw already shows it. Without a table
// display the call does nothing, as in the other hooks below.
void HeartsRoom::ShowTutorialHighlight(int topic, int step) {
  if (!heartsDisplay) return;
  heartsDisplay->SetUpTutorialStep(topic, step);
  heartsDisplay->Refresh();
}

void HeartsRoom::HideTutorialHighlight(int topic, int step) {
  if (heartsDisplay) heartsDisplay->RunTutorialAction(topic, step);
}

void HeartsRoom::GetTutorialObject(int topic, int step) {
  if (heartsDisplay) heartsDisplay->SetTutorialInput(topic, step);
}

void HeartsRoom::GetTutorialPointers(int topic, int step, int nextStep, int32_t* out) {
  if (heartsDisplay) heartsDisplay->GetTutorialPointers(topic, step, nextStep, out);
}

// The shared room ends its part first and the display follows. The shared part runs even when
// there is no display.
void HeartsRoom::EndTutorial() {
  CardRoom::EndTutorial();
  if (heartsDisplay) heartsDisplay->EndTutorial();
}
