/*
 * Turns hole numbers into board-relative points by cutting a track into pieces: first side up, top
 * bend, far side down, bottom bend, middle up, shared last hole. Straight pieces share one row
 * formula and the bends come from tables. Nothing is stored; the last function picks drawing
 * priorities for two pegs from their holes alone.
 */
#include "Card/cribbage/room/cribbageboardgeometry.h"

#include <algorithm>

#include "kivlib/platform/osutil.h"

namespace {

constexpr kivPoint TOP_BEND[2][8] = {
    {{24, 38}, {31, 25}, {42, 16}, {56, 11}, {70, 11}, {84, 16}, {95, 25}, {102, 38}},   // B
    {{9, 32}, {19, 15}, {34, 2}, {53, -5}, {73, -5}, {92, 2}, {107, 15}, {117, 32}},     // A
};
constexpr kivPoint BOTTOM_BEND[2][5] = {
    {{105, 460}, {100, 472}, {88, 477}, {76, 472}, {71, 460}},   // B
    {{121, 460}, {111, 484}, {88, 493}, {65, 484}, {55, 460}},   // A
};
// The x of the first side, the far side and the middle.
constexpr int SIDE_X[2][3] = {{21, 105, 71}, {5, 121, 55}};

int TrackIndex(int track) { return track == CRIBBAGE_TRACK_A ? 1 : 0; }

}  // namespace

// Integer division adds 6 more after each fifth hole: k 4 gives 404, k 5 gives 388.
int CribbageHoleRowY(int k) { return 444 - 10 * k - 6 * (k / 5); }

kivPoint CribbageHolePosition(int track, int hole) {
  const int t = TrackIndex(track);
  hole = std::clamp(hole, 0, CRIBBAGE_GAME_HOLE);
  if (hole <= 35) return {SIDE_X[t][0], CribbageHoleRowY(hole)};
  if (hole <= 43) return TOP_BEND[t][hole - 36];
  // The far side runs downwards, so its rows count back: hole 44 is row 35, hole 79 row 0.
  if (hole <= 79) return {SIDE_X[t][1], CribbageHoleRowY(79 - hole)};
  if (hole <= 84) return BOTTOM_BEND[t][hole - 80];
  if (hole <= 119) return {SIDE_X[t][2], CribbageHoleRowY(hole - 85)};
  return {63, 31};
}

kivPoint CribbageStartPosition(int track, int peg) {
  return {SIDE_X[TrackIndex(track)][0], 469 + 12 * std::clamp(peg, 0, 2)};
}

kivPoint CribbageGamesWonPosition(int track, int gamesWon) {
  return {6 + 19 * (std::clamp(gamesWon, 1, 7) - 1), track == CRIBBAGE_TRACK_A ? 518 : 534};
}

CribbagePegOrder CribbageOrderPegs(int track, int cur, int other) {
  if (cur == other && cur != 0) Assert("curPegValue != otherPegValue", __FILE__, __LINE__);
  const bool a = track == CRIBBAGE_TRACK_A;
  auto inU = [a](int hole) { return a ? (hole >= -1 && hole <= 35) || (hole >= 81 && hole <= 120) : hole >= 36 && hole <= 80; };
  // From hole 42 to 82 the track leads down the picture, so a moved peg that is ahead stands lower
  // and gets the higher number.
  auto inD = [](int hole) { return hole >= 42 && hole <= 82; };
  if (!a && cur == 36 && other == 35) return {5, 6};
  if (!a && cur == 81 && other == 80) return {4, 3};
  if (inU(cur) && !inU(other)) return {6, -1};
  if (inU(cur)) return inD(cur) ? CribbagePegOrder{6, 5} : CribbagePegOrder{5, 6};
  if (inU(other)) return {3, -1};
  return inD(cur) ? CribbagePegOrder{4, 3} : CribbagePegOrder{3, 4};
}
