// The face-down supply beside the piles. It is not a pile and keeps no
// list: its cards are the deck's cards not in play, dealt from the deck
// top down, skipping every card that lies in a pile. It keeps a count,
// draws that many backs as a slightly uneven stack and, on a click, deals
// its cards per draw to the pile the variant names (the waste).
#pragma once

#include <array>

#include "kivlib/kivview.h"

namespace sol {

class SolStock : public kivView {
 public:
  static constexpr int MAX_VIEWS = 1024;
  static constexpr int32_t EDGE_VIEW = 3150701;
  // The empty pile's outline under the stack, which shows where the stock
  // lies once it is empty.
  static constexpr int32_t OUTLINE_VIEW = 3100070;

  SolStock();
  ~SolStock() override;

  void Init() override;
  // Moves the stock and remembers the place (the rollover label's anchor).
  void SetPosition(int x, int y);
  void SetCardCount(int count) { cardCount = count; }
  int GetCardCount() const { return cardCount; }
  void SetCardsPerDraw(int count) { numCardsToGet = count; }
  int GetCardsPerDraw() const { return numCardsToGet; }

  // Whether a click may deal now.
  bool CanDraw();
  // Deals the cards of one draw to the variant's stock pile: one undo step.
  void DrawCards();
  // Turns the waste back into the stock: one undo step.
  void ResetFromWaste();
  // Redraws the stack, or hides the stock (and offers the reset) when it is
  // empty; either way its outline marks the place.
  void Refresh();
  void RedrawStack();
  void Hide() override;
  void HandleEvent(kivEvent& event) override;
  kivView* GetOutline() const { return outlineView; }

  int anchorX = 0;
  int anchorY = 0;
  bool drawing = false;
  bool pressed = false;

 private:
  int numCardsToGet = 0;
  int cardCount = 0;
  std::array<kivView*, MAX_VIEWS> cardViews{};
  std::array<kivView*, MAX_VIEWS> edgeViews{};
  kivView* outlineView = nullptr;

  void ShowOutline();
};

}  // namespace sol
