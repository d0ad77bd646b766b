// The Spades controller's questions answered by the program: the seats,
// texts, game speed, tutorial and rewards from the shared shell answers; the
// person's Spades block, the replay flag, who may speak, the steps and
// animations through the room, speech, the table, message boxes, sounds,
// rewards and the win animation of its own.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/spades/spadesgame.h"
#include "Card/spades/spadessettings.h"

class SpadesRoom;

class ShellSpadesHooks : public CardShellHooks<SpadesGameHooks> {
 public:
  explicit ShellSpadesHooks(SpadesRoom& room);

  // The person's block as the profile holds it now.
  void ReloadSettings();

  // --- SpadesHooks ------------------------------------------------------------
  SpadesSettings& GetSettings() override { return m_oSettings; }
  bool IsReplayMode() override { return IsShowingStandings(); }
  bool CanSpeak(int seat) override;

  // --- SpadesGameHooks ----------------------------------------------------------
  void CueStep(int ticks) override;
  void SetReplayMode(bool on) override;
  void RunDeal(SpadesGame& game) override;
  void RunPlayCard(SpadesGame& game, int seat, CardCode card) override;
  void RunSweep(SpadesGame& game, int winner) override;
  // The line is said; the room script steps after it, whatever becomes of
  // the speech (the shell cues it on every path).
  void Speak(const SpadesChat& chat) override;
  void PlayWinAnimation() override;
  void Refresh() override;
  void ShowBidControls() override;
  void HideBidControls() override;
  void ShowStandings() override;
  void HideStandings() override;
  bool AskClaim(int seat) override;
  void TellClaim(int seat) override;
  void PlaySound(int sound) override;
  void GiveReward(int seat, int32_t trigger) override;
  // Writes the block back into the person's profile and saves it.
  void SaveUser() override;
  void LoadTutorialTopics() override;

 private:
  SpadesRoom& m_rRoom;
  SpadesSettings m_oSettings;
};
