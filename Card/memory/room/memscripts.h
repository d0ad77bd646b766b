// Memory Match's seven animations. Three turn one card over (the card is
// their client): face up, the twin a wild card reveals, face down. Two run
// as the room script's child after the second card of a turn (a match fades
// the cards away, a miss turns them back) and two before a two-player board
// (the peek screen, the blackout round's curtain). Each child ends by naming
// the room script's next state and dropping itself; nothing may touch it
// after.
#pragma once

#include "kivlib/kivscript.h"

class kivProp;
class kivView;

class BackToFrontScript : public kivScript {
 public:
  void DoState() override;
};

class WildCardBackToFrontScript : public BackToFrontScript {};

class FrontToBackScript : public kivScript {
 public:
  void DoState() override;
};

class MatchScript : public kivScript {
 public:
  void DoState() override;
};

class NoMatchScript : public kivScript {
 public:
  void DoState() override;
};

class PeekScreenScript : public kivScript {
 public:
  static constexpr int VIEW = 2523;
  PeekScreenScript();
  ~PeekScreenScript() override;
  void DoState() override;
  kivView* GetScreen() const { return m_pScreen; }

 private:
  kivView* m_pScreen = nullptr;
};

class BlackOutScript : public kivScript {
 public:
  static constexpr int VIEW = 2468;
  ~BlackOutScript() override;
  void DoState() override;
  kivProp* GetCurtain() const { return m_pCurtain; }

 private:
  kivProp* m_pCurtain = nullptr;
};
