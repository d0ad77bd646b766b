#include "Card/cribbage/room/cribbageshellhooks.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "kivlib/kivscript.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "kivlib/platform/recordstream.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/util.h"

ShellCribbageHooks::ShellCribbageHooks(kivScript* roomScript) : m_poRoomScript(roomScript) { ReloadSettings(); }

void ShellCribbageHooks::ReloadSettings() {
  Shell* shell = GetShell();
  GameSettingsBlock* block = shell ? shell->GetGameSettings(CRIBBAGE_GAME_INDEX) : nullptr;
  m_oSettings = CribbageSettings();
  if (!block) return;
  ReadGameSettingsRecord(block, CRIBBAGE_SETTINGS_SIZE, m_oSettings);
  if (m_oSettings.skill < 1 || m_oSettings.skill > 3) m_oSettings.skill = 2;
}

void ShellCribbageHooks::StoreOptions() {
  Shell* shell = GetShell();
  GameSettingsBlock* block = shell ? shell->GetGameSettings(CRIBBAGE_GAME_INDEX) : nullptr;
  CribbageSettings stored;
  if (!block || !ReadGameSettingsRecord(block, CRIBBAGE_SETTINGS_SIZE, stored)) return;
  CopyCribbageOptions(m_oSettings, stored);
  WriteGameSettingsRecord(stored, block, CRIBBAGE_SETTINGS_SIZE);
}

void ShellCribbageHooks::SaveUser() {
  Shell* shell = GetShell();
  if (!shell) return;
  WriteGameSettingsRecord(m_oSettings, shell->GetGameSettings(CRIBBAGE_GAME_INDEX), CRIBBAGE_SETTINGS_SIZE);
  shell->SaveUser();
}

bool ShellCribbageHooks::IsPlayerHuman(int seat) {
  Shell* shell = GetShell();
  return shell && shell->IsPlayerHuman(seat);
}

bool ShellCribbageHooks::IsPlayerAI(int seat) {
  Shell* shell = GetShell();
  return shell && shell->IsPlayerAI(seat);
}

void ShellCribbageHooks::StepLater(int ticks) {
  if (m_poRoomScript) m_poRoomScript->CueIn(1, ticks);
}

bool ShellCribbageHooks::CanSeatSpeak(int seat) {
  Shell* shell = GetShell();
  Character* character = shell ? shell->GetCharacter(seat) : nullptr;
  return character && character->CanSpeak();
}

bool ShellCribbageHooks::IsCharacterSpeechOn() {
  Shell* shell = GetShell();
  return shell && shell->IsCharacterSpeechOn();
}

int ShellCribbageHooks::GetGameSpeed(int kind) {
  Shell* shell = GetShell();
  return shell ? shell->GetGameSpeed(kind) : 0;
}

const char* ShellCribbageHooks::GetPlayerName(int seat) {
  Shell* shell = GetShell();
  const char* name = shell ? shell->GetPlayerName(seat) : nullptr;
  return name ? name : "";
}

void ShellCribbageHooks::Speak(const CardRemark& chat, bool cue) {
  Shell* shell = GetShell();
  Character* character = shell ? shell->GetCharacter(chat.seat) : nullptr;
  if (!character) {
    if (cue) StepLater(0);
    return;
  }
  // The room script waits for the end of the line.
  if (cue && m_poRoomScript) m_poRoomScript->CueIn(1, -1);
  shell->DoLipSyncComplete(LipSyncRequestOf(chat), cue ? m_poRoomScript : nullptr, 1, true);
}

void ShellCribbageHooks::ShowMessage(const char* textSid, const char* captionSid, const char* name) {
  std::string text = GetString(textSid);
  if (name) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, GetString(textSid), name);
    text = buffer;
  }
  ShowMessageBox(text.c_str(), GetString(captionSid), 0);
}

void ShellCribbageHooks::EnableSaveMenuItem(bool enable) {
  if (Room* room = GetCurrentRoom()) room->EnableSaveMenuItem(enable);
}

void ShellCribbageHooks::PlayWinAnimation(int seat) {
  if (Room* room = GetCurrentRoom()) room->PlayWinAnimation(m_poRoomScript, seat, -1);
  else StepLater(0);
}

bool ShellCribbageHooks::AreRewardsEnabled() {
  Shell* shell = GetShell();
  return shell && shell->AreRewardsEnabled();
}

bool ShellCribbageHooks::IsTutorialActive() {
  Room* room = GetCurrentRoom();
  return room && room->IsTutorialActive();
}

bool ShellCribbageHooks::IsShowingStandings() {
  Room* room = GetCurrentRoom();
  return room && room->IsShowingStandings();
}

void ShellCribbageHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}

void ShellCribbageHooks::ClearRewardsBlocked() {
  if (Room* room = GetCurrentRoom()) room->SetRestoredGame(false);
}
