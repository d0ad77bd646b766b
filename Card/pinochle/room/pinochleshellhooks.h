// What the Pinochle rules ask of the program, answered by the room: the
// person's Pinochle block (read afresh, what the game changed written back
// first), the room script and its deal child, speech through the shell's lip
// sync (the script cued when the line is over), sounds, balloons, message
// boxes, rewards, the menus and the win animation; seats, names, texts, game
// speed and the tutorial flag come from the shared shell answers.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/pinochle/pinochlehooks.h"

class RoomPinochle;

class ShellPinochleHooks : public CardShellHooks<PinochleHooks> {
 public:
  explicit ShellPinochleHooks(RoomPinochle& room);

  PinochleSettings& GetSettings() override;
  bool GetShowAllHands() override;
  bool IsReplaying() override;
  void SetReplaying(bool on) override;
  std::string GetDebugDeck() override;
  int GetDebugDealer() override;
  void ShowTurnMarker(int seat) override;
  void InterruptSpeech() override;
  void ShowReplayButton(bool shown) override;
  void OpenTrickReview(bool lastTrickOnly, bool keepTrick) override;
  void GiveReward(int trigger) override;
  void SaveProfile() override;
  void EnableSaveMenuItem(bool on) override;
  void EnableMenuItem(int id, bool on) override;

  void SetNextState(int state) override;
  void CueAfter(int ticks) override;
  void CancelCue() override;
  bool RunsChildScript() override;
  void EndChildScript() override;
  void StartDealScript() override;
  void CueDealScript(int state, int ticks) override;
  Random& GetRandom() override;

  void ShowMessage(const std::string& text, const char* captionSid) override;
  bool AskYesNo(const char* textSid, const char* captionSid) override;
  void PlaySound(int sound) override;
  void PlayCueingSound(int sound) override;
  void SetBalloon(int seat, const std::string& text) override;
  // Moves are applied by the game itself; the room keeps none.
  void SendMove(const PinochleMove&) override {}
  void Speak(int event, const PinochleChat& chat, int state, int delay) override;
  void PlayWinAnimation() override;
  void OpenStandings(bool fourHanded) override;
  void ShowBiddingDialog() override;
  void HideBiddingDialog() override;
  void ShowTrumpDialog(const char* promptSid) override;
  void CloseTrumpDialog() override;
  void ShowMeldBox(bool shown) override;
  void LoadTutorialTopics() override;

 private:
  RoomPinochle& m_rRoom;
  PinochleSettings m_oSettings;
  PinochleSettings m_oRead;
};
