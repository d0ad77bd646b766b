// The Go Fish table as the turn flow meets it. The flow asks it to redraw,
// to show the standings, to start the fish and to run the five moves of the
// game: the deal, refilling an empty hand, laying down a book, an ask (with
// its Go Fish answer) and fishing. The room's table draws and animates
// these; this base does each at once, in the order the animated table does
// at game speed 0, over five still fish of its own (the simulator and the
// tests play through it). The person's input comes in through the same
// presses the cards, the opponents and the book bottle take.
#pragma once

#include "Card/card.h"

class GoFishGame;

constexpr int GOFISH_FISH_COUNT = 5;

// A fish of the base table: whether it crosses the screen, whether it is out
// of view, and where it is.
struct GoFishFakeFish {
  bool swimming = true;
  bool hidden = false;
  int x = 0;
};

class GoFishTable {
 public:
  explicit GoFishTable(GoFishGame& game);
  virtual ~GoFishTable() = default;

  // Redraws the table: the hands are shown sorted by rank.
  virtual void Refresh();
  virtual void HideBalloons() {}
  // Drops whatever move is running and clears the flow's busy flag.
  virtual void ResetTable();
  // The standings; closing them steps the flow.
  virtual void ShowStandings();
  virtual void StartFish() {}
  // The seat's book bottle blinks until he says Go Fish.
  virtual void BlinkBottle(int /*seat*/) {}

  // The five moves; each ends by stepping the flow.
  virtual void RunDeal();
  virtual void RunRefill();
  virtual void RunBook(int i0, int i1, int i2, int i3);
  virtual void RunAsk();
  // The ask from its Go Fish answer on (after a person said it).
  virtual void RunGoFish();
  // fish -1: a draw from the stock with no fish in view.
  virtual void RunFish(int fish);

  virtual bool IsFishSwimming(int i) const { return Fish(i).swimming; }
  virtual bool IsFishHidden(int i) const { return Fish(i).hidden; }
  virtual int GetFishX(int i) const { return Fish(i).x; }

  // The two halves of laying down a book, which the animated table runs
  // around its pictures. First the current player's book goes down: his
  // count, the computer player's memory, his hand and the redraw, and the
  // stage that follows when he keeps cards; false when his hand is left
  // empty.
  bool LayDownBook(int rank, int i0, int i1, int i2, int i3);
  // The book counted for the turn's rewards, and the cards taken since
  // forgotten.
  void CountBook();

  // The person's presses; false when the press was not taken.
  bool ClickCard(int index);
  bool ClickPlayer(int player);
  bool ClickBottle(int seat);

  GoFishFakeFish fish[GOFISH_FISH_COUNT];

 protected:
  GoFishGame& m_rGame;

 private:
  const GoFishFakeFish& Fish(int i) const { return fish[(i % GOFISH_FISH_COUNT + GOFISH_FISH_COUNT) % GOFISH_FISH_COUNT]; }
  // Whether a person at the current seat may choose his ask now.
  bool IsPersonAsking() const;
};
