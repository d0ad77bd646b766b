// The Old Maid dispatcher's questions answered by the program: the seats,
// the game speed, the room's flags and the rewards switch from the shared
// shell answers; the person's Old Maid block, the steps through the room
// script, speech, sounds, rewards, the development keys and the tutorial
// panel of its own.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/oldmaid/oldmaidgame.h"

class OldMaidRoom;

class ShellOldMaidHooks : public CardShellHooks<OldMaidGameHooks> {
 public:
  explicit ShellOldMaidHooks(OldMaidRoom& room);

  // The person's block as the profile holds it now.
  void ReloadSettings();

  OldMaidSettings& GetSettings() override { return m_oSettings; }
  // Writes the block back into the person's profile and saves it.
  void SaveUser() override;
  void CueNextStep(int ticks) override;
  void Speak(const CardRemark& chat) override;
  void PlaySound(int sound) override;
  void StopSound(int sound) override;
  void GiveReward(int seat, int32_t trigger) override;
  void GetIniString(const char* key, char* buffer, int size) override;
  int GetIniInt(const char* key, int fallback) override;
  void LoadTutorialTopics(const char* titleSid, const char* textStem) override;

 private:
  OldMaidRoom& m_rRoom;
  OldMaidSettings m_oSettings;
};
