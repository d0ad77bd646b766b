// What the open games share (FreeCell, Sea Haven Towers, Eight Off,
// Penguin, Baker's Dozen, Beleaguered Castle, Fortress, Flower Garden, La
// Belle Lucie, Shamrocks): the whole deck lies on the table from the start,
// there is no stock, and the piles are set up from one table per game. The
// piles are made on the first deal and only emptied on later ones; one
// record writer serves all ten; a game is lost when no card can move.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"
#include "kivlib/kivbutton.h"

namespace sol {

struct SolGameRecord;

// One pile as its game lays it out.
struct OpenPileSpec {
  int kind = SOL_TABLEAU;
  int x = 0;
  int y = 0;
  int fan = FAN_DOWN;
  bool spread = true;
  int capacity = 0;
  int sequenceRule = SEQ_NEVER;
  bool wrap = false;
  int emptyRule = EMPTY_NOTHING;
  int pickUpRule = PICKUP_TOP;
  int leaveRule = LEAVE_ANYWHERE;
  bool target = false;   // the foundations' target picture
  bool outline = false;  // the outline of the empty pile
  int faceDown = 0;      // cards the deal lays face down first
};

// The usual piles: a fanned column with an outline; a one-card cell; a
// foundation built up in suit from the ace that never gives a card back;
// a single foundation of the whole deck that starts with any card and
// takes what the sequence rule allows.
OpenPileSpec OpenColumn(int x, int y, int capacity, int sequenceRule, int emptyRule);
OpenPileSpec OpenCell(int x, int y, bool spread);
OpenPileSpec OpenFoundation(int x, int y);
OpenPileSpec OpenDiscard(int x, int y, int sequenceRule = SEQ_ALWAYS);
// Foundations one below another at column x, one a row: built by the
// sequence rule from what an empty one takes, turning from king to ace
// where they wrap.
void AddFoundationColumn(std::vector<OpenPileSpec>& piles, int x, std::span<const int> rows, int emptyRule = EMPTY_ACE,
                         bool wrap = false, int sequenceRule = SEQ_UP_SAME_SUIT);

// How a game's piles fan out.
struct OpenFan {
  int down = 17;
  int right = 20;
  bool alwaysRight = false;    // every fan steps right, whatever its direction
  bool doublePriority = false; // a card lies at 2 x cards + 5
};

class OpenHand : public SolHand {
 public:
  OpenHand(const OpenPileSpec& spec, const OpenFan& fan) : spec(spec), fan(fan) {}
  void SetUpHand(int index) override;
  void AdvanceFan() override;
  void BackUpFan() override;
  int GetNextPriority() override;

  const OpenPileSpec spec;
  const OpenFan fan;
};

// A pile of a game whose foundations start from the rank of the first card
// played to any of them (Fortress, Shamrocks): that card sets the rank of
// all four, unless an undo is bringing a card back.
class BaseRankHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  void AddCard(SolCard* card) override;
};

// The redeal button of La Belle Lucie (and Gaps): redeals unless a deal is
// running.
class ReDealButton : public kivButton {
 public:
  static constexpr int32_t VIEW = 1032;
  void Click() override;
};

class OpenGame : public Solitaire_Game {
 public:
  ~OpenGame() override;

  void CreateHands() override;
  SolHand* GetHand(int index) override;
  void StartPlay() override { MarkTime(true); }
  int GetSnapshotSize() override;
  void SaveSnapshot(void* record) override;
  // Reads a record that has passed the record check.
  void RestoreSnapshot(void* record) override;
  bool HasMovesLeft() override { return AnyMoveLeft(); }
  // Options applied before the first move: a changed deal option deals
  // again, the others reset the rules of the piles dealt.
  void RefreshHands() override;
  bool IsWon() override { return score == 52; }

  // Can any card (with the run it carries) move to another pile now?
  bool AnyMoveLeft();
  // Would the pile take the card with the cards above it?
  static bool Takes(SolHand* pile, SolCard* card);
  // The foundations' first rank: that of the first foundation that has
  // one, else 0.
  int FoundationBaseRank();
  void SetFoundationEmptyRank(int rank);
  // An undo that empties every foundation frees their first rank again.
  void UndoFreeingBaseRank();
  int PileCount() const { return static_cast<int>(hands.size()); }

 protected:
  // The game's piles in index order and their fan.
  virtual std::vector<OpenPileSpec> Layout() = 0;
  virtual OpenFan Fan() { return {}; }
  virtual SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) { return new OpenHand(spec, fan); }
  // The rules the options set on the piles (every deal, and before the
  // first move when the options change).
  virtual void ApplyRuleOptions() {}
  // The options that change the deal itself.
  virtual std::vector<bool> DealOptions() { return {}; }
  virtual void SaveCounters(SolGameRecord&) {}
  virtual void RestoreCounters(const SolGameRecord&) {}
  SolHand* Pile(int index) { return GetHand(index); }

  std::vector<SolHand*> hands;
};

}  // namespace sol
