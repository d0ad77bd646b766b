// Trial deals: what a role's decisions deal and keep, the voids they
// respect, how many are used, their weights, and the two sound choices where
// the behaviour is left open (kept trials keep their own hidden cards; a
// slot short of usable trials still decides).
#include <map>

#include "bridgeaicardplaytesting.h"

namespace bridgeaitest {
namespace {

using Player = BridgeAIPlayer;
using Slot = BridgeAITrialSlot;

class BridgeAITrial : public BridgeAICardPlayTable {
 protected:
  static int SlotOf(int ownHand) { return ownHand == 1 ? 1 : ownHand == 3 ? 2 : 0; }
  static void HiddenRoles(int slot, int& a, int& b) {
    a = slot == 0 ? Player::LEFT_DEFENDER : Player::DECLARER;
    b = slot == 1 ? Player::RIGHT_DEFENDER : slot == 2 ? Player::LEFT_DEFENDER : Player::RIGHT_DEFENDER;
  }
  static int Usable(const Slot& slot) {
    int usable = 0;
    for (int e = 0; e < slot.m_nTrialCount; ++e) usable += slot.m_nTrialPlausibilities[e] != Player::ILLEGAL;
    return usable;
  }
  // The situation of the seat to play, as the engine builds it.
  static BridgeAIPlaySituation Situation(const BridgeAIPlay& play, const BridgeAIAuction& auction) {
    static const BridgeAIScore score;
    BridgeAIPlaySituation s;
    s.m_pbaAuction = &auction;
    s.m_pbsScore = &score;
    s.m_pbpPlay = &play;
    Player::BuildPlaySituation(s);
    return s;
  }
  // Whether the engine decides here with its trial deals: more than one
  // card, and not dummy with one legal card.
  static bool Simulates(const BridgeAIPlaySituation& s) {
    if (s.m_nTotalCount <= 1) return false;
    int legal = 0;
    for (int i = 1; i <= s.m_nTotalCount; ++i) legal += s.m_pbpPlay->IsCardPlayLegal(s.m_pbhHands[s.m_nOwnHand]->GetUnplayedCard(i));
    return !(s.m_nOwnHand == Player::DUMMY && legal == 1);
  }
};

// After each decision (seen at the next one, through the cache), per slot:
// the first dealt TrialCount trials, a later one none while enough stayed
// usable, and every usable trial kept the voids shown so far.
TEST_F(BridgeAITrial, FirstDecisionOfARoleDealsEveryTrialAndLaterOnesKeepThem) {
  gApp->m_poRandom->Seed(6101);
  m_oState.NewRubber();
  int laterDecisions = 0, laterWithoutDeals = 0;
  for (int deal = 0; deal < 2; ++deal) {
    int decisions[3] = {};
    int usableBefore[3] = {};
    PlayDeal(Player::BEGINNER, [&](const BridgeAIPlay& play, const BridgeAIAuction& auction) {
      const BridgeAIPlaySituation s = Situation(play, auction);
      if (!Simulates(s)) return;
      const int id = SlotOf(s.m_nOwnHand);
      // This hook runs after the decision, before the card is played.
      const Slot* slot = BridgeAITrialCache::GetSlotForTesting(id);
      ASSERT_NE(slot, nullptr);
      EXPECT_TRUE(slot->m_bValid);
      EXPECT_EQ(slot->m_nTrialCount, 75);
      EXPECT_EQ(slot->m_nTrialOrderCount, 5);
      if (decisions[id]++ == 0) {
        EXPECT_EQ(slot->m_nDealtLastDecision, 75);
      } else {
        ++laterDecisions;
        if (slot->m_nDealtLastDecision == 0) ++laterWithoutDeals;
        if (usableBefore[id] >= 20 && slot->m_nDealtLastDecision > 0) {
          EXPECT_EQ(Usable(*slot), 75);
        }
      }
      usableBefore[id] = Usable(*slot);
      int a = 0, b = 0;
      HiddenRoles(id, a, b);
      for (int e = 0; e < slot->m_nTrialCount; ++e) {
        if (slot->m_nTrialPlausibilities[e] == Player::ILLEGAL) continue;
        for (int suit = 0; suit < 4; ++suit) {
          const BridgeAICard::Suit& bcs = Player::GetSuitFromCode(suit);
          EXPECT_FALSE(s.m_bKnownVoid[a][suit] && slot->m_bhHandsA[e].CountUnplayedCardsInSuit(bcs) > 0) << e;
          EXPECT_FALSE(s.m_bKnownVoid[b][suit] && slot->m_bhHandsB[e].CountUnplayedCardsInSuit(bcs) > 0) << e;
        }
      }
    });
  }
  EXPECT_GT(laterDecisions, 20);
  EXPECT_GT(laterWithoutDeals, laterDecisions / 2);
  EXPECT_EQ(Asserts(), 0) << bridgetest::DebugText().substr(0, 600);
}

TEST_F(BridgeAITrial, SkillSetsTheTrialsDealtAndUsed) {
  const int expected[][2] = {{75, 5}, {150, 10}, {450, 20}};
  for (int strength = Player::BEGINNER; strength <= Player::ADVANCED; ++strength) {
    const BridgeAIPlayerSAYC player(strength);
    EXPECT_EQ(player.TrialCount(), expected[strength - 1][0]);
    EXPECT_EQ(player.TrialsToUse(), expected[strength - 1][1]);
  }
  // One real decision at the top skill scores each test play over 20.
  gApp->m_poRandom->Seed(6102);
  BridgeAIPosition p(kPlayDeal,
                     SOUTH, "1S P 4S P P P");
  p.Play("KH 8H");
  const BridgeAIPlayerSAYC advanced(Player::ADVANCED);
  advanced.GetPlay(p.play, p.auction, p.score, advanced);
  const Slot* slot = BridgeAITrialCache::GetSlotForTesting(2);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->m_nDealtLastDecision, 450);
  EXPECT_EQ(slot->m_nTrialOrderCount, 20);
  EXPECT_EQ(Asserts(), 0) << bridgetest::DebugText().substr(0, 600);
}

TEST_F(BridgeAITrial, WeightsFollowTheGradesOfTheTrialsUsed) {
  EXPECT_DOUBLE_EQ(BridgeAITrialCache::TrialWeight(2, 2), 0.9);
  EXPECT_DOUBLE_EQ(BridgeAITrialCache::TrialWeight(Player::CORRECT, Player::CORRECT), 1.0);
  EXPECT_DOUBLE_EQ(BridgeAITrialCache::TrialWeight(1, 1), 0.75);
  EXPECT_DOUBLE_EQ(BridgeAITrialCache::TrialWeight(Player::INCORRECT, Player::INCORRECT), 0.6);
  EXPECT_DOUBLE_EQ(BridgeAITrialCache::TrialWeight(1, Player::CORRECT), 0.3);
  // Declarer makes ten tricks of ten: (0.5 + 1.0) / N; nine of ten: 0.9 / N.
  EXPECT_DOUBLE_EQ(BridgeAITrialCache::TrialScore(true, 10, 10, 5, 1.0), 1.5 / 5);
  EXPECT_DOUBLE_EQ(BridgeAITrialCache::TrialScore(true, 9, 10, 5, 1.0), 0.9 / 5);
  // The defenders count the tricks declarer does not make.
  EXPECT_DOUBLE_EQ(BridgeAITrialCache::TrialScore(false, 9, 10, 20, 0.5), (0.5 + 0.4) / 20 * 0.5);
  EXPECT_DOUBLE_EQ(BridgeAITrialCache::TrialScore(false, 10, 10, 20, 1.0), 0.3 / 20);
}

// A kept trial follows the real play with its own hidden cards: after the
// role's second decision it holds what it was dealt (less the cards played),
// not the real hidden hands.
TEST_F(BridgeAITrial, KeptTrialsKeepTheirOwnHiddenCards) {
  gApp->m_poRandom->Seed(6103);
  m_oState.NewRubber();
  std::map<int, int> decisions;
  std::vector<BridgeAICardBag> dealtA, dealtB;
  int checked = 0;
  PlayDeal(Player::BEGINNER, [&](const BridgeAIPlay& play, const BridgeAIAuction& auction) {
    const BridgeAIPlaySituation s = Situation(play, auction);
    if (!Simulates(s) || SlotOf(s.m_nOwnHand) != 0) return;
    const Slot& slot = *BridgeAITrialCache::GetSlotForTesting(0);
    const int n = ++decisions[0];
    if (n == 1) {
      for (int e = 0; e < slot.m_nTrialCount; ++e) {
        dealtA.push_back(slot.m_bhHandsA[e].GetUnplayedCards() += slot.m_bhHandsA[e].GetPlayedCards());
        dealtB.push_back(slot.m_bhHandsB[e].GetUnplayedCards() += slot.m_bhHandsB[e].GetPlayedCards());
      }
      return;
    }
    if (n != 2 || slot.m_nDealtLastDecision != 0) return;
    const BridgeAIHand& realA = *s.m_pbhHands[Player::LEFT_DEFENDER];
    int sameAsReal = 0;
    for (int e = 0; e < slot.m_nTrialCount; ++e) {
      if (slot.m_nTrialPlausibilities[e] == Player::ILLEGAL) continue;
      const BridgeAIHand* hands[2] = {&slot.m_bhHandsA[e], &slot.m_bhHandsB[e]};
      const BridgeAICardBag* dealt[2] = {&dealtA[static_cast<size_t>(e)], &dealtB[static_cast<size_t>(e)]};
      for (int h = 0; h < 2; ++h)
        for (int i = 1; i <= hands[h]->CountUnplayedCards(); ++i)
          EXPECT_TRUE(dealt[h]->ContainsCard(hands[h]->GetUnplayedCard(i))) << e;
      if (Bytes(slot.m_bhHandsA[e].GetUnplayedCards()) == Bytes(realA.GetUnplayedCards())) ++sameAsReal;
      ++checked;
    }
    EXPECT_LT(sameAsReal, 3);
  });
  EXPECT_GT(checked, 20);
  EXPECT_EQ(Asserts(), 0) << bridgetest::DebugText().substr(0, 600);
}

// With all but two trials unusable the slot deals the rest again and still
// decides.
TEST_F(BridgeAITrial, ASlotShortOfUsableTrialsStillDecides) {
  gApp->m_poRandom->Seed(6104);
  BridgeAIPosition p(kPlayDeal,
                     SOUTH, "1S P 4S P P P");
  p.Play("KC 6C");
  const BridgeAIPlayerSAYC player(Player::BEGINNER);
  p.play.PlayCard(player.GetPlay(p.play, p.auction, p.score, player));  // East, slot 2
  p.Play("AC 2C QC 7C");
  Slot* slot = BridgeAITrialCache::GetSlotForTesting(2);
  ASSERT_NE(slot, nullptr);
  for (int e = 2; e < slot->m_nTrialCount; ++e) slot->m_nTrialPlausibilities[e] = Player::ILLEGAL;
  const BridgeAICard card = player.GetPlay(p.play, p.auction, p.score, player);
  EXPECT_TRUE(p.play.IsCardPlayLegal(card));
  EXPECT_GE(slot->m_nDealtLastDecision, 73);
  EXPECT_EQ(slot->m_nTrialOrderCount, 5);
  EXPECT_EQ(Usable(*slot), 75);
  EXPECT_EQ(Asserts(), 0) << bridgetest::DebugText().substr(0, 600);
}

TEST_F(BridgeAITrial, FreeingTheCacheForgetsEverySlot) {
  gApp->m_poRandom->Seed(6105);
  BridgeAIPosition p(kPlayDeal,
                     SOUTH, "1S P 4S P P P");
  p.Play("KC");
  const BridgeAIPlayerSAYC player(Player::BEGINNER);
  player.GetPlay(p.play, p.auction, p.score, player);
  ASSERT_NE(BridgeAITrialCache::GetSlotForTesting(0), nullptr);
  EXPECT_FALSE(BridgeAITrialCache::IsInUse());
  Player::FreeTrialCache();
  EXPECT_EQ(BridgeAITrialCache::GetSlotForTesting(0), nullptr);
  // The next decision starts a new block with the slot not valid.
  player.GetPlay(p.play, p.auction, p.score, player);
  EXPECT_EQ(BridgeAITrialCache::GetSlotForTesting(0)->m_nDealtLastDecision, 75);
  EXPECT_EQ(Asserts(), 0);
}

}  // namespace
}  // namespace bridgeaitest
