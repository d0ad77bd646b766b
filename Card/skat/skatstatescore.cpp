// Judging and scoring an ended hand, Ramsch with its loser, virgins,
// Durchmarsch and skat passes, and the statistics.
#include <algorithm>

#include "Card/skat/skatstate.h"
#include "kivlib/platform/osutil.h"

namespace {

constexpr int kGamePoints = 61;
constexpr int kSchneiderPoints = 90;

// Within 5 of the target is close; 35 from 61 or 20 from 90 is clear.
void MarkMargin(int total, int target, bool* closeOut, bool* bigOut) {
  // The distance counts on both sides of the target: 57 against 61 is 4 away and close, 96 against
  // 61 is 35 away and clear. Totals between the two limits set neither flag.
  const int distance = total >= target ? total - target : target - total;
  if (closeOut) *closeOut = distance <= 5;
  if (bigOut) *bigOut = distance >= (target == kSchneiderPoints ? 20 : 35);
}

}  // namespace

bool SkatState::IsGameWon(bool* closeOut, bool* bigOut, std::string* pointsText, std::string* resultText,
                          const char* humanName) const {
  // The outputs are reset before any return, so a caller finds false and empty strings wherever a
  // branch below has nothing to say.
  if (closeOut) *closeOut = false;
  if (bigOut) *bigOut = false;
  if (pointsText) pointsText->clear();
  if (resultText) resultText->clear();
  const char* name = NameOf(current.declarer, humanName);
  const int contract = current.contract;
  // The hand's result itself (won or lost) is told once, by the first line
  // of the score sheet: these lines tell only how it came about.
  if (HaveDefendersConceded()) {
    // A null or an announced Schwarz given up has no card points to tell.
    if (contract == SKATCT_NULL || IsSchwarzAnnounced()) return true;
    // Conceding defenders leave the declarer all the points they have not taken themselves, but at
    // least the 61 that win. With 20 in their pile the declarer is shown 100; with 70 the
    // remaining 50 is raised to 61.
    int points = std::max(120 - GetPilePoints(SKAT_OPPONENT_PILE, false), kGamePoints);
    // An announced Schneider is shown at exactly 90, whatever the piles hold, so the Schneider or
    // Schwarz text below follows as well.
    if (IsSchneiderAnnounced()) points = kSchneiderPoints;
    if (pointsText)
      *pointsText = Text("SID_SKAT_GETSPTS_FORMAT", {name, std::to_string(points).c_str()}) + "\n" +
                    Text("SID_SKAT_NEEDEDPTS_FORMAT",
                         {std::to_string(IsSchneiderAnnounced() ? kSchneiderPoints : kGamePoints).c_str()});
    if (resultText && points >= kSchneiderPoints)
      *resultText = Text(HaveDefendersTakenTrick() ? "SID_SKAT_GOTSCHNEIDER" : "SID_SKAT_GOTSCHWARZ");
    return true;
  }
  // A conceded hand has already returned above; from here on the result is read from the finished
  // play.
  if (!ASSERT_HELD(IsHandOver())) return false;
  if (!ASSERT_HELD(contract >= SKATCT_NULL && contract <= SKATCT_GRAND)) return false;
  const int trick = GetTrickNumber();
  // These games are decided by tricks alone. A null is won when the declarer has none, the others
  // when the opponents have none, and card points play no part.
  if (contract == SKATCT_NULL || IsSchwarzAnnounced() || IsAnnounced(SKATA_OPEN)) {
    const bool isNull = contract == SKATCT_NULL;
    const bool won = isNull ? GetPileTricks(SKAT_DECLARER_PILE) == 0 : GetPileTricks(SKAT_OPPONENT_PILE) == 0;
    // Only a loss is graded here: close when it came at the ninth trick or later, clear when it
    // came within the first two. A win leaves both flags false.
    if (!won && closeOut) *closeOut = trick >= 9;
    if (!won && bigOut) *bigOut = trick <= 2;
    if (pointsText) {
      const char* tricks = isNull ? (won ? "SID_SKAT_LOSTALLTRICKS" : "SID_SKAT_WONTRICK")
                                  : (won ? "SID_SKAT_WONNALLTRICKS" : "SID_SKAT_LOSTTRICK");
      *pointsText = Text("SID_SKAT_NULLGAMEWON_FORMAT", {name, Text(tricks).c_str()});
    }
    return won;
  }
  if (!ASSERT_HELD(current.announcements != SKATA_NULL_OPEN)) return false;
  const int taken = GetPlayerPoints(current.declarer, false);
  const int skat = GetSkatPoints();
  // Only this total decides the game; the taken and skat points are fetched for the text. Reaching
  // the target is enough, so 61 wins a plain game, while 89 loses one with Schneider announced.
  const int total = GetPilePoints(SKAT_DECLARER_PILE, true);
  const int target = IsSchneiderAnnounced() ? kSchneiderPoints : kGamePoints;
  MarkMargin(total, target, closeOut, bigOut);
  const bool won = total >= target;
  if (pointsText)
    *pointsText = Text("SID_SKAT_NORMALPTSTAKEN_FORMAT",
                       {name, std::to_string(taken).c_str(), std::to_string(skat).c_str(), std::to_string(total).c_str()}) +
                  "\n" + Text("SID_SKAT_NORMALPTSNEEDED_FORMAT", {std::to_string(target).c_str()});
  if (resultText) {
    // The text follows the points actually reached, announced or not. The second case is the
    // mirror image, with the defenders at 90 or more.
    if (total >= kSchneiderPoints)
      *resultText = Text(HaveDefendersTakenTrick() ? "SID_SKAT_GOTSCHNEIDER" : "SID_SKAT_GOTSCHWARZ");
    else if (GetPilePoints(SKAT_OPPONENT_PILE, false) >= kSchneiderPoints)
      *resultText = Text(HasDeclarerTakenTrick() ? "SID_SKAT_OPPONENTSCHNEIDER" : "SID_SKAT_OPPONENTSCHWARZ");
  }
  return won;
}

// Fills in what the hand is worth to each seat, writes the score sheet if lines is given, and adds
// to the running scores only if apply is set. Calling it twice with apply adds the hand twice;
// without apply it is a preview.
void SkatState::ScoreHand(bool apply, int values[SKAT_NUM_PLAYERS], std::vector<std::string>* lines,
                          const char* humanName) {
  // Cleared before the checks, so a hand that is not over yields zeros and an empty sheet.
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) values[p] = 0;
  if (lines) {
    lines->clear();
    ASSERT(humanName);
  }
  if (!ASSERT_HELD(IsHandOver())) return;
  if (current.contract == SKATCT_RAMSCH) {
    if (lines) {
      std::string line = Text("SID_SKAT_RAMSCHRESULTS");
      int list[SKAT_NUM_PLAYERS];
      const int n = GetRamschMostPoints(list, nullptr, nullptr);
      const int durchmarsch = GetDurchmarschPlayer();
      // Must be asked before the count of losers: the seat that made a Durchmarsch also heads the
      // list of most points and would otherwise be named as the loser.
      if (durchmarsch >= 0) {
        line += Text("SID_SKAT_PLAYERRESULTS_FORMAT", {NameOf(durchmarsch, humanName), Text("SID_SKAT_WON").c_str()});
      } else if (n > 1) {
        line += ".  ";
        for (int i = 0; i < n; ++i) line += (i ? ", " : "") + std::string(NameOf(list[i], humanName));
        line += std::string(" ") + Text("SID_SKAT_LOST") + ".";
      } else if (n == 1) {
        line += Text("SID_SKAT_PLAYERRESULTS_FORMAT", {NameOf(list[0], humanName), Text("SID_SKAT_LOST").c_str()});
      }
      lines->push_back(line);
      for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) lines->push_back(GetRamschPlayerLine(p, humanName));
    }
    std::string loserLine, scoreLine;
    // The sign is already in the result: positive for a Durchmarsch, negative for a loss.
    const int result = GetRamschResult(lines ? &loserLine : nullptr, lines ? &scoreLine : nullptr, humanName);
    if (lines) {
      lines->push_back(loserLine);
      lines->push_back(scoreLine);
    }
    int list[SKAT_NUM_PLAYERS];
    const int n = GetRamschMostPoints(list, nullptr, nullptr);
    // Tied seats each take the full result, not a share: at -50 with two seats tied, both lose 50.
    // After a Durchmarsch the list holds just the winning seat.
    for (int i = 0; i < n; ++i) {
      values[list[i]] = result;
      if (apply) current.players[list[i]].score += result;
    }
    return;
  }
  const char* name = NameOf(current.declarer, humanName);
  const bool resigned = HasDeclarerResigned();
  // A Grand played out of a Ramsch round gets no bid line on the sheet.
  const bool ramschGrand = current.ramschStage == RAMSCH_GS_PLAYING && current.contract == SKATCT_GRAND;
  std::string pointsLine, resultLine, valueLine, bidLine;
  // A resigned hand skips both judgements. That leaves won and made false, which makes it a loss,
  // and leaves the text lines empty, which is why they are not pushed below.
  const bool won = !resigned && IsGameWon(nullptr, nullptr, lines ? &pointsLine : nullptr,
                                          lines ? &resultLine : nullptr, humanName);
  const bool made = !resigned && IsBidMade(lines ? &valueLine : nullptr, lines ? &bidLine : nullptr, humanName);
  if (lines) {
    std::string line = Text("SID_SKAT_BIDINFO_FORMAT", {name, GetBidText(true).c_str()});
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines->push_back(line + Text("SID_SKAT_PLAYERRESULTS_FORMAT",
                                 {name, Text(won && made ? "SID_SKAT_WON" : "SID_SKAT_LOST").c_str()}));
    // Falls back to seat 0 so that NameOf gets a real seat even when nobody conceded; the name is
    // used only in the two lines that follow.
    const int conceder = current.conceder >= 0 && current.conceder < SKAT_NUM_PLAYERS ? current.conceder : 0;
    if (HaveDefendersConceded()) lines->push_back(Text("SID_SKAT_SCHENKEN_FORMAT", {NameOf(conceder, humanName)}));
    if (resigned) lines->push_back(Text("SID_SKAT_RESIGN_FORMAT", {NameOf(conceder, humanName)}));
    if (!resigned) {
      lines->push_back(pointsLine);
      if (!resultLine.empty()) lines->push_back(resultLine);
      lines->push_back(valueLine);
      if (!ramschGrand) lines->push_back(bidLine);
    }
  }
  // A lost game is shown at its value and doubled; Kontra and Re double it
  // again.
  int v = GetHandResultValue(won, made);
  const bool lost = !(won && made);
  // A loss comes out of GetHandResultValue negative and doubled. Halving it here gives the sheet
  // the plain value, and the multiplication by -2 further down restores it. With -48 the sheet
  // shows 24, then the factor brings back -48, Kontra makes it -96 and Re -192.
  if (lost) v /= -2;
  std::string line;
  if (lines)
    line = Text("SID_SKAT_WINLOSEPTS_FORMAT",
                {name, Text(lost ? "SID_SKAT_LOST" : "SID_SKAT_SCORED").c_str(), std::to_string(v).c_str()});
  const int multiplier = GetKontraMultiplier();
  // Must stay below the text built above, which shows the value before any factor.
  if (lost) v *= -2;
  if (multiplier > 1) v *= 2;
  if (multiplier > 2) v *= 2;
  if (lines) {
    if (lost) line += " x -2";
    if (multiplier > 1) line += Text("SID_SKAT_KONTRABONUS");
    if (multiplier > 2) line += Text("SID_SKAT_REBONUS");
    // The total is written only if some factor was applied; otherwise it would repeat the number
    // already shown.
    lines->push_back(line + (lost || multiplier > 1 ? Text("SID_SKAT_TOTAL", {std::to_string(v).c_str()}) : "."));
  }
  // Only the declarer scores; the other seats keep the zero set at the top.
  values[current.declarer] = v;
  if (apply) current.players[current.declarer].score += v;
}

void SkatState::UpdateHandStatistics() {
  if (IsReplaying()) return;
  int32_t* stat = m_rHooks.GetSettings().statistics;
  if (current.contract == SKATCT_RAMSCH) {
    const int seat = GetDurchmarschPlayer();
    // In Ramsch only a Durchmarsch made by a human is counted; any other outcome leaves the
    // statistics and the profile untouched.
    if (seat < 0 || !m_rHooks.IsPlayerHuman(seat)) return;
    ++stat[SKATSTAT_DURCHMARSCH_MADE];
    m_rHooks.SaveProfile();
    return;
  }
  // A hand given up by either side is not counted, nor is one declared by a computer player.
  if (!m_rHooks.IsPlayerHuman(current.declarer) || current.conceder >= 0) return;
  const bool won = IsGameWon(nullptr, nullptr) && IsBidMade();
  const int contract = current.contract;
  const int kind = contract == SKATCT_NULL    ? SKATSTAT_NULL_PLAYED
                   : contract == SKATCT_GRAND ? SKATSTAT_GRAND_PLAYED
                                              : SKATSTAT_SUIT_PLAYED;
  ++stat[kind];
  // Relies on each won counter directly following its played counter in the enumeration. The bool
  // adds 1 or 0.
  stat[kind + 1] += won;
  if (current.handGame) {
    ++stat[SKATSTAT_HAND_PLAYED];
    stat[SKATSTAT_HAND_WON] += won;
  }
  // A null is kept out: winning it means taking no tricks, so Schneider and Schwarz do not apply.
  if (contract != SKATCT_NULL) {
    if (IsSchneiderAnnounced()) {
      ++stat[SKATSTAT_SCHNEIDER_ANNOUNCED];
      stat[SKATSTAT_SCHNEIDER_ANNOUNCED_WON] += won;
    }
    // Counts the points reached, even if they were not announced and even if the bid was not made.
    if (GetPilePoints(SKAT_DECLARER_PILE, true) >= kSchneiderPoints) ++stat[SKATSTAT_SCHNEIDER_MADE];
    if (IsSchwarzAnnounced()) {
      ++stat[SKATSTAT_SCHWARZ_ANNOUNCED];
      stat[SKATSTAT_SCHWARZ_ANNOUNCED_WON] += won;
    }
    if (GetPileTricks(SKAT_OPPONENT_PILE) == 0) ++stat[SKATSTAT_SCHWARZ_MADE];
  }
  if (IsOpenAnnounced()) {
    ++stat[SKATSTAT_OPEN_PLAYED];
    stat[SKATSTAT_OPEN_WON] += won;
  }
  m_rHooks.SaveProfile();
}

void SkatState::UpdateGameStatistics() {
  if (IsReplaying() || !ASSERT_HELD(IsGameOver())) return;
  int32_t* stat = m_rHooks.GetSettings().statistics;
  ++stat[SKATSTAT_GAMES_PLAYED];
  const int winner = GetGameWinner();
  // Every finished game counts as played, but only a human winner counts as won. A negative winner
  // means there is none.
  if (winner >= 0 && m_rHooks.IsPlayerHuman(winner)) ++stat[SKATSTAT_GAMES_WON];
  m_rHooks.SaveProfile();
}

// --- Ramsch ---------------------------------------------------------------------

int SkatState::GetRamschMostPoints(int list[SKAT_NUM_PLAYERS], bool* lowOut, bool* highOut) const {
  // Lists the seats tied for the most points in seat order and returns how many there are. It
  // returns 0 only if the check fails, so callers must test for that before reading list[0].
  if (!ASSERT_HELD(current.contract == SKATCT_RAMSCH && IsHandOver())) return 0;
  const bool toLastTrick = SkatSettings::GetSkatToLastTrick(m_rHooks);
  int points[SKAT_NUM_PLAYERS];
  int best = -1;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
    points[p] = m_bForceRamschTie ? 40 : GetPlayerPoints(p, false);
    // Added before the comparison, because the skat can decide who has the most. Without this
    // setting the skat is left out here, and GetRamschLoserPoints adds it afterwards.
    if (toLastTrick && current.trickWinner[SKAT_HAND_SIZE - 1] == p) points[p] += GetSkatPoints();
    if (points[p] > best) best = points[p];
  }
  int n = 0;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (points[p] == best) list[n++] = p;
  // Both limits are strict: a highest total of 45 is low and 46 is not, 105 is high and 104 is
  // not.
  if (lowOut) *lowOut = best < 46;
  if (highOut) *highOut = best > 104;
  return n;
}

// A virgin is a seat that won no trick. Points would not tell, since a seat can win tricks worth
// nothing.
bool SkatState::IsVirgin(int p) const {
  if (!ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS)) return false;
  for (int winner : current.trickWinner)
    if (winner == p) return false;
  return true;
}

int SkatState::GetNumVirgins() const {
  int n = 0;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) n += IsVirgin(p);
  return n;
}

bool SkatState::IsDurchmarsch() const {
  if (!ASSERT_HELD(current.contract == SKATCT_RAMSCH && IsHandOver())) return false;
  // With three seats, two without a trick mean that the third took them all.
  return SkatSettings::GetDurchmarschAllowed(m_rHooks) && GetNumVirgins() == SKAT_NUM_PLAYERS - 1;
}

int SkatState::GetDurchmarschPlayer() const {
  if (!IsDurchmarsch()) return -1;
  int list[SKAT_NUM_PLAYERS];
  // The seat that took every trick holds all the points taken, so it is the first on the list.
  return GetRamschMostPoints(list, nullptr, nullptr) > 0 ? list[0] : -1;
}

// Returns the losing seat, SKAT_NUM_PLAYERS if several are tied, or -1 if a Durchmarsch leaves no
// loser. Check for the last two before using the result as an index.
int SkatState::GetRamschLoser() const {
  if (!ASSERT_HELD(current.contract == SKATCT_RAMSCH && IsHandOver())) return -1;
  if (IsDurchmarsch()) return -1;
  int list[SKAT_NUM_PLAYERS];
  const int n = GetRamschMostPoints(list, nullptr, nullptr);
  return n == 1 ? list[0] : SKAT_NUM_PLAYERS;
}

int SkatState::GetRamschSkatTaker() const {
  if (!ASSERT_HELD(current.contract == SKATCT_RAMSCH && IsHandOver())) return -1;
  // Follows the same setting as GetRamschMostPoints. Without it the skat goes to the single loser,
  // or to SKAT_NUM_PLAYERS on a tie, which GetRamschPlayerLine resolves.
  if (SkatSettings::GetSkatToLastTrick(m_rHooks)) return current.trickWinner[SKAT_HAND_SIZE - 1];
  int list[SKAT_NUM_PLAYERS];
  return GetRamschMostPoints(list, nullptr, nullptr) == 1 ? list[0] : SKAT_NUM_PLAYERS;
}

int SkatState::GetRamschLoserPoints() const {
  int list[SKAT_NUM_PLAYERS];
  if (GetRamschMostPoints(list, nullptr, nullptr) == 0) return -1;
  if (m_bForceRamschTie) return 40;
  const int seat = list[0];
  const bool toLastTrick = SkatSettings::GetSkatToLastTrick(m_rHooks);
  int points = GetPlayerPoints(seat, false);
  // Without the last-trick setting the loser gets the skat regardless; with it, only if that seat
  // won the last trick. A seat with 50 points and 10 in the skat thus scores 60 or 50.
  if (!toLastTrick || current.trickWinner[SKAT_HAND_SIZE - 1] == seat) points += GetSkatPoints();
  return points;
}

std::string SkatState::GetRamschPlayerLine(int p, const char* humanName) const {
  if (!ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS)) return "";
  const char* name = NameOf(p, humanName);
  std::string line = Text("SID_SKAT_TOOKCARDPTS_FORMAT", {name, std::to_string(GetPlayerPoints(p, false)).c_str()});
  const int taker = GetRamschSkatTaker();
  bool receives = taker == p;
  if (taker == SKAT_NUM_PLAYERS) {
    int list[SKAT_NUM_PLAYERS];
    const int n = GetRamschMostPoints(list, nullptr, nullptr);
    // On a tie every tied seat is shown as receiving the skat, so its points appear on more than
    // one line.
    for (int i = 0; i < n; ++i) receives = receives || list[i] == p;
  }
  if (receives) line += Text("SID_SKAT_POINTSINSKAT_FORMAT", {std::to_string(GetSkatPoints()).c_str()});
  line += ".";
  if (IsVirgin(p)) line += Text("SID_SKAT_ISVIRGIN_FORMAT", {name});
  return line;
}

int SkatState::GetRamschResult(std::string* loserText, std::string* scoreText, const char* humanName) const {
  int score = GetRamschLoserPoints();
  // A negative score means the list was empty; leaving here keeps list[0] below from being read
  // unset.
  if (score < 0) return 0;
  int list[SKAT_NUM_PLAYERS];
  const int n = GetRamschMostPoints(list, nullptr, nullptr);
  const bool durchmarsch = IsDurchmarsch();
  // A Durchmarsch is never shared, and its text names one winner.
  const bool shared = !durchmarsch && n > 1;
  const char* name = NameOf(list[0], humanName);
  if (loserText) {
    if (shared) {
      loserText->clear();
      for (int i = 0; i < n; ++i) *loserText += (i ? ", " : "") + std::string(NameOf(list[i], humanName));
      *loserText += std::string(" ") + Text("SID_SKAT_LOSE") + ".";
    } else {
      *loserText = std::string(name) + std::string(" ") + Text(durchmarsch ? "SID_SKAT_WINS" : "SID_SKAT_LOSES") + "!";
      if (durchmarsch) *loserText += Text("SID_SKAT_SHOTMOON_FORMAT", {name});
    }
  }
  std::string text;
  if (scoreText)
    text = Text("SID_SKAT_RAMSCHSCORE_FORMAT", {shared ? Text("SID_SKAT_LOSERS_CAP").c_str() : name,
                                                Text(durchmarsch ? "SID_SKAT_SCORED" : "SID_SKAT_LOST").c_str(),
                                                std::to_string(score).c_str()});
  bool multiplied = false;
  // Doubled for each seat that took no trick, and for each skat passed on
  // unseen.
  auto factor = [&](int count, const char* one, const char* more) {
    if (count <= 0) return;
    // Each count is a power of two, and the factors multiply: 60 points with one virgin and one
    // skat pass become 120, then 240, and the loser gets -240. Two virgins alone make it times
    // four.
    score *= 1 << count;
    multiplied = true;
    if (scoreText)
      text += Text(count == 1 ? one : more, {std::to_string(1 << count).c_str(), std::to_string(count).c_str()});
  };
  // A Durchmarsch always leaves two virgins, so counting them would quadruple every one. Skat
  // passes double it all the same.
  if (!durchmarsch) factor(GetNumVirgins(), "SID_SKAT_ONEVIRGIN_FORMAT", "SID_SKAT_NUMVIRGINS_FORMAT");
  factor(GetRamschNumSkatPasses(), "SID_SKAT_ONESKATPASS_FORMAT", "SID_SKAT_NUMSKATPASSES_FORMAT");
  if (scoreText) *scoreText = text + (multiplied ? Text("SID_SKAT_TOTAL", {std::to_string(score).c_str()}) : ".");
  return durchmarsch ? score : -score;
}
