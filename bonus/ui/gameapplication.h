// The program's application: the image pack of the interface and the game's
// pictures, the context every screen shares, and the stack of screens with
// the in-game screen at its bottom. The top screen takes every input and is
// updated each frame; a closed screen is popped and names the next screen
// command, which ShowScreen carries out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bonus/engine/application.h"
#include "bonus/engine/drawlists.h"
#include "bonus/engine/imagepack.h"
#include "bonus/ui/gamecontext.h"

class CDialog;
class CLogoScreen;
class GGame;

class GameApplication : public CApplication {
 public:
  static constexpr int32_t kListSize = 10000;
  static constexpr int32_t kClipboardSize = 2049;
  static constexpr int32_t kGameFirstImage = 3000;  // the game's pictures in the pack
  static constexpr int32_t kLevels = 100;

  GameApplication();
  ~GameApplication() override;

  bool Init() override;
  void ApplyDisplayMode() override;
  void OnExit() override;
  void Doit(int32_t elapsed) override;
  void OnLButtonDown(int32_t x, int32_t y) override;
  void OnLButtonDblClk(int32_t x, int32_t y) override;
  void OnLButtonUp(int32_t x, int32_t y) override;
  void OnKeyDown(int32_t key) override;
  void OnKeyUp(int32_t key) override;
  void OnChar(int32_t character) override;
  void OnMouseMove(int32_t x, int32_t y) override;
  void OnRButtonDown(int32_t x, int32_t y) override;
  void OnRButtonUp(int32_t x, int32_t y) override;
  bool OnClose() override;
  // Carries out a screen command; 0.
  virtual int32_t ShowScreen(int16_t command);

  void PushScreen(CDialog* screen);
  void PopScreen();
  CDialog* FindScreen(const char* fileName) const;
  void RemoveScreen(const char* fileName);
  // 1 moves every stacked screen out of the picture, 0 back.
  void ParkScreens(int32_t flag);
  // index 0 for level 1.
  void UnlockForLevel(int32_t index);
  // The in-game screen.
  GGame* GetGame() const { return m_game; }
  int32_t GetScreenCount() const { return static_cast<int32_t>(m_stack.size()); }
  CDialog* GetScreen(int32_t i) const;
  CDialog* GetTop() const { return m_stack.empty() ? nullptr : m_stack.back(); }

  // Null until Init has made it.
  CGameContext* GetContext() const { return m_context.get(); }
  CImagePack* GetImagePack() const { return m_pack.get(); }
  // The draw list and the dirty list every screen shares, and the dialogs'
  // clipboard buffer; null until Init (or CreateScreenLists) has made them.
  CObjectList* GetDrawList() const { return m_objects.get(); }
  CRectList* GetDirtyList() const { return m_dirty.get(); }
  char* GetClipboardBuffer() const { return m_clipboard.get(); }
  // The screen on top, the one that draws its frames and takes the input.
  CScreen* GetCurrentScreen() const { return m_current; }
  void SetCurrentScreen(CScreen* screen) { m_current = screen; }
  int32_t GetTuneCounter() const { return m_tuneCounter; }
  bool IsQuitting() const { return m_quitting != 0; }
  bool IsExitAlertOpen() const { return m_exitAlert != 0; }

  // The ends of the program that cannot go on (exit code 255): the player's
  // profile is written first, then the alert is shown and the program ends.
  void SaveAndExit(const char* alert);

 protected:
  // The shared lists and the clipboard buffer.
  void CreateScreenLists();
  // Where the program ends at once; tests replace it.
  virtual void ExitProgram(int code);
  // The logo screen of the start.
  virtual CLogoScreen* CreateLogo();
  // A screen of a later stage: said in the log, nothing else.
  virtual void NotBuilt(const char* screen);
  // The in-game screen, made once by Init; tests make one that listens.
  virtual GGame* CreateGame();

 private:
  // A prompt of the file pushed; false (and deleted) when it does not load.
  bool ShowPrompt(const char* fileName, int16_t next, int16_t alternative, bool quitOnFailure = true);
  // A screen loaded by the function is pushed; one that does not load is
  // deleted and the program closes (command 10).
  bool PushLoaded(CDialog* screen, const std::function<int32_t(CDialog*)>& load);
  void NewDeal(bool again);
  void SetSelectedLevel();
  void ApplySettings();
  // Command 16's alert: the quit question, or, when the profile cannot be
  // written now, the question that says so.
  void ShowQuitAlert();

  std::unique_ptr<CImagePack> m_pack;
  std::unique_ptr<CGameContext> m_context;
  std::vector<CDialog*> m_stack;
  std::unique_ptr<CObjectList> m_objects;
  std::unique_ptr<CRectList> m_dirty;
  CScreen* m_current = nullptr;
  GGame* m_game = nullptr;
  std::unique_ptr<char[]> m_clipboard;
  int32_t m_exitAlert = 0;
  int32_t m_quitting = 0;
  // The quit alert said that the profile could not be written.
  bool m_unsavedTold = false;
  int32_t m_tuneCounter = 1;
  // Only a profile that was read is written back: a start that failed
  // before must not write the defaults over the players.
  bool m_profileRead = false;
};
