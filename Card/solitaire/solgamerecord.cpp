/*
 * Holds, moves and checks one saved solitaire game whose shape comes from a layout looked up by
 * game id. The constructor sizes the buffers from that layout, so Sync can walk the same list of
 * pieces in either direction and find room for them. ReadSolGameRecord ties the steps together:
 * build an empty record, compare the byte count, fill it through Sync, then let CheckSolGameRecord
 * return the first reason for refusal or an empty string. That check passes one set of per-card
 * flags from the streamed piles to the stored piles to the loose-card rule, so its order matters.
 */
#include "Card/solitaire/solgamerecord.h"

#include <algorithm>

#include "Card/solitaire/solrules.h"
#include "kivlib/platform/recordstream.h"

namespace sol {

namespace {

using Item = SolRecordItem;

// Under the RUNS rule the score must be a multiple of this: 26 passes as two runs, 20 is refused.
constexpr int kRun = 13;

// A counter of `width` bytes, signed or not, through its int32 field.
template <class Stored>
void SyncAs(RecordStream& s, int32_t& value) {
  Stored stored = static_cast<Stored>(value);
  s.Sync(stored);
  // Copied back on reading alone, so writing a record leaves the counter as it was.
  if (s.IsReading()) value = stored;
}

// A width other than 1, 2 or 4 moves no bytes, which would shift whatever follows. The sign flag
// matters for the narrow widths: the byte 0xFF reads as -1 when signed and as 255 when not.
void SyncValue(RecordStream& s, int32_t& value, int width, bool isSigned) {
  if (width == 4) s.Sync(value);
  if (width == 2) isSigned ? SyncAs<int16_t>(s, value) : SyncAs<uint16_t>(s, value);
  if (width == 1) isSigned ? SyncAs<int8_t>(s, value) : SyncAs<uint8_t>(s, value);
}

// The cards in play outside every pile against the layout's rule.
std::string CheckLooseCards(const SolGameRecord& record, const std::vector<bool>& piled) {
  const SolRecordLayout& layout = *record.layout;
  if (layout.loose == SolLooseCards::UNCHECKED) return "";
  int loose = 0;
  for (size_t i = 0; i < piled.size(); ++i) {
    const bool inPlay = record.common.inPlay[i] != 0;
    // Tested before the layout's own rule, so it binds ANY as well; UNCHECKED has already
    // returned.
    if (piled[i] && !inPlay) return "a card in a pile is out of play";
    if (!inPlay || piled[i]) continue;
    ++loose;
    const bool fixed = std::find(layout.fixedCodes.begin(), layout.fixedCodes.end(), record.common.codes[i]) !=
                       layout.fixedCodes.end();
    if (!fixed && layout.loose == SolLooseCards::NONE) return "a card in play lies in no pile";
  }
  if (layout.loose == SolLooseCards::ANY) return "";
  const int cleared = layout.loose == SolLooseCards::NONE ? 0 : record.common.score;
  // With RUNS, no fixed cards and a score of 26, exactly 26 loose cards are needed. Under NONE the
  // loop has refused strays, so this comparison is what catches a missing fixed card.
  if (loose != static_cast<int>(layout.fixedCodes.size()) + cleared ||
      (layout.loose == SolLooseCards::RUNS && cleared % kRun != 0))
    return "the cards off the piles do not match the table";
  return "";
}

}  // namespace

SolGameRecord::SolGameRecord(int id) : gameId(id), layout(FindSolRecordLayout(id)) {
  links.fill(SOL_NO_CARD);
  if (!layout) return;
  cards.resize(static_cast<size_t>(layout->pileCount));
  // Piles outside this list keep an empty vector, which is how Slots recognises a pile without
  // places of its own.
  for (const SolRecordPile& pile : layout->piles)
    cards[static_cast<size_t>(pile.pile)].assign(static_cast<size_t>(pile.slots), SOL_NO_CARD);
  for (const Item& item : layout->items) {
    if (item.kind == Item::STREAM) stream.assign(static_cast<size_t>(item.slots), SOL_NO_CARD);
    if (item.kind == Item::POSITIONS) {
      nextX.assign(static_cast<size_t>(item.count), 0);
      nextY.assign(static_cast<size_t>(item.count), 0);
    }
  }
  counters.assign(static_cast<size_t>(layout->counterCount), 0);
}

void SolGameRecord::Sync(RecordStream& s) {
  if (!layout) {
    s.SetFailed();
    return;
  }
  for (const Item& item : layout->items) {
    switch (item.kind) {
      case Item::PILES:
        // A pile's places can be split among several pieces; offset says where this piece's share
        // starts.
        for (int p = item.first; p < item.first + item.count; ++p)
          s.SyncBytes(cards[static_cast<size_t>(p)].data() + item.offset, static_cast<size_t>(item.slots));
        break;
      case Item::STREAM: s.SyncBytes(stream.data(), stream.size()); break;
      case Item::SKIP: s.Skip(static_cast<size_t>(item.count)); break;
      case Item::ALIGN: break;  // made a SKIP of its bytes with the layout
      case Item::POSITIONS:
        for (int32_t& x : nextX) s.Sync(x);
        for (int32_t& y : nextY) s.Sync(y);
        break;
      case Item::LINKS: s.SyncBytes(links.data(), links.size()); break;
      case Item::VALUE:
        // The span refers to the record's own fields, so a read lands directly in them.
        for (int32_t& value : item.field(*this)) SyncValue(s, value, item.width, item.isSigned);
        break;
      case Item::COUNTER: s.Sync(counters[static_cast<size_t>(item.first)]); break;
    }
  }
  common.Sync(s);
}

std::vector<uint8_t>* SolGameRecord::Slots(int pile) {
  if (pile < 0 || static_cast<size_t>(pile) >= cards.size() || cards[static_cast<size_t>(pile)].empty()) return nullptr;
  return &cards[static_cast<size_t>(pile)];
}

const std::vector<uint8_t>* SolGameRecord::Slots(int pile) const {
  return const_cast<SolGameRecord*>(this)->Slots(pile);
}

// Each closing byte moves on to the next pile, so a lone one stands for an empty pile. With two
// piles, the bytes 5 9 FF 7 FF FF give {5, 9} and {7}, and the last FF is accepted as filler. A
// layout without a stream yields no piles and passes.
bool SolGameRecord::StreamPiles(std::vector<std::vector<uint8_t>>& out) const {
  out.assign(static_cast<size_t>(layout ? layout->streamPiles : 0), {});
  size_t pile = 0;
  for (uint8_t byte : stream) {
    if (pile == out.size()) {
      if (byte != SOL_NO_CARD) return false;
      continue;
    }
    if (byte == SOL_NO_CARD)
      ++pile;
    else
      out[pile].push_back(byte);
  }
  return pile == out.size();
}

bool SolGameRecord::SetStreamPiles(const std::vector<std::vector<uint8_t>>& piles) {
  std::fill(stream.begin(), stream.end(), SOL_NO_CARD);
  size_t at = 0;
  for (const std::vector<uint8_t>& pile : piles) {
    // The extra one is the closing byte: piles of four and four cards fill ten bytes exactly. On
    // failure the piles before this one are already in the stream.
    if (at + pile.size() + 1 > stream.size()) return false;
    for (uint8_t card : pile) stream[at++] = card;
    stream[at++] = SOL_NO_CARD;
  }
  return true;
}

int SolGameRecordSize(int gameId) {
  const SolRecordLayout* layout = FindSolRecordLayout(gameId);
  return layout ? layout->size : 0;
}

std::string CheckSolGameRecord(const SolGameRecord& record) {
  const SolRecordLayout* layout = record.layout;
  if (!layout) return "the game keeps no such record";
  std::string why = CheckSolSnapshot(record.gameId, record.common, layout->maxStock);
  if (!why.empty()) return why;
  const int deckSize = static_cast<int>(DeckComposition(record.gameId).size());
  std::vector<bool> used(static_cast<size_t>(deckSize), false);
  std::vector<std::vector<uint8_t>> streamed;
  if (!record.StreamPiles(streamed)) return "the tableau's piles are not closed";
  for (const std::vector<uint8_t>& pile : streamed)
    if (why = TakeSolPile(pile, static_cast<size_t>(layout->streamLimit), deckSize, used); !why.empty()) return why;
  for (const SolRecordPile& pile : layout->piles)
    if (why = TakeSolPile(record.cards[static_cast<size_t>(pile.pile)], static_cast<size_t>(pile.limit), deckSize, used);
        !why.empty())
      return why;
  // Has to follow both pile loops, because a card not yet flagged in used counts as loose here.
  if (why = CheckLooseCards(record, used); !why.empty()) return why;
  for (size_t i = 0; i < record.nextX.size(); ++i)
    if (!SolOnTable(record.nextX[i]) || !SolOnTable(record.nextY[i])) return "a pile lies off the table";
  for (uint8_t link : record.links)
    if (link != SOL_NO_CARD && link >= deckSize) return "a card link names no card";
  // The field accessors take a mutable record; the loop below just reads through them.
  SolGameRecord& fields = const_cast<SolGameRecord&>(record);
  for (const Item& item : layout->items) {
    if (item.kind == Item::VALUE)
      for (int32_t value : item.field(fields))
        if (value < item.low || value > item.high) return item.refusal ? item.refusal : "a counter is out of range";
    if (item.kind == Item::COUNTER) {
      const int value = record.counters[static_cast<size_t>(item.first)];
      if (value < item.low || value > item.high) return "a counter is out of range";
    }
  }
  return layout->extraCheck ? layout->extraCheck(record) : "";
}

bool ReadSolGameRecord(int gameId, const uint8_t* data, size_t size, SolGameRecord& out, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  // Replaces the caller's record before anything is checked, so after a refusal it holds an empty
  // or damaged record, not its former content.
  out = SolGameRecord(gameId);
  if (!out.layout) return refuse("the game keeps no such record");
  if (!data || size != static_cast<size_t>(out.layout->size)) return refuse("the record has the wrong size");
  RecordStream in(data, size);
  out.Sync(in);
  if (in.Failed() || in.GetRemaining() != 0) return refuse("the record is cut short");
  const std::string problem = CheckSolGameRecord(out);
  if (why) *why = problem;
  return problem.empty();
}

}  // namespace sol
