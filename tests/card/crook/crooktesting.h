// Crook's test table: hooks that record the rewards, sounds, cues and saves,
// and a table set from the card notation.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Card/crook/crookai.h"
#include "Card/crook/crookgame.h"
#include "Card/crook/crookstate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace crooktest {

// Stands in for the game's host: calls that would pay, sound, cue or save are appended or counted
// in order, so a test can compare what happened. Nothing here resets the records, so they build up
// over a table's whole life, even across several calls of Set.
class RecordingHooks : public CrookGameHooks {
 public:
  void GiveReward(int seat, int32_t trigger) override { rewards.emplace_back(seat, trigger); }
  void PlayGameSound(int sound) override { sounds.push_back(sound); }
  void CueNextStep(int ticks) override { cues.push_back(ticks); }
  void SaveUser() override { ++saves; }
  // A win also leaves a 0 in cues, after any cues already recorded.
  void PlayWinAnimation() override {
    ++celebrations;
    CueNextStep(0);
  }
  int GetGameSpeed(int) override { return 12; }
  const char* GetPlayerName(int seat) override { return seat == 0 ? "Ann" : "Bob"; }
  // An id without a format comes back as the caller's own pointer, so tests see the bare id.
  const char* GetString(const char* sid) override {
    const std::string key = sid;
    return key == "SID_CROOK_WINS_FORMAT" ? "%s wins" : key == "SID_CROOK_ROUND_NUMBER_FORMAT" ? "Round %s"
           : key == "SID_CROOK_SCORE_FORMAT"             ? "Score %s"
           : key == "SID_CROOK_TOURNAMENT_PLAQUE_FORMAT" ? "Score %s, took %s"
                                                         : sid;
  }
  std::vector<std::pair<int, int>> rewards;
  std::vector<int> sounds, cues;
  int saves = 0;
  int celebrations = 0;
};

// Members are built in declaration order, and each one takes those above it, so the order must
// stay. The fixed seed makes runs repeatable.
struct Table {
  RecordingHooks hooks;
  Random random{1};
  CrookState state{hooks, random};
  CrookGame game{hooks, state};
  CrookAI ai{state, game};

  Table() { game.SetAI(&ai); }

  // A round in play: the seats' hands (seat 0 a person, the others
  // computers), the table's cards, the seat to play.
  void Set(std::vector<const char*> hands, const char* table, int seat = 0, int variation = CROOK_QUICK_PLAY) {
    // Nothing checks this count: it must not exceed CROOK_NUM_PLAYERS, or the loop filling hands
    // runs past the seats. Two hands give a person, a computer and otherwise empty seats.
    const int players = static_cast<int>(hands.size());
    for (int s = 0; s < CROOK_NUM_PLAYERS; ++s)
      hooks.seatKinds[s] = s == 0 ? CrookHooks::SEAT_HUMAN : s < players ? CrookHooks::SEAT_COMPUTER : CrookHooks::SEAT_EMPTY;
    // Starting from fresh data drops the previous round, so MakeBuild belongs after Set.
    state.live = CrookStateData();
    state.live.numPlayers = players;
    state.live.dealer = 0;
    state.live.currentSeat = seat;
    state.live.roundNumber = 1;
    state.live.turnCount = 1;
    state.live.variation = variation;
    state.live.gameState = CROOK_GS_PICK_A_CARD;
    for (int s = 0; s < players; ++s) cardtest::Fill(state.live.seats[s].hand, CROOK_HAND_SIZE, hands[s]);
    cardtest::Fill(state.live.table, CROOK_DECK_SIZE, table);
    // Sorting may move cards from their written order, so find them through HandIndex.
    state.SortHands();
  }
  // The slot made a build of n cards.
  void MakeBuild(int slot, int cards) { state.live.slotCount[slot] = cards; }
  // Searches the current seat's hand, so the answer depends on whose turn it is.
  int HandIndex(const char* card) const {
    return FindCard(state.live.seats[state.live.currentSeat].hand, CROOK_HAND_SIZE, GetRank(cardtest::Card(card)),
                    GetSuit(cardtest::Card(card)));
  }
  int Slot(const char* card) const {
    return FindCard(state.live.table, CROOK_DECK_SIZE, GetRank(cardtest::Card(card)), GetSuit(cardtest::Card(card)));
  }
  std::vector<int> Selected() const {
    std::vector<int> slots;
    for (int i = 0; i < CROOK_DECK_SIZE; ++i)
      if (state.live.tableSelected[i]) slots.push_back(i);
    return slots;
  }
  // The person's move: the hand card, the table cards, then the button.
  void Pick(const char* card, std::vector<const char*> tableCards) {
    // Table cards are toggled, so naming one twice undoes it. The button is left to the test.
    game.SelectHandCard(HandIndex(card));
    for (const char* c : tableCards) game.ToggleTableCard(Slot(c));
  }
  int Score(int seat) const { return state.live.seats[seat].score; }
};

// Take the mark before the action: with a mark of 120, an assertion logged at 80 is ignored.
inline size_t LogMark() { return host::Headless().DebugText().size(); }
inline bool AssertedSince(size_t mark) { return host::Headless().DebugText().find("Assert:", mark) != std::string::npos; }

}  // namespace crooktest
