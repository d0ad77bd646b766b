// A sprite group: screen objects kept together as one run of a screen's
// draw list, sortable by a comparator (the game sorts its cards by depth).
#pragma once

#include <cstdint>

#include "bonus/engine/array.h"
#include "bonus/engine/screenobject.h"

class CScreen;

class CSpriteCompare {
 public:
  virtual ~CSpriteCompare() = default;
  // Negative when a belongs before b; every pair is equal here.
  virtual int32_t Compare(CScreenObject* a, CScreenObject* b) {
    (void)a;
    (void)b;
    return 0;
  }
};

class CSpriteGroup {
 public:
  CSpriteGroup() = default;
  virtual ~CSpriteGroup() = default;
  CSpriteGroup(const CSpriteGroup&) = delete;
  CSpriteGroup& operator=(const CSpriteGroup&) = delete;

  // Appends the members to the screen's draw list, once.
  void Attach(CScreen* target);
  // A new member: in the draw list at the place of the one added before it
  // (under the earlier ones) while attached.
  void Add(CScreenObject* object);
  // Takes the members out of the draw list; the group stays bound to its
  // screen and later members go where the run was.
  void RemoveFromScreen();
  void Clear();
  // Sorts the members and their run of the draw list (null: every pair equal).
  void Sort(CSpriteCompare* compare);

  CScreen* GetScreen() const { return screen; }
  int32_t GetStart() const { return start; }
  int32_t GetCount() const { return members.GetCount(); }
  CScreenObject* GetAt(int32_t i) const { return members[i]; }

 private:
  // Finds where the run starts now (objects inserted or removed before it
  // move it): the first listed member; the list's end when none is listed.
  void FindRun();
  // How many entries from start on are members.
  int32_t RunLength() const;
  bool IsMember(CScreenObject* object) const;

  CScreen* screen = nullptr;
  CArray<CScreenObject*> members;
  int32_t start = -1;
  CSpriteCompare defaultCompare;
};
