// Spades' record check of the game table (Card/cardgamelist.h): the bytes as
// a saved game's blob, the live record then the hand as dealt, each read as a
// restore reads it (whole, and passing IsValid). A blob that reads must write
// back to the bytes it reads as, and the rules must work on it without
// reaching outside their arrays: the turn, the legality of every card in the
// hand, the tricks taken, the claim, a replay from each trick and the scoring
// of both sides; and the computer player must bid, rate its suits and choose
// its remarks on it.
#include <cstddef>
#include <cstdint>

#include "Card/spades/spadesai.h"
#include "Card/spades/spadesstate.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordcheck.h"

namespace {

struct SavedSpades {
  SpadesStateData live;
  SpadesStateData handStart;
  void Sync(RecordStream& stream) {
    live.Sync(stream);
    handStart.Sync(stream);
  }
};

bool ReadSaved(const uint8_t* data, size_t size, SavedSpades& saved) {
  return ReadRecordPrefix(data, size, 2 * SpadesStateData::SIZE, saved) && saved.live.IsValid() &&
         saved.handStart.IsValid();
}

class CheckHooks : public SpadesHooks {
 public:
  SpadesSettings& GetSettings() override { return m_oSettings; }
  bool IsTutorialActive() override { return false; }
  bool IsReplayMode() override { return false; }
  void ClearRewardsBlocked() override {}
  bool IsPlayerHuman(int seat) override { return seat == 0; }
  bool IsPlayerAI(int seat) override { return seat > 0 && seat < SPADES_NUM_PLAYERS; }
  const char* GetPlayerName(int) override { return "Player"; }
  const char* GetString(const char*) override { return "%s %s"; }
  bool CanSpeak(int) override { return true; }
  int PickRandomComputerSeat() override { return 1; }

 private:
  SpadesSettings m_oSettings;
};

// Everything the rules answer about a restored game.
void ExerciseRules(SpadesState& state, const SavedSpades& saved) {
  state.live = saved.live;
  state.handStart = saved.handStart;
  const int seat = state.GetCurrentPlayer();
  if (seat >= 0) {
    int reason = 0;
    for (int i = 0; i < SPADES_HAND_SIZE; ++i) {
      const CardCode card = state.GetPlayerCard(seat, i);
      if (card != EMPTY_CARD) state.IsLegalPlay(seat, card, &reason, true);
    }
  }
  for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) {
    state.GetTricksTaken(s);
    state.HasShownOut(s, SPADES);
    state.HoldsAllWinners(s);
  }
  state.GetCurrentTrickWinner();
  for (int t = 1; t <= SPADES_NUM_TRICKS; ++t) {
    state.StartReplay(t, t == 1);
    state.GetCurrentPlayer();
    state.EndReplay();
  }
  SpadesStateData& live = state.live;
  state.ScoreHand(0, 2, live.scoreLines[0], live.scoreValues[0]);
  state.ScoreHand(3, 1, live.scoreLines[1], live.scoreValues[1]);
  state.live = saved.live;
  if (state.GetTrickNumber() >= 1 && state.GetTrickNumber() <= SPADES_NUM_TRICKS)
    state.ClaimRemainingTricks(state.GetLeader());
  state.GetTricksTaken(0);
}

// The computer player on a restored game: the next bid, or the seat to
// play's view of its suits, and the remarks.
void ExerciseComputer(SpadesState& state, SpadesAI& ai, const SavedSpades& saved) {
  state.live = saved.live;
  const int skill = 1 + saved.live.handNumber % 3;
  const int bidder = state.GetNextBidder();
  if (bidder >= 0) {
    ai.GetBid(bidder, skill);
  } else if (const int seat = state.GetNextPlayerInTrick(); seat >= 0) {
    ai.Init(seat, skill);
    for (int suit = CLUBS; suit <= HEARTS; ++suit) {
      ai.RateNilOpeningSuit(suit);
      ai.RateNilDangerSuit(suit);
      ai.RateNilExitSuit(suit);
      ai.RateNilLowSuit(suit);
      ai.GetNilExitCard(suit);
    }
    ai.GetMyExpectedTricks();
    ai.IsBehindBy(0);
  }
  SpadesChat chat;
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat) ai.ChooseComment(SPADES_EVENT_BID, chat, seat, false, false);
  ai.ChooseComment(SPADES_EVENT_HAND_SCORED, chat, -1, true, true);
}

}  // namespace

bool spadesRecordCheck(const uint8_t* data, size_t size) {
  static CheckHooks hooks;
  static Random random(1);
  static SpadesState* state = new SpadesState(hooks, random);
  static SpadesAI* ai = new SpadesAI(*state, hooks, random);
  SavedSpades saved, again;
  if (!ReadSaved(data, size, saved)) return true;
  if (!WritesBackAsRead(saved, again, ReadSaved)) return false;
  ExerciseRules(*state, saved);
  ExerciseComputer(*state, *ai, saved);
  return true;
}
