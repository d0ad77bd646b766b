// The Crook computer player: no search and no memory. Each time the
// controller steps on a computer seat's turn it makes one visible step of
// the move, as a person does with the mouse (pick a hand card, pick table
// cards, press capture, build or discard), and waits the game speed.
#pragma once

#include "Card/crook/crookgame.h"

class CrookAI : public kivObject {
 public:
  CrookAI(CrookState& state, CrookGame& game) : m_rState(state), m_rGame(game) {}
  ~CrookAI() override = default;

  void Init() {}
  // One step for the seat to play.
  void Play();
  // The hand index to play (the hand sorted by rank, then suit).
  int ChooseCaptureCard(int seat) const;
  int ChooseBuildCard(int seat) const;
  int ChooseDiscardCard(int seat) const;

 private:
  void Pause(bool refresh);

  CrookState& m_rState;
  CrookGame& m_rGame;
};
