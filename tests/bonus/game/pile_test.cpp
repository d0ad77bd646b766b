/*
 * Checks a card pile's geometry, hit tests, card order, script calls and saved record against
 * values worked out by hand. Table fixes the card sizes and builds piles whose card ids equal
 * their indices from the bottom, so an expected id tells which card was reached. ScriptedPile adds
 * scripts and an analyser, and its tests read back through script globals what a script saw.
 * VectorStream holds a saved record as plain bytes, so that the last test can read it int by int
 * and alter one byte. Pile positions are card centres; hit areas are reckoned in a frame moved by
 * half a card, 40 across and 50 down.
 */
#include "bonus/game/pile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bonus/engine/vector2.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/scriptstream.h"
#include "scripttesting.h"

namespace {

// Cards 80 x 100 with cascade steps 15 (across) and 20 (down).
struct Table {
  CGameSettings settings;
  Table() {
    settings.cardWidth = 80;
    settings.cardHeight = 100;
    settings.scaledStepX = 15;
    settings.scaledStepY = 20;
  }
  CPile Pile(int32_t disposition, int32_t cards, int32_t x = 100, int32_t y = 400) {
    CPile pile(&settings);
    pile.SetDisposition(disposition);
    pile.SetX(x);
    pile.SetY(y);
    // Cards go in from the bottom up: with three cards, id 2 is at index 2 and is the top, at
    // depth 0. Many expected values below rest on id and index being equal.
    for (int32_t i = 0; i < cards; ++i) pile.AddCard(CCard(SUIT_HEART, i + 1, i, 1), 1);
    return pile;
  }
};

TEST(SelvoPile, CardsLieByTheDisposition) {
  Table table;
  struct Case {
    int32_t disposition, cards, index, x, y;
  } cases[] = {
      {DISPOSITION_CVU, 3, 0, 100, 400}, {DISPOSITION_CVU, 3, 1, 100, 380}, {DISPOSITION_CVU, 3, 2, 100, 360},
      {DISPOSITION_CVD, 3, 2, 100, 440}, {DISPOSITION_CHL, 3, 2, 70, 400},  {DISPOSITION_CHR, 3, 2, 130, 400},
      {DISPOSITION_PILE, 11, 4, 100, 400}, {DISPOSITION_PILE, 11, 5, 100, 398},
      {DISPOSITION_PILE, 11, 10, 100, 396},  // the top of eleven: 4 pixels up
  };
  for (const Case& c : cases) {
    CPile pile = table.Pile(c.disposition, c.cards);
    int32_t x = -1, y = -1;
    pile.GetCardPosition(c.index, x, y);
    EXPECT_EQ(x, c.x) << c.disposition << " " << c.index;
    EXPECT_EQ(y, c.y) << c.disposition << " " << c.index;
  }
  CPile cvu = table.Pile(DISPOSITION_CVU, 3);
  int32_t x = 7, y = 7;
  // An index beyond the pile leaves both outputs as they were, so the 7 survives. The next free
  // place is then 400 - 3 * 20 = 340, and StepPosition moves that result on by one more step, to
  // 320.
  cvu.GetCardPosition(99, x, y);
  EXPECT_EQ(x, 7);
  cvu.GetNextCardPosition(x, y);
  EXPECT_EQ(y, 340);
  cvu.StepPosition(x, y);
  EXPECT_EQ(y, 320);
}

TEST(SelvoPile, HitAreaTurnsWithThePile) {
  Table table;
  // A CVD pile of 4 at (100, 100): 80 x 180 from (100, 100) in the moved
  // frame, i.e. the screen points (60, 50)..(140, 230).
  CPile pile = table.Pile(DISPOSITION_CVD, 4, 100, 100);
  // The height of 180 is 100 + 4 * 20: the top card counts a step too.
  EXPECT_TRUE(pile.HitTest(100, 200));
  EXPECT_FALSE(pile.HitTest(100, 235));
  EXPECT_FALSE(pile.HitTest(170, 130));
  // Turned a quarter about the area's centre (140, 190) in the moved frame:
  // 180 wide and 80 high, the screen points (10, 100)..(190, 180).
  pile.SetAngle(90);
  EXPECT_FALSE(pile.HitTest(100, 200));
  EXPECT_TRUE(pile.HitTest(170, 130));
  EXPECT_TRUE(pile.HitTest(20, 130));
  EXPECT_FALSE(pile.HitTest(100, 190));
  // With a disposition outside the known ones a pile has no hit area, so even its own centre
  // misses.
  CPile odd = table.Pile(9, 1);
  EXPECT_FALSE(odd.HitTest(100, 400));
}

TEST(SelvoPile, CardUnderAPointNeedsCascadeMovingBelowTheTop) {
  Table table;
  CPile pile = table.Pile(DISPOSITION_CVD, 4, 100, 100);
  // The moved y of a screen point is y + 50; card i starts at 100 + 20 i.
  EXPECT_EQ(pile.CardAt(100, 50 + 70), 0);   // the top card's strip and below
  EXPECT_EQ(pile.CardAt(100, 50 + 45), -1);  // the second card from the top
  // CardAt answers a depth, 0 being the top, although the strips are counted from the bottom.
  // Screen y 95 is 145 when moved, (145 - 100) / 20 gives index 2, and in four cards that is depth
  // 1. Without cascade moving the same point gives -1.
  pile.SetCascadeMoving(1);
  EXPECT_EQ(pile.CardAt(100, 50 + 45), 1);
  EXPECT_EQ(pile.CardAt(100, 50 + 5), 3);
  EXPECT_EQ(pile.CardAt(100, 50 + 200), 0);  // limited to the top card
  CPile empty = table.Pile(DISPOSITION_CVD, 0);
  EXPECT_EQ(empty.CardAt(100, 400), -1);
  CPile stack = table.Pile(DISPOSITION_PILE, 7);
  // The point is far from the pile at (100, 400), yet a stacked pile answers its top card: here
  // CardAt does not test for a hit.
  EXPECT_EQ(stack.CardAt(0, 0), 0);
}

TEST(SelvoPile, RemovingByIndexMovesTheTopCardIn) {
  Table table;
  CPile pile = table.Pile(DISPOSITION_PILE, 3);  // ids 0, 1, 2 = A, B, C
  // The last card fills the gap instead of the others shifting down, so 0, 1, 2 becomes 2, 1. Code
  // that walks a pile by index while removing must allow for this.
  pile.RemoveCardAt(0);
  ASSERT_EQ(pile.GetCount(), 2);
  EXPECT_EQ(pile.GetCardAt(0)->GetId(), 2);
  EXPECT_EQ(pile.GetCardAt(1)->GetId(), 1);
  // Indices a script may pass that the pile does not have.
  pile.RemoveCardAt(2);
  pile.RemoveCardAt(-1);
  EXPECT_EQ(pile.GetCount(), 2);
  EXPECT_EQ(pile.GetCardAt(2), nullptr);
  EXPECT_EQ(pile.GetCardAt(-1), nullptr);
  EXPECT_EQ(pile.GetCardAtDepth(2), nullptr);
  // The argument is a card id, not an index: id 2 now lies at index 0, one below the top.
  EXPECT_EQ(pile.GetDepthOf(2), 1);
  EXPECT_EQ(pile.GetDepthOf(-1), -1);
  EXPECT_EQ(pile.FindCard(0), nullptr);

  CPile ordered = table.Pile(DISPOSITION_PILE, 3);
  // The pile holds hearts, so the suit plays no part in finding the card. This removal keeps the
  // order of the rest, unlike RemoveCardAt, and a second argument of 0 to AddCard puts the new
  // card at the bottom.
  ordered.RemoveCard(CCard(SUIT_SPADE, 1, 0, 0));
  EXPECT_EQ(ordered.GetBottomCard()->GetId(), 1);
  ordered.AddCard(CCard(SUIT_SPADE, 1, 9, 0), 0);
  EXPECT_EQ(ordered.GetBottomCard()->GetId(), 9);
  EXPECT_EQ(ordered.GetTopCard()->GetId(), 2);
}

TEST(SelvoPile, HalfOverlapOfAnEmptyPileIsTheCardWhateverTheDisposition) {
  Table table;
  for (int32_t d = DISPOSITION_PILE; d <= DISPOSITION_CHR; ++d) {
    CPile pile = table.Pile(d, 0, 100, 100);
    EXPECT_EQ(pile.OverlapsHalf(100, 100), 1) << d;
    // The edge belongs to the area: half a card is 40, so 140 is in and 141 is out.
    EXPECT_EQ(pile.OverlapsHalf(140, 100), 1) << d;
    EXPECT_EQ(pile.OverlapsHalf(141, 100), 0) << d;
  }
  EXPECT_EQ(table.Pile(7, 0, 100, 100).OverlapsHalf(100, 100), 0);
  // Cards widen the extent: ten cards to the right reach 150 further.
  CPile row = table.Pile(DISPOSITION_CHR, 10, 100, 100);
  EXPECT_EQ(row.OverlapsHalf(290, 100), 1);
  EXPECT_EQ(row.OverlapsHalf(291, 100), 0);
}

// The pile scripts compiled by the real lexer and run by the interpreter.
struct ScriptedPile {
  scripttest::Scripts scripts;
  // Must stay declared before pile, whose initialiser calls table.Pile; members are initialised in
  // order of declaration.
  Table table;
  CPile pile = table.Pile(DISPOSITION_CVD, 3);  // ids 0, 1, 2
  ScriptedPile() {
    // onadd: only the card with id 1; onclick: cards with an even id;
    // onbegindrag: any card, noting what it saw.
    std::vector<std::string> lists =
        scripts.Prepare({"{ if (card == 1) { result = 1; } }", "{ if (card % 2 == 0) { result = 1; } }",
                         "{ gpile = pile; gcard = card; gon = onpile; gtest = test; result = 1; }"});
    pile.SetIndex(4);
    pile.SetAnalyser(&scripts.analyser);
    pile.SetScript(SCRIPT_ONADD, lists[0].c_str());
    pile.SetScript(SCRIPT_ONCLICK, lists[1].c_str());
    pile.SetScript(SCRIPT_ONBEGINDRAG, lists[2].c_str());
  }
  int32_t Global(const char* name) const { return scripts.analyser.GetValue(name); }
};

TEST(SelvoPile, ScriptCallsAnswerThroughTheAnalyser) {
  ScriptedPile s;
  CCard one(SUIT_HEART, 2, 1, 1), two(SUIT_HEART, 3, 2, 1);
  EXPECT_EQ(s.pile.CanAdd(&one, 4), 1);
  EXPECT_EQ(s.pile.CanAdd(&two, 4), 0);
  EXPECT_EQ(s.pile.CanAdd(nullptr, 4), 0);
  EXPECT_EQ(s.pile.TestAdd(4, 1), 1);
  EXPECT_EQ(s.pile.TestAdd(4, 2), 0);
  // The Test calls have three answers: 1 for yes, 0 for a refusal and -1 when there is no script
  // to ask. RunEndDrag gives 0 for a missing script instead.
  EXPECT_EQ(s.pile.TestEndDrag(4, 1, 1), -1);  // no onenddrag
  EXPECT_EQ(s.pile.RunEndDrag(4, 1, 1), 0);
  EXPECT_EQ(s.pile.RunInit(4), 0);

  // The second argument is a depth but the answer is a card id, and -1 stands both for a refusal
  // and for no card.
  EXPECT_EQ(s.pile.ClickCardAt(4, 0), 2);   // the top card, id 2
  EXPECT_EQ(s.pile.ClickCardAt(4, 1), -1);  // id 1 is refused
  EXPECT_EQ(s.pile.ClickCardAt(4, 3), -1);  // no card there
  EXPECT_EQ(s.pile.TestClickTop(), 1);

  // The depth comes first here and the pile second, the reverse of ClickCardAt.
  EXPECT_EQ(s.pile.BeginDragAt(1, 4), 1);
  EXPECT_EQ(s.Global("gpile"), 5);  // scripts count piles from 1
  EXPECT_EQ(s.Global("gcard"), 1);
  EXPECT_EQ(s.Global("gon"), -1);
  EXPECT_EQ(s.Global("gtest"), 0);
  // A trial runs the same script with test set to 1, so its assignments to globals still happen; a
  // script has to check test itself before it moves cards.
  EXPECT_EQ(s.pile.TestBeginDrag(4, 0), 1);
  EXPECT_EQ(s.Global("gtest"), 1);
  // The 77 is a marker that the script would overwrite if it ran.
  s.scripts.analyser.SetGlobal("gcard", 77);
  EXPECT_EQ(s.pile.BeginDragAt(-1, 4), -1);
  EXPECT_EQ(s.Global("gcard"), 77);  // not run

  CPile empty = s.table.Pile(DISPOSITION_CVD, 0);
  empty.SetAnalyser(&s.scripts.analyser);
  EXPECT_EQ(empty.TestAdd(0, 1), -1);
  EXPECT_EQ(empty.TestClickTop(), -1);
  EXPECT_EQ(empty.TestBeginDrag(0, 1), -1);
}

TEST(SelvoPile, ClicksWithinTheCountAndAtAPoint) {
  ScriptedPile s;
  s.pile.SetX(100);
  s.pile.SetY(100);
  s.pile.SetCascadeMoving(1);
  // Card index i of a CVD pile starts at the moved y 100 + 20 i.
  EXPECT_EQ(s.pile.ClickAt(CPoint(100, 50 + 60), 4), 2);
  EXPECT_EQ(s.pile.ClickAt(CPoint(100, 50 + 25), 4), -1);  // id 1, refused
  EXPECT_EQ(s.pile.ClickAt(CPoint(500, 500), 4), -1);
  // This 0 is the id of the bottom card, not a refusal: the moved y is 105, which falls in the
  // strip of index 0.
  EXPECT_EQ(s.pile.BeginDragAtPoint(CPoint(100, 50 + 5), 4), 0);

  CPile pile;
  pile.SetClickCount(1);
  EXPECT_EQ(pile.CanClick(), 1);
  pile.Click();
  // A count of 1 still allows a click after the first one; the second uses it up.
  EXPECT_EQ(pile.CanClick(), 1);
  pile.Click();
  EXPECT_EQ(pile.CanClick(), 0);
}

// A stream over a byte vector, reads bounded by its end.
class VectorStream : public CScriptStream {
 public:
  void WriteInt(int32_t value) override {
    // Low byte first. The shift is done on the unsigned value, so -7 is stored as F9 FF FF FF.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
  }
  void WriteString(const char* text) override {
    const auto n = static_cast<int32_t>(std::strlen(text));
    WriteInt(n);
    bytes.insert(bytes.end(), text, text + n);
  }
  int32_t ReadInt() override {
    // The subtraction is unsigned and relies on pos never passing the end, which holds because
    // each read checks what is left before it advances. Once failed, every later read fails too.
    if (failed || bytes.size() - pos < 4) return Fail();
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{bytes[pos++]} << (8 * i);
    return static_cast<int32_t>(v);
  }
  bool ReadString(char* buffer, int32_t capacity) override {
    // Emptied first, so a failed read leaves a valid empty string; capacity must be at least 1. A
    // length equal to capacity is refused because the closing zero needs a place.
    buffer[0] = 0;
    const int32_t n = ReadInt();
    if (failed || n < 0 || n >= capacity || static_cast<size_t>(n) > bytes.size() - pos) return Fail() != 0;
    std::memcpy(buffer, bytes.data() + pos, static_cast<size_t>(n));
    buffer[n] = 0;
    pos += static_cast<size_t>(n);
    return true;
  }
  int32_t ReadCount(int32_t itemBytes) override {
    const int32_t n = ReadInt();
    // Refuses a count whose items could not fit in the bytes left: 2 items of 4 bytes need 8.
    if (n < 0 || static_cast<size_t>(n) * static_cast<size_t>(itemBytes) > bytes.size() - pos) return Fail();
    return n;
  }
  bool Failed() const override { return failed; }
  // Returns 0 so that a failing reader can hand it straight back as its result.
  int32_t Fail() {
    failed = true;
    return 0;
  }
  std::vector<uint8_t> bytes;
  size_t pos = 0;
  bool failed = false;
};

TEST(SelvoPile, RecordGoesThroughTheStreamFieldByField) {
  Table table;
  CPile pile = table.Pile(DISPOSITION_CHR, 0, 120, 340);
  pile.SetIndex(2);
  pile.SetKind(PILE_STOCK);
  pile.SetCascadeMoving(1);
  pile.SetClickCount(3);
  pile.SetDragging(1);
  pile.SetCardsAtDeal(24);
  pile.SetNumberMode(NUMBER_CUSTOM);
  pile.SetNumberPos(NUMBER_BOTTOM);
  pile.SetPriority(5);
  pile.SetShowDrag(0);
  pile.SetShuffleMode(2);
  pile.SetVisible(0);
  pile.SetScript(SCRIPT_ONCLICK, "\x65\x06");
  pile.SetScript(SCRIPT_ONOPEN, "\x01\x02");
  pile.GetClosedBy().Add(1);
  pile.GetClosedBy().Add(3);
  pile.SetAngle(45);
  pile.SetZ(-7);
  VectorStream stream;
  pile.Write(stream);
  const std::vector<int32_t> head = {2, PILE_STOCK, 1, 3, DISPOSITION_CHR, 1, 24, NUMBER_CUSTOM, NUMBER_BOTTOM, 5, 0, 2, 0};
  VectorStream reader;
  reader.bytes = stream.bytes;
  for (int32_t value : head) EXPECT_EQ(reader.ReadInt(), value);
  for (const char* script : {"", "", "\x65\x06", "", "", "\x01\x02"}) {
    char text[1024];
    ASSERT_TRUE(reader.ReadString(text, sizeof text));
    EXPECT_STREQ(text, script);
  }
  // The leading 0 is the empty list of piles this one closes; then come the two entries of the
  // closed-by list after their count, the angle, x, y and z.
  for (int32_t value : {0, 2, 1, 3, 45, 120, 340, -7}) EXPECT_EQ(reader.ReadInt(), value);
  // Nothing may follow z: a field added to Write has to be added to these expectations as well.
  EXPECT_EQ(reader.pos, reader.bytes.size());

  CPile back(&table.settings);
  VectorStream again;
  again.bytes = stream.bytes;
  back.Read(again);
  EXPECT_FALSE(again.Failed());
  EXPECT_EQ(back.GetKind(), PILE_STOCK);
  EXPECT_EQ(back.IsShowDrag(), 0);
  EXPECT_EQ(back.IsVisible(), 0);
  EXPECT_EQ(back.GetScript(SCRIPT_ONCLICK).Compare("\x65\x06"), 0);
  ASSERT_EQ(back.GetClosedBy().GetCount(), 2);
  EXPECT_EQ(back.GetClosedBy()[1], 3);
  EXPECT_EQ(back.GetCloses().GetCount(), 0);
  EXPECT_EQ(back.GetX(), 120);
  EXPECT_EQ(back.GetZ(), -7);
  EXPECT_EQ(back.GetAngle(), 45);

  // Flags come back on only for a stored 1.
  VectorStream odd;
  odd.bytes = stream.bytes;
  // Byte 8 is the low byte of the third int, turning the stored 1 into 2. The pile had the flag on
  // from the read before, so the 0 shows that Read clears it.
  odd.bytes[8] = 2;  // cascade moving
  back.Read(odd);
  EXPECT_EQ(back.IsCascadeMoving(), 0);
}

}  // namespace
