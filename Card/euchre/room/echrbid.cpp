/*
 * Builds the two bidding dialogs and the discard tray, and turns their button presses into calls
 * on euchGame. A press finds its dialog through roomEuchre's table and copies what it needs, such
 * as the alone box. The table then drops its pointer, the dialog is disposed of and the bid is
 * made last; a pass reaches the game first and closes the dialogs after. Init creates the controls
 * and Open shows them, greying out choices the rules forbid. In the tray the shared state is the
 * card's mark: AddCard sets it, and the OK button looks for it in the current player's hand.
 */
#include "Card/euchre/room/echrbid.h"

#include "Card/euchre/echrgame.h"
#include "Card/euchre/room/echrroom.h"
#include "Card/euchre/room/echrtable.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int TITLE_FONT = 73;
constexpr int CHECK_FONT = 31;
constexpr int LABEL_FONT = 72, PRESSED_FONT = 75, DISABLED_FONT = 74;
constexpr int CHECK_BOX_VIEW = 3300201;
constexpr int TAKE_BUTTON_VIEW = 3300223;
constexpr int PASS_BUTTON_VIEW = 3300230;
constexpr int SMALL_BUTTON_VIEW = 3300229;
constexpr char ENTER = 13;

// Null while there is no room; the callers test for it, so a press without a table still reaches
// the game.
EuchreTable* Table() { return roomEuchre ? roomEuchre->GetTable() : nullptr; }

void EnableSaving(bool enable) {
  if (roomEuchre) roomEuchre->EnableSaveMenuItem(enable);
}

// Gives the button its view, its three label fonts and its hot key in one call, and returns it
// unchanged.
kivButton* AddLabelledButton(kivPlane* plane, kivButton* button, int view, int x, int y, int priority,
                             const char* sid, char hotKey) {
  plane->AddButton(button, -1, view, x, y, priority, GetString(sid), LABEL_FONT, PRESSED_FONT, DISABLED_FONT, -1,
                   hotKey);
  return button;
}

// A box that was never made counts as unticked.
bool Checked(kivCheckBox* box) { return box && box->IsChecked(); }

}  // namespace

// ---------------------------------------------------------------------------
// The buttons.

void EuchreTakeItUpButton::Click() {
  // Order matters here. The alone box is read while the dialog still exists, the table forgets the
  // dialog before it is disposed of so that it keeps no stale pointer, and the bid comes last.
  // After Dispose the code uses locals and globals, not members of this button, which belongs to
  // that dialog.
  EuchreTable* table = Table();
  PassTakeOrAloneDialog* dialog = table ? table->GetPassTakeDialog() : nullptr;
  EnableSaving(false);
  const bool alone = dialog && Checked(dialog->GetAloneBox());
  if (table) table->ForgetPassTakeDialog();
  if (dialog) dialog->Dispose();
  if (euchGame) euchGame->BidMove(EUCHRE_ORDER_UP, alone);
}

// Must agree with kPlaces in PickTrumpDialog::Init: moving a button there without changing this
// makes it name the wrong suit. For x 28 or 82, a y other than 82 means the lower row, so (82,
// 152) gives clubs. Other x values fall back to spades.
int SuitTrumpButton::SuitAt(int x, int y) {
  if (x == 28) return y == 82 ? OLD_SPADES : OLD_DIAMONDS;
  if (x == 82) return y == 82 ? OLD_HEARTS : OLD_CLUBS;
  return OLD_SPADES;
}

// The dialog can be dragged, so its origin is subtracted from the button's place before the
// lookup: with the dialog at (100, 50), a button at (182, 202) becomes (82, 152), which is clubs.
// As with ordering up, suit and alone are copied before the dialog goes.
void SuitTrumpButton::Click() {
  EuchreTable* table = Table();
  PickTrumpDialog* dialog = table ? table->GetPickTrumpDialog() : nullptr;
  // The place in the dialog names the suit.
  const int suit = SuitAt(GetX() - (dialog ? dialog->GetX() : 0), GetY() - (dialog ? dialog->GetY() : 0));
  const bool alone = dialog && Checked(dialog->GetAloneBox());
  if (table) table->ForgetPickTrumpDialog();
  if (dialog) dialog->Dispose();
  if (euchGame) euchGame->BidMove(suit, alone);
}

void EuchrePassButton::Click() {
  // The pass goes straight to the bid's processing (room script state 5).
  if (euchGame) euchGame->HumanPass();
  EnableSaving(false);
  // This button serves both dialogs, so the table closes whichever is up instead of the button
  // looking for its own.
  if (EuchreTable* table = Table()) table->CloseBidDialogs();
}

void DiscardTrayOkayButton::Click() {
  // Disabled first, so a second press cannot discard again.
  Disable();
  if (!euchGame) return;
  euchGame->SetWaitingForHumanCard(false);
  if (EuchreTable* table = Table()) table->ShowTray(false);
  EuchrePlayer* current = euchGame->GetCurrentPlayer();
  EuchreHand* hand = current ? current->GetHand() : nullptr;
  if (!hand) return;
  // Finds the card by the mark DiscardTray::AddCard put on it. The loop ends at the first marked
  // card, because the discard may change the hand it is walking through.
  for (int i = 0; i < hand->Size(); ++i)
    if (hand->At(i)->IsMarked()) {
      euchGame->DiscardByIndex(i);
      return;
    }
}

// ---------------------------------------------------------------------------
// The first round: pass, or order up (pick up), alone or not.

PassTakeOrAloneDialog::~PassTakeOrAloneDialog() = default;

// The null tests keep a repeated Init from making the box and the buttons twice.
void PassTakeOrAloneDialog::Init() {
  kivDialogBox::Init();
  SetPicture(EUCHRE_PASS_TAKE_VIEW, 0);
  SetDragBarHeight(20);
  // Centred on the panel, three pixels inside its frame on both sides.
  AddText(nullptr, -1, GetString("SID_EUCHRE_CHOOSTRUMP"), TITLE_FONT, 154, 25, 10, 3, 1,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  if (!m_poAlone)
    m_poAlone = AddCheckBox(nullptr, -1, CHECK_BOX_VIEW, 15, 34, 6, GetString("SID_EUCHRE_PLAYALONE"), CHECK_FONT,
                            CHECK_FONT, CHECK_FONT, -1, 22, 0);
  // The dealer picks the turned card up for himself, while the others order it up into the
  // dealer's hand. The wording is fixed when the button is made, so a later Init leaves it as it
  // was.
  const bool dealer = euchGame && euchGame->GetCurrentPlayer() == euchGame->GetDealer();
  if (!m_poTake) {
    m_poTake = new EuchreTakeItUpButton;
    AddLabelledButton(this, m_poTake, TAKE_BUTTON_VIEW, 17, 58, 3,
                      dealer ? "SID_EUCHRE_PICKITUP" : "SID_EUCHRE_ORDERITUP", 127);
  }
  if (!m_poPass) {
    m_poPass = new EuchrePassButton;
    AddLabelledButton(this, m_poPass, PASS_BUTTON_VIEW, 17, 88, 3, "SID_GENERIC_PASS", ENTER);
  }
}

// Shows the plane, then its controls one by one. The null tests let it run before Init has made
// them.
void PassTakeOrAloneDialog::Open() {
  kivPlane::Show();
  if (m_poAlone) m_poAlone->Show();
  if (m_poPass) m_poPass->Show();
  if (m_poTake) m_poTake->Show();
}

// ---------------------------------------------------------------------------
// The second round: pass, or name a suit other than the turned-down one.

PickTrumpDialog::~PickTrumpDialog() = default;

void PickTrumpDialog::Init() {
  kivDialogBox::Init();
  SetPicture(EUCHRE_PICK_TRUMP_VIEW, 0);
  SetDragBarHeight(25);
  AddText(nullptr, -1, GetString("SID_EUCHRE_CHOOSTRUMP"), TITLE_FONT, 156, 25, 3, 3, 1,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddGroupBox(nullptr, -1, GetString("SID_EUCHRE_SUITS"), LABEL_FONT, 154, 177, 7, 48, 3, 255, 255, 255, 35, 60, 71,
              false);
  // Play alone stands under the group's label, above the suits.
  if (!m_poAlone)
    m_poAlone = AddCheckBox(nullptr, -1, CHECK_BOX_VIEW, 16, 61, 6, GetString("SID_EUCHRE_PLAYALONE"), CHECK_FONT,
                            CHECK_FONT, CHECK_FONT, -1, 22, 0);
  struct Place {
    int suit, x, y;
    char key;
  };
  // The suit is the index into m_apSuits, so the order of this list is free, but the coordinates
  // must match SuitAt.
  static constexpr Place kPlaces[4] = {
      {OLD_SPADES, 28, 82, 's'}, {OLD_CLUBS, 82, 152, 'c'}, {OLD_DIAMONDS, 28, 152, 'd'}, {OLD_HEARTS, 82, 82, 'h'}};
  for (const Place& place : kPlaces) {
    if (m_apSuits[place.suit]) continue;
    m_apSuits[place.suit] = new SuitTrumpButton;
    AddButton(m_apSuits[place.suit], -1, EUCHRE_SUIT_BUTTON_VIEWS[place.suit], place.x, place.y, 5, nullptr, -1, -1,
              -1, -1, place.key);
  }
  // Two lines one pixel high, dark above white, look like an engraved rule between the suits and
  // Pass.
  AddRect(nullptr, -1, 162, 1, 3, 233, 1, 35, 60, 71, 35, 60, 71);
  AddRect(nullptr, -1, 162, 1, 4, 234, 1, 255, 255, 255, 255, 255, 255);
  if (!m_poPass) {
    m_poPass = new EuchrePassButton;
    AddLabelledButton(this, m_poPass, SMALL_BUTTON_VIEW, 43, 239, 3, "SID_GENERIC_PASS", ENTER);
  }
  // Pass starts enabled; Open decides again for the bidder of the moment.
  m_poPass->Enable();
}

void PickTrumpDialog::Open() {
  kivPlane::Show();
  if (m_poPass) {
    m_poPass->Show();
    // Under stick the dealer, a dealer reached in the second round must name a suit, so Pass is
    // greyed out. For another bidder, or without the rule, it is enabled again.
    const bool stuck = euchGame && euchGame->IsStickTheDealer() &&
                       euchGame->GetCurrentPlayer() == euchGame->GetDealer();
    m_poPass->SetEnabled(!stuck);
  }
  if (m_poAlone) m_poAlone->Show();
  const EuchreCard* turned = euchGame ? euchGame->GetUpcard() : nullptr;
  for (int suit = 0; suit < 4; ++suit) {
    if (!m_apSuits[suit]) continue;
    // The suit turned down in the first round cannot be named now: after a turned heart, hearts is
    // the one button disabled. With no turned card all four stay open.
    m_apSuits[suit]->SetEnabled(!turned || turned->GetSuit() != suit);
    m_apSuits[suit]->Show();
  }
}

// ---------------------------------------------------------------------------
// The discard tray.

DiscardTray::~DiscardTray() {
  // The label is the main plane's; the button is the tray's.
  if (m_poOk) {
    // Taken out of the plane's cast before the delete, or the plane would keep a pointer to a dead
    // button.
    if (kivPlane* plane = m_poOk->GetPlane()) plane->RemoveFromCast(m_poOk);
    delete m_poOk;
    m_poOk = nullptr;
  }
}

void DiscardTray::Init() {
  kivView::Init();
  m_nCount = 0;
  m_nPlaceX = 353;
  m_nPlaceY = 208;
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  if (!m_poOk) {
    // The button is made hidden and disabled: Show reveals it, and it takes a card in the tray to
    // enable it.
    m_poOk = new DiscardTrayOkayButton;
    m_poOk->SetViewAndInit(SMALL_BUTTON_VIEW, 360, 349, 2, -1);
    m_poOk->SetLabel(GetString("SID_GENERIC_OK"), LABEL_FONT, PRESSED_FONT, DISABLED_FONT, -1, 0, 0);
    m_poOk->SetHotKey('o');
    m_poOk->Disable();
    m_poOk->Hide();
  }
  if (!m_poLabel && main) {
    m_poLabel = main->AddText(nullptr, -1, GetString("SID_EUCHRE_DISCARD"), LABEL_FONT, 256, 20, GetX() + 6,
                              GetY() + 6, GetPriority() + 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
    m_poLabel->Hide();
  }
}

// Each showing starts with an empty tray and OK disabled. The label is a separate view on the main
// plane, so it is moved to the tray's present place and shown separately.
void DiscardTray::Show() {
  kivView::Show();
  m_nCount = 0;
  m_nPlaceX = 353;
  m_nPlaceY = 208;
  if (m_poOk) {
    m_poOk->Disable();
    m_poOk->Show();
  }
  if (m_poLabel) {
    m_poLabel->MoveTo(GetX() + 6, GetY() + 6);
    m_poLabel->Show();
  }
}

void DiscardTray::Hide() {
  kivView::Hide();
  if (m_poOk) m_poOk->Hide();
  if (m_poLabel) m_poLabel->Hide();
}

void DiscardTray::AddCard(EuchreCard* card) {
  if (!card) return;
  // Counted before the priority is set, so the first card gets priority 11.
  ++m_nCount;
  card->SetMarked(true);
  card->SetPriority(m_nCount + 10);
  Shell* shell = GetShell();
  const int speed = shell ? shell->GetGameSpeed(0) : 0;
  EuchreTable* table = roomEuchre ? roomEuchre->GetTable() : nullptr;
  // At game speed 0, or without a table to move the card, it is put in place at once.
  if (speed != 0 && table)
    table->MoveCard(card, m_nPlaceX, m_nPlaceY, nullptr);
  else
    card->MoveTo(m_nPlaceX, m_nPlaceY);
  if (m_poOk) m_poOk->Enable();
}

void DiscardTray::RemoveCard(EuchreCard* card) {
  if (!card) return;
  card->SetMarked(false);
  Release();
  // Home again: the place and height it had in the hand.
  const int x = card->GetX(), y = card->GetY();
  // RestorePlace moves the card straight home, so its tray position was saved above. When motion
  // is on, the card is set back to that position and sent home from there; at speed 0 it simply
  // stays home.
  card->RestorePlace();
  const int homeX = card->GetX(), homeY = card->GetY();
  Shell* shell = GetShell();
  EuchreTable* table = roomEuchre ? roomEuchre->GetTable() : nullptr;
  if (shell && shell->GetGameSpeed(0) != 0 && table) {
    card->MoveTo(x, y);
    table->MoveCard(card, homeX, homeY, nullptr);
  }
}

// Leaves the card's mark and position alone; RemoveCard deals with those itself. The count stops
// at zero, the game's trayCount follows it, and OK stays disabled until another card is added.
void DiscardTray::Release() {
  if (m_nCount > 0) --m_nCount;
  if (euchGame) euchGame->trayCount = m_nCount;
  if (m_poOk) m_poOk->Disable();
}
