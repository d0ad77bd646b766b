// The auction tables and the play summary.
#include <cstdio>
#include <string>

#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgedialogs.h"
#include "Card/bridge/room/bridgeroom.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/util.h"

namespace {

constexpr int REVIEW_PANEL_VIEW = 3100268;
constexpr int BIDDING_PANEL_VIEW = 3100269;
constexpr int SUMMARY_PANEL_VIEW = 3100267;
constexpr int OK_VIEW = 3300229;
constexpr int SUIT_SYMBOL_VIEW = 3100005;  // clubs; + 1 diamonds, hearts, spades
constexpr int TITLE_FONT = 73;
constexpr int SMALL_FONT = 31;
constexpr int BUTTON_FONT = 72, BUTTON_PRESSED_FONT = 75, BUTTON_DISABLED_FONT = 74;
constexpr int RIGHT_CENTRED = JUSTIFY_RIGHT | JUSTIFY_VCENTER;  // 18
constexpr int LEFT_CENTRED = JUSTIFY_LEFT | JUSTIFY_VCENTER;    // 17
constexpr int CENTRED = JUSTIFY_CENTER | JUSTIFY_VCENTER;       // 48
constexpr int COLUMN_WIDTH = 70, ROW_HEIGHT = 17;

// The table's columns run West, North, East, South.
int ColumnOfSeat(int seat) { return (seat + 3) % BRIDGE_NUM_PLAYERS; }
// The inverse of ColumnOfSeat: column 3 gives (3 + 1) % 4 = 0, South, and South gives back column
// 3. The two must change together.
int SeatOfColumn(int column) { return (column + 1) % BRIDGE_NUM_PLAYERS; }

// Indexed by level - 1. Notrump bids have whole texts of their own, while suit bids combine a
// number with a symbol.
const char* const kNotrumpBids[7] = {"SID_BRIDGE_1NT", "SID_BRIDGE_2NT", "SID_BRIDGE_3NT", "SID_BRIDGE_4NT",
                                     "SID_BRIDGE_5NT", "SID_BRIDGE_6NT", "SID_BRIDGE_7NT"};

}  // namespace

// ---------------------------------------------------------------------------
// The auction tables.

BridgeAuctionDialog::BridgeAuctionDialog(bool review)
    : kivDialogBox(review, nullptr), m_nRows(review ? 7 : 5), m_bScrolls(!review), m_bReview(review) {}

void BridgeAuctionDialog::Init() {
  // The grid's top left corner within the panel; the headers, cells, symbols and rules are all
  // placed from it.
  const int left = m_bReview ? 39 : 11, top = m_bReview ? 48 : 51;
  SetPicture(m_bReview ? REVIEW_PANEL_VIEW : BIDDING_PANEL_VIEW, 0);
  MoveTo(BRIDGE_AUCTION_X, m_bReview ? BRIDGE_REVIEW_AUCTION_Y : BRIDGE_AUCTION_Y);
  // The title ends three pixels short of the panel's frame (its wood and
  // gold line, 7 pixels of the 360- or 304-wide picture).
  AddText(nullptr, -1, GetString("SID_BRIDGE_AUCTION"), TITLE_FONT, m_bReview ? 347 : 291, 25, 3, 3, 1, RIGHT_CENTRED,
          -1);
  // Only the review form gets a button, which is why Open tests m_poOk before showing it.
  if (m_bReview)
    m_poOk = AddButton(nullptr, 1, OK_VIEW, 137, 179, 3, GetString("SID_GENERIC_OK"), BUTTON_FONT, BUTTON_PRESSED_FONT,
                       BUTTON_DISABLED_FONT, -1, '\r');
  static const char* const kHeaders[4] = {"SID_GENERIC_DIRECTION_WEST", "SID_GENERIC_DIRECTION_NORTH",
                                          "SID_GENERIC_DIRECTION_EAST", "SID_GENERIC_DIRECTION_SOUTH"};
  for (int i = 0; i < 4; ++i)
    m_apHeaders[i] = AddText(nullptr, -1, GetString(kHeaders[i]), SMALL_FONT, 65, 17, left + COLUMN_WIDTH * i,
                             top - (m_bReview ? 17 : 18), 3, CENTRED, -1);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < m_nRows; ++j) {
      // Both arrays are indexed row first, then column. The text here is a placeholder that
      // ShowCall or the question mark replaces before Update shows the cell.
      m_apCells[j][i] = AddText(nullptr, -1, "1    ", SMALL_FONT, COLUMN_WIDTH, ROW_HEIGHT, left + COLUMN_WIDTH * i,
                                top + ROW_HEIGHT * j + 1, 3, CENTRED, -1);
      m_apSymbols[j][i] = AddView(nullptr, -1, SUIT_SYMBOL_VIEW + 3, left + COLUMN_WIDTH * i + 30,
                                  top + ROW_HEIGHT * j - 1, 3, 0, 255, false);
    }
  // A grid of n rows needs n + 1 lines. The lengths follow from the cell size plus one closing
  // pixel: 4 * 70 + 1 = 281 across, and 7 * 17 + 1 = 120 or 5 * 17 + 1 = 86 down. Changing the
  // cell size or row count means changing these too.
  for (int k = 0; k <= m_nRows; ++k) AddEtchedHLine(left, top + ROW_HEIGHT * k, 281);
  for (int k = 0; k <= 4; ++k) AddEtchedVLine(left + COLUMN_WIDTH * k, top, m_bReview ? 120 : 86);
  if (m_bReview) AddEtchedHLine(2, 174, 355);
}

// Update comes last, so the table is filled from the current auction each time it is opened.
void BridgeAuctionDialog::Open() {
  Show();
  if (m_poOk) m_poOk->Show();
  Update();
}

void BridgeAuctionDialog::ShowCall(int row, int column, int call) {
  // The row is a position on the panel, not a round of the auction. Update must have hidden the
  // cell and its symbol first, because a pass, double or notrump bid does not touch the symbol and
  // an old one would stay visible.
  kivText* cell = m_apCells[row][column];
  if (call == BRIDGE_CALL_PASS || call == BRIDGE_CALL_DOUBLE || call == BRIDGE_CALL_REDOUBLE) {
    static const char* const kCalls[3] = {"SID_BRIDGE_PASS", "SID_BRIDGE_DBL", "SID_BRIDGE_REDBL"};
    // Pass, double and redouble are consecutive calls, so subtracting the pass gives an index from
    // 0 to 2.
    cell->SetText(GetString(kCalls[call - BRIDGE_CALL_PASS]));
    cell->Show();
    return;
  }
  if (call < BRIDGE_CALL_1C || call > BRIDGE_CALL_7NT) {
    Assert("callIndex >= BRIDGE_CALL_1C && callIndex <= BRIDGE_CALL_7NT", "bridgedisplay", __LINE__);
    return;
  }
  // Call 17, for example, is 13 above one club: level 13 / 5 + 1 = 3 and denomination 13 % 5 + 1 =
  // 4, three spades.
  const int level = BridgeCallLevel(call), denomination = BridgeCallDenomination(call);
  if (denomination == BRIDGE_DENOMINATION_NOTRUMP) {
    cell->SetText(GetString(kNotrumpBids[level - 1]));
  } else {
    // The level, with room for the suit's symbol beside it.
    char text[16];
    std::snprintf(text, sizeof text, "%d    ", level);
    cell->SetText(text);
    // Denominations of suits start at 1 and the symbol views at clubs, hence the minus one: spades
    // use the base view plus 3.
    m_apSymbols[row][column]->SetView(SUIT_SYMBOL_VIEW + denomination - 1);
    m_apSymbols[row][column]->Show();
  }
  cell->Show();
}

void BridgeAuctionDialog::Update() {
  for (kivText* header : m_apHeaders) header->Show();
  // Everything is hidden first, so the early returns below leave an empty table and cells without
  // a call stay blank.
  for (int j = 0; j < m_nRows; ++j)
    for (int i = 0; i < 4; ++i) {
      m_apCells[j][i]->Hide();
      m_apSymbols[j][i]->Hide();
    }
  if (!bridgeState) return;
  const BridgeHandState& h = bridgeState->GetHandState();
  if (h.dealer < 0 || h.dealer >= BRIDGE_NUM_PLAYERS) return;
  const int dealerColumn = ColumnOfSeat(h.dealer);
  const bool open = !bridgeState->IsAuctionOver();
  // Counts the cells taken from the top left: the blanks before the dealer, the calls, and one for
  // the question mark while the auction is open.
  const int used = h.callCount + dealerColumn + (open ? 1 : 0);
  const int needed = (used + 3) / 4;
  // Scrolls just far enough to keep the latest round on the bottom row. With East dealing and 19
  // calls made, used is 19 + 2 + 1 = 22, needed is 6 rows, and a five-row table starts at row 1.
  m_nFirstRow = m_bScrolls && needed > m_nRows ? needed - m_nRows : 0;
  const int next = open ? bridgeState->GetCurrentBidder() : -1;
  for (int j = 0; j < m_nRows; ++j)
    for (int i = 0; i < 4; ++i) {
      const int seat = SeatOfColumn(i);
      // A seat sitting before the dealer makes its first call in row 1.
      const int number = j + m_nFirstRow + 1 - (i < dealerColumn ? 1 : 0);
      // Number 0 is the blank in the first round for a seat left of the dealer's column.
      if (number < 1) continue;
      const int made = bridgeState->GetPlayerCallCount(seat);
      if (made < number) {
        // Only the next bidder's very next call gets the question mark; without the number test it
        // would be repeated in that seat's lower rows.
        if (open && seat == next && number == made + 1) {
          m_apCells[j][i]->SetText(GetString("SID_GENERIC_QUESTIONMARK"));
          m_apCells[j][i]->Show();
        }
        continue;
      }
      ShowCall(j, i, bridgeState->GetCall(seat, number));
    }
}

void BridgeAuctionDialog::ButtonClicked(int id) {
  if (id != 1) Assert("buttonID == OKAY_BUTTON_ID", "bridgedisplay", __LINE__);
  // The dialog is only hidden, so Open can show it again with its controls in place.
  Hide();
}

// ---------------------------------------------------------------------------
// The play summary.

void BridgePlaySummaryDialog::Init() {
  SetPicture(SUMMARY_PANEL_VIEW, 0);
  MoveTo(3, 26);
  AddText(nullptr, -1, GetString("SID_BRIDGE_CONTRACT"), TITLE_FONT, 132, 25, 3, 3, 1, RIGHT_CENTRED, -1);
  // The texts created empty here, and the choice of symbol, are filled in by Update from the
  // contract and the tricks won.
  m_poLevel = AddText(nullptr, -1, "", SMALL_FONT, 100, 15, 29, 42, 26, LEFT_CENTRED, -1);
  m_poDoubling = AddText(nullptr, -1, "", SMALL_FONT, 60, 15, 60, 42, 26, CENTRED, -1);
  m_poSymbol = AddView(nullptr, -1, SUIT_SYMBOL_VIEW, 38, 39, 3, 0, 255, false);
  m_poMadeLabel = AddText(nullptr, -1, GetString("SID_BRIDGE_MADE"), SMALL_FONT, 52, 15, 28, 64, 26, LEFT_CENTRED, -1);
  m_poLostLabel = AddText(nullptr, -1, GetString("SID_BRIDGE_LOST"), SMALL_FONT, 80, 15, 84, 64, 26, LEFT_CENTRED, -1);
  m_poMadeValue = AddText(nullptr, -1, "", SMALL_FONT, 30, 15, 28, 80, 26, CENTRED, -1);
  m_poLostValue = AddText(nullptr, -1, "", SMALL_FONT, 30, 15, 84, 80, 26, CENTRED, -1);
  // The frame and its shadow one pixel down and to the right.
  struct Rule {
    int x, y, dx, dy;
  };
  // Each rule is a start point and an extent. The first three are horizontal, the next two are the
  // sides, and the last divides the made and lost columns from y 60 down to 98.
  static constexpr Rule kRules[6] = {{19, 38, 107, 0}, {19, 58, 107, 0}, {19, 98, 107, 0},
                                     {19, 38, 0, 60},  {125, 38, 0, 60}, {72, 60, 0, 38}};
  // The second pass draws the same six rules shifted by one pixel.
  for (int shadow = 0; shadow < 2; ++shadow)
    for (const Rule& r : kRules)
      AddLine(nullptr, -1, r.x + shadow, r.y + shadow, r.x + shadow + r.dx, r.y + shadow + r.dy, 2 - shadow, 35, 60,
              71, 255, 0);
}

void BridgePlaySummaryDialog::Update() {
  if (!bridgeState) return;
  const BridgeHandState& h = bridgeState->GetHandState();
  char level[32];
  std::snprintf(level, sizeof level, "%d", h.contractLevel);
  std::string levelText = level;
  // Denominations 1 to 4 have a suit symbol beside the level; otherwise the notrump text is
  // appended to the level.
  m_bShowSymbol = h.contractDenomination >= 1 && h.contractDenomination <= 4;
  if (m_bShowSymbol)
    m_poSymbol->SetView(SUIT_SYMBOL_VIEW + h.contractDenomination - 1);
  else
    levelText += GetString("SID_BRIDGE_NT");
  m_poLevel->SetText(levelText.c_str());
  // Indexed by seat number, so the order is South, West, North, East, unlike the auction table's
  // columns.
  static const char* const kDirections[4] = {"SID_GENERIC_DIRECTION_S", "SID_GENERIC_DIRECTION_W",
                                             "SID_GENERIC_DIRECTION_N", "SID_GENERIC_DIRECTION_E"};
  std::string second = h.contractDoubles == 2   ? GetString("SID_BRIDGE_REDBL_SPACE")
                       : h.contractDoubles == 1 ? GetString("SID_BRIDGE_DBL_SPACE")
                                                : "     ";
  // Before anyone has bid the declarer is 4, outside this range, and no direction is added.
  if (h.declarer >= 0 && h.declarer < BRIDGE_NUM_PLAYERS) second += GetString(kDirections[h.declarer]);
  m_poDoubling->SetText(second.c_str());
  // Tricks are recorded per seat, so each side's total is the sum of the two partners.
  const int northSouth = bridgeState->GetTricksWon(NORTH) + bridgeState->GetTricksWon(SOUTH);
  const int eastWest = bridgeState->GetTricksWon(EAST) + bridgeState->GetTricksWon(WEST);
  const bool declaringNorthSouth = h.declarer >= 0 && BridgeState::GetSide(h.declarer) == BridgeState::GetSide(SOUTH);
  char made[16], lost[16];
  // Made is the declaring side's total, counting from the first trick. If West declares and
  // East-West lead 7 to 3, this shows 7 made and 3 lost.
  std::snprintf(made, sizeof made, "%d", declaringNorthSouth ? northSouth : eastWest);
  std::snprintf(lost, sizeof lost, "%d", declaringNorthSouth ? eastWest : northSouth);
  m_poMadeValue->SetText(made);
  m_poLostValue->SetText(lost);
  Show();
  m_poLevel->Show();
  m_poDoubling->Show();
  // The symbol has to be hidden explicitly, or one from an earlier suit contract would remain
  // beside a notrump contract.
  if (m_bShowSymbol)
    m_poSymbol->Show();
  else
    m_poSymbol->Hide();
  for (kivText* text : {m_poMadeLabel, m_poMadeValue, m_poLostLabel, m_poLostValue}) text->Show();
}
