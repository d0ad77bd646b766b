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

class ScreenApplication : public GameApplication {
 public:
  explicit ScreenApplication(bool logoFails = false) : m_logoFails(logoFails) {}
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
  CDialog* CreateLogo() override { return m_logoFails ? new CDialog() : nullptr; }
  GGame* CreateGame() override { return new ListeningGame(); }

 private:
  bool m_logoFails;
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

  // The program started as the player starts it; its Init's result.
  bool Start(bool logoFails = false) {
    app = std::make_unique<ScreenApplication>(logoFails);
    return app->Create("SELVO SOLITAIRE", "SELVO SOLITAIRE", 800, 600);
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
