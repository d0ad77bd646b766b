// Euchre solitaire, solitaire variant 14: euchre hands against North on the
// solitaire table, from the 24-card deck. The player gets five cards and an
// up card is turned; the player orders its suit as trump or passes and
// names another, doubling the stakes or not; five tricks follow. North holds
// no cards: on its turn it turns stock cards onto its pile until one follows
// the suit led or trumps. Three tricks or more score for the player (all
// five with doubled stakes), fewer for North; the first past 9 points takes
// the match. There is no undo.
#pragma once

#include <array>

#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"

class kivView;

namespace sol {

class SolPassTakeOrAloneDialog;
class SolPickTrumpDialog;
class SolEuchreStandingsDialog;

class EuchreSolHand : public SolHand {
 public:
  void SetUpHand(int index) override;
  // Only the trick spot takes a card: once trump is named, when it is empty
  // and the card may be played to the trick as it stands.
  bool CanAccept(SolCard* card) override;
  static int GetSameColourSuit(int trump);
};

class EuchreSol : public Solitaire_Game {
 public:
  static constexpr int HAND_PILES = 5;
  static constexpr int UP_CARD = 5;
  static constexpr int NORTH = 6;
  static constexpr int TRICK = 7;
  static constexpr int PILES = 8;
  static constexpr int STOCK_CARDS = 18;
  static constexpr int WINNING_POINTS = 9;  // the match goes to whoever passes it
  static constexpr int32_t TRUMP_VIEW_IDS[4] = {3100003, 3100000, 3100001, 3100002};
  static constexpr int32_t TRUMP_BANNER_ID = 1000020;
  static constexpr int32_t TRUMP_BANNER_VIEW = 3100004;
  // The pause, in ticks, in which a finished trick stays on the table.
  static constexpr int TRICK_PAUSE = 30;

  ~EuchreSol() override;

  void ApplyOptions() override;
  SolHand* GetHand(int index) override;
  void CreateHands() override;
  bool IsDealDone(SolHand* hand) override;
  void StartPlay() override;
  void AfterMove() override;
  int GetSnapshotSize() override;
  void SaveSnapshot(void* record) override;
  // Reads a record that has passed the record check.
  void RestoreSnapshot(void* record) override;
  void LayRestoredCard(SolHand* hand, SolCard* card) override;
  bool IsWon() override { return yourPoints > WINNING_POINTS; }
  bool IsPlayable(SolCard* card) override;
  // The cards only ever need their tops drawn again: the hand's bidding
  // and tricks stay as they are.
  void RefreshHands() override;
  void Undo() override {}
  void OpenEuchreDialog(int which) override;
  void UpdateEuchreDisplay(int which) override;
  void DealUpCard(int pile, int) override { DealUpCardTo(GetHand(pile), nullptr); }
  int GetNorthPoints() override { return northPoints; }

  void DealUpCardTo(SolHand* pile, kivScript* script);
  bool IsNorthDone();
  bool IsHandOver();
  void ScoreHand();
  void ClearPile(int index);
  void SettleTrick();
  static int GetSameColourSuit(int trump);
  bool HasNorthWon() const { return northPoints > WINNING_POINTS; }
  void CheckMatchEnd();
  // The end of the trick pause: the trick leaves the table and the next
  // trick or hand comes.
  void FinishTrick();
  void EndTrick();
  // Saving is open once trump is named, but not while North turns cards,
  // a trick waits on the table or a hand is over: North's pile is saved by
  // its first card only.
  bool CanSaveNow();
  void UpdateSaving();

  // The pass and order buttons' double-stakes box: a ticked box doubles
  // this hand's stakes and is cleared for the next.
  void TakeDoubleStakes();
  // The up card's suit, -1 when none lies on its pile.
  int UpCardSuit();

  SolPassTakeOrAloneDialog* GetPassDialog() const { return passDialog; }
  SolPickTrumpDialog* GetTrumpDialog() const { return trumpDialog; }
  SolEuchreStandingsDialog* GetStandingsDialog() const { return euchreStandings; }
  kivView* GetTrumpView() const { return trumpView; }
  kivView* GetTrumpBanner() const { return trumpBanner; }

  int16_t tricksWon = 0;
  int16_t yourPoints = 0;
  int16_t northPoints = 0;
  // Set from the end of a hand until the next deal.
  bool handOver = false;

 private:
  std::array<EuchreSolHand*, PILES> hands{};
  SolPassTakeOrAloneDialog* passDialog = nullptr;
  SolPickTrumpDialog* trumpDialog = nullptr;
  SolEuchreStandingsDialog* euchreStandings = nullptr;
  kivView* trumpView = nullptr;
  kivView* trumpBanner = nullptr;
};

// North's turn, run as the room script's child: North turns the up card
// (when it was ordered) or stock cards onto its pile until its turn is
// done, then the room script settles the trick. Made with `pause` it is
// instead the wait in which a finished trick stays on the table.
class SolEuchreScript : public kivScript {
 public:
  explicit SolEuchreScript(bool pause = false) : pause(pause) {}
  void ChangeState(int state) override;

 private:
  bool pause;
};

}  // namespace sol
