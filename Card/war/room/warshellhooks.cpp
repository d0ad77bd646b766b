/*
 * Answers the War rules and the turn flow from the shared shell. Settings and statistics travel as
 * copies: a getter fills the inherited settings or seatSettings member from a profile block and
 * hands it out to be changed, and the matching store call rereads the block, merges in its own
 * fields and writes the record back. The getter therefore has to come before the store. The flow
 * calls give control back as a step cued on the room or through its script.
 */
#include "Card/war/room/warshellhooks.h"

#include <cstdio>
#include <string>

#include "Card/cardroom.h"
#include "Card/cardtutorial.h"
#include "Card/war/room/warroom.h"
#include "kivlib/kivscript.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/shell.h"

namespace {

Player* SeatPlayer(int seat) {
  Shell* shell = GetShell();
  return shell && seat >= 0 && seat <= 1 ? shell->GetPlayer(seat) : nullptr;
}

}  // namespace

WarSettings& ShellWarHooks::GetSettings() {
  // A missing or short block plays with the defaults.
  settings = WarSettings();
  ReadGameSettingsRecord(GetUserSettings(), WAR_SETTINGS_SIZE, settings);
  return settings;
}

void ShellWarHooks::StoreSettings() {
  GameSettingsBlock* block = GetUserSettings();
  WarSettings stored;
  // Rereading the block first keeps the statistics saved in it; when the read fails, nothing is
  // written.
  if (!ReadGameSettingsRecord(block, WAR_SETTINGS_SIZE, stored)) return;
  stored.reserved = settings.reserved;
  stored.helicopterOn = settings.helicopterOn;
  stored.warsToWin = settings.warsToWin;
  WriteGameSettingsRecord(stored, block, WAR_SETTINGS_SIZE);
}

void ShellWarHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}

WarSettings* ShellWarHooks::GetPlayerSettings(int seat) {
  // SeatPlayer gives null for a seat other than 0 or 1, which also keeps seatSettings[seat] within
  // its two entries.
  Player* player = SeatPlayer(seat);
  if (!player || !ReadGameSettingsRecord(player->GetGameSettings(WAR_GAME_INDEX), WAR_SETTINGS_SIZE,
                                         seatSettings[seat]))
    return nullptr;
  return &seatSettings[seat];
}

void ShellWarHooks::SavePlayer(int seat) {
  Player* player = SeatPlayer(seat);
  GameSettingsBlock* block = player ? player->GetGameSettings(WAR_GAME_INDEX) : nullptr;
  WarSettings stored;
  // The fresh copy supplies the options, while the counts come from the record that
  // GetPlayerSettings filled for this seat.
  if (!ReadGameSettingsRecord(block, WAR_SETTINGS_SIZE, stored)) return;
  // Only the statistics change here; the options stay as the player set them.
  stored.gamesPlayed = seatSettings[seat].gamesPlayed;
  stored.gamesWon = seatSettings[seat].gamesWon;
  stored.gamesTied = seatSettings[seat].gamesTied;
  WriteGameSettingsRecord(stored, block, WAR_SETTINGS_SIZE);
  player->Save();
}

void ShellWarHooks::CueNextStep(int ticks) {
  if (m_pRoom) m_pRoom->CueTurn(ticks);
}

bool ShellWarHooks::IsWinAnimationOn() {
  Shell* shell = GetShell();
  return shell && shell->IsWinAnimationOn();
}

void ShellWarHooks::Speak(const CardRemark& chat, bool cueStep) {
  Shell* shell = GetShell();
  // Without cueStep the script stays null, and the caller cues the next step itself, as
  // WarTable::StartPlayCard does.
  kivScript* script = cueStep && m_pRoom ? m_pRoom->GetScript() : nullptr;
  if (!shell) {
    // With no shell to say the line, the step is cued here, or the flow would stop.
    if (cueStep) CueNextStep(0);
    return;
  }
  if (script) script->SetNextState(CardTurnScript::TURN_STATE);
  shell->DoLipSyncComplete(LipSyncRequestOf(chat), script, shell->GetGameSpeed(2), true);
}

void ShellWarHooks::PlayWinAnimation(int seat) {
  // When the call returns false the step is cued here, so the game still reaches its game-over
  // box.
  if (!cardshell::PlayWinWhileScriptWaits(m_pRoom, m_pRoom ? m_pRoom->GetScript() : nullptr, seat)) CueNextStep(0);
}

void ShellWarHooks::GetIniString(const char* key, char* buffer, int size) {
  if (size <= 0) return;
  // One byte is kept for the terminator: a buffer size of 255 sets a limit of 254 characters.
  const std::string text = cardshell::GetDevelopmentString(key, static_cast<size_t>(size - 1));
  std::snprintf(buffer, static_cast<size_t>(size), "%s", text.c_str());
}

void ShellWarHooks::DebugHook(int point) {
  if (m_pRoom) m_pRoom->DebugHook(point);
}

void ShellWarHooks::LoadTutorialTopics() {
  if (!cardTutorialDialog) return;
  const CardTutorialRecord record = MakeCardTutorialRecord(0, "SID_WAR_WAR", "SID_WAR");
  cardTutorialDialog->LoadTopics(4, &record);
}
