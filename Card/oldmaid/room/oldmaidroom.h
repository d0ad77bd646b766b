// The Old Maid room on the card room: for its lifetime it owns the game's
// state, turn dispatcher, computer player and table display, steps the
// dispatcher through its room script and the tutorial's hints through its
// doit, builds and reads back the options page (the tutorial mode), places
// the seats, and saves and restores the state's snapshot (a damaged record
// is refused and changes nothing).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardrecordroom.h"
#include "kivlib/kivscript.h"

class OldMaidAI;
class OldMaidGame;
class OldMaidState;
struct OldMaidStateData;
class OldMaidDisplay;
class ShellOldMaidHooks;
struct OptionsPage;

// The room script: state 0 offers the getting-started page, state 1 runs
// one step of the dispatcher.
class OldMaidRoomScript : public kivScript {
 public:
  void DoState() override;
};

class OldMaidRoom
    : public CardRecordRoom<OldMaidStateData, ShellOldMaidHooks, OldMaidState, OldMaidGame, OldMaidAI, OldMaidDisplay> {
 public:
  OldMaidRoom();
  ~OldMaidRoom() override;

  void Init() override;
  void Doit() override;
  void RefreshDisplay() override;
  // True until the person has clicked a card of the game under way.
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  Character* GetTurnCharacter() override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox*, int) override { return false; }
  void OnSeatsChanged(bool restart, int character) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override;
  int GetCharacterY(int seat) override;
  // The plaques name the players only.
  int GetPlaqueLineCount() override { return 1; }
  // Quiet while a loser turns into the troll.
  bool SuppressComments() override { return m_bSuppressComments; }
  void SetSuppressComments(bool on) { m_bSuppressComments = on; }
  int GetHintValue(kivFeature* feature, int* secondId, int b) override;

  void NextStep();

  // The person's tutorial option, as the switch and the options page set it.
  bool IsTutorialModeOn() const;

 protected:
  // The snapshot, the state at the start of the dispatcher's last step.
  OldMaidStateData* SavedRecord() override;
  void PutBack(const OldMaidStateData& record) override;

 private:
  // The options page as described for the shared page code.
  OptionsPage OptionsPageOf();

  bool m_bSuppressComments = false;
};
