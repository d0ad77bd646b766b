// The solitaire chooser, room 28: a picture button per variant in a fixed
// order with a favourite box beside each, a back button, and a panel that
// describes the variant under the pointer. A click on a variant stores the
// favourite boxes and enters the solitaire room with it.
#pragma once

#include <array>
#include <cstddef>

#include "Card/cardroom.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"

class kivText;
class kivView;

namespace sol {

class GameTypeButton : public kivButton {
 public:
  // Position 0 (the back button) is kept as -1.
  explicit GameTypeButton(int position) : position(position == 0 ? -1 : position) {}
  void Click() override;
  void SetState(int state) override;
  void HandleEvent(kivEvent& event) override;
  int GetPosition() const { return position; }

 private:
  int position;
};

class SolFavoriteButton : public kivCheckBox {
 public:
  void SetGameButton(GameTypeButton* button) { gameButton = button; }
  int GetGameIndex() const { return gameButton ? gameButton->GetPosition() : -1; }
  void Click() override;
  void HandleEvent(kivEvent& event) override;

 private:
  GameTypeButton* gameButton = nullptr;
};

// The information panel: the variant's picture, name, decks, difficulty,
// description, the player's record with it and its favourite mark.
class SolGameInfo : public kivObject {
 public:
  void Init();
  // -1 (and nothing changed) for a position without a variant.
  int Show(int position);
  kivView* GetPicture() const { return picture; }
  kivText* GetName() const { return name; }
  kivText* GetDecks() const { return decks; }
  kivText* GetRecord() const { return record; }
  kivText* GetFavoriteMark() const { return favoriteMark; }

 private:
  kivView* picture = nullptr;
  kivText* name = nullptr;
  kivText* decks = nullptr;
  kivText* difficulty = nullptr;
  kivText* description = nullptr;
  kivText* record = nullptr;
  kivText* favoriteMark = nullptr;
};

class Room0Sol : public CardRoom {
 public:
  static constexpr int32_t PICTURE = 3101200;
  static constexpr int32_t FIRST_BUTTON_VIEW = 3101301;
  static constexpr int32_t FAVORITE_VIEW = 3101552;
  static constexpr int32_t FIRST_INFO_PICTURE = 3101500;

  Room0Sol();
  ~Room0Sol() override;
  void Init() override;

  int CountFavorites();
  void CheckFavoriteBoxes();
  // The boxes become the stored favourites; none checked keeps Klondike.
  void StoreFavorites();
  bool IsFavoriteChecked(int id);
  static kivPoint GetFavoritePosition(int position);

  GameTypeButton* GetButton(int position) const { return buttons[static_cast<size_t>(position)]; }
  SolFavoriteButton* GetBox(int position) const { return boxes[static_cast<size_t>(position)]; }
  SolGameInfo* GetInfo() const { return info; }
  int lastHovered = -1;

 private:
  std::array<GameTypeButton*, 51> buttons{};
  std::array<SolFavoriteButton*, 51> boxes{};
  SolGameInfo* info = nullptr;
};

// The chooser while it is the current room; null otherwise.
extern Room0Sol* room0Sol;

}  // namespace sol
