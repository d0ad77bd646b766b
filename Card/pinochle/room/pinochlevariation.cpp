/*
 * Asks for the table size with three buttons and turns the click into entering the game. The
 * constructor registers the dialog in the global pointer, Init adds the question and the buttons,
 * and ButtonClicked disposes of the dialog before it calls the shell. Destructor and click handler
 * both clear the pointer, but only while it still names this dialog.
 */
#include "Card/pinochle/room/pinochlevariation.h"

#include "Card/pinochle/room/pinochleroom.h"
#include "kivlib/kivbutton.h"
#include "shell/shell.h"

PinochleGameVariationDialog* pinochleVariationDialog = nullptr;

namespace {

constexpr int32_t PLATE_VIEW = 3100030;
constexpr int32_t CANCEL_VIEW = 3100031;
constexpr int32_t QUESTION_VIEW = 3100032;
constexpr int32_t SIZE_VIEW = 3100033;

}  // namespace

PinochleGameVariationDialog::PinochleGameVariationDialog() : kivDialogBox(true, nullptr) {
  pinochleVariationDialog = this;
  SetPicture(PLATE_VIEW, 0);
}

PinochleGameVariationDialog::~PinochleGameVariationDialog() {
  if (pinochleVariationDialog == this) pinochleVariationDialog = nullptr;
}

void PinochleGameVariationDialog::Init() {
  kivDialogBox::Init();
  AddView(nullptr, -1, QUESTION_VIEW, 0, 0, 1, 0, 255, false);
  kivButton* four = AddButton(nullptr, FOUR_PLAYERS_BUTTON, SIZE_VIEW, 155, 55, 2, nullptr, -1, -1, -1, -1, 0);
  four->SetCels(2, 3, 2, 3);
  kivButton* two = AddButton(nullptr, TWO_PLAYERS_BUTTON, SIZE_VIEW, 15, 55, 2, nullptr, -1, -1, -1, -1, 0);
  two->SetCels(0, 1, 0, 1);
  AddButton(nullptr, CANCEL_BUTTON, CANCEL_VIEW, 105, 228, 2, nullptr, -1, -1, -1, -1, 27);
}

void PinochleGameVariationDialog::ButtonClicked(int id) {
  Dispose();
  if (pinochleVariationDialog == this) pinochleVariationDialog = nullptr;
  if (id == CANCEL_BUTTON) return;
  // An id that is not TWO_PLAYERS_BUTTON enters at a table of four.
  if (Shell* shell = GetShell()) shell->GoToGame(PINOCHLE_GAME_NUMBER, id == TWO_PLAYERS_BUTTON ? 2 : 4, false);
}
