/*
 * Claims a mouse press before starting the character's revenge reaction; without a character the
 * press is still claimed.
 */
#include "shell/revengebutton.h"

#include "kivlib/kivevent.h"
#include "shell/character.h"

RevengeButton::RevengeButton(Character* character) : m_poCharacter(character) {}

RevengeButton::~RevengeButton() = default;

void RevengeButton::LeftMouseDown(kivEvent& event) {
  event.m_bClaimed = true;
  event.m_cKey = 'r';
  if (m_poCharacter) m_poCharacter->PlayRevengeReaction(nullptr, false);
}
