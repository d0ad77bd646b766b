// The Pinochle computer player. So far it finds melds (for every seat: the
// computer's whole meld, the value its bidding weighs, and each press of the
// human's meld button); until its bidding and card play arrive it passes,
// names its longest suit trump and plays its first legal card.
#pragma once

class PinochleCard;
class PinochleGame;
class PinochlePlayer;

class PinochleAI {
 public:
  explicit PinochleAI(PinochleGame& game) : m_rGame(game) {}

  // Makes the first meld group the player's cards (a person's: the selected
  // ones) allow, in the fixed order run, run on a royal marriage, royal
  // marriage, aces, kings, queens, jacks around, pinochle, dix, marriage;
  // its points, 0 when none remains or the meld list is full.
  int MeldNext(PinochlePlayer* player);
  // Every meld of the hand: the total, also kept in the player's meldPoints.
  int MeldHand(PinochlePlayer* player);

  // 0: a pass.
  int ChooseBid(PinochlePlayer* player);
  int ChooseTrump(PinochlePlayer* player);
  PinochleCard* ChooseCard(PinochlePlayer* player);

 private:
  PinochleGame& m_rGame;
};
