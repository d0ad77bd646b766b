// pellor-cardfaces: makes the card-games' card faces from a free SVG deck.
//
//   pellor-cardfaces sheet DECK.svgz SHEET.svg
//       Writes one SVG sheet that lays out, at the cards' size in pixels,
//       every card the face sets need: the standard faces, the same with a
//       large index, and simple court cards, each with an index that shows
//       rank and suit in the strip a fanned pile leaves visible; the deck's
//       own project marks are left out and the jokers carry our own figure.
//   pellor-cardfaces cut SHEET.png OUT_FOLDER
//       Cuts the rendered sheet (rsvg-convert SHEET.svg) into the four face
//       sets, each a picture of 54 cels per seat design (upright, a quarter
//       clockwise, upside down, a quarter anticlockwise), and writes them as
//       "<number>.tex".
//   pellor-cardfaces crazy SHEET.png OUT_FOLDER
//       Cuts the standard faces for Crazy Eights: 78 cels in the game's
//       order (spades, clubs, diamonds, hearts, each ace to king; then the
//       special cards of very crazy eights, each the plain face in a coloured
//       frame: the twos at 53, the jacks at 69, the queen of spades at 73 and
//       the kings at 74), upright (3406032) and turned a quarter each way for
//       the side seats (3406033, 3406034).
//   pellor-cardfaces gofish SHEET.png OUT_FOLDER
//       Cuts the standard faces for Go Fish: 52 cels (spades, clubs,
//       diamonds, hearts, each ace to king), upright (3402037) and turned
//       one, two and three quarters (3402038-3402040).
//   pellor-cardfaces blackjack SHEET.png OUT_FOLDER
//       Cuts the faces with the large index for the casino's blackjack
//       table, scaled to 50 x 75 (the size the table's places are laid out
//       for): 54 cels (spades, clubs, diamonds, hearts, each ace to king; cel 52 unused,
//       cel 53 the back of a card), one picture per place at the table
//       (5001-5004 for the seats, 5007 for the dealer) and the same cels
//       turned a quarter for a doubled hand's sideways card (5008).
//   pellor-cardfaces selvo SHEET.png OUT_FOLDER
//       Cuts the standard faces of the same sheet for Selvo Solitaire: each
//       card scaled down to 66 x 98 with a clear pixel all round (68 x 100),
//       written as "CARD_SUITE_1.png" ... "CARD_SUITE_52.png": clubs,
//       diamonds, hearts, spades, each ace to king.
//
// The deck (Debian's kdegames-card-data-kf5, LGPL-2+) draws each card in a
// 58 x 88 box at the origin of its own group ("1_club" ... "king_spade",
// "red_jocker", "black_jocker"). A malformed deck or sheet ends the run with
// a message and exit code 1.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <regex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Card/cardfaceindex.h"
#include "kivlib/platform/texbuilder.h"
#include "tools/common/filewrite.h"
#include "tools/common/pngwrite.h"
#include "tools/common/quarterturn.h"

namespace {

constexpr int CARD_W = cardface::CARD_WIDTH;
constexpr int CARD_H = cardface::CARD_HEIGHT;
// The sheet's cells, with room between cards so that no edge bleeds.
constexpr int PITCH_X = 80;
constexpr int PITCH_Y = 120;
constexpr int COLUMNS = 15;
constexpr int CELS = 54;

// Rows of the sheet: each set four rows, clubs to spades, two to ace; its
// jokers beside the clubs, the joker of diamonds (red) first.
constexpr int STANDARD_ROW = 0;
constexpr int JUMBO_ROW = 4;
constexpr int SIMPLE_ROW = 8;
constexpr int ROWS = 12;
constexpr int JOKER_COLUMN = 13;

// The face sets by their first picture number.
constexpr int32_t STANDARD_SET = 3150144;
constexpr int32_t JUMBO_SET = 3150140;
constexpr int32_t HALLOWEEN_SET = 3150164;
constexpr int32_t SIMPLE_SET = 3150168;

// Cel order: clubs, diamonds, hearts, spades, each two to ace.
const char* const kSuits[4] = {"club", "diamond", "heart", "spade"};
const char* const kRankIds[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king", "1"};
const char* const kRankTexts[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
const char* const kIndexIds[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k", "1"};

bool IsRed(int suit) { return suit == 1 || suit == 2; }

int Fail(const std::string& what) {
  std::fprintf(stderr, "pellor-cardfaces: %s\n", what.c_str());
  return 1;
}

bool ReadGzip(const std::string& path, std::string& out) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[65536];
  int n;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  const bool ok = n == 0;
  gzclose(f);
  return ok;
}

std::string CardId(int suit, int rank) { return std::string(kRankIds[rank]) + "_" + kSuits[suit]; }

std::string Cell(int row, int column, const std::string& body) {
  char head[160];
  std::snprintf(head, sizeof head, "<g transform=\"translate(%d,%d) scale(%.6f,%.6f)\">", column * PITCH_X,
                row * PITCH_Y, CARD_W / 58.0, CARD_H / 88.0);
  return head + body + "</g>\n";
}

std::string Use(const std::string& id, const std::string& extra = "") {
  return "<use xlink:href=\"#" + id + "\"" + (extra.empty() ? "" : " " + extra) + "/>";
}

// The faces' corner index is drawn in pixels of the 75 x 113 card, the deck
// in its own units of 58 x 88.
std::string InPixels(const std::string& body) {
  char head[80];
  std::snprintf(head, sizeof head, "<g transform=\"scale(%.6f,%.6f)\">", 58.0 / CARD_W, 88.0 / CARD_H);
  return head + body + "</g>";
}

std::string Transform(double x, double y, double scale) {
  char text[96];
  std::snprintf(text, sizeof text, "transform=\"translate(%.3f,%.3f) scale(%.4f)\"", x, y, scale);
  return text;
}

// How a face set draws its corner index within the boxes of
// Card/cardfaceindex.h: the deck's own rank signs at a height, thickened
// for the large index, and the suit signs at their widths.
struct IndexStyle {
  double rankHeight;  // pixels
  bool bold;
  double suitUnder;   // pixels wide
  double suitBeside;
};
constexpr IndexStyle STANDARD_INDEX = {9.6, false, 6.4, 6.0};
constexpr IndexStyle JUMBO_INDEX = {12.4, true, 8.4, 6.6};

// The deck's rank signs are 5.6 x 8.4 of its units (10 x 15 scaled by 0.56),
// its suit signs 14 wide (50 scaled by 0.28).
constexpr double RANK_SIGN_W = 5.6, RANK_SIGN_H = 8.4, SUIT_SIGN = 14.0, STAR_SIGN = 8.96;

// A sign drawn at (x, y) scaled, thickened by copies a little off each way.
std::string Sign(const std::string& id, double x, double y, double scale, bool bold, double by = 0.45) {
  if (!bold) return Use(id, Transform(x, y, scale));
  std::string out;
  for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {by, 0.0}, {0.0, 0.3}, {by, 0.3}})
    out += Use(id, Transform(x + dx, y + dy, scale));
  return out;
}

// The rank (or the joker's star) in its box, one suit sign centred under it
// and (but for the joker) one beside it; then the same turned half round into the bottom-right
// corner.
std::string CornerIndex(const IndexStyle& style, const std::string& rankSign, const std::string& suitSign,
                        double signSize, const char* colour, bool beside = true) {
  using namespace cardface;
  const double thicken = style.bold ? 0.45 : 0.0;
  const bool star = rankSign == "star";
  const double signW = star ? STAR_SIGN : RANK_SIGN_W, signH = star ? STAR_SIGN : RANK_SIGN_H;
  const double rankScale = std::min(style.rankHeight / signH, (RANK.right - RANK.left - 0.3 - thicken) / signW);
  const double rankW = signW * rankScale + thicken, rankH = signH * rankScale;
  const double rankX = RANK.left + (RANK.right - RANK.left - rankW) / 2;
  const double rankY = RANK.top + (RANK.bottom - RANK.top - rankH) / 2;
  const double suitThicken = style.bold ? 0.3 : 0.0;
  const double underX = SUIT_UNDER.left + (SUIT_UNDER.right - SUIT_UNDER.left - style.suitUnder - suitThicken) / 2;
  const double underY = SUIT_UNDER.top + 0.6;
  const double besideX =
      SUIT_BESIDE.left + (SUIT_BESIDE.right - SUIT_BESIDE.left - style.suitBeside - suitThicken) / 2;
  const double besideY = RANK.top + (RANK.bottom - RANK.top - style.suitBeside) / 2;
  const std::string corner =
      std::string("<g style=\"fill:") + colour + "\">" + Sign(rankSign, rankX, rankY, rankScale, style.bold) + "</g>" +
      Sign(suitSign, underX, underY, style.suitUnder / signSize, style.bold, suitThicken) +
      (beside ? Sign(suitSign, besideX, besideY, style.suitBeside / signSize, style.bold, suitThicken) : "");
  char turn[64];
  std::snprintf(turn, sizeof turn, "<g transform=\"rotate(180,%.1f,%.1f)\">", CARD_W / 2.0, CARD_H / 2.0);
  return InPixels(corner + turn + corner + "</g>");
}

std::string CardIndex(const IndexStyle& style, int suit, int rank) {
  return CornerIndex(style, std::string("i-") + kIndexIds[rank], kSuits[suit], SUIT_SIGN,
                     IsRed(suit) ? "red" : "black");
}

// The joker's index is its star, a small one under it, in the joker's
// colour.
std::string JokerIndex(const IndexStyle& style, bool red) {
  const char* colour = red ? "#C8102E" : "#1A1A1A";
  return "<g style=\"fill:" + std::string(colour) + "\">" + CornerIndex(style, "star", "star", STAR_SIGN, colour, false) +
         "</g>";
}

// The picture within a face drawn smaller about the card's middle, so that
// the index keeps a margin of its own: no pip, court frame or figure reaches
// into the strips that the index needs (Card/cardfaceindex.h). Court frames
// run close to the edge and shrink further than pips.
constexpr double PIP_SCALE = 0.87, COURT_SCALE = 0.78;

std::string Shrunk(const std::string& art, double scale) {
  char head[96];
  std::snprintf(head, sizeof head, "<g transform=\"translate(29,44) scale(%.3f) translate(-29,-44)\">", scale);
  return head + art + "</g>";
}

// Our joker: a jester's cap with bells over the word, in the joker's colour.
std::string JokerFigure(const char* colour, const char* bells) {
  std::string c = colour, b = bells;
  return "<path d=\"M13,54 Q18,36 8,24 Q22,27 29,42 Q36,27 50,24 Q40,36 45,54 Z\" style=\"fill:" + c +
         ";stroke:black;stroke-width:0.5\"/>"
         "<path d=\"M29,42 Q27,28 29,16 Q31,28 29,42 Z\" style=\"fill:" + c + ";stroke:black;stroke-width:0.5\"/>"
         "<rect x=\"12\" y=\"53\" width=\"34\" height=\"6\" rx=\"2\" style=\"fill:" + b +
         ";stroke:black;stroke-width:0.5\"/>"
         "<circle cx=\"8\" cy=\"24\" r=\"2.6\" style=\"fill:" + b + ";stroke:black;stroke-width:0.4\"/>"
         "<circle cx=\"29\" cy=\"16\" r=\"2.6\" style=\"fill:" + b + ";stroke:black;stroke-width:0.4\"/>"
         "<circle cx=\"50\" cy=\"24\" r=\"2.6\" style=\"fill:" + b + ";stroke:black;stroke-width:0.4\"/>"
         "<text x=\"29\" y=\"71\" style=\"font-family:DejaVu Sans;font-weight:bold;font-size:9px;fill:" + c +
         "\" text-anchor=\"middle\">JOKER</text>";
}

std::string Joker(const IndexStyle& style, bool red) {
  const char* colour = red ? "#C8102E" : "#1A1A1A";
  return Use("card-outline") + Shrunk(JokerFigure(colour, "#E8B83A"), PIP_SCALE) + JokerIndex(style, red) +
         Use("card-shadow");
}

// A card's picture from the deck, without its outline, shading and index:
// the pips or the court frame and figure. Empty when the deck has no such
// card.
std::string CardArt(const std::string& deck, int suit, int rank) {
  const std::string open = "id=\"" + CardId(suit, rank) + "\"";
  const size_t at = deck.find(open);
  const size_t start = at == std::string::npos ? at : deck.find('>', at);
  const size_t end = start == std::string::npos ? start : deck.find("</g>", start);
  if (end == std::string::npos) return "";
  std::string art = deck.substr(start + 1, end - start - 1);
  art = std::regex_replace(art, std::regex("<use[^>]*xlink:href=\"#(card-outline[^\"]*|ii-[^\"]*|card-shadow)\"[^>]*/>"),
                           "");
  return art.find("<use") == std::string::npos ? "" : art;
}

bool IsCourt(int rank) { return rank >= 9 && rank <= 11; }

// A face: the outline, the deck's picture shrunk, our index over it and the
// deck's shading over all.
std::string Face(const std::string& art, const IndexStyle& style, int suit, int rank) {
  return Use("card-outline") + Shrunk(art, IsCourt(rank) ? COURT_SCALE : PIP_SCALE) + CardIndex(style, suit, rank) +
         Use("card-shadow");
}

// A court card drawn plainly: the letter, framed.
std::string SimpleCourtArt(int suit, int rank) {
  const char* colour = IsRed(suit) ? "#C8102E" : "#111111";
  std::string art = std::string("<rect x=\"5\" y=\"5\" width=\"48\" height=\"78\" rx=\"3\" style=\"fill:none;stroke:") +
                    colour + ";stroke-width:0.9\"/>";
  art += std::string("<text x=\"29\" y=\"52\" text-anchor=\"middle\" style=\"font-family:DejaVu Serif;") +
         "font-weight:bold;font-size:34px;fill:" + colour + "\">" + kRankTexts[rank] + "</text>";
  art += Use(kSuits[suit], "transform=\"translate(21,58) scale(1.15)\"");
  return art;
}

// The deck's defs without the marks of the project it comes from, under a
// root sized for the sheet.
bool SheetHead(const std::string& deck, std::string& out) {
  const size_t svg = deck.find("<svg");
  const size_t svgEnd = svg == std::string::npos ? svg : deck.find('>', svg);
  const size_t defsEnd = deck.find("</defs>");
  if (svgEnd == std::string::npos || defsEnd == std::string::npos || defsEnd < svgEnd) return false;
  std::string root = deck.substr(svg, svgEnd + 1 - svg);
  const int width = COLUMNS * PITCH_X, height = ROWS * PITCH_Y;
  root = std::regex_replace(root, std::regex("width=\"[^\"]*\""), "width=\"" + std::to_string(width) + "\"");
  root = std::regex_replace(root, std::regex("height=\"[^\"]*\""), "height=\"" + std::to_string(height) + "\"");
  root = std::regex_replace(root, std::regex("viewBox=\"[^\"]*\""),
                            "viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\"");
  std::string defs = deck.substr(svgEnd + 1, defsEnd - svgEnd - 1);
  // The court frames' own corner: the small suit and the white patch that
  // kept the deck's index clear of the frame's large suit.
  defs = std::regex_replace(defs, std::regex("<rect width=\"6\" x=\"(3|49)\" y=\"(3|67)\" height=\"18\"[^>]*/>"), "");
  defs = std::regex_replace(defs, std::regex("<use x=\"(3|41)\" y=\"(14|60)\" xlink:href=\"#\\w+-s(-r)?\" />"), "");
  out = deck.substr(0, svg) + root + defs + "</defs>\n";
  return true;
}

// The deck's own project marks, wherever they are used: its logo on the ace
// of hearts, the card maker's mark on the court frames and the mascot on the
// jokers.
std::string WithoutMarks(const std::string& deck) {
  return std::regex_replace(deck, std::regex("<use[^>]*xlink:href=\"#(k-logo|k-logo-big|cardmaker|konqi)\"[^>]*/>"),
                            "");
}

int MakeSheet(const std::string& deckPath, const std::string& outPath) {
  std::string deck;
  if (!ReadGzip(deckPath, deck)) return Fail(deckPath + ": cannot read the deck");
  for (const char* id : {"id=\"1_club\"", "id=\"king_spade\"", "id=\"card-outline\"", "id=\"i-k\"", "id=\"star\""})
    if (deck.find(id) == std::string::npos) return Fail(deckPath + ": not the expected deck (no " + id + ")");
  deck = WithoutMarks(deck);
  std::string sheet;
  if (!SheetHead(deck, sheet)) return Fail(deckPath + ": no svg root or defs");
  for (int suit = 0; suit < 4; ++suit) {
    for (int rank = 0; rank < 13; ++rank) {
      const std::string art = CardArt(deck, suit, rank);
      if (art.empty()) return Fail(deckPath + ": no card " + CardId(suit, rank));
      sheet += Cell(STANDARD_ROW + suit, rank, Face(art, STANDARD_INDEX, suit, rank));
      sheet += Cell(JUMBO_ROW + suit, rank, Face(art, JUMBO_INDEX, suit, rank));
      sheet += Cell(SIMPLE_ROW + suit, rank, Face(IsCourt(rank) ? SimpleCourtArt(suit, rank) : art, STANDARD_INDEX,
                                                  suit, rank));
    }
  }
  for (const auto& [row, style] : {std::pair{STANDARD_ROW, STANDARD_INDEX}, {JUMBO_ROW, JUMBO_INDEX},
                                   {SIMPLE_ROW, STANDARD_INDEX}}) {
    sheet += Cell(row, JOKER_COLUMN, Joker(style, true));
    sheet += Cell(row, JOKER_COLUMN + 1, Joker(style, false));
  }
  sheet += "</svg>\n";
  if (!WriteFileAtomically(outPath, sheet)) return Fail(outPath + ": cannot write");
  return 0;
}

// ---------------------------------------------------------------------------
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // red in the low byte, alpha in the high
};

bool ReadPng(const std::string& path, Picture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

std::vector<uint32_t> CutCell(const Picture& sheet, int row, int column) {
  std::vector<uint32_t> cel(static_cast<size_t>(CARD_W * CARD_H));
  for (int y = 0; y < CARD_H; ++y)
    for (int x = 0; x < CARD_W; ++x)
      cel[static_cast<size_t>(y * CARD_W + x)] =
          sheet.pixels[static_cast<size_t>(row * PITCH_Y + y) * static_cast<size_t>(sheet.width) +
                       static_cast<size_t>(column * PITCH_X + x)];
  return cel;
}

// Halloween's card stock: the white goes pumpkin-cream and the red burnt
// orange; black stays.
uint32_t Halloween(uint32_t p) {
  int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
  const uint32_t a = p & 0xFF000000u;
  if (r > 140 && g < 110 && b < 110) {
    r = 226, g = 98 + g / 8, b = 24;
  } else {
    r = r * 0xF8 / 255, g = g * 0xDC / 255, b = b * 0xA8 / 255;
  }
  return a | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(r);
}

// The 54 cels of a set, upright, in cel order.
std::vector<std::vector<uint32_t>> SetCels(const Picture& sheet, int firstRow, bool halloween) {
  std::vector<std::vector<uint32_t>> cels;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < 13; ++rank) cels.push_back(CutCell(sheet, firstRow + suit, rank));
  cels.push_back(CutCell(sheet, firstRow, JOKER_COLUMN));
  cels.push_back(CutCell(sheet, firstRow, JOKER_COLUMN + 1));
  if (halloween)
    for (auto& cel : cels)
      for (uint32_t& p : cel) p = Halloween(p);
  return cels;
}

// A palette for the face pictures, at most 255 colours so that a picture of
// them takes every colour exactly (the builder dithers only a full palette):
// a fine ramp of greys for the card's shading and the black signs' soft
// edges, and a median cut of every other colour by how often it is seen.
class FacePalette {
 public:
  explicit FacePalette(const std::vector<std::vector<uint32_t>>& cels) {
    for (int level = 0; level < 256; level += level < 176 ? 8 : 2) Add(level, level, level);
    Add(255, 255, 255);
    std::vector<Colour> colours;
    std::unordered_map<uint32_t, size_t> seen;
    for (const auto& cel : cels)
      for (uint32_t p : cel) {
        if ((p >> 24) == 0 || IsGrey(p)) continue;
        const auto [at, fresh] = seen.try_emplace(p & 0xFFFFFFu, colours.size());
        if (fresh) colours.push_back({static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                                      static_cast<int>((p >> 16) & 0xFF), 0});
        ++colours[at->second].count;
      }
    Cut(colours, 255 - static_cast<int>(m_aEntries.size()));
  }

  // The entry nearest the pixel's colour (its alpha kept).
  uint32_t Snap(uint32_t p) {
    const auto [entry, fresh] = m_aNearest.try_emplace(p & 0xFFFFFFu, 0u);
    if (fresh) {
      const int r = static_cast<int>(p & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                b = static_cast<int>((p >> 16) & 0xFF);
      int64_t best = INT64_MAX;
      for (const Colour& c : m_aEntries) {
        // Weighted as the eye sees, as the picture builder weighs them.
        const int64_t d = 900LL * (r - c.r) * (r - c.r) + 3481LL * (g - c.g) * (g - c.g) + 121LL * (b - c.b) * (b - c.b);
        if (d < best) {
          best = d;
          entry->second = static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16;
        }
      }
    }
    return (p & 0xFF000000u) | entry->second;
  }

 private:
  struct Colour {
    int r, g, b;
    int64_t count;
  };

  static bool IsGrey(uint32_t p) {
    const int r = static_cast<int>(p & 0xFF), g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>((p >> 16) & 0xFF);
    return std::max({r, g, b}) - std::min({r, g, b}) <= 2;
  }

  void Add(int r, int g, int b) {
    for (const Colour& c : m_aEntries)
      if (c.r == r && c.g == g && c.b == b) return;
    m_aEntries.push_back({r, g, b, 0});
  }

  // Splits the colours into boxes, always the box whose pixels spread
  // furthest along one axis, at that axis's median pixel; each box gives its
  // mean colour.
  void Cut(std::vector<Colour>& colours, int entries) {
    if (colours.empty() || entries <= 0) return;
    struct Span {
      size_t first, last;  // [first, last) of colours
    };
    auto channel = [](const Colour& c, int axis) { return axis == 0 ? c.r : axis == 1 ? c.g : c.b; };
    auto spread = [&](const Span& s, int& axis) {
      int64_t best = -1;
      for (int a = 0; a < 3; ++a) {
        int lo = 255, hi = 0;
        int64_t n = 0;
        for (size_t i = s.first; i < s.last; ++i) {
          lo = std::min(lo, channel(colours[i], a));
          hi = std::max(hi, channel(colours[i], a));
          n += colours[i].count;
        }
        const int64_t weight = (a == 1 ? 59 : a == 0 ? 30 : 11) * static_cast<int64_t>(hi - lo) * (1 + n / 64);
        if (weight > best) best = weight, axis = a;
      }
      return s.last - s.first > 1 ? best : -1;
    };
    std::vector<Span> boxes = {{0, colours.size()}};
    while (static_cast<int>(boxes.size()) < entries) {
      int axis = 0, bestAxis = 0;
      int64_t best = -1;
      size_t chosen = 0;
      for (size_t k = 0; k < boxes.size(); ++k)
        if (const int64_t w = spread(boxes[k], axis); w > best) best = w, chosen = k, bestAxis = axis;
      if (best <= 0) break;
      Span& box = boxes[chosen];
      std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.first), colours.begin() + static_cast<std::ptrdiff_t>(box.last),
                [&](const Colour& a, const Colour& b) { return channel(a, bestAxis) < channel(b, bestAxis); });
      int64_t total = 0, half = 0;
      for (size_t i = box.first; i < box.last; ++i) total += colours[i].count;
      size_t middle = box.first + 1;
      for (size_t i = box.first; i + 1 < box.last; ++i) {
        half += colours[i].count;
        middle = i + 1;
        if (2 * half >= total) break;
      }
      const Span upper = {middle, box.last};
      box.last = middle;
      boxes.push_back(upper);
    }
    for (const Span& s : boxes) {
      int64_t n = 0, r = 0, g = 0, b = 0;
      for (size_t i = s.first; i < s.last; ++i) {
        n += colours[i].count;
        r += colours[i].r * colours[i].count;
        g += colours[i].g * colours[i].count;
        b += colours[i].b * colours[i].count;
      }
      if (n > 0) Add(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n), static_cast<int>((b + n / 2) / n));
    }
  }

  std::vector<Colour> m_aEntries;
  std::unordered_map<uint32_t, uint32_t> m_aNearest;
};

// The cels' colours brought down to the face palette: no dither pattern
// then (on a card turned on its side it reads as rows of garbled print),
// and every turn of a cel is the same cel turned.
void SnapColours(std::vector<std::vector<uint32_t>>& cels) {
  FacePalette palette(cels);
  for (auto& cel : cels)
    for (uint32_t& p : cel)
      if ((p >> 24) != 0) p = palette.Snap(p);
}

struct TurnedPicture {
  int32_t number;
  int turn;
};

// Writes the cels as one picture per entry, each cel turned the entry's
// quarters.
int WriteTurned(std::vector<std::vector<uint32_t>> cels, std::initializer_list<TurnedPicture> pictures,
                const std::string& folder, int celW = CARD_W, int celH = CARD_H) {
  SnapColours(cels);
  for (const auto& picture : pictures) {
    const int w = picture.turn % 2 ? celH : celW;
    const int h = picture.turn % 2 ? celW : celH;
    std::vector<std::vector<uint32_t>> turned;
    for (const auto& cel : cels) turned.push_back(QuarterTurn(cel, celW, celH, picture.turn));
    TEX tex;
    for (const auto& cel : turned) tex.GatherColours(cel.data(), w, h);
    tex.FinishPalette();
    for (const auto& cel : turned) tex.EncodeImage(cel.data(), w, h, 4, false);
    if (!WriteFileAtomically(folder + "/" + std::to_string(picture.number) + ".tex", tex.Write()))
      return Fail(folder + ": cannot write " + std::to_string(picture.number));
  }
  return 0;
}

int Cut(const std::string& sheetPath, const std::string& folder) {
  Picture sheet;
  if (!ReadPng(sheetPath, sheet)) return Fail(sheetPath + ": not a PNG picture");
  if (sheet.width < COLUMNS * PITCH_X || sheet.height < ROWS * PITCH_Y)
    return Fail(sheetPath + ": the sheet is smaller than its cells");
  const struct {
    int32_t number;
    int row;
    bool halloween;
  } sets[] = {{STANDARD_SET, STANDARD_ROW, false},
              {JUMBO_SET, JUMBO_ROW, false},
              {HALLOWEEN_SET, STANDARD_ROW, true},
              {SIMPLE_SET, SIMPLE_ROW, false}};
  for (const auto& set : sets) {
    const auto cels = SetCels(sheet, set.row, set.halloween);
    if (static_cast<int>(cels.size()) != CELS) return Fail("wrong number of cels");
    const int32_t n = set.number;
    if (const int failed = WriteTurned(cels, {{n, 0}, {n + 1, 1}, {n + 2, 2}, {n + 3, 3}}, folder)) return failed;
  }
  return 0;
}

// A cell scaled by area averaging (in premultiplied colour) into a w x h
// picture with a clear border of one pixel.
std::vector<uint8_t> ScaledCell(const Picture& sheet, int row, int column, int w, int h) {
  const std::vector<uint32_t> cell = CutCell(sheet, row, column);
  const double sx = static_cast<double>(CARD_W) / (w - 2), sy = static_cast<double>(CARD_H) / (h - 2);
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, 0);
  for (int ty = 0; ty < h - 2; ++ty)
    for (int tx = 0; tx < w - 2; ++tx) {
      const double x0 = tx * sx, x1 = x0 + sx, y0 = ty * sy, y1 = y0 + sy;
      double sum[4] = {0, 0, 0, 0};
      for (int y = static_cast<int>(y0); y < y1 && y < CARD_H; ++y)
        for (int x = static_cast<int>(x0); x < x1 && x < CARD_W; ++x) {
          const double wgt = (std::min(x1, x + 1.0) - std::max(x0, 1.0 * x)) * (std::min(y1, y + 1.0) - std::max(y0, 1.0 * y));
          const uint32_t p = cell[static_cast<size_t>(y * CARD_W + x)];
          const double a = (p >> 24) / 255.0;
          for (int ch = 0; ch < 3; ++ch) sum[ch] += wgt * a * ((p >> (8 * ch)) & 0xFF);
          sum[3] += wgt * a;
        }
      uint8_t* px = &out[(static_cast<size_t>(ty + 1) * w + tx + 1) * 4];
      const double area = sx * sy, alpha = sum[3] / area;
      for (int ch = 0; ch < 3; ++ch)
        px[ch] = static_cast<uint8_t>(alpha > 0 ? std::lround(std::clamp(sum[ch] / sum[3], 0.0, 255.0)) : 0);
      px[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha * 255, 0.0, 255.0)));
    }
  return out;
}

int CutSelvo(const std::string& sheetPath, const std::string& folder) {
  constexpr int W = 68, H = 100;
  Picture sheet;
  if (!ReadPng(sheetPath, sheet)) return Fail(sheetPath + ": not a PNG picture");
  if (sheet.width < COLUMNS * PITCH_X || sheet.height < ROWS * PITCH_Y)
    return Fail(sheetPath + ": the sheet is smaller than its cells");
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < 13; ++rank) {
      // The sheet's columns run two to ace; Selvo counts ace to king.
      const std::vector<uint8_t> card = ScaledCell(sheet, STANDARD_ROW + suit, (rank + 12) % 13, W, H);
      const std::string path = folder + "/CARD_SUITE_" + std::to_string(suit * 13 + rank + 1) + ".png";
      if (!WritePng(path, W, H, 4, card.data())) return Fail(path + ": cannot be written");
    }
  return 0;
}

// Whether an upright face's pixel lies in (or next to) its corner index.
bool NearIndex(int x, int y) {
  using namespace cardface;
  for (const Box& b : {COLUMN, ROW, HalfTurned(COLUMN), HalfTurned(ROW)})
    if (x >= b.left - 1 && x <= b.right && y >= b.top - 1 && y <= b.bottom) return true;
  return false;
}

// A face framed in the colour of its special effect; the frame stops short
// of the corner index.
std::vector<uint32_t> Framed(std::vector<uint32_t> cel, uint32_t colour) {
  for (int y = 0; y < CARD_H; ++y)
    for (int x = 0; x < CARD_W; ++x) {
      const int edge = std::min(std::min(x, CARD_W - 1 - x), std::min(y, CARD_H - 1 - y));
      uint32_t& p = cel[static_cast<size_t>(y * CARD_W + x)];
      if (edge >= 2 && edge < 6 && (p >> 24) != 0 && !NearIndex(x, y)) p = 0xFF000000u | colour;
    }
  return cel;
}

// A standard face by the games' suit blocks (spades, clubs, diamonds,
// hearts) and rank (ace 1 to king 13); the sheet's rows are clubs, diamonds,
// hearts, spades and its columns two to ace.
std::vector<uint32_t> CrazyFace(const Picture& sheet, int block, int rank) {
  static constexpr int kRows[4] = {3, 0, 1, 2};
  return CutCell(sheet, STANDARD_ROW + kRows[block], (rank + 11) % 13);
}

int CutCrazy(const std::string& sheetPath, const std::string& folder) {
  Picture sheet;
  if (!ReadPng(sheetPath, sheet)) return Fail(sheetPath + ": not a PNG picture");
  if (sheet.width < COLUMNS * PITCH_X || sheet.height < ROWS * PITCH_Y)
    return Fail(sheetPath + ": the sheet is smaller than its cells");
  // The game's suit blocks in the sheet's rows (clubs, diamonds, hearts,
  // spades); ranks ace to king in its columns (two to ace).
  auto face = [&](int block, int rank) { return CrazyFace(sheet, block, rank); };
  std::vector<std::vector<uint32_t>> cels;
  for (int block = 0; block < 4; ++block)
    for (int rank = 1; rank <= 13; ++rank) cels.push_back(face(block, rank));
  cels.push_back(face(0, 8));
  // Colours packed 0xBBGGRR, as the pixels hold them.
  constexpr uint32_t DRAW2 = 0x1E8CE6, SKIP = 0xD27828, DRAW5 = 0x2828C8, REVERSE = 0x3CA03C;
  for (int block = 0; block < 4; ++block) cels.push_back(Framed(face(block, 2), DRAW2));
  while (cels.size() < 69) cels.push_back(face(0, 8));
  for (int block = 0; block < 4; ++block) cels.push_back(Framed(face(block, 11), SKIP));
  cels.push_back(Framed(face(0, 12), DRAW5));
  for (int block = 0; block < 4; ++block) cels.push_back(Framed(face(block, 13), REVERSE));
  if (cels.size() != 78) return Fail("wrong number of Crazy Eights cels");
  return WriteTurned(cels, {{3406032, 0}, {3406033, 1}, {3406034, 3}}, folder);
}

// Go Fish's faces: 52 cels (spades, clubs, diamonds, hearts, each ace to
// king), upright and turned one, two and three quarters (3402037-3402040).
int CutGoFish(const std::string& sheetPath, const std::string& folder) {
  Picture sheet;
  if (!ReadPng(sheetPath, sheet)) return Fail(sheetPath + ": not a PNG picture");
  if (sheet.width < COLUMNS * PITCH_X || sheet.height < ROWS * PITCH_Y)
    return Fail(sheetPath + ": the sheet is smaller than its cells");
  std::vector<std::vector<uint32_t>> cels;
  for (int block = 0; block < 4; ++block)
    for (int rank = 1; rank <= 13; ++rank) cels.push_back(CrazyFace(sheet, block, rank));
  return WriteTurned(cels, {{3402037, 0}, {3402038, 1}, {3402039, 2}, {3402040, 3}}, folder);
}

// The blackjack table's cards: two thirds of the games' size.
constexpr int BJ_W = 50;
constexpr int BJ_H = 75;

// A face of the sheet scaled by area averaging to w x h, as the pixels of a
// cel hold it (0xAABBGGRR).
std::vector<uint32_t> ScaledFace(const Picture& sheet, int row, int column, int w, int h) {
  // Scaled with a clear pixel all round, which is cut off again.
  const std::vector<uint8_t> framed = ScaledCell(sheet, row, column, w + 2, h + 2);
  std::vector<uint32_t> cel(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* px = &framed[(static_cast<size_t>(y + 1) * (w + 2) + x + 1) * 4];
      cel[static_cast<size_t>(y * w + x)] = px[0] | px[1] << 8 | px[2] << 16 | static_cast<uint32_t>(px[3]) << 24;
    }
  return cel;
}

// The back of a blackjack card: a white margin round a deep red field
// crossed by a fine lattice.
std::vector<uint32_t> BlackjackBack() {
  std::vector<uint32_t> cel(static_cast<size_t>(BJ_W) * BJ_H);
  // Colours packed 0xAABBGGRR, as the pixels hold them.
  constexpr uint32_t OUTLINE = 0xFF404040, MARGIN = 0xFFF8F8F8, FIELD = 0xFF2A1E9A, LINE = 0xFF5A4CC8;
  for (int y = 0; y < BJ_H; ++y)
    for (int x = 0; x < BJ_W; ++x) {
      const int edge = std::min(std::min(x, BJ_W - 1 - x), std::min(y, BJ_H - 1 - y));
      uint32_t p = FIELD;
      if (edge == 0) p = OUTLINE;
      else if (edge < 4) p = MARGIN;
      else if ((x + y) % 6 == 0 || (x - y + 6 * BJ_H) % 6 == 0) p = LINE;
      cel[static_cast<size_t>(y * BJ_W + x)] = p;
    }
  return cel;
}

int CutBlackjack(const std::string& sheetPath, const std::string& folder) {
  Picture sheet;
  if (!ReadPng(sheetPath, sheet)) return Fail(sheetPath + ": not a PNG picture");
  if (sheet.width < COLUMNS * PITCH_X || sheet.height < ROWS * PITCH_Y)
    return Fail(sheetPath + ": the sheet is smaller than its cells");
  std::vector<std::vector<uint32_t>> cels;
  for (int block = 0; block < 4; ++block)
    for (int rank = 1; rank <= 13; ++rank) {
      // The large index: scaled down, the rank still reads in the strip
      // each card leaves of the one under it.
      static constexpr int kRows[4] = {3, 0, 1, 2};
      cels.push_back(ScaledFace(sheet, JUMBO_ROW + kRows[block], (rank + 11) % 13, BJ_W, BJ_H));
    }
  // Cel 52 is never shown; a back keeps the picture's colours few.
  cels.push_back(BlackjackBack());
  cels.push_back(BlackjackBack());
  return WriteTurned(cels, {{5001, 0}, {5002, 0}, {5003, 0}, {5004, 0}, {5007, 0}, {5008, 1}}, folder, BJ_W, BJ_H);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "selvo") return CutSelvo(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "sheet") return MakeSheet(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "cut") return Cut(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "crazy") return CutCrazy(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "gofish") return CutGoFish(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "blackjack") return CutBlackjack(argv[2], argv[3]);
  std::fputs(
      "usage: pellor-cardfaces sheet DECK.svgz SHEET.svg\n"
      "       pellor-cardfaces cut SHEET.png OUT_FOLDER\n"
      "       pellor-cardfaces crazy SHEET.png OUT_FOLDER\n"
      "       pellor-cardfaces gofish SHEET.png OUT_FOLDER\n"
      "       pellor-cardfaces blackjack SHEET.png OUT_FOLDER\n"
      "       pellor-cardfaces selvo SHEET.png OUT_FOLDER\n",
      stderr);
  return 2;
}
