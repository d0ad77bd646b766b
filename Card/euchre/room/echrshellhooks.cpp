/*
 * Answers what the Euchre rules ask for by passing each request to the shell (seats, names,
 * speech, rewards), to the room and its script (states, cues, menus) or to the table (pictures,
 * dialogs). The shell and the table are looked up again on each call and may be null; the request
 * is then dropped or gets a plain fallback. Where speech or the standings can't be shown, the
 * script that would wait for them is cued at once. Settings are held in two copies, and a
 * difference between them means the game has changed something not yet written back.
 */
#include "Card/euchre/room/echrshellhooks.h"

#include "Card/cardroomscript.h"
#include "Card/cardtutorial.h"
#include "Card/euchre/echrgame.h"
#include "Card/euchre/room/echrroom.h"
#include "Card/euchre/room/echrtable.h"
#include "host/host.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/recordstream.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/plaque.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

Shell* TheShell() { return GetShell(); }

// Taken by value, so Sync runs on a copy. Comparing these bytes compares just what Sync writes,
// not padding or other memory.
std::string BytesOf(EuchreSettings settings) {
  RecordStream out;
  settings.Sync(out);
  return out.Bytes();
}

// Goes through the global room pointer, not m_rRoom, so it is null while that pointer is unset.
// Callers check the result.
EuchreTable* Table() { return roomEuchre ? roomEuchre->GetTable() : nullptr; }

}  // namespace

ShellEuchreHooks::ShellEuchreHooks(RoomEuchre& room) : CardShellHooks(EUCHRE_GAME_NUMBER), m_rRoom(room) {}

// Three answers: 1 for a computer, 0 for a person, -1 for a seat that is neither. With no shell,
// seat 0 is the person and the others are computers.
int ShellEuchreHooks::IsComputer(int seat) {
  Shell* shell = TheShell();
  if (!shell) return seat == 0 ? 0 : 1;
  if (shell->IsPlayerAI(seat)) return 1;
  return shell->IsPlayerHuman(seat) ? 0 : -1;
}

EuchreSettings& ShellEuchreHooks::GetSettings() {
  GameSettingsBlock* block = GetUserSettings();
  // m_oRead is left alone here, so a change made while there is no block still shows as a
  // difference and is written once a block exists.
  if (!block) return m_oSettings;
  // The write must come before the read. If the game has set an option through the returned
  // reference, the bytes differ and go into the block first; reading first would put the old value
  // back over it.
  if (BytesOf(m_oSettings) != BytesOf(m_oRead)) WriteGameSettingsRecord(m_oSettings, block, EUCHRE_SETTINGS_SIZE);
  ReadGameSettingsRecord(block, EUCHRE_SETTINGS_SIZE, m_oSettings);
  m_oRead = m_oSettings;
  return m_oSettings;
}

// GetSettings is called for its side effect: it moves pending changes into the user's block, which
// the shell then saves.
void ShellEuchreHooks::SaveUser() {
  GetSettings();
  if (Shell* shell = TheShell()) shell->SaveUser();
}

bool ShellEuchreHooks::GetShowAllHands() {
  Shell* shell = TheShell();
  return shell && shell->GetShowAllHands();
}

// ---------------------------------------------------------------------------
// The room script and its child.

kivScript* ShellEuchreHooks::ScriptOf(EuchreScript script) {
  kivScript* room = m_rRoom.GetScript();
  if (script == EUCHRE_ROOM_SCRIPT) return room;
  // The child hangs from the room script, so without a room script there is no child either.
  if (script == EUCHRE_CHILD_SCRIPT) return room ? room->GetChild() : nullptr;
  return nullptr;
}

void ShellEuchreHooks::SetNextState(int state) {
  if (kivScript* script = m_rRoom.GetScript()) script->SetNextState(state);
}

int ShellEuchreHooks::GetNextState() {
  kivScript* script = m_rRoom.GetScript();
  return script ? script->GetNextState() : 0;
}

// With no script the state is -1, whereas GetNextState gives 0.
int ShellEuchreHooks::GetState() {
  kivScript* script = m_rRoom.GetScript();
  return script ? script->GetState() : -1;
}

void ShellEuchreHooks::Cue(EuchreScript script, int ticks) {
  if (kivScript* s = ScriptOf(script)) s->CueAfter(ticks);
}

void ShellEuchreHooks::StartChild(EuchreChildScript child) {
  kivScript* room = m_rRoom.GetScript();
  // Checked before the new, so no child is created without a room script to take it.
  if (!room) return;
  // Any value other than EUCHRE_DEAL_SCRIPT starts MoveTopCardToHand.
  if (child == EUCHRE_DEAL_SCRIPT)
    room->SetChild(new EuchreDealScript);
  else
    room->SetChild(new MoveTopCardToHand);
}

void ShellEuchreHooks::RemoveChild() {
  if (kivScript* room = m_rRoom.GetScript()) room->SetChild(nullptr);
}

void ShellEuchreHooks::SetChildNextState(int state) {
  if (kivScript* child = ScriptOf(EUCHRE_CHILD_SCRIPT)) child->SetNextState(state);
}

void ShellEuchreHooks::SetTurnSeat(int seat) { m_rRoom.SetTurnSeat(seat); }

void ShellEuchreHooks::OpenGettingStarted() { m_rRoom.OpenGettingStartedDialog(false, true); }

void ShellEuchreHooks::PlayWinAnimation() { m_rRoom.PlayWinAnimation(m_rRoom.GetScript(), 0, -1); }

// ---------------------------------------------------------------------------
// Sounds, texts and speech.

void ShellEuchreHooks::PlaySound(int32_t id, EuchreScript script) {
  kivScript* cue = ScriptOf(script);
  cardtable::PlaySound(id, cue);
}

const char* ShellEuchreHooks::GetPlayerName(int seat) {
  Shell* shell = TheShell();
  const char* name = shell ? shell->GetPlayerName(seat) : nullptr;
  // The base class's name serves both when there is no shell and when the shell has no name for
  // the seat.
  return name ? name : EuchreHooks::GetPlayerName(seat);
}

void ShellEuchreHooks::SetPlaqueText(int seat, const char* text) {
  Shell* shell = TheShell();
  Character* character = shell ? shell->GetCharacter(seat) : nullptr;
  Plaque* plaque = character ? character->GetPlaque() : nullptr;
  // Any link from shell to score text may be missing, and then nothing happens. A null text clears
  // the line.
  if (kivText* line = plaque ? plaque->GetScoreText() : nullptr) line->SetText(text ? text : "");
}

void ShellEuchreHooks::ShowMessage(const char* textSid, const char* captionSid) {
  // The arguments are string ids. The leading :: picks the global GetString even if a base class
  // has a member of that name.
  ShowMessageBox(::GetString(textSid), ::GetString(captionSid), host::MBS_OK);
}

bool ShellEuchreHooks::AskOkCancel(const char* textSid, const char* captionSid) {
  // Any answer but OK counts as a refusal.
  return ShowMessageBox(::GetString(textSid), ::GetString(captionSid), host::MBS_OKCANCEL) == host::IDR_OK;
}

void ShellEuchreHooks::DoLipSyncComplete(const CardRemark& line, EuchreScript script) {
  kivScript* cue = ScriptOf(script);
  Shell* shell = TheShell();
  // Without a shell no line is spoken, so nothing would cue the script later; it is cued now with
  // no delay.
  if (!shell) {
    if (cue) cue->CueAfter(0);
    return;
  }
  shell->DoLipSyncComplete(LipSyncRequestOf(line), cue, 0, true);
}

void ShellEuchreHooks::InterruptSpeech() {
  if (Shell* shell = TheShell()) shell->InterruptSpeech();
}

// ---------------------------------------------------------------------------
// Rewards and the room's flags.

bool ShellEuchreHooks::IsTutorialActive() { return m_rRoom.IsTutorialActive(); }

void ShellEuchreHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = TheShell()) shell->GiveReward(seat, trigger);
}

bool ShellEuchreHooks::IsShowingStandings() { return m_rRoom.IsShowingStandings(); }

void ShellEuchreHooks::SetShowingStandings(bool on) { m_rRoom.SetShowingStandings(on); }

void ShellEuchreHooks::ClearRestoredGame() { m_rRoom.SetRestoredGame(false); }

// ---------------------------------------------------------------------------
// The table.

void ShellEuchreHooks::MoveCard(EuchreCard* card, int x, int y, EuchreScript script) {
  EuchreTable* table = Table();
  // With no table there is no picture to fly, so the base class deals with the move and its cue.
  if (!table) {
    EuchreHooks::MoveCard(card, x, y, script);
    return;
  }
  table->MoveCard(card, x, y, ScriptOf(script));
}

void ShellEuchreHooks::ShowKitty(CardCode upcard) {
  if (EuchreTable* table = Table()) table->ShowKitty(upcard);
}

void ShellEuchreHooks::HideKitty() {
  if (EuchreTable* table = Table()) table->HideKitty();
}

void ShellEuchreHooks::ShowTray(bool show) {
  if (EuchreTable* table = Table()) table->ShowTray(show);
}

void ShellEuchreHooks::OpenBidDialog(int kind) {
  if (EuchreTable* table = Table()) table->OpenBidDialog(kind);
}

void ShellEuchreHooks::CloseBidDialogs() {
  if (EuchreTable* table = Table()) table->CloseBidDialogs();
}

void ShellEuchreHooks::ShowButton(int id, bool show) {
  if (EuchreTable* table = Table()) table->ShowButton(id, show);
}

void ShellEuchreHooks::EnableMenuCommand(int id, bool enable) { m_rRoom.EnableMenuItem(id, enable); }

void ShellEuchreHooks::EnableSaveMenu(bool enable) { m_rRoom.EnableSaveMenuItem(enable); }

void ShellEuchreHooks::PlaceScoreBoard(int x, int y) {
  if (EuchreTable* table = Table()) table->PlaceScoreBoard(x, y);
}

void ShellEuchreHooks::HideScoreBoard() {
  if (EuchreTable* table = Table()) table->HideScoreBoard();
}

void ShellEuchreHooks::RefreshScoreDisplay() {
  if (EuchreTable* table = Table()) table->RefreshScore();
}

void ShellEuchreHooks::LoadTutorialTopics() { LoadCardTutorialTopics(0, "SID_EUCHRE_EUCHRE", "SID_EUCHRE"); }

void ShellEuchreHooks::ShowStandings() {
  EuchreTable* table = Table();
  // No dialog will open to lead the game on, so the room script is cued directly.
  if (!table) {
    Cue(EUCHRE_ROOM_SCRIPT, 0);
    return;
  }
  table->ShowStandings();
}

void ShellEuchreHooks::OpenReviewDialog() {
  // Opens on the last trick only and doesn't keep the trick shown before; ResetReviewDialog passes
  // the opposite pair.
  if (EuchreTable* table = Table()) table->OpenReview(true, false);
}

// The end of a replay: the whole hand again, at the trick it showed.
void ShellEuchreHooks::ResetReviewDialog() {
  if (EuchreTable* table = Table()) table->OpenReview(false, true);
}
