// The program's application. For now it shows what the engine can do: both
// image packs loaded, the 52 cards fanned out, one card gliding across the
// table between whole pixels, and a line in each font. F11 switches between
// the window and full screen.
#pragma once

#include <memory>
#include <vector>

#include "bonus/engine/application.h"
#include "bonus/engine/drawlists.h"
#include "bonus/engine/font.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/screen.h"
#include "bonus/engine/sprite.h"
#include "bonus/ui/fontset.h"

class GameApplication : public CApplication {
 public:
  GameApplication();
  ~GameApplication() override;

  bool Init() override;
  void Doit(int32_t elapsed) override;
  void OnKeyDown(int32_t key) override;

  // Where the gliding card is, in 1/256 pixels.
  int32_t GetGlidePosition() const { return m_glideX; }

 private:
  void DrawTexts(const CRect* clip);

  std::unique_ptr<CImagePack> m_game, m_interface;
  std::unique_ptr<CObjectList> m_objects;
  std::unique_ptr<CRectList> m_dirty;
  CScreen m_screen;
  std::vector<CSprite> m_cards;
  CSprite m_glider;
  CFontSet m_fonts;
  int32_t m_glideX = 0;
  int32_t m_glideStep = 0;
};
