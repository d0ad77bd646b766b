/*
 * Draws the totals, result marks and bet areas that lie over the cards, working each out from the
 * state. Build prepares the bet areas; tags and marks are made the first time they are needed,
 * then hidden and shown again instead of being destroyed. Refresh goes through the hands and asks
 * BlackjackRoom where the cards lie, so tags and marks follow them.
 */
#include "casino/blackjack/room/blackjackdisplay.h"

#include <cstdio>

#include "casino/blackjack/room/blackjackroom.h"
#include "casino/casinoplayer.h"
#include "casino/casinoshell.h"

namespace {

// Wide enough for a soft total over its hard one ("21/11").
constexpr int kTotalWidth = 36;
constexpr int kTotalHeight = 15;

}  // namespace

BlackjackDisplay::BlackjackDisplay() = default;
BlackjackDisplay::~BlackjackDisplay() = default;

void BlackjackDisplay::Build(BlackjackState& state) {
  for (int seat = 0; seat < BJ_SEATS; ++seat) {
    BlackjackBetArea& area = BetArea(state, seat);
    area.SetViewAndInit(BET_AREA_VIEW, 0, 0, 1, -1);
    area.SetCel(BET_AREA_CELS[seat]);
    area.SetAlpha(0);
    area.Show();
  }
}

std::string BlackjackDisplay::TotalText(const BlackjackState& state, int position, int hand) {
  char text[16];
  if (position == BJ_DEALER) {
    std::snprintf(text, sizeof text, "%d", state.GetHandTotal(BJ_DEALER, 0));
    return text;
  }
  const int hard = state.GetHardTotal(position, hand);
  const int soft = state.GetSoftTotal(position, hand);
  // Equal totals mean no ace counts eleven, and from 22 up counting one so would bust. A soft 17
  // over a hard 7 reads "17/7", while 26 over 16 reads just "16".
  if (soft == hard || soft >= 22)
    std::snprintf(text, sizeof text, "%d", hard);
  else
    std::snprintf(text, sizeof text, "%d/%d", soft, hard);
  return text;
}

int BlackjackDisplay::ResultCel(int result) {
  switch (result) {
    case BJ_WON: return 0;
    case BJ_LOST: return 1;
    case BJ_BUST: return 2;
    case BJ_PUSH: return 3;
    case BJ_SURRENDERED: return 4;
    case BJ_BLACKJACK: return 5;
    // ShowResult hides the mark on a negative cel, so a result without a case here shows nothing.
    default: return -1;
  }
}

int BlackjackDisplay::HandAlpha(const BlackjackState& state, int position, int hand) {
  // The dealer is not a seat and keeps full opacity.
  if (position < 0 || position >= BJ_SEATS) return 255;
  const int current = state.GetCurrentHand(position);
  // -1 means that no hand of the seat is in play. With hand 1 in play, hand 0 gets 100 and hand 1
  // gets 255.
  return current != -1 && current != hand ? DIMMED : 255;
}

void BlackjackDisplay::Refresh(BlackjackState& state, bool dealerHoleShown) {
  for (int position = 0; position <= BJ_DEALER; ++position)
    for (int hand = 0; hand < BJ_HANDS; ++hand) {
      // Only card 0 is asked about: while it lies face down the total stays hidden, as it would
      // give the card away.
      const bool faceShown = BlackjackRoom::IsFaceUp(state, position, hand, 0, dealerHoleShown);
      ShowTotal(state, position, hand, faceShown);
      // The marks have rows for seats only, while the totals have one more row for the dealer.
      if (position < BJ_SEATS) ShowResult(state, position, hand);
    }
  for (int seat = 0; seat < BJ_SEATS; ++seat) BetArea(state, seat).Update();
}

BlackjackBetArea& BlackjackDisplay::BetArea(BlackjackState& state, int seat) {
  std::unique_ptr<BlackjackBetArea>& area = m_apBetAreas[seat];
  // Made on first use, so callers need no null check; Build still has to give the area its view
  // and cel.
  if (!area) {
    area = std::make_unique<BlackjackBetArea>(state, seat);
    area->SetBet(&state.GetBet(seat));
  }
  return *area;
}

void BlackjackDisplay::ShowSeatBet(BlackjackState& state, int seat, int hand) {
  if (seat < 0 || seat >= BJ_SEATS || hand < 0 || hand >= BJ_HANDS) return;
  BetArea(state, seat).ShowChips(seat, hand);
  // The chips on the table replace the stack beside the seat's figure.
  if (CasinoPlayer* player = epoCasinoShell ? epoCasinoShell->GetCasinoPlayer(seat) : nullptr) player->ClearBetChips();
}

void BlackjackDisplay::ShowTotal(BlackjackState& state, int position, int hand, bool faceShown) {
  std::unique_ptr<kivText>& tag = m_apTotals[position][hand];
  // Only hand 0 exists for the dealer. Tags of split hands from an earlier round fail this test
  // and get hidden.
  const bool exists = position == BJ_DEALER ? hand == 0 : hand < state.GetNumHands(position);
  const bool shown =
      exists && state.ShowsHandTotals() && state.GetNumCardsPlayerHasInHand(position, hand) > 1 && faceShown;
  if (!shown) {
    if (tag) tag->Hide();
    return;
  }
  if (!tag) {
    tag = std::make_unique<kivText>();
    tag->Init("", TOTAL_FONT, kTotalWidth, kTotalHeight, 0, 0, TOTAL_PRIORITY, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
    tag->SetBackgroundColor(255, 255, 204);
  }
  tag->SetText(TotalText(state, position, hand).c_str());
  // Beside the dealer's first card, clear of its index; above a seat's.
  const kivPoint card = BlackjackRoom::CardPoint(position, hand, 0);
  // With the dealer's card at x 200 the 36-wide tag starts at 163, one pixel clear of it. A seat's
  // 15-high tag starts 19 above its card, leaving 4.
  if (position == BJ_DEALER)
    tag->MoveTo(card.x - kTotalWidth - 1, card.y + 2);
  else
    tag->MoveTo(card.x - 1, card.y - 19);
  tag->Show();
}

void BlackjackDisplay::ShowResult(BlackjackState& state, int seat, int hand) {
  std::unique_ptr<kivView>& mark = m_apMarks[seat][hand];
  const int cel = hand < state.GetNumHands(seat) ? ResultCel(state.GetHandResult(seat, hand)) : -1;
  if (cel < 0) {
    if (mark) mark->Hide();
    return;
  }
  if (!mark) {
    mark = std::make_unique<kivView>();
    mark->SetViewAndInit(RESULT_VIEW, 0, 0, RESULT_PRIORITY, -1);
  }
  mark->SetCel(cel);
  // Centred on the hand's cards: from card 0's left edge to the last card's
  // right edge, from the last card's top to card 0's bottom.
  const int last = state.GetNumCardsPlayerHasInHand(seat, hand) - 1;
  const kivPoint first = BlackjackRoom::CardPoint(seat, hand, 0);
  const kivPoint end = BlackjackRoom::CardPoint(seat, hand, last > 0 ? last : 0);
  // With the first card at x 100 and the last at 120, the cards span 100 to 170, so the centre is
  // 135 and the mark starts at 87.
  const int centreX = (first.x + end.x + CARD_WIDTH) / 2;
  const int centreY = (end.y + first.y + CARD_HEIGHT) / 2;
  mark->MoveTo(centreX - MARK_WIDTH / 2, centreY - MARK_HEIGHT / 2);
  mark->Show();
}
