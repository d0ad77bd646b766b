// What the script language's built-in functions do to a game: moving and
// turning cards, asking about piles and cards, score, sequences, pile
// numbers, view texts and the level's events. Every pile and card a script
// names is checked: a pile that does not exist gives -1 or does nothing.
#pragma once

#include <cstdint>

#include "bonus/game/analyser.h"

class CCardGame;

class CBuiltinHandlers : public CScriptHandlers {
 public:
  explicit CBuiltinHandlers(CCardGame& game) : m_game(game) {}

  void Statement(CAnalyser& run, int32_t code, int32_t pos) override;
  void Value(CAnalyser& run, int32_t code, int32_t& pos, int32_t& value) override;

  // True for the codes that do something when they stand as a statement.
  static bool IsStatement(int32_t code);

 private:
  // One call: does what the code does and gives its value (-1 for the
  // statements that give none); pos is left where a value call leaves it.
  int32_t Call(CAnalyser& run, int32_t code, int32_t& pos);

  CCardGame& m_game;
};
