/*
 * Turns button clicks and pointer moves into calls on the room's game, and redraws the bidding,
 * trump and meld boxes from that game's state. Buttons look up the game, table and box afresh
 * through roomPinochle at each click and tell what they are from their position, so the layout
 * numbers both place a button and identify it. The bidding and trump dialogs add their parts in
 * Init and show them in Open. The meld box is a plain view that creates, positions and deletes its
 * own parts. Its Refresh reads the meld mode, game type and melder and updates the parts to match;
 * pointing at another seat's cards in review changes the melder and runs it again.
 */
#include "Card/pinochle/room/pinochledialogs.h"

#include <string>

#include "Card/pinochle/pinochlegame.h"
#include "Card/pinochle/room/pinochleroom.h"
#include "Card/pinochle/room/pinochletable.h"
#include "Card/pinochle/room/pinochlewidgets.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivspinbox.h"
#include "kivlib/kivtext.h"
#include "shell/util.h"

namespace {

constexpr int TITLE_FONT = 73;
constexpr int TEXT_FONT = 31;
constexpr int HELP_FONT = 35;
constexpr int LABEL_FONT = 72, PRESSED_FONT = 75, DISABLED_FONT = 74;
constexpr int SPIN_DISABLED_FONT = 66;
constexpr int WIDE_BUTTON_VIEW = 3300200;
// Bid and Pass stand 70 apart: narrower than the shared button.
constexpr int BID_BUTTON_VIEW = 3112005;
constexpr int SMALL_BUTTON_VIEW = 3300228;
constexpr int SPIN_BOX_VIEW = 3300231;
constexpr int SPIN_UP_VIEW = 3300203;
constexpr int SPIN_DOWN_VIEW = 3300204;
constexpr int SUIT_BUTTON_VIEW = PINOCHLE_TRUMP_VIEW;  // + suit - 1
constexpr int CENTRED = JUSTIFY_CENTER | JUSTIFY_VCENTER;
constexpr char ENTER = 13;

// The bidding dialog's button row and the two buttons' left edges.
constexpr int BID_ROW_Y = 139;
constexpr int BID_X = 17, PASS_X = 87;
// The meld box's buttons below its top edge, and the two-hand Done's left
// edge.
constexpr int ADD_OFFSET = 89, DONE_OFFSET = 119;
// Left edge shared by Add, OK and Done, measured from the box's own left edge.
constexpr int BUTTONS_X = 230;
constexpr int TWO_HAND_DONE_X = 95, TWO_HAND_DONE_Y = 130;
constexpr int TWO_HAND_BOX_X = 272, TWO_HAND_BOX_Y = 188;
// The tile grid: six columns, two rows, under the box's title.
constexpr int TILE_X = 12, TILE_Y = 32, TILE_DX = 48, TILE_DY = 28;

// Null while no room exists, so callers test the result before using it.
PinochleGame* Game() { return roomPinochle ? roomPinochle->GetGame() : nullptr; }
PinochleTable* Table() { return roomPinochle ? roomPinochle->GetTable() : nullptr; }
kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }

using pinochlewidgets::Place;
using pinochlewidgets::SetTextOf;
using pinochlewidgets::ShowOrHide;

// Calls the button just when its state would change, so Refresh can run after every step without
// repeating the same call.
void SetEnabled(kivButton* button, bool on) {
  if (button && button->IsEnabled() != on) button->SetEnabled(on);
}

// The button starts hidden at (0, 0), and the caller must place and show it. A hotKey of 0 leaves
// it without a key. The new object belongs to the caller.
template <typename Button>
Button* MakeButton(int view, int priority, const char* sid, char hotKey) {
  auto* button = new Button;
  button->SetViewAndInit(view, 0, 0, priority, -1);
  button->SetLabel(GetString(sid), LABEL_FONT, PRESSED_FONT, DISABLED_FONT, -1, 0, 0);
  if (hotKey) button->SetHotKey(hotKey);
  button->Hide();
  return button;
}

kivText* MakeText(int font, int width, int height, int priority, int justification) {
  auto* text = new kivText;
  text->Init("", font, width, height, 0, 0, priority, justification, -1);
  text->Hide();
  return text;
}

// Takes the pointer by reference: the button leaves its plane's cast before it is deleted, so the
// plane keeps no entry for a dead object, and the pointer becomes null, which makes a second call
// do nothing.
template <typename Button>
void DeleteButton(Button*& button) {
  if (!button) return;
  if (kivPlane* plane = button->GetPlane()) plane->RemoveFromCast(button);
  delete button;
  button = nullptr;
}

template <typename Feature>
void DeleteFeature(Feature*& feature) {
  delete feature;
  feature = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// The bidding dialog.

int PinochleHumanBiddingButton::KindAt(int x, int y) {
  // Both coordinates must match exactly: (87, 139) gives 1 for Pass, while (87, 140) gives -1.
  // Moving a button without changing these constants would leave it dead.
  if (y != BID_ROW_Y) return -1;
  return x == BID_X ? 0 : x == PASS_X ? 1 : -1;
}

void PinochleHumanBiddingButton::Click() {
  PinochleGame* game = Game();
  PinochleTable* table = Table();
  PinHumanBiddingDialog* dialog = table ? table->GetBiddingDialog() : nullptr;
  if (!game || !dialog) return;
  // The dialog's features stand in its own coordinates.
  const int kind = KindAt(GetX(), GetY());
  // The bid is whatever the spin box holds at the moment of the click. A kind of -1 matches
  // neither branch, so the click does nothing.
  if (kind == 0 && dialog->bidSpinBox) game->HumanBid(dialog->bidSpinBox->GetValue());
  else if (kind == 1) game->HumanPass();
}

PinHumanBiddingDialog::~PinHumanBiddingDialog() = default;

void PinHumanBiddingDialog::Init() {
  kivDialogBox::Init();
  SetPicture(PINOCHLE_BIDDING_VIEW, 0);
  SetDragBarHeight(25);
  if (!titleLabel)
    titleLabel = AddText(nullptr, 0, GetString("SID_PINOCHLE_BID"), TITLE_FONT, 156, 25, 3, 3, 1, CENTRED, -1);
  AddText(nullptr, -1, GetString("SID_PINOCHLE_YOURBID_COLON"), TEXT_FONT, 60, 15, 23, 59, 3,
          JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  if (!bidInfoText) bidInfoText = AddText(nullptr, -1, "", TEXT_FONT, 150, 15, 4, 103, 3, CENTRED, -1);
  static const char* const kLabels[2] = {"SID_PINOCHLE_BID", "SID_GENERIC_PASS"};
  for (int i = 0; i < 2; ++i) {
    // A button left from an earlier Init is kept, so its pointer stays valid and is not
    // overwritten.
    if (bidButtons[i]) continue;
    bidButtons[i] = new PinochleHumanBiddingButton;
    AddButton(bidButtons[i], -1, BID_BUTTON_VIEW, i == 0 ? BID_X : PASS_X, BID_ROW_Y, 3, GetString(kLabels[i]),
              LABEL_FONT, PRESSED_FONT, DISABLED_FONT, -1, 0);
  }
  // Each arrow stands where it points: up above, down below.
  if (!bidSpinBox)
    bidSpinBox = AddSpinBox(nullptr, PINOCHLE_BID_SPIN_BOX, SPIN_BOX_VIEW, 87, 50, 1, SPIN_DOWN_VIEW, 44, 20,
                            SPIN_UP_VIEW, 44, 4, "", TEXT_FONT, SPIN_DISABLED_FONT, 33, 16, 7, 10, 100, 2000, 10,
                            CENTRED);
  AddRect(nullptr, 0, 162, 1, 3, 133, 1, 35, 60, 71, 35, 60, 71);
  AddRect(nullptr, 0, 162, 1, 4, 134, 1, 35, 60, 71, 35, 60, 71);
}

// Without a current player nothing is shown and the game is not told. OpenHumanBidding runs before
// the info text and the minimum are read, so both reflect the game as that call leaves it.
void PinHumanBiddingDialog::Open() {
  PinochleGame* game = Game();
  PinochlePlayer* player = game ? game->GetPlayer(game->currentPlayer) : nullptr;
  if (!player) return;
  game->OpenHumanBidding();
  if (bidInfoText) SetTextOf(bidInfoText, game->GetBidInfoText());
  kivPlane::Show();
  for (kivButton* button : bidButtons)
    if (button) {
      button->Enable();
      button->Show();
    }
  if (bidInfoText) bidInfoText->Show();
  if (bidSpinBox) {
    const int minimum = game->GetBidMinimum();
    bidSpinBox->SetMinimum(minimum);
    // Starts from the player's earlier bid, held within the range. With a minimum of 250, a bid of
    // 0 shows 250, 300 stays 300 and 2100 shows 2000. The minimum is set first so that the value
    // meets the new lower limit, not that of the last opening.
    bidSpinBox->SetValue(player->bid < minimum ? minimum : player->bid > 2000 ? 2000 : player->bid);
    bidSpinBox->Show();
  }
}

// ---------------------------------------------------------------------------
// The trump dialog.

int PinTrumpButton::SuitAt(int x, int y) {
  // x picks the column; within it y of 47 means the upper button and any other y the lower one. So
  // (88, 119) gives diamonds. These numbers repeat kPlaces in Init, and the two must change
  // together.
  if (x == 28) return y == 47 ? CLUBS : HEARTS;
  if (x == 88) return y == 47 ? SPADES : DIAMONDS;
  return 0;
}

void PinTrumpButton::Click() {
  PinochleGame* game = Game();
  PinochleTable* table = Table();
  PinTrumpDialog* dialog = table ? table->GetTrumpDialog() : nullptr;
  if (!game || !dialog) return;
  const int suit = SuitAt(GetX(), GetY());
  if (suit != 0) game->HumanChooseTrump(suit);
}

PinTrumpDialog::~PinTrumpDialog() = default;

void PinTrumpDialog::Init() {
  kivDialogBox::Init();
  SetPicture(PINOCHLE_TRUMP_DIALOG_VIEW, 0);
  SetDragBarHeight(25);
  AddText(nullptr, 0, GetString("SID_PINOCHLE_CHOOSETRUMP"), TITLE_FONT, 156, 25, 3, 3, 1, CENTRED, -1);
  AddGroupBox(nullptr, 0, GetString("SID_PINOCHLE_SUITS"), TEXT_FONT, 154, 154, 8, 38, 3, 35, 60, 71, 35, 60, 71,
              false);
  struct Place {
    int x, y;
    char key;
  };
  // Clubs, diamonds, hearts, spades.
  static constexpr Place kPlaces[4] = {{28, 47, 'c'}, {88, 119, 'd'}, {28, 119, 'h'}, {88, 47, 's'}};
  // The index is the suit less one, so picture, place and key must keep one order: i = 2 takes the
  // third suit picture, place (28, 119) and key 'h', and SuitAt answers hearts for that place.
  for (int i = 0; i < 4; ++i) {
    if (suitButtons[i]) continue;
    suitButtons[i] = new PinTrumpButton;
    AddButton(suitButtons[i], -1, SUIT_BUTTON_VIEW + i, kPlaces[i].x, kPlaces[i].y, 3, nullptr, -1, -1, -1, -1,
              kPlaces[i].key);
  }
  if (!promptText)
    promptText = AddText(nullptr, -1, GetString("SID_PINOCHLE_SELECTTRUMP"), TEXT_FONT, 126, 66, 21, 198, 3, CENTRED,
                         -1);
}

void PinTrumpDialog::Open() {
  kivPlane::Show();
  for (kivButton* button : suitButtons)
    if (button) {
      button->Enable();
      button->Show();
    }
  if (promptText) promptText->Show();
}

// ---------------------------------------------------------------------------
// The meld box.

PinMeldTile::PinMeldTile(int x, int y, int priority) {
  // The tile stays at this place for good; later updates change its picture and visibility. Its
  // row stays -1 until ShowMeldTiles assigns one, and ShowRowHint passes over such a tile.
  SetViewAndInit(PINOCHLE_MELD_TILE_VIEW, x, y, priority, -1);
  SetCel(0);
  Hide();
}

void PinochleHumanMeldingButton::Click() {
  PinochleGame* game = Game();
  PinochleTable* table = Table();
  PinMeldDialog* box = table ? table->GetMeldBox() : nullptr;
  if (!game || !box) return;
  // Button and box share the main plane's coordinates, so the box's top is subtracted: with the
  // box at y 100, a button at 189 gives 89, the Add and OK place.
  const int offset = GetY() - box->GetY();
  if (offset == ADD_OFFSET) {
    // Add and OK stand at the same place, so the offset cannot tell them apart. Refresh shows one
    // or the other, and Add being visible decides which was meant.
    if (box->addButton && !box->addButton->IsHidden()) game->AddSelection();
    else game->DismissMeldBox();
  } else if (offset == DONE_OFFSET) {
    game->FinishMelding();
  }
  if (table) table->Sync();
}

void PinochleHumanMeldingTwoHandButton::Click() {
  PinochleGame* game = Game();
  PinochleTable* table = Table();
  PinMeldDialog* box = table ? table->GetMeldBox() : nullptr;
  if (!game || !box || GetX() - box->GetX() != TWO_HAND_DONE_X) return;
  game->FinishTwoHandMeld();
  if (table) table->Sync();
}

// The tiles come last because they take their positions from the box's corner once and PlaceParts
// does not move them. Created before Centre, they would stand away from the box.
PinMeldDialog::PinMeldDialog() {
  SetViewAndInit(PINOCHLE_MELD_BOX_VIEW, 0, 0, 1000, -1);
  // Placed at (0, 0) after its Init: centred again, its parts with it.
  Centre();
  PlaceParts(false);
  Hide();
  CreateMeldTiles();
}

PinMeldDialog::~PinMeldDialog() {
  DeleteButton(addButton);
  DeleteButton(doneButton);
  DeleteButton(okButton);
  DeleteButton(twoHandDoneButton);
  DeleteFeature(titleText);
  DeleteFeature(helpText);
  DeleteFeature(meldHintTextLabel);
  for (int i = 0; i < MELD_BOX_TILES; ++i) {
    DeleteFeature(meldButtons[i]);
    DeleteFeature(meldOverlays[i]);
    DeleteFeature(meldMultiples[i]);
  }
}

// Each part is made just once, so running Init again reuses it and merely positions it anew.
void PinMeldDialog::Init() {
  kivView::Init();
  Centre();
  if (!addButton) addButton = MakeButton<PinochleHumanMeldingButton>(SMALL_BUTTON_VIEW, 1001, "SID_PINOCHLE_ADD", ENTER);
  if (!doneButton) doneButton = MakeButton<PinochleHumanMeldingButton>(WIDE_BUTTON_VIEW, 1001, "SID_PINOCHLE_DONE", 0);
  if (!okButton) {
    okButton = MakeButton<PinochleHumanMeldingButton>(SMALL_BUTTON_VIEW, 1001, "SID_GENERIC_OK", ENTER);
    // OK stays disabled until Refresh finds the game reporting AllMelded.
    okButton->Disable();
  }
  if (!twoHandDoneButton)
    twoHandDoneButton =
        MakeButton<PinochleHumanMeldingTwoHandButton>(SMALL_BUTTON_VIEW, 1001, "SID_PINOCHLE_DONE", ENTER);
  if (!titleText) titleText = MakeText(TITLE_FONT, CelWidth(), 25, 1001, CENTRED);
  if (!helpText) {
    helpText = MakeText(HELP_FONT, 212, 60, 1001, JUSTIFY_LEFT | JUSTIFY_TOP);
    helpText->SetLineHeight(12);
  }
  if (!meldHintTextLabel) meldHintTextLabel = MakeText(TEXT_FONT, 212, 18, 1001, JUSTIFY_LEFT | JUSTIFY_TOP);
  PlaceParts(false);
}

// On an 800 wide plane a 300 wide picture lands at x 250. Without a main plane the box stays where
// it is. The parts do not follow, so PlaceParts must run after it.
void PinMeldDialog::Centre() {
  if (kivPlane* main = MainPlane()) MoveTo((main->GetWidth() - CelWidth()) / 2, (main->GetHeight() - CelHeight()) / 2);
}

void PinMeldDialog::CreateMeldTiles() {
  for (int i = 0; i < MELD_BOX_TILES; ++i) {
    // Three tiles share each place, stacked by priority: base 1001, overlay 1002, multiple 1003.
    // Tile 7 falls in column 1, row 1, which is 12 + 48 = 60 across and 32 + 28 = 60 down from the
    // box's corner.
    const int x = GetX() + TILE_X + TILE_DX * (i % 6), y = GetY() + TILE_Y + TILE_DY * (i / 6);
    if (!meldButtons[i]) meldButtons[i] = new PinMeldTile(x, y, 1001);
    if (!meldOverlays[i]) meldOverlays[i] = new PinMeldTile(x, y, 1002);
    if (!meldMultiples[i]) meldMultiples[i] = new PinMeldTile(x, y, 1003);
  }
}

// Positions are absolute on the main plane, so this must run after every move of the box. Add and
// OK get the same place on purpose, as they are never shown together.
void PinMeldDialog::PlaceParts(bool twoHand) {
  const int x = GetX(), y = GetY();
  Place(titleText, x, y + 3);
  if (titleText) titleText->SetWidth(CelWidth());
  Place(addButton, x + BUTTONS_X, y + ADD_OFFSET);
  Place(okButton, x + BUTTONS_X, y + ADD_OFFSET);
  Place(doneButton, x + BUTTONS_X, y + DONE_OFFSET);
  Place(twoHandDoneButton, x + TWO_HAND_DONE_X, y + TWO_HAND_DONE_Y);
  // The hint line sits just under the two tile rows: 32 + 2 * 28 + 2 = 90 below the box's top.
  Place(meldHintTextLabel, x + 10, y + TILE_Y + 2 * TILE_DY + 2);
  if (twoHand) {
    Place(helpText, x + 10, y + 53);
    if (helpText) {
      helpText->SetWidth(CelWidth() - 30);
      helpText->SetJustification(CENTRED);
    }
  } else {
    Place(helpText, x + 10, y + 110);
    if (helpText) {
      helpText->SetWidth(212);
      helpText->SetJustification(JUSTIFY_LEFT | JUSTIFY_TOP);
    }
  }
}

// The view must be shown first, since Refresh returns at once while the box is hidden.
void PinMeldDialog::Show() {
  kivView::Show();
  Refresh();
}

void PinMeldDialog::Refresh() {
  PinochleGame* game = Game();
  if (!game || IsHidden()) return;
  const bool twoHand = game->IsTwoHand();
  const int view = twoHand ? PINOCHLE_TWO_HAND_MELD_VIEW : PINOCHLE_MELD_BOX_VIEW;
  // Picture and layout change just when the game type does. The new picture goes in before Centre,
  // which measures it, and PlaceParts follows because the box has moved.
  if (GetView() != view) {
    SetView(view);
    if (twoHand) MoveTo(TWO_HAND_BOX_X, TWO_HAND_BOX_Y);
    else Centre();
    PlaceParts(twoHand);
  }
  // In review OK replaces Add and Done; the two-hand box hides all three and uses its own Done.
  const bool review = game->meldMode == 2;
  ShowOrHide(twoHandDoneButton, twoHand);
  ShowOrHide(addButton, !twoHand && !review);
  ShowOrHide(doneButton, !twoHand && !review);
  SetEnabled(doneButton, !twoHand && game->CanFinishMelding());
  ShowOrHide(okButton, !twoHand && review);
  SetEnabled(okButton, review && game->AllMelded());
  const char* help = twoHand ? "SID_PINOCHLE_MELDHELPTWOHAND"
                     : review ? "SID_PINOCHLE_REVIEWMELDHELP"
                              : "SID_PINOCHLE_MELDHELP";
  SetTextOf(helpText, GetString(help));
  // With no melder set, the player on turn is shown instead. The title is updated for that player
  // before it is read below.
  PinochlePlayer* player = game->meldingPlayer ? game->meldingPlayer : game->GetPlayer(game->currentPlayer);
  game->UpdateMeldTitle(player);
  SetTextOf(titleText, game->meldTitle);
  ShowOrHide(titleText, true);
  ShowOrHide(helpText, true);
  ShowOrHide(meldHintTextLabel, true);
  if (twoHand) HideMeldTiles();
  else ShowMeldTiles(player);
}

void PinMeldDialog::Hide() {
  kivView::Hide();
  for (kivFeature* f : std::initializer_list<kivFeature*>{addButton, doneButton, okButton, titleText, helpText,
                                                          twoHandDoneButton, meldHintTextLabel})
    ShowOrHide(f, false);
  // Cleared so that the last row's text does not reappear at the next opening.
  SetTextOf(meldHintTextLabel, "");
}

void PinMeldDialog::HideMeldTiles() {
  for (int i = 0; i < MELD_BOX_TILES; ++i) {
    ShowOrHide(meldButtons[i], false);
    ShowOrHide(meldOverlays[i], false);
    ShowOrHide(meldMultiples[i], false);
  }
}

void PinMeldDialog::ShowMeldTiles(PinochlePlayer* player) {
  if (!player) {
    HideMeldTiles();
    return;
  }
  // Packed from the first place: a row left empty shows no tile.
  int place = 0;
  // row walks the player's list while place counts tiles used. If row 1 is empty, row 2 lands on
  // place 1. The loop also stops once the twelve places are full. It uses the tiles unchecked, so
  // CreateMeldTiles must have run.
  for (int row = 0; row < player->iMeldsInList && row < MELD_TILES && place < MELD_BOX_TILES; ++row) {
    const MeldEntry& e = player->melds[row];
    if (e.meldType == mtNone) continue;
    // The base picture depends on the kind of meld; types without a case below keep 8.
    int cel = 8;
    switch (e.meldType) {
      case mtDix:
      case mtTurnedDix: cel = 12; break;
      case mtPinochle: cel = 11; break;
      case mtAces:
      case mtKings:
      case mtQueens:
      case mtJacks: cel = 10; break;
      case mtMarriage:
      case mtRoyalMarriage: cel = 9; break;
      default: cel = 8; break;
    }
    PinMeldTile* base = meldButtons[place];
    // Remembers the list row, since skipped rows make place and row differ; ShowRowHint uses it to
    // find the right text.
    base->row = row;
    if (base->GetCel() != cel) base->SetCel(cel);
    ShowOrHide(base, true);
    // A pinochle is shown by its base picture alone.
    const bool overlay = e.meldType != mtPinochle;
    if (overlay) {
      const int overlayCel = player->GetMeldTileIndex(row);
      if (meldOverlays[place]->GetCel() != overlayCel) meldOverlays[place]->SetCel(overlayCel);
    }
    ShowOrHide(meldOverlays[place], overlay);
    const bool multiple = e.count > 1;
    if (multiple) {
      // A count of 2 gives cel 13, 3 gives 14, and 4 or more gives 15. A single meld shows no
      // multiple tile.
      const int multipleCel = (e.count > 4 ? 4 : e.count) + 11;
      if (meldMultiples[place]->GetCel() != multipleCel) meldMultiples[place]->SetCel(multipleCel);
    }
    ShowOrHide(meldMultiples[place], multiple);
    ++place;
  }
  // Hides the places left over, which may still show melds of a player with a longer list.
  for (; place < MELD_BOX_TILES; ++place) {
    ShowOrHide(meldButtons[place], false);
    ShowOrHide(meldOverlays[place], false);
    ShowOrHide(meldMultiples[place], false);
  }
}

int PinMeldDialog::CountShownTiles() const {
  int shown = 0;
  // Base tiles alone are counted, so a meld with an overlay and a multiple still counts once.
  for (const PinMeldTile* tile : meldButtons) shown += tile && !tile->IsHidden() ? 1 : 0;
  return shown;
}

void PinMeldDialog::HandleEvent(kivEvent& event) {
  PinochleGame* game = Game();
  if (event.m_nType != EVT_MOUSE_MOVE || event.m_bClaimed || IsHidden() || !game || game->meldMode == 0 ||
      game->IsTwoHand()) {
    // Every other event passes on unclaimed, to the buttons over the box
    // and the cards.
    return;
  }
  if (Contains(event.m_nX, event.m_nY)) {
    ShowRowHint(event.m_nX, event.m_nY);
  } else {
    // The hint goes before the melder can change, because ClearMeldHint lowers the current
    // melder's cards; after a switch it would lower the new player's and leave the old ones
    // raised.
    ClearMeldHint();
    // Hints work in any melding mode, but pointing at another seat changes the shown melds in
    // review alone.
    if (game->meldMode == 2) SwitchReviewedPlayer(event.m_nX, event.m_nY);
  }
  event.m_bClaimed = true;
  if (PinochleTable* table = Table()) table->Sync();
}

void PinMeldDialog::ShowRowHint(int x, int y) {
  PinochleGame* game = Game();
  PinochlePlayer* player = game ? game->meldingPlayer : nullptr;
  if (!player) return;
  // Just the base tiles are tested, as they alone carry a row. The first hit ends the search; a
  // pointer between tiles falls through and clears the hint.
  for (PinMeldTile* tile : meldButtons)
    if (tile && !tile->IsHidden() && tile->Contains(x, y) && tile->row >= 0) {
      SetTextOf(meldHintTextLabel, game->FormatMeldRow(player, tile->row));
      return;
    }
  ClearMeldHint();
}

void PinMeldDialog::ClearMeldHint() {
  SetTextOf(meldHintTextLabel, "");
  PinochleGame* game = Game();
  // Outside review the cards are left as they stand.
  if (game && game->meldMode == 2 && game->meldingPlayer) game->meldingPlayer->LowerAllCards();
}

PinochlePlayer* PinMeldDialog::FindPlayerUnderPointer(int x, int y) const {
  PinochleGame* game = Game();
  PinochleTable* table = Table();
  if (!game || !table) return nullptr;
  // Seats are searched in order, then each hand's cards in order, so where visible pictures
  // overlap the lower seat wins. Cards with no picture or a hidden one are passed over.
  for (int s = 0; s < game->GetNumberOfPlayers(); ++s) {
    PinochlePlayer* p = game->GetPlayer(s);
    if (!p) continue;
    for (const PinochleCard* card : p->hand->Cards()) {
      const PinochleCardDisplay* picture = table->FindCardDisplay(card);
      if (picture && !picture->IsHidden() && const_cast<PinochleCardDisplay*>(picture)->Contains(x, y)) return p;
    }
  }
  return nullptr;
}

void PinMeldDialog::SwitchReviewedPlayer(int x, int y) {
  PinochleGame* game = Game();
  PinochlePlayer* player = FindPlayerUnderPointer(x, y);
  // Pointing at no card keeps the last reviewed seat on show, and pointing at the same seat again
  // skips a needless redraw.
  if (!game || !player || player == game->meldingPlayer) return;
  // This changes the game's own melder, not a copy in the box, and must precede Refresh, which
  // reads it for the title and tiles.
  game->meldingPlayer = player;
  Refresh();
}
