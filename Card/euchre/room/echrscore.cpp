/*
 * Draws the score from the live game in three places: the corner panel, the board of the current
 * hand and the standings. The children are created first, by Create or Init, and later calls only
 * refill them; the refreshing methods return early if that has not happened or no game exists.
 * Updating the board or opening the standings also refreshes the corner panel, so the totals
 * agree. The standings serve both a finished hand and a replay, and Replaying decides which texts,
 * buttons and click action apply. Outside a replay, OK passes control back to the room script.
 */
#include "Card/euchre/room/echrscore.h"

#include <cstdlib>
#include <string>

#include "Card/cardtext.h"
#include "Card/euchre/echrgame.h"
#include "Card/euchre/room/echrreview.h"
#include "Card/euchre/room/echrroom.h"
#include "Card/euchre/room/echrtable.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int SCORE_PANEL_VIEW = 3100020;
constexpr int BOARD_VIEW = 3100267;
constexpr int STANDINGS_VIEW = 3100263;
constexpr int OK_VIEW = 3300230;
constexpr int REVIEW_VIEW = 3300239;
constexpr int WINNER_VIEW = 2300604;
constexpr int REPLAY_VIEW = 3100112;
// Clubs, diamonds, hearts, spades.
constexpr int TRUMP_VIEWS[4] = {3100005, 3100006, 3100007, 3100008};
constexpr int TITLE_FONT = 73;
constexpr int TEXT_FONT = 31;
constexpr int PANEL_FONT = 35;
constexpr int BUTTON_FONT = 72, PRESSED_FONT = 75, DISABLED_FONT = 74;
// Shared by the grid of the board and the dividing line of the standings, so both change together.
constexpr int FRAME_R = 35, FRAME_G = 60, FRAME_B = 71;

// Gives an empty string when there is no shell or no name, so the result can go straight into the
// formatting calls without a null test.
const char* Name(int seat) {
  Shell* shell = GetShell();
  const char* name = shell ? shell->GetPlayerName(seat) : nullptr;
  return name ? name : "";
}

// The trump picture of an old-model suit (spades 0, clubs 1, diamonds 2,
// hearts 3).
int TrumpView(int suit) {
  // The suit numbers cannot index TRUMP_VIEWS directly because the orders differ: spades is suit 0
  // but stands at index 3, and clubs is suit 1 but stands at index 0. Any other value gives 0,
  // which ScoreBoard::Update reads as no picture to set.
  switch (suit) {
    case OLD_CLUBS: return TRUMP_VIEWS[0];
    case OLD_DIAMONDS: return TRUMP_VIEWS[1];
    case OLD_HEARTS: return TRUMP_VIEWS[2];
    case OLD_SPADES: return TRUMP_VIEWS[3];
    default: return 0;
  }
}

// The room's showing-standings state is what marks a replay here. Without a room the answer is
// false, so the standings act as they do after an ordinary hand.
bool Replaying() { return roomEuchre && roomEuchre->IsShowingStandings(); }

// Null when there is no room, so callers test the result before using it.
EuchreTable* Table() { return roomEuchre ? roomEuchre->GetTable() : nullptr; }

// Null entries are skipped, so a list may include children that were not created.
void ShowAll(std::initializer_list<kivFeature*> features) {
  for (kivFeature* feature : features)
    if (feature) feature->Show();
}

}  // namespace

// ---------------------------------------------------------------------------
// The corner panel.

void EuchreScoreDisplay::Create() {
  // Without a main plane nothing is created and the pointers stay null; Update checks m_poWeNames
  // for this case.
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  if (!main) return;
  const int justify = JUSTIFY_LEFT | JUSTIFY_TOP;
  m_poPanel = main->AddView(nullptr, -1, SCORE_PANEL_VIEW, -1, 27, 1, 0, 255, false);
  // A partnership's names take two lines.
  m_poWeNames = main->AddText(nullptr, -1, "", PANEL_FONT, 90, 28, 7, 33, 10, justify, -1);
  // The names start at 7 and are 90 wide, ending at 97, which leaves a gap before the score at
  // 104. The second partnership uses the same columns 40 pixels lower.
  m_poWeScore = main->AddText(nullptr, -1, "", PANEL_FONT, 35, 25, 104, 33, 10, justify, -1);
  m_poTheyNames = main->AddText(nullptr, -1, "", PANEL_FONT, 90, 28, 7, 73, 10, justify, -1);
  m_poTheyScore = main->AddText(nullptr, -1, "", PANEL_FONT, 35, 25, 104, 73, 10, justify, -1);
}

// Names go by seat, 0 with 2 and 1 with 3, while the points go by table position. Without a shell
// the names stay as they were and the points are still refreshed.
void EuchreScoreDisplay::Update() {
  Shell* shell = GetShell();
  if (!euchGame || !m_poWeNames) return;
  if (shell) {
    shell->FormatPartnerNames(Name(0), Name(2), m_poWeNames);
    shell->FormatPartnerNames(Name(1), Name(3), m_poTheyNames);
  }
  const char* format = GetString("SID_EUCHRE_WON_FORMAT");
  // Seat 0 is tested first, so no position is looked up before the game has its players; both
  // scores then read 0. One partner's score stands for the whole partnership.
  const EuchrePlayer* we = euchGame->GetPlayer(0) ? euchGame->PlayerAtPosition(EUCHRE_BOTTOM) : nullptr;
  const EuchrePlayer* they = euchGame->GetPlayer(0) ? euchGame->PlayerAtPosition(EUCHRE_LEFT) : nullptr;
  // The temporary number strings live until the end of the statement, so their c_str pointers
  // remain valid throughout the formatting.
  m_poWeScore->SetText(FillTextFields(format, {std::to_string(we ? we->GetScore() : 0).c_str()}).c_str());
  m_poTheyScore->SetText(FillTextFields(format, {std::to_string(they ? they->GetScore() : 0).c_str()}).c_str());
}

// ---------------------------------------------------------------------------
// The board beside the makers.

void ScoreBoard::Init() {
  // Has to run before Update, which does nothing while m_poTrump is null.
  kivDialogBox::Init();
  SetPicture(BOARD_VIEW, 0);
  AddText(nullptr, -1, GetString("SID_EUCHRE_TRICKS"), TITLE_FONT, 132, 25, 3, 3, 1,
          JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  // The clubs picture is a starting value; Update replaces it once the game has a trump suit.
  m_poTrump = AddView(nullptr, -1, TRUMP_VIEWS[0], 21, 39, 3, 0, 255, false);
  m_poMakers = AddText(nullptr, -1, "", TEXT_FONT, 85, 15, 37, 42, 3, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poMadeLabel =
      AddText(nullptr, -1, GetString("SID_EUCHRE_MADE2"), TEXT_FONT, 100, 15, 28, 64, 3, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  // As wide as the grid's right column leaves it, so the label stays on the
  // board.
  m_poLostLabel =
      AddText(nullptr, -1, GetString("SID_EUCHRE_LOST2"), TEXT_FONT, 41, 15, 84, 64, 3, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  m_poMade = AddText(nullptr, -1, "", TEXT_FONT, 30, 15, 28, 80, 3, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poLost = AddText(nullptr, -1, "", TEXT_FONT, 30, 15, 84, 80, 3, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  // The grid: rules in the frame colour, each with a white shadow.
  struct Rule {
    int x, y, width, height;
  };
  // Three horizontal rules, then three vertical ones. A width of 107 from 19 covers pixels 19 to
  // 125, so the lines meet the right-hand rule at 125. The middle vertical rule starts at 60,
  // below the makers' row, because that row is not split into made and lost.
  static constexpr Rule kRules[] = {{19, 38, 107, 1}, {19, 58, 107, 1}, {19, 98, 107, 1},
                                    {19, 38, 1, 60},  {125, 38, 1, 60}, {72, 60, 1, 38}};
  for (const Rule& r : kRules) {
    // The shadow lies one pixel right and down, on a lower layer number than the rule: the rule at
    // 19, 38 has its shadow at 20, 39.
    AddRect(nullptr, -1, r.width, r.height, r.x, r.y, 2, FRAME_R, FRAME_G, FRAME_B, FRAME_R, FRAME_G, FRAME_B);
    AddRect(nullptr, -1, r.width, r.height, r.x + 1, r.y + 1, 1, 255, 255, 255, 255, 255, 255);
  }
}

void ScoreBoard::Update() {
  if (!euchGame || !m_poTrump) return;
  // When the game has no trump suit the view is 0 and the previous picture stays.
  if (const int view = TrumpView(euchGame->GetTrump())) m_poTrump->SetView(view);
  const EuchrePlayer* maker = euchGame->GetDeclarer();
  // Before anyone has made trump the bottom position stands in, which gives the north-south label
  // and 0 tricks made.
  const int position = maker ? maker->GetPosition() : EUCHRE_BOTTOM;
  m_poMakers->SetText(
      GetString(position == EUCHRE_RIGHT || position == EUCHRE_LEFT ? "SID_EUCHRE_EASTWEST" : "SID_EUCHRE_NORTHSOUTH"));
  const int made = maker ? maker->GetTeamTricks() : 0;
  const int done = euchGame->GetTrick() ? euchGame->GetTrick()->tricksDone : 0;
  m_poMade->SetText(std::to_string(made).c_str());
  // Tricks lost are those finished in the hand that the makers did not take: with 4 done and 3
  // made, the board shows 3 and 1. Without a maker, made is 0 and the finished tricks all count
  // here.
  m_poLost->SetText(std::to_string(std::abs(done - made)).c_str());
  if (EuchreTable* table = Table())
    if (EuchreScoreDisplay* display = table->GetScoreDisplay()) display->Update();
  // The qualified name calls kivPlane's own Show directly, without virtual dispatch.
  kivPlane::Show();
}

// ---------------------------------------------------------------------------
// The standings.

void EuchreDialogOkayButton::Click() {
  // A replay is handled first and returns, so ending it neither changes the room script's next
  // state nor cues it from here.
  if (!euchGame) return;
  if (Replaying()) {
    euchGame->EndReplay();
    return;
  }
  EuchreHooks& hooks = euchGame->Hooks();
  // The next state is stored before the script is cued, so the cue finds it in place: 14 after a
  // finished game, 0 otherwise.
  hooks.SetNextState(euchGame->IsGameOver() ? 14 : 0);
  hooks.Cue(EUCHRE_ROOM_SCRIPT, 0);
  // Comes last because this button belongs to the dialog being disposed of; no member may be used
  // after it.
  if (EuchreTable* table = Table()) table->DisposeStandings();
}

EuchreStandingsDialog::~EuchreStandingsDialog() = default;

// Children kept in members are created only while their pointer is null, so a repeated Init does
// not make a second set of them. Open relies on these children and returns early if the OK button
// is missing.
void EuchreStandingsDialog::Init() {
  kivDialogBox::Init();
  SetPicture(STANDINGS_VIEW, 0);
  // The 5 is used only for the first title when no game exists; Open reads the real target again.
  const int needed = euchGame ? euchGame->GetPointsNeededToWin() : 5;
  // The title runs the bar's whole width: a hand nobody named trump in
  // names the target too.
  if (!m_poTitleText)
    m_poTitleText = AddText(nullptr, -1,
                            FillTextFields(GetString("SID_EUCHRE_CURRENTSTANDINGS_FORMAT"), {std::to_string(needed).c_str()})
                                .c_str(),
                            TITLE_FONT, 330, 25, 3, 3, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  if (!m_poOk) {
    // OK has its own class, and so its own Click, and is added with id -1. The review button is a
    // plain one whose id, ID_REVIEW, is what ButtonClicked recognises.
    m_poOk = new EuchreDialogOkayButton;
    AddButton(m_poOk, -1, OK_VIEW, 125, 155, 3, GetString("SID_GENERIC_OK"), BUTTON_FONT, PRESSED_FONT, DISABLED_FONT,
              -1, '\r');
  }
  if (!m_poReview)
    // Three pixels inside the panel's frame (its wood and gold line, 7 pixels).
    m_poReview = AddButton(nullptr, ID_REVIEW, REVIEW_VIEW, 10, 155, 3, GetString("SID_CARD_REVIEWTRICKS"), BUTTON_FONT,
                           PRESSED_FONT, DISABLED_FONT, -1, 0);
  static const char* const kLabels[3] = {"SID_EUCHRE_TRICKSWON", "SID_EUCHRE_POINTSWON", "SID_EUCHRE_TOTALPOINTS"};
  static const char* const kHeaders[2] = {"SID_EUCHRE_WE", "SID_EUCHRE_THEY"};
  // Rows are 25 pixels apart with texts 20 high, and the columns are 90 wide from 129 and 224, so
  // neighbouring cells keep 5 pixels between them.
  static constexpr int kRowY[3] = {66, 91, 116};
  static constexpr int kColumnX[2] = {129, 224};
  for (int row = 0; row < 3; ++row)
    if (!m_apLabels[row])
      m_apLabels[row] = AddText(nullptr, -1, GetString(kLabels[row]), TEXT_FONT, 100, 20, 19, kRowY[row], 4,
                                JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  for (int team = 0; team < 2; ++team) {
    if (!m_apHeaders[team])
      m_apHeaders[team] = AddText(nullptr, -1, GetString(kHeaders[team]), TEXT_FONT, 90, 20, kColumnX[team], 41, 4,
                                  JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
    for (int row = 0; row < 3; ++row)
      if (!m_apNumbers[team][row])
        m_apNumbers[team][row] = AddText(nullptr, -1, "", TEXT_FONT, 90, 20, kColumnX[team], kRowY[row], 4,
                                         JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  }
  // The marker's position here does not matter, since Open centres it on a total before showing
  // it.
  if (!m_poWinner) m_poWinner = AddView(nullptr, -1, WINNER_VIEW, 0, 0, 100, 0, 255, false);
  if (!m_poReplay) m_poReplay = AddView(nullptr, -1, REPLAY_VIEW, 0, 0, 0, 0, 255, false);
  AddRect(nullptr, -1, 329, 1, 3, 148, 1, FRAME_R, FRAME_G, FRAME_B, FRAME_R, FRAME_G, FRAME_B);
  AddRect(nullptr, -1, 329, 1, 4, 149, 1, 255, 255, 255, 255, 255, 255);
}

// Can be called again after each hand: it refills the numbers and sets the labels, button places
// and marks for the present case, so nothing depends on how the dialog was last left.
void EuchreStandingsDialog::Open() {
  if (!euchGame || !m_poOk) return;
  kivPlane::Show();
  // Both marks start hidden because only the branches below show them, and an earlier opening may
  // have left one visible.
  m_poWinner->Hide();
  m_poReplay->Hide();
  const EuchrePlayer* teams[2] = {euchGame->PlayerAtPosition(EUCHRE_BOTTOM), euchGame->PlayerAtPosition(EUCHRE_LEFT)};
  for (int team = 0; team < 2; ++team) {
    const EuchrePlayer* p = teams[team];
    // The order must match the three row labels set in Init: tricks, points of the hand, total. A
    // missing player gives zeros.
    const int values[3] = {p ? p->GetTeamTricks() : 0, p ? p->GetLastPoints() : 0, p ? p->GetScore() : 0};
    for (int row = 0; row < 3; ++row) m_apNumbers[team][row]->SetText(std::to_string(values[row]).c_str());
  }
  m_poOk->Show();
  const int needed = euchGame->GetPointsNeededToWin();
  const bool replaying = Replaying();
  if (replaying) {
    // A replay offers no review, so OK stands alone near the middle at 110; after an ordinary hand
    // it moves to 217 to leave room for the review button at 10.
    m_poReview->Hide();
    m_poReplay->MoveTo(40, 0);
    m_poReplay->Show();
    m_poOk->SetLabelText(GetString("SID_CARD_ENDREPLAY"));
    m_poOk->MoveTo(110, 155);
    m_poTitleText->SetText(GetString("SID_CARD_REPLAYHANDRESULTS"));
  } else {
    // A hand that everyone passed has no tricks to look back on, so the review label and the title
    // both change. Both title formats are filled with the points needed to win.
    const bool passedOut = euchGame->IsPassedOut();
    m_poReview->SetLabelText(GetString(passedOut ? "SID_EUCHRE_REVIEWHAND" : "SID_CARD_REVIEWTRICKS"));
    m_poReview->Show();
    m_poOk->SetLabelText(GetString("SID_GENERIC_OK"));
    m_poOk->MoveTo(217, 155);
    m_poTitleText->SetText(
        FillTextFields(GetString(passedOut ? "SID_EUCHRE_NOBIDS_FORMAT" : "SID_EUCHRE_CURRENTSTANDINGS_FORMAT"),
                         {std::to_string(needed).c_str()})
            .c_str());
  }
  for (kivText* label : m_apLabels) label->Show();
  for (kivText* header : m_apHeaders) header->Show();
  for (auto& column : m_apNumbers) ShowAll({column[0], column[1], column[2]});

  // A replay is left out, so its title is not replaced by the winners' names even if the game is
  // over.
  if (euchGame->IsGameOver() && !replaying) {
    // The first seat that reached the score names the winning partnership.
    int winners = -1;
    // The search stops at the first seat whose score reaches the target, and that seat's position
    // gives the column: 1 for left or right, 0 otherwise. If no seat qualifies, winners stays -1
    // and the title set above remains.
    for (int seat = 0; seat < 4 && winners < 0; ++seat) {
      const EuchrePlayer* p = euchGame->GetPlayer(seat);
      if (p && p->GetScore() >= needed)
        winners = p->GetPosition() == EUCHRE_RIGHT || p->GetPosition() == EUCHRE_LEFT ? 1 : 0;
    }
    if (winners >= 0) {
      // Partners sit two seats apart, so column 1 gives seats 1 and 3 and column 0 gives seats 0
      // and 2.
      const int low = winners == 1 ? 1 : 0, high = low + 2;
      m_poTitleText->SetTextFit(
          FillTextFields(GetString("SID_EUCHRE_PLAYERWON_FORMAT"), {Name(low), Name(high)}).c_str());
    }
    // Index 2 is the total row, the figure that decided the game.
    m_poWinner->CenterOn(m_apNumbers[winners == 1 ? 1 : 0][2]);
    m_poWinner->Show();
  }
  if (EuchreTable* table = Table())
    if (EuchreScoreDisplay* display = table->GetScoreDisplay()) display->Update();
}

// Opens the review without closing the standings. Other ids are ignored, and nothing happens if
// the room, its table or the review dialog is absent.
void EuchreStandingsDialog::ButtonClicked(int id) {
  if (id != ID_REVIEW) return;
  if (EuchreTable* table = Table())
    if (EuchreReviewTricksDialog* review = table->GetReviewDialog()) review->Open(false, false);
}
