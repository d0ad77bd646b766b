// The person's Pinochle dialogs: the bidding dialog (a bid from the spin
// box, or a pass), the trump dialog (four suit buttons with their hot keys)
// and the meld box, through which the person melds and every seat's melds
// are shown as tiles. The buttons pass the clicks to the game, which makes
// every check of the rules; each button knows itself by its place.
#pragma once

#include <cstdint>

#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivview.h"

class PinochleGame;
class PinochlePlayer;
class kivSpinBox;
class kivText;

// The bidding dialog's own picture (the layout's buttons reach below the
// shared 194 x 165 panel), the trump dialog's, the meld boxes' and the
// meld tiles'.
constexpr int32_t PINOCHLE_BIDDING_VIEW = 3112002;
constexpr int32_t PINOCHLE_TRUMP_DIALOG_VIEW = 3100265;
constexpr int32_t PINOCHLE_MELD_BOX_VIEW = 3112003;
constexpr int32_t PINOCHLE_TWO_HAND_MELD_VIEW = 3100243;
constexpr int32_t PINOCHLE_MELD_TILE_VIEW = 25311;
constexpr int PINOCHLE_BID_SPIN_BOX = 1;

class PinochleHumanBiddingButton : public kivButton {
 public:
  void Click() override;
  // 0 for the Bid button's place in the dialog, 1 for Pass's, else -1.
  static int KindAt(int x, int y);
};

class PinHumanBiddingDialog : public kivDialogBox {
 public:
  PinHumanBiddingDialog() : kivDialogBox(false, nullptr) {}
  ~PinHumanBiddingDialog() override;
  void Init() override;
  // Shown for the person on turn: the high-bid line, the spin box from the
  // lowest legal bid up to 2000.
  void Open();

  PinochleHumanBiddingButton* bidButtons[2] = {};
  kivText* bidInfoText = nullptr;
  kivSpinBox* bidSpinBox = nullptr;
  kivText* titleLabel = nullptr;
};

class PinTrumpButton : public kivButton {
 public:
  void Click() override;
  // The suit (1 clubs .. 4 spades) of a button's place; 0 for none.
  static int SuitAt(int x, int y);
};

class PinTrumpDialog : public kivDialogBox {
 public:
  PinTrumpDialog() : kivDialogBox(true, nullptr) {}
  ~PinTrumpDialog() override;
  void Init() override;
  void Open();

  PinTrumpButton* suitButtons[4] = {};
  kivText* promptText = nullptr;
};

class PinMeldTile : public kivView {
 public:
  PinMeldTile(int x, int y, int priority);
  // The meld-list row a base tile shows.
  int row = -1;
};

class PinochleHumanMeldingButton : public kivButton {
 public:
  // By its offset below the box: Add or OK (89), Done (119).
  void Click() override;
};

class PinochleHumanMeldingTwoHandButton : public kivButton {
 public:
  void Click() override;
};

constexpr int MELD_BOX_TILES = 12;

// A view on the main plane over the table; its buttons, texts and tiles are
// the main plane's too, and it owns them.
class PinMeldDialog : public kivView {
 public:
  PinMeldDialog();
  ~PinMeldDialog() override;
  PinMeldDialog(const PinMeldDialog&) = delete;
  PinMeldDialog& operator=(const PinMeldDialog&) = delete;

  void Init() override;
  void Show() override;
  void Hide() override;
  // The pointer in review: over a tile its row's text and cards, over a
  // seat's cards that seat's melds.
  void HandleEvent(kivEvent& event) override;
  // Everything the box shows follows the game: its picture and place for
  // the type, the buttons for the meld mode, the title and the melder's
  // tiles. Called after every step while the box is shown.
  void Refresh();
  void ShowMeldTiles(PinochlePlayer* player);
  void HideMeldTiles();
  void ShowRowHint(int x, int y);
  void ClearMeldHint();
  void SwitchReviewedPlayer(int x, int y);
  PinochlePlayer* FindPlayerUnderPointer(int x, int y) const;
  // The number of tiles shown.
  int CountShownTiles() const;

  PinochleHumanMeldingButton* addButton = nullptr;
  PinochleHumanMeldingButton* doneButton = nullptr;
  PinochleHumanMeldingButton* okButton = nullptr;
  PinochleHumanMeldingTwoHandButton* twoHandDoneButton = nullptr;
  kivText* titleText = nullptr;
  kivText* helpText = nullptr;
  kivText* meldHintTextLabel = nullptr;
  PinMeldTile* meldButtons[MELD_BOX_TILES] = {};
  PinMeldTile* meldOverlays[MELD_BOX_TILES] = {};
  PinMeldTile* meldMultiples[MELD_BOX_TILES] = {};

 private:
  void Centre();
  void CreateMeldTiles();
  void PlaceParts(bool twoHand);
};
