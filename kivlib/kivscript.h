// A small state machine stepped once per doit by the room, a prop, the shell
// or a parent script. DoState is the switch over the states; a cue enters the
// next state, either at the script's own wake-up tick or when something made
// for it (a motion, a cycler, a sound, a script) ends.
#pragma once

#include <cstdint>

#include "kivlib/kivobject.h"

class kivScript : public kivObject {
 public:
  // A caller is cued when this script is deleted.
  explicit kivScript(kivScript* caller = nullptr);
  ~kivScript() override;
  kivScript(const kivScript&) = delete;
  kivScript& operator=(const kivScript&) = delete;

  virtual void SetNextState(int state);
  // Names the next state and, with ticks >= 0, wakes up after that many ticks.
  // With ticks < 0 the script waits for an outside cue.
  virtual void CueIn(int state, int ticks);
  virtual void CueInSeconds(int state, int seconds);
  virtual void CancelCue();
  virtual void ChangeState(int state);
  virtual void DoState();
  // Wakes up at the given number of game ticks from now (0: the next step).
  virtual void CueAfter(int ticks);

  // Sets the client and schedules state 0 for the next step.
  void Init(kivObject* client);
  void Doit();
  void Cue();
  void SetState(int state) { m_nState = state; }
  int GetState() const { return m_nState; }
  int GetNextState() const { return m_nNextState; }
  int GetWakeTick() const { return m_nWakeTick; }
  // Replaces (and deletes) the child; a new child runs in this script's place.
  void SetChild(kivScript* child);
  kivScript* GetChild() const { return m_poChild; }
  void CueAfterSeconds(int seconds);
  kivObject* GetClient() const { return m_poClient; }
  kivScript* GetCaller() const { return m_poCaller; }
  kivScript* GetAwaited() const { return m_poAwaited; }

 private:
  kivScript* m_poChild = nullptr;
  kivScript* m_poAwaited = nullptr;
  kivObject* m_poClient = nullptr;
  kivScript* m_poCaller = nullptr;
  int m_nState = -1;
  int m_nWakeTick = 0;  // 0: no wake-up pending
  int m_nNextState = -1;
};

// Deletes the script held in slot, stores script there and, when it is not
// null, starts it for client: how rooms, props, the shell and parent scripts
// take a new script.
void ReplaceScript(kivScript*& slot, kivScript* script, kivObject* client);
