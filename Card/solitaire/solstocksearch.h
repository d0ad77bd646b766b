// The winnable-deal search models of the stock-and-tableau solitaires:
// Canfield, Bristol, Eagle Wing and Four Seasons. Each turns a stock onto
// one or more flip piles and plays onto a few hands and four foundations;
// what they share (the piles by number, turning the stock, a card to the
// first foundation or hand that takes it, the test that a move frees a
// foundation card, foundations that start at a dealt rank and turn from
// king to ace, the hands' capacity on the table) lives in their common
// base. Every card of these models lies face up.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "Card/solitaire/solsearch.h"

namespace sol {

// How a turning stock model's stock goes: its reserve pile (0: none) and
// flip pile, the cards a turn takes, whether the flip goes back onto the
// stock when the stock is out; and whether a hand-to-hand move may lift a
// run (or only the top card).
struct StockTurning {
  int reserve;
  int flip;
  int turn;
  bool redeals;
  bool runs;
};

// The piles of a stock model by number, and the shared rule tests.
class StockSearchState : public PiledSearchState {
 public:
  int FirstHand() const { return firstHand; }
  int LastHand() const { return firstHand + hands - 1; }
  int FirstFoundation() const { return firstFoundation; }
  int LastFoundation() const { return firstFoundation + 3; }
  bool IsHand(int pile) const { return pile >= FirstHand() && pile <= LastHand(); }
  bool IsFoundation(int pile) const { return pile >= FirstFoundation() && pile <= LastFoundation(); }
  // The most cards a hand of the table holds.
  int HandCapacity() const { return capacity; }

  virtual bool CanMoveToHand(CardCode card, int pile) const = 0;
  virtual bool CanMoveToFoundation(CardCode card, int pile) const = 0;
  // The first foundation (hand) that takes the card, 0 when none.
  int FoundationFor(CardCode card) const;
  int HandFor(CardCode card) const;
  // The card a hand-to-hand move lifts (with the cards above it);
  // EMPTY_CARD when none. By default the top card, when the hand takes it.
  virtual CardCode MovableCard(int from, int to) const;
  // The game's player makes the hand-to-hand move (MovableCard gives one).
  virtual bool IsUsefulMove(int from, int to) const = 0;
  // A hand-to-hand move the game's player makes is left.
  bool HandMoveLeft() const;
  // Every foundation holds thirteen cards; every other pile must then be
  // empty.
  bool IsWon() override;
  // A card of the source piles' tops fits a hand or a foundation, a hand's
  // top goes home, or a hand-to-hand move is left.
  bool PlayLeft(std::initializer_list<int> sources) const;
  // The card under `card` in the pile would go to a foundation: moving
  // `card` away frees a foundation card. False for a pile's bottom card.
  bool FreesUnder(int from, CardCode card) const;

  // A foundation's next card: the same suit one rank higher, an ace on a
  // king where the foundations turn; an empty one takes only `first`.
  static bool FollowsOnFoundation(CardCode card, CardCode top, int first, bool wrap);
  // A hand's next card: one rank lower, a king on an ace; any card onto an
  // empty hand, never no card.
  static bool DownOneTurning(CardCode card, CardCode onto);
  // Up to `count` cards from the top of one pile onto another, one by one.
  static void Turn(SolStack& from, SolStack& to, int count);

 protected:
  StockSearchState(int handCount, int foundation1, int handCapacity)
      : hands(handCount), firstHand(0), firstFoundation(foundation1), capacity(handCapacity) {}
  // Names piles 1 up in the order given, the hands right after them, then
  // the foundations.
  void SetTable(std::initializer_list<SolStack*> leading, SolStack* handStacks, SolStack* foundationStacks);
  // Every pile empty and face up, the log cleared.
  void ClearRecord(SolSearchMove* moves, int32_t& numMoves);
  // A fresh shuffle of one aces-low pack.
  static void Shuffled(LogicalDeck& deck);
  static void CheckDealt(const LogicalDeck& deck);
  static void CheckCount(int n);
  // Deals a cleared record from a fresh shuffle: one card to each hand, one
  // to the first foundation, `reserveCards` to pile `reserve` (0: none),
  // the rest to the stock; gives the first foundation's rank.
  int DealOneEach(int reserve, int reserveCards);
  // Writes that deal in the table's order: the hands, the foundation card,
  // the reserve from the bottom, the stock from its top.
  void RecordOneEach(int reserve, CardCode* deal) const;
  // Appends the stock from its top card down to the deal from entry n, then
  // checks that the deal holds 52.
  void RecordStock(CardCode* deal, int n) const;
  // The reserve's top card into the first empty hand; false when there is
  // no reserve card or no empty hand.
  bool ChooseRefill(SolSearchMove& move, int reserve) const;
  // The card plays in the order these games try them: the reserve's and
  // the flip's top cards home, the hands' top cards home (the last hand
  // first), the reserve's and the flip's top cards onto a hand.
  bool ChooseCardPlay(SolSearchMove& move, int reserve, int flip) const;
  // Carries out the moves these games share: `turn` cards from the stock
  // to the flip, the flip back onto the stock where `redeals` (true then),
  // a reserve or flip card to a hand or home, a hand's run to another hand,
  // a hand's top card home. Anything else asserts.
  bool CarryOut(const SolSearchMove& move, int reserve, int flip, int turn, bool redeals);
  // Logs the move; false (nothing to carry out) when the log is full.
  static bool LogMove(const SolSearchMove& move, SolSearchMove* moves, int32_t& numMoves);
  // Logs and carries out a turning model's move; a card from the reserve
  // or the flip onto a hand without room asserts and moves nothing. True
  // when the flip went back onto the stock.
  bool PlayTurning(const SolSearchMove& move, SolSearchMove* moves, int32_t& numMoves, const StockTurning& turning);
  // A turning model's attempt is lost: the log is full, or the stock is out,
  // no card plays and the flip cannot go back (no redeal left, or empty).
  bool TurningLost(int32_t numMoves, const StockTurning& turning, bool redealLeft) const;
  // One card from the top of a pile to another; the source must have one.
  bool MoveTop(int from, int to);
  // A hand-to-hand move of `card` and every card above it.
  bool MoveRun(int from, int to, CardCode card);
  // Every foundation holds thirteen cards.
  bool FoundationsFull() const;
  // A pile that must be empty once the foundations are full.
  static void CheckEmpty(const SolStack& stack, const char* text);

  int hands;
  int firstHand;
  int firstFoundation;
  int capacity;
};

// The stock models whose foundations start at the first foundation card's
// rank and turn from king to ace, whose hands take a card the game's
// CanStackOn allows while they have room, and whose stock goes as the
// game's TURNING says. A hand-to-hand move lifts the deepest card the game
// lets go (Lifts; only the top card where TURNING has no runs) with the
// cards above it, when the target has room for them all; a game with a redeal limit says when one is left (RedealLeft)
// and counts them (Redealt).
// The piles of a turning stock model's record: the stock, the reserve
// (unused where the game has none), the flip, `Hands` hands and four
// foundations, then the first foundation's rank.
template <int Hands>
struct TurningStockRecord : SearchLog<SolSearchMove> {
  static constexpr int HANDS = Hands;
  SolStack stock;
  SolStack reserve;
  SolStack flip;
  SolStack hands[Hands];
  SolStack foundations[4];
  int32_t baseRank = 1;
};

template <class Game, class Record>
class TurningStockModel : public SearchModel<Record, StockSearchState> {
 public:
  void RecordDeal() override { this->RecordOneEach(Game::TURNING.reserve, this->state.deal); }
  void ApplyMove(const SolSearchMove& move) override {
    if (this->PlayTurning(move, this->state.moves, this->state.numMoves, Game::TURNING)) Self().Redealt();
  }
  bool IsLost() override { return this->TurningLost(this->state.numMoves, Game::TURNING, Self().RedealLeft()); }
  bool CanMoveToHand(CardCode card, int pile) const override {
    const SolStack& hand = this->Pile(pile);
    return hand.Size() < this->capacity && Game::CanStackOn(card, hand.Top());
  }
  bool CanMoveToFoundation(CardCode card, int pile) const override {
    return StockSearchState::FollowsOnFoundation(card, this->Pile(pile).Top(), this->state.baseRank, true);
  }
  CardCode MovableCard(int from, int to) const override {
    const SolStack& source = this->Pile(from);
    const SolStack& target = this->Pile(to);
    // The table's hands hold `capacity` cards: a run that would overfill
    // one is no move.
    const int room = this->capacity - target.Size();
    if (room <= 0) return EMPTY_CARD;
    int top = -1;
    source.Top(&top);
    // An empty hand lifts nothing.
    if (top < 0) return EMPTY_CARD;
    const CardCode onto = target.Top();
    const int lowest = Game::TURNING.runs ? 0 : top;
    for (int slot = top; slot >= lowest; --slot)
      if (Self().Lifts(slot, top) && Game::CanStackOn(source.cards[slot], onto) && top - slot + 1 <= room)
        return source.cards[slot];
    return EMPTY_CARD;
  }

 protected:
  // Names the stock, the reserve (where the game has one) and the flip,
  // then the hands and the foundations.
  TurningStockModel(SolSearchOptionReader reader, int handCapacity)
      : SearchModel<Record, StockSearchState>(reader, Record::HANDS, Game::TURNING.flip + Record::HANDS + 1,
                                              handCapacity) {
    Record& r = this->state;
    if (Game::TURNING.reserve)
      this->SetTable({&r.stock, &r.reserve, &r.flip}, r.hands, r.foundations);
    else
      this->SetTable({&r.stock, &r.flip}, r.hands, r.foundations);
  }
  // The defaults a game hides with its own: any card of a hand lifts, the
  // redeals have no limit.
  bool Lifts(int, int) const { return true; }
  bool RedealLeft() const { return true; }
  void Redealt() {}

 private:
  Game& Self() { return static_cast<Game&>(*this); }
  const Game& Self() const { return static_cast<const Game&>(*this); }
};

// ---------------------------------------------------------------------------
// Canfield (game 8).
enum CanfieldPile {
  CS_STOCK = 1,
  CS_RESERVE = 2,
  CS_FLIP = 3,
  CS_HAND1 = 4,
  CS_FOUNDATION1 = 8,
  CS_PILES = 11,
};

struct CanfieldSearchRecord : TurningStockRecord<4> {
  int32_t reserveSize = 13;
  uint8_t topOrPileOnly = 0;
};

// Four hands built down in alternate colours (a king on an ace), a reserve
// that fills an empty hand, the stock turned three at a time without limit,
// foundations in suit from the first foundation's rank. The reader answers
// option 0 (a reserve of thirteen) and option 1 (full builds).
class CanfieldSearchState : public TurningStockModel<CanfieldSearchState, CanfieldSearchRecord> {
 public:
  // The table's tableau piles hold fifteen cards.
  static constexpr int HAND_CAPACITY = 15;
  static constexpr StockTurning TURNING{CS_RESERVE, CS_FLIP, 3, true, true};

  explicit CanfieldSearchState(SolSearchOptionReader reader = nullptr) : TurningStockModel(reader, HAND_CAPACITY) {}
  void Deal(int reserveSize, bool topOrPileOnly);
  void ChooseMove(SolSearchMove& move) override;
  static bool CanStackOn(CardCode card, CardCode onto);
  bool IsUsefulMove(int from, int to) const override;
  // Without full builds only the top card or the whole hand lifts.
  bool Lifts(int slot, int top) const { return !state.topOrPileOnly || slot == top || slot == 0; }

 protected:
  void DealFromOptions() override;
};

// ---------------------------------------------------------------------------
// Bristol (game 6).
enum BristolPile {
  BS_STOCK = 1,
  BS_HAND1 = 2,
  BS_FOUNDATION1 = 10,
  BS_FLIP1 = 14,
  BS_PILES = 16,
};

struct BristolSearchRecord : SearchLog<SolSearchMove> {
  SolStack stock;
  SolStack hands[8];
  SolStack foundations[4];
  SolStack flips[3];
  uint8_t inSuit = 0;
  uint8_t kingsFill = 0;
};

// Eight columns of three built down regardless of suit, foundations up from
// the ace, a stock dealt once, a card onto each of three flip piles. The
// reader answers option 0 (kings fill) and option 1 (in suit).
class BristolSearchState : public SearchModel<BristolSearchRecord, StockSearchState> {
 public:
  static constexpr int HAND_CAPACITY = 15;
  // The lost test's own move limit.
  static constexpr int MOVE_LIMIT = 400;

  explicit BristolSearchState(SolSearchOptionReader reader = nullptr);
  void Deal(bool inSuit, bool kingsFill);
  void RecordDeal() override;
  void ChooseMove(SolSearchMove& move) override;
  void ApplyMove(const SolSearchMove& move) override;
  bool IsLost() override;

  bool CanStackOn(CardCode card, CardCode onto) const;
  bool CanMoveToHand(CardCode card, int pile) const override;
  bool CanMoveToFoundation(CardCode card, int pile) const override;
  int RunLength(int hand) const;
  bool IsUsefulMove(int from, int to) const override;


 protected:
  void DealFromOptions() override;
};

// ---------------------------------------------------------------------------
// Eagle Wing (game 11).
enum EaglePile {
  ES_STOCK = 1,
  ES_RESERVE = 2,
  ES_FLIP = 3,
  ES_HAND1 = 4,
  ES_FOUNDATION1 = 12,
  ES_PILES = 15,
};

struct EagleSearchRecord : TurningStockRecord<8> {
  int32_t numResets = 0;
  uint8_t trunkOfSeventeen = 0;
};

// Eight wings of at most three cards built down in suit (a king on an ace),
// a trunk that fills an empty wing, the stock turned one at a time with one
// redeal, foundations in suit from the first foundation's rank. The reader
// answers option 0 (a trunk of seventeen).
class EagleSearchState : public TurningStockModel<EagleSearchState, EagleSearchRecord> {
 public:
  static constexpr int WING_CAPACITY = 3;
  static constexpr StockTurning TURNING{ES_RESERVE, ES_FLIP, 1, true, true};

  explicit EagleSearchState(SolSearchOptionReader reader = nullptr) : TurningStockModel(reader, WING_CAPACITY) {}
  void Deal(bool trunkOfSeventeen);
  void ChooseMove(SolSearchMove& move) override;
  static bool CanStackOn(CardCode card, CardCode onto);
  bool IsUsefulMove(int from, int to) const override;
  // The cards still on the flip come off the stock again, once.
  bool RedealLeft() const { return state.numResets == 0; }
  void Redealt();

 protected:
  void DealFromOptions() override;
};

// ---------------------------------------------------------------------------
// Four Seasons (game 18).
enum FourSeasonsPile {
  FS_STOCK = 1,
  FS_FLIP = 2,
  FS_HAND1 = 3,
  FS_FOUNDATION1 = 8,
  FS_PILES = 11,
};

using FourSeasonsSearchRecord = TurningStockRecord<5>;

// Five hands built down regardless of suit (a king on an ace), one card at
// a time; the stock turned once; foundations in suit from the first
// foundation's rank. No options.
class FourSeasonsSearchState : public TurningStockModel<FourSeasonsSearchState, FourSeasonsSearchRecord> {
 public:
  static constexpr int HAND_CAPACITY = 15;
  // The stock is turned once: no redeal.
  static constexpr StockTurning TURNING{0, FS_FLIP, 1, false, false};

  FourSeasonsSearchState() : TurningStockModel(nullptr, HAND_CAPACITY) {}
  void Deal();
  void ChooseMove(SolSearchMove& move) override;
  static bool CanStackOn(CardCode card, CardCode onto);
  bool FreesFoundationCard(int from, int to) const;
  bool IsUsefulMove(int from, int to) const override { return FreesFoundationCard(from, to); }

 protected:
  void DealFromOptions() override;
};

}  // namespace sol
