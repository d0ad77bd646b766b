// Pitch in the simulator: four computer players through a small sequencer
// that takes the game flow's steps in its order (a pending remark, the deal,
// the end of a hand, a completed trick, the next bid, the next card) until
// the room's turn flow arrives. The deal shuffles the 52 cards and gives
// packets of three from the dealer's left, the dealer last, in two rounds;
// the 28 cards left stay in the deck. The skill of the computers, the
// winning score and whether the dealer may match the high bid turn game by
// game. Every step checks the record, every card put to the rules' own test,
// and every scored hand moves each score by that seat's hand points, or up
// to the winning score when the game ends.
#include <cstdio>
#include <memory>

#include "Card/card.h"
#include "Card/pitch/pitchai.h"
#include "Card/pitch/pitchgame.h"
#include "Card/pitch/pitchstate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

const char* const kSeatNames[4] = {"South", "West", "North", "East"};
const char kSuitLetters[] = "?CDHS";
constexpr int kWinningScores[3] = {11, 7, 21};

class NobodyHuman : public PitchHooks {
 public:
  NobodyHuman() {
    for (bool& seat : human) seat = false;
  }
  bool WantsDebugLog() override { return false; }
};

std::string CardText(CardCode card) {
  char text[8];
  FormatCardCode(text, GetRank(card), GetSuit(card), false);
  return text;
}

class PitchCardSim : public CardSimGame {
 public:
  PitchCardSim() : m_oRandom(1), m_oState(m_oHooks, m_oRandom), m_oGame(m_oState), m_oAI(m_oState, m_oHooks, m_oRandom) {
    m_oState.Init();
  }

  const char* GetName() const override { return "Pitch"; }
  void SetLog(std::FILE* out) override { m_pLog = out; }

  void NewGame(Random&) override {
    // Every Random shares one generator: the run's stream goes on instead
    // of a reseed per game.
    PitchSettings& settings = m_oHooks.settings;
    settings.skill = 1 + m_nGames % 3;
    settings.winningScore = static_cast<uint8_t>(kWinningScores[(m_nGames / 3) % 3]);
    settings.dealerMayMatch = static_cast<uint8_t>((m_nGames / 9) % 2);
    ++m_nGames;
    m_oState.NewGame();
    m_bOver = false;
    if (m_pLog)
      std::fprintf(m_pLog, "Game %d: computers at skill %d, %d to win, the dealer %s match\n", m_nGames,
                   int(settings.skill), int(settings.winningScore), settings.dealerMayMatch ? "may" : "may not");
  }

  bool PlayMove(Random&) override {
    if (m_bOver) return false;
    const bool more = Step();
    if (!m_oState.IsValid()) {
      Assert("the record is valid", __FILE__, __LINE__);
      return false;
    }
    return more;
  }

  std::vector<int> GetDeck() const override { return CardSimDeck(DECK_STANDARD); }

  std::vector<int> GetCardsInPlay() const override {
    const PitchRecord& r = m_oState.live;
    if (r.m_cTrickNumber == 0) return GetDeck();
    std::vector<int> cards;
    for (const PitchSeat& seat : r.m_aPlayer) {
      CardSimAddCards(cards, seat.awHand, PITCH_HAND_SIZE);
      CardSimAddCards(cards, seat.awTaken, PITCH_TAKEN_SIZE);
      CardSimAddCards(cards, &seat.wCardPlayed, 1);
    }
    for (int i = 0; i <= m_oDeck.GetTop(); ++i) cards.push_back(m_oDeck.GetCard(i));
    return cards;
  }

  int GetWinner() const override {
    const int winning = GetPitchWinningScore(const_cast<NobodyHuman&>(m_oHooks));
    for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat)
      if (m_oState.live.m_aPlayer[seat].cScore >= winning) return seat;
    return -1;
  }

  void SyncState(RecordStream& stream) override { m_oState.Sync(stream); }

 private:
  int Skill() { return GetPitchSkillLevel(m_oHooks); }

  bool Step() {
    PitchRecord& r = m_oState.live;
    if (r.m_nEventKind != PITCH_EVENT_NONE) {
      PitchChat chat;
      m_oAI.GetChat(r.m_nEventKind, chat);
      const bool passed = m_oState.AllPassed() && r.m_nEventKind != PITCH_EVENT_ALL_PASSED;
      r.m_nEventKind = passed ? PITCH_EVENT_ALL_PASSED : PITCH_EVENT_NONE;
      r.m_nEventSeat = -1;
      return true;
    }
    r.m_nTurnSeat = -1;
    if (r.m_cTrickNumber == 0) {
      r.m_cTrickNumber = 1;
      Deal();
      return true;
    }
    if (m_oState.IsHandOver()) return EndHand();
    if (m_oState.IsTrickComplete()) {
      const int leader = m_oState.GetLeader();
      const int winner = m_oGame.EndTrick();
      if (winner == -1) return false;
      LogTrick(leader, winner);
      m_oState.TakeTrick(winner);
      m_oState.ClearTrick();
      r.m_cTrickNumber += 1;
      return true;
    }
    const int bidder = m_oState.GetNextBidder();
    if (bidder != -1) {
      r.m_nTurnSeat = bidder;
      const int bid = m_oAI.ChooseBid(bidder, Skill());
      m_oState.PlaceBid(bidder, bid, true);
      if (m_pLog) std::fprintf(m_pLog, "  %s %s\n", kSeatNames[bidder], BidText(bid).c_str());
      return true;
    }
    const int seat = m_oState.GetNextPlayer();
    if (seat == -1) {
      Assert("seat != -1", __FILE__, __LINE__);
      return false;
    }
    r.m_nTurnSeat = seat;
    const CardCode card = m_oAI.ChooseCard(seat, Skill());
    if (!m_oState.IsValidPlay(seat, card)) {
      Assert("the computer's card is a valid play", __FILE__, __LINE__);
      return false;
    }
    const bool first = r.m_cTrump == 0;
    m_oState.PlayCard(seat, card, true);
    if (first && m_pLog) std::fprintf(m_pLog, "  trump: %c\n", kSuitLetters[r.m_cTrump]);
    return true;
  }

  void Deal() {
    m_oDeck.Build(DECK_STANDARD);
    m_oDeck.Shuffle(true, &m_oRandom);
    const int dealer = m_oState.GetDealer();
    for (int round = 0; round < 2; ++round)
      for (int i = 1; i <= PITCH_NUM_PLAYERS; ++i)
        for (int card = 0; card < 3; ++card)
          AddCard(m_oState.GetHandSlots((dealer + i) % PITCH_NUM_PLAYERS), PITCH_HAND_SIZE, m_oDeck.DealCard());
    for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) m_oState.SortHand(m_oState.GetHandSlots(seat), PITCH_HAND_SIZE, seat);
    if (!m_pLog) return;
    std::fprintf(m_pLog, " Hand %d, %s deals; scores %d %d %d %d\n", m_oState.live.m_nHandNumber, kSeatNames[dealer],
                 m_oState.GetScore(0), m_oState.GetScore(1), m_oState.GetScore(2), m_oState.GetScore(3));
    for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
      std::fprintf(m_pLog, "  %-5s:", kSeatNames[seat]);
      for (int i = 0; i < PITCH_HAND_SIZE; ++i) std::fprintf(m_pLog, " %s", CardText(m_oState.GetHand(seat)[i]).c_str());
      std::fprintf(m_pLog, "\n");
    }
  }

  static std::string BidText(int bid) {
    if (bid == 0) return "passes";
    if (bid == PITCH_SMUDGE) return "bids the smudge";
    return "bids " + std::to_string(bid);
  }

  // The trick from its leader round, and who took it.
  void LogTrick(int leader, int winner) {
    if (!m_pLog) return;
    std::fprintf(m_pLog, "  trick %d:", int(m_oState.GetTrickNumber()));
    int points = 0;
    for (int i = 0; i < PITCH_NUM_PLAYERS; ++i) {
      const int seat = (leader + i) % PITCH_NUM_PLAYERS;
      const CardCode card = m_oState.GetPlayerCardPlayed(seat);
      points += PitchState::GetCardPoints(card);
      std::fprintf(m_pLog, "%s %s %s", i ? "," : "", kSeatNames[seat], CardText(card).c_str());
    }
    std::fprintf(m_pLog, "; %s takes it (%d for game)\n", kSeatNames[winner], points);
  }

  bool EndHand() {
    PitchRecord& r = m_oState.live;
    if (!r.m_bHandScored) {
      r.m_bHandScored = 1;
      if (m_oState.AllPassed()) {
        if (m_pLog) std::fprintf(m_pLog, "  all passed\n");
        return true;
      }
      int before[PITCH_NUM_PLAYERS];
      for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) before[seat] = m_oState.GetScore(seat);
      m_oState.ScoreHand();
      CheckScores(before);
      return true;
    }
    if (m_oState.IsGameOver()) {
      if (m_pLog) std::fprintf(m_pLog, " %s wins the game\n", kSeatNames[m_oState.GetWinner()]);
      m_bOver = true;
      return false;
    }
    m_oState.NewHand();
    return true;
  }

  // Each score moves by its seat's hand points; when the game ends, the
  // winner stands at the winning score and nobody has more points than the
  // hand gave.
  void CheckScores(const int (&before)[PITCH_NUM_PLAYERS]) {
    const int winning = GetPitchWinningScore(m_oHooks);
    const bool over = m_oState.IsGameOver();
    const int bidder = m_oState.GetBidWinner();
    if (m_pLog) {
      auto name = [](int seat) { return seat == -1 ? "nobody" : kSeatNames[seat]; };
      std::fprintf(m_pLog, "  high %s, low %s, jack %s, game %s; %s %s\n", name(r().m_nHighSeat), name(r().m_nLowSeat),
                   name(r().m_nJackSeat), name(r().m_nGameSeat), kSeatNames[bidder],
                   m_oState.IsBidderSet() ? "is set" : "makes the bid");
    }
    for (int seat = 0; seat < PITCH_NUM_PLAYERS; ++seat) {
      const int moved = m_oState.GetScore(seat) - before[seat];
      const int points = m_oState.GetHandPoints(seat);
      if (m_pLog) std::fprintf(m_pLog, "  %-5s %+d -> %d\n", kSeatNames[seat], moved, m_oState.GetScore(seat));
      const bool sound = over ? (points < 0 ? moved == points : moved >= 0 && moved <= points) : moved == points;
      if (!sound) Assert("a score moves by its hand points", __FILE__, __LINE__);
    }
    if (over && m_oState.GetScore(m_oState.GetWinner()) != winning)
      Assert("the game stops at the winning score", __FILE__, __LINE__);
  }

  PitchRecord& r() { return m_oState.live; }

  NobodyHuman m_oHooks;
  Random m_oRandom;
  PitchState m_oState;
  PitchGame m_oGame;
  PitchAI m_oAI;
  LogicalDeck m_oDeck;
  std::FILE* m_pLog = nullptr;
  int m_nGames = 0;
  bool m_bOver = false;
};

}  // namespace

std::unique_ptr<CardSimGame> pitchCardSim() { return std::make_unique<PitchCardSim>(); }
