/*
 * Builds the parts of a Canasta game, joins them and steps them from the room script. Init makes
 * the state, the computer player, the game, the script table and the display, handing earlier
 * parts to the later ones that need them. The script reaches the game through TakeTurnStep, and
 * CanastaRoomHooks carries the game's wishes back to the room: a move becomes a child script, and
 * that script cues the next turn when it hands back. The global pointers are plain views of
 * objects the room owns, so they are set in Init and cleared before those objects go.
 */
#include "Card/canasta/room/canastaroom.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "Card/canasta/canastaai.h"
#include "Card/canasta/canastagame.h"
#include "Card/canasta/room/canastascripts.h"
#include "Card/canasta/canastasettings.h"
#include "Card/canasta/canastastate.h"
#include "Card/canasta/room/canastadisplay.h"
#include "Card/canasta/room/canastaroomtable.h"
#include "Card/canasta/room/canastashellhooks.h"
#include "Card/cardrestore.h"
#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "host/host.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/gamesettings.h"
#include "shell/settingsdialog.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/util.h"

CanastaRoom* canastaRoom = nullptr;
CanastaState* canastaState = nullptr;
CanastaGame* canastaGame = nullptr;
CanastaAI* canastaAI = nullptr;

namespace {

constexpr int TURN_STATE = CardTurnScript::TURN_STATE;
constexpr int CANASTA_GAME_ID = 3115000;
constexpr int GROUP_SKILL = 1;
constexpr int GROUP_HELP = 100;

constexpr int SEAT_X[4] = {180, 5, 235, 695};
constexpr int SEAT_Y[4] = {445, 180, 5, 200};
// Offsets from the seat's own x. Seat 3 stands near the right edge, so its offset is negative and
// its character goes to the left.
constexpr int CHARACTER_DX[4] = {15, 15, 15, -105};

Shell* TheShell() { return GetShell(); }

GameSettingsBlock* CanastaBlock() {
  Shell* shell = TheShell();
  return shell ? shell->GetGameSettings(CANASTA_GAME_NUMBER) : nullptr;
}

// The options page: the skill level, kept in the game's settings record.
OptionsPage OptionsPageOf() {
  // The page counts its choices from 0 and the record keeps the skill from 1, so reading takes one
  // off and writing adds one: Intermediate is choice 1 on the page and 2 in the record.
  return {{{'R', GROUP_SKILL, "SID_GENERIC_SKILLLEVEL", 12, 78, 243, 0,
            {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE", "SID_GENERIC_SKILLEXPERT"}, -1,
            [] { return ShellCanastaHooks().GetSkillOption() - 1; },
            [](int skill) {
              CanastaSettings settings;
              // The whole record is read before one field changes, so writing it back keeps the
              // player's other options and statistics. If the read fails, nothing is written.
              if (skill >= 0 && skill < 3 && ReadGameSettingsRecord(CanastaBlock(), CANASTA_SETTINGS_SIZE, settings)) {
                settings.skill = skill + 1;
                WriteGameSettingsRecord(settings, CanastaBlock(), CANASTA_SETTINGS_SIZE);
              }
            }}},
          "SID_CANASTA_ROLLOVER",
          {{GROUP_SKILL, 1}},
          GROUP_HELP};
}

}  // namespace

// What the turn flow asks of the room, the table and the shell (names,
// texts, the game speed and speech from the shared shell answers).
class CanastaRoomHooks : public CardShellHooks<CanastaGameHooks> {
 public:
  explicit CanastaRoomHooks(CanastaRoom& room) : CardShellHooks(CANASTA_GAME_NUMBER), m_rRoom(room) {}

  void CueTurn(int ticks) override { m_rRoom.CueTurn(ticks); }
  void SetNextStateTurn() override {
    // This names the state without cueing the script; the script enters it at its next cue.
    if (kivScript* script = m_rRoom.GetScript()) script->SetNextState(TURN_STATE);
  }
  void RunMove(const CanastaMove& move) override {
    // The table is null while the state or the game is missing, and the move is then dropped
    // without making a script.
    if (CanastaScriptTable* table = m_rRoom.GetScriptTable())
      m_rRoom.RunTurnScript(MakeCanastaMoveScript(*table, move));
  }
  void DebugHook(int point) override { m_rRoom.DebugHook(point); }
  void Refresh() override {
    if (canastaDisplay) canastaDisplay->Refresh();
  }
  void ResetMeldClickFlags() override {
    if (canastaDisplay) canastaDisplay->ResetMeldClickFlags();
  }
  // With a display, the standings come up and the flow goes on from there. Without one nothing
  // would be left to wait for, so the turn is cued at once.
  void ShowStandings() override {
    if (canastaDisplay)
      canastaDisplay->ShowStandings(true);
    else
      CueTurn(0);
  }
  void PlayWinAnimation() override { m_rRoom.PlayWinAnimation(m_rRoom.GetScript(), 0, -1); }
  void LoadTutorialTopics() override { m_rRoom.LoadLessonPanel(); }
  bool IsTutorialActive() override { return m_rRoom.IsTutorialActive(); }
  bool Speak(int event, int ticks) override {
    CardRemark chat;
    // ChooseChat fills in the remark and may decline. False tells the game that nothing is said,
    // so it has no speech to wait for.
    if (!TheShell() || !canastaAI || !canastaAI->ChooseChat(event, chat)) return false;
    return cardshell::SpeakWhileScriptWaits(chat, m_rRoom.GetScript(), ticks);
  }
  void ShowMessage(const char* caption, const char* textSid) override {
    ShowMessageBox(::GetString(textSid), caption, host::MBS_OK);
  }
  bool IsSpecialDebugActive() override {
    Shell* shell = TheShell();
    return shell && shell->IsSpecialDebugActive();
  }
  int GetIniInt(const char* key, int fallback) override { return cardshell::GetDevelopmentInt(key, fallback); }
  std::string GetIniString(const char* key, size_t maxLength) override {
    return cardshell::GetDevelopmentString(key, maxLength);
  }
  bool ReadSettings(CanastaSettings& settings) override {
    return ReadGameSettingsRecord(CanastaBlock(), CANASTA_SETTINGS_SIZE, settings);
  }
  void WriteSettings(const CanastaSettings& settings) override {
    WriteGameSettingsRecord(settings, CanastaBlock(), CANASTA_SETTINGS_SIZE);
  }
  void SaveUser() override {
    if (Shell* shell = TheShell()) shell->SaveUser();
  }
  void PlaySound(int sound) override {
    cardtable::PlaySound(sound);
  }

 private:
  CanastaRoom& m_rRoom;
};

// The constructor publishes the room alone. The other pointers stay null until Init, and the
// methods that can run earlier test them.
CanastaRoom::CanastaRoom() : CardGameRoom({CANASTA_GAME_NUMBER, CANASTA_GAME_ID}) {
  canastaRoom = this;
  canastaState = nullptr;
  canastaGame = nullptr;
  canastaAI = nullptr;
  canastaDisplay = nullptr;
}

CanastaRoom::~CanastaRoom() {
  canastaRoom = nullptr;
  // The room script steps the game: it goes first. The parts go with the
  // room, the singletons naming them cleared before.
  SetScript(nullptr);
  canastaState = nullptr;
  canastaGame = nullptr;
  canastaAI = nullptr;
  canastaDisplay = nullptr;
}

// The order matters. The state takes the hooks by reference, the computer player takes the state,
// and the game takes the state, the computer player and the room hooks, so each must exist before
// its user is made. StartGame comes last, when the display and the script are there to show and
// run its moves.
void CanastaRoom::Init() {
  CardRoom::Init();
  m_pHooks = std::make_unique<ShellCanastaHooks>();
  m_pRoomHooks = std::make_unique<CanastaRoomHooks>(*this);
  m_pState = std::make_unique<CanastaState>(*m_pHooks, GetRandom());
  canastaState = m_pState.get();
  canastaState->Reset();
  m_pAI = std::make_unique<CanastaAI>(*canastaState, GetRandom());
  canastaAI = m_pAI.get();
  m_pGame = std::make_unique<CanastaGame>(*canastaState, *canastaAI, *m_pRoomHooks, GetRandom());
  canastaGame = m_pGame.get();
  m_pTable = std::make_unique<CanastaRoomTable>(*this);
  canastaGame->LoadTutorialTopics();
  m_pDisplay = std::make_unique<CanastaDisplay>();
  canastaDisplay = m_pDisplay.get();
  canastaDisplay->Init();
  // The room hooks reach the script through GetScript, and SetNextStateTurn does nothing when
  // there is none, so the script is started before the game.
  StartTurnScript();
  OpenGettingStartedDialog(false, true);
  canastaGame->StartGame();
}

// One call is one step of the game. If the step starts a move, the move's script cues the turn
// again when it hands back, which brings control here for the next step.
void CanastaRoom::TakeTurnStep() {
  if (canastaGame) canastaGame->DoTurn();
}

// The table's GetState and GetGame dereference the global pointers without a test. Giving out no
// table until both are set is what makes that valid.
CanastaScriptTable* CanastaRoom::GetScriptTable() { return canastaState && canastaGame ? m_pTable.get() : nullptr; }

// A missing state counts as over, and so does one that IsUntouched reports as not yet played on.
bool CanastaRoom::IsGameOver() { return !canastaState || canastaState->IsUntouched(); }

// The getting-started column: a turn, the melds, going out and the goal.
void CanastaRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(dialog, {"SID_CANASTA_GETTINGSTARTED1", "SID_CANASTA_GETTINGSTARTED2",
                                                    "SID_CANASTA_GETTINGSTARTED3", "SID_CANASTA_GETTINGSTARTED4"});
}

void CanastaRoom::NewGame(bool) {
  if (!canastaGame) return;
  // Running animations belong to the old game, so they are stopped before StartGame changes the
  // state they show.
  if (canastaDisplay) canastaDisplay->StopAnimations();
  canastaGame->StartGame();
}

void CanastaRoom::OnSeatsChanged(bool restart, int) {
  if (restart) {
    NewGame(true);
    return;
  }
  // Without a restart the current hand goes on; the racks of both teams and the score panel are
  // shown afresh, and the cards are left alone.
  for (int team = 0; team < 2; ++team)
    if (canastaDisplay && canastaDisplay->GetRack(team)) canastaDisplay->GetRack(team)->Show();
  if (canastaDisplay && canastaDisplay->GetScorePanel()) canastaDisplay->GetScorePanel()->Refresh();
}

// What is synced is the save point, not the live m_oRecord, so a save made in the middle of a hand
// holds the position last kept there.
void CanastaRoom::SyncState(RecordStream& stream) {
  if (canastaState) {
    canastaState->m_oSavePoint.Sync(stream);
    return;
  }
  // Without a state an empty record takes its place, so the stream still passes over one whole
  // record and whatever follows it stays aligned.
  CanastaStateRecord empty;
  empty.Sync(stream);
}

int CanastaRoom::GetSaveStateSize() { return CanastaStateRecord::SIZE; }

namespace {

// The room's check of a saved state: the game reads it as it restores it.
bool IsSavedStateSound(const uint8_t* bytes, size_t size) {
  // The record is scratch space: the bytes are decoded into it, the verdict is returned and the
  // contents are dropped.
  CanastaStateRecord record;
  return CanastaGame::ReadSavedState(bytes, size, record);
}

}  // namespace

void CanastaRoom::RestoreState(const uint8_t* buffer) {
  if (!canastaGame ||
      !RestoredStatePasses(buffer, CanastaStateRecord::SIZE, IsSavedStateSound, "SID_CANASTA_CANASTA"))
    return;
  // The animations stop after the check has passed, so a refused state leaves the running game and
  // its flights as they were.
  if (canastaDisplay) canastaDisplay->StopAnimations();
  canastaGame->RestoreState(buffer, CanastaStateRecord::SIZE);
}

bool CanastaRoom::IsSavedGameSound(const SavedGame& game) { return SavedStatePasses(game, IsSavedStateSound); }

int CanastaRoom::GetSeatX(int seat) { return seat >= 0 && seat < 4 ? SEAT_X[seat] : 0; }

int CanastaRoom::GetSeatY(int seat) { return seat >= 0 && seat < 4 ? SEAT_Y[seat] : 0; }

// Seat x plus 76 plus the seat's own offset: seat 0 gives 180 + 76 + 15 = 271, seat 3 gives 695 +
// 76 - 105 = 666. A seat outside 0 to 3 adds no seat values and gives 76.
int CanastaRoom::GetCharacterX(int seat) {
  return GetSeatX(seat) + 76 + (seat >= 0 && seat < 4 ? CHARACTER_DX[seat] : 0);
}

int CanastaRoom::GetCharacterY(int seat) { return GetSeatY(seat) + 81; }

// There is no turn character while a script is busy, since the acting seat may be changing hands.
// The seat is tested as well, because actingSeat can lie outside 0 to 3.
Character* CanastaRoom::GetTurnCharacter() {
  Shell* shell = TheShell();
  if (!canastaState || !shell || IsScriptBusy()) return nullptr;
  const int seat = canastaState->m_oRecord.actingSeat;
  return seat < 0 || seat > 3 ? nullptr : shell->GetCharacter(seat);
}

// ---------------------------------------------------------------------------
// The options page.

void CanastaRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog) return;
  const OptionsPage page = OptionsPageOf();
  page.Build(dialog, page.MakeHelpText<OptionsHelpText>());
}

void CanastaRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog) return;
  OptionsPageOf().Apply(dialog);
  // A full redraw waits for a quiet table. While a script runs, the characters alone are placed
  // again, and the script's own refresh brings the rest up to date when it hands back.
  if (!IsScriptBusy())
    RefreshDisplay();
  else if (canastaDisplay)
    canastaDisplay->PlaceCharacters();
}
