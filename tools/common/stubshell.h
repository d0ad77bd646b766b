// An engine shell with plain answers to the program's questions (texts,
// menus, sound) and a room factory given as a function, for the tests and
// tools that run the engine without the program's Shell.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kivlib/kivroom.h"
#include "kivlib/kivshell.h"

class StubShell : public kivShell {
 public:
  explicit StubShell(int width = 800, int height = 600) : kivShell(width, height) {}
  const char* GetString(int) override { return text.c_str(); }
  const char* GetKeyName(int) override { return ""; }
  const char* GetTitleFormat() override { return "%s - %s"; }
  const char* GetQuitQuestion() override { return "Quit %s?"; }
  const char* GetQuitCaption() override { return "Quit"; }
  bool IsSoundOn() override { return soundOn; }
  int GetMenuView(int, int) override { return 0; }
  int GetMenuFont() override { return 0; }
  int GetMenuHighlightFont() override { return 0; }
  int GetMenuDisabledFont() override { return 0; }
  int GetSubmenuArrowView() override { return 0; }
  int GetCheckMarkView() override { return 0; }
  uint32_t GetEtchDarkColor() override { return 0x505A64; }
  uint32_t GetEtchLightColor() override { return 0xF5F5FA; }

  // The exit room ends the program; any other number asks the factory.
  void SwitchRoom(int room) override {
    kivShell::SwitchRoom(room);
    entered.push_back(room);
    if (room == ROOM_EXIT) {
      m_bQuit = true;
      return;
    }
    if (room == ROOM_NONE || !factory) return;
    if (kivRoom* made = factory(room)) made->Init();
  }

  std::function<kivRoom*(int)> factory;
  std::vector<int> entered;  // every room switched to, in order
  std::string text;          // what GetString gives
  bool soundOn = true;
};
