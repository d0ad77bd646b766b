#include "Card/poker/room/pkrdlog.h"

#include <cstdio>
#include <string>

#include "Card/poker/pkrgame.h"
#include "Card/poker/room/pkrroom.h"
#include "host/host.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"
#include "shell/util.h"

namespace {

constexpr int TITLE_FONT = 73;
constexpr int TEXT_FONT = 31;
constexpr int LABEL_FONT = 72, PRESSED_FONT = 75, DISABLED_FONT = 74;
constexpr int ANTE_BUTTON_VIEW = 3300229;
constexpr int SIT_OUT_BUTTON_VIEW = 3300222;
constexpr char ENTER = 13;

AnteDialog* OpenAnteDialog() { return roomPoker ? roomPoker->GetAnteDialog() : nullptr; }

}  // namespace

void AnteButton::Click() {
  if (AnteDialog* dialog = OpenAnteDialog()) dialog->Ante();
}

void SitOutButton::Click() {
  if (AnteDialog* dialog = OpenAnteDialog()) dialog->SitOut();
}

void AnteDialog::Init() {
  kivDialogBox::Init();
  SetDragBarHeight(25);
  AddText(nullptr, -1, GetString("SID_POKER_ANTE"), TITLE_FONT, 174, 25, 0, 3, 3, JUSTIFY_CENTER | JUSTIFY_VCENTER,
          -1);
  if (!m_poAnte) {
    m_poAnte = new AnteButton;
    AddButton(m_poAnte, -1, ANTE_BUTTON_VIEW, 31, 41, 3, GetString("SID_POKER_ANTE"), LABEL_FONT, PRESSED_FONT,
              DISABLED_FONT, -1, ENTER);
  }
  if (!m_poSitOut) {
    m_poSitOut = new SitOutButton;
    AddButton(m_poSitOut, -1, SIT_OUT_BUTTON_VIEW, 31, 76, 3, GetString("SID_POKER_SITOUT"), LABEL_FONT,
              PRESSED_FONT, DISABLED_FONT, -1, 's');
  }
}

void AnteDialog::Open() {
  kivPlane::Show();
  if (m_poAnte) m_poAnte->Show();
  if (m_poSitOut) m_poSitOut->Show();
}

void AnteDialog::Ante() { Answer(true); }

void AnteDialog::SitOut() {
  // Without the user a hand needs two computer players.
  if (!pokerGame) return;
  if (pokerGame->CountOccupiedSeats() < 3) {
    ShowMessageBox(GetString("SID_POKER_CANNOTSITOUT_MESSAGE"), GetString("SID_POKER_CANNOTSITOUT"), host::MBS_OK);
    return;
  }
  Answer(false);
}

void AnteDialog::Answer(bool play) {
  if (!pokerGame || !roomPoker || !antePending) return;
  antePending = false;
  roomPoker->SetDialogAnswer(POKER_DIALOG_ANTE, play ? 1 : 0);
  roomPoker->EnableSaveMenuItem(false);
  kivPlane::Hide();
  if (PokerPlayer* human = pokerGame->GetPlayer(HUMAN_POSITION))
    human->SetPlayerStatus(play ? PokerPlayer::ACTIVE : PokerPlayer::NOTPLAYING);
  pokerGame->SetHandCount(pokerGame->GetHandCount() + 1);
  if (pokerGame->CanStartHand()) pokerGame->StartHand();
}
