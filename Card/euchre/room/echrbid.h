// What the person answers with when bidding or discarding: the first
// round's pass-or-take dialog, the second round's pick-trump dialog, and
// the discard tray into which the dealer who picked up lays one card. Each
// button turns the answer into a call on the game and closes its dialog.
#pragma once

#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivview.h"

class EuchreCard;
class kivCheckBox;
class kivText;

// Pictures of the bidding dialogs and the tray.
constexpr int EUCHRE_PASS_TAKE_VIEW = 3100267;
constexpr int EUCHRE_PICK_TRUMP_VIEW = 3100265;
constexpr int EUCHRE_TRAY_VIEW = 3100013;
// The suit buttons' pictures by suit (spades, clubs, diamonds, hearts).
constexpr int EUCHRE_SUIT_BUTTON_VIEWS[4] = {3100003, 3100000, 3100001, 3100002};

// Pass (in either dialog): the bid is -1 and the room script goes on with it.
class EuchrePassButton : public kivButton {
 public:
  void Click() override;
};

// Order the turned card up, or pick it up for the dealer.
class EuchreTakeItUpButton : public kivButton {
 public:
  void Click() override;
};

// Names the suit its place in the dialog stands for.
class SuitTrumpButton : public kivButton {
 public:
  void Click() override;
  // The suit of a button at (x, y) of the pick-trump dialog.
  static int SuitAt(int x, int y);
};

class DiscardTrayOkayButton : public kivButton {
 public:
  void Click() override;
};

class PassTakeOrAloneDialog : public kivDialogBox {
 public:
  PassTakeOrAloneDialog() : kivDialogBox(false, nullptr) {}
  ~PassTakeOrAloneDialog() override;
  void Init() override;
  void Open();

  kivCheckBox* GetAloneBox() const { return m_poAlone; }
  EuchrePassButton* GetPassButton() const { return m_poPass; }
  EuchreTakeItUpButton* GetTakeButton() const { return m_poTake; }

 private:
  kivCheckBox* m_poAlone = nullptr;
  EuchrePassButton* m_poPass = nullptr;
  EuchreTakeItUpButton* m_poTake = nullptr;
};

class PickTrumpDialog : public kivDialogBox {
 public:
  PickTrumpDialog() : kivDialogBox(true, nullptr) {}
  ~PickTrumpDialog() override;
  void Init() override;
  void Open();

  kivCheckBox* GetAloneBox() const { return m_poAlone; }
  EuchrePassButton* GetPassButton() const { return m_poPass; }
  SuitTrumpButton* GetSuitButton(int suit) const { return suit >= 0 && suit < 4 ? m_apSuits[suit] : nullptr; }

 private:
  EuchrePassButton* m_poPass = nullptr;
  SuitTrumpButton* m_apSuits[4] = {};
  kivCheckBox* m_poAlone = nullptr;
};

class DiscardTray : public kivView {
 public:
  ~DiscardTray() override;
  void Init() override;
  void Show() override;
  void Hide() override;
  // The card goes into the tray (or comes back out of it to its hand place).
  void AddCard(EuchreCard* card);
  void RemoveCard(EuchreCard* card);
  // The card was pressed to be dragged out: the tray is empty again, and
  // the game puts the card back where it is let go.
  void Release();

  DiscardTrayOkayButton* GetOkButton() const { return m_poOk; }
  int GetCount() const { return m_nCount; }
  int GetPlaceX() const { return m_nPlaceX; }
  int GetPlaceY() const { return m_nPlaceY; }

 private:
  DiscardTrayOkayButton* m_poOk = nullptr;
  kivText* m_poLabel = nullptr;
  int m_nPlaceX = 353;
  int m_nPlaceY = 208;
  int m_nCount = 0;
};
