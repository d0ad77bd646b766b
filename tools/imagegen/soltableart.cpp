/*
 * Turns a recipe's positions, given in table pixels, into one small picture. The keys are first
 * read into lists of Laid items and checked, and bad input goes to RecipeError. The box around all
 * the items then sets a Look, the scale and offset that every later drawing step shares. Painting
 * runs from back to front: rim and cloth, empty places, stock, then the cards in list order.
 */
#include "tools/imagegen/soltableart.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/imagegen/materials.h"

namespace imagegen {

namespace {

// One thing lying on the table. Empty places leave the code blank, and the stock carries "b".
struct Laid {
  double x = 0, y = 0;  // the top left corner in table pixels
  std::string code;     // "b" face down, else rank and suit
};

// "x:y" or "x:y:rest" items of a list key.
std::vector<Laid> ReadPlaces(const Recipe& r, const std::string& key, bool withCode) {
  std::vector<Laid> out;
  for (const std::string& item : r.List(key)) {
    if (item.empty()) continue;
    double x = 0, y = 0;
    // Seven characters and the closing zero fill the buffer exactly, so the width in %7s must
    // change along with its size.
    char code[8] = {};
    const int read = withCode ? std::sscanf(item.c_str(), "%lf:%lf:%7s", &x, &y, code)
                              : std::sscanf(item.c_str(), "%lf:%lf", &x, &y);
    if (read != (withCode ? 3 : 2))
      RecipeError(r, key + " has an item that is not x:y" + (withCode ? ":code" : "") + ": " + item);
    out.push_back({x, y, code});
  }
  return out;
}

// What the cards are drawn with, in picture pixels.
struct Look {
  // w and h are the card's size already scaled. The helpers below take x and y in picture pixels
  // too, so callers convert with X and Y first.
  double scale = 1, ox = 0, oy = 0, w = 0, h = 0;
  double X(double tx) const { return ox + tx * scale; }
  double Y(double ty) const { return oy + ty * scale; }
};

const char* SuitIcon(char suit) {
  switch (suit) {
    case 'H':
      return "heart";
    case 'D':
      return "diamond";
    case 'C':
      return "club";
    default:
      return "spade";
  }
}

// Three layers: a shadow shifted right and down, a dark outline, and the inside 0.6 pixels smaller
// on each side. The max keeps the inner radius from going negative on cards under about 9 pixels
// high.
void CardEdge(Canvas& c, const Look& k, double x, double y, Colour inside) {
  const double r = k.h * 0.07;
  c.Draw(RoundRect(x + 0.6, y + 0.9, x + k.w + 0.6, y + k.h + 0.9, r), Argb(80, 0, 0, 0));
  c.Draw(RoundRect(x, y, x + k.w, y + k.h, r), Rgb(0x6E6658));
  c.Draw(RoundRect(x + 0.6, y + 0.6, x + k.w - 0.6, y + k.h - 0.6, std::max(0.0, r - 0.6)), inside);
}

void Back(Canvas& c, const Look& k, double x, double y) {
  CardEdge(c, k, x, y, Rgb(0xFFFEF8));
  const double inset = std::max(1.4, k.w * 0.09);
  c.Draw(RoundRect(x + inset, y + inset, x + k.w - inset, y + k.h - inset, k.h * 0.03),
         Pattern("lattice", Rgb(0x8E1B2C), Rgb(0xE8C46A), std::max(2.5, k.h * 0.16), 7));
}

// A face: its rank and suit in the top left corner, where a fanned pile
// leaves it in sight, and the suit large in the middle when the card is big
// enough to show it.
void Face(Canvas& c, const Look& k, double x, double y, const std::string& code) {
  CardEdge(c, k, x, y, Rgb(0xFFFEF8));
  // The code must not be empty here; DrawSolitaireTable checks each one before it draws.
  const char rank = code[0], suit = code.size() > 1 ? code[1] : 'S';
  const Colour ink = IsRedSuit(SuitIcon(suit)) ? kRed : kInk;
  const std::string label = rank == 'T' ? "10" : std::string(1, rank);
  const double size = std::clamp(k.h * 0.3, 5.0, 14.0);
  const double width = c.Text(label, x + k.w * 0.1, y + size * 0.92, size, Solid(ink), true, 0);
  const double icon = size * 0.8;
  // The small suit is left out when it would come closer than one pixel to the card's right edge,
  // which the two-character "10" reaches sooner.
  if (x + k.w * 0.1 + width + icon * 1.05 <= x + k.w - 1)
    DrawIcon(c, SuitIcon(suit), x + k.w * 0.1 + width + icon * 0.6, y + size * 0.55, icon, Solid(ink));
  if (k.h >= 22) DrawIcon(c, SuitIcon(suit), x + k.w / 2, y + k.h * 0.62, k.w * 0.48, Solid(ink));
}

void Place(Canvas& c, const Look& k, double x, double y) {
  c.Draw(RoundFrame(x, y, x + k.w, y + k.h, k.h * 0.07, 1.0), Argb(130, 255, 255, 255));
}

}  // namespace

Loops DrawSolitaireTable(const Recipe& r, const RecipeBook& book) {
  const auto [pw, ph] = r.Size("size", {240, 180});
  const auto [tw, th] = r.Size("table", {800, 600});
  const auto [cw, ch] = r.Size("card", {75, 113});
  Colour felt = r.Col("felt", kFelt);
  if (r.Has("backdrop")) {
    auto found = book.find(r.Int("backdrop"));
    // The lookup result is used right after this check, so it relies on RecipeError not returning.
    if (found == book.end() || found->second->kind != "background")
      RecipeError(r, "backdrop= names no background picture");
    felt = found->second->Col("colour", kFelt);
  }
  const std::vector<Laid> cards = ReadPlaces(r, "cards", true);
  const std::vector<Laid> places = ReadPlaces(r, "places", false);
  // Holds one item or none, so the box below can treat the stock like the other lists.
  std::vector<Laid> stock;
  int stockCount = 0;
  if (r.Has("stock")) {
    double x = 0, y = 0;
    if (std::sscanf(r.Str("stock").c_str(), "%lf:%lf:%d", &x, &y, &stockCount) != 3 || stockCount < 0)
      RecipeError(r, "stock is not x:y:count");
    stock.push_back({x, y, "b"});
  }
  for (const Laid& card : cards)
    if (card.code != "b" &&
        (card.code.size() != 2 || std::string("A23456789TJQK").find(card.code[0]) == std::string::npos ||
         std::string("CDHS").find(card.code[1]) == std::string::npos))
      RecipeError(r, "no card " + card.code);
  if (cards.empty() && places.empty() && stock.empty()) RecipeError(r, "a table needs cards, places or a stock");

  // The part of the table that holds anything, a margin round it, as large
  // as the picture allows without cards larger than a third of the table's;
  // the whole window when that is smaller.
  double x0 = tw, y0 = th, x1 = 0, y1 = 0;
  for (const std::vector<Laid>* list : std::initializer_list<const std::vector<Laid>*>{&cards, &places, &stock})
    for (const Laid& l : *list) {
      x0 = std::min(x0, l.x);
      y0 = std::min(y0, l.y);
      x1 = std::max(x1, l.x + cw);
      y1 = std::max(y1, l.y + ch);
    }
  const double margin = 14;
  x0 -= margin;
  y0 -= margin;
  x1 += margin;
  y1 += margin;
  Look k;
  // The tighter side wins, capped at 0.45. A box 600 by 400 in a 240 by 180 picture gives min(0.4,
  // 0.45, 0.45) = 0.4, so a 75 by 113 card becomes 30 by 45.2.
  k.scale = std::min({static_cast<double>(pw) / (x1 - x0), static_cast<double>(ph) / (y1 - y0), 0.45});
  // Puts the box's middle on the picture's middle. With x from 6 to 606 at 0.4, ox is 120 - 306 *
  // 0.4 = -2.4, so 6 lands on 0 and 606 on 240.
  k.ox = pw / 2.0 - (x0 + x1) / 2 * k.scale;
  k.oy = ph / 2.0 - (y0 + y1) / 2 * k.scale;
  k.w = cw * k.scale;
  k.h = ch * k.scale;

  const CelPicture cel = Render(pw, ph, 3, [&](Canvas& c, double w, double h) {
    const double radius = 8, rim = 3;
    c.Draw(RoundRect(0, 0, w, h, radius), Vertical(kGoldLight, kGoldDark, 0, h));
    c.Draw(RoundRect(rim, rim, w - rim, h - rim, radius - rim),
           Felt(felt, w, h, static_cast<uint32_t>(r.number % 9973), 0.5), Op::Copy);
    for (const Laid& p : places) Place(c, k, k.X(p.x), k.Y(p.y));
    if (!stock.empty()) {
      // A squared stack, thicker the more it holds.
      const int layers = std::clamp(stockCount / 12 + 1, 1, 5);
      for (int i = 0; i < layers; ++i) Back(c, k, k.X(stock[0].x) - i * 0.5, k.Y(stock[0].y) - i * 0.7);
    }
    // Later cards cover earlier ones, so the list's order decides which part of a fanned pile
    // shows.
    for (const Laid& card : cards) {
      if (card.code == "b")
        Back(c, k, k.X(card.x), k.Y(card.y));
      else
        Face(c, k, k.X(card.x), k.Y(card.y), card.code);
    }
    // Drawn last so that no card breaks the dark line inside the rim.
    c.Draw(RoundFrame(rim, rim, w - rim, h - rim, radius - rim, 1.0), Argb(120, 0, 0, 0));
  });
  return {{cel}};
}

}  // namespace imagegen
