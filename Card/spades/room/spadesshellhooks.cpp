/*
 * Carries out the Spades controller's requests through the room, its display and the shell, and
 * keeps a working copy of the person's settings block. The controller advances when the room
 * script is cued: at once or after some ticks, or, for animations, speech and the standings, when
 * these have ended. Requests to the display do nothing while there is none, except where the
 * controller would be left waiting. Changes to the settings reach the profile only through
 * SaveUser.
 */
#include "Card/spades/room/spadesshellhooks.h"

#include <string>

#include "Card/cardroomscript.h"
#include "Card/cardtext.h"
#include "Card/cardtutorial.h"
#include "Card/spades/room/spadesdisplay.h"
#include "Card/spades/room/spadesroom.h"
#include "host/host.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/shell.h"
#include "shell/util.h"

ShellSpadesHooks::ShellSpadesHooks(SpadesRoom& room)
    : CardShellHooks(SPADES_GAME_INDEX), m_rRoom(room) {
  ReloadSettings();
}

// Starts from a default block so that no value of the previous one remains where the read fills
// nothing in.
void ShellSpadesHooks::ReloadSettings() {
  m_oSettings = SpadesSettings();
  ReadGameSettingsRecord(GetUserSettings(), SPADES_SETTINGS_SIZE, m_oSettings);
}

// The block has to be written into the user settings before the player is saved, or the save would
// store the old values. Without a user the block is still written, but no save follows.
void ShellSpadesHooks::SaveUser() {
  WriteGameSettingsRecord(m_oSettings, GetUserSettings(), SPADES_SETTINGS_SIZE);
  Shell* shell = GetShell();
  if (Player* user = shell ? shell->GetUser() : nullptr) user->Save();
}

// The person's own bid is announced by the person's figure only when it
// speaks at all.
bool ShellSpadesHooks::CanSpeak(int seat) { return !IsPlayerHuman(seat) || IsCharacterSpeechOn(); }

void ShellSpadesHooks::CueStep(int ticks) { m_rRoom.CueTurn(ticks); }

// The replay flag is the room's own standings flag, the same one IsReplayMode reads back, so the
// two cannot differ.
void ShellSpadesHooks::SetReplayMode(bool on) { m_rRoom.SetShowingStandings(on); }

// The script looks up the game through spadesRoom, so the argument is not needed. It is dropped,
// and thereby deleted, when it ends and cues the room script.
void ShellSpadesHooks::RunDeal(SpadesGame&) { m_rRoom.RunTurnScript(new SpadesDealScript); }

void ShellSpadesHooks::RunPlayCard(SpadesGame&, int seat, CardCode card) {
  m_rRoom.RunTurnScript(new SpadesPlayCardScript(seat, card));
}

void ShellSpadesHooks::RunSweep(SpadesGame&, int winner) { m_rRoom.RunTurnScript(new SpadesSweepCardsScript(winner)); }

void ShellSpadesHooks::Speak(const SpadesChat& chat) {
  Shell* shell = GetShell();
  kivScript* script = m_rRoom.GetRoomScript();
  // With nothing to speak through, the step is cued after the pause for the game speed, so the
  // game goes on in silence.
  if (!shell || !script) {
    CueStep(GetGameSpeed(2));
    return;
  }
  // The room script waits for the speech, which cues it when it is over.
  m_rRoom.CueTurn(-1);
  // The wait is set before this call because the speech may cue the script straight away; set
  // afterwards, it would wipe out that cue.
  shell->DoLipSyncComplete(LipSyncRequestOf(chat), script, GetGameSpeed(2), true);
}

void ShellSpadesHooks::PlayWinAnimation() {
  kivScript* script = m_rRoom.GetRoomScript();
  if (!script) return;
  // As in Speak, the room script is put on hold first and the animation is given the script to
  // cue.
  m_rRoom.CueTurn(-1);
  m_rRoom.PlayWinAnimation(script, 0, -1);
}

void ShellSpadesHooks::Refresh() {
  if (SpadesDisplay* display = m_rRoom.GetDisplay()) display->Refresh();
}

void ShellSpadesHooks::ShowBidControls() {
  if (SpadesDisplay* display = m_rRoom.GetDisplay()) display->ShowBidControls();
}

void ShellSpadesHooks::HideBidControls() {
  if (SpadesDisplay* display = m_rRoom.GetDisplay()) display->HideBidControls();
}

// The controller normally goes on when OK is pressed in the standings. Without a display there is
// no OK to press, so the step is cued here.
void ShellSpadesHooks::ShowStandings() {
  if (SpadesDisplay* display = m_rRoom.GetDisplay())
    display->ShowStandings();
  else
    CueStep(0);
}

void ShellSpadesHooks::HideStandings() {
  if (SpadesDisplay* display = m_rRoom.GetDisplay()) display->HideStandings();
}

// The answer is needed before the controller can go on, so it is taken directly from the message
// box; only Yes accepts the claim.
bool ShellSpadesHooks::AskClaim(int) {
  return ShowMessageBox(GetString("SID_GENERIC_CLAIMTRICKS"), GetString("SID_SPADES_SPADES"), host::MBS_YESNO) ==
         host::IDR_YES;
}

void ShellSpadesHooks::TellClaim(int seat) {
  const std::string text = FillTextFields(GetString("SID_CARD_AICLAIMTRICKS_FORMAT"), {GetPlayerName(seat)});
  ShowMessageBox(text.c_str(), GetString("SID_SPADES_SPADES"), host::MBS_OK);
}

void ShellSpadesHooks::PlaySound(int sound) {
  cardtable::PlaySound(sound);
}

void ShellSpadesHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}

void ShellSpadesHooks::LoadTutorialTopics() {
  if (!cardTutorialDialog) return;
  const CardTutorialRecord record = MakeCardTutorialRecord(0, "SID_SPADES_SPADES", "SID_SPADES");
  cardTutorialDialog->LoadTopics(4, &record);
}
