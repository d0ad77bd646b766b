/*
 * Runs a game where cards fill a four by four square and its rows and columns score as cribbage
 * hands. Line gathers the four cells of a row or column and adds the card on the next pile as the
 * fifth card. GetScore adds up the complete lines, while ShowHandScores describes each line in a
 * label beside the square. Undo and RefreshHands redraw those labels so that they follow the
 * cards.
 */
#include "Card/solitaire/room/cribsquare.h"

#include <cstdio>
#include <string>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"

namespace sol {

namespace {

constexpr int kLabelFont = 4;
constexpr int kJack = 11;

// The cells of each line: rows, then columns.
int LineCell(int line, int k) { return line < 4 ? 4 * line + k : (line - 4) + 4 * k; }

// The entries go up in steps of two points, so LineText finds the key at points / 2 - 1.
const char* const kFifteenKeys[] = {
    "SID_SOLITAIRE_FIFTEEN_TWO",      "SID_SOLITAIRE_FIFTEEN_FOUR",    "SID_SOLITAIRE_FIFTEEN_SIX",
    "SID_SOLITAIRE_FIFTEEN_EIGHT",    "SID_SOLITAIRE_FIFTEEN_TEN",     "SID_SOLITAIRE_FIFTEEN_TWELVE",
    "SID_SOLITAIRE_FIFTEEN_FOURTEEN", "SID_SOLITAIRE_FIFTEEN_SIXTEEN", "SID_SOLITAIRE_FIFTEEN_EIGHTEEN",
};

std::string Formatted(const char* key, int points) {
  char text[128];
  std::snprintf(text, sizeof text, GetString(key), points);
  return text;
}

}  // namespace

CribSquare::~CribSquare() {
  // The labels belong to the main plane and outlive the game.
  for (kivText* label : lineLabels)
    if (label) label->Hide();
}

std::vector<OpenPileSpec> CribSquare::Layout() {
  std::vector<OpenPileSpec> piles;
  for (int i = 0; i < CELLS; ++i) {
    OpenPileSpec cell = OpenColumn(110 + 84 * (i % 4), 78 + 118 * (i / 4), 1, SEQ_ALWAYS, EMPTY_ANY);
    cell.leaveRule = LEAVE_NEVER;
    piles.push_back(cell);
  }
  OpenPileSpec next = OpenColumn(532, 140, 1, SEQ_ALWAYS, EMPTY_ANY);
  next.kind = SOL_FLIP;
  next.spread = false;
  piles.push_back(next);
  OpenPileSpec crib = OpenColumn(577, 269, 4, SEQ_ALWAYS, EMPTY_ANY);
  crib.kind = SOL_WASTE;
  crib.leaveRule = LEAVE_NEVER;
  piles.push_back(crib);
  return piles;
}

void CribSquare::ApplyOptions() {
  noWastePile = IsOptionSet(0);
  scoringSummary = IsOptionSet(1);
  cardsPerDraw = 1;
  stockCardCount = 52;
  // The labels must exist before ShowHandScores, which returns at once when the first one is
  // missing.
  MakeLabels();
  ShowHandScores();
}

void CribSquare::PlaceButtons() {
  if (newGameButton) newGameButton->MoveTo(700, 527);
  if (undoButton) undoButton->MoveTo(17, 527);
}

void CribSquare::MakeLabels() {
  // The first label stands for the whole set: once it is there, nothing is made again.
  if (lineLabels[0] || !KIVshell || !KIVshell->pMainPlane) return;
  kivPlane* plane = KIVshell->pMainPlane;
  for (int i = 0; i < LABELS; ++i) {
    // Labels 0 to 3 stand above the columns, 4 to 7 left of the rows, and 8 in the corner to the
    // right for the heels. The ids skip one number between the groups.
    const int id = i < 4 ? FIRST_LABEL_ID + i : i < 8 ? FIRST_LABEL_ID + 5 + (i - 4) : FIRST_LABEL_ID + 10;
    const int x = i < 4 ? 122 + 84 * i : i < 8 ? 54 : 458;
    const int y = i < 4 ? 0 : i < 8 ? 97 + 118 * (i - 4) : 0;
    kivText* label = plane->GetText(id);
    // A label from an earlier game may still be on the plane under this id, so it is looked up
    // first and created only if absent.
    if (!label) label = plane->AddText(nullptr, id, "", kLabelFont, 54, 77, x, y, 100, 5, -1);
    label->SetBackgroundColor(255, 238, 196);
    label->SetFrameColor(0, 0, 0);
    label->SetLeftTopMargin(3, 3);
    label->Hide();
    lineLabels[static_cast<size_t>(i)] = label;
  }
}

void CribSquare::OnNextCardLeft() {
  // The card after the last placement is the starter: always turned up.
  if (!stock) return;
  stock->DrawCards();
  stock->Refresh();
}

int CribSquare::FindFoundationFor(SolCard* card) { return DiscardTakes(card) ? CRIB : -1; }

int CribSquare::FindTableauFor(SolCard* card) {
  // Only the card on the next pile may be placed. The crib is offered before the square, so a cell
  // is chosen just when the crib refuses the card.
  if (!OnNextPile(card)) return -1;
  if (DiscardTakes(card)) return CRIB;
  return FirstEmptyCell();
}

void CribSquare::Undo() {
  Solitaire_Game::Undo();
  ShowHandScores();
}

void CribSquare::RefreshHands() {
  OpenGame::RefreshHands();
  ShowHandScores();
}

CribLine CribSquare::Line(int line) {
  CribLine out;
  out.over = gameOver;
  for (int k = 0; k < 5; ++k) {
    // The fifth place, k == 4, takes the starter from the next pile. A place without a card keeps
    // its default value.
    SolHand* pile = GetHand(k < 4 ? LineCell(line, k) : NEXT);
    const SolCard* card = pile ? pile->GetTopCard() : nullptr;
    if (card) out.cards[static_cast<size_t>(k)] = {card->GetRank(), card->GetSuit()};
  }
  return out;
}

bool CribSquare::HasHeels() {
  const SolCard* starter = GetHand(NEXT) ? GetHand(NEXT)->GetTopCard() : nullptr;
  // The next pile shows the starter only once the game is over; before that, a jack there is just
  // a card to be placed.
  return gameOver && starter && starter->GetRank() == kJack;
}

int CribSquare::GetScore() {
  // Before the first move there is nothing to score.
  if (!gameOver && IsUndoUnavailable()) return 0;
  int total = 0;
  for (int line = 0; line < LINES; ++line) {
    const CribLine cards = Line(line);
    // Lines with gaps add nothing here, although their labels may already show points.
    if (cards.Complete()) total += CountCribLine(cards).Total();
  }
  return total + (HasHeels() ? 2 : 0);
}

bool CribSquare::IsWon() {
  if (!gameOver) return false;
  if (stock) stock->DrawCards();
  // The total is worked out afresh and stored before the test, so the score is final. 75 wins, 74
  // does not.
  score = GetScore();
  return score > 74;
}

std::string CribSquare::LineText(const CribPoints& points) {
  std::string text;
  // 6 points give index 6 / 2 - 1 = 2, the third key. The bounds keep the index within the table's
  // nine entries.
  if (points.fifteens > 0 && points.fifteens <= 18) text += GetString(kFifteenKeys[points.fifteens / 2 - 1]);
  switch (points.pairs) {
    case 2: text += GetString("SID_SOLITAIRE_PAIR_TWO"); break;
    case 4: text += GetString("SID_SOLITAIRE_PAIR_FOUR"); break;
    case 6: text += GetString("SID_SOLITAIRE_THREE_KIND"); break;
    // Eight points are a pair and three of a kind, 2 + 6, so two texts are joined.
    case 8:
      text += GetString("SID_SOLITAIRE_PAIR_TWO");
      text += GetString("SID_SOLITAIRE_THREE_KIND");
      break;
    case 12: text += GetString("SID_SOLITAIRE_FOUR_KIND"); break;
    default: break;
  }
  if (points.runs > 0) text += Formatted("SID_SOLITAIRE_RUN_FORMAT", points.runs);
  if (points.flush > 0) text += Formatted("SID_SOLITAIRE_FLUSH_FORMAT", points.flush);
  if (points.nobs > 0) text += Formatted("SID_SOLITAIRE_NOBS_FORMAT", points.nobs);
  return text;
}

void CribSquare::ShowHandScores() {
  if (!lineLabels[0]) return;
  // All labels are hidden when the summary is off; leaving out this step would keep old texts on
  // the screen.
  if (!scoringSummary) {
    for (kivText* label : lineLabels) label->Hide();
    return;
  }
  // Before the first move the labels appear empty, which clears the texts of the previous game.
  if (!gameOver && IsUndoUnavailable()) {
    for (kivText* label : lineLabels) {
      label->SetText("");
      label->Show();
    }
    return;
  }
  for (int line = 0; line < LINES; ++line) {
    kivText* label = lineLabels[static_cast<size_t>(line < 4 ? 4 + line : line - 4)];
    label->SetText(LineText(CountCribLine(Line(line))).c_str());
    label->Show();
  }
  lineLabels[8]->SetText(HasHeels() ? GetString("SID_SOLITAIRE_HEELS_2POINTS") : "");
  lineLabels[8]->Show();
}

}  // namespace sol
