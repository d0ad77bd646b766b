// How much better the computer partnership plays than chance: seeded deals of
// rubber bridge, North-South the computer (every call and card from the
// players' adapter, as the table asks it) against an East-West that calls and
// plays a random legal choice through the rules' own entry points, as a
// person's calls and cards go; and, for the baseline, random against random.
#include <cmath>
#include <cstdio>

#include "Card/bridge/bridgeai.h"
#include "Card/bridge/bridgeaiplayer.h"
#include "bridgetesting.h"

namespace bridgetest {
namespace {

class BridgeStrength : public BridgeTable {
 protected:
  void TearDown() override {
    BridgeAIPlayer::FreeTrialCache();
    BridgeTable::TearDown();
  }

  // North-South's points less East-West's, a deal, over the deals; North-
  // South are the computer at the skill when computerNS, else random too.
  double NorthSouthLead(uint32_t seed, int deals, bool computerNS, int skill) {
    gApp->m_poRandom->Seed(seed);
    H().Clear();
    m_oState.Init();
    m_oState.NewRubber();
    long long points[2] = {};
    int played = 0;
    for (int deal = 0; deal < deals; ++deal) {
      if (H().rubberNotStarted) m_oState.StartRubber();
      BridgeAIPlayer::FreeTrialCache();
      DealShuffled();
      for (int seat = m_oState.GetCurrentBidder(); seat != -1; seat = m_oState.GetCurrentBidder()) {
        const int call = IsComputer(seat, computerNS) ? m_oAI.GetCall(seat, skill, skill) : RandomCall(seat);
        if (!m_oState.ValidCall(seat, call)) {
          ADD_FAILURE() << "deal " << deal << ": seat " << seat << " call " << call << " is not legal";
          return 0;
        }
        m_oState.MakeCall(seat, call);
      }
      const int before[2] = {m_oState.GetTotalScore(SOUTH), m_oState.GetTotalScore(WEST)};
      if (!H().passedOut) {
        if (!PlayHand(deal, computerNS, skill)) return 0;
        m_oState.ScoreHand();
        ++played;
      }
      points[0] += m_oState.GetTotalScore(SOUTH) - before[0];
      points[1] += m_oState.GetTotalScore(WEST) - before[1];
      if (m_oState.IsRubberOver())
        m_oState.NewRubber();
      else
        m_oState.NewHand(false);
    }
    EXPECT_EQ(Asserts(), 0) << DebugText().substr(0, 600);
    std::printf("%s North-South against random East-West: %d deals (%d played), %lld points to %lld\n",
                computerNS ? "computer" : "random", deals, played, points[0], points[1]);
    return double(points[0] - points[1]) / deals;
  }

 private:
  static bool IsComputer(int seat, bool computerNS) { return computerNS && seat % 2 == SOUTH % 2; }

  // The thirteen tricks; declarer chooses dummy's cards, so dummy plays on
  // its declarer's side.
  bool PlayHand(int deal, bool computerNS, int skill) {
    while (!m_oState.IsHandOver()) {
      const bool opening = !H().playStarted;
      const int seat = m_oState.GetCurrentPlayer();
      CardCode card = EMPTY_CARD;
      if (IsComputer(seat, computerNS)) {
        card = m_oAI.GetPlay(seat, skill, skill);
      } else {
        CardCode legal[BRIDGE_HAND_SIZE];
        int count = 0;
        for (CardCode held : H().seats[seat].hand) {
          int mustFollow = 0;
          if (held != EMPTY_CARD && m_oState.ValidPlay(seat, held, mustFollow)) legal[count++] = held;
        }
        if (count == 0) {
          ADD_FAILURE() << "deal " << deal << ": seat " << seat << " has no legal card";
          return false;
        }
        card = legal[RandomNumber(count)];
      }
      int mustFollow = 0;
      if (!m_oState.ValidPlay(seat, card, mustFollow)) {
        ADD_FAILURE() << "deal " << deal << ": seat " << seat << " card " << card << " is not legal";
        return false;
      }
      m_oState.PlayCard(seat, card);
      if (opening) m_oState.ExposeDummy();
      if (m_oState.IsTrickComplete()) Sweep();
    }
    return true;
  }

  BridgeAI m_oAI{m_oState};
};

// The computer at the beginner's level, about 5 seconds in a Debug build.
// Measured: 24 deals, the computer 9,920 points to none (a lead of 413 a
// deal); random against random 5,750 to 3,120 (+110 a deal).
TEST_F(BridgeStrength, ComputerPartnershipBeatsRandomPlay) {
  EXPECT_GT(NorthSouthLead(2026, 24, true, 1), 150);
  EXPECT_LT(std::abs(NorthSouthLead(2026, 24, false, 1)), 150);
}

}  // namespace
}  // namespace bridgetest
