#include "shell/highscorestag.h"

HighScoresTag::HighScoresTag() = default;
HighScoresTag::~HighScoresTag() = default;

void HighScoresTag::Refresh(bool) { ++m_nRefreshes; }
