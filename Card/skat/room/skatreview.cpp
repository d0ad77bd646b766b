#include "Card/skat/room/skatreview.h"

#include <string>

#include "Card/skat/room/skatroom.h"
#include "Card/skat/skatsettings.h"
#include "Card/skat/skatstate.h"
#include "kivlib/kivbutton.h"
#include "Card/cardtext.h"
#include "kivlib/platform/services.h"

namespace {

SkatState* State() { return skatRoom ? skatRoom->GetState() : nullptr; }

CardReviewLayout Layout() {
  CardReviewLayout layout;
  layout.handSize = SKAT_HAND_SIZE;
  layout.trickCount = SKAT_HAND_SIZE;
  const kivPoint hand[4] = {{173, 458}, {23, 188}, {173, 38}, {443, 188}};
  for (int position = 0; position < 4; ++position) layout.handPoints[position] = hand[position];
  layout.titleJustification = JUSTIFY_RIGHT | JUSTIFY_VCENTER;
  return layout;
}

bool IsSkatSeat(int seat) { return seat >= 0 && seat < SKAT_NUM_PLAYERS; }

}  // namespace

// ---------------------------------------------------------------------------
// One seat of the review.

void SkatReviewTricksPlayer::UpdateExtras(bool, int, bool) {
  if (IsSkatSeat(m_nSeat)) return;
  GetTrickCard()->Hide();
  HideNamePlate();
}

// ---------------------------------------------------------------------------
// The review dialog.

SkatReviewTricksDialog::SkatReviewTricksDialog() : CardReviewDialog(Layout()) {}

int SkatReviewTricksDialog::GetTablePosition(int seat) const {
  return IsSkatSeat(seat) ? SkatState::GetDisplayPosition(seat) : 2;
}

bool SkatReviewTricksDialog::HasGame() const { return State() != nullptr; }

int SkatReviewTricksDialog::GetTrickInPlay() const { return State()->GetTrickNumber(); }

CardCode SkatReviewTricksDialog::Played(const SkatState& s, int t, int seat) {
  if (t < 1 || t > SKAT_HAND_SIZE || !IsSkatSeat(seat)) return EMPTY_CARD;
  return s.current.players[seat].played[t - 1];
}

// The first trick's leader is forehand, each later one's the winner of the
// trick before; a trick nobody has played to has none.
int SkatReviewTricksDialog::GetTrickLeader(int t) const {
  const SkatState& s = *State();
  if (t < 1 || t > SKAT_HAND_SIZE || t > s.GetTrickNumber()) return -1;
  const int leader = t == 1 ? s.GetForehand() : s.current.trickWinner[t - 2];
  return IsSkatSeat(leader) && Played(s, t, leader) != EMPTY_CARD ? leader : -1;
}

CardCode SkatReviewTricksDialog::GetTrickCard(int t, int seat) const {
  return GetTrickLeader(t) >= 0 ? Played(*State(), t, seat) : EMPTY_CARD;
}

int SkatReviewTricksDialog::DescribeTrick(int t, std::string& text) {
  const SkatState& s = *State();
  const int leader = GetTrickLeader(t);
  const int winner = t < s.GetTrickNumber() ? s.current.trickWinner[t - 1] : -1;
  if (!IsSkatSeat(leader) || !IsSkatSeat(winner)) {
    text.clear();
    return -1;
  }
  int points = 0;
  for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat) {
    const CardCode card = Played(s, t, seat);
    if (card != EMPTY_CARD) points += SkatState::GetCardPoints(GetRank(card));
  }
  // The leader's marker tells who led; the line tells who took the trick.
  const char* winnerName = GetPlayerName(winner);
  text = FillTextFields(GetString("SID_SKAT_TOOKCARDPTS_FORMAT"),
                        {winnerName ? winnerName : "", std::to_string(points).c_str()});
  return winner;
}

int SkatReviewTricksDialog::GetTrickOfCard(CardCode card, bool) const {
  const SkatState& s = *State();
  if (card == EMPTY_CARD || card == FACE_DOWN_CARD) return 0;
  for (int t = 1; t <= SKAT_HAND_SIZE; ++t)
    for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat)
      if (Played(s, t, seat) == card) return t;
  return 0;
}

// The hand as it was played: the seat's card of every trick and the cards
// it still holds, sorted for the contract in the player's order.
int SkatReviewTricksDialog::GetHand(int seat, int, CardCode* cards) const {
  const SkatState& s = *State();
  if (!IsSkatSeat(seat)) return 0;
  int count = 0;
  for (int t = 1; t <= SKAT_HAND_SIZE && count < SKAT_HAND_SIZE; ++t)
    if (Played(s, t, seat) != EMPTY_CARD) cards[count++] = Played(s, t, seat);
  for (int i = 0; i < SKAT_HAND_SLOTS && count < SKAT_HAND_SIZE; ++i) {
    const CardCode card = s.GetHandCard(seat, i);
    if (card != EMPTY_CARD && GetTrickOfCard(card, false) == 0) cards[count++] = card;
  }
  SkatState::SortCardsForContract(cards, count, s.GetContract());
  OrderAlongHand(cards, count, GetTablePosition(seat), SkatSettings::GetSortAscending(s.Hooks()));
  return count;
}

void SkatReviewTricksDialog::ReplayFrom(int t) {
  if (skatRoom) skatRoom->StartReplay(t, t == 1 && AskToReplayAgain("SID_CARD_ASKREPLAYREBID"));
}

void SkatReviewTricksDialog::UpdateExtras(int, bool) {
  const SkatState& s = *State();
  const bool offered = !IsLastTrickOnly() && s.GetContract() != SKATCT_RAMSCH && !s.IsHandGame() &&
                       !(skatRoom && skatRoom->IsShowingStandings());
  if (kivButton* replay = GetReplayButton(); replay && !offered) replay->Hide();
}
