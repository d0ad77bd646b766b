// The program's application. For now it shows what the engine can do: both
// image packs loaded, the 52 cards fanned out, one card gliding across the
// table between whole pixels, and a line in each font. F11 switches between
// the window and full screen. It already starts and ends as the program will:
// the shared game context, the players' profile read at the start and
// written at the exit, the sound settings and the effect systems.
#pragma once

#include <memory>
#include <vector>

#include "bonus/engine/application.h"
#include "bonus/engine/drawlists.h"
#include "bonus/engine/font.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/screen.h"
#include "bonus/engine/sprite.h"
#include "bonus/ui/gamecontext.h"

class GameApplication : public CApplication {
 public:
  GameApplication();
  ~GameApplication() override;

  bool Init() override;
  void Doit(int32_t elapsed) override;
  void OnKeyDown(int32_t key) override;
  void OnExit() override;

  // Null until Init has made it.
  CGameContext* GetContext() const { return m_context.get(); }

  // The draw list and the dirty list every screen shares (10000 entries
  // each), and the dialogs' clipboard buffer of kClipboardSize bytes; null
  // until Init (or CreateScreenLists) has made them.
  static constexpr int32_t kListSize = 10000;
  static constexpr int32_t kClipboardSize = 2049;
  CObjectList* GetDrawList() const { return m_objects.get(); }
  CRectList* GetDirtyList() const { return m_dirty.get(); }
  char* GetClipboardBuffer() const { return m_clipboard.get(); }
  // The screen on top, the one that draws its frames and takes the input.
  CScreen* GetCurrentScreen() const { return m_current; }
  void SetCurrentScreen(CScreen* screen) { m_current = screen; }

  // Where the gliding card is, in 1/256 pixels.
  int32_t GetGlidePosition() const { return m_glideX; }

 protected:
  // The shared lists and the clipboard buffer.
  void CreateScreenLists();

 private:
  void DrawTexts(const CRect* clip);

  std::unique_ptr<CImagePack> m_game, m_interface;
  // After the packs it draws from, before the screen its particles join.
  std::unique_ptr<CGameContext> m_context;
  std::unique_ptr<CObjectList> m_objects;
  std::unique_ptr<CRectList> m_dirty;
  std::unique_ptr<char[]> m_clipboard;
  CScreen* m_current = nullptr;
  CScreen m_screen;
  std::vector<CSprite> m_cards;
  CSprite m_glider;
  // Only a profile that was read is written back: a start that failed
  // before must not write the defaults over the players.
  bool m_profileRead = false;
  int32_t m_glideX = 0;
  int32_t m_glideStep = 0;
};
