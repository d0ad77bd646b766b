// The display of a game whose rules draw through a table base (the game's
// Table, made from the game, keeping it as m_rGame): one object on the
// shell's side that is the table, and reaches the game and the room it
// stands in. Beside it, what every card table's display does the same way:
// opening and stopping the table, deleting the pictures it owns, finding a
// shown card among them, and the state of the animations that play a seat's
// card and sweep a trick.
#pragma once

#include <iterator>
#include <type_traits>

#include "Card/card.h"
#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "kivlib/kivfeature.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/osutil.h"

class Room;

// A card in flight lies above everything; a swept trick this much lower
// than it lay on the table: under the hands.
inline constexpr int CARD_FLIGHT_PRIORITY = 100;
inline constexpr int CARD_SWEPT_PRIORITY_DROP = 19;

template <class Table, class GameT, class RoomT>
class CardTableDisplay : public kivObject, public Table {
 public:
  CardTableDisplay(GameT& game, RoomT& room) : Table(game), m_rRoom(room) {}

  RoomT& Room() { return m_rRoom; }
  GameT& Game() { return this->m_rGame; }

 protected:
  RoomT& m_rRoom;
};

// Titles the window with the game's name (a string id) as its table opens,
// and answers whether the user has every hand shown.
bool OpenCardTable(const char* titleSid);
// The table stands still at once: the room script's animation dropped (with
// onlyWhileBusy only while the room is busy with one) and every line being
// spoken cut short.
void StopCardTable(Room* room, bool onlyWhileBusy);

namespace cardtable {

// Shows or hides the feature, if there is one.
inline void ShowOrHide(kivFeature* feature, bool show) {
  if (feature) feature->SetShown(show);
}

}  // namespace cardtable

// Deletes every object the pointers own and leaves them null.
template <class Pointers>
void DeleteAll(Pointers& pointers) {
  for (auto*& pointer : pointers) {
    delete pointer;
    pointer = nullptr;
  }
}

// The first shown picture of the card among the pictures, or null.
template <class Pictures>
auto FindShownCard(const Pictures& pictures, CardCode card) {
  using Picture = std::remove_cv_t<std::remove_reference_t<decltype(*std::begin(pictures))>>;
  for (Picture picture : pictures)
    if (picture && picture->IsShown() && picture->GetCard() == card) return picture;
  return Picture{};
}

// Stops every picture where it stands.
template <class Pictures>
void StopAllMotions(const Pictures& pictures) {
  for (auto* picture : pictures)
    if (picture) picture->SetMotion(nullptr);
}

// A seat's card flying from its hand to the table: the seat, the card and
// the picture in flight.
template <class Display>
class CardPlayScript : public kivScript {
 public:
  CardPlayScript(int seat, CardCode card) : m_nSeat(seat), m_nCard(card) {}

 protected:
  // The picture that flies the card from the seat's hand, raised to the
  // given priority above the table: the card's own picture when the hand is
  // shown (missing there, a fault that is reported), else the hidden hand's
  // first picture turned up as the card where its fan lies.
  template <class Player>
  Display* TakeFromHand(Player& player, bool shown, int priority) {
    Display* moving = shown ? player.FindHandCard(m_nCard) : nullptr;
    if (!moving) {
      if (shown) Assert("false", __FILE__, __LINE__);
      moving = player.GetHandCard(0);
      moving->SetCard(m_nCard);
      moving->SetFaceDown(false);
      moving->SetDesign(m_nSeat);
      moving->Show();
    }
    moving->SetPriority(priority);
    return moving;
  }
  // Flies the card from the seat's hand (as TakeFromHand takes it, shown()
  // telling whether the hand shows) to the point at the card speed; state 1
  // comes when it lands, or at once without a flight (no card speed, or no
  // seat's pictures).
  template <class Player, class Shown>
  void FlyToTrick(Player* player, Shown shown, kivPoint to) {
    const int speed = cardshell::GetGameSpeed(4);
    if (speed == 0 || !player) {
      CueIn(1, 0);
      return;
    }
    m_poMoving = TakeFromHand(*player, shown(), CARD_FLIGHT_PRIORITY);
    CueIn(1, -1);
    cardtable::MoveCard(m_poMoving, to, speed, this);
  }

  int m_nSeat;
  CardCode m_nCard;
  Display* m_poMoving = nullptr;
};

// A finished trick swept to the seat that won it.
class CardSweepScript : public kivScript {
 public:
  explicit CardSweepScript(int winner) : m_nWinner(winner) {}

 protected:
  // Sweeps the trick's cards (cardOf(seat) for each of the seats, null where
  // a seat shows none) under the hands to the winner's figure, or to the
  // place given with nobody there, at the card speed. The card of the last
  // seat, the last to arrive, cues the script; without a flight the script
  // is cued at once.
  template <class CardOf>
  void SweepTrick(int seats, int lastSeat, kivPoint place, CardOf cardOf) {
    const kivPoint target = cardtable::SeatCharacterPoint(m_nWinner, place);
    const int speed = cardshell::GetGameSpeed(4);
    bool cued = false;
    for (int seat = 0; seat < seats; ++seat) {
      auto* card = cardOf(seat);
      if (!card) continue;
      card->SetPriority(card->GetPriority() - CARD_SWEPT_PRIORITY_DROP);
      const bool last = seat == lastSeat && speed > 0;
      cardtable::MoveCard(card, target, speed, last ? this : nullptr);
      cued = cued || last;
    }
    if (!cued) CueAfter(0);
  }

  int m_nWinner;
};
