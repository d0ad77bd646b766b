// The screens of the start and of the rules: the logo that fades in and out,
// the intro whose bar fills before play begins, the story's opening page,
// and the rules of every game chosen from a list.
#pragma once

#include <cstdint>

#include "bonus/ui/dialog.h"

class CProgressBase;

class CLogoScreen : public CDialog {
 public:
  static constexpr int32_t kLogos = 3;
  static constexpr int32_t kHold = 80;       // frames a logo stays at full strength, plus one
  static constexpr int32_t kCountdown = 10;  // frames after the fade-out

  // Loads "logo.cfg": 1 only with its three logos.
  virtual int32_t Load(CGameContext* context);
  void SetOpening() override;
  int Update() override;
  int OnLButtonDown(int x, int y) override;
  int OnKeyDown(int) override { return 1; }
  // Hands over to the main menu and the intro.
  void Finish();

  int32_t GetPhase() const { return m_phase; }
  int32_t GetAlphaSpeed() const { return m_alphaSpeed; }
  void SetAlphaSpeed(int32_t speed) { m_alphaSpeed = speed; }
  CControl* GetLogo(int32_t i) const { return m_logos[i]; }

 private:
  void SetAlpha(CControl* logo, int32_t alpha);
  void StepOpening();

  int32_t m_countdown = kCountdown;
  int32_t m_phase = 0;
  int32_t m_alphaSpeed = 0;
  int32_t m_hold = kHold;
  CControl* m_logos[kLogos] = {};
};

class CIntroScreen : public CDialog {
 public:
  // Loads "intro.cfg" (its close finishes the start-up): 0 without its bar.
  int32_t Load(CGameContext* context);
  int Update() override;
  int OnKeyDown(int key) override;
  int OnLButtonDown(int x, int y) override;

 private:
  bool Full() const;
  CProgressBase* m_bar = nullptr;
};

class CStoryScreen : public CDialog {
 public:
  int32_t Load(CGameContext* context, int32_t nextCommand);
  int32_t OnCommand(CControl* control) override;
  int OnKeyDown(int key) override;

 private:
  int32_t m_nextCommand = 0;
};

class CHowToPlayDialog : public CDialog {
 public:
  // mainFlag 1 for the level's own rules ("main_how_to_play.cfg").
  int32_t Load(CGameContext* context, int32_t mainFlag);
  void ShowRule();
  int OnKeyDown(int key) override;
  int32_t OnCommand(CControl* control) override;
  int32_t GetRuleIndex() const { return m_ruleIndex; }

 private:
  int32_t m_ruleIndex = 0;
  CControl* m_ok = nullptr;
  CControl* m_cancel = nullptr;
};
