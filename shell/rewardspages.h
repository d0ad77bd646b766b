// What the rewards dialog's pages (checklist, ledger, catalogue) share: the
// person they show, the page turn's sound and the keys that turn a page.
#pragma once

class Player;

namespace rewardspages {

// The engine's special-key codes of the left and right arrows.
constexpr char KEY_LEFT = 3;
constexpr char KEY_RIGHT = 4;

// The signed-in person, or none.
Player* User();
// The page turn's sound.
void PlayPageSound();

}  // namespace rewardspages
