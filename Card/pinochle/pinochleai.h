// The Pinochle computer player: one object shared by every computer seat. It
// finds melds (for every seat: the computer's whole meld, the value its
// bidding weighs, and each press of the human's meld button), bids and names
// trump, keeps back meld cards in the two-hand game and chooses the card to
// play. It reasons about the other hands only from what every seat may know:
// the cards not yet played, the cards shown in melds, and the voids and caps
// earlier plays revealed; in the two-hand endgame it reads the opponent's
// hand, which by then every player can deduce.
//
// Its fields are scratch state of the decision under way; nothing is carried
// from one decision to the next.
#pragma once

#include <cstdint>
#include <functional>

class PinochleCard;
class PinochleGame;
class PinochleHand;
class PinochlePlayer;

class PinochleAI {
 public:
  explicit PinochleAI(PinochleGame& game);

  // Makes the first meld group the player's cards (a person's: the selected
  // ones) allow, in the fixed order run, run on a royal marriage, royal
  // marriage, aces, kings, queens, jacks around, pinochle, dix, marriage;
  // its points, 0 when none remains or the meld list is full.
  int MeldNext(PinochlePlayer* player);
  // Every meld of the hand: the total, also kept in the player's meldPoints.
  int MeldHand(PinochlePlayer* player);

  // --- Bidding and trump (the two auction games)
  // The best value over the four trump suits (ties to the later suit); sets
  // the player's chosenTrump. Leaves the game's trump at spades and the
  // player's meld list as counted for spades.
  int EstimateHand(PinochlePlayer* player);
  // The bid; 0 passes.
  int GetBid(PinochlePlayer* player);

  // --- Meld keeping (the two-hand game's stock phase)
  // Marks the cards of every meld the player could make now; the value of
  // the first kind found, 0 when none.
  int MarkMeldsToKeep(PinochlePlayer* player);
  // Marks the cards of melds the stock or the opponent's unmelded cards may
  // still complete.
  void KeepForLaterMelds(PinochlePlayer* player);
  bool CanStillMakePinochle(PinochlePlayer* player) const;
  bool CanStillMakeRun(PinochlePlayer* player) const;
  bool CanStillMakeAround(int rank, PinochlePlayer* player) const;
  bool CanStillMakeMarriage(int suit, PinochlePlayer* player) const;

  // --- Card play
  // The card to play: a card of the player's hand. Every keep mark of the
  // hand is cleared before it returns.
  PinochleCard* ChooseCard(PinochlePlayer* player);
  // Fills the per-suit counts of the hand and the led suit.
  void ReadTrick(PinochlePlayer* player);
  // The number of seats that have played to the trick: 0 when leading.
  int CountCardsInTrick() const;

  // Card choice in the working hand (the player's set by the decision or by
  // SetHand). Suit 0 is any suit; each gives null when nothing qualifies.
  void SetHand(PinochlePlayer* player);
  PinochleCard* PickHighOrLow(int suit, bool low);
  PinochleCard* LowestNonTrump();
  PinochleCard* LowestAbove(int suit, int strength);
  PinochleCard* LowestCounterAbove(int suit, int strength) const;
  PinochleCard* HighestNonCounter(int suit) const;
  PinochleCard* LowestUnkept(int suit) const;
  PinochleCard* LowestUnkeptNonTrump() const;
  PinochleCard* LowestUnkeptAbove(int suit, int strength) const;
  PinochleCard* LowestUnkeptInLongestSuit() const;

  // --- Card knowledge of the deciding player me
  int CountOutOfSuit(int suit) const;
  int CountOutOfRank(int strength, int suit) const;
  const PinochleCard* TopCardOut(int suit) const;
  static int CountShownOfSuit(const PinochlePlayer* player, int suit);
  static int CountShownOfRank(int strength, int suit, const PinochlePlayer* player);
  static int CountInHandOfRank(int strength, int suit, const PinochlePlayer* player);
  static int CountHidden(const PinochlePlayer* player);
  bool IsVoid(const PinochlePlayer* seat, const PinochlePlayer* me, int suit) const;
  // The strongest card of the suit the seat may hold: -1 when void.
  int HighestHeld(const PinochlePlayer* seat, const PinochlePlayer* me, int suit) const;
  bool OpponentsOutOfSuit(const PinochlePlayer* me, int suit) const;
  bool OpponentsHoldSuit(const PinochlePlayer* me, int suit) const;
  // A lead of the suit will not be trumped by an opponent.
  bool IsSafeLead(const PinochlePlayer* me, int suit) const;
  // The next player will not trump a card of the suit.
  bool NextPlayerFollows(const PinochlePlayer* me, int suit) const;

  // --- Two-hand endgame (reads the opponent's hand)
  bool OpponentHoldsSuit(int suit, const PinochlePlayer* seat) const;
  bool CannotBeBeaten(const PinochleCard* card, const PinochlePlayer* seat) const;
  bool Beats(const PinochleCard* card, const PinochleCard* other) const;
  bool OpponentCanOvertake(const PinochlePlayer* me, int suit) const;
  PinochleCard* LowestWhereBeatable(const PinochlePlayer* me);
  PinochleCard* EndgameTwoCards(const PinochlePlayer* me);

  // The fixed table of the 24 orders of the four suits: row 0..23, j 1..4.
  static int RandomSuitOrder(int row, int j);

  // Where the "ai:" lines go: the debug output unless a sink is given (an
  // empty function drops them, so long simulations stay small).
  void SetLog(std::function<void(const char*)> sink) {
    m_fLog = std::move(sink);
    m_bLogSet = true;
  }
  // Seats that play their first legal card instead of any rule: the plain
  // side of a strength measure.
  bool firstLegalCard[4] = {};
  // Cards a beginner or intermediate rule chose against the trick rules and
  // the player replaced (an expert's go to the flow's own check).
  int rulesRepaired = 0;

 private:
  void Debug(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The row of a new random suit order, from the player's own generator.
  int DrawSuitOrder();
  bool Obtainable(int rank, int suit, const PinochlePlayer* player) const;
  void KeepCard(PinochleCard* card) const;
  void ClearKeepMarks() const;
  PinochleCard* ChooseByRule();
  PinochleCard* RepairIllegal(PinochleCard* card);
  // The two players other than me and the seat, by position after me.
  bool OtherTwo(const PinochlePlayer* seat, const PinochlePlayer* me, const PinochlePlayer*& f,
                const PinochlePlayer*& g) const;
  const PinochlePlayer* AtPosition(int position) const;
  bool IsTopRank(const PinochleCard* card) const;
  PinochleCard* Weakest(int suit, const std::function<bool(const PinochleCard*)>& ok) const;

  // Rules of the partnership games.
  PinochleCard* AceLead();
  PinochleCard* CheapestWin();
  PinochleCard* HighFollow(bool highTrump);
  PinochleCard* ExpertLead();
  PinochleCard* ExpertSecondSeat();
  PinochleCard* ExpertThirdSeat();
  PinochleCard* IntermediateThirdSeat();
  PinochleCard* FourthSeat();
  // Rules of the four-handed game.
  PinochleCard* CheapestWinUnlessTrumped();
  PinochleCard* FourHandExpertLead();
  PinochleCard* FourHandExpertSecondSeat();
  PinochleCard* FourHandExpertThirdSeat();
  // Rules of the two-hand game.
  PinochleCard* IntermediateStockLead();
  PinochleCard* IntermediateStockFollow();
  PinochleCard* ExpertStockLead();
  PinochleCard* ExpertStockFollow();
  PinochleCard* ExpertEndgameLead();
  PinochleCard* EndgameFollow();

  PinochleGame& m_rGame;
  std::function<void(const char*)> m_fLog;
  bool m_bLogSet = false;
  uint32_t m_nOrderSeed = 1;

  // The decision under way.
  PinochlePlayer* m_pMe = nullptr;
  PinochleHand* hand = nullptr;
  int skill = 0;
  int ledSuit = 0;
  int ledCount = 0;
  int trumpCount = 0;
  int suitCount[5] = {};
};
