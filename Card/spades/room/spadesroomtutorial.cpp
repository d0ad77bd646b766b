// The Spades room's tutorial hooks: the lesson (its table and topics, the
// tutor at North beside West and East of their own), and the table display
// for what each step shows.
#include "Card/cardlesson.h"
#include "Card/spades/room/spadesdisplay.h"
#include "Card/spades/room/spadesroom.h"
#include "Card/spades/room/spadesroominterface.h"
#include "Card/spades/spadestutorial.h"

namespace {

constexpr const char* kTopicKeys[] = {"SID_TUTORIAL_INTRODUCTION", "SID_TUTORIAL_TRICKS_AND_TRUMPS",
                                      "SID_TUTORIAL_BIDDING", "SID_TUTORIAL_PLAYING", "SID_TUTORIAL_SCORING"};
constexpr CardLessonSeat kSeats[] = {{1, SPADES_TUTORIAL_WEST}, {2, SPADES_TUTORIAL_TUTOR}, {3, SPADES_TUTORIAL_EAST}};
// The panel's topics are loaded by the game itself (SpadesGame::Init).
constexpr CardLesson kLesson = MakeCardLesson(GetSpadesTutorialTable, kTopicKeys, 2, kSeats, 0, nullptr, nullptr);

}  // namespace

bool SpadesRoomInterface::HasOwnGettingStarted() { return HasCardLesson(&kLesson); }

const CardLesson* SpadesRoom::GetLesson() { return &kLesson; }

void SpadesRoom::EndTutorial() {
  CardRoom::EndTutorial();
  if (m_pDisplay) m_pDisplay->ClearTutorialMark();
}

void SpadesRoom::ShowTutorialHighlight(int lesson, int step) {
  if (!m_pDisplay) return;
  m_pDisplay->SetUpTutorialStep(lesson, step);
  m_pDisplay->Refresh();
}

void SpadesRoom::HideTutorialHighlight(int lesson, int step) {
  if (m_pDisplay) m_pDisplay->RunTutorialAction(lesson, step);
}

void SpadesRoom::GetTutorialObject(int lesson, int step) {
  if (m_pDisplay) m_pDisplay->SetTutorialWaitStep(lesson, step);
}

void SpadesRoom::GetTutorialPointers(int lesson, int step, int nextStep, int32_t* out) {
  if (m_pDisplay) m_pDisplay->GetTutorialPointers(lesson, step, nextStep, out);
}
