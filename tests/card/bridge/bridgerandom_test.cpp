// Ten thousand seeded random deals bid and played through the rules with
// random legal calls and cards: no assertion, thirteen tricks to every
// played hand, records that stay valid, and the same seed gives the same run.
#include "bridgetesting.h"
#include "kivlib/platform/recordstream.h"
#include "shell/util.h"

namespace bridgetest {
namespace {

class BridgeRandomPlay : public BridgeTable {
 protected:
  void Auction() {
    for (int seat = m_oState.GetCurrentBidder(); seat != -1; seat = m_oState.GetCurrentBidder()) {
      const int call = RandomCall(seat);
      ASSERT_TRUE(m_oState.ValidCall(seat, call));
      m_oState.MakeCall(seat, call);
    }
  }

  void PlayHand() {
    m_oState.ExposeDummy();
    while (!m_oState.IsHandOver()) {
      const int leader = H().leader;
      if (m_oState.GetPlayerCardPlayed(leader) == EMPTY_CARD && m_oState.CanClaim(leader) && RandomNumber(2)) {
        m_oState.PlayOutClaim(leader);
        ++m_nClaims;
        break;
      }
      const int seat = m_oState.GetCurrentPlayer();
      CardCode legal[BRIDGE_HAND_SIZE];
      int count = 0;
      for (CardCode card : H().seats[seat].hand) {
        int mustFollow = 0;
        if (card != EMPTY_CARD && m_oState.ValidPlay(seat, card, mustFollow)) legal[count++] = card;
      }
      ASSERT_GT(count, 0);
      m_oState.PlayCard(seat, legal[RandomNumber(count)]);
      if (m_oState.IsTrickComplete()) Sweep();
    }
    int tricks = 0;
    for (int seat = 0; seat < 4; ++seat) tricks += m_oState.GetTricksWon(seat);
    ASSERT_EQ(tricks, 13);
    ASSERT_EQ(m_oState.GetSideTricks(SOUTH) + m_oState.GetSideTricks(WEST), 13);
  }

  // The run's fingerprint: every finished hand's record, folded; also after
  // the first checkpoint hands when asked.
  uint64_t Run(uint32_t seed, int hands, int checkpoint = 0, uint64_t* atCheckpoint = nullptr) {
    gApp->m_poRandom->Seed(seed);
    m_nClaims = 0;
    H().Clear();
    m_oState.Init();
    uint64_t digest = 1469598103934665603ull;
    m_oState.NewRubber();
    for (int hand = 0; hand < hands; ++hand) {
      if (H().rubberNotStarted) {
        m_oSettings.gameType = RandomNumber(2);
        m_oSettings.dummyOption = RandomNumber(3);
        m_oSettings.finishEarly = 1;
        StoreSettings();
        m_oState.StartRubber();
      }
      DealShuffled();
      Auction();
      if (!H().passedOut) {
        PlayHand();
        m_oState.ScoreHand();
      }
      const bool valid = H().IsValid();
      EXPECT_TRUE(valid) << "hand " << hand;
      RecordStream out;
      H().Sync(out);
      for (char byte : out.Bytes()) digest = (digest ^ static_cast<uint8_t>(byte)) * 1099511628211ull;
      if (hand + 1 == checkpoint && atCheckpoint) *atCheckpoint = digest;
      if (!valid || HasFatalFailure()) break;
      if (m_oState.IsRubberOver())
        m_oState.NewRubber();
      else
        m_oState.NewHand(false);
    }
    return digest;
  }

  int m_nClaims = 0;
};

TEST_F(BridgeRandomPlay, TenThousandDealsFollowTheRules) {
  uint64_t firstThousand = 0;
  Run(2026, 10000, 1000, &firstThousand);
  EXPECT_EQ(Asserts(), 0) << DebugText().substr(0, 400);
  EXPECT_GT(m_nClaims, 0);
  EXPECT_GT(H().rubbersBegun, 100);
  // The same seed deals, bids and plays the same again; another does not.
  EXPECT_EQ(Run(2026, 1000), firstThousand);
  EXPECT_NE(Run(2027, 1000), firstThousand);
}

}  // namespace
}  // namespace bridgetest
