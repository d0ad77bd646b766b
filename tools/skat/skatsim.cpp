/*
 * Plays whole games of Skat with no person at the table and checks the rules' results on the way.
 * Step does one thing at a time by the game's stage, either working on the state directly or, in
 * flow mode, letting the game's own DoTurn act and comparing the state before and after. Outside
 * flow mode the choices come from the random generator at skill 0 and from the computer player
 * above it. Faults are counted and do not by themselves end a game. NewGame must run first, since
 * it clears the end mark and the running sums that scoring is checked against.
 */
#include "tools/skat/skatsim.h"

#include <algorithm>

#include "Card/skat/skatgame.h"
#include "host/host.h"
#include "kivlib/platform/recordstream.h"
#include "tools/common/cardcodetext.h"
#include "tools/common/recordhash.h"

namespace {

// A game that has not ended after this many steps is stuck.
constexpr int kMaxSteps = 100000;

// The table is indexed by the contract itself, so its names must keep the order of the SKATCT_
// values. A number out of range gives "?" and does not reach the table.
const char* ContractText(int contract) {
  static const char* const kNames[] = {"none", "Null", "Clubs", "Spades", "Hearts", "Diamonds", "Grand", "Ramsch"};
  return contract >= SKATCT_NONE && contract <= SKATCT_RAMSCH ? kNames[contract] : "?";
}

// Appended: GCC 12 at -O2 takes "literal" + string for an overlapping copy
// (a false -Wrestrict), and a Release build treats warnings as errors.
std::string Signed(int value) { return std::string(value > 0 ? "+" : "").append(std::to_string(value)); }

}  // namespace

// Picks a Ramsch version and table options for a run by number. The two tables are read with the
// same index, so an entry added to one needs its partner in the other. Empty braces keep the
// defaults of SkatTableOptions.
void GetSkatOptionSet(int index, int* ramschVersion, SkatTableOptions* options) {
  static const SkatTableOptions kSets[kSkatOptionSets] = {
      {},
      {},
      {},
      {1, 1, 1, 1, 0, 0},
      {0, 0, 0, 0, 1, 0},
      {1, 0, 1, 0, 1, 0},
  };
  static constexpr int kRamsch[kSkatOptionSets] = {SKATR_NONE,   SKATR_RAMSCH, SKATR_SCHIEBERAMSCH,
                                                   SKATR_RAMSCH, SKATR_NONE,   SKATR_SCHIEBERAMSCH};
  // Wraps any index into the table. In C++ the remainder of a negative number is negative or zero,
  // so with n sets -1 becomes -1 + n, the last set; the outer remainder brings n + 2 back to 2.
  index = ((index % kSkatOptionSets) + kSkatOptionSets) % kSkatOptionSets;
  *ramschVersion = kRamsch[index];
  *options = kSets[index];
}

// Members are built in the order the class declares them, not in the order of this list, so the
// hooks and the generator have to be declared ahead of the state that is handed both.
SkatRandomTable::SkatRandomTable(std::optional<uint32_t> seed) : m_oRandom(seed), m_oState(m_oHooks, m_oRandom) {}

uint64_t SkatRandomTable::StateHash() const { return RecordHash(m_oState.current); }

// --- The game and its steps ---------------------------------------------------

void SkatRandomTable::NewGame() {
  // The settings are written in place before the state or the flow starts its new game, so that
  // game begins under them.
  SkatSettings& s = m_oHooks.GetSettings();
  s.ramschVersion = m_iRamschVersion;
  // Each draw moves the generator on, so adding, dropping or reordering one changes every later
  // deal of the same seed.
  s.skatToLastTrick = static_cast<uint8_t>(m_oRandom.Range(2));
  s.durchmarschAllowed = static_cast<uint8_t>(m_oRandom.Range(2));
  s.finishEarly = m_oRandom.Range(4) != 0;
  s.kontraAllowed = static_cast<uint8_t>(m_oRandom.Range(2));
  s.kontraOnlyOnBid18 = m_oRandom.Range(3) == 0;
  // The draw stands to the left of the ||, so it is made even when m_bAnnounce is set. The other
  // way round it would be skipped then, and the seed's later numbers would shift.
  s.alwaysAnnouncements = m_oRandom.Range(3) == 0 || m_bAnnounce;
  // The options set for the run replace the ones drawn (drawn all the same,
  // so a seed's games go on alike).
  const SkatTableOptions& o = m_oOptions;
  // A negative option means not set and keeps the drawn value; 0 is a real choice and turns the
  // rule off.
  if (o.skatToLastTrick >= 0) s.skatToLastTrick = static_cast<uint8_t>(o.skatToLastTrick);
  if (o.durchmarsch >= 0) s.durchmarschAllowed = static_cast<uint8_t>(o.durchmarsch);
  if (o.finishEarly >= 0) s.finishEarly = static_cast<uint8_t>(o.finishEarly);
  if (o.kontra >= 0) s.kontraAllowed = static_cast<uint8_t>(o.kontra);
  // Nothing is drawn for this one, so a negative option leaves what the settings already hold.
  if (o.schenken >= 0) s.schenkenAllowed = static_cast<uint8_t>(o.schenken);
  s.gameType = o.points > 0 ? SKAT_GAMETYPE_POINTS : SKAT_GAMETYPE_HANDS;
  if (o.points > 0) s.pointsToWin = o.points;
  if (m_bFlow) {
    s.skillLevel = m_iSkill;
    // The hooks are renewed ahead of Init and NewGame, because a reset after them would lose
    // whatever those calls leave there for the first FlowStep.
    m_oGameHooks = TableGameHooks();
    m_oGame.Init();
    m_oGame.NewGame();
    // The computer's count of fall-throughs keeps running, so the hand's share is later found as
    // the difference from this mark.
    m_iFellAtHandStart = m_oAI.FallThroughs();
  } else {
    m_oState.NewGame();
  }
  m_bOver = false;
  m_bHandEnded = false;
  for (int& sum : m_aSums) sum = 0;
  Check();
}

// The cap counts the steps that returned true, so a game that ends by itself never reaches the
// fault.
void SkatRandomTable::PlayGame() {
  NewGame();
  int steps = 0;
  while (Step())
    if (++steps == kMaxSteps) {
      Fault("the game does not end");
      return;
    }
}

// Steps until the hand is done, within a game already begun by NewGame. A new hand number is the
// usual sign; the passed out count catches an all-pass deal even where the number stays the same.
void SkatRandomTable::PlayHand() {
  const int hand = m_oState.GetHandNumber();
  const int passed = m_oTally.passedOut;
  for (int steps = 0; steps < kMaxSteps; ++steps) {
    if (!Step() || m_oState.GetHandNumber() != hand || m_oTally.passedOut != passed) return;
  }
  Fault("the hand does not end");
}

// Returns true while the game goes on. Each stage has one method that does a single action and
// moves the state along, and Check follows it. Once m_bOver is set, further calls do nothing and
// return false.
bool SkatRandomTable::Step() {
  if (m_bOver) return false;
  if (m_bFlow) return FlowStep();
  switch (m_oState.GetGameStage()) {
    case SKAT_GS_DEAL_CARDS: Deal(); break;
    case SKAT_GS_AUCTION_FM:
    case SKAT_GS_AUCTION_MR:
    case SKAT_GS_NO_BIDS_YET: Bid(); break;
    case SKAT_GS_RAMSCH_GRAND_BID: RamschGrandBid(); break;
    case SKAT_GS_EXCHANGE_SKAT: ExchangeSkat(); break;
    case SKAT_GS_CHOOSE_CONTRACT: ChooseContract(); break;
    case SKAT_GS_PLAYING: PlayStep(); break;
    case SKAT_GS_SCORING: ScoreHand(); break;
    case SKAT_GS_GAME_OVER: {
      // The stage stays at game over, and m_bOver is what keeps a further call from counting the
      // game twice.
      m_oState.UpdateGameStatistics();
      ++m_oTally.games;
      if (Out()) {
        *Out() << "Game over after " << m_oState.GetHandNumber() << " hands:";
        for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) *Out() << " " << SkatSeatName(p) << " " << m_oState.GetScore(p);
        const int winner = m_oState.GetGameWinner();
        *Out() << "; " << (winner >= 0 ? SkatSeatName(winner) : "nobody") << " wins\n\n";
      }
      m_bOver = true;
      Check();
      return false;
    }
    default:
      // No person sits here, so nobody is asked to take up the skat.
      Fault("stage " + std::to_string(m_oState.GetGameStage()) + " waits for a person");
      m_bOver = true;
      return false;
  }
  Check();
  return !m_bOver;
}

int SkatRandomTable::RandomLimit() {
  // About a third of the seats will not bid at all; the others go up the
  // ladder to a point that is mostly low, now and then to its top.
  if (m_oRandom.Range(3) == 0) return 0;
  // The inner draw caps the outer one, which makes low counts more frequent: an inner 0 forces 0
  // steps and so the lowest bid, while an inner 10 allows 0 to 10 steps up the ladder.
  int steps = static_cast<int>(m_oRandom.Range(1 + m_oRandom.Range(SKAT_NUM_BIDS - 1)));
  int limit = SKAT_LOWEST_BID;
  while (steps-- > 0) limit = m_oState.GetNextBid(limit);
  return limit;
}

// Deals and opens the auction, in which middlehand speaks first to forehand. The dealt hands are
// recorded before any card can move, as WriteDeal prints them from that record.
void SkatRandomTable::Deal() {
  SkatState& s = m_oState;
  s.DealAll();
  s.RecordDealtHands();
  s.SetGameStage(SKAT_GS_AUCTION_FM);
  const int middlehand = (s.GetForehand() + 1) % SKAT_NUM_PLAYERS;
  s.SetCurrentPlayer(middlehand);
  s.SetSpeaker(middlehand);
  // Taken after the stage, the current player and the speaker are set, so snapshot 0 holds an
  // auction ready to start. CheckSnapshots reads it back at the end of the hand.
  s.SetSnapshot(0, s.current);
  // One limit per seat serves the whole auction. Drawn anew at each turn, it could make a seat
  // refuse less than it had offered before.
  for (int& limit : m_aLimit) limit = RandomLimit();
  if (Out()) {
    *Out() << "Hand " << s.GetHandNumber() << " of game " << s.GetGameCount() << ", " << SkatSeatName(s.GetDealer())
           << " deals\n";
    WriteDeal();
  }
}

// The caller must have tested Out(), as the stream is used here without a check.
void SkatRandomTable::WriteDeal() {
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
    *Out() << "  " << SkatSeatName(p) << ":";
    for (int i = 0; i < SKAT_HAND_SIZE; ++i) *Out() << " " << CardCodeText(m_oState.GetDealtHandCard(p, i));
    *Out() << "\n";
  }
  *Out() << "  skat: " << CardCodeText(m_oState.GetSkat()[0]) << " " << CardCodeText(m_oState.GetSkat()[1]) << "\n";
}

// Only notes the current seat's bid or pass in the state; ProcessBid then works out what follows
// from it. A decision of 0 from the computer means pass.
void SkatRandomTable::Bid() {
  SkatState& s = m_oState;
  const int cur = s.GetCurrentPlayer();
  if (m_iSkill > 0) {
    const int bid = m_oAI.DecideBid(cur, m_aSkill[cur]);
    if (bid != 0 && !IsSkatBidValue(bid)) Fault("a bid off the ladder: " + std::to_string(bid));
    if (bid != 0 && s.GetGameStage() != SKAT_GS_NO_BIDS_YET && bid > m_oAI.GetBidValue())
      Fault("a bid above the bidder's value: " + std::to_string(bid));
    // A seat that has to say a higher bid cannot do so once the highest stands, so it passes
    // whatever was decided. A seat that is answering may still hold that bid.
    if (bid == 0 || (s.IsSayingBids() && s.GetBid() == SKAT_HIGHEST_BID))
      s.SetPassed(true, cur);
    else
      s.SetBid(bid);
    ProcessBid();
    return;
  }
  const int limit = m_aLimit[cur];
  // Both other seats have passed without a bid, so forehand has nobody to outbid and plays at the
  // lowest value if its limit allows it at all.
  if (s.GetGameStage() == SKAT_GS_NO_BIDS_YET) {
    if (limit >= SKAT_LOWEST_BID)
      s.SetBid(SKAT_LOWEST_BID);
    else
      s.SetPassed(true, cur);
  } else if (s.IsSayingBids()) {
    // With a limit of 20 and 18 standing, the next step of 20 is said. If that is held, the next
    // step is 22, which is past the limit, and the seat passes.
    const int next = s.GetNextBid(-1);
    if (s.GetBid() < SKAT_HIGHEST_BID && next <= limit)
      s.SetBid(next);
    else
      s.SetPassed(true, cur);
  } else if (s.GetBid() <= limit) {
    s.SetBid(s.GetBid());  // holds
  } else {
    s.SetPassed(true, cur);
  }
  ProcessBid();
}

// The flow's own steps, without its lines.
void SkatRandomTable::SetDeclarer(int p) { m_oGame.SetDeclarer(p); }

// Carries the auction on from the bid or pass just noted. Seat, stage and kind of bid are read
// first, because the branches below change the stage and the current player.
void SkatRandomTable::ProcessBid() {
  SkatState& s = m_oState;
  s.SetAwaitingFirstBid(false);
  const int cur = s.GetCurrentPlayer();
  const int stage = s.GetGameStage();
  const bool passed = s.HasPassed(cur);
  const bool saying = stage != SKAT_GS_NO_BIDS_YET && s.IsSayingBids();
  const bool answering = stage != SKAT_GS_NO_BIDS_YET && !saying;
  DrainLog();  // the computer's reasons before what it did
  if (Out()) {
    if (passed)
      *Out() << "  " << SkatSeatName(cur) << " passes\n";
    else
      *Out() << "  " << SkatSeatName(cur) << (saying ? " says " : answering ? " holds " : " plays at ") << s.GetBid()
             << "\n";
  }
  if (passed) {
    if (stage == SKAT_GS_AUCTION_FM) {
      if (s.GetBid() == SKAT_HIGHEST_BID && answering) {
        // The highest bid was said and not held. Nobody can go above it, so the seat that said it
        // becomes declarer and the dealer is not asked.
        SetDeclarer(s.GetNextPlayer(cur));
      } else {
        // One of the first two seats is out, and the dealer now bids against the one that is left.
        s.SetGameStage(SKAT_GS_AUCTION_MR);
        s.SetCurrentPlayer(s.GetDealer());
      }
    } else if (stage == SKAT_GS_AUCTION_MR) {
      if (s.GetBid() != 0) {
        // Two seats have passed by now, so the one without a pass is the declarer. Finding none
        // would mean the pass marks and the bid contradict each other.
        int i = 0;
        while (i < SKAT_NUM_PLAYERS && s.HasPassed(i)) ++i;
        if (i == SKAT_NUM_PLAYERS)
          Fault("the auction ended with every seat passed and a bid said");
        else
          SetDeclarer(i);
      } else {
        // Middlehand and the dealer passed with no bid said, so forehand alone is asked whether it
        // plays.
        s.SetGameStage(SKAT_GS_NO_BIDS_YET);
        s.SetCurrentPlayer(s.GetForehand());
      }
    } else if (s.GetRamschVersion() != SKATR_NONE) {
      ++m_oTally.ramsch;
      s.SetContract(SKATCT_RAMSCH);
      s.SetCurrentPlayer(s.GetForehand());
      if (s.GetRamschVersion() == SKATR_RAMSCH) {
        if (Out()) *Out() << "  all pass: Ramsch\n";
        s.SetRamschStage(RAMSCH_GS_PLAYING);
      } else {
        if (Out()) *Out() << "  all pass: Schieberamsch\n";
        // The auction's passes are cleared because RamschGrandBid uses the same marks to tell when
        // it has been round the table. Left set, they would end its round after the first refusal.
        for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) s.SetPassed(false, p);
        s.SetRamschStage(RAMSCH_GS_GRAND_BID);
      }
    } else {
      if (Out()) *Out() << "  all pass: the same dealer deals again\n";
      ++m_oTally.passedOut;
      s.NewHand();
      // A passed out deal may also be the one that ends the game, so the test made after scoring
      // is repeated here.
      if (s.IsGameOver()) s.SetGameStage(SKAT_GS_GAME_OVER);
    }
  } else if (stage == SKAT_GS_NO_BIDS_YET) {
    SetDeclarer(cur);
  } else if (s.GetBid() == SKAT_HIGHEST_BID && answering) {
    // The highest bid has been held, so no further bid is possible and the holder plays at once,
    // even if the dealer has not been heard.
    SetDeclarer(cur);
  } else {
    s.SetCurrentPlayer(s.GetNextPlayer(cur));
  }
}

// Asks one seat per step whether it plays a Grand in place of the Schieberamsch. The first to
// accept becomes declarer; if all three refuse, the passing of the skat begins with forehand.
void SkatRandomTable::RamschGrandBid() {
  SkatState& s = m_oState;
  const int cur = s.GetCurrentPlayer();
  const bool grand = m_iSkill > 0 ? m_oAI.DecideRamschGrandBid(cur, m_aSkill[cur]) : m_oRandom.Range(8) == 0;
  DrainLog();
  if (grand) {
    // Everybody passed in the auction, so no bid stands and the Grand is played at the lowest one.
    s.SetBid(SKAT_LOWEST_BID);
    ++m_oTally.ramschGrand;
    if (Out()) *Out() << "  " << SkatSeatName(cur) << " plays the Ramsch Grand\n";
    s.SetRamschStage(RAMSCH_GS_GRAND_ACCEPTED);
    s.SetContract(SKATCT_GRAND);
    s.SetDeclarer(cur);
    s.SetHandGame(true);
    return;
  }
  s.SetPassed(true, cur);
  if (Out()) *Out() << "  " << SkatSeatName(cur) << " passes the Ramsch Grand\n";
  s.AdvancePlayer();
  // Coming to a seat that has already passed means the round is complete; until then the next step
  // asks the new current player.
  if (!s.HasPassed(s.GetCurrentPlayer())) return;
  s.SetCurrentPlayer(s.GetForehand());
  // Noted before the first seat can take the skat up and lay other cards in it.
  s.SetOriginalSkat(s.GetSkat()[0], s.GetSkat()[1]);
  s.SetRamschStage(RAMSCH_GS_EXCHANGE_SKAT);
}

// Serves both a declarer and, in Schieberamsch, each seat in turn that passes the skat on. The
// flag for passing is read at the top, since FinishSkatPass changes the Ramsch stage it comes
// from.
void SkatRandomTable::ExchangeSkat() {
  SkatState& s = m_oState;
  const int p = s.GetCurrentPlayer();
  const bool passing = s.GetRamschStage() == RAMSCH_GS_EXCHANGE_SKAT;
  const bool hand = m_iSkill > 0 ? m_oAI.DecideHandGame(p, m_aSkill[p]) : m_oRandom.Range(5) == 0;
  s.SetHandGame(hand);
  // Leaving the skat unseen while passing it on is not a hand game, so it is kept out of the
  // tally.
  if (hand && !passing) ++m_oTally.handGames;
  if (!hand) {
    if (passing) {
      // The two cards have to be noted while they still lie in the skat, before this seat picks
      // them up.
      s.SetReceivedSkat(s.GetSkat()[0], s.GetSkat()[1]);
      s.PickUpSkat(p);
    } else {
      s.DeclarerPicksUpSkat();
    }
    LayAway(p, passing);
  }
  DrainLog();
  if (Out())
    *Out() << "  " << SkatSeatName(p) << (hand ? (passing ? " passes the skat on unseen" : " plays hand")
                                              : (passing ? " passes on " : " lays away "))
           << (hand ? "" : CardCodeText(s.GetSkat()[0]) + " " + CardCodeText(s.GetSkat()[1])) << "\n";
  if (passing) {
    s.SetKeptSkat(p, !hand);
    FinishSkatPass();
  } else {
    s.SetGameStage(SKAT_GS_CHOOSE_CONTRACT);
  }
}

// Expects the skat to be in the seat's hand already, so that there are twelve cards to choose
// from. DiscardToSkat returns false for a pair it refuses; when the tries run out the fault is
// noted and the step goes on.
void SkatRandomTable::LayAway(int p, bool passing) {
  SkatState& s = m_oState;
  if (m_iSkill > 0) {
    // The computer's pair, asked again while the rules refuse it.
    for (int tries = 0; tries < 3; ++tries) {
      CardCode first = EMPTY_CARD, second = EMPTY_CARD;
      m_oAI.DecideSkatCards(p, m_aSkill[p], &first, &second);
      if (s.DiscardToSkat(p, first, second)) return;
    }
    Fault(std::string(SkatSeatName(p)) + "'s two cards to lay away were refused");
    return;
  }
  // Two cards of the twelve at random, until the rules take the pair (no
  // jack is passed on in Schieberamsch).
  bool laid = false;
  for (int tries = 0; !laid && tries < 1000; ++tries) {
    // Draws two different slots without a retry: b comes from one slot fewer and is moved up when
    // it is not below a. With a = 4, b = 3 stays 3, b = 4 becomes 5 and b = 10 becomes 11.
    const int a = static_cast<int>(m_oRandom.Range(SKAT_HAND_SLOTS));
    const int b = static_cast<int>(m_oRandom.Range(SKAT_HAND_SLOTS - 1));
    const CardCode first = s.GetHandCard(p, a);
    const CardCode second = s.GetHandCard(p, b < a ? b : b + 1);
    if (!passing || (GetRank(first) != JACK && GetRank(second) != JACK)) laid = s.DiscardToSkat(p, first, second);
  }
  if (!laid) Fault(std::string(SkatSeatName(p)) + " found no two cards to lay away");
}

// Forehand was the first to be asked, so when the turn comes back to it every seat has dealt with
// the skat. Play can then start with forehand as the current player.
void SkatRandomTable::FinishSkatPass() {
  SkatState& s = m_oState;
  s.AdvancePlayer();
  s.SetRamschStage(s.GetCurrentPlayer() == s.GetForehand() ? RAMSCH_GS_PLAYING : RAMSCH_GS_EXCHANGE_SKAT);
}

// Depends on the contract, so it must already be set. Null is announced open one time in three;
// for the others three of the six entries are empty, so half the draws announce nothing.
int SkatRandomTable::RandomAnnouncement() {
  if (m_oState.GetContract() == SKATCT_NULL) return m_oRandom.Range(3) == 0 ? SKATA_NULL_OPEN : SKATA_NONE;
  static constexpr int kBits[] = {SKATA_NONE, SKATA_NONE, SKATA_NONE, SKATA_SCHNEIDER, SKATA_SCHWARZ, SKATA_OPEN};
  return kBits[m_oRandom.Range(6)];
}

void SkatRandomTable::ChooseContract() {
  SkatState& s = m_oState;
  const int p = s.GetCurrentPlayer();
  if (m_iSkill > 0) {
    Declare(p);
  } else {
    // A Ramsch Grand has its contract from RamschGrandBid and keeps it. Otherwise the draw covers
    // Null to Grand with both ends included, hence the + 1, and leaves Ramsch out.
    if (s.GetRamschStage() != RAMSCH_GS_GRAND_ACCEPTED)
      s.SetContract(SKATCT_NULL + static_cast<int>(m_oRandom.Range(SKATCT_GRAND - SKATCT_NULL + 1)));
    if (s.IsHandGame() || SkatSettings::GetAlwaysAnnouncements(s.Hooks()) || s.GetContract() == SKATCT_NULL)
      s.SetAnnouncements(RandomAnnouncement());
  }
  // CanResignNow comes first in both cases, so no number is drawn and the computer is not asked
  // when resigning is not open.
  const bool resign = m_iSkill > 0 ? s.CanResignNow() && m_oAI.DecideResign(p, m_aSkill[p])
                                   : s.CanResignNow() && m_oRandom.Range(3) == 0;
  DrainLog();
  if (resign) {
    s.SetConceder(p);
    s.SetGameStage(SKAT_GS_SCORING);
    // ScoreHand books a result only while this mark is set. A resigned hand skips MakeContract and
    // goes straight to scoring, so it has to be set here.
    m_bHandEnded = true;
    s.ChooseResignContract();
    ++m_oTally.resigned;
    if (Out())
      *Out() << "  " << SkatSeatName(p) << " resigns at " << s.GetBid() << ": " << ContractText(s.GetContract())
             << "\n";
    return;
  }
  WriteDeclaration(p);
  MakeContract();
}

void SkatRandomTable::WriteDeclaration(int p) {
  SkatState& s = m_oState;
  if (!Out()) return;
  *Out() << "  " << SkatSeatName(p) << " declares " << ContractText(s.GetContract())
         << (s.IsHandGame() ? " hand" : "");
  // Only the first that applies is printed, so an open game does not name Schneider or Schwarz as
  // well.
  if (s.current.announcements == SKATA_NULL_OPEN || s.IsAnnounced(SKATA_OPEN))
    *Out() << " open";
  else if (s.IsSchwarzAnnounced())
    *Out() << ", Schwarz announced";
  else if (s.IsSchneiderAnnounced())
    *Out() << ", Schneider announced";
  *Out() << " at " << s.GetBid() << "\n";
}

void SkatRandomTable::Declare(int p) {
  SkatState& s = m_oState;
  if (s.GetRamschStage() != RAMSCH_GS_GRAND_ACCEPTED) {
    const int contract = m_oAI.DecideContract(p, m_aSkill[p]);
    if (contract == SKATCT_NONE || contract == SKATCT_RAMSCH) Fault("no contract declared");
    // An unusable answer has been noted as a fault, and Grand stands in for it so that the hand
    // can still be played to its end.
    s.SetContract(contract == SKATCT_NONE || contract == SKATCT_RAMSCH ? SKATCT_GRAND : contract);
  }
  // Counted after SetContract, as the tally is indexed by the contract the state now holds.
  ++m_oTally.contracts[s.GetContract()];
  if (s.IsHandGame() || SkatSettings::GetAlwaysAnnouncements(s.Hooks()) || s.GetContract() == SKATCT_NULL) {
    const int bits = m_oAI.DecideAnnouncement(p, m_aSkill[p]);
    if (bits != SKATA_NONE) ++m_oTally.announcements;
    s.SetAnnouncements(bits);
  }
}

void SkatRandomTable::MakeContract() {
  m_oGame.MakeContract();
  // The flow's own lines are dropped, because WriteDeclaration has already printed the
  // declaration.
  m_oGameHooks.log.clear();
}

// Does one of three things: takes in a full trick, lets a seat claim the rest, or plays one card,
// possibly with a Kontra or Re just before it. A full trick comes first, because no further card
// can be played until it is cleared.
void SkatRandomTable::PlayStep() {
  SkatState& s = m_oState;
  if (s.IsTrickOver()) {
    // Trick number and leader are kept from before TakeTrick and NextTrick move the state on;
    // WriteTrick needs the old ones.
    const int trick = s.GetTrickNumber();
    const int leader = s.GetLeader(0);
    SkatGame(s).TakeTrick();
    WriteTrick(trick, leader);
    s.NextTrick();
    if (s.IsHandOver()) {
      s.SetGameStage(SKAT_GS_SCORING);
      m_bHandEnded = true;
    }
    return;
  }
  const int p = s.GetCurrentPlayer();
  if (!s.GetRequestedFinishHandEarly() && s.CanFinishHandEarly(p)) {
    // A computer's claim is always taken up: the rest is played out for it,
    // and each card played leaves its hand as the claim is shown.
    s.SetRequestedFinishHandEarly(true);
    const int from = s.GetTrickNumber();
    s.PlayOutRest();
    // The cards played out are now in the played lists and must leave the hands, or CheckCards
    // would find them twice.
    for (SkatPlayerRecord& seat : s.current.players)
      for (CardCode card : seat.played)
        if (card != EMPTY_CARD) RemoveCard(seat.hand, SKAT_HAND_SLOTS, card);
    s.SetGameStage(SKAT_GS_SCORING);
    m_bHandEnded = true;
    ++m_oTally.claims;
    if (Out()) *Out() << "  " << SkatSeatName(p) << " claims tricks " << from << " to 10\n";
    return;
  }
  if (s.CanKontraNow(true) &&
      (m_iSkill > 0 ? (p == s.GetDeclarer() ? m_oAI.DecideRe(p, m_aSkill[p]) : m_oAI.DecideKontra(p, m_aSkill[p]))
                    : m_oRandom.Range(4) == 0)) {
    // Kontra takes the multiplier from 1 to 2 and Re from 2 to 4, which is why the line below
    // reads anything above 2 as Re. The seat still plays its card in this same step.
    s.MultiplyKontra(2);
    s.SetKontraTrick(p, s.GetTrickNumber());
    ++m_oTally.kontras;
    DrainLog();
    if (Out()) *Out() << "  " << SkatSeatName(p) << " says " << (s.GetKontraMultiplier() > 2 ? "Re" : "Kontra") << "\n";
  }
  CardCode legal[SKAT_HAND_SLOTS];
  int count = 0;
  for (int i = 0; i < SKAT_HAND_SIZE; ++i) {
    const CardCode card = s.GetHandCard(p, i);
    if (card != EMPTY_CARD && s.IsLegalPlay(p, card, 0)) legal[count++] = card;
  }
  // Without a legal card every later step would end here again, so the game is stopped as well as
  // the fault noted.
  if (count == 0) {
    Fault(std::string(SkatSeatName(p)) + " has no card to play");
    m_bOver = true;
    return;
  }
  CardCode card = EMPTY_CARD;
  if (m_iSkill > 0) {
    // Comparing the count before and after counts this decision once, however often the computer
    // fell through while making it.
    const int fell = m_oAI.FallThroughs();
    card = m_oAI.DecideCard(p, m_aSkill[p]);
    if (m_oAI.FallThroughs() != fell) ++m_oTally.fallThroughs[s.GetContract()][m_aSkill[p]];
    DrainLog();
    if (Out() && m_bLog) *Out() << "  " << SkatSeatName(p) << " plays " << CardCodeText(card) << "\n";
  } else {
    card = legal[m_oRandom.Range(count)];
  }
  // The computer's card is not looked up in the legal list; PlayCard is the test, and a refusal is
  // noted as a fault.
  if (!s.PlayCard(p, card)) Fault(std::string(SkatSeatName(p)) + "'s " + CardCodeText(card) + " was refused");
  // Comes before AdvancePlayer, while the seat that played is still the current one. After the
  // third card the turn is not advanced, as the next step takes the trick in.
  s.NoteVoid();
  if (!s.IsTrickOver()) s.AdvancePlayer();
}

// Books a hand once, guarded by m_bHandEnded, and then opens the next hand or ends the game.
// Everything that reads the finished hand has to come before NewHand.
void SkatRandomTable::ScoreHand() {
  SkatState& s = m_oState;
  if (m_bHandEnded) {
    m_bHandEnded = false;
    if (m_bChecks) CheckSnapshots();
    int before[SKAT_NUM_PLAYERS];
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) before[p] = s.GetScore(p);
    // The score dialog's lines first, as it shows them before the scoring:
    // the same results as the scoring then applies.
    int shown[SKAT_NUM_PLAYERS], values[SKAT_NUM_PLAYERS];
    std::vector<std::string> lines;
    // This call only works out the result. It must precede the one that applies it, so that both
    // start from the same scores.
    if (m_bChecks) s.ScoreHand(false, shown, &lines, "You");
    s.ScoreHand(true, values);
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
      m_aSums[p] += values[p];
      // Two separate checks: the score moved by exactly this hand's value, and it equals the sum
      // kept here since NewGame. The second also notices a change made between hands.
      if (s.GetScore(p) != before[p] + values[p] || s.GetScore(p) != m_aSums[p])
        Fault(std::string(SkatSeatName(p)) + "'s score is not the sum of the hands' results");
      if (m_bChecks && shown[p] != values[p]) Fault("the score dialog shows another result than the scoring");
    }
    ++m_oTally.hands;
    if (!s.HasDeclarerResigned() && !s.HaveDefendersConceded()) {
      const int contract = s.GetContract();
      // Ramsch has no declarer, so its hands are tallied under the skill of forehand.
      const int seat = contract == SKATCT_RAMSCH ? s.GetForehand() : s.GetDeclarer();
      const int skill = seat >= 0 ? m_aSkill[seat] : 0;
      ++m_oTally.playedHands[contract][skill];
      // The points alone are not enough: a declarer who takes them but falls short of the bid has
      // lost.
      if (contract != SKATCT_RAMSCH && s.IsGameWon(nullptr, nullptr) && s.IsBidMade())
        ++m_oTally.playedWins[contract][skill];
    }
    WriteResult(values);
    s.UpdateHandStatistics();
  }
  if (s.IsGameOver())
    s.SetGameStage(SKAT_GS_GAME_OVER);
  else
    s.NewHand();
}

// --- Through the game flow ------------------------------------------------------

bool SkatRandomTable::FlowStep() {
  // DoTurn does the whole step by itself, so what the output and the tallies need is read
  // beforehand and compared with the state it leaves.
  SkatState& s = m_oState;
  const int stage = s.GetGameStage();
  const bool scoring = stage == SKAT_GS_SCORING && m_oGame.IsHandEnded();
  int shown[SKAT_NUM_PLAYERS] = {}, before[SKAT_NUM_PLAYERS] = {};
  if (scoring) BeforeFlowScoring(shown, before);
  // The pending mark means the flow has asked for another turn. Without it nothing would move the
  // game on, so the run stops here.
  if (!m_oGameHooks.pending) {
    Fault("the game flow waits for a person at stage " + std::to_string(stage));
    m_bOver = true;
    return false;
  }
  // What the step will show: the bidder and the bid's kind, the trick
  // being taken.
  const int cur = s.GetCurrentPlayer();
  const bool auction = stage >= SKAT_GS_AUCTION_FM && stage <= SKAT_GS_NO_BIDS_YET;
  const bool saying = auction && stage != SKAT_GS_NO_BIDS_YET && s.IsSayingBids();
  const bool taking = stage == SKAT_GS_PLAYING && s.IsTrickOver();
  const int trick = s.GetTrickNumber(), leader = taking ? s.GetLeader(0) : 0;
  const int event = s.GetLastEventSituation();
  // Cleared before DoTurn, since the turn itself asks for the next one; clearing it afterwards
  // would wipe out that request.
  m_oGameHooks.pending = false;
  m_oGame.DoTurn();
  FlushFlowLog();
  // The auction's event going from none to some value shows that a bid or pass was made in this
  // turn. The seat is the one read before it, as the turn may have moved on.
  if (Out() && auction && event == SKAT_LE_NONE && s.GetLastEventSituation() != SKAT_LE_NONE) {
    if (s.GetLastEventSituation() == SKAT_LE_PASS)
      *Out() << "  " << SkatSeatName(cur) << " passes\n";
    else
      *Out() << "  " << SkatSeatName(cur)
             << (stage == SKAT_GS_NO_BIDS_YET ? " plays at " : saying ? " says " : " holds ") << s.GetBid() << "\n";
  }
  if (stage == SKAT_GS_CHOOSE_CONTRACT && s.GetGameStage() == SKAT_GS_PLAYING) WriteDeclaration(s.GetDeclarer());
  if (stage == SKAT_GS_CHOOSE_CONTRACT && s.HasDeclarerResigned() && Out())
    *Out() << "  " << SkatSeatName(s.GetDeclarer()) << " resigns at " << s.GetBid() << ": "
           << ContractText(s.GetContract()) << "\n";
  if (taking) WriteTrick(trick, leader);
  if (stage == SKAT_GS_DEAL_CARDS && s.GetGameStage() == SKAT_GS_AUCTION_FM && Out()) {
    *Out() << "Hand " << s.GetHandNumber() << " of game " << s.GetGameCount() << ", " << SkatSeatName(s.GetDealer())
           << " deals\n";
    WriteDeal();
  }
  // Going from the auction straight back to dealing happens only when all have passed.
  if (stage >= SKAT_GS_AUCTION_FM && stage <= SKAT_GS_NO_BIDS_YET && s.GetGameStage() == SKAT_GS_DEAL_CARDS) {
    ++m_oTally.passedOut;
    if (Out()) *Out() << "  all pass: the same dealer deals again\n";
  }
  if (scoring) AfterFlowScoring(shown, before);
  if (m_oGameHooks.newGame) {
    ++m_oTally.games;
    if (Out()) {
      *Out() << "Game over after " << s.GetHandNumber() << " hands:";
      for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) *Out() << " " << SkatSeatName(p) << " " << s.GetScore(p);
      const int winner = s.GetGameWinner();
      *Out() << "; " << (winner >= 0 ? SkatSeatName(winner) : "nobody") << " wins\n\n";
    }
    m_bOver = true;
  }
  Check();
  return !m_bOver;
}

void SkatRandomTable::BeforeFlowScoring(int shown[SKAT_NUM_PLAYERS], int before[SKAT_NUM_PLAYERS]) {
  SkatState& s = m_oState;
  if (m_bChecks) CheckSnapshots();
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) before[p] = s.GetScore(p);
  // Works out the result without applying it, for AfterFlowScoring to compare with the change
  // DoTurn makes to the scores.
  s.ScoreHand(false, shown);
}

// The flow applies the scoring itself, so the hand's values are recovered from the scores: 100
// before and 148 after gives 48. The tallies that the direct steps count as they happen are read
// here from the finished hand.
void SkatRandomTable::AfterFlowScoring(const int shown[SKAT_NUM_PLAYERS], const int before[SKAT_NUM_PLAYERS]) {
  SkatState& s = m_oState;
  int values[SKAT_NUM_PLAYERS];
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
    values[p] = s.GetScore(p) - before[p];
    m_aSums[p] += values[p];
    if (values[p] != shown[p]) Fault("the score dialog shows another result than the scoring");
    if (s.GetScore(p) != m_aSums[p]) Fault(std::string(SkatSeatName(p)) + "'s score is not the sum of the hands' results");
  }
  ++m_oTally.hands;
  const int contract = s.GetContract();
  if (contract == SKATCT_RAMSCH) {
    ++m_oTally.ramsch;
  } else {
    ++m_oTally.contracts[contract];
    if (s.IsHandGame()) ++m_oTally.handGames;
    if (s.current.announcements != SKATA_NONE) ++m_oTally.announcements;
    if (s.GetRamschStage() != RAMSCH_GS_NONE) ++m_oTally.ramschGrand;
  }
  // Counts a hand once even if Re followed, while PlayStep counts Kontra and Re separately.
  if (s.GetKontraMultiplier() > 1) ++m_oTally.kontras;
  if (s.GetRequestedFinishHandEarly()) ++m_oTally.claims;
  const int skill = m_iSkill;
  if (s.HasDeclarerResigned()) {
    ++m_oTally.resigned;
  } else if (!s.HaveDefendersConceded()) {
    ++m_oTally.playedHands[contract][skill];
    if (contract != SKATCT_RAMSCH && s.IsGameWon(nullptr, nullptr) && s.IsBidMade())
      ++m_oTally.playedWins[contract][skill];
  }
  m_oTally.fallThroughs[contract][skill] += m_oAI.FallThroughs() - m_iFellAtHandStart;
  m_iFellAtHandStart = m_oAI.FallThroughs();
  WriteResult(values);
}

void SkatRandomTable::FlushFlowLog() {
  if (m_bLog && Out() && !m_oGameHooks.log.empty()) *Out() << m_oGameHooks.log;
  // Emptied even when nothing is printed, so that old lines neither pile up nor appear under a
  // later turn.
  m_oGameHooks.log.clear();
  DrainLog();
}

void SkatRandomTable::WriteTrick(int trick, int leader) {
  SkatState& s = m_oState;
  if (!Out()) return;
  *Out() << "  trick " << trick << ":";
  for (int i = 0; i < SKAT_NUM_PLAYERS; ++i) {
    // Lists the cards in the order they were played: with seat 2 leading, the seats are 2, 0, 1.
    const int p = (leader + i) % SKAT_NUM_PLAYERS;
    *Out() << " " << SkatSeatName(p) << " " << CardCodeText(s.GetCardPlayed(p, trick));
  }
  *Out() << "; " << SkatSeatName(s.GetTrickWinner(trick)) << " takes " << s.GetTrickPoints(trick) << "\n";
}

// What the hand came to, checked against the rules' own sums: a whole hand's
// 120 card points, a result only for the declarer (in Ramsch only for the
// seats with most points), won or lost as its sign says.
void SkatRandomTable::WriteResult(const int values[SKAT_NUM_PLAYERS]) {
  SkatState& s = m_oState;
  // After ten tricks the trick number stands at 11. A hand that stopped earlier has points still
  // out, so the sum of 120 is not asked of its piles.
  const bool whole = s.GetTrickNumber() == SKAT_HAND_SIZE + 1;
  if (s.GetContract() == SKATCT_RAMSCH) {
    int points[SKAT_NUM_PLAYERS];
    int total = s.GetSkatPoints();
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) total += points[p] = s.GetPlayerPoints(p, false);
    if (total != 120) Fault("a Ramsch hand's card points add up to " + std::to_string(total));
    int list[SKAT_NUM_PLAYERS];
    const int n = s.GetRamschMostPoints(list, nullptr, nullptr);
    const bool durchmarsch = s.IsDurchmarsch();
    if (durchmarsch) ++m_oTally.durchmarsch;
    m_oTally.ramschLosers += n;
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
      const bool most = std::find(list, list + n, p) != list + n;
      // A seat without the most points must get exactly 0. The others must lose, or win if there
      // was a Durchmarsch, so a 0 for them is a fault either way.
      if (!most ? values[p] != 0 : (durchmarsch ? values[p] <= 0 : values[p] >= 0))
        Fault(std::string("Ramsch gives ") + SkatSeatName(p) + " " + std::to_string(values[p]));
    }
    if (Out()) {
      *Out() << "  Ramsch points:";
      for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) *Out() << " " << SkatSeatName(p) << " " << points[p];
      *Out() << ", skat " << s.GetSkatPoints() << (durchmarsch ? "; Durchmarsch" : "") << "; virgins "
             << s.GetNumVirgins() << ", skat passes " << s.GetRamschNumSkatPasses() << "\n";
    }
  } else {
    const int d = s.GetDeclarer();
    const bool resigned = s.HasDeclarerResigned();
    const bool won = !resigned && s.IsGameWon(nullptr, nullptr) && s.IsBidMade();
    if (won) ++m_oTally.declarerWon;
    if (whole && !resigned) {
      // The skat's points are counted with the declarer's pile only; adding them to both would go
      // past 120.
      const int total = s.GetPilePoints(SKAT_DECLARER_PILE, true) + s.GetPilePoints(SKAT_OPPONENT_PILE, false);
      if (total != 120) Fault("the piles' card points add up to " + std::to_string(total));
    }
    // The declarer needs a value above 0 when won and below 0 when lost or resigned, and both
    // opponents need 0.
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
      if (p == d ? (won ? values[p] <= 0 : values[p] >= 0) : values[p] != 0)
        Fault(std::string("the hand gives ") + SkatSeatName(p) + " " + std::to_string(values[p]));
    if (Out() && !resigned)
      *Out() << "  " << SkatSeatName(d) << " takes " << s.GetPilePoints(SKAT_DECLARER_PILE, true)
             << " with the skat, game value " << s.GetGameValue() << " against the bid " << s.GetBid() << ": "
             << (won ? "won" : "lost") << (s.GetKontraMultiplier() > 1 ? " (Kontra)" : "") << "\n";
  }
  if (Out()) {
    *Out() << "  result:";
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
      if (values[p] != 0) *Out() << " " << SkatSeatName(p) << " " << Signed(values[p]);
    *Out() << "; scores:";
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) *Out() << " " << SkatSeatName(p) << " " << s.GetScore(p);
    *Out() << "\n";
  }
}

// --- Checks -------------------------------------------------------------------

std::vector<int> SkatRandomTable::CardsInPlay() const {
  const SkatHandState& r = m_oState.current;
  std::vector<int> cards;
  auto add = [&](const CardCode* from, int count) {
    for (int i = 0; i < count; ++i)
      if (from[i] != EMPTY_CARD) cards.push_back(from[i]);
  };
  // Before the deal the cards are looked for in the deck alone. Later each one should lie in the
  // skat, in a hand or in a played list, where cards of finished tricks stay too.
  if (r.gameStage == SKAT_GS_DEAL_CARDS) {
    add(r.deck, SKAT_NUM_CARDS);
    return cards;
  }
  add(r.skat, SKAT_SKAT_SIZE);
  for (const SkatPlayerRecord& p : r.players) {
    add(p.hand, SKAT_HAND_SLOTS);
    add(p.played, SKAT_HAND_SIZE);
  }
  return cards;
}

void SkatRandomTable::CheckCards() {
  std::vector<int> cards = CardsInPlay();
  std::vector<int> deck(m_oState.current.deck, m_oState.current.deck + SKAT_NUM_CARDS);
  // Sorting both sides makes the comparison one of contents: a missing card, a doubled one or a
  // foreign one all make the lists differ.
  std::sort(cards.begin(), cards.end());
  std::sort(deck.begin(), deck.end());
  if (cards != deck) Fault("the cards in play are not the deck's 32");
  if (!m_oState.current.IsValid()) Fault("the record is not one a saved game accepts");
}

// Each snapshot the hand wrote (the deal's, and one at the start of every
// trick from the second) reloads to the record written: its saved bytes read
// back to the same record, one a saved game accepts, and LoadSnapshot brings
// it back as the hand.
void SkatRandomTable::CheckSnapshots() {
  SkatState& s = m_oState;
  // After a full hand the trick number is 11, but the last trick to have a snapshot is 10. A hand
  // ended in trick 6 is checked up to 6.
  const int last = std::min(s.GetTrickNumber(), SKAT_HAND_SIZE);
  for (int k = 0; k <= last; ++k) {
    if (k == 1) continue;  // the flow's, written when play begins
    SkatHandState written = s.GetSnapshot(k);
    RecordStream out;
    written.Sync(out);
    RecordStream in(out.Bytes());
    SkatHandState back;
    back.Sync(in);
    const std::string at = "snapshot " + std::to_string(k);
    if (in.Failed() || RecordHash(back) != RecordHash(written) || !back.IsValid())
      Fault(at + " does not read back as written");
    if (k >= 2 && written.trickNumber != k) Fault(at + " is not at its trick");
    if (k >= 2) {
      s.LoadSnapshot(k, false);
      const bool same = RecordHash(s.current) == RecordHash(written);
      // LoadSnapshot has replaced the current hand, so it must be put back before the scoring that
      // follows. The comparison is taken first, while the loaded record is still there.
      s.RestoreCurrent();
      if (!same) Fault(at + " does not reload");
    }
  }
}

// The log is drained even with the checks off, so that its text does not grow over a long run.
void SkatRandomTable::Check() {
  if (m_bChecks) CheckCards();
  DrainLog();
}

// Every fault is counted, but only the first ten are kept as text. The tally holds finished games,
// so the one being played is that number plus 1.
void SkatRandomTable::Fault(const std::string& what) {
  if (++m_oTally.faults <= 10)
    m_oTally.firstFaults += "game " + std::to_string(m_oTally.games + 1) + ", hand " +
                            std::to_string(m_oState.GetHandNumber()) + ": " + what + "\n";
}

void SkatRandomTable::DrainLog() {
  if (!m_bDrainLog) return;
  const std::string& text = host::Headless().DebugText();
  if (m_bLog && Out()) {
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      if (end > at) *Out() << "    | " << text.substr(at, end - at) << "\n";
      at = end + 1;
    }
  }
  // Asserts are gathered whether or not the log is printed. If the last line has no line break,
  // find returns npos and substr simply stops at the end of the text.
  for (size_t at = text.find("Assert:"); at != std::string::npos; at = text.find("Assert:", at + 1))
    if (++m_oTally.asserts <= 10) m_oTally.firstAsserts += text.substr(at, text.find('\n', at) - at) + "\n";
  // Cleared only after both loops have read the text; left in place, the same asserts would be
  // counted again by the next call.
  host::Headless().ClearRecords();
}
