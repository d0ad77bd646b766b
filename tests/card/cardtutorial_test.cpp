// The tutorial panel on a card table: folded to its header while the mouse
// is away, unfolded on hover, a topic box that follows the line under the
// mouse and fits its text, and the close button.
#include <gtest/gtest.h>

#include "Card/cardtutorial.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivview.h"
#include "tests/shell/roomtesting.h"

namespace {

using namespace roomtest;

// The room tests' panel picture: 150 wide, its four cels of these heights.
constexpr int PANEL_WIDTH = 150;
constexpr int PANEL_HEIGHTS[4] = {36, 103, 118, 133};
constexpr int PICTURE_HEIGHT = 40;

const CardTutorialRecord kFirstGame = {
    0,
    0,
    "SID_T_PLAIN",
    {{"SID_TUTORIAL_SUMMARY", "SID_TUTORIAL_CHANGEPLAYER", 600, -1, 0, 0, 0, 0},
     {"SID_TUTORIAL_HOWTOPLAY", "SID_T_PLAIN", 600, -1, 0, 0, 0, 0},
     {"SID_TUTORIAL_RULES", "SID_T_PLAIN", 400, -1, 4242001, 0, 0, 0},
     {"SID_TUTORIAL_OPTIONS", "SID_T_PLAIN", 300, 100, 0, 0, 0, 0}}};

const CardTutorialRecord kSecondGame = {
    0,
    0,
    "SID_T_SECOND",
    {{"SID_TUTORIAL_SUMMARY", "SID_T_PLAIN", 600, -1, 0, 0, 0, 0},
     {"SID_TUTORIAL_HOWTOPLAY", "SID_T_PLAIN", 600, -1, 0, 0, 0, 0},
     {"", "", 600, -1, 0, 0, 0, 0},
     {"SID_TUTORIAL_OPTIONS", "SID_T_PLAIN", 600, -1, 0, 0, 0, 0}}};

// A game room whose game loads its topics as it starts, as every game's
// turn controller does.
class TopicRoom : public CardRoom {
 public:
  void Init() override {
    CardRoom::Init();
    if (cardTutorialDialog) cardTutorialDialog->LoadTopics(4, &kFirstGame);
  }
};

class TopicGame : public CommandGame {
 public:
  TopicGame() : CommandGame(nullptr, "topics") {}
  kivRoom* CreateRoom() override { return new TopicRoom; }
};

class TutorialPanel : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    auto add = [](int number, int w, const std::vector<int>& heights) {
      std::vector<texbytes::Cel> cels;
      for (int h : heights)
        cels.push_back(texbytes::EncodeOpaqueCel(std::vector<uint8_t>(static_cast<size_t>(w * h), 3), w, h, DM_BLEND));
      std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {cels});
      ResourceManager* manager = gApp->m_poResourceManager;
      manager->AddResource(new TSprite(RT_TEX, number, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
    };
    add(4242001, 60, {PICTURE_HEIGHT});
    // The box opens only over the program's own window in the foreground.
    host::WindowSpec spec;
    spec.clientWidth = 800;
    spec.clientHeight = 600;
    ASSERT_TRUE(host::Headless().CreateNativeWindow(spec));
    host::Headless().SetForeground(true);
    m_poShell->games.push_back(new TopicGame);
    StartShell();
    EnterGame(0);
    m_poPanel = cardTutorialDialog;
    ASSERT_NE(m_poPanel, nullptr);
    ASSERT_TRUE(m_poPanel->IsShown());
    m_poBox = m_poPanel->GetInfoBox();
  }
  void TearDown() override {
    host::Headless().DestroyNativeWindow();
    RoomTest::TearDown();
  }

  void MoveTo(int x, int y) {
    Send(EVT_MOUSE_MOVE, x, y);
    Frame();
  }
  // The mouse onto the middle of a topic line.
  void HoverLine(int index) { MoveTo(60, 65 + 15 * index + 7); }
  bool Highlighted(int index) { return m_poPanel->GetTitleLine(index)->IsFillOn(); }

  CardTutorialDialog* m_poPanel = nullptr;
  CardTutorialInfoBox* m_poBox = nullptr;
};

TEST_F(TutorialPanel, AwayFromTheMouseOnlyTheHeaderShows) {
  MoveTo(500, 400);
  EXPECT_FALSE(m_poPanel->IsUnfolded());
  EXPECT_EQ(m_poPanel->GetPictureCel(), 0);
  EXPECT_EQ(m_poPanel->GetHeight(), PANEL_HEIGHTS[0]);
  EXPECT_TRUE(m_poPanel->GetGameTitle()->IsHidden());
  for (int i = 0; i < m_poPanel->GetTitleLineCount(); ++i) EXPECT_TRUE(m_poPanel->GetTitleLine(i)->IsHidden()) << i;
  EXPECT_TRUE(m_poBox->IsHidden());
}

TEST_F(TutorialPanel, HoverUnfoldsAndTheBoxFollowsTheLineUnderTheMouse) {
  MoveTo(60, 20);
  ASSERT_TRUE(m_poPanel->IsUnfolded());
  EXPECT_EQ(m_poPanel->GetPictureCel(), 3);
  EXPECT_EQ(m_poPanel->GetHeight(), PANEL_HEIGHTS[3]);
  EXPECT_STREQ(m_poPanel->GetGameTitle()->GetText(), "Plain text");
  EXPECT_TRUE(m_poPanel->GetTitleLine(3)->IsShown());
  EXPECT_TRUE(m_poBox->IsHidden());

  HoverLine(0);
  ASSERT_TRUE(m_poBox->IsShown());
  EXPECT_EQ(m_poBox->GetTopic(), 0);
  EXPECT_EQ(m_poBox->GetX(), 15 + PANEL_WIDTH - 25);
  EXPECT_EQ(m_poBox->GetY(), 65 - 4);
  EXPECT_EQ(m_poBox->GetWidth(), 600);
  // Fitted to its text, whose key has this platform's variant.
  EXPECT_STREQ(m_poBox->GetText()->GetText(), GetString("SID_TUTORIAL_CHANGEPLAYER_WIN"));
  EXPECT_EQ(m_poBox->GetHeight(), m_poBox->GetText()->GetWrappedHeight() + 20);
  EXPECT_TRUE(Highlighted(0));

  HoverLine(1);
  EXPECT_EQ(m_poBox->GetTopic(), 1);
  EXPECT_EQ(m_poBox->GetY(), 80 - 4);
  EXPECT_TRUE(Highlighted(1));
  EXPECT_FALSE(Highlighted(0));

  // A picture under the text adds its height; a fixed height stays.
  HoverLine(2);
  EXPECT_EQ(m_poBox->GetHeight(), m_poBox->GetText()->GetWrappedHeight() + PICTURE_HEIGHT + 30);
  HoverLine(3);
  EXPECT_EQ(m_poBox->GetHeight(), 100);
  EXPECT_EQ(m_poBox->GetWidth(), 300);
}

TEST_F(TutorialPanel, TheBoxKeepsThePanelOpenUntilTheMouseLeavesBoth) {
  MoveTo(60, 20);
  HoverLine(1);
  ASSERT_TRUE(m_poBox->IsShown());
  MoveTo(m_poBox->GetX() + 200, m_poBox->GetY() + 5);
  EXPECT_TRUE(m_poPanel->IsUnfolded());
  EXPECT_EQ(m_poBox->GetTopic(), 1);
  MoveTo(500, 500);
  EXPECT_FALSE(m_poPanel->IsUnfolded());
  EXPECT_TRUE(m_poBox->IsHidden());
  EXPECT_EQ(m_poPanel->GetPictureCel(), 0);
}

TEST_F(TutorialPanel, APressOnTheBoxOrBelowTheHeaderClosesTheBox) {
  MoveTo(60, 20);
  HoverLine(0);
  ASSERT_TRUE(m_poBox->IsShown());
  Click(m_poBox->GetX() + 100, m_poBox->GetY() + 10);
  EXPECT_TRUE(m_poBox->IsHidden());
  EXPECT_FALSE(Highlighted(0));

  HoverLine(2);
  ASSERT_TRUE(m_poBox->IsShown());
  Click(60, 40);  // on the panel, under its header
  EXPECT_TRUE(m_poBox->IsHidden());
}

TEST_F(TutorialPanel, LoadingAnotherGameReplacesTitleAndLines) {
  MoveTo(60, 20);
  m_poPanel->LoadTopics(4, &kSecondGame);
  EXPECT_EQ(m_poPanel->GetTitleLineCount(), 4);
  EXPECT_FALSE(m_poPanel->IsUnfolded());
  MoveTo(60, 21);
  EXPECT_STREQ(m_poPanel->GetGameTitle()->GetText(), "SID_T_SECOND");
  // The third topic has no caption: two lines' picture, and its line hidden.
  EXPECT_EQ(m_poPanel->GetPictureCel(), 1);
  EXPECT_TRUE(m_poPanel->GetTitleLine(2)->IsHidden());
  EXPECT_TRUE(m_poPanel->GetTitleLine(3)->IsShown());
}

TEST_F(TutorialPanel, TheCloseButtonSwitchesThePanelOff) {
  MoveTo(130, 10);
  Click(130, 10);
  EXPECT_FALSE(m_poShell->IsTutorialPanelOpen());
  EXPECT_FALSE(m_poPanel->IsShown());
  kivMenuItem* item = g_poCurRoom->FindMenuItem(COMMAND_TUTORIAL_OPTION, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->IsChecked());
}

// The folded panel covers nothing of the table: a button under its place
// (as a card or a pile would) sends it to the free stretch along the
// window's foot, right of the bar's buttons, and it goes home once its
// place is clear again.
TEST_F(TutorialPanel, SomethingUnderItsPlaceSendsTheFoldedPanelToTheFootAndBack) {
  MoveTo(500, 300);
  ASSERT_EQ(m_poPanel->GetX(), 0);
  ASSERT_EQ(m_poPanel->GetY(), 0);
  kivPlane* main = KIVshell->pMainPlane;
  int barEnd = 0;
  kivList& bar = CurrentRoom()->m_oMenuBarButtons;
  for (int i = 0; i < bar.Size(); ++i) barEnd = std::max(barEnd, bar.AtAs<kivFeature>(i)->GetRect().right);
  ASSERT_GT(barEnd, 0);
  kivButton* card = main->AddButton(nullptr, 902, 4242001, 20, 10, 5, nullptr, -1, -1, -1, -1, 0);
  ASSERT_NE(card, nullptr);
  Frames(31);
  EXPECT_EQ(m_poPanel->GetY(), 600 - PANEL_HEIGHTS[0]);
  EXPECT_EQ(m_poPanel->GetX(), barEnd) << "the first place right of the bar's buttons";
  EXPECT_EQ(m_poPanel->GetHome().x, 0);
  // Unfolded at the foot it grows upward and stays whole on the screen.
  MoveTo(m_poPanel->GetX() + 60, m_poPanel->GetY() + 20);
  ASSERT_TRUE(m_poPanel->IsUnfolded());
  EXPECT_EQ(m_poPanel->GetY() + m_poPanel->GetVisibleHeight(), 600);
  MoveTo(500, 300);
  EXPECT_EQ(m_poPanel->GetY(), 600 - PANEL_HEIGHTS[0]);
  card->Hide();
  Frames(31);
  EXPECT_EQ(m_poPanel->GetX(), 0);
  EXPECT_EQ(m_poPanel->GetY(), 0);
  main->DeleteButton(card, -1);
}

// A topic's box opens whole on the screen: right of its line where it
// fits, else on the panel's left, else above the panel.
TEST_F(TutorialPanel, ATopicBoxOpensWholeOnTheScreenWhereverThePanelStands) {
  struct Case {
    kivPoint home;
    int line;
    int boxX, boxY;
  } cases[] = {
      {{648, 2}, 0, 648 - 600, 2 + 65 - 4},
      {{300, 300}, 1, 200, 300 - 0},  // y checked below: above the panel
  };
  for (const Case& c : cases) {
    m_poPanel->SetHome(c.home);
    MoveTo(500, 590);
    MoveTo(c.home.x + 60, c.home.y + 20);
    ASSERT_TRUE(m_poPanel->IsUnfolded());
    MoveTo(c.home.x + 60, c.home.y + 65 + 15 * c.line + 7);
    ASSERT_TRUE(m_poBox->IsShown()) << c.home.x;
    EXPECT_EQ(m_poBox->GetX(), c.boxX) << c.home.x;
    EXPECT_GE(m_poBox->GetX(), 0);
    EXPECT_LE(m_poBox->GetX() + m_poBox->GetWidth(), 800);
    EXPECT_GE(m_poBox->GetY(), 0);
    EXPECT_LE(m_poBox->GetY() + m_poBox->GetHeight(), 600);
    if (c.home.x == 648) EXPECT_EQ(m_poBox->GetY(), c.boxY);
    else EXPECT_EQ(m_poBox->GetY() + m_poBox->GetHeight(), c.home.y) << "above the panel, its lines in sight";
  }
}

// Where the player drags the panel is its place from then on.
TEST_F(TutorialPanel, WhereThePlayerDragsThePanelItStays) {
  MoveTo(500, 300);
  Send(EVT_MOUSE_DOWN, 60, 10);
  MoveTo(260, 210);
  Send(EVT_MOUSE_UP, 260, 210);
  MoveTo(500, 500);
  Frames(31);
  EXPECT_EQ(m_poPanel->GetHome().x, m_poPanel->GetX());
  EXPECT_EQ(m_poPanel->GetHome().y, m_poPanel->GetY());
  EXPECT_GT(m_poPanel->GetX(), 100);
}

}  // namespace
