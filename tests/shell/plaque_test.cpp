// The name plaque under a seat's figure: it blinks on its figure's turn,
// shows the large plaque a player bought, carries a medal where the room
// gives one, and an empty seat shows only its plaque, where the room keeps
// plaques of empty seats. The decoration items a player placed stand beside
// the figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "seattesting.h"
#include "shell/character.h"
#include "shell/characterpart.h"
#include "shell/plaque.h"
#include "shell/plaquetag.h"
#include "shell/rewardcatalog.h"
#include "shell/rewards.h"

namespace {

using namespace seattest;

constexpr int32_t MEDAL_VIEW = 2600000;

class PlaqueRoom : public TableRoom {
 public:
  Character* GetTurnCharacter() override { return turn; }
  // Notes, after each doit, the game tick and whether the watched plaque is
  // lit.
  void Doit() override {
    TableRoom::Doit();
    if (watched) lit.emplace_back(KIVshell->GetGameTicks(), watched->IsBlinkOn());
  }
  bool HidesPlaque() override { return hidesPlaque; }
  int32_t FormatPlaqueLine(int, Player* player, int* cel, int* dy, int* dx) override {
    if (!medalFor || player != medalFor) return 0;
    *cel = 0;
    *dy = 10;
    *dx = 20;
    return MEDAL_VIEW;
  }
  Character* turn = nullptr;
  Plaque* watched = nullptr;
  std::vector<std::pair<int, bool>> lit;
  bool hidesPlaque = false;
  Player* medalFor = nullptr;
};

class PlaqueGame : public TableGame {
 public:
  kivRoom* CreateRoom() override {
    ++roomsMade;
    return new PlaqueRoom;
  }
};

class PlaqueTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    m_poGame = new PlaqueGame;
    m_poShell->games.push_back(m_poGame);
    StartShell();
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    Name(user, "Anna");
    user->SetProfilePath("user0.log");
    ASSERT_TRUE(user->Save());
    EnterTable();
    for (int seat = 0; seat < 4; ++seat) {
      Seat(seat)->GetCharacter()->MoveTo(20 + 150 * seat, 100);
      Seat(seat)->GetCharacter()->Show(true, 0);
    }
  }
  PlaqueRoom* Table() { return dynamic_cast<PlaqueRoom*>(g_poCurRoom); }
  Plaque* PlaqueOf(int seat) { return Seat(seat)->GetCharacter()->GetPlaque(); }
  // Steps the frames of ms milliseconds on the test clock.
  void Run(int ms) {
    for (int done = 0; done < ms; done += 10) {
      host::Headless().AdvanceMilliseconds(10);
      Frame();
    }
  }
};

TEST_F(PlaqueTest, APlaqueShowsItsPlayersNameUnderTheFigureAndBlinksOnItsTurn) {
  Plaque* plaque = PlaqueOf(1);
  Character* figure = Seat(1)->GetCharacter();
  EXPECT_TRUE(plaque->IsShown());
  EXPECT_EQ(plaque->GetView(), 2300620);
  EXPECT_EQ(plaque->GetX(), figure->GetX() - 8);
  EXPECT_EQ(plaque->GetY(), figure->GetY() + 75);
  EXPECT_EQ(std::string(plaque->GetNameText()->GetText()), Seat(1)->GetName());
  EXPECT_TRUE(plaque->GetNameText()->IsShown());
  EXPECT_EQ(plaque->GetPriority(), figure->GetPriority() + 1 + 300);
  EXPECT_EQ(plaque->GetNameText()->GetPriority(), plaque->GetPriority() + 2);
  // Games put the seat's things at the plaque: its middle on the left side.
  EXPECT_EQ(figure->GetAnchorY(), plaque->GetY());
  EXPECT_EQ(figure->GetAnchorX(), plaque->GetX() + (figure->IsOnLeftSide() ? plaque->GetWidth() / 2 : 0));
  Character* left = Seat(0)->GetCharacter();
  ASSERT_TRUE(left->IsOnLeftSide());
  EXPECT_EQ(left->GetAnchorX(), left->GetPlaque()->GetX() + left->GetPlaque()->GetWidth() / 2);
  left->GetPlaque()->Hide();
  EXPECT_EQ(left->GetAnchorX(), left->GetX());
  EXPECT_EQ(left->GetAnchorY(), left->GetY());

  // Its turn: lit and dark by turns every 500 ms.
  Table()->turn = figure;
  Run(20);
  const bool lit = plaque->IsBlinkOn();
  EXPECT_EQ(plaque->GetView(), lit ? 2300621 : 2300620);
  int changes = 0;
  bool last = lit;
  const uint32_t start = host::Milliseconds();
  while (host::Milliseconds() - start < 2000) {
    Run(10);
    if (plaque->IsBlinkOn() != last) ++changes;
    last = plaque->IsBlinkOn();
  }
  EXPECT_GE(changes, 3);
  EXPECT_LE(changes, 5);
  // Another's turn: a lit plaque goes dark once, and stays so.
  if (!plaque->IsBlinkOn()) Run(510);
  ASSERT_TRUE(plaque->IsBlinkOn());
  Table()->turn = Seat(2)->GetCharacter();
  Run(20);
  EXPECT_FALSE(plaque->IsBlinkOn());
  EXPECT_EQ(plaque->GetView(), 2300620);
  Run(1000);
  EXPECT_FALSE(plaque->IsBlinkOn());
}

// The blink keeps to the ticks of the game clock: 500 ms are 30 ticks, so it
// turns on every 30th doit however the frame loop sleeps; a table that stands
// still but for the blink then naps between blinks instead of waking at every
// tick after each.
TEST_F(PlaqueTest, OnItsTurnThePlaqueBlinksEveryThirtyTicksAndTheStillTableNapsBetween) {
  // Only the plaque changes: its figure plays no idle or gesture, and the
  // other figures (whose idles would draw too) are away.
  Seat(1)->GetCharacter()->SetCanIdle(false);
  Seat(1)->GetCharacter()->SetCanGesture(false);
  for (int seat : {0, 2, 3}) Seat(seat)->GetCharacter()->Hide(true);
  Plaque* plaque = PlaqueOf(1);
  Table()->turn = Seat(1)->GetCharacter();
  Table()->watched = plaque;
  // Two blinks to learn the beat, then ten seconds.
  RunAsTheClockWould(60);
  Table()->lit.clear();
  constexpr int TICKS = 600;
  const int frames = RunAsTheClockWould(TICKS);
  std::vector<int> turns;
  for (size_t i = 1; i < Table()->lit.size(); ++i)
    if (Table()->lit[i].second != Table()->lit[i - 1].second) turns.push_back(Table()->lit[i].first);
  ASSERT_GE(turns.size(), static_cast<size_t>(TICKS / 30 - 1));
  for (size_t i = 1; i < turns.size(); ++i) EXPECT_EQ(turns[i] - turns[i - 1], 30) << "blink " << i;
  // Once the beat is known: a frame at each blink and naps up to the next
  // (before, the loop woke at every tick for a while after each blink).
  constexpr int framesPerBlink = (30 + kivShell::kMaxNapTicks - 1) / kivShell::kMaxNapTicks;
  EXPECT_LE(frames, TICKS / 30 * framesPerBlink + 2);
}

TEST_F(PlaqueTest, TheLargePlaqueHangsUpAndLeftAndKeepsItsTextsAndTagsInPlace) {
  Plaque* plaque = PlaqueOf(0);
  Character* figure = Seat(0)->GetCharacter();
  plaque->Update(0);
  const int textX = plaque->GetNameText()->GetX(), textY = plaque->GetNameText()->GetY();
  ASSERT_EQ(plaque->AddTag(2300607), 0);
  const int tagX = plaque->GetTag(0)->GetX(), tagY = plaque->GetTag(0)->GetY();
  EXPECT_EQ(tagX, plaque->GetX() + 31);
  EXPECT_EQ(tagY, plaque->GetY() + 50);

  // The player placed the large plaque from the shop.
  int32_t large = 0;
  for (int32_t id = 10163; id <= 10182 && !large; ++id)
    if (m_poShell->GetCatalogItemSecondValue(id) == Plaque::LARGE_VIEW) large = id;
  ASSERT_NE(large, 0);
  SpaceMakerItem& item = Seat(0)->GetRewards()->GetDecorItem(0);
  item.itemId = large;
  item.placed = 1;
  figure->Show(false, 0);
  EXPECT_EQ(plaque->GetView(), Plaque::LARGE_VIEW);
  EXPECT_EQ(plaque->GetX(), figure->GetX() - 8 - 31);
  EXPECT_EQ(plaque->GetY(), figure->GetY() + 75 - 40);
  EXPECT_EQ(plaque->GetNameText()->GetX(), textX);
  EXPECT_EQ(plaque->GetNameText()->GetY(), textY);
  EXPECT_EQ(plaque->GetTag(0)->GetX(), tagX);
  EXPECT_EQ(plaque->GetTag(0)->GetY(), tagY);

  // On its turn it stays lit and runs its overlay; off its turn the
  // overlay stops and the plaque goes dark.
  Table()->turn = figure;
  Run(30);
  EXPECT_TRUE(plaque->IsBlinkOn());
  EXPECT_EQ(plaque->GetView(), Plaque::LARGE_VIEW);
  EXPECT_EQ(plaque->GetOverlay()->GetView(), Plaque::LARGE_OVERLAY_VIEW);
  EXPECT_NE(plaque->GetOverlay()->GetCycle(), nullptr);
  Run(1200);
  EXPECT_TRUE(plaque->IsBlinkOn());
  Table()->turn = nullptr;
  Run(20);
  EXPECT_EQ(plaque->GetOverlay()->GetCycle(), nullptr);
  EXPECT_FALSE(plaque->IsBlinkOn());

  // A caller's picture wins over the player's.
  figure->Show(false, 2300621);
  EXPECT_EQ(plaque->GetView(), 2300621);
  EXPECT_EQ(plaque->GetX(), figure->GetX() - 8);
}

TEST_F(PlaqueTest, APlayersBoughtPlaqueReplacesTheRoomsAndAMedalHangsWhereTheRoomSays) {
  Player* player = Seat(0);
  Rewards* rewards = player->GetRewards();
  ASSERT_NE(rewards, nullptr);
  SpaceMakerItem& item = rewards->GetDecorItem(0);
  item.itemId = 10165;
  item.placed = 1;
  const int32_t bought = rewards->GetShownPlaqueView(false);
  ASSERT_GT(bought, 0);
  Table()->medalFor = player;
  Plaque* plaque = PlaqueOf(0);
  plaque->Update(0);
  EXPECT_EQ(plaque->GetView(), bought);
  ASSERT_TRUE(plaque->GetMedal()->IsShown());
  EXPECT_EQ(plaque->GetMedal()->GetView(), MEDAL_VIEW);
  const int dx = bought == Plaque::LARGE_VIEW ? Plaque::LARGE_DX : 0;
  EXPECT_EQ(plaque->GetMedal()->GetX(), plaque->GetX() + 20 - dx);
  // A caller's picture wins, and carries no medal.
  plaque->Update(2300621);
  EXPECT_EQ(plaque->GetView(), 2300621);
  EXPECT_TRUE(plaque->GetMedal()->IsHidden());
  item.placed = 0;
  plaque->Update(0);
  EXPECT_EQ(plaque->GetView(), 2300620);
}

TEST_F(PlaqueTest, AnEmptySeatShowsOnlyItsPlaqueAndOnlyWhereTheRoomKeepsIt) {
  Character* figure = Seat(3)->GetCharacter();
  Seat(3)->Init(3, PLAYER_EMPTY);
  ASSERT_TRUE(Seat(3)->IsEmpty());
  figure->Show(true, 0);
  EXPECT_TRUE(figure->GetPlaque()->IsHidden());
  EXPECT_TRUE(figure->GetHead()->IsHidden());

  Table()->hidesPlaque = true;
  figure->Show(true, 0);
  EXPECT_TRUE(figure->GetPlaque()->IsShown());
  EXPECT_TRUE(figure->GetHead()->IsHidden());
  EXPECT_TRUE(figure->GetBody()->IsHidden());
  EXPECT_EQ(std::string(figure->GetPlaque()->GetNameText()->GetText()),
            m_poShell->GetString("SID_SHELL_OPENSEAT"));
  // Hiding the figure hides its plaque, texts and all.
  figure->Hide(false);
  EXPECT_TRUE(figure->GetPlaque()->IsHidden());
  EXPECT_TRUE(figure->GetPlaque()->GetNameText()->IsHidden());
}

TEST_F(PlaqueTest, PlacedDecorationsStandBesideTheFigureAndLeaveWhenTakenAway) {
  Player* player = Seat(0);
  Character* figure = player->GetCharacter();
  Rewards* rewards = player->GetRewards();
  ASSERT_NE(rewards, nullptr);
  // The first catalogue item with a picture that is neither a plaque nor
  // the cuckoo clock.
  int32_t id = 0;
  CatalogItem found;
  for (int32_t candidate = 10000; candidate < 10400 && !id; ++candidate)
    if (candidate != 10056 && !m_poShell->IsPlaqueItem(candidate) &&
        m_poShell->GetCatalogItem(candidate, &found, 0) && found.m_nView > 0)
      id = candidate;
  ASSERT_NE(id, 0);
  SpaceMakerItem& item = rewards->GetDecorItem(7);
  item.itemId = id;
  item.dx = 30;
  item.dy = 5;
  item.priorityDelta = 120;
  item.counter = 9;
  figure->Show(false, 0);
  EXPECT_EQ(figure->GetDecorView(7), nullptr);  // bought, not placed

  item.placed = 1;
  figure->Show(false, 0);
  CharacterPart* view = figure->GetDecorView(7);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetView(), found.m_nView);
  EXPECT_EQ(item.counter, 0);
  EXPECT_TRUE(view->IsShown());
  EXPECT_EQ(view->GetX(), figure->GetX() + 30 - 10);
  EXPECT_EQ(view->GetY(), figure->GetY() + 5 - 16);
  EXPECT_EQ(view->GetPriority(), figure->GetHead()->GetPriority() + 20);
  figure->MoveTo(300, 200);
  EXPECT_EQ(view->GetX(), 320);
  figure->Hide(false);
  EXPECT_TRUE(view->IsHidden());

  // A placed plaque is the plaque's picture, not an item beside the figure.
  SpaceMakerItem& plaque = rewards->GetDecorItem(8);
  plaque.itemId = 10165;
  plaque.placed = 1;
  figure->Show(false, 0);
  EXPECT_EQ(figure->GetDecorView(8), nullptr);
  // Taken away, the item's picture goes.
  item.placed = 0;
  figure->Show(false, 0);
  EXPECT_EQ(figure->GetDecorView(7), nullptr);
}

}  // namespace
