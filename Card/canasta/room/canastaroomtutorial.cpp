// The Canasta room's tutorial hooks: the lesson's table and topics, the tutor
// at North, and the table display for what each step shows.
#include <iterator>

#include "Card/canasta/canastatutorial.h"
#include "Card/canasta/room/canastadisplay.h"
#include "Card/canasta/room/canastaroom.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/shell.h"

Character* CanastaRoom::GetTutorialCharacter() {
  Shell* shell = GetShell();
  return shell ? shell->GetCharacter(2) : nullptr;
}

const int32_t* CanastaRoom::GetTutorialTable() { return GetCanastaTutorialTable(); }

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

const char* CanastaRoom::GetTutorialTopicName(int topic) {
  static const char* const kTopics[] = {"SID_TUTORIAL_INTRODUCTION", "SID_TUTORIAL_PLAYING", "SID_TUTORIAL_SCORING"};
  if (topic < 1 || topic > static_cast<int>(std::size(kTopics))) {
    Assert("false", "canastaroom", __LINE__);
    return nullptr;
  }
  return GetString(kTopics[topic - 1]);
}
