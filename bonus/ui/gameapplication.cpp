/*
 * Runs the program from its start to its exit. Init loads the packs, makes the context, reads the
 * profile and pushes the game screen; after that Doit either pops closed screens or updates the
 * top one. PopScreen hands the closed screen's command to ShowScreen, which decides what comes
 * next. The stack owns its screens: whatever is pushed is deleted by PopScreen, RemoveScreen or
 * the destructor.
 */
#include "bonus/ui/gameapplication.h"

#include "bonus/ui/startscreens.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bonus/engine/alert.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/htmllog.h"
#include "bonus/engine/sound.h"
#include "bonus/game/gameconfig.h"
#include "bonus/game/screen/ggame.h"
#include "bonus/ui/dialog.h"
#include "bonus/ui/particlesystem.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/startscreens.h"
#include "host/host.h"
#include "host/vkeys.h"

namespace {

// The interface pack keeps room for the pictures made while the program
// runs (the dialogs' backgrounds and the shade) and for the game's pictures
// from slot 3000 on.
constexpr int32_t kDynamicSlots = 8000;
constexpr int32_t kImageSlots = 7000;
constexpr const char* kBadResources = "Invalid resources. Please reinstall";
constexpr const char* kDamagedProfile =
    "The players' profile was damaged and could not be read, so play starts afresh. The old file is kept as ";
constexpr const char* kFolderForProfile =
    "A folder stood where the players' profile belongs, so play starts afresh. The folder is kept as ";
// Where parked screens are drawn: outside the window.
constexpr int32_t kParkOffset = -1000;

// The file a start cannot do without that is missing or damaged, and why;
// empty when all are whole.
std::string FindDamagedStartFile(const CGameContext& context) {
  // The dictionary was loaded by the context's Init, so this check can only run after it.
  const CDictionary* dictionary = context.GetDictionary();
  if (!dictionary || dictionary->GetError() != DICT_OK) return "DICTIONARY/Data0.dat: missing or damaged";
  CCfg cfg;
  CGameSettings settings;
  CGameList list;
  // A list that loads but holds no games counts as damaged too.
  if (LoadGameCfg(cfg, settings, list) != 1 || list.total <= 0)
    return std::string(GAME_CFG_PATH) + ": missing or damaged";
  return std::string();
}

}  // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() {
  // Screens go from the top down, and before the lists, the context and the pack they share.
  for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) delete *it;
  m_stack.clear();
  m_dirty.reset();
  m_objects.reset();
  m_context.reset();
  m_pack.reset();
  m_clipboard.reset();
}

void GameApplication::CreateScreenLists() {
  m_objects = std::make_unique<CObjectList>(kListSize);
  m_dirty = std::make_unique<CRectList>(kListSize);
  m_clipboard = std::make_unique<char[]>(kClipboardSize);
}

bool GameApplication::Init() {
  SetFrameStatistics(false);
  SetFramePeriod(20);
  m_pack = std::make_unique<CImagePack>();
  PackFailure failure;
  if (!m_pack->TryLoad("800x600/INTERFACE", kDynamicSlots, kImageSlots, &failure)) {
    ShowAlert((std::string(kBadResources) + "\n\n800x600/INTERFACE: " + failure.message).c_str());
    return false;
  }
  // The game's pictures join the pack before the context binds the effects
  // that draw them; a failure is said once the log exists.
  const bool gameLoaded = m_pack->TryLoadRange("800x600/GAME", kGameFirstImage, -1, &failure) == 1;
  m_context = std::make_unique<CGameContext>();
  m_context->Init(this, m_pack.get());
  if (!gameLoaded) {
    m_context->GetLog()->Error("Cannot load game resources, %s", "800x600/GAME");
    ShowAlert(kBadResources);
    return false;
  }
  // Without the dictionary every caption stands blank, and without the game
  // list no level deals: the start stops and says which file, before the
  // player's profile is touched.
  const std::string damaged = FindDamagedStartFile(*m_context);
  if (!damaged.empty()) {
    m_context->GetLog()->Error("Cannot load game resources, %s", damaged.c_str());
    ShowAlert((std::string(kBadResources) + "\n\n" + damaged).c_str());
    return false;
  }
  CreateScreenLists();
  SetTitle(CFontSet::GetTitle());
  // The folder must stand before the profile is read, so that a later save has a place to write
  // to.
  host::MakeFolder(CGameContext::kProfileFolder);
  // A profile that cannot be read leaves the defaults; the log says why,
  // and the player is told where the old file waits.
  std::string setAside;
  bool folder = false;
  // An empty setAside means that no old file was kept, and the defaults then start without an
  // alert.
  if (!m_context->LoadProfile(&setAside, &folder) && !setAside.empty())
    ShowAlert((std::string(folder ? kFolderForProfile : kDamagedProfile) + setAside + ".").c_str());
  // This is also set when the defaults stand in for an unreadable profile: the old file has been
  // dealt with by now, and from here on OnExit may write.
  m_profileRead = true;
  PlayerState& player = m_context->GetProfile()->Current();
  player.dealPrepared = 0;
  m_game = CreateGame();
  m_game->Init(m_context.get());
  m_game->fillBackground = 1;
  m_game->backgroundColour = 0;
  // The game goes on the stack before command 33 is carried out, so that it lies below whatever
  // that command pushes.
  PushScreen(m_game);
  ShowScreen(33);
  // One step is run by hand, so that the top screen is updated, or popped if already closed,
  // before Init returns.
  Doit(0);
  if (CSoundEngine* sounds = m_context->GetSoundEngine()) {
    sounds->Enable(player.soundOn);
    sounds->SetMasterVolume(player.soundVolume);
  }
  SetTitle(CFontSet::GetTitle());
  m_context->BindStartEffects(m_game);
  return true;
}

void GameApplication::ApplyDisplayMode() {
  host::Current().SetCursorVisible(true);
  // The context is null when Init stopped at the interface pack.
  if (m_context) SetFullScreen(m_context->GetProfile()->Current().fullScreen != 0);
}

// A profile that cannot be written is said before the program ends, unless
// the quit alert has just said it.
void GameApplication::OnExit() {
  if (!m_profileRead || !m_context) return;
  host::WriteFailure why = host::WriteFailure::NONE;
  // The save comes first in the test, so the write is tried again even after the quit alert told
  // of a failure; only the second alert is left out.
  if (m_context->SaveProfile(&why) || m_unsavedTold) return;
  ShowAlert(CGameContext::ProfileNotSavedText(why).c_str());
}

void GameApplication::SaveAndExit(const char* alert) {
  OnExit();
  if (alert) ShowAlert(alert);
  ExitProgram(255);
}

void GameApplication::ExitProgram(int code) { std::exit(code); }

CLogoScreen* GameApplication::CreateLogo() { return new CLogoScreen(); }

GGame* GameApplication::CreateGame() { return new GGame(); }

void GameApplication::NotBuilt(const char* screen) {
  if (m_context && m_context->GetLog()) m_context->GetLog()->Print("The %s is not built yet", screen);
}

CDialog* GameApplication::GetScreen(int32_t i) const {
  return i >= 0 && i < GetScreenCount() ? m_stack[static_cast<size_t>(i)] : nullptr;
}

// All closed screens on top are popped first, including one that ShowScreen has just pushed and
// that closed at once. A frame that popped something ends there, and the screen now on top gets
// its first update in the next frame.
void GameApplication::Doit(int32_t) {
  if (m_context) m_context->RestSoundIfSilent();
  bool popped = false;
  while (!m_stack.empty() && m_stack.back()->IsClosed()) {
    PopScreen();
    popped = true;
  }
  if (popped || m_stack.empty()) return;
  // The effects move only while the game itself is on top, so they stand still under a dialog.
  if (m_stack.back() == m_game && m_context) {
    for (int32_t n = 1; n <= CGameContext::kEffects; ++n)
      if (CParticleSystem* system = m_context->GetEffectSystem(n)) system->Update();
  }
  m_stack.back()->Update();
}

void GameApplication::PushScreen(CDialog* screen) {
  if (!screen) return;
  m_stack.push_back(screen);
  // The current screen is set before Activate and SetOpening, so both already find the new screen
  // in place.
  m_current = screen;
  screen->Activate();
  screen->SetOpening();
}

// The closed screen leaves the stack before ShowScreen runs, so a new screen lands on the one that
// was beneath it. It is deleted last, because its result, its next commands and the Redraw calls
// still need it.
void GameApplication::PopScreen() {
  if (m_stack.empty()) return;
  // Any pop clears the exit alert, so the next request to close asks again.
  m_exitAlert = 0;
  CDialog* popped = m_stack.back();
  m_stack.pop_back();
  m_current = GetTop();
  popped->HideControls();
  ShowScreen(popped->GetResult() != 0 ? popped->GetNextScreen1() : popped->GetNextScreen0());
  for (int32_t i = GetScreenCount() - 1; i >= 0; --i) m_stack[static_cast<size_t>(i)]->Redraw(popped);
  delete popped;
}

// The search runs from the top, so of two screens from the same file the upper one is found. A
// null name finds nothing.
CDialog* GameApplication::FindScreen(const char* fileName) const {
  for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
    if (fileName && (*it)->GetFileName() == fileName) return *it;
  return nullptr;
}

// Takes a screen out from any depth without carrying out its next command, unlike PopScreen. At
// least two screens must be stacked, so the stack is never emptied here.
void GameApplication::RemoveScreen(const char* fileName) {
  CDialog* screen = GetScreenCount() >= 2 ? FindScreen(fileName) : nullptr;
  if (!screen) return;
  m_stack.erase(std::find(m_stack.begin(), m_stack.end(), screen));
  m_current = GetTop();
  screen->HideControls();
  // GetGame must not go on returning a deleted screen.
  if (screen == m_game) m_game = nullptr;
  delete screen;
}

void GameApplication::ParkScreens(int32_t flag) {
  for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
    CDialog* screen = *it;
    // The screen just pushed, which wants the picture alone, stays in it.
    if (flag && it == m_stack.rbegin()) continue;
    // The parked mark keeps a screen from being shifted twice. A control at x 367 goes to -633 and
    // comes back to 367; a second shift without the mark would lose its place.
    if (screen->parked == (flag != 0)) continue;
    screen->parked = flag != 0;
    const int16_t offset = static_cast<int16_t>(flag ? kParkOffset : -kParkOffset);
    for (int32_t i = 0; i < screen->GetControlCount(); ++i) {
      CControl* control = screen->GetControl(i);
      control->ShiftBy(offset, offset);
      control->MarkChanged();
    }
  }
}

// Marks a finished level and opens its rewards; quick play earns nothing. Index 4 is level 5 and
// opens bonus game 0, while index 1 is level 2 and opens card back 1. Card back 0 is not touched
// here, as the table's entries start at back 1.
void GameApplication::UnlockForLevel(int32_t index) {
  PlayerState& state = m_context->GetProfile()->Current();
  if (state.quickPlay) return;
  if (index >= 0 && index < kLevels) state.levelDone[index] = 1;
  const int32_t level = index + 1;
  static const int32_t kBonusLevels[] = {5, 15, 35, 75};
  static const int32_t kCardBackLevels[] = {2, 4, 8, 12, 16, 20, 24, 29, 33, 37, 44, 51, 59, 71, 80};
  // Both "now" marks are cleared before their loops, so they tell only of this level and not of an
  // earlier one.
  state.bonusUnlockedNow = 0;
  for (int32_t i = 0; i < 4; ++i) {
    if (level != kBonusLevels[i]) continue;
    state.bonusGameUnlocked[i] = 1;
    state.bonusUnlockedNow = 1;
  }
  state.cardBackUnlockedNow = 0;
  for (int32_t i = 0; i < 15; ++i) {
    if (level != kCardBackLevels[i]) continue;
    state.cardBackUnlocked[i + 1] = 1;
    state.cardBackUnlockedNow = 1;
  }
}

// The first request to close is refused and becomes command 16. It is granted once the program is
// quitting or the exit alert is marked as open.
bool GameApplication::OnClose() {
  if (m_quitting || m_exitAlert) return true;
  ShowScreen(16);
  return false;
}

// Input goes to the top screen only.
void GameApplication::OnLButtonDown(int32_t x, int32_t y) {
  if (CDialog* top = GetTop()) top->OnLButtonDown(x, y);
}
void GameApplication::OnLButtonDblClk(int32_t x, int32_t y) {
  if (CDialog* top = GetTop()) top->OnLButtonDblClk(x, y);
}
void GameApplication::OnLButtonUp(int32_t x, int32_t y) {
  if (CDialog* top = GetTop()) top->OnLButtonUp(x, y);
}
void GameApplication::OnKeyDown(int32_t key) {
  // F11 switches between the window and full screen.
  if (key == host::VK_F1 + 10) {
    // The key is used up here, so the switch works on every screen and none of them gets the key
    // press.
    SetFullScreen(!IsFullScreen());
    return;
  }
  if (CDialog* top = GetTop()) top->OnKeyDown(key);
}
void GameApplication::OnKeyUp(int32_t key) {
  if (CDialog* top = GetTop()) top->OnKeyUp(key);
}
void GameApplication::OnChar(int32_t character) {
  if (CDialog* top = GetTop()) top->OnChar(character);
}
void GameApplication::OnMouseMove(int32_t x, int32_t y) {
  if (CDialog* top = GetTop()) top->OnMouseMove(x, y);
}
void GameApplication::OnRButtonDown(int32_t x, int32_t y) {
  if (CDialog* top = GetTop()) top->OnRButtonDown(x, y);
}
void GameApplication::OnRButtonUp(int32_t x, int32_t y) {
  if (CDialog* top = GetTop()) top->OnRButtonUp(x, y);
}
