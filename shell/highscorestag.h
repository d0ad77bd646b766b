// The room's tag with the current game's best score. The high-score board
// fills it in; the shell only asks it to refresh after a table changed.
#pragma once

#include "kivlib/kivobject.h"

class HighScoresTag : public kivObject {
 public:
  HighScoresTag();
  ~HighScoresTag() override;

  void Setup() {}
  // Re-reads the current game's best row.
  void Refresh(bool show);
  int GetRefreshCount() const { return m_nRefreshes; }

 private:
  int m_nRefreshes = 0;
};
