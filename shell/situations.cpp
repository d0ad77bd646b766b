// The situation table: every moment the characters may have lines for, by
// number and name. The rows about one particular character (how it is
// doing, what the speaker thinks of it) come in runs numbered by that
// character's place in the hand-over order; the generic, casino, poker,
// board-game and card-game rows whose moments no product here names yet
// carry their number in their name. Sorted by number when first used; a
// number with two rows finds the first.
#include <strings.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "kivlib/platform/osutil.h"
#include "shell/characterlines.h"

namespace {

constexpr int SITUATION_ROWS = 848;
constexpr Situation NO_SITUATION{-1, "NO_SITUATION"};

// The rows with names of their own, in any order.
constexpr Situation NAMED[] = {
    {0, "CTC_GOOD_FOR_CHARACTER"},
    {1, "CTC_BAD_FOR_CHARACTER"},
    {2, "CTC_CHARACTER_IS_LUCKY"},
    {3, "CTC_CHARACTER_IS_UNLUCKY"},
    {4, "CTC_CHARACTER_IS_AHEAD"},
    {5, "CTC_CHARACTER_IS_BEHIND"},
    {6, "CTC_CHARACTER_WON"},
    {7, "CTC_CHARACTER_LOST"},
    {8, "CTC_TEASE_CHARACTER"},
    {9, "CTC_PRAISE_CHARACTER"},
    {10, "CTC_I_LIKE_YOU"},
    {11, "CTC_I_HATE_YOU"},
    {1001, "GENERIC_GOOD_MORNING"},
    {1002, "GENERIC_GOOD_AFTERNOON"},
    {1003, "GENERIC_GOOD_EVENING"},
    {1004, "GENERIC_LATE_NIGHT"},
    {1005, "GENERIC_WEEKEND"},
    {1006, "GENERIC_HOLIDAY"},
    {1007, "GENERIC_IDLE_CHATTER"},
    {1012, "GENERIC_I_AM_LUCKY"},
    {1014, "GENERIC_I_AM_UNLUCKY"},
    {1026, "GENERIC_NEGATIVE_SAD"},
    {1028, "GENERIC_POSITIVE_HAPPY"},
    {1046, "GENERIC_BAD_RESULT_FOR_ME"},
    {1047, "GENERIC_BAD_RESULT_FOR_OPPONENT_HUMAN"},
    {1063, "GENERIC_GOOD_RESULT_FOR_ME"},
    {1064, "GENERIC_GOOD_RESULT_FOR_OPPONENT_HUMAN"},
    {1069, "GENERIC_I_AM_AHEAD"},
    {1070, "GENERIC_I_AM_BEHIND"},
    {1074, "GENERIC_WELCOME_BACK"},
    {1078, "GENERIC_I_GOT_WHAPPED"},
    {1079, "GENERIC_I_WHAPPED_YOU"},
    {1088, "GENERIC_I_WIN_HAND"},
    {1091, "GENERIC_I_WON_GAME"},
    {1093, "GENERIC_WAITING_FOR_YOU"},
    {1094, "GENERIC_STILL_WAITING"},
    {1095, "GENERIC_WAKE_UP"},
    {1096, "GENERIC_LUCKY_FOR_ME"},
    {1118, "GENERIC_SO_CLOSE_FRUSTRATED"},
    {1119, "GENERIC_SO_CLOSE_RELIEVED"},
    {1126, "GENERIC_TIED_GAME"},
    {1128, "GENERIC_UNLUCKY_FOR_ME"},
    {1150, "GENERIC_YOU_ARE_AHEAD"},
    {1151, "GENERIC_YOU_ARE_BEHIND"},
    {1164, "GENERIC_YOU_WIN_HAND"},
    {1167, "GENERIC_YOU_WON_GAME"},
    {1179, "GENERIC_RESPOND_TO_USER_MANY_HAPPY"},
    {1180, "GENERIC_RESPOND_TO_USER_MANY_SAD"},
    {1181, "GENERIC_RESPOND_TO_USER_LOVE_ME"},
    {1182, "GENERIC_RESPOND_TO_USER_HATE_ME"},
    {1183, "GENERIC_RESPOND_TO_USER_GOOD_FOR_ME"},
    {1184, "GENERIC_RESPOND_TO_USER_BAD_FOR_ME"},
    {1185, "GENERIC_USER_AI_I_LOVE_MYSELF_DUMMY"},
    {1186, "GENERIC_USER_AI_I_HATE_MYSELF_DUMMY"},
    {4079, "HEARTS_I_BREAK_HEARTS"},
    {4080, "HEARTS_I_SHOOT_MOON"},
    {4081, "HEARTS_MY_SHOT_BLOCKED"},
    {4082, "HEARTS_YOU_BREAK_HEARTS"},
    {4083, "HEARTS_YOU_HAVE_TWO_OF_CLUBS"},
    {4084, "HEARTS_YOU_SHOOT_MOON"},
    {4085, "HEARTS_YOUR_SHOT_BLOCKED"},
    {6000, "GENERIC_CHOOSE_VOICE"},
};

// A run of rows first..last; a row without a name of its own is called by
// the format with its number (and, for the rows about one character, the
// character's place n = id - first).
struct Run {
  int32_t first, last;
  const char* format;
  bool aboutCharacter;
};

constexpr Run RUNS[] = {
    {0, 11, "", false},  // the hand-over kinds, all named
    {0, 21, "ABOUT_CHARACTER_%02d_NEGATIVE_SAD", true},
    {100, 121, "ABOUT_CHARACTER_%02d_POSITIVE_HAPPY", true},
    {200, 221, "ABOUT_CHARACTER_%02d_IS_LUCKY", true},
    {300, 321, "ABOUT_CHARACTER_%02d_IS_UNLUCKY", true},
    {400, 416, "POKER_TOURNAMENT_%d", false},
    {400, 416, "POKER_TOURNAMENT_TABLE_%d", false},
    {500, 511, "ABOUT_OPPONENT_%02d_UNLUCKY", true},
    {600, 611, "ABOUT_OPPONENT_%02d_LUCKY", true},
    {700, 711, "ABOUT_OPPONENT_%02d_BAD_RESULT", true},
    {800, 811, "ABOUT_OPPONENT_%02d_GOOD_RESULT", true},
    {900, 911, "ABOUT_OPPONENT_%02d_WAS_CLOSE", true},
    {1000, 1186, "GENERIC_%d", false},
    {1001, 1007, "GENERIC_IDLE_CHATTER_%d", false},
    {2000, 2096, "CASINO_%d", false},
    {3000, 3152, "BOARD_GAME_%d", false},
    {4000, 4151, "CARD_GAME_%d", false},
    {5000, 5011, "ABOUT_OPPONENT_%02d_FAREWELL", true},
    {6000, 6000, "", false},
};

// The runs about loving and hating oneself interleave: 6001 + 2n and
// 6002 + 2n for character place n.
constexpr int32_t SELF_TALK_FIRST = 6001;
constexpr int SELF_TALK_PLACES = 22;

std::vector<Situation> BuildTable() {
  std::vector<Situation> rows;
  rows.reserve(SITUATION_ROWS);
  rows.push_back(NO_SITUATION);
  // The first row of a number takes the name of its own, if it has one.
  std::vector<bool> namedUsed(std::size(NAMED), false);
  auto add = [&](int32_t id, const char* format, int value) {
    Situation row{id, {}};
    for (size_t k = 0; k < std::size(NAMED); ++k) {
      if (NAMED[k].id != id || namedUsed[k]) continue;
      namedUsed[k] = true;
      rows.push_back(NAMED[k]);
      return;
    }
    std::snprintf(row.name, sizeof row.name, format, value);
    rows.push_back(row);
  };
  for (const Run& run : RUNS)
    for (int32_t id = run.first; id <= run.last; ++id) add(id, run.format, run.aboutCharacter ? id - run.first : id);
  for (int place = 0; place < SELF_TALK_PLACES; ++place) {
    add(SELF_TALK_FIRST + 2 * place, "ABOUT_CHARACTER_%02d_LOVES_HIMSELF", place);
    add(SELF_TALK_FIRST + 2 * place + 1, "ABOUT_CHARACTER_%02d_HATES_HIMSELF", place);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Situation& a, const Situation& b) { return a.id < b.id; });
  if (static_cast<int>(rows.size()) != SITUATION_ROWS) Assert("false", __FILE__, __LINE__);
  return rows;
}

const std::vector<Situation>& Table() {
  static const std::vector<Situation> table = BuildTable();
  return table;
}

}  // namespace

int CharacterLines::GetSituationCount() { return static_cast<int>(Table().size()); }

const Situation& CharacterLines::GetSituationByIndex(int index) {
  if (index < 0 || index >= GetSituationCount()) {
    Assert("false", __FILE__, __LINE__);
    return NO_SITUATION;
  }
  return Table()[static_cast<size_t>(index)];
}

const Situation& CharacterLines::FindSituation(int32_t id) {
  const std::vector<Situation>& table = Table();
  auto it = std::lower_bound(table.begin(), table.end(), id,
                             [](const Situation& row, int32_t value) { return row.id < value; });
  return it != table.end() && it->id == id ? *it : NO_SITUATION;
}

const Situation& CharacterLines::FindSituationByName(const char* name) {
  for (const Situation& row : Table())
    if (name && strcasecmp(row.name, name) == 0) return row;
  return NO_SITUATION;
}
