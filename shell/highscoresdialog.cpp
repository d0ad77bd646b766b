/*
 * Shows a game's ten best scores as a board built from separate text, view and rectangle parts.
 * ShowBoard makes the parts, reads the table into m_aRows and prepares the leader's figure;
 * StepAttractMode then fills and shows them through ShowHeader and ShowRows, so it has something
 * to show only after ShowBoard has returned true. OnClick ends the board, through the room if
 * g_poHighScoresDialog points at it and by deleting itself if not. The attract mode script pages
 * the board by its own state number and looks at that global before each step, since the board can
 * be gone by then.
 */
#include "shell/highscoresdialog.h"

#include <cstdio>
#include <string>

#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivfeature.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/facecreator.h"
#include "shell/facerecord.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/shell.h"
#include "shell/shellproducts.h"

namespace {

constexpr int kBoardView = 2505000;
constexpr int kTitleView = 2505001;
constexpr int kBoardPriority = 10000;
constexpr int kCentred = JUSTIFY_CENTER | JUSTIFY_VCENTER;
constexpr int kLeft = JUSTIFY_LEFT | JUSTIFY_VCENTER;
constexpr int kRight = JUSTIFY_RIGHT | JUSTIFY_VCENTER;
// The rank column ends where the names begin; it is wider than the rank
// numbers need in the engine's own fonts so that "10" fits our font too.
constexpr int kRankX = 120;
constexpr int kRankWidth = 35;
// The face file name under which the leader's own face is shown.
constexpr const char* kLeaderFace = "high score leader";

RoomInterface* CurrentGame() {
  Shell* shell = GetShell();
  return shell ? shell->GetCurrentRoomInterface() : nullptr;
}

const HighScoresLook& Look() {
  Shell* shell = GetShell();
  return shell ? shell->GetHighScoresLook() : HighScoresDialog::CardGamesLook();
}

// The card games' leader row, bar, figure and other rows, before the shift.
constexpr int kLeaderX = 196;
constexpr int kBarX = 73;
constexpr int kFigureX = 89;
constexpr int kRowsX = 166;

// Row 1 stands at 162 and row 9 at 162 + 24 * 8 = 354, so the last one ends at 378, just above the
// click-to-end text at 380. The leader does not use this: its line is at 101.
int RowY(int row) { return 162 + 24 * (row - 1); }

void ShowAt(kivFeature* part, int x, int y) {
  if (!part) return;
  part->MoveTo(x, y);
  part->Show();
}

}  // namespace

HighScoresDialog* g_poHighScoresDialog = nullptr;

HighScoresDialog::HighScoresDialog() { pendingFeatures.Delete(this); }

HighScoresDialog::~HighScoresDialog() {
  // The character goes first, while the player that leads to it still exists. A board that ended
  // early has null parts, and m_apRanks[0] is never set; deleting null does nothing.
  if (m_poPlayer) {
    m_poPlayer->DeleteCharacter();
    delete m_poPlayer;
  }
  for (int i = 0; i < HIGH_SCORE_ROWS; ++i) {
    delete m_apNames[i];
    delete m_apScores[i];
    delete m_apRanks[i];
  }
  delete m_poTitleBack;
  delete m_poTitle;
  delete m_poHeading;
  delete m_poSubheading;
  delete m_poClickToEnd;
  delete m_poLeaderFrame;
  delete m_poPortraitFrame;
  if (g_poHighScoresDialog == this) g_poHighScoresDialog = nullptr;
}

// Takes x and y relative to the board and leaves the part hidden. The board owns the result and
// its destructor deletes it, so a new part needs a member of its own there.
kivText* HighScoresDialog::MakeText(const char* text, int font, int width, int height, int x, int y, int priority,
                                    int justify) {
  auto* part = MakeWidgetPart(new kivText);
  part->SetPlane(m_poPlane);
  part->Init(text ? text : "", font, width, height, GetX() + x, GetY() + y, priority, justify, -1);
  part->Hide();
  return part;
}

const HighScoresLook& HighScoresDialog::CardGamesLook() {
  // The bar runs from 73 to 73 + 453 = 526 and the leader's texts from 196 to 196 + 320 = 516, so
  // they end inside it.
  static const HighScoresLook look = {0, 320, 453, false, true};
  return look;
}

bool HighScoresDialog::ShowBoard() {
  const HighScoresLook& look = Look();
  const int dx = look.shift;
  RoomInterface* game = CurrentGame();
  Shell* shell = GetShell();
  // This has to come before the parts: they take their place from GetX and GetY and their layer
  // from GetPriority.
  SetViewAndInit(kBoardView, 0, 0, kBoardPriority, -1);
  Hide();
  const int p = GetPriority();
  m_poTitleBack = MakeWidgetPart(new kivView);
  m_poTitleBack->SetPlane(m_poPlane);
  m_poTitleBack->SetViewAndInit(kTitleView, GetX(), GetY(), p + 5, -1);
  m_poTitleBack->Hide();
  // The texts on the title's backdrop stand one above it: at the same
  // priority the later part is drawn under the earlier one.
  m_poTitle = MakeText(game ? game->GetHighScoresTitle() : "", 153, 599, 39, 0, 11, p + 6, kCentred);
  if (const char* heading = game ? game->GetHighScoresHeading() : nullptr)
    m_poHeading = MakeText(heading, 150, 599, 25, 0, 46, p + 6, kCentred);
  // Name and score share one box and are kept apart by justification alone, left and right; the
  // other rows do the same with a box 295 wide.
  m_apNames[0] = MakeText("", 153, look.leaderWidth, 34, kLeaderX + dx, 101, p + 4, kLeft);
  m_apScores[0] = MakeText("", 153, look.leaderWidth, 34, kLeaderX + dx, 101, p + 4, kRight);
  m_poLeaderFrame = MakeWidgetPart(new kivRect);
  m_poLeaderFrame->SetPlane(m_poPlane);
  m_poLeaderFrame->InitRect(look.barWidth, 34, GetX() + kBarX + dx, GetY() + 101, p + 2, -1);
  m_poLeaderFrame->SetFrameColor(222, 255, 0);
  m_poLeaderFrame->Hide();

  // The board only reads: a table that is missing or cannot be read whole
  // ends it, and the file is left as it is.
  if (!ReadCurrentHighScoreTable(m_aRows, HIGH_SCORE_ROWS)) {
    // A product that reports it says so when the file is not there at all.
    if (look.reportsMissingFile && !CurrentHighScoreFileExists())
      ShowMessageBox(GetString("SID_SHELL_HIGHSCORES_FILENOTFOUND"), GetString("SID_GENERIC_ERROR"), host::MBS_OK);
    // With no event there is nothing to claim. The call may delete this object, so only the return
    // may follow it.
    OnClick(nullptr);
    return false;
  }
  MakeLeader();

  m_poPortraitFrame = MakeWidgetPart(new kivView);
  m_poPortraitFrame->SetPlane(m_poPlane);
  m_poPortraitFrame->SetViewAndInit(shell ? shell->GetHighScoresView() : 3300232, GetX() + kFigureX + dx,
                                     GetY() + 74, p + 6, -1);
  m_poPortraitFrame->Hide();
  char rank[16];
  // Starts at 1: the leader gets no rank text, so m_apRanks[0] stays null. Row 1 reads "2" and row
  // 9 "10".
  for (int row = 1; row < HIGH_SCORE_ROWS; ++row) {
    m_apNames[row] = MakeText("", 151, 295, 24, kRowsX + dx, RowY(row), p + 2, kLeft);
    m_apScores[row] = MakeText("", 151, 295, 24, kRowsX + dx, RowY(row), p + 2, kRight);
    std::snprintf(rank, sizeof rank, "%d", row + 1);
    m_apRanks[row] = MakeText(rank, 151, kRankWidth, 24, kRankX + dx, RowY(row), p + 2, kRight);
  }

  // The rows the seats just entered stand out.
  if (shell) {
    for (int32_t mark : shell->m_aLastHighScoreRows) {
      // The range check also keeps the mark from indexing outside the arrays. Names and scores
      // shown here are still empty; ShowRows sets the text later and leaves the font chosen here
      // alone.
      if (mark < 0 || mark >= HIGH_SCORE_ROWS) continue;
      const int font = mark == 0 ? 155 : 154;
      m_apNames[mark]->SetFont(font, -1, KIV_DEFAULT_TEXT_COLOR);
      m_apScores[mark]->SetFont(font, -1, KIV_DEFAULT_TEXT_COLOR);
      m_apNames[mark]->Show();
      m_apScores[mark]->Show();
      if (mark > 0) {
        m_apRanks[mark]->SetFont(154, -1, KIV_DEFAULT_TEXT_COLOR);
        m_apRanks[mark]->Show();
      } else {
        m_poLeaderFrame->SetFrameColor(128, 216, 255);
      }
    }
  }

  std::string end = GetString("SID_SHELL_HIGHSCORES_CLICKTOEND");
  end += " ";
  m_poClickToEnd = MakeText(end.c_str(), 139, 200, 20, 390, 380, p + 2, kRight);
  m_poClickToEnd->Show();
  // Uses the same place as the heading; ShowHeader shows it only when there is no heading.
  if (const char* subheading = game ? game->GetHighScoresSubheading() : nullptr)
    m_poSubheading = MakeText(subheading, 139, 599, 25, 0, 46, p + 6, kCentred);
  return true;
}

void HighScoresDialog::MakeLeader() {
  Shell* shell = GetShell();
  const HighScoreEntry& leader = m_aRows[0];
  // A row of a kind or a character this program does not know shows no
  // figure; its name and score still do.
  const bool computer = leader.m_nKind == HIGH_SCORE_COMPUTER && FindCharacterRowById(leader.m_nCharacter);
  const bool portrait = leader.m_nKind == HIGH_SCORE_PORTRAIT;
  const bool face = leader.m_nKind == HIGH_SCORE_FACE;
  if (!shell || !(computer || portrait || face)) return;
  int portraitIndex = -1;
  if (portrait) {
    portraitIndex = shell->FindPortrait(leader.m_aPortrait[0], leader.m_aPortrait[1], leader.m_aPortrait[2]);
    if (portraitIndex < 0) return;
  }
  FaceRecord record;
  if (face && !record.FromBytes(std::string(reinterpret_cast<const char*>(leader.m_aFace), sizeof leader.m_aFace)))
    return;

  // Made only once the row has passed its checks; an earlier return leaves m_poPlayer null, which
  // ShowRows and the destructor accept.
  m_poPlayer = shell->CreatePlayer();
  m_poPlayer->Init(-1, 0);
  // The type and portrait index must be in the settings before CreateCharacter. Kinds 1 and 2 are
  // stored as the player type unchanged, so their numbers have to agree with the player types.
  GameSettings& settings = m_poPlayer->GetSettings();
  // A created face is shown from the row's own pieces, never read from the
  // faces folder: the figure is made as a portrait's and given the face after.
  settings.m_nPlayerType = face ? PLAYER_PORTRAIT : leader.m_nKind;
  if (portrait) settings.m_nPortraitIndex = portraitIndex;
  m_poPlayer->CreateCharacter(computer ? leader.m_nCharacter : -1, m_poPlane, false, false, false);
  Character* figure = m_poPlayer->GetCharacter();
  if (!figure) return;
  if (face) {
    settings.m_nPlayerType = PLAYER_FACE;
    std::snprintf(settings.m_szFaceFile, sizeof settings.m_szFaceFile, "%s", kLeaderFace);
    figure->SetFaceRecord(kLeaderFace, record);
  }
  figure->SetPriority(GetPriority() + 8);
  figure->MoveTo(GetX() + kFigureX + Look().shift, GetY() + 74);
  figure->Hide(true);
}

bool HighScoresDialog::StepAttractMode(bool paging, int step) {
  if (!paging) {
    ShowHeader();
    ShowRows(0);
    ShowRows(1);
    return true;
  }
  if (step == 1)
    ShowHeader();
  else if (step == 2)
    ShowRows(0);
  else if (step == 3)
    ShowRows(1);
  return true;
}

void HighScoresDialog::ShowHeader() {
  const int x = GetX(), y = GetY();
  // ShowRows shows only parts, not the board's own view, so the header page has to come first.
  Show();
  ShowAt(m_poTitleBack, x, y);
  ShowAt(m_poTitle, x, y + 11);
  ShowAt(m_poHeading ? m_poHeading : m_poSubheading, x, y + 46);
  ShowAt(m_poClickToEnd, x + 390, y + 380);
}

void HighScoresDialog::ShowRows(int fromRow) {
  Shell* shell = GetShell();
  if (!shell || !shell->IsGameRoom(-1)) return;
  RoomInterface* game = CurrentGame();
  const int x = GetX(), y = GetY();
  const int dx = Look().shift;
  if (m_poLeaderFrame && m_poLeaderFrame->IsHidden()) ShowAt(m_poLeaderFrame, x + kBarX + dx, y + 101);
  if (m_poPortraitFrame && m_poPortraitFrame->IsHidden()) ShowAt(m_poPortraitFrame, x + kFigureX + dx, y + 74);
  ShowAt(m_poClickToEnd, x + 390, y + 380);
  char text[64];
  for (int i = fromRow; i < HIGH_SCORE_ROWS; ++i) {
    if (!m_apNames[i] || !m_apScores[i]) continue;
    std::snprintf(text, sizeof text, "%s", m_aRows[i].m_szName);
    m_apNames[i]->SetText(text);
    // Emptied so that without a game the score is blank instead of repeating the name.
    text[0] = 0;
    if (game) game->FormatScore(m_aRows[i].m_nScore, text, sizeof text);
    m_apScores[i]->SetText(text);
    // With fromRow 0 the loop places row 0 on the leader's line at 101 and breaks below; otherwise
    // row i goes to RowY(i), row 3 for example to 162 + 48 = 210.
    const int ty = fromRow == 0 ? y + 101 : y + RowY(i);
    ShowAt(m_apNames[i], x + (fromRow == 0 ? kLeaderX : kRowsX) + dx, ty);
    ShowAt(m_apScores[i], x + (fromRow == 0 ? kLeaderX : kRowsX) + dx, ty);
    if (i > 0 && m_apRanks[i]) {
      std::snprintf(text, sizeof text, "%d", i + 1);
      m_apRanks[i]->SetText(text);
      ShowAt(m_apRanks[i], x + kRankX + dx, y + RowY(i));
    }
    if (fromRow == 0) break;
  }
  if (fromRow != 0 || !m_poPlayer) return;
  if (Character* figure = m_poPlayer->GetCharacter()) {
    figure->Show(true, 0);
    figure->SetCanGesture(false);
    figure->SetCanIdle(false);
    figure->MoveTo(x + kFigureX + dx, y + 74);
    figure->Show(false, 0);
  }
}

void HighScoresDialog::OnClick(kivEvent* event) {
  Room* room = GetCurrentRoom();
  RoomInterface* game = CurrentGame();
  if (event) {
    const bool attract = room && room->IsAttractMode();
    if (!attract || !game || !game->ShowsHighScoreValues()) event->m_bClaimed = true;
  }
  // Either branch may destroy this object, so nothing may use it after this.
  if (room && g_poHighScoresDialog == this)
    room->CloseHighScoresDialog();
  else
    delete this;
}

// ---------------------------------------------------------------------------
HighScoresAttractModeScript::HighScoresAttractModeScript(int delay) : m_nDelay(delay == 0 ? 60 : delay) {
  RoomInterface* game = CurrentGame();
  m_bRunOnce = game && game->HasHighScoresAttractMode();
}

HighScoresAttractModeScript::~HighScoresAttractModeScript() {
  if (Room* room = GetCurrentRoom(); room && g_poHighScoresDialog) room->CloseHighScoresDialog();
}

// States 1 to 3 show the header, the leader and the other rows for 90 ticks each. State 4 passes
// step 4, which shows nothing new, and holds the board for 600, so it is up for 90 * 3 + 600 = 870
// ticks before the default state closes it and, unless the script runs once, cues state 1 again
// after 300.
void HighScoresAttractModeScript::DoState() {
  Room* room = GetCurrentRoom();
  switch (GetState()) {
    case 0: CueIn(1, m_nDelay); break;
    case 1:
      CueIn(2, 90);
      if (room) room->OpenHighScoresDialog(true, 1);
      break;
    case 2:
    case 3:
    case 4:
      CueIn(GetState() + 1, GetState() == 4 ? 600 : 90);
      if (g_poHighScoresDialog) g_poHighScoresDialog->StepAttractMode(true, GetState());
      break;
    default:
      if (room) room->CloseHighScoresDialog();
      if (m_bRunOnce && room) {
        // Ends this script: nothing may touch it afterwards.
        room->SetHighScoresAttractMode(false, 0);
        return;
      }
      CueIn(1, 300);
      break;
  }
}
