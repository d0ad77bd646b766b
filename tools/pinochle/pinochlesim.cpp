#include "tools/pinochle/pinochlesim.h"

#include <cstdio>
#include <sstream>

namespace {

const char* const KIND_NAMES[] = {"none",      "dix",    "turned dix", "pinochle", "aces around",
                                  "kings around", "queens around", "jacks around", "marriage",
                                  "royal marriage", "run",    "run on a royal marriage"};
const char* const SUIT_NAMES[] = {"", "clubs", "diamonds", "hearts", "spades"};

void AppendWord(std::string& text, const std::string& word) {
  if (!text.empty()) text += ' ';
  text += word;
}

int Marks(const PinochleCard* c) {
  return c->meldId * 8 + c->sequenceUsed * 4 + c->aroundUsed * 2 + c->specialUsed;
}

std::string CardText(const PinochleCard* c) {
  char text[8];
  FormatCardCode(text, c->rank, c->suit, false);
  return text;
}

}  // namespace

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
      if (e.meldType == mtNone || (e.meldType == before[i].meldType && e.count == before[i].count)) continue;
      group.kind = KIND_NAMES[e.meldType < mtLast ? e.meldType : 0];
      group.suit = e.suit;
      group.count = e.count;
      break;
    }
    for (int i = 0; i < p->hand->Count(); ++i)
      if (Marks(p->hand->At(i)) != marks[static_cast<size_t>(i)]) AppendWord(group.cards, CardText(p->hand->At(i)));
    report.groups.push_back(group);
    report.total += points;
  }
  p->SetSelected(false);
  return report;
}

std::string FormatPinochleMelds(const PinochleMeldReport& report) {
  if (!report.error.empty()) return "pellor-pinochle: " + report.error + "\n";
  std::string out = "Hand: " + report.hand + "\n";
  char line[256];
  int n = 0;
  for (const PinochleMeldGroup& g : report.groups) {
    std::string kind = g.kind;
    if (g.count > 1) kind += " x" + std::to_string(g.count);
    if (g.suit != 0 && g.kind != "dix" && g.kind != "turned dix") kind += std::string(" in ") + SUIT_NAMES[g.suit <= SPADES ? g.suit : 0];
    std::snprintf(line, sizeof line, "Meld %d: %s, %d: %s\n", ++n, kind.c_str(), g.points, g.cards.c_str());
    out += line;
  }
  if (report.groups.empty()) out += "No meld.\n";
  out += "Total: " + std::to_string(report.total) + "\n";
  return out;
}
