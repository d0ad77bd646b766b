// The line on a game table that names the current leader of the game's
// high scores and the score, with an optional medal beside it. The room
// makes it once and refreshes it when a table changes.
#pragma once

#include <string>

#include "kivlib/kivtext.h"

class kivView;

class HighScoresTag : public kivText {
 public:
  HighScoresTag();
  ~HighScoresTag() override;
  HighScoresTag(const HighScoresTag&) = delete;
  HighScoresTag& operator=(const HighScoresTag&) = delete;

  void Setup();
  // Places and shows the tag; reads the leader again when asked or when it
  // was never read. A table that cannot be read leaves the tag as it was.
  void Refresh(bool reload);
  // Hides the medal too.
  void Hide() override;

  const std::string& GetLeaderName() const { return m_szLeader; }
  int GetLeaderScore() const { return m_nScore; }
  kivView* GetMedal() const { return m_poMedal; }
  int GetRefreshCount() const { return m_nRefreshes; }

 private:
  std::string m_szLeader;
  int m_nScore = -1;
  kivView* m_poMedal = nullptr;
  int m_nRefreshes = 0;
};
