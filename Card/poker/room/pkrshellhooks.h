// The poker players' questions answered by the program: the shell's seats
// and characters (shown, hidden, moved, the bankroll on the plaque, their
// lines), and the texts and pictures around each seat on the main plane (the
// redraw from the shared shell answers).
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/poker/pkrplayr.h"

class ShellPokerHooks : public CardShellHooks<PokerTableHooks> {
 public:
  ShellPokerHooks();
  int GetSeatCount() override;
  int GetSeatPlayerType(int seat) override;
  bool HasCharacter(int seat) override;
  void MoveCharacter(int seat, int x, int y) override;
  void ShowCharacter(int seat) override;
  void HideCharacter(int seat) override;
  void SetPlaqueScore(int seat, const std::string& text) override;
  void Speak(const CardRemark& request, kivScript* cue) override;
  void CueScript(kivScript* cue) override;
  PokerLabel* MakeLabel() override;
  PokerPicture* MakePicture() override;
  void LoadTutorialTopics() override;
};
