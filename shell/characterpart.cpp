/*
 * Feeds mouse events and animation steps on one layer of a seated figure to the current room, the
 * decoration code or the figure itself. Each button handler lets kivProp deal with the event
 * first, then claims it, then passes it on with the layer's character. The decoration slot decides
 * the rest: with -1 a left press goes to the room, with a slot number it goes to that item.
 */
#include "shell/characterpart.h"

#include "kivlib/kivevent.h"
#include "shell/character.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/roomqueries.h"
#include "shell/spacemaker.h"

namespace {
constexpr int HIT_ALPHA_THRESHOLD = 80;
}  // namespace

CharacterPart::CharacterPart(Character* character, int decorIndex)
    : m_poCharacter(character), m_nDecorIndex(decorIndex) {}

CharacterPart::~CharacterPart() = default;

void CharacterPart::Setup(kivPlane* plane, int priority) {
  SetPlane(plane);
  SetPixelHitTest(true);
  SetHitAlphaThreshold(HIT_ALPHA_THRESHOLD);
  Init();
  SetPriority(priority);
  Hide();
}

// The fallback box is half open: with the left edge at 100 and a width of 50, x counts from 100 to
// 149.
bool CharacterPart::Contains(int x, int y) {
  if (HasCel()) return kivProp::Contains(x, y);
  const int left = GetX(), top = GetY();
  return x >= left && x < left + Character::WIDTH && y >= top && y < top + Character::HEIGHT;
}

void CharacterPart::HandleEvent(kivEvent& event) {
  // A press on the talking head cuts the line short, unless the revenge
  // button took the press (it marks it with 'r') or a lesson is running.
  if (event.IsMouseDown() && m_poCharacter && m_poCharacter->GetHead() == this && IsShown()) {
    // Returning here also keeps the press from kivProp.
    if ((event.m_bClaimed && event.m_cKey == 'r') || CurrentRoomTutorialActive()) return;
    if (m_poCharacter->IsTalking() && m_poCharacter->HitTest(event)) m_poCharacter->InterruptLine();
  }
  kivProp::HandleEvent(event);
}

// Only the left press treats decorations apart; a release or a right click on one still reaches
// the room.
void CharacterPart::LeftMouseDown(kivEvent& event) {
  kivProp::LeftMouseDown(event);
  event.m_bClaimed = true;
  // Decoration items answer their own clicks.
  if (m_nDecorIndex != -1) {
    if (m_poCharacter) OnDecorItemClicked(m_poCharacter->GetPlayer(), m_nDecorIndex);
    return;
  }
  if (Room* room = GetCurrentRoom()) room->OnCharacterEvent(event, m_poCharacter);
}

void CharacterPart::LeftMouseUp(kivEvent& event) {
  kivProp::LeftMouseUp(event);
  event.m_bClaimed = true;
  if (Room* room = GetCurrentRoom()) room->OnSeatClicked(event, m_poCharacter);
}

void CharacterPart::RightMouseDown(kivEvent& event) {
  kivProp::RightMouseDown(event);
  event.m_bClaimed = true;
  if (Room* room = GetCurrentRoom()) room->OnCharacterDoit(event, m_poCharacter);
}

void CharacterPart::RightMouseUp(kivEvent& event) {
  kivProp::RightMouseUp(event);
  event.m_bClaimed = true;
  if (Room* room = GetCurrentRoom()) room->OnCharacterCue(event, m_poCharacter);
}

void CharacterPart::Doit() {
  kivProp::Doit();
  if (m_nDecorIndex == -1 || !m_poCharacter || IsHidden()) return;
  Player* player = m_poCharacter->GetPlayer();
  if (!player || !player->GetRewards()) return;
  // Step the item before reading its cel, so the prop shows the result of this step.
  DoitDecorItem(player, m_nDecorIndex, m_poCharacter->GetClockIndex(m_nDecorIndex));
  SetCel(GetDecorItemCel(player, m_nDecorIndex));
}
