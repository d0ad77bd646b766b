/*
 * Links a plaque's button to its figure: Setup gives it its picture and hot key, Place moves it to
 * the room's spot for the seat, and Click passes the button's kind to the figure, which decides
 * what is said.
 */
#include "shell/commentbutton.h"

#include "shell/character.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"

CommentButton::CommentButton(Character* character, int kind) : m_poCharacter(character), m_nKind(kind) {}

CommentButton::~CommentButton() = default;

void CommentButton::Setup(kivPlane* plane, int priority) {
  Player* player = m_poCharacter ? m_poCharacter->GetPlayer() : nullptr;
  Shell* shell = GetShell();
  const bool positive = m_nKind == 1;
  SetPlane(plane);
  Init();
  if (shell)
    SetView(player && player->IsComputer() ? shell->GetComputerCommentButtonView(positive)
                                           : shell->GetHumanCommentButtonView(positive));
  const int seat = player ? player->GetSeat() : 0;
  // The negative button of seat 2 gets '2' + 4, which is '6'. Without a player the keys are those
  // of seat 0.
  SetHotKey(static_cast<char>((positive ? '1' : '2') + 2 * seat));
  SetPriority(priority);
  Hide();
}

bool CommentButton::Place() {
  Player* player = m_poCharacter ? m_poCharacter->GetPlayer() : nullptr;
  Room* room = GetCurrentRoom();
  if (!player || !room) return false;
  const int x = room->GetCommentButtonX(player->GetSeat(), m_nKind == 1);
  const int y = room->GetCommentButtonY(player->GetSeat(), m_nKind == 1);
  // A negative coordinate is the room's way of giving no place; the button then stays where it
  // was.
  if (x < 0 || y < 0) return false;
  MoveTo(x, y);
  return true;
}

void CommentButton::Click() {
  if (m_poCharacter) m_poCharacter->OnCommentButton(m_nKind);
}
