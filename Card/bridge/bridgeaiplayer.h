// The computer bridge player. For now only the trial-deal cache's release is
// here, which the rules call whenever the deal in play is replaced; the cache
// itself comes with the computer players' card play.
#pragma once

class BridgeAIPlayer {
 public:
  // Frees the cache of trial deals kept for the deal in play.
  static void FreeTrialCache();
};
