// A development room (settings key "Room=1901"): every card-face set in each
// seat's turn, the jokers, the user's back, a stock and the tutorial panel
// with sample topics, to look the card pictures over in one place.
#pragma once

#include <vector>

#include "Card/cardroom.h"

class CardDisplay;
class StockDisplay;

constexpr int ROOM_CARD_PICTURES = 1901;

class CardDevRoom : public CardRoom {
 public:
  CardDevRoom() = default;
  ~CardDevRoom() override;

  void Init() override;

  const std::vector<CardDisplay*>& GetDisplays() const { return m_aDisplays; }
  StockDisplay* GetStock() const { return m_poStock; }

 private:
  // A card of the set, in the design's turn, at (x, y).
  void AddCard(int32_t set, CardCode card, int design, int x, int y, bool faceDown);

  std::vector<CardDisplay*> m_aDisplays;
  StockDisplay* m_poStock = nullptr;
};
