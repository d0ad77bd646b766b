// The program's application on the headless backend over the built data
// tree, in a temporary user folder: screen commands run, controls of the top
// screen clicked by name, the stack read by file name. The application
// notes the screens it cannot show yet and the ends of the program instead
// of ending the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/apptesting.h"
#include "../engine/selvofolders.h"
#include "bonus/engine/files.h"
#include "bonus/game/screen/ggame.h"
#include "bonus/ui/dialog.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/progressbar.h"
#include "bonus/ui/startscreens.h"
#include "host/host.h"

// The in-game screen, noting the sounds it plays.
class ListeningGame : public GGame {
 public:
  std::vector<int32_t> sounds;

 protected:
  void PlayGameSound(int32_t number) override {
    sounds.push_back(number);
    GGame::PlayGameSound(number);
  }
};

// A logo whose dialog file is missing.
class MissingLogo : public CLogoScreen {
 public:
  int32_t Load(CGameContext* context) override { return LoadCfg(context, 0, 0, "no_such_logo.cfg", 0); }
};

// A logo that fades at the speed given, whatever its file says.
class PacedLogo : public CLogoScreen {
 public:
  explicit PacedLogo(int32_t speed) : m_speed(speed) {}
  int32_t Load(CGameContext* context) override {
    const int32_t loaded = CLogoScreen::Load(context);
    SetAlphaSpeed(m_speed);
    return loaded;
  }

 private:
  int32_t m_speed;
};

class ScreenApplication : public GameApplication {
 public:
  // logoSpeed: the logo's fading step when 0 or more.
  explicit ScreenApplication(bool logoFails = false, int32_t logoSpeed = -1)
      : m_logoFails(logoFails), m_logoSpeed(logoSpeed) {}
  std::vector<std::string> notBuilt;
  std::vector<int> exits;
  // Every screen command carried out, in order.
  std::vector<int> commands;

  int32_t ShowScreen(int16_t command) override {
    commands.push_back(command);
    return GameApplication::ShowScreen(command);
  }
  ListeningGame* Game() const { return static_cast<ListeningGame*>(GetGame()); }

 protected:
  void NotBuilt(const char* screen) override {
    notBuilt.push_back(screen);
    GameApplication::NotBuilt(screen);
  }
  void ExitProgram(int code) override { exits.push_back(code); }
  // A logo screen whose file is not there.
  CLogoScreen* CreateLogo() override {
    if (m_logoFails) return new MissingLogo();
    return m_logoSpeed >= 0 ? new PacedLogo(m_logoSpeed) : GameApplication::CreateLogo();
  }
  GGame* CreateGame() override { return new ListeningGame(); }

 private:
  bool m_logoFails;
  int32_t m_logoSpeed;
};

class ScreenTesting : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHeadlessBackend(backend);
    SetSelvoProgramFolder(PELLOR_BIN_DIR);
  }
  void TearDown() override {
    app.reset();
    backend.DestroyNativeWindow();
  }

  // The program started as the player starts it; its Init's result. The
  // logo is clicked away and the intro's bar fills.
  bool Start(bool logoFails = false) {
    if (!Launch(logoFails)) return false;
    PassTheStart();
    return true;
  }
  // The program started, on its logo.
  bool Launch(bool logoFails = false) {
    app = std::make_unique<ScreenApplication>(logoFails);
    return app->Create("SELVO SOLITAIRE", "SELVO SOLITAIRE", 800, 600);
  }
  // A click skips the logo; the intro's bar is brought to its last step
  // (the start screens' own tests watch it fill), then the frames until the
  // start-up has finished.
  void PassTheStart() {
    if (app->GetTop() && app->GetTop()->GetFileName() == "logo.cfg") app->OnLButtonDown(400, 300);
    Frame();
    CDialog* intro = app->GetTop();
    if (intro && intro->GetFileName() == "intro.cfg") {
      if (auto* bar = dynamic_cast<CProgressBase*>(intro->FindControl("progressbar")))
        bar->SetProgress(bar->GetMaximum() - 1);
    }
    for (int i = 0; i < 1000 && !app->GetContext()->started; ++i) Frame();
  }
  // Started, with the in-game screen alone on the stack and no story
  // pending.
  void StartAtTheTable() {
    ASSERT_TRUE(Start());
    ToTheTable();
    Player().storyPending = 0;
  }
  void Frame() { app->Doit(20); }
  // The main menu and the name entry of the start-up taken away: the
  // in-game screen alone.
  void ToTheTable() {
    app->RemoveScreen("enter_your_name.cfg");
    app->RemoveScreen("main_menu.cfg");
  }
  void Command(int16_t command) { app->ShowScreen(command); }
  PlayerState& Player() { return app->GetContext()->GetProfile()->Current(); }
  std::string Top() const {
    const CDialog* top = app->GetTop();
    return top ? top->GetFileName() : std::string();
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (int32_t i = 0; i < app->GetScreenCount(); ++i) names.push_back(app->GetScreen(i)->GetFileName());
    return names;
  }
  // A frame (which opens a screen just pushed), then a press and release in
  // the middle of the top screen's control, each followed by a frame.
  void ClickControl(const char* name) {
    Frame();
    CControl* control = app->GetTop() ? app->GetTop()->FindControl(name) : nullptr;
    ASSERT_NE(control, nullptr) << name << " on " << Top();
    const CRect rect = control->GetRect();
    const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    app->OnMouseMove(x, y);
    app->OnLButtonDown(x, y);
    Frame();
    app->OnLButtonUp(x, y);
    Frame();
  }
  // Play on from the map on top, through the old man's story when the
  // level starts a chapter.
  void PlayOnFromTheMap() {
    ClickControl("btnNext");
    Frame();
    if (Top() == "story_text.cfg") {
      ClickControl("btnOK");
      Frame();
    }
    Frame();
  }
  std::string ProfileBytes() const { return folders.user.Read("PROFILES/00050000.bin"); }

  host::HeadlessBackend& backend = host::Headless();
  SelvoFolders folders;
  std::unique_ptr<ScreenApplication> app;
};
