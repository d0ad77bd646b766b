// The built games' reward triggers share the one numbering of the checklist:
// every id lies in 1 to 287 (the catalogue items follow from 288), and no two
// games use the same id.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Card/canasta/canastastate.h"
#include "Card/cardshell.h"
#include "Card/crazy/crazygame.h"
#include "Card/crook/crookgame.h"
#include "Card/cribbage/cribbagegame.h"
#include "Card/euchre/echrgame.h"
#include "Card/gin/room/gingame.h"
#include "Card/hearts/room/heartsgame.h"
#include "Card/war/wargame.h"

namespace {

// Both ends are included, so Range(3, 5) gives 3, 4, 5; a first above last gives an empty list,
// and the checks below would then pass over that game.
std::vector<int> Range(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

TEST(RewardIds, BuiltGamesTriggersLieInOneToNAndAreNotShared) {
  struct Game {
    const char* name;
    std::vector<int> ids;
  };
  // A range claims every number between its two named ends, so a trigger added past the last name
  // needs that end moved. Canasta's ids are named singly, and a new one is checked only once it is
  // added here.
  const Game games[] = {
      {"Canasta",
       {CANASTA_REWARD_GAME_WON, CANASTA_REWARD_SHUTOUT, CANASTA_REWARD_HAND_WON, CANASTA_REWARD_TWO_CANASTAS,
        CANASTA_REWARD_NATURAL_CANASTA, CANASTA_REWARD_OPPONENTS_BARE, CANASTA_REWARD_STOCK_EMPTY,
        CANASTA_REWARD_FOUR_RED_THREES, CANASTA_REWARD_BLACK_THREES, CANASTA_REWARD_CONCEALED,
        CANASTA_REWARD_CONCEALED_EARLY, CANASTA_REWARD_TWELVE_WILDS, CANASTA_REWARD_HAND_3000,
        CANASTA_REWARD_HAND_4000, CANASTA_REWARD_HAND_5000, CANASTA_REWARD_LARGE_HAND}},
      {"Crazy Eights", Range(CRAZY_REWARD_GAME_WON, CRAZY_REWARD_FOUR_TWOS)},
      {"Crook", Range(CROOK_REWARD_GAME_WON, CROOK_REWARD_RED_TAKE)},
      {"Cribbage", Range(CRIBBAGE_REWARD_MATCH, CRIBBAGE_REWARD_COUNT29)},
      {"Euchre", Range(EUCHRE_REWARD_GAME_WON, EUCHRE_REWARD_TOP_FIVE_ALONE)},
      {"Gin Rummy", Range(GIN_TRIGGER_MATCH_WON, GIN_TRIGGER_UNDERCUT_LAYING_OFF_FOUR)},
      {"Hearts", Range(HEARTS_TRIGGER_WIN, HEARTS_TRIGGER_HEARTS_LEAD)},
      {"War", Range(WAR_REWARD_GAME_WON, WAR_REWARD_ACE_CAPTURED)},
  };
  // Kept across all the games, so an id is compared with those of every game before it and with
  // the earlier ones of its own list.
  std::map<int, std::string> owner;
  for (const Game& game : games) {
    for (int id : game.ids) {
      EXPECT_GE(id, 1) << game.name;
      EXPECT_LE(id, CardShell::NUM_GAME_REWARD_TRIGGERS) << game.name;
      // On a taken id emplace changes nothing and returns the first owner's entry: if Crook and
      // Cribbage both had 40, the message would read "40 of Cribbage is Crook's too".
      auto [where, fresh] = owner.emplace(id, game.name);
      EXPECT_TRUE(fresh) << id << " of " << game.name << " is " << where->second << "'s too";
    }
  }
}

}  // namespace
