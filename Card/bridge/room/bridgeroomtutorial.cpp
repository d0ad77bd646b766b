// The Bridge room's tutorial hooks: the lesson (its table and topics, the
// presenter at North, the shared tutorial panel's topics), and the table
// display for what each step shows.
#include "Card/bridge/bridgestate.h"
#include "Card/bridge/bridgetutorial.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "Card/bridge/room/bridgeroom.h"
#include "Card/bridge/room/bridgeroominterface.h"
#include "Card/cardlesson.h"

namespace {

constexpr const char* kTopicKeys[] = {"SID_TUTORIAL_INTRODUCTION", "SID_TUTORIAL_TRICKS_AND_TRUMPS",
                                      "SID_TUTORIAL_BIDDING", "SID_TUTORIAL_PLAYING", "SID_TUTORIAL_SCORING"};
// South has no entry, so the lesson gives ids to the three other seats alone.
constexpr CardLessonSeat kSeats[] = {
    {WEST, BRIDGE_TUTORIAL_WEST}, {NORTH, BRIDGE_TUTORIAL_TUTOR}, {EAST, BRIDGE_TUTORIAL_EAST}};

constexpr CardLesson kLesson =
    MakeCardLesson(GetBridgeTutorialTable, kTopicKeys, NORTH, kSeats, 0, "SID_BRIDGE_BRIDGE", "SID_BRIDGE");

}  // namespace

bool BridgeRoomInterface::HasOwnGettingStarted() { return HasCardLesson(&kLesson); }

const CardLesson* BridgeRoom::GetLesson() { return &kLesson; }

bool BridgeRoom::StartTutorial() {
  // A refused start returns before the display is touched, so the table keeps its usual layout.
  if (!Room::StartTutorial()) return false;
  if (bridgeDisplay) bridgeDisplay->ArrangeForTutorial();
  return true;
}

void BridgeRoom::EndTutorial() {
  // The base class ends the tutorial first; the display then undoes what ArrangeForTutorial set
  // up.
  CardRoom::EndTutorial();
  if (bridgeDisplay) bridgeDisplay->RestoreAfterTutorial();
}

void BridgeRoom::ShowTutorialHighlight(int topic, int step) {
  if (!bridgeDisplay) return;
  // The step's state has to be in place before Refresh, or the redraw would show the table of the
  // step before.
  bridgeDisplay->SetUpTutorialStep(topic, step);
  bridgeDisplay->Refresh();
}

void BridgeRoom::HideTutorialHighlight(int topic, int step) {
  if (bridgeDisplay) bridgeDisplay->DoTutorialStep(topic, step);
}

// The topic is ignored: the display is told the step number alone.
void BridgeRoom::GetTutorialObject(int, int step) {
  if (bridgeDisplay) bridgeDisplay->SetTutorialStep(step);
}

// Without a display nothing is written to out, so the caller must not count on it being filled.
void BridgeRoom::GetTutorialPointers(int topic, int step, int nextStep, int32_t* out) {
  if (bridgeDisplay) bridgeDisplay->GetTutorialPointers(topic, step, nextStep, out);
}
