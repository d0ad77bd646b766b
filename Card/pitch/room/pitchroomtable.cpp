#include "Card/pitch/room/pitchroomtable.h"

#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "Card/pitch/pitchgame.h"
#include "Card/pitch/room/pitchdisplay.h"
#include "Card/pitch/room/pitchroom.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivscript.h"
#include "shell/character.h"

// A card picture: one of the script's own, or one of a seat's.
class PitchRoomTable::CardMover : public PitchMover {
 public:
  CardMover(PitchCardDisplay* card, bool owned) : m_poCard(card), m_bOwned(owned) {}
  ~CardMover() override {
    if (m_bOwned) delete m_poCard;
  }
  void SetFace(CardCode card, bool faceDown, int design) override {
    m_poCard->SetCard(faceDown ? FACE_DOWN_CARD : card);
    m_poCard->SetFaceDown(faceDown);
    m_poCard->SetDesign(design);
  }
  void MoveTo(int x, int y) override { m_poCard->MoveTo(x, y); }
  int GetPriority() const override { return m_poCard->GetPriority(); }
  void SetPriority(int priority) override { m_poCard->SetPriority(priority); }
  void SetTicksPerStep(int ticks) override { m_poCard->SetTicksPerStep(ticks); }
  int GetTicksPerStep() const override { return m_poCard->GetTicksPerStep(); }
  void Show() override { m_poCard->Show(); }
  void Hide() override { m_poCard->Hide(); }
  void FlyTo(int x, int y, kivScript* cue) override { m_poCard->SetMotion(new kivMotionTo(cue, x, y, false)); }

 private:
  PitchCardDisplay* m_poCard;
  bool m_bOwned;
};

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

std::unique_ptr<PitchMover> PitchRoomTable::MakeCard() {
  auto* card = new PitchCardDisplay(0);
  card->Hide();
  return std::make_unique<CardMover>(card, true);
}

PitchMover* PitchRoomTable::Borrow(kivActor* actor) {
  auto* card = dynamic_cast<PitchCardDisplay*>(actor);
  if (!card) return nullptr;
  auto& slot = m_aBorrowed[actor];
  if (!slot) slot = std::make_unique<CardMover>(card, false);
  return slot.get();
}

PitchMover* PitchRoomTable::GetHandCard(int seat, int slot) {
  PitchPlayerDisplay* player = m_rRoom.GetDisplay() ? m_rRoom.GetDisplay()->GetPlayer(seat) : nullptr;
  return player ? Borrow(player->GetHandCard(slot)) : nullptr;
}

PitchMover* PitchRoomTable::GetTrickCard(int seat) {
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
