/*
 * Carries the Skat flow's requests out on the room, its display and the shell. Steps and
 * animations are passed to the room, while redraws and the closing of dialogs go to the room's
 * display and are dropped when it has none. What needs the shell fetches it at the moment of the
 * call and does without when there is none. The person's settings are a copy kept here, filled
 * from the profile's record by ReloadSettings and written back by SaveProfile.
 */
#include "Card/skat/room/skatshellhooks.h"

#include "Card/cardtutorial.h"
#include "Card/skat/room/skatdisplay.h"
#include "Card/skat/room/skatroom.h"
#include "host/host.h"
#include "kivlib/platform/services.h"
#include "shell/allcomputermode.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/shell.h"
#include "shell/util.h"

// The settings are read during construction, so GetSettings has the profile's values from the
// first question on.
ShellSkatHooks::ShellSkatHooks(SkatRoom& room) : CardShellHooks(SKAT_GAME_INDEX), m_rRoom(room) { ReloadSettings(); }

// The block goes back to its defaults before the record is read over it, so no value of an earlier
// reading can linger.
void ShellSkatHooks::ReloadSettings() {
  m_oSettings = SkatSettings();
  ReadGameSettingsRecord(GetUserSettings(), SKAT_SETTINGS_SIZE, m_oSettings);
}

// The record is written before the user is saved, or the save would still hold the old block.
// Without a shell or a user the record is changed but not saved.
void ShellSkatHooks::SaveProfile() {
  WriteGameSettingsRecord(m_oSettings, GetUserSettings(), SKAT_SETTINGS_SIZE);
  Shell* shell = GetShell();
  if (Player* user = shell ? shell->GetUser() : nullptr) user->Save();
}

bool ShellSkatHooks::IsReplaying() { return cardshell::IsShowingStandings(); }
// The room's flag, which also dresses the table for a replay.
void ShellSkatHooks::SetReplaying(bool on) { m_rRoom.SetShowingStandings(on); }

// The person's own lines are said only when the person's figure speaks.
bool ShellSkatHooks::CanSpeak(int seat) { return !IsPlayerHuman(seat) || cardshell::IsCharacterSpeechOn(); }

void ShellSkatHooks::Advance(int ticks) { m_rRoom.CueTurn(ticks); }

bool ShellSkatHooks::RunScript(const SkatScriptCall& call) {
  m_rRoom.RunScript(call);
  return true;
}

void ShellSkatHooks::StartNewGame() { m_rRoom.NewGame(true); }

void ShellSkatHooks::Refresh(bool reveal) {
  if (SkatDisplay* display = m_rRoom.GetDisplay()) display->Refresh(reveal);
}
void ShellSkatHooks::ResetDisplay() {
  if (SkatDisplay* display = m_rRoom.GetDisplay()) display->Reset();
}
void ShellSkatHooks::UpdateBidTexts() {
  if (SkatDisplay* display = m_rRoom.GetDisplay()) display->UpdateBidTexts();
}
void ShellSkatHooks::UpdateDeclarerPlaque() {
  if (SkatDisplay* display = m_rRoom.GetDisplay()) display->UpdatePlaques();
}
void ShellSkatHooks::HideKontraButton() {
  if (SkatDisplay* display = m_rRoom.GetDisplay()) display->HideKontraButton();
}
void ShellSkatHooks::HideScoreDialogs() {
  if (SkatDisplay* display = m_rRoom.GetDisplay()) display->HideScoreDialogs();
}
void ShellSkatHooks::HideBidDialog() {
  if (SkatDisplay* display = m_rRoom.GetDisplay()) display->HideBidDialog();
}
void ShellSkatHooks::CloseContractDialog() {
  if (SkatDisplay* display = m_rRoom.GetDisplay()) display->CloseContractDialog();
}

bool ShellSkatHooks::ShowScoreDialog() { return m_rRoom.OpenDialog(SkatDialog::Score); }
void ShellSkatHooks::OpenTrickReview(bool lastTrickOnly, bool keepTrick) {
  if (SkatDisplay* display = m_rRoom.GetDisplay()) display->OpenTrickReview(lastTrickOnly, keepTrick);
}
void ShellSkatHooks::OpenBidDialog() { m_rRoom.OpenDialog(SkatDialog::Bid); }
void ShellSkatHooks::OpenRamschGrandDialog() { m_rRoom.OpenDialog(SkatDialog::RamschGrand); }
void ShellSkatHooks::OpenPickupSkatDialog() { m_rRoom.OpenDialog(SkatDialog::PickupSkat); }
void ShellSkatHooks::OpenContractDialog() { m_rRoom.OpenDialog(SkatDialog::Contract); }

void ShellSkatHooks::LoadTutorialTopics() {
  if (!cardTutorialDialog) return;
  const CardTutorialRecord record = MakeCardTutorialRecord(0, "SID_SKAT_SKAT", "SID_SKAT");
  cardTutorialDialog->LoadTopics(4, &record);
}

// The room script is passed along with the animation; when the room has no script, nothing is
// played.
void ShellSkatHooks::PlayWinAnimation() {
  if (kivScript* script = m_rRoom.GetRoomScript()) m_rRoom.PlayWinAnimation(script, 0, -1);
}

// True means the room script went to the shell with the line and waits for it. False means nobody
// waits: the line is still said if there is a shell, but the flow has to go on by itself.
bool ShellSkatHooks::Speak(const SkatChat& chat, bool cue, int ticks) {
  Shell* shell = GetShell();
  kivScript* script = m_rRoom.GetRoomScript();
  if (!shell || !script || !cue) {
    if (shell) {
      LipSyncRequest request;
      Shell::MakeLipSyncRequest(request, chat.seat, chat.situation, chat.alternative, chat.chance, chat.importance);
      shell->DoLipSyncComplete(request, nullptr, 0, true);
    }
    return false;
  }
  // The room script waits for the line, which cues it when it is over.
  LipSyncRequest request;
  Shell::MakeLipSyncRequest(request, chat.seat, chat.situation, chat.alternative, chat.chance, chat.importance);
  // The turn is put on hold before the line starts. In the other order the hold could wipe out a
  // cue the line had already given.
  m_rRoom.CueTurn(-1);
  shell->DoLipSyncComplete(request, script, ticks, true);
  return true;
}

bool ShellSkatHooks::IsCharacterSpeechOn(bool) { return cardshell::IsCharacterSpeechOn(); }

// No shell counts as sound off.
bool ShellSkatHooks::IsSoundOn() {
  Shell* shell = GetShell();
  return shell && shell->IsSoundOn();
}

void ShellSkatHooks::PlaySound(int sound) {
  if (Shell* shell = GetShell()) shell->PlayGameSound(sound, nullptr, false, 5, false, 1.0f, 0.5f, nullptr);
}

void ShellSkatHooks::ShowMessage(const std::string& text, const char* captionSid) {
  // Nobody reads a box in the all-computer mode.
  if (IsAllComputerMode()) return;
  ShowMessageBox(GetString(text.c_str()), GetString(captionSid), host::MBS_OK);
}

// The all-computer mode answers yes without asking, so a game without a person does not stop at a
// question.
bool ShellSkatHooks::AskYesNo(const char* textSid, const char* captionSid) {
  if (IsAllComputerMode()) return true;
  return ShowMessageBox(GetString(textSid), GetString(captionSid), host::MBS_YESNO) == host::IDR_YES;
}

// The line is an argument and not the format, so a percent sign in it is printed as it stands.
void ShellSkatHooks::Log(const std::string& line) { DebugPrintf("%s", line.c_str()); }

void ShellSkatHooks::GiveReward(int seat, int triggerId) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, triggerId);
}
