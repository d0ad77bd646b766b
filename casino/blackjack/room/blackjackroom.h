// The casino room in which blackjack is played: it owns the table's state,
// round driver, display and computer players for its whole life, runs the
// room script that steps the round (state 1 a step, state 500 a restart
// after a delay), the deal, hit and spoken-line scripts, and answers the
// rules', the round driver's and the casino's questions: seats and their
// money, the bets on the table and their tags, the table's menu (hit, stand,
// double down, split, surrender, the last bet again) and its changes to the
// shared menus (the loans, the hint and the tutorial mode; no new game,
// saving or restoring at the table), the gamblers' gestures, the blackjack
// statistics kept in each person's profile and the hint.
#pragma once

#include <memory>

#include "casino/blackjack/blackjackai.h"
#include "casino/blackjack/blackjackhooks.h"
#include "casino/blackjack/blackjackstate.h"
#include "casino/blackjack/room/blackjackgame.h"
#include "casino/casinoroom.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

// Drags over the table while the person's action is asked: with the left
// button sideways to stand and down to hit, with the right button sideways
// to split and down to double down; under 50 pixels each way nothing.
class FlickPad {
 public:
  static constexpr int THRESHOLD = 50;
  // The action of a finished drag (-1: none) for a hand that may or may
  // not split, double down or take a card (split aces take none).
  static int ChooseAction(bool rightButton, int startX, int startY, int endX, int endY, bool splitAces, bool canSplit,
                          bool canDouble);
  // Follows the button's press and release; the released drag's action.
  int HandleEvent(const kivEvent& event, bool splitAces, bool canSplit, bool canDouble);
  void Cancel() { m_nButton = 0; }

 private:
  int m_nStartX = 0;
  int m_nStartY = 0;
  int m_nButton = 0;  // the drag's button bit, 0 while no drag is under way
};

class BlackjackDisplay;
class BlackjackDealerDisplay;
class BlackjackActionDialog;
class BlackjackInsuranceDialog;
class BlackjackCardCountDialog;
class kivView;

class BlackjackRoom : public CasinoRoom, public BlackjackHooks, public BlackjackTableSide {
 public:
  static constexpr int COMMAND_HIT = 3201002;
  static constexpr int COMMAND_STAND = 3201003;
  static constexpr int COMMAND_DOUBLE = 3201004;
  static constexpr int COMMAND_SPLIT = 3201005;
  static constexpr int COMMAND_SURRENDER = 3201006;
  static constexpr int COMMAND_LAST_BET = 3201007;
  static constexpr int SHUFFLE_SOUND = 4019;
  static constexpr int CHIP_SOUND = 100001;
  // The insurance question stands this far left of the window's middle.
  static constexpr int INSURANCE_DX = -72;
  static constexpr int STATE_STEP = 1;
  static constexpr int STATE_RESTART = 500;
  static constexpr int TABLE_PICTURE = 5005;
  // The cards' pictures by place: seats 0 to 3, then the dealer; a doubled
  // hand's third card lies sideways.
  static constexpr int SEAT_CARDS[BJ_SEATS + 1] = {5002, 5003, 5001, 5004, 5007};
  static constexpr int SIDEWAYS_CARDS = 5008;
  static constexpr int CARD_BACK_CEL = 53;
  // The shoe's cut card: in the shoe, then out once the shoe is due a
  // shuffle.
  static constexpr int CUT_CARD_VIEW = 5025;
  static constexpr int CUT_CARD_OUT_VIEW = 5041;
  static constexpr int CUT_CARD_PRIORITY = 10;

  BlackjackRoom();
  ~BlackjackRoom() override;

  // The items the table takes out of the shared menus and puts in.
  static constexpr int COMMAND_SIGN_IN = 100007;
  static constexpr int COMMAND_NEW = 100010;
  static constexpr int COMMAND_SAVE = 100008;
  static constexpr int COMMAND_RESTORE = 100009;
  static constexpr int COMMAND_GETTING_STARTED = 100058;
  static constexpr int MENU_PLAYER = 100001;
  static constexpr int MENU_OPTIONS = 100035;
  static constexpr int MENU_HELP = 100055;
  static constexpr int MENU_BUTTON_WIDTH = 46;
  static constexpr int PLAQUE = 1046;
  // The bet tag's widths: amounts from a million dollars on are wider.
  static constexpr int TAG_WIDTH = 65;
  static constexpr int WIDE_TAG_WIDTH = 85;

  void Init() override;
  void HandleEvent(kivEvent& event) override;
  bool MenuBarCreated() override;
  bool InitMenu(kivMenu* menu, int menuId) override;
  void MenuCommand(int command, int menuId) override;
  // Between rounds: some seat is still to bet.
  bool IsGameOver() override;
  // A gambler changed at a seat: the table is cleared and the round
  // starts again; a new computer gambler gets the table's bankroll.
  void OnSeatsChanged(bool restart, int character) override;
  int32_t GetPlaqueView(bool large) override;
  // The gesture a computer gambler makes with its line about its own play:
  // hit, double down, split, stand or insurance.
  int GetSpeechMode(Character* character, int situation) override;
  // The gesture's name for a line's situation, null for none.
  static const char* GestureOfSituation(int situation);
  void SyncState(RecordStream& stream) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  bool ShowsBetAmounts() override { return false; }
  bool UsesTableGame() override { return true; }
  // The dealer talks only while the table's dealer-voice option is on.
  bool MayDealerTalk() override { return m_pState && m_pState->IsDealerVoiceOn(); }
  // The blackjack page of Game Settings.
  void BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* dialog, int) override;
  void OnSettingsListEvent(kivDialogBox* dialog, int, int item, int control) override;
  void OnSettingsChoice(kivDialogBox* dialog, int, int control) override;
  void ApplySettingsPage(kivDialogBox* dialog, int) override;
  Player* GetActivePlayer() override;
  Money GetPlayerBet(int seat) override;
  void SettleSeat(int seat) override;
  // The seat's money goes to its person's statistics when the seats are
  // stored: a tournament's result, or the session's outside tournaments.
  void AddSeatWinnings(int seat) override;
  void AddSeatLosses(int seat) override;
  // Every change of a person's bankroll outside tournaments (but a loan
  // paid in) goes to the statistics by the true count of the moment.
  void OnBankrollChanged(CasinoPlayer& player, int seat, const Money& change) override;
  // The money dialogs' continue: the round goes on where it waited.
  void ResumeRound() override;
  // The results panel's Continue: with stopAsking the continue option goes
  // off, then the table is cleared and the next round starts.
  void StartNewRound(bool stopAsking) override;
  void SitOut(CasinoPlayer& player) override;
  void GetSeatPosition(int& x, int& y, int seat) override;
  // The action dialog's buttons while it asks.
  bool GetTutorialKeepClear(IntRect& area) override;

  BlackjackState* GetState() { return m_pState.get(); }
  BlackjackGame* GetGame() { return m_pGame.get(); }
  BlackjackAI* GetAI() { return m_pAI.get(); }
  // The action the person is asked for, shown in the action dialog.
  bool IsActionAsked() const { return m_nActionSeat != -1; }
  BlackjackActionDialog* GetActionDialog() const { return m_pActionDialog; }
  BlackjackInsuranceDialog* GetInsuranceDialog() const { return m_pInsuranceDialog; }
  // The card-count box, while the user's option shows it (from the dealer's
  // call for bets on); null while it is closed.
  BlackjackCardCountDialog* GetCardCountDialog() const { return m_pCountDialog; }
  void ShowCardCount();
  void HideCardCount();
  // The person's answers from the dialogs: an action the hand may take
  // (true when taken), insurance taken or refused. The dialog closes, the
  // person's character says the choice, then the round driver carries it
  // out.
  bool ChooseAction(int action);
  void AnswerInsurance(bool take);
  // Whether the table menu's item for an action command is enabled: the
  // person is asked for an action and the hand may take it.
  bool IsActionItemEnabled(int command);
  // Bet Again: the person to bet has a bet of the round before.
  bool IsLastBetItemEnabled();
  // The menu's Bet Again and its key: that bet placed again, or the reason
  // it cannot be told.
  void BetAgain();
  bool GetMenuItemEnabled(int command, bool enabled) override;
  // A card's picture and cel: the place's own picture (the sideways one
  // for a doubled hand's third card); spades, clubs, diamonds, hearts ace
  // to king, the back at CARD_BACK_CEL.
  static int CardView(int position, int index, bool doubled);
  static int CardCel(CardCode card);
  kivView* GetCardView(int position, int hand, int index) const { return m_apCards[position][hand][index].get(); }
  bool IsInsuranceAsked() const { return m_nInsuranceSeat != -1; }
  // Whether a card on the table shows its face: the dealer's hole card once
  // holeShown; at a one-deck table a computer seat's first two cards only
  // once the hand is doubled, bust, a blackjack or settled (a surrendered
  // hand once the dealer is done).
  static bool IsFaceUp(BlackjackState& state, int position, int hand, int index, bool holeShown);
  // Where a card lies: the seats' hands over their places, the dealer's
  // across the top of the table.
  static kivPoint CardPoint(int position, int hand, int index);
  BlackjackDisplay* GetDisplay() { return m_pDisplay.get(); }
  // The table's dealer figure, who speaks the round's lines.
  BlackjackDealerDisplay& GetDealer();
  kivView* GetCutCard() const { return m_pCutCard.get(); }
  // A card drawn past the shoe's cut shows the cut card on the felt; it goes
  // with the shuffle.
  void ShowCutCardIfDue();
  // The round driver's step, for the room script.
  void Step();
  void Restart();

  // BlackjackHooks.
  int GetPlayerType(int seat) override;
  int GetCharacter(int seat) override;
  const char* GetPlayerName(int seat) override;
  Money GetBankroll(int seat) override;
  void AddToBankroll(int seat, const Money& change) override;
  void AddHandResult(int seat, const Money& result) override;
  CasinoRoundFlags& GetRoundFlags(int seat) override { return m_aFlags[Clamp(seat)]; }
  Money GetCurrentBet(int seat) override;
  void SetCurrentBet(int seat, const Money& amount) override;
  BlackjackRules& GetRuleOptions(int seat) override;
  int GetMinimumBet() override { return CasinoRoom::GetMinimumBet(); }
  int GetMaximumBet() override { return CasinoRoom::GetMaximumBet(); }
  // What the seat plays with: its bankroll (during a tournament the stake
  // money; what the person holds back stays off the table).
  bool IsTournamentRunning() override;
  bool IsTournamentStarting() override;
  int GetTournamentDecks() override;
  int GetHighestBankroll() override { return CasinoRoom::GetHighestBankroll(); }
  int GetLeadMargin() override { return CasinoRoom::GetLeadMargin(); }
  int GetTournamentLength() override;
  int GetTournamentHand() override;
  void CommitBet(int seat) override;
  void ShowMessage(int seat, const char* textSid, const char* captionSid, int number) override;
  std::string ReadSetting(const char* key) override;
  void RefreshAndCue() override;
  void SetUpSeatMarker(bool show, int seat, bool human) override { CasinoRoom::SetUpSeatMarker(show, seat, human); }
  void OnAmountChanged(int seat, int position, int hand) override;
  void PlayChipSound() override;
  // The user's show-bet-amounts option.
  bool ShowsBetTags() override;
  // A stack's tag: the amount with cents and the dollar sign, wider from a
  // million dollars on.
  bool FormatMoneyText(const Money& amount, std::string& text, int& width) override;
  // The bet areas hide what the casino room hides of a seat's money.
  bool HidesSeatMoney(int position) override { return CasinoRoom::HidesSeatMoney(position); }
  // One stack's tag at a time: the other seats' tags go.
  void HideOtherPlayerDisplays(int position) override;

  // BlackjackTableSide.
  void Cue(int ticks) override;
  void CueRestart(int ticks) override;
  void StartDeal() override;
  void StartHit() override;
  void PlayShuffle() override;
  void SayDealerLine(int line, int variant, bool speakNext, kivScript* script) override;
  void SayRemark(const BlackjackRemark& remark, kivScript* script) override;
  // Until the table display: a card is counted the first time it shows
  // face up (the dealer's hole card once the seats are done or his
  // blackjack is shown).
  void Refresh() override;
  void ShowDealerHoleCard() override { m_bHoleShown = true; }
  void OpenActionDialog(int seat) override;
  void OpenInsuranceDialog(int seat) override;
  void FinishRound() override;
  bool IsPracticeModeOn() override;
  bool HasMinimumBet(int seat) override;
  void ReplaceSeat(int seat) override;
  void ClearLastHands() override;
  void OpenOutOfMoney(int seat) override;
  int GetBetDelay() override;
  bool WouldTournamentBeDecided() override { return CasinoRoom::WouldTournamentBeDecided(); }
  int GetTournamentLeader() override { return CasinoRoom::GetTournamentLeader(); }
  int GetTournamentRunnerUp() override { return CasinoRoom::GetTournamentRunnerUp(); }
  int GetTournamentStake() override;
  // The tutorial panel's tips and the coach (blackjacktips.cpp).
  void ShowBettingTips() override;
  void ShowPlayingTips(int seat) override;
  void CloseTips() override;
  void ShowPracticeWarning() override;
  // The hint: the advised button marked in the action dialog, or the
  // insurance advice shown.
  void OnHintRequested(int value) override;

 private:
  static int Clamp(int seat) { return seat >= 0 && seat < BJ_SEATS ? seat : 0; }
  CasinoPlayer* SeatPlayer(int seat);
  // The person's action from the menu or a drag, carried out at once: true
  // when taken.
  bool Act(int action);
  // The person's asked action, when the hand may take it: the question
  // ends and the action dialog closes.
  bool TakeAskedAction(int action);
  // The person's character says the choice before it is carried out.
  void SayHumanLine(int kind);

  std::unique_ptr<BlackjackState> m_pState;
  std::unique_ptr<BlackjackAI> m_pAI;
  std::unique_ptr<BlackjackGame> m_pGame;
  std::unique_ptr<BlackjackDisplay> m_pDisplay;
  CasinoRoundFlags m_aFlags[BJ_SEATS];
  BlackjackRules m_oRules;
  int m_nActionSeat = -1;
  int m_nInsuranceSeat = -1;
  FlickPad m_oFlickPad;
  bool m_bHoleShown = false;
  static bool IsOnBetCircle(int seat, int x, int y);
  // The person in turn to bet puts down the bet built with the chip
  // buttons (the table's minimum when none was built).
  bool PlaceCurrentBet(int seat);
  void CloseActionDialog();
  void CloseInsuranceDialog();
  // The open dialogs (each disposes of itself when closed), or null.
  BlackjackActionDialog* m_pActionDialog = nullptr;
  BlackjackInsuranceDialog* m_pInsuranceDialog = nullptr;
  BlackjackCardCountDialog* m_pCountDialog = nullptr;
  // The cards' pictures, made as they are first needed: the seats' hands,
  // then the dealer's.
  std::unique_ptr<kivView> m_apCards[BJ_SEATS + 1][BJ_HANDS][BJ_HAND_SLOTS];
  void ShowCards(bool holeShown);
  std::unique_ptr<kivView> m_pCutCard;
};

// The room's script: state 1 steps the round, state 500 restarts it.
class BlackjackRoomScript : public kivScript {
 public:
  void DoState() override;
};

// The opening cards, one position every 4 ticks in the deal's order, until
// the dealer holds two.
class BlackjackDealScript : public kivScript {
 public:
  explicit BlackjackDealScript(kivScript* caller) : kivScript(caller) {}
  void DoState() override;

 private:
  int m_nPosition = -1;
};

// One card to the seat in turn (the dealer when none), then the total or
// the bust.
class BlackjackHitScript : public kivScript {
 public:
  BlackjackHitScript(kivScript* caller, int target) : kivScript(caller), m_nTarget(target) {}
  void DoState() override;

 private:
  int m_nTarget;
};

// The person's choice said aloud (stand, hit, double down, split,
// surrender, insurance taken or refused), then carried out; the round goes
// on unless the practice warning asks again.
class BlackjackSayHumanLineScript : public kivScript {
 public:
  static constexpr int INSURANCE_TAKEN = 5;
  static constexpr int INSURANCE_REFUSED = 6;
  // The person's situations by kind.
  static constexpr int SITUATIONS[7] = {2005, 2000, 2002, 2004, 2096, 2008, 2095};

  explicit BlackjackSayHumanLineScript(int kind) : kivScript(nullptr), m_nKind(kind) {}
  void DoState() override;
  int GetKind() const { return m_nKind; }

 private:
  int m_nKind;
  int m_nSeat = -1;
};

// The current blackjack room, or null.
extern BlackjackRoom* epoBlackjackRoom;

struct CasinoTutorialRecord;
// The tutorial panel's tips before the bet and during the person's hand.
const CasinoTutorialRecord& BlackjackBettingTips();
const CasinoTutorialRecord& BlackjackPlayingTips();
