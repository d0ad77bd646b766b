// The small screens around the story: the old man's text before each
// chapter, the help pages of the map and the house that any button closes,
// and the local menu of Escape (back, options, card backs, main menu).
#pragma once

#include <cstdint>
#include <string>

#include "bonus/ui/dialog.h"
#include "bonus/ui/levelenddialogs.h"

class CStoryTextDialog : public CDialog {
 public:
  // Loads "story_text.cfg" with the face and the chapter's page: the load's
  // result.
  int32_t Load(CGameContext* context, int32_t flag);
  int OnKeyDown(int key) override { return OnEnterIsOk(this, key); }
  int32_t OnCommand(CControl* control) override;
  const std::string& GetPage() const { return m_page; }

 private:
  std::string m_page;
};

class CHelpDialog : public CDialog {
 public:
  int OnKeyDown(int key) override { return OnEnterIsOk(this, key); }
  int32_t OnCommand(CControl* control) override;
};

class CLocalMenu : public CDialog {
 public:
  // inLevel 1 when opened from a level (command 38), 0 elsewhere (39).
  int32_t Load(CGameContext* context, int32_t inLevel);
  int32_t OnCommand(CControl* control) override;

 private:
  int32_t m_inLevel = 0;
};
