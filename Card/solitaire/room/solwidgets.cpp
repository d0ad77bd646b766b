/*
 * Handles the clicks around the cards and shows the result of a game. The buttons and the dialog
 * act on the shared solGame and do nothing to a game when there is none; the moves, scores and
 * deals themselves are left to it. The result panel's texts sit on the main plane beside the
 * panel's picture, so the panel shows, hides and deletes them itself.
 */
#include "Card/solitaire/room/solwidgets.h"

#include <cstdio>

#include "Card/cardroomscript.h"
#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace sol {

namespace {

constexpr int kPanelFont = 73;
constexpr int kDialogTextFont = 31;
constexpr int kLabelFont = 72;
constexpr int kPressedFont = 75;
constexpr int kDisabledFont = 74;
// New Deal in gold as the default button, as wide as the two below it.
constexpr int32_t kNewDealView = 3101009;
constexpr int32_t kOtherButtonView = 3300223;

// Gives null when there is no main plane, which ShowText and the panel's loops allow for. The text
// stays hidden until a result is shown.
kivText* AddPanelText(int width, int height, int x, int y, int justification, int lineHeight) {
  kivPlane* plane = KIVshell ? KIVshell->pMainPlane : nullptr;
  if (!plane) return nullptr;
  kivText* text = plane->AddText(nullptr, -1, "", kPanelFont, width, height, x, y, 10001, justification, lineHeight);
  text->Hide();
  return text;
}

void ShowText(kivText* text, const char* value) {
  if (!text) return;
  text->SetText(value ? value : "");
  text->Show();
}

}  // namespace

void PlaySolitaireSound(int32_t sound) {
  cardtable::PlaySound(sound);
}

// ---------------------------------------------------------------------------
void SolUndoButton::Click() {
  Solitaire_Game* game = solGame;
  if (!game) return;
  // Asked only until the game's first undo. Answer 2 leaves before anything has changed, so the
  // next click asks again. undoUsed is saved with the game, so a restored game that has used undo
  // doesn't ask.
  if (!game->undoUsed) {
    Room* room = GetCurrentRoom();
    if (room && room->ShowRewardsWarning(false) == 2) return;
  }
  game->undoUsed = true;
  // Noted before the undo; the finished game is rolled back and reopened only after its last step
  // has been taken back.
  const bool wasOver = game->gameOver;
  game->Undo();
  PlaySolitaireSound(SOUND_CARD_LAID);
  if (kivScript* script = GetSolRoomScript()) {
    script->SetNextState(SOL_ROOM_PLAY);
    script->CueAfter(0);
  }
  if (wasOver) {
    game->RollBack();
    game->gameOver = false;
  }
}

void SolNewGameButton::Click() {
  Solitaire_Game* game = solGame;
  if (!game) return;
  if (Solitaire_Game::IsArcadeGame())
    game->EndArcadeRound(false);
  else
    game->ShowGameOver(true, true);
}

void StockResetButton::Click() {
  Solitaire_Game* game = solGame;
  if (!game || !game->stock) return;
  if (Solitaire_Game::GameId() == 36) game->RecycleWaste();
  game->stock->ResetFromWaste();
  // Only here is a reset counted: the game's hide hook hears it.
  game->countResetOnHide = true;
  game->HideStockResetButton();
  game->countResetOnHide = false;
  game->AfterMove();
  game->stockRecycled = true;
  // Read after the reset, so the number shown is that of the refilled stock.
  if (solRoom) solRoom->ShowStockCount(game->stock->anchorX, game->stock->anchorY, game->stock->GetCardCount());
  game->UpdateRedealText();
}

// ---------------------------------------------------------------------------
SolScoreDisplay::~SolScoreDisplay() {
  kivPlane* plane = KIVshell ? KIVshell->pMainPlane : nullptr;
  for (kivText* text : {scoreText, timeText, titleText})
    if (text) DeleteSetupFeature(text, plane);
}

void SolScoreDisplay::Init() {
  kivView::Init();
  SetView(PICTURE);
  // A band under the finished table, which stays in sight above it.
  MoveTo(PANEL_X, PANEL_Y);
  SetPriority(10000);
  // The null tests let Init run again without adding a second set of texts.
  if (!scoreText) scoreText = AddPanelText(165, 48, 396, 470, 6, 18);
  if (!timeText) timeText = AddPanelText(300, 48, 239, 470, 5, 18);
  // Wide enough for "Game Over!" on one line, and ending above the score
  // and time line.
  if (!titleText) titleText = AddPanelText(240, 22, 280, 446, 36, -1);
}

void SolScoreDisplay::ShowResult(const char* title, const char* score, const char* time) {
  // Any title that isn't empty picks WINNER_PICTURE; null and "" both pick the plain one.
  SetView(title && *title ? WINNER_PICTURE : PICTURE);
  Show();
  ShowText(titleText, title);
  ShowText(scoreText, score);
  ShowText(timeText, time);
}

void SolScoreDisplay::Hide() {
  kivView::Hide();
  // Hiding the view alone would leave the texts standing on the main plane.
  for (kivText* text : {scoreText, timeText, titleText})
    if (text) text->Hide();
}

// ---------------------------------------------------------------------------
SolNewGameDialog::SolNewGameDialog() : kivDialogBox(false, nullptr) {
  // The redeal button is suspended for as long as the dialog lives; the destructor resumes it.
  if (solGame) solGame->SuspendRedealButton();
}

SolNewGameDialog::~SolNewGameDialog() {
  for (kivButton* button : buttons)
    if (button) button->Hide();
  if (solGame) solGame->ResumeRedealButton();
}

void SolNewGameDialog::Init() {
  kivDialogBox::Init();
  SetPicture(PICTURE, 0);
  AddText(nullptr, 1003, GetString("SID_GENERIC_NEWGAME"), kPanelFont, 159, 25, 3, 3, 1, 18, -1);
  AddText(nullptr, 1004, "", kDialogTextFont, 200, 30, 25, 44, 1, 5, -1);
  struct Row {
    int id;
    int32_t view;
    int y;
    const char* label;
    char key;
  };
  static constexpr Row rows[] = {{NEW_DEAL, kNewDealView, 43, "New Deal", 13},
                                 {SAME_DEAL, kOtherButtonView, 83, "Same Deal", 0},
                                 {CANCEL, kOtherButtonView, 123, "Cancel", 27}};
  for (int i = 0; i < 3; ++i) {
    // The rows must stay in the order of their ids, since GetButton finds a button by its distance
    // from NEW_DEAL: 1001 - 1000 is slot 1, Same Deal.
    const Row& row = rows[i];
    if (!buttons[i])
      buttons[i] = AddButton(nullptr, row.id, row.view, 27, row.y, 1, row.label, kLabelFont, kPressedFont,
                             kDisabledFont, -1, row.key);
  }
}

kivButton* SolNewGameDialog::GetButton(int id) const {
  const int index = id - NEW_DEAL;
  return index >= 0 && index < 3 ? buttons[index] : nullptr;
}

void SolNewGameDialog::ButtonClicked(int id) {
  Solitaire_Game* game = solGame;
  if (game) {
    switch (id) {
      case NEW_DEAL:
        game->RestartDeal();
        game->scoreDisplay->Hide();
        break;
      case SAME_DEAL:
        // Set before RestartDeal so that the restart finds it.
        game->sameDeal = true;
        game->RestartDeal();
        game->scoreDisplay->Hide();
        break;
      case CANCEL:
        // The abandoned game is not counted.
        if (!game->gameOver) {
          game->RollBack();
          game->scoreDisplay->Hide();
        }
        break;
      default:
        return;
    }
    // Cleared before Dispose, so the game doesn't keep a pointer to a dialog about to be deleted.
    // An id that isn't one of the three has already returned and leaves the dialog open.
    if (game->newGameDialog == this) game->newGameDialog = nullptr;
  }
  // The shell deletes the dialog after this doit; its buttons are still
  // running this click.
  Dispose();
}

}  // namespace sol
