// One pile of the solitaire table: tableau column, foundation, waste, flip
// pile, reserve or cell. It keeps its cards bottom first, knows where the
// next card goes, draws an outline where it is empty and decides by the
// rules its variant gives it whether a card may come in. A move is AddCard
// on the destination, then RemoveCard on the source.
#pragma once

#include <array>

#include "Card/oldcard.h"
#include "Card/solitaire/solrules.h"

class kivView;

namespace sol {

class SolCard;

class SolHand : public Hand {
 public:
  static constexpr int EXTRA_VIEWS = 1024;
  static constexpr int32_t STACK_EDGE_VIEW = 3150701;

  // Registers the pile with the current game (at most 100).
  SolHand();
  // Hides and deletes its pictures.
  ~SolHand() override;

  virtual void SetUpHand(int index);
  virtual void CreateOutlineViews(bool target, bool outline);
  virtual bool CanAccept(SolCard* card);
  virtual void RefreshTop(int count);
  virtual void AddCard(SolCard* card);
  virtual void RemoveCard(SolCard* card);
  virtual void AdvanceFan();
  virtual void BackUpFan();
  // Moves the next card's place one step along the fan (`sign` 1 forward,
  // -1 back): `down` on a downward fan, `right` on a fan to the right.
  void StepFan(int sign, int down, int right);
  virtual int GetNextPriority();
  virtual void FindFreePosition(int& x, int& y);
  virtual void UpdateNeighbours(SolCard* card);
  virtual int GetPositionIndex(SolCard* card);

  SolCard* GetCard(int index) const;
  SolCard* GetTopCard() const;

  // The rule tests of the pile, on cards.
  bool IsStepUp(const SolCard* top, const SolCard* card) const;
  bool IsStepDown(const SolCard* top, const SolCard* card) const;
  static bool IsSameSuit(const SolCard* top, const SolCard* card);
  static bool IsOtherColour(const SolCard* top, const SolCard* card);
  // The sequence rule; false without a top card.
  bool Follows(const SolCard* top, const SolCard* card) const;
  // The empty rule; false unless the pile is empty.
  bool EmptyAccepts(const SolCard* card) const;
  // The leave rule of the pile the card comes from, towards this pile.
  bool SourceAllows(const SolCard* card) const;
  // May the card be lifted with everything above it?
  bool IsMovableRun(const SolCard* card) const;

  void HideExtraViews();
  // Every foundation of the current game wants the card's rank when empty.
  static void SetFoundationBaseRank(const SolCard* card);
  void StackNextPosition();
  void ShowStackEdge();

  // The rules as the window-free tests see them.
  SolPileRules Rules() const;

  kivView* targetView = nullptr;
  kivView* outlineView = nullptr;
  std::array<kivView*, EXTRA_VIEWS> extraViews{};
  bool wrap = false;
  int capacity = 0;
  int sequenceRule = SEQ_NEVER;
  int step = 1;
  int emptyRule = EMPTY_NOTHING;
  int emptyRank = 0;
  int pickUpRule = PICKUP_TOP;
  int outlineX = 0;
  int outlineY = 0;
  int leaveRule = LEAVE_ANYWHERE;

 private:
  void PlaceAppended(SolCard* card);
  void StepAfterLaying();
};

}  // namespace sol
