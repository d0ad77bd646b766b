#include "Card/pitch/room/pitchroomtable.h"

#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "Card/pitch/pitchgame.h"
#include "Card/pitch/room/pitchdisplay.h"
#include "Card/pitch/room/pitchroom.h"
#include "kivlib/kivscript.h"
#include "shell/character.h"

PitchRoomTable::PitchRoomTable(PitchRoom& room) : m_rRoom(room) {}

PitchRoomTable::~PitchRoomTable() = default;

PitchState& PitchRoomTable::GetState() { return *m_rRoom.GetState(); }

PitchGame& PitchRoomTable::GetGame() { return *m_rRoom.GetGame(); }

int PitchRoomTable::GetGameSpeed(int kind) { return cardshell::GetGameSpeed(kind); }

void PitchRoomTable::PlaySound(int sound, kivScript* cue) { cardtable::PlaySound(sound, cue); }

void PitchRoomTable::Refresh() {
  if (PitchDisplay* display = m_rRoom.GetDisplay()) display->Refresh();
}

bool PitchRoomTable::ShowsAllHands() { return m_rRoom.GetDisplay() && m_rRoom.GetDisplay()->ShowsAllHands(); }

void PitchRoomTable::HandBack(kivScript* script) {
  kivScript* room = m_rRoom.GetScript();
  // Dropping the child deletes the script.
  if (room && room->GetChild() == script) room->SetChild(nullptr);
}

std::unique_ptr<CardMover> PitchRoomTable::MakeCard() {
  auto* card = new PitchCardDisplay(0);
  card->Hide();
  return std::make_unique<CardDisplayMover>(card, true);
}

CardMover* PitchRoomTable::Borrow(kivActor* actor) {
  auto* card = dynamic_cast<PitchCardDisplay*>(actor);
  if (!card) return nullptr;
  auto& slot = m_aBorrowed[actor];
  if (!slot) slot = std::make_unique<CardDisplayMover>(card, false);
  return slot.get();
}

CardMover* PitchRoomTable::GetHandCard(int seat, int slot) {
  PitchPlayerDisplay* player = m_rRoom.GetDisplay() ? m_rRoom.GetDisplay()->GetPlayer(seat) : nullptr;
  return player ? Borrow(player->GetHandCard(slot)) : nullptr;
}

CardMover* PitchRoomTable::GetTrickCard(int seat) {
  PitchPlayerDisplay* player = m_rRoom.GetDisplay() ? m_rRoom.GetDisplay()->GetPlayer(seat) : nullptr;
  return player ? Borrow(player->GetTrickCard()) : nullptr;
}

kivPoint PitchRoomTable::GetDealerAnchor(int seat) {
  if (Character* dealer = cardtable::SeatCharacter(seat)) return {dealer->GetAnchorX(), dealer->GetAnchorY()};
  return PitchDisplay::GetSeatPosition(seat);
}

kivPoint PitchRoomTable::GetCharacterPoint(int seat) {
  if (Character* character = cardtable::SeatCharacter(seat)) return {character->GetX(), character->GetY()};
  return PitchDisplay::GetSeatPosition(seat);
}
