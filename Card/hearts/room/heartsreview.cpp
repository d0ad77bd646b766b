#include "Card/hearts/room/heartsreview.h"

#include <string>
#include <utility>

#include "Card/cardreview.h"
#include "Card/hearts/heartsstate.h"
#include "Card/hearts/room/heartsroom.h"
#include "Card/hearts/room/heartsstandings.h"
#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int FULL_VIEW = 3100280;
constexpr int LAST_TRICK_VIEW = 3100245;
constexpr int TABLE_VIEW = 3100101;
constexpr int LEADER_SIGN_VIEW = 3100102;
constexpr int WINNER_SIGN_VIEW = 3100103;
constexpr int POINTS_PLATE_VIEW = 3100104;
constexpr int NAME_PLATE_VIEW = 3100105;
constexpr int SHADE_VIEW = 3100014;
constexpr int DONE_VIEW = 3300229;
constexpr int BUTTON_VIEW = 3300222;
constexpr int PREVIOUS_VIEW = 3300205;
constexpr int NEXT_VIEW = 3300206;
constexpr int TITLE_FONT = 73;
constexpr int BALLOON_FONT = 31;
constexpr int HEADING_FONT = 72;
constexpr int SMALL_FONT = 4;
constexpr int BUTTON_FONT = 72, BUTTON_PRESSED_FONT = 75, BUTTON_DISABLED_FONT = 74;
constexpr int NAME_PLATE_WIDTH = 96, NAME_PLATE_HEIGHT = 20;
constexpr int POINTS_PLATE_WIDTH = 60, POINTS_PLATE_HEIGHT = 18;
constexpr int BALLOON_WIDTH = 240, BALLOON_HEIGHT = 80;
constexpr int STEP = 17;

// By seat: South, West, North, East.
constexpr kivPoint HAND_POINTS[4] = {{149, 458}, {23, 164}, {149, 38}, {443, 164}};
constexpr kivPoint PASSED_POINTS[4] = {{234, 342}, {120, 253}, {234, 155}, {346, 253}};

bool IsSeat(int seat) { return seat >= 0 && seat < 4; }

int CheckedSeat(int seat) {
  if (IsSeat(seat)) return seat;
  Assert("false", "heartsdisplay", __LINE__);
  return 0;
}

kivPoint Plus(kivPoint a, kivPoint b) { return {a.x + b.x, a.y + b.y}; }

HeartsReviewTricksDialog* Review() { return heartsDisplay ? heartsDisplay->GetReviewDialog() : nullptr; }

// The recorded trick holding the card (1-13), or 0.
int RecordedTrickOf(CardCode card) {
  if (!heartsState || card == EMPTY_CARD || card == FACE_DOWN_CARD) return 0;
  for (int t = 0; t < HEARTS_NUM_TRICKS; ++t) {
    const HeartsTrick& trick = heartsState->m_oRecord.tricks[t];
    if (IsSeat(trick.leader) && HeartsState::Holds(trick.cards, HEARTS_NUM_PLAYERS, card)) return t + 1;
  }
  return 0;
}

void Place(kivFeature* feature, kivPoint at) {
  feature->MoveTo(at.x, at.y);
  feature->Show();
}

}  // namespace

// ---------------------------------------------------------------------------
// A card of the review.

void HeartsReviewTricksCardDisplay::OnClick() {
  if (GetOwner() < 0) return;
  const int t = RecordedTrickOf(GetCard());
  HeartsReviewTricksDialog* review = Review();
  if (t < 1 || !review) return;
  review->SetReviewTrick(t);
  review->Update(false);
}

void HeartsReviewTricksCardDisplay::OnDrop() {
  RestoreDragStart();
  OnClick();
}

// ---------------------------------------------------------------------------
// The show-pass button.

void HeartsShowPassButton::LeftMouseDown(kivEvent& event) {
  if (HeartsReviewTricksDialog* review = Review()) review->Update(true);
  kivButton::LeftMouseDown(event);
}

void HeartsShowPassButton::LeftMouseUp(kivEvent& event) {
  kivButton::LeftMouseUp(event);
  if (HeartsReviewTricksDialog* review = Review()) review->Update(false);
}

// ---------------------------------------------------------------------------
// One seat of the review.

kivPoint HeartsReviewTricksPlayer::GetHandPoint(int seat) { return HAND_POINTS[CheckedSeat(seat)]; }

kivPoint HeartsReviewTricksPlayer::GetTrickPoint(int seat, bool lastTrickOnly) {
  return REVIEW_TRICK_POINTS[lastTrickOnly ? 1 : 0][CheckedSeat(seat)];
}

kivPoint HeartsReviewTricksPlayer::GetNamePoint(int seat, bool lastTrickOnly) {
  return REVIEW_PLATE_POINTS[lastTrickOnly ? 1 : 0][CheckedSeat(seat)];
}

kivPoint HeartsReviewTricksPlayer::GetPassedPoint(int seat) { return PASSED_POINTS[CheckedSeat(seat)]; }

kivPoint HeartsReviewTricksPlayer::GetStep(int seat) {
  return seat == 1 || seat == 3 ? kivPoint{0, STEP} : kivPoint{STEP, 0};
}

HeartsReviewTricksPlayer::~HeartsReviewTricksPlayer() {
  for (auto*& card : m_apPassed) {
    delete card;
    card = nullptr;
  }
  for (auto*& card : m_apHand) {
    delete card;
    card = nullptr;
  }
  delete m_poTrickCard;
  m_poTrickCard = nullptr;
}

void HeartsReviewTricksPlayer::Init(int seat, HeartsReviewTricksDialog* dialog) {
  m_nSeat = seat;
  auto make = [dialog](int owner) {
    auto* card = new HeartsReviewTricksCardDisplay(owner, dialog);
    card->SetCard(EMPTY_CARD);
    card->Hide();
    return card;
  };
  for (auto*& card : m_apPassed) card = make(seat);
  for (auto*& card : m_apHand) card = make(seat);
  const int shadeCel = seat == 1 || seat == 3 ? 1 : 0;
  for (kivView*& shade : m_apShades) {
    shade = dialog->AddView(nullptr, -1, SHADE_VIEW, 0, 0, 3, shadeCel, 255, false);
    shade->Hide();
  }
  m_poTrickCard = make(-1);
  m_poTrickCard->SetPriority(1);
  m_poNamePlate = dialog->AddView(nullptr, -1, NAME_PLATE_VIEW, 0, 0, 100, 0, 255, false);
  m_poNameText = dialog->AddText(nullptr, -1, "", SMALL_FONT, NAME_PLATE_WIDTH, NAME_PLATE_HEIGHT, 0, 0, 101,
                                 JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poPointsPlate = dialog->AddView(nullptr, -1, POINTS_PLATE_VIEW, 0, 0, 100, 0, 255, false);
  m_poPointsText = dialog->AddText(nullptr, -1, "", SMALL_FONT, POINTS_PLATE_WIDTH, POINTS_PLATE_HEIGHT, 0, 0, 101,
                                   JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poNamePlate->Hide();
  m_poNameText->Hide();
  m_poPointsPlate->Hide();
  m_poPointsText->Hide();
}

kivView* HeartsReviewTricksPlayer::FindShade(CardCode card) const {
  for (int i = 0; i < HEARTS_HAND_SIZE; ++i)
    if (m_apHand[i]->IsShown() && m_apHand[i]->GetCard() == card) return m_apShades[i]->IsShown() ? m_apShades[i] : nullptr;
  return nullptr;
}

void HeartsReviewTricksPlayer::OrderForDisplay(CardCode* cards, int count) const {
  SortCards(cards, count, 3);
  bool reversed = heartsState && !heartsState->GetSortAscending();
  if (m_nSeat == 3) reversed = !reversed;
  if (!reversed) return;
  for (int i = 0, j = count - 1; i < j; ++i, --j) std::swap(cards[i], cards[j]);
}

void HeartsReviewTricksPlayer::Update(bool lastTrickOnly, int t, bool showPass) {
  if (!heartsState) return;
  const HeartsStateRecord& r = heartsState->m_oRecord;
  const kivPoint name = GetNamePoint(m_nSeat, lastTrickOnly);
  Place(m_poNamePlate, name);
  Shell* shell = GetShell();
  const char* player = shell ? shell->GetPlayerName(m_nSeat) : nullptr;
  m_poNameText->SetText(player ? player : "");
  Place(m_poNameText, name);

  // The seat's card of the shown trick and its points; a trick without a
  // record shows none.
  const int leader = t >= 1 && t <= HEARTS_NUM_TRICKS ? r.tricks[t - 1].leader : -1;
  const kivPoint at = GetTrickPoint(m_nSeat, lastTrickOnly);
  if (t < 1 || IsSeat(leader)) {
    const CardCode card = t < 1 ? FACE_DOWN_CARD : r.tricks[t - 1].cards[m_nSeat];
    m_poTrickCard->SetCard(card);
    m_poTrickCard->SetFaceDown(t < 1);
    m_poTrickCard->SetDesign(m_nSeat);
    m_poTrickCard->SetPriority(1 + (m_nSeat - (IsSeat(leader) ? leader : 0) + 4) % 4);
    Place(m_poTrickCard, at);
    const int points = t < 1 ? 0 : heartsState->GetCardPoints(card, true);
    const std::string value = std::to_string(points);
    m_poPointsText->SetText(
        FillTextFields(GetString(points == 1 ? "SID_HEARTS_CARDPOINT_FORMAT" : "SID_HEARTS_CARDPOINTS_FORMAT"),
                       {value.c_str()})
            .c_str());
    const kivPoint offset = m_nSeat == 1 || m_nSeat == 3 ? kivPoint{26, 27} : kivPoint{8, 45};
    Place(m_poPointsPlate, Plus(at, offset));
    Place(m_poPointsText, Plus(at, offset));
  } else {
    m_poTrickCard->Hide();
    m_poPointsPlate->Hide();
    m_poPointsText->Hide();
  }

  for (int i = 0; i < HEARTS_HAND_SIZE; ++i) {
    m_apHand[i]->Hide();
    m_apShades[i]->Hide();
  }
  if (!lastTrickOnly) {
    // The hand as it was after the pass: the seat's card of every trick.
    CardCode hand[HEARTS_HAND_SIZE];
    int count = 0;
    for (const HeartsTrick& trick : r.tricks)
      if (IsSeat(trick.leader) && trick.cards[m_nSeat] != EMPTY_CARD) hand[count++] = trick.cards[m_nSeat];
    OrderForDisplay(hand, count);
    CardCode received[HEARTS_PASS_SIZE] = {};
    if (showPass && r.passDirection != HEARTS_PASS_NONE)
      for (int from = 0; from < HEARTS_NUM_PLAYERS; ++from)
        if (heartsState->GetPassTarget(from) == m_nSeat)
          for (int k = 0; k < HEARTS_PASS_SIZE; ++k) received[k] = r.passedCards[from][k];
    const kivPoint base = GetHandPoint(m_nSeat), step = GetStep(m_nSeat);
    for (int i = 0; i < count; ++i) {
      HeartsReviewTricksCardDisplay* card = m_apHand[i];
      const int priority = m_nSeat == 3 ? 26 - 2 * i : 2 + 2 * i;
      card->SetCard(hand[i]);
      card->SetFaceDown(false);
      card->SetDesign(m_nSeat);
      card->SetPriority(priority);
      const kivPoint point{base.x + step.x * i, base.y + step.y * i};
      Place(card, point);
      const int played = RecordedTrickOf(hand[i]);
      const bool shaded = (t > 0 && played >= 1 && played < t) ||
                          HeartsState::Holds(received, HEARTS_PASS_SIZE, hand[i]);
      if (shaded) {
        m_apShades[i]->SetPriority(priority + 1);
        Place(m_apShades[i], point);
      }
    }
  }
  if (showPass)
    ShowPassedCards();
  else
    HidePassedCards();
}

void HeartsReviewTricksPlayer::ShowPassedCards() {
  if (!heartsState) return;
  CardCode passed[HEARTS_PASS_SIZE];
  int count = 0;
  for (CardCode card : heartsState->m_oRecord.passedCards[m_nSeat])
    if (card != EMPTY_CARD) passed[count++] = card;
  OrderForDisplay(passed, count);
  m_poNamePlate->Hide();
  m_poNameText->Hide();
  m_poTrickCard->Hide();
  m_poPointsPlate->Hide();
  m_poPointsText->Hide();
  const kivPoint base = GetPassedPoint(m_nSeat), step = GetStep(m_nSeat);
  for (int i = 0; i < HEARTS_PASS_SIZE; ++i) {
    HeartsReviewTricksCardDisplay* card = m_apPassed[i];
    if (i >= count) {
      card->Hide();
      continue;
    }
    card->SetCard(passed[i]);
    card->SetFaceDown(false);
    card->SetDesign(m_nSeat);
    card->SetPriority(m_nSeat == 3 ? 6 - 2 * i : 2 + 2 * i);
    Place(card, {base.x + step.x * i, base.y + step.y * i});
  }
}

void HeartsReviewTricksPlayer::HidePassedCards() {
  for (auto* card : m_apPassed) card->Hide();
}

// ---------------------------------------------------------------------------
// The review dialog.

HeartsReviewTricksDialog::HeartsReviewTricksDialog() : kivDialogBox(true, nullptr) {}

HeartsReviewTricksDialog::~HeartsReviewTricksDialog() {
  for (auto*& player : m_apPlayers) {
    delete player;
    player = nullptr;
  }
}

void HeartsReviewTricksDialog::Init() {
  SetPicture(FULL_VIEW, 0);
  m_poTitleText = AddText(nullptr, -1, GetString("SID_CARD_REVIEWTRICKS"), TITLE_FONT, 677, 25, 3, 3, 1,
                          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poDone = AddButton(nullptr, ID_DONE, DONE_VIEW, 387, 388, 2, GetString("SID_SHELL_DONE"), BUTTON_FONT,
                       BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
  m_poReplay = AddButton(nullptr, ID_REPLAY, BUTTON_VIEW, 0, 0, 2, GetString("SID_CARD_REPLAY"), BUTTON_FONT,
                         BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  m_poBalloon = AddText(nullptr, -1, "", BALLOON_FONT, BALLOON_WIDTH, BALLOON_HEIGHT, 0, 0, 1000,
                        JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  m_poBalloon->SetLeftTopMargin(10, 10);
  m_poBalloon->SetRightBottomMargin(10, 10);
  m_poBalloon->SetBackgroundColor(255, 238, 196);
  m_poBalloonFrame = AddRect(nullptr, -1, BALLOON_WIDTH, BALLOON_HEIGHT, 0, 0, 1001, 0, 0, 0, -1, -1, -1);
  m_poTable = AddView(nullptr, ID_TABLE, TABLE_VIEW, 0, 0, 1, 0, 255, false);
  m_poPrevious = AddButton(nullptr, ID_PREVIOUS, PREVIOUS_VIEW, 0, 0, 2, nullptr, -1, -1, -1, -1, 0);
  m_poNext = AddButton(nullptr, ID_NEXT, NEXT_VIEW, 0, 0, 2, nullptr, -1, -1, -1, -1, 0);
  m_poTrickNumber =
      AddText(nullptr, -1, "", HEADING_FONT, 122, 18, 0, 0, 2, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poHistory = AddText(nullptr, -1, "", SMALL_FONT, 145, 142, 0, 0, 2, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  m_poLeaderSign = AddView(nullptr, ID_LEADER_SIGN, LEADER_SIGN_VIEW, 0, 0, 100, 0, 255, false);
  m_poWinnerSign = AddView(nullptr, ID_WINNER_SIGN, WINNER_SIGN_VIEW, 0, 0, 100, 0, 255, false);
  for (int seat = 0; seat < HEARTS_NUM_PLAYERS; ++seat) {
    m_apPlayers[seat] = new HeartsReviewTricksPlayer;
    m_apPlayers[seat]->Init(seat, this);
  }
  m_poPassText = AddText(nullptr, -1, "", HEADING_FONT, 530, 20, 23, 290, 2, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  // The show-pass button wears the plain button picture: the wide one is
  // drawn with the face creator's own label.
  m_poShowPass = new HeartsShowPassButton;
  AddButton(m_poShowPass, -1, BUTTON_VIEW, 585, 284, 2, GetString("SID_HEARTS_SHOWPASS"), BUTTON_FONT,
            BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  const struct {
    int x, y, width, height;
  } rules[2] = {{3, 356, 554, 1}, {577, 32, 1, 540}};
  for (int pair = 0; pair < 2; ++pair)
    for (int shadow = 0; shadow < 2; ++shadow)
      m_apRules[pair][shadow] = AddRect(nullptr, -1, rules[pair].width, rules[pair].height,
                                        rules[pair].x + shadow, rules[pair].y + shadow, 1, 35, 60, 71, -1, -1, -1);
  m_poBalloon->Hide();
  m_poBalloonFrame->Hide();
}

void HeartsReviewTricksDialog::Open(bool lastTrickOnly, bool keepTrick) {
  m_bLastTrickOnly = lastTrickOnly;
  if (lastTrickOnly) {
    SetPicture(LAST_TRICK_VIEW, 0);
    Center(0, 0);
    m_poTitleText->SetWidth(547);
    m_poTitleText->SetText(GetString("SID_CARD_REVIEWLASTTRICK"));
    const int last = heartsState ? heartsState->GetTrickNumber() - 1 : 1;
    m_nLastTrick = last < 1 ? 1 : (last > HEARTS_NUM_TRICKS ? HEARTS_NUM_TRICKS : last);
  } else {
    SetPicture(FULL_VIEW, 0);
    Center(0, 0);
    m_poTitleText->SetWidth(756);
    m_poTitleText->SetText(GetString("SID_CARD_REVIEWTRICKS"));
    if (!keepTrick) m_nReviewTrick = 1;
  }
  kivDialogBox::Show();
  Update(false);
}

void HeartsReviewTricksDialog::PlaceSign(kivView* sign, int seat, bool belowLeader) {
  const int at = CheckedSeat(seat);
  const kivPoint offset = (belowLeader ? REVIEW_BELOW_LEADER_OFFSETS : REVIEW_MARKER_OFFSETS)[at];
  Place(sign, Plus(HeartsReviewTricksPlayer::GetTrickPoint(at, m_bLastTrickOnly), offset));
}

void HeartsReviewTricksDialog::Update(bool showPass) {
  if (!heartsState) return;
  const HeartsStateRecord& r = heartsState->m_oRecord;
  const int t = GetShownTrick();
  m_poTrickNumber->SetText(FillTextFields(GetString("SID_CARD_TRICK_FORMAT"), {std::to_string(t).c_str()}).c_str());
  for (auto& pair : m_apRules)
    for (kivRect* rule : pair) rule->Hide();
  m_poShowPass->Hide();
  m_poPassText->Hide();
  m_poBalloon->Hide();
  m_poBalloonFrame->Hide();
  m_poLeaderSign->Show();
  m_poWinnerSign->Show();

  kivPoint table;
  if (!m_bLastTrickOnly) {
    m_poPrevious->Show();
    m_poNext->Show();
    m_poPrevious->SetEnabled(t >= 2);
    m_poNext->SetEnabled(t <= 12);
    if (r.passDirection != HEARTS_PASS_NONE) m_poShowPass->Show();
    m_poDone->MoveTo(631, 544);
    table = {591, 93};
    Place(m_poReplay, Plus(table, {40, 133}));
    for (kivRect* rule : m_apRules[1]) rule->Show();
    if (showPass) {
      static const char* const kDirections[] = {"SID_HEARTS_LEFT", "SID_HEARTS_RIGHT", "SID_HEARTS_ACROSS",
                                                "SID_HEARTS_NONE"};
      const int direction = r.passDirection >= 0 && r.passDirection < 4 ? r.passDirection : 3;
      m_poLeaderSign->Hide();
      m_poWinnerSign->Hide();
      m_poPassText->SetText(FillTextFields(GetString("SID_HEARTS_PASS_FORMAT"), {GetString(kDirections[direction])}).c_str());
      m_poPassText->Show();
    }
  } else {
    m_poPrevious->Hide();
    m_poNext->Hide();
    m_poDone->MoveTo(237, 360);
    table = {378, 43};
    m_poReplay->Hide();
    for (kivRect* rule : m_apRules[0]) rule->Show();
  }
  m_poTable->MoveTo(table.x, table.y);
  m_poPrevious->MoveTo(table.x + 6, table.y + 6);
  m_poNext->MoveTo(table.x + 146, table.y + 6);
  m_poTrickNumber->MoveTo(table.x + 22, table.y + 3);
  m_poHistory->MoveTo(table.x + 10, table.y + 25);

  for (HeartsReviewTricksPlayer* player : m_apPlayers) player->Update(m_bLastTrickOnly, t, showPass);

  // The leader and the winner of the trick, and its line of history; a
  // trick without a record has none.
  const int leader = t >= 1 && t <= HEARTS_NUM_TRICKS ? r.tricks[t - 1].leader : -1;
  std::string history;
  if (IsSeat(leader)) {
    const int winner = heartsState->GetTrickResult(t, &history, nullptr, true);
    if (!showPass || m_bLastTrickOnly) {
      PlaceSign(m_poLeaderSign, leader, false);
      PlaceSign(m_poWinnerSign, winner, winner == leader);
    }
  } else {
    m_poLeaderSign->Hide();
    m_poWinnerSign->Hide();
  }
  m_poHistory->SetText(history.c_str());
}

void HeartsReviewTricksDialog::ButtonClicked(int id) {
  switch (id) {
    case ID_DONE:
      Hide();
      break;
    case ID_PREVIOUS:
      if (m_nReviewTrick >= 2) {
        --m_nReviewTrick;
        Update(false);
      }
      break;
    case ID_NEXT:
      if (m_nReviewTrick <= 12) {
        ++m_nReviewTrick;
        Update(false);
      }
      break;
    case ID_REPLAY: {
      if (!heartsState || !heartsRoom) return;
      Hide();
      if (heartsDisplay) heartsDisplay->HideStandings();
      heartsRoom->SetShowingStandings(true);
      bool passAgain = false;
      if (m_nReviewTrick == 1 && heartsState->m_oRecord.passDirection != HEARTS_PASS_NONE)
        passAgain = ShowMessageBox(GetString("SID_CARD_ASKREPLAYREPASS"), GetString("SID_CARD_REPLAYHAND"),
                                   host::MBS_YESNO) == host::IDR_YES;
      heartsState->StartReplay(m_nReviewTrick, passAgain);
      if (heartsDisplay) heartsDisplay->Refresh();
      heartsRoom->CueTurn(0);
      break;
    }
    default:
      break;
  }
}

void HeartsReviewTricksDialog::HandleEvent(kivEvent& event) {
  kivDialogBox::HandleEvent(event);
  if (event.m_nType != EVT_MOUSE_MOVE) return;
  if (m_poReplay->IsShown() && m_poReplay->ContainsEvent(event)) {
    const std::string number = std::to_string(m_nReviewTrick);
    const std::string trick = FillTextFields(
        GetString(m_nReviewTrick == 1 ? "SID_CARD_REPLAYTRICKPASSING_FORMAT" : "SID_CARD_REPLAYTRICK_FORMAT"),
        {number.c_str()});
    m_poBalloon->SetText(FillTextFields(GetString("SID_CARD_REPLAYINSTRUCTIONS"), {trick.c_str()}).c_str());
    const int x = m_poReplay->GetX() + m_poReplay->GetWidth() - BALLOON_WIDTH;
    const int y = m_poReplay->GetY() + m_poReplay->GetHeight();
    Place(m_poBalloon, {x, y});
    Place(m_poBalloonFrame, {x, y});
  } else if (m_poBalloon->IsShown()) {
    m_poBalloon->Hide();
    m_poBalloonFrame->Hide();
  }
}
