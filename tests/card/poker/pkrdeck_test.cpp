// The table's deck in a room of the card-games shell: its order, a picture
// per card that follows the card, and each card and picture deleted once.
#include <gtest/gtest.h>

#include "Card/card.h"
#include "Card/carddisplay.h"
#include "Card/poker/room/pkrdeck.h"
#include "Card/poker/pkrgame.h"
#include "kivlib/kivplane.h"
#include "tests/shell/roomtesting.h"

namespace {

using namespace roomtest;

class PokerDeckTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    AddGame();
    StartShell();
    EnterGame(0);
    // The room's face set, one cel per card, so that a picture's cel is the
    // card's.
    const std::vector<uint8_t> pixels(75 * 113, 5);
    std::vector<texbytes::Cel> cels(54, texbytes::EncodeOpaqueCel(pixels, 75, 113, DM_BLEND));
    std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {cels});
    ResourceManager* manager = gApp->m_poResourceManager;
    const int32_t faces = GetCardViewNumber(MakeCard(ACELOW, SPADES), false, 0);
    manager->AddResource(new TSprite(RT_TEX, faces, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
  }
  static int CastSize() { return KIVshell->pMainPlane->GetCast().Size(); }
};

TEST_F(PokerDeckTest, TheAceOfSpadesLeadsAndEveryCardHasItsPicture) {
  const int cast = CastSize();
  auto* deck = new PokerDeck;
  ASSERT_EQ(deck->Size(), PokerDeck::CARDS);
  EXPECT_EQ(deck->GetCard(0)->GetSuitAndRank(), SpadesSuit.ucSuit + AceRank.ucRank);
  EXPECT_EQ(deck->GetCard(1)->GetSuitAndRank(), SpadesSuit.ucSuit + KingRank.ucRank);
  EXPECT_EQ(deck->GetCard(13)->GetSuitAndRank(), HeartsSuit.ucSuit + AceRank.ucRank);
  EXPECT_EQ(deck->GetCard(51)->GetSuitAndRank(), ClubsSuit.ucSuit + TwoRank.ucRank);
  EXPECT_EQ(CastSize(), cast + PokerDeck::CARDS);
  auto* ace = dynamic_cast<PokerCardActor*>(deck->GetCard(0)->GetPicture());
  ASSERT_NE(ace, nullptr);
  EXPECT_TRUE(ace->IsHidden());
  EXPECT_FALSE(ace->IsFaceUp());
  EXPECT_EQ(ace->GetCel(), GetCardCelNumber(MakeCard(ACELOW, SPADES), 0, false));

  // Face down, the picture shows the back until the card changes.
  ace->ShowBack();
  EXPECT_EQ(ace->GetView(), GetShell()->GetCardBack());
  deck->GetCard(0)->SetRank(TwoRank);
  deck->GetCard(0)->SetSuit(ClubsSuit);
  EXPECT_EQ(ace->GetView(), GetCardViewNumber(MakeCard(TWO, CLUBS), false, 0));
  EXPECT_EQ(ace->GetCel(), GetCardCelNumber(MakeCard(TWO, CLUBS), 0, false));
  ace->ShowFace();
  EXPECT_TRUE(ace->IsFaceUp());
  EXPECT_TRUE(ace->IsShown());

  // A picture the plane deletes first is not deleted again with its card.
  delete deck->GetCard(5)->GetPicture();
  EXPECT_EQ(deck->GetCard(5)->GetPicture(), nullptr);
  delete deck;
  EXPECT_EQ(CastSize(), cast);
}

TEST_F(PokerDeckTest, ADealStartsFromTheDecksFirstCard) {
  PokerGame game;
  pokerGame = &game;
  game.SetDealPosition(9);
  PokerDeck deck;
  std::vector<uint8_t> before;
  for (int i = 0; i < deck.Size(); ++i) before.push_back(deck.GetCard(i)->GetSuitAndRank());
  deck.StartDeal(true);
  EXPECT_EQ(game.GetDealPosition(), 0);
  std::vector<uint8_t> after;
  for (int i = 0; i < deck.Size(); ++i) after.push_back(deck.GetCard(i)->GetSuitAndRank());
  EXPECT_NE(after, before);
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
  pokerGame = nullptr;
}

}  // namespace
