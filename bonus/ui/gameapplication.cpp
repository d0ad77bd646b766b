#include "bonus/ui/gameapplication.h"

#include <cmath>
#include <string>

#include "bonus/engine/alert.h"
#include "bonus/engine/htmllog.h"
#include "bonus/engine/sound.h"
#include "bonus/ui/profile.h"
#include "host/host.h"
#include "host/vkeys.h"

namespace {

constexpr int32_t TABLE_COLOUR = 0x2C5F7C;
constexpr int32_t TEXT_COLOUR = 0xFFF4D8;
// The gliding card's lane, below the lines of text and above the fan, and
// its speed: 90 pixels a second, kept in 1/256 pixels.
constexpr int32_t GLIDE_Y = 300;
constexpr int32_t GLIDE_LEFT = 60 * 256, GLIDE_RIGHT = 740 * 256;
constexpr int32_t GLIDE_SPEED = 90 * 256;

// The interface pack keeps room for the pictures made while the program
// runs: the dialogs' backgrounds and the shade.
constexpr int32_t INTERFACE_DYNAMIC_SLOTS = 8000;

bool LoadPack(CImagePack& pack, const char* folder, int32_t dynamicSlots) {
  PackFailure failure;
  if (pack.TryLoad(folder, dynamicSlots, 0, &failure)) return true;
  const std::string text = "Invalid resources. Please reinstall\n\n" + std::string(folder) + ": " + failure.message;
  ShowAlert(text.c_str());
  return false;
}

}  // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() = default;

void GameApplication::CreateScreenLists() {
  m_objects = std::make_unique<CObjectList>(kListSize);
  m_dirty = std::make_unique<CRectList>(kListSize);
  m_clipboard = std::make_unique<char[]>(kClipboardSize);
}

bool GameApplication::Init() {
  SetFrameStatistics(false);
  SetFramePeriod(20);
  CreateScreenLists();
  m_game = std::make_unique<CImagePack>();
  m_interface = std::make_unique<CImagePack>();
  if (!LoadPack(*m_interface, "800x600/INTERFACE", INTERFACE_DYNAMIC_SLOTS)) return false;
  m_context = std::make_unique<CGameContext>();
  const bool gameLoaded = LoadPack(*m_game, "800x600/GAME", 0);
  m_context->SetEffectPack(m_game.get());
  m_context->Init(this, m_interface.get());
  if (!gameLoaded) {
    m_context->GetLog()->Error("Cannot load game resources, %s", "800x600/GAME");
    return false;
  }
  const int32_t firstCard = m_game->FindImage("CARD_SUITE_1", 0, 0x8000);
  if (firstCard < 0) {
    ShowAlert("Invalid resources. Please reinstall");
    return false;
  }
  // A profile that cannot be read leaves the defaults; the log says why.
  host::MakeFolder(CGameContext::kProfileFolder);
  m_context->LoadProfile();
  m_profileRead = true;
  PlayerState& player = m_context->GetProfile()->Current();
  player.dealPrepared = 0;
  m_screen.Attach(this, m_game.get(), m_objects.get(), m_dirty.get());
  SetCurrentScreen(&m_screen);
  m_screen.fillBackground = 1;
  m_screen.backgroundColour = TABLE_COLOUR;
  // The 52 cards fanned in a wide arc along the bottom, ace of clubs first.
  m_cards.resize(52);
  for (int i = 0; i < 52; ++i) {
    CSprite& card = m_cards[static_cast<size_t>(i)];
    card.pack = m_game.get();
    card.frame = firstCard + i;
    card.visible = 1;
    const int angle = -40 + i * 80 / 51;
    const double radians = angle * 3.14159265358979 / 180;
    card.SetPosition(400 + static_cast<int>(500 * std::sin(radians)), 900 - static_cast<int>(500 * std::cos(radians)),
                     52 - i, (angle + 360) % 360);
    card.Update();
    m_screen.AddObject(&card);
  }
  // A heart glides on positions between whole pixels.
  m_glider.pack = m_game.get();
  m_glider.frame = firstCard + 2 * 13 + 11;
  m_glider.visible = 1;
  m_glider.subpixel = 1;
  m_glideX = GLIDE_LEFT;
  m_glideStep = GLIDE_SPEED;
  m_glider.SetPosition(GLIDE_LEFT / 256, GLIDE_Y, 0, 0);
  m_glider.Update();
  m_screen.AddObject(&m_glider);
  if (CSoundEngine* sounds = m_context->GetSoundEngine()) {
    sounds->Enable(player.soundOn);
    sounds->SetMasterVolume(player.soundVolume);
  }
  m_context->BindStartEffects(&m_screen);
  m_screen.Draw(0);
  DrawTexts(nullptr);
  SetTitle(CFontSet::GetTitle());
  return true;
}

void GameApplication::DrawTexts(const CRect* clip) {
  CDibImage* buffer = GetBackBuffer();
  buffer->Lock();
  int y = 14;
  const CFontSet& fonts = *m_context->GetFonts();
  for (int32_t i = 0; i < fonts.GetCount(); ++i) {
    const CFont& font = *fonts.GetFont(i);
    const std::string line = std::string(font.GetName().GetText()) + ": Welcome to Selvo Bay! Caf\xE9, sea & sand 0123456789";
    font.DrawText(buffer, 16, y, line.c_str(), TEXT_COLOUR, 255, clip);
    y += font.GetHeight() + 3;
  }
  buffer->Unlock();
}

void GameApplication::Doit(int32_t elapsed) {
  // Back and forth at an even speed whatever the frame rate.
  m_glideX += static_cast<int32_t>(static_cast<int64_t>(m_glideStep) * elapsed / 1000);
  if (m_glideX > GLIDE_RIGHT || m_glideX < GLIDE_LEFT) {
    m_glideX = m_glideX > GLIDE_RIGHT ? GLIDE_RIGHT : GLIDE_LEFT;
    m_glideStep = -m_glideStep;
  }
  m_glider.x = CFixed::FromRaw(m_glideX);
  m_glider.Update();
  CRect changed;
  if (!m_screen.DrawFrame(0, changed)) return;
  DrawTexts(&changed);
  BlitToWindow(changed);
}

void GameApplication::OnExit() {
  if (m_profileRead) m_context->SaveProfile();
}

void GameApplication::OnKeyDown(int32_t key) {
  if (key == host::VK_F1 + 10) SetFullScreen(!IsFullScreen());
}
