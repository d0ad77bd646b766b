// What a room shows of the rewards economy besides its reward notice
// (rewards.h) and its high-score tag (highscorestag.h): the win animation
// (winanimation.h), the high-score board with its attract mode
// (highscoresdialog.h), the rewards dialog and the warning before a game
// that pays rewards (rewardsdialogs.h).
#pragma once

#include "shell/highscoresdialog.h"
#include "shell/rewardsdialogs.h"
#include "shell/winanimation.h"

extern HighScoresDialog* g_poHighScoresDialog;
extern RewardsMainDialog* g_poRewardsDialog;
