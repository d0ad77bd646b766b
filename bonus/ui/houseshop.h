// The house shop: where the money of the levels is spent. In mansion mode
// it shows the player's house and sells its elements in four categories
// (improvements, furniture, garden, seaside fun); chosen elements stand in
// the picture in their chosen look until bought. In unlock mode it sells
// the bonus games and card backs at the file's prices. Opened by screen
// command 47, left by "btnSkip" (next command 55, which frees the house's
// pictures) or with the local menu's way to the main menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bonus/ui/dialog.h"
#include "bonus/ui/house.h"

class CButton;

class CHouseShop : public CDialog {
 public:
  static constexpr int32_t kWares = 14;
  static constexpr int32_t kFirstImage = 5000, kLastImage = 7000;
  static constexpr const char* kFolder = "800x600/SELVO_HOUSE";
  static constexpr const char* kElementFile = "800x600/SELVO_HOUSE/selvo_house.cfg";
  enum Mode : int32_t { MANSION = 0, UNLOCK = 1 };

  CHouseShop() = default;
  ~CHouseShop() override;

  // The house's pictures, then "selvo_house.cfg"; 0 when either fails (the
  // caller ends the program).
  int32_t Load(CGameContext* context);
  int32_t OnLoaded() override;
  int Update() override;
  int OnKeyDown(int key) override;
  int OnMouseHover(int x, int y) override;
  void RequestClose() override;
  void Redraw(CDialog* closed) override;
  int32_t OnCommand(CControl* control) override;

  // "labelMoneyPrefix", the amount, "labelMoneySuffix" as the caption.
  void SetMoneyLabel(const char* name, int32_t amount);
  // What ware button slot stands for: the position in the category's
  // unbought list (mansion) or the extra's number (unlock); -1 for nothing.
  int32_t ItemAtSlot(int32_t slot);
  void UpdateBuyState();
  void RefreshCaptions();
  void RefreshWareStates();
  void RefreshWares();
  void RefreshCategoryButtons();
  void ClearSelection();
  void Buy();

  CHouse& GetHouse() { return m_house; }
  int32_t GetMode() const;
  int32_t GetCategory() const;
  int32_t GetCardCost() const { return m_cardCost; }
  int32_t GetGameCost() const { return m_gameCost; }
  const std::vector<int32_t>& GetChosenExtras() const { return m_chosenExtras; }
  // Set when the element file named a picture the pack does not have.
  bool IsMissingPicture() const { return m_missingPicture; }

 protected:
  // The element file the house is read from.
  virtual const char* ElementFile() const { return kElementFile; }

 private:
  PlayerState& Player() const;
  CButton* Ware(int32_t i) const;
  // The house's unbought elements of the current category.
  std::vector<CHouseElement*> Unbought();
  // A ware button back to its normal look through its highlight, redrawn.
  static void ResetWareBox(CControl* button);
  void SetCaptionText(const char* control, const char* key);
  // "labelMoneyPrefix", the amount, "labelMoneySuffix".
  std::string MoneyText(int32_t amount) const;
  // The element's description under the heading, with its price on the
  // line below: the price shows whether or not the player can pay it yet.
  void Describe(const HouseElementRecord& record);
  void PlayShopSound(int32_t number);

  CHouse m_house;
  std::vector<int32_t> m_chosenExtras;
  int32_t m_cardCost = 0;
  int32_t m_gameCost = 0;
  int32_t m_mouseX = -1, m_mouseY = -1;
  bool m_missingPicture = false;
};
