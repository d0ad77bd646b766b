// The Pitch flow's questions answered by the program: the seats, names,
// texts, game speed and the room's flags from the shared shell answers; the
// person's Pitch block, the steps through the room script, the moves as the
// table's scripts, speech, the dialogs, rewards, sounds and the development
// keys of its own.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/pitch/pitchgame.h"
#include "Card/pitch/room/pitchroomtable.h"

class PitchRoom;

class ShellPitchHooks : public CardShellHooks<PitchGameHooks> {
 public:
  explicit ShellPitchHooks(PitchRoom& room);

  // The person's block as the profile holds it now (the defaults without
  // one), read afresh at every call: a change to it is saved (SaveUser)
  // before anything else is asked.
  PitchSettings& GetSettings() override;
  bool IsSpecialDebugActive() override;
  bool CanSpeak(int seat) override;
  void CueTurn(int ticks) override;
  void SpeakAndCue(const PitchChat& chat) override;
  void RunDeal(PitchGame& game) override;
  void RunPlayCard(PitchGame& game, int seat, CardCode card) override;
  void RunSweep(PitchGame& game, int winner) override;
  void Refresh() override;
  void ShowStandings() override;
  void AskBid() override;
  void CloseBidDialog() override;
  void PlayWinAnimation() override;
  void LoadTutorialTopics() override;
  void SetReplaying(bool on) override;
  void GiveReward(int seat, int32_t trigger) override;
  // Writes the block back into the person's profile and saves it.
  void SaveUser() override;
  void PlaySound(int sound) override;
  std::string GetIniString(const char* key, size_t maxLength) override;
  int GetIniInt(const char* key, int fallback) override;

 private:
  PitchRoom& m_rRoom;
  // What the moves' scripts move and ask.
  PitchRoomTable m_oTable;
};
