// The player selection: the profile's players in a list, a new one through
// the name entry, the selected one deleted after the delete prompt, and OK,
// which saves the player who played and makes the selected one current.
#pragma once

#include <cstdint>

#include "bonus/ui/dialog.h"

class CSelectPlayerDialog : public CDialog {
 public:
  static constexpr int32_t kPlayerLimit = 100;

  int32_t Load(CGameContext* context);
  // The buttons by the number of players, the list, its selection.
  void Refresh();
  void Redraw(CDialog* child) override;
  int32_t OnCommand(CControl* control) override;

  int32_t GetDeletionRow() const { return m_deletionRow; }

 private:
  int32_t m_deletionRow = -1;
  int32_t m_newPlayer = 0;
  int32_t m_deleted = 0;
};
