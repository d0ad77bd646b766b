/*
 * Answers the shared trick review's questions from the global bridgeState, so no copy of the hand
 * is kept here. GetTricks and HasGame tolerate a missing state; the other queries dereference it
 * directly and count on a game being there. ReplayFrom is the way out of the dialog: it rewinds
 * the state and hands control back to the room's turn script.
 */
#include "Card/bridge/room/bridgereview.h"

#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "Card/bridge/room/bridgeroom.h"
#include "kivlib/kivbutton.h"
#include "kivlib/platform/services.h"

namespace {

constexpr int REVIEW_AUCTION_VIEW = 3300239;
constexpr int BUTTON_FONT = 72, BUTTON_PRESSED_FONT = 75, BUTTON_DISABLED_FONT = 74;

CardReviewLayout Layout() {
  CardReviewLayout layout;
  layout.handSize = BRIDGE_HAND_SIZE;
  layout.trickCount = BRIDGE_NUM_TRICKS;
  layout.titleJustification = JUSTIFY_RIGHT | JUSTIFY_VCENTER;
  layout.passedOutTitle = "SID_BRIDGE_REVIEWHAND";
  layout.passedOutInstructions = "SID_BRIDGE_REBIDINSTRUCTIONS";
  return layout;
}

}  // namespace

BridgeReviewTricksDialog::BridgeReviewTricksDialog() : CardReviewOfRecords(Layout()) {}

const BridgeTrick* BridgeReviewTricksDialog::GetTricks() const {
  return bridgeState ? bridgeState->GetHandState().tricks : nullptr;
}

bool BridgeReviewTricksDialog::HasGame() const { return bridgeState != nullptr; }

int BridgeReviewTricksDialog::GetTrickInPlay() const { return bridgeState->GetTrickNumber(); }

int BridgeReviewTricksDialog::DescribeTrick(int t, std::string& text) {
  // The buffer starts empty, so the text is defined even if the state writes nothing into it.
  char buffer[256] = "";
  const int winner = bridgeState->DescribeTrick(t, buffer, sizeof buffer);
  text = buffer;
  return winner;
}

int BridgeReviewTricksDialog::GetTrickOfCard(CardCode card, bool reportMissing) const {
  return bridgeState->GetTrickOfCard(card, reportMissing);
}

// The hand as dealt: the seat's card of every trick, or for a hand that was
// never played the cards it holds; sorted by the trump suit once there is
// one.
int BridgeReviewTricksDialog::GetHand(int seat, int t, CardCode* cards) const {
  int count = 0;
  if (t > 0) {
    count = GetPlayedCards(seat, cards);
  } else {
    // Empty slots are skipped, and the count check keeps the copy within the BRIDGE_HAND_SIZE
    // entries of the caller's array.
    for (CardCode card : bridgeState->GetHandState().seats[seat].hand)
      if (card != EMPTY_CARD && count < BRIDGE_HAND_SIZE) cards[count++] = card;
  }
  const int trump = bridgeState->GetTrumpSuit();
  // With t above 0, a finished auction and trump 2, the sort gets 2; at t == 0, during the
  // auction, or with a trump number outside 1 to 4, it gets 4.
  SortCards(cards, count, t > 0 && bridgeState->IsAuctionOver() && trump >= 1 && trump <= 4 ? trump : 4);
  OrderAlongHand(cards, count, seat, bridgeState->IsSortAscending());
  return count;
}

bool BridgeReviewTricksDialog::IsPassedOut() const { return bridgeState->GetHandState().passedOut != 0; }

void BridgeReviewTricksDialog::InitExtras() {
  m_poReviewAuction = AddButton(nullptr, ID_REVIEW_AUCTION, REVIEW_AUCTION_VIEW, 585, 284, 1,
                                GetString("SID_BRIDGE_REVIEWAUCTION"), BUTTON_FONT, BUTTON_PRESSED_FONT,
                                BUTTON_DISABLED_FONT, -1, 0);
}

// The auction can be looked at from the whole hand's review.
void BridgeReviewTricksDialog::UpdateExtras(int /*t*/, bool /*held*/) {
  // Both conditions are needed to hide the button: a passed-out hand keeps it even in the
  // last-trick view.
  if (IsLastTrickOnly() && !IsPassedOut())
    m_poReviewAuction->Hide();
  else
    m_poReviewAuction->Show();
}

void BridgeReviewTricksDialog::ButtonClicked(int id) {
  if (id != ID_REVIEW_AUCTION) {
    CardReviewDialog::ButtonClicked(id);
    return;
  }
  if (bridgeDisplay) bridgeDisplay->ShowAuction(true);
}

void BridgeReviewTricksDialog::ReplayFrom(int t) {
  if (!bridgeRoom) return;
  if (bridgeDisplay) bridgeDisplay->HideRubberScore();
  bridgeRoom->SetShowingStandings(true);
  // The question is put only for a replay from trick 1, since && stops before the dialog
  // otherwise: t == 5 gives rebid false unasked. The turn is cued last, so the next step finds the
  // rewound state.
  const bool rebid = t == 1 && AskToReplayAgain("SID_CARD_ASKREPLAYREBID");
  bridgeState->StartReplay(t, rebid);
  bridgeRoom->CueTurn(0);
}
