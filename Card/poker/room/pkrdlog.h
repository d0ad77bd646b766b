// The dialogs through which the user, always at seat 0, takes part in a hand:
// the ante (ante or sit the hand out), the play (check or call, open or
// raise, fold) and the discard (mark up to a limit of cards to throw away).
// Each writes its answer where the hand reads it, then cues the script that
// waits for it.
#pragma once

#include <cstdint>

#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"

class kivRect;
class kivText;
class kivView;
class PokerPlayer;

constexpr int POKER_ANTE_DIALOG_VIEW = 3100267;
constexpr int POKER_CHECK_DIALOG_VIEW = 3100262;
constexpr int POKER_PLAY_DIALOG_VIEW = 3100263;
constexpr int POKER_DISCARD_DIALOG_VIEW = 3100270;
constexpr int POKER_DISCARD_MARK_VIEW = 31010;

class kivScript;

// What every poker dialog is made of: the title, text and button-label
// fonts, the two button pictures and the colour of the separator lines.
namespace pokerui {
constexpr int TITLE_FONT = 73;
constexpr int TEXT_FONT = 31;
constexpr int LABEL_FONT = 72, PRESSED_FONT = 75, DISABLED_FONT = 74;
constexpr int OK_BUTTON_VIEW = 3300229;
constexpr int PLAIN_BUTTON_VIEW = 3300222;
constexpr int SEPARATOR_R = 35, SEPARATOR_G = 60, SEPARATOR_B = 71;
}  // namespace pokerui

// The running hand script (the room script's child), which the dialogs'
// answers cue; null between hands.
kivScript* PokerHandScript();
// The acting player (the user while a dialog is up) remarks on the move, and
// the hand script goes on once the remark is over. Without a hand script the
// assertion "false" is reported for the file and nothing is cued.
void PokerCommentAndCue(int32_t situation, const char* file);

// The common base of the table's dialogs: each lives in the main plane, not
// modal, so the table keeps running while it is up.
class PokerDialogBox : public kivDialogBox {
 public:
  PokerDialogBox() : kivDialogBox(false, nullptr) {}
};

class AnteDialog;
class MakePlayDialog;
class DiscardDialog;

class AnteButton : public kivButton {
 public:
  explicit AnteButton(AnteDialog* owner) : owner(owner) {}
  void Click() override;
  AnteDialog* owner;
};

class SitOutButton : public kivButton {
 public:
  explicit SitOutButton(AnteDialog* owner) : owner(owner) {}
  void Click() override;
  AnteDialog* owner;
};

class AnteDialog : public PokerDialogBox {
 public:
  void Init() override;
  void Open();
  // The user antes, or sits the hand out (refused while only one opponent
  // is seated: the hand needs two players): the hand is counted and dealt.
  void Ante();
  void SitOut();

  AnteButton* GetAnteButton() const { return anteButton; }
  SitOutButton* GetSitOutButton() const { return sitOutButton; }

 private:
  void Answer(bool play);

  AnteButton* anteButton = nullptr;
  SitOutButton* sitOutButton = nullptr;
};

class CallCheckButton : public kivButton {
 public:
  explicit CallCheckButton(MakePlayDialog* owner) : owner(owner) {}
  void Click() override;
  MakePlayDialog* owner;
};

class RaiseOpenButton : public kivButton {
 public:
  explicit RaiseOpenButton(MakePlayDialog* owner) : owner(owner) {}
  void Click() override;
  MakePlayDialog* owner;
};

class FoldButton : public kivButton {
 public:
  explicit FoldButton(MakePlayDialog* owner) : owner(owner) {}
  void Click() override;
  MakePlayDialog* owner;
};

class MakePlayDialog : public PokerDialogBox {
 public:
  void Init() override;
  // Laid out for checking (nothing to call) or calling; the amounts in
  // dollars except the chips to call.
  void Open(int32_t nBankroll, int32_t nChipsToCall, bool bRaisePossible, bool bNothingToCall,
            int32_t nRaiseAllowance);
  void HideControls();
  // The user's answer: 1 check or call, 2 open or raise, 3 fold.
  void Answer(int answer);

  CallCheckButton* GetCallCheckButton() const { return callCheckButton; }
  RaiseOpenButton* GetRaiseOpenButton() const { return raiseOpenButton; }
  FoldButton* GetFoldButton() const { return foldButton; }
  kivText* GetAmountToCallText() const { return amountToCallText; }
  kivText* GetBankrollText() const { return bankrollText; }
  kivText* GetPotText() const { return potText; }
  bool IsCheckLayout() const { return bCheckLayout; }

 private:
  CallCheckButton* callCheckButton = nullptr;
  RaiseOpenButton* raiseOpenButton = nullptr;
  FoldButton* foldButton = nullptr;
  kivText* amountToCallText = nullptr;
  kivText* bankrollText = nullptr;
  kivText* bankrollLabel = nullptr;
  kivText* amountToCallLabel = nullptr;
  kivRect* separators[4] = {};
  kivText* potLabel = nullptr;
  kivText* potText = nullptr;
  bool bCheckLayout = true;
};

class DiscardOKButton : public kivButton {
 public:
  explicit DiscardOKButton(DiscardDialog* owner) : owner(owner) {}
  void Click() override;
  DiscardDialog* owner;
};

// One of the user's five cards; a click, a right-button press or its digit
// key marks it for discard or holds it again.
class DiscardButton : public kivButton {
 public:
  DiscardButton(DiscardDialog* owner, int16_t position) : owner(owner), shPosition(position) {}
  void Click() override;
  void RightMouseDown(kivEvent& event) override;
  bool AcceptsRightMouseDown(kivEvent& event) override;
  DiscardDialog* owner;
  int16_t shPosition;
};

class DiscardDialog : public PokerDialogBox {
 public:
  void Init() override;
  // Shows the player's five cards, every one held; at most nDiscardLimitIn
  // of them may be marked.
  void Open(const PokerPlayer* player, int32_t nDiscardLimitIn, const uint8_t* initialFlags);
  void HideControls();
  // Marks the card at the position for discard or holds it again; nothing at
  // the limit.
  void Toggle(int position);
  void Confirm();

  DiscardOKButton* GetOKButton() const { return okButton; }
  DiscardButton* GetCardButton(int position) const { return cardButtons[position]; }
  kivText* GetCardLabel(int position) const { return cardLabels[position]; }
  kivView* GetDiscardMark(int position) const { return discardMarks[position]; }
  int32_t GetDiscardCount() const { return nDiscardCount; }

 private:
  DiscardOKButton* okButton = nullptr;
  DiscardButton* cardButtons[5] = {};
  kivText* cardLabels[5] = {};
  kivView* discardMarks[5] = {};
  int32_t nDiscardLimit = 3;
  int32_t nDiscardCount = 0;
};
