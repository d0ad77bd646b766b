// The scoring of a hand for one side: the contract (made, exceeded or set),
// the nil and double nil bids, the bags and their penalty, with the six
// lines of text and numbers the standings show.
#include <cstdio>
#include <cstring>

#include "Card/spades/spadesstate.h"
#include "kivlib/platform/osutil.h"

namespace {

// Sixteen characters hold the longest 32-bit int, "-2147483648", with its end.
std::string Number(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

}  // namespace

// The text goes in through "%s", so a percent sign in it stays plain text. A text too long for the
// line is cut, yet the line still gets its end, which IsValid demands of a saved game.
void SpadesState::WriteLine(char* line, const std::string& text) {
  std::snprintf(line, SPADES_SCORE_LINE_SIZE, "%s", text.c_str());
}

// Returns how many lines it used, so that the caller can go on after them. A null line or value is
// skipped, but score and handBags change all the same. A bid of 4 with 6 tricks writes 40 and 2,
// adds 42 to the score and 2 to the bags, and returns 2.
int SpadesState::ScoreContract(int bid, int tricks, char* line1, char* line2, int32_t* value1, int32_t* value2,
                               int& score, int& handBags) {
  const int points = 10 * bid;
  const std::string bidText = Number(bid);
  if (tricks < bid) {
    if (line1) WriteLine(line1, FillTextFields(m_rHooks.GetString("SID_SPADES_BIDSET_FORMAT"), {bidText.c_str()}));
    if (value1) *value1 = -points;
    score -= points;
    return 1;
  }
  if (line1) WriteLine(line1, FillTextFields(m_rHooks.GetString("SID_SPADES_BIDMADE_FORMAT"), {bidText.c_str()}));
  if (value1) *value1 = points;
  score += points;
  if (tricks == bid) return 1;
  const int over = tricks - bid;
  const std::string overText = Number(over);
  if (line2)
    WriteLine(line2, FillTextFields(m_rHooks.GetString("SID_SPADES_BIDEXCEEDED_FORMAT"),
                                    {overText.c_str(),
                                     m_rHooks.GetString(over == 1 ? "SID_SPADES_TRICK_SINGLE" : "SID_SPADES_TRICK_PLURAL")}));
  if (value2) *value2 = over;
  score += over;
  handBags += over;
  return 2;
}

// Settles one side's hand and returns true when its score fell. It adds to the live record, so it
// must run once a side for each hand. From 120 points and 8 bags, bids of 3 and 4 with 9 tricks
// give 70 + 2; the tenth bag costs 100, leaving 92, no bags and true.
bool SpadesState::ScoreHand(int seat, int partner, SpadesScoreLines& lines, int32_t (&values)[SPADES_SCORE_LINES]) {
  for (int i = 0; i < SPADES_SCORE_LINES; ++i) {
    lines[i][0] = '\0';
    values[i] = SPADES_NO_VALUE;
  }
  if (!IsSeat(seat) || !IsSeat(partner)) {
    Assert("seat and partner are seats", __FILE__, __LINE__);
    return false;
  }
  int handBags = 0;
  int bags = 0;
  const int before = GetScore(seat, &bags);
  int score = before;
  WriteLine(lines[0], m_rHooks.GetString("SID_SPADES_SCORESTART_COLON"));
  values[0] = before;
  int next = 1;

  // A nil bidder's tricks never help the partner's contract.
  const int bidA = GetBid(seat), bidB = GetBid(partner);
  const int tricksA = GetTricksTaken(seat), tricksB = GetTricksTaken(partner);
  // A contractBid of -1 means both bid nil, so no contract is scored.
  int contractBid = -1, contractTricks = 0;
  if (bidA == 0 && bidB == 0) {
  } else if (bidA == 0) {
    contractBid = bidB;
    contractTricks = tricksB;
  } else if (bidB == 0) {
    contractBid = bidA;
    contractTricks = tricksA;
  } else {
    contractBid = bidA + bidB;
    contractTricks = tricksA + tricksB;
  }
  if (contractBid >= 0)
    next += ScoreContract(contractBid, contractTricks, lines[next], lines[next + 1], &values[next], &values[next + 1],
                          score, handBags);

  for (int bidder : {seat, partner}) {
    if (GetBid(bidder) != 0) continue;
    const int taken = GetTricksTaken(bidder);
    const int worth = IsBlind(bidder) ? 200 : 100;
    const char* key = IsBlind(bidder) ? (taken == 0 ? "SID_SPADES_DOUBLENILMADE_COLON" : "SID_SPADES_DOUBLENILSET_COLON")
                                      : (taken == 0 ? "SID_SPADES_NILMADE_COLON" : "SID_SPADES_NILSET_COLON");
    WriteLine(lines[next], m_rHooks.GetString(key));
    values[next] = taken == 0 ? worth : -worth;
    score += values[next];
    // Tricks taken on a nil bid count as bags, though they bring no points.
    handBags += taken;
    ++next;
  }

  const int team = GetTeam(seat);
  bags += handBags;
  // The running total takes the hand's bags before a penalty reduces the side's own count.
  live.totalBags[team] += handBags;
  // One penalty a hand: twenty bags pay 200 at once, not 100 twice.
  if (bags >= 10) {
    const int penalty = bags >= 20 ? 20 : 10;
    WriteLine(lines[next], m_rHooks.GetString(penalty == 20 ? "SID_SPADES_20BAGS_COLON" : "SID_SPADES_10BAGS_COLON"));
    values[next] = -10 * penalty;
    score -= 10 * penalty;
    bags -= penalty;
    live.bagPenalty[team] = 1;
  }
  WriteLine(lines[5], m_rHooks.GetString("SID_SPADES_SCOREEND_COLON"));
  values[5] = score;
  SetScore(seat, score, bags);
  return before > score;
}
