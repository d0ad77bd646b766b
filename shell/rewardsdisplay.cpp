/*
 * Defines the global pointer to the rewards dialog, null at start.
 */
#include "shell/rewardsdisplay.h"

RewardsMainDialog* g_poRewardsDialog = nullptr;
