// The button on a computer opponent's plaque that lets the player get even:
// a press sets off the figure's revenge reaction at once. The press is
// claimed with the key 'r', so the figure under it does not take the same
// press as a click that ends its line.
#pragma once

#include "kivlib/kivbutton.h"

class Character;

class RevengeButton : public kivButton {
 public:
  static constexpr int VIEW = 2300607;

  explicit RevengeButton(Character* character);
  ~RevengeButton() override;

  void LeftMouseDown(kivEvent& event) override;
  Character* GetCharacter() const { return m_poCharacter; }

 private:
  Character* m_poCharacter;
};
