// The Bridge room's tutorial hooks: the lesson's table and topics, the
// presenter at North, the shared tutorial panel's topics, and the table
// display for what each step shows.
#include <cstdio>

#include "Card/bridge/bridgestate.h"
#include "Card/bridge/bridgetutorial.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "Card/bridge/room/bridgeroom.h"
#include "Card/cardtutorial.h"
#include "kivlib/platform/services.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

const CardTutorialRecord& TutorialRecord() {
  static const CardTutorialRecord record = [] {
    CardTutorialRecord r{};
    r.id = 0;
    r.flag = 0;
    std::snprintf(r.titleKey, sizeof r.titleKey, "%s", "SID_BRIDGE_BRIDGE");
    static const char* const kTopics[4][2] = {
        {"SID_TUTORIAL_SUMMARY", "SID_BRIDGE_TUTORIAL_SUMMARY"},
        {"SID_TUTORIAL_HOWTOPLAY", "SID_BRIDGE_TUTORIAL_HOWTOPLAY"},
        {"SID_TUTORIAL_RULES", "SID_BRIDGE_TUTORIAL_RULES"},
        {"SID_TUTORIAL_OPTIONS", "SID_BRIDGE_TUTORIAL_OPTIONS"},
    };
    for (int i = 0; i < 4; ++i) {
      std::snprintf(r.topics[i].captionKey, sizeof r.topics[i].captionKey, "%s", kTopics[i][0]);
      std::snprintf(r.topics[i].textKey, sizeof r.topics[i].textKey, "%s", kTopics[i][1]);
      r.topics[i].width = 600;
      r.topics[i].height = -1;
    }
    return r;
  }();
  return record;
}

}  // namespace

void RegisterBridgeTutorialPanel() {
  if (cardTutorialDialog) cardTutorialDialog->LoadTopics(4, &TutorialRecord());
}

bool BridgeRoom::StartTutorial() {
  if (!Room::StartTutorial()) return false;
  if (bridgeDisplay) bridgeDisplay->ArrangeForTutorial();
  return true;
}

void BridgeRoom::EndTutorial() {
  Room::EndTutorial();
  if (bridgeDisplay) bridgeDisplay->RestoreAfterTutorial();
}

Character* BridgeRoom::GetTutorialCharacter() {
  Shell* shell = GetShell();
  return shell ? shell->GetCharacter(NORTH) : nullptr;
}

const int32_t* BridgeRoom::GetTutorialTable() { return GetBridgeTutorialTable(); }

void BridgeRoom::ShowTutorialHighlight(int topic, int step) {
  if (!bridgeDisplay) return;
  bridgeDisplay->SetUpTutorialStep(topic, step);
  bridgeDisplay->Refresh();
}

void BridgeRoom::HideTutorialHighlight(int topic, int step) {
  if (bridgeDisplay) bridgeDisplay->DoTutorialStep(topic, step);
}

void BridgeRoom::GetTutorialObject(int, int step) {
  if (bridgeDisplay) bridgeDisplay->SetTutorialStep(step);
}

void BridgeRoom::GetTutorialPointers(int topic, int step, int nextStep, int32_t* out) {
  if (bridgeDisplay) bridgeDisplay->GetTutorialPointers(topic, step, nextStep, out);
}

const char* BridgeRoom::GetTutorialTopicName(int topic) {
  const char* key = GetBridgeTutorialTopicKey(topic);
  return key ? GetString(key) : nullptr;
}
