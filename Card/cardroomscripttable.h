// The room's answers to a trick table's move scripts that every seated
// table gives alike.
#pragma once

#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "Card/cardmover.h"
#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "kivlib/platform/geometry.h"

class kivActor;
class kivScript;

// The room's side of a game's script table (Table): the room's state and
// game, the shell's game speed and sounds, the seats' pictures of the room's
// display (Picture, each lent once as a lasting mover) and the seated
// characters, or the seat's place on the table without one. The game adds
// the refresh, the hand-back and what else its own moves ask.
template <class Table, class Room, class Picture>
class CardRoomScriptTable : public Table {
  using State = std::remove_reference_t<decltype(std::declval<Table&>().GetState())>;
  using Game = std::remove_reference_t<decltype(std::declval<Table&>().GetGame())>;

 public:
  explicit CardRoomScriptTable(Room& room) : m_rRoom(room) {}

  State& GetState() override { return *m_rRoom.GetState(); }
  Game& GetGame() override { return *m_rRoom.GetGame(); }
  int GetGameSpeed(int kind) override { return cardshell::GetGameSpeed(kind); }
  void PlaySound(int sound, kivScript* cue) override { cardtable::PlaySound(sound, cue); }
  bool ShowsAllHands() override { return m_rRoom.GetDisplay() && m_rRoom.GetDisplay()->ShowsAllHands(); }

  std::unique_ptr<CardMover> MakeCard() override {
    auto* card = NewPicture();
    card->Hide();
    return std::make_unique<CardDisplayMover>(card, true);
  }
  CardMover* GetHandCard(int seat, int slot) override {
    auto* player = m_rRoom.GetDisplay() ? m_rRoom.GetDisplay()->GetPlayer(seat) : nullptr;
    return player ? Borrow(player->GetHandCard(slot)) : nullptr;
  }
  CardMover* GetTrickCard(int seat) override {
    auto* player = m_rRoom.GetDisplay() ? m_rRoom.GetDisplay()->GetPlayer(seat) : nullptr;
    return player ? Borrow(player->GetTrickCard()) : nullptr;
  }

  kivPoint GetDealerAnchor(int seat) override { return cardtable::SeatCharacterAnchor(seat, GetSeatPoint(seat)); }
  kivPoint GetCharacterPoint(int seat) override { return cardtable::SeatCharacterPoint(seat, GetSeatPoint(seat)); }

 protected:
  // A card picture of the table, not yet shown.
  virtual Picture* NewPicture() = 0;
  // Where the seat sits on the table, for a seat without a character.
  virtual kivPoint GetSeatPoint(int seat) = 0;

  // The lasting mover of a card picture of the table; null for anything
  // else.
  CardMover* Borrow(kivActor* actor) {
    auto* card = dynamic_cast<Picture*>(actor);
    if (!card) return nullptr;
    auto& slot = m_aBorrowed[actor];
    if (!slot) slot = std::make_unique<CardDisplayMover>(card, false);
    return slot.get();
  }

  Room& m_rRoom;

 private:
  std::map<kivActor*, std::unique_ptr<CardMover>> m_aBorrowed;
};
