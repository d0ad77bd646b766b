// Scaffolding for the widget and animation tests: a shell that records the
// button hook and the sounds asked for, a room that records what its planes
// report, and a script that records when it was cued.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kivlib/kivscript.h"
#include "scenetesting.h"

namespace widgettest {

using namespace scenetest;

class RecordingShell : public StubShell {
 public:
  void ButtonPressed(kivButton*, int flag) override { pressedFlags.push_back(flag); }
  int PlayOggSound(int number, kivScript* script, bool compressed, int priority, bool playOnce, float volume,
                   float pan, Resource** resource) override {
    sounds.push_back(number);
    return StubShell::PlayOggSound(number, script, compressed, priority, playOnce, volume, pan, resource);
  }
  std::vector<int> pressedFlags;
  std::vector<int> sounds;
};

// Records "click:id", "right:id" and "changed:id", and the game tick of each
// click; its modal doit runs what the test gives it.
class WidgetRoom : public kivRoom {
 public:
  WidgetRoom(std::vector<std::string>* log, std::vector<int>* clickTicks)
      : m_pLog(log), m_pClickTicks(clickTicks) {}
  void ButtonClicked(int id) override {
    m_pLog->push_back("click:" + std::to_string(id));
    m_pClickTicks->push_back(KIVshell->GetGameTicks());
  }
  void ButtonRightClicked(int id) override { m_pLog->push_back("right:" + std::to_string(id)); }
  void CheckBoxChanged(int id) override { m_pLog->push_back("changed:" + std::to_string(id)); }
  void ModalDoit() override {
    if (modalDoit) modalDoit();
  }
  std::function<void()> modalDoit;

 private:
  std::vector<std::string>* m_pLog;
  std::vector<int>* m_pClickTicks;
};

// Records the game tick at which each state was entered.
class CueScript : public kivScript {
 public:
  explicit CueScript(kivScript* caller = nullptr) : kivScript(caller) {}
  void DoState() override {
    cues.emplace_back(GetState(), KIVshell->GetGameTicks());
    SetNextState(GetState() + 1);
  }
  std::vector<std::pair<int, int>> cues;  // (state, tick)
};

class WidgetTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The same engine with a shell that records the hook and the sounds.
    delete m_poShell;
    m_poShell = m_poRecorder = new RecordingShell;
    m_poShell->Init();
    m_poShell->factory = [this](int) { return m_poRoom = new WidgetRoom(&log, &clickTicks); };
    Enter(1);
    Main()->SetBackgroundColor(0, 0, 0);
  }

  // An event for the main plane, handed to the shell as the window does.
  void Send(int type, int x, int y, int modifiers = 0) {
    kivEvent event = MakeEvent(type, x, y, Main(), modifiers);
    m_poShell->HandleEvent(event);
  }
  void Press(int x, int y) { Send(EVT_MOUSE_DOWN, x, y, MOD_LEFT_BUTTON); }
  void Release(int x, int y) { Send(EVT_MOUSE_UP, x, y, MOD_LEFT_BUTTON); }
  void Move(int x, int y) { Send(EVT_MOUSE_MOVE, x, y); }
  void Key(char key) {
    kivEvent event = MakeEvent(EVT_KEY_PRESS, 0, 0, Main());
    event.m_cKey = key;
    m_poShell->HandleEvent(event);
  }
  int Clicks() const { return static_cast<int>(clickTicks.size()); }

  RecordingShell* m_poRecorder = nullptr;
  WidgetRoom* m_poRoom = nullptr;
  std::vector<std::string> log;
  std::vector<int> clickTicks;
};

}  // namespace widgettest
