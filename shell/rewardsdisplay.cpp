#include "shell/rewardsdisplay.h"

#include "kivlib/kivevent.h"
#include "kivlib/kivshell.h"
#include "shell/room.h"

HighScoresDialog* g_poHighScoresDialog = nullptr;
RewardsMainDialog* g_poRewardsDialog = nullptr;

WinAnimation::WinAnimation() = default;
WinAnimation::~WinAnimation() = default;

// Without pictures of its own the animation ends as it starts: the game goes
// on and the paused song plays again.
void WinAnimation::Play(kivScript* cue, int, int) {
  m_bPlaying = false;
  if (cue) cue->CueAfter(0);
  Stop();
}

void WinAnimation::Stop() {
  m_bPlaying = false;
  if (m_nResumeSong != -1 && KIVshell) KIVshell->ResumeMusic(m_nResumeSong);
  m_nResumeSong = -1;
}

// ---------------------------------------------------------------------------
HighScoresDialog::HighScoresDialog() : ShellDialog("SID_SHELL_MENU_HIGHSCORES", &Room::CloseHighScoresDialog) {}

// The board needs the game's score tables, which it cannot read yet.
bool HighScoresDialog::ShowStep() { return false; }
bool HighScoresDialog::AttractStep(bool, int) { return false; }

void HighScoresDialog::OnClick(kivEvent& event) {
  if (!IsShown() || event.m_nType != EVT_MOUSE_DOWN) return;
  event.m_bClaimed = true;
  if (Room* room = GetCurrentRoom(); room && room->IsAttractMode()) room->SetHighScoresAttractMode(false, 0);
}

void HighScoresAttractModeScript::DoState() {
  if (GetState() == 0) CueIn(1, m_nDelay);
}
