// The display of a game whose rules draw through a table base (the game's
// Table, made from the game, keeping it as m_rGame): one object on the
// shell's side that is the table, and reaches the game and the room it
// stands in.
#pragma once

#include "kivlib/kivobject.h"

template <class Table, class GameT, class RoomT>
class CardTableDisplay : public kivObject, public Table {
 public:
  CardTableDisplay(GameT& game, RoomT& room) : Table(game), m_rRoom(room) {}

  RoomT& Room() { return m_rRoom; }
  GameT& Game() { return this->m_rGame; }

 protected:
  RoomT& m_rRoom;
};
