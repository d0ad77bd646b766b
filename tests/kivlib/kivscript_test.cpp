#include <gtest/gtest.h>

#include <vector>

#include "kivlib/kivprop.h"
#include "kivlib/kivscript.h"
#include "scenetesting.h"

namespace {

using namespace scenetest;

// A script that logs "name:state" at every state it enters.
class LogScript : public kivScript {
 public:
  LogScript(std::vector<std::string>* log, const char* name, kivScript* caller = nullptr)
      : kivScript(caller), m_pLog(log), m_szName(name) {}
  void DoState() override { m_pLog->push_back(m_szName + ":" + std::to_string(GetState())); }

 private:
  std::vector<std::string>* m_pLog;
  std::string m_szName;
};

class Scripts : public SceneTest {
 protected:
  // One doit (one tick later), then the script's step.
  void Step(kivScript& script) {
    FrameAfter(1);
    script.Doit();
  }
  std::vector<std::string> log;
};

TEST_F(Scripts, InitRunsStateZeroAtTheNextStep) {
  LogScript script(&log, "s");
  script.Init(nullptr);
  script.Doit();  // in the same doit: its wake-up is the current tick
  EXPECT_EQ(log, (std::vector<std::string>{"s:0"}));
  Step(script);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Scripts, ShellScriptStartsInTheNextDoit) {
  auto* script = new LogScript(&log, "shell");
  m_poShell->SetScript(script);
  EXPECT_TRUE(log.empty());
  FrameAfter(1);
  EXPECT_EQ(log, (std::vector<std::string>{"shell:0"}));
}

TEST_F(Scripts, CueInWaitsItsTicksAndCancelStopsIt) {
  LogScript script(&log, "s");
  script.CueIn(5, 60);
  for (int i = 0; i < 59; ++i) Step(script);
  EXPECT_TRUE(log.empty());
  Step(script);
  EXPECT_EQ(log, (std::vector<std::string>{"s:5"}));

  script.CueIn(6, 10);
  script.CancelCue();
  for (int i = 0; i < 20; ++i) Step(script);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Scripts, OutsideCueKeepsAnEarlierWakeUp) {
  LogScript script(&log, "s");
  script.CueIn(3, 10);
  script.CueIn(5, -1);
  for (int i = 0; i < 10; ++i) Step(script);
  EXPECT_EQ(log, (std::vector<std::string>{"s:5"}));
  script.Cue();  // the next state is not reset
  EXPECT_EQ(log.back(), "s:5");
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Scripts, ChildRunsInItsParentsPlaceAndCuesItWhenRemoved) {
  LogScript parent(&log, "parent");
  parent.CueIn(1, 5);
  parent.SetChild(new LogScript(&log, "child", &parent));
  Step(parent);
  EXPECT_EQ(log, (std::vector<std::string>{"child:0"}));
  parent.GetChild()->SetNextState(7);
  parent.Cue();  // goes to the child
  EXPECT_EQ(log.back(), "child:7");
  for (int i = 0; i < 10; ++i) Step(parent);  // the parent's wake-up waits
  EXPECT_EQ(log.size(), 2u);

  parent.SetNextState(2);
  parent.SetChild(nullptr);  // the child cues its caller
  EXPECT_EQ(log.size(), 2u);
  Step(parent);
  EXPECT_EQ(log.back(), "parent:2");
}

TEST_F(Scripts, DeletionCuesTheCallerAndUnhooksBothWays) {
  auto* caller = new LogScript(&log, "caller");
  caller->SetNextState(4);
  auto* worker = new LogScript(&log, "worker", caller);
  EXPECT_EQ(caller->GetAwaited(), worker);
  delete worker;
  EXPECT_EQ(caller->GetAwaited(), nullptr);
  caller->Doit();
  EXPECT_EQ(log, (std::vector<std::string>{"caller:4"}));

  // Deleting the caller first leaves the worker without one.
  auto* orphan = new LogScript(&log, "orphan", caller);
  delete caller;
  EXPECT_EQ(orphan->GetCaller(), nullptr);
  delete orphan;

  // A caller waiting for two scripts: deleting the older one keeps the link
  // to the newer, which is unhooked when the caller goes.
  auto* boss = new LogScript(&log, "boss");
  auto* first = new LogScript(&log, "first", boss);
  auto* second = new LogScript(&log, "second", boss);
  delete first;
  EXPECT_EQ(boss->GetAwaited(), second);
  delete boss;
  EXPECT_EQ(second->GetCaller(), nullptr);
  delete second;
}

TEST_F(Scripts, PropStepsItsScriptUnlessFrozenAndReplacingItCuesTheCaller) {
  m_poShell->factory = [](int) { return new CountingRoom; };
  Enter(1);
  auto* prop = static_cast<kivProp*>(Main()->AddView(new kivProp, 1, 0, 0, 0, 5, 0, 255, false));
  LogScript caller(&log, "caller");
  caller.SetNextState(9);
  auto* script = new LogScript(&log, "prop", &caller);
  prop->SetScript(script);
  prop->SetFrozen(true);
  Frames(3);
  EXPECT_TRUE(log.empty());
  prop->SetFrozen(false);
  FrameAfter(1);
  EXPECT_EQ(log, (std::vector<std::string>{"prop:0"}));
  prop->SetScript(new LogScript(&log, "next"));  // the old one goes and cues its caller
  caller.Doit();
  EXPECT_EQ(log.back(), "caller:9");
}

TEST_F(Scripts, NoCueOnceTheShellQuits) {
  LogScript script(&log, "s");
  script.CueIn(2, 1);
  m_poShell->Quit(true);
  Step(script);
  script.Cue();
  EXPECT_TRUE(log.empty());
}

}  // namespace
