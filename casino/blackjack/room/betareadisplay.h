// The money on a casino table drawn as stacks of chips: one stack per table
// position and hand, up to thirty chips, and a small tag with the amount
// while the pointer rests on a stack. A click on the area puts the player's
// current bet down, a right click takes it back. A table's own bet area
// places the stacks (the chip and tag positions below).
#pragma once

#include "casino/blackjack/casinobet.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"

class kivActor;
class kivRect;

// A stack's amount: a light text over a dark shadow two pixels down and
// right, shown only while the text is fully opaque.
class BetTag : public kivText {
 public:
  ~BetTag() override;
  void Show() override;
  void Hide() override;
  void MoveTo(int x, int y) override;
  void SetTagAlpha(int alpha);
  kivRect* GetShadow() const { return m_poShadow; }

 private:
  kivRect* m_poShadow = nullptr;
};

class BetAreaDisplay : public kivView {
 public:
  static constexpr int CHIP_VIEW = 5009;
  static constexpr int TAG_FONT = 4;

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
