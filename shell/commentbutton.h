// The two buttons on a plaque that let a person talk back: the positive one
// (kind 1) and the negative one (kind 0). A person's own plaque shows the
// speech buttons of people, a computer's the computer ones. A press is the
// figure's comment; each seat has its hot keys, '1' and '2' for seat 0 up
// to '7' and '8' for seat 3.
#pragma once

#include "kivlib/kivbutton.h"

class Character;
class kivPlane;

class CommentButton : public kivButton {
 public:
  CommentButton(Character* character, int kind);
  ~CommentButton() override;

  // Puts the button on the plane in the picture for its figure's player, with
  // the seat's hot key, hidden.
  void Setup(kivPlane* plane, int priority);
  // Moves the button to the room's comment-button place for its seat;
  // false when the room gives it no place (a seat without a plaque).
  bool Place();
  void Click() override;

  Character* GetCharacter() const { return m_poCharacter; }
  int GetKind() const { return m_nKind; }

 private:
  Character* m_poCharacter;
  int m_nKind;
};
