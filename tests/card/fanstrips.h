// Cards laid out as a table lays them, and whether each face-up card keeps
// enough of its corner index in sight to be read: the rank with the suit
// under it, or the rank with the suit beside it, at either corner
// (Card/cardfaceindex.h), clear of every card drawn over it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/cardfaceindex.h"

struct LaidCard {
  int x = 0, y = 0;
  // The picture's turn: 0 upright, 1 a quarter clockwise, 2 upside down, 3 a
  // quarter anticlockwise (the seats' designs).
  int design = 0;
  // Higher is drawn over lower; on equal priorities the later card.
  int priority = 0;
  bool faceUp = true;
  std::string name;
};

// A face-up card at (x, y) in the design, drawn at the priority.
inline LaidCard Face(int x, int y, int design, int priority) {
  LaidCard card;
  card.x = x;
  card.y = y;
  card.design = design;
  card.priority = priority;
  return card;
}

struct TableRect {
  int left, top, right, bottom;
  bool Overlaps(const TableRect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// The table's rectangle of a box of the upright face, on the card laid in
// its design.
inline TableRect OnTable(const LaidCard& c, const cardface::Box& b) {
  using cardface::CARD_HEIGHT;
  using cardface::CARD_WIDTH;
  TableRect r{};
  switch (c.design & 3) {
    case 1: r = {CARD_HEIGHT - b.bottom, b.left, CARD_HEIGHT - b.top, b.right}; break;
    case 2: r = {CARD_WIDTH - b.right, CARD_HEIGHT - b.bottom, CARD_WIDTH - b.left, CARD_HEIGHT - b.top}; break;
    case 3: r = {b.top, CARD_WIDTH - b.right, b.bottom, CARD_WIDTH - b.left}; break;
    default: r = {b.left, b.top, b.right, b.bottom}; break;
  }
  return {r.left + c.x, r.top + c.y, r.right + c.x, r.bottom + c.y};
}

inline TableRect Whole(const LaidCard& c) {
  return OnTable(c, {0, 0, cardface::CARD_WIDTH, cardface::CARD_HEIGHT});
}

inline bool IsOver(const std::vector<LaidCard>& cards, size_t over, size_t under) {
  const LaidCard& a = cards[over];
  const LaidCard& b = cards[under];
  return a.priority > b.priority || (a.priority == b.priority && over > under);
}

// Whether one of the card's index views lies clear of every card over it.
inline bool IsReadable(const std::vector<LaidCard>& cards, size_t i) {
  using namespace cardface;
  for (const Box& view : {COLUMN, ROW, HalfTurned(COLUMN), HalfTurned(ROW)}) {
    const TableRect seen = OnTable(cards[i], view);
    bool clear = true;
    for (size_t k = 0; k < cards.size() && clear; ++k)
      if (k != i && IsOver(cards, k, i) && Whole(cards[k]).Overlaps(seen)) clear = false;
    if (clear) return true;
  }
  return false;
}

// A fan of count cards, each laid by place(i), named by its place in the fan.
template <class Place>
std::vector<LaidCard> Lay(int count, Place place) {
  std::vector<LaidCard> cards;
  for (int i = 0; i < count; ++i) {
    LaidCard card = place(i);
    card.name = std::to_string(i);
    cards.push_back(card);
  }
  return cards;
}

// Every face-up card of the layout can be read; the message names those
// that cannot.
inline ::testing::AssertionResult EveryCardReads(const std::vector<LaidCard>& cards) {
  std::string unread;
  for (size_t i = 0; i < cards.size(); ++i)
    if (cards[i].faceUp && !IsReadable(cards, i)) unread += " " + (cards[i].name.empty() ? std::to_string(i) : cards[i].name);
  if (unread.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "covered past their index:" << unread;
}
