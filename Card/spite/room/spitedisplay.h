// The Spite and Malice table: 26 pile displays drawn from the rules' piles
// (stacks with shadows, the hands without gaps, seat 1's face down, count
// badges on the stock and payoff piles), the king indicators that show what
// a king on a centre stack stands for, the expand buttons that spread the
// person's holding piles, and the standings. The person drags a top card
// onto a pile (the pile it overlaps most takes it when the move is legal)
// or right-clicks it onto the first centre stack that takes it. The deal, a
// move with its refill and the refill after a drag run as animation scripts
// in the room script's place, each applying the base table's part of the
// move when it shows it.
#pragma once

#include <array>
#include <cstdint>

#include "Card/carddisplay.h"
#include "Card/cardtabledisplay.h"
#include "Card/spite/spitetable.h"
#include "Card/spite/spitestate.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

class SpiteRoom;
class kivText;
class kivView;

// Pictures of the table.
constexpr int32_t SPITE_EXPAND_VIEW = 3122000;
constexpr int32_t SPITE_KING_VIEW = 3122001;
constexpr int32_t SPITE_STOCK_OUTLINE_VIEW = 3100070;
constexpr int32_t SPITE_PAYOFF_OUTLINE_VIEW = 3100066;
constexpr int32_t SPITE_CENTER_OUTLINE_VIEW = 3100065;
constexpr int32_t SPITE_BADGE_VIEW = 3102000;
constexpr int32_t SPITE_SHADOW_VIEW = 3150701;
constexpr int32_t SPITE_STANDINGS_VIEW = 3100242;
constexpr int32_t SPITE_MARKER_VIEW = 2300604;
constexpr int32_t SPITE_OK_VIEW = 3300230;
constexpr int SPITE_STANDINGS_OK = 100;
constexpr int SPITE_MAX_CARDS = SPITE_DECK_SIZE;

class SpiteCardDisplay : public CardDisplay {
 public:
  explicit SpiteCardDisplay(int pile) : CardDisplay(pile) {}
  bool CanPlay() override;
  void LeftMouseDown(kivEvent& event) override;
  void MouseMove(kivEvent& event) override;
  void OnClick() override;
  void OnDrop() override;
};

// One pile's pictures.
struct SpitePileDisplay {
  int pileIndex = 0;
  int x = 0, y = 0;
  bool drawnAsStack = false, allFaceUp = false, topFaceUp = false, showsCount = false;
  std::array<SpiteCardDisplay*, SPITE_MAX_CARDS> cards{};
  std::array<kivView*, SPITE_MAX_CARDS> shadows{};
  kivView* outline = nullptr;
  kivView* badge = nullptr;
  kivText* count = nullptr;

  // The card picture i (made when first needed), or null past the end.
  SpiteCardDisplay* Card(int i);
  kivView* Shadow(int i);
  // The picture of the pile's top card when it shows; else null.
  SpiteCardDisplay* TopPicture();
  void Refresh();
  void HideFrom(int first);
  void Delete();
};

// Holding the button spreads the person's holding pile.
class SpiteExpandButton : public kivButton {
 public:
  explicit SpiteExpandButton(int pile) : m_nPile(pile) {}
  int GetPile() const { return m_nPile; }
  // Shown only over a pile of two or more cards.
  void Show() override;
  void LeftMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;

 private:
  int m_nPile;
};

class SpiteStandingsDialog : public kivDialogBox {
 public:
  SpiteStandingsDialog() : kivDialogBox(true, nullptr) {}
  void Init() override;
  // The last game's rows; rows 4 and 5 in match play only; the marker on
  // the winner's total.
  void Fill();
  void ButtonClicked(int id) override;
  // The value text of a row (0-4) for a seat.
  kivText* GetValue(int row, int seat);
  kivView* GetMarker() const { return m_poMarker; }

 private:
  kivView* m_poMarker = nullptr;
};

class SpiteDisplay : public CardTableDisplay<SpiteTable, SpiteGame, SpiteRoom> {
 public:
  SpiteDisplay(SpiteGame& game, SpiteRoom& room);
  ~SpiteDisplay() override;

  void Init();
  void Refresh() override;
  bool IsBusy() override;
  void RunDeal() override;
  void RunMove(int seat, int from, int to) override;
  void RunRefill(int seat, bool turnEnded) override;
  void ShowStandings() override;

  void RefreshPlaques();
  // Drops the running animation and the room script's cue, stops speech
  // and sounds: before a new game and a restore.
  void StopActivity();
  // Every pile gathered again (a press on a card ends any spread).
  void CollapsePiles();

  static kivPoint GetSeatPosition(int seat);
  static kivPoint GetHandCardPosition(int seat, int k);
  // Where card i of a pile of n spread while its expand button is held lies
  // from the pile's place.
  static kivPoint GetExpandedCardOffset(int pile, int i, int n);
  static int GetHandCardPriority(int, int k) { return 10 + 2 * k; }
  static int GetStackOffsetX(int count) { return StockDisplay::GetStackOffsetX(count); }
  static int GetStackOffsetY(int count) { return StockDisplay::GetStackOffsetY(count); }
  // Where the pile's next card lies.
  kivPoint GetNextCardPosition(int pile);
  // The pile the picture overlaps most (not its own); -1 when none.
  int FindDropPile(CardDisplay* picture);

  SpitePileDisplay& GetPile(int pile) { return m_aPiles[static_cast<size_t>(pile)]; }
  SpiteCardDisplay* GetKingCard(int stack) const { return m_apKingCards[static_cast<size_t>(stack)]; }
  kivView* GetKingView(int stack) const { return m_apKingViews[static_cast<size_t>(stack)]; }
  SpiteExpandButton* GetExpandButton(int i) const { return m_apExpand[static_cast<size_t>(i)]; }
  SpiteStandingsDialog* GetStandings() const { return m_poStandings; }

 private:
  void RefreshHand(int seat);

  std::array<SpitePileDisplay, SPITE_NUM_PILES> m_aPiles{};
  std::array<SpiteCardDisplay*, SPITE_CENTER_STACKS> m_apKingCards{};
  std::array<kivView*, SPITE_CENTER_STACKS> m_apKingViews{};
  std::array<SpiteExpandButton*, SPITE_HOLD_PILES> m_apExpand{};
  SpiteStandingsDialog* m_poStandings = nullptr;
};

// The deal: 20 payoff cards, then 5 hand cards to each seat, one at a time
// from the seat after the dealer; the rest to the stock.
class SpiteDealScript : public kivScript {
 public:
  SpiteDealScript();
  ~SpiteDealScript() override;
  void DoState() override;

 private:
  // The dealt table, laid out again card by card.
  SpiteStateBlock m_oDealt;
  SpiteCardDisplay* m_poFlying = nullptr;
  int m_nSeat = 0;
  int m_nCounter = 0;
};

// One card from a pile to another (the computer's moves and right clicks),
// then the hand refilled when the turn ended or the hand emptied, one card
// at a time from the stock; then the turn passes when it ended.
class SpiteMoveCardScript : public kivScript {
 public:
  SpiteMoveCardScript(int seat, int from, int to);
  ~SpiteMoveCardScript() override;
  void DoState() override;

 protected:
  // The refill after a card the person dragged (no card to move).
  SpiteMoveCardScript(int seat, bool turnEnded);

 private:
  void Fly(int x, int y);

  int m_nSeat, m_nFrom, m_nTo;
  bool m_bTurnEnded = false;
  bool m_bRefillOnly = false;
  CardCode m_nDrawn = EMPTY_CARD;
  SpiteCardDisplay* m_poFlying = nullptr;
};

// The refill after a card the person dragged: when the turn ended or the
// hand is empty; then the turn passes when it ended.
class SpiteDealMoreCardsScript : public SpiteMoveCardScript {
 public:
  SpiteDealMoreCardsScript(int seat, bool turnEnded) : SpiteMoveCardScript(seat, turnEnded) {}
};

extern SpiteDisplay* spiteDisplay;
