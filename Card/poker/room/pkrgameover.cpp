/*
 * Shows how a finished game ended and leads into the next one. Init asks pokerGame for the end
 * text and standings, picks a layout by the number of seated players and adds a row for each; Open
 * and Close only show and hide the result. The rows are filled once, so each game's end needs a
 * newly made dialog.
 */
#include "Card/poker/room/pkrgameover.h"

#include "Card/poker/pkrgame.h"
#include "Card/poker/room/pkrdlog.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/player.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// One layout per number of players, 2 to 8.
struct GameOverLayout {
  int view;
  int textWidth;
  int okX, okY;
  int lineY, lineWidth;
  int nameX, moneyX, firstY, step;
};

// Indexed by the number of players less 2. The step shrinks as rows are added: eight players start
// at 35 with 22 between rows, so the last is at 35 + 7 * 22 = 189, above the line at 218.
constexpr GameOverLayout kLayouts[7] = {
    {PokerGameOverDialog::SMALL_VIEW, 244, 87, 132, 125, 251, 12, 188, 45, 40},
    {PokerGameOverDialog::LARGE_VIEW, 322, 125, 226, 218, 328, 8, 228, 55, 54},
    {PokerGameOverDialog::LARGE_VIEW, 322, 125, 226, 218, 328, 8, 228, 45, 44},
    {PokerGameOverDialog::LARGE_VIEW, 322, 125, 226, 218, 328, 8, 228, 43, 35},
    {PokerGameOverDialog::LARGE_VIEW, 322, 125, 226, 218, 328, 8, 228, 37, 30},
    {PokerGameOverDialog::LARGE_VIEW, 322, 125, 226, 218, 328, 8, 228, 37, 25},
    {PokerGameOverDialog::LARGE_VIEW, 322, 125, 226, 218, 328, 8, 228, 35, 22},
};

using namespace pokerui;

}  // namespace

void PokerGameOverDialog::Init() {
  kivDialogBox::Init();
  char text[256] = {};
  int16_t order[MAX_POKER_PLAYERS];
  // A seat of -1 marks an unused place; without a table they all stay that way.
  for (int16_t& seat : order) seat = -1;
  if (pokerGame) {
    pokerGame->IsGameOver(text, nullptr);
    pokerGame->GetStandings(order);
  }
  int occupied = 0;
  for (int16_t seat : order) occupied += seat >= 0 ? 1 : 0;
  int background = occupied - 2;
  // The index is brought back into range after the assertion. With nobody seated it is -2 and
  // becomes 0, the small layout.
  if (!(0 <= background && background < 7)) {
    Assert("0<=theBackground && theBackground<7", "PKRGOVER", __LINE__);
    background = background < 0 ? 0 : 6;
  }
  const GameOverLayout& layout = kLayouts[background];
  SetPicture(layout.view, 0);
  // The picture is set first because centring depends on the dialog's size.
  Center(0, 0);
  okButton = AddButton(nullptr, -1, OK_BUTTON_VIEW, layout.okX, layout.okY, 3, GetString("SID_GENERIC_OK"), TEXT_FONT,
                       -1, -1, -1, 13);
  gameOverText = AddText(nullptr, -1, text, TITLE_FONT, layout.textWidth, 25, 3, 3, 1,
                         JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  Shell* shell = GetShell();
  int y = layout.firstY;
  int row = 0;
  for (int16_t seat : order) {
    // Row and y advance only for seats that are shown, so skipped places leave no gaps.
    if (seat < 0 || row >= 8) continue;
    Player* player = shell ? shell->GetPlayer(seat) : nullptr;
    nameTexts[row] = AddText(nullptr, -1, "", TEXT_FONT, NAME_WIDTH, 20, layout.nameX, y, 1,
                             JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
    nameTexts[row]->SetTextFit(player ? player->GetName() : "");
    char money[16];
    const PokerPlayer* seated = pokerGame ? pokerGame->GetPlayer(seat) : nullptr;
    moneyTexts[row] = AddText(nullptr, -1, PokerGame::FormatMoney(seated ? seated->GetBankroll() : 0, money),
                              TEXT_FONT, 55, 20, layout.moneyX, y, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
    y += layout.step;
    ++row;
  }
  AddRect(nullptr, -1, layout.lineWidth, 1, 3, layout.lineY, 1, SEPARATOR_R, SEPARATOR_G, SEPARATOR_B, SEPARATOR_R,
          SEPARATOR_G, SEPARATOR_B);
  AddRect(nullptr, -1, layout.lineWidth, 1, 4, layout.lineY + 1, 1, SEPARATOR_R, SEPARATOR_G, SEPARATOR_B, SEPARATOR_R,
          SEPARATOR_G, SEPARATOR_B);
}

void PokerGameOverDialog::Open() {
  kivPlane::Show();
  if (okButton) okButton->Show();
}

void PokerGameOverDialog::Close() {
  kivPlane::Hide();
  if (okButton) okButton->Hide();
}

void PokerGameOverDialog::ButtonClicked(int) {
  Close();
  if (pokerGame && pokerGame->IsGameOver(nullptr, nullptr)) pokerGame->NewGame();
}
