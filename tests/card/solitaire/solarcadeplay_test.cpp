// The arcade games on the table, played with the mouse on the test clock:
// Fast 21's refusals and clears, Best 21's bust, Pick 2's pairs and gap
// refill, Sum 11's choices, Three Towers' chains; the round's clock, the
// standings and the next round; resigning; a saved round restored.
#include <gtest/gtest.h>

#include "tests/card/solitaire/solarcadeplay.h"

namespace {

using namespace soltest;

class ArcadeTable : public ArcadePlayTest {
 protected:
  // The card takes the rank and suit (another card takes its old ones).
  static void Give(SolCard* card, int rank, int suit) {
    const uint8_t code = PackCard(rank, suit);
    if (card->GetPackedCode() == code) return;
    for (int i = 0; i < solGame->deck->Size(); ++i) {
      SolCard* other = solGame->deck->GetCard(i);
      if (other->GetPackedCode() != code) continue;
      const uint8_t old = card->GetPackedCode();
      other->SetPackedCode(old);
      if (other->IsFaceUp() && !other->IsHidden()) other->ShowFace();
      break;
    }
    card->SetPackedCode(code);
    if (card->IsFaceUp() && !card->IsHidden()) card->ShowFace();
  }
  // The card the stock turns next.
  static SolCard* NextStockCard() {
    for (int i = solGame->deck->GetTop(); i >= 0; --i)
      if (!solGame->deck->GetCard(i)->inPlay) return solGame->deck->GetCard(i);
    return nullptr;
  }
  static SolCard* HandCard() {
    auto* game = dynamic_cast<TwentyOneGame*>(solGame);
    return game->Pile(game->HandPile())->GetTopCard();
  }
  static SolCard* AtSpot(int spot) {
    auto* game = Arcade();
    ArcadeHand* layout = game->Pile(0);
    for (int i = 0; i < layout->Size(); ++i)
      if (layout->SpotOf(layout->GetCard(i)) == spot) return layout->GetCard(i);
    return nullptr;
  }
  void Place(int rank, int suit, int pile) {
    Give(HandCard(), rank, suit);
    PlaceHandCard(pile);
  }
};

TEST_F(ArcadeTable, FastTwentyOneRefusesAndClears) {
  Zip* zip = static_cast<Zip*>(EnterArcade(SOL_ZIP));
  ASSERT_NE(zip, nullptr);
  EXPECT_EQ(1, zip->arcadeLevel);
  // The clock stands still until the first card is placed.
  AdvanceSeconds(5);
  EXPECT_FALSE(zip->arcadeTimerStarted);
  EXPECT_EQ(90, zip->secondsLeft);
  EXPECT_EQ(0, zip->GetArcadeScore());
  Place(10, 0, 0);
  EXPECT_TRUE(zip->arcadeTimerStarted);
  Place(5, 0, 0);
  const int before = zip->GetArcadeScore();
  Place(7, 0, 0);
  EXPECT_EQ(2, zip->Pile(0)->Size()) << "the 7 would pass 21";
  EXPECT_EQ(1, zip->bustCount);
  EXPECT_EQ(before - 100, zip->GetArcadeScore());
  // The refused card, made an ace, goes on.
  Place(1, 0, 0);
  EXPECT_EQ(3, zip->Pile(0)->Size());
  EXPECT_EQ(16, zip->GetTwentyOneValue(0));
  // Ace and ten reach 21 and the column clears at once.
  Place(1, 1, 1);
  Place(10, 1, 1);
  EXPECT_EQ(0, zip->Pile(1)->Size());
  EXPECT_EQ(1, zip->twentyOnes);
  // Five cards under 21 clear as five cards; 2-3-4-5-7 makes 21 instead.
  for (int rank : {2, 3, 4, 5, 6}) Place(rank, 2, 2);
  EXPECT_EQ(0, zip->Pile(2)->Size());
  EXPECT_EQ(1, zip->fiveCardHands);
  for (int rank : {2, 3, 4, 5, 7}) Place(rank, 3, 3);
  EXPECT_EQ(2, zip->twentyOnes);
  EXPECT_EQ(1, zip->fiveCardHands);
  EXPECT_EQ("", ArcadePlaceFault());
  // The clock runs now; the discard pile takes three cards.
  AdvanceSeconds(5);
  EXPECT_LT(zip->secondsLeft, 90);
  for (int i = 0; i < 3; ++i) DoubleClick(HandCard());
  EXPECT_EQ(3, zip->Pile(zip->DiscardPile())->Size());
  SolCard* hand = HandCard();
  DoubleClick(hand);
  EXPECT_EQ(hand, HandCard());
  EXPECT_FALSE(TableAsserted()) << Log();
}

TEST_F(ArcadeTable, FastTwentyOneAllPlacedScoresTenThousandMore) {
  Zip* zip = static_cast<Zip*>(EnterArcade(SOL_ZIP));
  Place(2, 0, 0);
  const int placedOne = zip->GetArcadeScore();
  // Every other card placed and cleared: the stock and the hand empty.
  zip->stock->SetCardCount(0);
  SolCard* hand = HandCard();
  zip->Pile(zip->HandPile())->SolHand::RemoveCard(hand);
  hand->Hide();
  hand->pile = nullptr;
  const int all = zip->GetArcadeScore();
  EXPECT_EQ(placedOne + 100 * 51 + 10000, all);
}

TEST_F(ArcadeTable, BestTwentyOneScoresAndBusts) {
  Fun* fun = static_cast<Fun*>(EnterArcade(SOL_FUN));
  ASSERT_NE(fun, nullptr);
  Place(1, 0, 1);
  Place(13, 0, 1);
  EXPECT_EQ(12100, fun->GetArcadeScore());
  Place(11, 1, 0);
  Place(6, 1, 0);
  EXPECT_FALSE(fun->RoundEnded());
  Place(7, 1, 0);
  ASSERT_TRUE(WaitForStandings());
  EXPECT_EQ(0, fun->GetTwentyOneValue(0));
  EXPECT_EQ(12100, fun->GetArcadeScore()) << "the bust column scores nothing";
  EXPECT_EQ(12100 + fun->GetTimeBonus(), fun->arcadeTotal);
  EXPECT_GT(fun->GetTimeBonus(), 0);
  EXPECT_EQ(fun->arcadeTotal, Standings()->GetValue(2));
  const int total = fun->arcadeTotal;
  ASSERT_TRUE(ClickOk());
  EXPECT_EQ(2, fun->arcadeLevel);
  EXPECT_EQ(total, fun->arcadeTotal);
  EXPECT_FALSE(TableAsserted()) << Log();
}

TEST_F(ArcadeTable, TimeOutEndsTheRoundWithoutBonus) {
  Fun* fun = static_cast<Fun*>(EnterArcade(SOL_FUN));
  Place(10, 0, 0);
  AdvanceSeconds(40);
  EXPECT_FALSE(fun->RoundEnded());
  AdvanceSeconds(6);
  ASSERT_TRUE(WaitForStandings());
  EXPECT_EQ(0, fun->GetTimeBonus());
  EXPECT_EQ(1000, fun->arcadeTotal);
  EXPECT_STREQ(GetString("SID_SOLITAIRE_ROUNDOVER"), Standings()->GetTitleText());
}

// The standings: each caption centred over its value, on at most its two
// lines and clear of its neighbours. Best 21 ended after its qualifying
// round short of the total says what the last round needed; past it, the
// dialog says nothing of it.
TEST_F(ArcadeTable, StandingsCaptionsStandApartAndAMissedQualifyingTotalIsNamed) {
  for (const int32_t before : {0, 200000}) {
    SCOPED_TRACE(before);
    Fun* fun = static_cast<Fun*>(EnterArcade(SOL_FUN));
    ASSERT_NE(fun, nullptr);
    fun->arcadeLevel = 3;
    fun->arcadeTotal = before;
    Place(10, 0, 0);
    fun->EndArcadeRound(false);
    ASSERT_TRUE(WaitForStandings());
    SolArcadeStandingsDialog* dialog = Standings();
    int bottom = 0;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      kivText* caption = dialog->GetCaption(i);
      kivText* value = dialog->GetValueText(i);
      ASSERT_NE(caption, nullptr);
      ASSERT_NE(value, nullptr);
      EXPECT_LE(caption->GetWrappedWidth(), caption->GetWidth());
      EXPECT_LE(caption->GetWrappedHeight(), caption->GetHeight());
      EXPECT_LE(value->GetWrappedWidth(), value->GetWidth());
      EXPECT_LE(caption->GetY() + caption->GetHeight(), value->GetY());
      EXPECT_EQ(2 * caption->GetX() + caption->GetWidth(), 2 * value->GetX() + value->GetWidth()) << "centred";
      if (i > 0) {
        EXPECT_LE(dialog->GetCaption(i - 1)->GetX() + dialog->GetCaption(i - 1)->GetWidth(), caption->GetX());
        EXPECT_LE(dialog->GetValueText(i - 1)->GetX() + dialog->GetValueText(i - 1)->GetWidth(), value->GetX());
      }
      bottom = value->GetY() + value->GetHeight();
    }
    kivText* note = dialog->GetQualifyingNote();
    if (before == 0) {
      EXPECT_STREQ(GetString("SID_GENERIC_GAMEOVER"), dialog->GetTitleText());
      ASSERT_NE(note, nullptr);
      EXPECT_STREQ(note->GetText(), "A total of 120000 was needed to play round 4.");
      EXPECT_LE(note->GetWrappedHeight(), note->GetHeight());
      EXPECT_GE(note->GetY(), bottom);
      EXPECT_LE(note->GetY() + note->GetHeight(), 124) << "above the rule over OK";
      ASSERT_TRUE(ClickOk());
      EXPECT_EQ(1, fun->arcadeLevel);
    } else {
      EXPECT_STREQ(GetString("SID_SOLITAIRE_ROUNDOVER"), dialog->GetTitleText());
      EXPECT_EQ(note, nullptr);
      ASSERT_TRUE(ClickOk());
      EXPECT_EQ(4, fun->arcadeLevel);
    }
  }
}

TEST_F(ArcadeTable, PickTwoPairsRunsAndGapRefill) {
  TakeTwo* game = static_cast<TakeTwo*>(EnterArcade(SOL_TAKETWO));
  ASSERT_NE(game, nullptr);
  Give(AtSpot(28), 7, 0);
  Give(AtSpot(29), 7, 1);
  Give(AtSpot(30), 13, 0);
  Give(AtSpot(31), 1, 0);
  Give(AtSpot(32), 9, 0);
  // A covered card does nothing, not even start the clock.
  TryClick(AtSpot(23));
  EXPECT_FALSE(game->arcadeTimerStarted);
  EXPECT_EQ(nullptr, game->selectedCard);
  SolCard* seven = AtSpot(28);
  ASSERT_TRUE(ClickCard(seven));
  EXPECT_TRUE(game->arcadeTimerStarted);
  EXPECT_EQ(seven, game->selectedCard);
  ASSERT_TRUE(ClickCard(seven));
  EXPECT_EQ(nullptr, game->selectedCard) << "the chosen card again lets it go";
  ASSERT_TRUE(ClickCard(seven));
  ASSERT_TRUE(ClickCard(AtSpot(29)));
  EXPECT_EQ(1, game->pairsMade);
  EXPECT_EQ(3000, game->GetArcadeScore());
  // A 9 does not go with the king: the choice moves.
  SolCard* king = AtSpot(30);
  ASSERT_TRUE(ClickCard(king));
  ASSERT_TRUE(ClickCard(AtSpot(32)));
  EXPECT_EQ(AtSpot(32), game->selectedCard);
  ASSERT_TRUE(ClickCard(king));
  ASSERT_TRUE(ClickCard(AtSpot(31)));
  EXPECT_EQ(1, game->runsMade);
  EXPECT_EQ(3500, game->GetArcadeScore());
  // Positions 22-25 were covered by 28-31 only: free now.
  EXPECT_TRUE(LayoutGame::IsFree(AtSpot(23)));
  // The next draw pushes the draw-spot card into the first gap (28): it
  // covers 22 and 23 again.
  SolCard* pushed = game->DrawTop();
  ClickStock();
  EXPECT_EQ(pushed, AtSpot(28));
  EXPECT_EQ(pushed, AtSpot(22)->coverers[1]);
  EXPECT_EQ(pushed, AtSpot(23)->coverers[0]);
  EXPECT_EQ("", ArcadePlaceFault());
  EXPECT_FALSE(TableAsserted()) << Log();
}

TEST_F(ArcadeTable, PickTwoFullLayoutSendsTheCardUnderTheStock) {
  TakeTwo* game = static_cast<TakeTwo*>(EnterArcade(SOL_TAKETWO));
  const int count = game->stock->GetCardCount();
  SolCard* pushed = game->DrawTop();
  ClickStock();
  EXPECT_EQ(count, game->stock->GetCardCount()) << "one drawn, one back under";
  EXPECT_FALSE(pushed->inPlay);
  EXPECT_EQ(0, game->deck->IndexOf(pushed));
  EXPECT_EQ("", ArcadePlaceFault());
}

TEST_F(ArcadeTable, SumElevenChoosesRefusesAndScoresRows) {
  ElevenUp* game = static_cast<ElevenUp*>(EnterArcade(SOL_ELEVENUP));
  ASSERT_NE(game, nullptr);
  Give(AtSpot(20), 6, 0);
  Give(AtSpot(21), 5, 0);
  ASSERT_TRUE(ClickCard(AtSpot(20)));
  ASSERT_TRUE(ClickCard(AtSpot(21)));
  EXPECT_EQ(1, game->elevensMade);
  EXPECT_EQ(1500 + 100 + 100, game->GetArcadeScore());
  Give(AtSpot(16), 5, 1);
  Give(AtSpot(17), 4, 1);
  Give(AtSpot(18), 1, 1);
  Give(AtSpot(19), 2, 1);
  Give(game->DrawTop(), 1, 2);
  SolCard* two = AtSpot(19);
  for (int spot : {16, 17, 18}) ASSERT_TRUE(ClickCard(AtSpot(spot)));
  EXPECT_EQ(10, game->GetSelectionSum());
  ASSERT_TRUE(ClickCard(two));
  EXPECT_EQ(3u, game->Selection().size()) << "the 2 would pass 11";
  ASSERT_TRUE(ClickCard(game->DrawTop()));
  EXPECT_EQ(2, game->elevensMade);
  EXPECT_EQ(0u, game->Selection().size());
  EXPECT_EQ(1500 + 200 + 1500 + 3 * 200, game->GetArcadeScore());
  // Each stock click costs 200.
  ClickStock();
  EXPECT_EQ(1500 + 200 + 1500 + 3 * 200 - 200, game->GetArcadeScore());
  EXPECT_EQ("", ArcadePlaceFault());
  EXPECT_FALSE(TableAsserted()) << Log();
}

TEST_F(ArcadeTable, ThreeTowersChains) {
  Tritowers* game = static_cast<Tritowers*>(EnterArcade(SOL_TRITOWERS));
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(AtSpot(17)->IsFaceUp());
  EXPECT_TRUE(AtSpot(18)->IsFaceUp());
  Give(game->Pile(Tritowers::BASE)->GetTopCard(), 5, 0);
  const int ranks[] = {6, 7, 8, 9, 10};
  for (int i = 0; i < 5; ++i) Give(AtSpot(18 + i), ranks[i], 1);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(ClickCard(AtSpot(18 + i)));
  EXPECT_EQ(1500, game->GetArcadeScore());
  EXPECT_EQ(5, game->ChainCounter().GetValue());
  // Position 9 lay under 18 and 19: face up and free now.
  EXPECT_TRUE(AtSpot(9)->IsFaceUp());
  ClickStock();
  EXPECT_EQ(1400, game->GetArcadeScore());
  EXPECT_EQ(0, game->ChainCounter().GetValue());
  // A card two apart from the base does not play.
  SolCard* base = game->Pile(Tritowers::BASE)->GetTopCard();
  Give(AtSpot(23), base->GetRank() == 13 ? 2 : (base->GetRank() + 1) % 13 + 1, 2);
  const int size = game->Pile(Tritowers::BASE)->Size();
  TryClick(AtSpot(23));
  EXPECT_EQ(size, game->Pile(Tritowers::BASE)->Size());
  EXPECT_FALSE(TableAsserted()) << Log();
}

TEST_F(ArcadeTable, ResignInRoundOneEndsTheGameOnce) {
  TakeTwo* game = static_cast<TakeTwo*>(EnterArcade(SOL_TAKETWO));
  const int played = GetSolitairePlayed(SOL_TAKETWO);
  game->pairsMade = 1;
  solRoom->NewGame(true);
  ASSERT_TRUE(WaitForStandings());
  EXPECT_TRUE(game->gameOver);
  EXPECT_EQ(3, game->arcadeLevel);
  EXPECT_EQ(3000 + game->GetTimeBonus(), game->arcadeTotal);
  EXPECT_EQ(played + 1, GetSolitairePlayed(SOL_TAKETWO));
  EXPECT_EQ(game->arcadeTotal, GetSolitaireArcadeBest(SOL_TAKETWO));
  EXPECT_STREQ(GetString("SID_GENERIC_GAMEOVER"), Standings()->GetTitleText());
  // Showing the standings again counts nothing more; nor does the clock or
  // the end test ending the round a second time.
  game->ShowGameOver(false, false);
  const int total = game->arcadeTotal;
  game->EndArcadeRound(false);
  EXPECT_EQ(total, game->arcadeTotal);
  EXPECT_EQ(played + 1, GetSolitairePlayed(SOL_TAKETWO));
  ASSERT_TRUE(ClickOk());
  EXPECT_EQ(1, game->arcadeLevel);
  EXPECT_EQ(0, game->arcadeTotal);
  EXPECT_FALSE(game->gameOver);
}

TEST_F(ArcadeTable, RestoreAddsOneSecondUpToTheRoundTime) {
  Tritowers* game = static_cast<Tritowers*>(EnterArcade(SOL_TRITOWERS));
  // Saved before the clock ran: the full minute comes back.
  std::string full = Save();
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(full.data()));
  Settle();
  game = As<Tritowers>();
  EXPECT_EQ(60, game->secondsLeft);
  EXPECT_FALSE(game->arcadeTimerStarted);
  ClickStock();
  EXPECT_TRUE(game->arcadeTimerStarted);
  AdvanceSeconds(30);
  EXPECT_EQ(30, game->secondsLeft);
  const std::string saved = Save();
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(saved.data()));
  Settle();
  game = As<Tritowers>();
  EXPECT_EQ(31, game->secondsLeft);
  EXPECT_TRUE(game->arcadeTimerStarted) << "the clock runs on at once";
  EXPECT_EQ(1, game->stockDraws);
  EXPECT_EQ("", ArcadePlaceFault());
  // Save, restore, save: the same table.
  const std::string again = Save();
  EXPECT_EQ(saved.size(), again.size());
  EXPECT_FALSE(TableAsserted()) << Log();
}

TEST_F(ArcadeTable, BestTwentyOneRestoreWaitsForTheNextCard) {
  Fun* fun = static_cast<Fun*>(EnterArcade(SOL_FUN));
  Place(9, 0, 2);
  AdvanceSeconds(15);
  const std::string saved = Save();
  solRoom->RestoreState(reinterpret_cast<const uint8_t*>(saved.data()));
  Settle();
  fun = As<Fun>();
  EXPECT_EQ(31, fun->secondsLeft);
  EXPECT_FALSE(fun->arcadeTimerStarted);
  EXPECT_EQ(1, fun->Pile(2)->Size());
  AdvanceSeconds(5);
  EXPECT_EQ(31, fun->secondsLeft);
  Place(3, 0, 2);
  EXPECT_TRUE(fun->arcadeTimerStarted);
  EXPECT_EQ(1200, fun->GetArcadeScore());
  EXPECT_FALSE(TableAsserted()) << Log();
}

}  // namespace
