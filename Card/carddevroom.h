// A development room (settings key "Room=1901"): every card-face set in each
// seat's turn, the jokers, the user's back, a stock and the tutorial panel
// with sample topics, to look the card pictures over in one place; its
// Settings button opens the settings dialog with a sample game page.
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
  void ButtonClicked(int id) override;

  // The sample page of the settings dialog: a dealing pace and a check box,
  // with a help box that explains them.
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;

  static constexpr int ID_SETTINGS = 1;
  // The sample page's groups.
  static constexpr int GROUP_PACE = 1;
  static constexpr int GROUP_FACE_UP = 2;
  static constexpr int GROUP_HELP = 3;
  int GetPace() const { return m_nPace; }
  bool IsFaceUp() const { return m_bFaceUp; }

  const std::vector<CardDisplay*>& GetDisplays() const { return m_aDisplays; }
  StockDisplay* GetStock() const { return m_poStock; }

 private:
  // A card of the set, in the design's turn, at (x, y).
  void AddCard(int32_t set, CardCode card, int design, int x, int y, bool faceDown);

  std::vector<CardDisplay*> m_aDisplays;
  StockDisplay* m_poStock = nullptr;
  int m_nPace = 1;
  bool m_bFaceUp = false;
};
