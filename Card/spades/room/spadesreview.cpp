/*
 * Feeds the shared trick review from the live Spades record and starts a replay from a chosen
 * trick. The lookups read the room's state afresh on each call, so the dialog keeps no copy of the
 * tricks. GetTrickInPlay, DescribeTrick and GetTrickOfCard use the state unchecked, so HasGame
 * must hold before they are called.
 */
#include "Card/spades/room/spadesreview.h"

#include "Card/spades/room/spadesdisplay.h"
#include "Card/spades/room/spadesroom.h"
#include "Card/spades/room/spadesshellhooks.h"
#include "Card/spades/spadesgame.h"
#include "Card/spades/spadessettings.h"
#include "Card/spades/spadesstate.h"

namespace {

SpadesState* State() { return spadesRoom ? spadesRoom->GetState() : nullptr; }

CardReviewLayout Layout() {
  CardReviewLayout layout;
  layout.handSize = SPADES_HAND_SIZE;
  layout.trickCount = SPADES_NUM_TRICKS;
  layout.titleJustification = JUSTIFY_RIGHT | JUSTIFY_VCENTER;
  return layout;
}

}  // namespace

SpadesReviewTricksDialog::SpadesReviewTricksDialog() : CardReviewOfRecords(Layout()) {}

const SpadesTrick* SpadesReviewTricksDialog::GetTricks() const {
  SpadesState* state = State();
  return state ? state->live.tricks : nullptr;
}

bool SpadesReviewTricksDialog::HasGame() const { return State() != nullptr; }

int SpadesReviewTricksDialog::GetTrickInPlay() const { return State()->GetTrickNumber(); }

int SpadesReviewTricksDialog::DescribeTrick(int t, std::string& text) { return State()->GetWinnerOfTrick(t, &text); }

// Only recorded tricks count.
int SpadesReviewTricksDialog::GetTrickOfCard(CardCode card, bool reportMissing) const {
  // The two marker codes name no real card, so they give 0 without a search of the records.
  if (card == EMPTY_CARD || card == FACE_DOWN_CARD) return 0;
  return State()->GetTrickOfCard(card, reportMissing);
}

// The hand as dealt: the seat's card of every trick, sorted by suit in the
// player's order.
int SpadesReviewTricksDialog::GetHand(int seat, int /*t*/, CardCode* cards) const {
  const int count = GetPlayedCards(seat, cards);
  SortCards(cards, count, 4);
  // Ascending order stands in when there are no hooks to read the player's setting from.
  bool ascending = true;
  if (spadesRoom && spadesRoom->GetHooks()) ascending = SpadesSettings::GetSortAscending(*spadesRoom->GetHooks());
  OrderAlongHand(cards, count, seat, ascending);
  return count;
}

void SpadesReviewTricksDialog::ReplayFrom(int t) {
  SpadesState* state = State();
  if (!spadesRoom || !state) return;
  if (SpadesDisplay* display = spadesRoom->GetDisplay()) display->HideStandings();
  spadesRoom->SetShowingStandings(true);
  // Only a replay from trick 1 can bid again: with t = 3 the test stops at once, no question is
  // asked and rebid is false.
  const bool rebid = t == 1 && AskToReplayAgain("SID_CARD_ASKREPLAYREBID");
  state->StartReplay(t, rebid);
  if (SpadesDisplay* display = spadesRoom->GetDisplay()) display->Refresh();
  // Cued last, so the turn goes on from the replayed state with the table already redrawn.
  spadesRoom->CueTurn(0);
}
