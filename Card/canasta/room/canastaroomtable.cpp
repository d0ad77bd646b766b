/*
 * Gives the move scripts one view of the room's table: movers for the pictures that fly, screen
 * positions for where they start and land, and the calls that redraw the table and end a move.
 * Pictures that belong to the display are wrapped once and the wrappers kept, while a card made
 * for a single script is handed over to it. Questions about positions and movers cope with a
 * missing display or player by answering with a fixed place, an empty point or null, and the
 * scripts then go on without a flight. The rules state and the game are reached through the room's
 * global pointers.
 */
#include "Card/canasta/room/canastaroomtable.h"

#include "Card/canasta/room/canastadisplay.h"
#include "Card/canasta/room/canastaroom.h"
#include "Card/cardroomscript.h"
#include "shell/character.h"
#include "shell/shell.h"

namespace {

Shell* TheShell() { return GetShell(); }

}  // namespace

// The discard pile, which flies whole into the hand that takes it.
class CanastaRoomTable::PileMover : public CardMover {
 public:
  explicit PileMover(CanastaDiscardStockDisplay* pile) : m_poPile(pile) {}
  // The pile is drawn as a stack with this card on top, its height taken from the state; the
  // face-down flag and the owner are ignored. It therefore has to be called while the state still
  // holds the pile, before TakeDiscardPile.
  void SetFace(CardCode card, bool, int) override {
    if (canastaState) m_poPile->ShowStack(canastaState->GetDiscardPileCount(), card);
  }
  void MoveTo(int x, int y) override { m_poPile->MoveTo(x, y); }
  int GetPriority() const override { return m_poPile->GetPriority(); }
  void SetPriority(int priority) override { m_poPile->SetPriority(priority); }
  void SetTicksPerStep(int ticks) override { m_poPile->SetTicksPerStep(ticks); }
  int GetTicksPerStep() const override { return m_poPile->GetTicksPerStep(); }
  void Show() override { m_poPile->Show(); }
  void Hide() override { m_poPile->Hide(); }
  void FlyTo(int x, int y, kivScript* cue) override { FlyCardActor(m_poPile, x, y, cue); }

 private:
  // Not owned: the pile belongs to the table display.
  CanastaDiscardStockDisplay* m_poPile;
};

CanastaRoomTable::CanastaRoomTable(CanastaRoom& room) : m_rRoom(room) {}

CanastaRoomTable::~CanastaRoomTable() = default;

// Needs a live state. CanastaRoom::GetScriptTable gives out this table only when both the state
// and the game exist.
CanastaState& CanastaRoomTable::GetState() { return *canastaState; }

CanastaGame& CanastaRoomTable::GetGame() { return *canastaGame; }

int CanastaRoomTable::GetGameSpeed(int kind) {
  Shell* shell = TheShell();
  // Without a shell the speed is 0, which the scripts take as no animation.
  return shell ? shell->GetGameSpeed(kind) : 0;
}

void CanastaRoomTable::PlaySound(int sound, kivScript* cue) {
  cardtable::PlaySound(sound, cue);
}

void CanastaRoomTable::Refresh() {
  if (canastaDisplay) canastaDisplay->Refresh();
}

bool CanastaRoomTable::ShowsAllHands() { return canastaDisplay && canastaDisplay->GetShowAllHands(); }

// Ends a move. The script that calls this is deleted before the call returns, so handing back must
// be the last thing it does; its members may not be touched afterwards.
void CanastaRoomTable::HandBack(kivScript* script) {
  // The table shows the move at once, before the next step looks at it.
  Refresh();
  // The turn is cued on the room script, which outlives the move, so the cue is not lost when the
  // child goes.
  m_rRoom.CueTurn(0);
  kivScript* room = m_rRoom.GetScript();
  // Dropping the child deletes the script.
  if (room && room->GetChild() == script) room->SetChild(nullptr);
}

// The card starts hidden and the script shows it when it has a place and a face. The flag is true
// for a picture made here and false in Borrow, where the picture is the display's.
std::unique_ptr<CardMover> CanastaRoomTable::MakeCard(int owner) {
  auto* card = new CanastaCardDisplay(owner);
  card->Hide();
  return std::make_unique<CardDisplayMover>(card, true);
}

// Keeps one mover for each picture, made the first time it is asked for. The map owns the movers,
// so a script may hold the plain pointer from one state to the next. A picture that is neither a
// card nor the discard pile gets null.
CardMover* CanastaRoomTable::Borrow(kivActor* actor) {
  if (!actor) return nullptr;
  auto& slot = m_aBorrowed[actor];
  if (!slot) {
    if (auto* card = dynamic_cast<CanastaCardDisplay*>(actor))
      slot = std::make_unique<CardDisplayMover>(card, false);
    else if (auto* pile = dynamic_cast<CanastaDiscardStockDisplay*>(actor))
      slot = std::make_unique<PileMover>(pile);
  }
  return slot.get();
}

// Finds the picture of this very card, which matters for a hand lying face up. Null means that the
// player or the card is not on the table.
CardMover* CanastaRoomTable::FindHandCard(int seat, CardCode card) {
  CanastaPlayerDisplay* player = canastaDisplay ? canastaDisplay->GetPlayer(seat) : nullptr;
  return player ? Borrow(player->FindCard(card)) : nullptr;
}

// Takes the first picture of the hand, whatever it shows. The scripts give it the right face
// before it flies.
CardMover* CanastaRoomTable::GetHandCard(int seat) {
  CanastaPlayerDisplay* player = canastaDisplay ? canastaDisplay->GetPlayer(seat) : nullptr;
  return player ? Borrow(player->GetCard(0)) : nullptr;
}

CardMover* CanastaRoomTable::GetDiscardPile() {
  return canastaDisplay ? Borrow(canastaDisplay->GetDiscardPile()) : nullptr;
}

void CanastaRoomTable::ShowPileBases() {
  if (!canastaDisplay) return;
  for (int i = 0; i < 2; ++i)
    if (kivView* base = canastaDisplay->GetPileBase(i)) base->Show();
}

CanastaPoint CanastaRoomTable::GetDealerAnchor(int seat) {
  Shell* shell = TheShell();
  // Dealt cards start from the dealer's character. If there is no character, they start from the
  // dealer's own cards.
  if (Character* dealer = shell ? shell->GetCharacter(seat) : nullptr)
    return {dealer->GetAnchorX(), dealer->GetAnchorY()};
  return GetTopCard(seat);
}

CanastaPoint CanastaRoomTable::GetTopCard(int seat) {
  CanastaPlayerDisplay* player = canastaDisplay ? canastaDisplay->GetPlayer(seat) : nullptr;
  return player ? CanastaPoint{player->GetTopCardX(), player->GetTopCardY()} : CanastaPoint{};
}

CanastaPoint CanastaRoomTable::GetStockNextCard() {
  CanastaStockDisplay* stock = canastaDisplay ? canastaDisplay->GetStock() : nullptr;
  return stock ? CanastaPoint{stock->GetNextCardX(), stock->GetNextCardY()}
               : CanastaPoint{CANASTA_STOCK_X, CANASTA_STOCK_Y};
}

CanastaPoint CanastaRoomTable::GetDiscardNextCard() {
  CanastaDiscardStockDisplay* pile = canastaDisplay ? canastaDisplay->GetDiscardPile() : nullptr;
  return pile ? CanastaPoint{pile->GetNextCardX(), pile->GetNextCardY()}
              : CanastaPoint{CANASTA_DISCARD_X, CANASTA_DISCARD_Y};
}

// The display works out the place from the team and the row alone, so this needs no display
// object. The picture number it also returns is not used here.
CanastaPoint CanastaRoomTable::GetMeldSlot(int team, int row) {
  CanastaPoint at;
  int32_t picture = 0;
  CanastaDisplay::GetMeldSlotPosition(team, row, at.x, at.y, picture);
  return at;
}

void CanastaRoomTable::HighlightMeld(int team, int row, bool on) {
  CanastaMeldRackDisplay* rack = canastaDisplay ? canastaDisplay->GetRack(team) : nullptr;
  CanastaMeldDisplay* meld = rack ? rack->GetMeld(row) : nullptr;
  if (!meld) return;
  meld->SetState(on ? BUTTON_HIGHLIGHTED : BUTTON_NORMAL);
  // A highlighted meld takes no clicks, so the person cannot act on a meld while a card is on its
  // way to it. The same call with on false gives the clicks back, so the two calls must come in
  // pairs.
  meld->SetAcceptsClicks(!on);
}
