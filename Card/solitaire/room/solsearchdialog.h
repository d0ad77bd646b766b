// The winnable-deal search's progress dialog. While it is up it is the
// modal plane, so the engine runs only its doit: each frame it plays
// attempts for about one slice (10 ms) and shows their count, so the table
// keeps drawing and Cancel or Escape is heard between attempts. A won deal
// stays on show for two seconds; then the game's deck takes the deal and
// the dialog closes, which lets the room's script go on to the deal.
#pragma once

#include <cstdint>

#include "kivlib/kivdialogbox.h"

class kivButton;
class kivText;
class kivView;

namespace sol {

class Solitaire_Game;
class SolitaireSearchState;

class SolSearchDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 3100224;
  static constexpr int32_t CANCEL_VIEW = 3300200;
  static constexpr int CANCEL = 1;
  static constexpr uint32_t FOUND_PAUSE_MS = 2000;
  static constexpr int SLICE_MS = 10;

  SolSearchDialog();
  ~SolSearchDialog() override;
  void Init() override;
  // Any button cancels the search.
  void ButtonClicked(int id) override;
  // Escape stops the search at once, before another attempt starts.
  void HandleEvent(kivEvent& event) override;
  void Doit() override;

  void SetHandsChecked(int n);
  // The difficulty label and the name of d (0 to 4).
  void SetDifficulty(int d);

  // Starts the search of the game with the state, which the dialog owns
  // from now on.
  void Start(Solitaire_Game* game, SolitaireSearchState* state);
  bool IsFound() const { return found; }
  bool IsFinished() const { return finished; }
  int GetAttempt() const { return attempt; }
  kivText* GetCountText() const { return countText; }
  kivText* GetDifficultyText() const { return difficultyText; }
  kivButton* GetCancelButton() const { return cancelButton; }

  // How long one frame's slice of attempts may run; 0 plays one attempt a
  // frame (the tests count attempts frame by frame).
  static void SetSliceMilliseconds(int ms);

 private:
  void RunSlice();
  // The timing line, then the found pause or the end.
  void EndSearch(bool won);
  // Deals the found deal (when one was found), frees the state and closes.
  void Finish();

  kivText* titleText = nullptr;
  kivText* labelText = nullptr;
  kivText* countText = nullptr;
  kivText* difficultyText = nullptr;
  kivButton* cancelButton = nullptr;
  Solitaire_Game* game = nullptr;
  SolitaireSearchState* state = nullptr;
  // Outline views the search hid, shown again when it ends.
  kivView* hiddenOutlines[100] = {};
  int hiddenCount = 0;
  int attempt = 1;
  uint32_t startTicks = 0;
  uint32_t foundTicks = 0;
  bool found = false;
  bool finished = false;

  friend class Solitaire_Game;
};

}  // namespace sol
