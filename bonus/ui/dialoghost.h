// A dialog run without a window: the program's application with its back
// buffer, shared lists and clipboard buffer, the interface pack and a
// silent game context made from a built data tree. selvo-tool's dialog
// command, the tests and the fuzz target open dialogs on it, feed them the
// mouse and keys as the window would, and read the picture back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bonus/engine/imagepack.h"
#include "bonus/ui/dialog.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"

class CDialogHost {
 public:
  static constexpr int32_t kDynamicSlots = 64;
  static constexpr int32_t kDeskColour = 0x24404F;

  // programFolder holds "800x600/INTERFACE" and "DICTIONARY"; the log goes
  // to the current folder.
  explicit CDialogHost(const std::string& programFolder);
  ~CDialogHost();
  CDialogHost(const CDialogHost&) = delete;
  CDialogHost& operator=(const CDialogHost&) = delete;

  // False (with the reason) when the interface pack cannot be read.
  bool IsReady() const { return m_ready; }
  const std::string& GetFailure() const { return m_failure; }

  // Loads the dialog file into the dialog (the caller keeps it, and must
  // delete it before the host), makes it the current screen over a plain
  // desk and runs its first frame, which opens it. LoadCfg's result.
  int32_t Open(CDialog& dialog, const char* fileName);
  // One frame: the dialog's Update.
  void Frame();
  // The pointer moved there, pressed, a frame, released, a frame.
  void Click(int16_t x, int16_t y);
  void MouseMove(int16_t x, int16_t y);
  // A key pressed and released, with the character it types when it types
  // one; a frame after it.
  void Key(int32_t virtualKey, int32_t character = 0);
  // Each character typed as its key.
  void Type(const std::string& text);
  // Items of a list such as "tab,space,x,text=Bay": key names (tab, space,
  // enter, escape, left, right, up, down, home, end, backspace, delete,
  // copy, paste, cut), one character typed, or text=TEXT typed whole. False
  // with the unknown item.
  bool Keys(const std::string& list, std::string* unknown);

  // Makes folder a data tree of its own beside the built one at from: the
  // files of "800x600/INTERFACE" and the dictionary linked, so that dialog
  // files can be added to it. False when a link cannot be made.
  static bool LinkDataTree(const std::string& from, const std::string& folder);

  // The pixel 0xRRGGBB of the back buffer.
  int32_t Pixel(int16_t x, int16_t y) const;
  GameApplication& GetApplication();
  CGameContext& GetContext() { return m_context; }
  CImagePack& GetPack() { return m_pack; }

 private:
  class Application;
  class SilentContext : public CGameContext {
   protected:
    int32_t OpenSound(COggEngine&) override { return 0; }
  };

  std::string m_oldProgramFolder;
  Application* m_app;
  CImagePack m_pack;
  SilentContext m_context;
  CDialog* m_dialog = nullptr;
  bool m_ready = false;
  std::string m_failure;
};
