// The hall of fame's induction: a short gilded flourish played over the
// table the first time a record falls in a visit to a casino room, with the
// record's name under it. The room owns it and starts it only while it is
// not already playing.
#pragma once

#include "kivlib/kivprop.h"
#include "kivlib/kivscript.h"

class kivPlane;
class kivText;

class HofAnimation : public kivActor {
 public:
  static constexpr int VIEW = 3207405;
  static constexpr int PRIORITY = 2000;
  static constexpr int TICKS_PER_CEL = 3;
  // The record's name under the flourish.
  static constexpr int CAPTION_FONT = 150;  // gold over a shadow
  static constexpr int CAPTION_X = 40;
  static constexpr int CAPTION_Y = 330;
  static constexpr int CAPTION_WIDTH = 560;
  static constexpr int CAPTION_HEIGHT = 35;

  HofAnimation();
  ~HofAnimation() override;
  HofAnimation(const HofAnimation&) = delete;
  HofAnimation& operator=(const HofAnimation&) = delete;

  // record: the record that fell (-1: no caption).
  void Start(kivPlane* plane, int record = -1);
  void Stop();
  // The script's states: 0 shows it and runs it once to its last cel; 1
  // ends it.
  void OnScriptState(kivScript& script, int state);
  bool IsBusy() const { return m_bBusy; }
  kivText* GetCaption() const { return m_poCaption; }

 private:
  bool m_bBusy = false;
  // The script that asked to stop is still running that state: it is kept
  // until the next start or the end.
  kivScript* m_poEndedScript = nullptr;
  kivText* m_poCaption = nullptr;
};

class HofAnimationScript : public kivScript {
 public:
  void DoState() override;
};
