/*
 * Connects the poker table to the shell, carries a game from its first ante to the final
 * standings, and saves and restores it. RoomPokerScript moves through the stages of the game, with
 * the hand's own script running as its child. The table reaches the room through RoomPokerHooks,
 * which opens dialogs and later returns their answers. An answer of -1 means none has been given,
 * and PrepareDialog resets it before each question. Play can be saved only while the ante is being
 * asked, because the saved record holds seats and bankrolls but no cards.
 */
#include "Card/poker/room/pkrroom.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "Card/cardrestore.h"
#include "Card/cardroomscript.h"
#include "Card/poker/pkrgame.h"
#include "Card/poker/room/pkrdeck.h"
#include "Card/poker/room/pkrbet.h"
#include "Card/poker/room/pkrdlog.h"
#include "Card/poker/room/pkrgameover.h"
#include "Card/poker/room/pkrroominterface.h"
#include "Card/poker/room/pkrscrpt.h"
#include "Card/poker/room/pkrshellhooks.h"
#include "host/host.h"
#include "kivlib/kivfont.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/gamesaver.h"
#include "shell/gamesettings.h"
#include "shell/gettingstarteddialog.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

RoomPoker* roomPoker = nullptr;
// True from AskAnte until the ante dialog is answered. Doit uses it to bring back an ante dialog
// that is due but hidden.
bool antePending = false;

namespace {

constexpr int GROUP_WIN = 1;
constexpr int GROUP_HELP = 100;

// The options page: how a game is won.
OptionsPage PokerOptionsPage() {
  return {{{'R', GROUP_WIN, "SID_POKER_WINOPTIONS", 12, 78, 243, 0,
            {"SID_POKER_WINITALL", "SID_POKER_25HANDS", "SID_POKER_50HANDS"}, -1,
            [] { return RoomPoker::GetPokerWinOption(); },
            [](int option) { RoomPoker::SetPokerWinOption(std::clamp(option, 0, 2)); }}},
          "SID_POKER_ROLLOVER",
          {{GROUP_WIN, 1}},
          GROUP_HELP};
}

kivScript* RoomScript() { return roomPoker ? roomPoker->GetScript() : nullptr; }

// The table's questions answered by the room and the shell.
class RoomPokerHooks : public ShellPokerHooks {
 public:
  // The cards handed out by MakeDeck belong to this deck, so they and their pictures go when the
  // hooks do.
  ~RoomPokerHooks() override { delete m_poDeck; }

  void PlaySound(int sound) override {
    cardtable::PlaySound(sound);
  }
  bool IsSoundOn() override {
    Shell* shell = GetShell();
    return shell && shell->IsSoundOn();
  }
  std::string GetSettingString(const char* key) override {
    // A missing settings file and a missing key both read as an empty string.
    VIniFile* settings = gApp ? gApp->m_poSettings : nullptr;
    if (!settings) return std::string();
    char text[512] = {};
    settings->GetString(key, "", text, static_cast<int>(sizeof text));
    return text;
  }
  void ShowMessage(const std::string& text, const std::string& caption) override {
    ::ShowMessageBox(text.c_str(), caption.c_str(), host::MBS_OK);
  }
  int GetPlayerCount() override { return RoomPoker::GetPokerPlayerCount(); }
  int GetWinOption() override { return RoomPoker::GetPokerWinOption(); }
  void RecordGameResult(bool won, int32_t netMoney) override {
    PokerSettings settings;
    // If the block cannot be read, the result is dropped, so defaults are not written over the
    // user's record.
    if (!ReadUserPokerSettings(settings)) return;
    ++settings.gamesPlayed;
    settings.gamesWon += won ? 1 : 0;
    settings.netMoney += netMoney;
    WriteUserPokerSettings(settings);
    if (Shell* shell = GetShell()) shell->SaveUser();
  }
  bool CanGiveRewards() override { return roomPoker && !roomPoker->IsTutorialActive() && !roomPoker->IsShowingStandings(); }
  void GiveReward(int seat, int trigger) override {
    if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
  }
  void ClearRewardsBlocked() override {
    if (roomPoker) roomPoker->SetRestoredGame(false);
  }
  bool ShowAllHands() override {
    Shell* shell = GetShell();
    return shell && shell->GetShowAllHands();
  }
  void HideDialogs() override {
    if (roomPoker) roomPoker->HideDialogs();
  }
  void AskAnte() override {
    if (roomPoker) roomPoker->AskAnte();
  }
  void StartDealScript() override {
    // The deal script becomes the room script's child, which is where PokerHandScript and
    // IsHandScriptRunning look for it.
    if (kivScript* script = RoomScript()) script->SetChild(new DealDrawScript(script));
  }
  bool IsHandScriptRunning() override {
    kivScript* script = RoomScript();
    return script && script->GetChild();
  }
  void CueHandScript() override {
    kivScript* script = RoomScript();
    // With no hand running the cue is quietly ignored, unlike the dialogs' own cue, which reports
    // an assertion.
    if (script && script->GetChild()) script->GetChild()->CueAfter(0);
  }
  void StopHand() override {
    if (roomPoker) roomPoker->StopHand();
  }
  bool GetCharacterAnchor(int seat, int& x, int& y) override {
    Shell* shell = GetShell();
    Character* character =
        shell && seat >= 0 && seat < shell->GetMaxPlayersInAnyGame() ? shell->GetCharacter(seat) : nullptr;
    // On failure x and y are left as the caller set them.
    if (!character) return false;
    x = character->GetAnchorX();
    y = character->GetAnchorY();
    return true;
  }
  void ShowTurnMarker(int seat) override {
    if (roomPoker && seat >= 0) roomPoker->ShowTurnMarker(seat);
  }
  void MakeDeck(std::vector<PokerCard*>& cards) override {
    // The deck is made on the first request and then kept, so later calls return the same card
    // objects in whatever order the deck has at the time.
    if (!m_poDeck) m_poDeck = new PokerDeck;
    cards.clear();
    for (int i = 0; i < m_poDeck->Size(); ++i) cards.push_back(m_poDeck->GetCard(i));
  }
  // The hand and the user's turns in it.
  kivScript* GetHandScript() override { return PokerHandScript(); }
  void SetTurnSeat(int seat) override {
    if (roomPoker) roomPoker->SetTurnSeat(seat);
  }
  int GetComputerPause() override {
    Shell* shell = GetShell();
    return shell ? shell->GetGameSpeed(2) : 0;
  }
  void AskMakePlay(int32_t bankroll, int32_t chipsToCall, bool raisePossible, bool nothingToCall,
                   int allowance) override {
    if (!roomPoker) return;
    // PrepareDialog comes before Open: it makes the dialog if needed and clears the last answer,
    // so the hand cannot read an old one as new.
    roomPoker->PrepareDialog(POKER_DIALOG_MAKEPLAY);
    if (MakePlayDialog* dialog = roomPoker->GetMakePlayDialog())
      dialog->Open(bankroll, chipsToCall, raisePossible, nothingToCall, allowance);
  }
  // With no room the result is -1, the same as a question not yet answered.
  int GetMakePlayAnswer() override { return roomPoker ? roomPoker->GetDialogAnswer(POKER_DIALOG_MAKEPLAY) : -1; }
  void AskBet(bool raise, int32_t available, int32_t minimum, int32_t maximum) override {
    if (!roomPoker) return;
    roomPoker->PrepareDialog(POKER_DIALOG_BET);
    BetDialog* dialog = roomPoker->GetBetDialog();
    if (!dialog) return;
    // The mode is chosen before Open, on every call, because one dialog serves both bets and
    // raises.
    if (raise)
      dialog->SetRaiseMode();
    else
      dialog->SetBetMode();
    dialog->Open(available, minimum, maximum, 0);
  }
  int GetBetAnswer() override { return roomPoker ? roomPoker->GetDialogAnswer(POKER_DIALOG_BET) : -1; }
  int32_t GetBetAmount() override {
    BetDialog* dialog = roomPoker ? roomPoker->GetBetDialog() : nullptr;
    return dialog ? dialog->GetAmount() : 0;
  }
  void AskDiscard(int limit) override {
    if (!roomPoker || !pokerGame) return;
    roomPoker->PrepareDialog(POKER_DIALOG_DISCARD);
    if (DiscardDialog* dialog = roomPoker->GetDiscardDialog())
      dialog->Open(pokerGame->GetPlayer(HUMAN_POSITION), limit, nullptr);
  }
  void GetDiscardSelection(uint8_t flags[5]) override {
    // The flags keep the dialog's numbering, in which index 0 is the rightmost card, number 4 of
    // the hand. With no room every card counts as held.
    for (int k = 0; k < 5; ++k) flags[k] = roomPoker ? roomPoker->discardSelection[k] : 0;
  }

  // Takes the motion off every card in the deck, so none goes on travelling once its hand has been
  // dropped. It is not one of the inherited hooks; StopHand reaches it by a cast.
  void StopCardFlights() {
    if (!m_poDeck) return;
    for (int i = 0; i < m_poDeck->Size(); ++i)
      if (auto* actor = dynamic_cast<PokerCardActor*>(m_poDeck->GetCard(i)->GetPicture())) actor->SetMotion(nullptr);
  }

 private:
  PokerDeck* m_poDeck = nullptr;
};

// The user's poker settings block, or defaults.
PokerSettings UserSettings() {
  PokerSettings settings;
  ReadUserPokerSettings(settings);
  return settings;
}

}  // namespace

// ---------------------------------------------------------------------------
// The saved block

void PokerSaveState::Sync(RecordStream& stream) {
  // The order of these calls is the layout of the saved record, padding included. The same routine
  // serves the stream for saving and restoring, so changing the order would make existing saves
  // unreadable.
  stream.Sync(dealer);
  stream.Sync(winOption);
  stream.Sync(stakes);
  stream.Sync(padding);
  stream.Sync(handsBegun);
  for (int32_t& bankroll : bankrolls) stream.Sync(bankroll);
}

bool PokerSaveState::IsValid() const {
  // A dealer of -1 is accepted as well as any seat number.
  if (dealer < -1 || dealer >= MAX_POKER_PLAYERS || stakes < 1 || stakes > 4 || handsBegun < 0) return false;
  int seated = 0;
  for (int32_t bankroll : bankrolls) {
    // A bankroll of -1 marks an empty seat, while 0 is a seated player with no money left;
    // anything lower is damage.
    if (bankroll < -1) return false;
    seated += bankroll != -1 ? 1 : 0;
  }
  // The user's seat must be taken and at least one other with it, since a game needs two players.
  return bankrolls[HUMAN_POSITION] != -1 && seated >= 2 && seated <= MAX_POKER_PLAYERS;
}

// ---------------------------------------------------------------------------
// The room script

void RoomPokerScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  RoomPoker* room = roomPoker;
  if (!room) return;
  PokerGame* game = room->GetGame();
  switch (state) {
    case 0:
      room->EnableSaveMenuItem(false);
      // No next state is set here; it is AskAnte that points the script at state 1.
      room->CreateGame();
      break;
    case 1:
      if (!game) break;
      game->ShowPlayers();
      // Set before the child is attached, so the script already knows to go on to the end-of-game
      // check when the hand is done.
      SetNextState(2);
      SetChild(new PokerDrawPlayScript(this));
      break;
    case 2:
      if (!game) break;
      // This closes the loop from hand to hand. A finished game goes on to state 3 by way of a
      // closing remark; otherwise AskAnte points the script back at state 1.
      if (game->CheckGameOver()) {
        SetNextState(3);
        game->CommentOnGameEnd(this);
      } else {
        room->AskAnte();
      }
      break;
    case 3: {
      SetNextState(4);
      bool won = false;
      // IsGameOver fills in won. A win by the user brings the reward and the animation, which is
      // given this script; any other ending cues state 4 at once.
      if (game && game->IsGameOver(nullptr, &won) && won) {
        game->AwardReward(1, HUMAN_POSITION, PokerHandValue());
        room->PlayWinAnimation(this, 0, -1);
      } else {
        CueAfter(0);
      }
      break;
    }
    case 4:
      // The script rests here. The dialog's OK button is what starts the next game.
      room->ShowGameOverDialog();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// The room

RoomPoker::RoomPoker() {
  // Set in the constructor because the script, hooks and dialogs all find the room through this
  // global.
  roomPoker = this;
  if (KIVshell) {
    KIVshell->SetWindowTitle(GetString("SID_POKER_POKER"));
    KIVshell->SetDoubleClickEnabled(false);
  }
}

RoomPoker::~RoomPoker() {
  if (KIVshell) KIVshell->SetDoubleClickEnabled(true);
  // The scripts reach the table: they go first.
  SetScript(nullptr);
  delete game;
  game = nullptr;
  delete anteDialog;
  anteDialog = nullptr;
  delete makePlayDialog;
  makePlayDialog = nullptr;
  delete betDialog;
  betDialog = nullptr;
  delete discardDialog;
  discardDialog = nullptr;
  delete gameOverDialog;
  gameOverDialog = nullptr;
  antePending = false;
  // Cleared only if it still points here, so a room created before this one was destroyed keeps
  // its place.
  if (roomPoker == this) roomPoker = nullptr;
}

void RoomPoker::Init() {
  CardRoom::Init();
  std::fill(std::begin(dialogAnswer), std::end(dialogAnswer), -1);
  nTurnSeat = -1;
  antePending = false;
  // The script is attached after the fields are reset, so nothing its first state sets up is wiped
  // again.
  SetScript(new RoomPokerScript);
  OpenGettingStartedDialog(false, true);
}

void RoomPoker::Doit() {
  Room::Doit();
  // An ante held back by the Getting Started dialog, or hidden by HideDialogs, is tried again here
  // until it can be shown.
  if (antePending && (!anteDialog || anteDialog->IsHidden())) PrepareDialog(POKER_DIALOG_ANTE);
}

void RoomPoker::UpdateGameMenu() { DisableMenuItem(POKER_GAME_ID); }

// Here the game counts as over when no hand has been begun, which is a different question from the
// table's own IsGameOver.
bool RoomPoker::IsGameOver() { return game && game->GetHandCount() == 0; }

void RoomPoker::NewGame(bool) {
  if (game) game->RestartGame();
}

void RoomPoker::CreateGame() {
  // The table is made once and then reused. Its hooks go in before SetUpTable, so the table can
  // reach the deck and the room while it is being set up.
  if (!game) {
    game = new PokerGame;
    game->SetHooks(new RoomPokerHooks);
    game->SetUpTable();
  }
  game->NewGame();
}

void RoomPoker::StopHand() {
  if (kivScript* script = GetScript()) {
    // Dropping the hand script and cancelling the pending cue belong together: a leftover cue
    // could push the room script into its next state after the hand is gone.
    script->SetChild(nullptr);
    script->CancelCue();
  }
  if (Shell* shell = GetShell()) shell->InterruptSpeech();
  // The cast relies on CreateGame, which gives the table its RoomPokerHooks.
  if (game) static_cast<RoomPokerHooks&>(game->GetHooks()).StopCardFlights();
}

void RoomPoker::AskAnte() {
  PrepareDialog(POKER_DIALOG_ANTE);
  antePending = true;
  // This only points the script at state 1 and does not cue it; the script stays put until the
  // ante is answered and a hand gets under way.
  if (kivScript* script = GetScript()) script->SetNextState(1);
}

namespace {

// Makes the dialog once, with its picture, laid out and centred.
template <class Dialog>
Dialog* MakeDialog(Dialog*& dialog, int view, int16_t dx, int16_t dy) {
  if (!dialog) {
    dialog = new Dialog;
    // The picture comes before Init because the layout reads the dialog's width, for the title
    // among other things, and centring comes last. Later calls return the same dialog untouched.
    dialog->SetPicture(view, 0);
    dialog->Init();
    dialog->Center(dx, dy);
  }
  return dialog;
}

}  // namespace

void RoomPoker::PrepareDialog(int16_t type) {
  switch (type) {
    case POKER_DIALOG_MAKEPLAY:
      MakeDialog(makePlayDialog, POKER_PLAY_DIALOG_VIEW, 23, -8)->Hide();
      break;
    case POKER_DIALOG_BET:
      // It has the play dialog's picture and offsets, so the bet dialog appears in the same place
      // on screen.
      MakeDialog(betDialog, POKER_PLAY_DIALOG_VIEW, 23, -8)->Hide();
      break;
    case POKER_DIALOG_DISCARD:
      MakeDialog(discardDialog, POKER_DISCARD_DIALOG_VIEW, 0, 0)->Hide();
      break;
    case POKER_DIALOG_ANTE:
      MakeDialog(anteDialog, POKER_ANTE_DIALOG_VIEW, 0, 15);
      // The ante is opened here, whereas the other dialogs are left hidden for their callers to
      // fill and open. While Getting Started is up it stays hidden and Doit tries again.
      if (g_poGettingStartedDialog && !g_poGettingStartedDialog->IsHidden())
        anteDialog->Hide();
      else
        anteDialog->Open();
      EnableSaveMenuItem(true);
      // Between hands it is nobody's turn.
      SetTurnSeat(-1);
      break;
    default:
      // An unknown type leaves before the array below is indexed with it.
      Assert("false", "PKRROOM", __LINE__);
      return;
  }
  dialogAnswer[type] = -1;
}

// Hides the dialogs without answering them. antePending is not touched, so an ante still due comes
// back through Doit.
void RoomPoker::HideDialogs() {
  if (anteDialog) anteDialog->Hide();
  if (makePlayDialog) {
    makePlayDialog->HideControls();
    makePlayDialog->Hide();
  }
  if (betDialog) betDialog->Hide();
  if (discardDialog) {
    discardDialog->HideControls();
    discardDialog->Hide();
  }
}

void RoomPoker::ShowGameOverDialog() {
  // The dialog is rebuilt each time because its Init writes the standings into fixed rows.
  // Deleting null on the first showing does nothing.
  delete gameOverDialog;
  gameOverDialog = new PokerGameOverDialog;
  gameOverDialog->Init();
  gameOverDialog->Open();
}

Character* RoomPoker::GetTurnCharacter() {
  Shell* shell = GetShell();
  // A turn seat of -1 means nobody is acting, so there is no character to return.
  if (!shell || nTurnSeat < 0 || nTurnSeat >= shell->GetMaxPlayersInAnyGame()) return nullptr;
  return shell->GetCharacter(nTurnSeat);
}

// ---------------------------------------------------------------------------
// Settings

int RoomPoker::GetPokerPlayerCount() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  RoomInterface* descriptor = shell ? shell->GetRoomInterface(POKER_GAME_NUMBER) : nullptr;
  PlayerCounts counts;
  // These limits are the starting point; the room's descriptor, if there is one, may replace them.
  counts.minPlayers = 2;
  counts.maxPlayers = MAX_POKER_PLAYERS;
  if (descriptor) descriptor->GetPlayerCounts(counts, 0);
  if (!user) return 6;
  const int count = user->GetSettingByte(POKER_GAME_NUMBER);
  // A stored count outside the limits is reported and moved to the nearest one, so with a minimum
  // of 2 a stored 1 becomes 2.
  if (count < counts.minPlayers || count > counts.maxPlayers) {
    Assert("false", __FILE__, __LINE__);
    return std::clamp(count, counts.minPlayers, counts.maxPlayers);
  }
  return count;
}

int RoomPoker::GetPokerWinOption() {
  // A damaged profile's option counts as the default.
  const int option = UserSettings().winOption;
  return option >= POKER_WINITALL && option <= POKER_50HANDS ? option : POKER_WINITALL;
}

void RoomPoker::SetPokerWinOption(int option) {
  PokerSettings settings;
  if (!ReadUserPokerSettings(settings)) return;
  // Here an option out of range goes to the nearest end, so 7 is stored as 2, while
  // GetPokerWinOption reads a stored 7 as the default.
  settings.winOption = std::clamp(option, 0, 2);
  WriteUserPokerSettings(settings);
}

void RoomPoker::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog) return;
  const OptionsPage page = PokerOptionsPage();
  page.Build(dialog, page.MakeHelpText<CardOptionsHelpText>());
}

void RoomPoker::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog) return;
  const OptionsPage page = PokerOptionsPage();
  // The old option is read before Apply stores the new one; afterwards the two could no longer be
  // told apart. Only a real change starts a new game.
  const int before = GetPokerWinOption();
  const int option = std::clamp(page.Choice(dialog, GROUP_WIN), 0, 2);
  page.Apply(dialog);
  if (option != before) NewGame(false);
}

bool RoomPoker::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  // No restart is needed when there is no table, when no hand has been begun, or when the game has
  // already ended, since no play would be lost.
  if (!dialog || IsGameOver() || !game || game->IsGameOver(nullptr, nullptr)) return false;
  return dialog->GetRadioSelection(GROUP_WIN) != GetPokerWinOption();
}

void RoomPoker::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(dialog,
                                           {"SID_POKER_GETTINGSTARTED1", "SID_POKER_GETTINGSTARTED2",
                                            "SID_POKER_GETTINGSTARTED3", "SID_POKER_GETTINGSTARTED4"},
                                           GetPlatformString);
}

// ---------------------------------------------------------------------------
// Seats

bool RoomPoker::ConfirmSeatChange(int seat, Player* player, bool) {
  // A null player means the seat is being emptied, and its number is remembered. The change is
  // accepted either way.
  if (!player) nClearedSeat = seat;
  return true;
}

void RoomPoker::OnSeatsChanged(bool changed, int) {
  // The shell has seated the players again; the table starts a new game
  // with them.
  if (changed) NewGame(true);
}

// The shell seats the figures when the room opens, before the table is
// made: they take their places for the players' count then, not one common
// spot where every plaque would lie over the others.
int RoomPoker::GetSeatX(int seat) {
  return game ? game->GetSeatX(seat) : PokerGame::GetSeatX(seat, GetPokerPlayerCount());
}
int RoomPoker::GetSeatY(int seat) {
  return game ? game->GetSeatY(seat) : PokerGame::GetSeatY(seat, GetPokerPlayerCount());
}
// Figures stand to one side of their seat: for a seat at 100, seats 0 to 4 put the figure at 88
// and those from 5 up at 176.
int RoomPoker::GetCharacterX(int seat) { return GetSeatX(seat) + (seat >= 5 ? 76 : -12); }
int RoomPoker::GetCharacterY(int seat) { return GetSeatY(seat) + 88; }

void RoomPoker::Refresh() {
  if (!game) return;
  for (int i = 0; i < game->GetDeckSize(); ++i) {
    auto* actor = dynamic_cast<PokerCardActor*>(game->GetDeckCard(i)->GetPicture());
    // Hidden cards are skipped because ShowFace and ShowBack would also make them visible. The
    // rest are redrawn on the side they already show, which picks up a changed card back.
    if (!actor || actor->IsHidden()) continue;
    if (actor->IsFaceUp())
      actor->ShowFace();
    else
      actor->ShowBack();
  }
}

// ---------------------------------------------------------------------------
// Saving and restoring

void RoomPoker::SyncState(RecordStream& stream) {
  // Without a table the default values are still written, so the stream gets a record of full
  // length either way.
  PokerSaveState state;
  if (game) {
    state.dealer = static_cast<int16_t>(game->GetDealer());
    state.winOption = static_cast<int16_t>(GetPokerWinOption());
    state.stakes = static_cast<int16_t>(game->GetMultiplier());
    state.handsBegun = game->GetHandCount();
    // An empty seat is stored as -1, so it differs from a seated player whose bankroll is 0.
    for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat)
      state.bankrolls[seat] = game->IsOccupied(seat) ? game->GetPlayer(seat)->GetBankroll() : -1;
  }
  state.Sync(stream);
}

void RoomPoker::RestoreState(const uint8_t* buffer) {
  PokerSaveState state;
  // Without a table the buffer is passed as null, so that case and an unreadable record leave by
  // the same way, before anything in the running game has changed.
  if (!ReadRestoredRecord(game ? buffer : nullptr, PokerSaveState::SIZE, state, "SID_POKER_POKER")) return;
  // The hand is stopped before the table is cleared, because its script and moving cards still use
  // what is on the table.
  StopHand();
  game->ClearTable(true);
  int seated = 0;
  for (int32_t bankroll : state.bankrolls) seated += bankroll != -1 ? 1 : 0;
  game->SetHandCount(state.handsBegun);
  game->SetMultiplier(state.stakes);
  // SeatPlayers is told only how many are playing. The loop below then makes the occupied seats
  // match the record, which may hold, say, seats 0, 2 and 5.
  game->SeatPlayers(seated);
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat) {
    PokerPlayer* player = game->GetPlayer(seat);
    if (state.bankrolls[seat] == -1) {
      if (seat != HUMAN_POSITION && player->GetPlayerType() != PokerPlayer::EMPTYSEAT) {
        player->SetPlayerType(PokerPlayer::EMPTYSEAT);
        player->SetPlayerStatus(PokerPlayer::NOTPLAYING);
        player->HideAll(7);
      }
      continue;
    }
    if (seat != HUMAN_POSITION && player->GetPlayerType() == PokerPlayer::EMPTYSEAT) {
      player->SetPlayerType(PokerPlayer::COMPUTER);
      player->SetPlayerStatus(PokerPlayer::ACTIVE);
      player->PlaceAtSeat(game->GetSeatX(seat), game->GetSeatY(seat));
    }
    // The money is set last, after any change to the seat, so the saved amount is the one that
    // stands.
    player->SetBankroll(state.bankrolls[seat]);
  }
  game->ShowPlayers();
  game->SetDealer(state.dealer);
  // A restored game resumes at the ante, the point between hands at which it could be saved.
  AskAnte();
  game->ShowHandCount();
}

int RoomPoker::GetGameNumber() { return POKER_GAME_NUMBER; }

bool RoomPoker::IsSavedGameSound(const SavedGame& saved) {
  return SavedStateReads(saved, PokerSaveState());
}
