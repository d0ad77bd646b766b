// The chooser's picture of every variant is a miniature of the variant's
// table as it is dealt: the recipes in data/card-games/images/
// solitairepreviews.txt list where each card lies, face up or down, where
// the empty piles and the stock stand. They are written from the tables
// themselves, and this test keeps them true: a table whose layout changes
// fails here until its recipe is written again with
//
//   PELLOR_WRITE_SOL_PREVIEWS=1 build/tests/card_solitaire_tests
//       --gtest_filter='*EveryPreviewIsTheTableAsDealt*'
//
// The faces shown come from the deal the recipes were written from; which
// cards are dealt is no part of the check (any deal gives the table its
// shape), where and how they lie is.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Card/solitaire/room/solarcade.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/solgameinfo.h"
#include "Card/solitaire/solvariants.h"
#include "tests/card/solitaire/soltable.h"

namespace {
namespace solpreview_test {

using namespace soltest;

const std::string kRecipes = std::string(PELLOR_FIXTURES) + "/../../data/card-games/images/solitairepreviews.txt";

struct Item {
  int priority;
  int order;
  std::string text;  // "x:y:code"
};

std::string CodeOf(const SolCard* card) {
  if (!card->IsFaceUp()) return "b";
  const SolCardFace face = card->Face();
  static const char ranks[] = "?A23456789TJQKA", suits[] = "SCDH";
  return std::string(1, ranks[std::clamp(face.rank, 0, 14)]) + suits[std::clamp(face.oldSuit, 0, 3)];
}

// The recipe of the table on the screen now (the variant's opening deal).
std::string TableRecipe(int id, const std::string& name) {
  SolitaireGameInfoEntry info;
  FindGameInfo(id, info);
  std::vector<Item> cards;
  std::vector<std::string> places;
  int cardW = 0, cardH = 0;
  std::set<const SolCard*> listed;
  auto add = [&](const SolCard* card) {
    if (!card || card->IsHidden() || !listed.insert(card).second) return false;
    const IntRect& r = card->GetRect();
    cardW = r.right - r.left;
    cardH = r.bottom - r.top;
    cards.push_back({card->GetPriority(), static_cast<int>(cards.size()),
                     std::to_string(r.left) + ":" + std::to_string(r.top) + ":" + CodeOf(card)});
    return true;
  };
  for (int i = 0; i < solGame->GetRegisteredCount(); ++i) {
    const SolHand* hand = solGame->GetRegistered(i);
    if (!hand) continue;
    int shown = 0;
    for (int k = 0; k < hand->Size(); ++k) shown += add(hand->GetCard(k));
    if (shown == 0 && hand->outlineView && hand->outlineView->IsShown()) {
      const IntRect& r = hand->outlineView->GetRect();
      places.push_back(std::to_string(r.left) + ":" + std::to_string(r.top));
    }
  }
  // Cards a game lays outside its piles (Calculation's first foundation
  // cards).
  for (int i = 0; solGame->deck && i < solGame->deck->Size(); ++i) add(solGame->deck->GetCard(i));
  std::stable_sort(cards.begin(), cards.end(), [](const Item& a, const Item& b) { return a.priority < b.priority; });
  std::string stock;
  if (solGame->stock && VariantHasStock(id)) {
    if (solGame->stock->GetCardCount() > 0 && solGame->stock->IsShown())
      stock = std::to_string(solGame->stock->GetX()) + ":" + std::to_string(solGame->stock->GetY()) + ":" +
              std::to_string(solGame->stock->GetCardCount());
    else if (kivView* outline = solGame->stock->GetOutline(); outline && outline->IsShown())
      places.push_back(std::to_string(outline->GetRect().left) + ":" + std::to_string(outline->GetRect().top));
  }
  std::ostringstream out;
  out << "# " << name << " (variant " << id << ", chooser place " << GetChooserPosition(id) << ")\n";
  out << info.picture << " soltable size=240x180 table=800x600 card=" << (cardW ? cardW : 75) << "x"
      << (cardH ? cardH : 113);
  if (auto* arcade = dynamic_cast<ArcadeGame*>(solGame); arcade && arcade->GetBackground())
    out << " backdrop=" << arcade->GetBackground()->GetView();
  out << "\n";
  if (!stock.empty()) out << "  stock=" << stock << "\n";
  if (!places.empty()) {
    out << "  places=";
    for (size_t i = 0; i < places.size(); ++i) out << (i ? "," : "") << places[i];
    out << "\n";
  }
  if (!cards.empty()) {
    out << "  cards=";
    for (size_t i = 0; i < cards.size(); ++i) out << (i ? "," : "") << cards[i].text;
    out << "\n";
  }
  return out.str();
}

// A recipe's table shape: its lines with the cards' places as a sorted
// list and the number of cards face down, the faces left out. Which card
// lies where, and so which lie face down in a game that turns cards
// after its deal (Baker's Dozen puts its kings at the bottom), changes
// with the deal; the places and counts do not.
std::string Shape(const std::string& recipe) {
  std::string out;
  std::istringstream in(recipe);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#", 0) == 0) continue;
    if (line.rfind("  cards=", 0) == 0) {
      std::vector<std::string> at;
      int down = 0;
      std::istringstream items(line.substr(8));
      for (std::string item; std::getline(items, item, ',');) {
        const size_t colon = item.rfind(':');
        at.push_back(item.substr(0, colon));
        down += item.substr(colon + 1) == "b";
      }
      std::sort(at.begin(), at.end());
      line = "  " + std::to_string(down) + " of " + std::to_string(at.size()) + " cards face down, at";
      for (const std::string& place : at) line += " " + place;
    }
    out += line + "\n";
  }
  return out;
}

// The stored recipes by picture number, each from its comment line to the
// next.
std::map<int, std::string> StoredRecipes() {
  std::map<int, std::string> out;
  std::ifstream in(kRecipes);
  std::string comment;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# ", 0) == 0) {
      comment = line + "\n";
    } else if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
      number = std::atoi(line.c_str());
      out[number] = comment + line + "\n";
    } else if (number && line.rfind("  ", 0) == 0) {
      out[number] += line + "\n";
    }
  }
  return out;
}

const char* const kHeader =
    "# The solitaire chooser's picture of each variant (its panel shows it at\n"
    "# (517, 250)): a miniature of the variant's table as it is dealt, every\n"
    "# card where it lies (top left corner in the 800x600 window, bottom first,\n"
    "# \"b\" face down), the empty piles' outlines and the stock. Written from the\n"
    "# tables themselves by the solitaire tests (tests/card/solitaire/\n"
    "# solpreview_test.cpp tells how); they fail when a table no longer matches.\n";

TEST_F(SolShellTest, EveryPreviewIsTheTableAsDealt) {
  const bool write = std::getenv("PELLOR_WRITE_SOL_PREVIEWS") != nullptr;
  const std::map<int, std::string> stored = StoredRecipes();
  std::string file = kHeader;
  for (int position = 1; position < SOL_CHOOSER_POSITIONS; ++position) {
    const int id = GetChooserGame(position);
    SCOPED_TRACE(VariantNameKey(id));
    ASSERT_NE(EnterVariant(id), nullptr);
    SolitaireGameInfoEntry info;
    ASSERT_TRUE(FindGameInfo(id, info));
    const std::string recipe = TableRecipe(id, m_poShell->GetString(info.nameKey.c_str()));
    file += recipe;
    auto found = stored.find(info.picture);
    if (write) continue;
    ASSERT_NE(found, stored.end()) << "no preview recipe for picture " << info.picture << " in " << kRecipes;
    EXPECT_EQ(Shape(found->second), Shape(recipe)) << "the preview no longer shows the table as dealt";
  }
  if (write) {
    std::ofstream(kRecipes) << file;
    GTEST_SKIP() << "wrote " << kRecipes;
  }
  EXPECT_EQ(stored.size(), 50u) << "one preview for each variant and no other";
}

}  // namespace solpreview_test
}  // namespace
