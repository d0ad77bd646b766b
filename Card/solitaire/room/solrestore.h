// A restored solitaire game on the table as it stands now.
#pragma once

#include <cstdint>

namespace sol {

class Solitaire_Game;

// Notes where each pile of the rebuilt, still empty table lays its first
// card; a restore calls it before it lays any saved card.
void NoteRestoredPileStarts(Solitaire_Game& game);
// Gives a restored pile its saved next-card place, both moved with the
// pile's cards onto where this table now lays the pile: a game saved before
// a pile of its table moved comes back on the table as it stands, and a
// game saved on this table comes back exactly as it was saved.
void PlaceRestoredPile(Solitaire_Game& game, int index, int32_t nextX, int32_t nextY);

}  // namespace sol
