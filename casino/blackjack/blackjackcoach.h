// What the strategy coach says, as string ids with their arguments: the
// texts stay window-free so the rules' tests read them, and the table turns
// them into words with the shell's string table when it shows them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A text: a string id filled with its arguments in order, a number, or
// (with neither id nor number) its arguments one after the other, a space
// between each.
struct BlackjackCoachText {
  std::string id;
  std::vector<BlackjackCoachText> args;
  bool isNumber = false;
  int number = 0;

  static BlackjackCoachText Id(const char* key) { return BlackjackCoachText{key, {}, false, 0}; }
  static BlackjackCoachText Number(int value) { return BlackjackCoachText{"", {}, true, value}; }
  BlackjackCoachText& With(BlackjackCoachText arg) {
    args.push_back(std::move(arg));
    return *this;
  }
  BlackjackCoachText& With(int value) { return With(Number(value)); }

  // The words: each %d, %hd or %s of the looked-up text takes the next
  // argument's words ("%%" a percent sign); a conversion without an
  // argument is left out, so a damaged text cannot read past what it was
  // given.
  std::string Render(const std::function<std::string(const char*)>& lookUp) const;
};

// One topic of the tutorial panel as the coach writes it: its caption and
// text, and a chart picture with the highlight over one of its cells.
struct BlackjackCoachTopic {
  int topic = 0;
  std::string caption;
  BlackjackCoachText text;
  int32_t picture = 0;
  int32_t highlight = 0;
  int highlightX = 0;
  int highlightY = 0;
};

// The strategy charts by view number and the highlight drawn over a cell.
constexpr int32_t BJ_CHART_SOFT_DOUBLE = 5043;
constexpr int32_t BJ_CHART_HARD = 5044;
constexpr int32_t BJ_CHART_SOFT = 5045;
constexpr int32_t BJ_CHART_PAIRS = 5046;
constexpr int32_t BJ_CHART_SURRENDER = 5047;
constexpr int32_t BJ_CHART_HARD_DOUBLE = 5048;
constexpr int32_t BJ_CHART_HIGHLIGHT = 5019;
// A chart's cells: 14 pixels per dealer card (2 to ace), 18 per row, the
// first cell at (39, 60) of the picture.
constexpr int BJ_CHART_CELL_WIDTH = 14;
constexpr int BJ_CHART_CELL_HEIGHT = 18;
constexpr int BJ_CHART_LEFT = 39;
constexpr int BJ_CHART_TOP = 60;
