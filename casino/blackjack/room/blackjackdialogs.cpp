/*
 * Builds the blackjack table's pop-up boxes on kivDialogBox: a constructor sets the picture, Init
 * lays out the buttons and texts, and ButtonClicked passes the choice on to epoBlackjackRoom when
 * there is one. The action box reads the seat in turn from the BlackjackState it was given, so
 * UpdateButtons has to run again after that seat or its hand changes. The count box starts with
 * empty lines and shows figures only after Update, which turns the state's counts into texts
 * through Lines.
 */
#include "casino/blackjack/room/blackjackdialogs.h"

#include <cstdio>

#include "casino/blackjack/blackjackstate.h"
#include "casino/blackjack/room/blackjackroom.h"
#include "casino/blackjack/room/blackjackroominterface.h"
#include "casino/blackjack/blackjackai.h"
#include "casino/casinodialogtitle.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivview.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"

namespace {

constexpr int kTitleFont = 73;
constexpr int kQuestionFont = 31;
constexpr int kButtonFont = 72;
constexpr int kButtonPressedFont = 75;
constexpr int kButtonDisabledFont = 74;
constexpr int kDragBar = 20;
constexpr int kCountFont = 35;

// A string-table text with one number in it.
std::string Formatted(const char* key, int number) {
  // snprintf cuts the result to 127 characters and a terminator, so a long translation loses its
  // end instead of running past the buffer. The looked-up text is itself the format, so it must
  // ask for no more than the one int passed here.
  char text[128];
  std::snprintf(text, sizeof text, GetString(key), number);
  return text;
}

// The buttons by action (stand, hit, double down, split, surrender).
constexpr const char* kActionTexts[BlackjackActionDialog::BUTTONS] = {
    "SID_BLACKJACK_STAND", "SID_BLACKJACK_HIT", "SID_BLACKJACK_DOUBLE", "SID_BLACKJACK_SPLIT",
    "SID_BLACKJACK_SURRENDER"};
// Indexed by action code, with 85 pixels from one button to the next. ShowAdvice reads the same
// table, so a moved button takes its mark along.
constexpr int kActionX[BlackjackActionDialog::BUTTONS] = {18, 103, 188, 273, 358};
constexpr int kActionY = 18;

}  // namespace

// The seat is checked before the state is asked anything, because the current seat is -1 between
// turns. UpdateButtons then disables all five buttons.
bool BlackjackActionDialog::MayTake(BlackjackState& state, int seat, int action) {
  if (seat < 0 || seat >= BJ_SEATS) return false;
  switch (action) {
    case BJ_STAND: return true;
    case BJ_HIT: return !state.HasSplitAces(seat);
    case BJ_DOUBLE: return state.CanDoubleDown(seat);
    case BJ_SPLIT: return state.CanSplit(seat);
    case BJ_SURRENDER: return state.CanSurrender(seat);
    default: return false;
  }
}

BlackjackActionDialog::BlackjackActionDialog(BlackjackState& state) : kivDialogBox(false, nullptr), m_rState(state) {
  SetPicture(PICTURE, 0);
}

void BlackjackActionDialog::Init() {
  kivDialogBox::Init();
  MoveTo(50, 240);
  SetDragBarHeight(kDragBar);
  // The action code serves as the button id, which lets ButtonClicked hand the id to the room
  // unchanged.
  for (int action = 0; action < BUTTONS; ++action)
    AddButton(nullptr, action, action == BJ_SURRENDER ? WIDE_BUTTON_VIEW : BUTTON_VIEW, kActionX[action], kActionY, 2,
              GetString(kActionTexts[action]), kButtonFont, kButtonPressedFont, kButtonDisabledFont, -1, 0);
  UpdateButtons();
}

void BlackjackActionDialog::UpdateButtons() {
  const int seat = m_rState.GetCurrentSeat();
  for (int action = 0; action < BUTTONS; ++action)
    if (kivButton* button = GetButton(action)) button->SetEnabled(MayTake(m_rState, seat, action));
}

void BlackjackActionDialog::HandleEvent(kivEvent& event) {
  if (event.m_bClaimed || IsHidden()) return;
  // The key gives advice only with a room, the hint enabled and an AI to ask; otherwise the press
  // goes on to the base class like other events.
  if (event.m_nType == EVT_KEY_PRESS && (event.m_cKey == 't' || event.m_cKey == 'T') && epoBlackjackRoom &&
      epoBlackjackRoom->IsHintEnabled() && epoBlackjackRoom->GetAI()) {
    // The advice is worked out at the moment of the key press, for the hand then in play.
    ShowAdvice(epoBlackjackRoom->GetAI()->GetPlayAction(m_rState.GetCurrentSeat()));
    event.m_bClaimed = true;
    return;
  }
  kivDialogBox::HandleEvent(event);
}

void BlackjackActionDialog::ShowAdvice(int action) {
  // A code outside 0 to 4, such as -1 for no action, places no mark.
  if (action < 0 || action >= BUTTONS || GetView(ADVICE_MARK)) return;
  // The mark sits on the advised button's left end, over its face.
  AddView(nullptr, ADVICE_MARK, action == BJ_SURRENDER ? WIDE_ADVICE_VIEW : ADVICE_VIEW, kActionX[action] + 3,
          kActionY + 5, 3, 0, 100, false);
}

void BlackjackActionDialog::ButtonClicked(int id) {
  // The room closes this dialog when it takes the action.
  if (epoBlackjackRoom && id >= 0 && id < BUTTONS) epoBlackjackRoom->ChooseAction(id);
}

BlackjackInsuranceDialog::BlackjackInsuranceDialog() : kivDialogBox(false, nullptr) { SetPicture(PICTURE, 0); }

void BlackjackInsuranceDialog::Init() {
  kivDialogBox::Init();
  SetDragBarHeight(kDragBar);
  SetCasinoTitle(*this, GetString("SID_BLACKJACK_INSURANCE"), kTitleFont);
  AddText(nullptr, -1, GetString("SID_BLACKJACK_WANTINSURANCE"), kQuestionFont, 217, 85, 18, 38, 1,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  // The y and n keys are the room's, as the action keys are: a button's own
  // hot key answered through its pressed look and click sound, so the round
  // went on a different number of frames later once sound was playing.
  AddButton(nullptr, YES_BUTTON, BUTTON_VIEW, 45, 125, 2, GetString("SID_GENERIC_YES"), kButtonFont,
            kButtonPressedFont, kButtonDisabledFont, -1, 0);
  AddButton(nullptr, NO_BUTTON, BUTTON_VIEW, 132, 125, 2, GetString("SID_GENERIC_NO"), kButtonFont,
            kButtonPressedFont, kButtonDisabledFont, -1, 0);
  // Made hidden here so that ShowAdvice only has to reveal it. It starts 15 pixels left of the No
  // button's x of 132.
  AddView(nullptr, 0, BlackjackActionDialog::ADVICE_VIEW, 117, 137, 3, 0, 100, false)->Hide();
}

void BlackjackInsuranceDialog::ShowAdvice() {
  if (kivView* mark = GetView(0)) mark->Show();
}

void BlackjackInsuranceDialog::ButtonClicked(int id) {
  // Yes has id 0, so the answer comes from the comparison; passing the id itself as a bool would
  // turn yes into no.
  if (epoBlackjackRoom && (id == YES_BUTTON || id == NO_BUTTON)) epoBlackjackRoom->AnswerInsurance(id == YES_BUTTON);
}

std::array<std::string, BlackjackCardCountDialog::LINES> BlackjackCardCountDialog::Lines(int runningCount, int trueCount,
                                                                                           int aceRichness,
                                                                                           int acesLeft) {
  // On whole numbers the two limits mirror each other: 2 and -2 leave the neutral band, while 1, 0
  // and -1 stay in it.
  const char* deck = trueCount >= 2    ? "SID_BLACKJACK_DECK_HIGHCARDRICH"
                     : trueCount < -1 ? "SID_BLACKJACK_DECK_LOWCARDRICH"
                                      : "SID_BLACKJACK_DECK_NEUTRAL";
  // Only a richness of exactly 0 is neutral. Whichever text is picked gets the number of aces
  // left, so all three need a place for it.
  const char* aces = aceRichness >= 1  ? "SID_BLACKJACK_ACES_RICH_FORMAT"
                     : aceRichness < 0 ? "SID_BLACKJACK_ACES_POOR_FORMAT"
                                       : "SID_BLACKJACK_ACES_NEUTRAL_FORMAT";
  // The order is fixed: entry n goes into the text with id n that Init created.
  return {Formatted("SID_BLACKJACK_RUNNINGCOUNT_FORMAT", runningCount),
          Formatted("SID_BLACKJACK_TRUECOUNT_FORMAT", trueCount), GetString(deck), Formatted(aces, acesLeft)};
}

BlackjackCardCountDialog::BlackjackCardCountDialog() : kivDialogBox(false, nullptr) { SetPicture(PICTURE, 0); }

void BlackjackCardCountDialog::Init() {
  kivDialogBox::Init();
  // The title is given 78, two pixels short of the close button, so both follow this one value.
  constexpr int CLOSE_X = 80;
  SetCasinoTitle(*this, GetString("SID_BLACKJACK_COUNT"), kTitleFont, 0, CLOSE_X - 2);
  AddButton(nullptr, 0, CLOSE_VIEW, CLOSE_X, 7, 2, nullptr, kButtonFont, kButtonPressedFont, kButtonDisabledFont, -1, 0);
  // The lines stand on the parchment, clear of the frame on both sides.
  for (int line = 0; line < LINES; ++line)
    AddText(nullptr, line, "", kCountFont, 92, 15, CASINO_TITLE_INDENT, 36 + 14 * line, 1, JUSTIFY_LEFT | JUSTIFY_TOP,
            -1);
}

void BlackjackCardCountDialog::Update(BlackjackState& state) {
  // Each deck holds four aces: with 6 decks and 9 aces seen, 24 - 9 leaves 15.
  const int acesLeft = 4 * state.GetNumDecks() - state.GetAcesSeen();
  const auto lines = Lines(state.GetRunningCount(), state.GetTrueCount(), state.GetAceRichness(), acesLeft);
  for (int line = 0; line < LINES; ++line)
    if (kivText* text = GetText(line)) text->SetText(lines[line].c_str());
}

// The option needs no room to be switched off, so that is done before the null check.
void BlackjackCardCountDialog::ButtonClicked(int /*id*/) {
  BlackjackRoomInterface::TurnCardCountOff();
  if (epoBlackjackRoom) epoBlackjackRoom->HideCardCount();
}
