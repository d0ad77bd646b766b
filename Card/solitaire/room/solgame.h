// The base of the fifty solitaire variants: it owns the deck, the stock,
// the table's buttons and score display, keeps the registered piles, runs
// the template of a new deal and deals it card by card through
// SolDealScript. A variant fills the template by overriding the virtual
// operations; what the base does is what a variant gets without them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>

#include "kivlib/kivobject.h"
#include "kivlib/kivscript.h"

class kivProp;
class kivRect;
class kivText;
class kivView;

namespace sol {

class SolCard;
class SolHand;
class Solitaire_Deck;
class SolStock;
class SolScoreDisplay;
class SolUndoButton;
class SolNewGameButton;
class SolNewGameDialog;
class SolArcadeStandingsDialog;
class SolTimer;
class SolitaireSearchState;
// The search hooks' name for a game's search state.
using SolSearchState = SolitaireSearchState;
struct SolSnapshot;
struct SolGameRecord;

class Solitaire_Game : public kivObject {
 public:
  static constexpr int MAX_PILES = 100;
  static constexpr int MAX_CARDS = 104;
  // Features of the shell's main plane the game uses and only hides.
  static constexpr int REDEAL_TEXT_ID = 1001000;
  static constexpr int CARD_MARK_ID = 1001100;
  static constexpr int DROP_MARK_ID = 1001205;
  static constexpr int32_t DEAL_SOUND = 4002;
  static constexpr int32_t UNDO_BUTTON_VIEW = 1023;
  static constexpr int32_t NEW_GAME_BUTTON_VIEW = 1021;
  static constexpr int32_t ARCADE_NEW_GAME_BUTTON_VIEW = 1022;
  static constexpr int COMMAND_UNDO = 100051;
  // Where a dealt card starts from.
  static constexpr int DEAL_FROM_X = 300;
  static constexpr int DEAL_FROM_Y = 560;

  // The deck of the current variant (aces high in game 0), an empty table.
  Solitaire_Game();
  ~Solitaire_Game() override;

  virtual void NewGame(bool quick);
  virtual void ApplyOptions() {}
  virtual void PlaceButtons() {}
  virtual void CreateHands() {}
  virtual void CreateExtras() {}
  virtual bool GetVariantFlag(int) { return false; }
  virtual SolHand* GetStockHand() { return nullptr; }
  virtual void PrepareDeck() {}
  virtual bool IsDealtFaceUp(SolHand* hand, SolCard* card);
  virtual bool IsDealDone(SolHand*) { return false; }
  virtual int GetFirstDealHand() { return 0; }
  virtual int GetNextDealHand(int index) { return index + 1; }
  virtual void StartPlay() {}
  virtual bool IsBusy();
  // The lowest pile index of the kind that takes the card; -1 when none.
  virtual int FindFoundationFor(SolCard* card);
  virtual int FindTableauFor(SolCard* card);
  virtual int FindCellFor(SolCard* card);
  virtual void OnCardClick(SolCard* card, int x, int y);
  virtual void OnCardDoubleClick(SolCard* card, int x, int y);
  virtual void OnCardDrop(SolCard* card);
  virtual void AfterMove();
  virtual void OnMotionDone();
  virtual int GetSnapshotSize() { return 0; }
  virtual void SaveSnapshot(void*) {}
  // Rebuilds the empty table for the variant to fill.
  virtual void RestoreSnapshot(void* record);
  virtual bool IsUndoUnavailable();
  virtual SolHand* GetHand(int) { return nullptr; }
  virtual bool DropOnBestHand(SolCard* card);
  virtual bool HasMovesLeft() { return true; }
  virtual void Undo();
  virtual void RestartDeal();
  virtual void RefreshHands();
  virtual bool IsWon() { return false; }
  virtual void OnUndoToStock() {}
  virtual void OnUndoCard(SolCard*) {}
  virtual bool IsPlayable(SolCard* card);
  virtual bool CanUseStock();
  virtual bool CanClaim() { return false; }
  virtual void UpdateHighlights();
  virtual int GetScore() { return score; }
  // Writes the score with "%d" into out (at least 12 bytes).
  virtual void FormatScore(char* out);
  virtual void ShowGameOver(bool ended, bool askNewGame);
  virtual void SuspendRedealButton() {}
  virtual void ResumeRedealButton() {}
  virtual void ShowStockResetButton() {}
  virtual void HideStockResetButton() {}
  virtual void Redeal() {}
  virtual void SlideRow(int, int) {}
  virtual void ShowHandScores() {}
  virtual void UpdateBlink() {}
  virtual void InitBowlers() {}
  virtual int GetLastFrameScore() { return 0; }
  virtual void EndArcadeRound(bool) {}
  virtual void OpenEuchreDialog(int) {}
  virtual void UpdateEuchreDisplay(int) {}
  virtual void DealUpCard(int, int) {}
  virtual int GetNorthPoints() { return 0; }
  virtual void RecycleWaste() {}
  virtual void ClearSelection() {}
  virtual int GetArcadeScore() { return 0; }
  virtual bool IsRedealButtonShown() { return false; }
  virtual void HideRedealButton() {}
  virtual bool IsOptionSet(int bit);
  virtual void SetScoreLabels(bool) {}
  // The winnable-deal search, where the game has one: on while the game's
  // option sets winnableDeals; a won deal is laid out by DealSearchCodes.
  virtual bool IsWinnableSearchOn() { return winnableDeals; }
  virtual SolSearchState* CreateSearchState() { return nullptr; }
  virtual void ApplySearchDeal(SolSearchState* state) { DealSearchCodes(state); }
  virtual int GetSearchDifficulty() { return 4; }
  // Hides the cards' marks, the stock and the piles' outlines.
  virtual void HideHighlights();

  // The current variant's id, from the player's settings.
  static int GameId();
  // Piles of the variant (-1: the current one).
  static int GetHandCount(int game = -1);
  // False, with an assertion, for an id outside 0-49.
  static bool HasStock();
  static bool IsArcadeGame();

  // Steps of the new-deal template.
  void PrepareDeal(bool quick);
  void CreateStock();
  void CreateButtons();
  void SaveDealOrder();
  void RestoreDealOrder();
  // Deals the deck's top card onto the pile; true when the pile's deal is
  // done.
  bool DealCardAnimated(SolHand* hand, kivScript* caller);
  void MarkTime(bool start);
  // The winnable-deal search: shows its dialog, which plays deals while
  // the room waits and gives a won one to ApplySearchDeal.
  void SearchWinnableDeal();
  // Writes a search state's won deal into the deck, code i at position
  // 51 - i, so that the deal lays it out; the variants' ApplySearchDeal.
  void DealSearchCodes(SolSearchState* state);

  // Moves: lifting a card with the cards above it, the piles that would
  // take a card, the marks of playable cards and of the piles that would
  // take the card under the pointer.
  bool PickUp(SolCard* card, int x, int y);
  bool HasTargetFor(SolCard* card);
  void HideCardMark(SolCard* card);
  void ShowDropTargets(SolCard* card);
  // Whether a card the stock will turn up could be played.
  bool StockHasPlayableCard();

  // The redeal counter under the stock.
  void UpdateRedealText();

  // The arcade rounds: the countdown's digits, the six-digit total and the
  // round badge at each deal; the clock set for a round and started; the
  // time bonus; a column's blackjack count.
  void ShowArcadeTimer();
  void InitArcadeDisplay();
  void ShowNumber(int value);
  // The end of an arcade round: the finished game counted once, the total
  // shown and the standings dialog opened.
  void ShowArcadeStandings(bool ended);
  void RestartArcadeTimer();
  void StartArcadeTimer();
  int GetTimeBonus();
  int GetTwentyOneValue(int pileIndex);

  // The end of a game: the statistics counted once, rolled back by an undo
  // or the new-game dialog's Cancel; the reward of a win.
  void RecordGame(int id, bool won, int gameScore);
  void RollBack();
  void ReportEndOfGame();
  // A game under way that the player leaves counts as played, once, as one
  // given up through the new-game button does.
  void RecordLeftGame();
  int GetElapsedTicks() const { return endTicks + savedElapsed - startTicks; }
  int GetElapsedMinutes() const;
  int GetElapsedSeconds() const;

  // The step just ended turned the waste back into the stock: undo it whole
  // (`beforeRefresh` runs once the cards are back, before the stock shows
  // its count) and give the reset back. False when the last step was
  // another move.
  bool UndoStockReset(int waste, const std::function<void()>& beforeRefresh = {});

  // The common part of every variant's saved record.
  void SaveCommonSnapshot(SolSnapshot& snapshot);
  void RestoreCommonSnapshot(const SolSnapshot& snapshot);

  // The games saved in a SolGameRecord, pile i being GetHand(i): the piles'
  // cards (deck indices) and next-card positions into the record; the
  // cards' links into it; the record closed by the common part and written
  // into `out`.
  void SaveRecordPiles(SolGameRecord& record);
  // The pile's cards, bottom first, into the places (SOL_NO_CARD after the
  // last).
  void SavePilePlaces(const SolHand* hand, std::span<uint8_t> places);
  void SaveCardLinks(SolGameRecord& record);
  void WriteRecord(SolGameRecord& record, void* out);
  // Reads the game's record from `in` and rebuilds the empty table with the
  // common part restored; false when the record is unsound (the room
  // checks every record before it builds a game for it).
  bool ReadRecord(void* in, SolGameRecord& record);
  // Lays the pile's saved cards on it, bottom first, each where and with
  // the side it was saved (LayRestoredCard); the piles' positions back; the
  // cards' links back.
  void LayRestoredPile(SolHand* hand, std::span<const uint8_t> places);
  virtual void LayRestoredCard(SolHand* hand, SolCard* card);
  void RestoreRecordPositions(const SolGameRecord& record);
  void RestoreCardLinks(const SolGameRecord& record);
  // The room runs AfterMove at once.
  static void CueAfterMove();

  // A pile registers itself; false when 100 are registered already.
  bool RegisterHand(SolHand* hand);
  // A deleted pile leaves the registry.
  void UnregisterHand(SolHand* hand);
  int GetRegisteredCount() const { return pileCount; }
  SolHand* GetRegistered(int index) const;

  Solitaire_Deck* deck = nullptr;
  std::array<uint8_t, MAX_CARDS> dealCodes{};
  SolStock* stock = nullptr;
  std::array<SolHand*, MAX_PILES> piles{};
  int32_t pileCount = 0;
  SolCard* autoCard = nullptr;
  SolHand* autoTarget = nullptr;
  SolNewGameDialog* newGameDialog = nullptr;
  SolArcadeStandingsDialog* standingsDialog = nullptr;
  SolScoreDisplay* scoreDisplay = nullptr;
  SolUndoButton* undoButton = nullptr;
  SolNewGameButton* newGameButton = nullptr;
  bool freshDeal = true;
  bool moveInProgress = false;
  bool batchMove = false;
  bool gameOver = false;
  bool undoing = false;
  bool undoAgain = false;
  bool spiderRunRemoved = false;
  bool dealing = false;
  bool stockRecycled = false;
  bool sameDeal = false;
  bool claimAsked = false;
  bool searchCancelled = false;
  bool winRecorded = false;
  bool lossRecorded = false;
  bool undoUsed = false;
  int32_t score = 0;
  int32_t startTicks = 0;
  int32_t endTicks = 0;
  int32_t savedElapsed = 0;
  bool canfieldEndSeen = false;
  int32_t canfieldEndRedeals = 2147483647;
  int32_t oldPlayed = -1;
  int32_t oldWonOrAverage = -1;
  kivText* redealText = nullptr;
  std::array<kivView*, MAX_CARDS> cardMarks{};
  std::array<kivRect*, MAX_PILES> dropMarks{};
  SolCard* selectedCard = nullptr;
  SolCard* secondSelectedCard = nullptr;
  kivView* selectionMark = nullptr;
  kivView* secondSelectionMark = nullptr;
  int16_t trumpSuit = -1;
  bool playerLeads = false;
  bool doubleStakes = false;
  int32_t cardsPerDraw = 1;
  int32_t stockCardCount = 0;
  kivView* levelPicture = nullptr;
  SolTimer* arcadeTimer = nullptr;
  int32_t secondsLeft = 0;
  bool arcadeTimerStarted = false;
  int32_t arcadeLevel = 0;
  int32_t arcadeTotal = 0;
  std::array<kivProp*, 6> digits{};
  kivProp* minusSign = nullptr;
  int32_t bustCount = 0;
  bool chainRunning = false;
  int32_t stockDraws = 0;
  int32_t redeals = -1;
  // Set only while the stock-reset button's click hides the button: the
  // one call of the hide hook that counts a reset.
  bool countResetOnHide = false;

  // The game's "winnable deals" option, where it has one.
  bool winnableDeals = false;
  // How many deals ran the winnable-deal search (for the tests).
  int searchesRun = 0;
};

// The current game, owned by the solitaire room; null when none.
extern Solitaire_Game* solGame;

// The rule-option reader a game gives its winnable-deal model: option n is
// the running game's n-th flag as its ApplyOptions stored it (nullptr: an
// option the model does not read); everything is off while another game
// runs.
template <class Game, auto... Flags>
bool RunningOption(int option) {
  const auto* game = dynamic_cast<const Game*>(solGame);
  if (!game) return false;
  auto on = [game](auto flag) {
    if constexpr (std::is_null_pointer_v<decltype(flag)>)
      return false;
    else
      return bool(game->*flag);
  };
  const bool flags[] = {on(Flags)...};
  return option >= 0 && option < int(sizeof...(Flags)) && flags[option];
}

// The deal, one card a cue: prepare, deal to the pile under the cursor,
// move the cursor on, start the play.
class SolDealScript : public kivScript {
 public:
  void ChangeState(int state) override;
};

// The room script every solitaire room runs the game with: its states, and
// the room's script it steps.
enum SolRoomState {
  SOL_ROOM_QUICK_GAME = 0,
  SOL_ROOM_NEW_GAME = 1,
  SOL_ROOM_DEAL = 3,
  SOL_ROOM_PLAY = 4,
  SOL_ROOM_MOTION_DONE = 5,
  SOL_ROOM_WIN = 6,
  SOL_ROOM_GAME_OVER = 8,
};
kivScript* GetSolRoomScript();

}  // namespace sol
