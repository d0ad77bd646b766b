/*
 * Shows the tricks of the current Hearts hand for review, reading them from the record in
 * heartsState. The dialog class answers the shared review's questions about tricks, hands and
 * shading, while the seat class draws one seat's trick card points and the cards it passed.
 * Whether Show Pass is held reaches both through their UpdateExtras, which switch the pass view on
 * and off. ReplayFrom leaves the review and acts on the game itself: it has the state start a
 * replay and cues the room's turn.
 */
#include "Card/hearts/room/heartsreview.h"

#include <string>

#include "Card/cardtext.h"
#include "Card/hearts/heartsstate.h"
#include "Card/hearts/room/heartsdisplay.h"
#include "Card/hearts/room/heartsroom.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/services.h"

namespace {

constexpr int SHOW_PASS_VIEW = 3300222;
constexpr int HEADING_FONT = 72, PRESSED_FONT = 75, DISABLED_FONT = 74;

// By seat: South, West, North, East.
constexpr kivPoint PASSED_POINTS[4] = {{234, 342}, {120, 253}, {234, 155}, {346, 253}};

CardReviewLayout Layout() {
  CardReviewLayout layout;
  layout.handSize = HEARTS_HAND_SIZE;
  layout.trickCount = HEARTS_NUM_TRICKS;
  layout.namePlateView = 3100105;
  layout.namePlateWidth = 96;
  layout.namePlateHeight = 20;
  layout.firstTrickFormat = "SID_CARD_REPLAYTRICKPASSING_FORMAT";
  return layout;
}

bool IsSeat(int seat) { return seat >= 0 && seat < 4; }

void Place(kivFeature* feature, kivPoint at) {
  feature->MoveTo(at.x, at.y);
  feature->Show();
}

// Cards of a seat in the order they are laid out from its base.
void OrderForDisplay(CardCode* cards, int count, int seat) {
  SortCards(cards, count, 3);
  CardReviewDialog::OrderAlongHand(cards, count, seat, heartsState->GetSortAscending());
}

}  // namespace

// ---------------------------------------------------------------------------
// One seat of the review.

kivPoint HeartsReviewTricksPlayer::GetPassedPoint(int seat) { return PASSED_POINTS[IsSeat(seat) ? seat : 0]; }

void HeartsReviewTricksPlayer::InitExtras() {
  for (auto*& card : m_apPassed) card = MakeCard(m_nSeat);
  CardReviewPointsSeat::InitExtras();
}

// Below trick 1 the dialog's GetTrickCard hands out a back, so the points are set to 0 without
// asking the rules about that card. ShowPassedCards hides the points again, so it has to run after
// they are set.
void HeartsReviewTricksPlayer::UpdateExtras(bool /*lastTrickOnly*/, int t, bool held) {
  // The points of the seat's trick card beside it.
  CardReviewCardDisplay* card = GetTrickCard();
  if (card->IsShown() && heartsState)
    ShowTrickCardPoints(t < 1 ? 0 : heartsState->GetCardPoints(card->GetCard(), true));
  else
    HidePoints();
  if (held)
    ShowPassedCards();
  else
    HidePassedCards();
}

void HeartsReviewTricksPlayer::ShowPassedCards() {
  if (!heartsState) return;
  CardCode passed[HEARTS_PASS_SIZE];
  int count = 0;
  // A slot may be empty, so the filled ones are packed to the front. With one empty slot of three,
  // count is 2 and the loop below hides the third display card.
  for (CardCode card : heartsState->m_oRecord.passedCards[m_nSeat])
    if (card != EMPTY_CARD) passed[count++] = card;
  OrderForDisplay(passed, count, m_nSeat);
  HideNamePlate();
  GetTrickCard()->Hide();
  HidePoints();
  const kivPoint base = GetPassedPoint(m_nSeat);
  for (int i = 0; i < HEARTS_PASS_SIZE; ++i) {
    CardReviewCardDisplay* card = m_apPassed[i];
    if (i >= count) {
      card->Hide();
      continue;
    }
    card->SetCard(passed[i]);
    card->SetFaceDown(false);
    // Seats 0 to 2 get the priorities 2, 4, 6 along the row; East gets 6, 4, 2, so its cards stack
    // the other way round.
    card->SetPriority(m_nSeat == 3 ? 6 - 2 * i : 2 + 2 * i);
    const int along = REVIEW_HAND_STEP * i;
    // The odd seats, West and East, lay their cards down the screen, the even ones across it.
    // West's third card lies at x 120, y 253 plus two steps.
    Place(card, m_nSeat % 2 ? kivPoint{base.x, base.y + along} : kivPoint{base.x + along, base.y});
  }
}

void HeartsReviewTricksPlayer::HidePassedCards() {
  for (auto* card : m_apPassed) card->Hide();
}

// ---------------------------------------------------------------------------
// The review dialog: the hand's trick records.

HeartsReviewTricksDialog::HeartsReviewTricksDialog() : CardReviewOfRecords(Layout()) {}

const HeartsTrick* HeartsReviewTricksDialog::GetTricks() const {
  return heartsState ? heartsState->m_oRecord.tricks : nullptr;
}

bool HeartsReviewTricksDialog::HasGame() const { return heartsState != nullptr; }

int HeartsReviewTricksDialog::GetTrickInPlay() const { return heartsState->GetTrickNumber(); }

// Before the first trick, a back.
CardCode HeartsReviewTricksDialog::GetTrickCard(int t, int seat) const {
  return t < 1 ? FACE_DOWN_CARD : CardReviewOfRecords::GetTrickCard(t, seat);
}

int HeartsReviewTricksDialog::DescribeTrick(int t, std::string& text) {
  return heartsState->GetTrickResult(t, &text, nullptr, true);
}

// Only recorded tricks count: a card of a trick without a leader is not
// played yet.
int HeartsReviewTricksDialog::GetTrickOfCard(CardCode card, bool /*reportMissing*/) const {
  // Empty slots and backs name no particular card, so they are answered with 0, "in no trick",
  // before the search; real tricks count from 1.
  if (card == EMPTY_CARD || card == FACE_DOWN_CARD) return 0;
  for (int t = 1; t <= HEARTS_NUM_TRICKS; ++t)
    if (IsSeat(GetTrickLeader(t)) && HeartsState::Holds(GetRecord(t)->cards, HEARTS_NUM_PLAYERS, card)) return t;
  return 0;
}

// The hand as it was after the pass: the seat's card of every trick.
int HeartsReviewTricksDialog::GetHand(int seat, int /*t*/, CardCode* cards) const {
  const int count = GetPlayedCards(seat, cards);
  OrderForDisplay(cards, count, seat);
  return count;
}

// Show Pass shades the cards the seat received.
bool HeartsReviewTricksDialog::IsShadedWhileHeld(int seat, CardCode card) const {
  const HeartsStateRecord& r = heartsState->m_oRecord;
  if (r.passDirection == HEARTS_PASS_NONE) return false;
  // Finds a giver whose target is this seat and who passed the card. If South passes to West, the
  // cards in passedCards[0] are shaded in West's hand.
  for (int from = 0; from < HEARTS_NUM_PLAYERS; ++from)
    if (heartsState->GetPassTarget(from) == seat && HeartsState::Holds(r.passedCards[from], HEARTS_PASS_SIZE, card))
      return true;
  return false;
}

void HeartsReviewTricksDialog::InitExtras() {
  m_poPassText = AddText(nullptr, -1, "", HEADING_FONT, 530, 20, 23, 290, 2, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  // The show-pass button wears the plain button picture: the wide one is
  // drawn with the face creator's own label.
  m_poShowPass = new CardReviewHoldButton(this);
  AddButton(m_poShowPass, -1, SHOW_PASS_VIEW, 585, 284, 2, GetString("SID_HEARTS_SHOWPASS"), HEADING_FONT,
            PRESSED_FONT, DISABLED_FONT, -1, 0);
  m_poPassText->Hide();
  m_poShowPass->Hide();
}

void HeartsReviewTricksDialog::UpdateExtras(int /*t*/, bool held) {
  const int direction = heartsState->m_oRecord.passDirection;
  // The button stays up for the whole review of a hand that had a pass, while the text naming the
  // direction is there only as long as the button is held.
  if (!IsLastTrickOnly() && direction != HEARTS_PASS_NONE)
    m_poShowPass->Show();
  else
    m_poShowPass->Hide();
  if (!IsLastTrickOnly() && held) {
    static const char* const kDirections[] = {"SID_HEARTS_LEFT", "SID_HEARTS_RIGHT", "SID_HEARTS_ACROSS",
                                              "SID_HEARTS_NONE"};
    // A direction outside 0 to 3 falls back to entry 3, so the table is never read past its end.
    m_poPassText->SetText(
        FillTextFields(GetString("SID_HEARTS_PASS_FORMAT"), {GetString(kDirections[direction >= 0 && direction < 4 ? direction : 3])})
            .c_str());
    m_poPassText->Show();
  } else {
    m_poPassText->Hide();
  }
}

// The replay flag is set before the state is rewound and the turn is cued last, so the next Step
// already finds the replayed record. The pass comes before trick 1, so only a replay from there
// can repeat it; the && chain keeps the question from being asked for later tricks or a hand
// without a pass.
void HeartsReviewTricksDialog::ReplayFrom(int t) {
  if (!heartsRoom) return;
  if (heartsDisplay) heartsDisplay->HideStandings();
  heartsRoom->SetShowingStandings(true);
  const bool passAgain = t == 1 && heartsState->m_oRecord.passDirection != HEARTS_PASS_NONE &&
                         AskToReplayAgain("SID_CARD_ASKREPLAYREPASS");
  heartsState->StartReplay(t, passAgain);
  if (heartsDisplay) heartsDisplay->Refresh();
  heartsRoom->CueTurn(0);
}
