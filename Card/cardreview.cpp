/*
 * Shows a hand trick by trick from what the game's own dialog answers, keeping only the trick
 * numbers and the mode between layouts. Init makes the features and the four seats once, Open
 * picks the mode and the trick, and Update lays everything out again from that state. Stepping,
 * clicking a hand card and holding the hold button all end in Update. It settles the panel and
 * buttons first, then the seats, then the markers and history, and leaves the game's extras for
 * last. Open and Update do nothing until Init has made the Done button.
 */
#include "Card/cardreview.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "Card/cardtext.h"
#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/shell.h"

namespace {

constexpr int FULL_VIEW = 3100280;
constexpr int LAST_TRICK_VIEW = 3100245;
constexpr int PANEL_VIEW = 3100101;
constexpr int LEADER_VIEW = 3100102;
constexpr int WINNER_VIEW = 3100103;
constexpr int SHADE_VIEW = 3100014;
constexpr int DONE_VIEW = 3300229;
constexpr int REPLAY_VIEW = 3300222;
constexpr int PREVIOUS_VIEW = 3300205;
constexpr int NEXT_VIEW = 3300206;
constexpr int TITLE_FONT = 73;
constexpr int INSTRUCTIONS_FONT = 31;
constexpr int LABEL_FONT = 72, PRESSED_FONT = 75, DISABLED_FONT = 74;
constexpr int SMALL_FONT = 4;
constexpr int INSTRUCTIONS_WIDTH = 240, INSTRUCTIONS_HEIGHT = 80;

// Guards the tables of four entries; a game answers -1 for the leader of a trick without a record.
bool IsSeat(int seat) { return seat >= 0 && seat < 4; }

kivPoint Plus(kivPoint a, kivPoint b) { return {a.x + b.x, a.y + b.y}; }

void Place(kivFeature* feature, kivPoint at) {
  feature->MoveTo(at.x, at.y);
  feature->Show();
}

}  // namespace

// ---------------------------------------------------------------------------
// A card of the review.

CardReviewCardDisplay::CardReviewCardDisplay(int owner, CardReviewDialog* review)
    : CardDisplay(owner, review), m_poReview(review) {}

void CardReviewCardDisplay::OnClick() {
  // Trick cards are made with owner -1 and stop here.
  if (GetOwner() >= 0 && m_poReview) m_poReview->HandCardClicked(this);
}

void CardReviewCardDisplay::OnDrop() {
  // The card goes back before the click is handled, because the click may lay the hand out anew
  // and a later restore would undo that placement.
  RestoreDragStart();
  OnClick();
}

// ---------------------------------------------------------------------------
// The hold button.

void CardReviewHoldButton::LeftMouseDown(kivEvent& event) {
  // The held layout is in place before the button handles its press, and on release the button
  // finishes before the normal layout returns.
  if (m_poReview) m_poReview->Update(true);
  kivButton::LeftMouseDown(event);
}

void CardReviewHoldButton::LeftMouseUp(kivEvent& event) {
  kivButton::LeftMouseUp(event);
  if (m_poReview) m_poReview->Update(false);
}

// ---------------------------------------------------------------------------
// One seat of the review.

kivPoint CardReviewSeat::GetTrickPoint(int seat, bool lastTrickOnly) {
  // The seat here is a place at the table, so callers convert a game's seat first. Anything
  // outside 0..3 falls back to South.
  return REVIEW_TRICK_POINTS[lastTrickOnly ? 1 : 0][IsSeat(seat) ? seat : 0];
}

CardReviewSeat::~CardReviewSeat() {
  // m_apOwned holds every card from MakeCard, while m_apHand and m_poTrickCard only point at the
  // same objects, so deleting through those as well would free a card twice. Shades, plates and
  // texts come from the review's Add calls and are not deleted here.
  for (CardReviewCardDisplay* card : m_apOwned) delete card;
  m_apOwned.clear();
}

// The card starts empty and hidden until a layout gives it a face. Registering it in m_apOwned
// makes the seat delete it, so callers must not.
CardReviewCardDisplay* CardReviewSeat::MakeCard(int owner) {
  auto* card = new CardReviewCardDisplay(owner, m_poReview);
  card->SetDesign(m_nSeat);
  card->SetCard(EMPTY_CARD);
  card->Hide();
  m_apOwned.push_back(card);
  return card;
}

// Call once per seat. Hand cards and shades are made in pairs, so one index serves both vectors,
// and their number stays fixed at handSize from here on. InitExtras comes last so that a game's
// seat can rely on the shared features.
void CardReviewSeat::Init(int seat, CardReviewDialog* review) {
  m_nSeat = seat;
  m_poReview = review;
  const CardReviewLayout& layout = review->GetLayout();
  for (int i = 0; i < layout.handSize; ++i) {
    m_apHand.push_back(MakeCard(seat));
    kivView* shade = review->AddView(nullptr, -1, SHADE_VIEW, 0, 0, 1, seat % 2, 255, false);
    shade->Hide();
    m_apShades.push_back(shade);
  }
  m_poTrickCard = MakeCard(-1);
  m_poTrickCard->SetPriority(1);
  // Plate and name lie above the hand: with thirteen cards the priorities there end at 26, and at
  // 27 for a shade.
  m_poNamePlate = review->AddView(nullptr, -1, layout.namePlateView, 0, 0, 100, 0, 255, false);
  m_poName = review->AddText(nullptr, -1, "", SMALL_FONT, layout.namePlateWidth, layout.namePlateHeight, 0, 0, 101,
                             JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poNamePlate->Hide();
  m_poName->Hide();
  InitExtras();
}

CardReviewCardDisplay* CardReviewSeat::GetHandCard(int i) const {
  return i >= 0 && i < static_cast<int>(m_apHand.size()) ? m_apHand[i] : nullptr;
}

kivView* CardReviewSeat::GetShade(int i) const {
  return i >= 0 && i < static_cast<int>(m_apShades.size()) ? m_apShades[i] : nullptr;
}

// Hidden displays keep the face of an earlier layout, so a face counts only while its display is
// shown.
CardReviewCardDisplay* CardReviewSeat::FindHandCard(CardCode card) const {
  for (CardReviewCardDisplay* display : m_apHand)
    if (display->IsShown() && display->GetCard() == card) return display;
  return nullptr;
}

kivView* CardReviewSeat::FindShade(CardCode card) const {
  // The first shown copy of the card decides: if it has no shade the answer is null, even when a
  // second copy further on is shaded.
  for (size_t i = 0; i < m_apHand.size(); ++i)
    if (m_apHand[i]->IsShown() && m_apHand[i]->GetCard() == card) return m_apShades[i]->IsShown() ? m_apShades[i] : nullptr;
  return nullptr;
}

void CardReviewSeat::HideNamePlate() {
  m_poNamePlate->Hide();
  m_poName->Hide();
}

CardReviewPointsSeat::CardReviewPointsSeat(const char* oneFormat, const char* manyFormat, int plateView,
                                           int plateWidth, int plateHeight)
    : m_pszOneFormat(oneFormat),
      m_pszManyFormat(manyFormat),
      m_nPlateView(plateView),
      m_nPlateWidth(plateWidth),
      m_nPlateHeight(plateHeight) {}

void CardReviewPointsSeat::InitExtras() {
  m_poPointsPlate = m_poReview->AddView(nullptr, -1, m_nPlateView, 0, 0, 100, 0, 255, false);
  m_poPointsText = m_poReview->AddText(nullptr, -1, "", SMALL_FONT, m_nPlateWidth, m_nPlateHeight, 0, 0, 101,
                                       JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  HidePoints();
}

void CardReviewPointsSeat::ShowPoints(int points, kivPoint at) {
  // Only exactly 1 takes the singular words; 0 and negative points take the other format.
  m_poPointsText->SetText(
      FillTextFields(GetString(points == 1 ? m_pszOneFormat : m_pszManyFormat), {std::to_string(points).c_str()})
          .c_str());
  Place(m_poPointsPlate, at);
  Place(m_poPointsText, at);
}

// Below a card at South or North, to the side at West or East.
void CardReviewPointsSeat::ShowTrickCardPoints(int points) {
  // Reads the place the trick card was given, so the seat's layout must have run first, as it has
  // when UpdateExtras is called. A North card at {250, 186} puts the points at {258, 231}.
  CardReviewCardDisplay* card = GetTrickCard();
  const bool side = std::clamp(m_poReview->GetTablePosition(m_nSeat), 0, 3) % 2 != 0;
  ShowPoints(points, Plus({card->GetX(), card->GetY()}, side ? kivPoint{26, 27} : kivPoint{8, 45}));
}

void CardReviewPointsSeat::HidePoints() {
  m_poPointsPlate->Hide();
  m_poPointsText->Hide();
}

// Questions to the game use the seat s, places on the screen use the table position p. In a
// two-seat game whose second seat is drawn at North, s is 1 and p is 2.
void CardReviewSeat::Update(bool lastTrickOnly, int t, bool held) {
  CardReviewDialog* review = m_poReview;
  const int s = m_nSeat;
  // Places and orientation follow where the seat is drawn.
  const int p = std::clamp(review->GetTablePosition(s), 0, 3);
  const kivPoint plate = REVIEW_PLATE_POINTS[lastTrickOnly ? 1 : 0][p];
  Place(m_poNamePlate, plate);
  const char* name = review->GetPlayerName(s);
  m_poName->SetText(name ? name : "");
  Place(m_poName, plate);

  // The seat's card of the trick; the cards lie in the order they were
  // played. While held the game's extra takes the trick's place.
  const CardCode played = review->GetTrickCard(t, s);
  if (played == EMPTY_CARD || held) {
    m_poTrickCard->Hide();
  } else {
    const int leader = review->GetTrickLeader(t);
    m_poTrickCard->SetCard(played);
    m_poTrickCard->SetFaceDown(played == FACE_DOWN_CARD);
    // Counts seats round the table from the leader, so later cards lie on top. With leader 2,
    // seats 2, 3, 0 and 1 get priorities 1, 2, 3 and 4. Adding 4 keeps the remainder from going
    // negative, and an unknown leader counts as seat 0.
    m_poTrickCard->SetPriority(1 + (s - (IsSeat(leader) ? leader : 0) + 4) % 4);
    Place(m_poTrickCard, GetTrickPoint(p, lastTrickOnly));
  }

  // The hand as dealt, a shade over each card played before trick t.
  for (size_t i = 0; i < m_apHand.size(); ++i) {
    // Everything is hidden first because the loop below skips empty places and stops at the hand's
    // count; skipped displays would otherwise keep showing the previous layout.
    m_apHand[i]->Hide();
    m_apShades[i]->Hide();
  }
  if (!lastTrickOnly) {
    const int size = static_cast<int>(m_apHand.size());
    std::vector<CardCode> hand(m_apHand.size(), EMPTY_CARD);
    // GetHand must write no more than m_apHand.size() cards, the size of this buffer; the min only
    // limits how many places are read back.
    const int count = std::min(review->GetHand(s, t, hand.data()), size);
    const kivPoint base = review->GetLayout().handPoints[p];
    for (int i = 0; i < count; ++i) {
      const CardCode card = hand[i];
      // The index still advances, so an empty place leaves a gap and the other cards keep their
      // positions.
      if (card == EMPTY_CARD) continue;
      // West and East run downwards, South and North to the right. Thirteen cards from South's x
      // of 149 end at 149 + 17 * 12 = 353.
      kivPoint at = p % 2 ? kivPoint{base.x, base.y + REVIEW_HAND_STEP * i}
                          : kivPoint{base.x + REVIEW_HAND_STEP * i, base.y};
      if (held) at = Plus(at, review->GetHeldShift(s, card));
      // Steps of two leave the odd number above each card free for its shade, which then stays
      // under the next card. For thirteen cards the priorities rise from 2 to 26, but at East they
      // fall from 26 to 2, so there the first card lies on top.
      const int priority = p == 3 ? 2 * size - 2 * i : 2 + 2 * i;
      CardReviewCardDisplay* display = m_apHand[i];
      display->SetCard(card);
      display->SetFaceDown(false);
      display->SetPriority(priority);
      Place(display, at);
      // With t at 5, cards of tricks 1 to 4 are shaded and the card of trick 5 itself stays clear.
      // Trick 0 means nothing was played, and answers below 1 never shade.
      const int trick = t > 0 ? review->GetTrickOfCard(card, false) : -1;
      if ((trick >= 1 && trick < t) || (held && review->IsShadedWhileHeld(s, card))) {
        m_apShades[i]->SetPriority(priority + 1);
        Place(m_apShades[i], at);
      }
    }
  }
  UpdateExtras(lastTrickOnly, t, held);
}

// ---------------------------------------------------------------------------
// The review dialog.

CardReviewDialog::CardReviewDialog(const CardReviewLayout& layout) : kivDialogBox(true, nullptr), m_oLayout(layout) {}

CardReviewDialog::~CardReviewDialog() {
  // The seats go here, before the base class is destroyed, because their cards were built on this
  // dialog.
  for (CardReviewSeat*& seat : m_apSeats) {
    delete seat;
    seat = nullptr;
  }
}

const char* CardReviewDialog::GetPlayerName(int seat) const {
  Shell* shell = GetShell();
  return shell ? shell->GetPlayerName(seat) : nullptr;
}

// Expects the cards in ascending order and turns them in place. Cards a, b, c become c, b, a for
// South descending or East ascending; for East descending the two reversals cancel out.
void CardReviewDialog::OrderAlongHand(CardCode* cards, int count, int seat, bool ascending) {
  bool reversed = !ascending;
  if (seat == 3) reversed = !reversed;
  if (reversed) std::reverse(cards, cards + count);
}

bool CardReviewDialog::AskToReplayAgain(const char* question) {
  // Any answer other than Yes counts as no.
  return ShowMessageBox(GetString(question), GetString("SID_CARD_REPLAYHAND"), host::MBS_YESNO) == host::IDR_YES;
}

// Most features are made at 0, 0 because Update gives them their places, which depend on the mode.
void CardReviewDialog::Init() {
  SetPicture(FULL_VIEW, 0);
  m_poTitle = AddText(nullptr, -1, GetString("SID_CARD_REVIEWTRICKS"), TITLE_FONT, 677, 25, 3, 3, 1,
                      m_oLayout.titleJustification, -1);
  m_poDone = AddButton(nullptr, ID_DONE, DONE_VIEW, 387, 388, 1, GetString("SID_SHELL_DONE"), LABEL_FONT, PRESSED_FONT,
                       DISABLED_FONT, -1, '\r');
  m_poReplay = AddButton(nullptr, ID_REPLAY, REPLAY_VIEW, 0, 0, 1, GetString("SID_CARD_REPLAY"), LABEL_FONT,
                         PRESSED_FONT, DISABLED_FONT, -1, 0);
  m_poInstructions = AddText(nullptr, -1, "", INSTRUCTIONS_FONT, INSTRUCTIONS_WIDTH, INSTRUCTIONS_HEIGHT, 0, 0, 1000,
                             JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  m_poInstructions->SetLeftTopMargin(10, 0);
  m_poInstructions->SetRightBottomMargin(10, 0);
  m_poInstructions->SetBackgroundColor(255, 238, 196);
  m_poInstructionsFrame =
      AddRect(nullptr, -1, INSTRUCTIONS_WIDTH, INSTRUCTIONS_HEIGHT, 0, 0, 1001, 0, 0, 0, -1, -1, -1);
  m_poPanel = AddView(nullptr, ID_PANEL, PANEL_VIEW, 0, 0, 1, 0, 255, false);
  m_poPrevious = AddButton(nullptr, ID_PREVIOUS, PREVIOUS_VIEW, 0, 0, 2, nullptr, -1, -1, -1, -1, 0);
  m_poNext = AddButton(nullptr, ID_NEXT, NEXT_VIEW, 0, 0, 2, nullptr, -1, -1, -1, -1, 0);
  m_poTrickLabel = AddText(nullptr, -1, "", LABEL_FONT, 122, 20, 0, 0, 2, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poHistory = AddText(nullptr, -1, "", SMALL_FONT, 145, 142, 0, 0, 2, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  m_poLeader = AddView(nullptr, ID_LEADER_MARKER, LEADER_VIEW, 0, 0, 100, 0, 255, false);
  m_poWinner = AddView(nullptr, ID_WINNER_MARKER, WINNER_VIEW, 0, 0, 100, 0, 255, false);
  // MakeSeat is virtual, so the seats are made here and not in the constructor, where a game's
  // override would not yet be reached.
  for (int seat = 0; seat < 4; ++seat) {
    m_apSeats[seat] = MakeSeat();
    m_apSeats[seat]->Init(seat, this);
  }
  const struct {
    int x, y, width, height;
  } rules[2] = {{3, 356, 554, 1}, {577, 32, 1, 540}};
  // Each rule is two rectangles of one colour, the second a pixel right and down: the horizontal
  // one starts at 3, 356 and again at 4, 357.
  for (int pair = 0; pair < 2; ++pair)
    for (int shadow = 0; shadow < 2; ++shadow)
      m_apRules[pair][shadow] = AddRect(nullptr, -1, rules[pair].width, rules[pair].height, rules[pair].x + shadow,
                                        rules[pair].y + shadow, 1, 35, 60, 71, -1, -1, -1);
  m_poInstructions->Hide();
  m_poInstructionsFrame->Hide();
  InitExtras();
}

// keepTrick matters only for the whole hand; the last-trick mode leaves m_nReviewTrick alone, so a
// later whole-hand review can resume there.
void CardReviewDialog::Open(bool lastTrickOnly, bool keepTrick) {
  if (!HasGame() || !m_poDone) return;
  m_bLastTrickOnly = lastTrickOnly;
  if (lastTrickOnly) {
    SetPicture(LAST_TRICK_VIEW, 0);
    Center(0, 0);
    m_poTitle->SetWidth(547);
    m_poTitle->SetText(GetString("SID_CARD_REVIEWLASTTRICK"));
    // While trick 5 is in play this gives 4; after a hand of 13 tricks the trick in play is 14 and
    // this gives 13. During the first trick the clamp holds it at 1.
    m_nLastTrick = std::clamp(GetTrickInPlay() - 1, 1, m_oLayout.trickCount);
  } else {
    SetPicture(FULL_VIEW, 0);
    Center(0, 0);
    m_poTitle->SetWidth(756);
    m_poTitle->SetText(GetString(IsPassedOut() ? m_oLayout.passedOutTitle : "SID_CARD_REVIEWTRICKS"));
    if (!keepTrick) m_nReviewTrick = 1;
  }
  // The qualified name calls kivPlane's own Show, passing over any override further down.
  kivPlane::Show();
  Update(false);
}

// Does not check t, so callers keep it between 1 and GetLastReviewTrick(). The layout that follows
// is never a held one.
void CardReviewDialog::JumpToTrick(int t) {
  m_nReviewTrick = t;
  Update(false);
}

void CardReviewDialog::CardClicked(CardCode card) {
  if (!HasGame() || m_bLastTrickOnly) return;
  // Passing true tells the game that a person asked. An answer outside the reviewable tricks
  // leaves the review where it is.
  const int t = GetTrickOfCard(card, true);
  if (t >= 1 && t <= GetLastReviewTrick()) JumpToTrick(t);
}

void CardReviewDialog::ShowRules(int pair, bool show) {
  for (kivRect* rule : m_apRules[pair]) {
    if (show)
      rule->Show();
    else
      rule->Hide();
  }
}

// Takes the game's seat and converts it once for both tables. A South winner in the whole-hand
// review gets its marker at {250, 312} + {0, 90} = {250, 402}, or at {250, 380} if it also led. A
// seat without a valid position is reported and then drawn at South, so the tables are never
// indexed out of range.
void CardReviewDialog::PlaceMarker(kivView* marker, int seat, bool belowLeader) {
  int position = IsSeat(seat) ? GetTablePosition(seat) : -1;
  if (!IsSeat(position)) {
    Assert("false", "cardreview", __LINE__);
    position = 0;
  }
  const kivPoint offset = (belowLeader ? REVIEW_BELOW_LEADER_OFFSETS : REVIEW_MARKER_OFFSETS)[position];
  Place(marker, Plus(CardReviewSeat::GetTrickPoint(position, m_bLastTrickOnly), offset));
}

void CardReviewDialog::Update(bool held) {
  if (!HasGame() || !m_poDone) return;
  m_bHeld = held;
  // The help names a trick and hangs from Replay, both of which may change here; the next mouse
  // move over the button brings it back.
  m_poInstructions->Hide();
  m_poInstructionsFrame->Hide();

  // A hand nobody bid: the four hands as dealt, Replay and Done.
  if (IsPassedOut()) {
    // Trick 0 stands for the bidding: the help text tests for it and ReplayFrom receives it. This
    // branch ignores both the last-trick mode and the hold.
    m_nReviewTrick = 0;
    for (CardReviewSeat* seat : m_apSeats) seat->Update(false, 0, false);
    Place(m_poReplay, {631, 226});
    m_poDone->MoveTo(631, 544);
    for (kivFeature* feature : std::initializer_list<kivFeature*>{m_poPrevious, m_poNext, m_poTrickLabel, m_poHistory,
                                                                  m_poPanel, m_poLeader, m_poWinner})
      feature->Hide();
    ShowRules(0, false);
    ShowRules(1, true);
    UpdateExtras(0, false);
    return;
  }

  const int t = GetShownTrick();
  m_poTrickLabel->SetText(FillTextFields(GetString("SID_CARD_TRICK_FORMAT"), {std::to_string(t).c_str()}).c_str());
  m_poTrickLabel->Show();
  m_poHistory->Show();
  m_poPanel->Show();
  ShowRules(0, false);
  ShowRules(1, false);
  m_poLeader->Show();
  m_poWinner->Show();

  kivPoint panel;
  if (m_bLastTrickOnly) {
    m_poPrevious->Hide();
    m_poNext->Hide();
    m_poReplay->Hide();
    m_poDone->MoveTo(237, 360);
    panel = {378, 43};
    ShowRules(0, true);
  } else {
    m_poPrevious->Show();
    m_poNext->Show();
    // The same limits as in ButtonClicked, so a button that is enabled always has a trick to go
    // to.
    m_poPrevious->SetEnabled(t > 1);
    m_poNext->SetEnabled(t < GetLastReviewTrick());
    m_poDone->MoveTo(631, 544);
    panel = {591, 93};
    // Comes to {631, 226}, where the passed-out layout also puts Replay.
    Place(m_poReplay, Plus(panel, {40, 133}));
    ShowRules(1, true);
    if (held) {
      m_poLeader->Hide();
      m_poWinner->Hide();
    }
  }
  // The controls are offsets from the panel's corner, so one set serves both modes; Previous lands
  // at {597, 99} in the whole-hand review and at {384, 49} in the other.
  m_poPanel->MoveTo(panel.x, panel.y);
  m_poPrevious->MoveTo(panel.x + 6, panel.y + 6);
  m_poNext->MoveTo(panel.x + 146, panel.y + 6);
  m_poTrickLabel->MoveTo(panel.x + 22, panel.y + 2);
  m_poHistory->MoveTo(panel.x + 10, panel.y + 25);

  for (CardReviewSeat* seat : m_apSeats) seat->Update(m_bLastTrickOnly, t, held);

  // The leader and the winner of the trick, and its line of history; a
  // trick without a record has none.
  const int leader = GetTrickLeader(t);
  std::string history;
  if (IsSeat(leader)) {
    // Asked even while held, so the history text stays filled when the markers are left out. A
    // trick without a leader never reaches this call.
    const int winner = DescribeTrick(t, history);
    // PlaceMarker also shows the marker, so calling it while held would bring back the ones hidden
    // above.
    if (!held || m_bLastTrickOnly) {
      PlaceMarker(m_poLeader, leader, false);
      PlaceMarker(m_poWinner, winner, winner == leader);
    }
  } else {
    m_poLeader->Hide();
    m_poWinner->Hide();
  }
  m_poHistory->SetText(history.c_str());
  UpdateExtras(t, held);
}

void CardReviewDialog::ButtonClicked(int id) {
  switch (id) {
    case ID_DONE:
      Hide();
      break;
    case ID_PREVIOUS:
      if (m_nReviewTrick >= 2) JumpToTrick(m_nReviewTrick - 1);
      break;
    case ID_NEXT:
      if (m_nReviewTrick < GetLastReviewTrick()) JumpToTrick(m_nReviewTrick + 1);
      break;
    case ID_REPLAY:
      // Only a trick the hand reached has its table kept to replay from.
      if (!HasGame() || m_nReviewTrick > GetLastReviewTrick()) return;
      Hide();
      ReplayFrom(m_nReviewTrick);
      break;
    default:
      break;
  }
}

// The base class handles the event first. Mouse moves then show the help while the pointer is over
// Replay and hide it once it leaves.
void CardReviewDialog::HandleEvent(kivEvent& event) {
  kivDialogBox::HandleEvent(event);
  if (event.m_nType != EVT_MOUSE_MOVE || !m_poReplay) return;
  if (m_poReplay->IsShown() && m_poReplay->ContainsEvent(event)) {
    const int n = m_nReviewTrick;
    // The text is filled in two passes: the number goes into a phrase for the trick, then that
    // phrase into the instructions. Trick 1 has its own phrase because replaying from there can
    // include bidding or passing.
    const std::string trick =
        FillTextFields(GetString(n == 1 ? m_oLayout.firstTrickFormat : "SID_CARD_REPLAYTRICK_FORMAT"),
                       {std::to_string(n).c_str()});
    m_poInstructions->SetText(
        FillTextFields(GetString(n == 0 ? m_oLayout.passedOutInstructions : "SID_CARD_REPLAYINSTRUCTIONS"),
                       {trick.c_str()})
            .c_str());
    // Lines up the right edges of help and button and hangs the help below. A button 100 wide at x
    // 631 would put it at 631 + 100 - 240 = 491.
    const int x = m_poReplay->GetX() + m_poReplay->GetWidth() - INSTRUCTIONS_WIDTH;
    const int y = m_poReplay->GetY() + m_poReplay->GetHeight();
    Place(m_poInstructions, {x, y});
    Place(m_poInstructionsFrame, {x, y});
  } else if (m_poInstructions->IsShown()) {
    m_poInstructions->Hide();
    m_poInstructionsFrame->Hide();
  }
}
