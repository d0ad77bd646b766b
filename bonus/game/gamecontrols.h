// What the game needs of the in-game screen's controls: finding one by the
// name its dialog file gives it, and switching its state, place and caption.
// The in-game screen answers through its dialog; until the dialogs exist the
// table below stands in for it (and serves the tests).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bonus/engine/text.h"

class CGameControl {
 public:
  // The interaction states of a control, as the dialogs number them.
  enum State : int32_t { kHidden = 0, kNormal = 1, kHighlighted = 2, kPressed = 3, kDisabled = 4 };

  virtual ~CGameControl() = default;
  virtual const char* GetCaption() const = 0;
  virtual void SetCaption(const char* text) = 0;
  virtual void Hide() = 0;
  virtual void SetNormal() = 0;
  virtual void SetDisabled() = 0;
  virtual void MoveTo(int32_t x, int32_t y) = 0;
};

class CGameControls {
 public:
  virtual ~CGameControls() = default;
  // The control of that name, or null when the screen has none.
  virtual CGameControl* FindControl(const char* name) = 0;
};

// A control that only keeps what is set on it.
class CPlainControl : public CGameControl {
 public:
  explicit CPlainControl(const char* name, const char* caption = "") : name(name), caption(caption) {}
  const char* GetCaption() const override { return caption.GetText(); }
  void SetCaption(const char* text) override { caption = text; }
  void Hide() override { state = kHidden; }
  void SetNormal() override { state = kNormal; }
  void SetDisabled() override { state = kDisabled; }
  void MoveTo(int32_t newX, int32_t newY) override {
    x = newX;
    y = newY;
  }

  CString name;
  CString caption;
  int32_t state = kNormal;
  int32_t x = 0, y = 0;
};

// A screen's controls as a plain table, looked up by name.
class CPlainControls : public CGameControls {
 public:
  CPlainControl& Add(const char* name, const char* caption = "") {
    m_controls.push_back(std::make_unique<CPlainControl>(name, caption));
    return *m_controls.back();
  }
  CGameControl* FindControl(const char* name) override { return Find(name); }
  CPlainControl* Find(const char* name) {
    for (auto& control : m_controls)
      if (control->name == CString(name)) return control.get();
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<CPlainControl>> m_controls;
};
