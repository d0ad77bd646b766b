// A screen whose controls come from a dialog file: a scrambled
// configuration in "800x600/INTERFACE" whose "Dialog.control0",
// "Dialog.control1" ... entries are made into controls by the context's
// control factory. The dialog keeps them in file order (the drawing, hit
// testing and focus order), routes the mouse and the keys to them, moves
// the highlight, turns completed clicks into commands (OnCommand) and runs
// the life cycle opening, running, closing, closed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bonus/engine/cfg.h"
#include "bonus/engine/screen.h"
#include "bonus/ui/control.h"

class CApplication;
class CGameContext;
class CImagePack;

class CDialog : public CScreen {
 public:
  enum DialogState : int32_t { OPENING = 0, RUNNING = 1, CLOSING = 3, CLOSED = 4 };
  static constexpr int32_t kNameLimit = 1023;  // Name and ID
  static constexpr int32_t kTextLimit = 2047;  // Caption and Font
  static constexpr uint8_t kShadeOpacity = 120;

  CDialog();
  ~CDialog() override;

  int Update() override;
  int OnKeyDown(int key) override;
  int OnKeyUp(int key) override;
  int OnChar(int character) override;
  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override { return OnMouseHover(x, y); }
  int OnMouseHover(int x, int y) override;
  int OnRButtonDown(int x, int y) override;

  // Rebuilds the controls from the same file; a focus beyond the new
  // controls becomes -1.
  virtual void Reload();
  virtual int32_t OnLoaded() { return 1; }
  virtual void SetOpening() { state = OPENING; }
  virtual void Open() { state = RUNNING; }
  virtual void RequestClose() { Close(); }
  virtual bool IsOpening() const { return state == OPENING; }
  virtual bool IsRunning() const { return state == RUNNING; }
  virtual bool IsClosing() const { return state == CLOSING; }
  virtual bool IsClosed() const { return state == CLOSED; }
  // The shade and every control leave the draw list.
  virtual void HideControls();
  virtual int16_t GetNextScreen0() const { return m_nextScreen0; }
  virtual int16_t GetNextScreen1() const { return m_nextScreen1; }
  virtual int32_t GetResult() const { return m_result; }
  // After a screen above was closed: the whole draw list from redrawFrom
  // drawn again and copied to the window.
  virtual void Redraw(CDialog* closed);
  virtual void Close();
  virtual int32_t OnCommand(CControl* control);

  // 1 when the file was read and parsed and OnLoaded agreed.
  int32_t LoadCfg(CGameContext* context, int16_t nextScreen0, int16_t nextScreen1, const char* fileName,
                  int32_t folderFlag);
  CControl* FindControl(const char* name) const;
  void AddControl(CControl* control);
  void SetEnterEscape(CControl* enter, CControl* escape) {
    m_enterControl = enter;
    m_escapeControl = escape;
  }
  // The controls named by the file's "Dialog.OkControl" and
  // "Dialog.CancelControl" become the Enter and Escape controls (none for a
  // name missing or not found).
  void SetEnterEscapeFromFile();
  CControl* GetEnterControl() const { return m_enterControl; }
  CControl* GetEscapeControl() const { return m_escapeControl; }
  void SetFocus(int32_t index);
  void SetFocusTo(CControl* control);
  CControl* GetFocused() const;
  int32_t GetFocus() const { return m_focus; }
  void DeleteControls();
  void UncheckGroup(int32_t group);
  // The position among the group's members of its first checked one, -1.
  int32_t FindCheckedInGroup(int32_t group) const;
  void CheckGroupMember(int32_t group, int32_t position);

  // The context made and initialised for the application and its pack.
  static CGameContext* CreateGameContext(CApplication* application, CImagePack* pack);

  int32_t GetControlCount() const { return static_cast<int32_t>(m_controls.size()); }
  CControl* GetControl(int32_t i) const;
  const std::string& GetFileName() const { return m_fileName; }
  CCfg& GetCfg() { return m_cfg; }
  const CScreenObject& GetShade() const { return m_shade; }
  CGameContext* GetContext() const { return m_context; }

  // Reads entry n's keys of the loaded file into the record (the type text
  // as written); false when there is no entry n.
  bool ReadEntry(int32_t n, ControlDesc& desc, std::string& typeText);

  int32_t redrawFrom = 0;
  int32_t ownsControls = 1;
  // Moved out of the picture while a screen over the game wants it alone.
  bool parked = false;
  int32_t soundFlags = 3;

 protected:
  void SetResult(int32_t result) { m_result = result; }
  void SetNextScreens(int16_t next, int16_t alternative) {
    m_nextScreen0 = next;
    m_nextScreen1 = alternative;
  }
  void PlaySound(int32_t number) const;

 private:
  // Cuts a text read from the file to its field, saying so in the log.
  std::string Fit(const std::string& text, int32_t limit, const char* key, int32_t n) const;
  void LogError(const char* format, const char* a, const char* b) const;
  // The keyboard's focus walk, forward or backward.
  void MoveFocus(bool forward);
  bool Usable(const CControl* control) const { return control && !control->IsHidden() && !control->IsDisabled(); }
  bool ValidFocus() const { return m_focus >= 0 && m_focus < GetControlCount(); }
  void Present(const CRect& area);

  CGameContext* m_context = nullptr;
  int16_t m_nextScreen0 = 0, m_nextScreen1 = 0;
  int32_t m_result = 1;
  int32_t m_interfaceFolder = 1;
  std::vector<CControl*> m_controls;
  std::string m_fileName;
  CCfg m_cfg;
  CControl* m_enterControl = nullptr;
  CControl* m_escapeControl = nullptr;
  CScreenObject m_shade;
  int32_t m_focus = 0;
  int32_t m_lastFocus = 0;
};
