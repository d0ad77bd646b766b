/*
 * Passes mouse clicks on one layer of a drawn face to the current room, so that the face answers
 * like a seated figure. HandleEvent first quiets a talking figure, then leaves the event to
 * kivProp. Each button handler runs the base handler, claims the event and calls the room's
 * matching method.
 */
#include "shell/facefeature.h"

#include "kivlib/kivevent.h"
#include "shell/character.h"
#include "shell/room.h"
#include "shell/shelldialogs.h"

FacialFeature::FacialFeature(Character* character) : m_poCharacter(character) { SetPixelHitTest(true); }

FacialFeature::~FacialFeature() = default;

void FacialFeature::HandleEvent(kivEvent& event) {
  // A press on a face that is talking shows it at rest again.
  if (IsShown() && event.IsMouseDown() && m_poCharacter && m_poCharacter->IsTalking()) m_poCharacter->Show(true, 0);
  kivProp::HandleEvent(event);
}

void FacialFeature::LeftMouseDown(kivEvent& event) {
  kivProp::LeftMouseDown(event);
  event.m_bClaimed = true;
  if (!m_poCharacter) return;
  if (Room* room = GetCurrentRoom()) room->OnCharacterEvent(event, m_poCharacter);
}

void FacialFeature::RightMouseDown(kivEvent& event) {
  kivProp::RightMouseDown(event);
  event.m_bClaimed = true;
  if (!m_poCharacter) return;
  if (Room* room = GetCurrentRoom()) room->OnCharacterDoit(event, m_poCharacter);
}

// Unlike the press handlers, a release is passed on even without a character, so OnSeatClicked and
// OnCharacterCue can receive null.
void FacialFeature::LeftMouseUp(kivEvent& event) {
  kivProp::LeftMouseUp(event);
  event.m_bClaimed = true;
  // A click on the face being edited in the creator chooses no seat.
  if (g_poFaceCreatorDialog && event.m_poPlane == static_cast<kivPlane*>(g_poFaceCreatorDialog)) return;
  if (Room* room = GetCurrentRoom()) room->OnSeatClicked(event, m_poCharacter);
}

void FacialFeature::RightMouseUp(kivEvent& event) {
  kivProp::RightMouseUp(event);
  event.m_bClaimed = true;
  if (Room* room = GetCurrentRoom()) room->OnCharacterCue(event, m_poCharacter);
}
