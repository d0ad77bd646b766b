// Where the main navigation places a new button before its carousel moves it:
// the start of the first column of the screen's column list. The sub-screen
// leans its point to the right the further it stands from the middle of the
// screen.
#pragma once

#include "kivlib/platform/geometry.h"

// One column of buttons: its start point and the x and y it may reach.
struct NavColumn {
  int x;
  int y;
  int right;
  int bottom;
};

class MainScreenLayoutManager {
 public:
  MainScreenLayoutManager();
  explicit MainScreenLayoutManager(const NavColumn& first);
  virtual ~MainScreenLayoutManager();

  // The point at which the next button is placed.
  virtual kivPoint GetPoint() const;

 protected:
  NavColumn m_oFirstColumn;
};

class SubScreenLayoutManager : public MainScreenLayoutManager {
 public:
  SubScreenLayoutManager();

  // x moves right by (300 - y)² × 0.0003 (single precision, truncated).
  kivPoint GetPoint() const override;
};
