/*
 * Drives a game of Pitch as a chain of cued steps. DoTurn picks the step from the record in
 * PitchState::live, where flags tell how far a pause, a sweep or the end of a hand has come, so
 * one stage can span several steps. A step goes on to the next through CueTurn or a hook that
 * leads to it, or stops until a person's bid or card arrives through PlaceBid or PlayCard. Deals
 * and plays come in two halves: a Run hook shows the move, then the matching Finish method does
 * its work and cues. Statistics and rewards are taken along the way, for seat 0 only.
 */
#include "Card/pitch/pitchgame.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "Card/pitch/pitchstate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

namespace {

// Indexed by seat, and used both to read the settings and to label the SUMMARY lines.
const char* const kHandKeys[PITCH_NUM_PLAYERS] = {"PitchSouthHand", "PitchWestHand", "PitchNorthHand",
                                                  "PitchEastHand"};
const char* const kSeatNames[PITCH_NUM_PLAYERS] = {"SOUTH", "WEST", "NORTH", "EAST"};
// The development hands are read up to this many characters.
constexpr size_t DEBUG_HAND_LENGTH = 255;
// Two rounds of three give each seat six cards.
constexpr int PACKET = 3;

// The card goes to the seat's slot; when another slot of the hands holds it,
// the card it displaces goes there, so the deal keeps every card once.
void PlaceDebugCard(PitchState& state, int seat, int slot, CardCode card) {
  CardCode* hand = state.GetHandSlots(seat);
  // A card found in no hand matches nothing here, and the one it replaces simply leaves the hands.
  for (int other = 0; other < PITCH_NUM_PLAYERS; ++other) {
    CardCode* slots = state.GetHandSlots(other);
    for (int i = 0; i < PITCH_HAND_SIZE; ++i)
      if (slots[i] == card) slots[i] = hand[slot];
  }
  // Written last, because the loop still needs the displaced card from this slot.
  hand[slot] = card;
}

}  // namespace

// --- The moves at once ----------------------------------------------------------------

void PitchGameHooks::RunDeal(PitchGame& game) {
  game.DealHands();
  game.FinishDeal();
}

void PitchGameHooks::RunPlayCard(PitchGame& game, int seat, CardCode card) { game.FinishPlay(seat, card); }

void PitchGameHooks::RunSweep(PitchGame& game, int) { game.FinishSweep(); }

// --- The flow -----------------------------------------------------------------------------

PitchGame::PitchGame(PitchState& state, PitchAI& ai, PitchGameHooks& hooks, Random& random)
    : m_rState(state), m_rAI(ai), m_rHooks(hooks), m_rRandom(random) {}

int PitchGame::EndTrick(PitchState& state) {
  const int winner = state.GetTrickWinner();
  if (winner == -1) {
    Assert("winner != -1", __FILE__, __LINE__);
    return -1;
  }
  state.live.m_cLeader = static_cast<int8_t>(winner);
  return winner;
}

const char* PitchGame::GetHandKey(int seat) { return PitchState::IsSeat(seat) ? kHandKeys[seat] : ""; }

void PitchGame::Log(const char* format, ...) {
  // Tested first, so nothing is formatted when no log is wanted. Longer lines are cut to 511
  // characters.
  if (!m_rHooks.WantsDebugLog()) return;
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // The finished line goes through %s so that a percent sign in it is not taken as a format.
  DebugPrintf("%s", line);
}

void PitchGame::ReadOptions() {
  m_bShortGame = m_rHooks.IsSpecialDebugActive() && m_rHooks.GetIniInt("ShortPitchGame", 0) != 0;
  m_rHooks.LoadTutorialTopics();
}

void PitchGame::StartGame() {
  m_rHooks.SetReplaying(false);
  m_rState.NewGame();
  m_rHooks.CloseBidDialog();
  DoTurn();
}

void PitchGame::DoTurn() {
  PitchRecord& r = m_rState.live;
  // Cleared on every step and set again only where a person is to play, so a card is refused
  // during all other steps.
  m_nAwaitedSeat = -1;
  m_rHooks.Refresh();
  if (r.m_nEventKind != PITCH_EVENT_NONE && VoiceRemark()) return;
  r.m_nTurnSeat = -1;
  if (r.m_cTrickNumber == 0) {
    // Set before the deal starts, since the step cued at its end would otherwise find 0 and deal
    // again.
    r.m_cTrickNumber = 1;
    m_rHooks.RunDeal(*this);
    return;
  }
  if (m_rState.IsHandOver()) {
    EndOfHand();
    return;
  }
  if (m_rState.IsTrickComplete()) {
    // A completed trick takes two steps: the first credits the winner and starts the sweep, the
    // second, cued when the sweep ends, clears the trick and counts on.
    if (!r.m_bSweepStarted) {
      r.m_bSweepStarted = 1;
      const int winner = EndTrick();
      if (winner == -1) return;
      m_rState.TakeTrick(winner);
      m_rHooks.RunSweep(*this, winner);
      return;
    }
    m_rState.ClearTrick();
    r.m_cTrickNumber += 1;
    m_rHooks.Refresh();
    m_rHooks.CueTurn(0);
    return;
  }
  const int bidder = m_rState.GetNextBidder();
  if (bidder != -1) {
    r.m_nTurnSeat = bidder;
    if (m_rHooks.IsPlayerHuman(bidder)) {
      // Nothing is cued here; the person's bid arrives through PlaceBid, which cues the next step.
      m_rHooks.AskBid();
      return;
    }
    // The first visit only sets the flag and cues after the thinking pause; the second clears it
    // and bids. At speed 0 there are still two steps.
    if (!r.m_bBidDelay) {
      r.m_bBidDelay = 1;
      m_rHooks.CueTurn(m_rHooks.GetGameSpeed(2));
      return;
    }
    r.m_bBidDelay = 0;
    PlaceBid(bidder, m_rAI.ChooseBid(bidder, Skill()));
    return;
  }
  const int seat = m_rState.GetNextPlayer();
  if (seat == -1) {
    Assert("seat != -1", __FILE__, __LINE__);
    return;
  }
  r.m_nTurnSeat = seat;
  if (m_rHooks.IsPlayerHuman(seat)) {
    m_nAwaitedSeat = seat;  // the person's card moves the game on
    return;
  }
  // The same two visits as for a bid, with a flag of its own.
  if (!r.m_bPlayDelay) {
    r.m_bPlayDelay = 1;
    m_rHooks.CueTurn(m_rHooks.GetGameSpeed(2));
    return;
  }
  r.m_bPlayDelay = 0;
  PlayCard(seat, m_rAI.ChooseCard(seat, Skill()));
}

// A pending remark: said, or passed over. True when the step ends here.
bool PitchGame::VoiceRemark() {
  PitchRecord& r = m_rState.live;
  // After the fourth pass the all-passed remark follows the last bid's.
  const bool allPassedNext = m_rState.AllPassed() && r.m_nEventKind != PITCH_EVENT_ALL_PASSED;
  PitchChat chat;
  const bool said = m_rAI.GetChat(r.m_nEventKind, chat);
  // The next kind is stored before anything is cued, so the next step sees it. After the fourth
  // pass it becomes the all-passed event; once that one is handled it becomes none, which keeps
  // the remark from repeating.
  r.m_nEventKind = allPassedNext ? PITCH_EVENT_ALL_PASSED : PITCH_EVENT_NONE;
  r.m_nEventSeat = -1;
  if (said) {
    m_rHooks.SpeakAndCue(chat);
    return true;
  }
  // With nothing said and nothing to follow, DoTurn goes on with its normal work in the same step.
  if (!allPassedNext) return false;
  // Nothing else would wake the room script for the all-passed remark.
  m_rHooks.CueTurn(0);
  return true;
}

// Entered again on each cue until the hand is closed: first the score, then a win animation if one
// is due, then the standings, and last the new hand or game. Each flag keeps its stage from
// running twice. A hand that everybody passed is neither scored nor counted in the hand
// statistics.
void PitchGame::EndOfHand() {
  PitchRecord& r = m_rState.live;
  const bool allPassed = m_rState.AllPassed();
  if (!r.m_bHandScored) {
    if (!allPassed) {
      m_rState.ScoreHand();
      AwardRewards(PITCH_AWARD_HAND);
    }
    r.m_bHandScored = 1;
    m_rHooks.Refresh();
    m_rHooks.CueTurn(0);
    return;
  }
  const bool gameOver = m_rState.IsGameOver() || m_bShortGame;
  // When seat 0 has not won, the game is counted and the same step falls through to the standings.
  if (gameOver && !r.m_bGameOverShown && !m_rHooks.IsShowingStandings()) {
    r.m_bGameOverShown = 1;
    UpdateStatistics(PITCH_STATS_GAME);
    if (m_rState.GetWinner() == 0 || m_bShortGame) {
      m_rHooks.PlayWinAnimation();
      AwardRewards(PITCH_AWARD_GAME);
      return;
    }
  }
  if (!r.m_bStandingsShown) {
    // Must come before ShowStandings, because UpdateStatistics does nothing while the standings
    // are up.
    if (!allPassed) UpdateStatistics(PITCH_STATS_HAND);
    r.m_bStandingsShown = 1;
    m_rHooks.ShowStandings();
    return;
  }
  // Reached on the cue after the standings. The flags go back to 0 so that the next hand passes
  // through the same stages.
  r.m_bStandingsShown = r.m_bGameOverShown = r.m_bHandScored = 0;
  if (gameOver) m_rState.NewGame();
  else m_rState.NewHand();
  m_rHooks.CueTurn(0);
}

void PitchGame::PlaceBid(int seat, int bid) {
  m_rState.PlaceBid(seat, bid, true);
  m_rHooks.CueTurn(0);
  if (m_rHooks.IsSpecialDebugActive() && PitchState::IsSeat(seat)) Log("BID: %s: %d\n", kSeatNames[seat], bid);
}

void PitchGame::PlayCard(int seat, CardCode card) {
  // Stops the table from taking a second card while this one is still moving; the card enters the
  // record only in FinishPlay.
  m_nAwaitedSeat = -1;
  if (m_rHooks.IsSpecialDebugActive() && PitchState::IsSeat(seat)) {
    char text[8];
    FormatCardCode(text, GetRank(card), GetSuit(card), false);
    Log("PLAY: %s: %s\n", kSeatNames[seat], text);
  }
  m_rHooks.RunPlayCard(*this, seat, card);
}

// --- What the moves do ------------------------------------------------------------------

void PitchGame::DealHands() {
  LogicalDeck deck;
  deck.Build(DECK_STANDARD);
  deck.Shuffle(true, &m_rRandom);
  // With dealer 2 the packets go to seats 3, 0, 1 and 2, in both rounds.
  const int dealer = m_rState.GetDealer();
  for (int round = 0; round < 2; ++round)
    for (int i = 1; i <= PITCH_NUM_PLAYERS; ++i)
      for (int card = 0; card < PACKET; ++card)
        AddCard(m_rState.GetHandSlots((dealer + i) % PITCH_NUM_PLAYERS), PITCH_HAND_SIZE, deck.DealCard());
}

void PitchGame::FinishDeal() {
  // Comes before the rewards, so that a long suit is judged on the final hands, and before
  // sorting, because the development text names cards by slot.
  ApplyDebugDeal();
  AwardRewards(PITCH_AWARD_DEALT);
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat)
    m_rState.SortHand(m_rState.GetHandSlots(seat), PITCH_HAND_SIZE, seat);
  m_rHooks.Refresh();
  m_rHooks.CueTurn(0);
}

void PitchGame::FinishPlay(int seat, CardCode card) {
  m_rState.PlayCard(seat, card, true);
  m_rHooks.Refresh();
  m_rHooks.CueTurn(0);
}

// --- Statistics and rewards -------------------------------------------------------------

void PitchGame::UpdateStatistics(int kind) {
  if (m_rHooks.IsShowingStandings()) return;
  // Everything is asked first: the settings the hooks give may be read
  // afresh from the profile by any question that reads an option.
  const bool smudge = m_rState.GetBid(0) == PITCH_SMUDGE;
  // A made smudge needs the bid, every trick and the full points together.
  const bool made = smudge && m_rState.GetTricksTaken(0) == PITCH_NUM_TRICKS &&
                    m_rState.GetHandPoints(0) == PITCH_SMUDGE;
  const bool won = m_rState.GetWinner() == 0;
  PitchSettings& settings = m_rHooks.GetSettings();
  if (kind == PITCH_STATS_HAND) {
    settings.smudgesBid += smudge ? 1 : 0;
    settings.smudgesMade += made ? 1 : 0;
  } else {
    settings.gamesPlayed += 1;
    settings.gamesWon += won ? 1 : 0;
  }
  m_rHooks.SaveUser();
}

void PitchGame::AwardRewards(int kind) {
  // Seat 0 must be a person, and a hand that everybody passed earns nothing.
  if (!m_rHooks.AreRewardsEnabled() || m_rHooks.IsTutorialActive() || m_rHooks.IsShowingStandings() ||
      m_rState.AllPassed() || !m_rHooks.IsPlayerHuman(0))
    return;
  switch (kind) {
    case PITCH_AWARD_DEALT:
      // Five or more cards of one suit are needed, so a six-card hand can earn this only once.
      for (int suit = CLUBS; suit <= SPADES; ++suit)
        if (CountCardsOfSuit(m_rState.GetHand(0), PITCH_HAND_SIZE, suit) > 4)
          m_rHooks.GiveReward(0, PITCH_REWARD_LONG_SUIT);
      return;
    case PITCH_AWARD_HAND: {
      const int bidder = m_rState.FindBidWinner();
      const int high = m_rState.GetHighBid();
      // Keeps the sums below within their runs of triggers: a made bid of 3 gives 146 + 3 - 2 =
      // 147, and an opponent set at 3 gives 152.
      if (high < 2 || high > PITCH_SMUDGE) return;
      const bool set = m_rState.IsBidderSet();
      if (bidder == 0 && !set) {
        m_rHooks.GiveReward(0, PITCH_REWARD_MADE_TWO + high - 2);
        if (m_rState.live.m_bSouthOverbid) m_rHooks.GiveReward(0, PITCH_REWARD_OVERBID);
      } else if (bidder != 0 && set) {
        m_rHooks.GiveReward(0, PITCH_REWARD_SET_TWO + high - 2);
      }
      return;
    }
    case PITCH_AWARD_GAME: {
      if (m_rState.GetWinner() != 0) return;
      // Counts the opponents at zero or below. Two of them give 141 + 2 = 143.
      int out = 0;
      for (int seat = 1; seat < PITCH_NUM_PLAYERS; ++seat)
        if (m_rState.GetScore(seat) <= 0) ++out;
      if (out > 0) m_rHooks.GiveReward(0, PITCH_REWARD_WON_NOBODY_OUT + out);
      // The reward for winning without a bid can join one for opponents out, but it replaces the
      // one for nobody out.
      if (!m_rState.live.m_bSouthBid) m_rHooks.GiveReward(0, PITCH_REWARD_WON_WITHOUT_BID);
      else if (out == 0) m_rHooks.GiveReward(0, PITCH_REWARD_WON_NOBODY_OUT);
      return;
    }
    default: return;
  }
}

// --- The development deal -----------------------------------------------------------------

void PitchGame::ApplyDebugDeal() {
  PitchRecord& r = m_rState.live;
  // Seats are filled in order, so when two texts name the same card the later seat gets it and the
  // earlier one receives the card displaced. Cards placed before an unreadable one stay placed.
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    const std::string text = m_rHooks.GetIniString(kHandKeys[seat], DEBUG_HAND_LENGTH);
    if (text.empty()) continue;
    const int size = m_rState.GetHandSize(seat);
    for (int i = 0; i < size; ++i) {
      int rank = 0, suit = 0;
      ParseCardCode(text.c_str(), i, rank, suit);
      // The text ends, or names no card of the deck: the dealt cards stay.
      if (rank < TWO || rank > ACEHIGH || suit < CLUBS || suit > SPADES) break;
      PlaceDebugCard(m_rState, seat, i, MakeCard(rank, suit));
    }
  }
  // A dealer the table does not have keeps the one there is.
  const int dealer = m_rHooks.GetIniInt("PitchDealer", r.m_cDealer);
  if (PitchState::IsSeat(dealer)) r.m_cDealer = static_cast<int8_t>(dealer);
  // Worked out again even when the dealer stays, so the leader is always the seat after the final
  // dealer. Changing the dealer here moves no cards.
  r.m_cLeader = static_cast<int8_t>(PitchState::NextSeat(r.m_cDealer));
  Log("SUMMARY: PLAYER SCORES:\n");
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) Log("%s score = %d\n", kHandKeys[seat], m_rState.GetScore(seat));
  Log("SUMMARY: HANDS:\n");
  for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
    std::string line = std::string(kHandKeys[seat]) + "=";
    for (int i = 0; i < PITCH_HAND_SIZE; ++i) {
      const CardCode card = m_rState.GetHand(seat)[i];
      // Empty slots are skipped, so a short hand gives a shorter line.
      if (card == EMPTY_CARD) continue;
      char text[8];
      FormatCardCode(text, GetRank(card), GetSuit(card), false);
      line += text;
      line += ' ';
    }
    Log("%s\n", line.c_str());
  }
  Log("PitchDealer=%d\n", int(r.m_cDealer));
}
