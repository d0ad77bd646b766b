// The root of every scene, shell and game class of the engine programs: any
// of them can sit in a kivList and be deleted through the one virtual
// destructor.
#pragma once

class kivObject {
 public:
  kivObject() = default;
  virtual ~kivObject();
};
