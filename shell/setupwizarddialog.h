// The setup wizard: a short paged dialog a new player goes through once to
// set the most important preferences. The dialog only pages and applies;
// the product's shell builds, shows, updates and applies the pages, whose
// controls are numbered from 3.
#pragma once

#include "kivlib/kivdialogbox.h"

class Player;

class SetupWizardDialog : public kivDialogBox {
 public:
  static constexpr int ID_BACK = 0;
  static constexpr int ID_NEXT = 1;
  static constexpr int ID_DONE = 2;
  static constexpr int FIRST_PAGE_ID = 3;

  // No player means the signed-in user.
  explicit SetupWizardDialog(Player* player);
  ~SetupWizardDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;
  // Shows the dialog at its current page.
  void ShowStep();
  int GetPage() const { return m_nPage; }
  Player* GetPlayer() const { return m_poPlayer; }

 private:
  void Finish();

  int m_nPage = 0;
  Player* m_poPlayer;
};
