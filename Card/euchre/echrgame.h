// Euchre's rules object and turn dispatcher. The room script steps through
// numbered states and calls one operation per state; each operation decides
// the next state and when the script is cued again. Every decision (a bid,
// the dealer's discard, a played card) passes through a move record, and the
// game keeps checkpoints of the hand for the trick review and replay.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Card/euchre/echrai.h"
#include "Card/euchre/echrhooks.h"
#include "Card/euchre/echrplyr.h"
#include "Card/euchre/echrrecord.h"
#include "Card/euchre/echrtrick.h"

// Move kinds.
constexpr uint8_t EUCHRE_MOVE_BID = 3;
constexpr uint8_t EUCHRE_MOVE_DISCARD = 4;
constexpr uint8_t EUCHRE_MOVE_PLAY = 5;

// Bids.
constexpr int EUCHRE_PASS = -1;
constexpr int EUCHRE_ORDER_UP = 4;

// Reward triggers.
enum EuchreReward {
  EUCHRE_REWARD_GAME_WON = 62,
  EUCHRE_REWARD_SHUTOUT = 63,
  EUCHRE_REWARD_MADE_TRUMP = 64,
  EUCHRE_REWARD_MARCH = 65,
  EUCHRE_REWARD_ALONE = 66,
  EUCHRE_REWARD_ALONE_MARCH = 67,
  EUCHRE_REWARD_PARTNER_ALONE = 68,
  EUCHRE_REWARD_PARTNER_ALONE_MARCH = 69,
  EUCHRE_REWARD_EUCHRED_ORDER_UP = 70,
  EUCHRE_REWARD_TOP_FIVE_ALONE = 71,
};

// A table point.
struct EuchrePoint {
  int x = 0, y = 0;
};

// Human input on a card (the room's card picture hands it on).
struct EuchreCardEvent {
  enum Type { MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE } type = MOUSE_DOWN;
  bool rightButton = false;
  int x = 0, y = 0;
};

class Euchre_Game {
 public:
  explicit Euchre_Game(EuchreHooks& hooks);
  ~Euchre_Game();
  Euchre_Game(const Euchre_Game&) = delete;
  Euchre_Game& operator=(const Euchre_Game&) = delete;

  EuchreHooks& Hooks() { return m_rHooks; }
  EuchreSettings& Settings() { return m_rHooks.GetSettings(); }

  // --- Options ------------------------------------------------------------------
  int GetPointsNeededToWin();
  int GetCardSorting() { return Settings().cardSorting; }
  bool IsStickTheDealer() { return Settings().stickTheDealer != 0; }
  bool IsLeftAlwaysLeads() { return Settings().leftAlwaysLeads != 0; }

  // --- Layout ---------------------------------------------------------------------
  static EuchrePoint GetCharacterPosition(int position);
  static EuchrePoint GetTrickCardPosition(int position);
  static EuchrePoint GetCardPosition(int position, int n, int handSize, bool faceUp, bool reversed);
  static int GetCardPriority(int n, int handSize, bool faceUp) { return faceUp ? n : handSize - 1 - n; }
  bool IsFaceUpFor(const EuchrePlayer* player);

  // --- Deal and bidding (states 0 to 8, 15, 19, 20) --------------------------------------
  void StartHand();
  void ResetDeck();
  void ResetTable();
  void ChooseDealer();
  void DealCardTo(EuchreHand* hand, EuchreScript cueScript);
  // The deal script's steps: one card to the deal seat, then the next seat
  // until the dealer holds five; then the hands laid out and the debug deal.
  void DealStep(int step);
  void TurnUpCard(bool deal);
  void Bid();
  void ApplyBid();
  void AnnounceBid(int bid);
  void SitOutPartner();
  void PickUpUpcard();
  // The pick-up script's steps after the upcard reached the dealer: the
  // discard is asked for, then the first leader is chosen.
  void PickUpStep(int step);
  void DealerDiscard();
  void StartPlay();
  void OpenBidDialog(int kind);
  // The human's pass button.
  void HumanPass();
  void Talk(int code, EuchreScript cueScript);
  void DebugDeal();
  void HideAllCards();

  // --- Moves ------------------------------------------------------------------------
  void BidMove(int bid, bool alone);
  void DiscardByIndex(int index);
  void PlayCardByIndex(int index);
  void MakeMove(uint8_t kind, const uint8_t* data, int length);
  void ProcessMove(const uint8_t* record);

  // --- Players --------------------------------------------------------------------
  EuchrePlayer* GetPlayer(int seat) const {
    return seat >= 0 && seat < EUCHRE_NUM_PLAYERS ? m_aPlayers[seat].get() : nullptr;
  }
  EuchrePlayer* PlayerAtPosition(int position) const;
  static int GetPositionOf(const EuchrePlayer* player) { return player ? player->GetPosition() : -1; }
  void SelectCurrentPlayer(int seat);
  void SetCurrentPlayer(int seat);
  static int NextSeat(int seat) { return seat >= 3 ? 0 : seat + 1; }
  static int GetSuitColor(int suit) { return suit > 1 ? 2 : 1; }
  void ClearStatusTexts();
  void ShowAllTricksWon();
  bool IsCardLocked(const EuchreCard* card);
  bool IsInPlayArea(const EuchreCard* card);
  // A person's mouse on a card; true when the event was claimed.
  bool HandleCardEvent(EuchreCard* card, const EuchreCardEvent& event);

  // --- Play, scoring, end of game (states 9 to 14, 16 to 18) --------------------------
  void AskForCard();
  void CardArrived();
  void AfterTrick();
  void ScoreHand();
  void EndGame();
  int GetTrickNumber() const { return m_pTrick ? m_pTrick->tricksDone + 1 : 1; }
  EuchrePlayer* GetHandWinner() const;
  bool HoldsTopFiveTrumps(EuchrePlayer* player);
  void GiveHandRewards(int kind, EuchrePlayer* player);
  void ShowStandings() { m_rHooks.ShowStandings(); }
  void HandleButton(int id);

  // --- History ----------------------------------------------------------------------
  void BuildRecord();
  // Refuses (false, nothing changed) a record that is not sound.
  bool ApplyRecord();
  void SaveCheckpoint(int n);
  // The card sorting option changed: the hands (only the person's before
  // the game has started) are sorted again, and every checkpoint taken
  // keeps the new sorting.
  void ChangeCardSorting(bool personOnly);
  void RestoreCheckpoint(int n);
  void StartReplay(int trick);
  void EndReplay();
  // The saved game's bytes (the live record and seven history records), and
  // back; a damaged block is refused with nothing changed.
  std::string SaveState();
  bool RestoreState(const std::string& bytes);
  EuchreRecord& CurrentRecord() { return m_oRecord; }
  EuchreRecord& Checkpoint(int n) { return m_aCheckpoints[n]; }
  EuchreRecord& PreviousCheckpoint(int n) { return m_aPrevious[n]; }
  EuchreRecord& History(int n) { return m_aHistory[n]; }

  // Review queries.
  int GetTrickLeader(int n);
  int FormatTrickHistory(int n, char* buffer, int size);
  CardCode GetHandCardCode(int seat, int i);
  CardCode GetPlayedCardCode(int n, int seat);
  int FindTrickOfCard(CardCode code);
  // The codes in the order the seat's hand would hold those cards (by
  // effective suit once trump is made); the pack's cards are left as they
  // lie.
  void SortCodesLikeHand(int seat, CardCode* codes, int count, bool effectiveSuit);
  // Nobody made trump: all four passed twice.
  bool IsPassedOut() const { return !m_pDeclarer && m_nBiddingRound >= 3; }

  // --- State ------------------------------------------------------------------------------
  Euchre_Deck* GetDeck() const { return m_pDeck.get(); }
  EuchreTrick* GetTrick() const { return m_pTrick.get(); }
  EuchreAI* GetAI() const { return m_pAI.get(); }
  const std::vector<EuchreCard*>& PlayedCards() const { return m_aPlayed; }
  EuchrePlayer* GetCurrentPlayer() const { return m_pCurrent; }
  EuchrePlayer* GetDeclarer() const { return m_pDeclarer; }
  EuchrePlayer* GetDealer() const { return m_pDealer; }
  EuchreCard* GetRightBower() const { return m_pRightBower; }
  EuchreCard* GetLeftBower() const { return m_pLeftBower; }
  EuchreCard* GetUpcard() const { return m_pUpcard; }
  EuchreCard* GetDiscard() const { return m_pDiscard; }
  int GetTrump() const { return m_pTrick ? m_pTrick->GetTrump() : -1; }
  int GetBid() const { return m_nBid; }
  int GetBiddingRound() const { return m_nBiddingRound; }
  bool IsUntouched() const { return m_bUntouched; }
  bool IsWaitingForHumanCard() const { return m_bWaitingForHumanCard; }
  void SetWaitingForHumanCard(bool flag) { m_bWaitingForHumanCard = flag; }
  bool IsCardInFlight() const { return m_bCardInFlight; }
  void SetCardInFlight(bool flag) { m_bCardInFlight = flag; }
  bool IsDealComplete() const { return m_bDealComplete; }
  bool IsAlone() const { return m_bAlone; }
  bool IsNewGamePending() const { return m_bNewGamePending; }
  bool IsGameOver() const { return m_bGameOver; }
  bool HasTopFiveTrumps() const { return m_bTopFiveTrumps; }
  // The room's played card and the count of cards in the discard tray.
  EuchreCard* cardPlayed = nullptr;
  int trayCount = 0;
  // The seat the deal script deals to next.
  int dealSeat = 0;
  // The lone declarer's partner, who sits the hand out.
  bool IsSittingOut(const EuchrePlayer* player) const;
  // Where the Tricks board stands beside the makers at that position: whole
  // on the table, above the menu bar.
  static EuchrePoint ScoreBoardPlace(int position);

 private:
  void CreatePlayers();
  // A discard or play move of the current hand's card at the index.
  void MoveCardByIndex(uint8_t kind, int index);
  void PlaceScoreBoard();
  void SetBowers(int trump);
  void RemarkAfterBid();
  void ApplyRecordUnchecked();
  EuchreCard* CardAt(uint8_t index) const;
  uint8_t IndexOf(const EuchreCard* card) const;
  EuchrePlayer* SeatPlayer(uint8_t seat) const { return seat < EUCHRE_NUM_PLAYERS ? GetPlayer(seat) : nullptr; }

  EuchreHooks& m_rHooks;
  std::unique_ptr<Euchre_Deck> m_pDeck;
  std::unique_ptr<EuchreTrick> m_pTrick;
  std::unique_ptr<EuchrePlayer> m_aPlayers[EUCHRE_NUM_PLAYERS];
  std::unique_ptr<EuchreAI> m_pAI;
  bool m_bTableCreated = false;
  bool m_bPlayAreaExists = false;
  EuchrePlayer* m_pCurrent = nullptr;
  EuchrePlayer* m_pDeclarer = nullptr;
  EuchrePlayer* m_pDealer = nullptr;
  EuchreCard* m_pRightBower = nullptr;
  EuchreCard* m_pLeftBower = nullptr;
  EuchreCard* m_pUpcard = nullptr;
  EuchreCard* m_pDiscard = nullptr;
  std::vector<EuchreCard*> m_aPlayed;
  EuchreRecord m_oRecord;
  EuchreRecord m_aHistory[EUCHRE_HISTORY_CHECKPOINTS];
  EuchreRecord m_aCheckpoints[EUCHRE_HISTORY_CHECKPOINTS];
  EuchreRecord m_aPrevious[EUCHRE_HISTORY_CHECKPOINTS];
  bool m_bUntouched = false;
  bool m_bWaitingForHumanCard = false;
  bool m_bCardInFlight = false;
  bool m_bDealComplete = false;
  bool m_bAlone = false;
  bool m_bNewGamePending = true;
  bool m_bGameOver = false;
  bool m_bTopFiveTrumps = false;
  int m_nBiddingRound = 1;
  int m_nBid = EUCHRE_PASS;
  bool m_bDragging = false;
  int m_nDragX = 0, m_nDragY = 0;
};
