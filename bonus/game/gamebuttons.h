// The game's part of the in-game screen: the undo, hint and take-score
// buttons, the count of undos the player may take, and the view texts that
// the pile scripts fill with numbers.
#pragma once

#include <cstdint>

#include "bonus/engine/array.h"
#include "bonus/engine/text.h"

class CCardGame;
class CGameControls;
class CGameSettings;
class CSoundEngine;

class CGameButtons {
 public:
  // Reads the tune of the settings and places the buttons and view texts.
  void Setup(CGameControls* screen, CGameSettings* settings, CSoundEngine* sounds, CCardGame* game);

  void SetEnabled(int32_t flag);
  void EnableHint(int32_t flag);
  void EnableUndo(int32_t flag);
  // Takes one undo; false when none was left (the count then rests at -1).
  bool UseUndo();
  void AddUndo();
  void SetControlEnabled(int32_t flag, const char* name);
  void HideControl(const char* name);
  // View texts are numbered from 1.
  void ShowViewText(int32_t number);
  // Puts value in place of the number that ends the caption: the number it
  // replaced, or -6400 when there was none.
  int32_t SetViewTextNumber(int32_t number, int32_t value);
  // Takes the number off the end of the caption: it shows no number.
  void ClearViewTextNumber(int32_t number);
  void ShowOrHideViewText(int32_t number, int32_t flag);
  void HideAllViewTexts();
  CSoundEngine* GetSoundEngine() const { return m_sounds; }

  int32_t GetUndoCount() const { return m_undoCount; }
  CCardGame* GetGame() const { return m_game; }

 private:
  // The name of view text number (1-based), or null outside the list.
  const char* ViewTextName(int32_t number) const;
  int32_t ViewTextCount() const;

  int32_t m_enabled = 0;
  CCardGame* m_game = nullptr;
  CGameControls* m_screen = nullptr;
  CGameSettings* m_settings = nullptr;
  CSoundEngine* m_sounds = nullptr;
  int32_t m_undoCount = 0;
  int32_t m_hintButton = 0;
  CArray<CString>* m_viewTexts = nullptr;
};
