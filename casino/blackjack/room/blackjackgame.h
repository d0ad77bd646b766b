// The blackjack round driver: one step of the round per call of Continue
// (betting, the deal, insurance, the dealer's blackjack, each seat's turn,
// the dealer's draw, the settlement), handing control back to the room's
// script between steps so that cards, dialogs and spoken lines can run; it
// chooses the dealer's lines and the seated characters' remarks. It owns no
// cards and no money: the table state does the work, and the room (through
// BlackjackTableSide) cues, deals, speaks and opens the dialogs. Nothing in
// it blocks or keeps a timer.
#pragma once

#include <array>
#include <cstdint>

#include "casino/blackjack/blackjackai.h"
#include "Card/card.h"
#include "casino/blackjack/blackjackstate.h"
#include "kivlib/kivobject.h"

class kivScript;
class RecordStream;

// A remark (who says what, the alternative and its chance, how much it
// matters) and whether another character may answer it.
struct BlackjackRemark : CardRemark {
  bool handOver = true;
  // The mood the remark leaves the seat in turn with (-1: as it was).
  int mood = -1;
};

// What the round driver asks of the room around it.
class BlackjackTableSide {
 public:
  virtual ~BlackjackTableSide() = default;
  // The room script's state 1 after ticks (0: the next frame).
  virtual void Cue(int ticks) = 0;
  // The room script's state 500 after ticks: the round starts anew.
  virtual void CueRestart(int ticks) = 0;
  // The opening cards, one position after the other; cues when done.
  virtual void StartDeal() = 0;
  // One card to the seat in turn (the dealer when none); cues when done.
  virtual void StartHit() = 0;
  // The shuffle's sound; cues when it ends.
  virtual void PlayShuffle() = 0;
  // The dealer says the line (variant -1: any); cues script (null: the
  // room's) when the line is over, at once when the dealer is silent.
  virtual void SayDealerLine(int line, int variant, bool speakNext, kivScript* script) = 0;
  // A character's remark; cues script (null: the room's) when it is over.
  virtual void SayRemark(const BlackjackRemark& remark, kivScript* script) = 0;
  virtual void Refresh() {}
  virtual void ShowDealerHoleCard() {}
  virtual void RedrawChips(int /*seat*/) {}
  virtual void OpenActionDialog(int seat) = 0;
  virtual void OpenInsuranceDialog(int seat) = 0;
  // The round is over: the display shows it and starts the next round.
  virtual void FinishRound() = 0;
  virtual bool IsPracticeModeOn() = 0;
  // The tutorial panel: the tips of the betting phase with the count advice
  // for the person about to bet, the tips of the hand with the coach's
  // advice for the person in turn, none for a computer player's turn, and
  // the practice warning (the strategy tip opened).
  virtual void ShowBettingTips() {}
  virtual void ShowPlayingTips(int /*seat*/) {}
  virtual void CloseTips() {}
  virtual void ShowPracticeWarning() {}
  virtual bool HasMinimumBet(int seat) = 0;
  // A computer seat short of the minimum gets a new computer character.
  virtual void ReplaceSeat(int seat) = 0;
  // The deal begins: the menus close and every seat's last-hand result
  // starts again from zero.
  virtual void ClearLastHands() {}
  // A person short of the minimum outside a tournament.
  virtual void OpenOutOfMoney(int seat) = 0;
  // The pause before a computer player bets, in ticks.
  virtual int GetBetDelay() { return 0; }
  // The tournament's standings for its end-of-round remarks.
  virtual bool WouldTournamentBeDecided() { return false; }
  virtual int GetTournamentLeader() { return -1; }
  virtual int GetTournamentRunnerUp() { return -1; }
  virtual int GetTournamentStake() { return 0; }
};

class BlackjackGame : public kivObject {
 public:
  // Dealer lines.
  static constexpr int LINE_BETS = 52050;
  static constexpr int LINE_INSURANCE = 52150;
  static constexpr int LINE_DEALER_BLACKJACK = 52200;
  static constexpr int LINE_PLAYER_BLACKJACK = 52101;
  static constexpr int LINE_TOTAL = 51997;       // + the total
  static constexpr int LINE_SOFT_TOTAL = 52017;  // + the hard total
  static constexpr int LINE_LOST = 52075;
  static constexpr int LINE_WON = 52225;
  static constexpr int LINE_PUSH = 52175;
  static constexpr int LINE_DOUBLE = 52250;
  static constexpr int LINE_DEALER_BUST = 52125;
  static constexpr int LINE_SEAT_BUST = 52325;
  // Ticks before the round starts again when nobody bet.
  static constexpr int NOBODY_BET_DELAY = 200;

  BlackjackGame(BlackjackState& state, BlackjackAI& ai, BlackjackTableSide& side);
  ~BlackjackGame() override = default;

  void StartRound(int delay);
  void Continue();
  // Carries out the action (-1: the pending one); false when the practice
  // warning refused it.
  bool ApplyAction(int seat, int action, bool checkAdvice);
  void SayEventLine(kivScript* script);
  void ResetBrokeRemarks();
  void RaiseEvent(int event, int seat) {
    m_nPendingEvent = event;
    m_nEventSeat = seat;
  }
  int GetPendingEvent() const { return m_nPendingEvent; }
  bool AreBetsAnnounced() const { return m_bBetsAnnounced != 0; }

  // What a line or a remark would be for the pending event (-1: none).
  int DealerLineFor(int event);
  BlackjackRemark RemarkFor(int event, int eventSeat);

  void Sync(RecordStream& stream);

 private:
  bool IsHuman(int seat);
  void BettingTurn(int seat);
  void Deal();
  void InsuranceTurn(int seat);
  void DealerBlackjackStep();
  void PlayerBlackjackStep(int seat);
  void PlayerTurn(int seat);
  void FinishAction(int seat);
  int LastSettledResult(int seat);
  BlackjackRemark TournamentRemark();
  // Every per-round flag (the broke remarks outlive the round).
  std::array<uint8_t*, 16> RoundFlags();

  BlackjackState& m_rState;
  BlackjackAI& m_rAI;
  BlackjackTableSide& m_rSide;

  uint8_t m_bBetDelayDone = 0;
  uint8_t m_bBetsAnnounced = 0;
  uint8_t m_bInsuranceAnnounced = 0;
  uint8_t m_bDealerBlackjackAnnounced = 0;
  uint8_t m_bDealerBlackjackRemarkMade = 0;
  uint8_t m_bPlayerBlackjackAnnounced = 0;
  uint8_t m_bActionAnnounced = 0;
  uint8_t m_bActionChosen = 0;
  uint8_t m_bPlayerBlackjackRemarkMade = 0;
  uint8_t m_bDealerTotalAnnounced = 0;
  uint8_t m_bResultAnnounced = 0;
  uint8_t m_bResultRemarked = 0;
  uint8_t m_bActionResultRemarked = 0;
  uint8_t m_bTournamentTalkDone = 0;
  uint8_t m_aBrokeRemarkMade[BJ_SEATS] = {};
  uint8_t m_bBetsRecorded = 0;
  uint8_t m_bAdviceWarningShown = 0;
  int32_t m_nPendingEvent = -1;
  int32_t m_nEventSeat = -1;
};
