// One drawn layer of a seat's figure: the body (the animation cels), the head
// above it (it carries the figure's script), or one of the decoration items
// the player bought. Clicks on the figure go to the room.
#pragma once

#include "kivlib/kivprop.h"

class Character;

class CharacterPart : public kivProp {
 public:
  // decorIndex: -1 for the body and the head, else the decoration slot.
  CharacterPart(Character* character, int decorIndex);
  ~CharacterPart() override;

  // Puts the part on the plane with pixel hit testing.
  void Setup(kivPlane* plane, int priority);

  // Pixel hit testing on the picture; without a picture (a build without
  // its data) the figure's box counts.
  bool Contains(int x, int y) override;
  void HandleEvent(kivEvent& event) override;
  void LeftMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;
  void RightMouseDown(kivEvent& event) override;
  void RightMouseUp(kivEvent& event) override;
  // A decoration item runs its animation.
  void Doit() override;

  // Whether the current view and cel have a picture to draw.
  bool HasPicture() const { return HasCel(); }
  Character* GetCharacter() const { return m_poCharacter; }
  int GetDecorIndex() const { return m_nDecorIndex; }

 private:
  Character* m_poCharacter;
  int m_nDecorIndex;
};
