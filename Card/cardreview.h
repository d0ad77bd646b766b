// The places the four-player trick reviews share (Hearts and Euchre): each
// seat's card of the shown trick, its name plate, and the leader's and the
// winner's markers beside that card, in the review's own pixels, by seat
// (South, West, North, East). Index 0 is the whole hand's review, 1 the
// last trick's.
#pragma once

#include "kivlib/platform/geometry.h"

inline constexpr kivPoint REVIEW_TRICK_POINTS[2][4] = {{{250, 312}, {169, 267}, {250, 186}, {295, 267}},
                                                       {{152, 199}, {71, 154}, {152, 73}, {197, 154}}};
inline constexpr kivPoint REVIEW_PLATE_POINTS[2][4] = {{{249, 523}, {18, 284}, {249, 100}, {495, 284}},
                                                       {{157, 313}, {4, 180}, {157, 49}, {312, 180}}};
// The markers beside a trick card; the winner's moves down when it led too,
// so that both show.
inline constexpr kivPoint REVIEW_MARKER_OFFSETS[4] = {{0, 90}, {0, 0}, {55, 0}, {90, 55}};
inline constexpr kivPoint REVIEW_BELOW_LEADER_OFFSETS[4] = {{0, 68}, {0, 22}, {55, 22}, {90, 33}};
