/*
 * Connects the cribbage turn flow to the shell, the current room and the room script, around a
 * private copy of the user's settings. ReloadSettings fills that copy; StoreOptions merges just
 * its options into the stored record, while SaveUser writes the whole copy and saves the profile.
 * The flow advances by cues on the room script, so speech and the win animation still cue a step
 * when the character or the room is absent.
 */
#include "Card/cribbage/room/cribbageshellhooks.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Card/cardtutorial.h"
#include "kivlib/kivscript.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "kivlib/platform/recordstream.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/util.h"

ShellCribbageHooks::ShellCribbageHooks(kivScript* roomScript)
    : CardShellHooks(CRIBBAGE_GAME_INDEX), m_poRoomScript(roomScript) {
  ReloadSettings();
}

void ShellCribbageHooks::ReloadSettings() {
  GameSettingsBlock* block = GetUserSettings();
  // Starting from the defaults keeps values of an earlier user from surviving when there is no
  // block to read.
  m_oSettings = CribbageSettings();
  if (!block) return;
  ReadGameSettingsRecord(block, CRIBBAGE_SETTINGS_SIZE, m_oSettings);
  // A stored skill outside 1 to 3, such as 0 or 7, becomes the middle level.
  if (m_oSettings.skill < 1 || m_oSettings.skill > 3) m_oSettings.skill = 2;
}

// Reads the stored record afresh and replaces its options, so statistics in the block are not
// overwritten by this copy. Nothing is written when the record cannot be read.
void ShellCribbageHooks::StoreOptions() {
  GameSettingsBlock* block = GetUserSettings();
  CribbageSettings stored;
  if (!block || !ReadGameSettingsRecord(block, CRIBBAGE_SETTINGS_SIZE, stored)) return;
  CopyCribbageOptions(m_oSettings, stored);
  WriteGameSettingsRecord(stored, block, CRIBBAGE_SETTINGS_SIZE);
}

void ShellCribbageHooks::SaveUser() {
  Shell* shell = GetShell();
  if (!shell) return;
  // The block must be updated before the shell saves, or the profile would keep the old figures.
  WriteGameSettingsRecord(m_oSettings, GetUserSettings(), CRIBBAGE_SETTINGS_SIZE);
  shell->SaveUser();
}

void ShellCribbageHooks::StepLater(int ticks) {
  if (m_poRoomScript) m_poRoomScript->CueIn(1, ticks);
}

bool ShellCribbageHooks::CanSeatSpeak(int seat) {
  Shell* shell = GetShell();
  Character* character = shell ? shell->GetCharacter(seat) : nullptr;
  return character && character->CanSpeak();
}

// With cue set the flow is waiting for this line to end, so a seat without a character steps on at
// once instead of leaving it stuck.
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
    // With a name, the text is used as a printf format, and the result is cut at 511 characters.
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

void ShellCribbageHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}

void ShellCribbageHooks::LoadTutorialTopics() { LoadCardTutorialTopics(0, "SID_CRIBBAGE_CRIBBAGE", "SID_CRIBBAGE"); }
