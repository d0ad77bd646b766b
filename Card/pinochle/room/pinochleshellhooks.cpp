/*
 * Carries the game's requests to the room, its script, its table and the shell. Flow control goes
 * to the room script, whose child is the deal; a request that finds no script, table or shell is
 * dropped, or answered with a default. Settings are kept in two copies, the one the game works on
 * and the one last read, and their difference tells GetSettings what to write back. For dialogs
 * and balloons the base class is called first and the visible part follows if there is something
 * to show it on.
 */
#include "Card/pinochle/room/pinochleshellhooks.h"

#include <algorithm>
#include <string>

#include "Card/cardfaceindex.h"
#include "Card/cardroomscript.h"
#include "Card/cardtutorial.h"
#include "Card/pinochle/pinochlegame.h"
#include "Card/pinochle/room/pinochleroom.h"
#include "Card/pinochle/room/pinochletable.h"
#include "host/host.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivtext.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// Two settings records count as equal when their serialized bytes match, which spares a comparison
// field by field that would need extending with each new field.
std::string BytesOf(PinochleSettings settings) {
  RecordStream out;
  settings.Sync(out);
  return out.Bytes();
}

}  // namespace

ShellPinochleHooks::ShellPinochleHooks(RoomPinochle& room)
    : CardShellHooks(PINOCHLE_GAME_NUMBER, PINOCHLE_SETTINGS_SIZE), m_rRoom(room) {}

// Returns a reference that the game may change directly. Such a change stays in m_oSettings until
// the next call, which writes it to the user's block. With no block the settings live in
// m_oSettings alone.
PinochleSettings& ShellPinochleHooks::GetSettings() {
  GameSettingsBlock* block = GetUserSettings();
  if (!block) return m_oSettings;
  // Writing has to come before reading, or the read would wipe out what the game changed. If
  // gamesPlayed was read as 7 and the game made it 8, the bytes differ, the 8 is written, and the
  // read below brings the same 8 back. Without a change nothing is written, and the read picks up
  // what others stored in the block.
  if (BytesOf(m_oSettings) != BytesOf(m_oRead)) WriteGameSettingsRecord(m_oSettings, block, PINOCHLE_SETTINGS_SIZE);
  ReadGameSettingsRecord(block, PINOCHLE_SETTINGS_SIZE, m_oSettings);
  // A damaged block is read as the defaults, and written back so.
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  const bool twoPlayers = user && user->GetSettingByte(PINOCHLE_GAME_INDEX) == 2;
  if (m_oSettings.Repair(twoPlayers)) {
    Assert("the Pinochle settings hold a type and skill in range", __FILE__, __LINE__);
    WriteGameSettingsRecord(m_oSettings, block, PINOCHLE_SETTINGS_SIZE);
  }
  // Taken after the repair, so that the repaired values do not look like a change by the game on
  // the next call.
  m_oRead = m_oSettings;
  return m_oSettings;
}

void ShellPinochleHooks::SaveProfile() {
  // Called for its side effect: it moves pending changes into the user's block, which SaveUser
  // then stores. Without it the last changes would miss the save.
  GetSettings();
  if (Shell* shell = GetShell()) shell->SaveUser();
}

bool ShellPinochleHooks::GetShowAllHands() {
  Shell* shell = GetShell();
  return shell && shell->GetShowAllHands();
}

// The replay has no flag of its own here. The room's showing-standings flag stands for it, and
// SetReplaying sets that same flag.
bool ShellPinochleHooks::IsReplaying() { return m_rRoom.IsShowingStandings(); }

void ShellPinochleHooks::SetReplaying(bool on) { m_rRoom.SetShowingStandings(on); }

std::string ShellPinochleHooks::GetDebugDeck() { return cardshell::GetDevelopmentString("PinochleDeck", 511); }

int ShellPinochleHooks::GetDebugDealer() { return cardshell::GetDevelopmentInt("PinochleDealer", -1); }

void ShellPinochleHooks::ShowTurnMarker(int seat) { m_rRoom.ShowTurnMarker(seat); }

void ShellPinochleHooks::InterruptSpeech() {
  if (Shell* shell = GetShell()) shell->InterruptSpeech();
}

void ShellPinochleHooks::ShowReplayButton(bool shown) {
  if (PinochleTable* table = m_rRoom.GetTable()) table->ShowButton(PINOCHLE_REPLAY_BUTTON, shown);
}

void ShellPinochleHooks::GiveReward(int trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(0, trigger);
}

void ShellPinochleHooks::EnableSaveMenuItem(bool on) { m_rRoom.EnableSaveMenuItem(on); }

// The last trick's review is offered by the menu and the table's button
// together.
void ShellPinochleHooks::LoadTutorialTopics() { LoadCardTutorialTopics(0, "SID_PINOCHLE_PINOCHLE", "SID_PINOCHLE"); }

// Ids other than the review item change the menu alone.
void ShellPinochleHooks::EnableMenuItem(int id, bool on) {
  m_rRoom.EnableMenuItem(id, on);
  if (id != PINOCHLE_REVIEW_MENU_ITEM) return;
  if (PinochleTable* table = m_rRoom.GetTable()) table->ShowButton(PINOCHLE_REVIEW_BUTTON, on);
}

void ShellPinochleHooks::OpenTrickReview(bool lastTrickOnly, bool keepTrick) {
  m_rRoom.OpenReview(lastTrickOnly, keepTrick);
}

// ---------------------------------------------------------------------------
// The room script and the deal.

void ShellPinochleHooks::SetNextState(int state) {
  // Sets where the script goes next but does not start it; a cue, from CueAfter or from the end of
  // a spoken line, is what moves it on.
  if (kivScript* script = m_rRoom.GetScript()) script->SetNextState(state);
}

void ShellPinochleHooks::CueAfter(int ticks) {
  if (kivScript* script = m_rRoom.GetScript()) script->CueAfter(ticks);
}

void ShellPinochleHooks::CancelCue() {
  if (kivScript* script = m_rRoom.GetScript()) script->CancelCue();
}

bool ShellPinochleHooks::RunsChildScript() {
  kivScript* script = m_rRoom.GetScript();
  return script && script->GetChild();
}

void ShellPinochleHooks::EndChildScript() {
  // Clearing the child leaves the room script without a deal, so RunsChildScript answers false and
  // CueDealScript does nothing from here on.
  if (kivScript* script = m_rRoom.GetScript()) script->SetChild(nullptr);
}

void ShellPinochleHooks::StartDealScript() {
  // The new script is handed straight to the room script and no pointer is kept here; later calls
  // reach it through GetChild.
  if (kivScript* script = m_rRoom.GetScript()) script->SetChild(new PinochleDealScript);
}

void ShellPinochleHooks::CueDealScript(int state, int ticks) {
  kivScript* script = m_rRoom.GetScript();
  // The cue goes to the child and leaves the room script's own cue alone. It names the state and
  // the delay together, unlike SetNextState and CueAfter.
  if (kivScript* deal = script ? script->GetChild() : nullptr) deal->CueIn(state, ticks);
}

Random& ShellPinochleHooks::GetRandom() { return m_rRoom.GetTableRandom(); }

// ---------------------------------------------------------------------------
// Messages, sounds, balloons and speech.

void ShellPinochleHooks::ShowMessage(const std::string& text, const char* captionSid) {
  ShowMessageBox(text.c_str(), GetString(captionSid ? captionSid : "SID_PINOCHLE_PINOCHLE"), host::MBS_OK);
}

bool ShellPinochleHooks::AskYesNo(const char* textSid, const char* captionSid) {
  return ShowMessageBox(GetString(textSid), GetString(captionSid ? captionSid : "SID_PINOCHLE_PINOCHLE"),
                        host::MBS_YESNO) == host::IDR_YES;
}

void ShellPinochleHooks::PlaySound(int sound) { cardtable::PlaySound(sound); }

// Differs from PlaySound in passing the room script along with the sound.
void ShellPinochleHooks::PlayCueingSound(int sound) { cardtable::PlaySound(sound, m_rRoom.GetScript()); }

void ShellPinochleHooks::SetBalloon(int seat, const std::string& text) {
  // The base class gets the text first, so it has it even when the seat has no figure to show a
  // balloon for.
  PinochleHooks::SetBalloon(seat, text);
  Shell* shell = GetShell();
  Player* player = shell ? shell->GetPlayer(seat) : nullptr;
  Character* character = player ? player->GetCharacter() : nullptr;
  if (!character) return;
  // The text goes in before the balloon is measured, because the placement below works from the
  // width and height the rectangle has afterwards.
  player->SetBalloonText(text.c_str());
  kivRect* balloon = player->GetBalloonRect();
  kivText* words = player->GetBalloonText();
  Plaque* plaque = character->GetPlaque();
  PinochleGame* game = m_rRoom.GetGame();
  const PinochlePlayer* seated = game ? game->GetPlayer(seat) : nullptr;
  if (!balloon || !words || !plaque || !seated || balloon->IsHidden()) return;
  // Clear of the figures' faces and of the cards: above the heads of the
  // seats at the sides, left of North's plaque (North's head stands at the
  // window's top), and at the bottom right of the plaque below the fan, or
  // above the head of the person standing right of the fan.
  const int width = balloon->GetWidth(), height = balloon->GetHeight();
  const int beside = plaque->GetX() + plaque->GetWidth() + 6;
  int x = 0, y = 0;
  switch (seated->position) {
    case 1: x = plaque->GetX() + 2; y = character->GetY() - height - 4; break;
    case 2:
      if (game->IsTwoHand()) {
        // North's melds lie in columns left of the plaque: the balloon
        // stands right of the fan of a full hand instead, on the plaque's
        // row.
        const int n = game->GetHandSize();
        // The fan may run in either direction, so the larger x of its first and last card marks
        // the right edge. A card's width and a gap of 8 are added to that.
        x = std::max(game->GetHandCardSpot(2, 0, n, false, true).x, game->GetHandCardSpot(2, n - 1, n, false, true).x) +
            cardface::CARD_WIDTH + 8;
      } else {
        x = plaque->GetX() - width - 6;
      }
      y = plaque->GetY() + 8;
      break;
    case 3: x = plaque->GetX() + plaque->GetWidth() - width - 2; y = character->GetY() - height - 4; break;
    default:
      // The window is 800 wide. A balloon of 150 beside a plaque ending at 640 starts at 646 and
      // ends at 796, so it fits. With the plaque ending at 650 it would reach 806, and it goes
      // above the head instead, centred on the plaque.
      if (beside + width <= 800) {
        x = beside;
        y = plaque->GetY() + 8;
      } else {
        x = plaque->GetX() + (plaque->GetWidth() - width) / 2;
        y = character->GetY() - height - 4;
      }
      break;
  }
  // Keeps the balloon inside the window at the left, right and top. std::clamp needs its lower
  // bound not to exceed the upper, so the width must not be more than 800.
  x = std::clamp(x, 0, 800 - width);
  y = std::max(0, y);
  balloon->MoveTo(x, y);
  // The words are a separate view and do not follow the rectangle by themselves, so they are moved
  // with it, inset by 3 and 4.
  words->MoveTo(x + 3, y + 4);
}

void ShellPinochleHooks::Speak(int event, const PinochleChat& chat, int state, int delay) {
  (void)event;
  Shell* shell = GetShell();
  kivScript* script = m_rRoom.GetScript();
  // A negative state means that there is nothing to go on to. Otherwise the state is set before
  // anything else, so it is in place whichever way the cue comes: after the delay when nothing is
  // spoken, or at the end of the line, in which case the delay is not used.
  if (state >= 0) SetNextState(state);
  if (!shell || !script || !ChatSpeaks(chat)) {
    if (state >= 0) CueAfter(delay);
    return;
  }
  // The script waits for the line, which cues it when it is over (a line
  // that only remarks, with no state to go on with, cues nothing).
  if (state >= 0) script->CancelCue();
  shell->DoLipSyncComplete(LipSyncRequestOf(chat), state >= 0 ? script : nullptr, 0, true);
}

void ShellPinochleHooks::PlayWinAnimation() {
  kivScript* script = m_rRoom.GetScript();
  if (!script) return;
  // A cue still pending would move the script on while the animation runs. The script is handed to
  // the animation instead.
  script->CancelCue();
  m_rRoom.PlayWinAnimation(script, 0, -1);
}

// The flag is ignored, since the room picks the dialog by the game type.
void ShellPinochleHooks::OpenStandings(bool) { m_rRoom.OpenStandings(); }

// ---------------------------------------------------------------------------
// The person's dialogs.

void ShellPinochleHooks::ShowBiddingDialog() {
  // As with the other dialogs below, the base class is told even when there is no table, in which
  // case nothing appears on the screen.
  PinochleHooks::ShowBiddingDialog();
  if (PinochleTable* table = m_rRoom.GetTable()) table->OpenBidding();
}

void ShellPinochleHooks::HideBiddingDialog() {
  PinochleHooks::HideBiddingDialog();
  if (PinochleTable* table = m_rRoom.GetTable()) table->HideBidding();
}

void ShellPinochleHooks::ShowTrumpDialog(const char* promptSid) {
  PinochleHooks::ShowTrumpDialog(promptSid);
  if (PinochleTable* table = m_rRoom.GetTable()) table->OpenTrump(promptSid);
}

void ShellPinochleHooks::CloseTrumpDialog() {
  PinochleHooks::CloseTrumpDialog();
  if (PinochleTable* table = m_rRoom.GetTable()) table->CloseTrump();
}

void ShellPinochleHooks::ShowMeldBox(bool shown) {
  PinochleHooks::ShowMeldBox(shown);
  if (PinochleTable* table = m_rRoom.GetTable()) table->ShowMeldBox(shown);
}
