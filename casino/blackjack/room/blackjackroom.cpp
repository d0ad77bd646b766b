#include "casino/blackjack/room/blackjackroom.h"

#include "Card/cardtext.h"

#include "casino/blackjack/room/blackjackdialogs.h"
#include "casino/blackjack/room/blackjackdisplay.h"
#include "casino/blackjack/room/blackjackroominterface.h"
#include "casino/blackjack/room/blackjackrulespage.h"
#include "casino/blackjacksetuproom.h"
#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivview.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/shelldialogs.h"

BlackjackRoom* epoBlackjackRoom = nullptr;

namespace {

// Seats 0 to 3 along the table.
constexpr int kSeatX[BJ_SEATS] = {380, 163, 528, 15};
constexpr int kSeatY[BJ_SEATS] = {289, 289, 266, 266};

// The actions of the menu commands 3201002 to 3201006.
constexpr int kActionOfCommand[] = {BJ_HIT, BJ_STAND, BJ_DOUBLE, BJ_SPLIT, BJ_SURRENDER};

kivScript* RoomScript() { return epoBlackjackRoom ? epoBlackjackRoom->GetScript() : nullptr; }

// Cues the script, or the room's script into its step, at the next frame.
void CueNow(kivScript* script) {
  if (!script) {
    script = RoomScript();
    if (!script) return;
    script->SetNextState(BlackjackRoom::STATE_STEP);
  }
  script->CueAfter(0);
}

}  // namespace

BlackjackRoom::BlackjackRoom() { epoBlackjackRoom = this; }

BlackjackRoom::~BlackjackRoom() {
  if (epoBlackjackRoom == this) epoBlackjackRoom = nullptr;
  // The scripts reach the table through the room: they go first.
  SetScript(nullptr);
  CloseActionDialog();
  CloseInsuranceDialog();
  HideCardCount();
  for (auto& position : m_apCards)
    for (auto& hand : position)
      for (auto& card : hand) card.reset();
  m_pCutCard.reset();
  m_pDisplay.reset();
  m_pGame.reset();
  m_pAI.reset();
  m_pState.reset();
}

void BlackjackRoom::Init() {
  CasinoRoom::Init();
  if (kivPlane* plane = KIVshell ? KIVshell->pMainPlane : nullptr) plane->SetPicture(TABLE_PICTURE, 0);
  Random& random = *gApp->m_poRandom;
  m_pState = std::make_unique<BlackjackState>(*this, random);
  m_pState->InitTable();
  m_pAI = std::make_unique<BlackjackAI>(*m_pState, random);
  m_pGame = std::make_unique<BlackjackGame>(*m_pState, *m_pAI, *this);
  m_pGame->ResetBrokeRemarks();
  if (!m_pDisplay) m_pDisplay = std::make_unique<BlackjackDisplay>();
  m_pDisplay->Build(*m_pState);
  if (KIVshell) KIVshell->SetWindowTitle(GetString("SID_BLACKJACK"));
  m_pCutCard = std::make_unique<kivView>();
  m_pCutCard->SetViewAndInit(CUT_CARD_VIEW, 0, 0, CUT_CARD_PRIORITY, -1);
  m_pCutCard->Hide();
  SetScript(new BlackjackRoomScript);
  GetScript()->CancelCue();
  BeginTournament();
  m_pGame->StartRound(0);
}

void BlackjackRoom::Step() {
  if (m_pGame) m_pGame->Continue();
}

void BlackjackRoom::Restart() {
  if (m_pState) m_pState->ResetRound();
  Cue(0);
}

bool BlackjackRoom::MenuBarCreated() {
  // The table's own menu stands after the options.
  InsertMenuBarButton(BlackjackRoomInterface::MENU_ACTIONS, MENU_BUTTON_WIDTH, MENU_OPTIONS);
  return CasinoRoom::MenuBarCreated();
}

bool BlackjackRoom::InitMenu(kivMenu* menu, int menuId) {
  if (menu && menuId == MENU_PLAYER) {
    // At the table the round goes on by itself: no new game, no saved
    // games, and the person at the table signs in at the casino floor.
    for (int command : {COMMAND_SIGN_IN, COMMAND_NEW, COMMAND_SAVE, COMMAND_RESTORE}) menu->RemoveItem(command, 0);
    // The line that stood under the removed items goes with them.
    if (menu->GetItemCount() > 0 && menu->GetItemAt(0)->IsSeparator()) menu->RemoveItem(MENU_SEPARATOR, 1);
    menu->AddItemById(COMMAND_LOANS, -1, -2, false);
  } else if (menu && menuId == MENU_HELP) {
    menu->RemoveItem(COMMAND_GETTING_STARTED, 0);
    menu->AddItemById(COMMAND_HINT, -1, -2, false);
    menu->AddItemById(COMMAND_TUTORIAL_MODE, -1, -2, false);
  }
  return CasinoRoom::InitMenu(menu, menuId);
}

bool BlackjackRoom::IsGameOver() { return !m_pState || m_pState->IsBettingOpen(); }

void BlackjackRoom::OnSeatsChanged(bool, int character) {
  if (Shell* shell = GetShell()) {
    shell->StopAllTalking();
    // A computer gambler chosen for a seat brings the table's bankroll.
    for (int seat = 0; seat < BJ_SEATS && character != -1; ++seat) {
      CasinoPlayer* player = SeatPlayer(seat);
      if (player && player->IsComputer() && player->GetCharacterNumber() == character) {
        RefreshPlayerMoney(*player);
        ShowSeatMoney(seat);
      }
    }
  }
  if (!m_pState || !m_pGame) return;
  if (kivScript* script = GetScript()) script->SetChild(nullptr);
  CloseActionDialog();
  CloseInsuranceDialog();
  m_nActionSeat = m_nInsuranceSeat = -1;
  Refresh();
  m_pState->ResetRound();
  // The change has had its restart; the next Game Settings OK needs none.
  ClearSeatsChanged();
  m_pGame->Continue();
}

int32_t BlackjackRoom::GetPlaqueView(bool) { return PLAQUE; }

const char* BlackjackRoom::GestureOfSituation(int situation) {
  switch (situation) {
    case 2000: return "BJ_HIT";
    case 2002: return "BJ_DOUBLE";
    case 2004: return "BJ_SPLIT";
    case 2005:
    case 2006:
    case 2007: return "BJ_STAND";
    case 2008: return "BJ_PASS";
    default: return nullptr;
  }
}

int BlackjackRoom::GetSpeechMode(Character* character, int situation) {
  const char* gesture = GestureOfSituation(situation);
  return gesture && character ? character->FindGesture(gesture) : 0;
}

void BlackjackRoom::SyncState(RecordStream& stream) {
  if (!m_pState || !m_pGame) return;
  m_pState->Sync(stream);
  m_pGame->Sync(stream);
  for (CasinoRoundFlags& flags : m_aFlags) {
    stream.Sync(flags.betPlaced);
    stream.Sync(flags.sittingOut);
    stream.Sync(flags.settled);
    stream.Sync(flags.streak);
  }
}

int FlickPad::ChooseAction(bool rightButton, int startX, int startY, int endX, int endY, bool splitAces,
                           bool canSplit, bool canDouble) {
  int dx = endX > startX ? endX - startX : startX - endX;
  int dy = endY - startY;  // downwards; an upward drag has no height
  if (dx < THRESHOLD) dx = 0;
  if (dy < THRESHOLD) dy = 0;
  if (!rightButton) {
    if (dx > dy) return BJ_STAND;
    return dy > dx && !splitAces ? BJ_HIT : -1;
  }
  if (dx > dy) return canSplit ? BJ_SPLIT : -1;
  return dy > dx && canDouble ? BJ_DOUBLE : -1;
}

int FlickPad::HandleEvent(const kivEvent& event, bool splitAces, bool canSplit, bool canDouble) {
  const int buttons = event.m_nModifiers & (MOD_LEFT_BUTTON | MOD_RIGHT_BUTTON);
  if (event.m_nType == EVT_MOUSE_DOWN && buttons && !m_nButton) {
    m_nStartX = event.m_nX;
    m_nStartY = event.m_nY;
    m_nButton = (buttons & MOD_LEFT_BUTTON) ? MOD_LEFT_BUTTON : MOD_RIGHT_BUTTON;
    return -1;
  }
  if (event.m_nType != EVT_MOUSE_UP || !m_nButton || !(event.m_nModifiers & m_nButton)) return -1;
  const bool right = m_nButton == MOD_RIGHT_BUTTON;
  m_nButton = 0;
  return ChooseAction(right, m_nStartX, m_nStartY, event.m_nX, event.m_nY, splitAces, canSplit, canDouble);
}

void BlackjackRoom::HandleEvent(kivEvent& event) {
  // A press anywhere cuts the dealer short; the round goes on at once.
  if (event.m_nType == EVT_MOUSE_DOWN && m_pDisplay) m_pDisplay->GetDealer().HandleEvent(event);
  CasinoRoom::HandleEvent(event);
  if (event.m_bClaimed || !m_pState) return;
  if (event.m_nType == EVT_MOUSE_DOWN || event.m_nType == EVT_MOUSE_UP) {
    // In window points: the planes the event went through leave it in the
    // last one's, which a press and its release need not share.
    kivEvent inWindow = event;
    inWindow.m_nX = GetMousePosition().x;
    inWindow.m_nY = GetMousePosition().y;
    const int seat = m_pState->GetCurrentSeat();
    if (event.m_nType == EVT_MOUSE_DOWN && (event.m_nModifiers & MOD_LEFT_BUTTON) &&
        IsOnBetCircle(seat, inWindow.m_nX, inWindow.m_nY) && PlaceCurrentBet(seat)) {
      event.m_bClaimed = true;
      return;
    }
    if (!IsActionAsked() || seat < 0 || seat >= BJ_SEATS) {
      m_oFlickPad.Cancel();
      return;
    }
    const int action = m_oFlickPad.HandleEvent(inWindow, m_pState->HasSplitAces(seat), m_pState->CanSplit(seat),
                                               m_pState->CanDoubleDown(seat));
    if (action != -1) Act(action);
    return;
  }
  if (event.m_nType != EVT_KEY_PRESS) return;
  const char key = event.m_cKey;
  const int betting = m_pState->GetNextBettingSeat();
  const int seat = m_pState->GetCurrentSeat();
  if ((key == 't' || key == 'T') && betting != -1) {
    BetAgain();
    return;
  }
  if (key == ' ') {
    PlaceCurrentBet(seat);
    return;
  }
  static const struct {
    char key;
    int command;
  } kKeys[] = {{'h', COMMAND_HIT}, {'s', COMMAND_STAND}, {'d', COMMAND_DOUBLE}, {'p', COMMAND_SPLIT},
               {'r', COMMAND_SURRENDER}};
  const char lower = static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
  // A key acts as a click on the action's button, and only while the
  // action's menu item is enabled; otherwise it is left to others.
  if (IsActionAsked()) {
    for (const auto& k : kKeys) {
      if (k.key == lower && IsActionItemEnabled(k.command)) {
        ChooseAction(kActionOfCommand[k.command - COMMAND_HIT]);
        event.m_bClaimed = true;
        return;
      }
    }
  }
  if (IsInsuranceAsked() && (lower == 'y' || lower == 'n')) {
    AnswerInsurance(lower == 'y');
    event.m_bClaimed = true;
  }
}

void BlackjackRoom::AnswerInsurance(bool take) {
  if (!IsInsuranceAsked() || !m_pState) return;
  m_nInsuranceSeat = -1;
  CloseInsuranceDialog();
  SayHumanLine(take ? BlackjackSayHumanLineScript::INSURANCE_TAKEN : BlackjackSayHumanLineScript::INSURANCE_REFUSED);
}

bool BlackjackRoom::ChooseAction(int action) {
  if (!TakeAskedAction(action)) return false;
  SayHumanLine(action);
  return true;
}

void BlackjackRoom::SayHumanLine(int kind) {
  if (kivScript* script = GetScript()) script->SetChild(new BlackjackSayHumanLineScript(kind));
}

bool BlackjackRoom::IsActionItemEnabled(int command) {
  if (command < COMMAND_HIT || command > COMMAND_SURRENDER || !m_pState || !IsActionAsked()) return false;
  const int seat = m_pState->GetCurrentSeat();
  return seat == m_nActionSeat &&
         BlackjackActionDialog::MayTake(*m_pState, seat, kActionOfCommand[command - COMMAND_HIT]);
}

bool BlackjackRoom::GetMenuItemEnabled(int command, bool enabled) {
  if (command >= COMMAND_HIT && command <= COMMAND_SURRENDER) return IsActionItemEnabled(command);
  if (command == COMMAND_LAST_BET) return IsLastBetItemEnabled();
  return CasinoRoom::GetMenuItemEnabled(command, enabled);
}

void BlackjackRoom::OpenActionDialog(int seat) {
  m_nActionSeat = seat;
  if (!m_pState) return;
  if (!m_pActionDialog) {
    m_pActionDialog = new BlackjackActionDialog(*m_pState);
    m_pActionDialog->Init();
    m_pActionDialog->Center(-10, -110);
  } else {
    m_pActionDialog->UpdateButtons();
  }
  m_pActionDialog->Show();
}

void BlackjackRoom::CloseActionDialog() {
  if (m_pActionDialog) m_pActionDialog->Dispose();
  m_pActionDialog = nullptr;
}

void BlackjackRoom::OpenInsuranceDialog(int seat) {
  m_nInsuranceSeat = seat;
  if (!m_pInsuranceDialog) {
    m_pInsuranceDialog = new BlackjackInsuranceDialog;
    m_pInsuranceDialog->Init();
    // Left of the middle: the person's own hand and the dealer's ace stay
    // in sight.
    m_pInsuranceDialog->Center(INSURANCE_DX, 0);
  }
  m_pInsuranceDialog->Show();
}

void BlackjackRoom::CloseInsuranceDialog() {
  if (m_pInsuranceDialog) m_pInsuranceDialog->Dispose();
  m_pInsuranceDialog = nullptr;
}

bool BlackjackRoom::PlaceCurrentBet(int seat) {
  if (seat < 0 || seat >= BJ_SEATS || seat != m_pState->GetNextBettingSeat() ||
      GetPlayerType(seat) < CASINO_PLAYER_HUMAN)
    return false;
  m_pState->GetBet(seat).PlaceCurrentBet();
  return true;
}

bool BlackjackRoom::TakeAskedAction(int action) {
  const int seat = m_pState ? m_pState->GetCurrentSeat() : -1;
  if (!m_pGame || seat < 0 || seat >= BJ_SEATS || seat != m_nActionSeat) return false;
  // Actions the hand may not take are refused as their disabled items are.
  if (!BlackjackActionDialog::MayTake(*m_pState, seat, action)) return false;
  m_nActionSeat = -1;
  CloseActionDialog();
  return true;
}

bool BlackjackRoom::Act(int action) {
  const int seat = m_pState ? m_pState->GetCurrentSeat() : -1;
  if (!TakeAskedAction(action)) return false;
  // A refused action (the practice warning) opens the dialog again.
  return m_pGame->ApplyAction(seat, action, true);
}

bool BlackjackRoom::IsLastBetItemEnabled() {
  // A person to bet who bet in the round before.
  const int seat = m_pState ? m_pState->GetNextBettingSeat() : -1;
  return seat >= 0 && seat < BJ_SEATS && GetPlayerType(seat) >= CASINO_PLAYER_HUMAN && m_pState->HasPreviousBet(seat);
}

void BlackjackRoom::MenuCommand(int command, int menuId) {
  if (command >= COMMAND_HIT && command <= COMMAND_SURRENDER) {
    Act(kActionOfCommand[command - COMMAND_HIT]);
    return;
  }
  if (command == COMMAND_LAST_BET) BetAgain();
  CasinoRoom::MenuCommand(command, menuId);
}

void BlackjackRoom::BetAgain() {
  // Only for a person whose turn to bet it is (the item is disabled
  // otherwise; its key may still come).
  if (!m_pState || !IsLastBetItemEnabled()) return;
  const int seat = m_pState->GetCurrentSeat();
  if (seat == m_pState->GetNextBettingSeat()) m_pState->RepeatPreviousBet(seat);
}

int BlackjackRoom::GetSeatX(int seat) { return seat >= 0 && seat < BJ_SEATS ? kSeatX[seat] : 0; }
int BlackjackRoom::GetSeatY(int seat) { return seat >= 0 && seat < BJ_SEATS ? kSeatY[seat] : 0; }

Player* BlackjackRoom::GetActivePlayer() {
  const int seat = m_pState ? m_pState->GetCurrentSeat() : -1;
  return seat >= 0 && seat < BJ_SEATS ? SeatPlayer(seat) : nullptr;
}

Money BlackjackRoom::GetPlayerBet(int seat) {
  if (!m_pState || seat < 0 || seat >= BJ_SEATS || m_aFlags[seat].settled) return Money();
  return m_pState->GetBet(seat).GetTotal(seat);
}

void BlackjackRoom::SettleSeat(int seat) {
  if (m_pState && seat >= 0 && seat < BJ_SEATS) m_pState->ReturnStakes(seat);
}

namespace {

// The seat's result goes to its person's profile, which the shell writes
// with the seats.
void StoreSeatResult(CasinoPlayer* player, BlackjackRoomInterface::Statistic statistic, const Money& result) {
  if (!player || !player->IsHuman() || (result.dollars == 0 && result.cents == 0)) return;
  if (BlackjackRoomInterface::AddToStatistic(*player, statistic, result)) player->MarkChanged();
}

}  // namespace

void BlackjackRoom::AddSeatWinnings(int seat) {
  CasinoPlayer* player = SeatPlayer(seat);
  if (player) StoreSeatResult(player, BlackjackRoomInterface::STAT_TOURNAMENT, player->GetTournamentNet());
}

void BlackjackRoom::AddSeatLosses(int seat) {
  CasinoPlayer* player = SeatPlayer(seat);
  if (player) StoreSeatResult(player, BlackjackRoomInterface::STAT_GAME_PLAY, player->GetSessionNet());
}

void BlackjackRoom::OnBankrollChanged(CasinoPlayer& player, int seat, const Money& change) {
  CasinoRoom::OnBankrollChanged(player, seat, change);
  CasinoShell* shell = Casino();
  if (!m_pState || !player.IsHuman() || (shell && shell->IsTournamentMode()) || player.IsLoanInProgress()) return;
  const int count = m_pState->GetTrueCount();
  const auto statistic = count < 0   ? BlackjackRoomInterface::STAT_COUNT_NEGATIVE
                         : count == 0 ? BlackjackRoomInterface::STAT_COUNT_ZERO
                                      : BlackjackRoomInterface::STAT_COUNT_POSITIVE;
  // The profile is written with the bankroll it goes with.
  BlackjackRoomInterface::AddToStatistic(player, statistic, change);
}

// --- The rules' questions ---------------------------------------------------------------

CasinoPlayer* BlackjackRoom::SeatPlayer(int seat) {
  CasinoShell* shell = Casino();
  return shell && seat >= 0 && seat < BJ_SEATS ? shell->GetCasinoPlayer(seat) : nullptr;
}

int BlackjackRoom::GetPlayerType(int seat) {
  CasinoPlayer* player = SeatPlayer(seat);
  if (!player || player->IsEmpty()) return CASINO_PLAYER_NONE;
  return player->IsHuman() ? CASINO_PLAYER_HUMAN : CASINO_PLAYER_COMPUTER;
}

int BlackjackRoom::GetCharacter(int seat) {
  CasinoPlayer* player = SeatPlayer(seat);
  return player ? player->GetCharacterNumber() : 0;
}

const char* BlackjackRoom::GetPlayerName(int seat) {
  CasinoPlayer* player = SeatPlayer(seat);
  return player ? player->GetName() : "";
}

Money BlackjackRoom::GetBankroll(int seat) {
  // During a tournament the seat plays with the stake alone: what its
  // person holds back never pays a bet, a double, a split or insurance.
  CasinoPlayer* player = SeatPlayer(seat);
  return player ? player->GetBankroll() : Money();
}

void BlackjackRoom::AddToBankroll(int seat, const Money& change) {
  if (CasinoPlayer* player = SeatPlayer(seat)) player->AddToBankroll(change);
}

void BlackjackRoom::AddHandResult(int seat, const Money& result) {
  if (CasinoPlayer* player = SeatPlayer(seat)) player->AddHandResult(result);
}

Money BlackjackRoom::GetCurrentBet(int seat) {
  CasinoPlayer* player = SeatPlayer(seat);
  return player ? player->GetCurrentBet() : Money();
}

void BlackjackRoom::SetCurrentBet(int seat, const Money& amount) {
  if (CasinoPlayer* player = SeatPlayer(seat)) player->SetCurrentBet(amount);
}

BlackjackRules& BlackjackRoom::GetRuleOptions(int /*seat*/) {
  // The table plays by the signed-in user's options; without a user, or
  // with a damaged block, by the defaults.
  BlackjackRules rules;
  CasinoPlayer* user = SeatPlayer(0);
  GameSettingsBlock* block = user && user->IsHuman() ? user->GetGameSettings(0) : nullptr;
  if (!block || !ReadGameSettingsRecord(block, BlackjackRules::SIZE, rules)) rules = BlackjackRules();
  m_oRules = rules;
  return m_oRules;
}

bool BlackjackRoom::IsTournamentRunning() { return Casino() && Casino()->IsTournamentActive(); }
bool BlackjackRoom::IsTournamentStarting() { return Casino() && Casino()->IsTournamentStarting(); }
int BlackjackRoom::GetTournamentDecks() { return Casino() ? Casino()->GetState().tournamentDecks : 2; }
int BlackjackRoom::GetTournamentLength() { return Casino() ? Casino()->GetState().tournamentLength : 0; }
int BlackjackRoom::GetTournamentHand() { return Casino() ? Casino()->GetState().tournamentHand : 1; }
int BlackjackRoom::GetTournamentStake() { return Casino() ? Casino()->GetState().tournamentStake : 0; }

void BlackjackRoom::CommitBet(int seat) {
  m_aFlags[Clamp(seat)].betPlaced = 1;
  if (m_pGame) m_pGame->Continue();
}

void BlackjackRoom::ShowMessage(int /*seat*/, const char* textSid, const char* captionSid, int number) {
  // The number fills the text's field (the minimum bet); nothing of the
  // text is read as a format.
  const std::string text = FillNumberFields(GetString(textSid), {number});
  ShowMessageBox(text.c_str(), GetString(captionSid), host::MBS_OK);
}

void BlackjackRoom::PlayChipSound() {
  if (KIVshell) KIVshell->PlayOggSound(CHIP_SOUND, nullptr, false, 5, true, 1.0f, 0.5f, nullptr);
}

bool BlackjackRoom::ShowsBetTags() {
  CasinoShell* shell = Casino();
  return shell && shell->ShowsBetAmountsSetting();
}

bool BlackjackRoom::FormatMoneyText(const Money& amount, std::string& text, int& width) {
  width = amount.dollars >= 1000000 ? WIDE_TAG_WIDTH : TAG_WIDTH;
  char formatted[48];
  text = FormatMoney(amount.dollars, amount.cents, formatted, true, true, false);
  return true;
}

void BlackjackRoom::HideOtherPlayerDisplays(int position) {
  if (!m_pDisplay) return;
  for (int seat = 0; seat < BJ_SEATS; ++seat)
    if (seat != position)
      if (BlackjackBetArea* area = m_pDisplay->GetBetArea(seat)) area->HideBetTag();
}

std::string BlackjackRoom::ReadSetting(const char* key) {
  char buffer[256] = {};
  if (VIniFile* settings = gApp ? gApp->m_poSettings : nullptr) settings->GetString(key, "", buffer, sizeof buffer);
  return buffer;
}

// --- The round driver's questions ------------------------------------------------------

void BlackjackRoom::RefreshAndCue() {
  Refresh();
  Cue(0);
}

void BlackjackRoom::Cue(int ticks) {
  if (kivScript* script = GetScript()) script->CueIn(STATE_STEP, ticks);
}

void BlackjackRoom::CueRestart(int ticks) {
  if (kivScript* script = GetScript()) script->CueIn(STATE_RESTART, ticks);
}

void BlackjackRoom::StartDeal() {
  if (kivScript* script = GetScript()) {
    script->SetNextState(STATE_STEP);
    script->SetChild(new BlackjackDealScript(script));
  }
}

void BlackjackRoom::StartHit() {
  if (kivScript* script = GetScript()) {
    const int seat = m_pState->GetCurrentSeat();
    script->SetNextState(STATE_STEP);
    script->SetChild(new BlackjackHitScript(script, seat >= 0 && seat < BJ_SEATS ? seat : BJ_DEALER));
  }
}

void BlackjackRoom::ShowCutCardIfDue() {
  if (!m_pCutCard || !m_pState || !m_pState->IsReshuffleDue()) return;
  m_pCutCard->SetView(CUT_CARD_OUT_VIEW);
  m_pCutCard->Show();
}

void BlackjackRoom::Refresh() {
  if (!m_pState) return;
  BlackjackState& st = *m_pState;
  // No card dealt since the shuffle: the cut card is back in the shoe.
  if (m_pCutCard && st.GetCardsDealt() == 0) m_pCutCard->Hide();
  if (st.IsTableEmpty()) m_bHoleShown = false;
  const bool holeShown =
      m_bHoleShown || (st.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) >= 2 && st.GetNextSeatToPlay() == -1);
  for (int position = 0; position <= BJ_DEALER; ++position) {
    const int hands = position == BJ_DEALER ? 1 : st.GetNumHands(position);
    for (int hand = 0; hand < hands; ++hand) {
      const int cards = st.GetNumCardsPlayerHasInHand(position, hand);
      for (int index = 0; index < cards; ++index) {
        if (!IsFaceUp(st, position, hand, index, holeShown)) continue;
        if (!st.IsCardCounted(position, hand, index)) st.CountCard(position, hand, index);
      }
    }
  }
  ShowCards(holeShown);
  // Each seat's money on its plaque.
  for (int seat = 0; seat < BJ_SEATS; ++seat) ShowSeatMoney(seat);
  if (IsTournamentRunning() && !g_poSettingsDialog) ShowTournamentStatus();
}

kivPoint BlackjackRoom::CardPoint(int position, int hand, int index) {
  // Each seat's hands in up to three columns: one hand alone, two or three
  // side by side, four in two rows.
  static constexpr kivPoint kBase[BJ_SEATS][6] = {
      {{384, 206}, {323, 206}, {402, 206}, {374, 117}, {323, 117}, {402, 117}},
      {{192, 206}, {145, 206}, {224, 206}, {202, 117}, {155, 117}, {234, 117}},
      {{515, 174}, {469, 174}, {548, 174}, {515, 89}, {469, 89}, {548, 89}},
      {{57, 174}, {1, 174}, {80, 174}, {57, 89}, {1, 89}, {80, 89}},
  };
  if (position == BJ_DEALER) return kivPoint{265 + 14 * index, 70};
  if (position < 0 || position >= BJ_SEATS || hand < 0 || hand >= BJ_HANDS) return kivPoint{};
  const int hands = epoBlackjackRoom && epoBlackjackRoom->m_pState ? epoBlackjackRoom->m_pState->GetNumHands(position) : 1;
  const int column = hands <= 1 ? 0 : hands < 4 ? 1 : hand < 2 ? 1 : 2;
  const int entry = hand + column;
  if (entry >= 6) return kivPoint{};
  return kivPoint{kBase[position][entry].x + 12 * index, kBase[position][entry].y - 6 * index};
}

bool BlackjackRoom::IsFaceUp(BlackjackState& state, int position, int hand, int index, bool holeShown) {
  if (position == BJ_DEALER) return index != 0 || holeShown;
  if (index >= 2 || state.GetNumDecks() != 1 || state.GetHooks().GetPlayerType(position) != CASINO_PLAYER_COMPUTER)
    return true;
  const int result = state.GetHandResult(position, hand);
  if (result == BJ_SURRENDERED) return holeShown && state.IsDealerDone();
  return result != BJ_OPEN || state.IsDoubled(position, hand) || state.IsBust(position, hand) ||
         (state.GetNumHands(position) == 1 && state.HasBlackjack(position));
}

bool BlackjackRoom::IsOnBetCircle(int seat, int x, int y) {
  // The bet circle of a seat with one hand: its chips' place.
  // The circles as the table's picture draws them.
  static constexpr kivPoint kCircle[BJ_SEATS] = {{359, 295}, {249, 296}, {506, 275}, {111, 269}};
  constexpr int RADIUS_X = 32, RADIUS_Y = 24;
  if (seat < 0 || seat >= BJ_SEATS) return false;
  const int dx = x - kCircle[seat].x, dy = y - kCircle[seat].y;
  return dx * dx * RADIUS_Y * RADIUS_Y + dy * dy * RADIUS_X * RADIUS_X <= RADIUS_X * RADIUS_X * RADIUS_Y * RADIUS_Y;
}

void BlackjackRoom::ShowCards(bool holeShown) {
  BlackjackState& st = *m_pState;
  for (int position = 0; position <= BJ_DEALER; ++position) {
    for (int hand = 0; hand < BJ_HANDS; ++hand) {
      const int cards = hand < (position == BJ_DEALER ? 1 : BJ_HANDS) ? st.GetNumCardsPlayerHasInHand(position, hand) : 0;
      for (int index = 0; index < BJ_HAND_SLOTS; ++index) {
        std::unique_ptr<kivView>& shown = m_apCards[position][hand][index];
        if (index >= cards) {
          if (shown) shown->Hide();
          continue;
        }
        const bool doubled = position != BJ_DEALER && st.IsDoubled(position, hand);
        kivPoint at = CardPoint(position, hand, index);
        if (doubled && index == 2) at.x -= 20;
        if (!shown) shown = std::make_unique<kivView>();
        shown->SetViewAndInit(CardView(position, index, doubled), at.x, at.y, index + 7 * hand + 5, -1);
        shown->SetCel(IsFaceUp(st, position, hand, index, holeShown) ? CardCel(st.GetPlayerCard(position, hand, index))
                                                                      : CARD_BACK_CEL);
        shown->SetAlpha(BlackjackDisplay::HandAlpha(st, position, hand));
        shown->Show();
      }
    }
  }
  if (!m_pDisplay) m_pDisplay = std::make_unique<BlackjackDisplay>();
  m_pDisplay->Refresh(st, holeShown);
  if (st.ShowsCardCount())
    ShowCardCount();
  else
    HideCardCount();
}

void BlackjackRoom::ShowCardCount() {
  if (!m_pState) return;
  if (!m_pCountDialog) {
    m_pCountDialog = new BlackjackCardCountDialog;
    m_pCountDialog->Init();
    m_pCountDialog->MoveTo(BlackjackCardCountDialog::X, BlackjackCardCountDialog::Y);
  }
  m_pCountDialog->Update(*m_pState);
  // The count of a round shows once the dealer has called for its bets.
  if (m_pGame && m_pGame->AreBetsAnnounced()) m_pCountDialog->Show();
}

void BlackjackRoom::HideCardCount() {
  if (m_pCountDialog) m_pCountDialog->Dispose();
  m_pCountDialog = nullptr;
}

int BlackjackRoom::CardView(int position, int index, bool doubled) {
  if (position < 0 || position > BJ_DEALER) return SEAT_CARDS[BJ_DEALER];
  return position != BJ_DEALER && doubled && index == 2 ? SIDEWAYS_CARDS : SEAT_CARDS[position];
}

int BlackjackRoom::CardCel(CardCode card) {
  // Spades first, then clubs, diamonds and hearts, each ace to king.
  static constexpr int kSuitBlock[5] = {-1, 1, 2, 3, 0};
  const int suit = GetSuit(card), rank = GetRank(card);
  const int cel = suit >= 0 && suit <= 4 ? 13 * kSuitBlock[suit] + rank - 1 : -1;
  if (cel < 0 || cel >= 52) {
    Assert("(suitConversion[GetSuit(card)] * 13) + GetRank(card) - 1 < 52", __FILE__, __LINE__);
    // A card the pictures do not hold shows its back rather than a stray cel.
    return CARD_BACK_CEL;
  }
  return cel;
}

void BlackjackRoom::OnAmountChanged(int seat, int position, int hand) {
  // A seat's bet lies in its own row.
  if (m_pDisplay && m_pState && seat == position) m_pDisplay->ShowSeatBet(*m_pState, seat, hand);
}

void BlackjackRoom::PlayShuffle() {
  kivScript* script = GetScript();
  if (!script) return;
  // The round goes on when the riffle ends (at once without sound).
  script->SetNextState(STATE_STEP);
  if (KIVshell)
    KIVshell->PlayOggSound(SHUFFLE_SOUND, script, false, 5, true, 1.0f, 0.5f, nullptr);
  else
    script->CueAfter(0);
}

BlackjackDealerDisplay& BlackjackRoom::GetDealer() {
  if (!m_pDisplay) m_pDisplay = std::make_unique<BlackjackDisplay>();
  return m_pDisplay->GetDealer();
}

void BlackjackRoom::SayDealerLine(int line, int variant, bool speakNext, kivScript* script) {
  kivScript* target = script ? script : RoomScript();
  if (!target || line < 0) {
    CueNow(script);
    return;
  }
  if (!script) target->SetNextState(STATE_STEP);
  BlackjackDealerDisplay& dealer = GetDealer();
  if (speakNext) dealer.SetSpeakNext(true);
  if (variant < 0)
    dealer.SayRandomLine(line, target, 0);
  else
    dealer.SayLine(line, variant, target, 0);
}

void BlackjackRoom::SayRemark(const BlackjackRemark& remark, kivScript* script) {
  Shell* shell = GetShell();
  if (!shell || remark.situation == -1 || remark.seat < 0 || remark.seat >= BJ_SEATS) {
    CueNow(script);
    return;
  }
  kivScript* target = script ? script : GetScript();
  if (!script && target) target->SetNextState(STATE_STEP);
  shell->DoLipSyncComplete(LipSyncRequestOf(remark), target, shell->GetGameSpeed(2), remark.handOver);
}

void BlackjackRoom::FinishRound() {
  if (m_pState) m_pState->SetCurrentSeat(-1, false);
  // The settled table as it stands, every hand's result marked.
  Refresh();
  for (int seat = 0; seat < BJ_SEATS; ++seat)
    if (CasinoPlayer* player = SeatPlayer(seat)) player->SaveIfPending();
  // The tournament's last hand: its winner is announced and no round
  // follows.
  if (IsTournamentRunning() && !FinishTournamentHand()) return;
  // With the continue option on the results panel waits for the player's
  // Continue; else the next round starts after the pause.
  if (m_pState->IsContinueOn())
    OpenResultsDialog(0, 170);
  else if (m_pGame)
    m_pGame->StartRound(50);
}

void BlackjackRoom::StartNewRound(bool stopAsking) {
  // The option lives in the user's profile: the table reads it anew each
  // round.
  if (stopAsking) BlackjackRoomInterface::SetContinueOption(false);
  CloseResultsDialog();
  if (!m_pState || !m_pGame) return;
  m_pState->ResetRound();
  m_pGame->StartRound(0);
}

void BlackjackRoom::ResumeRound() { Cue(0); }

void BlackjackRoom::SitOut(CasinoPlayer& player) {
  const int seat = player.GetSeat();
  if (seat >= 0 && seat < BJ_SEATS) m_aFlags[seat].sittingOut = 1;
}

void BlackjackRoom::GetSeatPosition(int& x, int& y, int seat) {
  static constexpr int kX[BJ_SEATS] = {329, 134, 458, 5};
  static constexpr int kY[BJ_SEATS] = {219, 219, 147, 147};
  if (seat < 0 || seat >= BJ_SEATS) {
    Assert("false", __FILE__, __LINE__);
    x = y = 0;
    return;
  }
  x = kX[seat];
  y = kY[seat];
}

bool BlackjackRoom::GetTutorialKeepClear(IntRect& area) {
  if (!m_pActionDialog || m_pActionDialog->IsHidden()) return false;
  area = {m_pActionDialog->GetX(), m_pActionDialog->GetY(), m_pActionDialog->GetX() + m_pActionDialog->GetWidth(),
          m_pActionDialog->GetY() + m_pActionDialog->GetHeight()};
  return true;
}

bool BlackjackRoom::IsPracticeModeOn() {
  CasinoPlayer* user = SeatPlayer(0);
  return IsTutorialModeOn() && user && user->IsHuman() && user->IsPracticeMode();
}

bool BlackjackRoom::HasMinimumBet(int seat) {
  CasinoPlayer* player = SeatPlayer(seat);
  return player && player->HasMinimumBet();
}

void BlackjackRoom::ReplaceSeat(int seat) {
  // A new gambler takes the broke one's seat, with a bankroll for this
  // table.
  ResetSeatToComputer(seat);
}

void BlackjackRoom::ClearLastHands() {
  // The deal: the menus close and the last hand's result starts anew.
  HideAllMenus();
  for (int seat = 0; seat < BJ_SEATS; ++seat)
    if (CasinoPlayer* player = SeatPlayer(seat)) player->SetLastHandNet(Money());
}

void BlackjackRoom::OpenOutOfMoney(int seat) {
  // The round waits for the person's choice; the dialog resumes it.
  if (CasinoPlayer* player = SeatPlayer(seat)) {
    OpenOutOfMoneyDialog(*player);
    // During a tournament no dialog opens: the seat sits the round out.
    if (GetOutOfMoneyDialog()) return;
  }
  m_aFlags[Clamp(seat)].sittingOut = 1;
  Cue(0);
}

int BlackjackRoom::GetBetDelay() {
  Shell* shell = GetShell();
  return shell ? shell->GetGameSpeed(2) : 0;
}


// --- Scripts -------------------------------------------------------------------------

void BlackjackRoomScript::DoState() {
  BlackjackRoom* room = epoBlackjackRoom;
  switch (GetState()) {
    case BlackjackRoom::STATE_STEP:
      if (room) room->Step();
      break;
    case BlackjackRoom::STATE_RESTART:
      if (room) room->Restart();
      break;
    default:
      Assert("false", __FILE__, __LINE__);
      break;
  }
}

void BlackjackSayHumanLineScript::DoState() {
  BlackjackRoom* room = epoBlackjackRoom;
  BlackjackState* state = room ? room->GetState() : nullptr;
  if (!state) return;
  if (GetState() == 0) {
    SetNextState(1);
    m_nSeat = state->GetCurrentSeat();
    Shell* shell = GetShell();
    if (shell && m_nSeat >= 0 && m_nSeat < BJ_SEATS && room->GetPlayerType(m_nSeat) >= CASINO_PLAYER_HUMAN &&
        m_nKind >= 0 && m_nKind <= INSURANCE_REFUSED) {
      LipSyncRequest request;
      request.seat = m_nSeat;
      request.situation = SITUATIONS[m_nKind];
      request.importance = 1.0;
      shell->DoLipSyncComplete(request, this, 0, false);
    } else {
      CueAfter(0);
    }
    return;
  }
  // This script goes first; what follows uses only what it kept.
  const int kind = m_nKind, seat = m_nSeat;
  if (kivScript* script = room->GetScript()) script->SetChild(nullptr);
  if (seat < 0 || seat >= BJ_SEATS) {
    room->Cue(0);
    return;
  }
  if (kind <= BJ_SURRENDER) {
    // The practice warning refuses the action and asks again.
    if (!room->GetGame()->ApplyAction(seat, kind, true)) return;
  } else {
    state->SetInsurance(seat, kind == INSURANCE_TAKEN);
  }
  room->Cue(0);
}

void BlackjackDealScript::DoState() {
  BlackjackRoom* room = epoBlackjackRoom;
  BlackjackState* state = room ? room->GetState() : nullptr;
  if (!state) return;
  switch (GetState()) {
    case 0:
      m_nPosition = state->GetNextDealSeat();
      CueIn(1, 0);
      break;
    case 1:
      CueIn(2, 0);
      state->AddCardToHand(m_nPosition, state->DrawCard());
      room->Refresh();
      break;
    case 2:
      if (state->GetNumCardsPlayerHasInHand(BJ_DEALER, 0) >= 2) {
        CueIn(3, 0);
      } else {
        m_nPosition = state->GetNextDealSeat();
        CueIn(1, 2);
      }
      break;
    case 3:
      CueIn(4, 0);
      break;
    default:
      // The room's script steps on when this script goes.
      if (kivScript* caller = GetCaller()) caller->SetChild(nullptr);
      break;
  }
}

void BlackjackHitScript::DoState() {
  BlackjackRoom* room = epoBlackjackRoom;
  BlackjackState* state = room ? room->GetState() : nullptr;
  if (!state) return;
  switch (GetState()) {
    case 0:
    case 2:
    case 4:
      CueIn(GetState() + 1, 0);
      break;
    case 1:
      // A double down is called out before its one card.
      if (m_nTarget >= 0 && m_nTarget < BJ_SEATS && state->GetPendingAction() == BJ_DOUBLE) {
        SetNextState(2);
        room->GetDealer().SayRandomLine(BlackjackGame::LINE_DOUBLE, this, 0);
      } else {
        CueIn(2, 0);
      }
      break;
    case 3:
      CueIn(4, 0);
      state->AddCardToHand(m_nTarget, state->DrawCard());
      room->Refresh();
      room->ShowCutCardIfDue();
      break;
    case 5: {
      SetNextState(6);
      const bool seat = m_nTarget >= 0 && m_nTarget < BJ_SEATS;
      if (!state->IsBust(m_nTarget) && seat && state->GetPendingAction() != BJ_DOUBLE &&
          !state->HasSplitAces(m_nTarget)) {
        room->GetGame()->RaiseEvent(11, BJ_DEALER);
        room->GetGame()->SayEventLine(this);
      } else if (state->IsBust(m_nTarget)) {
        room->GetDealer().SayRandomLine(seat ? BlackjackGame::LINE_SEAT_BUST : BlackjackGame::LINE_DEALER_BUST, this,
                                        0);
      } else {
        CueAfter(0);
      }
      break;
    }
    default:
      if (kivScript* caller = GetCaller()) caller->SetChild(nullptr);
      break;
  }
}

void BlackjackRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* dialog, int) {
  BlackjackRoomInterface::BuildRulesPage(dialog);
  // Only a seat changed in this dialog restarts the round when it is
  // applied; a change made before (through a plaque's seat menu) has had
  // its restart.
  ClearSeatsChanged();
}

void BlackjackRoom::OnSettingsListEvent(kivDialogBox* dialog, int, int item, int control) {
  if (dialog) blackjackpage::OnListEvent(*dialog, item, control);
}

void BlackjackRoom::OnSettingsChoice(kivDialogBox* dialog, int, int control) {
  if (dialog) blackjackpage::OnChoice(*dialog, control);
}

void BlackjackRoom::ApplySettingsPage(kivDialogBox* dialog, int) {
  // The totals and the other display options show at once.
  const bool rulesTaken = BlackjackRoomInterface::ApplyRulesPage(dialog);
  // Between rounds a new deck count takes effect now, so the shoe on the
  // table matches the rules the player just chose.
  if (rulesTaken && m_pState && m_pState->IsBettingOpen()) m_pState->ApplyDeckCount();
  Refresh();
  if (SeatsChanged() && m_pState && m_pGame) {
    ClearSeatsChanged();
    m_pState->ResetRound();
    m_pGame->Continue();
  }
}
