/*
 * Lets the Crazy Eights turn controller act on the shell: it steps the room script, shows speech
 * and messages, plays the win animation and reads and writes the players' settings records. The
 * user's options live in m_oSettings, loaded by the constructor and ReloadSettings and written
 * back by StoreSettings. Statistics take a separate path: GetPlayerSettings fills a seat's entry
 * in m_aSeatSettings, the controller changes it through the returned pointer, and SavePlayer
 * copies the counts into the player's record.
 */
#include "Card/crazy/room/crazyshellhooks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "Card/cardtutorial.h"
#include "kivlib/kivscript.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "kivlib/platform/recordstream.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// Reads a Crazy Eights block; false when it is missing or short.
bool ReadBlock(GameSettingsBlock* block, CrazySettings& settings) {
  return ReadGameSettingsRecord(block, CRAZY_SETTINGS_SIZE, settings);
}

}  // namespace

ShellCrazyHooks::ShellCrazyHooks(kivScript* roomScript) : CardShellHooks(CRAZY_GAME_INDEX), m_poRoomScript(roomScript) {
  ReloadSettings();
}

// Starts from the defaults so that they stand when the user has no block, then replaces stored
// values that are out of range, such as a skill of 0 or 4, which becomes 2.
void ShellCrazyHooks::ReloadSettings() {
  m_oSettings = CrazySettings();
  ReadBlock(GetUserSettings(), m_oSettings);
  if (m_oSettings.skill < 1 || m_oSettings.skill > 3) m_oSettings.skill = 2;
  if (m_oSettings.gameType != 0 && m_oSettings.gameType != 1) m_oSettings.gameType = 0;
  if (m_oSettings.targetScore < 0 || m_oSettings.targetScore > 400) m_oSettings.targetScore = 0;
}

// Reads the stored record first and lays the options over it, because writing m_oSettings whole
// would overwrite newer statistics with the ones loaded earlier.
void ShellCrazyHooks::StoreSettings() {
  GameSettingsBlock* block = GetUserSettings();
  CrazySettings stored;
  if (!block || !ReadBlock(block, stored)) return;
  CopyCrazyOptions(m_oSettings, stored);
  WriteGameSettingsRecord(stored, block, CRAZY_SETTINGS_SIZE);
}

void ShellCrazyHooks::CueNextStep(int ticks) {
  if (m_poRoomScript) m_poRoomScript->CueIn(1, ticks);
}

void ShellCrazyHooks::Speak(const CardRemark& chat, int delay) {
  // When no speech was started there is nothing for the script to wait on, so the next step is
  // cued at once and the game does not stall.
  if (!cardshell::SpeakWhileScriptWaits(chat, m_poRoomScript, delay)) CueNextStep(0);
}

void ShellCrazyHooks::ShowMessage(const char* textSid, const char* captionSid, const char* name) {
  char text[256];
  // The name fills the placeholder of the localized text, an absent name becoming an empty string;
  // a result longer than 255 characters is cut.
  std::snprintf(text, sizeof text, GetString(textSid), name ? name : "");
  ShowMessageBox(text, GetString(captionSid), 0);
}

void ShellCrazyHooks::PlayWinAnimation(int seat) {
  if (Room* room = GetCurrentRoom()) {
    // The next state is set before the room receives the script, so the script is ready to go on
    // when the animation cues it. Without a room the step is cued directly.
    if (m_poRoomScript) m_poRoomScript->SetNextState(1);
    room->PlayWinAnimation(m_poRoomScript, seat, -1);
  } else {
    CueNextStep(0);
  }
}

void ShellCrazyHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}

// The pointer leads into this object's own copy for the seat. Another call for the same seat reads
// the block again and discards changes that SavePlayer has not yet written.
CrazySettings* ShellCrazyHooks::GetPlayerSettings(int seat) {
  Shell* shell = GetShell();
  Player* player = shell ? shell->GetPlayer(seat) : nullptr;
  if (!player || seat < 0 || seat > 3) return nullptr;
  if (!ReadBlock(player->GetGameSettings(CRAZY_GAME_INDEX), m_aSeatSettings[seat])) return nullptr;
  return &m_aSeatSettings[seat];
}

// GetPlayerSettings must have filled the seat's copy beforehand, since both counts are taken from
// it.
void ShellCrazyHooks::SavePlayer(int seat) {
  Shell* shell = GetShell();
  Player* player = shell ? shell->GetPlayer(seat) : nullptr;
  if (!player || seat < 0 || seat > 3) return;
  GameSettingsBlock* block = player->GetGameSettings(CRAZY_GAME_INDEX);
  if (!block) return;
  // Only the statistics change here; the options stay as the player set them.
  CrazySettings stored;
  if (!ReadBlock(block, stored)) return;
  stored.gamesPlayed = m_aSeatSettings[seat].gamesPlayed;
  stored.gamesWon = m_aSeatSettings[seat].gamesWon;
  WriteGameSettingsRecord(stored, block, CRAZY_SETTINGS_SIZE);
  player->Save();
}

void ShellCrazyHooks::LoadTutorialTopics(const char* titleSid, const CrazyTutorialTopic* topics, int count,
                                         int width) {
  if (!cardTutorialDialog || !topics) return;
  CardTutorialRecord record{};
  std::snprintf(record.titleKey, sizeof record.titleKey, "%s", titleSid ? titleSid : "");
  // A count beyond the record's topic array is cut to its size and a negative one becomes 0, so
  // the loop stays inside the array.
  count = std::clamp(count, 0, static_cast<int>(std::size(record.topics)));
  for (int i = 0; i < count; ++i) {
    CardTutorialTopic& topic = record.topics[i];
    std::snprintf(topic.captionKey, sizeof topic.captionKey, "%s", topics[i].caption ? topics[i].caption : "");
    std::snprintf(topic.textKey, sizeof topic.textKey, "%s", topics[i].text ? topics[i].text : "");
    topic.width = width;
    topic.height = -1;  // fitted to the text
  }
  cardTutorialDialog->LoadTopics(count, &record);
}
