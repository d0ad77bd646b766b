// The rules of Spades and the whole record of a game: four seats in two
// partnerships, bids of 0 (nil) to 13 with the blind double nil, spades
// always trump and led only once broken, thirteen tricks, the claim of the
// rest of a hand, the hand's scoring with bags and their penalties, and the
// copy of the hand as dealt that a replay starts from. It knows nothing of
// animation or input: the game flow drives it, the computer player and the
// display read it, the room saves its records.
#pragma once

#include <cstdint>
#include <string>

#include "Card/card.h"
#include "Card/cardtext.h"
#include "Card/spades/spadeshooks.h"
#include "Card/spades/spadessettings.h"
#include "kivlib/kivobject.h"

class Random;
class RecordStream;

constexpr int SPADES_NUM_PLAYERS = 4;
constexpr int SPADES_HAND_SIZE = 13;
// The cards in an array of SPADES_HAND_SIZE slots, empty slots last (a full
// hand has no empty slot to stop a count at).
inline int CountHandCards(const CardCode* cards) {
  int n = 0;
  while (n < SPADES_HAND_SIZE && cards[n] != EMPTY_CARD) ++n;
  return n;
}
constexpr int SPADES_NUM_TRICKS = 13;
// trickNumber once the hand is over (after trick 13 or a claim).
constexpr int SPADES_HAND_OVER = 14;
constexpr int SPADES_SCORE_LINES = 6;
constexpr int SPADES_SCORE_LINE_SIZE = 128;
// The value of a score line that shows no number.
constexpr int32_t SPADES_NO_VALUE = -32000;
// A card code that is never a card.
constexpr CardCode SPADES_NOT_A_CARD = static_cast<CardCode>(0xFFFF);

// Why IsLegalPlay refused a card.
constexpr int SPADES_LEGAL = 0;
constexpr int SPADES_NOT_BROKEN = 1;
constexpr int SPADES_MUST_FOLLOW_SUIT = 2;
// The message key of a reason (1 or 2); none for anything else.
const char* GetSpadesReasonKey(int reason);

using SpadesScoreLines = char[SPADES_SCORE_LINES][SPADES_SCORE_LINE_SIZE];

// One trick as recorded: 12 bytes.
struct SpadesTrick {
  int32_t leader = -1;  // -1 until the trick is played
  CardCode cards[SPADES_NUM_PLAYERS] = {};  // by seat

  void Sync(RecordStream& stream);
};

// One seat: 32 bytes.
struct SpadesSeat {
  int8_t bid = -1;      // -1 not yet bid, 0 nil, 1..13
  uint8_t blind = 1;    // has not looked at its cards; with bid 0 a double nil
  CardCode cardPlayed = EMPTY_CARD;
  CardCode hand[SPADES_HAND_SIZE] = {};  // sorted by suit, empty slots last
  uint8_t longSuit = 0;  // dealt seven or more of one suit

  void Sync(RecordStream& stream);
};

// The whole game as one plain 1,916-byte record, little-endian.
struct SpadesStateData {
  static constexpr size_t SIZE = 1916;

  int32_t gamesStarted = 0;
  int32_t handNumber = 0;
  int8_t trickNumber = 0;  // 0 undealt, 1..13 the trick in play (1 while bidding), 14 over
  int8_t dealer = 0;
  int8_t leader = 0;
  int8_t bags[2] = {};  // by team, towards the next penalty
  int32_t totalBags[2] = {};
  uint8_t bagPenalty[2] = {};
  int32_t score[2] = {};
  uint8_t claimOffered = 0;
  uint8_t handEndShown = 0;
  uint8_t handScored = 0;
  uint8_t gameEndDone = 0;
  uint8_t trickChatDone = 0;
  uint8_t trickSwept = 0;
  uint8_t bidPauseDone = 0;
  uint8_t playPauseDone = 0;
  int32_t currentPlayer = -1;
  SpadesScoreLines scoreLines[2] = {};
  int32_t scoreValues[2][SPADES_SCORE_LINES] = {};
  SpadesTrick tricks[SPADES_NUM_TRICKS];
  SpadesSeat seats[SPADES_NUM_PLAYERS];

  // Both directions of the layout; a short record fails the stream.
  void Sync(RecordStream& stream);
  // Every field in its range, every score line ended, and no card twice.
  bool IsValid() const;
};

class SpadesState : public kivObject {
 public:
  SpadesState(SpadesHooks& hooks, Random& random);
  ~SpadesState() override = default;

  static int GetNextSeat(int seat) { return (seat + 1) % SPADES_NUM_PLAYERS; }
  static int GetPreviousSeat(int seat) { return (seat + 3) % SPADES_NUM_PLAYERS; }
  static int GetPartner(int seat) { return (seat + 2) % SPADES_NUM_PLAYERS; }
  static int GetTeam(int seat) { return seat % 2; }
  int GetSeat(int position) const;
  int GetPosition(int seat) const;

  // --- Inline accessors of the live record ----------------------------------
  int GetTrickNumber() const { return live.trickNumber; }
  int GetLeader() const { return live.leader; }
  int GetDealer() const { return live.dealer; }
  CardCode GetPlayerCard(int seat, int index) const;
  CardCode GetPlayerCardPlayed(int seat) const;
  int GetBid(int seat) const;
  bool IsBlind(int seat) const;

  // --- Lifecycle ------------------------------------------------------------
  void Init() { live.gamesStarted = 0; }
  void NewGame();
  void NewHand();
  void ClearTrick();
  void StartReplay(int trick, bool rebid);
  // The game as it was before the replay, the hand as dealt too (the
  // replay's own bidding takes a new copy of it).
  void EndReplay() {
    live = replaySave;
    handStart = replayHandStart;
  }
  bool IsAtGameStart();

  // --- Turns ----------------------------------------------------------------
  int GetNextBidder();
  bool IsBiddingDone() { return GetNextBidder() == -1; }
  int GetNextPlayerInTrick() const;
  bool IsTrickComplete() const { return GetNextPlayerInTrick() == -1; }
  int GetCurrentPlayer();
  bool IsCurrentPlayerHuman();
  bool IsHandOver(int lastTrick) const { return lastTrick < live.trickNumber; }
  bool IsHuman(int seat) { return m_rHooks.IsPlayerHuman(seat); }
  bool IsComputer(int seat) { return m_rHooks.IsPlayerAI(seat); }
  bool IsHumanTeam(int seat) { return IsHuman(seat) || IsHuman(GetPartner(seat)); }
  int GetComputerSkill();

  // --- Scores ---------------------------------------------------------------
  bool IsGameOver();
  bool IsAhead(int seat) const;
  bool HasReachedLosingScore(int seat);
  int GetScore(int seat, int* bags = nullptr) const;
  void SetScore(int seat, int score, int bags);
  int GetTotalBags(int team) const;
  void SetTotalBags(int team, int value);
  bool HasTeamNilBid(int seat) const;
  int GetTeamBid(int seat) const;
  int GetTeamTricks(int seat) const;
  int GetTricksTaken(int seat) const;

  // --- Playing --------------------------------------------------------------
  // reason (when given) receives SPADES_LEGAL or why the card is refused.
  bool IsLegalPlay(int seat, CardCode card, int* reason = nullptr, bool ignoreAssert = false);
  void PlayCard(int seat, CardCode card);
  int CompleteTrick();
  int GetTrickWinner(int leader, const CardCode cards[SPADES_NUM_PLAYERS]) const;
  int GetCurrentTrickWinner() const;
  // text (when given) receives the trick-history line.
  int GetWinnerOfTrick(int trick, std::string* text = nullptr);
  int GetTrickOfCard(CardCode card, bool mustExist) const;

  // --- What the table has shown ---------------------------------------------
  bool WereSpadesPlayedBefore(int trick) const;
  bool AreSpadesBrokenInCurrentTrick() const;
  bool AreSpadesBroken(bool includeCurrentTrick) const;
  bool WasCardPlayed(int rank, int suit) const;
  bool WasCardPlayed(CardCode card) const { return WasCardPlayed(GetRank(card), GetSuit(card)); }
  int CountCardsPlayed(int suit, int lowRank, int highRank) const;
  int CountCardsPlayed(int suit) const { return CountCardsPlayed(suit, TWO, ACEHIGH); }
  bool ShowedOutInTrick(int trick, int seat, int suit, int leader, const CardCode cards[SPADES_NUM_PLAYERS]) const;
  bool HasShownOut(int seat, int suit) const;
  bool HasShownOutBy(int trick, int seat, int suit) const;

  // --- The claim ------------------------------------------------------------
  bool CanClaim(int seat);
  bool HoldsAllWinners(int seat) const;
  void ClaimRemainingTricks(int claimer);
  static CardCode TakeCardOfSuit(int suit, CardCode cards[SPADES_HAND_SIZE]);

  // --- Scoring --------------------------------------------------------------
  // Scores the side of seat and partner into lines and values; true when its
  // score went down.
  bool ScoreHand(int seat, int partner, SpadesScoreLines& lines, int32_t (&values)[SPADES_SCORE_LINES]);
  // Returns the lines written (1 or 2); the lines and values only when given.
  int ScoreContract(int bid, int tricks, char* line1, char* line2, int32_t* value1, int32_t* value2, int& score,
                    int& handBags);

  // The game in progress; the hand as dealt before any bid (a replay starts
  // from it and a saved game keeps it); the game put aside during a replay.
  SpadesStateData live;
  SpadesStateData handStart;
  SpadesStateData replaySave;
  SpadesStateData replayHandStart;

 private:
  static bool IsSeat(int seat) { return seat >= 0 && seat < SPADES_NUM_PLAYERS; }
  int CompletedTricks() const;
  void WriteLine(char* line, const std::string& text);

  SpadesHooks& m_rHooks;
  Random& m_rRandom;
};
