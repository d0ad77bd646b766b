/*
 * Gives a new navigation button its start point: the base class returns the start of its first
 * column, and the sub-screen's class shifts that point's x.
 */
#include "Shared/navlayout.h"

namespace {

constexpr NavColumn MAIN_FIRST_COLUMN{290, 170, 450, 582};
constexpr NavColumn SUB_FIRST_COLUMN{270, 60, 410, 231};

}  // namespace

MainScreenLayoutManager::MainScreenLayoutManager() : m_oFirstColumn(MAIN_FIRST_COLUMN) {}
MainScreenLayoutManager::MainScreenLayoutManager(const NavColumn& first) : m_oFirstColumn(first) {}
MainScreenLayoutManager::~MainScreenLayoutManager() = default;

kivPoint MainScreenLayoutManager::GetPoint() const { return {m_oFirstColumn.x, m_oFirstColumn.y}; }

SubScreenLayoutManager::SubScreenLayoutManager() : MainScreenLayoutManager(SUB_FIRST_COLUMN) {}

kivPoint SubScreenLayoutManager::GetPoint() const {
  kivPoint point = MainScreenLayoutManager::GetPoint();
  // Squaring leans points above and below 300 alike, always rightwards. For y 60: 240² is 57600,
  // the lean 17.28, cut to 17, so x goes from 270 to 287.
  const float lean = static_cast<float>((300 - point.y) * (300 - point.y)) * 0.0003f;
  point.x += static_cast<int>(lean);
  return point;
}
