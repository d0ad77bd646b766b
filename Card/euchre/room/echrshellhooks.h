// What the Euchre rules ask of the program, answered by the room: the
// signed-in player's Euchre block, the seats and names, the room script and
// its children, sounds and speech, rewards and the table's objects (the
// texts, game speed, speech and rewards switches from the shared shell
// answers).
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/euchre/echrhooks.h"

class RoomEuchre;
class kivScript;

class ShellEuchreHooks : public CardShellHooks<EuchreHooks> {
 public:
  explicit ShellEuchreHooks(RoomEuchre& room);

  int IsComputer(int seat) override;
  // The player's block of game 5, read afresh each time; what the game
  // changed since the last read is written back first.
  EuchreSettings& GetSettings() override;
  void SaveUser() override;
  bool GetShowAllHands() override;

  void SetNextState(int state) override;
  int GetNextState() override;
  int GetState() override;
  void Cue(EuchreScript script, int ticks) override;
  void StartChild(EuchreChildScript child) override;
  void RemoveChild() override;
  void SetChildNextState(int state) override;
  void SetTurnSeat(int seat) override;
  void OpenGettingStarted() override;
  void PlayWinAnimation() override;

  void PlaySound(int32_t id, EuchreScript script) override;
  const char* GetPlayerName(int seat) override;
  void SetPlaqueText(int seat, const char* text) override;
  void ShowMessage(const char* textSid, const char* captionSid) override;
  bool AskOkCancel(const char* textSid, const char* captionSid) override;
  void DoLipSyncComplete(const CardRemark& request, EuchreScript script) override;
  void InterruptSpeech() override;

  bool IsTutorialActive() override;
  void GiveReward(int seat, int32_t trigger) override;
  bool IsShowingStandings() override;
  void SetShowingStandings(bool on) override;
  // A new game earns rewards again, even after a restored one.
  void ClearRestoredGame() override;

  void MoveCard(EuchreCard* card, int x, int y, EuchreScript script) override;
  void ShowKitty(CardCode upcard) override;
  void HideKitty() override;
  void ShowTray(bool show) override;
  void OpenBidDialog(int kind) override;
  void CloseBidDialogs() override;
  void ShowButton(int id, bool show) override;
  void PlaceScoreBoard(int x, int y) override;
  void HideScoreBoard() override;
  void RefreshScoreDisplay() override;
  // Each hand gives the tutorial panel Euchre's four topics again.
  void LoadTutorialTopics() override;
  void ShowStandings() override;
  void OpenReviewDialog() override;
  void ResetReviewDialog() override;
  void EnableMenuCommand(int id, bool enable) override;
  void EnableSaveMenu(bool enable) override;

  // The script the game means (null when there is none).
  kivScript* ScriptOf(EuchreScript script);

 private:
  RoomEuchre& m_rRoom;
  EuchreSettings m_oSettings;
  EuchreSettings m_oRead;
};
