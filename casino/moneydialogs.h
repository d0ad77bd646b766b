// The casino's money dialogs: the out-of-money choice at the table (a loan,
// starting over or sitting the round out), the loans desk (take a loan or
// pay one back), the notice that a loan was paid back by itself, and the
// credit-card award that types the player's name onto the new card. The
// casino room opens, places and disposes each of them and keeps one of each.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivscript.h"

class CasinoPlayer;
class kivProp;
class kivText;

class OutOfMoneyDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 3200263;
  static constexpr int32_t OK_VIEW = 3200222;
  static constexpr int32_t RADIO_VIEW = 3200202;
  static constexpr int OK_BUTTON = 0;
  static constexpr int TAKE_LOAN = 1;
  static constexpr int RESET = 2;
  static constexpr int SIT_OUT = 3;
  static constexpr int OPTIONS_GROUP = 0;
  static constexpr int32_t RESET_DOLLARS = 5000;

  OutOfMoneyDialog();
  void Init(CasinoPlayer& player);
  void ButtonClicked(int id) override;
  CasinoPlayer* GetPlayer() const { return m_poPlayer; }
  // The option checked now (TAKE_LOAN, RESET or SIT_OUT).
  int GetChoice();
  // The loan option's label, with the amount on offer.
  static std::string LoanOption(const char* amount);

 private:
  CasinoPlayer* m_poPlayer = nullptr;
};

class LoanDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 1247;
  static constexpr int32_t ACCEPT_VIEW = 3200223;
  static constexpr int32_t CANCEL_VIEW = 3200222;
  static constexpr int ACCEPT_BUTTON = 0;
  static constexpr int CANCEL_BUTTON = 1;
  static constexpr int HEADING = 0;
  static constexpr int MESSAGE = 1;

  // The offer of a loan, in two paragraphs; the player's name and the
  // amount fill its two fields as plain text.
  static const char* const OFFER;

  // The heading's key and the message for a player's case: with or without
  // a loan, able to repay or to take one.
  static const char* HeadingKey(bool hasLoan, bool canRepay, bool canTake);
  static std::string Message(bool hasLoan, bool canRepay, bool canTake, const char* name, const char* amount);

  LoanDialog();
  void Init() override;
  void ButtonClicked(int id) override;
  CasinoPlayer* GetPlayer() const { return m_poPlayer; }
  bool CanTake() const { return m_bCanTake; }
  bool CanRepay() const { return m_bCanRepay; }

 private:
  bool m_bCanTake = false;
  bool m_bCanRepay = false;
  CasinoPlayer* m_poPlayer = nullptr;
};

class RepayLoanDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 1246;
  static constexpr int32_t AGREED_VIEW = 3200229;
  static constexpr int AGREED_BUTTON = 0;
  static constexpr int TIME_TEXT = 0;
  static constexpr int MESSAGE = 1;

  RepayLoanDialog();
  // Keeps the whole name, however long the profile allows it to be.
  void Init(const char* name);
  // Shows the notice and waits, pumping the window's messages and stepping
  // only this dialog and the room's modal doit, until the player agrees.
  // Without a screen the queued messages answer; when they run out the
  // notice counts as read.
  void Run();
  void ButtonClicked(int id) override;
  void HandleEvent(kivEvent& event) override;
  const std::string& GetName() const { return m_sName; }
  bool IsDone() const { return m_bDone; }
  // True once the player pressed Agreed (or its Enter key).
  bool WasAgreed() const { return m_bAgreed; }

 private:
  std::string m_sName;
  bool m_bDone = false;
  bool m_bAgreed = false;
};

class CreditCardDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 1090;
  static constexpr int32_t CARD_VIEW = 1089;
  static constexpr int32_t OK_VIEW = 3200229;
  static constexpr int32_t CLICK_SOUND = 100005;
  static constexpr int OK_BUTTON = 0;
  static constexpr int NUMBER_TEXT = 0;
  static constexpr int NAME_TEXT = 1;
  static constexpr int NAME_WIDTH = 107;
  static constexpr int TICKS_PER_LETTER = 10;

  CreditCardDialog();
  ~CreditCardDialog() override;
  void Init(CasinoPlayer& player);
  // Shows the award and starts typing the name.
  void Start();
  // Types the name's next letter; true while there are more to type and
  // everything typed so far still fits on the card.
  bool TypeNextLetter();
  void ButtonClicked(int id) override;

  kivProp* GetCard() const { return m_poCard; }
  kivText* GetNameText() const { return m_poNameText; }
  const std::string& GetTyped() const { return m_sTyped; }
  bool IsFinished() const { return m_bFinished; }
  // The state 0 of the typing: nothing typed, the whole name to go.
  void StartTyping();

 private:
  kivProp* m_poCard = nullptr;
  kivText* m_poNameText = nullptr;
  CasinoPlayer* m_poPlayer = nullptr;
  std::string m_sName;
  std::string m_sTyped;
  int32_t m_nLettersLeft = 0;
  bool m_bFinished = false;
};

// The card prop's script: a letter every ten ticks with a click, then the
// OK button.
class TypeNameScript : public kivScript {
 public:
  explicit TypeNameScript(CreditCardDialog& dialog) : m_rDialog(dialog) {}
  void DoState() override;

 private:
  CreditCardDialog& m_rDialog;
};
