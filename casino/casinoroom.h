// The base of the casino's rooms that show a table or the lobby: the table's
// money rules (limits by table or tournament stake, the computer gamblers'
// bankrolls), the tournament's standings and end, the seats' plaques with
// the bankroll on them, the user's money on the menu frame, the seat marker,
// the loans key, the computer gamblers' idle chatter and the casino's menu
// bar, menus and commands. The casino players ask it through
// CasinoTableSide while it is the current room.
#pragma once

#include <cstdint>
#include <vector>

#include "casino/casinoplayer.h"
#include "kivlib/platform/money.h"
#include "shell/room.h"

class BettingControls;
class CasinoShell;
class CreditCardDialog;
class FinishedViewingResultsDialog;
class GamblerStatsDialog;
class LoanDialog;
class OutOfMoneyDialog;
class RepayLoanDialog;
class HofAnimation;
class kivProp;
class kivText;
class TournamentDialog;
class TournamentStatusDialog;
class TournamentWinnerDialog;
struct CasinoState;

class CasinoRoom : public Room, public CasinoTableSide {
 public:
  static constexpr int32_t MENU_FRAME_VIEW = 3200021;
  static constexpr int32_t SEAT_MARKER_VIEW = 1047;
  static constexpr int32_t PLAQUE_VIEW = 2300620;
  static constexpr int32_t TABLE_LOOP = 3200003;
  static constexpr int COMMAND_HINT = 5009;
  static constexpr int COMMAND_LOANS = 5017;
  static constexpr int COMMAND_TUTORIAL_MODE = 5019;
  // The computer gamblers speak after this long without input.
  static constexpr uint32_t IDLE_CHATTER_MS = 300000;
  // Where the user's name and bankroll stand on the menu frame.
  static constexpr int MONEY_X = 285;
  static constexpr int NAME_Y = 453;
  static constexpr int BANKROLL_Y = 464;

  CasinoRoom();
  ~CasinoRoom() override;
  CasinoRoom(const CasinoRoom&) = delete;
  CasinoRoom& operator=(const CasinoRoom&) = delete;

  void Init() override;
  void HandleEvent(kivEvent& event) override;
  // A press beside every open menu (and off the menu bar's buttons): it
  // only closes the menus.
  bool ClickClosesMenu(const kivEvent& event);
  void Doit() override;
  int32_t GetBackgroundLoop() override { return GetTableResNumber(); }
  void MenuCommand(int command, int menuId) override;
  // Only the game rooms have the game's menus.
  bool HasGameMenus() override;

  // The casino's menu bar, menus and items.
  void GetMenuBarItems(int& x, int& y, const MenuBarItem*& items) override;
  void GetMenuBarViews(int& leftView, int& rightView) override;
  bool MenuBarCreated() override;
  bool GetMenuData(int menuId, MenuDefinition* out) override;
  bool GetMenuItemData(int commandId, MenuItemRecord* out) override;
  bool InitMenu(kivMenu* menu, int menuId) override;

  // Seats and players.
  bool HasNoPlayerSettings() override;
  bool LocksSeatPlayers() override;
  bool LocksSeatCharacters() override;
  void OnPlaqueClicked(kivEvent& event, Player* player) override;
  bool CanChangeSeat(Character* character) override;
  bool IsGameInProgress() override { return false; }
  bool RoomSpareFlag() override { return false; }
  bool CompactsSeats() override { return false; }
  bool ConfirmSeatChange(int seat, Player* player, bool flag) override;
  // Copies the values of the person (the shared player's, the casino
  // player's figures and round flags); the copy keeps its own figure and
  // nothing owned is shared.
  void CopyPlayer(Player* player, Player* from) override;
  bool ConfirmLeaveGame() override;
  // The tutorial starts only in a room that has one and leaves the menu bar
  // as it is; its end deals a new game without a restart and offers the
  // getting-started page with its Leave button.
  bool StartTutorial() override;
  void EndTutorial() override;
  void OpenLoginDialog(int atStartup, int changeUser, int nextRoom, int nextRoomOption, bool forSeat) override;
  // The casino's own game-players and environment dialogs; the face dialog
  // of a seat is never opened with them.
  void OpenSettingsDialog(int page, bool openFirstSubPage) override;
  void OpenEnvironmentDialog() override;

  // Plaques: a name line and an amount line; the comment buttons keep the
  // shared room's places beside them.
  int32_t GetPlaqueView(bool large) override;
  bool HidesPlaque() override { return true; }
  int GetPlaqueTextY(int y) override { return y - 39; }
  void PlacePlaque(Plaque* plaque, Character* character) override;
  void PlacePlaqueName(Plaque* plaque, int unused) override;
  void PlacePlaqueScore(Plaque* plaque, int unused) override;
  void PlacePlaqueScore2(Plaque*, int) override {}

  // --- The table's hooks ------------------------------------------------------
  virtual int32_t GetTableResNumber() { return TABLE_LOOP; }
  virtual bool ShowsBetAmounts() { return true; }
  virtual bool UsesTableGame() { return false; }
  // Whether the table's dealer may speak at all (a table's own option).
  virtual bool MayDealerTalk() { return true; }
  // During a tournament's betting the other gamblers' money stays out of
  // sight: a computer gambler's (or, with two people at the table, anyone's)
  // bankroll, chips and bet show again once the cards are dealt.
  virtual bool HidesSeatMoney(int seat);
  virtual void SettleSeat(int /*seat*/) {}
  // Whether bets may be placed here; a person playing alone is seated
  // without computer gamblers only where they may.
  virtual bool AllowsBetting() { return true; }
  // When the seats are stored: the seat's tournament money, or its session's
  // result outside tournaments, goes to the player's statistics.
  virtual void AddSeatWinnings(int /*seat*/) {}
  virtual void AddSeatLosses(int /*seat*/) {}
  virtual Player* GetActivePlayer();
  void GetTableLimits(int& minimum, int& maximum);
  int GetMinimumBet();
  int GetMaximumBet();
  // The player's bankroll; during a tournament with what the player holds
  // back.
  Money GetPlayerBankroll(CasinoPlayer& player);

  // CasinoTableSide.
  Money GetPlayerBet(int seat) override;
  void RefreshPlayerMoney(CasinoPlayer& player) override;
  void OnBankrollChanged(CasinoPlayer& player, int seat, const Money& change) override;
  void OpenRepayLoanDialog(const char* name) override;
  void OpenCreditCardDialog(CasinoPlayer& player) override;

  // Money on screen.
  void RefreshAllPlayerMoney();
  bool ShowSeatMoney(int seat);
  // A broke computer gambler's seat gets another computer gambler with
  // the table's bankroll.
  void ResetSeatToComputer(int seat);
  void ShowUserMoney();
  void ShowPlaqueMoney(int seat, bool force);
  kivProp* GetMenuFrame() const { return m_poMenuFrame; }
  kivText* GetUserNameText() const { return m_poUserName; }
  kivText* GetUserBankrollText() const { return m_poUserBankroll; }

  // The marker at the seat in turn; with the betting controls the loans
  // item is offered outside tournaments.
  void SetUpSeatMarker(bool show, int seat, bool withControls);
  // The loans item's state, kept by the room: the "l" key follows it also
  // where no menu shows the item.
  void EnableLoans(bool on);
  // The chip buttons of a table game, made once with the room.
  void CreateBettingControls();
  void EnableBettingControls();
  void DisableBettingControls();
  BettingControls* GetBettingControls() const { return m_poBettingControls; }
  bool AreLoansEnabled() const { return m_bLoansEnabled; }
  kivProp* GetSeatMarker() const { return m_poSeatMarker; }
  bool SeatsChanged() const { return m_bSeatsChanged; }
  void ClearSeatsChanged() { m_bSeatsChanged = false; }

  // --- Tournaments ---------------------------------------------------------------
  void BeginTournament();
  int CountPlayersInPlay();
  int GetLastPlayerInPlay();
  int GetHighestBankroll();
  int GetTournamentLeader();
  int GetTournamentRunnerUp();
  int GetLeadMargin();
  bool IsTournamentDecided();
  // After each hand: false when the tournament is over (a winner, or no one
  // left, which returns to the setup room).
  bool FinishTournamentHand();
  bool WouldTournamentBeDecided();
  void ShowTournamentWinner(const char* name, int32_t stake);
  // The buy-in dialog for the game, or the reason it cannot open.
  void OpenTournamentDialog(int game);
  // The hand panel, made once and brought up to date.
  void ShowTournamentStatus();
  void CloseTournamentDialog();
  void CloseTournamentStatus();
  void CloseTournamentWinner();
  TournamentDialog* GetTournamentDialog() const { return m_poTournamentDialog; }
  TournamentStatusDialog* GetTournamentStatus() const { return m_poTournamentStatus; }
  TournamentWinnerDialog* GetTournamentWinner() const { return m_poTournamentWinner; }
  // The tournament's winner challenges the Best Tournament record.
  void OfferTournamentRecord(CasinoPlayer& winner);

  // --- The hall of fame's induction over the table --------------------------
  // Starts it unless it plays already; it names the record that fell (-1:
  // none).
  void StartHofAnimation(int record = -1);
  void StopHofAnimation();
  HofAnimation* GetHofAnimation() const { return m_poHofAnimation; }

  // The standings over the seats' bankrolls (whole dollars count), for the
  // room and its tests: the seats in play have more than nothing and at
  // least the minimum bet.
  static int CountInPlay(const std::vector<Money>& bankrolls, int minimumBet);
  static int LastInPlay(const std::vector<Money>& bankrolls, int minimumBet);
  static int Leader(const std::vector<Money>& bankrolls, int minimumBet);
  static int RunnerUp(const std::vector<Money>& bankrolls, int minimumBet);

  // --- Rules of the room as tables --------------------------------------------
  static void TableLimits(const CasinoState& state, int& minimum, int& maximum);
  static int32_t ComputerBankroll(int minimumBet);
  // The situation of an idle line: an hour's line (Friday evening, night,
  // morning, noon) when draw is not 0, else the weekday's.
  static int TimeOfDaySituation(int hour, int weekday, int draw);

  // --- The tutorial panel and the hint ------------------------------------------
  // Tutorial mode: a game room, no tournament, and the user's choice.
  bool IsTutorialModeOn();
  // Makes the panel once, then shows it (tutorial mode on) or hides it with
  // its tips; the tutorial-mode item is checked to match.
  void UpdateTutorialMode();
  // The hint, when its menu item is enabled and no tournament runs.
  void RequestHint();
  virtual void OnHintRequested(int /*value*/) {}
  void EnableHintItem(bool on);
  bool IsHintEnabled() const { return m_bHintEnabled; }
  bool GetMenuItemEnabled(int command, bool enabled) override;
  // What the tutorial panel's tips must leave uncovered (the buttons the
  // player is to click now), in window points; false for nothing.
  virtual bool GetTutorialKeepClear(IntRect& /*area*/) { return false; }
  // Where the pointer last was, in window coordinates; (-1, -1) unknown.
  kivPoint GetMousePosition() const { return m_oMouse; }

  // The loans desk: each opening is counted for the keys and commands that
  // open it.
  int GetLoanDialogOpenings() const { return m_nLoanOpenings; }
  void OpenLoanDialog();

  // --- The money and results dialogs: one of each at most, disposed when
  // they are answered -------------------------------------------------------------
  // The round goes on after a money dialog; the results panel's Continue
  // (with its "don't ask again") starts the next round; a player who
  // chose to sit out misses the round.
  virtual void ResumeRound() {}
  virtual void StartNewRound(bool /*stopAsking*/) {}
  virtual void SitOut(CasinoPlayer& player) { player.sittingOut = true; }
  // Where dialogs about a seat open; (0, 0) beside the seat's figure.
  virtual void GetSeatPosition(int& x, int& y, int /*seat*/) { x = y = 0; }
  void OnCharacterEvent(kivEvent& event, Character* character) override;
  void OnSeatClicked(kivEvent& event, Character* character) override;
  void OnCharacterCue(kivEvent& event, Character* character) override;
  CasinoPlayer* FindPlayerByCharacter(Character* character);
  void OpenGamblerStats(Character* character);
  void OpenOutOfMoneyDialog(CasinoPlayer& player);
  void OpenResultsDialog(int dx, int dy);
  void CloseGamblerStats();
  void CloseOutOfMoneyDialog();
  void CloseLoanDialog();
  void CloseCreditCardDialog();
  void CloseRepayLoanDialog();
  void CloseResultsDialog();
  GamblerStatsDialog* GetGamblerStats() const { return m_poGamblerStats; }
  OutOfMoneyDialog* GetOutOfMoneyDialog() const { return m_poOutOfMoney; }
  LoanDialog* GetLoanDialog() const { return m_poLoanDialog; }
  CreditCardDialog* GetCreditCardDialog() const { return m_poCreditCard; }
  RepayLoanDialog* GetRepayLoanDialog() const { return m_poRepayLoan; }
  FinishedViewingResultsDialog* GetResultsDialog() const { return m_poResults; }

 protected:
  CasinoShell* Casino() const;
  std::vector<Money> SeatBankrolls();
  void SayIdleLine();

 private:
  BettingControls* m_poBettingControls = nullptr;
  kivProp* m_poSeatMarker = nullptr;
  kivProp* m_poMenuFrame = nullptr;
  kivText* m_poUserName = nullptr;
  kivText* m_poUserBankroll = nullptr;
  bool m_bSeatsChanged = false;
  // The release of a press that closed a menu goes no further either.
  bool m_bSwallowRelease = false;
  bool m_bLeaving = false;
  bool m_bLoansEnabled = true;
  bool m_bHintEnabled = false;
  kivPoint m_oMouse{-1, -1};
  int m_nLoanOpenings = 0;
  GamblerStatsDialog* m_poGamblerStats = nullptr;
  OutOfMoneyDialog* m_poOutOfMoney = nullptr;
  LoanDialog* m_poLoanDialog = nullptr;
  CreditCardDialog* m_poCreditCard = nullptr;
  RepayLoanDialog* m_poRepayLoan = nullptr;
  FinishedViewingResultsDialog* m_poResults = nullptr;
  TournamentDialog* m_poTournamentDialog = nullptr;
  TournamentStatusDialog* m_poTournamentStatus = nullptr;
  TournamentWinnerDialog* m_poTournamentWinner = nullptr;
  HofAnimation* m_poHofAnimation = nullptr;
};

// The current casino room, or null.
extern CasinoRoom* epoCasinoRoom;
