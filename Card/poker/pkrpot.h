// The pot of one poker hand: what every seat has put in, the ante round, the
// betting rounds (check, bet, call, raise, fold, blinds and all-ins, with a
// cap on raises), the return of chips nobody can call, and the showdown,
// which hands the pot out level by level so that a seat all in for less wins
// only what it matched. Seats are numbers 0 .. players - 1; the pot moves no
// chips between stacks: the caller takes chips when it reports an action and
// pays out what the pot reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Card/poker/pkrvalue.h"

class PokerPot {
 public:
  // Results besides the next seat to act.
  static constexpr int16_t ENDOFROUND = -1;
  static constexpr int16_t ONEPLAYERLEFT = -2;
  static constexpr int16_t NOMOREBETTING = -3;
  static constexpr int16_t TIEDWINNERS = -4;

  PokerPot() = default;
  ~PokerPot() = default;

  // A fresh hand of that many seats (at least 2).
  void Init(int16_t numberOfPlayers);
  bool IsInitialized() const { return bInitialized; }
  int16_t GetTotalPlayers() const { return shTotalPlayers; }

  // Ante round.
  void StartAnteRound(int32_t anteChips, int16_t firstPlayer);
  int16_t PayAnte();
  // The seat's last chips (0 the full ante); it is all in afterwards.
  int16_t PayPartialAnte(int32_t chips);

  // Betting round.
  void StartBettingRound(int16_t firstPlayer, int16_t raiseCap);
  int16_t Check();
  int16_t Bet(int32_t chips);
  int16_t AllInBet(int32_t chips);
  // A bet that counts as no bet; keepTurn lets the blind act again when the
  // turn comes back to it.
  int16_t BlindBet(int32_t chips, bool keepTurn);
  int16_t Call();
  // A call with the seat's last chips (0 the amount to call), also for less.
  int16_t CallChips(int32_t chips);
  int16_t Raise(int32_t raiseChips);
  int16_t AllInRaise(int32_t raiseChips);
  int16_t BlindRaise(int32_t raiseChips, bool keepTurn);
  int16_t Fold();

  bool IsCheckOrBetPossible() const;
  bool IsCallPossible() const;
  bool IsRaisePossible() const;
  int32_t GetAmountToCall() const;
  int32_t GetTotal() const { return bInitialized ? lTotalPot : 0; }
  // Seats that have neither folded nor gone all in; seats that have not
  // folded.
  int16_t ActivePlayersLeft() const;
  int16_t TotalPlayersLeft() const;
  int16_t GetCurrentPlayer() const { return shCurrentPlayer; }
  int32_t GetChipsInPot(int16_t seat) const;
  bool HasFolded(int16_t seat) const { return InRange(seat) && pbFolded[Ix(seat)]; }
  bool IsAllIn(int16_t seat) const { return InRange(seat) && pbAllIn[Ix(seat)]; }
  int16_t GetBetsThisRound(int16_t seat) const;
  int16_t GetCallsThisRound(int16_t seat) const;
  int16_t GetChecksThisRound(int16_t seat) const;
  int16_t GetTotalBets(int16_t seat) const;
  int16_t GetTotalCalls(int16_t seat) const;
  int16_t GetTotalChecks(int16_t seat) const;
  // The chips nobody can call any more and who gets them back, after a
  // NOMOREBETTING.
  int32_t GetRefundChips() const;
  int16_t GetRefundPlayer() const;
  // The one seat left after ONEPLAYERLEFT.
  int16_t GetLastPlayer() const;

  // Showdown, level by level from the largest contribution down: false once
  // the pot is empty.
  bool StartShowdown();
  int16_t GetShowdownPlayer();
  void SetShowdownHand(int16_t seat, const PokerHandValue& hand);
  // The seat that wins the open level, or TIEDWINNERS.
  int16_t Showdown(bool high);
  int32_t GetShowdownChips(int16_t seat) const;
  // The next seat sharing the decided level, or -1.
  int16_t GetNextTiedWinner();
  int32_t GetCurrentShowdownLevel() const { return lCurrentShowdownLevel; }

 private:
  bool InRange(int16_t seat) const { return seat >= 0 && seat < shTotalPlayers; }
  static size_t Ix(int16_t seat) { return static_cast<size_t>(seat); }
  void CheckInitialized() const;
  void CheckSeat(int16_t seat) const;
  void CheckCanStartRound(int16_t firstPlayer) const;
  void CheckCanAct(bool needsOpening) const;
  int16_t NextPlayer();
  int16_t NextAntePlayer();
  void ComputeRefund();
  // Takes the open level's chips out of the pot and answers them.
  int32_t TakeShowdownLevel();
  // The bookkeeping of a bet or a raise; false without a pot.
  bool OpenBet(int32_t chips);
  bool OpenRaise(int32_t raiseChips);
  void CountBetOrRaise();
  void Stamp();
  void PutIn(int32_t chips);
  bool IsEven(int16_t seat) const { return plChipsInPot[Ix(seat)] == lCurrentBet; }
  int16_t AfterAnte();
  int16_t AfterBet();
  int16_t EndWithRefund();

  bool bInitialized = false;
  bool bBettingRoundInProgress = false;
  bool bAnteRoundInProgress = false;
  bool bShowdownInProgress = false;
  bool bHaveShowdownResult = false;
  int16_t shTotalPlayers = 0;
  int16_t shCurrentPlayer = 0;
  int32_t lTotalPot = 0;
  int32_t lCurrentBet = 0;
  int32_t lAnteChips = 0;
  int32_t lRefundChips = 0;
  int16_t shRefundPlayer = 0;
  int32_t lCurrentShowdownLevel = 0;
  int16_t shNextBetOrRaiseIndex = 0;
  int16_t shFirstShowdownPlayer = -1;
  std::vector<bool> pbFolded;
  std::vector<bool> pbAllIn;
  std::vector<bool> pbActedThisRound;
  std::vector<bool> pbInShowdownYet;
  std::vector<bool> pbTieNotificationYet;
  std::vector<int16_t> pshLastBetOrRaiseIndex;
  std::vector<int16_t> pshBetsOrRaisesThisRound;
  std::vector<int16_t> pshCallsThisRound;
  std::vector<int16_t> pshChecksThisRound;
  std::vector<int16_t> pshTotalBetsOrRaises;
  std::vector<int16_t> pshTotalCalls;
  std::vector<int16_t> pshTotalChecks;
  std::vector<int32_t> plChipsInPot;
  std::vector<int32_t> plShowdownChips;
  std::vector<PokerHandValue> pphvHigh;
  std::vector<PokerHandValue> pphvLow;
  int16_t shRaisesLeft = 0;
};
