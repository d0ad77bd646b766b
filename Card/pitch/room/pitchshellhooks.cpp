/*
 * Connects the game flow to the room, the display and the shell. A move starts as a new script
 * that the room runs against m_oTable. Speech and the win animation are given the room script,
 * whose next state is set before they start. Where the shell or the display is absent, a call
 * mostly does nothing or answers false, but speech and the standings cue the next turn themselves
 * so that the flow does not stop.
 */
#include "Card/pitch/room/pitchshellhooks.h"

#include <algorithm>

#include "Card/cardroomscript.h"
#include "Card/cardtutorial.h"
#include "Card/pitch/pitchstate.h"
#include "Card/pitch/room/pitchdisplay.h"
#include "Card/pitch/room/pitchroom.h"
#include "Card/pitch/room/pitchscripts.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/shell.h"
#include "shell/util.h"

ShellPitchHooks::ShellPitchHooks(PitchRoom& room) : CardShellHooks(PITCH_GAME_INDEX), m_rRoom(room), m_oTable(room) {}

// The reference returned is to a shared member that each call resets, so a second call wipes out a
// change not yet saved.
PitchSettings& ShellPitchHooks::GetSettings() {
  // Read afresh each time: the options page and the statistics page change
  // the block behind the game's back.
  settings = PitchSettings();
  ReadGameSettingsRecord(GetUserSettings(), PITCH_SETTINGS_SIZE, settings);
  return settings;
}

void ShellPitchHooks::SaveUser() {
  // Must come first: the shell then saves a profile that has the new block in it.
  WriteGameSettingsRecord(settings, GetUserSettings(), PITCH_SETTINGS_SIZE);
  if (Shell* shell = GetShell()) shell->SaveUser();
}

bool ShellPitchHooks::IsSpecialDebugActive() {
  Shell* shell = GetShell();
  return shell && shell->IsSpecialDebugActive();
}

bool ShellPitchHooks::CanSpeak(int seat) {
  Shell* shell = GetShell();
  Character* character = shell ? shell->GetCharacter(seat) : nullptr;
  return character && character->CanSpeak();
}

void ShellPitchHooks::CueTurn(int ticks) { m_rRoom.CueTurn(ticks); }

void ShellPitchHooks::SpeakAndCue(const PitchChat& chat) {
  Shell* shell = GetShell();
  kivScript* script = m_rRoom.GetScript();
  // With nobody to speak or no script to cue, the turn goes on at once.
  if (!shell || !script) {
    CueTurn(0);
    return;
  }
  script->SetNextState(CardTurnScript::TURN_STATE);
  shell->DoLipSyncComplete(LipSyncRequestOf(chat), script, shell->GetGameSpeed(2), true);
}

// The room script holds the new script as its child until PitchRoomTable::HandBack drops and so
// deletes it.
void ShellPitchHooks::RunDeal(PitchGame&) { m_rRoom.RunTurnScript(new PitchDealScript(m_oTable)); }

void ShellPitchHooks::RunPlayCard(PitchGame&, int seat, CardCode card) {
  m_rRoom.RunTurnScript(new PitchPlayCardScript(m_oTable, seat, card));
}

void ShellPitchHooks::RunSweep(PitchGame&, int winner) {
  m_rRoom.RunTurnScript(new PitchSweepCardsScript(m_oTable, winner));
}

void ShellPitchHooks::Refresh() {
  if (PitchDisplay* display = m_rRoom.GetDisplay()) display->Refresh();
}

void ShellPitchHooks::ShowStandings() {
  if (PitchDisplay* display = m_rRoom.GetDisplay()) display->ShowStandings();
  else CueTurn(0);
}

void ShellPitchHooks::AskBid() {
  if (PitchDisplay* display = m_rRoom.GetDisplay()) display->AskBid();
}

void ShellPitchHooks::CloseBidDialog() {
  if (PitchDisplay* display = m_rRoom.GetDisplay()) display->CloseBidDialog();
}

void ShellPitchHooks::PlayWinAnimation() {
  kivScript* script = m_rRoom.GetScript();
  if (script) script->SetNextState(CardTurnScript::TURN_STATE);
  m_rRoom.PlayWinAnimation(script, 0, -1);
}

void ShellPitchHooks::LoadTutorialTopics() {
  if (!cardTutorialDialog) return;
  const CardTutorialRecord record = MakeCardTutorialRecord(0, "SID_PITCH_PITCH", "SID_PITCH");
  cardTutorialDialog->LoadTopics(4, &record);
}

// The replay flag is kept as the room's showing-standings flag. It is set only when it changes, so
// a repeated call does not run the room's setter again.
void ShellPitchHooks::SetReplaying(bool on) {
  if (on != m_rRoom.IsShowingStandings()) m_rRoom.SetShowingStandings(on);
}

void ShellPitchHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}

void ShellPitchHooks::PlaySound(int sound) {
  cardtable::PlaySound(sound);
}

std::string ShellPitchHooks::GetIniString(const char* key, size_t maxLength) {
  return cardshell::GetDevelopmentString(key, maxLength);
}

int ShellPitchHooks::GetIniInt(const char* key, int fallback) { return cardshell::GetDevelopmentInt(key, fallback); }
