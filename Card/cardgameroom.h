// The room of a game built from the usual five parts: the shell's answers to
// its rules (the hooks), the rules state, the turn controller, the computer
// player and the table display. The room owns them for its lifetime and
// makes them in its Init, in the order its parts need; they go in the
// reverse of the order below (the display first, the hooks last), after
// whatever the game's room keeps of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "Card/cardroom.h"

// What names a game's room to the shell: its number in the registry, the
// Games menu item that would start it again (disabled while it runs) and the
// game's own menu, put after the in-game options button as wide as the Games
// menu's title (0: the room puts its menu itself, or has none).
struct CardGameRoomIds {
  int gameNumber = -1;
  int32_t gameItem = 0;
  int32_t gameMenu = 0;
};

// What most games' rooms do the same way is done here once: a room overrides
// only where its game does otherwise. A part's usual member (the display's
// Refresh and OnButton, the turn controller's Step) answers where the part
// has it; a part that lacks it leaves the card room's answer.
template <class Hooks, class State, class Game, class AI, class Display>
class CardGameRoom : public CardRoom {
 public:
  CardGameRoom() = default;
  explicit CardGameRoom(const CardGameRoomIds& ids) : m_oIds(ids) {}

  // The room script and the moves it runs reach the parts: it stops before
  // they go.
  ~CardGameRoom() override { SetScript(nullptr); }

  // The table drawn again (after the card backs change, say), unless a card
  // is on its way: the table stays as the animation has it.
  void Refresh() override {
    if (!IsScriptBusy()) RefreshDisplay();
  }

  int GetGameNumber() override { return m_oIds.gameNumber; }
  void UpdateGameMenu() override {
    if (m_oIds.gameItem) DisableMenuItem(m_oIds.gameItem);
  }
  bool MenuBarCreated() override {
    return m_oIds.gameMenu ? InsertGameMenu(m_oIds.gameMenu) : CardRoom::MenuBarCreated();
  }
  // Changed seats: a new game when the change needs one; else the table
  // shows the seats as they now are and play goes on unless a move or the
  // lesson holds it.
  void OnSeatsChanged(bool restart, int /*character*/) override {
    if (restart) {
      NewGame(true);
      return;
    }
    ShowChangedSeats();
    if (!IsScriptBusy() && !IsTutorialActive()) CueTurn(0);
  }
  // A player's name and the score under it.
  int GetPlaqueLineCount() override { return 2; }

  void RefreshDisplay() override {
    if constexpr (kWhole<Display> && requires(Display& display) { display.Refresh(); }) {
      if (m_pDisplay) m_pDisplay->Refresh();
    } else {
      CardRoom::RefreshDisplay();
    }
  }
  void ButtonClicked(int id) override {
    if constexpr (kWhole<Display> && requires(Display& display) { display.OnButton(id); }) {
      if (m_pDisplay) m_pDisplay->OnButton(id);
    } else {
      CardRoom::ButtonClicked(id);
    }
  }

  Hooks* GetHooks() const { return m_pHooks.get(); }
  State* GetState() const { return m_pState.get(); }
  Game* GetGame() const { return m_pGame.get(); }
  AI* GetAI() const { return m_pAI.get(); }
  Display* GetDisplay() const { return m_pDisplay.get(); }

 protected:
  // What the table draws again when other players take the seats: nothing
  // here.
  virtual void ShowChangedSeats() {}
  // The parts of a game whose turn controller comes first, made and joined
  // in the order they need: the hooks on what the room lends them (its turn
  // script, or the room itself), the controller on the hooks, the state on
  // the controller and the room's random source, the computer player on the
  // state, the table on the controller and the room; then the controller
  // takes the other three. Each part's own Init is left to the room.
  template <class HooksArg, class TheRoom>
  void MakeControllerParts(HooksArg&& hooksArg, TheRoom& room) {
    m_pHooks = std::make_unique<Hooks>(std::forward<HooksArg>(hooksArg));
    m_pGame = std::make_unique<Game>(*m_pHooks);
    m_pState = std::make_unique<State>(*m_pGame, GetRandom());
    m_pAI = std::make_unique<AI>(*m_pState);
    m_pDisplay = std::make_unique<Display>(*m_pGame, room);
    m_pGame->Attach(m_pState.get(), m_pAI.get(), m_pDisplay.get());
  }
  // Each part's own Init once all are made and joined: the state, the turn
  // controller, the computer player, then the table.
  void InitParts() {
    m_pState->Init();
    m_pGame->Init();
    m_pAI->Init();
    m_pDisplay->Init();
  }
  void TakeTurnStep() override {
    if constexpr (kWhole<Game> && requires(Game& game) { game.Step(); }) {
      if (m_pGame) m_pGame->Step();
    } else {
      CardRoom::TakeTurnStep();
    }
  }

  std::unique_ptr<Hooks> m_pHooks;
  std::unique_ptr<State> m_pState;
  std::unique_ptr<Game> m_pGame;
  std::unique_ptr<AI> m_pAI;
  std::unique_ptr<Display> m_pDisplay;

 private:
  // A part must be whole (its header read) wherever the defaults above are
  // made: one made while the part is only declared would take the card
  // room's answer in that place and the part's in another. sizeof stops the
  // build there instead.
  template <class Part>
  static constexpr bool kWhole = sizeof(Part) > 0;

  CardGameRoomIds m_oIds;
};
