// The computer player of Hearts. One object serves every computer seat: each
// decision (the three cards to pass, the card to play, a line of chat) is made
// for the seat it is given from what that seat may know: its own hand, the
// cards on the table, the recorded tricks and the voids the rules infer. Every
// card choice is a play type applied to a suit, and the debug log names the
// type as the reason. Each seat's belief about who is trying to shoot the
// moon lives in the rules record, so it is saved with the game.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/hearts/heartshooks.h"
#include "Card/hearts/heartsstate.h"
#include "kivlib/kivobject.h"

class Random;

// Play types; their names appear in the debug log as the reason of a play.
enum HeartsPlayType {
  HEARTS_AI_HIGHESTHEART = 0,
  HEARTS_AI_HIGHESTUNDERQUEEN = 1,
  HEARTS_AI_LOWESTNONPOINTCARD = 2,
  HEARTS_AI_HIGHESTOFANYPOINTCARD = 3,
  HEARTS_AI_QUEENSPADES = 4,
  HEARTS_AI_HIGHEST = 5,
  HEARTS_AI_SECONDHIGHEST = 6,
  HEARTS_AI_LOWEST = 7,
  HEARTS_AI_SECONDLOWEST = 8,
  HEARTS_AI_MOSTDANGEROUSSPADE = 9,
  HEARTS_AI_JUSTOVER = 10,
  HEARTS_AI_JUSTUNDER = 11,
  HEARTS_AI_LOWESTGUAR = 12,
  HEARTS_AI_LOWESTOFANYSUIT = 13,
  HEARTS_AI_GETRIDOFLEAD = 14,
  HEARTS_AI_NOTQUEEN = 15,
  HEARTS_AI_HIGHESTDIAMONDORJACK = 16,
  HEARTS_AI_JACKDIAMONDS = 17,
};
const char* GetHeartsPlayTypeName(int type);

// Situations the characters comment on at the Hearts table.
constexpr int32_t GENERIC_BAD_RESULT_FOR_ME = 1046;
constexpr int32_t GENERIC_BAD_RESULT_FOR_OPPONENT_HUMAN = 1047;
constexpr int32_t GENERIC_GOOD_RESULT_FOR_ME = 1063;
constexpr int32_t GENERIC_GOOD_RESULT_FOR_OPPONENT_HUMAN = 1064;
constexpr int32_t GENERIC_I_WON_GAME = 1091;
constexpr int32_t GENERIC_TIED_GAME = 1126;
constexpr int32_t GENERIC_YOU_WON_GAME = 1167;
constexpr int32_t HEARTS_I_BREAK_HEARTS = 4079;
constexpr int32_t HEARTS_I_SHOOT_MOON = 4080;
constexpr int32_t HEARTS_MY_SHOT_BLOCKED = 4081;
constexpr int32_t HEARTS_YOU_BREAK_HEARTS = 4082;
constexpr int32_t HEARTS_YOU_SHOOT_MOON = 4084;
constexpr int32_t HEARTS_YOUR_SHOT_BLOCKED = 4085;

// Chat events.
constexpr int HEARTS_CHAT_CARD_PLAYED = 1;
constexpr int HEARTS_CHAT_TRICK_COMPLETE = 2;
constexpr int HEARTS_CHAT_HAND_OVER = 3;

class HeartsAI : public kivObject {
 public:
  // Random draws (the pass's tie-breaks and fill) come from the generator
  // given, so a seeded table plays the same game again.
  HeartsAI(HeartsState& state, HeartsHooks& hooks, Random& random);
  ~HeartsAI() override = default;

  void Init() {}

  void ChoosePass(int seat, int skill, CardCode cards[HEARTS_PASS_SIZE]);
  CardCode ChoosePlay(int seat, int skill);
  bool ChooseChat(int event, CardRemark& remark);
  // The observer's moon watch after the player's card (the player's own
  // decision to try when both are the same seat).
  void NoteCardPlayed(int observer, int player, int skill);
  void ResetMoonBeliefs();

  bool ComputerWillWinTrick();
  bool HumanWillWinTrick();
  bool IsEarlyNewVoid(int p, int ledSuit);

  // The pass value the last ChoosePass gave the card; -1 (after an
  // assertion) for a card not in the hand.
  int GetPassValue(CardCode card);

  CardCode LeadOfType(int seat, int suit, int type, int fallback, int refuse);
  CardCode FollowOfType(int suit, int type, int fallback, int refuse);

 private:
  // --- The decision's view (heartsai.cpp) -----------------------------------
  // Takes the seat's hand and what the table shows (seat -1: no hand, for the
  // chat's public view).
  void Load(int seat, int skill);
  HeartsStateRecord& Rec() { return m_rState.m_oRecord; }
  const HeartsStateRecord& Rec() const { return m_rState.m_oRecord; }
  bool Held(int rank, int suit) const { return (m_aOwn[suit] >> rank) & 1; }
  bool Played(int rank, int suit) const { return (m_aPlayed[suit] >> rank) & 1; }
  bool IsOnTable(int rank, int suit) const { return (m_aTable[suit] >> rank) & 1; }
  bool CardPlayedBefore(CardCode card) const { return Played(GetRank(card), GetSuit(card)); }

  int CountOfSuit(int s) const;
  int CountInRange(int s, int low, int high) const;
  bool MyHandHasCard(int rank, int s) const { return Held(rank, s); }
  CardCode NthLowestOfSuit(int s, int n) const;
  CardCode NthHighestOfSuit(int s, int n) const;
  CardCode LowestOfSuit(int s) const { return NthLowestOfSuit(s, 1); }
  CardCode HighestOfSuit(int s) const { return NthHighestOfSuit(s, 1); }
  int LowestRankOfSuit(int s) const { return GetRank(LowestOfSuit(s)); }
  int HighestRankOfSuit(int s) const { return GetRank(HighestOfSuit(s)); }
  CardCode LowestCardExcept(int s1, int s2 = -1, int s3 = -1) const;
  CardCode LowestCard() const;
  int OutstandingAbove(int s, int r) const;
  int OutstandingBelow(int s, int r) const;
  bool SuitExhausted(int s) const;
  bool CannotFollow(int p, int s) const { return m_aCannot[p][s]; }
  bool CannotHold(int p, int s) const { return CannotFollow(p, s) || SuitExhausted(s); }
  int CardsOnTable() const { return m_nOnTable; }
  int SeatsToPlay() const { return HEARTS_NUM_PLAYERS - m_nOnTable; }
  bool HasCardOnTable(int p) const { return Rec().seats[p].cardPlayed != EMPTY_CARD; }
  int VoidAmongToPlay(int s) const;
  int CountOnTable(int s) const;
  // The suit's cards taken in earlier tricks (none outside the four suits).
  int CountPlayed(int s) const { return s >= CLUBS && s <= SPADES ? m_aPlayedCount[s] : 0; }
  int HighestOnTable() const { return m_nHighestOnTable; }
  int TableLeader() const { return m_nTableLeader; }
  bool IsSureWinner(int rank, int s) const;
  int PointsOnTable(bool withJack) const;
  int PointsPlayed() const;
  bool IsBeginner() const { return m_nSkill == 1; }
  bool IsIntermediate() const { return m_nSkill == 2; }
  bool IsExpert() const { return m_nSkill == 3; }
  bool LastToPlay() const { return SeatsToPlay() == 1; }
  bool JackOption() const { return m_bJackOption; }
  bool QueenPlayed() const { return Played(QUEEN, SPADES); }
  bool HoldsQueen() const { return Held(QUEEN, SPADES); }
  // A seat that cannot hold hearts and for which the queen is no threat.
  bool IsVoidHS(int p) const;
  int CountVoidHS() const;
  int MoonShooter() const { return Rec().seats[m_nSeat].moonShooter; }

  int SuitSafety(int s) const;
  void ComputeSafeties();
  bool AllSuitsSafe() const;
  void AnalyzeHand();
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void LogPlay(int seat, CardCode card, int type);

  // --- Passing and the moon (heartsai.cpp) ----------------------------------
  void RatePassCards();
  void SelectPassCards();
  int CountPassValue(int v) const;
  void Choose(int slot);
  void PassAllWithValue(int v);
  void SetAsideWithValue(int v, int suit, int limit);
  void PassShortSuit(int s);
  bool DiamondsMayBeVoided() const;
  bool IsProtectedDiamond(CardCode card) const;
  bool WantsToShootMoon(int p);
  bool IsSuspectedShooter(int p) const;
  void WatchForMoon(int observer, int player);

  // --- Play types and leading (heartsailead.cpp) ----------------------------
  CardCode Candidate(int s, int type, bool leading);
  CardCode LeadCard(int suit, int type);
  CardCode FollowCard(int suit, int type);
  CardCode SearchRanks(int s, int type);
  bool PassOver(CardCode card, bool leading);
  void AnalyzeLead();
  int PreferredSuit(int exclude, bool allowHearts);
  int LowLeadValue(int s);
  int BestEscapeSuit();
  int EscapeValue(int s);
  bool CanDump(int p) const;
  bool NoDumpRisk(int s) const;
  bool SafeToLeadHigh(int s);
  bool SafeToLeadHighStrict(int s);
  bool MoonCanLeadHearts();
  bool SafeFromQueen(int s);
  bool LeadJackPlan();
  CardCode ChooseLead();
  CardCode MoonLead();
  CardCode GetRidOfLead();
  CardCode HighestDiamondOrJackLead();

  // --- Following and discards (heartsaifollow.cpp) --------------------------
  void AnalyzeFollow();
  int DuckValue(int s);
  bool FollowQueenSafe();
  int ExcessOutstanding(int s);
  int DumpValue(int s);
  int DiscardSuit();
  bool SuspectMayOvertake();
  bool FollowJackPlan();
  bool SomeSeatAloneWithPoints(int* seat);
  CardCode ChooseFollow();
  CardCode FollowSuit();
  CardCode FollowAbove();
  CardCode FollowBothSides();
  CardCode Discard();

  // --- Chat (heartsaichat.cpp) -----------------------------------------------
  bool IsSureWinnerOfTrick(int* winner);
  int RandomComputerSeat();
  bool ChatCardPlayed(int& speaker, int& situation, int& alternative);
  bool ChatTrickComplete(int& speaker, int& situation, int& alternative);
  bool ChatHandOver(int& speaker, int& situation, int& alternative);

  HeartsState& m_rState;
  HeartsHooks& m_rHooks;
  Random& m_rRandom;

  // The deciding seat and what it sees.
  int m_nSeat = -1;
  int m_nSkill = 2;
  bool m_bJackOption = false;
  const CardCode* m_pHand = nullptr;
  uint16_t m_aOwn[5] = {};
  uint16_t m_aPlayed[5] = {};
  uint16_t m_aTable[5] = {};
  int m_aPlayedCount[5] = {};
  bool m_aCannot[HEARTS_NUM_PLAYERS][5] = {};
  int m_nOnTable = 0;
  int m_nLedSuit = 0;
  int m_nHighestOnTable = 0;
  int m_nTableLeader = -1;
  int m_aSafety[5] = {};

  // Hand analysis.
  bool m_bQueenSpades = false, m_bKingSpades = false, m_bAceSpades = false;
  int m_nLowSpades = 0;
  int m_nAverageClub = 0, m_nAverageDiamond = 0;
  bool m_bJackDiamonds = false, m_bQueenDiamonds = false, m_bKingDiamonds = false, m_bAceDiamonds = false;

  // Pass bookkeeping.
  int m_aChosen[HEARTS_PASS_SIZE] = {-1, -1, -1};
  int m_nChosen = 0;
  int m_nPreferredFill = ANY_SUIT;
  int m_aPassValue[HEARTS_HAND_SIZE] = {};
  int m_nHighestDiamondAtPass = 0;
  CardCode m_aPassHand[HEARTS_HAND_SIZE] = {};

  CardCode m_nAvoid = EMPTY_CARD;

  // Lead analysis.
  bool m_bCanLeadHearts = false;
  bool m_bQueenSafe = false;
  int m_nLongestSuit = -1, m_nSecondLongest = -1;
  int m_nSeatsVoidHS = 0;
  int m_aSuitOrder[4] = {};
  int m_nLeadSuitA = -1, m_nLeadSuitB = -1;
  bool m_bSomeoneThinksIMoon = false;
  int m_nHighestSpadeRank = 0, m_nHighestDiamondRank = 0;
  int m_nPreferredSuit = -1;
  int m_nWinnerSuit = -1;
  int m_nEscapeSuit = -1;
  bool m_bJackPlan = false;

  // Follow analysis.
  bool m_bFollowing = false;
  int m_aOwnCount[5] = {};
  int m_nOwnLed = 0, m_nOwnAbove = 0, m_nOwnBelow = 0;
  bool m_bMustWin = false;
  bool m_bMoonCandidate = false;
  int m_nMoonCandidateSeat = -1;
  int m_nPreferredDiscardSuit = SPADES;
  int m_nHeartsDuck = 0;
  int m_nDiscardSuit = -1;
  bool m_bSuspectMayOvertake = false;
  bool m_bLedNoDumpRisk = false;
  bool m_bLastToPlay = false;
  bool m_bLedSuitSafe = false;
  int m_nLongestOwn = -1, m_nSecondOwn = -1;
  bool m_bNobodyLeftCanFollow = false;
  bool m_bHasEscapes = false;
  bool m_bSuspectHasPlayed = false;
  bool m_bCanBeOvertaken = false;
};

// The computer player of the Hearts room while it lives.
extern HeartsAI* heartsAI;
