// How much better the computer plays than chance: seeded games to 500 on the
// headless table, the computer at North against a South that draws from the
// stock and then, step by step, picks alike among every lay-off, every new
// meld of three and every discard its hand allows (through the person's own
// drops on the table), and against a second computer player choosing South's
// moves, for the measure beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "Card/rummy/room/rummyscripts.h"
#include "Card/rummy/rummyai.h"
#include "Card/rummy/rummygame.h"
#include "Card/rummy/rummystate.h"
#include "kivlib/platform/random.h"

namespace {

class StrengthHooks : public RummyGameHooks {
 public:
  RummySettings& GetSettings() override { return settings; }
  bool IsPlayerHuman(int seat) override { return seat == 0; }
  void CueNextStep(int) override { cued = true; }
  RummySettings settings;
  bool cued = false;
};

// South's cards to lay out or throw away: a lay-off or a discard of one
// card, or a new meld of three.
struct Choice {
  CardCode cards[3] = {EMPTY_CARD, EMPTY_CARD, EMPTY_CARD};
  int meld = -1;  // a lay-off's meld
  bool discard = false;
};

class StrengthTable {
 public:
  StrengthTable(Random& random, bool randomSouth) : m_rRandom(random), m_bRandom(randomSouth) {
    game = std::make_unique<RummyGame>(hooks, random);
    state = std::make_unique<RummyState>(*game, random);
    north = std::make_unique<RummyAI>(*state, random, 1);
    south = std::make_unique<RummyAI>(*state, random, 0);
    table = std::make_unique<RummyHeadlessTable>(*game);
    game->Attach(state.get(), north.get(), table.get());
    state->Init();
    game->StartGame();
  }

  // The game's winner; -1 when it did not end.
  int Play() {
    const int number = state->block.gameNumber;
    for (int step = 0; step < 200000; ++step) {
      if (hooks.cued) {
        hooks.cued = false;
        game->Continue();
      } else if (!table->IsPersonsTurn() || !SouthStep()) {
        return -1;
      }
      const RummyBlock& b = state->block;
      if (state->IsHandOver() && b.scores.bComputedScores && b.scores.gameOver) return b.scores.gameWinner;
      if (b.gameNumber != number) return -1;
    }
    return -1;
  }

 private:
  bool SouthStep() {
    const RummyBlock& b = state->block;
    const RummySeatState& me = b.seat[0];
    if (!me.hasDrawn) {
      if (b.stock[0] == EMPTY_CARD) return table->PressButton(RUMMY_BUTTON_PASS);
      if (!m_bRandom) {
        south->Prepare();
        const int index = south->ChooseDiscardToTake();
        if (index >= 0 && south->GetTakeRating() > 0 && table->PressDiscard(index)) return true;
      }
      return table->ClickStock();
    }
    return m_bRandom ? RandomPlay() : ComputerPlay();
  }

  // The second computer's melds and discard, as the simulator plays South.
  bool ComputerPlay() {
    const RummySeatState& me = state->block.seat[0];
    south->Prepare();
    south->ResetSearch();
    south->SearchMelds(me.hand, CountRummyCards(me.hand, RUMMY_FULL_HAND_SIZE), me.mustMeldCard);
    const std::vector<RummyMove> plan = south->GetBestPlan();
    for (const RummyMove& move : plan) {
      RummyDropPlace place;
      if (state->GetMeldSize(move.meld) == 0)
        place.onNewMeldMarker = true;
      else
        place.meld = move.meld;
      const RummyDropResult result = table->DropCard(move.card, place);
      if (result == RummyDropResult::WentOut) return true;
      if (result != RummyDropResult::NewMeld && result != RummyDropResult::Melded) return false;
    }
    south->Prepare();
    return Discard(south->ChooseDiscard());
  }

  bool Discard(CardCode card) {
    RummyDropPlace pile;
    pile.inDiscardArea = true;
    return table->DropCard(card, pile) == RummyDropResult::Discarded;
  }

  // One random choice of the many South's hand allows now.
  bool RandomPlay() {
    const RummySeatState& me = state->block.seat[0];
    const int count = CountRummyCards(me.hand, RUMMY_FULL_HAND_SIZE);
    std::vector<Choice> choices;
    for (int i = 0; i < count; ++i) {
      Choice discard;
      discard.cards[0] = me.hand[i];
      discard.discard = true;
      choices.push_back(discard);
      for (int meld = 0; meld < RUMMY_MAX_MELDS; ++meld)
        if (state->GetMeldSize(meld) > 0 && RummyState::CanLayOffOn(state->block.melds[meld], me.hand[i])) {
          Choice layOff;
          layOff.cards[0] = me.hand[i];
          layOff.meld = meld;
          choices.push_back(layOff);
        }
      for (int j = i + 1; j < count; ++j)
        for (int k = j + 1; k < count; ++k) {
          CardCode three[RUMMY_MELD_SIZE] = {};
          three[0] = me.hand[i];
          three[1] = me.hand[j];
          three[2] = me.hand[k];
          SortThree(three);
          if (!RummyState::IsValidSet(three) && !RummyState::IsValidRun(three)) continue;
          Choice meld;
          for (int c = 0; c < 3; ++c) meld.cards[c] = three[c];
          choices.push_back(meld);
        }
    }
    if (choices.empty()) return false;
    const Choice& choice = choices[m_rRandom.Range(static_cast<uint32_t>(choices.size()))];
    if (choice.discard) return Discard(choice.cards[0]);
    ++laid;
    RummyDropPlace place;
    if (choice.meld >= 0) {
      place.meld = choice.meld;
      const RummyDropResult result = table->DropCard(choice.cards[0], place);
      return result == RummyDropResult::Melded || result == RummyDropResult::WentOut;
    }
    const int meld = state->FindFreeMeld();
    place.onNewMeldMarker = true;
    if (table->DropCard(choice.cards[0], place) != RummyDropResult::NewMeld) return false;
    place = RummyDropPlace();
    place.meld = meld;
    for (int c = 1; c < 3; ++c) {
      const RummyDropResult result = table->DropCard(choice.cards[c], place);
      if (result == RummyDropResult::WentOut) return true;
      if (result != RummyDropResult::Melded) return false;
    }
    return true;
  }

  // A meld's cards in rank order, as the table lays a run.
  static void SortThree(CardCode (&three)[RUMMY_MELD_SIZE]) {
    for (int a = 0; a < 2; ++a)
      for (int b = 0; b < 2 - a; ++b)
        if (GetRank(three[b]) > GetRank(three[b + 1])) std::swap(three[b], three[b + 1]);
  }

  Random& m_rRandom;
  bool m_bRandom;

 public:
  StrengthHooks hooks;
  std::unique_ptr<RummyGame> game;
  std::unique_ptr<RummyState> state;
  std::unique_ptr<RummyAI> north, south;
  std::unique_ptr<RummyHeadlessTable> table;
  // South's random lay-offs and new melds.
  int laid = 0;
};

struct Tally {
  int games = 0, northWins = 0, southWins = 0, unfinished = 0, laid = 0;
};

Tally PlayGames(int games, bool randomSouth) {
  Random random(2026);
  Tally tally;
  for (int g = 0; g < games; ++g) {
    StrengthTable table(random, randomSouth);
    const int winner = table.Play();
    ++tally.games;
    tally.laid += table.laid;
    tally.unfinished += winner < 0;
    tally.northWins += winner == 1;
    tally.southWins += winner == 0;
  }
  std::printf("%s South: North won %d, South %d of %d games (%d unfinished, %d random melds and lay-offs)\n",
              randomSouth ? "random" : "computer", tally.northWins, tally.southWins, tally.games, tally.unfinished,
              tally.laid);
  return tally;
}

}  // namespace

// Measured on this seed: North won all 30 games against random play; against
// the second computer it won 15 and South 15.
TEST(RummyAIStrength, TheComputerBeatsARandomLegalPlayer) {
  const Tally computers = PlayGames(30, false);
  const Tally tally = PlayGames(30, true);
  EXPECT_EQ(computers.unfinished, 0);
  EXPECT_EQ(tally.unfinished, 0);
  EXPECT_GE(tally.northWins, 26);
}
