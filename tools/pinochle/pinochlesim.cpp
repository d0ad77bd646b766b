/*
 * Plays Pinochle between computer seats with no table on screen, and finds the melds of a hand
 * given as text. In the flow, cues and flags collect on the hooks, Step takes one at a time and
 * runs the deal or room state behind it, and PlayHand repeats this until the hand count goes up.
 * SendMove logs the moves announced to it, while Step logs what it learns from the table around a
 * state. The meld finder runs no flow: it fills West's hand, asks the computer player for one
 * group after another and returns a report that FormatPinochleMelds turns into text.
 */
#include "tools/pinochle/pinochlesim.h"

#include <cstdio>
#include <sstream>

#include "Card/pinochle/pinochlescript.h"

namespace {

// Indexed by a tile's meldType, so the order must follow the meld type values; entry 0 also stands
// in for a type out of range.
const char* const KIND_NAMES[] = {"none",      "dix",    "turned dix", "pinochle", "aces around",
                                  "kings around", "queens around", "jacks around", "marriage",
                                  "royal marriage", "run",    "run on a royal marriage"};
// Indexed by suit, 1 to 4; the blank at 0 covers a missing or out-of-range suit.
const char* const SUIT_NAMES[] = {"", "clubs", "diamonds", "hearts", "spades"};

void AppendWord(std::string& text, const std::string& word) {
  if (!text.empty()) text += ' ';
  text += word;
}

// Packs a card's meld state into one number, so a single comparison shows whether a meld touched
// it. With flags of 0 or 1, meldId 1 and only aroundUsed set give 8 + 2 = 10.
int Marks(const PinochleCard* c) {
  return c->meldId * 8 + c->sequenceUsed * 4 + c->aroundUsed * 2 + c->specialUsed;
}

std::string CardText(const PinochleCard* c) {
  char text[8];
  FormatCardCode(text, c->rank, c->suit, false);
  return text;
}

}  // namespace

std::string PinochleCardText(const PinochleCard* card) { return card ? CardText(card) : "--"; }

// Only writes to the log, and does nothing until both log and game are set. The name comes from
// the game's current player, not from the move.
void PinochleFlowHooks::SendMove(const PinochleMove& move) {
  if (!log || !game) return;
  const PinochlePlayer* p = game->GetPlayer(game->currentPlayer);
  const std::string name = p ? p->GetPlayerName() : "?";
  switch (move.type) {
    case GMPI_DEAL: {
      std::string line = "SUMMARY: hand " + std::to_string(game->handNumber) + " deck";
      // Runs from the highest index down because the deck's top is its highest index: the line
      // starts with the top card.
      for (int i = game->GetDeckSize() - 1; i >= 0; --i) {
        int rank = 0, suit = 0;
        PinochleGame::DecodeCard(move.values[i], rank, suit);
        char text[8];
        FormatCardCode(text, rank, suit, false);
        AppendWord(line, text);
      }
      Log(line);
      return;
    }
    // A bid of 0 is a pass.
    case GMPI_BID: Log(name + (move.value ? " bids " + std::to_string(move.value) : std::string(" passes"))); return;
    case GMPI_CHOOSETRUMP: Log(name + " names trump " + SUIT_NAMES[move.value >= 1 && move.value <= 4 ? move.value : 0]); return;
    case GMPI_MELD: Log(name + " melds " + std::to_string(move.value)); return;
    case GMPI_PLAY: {
      int rank = 0, suit = 0;
      PinochleGame::DecodeCard(static_cast<PinochleCardCode>(move.value), rank, suit);
      char text[8];
      FormatCardCode(text, rank, suit, false);
      Log(name + " plays " + text);
      return;
    }
    default: return;
  }
}

PinochleFlowSim::PinochleFlowSim(int type, std::optional<uint32_t> seed, std::string* log, int skill, bool aiLines)
    : m_oHooks(seed) {
  m_oHooks.game = &m_oGame;
  m_oHooks.log = log;
  // Type and skill go in before SetUp, so the game is set up with them in place.
  m_oHooks.GetSettings().gameType = type;
  m_oHooks.GetSettings().skillLevel = skill;
  m_oGame.SetUp();
  if (log && aiLines) {
    // The lambda keeps a copy of the pointer, so the caller's string must outlive the simulation.
    m_oGame.ai->SetLog([log](const char* line) { *log += line; });
  } else {
    m_oGame.ai->SetLog(nullptr);
  }
  // Step runs only what is already cued, so state 0 is run directly to start the flow.
  PinochleRunRoomState(m_oGame, 0);
}

bool PinochleFlowSim::Step() {
  PinochleFlowHooks& h = m_oHooks;
  if (h.dealState >= 0 && h.dealCue >= 0) {
    // Cleared before the state runs, so that a cue the state sets for its successor survives;
    // cueTicks below is treated the same way.
    h.dealCue = -1;
    m_oGame.RunDealState(h.dealState);
    return true;
  }
  if (h.cueTicks >= 0) {
    h.cueTicks = -1;
    // These values are read first because running the state may change them, and the log lines
    // below need the old ones.
    const int state = h.nextState;
    const int trick = m_oGame.trickNumber;
    const int top = m_oGame.deck->GetTopCard();
    const PinochlePlayer* melder = state == 5 ? m_oGame.saveWinner : nullptr;
    const int meldBefore = melder ? melder->meldPoints : 0;
    PinochleRunRoomState(m_oGame, state);
    // The gain is the difference: meld points going from 4 to 19 log "melds 15 (meld 19)".
    if (melder && melder->meldPoints != meldBefore)
      h.Log(std::string(melder->GetPlayerName()) + " melds " + std::to_string(melder->meldPoints - meldBefore) +
            " (meld " + std::to_string(melder->meldPoints) + ")");
    // m_bTrumpShown limits this line to once a hand; closing the standings clears it.
    if (state == 7 && trick == 1 && m_oGame.trumpCard && m_oGame.GetGameType() >= PGT_TEAMPINOCHLE &&
        !m_oGame.AllMelded() && m_oGame.players[0]->cardPlayed == nullptr && !m_bTrumpShown) {
      m_bTrumpShown = true;
      h.Log("Trump card " + PinochleCardText(m_oGame.trumpCard));
    }
    if (state == 3 && m_oGame.saveWinner)
      h.Log("Trick " + std::to_string(trick) + " to " + m_oGame.saveWinner->GetPlayerName());
    // The stock is the top index plus one, before and after the state: a top of 23 falling to 21
    // prints "stock 24 -> 22".
    if (state == 6 && m_oGame.saveWinner && m_oGame.GetTwoHandLoser()) {
      const PinochlePlayer* w = m_oGame.saveWinner;
      const PinochlePlayer* l = m_oGame.GetTwoHandLoser();
      h.Log(std::string(w->GetPlayerName()) + " draws " + PinochleCardText(w->cardPlayed) + ", " + l->GetPlayerName() +
            " draws " + PinochleCardText(l->cardPlayed) + " (stock " + std::to_string(top + 1) + " -> " +
            std::to_string(m_oGame.deck->GetTopCard() + 1) + ")");
    }
    return true;
  }
  if (h.standingsOpen) {
    h.standingsOpen = false;
    ++m_nHands;
    // A fresh result empties the vectors, which would otherwise grow by one set of seats every
    // hand.
    lastHand = HandResult{};
    lastHand.bidWinner = m_oGame.bidWinner;
    lastHand.highBid = m_oGame.highBid;
    std::string line = "SUMMARY: hand scores";
    for (int s = 0; s < m_oGame.GetNumberOfPlayers(); ++s) {
      const PinochlePlayer* p = m_oGame.GetPlayer(s);
      lastHand.counters.push_back(p->counters);
      lastHand.melds.push_back(p->meldPoints);
      lastHand.scores.push_back(p->handScore);
      lastHand.totals.push_back(p->total);
      line += std::string(" ") + p->GetPlayerName() + " " + std::to_string(p->counters) + "+" +
              std::to_string(p->meldPoints) + "=" + std::to_string(p->handScore) + " (" + std::to_string(p->total) + ")";
    }
    h.Log(line);
    if (m_oGame.IsGameOver()) {
      ++m_nGames;
      h.Log("SUMMARY: game over");
    }
    m_bTrumpShown = false;
    // Comes last, since the scores and IsGameOver above must be read before the table moves on.
    m_oGame.EndHand(3);
    return true;
  }
  return false;
}

PinochlePlayer* PinochleFlowSim::SeatToPlay() {
  PinochleGame& g = m_oGame;
  const int trick = g.trickNumber;
  // The two-hand game skips the AllMelded test; in the others no card is chosen until all have
  // melded.
  if (trick < 1 || trick > g.GetNumberOfTricks() || (!g.IsTwoHand() && !g.AllMelded())) return nullptr;
  PinochlePlayer* me = g.GetPlayer(g.currentPlayer);
  const PinochlePlayer* lead = g.GetPlayer(g.leader);
  if (!me || !lead || me->cardPlayed || (me != lead && !lead->cardPlayed)) return nullptr;
  // The two-hand game holds twelve cards while the stock lasts.
  const int left = g.GetNumberOfTricks() - trick + 1;
  // With 12 tricks in the hand, trick 3 needs 12 - 3 + 1 = 10 cards; another count gives null.
  return me->hand->Count() == (g.IsTwoHand() && trick <= 12 ? 12 : left) ? me : nullptr;
}

bool PinochleFlowSim::PlayHand() {
  const int hands = m_nHands;
  // The cap turns a flow that keeps cueing steps without finishing a hand into a failure, as a
  // stall is.
  for (int steps = 0; steps < 100000; ++steps) {
    if (!Step()) return false;
    if (m_nHands != hands) return true;
  }
  return false;
}

PinochleSimTable::PinochleSimTable(int type) {
  m_oHooks.GetSettings().gameType = type;
  m_oGame.SetUp();
  m_oGame.NewGame();
  West()->ResetForHand();
}

PinochleMeldReport FindPinochleMelds(const char* cards, int trump, int type) {
  PinochleMeldReport report;
  if (type < PGT_TEAMAUCTION || type > PGT_TWOHANDPINOCHLE) {
    report.error = "the game type is 1 to 5";
    return report;
  }
  if (trump < CLUBS || trump > SPADES) {
    report.error = "trump is one of C, D, H, S";
    return report;
  }
  PinochleSimTable table(type);
  PinochleGame& game = table.Game();
  PinochlePlayer* p = table.West();
  game.trumpSuit = static_cast<int16_t>(trump);
  std::istringstream words(cards);
  for (std::string word; words >> word;) {
    int rank = 0, suit = 0;
    ParseCardCode(word.c_str(), 0, rank, suit);
    // Rank 0 marks a word that could not be read. Setting the owner below takes the card out of
    // the search, so a repeated word needs another copy in the pack.
    PinochleCard* card = rank ? game.deck->FindUnownedCard(rank, suit) : nullptr;
    if (!card) {
      report.error = "\"" + word + "\" is no card of this game's pack, or the pack has no more of it";
      return report;
    }
    card->owner = p;
    p->hand->AddSorted(card);
  }
  if (p->hand->Count() == 0) {
    report.error = "no cards given";
    return report;
  }
  for (const PinochleCard* c : p->hand->Cards()) AppendWord(report.hand, CardText(c));

  p->SetSelected(true);
  // Each round melds one group, and 0 points end the loop.
  for (;;) {
    MeldEntry before[MELD_TILES];
    for (int i = 0; i < MELD_TILES; ++i) before[i] = p->melds[i];
    // A card's marks before: the group's cards are those whose marks change.
    std::vector<int> marks;
    for (const PinochleCard* c : p->hand->Cards()) marks.push_back(Marks(c));
    const int points = game.ai->MeldNext(p);
    if (points == 0) break;
    PinochleMeldGroup group;
    group.points = points;
    for (int i = 0; i < MELD_TILES; ++i) {
      const MeldEntry& e = p->melds[i];
      // A tile counts as changed when its type or count differs; the first such tile describes the
      // group.
      if (e.meldType == mtNone || (e.meldType == before[i].meldType && e.count == before[i].count)) continue;
      group.kind = KIND_NAMES[e.meldType < mtLast ? e.meldType : 0];
      group.suit = e.suit;
      group.count = e.count;
      break;
    }
    // Marks are matched by position, so this relies on MeldNext leaving the hand's order and size
    // alone.
    for (int i = 0; i < p->hand->Count(); ++i)
      if (Marks(p->hand->At(i)) != marks[static_cast<size_t>(i)]) AppendWord(group.cards, CardText(p->hand->At(i)));
    report.groups.push_back(group);
    report.total += points;
  }
  p->SetSelected(false);
  return report;
}

// An error replaces the whole report with one line.
std::string FormatPinochleMelds(const PinochleMeldReport& report) {
  if (!report.error.empty()) return "pellor-pinochle: " + report.error + "\n";
  std::string out = "Hand: " + report.hand + "\n";
  char line[256];
  int n = 0;
  for (const PinochleMeldGroup& g : report.groups) {
    std::string kind = g.kind;
    if (g.count > 1) kind += " x" + std::to_string(g.count);
    // Either dix is printed without its suit; a marriage with count 2 and suit 3 becomes "marriage
    // x2 in hearts".
    if (g.suit != 0 && g.kind != "dix" && g.kind != "turned dix") kind += std::string(" in ") + SUIT_NAMES[g.suit <= SPADES ? g.suit : 0];
    std::snprintf(line, sizeof line, "Meld %d: %s, %d: %s\n", ++n, kind.c_str(), g.points, g.cards.c_str());
    out += line;
  }
  if (report.groups.empty()) out += "No meld.\n";
  out += "Total: " + std::to_string(report.total) + "\n";
  return out;
}
