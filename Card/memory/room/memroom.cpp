/*
 * Runs the room around the game: a script of numbered states deals a board, shows the banner, peek
 * or blackout, then waits in STATE_WAIT until an animation cues the next state. From the winner
 * check it goes back to play, on to a next round through STATE_SOUND, or to the standings and a
 * new game. The room owns the game, the timer and the banner, and the script reaches them through
 * the global room pointer. The options page works on the stored settings rather than on the game,
 * and their differences from the dialog decide whether a restart is needed.
 */
#include "Card/memory/room/memroom.h"

#include <algorithm>
#include <cstdio>

#include "Card/cardrestore.h"
#include "Card/memory/memorystate.h"
#include "Card/memory/room/memcard.h"
#include "Card/memory/room/memgame.h"
#include "Card/memory/room/memscripts.h"
#include "Card/memory/room/memshellhooks.h"
#include "host/host.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/settingsdialog.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/util.h"

MemoryRoom* memoryRoom = nullptr;

namespace {

constexpr int SOUND_NEW_BOARD = 5034;
constexpr int SOUND_PEEK_OVER = 3113007;

// The options page's groups.
constexpr int GROUP_OPTIONS = 1;
constexpr int GROUP_PEEK = 2;
constexpr int GROUP_PAIRS = 3;
constexpr int GROUP_GRID = 4;
constexpr int GROUP_DIFFICULTY = 5;
constexpr int GROUP_COLOUR = 6;
constexpr int GROUP_HELP = 7;
// The stored settings are indexes into these label lists, not the numbers shown: pairsToWin 1 is
// "40", gridSize 2 is "6x6".
const char* const kPairsLabels[3] = {"20", "40", "60"};
const char* const kGridLabels[3] = {"4x4", "6x4", "6x6"};
const char* const kDifficultyKeys[4] = {"SID_MEMORY_EASY", "SID_MEMORY_MEDIUM", "SID_MEMORY_HARD",
                                        "SID_MEMORY_BRAINSTRAIN"};
const char* const kColourKeys[4] = {"SID_MEMORY_BLUE", "SID_MEMORY_GREEN", "SID_MEMORY_YELLOW", "SID_MEMORY_PURPLE"};
// The help rows in order: the peek box, the pairs, the grids, the
// difficulties, the colours.
const SettingsHelpItem kHelp[] = {
    {GROUP_PEEK, 0, 'C', "SID_MEMORY_ROLLOVER1"},        {GROUP_PAIRS, 0, 'R', "SID_MEMORY_ROLLOVER2"},
    {GROUP_PAIRS, 1, 'R', "SID_MEMORY_ROLLOVER3"},       {GROUP_PAIRS, 2, 'R', "SID_MEMORY_ROLLOVER4"},
    {GROUP_GRID, 0, 'R', "SID_MEMORY_ROLLOVER5"},        {GROUP_GRID, 1, 'R', "SID_MEMORY_ROLLOVER6"},
    {GROUP_GRID, 2, 'R', "SID_MEMORY_ROLLOVER7"},        {GROUP_DIFFICULTY, 0, 'R', "SID_MEMORY_ROLLOVER8"},
    {GROUP_DIFFICULTY, 1, 'R', "SID_MEMORY_ROLLOVER9"},  {GROUP_DIFFICULTY, 2, 'R', "SID_MEMORY_ROLLOVER10"},
    {GROUP_DIFFICULTY, 3, 'R', "SID_MEMORY_ROLLOVER11"}, {GROUP_COLOUR, 0, 'R', "SID_MEMORY_ROLLOVER12"},
    {GROUP_COLOUR, 1, 'R', "SID_MEMORY_ROLLOVER13"},     {GROUP_COLOUR, 2, 'R', "SID_MEMORY_ROLLOVER14"},
    {GROUP_COLOUR, 3, 'R', "SID_MEMORY_ROLLOVER15"},
};
// The first help row of the grid sizes, and the last that restarts.
constexpr int FIRST_SOLO_ROW = 4;
// Counted in kHelp: row 0 is the peek box, 1 to 3 the pairs, 4 to 6 the grids, 7 to 10 the
// difficulties, 11 to 14 the colours. Adding or moving a row there can shift both numbers.
constexpr int LAST_RESTART_ROW = 10;

int SelectionOr(SettingsDialog* dialog, int group, int fallback) {
  const int index = dialog->GetRadioSelection(group);
  return index >= 0 ? index : fallback;
}

}  // namespace

// The help box's text: the control's help, with the restart note where the
// room says so.
class MemorySettingsHelpText : public CardOptionsHelpText {
 public:
  MemorySettingsHelpText() : CardOptionsHelpText(kHelp) {}
};

// ---------------------------------------------------------------------------
// The timer and the banner.

MemoryTimer::MemoryTimer() { kivProp::Init(); }

// Stopping keeps the count, so StartTimer goes on from it; RestoreTimer is what sets it anew.
void MemoryTimer::Doit() {
  if (running) ++ticks;
}

MemoryPlayerStart::MemoryPlayerStart() {
  m_pBackdrop = new kivView;
  m_pBackdrop->SetViewAndInit(BACKDROP_VIEW, 0, -8, 9010, -1);
  m_pBackdrop->Hide();
  m_pSecond = new kivView;
  m_pSecond->SetViewAndInit(SECOND_VIEW, 0, 0, 9005, -1);
  m_pSecond->Hide();
  m_pText = new kivText;
  m_pText->Init("", 12, 186, 89, 305, 378, 9020, 48, -1);
  m_pText->Hide();
}

MemoryPlayerStart::~MemoryPlayerStart() {
  delete m_pText;
  delete m_pSecond;
  delete m_pBackdrop;
}

void MemoryPlayerStart::Show(MemoryPlayer* player, bool withSecondView) {
  m_pBackdrop->Show();
  if (withSecondView)
    m_pSecond->Show();
  else
    m_pSecond->Hide();
  Shell* shell = GetShell();
  const char* name = shell && player ? shell->GetPlayerName(player->GetSeat()) : nullptr;
  char text[256];
  std::snprintf(text, sizeof text, GetString("SID_MEMORY_STARTER_FORMAT"), name ? name : "");
  m_pText->MoveTo(305, 378);
  m_pText->SetText(text);
  m_pText->Show();
}

void MemoryPlayerStart::Hide() {
  m_pBackdrop->Hide();
  m_pSecond->Hide();
  m_pText->Hide();
}

bool MemoryPlayerStart::IsShown() const { return m_pBackdrop->IsShown(); }

// ---------------------------------------------------------------------------
// The room script.

void MemoryRoomScript::DoState() {
  MemoryRoom* room = memoryRoom;
  if (!room) return;
  // STATE_START creates the game, so it alone may run without one; in the other states game is not
  // null.
  if (GetState() != MemoryRoom::STATE_START && !room->GetGame()) return;
  MemoryGame* game = room->GetGame();
  switch (GetState()) {
    case MemoryRoom::STATE_START:
      room->StartGame();
      // Asked from the room again, because game above was read before StartGame and is null the
      // first time.
      room->GetGame()->SetBusy(true);
      // The flag lives in the script, so the dialog opens once for this script and not again with
      // a later new game.
      if (!m_bGettingStartedShown) {
        room->OpenGettingStartedDialog(false, true);
        m_bGettingStartedShown = true;
      }
      CueIn(MemoryRoom::STATE_SOUND, 10);
      break;
    case MemoryRoom::STATE_SOUND:
      MemoryPlaySound(SOUND_NEW_BOARD);
      CueIn(MemoryRoom::STATE_RESET_TIMER, 60);
      break;
    case MemoryRoom::STATE_RESET_TIMER:
      // Zero and stopped: the clock starts with the card that opens the game, or at the end of a
      // later round's peek.
      room->RestoreTimer(0, false);
      CueIn(MemoryRoom::STATE_LAY_OUT, 0);
      break;
    case MemoryRoom::STATE_LAY_OUT:
      game->LayOutCards();
      CueIn(MemoryRoom::STATE_BOARD_START, 30);
      break;
    case MemoryRoom::STATE_BOARD_START:
      // The rules choose the way to the first click: solo goes straight to STATE_READY, a banner
      // stands for 180 first, blackout goes to STATE_PEEK at once, and a peek shows its screen
      // before that.
      switch (game->State().GetBoardStart()) {
        case MemoryBoardStart::Solo: CueIn(MemoryRoom::STATE_READY, 0); break;
        case MemoryBoardStart::Banner:
          room->GetBanner()->Show(game->GetCurrentMemoryPlayer(), true);
          CueIn(MemoryRoom::STATE_READY, 180);
          break;
        case MemoryBoardStart::Blackout: CueIn(MemoryRoom::STATE_PEEK, 0); break;
        case MemoryBoardStart::Peek:
          // The peek follows when the screen ends.
          SetChild(new PeekScreenScript);
          CueIn(MemoryRoom::STATE_PEEK, 0);
          break;
      }
      break;
    case MemoryRoom::STATE_PEEK:
      room->GetBanner()->Hide();
      // A blackout round skips the peek: the faces are not shown and STATE_PEEK_OVER is passed by.
      if (game->IsBlackoutRound()) {
        DebugPrintf("BLACKOUT!!!!\n");
        // The clicks follow the curtain.
        SetChild(new BlackOutScript);
        CueIn(MemoryRoom::STATE_READY, 0);
      } else {
        game->ShowAllCards(true);
        CueIn(MemoryRoom::STATE_PEEK_OVER, game->GetPeekTime());
      }
      break;
    case MemoryRoom::STATE_PEEK_OVER:
      // In a fresh game the clock waits for the first card turned; in a later round it starts
      // here.
      if (!game->IsFreshGame()) room->StartTimer();
      game->ShowAllCards(false);
      MemoryPlaySound(SOUND_PEEK_OVER);
      CueIn(MemoryRoom::STATE_READY, 0);
      break;
    case MemoryRoom::STATE_NEXT_PLAYER:
      game->NextPlayer();
      CueIn(MemoryRoom::STATE_READY, 0);
      break;
    case MemoryRoom::STATE_READY:
      if (game->GetNumPlayers() == 2) room->GetBanner()->Hide();
      // Deals, peeks and restores all come through here, the one state that clears busy and allows
      // saving again.
      game->SetBusy(false);
      room->EnableSaveMenuItem(true);
      CueIn(MemoryRoom::STATE_WAIT, 0);
      break;
    case MemoryRoom::STATE_WAIT:
      // The clicks go on: the match animation sends the script to 10, the
      // no-match animation to 7.
      break;
    case MemoryRoom::STATE_CHECK_WINNER:
      DebugPrintf("checking for winner\n");
      room->EnableSaveMenuItem(false);
      // The win is asked for first: a pair that both wins and clears the board ends the game and
      // starts no further round.
      if (game->IsWon()) {
        DebugPrintf("WE HAVE A WINNER\n");
        game->CheckRewards(2);
        CueIn(MemoryRoom::STATE_END, 0);
      } else if (game->IsRoundOver()) {
        room->StopTimer();
        game->NextRound();
        // STATE_SOUND rather than STATE_START, which would begin a whole new game instead of the
        // next round.
        CueIn(MemoryRoom::STATE_SOUND, 0);
      } else {
        CueIn(MemoryRoom::STATE_READY, 0);
      }
      break;
    case MemoryRoom::STATE_END:
      room->StopTimer();
      game->SetBusy(true);
      game->EndGame();
      // The standings' OK cues the script.
      CueIn(MemoryRoom::STATE_AFTER_STANDINGS, -1);
      break;
    case MemoryRoom::STATE_AFTER_STANDINGS:
      DebugPrintf("winning animation\n");
      CueIn(MemoryRoom::STATE_NEW_GAME, 0);
      break;
    case MemoryRoom::STATE_NEW_GAME: CueIn(MemoryRoom::STATE_START, 30); break;
    default: Assert("0", __FILE__, __LINE__); break;
  }
}

// ---------------------------------------------------------------------------
// The room.

MemoryRoom::MemoryRoom() {
  if (KIVshell) KIVshell->SetWindowTitle(GetString("SID_MEMORY_MEMORYMATCH"));
  memoryRoom = this;
}

MemoryRoom::~MemoryRoom() {
  // The room script and its animations reach the game: they go first.
  SetScript(nullptr);
  if (KIVshell) KIVshell->SetWindowTitle(nullptr);
  m_pGame.reset();
  if (memoryRoom == this) memoryRoom = nullptr;
  m_pTimer.reset();
  m_pBanner.reset();
}

void MemoryRoom::Init() {
  CardRoom::Init();
  SetScript(new MemoryRoomScript);
  m_pTimer = std::make_unique<MemoryTimer>();
  m_pBanner = std::make_unique<MemoryPlayerStart>();
}

void MemoryRoom::StartGame() {
  if (!m_pGame) m_pGame = std::make_unique<MemoryGame>(*this, GetRandom());
  m_pGame->NewGame();
}

void MemoryRoom::Restart() {
  if (!m_pGame) {
    // The room script's first state is still to come: it starts the game.
    CueRoomScript(STATE_START, 0);
    return;
  }
  kivScript* script = GetScript();
  // A running animation may reach for cards of the board being replaced, so it is dropped before
  // the rules start anew.
  if (script && script->GetChild()) script->SetChild(nullptr);
  m_pBanner->Hide();
  m_pGame->Restart();
  // NewGame has already run inside Restart, so the script enters after STATE_START, which would
  // run it a second time.
  CueRoomScript(STATE_SOUND, 0);
}

// Takes ownership of the script: the room script gets it as its child, and without a room script
// it is deleted here. Callers therefore pass a newly made script and keep no pointer.
void MemoryRoom::RunChild(kivScript* script) {
  if (kivScript* room = GetScript())
    room->SetChild(script);
  else
    delete script;
}

void MemoryRoom::StartTimer() {
  if (m_pTimer) m_pTimer->running = true;
}

void MemoryRoom::StopTimer() {
  if (m_pTimer) m_pTimer->running = false;
}

void MemoryRoom::RestoreTimer(int32_t ticks, bool running) {
  if (!m_pTimer) return;
  m_pTimer->ticks = ticks;
  m_pTimer->running = running;
}

int32_t MemoryRoom::GetTimerTicks() const { return m_pTimer ? m_pTimer->ticks : 0; }

// The menu offers the mode not in play; with no game yet the room counts as solo, so the
// two-player item is enabled.
void MemoryRoom::UpdateGameMenu() {
  const bool solo = !m_pGame || m_pGame->GetNumPlayers() != 2;
  EnableMenuItem(MEMORY_MENU_ONE_PLAYER, !solo);
  EnableMenuItem(MEMORY_MENU_TWO_PLAYERS, solo);
}

// Over also means not begun: with no game or a fresh one there is nothing to lose, so NewGame asks
// no question and changed options need no restart warning.
bool MemoryRoom::IsGameOver() { return !m_pGame || m_pGame->IsFreshGame(); }

void MemoryRoom::NewGame(bool force) {
  if (!IsGameOver() && !force &&
      ShowMessageBox(GetString("SID_GENERIC_CONFIRMRESTART"), GetString("SID_MEMORY_INPROGRESS"),
                     host::MBS_YESNO) != host::IDR_YES)
    return;
  Restart();
}

void MemoryRoom::SyncState(RecordStream& stream) {
  if (!m_pGame) return;
  MemorySavedGame record;
  m_pGame->SaveState(record);
  record.Sync(stream);
}

int MemoryRoom::GetSaveStateSize() { return MEMORY_STATE_SIZE; }

void MemoryRoom::RestoreState(const uint8_t* buffer) {
  MemorySavedGame record;
  if (!ReadRestoredRecord(m_pGame ? buffer : nullptr, MEMORY_STATE_SIZE, record, "SID_MEMORY_MEMORYMATCH")) return;
  m_pBanner->Hide();
  m_pGame->RestoreState(record);
}

int MemoryRoom::GetGameNumber() { return MEMORY_GAME_INDEX; }

bool MemoryRoom::IsSavedGameSound(const SavedGame& game) {
  return SavedStateReads(game, MemorySavedGame());
}

Character* MemoryRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  MemoryPlayer* player = m_pGame ? m_pGame->GetCurrentMemoryPlayer() : nullptr;
  // A solo game gives null, as does a handle still at -1, its seat before SetSeat.
  if (!shell || !player || m_pGame->GetNumPlayers() != 2 || player->GetSeat() == -1) return nullptr;
  return shell->GetCharacter(player->GetSeat());
}

void MemoryRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(dialog, {"SID_MEMORY_GETTINGSTARTED1"});
}

void MemoryRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog) return;
  ShellMemoryHooks hooks;
  // Remembered because the peek and pairs controls exist only on a two-player page;
  // SettingsNeedRestart and ApplySettingsPage read them only if this is 2.
  m_nPagePlayers = hooks.GetNumPlayers();
  const MemorySettings settings = hooks.GetSettings();
  if (m_nPagePlayers == 2) {
    dialog->AddGroupBox(GROUP_OPTIONS, GetString("SID_GENERIC_GAMEOPTIONS"), 12, 74, 243, 43);
    dialog->AddCheckBox(GROUP_PEEK, GetString("SID_MEMORY_PEEK"), 18, 93);
    dialog->AddRadioRow(GROUP_PAIRS, GetString("SID_MEMORY_PAIRSTOWIN"), 12, 142, 243, 3, kPairsLabels, 103, 180);
  }
  dialog->AddRadioRow(GROUP_GRID, GetString("SID_MEMORY_GRIDSIZE"), 12, 206, 243, 3, kGridLabels, 103, 180);
  dialog->AddRadioGroupByKey(GROUP_DIFFICULTY, GetString("SID_MEMORY_DECKDIFFICULTY"), 12, 272, 243, 4,
                             kDifficultyKeys, 145);
  dialog->AddRadioGroupByKey(GROUP_COLOUR, GetString("SID_MEMORY_DECKCOLOR"), 266, 78, 243, 4, kColourKeys, -1);
  dialog->AddHelpBox(GROUP_HELP, 266, 244, 243, 6, new MemorySettingsHelpText);
  if (m_nPagePlayers == 2) {
    if (settings.peek) dialog->SetChecked(GROUP_PEEK);
    dialog->SetRadioSelection(GROUP_PAIRS, std::clamp(settings.pairsToWin, 0, 2));
  }
  dialog->SetRadioSelection(GROUP_GRID, std::clamp(settings.gridSize, 0, 2));
  dialog->SetRadioSelection(GROUP_DIFFICULTY, std::clamp(settings.deckDifficulty, 0, 3));
  dialog->SetRadioSelection(GROUP_COLOUR, std::clamp(settings.deckColor, 0, 3));
}

bool MemoryRoom::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || IsGameOver()) return false;
  ShellMemoryHooks hooks;
  const MemorySettings settings = hooks.GetSettings();
  const int seated = dialog->CountSeatedPlayers();
  // Peek and pairs count only if the page was built for two and two are still seated; otherwise a
  // changed number of seats decides below.
  if (seated == 2 && m_nPagePlayers == 2 &&
      (dialog->IsChecked(GROUP_PEEK) != (settings.peek != 0) ||
       SelectionOr(dialog, GROUP_PAIRS, 0) != settings.pairsToWin))
    return true;
  if (SelectionOr(dialog, GROUP_GRID, settings.gridSize) != settings.gridSize) return true;
  // The difficulty is the last option asked about: if it is unchanged too, a changed number of
  // seats still restarts, such as a page built for 1 with 2 now seated. The colour is left out, as
  // RecolourBacks handles it on the running board.
  if (SelectionOr(dialog, GROUP_DIFFICULTY, settings.deckDifficulty) == settings.deckDifficulty)
    return seated != m_nPagePlayers;
  return true;
}

void MemoryRoom::ApplySettingsPage(kivDialogBox* box, int firstId) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog) return;
  // Has to be asked before anything is written: it compares the dialog with the stored settings
  // and with m_nPagePlayers, and after the lines below both would agree with the dialog.
  const bool restart = SettingsNeedRestart(box, firstId);
  ShellMemoryHooks hooks;
  // A reference, so the assignments below write the settings themselves; the old colour is copied
  // out first for the comparison.
  MemorySettings& settings = hooks.GetSettings();
  const int colour = settings.deckColor;
  if (m_nPagePlayers == 2) {
    settings.peek = dialog->IsChecked(GROUP_PEEK) ? 1 : 0;
    settings.pairsToWin = SelectionOr(dialog, GROUP_PAIRS, 0);
  }
  m_nPagePlayers = dialog->CountSeatedPlayers();
  settings.gridSize = SelectionOr(dialog, GROUP_GRID, settings.gridSize);
  settings.deckDifficulty = SelectionOr(dialog, GROUP_DIFFICULTY, settings.deckDifficulty);
  settings.deckColor = SelectionOr(dialog, GROUP_COLOUR, colour);
  const bool recolour = settings.deckColor != colour;
  hooks.SettingsChanged();
  // A fresh game has nothing to lose and is started again with the new options at once.
  if (IsGameOver()) {
    if (m_pGame) NewGame(true);
    return;
  }
  if (restart) return;
  // IsGameOver returned false, so m_pGame exists.
  m_pGame->SetUpPlayers();
  if (recolour) m_pGame->RecolourBacks();
}

// Row 2, a pairs row, restarts only a two-player game; row 5, a grid, restarts either kind; row
// 12, a colour, restarts none.
bool MemoryRoom::OptionRestartsGame(int row) {
  if (IsGameOver()) return false;
  if (row < FIRST_SOLO_ROW && (!m_pGame || m_pGame->GetNumPlayers() != 2)) return false;
  return row <= LAST_RESTART_ROW;
}

void MemoryRoom::OnSeatsChanged(bool restart, int) {
  // Forced, so no question is asked even in the middle of a game.
  if (restart)
    NewGame(true);
  else if (m_pGame)
    m_pGame->SetUpPlayers();
}
