// The reward notice in a game room: the tag's swings for rewards earned in a
// row, a closed notice swinging silently, the list of the last four, the
// inactive notice, opening and closing, and a click that opens the rewards
// dialog.
#include "shell/rewardtagdisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kivlib/kivtext.h"
#include "roomtesting.h"
#include "shell/rewardsdisplay.h"
#include "shell/rewardtrigger.h"

namespace {

using namespace roomtest;

// Triggers 1 to 6, each with a name of its own.
class SixTriggerGame : public CommandGame {
 public:
  SixTriggerGame() : CommandGame(nullptr, "game") {}
  // Accepts ids 1 to 6 and looks the name up at id - 1, so id 2 gives "Reward Two". Any other id
  // returns false and leaves out untouched. Name and description share one string.
  bool GetRewardTrigger(int id, RewardTrigger& out) override {
    static const char* const kNames[] = {"Reward One", "Reward Two", "Reward Three",
                                         "Reward Four", "Reward Five", "Reward Six"};
    if (id < 1 || id > 6) return false;
    out.id = id;
    out.nameSid = kNames[id - 1];
    out.descriptionSid = kNames[id - 1];
    out.rank = 100;
    return true;
  }
  int32_t GetNumRewardTriggers() override { return 6; }
  // Each trigger is worth a different amount, for example 120 for id 2, so a sum shown on the
  // wrong line can be told apart.
  int32_t GetRewardValue(int id) override { return 100 + id * 10; }
};

// Switches rewards on and records each sound's number and priority instead of playing it, so a
// test can count what the notice asked for.
class NoticeShell : public RoomShell {
 public:
  bool AreRewardsEnabled() override { return true; }
  int PlayOggSound(int number, kivScript*, bool, int priority, bool, float, float, Resource**) override {
    sounds.emplace_back(number, priority);
    return 0;
  }
  // The comparison adds 1 for a match and 0 otherwise.
  int Played(int number) const {
    int count = 0;
    for (const auto& sound : sounds) count += sound.first == number;
    return count;
  }
  std::vector<std::pair<int, int>> sounds;
};

class NoticeTest : public RoomTest {
 protected:
  // Swaps the base fixture's shell for a NoticeShell. The pictures and the game go in before
  // StartShell, and the user's rewards are loaded before EnterGame, because the room builds its
  // notice on entering. m_poShell and shell point to the same object.
  void SetUp() override {
    RoomTest::SetUp();
    DeleteShell();
    m_poShell = shell = MakeShell<NoticeShell>();
    AddPictures();
    AddNoticePictures();
    m_poShell->games.push_back(new SixTriggerGame);
    StartShell();
    Player* user = shell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetRewards()->CreateFiles();
    user->GetRewards()->Load(user);
    EnterGame(0);
    notice = CurrentRoom()->GetRewardNotice();
    // A fatal failure in SetUp keeps the test body from running, so the tests use notice without a
    // null check.
    ASSERT_NE(notice, nullptr);
  }

  // The notice's pictures with the cel counts and places of our data.
  void AddNoticePictures() {
    struct Part {
      int cels, w, h, x, y;
    };
    // A row's position is its resource number: row i becomes 2600000 + i. Reordering rows would
    // therefore change which picture the notice finds, such as the six-cel views 2600008 for
    // opening and 2600009 for closing.
    const Part parts[] = {{1, 334, 32, 466, 568}, {4, 26, 26, 438, 571}, {4, 26, 26, 772, 571},
                          {6, 20, 30, 441, 545},  {6, 20, 30, 775, 545}, {1, 334, 32, 466, 568},
                          {2, 188, 22, 604, 575}, {1, 338, 36, 464, 566}, {6, 334, 32, 466, 568},
                          {6, 334, 32, 466, 568}};
    for (int i = 0; i < 10; ++i) {
      const Part& p = parts[i];
      std::vector<texbytes::Cel> cels;
      for (int c = 0; c < p.cels; ++c) {
        // The list's second cel holds four lines and grows upwards.
        const int h = i == 6 && c == 1 ? 55 : p.h;
        // Subtracting the real height keeps the bottom edge fixed. The list's tall cel starts at
        // 575 + 22 - 55 = 542 and still ends at 597; for the other cels h equals p.h and y is
        // unchanged.
        cels.push_back(texbytes::EncodeOpaqueCel(std::vector<uint8_t>(static_cast<size_t>(p.w * h), 50), p.w, h,
                                                 DM_BLEND, p.x, p.y + p.h - h));
      }
      std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {cels});
      ResourceManager* manager = gApp->m_poResourceManager;
      manager->AddResource(
          new TSprite(RT_TEX, 2600000 + i, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
    }
  }

  // Returns a std::string, so EXPECT_EQ against a text's characters compares contents and not
  // pointers.
  std::string Money(int32_t amount) {
    char text[32];
    shell->FormatMoney(text, sizeof text, amount, true);
    return text;
  }
  const char* Line(int i) { return notice->GetTriggerList()->GetNameText(i)->GetText(); }
  // Changes the user's stored setting first and then calls Show, which brings the notice in line
  // with it without a click or an opening animation.
  void SetOpen(bool open) {
    shell->GetUser()->GetSettings().m_bRewardTagOpen = open ? 1 : 0;
    notice->Show();
  }

  NoticeShell* shell = nullptr;
  RewardTagDisplay* notice = nullptr;
};

TEST_F(NoticeTest, TheRoomBuildsTheNoticeBeforeShowingIt) {
  EXPECT_TRUE(notice->IsShown());  // open by default
  EXPECT_TRUE(notice->GetOpenButton()->IsShown());
  EXPECT_TRUE(notice->GetBody()->IsShown());
  EXPECT_STREQ(notice->GetBalanceText()->GetText(), "$0.00");
  EXPECT_STREQ(Line(0), shell->GetString("SID_SHELL_REWARDS_NORECENTTRIGGER"));
}

// Three rewards in a moment: a swing at once, then two more, each 30 frames
// after the previous one has ended; each with the earned sound while open.
TEST_F(NoticeTest, ThreeQuickRewardsSwingThreeTimesThirtyFramesApart) {
  // The first reward starts its swing inside the call, which leaves the other two pending.
  for (int i = 0; i < 3; ++i) shell->GiveReward(0, 1);
  EXPECT_EQ(notice->GetPendingCount(), 2);
  std::vector<int> starts, ends;
  bool running = notice->IsOpenAnimationRunning();
  // The first swing is already running before any frame, so its start is entered by hand as frame
  // 0.
  if (running) starts.push_back(0);
  for (int frame = 1; frame <= 300; ++frame) {
    Frame();
    const bool now = notice->IsOpenAnimationRunning();
    // A start or an end is a change against the previous frame's state, so a swing lasting many
    // frames is entered once in each list.
    if (now && !running) starts.push_back(frame);
    if (!now && running) ends.push_back(frame);
    running = now;
  }
  ASSERT_EQ(starts.size(), 3u);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(starts[0], 0);
  // The frame the swing ends in may count as the first of the thirty.
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(starts[i + 1] - ends[i], RewardTagDisplay::SWING_GAP_FRAMES, 1) << i;
  EXPECT_EQ(shell->Played(2600000), 3);
  EXPECT_EQ(notice->GetPendingCount(), 0);
  EXPECT_EQ(notice->GetOpenButton()->GetTag()->GetCel(), 0);  // back at rest
  const int32_t value = shell->GetRewardValue(1, false);
  // With a value of 0 the balance checks below would pass even if nothing had been paid.
  ASSERT_GT(value, 0);
  EXPECT_EQ(shell->GetUser()->GetRewards()->GetBalance(), 3 * value);
  EXPECT_EQ(notice->GetBalanceText()->GetText(), Money(3 * value));
}

TEST_F(NoticeTest, ClosedItSwingsSilentlyAndTheLineWaits) {
  SetOpen(false);
  EXPECT_FALSE(notice->IsShown());
  EXPECT_TRUE(notice->GetOpenButton()->IsShown());
  shell->GiveReward(0, 2);
  EXPECT_TRUE(notice->IsOpenAnimationRunning());
  EXPECT_EQ(shell->Played(2600000), 0);
  EXPECT_FALSE(notice->GetTriggerList()->IsShown());

  // The click starts the opening animation. The button is disabled while it runs, and the view
  // returns to 2600000 once it has finished.
  notice->GetOpenButton()->Click();
  EXPECT_TRUE(notice->IsOpening());
  EXPECT_EQ(notice->GetView(), 2600008);
  EXPECT_FALSE(notice->GetOpenButton()->IsEnabled());
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return !notice->IsOpening(); }, 200));
  EXPECT_EQ(shell->Played(2600001), 1);
  EXPECT_TRUE(shell->IsRewardTagOpen());
  EXPECT_EQ(notice->GetView(), 2600000);
  EXPECT_TRUE(notice->GetTriggerList()->IsShown());
  // The list's name text ends in a space, which the expected strings here must include.
  EXPECT_STREQ(Line(0), "Reward Two ");
  EXPECT_EQ(notice->GetTriggerList()->GetAmountText(0)->GetText(), Money(shell->GetRewardValue(2, false)));

  // The same button closes an open notice, this time through view 2600009.
  notice->GetOpenButton()->Click();
  EXPECT_EQ(notice->GetView(), 2600009);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return !notice->IsOpening(); }, 200));
  EXPECT_EQ(shell->Played(2600002), 1);
  EXPECT_FALSE(shell->IsRewardTagOpen());
  EXPECT_FALSE(notice->IsShown());
}

TEST_F(NoticeTest, AFifthRewardPushesTheOldestOut) {
  for (int id = 1; id <= 5; ++id) shell->GiveReward(0, id);
  EXPECT_STREQ(Line(0), "Reward Five ");
  EXPECT_STREQ(Line(3), "Reward Two ");
  for (int i = 0; i < 4; ++i) EXPECT_STRNE(Line(i), "Reward One ");
  EXPECT_EQ(notice->GetTriggerList()->GetAmountText(3)->GetText(), Money(shell->GetRewardValue(2, false)));
  // Only the newest shows until the pointer is over the list.
  EXPECT_FALSE(notice->GetTriggerList()->GetNameText(1)->IsShown());
  // The point lies inside the list's picture, which spans x 604 to 792 and y 575 to 597. That
  // brings up the tall cel with its four lines.
  Send(EVT_MOUSE_MOVE, 700, 586);
  EXPECT_EQ(notice->GetTriggerList()->GetCel(), 1);
  EXPECT_TRUE(notice->GetTriggerList()->GetNameText(3)->IsShown());
  Send(EVT_MOUSE_MOVE, 100, 100);
  EXPECT_EQ(notice->GetTriggerList()->GetCel(), 0);
}

TEST_F(NoticeTest, HoverOverASingleLineKeepsOneLine) {
  shell->GiveReward(0, 1);
  // This is the same point that unfolds a list of several rewards, but with one reward there is
  // nothing more to show.
  Send(EVT_MOUSE_MOVE, 700, 586);
  EXPECT_EQ(notice->GetTriggerList()->GetCel(), 0);
  EXPECT_FALSE(notice->GetTriggerList()->GetNameText(1)->IsShown());
}

TEST_F(NoticeTest, AGameWithoutRewardsEmptiesTheListUntilItPaysAgain) {
  shell->GiveReward(0, 1);
  // The restored-game flag turns rewards off for the room, and the notice is checked after the
  // next frame.
  CurrentRoom()->SetRestoredGame(true);
  Frame();
  EXPECT_FALSE(notice->IsActive());
  EXPECT_STREQ(Line(0), shell->GetString("SID_SHELL_REWARDS_INACTIVE"));
  EXPECT_STREQ(notice->GetTriggerList()->GetAmountText(0)->GetText(), "");
  notice->ShowTrigger(2, false);  // not listed while rewards are off
  EXPECT_STREQ(Line(0), shell->GetString("SID_SHELL_REWARDS_INACTIVE"));

  CurrentRoom()->SetRestoredGame(false);  // a new game
  Frame();
  EXPECT_TRUE(notice->IsActive());
  // The earlier Reward One does not come back; the list starts empty again.
  EXPECT_STREQ(Line(0), shell->GetString("SID_SHELL_REWARDS_NORECENTTRIGGER"));
}

TEST_F(NoticeTest, AClickOnTheOpenBodyOpensTheRewardsDialog) {
  // The point is on the body, x 466 to 800, but left of the list, which starts at 604. The move
  // comes first because it shows the hover view.
  Send(EVT_MOUSE_MOVE, 520, 585);
  EXPECT_TRUE(notice->GetHoverView()->IsShown());
  Click(520, 585);
  EXPECT_NE(g_poRewardsDialog, nullptr);
  EXPECT_EQ(shell->Played(2600003), 1);
  // The dialog is held in a global, so it is closed here and not left open when the test ends.
  CurrentRoom()->CloseRewardsDialog();
}

}  // namespace
