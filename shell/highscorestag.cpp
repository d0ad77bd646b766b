/*
 * Writes the leader's name and score, formatted by the current game, into one text line and shows
 * a medal with it if the game has one. Setup must run once before Refresh, which keeps the leader
 * in m_szLeader and m_nScore to spare later reads of the table.
 */
#include "shell/highscorestag.h"

#include <cstdio>

#include "kivlib/kivview.h"
#include "shell/highscores.h"
#include "shell/roominterface.h"
#include "shell/shell.h"

HighScoresTag::HighScoresTag() { pendingFeatures.Delete(this); }

HighScoresTag::~HighScoresTag() {
  delete m_poMedal;
  m_poMedal = nullptr;
}

void HighScoresTag::Setup() {
  Init("", 0, 0, 0, 0, 0, 5000, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  Hide();
  Shell* shell = GetShell();
  RoomInterface* game = shell ? shell->GetCurrentRoomInterface() : nullptr;
  if (!game || game->GetHighScoresTagView() == 0) return;
  m_poMedal = MakeWidgetPart(new kivView);
  m_poMedal->SetPlane(m_poPlane);
  m_poMedal->SetViewAndInit(0, 0, 0, GetPriority() - 1, -1);
  m_poMedal->Hide();
}

void HighScoresTag::Refresh(bool reload) {
  ++m_nRefreshes;
  Shell* shell = GetShell();
  RoomInterface* game = shell ? shell->GetCurrentRoomInterface() : nullptr;
  if (!game) return;
  SetWidth(295);
  SetHeight(17);
  MoveTo(game->GetHighScoresTagX(), game->GetHighScoresTagY());
  // The value from GetHighScoresTagWidth is used as the font here; the line's width is the fixed
  // 295.
  SetFont(game->GetHighScoresTagWidth(), -1, KIV_DEFAULT_TEXT_COLOR);
  if (m_nScore == -1 || reload) {
    HighScoreEntry leader;
    if (!shell->ReadHighScores(&leader, 1)) return;
    m_szLeader = leader.m_szName;
    m_nScore = leader.m_nScore;
  }
  SetJustification(JUSTIFY_RIGHT | JUSTIFY_VCENTER);
  char score[32] = "";
  game->FormatScore(m_nScore, score, sizeof score);
  char text[128];
  std::snprintf(text, sizeof text, "%s   %s", m_szLeader.c_str(), score);
  SetTextFit(text);
  Show();
  if (m_poMedal) {
    m_poMedal->SetView(game->GetHighScoresTagView());
    m_poMedal->Show();
  }
}

void HighScoresTag::Hide() {
  kivText::Hide();
  // Setup calls this before the medal exists, and a tag view of 0 means none is made.
  if (m_poMedal) m_poMedal->Hide();
}
