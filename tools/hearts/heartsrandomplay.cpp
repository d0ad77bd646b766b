/*
 * Plays whole games of Hearts directly on the rules, each seat choosing through the computer
 * player or at random from its legal cards. PlayGame repeats PlayHand and NextHand until the rules
 * call the game finished; PlayHand runs Deal, Pass, the tricks and the scoring, and checks the
 * points against the sum a hand must give. The steps share the state's record, and the deal, the
 * random seats and the computer player use one random source, so an added or moved draw changes
 * the games a seed gives.
 */
#include "tools/hearts/heartsrandomplay.h"

#include <cstring>

#include "host/host.h"
#include "shell/character.h"
#include "shell/characterlines.h"

namespace {

// The options as a new player has them.
void SetUsualOptions(uint8_t* block) {
  std::memset(block, 0, HEARTS_SETTINGS_SIZE);
  block[0] = 1;   // the queen of spades breaks hearts
  block[2] = 1;   // the two of clubs leads
  block[4] = 1;   // passing alternates
  block[9] = 1;   // a leader may claim the rest
  block[12] = 2;  // intermediate
}

const char* PassDirectionName(int direction) {
  switch (direction) {
    case HEARTS_PASS_LEFT: return "left";
    case HEARTS_PASS_RIGHT: return "right";
    case HEARTS_PASS_ACROSS: return "across";
    default: return "none";
  }
}

std::string CardsText(const CardCode* cards, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (cards[i] == EMPTY_CARD) continue;
    if (!text.empty()) text += ' ';
    text += HeartsCardText(cards[i]);
  }
  return text;
}

}  // namespace

const char* HeartsSeatName(int seat) {
  static const char* const kNames[] = {"South", "West", "North", "East"};
  return seat >= 0 && seat < HEARTS_NUM_PLAYERS ? kNames[seat] : "nobody";
}

std::string HeartsCardText(CardCode card) {
  if (card == EMPTY_CARD) return "--";
  char text[8];
  FormatCardCode(text, GetRank(card), GetSuit(card), false);
  return text;
}

TableHeartsHooks::TableHeartsHooks() { SetUsualOptions(block); }

bool TableHeartsHooks::IsPlayerHuman(int seat) { return seat >= 0 && seat == humanSeat; }

const char* TableHeartsHooks::GetPlayerName(int seat) { return HeartsSeatName(seat); }

const char* TableHeartsHooks::GetString(const char* sid) {
  if (sid && std::strcmp(sid, "SID_HEARTS_TRICKHISTORY_FORMAT") == 0) return "%s led, %s took %s points";
  return "";
}

void TableHeartsHooks::NoteCardPlayed(int observer, int player, CardCode, int skillLevel) {
  ++playsNoted;
  if (ai && ((aiSeats >> observer) & 1)) ai->NoteCardPlayed(observer, player, skillLevel);
}

int TableHeartsHooks::PickRandomComputerSeat() {
  bool any = false;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) any = any || IsPlayerAI(p);
  // Without a computer seat the loop below would never end.
  if (!any || !random) return -1;
  // Draws again until a computer seat comes up, which gives those seats equal chances; the number
  // of draws varies.
  for (;;) {
    int seat = static_cast<int>(random->Range(HEARTS_NUM_PLAYERS));
    if (IsPlayerAI(seat)) return seat;
  }
}

void TableHeartsHooks::AwardLeadReward(int leader) {
  ++leadRewards;
  lastLeadRewardSeat = leader;
}

HeartsRandomTable::HeartsRandomTable(std::optional<uint32_t> seed)
    : m_oRandom(seed), m_oState(m_oHooks, m_oRandom), m_oAI(m_oState, m_oHooks, m_oRandom) {
  // The computer player was built from the hooks, so the hooks can be given it only now; Reset
  // comes after, with both pointers in place.
  m_oHooks.ai = &m_oAI;
  m_oHooks.random = &m_oRandom;
  m_oState.Reset();
}

// One bit a seat: mask 5 means South and North.
void HeartsRandomTable::SetComputerSeats(unsigned mask) { m_oHooks.aiSeats = mask & 0xF; }

void HeartsRandomTable::SetDrainLog(bool drain, bool write) {
  // Switching draining on drops older text, so assertions from before are not counted.
  if (drain && !m_bDrainLog) host::Headless().ClearRecords();
  m_bDrainLog = drain;
  m_bWriteLog = write;
}

void HeartsRandomTable::DrainLog() {
  if (!m_bDrainLog) return;
  const std::string& text = host::Headless().DebugText();
  for (size_t at = text.find("Assert:"); at != std::string::npos; at = text.find("Assert:", at + 1)) {
    // The count goes on, but only the first ten are kept as text. If the last line has no newline,
    // the length becomes huge and substr stops at the end of the text.
    if (++m_oTally.asserts <= 10) m_oTally.firstAsserts += text.substr(at, text.find('\n', at) - at) + "\n";
  }
  if (m_bWriteLog && m_pOut && !text.empty()) {
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      *m_pOut << "    | " << text.substr(start, end - start) << "\n";
      start = end + 1;
    }
  }
  // Comes last, because text refers to the records emptied here.
  host::Headless().ClearRecords();
}

void HeartsRandomTable::Chat(int event) {
  if (!m_oHooks.aiSeats) return;
  CardRemark request;
  if (!m_oAI.ChooseChat(event, request)) return;
  ++m_oTally.speechRequests;
  if (request.seat < 0 || request.seat >= HEARTS_NUM_PLAYERS) ++m_oTally.speechWithoutSeat;
  // Brings out the log written while choosing the remark ahead of the remark itself.
  DrainLog();
  if (m_pOut) {
    const Situation& situation = CharacterLines::FindSituation(request.situation);
    *m_pOut << "    " << HeartsSeatName(request.seat) << " says a line of " << situation.name;
    if (request.alternativeSituation != -1) {
      const Situation& alternative = CharacterLines::FindSituation(request.alternativeSituation);
      *m_pOut << " (or " << alternative.name << ")";
    }
    *m_pOut << "\n";
  }
}

void HeartsRandomTable::Deal() {
  HeartsStateRecord& r = m_oState.m_oRecord;
  m_oDeck.Build(DECK_STANDARD);
  m_oDeck.Shuffle(true, &m_oRandom);
  int receiver = HeartsState::NextSeat(r.dealer);
  for (int i = 0; i < HEARTS_NUM_PLAYERS * HEARTS_HAND_SIZE; ++i) {
    AddCard(r.seats[receiver].hand, HEARTS_HAND_SIZE, m_oDeck.DealCard());
    receiver = HeartsState::NextSeat(receiver);
  }
  for (HeartsSeat& seat : r.seats) SortCards(seat.hand, HEARTS_HAND_SIZE, 3);
  r.trickNumber = 1;
  // The direction must be settled before the heading names it and before Pass uses it.
  if (r.firstHandPending) m_oState.ChooseFirstPassDirection();
  if (m_pOut) {
    *m_pOut << "Hand " << r.handNumber << ": " << HeartsSeatName(r.dealer) << " deals, passing "
            << PassDirectionName(r.passDirection) << "\n";
    WriteHands();
  }
}

void HeartsRandomTable::Pass() {
  HeartsStateRecord& r = m_oState.m_oRecord;
  for (int p = m_oState.GetNextToPass(); p != -1; p = m_oState.GetNextToPass()) {
    // When the leader's turn to pass comes, the copy is taken before its own cards are picked out.
    if (p == r.leader) m_oState.TakeHandStartCopy();
    if (IsComputerSeat(p)) {
      CardCode cards[HEARTS_PASS_SIZE];
      m_oAI.ChoosePass(p, m_oState.GetSkillLevel(), cards);
      for (CardCode card : cards) {
        // A missing card, or one the seat does not hold, is counted and skipped; the loop below
        // fills its place at random.
        if (card == EMPTY_CARD || !HeartsState::Holds(r.seats[p].hand, HEARTS_HAND_SIZE, card)) {
          ++m_oTally.passMistakes;
          continue;
        }
        m_oState.SelectPassCard(p, card);
      }
      DrainLog();
    }
    // Picks only what is still lacking: three for a seat that has chosen nothing, one for a
    // computer seat with one bad card.
    for (int k = CountCards(r.seats[p].passSelection) ; k < HEARTS_PASS_SIZE; ++k) {
      // Counted anew for each pick, as the draw must cover just the filled slots at the front of
      // the hand.
      const int held = CountCardsOfSuit(r.seats[p].hand, HEARTS_HAND_SIZE, ANY_SUIT);
      m_oState.SelectPassCard(p, r.seats[p].hand[m_oRandom.Range(static_cast<uint32_t>(held))]);
    }
    r.seats[p].passDone = true;
  }
  r.passStarted = true;
  if (r.passDirection == HEARTS_PASS_NONE) {
    r.leader = static_cast<int8_t>(m_oState.GetFirstLeader());
    m_oState.TakeHandStartCopy();
    return;
  }
  m_oState.ExchangePassedCards();
  // Asked after the exchange, because the two of clubs, which leads under the usual options, may
  // have changed hands.
  r.leader = static_cast<int8_t>(m_oState.GetFirstLeader());
  if (m_pOut) WritePasses();
}

CardCode HeartsRandomTable::ChooseLegalCard(int p) {
  const CardCode* hand = m_oState.m_oRecord.seats[p].hand;
  CardCode legal[HEARTS_HAND_SIZE];
  int n = 0;
  // Cards lie packed at the front, so the first empty slot ends the hand.
  for (int i = 0; i < HEARTS_HAND_SIZE && hand[i] != EMPTY_CARD; ++i)
    if (m_oState.IsLegalPlay(p, hand[i])) legal[n++] = hand[i];
  return n ? legal[m_oRandom.Range(static_cast<uint32_t>(n))] : EMPTY_CARD;
}

void HeartsRandomTable::PlayTrick() {
  HeartsStateRecord& r = m_oState.m_oRecord;
  // Kept because r.trickNumber has moved on by the time the trick is written.
  const int t = r.trickNumber;
  for (int p = m_oState.GetNextToPlay(); p != -1; p = m_oState.GetNextToPlay()) {
    // Random seats claim too, since only CanClaimTricks is asked. The return skips the usual end
    // of a trick, so PlayHand's loop counts on ClaimRemainingTricks to move trickNumber past the
    // last trick.
    if (!r.claimChecked && m_oState.CanClaimTricks(p)) {
      // A computer seat always makes its claim.
      r.claimChecked = true;
      ++m_oTally.claims;
      m_oState.ClaimRemainingTricks(p);
      if (m_pOut) {
        *m_pOut << "  " << HeartsSeatName(p) << " claims the remaining tricks\n";
        for (int i = t; i <= HEARTS_NUM_TRICKS; ++i) WriteTrick(i);
      }
      return;
    }
    CardCode card = EMPTY_CARD;
    if (IsComputerSeat(p)) {
      card = m_oAI.ChoosePlay(p, m_oState.GetSkillLevel());
      if (card == EMPTY_CARD || !m_oState.IsLegalPlay(p, card)) {
        // A refused choice is counted and replaced by a random legal card, so the hand can be
        // played out.
        ++m_oTally.illegalPlays;
        card = ChooseLegalCard(p);
      }
    } else {
      card = ChooseLegalCard(p);
    }
    m_oState.PlayCard(p, card);
    DrainLog();
    Chat(HEARTS_CHAT_CARD_PLAYED);
  }
  Chat(HEARTS_CHAT_TRICK_COMPLETE);
  // The winner, the queen test and the recording need the cards on the table, so they come before
  // ClearPlayedCards.
  const int winner = m_oState.GetCurrentTrickWinner();
  if (m_oState.CurrentTrickGivesQueen(winner)) m_oState.SetQueensTaken(winner, m_oState.GetQueensTaken(winner) + 1);
  m_oState.RecordTrick();
  r.leader = static_cast<int8_t>(winner);
  m_oState.ClearPlayedCards();
  ++r.trickNumber;
  if (m_pOut) WriteTrick(t);
}

void HeartsRandomTable::PlayHand() {
  HeartsStateRecord& r = m_oState.m_oRecord;
  Deal();
  Pass();
  while (r.trickNumber <= HEARTS_NUM_TRICKS) PlayTrick();
  int before[HEARTS_NUM_PLAYERS];
  int totalBefore = 0;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) totalBefore += before[p] = r.seats[p].score;
  r.handScored = true;
  m_oState.ScoreHand();
  bool moon = false;
  int totalAfter = 0;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) {
    moon = moon || m_oState.ShotTheMoon(p);
    totalAfter += r.seats[p].score;
  }
  // Thirteen hearts and 13 for the queen make 26; after a moon the three other seats take 26 each,
  // 78 in all. With the jack of diamonds as a bonus a hand makes 26 - 10 = 16, while a moon is
  // still expected to make 78.
  const int expected = m_oState.GetJackDiamondsIsBonus() ? (moon ? 78 : 16) : (moon ? 78 : 26);
  ++m_oTally.hands;
  if (moon) ++m_oTally.moons;
  if (totalAfter - totalBefore != expected) ++m_oTally.badHands;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) m_oTally.points[p] += r.seats[p].score - before[p];
  if (m_pOut) WriteScores(before);
  Chat(HEARTS_CHAT_HAND_OVER);
}

void HeartsRandomTable::NextHand() {
  HeartsStateRecord& r = m_oState.m_oRecord;
  m_oState.NewHand();
  ++r.handNumber;
  r.dealer = static_cast<int8_t>(HeartsState::NextSeat(r.dealer));
  // Taken from the new dealer, so it must follow the line above. Pass replaces it with the real
  // first leader.
  r.leader = static_cast<int8_t>(HeartsState::NextSeat(r.dealer));
  r.passStarted = r.gameEndHandled = r.handScored = r.standingsShown = false;
}

void HeartsRandomTable::PlayGame() {
  HeartsStateRecord& r = m_oState.m_oRecord;
  m_oState.NewGame();
  if (m_pOut) *m_pOut << "Game " << r.gamesStarted << "\n";
  for (;;) {
    PlayHand();
    // Tested before NextHand, which would raise handNumber above the count written below.
    if (m_oState.IsGameFinished()) break;
    NextHand();
  }
  ++m_oTally.games;
  if (!m_pOut) return;
  *m_pOut << "Game over after " << r.handNumber << " hands:";
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    if (m_oState.IsGameWinner(p)) *m_pOut << " " << HeartsSeatName(p);
  *m_pOut << (m_oState.IsTie() ? " share the win" : " wins") << "\n\n";
}

// Like the other Write methods here, relies on the caller having checked m_pOut.
void HeartsRandomTable::WriteHands() {
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    *m_pOut << "  " << HeartsSeatName(p) << ": " << CardsText(m_oState.m_oRecord.seats[p].hand, HEARTS_HAND_SIZE)
            << "\n";
}

void HeartsRandomTable::WritePasses() {
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    *m_pOut << "  " << HeartsSeatName(p) << " passes " << CardsText(m_oState.m_oRecord.passedCards[p], HEARTS_PASS_SIZE)
            << " to " << HeartsSeatName(m_oState.GetPassTarget(p)) << "\n";
}

void HeartsRandomTable::WriteTrick(int t) {
  const HeartsTrick& trick = m_oState.m_oRecord.tricks[t - 1];
  *m_pOut << "  Trick " << t << ":";
  for (int i = 0; i < HEARTS_NUM_PLAYERS; ++i) {
    // Writes in the order of play: a leader of 3 gives seats 3, 0, 1, 2, so East comes first.
    int seat = (trick.leader + i) % HEARTS_NUM_PLAYERS;
    *m_pOut << (i ? ", " : " ") << HeartsSeatName(seat) << " " << HeartsCardText(trick.cards[seat]);
  }
  int points = 0;
  int winner = m_oState.GetTrickResult(t, nullptr, &points, true);
  *m_pOut << " -> " << HeartsSeatName(winner) << " takes " << points << (points == 1 ? " point" : " points") << "\n";
}

void HeartsRandomTable::WriteScores(const int before[HEARTS_NUM_PLAYERS]) {
  const HeartsStateRecord& r = m_oState.m_oRecord;
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    if (m_oState.ShotTheMoon(p)) *m_pOut << "  " << HeartsSeatName(p) << " shoots the moon!\n";
  *m_pOut << "  This hand:";
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
    *m_pOut << (p ? ", " : " ") << HeartsSeatName(p) << " " << r.seats[p].score - before[p];
  *m_pOut << "\n  Totals:";
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) *m_pOut << (p ? ", " : " ") << HeartsSeatName(p) << " " << r.seats[p].score;
  *m_pOut << "\n";
}
