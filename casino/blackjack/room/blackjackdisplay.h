// What the blackjack table shows over its hands besides the cards: each
// hand's total in a small light tag above its first card and, once a hand
// is settled, the mark of its result over its cards; and each seat's bet
// as stacks of chips. Every refresh reads the table's state again; nothing
// of the round is kept here.
#pragma once

#include <memory>
#include <string>

#include "casino/blackjack/blackjackstate.h"
#include "casino/blackjack/room/betareadisplay.h"
#include "casino/casinodealer.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"

// The dealer figure of the blackjack table: a casino dealer as it stands.
class BlackjackDealerDisplay : public CasinoDealer {};

class BlackjackDisplay {
 public:
  static constexpr int RESULT_VIEW = 5042;
  static constexpr int RESULT_PRIORITY = 80;
  static constexpr int TOTAL_FONT = 4;
  static constexpr int TOTAL_PRIORITY = 120;
  // The opacity of a seat's hands while another of its hands is played.
  static constexpr int DIMMED = 100;
  // The table's cards (two thirds of the card games') and the marks'
  // plates.
  static constexpr int CARD_WIDTH = 50;
  static constexpr int CARD_HEIGHT = 75;
  static constexpr int MARK_WIDTH = 96;
  static constexpr int MARK_HEIGHT = 22;

  // The seats' bet circles: one picture, a cel per seat (seats 0 to 3 use
  // cels 1, 0, 2, 3), fully transparent over the table's own circles; they
  // take the clicks and the pointer over a seat's bets.
  static constexpr int BET_AREA_VIEW = 5006;
  static constexpr int BET_AREA_CELS[BJ_SEATS] = {1, 0, 2, 3};

  BlackjackDisplay();
  ~BlackjackDisplay();

  // The four bet areas over the table, each bound to its seat's bet.
  void Build(BlackjackState& state);

  // The hand's total as the tag reads it: the dealer's best total; a seat's
  // soft total over its hard one ("17/7") while an ace can still count
  // eleven, else the hard total.
  static std::string TotalText(const BlackjackState& state, int position, int hand);
  // The mark's cel for a hand result (won, lost, bust, push, surrendered,
  // blackjack); -1 for an open hand, which has no mark.
  static int ResultCel(int result);
  // The opacity of a hand's cards: dimmed while another hand of the seat
  // is in play.
  static int HandAlpha(const BlackjackState& state, int position, int hand);

  // The tags and marks anew from the state, over the cards where the room
  // lays them (the dealer's hole card face up once dealerHoleShown).
  void Refresh(BlackjackState& state, bool dealerHoleShown);

  // The seats' bets as chips: a stack redrawn when its amount changes, the
  // seat's stacks moved when their places change.
  void ShowSeatBet(BlackjackState& state, int seat, int hand);
  BlackjackBetArea* GetBetArea(int seat) const { return m_apBetAreas[seat].get(); }

  kivText* GetTotalTag(int position, int hand) const { return m_apTotals[position][hand].get(); }
  // The dealer figure, made with the display; it has no picture of its own.
  BlackjackDealerDisplay& GetDealer() { return m_oDealer; }
  kivView* GetResultMark(int seat, int hand) const { return m_apMarks[seat][hand].get(); }

 private:
  BlackjackBetArea& BetArea(BlackjackState& state, int seat);
  void ShowTotal(BlackjackState& state, int position, int hand, bool faceShown);
  void ShowResult(BlackjackState& state, int seat, int hand);

  std::unique_ptr<kivText> m_apTotals[BJ_SEATS + 1][BJ_HANDS];
  std::unique_ptr<kivView> m_apMarks[BJ_SEATS][BJ_HANDS];
  std::unique_ptr<BlackjackBetArea> m_apBetAreas[BJ_SEATS];
  BlackjackDealerDisplay m_oDealer;
};
