#include "Card/pinochle/room/pinochleroom.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Card/cardrestore.h"
#include "Card/cardtricktable.h"
#include "Card/pinochle/pinochlegame.h"
#include "Card/pinochle/pinochlerandom.h"
#include "Card/pinochle/pinochlescript.h"
#include "Card/pinochle/room/pinochlereview.h"
#include "Card/pinochle/room/pinochleroominterface.h"
#include "Card/pinochle/room/pinochleshellhooks.h"
#include "Card/pinochle/room/pinochlestandings.h"
#include "Card/pinochle/room/pinochletable.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/allcomputermode.h"
#include "shell/character.h"
#include "shell/shell.h"
#include "shell/util.h"

RoomPinochle* roomPinochle = nullptr;

namespace {

// The options page's controls.
constexpr int GROUP_SORTING = 1;
constexpr int GROUP_TYPE = 2;
constexpr int GROUP_SKILL = 3;
constexpr int GROUP_OPTIONS = 7;
constexpr int GROUP_FINISH_EARLY = 8;
constexpr int GROUP_HELP = 100;

// The options page as it shows the stored settings; the room writes the
// choices back itself, as a new type waits for the restart. The two-hand
// game is chosen by the table size, not here: its page has no game type.
// Help rows 0 to 3 are the four-seat types, which restart a game under way.
OptionsPage OptionsPageOf(const PinochleSettings& settings) {
  return {{{'R', GROUP_TYPE, "SID_PINOCHLE_GAMETYPE", 12, 237, 243, 0,
            {"SID_PINOCHLE_PARTNERSHIPAUCTION", "SID_PINOCHLE_DOUBLEPACK", "SID_PINOCHLE_PARTNERSHIP",
             "SID_PINOCHLE_FOURHANDED"},
            -1, [&settings] { return settings.gameType - 1; }, {}, -1,
            settings.gameType != PGT_TWOHANDPINOCHLE},
           {'R', GROUP_SORTING, "SID_PINOCHLE_CARDSORTING", 12, 78, 243, 0,
            {"SID_GENERIC_ASCENDING", "SID_GENERIC_DESCENDING"}, 136,
            [&settings] { return settings.sortAscending ? 0 : 1; }},
           {'R', GROUP_SKILL, "SID_GENERIC_SKILLLEVEL", 266, 78, 243, 0,
            {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE", "SID_GENERIC_SKILLEXPERT"}, -1,
            [&settings] { return settings.skillLevel - 1; }},
           {'B', GROUP_OPTIONS, "SID_GENERIC_GAMEOPTIONS", 12, 157, 243, 43},
           {'C', GROUP_FINISH_EARLY, "SID_PINOCHLE_FINISHEARLY", 18, 172, 0, 0, {}, -1,
            [&settings] { return settings.finishEarly ? 1 : 0; }}},
          "SID_PINOCHLE_ROLLOVER",
          {{GROUP_TYPE, 1}, {GROUP_SORTING, 5}, {GROUP_SKILL, 7}, {GROUP_FINISH_EARLY, 0, "SID_CARD_CLAIMTRICKS"}},
          GROUP_HELP,
          266,
          237,
          243,
          6};
}

int Ticks() { return KIVshell ? KIVshell->GetGameTicks() : 0; }

void SyncTable() {
  if (PinochleTable* table = roomPinochle ? roomPinochle->GetTable() : nullptr) table->Sync();
}

}  // namespace

// ---------------------------------------------------------------------------
// The scripts.

void RoomPinochleScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  PinochleGame* game = roomPinochle ? roomPinochle->GetGame() : nullptr;
  if (!game) return;
  if (state == 0 && !roomPinochle->IsSetUp()) {
    game->SetUp();
    roomPinochle->MarkSetUp();
  }
  roomPinochle->PlaceCharacters();
  PinochleRunRoomState(*game, state);
  SyncTable();
}

void PinochleDealScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  // The deal's last state deletes this script: nothing of it is used after.
  if (PinochleGame* game = roomPinochle ? roomPinochle->GetGame() : nullptr) game->RunDealState(state);
  SyncTable();
}

// ---------------------------------------------------------------------------
// The room.

RoomPinochle::RoomPinochle() {
  roomPinochle = this;
  if (KIVshell) KIVshell->SetWindowTitle(GetString("SID_PINOCHLE_PINOCHLE"));
}

RoomPinochle::~RoomPinochle() {
  if (KIVshell) KIVshell->SetWindowTitle(nullptr);
  // The room script steps the game and its animations reach the table: it
  // goes first, the hooks last.
  SetScript(nullptr);
  DisposeStandings();
  delete m_poReview;
  m_poReview = nullptr;
  m_pTable.reset();
  m_pGame.reset();
  m_pHooks.reset();
  if (roomPinochle == this) roomPinochle = nullptr;
}

void RoomPinochle::Init() {
  CardRoom::Init();
  // The table draws from a state of its own, seeded by one draw of the
  // program's generator, so a seeded game is not steered by the
  // characters' draws from the program's one.
  m_pTableRandom = std::make_unique<PinochleTableRandom>(GetRandom().Range(0x80000000u));
  m_pHooks = std::make_unique<ShellPinochleHooks>(*this);
  m_pGame = std::make_unique<PinochleGame>(*m_pHooks);
  m_pTable = std::make_unique<PinochleTable>();
  SetScript(new RoomPinochleScript);
  // The getting-started page, when the player keeps it showing, before the
  // first deal; the figures stand at their seats behind it.
  PlaceCharacters();
  OpenGettingStartedDialog(false, true);
}

Random& RoomPinochle::GetTableRandom() { return m_pTableRandom ? *m_pTableRandom : GetRandom(); }

void RoomPinochle::Doit() {
  CardRoom::Doit();
  CloseStandingsWhenDue();
  if (m_pTable) m_pTable->Sync();
}

void RoomPinochle::ButtonClicked(int id) {
  if (m_pGame && m_bSetUp) m_pGame->ReplayCommand(id);
}

bool RoomPinochle::MenuBarCreated() { return InsertGameMenu(PINOCHLE_MENU_ID); }

void RoomPinochle::MenuCommand(int commandId, int menuId) {
  auto command = [this](int button) {
    return [this, button] {
      if (m_pGame && m_bSetUp) m_pGame->ReplayCommand(button);
    };
  };
  if (RunTrickMenuCommand(commandId, command(PINOCHLE_REVIEW_BUTTON), command(PINOCHLE_REPLAY_BUTTON))) return;
  Room::MenuCommand(commandId, menuId);
}

void RoomPinochle::UpdateGameMenu() {
  const bool twoHand = m_pHooks && m_pHooks->GetSettings().gameType == PGT_TWOHANDPINOCHLE;
  EnableMenuItem(PINOCHLE_FOUR_PLAYERS_ITEM, twoHand);
  EnableMenuItem(PINOCHLE_TWO_PLAYERS_ITEM, !twoHand);
}

void RoomPinochle::OpenStandings() {
  if (!m_pGame) return;
  DisposeStandings();
  const bool fourHanded = m_pGame->GetGameType() == PGT_FOURHANDPINOCHLE;
  if (fourHanded)
    m_poStandings = new PinochleFourHandStandingDialog;
  else
    m_poStandings = new PinochleStandingsDialog;
  m_poStandings->SetPicture(fourHanded ? PINOCHLE_FOUR_HAND_STANDINGS_VIEW : PINOCHLE_STANDINGS_VIEW, 0);
  m_poStandings->Init();
  m_poStandings->Center(0, 0);
  m_poStandings->Open();
  // Nobody at the table to press OK: the standings stay for the game's
  // pause, so they are seen, and then answer themselves.
  if (IsAllComputerMode()) {
    const int pause = m_pHooks ? m_pHooks->GetGameSpeed(2) + m_pHooks->GetGameSpeed(3) : 0;
    m_nStandingsTick = Ticks() + pause;
  }
}

void RoomPinochle::OpenReview(bool lastTrickOnly, bool keepTrick) {
  if (!m_pGame || !m_bSetUp) return;
  const int tricks = m_pGame->GetNumberOfTricks();
  if (m_poReview && m_nReviewTricks != tricks) {
    delete m_poReview;
    m_poReview = nullptr;
  }
  if (!m_poReview) {
    m_poReview = new PinochleReviewTricksDialog(tricks);
    m_poReview->Init();
    m_poReview->Hide();
    m_nReviewTricks = tricks;
  }
  m_poReview->Open(lastTrickOnly, keepTrick);
}

void RoomPinochle::CloseStandingsWhenDue() {
  if (m_nStandingsTick >= 0 && Ticks() >= m_nStandingsTick) CloseStandings();
}

void RoomPinochle::DisposeStandings() {
  m_nStandingsTick = -1;
  if (m_poStandings) m_poStandings->Dispose();
  m_poStandings = nullptr;
}

void RoomPinochle::CloseStandings() {
  if (!m_poStandings || !m_pGame) return;
  DisposeStandings();
  if (m_pHooks && m_pHooks->IsReplaying())
    m_pGame->EndReplay();
  else if (m_pGame->trickNumber > m_pGame->GetHandSize())
    m_pGame->EndHand(3);
}

// A computer's figure at South stays below the cards, so its hand is seen;
// the person there stands beside the hand (GetSeatX), and the opponents
// stand over theirs.
void RoomPinochle::PlaceCharacters() {
  Shell* shell = GetShell();
  if (!shell || !m_pGame) return;
  for (int seat = 0; seat < 4; ++seat)
    if (Character* character = shell->GetCharacter(seat)) {
      character->SetPriority(seat == 0 && !shell->IsPlayerHuman(seat) ? 1 : 100);
      const int x = GetSeatX(seat), y = GetSeatY(seat);
      if (character->GetX() != x || character->GetY() != y) character->MoveTo(x, y);
    }
}

void RoomPinochle::RefreshDisplay() {
  if (m_pTable) m_pTable->Sync();
}

// New card fronts or backs: every card shows them.
void RoomPinochle::Refresh() {
  if (m_pTable) m_pTable->RefreshCards();
}

bool RoomPinochle::IsGameOver() { return !m_pGame || !m_pGame->humanActed; }

void RoomPinochle::NewGame(bool) {
  if (!m_pGame || !m_bSetUp) return;
  DisposeStandings();
  if (m_pTable) m_pTable->StopMotions();
  m_pGame->ClearTable();
  if (m_pTable) m_pTable->Sync();
}

void RoomPinochle::OnSeatsChanged(bool restart, int) {
  if (restart) {
    NewGame(true);
    return;
  }
  PlaceCharacters();
  if (!m_pGame || !m_bSetUp) return;
  // The new players' names and skills at their seats, the cards kept.
  m_pGame->AssignSeats(true);
  m_pGame->ShowScores();
}

// The person at the bottom stands beside the hand, clear of the cards.
// Before the first deal assigns the seats, each seat is shown where the
// deal will put it, so no two figures share a spot.
static bool SeatsSpot(const PinochleGame* game, int seat, PinochleSpot& spot) {
  if (!game || seat < 0 || seat > 3) return false;
  const PinochlePlayer* player = game->GetPlayer(seat);
  const int position = player && player->position >= 0 ? player->position : game->GetSeatsPosition(seat);
  Shell* shell = GetShell();
  if (position == 0 && shell && shell->IsPlayerHuman(seat)) {
    const kivPoint at = GetTrickTablePersonSeatPosition();
    spot = {at.x, at.y};
  } else {
    spot = game->GetCharacterSpot(position);
  }
  return true;
}

int RoomPinochle::GetSeatX(int seat) {
  PinochleSpot spot{};
  return SeatsSpot(m_pGame.get(), seat, spot) ? spot.x : 0;
}

int RoomPinochle::GetSeatY(int seat) {
  PinochleSpot spot{};
  return SeatsSpot(m_pGame.get(), seat, spot) ? spot.y : 0;
}

int RoomPinochle::GetCharacterX(int seat) {
  static constexpr int DX[4] = {76, 88, 89, -25};
  return GetSeatX(seat) + (seat >= 0 && seat < 4 ? DX[seat] : 0);
}

int RoomPinochle::GetCharacterY(int seat) { return GetSeatY(seat) + (seat == 2 ? 79 : 81); }

// West's plaque stands at the window's edge: its left-hand button stays
// beside it rather than in the window's corner.
int RoomPinochle::GetCommentButtonX(int seat, bool left) {
  const int x = CardRoom::GetCommentButtonX(seat, left);
  return x < 0 && CardRoom::GetCommentButtonY(seat, left) >= 0 ? 0 : x;
}

int RoomPinochle::GetPartnerSeat(int seat) {
  if (!m_pGame || !m_bSetUp || !m_pGame->IsPartnershipGame()) return -1;
  return (seat + 2) % 4;
}

Character* RoomPinochle::GetTurnCharacter() {
  Shell* shell = GetShell();
  if (!shell || !m_pGame || m_pGame->currentPlayer < 0) return nullptr;
  return shell->GetCharacter(m_pGame->currentPlayer);
}

// ---------------------------------------------------------------------------
// Saved games.

int RoomPinochle::GetSaveStateSize() { return PINOCHLE_SAVE_SIZE; }

bool RoomPinochle::AcceptsState(const PinochleSavedGame& saved) {
  if (!saved.IsValid() || !m_pHooks) return false;
  // A trial rebuild on a table of its own: the pack must be this type's and
  // the hands must ask only for cards the pack holds.
  PinochleHooks trialHooks;
  trialHooks.GetSettings() = m_pHooks->GetSettings();
  PinochleGame trial(trialHooks);
  trial.SetUp();
  trial.NewDeck();
  trial.AssignSeats(false);
  return trial.ApplyState(saved.records[0]);
}

void RoomPinochle::SyncState(RecordStream& stream) {
  if (!m_pGame || !stream.IsWriting()) return;
  if (m_bSetUp) m_pGame->PrepareSave();
  m_pGame->saved.Sync(stream);
}

// Reads the bytes into the records when they restore at this table.
bool RoomPinochle::ReadsAcceptedState(const uint8_t* bytes, size_t size, PinochleSavedGame& into) {
  return ReadValidRecord(bytes, size, into) && AcceptsState(into);
}

void RoomPinochle::RestoreState(const uint8_t* buffer) {
  if (!m_pGame) return;
  // The records are large: they are read on the heap.
  auto scratch = std::make_unique<PinochleSavedGame>();
  auto sound = [&](const uint8_t* bytes, size_t size) { return ReadsAcceptedState(bytes, size, *scratch); };
  if (!RestoredStatePasses(buffer, PINOCHLE_SAVE_SIZE, sound, "SID_PINOCHLE_PINOCHLE")) return;
  DisposeStandings();
  if (m_pTable) m_pTable->StopMotions();
  SetShowingStandings(false);
  // The table size follows the seats the saved game is played with, for
  // the next time Pinochle is chosen.
  if (Shell* shell = GetShell(); shell && shell->GetUser()) {
    shell->GetUser()->GetSettings().m_aNumPlayers[PINOCHLE_GAME_NUMBER] =
        static_cast<uint8_t>(shell->NumPlayersInGame() == 2 ? 2 : 4);
    shell->SaveUser();
  }
  // A restore before the room script's first step sets the game up first.
  if (!m_bSetUp) {
    m_pGame->SetUp();
    m_bSetUp = true;
  }
  m_pGame->ClearTable();
  m_pGame->saved = *scratch;
  m_pGame->RestoreFromState();
  if (m_pTable) m_pTable->Sync();
}

bool RoomPinochle::IsSavedGameSound(const SavedGame& game) {
  auto scratch = std::make_unique<PinochleSavedGame>();
  return SavedStatePasses(game, PINOCHLE_SAVE_SIZE,
                          [&](const uint8_t* bytes, size_t size) { return ReadsAcceptedState(bytes, size, *scratch); });
}

// ---------------------------------------------------------------------------
// The options page and the getting-started page.

void RoomPinochle::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks) return;
  const PinochleSettings settings = m_pHooks->GetSettings();
  const OptionsPage page = OptionsPageOf(settings);
  page.Build(dialog, page.MakeHelpText<CardOptionsHelpText>());
}

void RoomPinochle::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks) return;
  PinochleSettings& settings = m_pHooks->GetSettings();
  const int sorting = dialog->GetRadioSelection(GROUP_SORTING);
  const int skill = dialog->GetRadioSelection(GROUP_SKILL);
  const bool wasAscending = settings.sortAscending != 0;
  if (sorting == 0 || sorting == 1) settings.sortAscending = sorting == 0 ? 1 : 0;
  if (skill >= 0 && skill < 3) settings.skillLevel = skill + 1;
  bool typeChanged = false;
  if (settings.gameType != PGT_TWOHANDPINOCHLE) {
    const int type = dialog->GetRadioSelection(GROUP_TYPE);
    if (type >= 0 && type < 4) {
      typeChanged = settings.gameType != type + 1;
      settings.gameType = type + 1;
    }
  }
  settings.finishEarly = dialog->IsChecked(GROUP_FINISH_EARLY) ? 1 : 0;
  m_pHooks->SaveProfile();
  if (!m_pGame || !m_bSetUp) return;
  // A changed type waits for the shell's restart; a new sorting lays the
  // hands out again unless cards are being dealt or melded.
  if (typeChanged || wasAscending == (settings.sortAscending != 0)) {
    m_pGame->ShowScores();
    return;
  }
  PinochleGame& g = *m_pGame;
  const int type = g.GetGameType();
  const bool melding = g.meldMode != 0 || ((type == PGT_TEAMAUCTION || type == PGT_DOUBLEPACK) &&
                                           g.trumpChosen && !g.AllMelded()) ||
                       ((type == PGT_TEAMPINOCHLE || type == PGT_FOURHANDPINOCHLE) && g.AllDixDecided() &&
                        !g.AllMelded());
  if (melding || IsScriptBusy() || g.trickNumber == 0) return;
  for (int s = 0; s < g.GetNumberOfPlayers(); ++s) {
    PinochleHand& hand = *g.players[s]->hand;
    std::vector<PinochleCard*> cards = hand.Cards();
    hand.Clear();
    for (PinochleCard* card : cards) hand.AddSorted(card);
    if (g.IsTwoHand() && g.deck->GetTopCard() >= 0)
      hand.LayoutTwoHand();
    else
      hand.Layout(true);
  }
  if (m_pTable) m_pTable->Sync();
}

bool RoomPinochle::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks || IsGameOver()) return false;
  const int type = m_pHooks->GetSettings().gameType;
  return type != PGT_TWOHANDPINOCHLE && dialog->GetRadioSelection(GROUP_TYPE) + 1 != type;
}

bool RoomPinochle::OptionRestartsGame(int row) {
  return row >= 0 && row <= 3 && !IsGameOver() && m_pHooks &&
         m_pHooks->GetSettings().gameType != PGT_TWOHANDPINOCHLE;
}

void RoomPinochle::FillGettingStarted(kivDialogBox* dialog) {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  if (user && user->GetSettingByte(PINOCHLE_GAME_NUMBER) == 2) {
    GettingStartedDialog::FillPlayingTheGame(dialog, {"SID_PINOCHLE_GETTINGSTARTED1"});
    return;
  }
  GettingStartedDialog::FillPlayingTheGame(dialog, {"SID_PINOCHLE_GETTINGSTARTED2", "SID_PINOCHLE_GETTINGSTARTED3",
                                                    "SID_PINOCHLE_GETTINGSTARTED4", "SID_PINOCHLE_GETTINGSTARTED5"});
}
