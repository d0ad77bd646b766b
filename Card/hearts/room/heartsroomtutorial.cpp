// The Hearts room's tutorial hooks: the lesson's table and topics, the tutor
// at North, and the table display for what each step shows.
#include <iterator>

#include "Card/hearts/heartstutorial.h"
#include "Card/hearts/room/heartsdisplay.h"
#include "Card/hearts/room/heartsroom.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/shell.h"

Character* HeartsRoom::GetTutorialCharacter() {
  Shell* shell = GetShell();
  return shell ? shell->GetCharacter(2) : nullptr;
}

const int32_t* HeartsRoom::GetTutorialTable() { return GetHeartsTutorialTable(); }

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

const char* HeartsRoom::GetTutorialTopicName(int topic) {
  static const char* const kTopics[] = {"SID_TUTORIAL_OVERVIEW", "SID_TUTORIAL_TRICK_TAKING", "SID_TUTORIAL_PASSING",
                                        "SID_TUTORIAL_PLAYING", "SID_TUTORIAL_SCORING"};
  if (topic < 1 || topic > static_cast<int>(std::size(kTopics))) {
    Assert("false", "heartsroom", 325);
    return nullptr;
  }
  return GetString(kTopics[topic - 1]);
}

void HeartsRoom::EndTutorial() {
  Room::EndTutorial();
  if (heartsDisplay) heartsDisplay->EndTutorial();
}
