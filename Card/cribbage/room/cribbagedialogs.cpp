/*
 * Fills the table's small dialogs from the game state and sends the person's answers back to the
 * table display. The count, claim and quick-count dialogs report to cribbageDisplay on OK, have it
 * forget them through DialogClosed and then dispose of themselves; that order matters, since the
 * display deletes whatever dialog it still points at. The standings dialog differs: it is set up
 * once, then filled, shown and hidden again, and its OK cues the room's turn directly.
 */
#include "Card/cribbage/room/cribbagedialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Card/cribbage/cribbagegame.h"
#include "Card/cribbage/room/cribbagedisplay.h"
#include "Card/cribbage/room/cribbageroom.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/services.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// The lines of a count start three pixels inside the panel's frame (its
// wood and gold line, 7 pixels).
constexpr int LINE_X = 10, LINE_WIDTH = 150;
constexpr int DIALOG_VIEW = 3100243;
constexpr int HAND_SCORE_VIEW = 3100264;  // and the two larger sizes after it
constexpr int OK_VIEW = 3300229;
constexpr int MARKER_VIEW = 2300604;
constexpr int TEXT_FONT = 31;
constexpr int TITLE_FONT = 73;
constexpr int LABEL_FONT = 72;
constexpr int PRESSED_FONT = 75;
constexpr int DISABLED_FONT = 74;
constexpr uint32_t TEXT_GREY = 0x7F7F7F;
constexpr int ETCH_RED = 35;
constexpr int ETCH_GREEN = 60;
constexpr int ETCH_BLUE = 71;

// Null while no table display exists, so the callers test it before they read the game.
CribbageState* TheState() { return cribbageDisplay ? cribbageDisplay->Room().GetState() : nullptr; }

// A seat other than 0 counts as seat 1. A missing shell or name gives an empty string, so the
// result can go straight into a format.
const char* PlayerName(int seat) {
  Shell* shell = GetShell();
  const char* name = shell ? shell->GetPlayerName(seat == 0 ? 0 : 1) : nullptr;
  return name ? name : "";
}

// The format may hold one %s and no other field. The result is cut at 255 characters.
std::string Format(const char* format, const char* text) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, text);
  return buffer;
}

std::string FormatNumber(const char* format, int number) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, number);
  return buffer;
}

kivText* AddGreyText(kivPlane* plane, int id, const char* text, int font, int width, int height, int x, int y,
                     int priority, int justification) {
  kivText* added = plane->AddText(nullptr, id, text, font, width, height, x, y, priority, justification, -1);
  if (added) added->SetFont(font, -1, TEXT_GREY);
  return added;
}

void AddEtchedRects(kivPlane* plane, int width, int y) {
  plane->AddRect(nullptr, -1, width, 1, 3, y, 1, ETCH_RED, ETCH_GREEN, ETCH_BLUE, ETCH_RED, ETCH_GREEN, ETCH_BLUE);
  plane->AddRect(nullptr, -1, width, 1, 4, y + 1, 1, ETCH_RED, ETCH_GREEN, ETCH_BLUE, ETCH_RED, ETCH_GREEN,
                 ETCH_BLUE);
}

kivButton* AddOkButton(kivPlane* plane, kivButton* button, const char* label, int x, int y, int priority) {
  return plane->AddButton(button, -1, OK_VIEW, x, y, priority, label, LABEL_FONT, PRESSED_FONT, DISABLED_FONT, -1,
                          '\r');
}

}  // namespace

// ---------------------------------------------------------------------------
// The lines of a count.

std::vector<CribbageScoreLine> CribbageHandScoreLines(const CribbageHandScore& h) {
  std::vector<CribbageScoreLine> lines;
  // The total runs on from line to line, so the last line shows the whole count. Fifteens 8, pairs
  // 4 and runs 12, as for 7 7 8 8 9, give ten lines: 2, 4, 6, 8, 10, 12, 15, 18, 21, 24.
  int total = 0;
  auto add = [&](const char* sid, int points, int times = 1) {
    for (int i = 0; i < times; ++i) {
      total += points;
      lines.push_back({sid, total});
    }
  };
  // fifteens holds points, two for each fifteen, so half of it is the number of lines.
  add("SID_CRIBBAGE_FIFTEENFOR_FORMAT", 2, h.fifteens / 2);
  // One pair with two runs of three is 2 + 6 = 8, and with two runs of four 2 + 8 = 10. The
  // switches below are skipped then, or the same points would be added twice.
  if (h.pairs == 2 && h.runs == 6) {
    add("SID_CRIBBAGE_DOUBLERUNFOR_FORMAT", 8);
  } else if (h.pairs == 2 && h.runs == 8) {
    add("SID_CRIBBAGE_DOUBLERUN4FOR_FORMAT", 10);
  } else {
    // pairs holds points too, and the sum tells the cards: 4 is two pairs, 6 three of a kind, 8
    // three of a kind beside a pair, 12 four of a kind.
    switch (h.pairs) {
      case 2: add("SID_CRIBBAGE_PAIRFOR_FORMAT", 2); break;
      case 4: add("SID_CRIBBAGE_PAIRFOR_FORMAT", 2, 2); break;
      case 6: add("SID_CRIBBAGE_THREEFOR_FORMAT", 6); break;
      case 8:
        add("SID_CRIBBAGE_THREEFOR_FORMAT", 6);
        add("SID_CRIBBAGE_PAIRFOR_FORMAT", 2);
        break;
      case 12: add("SID_CRIBBAGE_FOURFOR_FORMAT", 12); break;
      default: break;
    }
    // Again a sum: 9 is three runs of three, 12 is four of them. A value that matches no case adds
    // no line.
    switch (h.runs) {
      case 3: add("SID_CRIBBAGE_RUN3FOR_FORMAT", 3); break;
      case 4: add("SID_CRIBBAGE_RUN4FOR_FORMAT", 4); break;
      case 5: add("SID_CRIBBAGE_RUN5FOR_FORMAT", 5); break;
      case 6: add("SID_CRIBBAGE_RUN3FOR_FORMAT", 3, 2); break;
      case 8: add("SID_CRIBBAGE_RUN4FOR_FORMAT", 4, 2); break;
      case 9: add("SID_CRIBBAGE_RUN3FOR_FORMAT", 3, 3); break;
      case 12: add("SID_CRIBBAGE_RUN3FOR_FORMAT", 3, 4); break;
      default: break;
    }
  }
  if (h.flush == 4 || h.flush == 5) add("SID_CRIBBAGE_FLUSHFOR_FORMAT", h.flush);
  if (h.nobs) add("SID_CRIBBAGE_NOBSFOR_FORMAT", 1);
  return lines;
}

// Build adds the result to HAND_SCORE_VIEW and uses it as an index into three places, so it has to
// stay within 0 to 2.
int CribbageHandScoreSize(int lines) { return lines <= 4 ? 0 : lines <= 7 ? 1 : 2; }

// ---------------------------------------------------------------------------
// The standings.

void CribbageStandingsDialog::Init() {
  kivDialogBox::Init();
  SetDragBarHeight(30);
  SetPicture(DIALOG_VIEW, 0);
  Center(0, 0);
  m_apTexts[0] = AddText(nullptr, 105, "", TITLE_FONT, 244, 25, 3, 3, 1, JUSTIFY_RIGHT, -1);
  m_poOk = AddButton(nullptr, 100, OK_VIEW, 87, 132, 31, GetString("SID_GENERIC_OK"), TEXT_FONT, -1, -1, -1, '\r');
  m_poMarker = AddView(nullptr, -1, MARKER_VIEW, 0, 0, 100, 0, 255, false);
  // Ids 101 to 104 fill slots 1 to 4: name and score of seat 0 at y 45, then of seat 1 at y 85.
  // ShowResult works out its slots from a seat and depends on this order.
  static constexpr int IDS[4] = {101, 102, 103, 104};
  for (int i = 0; i < 4; ++i) {
    const bool name = i % 2 == 0;
    m_apTexts[i + 1] = AddGreyText(this, IDS[i], "", TEXT_FONT, name ? 175 : 55, 20, name ? 12 : 188, i < 2 ? 45 : 85,
                                   3, name ? JUSTIFY_LEFT | JUSTIFY_VCENTER : JUSTIFY_CENTER | JUSTIFY_VCENTER);
  }
  AddEtchedRects(this, 251, 125);
}

// Id 105 is the title in slot 0; 101 to 104 are slots 1 to 4, so 103 gives slot 3.
kivText* CribbageStandingsDialog::GetText(int id) const {
  return id >= 101 && id <= 105 ? m_apTexts[id == 105 ? 0 : id - 100] : nullptr;
}

void CribbageStandingsDialog::ShowResult() {
  CribbageState* state = TheState();
  if (!state) return;
  const CribbageGameState& g = state->gameState;
  const int current = g.currentPlayer == 1 ? 1 : 0;
  // Points can also be pegged for the seat whose turn it is not, so the winner need not be the
  // current player. Only the current score is tested: call this once one seat has reached
  // CRIBBAGE_WIN_SCORE.
  const int winner = g.players[current].score >= CRIBBAGE_WIN_SCORE ? current : CribbageState::Other(current);
  kivPlane::Show();
  m_apTexts[0]->SetText(Format(GetString("SID_CRIBBAGE_WINS_FORMAT"), PlayerName(winner)).c_str());
  for (int seat = 0; seat < 2; ++seat) {
    m_apTexts[1 + 2 * seat]->SetText(PlayerName(seat));
    m_apTexts[2 + 2 * seat]->SetText(FormatNumber("%d", g.players[seat].score).c_str());
  }
  for (kivText* text : m_apTexts) text->Show();
  // Seat 1's score is slot 2 + 2 * 1 = 4. The marker is placed anew each time, as the winner can
  // change from game to game.
  kivText* score = m_apTexts[2 + 2 * winner];
  m_poMarker->MoveTo(score->GetX() - 10, score->GetY() - 6);
  m_poMarker->Show();
  m_poOk->Show();
}

// Only hides: the dialog lives as long as the display, and ShowResult opens it again for the next
// game.
void CribbageStandingsDialog::Hide() {
  kivPlane::Hide();
  for (kivText* text : m_apTexts)
    if (text) text->Hide();
  if (m_poOk) m_poOk->Hide();
  if (m_poMarker) m_poMarker->Hide();
}

void CribbageStandingsDialog::ButtonClicked(int) {
  Hide();
  if (cribbageDisplay) cribbageDisplay->Room().CueTurn(0);
}

// ---------------------------------------------------------------------------
// The count of a hand or crib.

void CribbageHandScoreDialog::Build(bool isCrib) {
  CribbageState* state = TheState();
  if (!state) return;
  const std::vector<CribbageScoreLine> lines = CribbageHandScoreLines(state->gameState.handScore);
  m_nSize = CribbageHandScoreSize(static_cast<int>(lines.size()));
  // A larger panel opens higher up, which leaves it room to reach further down.
  static constexpr int PLACE_Y[3] = {231, 167, 124};
  SetPicture(HAND_SCORE_VIEW + m_nSize, 0);
  m_nX = 460;
  m_nY = PLACE_Y[m_nSize];
  // The rule moves down 100 with each size, to y 133, 233 or 333, and the OK button follows two
  // pixels below it.
  AddEtchedRects(this, 162, 100 * m_nSize + 133);
  // m_apLines has 15 slots. Fifteen lines end at 32 + 20 * 14 + 15 = 327, just above the largest
  // size's rule at 333.
  m_nLines = std::min(static_cast<int>(lines.size()), 15);
  // The name is fitted to the room the title leaves it.
  kivText* fit = AddText(nullptr, -1, "", TITLE_FONT, 90, 25, 0, 0, 1, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  fit->SetTextFit(PlayerName(state->gameState.currentPlayer));
  // Copied into a string, because the text that holds the fitted name is deleted in the next step.
  const std::string name = fit->GetText() ? fit->GetText() : "";
  DeleteSetupFeature(fit, this);
  const std::string title = Format(GetString(isCrib ? "SID_CRIBBAGE_CRIB_FORMAT" : "SID_CRIBBAGE_HAND_FORMAT"), name.c_str());
  AddText(nullptr, 0, title.c_str(), TITLE_FONT, 156, 25, 3, 3, 1, JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  // OK stands under the rule, whole inside the smallest box (165 high).
  if (!m_poOk) {
    m_poOk = static_cast<CribbageScoreOkayButton*>(
        AddOkButton(this, new CribbageScoreOkayButton, GetString("SID_GENERIC_OK"), 43, 100 * m_nSize + 135, 3));
    m_poOk->SetEnabled(true);
  }
  if (lines.empty()) {
    // The remark on a count of nothing takes two lines.
    m_apLines[0] = AddGreyText(this, -1, GetString("SID_CRIBBAGE_NOTHING"), TEXT_FONT, LINE_WIDTH, 30, LINE_X, 32, 4,
                               JUSTIFY_LEFT);
    // m_nLines stays 0 here although slot 0 holds the remark, so GetNumLines still tells that
    // nothing was scored.
    return;
  }
  for (int i = 0; i < m_nLines; ++i)
    m_apLines[i] = AddGreyText(this, -1, FormatNumber(GetString(lines[i].sid), lines[i].total).c_str(), TEXT_FONT,
                               LINE_WIDTH, 15, LINE_X, 32 + 20 * i, 4, JUSTIFY_LEFT);
}

void CribbageHandScoreDialog::Show() {
  // Build only notes the place; the panel is moved there when it is shown.
  MoveTo(m_nX, m_nY);
  kivPlane::Show();
  if (m_poOk) m_poOk->Show();
  for (kivText* line : m_apLines)
    if (line) line->Show();
}

void CribbageScoreOkayButton::Click() {
  // On a plane of another type the cast gives null and the click does nothing. The other OK
  // buttons work the same way.
  if (auto* dialog = dynamic_cast<CribbageHandScoreDialog*>(GetPlane())) dialog->Ok();
}

void CribbageHandScoreDialog::Ok() {
  if (!cribbageDisplay) return;
  // The count's peg move, or the pause or remark after a count of nothing.
  cribbageDisplay->FinishHandScore();
  // Clears the display's pointer, without which OpenHandScoreDialog would refuse the next count
  // and the display would later delete this dialog a second time.
  cribbageDisplay->DialogClosed(this);
  Dispose();
}

// ---------------------------------------------------------------------------
// The person's own count.

void CribbageMugginsEditBox::HandleEvent(kivEvent& event) {
  // Only key presses are filtered; other events pass on unchanged. The cast is needed where char
  // is signed, since a code above 127 would otherwise compare as a negative number.
  if (event.m_nType == EVT_KEY_PRESS) {
    const char c = event.m_cKey;
    if (!((c >= '0' && c <= '9') || static_cast<uint8_t>(c) == KEY_BACKSPACE)) return;
  }
  kivEditBox::HandleEvent(event);
}

// Takes over the ok button: the first call puts it on the plane, a later one deletes it and keeps
// the button already there. The points are the real count, held until OK compares them with the
// entry.
void CribbageClaimDialog::Build(int points, bool isCrib, const std::string& title, kivButton* ok, const char* okLabel,
                                int labelX, int labelY, int labelHeight, int editX) {
  SetPicture(DIALOG_VIEW, 0);
  m_nActual = points;
  m_nEntered = -1;
  m_bIsCrib = isCrib;
  AddText(nullptr, 0, title.c_str(), TITLE_FONT, 244, 25, 3, 3, 1, JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  if (!m_poOk) {
    m_poOk = AddOkButton(this, ok, okLabel, 87, 132, 3);
    m_poOk->SetEnabled(true);
  } else {
    delete ok;
  }
  if (!m_poLabel)
    m_poLabel = AddGreyText(this, -1, GetString("SID_CRIBBAGE_POINTS_COLON"), TEXT_FONT, 60, labelHeight, labelX,
                            labelY, 4, JUSTIFY_LEFT | JUSTIFY_VCENTER);
  if (!m_poEdit) {
    m_poEdit = static_cast<CribbageMugginsEditBox*>(
        AddEditBox(new CribbageMugginsEditBox, -1, 0, editX, labelY, "", TEXT_FONT, 60, 20, 0, 0, 4, 2, JUSTIFY_LEFT));
    SetFocus(m_poEdit);
  }
  AddEtchedRects(this, 251, 125);
}

void CribbageClaimDialog::Show() {
  kivPlane::Show();
  if (m_poOk) m_poOk->Show();
  if (m_poLabel) m_poLabel->Show();
  if (m_poEdit) {
    m_poEdit->Show();
    // Typing should reach the box as soon as the dialog appears, so the focus is set again at each
    // showing.
    SetFocus(m_poEdit);
  }
}

// Null or empty text gives -1 and leaves m_nEntered as it was. An entered 0 is a real answer, and
// 07 reads as 7.
int CribbageClaimDialog::GetEnteredPoints() {
  const char* text = m_poEdit ? m_poEdit->GetText() : nullptr;
  if (!text || !*text) return -1;
  m_nEntered = std::atoi(text);
  return m_nEntered;
}

void CribbageMugginsScoreDialog::Build(int points, bool isCrib) {
  const std::string title =
      Format(GetString("SID_CRIBBAGE_ENTERSCORE_FORMAT"), GetString(isCrib ? "SID_CRIBBAGE_CRIB" : "SID_CRIBBAGE_HAND"));
  CribbageClaimDialog::Build(points, isCrib, title, new CribbageMugginsOkayButton, GetString("SID_GENERIC_OK"), 10, 48,
                             15, 79);
}

void CribbageMugginsOkayButton::Click() {
  if (auto* dialog = dynamic_cast<CribbageMugginsScoreDialog*>(GetPlane())) dialog->Ok();
}

void CribbageMugginsScoreDialog::Ok() {
  const int entered = GetEnteredPoints();
  if (entered < 0 || !cribbageDisplay) return;  // an empty entry: the box stays for another try
  // The box leaves the table before the claim is settled, because settling sets the game going
  // again.
  kivPlane::Hide();
  cribbageDisplay->SettleMuggins(m_nActual, entered, m_bIsCrib);
  cribbageDisplay->DialogClosed(this);
  Dispose();
}

void CribbageQuickMugginsScoreDialog::Build(int points, bool isCrib) {
  const std::string title = GetString(isCrib ? "SID_CRIBBAGE_ENTERCRIBSCORE" : "SID_CRIBBAGE_ENTERHANDSCORE");
  CribbageClaimDialog::Build(points, isCrib, title, new CribbageQuickMugginsOkayButton, "OK", 15, 44, 20, 84);
}

void CribbageQuickMugginsOkayButton::Click() {
  if (auto* dialog = dynamic_cast<CribbageQuickMugginsScoreDialog*>(GetPlane())) dialog->Ok();
}

// Only the entry is handed on, not the actual points. With an empty box or no display it returns
// before anything has changed, so the person can try again.
void CribbageQuickMugginsScoreDialog::Ok() {
  const int entered = GetEnteredPoints();
  if (entered < 0 || !cribbageDisplay) return;
  if (m_poOk) m_poOk->Hide();
  cribbageDisplay->AddQuickClaim(entered);
  cribbageDisplay->DialogClosed(this);
  Dispose();
}

// ---------------------------------------------------------------------------
// The quick count's list.

void CribbageQuickCountsDialog::Init() {
  kivDialogBox::Init();
  SetPicture(DIALOG_VIEW, 0);
  AddText(nullptr, 0, GetString("SID_CRIBBAGE_QUICKCOUNTS"), TITLE_FONT, 244, 25, 3, 3, 1,
          JUSTIFY_RIGHT | JUSTIFY_VCENTER, -1);
  if (!m_poOk) {
    m_poOk = static_cast<CribbageQuickCountsDialogOkayButton*>(
        AddOkButton(this, new CribbageQuickCountsDialogOkayButton, GetString("SID_GENERIC_OK"), 87, 132, 3));
    m_poOk->SetEnabled(true);
  }
  CribbageState* state = TheState();
  for (int i = 0; i < 3; ++i) {
    // The rows stand at y 40, 70 and 100: two hands, then the crib in row 2.
    const int y = 40 + 30 * i;
    if (!m_apLabels[i]) m_apLabels[i] = AddGreyText(this, -1, "", TEXT_FONT, 150, 15, LINE_X, y, 4, JUSTIFY_LEFT);
    if (!m_apValues[i]) m_apValues[i] = AddGreyText(this, -1, "", TEXT_FONT, 50, 15, 180, y, 4, JUSTIFY_RIGHT);
    if (!state) continue;
    const CribbageQuickInfo& q = state->gameState.quickInfo;
    const int seat = q.finalSeats[i];
    // A negative seat marks a row that has no count; it is left blank.
    if (seat < 0) {
      m_apLabels[i]->SetText("");
      m_apValues[i]->SetText("");
      continue;
    }
    const char* format = GetString(i == 2 ? "SID_CRIBBAGE_CRIB_FORMAT" : "SID_CRIBBAGE_HAND_FORMAT");
    m_apLabels[i]->SetText(Format(format, PlayerName(seat)).c_str());
    // A negative count shows as 0. The cast gives std::max two arguments of one type, which it
    // needs.
    m_apValues[i]->SetText(FormatNumber("%d", std::max(0, static_cast<int>(q.finalPoints[i]))).c_str());
  }
  AddEtchedRects(this, 251, 125);
}

void CribbageQuickCountsDialog::Show() {
  kivPlane::Show();
  for (int i = 0; i < 3; ++i) {
    if (m_apLabels[i]) m_apLabels[i]->Show();
    if (m_apValues[i]) m_apValues[i]->Show();
  }
  if (m_poOk) m_poOk->Show();
}

void CribbageQuickCountsDialogOkayButton::Click() {
  if (auto* dialog = dynamic_cast<CribbageQuickCountsDialog*>(GetPlane())) dialog->Ok();
}

void CribbageQuickCountsDialog::Ok() {
  if (!cribbageDisplay) return;
  cribbageDisplay->FinishQuickCounts();
  cribbageDisplay->DialogClosed(this);
  Dispose();
}
