/*
 * Plays whole games of Spades through the rules and checks the live record as it goes. PlayGame
 * runs PlayHand, which deals, bids, plays the tricks and scores, then NextHand, until the rules
 * say the game is over; the stages share the one record in m_oState. Shuffles, random bids and
 * random cards draw from the single m_oRandom, so an added or moved draw changes what follows for
 * a given seed. Failed checks are counted in m_oTally by Fault, and play goes on where it can.
 */
#include "tools/spades/spadesrandomplay.h"

#include <cstring>
#include <vector>

#include "host/host.h"
#include "tools/common/cardcodetext.h"
#include "tools/common/recordhash.h"

const char* SpadesSeatName(int seat) {
  static const char* const kNames[] = {"South", "West", "North", "East"};
  return seat >= 0 && seat < SPADES_NUM_PLAYERS ? kNames[seat] : "nobody";
}

std::string SpadesCardText(CardCode card) { return CardCodeText(card); }

const char* TableSpadesHooks::GetPlayerName(int seat) { return SpadesSeatName(seat); }

// Walks round from a random seat to the first computer seat: with computers at 0 and 3, a start at
// 1 passes 2 and picks 3. Without a random source it starts at 0; -1 means no computer seat.
int TableSpadesHooks::PickRandomComputerSeat() {
  const int from = random ? static_cast<int>(random->Range(SPADES_NUM_PLAYERS)) : 0;
  for (int i = 0; i < SPADES_NUM_PLAYERS; ++i)
    if (IsPlayerAI((from + i) % SPADES_NUM_PLAYERS)) return (from + i) % SPADES_NUM_PLAYERS;
  return -1;
}

const char* TableSpadesHooks::GetString(const char* sid) {
  static const struct {
    const char* sid;
    const char* text;
  } kTexts[] = {
      {"SID_SPADES_SCORESTART_COLON", "before"},   {"SID_SPADES_SCOREEND_COLON", "after"},
      {"SID_SPADES_BIDMADE_FORMAT", "bid %s made"}, {"SID_SPADES_BIDSET_FORMAT", "bid %s set"},
      {"SID_SPADES_BIDEXCEEDED_FORMAT", "%s %s over"}, {"SID_SPADES_TRICK_SINGLE", "trick"},
      {"SID_SPADES_TRICK_PLURAL", "tricks"},       {"SID_SPADES_NILMADE_COLON", "nil made"},
      {"SID_SPADES_NILSET_COLON", "nil set"},      {"SID_SPADES_DOUBLENILMADE_COLON", "double nil made"},
      {"SID_SPADES_DOUBLENILSET_COLON", "double nil set"}, {"SID_SPADES_10BAGS_COLON", "ten bags"},
      {"SID_SPADES_20BAGS_COLON", "twenty bags"},  {"SID_SPADES_TRICKHISTORY_FORMAT", "%s led, %s took"},
  };
  for (const auto& entry : kTexts)
    if (sid && std::strcmp(sid, entry.sid) == 0) return entry.text;
  return "";
}

SpadesRandomTable::SpadesRandomTable(uint32_t seed)
    : m_oRandom(seed), m_oState(m_oHooks, m_oRandom), m_oAI(m_oState, m_oHooks, m_oRandom) {
  // The hooks keep a pointer into this object, so the table must not be copied or moved while they
  // are in use.
  m_oHooks.random = &m_oRandom;
  m_oState.Init();
  m_oAI.CreateBidThoughts();
}

// Returns the line instead of writing it, so that a caller can ask at one moment and print at
// another. A remark is counted even when nothing is written.
std::string SpadesRandomTable::Remark(int event, int seat, bool team0Fell, bool team1Fell) {
  if (!m_uComputerSeats) return "";
  SpadesChat chat;
  if (!m_oAI.ChooseComment(event, chat, seat, team0Fell, team1Fell)) return "";
  ++m_oTally.remarks;
  return "  (" + std::string(SpadesSeatName(chat.seat)) + " remarks: situation " + std::to_string(chat.situation) + ")\n";
}

void SpadesRandomTable::WriteThoughts(int seat) {
  const SpadesBidThoughts* record = m_oAI.GetThoughts(seat);
  if (!record || !m_pOut) return;
  for (int g = 0; g < SpadesBidThoughts::GROUPS; ++g) {
    if (CountCards(record->winnerGroups[g]) == 0) continue;
    *m_pOut << "   ";
    for (CardCode card : record->winnerGroups[g])
      if (card != EMPTY_CARD) *m_pOut << " " << SpadesCardText(card);
    *m_pOut << " " << record->groupValues[g] << ";";
  }
  *m_pOut << " long spades " << record->spadeExtra << "; total " << record->GetTotal() << "\n";
}

// Nil and double nil are both stored as 0 and told apart by blind: a double nil leaves the flag as
// it was, and any other bid clears it.
void SpadesRandomTable::ComputerBid(int seat) {
  SpadesSeat& bidder = m_oState.live.seats[seat];
  const int bid = m_oAI.GetBid(seat, m_aSkill[seat]);
  ++m_oTally.computerBids;
  if (bid == SPADES_BID_DOUBLE_NIL) {
    bidder.bid = 0;
    ++m_oTally.doubleNils;
    return;
  }
  // A bid outside 0 to 13 is recorded as a fault and replaced by 1, so that the hand can still be
  // played.
  if (bid < 0 || bid > SPADES_HAND_SIZE) {
    Fault("a computer bid " + std::to_string(bid));
    bidder.bid = 1;
  } else {
    bidder.bid = static_cast<int8_t>(bid);
  }
  bidder.blind = 0;
  if (bidder.bid == 0) ++m_oTally.nils;
}

uint64_t SpadesRandomTable::StateHash() const { return RecordHash(m_oState.live); }

// Counts every fault but keeps the text of the first ten. The games count grows only when a game
// ends, so the game in progress is games + 1.
void SpadesRandomTable::Fault(const std::string& what) {
  if (++m_oTally.faults <= 10)
    m_oTally.firstFaults += "game " + std::to_string(m_oTally.games + 1) + ", hand " +
                            std::to_string(m_oState.live.handNumber) + ": " + what + "\n";
}

void DrainSpadesAsserts(SpadesPlayTally& tally) {
  const std::string& text = host::Headless().DebugText();
  for (size_t at = text.find("Assert:"); at != std::string::npos; at = text.find("Assert:", at + 1)) {
    // On a last line without a newline, find gives npos and the length is huge, which substr cuts
    // to the end of the text.
    const std::string line = text.substr(at, text.find('\n', at) - at);
    // The computer player's named fallbacks: a strategy's card replaced by
    // the first legal one, and an own-nil lead or discard that found no
    // suit. They are reported, and counted apart.
    if (line.find("(goal == SPADES_G_COVER_NIL)") != std::string::npos ||
        (line.find("Assert: false\t") == 0 && line.find("spadesainil.cpp") != std::string::npos)) {
      ++tally.fallbacks;
      continue;
    }
    if (++tally.asserts <= 10) tally.firstAsserts += line + "\n";
  }
  // Clearing after the scan keeps the next call from counting the same lines again.
  host::Headless().ClearRecords();
}

void SpadesRandomTable::DrainLog() {
  if (m_bDrainLog) DrainSpadesAsserts(m_oTally);
}

// Every card of the deck lies in a hand, on the table or in a trick record,
// and the record is one a saved game would accept.
void SpadesRandomTable::CheckCards() {
  // Turning the checks off also skips the log drain at the end.
  if (!m_bChecks) return;
  const SpadesStateData& r = m_oState.live;
  bool seen[SPADES + 1][ACEHIGH + 1] = {};
  int count = 0;
  auto see = [&](CardCode card) {
    // A card met twice counts once, so the total is the number of different cards: with one lost
    // it is 51.
    if (card == EMPTY_CARD || seen[GetSuit(card)][GetRank(card)]) return;
    seen[GetSuit(card)][GetRank(card)] = true;
    ++count;
  };
  for (const SpadesSeat& seat : r.seats) {
    see(seat.cardPlayed);
    for (CardCode card : seat.hand) see(card);
  }
  for (const SpadesTrick& trick : r.tricks)
    for (CardCode card : trick.cards) see(card);
  if (count != 52) Fault(std::to_string(count) + " cards in play");
  if (!r.IsValid()) Fault("the record is not valid");
  DrainLog();
}

void SpadesRandomTable::Deal() {
  SpadesStateData& r = m_oState.live;
  r.trickNumber = 1;
  LogicalDeck deck;
  deck.Build(DECK_STANDARD);
  deck.Shuffle(true, &m_oRandom);
  for (int i = 0; i < SPADES_HAND_SIZE * SPADES_NUM_PLAYERS; ++i) {
    // The seat after the dealer gets the first card. With dealer 3, card 5 goes to seat (3 + 1 +
    // 5) % 4 = 1, into place 5 / 4 = 1 of its hand.
    const int seat = (r.dealer + 1 + i) % SPADES_NUM_PLAYERS;
    r.seats[seat].hand[i / SPADES_NUM_PLAYERS] = deck.DealCard();
  }
  // FNV-1a of the four sorted hands: a deal met before hashes alike.
  uint64_t deal = 14695981039346656037ull;
  for (SpadesSeat& seat : r.seats) {
    // Sorted before hashing, so that the order in which a hand's cards came makes no difference to
    // the deal's hash.
    SortCardsBySuit(seat.hand, SPADES_HAND_SIZE);
    for (int suit = CLUBS; suit <= SPADES; ++suit)
      if (CountCardsOfSuit(seat.hand, SPADES_HAND_SIZE, suit) >= 7) seat.longSuit = 1;
    for (CardCode card : seat.hand) deal = (deal ^ card) * 1099511628211ull;
  }
  if (m_oDeals.insert(deal).second) ++m_oTally.distinctDeals;
  if (m_pOut) {
    *m_pOut << "Hand " << r.handNumber << ": " << SpadesSeatName(r.dealer) << " deals\n";
    for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) {
      *m_pOut << "  " << SpadesSeatName(s) << ":";
      for (CardCode card : r.seats[s].hand) *m_pOut << " " << SpadesCardText(card);
      *m_pOut << "\n";
    }
  }
  CheckCards();
}

void SpadesRandomTable::Bid() {
  SpadesStateData& r = m_oState.live;
  if (m_oState.GetNextBidder() != r.dealer) Fault("the dealer does not bid first");
  // Each pass must store a bid: that is what moves GetNextBidder on to the next seat and at last
  // to -1.
  for (int seat = m_oState.GetNextBidder(); seat != -1; seat = m_oState.GetNextBidder()) {
    SpadesSeat& bidder = r.seats[seat];
    if (IsComputer(seat)) {
      ComputerBid(seat);
    } else if (m_oRandom.Range(25) == 0) {
      // Now and then a seat bids double nil before looking; otherwise it
      // looks (no longer blind) and bids anything from nil to thirteen.
      bidder.bid = 0;
      ++m_oTally.doubleNils;
    } else {
      bidder.blind = 0;
      // One time in eight this is nil, otherwise 1 to 6 from a second draw.
      bidder.bid = static_cast<int8_t>(m_oRandom.Range(8) == 0 ? 0 : 1 + m_oRandom.Range(6));
      if (bidder.bid == 0) ++m_oTally.nils;
    }
    if (m_pOut) *m_pOut << "  " << SpadesSeatName(seat) << " bids " << int(bidder.bid) << (bidder.blind ? " blind" : "") << "\n";
    if (IsComputer(seat) && m_bShowBids) WriteThoughts(seat);
    const std::string remark = Remark(SPADES_EVENT_BID, seat);
    if (m_pOut) *m_pOut << remark;
  }
  if (m_oState.GetCurrentPlayer() != SpadesState::GetNextSeat(r.dealer)) Fault("the dealer's left does not lead");
  CheckCards();
}

void SpadesRandomTable::PlayTricks() {
  SpadesStateData& r = m_oState.live;
  while (r.trickNumber <= SPADES_NUM_TRICKS) {
    // Kept in a copy because the text below names the seat that led after CompleteTrick has run,
    // when r.leader may already have changed.
    const int leader = r.leader;
    // Only the leader is asked, before a card is played to the trick. A claim settles all the
    // tricks left and ends the play of the hand.
    if (m_oState.CanClaim(leader)) {
      if (m_pOut) *m_pOut << "  " << SpadesSeatName(leader) << " claims from trick " << int(r.trickNumber) << "\n";
      const int from = r.trickNumber;
      m_oState.ClaimRemainingTricks(leader);
      ++m_oTally.claims;
      // Trick t is stored at t - 1: a claim from trick 11 checks records 10 to 12.
      for (int t = from; t <= SPADES_NUM_TRICKS; ++t)
        if (m_oState.GetTrickWinner(r.tricks[t - 1].leader, r.tricks[t - 1].cards) != leader)
          Fault("a claimed trick is not the claimer's");
      CheckCards();
      return;
    }
    for (int seat = m_oState.GetNextPlayerInTrick(); seat != -1; seat = m_oState.GetNextPlayerInTrick()) {
      std::vector<CardCode> legal;
      for (CardCode card : r.seats[seat].hand)
        if (card != EMPTY_CARD && m_oState.IsLegalPlay(seat, card, nullptr, true)) legal.push_back(card);
      if (legal.empty()) {
        Fault("no legal card");
        return;
      }
      if (IsComputer(seat)) {
        const CardCode card = m_oAI.GetPlay(seat, m_aSkill[seat]);
        if (m_pOut && m_bLog)
          *m_pOut << "    " << SpadesSeatName(seat) << " (" << GetSpadesGoalName(m_oAI.GetLastGoal()) << "): "
                  << SpadesCardText(card) << ", " << m_oAI.GetLastReason() << "\n";
        // An illegal choice is a fault, but the first legal card is played in its place so that
        // the game can go on.
        if (card == EMPTY_CARD || !m_oState.IsLegalPlay(seat, card, nullptr, true)) {
          Fault("the computer player chose " + SpadesCardText(card) + ", which is not legal");
          m_oState.PlayCard(seat, legal[0]);
        } else {
          m_oState.PlayCard(seat, card);
        }
        CheckCards();
        continue;
      }
      m_oState.PlayCard(seat, legal[m_oRandom.Range(static_cast<uint32_t>(legal.size()))]);
      CheckCards();
    }
    // Asked before CompleteTrick settles the trick, but printed after the trick's own line.
    const std::string remark = Remark(SPADES_EVENT_TRICK, -1);
    const int winner = m_oState.CompleteTrick();
    if (m_pOut) {
      *m_pOut << "  Trick " << int(r.trickNumber) << ":";
      for (int i = 0; i < SPADES_NUM_PLAYERS; ++i)
        *m_pOut << " " << SpadesCardText(r.seats[(leader + i) % SPADES_NUM_PLAYERS].cardPlayed);
      *m_pOut << " (" << SpadesSeatName(leader) << " led, " << SpadesSeatName(winner) << " took it)\n" << remark;
    }
    CheckCards();
    // Must follow the printing, which reads each seat's cardPlayed.
    m_oState.ClearTrick();
    ++r.trickNumber;
  }
}

// Works out each side's bags separately from bids and tricks, lets the rules score the hand, then
// compares the results.
void SpadesRandomTable::ScoreHand() {
  SpadesStateData& r = m_oState.live;
  if (m_oState.GetTricksTaken(0) + m_oState.GetTricksTaken(1) + m_oState.GetTricksTaken(2) +
          m_oState.GetTricksTaken(3) != SPADES_NUM_TRICKS)
    Fault("the tricks taken do not add up to 13");
  // The bags each side must take this hand: overtricks of a made contract
  // and every trick of a nil bidder.
  int expectedBags[2] = {};
  // Seats 0 and 2 are one side, 1 and 3 the other. If a bids 4 and takes 5 while b bids nil and
  // takes 1, b's trick is one bag and a's overtrick another: two in all.
  for (int team = 0; team < 2; ++team) {
    const int a = team, b = team + 2;
    const int bidA = r.seats[a].bid, bidB = r.seats[b].bid;
    const int takenA = m_oState.GetTricksTaken(a), takenB = m_oState.GetTricksTaken(b);
    int bid = bidA + bidB, taken = takenA + takenB;
    if (bidA == 0) {
      expectedBags[team] += takenA;
      bid = bidB;
      taken = takenB;
    }
    if (bidB == 0) {
      expectedBags[team] += takenB;
      bid = bidA;
      taken = takenA;
    }
    // With two nil bids both seats' tricks are already counted, so the contract step is skipped.
    if ((bidA != 0 || bidB != 0) && taken > bid) expectedBags[team] += taken - bid;
  }
  const int totalBefore[2] = {r.totalBags[0], r.totalBags[1]};
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat) {
    const int side = SpadesState::GetTeam(seat);
    const bool nil = r.seats[seat].bid == 0, made = m_oState.GetTricksTaken(seat) == 0;
    ++m_oTally.sideBids[side];
    if (nil) {
      ++m_oTally.sideNils[side];
      if (made) ++m_oTally.sideNilsMade[side];
    }
    if (IsComputer(seat) && nil) {
      ++m_oTally.computerNils;
      if (made) ++m_oTally.computerNilsMade;
    }
  }
  const bool fell0 = m_oState.ScoreHand(0, 2, r.scoreLines[0], r.scoreValues[0]);
  const bool fell1 = m_oState.ScoreHand(3, 1, r.scoreLines[1], r.scoreValues[1]);
  r.handScored = 1;
  for (int team = 0; team < 2; ++team) {
    const int32_t* values = r.scoreValues[team];
    int sum = 0;
    for (int i = 1; i < 5; ++i)
      if (values[i] != SPADES_NO_VALUE) sum += values[i];
    if (values[5] - values[0] != sum) Fault("score lines do not add up");
    if (values[5] != r.score[team]) Fault("the last score line is not the score");
    if (r.bags[team] < 0 || r.bags[team] > 9) Fault("bags out of range");
    // The bags value has to stay within 0 to 9, so it can't show what one hand added; the growth
    // of totalBags can.
    if (r.totalBags[team] - totalBefore[team] != expectedBags[team]) Fault("total bags grew wrongly");
    if (m_pOut) {
      *m_pOut << "  " << (team == 0 ? "North-South" : "East-West") << ":";
      for (int i = 0; i < SPADES_SCORE_LINES; ++i) {
        if (!r.scoreLines[team][i][0]) continue;
        *m_pOut << (i ? "; " : " ") << r.scoreLines[team][i];
        if (values[i] != SPADES_NO_VALUE) *m_pOut << " " << values[i];
      }
      *m_pOut << " (bags " << int(r.bags[team]) << ")\n";
    }
  }
  const std::string remark = Remark(SPADES_EVENT_HAND_SCORED, -1, fell0, fell1);
  if (m_pOut) *m_pOut << remark;
  CheckCards();
}

// The order is fixed: each stage starts from what the one before left in the live record.
void SpadesRandomTable::PlayHand() {
  Deal();
  Bid();
  PlayTricks();
  ScoreHand();
  ++m_oTally.hands;
}

void SpadesRandomTable::NextHand() {
  SpadesStateData& r = m_oState.live;
  r.dealer = static_cast<int8_t>(SpadesState::GetNextSeat(r.dealer));
  r.leader = static_cast<int8_t>(SpadesState::GetNextSeat(r.dealer));
  ++r.handNumber;
  m_oState.NewHand();
}

void SpadesRandomTable::PlayGame() {
  SpadesStateData& r = m_oState.live;
  m_oState.NewGame();
  if (m_pOut) *m_pOut << "Game " << r.gamesStarted << "\n";
  for (;;) {
    if (m_oState.IsGameOver()) Fault("a hand began in a game that was over");
    PlayHand();
    if (m_oState.IsGameOver()) break;
    // Breaks off a game whose scores never reach a finish; it still counts as a game played.
    if (r.handNumber > 1000) {
      Fault("the game does not end");
      break;
    }
    NextHand();
  }
  ++m_oTally.games;
  for (int team = 0; team < 2; ++team)
    if (m_oState.IsAhead(team)) ++m_oTally.wins[team];
  if (m_pOut) {
    *m_pOut << "Game over: North-South " << r.score[0] << ", East-West " << r.score[1] << "; ";
    if (m_oState.IsAhead(0)) *m_pOut << "North-South win\n";
    else if (m_oState.IsAhead(1)) *m_pOut << "East-West win\n";
    else *m_pOut << "nobody is ahead\n";
  }
}
