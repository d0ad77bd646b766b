// The solitaire settings of the current player: every accessor fetches the
// player's block (game 16 of the profile) anew and keeps no copy. Those that
// say so save the profile after writing.
#pragma once

namespace sol {

int GetSolitaireGameId();
void SetSolitaireGameId(int id);  // saves
bool GetSolitaireOption(int id, int bit);
void SetSolitaireOption(int id, int bit, bool value);
int GetSolitairePlayed(int id);
int GetSolitaireWon(int id);
void SetSolitairePlayed(int id, int value);
void SetSolitaireWon(int id, int value);
int GetSolitaireArcadeBest(int id);
void SetSolitaireArcadeBest(int id, int value);  // saves
bool IsSolitaireFavorite(int id);
void SetSolitaireFavorite(int id, bool value);  // saves

}  // namespace sol
