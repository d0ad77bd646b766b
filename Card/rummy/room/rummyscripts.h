// The Rummy moves that fly cards across the table, each run as the room
// script's child: a discard, a draw from the stock and a take from the
// discard pile. Each flies its own card pictures at the player's game speed,
// applies its move to the rules state when the cards have arrived, redraws
// the table and hands the room script back its step. A script deleted before
// its end (a new game, a restore) applies nothing.
#pragma once

#include <array>
#include <memory>

#include "Card/card.h"
#include "kivlib/kivscript.h"

class RummyCardDisplay;
class RummyDisplay;

// The sounds of a card picked up and of cards put down.
constexpr int RUMMY_SOUND_PICK_UP = 4016;
constexpr int RUMMY_SOUND_PUT_DOWN = 4017;
// The priorities of cards in flight.
constexpr int RUMMY_FLIGHT_PRIORITY = 1000;
constexpr int RUMMY_TAKE_START_PRIORITY = 100;

// What the three scripts share: the table, the speed and the ending.
class RummyMoveScript : public kivScript {
 public:
  explicit RummyMoveScript(RummyDisplay& display) : m_rDisplay(display) {}

 protected:
  // A flying picture of the script's own, hidden, showing the back.
  std::unique_ptr<RummyCardDisplay> MakeFlyer();
  int Speed(int kind);
  // The person's move tells a running lesson to go on.
  void StepLesson(int seat);
  // Redraws the table and hands the step back; the script is deleted, so
  // nothing of it may be touched after.
  void Finish();

  RummyDisplay& m_rDisplay;
};

class RummyDiscardScript : public RummyMoveScript {
 public:
  // x, y: where a dragged card was let go (0, 0: it leaves from the hand).
  RummyDiscardScript(RummyDisplay& display, int seat, CardCode card, int x, int y);
  void DoState() override;
  RummyCardDisplay* GetFlyer() const { return m_poFlyer.get(); }

 private:
  int m_nSeat;
  CardCode m_nCard;
  std::unique_ptr<RummyCardDisplay> m_poFlyer;
  int m_nX, m_nY;
};

class RummyDrawCardFromStockScript : public RummyMoveScript {
 public:
  RummyDrawCardFromStockScript(RummyDisplay& display, int seat);
  void DoState() override;

 private:
  int m_nSeat;
  std::unique_ptr<RummyCardDisplay> m_poFlyer;
};

class RummyDrawDiscardsScript : public RummyMoveScript {
 public:
  RummyDrawDiscardsScript(RummyDisplay& display, int seat, int index);
  void DoState() override;
  // How many pictures took off (tests).
  int GetFlights() const { return m_nFlights; }

 private:
  int m_nSeat;
  int m_nIndex;
  int m_nTaken = 0;
  int m_nFlights = 0;
  CardCode m_nCard = EMPTY_CARD;
  std::array<std::unique_ptr<RummyCardDisplay>, 52> m_apFlyers;
};
