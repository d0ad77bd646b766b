// The root of every scene, shell and game class of the engine programs: any
// of them can sit in a kivList and be deleted through the one virtual
// destructor.
#pragma once

class kivObject {
 public:
  kivObject() = default;
  // Defined here so that window-free libraries (a game's rules) can derive
  // from it without linking the scene layer.
  virtual ~kivObject() = default;
};
