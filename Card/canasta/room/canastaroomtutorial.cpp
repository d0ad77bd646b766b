// The Canasta room's tutorial hooks: the lesson (its table and topics, the
// tutor at North, the tutorial panel's topics), and the table display for
// what each step shows.
#include "Card/canasta/canastatutorial.h"
#include "Card/canasta/room/canastadisplay.h"
#include "Card/canasta/room/canastaroom.h"
#include "Card/canasta/room/canastaroominterface.h"
#include "Card/cardlesson.h"

namespace {

constexpr const char* kTopicKeys[] = {"SID_TUTORIAL_INTRODUCTION", "SID_TUTORIAL_PLAYING", "SID_TUTORIAL_SCORING"};
constexpr CardLessonSeat kSeats[] = {
    {1, CANASTA_TUTORIAL_WEST}, {2, CANASTA_TUTORIAL_TUTOR}, {3, CANASTA_TUTORIAL_EAST}};
constexpr CardLesson kLesson = MakeCardLesson(GetCanastaTutorialTable, kTopicKeys, 2, kSeats, CANASTA_GAME_ID,
                                              "SID_CANASTA_CANASTA", "SID_CANASTA");

}  // namespace

bool CanastaRoomInterface::HasOwnGettingStarted() { return HasCardLesson(&kLesson); }

const CardLesson* CanastaRoom::GetLesson() { return &kLesson; }

void CanastaRoom::ShowTutorialHighlight(int topic, int step) {
  if (!canastaDisplay) return;
  canastaDisplay->SetUpTutorialStep(topic, step);
  canastaDisplay->Refresh();
}

void CanastaRoom::HideTutorialHighlight(int topic, int step) {
  if (canastaDisplay) canastaDisplay->PlayTutorialStep(topic, step);
}

void CanastaRoom::GetTutorialObject(int topic, int step) {
  if (canastaDisplay) canastaDisplay->SetTutorialStep(topic, step);
}

void CanastaRoom::GetTutorialPointers(int topic, int step, int nextStep, int32_t* out) {
  if (canastaDisplay) canastaDisplay->GetTutorialPointers(topic, step, nextStep, out);
}
