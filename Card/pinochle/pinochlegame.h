// A game of Pinochle in its five types: the four seats, the pack, the played
// pile, the dealer, leader and seat on turn, trump and the auction, the hand
// and trick counters, and the rules of tricks, melds, bidding and scoring.
// It draws nothing: the table reads its cards and flags, and what the table
// and shell must do it asks through PinochleHooks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Card/pinochle/pinochlecard.h"
#include "Card/pinochle/pinochlehooks.h"
#include "Card/pinochle/pinochlerecord.h"

class PinochleAI;
class PinochleGame;

// Game types.
constexpr int PGT_TEAMAUCTION = 1;
constexpr int PGT_DOUBLEPACK = 2;
constexpr int PGT_TEAMPINOCHLE = 3;
constexpr int PGT_FOURHANDPINOCHLE = 4;
constexpr int PGT_TWOHANDPINOCHLE = 5;

constexpr int NOSUIT = 0;

// Meld kinds.
constexpr int mtNone = 0;
constexpr int mtDix = 1;
constexpr int mtTurnedDix = 2;
constexpr int mtPinochle = 3;
constexpr int mtAces = 4;
constexpr int mtKings = 5;
constexpr int mtQueens = 6;
constexpr int mtJacks = 7;
constexpr int mtMarriage = 8;
constexpr int mtRoyalMarriage = 9;
constexpr int mtRun = 10;
constexpr int mtRunOnMarriage = 11;
constexpr int mtLast = 12;

// The value of count (1..4) copies of a meld kind.
int GetMeldValue(int meldType, int count, bool twoHand);

struct PinochleSpot {
  int x = 0;
  int y = 0;
  bool operator==(const PinochleSpot& o) const { return x == o.x && y == o.y; }
};

// The cards of one meld, a rank and a suit each.
struct PinochleMeldCards {
  int cards[5][2];
  int count;
};

class PinochlePlayer {
 public:
  explicit PinochlePlayer(PinochleGame* game);

  // --- Seat and geometry
  void SetSeat(int seatNumber, int tablePosition);
  PinochlePlayer* GetPartner() const;
  PinochlePlayer* GetNextPlayer() const;
  PinochlePlayer* GetPreviousPlayer() const;
  bool IsHumanPlayer() const;
  const char* GetPlayerName() const;
  void SetBalloon(const std::string& text);

  // --- Hand
  void ResetForHand();
  void ClearTotal() { total = 0; }
  void PreparePlayer(bool keep);
  void LayOutHand(bool keep);
  void ShowBidStatus();
  // Deals the deck's top card to the receiver (this is the dealer).
  void ReceiveCard(PinochlePlayer* receiver);

  // --- Trick play
  void PlayCard(PinochleCard* card);
  void ClearCardPlayed();
  PinochlePlayer* GetWinnerBefore() const;
  bool IsPartnerWinning() const;
  void AddTrickCounters();
  void AddPartnerCounters();
  void AddTwoHandCounters();

  // --- Meld list
  int FindMeld(int meldType, int suitKey, int& row) const;
  // False when the list is full (twelve rows) and a new row was refused.
  bool AddMeld(int meldType, int suitKey, bool merge);
  void ConvertMarriageToRun(int suit);
  int GetLastMeldType() const;
  void ClearMelds();
  int GetMeldTileIndex(int row) const;

  // --- Selection checks of the melds
  int CountCardsInHands(int rank, int suit) const;
  void SetSelected(bool on);
  int CountSelected() const;
  int CountSelectedOfSuit(int suit) const;
  int CountSelectedOfRank(int rank) const;
  void LowerAllCards();
  bool HasSelectedRun() const;
  bool HasSelectedRoyalMarriage() const;
  bool HasSelectedAround(int rank) const;
  bool HasSelectedPinochle() const;
  bool HasSelectedMarriage(int suit) const;
  bool HasSelectedDix() const;
  bool CanMeldRun() const;
  bool CanMeldRoyalMarriage() const;
  bool CanMeldAround(int rank) const;
  bool CanMeldAces() const { return CanMeldAround(ACEHIGH); }
  bool CanMeldKings() const { return CanMeldAround(KING); }
  bool CanMeldQueens() const { return CanMeldAround(QUEEN); }
  bool CanMeldJacks() const { return CanMeldAround(JACK); }
  bool CanMeldPinochle() const;
  bool CanMeldMarriage(int suit) const;
  bool CanMeldDix() const;
  // The cards one meld of the kind takes, each free in its class: the
  // person's selected ones, the computer's first. In the two-hand game the
  // kings, queens, pinochle and marriage need a card never melded before: a
  // computer's meld takes such a twin in place of a melded one. False (and
  // nothing to take) when a card is missing or the meld would be made of
  // melded cards alone.
  bool TakeMeldCards(int meldType, int suit, PinochleCard* taken[5], int& count) const;
  static PinochleMeldCards GetMeldCards(int meldType, int suit);

  PinochleGame* game;
  uint8_t iMeldsInList = 0;
  MeldEntry melds[MELD_TILES];
  int16_t seat = -1;
  int16_t position = -1;
  std::unique_ptr<PinochleHand> hand;
  PinochleCard* cardPlayed = nullptr;
  uint8_t lastCard = 0;
  bool turnedDix = false;
  bool didMeld = false;
  bool passed = false;
  bool hasBid = false;
  int16_t bid = 90;
  bool dixDecided = false;
  int16_t meldPoints = 0;
  int16_t handScore = 0;
  int16_t counters = 0;
  bool talkedAboutTrick = false;
  bool talkedAboutBid = false;
  bool talkedAboutMeld = false;
  int16_t total = 0;
  int16_t reserved = 0;
  int16_t chosenTrump = 0;
  bool matchedPartner[5] = {};
  bool isVoid[5] = {};
  int16_t cap[5] = {6, 6, 6, 6, 6};

};

// A king and a queen of one suit (the double-pack game's bidding rule).
bool HoldsAnyMarriage(const PinochlePlayer& p);

class PinochleGame {
 public:
  explicit PinochleGame(PinochleHooks& hooks);
  ~PinochleGame();
  PinochleGame(const PinochleGame&) = delete;
  PinochleGame& operator=(const PinochleGame&) = delete;

  PinochleHooks& Hooks() { return m_rHooks; }

  // --- Settings (the player's block, read anew each time)
  int GetGameType() const;
  void SetGameType(int type);
  bool GetFinishEarly() const;
  void SetFinishEarly(bool on);
  bool GetSortAscending() const;
  void SetSortAscending(bool on);
  int GetSkillLevel() const;
  void SetSkillLevel(int level);

  // --- Per-type queries (a type outside 1..5 answers 0 after a check)
  int GetNumberOfPlayers() const;
  int GetHandSize() const;
  int GetNumberOfTricks() const;
  int GetDeckSize() const;
  bool IsAuctionGame() const;
  bool IsTwoHand() const { return GetGameType() == PGT_TWOHANDPINOCHLE; }
  bool IsPartnershipGame() const;
  int GetOpeningHighBid() const;

  // --- Seats
  int GetSeatAtPosition(int position) const;
  // Where a seat sits at the table, before or after the seats are assigned.
  int GetSeatsPosition(int seat) const;
  int GetNextPosition(int position) const;
  int GetNextSeat(int seat) const;
  bool PlayerIsHumanAtThisGame(const PinochlePlayer* player) const;
  PinochlePlayer* GetPlayer(int seat) const { return seat >= 0 && seat < 4 ? players[seat].get() : nullptr; }

  // --- Card codes
  static PinochleCardCode EncodeCard(const PinochleCard* card);
  static void DecodeCard(PinochleCardCode code, int& rank, int& suit);
  const std::string& GetSuitText(int code) const;

  // --- Life cycle
  void SetUp();
  void NewGame();
  void ClearTable();
  void CloseMeldBox();
  void NewDeck();
  void ResetTableForGameType();
  void AssignSeats(bool keepCards);
  void ShowScores();
  void ShowScoreBoard();
  void HideScoreBoard();
  // After every shuffle: the development keys "PinochleDeck" (the pack in
  // deck order) and "PinochleDealer" (the dealer, the first hand's too).
  // A deck that is not a whole pack of the type, or a dealer who is not
  // seated, is logged and left out: the shuffle stands.
  void ApplyDebugDeal();
  // The turned-up card names trump (types 3 to 5); a nine is the dealer's
  // dix at once.
  void TurnUpTrump(PinochleCard* card);

  // --- Table spots
  PinochleSpot GetCharacterSpot(int position) const;
  PinochleSpot GetTrickSpot(int position) const;
  PinochleSpot GetStockDrawSpot(int position) const;
  PinochleSpot GetHandCardSpot(int position, int n, int handSize, bool faceUp, bool reversed) const;
  static int GetHandCardPriority(int index, int count, bool faceUp);
  PinochleSpot GetMeldTileSpot(int position, int a, int m, int groups) const;
  static int GetMeldTileOffset(int a, int m, int groups);
  bool IsCardInPlayArea(const PinochleCard* card) const;

  // --- The human's card input (the room's card display hands mouse events
  // here): a right click plays, a left press selects in meld mode or starts
  // a drag, a release in the play area plays.
  enum CardEventKind { CARD_PRESS_LEFT, CARD_PRESS_RIGHT, CARD_RELEASE_LEFT, CARD_MOVE };
  // True when the event was claimed.
  bool HandleCardEvent(PinochleCard* card, CardEventKind kind, int eventX, int eventY, bool claimed = false);

  // --- Trick rules
  int GetTrickNumber() const { return trickNumber; }
  bool IsLegalPlay(const PinochleCard* card, int16_t& reason) const;
  // Whether the rules bind this play: not in the two-hand game's first
  // twelve tricks.
  bool PlayIsRestricted() const { return !IsTwoHand() || GetTrickNumber() > 12; }
  void ShowInvalidPlay(int reason);
  bool CardBeats(const PinochleCard* first, const PinochleCard* second) const;
  PinochlePlayer* GetTrickWinner() const;
  int GetHighestLedValue() const;
  int GetHighestInTrick(int suit) const;
  int GetHighestInTrickBefore(int suit, int seat) const;
  bool IsTrickTrumped() const;
  bool IsTrumpedBefore(int seat) const;
  bool IsLedCardTrump() const;
  bool AllCardsPlayed() const;
  bool CanHumanAct() const;
  void PlayTurn(bool delayed);
  void PlayComputerCard(PinochlePlayer* player);
  bool CanClaimTricks(int seat) const;
  bool HoldsOnlyWinners(int seat) const;
  bool CardBeatsOrTies(const PinochleCard* card, const PinochleCard* other) const;
  void ClaimTricks();
  void EndTrick();
  void CollectTrick();
  void CollectTwoHandTrick();
  // The move handling's part of a play: the seat puts the card to the trick.
  void SendPlay(PinochleCardCode code, int index);
  // Credits the complete trick's counters to its winner (and partner), with
  // the last-trick bonus.
  void CreditTrick();

  // --- Melds
  int ScoreMeldListForPlayer(const PinochlePlayer* player) const;
  bool HasBigMeld(const PinochlePlayer* player) const;
  std::string GetMeldRowText(const PinochlePlayer* player, int row) const;

  // --- Bidding, trump and scoring
  bool BiddingDone();
  void BidTurn(bool delayed);
  void ComputerBid(PinochlePlayer* player);
  void ChooseTrump();
  bool AllDixDecided() const;
  void AskTradeDix();
  void ShowExchanging();
  void MeldTurn(bool delayed);
  void ComputerMeld(PinochlePlayer* player);
  bool AllMelded() const;
  void ScoreHand();
  bool IsGameOver() const;
  bool HumanSideWon() const;
  void EndHand(int stage);
  void EndGame();
  void RecordGameResult(bool counted, bool won);
  void CheckReward(int event, int value);
  void ShowBidBalloon(bool made);
  void ShowTrumpBalloon();
  // --- The person's dialogs. Each refusal shows its message and leaves the
  // dialog open; an accepted choice closes or hides it and sends the move.
  // The bidding dialog's spin box starts at (and cannot go below) the
  // person's bid once somebody has bid, else at the opening bid.
  int GetBidMinimum() const;
  // The line about the high bid: empty before the first bid, else its
  // holder's side.
  std::string GetBidInfoText() const;
  // The dialog opens for the person on turn: the bid and pass flags clear.
  void OpenHumanBidding();
  bool HumanBid(int value);
  void HumanPass();
  // trumpSuit takes the suit even when it is refused.
  bool HumanChooseTrump(int suit);
  // The meld box: its title, one press of Add (the points gained; 0 shows
  // the bad-meld message and changes nothing), Done, OK, and the two-hand
  // Done (false when a selection that makes no meld keeps the box open).
  void UpdateMeldTitle(PinochlePlayer* player);
  int AddSelection();
  void FinishMelding();
  void DismissMeldBox();
  bool FinishTwoHandMeld();
  // Done is offered while no card of the melder's hand is raised.
  bool CanFinishMelding() const;
  // The review's view of one meld row: its text, with exactly its cards
  // raised on the hand of meldingPlayer (every copy of a doubled meld).
  std::string FormatMeldRow(PinochlePlayer* player, int row);
  void HighlightMeldCards(int meldType, int suit, int count);
  std::string meldTitle;

  // --- The trick history: checkpoint t is the table after trick t - 1 was
  // collected, 25 the hand's end. A number outside 0..25 is refused (false,
  // after a check). While a hand is replayed, 0, 1 and 25 keep the real hand.
  bool SaveCheckpoint(int trickNumber);
  bool RestoreCheckpoint(int trickNumber);
  // The current snapshot and the history as a saved game holds them.
  void PrepareSave();
  // Rebuilds the table from saved.records[0] (and, outside a replay, the
  // history from the saved one); false when the snapshot does not fit the
  // pack, the table then starting a new game.
  bool RestoreFromState();
  // The points the trick review shows for a card: the scoring values (ace
  // 11, ten 10, king 4, queen 3, jack 2 in the two-hand game; ace, ten and
  // king 10 in the others).
  int GetCardPoints(CardCode card) const;
  // The seat that led trick t's checkpoint (-1 outside 0..25).
  int GetCheckpointLeader(int t) const;
  // The card the seat played in trick t, read from the checkpoint stored
  // when the trick was collected; EMPTY_CARD when there is none.
  CardCode GetCheckpointCard(int t, int seat) const;
  // The trick in which the seat played the card for the occurrence-th time
  // (0 the first); 25 when it never did.
  int FindTrickOfCard(CardCode card, int seat, int occurrence) const;
  // The winner of trick t and, with text, its line of history: leader,
  // winner and the trick's points (in the two-hand game's first twelve, the
  // meld its winner made after it; the last trick with its bonus).
  int GetTrickHistoryText(int t, std::string* text);
  int GetTrickPoints(int t) const;
  // 100 opens the trick review, 101 ends a replay after the person agrees.
  void ReplayCommand(int command);
  void EndReplay();
  // The table as a snapshot; the number of players written.
  int GetCurrentState(PinochleStateRecord& record) const;
  // Rebuilds the table from a snapshot (valid by IsValid). False, with the
  // table's cards unowned, when the snapshot's pack is not this game type's
  // or its hands ask for cards the pack cannot give.
  bool ApplyState(const PinochleStateRecord& record);
  // --- Move messages: every decision goes through SendMove128 to HandleMove.
  void SendMove128(const PinochleMove& move);
  void SendMove(int kind, int seat, int value);
  void SendMeld(PinochlePlayer* player);
  static PinochleMove MakePlayMove(int seat, PinochleCardCode code, int index) {
    PinochleMove move{GMPI_PLAY, seat, code, index, {}};
    move.values[0] = code;
    move.values[1] = static_cast<uint8_t>(index);
    return move;
  }
  void HandleMove(const PinochleMove& move);
  void SetReadyForMessages(bool ready) { acceptingMoves = ready; }

  // --- The hand flow: the room script's steps
  void FindCurrentPlayer();
  void NextTurn();
  void DealOrScoreTrick(bool shuffle);
  bool IsDealInProgress() const;
  void DixTurn();
  void ExchangeDix();
  void FinishDixExchange();
  // The deal script's states 0 (prepare), 1 (one card), 2 (it arrived).
  void RunDealState(int state);

  // --- Table talk: who says what about the event; the script's next state
  // (-1 none) is cued when the line is over, or after the delay when nobody
  // speaks.
  void TalkAboutEvent(int event, int state, int delay, int tieOrWinSeat = -1);
  PinochleChat ChooseTalk(int event, int tieOrWinSeat);
  bool IsOnBiddingTeam(const PinochlePlayer* p) const;
  bool HasTeamMadeBid(const PinochlePlayer* p) const;
  bool IsBidderOpponentSetting(const PinochlePlayer* p) const;
  bool IsBidderShort(const PinochlePlayer* p) const;
  int GetTeamPotential(const PinochlePlayer* p) const;
  int GetRemainingCounterPoints() const;

  // --- The two-hand stock (after each of the first twelve tricks)
  void ScoreTwoHandMeld();
  void ScoreWinnerMeld();
  void DrawFromStock();
  void WaitForDrawnCards();
  void ShowLastDraw();
  void ReturnDrawnCards();
  void RelayTwoHandHands();
  PinochlePlayer* GetTwoHandLoser() const;

  // --- State
  // The current snapshot (records[0]) and the history as saved with a game.
  PinochleSavedGame saved;
  PinochleStateRecord history[PINOCHLE_HISTORY_CHECKPOINTS];
  PinochleStateRecord replayHistory[PINOCHLE_HISTORY_CHECKPOINTS];
  // "PinochleDealer" named the dealer: the first deal draws none.
  bool dealerFixed = false;
  std::unique_ptr<PinochlePlayer> players[4];
  std::unique_ptr<PinochleDeck> deck;
  std::unique_ptr<PinochleHand> playedPile;
  std::unique_ptr<PinochleAI> ai;
  int16_t currentPlayer = -1;
  int16_t dealer = -1;
  int16_t leader = -1;
  int16_t previousLeader = -1;
  int16_t handNumber = -1;
  int16_t trickNumber = -1;
  int16_t tableCounter = 0;
  bool waitingForHuman = false;
  bool humanActed = false;
  bool showAllHands = false;
  bool claimed = false;
  bool claimOffered = false;
  bool forcedBid = false;
  bool trumpChosen = false;
  bool acceptingMoves = false;
  PinochlePlayer* saveWinner = nullptr;
  PinochlePlayer* meldingPlayer = nullptr;
  PinochleCard* trumpCard = nullptr;
  int16_t trumpSuit = 0;
  int16_t bidWinner = -1;
  int16_t highBid = -1;
  int32_t meldMode = 0;
  int16_t pendingTalkEvent = -1;
  // The deal's progress: the seat that receives the next card, and the dealer.
  int16_t dealTarget = -1;
  PinochlePlayer* dealingPlayer = nullptr;
  // The last game's end for the table talk: the winner's seat, plus 100 when
  // tied.
  int tieOrWin = -1;
  const char* prompt = "SID_PINOCHLE_SELECTTRUMP";

  // What the table shows besides the cards.
  bool trumpIndicatorShown = false;
  bool scoreBoardShown = false;
  bool bidMarkersShown = false;
  int bidMarkerRow = -1;
  // Each side's two partners (seats 0 and 2, 1 and 3), as the board joins them.
  std::string teamNames[2][2];
  std::string teamTotals[2];

  // Texts looked up once.
  std::string reviewMeldHelp, meldHelp, meldHelpTwoHand;
  std::string emphasisText[5], meldCountText[5], meldFormat[12], meldText[13], suitText[5];

 private:
  // The drag in progress (one at a time).
  struct Drag {
    int grabX = 0, grabY = 0, x = 0, y = 0, priority = 0;
  } m_oDrag;
  PinochleHooks& m_rHooks;
};
