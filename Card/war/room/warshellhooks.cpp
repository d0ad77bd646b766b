#include "Card/war/room/warshellhooks.h"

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
  if (!ReadGameSettingsRecord(block, WAR_SETTINGS_SIZE, stored)) return;
  // Only the statistics change here; the options stay as the player set them.
  stored.gamesPlayed = seatSettings[seat].gamesPlayed;
  stored.gamesWon = seatSettings[seat].gamesWon;
  stored.gamesTied = seatSettings[seat].gamesTied;
  WriteGameSettingsRecord(stored, block, WAR_SETTINGS_SIZE);
  player->Save();
}
