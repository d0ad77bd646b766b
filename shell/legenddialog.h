// The legend of a game: its pages of symbol pictures, one at a time, with
// arrows between them and Done. The game's room interface lists the pages.
#pragma once

#include <cstdint>
#include <vector>

#include "kivlib/kivdialogbox.h"

// One page of a game's legend; a list of them ends with a view of 0.
struct LegendEntry {
  int32_t view = 0;
};

class LegendDialog : public kivDialogBox {
 public:
  static constexpr int ID_DONE = 1;
  static constexpr int ID_PREVIOUS = 2;
  static constexpr int ID_NEXT = 3;
  static constexpr int ID_PAGE = 4;
  // Only the first pages count.
  static constexpr int MAX_PAGES = 10;

  LegendDialog();
  ~LegendDialog() override;

  // Lays the dialog out for the current game's legend and shows its first
  // page; false when the game has no page (the dialog is then to be closed).
  bool FillForGame();
  void ButtonClicked(int id) override;

  int GetPageCount() const { return static_cast<int>(m_aPages.size()); }
  int GetCurrentPage() const { return m_nPage; }

 private:
  void ShowPage(int page);

  std::vector<int32_t> m_aPages;
  int m_nPage = 0;
  bool m_bBuilt = false;
};
