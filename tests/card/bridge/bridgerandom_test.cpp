// Ten thousand seeded random deals bid and played through the rules with
// random legal calls and cards: no assertion, thirteen tricks to every
// played hand, records that stay valid, and the same seed gives the same run.
#include "bridgetesting.h"
#include "shell/recordstream.h"
#include "shell/util.h"

namespace bridgetest {
namespace {

class BridgeRandomPlay : public BridgeTable {
 protected:
  void DealShuffled() {
    CardCode deck[52];
    for (int i = 0; i < 52; ++i) deck[i] = MakeCard(2 + i % 13, 1 + i / 13);
    for (int i = 51; i > 0; --i) std::swap(deck[i], deck[RandomNumber(i + 1)]);
    for (int i = 0; i < 52; ++i) H().seats[i % 4].hand[i / 4] = deck[i];
    H().trickNumber = 1;
  }

  void Auction() {
    for (int seat = m_oState.GetCurrentBidder(); seat != -1; seat = m_oState.GetCurrentBidder()) {
      int call = BRIDGE_CALL_PASS;
      if (RandomNumber(100) >= 65) {
        // Any legal call, found from a random start.
        const int start = 2 + RandomNumber(37);
        for (int i = 0; i < 37; ++i) {
          const int candidate = 2 + (start - 2 + i) % 37;
          if (m_oState.ValidCall(seat, candidate)) {
            call = candidate;
            break;
          }
        }
      }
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

  // The run's fingerprint: every finished hand's record, folded.
  uint64_t Run(uint32_t seed, int hands) {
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
      EXPECT_TRUE(H().IsValid()) << "hand " << hand;
      RecordStream out;
      H().Sync(out);
      for (char byte : out.Bytes()) digest = (digest ^ static_cast<uint8_t>(byte)) * 1099511628211ull;
      if (HasFailure()) break;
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
  const uint64_t first = Run(2026, 10000);
  EXPECT_EQ(Asserts(), 0) << DebugText().substr(0, 400);
  EXPECT_GT(m_nClaims, 0);
  EXPECT_GT(H().rubbersBegun, 100);
  EXPECT_EQ(Run(2026, 10000), first);
  EXPECT_NE(Run(2027, 50), Run(2026, 50));
}

}  // namespace
}  // namespace bridgetest
