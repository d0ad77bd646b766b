// The room of a game built from the usual five parts: the shell's answers to
// its rules (the hooks), the rules state, the turn controller, the computer
// player and the table display. The room owns them for its lifetime and
// makes them in its Init, in the order its parts need; they go in the
// reverse of the order below (the display first, the hooks last), after
// whatever the game's room keeps of its own.
#pragma once

#include <memory>

#include "Card/cardroom.h"

template <class Hooks, class State, class Game, class AI, class Display>
class CardGameRoom : public CardRoom {
 public:
  // The room script and the moves it runs reach the parts: it stops before
  // they go.
  ~CardGameRoom() override { SetScript(nullptr); }

  // The table drawn again (after the card backs change, say), unless a card
  // is on its way: the table stays as the animation has it.
  void Refresh() override {
    if (!IsScriptBusy()) RefreshDisplay();
  }

  Hooks* GetHooks() const { return m_pHooks.get(); }
  State* GetState() const { return m_pState.get(); }
  Game* GetGame() const { return m_pGame.get(); }
  AI* GetAI() const { return m_pAI.get(); }
  Display* GetDisplay() const { return m_pDisplay.get(); }

 protected:
  std::unique_ptr<Hooks> m_pHooks;
  std::unique_ptr<State> m_pState;
  std::unique_ptr<Game> m_pGame;
  std::unique_ptr<AI> m_pAI;
  std::unique_ptr<Display> m_pDisplay;
};
