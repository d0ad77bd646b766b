/*
 * Builds the dialog shown at the end of a game, as a solo score sheet or a two-player result. Init
 * picks the layout from the current game and fills it, reusing by id the texts an earlier game
 * left; Open then shows that layout and hides the other, so Init has to come first. The OK button
 * hides the dialog and wakes the room script.
 */
#include "Card/memory/room/memstandings.h"

#include <cstdio>
#include <string>

#include "Card/memory/memorystate.h"
#include "Card/memory/room/memgame.h"
#include "Card/memory/room/memroom.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int LEFT = JUSTIFY_LEFT | JUSTIFY_VCENTER;
constexpr int RIGHT = JUSTIFY_RIGHT | JUSTIFY_VCENTER;
constexpr int CENTRE = JUSTIFY_CENTER | JUSTIFY_VCENTER;
constexpr int FACTORS_BOX = 2;
constexpr int SCORE_BOX = 3;
constexpr int LINE_1 = 105;
constexpr int LINE_2 = 106;
constexpr int TEXT_PRIORITY = 30;

// The format must take exactly one int; a result over 63 characters is cut.
std::string Format(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Gives an empty string in place of null, as the result goes into a %s.
const char* PlayerName(int seat) {
  Shell* shell = GetShell();
  const char* name = shell ? shell->GetPlayerName(seat) : nullptr;
  return name ? name : "";
}

}  // namespace

void MemoryDialogOkayButton::Click() {
  // The dialog is hidden, not deleted, so its features can be filled again for the next game.
  if (kivPlane* plane = GetPlane()) plane->Hide();
  if (memoryRoom) memoryRoom->CueScript(MemoryRoom::STATE_AFTER_STANDINGS, 0);
}

MemoryStandingsDialog::MemoryStandingsDialog() : kivDialogBox(true, nullptr) {
  // Made once here and kept hidden, so both layouts can move the marker without a test and Open
  // can show it.
  m_pMarker = AddView(nullptr, -1, MARKER_VIEW, 0, 0, 100, 0, 255, false);
  m_pMarker->Hide();
}

MemoryStandingsDialog::~MemoryStandingsDialog() = default;

// Creates the text on first use and afterwards only changes its size, words and place. Font,
// priority and justification are ignored for a text that exists, so it keeps those it was first
// made with.
kivText* MemoryStandingsDialog::Text(int id, const char* text, int font, int width, int height, int x, int y,
                                     int priority, int justification) {
  kivText* feature = GetText(id);
  if (!feature) return AddText(nullptr, id, text, font, width, height, x, y, priority, justification, -1);
  feature->SetWidth(width);
  feature->SetHeight(height);
  feature->SetText(text);
  feature->MoveTo(x, y);
  return feature;
}

const char* MemoryStandingsDialog::TextOf(int id) {
  kivText* text = GetText(id);
  return text && text->GetText() ? text->GetText() : "";
}

// Draws a double line from two strips one pixel high, the second a pixel further right and down:
// at 3, 384 and at 4, 385.
void MemoryStandingsDialog::Lines(int width, int x, int y) {
  for (int i = 0; i < 2; ++i) {
    const int id = i == 0 ? LINE_1 : LINE_2;
    if (kivRect* line = GetRect(id)) {
      line->MoveTo(x + i, y + i);
      line->SetSize(width, 1);
    } else {
      AddRect(nullptr, id, width, 1, x + i, y + i, 1, 35, 60, 71, 35, 60, 71);
    }
  }
}

void MemoryStandingsDialog::Init() {
  SetDragBarHeight(30);
  MemoryGame* game = memoryGame;
  // With no game the solo layout is used, and InitSolo then works from its default values.
  m_bSolo = !game || game->State().IsSolo();
  if (!m_pOkay) {
    m_pOkay = new MemoryDialogOkayButton;
    AddButton(m_pOkay, OK_ID, OK_VIEW, 0, 0, 3, GetString("SID_GENERIC_OK"), 72, 75, 74, -1, '\r');
  }
  if (m_bSolo)
    InitSolo();
  else
    InitTwoPlayers();
}

void MemoryStandingsDialog::InitSolo() {
  const MemoryGame* game = memoryGame;
  const MemoryState* state = game ? &game->State() : nullptr;
  const int grid = state ? state->GetGridSizeOption() : 0;
  const int difficulty = state ? state->GetDeckDifficultyOption() : 1;
  const int x = MemoryState::GetPointsPerMatch(grid, difficulty);
  const int matches = state ? state->GetMatches(0) : 0;
  const int triplets = state ? state->GetTriplets() : 0;
  const int misses = state ? state->GetMisses() : 0;
  // An option outside these tables falls back to the first grid and to the medium deck, so neither
  // index can run past its end.
  static const char* const kGrids[3] = {"4 x 4", "6 x 4", "6 x 6"};
  static const char* const kDifficulties[4] = {"SID_MEMORY_EASY", "SID_MEMORY_MEDIUM", "SID_MEMORY_HARD",
                                               "SID_MEMORY_BRAINSTRAIN"};

  // The title ends three pixels short of the panel's frame (its wood and
  // gold line, 7 pixels of the 334-wide picture).
  Text(TITLE, GetString("SID_GENERIC_GAMEOVER"), 73, 321, 25, 3, 3, 1, RIGHT);
  // Both boxes are made together, so testing one is enough.
  if (!m_pFactorsBox) {
    m_pFactorsBox = AddGroupBox(nullptr, FACTORS_BOX, GetString("SID_MEMORY_SCOREFACTORS"), 72, 317, 133, 9, 48, 3,
                                35, 60, 71, 35, 60, 71, false);
    m_pScoreBox = AddGroupBox(nullptr, SCORE_BOX, GetString("SID_MEMORY_YOURSCORE"), 72, 317, 145, 9, 207, 3, 35, 60,
                              71, 35, 60, 71, false);
  }
  // The ids run on without a gap: 5 factor labels, 3 score rows of 6 texts and 2 for the total
  // make 25, the number Open counts through. A text added here needs a higher count there.
  int id = SOLO_FIRST;
  // The factors: label and value.
  const struct {
    const char* label;
    int width;
    int y;
    int valueId;
    std::string value;
  } factors[5] = {
      {"SID_MEMORY_GRIDSIZE_COLON", 160, 66, GRID_VALUE, kGrids[grid >= 0 && grid < 3 ? grid : 0]},
      {"SID_MEMORY_DECKDIFFICULTY_COLON", 160, 88, DIFFICULTY_VALUE,
       GetString(kDifficulties[difficulty >= 0 && difficulty < 4 ? difficulty : 1])},
      {"SID_MEMORY_FOREACHMATCH", 160, 110, MATCH_FACTOR, Format("%d", x)},
      {"SID_MEMORY_FOREACHMISS", 200, 132, MISS_FACTOR, Format("-%d", x / 2)},
      {"SID_MEMORY_FOREACHTRIPLET", 200, 154, TRIPLET_FACTOR, Format("%d", x * 3 / 2)},
  };
  // Whole-number division shapes the factors: for 15 points a match, a miss costs 15 / 2 = 7 and a
  // triplet brings 45 / 2 = 22. The score rows below repeat the same sums and must change with
  // these.
  for (const auto& row : factors) {
    Text(id++, GetString(row.label), 31, row.width, 20, 43, row.y, TEXT_PRIORITY, LEFT);
    Text(row.valueId, row.value.c_str(), 31, 80, 20, 223, row.y, TEXT_PRIORITY, JUSTIFY_LEFT | JUSTIFY_TOP);
  }
  // The score: count x factor = points.
  const struct {
    const char* label;
    int count;
    int factor;
    const char* factorFormat;
    int y;
  } rows[3] = {
      {"SID_MEMORY_MATCHES", matches, x, "%d", 225},
      {"SID_MEMORY_TRIPLETS", triplets, x * 3 / 2, "%d", 255},
      {"SID_MEMORY_MISSES", misses, x / 2, "-%d", 285},
  };
  for (const auto& row : rows) {
    // The minus sign in the format marks a row that costs points: 3 misses at 7 read 3 x -7 = -21.
    const int points = row.factorFormat[0] == '-' ? -(row.count * row.factor) : row.count * row.factor;
    Text(id++, GetString(row.label), 31, 100, 20, 43, row.y, TEXT_PRIORITY, LEFT);
    Text(id++, Format("%d", row.count).c_str(), 31, 22, 20, 144, row.y, TEXT_PRIORITY, RIGHT);
    Text(id++, "x", 31, 12, 20, 172, row.y, TEXT_PRIORITY, CENTRE);
    Text(id++, Format(row.factorFormat, row.factor).c_str(), 31, 20, 20, 185, row.y, TEXT_PRIORITY, RIGHT);
    Text(id++, "=", 31, 21, 20, 211, row.y, TEXT_PRIORITY, CENTRE);
    Text(id++, Format("%d", points).c_str(), 31, 35, 20, 223, row.y, TEXT_PRIORITY, RIGHT);
  }
  Text(id++, GetString("SID_MEMORY_TOTAL"), 31, 70, 20, 172, 320, TEXT_PRIORITY, LEFT);
  // The total is asked from the state, not added up from the rows, so the factors used here have
  // to agree with the state's scoring.
  Text(id++, Format("%d", state ? state->GetSoloScore() : 0).c_str(), 31, 35, 20, 223, 320, TEXT_PRIORITY, RIGHT);
  // The crown beside the total, clear of it and of its label.
  m_pMarker->MoveTo(262, 314);
  // Sixty ticks make a second: 7500 ticks are 125 seconds, passed to the format as 2 and 5.
  const int seconds = (memoryRoom ? memoryRoom->GetTimerTicks() : 0) / 60;
  char time[128];
  std::snprintf(time, sizeof time, GetString("SID_MEMORY_TIME_FORMAT"), seconds / 60, seconds % 60);
  Text(TIME, time, 31, 310, 20, 11, 358, TEXT_PRIORITY, CENTRE);
  Lines(328, 3, 384);
  m_pOkay->MoveTo(135, 392);
}

void MemoryStandingsDialog::InitTwoPlayers() {
  const MemoryGame* game = memoryGame;
  const int m0 = game ? game->State().GetMatches(0) : 0;
  const int m1 = game ? game->State().GetMatches(1) : 0;
  // Seat 0 is named only with more matches than seat 1; equal counts name seat 1.
  const int winner = m0 <= m1 ? 1 : 0;
  char title[256];
  std::snprintf(title, sizeof title, GetString("SID_MEMORY_WINS_FORMAT"), PlayerName(winner));
  // Made empty first, so that SetTextFit can fit the finished title, whose length depends on the
  // name, into the width.
  Text(TITLE, "", 73, 245, 25, 3, 3, 10, RIGHT)->SetTextFit(title);
  // Each row: the name, the winner's crown between it and the count, the
  // count; neither text runs under the crown.
  for (int seat = 0; seat < 2; ++seat) {
    // Rows lie at 45 and 85 and the marker five pixels higher, at 40 or 80. The name ends at 150,
    // the marker starts at 154 and the count at 184.
    const int y = 45 + 40 * seat;
    Text(TWO_FIRST + 2 * seat, "", 31, 138, 20, 12, y, TEXT_PRIORITY, RIGHT)->SetTextFit(PlayerName(seat));
    Text(TWO_FIRST + 2 * seat + 1, Format("%d", seat == 0 ? m0 : m1).c_str(), 31, 39, 20, 184, y, TEXT_PRIORITY,
         RIGHT);
  }
  m_pMarker->MoveTo(154, 40 + 40 * winner);
  Lines(252, 2, 124);
  m_pOkay->MoveTo(97, 132);
}

void MemoryStandingsDialog::Open() {
  Show();
  m_pOkay->Show();
  // The boxes are null until a solo result has been built, so a first two-player game has none to
  // hide.
  for (kivFeature* box : {static_cast<kivFeature*>(m_pFactorsBox), static_cast<kivFeature*>(m_pScoreBox)})
    if (box) m_bSolo ? box->Show() : box->Hide();
  for (int id = SOLO_FIRST; id < SOLO_FIRST + 25; ++id)
    if (kivText* text = GetText(id)) m_bSolo ? text->Show() : text->Hide();
  // Covers the ids from GRID_VALUE to TRIPLET_FACTOR, so a new factor value needs an id between
  // them to be shown and hidden with the rest.
  for (int id = GRID_VALUE; id <= TRIPLET_FACTOR; ++id)
    if (kivText* text = GetText(id)) m_bSolo ? text->Show() : text->Hide();
  // Two texts for each of the two seats; they are hidden in solo because an earlier two-player
  // game may have left them.
  for (int id = TWO_FIRST; id < TWO_FIRST + 4; ++id)
    if (kivText* text = GetText(id)) m_bSolo ? text->Hide() : text->Show();
  if (kivText* time = GetText(TIME)) m_bSolo ? time->Show() : time->Hide();
  if (kivText* title = GetText(TITLE)) title->Show();
  m_pMarker->Show();
}
