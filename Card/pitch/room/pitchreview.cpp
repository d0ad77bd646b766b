#include "Card/pitch/room/pitchreview.h"

#include <string>

#include "Card/cardtext.h"
#include "Card/pitch/pitchgame.h"
#include "Card/pitch/pitchsettings.h"
#include "Card/pitch/pitchstate.h"
#include "Card/pitch/room/pitchdialogs.h"
#include "Card/pitch/room/pitchdisplay.h"
#include "Card/pitch/room/pitchroom.h"
#include "Card/pitch/room/pitchshellhooks.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/services.h"

namespace {

constexpr int POINTS_BADGE_VIEW = 3100105;
constexpr int POINTS_BADGE_WIDTH = 96, POINTS_BADGE_HEIGHT = 20;
constexpr int SMALL_FONT = 4;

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

void Place(kivFeature* feature, kivPoint at) {
  feature->MoveTo(at.x, at.y);
  feature->Show();
}

}  // namespace

// ---------------------------------------------------------------------------
// One seat of the review.

void PitchReviewTricksPlayer::InitExtras() {
  m_poBadge = m_poReview->AddView(nullptr, -1, POINTS_BADGE_VIEW, 0, 0, 100, 0, 255, false);
  m_poPoints = m_poReview->AddText(nullptr, -1, "", SMALL_FONT, POINTS_BADGE_WIDTH, POINTS_BADGE_HEIGHT, 0, 0, 101,
                                   JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poBadge->Hide();
  m_poPoints->Hide();
}

void PitchReviewTricksPlayer::UpdateExtras(bool /*lastTrickOnly*/, int t, bool /*held*/) {
  CardReviewCardDisplay* card = GetTrickCard();
  if (t < 1 || !card->IsShown()) {
    m_poBadge->Hide();
    m_poPoints->Hide();
    return;
  }
  const int points = PitchState::GetCardPoints(card->GetCard());
  m_poPoints->SetText(
      FillTextFields(GetString(points == 1 ? "SID_PITCH_CARDPOINT_FORMAT" : "SID_PITCH_CARDPOINTS_FORMAT"),
                     {std::to_string(points).c_str()})
          .c_str());
  const kivPoint offset = m_nSeat % 2 ? kivPoint{26, 27} : kivPoint{8, 45};
  const kivPoint at{card->GetX() + offset.x, card->GetY() + offset.y};
  Place(m_poBadge, at);
  Place(m_poPoints, at);
}

// ---------------------------------------------------------------------------
// The review dialog.

PitchReviewTricksDialog::PitchReviewTricksDialog() : CardReviewDialog(Layout()) {}

bool PitchReviewTricksDialog::HasGame() const { return State() != nullptr; }

int PitchReviewTricksDialog::GetTrickInPlay() const { return State()->GetTrickNumber(); }

// Only tricks whose lead is on record have a leader.
int PitchReviewTricksDialog::GetTrickLeader(int t) const {
  if (t < 1 || t > PITCH_NUM_TRICKS) return -1;
  const int leader = State()->GetTrickLeader(t);
  return PitchState::IsSeat(leader) && State()->GetTrickCard(t, leader) != EMPTY_CARD ? leader : -1;
}

CardCode PitchReviewTricksDialog::GetTrickCard(int t, int seat) const { return State()->GetTrickCard(t, seat); }

int PitchReviewTricksDialog::DescribeTrick(int t, std::string& text) { return State()->GetTrickHistory(t, &text); }

int PitchReviewTricksDialog::GetTrickOfCard(CardCode card, bool reportMissing) const {
  if (card == EMPTY_CARD || card == FACE_DOWN_CARD) return 0;
  return State()->FindTrickOfCard(card, reportMissing);
}

// The hand as dealt: the hand itself when nobody bid, else the seat's card
// of every trick; sorted as the table sorts a hand, in the player's order.
int PitchReviewTricksDialog::GetHand(int seat, int t, CardCode* cards) const {
  PitchState* state = State();
  for (int i = 0; i < PITCH_HAND_SIZE; ++i)
    cards[i] = t == 0 ? state->GetHand(seat)[i] : state->GetTrickCard(i + 1, seat);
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
  const bool rebid = t == 1 && AskToReplayAgain("SID_CARD_ASKREPLAYREBID");
  state->StartReplay(t, rebid);
  if (display) display->Refresh();
  pitchRoom->CueTurn(0);
}
