// The dialog in which the user antes for the next hand or sits it out.
#pragma once

#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"

constexpr int POKER_ANTE_DIALOG_VIEW = 3100267;

class AnteButton : public kivButton {
 public:
  void Click() override;
};

class SitOutButton : public kivButton {
 public:
  void Click() override;
};

class AnteDialog : public kivDialogBox {
 public:
  AnteDialog() : kivDialogBox(false, nullptr) {}
  void Init() override;
  void Open();
  // The user antes, or sits the hand out (refused while only one opponent
  // is seated: the hand needs two players): the hand is counted and dealt.
  void Ante();
  void SitOut();

  AnteButton* GetAnteButton() const { return m_poAnte; }
  SitOutButton* GetSitOutButton() const { return m_poSitOut; }

 private:
  void Answer(bool play);

  AnteButton* m_poAnte = nullptr;
  SitOutButton* m_poSitOut = nullptr;
};
