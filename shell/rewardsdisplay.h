// What a room shows of the rewards economy besides its reward notice
// (rewards.h) and its high-score tag (highscorestag.h): the win animation,
// the high-score board with its attract mode, the rewards dialog and the
// warning before a game that pays rewards (rewardsdialogs.h). Until each of
// the others is built for real it keeps its state and answers as the rooms
// expect, without a picture of its own.
#pragma once

#include "kivlib/kivscript.h"
#include "shell/rewardsdialogs.h"
#include "shell/shelldialogs.h"

class kivEvent;
class kivPlane;

// The animation that celebrates a win.
class WinAnimation {
 public:
  WinAnimation();
  ~WinAnimation();
  WinAnimation(const WinAnimation&) = delete;
  WinAnimation& operator=(const WinAnimation&) = delete;

  // variant -1: one of the 14 at random. The cue script is cued when the
  // animation ends.
  void Play(kivScript* cue, int seat, int variant);
  void Stop();
  bool IsPlaying() const { return m_bPlaying; }
  // The song to resume when the animation ends; -1 none.
  void SetResumeSong(int song) { m_nResumeSong = song; }
  int GetResumeSong() const { return m_nResumeSong; }

 private:
  bool m_bPlaying = false;
  int m_nResumeSong = -1;
};

// The board of high scores.
class HighScoresDialog : public ShellDialog {
 public:
  HighScoresDialog();
  // False when the board cannot be shown.
  bool ShowStep();
  void SetOwnerPlane(kivPlane* plane) { m_poOwnerPlane = plane; }
  // The board's step for the attract mode; its answer.
  bool AttractStep(bool on, int type);
  // Claims a mouse-down while the board shows and ends the attract mode.
  void OnClick(kivEvent& event);

 private:
  kivPlane* m_poOwnerPlane = nullptr;
};

// Cycles the high-score board while nobody plays.
class HighScoresAttractModeScript : public kivScript {
 public:
  explicit HighScoresAttractModeScript(int delay) : m_nDelay(delay) {}
  void DoState() override;

 private:
  int m_nDelay;
};

extern HighScoresDialog* g_poHighScoresDialog;
extern RewardsMainDialog* g_poRewardsDialog;
