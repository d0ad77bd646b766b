/*
 * Connects the animation scripts to the real Skat room. Requests for cards, buttons and the banner
 * go through the room's current display and do nothing or give null when there is none, so a
 * script can run on without pictures. HandBack and Replace work on the room script, whose child is
 * the running animation, and they decide when that animation is deleted.
 */
#include "Card/skat/room/skatroomtable.h"

#include "Card/skat/room/skatdisplay.h"
#include "Card/skat/room/skatroom.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivview.h"
#include "shell/shell.h"

void SkatRoomTable::Refresh() {
  if (SkatDisplay* display = m_rRoom.GetDisplay()) display->Refresh(false);
}

bool SkatRoomTable::IsWinAnimationOn() {
  Shell* shell = GetShell();
  return shell && shell->IsWinAnimationOn();
}

// The base class's part runs even without a display; only the buttons depend on one. Outside play,
// or where the option is off, the button is hidden rather than greyed.
void SkatRoomTable::BeginAnimation() {
  SkatScriptTable::BeginAnimation();
  SkatDisplay* display = m_rRoom.GetDisplay();
  if (!display) return;
  SkatState& s = GetState();
  if (kivButton* schenken = display->GetButton(SKAT_BUTTON_SCHENKEN)) {
    // No concession while cards are in flight.
    if (s.Hooks().GetSettings().schenkenAllowed && s.GetGameStage() == SKAT_GS_PLAYING)
      schenken->Disable();
    else
      schenken->Hide();
  }
  display->HideKontraButton();
}

void SkatRoomTable::UpdateDeclarerPlaque() {
  SkatDisplay* display = m_rRoom.GetDisplay();
  if (SkatPlayerDisplay* player = display ? display->GetPlayer(GetState().GetDeclarer()) : nullptr)
    player->UpdatePlaque();
}

void SkatRoomTable::PlayWinAnimation(kivScript* cue) { m_rRoom.PlayWinAnimation(cue, 0, -1); }

namespace {

kivView* Banner(SkatRoom& room) {
  SkatDisplay* display = room.GetDisplay();
  return display && display->GetKeyPanel() ? display->GetKeyPanel()->GetBanner() : nullptr;
}

}  // namespace

// A negative alpha means hide, while 0 still shows the banner, fully transparent, ready to be
// faded in.
void SkatRoomTable::SetBannerAlpha(int alpha) {
  kivView* banner = Banner(m_rRoom);
  if (!banner) return;
  if (alpha < 0) {
    banner->Hide();
    return;
  }
  // Set before showing, so the banner does not appear for a moment at its old alpha.
  banner->SetAlpha(alpha);
  banner->Show();
}

// The banner script works out its next step from this value and keeps no alpha of its own.
int SkatRoomTable::GetBannerAlpha() {
  kivView* banner = Banner(m_rRoom);
  return banner ? banner->GetAlpha() : 0;
}

void SkatRoomTable::ShowContractValue() {
  if (SkatDisplay* display = m_rRoom.GetDisplay())
    if (display->GetKeyPanel()) display->GetKeyPanel()->ShowContractValue();
}

void SkatRoomTable::HandBack(kivScript* script) {
  kivScript* room = m_rRoom.GetRoomScript();
  if (!room) return;
  // The room script is sent back to its turn state before the child goes, even if another script
  // has since become the child.
  room->CueIn(CardTurnScript::TURN_STATE, 0);
  // Dropping the child deletes the script.
  if (room->GetChild() == script) room->SetChild(nullptr);
}

// Takes ownership of next: it becomes the room script's child or is deleted here. Either way the
// calling script may be gone on return.
void SkatRoomTable::Replace(kivScript* script, kivScript* next) {
  kivScript* room = m_rRoom.GetRoomScript();
  if (!room || room->GetChild() != script) {
    delete next;
    HandBack(script);
    return;
  }
  room->SetChild(next);
}

// A card of another mover type, or one without a picture, counts as landed, so a waiting script is
// not held up by it.
bool SkatRoomTable::IsFlying(CardMover* card) {
  auto* picture = dynamic_cast<CardDisplayMover*>(card);
  return picture && picture->GetDisplay() && picture->GetDisplay()->GetMotion();
}

CardMover* SkatRoomTable::FindHandCard(int seat, CardCode card) {
  SkatPlayerDisplay* player = m_rRoom.GetDisplay() ? m_rRoom.GetDisplay()->GetPlayer(seat) : nullptr;
  if (!player || card == EMPTY_CARD) return nullptr;
  for (int i = 0; i < SKAT_HAND_SLOTS; ++i) {
    // Hidden and face-down pictures are passed over, so a card in a covered hand is not found by
    // its face.
    SkatCardDisplay* view = player->GetHandCard(i);
    if (view && view->IsShown() && !view->IsFaceDown() && view->GetCard() == card) return Borrow(view);
  }
  return nullptr;
}

// Uses both skat pictures or neither: if one is missing or hidden, i = 0 gives the pool's last but
// one and i = 1 its last.
CardMover* SkatRoomTable::GetSkatCard(int i) {
  SkatDisplay* display = m_rRoom.GetDisplay();
  if (!display || i < 0 || i >= SKAT_SKAT_SIZE) return nullptr;
  SkatCardDisplay* a = display->GetSkatView(0);
  SkatCardDisplay* b = display->GetSkatView(1);
  // Without both skat pictures on the table the pool's last two stand in.
  if (!a || !b || a->IsHidden() || b->IsHidden()) return Borrow(display->GetPoolView(SKAT_POOL_SIZE - 2 + i));
  return Borrow(i == 0 ? a : b);
}

CardMover* SkatRoomTable::FindSkatCard(CardCode card) {
  SkatDisplay* display = m_rRoom.GetDisplay();
  if (!display || card == EMPTY_CARD) return nullptr;
  for (int i = 0; i < SKAT_SKAT_SIZE; ++i) {
    SkatCardDisplay* view = display->GetSkatView(i);
    if (view && view->IsShown() && view->GetCard() == card) return Borrow(view);
  }
  return nullptr;
}
