// The backgrounds dialog: the table background, or a new random one each
// time, chosen from the product's backgrounds; those not bought with
// rewards are greyed and cannot be chosen. The choice goes into the
// player's profile on OK or Apply.
#pragma once

#include <cstdint>

#include "shell/dialogparts.h"
#include "kivlib/kivlistbox.h"
#include "shell/messagebox.h"

class kivEvent;

// One row: a background's name and id; -1 is the random choice.
class BackgroundsListText : public kivListBoxItem {
 public:
  explicit BackgroundsListText(int32_t id) : m_nId(id) {}
  int32_t GetBackgroundId() const { return m_nId; }

 private:
  int32_t m_nId;
};

class BackgroundsDialogHelpGroupBox : public HelpGroupBox {
 public:
  void HandleEvent(kivEvent& event) override;
};

class BackgroundsDialog : public dialogparts::ApplyDialog {
 public:
  static constexpr int ID_OK = 0;
  static constexpr int ID_CANCEL = 1;
  static constexpr int ID_APPLY = 2;
  static constexpr int ID_LIST = 0;
  static constexpr int ID_PREVIEW = 0;
  static constexpr int ID_FRAME = 1;
  static constexpr int ID_NAME = 1;
  static constexpr int RANDOM = -1;
  // The picture of the random row.
  static constexpr int32_t RANDOM_THUMBNAIL = 2300598;
  // The frame around the preview, as the card games number it.
  static constexpr int32_t FRAME_VIEW = 3300244;

  // Where the card games place the dialog's parts.
  static const dialogparts::ChooserLayout& CardGamesLayout();

  BackgroundsDialog();
  ~BackgroundsDialog() override;

  void Init() override;
  void ListChanged(int id) override;

  // Shows the help of the control under the event; false when none is.
  bool UpdateRolloverHelp(kivEvent& event);
  // The selected row's value; RANDOM for the random row, 0 for none.
  int32_t GetSelectedBackground();

 private:
  void FillList();
  void SelectCurrent();
  // The selection into the profile; the room shows a changed background,
  // and Apply shows a new random one each time.
  void ApplyChoice(bool applyButton) override;
  void Close() override;

  BackgroundsDialogHelpGroupBox* m_poHelpBox = nullptr;
};
