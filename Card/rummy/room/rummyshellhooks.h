// The Rummy rules' questions answered by the program: the seats, names, game
// speed and the room's flags from the shared shell answers; the user's Rummy
// block, the rule messages, the game's sound and the room script of its own.
// The moves the computer starts are the table's to animate: the table's own
// hooks derive from these and answer them.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/rummy/rummyhooks.h"

class kivScript;

class ShellRummyHooks : public CardShellHooks<RummyHooks> {
 public:
  // The room script the controller steps through (none: nothing is cued).
  explicit ShellRummyHooks(kivScript* roomScript);

  // The options as the user's block holds them now (defaults without one).
  void ReloadSettings();
  // Writes the options back into the user's block (its statistics stay).
  void StoreSettings();

  RummySettings& GetSettings() override { return m_oSettings; }
  void ShowRuleMessage(const char* titleSid, const char* textSid) override;
  void PlayGameSound(int sound) override;
  void CueRoomScript(int ticks) override;

 private:
  kivScript* m_poRoomScript;
  RummySettings m_oSettings;
};
