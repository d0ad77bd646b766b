// What a card game's move scripts ask of the table, the room and the
// shell. The scripts know nothing of windows: a game's script table derives
// from CardScriptTable (a trick game's) or from its shared part
// CardScriptTableBase (a game of other pictures, as Canasta's piles and
// melds) and adds what its own moves ask; the room answers with its card
// pictures (CardRoomScriptTable, Card/cardroomscripttable.h, for the trick
// games), the simulator and the tests with a headless table whose flights
// are logged.
#pragma once

#include <memory>

#include "Card/cardmover.h"
#include "kivlib/platform/geometry.h"

class kivScript;

// What every game's scripts ask: the rules, the game speed, the sounds, the
// refresh and the hand-back.
template <class State, class Game>
class CardScriptTableBase {
 public:
  virtual ~CardScriptTableBase() = default;

  virtual State& GetState() = 0;
  virtual Game& GetGame() = 0;
  // The game speed of the kind the game names (whether the deal flies, the
  // card motion's ticks per step …; 0 means no animation).
  virtual int GetGameSpeed(int kind) = 0;
  // Plays the game sound; the cue script (when given) is cued when the
  // sound ends, or at the next step when it cannot play.
  virtual void PlaySound(int sound, kivScript* cue) = 0;
  virtual void Refresh() {}
  virtual bool ShowsAllHands() { return false; }
  // The script is done: the room script drops it, which deletes it. Nothing
  // of the script may be touched after.
  virtual void HandBack(kivScript* script) = 0;
};

// A trick game's table: its seats' hand and trick pictures and the places a
// deal and a swept trick fly to.
template <class State, class Game>
class CardScriptTable : public CardScriptTableBase<State, Game> {
 public:
  // --- Pictures -------------------------------------------------------------
  // A card picture of the script's own.
  virtual std::unique_ptr<CardMover> MakeCard() = 0;
  // The seat's hand picture in the slot, and its trick card.
  virtual CardMover* GetHandCard(int seat, int slot) = 0;
  virtual CardMover* GetTrickCard(int seat) = 0;

  // --- Places ---------------------------------------------------------------
  // Where the dealer's cards fly from: its character's anchor (its plaque).
  virtual kivPoint GetDealerAnchor(int seat) = 0;
  // Where a swept trick goes: the winner's character.
  virtual kivPoint GetCharacterPoint(int seat) = 0;
};
