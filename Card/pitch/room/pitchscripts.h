// The three moves of the Pitch table, each run as the room script's child:
// the deal, a card played to the trick and the trick swept to its winner.
// For now each does its part of the game at once, through the same
// operations of the flow its animation will call when its card arrives
// (PitchGame::DealHands and FinishDeal, FinishPlay, FinishSweep), and then
// hands the room script back its step.
#pragma once

#include "Card/card.h"
#include "kivlib/kivscript.h"

class PitchDealScript : public kivScript {
 public:
  void DoState() override;
};

class PitchPlayCardScript : public kivScript {
 public:
  PitchPlayCardScript(int seat, CardCode card) : m_nSeat(seat), m_nCard(card) {}
  void DoState() override;

 private:
  int m_nSeat;
  CardCode m_nCard;
};

class PitchSweepCardsScript : public kivScript {
 public:
  explicit PitchSweepCardsScript(int winner) : m_nWinner(winner) {}
  void DoState() override;

 private:
  int m_nWinner;
};
