/*
 * Feeds the shared trick review with Pitch's data: the layout, the cards played to a trick, the
 * hands to lay out and the points beside a trick card. The answers are read from the current
 * room's rules state at each call, so the dialog here holds no copy that could go stale.
 * ReplayFrom works the other way: it starts a replay in that state, redraws the table and cues the
 * room's turn.
 */
#include "Card/pitch/room/pitchreview.h"

#include <string>

#include "Card/pitch/pitchgame.h"
#include "Card/pitch/pitchsettings.h"
#include "Card/pitch/pitchstate.h"
#include "Card/pitch/room/pitchdialogs.h"
#include "Card/pitch/room/pitchdisplay.h"
#include "Card/pitch/room/pitchroom.h"
#include "Card/pitch/room/pitchshellhooks.h"

namespace {

PitchState* State() { return pitchRoom ? pitchRoom->GetState() : nullptr; }

CardReviewLayout Layout() {
  CardReviewLayout layout;
  layout.handSize = PITCH_HAND_SIZE;
  layout.trickCount = PITCH_NUM_TRICKS;
  const kivPoint hand[4] = {{209, 458}, {23, 224}, {209, 38}, {443, 224}};
  for (int seat = 0; seat < 4; ++seat) layout.handPoints[seat] = hand[seat];
  layout.titleJustification = JUSTIFY_RIGHT | JUSTIFY_VCENTER;
  layout.passedOutTitle = "SID_PITCH_REVIEWHAND";
  layout.passedOutInstructions = "SID_PITCH_REBIDINSTRUCTIONS";
  return layout;
}

}  // namespace

// ---------------------------------------------------------------------------
// One seat of the review.

void PitchReviewTricksPlayer::UpdateExtras(bool /*lastTrickOnly*/, int t, bool /*held*/) {
  CardReviewCardDisplay* card = GetTrickCard();
  // Trick numbers start at 1, so below that there is no trick card to score, and a card that is
  // not shown must not leave its plate behind.
  if (t < 1 || !card->IsShown())
    HidePoints();
  else
    ShowTrickCardPoints(PitchState::GetCardPoints(card->GetCard()));
}

// ---------------------------------------------------------------------------
// The review dialog.

PitchReviewTricksDialog::PitchReviewTricksDialog() : CardReviewDialog(Layout()) {}

// The queries below use State() without testing it, so they rely on this being true.
bool PitchReviewTricksDialog::HasGame() const { return State() != nullptr; }

int PitchReviewTricksDialog::GetTrickInPlay() const { return State()->GetTrickNumber(); }

// Only tricks whose lead is on record have a leader.
int PitchReviewTricksDialog::GetTrickLeader(int t) const {
  if (t < 1 || t > PITCH_NUM_TRICKS) return -1;
  const int leader = State()->GetTrickLeader(t);
  // A seat recorded as leader counts only once its card lies in the trick; until then the answer
  // is -1, as for a trick number out of range.
  return PitchState::IsSeat(leader) && State()->GetTrickCard(t, leader) != EMPTY_CARD ? leader : -1;
}

CardCode PitchReviewTricksDialog::GetTrickCard(int t, int seat) const { return State()->GetTrickCard(t, seat); }

int PitchReviewTricksDialog::DescribeTrick(int t, std::string& text) { return State()->GetTrickHistory(t, &text); }

int PitchReviewTricksDialog::GetTrickOfCard(CardCode card, bool reportMissing) const {
  // Neither value names a particular card, so there is nothing to look up; 0 lies below the first
  // trick number.
  if (card == EMPTY_CARD || card == FACE_DOWN_CARD) return 0;
  return State()->FindTrickOfCard(card, reportMissing);
}

// The hand as dealt: the hand itself when nobody bid, else the seat's card
// of every trick; sorted as the table sorts a hand, in the player's order.
int PitchReviewTricksDialog::GetHand(int seat, int t, CardCode* cards) const {
  // The caller's array must hold PITCH_HAND_SIZE cards. Apart from 0, the value of t makes no
  // difference: slot 0 takes the seat's card of trick 1, slot 1 that of trick 2, and so on.
  PitchState* state = State();
  for (int i = 0; i < PITCH_HAND_SIZE; ++i)
    cards[i] = t == 0 ? state->GetHand(seat)[i] : state->GetTrickCard(i + 1, seat);
  // Cards gathered from the tricks come in the order of play, so they are sorted before being
  // ordered along the hand.
  state->SortHand(cards, PITCH_HAND_SIZE, seat);
  OrderAlongHand(cards, PITCH_HAND_SIZE, seat, GetPitchSortOption(state->GetHooks()) != 0);
  return PITCH_HAND_SIZE;
}

bool PitchReviewTricksDialog::IsPassedOut() const { return State()->AllPassed(); }

void PitchReviewTricksDialog::ReplayFrom(int t) {
  PitchState* state = State();
  if (!pitchRoom || !state) return;
  PitchDisplay* display = pitchRoom->GetDisplay();
  if (display && display->GetStandings()) display->GetStandings()->Close();
  if (PitchGame* game = pitchRoom->GetGame()) game->Hooks().SetReplaying(true);
  // The question is put only for trick 1, and before StartReplay, which needs the answer; a replay
  // from another trick passes false without asking.
  const bool rebid = t == 1 && AskToReplayAgain("SID_CARD_ASKREPLAYREBID");
  state->StartReplay(t, rebid);
  if (display) display->Refresh();
  pitchRoom->CueTurn(0);
}
