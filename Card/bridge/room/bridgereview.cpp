#include "Card/bridge/room/bridgereview.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgeroom.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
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
constexpr int PANEL_VIEW = 3100101;
constexpr int LEADER_MARK_VIEW = 3100102;
constexpr int WINNER_MARK_VIEW = 3100103;
constexpr int NAME_PLATE_VIEW = 3100104;
constexpr int PLAYED_MARK_VIEW = 3100014;
constexpr int DONE_VIEW = 3300229;
constexpr int REPLAY_VIEW = 3300222;
constexpr int REVIEW_AUCTION_VIEW = 3300239;
constexpr int PREVIOUS_VIEW = 3300205;
constexpr int NEXT_VIEW = 3300206;
constexpr int TITLE_FONT = 73;
constexpr int BUTTON_FONT = 72, BUTTON_PRESSED_FONT = 75, BUTTON_DISABLED_FONT = 74;
constexpr int INSTRUCTIONS_FONT = 31;
constexpr int SMALL_FONT = 4;
constexpr int NAME_PLATE_WIDTH = 60, NAME_PLATE_HEIGHT = 18;
constexpr int INSTRUCTIONS_WIDTH = 240, INSTRUCTIONS_HEIGHT = 80;
constexpr int STEP = 17;

// By seat: South, West, North, East.
constexpr kivPoint HAND_POINTS[4] = {{149, 458}, {23, 164}, {149, 38}, {443, 164}};
constexpr kivPoint FULL_TRICK_POINTS[4] = {{250, 312}, {169, 267}, {250, 186}, {295, 267}};
constexpr kivPoint LAST_TRICK_POINTS[4] = {{152, 199}, {71, 154}, {152, 73}, {197, 154}};
constexpr kivPoint FULL_NAME_POINTS[4] = {{249, 523}, {18, 284}, {249, 100}, {495, 284}};
constexpr kivPoint LAST_NAME_POINTS[4] = {{157, 313}, {4, 180}, {157, 49}, {312, 180}};
// The marks beside a trick card; the winner's sits by the leader's when it
// led too.
constexpr kivPoint MARK_OFFSETS[4] = {{0, 90}, {0, 0}, {55, 0}, {90, 55}};
constexpr kivPoint MARK_BELOW_LEADER_OFFSETS[4] = {{0, 68}, {0, 22}, {55, 22}, {90, 33}};

bool IsSeat(int seat) { return seat >= 0 && seat < BRIDGE_NUM_PLAYERS; }

int CheckedSeat(int seat) {
  if (IsSeat(seat)) return seat;
  Assert("false", "bridgedisplay", __LINE__);
  return SOUTH;
}

bool SideWays(int seat) { return seat == WEST || seat == EAST; }

kivPoint Plus(kivPoint a, kivPoint b) { return {a.x + b.x, a.y + b.y}; }

void Place(kivFeature* feature, kivPoint at) {
  feature->MoveTo(at.x, at.y);
  feature->Show();
}

BridgeReviewTricksDialog* Review() { return bridgeDisplay ? bridgeDisplay->GetReviewTricks() : nullptr; }

// A text with one "%s" filled in.
std::string Fill(const char* sid, const std::string& field) {
  char text[512];
  std::snprintf(text, sizeof text, GetString(sid), field.c_str());
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// A card of the review.

void BridgeReviewTricksCardDisplay::OnClick() {
  if (GetOwner() < 0 || !bridgeState) return;
  const int t = bridgeState->GetTrickOfCard(GetCard(), true);
  BridgeReviewTricksDialog* review = Review();
  if (t < 1 || !review) return;
  review->SetReviewTrick(t);
  review->Update();
}

void BridgeReviewTricksCardDisplay::OnDrop() {
  RestoreDragStart();
  OnClick();
}

// ---------------------------------------------------------------------------
// One seat of the review.

kivPoint BridgeReviewTricksPlayer::GetTrickPoint(int seat, bool lastTrickOnly) {
  return (lastTrickOnly ? LAST_TRICK_POINTS : FULL_TRICK_POINTS)[CheckedSeat(seat)];
}

BridgeReviewTricksPlayer::~BridgeReviewTricksPlayer() {
  for (auto*& card : m_apCards) {
    delete card;
    card = nullptr;
  }
  delete m_poTrickCard;
  m_poTrickCard = nullptr;
}

void BridgeReviewTricksPlayer::Init(int seat, BridgeReviewTricksDialog* dialog) {
  m_nSeat = seat;
  auto make = [dialog, seat](int owner) {
    auto* card = new BridgeReviewTricksCardDisplay(owner, dialog);
    card->SetDesign(seat);
    card->SetCard(EMPTY_CARD);
    card->Hide();
    return card;
  };
  for (int i = 0; i < BRIDGE_HAND_SIZE; ++i) {
    m_apCards[i] = make(seat);
    m_apMarks[i] = dialog->AddView(nullptr, -1, PLAYED_MARK_VIEW, 0, 0, 1, seat % 2, 255, false);
    m_apMarks[i]->Hide();
  }
  m_poTrickCard = make(-1);
  m_poTrickCard->SetPriority(1);
  m_poNamePlate = dialog->AddView(nullptr, -1, NAME_PLATE_VIEW, 0, 0, 100, 0, 255, false);
  m_poName = dialog->AddText(nullptr, -1, "", SMALL_FONT, NAME_PLATE_WIDTH, NAME_PLATE_HEIGHT, 0, 0, 101,
                             JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poNamePlate->Hide();
  m_poName->Hide();
}

BridgeReviewTricksCardDisplay* BridgeReviewTricksPlayer::FindHandCard(CardCode card) const {
  for (BridgeReviewTricksCardDisplay* display : m_apCards)
    if (display->IsShown() && display->GetCard() == card) return display;
  return nullptr;
}

void BridgeReviewTricksPlayer::Update(bool lastTrickOnly, int t) {
  if (!bridgeState) return;
  const BridgeHandState& h = bridgeState->GetHandState();
  const kivPoint name = (lastTrickOnly ? LAST_NAME_POINTS : FULL_NAME_POINTS)[m_nSeat];
  Place(m_poNamePlate, name);
  Shell* shell = GetShell();
  const char* player = shell ? shell->GetPlayerName(m_nSeat) : nullptr;
  m_poName->SetText(player ? player : "");
  Place(m_poName, name);

  const int leader = t >= 1 && t <= BRIDGE_NUM_TRICKS ? h.tricks[t - 1].leader : -1;
  if (t < 1 || !IsSeat(leader) || h.tricks[t - 1].cards[m_nSeat] == EMPTY_CARD) {
    m_poTrickCard->Hide();
  } else {
    m_poTrickCard->SetCard(h.tricks[t - 1].cards[m_nSeat]);
    m_poTrickCard->SetFaceDown(false);
    m_poTrickCard->SetPriority(1 + (m_nSeat - leader + 4) % 4);
    Place(m_poTrickCard, GetTrickPoint(m_nSeat, lastTrickOnly));
  }

  for (int i = 0; i < BRIDGE_HAND_SIZE; ++i) {
    m_apCards[i]->Hide();
    m_apMarks[i]->Hide();
  }
  if (lastTrickOnly) return;

  // The hand as dealt: the seat's card of every trick, or for a hand that
  // was never played the cards it holds.
  CardCode hand[BRIDGE_HAND_SIZE];
  int count = 0;
  if (t > 0) {
    for (const BridgeTrick& trick : h.tricks)
      if (IsSeat(trick.leader) && trick.cards[m_nSeat] != EMPTY_CARD && count < BRIDGE_HAND_SIZE)
        hand[count++] = trick.cards[m_nSeat];
  } else {
    for (CardCode card : h.seats[m_nSeat].hand)
      if (card != EMPTY_CARD) hand[count++] = card;
  }
  const int trump = bridgeState->GetTrumpSuit();
  SortCards(hand, count, t > 0 && bridgeState->IsAuctionOver() && trump >= 1 && trump <= 4 ? trump : 4);
  bool reversed = !bridgeState->IsSortAscending();
  if (m_nSeat == EAST) reversed = !reversed;
  const kivPoint base = HAND_POINTS[m_nSeat];
  for (int i = 0; i < count; ++i) {
    BridgeReviewTricksCardDisplay* card = m_apCards[i];
    const int along = STEP * i;
    const kivPoint at = SideWays(m_nSeat) ? kivPoint{base.x, base.y + along} : kivPoint{base.x + along, base.y};
    const int priority = m_nSeat == EAST ? 26 - 2 * i : 2 + 2 * i;
    card->SetCard(hand[reversed ? count - 1 - i : i]);
    card->SetFaceDown(false);
    card->SetPriority(priority);
    Place(card, at);
    const int played = t > 0 ? bridgeState->GetTrickOfCard(card->GetCard(), false) : -1;
    if (played >= 1 && played < t) {
      m_apMarks[i]->SetPriority(priority + 1);
      Place(m_apMarks[i], at);
    }
  }
}

// ---------------------------------------------------------------------------
// The review dialog.

BridgeReviewTricksDialog::~BridgeReviewTricksDialog() {
  for (auto*& player : m_apPlayers) {
    delete player;
    player = nullptr;
  }
}

void BridgeReviewTricksDialog::Init() {
  SetPicture(FULL_VIEW, 0);
  m_poTitle = AddText(nullptr, -1, GetString("SID_CARD_REVIEWTRICKS"), TITLE_FONT, 677, 25, 3, 3, 1,
                      JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  m_poDone = AddButton(nullptr, ID_DONE, DONE_VIEW, 387, 388, 1, GetString("SID_SHELL_DONE"), BUTTON_FONT,
                       BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
  m_poReplay = AddButton(nullptr, ID_REPLAY, REPLAY_VIEW, 0, 0, 1, GetString("SID_CARD_REPLAY"), BUTTON_FONT,
                         BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  m_poReviewAuction = AddButton(nullptr, ID_REVIEW_AUCTION, REVIEW_AUCTION_VIEW, 585, 284, 1,
                                GetString("SID_BRIDGE_REVIEWAUCTION"), BUTTON_FONT, BUTTON_PRESSED_FONT,
                                BUTTON_DISABLED_FONT, -1, 0);
  m_poInstructions = AddText(nullptr, -1, "", INSTRUCTIONS_FONT, INSTRUCTIONS_WIDTH, INSTRUCTIONS_HEIGHT, 0, 0, 1000,
                             JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  m_poInstructions->SetLeftTopMargin(10, 0);
  m_poInstructions->SetRightBottomMargin(10, 0);
  m_poInstructions->SetBackgroundColor(255, 238, 196);
  m_poInstructionsFrame =
      AddRect(nullptr, -1, INSTRUCTIONS_WIDTH, INSTRUCTIONS_HEIGHT, 0, 0, 1001, 0, 0, 0, -1, -1, -1);
  m_poPanel = AddView(nullptr, -1, PANEL_VIEW, 0, 0, 1, 0, 255, false);
  m_poPrevious = AddButton(nullptr, ID_PREVIOUS, PREVIOUS_VIEW, 0, 0, 2, nullptr, -1, -1, -1, -1, 0);
  m_poNext = AddButton(nullptr, ID_NEXT, NEXT_VIEW, 0, 0, 2, nullptr, -1, -1, -1, -1, 0);
  m_poTrickLabel = AddText(nullptr, -1, "", BUTTON_FONT, 122, 18, 0, 0, 2, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poTrickText = AddText(nullptr, -1, "", SMALL_FONT, 145, 142, 0, 0, 2, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  m_poLeaderMark = AddView(nullptr, -1, LEADER_MARK_VIEW, 0, 0, 100, 0, 255, false);
  m_poWinnerMark = AddView(nullptr, -1, WINNER_MARK_VIEW, 0, 0, 100, 0, 255, false);
  for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
    m_apPlayers[seat] = new BridgeReviewTricksPlayer;
    m_apPlayers[seat]->Init(seat, this);
  }
  const struct {
    int x, y, width, height;
  } rules[4] = {{3, 356, 554, 1}, {4, 357, 554, 1}, {577, 32, 1, 540}, {578, 33, 1, 540}};
  for (int i = 0; i < 4; ++i)
    m_apRules[i] = AddRect(nullptr, -1, rules[i].width, rules[i].height, rules[i].x, rules[i].y, 1, 35, 60, 71, -1, -1,
                           -1);
  m_poInstructions->Hide();
  m_poInstructionsFrame->Hide();
}

void BridgeReviewTricksDialog::Open(bool lastTrickOnly, bool keepTrick) {
  m_bLastTrickOnly = lastTrickOnly;
  if (lastTrickOnly) {
    SetPicture(LAST_TRICK_VIEW, 0);
    Center(0, 0);
    m_poTitle->SetWidth(547);
    m_poTitle->SetText(GetString("SID_CARD_REVIEWLASTTRICK"));
    const int number = bridgeState ? bridgeState->GetTrickNumber() : 1;
    m_nLastTrick = number >= 2 ? std::min(number - 1, BRIDGE_NUM_TRICKS) : 1;
  } else {
    SetPicture(FULL_VIEW, 0);
    Center(0, 0);
    m_poTitle->SetWidth(756);
    const bool passedOut = bridgeState && bridgeState->GetHandState().passedOut;
    m_poTitle->SetText(GetString(passedOut ? "SID_BRIDGE_REVIEWHAND" : "SID_CARD_REVIEWTRICKS"));
    if (!keepTrick) m_nReviewTrick = 1;
  }
  Show();
  Update();
}

void BridgeReviewTricksDialog::PlaceMark(kivView* mark, int seat, bool belowLeader) {
  const int at = CheckedSeat(seat);
  const kivPoint offset = (belowLeader ? MARK_BELOW_LEADER_OFFSETS : MARK_OFFSETS)[at];
  Place(mark, Plus(BridgeReviewTricksPlayer::GetTrickPoint(at, m_bLastTrickOnly), offset));
}

void BridgeReviewTricksDialog::Update() {
  if (!bridgeState) return;
  const BridgeHandState& h = bridgeState->GetHandState();
  m_poInstructions->Hide();
  m_poInstructionsFrame->Hide();
  if (h.passedOut) {
    m_nReviewTrick = 0;
    for (BridgeReviewTricksPlayer* player : m_apPlayers) player->Update(false, 0);
    Place(m_poReplay, {631, 226});
    m_poDone->MoveTo(631, 544);
    m_poReviewAuction->Show();
    for (kivFeature* feature : {static_cast<kivFeature*>(m_poPrevious), static_cast<kivFeature*>(m_poNext),
                                static_cast<kivFeature*>(m_poTrickLabel), static_cast<kivFeature*>(m_poTrickText),
                                static_cast<kivFeature*>(m_poPanel), static_cast<kivFeature*>(m_poLeaderMark),
                                static_cast<kivFeature*>(m_poWinnerMark), static_cast<kivFeature*>(m_apRules[0]),
                                static_cast<kivFeature*>(m_apRules[1])})
      feature->Hide();
    m_apRules[2]->Show();
    m_apRules[3]->Show();
    return;
  }
  const int t = GetShownTrick();
  m_poTrickLabel->SetText(Fill("SID_CARD_TRICK_FORMAT", std::to_string(t)).c_str());
  m_poTrickLabel->Show();
  m_poTrickText->Show();
  m_poPanel->Show();
  for (kivRect* rule : m_apRules) rule->Hide();
  m_poLeaderMark->Show();
  m_poWinnerMark->Show();

  kivPoint panel;
  if (m_bLastTrickOnly) {
    m_poPrevious->Hide();
    m_poNext->Hide();
    m_poReplay->Hide();
    m_poReviewAuction->Hide();
    m_poDone->MoveTo(237, 360);
    panel = {378, 43};
    m_apRules[0]->Show();
    m_apRules[1]->Show();
  } else {
    m_poPrevious->Show();
    m_poNext->Show();
    m_poPrevious->SetEnabled(t > 1);
    m_poNext->SetEnabled(t < BRIDGE_NUM_TRICKS);
    m_poDone->MoveTo(631, 544);
    panel = {591, 93};
    Place(m_poReplay, Plus(panel, {40, 133}));
    m_poReviewAuction->Show();
    m_apRules[2]->Show();
    m_apRules[3]->Show();
  }
  m_poPanel->MoveTo(panel.x, panel.y);
  m_poPrevious->MoveTo(panel.x + 6, panel.y + 6);
  m_poNext->MoveTo(panel.x + 146, panel.y + 6);
  m_poTrickLabel->MoveTo(panel.x + 22, panel.y + 3);
  m_poTrickText->MoveTo(panel.x + 10, panel.y + 25);

  for (BridgeReviewTricksPlayer* player : m_apPlayers) player->Update(m_bLastTrickOnly, t);

  const int leader = t >= 1 && t <= BRIDGE_NUM_TRICKS ? h.tricks[t - 1].leader : -1;
  char text[256] = "";
  const int winner = t >= 1 && t <= BRIDGE_NUM_TRICKS ? bridgeState->DescribeTrick(t, text, sizeof text) : -1;
  PlaceMark(m_poLeaderMark, leader, false);
  PlaceMark(m_poWinnerMark, winner, winner == leader);
  m_poTrickText->SetText(text);
}

void BridgeReviewTricksDialog::ButtonClicked(int id) {
  switch (id) {
    case ID_DONE:
      Hide();
      break;
    case ID_PREVIOUS:
      if (m_nReviewTrick >= 2) {
        --m_nReviewTrick;
        Update();
      }
      break;
    case ID_NEXT:
      if (m_nReviewTrick <= 12) {
        ++m_nReviewTrick;
        Update();
      }
      break;
    case ID_REPLAY: {
      if (!bridgeState || !bridgeRoom) return;
      Hide();
      if (bridgeDisplay) bridgeDisplay->HideRubberScore();
      bridgeRoom->SetShowingStandings(true);
      const bool rebid = m_nReviewTrick == 1 &&
                         ShowMessageBox(GetString("SID_CARD_ASKREPLAYREBID"), GetString("SID_CARD_REPLAYHAND"),
                                        host::MBS_YESNO) == host::IDR_YES;
      bridgeState->StartReplay(m_nReviewTrick, rebid);
      bridgeRoom->ContinueScript(0);
      break;
    }
    case ID_REVIEW_AUCTION:
      if (bridgeDisplay) bridgeDisplay->ShowAuction(true);
      break;
    default:
      break;
  }
}

void BridgeReviewTricksDialog::HandleEvent(kivEvent& event) {
  kivDialogBox::HandleEvent(event);
  if (event.m_nType != EVT_MOUSE_MOVE) return;
  if (m_poReplay->IsShown() && m_poReplay->ContainsEvent(event)) {
    const std::string number = std::to_string(m_nReviewTrick);
    const std::string trick =
        Fill(m_nReviewTrick == 1 ? "SID_CARD_REPLAYTRICKBIDDING_FORMAT" : "SID_CARD_REPLAYTRICK_FORMAT", number);
    m_poInstructions->SetText(
        Fill(m_nReviewTrick == 0 ? "SID_BRIDGE_REBIDINSTRUCTIONS" : "SID_CARD_REPLAYINSTRUCTIONS", trick).c_str());
    const int x = m_poReplay->GetX() + m_poReplay->GetWidth() - INSTRUCTIONS_WIDTH;
    const int y = m_poReplay->GetY() + m_poReplay->GetHeight();
    Place(m_poInstructions, {x, y});
    Place(m_poInstructionsFrame, {x, y});
  } else if (m_poInstructions->IsShown()) {
    m_poInstructions->Hide();
    m_poInstructionsFrame->Hide();
  }
}
