// The situation table: the moments the characters have lines for, by number
// and name, in the order of their numbers. It holds the situations the
// shell and the games ask for so far; each game adds the rows of its own
// moments when it arrives.
#include <strings.h>

#include <iterator>

#include "kivlib/platform/osutil.h"
#include "shell/characterlines.h"

namespace {

constexpr Situation NO_SITUATION{-1, "NO_SITUATION"};

constexpr Situation SITUATIONS[] = {
    NO_SITUATION,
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
    {1078, "GENERIC_I_GOT_WHAPPED"},
    {1088, "GENERIC_I_WIN_HAND"},
    {1091, "GENERIC_I_WON_GAME"},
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

}  // namespace

int CharacterLines::GetSituationCount() { return static_cast<int>(std::size(SITUATIONS)); }

const Situation& CharacterLines::GetSituationByIndex(int index) {
  if (index < 0 || index >= GetSituationCount()) {
    Assert("false", __FILE__, __LINE__);
    return NO_SITUATION;
  }
  return SITUATIONS[index];
}

const Situation& CharacterLines::FindSituation(int32_t id) {
  for (const Situation& row : SITUATIONS)
    if (row.id == id) return row;
  return NO_SITUATION;
}

const Situation& CharacterLines::FindSituationByName(const char* name) {
  for (const Situation& row : SITUATIONS)
    if (name && strcasecmp(row.name, name) == 0) return row;
  return NO_SITUATION;
}
