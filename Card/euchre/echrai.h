// The computer player. One instance belongs to the game and advises
// whichever computer seat is to act: whether to order up, name trump or
// pass and whether to go alone (by a table of trump holdings and the side
// suits' worth), which card the dealer discards, and which card to lead or
// follow with. It keeps its own picture of the hand: trump and the bowers,
// the turned card, its side's discard, the cards still out in each suit and
// the suits the players have shown out of. Ties it calls random use the
// program's generator. Its state travels in every checkpoint and saved game
// as an image of its fields (the pointers apart, which the record names by
// seat and card).
#pragma once

#include <cstdint>
#include <cstring>

class Euchre_Game;
class EuchreCard;
class EuchreHand;
class EuchrePlayer;

constexpr int EUCHRE_AI_IMAGE_SIZE = 764;
constexpr uint8_t EUCHRE_AI_PASS = 255;

class EuchreAI {
 public:
  explicit EuchreAI(Euchre_Game* game) : m_pGame(game) {}

  // Fills the value table and clears the hand's picture.
  void Reset();
  // 0 to 3 a suit named, 4 order up, EUCHRE_AI_PASS a pass; alone set or
  // cleared.
  uint8_t ChooseBid(EuchreCard* upcard, bool* alone);
  // The index in the dealer's hand of the card to discard.
  int ChooseDiscard();
  // The index in the current hand of the card to play.
  int ChoosePlay();
  // Copies every data field of the other.
  void CopyState(const EuchreAI& other);

  void SetTrump(int trump) { m_nTrump = trump; }
  void SetLeftBower(EuchreCard* card) { leftBower = card; }
  void SetDiscard(EuchreCard* card, int effectiveSuit) {
    discard = card;
    discardSuit = effectiveSuit;
  }
  // The players in play order from the leader, the left bower, the upcard
  // and trump, when play starts.
  void StartPlay(EuchrePlayer* const order[4], EuchreCard* left, EuchreCard* up, int trump);

  // The image of the fields (the pointers as zeros) for the game's records,
  // and the fields back from it.
  void WriteImage();
  void ReadImage();

  // The suit paired with this one by colour (spades-clubs, diamonds-hearts).
  static int NextSuitOf(int suit) { return suit >= 0 && suit < 4 ? suit ^ 1 : -1; }
  static int ColorOfSuit(int suit) { return suit < 2 ? 1 : 2; }
  // The table value of a trump holding (the sum of the bits: nine 1, ten 2,
  // queen 4, king 8, ace 16, left bower 32, right bower 64).
  static int HoldingValue(int mask);

  // What bidding and play read; public for the tests.
  int GetDealerBonus() const { return m_nDealerBonus; }
  int GetBidThreshold() const { return m_nBidThreshold; }
  int GetAloneThreshold() const { return m_nAloneThreshold; }
  const int* GetOutstanding(int suit) const { return m_aOutstanding[suit & 3]; }

  uint8_t image[EUCHRE_AI_IMAGE_SIZE] = {};
  EuchrePlayer* players[4] = {};
  EuchrePlayer* current = nullptr;  // self: the player advised
  EuchreCard* leftBower = nullptr;
  EuchreCard* upcard = nullptr;
  EuchreCard* cardToBeat = nullptr;
  EuchreCard* discard = nullptr;
  EuchrePlayer* examined = nullptr;  // whose hand is read
  int discardSuit = -1;

 private:
  EuchreHand* Hand() const;
  int Skill() const { return m_nSkill; }
  EuchrePlayer* Partner() const;
  EuchrePlayer* LeftOpponent() const;
  EuchrePlayer* RightOpponent() const;
  bool Chance();

  // Bidding.
  int TrumpHoldingValue(int suit, int upcardRank, bool shift);
  int SideSuitsValue(int trump, int d);
  int SideSuitValue(int suit, int trump, int d);
  int UpcardValue(int rank);
  int StuckDealerSuit(int turnedDown);

  // The hand's picture.
  bool IsAccountedFor(int rank, int suit);
  void UpdateOutstanding(int suit);
  int CountKnown(int suit);
  void CountSuits();
  int CountTrumps();
  int CountSuit(int suit);
  bool IsTrump(const EuchreCard* card) const;
  int SuitOf(const EuchreCard* card) const;
  int RankOf(const EuchreCard* card) const;
  int TopOutstanding(int suit) const { return m_aOutstanding[suit & 3][0]; }
  bool WasLed(int suit);

  // Card helpers over self's hand.
  EuchreCard* HighestOfSuit(int suit, const EuchreCard* except = nullptr);
  EuchreCard* LowestOfSuit(int suit);
  EuchreCard* LowestNonTrump();
  EuchreCard* HighestNonTrump();
  EuchreCard* LowestSingleton();
  EuchreCard* FindSingleton(bool topOnly);
  EuchreCard* HoldsOutstanding(int i, int suit);
  int CountHigherOutstanding(const EuchreCard* card);
  EuchreCard* LowestWinner(int suit, int value);
  EuchrePlayer* LastLeaderOfSuit(int suit);

  // Play.
  EuchreCard* ChooseLead();
  EuchreCard* LeadWithoutTrump();
  EuchreCard* TopUnledSuitCard();
  EuchreCard* UnledSuitCard();
  EuchreCard* SafeSuitCard(bool most);
  EuchreCard* LedSuitCard();
  EuchreCard* PartnerSuitCard();
  EuchreCard* TopCardOfAnySuit(const EuchreCard* except);
  bool UpcardOutranked();
  EuchreCard* ChooseFollow();
  EuchreCard* CannotFollow();
  EuchreCard* ChooseSluff();
  bool CanOvertakeSafely();
  bool IsSafeFromUpcard(const EuchreCard* card);
  bool UpcardUnplayed();
  bool UpcardMatches(int rank) const;
  int VoidsInTrump();
  bool IsVoid(const EuchrePlayer* player, int suit) const;

  Euchre_Game* m_pGame;
  int m_nTrump = -1;
  int m_nLedSuit = -1;
  int m_nDealerBonus = 0;
  bool m_bLeadTrumpAgain = false;
  bool m_bTrumpWasLed = false;
  int m_nSkill = 2;
  int m_nBidThreshold = 0;
  int m_nAloneThreshold = 0;
  int m_nSecond = 0, m_nThird = 0, m_nFourth = 0;
  int m_aOutstanding[4][7] = {};  // by suit; the trump suit's is the trumps'
  int m_aValues[127] = {};
  int m_nNextSuit = -1;
  int m_nMyTrumps = 0;
  int m_nTrumpsOut = 0;
  int m_aCardsOut[4] = {};
};
