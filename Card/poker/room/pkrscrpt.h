// The two scripts of a hand, run one after the other as the room script's
// child: the deal (who plays, the dealer, the antes, five cards each) and the
// hand itself. Each cues the room script when it ends.
#pragma once

#include "kivlib/kivscript.h"

class DealDrawScript : public kivScript {
 public:
  explicit DealDrawScript(kivScript* caller) : kivScript(caller) {}
  void ChangeState(int state) override;
};

// The hand after the deal: the betting rounds round the draw, the showdown,
// the payment and the remarks.
class PokerDrawPlayScript : public kivScript {
 public:
  explicit PokerDrawPlayScript(kivScript* caller) : kivScript(caller) {}
  void ChangeState(int state) override;
};
