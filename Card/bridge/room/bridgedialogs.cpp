/*
 * Builds, fills and answers two panels of the bridge table: the bidding box and the score sheet.
 * For both, Init creates the texts, buttons and views and stores their pointers, so it must run
 * before Update, which writes through them. Update draws from the current hand in bridgeState;
 * neither panel keeps a score or a call of its own. A click reaches ButtonClicked with the
 * button's id: a call that passes the rules, and the lesson if one is running, goes on to
 * bridgeGame, while the sheet's answer goes to bridgeRoom or to the trick review.
 */
#include "Card/bridge/room/bridgedialogs.h"

#include <cstdio>

#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "Card/bridge/room/bridgereview.h"
#include "Card/bridge/room/bridgegame.h"
#include "Card/bridge/room/bridgeroom.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/allcomputermode.h"
#include "shell/shell.h"
#include "shell/tutorial.h"
#include "shell/util.h"

namespace {

constexpr int TITLE_FONT = 73;
constexpr int BUTTON_FONT = 72, BUTTON_PRESSED_FONT = 75, BUTTON_DISABLED_FONT = 74;
constexpr int SMALL_FONT = 31;
constexpr int RIGHT_CENTRED = JUSTIFY_RIGHT | JUSTIFY_VCENTER;  // 18
constexpr int CENTRED = JUSTIFY_CENTER | JUSTIFY_VCENTER;       // 48

constexpr int CALL_PANEL_VIEW = 3100261;
constexpr int BID_BUTTON_VIEW = 3111000;
constexpr int SUIT_SYMBOL_VIEW = 3100005;  // clubs; + 1 diamonds, hearts, spades
constexpr int OK_VIEW = 3300229;
constexpr int CANCEL_VIEW = 3300222;
constexpr int SCORE_PANEL_VIEW = 3100242;
constexpr int SCORE_OK_VIEW = 3300230;
constexpr int REVIEW_VIEW = 3300239;
constexpr int WINNER_RING_VIEW = 2300604;
constexpr int REPLAY_MARK_VIEW = 3100112;

std::string Number(int value) {
  // Sixteen characters are enough for a 32-bit int: -2147483648 needs 12 with its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

// Each side's score in the current game: its carried part-score in
// four-deal bridge, else its trick points in the game being played.
void CurrentScores(int (&scores)[BRIDGE_NUM_SIDES]) {
  const BridgeHandState& h = bridgeState->GetHandState();
  int row = BRIDGE_ROW_PART_SCORE;
  if (!bridgeState->IsFourDealInForce()) {
    // The game in play is one past the games already won. At one game each the sum is 2, so
    // currentGame is 3 and the row becomes BRIDGE_ROW_GAME1 + 2.
    int currentGame = h.score[BRIDGE_ROW_GAMES_WON][0] + h.score[BRIDGE_ROW_GAMES_WON][1] + 1;
    // Three finished games would give 4, a row past the third game. Such a value is reported and
    // then clamped, so the row read below is still one of the three game rows.
    if (currentGame < 1 || currentGame > 3) {
      Assert("currentGame >= 1 && currentGame <= 3", "bridgedisplay", __LINE__);
      currentGame = currentGame < 1 ? 1 : 3;
    }
    row = BRIDGE_ROW_GAME1 + currentGame - 1;
  }
  for (int side = 0; side < BRIDGE_NUM_SIDES; ++side) scores[side] = h.score[row][side];
}

bool IsLesson() { return bridgeRoom && bridgeRoom->IsTutorialActive(); }

// The lesson's table as the step shows it, with its pointers back in place.
void RefreshLessonTable() {
  if (bridgeDisplay) bridgeDisplay->Refresh();
  if (Tutorial* lesson = bridgeRoom ? bridgeRoom->GetTutorial() : nullptr) lesson->ShowPointers();
}

}  // namespace

// ---------------------------------------------------------------------------
// The bidding box.

void BridgeCallDialog::Init() {
  SetPicture(CALL_PANEL_VIEW, 0);
  MoveTo(BRIDGE_CALL_DIALOG_X, BRIDGE_CALL_DIALOG_Y);
  AddText(nullptr, -1, GetString("SID_BRIDGE_SELECTCALL"), TITLE_FONT, 189, 25, 3, 3, 1, RIGHT_CENTRED, -1);
  // Symbols are stored suit by suit, seven levels each, on the same 39 by 21 pixel grid as the bid
  // buttons but 14 pixels further right, over the gap in the label.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 7; ++r)
      m_apSymbols[c * 7 + r] = AddView(nullptr, -1, SUIT_SYMBOL_VIEW + c, 20 + 39 * c, 32 + 21 * r, 10, 0, 255, false);
  // Each button's id is its call number and its slot is that number less one; Update,
  // ButtonClicked and GetCallButton all rely on this.
  m_apButtons[BRIDGE_CALL_PASS - 1] =
      AddButton(nullptr, BRIDGE_CALL_PASS, OK_VIEW, 105, 232, 3, GetString("SID_BRIDGE_PASS"), BUTTON_FONT,
                BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
  m_apButtons[BRIDGE_CALL_DOUBLE - 1] =
      AddButton(nullptr, BRIDGE_CALL_DOUBLE, CANCEL_VIEW, 14, 232, 3, GetString("SID_BRIDGE_DOUBLE"), BUTTON_FONT,
                BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  // Takes the same place as the double button, so Update has to hide at least one of the two.
  m_apButtons[BRIDGE_CALL_REDOUBLE - 1] =
      AddButton(nullptr, BRIDGE_CALL_REDOUBLE, CANCEL_VIEW, 14, 232, 3, GetString("SID_BRIDGE_REDOUBLE"), SMALL_FONT,
                SMALL_FONT, SMALL_FONT, -1, 0);
  static const char* const kNotrump[7] = {"SID_BRIDGE_1NT", "SID_BRIDGE_2NT", "SID_BRIDGE_3NT", "SID_BRIDGE_4NT",
                                          "SID_BRIDGE_5NT", "SID_BRIDGE_6NT", "SID_BRIDGE_7NT"};
  for (int call = BRIDGE_CALL_1C; call <= BRIDGE_CALL_7NT; ++call) {
    const int level = BridgeCallLevel(call);
    const int denomination = BridgeCallDenomination(call);
    // A suit bid's label leaves room for the suit symbol drawn over it.
    char label[16];
    // The trailing spaces are part of the label: they push the digit aside for the symbol.
    std::snprintf(label, sizeof label, "%d    ", level);
    const char* text = denomination == BRIDGE_DENOMINATION_NOTRUMP ? GetString(kNotrump[level - 1]) : label;
    // The grid has five denominations to a row and counts from call 4, the first bid. Call 9 gives
    // column 5 % 5 = 0 and row 5 / 5 = 1, so its button stands at x 6, y 53, with the club symbol
    // of level 2 at x 20, y 53.
    m_apButtons[call - 1] = AddButton(nullptr, call, BID_BUTTON_VIEW, 6 + 39 * ((call - 4) % 5),
                                      32 + 21 * ((call - 4) / 5), 3, text, SMALL_FONT, SMALL_FONT, SMALL_FONT, -1, 0);
  }
  // The labels start three pixels inside the panel's frame (7 pixels).
  const int labelX[3] = {10, 10, 101}, valueX[3] = {51, 51, 146}, lineY[3] = {182, 202, 192};
  for (int i = 0; i < 3; ++i) {
    m_apLabels[i] = AddText(nullptr, -1, "", SMALL_FONT, 100, 15, labelX[i], lineY[i], 3, JUSTIFY_LEFT, -1);
    // The vulnerability's value ends at the box's right edge.
    m_apValues[i] = AddText(nullptr, -1, "", SMALL_FONT, i == 2 ? 55 : 80, 15, valueX[i], lineY[i], 3, JUSTIFY_LEFT, -1);
  }
  // The divider lies between the value lines, which end at y 217, and the pass and double buttons
  // at y 232. Its two lines are one pixel apart both ways.
  AddLine(nullptr, -1, 2, 225, 2 + 197, 225, 1, 35, 60, 71, 255, 0);
  AddLine(nullptr, -1, 3, 226, 3 + 197, 226, 1, 35, 60, 71, 255, 0);
}

void BridgeCallDialog::Update() {
  Show();
  if (!bridgeState) return;
  const int caller = bridgeState->GetCurrentPlayer();
  // A negative seat means nobody is to call. The box was already shown above, so it is hidden
  // again before leaving.
  if (caller < 0) {
    Assert("false", "bridgedisplay", __LINE__);
    Hide();
    return;
  }
  for (kivView* symbol : m_apSymbols)
    if (symbol) symbol->Show();
  // Every button is enabled or disabled afresh for this caller, so nothing carries over from the
  // previous call. The loop also shows them all, which is why double and redouble can only be
  // hidden after it.
  for (int call = 1; call <= NUM_CALLS; ++call) {
    kivButton* button = m_apButtons[call - 1];
    if (!button) continue;
    button->SetEnabled(bridgeState->ValidCall(caller, call));
    button->Show();
  }
  // Double and redouble share a spot: at most one shows.
  if (!bridgeState->ValidCall(caller, BRIDGE_CALL_DOUBLE)) m_apButtons[BRIDGE_CALL_DOUBLE - 1]->Hide();
  if (!bridgeState->ValidCall(caller, BRIDGE_CALL_REDOUBLE)) m_apButtons[BRIDGE_CALL_REDOUBLE - 1]->Hide();

  int scores[BRIDGE_NUM_SIDES];
  CurrentScores(scores);
  const BridgeHandState& h = bridgeState->GetHandState();
  // Here "we" is the side of whoever is calling, not a fixed pair of seats. With only side 1
  // vulnerable, a caller on side 1 reads the "we" text and a caller on side 0 the "they" text.
  const int we = BridgeState::GetSide(caller), they = 1 - we;
  const char* vulnerability = h.vulnerable[we] && h.vulnerable[they] ? "SID_BRIDGE_BOTH"
                              : h.vulnerable[we]                     ? "SID_BRIDGE_WE"
                              : h.vulnerable[they]                   ? "SID_BRIDGE_THEY"
                                                                     : "SID_BRIDGE_NONE";
  m_apLabels[0]->SetText(GetString("SID_BRIDGE_WE_COLON"));
  m_apValues[0]->SetText(Number(scores[we]).c_str());
  m_apLabels[1]->SetText(GetString("SID_BRIDGE_THEY_COLON"));
  m_apValues[1]->SetText(Number(scores[they]).c_str());
  m_apLabels[2]->SetText(GetString("SID_BRIDGE_VUL_COLON"));
  m_apValues[2]->SetText(GetString(vulnerability));
  for (int i = 0; i < 3; ++i) {
    m_apLabels[i]->Show();
    m_apValues[i]->Show();
  }
}

// Checks the call again instead of relying on the button's enabled state, then hands it to the
// game. Ids outside 1 to NUM_CALLS are ignored, as is a click when nobody is to call.
void BridgeCallDialog::ButtonClicked(int id) {
  if (!bridgeState || !bridgeGame || id < 1 || id > NUM_CALLS) return;
  const int caller = bridgeState->GetCurrentPlayer();
  if (caller < 0 || !bridgeState->ValidCall(caller, id)) return;
  if (IsLesson()) {
    // The lesson takes only the call it asks for, and none before it asks.
    if (!bridgeDisplay || bridgeDisplay->GetTutorialStep() == 0) {
      RefreshLessonTable();
      return;
    }
    // A refusal leaves the box up, so another call can be tried. The table is redrawn first and
    // the message comes after it.
    if (!bridgeDisplay->IsTutorialMoveAllowed(caller, id)) {
      RefreshLessonTable();
      bridgeDisplay->ShowPlayError(2);
      return;
    }
    // Called for its effect, with the result dropped: it moves the lesson on past the step that
    // waited for this call. It must come after the check above, which compares against that
    // waiting step.
    bridgeRoom->GetTutorialStep();
  }
  Hide();
  // The caller was read before this point because the turn can pass on once the call is made; Chat
  // below still needs the seat that called. The auction tables are filled after the call so that
  // they include it.
  bridgeGame->MakeCall(caller, id, false);
  if (bridgeDisplay) bridgeDisplay->UpdateAuctions();
  bridgeGame->Chat(caller, 1);
  bridgeState->GetHandState().callAnnounced = 1;
}

void BridgeCallDialog::HandleEvent(kivEvent& event) {
  // Noted before the base class gets the event, which it receives by non-const reference. The
  // redraw waits until the base class has dealt with the press, including any button it sets off.
  const bool press = event.m_nType == EVT_MOUSE_DOWN || event.m_nType == EVT_MOUSE_UP;
  kivDialogBox::HandleEvent(event);
  if (press && IsLesson()) RefreshLessonTable();
}

// ---------------------------------------------------------------------------
// The score sheet.

void BridgeRubberScoreDialog::Init() {
  SetPicture(SCORE_PANEL_VIEW, 0);
  Center(0, -40);
  // The title ends three pixels short of the panel's frame.
  m_poTitle = AddText(nullptr, -1, GetString("SID_BRIDGE_RUBBERSCORE"), TITLE_FONT, 323, 25, 3, 3, 3, RIGHT_CENTRED, -1);
  // Id 0 is OK and id 1 is the review button; ButtonClicked tells them apart by these numbers.
  m_poOk = AddButton(nullptr, 0, SCORE_OK_VIEW, 198, 230, 3, GetString("SID_GENERIC_OK"), BUTTON_FONT,
                     BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, '\r');
  m_poReview = AddButton(nullptr, 1, REVIEW_VIEW, 10, 230, 3, GetString("SID_CARD_REVIEWTRICKS"), BUTTON_FONT,
                         BUTTON_PRESSED_FONT, BUTTON_DISABLED_FONT, -1, 0);
  m_poWeHeading = AddText(nullptr, -1, GetString("SID_BRIDGE_WE"), SMALL_FONT, 90, 16, 150, 28, 3, CENTRED, -1);
  m_poTheyHeading = AddText(nullptr, -1, GetString("SID_BRIDGE_THEY"), SMALL_FONT, 90, 16, 240, 28, 3, CENTRED, -1);
  // Eleven lines, 16 pixels apart: 0 to 5 for the bonuses, 6 to 9 for games or deals, 10 for the
  // running total. The last starts at y 204 and ends at 220.
  for (int i = 0; i < NUM_LINES; ++i) {
    const int y = 44 + 16 * i;
    m_apLabels[i] = AddText(nullptr, -1, "", SMALL_FONT, 141, 16, 3, y, 3, RIGHT_CENTRED, -1);
    m_apWe[i] = AddText(nullptr, -1, "0", SMALL_FONT, 87, 16, 150, y, 3, CENTRED, -1);
    m_apThey[i] = AddText(nullptr, -1, "0", SMALL_FONT, 87, 16, 240, y, 3, CENTRED, -1);
  }
  m_poRing = AddView(nullptr, -1, WINNER_RING_VIEW, 0, 0, 30, 0, 255, false);
  // Twelve rules enclose the eleven lines, from y 44 to 220. The lengths span the grid and one
  // pixel more, so the corners meet: 2 * 90 + 1 = 181 across and 11 * 16 + 1 = 177 down.
  for (int k = 0; k <= 11; ++k) AddEtchedHLine(150, 44 + 16 * k, 181);
  for (int k = 0; k <= 2; ++k) AddEtchedVLine(150 + 90 * k, 44, 177);
  AddEtchedHLine(5, 226, 325);
  m_poReplayMark = AddView(nullptr, -1, REPLAY_MARK_VIEW, 31, 28, 5, 0, 255, false);
}

void BridgeRubberScoreDialog::SetLine(int i, const char* labelSid, int we, int they) {
  m_apLabels[i]->SetText(labelSid ? GetString(labelSid) : "");
  m_apWe[i]->SetText(Number(we).c_str());
  m_apThey[i]->SetText(Number(they).c_str());
}

// Leaves the numbers blank, where SetLine would print 0, so a game or deal not yet reached differs
// from one in which nobody scored.
void BridgeRubberScoreDialog::SetLineEmpty(int i, const char* labelSid) {
  m_apLabels[i]->SetText(labelSid ? GetString(labelSid) : "");
  m_apWe[i]->SetText("");
  m_apThey[i]->SetText("");
}

// Refills the whole sheet on each call, in one of three forms: a fresh sheet, a hand under way or
// finished, or the result of a replay. Later title changes override earlier ones, so their order
// matters.
void BridgeRubberScoreDialog::Update() {
  Show();
  if (!bridgeState || !bridgeRoom) return;
  const BridgeHandState& h = bridgeState->GetHandState();
  const bool replay = bridgeRoom->IsShowingStandings();
  const bool over = bridgeState->IsHandOver();
  m_poTitle->SetText(GetString(h.passedOut ? "SID_BRIDGE_RUBBERSCORE_NOBIDS" : "SID_BRIDGE_RUBBERSCORE"));
  m_poOk->Show();
  m_poWeHeading->Show();
  m_poTheyHeading->Show();
  for (int i = 0; i < NUM_LINES; ++i) {
    m_apLabels[i]->Show();
    m_apWe[i]->Show();
    m_apThey[i]->Show();
  }
  m_poRing->Hide();
  // Tricks can be reviewed from here only after a finished hand outside a replay. Without the
  // review button OK moves to x 110; with it, OK moves right to x 218 to leave room.
  if (replay || !over) {
    m_poReview->Hide();
    m_poOk->MoveTo(110, 230);
    m_poOk->SetLabelText(GetString(replay && over ? "SID_CARD_ENDREPLAY" : "SID_GENERIC_OK"));
  } else {
    m_poReview->SetLabelText(GetString(h.passedOut ? "SID_BRIDGE_REVIEWHAND" : "SID_CARD_REVIEWTRICKS"));
    m_poReview->Show();
    m_poOk->SetLabelText(GetString("SID_GENERIC_OK"));
    m_poOk->MoveTo(218, 230);
  }
  if (replay)
    m_poReplayMark->Show();
  else
    m_poReplayMark->Hide();

  static const char* const kAbove[6] = {"SID_BRIDGE_RUBBERBONUS_COLON", "SID_BRIDGE_SLAMBONUS_COLON",
                                        "SID_BRIDGE_MADEDOUBLE_COLON",  "SID_BRIDGE_HONORS_COLON",
                                        "SID_BRIDGE_OVERUNDER_COLON",   "SID_BRIDGE_PREVOVER_COLON"};
  // Matches kAbove entry by entry: line i of the sheet takes label i and score row i, so the two
  // arrays must be changed together.
  static const int kAboveRows[6] = {BRIDGE_ROW_BONUS, BRIDGE_ROW_SLAM,         BRIDGE_ROW_INSULT,
                                    BRIDGE_ROW_HONOURS, BRIDGE_ROW_OVERTRICKS, BRIDGE_ROW_ABOVE_LINE};
  const bool fourDeal = bridgeState->IsFourDealInForce();
  if (h.dealNumber <= 1 && !over) {
    // The start of a rubber: an empty sheet.
    for (int i = 0; i < 6; ++i) SetLine(i, kAbove[i], 0, 0);
    if (fourDeal)
      SetLineEmpty(6, "SID_BRIDGE_DEAL1_COLON");
    else
      SetLine(6, "SID_BRIDGE_GAME1", 0, 0);
    for (int i = 7; i <= 9; ++i) SetLineEmpty(i, nullptr);
    SetLine(10, "SID_BRIDGE_RUNNINGTOTAL_COLON", 0, 0);
    return;
  }
  for (int i = 0; i < 6; ++i) SetLine(i, kAbove[i], h.score[kAboveRows[i]][0], h.score[kAboveRows[i]][1]);
  if (h.score[BRIDGE_ROW_UNDERTRICKS][0] + h.score[BRIDGE_ROW_UNDERTRICKS][1] < 1)
    SetLine(4, "SID_BRIDGE_OVERTRICKS_COLON", h.score[BRIDGE_ROW_OVERTRICKS][0], h.score[BRIDGE_ROW_OVERTRICKS][1]);
  else
    SetLine(4, "SID_BRIDGE_UNDERTRICKS_COLON", h.score[BRIDGE_ROW_UNDERTRICKS][0],
            h.score[BRIDGE_ROW_UNDERTRICKS][1]);
  if (fourDeal) {
    static const char* const kDeals[4] = {"SID_BRIDGE_DEAL1_COLON", "SID_BRIDGE_DEAL2_COLON",
                                          "SID_BRIDGE_DEAL3_COLON", "SID_BRIDGE_DEAL4_COLON"};
    // The deal under way has no score yet, so it counts only once it is over.
    const int scored = h.dealNumber - (over ? 0 : 1);
    SetLineEmpty(6, kDeals[0]);
    for (int i = 7; i <= 9; ++i) SetLineEmpty(i, nullptr);
    for (int k = 1; k <= 4; ++k) {
      if (scored < k) break;
      SetLine(5 + k, kDeals[k - 1], h.score[BRIDGE_ROW_DEAL1 + k - 1][0], h.score[BRIDGE_ROW_DEAL1 + k - 1][1]);
      if (k < 4) SetLineEmpty(6 + k, kDeals[k]);
    }
  } else {
    const int games = h.score[BRIDGE_ROW_GAMES_WON][0] + h.score[BRIDGE_ROW_GAMES_WON][1];
    SetLine(6, "SID_BRIDGE_GAME1", h.score[BRIDGE_ROW_GAME1][0], h.score[BRIDGE_ROW_GAME1][1]);
    if (games >= 1)
      SetLine(7, "SID_BRIDGE_GAME2", h.score[BRIDGE_ROW_GAME1 + 1][0], h.score[BRIDGE_ROW_GAME1 + 1][1]);
    else
      SetLineEmpty(7, nullptr);
    // Two games won can mean 1-1, where a third game follows, or 2-0, where the rubber is over.
    // Only the first shows a third line, unless three games have been won.
    if (games > 2 || (games == 2 && !bridgeState->IsRubberOver()))
      SetLine(8, "SID_BRIDGE_GAME3", h.score[BRIDGE_ROW_GAME1 + 2][0], h.score[BRIDGE_ROW_GAME1 + 2][1]);
    else
      SetLineEmpty(8, nullptr);
    SetLineEmpty(9, nullptr);
  }
  // One seat stands for each side: South for North-South, West for East-West.
  const int we = bridgeState->GetTotalScore(SOUTH), they = bridgeState->GetTotalScore(WEST);
  SetLine(10, "SID_BRIDGE_RUNNINGTOTAL_COLON", we, they);
  if (bridgeState->IsRubberOver()) {
    // On a tie no total is ringed; the ring was hidden above and stays so.
    if (we != they) {
      kivText* total = we > they ? m_apWe[10] : m_apThey[10];
      m_poRing->MoveTo(total->GetX() - 4, total->GetY() - 6);
      m_poRing->Show();
    }
    m_poTitle->SetText(GetString(we > they ? "SID_BRIDGE_WEWIN" : they > we ? "SID_BRIDGE_THEYWIN" : "SID_BRIDGE_TIE"));
  }
  // Comes after the winner's title so that a replay's heading replaces it, even when the rubber is
  // over.
  if (replay) m_poTitle->SetText(GetString("SID_CARD_REPLAYHANDRESULTS"));
  // Nobody at the table to press OK: the sheet answers itself.
  if (IsAllComputerMode()) ButtonClicked(0);
}

void BridgeRubberScoreDialog::ButtonClicked(int id) {
  if (!bridgeState || !bridgeRoom) return;
  // The review opens with the sheet left as it is; only the other answers hide it.
  if (id == 1) {
    if (bridgeDisplay && bridgeDisplay->GetReviewTricks())
      bridgeDisplay->GetReviewTricks()->Open(false, bridgeState->GetHandState().passedOut != 0);
    return;
  }
  Hide();
  const bool over = bridgeState->IsHandOver();
  // OK after a replayed hand does not go on to a new deal. It brings back the finished hand and
  // shows the sheet for that hand, then opens the review.
  if (bridgeRoom->IsShowingStandings() && over) {
    // The flag must be cleared before Update below, which reads it to choose the layout. With only
    // computer players Update also comes straight back into this method, and a flag still set
    // would lead it here again.
    bridgeRoom->SetShowingStandings(false);
    bridgeState->RestoreFinishedHand();
    if (bridgeDisplay) {
      bridgeDisplay->Refresh();
      Update();
      if (bridgeDisplay->GetReviewTricks()) bridgeDisplay->GetReviewTricks()->Open(false, true);
    }
    return;
  }
  // While the hand is still being played, OK merely closes the sheet.
  if (over) bridgeRoom->CueTurn(0);
}
