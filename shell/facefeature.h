// One drawn layer of a made face: a piece's picture at one cel. Clicks on
// the face reach the room like clicks on any seated figure.
#pragma once

#include "kivlib/kivprop.h"

class Character;

class FacialFeature : public kivProp {
 public:
  // character: the seated figure that shows the face, or null (a face in a
  // dialog). Clicks on transparent pixels miss the piece.
  explicit FacialFeature(Character* character);
  ~FacialFeature() override;

  void HandleEvent(kivEvent& event) override;
  void LeftMouseDown(kivEvent& event) override;
  void RightMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;
  void RightMouseUp(kivEvent& event) override;

  Character* GetCharacter() const { return m_poCharacter; }
  // Whether the current view and cel have a picture.
  bool HasPicture() const { return HasCel(); }

 private:
  Character* m_poCharacter;
};
