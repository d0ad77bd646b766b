/*
 * Drives a game of Hearts one small step at a time: each Step looks at the live record, picks the
 * one thing due next and does it, from the deal through passing, tricks and scoring to the next
 * hand. A step ends by cueing another turn, starting a script or waiting for the person, and the
 * Finish methods write an animation's outcome into the record and keep the game moving. Flags in
 * the record remember which pauses and stages are done, so a restored game can go on from there.
 * Statistics, rewards and the saved form of the game are handled here too.
 */
#include "Card/hearts/room/heartsgame.h"

#include <cstdio>
#include <cstring>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "shell/character.h"

namespace {

// The pause a claim leaves on the table before the hand is scored.
constexpr int CLAIM_PAUSE_TICKS = 300;

}  // namespace

// The collaborators are held by reference and not owned, so they must all outlive the game.
HeartsGame::HeartsGame(HeartsState& state, HeartsAI& ai, HeartsHooks& rules, HeartsGameHooks& hooks, Random& random)
    : m_rState(state), m_rAI(ai), m_rRules(rules), m_rHooks(hooks), m_rRandom(random) {}

// In the lesson only the next state is set and nothing is dealt here; a normal game takes its
// first step at once.
void HeartsGame::NewGame() {
  m_rHooks.SetShowingStandings(false);
  m_rState.NewGame();
  if (m_rRules.IsTutorialActive()) {
    m_rHooks.SetNextStateTurn();
    return;
  }
  Step();
}

// The order of the tests matters. Trick number 0 means the cards are not dealt yet, and a number
// past the last trick means the hand is over. A finished pass is exchanged before anyone may play,
// and a full trick is closed before the next player is looked for.
void HeartsGame::Step() {
  HeartsStateRecord& r = m_rState.m_oRecord;
  m_rHooks.Refresh();
  if (r.trickNumber == 0) {
    m_rHooks.RunDealScript();
  } else if (r.trickNumber > HEARTS_NUM_TRICKS) {
    EndOfHand();
  } else if (m_rState.AllHavePassed() && !r.passStarted) {
    StartExchange();
  } else if (m_rState.IsTrickComplete()) {
    CloseTrick();
  } else if (int p = m_rState.GetNextToPass(); p != -1) {
    PassTurn(p);
  } else if (int q = m_rState.GetNextToPlay(); q != -1) {
    PlayTurn(q);
  } else {
    Assert("false", __FILE__, __LINE__);
  }
}

void HeartsGame::PassTurn(int p) {
  HeartsStateRecord& r = m_rState.m_oRecord;
  // Copied before the leader's own pass is selected, so the copy still has that hand whole. A
  // computer leader comes through twice because of the thinking pause, which does no harm, as its
  // cards are chosen only on the second visit.
  if (p == r.leader) m_rState.TakeHandStartCopy();
  if (m_rRules.IsPlayerHuman(p)) {
    m_rHooks.ShowPassPanel();
    return;
  }
  // A computer seat takes two turns to pass: the first only sets the flag and waits, the second
  // clears it for the next seat and chooses the cards. Without the flag the pause would repeat
  // forever.
  if (!r.passThinkDone) {
    r.passThinkDone = true;
    m_rHooks.CueTurn(m_rHooks.GetGameSpeed(2));
    return;
  }
  r.passThinkDone = false;
  CardCode cards[HEARTS_PASS_SIZE];
  m_rAI.ChoosePass(p, m_rState.GetSkillLevel(), cards);
  for (CardCode card : cards) m_rState.SelectPassCard(p, card);
  r.seats[p].passDone = true;
  m_rHooks.CueTurn(0);
}

void HeartsGame::StartExchange() {
  HeartsStateRecord& r = m_rState.m_oRecord;
  // Set before the script starts, so that a Step during or after the exchange doesn't start it
  // again.
  r.passStarted = true;
  // A hand without passing has nothing to animate: the first leader is found and the hand-start
  // copy taken here, since FinishPass won't run.
  if (r.passDirection == HEARTS_PASS_NONE) {
    r.leader = static_cast<int8_t>(m_rState.GetFirstLeader());
    m_rState.TakeHandStartCopy();
    m_rHooks.CueTurn(0);
    return;
  }
  m_rHooks.RunPassScript();
}

// The first leader is worked out after the exchange because the cards that decide it may have
// changed hands.
void HeartsGame::FinishPass() {
  m_rState.ExchangePassedCards();
  m_rState.m_oRecord.leader = static_cast<int8_t>(m_rState.GetFirstLeader());
  m_rHooks.Refresh();
  m_rHooks.CueTurn(0);
}

void HeartsGame::FinishDeal() {
  HeartsStateRecord& r = m_rState.m_oRecord;
  if (r.firstHandPending) m_rState.ChooseFirstPassDirection();
  LogicalDeck deck;
  deck.Build(DECK_STANDARD);
  deck.Shuffle(true, &m_rRandom);
  // The first card goes to the seat after the dealer, then one card at a time round the table
  // until every hand is full.
  int receiver = HeartsState::NextSeat(r.dealer);
  for (int i = 0; i < HEARTS_NUM_PLAYERS * HEARTS_HAND_SIZE; ++i) {
    AddCard(r.seats[receiver].hand, HEARTS_HAND_SIZE, deck.DealCard());
    receiver = HeartsState::NextSeat(receiver);
  }
  for (HeartsSeat& seat : r.seats) SortCards(seat.hand, HEARTS_HAND_SIZE, 3);
  // Takes the record out of the deal branch of Step, so it is set only once the hands are filled
  // and sorted.
  r.trickNumber = 1;
  m_rHooks.Refresh();
  m_rHooks.CueTurn(0);
}

void HeartsGame::PlayTurn(int p) {
  HeartsStateRecord& r = m_rState.m_oRecord;
  // Only a person is asked and may decline; a computer seat just announces its claim, and claim
  // stays true.
  if (!r.claimChecked && m_rState.CanClaimTricks(p)) {
    // The offer is made once: a declined claim is not asked again this hand.
    r.claimChecked = true;
    bool claim = true;
    if (m_rRules.IsPlayerHuman(p)) {
      claim = m_rHooks.AskYesNo("SID_GENERIC_CLAIMTRICKS", "SID_HEARTS_HEARTS");
    } else {
      char text[256];
      std::snprintf(text, sizeof text, m_rRules.GetString("SID_CARD_AICLAIMTRICKS_FORMAT"), m_rRules.GetPlayerName(p));
      m_rHooks.ShowMessage(text, "SID_HEARTS_HEARTS");
    }
    if (claim) {
      m_rState.ClaimRemainingTricks(p);
      m_rHooks.Refresh();
      m_rHooks.CueTurn(CLAIM_PAUSE_TICKS);
      return;
    }
  }
  // No turn is cued for a person: the game waits until their card is played on the table.
  if (m_rRules.IsPlayerHuman(p)) return;
  if (!r.playThinkDone) {
    r.playThinkDone = true;
    m_rHooks.CueTurn(m_rHooks.GetGameSpeed(2));
    return;
  }
  r.playThinkDone = false;
  // Only the choice is made here. The record changes when FinishPlay is called with the card, so
  // until then the card still counts as in the hand.
  m_rHooks.RunPlayCardScript(p, m_rAI.ChoosePlay(p, m_rState.GetSkillLevel()));
}

void HeartsGame::FinishPlay(int seat, CardCode card) {
  m_rState.PlayCard(seat, card);
  m_rHooks.Refresh();
  if (m_rRules.IsTutorialActive()) {
    m_rHooks.CueTurn(0);
    return;
  }
  SpeakOrCue(HEARTS_CHAT_CARD_PLAYED, 0);
}

// Does one of two things, never both: speaks a remark if the AI picks one, or cues the next turn
// after the given ticks. Callers must not cue a turn themselves as well.
void HeartsGame::SpeakOrCue(int event, int ticks) {
  CardRemark remark;
  if (m_rAI.ChooseChat(event, remark))
    m_rHooks.Speak(remark, m_rHooks.GetGameSpeed(2));
  else
    m_rHooks.CueTurn(ticks);
}

// Closing a trick takes three visits: the first leaves the full trick on view, the second sweeps
// it to the winner, the third records it and moves on. The two flags tell the visits apart and are
// cleared at the end for the next trick.
void HeartsGame::CloseTrick() {
  HeartsStateRecord& r = m_rState.m_oRecord;
  if (!r.trickPaused) {
    r.trickPaused = true;
    SpeakOrCue(HEARTS_CHAT_TRICK_COMPLETE, m_rHooks.GetGameSpeed(2));
    return;
  }
  const int winner = m_rState.GetCurrentTrickWinner();
  if (!r.trickSwept) {
    r.trickSwept = true;
    if (winner < 0) return;
    // Counted on the sweep visit, which trickSwept lets happen once per trick, so a queen isn't
    // counted twice.
    if (m_rState.CurrentTrickGivesQueen(winner)) m_rState.SetQueensTaken(winner, m_rState.GetQueensTaken(winner) + 1);
    m_rHooks.RunSweepScript(winner);
    return;
  }
  // The trick is recorded before the played cards are cleared and the trick number moves on; after
  // that its cards would be gone from the table.
  m_rState.RecordTrick();
  r.leader = static_cast<int8_t>(winner);
  m_rState.ClearPlayedCards();
  ++r.trickNumber;
  r.trickPaused = false;
  r.trickSwept = false;
  m_rHooks.CueTurn(0);
}

// Each visit does one stage: score the hand, handle the end of the game, show the standings, then
// set up the next hand or game. The flags are cleared only in the last stage, so no stage is
// repeated for the same hand.
void HeartsGame::EndOfHand() {
  HeartsStateRecord& r = m_rState.m_oRecord;
  if (!r.handScored) {
    r.handScored = true;
    m_rState.ScoreHand();
    m_rHooks.Refresh();
    SpeakOrCue(HEARTS_CHAT_HAND_OVER, 0);
    AwardRewards(HEARTS_REWARDS_HAND);
    return;
  }
  const bool finished = m_rState.IsGameFinished();
  // A replayed hand never counts as the end of a game. If seat 0 didn't win, the code runs on to
  // the standings in the same visit; after a win they wait for the visit that follows the
  // animation.
  if (finished && !r.gameEndHandled && !m_rRules.IsReplayingHand()) {
    r.gameEndHandled = true;
    UpdateStatistics(HEARTS_STATS_GAME);
    AwardRewards(HEARTS_REWARDS_GAMEOVER);
    if (m_rState.IsGameWinner(0)) {
      m_rHooks.PlayWinAnimation();
      return;
    }
  }
  if (!r.standingsShown) {
    r.standingsShown = true;
    // Every hand counts its moon, the one that ends the game too.
    UpdateStatistics(HEARTS_STATS_HAND);
    m_rHooks.ShowStandings();
    return;
  }
  if (finished) {
    m_rState.NewGame();
    m_rHooks.SetShowingStandings(false);
  } else {
    m_rState.NewHand();
    ++r.handNumber;
    // The dealer moves first, because the leader is the seat after the new dealer, not the old
    // one.
    r.dealer = static_cast<int8_t>(HeartsState::NextSeat(r.dealer));
    r.leader = static_cast<int8_t>(HeartsState::NextSeat(r.dealer));
  }
  r.passStarted = false;
  r.gameEndHandled = false;
  r.handScored = false;
  r.standingsShown = false;
  m_rHooks.CueTurn(0);
}

// --- Statistics ---------------------------------------------------------------

int HeartsGame::GetStatistic(int offset) {
  const uint8_t* block = m_rRules.GetSettingsBlock();
  if (!block) return 0;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(block[offset + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

void HeartsGame::SetStatistic(int offset, int value) {
  uint8_t* block = m_rRules.GetSettingsBlock();
  if (!block) return;
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) block[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Counts for seat 0 only. Replays and lessons leave before anything is changed or saved.
void HeartsGame::UpdateStatistics(int kind) {
  if (m_rRules.IsReplayingHand() || m_rRules.IsTutorialActive()) return;
  if (kind == HEARTS_STATS_GAME) {
    SetStatistic(HEARTS_STAT_GAMES_PLAYED, GetStatistic(HEARTS_STAT_GAMES_PLAYED) + 1);
    if (m_rState.IsGameWinner(0)) {
      SetStatistic(HEARTS_STAT_GAMES_WON, GetStatistic(HEARTS_STAT_GAMES_WON) + 1);
      const int total = m_rState.m_oRecord.seats[0].score;
      // Low scores win in Hearts, so the record falls: with 40 stored, a win on 25 stores 25, and
      // another on 40 changes nothing.
      if (total < GetStatistic(HEARTS_STAT_LOWEST_WIN)) SetStatistic(HEARTS_STAT_LOWEST_WIN, total);
    }
  } else if (m_rState.ShotTheMoon(0)) {
    SetStatistic(HEARTS_STAT_MOONS, GetStatistic(HEARTS_STAT_MOONS) + 1);
  }
  m_rHooks.SaveUser();
}

// --- Rewards ------------------------------------------------------------------

bool HeartsGame::QueenDumped(int seat) {
  bool playedQueen = false;
  // The trick number is that of the trick in progress, so at number 5 tricks 1 to 4 are looked at.
  // The cap keeps the index inside the recorded tricks.
  const int recorded = m_rState.GetTrickNumber() - 1 > HEARTS_NUM_TRICKS ? HEARTS_NUM_TRICKS : m_rState.GetTrickNumber() - 1;
  for (int t = 1; t <= recorded; ++t) {
    const HeartsTrick& trick = m_rState.m_oRecord.tricks[t - 1];
    const CardCode card = trick.cards[seat];
    if (card == HEARTS_QUEEN_OF_SPADES)
      playedQueen = true;
    else if (card != EMPTY_CARD && GetSuit(card) == SPADES)
      return false;
    int points = 0;
    if (m_rState.GetTrickResult(t, nullptr, &points, false) == seat && points >= 13) return false;
  }
  return playedQueen;
}

void HeartsGame::AwardHandRewards(int s) {
  bool otherMoon = false;
  for (int o = 0; o < HEARTS_NUM_PLAYERS; ++o)
    if (o != s && m_rState.ShotTheMoon(o)) otherMoon = true;
  if (m_rState.ShotTheMoon(s)) m_rHooks.GiveReward(s, HEARTS_TRIGGER_MOON);
  // The total must be exactly -10; a seat on -7 gets nothing.
  if (m_rState.GetPointsTaken(s, true) == -10) m_rHooks.GiveReward(s, HEARTS_TRIGGER_JACK_ONLY);
  if (QueenDumped(s)) m_rHooks.GiveReward(s, HEARTS_TRIGGER_QUEEN_DUMPED);
  if (m_rState.StoppedMoonWithOneTrick(s, false)) m_rHooks.GiveReward(s, HEARTS_TRIGGER_STOPPED_MOON);
  if (m_rState.StoppedMoonWithOneTrick(s, true)) m_rHooks.GiveReward(s, HEARTS_TRIGGER_STOPPED_MOON_JACK);
  // Another seat's moon bars only the two rewards below, not those above. The two exclude each
  // other: a clean hand is rewarded only if the four clean tricks weren't.
  if (otherMoon) return;
  if (m_rState.TookFourCleanTricks(s))
    m_rHooks.GiveReward(s, HEARTS_TRIGGER_FOUR_CLEAN_TRICKS);
  else if (m_rState.GetPointsTaken(s, true) == 0)
    m_rHooks.GiveReward(s, HEARTS_TRIGGER_CLEAN_HAND);
}

void HeartsGame::AwardRewards(int stage) {
  if (!m_rHooks.AreRewardsEnabled() || m_rRules.IsTutorialActive() || m_rRules.IsReplayingHand()) return;
  // An unknown stage asserts and is then treated as the end of the game.
  if (stage < HEARTS_REWARDS_LEAD || stage > HEARTS_REWARDS_GAMEOVER) {
    Assert("heartsStage == HEARTS_REWARDS_GAMEOVER", __FILE__, __LINE__);
    stage = HEARTS_REWARDS_GAMEOVER;
  }
  for (int s = 0; s < HEARTS_NUM_PLAYERS; ++s) {
    if (m_rRules.IsPlayerAI(s)) continue;
    if (stage == HEARTS_REWARDS_LEAD) {
      if (s == m_rState.GetLeader()) m_rHooks.GiveReward(s, HEARTS_TRIGGER_HEARTS_LEAD);
    } else if (stage == HEARTS_REWARDS_HAND) {
      AwardHandRewards(s);
    } else if (m_rState.IsGameWinner(s)) {
      m_rHooks.GiveReward(s, HEARTS_TRIGGER_WIN);
      if (m_rState.m_oRecord.seats[s].score <= 0) m_rHooks.GiveReward(s, HEARTS_TRIGGER_ZERO_TOTAL);
      if (m_rState.GetQueensTaken(s) == 0) m_rHooks.GiveReward(s, HEARTS_TRIGGER_NO_QUEEN_GAME);
    }
  }
}

// --- Saved games --------------------------------------------------------------

namespace {

// Reads both records; false for a short, long or damaged blob.
bool ReadSavedState(const uint8_t* buffer, size_t size, HeartsStateRecord& live, HeartsStateRecord& start) {
  if (!buffer || size != HEARTS_SAVED_STATE_SIZE) return false;
  RecordStream stream(buffer, size);
  live.Sync(stream);
  start.Sync(stream);
  // Both records must read without failure and use up the blob exactly.
  return !stream.Failed() && stream.GetRemaining() == 0;
}

}  // namespace

// The buffer must hold HEARTS_SAVED_STATE_SIZE bytes. The live record goes first and the
// hand-start copy second, the order in which ReadSavedState takes them back.
void HeartsGame::SaveState(uint8_t* buffer) {
  RecordStream stream;
  m_rState.m_oRecord.Sync(stream);
  m_rState.m_oHandStart.Sync(stream);
  std::memcpy(buffer, stream.Bytes().data(), HEARTS_SAVED_STATE_SIZE);
}

// Reads into throwaway records, so the running game isn't touched.
bool HeartsGame::IsSavedStateSound(const uint8_t* buffer, size_t size) {
  HeartsStateRecord live, start;
  return ReadSavedState(buffer, size, live, start);
}

bool HeartsGame::RestoreState(const uint8_t* buffer, size_t size) {
  HeartsStateRecord live, start;
  if (!ReadSavedState(buffer, size, live, start)) return false;
  // Assigned only after both records were read whole, so a failed restore leaves the current game
  // as it was.
  m_rState.m_oRecord = live;
  m_rState.m_oHandStart = start;
  // A game saved while the passed cards were on their way still holds them
  // in the passers' selections, the exchange not made: it runs again, or the
  // hand would go on with the cards out of every hand and a stale leader.
  HeartsStateRecord& r = m_rState.m_oRecord;
  if (r.passStarted)
    for (const HeartsSeat& seat : r.seats)
      for (CardCode card : seat.passSelection)
        if (card != EMPTY_CARD) r.passStarted = false;
  m_rHooks.SetShowingStandings(false);
  m_rHooks.CueTurn(0);
  return true;
}
