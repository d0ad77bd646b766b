/*
 * Carries the player's choices in a euchre hand from the dialog buttons to the running game.
 * Ordering stores the up card's suit as trump, while passing opens the suit dialog, whose buttons
 * store the suit found from their own position. Either way the game then takes in the
 * double-stakes box. After the hand the standings dialog shows the figures, and its button sends
 * the room script on to a new game. Controls are made once and kept, so the dialogs can serve hand
 * after hand.
 */
#include "Card/solitaire/room/euchresoldialogs.h"

#include <cstdio>

#include "Card/solitaire/room/euchresol.h"
#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/soleuchrerules.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"
#include "shell/shell.h"

namespace sol {

namespace {

constexpr int kTitleFont = 73;
constexpr int kTextFont = 31;
constexpr int kCheckDisabledFont = 7;
constexpr int kCheckHighlightFont = 4;
constexpr int kLabelFont = 72;
constexpr int kPressedFont = 75;
constexpr int kDisabledFont = 74;
constexpr int kTitleJustify = JUSTIFY_CENTER | JUSTIFY_VCENTER;
constexpr int32_t kCheckBoxView = 3300201;
constexpr int32_t kOrderButtonView = 3300223;
constexpr int32_t kPassButtonView = 3300230;
constexpr int32_t kOkButtonView = 3300229;
constexpr char kEnter = 13;

// A position doubles as a button's identity: the dialog places the buttons from this table and
// SuitAt looks a click up in it, so the four pairs must stay distinct.
struct SuitPlace {
  int x;
  int y;
};
// Suit by suit, where its button stands.
constexpr SuitPlace kSuitPlaces[4] = {{28, 30}, {88, 99}, {28, 99}, {88, 30}};

// The cast gives null when no game runs or another solitaire is on the table, and the click
// handlers then return without doing anything.
EuchreSol* Game() { return dynamic_cast<EuchreSol*>(solGame); }

kivText* AddLabel(kivPlane* plane, const char* text, int font, int width, int height, int x, int y, int priority,
                  int justify) {
  return plane->AddText(nullptr, -1, text, font, width, height, x, y, priority, justify, -1);
}

}  // namespace

// ---------------------------------------------------------------------------
void SolEuchrePassButton::Click() {
  EuchreSol* game = Game();
  if (!game) return;
  game->UpdateEuchreDisplay(1);
  game->OpenEuchreDialog(2);
  game->TakeDoubleStakes();
}

void SolEuchreTakeItUpButton::Click() {
  EuchreSol* game = Game();
  if (!game) return;
  game->trumpSuit = static_cast<int16_t>(game->UpCardSuit());
  game->UpdateEuchreDisplay(1);
  game->TakeDoubleStakes();
  game->UpdateHighlights();
}

// Each control is made only while its pointer is null, so a second Init keeps the existing ones
// and adds no duplicates.
void SolPassTakeOrAloneDialog::Init() {
  kivDialogBox::Init();
  SetDragBarHeight(20);
  if (!title) title = AddLabel(this, GetString("SID_SOLITAIRE_CHOOSETRUMP"), kTitleFont, 132, 25, 3, 3, 1, kTitleJustify);
  if (!doubleBox) {
    doubleBox = AddCheckBox(nullptr, -1, kCheckBoxView, 15, 34, 6, GetString("SID_SOLITAIRE_DOUBLESTAKES"), kTextFont,
                            kTextFont, kCheckDisabledFont, kCheckHighlightFont, 20, 0);
  }
  if (!orderButton) {
    orderButton = new SolEuchreTakeItUpButton;
    AddButton(orderButton, -1, kOrderButtonView, 17, 58, 3, GetString("SID_SOLITAIRE_ORDERITUP"), kLabelFont,
              kPressedFont, kDisabledFont, -1, 0);
  }
  if (!passButton) {
    passButton = new SolEuchrePassButton;
    AddButton(passButton, -1, kPassButtonView, 17, 88, 3, GetString("SID_GENERIC_PASS"), kLabelFont, kPressedFont,
              kDisabledFont, -1, 0);
  }
}

void SolPassTakeOrAloneDialog::Open() {
  kivPlane::Show();
  for (kivButton* control : {static_cast<kivButton*>(doubleBox), static_cast<kivButton*>(orderButton),
                             static_cast<kivButton*>(passButton)}) {
    if (!control) continue;
    control->SetCel(0);
    control->Show();
  }
}

// ---------------------------------------------------------------------------
int SolSuitTrumpButton::SuitAt(int x, int y) {
  // Both coordinates must match exactly: (28, 99) gives suit 2, while (28, 98) gives -1 and the
  // click is dropped.
  for (int suit = 0; suit < 4; ++suit)
    if (kSuitPlaces[suit].x == x && kSuitPlaces[suit].y == y) return suit;
  return -1;
}

void SolSuitTrumpButton::Click() {
  EuchreSol* game = Game();
  if (!game) return;
  // A feature's place is within its dialog.
  const int suit = SuitAt(GetX(), GetY());
  if (suit < 0) return;
  game->trumpSuit = static_cast<int16_t>(suit);
  game->UpdateEuchreDisplay(2);
  game->UpdateHighlights();
}

void SolPickTrumpDialog::Init() {
  kivDialogBox::Init();
  if (!title) title = AddLabel(this, GetString("SID_SOLITAIRE_CHOOSETRUMP"), kTitleFont, 156, 25, 3, 3, 1, kTitleJustify);
  for (int suit = 0; suit < 4; ++suit) {
    // The reference puts the new button into the array slot itself, where Open looks for it.
    SolSuitTrumpButton*& button = suits[static_cast<size_t>(suit)];
    if (button) continue;
    button = new SolSuitTrumpButton;
    AddButton(button, -1, EuchreSol::TRUMP_VIEW_IDS[suit], kSuitPlaces[suit].x, kSuitPlaces[suit].y, 3, nullptr, -1, -1,
              -1, -1, 0);
  }
}

void SolPickTrumpDialog::Open(int upCardSuit) {
  kivPlane::Show();
  for (int suit = 0; suit < 4; ++suit) {
    SolSuitTrumpButton* button = suits[static_cast<size_t>(suit)];
    if (!button) continue;
    // Set for every suit at each opening, so a suit barred in the last hand comes back. An up card
    // suit of -1 matches none and leaves all four enabled.
    button->SetEnabled(suit != upCardSuit);
    button->Show();
  }
}

// ---------------------------------------------------------------------------
void SolEuchreDialogOkayButton::Click() {
  EuchreSol* game = Game();
  if (!game) return;
  game->UpdateEuchreDisplay(3);
  // The next hand is started by the room script, not by this button; without a room script the
  // click only updates the display.
  if (kivScript* room = GetSolRoomScript()) {
    room->SetNextState(SOL_ROOM_NEW_GAME);
    // Ends any child the room still runs.
    room->SetChild(nullptr);
    room->CueAfter(0);
  }
}

void SolEuchreStandingsDialog::Fill(int tricks, int you, int north, bool doubleStakes) {
  if (!title)
    title = AddLabel(this, GetString("SID_SOLITAIRE_CURRENTSTANDINGS"), kTitleFont, 244, 25, 3, 3, 1, kTitleJustify);
  if (!okButton) {
    okButton = new SolEuchreDialogOkayButton;
    AddButton(okButton, -1, kOkButtonView, 87, 132, 3, GetString("SID_GENERIC_OK"), kLabelFont, kPressedFont,
              kDisabledFont, -1, kEnter);
  }
  static const char* const kHeads[3] = {"SID_SOLITAIRE_TRICKSWON", "SID_SOLITAIRE_POINTSWON",
                                        "SID_SOLITAIRE_TOTALPOINTS"};
  for (int i = 0; i < 3; ++i)
    if (!heads[static_cast<size_t>(i)])
      heads[static_cast<size_t>(i)] = AddLabel(this, GetString(kHeads[i]), kTextFont, 60, 30, 80 + 60 * i, 38, 10,
                                               JUSTIFY_CENTER | JUSTIFY_VCENTER);
  static const char* const kRows[2] = {"SID_SOLITAIRE_YOU", "SID_SOLITAIRE_NORTH"};
  for (int i = 0; i < 2; ++i)
    if (!rowHeads[static_cast<size_t>(i)])
      rowHeads[static_cast<size_t>(i)] =
          AddLabel(this, GetString(kRows[i]), kTextFont, 80, 15, 15, i == 0 ? 73 : 100, 10, JUSTIFY_LEFT | JUSTIFY_VCENTER);
  // The hand's points are worked out here from the player's tricks and the stakes, while the match
  // totals are shown as passed in.
  const EuchreHandPoints points = ScoreEuchreHand(tricks, doubleStakes);
  // Laid out row by row as GetValue indexes it: with 3 tricks won, the player's row starts with 3
  // and North's, at index 3, with 5 - 3 = 2.
  const int shown[6] = {tricks, points.you, you, 5 - tricks, points.north, north};
  // Index 4 is column 4 % 3 = 1 of North's row, so its label goes to x 151, y 100. Later calls
  // change only the text.
  for (int i = 0; i < 6; ++i) {
    kivText*& value = values[static_cast<size_t>(i)];
    if (!value)
      value = AddLabel(this, "", kTextFont, 75, 15, 91 + 60 * (i % 3), i < 3 ? 73 : 100, 10,
                       JUSTIFY_LEFT | JUSTIFY_VCENTER);
    char text[16];
    std::snprintf(text, sizeof text, "%d", shown[i]);
    value->SetText(text);
  }
}

}  // namespace sol
