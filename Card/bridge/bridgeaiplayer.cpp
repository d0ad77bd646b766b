#include "Card/bridge/bridgeaiplayer.h"

// No trial deals are kept yet, so there is nothing to free.
void BridgeAIPlayer::FreeTrialCache() {}
