// The money on a casino table drawn as stacks of chips: one stack per table
// position and hand, up to thirty chips, and a small tag with the amount
// while the pointer rests on a stack. A click on the area puts the player's
// current bet down, a right click takes it back. A table's own bet area
// places the stacks (the chip and tag positions below).
#pragma once

#include "casino/blackjack/blackjackstate.h"
#include "casino/blackjack/casinobet.h"
#include "casino/bettag.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/geometry.h"

class kivActor;
class kivRect;

class BetAreaDisplay : public kivView {
 public:
  static constexpr int CHIP_VIEW = 5009;
  // Light letters over the tag's dark shadow.
  static constexpr int TAG_FONT = 141;

  ~BetAreaDisplay() override;

  void SetBet(CasinoBet* bet) { m_poBet = bet; }
  CasinoBet* GetBet() const { return m_poBet; }

  // Draws the (position, hand) stack anew from its amount.
  virtual void ShowChips(int position, int hand);
  // Chip i of the stack, of denomination d (0 the largest).
  virtual void AddChip(int position, int hand, int i, int denomination);
  virtual void RemoveChips(int position, int hand);
  virtual void RemoveAllChips();
  virtual Money GetShownAmount(int position, int hand);
  virtual int GetChipView() { return CHIP_VIEW; }
  // The drawing priority of a stack's lowest chip.
  virtual int GetStackBase() { return 20; }
  virtual int GetChipX(int /*position*/, int /*hand*/) { return 0; }
  virtual int GetChipY(int /*position*/, int /*hand*/) { return 0; }
  // How far each chip sits above the one below it.
  virtual int GetChipStep(int /*position*/, int /*hand*/) { return -4; }
  virtual int GetTagX(int position, int hand) { return GetChipX(position, hand); }
  virtual int GetTagY(int position, int hand) { return GetChipY(position, hand); }
  virtual bool FindChipAt(kivEvent& event, int& position, int& hand);
  virtual void ShowBetTag(int position, int hand);

  void LeftMouseUp(kivEvent& event) override;
  void RightMouseUp(kivEvent& event) override;
  void MouseMove(kivEvent& event) override;
  void Show() override;

  void ShowAllChips();
  void HideBetTag();

  kivActor* GetChip(int position, int hand, int i) const { return m_apChips[position][hand][i]; }
  int CountChips(int position, int hand) const;
  BetTag* GetTag() const { return m_poTag; }

 protected:
  // After a click that put chips down or took them back: the tag follows.
  void AfterClick(kivEvent& event, bool acted);

  CasinoBet* m_poBet = nullptr;
  kivActor* m_apChips[CASINO_POSITIONS][CASINO_HANDS][CASINO_STACK_CHIPS] = {};
  BetTag* m_poTag = nullptr;
};

// The blackjack table's bet area of one seat: the seat's stacks at its
// places on the table (the single hand's in the bet circle, split hands'
// beside their cards, the insurance beside the circle), each chip a pixel
// or two off so that a stack looks put down by hand, in the seat's own
// chip picture. A doubled hand shows its bet in two columns side by side.
class BlackjackBetArea : public BetAreaDisplay {
 public:
  static constexpr int STACK_BASE = 75;
  static constexpr int NARROW_CHIP = 33;
  static constexpr int WIDE_CHIP = 46;

  BlackjackBetArea(BlackjackState& state, int seat) : m_rState(state), m_nSeat(seat) {}
  ~BlackjackBetArea() override;

  // Where the seat's (hand) stack lies, before the hand-put-down offset:
  // by how many hands hold money on the seat (the insurance counting as
  // hand 1); (0, 0) when none.
  static kivPoint StackPoint(BlackjackState& state, int seat, int hand);

  void ShowChips(int position, int hand) override;
  void AddChip(int position, int hand, int i, int denomination) override;
  void RemoveChips(int position, int hand) override;
  void RemoveAllChips() override;
  Money GetShownAmount(int position, int hand) override;
  int GetChipView() override;
  int GetStackBase() override { return STACK_BASE; }
  int GetChipX(int position, int hand) override;
  int GetChipY(int position, int hand) override;
  int GetTagX(int position, int hand) override { return StackPoint(m_rState, position, hand).x; }
  int GetTagY(int position, int hand) override { return StackPoint(m_rState, position, hand).y - 15; }

  // Redraws the seat's stacks whose amount or place changed since they
  // were drawn (a split moves the first hand's stack aside).
  void Update();

  kivActor* GetSecondColumnChip(int hand, int i) const { return m_apExtra[hand][i]; }

 private:
  void RemoveSecondColumn(int hand);

  BlackjackState& m_rState;
  int m_nSeat;
  kivActor* m_apExtra[CASINO_HANDS][CASINO_STACK_CHIPS] = {};
  // What each stack was drawn for: its amount, place and doubling.
  struct Drawn {
    Money amount{};
    kivPoint point;
    bool doubled = false;
    // The room hid the seat's money then (a tournament's betting).
    bool hidden = false;
  } m_aDrawn[CASINO_HANDS];
};
