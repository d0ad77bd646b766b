// The main navigation (room 1000): the carousel of the games' buttons with
// its neighbours and strip, turning it, choosing a game as the Games menu
// does, the sub-screens of a game's further choices, the games the registry
// names before they arrive, the question who plays, and the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shared/mainnavigation.h"
#include "Shared/navlayout.h"
#include "shell/roomqueries.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivtab.h"
#include "roomtesting.h"

namespace {

using namespace roomtest;

constexpr int HEARTS = 3103000, EUCHRE = 3107000, BRIDGE = 3111000;
constexpr int HEARTS_LOOK = 3100916, EUCHRE_LOOK = 3100913, BRIDGE_LOOK = 3100909, DEFAULT_LOOK = 3200928, CASINO_LOOK = 3100908;

const MenuItemRecord kHeartsItem[] = {{HEARTS, "SID_T_PLAIN", -1, 0}, {-1, "", -1, 0}};
const MenuItemRecord kEuchreItem[] = {{EUCHRE, "SID_T_PLAIN", -1, 0}, {-1, "", -1, 0}};
const MenuItemRecord kBridgeItem[] = {{BRIDGE, "SID_T_PLAIN", -1, 0}, {-1, "", -1, 0}};

// The room tests' shell whose registry holds exactly the test's games: a
// number without a game names none.
class NavShell : public RoomShell {
 public:
  int32_t GetGameId(int game) override {
    RoomInterface* descriptor = GetRoomInterface(game);
    return descriptor ? descriptor->GetGameId() : 0;
  }
};

class NavTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    UseShell<NavShell>();
  }

  template <class T>
  T* UseShell() {
    DeleteShell();
    T* shell = MakeShell<T>();
    m_poShell = shell;
    AddPictures();
    AddNavPictures();
    return shell;
  }

  // The screen's pictures at the sizes of our data: a game's look is the
  // button in four states, a middle tile and a strip tile.
  static void AddNavPictures() {
    auto cel = [](int w, int h) {
      std::vector<uint8_t> indices(static_cast<size_t>(w * h), 40);
      return texbytes::EncodeOpaqueCel(indices, w, h, DM_BLEND);
    };
    auto add = [](int number, const std::vector<std::vector<texbytes::Cel>>& loops) {
      std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), loops);
      ResourceManager* manager = gApp->m_poResourceManager;
      manager->AddResource(new TSprite(RT_TEX, number, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
    };
    const auto button = cel(346, 200);
    for (int look : {HEARTS_LOOK, EUCHRE_LOOK, BRIDGE_LOOK, DEFAULT_LOOK, CASINO_LOOK})
      add(look, {{button, button, button, button}, {cel(64, 42)}, {cel(56, 42)}});
    const auto arrow = cel(80, 80), back = cel(128, 32);
    for (int view : {3200510, 3200511}) add(view, {{arrow, arrow, arrow, arrow}});
    add(3100505, {{back, back, back, back}});
  }

  CommandGame* AddGameWith(const MenuItemRecord* items) {
    CommandGame* game = AddGame();
    game->gamesItems = items;
    return game;
  }
  // A game number without a descriptor.
  void AddGap() { m_poShell->games.push_back(nullptr); }

  MainNavigation* Nav() { return dynamic_cast<MainNavigation*>(g_poCurRoom); }

  static kivPoint At(kivFeature* feature) { return {feature->GetX(), feature->GetY()}; }
  static bool Same(kivPoint a, kivPoint b) { return a.x == b.x && a.y == b.y; }

  void ClickButton(kivButton* button) { m_oDriver.ClickFeature(button, 100, 100); }

  // The card-games shell with its registry of games, started.
  Shell* StartCardShell() {
    DeleteShell();
    m_poShell = nullptr;
    Shell* shell = MakeShell<CardShell>();
    AddNavPictures();
    Start(shell);
    return shell;
  }
};

// Hearts, a gap, Euchre, Bridge: the carousel opens on the first game.
TEST_F(NavTest, TheChosenGameStandsInTheMiddleWithItsNeighboursAndTheStrip) {
  AddGameWith(kHeartsItem);
  AddGap();
  AddGameWith(kEuchreItem);
  AddGameWith(kBridgeItem);
  StartShell();
  MainNavigation* nav = Nav();
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->GetMainSelection(), 0);
  EXPECT_EQ(nav->GetMainButton(1), nullptr);
  kivButton* hearts = nav->GetMainButton(0);
  kivButton* euchre = nav->GetMainButton(2);
  kivButton* bridge = nav->GetMainButton(3);
  ASSERT_TRUE(hearts && euchre && bridge);
  EXPECT_EQ(hearts->GetView(), HEARTS_LOOK);
  EXPECT_EQ(hearts->GetID(), HEARTS);

  // Chosen: in the middle, enabled, in front of its neighbours.
  EXPECT_TRUE(hearts->IsShown());
  EXPECT_TRUE(hearts->IsEnabled());
  EXPECT_EQ(hearts->GetPriority(), 1);
  EXPECT_TRUE(Same(At(hearts), {226, 229}));
  // Neighbours: the game before (Bridge, round the end) and after (Euchre,
  // over the gap), disabled and behind.
  EXPECT_TRUE(Same(At(bridge), {144, 254}));
  EXPECT_TRUE(Same(At(euchre), {388, 254}));
  for (kivButton* neighbour : {bridge, euchre}) {
    EXPECT_TRUE(neighbour->IsShown());
    EXPECT_FALSE(neighbour->IsEnabled());
    EXPECT_EQ(neighbour->GetPriority(), 0);
  }
  // The strip: the middle tile of the chosen game, then the small tiles of
  // the games before and after, round and round.
  kivView* centre = nav->GetCentreView();
  EXPECT_EQ(centre->GetView(), HEARTS_LOOK);
  EXPECT_EQ(centre->GetLoop(), 1);
  EXPECT_TRUE(Same(At(centre), {407 - 32, 470}));
  const int before[] = {BRIDGE_LOOK, EUCHRE_LOOK, HEARTS_LOOK, BRIDGE_LOOK, EUCHRE_LOOK};
  const int after[] = {EUCHRE_LOOK, BRIDGE_LOOK, HEARTS_LOOK, EUCHRE_LOOK, BRIDGE_LOOK};
  for (int k = 1; k <= 5; ++k) {
    const int y = k % 2 ? 505 : 470;
    kivView* left = nav->GetStripView(0, k);
    kivView* right = nav->GetStripView(1, k);
    EXPECT_EQ(left->GetView(), before[k - 1]) << k;
    EXPECT_EQ(right->GetView(), after[k - 1]) << k;
    EXPECT_EQ(left->GetLoop(), 2);
    EXPECT_TRUE(Same(At(left), {407 - 65 * k - 28, y})) << k;
    EXPECT_TRUE(Same(At(right), {407 + 65 * k - 28, y})) << k;
  }
}

TEST_F(NavTest, TheArrowsTurnTheCarouselOverEmptyNumbersAndRoundTheEnds) {
  AddGameWith(kHeartsItem);
  AddGap();
  AddGameWith(kEuchreItem);
  StartShell();
  MainNavigation* nav = Nav();
  const struct {
    int button, selection;
  } turns[] = {{MainNavigation::ID_NEXT, 2}, {MainNavigation::ID_NEXT, 0}, {MainNavigation::ID_PREVIOUS, 2},
               {MainNavigation::ID_PREVIOUS, 0}};
  for (const auto& turn : turns) {
    Click(turn.button == MainNavigation::ID_NEXT ? 612 : 186, 328);
    EXPECT_EQ(nav->GetMainSelection(), turn.selection);
    kivButton* chosen = nav->GetMainButton(turn.selection);
    EXPECT_TRUE(Same(At(chosen), {226, 229}));
    EXPECT_TRUE(chosen->IsEnabled());
  }
}

TEST_F(NavTest, WithOneGameTheStripShowsItAtEveryPlace) {
  AddGameWith(kHeartsItem);
  StartShell();
  // The screen comes to rest, and stays as it was laid out.
  ASSERT_TRUE(m_oDriver.RunUntilIdle());
  MainNavigation* nav = Nav();
  EXPECT_TRUE(Same(At(nav->GetMainButton(0)), {226, 229}));
  for (int k = 1; k <= 5; ++k)
    for (int side = 0; side < 2; ++side) {
      EXPECT_TRUE(nav->GetStripView(side, k)->IsShown());
      EXPECT_EQ(nav->GetStripView(side, k)->GetView(), HEARTS_LOOK);
    }
  // Turning leaves it where it is.
  nav->ButtonClicked(MainNavigation::ID_NEXT);
  EXPECT_EQ(nav->GetMainSelection(), 0);
}

TEST_F(NavTest, ChoosingTheMiddleGameIsChoosingItFromTheGamesMenu) {
  CommandGame* hearts = AddGameWith(kHeartsItem);
  hearts->claims = {HEARTS};
  StartShell();
  m_poShell->log.clear();
  ClickButton(Nav()->GetMainButton(0));
  // The game saw the command and kept it; the shell never got it.
  EXPECT_EQ(m_poShell->log, std::vector<std::string>{"game"});
  // A game that does not claim it passes it on to the shell as a Games-menu
  // command would.
  hearts->claims.clear();
  m_poShell->log.clear();
  ClickButton(Nav()->GetMainButton(0));
  EXPECT_EQ(m_poShell->log, (std::vector<std::string>{"game", "shell"}));
}

// A game whose entry opens a menu of further choices.
class SubScreenTest : public NavTest {
 protected:
  // An entry's menu of choices has the entry's own id.
  static constexpr int CHOICES = HEARTS, DEEPER = 3112010;

  // Hearts' entry opens the menu of the choices; with deep each choice has
  // choices of its own.
  void StartWithChoices(std::vector<int32_t> choices, bool deep) {
    m_oItems = {{HEARTS, "SID_T_PLAIN", CHOICES, 0}, {-1, "", -1, 0}};
    m_oMenuItems.clear();
    for (int32_t id : choices) m_oMenuItems.push_back({id, "SID_T_EXPAND", deep ? DEEPER : -1, 0});
    m_oMenuItems.push_back({-1, "", -1, 0});
    MenuDefinition menu{CHOICES, {}};
    MenuDefinition deeper{DEEPER, {}};
    for (int& item : menu.items) item = -1;
    for (int& item : deeper.items) item = -1;
    for (size_t i = 0; i < choices.size(); ++i) menu.items[i] = choices[i];
    deeper.items[0] = EUCHRE;
    m_oMenus = {menu, deeper, MenuDefinition{-1, {}}};
    CommandGame* game = AddGameWith(m_oItems.data());
    game->definitions = m_oMenus.data();
    game->items = m_oMenuItems.data();
    AddGameWith(kBridgeItem);
    StartShell();
  }

  std::vector<MenuItemRecord> m_oItems;
  std::vector<MenuItemRecord> m_oMenuItems;
  std::vector<MenuDefinition> m_oMenus;
};

TEST_F(SubScreenTest, AnEntryWithAMenuOfChoicesIsADropList) {
  StartWithChoices({BRIDGE, EUCHRE}, false);
  auto* list = dynamic_cast<kivRolloverDropListButton*>(Nav()->GetMainButton(0));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetID(), -HEARTS);
  EXPECT_EQ(list->GetMenuId(), CHOICES);
  EXPECT_EQ(list->GetMenuStyle(), MENU_STYLE_NAVIGATION);
}

TEST_F(SubScreenTest, ADeeperEntryOpensASubScreenAndBackCloses) {
  StartWithChoices({BRIDGE, EUCHRE, HEARTS}, true);
  MainNavigation* nav = Nav();
  kivButton* entry = nav->GetMainButton(0);
  ASSERT_EQ(dynamic_cast<NavButton*>(entry), nullptr);  // a plain rollover button
  ClickButton(entry);

  ASSERT_TRUE(nav->IsSubScreenOpen());
  EXPECT_EQ(nav->GetSubCount(), 3);
  EXPECT_EQ(nav->GetSubSelection(), 0);
  EXPECT_EQ(nav->GetSpareButton(), nullptr);
  EXPECT_STREQ(nav->GetTitle()->GetText(), "Plain text");  // the chosen entry's label
  EXPECT_NE(m_poShell->pMainPlane->GetButton(MainNavigation::ID_BACK), nullptr);
  for (int slot = 0; slot < 21; ++slot)
    if (kivButton* main = nav->GetMainButton(slot)) {
      EXPECT_FALSE(main->IsShown()) << slot;
    }
  kivButton* first = nav->GetSubButton(0);
  EXPECT_EQ(first->GetID(), BRIDGE);
  EXPECT_TRUE(Same(At(first), {226, 229}));
  EXPECT_TRUE(Same(At(nav->GetSubButton(1)), {388, 254}));
  EXPECT_TRUE(Same(At(nav->GetSubButton(2)), {144, 254}));
  // The arrows turn the sub-screen's list.
  nav->ButtonClicked(MainNavigation::ID_NEXT);
  EXPECT_EQ(nav->GetSubSelection(), 1);

  Click(336 + 60, 200 + 16);  // the back button
  EXPECT_FALSE(nav->IsSubScreenOpen());
  EXPECT_EQ(nav->GetSubCount(), 0);
  EXPECT_EQ(nav->GetSubButton(0), nullptr);
  EXPECT_EQ(m_poShell->pMainPlane->GetButton(MainNavigation::ID_BACK), nullptr);
  EXPECT_STREQ(nav->GetTitle()->GetText(), "Main Menu");
  EXPECT_TRUE(nav->GetMainButton(0)->IsShown());
  EXPECT_TRUE(Same(At(nav->GetMainButton(0)), {226, 229}));
}

TEST_F(SubScreenTest, OneOrTwoChoicesShowTheSpareButtonInTheNextPlace) {
  for (const std::vector<int32_t>& choices : {std::vector<int32_t>{BRIDGE}, std::vector<int32_t>{BRIDGE, EUCHRE}}) {
    UseShell<NavShell>();
    StartWithChoices(choices, true);
    MainNavigation* nav = Nav();
    nav->ButtonClicked(HEARTS);
    kivButton* spare = nav->GetSpareButton();
    ASSERT_NE(spare, nullptr) << choices.size();
    EXPECT_EQ(spare->GetID(), MainNavigation::ID_SPARE);
    EXPECT_TRUE(spare->IsShown());
    EXPECT_FALSE(spare->IsEnabled());
    EXPECT_TRUE(Same(At(spare), {388, 254}));
    EXPECT_EQ(spare->GetView(), nav->GetSubButton(static_cast<int>(choices.size()) - 1)->GetView());
    nav->ButtonClicked(MainNavigation::ID_BACK);
    EXPECT_EQ(nav->GetSpareButton(), nullptr);
  }
}

TEST_F(NavTest, NobodySeatedMeansTheRoomAsksWhoPlays) {
  AddGameWith(kHeartsItem);
  StartAtSignIn(m_poShell);
  EXPECT_NE(g_poLoginDialog, nullptr);
  CurrentRoom()->CloseLoginDialog();
  // With a person seated the question is not asked again.
  m_poShell->GetUser()->Init(0, PLAYER_PORTRAIT);
  EnterRoom(ROOM_MAIN_NAVIGATION);
  EXPECT_NE(Nav(), nullptr);
  EXPECT_EQ(g_poLoginDialog, nullptr);
}

TEST_F(NavTest, TheTitleIsCentredBetweenItsOrnaments) {
  StartShell();
  MainNavigation* nav = Nav();
  for (const char* text : {"Main Menu", "A Much Longer Title Here"}) {
    nav->SetTitle(std::string(text) == "Main Menu" ? nullptr : text);
    kivText* title = nav->GetTitle();
    EXPECT_STREQ(title->GetText(), text);
    const int width = title->GetWidth();
    EXPECT_EQ(width, title->GetWrappedWidth());
    EXPECT_EQ(title->GetX(), 400 - width / 2);
    EXPECT_EQ(title->GetY(), 177);
    EXPECT_EQ(nav->GetTitleOrnament(0)->GetX(), 400 - 165 - width / 2);
    EXPECT_EQ(nav->GetTitleOrnament(1)->GetX(), 400 + width / 2 + 6);
    EXPECT_EQ(nav->GetTitleOrnament(1)->GetY(), 167);
  }
}

// The room script waits for a cue; at the first level it leaves the
// carousel as it is.
TEST_F(NavTest, TheRoomScriptNeverTakesTheCarouselAway) {
  AddGameWith(kHeartsItem);
  StartShell();
  MainNavigation* nav = Nav();
  kivScript* script = nav->GetScript();
  ASSERT_NE(dynamic_cast<NavHideSubscreenScript*>(script), nullptr);
  Frames(5);
  EXPECT_EQ(script->GetWakeTick(), 0);  // no timed wake-up
  script->Cue();
  Frames(2);
  EXPECT_NE(DebugText().find(">>> Target hit!"), std::string::npos);
  EXPECT_EQ(nav->GetMainButton(0), m_poShell->pMainPlane->GetButton(HEARTS));
  EXPECT_TRUE(nav->GetMainButton(0)->IsShown());
  EXPECT_NE(m_poShell->pMainPlane->GetPaneGroup(MainNavigation::ID_PANE_GROUP)->GetTab(0), nullptr);
}

TEST(NavLayout, MainAndSubScreenPoints) {
  EXPECT_EQ(MainScreenLayoutManager().GetPoint().x, 290);
  EXPECT_EQ(MainScreenLayoutManager().GetPoint().y, 170);
  // x + (300 - 60)² × 0.0003 = x + 17.28, truncated.
  EXPECT_EQ(SubScreenLayoutManager().GetPoint().x, 287);
  EXPECT_EQ(SubScreenLayoutManager().GetPoint().y, 60);
  EXPECT_EQ(MainNavigation::GetLevelOffset(0), 0);
  EXPECT_EQ(MainNavigation::GetLevelOffset(1), 0);
  EXPECT_EQ(MainNavigation::GetLevelOffset(3), 60);
}

// The card-games shell's games in registry order: their pictures.
constexpr int kCardShellLooks[] = {3100908, 3100909, 3100910, 3100911, 3100912, 3100913, 3100914,
                                   3100915, 3100916, 3100917, 3100919, 3100920, 3100921, 3100922,
                                   3100923, 3100924, 3100918, 3100926, 3100927, 3100929, 3100933};

// The card-games shell before its games arrive: the carousel opens on the
// casino's entry, which starts the casino; the registry names the games,
// the carousel shows their pictures, and a click says they are coming.
TEST_F(NavTest, GamesTheRegistryNamesButCannotOfferYetAreComingSoon) {
  Shell* shell = StartCardShell();
  MainNavigation* nav = Nav();
  ASSERT_NE(nav, nullptr);
  kivButton* casino = nav->GetMainButton(0);
  ASSERT_NE(casino, nullptr);
  EXPECT_EQ(casino->GetView(), 3100908);
  EXPECT_EQ(casino->GetID(), 3100002);
  // The pictures of the games out of sight come a few frames later.
  Frames(3);
  for (int game = 1; game < 21; ++game) {
    kivButton* button = nav->GetMainButton(game);
    ASSERT_NE(dynamic_cast<NavComingSoonButton*>(button), nullptr) << game;
    EXPECT_EQ(button->GetView(), kCardShellLooks[game]) << game;
    EXPECT_EQ(button->GetID(), shell->GetGameId(game)) << game;
  }
  EXPECT_EQ(nav->GetMainSelection(), 0);
  auto clickMiddle = [&] {
    for (int type : {EVT_MOUSE_MOVE, EVT_MOUSE_DOWN, EVT_MOUSE_UP}) {
      kivEvent event;
      event.m_nType = type;
      event.m_nX = 226 + 170;
      event.m_nY = 229 + 100;
      event.m_poPlane = shell->pMainPlane;
      if (type != EVT_MOUSE_MOVE) event.m_nModifiers = MOD_LEFT_BUTTON;
      shell->HandleEvent(event);
    }
  };
  host::Headless().ClearRecords();
  clickMiddle();
  EXPECT_EQ(host::Headless().StartedProcesses().size(), 1u);
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  EXPECT_EQ(shell->GetNextRoom(), ROOM_NONE);

  nav->ButtonClicked(MainNavigation::ID_NEXT);
  EXPECT_EQ(nav->GetMainSelection(), 1);
  clickMiddle();
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, GetString("SID_SHELL_NAV_COMINGSOON_CAPTION"));
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, GetString("SID_SHELL_NAV_COMINGSOON"));
  EXPECT_EQ(shell->GetNextRoom(), ROOM_NONE);
}

// Unpacking the pictures is most of the screen's making: at the first frame
// the chosen game, its neighbours and the strip's games (the five before and
// the five after, round the end) have theirs and show them; the ten out of
// sight get theirs a few frames later.
TEST_F(NavTest, TheFirstFrameHasThePicturesItShowsAndTheRestComeAfter) {
  StartCardShell();
  MainNavigation* nav = Nav();
  ASSERT_NE(nav, nullptr);
  ASSERT_EQ(nav->GetMainSelection(), 0);
  auto shown = [](int game) { return game <= 5 || game >= 16; };
  for (int game = 0; game < 21; ++game) {
    kivButton* button = nav->GetMainButton(game);
    ASSERT_NE(button, nullptr) << game;
    EXPECT_EQ(button->GetView(), shown(game) ? kCardShellLooks[game] : 0) << game;
  }
  EXPECT_TRUE(nav->HasLooksToLoad());
  EXPECT_EQ(nav->GetCentreView()->GetView(), kCardShellLooks[0]);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(nav->GetStripView(0, k)->GetView(), kCardShellLooks[21 - k]) << k;
    EXPECT_EQ(nav->GetStripView(1, k)->GetView(), kCardShellLooks[k]) << k;
    EXPECT_TRUE(nav->GetStripView(0, k)->IsShown() && nav->GetStripView(1, k)->IsShown()) << k;
  }
  EXPECT_TRUE(nav->GetMainButton(20)->IsShown() && nav->GetMainButton(1)->IsShown());

  Frames(3);
  EXPECT_FALSE(nav->HasLooksToLoad());
  for (int game = 0; game < 21; ++game) EXPECT_EQ(nav->GetMainButton(game)->GetView(), kCardShellLooks[game]) << game;
}

// A turn of the carousel before the rest came brings them at once: the
// strip's new end shows its game.
TEST_F(NavTest, TurningBeforeTheRestCameShowsThemAtOnce) {
  StartCardShell();
  MainNavigation* nav = Nav();
  ASSERT_NE(nav, nullptr);
  ASSERT_TRUE(nav->HasLooksToLoad());
  nav->ButtonClicked(MainNavigation::ID_NEXT);
  EXPECT_FALSE(nav->HasLooksToLoad());
  EXPECT_EQ(nav->GetStripView(1, 5)->GetView(), kCardShellLooks[6]);
  EXPECT_EQ(nav->GetMainButton(6)->GetView(), kCardShellLooks[6]);
  for (int game = 0; game < 21; ++game) EXPECT_EQ(nav->GetMainButton(game)->GetView(), kCardShellLooks[game]) << game;
}

// The screen's song is asked for once its first frame is shown: until then
// the room says it plays its own, so the starts on the way (the room base's,
// the sign-in's close) leave it to the room.
class SongNavShell : public NavShell {
 public:
  void StartRoomMusic() override {
    if (!CurrentRoomPlaysOwnMusic()) ++songStarts;
    NavShell::StartRoomMusic();
  }
  int songStarts = 0;
};

TEST_F(NavTest, TheSongStartsAfterTheFirstFrame) {
  SongNavShell* shell = UseShell<SongNavShell>();
  AddGameWith(kHeartsItem);
  StartShell();
  MainNavigation* nav = Nav();
  ASSERT_NE(nav, nullptr);
  EXPECT_TRUE(nav->PlaysOwnMusic());
  EXPECT_EQ(shell->songStarts, 0);
  Frames(3);
  EXPECT_FALSE(nav->PlaysOwnMusic());
  EXPECT_EQ(shell->songStarts, 1);
}

}  // namespace
