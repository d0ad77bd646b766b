// What the calls of the auctions opened 1H and 1S show, written from the
// bidding system's description and not from the rules' steps: for random
// hands on each line, the call the rules choose (before the frame's
// part-score adjustment) must fit what that call claims.
#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "Card/bridge/bridgeaistandardtables.h"
#include "bridgeaibiddingtesting.h"
#include "tools/common/bridgebidcase.h"

namespace bridgeaitest {
namespace {

// The values 0 to 3 serve as array indices into len and pts, and are passed as suit codes to
// Player::GetSuitFromCode, which reads 0 as clubs and 3 as spades. The order therefore has to stay
// as it is. The enum is unscoped so that len[H] or a loop from C to S needs no cast.
enum { C, D, H, S };

// What a claim may look at: one hand reduced to counts, plus the score of its side. The test fills
// a fresh one for every deal from the evaluated situation, so a claim can be written without
// touching the player's own types.
struct View {
  int hcp = 0;
  int len[4] = {};
  // High-card points within each suit, by suit code. The claims after 1H 1S use them to judge
  // three-card support: three spades with 5 points there may raise to 2S, with 4 they may not.
  int pts[4] = {};
  bool bal = false;
  // Length of the shortest suit, so 1 or less means a singleton or void somewhere. The weak raises
  // on five trumps ask for it.
  int shortest = 0;
  // Our part score. Game takes 100 points below the line, which is where the limits in the claims
  // come from: 1N scores 40 and is game from 60, 2N scores 70 and is game from 30, two of a major
  // scores 60 and is game from 40, three of a major scores 90 and is game from 10.
  int ps = 0;
  // Our side's vulnerability; the claim for 4H over 1H is the one that reads it.
  bool vul = false;
  // No singleton or void outside spades, the suit opener shows after 1S 2N.
  bool NoSideShortness() const { return len[C] >= 2 && len[D] >= 2 && len[H] >= 2; }
};

// One claim about one call. It is a necessary condition and is tested in that direction: a hand
// that makes the call must satisfy it, but a hand that satisfies it may well bid something else.
// Claims of neighbouring calls may therefore overlap.
struct Meaning {
  // Opener's and responder's calls in turn, separated by blanks. The text is also the key by which
  // rows are grouped, so rows of one line must spell it alike.
  const char* calls;  // our side's calls before the call judged
  // Compared by its call code and not as text; a pass is written "Pass".
  const char* call;
  std::function<bool(const View&)> holds;
};

// Both ends belong to the range: In(v.hcp, 6, 10) accepts 6 and 10 and refuses 5 and 11.
bool In(int value, int low, int high) { return value >= low && value <= high; }

// Opener's rebid after a one-over-one or 1N response, and the two-level
// responses, in the three strengths: up to 16, 17 to 18, 19 or more.
const std::vector<Meaning>& Meanings() {
  // Built on the first call and kept until the program ends, so the test can hold pointers to the
  // rows. The order of the rows has no effect on the result. A call without a row on its line is
  // simply not judged, so a new call in the rules needs a row here to be covered.
  static const std::vector<Meaning> meanings = {
      // Responses to 1H.
      {"1H", "1S", [](const View& v) { return v.hcp >= 6 && v.len[S] >= 4; }},
      {"1H", "1N", [](const View& v) {
         // Two kinds of hand. The weak one denies four spades and three hearts, with which it has
         // 1S or 2H to bid. The strong one is the 15 to 17 hand that otherwise jumps to 3N: with a
         // part score of 60, the 40 points of 1N already complete the game.
         return (In(v.hcp, 6, 10) && v.len[S] <= 3 && v.len[H] <= 2) ||
                (In(v.hcp, 15, 17) && v.bal && v.len[H] == 2 && v.ps >= 60);
       }},
      {"1H", "2C", [](const View& v) { return v.hcp >= 11 && v.len[C] >= 4 && v.len[S] <= 3 && v.len[H] <= 2; }},
      {"1H", "2D", [](const View& v) { return v.hcp >= 11 && v.len[D] >= 4 && v.len[S] <= 3 && v.len[H] <= 2; }},
      {"1H", "2H", [](const View& v) {
         // At a part score of 40, 2H is worth game (40 + 60), so the second half lets in hands up
         // to 12 points and drops both the lower limit and the limit on spades. Without it a
         // 12-point raise at 40 would be reported, although a jump gains nothing there.
         return v.len[H] >= 3 && ((In(v.hcp, 6, 10) && v.len[S] <= 3) || (v.ps >= 40 && v.hcp <= 12));
       }},
      {"1H", "2S", [](const View& v) { return v.hcp >= 17 && v.len[S] >= 5; }},
      {"1H", "3C", [](const View& v) { return v.hcp >= 17 && v.len[C] >= 5; }},
      {"1H", "3D", [](const View& v) { return v.hcp >= 17 && v.len[D] >= 5; }},
      {"1H", "2N", [](const View& v) { return v.hcp >= 13 && v.len[H] >= 3; }},
      {"1H", "3H", [](const View& v) {
         // The first half is the invitation, void from 40 on because 2H is game by then. The
         // second is the weak hand with five trumps and a short suit, which stops at 3H when that
         // is enough: with 8 points and a part score of 10 it bids 3H (10 + 90), with none it bids
         // 4H. Ten points fit both this row and the simple raise.
         return (In(v.hcp, 10, 12) && v.len[H] >= 3 && v.ps < 40) ||
                (v.hcp <= 10 && v.len[H] >= 5 && v.shortest <= 1 && In(v.ps, 10, 39));
       }},
      {"1H", "3N", [](const View& v) { return In(v.hcp, 15, 17) && v.bal && v.len[H] == 2 && v.ps < 60; }},
      {"1H", "4H", [](const View& v) {
         // The same weak hand as in the 3H row when no part score helps. Vulnerable it needs 6
         // points, not vulnerable it has no lower limit: with 4 points the claim holds only when
         // v.vul is false.
         return v.hcp <= 10 && v.len[H] >= 5 && v.shortest <= 1 && v.ps < 10 && (!v.vul || v.hcp >= 6);
       }},
      // Opener's rebid after 1H 1S.
      {"1H 1S", "1N", [](const View& v) {
         // The lengths alone force a flat hand, so v.bal is not asked. Clubs, diamonds and spades
         // hold at most nine cards together, which leaves at least four hearts, and with at most
         // five hearts the rest is 3-3-2 or 3-3-3. The last condition sends three good spades to
         // the 2S row.
         return v.hcp <= 16 && v.len[C] < 4 && v.len[D] < 4 && v.len[S] < 4 && v.len[H] < 6 &&
                !(v.len[S] == 3 && v.pts[S] >= 5);
       }},
      {"1H 1S", "2C", [](const View& v) { return v.len[C] >= 4 && v.hcp <= 18; }},
      {"1H 1S", "2D", [](const View& v) { return v.len[D] >= 4 && v.hcp <= 18; }},
      {"1H 1S", "2H", [](const View& v) { return v.hcp <= 16 && v.len[H] >= 6; }},
      {"1H 1S", "2S", [](const View& v) { return v.hcp <= 16 && (v.len[S] >= 4 || (v.len[S] == 3 && v.pts[S] >= 5)); }},
      {"1H 1S", "2N", [](const View& v) {
         // The same forced shape as for 1N, at 19 points or more. Three good spades are not
         // excluded here, since the simple raise to 2S is limited to 16.
         return v.hcp >= 19 && v.len[C] < 4 && v.len[D] < 4 && v.len[S] < 4 && v.len[H] < 6;
       }},
      {"1H 1S", "3C", [](const View& v) { return v.hcp >= 19 && v.len[C] >= 4; }},
      {"1H 1S", "3D", [](const View& v) { return v.hcp >= 19 && v.len[D] >= 4; }},
      {"1H 1S", "3H", [](const View& v) { return In(v.hcp, 17, 18) && v.len[C] < 4 && v.len[D] < 4 && v.len[S] < 4; }},
      {"1H 1S", "3S", [](const View& v) { return v.hcp >= 17 && v.len[S] >= 4 && v.len[C] < 4 && v.len[D] < 4; }},
      {"1H 1S", "4H", [](const View& v) { return v.hcp >= 19 && v.len[H] >= 6; }},
      // Opener's rebid after 1H 1N.
      {"1H 1N", "Pass", [](const View& v) { return v.hcp <= 16 && v.len[C] < 4 && v.len[D] < 4 && v.len[H] < 6; }},
      {"1H 1N", "2C", [](const View& v) { return v.len[C] >= 4 && v.hcp <= 18; }},
      {"1H 1N", "2D", [](const View& v) { return v.len[D] >= 4 && v.hcp <= 18; }},
      {"1H 1N", "2H", [](const View& v) { return v.len[H] >= 6 && (v.hcp <= 16 || (v.hcp >= 19 && v.ps >= 40)); }},
      {"1H 1N", "2N", [](const View& v) { return In(v.hcp, 17, 18) && v.bal; }},
      {"1H 1N", "3H", [](const View& v) {
         // With 17 or 18 the balanced hands belong to 2N and the others come here, whatever their
         // heart length. From 19 on six hearts are needed, and 3H replaces 4H because 10 + 90 is
         // game. There is no upper limit on the part score, so at 40 such a hand fits both this
         // row and 2H.
         return (In(v.hcp, 17, 18) && !v.bal) || (v.hcp >= 19 && v.len[H] >= 6 && v.ps >= 10);
       }},
      {"1H 1N", "3C", [](const View& v) { return v.hcp >= 19 && v.len[C] >= 4; }},
      {"1H 1N", "3D", [](const View& v) { return v.hcp >= 19 && v.len[D] >= 4; }},
      {"1H 1N", "3S", [](const View& v) { return v.hcp >= 19 && v.len[S] >= 4; }},
      {"1H 1N", "4H", [](const View& v) { return v.hcp >= 19 && v.len[H] >= 6; }},
      {"1H 1N", "3N", [](const View& v) {
         // What remains at 19 or more once a four-card side suit or a sixth heart has been ruled
         // out; by the count of cards this is again 4-3-3-3 or 5-3-3-2.
         return v.hcp >= 19 && v.len[C] < 4 && v.len[D] < 4 && v.len[S] < 4 && v.len[H] < 6;
       }},
      // Opener's rebid after 1H 2C and 1H 2D.
      {"1H 2C", "2D", [](const View& v) { return v.len[D] >= 4 && v.hcp <= 18; }},
      {"1H 2C", "3C", [](const View& v) { return v.len[C] >= 4 && v.hcp <= 16; }},
      {"1H 2C", "2N", [](const View& v) { return (v.hcp <= 16 && v.bal) || (v.hcp >= 19 && v.ps >= 30); }},
      {"1H 2C", "2H", [](const View& v) { return v.hcp <= 16 || (v.hcp >= 19 && v.len[H] >= 6 && v.ps >= 40); }},
      {"1H 2C", "4C", [](const View& v) { return In(v.hcp, 17, 18) && v.len[C] >= 4; }},
      {"1H 2C", "3H", [](const View& v) { return In(v.hcp, 17, 18) || (v.hcp >= 19 && v.len[H] >= 6 && v.ps >= 10); }},
      {"1H 2C", "3D", [](const View& v) { return v.hcp >= 19 && v.len[D] >= 4; }},
      {"1H 2C", "4H", [](const View& v) { return v.hcp >= 19 && v.len[H] >= 6; }},
      {"1H 2C", "5C", [](const View& v) { return v.hcp >= 19 && v.len[C] >= 5; }},
      {"1H 2C", "3N", [](const View& v) { return v.hcp >= 19 && v.ps < 30; }},
      {"1H 2D", "3D", [](const View& v) { return v.len[D] >= 4 && v.hcp <= 16; }},
      {"1H 2D", "2N", [](const View& v) { return (v.hcp <= 16 && v.bal) || (v.hcp >= 19 && v.ps >= 30); }},
      {"1H 2D", "2H", [](const View& v) { return v.hcp <= 16 || (v.hcp >= 19 && v.len[H] >= 6 && v.ps >= 40); }},
      {"1H 2D", "4D", [](const View& v) { return In(v.hcp, 17, 18) && v.len[D] >= 4; }},
      {"1H 2D", "4C", [](const View& v) {
         // One call covers two strengths with different lengths: four clubs are enough at 17 or
         // 18, five are needed from 19. A hand with 20 points and four clubs must not bid 4C.
         return (In(v.hcp, 17, 18) && v.len[C] >= 4) || (v.hcp >= 19 && v.len[C] >= 5);
       }},
      {"1H 2D", "3H", [](const View& v) { return In(v.hcp, 17, 18) || (v.hcp >= 19 && v.len[H] >= 6 && v.ps >= 10); }},
      {"1H 2D", "4H", [](const View& v) { return v.hcp >= 19 && v.len[H] >= 6; }},
      {"1H 2D", "5D", [](const View& v) { return v.hcp >= 19 && v.len[D] >= 5; }},
      {"1H 2D", "3N", [](const View& v) { return v.hcp >= 19 && v.ps < 30; }},
      // Opener's rebid after the raises and the jump shifts.
      {"1H 2H", "4H", [](const View& v) { return v.hcp >= 19; }},
      {"1H 2H", "3H", [](const View& v) { return In(v.hcp, 17, 18); }},
      {"1H 2H", "Pass", [](const View& v) { return v.hcp <= 16; }},
      {"1H 2S", "4N", [](const View& v) { return v.hcp >= 17 || (v.hcp >= 15 && v.len[S] >= 4); }},
      {"1H 2S", "4S", [](const View& v) { return v.len[S] >= 3 && v.hcp <= 16; }},
      {"1H 2S", "3C", [](const View& v) { return v.len[C] >= 4 && v.len[S] <= 2; }},
      {"1H 2S", "3D", [](const View& v) { return v.len[D] >= 4 && v.len[S] <= 2; }},
      {"1H 2S", "3H", [](const View& v) { return v.len[H] >= 6 && v.len[S] <= 2; }},
      {"1H 2S", "2N", [](const View& v) { return v.ps >= 30; }},
      {"1H 2S", "3N", [](const View& v) { return v.ps < 30 && v.len[S] <= 2; }},
      {"1H 2N", "3C", [](const View& v) { return v.len[C] <= 1; }},
      {"1H 2N", "3D", [](const View& v) { return v.len[D] <= 1; }},
      {"1H 2N", "3S", [](const View& v) { return v.len[S] <= 1; }},
      {"1H 2N", "3H", [](const View& v) { return v.len[C] >= 2 && v.len[D] >= 2 && (v.hcp >= 18 || v.ps >= 10); }},
      {"1H 2N", "3N", [](const View& v) { return v.len[C] >= 2 && v.len[D] >= 2 && In(v.hcp, 15, 17); }},
      {"1H 2N", "4H", [](const View& v) { return v.len[C] >= 2 && v.len[D] >= 2 && v.hcp < 15 && v.ps < 10; }},
      {"1H 3C", "4N", [](const View& v) { return v.hcp >= 17 || (v.hcp >= 15 && v.len[C] >= 4); }},
      {"1H 3C", "4C", [](const View& v) { return v.len[C] >= 3; }},
      {"1H 3C", "Pass", [](const View& v) { return v.len[C] >= 2 && v.ps >= 40; }},
      {"1H 3C", "3S", [](const View& v) { return v.len[S] >= 4; }},
      {"1H 3C", "3D", [](const View& v) { return v.len[D] >= 4; }},
      {"1H 3C", "3H", [](const View& v) { return v.len[H] >= 6; }},
      {"1H 3D", "4N", [](const View& v) { return v.hcp >= 17 || (v.hcp >= 15 && v.len[D] >= 4); }},
      {"1H 3D", "4D", [](const View& v) { return v.len[D] >= 3 && v.ps < 40; }},
      {"1H 3D", "Pass", [](const View& v) { return v.len[D] >= 2 && v.ps >= 40; }},
      {"1H 3D", "3S", [](const View& v) { return v.len[S] >= 4; }},
      {"1H 3D", "3H", [](const View& v) { return v.len[H] >= 6; }},
      // Responses to 1S.
      {"1S", "1N", [](const View& v) {
         // As over 1H, the second half is the 3N hand that can stop lower: at 60 the 40 points of
         // 1N make game. At 50 they would not, and the 3N row, which ends below 60, takes the
         // hand.
         return (In(v.hcp, 6, 10) && v.len[S] <= 2 && v.len[H] <= 3) ||
                (In(v.hcp, 15, 17) && v.bal && v.len[S] == 2 && v.ps >= 60);
       }},
      {"1S", "2S", [](const View& v) { return v.len[S] >= 3 && (In(v.hcp, 6, 10) || (v.ps >= 40 && v.hcp <= 12)); }},
      {"1S", "2C", [](const View& v) { return v.hcp >= 11 && v.len[C] >= 4; }},
      {"1S", "2D", [](const View& v) { return v.hcp >= 11 && v.len[D] >= 4; }},
      {"1S", "2H", [](const View& v) { return v.hcp >= 11 && v.len[H] >= 4; }},
      {"1S", "2N", [](const View& v) { return v.hcp >= 13 && v.len[S] >= 4; }},
      {"1S", "3C", [](const View& v) { return v.hcp >= 17 && v.len[C] >= 5; }},
      {"1S", "3D", [](const View& v) { return v.hcp >= 17 && v.len[D] >= 5; }},
      {"1S", "3H", [](const View& v) { return v.hcp >= 17 && v.len[H] >= 5; }},
      {"1S", "3S", [](const View& v) {
         // The invitation starts at 11 here, one point higher than over 1H, so a raise with 10
         // points and three spades belongs to 2S. The weak half needs a part score of 10 to 30:
         // below that 3S is not game and the hand goes to 4S.
         return (In(v.hcp, 11, 12) && v.len[S] >= 3 && v.ps < 40) ||
                (v.hcp <= 10 && v.len[S] >= 5 && v.shortest <= 1 && In(v.ps, 10, 39));
       }},
      {"1S", "3N", [](const View& v) { return In(v.hcp, 15, 17) && v.bal && v.len[S] == 2 && v.ps < 60; }},
      {"1S", "4S", [](const View& v) { return v.hcp <= 10 && v.len[S] >= 5 && v.shortest <= 1 && v.ps < 10; }},
      // Opener's rebid after 1S 1N.
      {"1S 1N", "2C", [](const View& v) { return v.len[C] >= 4 && v.hcp <= 18; }},
      {"1S 1N", "2D", [](const View& v) { return v.len[D] >= 4 && v.hcp <= 18; }},
      {"1S 1N", "2H", [](const View& v) { return v.len[H] >= 4 && v.hcp <= 18; }},
      {"1S 1N", "2S", [](const View& v) { return v.len[S] >= 6 && (v.hcp <= 16 || (v.hcp >= 19 && v.ps >= 40)); }},
      {"1S 1N", "2N", [](const View& v) { return In(v.hcp, 17, 18) && v.bal; }},
      {"1S 1N", "3S", [](const View& v) {
         // From 19 on with six spades, the cheapest call that makes game is the right one: 2S from
         // a part score of 40, 3S from 10 to 30, 4S without one. The upper limit of 39 keeps the
         // hand at 40 for the 2S row.
         return (In(v.hcp, 17, 18) && !v.bal) || (v.hcp >= 19 && v.len[S] >= 6 && In(v.ps, 10, 39));
       }},
      {"1S 1N", "3C", [](const View& v) { return v.hcp >= 19 && v.len[C] >= 4; }},
      {"1S 1N", "3D", [](const View& v) { return v.hcp >= 19 && v.len[D] >= 4; }},
      {"1S 1N", "3H", [](const View& v) { return v.hcp >= 19 && v.len[H] >= 4; }},
      {"1S 1N", "4S", [](const View& v) { return v.hcp >= 19 && v.len[S] >= 6; }},
      {"1S 1N", "3N", [](const View& v) { return v.hcp >= 19 && v.len[C] < 4 && v.len[D] < 4 && v.len[H] < 4; }},
      // Responder's second call after 1S 1N and opener's new suit.
      {"1S 1N 2C", "3C", [](const View& v) { return v.len[C] >= 3; }},
      {"1S 1N 2C", "3S", [](const View& v) { return v.len[S] >= 3 && v.hcp >= 10; }},
      {"1S 1N 2C", "2H", [](const View& v) { return v.len[H] >= 6; }},
      {"1S 1N 2C", "3H", [](const View& v) { return v.len[H] >= 6; }},
      {"1S 1N 2C", "2D", [](const View& v) { return v.len[D] >= 6; }},
      {"1S 1N 2C", "3D", [](const View& v) { return v.len[D] >= 6; }},
      {"1S 1N 2C", "2S", [](const View& v) { return v.len[S] >= 2; }},
      {"1S 1N 2C", "Pass", [](const View& v) { return v.len[S] <= 1 || v.len[C] >= 4; }},
      {"1S 1N 2D", "3D", [](const View& v) { return v.len[D] >= 3; }},
      {"1S 1N 2D", "3S", [](const View& v) { return v.len[S] >= 3 && v.hcp >= 10; }},
      {"1S 1N 2D", "2H", [](const View& v) { return v.len[H] >= 6; }},
      {"1S 1N 2D", "3H", [](const View& v) { return v.len[H] >= 6; }},
      {"1S 1N 2D", "3C", [](const View& v) { return v.len[C] >= 6; }},
      {"1S 1N 2D", "2S", [](const View& v) { return v.len[S] >= 2; }},
      {"1S 1N 2D", "Pass", [](const View& v) { return v.len[S] <= 1 || v.len[D] >= 4; }},
      {"1S 1N 2H", "3H", [](const View& v) { return v.len[H] >= 4; }},
      {"1S 1N 2H", "4H", [](const View& v) { return v.len[H] >= 5; }},
      {"1S 1N 2H", "3S", [](const View& v) { return v.len[S] >= 3 && v.hcp >= 10; }},
      {"1S 1N 2H", "3C", [](const View& v) { return v.len[C] >= 6; }},
      {"1S 1N 2H", "3D", [](const View& v) { return v.len[D] >= 6; }},
      {"1S 1N 2H", "2S", [](const View& v) { return v.len[S] >= 2; }},
      {"1S 1N 2H", "Pass", [](const View& v) { return v.len[S] <= 1 || v.len[H] >= 4; }},
      // Opener's third call after responder's new suit, and responder's
      // answer to the jump rebids.
      {"1S 1N 2C 2D", "2S", [](const View& v) { return v.len[D] <= 1; }},
      {"1S 1N 2C 2H", "2S", [](const View& v) { return v.len[H] <= 1; }},
      {"1S 1N 2D 2H", "2S", [](const View& v) { return v.len[H] <= 1; }},
      {"1S 1N 3C", "Pass", [](const View& v) { return v.ps >= 40; }},
      {"1S 1N 3C", "3S", [](const View& v) { return v.len[S] >= 3 && v.ps >= 10; }},
      {"1S 1N 3C", "4S", [](const View& v) { return v.len[S] >= 3 && v.ps < 10; }},
      {"1S 1N 3C", "4C", [](const View& v) { return v.len[C] >= 5; }},
      {"1S 1N 3C", "3H", [](const View& v) { return v.len[H] >= 5; }},
      {"1S 1N 3C", "3D", [](const View& v) { return v.len[D] >= 5; }},
      {"1S 1N 3D", "Pass", [](const View& v) { return v.ps >= 40; }},
      {"1S 1N 3D", "3S", [](const View& v) { return v.len[S] >= 3 && v.ps >= 10; }},
      {"1S 1N 3D", "4S", [](const View& v) { return v.len[S] >= 3 && v.ps < 10; }},
      {"1S 1N 3D", "4D", [](const View& v) { return v.len[D] >= 5; }},
      {"1S 1N 3D", "3H", [](const View& v) { return v.len[H] >= 5; }},
      {"1S 1N 3H", "Pass", [](const View& v) { return v.ps >= 10; }},
      {"1S 1N 3H", "3S", [](const View& v) { return v.len[S] >= 3 && v.ps >= 10; }},
      {"1S 1N 3H", "4S", [](const View& v) { return v.len[S] >= 3 && v.ps < 10; }},
      {"1S 1N 3H", "4H", [](const View& v) { return v.len[H] >= 4; }},
      // Opener's rebid after 1S 2C, 1S 2D and 1S 2H.
      {"1S 2C", "2D", [](const View& v) { return v.len[D] >= 4 && v.hcp <= 18; }},
      {"1S 2C", "2H", [](const View& v) { return v.len[H] >= 4 && v.hcp <= 18; }},
      {"1S 2C", "3C", [](const View& v) { return v.len[C] >= 4 && v.hcp <= 16; }},
      {"1S 2C", "2N", [](const View& v) { return (v.hcp <= 16 && v.bal) || (v.hcp >= 19 && v.ps >= 30); }},
      {"1S 2C", "2S", [](const View& v) { return v.hcp <= 16 || (v.hcp >= 19 && v.len[S] >= 6 && v.ps >= 40); }},
      {"1S 2C", "4C", [](const View& v) { return In(v.hcp, 17, 18) && v.len[C] >= 4; }},
      {"1S 2C", "3S", [](const View& v) {
         // At 17 or 18 the claim says nothing about length, since the call also serves hands
         // without a better bid. Only the stronger hand promises six spades, and only while the
         // part score makes 3S game and 2S not yet.
         return In(v.hcp, 17, 18) || (v.hcp >= 19 && v.len[S] >= 6 && In(v.ps, 10, 39));
       }},
      {"1S 2C", "3D", [](const View& v) { return v.hcp >= 19 && v.len[D] >= 4; }},
      {"1S 2C", "3H", [](const View& v) { return v.hcp >= 19 && v.len[H] >= 4; }},
      {"1S 2C", "4S", [](const View& v) { return v.hcp >= 19 && v.len[S] >= 6; }},
      {"1S 2C", "5C", [](const View& v) { return v.hcp >= 19 && v.len[C] >= 5; }},
      {"1S 2C", "3N", [](const View& v) { return v.hcp >= 19 && v.ps < 30; }},
      {"1S 2D", "2H", [](const View& v) { return v.len[H] >= 4 && v.hcp <= 18; }},
      {"1S 2D", "3D", [](const View& v) { return v.len[D] >= 4 && v.hcp <= 16; }},
      {"1S 2D", "2N", [](const View& v) { return (v.hcp <= 16 && v.bal) || (v.hcp >= 19 && v.ps >= 30); }},
      {"1S 2D", "2S", [](const View& v) { return v.hcp <= 16 || (v.hcp >= 19 && v.len[S] >= 6 && v.ps >= 40); }},
      {"1S 2D", "4D", [](const View& v) { return In(v.hcp, 17, 18) && v.len[D] >= 4; }},
      {"1S 2D", "4C", [](const View& v) {
         // Twenty points with four clubs fail here, while 17 with the same four clubs pass: the
         // stronger hand promises a fifth card.
         return (In(v.hcp, 17, 18) && v.len[C] >= 4) || (v.hcp >= 19 && v.len[C] >= 5);
       }},
      {"1S 2D", "3S", [](const View& v) {
         return In(v.hcp, 17, 18) || (v.hcp >= 19 && v.len[S] >= 6 && In(v.ps, 10, 39));
       }},
      {"1S 2D", "3H", [](const View& v) { return v.hcp >= 19 && v.len[H] >= 4; }},
      {"1S 2D", "4S", [](const View& v) { return v.hcp >= 19 && v.len[S] >= 6; }},
      {"1S 2D", "5D", [](const View& v) { return v.hcp >= 19 && v.len[D] >= 5; }},
      {"1S 2D", "3N", [](const View& v) { return v.hcp >= 19 && v.ps < 30; }},
      {"1S 2H", "3H", [](const View& v) { return v.len[H] >= 4 && v.hcp <= 16; }},
      {"1S 2H", "2N", [](const View& v) { return (v.hcp <= 16 && v.bal) || (v.hcp >= 19 && v.ps >= 30); }},
      {"1S 2H", "2S", [](const View& v) { return v.hcp <= 16 || (v.hcp >= 19 && v.len[S] >= 6 && v.ps >= 40); }},
      {"1S 2H", "3C", [](const View& v) { return In(v.hcp, 17, 18) && v.len[C] >= 4; }},
      {"1S 2H", "3D", [](const View& v) { return In(v.hcp, 17, 18) && v.len[D] >= 4; }},
      {"1S 2H", "4H", [](const View& v) { return v.hcp >= 17 && v.len[H] >= 4; }},
      {"1S 2H", "3S", [](const View& v) {
         // After 2H the new suits at the three level are themselves limited to 17 and 18, so 3S
         // shares that range with 3C, 3D and 4H. The 19-point half follows the part score as after
         // the other two-level responses.
         return In(v.hcp, 17, 18) || (v.hcp >= 19 && v.len[S] >= 6 && In(v.ps, 10, 39));
       }},
      {"1S 2H", "4C", [](const View& v) { return v.hcp >= 19 && v.len[C] >= 5; }},
      {"1S 2H", "4D", [](const View& v) { return v.hcp >= 19 && v.len[D] >= 5; }},
      {"1S 2H", "4S", [](const View& v) { return v.hcp >= 19 && v.len[S] >= 6; }},
      {"1S 2H", "3N", [](const View& v) { return v.hcp >= 19 && v.ps < 30; }},
      // Responder's second call after opener's new suit: a seven-card
      // rebid, a raise with four, 2S with three spades or 2N when weak; 3S
      // with three spades, the fourth suit with three or notrump with 13.
      {"1S 2C 2D", "3C", [](const View& v) { return v.len[C] >= 7 && v.hcp <= 12; }},
      {"1S 2C 2D", "3D", [](const View& v) { return (v.len[D] >= 4 && v.hcp <= 12) || (v.len[D] >= 3 && v.ps >= 40); }},
      {"1S 2C 2D", "2S", [](const View& v) { return v.len[S] >= 3 && v.hcp <= 12; }},
      {"1S 2C 2D", "3S", [](const View& v) { return v.len[S] >= 3 && v.hcp >= 13; }},
      {"1S 2C 2D", "2H", [](const View& v) { return v.len[H] >= 3 && v.hcp >= 13; }},
      {"1S 2C 2D", "2N", [](const View& v) { return v.hcp <= 12 || v.ps >= 30; }},
      {"1S 2C 2D", "3N", [](const View& v) { return v.hcp >= 13; }},
      {"1S 2C 2H", "3C", [](const View& v) { return v.len[C] >= 7 && v.hcp <= 12; }},
      {"1S 2C 2H", "3H", [](const View& v) { return v.len[H] >= 4 && v.hcp <= 12; }},
      {"1S 2C 2H", "2S", [](const View& v) { return v.len[S] >= 3 && v.hcp <= 12; }},
      {"1S 2C 2H", "3S", [](const View& v) { return v.len[S] >= 3 && v.hcp >= 13; }},
      {"1S 2C 2H", "3D", [](const View& v) { return v.len[D] >= 3 && v.hcp >= 13; }},
      {"1S 2C 2H", "3N", [](const View& v) { return v.hcp >= 13; }},
      {"1S 2D 2H", "3D", [](const View& v) { return v.len[D] >= 7 && v.hcp <= 12; }},
      {"1S 2D 2H", "3H", [](const View& v) { return v.len[H] >= 4 && v.hcp <= 12; }},
      {"1S 2D 2H", "2S", [](const View& v) { return v.len[S] >= 3 && v.hcp <= 12; }},
      {"1S 2D 2H", "3S", [](const View& v) { return v.len[S] >= 3 && v.hcp >= 13; }},
      {"1S 2D 2H", "3C", [](const View& v) { return v.len[C] >= 3 && v.hcp >= 13; }},
      {"1S 2D 2H", "3N", [](const View& v) { return v.hcp >= 13; }},
      // Opener goes on to game over responder's preference with 17, or 15
      // and six spades, but with 13 and three spades after 1S 2D 2H 2S.
      {"1S 2C 2D 2S", "4S", [](const View& v) { return v.hcp >= 17 || (v.hcp >= 15 && v.len[S] >= 6); }},
      {"1S 2C 2H 2S", "4S", [](const View& v) { return v.hcp >= 17 || (v.hcp >= 15 && v.len[S] >= 6); }},
      {"1S 2D 2H 2S", "4S", [](const View& v) { return v.hcp >= 13 && v.len[S] >= 3; }},
      {"1S 2D 2H 2N", "3N", [](const View& v) { return v.hcp >= 13; }},
      {"1S 2C 2D 2N", "3N", [](const View& v) { return v.hcp >= 17 && v.bal; }},
      {"1S 2C 2H 2N", "3N", [](const View& v) { return v.hcp >= 17 && v.bal; }},
      // Four notrump needs 14 and a fit (16 after opener's 4H), or 14
      // after opener's 3N.
      {"1S 2C 3D", "4N", [](const View& v) { return v.hcp >= 14 && v.len[D] >= 5; }},
      {"1S 2C 3H", "4N", [](const View& v) { return v.hcp >= 14 && v.len[H] >= 5; }},
      {"1S 2D 3H", "4N", [](const View& v) { return v.hcp >= 14 && v.len[H] >= 5; }},
      {"1S 2D 4C", "4N", [](const View& v) { return v.hcp >= 14 && v.len[C] >= 5; }},
      {"1S 2H 4C", "4N", [](const View& v) { return v.hcp >= 14 && v.len[C] >= 5; }},
      {"1S 2H 4D", "4N", [](const View& v) { return v.hcp >= 14 && v.len[D] >= 5; }},
      {"1S 2H 4H", "4N", [](const View& v) { return v.hcp >= 16 && v.len[H] >= 5; }},
      {"1S 2C 4S", "4N", [](const View& v) { return v.hcp >= 14 && v.len[S] >= 3; }},
      {"1S 2D 4S", "4N", [](const View& v) { return v.hcp >= 14 && v.len[S] >= 3; }},
      {"1S 2H 4S", "4N", [](const View& v) { return v.hcp >= 14 && v.len[S] >= 3; }},
      {"1S 2C 3N", "4N", [](const View& v) { return v.hcp >= 14; }},
      {"1S 2D 3N", "4N", [](const View& v) { return v.hcp >= 14; }},
      {"1S 2H 3N", "4N", [](const View& v) { return v.hcp >= 14; }},
      // After 1S 2S and 1S 2N.
      {"1S 2S", "4S", [](const View& v) { return v.hcp >= 19; }},
      {"1S 2S", "3S", [](const View& v) { return In(v.hcp, 17, 18); }},
      {"1S 2S 3S", "4S", [](const View& v) { return v.hcp >= 8; }},
      {"1S 2S 3S", "Pass", [](const View& v) { return v.hcp < 8; }},
      {"1S 2N", "3C", [](const View& v) { return v.len[C] <= 1; }},
      {"1S 2N", "3D", [](const View& v) { return v.len[D] <= 1; }},
      {"1S 2N", "3H", [](const View& v) { return v.len[H] <= 1; }},
      {"1S 2N", "3S", [](const View& v) { return v.NoSideShortness() && (v.hcp >= 18 || v.ps >= 10); }},
      {"1S 2N", "3N", [](const View& v) { return v.NoSideShortness() && In(v.hcp, 15, 17); }},
      {"1S 2N", "4S", [](const View& v) { return v.NoSideShortness() && v.hcp < 15 && v.ps < 10; }},
      {"1S 2N 3C", "4N", [](const View& v) { return v.hcp >= 18; }},
      {"1S 2N 3C", "3S", [](const View& v) { return v.hcp < 18 && (v.hcp >= 15 || v.ps >= 10); }},
      {"1S 2N 3D", "4N", [](const View& v) { return v.hcp >= 18; }},
      {"1S 2N 3D", "3S", [](const View& v) { return v.hcp < 18 && (v.hcp >= 15 || v.ps >= 10); }},
      {"1S 2N 3H", "4N", [](const View& v) { return v.hcp >= 18; }},
      {"1S 2N 3H", "3S", [](const View& v) { return v.hcp < 18 && (v.hcp >= 15 || v.ps >= 10); }},
      {"1S 2N 3S", "4N", [](const View& v) { return v.hcp >= 15; }},
      {"1S 2N 3N", "4N", [](const View& v) { return v.hcp >= 18; }},
      {"1S 2N 3C 3S", "4N", [](const View& v) { return v.hcp >= 17; }},
      {"1S 2N 3D 3S", "4N", [](const View& v) { return v.hcp >= 17; }},
      {"1S 2N 3H 3S", "4N", [](const View& v) { return v.hcp >= 17; }},
      // After the jump responses the responder asks for aces only at 20.
      {"1S 3C 3D", "4N", [](const View& v) { return v.hcp >= 20; }},
      {"1S 3C 3H", "4N", [](const View& v) { return v.hcp >= 20; }},
      {"1S 3C 3S", "4N", [](const View& v) { return v.hcp >= 20; }},
      {"1S 3C 3N", "4N", [](const View& v) { return v.hcp >= 20; }},
      {"1S 3C 4C", "4N", [](const View& v) { return v.hcp >= 20; }},
      {"1S 3D 4D", "4N", [](const View& v) { return v.hcp >= 20; }},
      {"1S 3H 4H", "4N", [](const View& v) { return v.hcp >= 20; }},
  };
  return meanings;
}

// Adds nothing to its base; it gives the two tests a common suite name and the count of failed
// assertions from Asserts().
class BridgeAIMajorMeaning : public BridgeAIValues {};

// Groups the claims by line, deals 400 hands to each line, lets the rules choose a call and tries
// the claims for that call on the hand. The rules are run directly from the evaluated situation,
// so a failure points at a rule or a claim.
TEST_F(BridgeAIMajorMeaning, ChosenCallsShowWhatTheyClaim) {
  // A fixed seed, so a failure comes back on the next run. One generator serves all lines, so
  // adding a line to Meanings() changes the hands of every line that sorts after it.
  std::mt19937 random(64);
  BridgeAIPlayerSAYC player(Player::INTERMEDIATE);
  // Holds pointers to rows of the static table, not copies. The map sorts by text, which fixes the
  // order in which lines draw from the generator.
  std::map<std::string, std::vector<const Meaning*>> byLine;
  for (const Meaning& m : Meanings()) byLine[m.calls].push_back(&m);
  int judged = 0;
  for (const auto& [calls, meanings] : byLine) {
    std::vector<int> ours;
    std::istringstream in(calls);
    // Splits at blanks: "1S 2C 2D" gives three codes, which leaves responder to call.
    for (std::string word; in >> word;) ours.push_back(BridgeBidCallCode(word));
    // Depends on the line alone, so it is built once and shared by its 400 deals.
    const BridgeAIAuction auction = UncontestedAuction(ours);
    for (int k = 0; k < 400; ++k) {
      // The hand is not filtered to fit the calls already made: after 1H it may hold two hearts. A
      // claim must therefore state every length it relies on and cannot take the opened suit for
      // granted.
      const BridgeAIRandomDeal deal(random);
      BridgeAIScore score;
      // Both settings have to occur, or the vulnerable half of the 4H claim would never be tried.
      // The opponents' side of the score is left as constructed.
      score.SetVulnerable(Seat::North.GetPartnership(), random() % 2 == 0);
      // Gives 0, 10 and so on up to 60, which reaches every limit used in the claims, the highest
      // being the 60 for 1N. As only tens occur, a limit such as 39 means 30 in practice.
      score.SetPartScore(Seat::North.GetPartnership(), static_cast<int>(random() % 7) * 10);
      BridgeAIAuctionSituation s = Evaluated(deal.hands[0], auction, score, player);
      SAYC::MarkLegalCalls(s);
      // Also runs the rules: the plausibilities read below are their result. Stopping here
      // matters, because a line handled by another table would be judged against the wrong claims.
      ASSERT_EQ(SAYC::DispatchToRules(s), SAYC::RuleEntry::OneMajor) << calls;
      // Guards the search below, which has no bound of its own: without a CORRECT call it would
      // run past the end of the array. With two, the first would be judged and the other
      // overlooked.
      ASSERT_EQ(SAYC::CountCorrectCalls(s), 1) << calls;
      // Ends as the code of the one CORRECT call, since the plausibilities are indexed by call
      // code. It stays 0 when the rules pass.
      int chosen = 0;
      while (s.m_nCallPlausibility[chosen] != Player::CORRECT) ++chosen;
      View v;
      // The counts come from the situation the rules used and not from a second count of the
      // cards, so this test judges the choice of call and would not notice a wrong evaluation.
      v.hcp = s.m_nHighCardPoints;
      for (int suit = C; suit <= S; ++suit) {
        v.len[suit] = s.m_bhdDistribution.GetSuitSize(Player::GetSuitFromCode(suit));
        // Indexed directly by suit code, whereas the length above needs the suit object; both must
        // mean the same suit for a claim such as three spades with 5 points.
        v.pts[suit] = s.m_nSuitHighCardPoints[suit];
      }
      v.bal = s.m_bhdDistribution.IsBalanced();
      // Has to follow the loop, which fills the four lengths.
      v.shortest = *std::min_element(v.len, v.len + 4);
      // Read back from the situation, so it is the part score of the side to call as the rules saw
      // it.
      v.ps = s.m_nOurPartScore;
      v.vul = s.m_bOurSideVulnerable;
      for (const Meaning* m : meanings) {
        // Codes are compared, so the spelling of the call in the row does not matter beyond being
        // readable. When no row matches, the deal passes unjudged.
        if (BridgeBidCallCode(m->call) != chosen) continue;
        // Counted before the claim is tried, so failures are included.
        ++judged;
        // Does not stop the test, so one run lists every misfit. The lengths are printed from
        // spades down to clubs, the reverse of the suit codes.
        EXPECT_TRUE(m->holds(v)) << calls << " " << m->call << " with " << v.hcp << " HCP, " << v.len[S] << "-"
                                 << v.len[H] << "-" << v.len[D] << "-" << v.len[C] << ", part score " << v.ps;
      }
    }
  }
  EXPECT_EQ(Asserts(), 0);
  // Keeps the test from passing with little judged, as unmatched calls go by in silence. With one
  // row for each call a line adds at most 400, so more than 25 lines must contribute.
  EXPECT_GT(judged, 10000);
}

// Every rule of the lines opened 1H and 1S has its steps: none passes
// blindly.
TEST_F(BridgeAIMajorMeaning, EveryRuleOfTheMajorTableIsWritten) {
  int rules = 0;
  for (const BridgeAIDispatchEntry& e : bridgeaitables::OneMajorEntries()) {
    // Other kinds of entry have no steps to check, and m_nRule is used as an index only after this
    // test.
    if (e.m_nKind != BridgeAIEntryKind::Rule) continue;
    ++rules;
    // An entry refers to its rule by index. A rule named by two entries would be checked and
    // counted twice, so the total below is one of entries.
    const BridgeAIRule& rule = bridgeaitables::Rules()[e.m_nRule];
    EXPECT_GT(rule.m_nStepCount, 0) << rule.m_szAssertion;
  }
  // Pins the size of the table, so that lost entries or an empty table cannot pass unnoticed.
  // Adding or removing a rule entry means changing this number too.
  EXPECT_EQ(rules, 220);
}

}  // namespace
}  // namespace bridgeaitest
