/*
 * Runs the user's side of a hand through three dialogs that are laid out once by Init and then
 * reused. Open loads the current figures and shows the dialog, a button's Click calls back into
 * its owner, and the dialog hides itself once the choice is made. Ante and play answers go to
 * roomPoker through SetDialogAnswer, while discard marks are kept in its discardSelection array as
 * they are clicked. Play and discard then cue the hand script; the ante instead starts the hand
 * through pokerGame.
 */
#include "Card/poker/room/pkrdlog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Card/carddisplay.h"
#include "Card/poker/pkrgame.h"
#include "Card/poker/room/pkrdeck.h"
#include "Card/poker/room/pkrroom.h"
#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/util.h"

namespace {

using namespace pokerui;

constexpr char ENTER = 13, ESCAPE = 27;
constexpr int LEFT_MIDDLE = JUSTIFY_LEFT | JUSTIFY_VCENTER;
constexpr int LEFT_TOP = JUSTIFY_LEFT | JUSTIFY_TOP;
constexpr int CENTRED = JUSTIFY_CENTER | JUSTIFY_VCENTER;
// The discard dialog's cards, left to right, and the label under each.
constexpr int CARD_LEFT = 19, CARD_STEP = 100, CARD_TOP = 69, CARD_LABEL_TOP = 186;

// The title ends clear of the panel's wooden frame and its gold line, as
// the bet dialog's does.
void AddTitle(kivDialogBox* dialog, const char* sid) {
  // The text is as wide as the panel less 14, so a panel of 300 gives 286. The floor of 10 keeps
  // the width positive for a very narrow panel or one without a size.
  dialog->AddText(nullptr, 0, GetString(sid), TITLE_FONT, std::max(10, dialog->GetWidth() - 14), 25, 3, 3, 1,
                  JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
}

template <class Button>
Button* AddDialogButton(kivDialogBox* dialog, Button* button, int view, int x, int y, const char* sid, char key,
                        char key2) {
  dialog->AddButton(button, -1, view, x, y, 1, GetString(sid), LABEL_FONT, PRESSED_FONT, DISABLED_FONT, -1, key);
  // A key2 of 0 means the button has a single hot key, as Fold does.
  if (key2) button->SetHotKey2(key2);
  button->Enable();
  return button;
}

kivText* AddPlainText(kivDialogBox* dialog, int width, int height, int x, int y, int justification,
                      const char* text) {
  return dialog->AddText(nullptr, -1, text, TEXT_FONT, width, height, x, y, 1, justification, -1);
}

void ShowIf(kivFeature* feature, bool shown) {
  if (shown)
    feature->Show();
  else
    feature->Hide();
}

void CueHandScript() {
  // The cue has no delay. Without a hand script there is nothing to resume, so the assertion is
  // all that happens.
  if (kivScript* script = PokerHandScript())
    script->CueAfter(0);
  else
    Assert("roomPoker->script->script", "PKRDLOG", __LINE__);
}

}  // namespace

kivScript* PokerHandScript() {
  // The child is looked up afresh on each call because it changes from hand to hand; callers
  // should not keep the pointer.
  kivScript* script = roomPoker ? roomPoker->GetScript() : nullptr;
  return script ? script->GetChild() : nullptr;
}

void PokerCommentAndCue(int32_t situation, const char* file) {
  kivScript* script = PokerHandScript();
  if (!script) {
    Assert("false", file, __LINE__);
    return;
  }
  // A missing table, player or character all lead to the plain cue below, so the hand goes on even
  // when nobody can speak.
  PokerPlayer* player = pokerGame ? pokerGame->GetPlayer(pokerGame->GetCurrentPlayer()) : nullptr;
  if (PokerCharacter* character = player ? player->GetCharacter() : nullptr)
    character->Comment(script, situation, 1.0);
  else
    script->CueAfter(0);
}

// ---------------------------------------------------------------------------
// The ante

void AnteButton::Click() {
  if (owner) owner->Ante();
}

void SitOutButton::Click() {
  if (owner) owner->SitOut();
}

void AnteDialog::Init() {
  kivDialogBox::Init();
  SetDragBarHeight(25);
  AddTitle(this, "SID_POKER_ANTE");
  // The null test keeps a second Init from adding a second button.
  if (!anteButton) {
    anteButton = AddDialogButton(this, new AnteButton(this), OK_BUTTON_VIEW, 31, 41, "SID_POKER_ANTE", 'a', ENTER);
    anteButton->SetCels(0, 1, 0, 0);
  }
  if (!sitOutButton) {
    sitOutButton =
        AddDialogButton(this, new SitOutButton(this), PLAIN_BUTTON_VIEW, 31, 76, "SID_POKER_SITOUT", 's', ESCAPE);
    sitOutButton->SetCels(0, 1, 0, 0);
  }
}

void AnteDialog::Open() {
  kivPlane::Show();
  if (anteButton) anteButton->Show();
  if (sitOutButton) sitOutButton->Show();
}

void AnteDialog::Ante() { Answer(true); }

void AnteDialog::SitOut() {
  // Without the user a hand needs two computer players.
  if (!pokerGame) return;
  // The count includes the user's own seat: three seated leave two to play, but two leave only
  // one. In that case the dialog stays up and the ante stays pending.
  if (pokerGame->CountOccupiedSeats() < 3) {
    ShowMessageBox(GetString("SID_POKER_CANNOTSITOUT_MESSAGE"), GetString("SID_POKER_CANNOTSITOUT"), host::MBS_OK);
    return;
  }
  Answer(false);
}

void AnteDialog::Answer(bool play) {
  // antePending works as a latch: the first answer clears it, so a second click or key press
  // cannot count or start the hand twice.
  if (!pokerGame || !roomPoker || !antePending) return;
  antePending = false;
  roomPoker->SetDialogAnswer(POKER_DIALOG_ANTE, play ? 1 : 0);
  kivPlane::Hide();
  (play ? static_cast<kivButton*>(anteButton) : static_cast<kivButton*>(sitOutButton))->SetState(BUTTON_NORMAL);
  // Saving is offered only while the ante is being asked; PrepareDialog turns the item on and the
  // start of the hand turns it off.
  roomPoker->EnableSaveMenuItem(false);
  // The hand is counted even when the user sits it out.
  pokerGame->SetHandCount(pokerGame->GetHandCount() + 1);
  // The status is set before CanStartHand and StartHand run, so the user's choice is in place for
  // both.
  if (PokerPlayer* human = pokerGame->GetPlayer(HUMAN_POSITION))
    human->SetPlayerStatus(play ? PokerPlayer::ACTIVE : PokerPlayer::NOTPLAYING);
  if (pokerGame->CanStartHand()) pokerGame->StartHand();
}

// ---------------------------------------------------------------------------
// The play

void CallCheckButton::Click() {
  // The dialog is reused, so the button returns to its normal state before it is hidden and does
  // not come back looking pressed.
  SetState(BUTTON_NORMAL);
  if (owner) owner->Answer(1);
}

void RaiseOpenButton::Click() {
  // Open disables this button when no raise is allowed; a click that still arrives is dropped, so
  // it cannot send answer 2.
  if (!IsEnabled()) return;
  SetState(BUTTON_NORMAL);
  if (owner) owner->Answer(2);
}

void FoldButton::Click() {
  SetState(BUTTON_NORMAL);
  if (owner) owner->Answer(3);
}

void MakePlayDialog::Init() {
  kivDialogBox::Init();
  SetDragBarHeight(25);
  AddTitle(this, "SID_POKER_BETTING");
  callCheckButton =
      AddDialogButton(this, new CallCheckButton(this), PLAIN_BUTTON_VIEW, 35, 155, "SID_POKER_CHECK", 'c', ' ');
  raiseOpenButton = AddDialogButton(this, new RaiseOpenButton(this), PLAIN_BUTTON_VIEW, 125, 155,
                                    "SID_POKER_OPEN_ELIPSIS", 'r', 'o');
  foldButton = AddDialogButton(this, new FoldButton(this), PLAIN_BUTTON_VIEW, 215, 155, "SID_POKER_FOLD", 'f', 0);
  for (kivButton* button : {static_cast<kivButton*>(callCheckButton), static_cast<kivButton*>(raiseOpenButton),
                            static_cast<kivButton*>(foldButton)})
    button->Hide();
  amountToCallText = AddPlainText(this, 80, 15, 52, 64, LEFT_MIDDLE, "");
  bankrollText = AddPlainText(this, 80, 15, 52, 114, LEFT_MIDDLE, "");
  bankrollLabel = AddPlainText(this, 60, 15, 13, 94, LEFT_TOP, GetString("SID_POKER_BANKROLL_COLON"));
  amountToCallLabel = AddPlainText(this, 120, 15, 13, 44, LEFT_TOP, GetString("SID_POKER_AMOUNTTOCALL_COLON"));
  // Width, x and y of each line, one pixel high. Rows 0 and 1 belong to the check layout, rows 2
  // and 3 to the call layout; see the end of Open.
  const int lines[4][3] = {{328, 3, 78}, {328, 4, 79}, {329, 3, 148}, {329, 4, 149}};
  for (int i = 0; i < 4; ++i)
    separators[i] = AddRect(nullptr, -1, lines[i][0], 1, lines[i][1], lines[i][2], 1, SEPARATOR_R, SEPARATOR_G,
                            SEPARATOR_B, SEPARATOR_R, SEPARATOR_G, SEPARATOR_B);
  potLabel = AddPlainText(this, 90, 15, 193, 44, LEFT_MIDDLE, GetString("SID_POKER_POT_COLON"));
  potText = AddPlainText(this, 80, 15, 232, 64, LEFT_MIDDLE, "");
  HideControls();
  // HideControls leaves these three alone, so they are hidden separately.
  amountToCallText->Hide();
  amountToCallLabel->Hide();
  bankrollLabel->Hide();
}

void MakePlayDialog::HideControls() {
  for (kivButton* button : {static_cast<kivButton*>(callCheckButton), static_cast<kivButton*>(raiseOpenButton),
                            static_cast<kivButton*>(foldButton)})
    if (button) button->Hide();
  for (kivText* text : {bankrollText, potLabel, potText})
    if (text) text->Hide();
  for (kivRect* line : separators)
    if (line) line->Hide();
}

void MakePlayDialog::Open(int32_t nBankroll, int32_t nChipsToCall, bool bRaisePossible, bool bNothingToCall,
                          int32_t nRaiseAllowance) {
  if (!pokerGame || !callCheckButton) return;
  const int32_t unit = pokerGame->GetChipUnit();
  // The call arrives in chips and the bankroll in dollars, so the chips are converted first. A
  // player who is short calls for what is left: 6 chips of 5 dollars make 30, but a bankroll of 20
  // brings the call down to 20.
  const int32_t toCall = std::min(nChipsToCall * unit, nBankroll);
  const int32_t smallestRaise = pokerGame->GetMinimumBet() * unit;
  foldButton->Enable();
  potText->SetText(pokerGame->GetPotText() ? pokerGame->GetPotText()->GetText().c_str() : "");

  // The layout follows the capped amount, not bNothingToCall, so an empty bankroll also gives the
  // check layout.
  bCheckLayout = toCall <= 0;
  SetPicture(bCheckLayout ? POKER_CHECK_DIALOG_VIEW : POKER_PLAY_DIALOG_VIEW, 0);
  // The check layout has no amount-to-call row, so everything sits higher. Positions are set on
  // every opening because the same controls serve both layouts.
  const int buttonsY = bCheckLayout ? 84 : 155;
  callCheckButton->MoveTo(35, buttonsY);
  raiseOpenButton->MoveTo(125, buttonsY);
  foldButton->MoveTo(215, buttonsY);
  if (bCheckLayout) {
    bankrollLabel->MoveTo(13, 34);
    bankrollText->MoveTo(53, 54);
    potLabel->MoveTo(193, 34);
    potText->MoveTo(233, 54);
  } else {
    bankrollLabel->MoveTo(13, 94);
    bankrollText->MoveTo(52, 114);
    amountToCallLabel->MoveTo(13, 44);
    amountToCallText->MoveTo(52, 64);
    potLabel->MoveTo(193, 44);
    potText->MoveTo(232, 64);
  }
  callCheckButton->SetLabelText(GetString(bCheckLayout ? "SID_POKER_CHECK" : "SID_POKER_CALL"));
  raiseOpenButton->SetLabelText(GetString(bCheckLayout ? "SID_POKER_OPEN_ELIPSIS" : "SID_POKER_RAISE_ELIPSIS"));

  char money[16];
  amountToCallText->SetText(toCall > 0 ? FormatPokerMoney(toCall, money) : "");
  bankrollText->SetText(nBankroll > 0 ? FormatPokerMoney(nBankroll, money) : "");

  // An allowance of -1 brings in the money test: with 100 in hand, 95 to call and a smallest raise
  // of 10, the 5 left over is too little. Otherwise opening is allowed whenever nothing has to be
  // called, whatever the other two arguments say. Facing a bet, an allowance of 0 or a false
  // bRaisePossible rules the raise out.
  bool raise;
  if (nRaiseAllowance == -1 && nBankroll - toCall < smallestRaise)
    raise = false;
  else if (bNothingToCall)
    raise = true;
  else
    raise = nRaiseAllowance != 0 && bRaisePossible;
  raiseOpenButton->SetEnabled(raise);
  callCheckButton->Enable();

  kivPlane::Show();
  callCheckButton->Show();
  raiseOpenButton->Show();
  foldButton->Show();
  bankrollText->Show();
  bankrollLabel->Show();
  ShowIf(amountToCallLabel, !bCheckLayout);
  ShowIf(amountToCallText, !bCheckLayout);
  potLabel->Show();
  potText->Show();
  for (int i = 0; i < 4; ++i) ShowIf(separators[i], (i < 2) == bCheckLayout);
}

void MakePlayDialog::Answer(int answer) {
  HideControls();
  kivPlane::Hide();
  // The answer is stored before anything cues the hand script, so it is there to be read when the
  // script resumes.
  if (roomPoker) roomPoker->SetDialogAnswer(POKER_DIALOG_MAKEPLAY, static_cast<int16_t>(answer));
  switch (answer) {
    case 1:
      // bCheckLayout still holds what Open chose, so the remark matches the label the user
      // clicked.
      PokerCommentAndCue(bCheckLayout ? MINI_POKER_I_CHECK : MINI_POKER_I_CALL, "PKRDLOG");
      break;
    case 3:
      PokerCommentAndCue(MINI_POKER_I_FOLD, "PKRDLOG");
      break;
    default:
      // The bet dialog comes next, without a remark.
      CueHandScript();
      break;
  }
}

// ---------------------------------------------------------------------------
// The discard

void DiscardOKButton::Click() {
  SetState(BUTTON_NORMAL);
  if (owner) owner->Confirm();
}

void DiscardButton::Click() {
  if (owner) owner->Toggle(shPosition);
}

void DiscardButton::RightMouseDown(kivEvent& event) {
  // The press is claimed so that it goes no further, then treated as an ordinary click.
  event.m_bClaimed = true;
  Click();
}

bool DiscardButton::AcceptsRightMouseDown(kivEvent&) { return true; }

void DiscardDialog::Init() {
  kivDialogBox::Init();
  SetDragBarHeight(25);
  AddTitle(this, "SID_POKER_SELECTCARDS");
  okButton = AddDialogButton(this, new DiscardOKButton(this), OK_BUTTON_VIEW, 217, 230, "SID_GENERIC_OK", 'o', ENTER);
  okButton->Hide();
  const int back = GetCardViewNumber(FACE_DOWN_CARD, true, 0);
  for (int k = 0; k < 5; ++k) {
    // Buttons are numbered from right to left. Button 0 has j = 4, so it stands at 19 + 400 = 419
    // and answers to key 5; button 4 stands at 19 and answers to key 1.
    const int j = 4 - k;
    const int x = CARD_LEFT + CARD_STEP * j;
    auto* button = new DiscardButton(this, static_cast<int16_t>(k));
    AddButton(button, -1, back, x, CARD_TOP, 1, nullptr, -1, -1, -1, -1, static_cast<char>('1' + j));
    button->Enable();
    button->Hide();
    cardButtons[k] = button;
    cardLabels[k] = AddPlainText(this, 55, 25, x, CARD_LABEL_TOP, CENTRED, GetString("SID_POKER_HOLD"));
    cardLabels[k]->Hide();
    discardMarks[k] = AddView(nullptr, -1, POKER_DISCARD_MARK_VIEW, x, CARD_TOP, 2, 0, 255, false);
    discardMarks[k]->Hide();
  }
}

void DiscardDialog::HideControls() {
  if (okButton) okButton->Hide();
  for (int k = 0; k < 5; ++k) {
    if (cardButtons[k]) cardButtons[k]->Hide();
    if (cardLabels[k]) cardLabels[k]->Hide();
    if (discardMarks[k]) discardMarks[k]->Hide();
  }
}

void DiscardDialog::Open(const PokerPlayer* player, int32_t nDiscardLimitIn, const uint8_t* initialFlags) {
  if (nDiscardLimitIn < 1) Assert("nDiscardLimitIn >= 1", "PKRDLOG", __LINE__);
  if (nDiscardLimitIn > 5) Assert("nDiscardLimitIn <= 5", "PKRDLOG", __LINE__);
  nDiscardLimit = nDiscardLimitIn;
  // nDiscardCount must equal the number of flags set in discardSelection; both are cleared here
  // and Toggle changes them together.
  nDiscardCount = 0;
  if (!okButton || !roomPoker) return;
  auto* hand = const_cast<PokerPlayer*>(player);
  for (int k = 0; k < 5; ++k) {
    // Button k shows card 4 - k, so the hand reads left to right in its own order.
    // discardSelection uses the button's number, not the card's.
    const int index = 4 - k;
    if (hand && index < static_cast<int>(hand->GetCards().size())) {
      if (auto* actor = dynamic_cast<PokerCardActor*>(hand->GetCards()[static_cast<size_t>(index)]->GetPicture())) {
        // One cel serves all four button states, so the card looks the same when pressed.
        const int cel = actor->FaceCel();
        cardButtons[k]->SetView(actor->FaceView());
        cardButtons[k]->SetCels(cel, cel, cel, cel);
        // This comes before the label is placed, because placing it reads the button's width and
        // height. A card 71 wide sets the 55-wide label (71 - 55) / 2 = 8 pixels in.
        cardButtons[k]->ApplyState();
        // The label stands under the card.
        cardLabels[k]->MoveTo(cardButtons[k]->GetX() + (cardButtons[k]->GetWidth() - 55) / 2,
                              CARD_TOP + cardButtons[k]->GetHeight() + 4);
      }
    }
    roomPoker->discardSelection[k] = 0;
    cardLabels[k]->SetText(GetString("SID_POKER_HOLD"));
    discardMarks[k]->Hide();
  }
  // A preset card starts marked, as far as the limit allows.
  if (initialFlags)
    for (int k = 0; k < 5; ++k)
      if (initialFlags[k]) Toggle(k);
  kivPlane::Show();
  okButton->Show();
  for (int k = 0; k < 5; ++k) {
    cardButtons[k]->Show();
    cardLabels[k]->Show();
  }
}

void DiscardDialog::Toggle(int position) {
  if (!roomPoker || position < 0 || position >= 5) return;
  // The reference goes straight into the room's array, so each click is at once part of the answer
  // the hand reads.
  uint8_t& flag = roomPoker->discardSelection[position];
  // Releasing a card works even at the limit. With a limit of 3 and three marked, a fourth click
  // on a new card changes nothing until one is released.
  if (flag) {
    --nDiscardCount;
    cardLabels[position]->SetText(GetString("SID_POKER_HOLD"));
    discardMarks[position]->Hide();
    flag = 0;
  } else if (nDiscardCount < nDiscardLimit) {
    ++nDiscardCount;
    cardLabels[position]->SetText(GetString("SID_POKER_DISCARD"));
    discardMarks[position]->Show();
    flag = 1;
  }
}

// No answer is stored here, since the marks are already in the room. Confirming with none marked
// is allowed and keeps the whole hand.
void DiscardDialog::Confirm() {
  HideControls();
  kivPlane::Hide();
  CueHandScript();
}
