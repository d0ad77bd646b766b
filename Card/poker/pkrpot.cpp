/*
 * Keeps the chips of one poker hand from the antes through the betting rounds to the showdown, and
 * tells the caller whose turn comes next. After Init, an ante or betting round is started, and
 * each action applies to shCurrentPlayer and returns either the next seat or a code for why the
 * round is over. A seat's stake in plChipsInPot adds up over the whole hand, and it decides what
 * the seat owes, what is refunded and where a side pot begins. At the end StartShowdown,
 * GetShowdownPlayer with SetShowdownHand, and Showdown are repeated, one level of stakes at a time
 * from the highest down, until StartShowdown returns false. Bankrolls are not touched here.
 */
#include "Card/poker/pkrpot.h"

#include <algorithm>

#include "kivlib/platform/osutil.h"

namespace {

void Require(bool condition, const char* text, int line) {
  if (!condition) Assert(text, __FILE__, line);
}

}  // namespace

// A macro, so that __LINE__ is the line of the failed check and not a line inside Require.
#define POT_CHECK(condition, text) Require(condition, text, __LINE__)

// Must run before each new hand, because StartShowdown closes the pot once its last chips are
// gone.
void PokerPot::Init(int16_t numberOfPlayers) {
  POT_CHECK(numberOfPlayers >= 2, "shNumberOfPlayers >= 2");
  if (numberOfPlayers < 1) return;
  bInitialized = true;
  shTotalPlayers = numberOfPlayers;
  bBettingRoundInProgress = bAnteRoundInProgress = bShowdownInProgress = bHaveShowdownResult = false;
  lTotalPot = lCurrentShowdownLevel = lCurrentBet = lRefundChips = 0;
  shRefundPlayer = 0;
  shCurrentPlayer = 0;
  shFirstShowdownPlayer = -1;
  const size_t n = Ix(numberOfPlayers);
  pbFolded.assign(n, false);
  pbAllIn.assign(n, false);
  pbActedThisRound.assign(n, false);
  pbInShowdownYet.assign(n, false);
  // True means nothing is left to announce; Showdown sets it to false for tied winners only.
  pbTieNotificationYet.assign(n, true);
  pshLastBetOrRaiseIndex.assign(n, 0);
  // Starting stamps are the seat numbers, and real bets count on from numberOfPlayers. With 4
  // seats the stamps begin as 0, 1, 2, 3 and the first bet gets 4, so a seat that has bet outranks
  // those that have not. With no bet at all the highest seat in the level shows first.
  for (size_t i = 0; i < n; ++i) pshLastBetOrRaiseIndex[i] = static_cast<int16_t>(i);
  shNextBetOrRaiseIndex = numberOfPlayers;
  for (auto* counts : {&pshBetsOrRaisesThisRound, &pshCallsThisRound, &pshChecksThisRound, &pshTotalBetsOrRaises,
                       &pshTotalCalls, &pshTotalChecks})
    counts->assign(n, 0);
  plChipsInPot.assign(n, 0);
  plShowdownChips.assign(n, 0);
  pphvHigh.assign(n, PokerHandValue());
  pphvLow.assign(n, PokerHandValue());
}

void PokerPot::CheckInitialized() const { POT_CHECK(bInitialized, "bInitialized"); }

void PokerPot::CheckSeat(int16_t seat) const {
  POT_CHECK(seat >= 0, "shPlayer >= 0");
  POT_CHECK(seat < shTotalPlayers, "shPlayer < shTotalPlayers");
}

// Both kinds of round need two seats still able to act, no other phase running, and a first seat
// that is neither folded nor all-in.
void PokerPot::CheckCanStartRound(int16_t firstPlayer) const {
  CheckInitialized();
  POT_CHECK(ActivePlayersLeft() >= 2, "ActivePlayersLeft() >= 2");
  POT_CHECK(!bBettingRoundInProgress, "!bBettingRoundInProgress");
  POT_CHECK(!bAnteRoundInProgress, "!bAnteRoundInProgress");
  POT_CHECK(!bShowdownInProgress, "!bShowdownInProgress");
  POT_CHECK(firstPlayer >= 0, "shInitialPlayer >= 0");
  POT_CHECK(firstPlayer < shTotalPlayers, "shInitialPlayer < shTotalPlayers");
  if (InRange(firstPlayer))
    POT_CHECK(!pbAllIn[Ix(firstPlayer)] && !pbFolded[Ix(firstPlayer)],
              "!pbAllIn[shInitialPlayer] && !pbFolded[shInitialPlayer]");
}

void PokerPot::CheckCanAct(bool needsOpening) const {
  CheckInitialized();
  POT_CHECK(bBettingRoundInProgress, "bBettingRoundInProgress");
  POT_CHECK(ActivePlayersLeft() >= 2, "ActivePlayersLeft() >= 2");
  if (needsOpening) POT_CHECK(IsCheckOrBetPossible(), "IsCheckOrBetPossible()");
}

// Counts seats that can still make decisions. All-in seats are left out here but count in
// TotalPlayersLeft, and the gap between the two numbers separates "betting is over" from "the hand
// is won".
int16_t PokerPot::ActivePlayersLeft() const {
  int16_t n = 0;
  for (int16_t i = 0; i < shTotalPlayers; ++i) n += !pbFolded[Ix(i)] && !pbAllIn[Ix(i)] ? 1 : 0;
  return n;
}

int16_t PokerPot::TotalPlayersLeft() const {
  int16_t n = 0;
  for (int16_t i = 0; i < shTotalPlayers; ++i) n += !pbFolded[Ix(i)] ? 1 : 0;
  return n;
}

int32_t PokerPot::GetChipsInPot(int16_t seat) const { return InRange(seat) ? plChipsInPot[Ix(seat)] : 0; }

// ---------------------------------------------------------------------------
int16_t PokerPot::NextAntePlayer() {
  if (shTotalPlayers <= 0) return ENDOFROUND;
  int16_t seat = shCurrentPlayer;
  do {
    seat = static_cast<int16_t>((seat + 1) % shTotalPlayers);
  } while (seat != shCurrentPlayer && (pbFolded[Ix(seat)] || pbAllIn[Ix(seat)]));
  shCurrentPlayer = seat;
  return seat;
}

// Moves the turn to the next seat that is neither folded nor all-in. If the search comes back to
// its start, the round is closed here and the result is a code, so callers must test for a
// negative value before using it as a seat.
int16_t PokerPot::NextPlayer() {
  if (shTotalPlayers <= 0) return ENDOFROUND;
  int16_t seat = shCurrentPlayer;
  do {
    seat = static_cast<int16_t>((seat + 1) % shTotalPlayers);
  } while (seat != shCurrentPlayer && (pbFolded[Ix(seat)] || pbAllIn[Ix(seat)]));
  if (seat != shCurrentPlayer) {
    shCurrentPlayer = seat;
    return seat;
  }
  // Nobody else can act.
  bBettingRoundInProgress = false;
  // With a single seat not folded there is nobody to match its stake, so no refund is worked out
  // and that seat simply takes the pot.
  if (TotalPlayersLeft() == 1) return ONEPLAYERLEFT;
  ComputeRefund();
  return NOMOREBETTING;
}

// Gives back the part of the largest stake that no other seat in the hand can match. Stakes of 500
// and 300 with a folded 400 leave 300 each: 200 comes back from the top seat's own stake and 100
// from the folded one, so the refund is 300 and the pot falls from 1200 to 900.
void PokerPot::ComputeRefund() {
  POT_CHECK(ActivePlayersLeft() <= 1, "ActivePlayersLeft() <= 1");
  lRefundChips = 0;
  if (TotalPlayersLeft() < 2) return;
  int16_t top = -1;
  // On equal stakes the lowest seat number is kept; its own excess is then zero.
  for (int16_t i = 0; i < shTotalPlayers; ++i)
    if (!pbFolded[Ix(i)] && (top < 0 || plChipsInPot[Ix(i)] > plChipsInPot[Ix(top)])) top = i;
  int32_t second = 0;
  for (int16_t i = 0; i < shTotalPlayers; ++i)
    if (i != top && !pbFolded[Ix(i)]) second = std::max(second, plChipsInPot[Ix(i)]);
  shRefundPlayer = top;
  lRefundChips = plChipsInPot[Ix(top)] - second;
  plChipsInPot[Ix(top)] = second;
  lTotalPot -= lRefundChips;
  // Folded chips above the second stake belong to no pot that two seats contest, so they join the
  // refund of the top seat.
  for (int16_t i = 0; i < shTotalPlayers; ++i) {
    if (!pbFolded[Ix(i)] || plChipsInPot[Ix(i)] <= second) continue;
    const int32_t excess = plChipsInPot[Ix(i)] - second;
    plChipsInPot[Ix(i)] = second;
    lTotalPot -= excess;
    lRefundChips += excess;
  }
}

int16_t PokerPot::EndWithRefund() {
  bBettingRoundInProgress = false;
  ComputeRefund();
  return NOMOREBETTING;
}

// Call before the turn moves on. The highest stamp marks the latest bettor or raiser, who shows
// first and gets the odd chips of a split.
void PokerPot::Stamp() { pshLastBetOrRaiseIndex[Ix(shCurrentPlayer)] = shNextBetOrRaiseIndex++; }

// Changes the stake and the total together: lTotalPot must stay equal to the sum of plChipsInPot,
// as StartShowdown checks at the end.
void PokerPot::PutIn(int32_t chips) {
  plChipsInPot[Ix(shCurrentPlayer)] += chips;
  lTotalPot += chips;
}

// ---------------------------------------------------------------------------
void PokerPot::StartAnteRound(int32_t anteChips, int16_t firstPlayer) {
  CheckCanStartRound(firstPlayer);
  if (!InRange(firstPlayer)) return;
  bAnteRoundInProgress = true;
  shCurrentPlayer = firstPlayer;
  pbActedThisRound.assign(Ix(shTotalPlayers), false);
  lAnteChips = anteChips;
}

int16_t PokerPot::AfterAnte() {
  const int16_t next = NextAntePlayer();
  POT_CHECK(next >= 0, "shReturn >= 0");
  // The ante round is over once the turn reaches a seat that has already paid.
  if (next >= 0 && !pbActedThisRound[Ix(next)]) return next;
  bAnteRoundInProgress = false;
  // Short antes can leave one seat or none able to bet. The hand then goes on without betting, and
  // the unmatched part of the largest ante is refunded.
  if (ActivePlayersLeft() > 1) return ENDOFROUND;
  ComputeRefund();
  return NOMOREBETTING;
}

int16_t PokerPot::PayAnte() {
  CheckInitialized();
  POT_CHECK(bAnteRoundInProgress, "bAnteRoundInProgress");
  if (!bInitialized) return ENDOFROUND;
  POT_CHECK(!pbActedThisRound[Ix(shCurrentPlayer)], "!pbActedThisRound[shCurrentPlayer]");
  PutIn(lAnteChips);
  pbActedThisRound[Ix(shCurrentPlayer)] = true;
  return AfterAnte();
}

int16_t PokerPot::PayPartialAnte(int32_t chips) {
  CheckInitialized();
  POT_CHECK(bAnteRoundInProgress, "bAnteRoundInProgress");
  POT_CHECK(chips >= 0, "lPartialAnteChips >= 0");
  POT_CHECK(chips <= lAnteChips, "lPartialAnteChips <= lAnteChips");
  if (!bInitialized) return ENDOFROUND;
  POT_CHECK(!pbActedThisRound[Ix(shCurrentPlayer)], "!pbActedThisRound[shCurrentPlayer]");
  // Zero stands for the full ante. With an ante of 50, passing 30 puts in 30 and passing 0 puts in
  // 50; the seat is all-in either way.
  PutIn(chips == 0 ? lAnteChips : chips);
  pbActedThisRound[Ix(shCurrentPlayer)] = true;
  pbAllIn[Ix(shCurrentPlayer)] = true;
  return AfterAnte();
}

// ---------------------------------------------------------------------------
void PokerPot::StartBettingRound(int16_t firstPlayer, int16_t raiseCap) {
  CheckCanStartRound(firstPlayer);
  if (!InRange(firstPlayer)) return;
  shRaisesLeft = raiseCap;
  bBettingRoundInProgress = true;
  shCurrentPlayer = firstPlayer;
  // The bet level goes on from the stakes of earlier rounds and does not restart at zero. After an
  // ante of 5 it is 5, so nobody owes anything; opening for 10 makes it 15 and the next seat owes
  // 10. The first seat is a fair measure because it is not all-in.
  lCurrentBet = plChipsInPot[Ix(firstPlayer)];
  pbActedThisRound.assign(Ix(shTotalPlayers), false);
  // Only the counts of this round are cleared; the totals run on until the next Init.
  for (auto* counts : {&pshBetsOrRaisesThisRound, &pshCallsThisRound, &pshChecksThisRound})
    counts->assign(Ix(shTotalPlayers), 0);
}

int16_t PokerPot::AfterBet() {
  const int16_t next = NextPlayer();
  POT_CHECK(next >= 0, "shReturn >= 0");
  return next;
}

int16_t PokerPot::Check() {
  CheckCanAct(true);
  if (!bInitialized) return ENDOFROUND;
  const size_t me = Ix(shCurrentPlayer);
  pbActedThisRound[me] = true;
  ++pshChecksThisRound[me];
  ++pshTotalChecks[me];
  const int16_t next = NextPlayer();
  POT_CHECK(next >= 0, "shReturn >= 0");
  if (next < 0) return next;
  // Having acted is not enough to end the round, since later bets leave the flags of the other
  // seats set; the stake must be even too.
  if (pbActedThisRound[Ix(next)] && IsEven(next)) {
    bBettingRoundInProgress = false;
    return ENDOFROUND;
  }
  return next;
}

// Shared first half of each opening bet. The seat owes nothing at this point, so adding the same
// chips to its stake and to lCurrentBet leaves it level with the bet.
bool PokerPot::OpenBet(int32_t chips) {
  CheckCanAct(true);
  POT_CHECK(chips > 0, "lBetChips > 0");
  if (!bInitialized) return false;
  Stamp();
  PutIn(chips);
  lCurrentBet += chips;
  return true;
}

void PokerPot::CountBetOrRaise() {
  ++pshBetsOrRaisesThisRound[Ix(shCurrentPlayer)];
  ++pshTotalBetsOrRaises[Ix(shCurrentPlayer)];
}

int16_t PokerPot::Bet(int32_t chips) {
  if (!OpenBet(chips)) return ENDOFROUND;
  CountBetOrRaise();
  pbActedThisRound[Ix(shCurrentPlayer)] = true;
  return AfterBet();
}

int16_t PokerPot::AllInBet(int32_t chips) {
  if (!OpenBet(chips)) return ENDOFROUND;
  CountBetOrRaise();
  // The acted flag can stay unset: NextPlayer passes over all-in seats, so the turn does not
  // return here.
  pbAllIn[Ix(shCurrentPlayer)] = true;
  return AfterBet();
}

// A blind counts as no bet; a blind that keeps its turn acts again when the
// turn comes back.
int16_t PokerPot::BlindBet(int32_t chips, bool keepTurn) {
  if (!OpenBet(chips)) return ENDOFROUND;
  // With keepTurn the flag stays false, so when everyone has merely called, the end test in Call
  // or Check does not close the round before this seat has had its choice.
  pbActedThisRound[Ix(shCurrentPlayer)] = !keepTurn;
  return AfterBet();
}

int16_t PokerPot::Call() {
  CheckInitialized();
  POT_CHECK(bBettingRoundInProgress, "bBettingRoundInProgress");
  POT_CHECK(IsCallPossible(), "IsCallPossible()");
  if (!bInitialized) return ENDOFROUND;
  const size_t me = Ix(shCurrentPlayer);
  PutIn(lCurrentBet - plChipsInPot[me]);
  pbActedThisRound[me] = true;
  ++pshCallsThisRound[me];
  ++pshTotalCalls[me];
  const int16_t next = NextPlayer();
  // A negative result here means the caller was the last seat able to act, for example when it has
  // just matched an all-in bet heads-up.
  if (next < 0) return next;
  if (pbActedThisRound[Ix(next)] && IsEven(next)) {
    bBettingRoundInProgress = false;
    if (ActivePlayersLeft() != 1) return ENDOFROUND;
    ComputeRefund();
    POT_CHECK(lRefundChips == 0, "GetRefundChips() == 0L");
    return NOMOREBETTING;
  }
  return next;
}

// A call that takes the seat all-in. Zero means the full amount owed; another value may fall short
// of it, and lCurrentBet is not lowered for the others.
int16_t PokerPot::CallChips(int32_t chips) {
  CheckInitialized();
  POT_CHECK(bBettingRoundInProgress, "bBettingRoundInProgress");
  POT_CHECK(IsCallPossible(), "IsCallPossible()");
  if (!bInitialized) return ENDOFROUND;
  const size_t me = Ix(shCurrentPlayer);
  PutIn(chips == 0 ? lCurrentBet - plChipsInPot[me] : chips);
  pbAllIn[me] = true;
  ++pshCallsThisRound[me];
  ++pshTotalCalls[me];
  const int16_t next = NextPlayer();
  if (next < 0) return next;
  // A seat that still owes chips must get its turn even if it is the only one left that can act.
  if (!IsEven(next)) return next;
  if (ActivePlayersLeft() > 1) {
    if (!pbActedThisRound[Ix(next)]) return next;
    bBettingRoundInProgress = false;
    return ENDOFROUND;
  }
  // The one seat able to act has nobody to bet against. If seat 0 bets 100 and seat 1 calls all-in
  // for 40, the turn returns to seat 0, and 60 is refunded, leaving 80 in the pot.
  return EndWithRefund();
}

bool PokerPot::OpenRaise(int32_t raiseChips) {
  CheckInitialized();
  POT_CHECK(bBettingRoundInProgress, "bBettingRoundInProgress");
  POT_CHECK(ActivePlayersLeft() >= 2, "ActivePlayersLeft() >= 2");
  POT_CHECK(raiseChips > 0, "lRaiseChips > 0");
  POT_CHECK(IsRaisePossible(), "IsRaisePossible()");
  if (!bInitialized) return false;
  const size_t me = Ix(shCurrentPlayer);
  Stamp();
  // May drop below zero between the last two active seats, where IsRaisePossible ignores the cap.
  --shRaisesLeft;
  // raiseChips comes on top of the call. A seat with 5 in, facing 15 and raising by 20, puts in 30
  // and stands at 35, which becomes the new bet. The old lCurrentBet is needed for the sum, so it
  // is replaced only afterwards.
  PutIn(lCurrentBet - plChipsInPot[me] + raiseChips);
  lCurrentBet = plChipsInPot[me];
  return true;
}

int16_t PokerPot::Raise(int32_t raiseChips) {
  if (!OpenRaise(raiseChips)) return ENDOFROUND;
  CountBetOrRaise();
  pbActedThisRound[Ix(shCurrentPlayer)] = true;
  return AfterBet();
}

int16_t PokerPot::AllInRaise(int32_t raiseChips) {
  if (!OpenRaise(raiseChips)) return ENDOFROUND;
  CountBetOrRaise();
  pbActedThisRound[Ix(shCurrentPlayer)] = true;
  pbAllIn[Ix(shCurrentPlayer)] = true;
  return AfterBet();
}

// Like a blind bet, it stamps the seat and uses up one raise but is not counted among the seat's
// bets and raises.
int16_t PokerPot::BlindRaise(int32_t raiseChips, bool keepTurn) {
  if (!OpenRaise(raiseChips)) return ENDOFROUND;
  pbActedThisRound[Ix(shCurrentPlayer)] = !keepTurn;
  return AfterBet();
}

int16_t PokerPot::Fold() {
  CheckInitialized();
  POT_CHECK(bBettingRoundInProgress, "bBettingRoundInProgress");
  if (!bInitialized) return ENDOFROUND;
  pbFolded[Ix(shCurrentPlayer)] = true;
  const int16_t next = NextPlayer();
  if (next < 0) return next;
  // Comes before the tests for even stakes, because the last seat in the hand wins whether or not
  // it still owes a call.
  if (TotalPlayersLeft() == 1) {
    bBettingRoundInProgress = false;
    return ONEPLAYERLEFT;
  }
  // All opponents of the next seat are all-in. If it owes chips it must still call or fold; if
  // not, the betting is finished.
  if (ActivePlayersLeft() <= 1) {
    if (!IsEven(next)) return next;
    return EndWithRefund();
  }
  if (pbActedThisRound[Ix(next)] && IsEven(next)) {
    bBettingRoundInProgress = false;
    return ENDOFROUND;
  }
  return next;
}

// ---------------------------------------------------------------------------
bool PokerPot::IsCheckOrBetPossible() const { return bBettingRoundInProgress && GetAmountToCall() == 0; }
// The flag is tested first so that GetAmountToCall, which requires a running round, is not reached
// between rounds.
bool PokerPot::IsCallPossible() const { return bBettingRoundInProgress && GetAmountToCall() > 0; }

bool PokerPot::IsRaisePossible() const {
  const int16_t active = ActivePlayersLeft();
  // The cap holds only while three or more seats can act; two may go on raising each other. A lone
  // active seat may call but not raise, as nobody could answer.
  return bBettingRoundInProgress && IsCallPossible() && (shRaisesLeft != 0 || active < 3) && active != 1;
}

// Both sides are totals for the hand, so their difference is what is owed now. It is zero for a
// seat that may check.
int32_t PokerPot::GetAmountToCall() const {
  POT_CHECK(bBettingRoundInProgress, "bBettingRoundInProgress");
  if (!InRange(shCurrentPlayer)) return 0;
  return lCurrentBet - plChipsInPot[Ix(shCurrentPlayer)];
}

namespace {
int16_t Count(const std::vector<int16_t>& counts, int16_t seat) {
  return seat >= 0 && static_cast<size_t>(seat) < counts.size() ? counts[static_cast<size_t>(seat)] : 0;
}
}  // namespace

// The three counts per round may be read only while betting is running; the totals below can be
// read at other times too.
int16_t PokerPot::GetBetsThisRound(int16_t seat) const {
  POT_CHECK(bBettingRoundInProgress, "bBettingRoundInProgress");
  CheckSeat(seat);
  return Count(pshBetsOrRaisesThisRound, seat);
}
int16_t PokerPot::GetCallsThisRound(int16_t seat) const {
  POT_CHECK(bBettingRoundInProgress, "bBettingRoundInProgress");
  CheckSeat(seat);
  return Count(pshCallsThisRound, seat);
}
int16_t PokerPot::GetChecksThisRound(int16_t seat) const {
  POT_CHECK(bBettingRoundInProgress, "bBettingRoundInProgress");
  CheckSeat(seat);
  return Count(pshChecksThisRound, seat);
}
int16_t PokerPot::GetTotalBets(int16_t seat) const {
  CheckSeat(seat);
  return Count(pshTotalBetsOrRaises, seat);
}
int16_t PokerPot::GetTotalCalls(int16_t seat) const {
  CheckSeat(seat);
  return Count(pshTotalCalls, seat);
}
int16_t PokerPot::GetTotalChecks(int16_t seat) const {
  CheckSeat(seat);
  return Count(pshTotalChecks, seat);
}

// Meant for the time after NOMOREBETTING. The amount has already been taken out of the pot, so the
// caller has to credit it to GetRefundPlayer.
int32_t PokerPot::GetRefundChips() const {
  POT_CHECK(ActivePlayersLeft() <= 1, "ActivePlayersLeft() <= 1");
  POT_CHECK(TotalPlayersLeft() > 1, "TotalPlayersLeft() > 1");
  return lRefundChips;
}

int16_t PokerPot::GetRefundPlayer() const {
  POT_CHECK(ActivePlayersLeft() <= 1, "ActivePlayersLeft() <= 1");
  POT_CHECK(TotalPlayersLeft() > 1, "TotalPlayersLeft() > 1");
  return shRefundPlayer;
}

// Answers who won after ONEPLAYERLEFT, and returns -1 if every seat has folded.
int16_t PokerPot::GetLastPlayer() const {
  POT_CHECK(TotalPlayersLeft() == 1, "TotalPlayersLeft() == 1");
  POT_CHECK(!bBettingRoundInProgress && !bAnteRoundInProgress, "!bBettingRoundInProgress && !bAnteRoundInProgress");
  for (int16_t i = 0; i < shTotalPlayers; ++i)
    if (!pbFolded[Ix(i)]) return i;
  return -1;
}

// ---------------------------------------------------------------------------
bool PokerPot::StartShowdown() {
  CheckInitialized();
  POT_CHECK(!bAnteRoundInProgress, "!bAnteRoundInProgress");
  POT_CHECK(!bBettingRoundInProgress, "!bBettingRoundInProgress");
  int32_t level = 0;
  for (int16_t i = 0; i < shTotalPlayers; ++i)
    if (!pbFolded[Ix(i)]) level = std::max(level, plChipsInPot[Ix(i)]);
  if (level > 0) {
    bShowdownInProgress = true;
    bHaveShowdownResult = false;
    shFirstShowdownPlayer = -1;
    lCurrentShowdownLevel = level;
    return true;
  }
  // No stakes are left among the seats in the hand, so the pot is closed and needs Init before it
  // is used again.
  bInitialized = bShowdownInProgress = bHaveShowdownResult = false;
  POT_CHECK(lTotalPot == 0, "lTotalPot == 0L");
  return false;
}

int16_t PokerPot::GetShowdownPlayer() {
  POT_CHECK(bShowdownInProgress, "bShowdownInProgress");
  auto inLevel = [&](int16_t i) { return !pbFolded[Ix(i)] && plChipsInPot[Ix(i)] >= lCurrentShowdownLevel; };
  // The first seat is picked once per level, by the latest stamp, and remembered so that repeated
  // calls go round the table from the same place.
  if (shFirstShowdownPlayer < 0) {
    for (int16_t i = 0; i < shTotalPlayers; ++i)
      if (inLevel(i) && (shFirstShowdownPlayer < 0 ||
                         pshLastBetOrRaiseIndex[Ix(i)] > pshLastBetOrRaiseIndex[Ix(shFirstShowdownPlayer)]))
        shFirstShowdownPlayer = i;
    if (shFirstShowdownPlayer < 0) return ENDOFROUND;
  }
  const int16_t first = shFirstShowdownPlayer;
  // Hands shown at a higher level stay shown, so a lower level asks only the seats that join it.
  if (!pbInShowdownYet[Ix(first)]) return first;
  for (int16_t seat = static_cast<int16_t>((first + 1) % shTotalPlayers); seat != first;
       seat = static_cast<int16_t>((seat + 1) % shTotalPlayers))
    if (inLevel(seat) && !pbInShowdownYet[Ix(seat)]) return seat;
  return ENDOFROUND;
}

void PokerPot::SetShowdownHand(int16_t seat, const PokerHandValue& hand) {
  POT_CHECK(bShowdownInProgress, "bShowdownInProgress");
  POT_CHECK(seat >= 0, "shShowdownPlayer >= 0");
  POT_CHECK(seat < shTotalPlayers, "shShowdownPlayer < shTotalPlayers");
  if (!InRange(seat)) return;
  POT_CHECK(!pbFolded[Ix(seat)], "!pbFolded[shShowdownPlayer]");
  POT_CHECK(!pbInShowdownYet[Ix(seat)], "!pbInShowdownYet[shShowdownPlayer]");
  // A seat above this level would have shown already, so a hand shown now must belong to a stake
  // of exactly this height.
  POT_CHECK(plChipsInPot[Ix(seat)] == lCurrentShowdownLevel, "plChipsInPot[shShowdownPlayer] == lCurrentShowdownLevel");
  pbInShowdownYet[Ix(seat)] = true;
  // The hand is kept for both orders; Showdown picks the one it needs. It also competes again at
  // every lower level.
  pphvHigh[Ix(seat)] = hand;
  pphvLow[Ix(seat)] = hand;
}

int32_t PokerPot::TakeShowdownLevel() {
  // Everything above the next level, folded seats' chips too.
  int32_t next = 0;
  // The next level is the highest stake of a seat that has not shown yet. When all have shown it
  // is zero and the whole pot is taken.
  for (int16_t i = 0; i < shTotalPlayers; ++i)
    if (!pbFolded[Ix(i)] && !pbInShowdownYet[Ix(i)]) next = std::max(next, plChipsInPot[Ix(i)]);
  int32_t levelChips = 0;
  for (int16_t i = 0; i < shTotalPlayers; ++i) {
    plShowdownChips[Ix(i)] = 0;
    if (plChipsInPot[Ix(i)] <= next) continue;
    // With stakes of 100, 300 and 300 and a folded 200, the next level is 100, so this level is
    // worth 200 + 200 + 100 = 500 and each of the four stakes drops to 100.
    levelChips += plChipsInPot[Ix(i)] - next;
    plChipsInPot[Ix(i)] = next;
  }
  lTotalPot -= levelChips;
  return levelChips;
}

// Settles one level for the best hand, high or low, and returns the winning seat or TIEDWINNERS.
// Each seat in the level must have shown its hand first.
int16_t PokerPot::Showdown(bool high) {
  POT_CHECK(bShowdownInProgress, "bShowdownInProgress");
  POT_CHECK(GetShowdownPlayer() == ENDOFROUND, "GetShowdownPlayer() == ENDOFROUND");
  pbTieNotificationYet.assign(Ix(shTotalPlayers), true);
  auto contests = [&](int16_t i) {
    return !pbFolded[Ix(i)] && pbInShowdownYet[Ix(i)] && plChipsInPot[Ix(i)] >= lCurrentShowdownLevel;
  };
  const std::vector<PokerHandValue>& hands = high ? pphvHigh : pphvLow;
  int16_t best = -1;
  for (int16_t i = 0; i < shTotalPlayers; ++i) {
    if (!contests(i)) continue;
    if (best < 0 || (high ? hands[Ix(i)] > hands[Ix(best)] : hands[Ix(i)] < hands[Ix(best)])) best = i;
  }
  std::vector<int16_t> winners;
  for (int16_t i = 0; i < shTotalPlayers; ++i)
    if (best >= 0 && contests(i) && hands[Ix(i)] == hands[Ix(best)]) winners.push_back(i);

  // Only after the winners are known: contests compares stakes with the level, and this call
  // lowers them.
  const int32_t levelChips = TakeShowdownLevel();
  bHaveShowdownResult = true;
  if (winners.empty()) return ENDOFROUND;
  if (winners.size() == 1) {
    plShowdownChips[Ix(winners[0])] = levelChips;
    return winners[0];
  }
  const int32_t share = levelChips / static_cast<int32_t>(winners.size());
  int16_t last = winners[0];
  for (int16_t w : winners) {
    plShowdownChips[Ix(w)] = share;
    pbTieNotificationYet[Ix(w)] = false;
    if (pshLastBetOrRaiseIndex[Ix(w)] > pshLastBetOrRaiseIndex[Ix(last)]) last = w;
  }
  // Whole shares leave a remainder, which goes to the tied winner who bet or raised last. 100
  // chips among three gives 33 each, and that seat gets 34.
  plShowdownChips[Ix(last)] += levelChips - share * static_cast<int32_t>(winners.size());
  return TIEDWINNERS;
}

// Read this before the next level is settled, because TakeShowdownLevel sets every seat's winnings
// back to zero.
int32_t PokerPot::GetShowdownChips(int16_t seat) const {
  POT_CHECK(bShowdownInProgress, "bShowdownInProgress");
  CheckSeat(seat);
  POT_CHECK(bHaveShowdownResult, "bHaveShowdownResult");
  if (!InRange(seat)) return 0;
  POT_CHECK(pbInShowdownYet[Ix(seat)], "pbInShowdownYet[shShowdownPlayer]");
  return plShowdownChips[Ix(seat)];
}

// Hands out each tied winner once, in seat order, then -1. After a single winner it returns -1 at
// once.
int16_t PokerPot::GetNextTiedWinner() {
  POT_CHECK(bShowdownInProgress, "bShowdownInProgress");
  POT_CHECK(bHaveShowdownResult, "bHaveShowdownResult");
  for (int16_t i = 0; i < shTotalPlayers; ++i)
    if (!pbTieNotificationYet[Ix(i)]) {
      pbTieNotificationYet[Ix(i)] = true;
      return i;
    }
  return -1;
}
