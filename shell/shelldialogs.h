// The shell's dialogs, each in one global slot that is empty while the
// dialog is closed: a room creates the dialog when its slot is empty, runs
// its Init, centres and shows it; the dialog closes through the current
// room's close operation, which disposes of it and empties the slot.
//
// Until each dialog is built for real it is a small panel with its title and
// a Done button, so every menu command leads somewhere and back. The about
// box is the room's own.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivdialogbox.h"
#include "shell/facerecord.h"
// The dialogs that have files of their own.
#include "shell/backgroundsdialog.h"
#include "shell/biographydialog.h"
#include "shell/cardsdialog.h"
#include "shell/environmentdialog.h"
#include "shell/facecreatordialog.h"
#include "shell/gettingstarteddialog.h"
#include "shell/legenddialog.h"
#include "shell/logindialog.h"
#include "shell/setupwizarddialog.h"
#include "shell/spacemaker.h"
#include "shell/statisticsdialog.h"

class Shell;
class FMResourceManager;
class Player;
class FaceChoiceDialog;
class kivListBox;
class kivRadioButton;
class kivText;
class Room;
class SaveRestoreDialog;
class SettingsDialog;

// A panel with a title and a Done button that closes it through the current
// room's close operation.
class ShellDialog : public kivDialogBox {
 public:
  using CloseOperation = void (Room::*)();
  ShellDialog(const char* titleSid, CloseOperation close);
  ~ShellDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;

  const char* GetTitleSid() const { return m_szTitleSid; }

 private:
  const char* m_szTitleSid;
  CloseOperation m_pfnClose;
};

// The room's own about box: the product's picture and title with an OK
// button; any button closes it.
class AboutDialog : public kivDialogBox {
 public:
  // The lined box's title and its four lines (version first).
  static constexpr int ABOUT_TITLE_ID = 10;
  static constexpr int ABOUT_FIRST_LINE_ID = 11;

  AboutDialog();
  ~AboutDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;

 private:
  void InitLined(Shell& shell);
};

// The global slots; each is empty while its dialog is closed.
extern LoginDialog* g_poLoginDialog;
extern EnvironmentDialog* g_poEnvironmentDialog;
extern SettingsDialog* g_poSettingsDialog;
extern GettingStartedDialog* g_poGettingStartedDialog;
extern LegendDialog* g_poLegendDialog;
extern StatisticsDialog* g_poStatisticsDialog;
extern SaveRestoreDialog* g_poSaveRestoreDialog;
extern SetupWizardDialog* g_poSetupWizardDialog;
extern BackgroundsDialog* g_poBackgroundsDialog;
extern CardsDialog* g_poCardsDialog;
extern SpacemakerDialog* g_poSpacemakerDialog;
extern FaceCreatorDialog* g_poFaceCreatorDialog;
extern FaceChoiceDialog* g_poFaceChoiceDialog;

// Disposes of a slot's dialog (the shell deletes it at the end of the doit)
// and empties the slot.
template <class T>
void DisposeDialogSlot(T*& slot) {
  if (!slot) return;
  slot->Dispose();
  slot = nullptr;
}
