// The cards dialog: the card back (unless the room forces one) and the
// card front design, chosen from the product's tables with a preview of
// each; those not bought with rewards are greyed and cannot be chosen.
#pragma once

#include <cstdint>

#include "shell/dialogparts.h"
#include "kivlib/kivlistbox.h"
#include "shell/messagebox.h"

class kivEvent;

// A back's row: its name and picture.
class CardBacksListText : public kivListBoxItem {
 public:
  explicit CardBacksListText(int32_t id) : m_nId(id) {}
  int32_t GetCardBackId() const { return m_nId; }

 private:
  int32_t m_nId;
};

// A front's row: its name and index in the product's fronts.
class CardFrontsListText : public kivListBoxItem {
 public:
  explicit CardFrontsListText(int32_t front) : m_nFront(front) {}
  int32_t GetCardFront() const { return m_nFront; }

 private:
  int32_t m_nFront;
};

class CardsDialogHelpGroupBox : public HelpGroupBox {
 public:
  void HandleEvent(kivEvent& event) override;
};

class CardsDialog : public dialogparts::ApplyDialog {
 public:
  static constexpr int ID_OK = 0;
  static constexpr int ID_CANCEL = 1;
  static constexpr int ID_APPLY = 2;
  static constexpr int ID_BACKS = 0;
  static constexpr int ID_FRONTS = 1;
  static constexpr int ID_BACK_PREVIEW = 0;
  static constexpr int ID_FRONT_PREVIEW = 1;
  // The last cel a preview of a picture deck shows.
  static constexpr int LAST_PREVIEW_CEL = 51;

  CardsDialog();
  ~CardsDialog() override;

  // Where the card games place the dialog's parts.
  static const dialogparts::ChooserLayout& CardGamesLayout();

  void Init() override;
  void ListChanged(int id) override;

  // Select the rows of the shell's current back and front.
  void SelectCurrentBack();
  void SelectCurrentFront();
  // The selected back's picture; 0 when none is selected.
  int32_t GetSelectedBack();
  // The selected front's index; -1 when none is selected.
  int GetSelectedFront();
  bool ShowsBacks() const { return m_bBacks; }
  bool ShowsFronts() const { return m_bFronts; }
  // Shows the help of the control under the event; false when none is.
  bool UpdateRolloverHelp(kivEvent& event);

 private:
  void AddBacks(const dialogparts::ChooserLayout& at);
  void AddFronts();
  // A front preview shows the picture, at its last cel up to 51 for a
  // picture deck.
  void ShowFront(int32_t view);
  void ApplyChoice(bool applyButton) override;
  void Close() override;

  bool m_bBacks = false;
  bool m_bFronts = false;
  CardsDialogHelpGroupBox* m_poHelpBox = nullptr;
};
