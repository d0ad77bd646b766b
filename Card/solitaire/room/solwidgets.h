// The solitaire table's controls besides the cards: the undo and new-game
// buttons, the stock-reset button, the result panel and the new-game
// dialog, and the game's sounds.
#pragma once

#include <cstdint>

#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivview.h"

class kivText;

namespace sol {

enum SolSound : int32_t {
  SOUND_CARD_TO_FOUNDATION = 4017,
  SOUND_CARD_LAID = 4020,
  SOUND_GAME_WON = 8302,
  SOUND_GAME_LOST = 3101013,
};

// Plays one of the table's sounds the way every solitaire sound is played.
void PlaySolitaireSound(int32_t sound);

// Takes back the last move; the first undo of a game asks whether to give
// up its rewards. An undo after the end reopens the game.
class SolUndoButton : public kivButton {
 public:
  void Click() override;
};

// Ends the game so far (it counts as played) and opens the new-game dialog.
class SolNewGameButton : public kivButton {
 public:
  void Click() override;
};

// Turns the waste back into the stock.
class StockResetButton : public kivButton {
 public:
  StockResetButton() { SetAcceptsDoubleClick(false); }
  void Click() override;
};

// The result panel: a title, the score and the playing time.
class SolScoreDisplay : public kivView {
 public:
  static constexpr int32_t PICTURE = 3101002;
  static constexpr int32_t WINNER_PICTURE = 3101003;
  // Where the band lies: its pictures are 440 x 110.
  static constexpr int PANEL_X = 180;
  static constexpr int PANEL_Y = 436;
  ~SolScoreDisplay() override;
  void Init() override;
  void ShowResult(const char* title, const char* score, const char* time);
  void Hide() override;
  kivText* GetTitleText() const { return titleText; }
  kivText* GetScoreText() const { return scoreText; }
  kivText* GetTimeText() const { return timeText; }

 private:
  kivText* scoreText = nullptr;
  kivText* timeText = nullptr;
  kivText* titleText = nullptr;
};

// "New Deal", "Same Deal" or "Cancel" after a game.
class SolNewGameDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 3100264;
  static constexpr int NEW_DEAL = 1000;
  static constexpr int SAME_DEAL = 1001;
  static constexpr int CANCEL = 1002;
  SolNewGameDialog();
  ~SolNewGameDialog() override;
  void Init() override;
  void ButtonClicked(int id) override;
  kivButton* GetButton(int id) const;

 private:
  kivButton* buttons[3] = {};
};

}  // namespace sol
