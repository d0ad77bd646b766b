#include "Card/euchre/room/echrreview.h"

#include <string>

#include "Card/cardreview.h"
#include "Card/cardtext.h"
#include "Card/euchre/echrgame.h"
#include "Card/euchre/room/echrroom.h"
#include "Card/euchre/room/echrscore.h"
#include "Card/euchre/room/echrtable.h"
#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int FULL_VIEW = 3100280;
constexpr int LAST_TRICK_VIEW = 3100245;
constexpr int PANEL_VIEW = 3100101;
constexpr int LEADER_VIEW = 3100102;
constexpr int WINNER_VIEW = 3100103;
constexpr int PLATE_VIEW = 3100104;
constexpr int OVERLAY_VIEW = 3100014;
constexpr int DONE_VIEW = 3300229;
constexpr int REPLAY_VIEW = 3300222;
constexpr int PREVIOUS_VIEW = 3300205;
constexpr int NEXT_VIEW = 3300206;
constexpr int SHOW_DISCARD_VIEW = 3300239;
constexpr int TITLE_FONT = 73;
constexpr int TEXT_FONT = 31;
constexpr int LABEL_FONT = 72, PRESSED_FONT = 75, DISABLED_FONT = 74;
constexpr int SMALL_FONT = 4;
constexpr int PLATE_WIDTH = 60, PLATE_HEIGHT = 18;
constexpr int INSTRUCTIONS_WIDTH = 240, INSTRUCTIONS_HEIGHT = 80;
constexpr int STEP = 17;
constexpr CardCode NO_CARD = static_cast<CardCode>(0xFFFF);

// By seat: South, West, North, East.
constexpr kivPoint HAND_POINTS[4] = {{217, 458}, {23, 232}, {217, 38}, {443, 232}};
constexpr kivPoint DISCARD_POINTS[4] = {{250, 311}, {170, 266}, {250, 186}, {295, 266}};
// Toward the centre, by seat.
constexpr kivPoint RAISE[4] = {{0, -15}, {15, 0}, {0, 15}, {-15, 0}};

bool IsSeat(int seat) { return seat >= 0 && seat < 4; }

EuchreReviewTricksDialog* Review() {
  EuchreTable* table = roomEuchre ? roomEuchre->GetTable() : nullptr;
  return table ? table->GetReviewDialog() : nullptr;
}

void Place(kivFeature* feature, kivPoint at) {
  feature->MoveTo(at.x, at.y);
  feature->Show();
}

void ShowCard(CardDisplay* display, CardCode code, kivPoint at, int priority) {
  if (code == NO_CARD) {
    display->Hide();
    return;
  }
  display->SetCard(code);
  display->SetFaceDown(false);
  display->SetPriority(priority);
  Place(display, at);
}

CardCode CodeOf(const EuchreCard* card) { return card ? card->GetCardCode() : NO_CARD; }

bool DealerHasDiscarded() {
  const EuchrePlayer* dealer = euchGame ? euchGame->GetDealer() : nullptr;
  return dealer && dealer->IsDiscarded();
}

}  // namespace

// ---------------------------------------------------------------------------
// A card of the review.

void EuchreReviewTricksCardDisplay::OnClick() {
  if (GetOwner() < 0 || !euchGame) return;
  const int t = euchGame->FindTrickOfCard(GetCard());
  EuchreReviewTricksDialog* review = Review();
  if (t < 0 || t > 5 || !review || review->IsLastTrickOnly()) return;
  review->JumpToTrick(t);
}

void EuchreReviewTricksCardDisplay::OnDrop() {
  RestoreDragStart();
  OnClick();
}

// ---------------------------------------------------------------------------
// The show-discard button.

void EuchreShowDiscardTopCardButton::LeftMouseDown(kivEvent& event) {
  if (EuchreReviewTricksDialog* review = Review()) {
    if (DealerHasDiscarded())
      review->Refresh(true, false);
    else
      review->Refresh(false, true);
  }
  kivButton::LeftMouseDown(event);
}

void EuchreShowDiscardTopCardButton::LeftMouseUp(kivEvent& event) {
  kivButton::LeftMouseUp(event);
  if (EuchreReviewTricksDialog* review = Review()) review->Refresh(false, false);
}

// ---------------------------------------------------------------------------
// One seat of the review.

kivPoint EuchreReviewTricksPlayer::GetTrickPoint(int seat, bool lastTrickOnly) {
  if (!IsSeat(seat)) {
    Assert("false", "echrgame", 3402);
    seat = 0;
  }
  return REVIEW_TRICK_POINTS[lastTrickOnly ? 1 : 0][seat];
}

EuchreReviewTricksPlayer::~EuchreReviewTricksPlayer() {
  for (auto*& card : m_apHand) {
    delete card;
    card = nullptr;
  }
  delete m_poTrickCard;
  m_poTrickCard = nullptr;
  delete m_poDiscardCard;
  m_poDiscardCard = nullptr;
}

void EuchreReviewTricksPlayer::Setup(int seat, kivPlane* plane) {
  m_nSeat = seat;
  auto make = [plane](int owner) {
    auto* card = new EuchreReviewTricksCardDisplay(owner, plane);
    card->SetCard(EMPTY_CARD);
    card->Hide();
    return card;
  };
  const int overlayCel = seat == 1 || seat == 3 ? 1 : 0;
  for (int i = 0; i < 5; ++i) {
    m_apHand[i] = make(seat);
    m_apOverlays[i] = plane->AddView(nullptr, -1, OVERLAY_VIEW, 0, 0, 1, overlayCel, 255, false);
    m_apOverlays[i]->Hide();
  }
  m_poTrickCard = make(-1);
  m_poTrickCard->SetPriority(1);
  m_poDiscardCard = make(seat);
  m_poPlate = plane->AddView(nullptr, -1, PLATE_VIEW, 0, 0, 100, 0, 255, false);
  m_poName = plane->AddText(nullptr, -1, "", SMALL_FONT, PLATE_WIDTH, PLATE_HEIGHT, 0, 0, 101,
                            JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  if (m_poPlate->GetWidth() > 0) m_poName->SetWidth(m_poPlate->GetWidth());
  m_poPlate->Hide();
  m_poName->Hide();
}

EuchreReviewTricksCardDisplay* EuchreReviewTricksPlayer::FindHandCard(CardCode card) const {
  for (EuchreReviewTricksCardDisplay* display : m_apHand)
    if (display->IsShown() && display->GetCard() == card) return display;
  return nullptr;
}

void EuchreReviewTricksPlayer::Refresh(bool lastTrickOnly, int t, bool showDiscard, bool showTopCard) {
  if (!euchGame) return;
  const int s = m_nSeat;
  // 1. The name on its plate.
  const kivPoint plate = REVIEW_PLATE_POINTS[lastTrickOnly ? 1 : 0][s];
  Place(m_poPlate, plate);
  m_poName->SetText(euchGame->Hooks().GetPlayerName(s));
  Place(m_poName, plate);

  // 2. The seat's card of the trick, in the order the cards were played.
  if (t < 1) {
    m_poTrickCard->Hide();
  } else {
    int trick = t;
    if (lastTrickOnly) trick = euchGame->GetTrickNumber() - 1 < 1 ? 1 : euchGame->GetTrickNumber() - 1;
    const int leader = euchGame->GetTrickLeader(trick);
    const int priority = (s - (IsSeat(leader) ? leader : 0) + 4) % 4 + 1;
    ShowCard(m_poTrickCard, euchGame->GetPlayedCardCode(t, s), GetTrickPoint(s, lastTrickOnly), priority);
  }

  // 3. The five cards of the hand as dealt (after the dealer's discard).
  for (int i = 0; i < 5; ++i) {
    m_apHand[i]->Hide();
    m_apOverlays[i]->Hide();
  }
  if (!lastTrickOnly) {
    CardCode codes[5];
    for (int i = 0; i < 5; ++i) {
      codes[i] = t == 0 ? NO_CARD : euchGame->GetPlayedCardCode(i + 1, s);
      if (codes[i] == NO_CARD) codes[i] = euchGame->GetHandCardCode(s, i);
    }
    if (euchGame->GetCardSorting() != 0) euchGame->SortCodesLikeHand(s, codes, 5, t != 0);
    const CardCode turned = CodeOf(euchGame->GetUpcard());
    const bool across = s == 1 || s == 3;
    for (int i = 0; i < 5; ++i) {
      kivPoint at = HAND_POINTS[s];
      (across ? at.y : at.x) += i * STEP;
      if (showDiscard && codes[i] == turned && turned != NO_CARD) {
        at.x += RAISE[s].x;
        at.y += RAISE[s].y;
      }
      const int priority = s == 3 ? 10 - 2 * i : 2 + 2 * i;
      ShowCard(m_apHand[i], codes[i], at, priority);
      const int played = codes[i] == NO_CARD ? 6 : euchGame->FindTrickOfCard(codes[i]);
      if (t != 0 && played < t && codes[i] != NO_CARD) {
        m_apOverlays[i]->SetPriority(priority + 1);
        Place(m_apOverlays[i], at);
      }
    }
  }

  // 4, 5. The turned card or the discard takes the trick card's place.
  if (showTopCard || showDiscard) m_poTrickCard->Hide();
  const EuchrePlayer* dealer = euchGame->GetDealer();
  if (showDiscard && dealer && dealer->GetIndex() == s) {
    ShowCard(m_poDiscardCard, CodeOf(euchGame->GetDiscard()), DISCARD_POINTS[s], 2);
  } else {
    m_poDiscardCard->Hide();
  }
}

// ---------------------------------------------------------------------------
// The review dialog.

EuchreReviewTricksDialog::~EuchreReviewTricksDialog() {
  for (auto*& player : m_apPlayers) {
    delete player;
    player = nullptr;
  }
  delete m_poCentreCard;
  m_poCentreCard = nullptr;
}

void EuchreReviewTricksDialog::Init() {
  kivDialogBox::Init();
  SetPicture(FULL_VIEW, 0);
  m_poTitleText = AddText(nullptr, -1, GetString("SID_CARD_REVIEWTRICKS"), TITLE_FONT, 677, 25, 3, 3, 1,
                          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poDone = AddButton(nullptr, ID_DONE, DONE_VIEW, 387, 388, 1, GetString("SID_SHELL_DONE"), LABEL_FONT,
                       PRESSED_FONT, DISABLED_FONT, -1, '\r');
  m_poReplay = AddButton(nullptr, ID_REPLAY, REPLAY_VIEW, 0, 0, 1, GetString("SID_CARD_REPLAY"), LABEL_FONT,
                         PRESSED_FONT, DISABLED_FONT, -1, 0);
  m_poInstructions = AddText(nullptr, -1, "", TEXT_FONT, INSTRUCTIONS_WIDTH, INSTRUCTIONS_HEIGHT, 0, 0, 1000,
                             JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  m_poInstructions->SetLeftTopMargin(10, 0);
  m_poInstructions->SetRightBottomMargin(10, 0);
  m_poInstructions->SetBackgroundColor(255, 238, 196);
  m_poInstructionsFrame =
      AddRect(nullptr, -1, INSTRUCTIONS_WIDTH, INSTRUCTIONS_HEIGHT, 0, 0, 1001, 0, 0, 0, -1, -1, -1);
  m_poPanel = AddView(nullptr, -1, PANEL_VIEW, 0, 0, 1, 0, 255, false);
  m_poPrevious = AddButton(nullptr, ID_PREVIOUS, PREVIOUS_VIEW, 0, 0, 2, nullptr, -1, -1, -1, -1, 0);
  m_poNext = AddButton(nullptr, ID_NEXT, NEXT_VIEW, 0, 0, 2, nullptr, -1, -1, -1, -1, 0);
  m_poTrickLabel = AddText(nullptr, -1, "", LABEL_FONT, 122, 18, 0, 0, 2, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poHistory = AddText(nullptr, -1, "", SMALL_FONT, 145, 142, 0, 0, 2, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  m_poLeader = AddView(nullptr, -1, LEADER_VIEW, 0, 0, 100, 0, 255, false);
  m_poWinner = AddView(nullptr, -1, WINNER_VIEW, 0, 0, 100, 0, 255, false);
  for (int seat = 0; seat < 4; ++seat) {
    m_apPlayers[seat] = new EuchreReviewTricksPlayer;
    m_apPlayers[seat]->Setup(seat, this);
  }
  m_poDiscardLabel = AddText(nullptr, -1, GetString("SID_EUCHRE_DISCARD"), LABEL_FONT, 530, 20, 4, 265, 1,
                             JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poShowDiscard = new EuchreShowDiscardTopCardButton;
  AddButton(m_poShowDiscard, -1, SHOW_DISCARD_VIEW, 585, 284, 1, GetString("SID_EUCHRE_SHOWDISCARD"), LABEL_FONT,
            PRESSED_FONT, DISABLED_FONT, -1, 0);
  m_poCentreCard = new EuchreReviewTricksCardDisplay(-1, this);
  m_poCentreCard->SetCard(EMPTY_CARD);
  m_poCentreCard->MoveTo(250, 242);
  m_poCentreCard->Hide();
  const struct {
    int x, y, width, height;
  } rules[2] = {{3, 356, 554, 1}, {577, 32, 1, 540}};
  for (int pair = 0; pair < 2; ++pair)
    for (int shadow = 0; shadow < 2; ++shadow) {
      const int c = shadow ? 255 : 0;
      m_apRules[pair][shadow] =
          AddRect(nullptr, -1, rules[pair].width, rules[pair].height, rules[pair].x + shadow, rules[pair].y + shadow,
                  1, shadow ? c : 35, shadow ? c : 60, shadow ? c : 71, shadow ? c : 35, shadow ? c : 60,
                  shadow ? c : 71);
    }
  m_poInstructions->Hide();
  m_poInstructionsFrame->Hide();
  m_poDiscardLabel->Hide();
  m_poShowDiscard->Hide();
}

void EuchreReviewTricksDialog::Open(bool lastTrickOnly, bool keepTrick) {
  if (!euchGame || !m_poDone) return;
  m_bLastTrickOnly = lastTrickOnly;
  if (lastTrickOnly) {
    SetPicture(LAST_TRICK_VIEW, 0);
    Center(0, 0);
    m_poTitleText->SetWidth(547);
    m_poTitleText->SetText(GetString("SID_CARD_REVIEWLASTTRICK"));
    const int number = euchGame->GetTrickNumber();
    m_nLastTrick = number >= 2 ? number - 1 : 1;
  } else {
    SetPicture(FULL_VIEW, 0);
    Center(0, 0);
    m_poTitleText->SetWidth(756);
    m_poTitleText->SetText(GetString(euchGame->IsPassedOut() ? "SID_EUCHRE_REVIEWHAND" : "SID_CARD_REVIEWTRICKS"));
    if (!keepTrick) m_nReviewTrick = 1;
  }
  kivPlane::Show();
  Refresh(false, false);
}

void EuchreReviewTricksDialog::JumpToTrick(int t) {
  m_nReviewTrick = t;
  Refresh(false, false);
}

void EuchreReviewTricksDialog::ShowRules(int pair, bool show) {
  for (kivRect* rule : m_apRules[pair]) {
    if (show)
      rule->Show();
    else
      rule->Hide();
  }
}

void EuchreReviewTricksDialog::PlaceMarker(kivView* marker, int seat, bool belowLeader) {
  if (!IsSeat(seat)) {
    Assert("false", "echrgame", belowLeader ? 3442 : 3422);
    seat = 0;
  }
  const kivPoint at = EuchreReviewTricksPlayer::GetTrickPoint(seat, m_bLastTrickOnly);
  const kivPoint offset = (belowLeader ? REVIEW_BELOW_LEADER_OFFSETS : REVIEW_MARKER_OFFSETS)[seat];
  Place(marker, {at.x + offset.x, at.y + offset.y});
}

void EuchreReviewTricksDialog::Refresh(bool showDiscard, bool showTopCard) {
  if (!euchGame || !m_poDone) return;
  // 1.
  m_poShowDiscard->Hide();
  m_poCentreCard->Hide();
  m_poDiscardLabel->Hide();
  const CardCode turned = CodeOf(euchGame->GetUpcard());

  // 2. A hand nobody bid: the four hands as dealt and the turned card.
  if (euchGame->IsPassedOut()) {
    m_nReviewTrick = 0;
    for (EuchreReviewTricksPlayer* player : m_apPlayers) player->Refresh(false, 0, false, false);
    Place(m_poReplay, {631, 226});
    m_poDone->MoveTo(631, 544);
    for (kivFeature* feature : std::initializer_list<kivFeature*>{
             m_poPrevious, m_poNext, m_poInstructions, m_poInstructionsFrame, m_poTrickLabel, m_poHistory, m_poPanel,
             m_poLeader, m_poWinner})
      feature->Hide();
    ShowCard(m_poCentreCard, turned, {250, 242}, 1);
    ShowRules(0, false);
    ShowRules(1, true);
    return;
  }

  // 3.
  const int t = GetShownTrick();
  m_poTrickLabel->SetText(FillTextFields(GetString("SID_CARD_TRICK_FORMAT"), {std::to_string(t).c_str()}).c_str());
  m_poTrickLabel->Show();
  m_poHistory->Show();
  m_poPanel->Show();
  ShowRules(0, false);
  ShowRules(1, false);
  m_poLeader->Show();
  m_poWinner->Show();
  m_poInstructions->Hide();
  m_poInstructionsFrame->Hide();

  // 4.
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
    m_poPrevious->SetEnabled(t > 1);
    m_poNext->SetEnabled(t <= 4);
    m_poDone->MoveTo(631, 544);
    panel = {591, 93};
    Place(m_poReplay, {panel.x + 40, panel.y + 133});
    ShowRules(1, true);
    m_poShowDiscard->SetLabelText(GetString(DealerHasDiscarded() ? "SID_EUCHRE_SHOWDISCARD" : "SID_EUCHRE_SHOWTOPCARD"));
    m_poShowDiscard->Show();
    if (showDiscard || showTopCard) {
      m_poLeader->Hide();
      m_poWinner->Hide();
    }
    if (showTopCard) ShowCard(m_poCentreCard, turned, {250, 242}, 1);
  }

  // 5.
  m_poPanel->MoveTo(panel.x, panel.y);
  m_poPrevious->MoveTo(panel.x + 6, panel.y + 6);
  m_poNext->MoveTo(panel.x + 146, panel.y + 6);
  m_poTrickLabel->MoveTo(panel.x + 22, panel.y + 3);
  m_poHistory->MoveTo(panel.x + 10, panel.y + 25);

  // 6.
  for (EuchreReviewTricksPlayer* player : m_apPlayers)
    player->Refresh(m_bLastTrickOnly, t, showDiscard, showTopCard);
  const EuchrePlayer* dealer = euchGame->GetDealer();
  if (showDiscard && dealer) {
    static constexpr kivPoint kLabelPoints[4] = {{20, 302}, {20, 282}, {-20, 292}, {60, 292}};
    const int position = dealer->GetPosition();
    Place(m_poDiscardLabel, kLabelPoints[position >= 0 && position < 4 ? position : EUCHRE_BOTTOM]);
  }

  // 7. The leader and the winner of the trick, and its line of history.
  char history[256] = "";
  const int winner = euchGame->FormatTrickHistory(t, history, static_cast<int>(sizeof history));
  if (!showDiscard && !showTopCard) {
    const int leader = euchGame->GetTrickLeader(t);
    PlaceMarker(m_poLeader, leader, false);
    PlaceMarker(m_poWinner, winner, winner == leader);
  }
  m_poHistory->SetText(history);
}

void EuchreReviewTricksDialog::ButtonClicked(int id) {
  switch (id) {
    case ID_DONE:
      Hide();
      break;
    case ID_PREVIOUS:
      if (m_nReviewTrick >= 2) JumpToTrick(m_nReviewTrick - 1);
      break;
    case ID_NEXT:
      if (m_nReviewTrick <= 4) JumpToTrick(m_nReviewTrick + 1);
      break;
    case ID_REPLAY: {
      if (!euchGame) return;
      Hide();
      EuchreTable* table = roomEuchre ? roomEuchre->GetTable() : nullptr;
      if (table) table->HideStandings();
      const int t = m_nReviewTrick;
      bool rebid = false;
      if (t == 1)
        rebid = ShowMessageBox(GetString("SID_CARD_ASKREPLAYREBID"), GetString("SID_CARD_REPLAYHAND"),
                               host::MBS_YESNO) == host::IDR_YES;
      EuchreHooks& hooks = euchGame->Hooks();
      if (t < 2) {
        hooks.ShowButton(EUCHRE_REVIEW_BUTTON, false);
        hooks.EnableMenuCommand(EUCHRE_REVIEW_COMMAND, false);
      }
      euchGame->StartReplay(rebid ? 0 : t);
      break;
    }
    default:
      break;
  }
}

void EuchreReviewTricksDialog::HandleEvent(kivEvent& event) {
  kivDialogBox::HandleEvent(event);
  if (event.m_nType != EVT_MOUSE_MOVE || !m_poReplay) return;
  if (m_poReplay->IsShown() && m_poReplay->ContainsEvent(event)) {
    const int n = m_nReviewTrick;
    const std::string trick = FillTextFields(
        GetString(n == 1 ? "SID_CARD_REPLAYTRICKBIDDING_FORMAT" : "SID_CARD_REPLAYTRICK_FORMAT"), {std::to_string(n).c_str()});
    m_poInstructions->SetText(
        FillTextFields(GetString(n == 0 ? "SID_EUCHRE_REBIDINSTRUCTIONS" : "SID_CARD_REPLAYINSTRUCTIONS"), {trick.c_str()})
            .c_str());
    const int x = m_poReplay->GetX() + m_poReplay->GetWidth() - INSTRUCTIONS_WIDTH;
    const int y = m_poReplay->GetY() + m_poReplay->GetHeight();
    Place(m_poInstructions, {x, y});
    Place(m_poInstructionsFrame, {x, y});
  } else if (m_poInstructions->IsShown()) {
    m_poInstructions->Hide();
    m_poInstructionsFrame->Hide();
  }
}
