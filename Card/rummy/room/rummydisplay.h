// The Rummy table: the computer's fan of backs at the top, the stock and the
// spread discard pile beside it, the two rows of melds with the new-meld
// marker where the next meld goes, the person's hand along the bottom, and
// the undo-turn, undo-move and pass buttons at the left edge. Every redraw
// rebuilds the pictures from the rules state. The person draws by clicking
// the stock, takes from the pile by pressing the deepest card wanted,
// starts a meld by dragging a card onto the marker, lays off by dragging
// onto a meld and discards by dragging onto the pile or right-clicking; the
// base table decides each (RummyTable) and applies its moves.
#pragma once

#include <cstdint>

#include <map>
#include <memory>

#include "Card/carddisplay.h"
#include "Card/cardtabledisplay.h"
#include "Card/cardmover.h"
#include "Card/rummy/rummy.h"
#include "Card/rummy/room/rummyscripts.h"
#include "Card/rummy/rummytable.h"
#include "kivlib/kivobject.h"
#include "kivlib/platform/geometry.h"

class RummyRoom;
class RummyStandingsDialog;
class RummyState;
class kivButton;
class kivView;

// Pictures of the table.
constexpr int32_t RUMMY_UNDO_TURN_VIEW = 1030;
constexpr int32_t RUMMY_UNDO_MOVE_VIEW = 3124002;
constexpr int32_t RUMMY_PASS_VIEW = 27197;
constexpr int32_t RUMMY_MARKER_VIEW = 3100066;
constexpr int RUMMY_MARKER_CEL = 4;
constexpr int RUMMY_CARD_WIDTH = 77;

// Where a picture lives (its CardDisplay owner).
constexpr int RUMMY_OWNER_PILE = 2;
constexpr int RUMMY_OWNER_MELDS = 4;
// A card in flight, the moving scripts' own.
constexpr int RUMMY_OWNER_FLIGHT = -1;

// --- The table's geometry ---------------------------------------------------------
// The largest step from 20 down to 5 that keeps a fan of count cards from x
// to the right edge; 5 when none does.
int RummyComputerCardSpacing(int count);
int RummyDiscardSpacing(int count);
// Where the seat's hand card of the index lies in a hand of count cards. A
// person's hand of 33 or more cards lies on the line y 453 with the step
// that keeps its last card on the table, each card still showing a strip.
kivPoint RummyHandCardPosition(int seat, int index, int count);
int RummyHandCardPriority(int index);
kivPoint RummyDiscardPosition(int index, int count);
bool RummyDiscardAreaContains(int x, int y);

// One of the melds area's spacing records.
struct RummyMeldSpacing {
  int x0, setSecond, setFurther, runSecond, runFurther, gap;
};
constexpr int RUMMY_NUM_MELD_SPACINGS = 7;
extern const RummyMeldSpacing kRummyMeldSpacings[RUMMY_NUM_MELD_SPACINGS];

// The melds area laid out from the state: both rows, each with the first
// spacing record that fits, and the marker at the end of the row that gets
// the next meld.
struct RummyMeldLayout {
  static constexpr int ROW_Y[RUMMY_MELD_ROWS] = {155, 285};
  static constexpr int FIT_WIDTH = 717;
  // Row 0 runs beside the computer's figure and plaque at the right (from x
  // 684): its cards and marker end 5 pixels clear of them.
  static constexpr int RIGHT_BESIDE_FIGURE = 679;
  static constexpr int MARKER_ROOM = 82;

  int meldX[RUMMY_MAX_MELDS] = {}, meldY[RUMMY_MAX_MELDS] = {}, meldWidth[RUMMY_MAX_MELDS] = {};
  // Each meld's cards in the order shown and where each lies.
  CardCode cards[RUMMY_MAX_MELDS][RUMMY_MELD_SIZE] = {};
  kivPoint places[RUMMY_MAX_MELDS][RUMMY_MELD_SIZE] = {};
  int counts[RUMMY_MAX_MELDS] = {};
  // The spacing record each row used (-1: an empty row).
  int spacing[RUMMY_MELD_ROWS] = {-1, -1};
  kivPoint marker{15, 155};
  bool markerShown = false;

  void Compute(RummyState& state);
  void ComputeRow(RummyState& state, int row, bool showMarker);
  // The first spacing record that fits; the last when none does.
  static int ChooseSpacing(const CardCode* const* melds, int count, bool showMarker);
  static bool RowFits(const CardCode* const* melds, int count, const RummyMeldSpacing& spacing, bool showMarker);
  // Beside the figure the room is measured on the row as laid out (RowFits
  // leaves out each meld's last step): the first record whose cards and
  // marker end by RIGHT_BESIDE_FIGURE; the last when none does.
  static int ChooseSpacingBesideFigure(const CardCode* const* melds, int count, bool showMarker);
  // The right edge of the row's last card, or of the marker when shown.
  static int RowRight(const CardCode* const* melds, int count, const RummyMeldSpacing& spacing, bool showMarker);
  // A meld's cards as shown: an ace stored last moves to the front unless a
  // king precedes it. The count of cards.
  static int DisplayOrder(const CardCode* meld, CardCode* out);
  // The meld under the point for a picture of the height (the lowest index
  // among the melds with the largest overlap); -1 for none.
  int FindMeldAt(int x, int y, int height) const;
  // The point within 2 pixels of the marker of the size.
  bool IsOnMarker(int x, int y, int width, int height) const;
};

class RummyDisplay;

class RummyCardDisplay : public CardDisplay {
 public:
  RummyCardDisplay(RummyDisplay& display, int owner, int index);

  // The melds area's pictures take no mouse at all.
  bool WantsEvent(kivEvent& event) override;
  bool CanPlay() override;
  void OnClick() override;
  void OnDrop() override;
  int GetDragPriority() override { return 2000; }
  void LeftMouseUp(kivEvent& event) override;
  void MouseMove(kivEvent& event) override;
  int GetIndex() const { return m_nIndex; }

 private:
  RummyDisplay& m_rDisplay;
  int m_nIndex;
};

class RummyStockDisplay : public StockDisplay {
 public:
  explicit RummyStockDisplay(RummyTable& table) : StockDisplay(0, 0), m_rTable(table) {}
  void RightMouseDown(kivEvent& event) override { LeftMouseDown(event); }
  void RightMouseUp(kivEvent& event) override { LeftMouseUp(event); }
  bool CanClick() override { return m_rTable.CanClickStock(); }
  void OnClick() override { m_rTable.ClickStock(); }
  // Pictures that leave the stock's clicks to the stock.
  CardDisplay* CreateCardDisplay(kivPlane* plane) override;

 private:
  RummyTable& m_rTable;
};

class RummyDisplay : public CardTableDisplay<RummyScriptTable, RummyGame, RummyRoom> {
 public:
  RummyDisplay(RummyGame& game, RummyRoom& room);
  ~RummyDisplay() override;

  void Init();
  void Refresh() override;
  // The hand's results over the finished hand (North's cards face up); their
  // OK deals on.
  void ShowResults() override;
  void StopAnimations() override;
  bool IsBusy() override;
  // What the moves' scripts ask of the table.
  int GetGameSpeed(int kind) override;
  void PlaySound(int sound, kivScript* cue) override;
  bool ShowsAllHands() override;
  void StepLesson(int seat) override;
  void RunScript(kivScript* script) override;
  void HandBack(kivScript* script) override;
  std::unique_ptr<CardMover> MakeCard() override;
  CardMover* HandCardMover(int seat, int index, kivPoint& at) override;
  CardMover* PileCardMover(int index, kivPoint& at) override;
  CardMover* MeldCardMover(int meld, kivPoint& at) override;
  bool GetStockTop(kivPoint& at) override;
  void ShowStock(int count, CardCode top) override;
  void ShowNewMeldMarker(kivPoint at) override;
  kivPoint GetNewMeldMarker() override;
  kivPoint GetDealerAnchor(int seat) override;
  void UpdateScores();
  void OnButton(int id);
  static kivPoint GetSeatPosition(int seat);

  // The picture's card dropped where the mouse is.
  void DropHandCard(RummyCardDisplay* picture);

  RummyCardDisplay* GetHandCard(int seat, int index) const;
  RummyCardDisplay* GetPileCard(int index) const;
  RummyCardDisplay* GetMeldCard(int meld, int k) const;
  RummyStockDisplay* GetStock() const { return m_poStock; }
  RummyStandingsDialog* GetResults() const { return m_poResults; }
  kivView* GetMarker() const { return m_poMarker; }
  kivButton* GetButton(int id) const;
  const RummyMeldLayout& GetMeldLayout() const { return m_oMelds; }

 private:
  void RefreshHand(int seat);
  void RefreshPile();
  void RefreshMelds();

  RummyCardDisplay* m_apHands[RUMMY_SEATS][RUMMY_FULL_HAND_SIZE] = {};
  RummyCardDisplay* m_apPile[RUMMY_DECK_SIZE] = {};
  RummyCardDisplay* m_apMelds[RUMMY_MAX_MELDS][RUMMY_MELD_SIZE] = {};
  RummyStockDisplay* m_poStock = nullptr;
  kivView* m_poMarker = nullptr;
  RummyStandingsDialog* m_poResults = nullptr;
  kivButton* m_poUndoTurn = nullptr;
  kivButton* m_poUndoMove = nullptr;
  kivButton* m_poPass = nullptr;
  RummyMeldLayout m_oMelds;
  // The lasting movers of the table's pictures the scripts borrow.
  std::map<CardDisplay*, std::unique_ptr<CardMover>> m_aBorrowed;
  // A shown picture's lasting mover and where it lies; null for none.
  CardMover* Borrow(CardDisplay* picture, kivPoint& at);
};
