#include "Card/spite/room/spiteshellhooks.h"

#include <string>

#include "kivlib/platform/recordstream.h"
#include "shell/gamesettings.h"
#include "shell/shell.h"

namespace {

std::string BytesOf(SpiteSettings settings) {
  RecordStream out;
  settings.Sync(out);
  return out.Bytes();
}

}  // namespace

SpiteSettings& ShellSpiteHooks::GetSettings() {
  GameSettingsBlock* block = GetUserSettings();
  if (!block) return m_oSettings;
  if (BytesOf(m_oSettings) != BytesOf(m_oRead)) WriteGameSettingsRecord(m_oSettings, block, SPITE_SETTINGS_SIZE);
  ReadGameSettingsRecord(block, SPITE_SETTINGS_SIZE, m_oSettings);
  m_oRead = m_oSettings;
  return m_oSettings;
}

void ShellSpiteHooks::PlaySound(int32_t id) {
  if (Shell* shell = GetShell()) shell->PlayGameSound(id, nullptr, false, 5, true, 1.0f, 0.5f, nullptr);
}
