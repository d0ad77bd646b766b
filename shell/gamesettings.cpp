/*
 * Turns a player's settings into the record's bytes and back through one function, so the order of
 * its calls is the file format, and resets the record wholly or up to RESET_END.
 */
#include "shell/gamesettings.h"

#include "kivlib/platform/recordstream.h"

void GameSettings::Sync(RecordStream& s) {
  s.Sync(m_nPlayerType);
  s.SyncText(m_szName, NAME_SIZE);
  s.SyncText(m_szFaceFile, FACE_FILE_SIZE);
  s.Sync(m_nPortraitIndex);
  s.Sync(m_bWinAnimation);
  s.Sync(m_bSoundEffects);
  s.Sync(m_bCharactersSpeak);
  s.Sync(m_nGameSpeed);
  s.Sync(m_nChattiness);
  s.SyncBytes(m_aNumPlayers, sizeof m_aNumPlayers);
  s.SyncBytes(m_aPreferredOpponent, sizeof m_aPreferredOpponent);
  s.Sync(m_nRewardsPage);
  s.Sync(m_nCatalogPage);
  s.Sync(m_nChecklistPage);
  s.Sync(m_nChecklistSortColumn);
  s.Sync(m_nChecklistSortDirection);
  s.Sync(m_bShowRewardsWarning);
  s.Sync(m_bMusicOn);
  // The skips pad to the next field's offset: the music flag ends at 630 and the volume starts at
  // 632.
  s.Skip(2);
  s.Sync(m_nMusicVolume);
  s.Sync(m_nSong);
  s.SyncBytes(m_aShowGettingStarted, sizeof m_aShowGettingStarted);
  s.Sync(m_bRewardTagOpen);
  s.Skip(3);
  s.Sync(m_nCardBack);
  s.Sync(m_nCardFront);
  s.Skip(2);
  s.Sync(m_nBackground);
  s.Sync(m_bBackgroundNoise);
  s.SyncBytes(m_aUnused, sizeof m_aUnused);
}

void GameSettings::Clear() { *this = GameSettings(); }

void GameSettings::ClearForReset() {
  uint8_t kept[SIZE - RESET_END];
  // 916 - 913 = 3, so m_aUnused[3] to [10], offsets 916 to 923, survive the Clear below.
  constexpr int keptFrom = RESET_END - 913;  // index in m_aUnused
  for (int i = 0; i < SIZE - RESET_END; ++i) kept[i] = m_aUnused[keptFrom + i];
  Clear();
  for (int i = 0; i < SIZE - RESET_END; ++i) m_aUnused[keptFrom + i] = kept[i];
}
